// The upkeep of the group file: members and reference rows of vanished articles, moving a group
// to another kind, and copying the groups of one kind to another.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/xbase/Table.h"
#include "runtime/CursorStack.h"
#include "runtime/Rounding.h"
#include "runtime/VrOptions.h"
#include "tables/TableMessages.h"
#include "ui/GaugeForm.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaRef.h"

namespace warehouse {

namespace {

// Case and surrounding blanks don't count, so " 12a " equals "12A". The texts are not compared as
// numbers: "012" and "12" stay different.
bool SameNr(std::string_view a, std::string_view b) {
    return rtl::UpperCase(rtl::Trim(a)) == rtl::UpperCase(rtl::Trim(b));
}

// A later entry repeating an earlier one (location, supplier, number ignoring case, kind and
// ID) goes; true when one went.
bool RemoveDuplicateMembers(TLaRefPosArray& entries) {
    // The first of several equal entries stays and the order is kept. Fields outside the
    // comparison, such as AnlageDat, come from that first entry.
    TLaRefPosArray kept;
    for (const TLaRefPosRec& e : entries) {
        bool repeated = std::any_of(kept.begin(), kept.end(), [&](const TLaRefPosRec& k) {
            return rtl::Trim(k.Ort.Str()) == rtl::Trim(e.Ort.Str()) &&
                   rtl::Trim(k.Lief.Str()) == rtl::Trim(e.Lief.Str()) && SameNr(k.Nr.Str(), e.Nr.Str()) &&
                   k.Typ.Str() == e.Typ.Str() && k.ID.Str() == e.ID.Str();
        });
        if (!repeated) kept.push_back(e);
    }
    // Equal sizes mean nothing repeated. The list is left untouched, and the false result spares
    // the caller a write.
    if (kept.size() == entries.size()) return false;
    entries = std::move(kept);
    return true;
}

// Writes a list into the row the table stands on, under the row's lock; false when the row is
// in use.
bool WriteListLocked(TNbxLaRefTable& t, const TLaRefPosArray& list) {
    // The table must already stand on the target row, because SetPosArray ties the list to the
    // current record number. The return expression is evaluated before `unlock` is destroyed, so
    // both the write and the commit happen under the lock.
    if (!t.RLock()) return false;
    TRowUnlock unlock(t, true);
    t.SetPosArray(list);
    return t.WritePosArray() && t.Commit();
}

// Builds the entry by which a reference row names a group: Ort takes the group's prefix and Nr its
// number. MoveThis and CopyAll recognise such an entry by Ort, Nr and Typ, not by Lief or the
// date.
TLaRefPosRec GroupEntry(std::string_view prfx, std::string_view nr, char typ) {
    TLaRefPosRec e{};
    e.Ort = rtl::Trim(prfx);
    e.Lief = "###";
    e.Nr = rtl::Trim(nr);
    e.ID = "G";
    e.Typ = std::string(1, typ);
    e.AnlageDat = std::floor(rtl::Date());
    return e;
}

}  // namespace

bool LaGroupMaintenanceAllowed(TLaGroupMaintenance op, bool showMessage) {
    if (!runtime::VrOptions) return false;
    // The edit right is needed for every operation and is asked first. If it is missing, the
    // delete right is not asked, so the user gets at most one message.
    if (!runtime::VrOptions->UserHatRecht(runtime::urLagerEdit, showMessage)) return false;
    return op != TLaGroupMaintenance::DeleteOrphans ||
           runtime::VrOptions->UserHatRecht(runtime::urLagerPosDelete, showMessage);
}

// --- Members of vanished articles ------------------------------------------------------------------

// Second handles on the article tables, so that neither a query nor a scope of the caller's
// tables hides an article, and their positions stay where the caller left them.
struct TNbxLaRefTable::TOrphanTables {
    // A null handle is allowed and means that articles of that kind can't be checked; MemberExists
    // then reports them as existing. The orders for mat, lst and jum come from the caller's
    // tables. The one for laPos is chosen for each lookup.
    std::unique_ptr<xbase::Table> mat, lst, jum, laPos;
    int matOrder = 0, lstOrder = 0, jumOrder = 0;
};

// Picks table, order and key from the entry. A location leads to the stock table whatever the kind
// is. Typ "*" without a location, as CleanReferenceRow passes it, asks whether the article is in
// stock at any location. An unknown kind leaves the table null and counts as existing.
bool TNbxLaRefTable::MemberExists(const TOrphanTables& tables, std::string_view typ, std::string_view ort,
                                  std::string_view lief, std::string_view nr) {
    xbase::Table* t = nullptr;
    int order = 0;
    std::string key;
    const std::string location = rtl::Trim(ort);
    if (!location.empty() || typ == "*") {
        t = tables.laPos.get();
        // Order 2 is searched by supplier and number (3 + 20 = 23 characters), order 1 by
        // location, supplier and number (3 + 3 + 20 = 26). Order and key must change together.
        order = location.empty() ? 2 : 1;
        key = location.empty() ? LaKey({LaPad(lief, 3), LaPad(nr, 20)}, 23)
                               : LaKey({LaPad(location, 3), LaPad(lief, 3), LaPad(nr, 20)}, 26);
    } else if (typ == "J") {
        t = tables.jum.get();
        order = tables.jumOrder;
        // Kind J is looked up by number alone, so the supplier of the entry plays no part here.
        key = LaKey({nr}, 20);
    } else if (typ == "L" || typ == "M") {
        t = typ == "L" ? tables.lst.get() : tables.mat.get();
        order = typ == "L" ? tables.lstOrder : tables.matOrder;
        key = LaKey({LaPad(lief, 3), LaPad(nr, 20)}, 23);
    }
    // Without a table to ask, the article counts as existing.
    if (!t || !t->IsOpen()) return true;
    try {
        if (t->Order() != order) t->SetOrder(order);
        return t->SeekString(key);
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
        // A failed lookup must not look like a missing article, since the callers delete on false.
        // The error is shown and the entry stays.
        return true;
    }
}

// Cleans the group row the table stands on in three steps: drop repeated entries, remove members
// whose article is gone together with their references, then restore the references of the rest. A
// list that can't be read leaves the row as it is.
void TNbxLaRefTable::CleanGroupRow(const TOrphanTables& tables) {
    TLaRefPosArray list;
    if (GetPosArray_SpeedMode(&list) < 0) return;
    const std::string prfx = rtl::Trim(GetString("PRFX")), nr = rtl::Trim(GetString("NR"));
    TLaRefPosArray unique = list;
    // `list` takes the shortened version only once it is written. If the row is in use, the work
    // goes on with the list as the file holds it.
    if (RemoveDuplicateMembers(unique) && WriteListLocked(*this, unique)) list = unique;
    TLaRefPosArray kept, gone;
    for (const TLaRefPosRec& m : list)
        (MemberExists(tables, m.Typ.Str(), m.Ort.Str(), m.Lief.Str(), m.Nr.Str()) ? kept : gone).push_back(m);
    // A member whose row cannot be locked stays.
    if (!gone.empty()) {
        // The group's list is written before any reference is touched. If that fails, the
        // references must stay too, or the group would still hold members whose reference rows no
        // longer name it.
        if (WriteListLocked(*this, kept)) {
            // The article's reference row no longer names this group.
            for (const TLaRefPosRec& m : gone)
                RemoveBackReference(m, prfx, nr);
        } else {
            kept = list;
        }
    }
    // Every member that stays is named by its reference row (made again where it is missing);
    // after the removals, so that a reference shared with a removed member is kept.
    posArray_ = kept;
    lastPosArrayRecNo_ = static_cast<std::int64_t>(RecNo());
    for (std::size_t i = 0; i < kept.size(); ++i)
        AddBackReference(static_cast<int>(i));
}

// Deletes the row when its article is gone, else drops repeated groups from its list. No location
// is passed, so a stock reference survives as long as one location still has the article.
void TNbxLaRefTable::CleanReferenceRow(const TOrphanTables& tables) {
    if (!MemberExists(tables, rtl::Trim(GetString("TYP")), {}, rtl::Trim(GetString("PRFX")),
                      rtl::Trim(GetString("NR")))) {
        Delete();
        // The cache is tied to a record number, and the table still stands on that record after
        // the delete. Without this the old list would count as current.
        InvalidateCache();
        return;
    }
    TLaRefPosArray list;
    if (GetPosArray_SpeedMode(&list) < 0) return;
    if (RemoveDuplicateMembers(list)) WriteListLocked(*this, list);
}

void TNbxLaRefTable::DeleteOrphanPos(tables::TNbxTable* tableMat, tables::TNbxTable* tableLst,
                                     tables::TNbxTable* tableJum, tables::TNbxTable* tableLaPos) {
    if (!LaGroupMaintenanceAllowed(TLaGroupMaintenance::DeleteOrphans, true)) return;
    runtime::TCursorGuard cursor;
    // The reorganisation needs the file for itself.
    CloseTempTable();
    if (!PackAndNewIndex()) return;
    if (!Active() && !Engine().IsOpen() && !Open()) return;

    TOrphanTables t;
    // Returns null for a table that is absent or not open, which keeps its articles. `order`
    // receives the table's unique index for the later key search.
    auto second = [](tables::TNbxTable* table, int* order) -> std::unique_ptr<xbase::Table> {
        if (!table || (!table->Active() && !table->Engine().IsOpen())) return nullptr;
        if (order) *order = table->UniqueIndex;
        return table->OpenTempTable();
    };
    t.mat = second(tableMat, &t.matOrder);
    t.lst = second(tableLst, &t.lstOrder);
    t.jum = second(tableJum, &t.jumOrder);
    t.laPos = second(tableLaPos, nullptr);

    ui::TGaugeForm gauge(nullptr);
    gauge.SetTexts("Aus den Gruppen werden nicht mehr in den\r\nStammdaten vorhandene Positionen entfernt.",
                   DBFFileName());
    gauge.ShowOnTop();
    {
        // The block ends the guard's life before the second pack below, so the table state is
        // restored while the record numbers are still the same.
        TTableStateGuard state(this, 0, true, false);
        // The count is taken once, so reference rows appended during the pass are not visited.
        // Deleted rows keep their numbers until the pack, which is why walking by record number
        // misses none.
        const std::uint32_t count = RecCount();
        for (std::uint32_t r = 1; r <= count; ++r) {
            // The try block sits inside the loop, so an error in one row is shown and the next row
            // still gets its turn.
            try {
                if (Go(r) && !Engine().Deleted()) {
                    const std::string id = rtl::Trim(GetString("ID"));
                    if (id == "G")
                        CleanGroupRow(t);
                    else if (id == "R")
                        CleanReferenceRow(t);
                }
            } catch (const std::exception& e) {
                vcl::Application().ShowException(e);
            }
            // The factor 100.0 makes this a floating-point calculation, so a large record number
            // can't overflow. With 3 records the gauge shows 33, 67 and 100.
            gauge.SetPercent(static_cast<int>(std::lround(r * 100.0 / count)));
        }
    }
    gauge.Close();
    // Packing renumbers the records, so a cache kept by record number would point to the wrong
    // row. The second instance is closed because the pack needs the file alone.
    InvalidateCache();
    CloseTempTable();
    PackAndNewIndex();
}

// --- Another kind ------------------------------------------------------------------------------------

bool TNbxLaRefTable::MoveThis(char to) {
    const std::string oldTyp = rtl::Trim(GetString("TYP"));
    if (oldTyp.empty() || oldTyp == std::string(1, to)) return false;
    if (!LaGroupMaintenanceAllowed(TLaGroupMaintenance::Move, true)) return false;
    try {
        TTableStateGuard state(this, GetOrder(), true, true);
        const std::string prfx = rtl::Trim(GetString("PRFX")), nr = rtl::Trim(GetString("NR"));
        TLaRefPosArray members;
        {
            // The list is read after the lock is taken, so no other user can change it between
            // reading and writing. The lock ends with this block, before any reference row is
            // locked.
            if (!RLock()) return false;
            TRowUnlock unlock(*this, true);
            if (GetPosArray_SpeedMode(&members) < 0) return false;
            // A stock member carries the kind of its group.
            for (TLaRefPosRec& m : posArray_)
                if (!rtl::Trim(m.Ort.Str()).empty() && m.Typ.Str() == oldTyp) m.Typ = std::string(1, to);
            // The new kind and the changed member list go into the same commit. WritePosArray
            // writes the cache, which is why the loop above changes posArray_; `members` keeps the
            // list as it was read.
            if (!ReplaceString("TYP", std::string(1, to)) || !WritePosArray() || !Commit()) return false;
        }
        // Each member's reference row is found under the member's own reference key; its entry
        // for this group (prefix and number) gets the new kind.
        TNbxLaRefTable& refs = *GetTempTable();
        // The reference rows are searched through the second instance, so this table stays on the
        // moved group.
        TTableStateGuard refState(&refs, kLaRefTagSTYPPRFXNR, true, true);
        for (const TLaRefPosRec& m : members) {
            if (!refs.Seek(LaRefBackKey(m))) continue;
            TLaRefPosArray entries;
            if (refs.GetPosArray_SpeedMode(&entries) <= 0) continue;
            bool changed = false;
            for (TLaRefPosRec& e : entries)
                if (e.Typ.Str() == oldTyp && rtl::Trim(e.Ort.Str()) == prfx && SameNr(e.Nr.Str(), nr)) {
                    e.Typ = std::string(1, to);
                    changed = true;
                }
            if (changed) WriteListLocked(refs, entries);
        }
        InvalidateCache();
        return true;
    } catch (const std::exception& e) {
        InvalidateCache();
        vcl::Application().ShowException(e);
        return false;
    }
}

// --- Copy of a kind ------------------------------------------------------------------------------------

int TNbxLaRefTable::CopyAll(char from, char to, bool copyZuordnungen) {
    auto copyable = [](char k) { return k == 'J' || k == 'L' || k == 'M'; };
    if (!copyable(from) || !copyable(to) || from == to) {
        tables::ShowTableError("Ungültige Parameter");
        return -1;
    }
    if (!LaGroupMaintenanceAllowed(TLaGroupMaintenance::CopyAll, true)) return -1;
    // Without the backup nothing is changed, and the result is 0 rather than -1.
    if (!MakeBackup(false)) return 0;

    const bool wasActive = Active() || Engine().IsOpen();
    const bool wasExclusive = Exclusive;
    const bool calc = b_calcFields;
    b_calcFields = false;
    CloseTempTable();
    Close();
    // The flag is set between Close and Open because it takes effect on opening. The former values
    // are saved above and put back at the end of the method.
    Exclusive = true;
    int result = -1;
    // Records whether speed mode was switched on, so that the cleanup after a failed Open doesn't
    // switch it off.
    bool speed = false;
    try {
        if (!Open()) throw std::runtime_error("Die Artikelgruppen können nicht exklusiv geöffnet werden.");
        SetSpeedMode(true);
        speed = true;
        SetOrder(kLaRefTagSNR);
        result = [&]() -> int {
            TLaRefQueryRec q{};
            q.ID = "G";
            // The query names only the ID, so the highest number is sought among the groups of all
            // kinds and locations, not just those of kind `from`. With no group there is nothing
            // to copy.
            if (!QueryByRecord(&q) || !GoBottom()) return 0;
            std::string next = rtl::Trim(GetString("NR"));
            std::string probe = next;
            // `probe` is a trial copy: a number that can't be counted up is reported before any
            // row is written, and `next` stays at the highest number in use.
            if (next.empty() || !runtime::IncrementNumberText(probe)) {
                tables::ShowTableError("Kann höchste Nummer nicht incrementieren: " + next);
                return -1;
            }
            // The groups to copy, in tag order, each with its new number.
            struct TCopy {
                TLaRefRec rec;
                std::string bezug;
                TLaRefPosArray members;
                std::string newNr;
            };
            // All groups are collected before the first one is written. New rows would otherwise
            // appear in the table during the walk, and a child may come before its parent, whose
            // new number is then still unknown.
            std::vector<TCopy> copies;
            // Old key (prefix and number, upper case) -> new number: numbers are counted within a
            // prefix, so one number may stand for groups of several locations.
            auto copyKey = [](std::string_view prfx, std::string_view nr) {
                return rtl::UpperCase(LaPad(rtl::Trim(prfx), 3) + rtl::Trim(nr));
            };
            std::map<std::string, std::string> numbers;
            q.Typ = from;
            if (QueryByRecord(&q)) {
                for (bool more = GoTop(); more && !EOF_(); more = Skip()) {
                    // Counting up comes before use. If "0120" is the highest number, the first
                    // copy gets "0121" and the second "0122".
                    if (!runtime::IncrementNumberText(next)) {
                        tables::ShowTableError("Kann höchste Nummer nicht incrementieren: " + next);
                        return -1;
                    }
                    TCopy c;
                    RecToRecord(&c.rec, false);
                    // The old parent key is kept as it stands and translated only when every new
                    // number is known.
                    c.bezug = GetString("BEZUG");
                    if (copyZuordnungen) GetPosArray_SpeedMode(&c.members);
                    c.newNr = next;
                    numbers[copyKey(c.rec.Prfx.Str(), c.rec.Nr.Str())] = next;
                    copies.push_back(std::move(c));
                }
            }
            ResetQuery();

            // Reference key -> the entries of new groups it gets.
            std::map<std::string, std::pair<TLaRefPosRec, TLaRefPosArray>> references;
            int count = 0;
            for (TCopy& c : copies) {
                std::string bezugPrfx = c.bezug.substr(0, std::min<std::size_t>(3, c.bezug.size()));
                std::string parentNr = c.bezug.size() > 3 ? rtl::Trim(c.bezug.substr(3)) : "";
                // If the parent was copied too, the child moves under the copy: with 0100 copied
                // as 0121, the key "###0100" becomes "###0121", padded to 3 + 20 characters. A
                // blank parent key, or a parent that was not copied, leaves the key unchanged.
                auto parent = parentNr.empty() ? numbers.end() : numbers.find(copyKey(bezugPrfx, parentNr));
                std::string bezug =
                    parent != numbers.end() ? LaPad(bezugPrfx, 3) + LaPad(parent->second, 20) : c.bezug;
                for (TLaRefPosRec& m : c.members)
                    if (m.Typ.Str() == std::string(1, from)) m.Typ = std::string(1, to);
                TLaRefRec rec = c.rec;
                rec.Nr = c.newNr;
                if (!RecordToRec(rec, true)) throw std::runtime_error("Fehler beim Schreiben");
                ReplaceString("ID", "G");
                ReplaceString("TYP", std::string(1, to));
                ReplaceString("BEZUG", bezug);
                // This has to follow RecordToRec, which makes the new row current, because
                // SetPosArray ties the list to the current record number. Without
                // `copyZuordnungen` the list is empty.
                SetPosArray(c.members);
                if (!WritePosArray() || !Commit()) throw std::runtime_error("Fehler beim Schreiben");
                UpdateFTS(tables::TFTSState::ftsAdd, RecNo());
                ++count;
                const std::string prfx = rtl::Trim(GetString("PRFX"));
                for (const TLaRefPosRec& m : c.members) {
                    // Collecting by reference key means each reference row is written once,
                    // however many new groups hold the article: three groups give one row with
                    // three added entries.
                    auto& ref = references[LaRefBackKey(m)];
                    ref.first = m;
                    ref.second.push_back(GroupEntry(prfx, c.newNr, to));
                }
            }
            if (!copyZuordnungen) return count;

            // Every copied member is named by its reference row: a row already there gets the new
            // groups added, a missing one is made with only them.
            SetOrder(kLaRefTagSTYPPRFXNR);
            for (auto& [key, ref] : references) {
                const TLaRefPosRec& m = ref.first;
                TLaRefPosArray entries;
                const bool isNew = !Seek(key);
                if (!isNew) {
                    GetPosArray_SpeedMode(&entries);
                } else {
                    if (!AppendBlank()) throw std::runtime_error("Fehler beim Schreiben");
                    // TYP, PRFX and NR must be filled the way LaRefBackKey builds the key, with
                    // "*" for a stock member, or a later search would not find this row.
                    const bool stock = !rtl::Trim(m.Ort.Str()).empty();
                    ReplaceString("PRFX", LaPad(m.Lief.Str(), 3));
                    ReplaceString("NR", LaPad(m.Nr.Str(), 20));
                    ReplaceString("ID", "R");
                    ReplaceString("TYP", stock ? std::string("*") : m.Typ.Str());
                    ReplaceString("KURZTEXT", "<Referenz>");
                }
                for (const TLaRefPosRec& g : ref.second) {
                    // Entries just added are checked as well. An article that is in one group from
                    // two locations therefore names that group once.
                    bool present = std::any_of(entries.begin(), entries.end(), [&](const TLaRefPosRec& e) {
                        return rtl::Trim(e.Ort.Str()) == rtl::Trim(g.Ort.Str()) &&
                               SameNr(e.Nr.Str(), g.Nr.Str()) && e.Typ.Str() == g.Typ.Str();
                    });
                    if (!present) entries.push_back(g);
                }
                SetPosArray(entries);
                if (!WritePosArray() || !Commit()) throw std::runtime_error("Fehler beim Schreiben");
                // Only a new row is added to the full-text index; in an existing one just the
                // member list has changed.
                if (isNew) UpdateFTS(tables::TFTSState::ftsAdd, RecNo());
            }
            InvalidateCache();
            PackAndNewIndex();
            return count;
        }();
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
        result = -1;
    }
    InvalidateCache();
    // The early returns above can leave a query set, so it is cleared here. After a failed Open
    // there is no table to clear it on.
    if (Engine().IsOpen() || Active()) ResetQuery();
    if (speed) SetSpeedMode(false);
    // The table is closed before the flag is restored, so that the Open below uses the caller's
    // mode again.
    Close();
    Exclusive = wasExclusive;
    b_calcFields = calc;
    // A table that was open is open again, shared as before.
    if (wasActive) Open();
    return result;
}

}  // namespace warehouse
