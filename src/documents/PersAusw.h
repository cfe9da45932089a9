#pragma once
// The selection dialog of the personnel table: activity, wage group, qualification, time
// regime, entry dates, health insurance, inactive staff and five free texts. The controls are
// read into a TPersAuswState; PersQueryFromState and PersStateHasFilter are the plain mapping.

#include <string>

#include "documents/TabPers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "tables/AuswBaseDlg.h"
#include "ui/DateEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"

namespace documents {

struct TPersAuswState {
    // Index 0 is the empty first entry of each list.
    int taetigkeitIndex = 0, lohnGrIndex = 0, qualiIndex = 0, zeitRegiIndex = 0;
    std::string taetigkeit, lohnGr, quali, zeitRegi;
    rtl::TDateTime eintrittVon = 0, eintrittBis = 0;
    std::string kkNr;
    std::string zusatz[5];
    bool noInaktiv = false;
    std::string persQuery;  // the table's own extra condition
};

TPersQueryRec PersQueryFromState(const TPersAuswState& s);
bool PersStateHasFilter(const TPersAuswState& s);

class TPersAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TPersAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TPersAuswDlg"; }

    TPersAuswState State() const;
    void InitFromTable() override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;
    void Button_KKNrClick(vcl::TObject* sender);

    vcl::TPageControl* PageControl = nullptr;
    ui::TNbxComboBox* NbxComboBox_Taetigkeit = nullptr;
    ui::TNbxComboBox* NbxComboBox_LohnGr = nullptr;
    ui::TNbxComboBox* NbxComboBox_Quali = nullptr;
    ui::TNbxComboBox* NbxComboBox_ZeitRegi = nullptr;
    ui::TDateEdit* DateEdit_EintrittVon = nullptr;
    ui::TDateEdit* DateEdit_EintrittBis = nullptr;
    ui::TNbxEdit* NbxEdit_KKNr = nullptr;
    vcl::TButton* Button_KKNr = nullptr;
    vcl::TCheckBox* CheckBox_NoInaktiv = nullptr;
    ui::TNbxEdit* NbxEdit_Zusatz[5] = {};

  private:
    TNbxPersTable* PersTable() const;
};

}  // namespace documents
