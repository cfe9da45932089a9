#pragma once
// The selection dialog of the reservations: supplier, article number range, project, document,
// valid on a day, expired before a day, staff member and the storage place the table hands in.
// The controls are read into a TLaResAuswState; LaResAuswQuery and LaResAuswHasFilter are the
// plain mapping to the query record.

#include <string>

#include "platform/vcl/Menus.h"
#include "tables/AuswBaseDlg.h"
#include "ui/DateEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"
#include "warehouse/LaTypes.h"

namespace warehouse {

class TNbxLaResTable;

// The controls' values. An index of 0 is a list's first entry ("alle").
struct TLaResAuswState {
    std::string ort;  // the storage place the table handed in
    int ortIndex = 0;
    int liefIndex = 0;
    std::string liefText;
    std::string nrVon, nrBis;
    std::string prjText, prjName;  // the project as shown and its key
    std::string dokText, dokName;  // the document as shown and its key
    double validOn = 0;
    bool oldOnly = false;  // "Vor dem"
    double expiredBefore = 0;
    int persIndex = 0;
    std::string persText;
};

TLaResQueryRec LaResAuswQuery(const TLaResAuswState& s);
bool LaResAuswHasFilter(const TLaResAuswState& s);

class TLaResAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TLaResAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TLaResAuswDlg"; }

    void SetIsEuro(bool v) { FIsEuro = v; }
    bool IsEuro() const { return FIsEuro; }

    TLaResAuswState State() const;
    void InitFromTable() override;
    void UpdateControls(vcl::TObject* sender) override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;

    // The storage place of the table's view; the query runs again.
    void setQueryOrt(vcl::TObject* sender, const std::string& ort, int ortIndex);
    void ResetFilter(vcl::TObject* sender);

    void NbxE_PrjButtonClick(vcl::TObject* sender);
    void NbxE_DokButtonClick(vcl::TObject* sender);
    // A document kind of PM_Dok: 1, 2, 3 or 7.
    void PickDokument(int kind);
    void NbxE_NrButtonClick(ui::TNbxEdit* edit);

    vcl::TPanel* GB_Ausw = nullptr;
    ui::TNbxComboBox* NbxCB_Lief = nullptr;
    ui::TNbxEdit* NbxE_NrVon = nullptr;
    ui::TNbxEdit* NbxE_NrBis = nullptr;
    ui::TNbxEdit* NbxE_Prj = nullptr;
    ui::TNbxEdit* NbxE_Dok = nullptr;
    ui::TDateEdit* DE_ThisDayValid = nullptr;
    vcl::TCheckBox* ChkB_OldOnly = nullptr;
    ui::TDateEdit* DE_ExpiredBefore = nullptr;
    ui::TNbxComboBox* NbxCB_Personal = nullptr;
    vcl::TButton* Button_Help = nullptr;
    vcl::TPopupMenu* PM_Dok = nullptr;

    std::string s_ort;
    int i_ort = 0;
    std::string PrjName, DokName;

  private:
    TNbxLaResTable* ResTable() const;
    bool FIsEuro = false;
};

}  // namespace warehouse
