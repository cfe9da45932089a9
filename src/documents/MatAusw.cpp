/*
 * Collects search criteria for the material table in a two-page dialog and turns them into a query
 * record. State() copies the controls into a plain TMatAuswState, which MatStateHasFilter tests
 * and MatQueryFromState maps, so neither of them needs a window. The group takes another path: a
 * WM_MAT_GRUPPE message brings record pointers, and MatGroupLines turns them into GrpList. The
 * three lists start with a neutral entry at index 0, which the index tests rely on.
 */
#include "documents/MatAusw.h"

#include <cstring>

#include "documents/DialogLayout.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "ui/ItemFiles.h"

namespace documents {

namespace {

// Offsets in the group record and its member entries (the warehouse's group layout).
constexpr std::size_t kGroupCaption = 29;    // short string of 80
constexpr std::size_t kGroupPosCount = 116;  // 32-bit count of member entries
// Entries lie back to back, so entry 2 starts at byte 336 and the length byte of its number is at
// 376. A short string takes one byte more than its capacity: the number covers bytes 40 to 60 of
// its entry.
constexpr std::size_t kMemberSize = 168;
constexpr std::size_t kMemberLief = 4;  // short string of 3
constexpr std::size_t kMemberTyp = 26;  // short string of 1
constexpr std::size_t kMemberNr = 40;   // short string of 20

// The first byte holds the length and the text follows without a terminator. A length above the
// capacity is cut to it, so 200 with a capacity of 80 reads 80 bytes. The result is UTF-8 and can
// have more bytes than the source, as an umlaut grows from one to two.
std::string ShortStringAt(const std::uint8_t* p, std::size_t capacity) {
    std::size_t n = p[0] <= capacity ? p[0] : capacity;
    return rtl::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p + 1), n));
}

std::string Upper(const std::string& s) {
    return rtl::UpperCase(s);
}

}  // namespace

TMatQueryRec MatQueryFromState(const TMatAuswState& s) {
    TMatQueryRec q;
    // The number range counts within one supplier. With "alle" (index 0) or no selection (-1) the
    // three fields keep their defaults, whatever the state holds in vonNr and bisNr.
    if (s.lieferantIndex > 0) {
        q.Lieferant = rtl::Utf8Left(s.lieferantText, 3);
        q.VonNr = Upper(s.vonNr);
        q.BisNr = Upper(s.bisNr);
    }
    q.Such = Upper(s.such);
    q.ErloesKto = s.erloesKtoIndex > 0 ? rtl::Trim(s.erloesKto) : std::string();
    q.HauptWG = Upper(s.hauptWG);
    q.WG = Upper(s.wg);
    q.RabGr = Upper(s.rabGr);
    q.KostenArt = s.kostenArtIndex > 0 ? s.kostenArt : 0;
    q.EANNr = Upper(s.eanNr);
    // The list goes over whole: the group's caption first, then its member lines.
    q.Gruppe = s.gruppe;
    q.OnlyFestpreis = s.onlyFestpreis;
    q.NoFestpreis = s.noFestpreis;
    return q;
}

// Lists count as a filter from index 1 up, since entry 0 restricts nothing. Text criteria are
// tested untrimmed, so a lone blank counts.
bool MatStateHasFilter(const TMatAuswState& s) {
    return s.lieferantIndex > 0 || !s.vonNr.empty() || !s.such.empty() || !s.gruppeText.empty() ||
           s.erloesKtoIndex > 0 || !s.hauptWG.empty() || !s.wg.empty() || !s.rabGr.empty() ||
           s.kostenArtIndex > 0 || !s.eanNr.empty() || s.onlyFestpreis || s.noFestpreis;
}

// A null group record gives an empty list and null members give the caption alone, so a non-empty
// result has the caption in front.
std::vector<std::string> MatGroupLines(const std::uint8_t* groupRec, const std::uint8_t* members) {
    std::vector<std::string> lines;
    if (!groupRec) return lines;
    lines.push_back(ShortStringAt(groupRec + kGroupCaption, 80));
    std::int32_t count = 0;
    // Copied byte by byte because the count sits in a raw buffer whose alignment is not known. A
    // count of zero or less skips the loop.
    std::memcpy(&count, groupRec + kGroupPosCount, sizeof count);
    if (!members) return lines;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* m = members + static_cast<std::size_t>(i) * kMemberSize;
        // Takes entries whose first byte is 0 and whose type is "M". The others leave no line, so
        // the list can be shorter than count + 1.
        if (m[0] != 0 || ShortStringAt(m + kMemberTyp, 1) != "M") continue;
        // Supplier and number are joined without a separator, at most 3 + 20 = 23 characters:
        // "ABC" and "4711" give "ABC4711".
        lines.push_back(
            rtl::Utf8Left(ShortStringAt(m + kMemberLief, 3) + ShortStringAt(m + kMemberNr, 20), 23));
    }
    return lines;
}

// --- The dialog -------------------------------------------------------------------------------

namespace {}  // namespace

TMatAuswDlg::TMatAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    SetName("MatAuswDlg");
    SetCaption("Material auswählen");
    SetHelpContext(10021);
    SetClientSize(vcl::ScaleBy96(440), vcl::ScaleBy96(250));
    Panel_Dock->SetWidth(vcl::ScaleBy96(350));
    Button_Ok->SetLeft(vcl::ScaleBy96(358));
    Button_Query->SetLeft(vcl::ScaleBy96(358));
    Button_Cancel->SetLeft(vcl::ScaleBy96(358));

    PageControl = PlaceControl<vcl::TPageControl>(this, Panel_Dock, "PageControl", 4, 4, 342, 240);
    vcl::TCustomControl* allgemein = PageControl->AddPage("Allgemein");
    vcl::TCustomControl* weiteres = PageControl->AddPage("Weiteres");
    auto changed = [this](vcl::TObject* s) { FilterChanged(s); };

    NbxComboBox_Lieferant =
        PlaceControl<ui::TNbxComboBox>(this, allgemein, "NbxComboBox_Lieferant", 112, 12, 210);
    NbxComboBox_Lieferant->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    NbxComboBox_Lieferant->SetLabelCaption("Lieferant");
    NbxComboBox_Lieferant->OnChange = changed;
    NbxEdit_VonNr = PlaceControl<ui::TNbxEdit>(this, allgemein, "NbxEdit_VonNr", 112, 40, 210);
    NbxEdit_BisNr = PlaceControl<ui::TNbxEdit>(this, allgemein, "NbxEdit_BisNr", 112, 68, 210);
    NbxEdit_Such = PlaceControl<ui::TNbxEdit>(this, allgemein, "NbxEdit_Such", 112, 96, 210);
    NbxEdit_Gruppe = PlaceControl<ui::TNbxEdit>(this, allgemein, "NbxEdit_Gruppe", 112, 124, 186);
    NbxEdit_Gruppe->SetLeftControlType(ui::TLeftControlType::lctButton);
    NbxEdit_Gruppe->SetLabelCaption("Gruppe");
    // Read-only because the text has to match GrpList; the two are set together in WndProc and
    // cleared together in Button_DelGruppeClick.
    NbxEdit_Gruppe->SetReadOnly(true);
    NbxEdit_Gruppe->OnButtonClick = [this](vcl::TObject* s) { NbxEdit_GruppeButtonClick(s); };
    Button_DelGruppe = PlaceControl<vcl::TButton>(this, allgemein, "Button_DelGruppe", 301, 124, 21);
    Button_DelGruppe->SetCaption("X");
    Button_DelGruppe->SetHint("Gruppe löschen");
    Button_DelGruppe->SetEnabled(false);
    Button_DelGruppe->OnClick = [this](vcl::TObject* s) { Button_DelGruppeClick(s); };
    NbxListEdit_ErloesKto =
        PlaceControl<ui::TNbxListEdit>(this, allgemein, "NbxListEdit_ErloesKto", 112, 152, 210);
    NbxListEdit_ErloesKto->SetNewItemsAllowed(false);
    NbxListEdit_ErloesKto->SetEmptyAllowed(false);
    NbxListEdit_ErloesKto->SetSeparateChar(' ');
    NbxListEdit_ErloesKto->SetSeparateText(true);

    NbxEdit_HauptWG = PlaceControl<ui::TNbxEdit>(this, weiteres, "NbxEdit_HauptWG", 112, 12, 80);
    NbxEdit_WG = PlaceControl<ui::TNbxEdit>(this, weiteres, "NbxEdit_WG", 112, 40, 80);
    NbxEdit_RabGr = PlaceControl<ui::TNbxEdit>(this, weiteres, "NbxEdit_RabGr", 112, 68, 80);
    NbxEdit_EANNr = PlaceControl<ui::TNbxEdit>(this, weiteres, "NbxEdit_EANNr", 112, 96, 210);
    NbxComboBox_KostenArt =
        PlaceControl<ui::TNbxComboBox>(this, weiteres, "NbxComboBox_KostenArt", 112, 124, 210);
    NbxComboBox_KostenArt->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    NbxComboBox_KostenArt->OnChange = changed;
    CheckBox_OnlyFestpreis =
        PlaceControl<vcl::TCheckBox>(this, weiteres, "CheckBox_OnlyFestpreis", 112, 156, 210, 17);
    CheckBox_OnlyFestpreis->SetCaption("nur Festpreispositionen");
    CheckBox_NoFestpreis =
        PlaceControl<vcl::TCheckBox>(this, weiteres, "CheckBox_NoFestpreis", 112, 178, 210, 17);
    CheckBox_NoFestpreis->SetCaption("keine Festpreispositionen");
    // Has to stand after the edits are created, because the list copies the pointers as they are
    // at this point.
    for (ui::TNbxEdit* e : {NbxEdit_VonNr, NbxEdit_BisNr, NbxEdit_Such, NbxEdit_Gruppe, NbxEdit_HauptWG,
                            NbxEdit_WG, NbxEdit_RabGr, NbxEdit_EANNr})
        e->OnChange = changed;
    NbxListEdit_ErloesKto->OnChange = changed;
    CheckBox_OnlyFestpreis->OnClick = changed;
    CheckBox_NoFestpreis->OnClick = changed;
}

// Null both without a table and with a table of another type, so callers test the result.
TNbxMatTable* TMatAuswDlg::MatTable() const {
    return dynamic_cast<TNbxMatTable*>(Table());
}

void TMatAuswDlg::InitFromTable() {
    PageControl->SetActivePageIndex(0);
    TNbxMatTable* t = MatTable();
    if (t && t->Active()) {
        auto label = [&](const char* field) { return t->FieldByName(field).DisplayLabel(); };
        // The first two soft filter fields, where present, supply the captions for number and
        // search term; otherwise the labels of MATNR and SUCH do.
        const std::string nr = !t->SoftFilterFields.empty() && t->SoftFilterFields[0]
                                   ? t->SoftFilterFields[0]->DisplayLabel()
                                   : label("MATNR");
        const std::string such = t->SoftFilterFields.size() > 1 && t->SoftFilterFields[1]
                                     ? t->SoftFilterFields[1]->DisplayLabel()
                                     : label("SUCH");
        NbxEdit_VonNr->SetLabelCaption("von " + nr);
        NbxEdit_BisNr->SetLabelCaption("bis " + nr);
        NbxEdit_Such->SetLabelCaption(such);
        NbxListEdit_ErloesKto->SetLabelCaption(label("ERLOESKTO"));
        NbxEdit_HauptWG->SetLabelCaption(label("HAUPTWG"));
        NbxEdit_WG->SetLabelCaption(label("WG"));
        NbxEdit_RabGr->SetLabelCaption(label("RABGR"));
        NbxComboBox_KostenArt->SetLabelCaption(label("KOSTENART"));
        NbxEdit_EANNr->SetLabelCaption(label("EANNR"));
    }
    // The lists are filled even without an open table, which supplies nothing but captions here.
    rtl::TStringList lief;
    runtime::FillLieferantenList(&lief);
    NbxComboBox_Lieferant->ClearItems();
    NbxComboBox_Lieferant->AddItem("alle");
    for (int i = 0; i < lief.Count(); ++i)
        NbxComboBox_Lieferant->AddItem(lief[i]);
    NbxComboBox_Lieferant->SetItemIndex(0);

    rtl::TStringList konten;
    runtime::BraskoData().BraskoFillKonten(konten);
    std::vector<std::string> items{""};
    for (int i = 0; i < konten.Count(); ++i)
        items.push_back(konten[i]);
    NbxListEdit_ErloesKto->SetItems(items);
    NbxListEdit_ErloesKto->SetItemIndex(0);

    rtl::TStringList arten;
    ui::KostenArtenList()->FillComboItems(&arten);
    NbxComboBox_KostenArt->ClearItems();
    NbxComboBox_KostenArt->AddItem("", 0);
    // Starts at 1 because the empty entry with value 0 takes the place of the source's entry 0.
    // Combo index and source index therefore stay equal.
    for (int i = 1; i < arten.Count(); ++i)
        NbxComboBox_KostenArt->AddItem(arten[i], arten.Integers(i));
    NbxComboBox_KostenArt->SetItemIndex(0);
    // A null sender matches neither check box, so their states stay. The supplier is back at
    // "alle", so this call empties and locks both number edits.
    UpdateControls(nullptr);
}

void TMatAuswDlg::UpdateControls(vcl::TObject* sender) {
    // Setting texts and check marks below can raise change events that lead back here; the flag
    // ends such a nested call at once.
    if (inUpdate_) return;
    inUpdate_ = true;
    Button_DelGruppe->SetEnabled(!NbxEdit_Gruppe->Text().empty());
    const bool alle = NbxComboBox_Lieferant->ItemIndex() <= 0;
    for (ui::TNbxEdit* e : {NbxEdit_VonNr, NbxEdit_BisNr}) {
        if (alle) e->SetText("");
        e->SetReadOnly(alle);
    }
    // The two fixed-price boxes exclude each other.
    if (sender == CheckBox_OnlyFestpreis && CheckBox_OnlyFestpreis->Checked())
        CheckBox_NoFestpreis->SetChecked(false);
    // The sender decides which box wins: the one just ticked stays and the other is cleared.
    if (sender == CheckBox_NoFestpreis && CheckBox_NoFestpreis->Checked())
        CheckBox_OnlyFestpreis->SetChecked(false);
    inUpdate_ = false;
}

TMatAuswState TMatAuswDlg::State() const {
    TMatAuswState s;
    s.lieferantIndex = NbxComboBox_Lieferant->ItemIndex();
    s.lieferantText = NbxComboBox_Lieferant->Text();
    s.vonNr = NbxEdit_VonNr->Text();
    s.bisNr = NbxEdit_BisNr->Text();
    s.such = NbxEdit_Such->Text();
    s.erloesKtoIndex = NbxListEdit_ErloesKto->ItemIndex();
    // The account's number is the text before the blank that separates its name.
    const std::string kto = rtl::Trim(NbxListEdit_ErloesKto->Text());
    // Without a blank, find returns npos and substr keeps the whole text: "8400 Erlöse" and "8400"
    // both give "8400". Trimming first keeps a leading blank from yielding an empty number.
    s.erloesKto = kto.substr(0, kto.find(' '));
    s.hauptWG = NbxEdit_HauptWG->Text();
    s.wg = NbxEdit_WG->Text();
    s.rabGr = NbxEdit_RabGr->Text();
    s.eanNr = NbxEdit_EANNr->Text();
    s.kostenArtIndex = NbxComboBox_KostenArt->ItemIndex();
    // Without a selection the index is -1, and ItemObject must not be asked for it.
    s.kostenArt = s.kostenArtIndex >= 0
                      ? static_cast<std::int32_t>(NbxComboBox_KostenArt->ItemObject(s.kostenArtIndex))
                      : 0;
    s.gruppe = GrpList;
    s.gruppeText = NbxEdit_Gruppe->Text();
    s.onlyFestpreis = CheckBox_OnlyFestpreis->Checked();
    s.noFestpreis = CheckBox_NoFestpreis->Checked();
    return s;
}

bool TMatAuswDlg::HasFilter(vcl::TObject*) {
    return MatStateHasFilter(State());
}

bool TMatAuswDlg::ExecuteQuery() {
    TNbxMatTable* t = MatTable();
    if (!t) return false;
    TMatQueryRec q = MatQueryFromState(State());
    return t->QueryByRecord(&q);
}

void TMatAuswDlg::NbxEdit_GruppeButtonClick(vcl::TObject*) {
    runtime::TBraskoCallRec rec{};
    // Also zeroes padding bytes, and has to come before the assignments below or it would wipe
    // them.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.Owner = static_cast<std::uint32_t>(Handle());
    rec.Caption = "Gruppe auswählen";
    // Material groups: kind bytes 1 and "M".
    rec.Reserve2[0] = 1;
    rec.Reserve2[1] = 'M';
    // Nothing is read back from the record here; a chosen group reaches GrpList through WndProc.
    runtime::BraskoData().BraskoMatGruppeDialog(&rec);
}

void TMatAuswDlg::Button_DelGruppeClick(vcl::TObject*) {
    // The list goes first, so a change event raised by SetText already finds it empty.
    GrpList.clear();
    NbxEdit_Gruppe->SetText("");
}

void TMatAuswDlg::WndProc(vcl::TMessage& m) {
    if (m.Msg == WM_MAT_GRUPPE) {
        // Both parameters carry addresses that must stay readable in this process until the
        // handler returns. The lines are copied into strings, so the pointers are not needed
        // afterwards.
        GrpList = MatGroupLines(reinterpret_cast<const std::uint8_t*>(m.WParam),
                                reinterpret_cast<const std::uint8_t*>(m.LParam));
        // A null group record empties the list and so clears the edit as well.
        NbxEdit_Gruppe->SetText(GrpList.empty() ? std::string() : GrpList.front());
        return;
    }
    tables::TAuswBaseDlg::WndProc(m);
}

}  // namespace documents
