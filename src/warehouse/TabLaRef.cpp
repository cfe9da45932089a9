/*
 * Keeps article groups and their members in one table, each row holding its list as packed
 * TLaRefPosRec entries in POSDATA. Rows with ID "G" are groups listing articles; rows with ID "R"
 * belong to one article and list the groups it is in. A member change therefore stores the group
 * row first and then the reference row, through a second instance of the table. The methods share
 * posArray_, the list of one row, and lastPosArrayRecNo_, the key of that row, with -1 for no
 * valid list. Lookups, stock totals from PosTable, queries and report fields build on these lists.
 */
#include "warehouse/TabLaRef.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/CursorStack.h"
#include "runtime/Rounding.h"
#include "runtime/VrTypes.h"
#include "tables/TableMessages.h"
#include "tables/XBaseLiteral.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaPos.h"

namespace warehouse {

using tables::XBaseLiteral;

// clang-format off
const tables::TFieldRec LaRefFieldRecs[kLaRefNumFields] = {
    {"PRFX", 'C', 3, 0, "Ort", 3, nullptr, 0x202},
    {"NR", 'C', 20, 0, "Artikelgruppe", 20, nullptr, 0x142},
    {"ID", 'C', 1, 0, "ID", 3, nullptr, 0x4},
    {"TYP", 'C', 1, 0, "Typ", 3, nullptr, 0x4},
    {"BEZUG", 'C', 23, 0, nullptr, 0, nullptr, 0x0},
    {"KURZTEXT", 'C', 80, 0, "Beschreibung", 40, nullptr, 0xa},
    {"MATANZ", 'N', 8, 0, "Materialien", 10, "0", 0x1},
    {"MATINLAGER", 'N', 8, 0, "Im Lager", 10, "0", 0x1},
    {"MIDEK", 'N', 10, 3, "Mittlerer EK", 10, "0.00#", 0x23},
    {"LASTEK", 'N', 10, 3, "Letzter EK", 10, "0.00#", 0x23},
    {"LASTZU", 'N', 12, 6, "Letzter Zugang", 10, "0.00#", 0x3},
    {"GESBESTAND", 'N', 10, 3, "Bestand", 10, "0.00#", 0x3},
    {"ANLAGEDAT", 'D', 8, 0, "angelegt am", 10, nullptr, 0x802},
    {"LASTWANTED", 'D', 8, 0, "letzte Benutzung", 9, nullptr, 0x2000},
    {"CHANGED", 'N', 12, 6, nullptr, 0, nullptr, 0x4004},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, 0x8004},
    {"POSDATA", 'M', 10, 0, nullptr, 0, nullptr, 0x4},
    {"BOOK", 'L', 1, 0, nullptr, 0, nullptr, 0x4},
    {"SEL", 'C', 1, 0, nullptr, 0, nullptr, 0x4},
};

// The S tags leave out deleted rows, the Q tags have no condition. Text keys are upper-cased, so a
// search key has to be too. STYPPRFXNR is 1 + 1 + 3 + 20 = 25 characters wide, which the key
// builders below rely on. SBEZUG takes in groups only and sorts the children of one parent by the
// first 40 characters of their description.
const tables::TIndexRec LaRefIndexRecs[kLaRefNumIndexes] = {
    {"SNR", "UPPER(NR)", ".not.deleted()", "Artikelgruppe unabh. vom Lagerort"},
    {"SPRFXNR", "UPPER(PRFX+NR)", ".not.deleted()", "Artikelgruppe"},
    {"STYPPRFXNR", "UPPER(ID+TYP+PRFX+NR)", ".not.deleted()"},
    {"SIDPRFXNR", "UPPER(ID+PRFX+NR)", ".not.deleted()"},
    {"SSEL", "UPPER(SEL)", ".not.deleted()"},
    {"SID", "UPPER(ID)", ".not.deleted()"},
    {"SIDTYPNR", "UPPER(ID+TYP+NR)", ".not.deleted()"},
    {"SIDNR", "UPPER(ID+NR)", ".not.deleted()"},
    {"SBEZUG", "UPPER(BEZUG+LEFT(KURZTEXT,40))", ".not.deleted().and.ID==\"G\""},
    {"QNR", "UPPER(NR)"},
    {"QID", "UPPER(ID)"},
    {"QTYP", "UPPER(TYP)"},
    {"QPRFX", "UPPER(PRFX)"},
    {"QSEL", "UPPER(SEL)"},
    {"QBOOK", "BOOK"},
};
// clang-format on

namespace {

// Size of one entry inside POSDATA. Entries are stored as raw memory, so the layout of
// TLaRefPosRec is a file format: a changed size or field order would make stored lists unreadable.
constexpr std::size_t kEntrySize = sizeof(TLaRefPosRec);

tables::TTableDef LaRefDef(std::string directory) {
    tables::TTableDef d;
    d.TableName = "LaRef.dbf";
    d.DirEntry = runtime::deLager;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = LaRefFieldRecs;
    d.NumFields = kLaRefNumFields;
    d.IndexRecs = LaRefIndexRecs;
    d.NumIndexes = kLaRefNumIndexes;
    d.sDBFName = "LaRef";
    d.sArtikel = "die";
    d.sEndung = "e";
    d.sEndungMehrzahl = "n";
    d.sName = "Artikelgruppe";
    d.TransRecSize = sizeof(TLaRefRec);
    d.TransMsg = WM_LAREFREC;
    d.UniqueMode = tables::TUniqueMode::umNextFree;
    // The tag for unique numbers covers PRFX and NR together, so the same group number may exist
    // at two locations.
    d.UniqueIndex = kLaRefTagSPRFXNR;
    d.UniqueStart = "0000000001";
    return d;
}

// Compares numbers without regard to case and outer blanks, since fields come back padded to their
// width: "m001" and "M001   " are the same number.
bool SameNr(std::string_view a, std::string_view b) {
    return rtl::UpperCase(rtl::Trim(a)) == rtl::UpperCase(rtl::Trim(b));
}

// Builds an entry for either direction, an article in a group or a group in a reference row.
// Fields not set here are zero, ID and Typ are cut to one character, and the creation day is
// stored without a time.
TLaRefPosRec NewEntry(std::string_view ort, std::string_view lief, std::string_view nr, std::string_view id,
                      std::string_view typ) {
    TLaRefPosRec e{};
    e.Ort = ort;
    e.Lief = lief;
    e.Nr = nr;
    e.ID = rtl::Utf8Left(id, 1);
    e.Typ = rtl::Utf8Left(typ, 1);
    e.AnlageDat = std::floor(rtl::Date());
    return e;
}

// Remembers position and tag of a table and puts them back.
struct TPlaceGuard {
    tables::TNbxTable& t;
    std::uint32_t recNo;
    int order;
    explicit TPlaceGuard(tables::TNbxTable& table)
        : t(table), recNo(table.RecNo()), order(table.GetOrder()) {}
    // Unlocks first, which also releases the row lock on every early return of the functions that
    // take one. The tag comes back before the row, and a table that stood on no record is not
    // moved.
    ~TPlaceGuard() {
        t.Unlock();
        if (t.GetOrder() != order) t.SetOrder(order);
        if (recNo > 0) t.Go(recNo);
    }
};

}  // namespace

void ShowGroupCycle(std::string_view key) {
    tables::ShowTableError("Die Artikelgruppe \"" + rtl::Trim(key) +
                           "\" ist ihre eigene übergeordnete Gruppe. Die Gruppenstruktur muss "
                           "korrigiert werden.");
}

// --- Keys and POSDATA ------------------------------------------------------------------------

std::string LaRefKey(std::string_view id, std::string_view typ, std::string_view prfx, std::string_view nr) {
    // Each part is filled to its fixed width; a short or empty type would otherwise shift location
    // and number out of their places in the tag STYPPRFXNR.
    return LaKey({LaPad(id, 1), LaPad(typ, 1), LaPad(prfx, 3), nr}, 25);
}

// Key of the reference row of a member. An entry with a location is a stock position and is filed
// under type "*", one without a location under its own article type. The supplier takes the place
// of the location: 001 / ABC / M002 is found under R, *, ABC, M002.
std::string LaRefBackKey(const TLaRefPosRec& entry) {
    std::string kind = rtl::Trim(entry.Ort.Str()).empty() ? entry.Typ.Str() : std::string("*");
    return LaRefKey("R", kind, entry.Lief.Str(), entry.Nr.Str());
}

// Brings old entries to the present form. Entries that have a number are skipped and the old bytes
// are cleared after the move, so running it again changes nothing; it is called on reading as well
// as on writing.
void UpgradePosEntries(TLaRefPosArray& entries) {
    for (TLaRefPosRec& e : entries) {
        if (!rtl::Trim(e.Nr.Str()).empty()) continue;
        // Older files kept the number as a short string in Reserve1.
        std::size_t len = std::min<std::size_t>(e.Reserve1[0], 15);
        // Byte 0 holds the length and the text begins at byte 1: a length of 4 takes bytes 1 to 4.
        // The cap of 15 bounds what is read if the length byte is larger.
        std::string old(reinterpret_cast<const char*>(e.Reserve1 + 1), len);
        e.Nr.AssignBytes(old.substr(0, 20));
        std::memset(e.Reserve1, 0, sizeof e.Reserve1);
    }
}

// The number of entries follows from the length of the bytes alone. The division drops an
// incomplete entry at the end: two and a half entries give two.
TLaRefPosArray DecodePosData(std::string_view bytes) {
    TLaRefPosArray entries(bytes.size() / kEntrySize);
    if (!entries.empty())
        std::memcpy(static_cast<void*>(entries.data()), bytes.data(), entries.size() * kEntrySize);
    UpgradePosEntries(entries);
    return entries;
}

// Works on a copy, so the caller's list is not changed by the upgrade.
std::string EncodePosData(const TLaRefPosArray& entries) {
    TLaRefPosArray copy = entries;
    UpgradePosEntries(copy);
    return std::string(reinterpret_cast<const char*>(copy.data()), copy.size() * kEntrySize);
}

// --- Construction ------------------------------------------------------------------------------

TNbxLaRefTable::TNbxLaRefTable(std::string directory) : TNbxLLTable(LaRefDef(std::move(directory))) {
    LLFileMask = "LaRef??";
}

TNbxLaRefTable::~TNbxLaRefTable() {
    CloseTempTable();
}

void TNbxLaRefTable::CloseTempTable() {
    if (tempTable_ && tempTable_->Active()) tempTable_->Close();
    tempTable_.reset();
}

// Opens a second instance on the same directory at first use and keeps it until CloseTempTable. It
// has its own row, tag and list, so work on a reference row does not move this table. A failed
// open throws and stores nothing, so the next call tries again.
TNbxLaRefTable* TNbxLaRefTable::GetTempTable() {
    if (!tempTable_) {
        auto t = std::make_unique<TNbxLaRefTable>(DatabaseName());
        if (!t->Open()) throw std::runtime_error("LaRef");
        t->SetSpeedMode(true);
        tempTable_ = std::move(t);
    }
    return tempTable_.get();
}

void TNbxLaRefTable::SetupSpecialFields() {
    TNbxLLTable::SetupSpecialFields();
    for (const char* name : {"GESBESTAND", "MATANZ", "MATINLAGER"})
        if (tables::TField* f = FindField(name))
            f->OnGetText = [this](tables::TField& field, std::string& text, bool) {
                // Columns a group kind does not fill stay empty.
                text = b_calcFields && !field.IsNull()
                           ? rtl::FormatFloat(field.DisplayFormat.empty() ? "0" : field.DisplayFormat,
                                              field.AsFloat())
                           : std::string();
            };
    // Location "###" is shown as an empty text.
    if (tables::TField* f = FindField("PRFX"))
        f->OnGetText = [](tables::TField& field, std::string& text, bool) {
            std::string v = rtl::Trim(field.AsString());
            text = v == "###" ? std::string() : v;
        };
    if (tables::TField* f = FindField("LASTZU"))
        f->OnGetText = [this](tables::TField& field, std::string& text, bool) {
            // The column holds a day number, shown as a date. A value of 0 means no receipt and
            // gives an empty text instead of a date.
            double v = field.AsFloat();
            text = b_calcFields && v > 0 ? rtl::FormatDateTime("dd.mm.yyyy", v) : std::string();
        };
}

// --- Member-list cache ---------------------------------------------------------------------------

std::int64_t TNbxLaRefTable::CurrentCacheKey() {
    // Names the row a cached list belongs to: its record number, or a negative key while a row is
    // being inserted in data-set mode. GetPosArray and DoBeforePost compare this key with
    // lastPosArrayRecNo_.
    if (!InSpeedMode() && State() == tables::TDataSetState::dsInsert) {
        // A row being inserted has no record number yet: a key of its own, never -1.
        if (insertKey_ == 0) insertKey_ = -2 - static_cast<std::int64_t>(RecCount());
        // Set once per insert and then kept, so the list stays valid even if the record count
        // changes meanwhile. With 20 rows the key is -22, which can collide neither with a record
        // number nor with the -1 for no list.
        return insertKey_;
    }
    // Any call outside an insert clears the key, so that the next insert gets a fresh one.
    insertKey_ = 0;
    return static_cast<std::int64_t>(RecNo());
}

// An empty list is a success with empty bytes; false is returned only when fewer or more bytes
// arrive than the memo announces. A row being inserted in data-set mode has nothing stored yet and
// counts as empty.
bool TNbxLaRefTable::ReadPosData(std::string& bytes) {
    bytes.clear();
    if (State() == tables::TDataSetState::dsInsert && !InSpeedMode()) return true;
    std::size_t len = GetBlobLength("POSDATA");
    if (len == 0) return true;
    if (GetBlob("POSDATA", bytes) != len) {
        ShowLaInternalError("Fehler beim Laden des PosArray");
        return false;
    }
    return true;
}

// Reads the memo only when the cached list belongs to another row, and returns a copy, so callers
// can change it without touching the cache. After a failed read the key is -1 and the next call
// reads again.
TLaRefPosArray TNbxLaRefTable::GetPosArray() {
    std::int64_t key = CurrentCacheKey();
    if (key != lastPosArrayRecNo_) {
        std::string bytes;
        if (!ReadPosData(bytes)) {
            posArray_.clear();
            lastPosArrayRecNo_ = -1;
            return posArray_;
        }
        posArray_ = DecodePosData(bytes);
        lastPosArrayRecNo_ = key;
    }
    return posArray_;
}

// Reads from the row on every call, whatever the cache holds, because the callers that change a
// list must start from the stored one. The list is left in posArray_ even without dst. The result
// is the number of entries, 0 for an empty memo and -1 on failure.
int TNbxLaRefTable::GetPosArray_SpeedMode(TLaRefPosArray* dst) {
    try {
        std::string bytes;
        if (!ReadPosData(bytes)) return -1;
        if (bytes.empty()) {
            posArray_.clear();
            if (dst) dst->clear();
            return 0;
        }
        posArray_ = DecodePosData(bytes);
        lastPosArrayRecNo_ = CurrentCacheKey();
        if (dst) *dst = posArray_;
        return static_cast<int>(posArray_.size());
    } catch (const std::exception&) {
        ShowLaInternalError("Fehler beim Laden des PosArray");
        return -1;
    }
}

// Looks into the list loaded last and loads nothing itself, so one of the loading calls has to
// come first. An index out of range gives a cleared entry and false.
bool TNbxLaRefTable::GetPosRec(int index, TLaRefPosRec& dst) {
    if (index < 0 || index >= static_cast<int>(posArray_.size())) {
        dst = TLaRefPosRec{};
        return false;
    }
    dst = posArray_[static_cast<std::size_t>(index)];
    return true;
}

// Writes the list without locking or committing. The callers take the row lock before and commit
// after it.
bool TNbxLaRefTable::WritePosArray() {
    try {
        UpgradePosEntries(posArray_);
        return PutBlob("POSDATA", posArray_.data(), posArray_.size() * kEntrySize);
    } catch (const std::exception&) {
        return false;
    }
}

void TNbxLaRefTable::DoBeforePost() {
    TNbxLLTable::DoBeforePost();
    if (State() != tables::TDataSetState::dsEdit && State() != tables::TDataSetState::dsInsert) return;
    // Only the list of this row: a cache of another row must not overwrite its members.
    if (lastPosArrayRecNo_ == -1 || lastPosArrayRecNo_ != CurrentCacheKey()) return;
    UpgradePosEntries(posArray_);
    PutBlob("POSDATA", posArray_.data(), posArray_.size() * kEntrySize);
    // The key of an insert ends with the post: from then on the row is known by its record number,
    // and the list has to be read under that.
    if (State() == tables::TDataSetState::dsInsert) lastPosArrayRecNo_ = -1;
}

void TNbxLaRefTable::DoBeforeEdit() {
    TNbxLLTable::DoBeforeEdit();
    // The row is read afresh for the edit, and a list cached before is dropped: another writer
    // may have added members since, and the post would write the old list over them.
    if (Engine().RecNo() > 0) Engine().Go(Engine().RecNo());
    lastPosArrayRecNo_ = -1;
}

void TNbxLaRefTable::DoBeforeCancel() {
    TNbxLLTable::DoBeforeCancel();
    lastPosArrayRecNo_ = -1;
}

// Stores posArray_ into the current row in one of two ways. Speed mode locks the row, writes the
// memo and commits directly. Otherwise the row goes through Edit and Post, and DoBeforePost writes
// the memo. A false result means the caller's posArray_ may differ from the stored list.
bool TNbxLaRefTable::StoreList() {
    if (InSpeedMode()) {
        if (!RLock()) return false;
        bool ok = WritePosArray() && Commit();
        Unlock();
        return ok;
    }
    DisableControls();
    try {
        // Edit runs DoBeforeEdit, which declares the cached list invalid. The changed list is
        // therefore set aside here and put back with its key afterwards; without that key
        // DoBeforePost would skip the memo and the change would be lost.
        TLaRefPosArray list = posArray_;
        if (!Edit()) {
            EnableControls();
            return false;
        }
        posArray_ = list;
        lastPosArrayRecNo_ = CurrentCacheKey();
        bool ok = Post();
        // A refused post is cancelled so the table does not stay in edit state; the member
        // functions ask for browse mode outside speed mode.
        if (!ok) Cancel();
        EnableControls();
        return ok;
    } catch (const std::exception&) {
        if (State() == tables::TDataSetState::dsEdit) Cancel();
        EnableControls();
        return false;
    }
}

// --- Back references -------------------------------------------------------------------------------

bool TNbxLaRefTable::AddBackReference(int index) {
    // The index refers to posArray_ as loaded for the current group row, so the list must be
    // loaded and stored before this is called.
    if (index < 0 || index >= static_cast<int>(posArray_.size())) return false;
    const TLaRefPosRec entry = posArray_[static_cast<std::size_t>(index)];
    try {
        // The group is identified from this table's row. If group U / 001 / 0000000004 takes in
        // 001 / ABC / M002, the row R, *, ABC, M002 gets an entry with Ort 001, Lief ###, Nr
        // 0000000004, ID G and Typ U.
        std::string prfx = rtl::Trim(GetString("PRFX")), nr = rtl::Trim(GetString("NR"));
        std::string id = rtl::Trim(GetString("ID")), typ = rtl::Trim(GetString("TYP"));
        TNbxLaRefTable& t = *GetTempTable();
        TPlaceGuard place(t);
        t.SetOrder(kLaRefTagSTYPPRFXNR);
        // The first group an article joins creates its reference row. It is committed with an
        // empty list before the entry is added, so the code below treats new and existing rows
        // alike.
        if (!t.Seek(LaRefBackKey(entry))) {
            if (!t.AppendBlank()) return false;
            t.UpdateFTS(tables::TFTSState::ftsAdd, t.RecNo());
            bool stock = !rtl::Trim(entry.Ort.Str()).empty();
            t.ReplaceString("PRFX", LaPad(entry.Lief.Str(), 3));
            t.ReplaceString("NR", LaPad(entry.Nr.Str(), 20));
            t.ReplaceString("ID", "R");
            t.ReplaceString("TYP", stock ? std::string("*") : entry.Typ.Str());
            t.ReplaceString("KURZTEXT", "<Referenz>");
            t.Commit();
        }
        TLaRefPosArray refs;
        if (t.GetPosArray_SpeedMode(&refs) < 0) return false;
        // An entry already present ends the call with success and without a write, so adding the
        // same reference again makes no duplicate. "###" in Lief marks an entry that names a group
        // and not an article.
        for (const TLaRefPosRec& r : refs)
            if (rtl::Trim(r.Ort.Str()) == prfx && r.Lief.Bytes() == "###" && SameNr(r.Nr.Str(), nr) &&
                r.Typ.Str() == typ && r.ID.Str() == id)
                return true;
        t.posArray_.push_back(NewEntry(prfx, "###", nr, id, typ));
        if (!t.RLock()) return false;
        return t.WritePosArray() && t.Commit();
    } catch (const std::exception&) {
        lastPosArrayRecNo_ = -1;
        return false;
    }
}

bool TNbxLaRefTable::RemoveBackReference(const TLaRefPosRec& entry, std::string_view grpPrfx,
                                         std::string_view grpNr) {
    try {
        TNbxLaRefTable& t = *GetTempTable();
        TPlaceGuard place(t);
        t.SetOrder(kLaRefTagSTYPPRFXNR);
        // A missing reference row, like a missing entry further down, counts as done. The removal
        // can therefore be repeated after a partial failure.
        if (!t.Seek(LaRefBackKey(entry))) return true;
        if (t.GetPosArray_SpeedMode(nullptr) < 0) return false;
        std::string prfx = rtl::Trim(grpPrfx);
        auto it = std::find_if(t.posArray_.begin(), t.posArray_.end(), [&](const TLaRefPosRec& r) {
            return rtl::Trim(r.Ort.Str()) == prfx && r.Lief.Bytes() == "###" && SameNr(r.Nr.Str(), grpNr);
        });
        if (it == t.posArray_.end()) return true;
        t.posArray_.erase(it);
        // While other groups remain, only the shortened list is written, under a row lock.
        if (!t.posArray_.empty()) {
            if (!t.RLock()) return false;
            return t.WritePosArray() && t.Commit();
        }
        // The article is in no group any more: its reference row goes.
        t.Delete();
        t.InvalidateCache();
        return true;
    } catch (const std::exception&) {
        lastPosArrayRecNo_ = -1;
        return false;
    }
}

// --- Members ---------------------------------------------------------------------------------------

bool TNbxLaRefTable::AppendSubPos(const TLaPosRec& pos) {
    // Adds a stock position to the group this table stands on. The list is read afresh, extended
    // and stored, and only then is the back reference written, so a failed store leaves no
    // reference to a membership that does not exist.
    if (!InSpeedMode()) {
        ShowLaInternalError("AppendSubPos kann nur im SpeedMode ausgeführt werden");
        return false;
    }
    try {
        if (GetPosArray_SpeedMode(nullptr) < 0) return false;
        // A position already listed is a success without any write. Location and supplier have to
        // match byte for byte, the number only apart from case and blanks.
        for (const TLaRefPosRec& e : posArray_)
            if (e.Ort.Bytes() == pos.Ort.Bytes() && e.Lief.Bytes() == pos.Lief.Bytes() &&
                SameNr(e.Nr.Str(), pos.Nr.Str()))
                return true;
        posArray_.push_back(NewEntry(pos.Ort.Str(), pos.Lief.Str(), rtl::Trim(pos.Nr.Str()),
                                     rtl::Trim(GetString("ID")), rtl::Trim(GetString("TYP"))));
        // Ort and Lief travel as the position stores them.
        posArray_.back().Ort.AssignBytes(pos.Ort.Bytes());
        posArray_.back().Lief.AssignBytes(pos.Lief.Bytes());
        // After a failure posArray_ holds an entry the row does not have, so the cache is declared
        // invalid.
        if (!StoreList()) {
            lastPosArrayRecNo_ = -1;
            return false;
        }
        return AddBackReference(static_cast<int>(posArray_.size()) - 1);
    } catch (const std::exception&) {
        lastPosArrayRecNo_ = -1;
        return false;
    }
}

// Adds an article of the master data, an entry without a location whose type is the article's ID
// character. Browse mode is allowed as well as speed mode, since StoreList can write in both; an
// edit already under way is refused because StoreList starts its own.
bool TNbxLaRefTable::AppendSubStammPos(const runtime::TPositionRec& pos) {
    if (!InSpeedMode() && State() != tables::TDataSetState::dsBrowse) {
        ShowLaInternalError("AppendSubPos kann nur im SpeedMode oder BrowseMode ausgeführt werden");
        return false;
    }
    try {
        GetPosArray_SpeedMode(nullptr);
        std::string typ(1, pos.ID);
        std::string lief = rtl::Trim(pos.Lief_Gew.Str()), nr = rtl::Trim(pos.Nr.Str());
        int index = -1;
        // Compared ignoring case, as the reference rows are matched.
        for (std::size_t i = 0; i < posArray_.size() && index < 0; ++i) {
            const TLaRefPosRec& e = posArray_[i];
            // Only entries without a location are compared. The same article listed as a stock
            // position is a member of its own and does not prevent the new entry.
            if (rtl::Trim(e.Ort.Str()).empty() && e.Typ.Str() == typ && SameNr(e.Lief.Str(), lief) &&
                SameNr(e.Nr.Str(), nr))
                index = static_cast<int>(i);
        }
        if (index < 0) {
            posArray_.push_back(NewEntry("", lief, nr, "G", typ));
            if (!StoreList()) {
                lastPosArrayRecNo_ = -1;
                return false;
            }
            index = static_cast<int>(posArray_.size()) - 1;
        }
        // Runs for an article that was already listed too, which puts back a reference entry that
        // was missing.
        return AddBackReference(index);
    } catch (const std::exception&) {
        lastPosArrayRecNo_ = -1;
        return false;
    }
}

// The index counts in the stored list, which is read again before the range check. The question to
// the user comes after the check and before any change, so a "no" leaves everything as it was.
bool TNbxLaRefTable::DeleteSubPos(int index, bool doAsk) {
    if (!InSpeedMode() && State() != tables::TDataSetState::dsBrowse) {
        ShowLaInternalError("DeleteSubPos kann nur im SpeedMode oder BrowseMode ausgeführt werden");
        return false;
    }
    GetPosArray_SpeedMode(nullptr);
    if (index < 0 || index >= static_cast<int>(posArray_.size())) return false;
    if (doAsk && !tables::AskTableYesNo("Diese Position wirklich löschen?")) return false;
    // Copied before the erase, because the back reference is looked up by the removed entry's
    // location, supplier and number.
    TLaRefPosRec removed = posArray_[static_cast<std::size_t>(index)];
    posArray_.erase(posArray_.begin() + index);
    // The group row is stored first. If that fails the back reference is left alone, and both
    // sides still agree that the article is a member.
    bool ok = StoreList() && RemoveBackReference(removed, GetString("PRFX"), GetString("NR"));
    if (!ok) lastPosArrayRecNo_ = -1;
    return ok;
}

// Removes the back references of the given entries to the group prfx / nr. The group's own POSDATA
// is not written here.
bool TNbxLaRefTable::DeleteAllSubPos(std::string_view prfx, std::string_view nr,
                                     const TLaRefPosArray& entries) {
    if (!InSpeedMode()) {
        ShowLaInternalError("DeleteAllSubPos kann nur im SpeedMode ausgeführt werden");
        return false;
    }
    bool ok = true;
    // The call stands to the left of "&& ok", so the remaining entries are worked through even
    // after one has failed.
    for (const TLaRefPosRec& e : entries)
        ok = RemoveBackReference(e, prfx, nr) && ok;
    lastPosArrayRecNo_ = -1;
    return ok;
}

bool TNbxLaRefTable::DeleteRekursiv(std::string_view bezug) {
    runtime::TCursorGuard cursor;
    // The starting group counts as visited, so a descendant that names it as a child is recognised
    // as a cycle. The starting group itself is not deleted here, only what lies below it.
    std::vector<std::string> visited{rtl::UpperCase(LaPad(bezug, 23))};
    bool cyclic = false;
    bool ok = DeleteRekursivVisited(bezug, visited, cyclic);
    return ok && !cyclic;
}

bool TNbxLaRefTable::DeleteRekursivVisited(std::string_view bezug, std::vector<std::string>& visited,
                                           bool& cyclic) {
    struct TChild {
        std::uint32_t recNo;
        std::string key, prfx, nr;
        TLaRefPosArray members;
    };
    // The children are collected completely before anything is deleted. The recursion uses the
    // same second table, and its moves and deletes would disturb a walk still running over the
    // tag.
    std::vector<TChild> children;
    TNbxLaRefTable& t = *GetTempTable();
    {
        TPlaceGuard place(t);
        t.SetOrder(kLaRefTagSBEZUG);
        std::string scope = rtl::UpperCase(LaPad(bezug, 23));
        // The 23 characters of the parent (location 3, number 20) are only the front part of the
        // SBEZUG key, so one value as both bounds takes in all children whatever their
        // description.
        t.SetScope(scope, scope);
        for (bool more = t.GoTop(); more && !t.EOF_(); more = t.Skip()) {
            TChild c;
            c.recNo = t.RecNo();
            c.key = rtl::UpperCase(t.GetString("PRFX") + t.GetString("NR"));
            c.prfx = rtl::Trim(t.GetString("PRFX"));
            c.nr = rtl::Trim(t.GetString("NR"));
            t.GetPosArray_SpeedMode(&c.members);
            children.push_back(std::move(c));
        }
        // The scope is lifted while the guard still holds, so the guard's return to the old row is
        // not limited to the children.
        t.SetScope({}, {});
    }
    bool ok = true;
    for (const TChild& c : children) {
        // With A above B and B above A, a walk from A visits B and meets A again: the cycle is
        // shown once, A is passed over, B is still deleted, and DeleteRekursiv returns false.
        if (std::find(visited.begin(), visited.end(), c.key) != visited.end()) {
            // A group that is its own ancestor: the walk ends here.
            if (!cyclic) ShowGroupCycle(c.key);
            cyclic = true;
            continue;
        }
        visited.push_back(c.key);
        // Subgroups go before their parent, so a row is deleted only after everything below it has
        // been dealt with.
        ok = DeleteRekursivVisited(c.key, visited, cyclic) && ok;
        for (const TLaRefPosRec& m : c.members)
            ok = RemoveBackReference(m, c.prfx, c.nr) && ok;
        TPlaceGuard place(t);
        // The row is addressed by record number, since the recursion has moved the table, and is
        // skipped if it has been deleted in the meantime.
        if (t.Go(c.recNo) && !t.Engine().Deleted()) {
            try {
                t.Delete();
            } catch (const std::exception&) {
                ok = false;
            }
        }
    }
    return ok;
}

void TNbxLaRefTable::DoBeforeDelete() {
    TNbxLLTable::DoBeforeDelete();
    // Only groups have subgroups and members to clean up. A reference row deleted by
    // RemoveBackReference stops here and starts no further round.
    if (rtl::Trim(GetString("ID")) != "G") return;
    std::string prfx = rtl::Trim(GetString("PRFX")), nr = rtl::Trim(GetString("NR"));
    // Identity and members are read before the subgroups are deleted, and straight from the memo
    // rather than from the cache, which may belong to another row.
    TLaRefPosArray members = DecodePosData(BlobToAnsiString("POSDATA"));
    DeleteRekursiv(rtl::UpperCase(GetString("PRFX") + GetString("NR")));
    for (const TLaRefPosRec& m : members)
        RemoveBackReference(m, prfx, nr);
    lastPosArrayRecNo_ = -1;
}

// --- Lookups -----------------------------------------------------------------------------------------

int TNbxLaRefTable::GetSubPosIndex(std::string_view key) {
    if (!InSpeedMode()) {
        ShowLaInternalError("GetSubPosIndex kann nur im SpeedMode ausgeführt werden");
        return -1;
    }
    if (GetPosArray_SpeedMode(nullptr) < 0) return -1;
    // Only the outer blanks are removed. Blanks inside, from a padded location or supplier, are
    // part of the comparison, so the key has to be put together with the same widths as the entry.
    std::string want = rtl::UpperCase(rtl::Trim(key));
    for (std::size_t i = 0; i < posArray_.size(); ++i) {
        const TLaRefPosRec& e = posArray_[i];
        if (rtl::UpperCase(rtl::Trim(e.Ort.Str() + e.Lief.Str() + e.Nr.Str())) == want)
            return static_cast<int>(i);
    }
    return -1;
}

int TNbxLaRefTable::GetSubPosIndex(const TLaPosRec& pos, bool allowEmptyOrt) {
    if (!InSpeedMode()) {
        ShowLaInternalError("GetSubPosIndex kann nur im SpeedMode ausgeführt werden");
        return -1;
    }
    if (GetPosArray_SpeedMode(nullptr) < 0) return -1;
    std::string ort = rtl::Trim(pos.Ort.Str()), lief = rtl::Trim(pos.Lief.Str());
    for (std::size_t i = 0; i < posArray_.size(); ++i) {
        const TLaRefPosRec& e = posArray_[i];
        std::string eo = rtl::Trim(e.Ort.Str());
        // With allowEmptyOrt an entry without a location matches the article at any location. The
        // first match in list order is returned, even if an entry with the exact location follows.
        if ((eo == ort || (allowEmptyOrt && eo.empty())) && rtl::Trim(e.Lief.Str()) == lief &&
            SameNr(e.Nr.Str(), pos.Nr.Str()))
            return static_cast<int>(i);
    }
    return -1;
}

// Asks from the article's side whether its reference row names the group. The search moves this
// table and may change its tag. On success it stands on the reference row with the list loaded, so
// the index can be handed to GetPosRec. No row, no entry and a failed read all give -1.
int TNbxLaRefTable::RefEntryExists(std::string_view lief, std::string_view matNr, std::string_view prfx,
                                   std::string_view grpNr) {
    if (!InSpeedMode()) {
        ShowLaInternalError("RefEntryExists kann nur im SpeedMode ausgeführt werden");
        return -1;
    }
    if (GetOrder() != kLaRefTagSTYPPRFXNR) SetOrder(kLaRefTagSTYPPRFXNR);
    if (!Seek(LaKey({"R*", lief, matNr}, 25))) return -1;
    if (GetPosArray_SpeedMode(nullptr) < 0) return -1;
    for (std::size_t i = 0; i < posArray_.size(); ++i) {
        const TLaRefPosRec& e = posArray_[i];
        // Entries hold Windows-1252 bytes, so the location is converted before the comparison.
        if (e.Ort.Bytes() == rtl::Utf8ToCp1252(prfx) && e.Lief.Bytes() == "###" && SameNr(e.Nr.Str(), grpNr))
            return static_cast<int>(i);
    }
    return -1;
}

// Asks the same from the group's side: it moves to the group row and searches its members. The
// location of an entry is not compared, so the article counts at whichever location it is listed.
int TNbxLaRefTable::GrpEntryExists(std::string_view typ, std::string_view prfx, std::string_view grpNr,
                                   std::string_view lief, std::string_view matNr) {
    if (!InSpeedMode()) {
        ShowLaInternalError("GrpEntryExists kann nur im SpeedMode ausgeführt werden");
        return -1;
    }
    if (GetOrder() != kLaRefTagSTYPPRFXNR) SetOrder(kLaRefTagSTYPPRFXNR);
    if (!Seek(LaKey({"G", typ, prfx, grpNr}, 25))) return -1;
    if (GetPosArray_SpeedMode(nullptr) < 0) return -1;
    for (std::size_t i = 0; i < posArray_.size(); ++i) {
        const TLaRefPosRec& e = posArray_[i];
        if (e.Lief.Bytes() == rtl::Utf8ToCp1252(lief) && SameNr(e.Nr.Str(), matNr) && e.Typ.Str() == typ &&
            e.ID.Str() == "G")
            return static_cast<int>(i);
    }
    return -1;
}

// Leaves the table on the group row with the tag STYPPRFXNR active; neither the old tag nor the
// old row is put back. The cached list is not touched, so members have to be loaded afterwards.
bool TNbxLaRefTable::GoToGroup(std::string_view typ, std::string_view prfx, std::string_view grpNr) {
    if (GetOrder() != kLaRefTagSTYPPRFXNR) SetOrder(kLaRefTagSTYPPRFXNR);
    return Seek(LaKey({"G", typ, prfx, grpNr}, 25));
}

// --- Values --------------------------------------------------------------------------------------------

void TNbxLaRefTable::GetInventory_SpeedMode(TLaRefRec* rec) {
    // Computes the group's stock values from its members' positions, one lookup each. Every total
    // is set to 0 first, so a group without members or without stock gives zeros and not the
    // values left in the record.
    if (!rec) return;
    rec->Ist = rec->Min = rec->Bst = 0;
    rec->MidEK[false] = rec->MidEK[true] = 0;
    rec->SumZu = rec->SumAb = 0;
    rec->ValidPosCount = 0;
    rec->GrpCount = 1;
    TLaRefPosArray members;
    GetPosArray_SpeedMode(&members);
    double lastZu = 0, lastAb = 0, lastEK = 0;
    for (const TLaRefPosRec& m : members) {
        TLaPosRec p{};
        p.Ort.AssignBytes(m.Ort.Bytes());
        p.Lief.AssignBytes(m.Lief.Bytes());
        p.Nr.AssignBytes(m.Nr.Bytes());
        // A member without a position in stock adds nothing and is not counted in ValidPosCount.
        if (!GetThisPosition(PosTable, p, false)) continue;
        ++rec->ValidPosCount;
        // The last price is that of the newest receipt. Receipts on 45000 at 2.00 and 45010 at
        // 3.00 give 3.00; on equal days the earlier member stays. The first member found also
        // counts if it has no receipt day, so its price is not lost.
        if (p.LastZu > lastZu || rec->ValidPosCount == 1) {
            if (p.LastZu >= lastZu) {
                lastZu = p.LastZu;
                lastEK = p.LastEK;
            }
        }
        lastAb = std::max(lastAb, p.LastAb);
        rec->SumZu += p.SumZu;
        rec->SumAb += p.SumAb;
        rec->Ist += p.Ist;
        rec->Min += p.Min;
        rec->Bst += p.Bst;
        // MidEK first gathers the value, price times stock, and is divided by the total stock only
        // after the loop: 10 at 2.00 and 30 at 4.00 give 140 / 40 = 3.50.
        rec->MidEK[false] += runtime::RoundByOption(0, p.MidEK * p.Ist);
        // The euro value starts from the unit price already converted and rounded, so it can
        // differ slightly from a conversion of the finished total.
        rec->MidEK[true] += runtime::RoundByOption(0, runtime::ToEuroRounded(2, p.MidEK) * p.Ist);
    }
    rec->LastEK = lastEK;
    rec->LastZu = lastZu;
    rec->LastAb = lastAb;
    for (bool euro : {false, true})
        rec->MidEK[euro] = SafeDivide(rec->MidEK[euro], rec->Ist, 0);
}

void TNbxLaRefTable::CalcGroupValues() {
    // The result is kept per record number, so the calculated columns and RecToRecord on the same
    // row share one computation.
    if (!b_calcFields || calcRec_.RecNo == static_cast<std::int32_t>(RecNo())) return;
    TLaRefCalcRec c;
    c.RecNo = static_cast<std::int32_t>(RecNo());
    try {
        TLaRefPosArray members = GetPosArray();
        c.MatGesamt = static_cast<std::int32_t>(members.size());
        TLaPosArray list(members.size());
        // Only the key bytes are copied over. GetPositionsOfArray then looks up all members in one
        // call and marks those it finds in PosFound.
        for (std::size_t i = 0; i < members.size(); ++i) {
            list[i].Ort.AssignBytes(members[i].Ort.Bytes());
            list[i].Lief.AssignBytes(members[i].Lief.Bytes());
            list[i].Nr.AssignBytes(members[i].Nr.Bytes());
        }
        double value = 0;
        if (GetPositionsOfArray(PosTable, list, nullptr) > 0) {
            for (const TLaPosRec& p : list) {
                if (!p.PosFound) continue;
                // Members listed and members found are counted apart: five articles of which three
                // have a position give MatGesamt 5 and MatInLager 3.
                ++c.MatInLager;
                if (p.LastZu > c.LastZu || c.MatInLager == 1) {
                    c.LastZu = p.LastZu;
                    c.LastEK = p.LastEK;
                }
                c.GesBestand += p.Ist;
                value += runtime::RoundByOption(0, p.MidEK * p.Ist);
            }
        }
        c.MidEK = runtime::RoundByOption(0, SafeDivide(value, c.GesBestand, 0));
    } catch (const std::exception&) {
        // The totals gathered so far are kept.
    }
    // Stored after an exception as well. The record number is already in it, so the same row is
    // not computed again at each display.
    calcRec_ = c;
}

void TNbxLaRefTable::DoOnCalcFields() {
    TNbxLLTable::DoOnCalcFields();
    if (!b_calcFields) return;
    // With soft seek on, a search without a match would stop at the next higher key. It is off
    // during the member lookups and then restored; CalcGroupValues catches standard exceptions, so
    // the restoring line is reached after those too.
    bool soft = Engine().Env().softSeek;
    Engine().Env().softSeek = false;
    CalcGroupValues();
    Engine().Env().softSeek = soft;
    FieldByName("MATANZ").SetAsFloat(calcRec_.MatGesamt);
    FieldByName("MATINLAGER").SetAsFloat(calcRec_.MatInLager);
    // For other group kinds the stock columns stay unset, and the text handler shows an unset
    // column as empty instead of 0.
    if (!IsBestandGroupKind(rtl::Trim(GetString("TYP")))) return;
    FieldByName("MIDEK").SetAsFloat(calcRec_.MidEK);
    FieldByName("LASTEK").SetAsFloat(calcRec_.LastEK);
    FieldByName("LASTZU").SetAsFloat(calcRec_.LastZu);
    FieldByName("GESBESTAND").SetAsFloat(calcRec_.GesBestand);
}

// --- Records -------------------------------------------------------------------------------------------

void TNbxLaRefTable::RecToRecord(void* record, bool) {
    if (!record) return;
    TLaRefRec& r = *static_cast<TLaRefRec*>(record);
    // The record is cleared as a whole, so fields not filled below read as 0 and nothing remains
    // from an earlier row.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.Prfx = rtl::PadLeft(GetTrimString("PRFX"), 3, '0');
    r.Nr = rtl::Trim(GetString("NR"));
    r.ID = rtl::Trim(GetString("ID"));
    r.Typ = rtl::Trim(GetString("TYP"));
    r.KurzText = rtl::Trim(GetString("KURZTEXT"));
    r.PosCount = static_cast<std::int32_t>(GetPosArray().size());
    r.AnlageDat = GetDate("ANLAGEDAT");
    r.LastWanted = GetDate("LASTWANTED");
    r.Changed = GetDouble("CHANGED");
    r.RecNo = static_cast<std::int32_t>(RecNo());
    // Stock values are computed only with b_calcFields on; otherwise they stay 0, which then does
    // not mean that the group has no stock.
    if (b_calcFields) {
        CalcGroupValues();
        r.ValidPosCount = calcRec_.MatInLager;
        if (IsBestandGroupKind(r.Typ.Str())) {
            r.Ist = calcRec_.GesBestand;
            r.MidEK[false] = calcRec_.MidEK;
            r.MidEK[true] = runtime::ToEuroRounded(2, calcRec_.MidEK);
            r.LastEK = calcRec_.LastEK;
            r.LastZu = calcRec_.LastZu;
        }
    }
}

TLaRef TNbxLaRefTable::ReadRef() {
    TLaRef ref;
    RecToRecord(&ref.Rec, false);
    ref.PosArray = GetPosArray();
    // Taken from the very list that is returned, so count and list agree.
    ref.Rec.PosCount = static_cast<std::int32_t>(ref.PosArray.size());
    return ref;
}

bool TNbxLaRefTable::RecordToRec(const TLaRefRec& rec, bool isNew) {
    try {
        // Data-set mode goes through Append or Edit. Speed mode appends a blank row for a new
        // record and otherwise writes straight into the current row, so the caller must already
        // stand on it.
        bool ok = isNew ? (InSpeedMode() ? AppendBlank() : Append()) : (InSpeedMode() ? true : Edit());
        if (!ok) throw std::runtime_error("row");
        ReplaceString("PRFX", rec.Prfx.Str());
        ReplaceString("NR", rec.Nr.Str());
        ReplaceString("KURZTEXT", rec.KurzText.Str());
        if (isNew)
            ReplaceDate("ANLAGEDAT", rtl::Date());
        else
            ReplaceDouble("CHANGED", std::floor(rtl::Date()));
        // A new row in speed mode is committed by the caller, who writes its kind and parent.
        if (!(isNew && InSpeedMode()) && !Post()) throw std::runtime_error("post");
        return true;
    } catch (const std::exception&) {
        // Only data-set mode has an open edit or insert to take back; what speed mode has already
        // replaced is not undone here.
        if (!InSpeedMode() &&
            (State() == tables::TDataSetState::dsEdit || State() == tables::TDataSetState::dsInsert))
            Cancel();
        tables::ShowTablePlain("Fehler beim Schreiben");
        return false;
    }
}

bool TNbxLaRefTable::QueryByRecord(const void* queryRec) {
    if (!queryRec) return false;
    const TLaRefQueryRec& q = *static_cast<const TLaRefQueryRec*>(queryRec);
    AuswStrings.Clear();
    // Unless reference rows are asked for with ID "R", the query begins with a term that admits
    // groups only.
    QueryStr = q.ID.Str() == "R" ? std::string() : std::string("(UPPER(ID)==\"G\")");
    auto append = [&](const std::string& term, const std::string& line) {
        if (!QueryStr.empty()) QueryStr += ".and.";
        QueryStr += term;
        AuswStrings.Add(line);
    };
    // Number limits are upper-cased and padded to the 20 characters of NR, so they are compared
    // over the full field width. XBaseLiteral turns the entered text into a literal of the
    // expression.
    auto pad20 = [](const std::string& v) {
        return "PADR(" + XBaseLiteral(rtl::UpperCase(v)) + ",20," + XBaseLiteral(" ") + ")";
    };
    if (!rtl::Trim(q.ID.Str()).empty()) AddQueryTerm(q.ID.Str(), FieldByName("ID"), true, {}, true);
    if (q.Typ != 0 && q.Typ != ' ') AddQueryTerm(std::string(1, q.Typ), FieldByName("TYP"), true, {}, true);
    if (!q.Prfx.IsEmpty()) AddQueryTerm(q.Prfx.Str(), FieldByName("PRFX"), true, {}, true);
    std::string von = q.NrVon.Str(), bis = q.NrBis.Str();
    if (!von.empty()) {
        // An upper limit only takes effect together with a lower one.
        if (!bis.empty())
            append("(UPPER(NR)>=" + pad20(von) + ".and.UPPER(NR)<=" + pad20(bis) + ")",
                   "von Nummer  " + von + "  bis  " + bis);
        else
            append("(UPPER(NR)>=" + pad20(von) + ")", "Nummer ab " + von);
    }
    if (AuswStrings.Count() > 0) AuswStrings.Insert(0, "Auswahlbedingungen:");
    // In this mode the call ends with the expression and its description built but not run.
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

// Runs the full-text search and then adds the parent groups of every hit, so each hit can be shown
// beneath its ancestors.
bool TNbxLaRefTable::FTSQuery(std::string_view words, int ftsNr, bool addToExistingQuery) {
    if (!TNbxLLTable::FTSQuery(words, ftsNr, {}, addToExistingQuery)) return false;
    SetSpeedMode(true);
    std::vector<std::uint32_t> hits, all;
    // The hits are listed first, since the query bits are changed only once all ancestors are
    // known.
    for (bool more = GoTop(); more && !EOF_(); more = Skip())
        hits.push_back(RecNo());
    all = hits;
    try {
        TNbxLaRefTable& t = *GetTempTable();
        TPlaceGuard place(t);
        t.SetOrder(kLaRefTagSIDPRFXNR);
        for (std::uint32_t hit : hits) {
            Go(hit);
            std::string bezug = GetString("BEZUG");
            // Each ancestor once: a chain that comes back to a group already taken ends.
            while (!rtl::Trim(bezug).empty() && t.Seek(LaKey({"G", LaPad(bezug, 23)}, 24))) {
                // Stopping at a group already taken loses nothing: if it came from an earlier
                // chain, its parents were followed there, and if it is a hit, its own turn in the
                // outer loop adds them. It also ends a chain that runs in a circle.
                if (std::find(all.begin(), all.end(), t.RecNo()) != all.end()) break;
                all.push_back(t.RecNo());
                bezug = t.GetString("BEZUG");
            }
        }
    } catch (const std::exception&) {
        // The hits themselves stay the result.
    }
    for (std::uint32_t r : all)
        Engine().SetQueryBit(r, true);
    // Back to the first real hit, as an added ancestor might stand before it.
    if (!hits.empty()) Go(hits.front());
    SetSpeedMode(false);
    return true;
}

// --- Report ------------------------------------------------------------------------------------------------

void TNbxLaRefTable::DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    TNbxLLTable::DefineLLFields(ll, mode, isEuro);
    TLaRefRec r{};
    // For an empty definition the fields are declared from a zeroed record, so no row is read and
    // the names and types are the same as in printing.
    if (mode != tables::TLLDefineMode::lldmEmpty) RecToRecord(&r, false);
    RecordToLL(ll, isEuro, &r, "Gruppe");
}

void TNbxLaRefTable::RecordToLL(tables::TReportTarget& ll, bool, const TLaRefRec* rec,
                                std::string_view praefix) {
    if (!rec) return;
    using tables::TReportValue;
    ll.DefineField("ID", TReportValue::Text(rec->ID.Str()), praefix);
    ll.DefineField("Typ", TReportValue::Text(rec->Typ.Str()), praefix);
    ll.DefineField("Ort", TReportValue::Text(rec->Prfx.Str()), praefix);
    ll.DefineField("Nr", TReportValue::Text(rec->Nr.Str()), praefix);
    ll.DefineField("Kurztext", TReportValue::Text(rec->KurzText.Str()), praefix);
    ll.DefineField("Kennung", TReportValue::Text(rtl::Trim(KennungLL)), praefix);
}

}  // namespace warehouse
