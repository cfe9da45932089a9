#pragma once
// The selection dialog of the stock history: location, supplier, staff, date range, project,
// document, category and delivery note, or in order mode one order. What its controls stand for
// as a query is a plain state record of the controls and the query it gives, so that the mapping
// is the same whichever window shows it.

#include <cstdint>
#include <string>

#include "platform/vcl/Menus.h"
#include "runtime/VrTypes.h"
#include "tables/AuswBaseDlg.h"
#include "ui/DateEdit.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"
#include "warehouse/TabLaHist.h"

namespace warehouse {

// The controls of the history selection. An index of 0 is a combo's first entry ("<alle ...>").
struct TLaHistAuswState {
    int ortIndex = 0;
    std::string ortText;
    int liefIndex = 0;
    std::string liefText;
    int persIndex = 0;
    std::string persText;  // number, a blank and the name
    bool persVisible = true;
    std::string prjText;  // the project as shown
    std::string dokText, dokName;
    double dateVon = 0, dateBis = 0;
    int kindIndex = 0;             // -1: no category selected
    std::intptr_t kindObject = 0;  // the selected category's object (its query kind)
    bool fremdVisible = true;
    std::string fremdText;
    bool bstVisible = false;
    std::string bstName;
    bool bestellOnly = false;
    bool prjMode = false;
    bool servNakaMode = false;
};

// The query of the controls; `prjMasks` are the number masks of projects.
TLaHistQuery LaHistAuswQuery(const TLaHistAuswState& s, const std::string& prjMasks);
// Whether the controls restrict the selection at all.
bool LaHistAuswHasFilter(const TLaHistAuswState& s);

// The message by which the contract picker hands over the chosen work order (WParam: the record).
inline constexpr vcl::UINT WM_TRANS_AUFTRAG = 0x0BDE;

class TLaHistAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TLaHistAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TLaHistAuswDlg"; }

    bool IsEuro() const { return FIsEuro; }
    // Handed to the pickers as their euro flag.
    void SetIsEuro(bool v) { FIsEuro = v; }
    bool BestellOnly() const { return FBestellOnly; }
    void SetBestellOnly(bool value);
    const std::string& BestellName() const { return FBstName; }
    // OK closes only with an order chosen.
    void SetForceBestellung(bool v) { FForceBestellung = v; }
    bool InPrjMode() const { return FInPrjMode; }
    bool InServNakaMode() const { return FInServNakaMode; }
    const std::string& DokName() const { return FDokName; }
    const runtime::TAuftragRec& TransAuftRec() const { return FTransAuftRec; }

    TLaHistAuswState State() const;
    void InitFromTable() override;
    void UpdateControls(vcl::TObject* sender) override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;
    void SetupServNakaMode();

    void Button_OkClick(vcl::TObject* sender);
    void ResetFilter(vcl::TObject* sender);
    // The document kind of a PM_Dok entry: 1, 2, 3, 7, 4 or 5.
    void PM_DokPopupHandler(int kind);
    void NbxE_DokButtonClick(vcl::TObject* sender);
    void NbxE_BstButtonClick(vcl::TObject* sender);
    void NbxFE_PrjButtonClick(vcl::TObject* sender);
    void B_DeleteDokClick(vcl::TObject* sender);
    void B_DeleteBstClick(vcl::TObject* sender);
    void MI_AuftragClick(vcl::TObject* sender);
    void WndProc(vcl::TMessage& message) override;

    vcl::TPanel* GB_Ausw = nullptr;
    ui::TNbxComboBox* NbxCB_Ort = nullptr;
    ui::TNbxComboBox* NbxCB_Lief = nullptr;
    ui::TNbxComboBox* NbxCB_Pers = nullptr;
    ui::TDateEdit* DE_Von = nullptr;
    ui::TDateEdit* DE_Bis = nullptr;
    ui::TNbxFavoritEdit* NbxFE_Prj = nullptr;
    ui::TNbxEdit* NbxE_Dok = nullptr;
    vcl::TSpeedButton* B_DeleteDok = nullptr;
    ui::TNbxComboBox* NbxCB_QID = nullptr;
    ui::TNbxEdit* NbxE_Fremd = nullptr;
    ui::TNbxEdit* NbxE_Bst = nullptr;
    vcl::TSpeedButton* B_DeleteBst = nullptr;
    vcl::TButton* Button_Help = nullptr;
    vcl::TPopupMenu* PM_Dok = nullptr;
    vcl::TMenuItem* N_Auftrag = nullptr;
    vcl::TMenuItem* MI_Auftrag = nullptr;

  private:
    TNbxLaHistTable* HistTable() const;
    void FillKinds(int mode);
    // The handed-back document into the document edit; the project goes unless it is fixed.
    void TakeDokument(bool chosen);
    std::string ProjectMasks() const;
    bool FIsEuro = false;
    bool FBestellOnly = false;
    bool FInPrjMode = false;
    bool FInServNakaMode = false;
    std::string FDokName;
    std::string FBstName;
    bool FForceBestellung = false;
    runtime::TAuftragRec FTransAuftRec{};
};

}  // namespace warehouse
