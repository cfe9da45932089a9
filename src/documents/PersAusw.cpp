/*
 * Builds the personnel selection dialog and turns what is chosen in it into a query on its table.
 * InitFromTable takes labels and lists from the open table, and State copies the controls into a
 * plain struct. From that struct PersQueryFromState makes the record that ExecuteQuery passes to
 * QueryByRecord, and PersStateHasFilter decides whether there is anything to search for. These two
 * functions touch no control, so they work without a window. The lists must keep their empty first
 * entry, because index 0 means "no choice" throughout.
 */
#include "documents/PersAusw.h"

#include "documents/DialogLayout.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoIntf.h"

namespace documents {

namespace {

// An index of 0 is the empty entry and a negative one is no selection; both give an empty string,
// even if a text is set. Index 0 with "Monteur" therefore chooses nothing.
std::string Chosen(int index, const std::string& text) {
    return index > 0 ? text : std::string();
}

// Clearing first lets InitFromTable run again without doubling the entries. The blank entry at 0
// shifts the items by one, so items[0] becomes entry 1, which is what the "index > 0" tests rely
// on.
void FillWithEmptyFirst(ui::TNbxComboBox* combo, const rtl::TStringList& items) {
    combo->ClearItems();
    combo->AddItem("");
    for (int i = 0; i < items.Count(); ++i)
        combo->AddItem(items[i]);
    combo->SetItemIndex(0);
}

}  // namespace

TPersQueryRec PersQueryFromState(const TPersAuswState& s) {
    TPersQueryRec q;
    q.Taetigkeit = Chosen(s.taetigkeitIndex, s.taetigkeit);
    q.LohnGr = Chosen(s.lohnGrIndex, s.lohnGr);
    q.Quali = Chosen(s.qualiIndex, s.quali);
    // The entries begin with a three-character code and the table stores just that: "F01
    // Frühschicht" becomes "F01".
    q.ZeitRegi = rtl::Utf8Left(Chosen(s.zeitRegiIndex, s.zeitRegi), 3);
    q.EintrittVon = s.eintrittVon;
    q.EintrittBis = s.eintrittBis;
    q.KKNr = rtl::UpperCase(s.kkNr);
    for (int i = 0; i < 5; ++i)
        q.Zusatz[i] = s.zusatz[i];
    q.NoInaktiv = s.noInaktiv;
    return q;
}

// This is not the same as "the query has terms". An end date alone is no filter here although it
// is copied into the record, and the table's own condition counts although the record does not
// carry it.
bool PersStateHasFilter(const TPersAuswState& s) {
    if (s.taetigkeitIndex > 0 || s.lohnGrIndex > 0 || s.qualiIndex > 0 || s.zeitRegiIndex > 0) return true;
    // Date values of 0 and 1 both count as no date. A persQuery made of blanks counts as empty,
    // while a free text is not trimmed, so a single blank in it is a filter.
    if (s.eintrittVon > 1 || !s.kkNr.empty() || s.noInaktiv || !rtl::Trim(s.persQuery).empty()) return true;
    for (const std::string& z : s.zusatz)
        if (!z.empty()) return true;
    return false;
}

TPersAuswDlg::TPersAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    SetName("PersAuswDlg");
    SetCaption("Personal auswählen");
    SetHelpContext(10019);
    SetClientSize(vcl::ScaleBy96(440), vcl::ScaleBy96(250));
    Panel_Dock->SetWidth(vcl::ScaleBy96(350));
    // The buttons come from the base dialog and are moved to 8 units right of the dock panel, 350
    // + 8 = 358.
    for (vcl::TButton* b : {Button_Ok, Button_Query, Button_Cancel})
        b->SetLeft(vcl::ScaleBy96(358));
    PageControl = PlaceControl<vcl::TPageControl>(this, Panel_Dock, "PageControl", 4, 4, 342, 240);
    vcl::TCustomControl* allgemein = PageControl->AddPage("Allgemein");
    vcl::TCustomControl* zusatz = PageControl->AddPage("Zusatz");
    // Shared by the input controls, so that any change of a choice reaches FilterChanged.
    auto changed = [this](vcl::TObject* s) { FilterChanged(s); };

    // Holds the addresses of the members, so the loop can assign them. The order has to match the
    // names below; it also fixes the rows, 28 units apart: 12, 40, 68 and 96, with the dates
    // following at 124.
    ui::TNbxComboBox** combos[] = {&NbxComboBox_Taetigkeit, &NbxComboBox_LohnGr, &NbxComboBox_Quali,
                                   &NbxComboBox_ZeitRegi};
    const char* names[] = {"NbxComboBox_Taetigkeit", "NbxComboBox_LohnGr", "NbxComboBox_Quali",
                           "NbxComboBox_ZeitRegi"};
    for (int i = 0; i < 4; ++i) {
        *combos[i] = PlaceControl<ui::TNbxComboBox>(this, allgemein, names[i], 100, 12 + i * 28, 222);
        (*combos[i])->SetStyle(vcl::TComboBoxStyle::csDropDownList);
        (*combos[i])->OnChange = changed;
    }
    DateEdit_EintrittVon = PlaceControl<ui::TDateEdit>(this, allgemein, "DateEdit_EintrittVon", 100, 124, 96);
    DateEdit_EintrittBis = PlaceControl<ui::TDateEdit>(this, allgemein, "DateEdit_EintrittBis", 226, 124, 96);
    DateEdit_EintrittBis->SetLabelCaption("bis");
    NbxEdit_KKNr = PlaceControl<ui::TNbxEdit>(this, allgemein, "NbxEdit_KKNr", 100, 152, 192);
    NbxEdit_KKNr->SetNrOnly(true);
    Button_KKNr = PlaceControl<vcl::TButton>(this, allgemein, "Button_KKNr", 296, 152, 26);
    Button_KKNr->SetCaption("...");
    Button_KKNr->SetHint("Kunde auswählen");
    Button_KKNr->OnClick = [this](vcl::TObject* s) { Button_KKNrClick(s); };
    CheckBox_NoInaktiv =
        PlaceControl<vcl::TCheckBox>(this, allgemein, "CheckBox_NoInaktiv", 100, 184, 222, 17);
    CheckBox_NoInaktiv->SetCaption("inaktive ausblenden");
    CheckBox_NoInaktiv->OnClick = changed;
    for (int i = 0; i < 5; ++i) {
        NbxEdit_Zusatz[i] = PlaceControl<ui::TNbxEdit>(this, zusatz, "NbxEdit_Zusatz" + std::to_string(i + 1),
                                                       100, 12 + i * 28, 222);
        NbxEdit_Zusatz[i]->OnChange = changed;
    }
    // The casts bring both edit classes to their common base, because a braced list needs a single
    // element type.
    for (ui::TNbxBaseEdit* e :
         {static_cast<ui::TNbxBaseEdit*>(DateEdit_EintrittVon),
          static_cast<ui::TNbxBaseEdit*>(DateEdit_EintrittBis), static_cast<ui::TNbxBaseEdit*>(NbxEdit_KKNr)})
        e->OnChange = changed;
}

// Gives null both without a table and with a table of another class, so callers have to check the
// result.
TNbxPersTable* TPersAuswDlg::PersTable() const {
    return dynamic_cast<TNbxPersTable*>(Table());
}

void TPersAuswDlg::InitFromTable() {
    PageControl->SetActivePageIndex(0);
    TNbxPersTable* t = PersTable();
    // Without an open table just the first page is brought to the front; labels and lists stay as
    // they are.
    if (!t || !t->Active()) return;
    auto label = [&](const char* field) { return t->FieldByName(field).DisplayLabel(); };
    NbxComboBox_Taetigkeit->SetLabelCaption(label("TAETIGKEIT"));
    NbxComboBox_LohnGr->SetLabelCaption(label("LOHNGR"));
    NbxComboBox_Quali->SetLabelCaption(label("QUALI"));
    NbxComboBox_ZeitRegi->SetLabelCaption(label("ZEITREGI"));
    DateEdit_EintrittVon->SetLabelCaption(label("EINTRITT") + " von");
    NbxEdit_KKNr->SetLabelCaption(label("KKNR"));
    for (int i = 0; i < 5; ++i)
        NbxEdit_Zusatz[i]->SetLabelCaption(label(("ZUSATZ_" + std::to_string(i + 1)).c_str()));
    rtl::TStringList taet, lohn, quali, zeit;
    t->LoadComboItems(&taet, &lohn, &quali, false);
    // The time regimes come from the runtime library, the other three lists from the table's
    // LoadComboItems.
    runtime::FillZeitRegimeList(&zeit);
    FillWithEmptyFirst(NbxComboBox_Taetigkeit, taet);
    FillWithEmptyFirst(NbxComboBox_LohnGr, lohn);
    FillWithEmptyFirst(NbxComboBox_Quali, quali);
    FillWithEmptyFirst(NbxComboBox_ZeitRegi, zeit);
}

TPersAuswState TPersAuswDlg::State() const {
    TPersAuswState s;
    s.taetigkeitIndex = NbxComboBox_Taetigkeit->ItemIndex();
    s.taetigkeit = NbxComboBox_Taetigkeit->Text();
    s.lohnGrIndex = NbxComboBox_LohnGr->ItemIndex();
    s.lohnGr = NbxComboBox_LohnGr->Text();
    s.qualiIndex = NbxComboBox_Quali->ItemIndex();
    s.quali = NbxComboBox_Quali->Text();
    s.zeitRegiIndex = NbxComboBox_ZeitRegi->ItemIndex();
    s.zeitRegi = NbxComboBox_ZeitRegi->Text();
    s.eintrittVon = DateEdit_EintrittVon->Date();
    s.eintrittBis = DateEdit_EintrittBis->Date();
    s.kkNr = NbxEdit_KKNr->Text();
    for (int i = 0; i < 5; ++i)
        s.zusatz[i] = NbxEdit_Zusatz[i]->Text();
    s.noInaktiv = CheckBox_NoInaktiv->Checked();
    // The extra condition belongs to the table and has no control. It is read here so that
    // HasFilter can count it; without a table it stays empty.
    if (TNbxPersTable* t = PersTable()) s.persQuery = t->PersQuery;
    return s;
}

bool TPersAuswDlg::HasFilter(vcl::TObject*) {
    return PersStateHasFilter(State());
}

// The state is read afresh for each query, so nothing has to be kept in step with the controls.
// Without a personnel table nothing is queried and the result is false.
bool TPersAuswDlg::ExecuteQuery() {
    TNbxPersTable* t = PersTable();
    if (!t) return false;
    TPersQueryRec q = PersQueryFromState(State());
    return t->QueryByRecord(&q);
}

void TPersAuswDlg::Button_KKNrClick(vcl::TObject*) {
    SelectAdresse(NbxEdit_KKNr);
}

}  // namespace documents
