#pragma once
// The column settings of a table: the fields a column list offers, each with a check for
// visible, its label and width, in an order the user sets; "Standard" puts back the
// schema's columns. OK applies them to the table's fields and writes them.

#include <functional>
#include <vector>

#include "platform/vcl/CheckLst.h"
#include "tables/NbxTable.h"
#include "ui/NbxForm.h"

namespace tables {

class TFieldConfDlg : public ui::TNbxBaseForm {
  public:
    explicit TFieldConfDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TFieldConfDlg"; }

    // The list the dialog shows, and what the user made of it (in list order).
    void SetColumns(std::vector<TNbxTable::TColumnSetting> columns);
    std::vector<TNbxTable::TColumnSetting> Columns() const;
    // Called by "Standard".
    std::function<std::vector<TNbxTable::TColumnSetting>()> OnStandard;

    vcl::TCheckListBox* List_Fields = nullptr;
    vcl::TEdit* Edit_Label = nullptr;
    vcl::TEdit* Edit_Width = nullptr;
    vcl::TButton* Button_Up = nullptr;
    vcl::TButton* Button_Down = nullptr;
    vcl::TButton* Button_Standard = nullptr;
    vcl::TButton* Button_Ok = nullptr;
    vcl::TButton* Button_Cancel = nullptr;

  private:
    void ShowCurrent();
    void LabelChanged();
    void WidthChanged();
    void MoveCurrent(int by);
    TNbxTable::TColumnSetting* Current();

    std::vector<TNbxTable::TColumnSetting> FColumns;  // list items point here by object
    bool FShowing = false;
};

// Shows the column settings of `table`; on OK they are applied and written, then `onOk` is
// called with `userData` and the table. True when the user confirmed.
bool ShowFieldConfDlg(TNbxTable* table, const std::function<void(void*, TNbxTable*)>& onOk, void* userData);

}  // namespace tables
