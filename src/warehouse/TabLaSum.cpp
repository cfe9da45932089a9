/*
 * Lays out the table of stock sums and moves its rows to and from TLaPosRec. UpdateSumForPos is
 * the way in when positions change: it finds the article's row through LaSumKey on tag 1, then
 * either has RecordToRec write the record or, with no position left, sets the stock to 0.
 * RecordToRec and UpdateSumForPos work both in speed mode, with explicit row locks, and in normal
 * mode, with Edit or Append and Cancel. Failed writes are shown to the user and returned as false.
 * Two display columns are computed per row in DoOnCalcFields and kept in calc_ until the record
 * number changes.
 */
#include "warehouse/TabLaSum.h"

#include <cstring>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "warehouse/LaProcs.h"

namespace warehouse {

// clang-format off
const tables::TFieldRec LaSumFieldRecs[kLaSumNumFields] = {
    {"LIEF", 'C', 3, 0, "Lieferant", 10, nullptr, 0x202},
    {"NR", 'C', 20, 0, "Artikel-Nr.", 20, nullptr, 0x142},
    {"SUCH", 'C', 30, 0, "Suchbegriff", 15, nullptr, 0x2},
    {"KURZTEXT", 'C', 80, 0, "Beschreibung", 50, nullptr, 0xa},
    {"ME", 'C', 5, 0, "ME", 5, nullptr, 0x2},
    {"VERPEINH", 'C', 10, 0, "Verpackungseinheit", 8, nullptr, 0x0},
    {"MEJEVERP", 'N', 8, 2, "Menge je Verp.", 8, "0.00", 0x0},
    {"EANNR", 'C', 15, 0, "EAN-Nr.", 20, nullptr, 0x2},
    {"MIDEK", 'N', 10, 3, "Mittlerer EK", 10, "0.00#", 0x22},
    {"LASTEK", 'N', 10, 3, "Letzter EK", 10, "0.00#", 0x22},
    {"AKTEK", 'N', 10, 3, "Aktueller EK", 10, "0.00#", 0x3},
    {"IST", 'N', 10, 3, "Bestand", 10, "0.00#", 0x2},
    {"MIN", 'N', 10, 3, "Mindestbestand", 10, "0.00#", 0x2},
    {"SUMZU", 'N', 10, 3, "Zugang", 10, nullptr, 0x2},
    {"SUMAB", 'N', 10, 3, "Abgang", 10, nullptr, 0x2},
    {"LASTZU", 'N', 12, 6, "letzter Zugang", 15, nullptr, 0x0},
    {"LASTAB", 'N', 12, 6, "letzter Abgang", 15, nullptr, 0x0},
    {"ORTE", 'N', 5, 0, nullptr, 0, nullptr, 0x5},
    {"RES", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"RESVALID", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"INGROUP", 'C', 1, 0, nullptr, 0, nullptr, 0x5},
    {"GRPIST", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"GRPMIN", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"GRPMIDEK", 'N', 10, 3, nullptr, 0, nullptr, 0x25},
    {"GRPLASTEK", 'N', 10, 3, nullptr, 0, nullptr, 0x25},
    {"GRPNR", 'C', 20, 0, nullptr, 0, nullptr, 0x5},
    {"ANLAGEDAT", 'D', 8, 0, "angelegt am", 10, nullptr, 0x800},
    {"LASTWANTED", 'D', 8, 0, "letzte Benutzung", 9, nullptr, 0x2004},
    {"CHANGED", 'N', 12, 6, nullptr, 0, nullptr, 0x4004},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, 0x8004},
};

// The order of the entries matters: SetOrder(1) in this file means the first one, whose expression
// LaSumKey must match. SCHANGED negates the stamp so that the latest change sorts first.
const tables::TIndexRec LaSumIndexRecs[kLaSumNumIndexes] = {
    {"SLIEFNR", "UPPER(LIEF+NR)", ".not.deleted()", "Material-Nr"},
    {"SSUCH", "UPPER(SUCH)", ".not.deleted()", "Suchbegriff"},
    {"SCHANGED", "CHANGED*-1", ".not.deleted()", "Letzte Änderung"},
    {"SEANLIEF", "UPPER(EANNR+LIEF)", ".not.deleted()", "EAN - Nr"},
    {"SNRLIEF", "UPPER(NR+LIEF)", ".not.deleted()", "Mat-Nr unabhängig vom Lieferant"},
    {"SNR", "UPPER(NR)", ".not.deleted()", nullptr},
    {"QLIEF", "UPPER(LIEF)"},
    {"QNR", "UPPER(NR)"},
    {"QSUCH", "UPPER(SUCH)"},
    {"QEAN", "UPPER(EANNR)"},
};
// clang-format on

namespace {

tables::TTableDef LaSumDef(std::string directory) {
    tables::TTableDef d;
    d.TableName = "LaSum.dbf";
    d.DirEntry = runtime::deLager;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = LaSumFieldRecs;
    d.NumFields = kLaSumNumFields;
    d.IndexRecs = LaSumIndexRecs;
    d.NumIndexes = kLaSumNumIndexes;
    d.sDBFName = "LaSum";
    d.sArtikel = "die";
    d.sEndung = "en";
    d.sEndungMehrzahl = "e";
    d.sName = "Lagerartikel";
    // Must remain the size of the type that RecToRecord clears and fills through its untyped
    // pointer.
    d.TransRecSize = sizeof(TLaPosRec);
    d.TransMsg = WM_LAPOSREC;
    d.UniqueMode = tables::TUniqueMode::umNextFree;
    d.UniqueStart = "000000000000001";
    d.IDForQueryTable = "LASU";
    d.NeverCopyOnAppend = true;
    return d;
}

}  // namespace

// The supplier is brought to its full 3 characters before the number follows, as in LIEF+NR with 3
// + 20 = 23. A shorter supplier would shift the number into the wrong columns and the seek would
// miss.
std::string LaSumKey(std::string_view lief, std::string_view nr) {
    return LaKey({LaPad(lief, 3), nr}, 23);
}

TNbxLaSumTable::TNbxLaSumTable(std::string directory) : TNbxLaBaseTable(LaSumDef(std::move(directory))) {
    LLFileMask = "LaPos??";
}

// Fills AKTEK and INGROUP, each only when its switch is on. The lookups run once per record
// number; repeated calls for the same row reuse calc_.
void TNbxLaSumTable::DoOnCalcFields() {
    TNbxLaBaseTable::DoOnCalcFields();
    if (!SpecialFieldsOk || !(ShowAktEK || GetInGroup)) return;
    if (calc_.recNo != RecNo()) {
        bool soft = Engine().Env().softSeek;
        // With soft seek on, a failed seek stops at the next higher key instead of the end of the
        // table. The lookups below need exact hits, so it is off for them and restored afterwards.
        Engine().Env().softSeek = false;
        // Starts from empty values, so a row without an article or group shows price 0 and a blank
        // rather than the previous row's result.
        calc_ = {};
        calc_.recNo = RecNo();
        std::string lief = rtl::Trim(GetString("LIEF")), nr = rtl::Trim(GetString("NR"));
        if (ShowAktEK) {
            runtime::TPositionRec p{};
            p.ID = 'M';
            p.Lief_Gew = lief;
            p.Nr = nr;
            calc_.aktEK = runtime::BraskoData().BraskoReadArtikel(p, false) ? p.Kosten[0].MatEK : 0;
        }
        if (GetInGroup && RefTable) {
            TLaPosRec rec{};
            RecToRecord(&rec, false);
            if (FindGroupOfPosition(RefTable, rec, 'U', false, nullptr)) calc_.inGroup = "J";
        }
        Engine().Env().softSeek = soft;
    }
    // Set on each call, also when the cached values were not looked up again.
    if (ShowAktEK) FieldByName("AKTEK").SetAsFloat(calc_.aktEK);
    if (GetInGroup) FieldByName("INGROUP").SetAsString(calc_.inGroup);
}

void TNbxLaSumTable::RecToRecord(void* record, bool) {
    if (!record) return;
    TLaPosRec& r = *static_cast<TLaPosRec*>(record);
    // Clears the whole record, so members without a column here, such as SumUmZu and SumUmAb, come
    // out as 0. This requires that all-zero bytes are a valid empty state for every member of
    // TLaPosRec.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.Lief = rtl::PadLeft(GetTrimString("LIEF"), 3);
    r.Nr = rtl::Trim(GetString("NR"));
    r.Such = rtl::Trim(GetString("SUCH"));
    r.KurzText = rtl::Trim(GetString("KURZTEXT"));
    r.Me = rtl::Trim(GetString("ME"));
    r.VerpEinh = rtl::Trim(GetString("VERPEINH"));
    r.EANNr = rtl::Trim(GetString("EANNR"));
    r.MeJeVerp = GetDouble("MEJEVERP");
    r.Ist = GetDouble("IST");
    r.Min = GetDouble("MIN");
    r.SumZu = GetDouble("SUMZU");
    r.SumAb = GetDouble("SUMAB");
    r.LastZu = GetDouble("LASTZU");
    r.LastAb = GetDouble("LASTAB");
    r.Changed = GetDouble("CHANGED");
    // The two purchase prices go through GetStoredDouble, the counterpart of SetStoredDouble in
    // RecordToRec. Change both sides together.
    r.MidEK = GetStoredDouble(*this, "MIDEK");
    r.LastEK = GetStoredDouble(*this, "LASTEK");
    r.AnlageDat = GetDate("ANLAGEDAT");
    r.LastWanted = GetDate("LASTWANTED");
    r.RecNoSum = static_cast<std::int32_t>(RecNo());
}

bool TNbxLaSumTable::RecordToRec(TLaPosRec& r, bool isNew) {
    // Stays 0 unless the row is posted, so after a failure the record does not point to a row.
    r.RecNoSum = 0;
    try {
        bool speed = InSpeedMode();
        // In speed mode an existing row needs no Edit, only the lock taken below; a new one comes
        // from AppendBlank. In normal mode Append or Edit opens the row.
        bool ok = speed ? (!isNew || AppendBlank()) : (isNew ? Append() : Edit());
        if (!ok) throw std::runtime_error("row");
        // A row rewritten in speed mode is written under its lock.
        if (speed && !isNew && !RLock()) throw std::runtime_error("lock");
        TRowUnlock unlock(*this, speed && !isNew);
        ReplaceString("LIEF", r.Lief.Str());
        ReplaceString("NR", r.Nr.Str());
        auto text = [&](const char* field, const std::string& v) {
            if (!rtl::Trim(v).empty()) ReplaceString(field, v);
        };
        text("SUCH", r.Such.Str());
        text("KURZTEXT", r.KurzText.Str());
        text("ME", r.Me.Str());
        text("VERPEINH", r.VerpEinh.Str());
        text("EANNR", r.EANNr.Str());
        // Numbers have no guard like the texts: a 0 in the record overwrites the stored value.
        ReplaceDouble("MEJEVERP", r.MeJeVerp);
        ReplaceDouble("IST", r.Ist);
        ReplaceDouble("MIN", r.Min);
        SetStoredDouble(*this, "MIDEK", r.MidEK);
        SetStoredDouble(*this, "LASTEK", r.LastEK);
        // Transfers between locations are neither receipts nor issues of the article.
        ReplaceDouble("SUMZU", r.SumZu - r.SumUmZu);
        // With SumAb 10 and SumUmAb 4, 6 is stored. RecToRecord returns 6 with a transfer part of
        // 0, so writing a record just read does not subtract twice.
        ReplaceDouble("SUMAB", r.SumAb - r.SumUmAb);
        ReplaceDouble("LASTZU", r.LastZu);
        ReplaceDouble("LASTAB", r.LastAb);
        ReplaceDouble("CHANGED", rtl::Now());
        if (isNew) ReplaceDate("ANLAGEDAT", rtl::Date());
        if (!Post()) throw std::runtime_error("post");
        if (speed) UpdateFTS(isNew ? tables::TFTSState::ftsAdd : tables::TFTSState::ftsEdit, RecNo());
        r.RecNoSum = static_cast<std::int32_t>(RecNo());
        return true;
    } catch (const std::exception&) {
        // Cancel applies only to a row still open in normal mode. If Edit or Append itself failed,
        // there may be nothing to cancel.
        if (!InSpeedMode() &&
            (State() == tables::TDataSetState::dsEdit || State() == tables::TDataSetState::dsInsert))
            Cancel();
        ShowLaInternalError("Fehler beim Schreiben einer Lagersumme");
        return false;
    }
}

bool TNbxLaSumTable::UpdateSumForPos(TLaPosRec& rec, bool seek, bool speed, bool posExists) {
    int order = GetOrder();
    bool wasSpeed = InSpeedMode();
    // LaSumKey fits tag 1 only.
    if (seek && order != 1) SetOrder(1);
    if (speed && !wasSpeed) SetSpeedMode(true);
    bool ok = false;
    try {
        // Without seek the caller must already stand on the article's row; only the end of the
        // table counts as not found.
        bool found = seek ? Seek(LaSumKey(rec.Lief.Str(), rec.Nr.Str())) : !EOF_();
        if (!posExists) {
            if (!found) {
                // Neither positions nor a sum row: nothing to write, and that is a success.
                ok = true;
            } else {
                // The row stays with stock 0 and a fresh stamp: the shop's incremental stock
                // export then reports the article as gone, which a deleted row would not.
                bool locked = InSpeedMode() ? RLock() : Edit();
                // The chain stops at the first step that fails, so the stamp is not written unless
                // the stock was set.
                ok = locked && ReplaceDouble("IST", 0) && ReplaceDouble("CHANGED", rtl::Now()) && Post();
                if (InSpeedMode()) Unlock();
                if (!ok && !InSpeedMode() && State() == tables::TDataSetState::dsEdit) Cancel();
                if (ok)
                    runtime::BraskoData().BraskoLagerSummeChanged(rec.Lief, rec.Nr, 1);
                else
                    ShowLaInternalError("Fehler beim Update eines Summensatzes");
            }
        } else {
            // The packing quantity is the article's; a position record does not carry it.
            if (found && rec.MeJeVerp == 0) rec.MeJeVerp = GetDouble("MEJEVERP");
            // RecordToRec would overwrite the stored packing quantity with 0, hence the line
            // above. A missing row is appended, and only that case is announced below.
            ok = RecordToRec(rec, !found);
            if (ok && !found) runtime::BraskoData().BraskoLagerSummeChanged(rec.Lief, rec.Nr, 1);
        }
    } catch (const std::exception&) {
        ShowLaInternalError("Fehler beim Update eines Summensatzes");
        ok = false;
    }
    // Reached after success and after a caught exception alike. A caller that was already in speed
    // mode stays in it.
    if (speed && !wasSpeed) SetSpeedMode(false);
    if (seek && order != 1) SetOrder(order);
    return ok;
}

// Without a match the record is left as it was; with one, RecToRecord replaces it entirely. The
// order is restored, but the table's position is not.
bool TNbxLaSumTable::GetSumRec(TLaPosRec& rec) {
    int order = GetOrder();
    if (order != 1) SetOrder(1);
    bool found = Seek(LaSumKey(rec.Lief.Str(), rec.Nr.Str()));
    if (found) RecToRecord(&rec, false);
    if (order != 1) SetOrder(order);
    return found;
}

void TNbxLaSumTable::GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) {
    TNbxLaBaseTable::GetStdFieldOptic(fieldNo, optic);
    // Field 11, counted from 1, is AKTEK. DoOnCalcFields fills it only with ShowAktEK on, so
    // otherwise the column is hidden.
    if (fieldNo == 11 && !ShowAktEK) {
        optic.Hid = true;
        optic.Vis = false;
    }
}

}  // namespace warehouse
