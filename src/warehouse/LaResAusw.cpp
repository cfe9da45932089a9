/*
 * Lets the user narrow down the reservations and runs the query on the table behind the dialog.
 * State() takes a snapshot of the controls, and two plain functions turn it into the query record
 * or tell whether a filter is set, so the rules work without a window. The pickers leave their
 * choice in TransDokRec or TransPosRec, from which the handlers copy the shown text into the edit
 * and, for projects and documents, the key into PrjName or DokName. Text and key must therefore
 * change together.
 */
#include "warehouse/LaResAusw.h"

#include <cstring>

#include "documents/DialogLayout.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoIntf.h"
#include "runtime/VrOptions.h"
#include "warehouse/LaAuswControls.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaRes.h"

namespace warehouse {

using documents::PlaceControl;

// A criterion that is not set keeps the empty or zero value from the initialisation.
TLaResQueryRec LaResAuswQuery(const TLaResAuswState& s) {
    TLaResQueryRec q{};
    // The first three characters of the entry are the code of the place: "001 Halle" gives "001".
    // With index 0 no place is passed on, even when the text is filled.
    if (!rtl::Trim(s.ort).empty() && s.ortIndex > 0) q.Ort = rtl::Utf8Left(s.ort, 3);
    // Index 0 is "alle", and -1 means nothing is selected; neither limits the query. Otherwise the
    // code is taken from the front of the entry's text, so the lists must begin their lines with
    // it.
    if (s.liefIndex > 0) q.Lief = rtl::Utf8Left(s.liefText, 3);
    q.NrVon = s.nrVon;
    q.NrBis = s.nrBis;
    q.Prj = s.prjName;
    q.Dok = s.dokName;
    q.ValidOn = s.validOn;
    // Only while "Vor dem" is checked: an unchecked box shows the date greyed out, and a filter
    // the user switched off must not go on selecting.
    if (s.oldOnly) q.ExpiredBefore = s.expiredBefore;
    if (s.persIndex > 0) q.Personal = rtl::Utf8Left(s.persText, 9);
    return q;
}

// For project and document the shown text decides, whereas the query takes the key. The expiry
// date counts only with its box checked and a date entered, as 0 stands for no date.
bool LaResAuswHasFilter(const TLaResAuswState& s) {
    return s.liefIndex > 0 || !s.nrVon.empty() || !s.nrBis.empty() || !s.prjText.empty() ||
           !s.dokText.empty() || s.validOn != 0 || (s.oldOnly && s.expiredBefore != 0) ||
           !rtl::Trim(s.ort).empty() || s.persIndex > 0;
}

TLaResAuswDlg::TLaResAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    SetName("LaResAuswDlg");
    SetCaption("Auswahl Reservierungen");
    // Sizes are given for 96 dpi and scaled to the screen.
    SetClientSize(vcl::ScaleBy96(380), vcl::ScaleBy96(195));
    Panel_Dock->SetWidth(vcl::ScaleBy96(290));
    for (vcl::TButton* b : {Button_Ok, Button_Query, Button_Cancel})
        b->SetLeft(vcl::ScaleBy96(298));
    Button_Help = MakeHelpButton(this, this, Button_Cancel);
    GB_Ausw = MakeAuswGroupBox(this, Panel_Dock, "GB_Ausw", "Auswahlbedingungen");
    // Copied into the controls as their handler. It holds the dialog's pointer, which stays valid
    // because the dialog owns these controls.
    auto changed = [this](vcl::TObject* s) { FilterChanged(s); };

    NbxCB_Lief = PlaceControl<ui::TNbxComboBox>(this, GB_Ausw, "NbxCB_Lief", 96, 18, 186);
    // Allows picking but no free typing, so the index and the text read by State() belong to the
    // same entry.
    NbxCB_Lief->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    NbxE_NrVon = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_NrVon", 96, 40, 186);
    NbxE_NrBis = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_NrBis", 96, 62, 186);
    NbxE_NrVon->SetLabelCaption("Mat.-Nr von");
    NbxE_NrBis->SetLabelCaption("Mat.-Nr bis");
    for (ui::TNbxEdit* e : {NbxE_NrVon, NbxE_NrBis}) {
        e->SetMaxLength(20);
        e->SetButtonWidth(vcl::ScaleBy96(84));
        e->SetLeftControlType(ui::TLeftControlType::lctButton);
        SetUpperCaseInput(e);
    }
    // Each button passes its own edit, so one handler serves both ends of the range.
    NbxE_NrVon->OnButtonClick = [this](vcl::TObject*) { NbxE_NrButtonClick(NbxE_NrVon); };
    NbxE_NrBis->OnButtonClick = [this](vcl::TObject*) { NbxE_NrButtonClick(NbxE_NrBis); };
    NbxE_Prj = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_Prj", 96, 84, 186);
    NbxE_Dok = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_Dok", 96, 106, 186);
    // Read-only for the user: typed text would have no matching key in PrjName or DokName.
    for (ui::TNbxEdit* e : {NbxE_Prj, NbxE_Dok}) {
        e->SetReadOnly(true);
        e->SetButtonWidth(vcl::ScaleBy96(84));
        e->SetLeftControlType(ui::TLeftControlType::lctButton);
    }
    NbxE_Prj->SetLabelCaption("Projekt");
    NbxE_Dok->SetLabelCaption("Dokument");
    NbxE_Prj->OnButtonClick = [this](vcl::TObject* s) { NbxE_PrjButtonClick(s); };
    NbxE_Dok->OnButtonClick = [this](vcl::TObject* s) { NbxE_DokButtonClick(s); };
    DE_ThisDayValid = PlaceControl<ui::TDateEdit>(this, GB_Ausw, "DE_ThisDayValid", 96, 128, 96);
    DE_ThisDayValid->SetLabelCaption("Gültig am");
    DE_ThisDayValid->SetHint("Zeigt nur die Reservierungen an, die am angegebenen Datum\ngültig sind.|");
    ChkB_OldOnly = PlaceControl<vcl::TCheckBox>(this, GB_Ausw, "ChkB_OldOnly", 8, 152, 84, 17);
    ChkB_OldOnly->SetCaption("Vor dem");
    DE_ExpiredBefore = PlaceControl<ui::TDateEdit>(this, GB_Ausw, "DE_ExpiredBefore", 96, 150, 96);
    DE_ExpiredBefore->SetHint(
        "Zeigt nur die Reservierungen an,  die vor dem angegebenen \nDatum abgelaufen waren.|");
    // Matches the unchecked box at the start; UpdateControls keeps the two in step afterwards.
    DE_ExpiredBefore->SetReadOnly(true);
    NbxCB_Personal = PlaceControl<ui::TNbxComboBox>(this, GB_Ausw, "NbxCB_Personal", 96, 172, 186);
    NbxCB_Personal->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    for (vcl::TControl* c :
         {static_cast<vcl::TControl*>(DE_ThisDayValid), static_cast<vcl::TControl*>(DE_ExpiredBefore)})
        c->SetShowHint(true);

    PM_Dok = new vcl::TPopupMenu(this);
    PM_Dok->SetName("PM_Dok");
    // The number is both the kind handed to PickDokument and the end of the item's name, such as
    // MI_Dok7 for "Lieferschein".
    const std::pair<const char*, int> kinds[] = {
        {"Angebot", 1}, {"Auftragsbestätigung", 2}, {"Rechnung", 3}, {"Lieferschein", 7}};
    // The kind is copied into the handler by an explicit initialiser, as C++17 does not let a
    // lambda capture a structured binding by its name alone.
    for (auto [caption, kind] : kinds)
        AddMenuItem(PM_Dok, std::string("MI_Dok") + std::to_string(kind), caption,
                    [this, kind = kind](vcl::TObject*) { PickDokument(kind); });

    for (ui::TNbxBaseEdit* e : std::initializer_list<ui::TNbxBaseEdit*>{
             NbxE_NrVon, NbxE_NrBis, NbxE_Prj, NbxE_Dok, DE_ThisDayValid, DE_ExpiredBefore})
        e->OnChange = changed;
    NbxCB_Lief->OnChange = changed;
    NbxCB_Personal->OnChange = changed;
    ChkB_OldOnly->OnClick = changed;
    // Without the options the caption "Projekt" set above remains.
    if (runtime::VrOptions)
        NbxE_Prj->SetLabelCaption(runtime::VrOptions->GetStringEntry(runtime::seNameOfKtr));
}

// Null when there is no table or it is of another type, so callers must check the result.
TNbxLaResTable* TLaResAuswDlg::ResTable() const {
    return dynamic_cast<TNbxLaResTable*>(Table());
}

void TLaResAuswDlg::InitFromTable() {
    TNbxLaResTable* t = ResTable();
    if (!t) return;
    // The captions are taken from the fields, which are asked for only while the table is open;
    // otherwise the labels stay as they are.
    if (t->Active()) {
        NbxCB_Lief->SetLabelCaption(t->FieldByName("LIEF").DisplayLabel());
        NbxE_Dok->SetLabelCaption(t->FieldByName("DOKUMENT").DisplayLabel());
        NbxCB_Personal->SetLabelCaption(t->FieldByName("PERSONAL").DisplayLabel());
    }
    if (runtime::VrOptions)
        NbxE_Prj->SetLabelCaption(runtime::VrOptions->GetStringEntry(runtime::seNameOfKtr));
    rtl::TStringList list;
    runtime::FillLieferantenList(&list);
    FillAuswCombo(NbxCB_Lief, "alle", list);
    // The list is used twice and emptied in between, so no supplier can turn up among the staff.
    list.Clear();
    runtime::FillPersonalList(&list, 0);
    FillAuswCombo(NbxCB_Personal, "alle", list);
    UpdateControls(nullptr);
}

void TLaResAuswDlg::UpdateControls(vcl::TObject*) {
    DE_ExpiredBefore->SetReadOnly(!ChkB_OldOnly->Checked());
}

// The place comes from s_ort and i_ort, which setQueryOrt stores, and the two keys from members;
// everything else is read from the controls.
TLaResAuswState TLaResAuswDlg::State() const {
    TLaResAuswState s;
    s.ort = s_ort;
    s.ortIndex = i_ort;
    s.liefIndex = NbxCB_Lief->ItemIndex();
    s.liefText = NbxCB_Lief->Text();
    s.nrVon = NbxE_NrVon->Text();
    s.nrBis = NbxE_NrBis->Text();
    s.prjText = NbxE_Prj->Text();
    s.prjName = PrjName;
    s.dokText = NbxE_Dok->Text();
    s.dokName = DokName;
    s.validOn = DE_ThisDayValid->Date();
    s.oldOnly = ChkB_OldOnly->Checked();
    s.expiredBefore = DE_ExpiredBefore->Date();
    s.persIndex = NbxCB_Personal->ItemIndex();
    s.persText = NbxCB_Personal->Text();
    return s;
}

bool TLaResAuswDlg::HasFilter(vcl::TObject*) {
    return LaResAuswHasFilter(State());
}

bool TLaResAuswDlg::ExecuteQuery() {
    TNbxLaResTable* t = ResTable();
    if (!t) return false;
    TLaResQueryRec q = LaResAuswQuery(State());
    // The record is a local variable, so its address is valid only during this call.
    return t->QueryByRecord(&q);
}

void TLaResAuswDlg::setQueryOrt(vcl::TObject*, const std::string& ort, int ortIndex) {
    s_ort = ort;
    i_ort = ortIndex;
    // Cleared before OkClick, so that the success of an earlier query does not stand for the new
    // place.
    FQueryOk = false;
    OkClick(nullptr);
}

// Clears what the user can set in the dialog. The storage place belongs to the table's view and
// stays in force for the query that follows.
void TLaResAuswDlg::ResetFilter(vcl::TObject*) {
    // The lists are empty until InitFromTable has filled them, and then there is no entry 0 to
    // select.
    if (NbxCB_Lief->ItemCount() > 0) NbxCB_Lief->SetItemIndex(0);
    if (NbxCB_Personal->ItemCount() > 0) NbxCB_Personal->SetItemIndex(0);
    for (ui::TNbxEdit* e : {NbxE_NrVon, NbxE_NrBis, NbxE_Dok, NbxE_Prj})
        e->SetText("");
    // The keys are not held in a control, so emptying the edits alone would leave the query
    // limited to the old project or document.
    PrjName.clear();
    DokName.clear();
    DE_ThisDayValid->SetDate(0);
    DE_ExpiredBefore->SetDate(0);
    ChkB_OldOnly->SetChecked(false);
    UpdateControls(nullptr);
    FQueryOk = false;
    OkClick(nullptr);
}

// Cancelling the picker removes the project filter: the record is zeroed, so the text and the key
// copied from it are both empty. The document is cleared in either case.
void TLaResAuswDlg::NbxE_PrjButtonClick(vcl::TObject* sender) {
    if (!PickProject(static_cast<std::uint32_t>(Handle()), FIsEuro))
        std::memset(static_cast<void*>(&TransDokRec), 0, sizeof TransDokRec);
    NbxE_Prj->SetText(TransDokRec.ProjNummer.Str());
    PrjName = TransDokRec.ProjName.Str();
    // A project replaces the document it does not have to belong to.
    NbxE_Dok->SetText("");
    DokName.clear();
    FilterChanged(sender);
}

void TLaResAuswDlg::NbxE_DokButtonClick(vcl::TObject*) {
    // The menu opens below the button inside the edit, or below the edit itself if it has no
    // button. The casts give both branches the same type.
    PopupBelow(PM_Dok, NbxE_Dok->LeftButton() ? static_cast<vcl::TControl*>(NbxE_Dok->LeftButton())
                                              : static_cast<vcl::TControl*>(NbxE_Dok));
}

// Cancelling clears the document but leaves the project alone.
void TLaResAuswDlg::PickDokument(int kind) {
    const bool chosen = PickDocument(static_cast<std::uint32_t>(Handle()), kind, FIsEuro);
    if (!chosen) std::memset(static_cast<void*>(&TransDokRec), 0, sizeof TransDokRec);
    NbxE_Dok->SetText(TransDokRec.TypUndNr.Str());
    DokName = TransDokRec.Name.Str();
    // A chosen document brings its own project along and overwrites the one selected before, so
    // the two filters can't contradict each other. After a cancel the zeroed record would wipe the
    // project, hence the condition.
    if (chosen) {
        NbxE_Prj->SetText(TransDokRec.ProjNummer.Str());
        PrjName = TransDokRec.ProjName.Str();
    }
    FilterChanged(NbxE_Dok);
}

// The present text is handed over as the search text, and the label forms the title, such as
// "Mat.-Nr von auswählen". Cancelling zeroes the record and so empties this end of the range; the
// other end is untouched.
void TLaResAuswDlg::NbxE_NrButtonClick(ui::TNbxEdit* edit) {
    if (!PickArticle(static_cast<std::uint32_t>(Handle()), FIsEuro, false,
                     edit->LabelCaption() + " auswählen", edit->Text()))
        std::memset(static_cast<void*>(&TransPosRec), 0, sizeof TransPosRec);
    edit->SetText(TransPosRec.Nr.Str());
    FilterChanged(edit);
}

}  // namespace warehouse
