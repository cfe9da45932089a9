#pragma once
// The selection dialog of the stock tables (positions and sums): stock and issues above zero,
// last issue before a day, stock value under its minimum, average value above an amount,
// supplier, article number range, article group and the location the table hands in. A second
// mode makes it the filter of an order proposal. The controls are read into a TLaPosAuswState;
// LaPosAuswQuery and LaPosAuswHasFilter are the plain mapping to the query record, and
// LaGroupPickerCall the call record of the group picker.

#include <string>

#include "runtime/VrTypes.h"
#include "tables/AuswBaseDlg.h"
#include "ui/DateEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"
#include "ui/NumEdit.h"
#include "warehouse/LaTypes.h"

namespace warehouse {

class TNbxLaBaseTable;

// The controls' values. An index of 0 is a list's first entry.
struct TLaPosAuswState {
    std::string ort;  // the location the selection is restricted to (blank: all)
    bool proposalMode = false;
    int liefIndex = 0;
    std::string liefText;
    std::string nrVon, nrBis;
    bool groupVisible = false;
    std::string groupText;
    TLaRefRec group{};  // the chosen group
    bool bstPositiveVisible = true, bstPositive = false;
    bool abPositiveVisible = true, abPositive = false;
    bool underMinVisible = true, underMin = false;
    bool lastAbVisible = true, lastAb = false;
    double lastAbDate = 0;
    bool midEKVisible = true, midEKGreater = false;
    double midEKValue = 0;
    bool isEuro = true;
};

TLaPosQueryRec LaPosAuswQuery(const TLaPosAuswState& s);
bool LaPosAuswHasFilter(const TLaPosAuswState& s);
// What the group picker gets: the owner, the caption and, for a location, the filter of the
// groups of all locations and of that one.
runtime::TBraskoCallRec LaGroupPickerCall(std::uint32_t owner, bool isEuro, const std::string& ort);

class TLaPosAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TLaPosAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TLaPosAuswDlg"; }

    bool IsEuro() const { return FIsEuro; }
    // Switches the currency of the amount entered.
    void SetIsEuro(bool value);
    bool BstProposalMode() const { return FBstProposalMode; }
    const std::string& Ort() const { return FOrt; }
    const TLaRefRec& RefRec() const { return FRefRec; }
    // A copy of the last query record.
    TLaPosQueryRec FQueryRec{};

    TLaPosAuswState State() const;
    void InitFromTable() override;
    void UpdateControls(vcl::TObject* sender) override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;

    void ResetFilter(vcl::TObject* sender);
    // The location of the table's view; the query runs again.
    void SetOrt(vcl::TObject* sender, const std::string& ort);
    void SetBstProposalMode();
    void NbxCB_OrtClick(vcl::TObject* sender);
    void NbxE_GroupButtonClick(vcl::TObject* sender);
    void B_DeleteGroupClick(vcl::TObject* sender);

    void FormShow(vcl::TObject* sender) override;
    void FormCloseQuery(vcl::TObject* sender, bool& canClose);
    void WndProc(vcl::TMessage& message) override;

    vcl::TPanel* GB_Ausw = nullptr;
    vcl::TCheckBox* ChkB_BstPositive = nullptr;
    vcl::TCheckBox* ChkB_AbPositive = nullptr;
    vcl::TCheckBox* ChkB_LastAbBefore = nullptr;
    ui::TDateEdit* DE_LastAbBefore = nullptr;
    vcl::TCheckBox* ChkB_UnderMin = nullptr;
    vcl::TCheckBox* ChkB_MidEKGreater = nullptr;
    ui::TNumEdit* NE_MidEKValue = nullptr;
    ui::TCurrencyLabel* CL_MidEKValue = nullptr;
    ui::TNbxComboBox* NbxCB_Ort = nullptr;
    ui::TNbxComboBox* NbxCB_Lief = nullptr;
    ui::TNbxEdit* NbxE_NrVon = nullptr;
    ui::TNbxEdit* NbxE_NrBis = nullptr;
    ui::TNbxEdit* NbxE_Group = nullptr;
    vcl::TSpeedButton* B_DeleteGroup = nullptr;
    vcl::TCheckBox* ChkB_NoteBst = nullptr;
    vcl::TCheckBox* ChkB_BstVPE = nullptr;
    vcl::TButton* Button_Help = nullptr;

  private:
    TNbxLaBaseTable* BaseTable() const;
    bool GroupPickerOffered() const;
    void ShowGroupEdit();
    bool FIsEuro = true;
    std::string FOrt;
    bool FBstProposalMode = false;
    TLaRefRec FRefRec{};
};

}  // namespace warehouse
