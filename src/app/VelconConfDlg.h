#pragma once
// TVelconConfig: the settings dialog of the shop connector. It edits the local exchange
// directories, the subject of new documents, the interval, the start and processing switches,
// the project and the article group of the shop, the reservation, and the mapping of the
// shop's 14 order states to the suite's document statuses with the status a new order
// document gets. OK writes through the program's one settings object; Cancel writes nothing
// (the revenue accounts, confirmed in their own dialog, are written at once).

#include <array>
#include <string>
#include <vector>

#include "app/VelconSettings.h"
#include "platform/vcl/Messages.h"
#include "ui/NbxForm.h"

class QWidget;

namespace vcl {
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
}  // namespace vcl

namespace ui {
class TNbxComboBox;
class TNbxFavoritEdit;
class TNbxSpinEdit;
class TNbxStringGrid;
}  // namespace ui

namespace app {

class IVelconMain;

// The shop states' texts, by row - 1 of the status grid.
extern const char* const ShopStateTexts[kShopStateCount];

// One entry of the status choice: " %2.2d   %s" and the status number; the first entry is
// " * keine Zuordnung * " with -1.
struct TStatusChoice {
    std::string text;
    int nr;
};
// The choice from the suite's document status list (blank entries dropped).
std::vector<TStatusChoice> BuildStatusChoice();

// The mapping being edited: the state of each shop state (-1 none) and the first-state row
// (index of the shop state, -1 none).
struct TStateMapping {
    std::array<int, kShopStateCount> states{};
    int firstRow = -1;

    // From the settings; a state not in `known` is cleared. The older scheme (all states -1,
    // no first state, an old state offset of 0 or more) gives offset + row and the row whose
    // state + 1 is the old order state.
    static TStateMapping FromSettings(const TVelconSettings& s, const std::vector<int>& known);
    // Shop state `row` takes `nr` (-1: none); every other row with that status loses it, and
    // the first-state mark with it.
    void Assign(int row, int nr);
};

// The group value as the dialog shows it: the text after the ";" (at most 100 characters);
// false (and no text) when the value is no group.
bool GroupDisplayText(const std::string& value, std::string& text);
// The label right of the reservation days.
std::string ReservationDaysText(int days);

class TVelconConfig : public ui::TNbxBaseForm {
  public:
    TVelconConfig(vcl::TComponent* owner, IVelconMain& main);
    std::string ClassName() const override { return "TVelconConfig"; }

    vcl::TEdit* E_DestDir = nullptr;
    vcl::TEdit* E_SourceDir = nullptr;
    vcl::TEdit* E_SaveDir = nullptr;
    vcl::TSpeedButton* SpB_DestDir = nullptr;
    vcl::TSpeedButton* SpB_SourceDir = nullptr;
    vcl::TSpeedButton* SpB_SaveDir = nullptr;
    vcl::TEdit* E_Betreff = nullptr;
    ui::TNbxStringGrid* StatusGrid = nullptr;
    vcl::TComboBox* CoB_SelectStatus = nullptr;
    vcl::TCheckBox* CB_SelFirstState = nullptr;
    vcl::TCheckBox* CB_FirstState = nullptr;
    vcl::TLabel* L_FirstState = nullptr;
    vcl::TPanel* RedShape = nullptr;
    ui::TNbxSpinEdit* E_WaitTime = nullptr;
    vcl::TCheckBox* CB_AutoMinimize = nullptr;
    vcl::TCheckBox* CB_OnlineCheckOnStart = nullptr;
    vcl::TCheckBox* CB_AutomaticProcessOrders = nullptr;
    vcl::TEdit* E_Gruppe = nullptr;
    vcl::TSpeedButton* SpB_SelGruppe = nullptr;
    ui::TNbxFavoritEdit* NbxFE_Prj = nullptr;
    vcl::TCheckBox* CB_Reservieren = nullptr;
    ui::TNbxSpinEdit* SpE_ReservierenTage = nullptr;
    vcl::TLabel* L_ReservierenTage = nullptr;
    ui::TNbxComboBox* NbxCB_Ort = nullptr;
    vcl::TButton* BtnOk = nullptr;
    vcl::TButton* BtnCancel = nullptr;
    vcl::TButton* BtnFTPConfig = nullptr;
    vcl::TButton* BtnErloeskonten = nullptr;
    vcl::TButton* BtnDokStati = nullptr;

    const TStateMapping& Mapping() const { return mapping_; }
    const std::string& Gruppe() const { return gruppe_; }
    // The row being edited (1..14), -1 none.
    int SelGridRow() const { return selGridRow_; }

    // Handlers (also for tests that play the user).
    void SelectGridRow(int row);
    void CoB_SelectStatusChange();
    void CB_SelFirstStateClick();
    void CB_FirstStateClick();
    // The focus went to `now`: outside the grid and its row editors the editors close.
    void FocusMoved(QWidget* now);
    void BtnOkClick();
    void BtnErloeskontenClick();
    void BtnFTPConfigClick();
    void BtnDokStatiClick();
    void SelectDirClick(vcl::TEdit* edit, const std::string& label);
    void SpB_SelGruppeClick();
    // The group picker's answer (ID + TYP + PRFX + NR, the description).
    void TakeGruppe(const std::string& key, const std::string& text);
    // Revalidates the edits and enables OK.
    void CheckAll();

    void WndProc(vcl::TMessage& message) override;

  private:
    void BuildControls();
    void Fill();
    void FillGrid();
    void PlaceRowEditors();
    void SetValid(vcl::TControl* c, bool valid);
    void ApplyGruppe(const std::string& value);
    void ReservationDaysChanged();

    IVelconMain& main_;
    std::vector<TStatusChoice> choice_;
    TStateMapping mapping_;
    std::string gruppe_;
    int selGridRow_ = -1;
    bool dataSetting_ = false;
    std::array<bool, 5> valid_{};  // three directories, project, group
};

}  // namespace app
