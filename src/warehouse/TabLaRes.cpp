/*
 * Describes the reservation table to the table layer and moves its rows between the database file,
 * flat records, selections, totals and reports. The constructor passes the field and index lists
 * to the base class through LaResDef. RecToRecord and RecordToRec convert between the current row
 * and a TLaResRec, and the report hooks reuse the first of them. Both query routes leave their
 * filter in QueryStr and hand it to ExecutePreparedQuery; SumOfQueryOn then walks the rows and
 * sorts them by the three day tests. Those tests work on whole days, and the date terms in
 * QueryByRecord are built to match them.
 */
#include "warehouse/TabLaRes.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "tables/TableMessages.h"
#include "tables/XBaseLiteral.h"
#include "warehouse/LaProcs.h"
#include "warehouse/LaResAusw.h"

namespace warehouse {

using tables::XBaseLiteral;

// clang-format off
const tables::TFieldRec LaResFieldRecs[kLaResNumFields] = {
    {"ORT", 'C', 3, 0, "Lagerort", 5, nullptr, 0x2},
    {"LIEF", 'C', 3, 0, "Lieferant", 6, nullptr, 0x2},
    {"NR", 'C', 20, 0, "Mat.-Nr.", 20, nullptr, 0x2},
    {"KURZTEXT", 'C', 80, 0, "Bezeichnung", 40, nullptr, 0x2},
    {"ME", 'C', 5, 0, "ME", 5, nullptr, 0x2},
    {"MENGE", 'N', 10, 3, "Menge", 10, "0.00#", 0x2},
    {"PERSONAL", 'C', 9, 0, "Personal", 12, nullptr, 0x2},
    {"DOKUMENT", 'C', 12, 0, "Dokument", 10, nullptr, 0x2},
    {"PROJEKT", 'C', 12, 0, "Projekt", 10, nullptr, 0x2},
    {"KUNDE", 'C', 5, 0, "Kunde", 6, nullptr, 0x2},
    {"VON", 'N', 12, 6, "von", 10, nullptr, 0x2},
    {"BIS", 'N', 12, 6, "bis", 10, nullptr, 0x2},
    {"TYP", 'C', 1, 0, "Typ", 30, nullptr, 0x2},
    {"ANLAGEDAT", 'D', 8, 0, nullptr, 0, nullptr, 0x804},
    {"LINEID", 'N', 7, 0, nullptr, 0, nullptr, 0x4},
    {"ID", 'C', 1, 0, nullptr, 0, nullptr, 0x4},
    {"CHANGED", 'N', 12, 6, nullptr, 0, nullptr, 0x4004},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, 0x8004},
};

// The entries beginning with S carry a condition that leaves deleted rows out; those beginning
// with Q cover the same single fields without a condition. Character keys are upper-cased, which
// is why the filters below wrap the field in UPPER and upper-case the value as well.
const tables::TIndexRec LaResIndexRecs[kLaResNumIndexes] = {
    {"SORTLIEFNR", "UPPER(ORT+LIEF+NR)", ".not.deleted()", "Lagerort"},
    {"SLIEFNR", "UPPER(LIEF+NR)", ".not.deleted()", "Lief./Nummer"},
    {"SORT", "UPPER(ORT)", ".not.deleted()"},
    {"SLIEF", "UPPER(LIEF)", ".not.deleted()"},
    {"SNR", "UPPER(NR)", ".not.deleted()"},
    {"SVON", "VON", ".not.deleted()"},
    {"SBIS", "BIS", ".not.deleted()"},
    {"SPERSONAL", "UPPER(PERSONAL)", ".not.deleted()"},
    {"SPROJEKT", "UPPER(PROJEKT)", ".not.deleted()"},
    {"SDOKUMENT", "UPPER(DOKUMENT)", ".not.deleted()"},
    {"QORT", "UPPER(ORT)"},
    {"QLIEF", "UPPER(LIEF)"},
    {"QNR", "UPPER(NR)"},
    {"QPERSONAL", "UPPER(PERSONAL)"},
    {"QPROJEKT", "UPPER(PROJEKT)"},
    {"QDOKUMENT", "UPPER(DOKUMENT)"},
    {"QVON", "VON"},
    {"QBIS", "BIS"},
};
// clang-format on

namespace {

// TransRecSize is the size of TLaResRec, the structure RecToRecord fills through an untyped
// pointer, so the two must keep naming the same type.
tables::TTableDef LaResDef(std::string directory) {
    tables::TTableDef d;
    d.TableName = "LaRes.dbf";
    d.DirEntry = runtime::deLager;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = LaResFieldRecs;
    d.NumFields = kLaResNumFields;
    d.IndexRecs = LaResIndexRecs;
    d.NumIndexes = kLaResNumIndexes;
    d.sDBFName = "LaRes";
    d.sArtikel = "die";
    d.sEndung = "e";
    d.sEndungMehrzahl = "en";
    d.sName = "Reservierung";
    d.TransRecSize = sizeof(TLaResRec);
    d.TransMsg = 0;
    d.UniqueMode = tables::TUniqueMode::umNextFree;
    d.UniqueStart = "000000001";
    d.IDForQueryTable = "LARe";
    d.NeverCopyOnAppend = true;
    return d;
}

// A number as the engine's expressions read it, whatever the locale: six decimals, a point.
std::string Number6(double v) {
    // Six decimals are also the scale of VON and BIS, so day 45000 becomes 45000.000000. The
    // result is built from the pointer range because to_chars writes no terminating zero.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

std::string Day(double v) {
    return rtl::FormatDateTime("dd.mm.yyyy", v);
}

// Turns a value into a quoted literal for comparison with UPPER(field). The width passed in must
// be the declared field width, 20 for NR, so that both sides compare at the same length.
std::string Pad(const std::string& v, int n) {
    return XBaseLiteral(LaPad(rtl::UpperCase(v), static_cast<std::size_t>(n)));
}

}  // namespace

// Times of day are cut off first, so both the first and the last day count in full. With von
// 45000.5 and bis 45010, day 45010.75 is reduced to 45010 and is still valid; day 45011 is not.
bool LaResValidOn(double von, double bis, double day) {
    double v = std::floor(von), b = std::floor(bis), d = std::floor(day);
    return v <= d && (b == 0 || d <= b);
}

// An open end passes through b == 0; otherwise the day must lie before the end too. With von 45010
// and bis 45000, day 45005 is therefore not future, and it is neither valid nor expired.
bool LaResFutureOn(double von, double bis, double day) {
    double v = std::floor(von), b = std::floor(bis), d = std::floor(day);
    return d < v && (b == 0 || d < b);
}

// A row without an end can't expire, because b > 0 is required. With von 45000 and bis 45010 the
// first expired day is 45011; the day must also lie after the start.
bool LaResExpiredOn(double von, double bis, double day) {
    double v = std::floor(von), b = std::floor(bis), d = std::floor(day);
    return d > v && b > 0 && d > b;
}

// The qualified call names this class's own version, because virtual dispatch inside a constructor
// does not reach a derived override. A derived class that wants another dialog has to set it in
// its own constructor.
TNbxLaResTable::TNbxLaResTable(std::string directory) : TNbxLLTable(LaResDef(std::move(directory))) {
    LLFileMask = "LaRes??";
    TNbxLaResTable::SQLSetAuswDlgClass();
}

// Stores a factory, so the dialog is created only when it is asked for, with the owner given at
// that moment. SetQueryOrt acts only on this dialog type; a different class here would make it do
// nothing.
void TNbxLaResTable::SQLSetAuswDlgClass() {
    AuswDlgClass = [](vcl::TComponent* owner) { return new TLaResAuswDlg(owner); };
}

void TNbxLaResTable::SetQueryOrt(vcl::TObject* sender, vcl::TForm* dlg, const std::string& ort,
                                 int ortIndex) {
    if (auto* d = dynamic_cast<TLaResAuswDlg*>(dlg)) d->setQueryOrt(sender, ort, ortIndex);
}

void TNbxLaResTable::SetStdFieldOptic(int optic) {
    stdFieldOptic_ = optic;
    SetIniSection("LaRes" + std::to_string(optic));
    SetIniSectionDL("LaRes" + std::to_string(optic));
}

// The base class fills the settings first, and only variant 1 overrides them. Counted from 1 in
// the order of LaResFieldRecs, the visible numbers are ORT and MENGE through TYP, so reordering
// that list changes which columns appear.
void TNbxLaResTable::GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) {
    TNbxLLTable::GetStdFieldOptic(fieldNo, optic);
    if (stdFieldOptic_ != 1) return;
    bool visible = fieldNo == 1 || (fieldNo >= 6 && fieldNo <= 13);
    optic.Vis = visible;
    optic.Hid = !visible;
}

// Installs text handlers that separate what is shown from what is stored: with display false they
// return the plain field text. A field that isn't found is skipped. The TYP handler captures the
// table itself and must not outlive it.
void TNbxLaResTable::SetupSpecialFields() {
    TNbxLLTable::SetupSpecialFields();
    if (tables::TField* typ = FindField("TYP"))
        typ->OnGetText = [this](tables::TField& f, std::string& text, bool display) {
            std::string code = rtl::Trim(f.AsString());
            text = display && !TableIsEmpty() ? ReservationTypeName(code) : code;
        };
    if (tables::TField* dok = FindField("DOKUMENT"))
        dok->OnGetText = [](tables::TField& f, std::string& text, bool display) {
            std::string v = rtl::Trim(f.AsString());
            text = display && !v.empty() ? FormatDokNrWithType(v) : v;
        };
    // A project number shorter than seven characters is shown as blank, though its raw text stays
    // available when display is false. If no options object exists, the formatter receives an
    // empty mask.
    if (tables::TField* prj = FindField("PROJEKT"))
        prj->OnGetText = [](tables::TField& f, std::string& text, bool display) {
            std::string v = rtl::Trim(f.AsString());
            if (!display)
                text = v;
            else
                text = rtl::Utf8Length(v) < 7
                           ? std::string()
                           : runtime::DokNrKeyToDisplay(
                                 v, runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(runtime::dtProj)
                                                       : std::string());
        };
    // Zero or less gives empty text in both modes, so a reservation without an end shows a blank
    // instead of a date counted from day 0.
    for (const char* name : {"VON", "BIS"})
        if (tables::TField* f = FindField(name))
            f->OnGetText = [](tables::TField& field, std::string& text, bool display) {
                double v = field.AsFloat();
                if (v <= 0)
                    text.clear();
                else
                    text = display ? Day(v) : field.AsString();
            };
}

// The pointer must refer to a complete TLaResRec, since the cast can't check it. The whole
// structure is cleared before filling, so nothing from an earlier row survives in it.
void TNbxLaResTable::RecToRecord(void* record, bool) {
    if (!record) return;
    TLaResRec& r = *static_cast<TLaResRec*>(record);
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.Ort = GetTrimString("ORT");
    // Supplier numbers are brought to three digits, so a stored "7" is read as "007". RecordToRec
    // writes back what the record holds, and RecordToLL compares this form with the supplier list.
    r.p.Lief = rtl::PadLeft(GetTrimString("LIEF"), 3, '0');
    r.p.Nr = GetTrimString("NR");
    r.p.KurzText = GetTrimString("KURZTEXT");
    r.p.Me = GetTrimString("ME");
    r.Dok = GetTrimString("DOKUMENT");
    r.Prj = GetTrimString("PROJEKT");
    r.Kunde = GetTrimString("KUNDE");
    r.Personal = GetTrimString("PERSONAL");
    r.Menge = GetDouble("MENGE");
    r.Von = GetDouble("VON");
    r.Bis = GetDouble("BIS");
    r.Changed = GetDouble("CHANGED");
    r.Typ = GetTrimString("TYP");
    r.AnlageDat = GetDate("ANLAGEDAT");
    // The Old values keep the state as read, so that a caller can change the current ones and
    // still compare. They must be copied after the fields above are filled; RecordToRec neither
    // uses nor renews them.
    r.OldOrt = r.Ort;
    r.OldMenge = r.Menge;
    r.OldDok = r.Dok;
    r.OldPrj = r.Prj;
    r.OldKunde = r.Kunde;
    r.OldPersonal = r.Personal;
    r.OldVon = r.Von;
    r.OldBis = r.Bis;
    r.LineID = GetInteger("LINEID");
    r.ID = GetTrimString("ID");
    r.RecNo = static_cast<std::int32_t>(RecNo());
}

// Works in two modes. In speed mode a new row is appended blank and an existing one is locked and
// overwritten; otherwise the row goes through Append or Edit and is posted. Exceptions derived
// from std::exception end in a message and a false result. The creation date ANLAGEDAT is not
// written here.
bool TNbxLaResTable::RecordToRec(TLaResRec& r, bool isNew) {
    try {
        bool ok = InSpeedMode() ? (!isNew || AppendBlank()) : (isNew ? Append() : Edit());
        if (!ok) throw std::runtime_error("row");
        // A row rewritten in speed mode is written under its lock.
        bool locked = InSpeedMode() && !isNew;
        if (locked && !RLock()) throw std::runtime_error("lock");
        // The guard lives until the try block ends, so it is destroyed after Post on success. On
        // an exception it is destroyed before the handler runs, and thus before the error message
        // appears.
        TRowUnlock unlock(*this, locked);
        ReplaceString("ORT", r.Ort.Str());
        ReplaceString("LIEF", r.p.Lief.Str());
        ReplaceString("NR", r.p.Nr.Str());
        ReplaceString("KURZTEXT", r.p.KurzText.Str());
        ReplaceString("ME", r.p.Me.Str());
        ReplaceDouble("MENGE", r.Menge);
        ReplaceString("DOKUMENT", r.Dok.Str());
        ReplaceString("PROJEKT", r.Prj.Str());
        ReplaceString("KUNDE", r.Kunde.Str());
        ReplaceString("PERSONAL", r.Personal.Str());
        // Only the row receives today's date; r.Von stays 0 in the caller's record. BIS is written
        // unchanged, because 0 there means no end.
        ReplaceDouble("VON", r.Von == 0 ? std::floor(rtl::Date()) : r.Von);
        ReplaceDouble("BIS", r.Bis);
        ReplaceString("TYP", r.Typ.Str());
        ReplaceInteger("LINEID", r.LineID);
        ReplaceString("ID", r.ID.Str());
        if (InSpeedMode()) ReplaceDouble("CHANGED", rtl::Now());
        // Post is left out only for a new row in speed mode. An existing row in speed mode is
        // still posted, while its lock guard is in place.
        if ((!isNew || !InSpeedMode()) && !Post()) throw std::runtime_error("post");
        r.RecNo = static_cast<std::int32_t>(RecNo());
        return true;
    } catch (const std::exception&) {
        // Cancel is needed only if Append or Edit had already opened the row. When opening itself
        // failed, the state is neither edit nor insert and there is nothing to take back.
        if (!InSpeedMode() &&
            (State() == tables::TDataSetState::dsEdit || State() == tables::TDataSetState::dsInsert))
            Cancel();
        tables::ShowTableError("Fehler beim Schreiben");
        return false;
    }
}

// Builds the filter in QueryStr and, alongside it, readable lines in AuswStrings. Both are cleared
// first, so conditions from an earlier query can't mix with the new ones. Empty strings and zero
// dates add no restriction.
bool TNbxLaResTable::QueryByRecord(const void* queryRec) {
    if (!queryRec) return false;
    const TLaResQueryRec& q = *static_cast<const TLaResQueryRec*>(queryRec);
    QueryStr.clear();
    AuswStrings.Clear();
    // Joins a term to whatever is already in QueryStr, so .and. appears only between terms. Terms
    // containing .or. must arrive in their own parentheses, or the joined condition would group
    // differently.
    auto append = [&](const std::string& term, const std::string& line) {
        if (!QueryStr.empty()) QueryStr += ".and.";
        QueryStr += term;
        if (!line.empty()) AuswStrings.Add(line);
    };
    if (!rtl::Trim(q.Lief.Str()).empty()) AddQueryTerm(q.Lief.Str(), FieldByName("LIEF"), true, {}, true);
    if (!rtl::Trim(q.Ort.Str()).empty()) AddQueryTerm(q.Ort.Str(), FieldByName("ORT"), true, {}, true);
    AddQueryCriterion(*this, rtl::Trim(q.Dok.Str()), "DOKUMENT", true);
    AddQueryCriterion(*this, rtl::Trim(q.Prj.Str()), "PROJEKT", true);
    std::string von = rtl::Trim(q.NrVon.Str()), bis = rtl::Trim(q.NrBis.Str());
    if (!von.empty()) {
        if (!bis.empty())
            append("(UPPER(NR)>=" + Pad(von, 20) + ".and.UPPER(NR)<=" + Pad(bis, 20) + ")",
                   "von Mat.-Nr  " + von + "  bis  " + bis);
        else
            append("(UPPER(NR)>=" + Pad(von, 20) + ")", "Reservierungen für Mat.-Nr ab " + von);
    }
    // Valid on day d: begun by the end of d, and without end or ending on d or later.
    if (q.ValidOn != 0) {
        // For day 45000 this gives VON<45001.000000 and BIS>=45000.000000, so a start at 45000.7
        // still counts. Comparing with the next day has the same effect as the rounding down in
        // LaResValidOn.
        double d = std::floor(q.ValidOn);
        append("(VON<" + Number6(d + 1) + ").and.((BIS>=" + Number6(d) + ").or.(BIS==0.0))",
               "Gültig am " + Day(d));
    }
    // Expired before d: it has an end, and that end lies before d.
    if (q.ExpiredBefore != 0) {
        // BIS>0.0 keeps open reservations out, since their 0 would otherwise lie before any later
        // date. For day 45000 an end at 44999 matches and one at 45000 doesn't.
        double d = std::floor(q.ExpiredBefore);
        append("((BIS>0.0).and.(BIS<" + Number6(d) + "))", "Abgelaufen vor dem " + Day(d));
    }
    // VON is not tested, so reservations that have yet to begin are selected too.
    if (q.StillValidAfter != 0) {
        double d = std::floor(q.StillValidAfter);
        append("((BIS>=" + Number6(d) + ").or.(BIS==0.0))", "Nach dem " + Day(d) + " noch gültig");
    }
    if (!rtl::Trim(q.Personal.Str()).empty())
        AddQueryTerm(q.Personal.Str(), FieldByName("PERSONAL"), true, {}, true);
    // The heading goes in last because only now is it known whether there are lines; a selection
    // without any leaves the list empty.
    if (AuswStrings.Count() > 0) AuswStrings.Insert(0, "Auswahlbedingungen:");
    // With this switch set, the filter and lines are only prepared. True then means that they were
    // built, not that rows were found.
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

// Builds its text from the arguments alone, without touching a table. Each condition gets its own
// parentheses and is joined with .AND.; a record with none of these values gives an empty filter.
// The validity dates and PERSONAL are not considered here, unlike in QueryByRecord.
std::string TNbxLaResTable::ExecQueryFilter(const TLaResQueryRec& q) {
    std::string filter;
    auto term = [&](const std::string& t) {
        if (!filter.empty()) filter += ".AND.";
        filter += "(" + t + ")";
    };
    // The value is upper-cased and brought to the field width for an exact match, so the widths
    // passed below must follow LaResFieldRecs: 3 for ORT and LIEF, 12 for DOKUMENT and PROJEKT.
    auto eq = [](const char* field, const std::string& v, int width) {
        return "UPPER(" + std::string(field) +
               ")==" + XBaseLiteral(LaPad(rtl::UpperCase(v), static_cast<std::size_t>(width)));
    };
    std::string ort = rtl::Trim(q.Ort.Str()), lief = rtl::Trim(q.Lief.Str());
    if (!ort.empty()) term(eq("ORT", q.Ort.Str(), 3));
    if (!lief.empty()) term(eq("LIEF", q.Lief.Str(), 3));
    // Each bound only when given: an empty bound does not restrict.
    std::string von = rtl::Trim(q.NrVon.Str()), bis = rtl::Trim(q.NrBis.Str());
    if (!von.empty()) term("UPPER(NR)>=" + Pad(von, 20));
    if (!bis.empty()) term("UPPER(NR)<=" + Pad(bis, 20));
    std::string dok = rtl::Trim(q.Dok.Str()), prj = rtl::Trim(q.Prj.Str());
    if (!dok.empty()) term(eq("DOKUMENT", dok, 12));
    if (!prj.empty()) term(eq("PROJEKT", prj, 12));
    return filter;
}

// The selection lines are cleared so that text from an earlier QueryByRecord doesn't describe this
// result.
bool TNbxLaResTable::ExecQuery(const TLaResQueryRec& q) {
    QueryStr = ExecQueryFilter(q);
    AuswStrings.Clear();
    return ExecutePreparedQuery();
}

bool TNbxLaResTable::SumOfQuery(TLaResSumRec* sums, bool) {
    return SumOfQueryOn(sums, rtl::Date());
}

// The totals are reset before reading. If reading throws, the result is false and the totals may
// hold the rows counted up to then, so callers must check the return value.
bool TNbxLaResTable::SumOfQueryOn(TLaResSumRec* sums, double day) {
    if (!sums) return false;
    *sums = {};
    try {
        // Taken before GoTop because the loop moves the table's position from the first row to the
        // end.
        TTableStateGuard state(this, GetOrder(), true, true);
        for (bool more = GoTop(); more && !EOF_(); more = Skip()) {
            if (Engine().Deleted()) continue;
            double von = GetDouble("VON"), bis = GetDouble("BIS");
            // Count rises before the validity test, so it can exceed the three group counts
            // together when a row ends before it starts. Quantities are added for valid rows only.
            ++sums->Count;
            if (LaResValidOn(von, bis, day)) {
                ++sums->ValidCount;
                sums->ValidMenge += GetDouble("MENGE");
            } else if (LaResFutureOn(von, bis, day)) {
                ++sums->FutureCount;
            } else if (LaResExpiredOn(von, bis, day)) {
                ++sums->ExpiredCount;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return sums->Count > 0;
}

// In empty mode the zeroed record is passed on, so the same field names are defined without
// reading a row.
void TNbxLaResTable::DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    TLaResRec r{};
    if (mode != tables::TLLDefineMode::lldmEmpty) RecToRecord(&r, false);
    RecordToLL(ll, isEuro, &r, "Res");
}

void TNbxLaResTable::RecordToLL(tables::TReportTarget& ll, bool, const TLaResRec* rec,
                                std::string_view praefix) {
    if (!rec) return;
    using tables::TReportValue;
    // The supplier list is loaded on the first call and kept for the life of the table object;
    // later changes to the suppliers don't appear in it.
    if (!liefListLL_) {
        liefListLL_ = std::make_unique<rtl::TStringList>();
        runtime::FillLieferantenList(liefListLL_.get());
    }
    std::string lief = rtl::Trim(rec->p.Lief.Str()), liefName = "<unbekannt>";
    // The first three characters of a list line are the supplier number and the name follows from
    // the fourth. An empty number matches no line, so the placeholder name remains.
    for (int i = 0; i < liefListLL_->Count(); ++i) {
        const std::string& line = (*liefListLL_)[i];
        if (!lief.empty() && rtl::Trim(rtl::Utf8Left(line, 3)) == lief) {
            liefName = rtl::Trim(rtl::Utf8Copy(line, 4, std::string::npos));
            break;
        }
    }
    std::string kunde = rtl::Trim(rec->Kunde.Str());
    // Consecutive rows with the same customer share one address read. The name is cleared before
    // reading, so a failed lookup leaves it blank instead of showing the previous customer's, and
    // that blank is kept until the number changes.
    if (kunde != lastKundeLL_) {
        lastKundeLL_ = kunde;
        lastName1LL_.clear();
        runtime::TAdressenRec a{};
        a.Nr = kunde;
        if (!kunde.empty() && runtime::BraskoData().BraskoReadAdresse(a, 0))
            lastName1LL_ = rtl::Trim(a.Name.Str());
    }
    auto text = [&](const char* name, const std::string& v) {
        ll.DefineField(name, TReportValue::Text(v), praefix);
    };
    text("Liste", ListNameLL);
    text("OrtAuswahl", OrtNameLL);
    text("Ort", rec->Ort.Str());
    text("Lief", rec->p.Lief.Str());
    text("LiefName", liefName);
    text("Nr", rec->p.Nr.Str());
    text("Kurztext", rec->p.KurzText.Str());
    text("ME", rec->p.Me.Str());
    ll.DefineField("Reserviert", TReportValue::Number(rec->Menge), praefix);
    text("Personal", rec->Personal.Str());
    text("Dokument", FormatDokNrWithType(rec->Dok.Str()));
    text("Projekt", FormatDokNr(rec->Prj.Str()));
    text("Kunde", kunde);
    text("Name1", lastName1LL_);
    ll.DefineField("Von", TReportValue::Date(rec->Von), praefix);
    ll.DefineField("Bis", TReportValue::Date(rec->Bis), praefix);
}

}  // namespace warehouse
