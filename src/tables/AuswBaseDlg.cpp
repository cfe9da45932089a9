/*
 * Builds the common frame of a selection dialog and decides when its filter is run against the
 * table. A filter change clears FQueryOk and sets the buttons. The query then runs through the
 * test button, OK or, if the dialog is not docked, the timer, and FFound keeps its result. The
 * Select functions open an external picker; the chosen record arrives as a message in WndProc and
 * is read from the Trans records once the picker returns true.
 */
#include "tables/AuswBaseDlg.h"

#include <cstring>

#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/BraskoCalls.h"

namespace tables {

namespace {
// The form is the component owner and frees the button. Left edge 244 leaves 8 units beside the
// 236 wide dock panel, and 244 + 75 = 319 stays inside the client width of 325.
vcl::TButton* NewButton(TAuswBaseDlg* form, const char* name, const char* caption, int top) {
    auto* b = new vcl::TButton(form);
    b->SetName(name);
    b->SetParent(form);
    b->SetCaption(caption);
    b->SetBounds(vcl::ScaleBy96(244), vcl::ScaleBy96(top), vcl::ScaleBy96(75), vcl::ScaleBy96(25));
    return b;
}

// Copies the record behind the message parameter, so it can still be read after the message has
// returned. Rec must be trivially copyable. A zero parameter leaves the previous record in place.
template <typename Rec>
void TakeRecord(Rec& into, vcl::WPARAM p) {
    if (p) std::memcpy(&into, reinterpret_cast<const void*>(p), sizeof(Rec));
}
}  // namespace

TAuswBaseDlg::TAuswBaseDlg(vcl::TComponent* owner) : ui::TNbxBaseForm(owner) {
    SetName("AuswBaseDlg");
    SetCaption("Auswahl");
    SetHelpContext(10022);
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(vcl::ScaleBy96(325), vcl::ScaleBy96(170));

    Panel_Dock = new vcl::TPanel(this);
    Panel_Dock->SetName("Panel_Dock");
    Panel_Dock->SetParent(this);
    Panel_Dock->SetBevelOuter(vcl::TBevelCut::bvNone);
    Panel_Dock->SetBounds(0, 0, vcl::ScaleBy96(236), vcl::ScaleBy96(170));
    Panel_Dock->SetAlign(vcl::TAlign::alLeft);

    Button_Ok = NewButton(this, "Button_Ok", "OK", 8);
    Button_Ok->SetDefault(true);
    // Stays off until FilterChanged finds a filter set.
    Button_Ok->SetEnabled(false);
    Button_Ok->OnClick = [this](vcl::TObject* s) { OkClick(s); };

    Button_Query = NewButton(this, "Button_Query", "Testen", 40);
    Button_Query->SetHint("Auswahl ausführen ohne das Fenster zu schließen|");
    Button_Query->SetEnabled(false);
    Button_Query->OnClick = [this](vcl::TObject* s) { QueryClick(s); };

    Button_Cancel = NewButton(this, "Button_Cancel", "Abbruch", 72);
    Button_Cancel->SetCancel(true);
    Button_Cancel->SetModalResult(vcl::mrCancel);

    Timer_Change = new vcl::TTimer(this);
    Timer_Change->SetName("Timer_Change");
    Timer_Change->SetEnabled(false);
    Timer_Change->SetInterval(800);
    // The timer passes itself as sender, by which OkClick tells its run from a press of OK.
    Timer_Change->SetOnTimer([this](vcl::TObject* s) { OkClick(s); });
}

void TAuswBaseDlg::SetTable(TNbxLLTable* table) {
    FTable = table;
    InitFromTable();
}

void TAuswBaseDlg::SetAuswahlLabel(vcl::TLabel* label) {
    FAuswahlLabel = label;
    ShowAuswahl();
}

// Docking shows in two ways: a host form is set, or the panel has been moved out of this dialog.
bool TAuswBaseDlg::Docked() const {
    return FParentForm != nullptr || Panel_Dock->Parent() != this;
}

void TAuswBaseDlg::ShowAuswahl() {
    // Label and table may be set in either order; nothing is shown until both are there.
    if (FAuswahlLabel && FTable) FAuswahlLabel->SetCaption(rtl::Trim(FTable->AuswStrings.Text()));
}

namespace {
// The handle tells the picker which window to answer, and the edit's present text goes along. A
// label "Kunde" gives the title "Kunde auswählen".
runtime::TBraskoCallRec PickerRec(TAuswBaseDlg* dlg, ui::TNbxEdit* edit, std::int32_t flags) {
    return runtime::MakeBraskoCallRec(static_cast<std::uint32_t>(dlg->Handle()),
                                      edit->LabelCaption() + " auswählen", flags, edit->Text());
}
}  // namespace

bool TAuswBaseDlg::SelectAdresse(ui::TNbxEdit* edit) {
    runtime::TBraskoCallRec rec = PickerRec(this, edit, 0x20100);
    if (!runtime::BraskoData().BraskoAddressDialog(&rec)) return false;
    edit->SetText(TransAdrRec.Nr.Str());
    return true;
}

bool TAuswBaseDlg::SelectDokument(ui::TNbxEdit* edit) {
    runtime::TBraskoCallRec rec = PickerRec(this, edit, 0x100);
    if (!runtime::BraskoData().BraskoProjektDialog(&rec)) return false;
    edit->SetText(TransDokRec.Name.Str());
    return true;
}

bool TAuswBaseDlg::SelectPersonal(ui::TNbxEdit* edit) {
    runtime::TBraskoCallRec rec = PickerRec(this, edit, 0x100);
    if (!runtime::BraskoData().BraskoPersonalDialog(&rec)) return false;
    edit->SetText(TransPersRec.Nr.Str());
    return true;
}

void TAuswBaseDlg::FormCreate(vcl::TObject* sender) {
    ui::TNbxBaseForm::FormCreate(sender);
    SetShowMandant(false);
    Button_Query->SetLeft(Button_Ok->Left());
    // Closes the gap of a hidden test button: Cancel moves from 72 up to 40, before scaling.
    if (!Button_Query->Visible()) Button_Cancel->SetTop(Button_Query->Top());
}

void TAuswBaseDlg::FilterChanged(vcl::TObject* sender) {
    FQueryOk = false;
    UpdateControls(sender);
    if (OnChange) OnChange(FTable);
    Button_Ok->SetEnabled(HasFilter(sender));
    Button_Query->SetEnabled(Button_Ok->Enabled());
    // A modal dialog runs its query once the user stopped typing; a docked one waits for OK.
    Timer_Change->SetEnabled(false);
    // Switching off and on restarts the wait: changes at 0 and 500 ms give one run at 1300 ms.
    if (!Docked()) Timer_Change->SetEnabled(true);
}

void TAuswBaseDlg::QueryClick(vcl::TObject*) {
    FFound = ExecuteQuery();
    FQueryOk = true;
    // A test without hits locks OK until the filter changes again.
    Button_Ok->SetEnabled(FFound);
    Button_Query->SetEnabled(false);
}

void TAuswBaseDlg::OkClick(vcl::TObject* sender) {
    Timer_Change->SetEnabled(false);
    if (IsLocked) return;
    // A result from QueryClick is reused as long as no filter change has cleared FQueryOk.
    if (!FQueryOk) FFound = ExecuteQuery();
    ShowAuswahl();
    if (OnAfterQuery) OnAfterQuery(FTable);
    const bool byButton = sender == Button_Ok;
    if (Docked()) {
        if (!FFound) {
            vcl::ShowInfo("Nichts gefunden.");
            // The docked dialog stays open here, so FormClose does not reset the table at this
            // point.
            if (FTable) FTable->Query("", false);
        } else {
            (FParentForm ? FParentForm : static_cast<vcl::TForm*>(this))->SetModalResult(vcl::mrOk);
        }
    } else if (byButton) {
        // OK of a modal dialog closes it only with a result; an empty one is not handed back.
        if (FFound)
            SetModalResult(vcl::mrOk);
        else
            vcl::ShowInfo("Nichts gefunden.");
    }
}

void TAuswBaseDlg::FormClose(vcl::TObject* sender, vcl::TCloseAction& action) {
    ui::TNbxBaseForm::FormClose(sender, action);
    // A wait after typing that still runs would query the table after the dialog closed.
    Timer_Change->SetEnabled(false);
    // Test and timer runs query the caller's table itself, so any close other than OK replaces
    // their query with an empty one.
    if (ModalResult() != vcl::mrOk && FTable) FTable->Query("", false);
}

void TAuswBaseDlg::WndProc(vcl::TMessage& m) {
    switch (m.Msg) {
        case WM_TRANS_ADRESSE:
            TakeRecord(TransAdrRec, m.WParam);
            return;
        case WM_TRANS_PERSONAL:
            TakeRecord(TransPersRec, m.WParam);
            return;
        case WM_TRANS_DOKUMENT:
            TakeRecord(TransDokRec, m.WParam);
            return;
        case WM_TRANS_POSITION:
            // Only positions of the kinds a selection can name.
            if (m.WParam) {
                // The kind is read before copying, so a position of another kind leaves
                // TransPosRec as it was.
                const char id = reinterpret_cast<const runtime::TPositionRec*>(m.WParam)->ID;
                if (id == 'J' || id == 'L' || id == 'M' || id == 'O') TakeRecord(TransPosRec, m.WParam);
            }
            return;
        default:
            ui::TNbxBaseForm::WndProc(m);
    }
}

}  // namespace tables
