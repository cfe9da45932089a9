/*
 * Defines the stock history table: its columns and index tags, the reading and writing of rows,
 * the numbering of new rows, the import of older layouts and the setup for yearly archives. A
 * TLaHist carries one event between callers and the table: ReadHist fills it from the current row,
 * RecordToRec stores it. New rows take one of two paths, a buffered Append and PostRow, or
 * InsertDirect in speed mode. Both hold the insert lock file while GetNextBuchID picks the number
 * and the row is saved, so two stations cannot draw the same one. DetectImportVersion has to run
 * before ConvertImportRecord, which relies on the flag it leaves behind.
 */
#include "warehouse/TabLaHist.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "documents/TabArchivContent.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/xbase/Environment.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"
#include "tables/TableMessages.h"
#include "warehouse/LaHistAusw.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaRef.h"

namespace warehouse {

using namespace tables;

// clang-format off
const TFieldRec LaHistFieldRecs[kLaHistNumFields] = {
    {"ORT", 'C', 3, 0, "Lagerort", 5, nullptr, ffVisible},
    {"LIEF", 'C', 3, 0, "Lieferant", 6, nullptr, ffVisible},
    {"NR", 'C', 20, 0, "Mat.-Nr./Gruppe", 20, nullptr, ffVisible},
    {"LIEFNR", 'C', 24, 0, nullptr, 0, nullptr, ffCalculated | ffHidden},
    {"KAT", 'C', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"TYP", 'C', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"ID", 'C', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"DETAILS", 'N', 3, 0, nullptr, 0, nullptr, ffHidden},
    {"KATNAME", 'C', 30, 0, "Kategorie", 30, nullptr, ffCalculated | ffVisible},
    {"ME", 'C', 5, 0, "ME", 5, nullptr, ffVisible},
    {"WERTALT", 'N', 12, 5, "alter Wert", 10, "0.00###", ffVisible | ffMoney},
    {"MIDEK", 'N', 12, 5, "Wert", 10, "0.00###", ffVisible | ffMoney},
    {"BESTANDALT", 'N', 10, 3, "Alter Bestand", 10, "0.00#", ffCalculated | ffVisible},
    {"BESTANDAEN", 'N', 10, 3, "Änderung", 10, "0.00#", ffVisible},
    {"BESTANDNEU", 'N', 10, 3, "Neuer Bestand", 10, "0.00#", ffVisible},
    {"PERSONAL", 'C', 9, 0, "Pers.-Nr.", 12, nullptr, ffVisible},
    {"PERSNAME", 'C', 50, 0, "Pers.-Name", 12, nullptr, ffCalculated | ffVisible},
    {"DOKUMENT", 'C', 12, 0, "Dokument", 16, nullptr, ffVisible},
    {"PROJEKT", 'C', 12, 0, "Projekt", 10, nullptr, ffVisible},
    {"BEZ", 'C', 80, 0, "Bezeichnung", 50, nullptr, ffVisible},
    {"FREMD", 'C', 20, 0, "Lieferschein/Rng", 15, nullptr, ffVisible},
    {"GEBUCHT", 'N', 10, 3, "Gebucht", 10, "0.00#", ffCalculated | ffVisible},
    {"GEBUCHTEK", 'N', 12, 5, "Buch. Wert", 10, "0.00#", ffCalculated | ffVisible | ffMoney},
    {"UMORT", 'C', 3, 0, nullptr, 0, nullptr, ffHidden},
    {"REALLIEF", 'C', 60, 0, "realer Lieferant", 30, nullptr, ffCalculated | ffVisible},
    {"MESCHEIN", 'C', 15, 0, nullptr, 0, nullptr, ffHidden},
    {"BEMERKUNG", 'M', 10, 0, nullptr, 0, nullptr, ffHidden},
    {"DOKDATA", 'M', 10, 0, nullptr, 0, nullptr, ffHidden},
    {"WANN", 'N', 12, 6, "Datum", 10, nullptr, ffVisible},
    {"KTREXPFLAG", 'N', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"DOKLINEID", 'N', 7, 0, nullptr, 0, nullptr, ffHidden},
    {"BSTLINEID", 'N', 7, 0, nullptr, 0, nullptr, ffHidden},
    {"LAGANTEIL", 'N', 10, 3, nullptr, 0, nullptr, ffHidden},
    {"RE_ID", 'N', 10, 0, nullptr, 0, nullptr, ffHidden},
    {"BUCH_ID", 'N', 10, 0, nullptr, 0, nullptr, ffHidden},
    {"ANLAGEDAT", 'D', 8, 0, nullptr, 0, nullptr, ffHidden | ffAnlageDat},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, ffHidden | ffUser},
};

// The S tags leave out deleted rows, while the Q tags carry no condition and cover these too.
// SWANN negates the time, so an ascending walk starts with the newest event. The array size comes
// from the header: one tag more than kLaHistNumIndexes does not compile, one fewer leaves a zeroed
// entry at the end.
const TIndexRec LaHistIndexRecs[kLaHistNumIndexes] = {
    {"SWANN", "WANN*-1", ".not.deleted()", "Datum"},
    {"SORTLIEFNR", "UPPER(ORT+LIEF+NR)", ".not.deleted()", "Lagerort"},
    {"SKAT", "UPPER(KAT)+STR(WANN)", ".not.deleted()", "Kategorie"},
    {"SBEZ", "UPPER(LEFT(BEZ, 40))", ".not.deleted()", "Kurztext"},
    {"SNR", "UPPER(NR)", ".not.deleted()", "Mat-Nr unabh. vom Lieferant"},
    {"SPROJEKT", "UPPER(PROJEKT)", ".not.deleted()", "Projekt/Ktr."},
    {"SFREMD", "UPPER(FREMD)", ".not.deleted()", "Lieferschein/Rng"},
    {"SBUCH_ID", "BUCH_ID", ".not.deleted()"},
    {"QORT", "UPPER(ORT)"},
    {"QLIEF", "UPPER(LIEF)"},
    {"QNR", "UPPER(NR)"},
    {"QKAT", "UPPER(KAT)"},
    {"QTYP", "UPPER(TYP)"},
    {"QID", "UPPER(ID)"},
    {"QPERSONAL", "UPPER(PERSONAL)"},
    {"QPROJEKT", "UPPER(PROJEKT)"},
    {"QDOKUMENT", "UPPER(DOKUMENT)"},
    {"QFREMD", "UPPER(FREMD)"},
    {"QWANN", "WANN"},
    {"QKTREXP", "KTREXPFLAG"},
    {"QRE_ID", "RE_ID"},
};

// What the archive content index keeps of a row.
const TFieldRec kContentFields[] = {
    {"ORT", 'C', 3, 0, "Lagerort", 5, nullptr, ffVisible},
    {"LIEF", 'C', 3, 0, "Lieferant", 6, nullptr, ffVisible},
    {"NR", 'C', 20, 0, "Mat.-Nr./Gruppe", 20, nullptr, ffVisible},
    {"KAT", 'C', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"TYP", 'C', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"ID", 'C', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"DETAILS", 'N', 3, 0, nullptr, 0, nullptr, ffHidden},
    {"ME", 'C', 5, 0, "ME", 5, nullptr, ffVisible},
    {"MIDEK", 'N', 10, 3, "Mittl. Wert", 10, "0.00#", ffVisible | ffMoney},
    {"BESTANDAEN", 'N', 10, 3, "Änderung", 10, "0.00#", ffVisible},
    {"BESTANDNEU", 'N', 10, 3, "Neuer Bestand", 10, "0.00#", ffVisible},
    {"PERSONAL", 'C', 9, 0, "Pers.-Nr.", 12, nullptr, ffVisible},
    {"DOKUMENT", 'C', 12, 0, "Dokument", 16, nullptr, ffVisible},
    {"PROJEKT", 'C', 12, 0, "Projekt", 10, nullptr, ffVisible},
    {"FREMD", 'C', 20, 0, "Lieferschein/Rng", 15, nullptr, ffVisible},
    {"UMORT", 'C', 3, 0, nullptr, 0, nullptr, ffHidden},
    {"MESCHEIN", 'C', 15, 0, nullptr, 0, nullptr, ffHidden},
    {"WANN", 'N', 12, 6, "Datum", 10, nullptr, ffVisible},
    {"KTREXPFLAG", 'N', 1, 0, nullptr, 0, nullptr, ffHidden},
    {"DOKLINEID", 'N', 7, 0, nullptr, 0, nullptr, ffHidden},
    {"BSTLINEID", 'N', 7, 0, nullptr, 0, nullptr, ffHidden},
    {"LAGANTEIL", 'N', 10, 3, nullptr, 0, nullptr, ffHidden},
    {"RE_ID", 'N', 10, 0, nullptr, 0, nullptr, ffHidden},
    {"BUCH_ID", 'N', 10, 0, nullptr, 0, nullptr, ffHidden},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, ffHidden},
};

// The expressions may name only columns present in kContentFields. BEZ is not kept there, which is
// why the SBEZ tag of the main table has no counterpart here.
const TIndexRec kContentIndexes[] = {
    {"SWANN", "WANN*-1", ".not.deleted()", "Datum"},
    {"SBUCH_ID", "BUCH_ID", ".not.deleted()"},
    {"QORT", "UPPER(ORT)"},
    {"QLIEF", "UPPER(LIEF)"},
    {"QNR", "UPPER(NR)"},
    {"QKAT", "UPPER(KAT)"},
    {"QTYP", "UPPER(TYP)"},
    {"QID", "UPPER(ID)"},
    {"QPERSONAL", "UPPER(PERSONAL)"},
    {"QPROJEKT", "UPPER(PROJEKT)"},
    {"QDOKUMENT", "UPPER(DOKUMENT)"},
    {"QFREMD", "UPPER(FREMD)"},
    {"QWANN", "WANN"},
    {"QKTREXP", "KTREXPFLAG"},
    {"QRE_ID", "RE_ID"},
};
// clang-format on

namespace {

// Bundles the fixed description of the table for the base class constructor; only the directory
// varies between instances.
TTableDef LaHistDef(std::string directory) {
    TTableDef d;
    d.TableName = "LaHist.dbf";
    d.DirEntry = runtime::deLager;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = LaHistFieldRecs;
    d.NumFields = kLaHistNumFields;
    d.IndexRecs = LaHistIndexRecs;
    d.NumIndexes = kLaHistNumIndexes;
    d.sDBFName = "LaHist";
    d.sArtikel = "die";
    d.sEndung = "e";
    d.sName = "Historie";
    d.sEndungMehrzahl = "n";
    // Tied to the record type, so a change to TLaHistRec carries through without an edit here.
    d.TransRecSize = sizeof(TLaHistRec);
    d.IDForQueryTable = "LAHI";
    d.UseInsertLockFile = true;
    d.NeverCopyOnAppend = true;
    return d;
}

// Trims before cutting, so that leading blanks do not use up the width: two blanks followed by AB,
// cut to 3, give AB, whereas cutting first would lose the B.
std::string TrimCut(const std::string& s, std::size_t width) {
    return rtl::Utf8Left(rtl::Trim(s), width);
}

}  // namespace

// The base class is initialised before the members, so LaHistDef gets its copy of the path before
// the parameter is moved into directory_. CreateTable later needs directory_ to build a sibling on
// the same path.
TNbxLaHistTable::TNbxLaHistTable(std::string directory)
    : TNbxArchivADSTable(LaHistDef(directory)), directory_(std::move(directory)) {
    LLFileMask = "LaHist??";
    // The qualified call states that this class's version runs; during construction an override in
    // a derived class would not be reached anyway.
    TNbxLaHistTable::SQLSetAuswDlgClass();
    // The content table is built around the address of the source table, so the source has to
    // exist for as long as that address is in use.
    FArchivContentTableClass = [](TNbxArchivableTable& source) {
        return std::make_unique<documents::TNbxArchivContentTable>(&source);
    };
    // Looked up once, at construction: a switch file created afterwards is not noticed by this
    // object through this check.
    switchFilePresent_ =
        rtl::FileExists(rtl::IncludeTrailingPathDelimiter(DatabaseName()) + kLaHistSwitchFile);
    // The lock messages need both the switch file and the ini entry. Without the file the ini is
    // not even read, and a missing entry counts as false.
    if (switchFilePresent_ && runtime::VrOptions && runtime::VrOptions->VarloIni())
        doShowLockMessages_ =
            runtime::VrOptions->VarloIni()->ReadBool("Konstanten", "LaHistShowLockMsg", false);
}

// Installs a factory rather than a dialog, so nothing is created until a selection is asked for.
// The new dialog is handed to the given owner.
void TNbxLaHistTable::SQLSetAuswDlgClass() {
    AuswDlgClass = [](vcl::TComponent* owner) { return new TLaHistAuswDlg(owner); };
}

TNbxLaHistTable::~TNbxLaHistTable() {
    // Closes the reference table while this object's members still exist; the pointer stays empty
    // if that table was not needed.
    if (refTableLL_) refTableLL_->SetActive(false);
}

// --- Reading -----------------------------------------------------------------------------------

void TNbxLaHistTable::RecToRecord(void* record, bool) {
    // A null record is tolerated and leaves everything as it was.
    if (!record) return;
    TLaHistRec& r = *static_cast<TLaHistRec*>(record);
    try {
        // Clears the whole record first, so a read that fails halfway leaves zeros in the
        // remaining fields instead of values from an earlier row. This works on raw bytes, so
        // TLaHistRec must not gain members that own memory, such as std::string.
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        // Brings short supplier numbers to three places, 7 becoming 007. The padded form is also
        // what WriteFields stores when the record is written back.
        r.Lief = rtl::PadLeft(GetTrimString("LIEF"), 3, '0');
        r.Nr = TrimCut(GetString("NR"), 20);
        r.Kat = TrimCut(GetString("KAT"), 1);
        r.Typ = TrimCut(GetString("TYP"), 1);
        r.ID = TrimCut(GetString("ID"), 1);
        r.Ort = TrimCut(GetString("ORT"), 3);
        r.Bez = TrimCut(GetString("BEZ"), 80);
        r.ME = TrimCut(GetString("ME"), 5);
        r.Dok = TrimCut(GetString("DOKUMENT"), 12);
        r.Prj = TrimCut(GetString("PROJEKT"), 12);
        r.UmOrt = TrimCut(GetString("UMORT"), 3);
        r.Personal = TrimCut(GetString("PERSONAL"), 9);
        r.Fremd = TrimCut(GetString("FREMD"), 20);
        r.MESchein = TrimCut(GetString("MESCHEIN"), 15);
        r.Details = GetInteger("DETAILS");
        r.DokLineID = GetInteger("DOKLINEID");
        r.BstLineID = GetInteger("BSTLINEID");
        r.RE_ID = GetInteger("RE_ID");
        r.BuchID = GetInteger("BUCH_ID");
        r.KtrExpFlag = GetInteger("KTREXPFLAG");
        // The two money columns go through GetStoredDouble, the counterpart of SetStoredDouble in
        // WriteFields; quantities use the plain calls. Switch a column on both sides or on
        // neither.
        r.WertAlt = GetStoredDouble(*this, "WERTALT");
        r.WertAend = GetStoredDouble(*this, "MIDEK");
        r.BestandAend = GetDouble("BESTANDAEN");
        r.BestandNeu = GetDouble("BESTANDNEU");
        r.Wann = GetDouble("WANN");
        r.LagerAnteil = GetDouble("LAGANTEIL");
    } catch (const std::exception& e) {
        // The error is shown but not passed on, so the caller cannot tell a partly filled record
        // from a complete one.
        ShowTableException(e.what());
    }
}

// Extends RecToRecord by the remark, which is a memo and has no place in the fixed-size record.
// WriteFields stores abc as four bytes, and the cut at the first zero byte gives back three; a
// remark without a zero byte is taken whole.
void TNbxLaHistTable::ReadHist(TLaHist& hist) {
    RecToRecord(&hist.Rec, true);
    std::string remark = BlobToAnsiString("BEMERKUNG");
    // Stored with its terminating zero byte.
    if (auto z = remark.find('\0'); z != std::string::npos) remark.resize(z);
    hist.Bemerkung = rtl::AnsiString::FromBytes(remark);
}

// --- Numbering -----------------------------------------------------------------------------------

int TNbxLaHistTable::GetNextBuchID() {
    // Opening the second handle can change the selected work area, so the present one is noted
    // beforehand.
    int selected = xbase::Environment::Global().Selected();
    // A separate handle lets the search move and change the order without disturbing the row or
    // the order of this table. Failure to open yields 0, which callers treat as no number.
    std::unique_ptr<xbase::Table> t = OpenTempTable();
    if (!t) return 0;
    // Closes the handle and reselects the caller's work area on every way out, exceptions
    // included. It is declared after t and therefore destroyed before it, so its reference is
    // still valid.
    struct TRestore {
        xbase::Table& t;
        int selected;
        ~TRestore() {
            t.Close();
            xbase::Environment::Global().Select(selected);
        }
    } restore{*t, selected};
    try {
        xbase::Environment::Global().Select(t->WorkArea());
        // Stays 0 for an empty table, which makes 1 the first number.
        std::int32_t last = 0;
        // The tag holds the live rows only; a deleted row may carry a higher number, and as
        // every row is numbered on appending under the lock, the physically last row carries
        // the highest number ever given.
        if (t->SetOrder(kLaHistTagBuchID) && t->GoBottom() && !t->Eof()) last = t->GetLong("BUCH_ID");
        // Record numbers count deleted rows as well, so going to this one reaches the physically
        // last row whatever the order. With rows 1 to 7 and row 7 deleted, the tag gives 6, this
        // row gives 7, and the next number is 8.
        std::uint32_t count = t->RecordCount();
        if (count > 0 && t->Go(count) && !t->Eof()) last = std::max(last, t->GetLong("BUCH_ID"));
        return last + 1;
    } catch (const std::exception& e) {
        ShowTableError(e.what());
        return 0;
    }
}

// Gives a new row its number and stamps the user on inserts and edits alike. On an insert it
// replaces whatever WriteFields put into BUCH_ID; on an edit the number is left alone. The caller
// must hold the insert lock when the state is dsInsert.
bool TNbxLaHistTable::PublicDoBeforePost(TDataSetState state) {
    if (state == TDataSetState::dsInsert) {
        int id = GetNextBuchID();
        // Valid numbers start at 1, so 0 means that numbering failed and the row must not be
        // saved.
        if (id <= 0) return false;
        ReplaceInteger("BUCH_ID", id);
    }
    ReplaceString("USER", runtime::Suite().UserShortName());
    return true;
}

// Runs as part of Post, which is why PostRow takes the lock before calling Post: the number is
// drawn in here.
void TNbxLaHistTable::DoBeforePost() {
    TNbxArchivADSTable::DoBeforePost();
    if (!PublicDoBeforePost(State())) Abort();
}

// --- Writing -------------------------------------------------------------------------------------

void TNbxLaHistTable::ShowLockTimeout() {
    ShowTableError(rtl::Format(
        "Zeitüberschreitung beim Speichern des Datensatzes.\rID: %d\rLieferant: %s\rNr: %s\rBetreff: "
        "%s\r\rVersuchen Sie es erneut oder brechen Sie den Vorgang ab.",
        GetInteger("BUCH_ID"), GetTrimString("LIEF"), GetTrimString("NR"), GetTrimString("BEZ")));
}

// Only inserts need the lock file, since edits draw no number. Without it two stations could both
// read 41 as the highest number and both store 42.
bool TNbxLaHistTable::PostRow() {
    if (State() != TDataSetState::dsInsert) return Post();
    if (doShowLockMessages_) ShowTableInfo("LaHist steht im Post vor dem Locking!");
    if (!CreateLockfile()) {
        ShowLockTimeout();
        return false;
    }
    bool ok = false;
    // Catching here lets a failed post still reach DeleteLockFile; a lock file left behind would
    // hold up the inserts of other stations.
    try {
        if (doShowLockMessages_) ShowTableInfo("LaHist steht im Post im Locking!");
        ok = Post();
    } catch (const std::exception& e) {
        ShowTableException(e.what());
    }
    DeleteLockFile();
    return ok;
}

// Copies the record into the current row without saving it, so the caller must have appended, or
// opened for editing, or locked that row, and must post or commit afterwards.
void TNbxLaHistTable::WriteFields(TLaHist& hist) {
    TLaHistRec& r = hist.Rec;
    ReplaceString("LIEF", r.Lief.Str());
    ReplaceString("NR", r.Nr.Str());
    ReplaceString("KAT", r.Kat.Str());
    ReplaceString("TYP", r.Typ.Str());
    ReplaceString("ID", r.ID.Str());
    ReplaceInteger("DETAILS", r.Details);
    ReplaceString("ORT", r.Ort.Str());
    ReplaceString("BEZ", r.Bez.Str());
    ReplaceString("ME", r.ME.Str());
    ReplaceString("DOKUMENT", r.Dok.Str());
    ReplaceString("PROJEKT", r.Prj.Str());
    ReplaceString("UMORT", r.UmOrt.Str());
    SetStoredDouble(*this, "WERTALT", r.WertAlt);
    SetStoredDouble(*this, "MIDEK", r.WertAend);
    ReplaceDouble("BESTANDAEN", r.BestandAend);
    ReplaceDouble("BESTANDNEU", r.BestandNeu);
    ReplaceString("PERSONAL", r.Personal.Str());
    ReplaceString("FREMD", r.Fremd.Str());
    ReplaceString("MESCHEIN", r.MESchein.Str());
    // A time of 0 means now, and the chosen time goes back into hist so that the caller knows what
    // was stored.
    if (r.Wann == 0) r.Wann = rtl::Now();
    ReplaceDouble("WANN", r.Wann);
    // The whole part of the time value is the day and the fraction the time of day: 45000.75 is
    // stored as day 45000.
    ReplaceDate("ANLAGEDAT", std::floor(r.Wann));
    ReplaceInteger("DOKLINEID", r.DokLineID);
    ReplaceInteger("BSTLINEID", r.BstLineID);
    ReplaceDouble("LAGANTEIL", r.LagerAnteil);
    ReplaceInteger("RE_ID", r.RE_ID);
    // For an edit this is the final value, so hist must carry the row's own number, as it does
    // after ReadHist. For an insert the number is replaced later.
    ReplaceInteger("BUCH_ID", r.BuchID);
    ReplaceInteger("KTREXPFLAG", r.KtrExpFlag);
    // An empty remark is not written, so on an edit the remark already stored remains.
    if (!hist.Bemerkung.IsEmpty()) {
        std::string bytes = hist.Bemerkung.Bytes();
        bytes.push_back('\0');
        AnsiStringToBlob("BEMERKUNG", bytes);
    }
}

// Inserts in speed mode, without the buffered post and therefore without DoBeforePost; number and
// user are set by hand instead. The order is lock, number, append, fill, commit, release. Failures
// after the append are thrown and reported by RecordToRec.
bool TNbxLaHistTable::InsertDirect(TLaHist& hist) {
    if (doShowLockMessages_) ShowTableInfo("LaHist steht im Post vor dem Locking!");
    if (!CreateLockfile()) {
        // The values come from hist because nothing has been appended yet; the getters used by
        // ShowLockTimeout would read some other row.
        ShowTableError(rtl::Format(
            "Zeitüberschreitung beim Speichern des Datensatzes.\rID: %d\rLieferant: %s\rNr: %s\rBetreff: "
            "%s\r\rVersuchen Sie es erneut oder brechen Sie den Vorgang ab.",
            hist.Rec.BuchID, rtl::Trim(hist.Rec.Lief.Str()), rtl::Trim(hist.Rec.Nr.Str()),
            rtl::Trim(hist.Rec.Bez.Str())));
        return false;
    }
    // Set up only once the lock is held, so a timeout above does not delete a lock file belonging
    // to another station. It releases on return and on exceptions, after the commit.
    struct TRelease {
        TNbxLaHistTable& t;
        ~TRelease() { t.DeleteLockFile(); }
    } release{*this};
    if (doShowLockMessages_) ShowTableInfo("LaHist steht im Post im Locking!");
    // Numbered before the row is appended, so that the number is read from the rows of others.
    int id = GetNextBuchID();
    if (id <= 0) return false;
    if (!AppendBlank()) throw std::runtime_error("append");
    WriteFields(hist);
    // Has to follow WriteFields, which has just stored the number hist came in with.
    hist.Rec.BuchID = id;
    ReplaceInteger("BUCH_ID", id);
    ReplaceString("USER", runtime::Suite().UserShortName());
    // Committed while the lock is still held, so that the next station to get the lock finds this
    // row when it looks for the highest number.
    if (!Commit()) throw std::runtime_error("commit");
    return true;
}

// Stores hist as a new row or over the current one. Standard exceptions end here as a message and
// false, so callers check the result. After a successful insert hist holds the number given.
bool TNbxLaHistTable::RecordToRec(TLaHist& hist, bool isNew) {
    try {
        if (InSpeedMode()) {
            if (isNew) return InsertDirect(hist);
            // In speed mode there is no edit buffer, so the current row itself is locked for the
            // change; the guard below unlocks it even if the commit throws.
            if (!RLock()) throw std::runtime_error("lock");
            struct TUnlock {
                TNbxLaHistTable& t;
                ~TUnlock() { t.Unlock(); }
            } unlock{*this};
            WriteFields(hist);
            // With dsEdit this only stamps the user and returns true, so the result needs no
            // check.
            PublicDoBeforePost(TDataSetState::dsEdit);
            if (!Commit()) throw std::runtime_error("commit");
            return true;
        }
        if (!(isNew ? Append() : Edit())) throw std::runtime_error("row");
        WriteFields(hist);
        if (!PostRow()) {
            // A failed post can leave the row open for editing; cancelling discards it so that the
            // table can be used again.
            if (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert) Cancel();
            return false;
        }
        // The number was drawn during the post, so it is read back from the row.
        if (isNew) hist.Rec.BuchID = GetInteger("BUCH_ID");
        return true;
    } catch (const std::exception&) {
        if (!InSpeedMode() && (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert))
            Cancel();
        ShowLaInternalError("Fehler beim Schreiben in die Historien-Datenbank");
        return false;
    }
}

// Uses the caller's table in whatever mode it is in. Without one it opens a table of its own for
// this single row, creating the file if needed, and writes in speed mode. Callers with many rows
// save the repeated opening by passing a table.
bool WriteHistoryRecord(TNbxLaHistTable* table, TLaHist& hist) {
    if (table) return table->RecordToRec(hist, true);
    TNbxLaHistTable t;
    t.AutoCreate = true;
    if (!t.Open()) return false;
    t.SetOrder(1);
    t.SetSpeedMode(true);
    bool ok = t.RecordToRec(hist, true);
    t.SetSpeedMode(false);
    t.SetActive(false);
    return ok;
}

// --- Files of older layouts ----------------------------------------------------------------------

TImportVersion TNbxLaHistTable::DetectImportVersion(xbase::Table& source) {
    TImportVersion v = TNbxArchivADSTable::DetectImportVersion(source);
    if (source.FieldIndex("DOKLINEID") < 0) v = TImportVersion::iv3;
    // Remembered for ConvertImportRecord, since an iv3 file can lack the numbers too and the
    // version alone does not tell.
    mustModifyBuchID_ = source.FieldIndex("BUCH_ID") < 0;
    if (mustModifyBuchID_ && v == TImportVersion::ivCurrent) v = TImportVersion::iv4;
    return v;
}

bool TNbxLaHistTable::ConvertImportRecord(xbase::Table& source, std::vector<std::uint8_t>& image,
                                          TImportVersion version, const std::vector<int>&) {
    // Nothing to do for a file that is not iv3 and already has its numbers; true lets the import
    // go on with the row unchanged.
    if (source.WorkArea() <= 0 || (version != TImportVersion::iv3 && !mustModifyBuchID_)) return true;
    xbase::Table& e = Engine();
    // The image has the layout of the new table, so field positions are looked up in Engine(),
    // while old values are read from source by name.
    xbase::ImageFields f(e, image.data());
    auto idx = [&](const char* name) { return e.FieldIndex(name); };
    if (version == TImportVersion::iv3) {
        // The conversion writes to these columns of the new table and is skipped as a whole if one
        // is absent.
        bool complete = true;
        for (const char* n :
             {"KAT", "TYP", "ID", "FREMD", "MESCHEIN", "BSTLINEID", "DOKLINEID", "KTREXPFLAG"})
            if (idx(n) < 0) complete = false;
        if (complete) {
            auto text = [&](const char* name) {
                // A column the old file does not have reads as empty, and number() turns empty or
                // non-numeric text into 0.
                return source.FieldIndex(name) >= 0 ? source.GetTrimString(name) : std::string();
            };
            auto number = [](std::string_view s) { return rtl::StrToIntDef(rtl::Trim(s), 0); };
            const std::string kat = text("KAT"), typ = text("TYP"), id = text("ID");
            // The line IDs lay in the outside reference and the voucher number.
            if (kat == "U" && typ == "A" && id == "O") {
                f.ReplaceDouble(idx("DOKLINEID"), number(text("FREMD")));
                // Blanks the full column width, so that the moved line ID does not remain as an
                // outside reference.
                f.ReplaceString(idx("FREMD"), std::string(20, ' '));
            } else if (kat == "U" && typ == "Z" && id == "O") {
                f.ReplaceDouble(idx("DOKLINEID"), number(text("MESCHEIN")));
                f.ReplaceString(idx("MESCHEIN"), std::string(15, ' '));
            } else if (kat == "X" && id == "M") {
                // Read untrimmed because position counts: characters 1 to 7 hold the order line, 8
                // to 14 the document line. Five blanks, 12, five blanks and 34 give 12 and 34;
                // trimming first would shift the second number out of its place.
                const std::string m = source.FieldIndex("MESCHEIN") >= 0 ? source.GetString("MESCHEIN") : "";
                f.ReplaceDouble(idx("BSTLINEID"), number(rtl::Utf8Left(m, 7)));
                f.ReplaceDouble(idx("DOKLINEID"), number(m.size() > 7 ? rtl::Utf8Left(m.substr(7), 7) : ""));
                f.ReplaceString(idx("MESCHEIN"), std::string(15, ' '));
            }
            // The condition covers both tests: kind U with a project gives 0, everything else 1,
            // including kind U without a project.
            f.ReplaceDouble(idx("KTREXPFLAG"), kat == "U" && !text("PROJEKT").empty() ? 0 : 1);
        }
    }
    // Numbered 1, 2, 3 in the old file's order.
    if (mustModifyBuchID_ && idx("BUCH_ID") >= 0) f.ReplaceDouble(idx("BUCH_ID"), ++lastModifyBuchID_);
    return true;
}

// --- Yearly archives -----------------------------------------------------------------------------

std::string TNbxLaHistTable::ArchivBez(TArchivInfo info) {
    switch (info) {
        case TArchivInfo::ariArchivBez:
            return "Archiv Lager-Historie";
        case TArchivInfo::ariDatumBez:
            return "das Datum des Ereignisses";
        case TArchivInfo::ariWantToBez:
            return "die Lagerhistorie archivieren";
        case TArchivInfo::ariDataInfo:
            return "Die Archivierung umfasst die Historie aller Ereignisse im Lager";
    }
    // Reached only for a value outside the listed cases.
    return {};
}

// Hands out the reduced column list for the archive content instead of the table's own. The array
// is static, so the pointer stays valid and must not be freed.
PFieldRecs TNbxLaHistTable::ArchivGetContentFieldRecs(int& count, bool& isSource) {
    count = static_cast<int>(std::size(kContentFields));
    isSource = false;
    return kContentFields;
}

// Goes with ArchivGetContentFieldRecs: change both lists together, since the tags refer to those
// columns.
PIndexRecs TNbxLaHistTable::ArchivGetContentIndexRecs(int& count, bool& isSource) {
    count = static_cast<int>(std::size(kContentIndexes));
    isSource = false;
    return kContentIndexes;
}

bool TNbxLaHistTable::ArchivSetSourceQuery(int year, int) {
    // Every row of the year, of every kind: head and detail rows included.
    TLaHistQuery q;
    // For 2023 the range runs from 1 January to 31 December 2023. The second parameter plays no
    // part in the selection.
    q.Rec.DateVon = rtl::EncodeDate(year, 1, 1);
    q.Rec.DateBis = rtl::EncodeDate(year, 12, 31);
    q.Rec.ShowDokMainData = true;
    q.Rec.ShowDetails = true;
    return QueryByRecord(&q);
}

// Builds a new table object on the same directory; it shares no row position or edit state with
// this one, and the caller owns it.
std::unique_ptr<TNbxArchivableTable> TNbxLaHistTable::CreateTable() {
    return std::make_unique<TNbxLaHistTable>(directory_);
}

}  // namespace warehouse
