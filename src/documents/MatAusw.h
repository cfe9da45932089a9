#pragma once
// The selection dialog of the material table: supplier, number range, search term, revenue
// account, an article group chosen in the suite library's group picker, goods groups, discount
// group, cost type, EAN and the fixed-price choice. What the controls hold is read into a
// TMatAuswState; MatQueryFromState and MatStateHasFilter turn it into the query record and the
// OK state, so the mapping is tested without a window.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/TabMat.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "runtime/BraskoCalls.h"
#include "tables/AuswBaseDlg.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"
#include "ui/NbxListEdit.h"

namespace documents {

// The message by which the suite library hands over the chosen article group: WParam points
// to the group record (272 bytes), LParam to its member entries (168 bytes each, as many as the
// record's count), which travel beside the record.
inline constexpr vcl::UINT WM_MAT_GRUPPE = runtime::kBraskoMsgMatGruppe;

struct TMatAuswState {
    int lieferantIndex = 0;  // 0: "alle"
    std::string lieferantText;
    std::string vonNr, bisNr, such;
    int erloesKtoIndex = 0;  // 0: the empty first item
    std::string erloesKto;
    std::string hauptWG, wg, rabGr, eanNr;
    int kostenArtIndex = 0;  // 0: the empty first item
    std::int32_t kostenArt = 0;
    std::vector<std::string> gruppe;  // caption, then the keys
    std::string gruppeText;
    bool onlyFestpreis = false, noFestpreis = false;
};

TMatQueryRec MatQueryFromState(const TMatAuswState& s);
bool MatStateHasFilter(const TMatAuswState& s);
// The lines of a handed-over group: its caption, then supplier + number of every member of
// type "M" whose first byte is 0. Empty without a record.
std::vector<std::string> MatGroupLines(const std::uint8_t* groupRec, const std::uint8_t* members);

class TMatAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TMatAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TMatAuswDlg"; }

    TMatAuswState State() const;
    std::vector<std::string> GrpList;

    void InitFromTable() override;
    void UpdateControls(vcl::TObject* sender) override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;
    void WndProc(vcl::TMessage& message) override;

    void NbxEdit_GruppeButtonClick(vcl::TObject* sender);
    void Button_DelGruppeClick(vcl::TObject* sender);

    vcl::TPageControl* PageControl = nullptr;
    ui::TNbxComboBox* NbxComboBox_Lieferant = nullptr;
    ui::TNbxEdit* NbxEdit_VonNr = nullptr;
    ui::TNbxEdit* NbxEdit_BisNr = nullptr;
    ui::TNbxEdit* NbxEdit_Such = nullptr;
    ui::TNbxEdit* NbxEdit_Gruppe = nullptr;
    vcl::TButton* Button_DelGruppe = nullptr;
    ui::TNbxListEdit* NbxListEdit_ErloesKto = nullptr;
    ui::TNbxEdit* NbxEdit_HauptWG = nullptr;
    ui::TNbxEdit* NbxEdit_WG = nullptr;
    ui::TNbxEdit* NbxEdit_RabGr = nullptr;
    ui::TNbxEdit* NbxEdit_EANNr = nullptr;
    ui::TNbxComboBox* NbxComboBox_KostenArt = nullptr;
    vcl::TCheckBox* CheckBox_OnlyFestpreis = nullptr;
    vcl::TCheckBox* CheckBox_NoFestpreis = nullptr;

  private:
    TNbxMatTable* MatTable() const;
    bool inUpdate_ = false;
};

}  // namespace documents
