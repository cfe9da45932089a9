/*
 * Defines the columns and indexes of the position table, moves rows between it and TLaPosRec, and
 * keeps the article totals in step. A write in RecordToRec or a delete is followed by SumOverAll,
 * which walks the article's rows either on a temporary second table or, in speed mode, on the
 * engine itself; the result goes to SumTable, which the owner has to assign beforehand. For
 * display, DoOnCalcFields lets CalcPosValues fill calcRec_ for the current record number and
 * copies it into the calculated columns. inCalc_ stops that step from re-entering itself, and
 * lookupTable_ is a second instance shared by LookupTable and the group lookup.
 */
#include "warehouse/TabLaPos.h"

#include <cmath>
#include <cstring>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/Rounding.h"
#include "tables/XBaseLiteral.h"
#include "warehouse/LaPosAusw.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaRef.h"
#include "warehouse/TabLaRes.h"
#include "warehouse/TabLaSum.h"

namespace warehouse {

using tables::XBaseLiteral;

// clang-format off
const tables::TFieldRec LaPosFieldRecs[kLaPosNumFields] = {
    {"ORT", 'C', 3, 0, "Lagerort", 10, nullptr, 0x242},
    {"LIEF", 'C', 3, 0, "Lieferant", 10, nullptr, 0x442},
    {"NR", 'C', 20, 0, "Artikel-Nr.", 20, nullptr, 0x142},
    {"GRP", 'C', 20, 0, nullptr, 0, nullptr, 0x4},
    {"SUCH", 'C', 30, 0, "Suchbegriff", 15, nullptr, 0x2},
    {"BEZ", 'C', 80, 0, "Beschreibung", 50, nullptr, 0x3},
    {"MEEINH", 'C', 5, 0, "ME", 5, nullptr, 0x1},
    {"EANNR", 'C', 15, 0, "EAN-Nr.", 20, nullptr, 0x2},
    {"MIDEK", 'N', 10, 3, "Mittlerer EK", 10, "0.00#", 0x22},
    {"LASTEK", 'N', 10, 3, "Letzter EK", 10, "0.00#", 0x22},
    {"AKTEK", 'N', 10, 3, "Aktueller EK", 10, "0.00#", 0x3},
    {"IST", 'N', 10, 3, "Bestand", 10, "0.00#", 0x2},
    {"MIN", 'N', 10, 3, "Mindestbestand", 10, "0.00#", 0x2},
    {"SOLL", 'N', 10, 3, "Bestellt", 10, "0.00#", 0x2},
    {"RES", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"RESVALID", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"SUMZU", 'N', 10, 3, "Zugang", 10, nullptr, 0x2},
    {"SUMAB", 'N', 10, 3, "Abgang", 10, nullptr, 0x2},
    {"SUMUMZU", 'N', 10, 3, nullptr, 0, nullptr, 0x4},
    {"SUMUMAB", 'N', 10, 3, nullptr, 0, nullptr, 0x4},
    {"LASTZU", 'N', 12, 6, "Letzter Zugang", 15, nullptr, 0x0},
    {"LASTAB", 'N', 12, 6, "Letzte Entnahme", 15, nullptr, 0x0},
    {"INGROUP", 'C', 1, 0, nullptr, 0, nullptr, 0x5},
    {"GRPIST", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"GRPMIN", 'N', 10, 3, nullptr, 0, nullptr, 0x5},
    {"GRPMIDEK", 'N', 10, 3, nullptr, 0, nullptr, 0x25},
    {"GRPLASTEK", 'N', 10, 3, nullptr, 0, nullptr, 0x25},
    {"GRPNR", 'C', 15, 0, "Bestandsgruppe", 15, nullptr, 0x1},
    {"ANLAGEDAT", 'D', 8, 0, "angelegt am", 10, nullptr, 0x800},
    {"LASTWANTED", 'D', 8, 0, "letzte Benutzung", 9, nullptr, 0x2004},
    {"CHANGED", 'N', 12, 6, nullptr, 0, nullptr, 0x4004},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, 0x8004},
};

// Position in this list matters: order numbers count from one, and the code selects order 2,
// SLIEFNR, by number. Inserting an entry before it would send the article walks through the wrong
// index. The text keys are upper-cased, so values compared with them need upper case too.
// CHANGED*-1 turns the ascending order round, so the latest change comes first.
const tables::TIndexRec LaPosIndexRecs[kLaPosNumIndexes] = {
    {"SORTLIEFNR", "UPPER(ORT+LIEF+NR)", ".not.deleted()", "Lagerort"},
    {"SLIEFNR", "UPPER(LIEF+NR)", ".not.deleted()", "Lieferant"},
    {"SSUCH", "UPPER(SUCH)", ".not.deleted()", "Suchbegriff"},
    {"SNR", "UPPER(NR)", ".not.deleted()", "Mat-Nr unabhängig vom Lieferant"},
    {"SCHANGED", "CHANGED*-1", ".not.deleted()", "Letzte Änderung"},
    {"SEANLIEF", "UPPER(EANNR+LIEF)", ".not.deleted()", "EAN - Nr"},
    {"SORTNR", "UPPER(ORT+NR)", ".not.deleted()"},
    {"SORT", "UPPER(ORT)", ".not.deleted()"},
    {"SLIEF", "UPPER(LIEF)", ".not.deleted()"},
    {"SGRP", "UPPER(GRP)", ".not.deleted()"},
    {"SIST", "IST", ".not.deleted()"},
    {"SSUMAB", "SUMAB", ".not.deleted()"},
    {"SLASTAB", "LASTAB", ".not.deleted()"},
    {"SMIDEK", "MIDEK", ".not.deleted()"},
    {"SLIEFNRORT", "UPPER(LIEF+NR+ORT)", ".not.deleted()"},
    {"QORT", "UPPER(ORT)"},
    {"QLIEF", "UPPER(LIEF)"},
    {"QNR", "UPPER(NR)"},
    {"QGRP", "UPPER(GRP)"},
    {"QIST", "IST"},
    {"QSUMAB", "SUMAB"},
    {"QLASTAB", "LASTAB"},
    {"QMIDEK", "MIDEK"},
};
// clang-format on

namespace {

// The definition keeps bare pointers to the two record arrays, which works because both have
// static lifetime.
tables::TTableDef LaPosDef(std::string directory) {
    tables::TTableDef d;
    d.TableName = "LaPos.dbf";
    d.DirEntry = runtime::deLager;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = LaPosFieldRecs;
    // The count is also the bound of the array. Surplus entries fail to compile, but missing ones
    // leave zeroed records at the end, so the constant has to change together with the list.
    d.NumFields = kLaPosNumFields;
    d.IndexRecs = LaPosIndexRecs;
    d.NumIndexes = kLaPosNumIndexes;
    d.sDBFName = "LaPos";
    d.sArtikel = "die";
    d.sEndung = "e";
    d.sEndungMehrzahl = "en";
    d.sName = "Position";
    // RecToRecord clears and fills exactly this many bytes, so a buffer passed to it must be a
    // whole TLaPosRec.
    d.TransRecSize = sizeof(TLaPosRec);
    d.TransMsg = WM_LAPOSREC;
    d.UniqueMode = tables::TUniqueMode::umNextFree;
    d.UniqueStart = "000000000000001";
    d.IDForQueryTable = "LAPO";
    d.NeverCopyOnAppend = true;
    return d;
}

}  // namespace

TNbxLaPosTable::TNbxLaPosTable(std::string directory) : TNbxLaBaseTable(LaPosDef(std::move(directory))) {
    LLFileMask = "LaPos??";
}

TNbxLaPosTable::~TNbxLaPosTable() {
    if (lookupTable_ && lookupTable_->Active()) lookupTable_->Close();
}

// The number selects both the set of hidden columns and the INI sections, so settings are kept per
// view: 2 gives "LaPos2".
void TNbxLaPosTable::SetStdFieldOptic(int optic) {
    stdFieldOptic_ = optic;
    SetIniSection("LaPos" + std::to_string(optic));
    SetIniSectionDL("LaPos" + std::to_string(optic));
}

void TNbxLaPosTable::SetShowReservations(bool on) {
    ShowReservations = on;
    // CalcPosValues skips a row whose number is already in calcRec_. Without this reset the
    // current row would keep the values worked out under the old switch.
    calcRec_ = {};
    if (Active() && !InSpeedMode()) Resync();
}

// Starts from the base class's choice and can only hide further columns; a column the base has
// hidden is not shown again here.
void TNbxLaPosTable::GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) {
    TNbxLaBaseTable::GetStdFieldOptic(fieldNo, optic);
    auto in = [&](std::initializer_list<int> fields) {
        for (int f : fields)
            if (f == fieldNo) return true;
        return false;
    };
    // Column numbers count from one in LaPosFieldRecs: 1 is ORT, 11 AKTEK, 14 SOLL, 15 and 16 the
    // reservations, 17 and 18 the receipts and issues. A column inserted in the list shifts these
    // numbers, and they must then be adapted by hand.
    bool hide = false;
    if (stdFieldOptic_ == 0) hide = in({17, 18});
    // View 1 drops what is the same for all rows of one article, such as supplier, number and
    // texts, along with SOLL.
    if (stdFieldOptic_ == 1) hide = in({2, 3, 5, 6, 7, 8, 14});
    if (stdFieldOptic_ == 2) hide = in({1, 17, 18});
    if (fieldNo == 11 && !ShowAktEK) hide = true;
    if (fieldNo == 27 && !GetInGroup && !ShowInventoryGroup) hide = true;
    if (in({15, 16}) && !ShowReservations) hide = true;
    if (hide) {
        optic.Hid = true;
        optic.Vis = false;
    }
}

// Attaches text handlers to the columns that are not shown as stored. They capture this table and
// read its switches at each call, so changing a switch needs no new setup.
void TNbxLaPosTable::SetupSpecialFields() {
    TNbxLaBaseTable::SetupSpecialFields();
    for (const char* name : {"RES", "RESVALID"})
        if (tables::TField* f = FindField(name))
            f->OnGetText = [this](tables::TField& field, std::string& text, bool) {
                // The format gives two decimals and a third when needed: 1.5 becomes "1.50" and
                // 1.234 stays "1.234". With reservations off the cell is blank, so a zero is not
                // mistaken for a calculated result.
                text = ShowReservations ? rtl::FormatFloat("0.00#", field.AsFloat()) : std::string();
            };
    if (tables::TField* f = FindField("SOLL"))
        f->OnGetText = [](tables::TField& field, std::string& text, bool display) {
            double v = field.AsFloat();
            // Only the displayed text is masked. A value of -2 shows as "*****", while a request
            // for the non-display text still gets "-2.00".
            text = display && v < 0 ? std::string("*****") : rtl::FormatFloat("0.00#", v);
        };
    for (const char* name : {"BEZ", "MEEINH"}) {
        tables::TField* f = FindField(name);
        if (!f) continue;
        // The flag is captured by value because both columns share one handler body, and the loop
        // variable is gone when the handler runs.
        bool bez = std::string(name) == "BEZ";
        f->OnGetText = [this, bez](tables::TField&, std::string& text, bool) {
            text.clear();
            // The text comes from the article's sum row, not from the position's own column;
            // without the switch or a sum table it stays empty.
            if (!ShowKurzText || !SumTable) return;
            std::string lief = GetString("LIEF"), nr = GetString("NR");
            // Consecutive rows of one article read its sum row once.
            if (sumRec_.Lief.Str() != lief || sumRec_.Nr.Str() != nr) {
                sumRec_ = {};
                TLaPosRec key{};
                key.Lief = lief;
                key.Nr = nr;
                if (SumTable->GetSumRec(key)) sumRec_ = key;
                // The key is stored even when no sum row was found. The miss is then remembered
                // with empty texts, and the next row of the same article does not search again.
                sumRec_.Lief = lief;
                sumRec_.Nr = nr;
            }
            text = bez ? sumRec_.KurzText.Str() : sumRec_.Me.Str();
        };
    }
}

// Reads the current row without moving the table. The delete methods rely on it to keep a copy of
// a row that is about to disappear.
void TNbxLaPosTable::RecToRecord(void* record, bool) {
    if (!record) return;
    TLaPosRec& r = *static_cast<TLaPosRec*>(record);
    // Members not filled below stay zero, among them DoUpdateBst. A record read here and handed to
    // RecordToRec therefore leaves SOLL untouched unless the caller sets that flag.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    // Location "7" becomes "007", while supplier "7" gets two leading blanks. Key comparisons
    // depend on these fixed widths.
    r.Ort = rtl::PadLeft(GetTrimString("ORT"), 3, '0');
    r.Lief = rtl::PadLeft(GetTrimString("LIEF"), 3);
    r.Nr = rtl::Trim(GetString("NR"));
    r.Such = rtl::Trim(GetString("SUCH"));
    r.EANNr = rtl::Trim(GetString("EANNR"));
    r.Grp = rtl::Trim(GetString("GRP"));
    r.Ist = GetDouble("IST");
    r.Min = GetDouble("MIN");
    r.Bst = GetDouble("SOLL");
    // MIDEK and LASTEK are read through GetStoredDouble and written through SetStoredDouble; both
    // directions have to use the pair.
    r.MidEK = GetStoredDouble(*this, "MIDEK");
    r.LastEK = GetStoredDouble(*this, "LASTEK");
    r.SumZu = GetDouble("SUMZU");
    r.SumAb = GetDouble("SUMAB");
    r.SumUmZu = GetDouble("SUMUMZU");
    r.SumUmAb = GetDouble("SUMUMAB");
    r.LastZu = GetDouble("LASTZU");
    r.LastAb = GetDouble("LASTAB");
    r.Changed = GetDouble("CHANGED");
    r.AnlageDat = GetDate("ANLAGEDAT");
    r.LastWanted = GetDate("LASTWANTED");
    r.RecNoPos = static_cast<std::int32_t>(RecNo());
}

// With isNew false the table must already stand on the row to rewrite, as nothing here searches
// for it.
bool TNbxLaPosTable::RecordToRec(TLaPosRec& r, bool isNew, bool updateSum, rtl::TDateTime anlageDat) {
    // Stays 0 until the row is written, so after a failed write the caller does not hold a stale
    // record number.
    r.RecNoPos = 0;
    try {
        bool speed = InSpeedMode();
        // Speed mode adds a blank row or writes straight into the current one; otherwise the
        // dataset is put into insert or edit state, which Post ends.
        bool ok = speed ? (!isNew || AppendBlank()) : (isNew ? Append() : Edit());
        if (!ok) throw std::runtime_error("row");
        // A row rewritten in speed mode is written under its lock, like the sum row.
        bool locked = speed && !isNew;
        if (locked && !RLock()) throw std::runtime_error("lock");
        // The guard lives until the end of the try block and also covers the exceptions thrown
        // below. The lock is thus gone before UpdateSum walks the same rows and locks those whose
        // texts differ.
        TRowUnlock unlock(*this, locked);
        ReplaceString("ORT", r.Ort.Str());
        ReplaceString("LIEF", r.Lief.Str());
        ReplaceString("NR", r.Nr.Str());
        // A blank group means "not given": the row keeps the group it has. A group therefore
        // cannot be cleared through this method.
        if (!rtl::Trim(r.Grp.Str()).empty()) ReplaceString("GRP", r.Grp.Str());
        ReplaceString("SUCH", r.Such.Str());
        ReplaceString("EANNR", r.EANNr.Str());
        ReplaceDouble("IST", r.Ist);
        ReplaceDouble("MIN", r.Min);
        // The ordered quantity is written only on request, so a caller that did not work it out
        // cannot overwrite it with its own value.
        if (r.DoUpdateBst) ReplaceDouble("SOLL", r.Bst);
        SetStoredDouble(*this, "MIDEK", r.MidEK);
        // Zero stands for "no purchase price known" and leaves the last stored price in place.
        if (r.LastEK != 0) SetStoredDouble(*this, "LASTEK", r.LastEK);
        ReplaceDouble("SUMZU", r.SumZu);
        ReplaceDouble("SUMAB", r.SumAb);
        ReplaceDouble("SUMUMZU", r.SumUmZu);
        ReplaceDouble("SUMUMAB", r.SumUmAb);
        ReplaceDouble("LASTZU", r.LastZu);
        ReplaceDouble("LASTAB", r.LastAb);
        ReplaceDouble("CHANGED", rtl::Now());
        // The creation date is set once, for a new row. A date of 0 or 1 counts as missing and is
        // replaced by today.
        if (isNew) ReplaceDate("ANLAGEDAT", anlageDat > 1 ? anlageDat : rtl::Date());
        if (!Post()) throw std::runtime_error("post");
        if (speed) UpdateFTS(isNew ? tables::TFTSState::ftsAdd : tables::TFTSState::ftsEdit, RecNo());
        r.RecNoPos = static_cast<std::int32_t>(RecNo());
    } catch (const std::exception&) {
        // Outside speed mode a failed write can leave the dataset in edit or insert state; Cancel
        // drops the half-filled row so that the table can be used again.
        if (!InSpeedMode() &&
            (State() == tables::TDataSetState::dsEdit || State() == tables::TDataSetState::dsInsert))
            Cancel();
        ShowLaInternalError("Fehler beim Schreiben eines Lagerartikels");
        return false;
    }
    if (!updateSum) return true;
    // UpdateSum overwrites its record with the article totals. The copy keeps r as the single
    // position that was written. A false result from here means that the row itself is already
    // stored.
    TLaPosRec copy = r;
    return UpdateSum(r.Lief.Str(), r.Nr.Str(), copy, false);
}

bool TNbxLaPosTable::SmartDelete() {
    TLaPosRec rec{};
    // The record has to be taken before the delete, since the history row and the new sum both
    // need the supplier and number of the vanished row.
    RecToRecord(&rec, false);
    if (!TNbxLaBaseTable::SmartDelete()) return false;
    WriteDeleteHistory(rec);
    return UpdateSumAfterDelete(rec);
}

bool TNbxLaPosTable::DeletePosition() {
    if (TableIsEmpty() || EOF_()) return false;
    TLaPosRec rec{};
    RecToRecord(&rec, false);
    try {
        Delete();
    } catch (const std::exception&) {
        return false;
    }
    WriteDeleteHistory(rec);
    return UpdateSumAfterDelete(rec);
}

bool TNbxLaPosTable::UpdateSumAfterDelete(TLaPosRec& rec) {
    // Deleting without a sum table counts as success, whereas UpdateSum reports that case as an
    // error.
    if (!SumTable) return true;
    // The copy carries the article's key and texts into the sum, while its quantities are replaced
    // by those of the remaining positions. The flag exists tells the sum table whether a position
    // is left.
    TLaPosRec sum = rec;
    bool exists = SumOverAll_TempTable(rec.Lief.Str(), rec.Nr.Str(), sum, false);
    // The row to update is the article's, wherever the sum table stands.
    return SumTable->UpdateSumForPos(sum, true, true, exists);
}

void TNbxLaPosTable::setQueryOrt(vcl::TObject* sender, vcl::TForm* dlg, const std::string& ort) {
    if (auto* d = dynamic_cast<TLaPosAuswDlg*>(dlg)) d->SetOrt(sender, ort);
}

void TNbxLaPosTable::GetSumValues(TLaPosRec& rec) {
    if (!SumTable) return;
    rec.SumFound = false;
    try {
        // The search works on a copy, so a miss leaves the texts of rec as they are. On a hit only
        // the texts are taken over; the quantities in rec remain those of the position.
        TLaPosRec found = rec;
        if (SumTable->GetSumRec(found)) {
            rec.SumFound = true;
            rec.KurzText = found.KurzText.Str();
            rec.Such = found.Such.Str();
            rec.Me = found.Me.Str();
        }
    } catch (const std::exception&) {
        ShowLaInternalWarning("GetSumValues: Fehler beim Laden des Summen - Satzes");
    }
}

// Replaces the quantities, prices and dates in rec with those of the whole article and moves e
// while doing so. Callers on the live table must restore its order and row, as
// SumOverAll_SpeedMode does.
bool TNbxLaPosTable::SumOverAll(xbase::Table& e, std::string_view lief, std::string_view nr, TLaPosRec& rec,
                                bool updatePosTexte) {
    rec.Ist = rec.Min = rec.MidEK = rec.LastEK = 0;
    rec.SumZu = rec.SumAb = rec.SumUmZu = rec.SumUmAb = 0;
    e.Env().Select(e.WorkArea());
    if (!e.SetOrder(2)) return false;
    // Three characters of supplier and twenty of number make up the 23 characters of the key in
    // index 2.
    std::string key = LaKey({LaPad(lief, 3), nr}, 23);
    bool soft = e.Env().softSeek;
    // With soft seek on, a missing article would leave the table on the next higher key. It is
    // switched off for this one seek and then restored, because the setting belongs to the shared
    // environment.
    e.Env().softSeek = false;
    bool found = e.SeekString(key);
    e.Env().softSeek = soft;
    std::string wantLief = rtl::UpperCase(rtl::Trim(lief)), wantNr = rtl::UpperCase(rtl::Trim(nr));
    std::string ean = rtl::Trim(rec.EANNr.Str()), such = rtl::Trim(rec.Such.Str());
    // Starting at -1 lets a row that never had a receipt (LASTZU 0) still supply its LASTEK. With
    // equal dates the first row in index order wins, because the comparison is strict.
    double value = 0, latestZu = -1, lastAb = 0;
    bool any = false;
    for (; found && !e.Eof(); e.Skip()) {
        if (e.Deleted()) continue;
        // Index order keeps the rows of an article together, so the first row with another
        // supplier or number ends the walk.
        if (rtl::UpperCase(rtl::Trim(e.GetString("LIEF"))) != wantLief ||
            rtl::UpperCase(rtl::Trim(e.GetString("NR"))) != wantNr)
            break;
        double ist = e.GetDouble("IST");
        double lastZu = e.GetDouble("LASTZU");
        if (lastZu > latestZu) {
            latestZu = lastZu;
            rec.LastEK = e.GetDouble("LASTEK");
        }
        lastAb = std::max(lastAb, e.GetDouble("LASTAB"));
        rec.Ist += ist;
        rec.Min += e.GetDouble("MIN");
        // The average price is weighted by stock: 10 pieces at 2.00 and 30 at 4.00 give 20 + 120 =
        // 140, and 140 / 40 = 3.50. Each row's value is rounded before it is added.
        value += runtime::RoundByOption(0, e.GetDouble("MIDEK") * ist);
        rec.SumZu += e.GetDouble("SUMZU");
        rec.SumAb += e.GetDouble("SUMAB");
        rec.SumUmZu += e.GetDouble("SUMUMZU");
        rec.SumUmAb += e.GetDouble("SUMUMAB");
        // Rows that already hold the texts are not locked or written. Neither column is part of
        // index 2, so changing them does not move the row within the walk.
        if (updatePosTexte &&
            (rtl::Trim(e.GetString("EANNR")) != ean || rtl::Trim(e.GetString("SUCH")) != such)) {
            std::uint32_t r = e.RecNo();
            // A row locked elsewhere keeps its texts.
            if (e.RLock(r)) {
                e.ReplaceString("EANNR", ean);
                e.ReplaceString("SUCH", such);
                e.Commit();
                e.Unlock(r);
            }
        }
        any = true;
    }
    rec.MidEK = runtime::RoundByOption(0, SafeDivide(value, rec.Ist, 0));
    // The start value -1 must not get out: an article without positions reports 0 as its last
    // receipt.
    rec.LastZu = latestZu < 0 ? 0 : latestZu;
    rec.LastAb = lastAb;
    return any;
}

bool TNbxLaPosTable::SumOverAll_TempTable(std::string_view lief, std::string_view nr, TLaPosRec& rec,
                                          bool updatePosTexte) {
    // Cleared before opening, because rec often arrives with the figures of one position, which
    // must not pass for totals if the temporary table cannot be opened.
    rec.Ist = rec.Min = rec.MidEK = rec.LastEK = 0;
    rec.SumZu = rec.SumAb = rec.SumUmZu = rec.SumUmAb = 0;
    std::unique_ptr<xbase::Table> temp = OpenTempTable();
    if (!temp) return false;
    bool any = SumOverAll(*temp, lief, nr, rec, updatePosTexte);
    temp->Close();
    // The walk selected the temporary table's work area; this makes the table's own area current
    // again.
    Engine().Env().Select(Engine().WorkArea());
    return any;
}

bool TNbxLaPosTable::SumOverAll_SpeedMode(std::string_view lief, std::string_view nr, TLaPosRec& rec,
                                          bool updatePosTexte) {
    if (!InSpeedMode()) {
        rec.Ist = rec.Min = rec.MidEK = rec.LastEK = 0;
        rec.SumZu = rec.SumAb = rec.SumUmZu = rec.SumUmAb = 0;
        ShowLaInternalError("SumOverAll_SpeedMode kann nur im SpeedMode ausgeführt werden");
        return false;
    }
    int order = GetOrder();
    std::uint32_t recNo = RecNo();
    bool any = SumOverAll(Engine(), lief, nr, rec, updatePosTexte);
    // The table stands where it stood.
    if (order != 2) SetOrder(order);
    // The walk moves the live table, so order and row are put back. Record number 0 means there
    // was no row to return to.
    if (recNo > 0) Go(recNo);
    return any;
}

// On entry rec supplies search word and EAN, which go to the article's positions; on return it
// holds the article totals.
bool TNbxLaPosTable::UpdateSum(std::string_view lief, std::string_view nr, TLaPosRec& rec,
                               bool mustUseTempTable) {
    if (!SumTable) {
        ShowLaInternalError("UpdateSum: Keine Summen - Tabelle zugeordnet");
        return false;
    }
    // A query on the table would hide positions of the article from a walk on the table itself.
    bool temp = !InSpeedMode() || mustUseTempTable || Engine().HasQuery();
    bool exists =
        temp ? SumOverAll_TempTable(lief, nr, rec, true) : SumOverAll_SpeedMode(lief, nr, rec, true);
    return SumTable->UpdateSumForPos(rec, true, true, exists);
}

bool TNbxLaPosTable::UpdatePositions(const TLaPosRec* sumRec) {
    if (!sumRec) return false;
    {
        // Query and guard end with this block, before EnableControls, so attached controls are not
        // refreshed while the table is still filtered.
        TTableStateGuard state(this, 2, true, false);
        DisableControls();
        // Supplier and number as the positions store them: upper-cased and padded.
        std::string filter = "UPPER(LIEF)==" + XBaseLiteral(LaPad(rtl::UpperCase(sumRec->Lief.Str()), 3)) +
                             ".and.UPPER(NR)==PADR(" +
                             XBaseLiteral(rtl::UpperCase(rtl::Trim(sumRec->Nr.Str()))) + ",20," +
                             XBaseLiteral(" ") + ")";
        if (Query(filter, false) > 0) {
            for (bool more = GoTop(); more && !EOF_(); more = Skip()) {
                // A row locked elsewhere keeps its old texts, and the loop goes on with the next
                // one. The method still returns true.
                if (!RLock()) continue;
                ReplaceString("SUCH", sumRec->Such.Str());
                ReplaceString("EANNR", sumRec->EANNr.Str());
                Commit();
                Unlock();
            }
        }
        ResetQuery();
    }
    EnableControls();
    return true;
}

TNbxLaPosTable* TNbxLaPosTable::LookupTable() {
    if (!Engine().HasQuery()) return this;
    if (!lookupTable_) {
        lookupTable_ = std::make_unique<TNbxLaPosTable>(DatabaseName());
        // A failed open drops the instance, so the next call tries again; until then the caller
        // gets this table, query included.
        if (!lookupTable_->Open()) lookupTable_.reset();
    }
    return lookupTable_ ? lookupTable_.get() : this;
}

bool TNbxLaPosTable::LLSetInventurMode(const TLaTermArray& lines) {
    InventurArrayLL = lines;
    bool result = false;
    for (const TLaTermRec& t : lines) {
        // Lines outside a location are passed over, and the first one inside decides: the loop
        // ends after its query, whatever that returns.
        if (!t.InLagerOrt) continue;
        TLaPosQueryRec q{};
        q.Ort.AssignBytes(t.Ort.Bytes());
        q.Lief.AssignBytes(t.p.Lief.Bytes());
        q.Nr.AssignBytes(t.p.Nr.Bytes());
        result = QueryByRecord(&q);
        break;
    }
    InventurModeLL = result;
    return result;
}

// Works out the values once per row and keeps them in calcRec_ until the record number changes or
// the record is cleared.
void TNbxLaPosTable::CalcPosValues() {
    std::int32_t recNo = static_cast<std::int32_t>(RecNo());
    // The lookups below may move this table (the group's members are positions too).
    if (calcRec_.i_recNo == recNo || inCalc_) return;
    struct TFlag {
        bool& f;
        explicit TFlag(bool& flag) : f(flag) { f = true; }
        ~TFlag() { f = false; }
    } flag(inCalc_);
    calcRec_ = {};
    // Set before the lookups, so a lookup that finds nothing leaves zeros for this row and is not
    // repeated at each redraw.
    calcRec_.i_recNo = recNo;
    std::string ort = rtl::Trim(GetString("ORT")), lief = rtl::Trim(GetString("LIEF")),
                nr = rtl::Trim(GetString("NR"));
    if (ShowReservations) {
        TLaResQueryRec q{};
        q.Lief = lief;
        // Equal bounds narrow the number range to this article. The query does not name the
        // location, so the loop below sorts out reservations of other locations.
        q.NrVon = nr;
        q.NrBis = nr;
        TLaResArray list;
        ReadReservations(nullptr, q, list);
        double today = rtl::Date();
        for (const TLaResRec& r : list) {
            if (rtl::Trim(r.Ort.Str()) != ort) continue;
            calcRec_.d_res += r.Menge;
            // The first total takes all reservations, the second those valid today: 5 pieces valid
            // now and 3 that have expired give RES 8 and RESVALID 5.
            if (LaResValidOn(r.Von, r.Bis, today)) calcRec_.d_resValid += r.Menge;
        }
    }
    if (ShowAktEK) {
        runtime::TPositionRec p{};
        p.ID = 'M';
        p.Lief_Gew = lief;
        p.Nr = nr;
        // An article missing from the master data shows a price of 0.
        calcRec_.d_aktEK = runtime::BraskoData().BraskoReadArtikel(p, false) ? p.Kosten[0].MatEK : 0;
    }
    if ((ShowInventoryGroup || GetInGroup) && RefTable) {
        TLaPosRec pos{};
        RecToRecord(&pos, false);
        TLaRefRec g{};
        // The group's values are looked up on a second instance: this table stays on its row.
        if (!lookupTable_) {
            lookupTable_ = std::make_unique<TNbxLaPosTable>(DatabaseName());
            if (!lookupTable_->Open()) lookupTable_.reset();
        }
        TNbxLaPosTable* previous = RefTable->PosTable;
        // The reference table is lent the second instance for this one search and gets its
        // previous table back directly afterwards.
        if (lookupTable_) RefTable->PosTable = lookupTable_.get();
        bool found = FindGroupOfPosition(RefTable, pos, 'U', ShowInventoryGroup, &g);
        RefTable->PosTable = previous;
        if (found) {
            calcRec_.s_InGroup = "J";
            calcRec_.s_grpNr = g.Nr.Str();
            calcRec_.d_grpIst = g.Ist;
            calcRec_.d_grpMin = g.Min;
            calcRec_.d_grpMidEK = g.MidEK[false];
            calcRec_.d_grpLastEK = g.LastEK;
        }
    }
}

void TNbxLaPosTable::DoOnCalcFields() {
    TNbxLaBaseTable::DoOnCalcFields();
    // inCalc_ is checked here as well, because lookups in CalcPosValues can trigger this event
    // again while calcRec_ is only partly filled.
    if (inCalc_ || !SpecialFieldsOk || !(ShowReservations || ShowAktEK || ShowInventoryGroup || GetInGroup))
        return;
    bool soft = Engine().Env().softSeek;
    // The lookups need exact seeks; the shared setting is put back once the values are there.
    Engine().Env().softSeek = false;
    CalcPosValues();
    Engine().Env().softSeek = soft;
    if (ShowReservations) {
        FieldByName("RES").SetAsFloat(calcRec_.d_res);
        FieldByName("RESVALID").SetAsFloat(calcRec_.d_resValid);
    }
    if (ShowAktEK) FieldByName("AKTEK").SetAsFloat(calcRec_.d_aktEK);
    // GetInGroup alone fills just the membership mark and group number; stock, minimum and prices
    // of the group need ShowInventoryGroup.
    if (ShowInventoryGroup || GetInGroup) {
        FieldByName("INGROUP").SetAsString(calcRec_.s_InGroup.Str());
        FieldByName("GRPNR").SetAsString(calcRec_.s_grpNr.Str());
        if (ShowInventoryGroup) {
            FieldByName("GRPIST").SetAsFloat(calcRec_.d_grpIst);
            FieldByName("GRPMIN").SetAsFloat(calcRec_.d_grpMin);
            FieldByName("GRPMIDEK").SetAsFloat(calcRec_.d_grpMidEK);
            FieldByName("GRPLASTEK").SetAsFloat(calcRec_.d_grpLastEK);
        }
    }
}

}  // namespace warehouse
