/*
 * Builds a modal settings dialog, loads it from the shared settings object of main_, and writes
 * the edited values back when OK is accepted. Construction must create the controls first and then
 * fill them, because filling validates the inputs and decides whether OK is enabled. The status
 * mapping is edited in a working copy, mapping_, and the grid and its floating row editors are
 * redrawn from that copy after each change. While code rather than the user changes controls,
 * dataSetting_ is true, and the event handlers hold back their reactions. The article group
 * arrives separately as a window message, which WndProc turns into a group value.
 */
#include "app/VelconConfDlg.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "app/FormLayout.h"
#include "app/ShopErloesKtoDlg.h"
#include "app/VelconIntf.h"
#include "app/VelconMain.h"
#include "app/ftpConnect.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "ui/ColorItemFiles.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxSGrid.h"
#include "ui/NbxSpin.h"
#include "ui/SelectDir.h"
#include "warehouse/LaTypes.h"

namespace app {

using layout::Make;
using layout::MakeLabel;

// The index is the shop state itself: ShopStateKeys, LinkedOrderStates and TStateMapping::states
// are read with the same index, so the order here must match theirs. Moving one text would put it
// beside another state's key in the grid.
const char* const ShopStateTexts[kShopStateCount] = {
    "Gesehen",       "Abgelehnt",  "In Bearbeitung", "Wartend",     "Versandfertig",
    "Teilversendet", "Versendet",  "Geliefert",      "Teilbezahlt", "Bezahlt",
    "Abgeschlossen", "Archiviert", "Teilberechnet",  "Abgerechnet"};

namespace {

constexpr const char* kNoAssignment = " * keine Zuordnung * ";
constexpr vcl::TColor kInvalidColor = 0x8080FF;  // light red (blue-green-red)
constexpr vcl::TColor kFixedColumnColor = 0xF8F8F8;
constexpr const char* kFirstStateHint =
    "Ist dieser Haken gesetzt, wird dieser\r\nDokumentstatus nach Einlesen der\r\nBestellung gesetzt.";

// A path of a single character, such as the root "/", is left alone, since stripping its delimiter
// would leave nothing. BtnOkClick puts the delimiter back before saving.
std::string WithoutTrailingDelimiter(const std::string& dir) {
    return dir.size() > 1 ? rtl::ExcludeTrailingPathDelimiter(dir) : dir;
}

// Without the options object the mask is empty. Loading, checking and saving the project number
// all use this mask, so the text shown converts back by the same rule.
std::string ProjectMask() {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(runtime::dtProj) : std::string();
}

// The result points into the vector, so it must not be kept once choice_ is rebuilt. Null means
// that the status number is not offered.
const TStatusChoice* FindChoice(const std::vector<TStatusChoice>& choice, int nr) {
    for (const TStatusChoice& c : choice)
        if (c.nr == nr) return &c;
    return nullptr;
}

}  // namespace

// The number of an entry is its position in the status list, not in the result. With the names
// "A", "" and "B" the result holds -1, 0 and 2, and the last text is " 02   B". Code must
// therefore look entries up by nr, never by index.
std::vector<TStatusChoice> BuildStatusChoice() {
    // The entry for no assignment is present even when there is no status list, and it has to stay
    // first: CoB_SelectStatusChange treats combo index 0 as no status.
    std::vector<TStatusChoice> out{{kNoAssignment, -1}};
    ui::TDokStati* list = ui::GetDokStati();
    if (!list) return out;
    // The larger of the two counts is used so that names beyond either one are still asked for;
    // positions without a name drop out below.
    const int count = std::max(list->MaxItems(), list->List().Count());
    for (int nr = 0; nr < count; ++nr) {
        const std::string name = list->Name(nr);
        if (rtl::Trim(name).empty()) continue;
        out.push_back({rtl::Format(" %2.2d   %s", nr, name), nr});
    }
    return out;
}

// Reads the stored states first and falls back to the older offset scheme only if they hold
// nothing. The result never has a first-state row without a status, which BtnOkClick relies on
// when it saves the first state.
TStateMapping TStateMapping::FromSettings(const TVelconSettings& s, const std::vector<int>& known) {
    auto isKnown = [&](int nr) { return std::find(known.begin(), known.end(), nr) != known.end(); };
    TStateMapping m;
    bool allNone = true;
    for (int k = 0; k < kShopStateCount; ++k) {
        const int nr = s.LinkedOrderStates[static_cast<std::size_t>(k)];
        m.states[static_cast<std::size_t>(k)] = nr >= 0 && isKnown(nr) ? nr : -1;
        // This looks at the stored number, not at the filtered one. Settings whose statuses have
        // since been deleted still count as the newer scheme and are not overwritten by the offset
        // scheme.
        if (nr >= 0) allNone = false;
        if (nr >= 0 && nr == s.FirstShopOrderState) m.firstRow = k;
    }
    // Worked example: with an old offset of 10 and an old order state of 13, rows 0, 1, 2 get 10,
    // 11, 12 and so on. Row 2 becomes the first-state row, because 12 + 1 is 13.
    if (allNone && s.FirstShopOrderState < 0 && s.OldShopStateOffset >= 0) {
        m.firstRow = -1;
        for (int k = 0; k < kShopStateCount; ++k) {
            const int nr = s.OldShopStateOffset + k;
            m.states[static_cast<std::size_t>(k)] = isKnown(nr) ? nr : -1;
            if (nr + 1 == s.OldShopOrderState) m.firstRow = k;
        }
    }
    // The row was found by its stored number, which may not be a known status any more. Its state
    // is then -1 and the mark has to go too.
    if (m.firstRow >= 0 && m.states[static_cast<std::size_t>(m.firstRow)] < 0) m.firstRow = -1;
    return m;
}

// Keeps a status on one row at most. If row 2 holds status 7 and is the first-state row, Assign(5,
// 7) sets row 2 to -1 and clears the mark; it does not move to row 5. A marked row that takes
// another valid status keeps its mark. The row must be a valid index, as it is not checked here.
void TStateMapping::Assign(int row, int nr) {
    states[static_cast<std::size_t>(row)] = nr;
    if (nr < 0) {
        if (firstRow == row) firstRow = -1;
        // The search below must not run for -1, which several rows may hold at once.
        return;
    }
    for (int k = 0; k < kShopStateCount; ++k)
        if (k != row && states[static_cast<std::size_t>(k)] == nr) {
            states[static_cast<std::size_t>(k)] = -1;
            if (firstRow == k) firstRow = -1;
        }
}

// A group value is a key of exactly kGruppeIdLength characters, then ";", then the description.
// Characters 3 to 5 of the key must be "###". The length test comes first, so that reading the
// character at kGruppeIdLength stays inside the string.
bool GroupDisplayText(const std::string& value, std::string& text) {
    text.clear();
    if (value.size() <= static_cast<std::size_t>(kGruppeIdLength) || value[kGruppeIdLength] != ';' ||
        value.compare(2, 3, "###") != 0)
        return false;
    text = rtl::Utf8Left(value.substr(kGruppeIdLength + 1), 100);
    return true;
}

// Only the words are returned, because the number stands in the spin edit to the left. Zero days
// means a reservation without a time limit.
std::string ReservationDaysText(int days) {
    if (days == 0) return "unbegrenzt reservieren";
    return days == 1 ? "Tag reservieren" : "Tage reservieren";
}

// --- the dialog ----------------------------------------------------------------------------------

TVelconConfig::TVelconConfig(vcl::TComponent* owner, IVelconMain& main)
    : ui::TNbxBaseForm(owner), main_(main) {
    SetCaption("Velcon - Konfiguration");
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetPosition(vcl::TPosition::poScreenCenter);
    // Taller than 670 pixels: the dialog font here is larger than the one the layout was made for.
    SetClientSize(layout::S(606), layout::S(810));
    // The controls have to exist before Fill writes to them, and the focus handler is connected
    // last, so it does not run while the dialog is being set up. Passing Widget() as context makes
    // Qt drop the connection when that widget is destroyed.
    BuildControls();
    Fill();
    QObject::connect(qApp, &QApplication::focusChanged, Widget(),
                     [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

void TVelconConfig::BuildControls() {
    MakeLabel(
        this, this,
        "Die eingestellten Verzeichnisse sollten  möglichst  Unterverzeichnisse des TEMP-Verzeichnisses der "
        "lokalen VARLO-Installation sein.",
        12, 8, 582, 32);
    // The first two members are references to the dialog's own pointers, so the loop below stores
    // each new control directly in its member.
    struct DirRow {
        vcl::TEdit*& edit;
        vcl::TSpeedButton*& button;
        const char* name;
        const char* buttonName;
        const char* label;
    };
    const DirRow dirs[] = {{E_DestDir, SpB_DestDir, "E_DestDir", "SpB_DestDir",
                            "Verzeichnis für die lokale Zwischenspeicherung eingehender Bestellungen"},
                           {E_SourceDir, SpB_SourceDir, "E_SourceDir", "SpB_SourceDir",
                            "Verzeichnis für die lokale Zwischenspeicherung ausgehender Meldungen"},
                           {E_SaveDir, SpB_SaveDir, "E_SaveDir", "SpB_SaveDir",
                            "Verzeichnis für die lokale Sicherung von Bestellungen und Meldungen"}};
    int top = 44;
    for (const DirRow& d : dirs) {
        MakeLabel(this, this, d.label, 12, top, 560, 16);
        d.edit = Make<vcl::TEdit>(this, this, d.name, 12, top + 17, 555, 22);
        // Held back while Fill sets the texts: CheckAll also judges the project and gruppe_, which
        // Fill loads only later.
        d.edit->OnChange = [this](vcl::TObject*) {
            if (!dataSetting_) CheckAll();
        };
        d.button = Make<vcl::TSpeedButton>(this, this, d.buttonName, 570, top + 17, 24, 22);
        d.button->SetCaption("...");
        // The click handler outlives the local table, so it captures copies of the pointer and the
        // label instead of a reference to the row.
        vcl::TEdit* edit = d.edit;
        const std::string label = d.label;
        d.button->OnClick = [this, edit, label](vcl::TObject*) { SelectDirClick(edit, label); };
        top += 44;
    }

    MakeLabel(this, this, "Betrefftext für aus Shop-Bestellungen zu erzeugende VARLO-Dokumente", 12, top, 560,
              16);
    E_Betreff = Make<vcl::TEdit>(this, this, "E_Betreff", 12, top + 17, 582, 22);
    E_Betreff->SetHint(
        "&Um spezifische Angaben aus der Bestellung in den Betreff zu übernehmen, können Sie folgende "
        "Platzhalter verwenden:@{B_Nr}......Bestellnummer@{B_Date}...Bestelltag@{B_Time}...Bestellzeit");
    top += 48;

    MakeLabel(this, this, "Statuszuordnung", 12, top, 200, 16);
    // The height allows for 15 rows, the heading and the 14 states. The same 15 * 19 is used below
    // to place the controls under the grid, so both must change together.
    StatusGrid = Make<ui::TNbxStringGrid>(this, this, "StatusGrid", 12, top + 17, 404, 15 * 19 + 6);
    StatusGrid->SetColCount(5);
    StatusGrid->SetRowCount(kShopStateCount + 1);
    StatusGrid->SetFixedRows(1);
    StatusGrid->SetFixedCols(0);
    StatusGrid->SetDefaultRowHeight(layout::S(18));
    const int widths[] = {115, 82, 25, 140, 20};
    for (int c = 0; c < 5; ++c)
        StatusGrid->SetColWidth(c, layout::S(widths[c]));
    StatusGrid->SetOptions(StatusGrid->Options() | vcl::goRowSelect);
    StatusGrid->SetCells(0, 0, "Statuskennzeichen Shop");
    StatusGrid->SetCells(3, 0, "VARLO Dokumentstatus");
    StatusGrid->SetCells(4, 0, "Ø");
    for (int k = 0; k < kShopStateCount; ++k) {
        StatusGrid->SetCells(0, k + 1, ShopStateKeys[k]);
        StatusGrid->SetCells(1, k + 1, ShopStateTexts[k]);
    }
    // Selecting a cell moves the row editors to its row. Rows outside 1 to 14, such as the
    // heading, are ignored by SelectGridRow.
    StatusGrid->OnSelectCell = [this](vcl::TObject*, int, int row, bool& canSelect) {
        canSelect = true;
        if (!dataSetting_) SelectGridRow(row);
    };
    StatusGrid->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect,
                                    vcl::TGridDrawState state) {
        // Shop columns and the mark column on their own background; the mark column empty
        // behind its check box.
        if (row > 0 && (col <= 1 || col == 4) && !(state & vcl::gdSelected))
            StatusGrid->Canvas()->Brush.Color = kFixedColumnColor;
        StatusGrid->DefaultDrawCell(col, row, rect, state);
    };

    // The combo box and both check boxes are children of the grid, so PlaceRowEditors can use cell
    // rectangles as their bounds without converting coordinates.
    CoB_SelectStatus = Make<vcl::TComboBox>(StatusGrid, this, "CoB_SelectStatus", 0, 0, 165, 18);
    CoB_SelectStatus->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    CoB_SelectStatus->SetVisible(false);
    CoB_SelectStatus->OnChange = [this](vcl::TObject*) {
        if (!dataSetting_) CoB_SelectStatusChange();
    };
    CB_SelFirstState = Make<vcl::TCheckBox>(StatusGrid, this, "CB_SelFirstState", 0, 0, 18, 18);
    CB_SelFirstState->SetHint(kFirstStateHint);
    CB_SelFirstState->SetVisible(false);
    CB_SelFirstState->OnClick = [this](vcl::TObject*) {
        if (!dataSetting_) CB_SelFirstStateClick();
    };
    // Shows the first-state mark when it lies on a row other than the one being edited; on the
    // edited row CB_SelFirstState shows it. PlaceRowEditors makes sure the two never cover the
    // same row.
    CB_FirstState = Make<vcl::TCheckBox>(StatusGrid, this, "CB_FirstState", 0, 0, 18, 18);
    CB_FirstState->SetHint(kFirstStateHint);
    CB_FirstState->SetVisible(false);
    CB_FirstState->OnClick = [this](vcl::TObject*) {
        if (!dataSetting_) CB_FirstStateClick();
    };

    const int noteTop = top + 17;
    // The panel is 4 units larger than the note on every side and is created before it, so it lies
    // behind and appears as a red frame when BtnOkClick finds no first state.
    RedShape = Make<vcl::TPanel>(this, this, "RedShape", 424, noteTop - 4, 174, 96);
    RedShape->SetColor(vcl::clRed);
    RedShape->SetVisible(false);
    L_FirstState =
        MakeLabel(this, this,
                  "Wählen Sie in der letzten Spalte der Tabelle den Dokumentstatus, der neu eingelesenen "
                  "Bestellungen zugewiesen werden soll.",
                  428, noteTop, 166, 88);
    L_FirstState->SetName("L_FirstState");
    BtnDokStati = Make<vcl::TButton>(this, this, "BtnDokStati", 428, noteTop + 100, 166, 25);
    BtnDokStati->SetCaption("Dok-Stati ändern");
    BtnDokStati->OnClick = [this](vcl::TObject*) { BtnDokStatiClick(); };
    top = noteTop + 15 * 19 + 14;

    MakeLabel(this, this, "Shop alle ", 12, top + 3, 60, 18);
    E_WaitTime = Make<ui::TNbxSpinEdit>(this, this, "E_WaitTime", 72, top, 70, 22);
    E_WaitTime->SetMinValue(20);
    E_WaitTime->SetMaxValue(3600);
    E_WaitTime->SetIncrement(60);
    E_WaitTime->SetValue(300);
    MakeLabel(this, this, "Sekunden", 148, top + 3, 70, 18);
    MakeLabel(this, this,
              "auf neu eingegangene Bestellungen prüfen sowie Änderungen des Status von Bestellungen und "
              "Lagerbestand an den Shop melden",
              222, top, 372, 48);
    top += 50;
    CB_AutoMinimize = Make<vcl::TCheckBox>(this, this, "CB_AutoMinimize", 12, top, 290, 20);
    CB_AutoMinimize->SetCaption("Programm minimiert starten");
    CB_OnlineCheckOnStart = Make<vcl::TCheckBox>(this, this, "CB_OnlineCheckOnStart", 290, top, 310, 20);
    CB_OnlineCheckOnStart->SetCaption("erste Online-Prüfung sofort bei Programmstart");
    top += 24;
    CB_AutomaticProcessOrders =
        Make<vcl::TCheckBox>(this, this, "CB_AutomaticProcessOrders", 12, top, 400, 20);
    CB_AutomaticProcessOrders->SetCaption("eingegangene Bestellungen automatisch bearbeiten");
    top += 30;

    MakeLabel(this, this, "Alle Shop-Artikel sind dieser Gruppe zugeordnet", 12, top, 290, 32);
    E_Gruppe = Make<vcl::TEdit>(this, this, "E_Gruppe", 12, top + 34, 265, 22);
    E_Gruppe->SetReadOnly(true);
    E_Gruppe->SetHint(
        "Es ist wichtig, dass hier eine gültige Gruppe angegeben ist, die alle Shop-Artikel enthält!@VARLO "
        "meldet "
        "NUR Bestandsänderungen bei Artikeln dieser Gruppe an den Shop. ");
    SpB_SelGruppe = Make<vcl::TSpeedButton>(this, this, "SpB_SelGruppe", 280, top + 34, 24, 22);
    SpB_SelGruppe->SetCaption("...");
    SpB_SelGruppe->SetHint("Gruppe auswählen");
    SpB_SelGruppe->OnClick = [this](vcl::TObject*) { SpB_SelGruppeClick(); };
    MakeLabel(this, this, "Eingehende Bestellungen werden folgendem Projekt zugeordnet", 316, top, 280, 32);
    NbxFE_Prj = Make<ui::TNbxFavoritEdit>(this, this, "NbxFE_Prj", 316, top + 34, 278, 22);
    NbxFE_Prj->SetFavoritTyp(ui::ftProjekt);
    NbxFE_Prj->OnChange = [this](vcl::TObject*) {
        if (!dataSetting_) CheckAll();
    };
    top += 70;

    CB_Reservieren = Make<vcl::TCheckBox>(this, this, "CB_Reservieren", 12, top, 330, 20);
    CB_Reservieren->SetCaption("Artikel aus Shop-Bestellungen im Lager für");
    // Ticking the box sends the user on to the number of days. ReservationDaysChanged ticks it
    // under dataSetting_, so that the focus is not moved while a number is being typed.
    CB_Reservieren->OnClick = [this](vcl::TObject*) {
        if (!dataSetting_ && CB_Reservieren->Checked()) SpE_ReservierenTage->SetFocus();
    };
    SpE_ReservierenTage = Make<ui::TNbxSpinEdit>(this, this, "SpE_ReservierenTage", 346, top, 56, 22);
    SpE_ReservierenTage->SetMinValue(0);
    SpE_ReservierenTage->SetMaxValue(90);
    SpE_ReservierenTage->OnChange = [this](vcl::TObject*) { ReservationDaysChanged(); };
    L_ReservierenTage = MakeLabel(this, this, "Tage reservieren", 408, top + 3, 186, 18);
    L_ReservierenTage->SetName("L_ReservierenTage");
    top += 30;
    MakeLabel(this, this, "Shop-Lagerort", 12, top + 3, 100, 18);
    NbxCB_Ort = Make<ui::TNbxComboBox>(this, this, "NbxCB_Ort", 116, top, 260, 22);
    NbxCB_Ort->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    NbxCB_Ort->SetHint("Hier können Sie einen Standard - Lagerort vorgeben|");

    // Measured from the client height of 810 that the constructor sets; a change of one needs the
    // other.
    const int buttons = 810 - 37;
    BtnFTPConfig = Make<vcl::TButton>(this, this, "BtnFTPConfig", 12, buttons, 130, 25);
    BtnFTPConfig->SetCaption("FTP-Einstellungen");
    BtnFTPConfig->SetHint("Einstellung der FTP-Verbindung und der -Verzeichnisse");
    BtnFTPConfig->OnClick = [this](vcl::TObject*) { BtnFTPConfigClick(); };
    BtnErloeskonten = Make<vcl::TButton>(this, this, "BtnErloeskonten", 150, buttons, 110, 25);
    BtnErloeskonten->SetCaption("Erlöskonten");
    BtnErloeskonten->OnClick = [this](vcl::TObject*) { BtnErloeskontenClick(); };
    BtnOk = Make<vcl::TButton>(this, this, "BtnOk", 426, buttons, 80, 25);
    BtnOk->SetCaption("OK");
    BtnOk->SetDefault(true);
    BtnOk->SetHint("Speichern der Einstellungen");
    BtnOk->OnClick = [this](vcl::TObject*) { BtnOkClick(); };
    BtnCancel = Make<vcl::TButton>(this, this, "BtnCancel", 514, buttons, 80, 25);
    BtnCancel->SetCaption("Abbrechen");
    BtnCancel->SetCancel(true);
    BtnCancel->SetModalResult(vcl::mrCancel);
    BtnCancel->SetHint("Verwerfen der Einstellungen");
}

void TVelconConfig::Fill() {
    TVelconSettings& s = main_.Settings();
    // From here until the flag is cleared, control changes do not count as user input. The single
    // CheckAll afterwards validates everything together.
    dataSetting_ = true;
    E_DestDir->SetText(WithoutTrailingDelimiter(s.LocalDestDir));
    E_SourceDir->SetText(WithoutTrailingDelimiter(s.LocalSourceDir));
    E_SaveDir->SetText(WithoutTrailingDelimiter(s.LocalSaveDir));
    E_Betreff->SetText(s.BetreffText);

    choice_ = BuildStatusChoice();
    std::vector<int> known;
    for (const TStatusChoice& c : choice_)
        if (c.nr >= 0) known.push_back(c.nr);
    // This must follow the building of choice_, since the known numbers come from it. Until then
    // mapping_ holds zeros, and 0 is a valid status number, not an empty one.
    mapping_ = TStateMapping::FromSettings(s, known);
    CoB_SelectStatus->ClearItems();
    for (const TStatusChoice& c : choice_)
        CoB_SelectStatus->AddItem(c.text, c.nr);
    FillGrid();

    // Stored values outside the spin edit's limits are brought into range: 5 becomes 20 and 9999
    // becomes 3600.
    E_WaitTime->SetValue(std::clamp(s.WaitTime, 20, 3600));
    NbxFE_Prj->SetText(runtime::DokNrKeyToDisplay(s.PrjName, ProjectMask()));
    // Sets gruppe_, which CheckAll later validates again. OK stays disabled at this point, because
    // the other four results in valid_ are still false.
    ApplyGruppe(s.Gruppe());
    SpE_ReservierenTage->SetValue(std::clamp(s.TageReservieren, 0, 90));
    L_ReservierenTage->SetCaption(ReservationDaysText(SpE_ReservierenTage->Value()));
    CB_Reservieren->SetChecked(s.Reservieren);

    rtl::TStringList places;
    runtime::BraskoData().BraskoFillLagerorte(places);
    NbxCB_Ort->ClearItems();
    // The first place is the default, and -1 leaves an empty list without a selection. The stored
    // place needs only to be the beginning of an entry, regardless of case, so the entry may carry
    // further text.
    int chosen = places.Count() > 0 ? 0 : -1;
    for (int i = 0; i < places.Count(); ++i) {
        NbxCB_Ort->AddItem(places[i]);
        if (chosen == 0 && !rtl::Trim(s.LagerOrt).empty() &&
            rtl::StartsText(rtl::Trim(s.LagerOrt), places[i]))
            chosen = i;
    }
    NbxCB_Ort->SetItemIndex(chosen);

    CB_AutoMinimize->SetChecked(s.AutoMinimize);
    CB_OnlineCheckOnStart->SetChecked(s.OnlineCheckOnStart);
    CB_AutomaticProcessOrders->SetChecked(s.FAutoProcessOrders);
    dataSetting_ = false;
    CheckAll();

    // The order must match the indexes of valid_: the three directories, then the project, then
    // the group. The first invalid input gets the focus, and OK gets it only if there is none.
    vcl::TWinControl* order[] = {E_DestDir, E_SourceDir, E_SaveDir, NbxFE_Prj, E_Gruppe};
    for (int i = 0; i < 5; ++i)
        if (!valid_[static_cast<std::size_t>(i)]) {
            SetActiveControl(order[i]);
            return;
        }
    if (BtnOk->Enabled()) SetActiveControl(BtnOk);
}

void TVelconConfig::FillGrid() {
    // The old value is restored instead of false, because Fill calls this while its own loading is
    // still in progress.
    const bool was = dataSetting_;
    dataSetting_ = true;
    for (int k = 0; k < kShopStateCount; ++k) {
        const int nr = mapping_.states[static_cast<std::size_t>(k)];
        const TStatusChoice* c = nr >= 0 ? FindChoice(choice_, nr) : nullptr;
        // Characters 2 and 3 of the entry are the number, the name starts at character 7.
        StatusGrid->SetCells(2, k + 1, c ? c->text.substr(1, 2) : "");
        StatusGrid->SetCells(3, k + 1, c ? c->text.substr(6) : "");
        StatusGrid->SetCells(4, k + 1, "");
    }
    // The editors show the state of their row, so they are brought up to date together with the
    // cells.
    PlaceRowEditors();
    dataSetting_ = was;
}

// Brings the three floating controls in line with mapping_ and selGridRow_. It changes neither of
// them, so it can be called after any edit. Grid rows are one higher than mapping indexes because
// of the heading.
void TVelconConfig::PlaceRowEditors() {
    const bool was = dataSetting_;
    dataSetting_ = true;
    if (selGridRow_ >= 1) {
        const vcl::TRect a = StatusGrid->CellRect(2, selGridRow_);
        const vcl::TRect b = StatusGrid->CellRect(3, selGridRow_);
        CoB_SelectStatus->SetBounds(a.Left, a.Top, b.Right - a.Left, a.Bottom - a.Top);
        const int nr = mapping_.states[static_cast<std::size_t>(selGridRow_ - 1)];
        // A row without a status selects nothing, although the first combo entry also carries -1.
        // The combo box then looks as empty as the cell it covers.
        int index = -1;
        for (int i = 0; i < CoB_SelectStatus->ItemCount(); ++i)
            if (CoB_SelectStatus->ItemObject(i) == nr && nr >= 0) index = i;
        CoB_SelectStatus->SetItemIndex(index);
        CoB_SelectStatus->SetVisible(true);
        const vcl::TRect m = StatusGrid->CellRect(4, selGridRow_);
        CB_SelFirstState->SetBounds(m.Left + 1, m.Top, m.Right - m.Left - 1, m.Bottom - m.Top);
        CB_SelFirstState->SetChecked(mapping_.firstRow == selGridRow_ - 1);
        // A row without a status cannot be the first state, so its box is locked.
        CB_SelFirstState->SetEnabled(nr >= 0);
        CB_SelFirstState->SetVisible(true);
    } else {
        CoB_SelectStatus->SetVisible(false);
        CB_SelFirstState->SetVisible(false);
    }
    const int first = mapping_.firstRow;
    // The second box is shown only if a mark exists and lies outside the edited row.
    if (first >= 0 && first + 1 != selGridRow_) {
        const vcl::TRect m = StatusGrid->CellRect(4, first + 1);
        CB_FirstState->SetBounds(m.Left + 1, m.Top, m.Right - m.Left - 1, m.Bottom - m.Top);
        CB_FirstState->SetChecked(true);
        CB_FirstState->SetEnabled(true);
        CB_FirstState->SetVisible(true);
    } else {
        CB_FirstState->SetVisible(false);
    }
    dataSetting_ = was;
}

void TVelconConfig::SelectGridRow(int row) {
    if (row < 1 || row > kShopStateCount) return;
    // Choosing a row is taken as the user's answer to the red frame, so the warning goes away.
    RedShape->SetVisible(false);
    selGridRow_ = row;
    PlaceRowEditors();
}

void TVelconConfig::CoB_SelectStatusChange() {
    if (selGridRow_ < 1) return;
    const int i = CoB_SelectStatus->ItemIndex();
    // Index 0 is the entry for no assignment and -1 is no selection; both clear the row.
    const int nr = i > 0 ? static_cast<int>(CoB_SelectStatus->ItemObject(i)) : -1;
    mapping_.Assign(selGridRow_ - 1, nr);
    // The whole grid is refilled, because Assign may have taken the status from another row.
    FillGrid();
}

// There is one firstRow for all rows, so ticking here removes the mark elsewhere. Ticking a row
// without a status changes nothing, and the redraw resets the box.
void TVelconConfig::CB_SelFirstStateClick() {
    if (selGridRow_ < 1) return;
    if (CB_SelFirstState->Checked() && mapping_.states[static_cast<std::size_t>(selGridRow_ - 1)] >= 0)
        mapping_.firstRow = selGridRow_ - 1;
    else if (!CB_SelFirstState->Checked())
        mapping_.firstRow = -1;
    PlaceRowEditors();
}

void TVelconConfig::FocusMoved(QWidget* now) {
    // A null widget means that the focus left the application. The editors stay open then, so that
    // switching windows does not interrupt the edit.
    if (!now || selGridRow_ < 1) return;
    // A drop-down list is a window of its own below its combo box.
    for (QWidget* w = now; w; w = w->parentWidget())
        if (w == StatusGrid->Widget() || w == CoB_SelectStatus->Widget() || w == CB_SelFirstState->Widget())
            return;
    selGridRow_ = -1;
    PlaceRowEditors();
}

// A click on the mark outside the edited row removes it and opens that row for editing, with the
// focus on its own box. One more click there sets the mark again.
void TVelconConfig::CB_FirstStateClick() {
    // The row has to be taken before the mark is cleared. Without a mark it is 0, the heading, and
    // nothing is selected.
    const int row = mapping_.firstRow + 1;
    mapping_.firstRow = -1;
    if (row >= 1) {
        StatusGrid->FocusCell(4, row, true);
        SelectGridRow(row);
        CB_SelFirstState->SetFocus();
    }
}

void TVelconConfig::ReservationDaysChanged() {
    if (!SpE_ReservierenTage) return;
    // The label follows the number even during loading; only the ticking of the reservation box
    // below is limited to user input. Any change by the user ticks it, including one to 0.
    L_ReservierenTage->SetCaption(ReservationDaysText(SpE_ReservierenTage->Value()));
    if (dataSetting_) return;
    const bool was = dataSetting_;
    dataSetting_ = true;
    CB_Reservieren->SetChecked(true);
    dataSetting_ = was;
}

void TVelconConfig::SetValid(vcl::TControl* c, bool valid) {
    c->SetColor(valid ? vcl::clWindow : kInvalidColor);
}

// Accepts or rejects a group value as a whole: an invalid one clears both gruppe_ and the display.
// CheckAll passes gruppe_ itself, so value may refer to the member and must not be read after the
// clear.
void TVelconConfig::ApplyGruppe(const std::string& value) {
    std::string text;
    if (GroupDisplayText(value, text)) {
        gruppe_ = value;
        E_Gruppe->SetText(text);
        valid_[4] = true;
    } else {
        gruppe_.clear();
        E_Gruppe->SetText("");
        valid_[4] = false;
    }
    SetValid(E_Gruppe, valid_[4]);
    // OK depends on all five results, so a caller that updates other entries of valid_ must do so
    // before calling this.
    if (BtnOk) BtnOk->SetEnabled(std::all_of(valid_.begin(), valid_.end(), [](bool v) { return v; }));
}

// Checks the inputs as they stand, with the same trimming and project conversion that BtnOkClick
// uses for saving. ApplyGruppe comes last because it also sets the state of OK from the results
// gathered here.
void TVelconConfig::CheckAll() {
    vcl::TEdit* dirs[] = {E_DestDir, E_SourceDir, E_SaveDir};
    for (int i = 0; i < 3; ++i) {
        valid_[static_cast<std::size_t>(i)] = rtl::DirectoryExists(rtl::Trim(dirs[i]->Text()));
        SetValid(dirs[i], valid_[static_cast<std::size_t>(i)]);
    }
    const std::string key =
        rtl::Trim(runtime::DokNrDisplayToKey(runtime::dtProj, NbxFE_Prj->Text(), ProjectMask()));
    valid_[3] = TVelconSettings::ProjectExists(key);
    SetValid(NbxFE_Prj, valid_[3]);
    ApplyGruppe(gruppe_);
}

void TVelconConfig::SelectDirClick(vcl::TEdit* edit, const std::string& label) {
    std::string dir = edit->Text();
    // If the selection is cancelled, the edit keeps its text.
    if (ui::SelectDirectory("Wählen Sie das " + label, "", dir, true, false, true)) edit->SetText(dir);
}

// Only opens the picker. The chosen group comes back to this window as kBraskoMsgMatGruppe, which
// is why the window handle is passed along.
void TVelconConfig::SpB_SelGruppeClick() {
    runtime::TBraskoCallRec rec{};
    rec.Owner = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Handle()));
    rec.Caption = "Gruppe auswählen";
    rec.SuchText = "M";
    runtime::BraskoData().BraskoMatGruppeDialog(&rec);
}

// Pads or cuts the key to exactly kGruppeIdLength characters, so that the ";" lands where
// GroupDisplayText looks for it. A key without "###" in characters 3 to 5 is rejected and clears
// the current group.
void TVelconConfig::TakeGruppe(const std::string& key, const std::string& text) {
    std::string id = key;
    id.resize(static_cast<std::size_t>(kGruppeIdLength), ' ');
    ApplyGruppe(id + ";" + rtl::Trim(text));
}

void TVelconConfig::WndProc(vcl::TMessage& m) {
    // WParam carries a pointer to the picked record. The key is joined in the order ID, Typ, Prfx,
    // Nr, and the pointer is not kept afterwards. A message with a zero WParam goes to the base
    // class.
    if (m.Msg == runtime::kBraskoMsgMatGruppe && m.WParam) {
        const auto* ref = reinterpret_cast<const warehouse::TLaRefRec*>(m.WParam);
        TakeGruppe(ref->ID.Str() + ref->Typ.Str() + ref->Prfx.Str() + ref->Nr.Str(), ref->KurzText.Str());
        m.Result = 1;
        return;
    }
    ui::TNbxBaseForm::WndProc(m);
}

// Lets the user edit the status list and then adapts the dialog to it. Rows whose status still
// exists keep their assignment.
void TVelconConfig::BtnDokStatiClick() {
    if (ui::TDokStati* list = ui::GetDokStati()) list->Edit();
    // The choice and the grid anew; what else the user edited stays.
    choice_ = BuildStatusChoice();
    const bool was = dataSetting_;
    dataSetting_ = true;
    CoB_SelectStatus->ClearItems();
    for (const TStatusChoice& c : choice_)
        CoB_SelectStatus->AddItem(c.text, c.nr);
    dataSetting_ = was;
    for (int k = 0; k < kShopStateCount; ++k) {
        const int nr = mapping_.states[static_cast<std::size_t>(k)];
        // Clearing through Assign also removes the first-state mark if it was on this row. The
        // user must then choose a new one before OK is accepted.
        if (nr >= 0 && !FindChoice(choice_, nr)) mapping_.Assign(k, -1);
    }
    FillGrid();
}

void TVelconConfig::BtnFTPConfigClick() {
    auto* owner = dynamic_cast<TVelconDialog*>(&main_);
    // The FTP settings open only if the main object is a TVelconDialog and its FTP form is not
    // connected; otherwise the click does nothing.
    if (!owner || owner->FtpForm().Connected()) return;
    TftpForm* ftp = &owner->FtpForm();
    ftp->SetTransferMode(tm_Config);
    ftp->ShowModal();
}

void TVelconConfig::BtnErloeskontenClick() {
    EditRevenueAccounts(this, main_.Settings());
}

void TVelconConfig::BtnOkClick() {
    // This check comes before the first write, so a refused OK leaves the settings untouched and
    // the dialog open. The button can be enabled at this point, because valid_ does not cover the
    // mapping.
    if (mapping_.firstRow < 0) {
        vcl::MessageBeep();
        RedShape->SetVisible(true);
        return;
    }
    TVelconSettings& s = main_.Settings();
    NbxFE_Prj->AddThisToFavoriten();
    NbxFE_Prj->SaveFavoriten();
    const std::string prj =
        rtl::Trim(runtime::DokNrDisplayToKey(runtime::dtProj, NbxFE_Prj->Text(), ProjectMask()));
    s.PrjName = prj;
    s.WriteString(kSecOptions, "Projekt", prj);
    s.SetGruppe(gruppe_);
    // The value is read back from the settings object after SetGruppe, so the stored text is the
    // one the object holds.
    s.WriteString(kSecOptions, "Gruppe", s.Gruppe());
    const std::pair<vcl::TEdit*, std::string*> dirs[] = {
        {E_DestDir, &s.LocalDestDir}, {E_SourceDir, &s.LocalSourceDir}, {E_SaveDir, &s.LocalSaveDir}};
    const char* keys[] = {"LocalDestDir", "LocalSourceDir", "LocalSaveDir"};
    // The two tables run in parallel: keys[i] must name the setting that dirs[i] points to.
    for (int i = 0; i < 3; ++i) {
        *dirs[i].second = rtl::IncludeTrailingPathDelimiter(rtl::Trim(dirs[i].first->Text()));
        s.WriteString(kSecOptions, keys[i], *dirs[i].second);
    }
    s.BetreffText = E_Betreff->Text();
    s.WriteString(kSecOptions, "Betreff", s.BetreffText);
    s.WaitTime = E_WaitTime->Value();
    s.WriteInteger(kSecOptions, "WaitTime", s.WaitTime);
    s.AutoMinimize = CB_AutoMinimize->Checked();
    s.WriteBool(kSecOptions, "AutoMinimize", s.AutoMinimize);
    s.TageReservieren = SpE_ReservierenTage->Value();
    s.WriteInteger(kSecOptions, "TageReservieren", s.TageReservieren);
    s.Reservieren = CB_Reservieren->Checked();
    s.WriteBool(kSecOptions, "Reservieren", s.Reservieren);
    s.WriteBool(kSecOptions, "OnlineCheckOnStart", CB_OnlineCheckOnStart->Checked());
    // Rows without a status are written as -1, which replaces any older entry. At least the
    // first-state row is 0 or more, so FromSettings will read these states and not the old offset
    // scheme.
    for (int k = 0; k < kShopStateCount; ++k) {
        s.LinkedOrderStates[static_cast<std::size_t>(k)] = mapping_.states[static_cast<std::size_t>(k)];
        s.WriteInteger(kSecStates, ShopStateKeys[k], mapping_.states[static_cast<std::size_t>(k)]);
    }
    // What is stored is the status number, not the row. FromSettings finds the row again by
    // comparing the number with each row's state.
    s.FirstShopOrderState = mapping_.states[static_cast<std::size_t>(mapping_.firstRow)];
    s.WriteInteger(kSecStates, "FirstState", s.FirstShopOrderState);
    if (!s.ItemsDokStatFileName.empty() && rtl::FileExists(s.ItemsDokStatFileName)) {
        const rtl::TDateTime age = rtl::FileAge(s.ItemsDokStatFileName);
        // Times are counted in days, so a second is 1/86400. A file age 2 seconds away from the
        // remembered one is written as a new stamp, while half a second counts as unchanged.
        constexpr double kSecond = 1.0 / 86400.0;
        if (age < s.LastDokStatAge - kSecond || age >= s.LastDokStatAge + kSecond)
            s.WriteTimeStamp(kStampLastDokStatAge, age);
    }
    // This switch goes through the main object instead of being written here like the others. The
    // modal result comes last, once all values have been handed over.
    main_.SetAutoProcessOrders(CB_AutomaticProcessOrders->Checked());
    SetModalResult(vcl::mrOk);
}

}  // namespace app
