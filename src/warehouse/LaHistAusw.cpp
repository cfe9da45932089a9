/*
 * Turns the choices made in the history dialog into a query on the history table. The window's
 * part collects its controls and picked names into a state record with State(), and two free
 * functions work on that record alone: one builds the query, the other tells whether anything is
 * restricted. InitFromTable fills the lists and fixes the mode (plain, project, order or
 * ServNaka), which decides what is visible, locked and sent. Pickers hand their choice back
 * through a shared record, from which the handlers copy text and name at once.
 */
#include "warehouse/LaHistAusw.h"

#include <cstring>
#include <vector>

#include "documents/DialogLayout.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "warehouse/LaAuswControls.h"
#include "warehouse/LaProcs.h"

namespace warehouse {

// Takes the keys from the front of the displayed texts: "001 Halle 1" at index 1 gives Ort "001".
// Index 0 ("all") and -1 (nothing selected) both leave the field empty, so it does not restrict.
TLaHistQuery LaHistAuswQuery(const TLaHistAuswState& s, const std::string& prjMasks) {
    TLaHistQuery query;
    TLaHistQueryRec& q = query.Rec;
    if (s.ortIndex > 0) q.Ort = rtl::Utf8Left(s.ortText, 3);
    if (s.liefIndex > 0) q.Lief = rtl::Utf8Left(s.liefText, 3);
    if (s.persIndex > 0) {
        std::string nr, name;
        // If the text cannot be split into number and name, the query stays open for all staff.
        if (SplitNrAndName(s.persText, nr, 9, 50, name)) q.Personal = nr;
    }
    // The user sees the project number through its masks, but the table holds the key, so it is
    // converted before being cut to 12 characters.
    if (std::string prj = rtl::Trim(s.prjText); !prj.empty())
        q.d.Prj = rtl::Utf8Left(runtime::DokNrDisplayToKey(runtime::dtProj, prj, prjMasks), 12);
    // The document's name goes into the query, not the type and number shown in the edit.
    q.d.Dok = rtl::Utf8Left(s.dokName, 12);
    q.DateVon = s.dateVon;
    q.DateBis = s.dateBis;
    bool details = false;
    // Unlike the combos above, entry 0 counts here too, since even the first category carries a
    // query kind as its object.
    if (s.kindIndex >= 0) SetHistQueryKind(s.kindObject, q, details);
    q.ShowDetails = details;
    // One query field serves two controls: the delivery note in normal mode, the order's name in
    // order mode. A hidden control adds nothing, even if text is left in it.
    if (!s.bestellOnly && s.fremdVisible)
        q.Fremd = rtl::Utf8Left(s.fremdText, 20);
    else if (s.bestellOnly && s.bstVisible)
        q.Fremd = rtl::Utf8Left(s.bstName, 20);
    // ServNaka mode goes before project mode if both are set, as there is one expression per
    // query. PADR yields twelve blanks, the width of the project key, so the first term drops rows
    // without a project.
    if (s.servNakaMode)
        // Rows with a project not yet taken into the post-calculation, without detail rows.
        query.Expression =
            "(.NOT.(UPPER(PROJEKT)==PADR(\" \",12, \" \"))).AND.(KTREXPFLAG=0).AND.(((UPPER(ID)<>\"X\").AND."
            "(UPPER(ID)<>\"P\")))";
    else if (s.prjMode)
        query.Expression = "(((UPPER(DOKUMENT)<>\"S\").or.(UPPER(TYP)==\"D\")).and.(RE_ID=0))";
    return query;
}

// The first category does not count as a restriction although it is put into the query, hence ">
// 0" here against ">= 0" there. Order mode counts by itself, even before an order is picked.
// Hidden staff, delivery note and order controls are ignored.
bool LaHistAuswHasFilter(const TLaHistAuswState& s) {
    return s.ortIndex > 0 || s.liefIndex > 0 || !rtl::Trim(s.prjText).empty() ||
           !rtl::Trim(s.dokText).empty() || s.bestellOnly || s.kindIndex > 0 ||
           (s.persVisible && s.persIndex > 0) || s.dateVon != 0 || s.dateBis != 0 ||
           (s.fremdVisible && !rtl::Trim(s.fremdText).empty()) ||
           (s.bstVisible && !rtl::Trim(s.bstName).empty());
}

// --- The window ----------------------------------------------------------------------------------

namespace {
using documents::PlaceControl;

// Overwrites the whole record bytewise, which holds only for a plain record without members that
// own memory. The picker handlers use a cleared record to mean "nothing chosen".
void ClearRecord(runtime::TDokumentRec& rec) {
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}
}  // namespace

// Builds the controls without a table; the combos stay empty until InitFromTable. The two lambdas
// that capture by reference are called just within this constructor, while `changed`, which
// outlives it inside the handlers, holds nothing but `this`.
TLaHistAuswDlg::TLaHistAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    SetName("LaHistAuswDlg");
    SetCaption("Auswahl Historie");
    SetClientSize(vcl::ScaleBy96(400), vcl::ScaleBy96(232));
    Panel_Dock->SetWidth(vcl::ScaleBy96(310));
    for (vcl::TButton* b : {Button_Ok, Button_Query, Button_Cancel})
        b->SetLeft(vcl::ScaleBy96(318));
    // Measured from the Cancel button, so it comes after the loop that moves the buttons.
    Button_Help = MakeHelpButton(this, this, Button_Cancel);
    // Routes OK through this class, so that the check for a required order runs before the base
    // dialog's OkClick.
    Button_Ok->OnClick = [this](vcl::TObject* s) { Button_OkClick(s); };
    GB_Ausw = MakeAuswGroupBox(this, Panel_Dock, "GB_Ausw", "Auswahlbedingungen");
    auto changed = [this](vcl::TObject* s) { FilterChanged(s); };
    auto combo = [&](const char* name, const char* label, int top) {
        auto* c = PlaceControl<ui::TNbxComboBox>(this, GB_Ausw, name, 96, top, 206);
        c->SetStyle(vcl::TComboBoxStyle::csDropDownList);
        c->SetLabelCaption(label);
        c->OnChange = changed;
        return c;
    };
    auto pickerEdit = [&](ui::TNbxBaseEdit* e, const char* label) {
        e->SetButtonWidth(vcl::ScaleBy96(84));
        e->SetLeftControlType(ui::TLeftControlType::lctButton);
        e->SetLabelCaption(label);
        e->OnChange = changed;
    };
    auto deleteButton = [&](const char* name, int top, const char* hint) {
        auto* b = PlaceControl<vcl::TSpeedButton>(this, GB_Ausw, name, 281, top, 21);
        b->SetCaption("X");
        b->SetHint(hint);
        // Disabled until UpdateControls finds text to delete.
        b->SetEnabled(false);
        return b;
    };

    NbxCB_Ort = combo("NbxCB_Ort", "Lagerort", 20);
    NbxCB_Lief = combo("NbxCB_Lief", "Lieferant", 44);
    NbxCB_Pers = combo("NbxCB_Pers", "Personal", 68);
    DE_Von = PlaceControl<ui::TDateEdit>(this, GB_Ausw, "DE_Von", 96, 92, 96);
    DE_Bis = PlaceControl<ui::TDateEdit>(this, GB_Ausw, "DE_Bis", 210, 92, 96);
    DE_Von->SetLabelCaption("Datum von");
    DE_Bis->SetLabelCaption("bis");
    DE_Bis->SetLabelSpacing(4);
    for (ui::TDateEdit* d : {DE_Von, DE_Bis})
        d->OnChange = changed;
    NbxFE_Prj = PlaceControl<ui::TNbxFavoritEdit>(this, GB_Ausw, "NbxFE_Prj", 96, 116, 120);
    NbxFE_Prj->SetFavoritTyp(ui::ftProjekt);
    pickerEdit(NbxFE_Prj, "Projekt");
    NbxFE_Prj->OnButtonClick = [this](vcl::TObject* s) { NbxFE_PrjButtonClick(s); };
    NbxE_Dok = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_Dok", 96, 140, 182);
    pickerEdit(NbxE_Dok, "Dokument");
    // Read-only because the query uses FDokName, which a picker sets; typed text would be shown
    // but not searched for.
    NbxE_Dok->SetReadOnly(true);
    NbxE_Dok->SetTabStop(false);
    NbxE_Dok->OnButtonClick = [this](vcl::TObject* s) { NbxE_DokButtonClick(s); };
    B_DeleteDok = deleteButton("B_DeleteDok", 140, "Dokument-Auswahl löschen|");
    B_DeleteDok->OnClick = [this](vcl::TObject* s) { B_DeleteDokClick(s); };
    NbxCB_QID = combo("NbxCB_QID", "Kategorie", 164);
    NbxE_Fremd = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_Fremd", 96, 188, 206);
    NbxE_Fremd->SetLabelCaption("Lieferschein");
    // The same 20 characters to which LaHistAuswQuery cuts the text.
    NbxE_Fremd->SetMaxLength(20);
    NbxE_Fremd->OnChange = changed;
    SetUpperCaseInput(NbxE_Fremd);
    // Lies in the same row as the delivery note edit (top 188). SetBestellOnly shows one of the
    // two and hides the other.
    NbxE_Bst = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_Bst", 96, 188, 182);
    pickerEdit(NbxE_Bst, "Bestellung");
    NbxE_Bst->SetReadOnly(true);
    NbxE_Bst->OnButtonClick = [this](vcl::TObject* s) { NbxE_BstButtonClick(s); };
    B_DeleteBst = deleteButton("B_DeleteBst", 188, "Auswahl Bestellung löschen");
    B_DeleteBst->OnClick = [this](vcl::TObject* s) { B_DeleteBstClick(s); };
    NbxE_Bst->SetVisible(false);
    B_DeleteBst->SetVisible(false);
    SetShowHint(true);

    PM_Dok = new vcl::TPopupMenu(this);
    PM_Dok->SetName("PM_Dok");
    const std::pair<const char*, int> kinds[] = {{"&Angebot", 1},    {"Auftrags&bestätigung", 2},
                                                 {"&Rechnung", 3},   {"&Lieferschein", 7},
                                                 {"&Bestellung", 4}, {"&Gutschrift", 5}};
    // The number is both part of the item's name and the kind passed on: "&Lieferschein" becomes
    // MI_Dok7 and calls PM_DokPopupHandler(7). Each handler keeps its own copy of the kind, since
    // the loop variable is gone by the time of a click.
    for (auto [caption, kind] : kinds)
        AddMenuItem(PM_Dok, "MI_Dok" + std::to_string(kind), caption,
                    [this, kind = kind](vcl::TObject*) { PM_DokPopupHandler(kind); });
    // The caption "-" makes a separator line, which needs no click handler.
    N_Auftrag = AddMenuItem(PM_Dok, "N_Auftrag", "-", {});
    MI_Auftrag =
        AddMenuItem(PM_Dok, "MI_Auftrag", "Arbeitsauftrag", [this](vcl::TObject* s) { MI_AuftragClick(s); });

    // Without an option object the label stays "Projekt".
    if (runtime::VrOptions)
        NbxFE_Prj->SetLabelCaption(runtime::VrOptions->GetStringEntry(runtime::seNameOfKtr));
    N_Auftrag->SetVisible(true);
    MI_Auftrag->SetVisible(true);
}

// Null if no table is set or it is not a history table; callers must check.
TNbxLaHistTable* TLaHistAuswDlg::HistTable() const {
    return dynamic_cast<TNbxLaHistTable*>(Table());
}

std::string TLaHistAuswDlg::ProjectMasks() const {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(runtime::dtProj) : std::string();
}

// Replaces the categories by those of the given mode: 1 plain, 2 orders, 3 a fixed project or
// ServNaka. Each entry keeps its query kind as its object, from where State() reads it. The
// selection returns to the first entry, so a wanted category must be set after this call.
void TLaHistAuswDlg::FillKinds(int mode) {
    rtl::TStringList kinds;
    FillHistQueryKinds(kinds, mode, true);
    NbxCB_QID->ClearItems();
    for (int i = 0; i < kinds.Count(); ++i)
        NbxCB_QID->AddItem(kinds[i], reinterpret_cast<std::intptr_t>(kinds.Objects(i)));
    if (NbxCB_QID->ItemCount() > 0) NbxCB_QID->SetItemIndex(0);
}

// Fills the lists first and applies the modes last, because those refill the categories and change
// which edits are visible. Without a history table the dialog is left as it was built.
void TLaHistAuswDlg::InitFromTable() {
    TNbxLaHistTable* t = HistTable();
    if (!t) return;
    int listMode = 1;
    // A project given by the table is fixed: the edit is locked and its picker button becomes a
    // plain label. FInPrjMode then keeps ResetFilter and TakeDokument from emptying it.
    if (!rtl::Trim(t->ProjektBuchAusw).empty()) {
        NbxFE_Prj->SetText(runtime::DokNrKeyToDisplay(t->ProjektBuchAusw, ProjectMasks()));
        NbxFE_Prj->SetReadOnly(true);
        NbxFE_Prj->SetLeftControlType(ui::TLeftControlType::lctLabel);
        FInPrjMode = true;
        listMode = 3;
    } else {
        NbxFE_Prj->SetLabelRightCaption(NbxFE_Prj->EmptyItemText());
    }
    // Fields exist to be asked for their labels while the table is open; otherwise the
    // constructor's captions remain.
    if (t->Active()) {
        NbxCB_Lief->SetLabelCaption(t->FieldByName("LIEF").DisplayLabel());
        NbxE_Dok->SetLabelCaption(t->FieldByName("DOKUMENT").DisplayLabel());
    }
    if (runtime::VrOptions)
        NbxFE_Prj->SetLabelCaption(runtime::VrOptions->GetStringEntry(runtime::seNameOfKtr));
    rtl::TStringList list;
    runtime::BraskoData().BraskoFillLagerorte(list);
    FillAuswCombo(NbxCB_Ort, "<alle Lagerorte>", list);
    list.Clear();
    runtime::FillLieferantenList(&list);
    FillAuswCombo(NbxCB_Lief, "<alle Lieferanten>", list);
    FillKinds(listMode);
    // Staff entries get no object, as the query takes the number from the entry's text.
    FillStaffList(list, "<alle>", " ");
    NbxCB_Pers->ClearItems();
    for (int i = 0; i < list.Count(); ++i)
        NbxCB_Pers->AddItem(list[i]);
    if (NbxCB_Pers->ItemCount() > 0) NbxCB_Pers->SetItemIndex(0);
    // Must come before SetupServNakaMode: with false it shows the delivery note edit, which
    // ServNaka mode then hides.
    SetBestellOnly(t->IsBestellMode);
    SetupServNakaMode();
}

// Order mode swaps the delivery note and staff controls for the order edit with its delete button,
// and locks the category to the first entry of the order list. The visibilities set here also
// decide what State() reports as usable.
void TLaHistAuswDlg::SetBestellOnly(bool value) {
    FBestellOnly = value;
    if (value) {
        FillKinds(2);
        NbxCB_QID->SetReadOnly(true);
    }
    NbxE_Fremd->SetVisible(!value);
    NbxCB_Pers->SetVisible(!value);
    NbxE_Bst->SetVisible(value);
    B_DeleteBst->SetVisible(value);
    FilterChanged(nullptr);
}

// Does nothing if the table is not in ServNaka mode. Otherwise the category is preset from the
// table and locked, so the user can narrow the rows but not change their kind.
void TLaHistAuswDlg::SetupServNakaMode() {
    TNbxLaHistTable* t = HistTable();
    if (!t || t->ServNakaMode == lhsnNone) return;
    FInServNakaMode = true;
    FillKinds(3);
    const std::intptr_t wanted = t->ServNakaMode == lhsnZu ? laHQZuAll : laHQAbAll;
    // Searched by query kind and not by position, which depends on how the list was filled. If the
    // kind is missing, the first entry stays selected.
    for (int i = 0; i < NbxCB_QID->ItemCount(); ++i)
        if (NbxCB_QID->ItemObject(i) == wanted) NbxCB_QID->SetItemIndex(i);
    NbxCB_QID->SetReadOnly(true);
    NbxE_Fremd->SetVisible(false);
    FilterChanged(nullptr);
}

// The delete buttons follow the displayed texts; blanks alone count as empty.
void TLaHistAuswDlg::UpdateControls(vcl::TObject*) {
    B_DeleteDok->SetEnabled(!rtl::Trim(NbxE_Dok->Text()).empty());
    B_DeleteBst->SetEnabled(!rtl::Trim(NbxE_Bst->Text()).empty());
}

// Takes a snapshot of the controls, so that the filter check and the query judge by the same
// fields.
TLaHistAuswState TLaHistAuswDlg::State() const {
    TLaHistAuswState s;
    s.ortIndex = NbxCB_Ort->ItemIndex();
    s.ortText = NbxCB_Ort->Text();
    s.liefIndex = NbxCB_Lief->ItemIndex();
    s.liefText = NbxCB_Lief->Text();
    s.persIndex = NbxCB_Pers->ItemIndex();
    s.persText = NbxCB_Pers->Text();
    s.persVisible = NbxCB_Pers->Visible();
    s.prjText = NbxFE_Prj->Text();
    s.dokText = NbxE_Dok->Text();
    s.dokName = FDokName;
    s.dateVon = DE_Von->Date();
    s.dateBis = DE_Bis->Date();
    s.kindIndex = NbxCB_QID->ItemIndex();
    // An index of -1 has no object to ask for, so 0 stands in.
    s.kindObject = s.kindIndex >= 0 ? NbxCB_QID->ItemObject(s.kindIndex) : 0;
    s.fremdVisible = NbxE_Fremd->Visible();
    s.fremdText = NbxE_Fremd->Text();
    s.bstVisible = NbxE_Bst->Visible();
    s.bstName = FBstName;
    s.bestellOnly = FBestellOnly;
    s.prjMode = FInPrjMode;
    s.servNakaMode = FInServNakaMode;
    return s;
}

// Asking has a side effect: a project in the edit is added to the user's favourites and saved.
// Call it when a selection is really being made, not merely to look.
bool TLaHistAuswDlg::HasFilter(vcl::TObject*) {
    const bool has = LaHistAuswHasFilter(State());
    if (has && !rtl::Trim(NbxFE_Prj->Text()).empty()) {
        NbxFE_Prj->AddThisToFavoriten();
        NbxFE_Prj->SaveFavoriten();
    }
    return has;
}

// Returns false without a history table, else the result of the table's own query. The category's
// description in the query record becomes the combo's hint on the way.
bool TLaHistAuswDlg::ExecuteQuery() {
    TNbxLaHistTable* t = HistTable();
    if (!t) return false;
    const TLaHistAuswState s = State();
    TLaHistQuery q = LaHistAuswQuery(s, ProjectMasks());
    if (NbxCB_QID->Visible()) NbxCB_QID->SetHint(q.Rec.IDInfo.Str());
    return t->QueryByRecord(&q);
}

// With an order required, the dialog stays open until one is picked. FBstName is tested because
// that is what the query will use, not the number in the edit.
void TLaHistAuswDlg::Button_OkClick(vcl::TObject* sender) {
    if (FForceBestellung && rtl::Trim(FBstName).empty()) {
        vcl::ShowInfo("Sie müssen eine Bestellung auswählen.");
        return;
    }
    OkClick(sender);
}

// Empties the filters and then confirms, which runs the selection anew without them. What a mode
// has fixed stays: the project in project mode, the category in order mode. If an order is
// required, it has just been cleared, so the user is asked for one and the dialog stays open.
void TLaHistAuswDlg::ResetFilter(vcl::TObject* sender) {
    DE_Von->SetDate(0);
    DE_Bis->SetDate(0);
    NbxE_Dok->SetText("");
    if (!FInPrjMode) NbxFE_Prj->SetText("");
    // The names are kept apart from the edits' texts and would still restrict the query if just
    // the texts were emptied.
    FDokName.clear();
    FBstName.clear();
    std::vector<ui::TNbxComboBox*> combos = {NbxCB_Lief, NbxCB_Ort, NbxCB_Pers};
    if (!FBestellOnly) combos.push_back(NbxCB_QID);
    for (ui::TNbxComboBox* c : combos)
        if (c->ItemCount() > 0) c->SetItemIndex(0);
    NbxE_Fremd->SetText("");
    NbxE_Bst->SetText("");
    UpdateControls(sender);
    FQueryOk = false;
    Button_OkClick(sender);
}

// Expects the chosen document in TransDokRec; without a choice the record is cleared, which
// empties the edit and the name. A chosen document replaces the project as a filter. FilterChanged
// comes last, when text and name agree again.
void TLaHistAuswDlg::TakeDokument(bool chosen) {
    if (!chosen) ClearRecord(TransDokRec);
    NbxE_Dok->SetText(TransDokRec.TypUndNr.Str());
    FDokName = rtl::Utf8Left(TransDokRec.Name.Str(), 12);
    if (chosen && !FInPrjMode) NbxFE_Prj->SetText("");
    FilterChanged(NbxE_Dok);
}

void TLaHistAuswDlg::PM_DokPopupHandler(int kind) {
    TakeDokument(PickDocument(static_cast<std::uint32_t>(Handle()), kind, FIsEuro));
}

// The work order picker hands back a different record: WndProc stores it in FTransAuftRec, and it
// is converted to a document record here so that TakeDokument can treat it like the other kinds.
void TLaHistAuswDlg::MI_AuftragClick(vcl::TObject*) {
    const bool chosen = PickDocument(static_cast<std::uint32_t>(Handle()), runtime::dteAuft, FIsEuro);
    if (chosen)
        AuftragToDokumentRec(FTransAuftRec, TransDokRec, true);
    else
        ClearRecord(TransDokRec);
    TakeDokument(chosen);
}

// The menu opens below the edit's button, or below the edit itself while it has no button.
void TLaHistAuswDlg::NbxE_DokButtonClick(vcl::TObject*) {
    PopupBelow(PM_Dok, NbxE_Dok->LeftButton() ? static_cast<vcl::TControl*>(NbxE_Dok->LeftButton())
                                              : static_cast<vcl::TControl*>(NbxE_Dok));
}

// Cancelling empties the project. The document is dropped just when a project with a name came
// back, so after a cancel, which leaves a cleared record, it stays.
void TLaHistAuswDlg::NbxFE_PrjButtonClick(vcl::TObject* sender) {
    if (!PickProject(static_cast<std::uint32_t>(Handle()), FIsEuro)) ClearRecord(TransDokRec);
    NbxFE_Prj->SetText(TransDokRec.ProjNummer.Str());
    if (!TransDokRec.ProjName.IsEmpty()) {
        NbxE_Dok->SetText("");
        FDokName.clear();
    }
    FilterChanged(sender);
}

void TLaHistAuswDlg::NbxE_BstButtonClick(vcl::TObject* sender) {
    if (!PickDocument(static_cast<std::uint32_t>(Handle()), runtime::dtBst, FIsEuro))
        ClearRecord(TransDokRec);
    // The name is for the query, the number for the eye. Both are copied at once because the other
    // pickers use the same record.
    FBstName = TransDokRec.Name.Str();
    NbxE_Bst->SetText(TransDokRec.Nummer.Str());
    FilterChanged(sender);
}

void TLaHistAuswDlg::B_DeleteDokClick(vcl::TObject* sender) {
    FDokName.clear();
    NbxE_Dok->SetText("");
    FilterChanged(sender);
}

void TLaHistAuswDlg::B_DeleteBstClick(vcl::TObject* sender) {
    FBstName.clear();
    NbxE_Bst->SetText("");
    FilterChanged(sender);
}

// Takes over the work order sent by the picker. The record belongs to the sender, so it is copied
// while the message is handled; WParam must point to a complete TAuftragRec. A null pointer leaves
// the previous record in place, and in both cases the message does not go on to the base dialog.
void TLaHistAuswDlg::WndProc(vcl::TMessage& m) {
    if (m.Msg == WM_TRANS_AUFTRAG) {
        if (m.WParam)
            std::memcpy(static_cast<void*>(&FTransAuftRec), reinterpret_cast<const void*>(m.WParam),
                        sizeof FTransAuftRec);
        return;
    }
    tables::TAuswBaseDlg::WndProc(m);
}

}  // namespace warehouse
