/*
 * Implements an edit for a master-data key: it completes the key from a sorted list of favourites,
 * looks up its name in the library and takes over records chosen in the library's pickers. A table
 * indexed by the kind of key decides the ini section, the picker and the lookup, so most methods
 * need the kind to be set first. The favourites are loaded on first use and live twice, as sorted
 * keys and as list lines whose object is the index of the key; whatever changes one has to change
 * the other. Typing, list clicks and picked records set the text, end an active extended query and
 * then report a user change. Such a query takes the place of the key: while it is set, the text is
 * empty on entry and name lookups are suspended.
 */
#include "ui/FavoritEdit.h"

#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/EventGuard.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DialogIntf.h"
#include "runtime/DokNr.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"

namespace ui {

namespace {

// Selects the library dialog that DoButtonClick opens. Several kinds share one picker, and None
// leaves the button without effect unless OnButtonClick is set.
enum class Picker {
    None,
    Konten,
    Kostenstellen,
    AddressIn,
    AddressOut,
    Projekt,
    Address,
    Personal,
    Lohnarten,
    ZeitRegime,
    Vertrag,
    Anlage,
    Auftrag,
    Ressourcen
};
// Selects the library read by which LookupName finds the name. It is separate from Picker because
// the accounts picker also serves kinds whose key may be an address number; AccountOrAddress is
// settled per key by its length.
enum class Lookup {
    None,
    Account,
    AccountOrAddress,
    CostCentre,
    Address,
    Project,
    Employee,
    WageType,
    TimeRegime,
    WorkOrder,
    Contract,
    Plant,
    Resource
};

// What distinguishes one kind of key from another: its ini section, its picker and its name
// lookup.
struct KindRow {
    const char* section;
    Picker picker;
    Lookup lookup;
};

// Indexed directly by TFavoritTyp, so the rows must stand in the order of the enum: ftKST is 5 and
// finds "KST" in row 5. A new kind needs its row at the same place; a row left out at the end
// would be zero-filled and leave a null section.
const KindRow kKinds[kFavoritTypCount] = {
    {"", Picker::None, Lookup::None},
    {"KONTO_B_AUSGANG", Picker::Konten, Lookup::Account},
    {"KONTO_S_AUSGANG", Picker::Konten, Lookup::Account},
    {"KONTO_F_AUSGANG", Picker::Konten, Lookup::Account},
    {"KtoRAMinderung", Picker::Konten, Lookup::Account},
    {"KST", Picker::Kostenstellen, Lookup::CostCentre},
    {"ADR_NR_EINGANG", Picker::AddressIn, Lookup::Address},
    {"ADR_NR_AUSGANG", Picker::AddressOut, Lookup::Address},
    {"PROJEKT", Picker::Projekt, Lookup::Project},
    {"KONTO_S_EINGANG", Picker::Konten, Lookup::Account},
    {"LFDGV_KONTO1", Picker::Konten, Lookup::AccountOrAddress},
    {"LFDGV_KONTO2", Picker::Konten, Lookup::AccountOrAddress},
    {"KONTO_KONTENBLATT", Picker::Konten, Lookup::AccountOrAddress},
    {"KONTO_KASSE", Picker::Konten, Lookup::Account},
    {"KONTO_G_KASSE", Picker::Konten, Lookup::AccountOrAddress},
    {"KONTO_F_EINGANG", Picker::Konten, Lookup::Account},
    {"KONTO_N_EINGANG", Picker::Konten, Lookup::Account},
    {"KONTO_G_EINGANG", Picker::Konten, Lookup::AccountOrAddress},
    {"KONTO_STEUER", Picker::Konten, Lookup::Account},
    {"ADR_NR_KASSE", Picker::Address, Lookup::Address},
    {"ADR_NR_LOHN", Picker::Address, Lookup::Address},
    {"PERSONAL", Picker::Personal, Lookup::Employee},
    {"LOHNART", Picker::Lohnarten, Lookup::WageType},
    {"ZEITREGIME", Picker::ZeitRegime, Lookup::TimeRegime},
    {"KONTO_B_BARKASSE", Picker::Konten, Lookup::Account},
    {"KONTO_F_BARKASSE", Picker::Konten, Lookup::Account},
    {"BEZ_HOLZLISTE", Picker::None, Lookup::None},
    {"SORT_HOLZLISTE", Picker::None, Lookup::None},
    {"KONTO_VAA", Picker::Konten, Lookup::Account},
    {"LOHNART_USTD", Picker::Lohnarten, Lookup::WageType},
    {"KONTO_VERRECHNUNG", Picker::Konten, Lookup::Account},
    {"KONTO_NAKA", Picker::Konten, Lookup::Account},
    {"ADR_NR_LAGER", Picker::Address, Lookup::Address},
    {"AAUFTRAG", Picker::Auftrag, Lookup::WorkOrder},
    {"RESSOURCE", Picker::Ressourcen, Lookup::Resource},
    {"PERS_VERTRETER", Picker::Personal, Lookup::Employee},
    {"ADR_VERMITTLER", Picker::Address, Lookup::Address},
    {"ADR_BARKASSE", Picker::None, Lookup::None},
    {"VERTRAG", Picker::Vertrag, Lookup::Contract},
    {"ANLAGE", Picker::Anlage, Lookup::Plant},
    {"ADR_FREEZAHL", Picker::Address, Lookup::Address},
    {"ADR_DSGVO", Picker::Address, Lookup::Address},
};

// A pseudo key of the employee kind: LookupName names it without asking the library, and
// AddThisToFavoriten keeps it out of the favourites.
const char* const kTemporaryGroup = "---***---";

// The stored key of a number typed in the mask of a document kind.
std::string KeyOfDisplay(int kind, const std::string& text) {
    // Without options or without a mask for the kind, the typed text already counts as the key and
    // is returned unchanged.
    const std::string mask = runtime::VrOptions
                                 ? runtime::VrOptions->GetDokNrMasks(static_cast<runtime::TDokTyp>(kind))
                                 : std::string();
    return mask.empty() ? text : runtime::DokNrDisplayToKey(kind, text, mask);
}
// The opposite direction of KeyOfDisplay, for keys that arrive from a picker and must appear in
// the edit as the user would type them.
std::string DisplayOfKey(int kind, const std::string& key) {
    const std::string mask = runtime::VrOptions
                                 ? runtime::VrOptions->GetDokNrMasks(static_cast<runtime::TDokTyp>(kind))
                                 : std::string();
    return mask.empty() ? key : runtime::DokNrKeyToDisplay(key, mask);
}

// The short string at `offset` of a record handed over by the library.
std::string ShortStringAt(const void* record, std::size_t offset) {
    // The first byte holds the length and the characters follow without relying on a terminating
    // zero: the bytes 3, 'A', 'B', 'C' give "ABC". The result is a UTF-8 copy, so it does not
    // depend on the record afterwards.
    const auto* p = static_cast<const unsigned char*>(record) + offset;
    return rtl::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p + 1), p[0]));
}

// Draws two 16 by 16 pictures side by side, the coloured one first and a grey one second; the
// button's SetNumGlyphs(2) relies on this layout. With reset, a cross is added at the lower right
// of the funnel.
vcl::TBitmap FilterGlyph(bool reset) {
    constexpr int s = 16;
    QImage img(2 * s, s, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int g = 0; g < 2; ++g) {
        p.save();
        p.translate(g * s, 0);
        const QColor ink = g == 0 ? QColor(30, 70, 160) : QColor(150, 150, 150);
        p.setPen(ink);
        p.setBrush(ink.lighter(160));
        const QPoint funnel[] = {{2, 3}, {14, 3}, {9, 8}, {9, 13}, {7, 13}, {7, 8}};
        p.drawPolygon(funnel, 6);
        if (reset) {
            p.setPen(QPen(g == 0 ? QColor(190, 30, 30) : ink, 2));
            p.drawLine(10, 9, 14, 13);
            p.drawLine(14, 9, 10, 13);
        }
        p.restore();
    }
    // The painter has to be finished before the image is changed directly and handed on.
    p.end();
    // By VCL convention the bottom left pixel gives the transparent colour, so it is set to the
    // background magenta whatever the drawing did there.
    img.setPixel(0, s - 1, qRgb(255, 0, 255));
    vcl::TBitmap bmp(0, 0);
    bmp.SetImage(img);
    return bmp;
}

}  // namespace

// A value past the table gives the empty section, the same result as ftNone.
std::string FavoritSection(TFavoritTyp typ) {
    return typ < kFavoritTypCount ? kKinds[typ].section : "";
}

TNbxFavoritEdit::TNbxFavoritEdit(vcl::TComponent* owner) : TNbxBaseListEdit(owner) {
    // The name lookup runs on every change, also on the ones Qt makes itself (undo).
    QObject::connect(Line(), &QLineEdit::textChanged, Line(),
                     [this] { vcl::GuardEvent([this] { TextChanged(); }); });
}

TNbxFavoritEdit::~TNbxFavoritEdit() = default;

// Clearing loaded_ makes the next use read the section of the new kind, and until then keeps
// SaveFavoriten from writing the old kind's keys into it. The order of the menu entries is the
// index that ListMenuItemClicked tests, so the entry for projects must stay third.
void TNbxFavoritEdit::SetFavoritTyp(TFavoritTyp typ) {
    typ_ = typ;
    loaded_ = false;
    std::vector<std::string> menu = {"Eintrag löschen", "alle Einträge löschen"};
    if (typ == ftProjekt) menu.push_back("beendete Projekte entfernen");
    SetListMenuItems(menu);
}

// Puts the bare key back on the lines. The missing tab is what tells ListVisibleChanged to build
// them again, with key and name in the new order.
void TNbxFavoritEdit::SetSortBySepText(bool v) {
    sortBySepText_ = v;
    // The lines are made anew with the name first or second.
    for (int i = 0; i < ListBox()->ItemCount(); ++i)
        ListBox()->SetItem(i, favoriten_.at(static_cast<std::size_t>(ListBox()->ItemObject(i))));
}

std::string TNbxFavoritEdit::FileName() const {
    const std::string dir = rtl::IncludeTrailingPathDelimiter(runtime::Suite().DirEntry(runtime::deFibu));
    return rtl::ResolveFileName(dir, "Fibu.Itm");
}

// Rebuilds keys and list lines from the file, dropping unsaved changes. For ftNone it leaves
// loaded_ false, as there is no section to read.
void TNbxFavoritEdit::LoadFavoriten() {
    favoriten_.clear();
    ListBox()->ClearItems();
    if (typ_ == ftNone) return;
    std::vector<std::string> keys;
    // The empty key stands for the line showing emptyItemText_. It exists only in memory and sorts
    // before the others.
    if (!emptyItemText_.empty()) keys.emplace_back();
    rtl::TIniFile ini(FileName());
    // Entries are numbered from 0 without gaps, and the first missing or empty one ends the
    // reading: with 0, 1 and 3 present, 3 is not reached.
    for (int i = 0;; ++i) {
        std::string v = ini.ReadString(FavoritSection(typ_), std::to_string(i), "");
        if (v.empty()) break;
        // Only the part before the first blank is the key, so "1200 Bank" yields "1200".
        const auto blank = v.find(' ');
        if (blank != std::string::npos) v.resize(blank);
        if (v.empty()) break;
        keys.push_back(v);
    }
    for (const std::string& k : keys)
        if (std::find(favoriten_.begin(), favoriten_.end(), k) == favoriten_.end()) favoriten_.push_back(k);
    // AddThisToFavoriten searches its insertion place with lower_bound, which needs this order.
    std::sort(favoriten_.begin(), favoriten_.end());
    // The lines get only the key for now, which avoids a library read per favourite on loading;
    // ListVisibleChanged adds the names once the list is shown.
    for (std::size_t i = 0; i < favoriten_.size(); ++i)
        ListBox()->AddItem(favoriten_[i], static_cast<std::intptr_t>(i));
    loaded_ = true;
}

// Replaces the whole section. Without the loaded_ test, an edit that was never used would wipe the
// stored favourites. No method here calls it, so changes stay in memory until the edit's user
// saves them.
void TNbxFavoritEdit::SaveFavoriten() {
    if (typ_ == ftNone || !loaded_) return;
    rtl::TStringList lines;
    int n = 0;
    // The number advances only for keys that are written, so leaving out the empty key makes no
    // gap: "", "1000", "1200" become 0=1000 and 1=1200.
    for (const std::string& k : favoriten_)
        if (!k.empty()) lines.Add(std::to_string(n++) + "=" + k);
    rtl::TIniFile ini(FileName());
    ini.ReplaceSection(FavoritSection(typ_), lines);
}

// The tab separates the two columns and also marks a line as complete for ListVisibleChanged.
// Whichever part comes first decides how the list sorts.
std::string TNbxFavoritEdit::LineOf(int favorite) {
    const std::string& key = favoriten_.at(static_cast<std::size_t>(favorite));
    const std::string name = key.empty() ? emptyItemText_ : LookupName(key);
    return sortBySepText_ ? name + "\t" + key : key + "\t" + name;
}

// The list has its own order after sorting or appending, so a favourite's line is found by its
// object and not by its position. Gives -1 if no line carries the index.
int TNbxFavoritEdit::LineOfFavorite(int favorite) const {
    for (int i = 0; i < ListBox()->ItemCount(); ++i)
        if (ListBox()->ItemObject(i) == favorite) return i;
    return -1;
}

// Adds the current text as a favourite; an empty text, the temporary group and keys already
// present are ignored.
void TNbxFavoritEdit::AddThisToFavoriten() {
    const std::string key = Text();
    if (key.empty() || (typ_ == ftPersonal && key == kTemporaryGroup)) return;
    if (!loaded_) LoadFavoriten();
    if (typ_ == ftNone) return;
    if (std::find(favoriten_.begin(), favoriten_.end(), key) != favoriten_.end()) return;
    // Inserting here keeps the keys sorted and gives the index for the new line's object.
    const auto at = std::lower_bound(favoriten_.begin(), favoriten_.end(), key);
    const int index = static_cast<int>(at - favoriten_.begin());
    favoriten_.insert(at, key);
    // The keys behind the new one moved up, so their objects follow. This must precede AddItem, or
    // the new line would be shifted too. With 1000 and 1400 present, adding 1200 gives index 1:
    // the object of 1400 goes from 1 to 2 and the new line gets 1.
    for (int i = 0; i < ListBox()->ItemCount(); ++i)
        if (ListBox()->ItemObject(i) >= index) ListBox()->SetItemObject(i, ListBox()->ItemObject(i) + 1);
    ListBox()->AddItem(key, index);
    ListBox()->SetItemIndex(ListBox()->ItemCount() - 1);
}

// Closes the gap in the objects once both the key and its line are gone, keeping the order of the
// lines.
void TNbxFavoritEdit::Renumber() {
    // The list objects follow the favourites' places after a removal.
    std::vector<std::pair<std::string, int>> lines;
    for (int i = 0; i < ListBox()->ItemCount(); ++i)
        lines.emplace_back(ListBox()->Item(i), static_cast<int>(ListBox()->ItemObject(i)));
    std::vector<int> objects;
    for (auto& l : lines)
        objects.push_back(l.second);
    std::vector<int> sorted = objects;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < ListBox()->ItemCount(); ++i) {
        // The new object is the rank among the remaining ones, which are distinct. After favourite
        // 1 was removed, the objects 0, 3, 2 sort to 0, 2, 3 and become 0, 2, 1.
        const int rank = static_cast<int>(
            std::lower_bound(sorted.begin(), sorted.end(), objects[static_cast<std::size_t>(i)]) -
            sorted.begin());
        ListBox()->SetItemObject(i, rank);
    }
}

// Removes projects that have ended or that the library no longer finds.
void TNbxFavoritEdit::PurgeFavoriten() {
    if (!loaded_) LoadFavoriten();
    const rtl::TDateTime today = rtl::Date();
    // Runs from the end so that erasing a key does not move those still to be checked.
    for (int f = static_cast<int>(favoriten_.size()) - 1; f >= 0; --f) {
        const std::string key = favoriten_[static_cast<std::size_t>(f)];
        if (key.empty()) continue;
        runtime::TDokumentRec rec;
        // The record goes to the library with all fields zero except the two set here, which
        // identify the document.
        std::memset(static_cast<void*>(&rec), 0, sizeof rec);
        rec.DokTyp = static_cast<runtime::TAllDokTyp>(0);
        rec.Name = rtl::Utf8Left(KeyOfDisplay(0, key), 12);
        const bool found = runtime::BraskoData().BraskoReadDokument(rec, 0);
        // A project stays if it is found and its PostAusDat is unset (1 or less) or after today; a
        // date equal to today already removes it.
        if (found && !(rec.PostAusDat > 1 && rec.PostAusDat <= today)) continue;
        favoriten_.erase(favoriten_.begin() + f);
        // The line has to go before the higher objects are lowered; otherwise the next favourite
        // would also carry f and could be taken for the removed one.
        if (const int line = LineOfFavorite(f); line >= 0) ListBox()->DeleteItem(line);
        for (int i = 0; i < ListBox()->ItemCount(); ++i)
            if (ListBox()->ItemObject(i) > f) ListBox()->SetItemObject(i, ListBox()->ItemObject(i) - 1);
    }
}

// A handler in OnListMenuClick replaces the built-in actions entirely. The indexes are those of
// the menu made by SetFavoritTyp.
void TNbxFavoritEdit::ListMenuItemClicked(int menuIndex) {
    if (OnListMenuClick) {
        TNbxBaseListEdit::ListMenuItemClicked(menuIndex);
        return;
    }
    if (!loaded_) LoadFavoriten();
    if (menuIndex == 0) {
        const int line = ListBox()->ItemIndex();
        if (line < 0) return;
        const int f = static_cast<int>(ListBox()->ItemObject(line));
        // The line for the empty key belongs to the control and cannot be deleted by the user.
        if (favoriten_.at(static_cast<std::size_t>(f)).empty()) return;
        favoriten_.erase(favoriten_.begin() + f);
        ListBox()->DeleteItem(line);
        Renumber();
    } else if (menuIndex == 1) {
        const bool keepEmpty = !emptyItemText_.empty();
        favoriten_.clear();
        ListBox()->ClearItems();
        if (keepEmpty) {
            // The key must be in place first, because LineOf(0) reads it from favoriten_.
            favoriten_.emplace_back();
            ListBox()->AddItem(LineOf(0), 0);
        }
    } else if (menuIndex == 2) {
        PurgeFavoriten();
    }
}

// Besides returning the name, each call sets unknownInput_ anew: it becomes true only if a
// non-empty key was looked up and not found. Kinds without a lookup return an empty name and do
// not count as unknown.
std::string TNbxFavoritEdit::LookupName(const std::string& rawKey) {
    unknownInput_ = false;
    if (rawKey.empty()) return emptyItemText_;
    auto& lib = runtime::BraskoData();
    Lookup kind = kKinds[typ_].lookup;
    const std::string trimmed(rtl::Trim(rawKey));
    // More than four characters mean an address: "1200" is read as an account, "10000" as an
    // address.
    if (kind == Lookup::AccountOrAddress) kind = trimmed.size() > 4 ? Lookup::Address : Lookup::Account;
    std::string name;
    bool found = false;
    switch (kind) {
        case Lookup::None:
            return {};
        case Lookup::Account: {
            runtime::TKontoRec rec;
            std::memset(static_cast<void*>(&rec), 0, sizeof rec);
            rec.Nr = rtl::Utf8Left(rawKey, 5);
            found = lib.BraskoReadKonto(rec);
            name = rec.Name.Str();
            break;
        }
        case Lookup::Address: {
            runtime::TAdressenRec rec;
            std::memset(static_cast<void*>(&rec), 0, sizeof rec);
            rec.Nr = rtl::Utf8Left(rawKey, 5);
            found = lib.BraskoReadAdresse(rec, 0);
            name = rec.Name.Str();
            break;
        }
        case Lookup::CostCentre:
            found = lib.BraskoReadKostenstelle(rtl::Utf8Left(rawKey, 8), name);
            break;
        case Lookup::Project: {
            runtime::TDokumentRec rec;
            std::memset(static_cast<void*>(&rec), 0, sizeof rec);
            // The edit shows the number in the mask of its document kind, while the library
            // searches by the stored key, so it is converted before being cut to the field's
            // length.
            rec.Name = rtl::Utf8Left(KeyOfDisplay(0, rawKey), 12);
            found = lib.BraskoReadDokument(rec, 0);
            name = rec.Betreff.Str();
            break;
        }
        case Lookup::Employee: {
            if (rawKey == kTemporaryGroup) return "Zeitweilige Gruppe";
            runtime::TPersonalRec rec;
            std::memset(static_cast<void*>(&rec), 0, sizeof rec);
            rec.Nr = rtl::Utf8Left(rawKey, 9);
            found = lib.BraskoReadPersonal(rec, 0);
            // The name gets the one-character ID in front, as in "[A] name"; the ID is a single
            // CP1252 byte and needs converting by itself.
            if (found)
                name = std::string("[") + rtl::Cp1252ToUtf8(std::string(1, rec.ID)) + "] " + rec.Name.Str();
            break;
        }
        case Lookup::WageType:
            found = lib.BraskoReadLohnart(rtl::Utf8Left(rawKey, 3), name);
            // These keys get a fixed name only if the library has no wage type of its own under
            // them.
            if (!found) {
                if (rawKey == "***") return "Arbeitszeitausgleich";
                if (rawKey == "###") return "Überstunden ausbezahlt";
                if (rawKey == "---") return "Korrektur Überstunden/Urlaub";
            }
            break;
        case Lookup::TimeRegime:
            found = lib.BraskoReadZeitRegime(rtl::Utf8Left(rawKey, 3), name);
            break;
        case Lookup::WorkOrder:
            // The numbers 15, 13 and 14 pick the mask for work orders, contracts and plants;
            // WndProc uses the same ones in the opposite direction.
            found = lib.BraskoReadAuftrag(rtl::Utf8Left(KeyOfDisplay(15, rawKey), 12), name);
            break;
        case Lookup::Contract:
            found = lib.BraskoReadVertrag(rtl::Utf8Left(KeyOfDisplay(13, rawKey), 12), name);
            break;
        case Lookup::Plant:
            found = lib.BraskoReadAnlage(rtl::Utf8Left(KeyOfDisplay(14, rawKey), 8), name);
            break;
        case Lookup::Resource:
            found = lib.BraskoReadRessource(rtl::Utf8Left(rawKey, 5), name);
            break;
        // Already replaced by Account or Address above; listed so that the switch names every
        // value.
        case Lookup::AccountOrAddress:
            break;
    }
    if (!found) {
        unknownInput_ = true;
        return "<unbekannt>";
    }
    return std::string(rtl::Trim(name));
}

std::string TNbxFavoritEdit::GetFirstItem() {
    const std::string name = LookupName(Text());
    // The handler runs after the lookup, so UnknownInput() already describes the current key, but
    // before the name is handed to TakeSepText.
    if (OnSepTextSetted) OnSepTextSetted(this);
    TakeSepText(name);
    return name;
}

void TNbxFavoritEdit::UpdateSepText() {
    GetFirstItem();
}

void TNbxFavoritEdit::TextChanged() {
    // During an extended query the text beside the edit holds the query's description, which a
    // lookup for the emptied edit would overwrite.
    if (typ_ == ftNone || !extendedQuery_.empty()) return;
    UpdateSepText();
}

// Loads ahead of the base class, so the favourites are there for completion from the first key on.
void TNbxFavoritEdit::DoEnter() {
    if (!loaded_) LoadFavoriten();
    TNbxBaseListEdit::DoEnter();
}

void TNbxFavoritEdit::ListAboutToShow() {
    // Loaded before the list is placed, so that its height fits the favourites.
    if (!loaded_) LoadFavoriten();
    TNbxBaseListEdit::ListAboutToShow();
}

// Also called when the list closes, where there is nothing to do.
void TNbxFavoritEdit::ListVisibleChanged() {
    if (!ListBox()->Visible()) return;
    if (!loaded_) LoadFavoriten();
    // Only lines without a tab still lack their name, so opening the list again does not repeat
    // the library reads for finished lines.
    for (int i = 0; i < ListBox()->ItemCount(); ++i)
        if (ListBox()->Item(i).find('\t') == std::string::npos)
            ListBox()->SetItem(i, LineOf(static_cast<int>(ListBox()->ItemObject(i))));
    // Sorting needs the complete lines and changes their positions, hence the selection is set
    // afterwards and through the object.
    ListBox()->Sort();
    const auto it = std::find(favoriten_.begin(), favoriten_.end(), Text());
    ListBox()->SetItemIndex(
        it == favoriten_.end() ? -1 : LineOfFavorite(static_cast<int>(it - favoriten_.begin())));
    ResetExtendedMode();
}

void TNbxFavoritEdit::ListItemClicked() {
    const int line = ListBox()->ItemIndex();
    if (line < 0) return;
    const int f = static_cast<int>(ListBox()->ItemObject(line));
    if (f < 0 || f >= static_cast<int>(favoriten_.size())) return;
    ShowText(QString::fromStdString(favoriten_[static_cast<std::size_t>(f)]));
    // With the whole key selected, the next typed character replaces it.
    Line()->selectAll();
    ChangedByUser();
    ResetExtendedMode();
}

// Applies the keystroke first and then works on the resulting text, completing it from the
// favourites.
void TNbxFavoritEdit::Input(TInput kind, char32_t key) {
    if (ReadOnly()) return;
    if (!loaded_) LoadFavoriten();
    CompletingInput(kind, key);
    const std::string typed = Text();
    int f = -1;
    // Deleting never completes, or the removed characters would come straight back; it only marks
    // a favourite that matches exactly.
    if (kind == TInput::Delete) {
        const auto it = std::find(favoriten_.begin(), favoriten_.end(), typed);
        if (it != favoriten_.end()) f = static_cast<int>(it - favoriten_.begin());
    } else if (!typed.empty()) {
        f = IndexOfPrefixPart(favoriten_, typed, 0);
        if (f >= 0) {
            // Counted in QString characters, as the selection is, and not in UTF-8 bytes. Typing
            // "12" with the favourite "1200" gives n = 2 and selects the last two characters, so
            // typing on overwrites the suggestion.
            const int n = static_cast<int>(QText().size());
            ShowText(QString::fromStdString(favoriten_[static_cast<std::size_t>(f)]));
            SetSel(n, static_cast<int>(QText().size()) - n);
        }
    }
    ListBox()->SetItemIndex(f < 0 ? -1 : LineOfFavorite(f));
    ResetExtendedMode();
    ChangedByUser();
}

// --- Picker --------------------------------------------------------------------------------------------

void TNbxFavoritEdit::DoButtonClick() {
    if (OnButtonClick) {
        TNbxBaseListEdit::DoButtonClick();
        return;
    }
    const Picker picker = kKinds[typ_].picker;
    if (picker == Picker::None) return;
    std::int32_t flags = 0x100;
    if (typ_ == ftAdrDSGVO) flags |= 0x20000;
    // The edit's handle goes along in the call record because the chosen record comes back as a
    // window message, which WndProc receives; nothing is read from rec here afterwards.
    runtime::TBraskoCallRec rec = runtime::MakeBraskoCallRec(static_cast<std::uint32_t>(Handle()),
                                                             LabelCaption() + " auswählen", flags, Text());
    auto& lib = runtime::BraskoData();
    switch (picker) {
        case Picker::Konten:
            lib.BraskoKontenDialog(&rec);
            break;
        case Picker::Kostenstellen:
            lib.BraskoKostenstellenDialog(&rec);
            break;
        case Picker::AddressIn:
            lib.BraskoAddressNrInDialog(&rec);
            break;
        case Picker::AddressOut:
            lib.BraskoAddressNrOutDialog(&rec);
            break;
        case Picker::Projekt:
            lib.BraskoProjektDialog(&rec);
            break;
        case Picker::Address:
            lib.BraskoAddressDialog(&rec);
            break;
        case Picker::Personal:
            lib.BraskoPersonalDialog(&rec);
            break;
        case Picker::Lohnarten:
            lib.BraskoLohnartenDialog(&rec);
            break;
        case Picker::ZeitRegime:
            lib.BraskoZeitRegimeDialog(&rec);
            break;
        case Picker::Vertrag:
            // Contracts, plants and work orders share one dialog, told apart by the second
            // argument.
            lib.BraskoVertragDialog(&rec, runtime::vkVertrag);
            break;
        case Picker::Anlage:
            lib.BraskoVertragDialog(&rec, runtime::vkAnlage);
            break;
        case Picker::Auftrag:
            lib.BraskoVertragDialog(&rec, runtime::vkAuftrag);
            break;
        case Picker::Ressourcen:
            lib.BraskoRessourcenDialog(&rec);
            break;
        case Picker::None:
            break;
    }
}

// The text must be set first, since AddThisToFavoriten takes the key from it. The flag only
// decides whether the favourite is added before or after the extended query ends; the change is
// reported once, at the end.
void TNbxFavoritEdit::TakePicked(const std::string& text, bool addBeforeReset) {
    ShowText(QString::fromStdString(text));
    if (addBeforeReset) {
        AddThisToFavoriten();
        ResetExtendedMode();
    } else {
        ResetExtendedMode();
        AddThisToFavoriten();
    }
    ChangedByUser();
}

// Takes the key out of the record a picker sends. The offsets count bytes to the short string and
// must agree with the library's record layouts. A null record changes nothing, but the message
// still counts as handled and does not reach the base class.
void TNbxFavoritEdit::WndProc(vcl::TMessage& m) {
    const void* rec = reinterpret_cast<const void*>(m.WParam);
    switch (m.Msg) {
        case WM_BRASKO_ADRESSE:
            if (rec) TakePicked(ShortStringAt(rec, 1), true);
            return;
        case WM_BRASKO_PERSONAL:
            if (rec) TakePicked(ShortStringAt(rec, 1), false);
            return;
        case WM_BRASKO_PROJEKT:
            if (rec) TakePicked(ShortStringAt(rec, 43), false);
            return;
        case WM_BRASKO_KONTO:
        case WM_BRASKO_KOSTENSTELLE:
            if (rec) TakePicked(ShortStringAt(rec, 0), true);
            return;
        case WM_BRASKO_VERTRAG:
        case WM_BRASKO_ANLAGE:
        case WM_BRASKO_AUFTRAG: {
            const int kind = m.Msg == WM_BRASKO_VERTRAG ? 13 : m.Msg == WM_BRASKO_ANLAGE ? 14 : 15;
            // The record carries the stored key, so it is put into the mask of its kind before it
            // is shown and added.
            if (rec) TakePicked(DisplayOfKey(kind, ShortStringAt(rec, 0)), false);
            return;
        }
        case WM_BRASKO_LOHNART:
        case WM_BRASKO_ZEITREGIME:
        case WM_BRASKO_RESSOURCE:
            if (rec) TakePicked(ShortStringAt(rec, 0), false);
            return;
        default:
            TNbxBaseListEdit::WndProc(m);
    }
}

// --- Extended selection ----------------------------------------------------------------------------------

void TNbxFavoritEdit::SetExtendedAuswahl(bool v) {
    // The button's existence is the property itself, so setting the same value again must not
    // create a second button or widen the label's spacing twice.
    if (v == ExtendedAuswahl()) return;
    if (v) {
        extendedButton_ = new vcl::TSpeedButton(this);
        // The button is a sibling of the edit, not its child, so the overrides below have to carry
        // over parent, position, visibility and enabling.
        extendedButton_->SetParent(Parent());
        extendedButton_->SetGlyph(FilterGlyph(false));
        extendedButton_->SetNumGlyphs(2);
        extendedButton_->SetHint("erweiterte Auswahl");
        extendedButton_->Widget()->setCursor(Qt::ArrowCursor);
        extendedButton_->OnClick = [this](vcl::TObject*) { ExtendedClick(); };
        // The button is a square of the edit's height, so the label spacing grows by that much.
        SetLabelRightSpacing(LabelRightSpacing() + Height());
    } else {
        SetLabelRightSpacing(LabelRightSpacing() - extendedButton_->Width());
        delete extendedButton_;
        extendedButton_ = nullptr;
    }
    PlaceExtendedButton();
}

void TNbxFavoritEdit::PlaceExtendedButton() {
    if (!extendedButton_) return;
    if (extendedButton_->Parent() != Parent()) extendedButton_->SetParent(Parent());
    // A square one pixel to the right of the edit: with left 120 and width 160 it starts at 281.
    extendedButton_->SetBounds(Left() + Width() + 1, Top(), Height(), Height());
    extendedButton_->SetVisible(Visible());
}

void TNbxFavoritEdit::SetParent(vcl::TWinControl* parent) {
    TNbxBaseListEdit::SetParent(parent);
    PlaceExtendedButton();
}

void TNbxFavoritEdit::SetBounds(int left, int top, int width, int height) {
    TNbxBaseListEdit::SetBounds(left, top, width, height);
    PlaceExtendedButton();
}

void TNbxFavoritEdit::SetVisible(bool v) {
    TNbxBaseListEdit::SetVisible(v);
    if (extendedButton_) extendedButton_->SetVisible(v);
    // A hidden edit keeps no extended query.
    if (!v) ResetExtendedMode();
}

void TNbxFavoritEdit::SetReadOnly(bool v) {
    TNbxBaseListEdit::SetReadOnly(v);
    // The button changes the value too, so it is locked with the edit, and lifting read-only does
    // not enable it on a disabled edit.
    if (extendedButton_) extendedButton_->SetEnabled(Enabled() && !v);
}

// Works as a toggle: an active query is dropped, otherwise the dialog asks for one.
void TNbxFavoritEdit::ExtendedClick() {
    if (ReadOnly()) return;
    if (!extendedQuery_.empty()) {
        SetExtendedMode(false);
    } else {
        rtl::TStringList fields;
        for (const std::string& f : UserFields)
            fields.Add(f);
        fields.Sort();
        std::string info = extendedQueryInfo_, query = extendedQuery_;
        // Works on copies, so cancelling leaves the query as it was and reports no change.
        if (!runtime::ShowExtendedSelection(LabelCaption(), extendedTyp_, typ_, &fields, info, query)) return;
        // Both strings must be set before the mode is switched: SetExtendedMode shows the info,
        // and TextChanged recognises the mode by the query. An empty query from the dialog
        // switches the mode off.
        extendedQuery_ = query;
        extendedQueryInfo_ = info;
        SetExtendedMode(!query.empty());
    }
    ChangedByUser();
}

// Switches text, hint, glyph and colours together. The flag makes a call that comes back in during
// the switch return at once.
void TNbxFavoritEdit::SetExtendedMode(bool on) {
    if (inModeChange_) return;
    inModeChange_ = true;
    if (on) {
        ShowText(QString());
        TakeSepText(extendedQueryInfo_);
        if (extendedButton_) {
            extendedButton_->SetHint("erweiterte Auswahl zurücksetzen");
            extendedButton_->SetGlyph(FilterGlyph(true));
        }
        SetFocusedColor(vcl::clAqua);
        SetEnabledColor(vcl::clAqua);
    } else {
        // Cleared first, so that code running during the rest of the switch already sees the query
        // as ended.
        extendedQuery_.clear();
        extendedQueryInfo_.clear();
        if (extendedButton_) {
            extendedButton_->SetHint("erweiterte Auswahl");
            extendedButton_->SetGlyph(FilterGlyph(false));
        }
        SetFocusedColor(kFocusedEditColor);
        SetEnabledColor(vcl::clWindow);
        // With an empty edit the query's description would remain standing, so it gives way to the
        // text for the empty key, or to nothing.
        if (Text().empty()) TakeSepText(emptyItemText_.empty() ? std::string() : LookupName(""));
    }
    inModeChange_ = false;
}

// Does nothing without an active query, so the input paths can call it unconditionally.
void TNbxFavoritEdit::ResetExtendedMode() {
    if (!extendedQuery_.empty()) SetExtendedMode(false);
}

// Brings back a saved query without the dialog and, unlike ExtendedClick, without reporting a user
// change.
void TNbxFavoritEdit::RestoreExtendedMode(const std::string& query, const std::string& info) {
    extendedQuery_ = query;
    extendedQueryInfo_ = info;
    if (!query.empty()) SetExtendedMode(true);
}

}  // namespace ui
