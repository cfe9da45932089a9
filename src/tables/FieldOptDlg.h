#pragma once
// The field options of one text field: the parameter the field's edit kind lets the user
// change (a text, days added to a date, a date, an amount or a percentage), written back into
// the field's record on OK.

#include "tables/TXFieldDefs.h"
#include "ui/NbxForm.h"

namespace tables {

class TFieldOptDlg : public ui::TNbxBaseForm {
  public:
    TFieldOptDlg(vcl::TComponent* owner, const TTXFieldRecord& rec);
    std::string ClassName() const override { return "TFieldOptDlg"; }

    // The edited parameter, once OK was pressed with a value the kind takes.
    const TTXFieldRecord& Record() const { return FRec; }

    vcl::TLabel* Label_Caption = nullptr;
    vcl::TEdit* Edit_Value = nullptr;  // single-line kinds
    vcl::TMemo* Memo_Value = nullptr;  // several lines
    vcl::TButton* Button_Ok = nullptr;
    vcl::TButton* Button_Cancel = nullptr;

    // The message for a value the kind does not take; empty when it does.
    std::string Check() const;
    std::string Value() const;

  private:
    TTXFieldRecord FRec;
    TTXFieldEditKind FEditKind;
};

// Whether a field of this kind has a parameter the dialog can edit.
bool HasFieldOptions(TTX_FieldTypes kind);
// Shows the dialog for `rec` when changes are allowed and the kind has a parameter; true when
// the user changed it (written into `rec`).
bool ShowFieldOptDlg(TTXFieldRecord& rec, bool allowChanges = true);

}  // namespace tables
