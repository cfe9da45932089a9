/*
 * Builds the filter dialog for a document table and turns its input into a query record.
 * InitFromTable takes the document kind, captions, masks and pick lists from the table and hides
 * what doesn't suit the kind, so it has to run before the input means anything. State then copies
 * the controls into a plain TDokAuswState. From that state alone, without touching a control,
 * DokStateHasFilter tells whether something is filtered and DokQueryFromState builds the query.
 * ExecuteQuery chains these steps and hands the record to the table.
 */
#include "documents/DokAusw.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "tables/XBaseLiteral.h"
#include "ui/ColorItemFiles.h"
#include "ui/ItemFiles.h"

namespace documents {

namespace {

// Callers pass plain 96-dpi values and the scaling happens here, so an already scaled value must
// not be passed in. The default height of 21 serves the single-line controls; check boxes pass 17.
template <typename T>
T* Make(vcl::TComponent* owner, vcl::TWinControl* parent, const std::string& name, int left, int top,
        int width, int height = 21) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(vcl::ScaleBy96(left), vcl::ScaleBy96(top), vcl::ScaleBy96(width), vcl::ScaleBy96(height));
    return c;
}

// Width 21 with the default height of 21 makes the button square. All these buttons show the same
// dots, so the hint is what tells them apart.
vcl::TSpeedButton* MakeButton(vcl::TComponent* owner, vcl::TWinControl* parent, const std::string& name,
                              int left, int top, const char* hint) {
    auto* b = Make<vcl::TSpeedButton>(owner, parent, name, left, top, 21);
    b->SetCaption("...");
    b->SetHint(hint);
    return b;
}

// The number of an account or cost centre entry "number name".
std::string FirstWord(const std::string& text) {
    // Leading blanks must go first, or the search would find one at position 0 and return an empty
    // number. " 8400 Erlöse" gives "8400"; text without a blank comes back whole, and empty text
    // stays empty.
    std::string t = rtl::TrimLeft(text);
    return t.substr(0, t.find(' '));
}

// Without loaded options the mask is empty, so callers need no null check of their own.
std::string MaskOf(runtime::TAllDokTyp kind) {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(kind) : std::string();
}

// The limit of 11 matches the "FDokTyp < 12" tests in InitFromTable and State. FillNumberRange
// uses the kind as an index into the tag table and is called only after this test.
bool HasNumberRange(runtime::TAllDokTyp kind) {
    return kind <= 11 && kind != runtime::dtText;
}

}  // namespace

// Depends on nothing but the state and the conversion functions. Query fields that aren't assigned
// keep the defaults of TDokQueryRec, which is how an empty input stays out of the query.
TDokQueryRec DokQueryFromState(const TDokAuswState& s) {
    TDokQueryRec q;
    // The blank test guards the conversion, so an empty limit isn't turned into a key. Both limits
    // are converted with the one mask in the state.
    if (!rtl::Trim(s.vonNr).empty()) q.VonName = runtime::DokNrDisplayToKey(s.dokTyp, s.vonNr, s.nrMask);
    if (!rtl::Trim(s.bisNr).empty()) q.BisName = runtime::DokNrDisplayToKey(s.dokTyp, s.bisNr, s.nrMask);
    q.VonDatum = s.datumVon;
    q.BisDatum = s.datumBis;
    q.Kunde = rtl::Trim(s.kunde);
    if (!rtl::Trim(s.projekt).empty())
        q.Projekt = runtime::DokNrDisplayToKey(runtime::dtProj, s.projekt, s.projMask);
    // Index 0 is the empty entry that InitFromTable puts first, so it yields -1, whereas a chosen
    // status with number 7 at index 3 yields 7.
    q.Status = s.statusIndex > 0 ? s.statusNr : -1;
    q.StatusString = s.statusText;
    // Both date pairs end up in the same two query fields, because for projects POSTAUSDAT holds
    // the end date. A key date replaces the pair by an expression; a ticked box without a date
    // falls through to the ordinary end range.
    if (s.dokTyp != runtime::dtProj) {
        q.VonPostAusDat = s.postAusVon;
        q.BisPostAusDat = s.postAusBis;
    } else if (s.projUnfinished && s.projEndeZum > 1) {
        // Not finished on the key date: no end date or one after it, and begun by then.
        const std::string d = "CTOD(" + tables::XBaseLiteral(rtl::DateToStr(s.projEndeZum)) + ")";
        // With the key date 31.12.2024, a project begun on 01.03.2024 and ending on 15.02.2025
        // matches, as does one without an end date, which the comparison with 1980 catches. One
        // that ended on 31.12.2024 itself drops out because the comparison is strict, and one
        // begun on 01.01.2025 fails the second part. The outer brackets are needed so that the
        // start date applies to both halves of the "or".
        q.Expression = "(POSTAUSDAT>" + d + ".or.POSTAUSDAT<CTOD(" + tables::XBaseLiteral("01.01.1980") +
                       ")).and.(DATUM<=" + d + ")";
        q.ExpressionInfo = "unbeendete Projekte zum " + rtl::DateToStr(s.projEndeZum);
    } else {
        q.VonPostAusDat = s.projEndeVon;
        q.BisPostAusDat = s.projEndeBis;
    }
    // Index 0 is the empty entry here too; Versandart then keeps its default.
    if (s.versandArtShown && s.versandArtIndex > 0) q.Versandart = s.versandArtNr;
    q.WVorlage = s.wVorlage;
    q.PersNr = rtl::Trim(s.persNr);
    q.ExtAdr = rtl::Trim(s.extAdr);
    q.Konto = FirstWord(s.konto);
    q.KST = FirstWord(s.kst);
    // These texts go over as typed, without trimming. The array counts from 0, the query fields
    // from 1.
    q.Zusatz1 = s.zusatz[0];
    q.Zusatz2 = s.zusatz[1];
    q.Zusatz3 = s.zusatz[2];
    q.Zusatz4 = s.zusatz[3];
    q.Zusatz5 = s.zusatz[4];
    return q;
}

// Stops at the first input that restricts the query. It works on the same state as
// DokQueryFromState, so a new filter field has to be added in both.
bool DokStateHasFilter(const TDokAuswState& s) {
    if (!rtl::Trim(s.vonNr).empty()) return true;
    // An emptied date edit holds 0, and values up to 1 count as no date, the same limit that
    // DokQueryFromState applies to the key date.
    for (rtl::TDateTime d : {s.datumVon, s.datumBis, s.projEndeVon, s.projEndeBis, s.projEndeZum,
                             s.postAusVon, s.postAusBis, s.wVorlage})
        if (d > 1) return true;
    if (!rtl::Trim(s.kunde).empty() || !rtl::Trim(s.projekt).empty() || s.statusIndex > 0) return true;
    if (s.projFinished || s.projUnfinished || (s.versandArtShown && s.versandArtIndex > 0)) return true;
    if (!rtl::Trim(s.persNr).empty() || !rtl::Trim(s.extAdr).empty()) return true;
    if (!rtl::Trim(s.konto).empty() || !rtl::Trim(s.kst).empty()) return true;
    for (const std::string& z : s.zusatz)
        if (!z.empty()) return true;
    return false;
}

// Creates the controls at their design positions; most captions follow in InitFromTable, because
// they depend on the table. Change handlers are attached after the controls they may reach exist,
// so an event can't meet a half-built dialog.
TDokAuswDlg::TDokAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    SetName("DokAuswDlg");
    SetCaption("Dokumente auswählen");
    // Seven rows on "Weiteres" need more than the 187 pixels of the old form.
    SetClientSize(vcl::ScaleBy96(417), vcl::ScaleBy96(222));
    Panel_Dock->SetWidth(vcl::ScaleBy96(330));
    // The buttons come from the base dialog and have to move along with the widened panel: it ends
    // at 330 and they start at 336.
    for (vcl::TButton* b : {Button_Ok, Button_Query, Button_Cancel})
        b->SetLeft(vcl::ScaleBy96(336));
    PageControl = Make<vcl::TPageControl>(this, Panel_Dock, "PageControl", 4, 4, 322, 214);
    vcl::TCustomControl* allgemein = PageControl->AddPage("Allgemein");
    vcl::TCustomControl* weiteres = PageControl->AddPage("Weiteres");
    // The order of the pages matters: InitFromTable opens page 0 and enables or disables page 2,
    // this one, by index.
    vcl::TCustomControl* zusatz = PageControl->AddPage("Zusatz");
    auto changed = [this](vcl::TObject* s) { FilterChanged(s); };

    NbxEdit_VonNr = Make<ui::TNbxEdit>(this, allgemein, "NbxEdit_VonNr", 112, 10, 92);
    NbxEdit_BisNr = Make<ui::TNbxEdit>(this, allgemein, "NbxEdit_BisNr", 226, 10, 92);
    NbxEdit_BisNr->SetLabelCaption("bis");
    // Only a starting value. InitFromTable sets the mask of the actual kind where that kind has a
    // number range.
    for (ui::TNbxEdit* e : {NbxEdit_VonNr, NbxEdit_BisNr})
        e->SetDokNrMask("nnnnn/jj");
    DateEdit_DatumVon = Make<ui::TDateEdit>(this, allgemein, "DateEdit_DatumVon", 112, 34, 92);
    DateEdit_DatumBis = Make<ui::TDateEdit>(this, allgemein, "DateEdit_DatumBis", 226, 34, 92);
    DateEdit_DatumBis->SetLabelCaption("bis");
    DateEdit_ProjEndeVon = Make<ui::TDateEdit>(this, allgemein, "DateEdit_ProjEndeVon", 112, 58, 92);
    DateEdit_ProjEndeBis = Make<ui::TDateEdit>(this, allgemein, "DateEdit_ProjEndeBis", 226, 58, 92);
    DateEdit_ProjEndeBis->SetLabelCaption("bis");
    NbxEdit_Kunde = Make<ui::TNbxEdit>(this, allgemein, "NbxEdit_Kunde", 112, 82, 60);
    NbxEdit_Kunde->SetNrOnly(true);
    NbxEdit_Kunde->SetMaxLength(5);
    Button_Kunde = MakeButton(this, allgemein, "Button_Kunde", 176, 82, "Kunde auswählen");
    NbxEdit_Projekt = Make<ui::TNbxEdit>(this, allgemein, "NbxEdit_Projekt", 112, 106, 92);
    // Read-only because the number comes from the picker, which leaves it in the project mask that
    // DokQueryFromState converts back from.
    NbxEdit_Projekt->SetReadOnly(true);
    Button_Projekt = MakeButton(this, allgemein, "Button_Projekt", 208, 106, "Projekt auswählen");
    NbxComboBox_Status = Make<ui::TNbxComboBox>(this, allgemein, "NbxComboBox_Status", 112, 130, 206);
    // Owner drawing lets the status list paint its own entries through the handler below.
    NbxComboBox_Status->SetStyle(vcl::TComboBoxStyle::csOwnerDrawFixed);
    NbxComboBox_Status->OnDrawItem = [this](vcl::TWinControl* c, int i, const vcl::TRect& r,
                                            vcl::TOwnerDrawState st) {
        NbxComboBox_StatusDrawItem(c, i, r, st);
    };
    CheckBox_ProjFinished = Make<vcl::TCheckBox>(this, allgemein, "CheckBox_ProjFinished", 8, 154, 80, 17);
    CheckBox_ProjFinished->SetCaption("nur beendete");
    CheckBox_ProjUnfinished =
        Make<vcl::TCheckBox>(this, allgemein, "CheckBox_ProjUnfinished", 90, 154, 134, 17);
    CheckBox_ProjUnfinished->SetCaption("nur unbeendete zum");
    DateEdit_ProjEndeZum = Make<ui::TDateEdit>(this, allgemein, "DateEdit_ProjEndeZum", 226, 154, 92);
    // Stays locked until UpdateControls sees the box for unfinished projects ticked.
    DateEdit_ProjEndeZum->SetReadOnly(true);
    // These belong to projects and stay hidden until InitFromTable knows the kind. The casts give
    // the braced list one element type, which the loop can't deduce from mixed pointer types.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(CheckBox_ProjFinished),
                             static_cast<vcl::TControl*>(CheckBox_ProjUnfinished),
                             static_cast<vcl::TControl*>(DateEdit_ProjEndeVon),
                             static_cast<vcl::TControl*>(DateEdit_ProjEndeBis),
                             static_cast<vcl::TControl*>(DateEdit_ProjEndeZum)})
        c->SetVisible(false);

    DateEdit_PostAusVon = Make<ui::TDateEdit>(this, weiteres, "DateEdit_PostAusVon", 112, 4, 92);
    DateEdit_PostAusBis = Make<ui::TDateEdit>(this, weiteres, "DateEdit_PostAusBis", 226, 4, 92);
    DateEdit_PostAusBis->SetLabelCaption("bis");
    NbxComboBox_VersandArt = Make<ui::TNbxComboBox>(this, weiteres, "NbxComboBox_VersandArt", 112, 26, 206);
    NbxComboBox_VersandArt->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    NbxComboBox_VersandArt->SetLabelCaption("Versandart");
    DateEdit_WVorlage = Make<ui::TDateEdit>(this, weiteres, "DateEdit_WVorlage", 112, 48, 92);
    NbxEdit_PersNr = Make<ui::TNbxEdit>(this, weiteres, "NbxEdit_PersNr", 112, 70, 60);
    NbxEdit_PersNr->SetNrOnly(true);
    Button_PersNr = MakeButton(this, weiteres, "Button_PersNr", 176, 70, "Vertreter auswählen");
    NbxEdit_ExtAdr = Make<ui::TNbxEdit>(this, weiteres, "NbxEdit_ExtAdr", 112, 92, 60);
    NbxEdit_ExtAdr->SetNrOnly(true);
    Button_ExtAdr = MakeButton(this, weiteres, "Button_ExtAdr", 176, 92, "Vermittler auswählen");
    NbxComboBox_Konto = Make<ui::TNbxComboBox>(this, weiteres, "NbxComboBox_Konto", 112, 114, 206);
    NbxComboBox_KST = Make<ui::TNbxComboBox>(this, weiteres, "NbxComboBox_KST", 112, 136, 206);

    for (int i = 0; i < 5; ++i) {
        // The rows are 28 apart, giving tops of 10, 38, 66, 94 and 122. The names count from 1,
        // like the ZUSATZ_ fields whose labels they get later.
        NbxEdit_Zusatz[i] =
            Make<ui::TNbxEdit>(this, zusatz, "NbxEdit_Zusatz" + std::to_string(i + 1), 112, 10 + i * 28, 206);
        NbxEdit_Zusatz[i]->OnChange = changed;
    }
    // The element type is spelled out because the list mixes number and date edits, which share
    // only the base class.
    for (ui::TNbxBaseEdit* e : std::initializer_list<ui::TNbxBaseEdit*>{
             NbxEdit_VonNr, NbxEdit_BisNr, DateEdit_DatumVon, DateEdit_DatumBis, NbxEdit_Kunde,
             NbxEdit_Projekt, DateEdit_ProjEndeVon, DateEdit_ProjEndeBis, DateEdit_ProjEndeZum,
             DateEdit_PostAusVon, DateEdit_PostAusBis, DateEdit_WVorlage, NbxEdit_PersNr, NbxEdit_ExtAdr})
        e->OnChange = changed;
    for (ui::TNbxComboBox* c :
         {NbxComboBox_Status, NbxComboBox_VersandArt, NbxComboBox_Konto, NbxComboBox_KST})
        c->OnChange = changed;
    CheckBox_ProjFinished->OnClick = changed;
    CheckBox_ProjUnfinished->OnClick = changed;
    Button_Kunde->OnClick = [this](vcl::TObject* s) { Button_KundeClick(s); };
    Button_Projekt->OnClick = [this](vcl::TObject* s) { Button_ProjektClick(s); };
    Button_PersNr->OnClick = [this](vcl::TObject* s) { Button_PersNrClick(s); };
    Button_ExtAdr->OnClick = [this](vcl::TObject* s) { Button_ExtAdrClick(s); };
}

// Gives null both when no table is set and when the table is of another type, so callers have to
// check the result.
TNbxDokumentTable* TDokAuswDlg::DokTable() const {
    return dynamic_cast<TNbxDokumentTable*>(Table());
}

// Walks the dialog's own table rather than a copy, so order and record must be put back before the
// controls are enabled again. The calls qualified with TNbxTable bypass overrides in the document
// table and work on the plain table.
void TDokAuswDlg::FillNumberRange(TNbxDokumentTable& t) {
    // The lowest and highest number of the kind, in its number tag.
    t.DisableControls();
    // Order and record have to be noted before the switch of order and the jumps below change
    // them.
    const int tag = t.GetOrder();
    const std::uint32_t rec = t.RecNo();
    std::string first, last;
    t.SetSpeedMode(true);
    // If the tag can't be selected, both texts stay empty and the edits are cleared.
    if (t.SetOrder(kDokKindGroupTags[FDokTyp])) {
        auto shown = [&] {
            return DokNameDisplayText(FDokTyp, t.tables::TNbxTable::GetTrimString("NAME"),
                                      t.tables::TNbxTable::GetTrimString("TYPUNDNR"));
        };
        t.tables::TNbxTable::GoTop();
        // End of file right after the jump means the tag holds no record, so there is nothing to
        // show.
        if (!t.tables::TNbxTable::EOF_()) first = shown();
        t.tables::TNbxTable::GoBottom();
        if (!t.tables::TNbxTable::EOF_()) last = shown();
        // In a flipped index the top record carries the highest number. With numbers 1 to 250, the
        // jump to the top finds 250, and the swap puts 1 back into the lower limit.
        if (t.tables::TNbxTable::IsIndexFlipped()) std::swap(first, last);
    }
    // The order is restored first, so that the jump to the old record takes place in the old
    // order. Record number 0 means there is no position to return to.
    t.SetOrder(tag);
    if (rec > 0) t.tables::TNbxTable::Go(rec);
    t.SetSpeedMode(false);
    t.EnableControls();
    NbxEdit_VonNr->SetText(first);
    NbxEdit_BisNr->SetText(last);
}

// Sets up the dialog for the table's current kind. The kind is read first because number range,
// visibility and lists depend on it. Without an open document table only the page is reset and the
// controls keep their state.
void TDokAuswDlg::InitFromTable() {
    PageControl->SetActivePageIndex(0);
    TNbxDokumentTable* t = DokTable();
    if (!t || !t->Active()) return;
    FDokTyp = t->GetDokTyp();
    const bool projects = FDokTyp == runtime::dtProj;
    // Captions come from the fields' display labels, so the dialog uses the same words as the
    // table.
    auto label = [&](const char* field) { return t->FieldByName(field).DisplayLabel(); };

    const bool range = HasNumberRange(FDokTyp);
    NbxEdit_VonNr->SetVisible(range);
    NbxEdit_BisNr->SetVisible(range);
    if (range) {
        NbxEdit_VonNr->SetLabelCaption(label("NAME") + " von");
        NbxEdit_VonNr->SetDokNrMask(MaskOf(FDokTyp));
        NbxEdit_BisNr->SetDokNrMask(MaskOf(FDokTyp));
        FillNumberRange(*t);
    }

    DateEdit_DatumVon->SetLabelCaption(label("DATUM") + " von");
    DateEdit_ProjEndeVon->SetLabelCaption(label("POSTAUSDAT") + " von");
    // The second soft filter field names the customer edit if there is one; both the size and the
    // pointer are checked, since an entry may be null.
    NbxEdit_Kunde->SetLabelCaption(t->SoftFilterFields.size() > 1 && t->SoftFilterFields[1]
                                       ? t->SoftFilterFields[1]->DisplayLabel()
                                       : label("KUNDE"));
    NbxEdit_Projekt->SetLabelCaption(label("PROJNAME"));
    NbxComboBox_Status->SetLabelCaption(label("STATUS"));
    DateEdit_PostAusVon->SetLabelCaption(label("POSTAUSDAT") + " von");
    DateEdit_WVorlage->SetLabelCaption(label("WVORLAGE") + " bis");
    NbxEdit_PersNr->SetLabelCaption(label("PERSNR"));
    NbxEdit_ExtAdr->SetLabelCaption(label("EXTADR"));
    NbxComboBox_Konto->SetLabelCaption(label("KONTO"));
    NbxComboBox_KST->SetLabelCaption(label("KST"));
    for (int i = 0; i < 5; ++i)
        NbxEdit_Zusatz[i]->SetLabelCaption(label(("ZUSATZ_" + std::to_string(i + 1)).c_str()));

    // Projects: their end range and key date instead of project and dispatch; the customer
    // moves up into the project's row.
    DateEdit_ProjEndeVon->SetVisible(projects);
    DateEdit_ProjEndeBis->SetVisible(projects);
    CheckBox_ProjUnfinished->SetVisible(projects);
    DateEdit_ProjEndeZum->SetVisible(projects);
    CheckBox_ProjFinished->SetVisible(false);
    NbxEdit_Projekt->SetVisible(!projects);
    Button_Projekt->SetVisible(!projects);
    DateEdit_PostAusVon->SetVisible(!projects);
    DateEdit_PostAusBis->SetVisible(!projects);

    NbxComboBox_Status->ClearItems();
    // The empty entry has to come first, as index 0 stands for "no status chosen" in
    // DokQueryFromState and DokStateHasFilter. The others carry their status number as item
    // object, which State reads back.
    NbxComboBox_Status->AddItem("", -1);
    rtl::TStringList stati;
    ui::GetDokStati()->FillComboItems(&stati);
    for (int i = 0; i < stati.Count(); ++i)
        NbxComboBox_Status->AddItem(stati[i], ui::GetDokStati()->Nr(stati[i]));
    NbxComboBox_Status->SetItemIndex(0);
    NbxComboBox_Status->SetVisible(FDokTyp < 12);
    PageControl->SetPageEnabled(2, FDokTyp < 12);

    const bool versand = FDokTyp >= 1 && FDokTyp <= 11;
    NbxComboBox_VersandArt->ClearItems();
    if (versand) {
        rtl::TStringList arten;
        ui::VersandArtenList()->FillComboItems(&arten);
        // Unlike the status list, the first entry of this list is replaced, not preceded, by an
        // empty one with number 0. Index 0 therefore again means no restriction.
        for (int i = 0; i < arten.Count(); ++i)
            NbxComboBox_VersandArt->AddItem(i == 0 ? std::string() : arten[i],
                                            i == 0 ? 0 : ui::VersandArtenList()->Nr(arten[i]));
        NbxComboBox_VersandArt->SetItemIndex(0);
    }
    NbxComboBox_VersandArt->SetVisible(versand);

    // A column that the table's standard layout hides gets no filter control either, and State
    // then ignores its content.
    auto shownInOptics = [&](const char* field) {
        tables::TFieldOptic o;
        t->GetStdFieldOptic(t->FieldRecNo(field), o);
        return !o.Hid;
    };
    DateEdit_WVorlage->SetVisible(shownInOptics("WVORLAGE"));
    NbxEdit_PersNr->SetVisible(shownInOptics("PERSNR"));
    Button_PersNr->SetVisible(NbxEdit_PersNr->Visible());
    NbxEdit_ExtAdr->SetVisible(shownInOptics("EXTADR"));
    Button_ExtAdr->SetVisible(NbxEdit_ExtAdr->Visible());

    rtl::TStringList konten;
    runtime::BraskoData().BraskoFillKonten(konten);
    NbxComboBox_Konto->ClearItems();
    NbxComboBox_Konto->AddItem("");
    for (int i = 0; i < konten.Count(); ++i)
        NbxComboBox_Konto->AddItem(konten[i]);
    NbxComboBox_Konto->SetItemIndex(0);
    rtl::TStringList kst;
    runtime::FillKostenstellenList(&kst);
    NbxComboBox_KST->ClearItems();
    NbxComboBox_KST->AddItem("");
    for (int i = 0; i < kst.Count(); ++i)
        NbxComboBox_KST->AddItem(kst[i]);
    NbxComboBox_KST->SetItemIndex(0);
    // Without loaded options the cost centre stays visible; only the set option hides it.
    NbxComboBox_KST->SetVisible(!runtime::VrOptions ||
                                !runtime::VrOptions->GetBoolEntry(runtime::beKstIsKtr));

    if (projects) {
        NbxEdit_Kunde->SetTop(NbxEdit_Projekt->Top());
        Button_Kunde->SetTop(NbxEdit_Projekt->Top());
    }
    // Must come last, since the layout depends on which controls are visible and on their current
    // tops.
    PlaceControls();
}

void TDokAuswDlg::PlaceControls() {
    // The number column and the dispatch column spread evenly over the height of their pages;
    // the partners of a row follow their row.
    auto spread = [](std::vector<vcl::TControl*> column, int top, int bottom) {
        std::vector<vcl::TControl*> shown;
        for (vcl::TControl* c : column)
            if (c->Visible()) shown.push_back(c);
        // A stable sort keeps controls with equal tops in list order.
        std::stable_sort(shown.begin(), shown.end(),
                         [](vcl::TControl* a, vcl::TControl* b) { return a->Top() < b->Top(); });
        if (shown.empty()) return;
        int heights = 0;
        for (vcl::TControl* c : shown)
            heights += c->Height();
        const int gaps = static_cast<int>(shown.size()) - 1;
        // At 96 dpi the first column runs from 10 to 176. Five controls of height 21 take 105,
        // which leaves 61 for four gaps, so 15 each and tops of 10, 46, 82, 118 and 154. A single
        // control has no gap, which also avoids dividing by zero. If the controls don't fit, the
        // gap stays 0 and they run past the bottom instead of overlapping.
        const int gap = gaps > 0 ? std::max(0, (bottom - top - heights) / gaps) : 0;
        int y = top;
        for (vcl::TControl* c : shown) {
            c->SetTop(y);
            y += c->Height() + gap;
        }
    };
    const int pageHeight = PageControl->Height() - vcl::ScaleBy96(28);
    spread({NbxEdit_VonNr, DateEdit_DatumVon, DateEdit_ProjEndeVon, NbxEdit_Kunde, NbxEdit_Projekt,
            NbxComboBox_Status, CheckBox_ProjUnfinished},
           vcl::ScaleBy96(10), pageHeight - vcl::ScaleBy96(10));
    spread({DateEdit_PostAusVon, NbxComboBox_VersandArt, DateEdit_WVorlage, NbxEdit_PersNr, NbxEdit_ExtAdr,
            NbxComboBox_Konto, NbxComboBox_KST},
           vcl::ScaleBy96(4), pageHeight - vcl::ScaleBy96(2));
    // Each pair names the follower first, then the control whose top it takes. This has to run
    // after both columns are spread, or the followers would keep the old rows.
    const std::pair<vcl::TControl*, vcl::TControl*> rows[] = {
        {NbxEdit_BisNr, NbxEdit_VonNr},
        {DateEdit_DatumBis, DateEdit_DatumVon},
        {DateEdit_ProjEndeBis, DateEdit_ProjEndeVon},
        {Button_Kunde, NbxEdit_Kunde},
        {Button_Projekt, NbxEdit_Projekt},
        {DateEdit_ProjEndeZum, CheckBox_ProjUnfinished},
        {DateEdit_PostAusBis, DateEdit_PostAusVon},
        {Button_PersNr, NbxEdit_PersNr},
        {Button_ExtAdr, NbxEdit_ExtAdr},
    };
    for (auto [follower, partner] : rows)
        follower->SetTop(partner->Top());
}

// Enforces the rules between the project boxes and dates after a change; the sender matters only
// for settling which of two ticked boxes wins.
void TDokAuswDlg::UpdateControls(vcl::TObject* sender) {
    // The box just clicked stays ticked and the other is cleared. With any other sender the
    // unfinished box wins.
    if (CheckBox_ProjFinished->Checked() && CheckBox_ProjUnfinished->Checked()) {
        if (sender == CheckBox_ProjFinished)
            CheckBox_ProjUnfinished->SetChecked(false);
        else
            CheckBox_ProjFinished->SetChecked(false);
    }
    // A ticked box excludes an end range, so the range is locked and emptied and can't linger in
    // the state.
    const bool endFixed = CheckBox_ProjFinished->Checked() || CheckBox_ProjUnfinished->Checked();
    for (ui::TDateEdit* d : {DateEdit_ProjEndeVon, DateEdit_ProjEndeBis}) {
        d->SetReadOnly(endFixed);
        // An already empty edit isn't written again, which spares a needless change on a control
        // that reports to FilterChanged.
        if (endFixed && d->Date() != 0) d->SetDate(0);
    }
    const bool zum = CheckBox_ProjUnfinished->Checked();
    DateEdit_ProjEndeZum->SetReadOnly(!zum);
    // Today is only a default for an empty date, so a date the user has entered survives later
    // calls.
    if (zum && DateEdit_ProjEndeZum->Date() < 1) DateEdit_ProjEndeZum->SetDate(rtl::Date());
    if (!zum && DateEdit_ProjEndeZum->Date() != 0) DateEdit_ProjEndeZum->SetDate(0);
}

// Many fields are read only while their control is visible, so text left over from another kind
// doesn't slip into the query; such fields keep the defaults of the state.
TDokAuswState TDokAuswDlg::State() const {
    TDokAuswState s;
    s.dokTyp = FDokTyp;
    // One mask is enough for both limits, because InitFromTable gives both edits the same one.
    s.nrMask = NbxEdit_VonNr->DokNrMask();
    s.projMask = MaskOf(runtime::dtProj);
    if (NbxEdit_VonNr->Visible()) {
        s.vonNr = NbxEdit_VonNr->Text();
        s.bisNr = NbxEdit_BisNr->Text();
    }
    s.datumVon = DateEdit_DatumVon->Date();
    s.datumBis = DateEdit_DatumBis->Date();
    s.kunde = NbxEdit_Kunde->Text();
    if (NbxEdit_Projekt->Visible()) s.projekt = NbxEdit_Projekt->Text();
    if (NbxComboBox_Status->Visible()) {
        // No selection is reported as -1 and is raised to 0, the empty entry. This has to happen
        // before the next line uses the index to fetch the item object.
        s.statusIndex = std::max(0, NbxComboBox_Status->ItemIndex());
        s.statusNr = static_cast<int>(NbxComboBox_Status->ItemObject(s.statusIndex));
        s.statusText = NbxComboBox_Status->Text();
    }
    s.projFinished = CheckBox_ProjFinished->Checked();
    s.projUnfinished = CheckBox_ProjUnfinished->Checked();
    s.projEndeVon = DateEdit_ProjEndeVon->Date();
    s.projEndeBis = DateEdit_ProjEndeBis->Date();
    s.projEndeZum = DateEdit_ProjEndeZum->Date();
    if (DateEdit_PostAusVon->Visible()) {
        s.postAusVon = DateEdit_PostAusVon->Date();
        s.postAusBis = DateEdit_PostAusBis->Date();
    }
    s.versandArtShown = NbxComboBox_VersandArt->Visible();
    if (s.versandArtShown) {
        s.versandArtIndex = std::max(0, NbxComboBox_VersandArt->ItemIndex());
        s.versandArtNr = static_cast<int>(NbxComboBox_VersandArt->ItemObject(s.versandArtIndex));
    }
    if (DateEdit_WVorlage->Visible()) s.wVorlage = DateEdit_WVorlage->Date();
    if (NbxEdit_PersNr->Visible()) s.persNr = NbxEdit_PersNr->Text();
    if (NbxEdit_ExtAdr->Visible()) s.extAdr = NbxEdit_ExtAdr->Text();
    s.konto = NbxComboBox_Konto->Text();
    if (NbxComboBox_KST->Visible()) s.kst = NbxComboBox_KST->Text();
    // The same limit that enables the page in InitFromTable, so texts on a disabled page don't
    // filter.
    if (FDokTyp < 12)
        for (int i = 0; i < 5; ++i)
            s.zusatz[i] = NbxEdit_Zusatz[i]->Text();
    return s;
}

// Judges the whole input, whichever control changed, so the sender isn't needed.
bool TDokAuswDlg::HasFilter(vcl::TObject*) {
    return DokStateHasFilter(State());
}

// Returns false without a document table, otherwise the table's own result. The record is a local
// variable and lives only as long as this call.
bool TDokAuswDlg::ExecuteQuery() {
    TNbxDokumentTable* t = DokTable();
    if (!t) return false;
    TDokQueryRec q = DokQueryFromState(State());
    return t->QueryByRecord(&q);
}

void TDokAuswDlg::NbxComboBox_StatusDrawItem(vcl::TWinControl*, int index, const vcl::TRect& rect,
                                             vcl::TOwnerDrawState) {
    ui::GetDokStati()->DrawComboItem(NbxComboBox_Status, index, rect);
}

void TDokAuswDlg::Button_KundeClick(vcl::TObject*) {
    SelectAdresse(NbxEdit_Kunde);
}

// Converts only after a successful choice. After a cancelled one the edit still holds the
// displayed number, which must not be read as a key a second time.
void TDokAuswDlg::Button_ProjektClick(vcl::TObject*) {
    // The picker hands over the stored key; the edit shows it in the project mask.
    if (SelectDokument(NbxEdit_Projekt))
        NbxEdit_Projekt->SetText(
            runtime::DokNrKeyToDisplay(NbxEdit_Projekt->Text(), MaskOf(runtime::dtProj)));
}

void TDokAuswDlg::Button_PersNrClick(vcl::TObject*) {
    SelectPersonal(NbxEdit_PersNr);
}

// Uses the same address picker as the customer button; only the edit that receives the number
// differs.
void TDokAuswDlg::Button_ExtAdrClick(vcl::TObject*) {
    SelectAdresse(NbxEdit_ExtAdr);
}

}  // namespace documents
