#pragma once
// The selection dialog of the document register: number range, dates, customer, project,
// status, project end, dispatch, shipping type, follow-up, representative, agent, account, cost
// centre and five free texts, set up for the kind the register list shows. The controls are read
// into a TDokAuswState; DokQueryFromState and DokStateHasFilter are the plain mapping.

#include <string>

#include "documents/TabDok.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "tables/AuswBaseDlg.h"
#include "ui/DateEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"

namespace documents {

// The controls' values as the user left them.
struct TDokAuswState {
    runtime::TAllDokTyp dokTyp = runtime::dtAng;
    std::string nrMask;    // the number edits' mask
    std::string projMask;  // the project number mask
    std::string vonNr, bisNr;
    rtl::TDateTime datumVon = 0, datumBis = 0;
    std::string kunde;
    std::string projekt;  // in the project number mask
    int statusIndex = 0;  // 0: the empty first item
    int statusNr = -1;    // the status number stored with the item
    std::string statusText;
    bool projFinished = false, projUnfinished = false;
    rtl::TDateTime projEndeVon = 0, projEndeBis = 0, projEndeZum = 0;
    rtl::TDateTime postAusVon = 0, postAusBis = 0;
    bool versandArtShown = false;
    int versandArtIndex = 0;  // 0: the empty first item
    int versandArtNr = 0;
    rtl::TDateTime wVorlage = 0;
    std::string persNr, extAdr;
    std::string konto, kst;  // combo texts: number, blank, name
    std::string zusatz[5];
};

TDokQueryRec DokQueryFromState(const TDokAuswState& s);
bool DokStateHasFilter(const TDokAuswState& s);

class TDokAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TDokAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TDokAuswDlg"; }

    // The kind of the register's current row when the table was bound.
    runtime::TAllDokTyp FDokTyp = runtime::dtAng;

    TDokAuswState State() const;
    void InitFromTable() override;
    void UpdateControls(vcl::TObject* sender) override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;
    void NbxComboBox_StatusDrawItem(vcl::TWinControl* control, int index, const vcl::TRect& rect,
                                    vcl::TOwnerDrawState state);
    void Button_KundeClick(vcl::TObject* sender);
    void Button_ProjektClick(vcl::TObject* sender);
    void Button_PersNrClick(vcl::TObject* sender);
    void Button_ExtAdrClick(vcl::TObject* sender);

    vcl::TPageControl* PageControl = nullptr;
    // "Allgemein"
    ui::TNbxEdit* NbxEdit_VonNr = nullptr;
    ui::TNbxEdit* NbxEdit_BisNr = nullptr;
    ui::TDateEdit* DateEdit_DatumVon = nullptr;
    ui::TDateEdit* DateEdit_DatumBis = nullptr;
    ui::TNbxEdit* NbxEdit_Kunde = nullptr;
    vcl::TSpeedButton* Button_Kunde = nullptr;
    ui::TNbxEdit* NbxEdit_Projekt = nullptr;
    vcl::TSpeedButton* Button_Projekt = nullptr;
    ui::TNbxComboBox* NbxComboBox_Status = nullptr;
    vcl::TCheckBox* CheckBox_ProjFinished = nullptr;
    vcl::TCheckBox* CheckBox_ProjUnfinished = nullptr;
    ui::TDateEdit* DateEdit_ProjEndeVon = nullptr;
    ui::TDateEdit* DateEdit_ProjEndeBis = nullptr;
    ui::TDateEdit* DateEdit_ProjEndeZum = nullptr;
    // "Weiteres"
    ui::TDateEdit* DateEdit_PostAusVon = nullptr;
    ui::TDateEdit* DateEdit_PostAusBis = nullptr;
    ui::TNbxComboBox* NbxComboBox_VersandArt = nullptr;
    ui::TDateEdit* DateEdit_WVorlage = nullptr;
    ui::TNbxEdit* NbxEdit_PersNr = nullptr;
    vcl::TSpeedButton* Button_PersNr = nullptr;
    ui::TNbxEdit* NbxEdit_ExtAdr = nullptr;
    vcl::TSpeedButton* Button_ExtAdr = nullptr;
    ui::TNbxComboBox* NbxComboBox_Konto = nullptr;
    ui::TNbxComboBox* NbxComboBox_KST = nullptr;
    // "Zusatz"
    ui::TNbxEdit* NbxEdit_Zusatz[5] = {};

  private:
    TNbxDokumentTable* DokTable() const;
    void FillNumberRange(TNbxDokumentTable& t);
    void PlaceControls();
};

}  // namespace documents
