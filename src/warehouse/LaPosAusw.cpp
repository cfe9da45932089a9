/*
 * Turns the controls of a stock selection window into a query record and has the table run it.
 * State() takes one snapshot of the controls; LaPosAuswHasFilter decides from it whether anything
 * is selected, and LaPosAuswQuery builds the record that ExecuteQuery hands to the table. A group
 * takes a longer way: the button asks the table's OnShowGroupDlg, the chosen record arrives in
 * WndProc as WM_LAREFREC while that call is still running, and the handler's answer decides
 * whether it stays. FRefRec and the text of the group edit have to change together, since one
 * feeds the query and the other the filter test.
 */
#include "warehouse/LaPosAusw.h"

#include <cstring>

#include "documents/DialogLayout.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "tables/XBaseLiteral.h"
#include "warehouse/LaAuswControls.h"
#include "warehouse/TabLaBase.h"

namespace warehouse {

using documents::PlaceControl;

namespace {
// Stored under the dialog's class name; SetBstProposalMode reads the key and FormCloseQuery writes
// it, so both must use the same one.
constexpr const char* kBstVPEKey = "BstVPE";
}  // namespace

// The record starts out zeroed, so whatever a condition below skips stays empty and restricts
// nothing.
TLaPosQueryRec LaPosAuswQuery(const TLaPosAuswState& s) {
    TLaPosQueryRec q{};
    // Only the first three characters are the location code: "001 Halle 1" gives "001". The three
    // blanks of the order proposal trim to nothing, so Ort stays empty and all locations match.
    if (!rtl::Trim(s.ort).empty()) q.Ort = rtl::Utf8Left(s.ort, 3);
    // Entry 0 is "<alle Lieferanten>" and -1 means no selection; both leave the supplier open.
    if (s.liefIndex > 0) q.Lief = rtl::Utf8Left(s.liefText, 3);
    // These flags are taken whether or not their boxes are visible; visibility matters to
    // LaPosAuswHasFilter only.
    q.BstPositive = s.bstPositive;
    q.AbPositive = s.abPositive;
    q.MidEKGreater = s.midEKGreater;
    // In proposal mode the box is ticked and locked for display, so its tick must not reach the
    // query as a condition.
    if (!s.proposalMode) q.UnderMin = s.underMin;
    // One check box serves two meanings: "nach dem" in the order proposal, "vor dem" otherwise.
    // The other flag stays false, so the two never apply together.
    if (s.proposalMode)
        q.LastAbAfter = s.lastAb;
    else
        q.LastAbBefore = s.lastAb;
    // A date left over in the edit after its box was unticked must not reach the record; the same
    // holds for the amount below.
    if (s.lastAb) q.LastAbDate = s.lastAbDate;
    q.MidEKValueIsEuro = s.isEuro;
    if (s.midEKGreater) q.MidEKValue = s.midEKValue;
    q.NrVon = rtl::Trim(s.nrVon);
    q.NrBis = rtl::Trim(s.nrBis);
    // GroupOrt comes from the group's own prefix and not from s.ort: a group with prefix "###"
    // keeps it even while location "001" is selected.
    if (s.groupVisible) {
        q.GroupNr.AssignBytes(s.group.Nr.Bytes());
        q.GroupTyp.AssignBytes(s.group.Typ.Bytes());
        q.GroupOrt.AssignBytes(s.group.Prfx.Bytes());
    }
    return q;
}

// The location is tested untrimmed, unlike in LaPosAuswQuery: the three blanks of "<alle
// Lagerorte>" count as a selection although they restrict nothing. A ticked last-issue box counts
// only with a date above 0, and a hidden control does not count at all.
bool LaPosAuswHasFilter(const TLaPosAuswState& s) {
    return s.liefIndex > 0 || !s.ort.empty() || !rtl::Trim(s.nrVon).empty() || !rtl::Trim(s.nrBis).empty() ||
           (s.groupVisible && !rtl::Trim(s.groupText).empty()) || (s.bstPositiveVisible && s.bstPositive) ||
           (s.abPositiveVisible && s.abPositive) || (s.underMinVisible && s.underMin) ||
           (s.lastAbVisible && s.lastAb && s.lastAbDate > 0) || (s.midEKVisible && s.midEKGreater);
}

runtime::TBraskoCallRec LaGroupPickerCall(std::uint32_t owner, bool isEuro, const std::string& ort) {
    runtime::TBraskoCallRec rec{};
    // Clears the record as raw bytes, padding included, so that fields not set below reach the
    // picker as zero.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.Owner = owner;
    rec.Caption = "Varlo Lager - [Auswahl Gruppen]";
    if (isEuro) rec.Flags |= runtime::kBraskoCallEuro;
    // The filter uses the trimmed, upper-cased code while the caption shows the location as it
    // came: " ab" is searched as "AB" but displayed with its blank. A blank location leaves the
    // picker unfiltered.
    if (std::string trimmed = rtl::Trim(ort); !trimmed.empty()) {
        // The location is a value of the filter, never a part of its expression.
        rec.SuchText = "((UPPER(PRFX)==" + tables::XBaseLiteral("###") + ").or.(UPPER(PRFX)==" +
                       tables::XBaseLiteral(rtl::UpperCase(rtl::Utf8Left(trimmed, 3))) + "))";
        // Cut to 63 characters, with "ü" counted as one; a long location name loses its end and
        // the closing bracket with it.
        rec.Caption = rtl::Utf8Left("Varlo Lager - [Auswahl Gruppen für Lagerort " + ort + "]", 63);
    }
    return rec;
}

// Positions are given for 96 dpi. Some controls share a place because they belong to different
// modes: ChkB_NoteBst lies over the two boxes of the first row, and NbxCB_Ort over the group edit.
// Whoever shows one has to hide the other.
TLaPosAuswDlg::TLaPosAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    SetName("LaPosAuswDlg");
    SetCaption("Auswahl Lagerartikel");
    SetClientSize(vcl::ScaleBy96(380), vcl::ScaleBy96(211));
    // The check boxes' captions need the width; the buttons keep to the right edge.
    Panel_Dock->SetWidth(vcl::ScaleBy96(300));
    for (vcl::TButton* b : {Button_Ok, Button_Query, Button_Cancel}) {
        b->SetLeft(vcl::ScaleBy96(304));
        b->SetWidth(vcl::ScaleBy96(72));
    }
    Button_Help = MakeHelpButton(this, this, Button_Cancel);
    GB_Ausw = MakeAuswGroupBox(this, Panel_Dock, "GB_Ausw", " Auswahl ");
    auto changed = [this](vcl::TObject* s) { FilterChanged(s); };
    // The helper captures locals by reference and is used only inside this constructor. Each box
    // keeps its own copy of the handler, which holds nothing but this, so it stays valid after the
    // constructor returns.
    auto box = [&](const char* name, const char* caption, int left, int top, int width) {
        auto* c = PlaceControl<vcl::TCheckBox>(this, GB_Ausw, name, left, top, width, 17);
        c->SetCaption(caption);
        c->OnClick = changed;
        return c;
    };

    ChkB_BstPositive = box("ChkB_BstPositive", "Bestand größer Null", 6, 18, 146);
    ChkB_AbPositive = box("ChkB_AbPositive", "Abgang größer Null", 152, 18, 144);
    ChkB_LastAbBefore = box("ChkB_LastAbBefore", "Letzte Entnahme vor dem", 6, 41, 182);
    DE_LastAbBefore = PlaceControl<ui::TDateEdit>(this, GB_Ausw, "DE_LastAbBefore", 190, 39, 102);
    ChkB_UnderMin = box("ChkB_UnderMin", "Mindestbestandswert unterschritten", 6, 62, 286);
    ChkB_MidEKGreater = box("ChkB_MidEKGreater", "Mittl. Bestandswert größer", 6, 83, 182);
    NE_MidEKValue = PlaceControl<ui::TNumEdit>(this, GB_Ausw, "NE_MidEKValue", 190, 81, 62);
    NE_MidEKValue->SetText("0");
    NE_MidEKValue->SetMinusEnabled(true);
    NE_MidEKValue->SetDecimals(ui::TNumEditDecimals::edLikeInput);
    NE_MidEKValue->SetRechnerOnRightClick(true);
    CL_MidEKValue = PlaceControl<ui::TCurrencyLabel>(this, GB_Ausw, "CL_MidEKValue", 256, 85, 36, 14);
    NbxCB_Ort = PlaceControl<ui::TNbxComboBox>(this, GB_Ausw, "NbxCB_Ort", 104, 171, 188);
    NbxCB_Ort->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    NbxCB_Ort->SetLabelCaption("Lagerort");
    NbxCB_Lief = PlaceControl<ui::TNbxComboBox>(this, GB_Ausw, "NbxCB_Lief", 104, 102, 188);
    NbxCB_Lief->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    NbxCB_Lief->SetLabelCaption("Lieferant");
    NbxE_NrVon = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_NrVon", 104, 125, 188);
    NbxE_NrVon->SetLabelCaption("von Material-Nr.");
    NbxE_NrBis = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_NrBis", 104, 148, 188);
    NbxE_NrBis->SetLabelCaption("bis Material-Nr.");
    for (ui::TNbxEdit* e : {NbxE_NrVon, NbxE_NrBis}) {
        e->SetMaxLength(20);
        SetUpperCaseInput(e);
    }
    NbxE_Group = PlaceControl<ui::TNbxEdit>(this, GB_Ausw, "NbxE_Group", 104, 171, 164);
    // The text only mirrors the group record; if it could be typed over, text and record would no
    // longer name the same group.
    NbxE_Group->SetReadOnly(true);
    NbxE_Group->SetTabStop(false);
    NbxE_Group->SetButtonWidth(vcl::ScaleBy96(70));
    NbxE_Group->SetLeftControlType(ui::TLeftControlType::lctButton);
    NbxE_Group->SetLabelCaption("Gruppe");
    NbxE_Group->OnButtonClick = [this](vcl::TObject* s) { NbxE_GroupButtonClick(s); };
    B_DeleteGroup = PlaceControl<vcl::TSpeedButton>(this, GB_Ausw, "B_DeleteGroup", 271, 171, 21);
    B_DeleteGroup->SetCaption("X");
    B_DeleteGroup->SetHint("Gruppen - Auswahl löschen|");
    B_DeleteGroup->SetEnabled(false);
    B_DeleteGroup->OnClick = [this](vcl::TObject* s) { B_DeleteGroupClick(s); };
    ChkB_NoteBst = box("ChkB_NoteBst", "Bestellmengen berücksichtigen", 6, 18, 286);
    ChkB_NoteBst->SetHint("Sollen bisher bestellte Mengen im Bestell - Vorschlag \rberücksichtigt werden?|");
    // Built without the helper and so without a click handler: this choice is not part of the
    // query, and ticking it must not count as a changed filter.
    ChkB_BstVPE = PlaceControl<vcl::TCheckBox>(this, GB_Ausw, "ChkB_BstVPE", 6, 193, 290, 17);
    ChkB_BstVPE->SetCaption("wenn möglich in Verpackungseinheiten bestellen");
    // Hidden until needed: UpdateControls shows the date and the amount when their boxes are
    // ticked, SetBstProposalMode shows the rest. The casts give the list a single element type.
    for (vcl::TControl* c :
         {static_cast<vcl::TControl*>(DE_LastAbBefore), static_cast<vcl::TControl*>(NE_MidEKValue),
          static_cast<vcl::TControl*>(CL_MidEKValue), static_cast<vcl::TControl*>(NbxCB_Ort),
          static_cast<vcl::TControl*>(ChkB_NoteBst), static_cast<vcl::TControl*>(ChkB_BstVPE)})
        c->SetVisible(false);
    SetShowHint(true);

    // Hooked up after the start values are set, so the "0" put into the amount above does not
    // already report a change.
    for (ui::TNbxBaseEdit* e : std::initializer_list<ui::TNbxBaseEdit*>{DE_LastAbBefore, NE_MidEKValue,
                                                                        NbxE_NrVon, NbxE_NrBis, NbxE_Group})
        e->OnChange = changed;
    NbxCB_Lief->OnChange = changed;
    // The location list needs its own handler, because FOrt has to be updated before the change is
    // reported.
    NbxCB_Ort->OnChange = [this](vcl::TObject* s) { NbxCB_OrtClick(s); };
    OnCloseQuery = [this](vcl::TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    // The currency shown is the one the amount is entered in.
    CL_MidEKValue->SetIsEURO(FIsEuro);
}

// Gives null both when no table is set and when the table is of another kind, so callers have to
// test the result.
TNbxLaBaseTable* TLaPosAuswDlg::BaseTable() const {
    return dynamic_cast<TNbxLaBaseTable*>(Table());
}

bool TLaPosAuswDlg::GroupPickerOffered() const {
    TNbxLaBaseTable* t = BaseTable();
    return t && static_cast<bool>(t->OnShowGroupDlg);
}

// Visibility is more than looks here: State() passes it on, and a hidden group edit keeps its
// group out of both the query and the filter test.
void TLaPosAuswDlg::ShowGroupEdit() {
    const bool shown = !FBstProposalMode && GroupPickerOffered();
    NbxE_Group->SetVisible(shown);
    B_DeleteGroup->SetVisible(shown);
}

void TLaPosAuswDlg::InitFromTable() {
    rtl::TStringList list;
    runtime::FillLieferantenList(&list);
    FillAuswCombo(NbxCB_Lief, "<alle Lieferanten>", list);
    ShowGroupEdit();
    UpdateControls(nullptr);
}

// The group edit is checked again because the table's picker handler may have been set or removed
// since InitFromTable. An order proposal reports a change at once: its preset location already
// counts as a selection before the user touches anything.
void TLaPosAuswDlg::FormShow(vcl::TObject* sender) {
    tables::TAuswBaseDlg::FormShow(sender);
    ShowGroupEdit();
    if (FBstProposalMode) FilterChanged(sender);
}

// Runs after changes made by code as well, for instance from ResetFilter, so it derives everything
// from the current control values and ignores the sender.
void TLaPosAuswDlg::UpdateControls(vcl::TObject*) {
    const bool midEK = ChkB_MidEKGreater->Checked();
    NE_MidEKValue->SetVisible(midEK);
    CL_MidEKValue->SetVisible(midEK);
    DE_LastAbBefore->SetVisible(ChkB_LastAbBefore->Checked());
    B_DeleteGroup->SetEnabled(!rtl::Trim(NbxE_Group->Text()).empty());
}

TLaPosAuswState TLaPosAuswDlg::State() const {
    TLaPosAuswState s;
    // Taken from FOrt and not from the combo box, which is in use only in proposal mode; otherwise
    // the location comes in through SetOrt.
    s.ort = FOrt;
    s.proposalMode = FBstProposalMode;
    s.liefIndex = NbxCB_Lief->ItemIndex();
    s.liefText = NbxCB_Lief->Text();
    s.nrVon = NbxE_NrVon->Text();
    s.nrBis = NbxE_NrBis->Text();
    s.groupVisible = NbxE_Group->Visible();
    s.groupText = NbxE_Group->Text();
    s.group = FRefRec;
    s.bstPositiveVisible = ChkB_BstPositive->Visible();
    s.bstPositive = ChkB_BstPositive->Checked();
    s.abPositiveVisible = ChkB_AbPositive->Visible();
    s.abPositive = ChkB_AbPositive->Checked();
    s.underMinVisible = ChkB_UnderMin->Visible();
    s.underMin = ChkB_UnderMin->Checked();
    s.lastAbVisible = ChkB_LastAbBefore->Visible();
    s.lastAb = ChkB_LastAbBefore->Checked();
    s.lastAbDate = DE_LastAbBefore->Date();
    s.midEKVisible = ChkB_MidEKGreater->Visible();
    s.midEKGreater = ChkB_MidEKGreater->Checked();
    s.midEKValue = NE_MidEKValue->CurrentValue();
    s.isEuro = FIsEuro;
    return s;
}

bool TLaPosAuswDlg::HasFilter(vcl::TObject*) {
    return LaPosAuswHasFilter(State());
}

bool TLaPosAuswDlg::ExecuteQuery() {
    // The record is kept even if there is no table to query. The table gets a pointer to a second
    // copy, so whatever it changes there does not show up in FQueryRec.
    FQueryRec = LaPosAuswQuery(State());
    TNbxLaBaseTable* t = BaseTable();
    if (!t) return false;
    TLaPosQueryRec q = FQueryRec;
    return t->QueryByRecord(&q);
}

void TLaPosAuswDlg::SetIsEuro(bool value) {
    CL_MidEKValue->SetIsEURO(value);
    // Has to run before FIsEuro is overwritten, since the old currency gives the direction. At a
    // rate of 1.95583, 100 euros become 195.58. Setting the same currency again converts nothing,
    // otherwise the amount would grow with each call.
    if (value != FIsEuro)
        NE_MidEKValue->SetCurrentValue(
            runtime::ConvertEuroRounded(FIsEuro, 2, NE_MidEKValue->CurrentValue()));
    FIsEuro = value;
}

// Puts the controls back and queries again. FOrt is left alone, so the location of the view still
// applies afterwards.
void TLaPosAuswDlg::ResetFilter(vcl::TObject*) {
    for (vcl::TCheckBox* c :
         {ChkB_BstPositive, ChkB_AbPositive, ChkB_LastAbBefore, ChkB_UnderMin, ChkB_MidEKGreater})
        c->SetChecked(false);
    NE_MidEKValue->SetCurrentValue(0);
    // An empty list has no entry 0 to select.
    if (NbxCB_Lief->ItemCount() > 0) NbxCB_Lief->SetItemIndex(0);
    DE_LastAbBefore->SetDate(0);
    for (ui::TNbxEdit* e : {NbxE_NrVon, NbxE_NrBis, NbxE_Group})
        e->SetText("");
    // The record is cleared along with the text above; with the edit visible, State() would
    // otherwise still pass the old group to the query.
    std::memset(static_cast<void*>(&FRefRec), 0, sizeof FRefRec);
    UpdateControls(nullptr);
    FQueryOk = false;
    OkClick(nullptr);
}

void TLaPosAuswDlg::SetOrt(vcl::TObject*, const std::string& ort) {
    FOrt = ort;
    // FQueryOk is reset before OkClick, as in ResetFilter; keep the two lines together and in this
    // order.
    FQueryOk = false;
    OkClick(nullptr);
}

void TLaPosAuswDlg::SetBstProposalMode() {
    FBstProposalMode = true;
    SetCaption("Auswahl Lagerartikel für Bestell - Vorschlag");
    rtl::TStringList orte;
    runtime::BraskoData().BraskoFillLagerorte(orte);
    FillAuswCombo(NbxCB_Ort, "<alle Lagerorte>", orte);
    NbxCB_Ort->SetVisible(true);
    // Three blanks stand for all locations: not empty, so the dialog counts as having a filter,
    // but trimmed to nothing when the query record is built.
    FOrt = "   ";
    ChkB_BstPositive->SetVisible(false);
    ChkB_AbPositive->SetVisible(false);
    ChkB_LastAbBefore->SetCaption("Letzte Entnahme nach dem");
    ChkB_UnderMin->SetChecked(true);
    ChkB_UnderMin->SetEnabled(false);
    ChkB_NoteBst->SetChecked(true);
    ChkB_NoteBst->SetVisible(true);
    NbxE_Group->SetVisible(false);
    B_DeleteGroup->SetVisible(false);
    // The last choice is read only here, because the box has a meaning only in an order proposal;
    // without a stored value it starts unticked.
    ChkB_BstVPE->SetChecked(runtime::Suite().ControlIni().ReadBool(ClassName(), kBstVPEKey, false));
    ChkB_BstVPE->SetVisible(true);
}

void TLaPosAuswDlg::NbxCB_OrtClick(vcl::TObject* sender) {
    if (!FBstProposalMode) return;
    const int i = NbxCB_Ort->ItemIndex();
    // Entry 0 and "nothing selected" (-1) both mean all locations. Any other entry gives its code:
    // "002 Halle 2" becomes "002".
    FOrt = i <= 0 ? std::string("   ") : rtl::Utf8Left(NbxCB_Ort->Text(), 3);
    FilterChanged(sender);
}

void TLaPosAuswDlg::NbxE_GroupButtonClick(vcl::TObject*) {
    TNbxLaBaseTable* t = BaseTable();
    bool chosen = false;
    if (t && t->OnShowGroupDlg) {
        // The window handle goes along as a 32-bit owner; it is the address to which the picker
        // sends its WM_LAREFREC.
        runtime::TBraskoCallRec rec = LaGroupPickerCall(static_cast<std::uint32_t>(Handle()), FIsEuro, FOrt);
        chosen = t->OnShowGroupDlg(this, &rec);
    }
    // By now a message may already have filled FRefRec. Only the handler's answer makes it count,
    // so a refused choice also drops the group that was selected before.
    if (!chosen) std::memset(static_cast<void*>(&FRefRec), 0, sizeof FRefRec);
    NbxE_Group->SetText(FRefRec.KurzText.Str());
    FilterChanged(NbxE_Group);
}

void TLaPosAuswDlg::B_DeleteGroupClick(vcl::TObject* sender) {
    NbxE_Group->SetText("");
    std::memset(static_cast<void*>(&FRefRec), 0, sizeof FRefRec);
    FilterChanged(sender);
}

// In normal mode the box is hidden and unticked; saving it then would overwrite the choice made in
// the last order proposal.
void TLaPosAuswDlg::FormCloseQuery(vcl::TObject*, bool&) {
    if (ChkB_BstVPE->Visible())
        runtime::Suite().ControlIni().WriteBool(ClassName(), kBstVPEKey, ChkB_BstVPE->Checked());
}

void TLaPosAuswDlg::WndProc(vcl::TMessage& m) {
    if (m.Msg == WM_LAREFREC) {
        // A copy of the group record alone; its member-list slot is never followed.
        if (m.WParam) {
            std::memcpy(static_cast<void*>(&FRefRec), reinterpret_cast<const void*>(m.WParam),
                        sizeof FRefRec);
            FRefRec.PPosArray = 0;
        }
        // The message ends here; all others must go on to the base class, which does the window's
        // normal handling.
        return;
    }
    tables::TAuswBaseDlg::WndProc(m);
}

}  // namespace warehouse
