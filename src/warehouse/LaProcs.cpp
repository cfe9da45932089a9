/*
 * Finds stock positions, the groups that hold them and reservations, and supplies the key, text
 * and record helpers those lookups and the report and pick dialogs use. A lookup typically builds
 * a fixed-width upper-case key, lets a TTableStateGuard switch the table to the order and speed
 * mode it needs, seeks, copies the row into a record and leaves the guard to switch back. Group
 * searches for a position go through WalkGroupsOfPosition, and AddGroupValues adds up what they
 * find. Several procedures open a table of their own when the caller passes none; their guards
 * must end before that table is closed. The history writer is the one piece of state kept here
 * between calls.
 */
#include "warehouse/LaProcs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "documents/TabMat.h"
#include "documents/TabPers.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/TextHelpers.h"
#include "runtime/VrOptions.h"
#include "tables/TableMessages.h"
#include "tables/XBaseLiteral.h"
#include "warehouse/TabLaHist.h"
#include "warehouse/TabLaPos.h"
#include "warehouse/TabLaRef.h"
#include "warehouse/TabLaRes.h"
#include "warehouse/TabLaSum.h"

namespace warehouse {

namespace {

// The live history file unless a caller installed another writer (or none).
TLaHistoryWriter& HistoryWriter() {
    // Built with the default lambda on the first call and kept from then on. Callers get a
    // reference, so SetLaHistoryWriter replaces this very object.
    static TLaHistoryWriter writer = [](const TLaHist& hist) {
        // The writer receives a const row, so a local copy is what WriteHistoryRecord gets to work
        // on.
        TLaHist row = hist;
        return WriteHistoryRecord(nullptr, row);
    };
    return writer;
}

// Without loaded options the mask is empty, and number texts are then formatted with that empty
// mask.
std::string Mask(int kind) {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(static_cast<runtime::TAllDokTyp>(kind))
                              : std::string();
}

// Only the first UTF-8 character of the key decides the kind. The callers here return early on an
// empty key.
int KindOfKey(std::string_view key) {
    std::size_t pos = 0;
    return runtime::DokTypOfLetter(rtl::Utf8Next(key, pos));
}

std::string KindName(int kind) {
    // The range check protects the array access: a kind outside the table gives an empty name.
    return kind >= 0 && kind < runtime::kAllDokTypCount ? rtl::Trim(runtime::DokTypNames[kind])
                                                        : std::string();
}

// A group table for one procedure: the caller's, or an own one on the live file.
struct TRefTableUse {
    // Stays null when no table was given and the own one failed to open, so users must test it
    // before the first access.
    TNbxLaRefTable* table = nullptr;
    std::unique_ptr<TNbxLaRefTable> own;
    explicit TRefTableUse(TNbxLaRefTable* given) : table(given) {
        if (table) return;
        own = std::make_unique<TNbxLaRefTable>();
        if (own->Open()) table = own.get();
    }
    // Closes the own table only; a table handed in by the caller stays open. Declare this object
    // before any guard on the same table, because destructors run in reverse order and the guards
    // still need the table open.
    ~TRefTableUse() {
        if (own && own->Active()) own->Close();
    }
};

// While a group procedure reads, the calculated columns are off and seeks are exact.
struct TRefReadGuard {
    // The old settings are copied in the initializer list, before the body overwrites them, and
    // put back on every way out, exceptions included. With soft seek on, a failed xBase seek stops
    // at the next higher key, while the lookups here need an exact hit or a miss.
    TNbxLaRefTable& t;
    bool calc;
    bool softSeek;
    explicit TRefReadGuard(TNbxLaRefTable& table)
        : t(table), calc(table.b_calcFields), softSeek(table.Engine().Env().softSeek) {
        t.b_calcFields = false;
        t.Engine().Env().softSeek = false;
    }
    ~TRefReadGuard() {
        t.b_calcFields = calc;
        t.Engine().Env().softSeek = softSeek;
    }
};

bool IsLocationKind(char kind) {
    return kind == '1' || kind == 'U';
}

// Seeks the reference row of a position on tag 3 ("RM" as well for material groups).
bool SeekReferenceRow(TNbxLaRefTable& t, const TLaPosRec& pos, char kind) {
    // The key with "*" is tried first. Only kind 'M' gets a second try, so for other kinds a miss
    // here ends the search.
    if (t.Seek(LaRefKey("R", "*", pos.Lief.Str(), pos.Nr.Str()))) return true;
    return kind == 'M' && t.Seek(LaRefKey("R", "M", pos.Lief.Str(), pos.Nr.Str()));
}

// Walks the groups of kind `kind` that hold the position; `take` is called with the table on
// each group row and answers whether to go on.
template <typename Take>
bool WalkGroupsOfPosition(TNbxLaRefTable& t, const TLaPosRec& pos, char kind, Take take) {
    // Needs a table already switched to speed mode and to the tag that LaRefKey keys are built
    // for; the callers' guards see to that.
    if (!SeekReferenceRow(t, pos, kind)) return false;
    // The entries are read into an array first, because the seeks in the loop move the table off
    // the reference row.
    TLaRefPosArray entries;
    if (t.GetPosArray_SpeedMode(&entries) <= 0) return false;
    std::string posOrt = rtl::Trim(pos.Ort.Str());
    bool any = false;
    for (const TLaRefPosRec& e : entries) {
        if (e.Typ.Str() != std::string(1, kind)) continue;
        std::string entryOrt = rtl::Trim(e.Ort.Str());
        // A position without location accepts entries of any location. Otherwise the locations
        // must match regardless of case, except that groups not bound to a location carry "###".
        // For a position at "A1", an entry with "###" passes for kind 'M' but is skipped for kind
        // 'U'.
        if (!posOrt.empty() && rtl::UpperCase(posOrt) != rtl::UpperCase(entryOrt)) {
            if (IsLocationKind(kind) || entryOrt != "###") continue;
        }
        // An entry whose group row does not exist is passed over and does not end the walk.
        if (!t.Seek(LaRefKey("G", std::string(1, kind), e.Ort.Str(), e.Nr.Str()))) continue;
        // A "###" entry says nothing about the location, so the group's own members are asked
        // whether they contain this position. A negative index means they do not.
        if (!IsLocationKind(kind) && !posOrt.empty() && t.GetSubPosIndex(pos, kind == 'M') < 0) continue;
        // Set before `take` runs, so a callback that stops at the first group still yields true.
        any = true;
        if (!take()) break;
    }
    return any;
}

}  // namespace

// --- Numbers and fields --------------------------------------------------------------------

double SafeDivide(double dividend, double divisor, double def) {
    // fabs lets tiny negative divisors count as zero too: -1e-8 gives `def`, while -0.5 divides
    // normally.
    return std::fabs(divisor) < 1e-7 ? def : dividend / divisor;
}

double ToEuroIf(bool flag, int priceKind, double value) {
    return flag ? runtime::ToEuroRounded(priceKind, value) : value;
}

double FromEuroIf(bool flag, int priceKind, double value) {
    return flag ? runtime::FromEuroRounded(priceKind, value) : value;
}

// The table's field calls read and write the stored value in both modes; the currency display
// conversion lives in the field objects' texts only.
double GetStoredDouble(tables::TNbxTable& table, std::string_view field) {
    return table.GetDouble(field);
}

bool SetStoredDouble(tables::TNbxTable& table, std::string_view field, double value) {
    return table.ReplaceDouble(field, value);
}

std::string LaPad(std::string_view s, std::size_t width) {
    // Cut first, then padded: at width 3, "ABCD" becomes "ABC" and "A" becomes "A" with two
    // blanks. The fixed width keeps the next key part at its own offset.
    return rtl::PadRight(rtl::Utf8Left(s, width), width);
}

std::string LaKey(std::initializer_list<std::string_view> parts, std::size_t length) {
    std::string key;
    for (std::string_view p : parts)
        key += p;
    // Parts are joined without separators, so each one but the last must already have its field
    // width (see LaPad). The padded parts "a1 " and "b  " with "77" become "A1 B  77", filled with
    // blanks to `length`.
    return LaPad(rtl::UpperCase(key), length);
}

// --- Table state ---------------------------------------------------------------------------

void SaveTableState(tables::TNbxTable* table, int order, bool speedMode, TTableStateRec* state) {
    if (!table) return;
    if (state) {
        // Must be read before the switches below. The -1 of an empty table later keeps
        // RestoreTableState from jumping to a record.
        state->RecNo = table->TableIsEmpty() ? -1 : static_cast<std::int32_t>(table->RecNo());
        state->SpeedMode = table->InSpeedMode();
        state->Order = table->GetOrder();
    }
    if (table->InSpeedMode() != speedMode) table->SetSpeedMode(speedMode);
    if (table->GetOrder() != order) table->SetOrder(order);
}

void RestoreTableState(tables::TNbxTable* table, const TTableStateRec* state, bool goBack) {
    if (!table || !state) return;
    // Order and record first: leaving speed mode then shows the data set the right row once.
    if (table->GetOrder() != state->Order) table->SetOrder(state->Order);
    // Without `goBack` the table stays on the row where the last seek or skip left it; only order
    // and mode are restored.
    if (goBack && state->RecNo > 0) table->Go(static_cast<std::uint32_t>(state->RecNo));
    if (table->InSpeedMode() != state->SpeedMode) table->SetSpeedMode(state->SpeedMode);
}

// --- Document numbers -----------------------------------------------------------------------

std::string FormatDokNr(std::string_view key) {
    if (key.empty()) return {};
    return runtime::DokNrKeyToDisplay(key, Mask(KindOfKey(key)));
}

std::string FormatDokNrWithType(std::string_view key) {
    if (key.empty()) return {};
    return KindName(KindOfKey(key)) + " " + rtl::Trim(FormatDokNr(key));
}

void AddQueryCriterion(tables::TNbxLLTable& table, std::string_view value, std::string_view field,
                       bool padded) {
    if (value.empty()) return;
    tables::TField& f = table.FieldByName(field);
    // The field side of the term is wrapped in UPPER, so the value has to be upper-case as well or
    // it would never match.
    std::string v = rtl::UpperCase(value);
    std::string name(field);
    // In xBase, == compares whole strings, so the value is first filled up to the field size: for
    // a field of size 8, "ab1" is compared as "AB1" and five blanks. The plain = form takes the
    // value unpadded.
    std::string term = padded ? "UPPER(" + name + ")==PADR(" + tables::XBaseLiteral(v) + "," +
                                    std::to_string(f.Size()) + "," + tables::XBaseLiteral(" ") + ")"
                              : "UPPER(" + name + ")=" + tables::XBaseLiteral(v);
    // Criteria are joined with .and., so each further call narrows the selection already in
    // QueryStr.
    if (!table.QueryStr.empty()) table.QueryStr += ".and.";
    table.QueryStr += term;
    // Kind 0 has no name to show, so the text then consists of the number alone, formatted with
    // the mask of kind 0.
    int kind = KindOfKey(value);
    std::string shown = kind != 0
                            ? KindName(kind) + " " + rtl::Trim(runtime::DokNrKeyToDisplay(value, Mask(kind)))
                            : runtime::DokNrKeyToDisplay(value, Mask(0));
    table.AuswStrings.Add(f.DisplayLabel() + " = " + shown);
}

// --- Record copies ---------------------------------------------------------------------------

void LaPosToPositionRec(const TLaPosRec& pos, runtime::TPositionRec& rec, bool clear) {
    // The raw fill must come before the assignments. Without `clear`, fields not set below keep
    // what the caller had in them, which allows filling a record from several sources.
    if (clear) std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.ID = 'M';
    rec.Lief_Gew.AssignBytes(pos.Lief.Bytes());
    rec.Nr.AssignBytes(pos.Nr.Bytes());
    rec.Such.AssignBytes(pos.Such.Bytes());
    rec.ME.AssignBytes(pos.Me.Bytes());
    rec.Kurztext.AssignBytes(pos.KurzText.Bytes());
    rec.VerpEinh.AssignBytes(pos.VerpEinh.Bytes());
    rec.MEJeVerp = pos.MeJeVerp;
    rec.EANNr.AssignBytes(pos.EANNr.Bytes());
}

void LaTermToLaPosRec(const TLaTermRec& term, TLaPosRec& pos, bool clear) {
    // With `clear` unset, fields that a term does not supply, such as the location, keep the
    // caller's values.
    if (clear) std::memset(static_cast<void*>(&pos), 0, sizeof pos);
    pos.Lief.AssignBytes(term.p.Lief.Bytes());
    pos.Nr.AssignBytes(term.p.Nr.Bytes());
    pos.Such.AssignBytes(term.p.Such.Bytes());
    pos.KurzText.AssignBytes(term.p.KurzText.Bytes());
    pos.Me.AssignBytes(term.p.Me.Bytes());
    pos.VerpEinh.AssignBytes(term.p.VerpEinh.Bytes());
    pos.MeJeVerp = term.p.MeJeVerp;
}

void AuftragToDokumentRec(const runtime::TAuftragRec& auftrag, runtime::TDokumentRec& dok, bool clear) {
    if (clear) std::memset(static_cast<void*>(&dok), 0, sizeof dok);
    // Kind and number form the key for the read below, so both must be set before it.
    dok.DokTyp = runtime::dteAuft;
    dok.Name.AssignBytes(auftrag.Nr.Bytes());
    // When the document cannot be read, the order record itself supplies the main fields, and the
    // amount with two decimals stands in as the subject.
    if (!runtime::BraskoData().BraskoReadDokument(dok, 0)) {
        dok.Kunde.AssignBytes(auftrag.Kunde.Bytes());
        dok.TypUndNr = "Auftrag " + runtime::DokNrKeyToDisplay(auftrag.Nr.Str(), Mask(runtime::dteAuft));
        dok.Betreff = rtl::FormatFloat("0.00", auftrag.RechBetr);
        dok.ProjName.AssignBytes(auftrag.ProjName.Bytes());
        dok.Datum = auftrag.Eingang;
    }
    // Set last so that it holds in both cases, even over a value the read brought in.
    dok.IsEuro = true;
}

// --- Code lookups ----------------------------------------------------------------------------

bool IsLagerGroupKind(std::string_view code) {
    // Only the first character counts; anything after it is ignored.
    return !code.empty() && (code[0] == '1' || code[0] == 'U');
}

bool IsBestandGroupKind(std::string_view code) {
    return !code.empty() && code[0] == 'U';
}

bool GetLaKatName(std::string_view code, TLaKatTypRec& rec) {
    if (code.empty()) return false;
    // "-" borrows the texts of the first entry but keeps its own code. `rec` is written only when
    // the answer is true.
    if (code == "-") {
        rec = LaKatTypNames[0];
        rec.Kat = "-";
        return true;
    }
    // LaKatTypNames holds two lists in one array: the categories up to kLaKatCount, then the types
    // up to kLaKatTypCount, which GetLaTypName searches.
    for (int i = 0; i < kLaKatCount; ++i)
        if (LaKatTypNames[i].Kat.Bytes() == code) {
            rec = LaKatTypNames[i];
            return true;
        }
    return false;
}

bool GetLaTypName(std::string_view code, TLaKatTypRec& rec) {
    if (code.empty()) return false;
    for (int i = kLaKatCount; i < kLaKatTypCount; ++i)
        if (LaKatTypNames[i].Typ.Bytes() == code) {
            rec = LaKatTypNames[i];
            return true;
        }
    return false;
}

std::string ReservationTypeName(std::string_view code) {
    int i = LaResTypIndex(code);
    return i < 0 ? "<unbekannt>" : LaResTypes[i].N;
}

// --- Staff -------------------------------------------------------------------------------------

bool IsLongTextUsed(tables::TReportTarget* ll, std::string_view praefix) {
    if (!ll) return false;
    // A report may use a name as a field or as a variable, so both are asked; one hit is enough.
    for (const char* name : {"Langtext", "LangtextRTF", "Meldung", "MeldungRTF"})
        if (ll->IsFieldUsed(name, praefix) || ll->IsVariableUsed(name, praefix)) return true;
    return false;
}

int ConfirmedLabelCount(int count, std::string_view article) {
    // The limit itself still passes: 1000 labels print at once, 1001 bring up the question.
    if (count <= kLaLabelsWithoutQuestion) return count;
    const std::string n = std::to_string(count);
    const bool all =
        tables::AskTableYesNo("Für den Artikel " + std::string(article) + " würden " + n +
                                  " Etiketten gedruckt.\rSollen wirklich " + n +
                                  " Etiketten gedruckt werden?\r\rBei \"Nein\" wird ein Etikett gedruckt.",
                              false);
    return all ? count : 1;
}

void DefineMatLLVariables(tables::TReportTarget* ll, const runtime::TPositionRec* rec, std::string_view p,
                          bool isEuro, const TLaArticleTexts* texts) {
    if (!ll || !rec) return;
    using tables::TReportValue;
    const runtime::TPositionRec& r = *rec;
    // Index 1 holds the euro costs, index 0 those of the other currency.
    const runtime::TPosCurKosten& k = r.Kosten[isEuro ? 1 : 0];
    auto text = [&](std::string_view name, const std::string& v) {
        ll->DefineField(name, TReportValue::Text(v), p);
    };
    auto date = [&](std::string_view name, rtl::TDateTime v) {
        ll->DefineField(name, TReportValue::Date(v), p);
    };
    auto used = [&](std::string_view name) {
        return ll->IsFieldUsed(name, p) || ll->IsVariableUsed(name, p);
    };

    text("Lief", r.Lief_Gew.Str());
    text("Nr", r.Nr.Str());
    text("Such", r.Such.Str());
    text("Kurztext", r.Kurztext.Str());
    text("ME", r.ME.Str());
    documents::DefineArticleCostFields(*ll, r, p, isEuro);
    // Time at wage rate n, material, equipment and outside sales prices, each rounded.
    for (int i = 0; i < 3; ++i)
        ll->DefineField("GesamtVK" + std::to_string(i + 1),
                        TReportValue::Number(runtime::SumCostsRounded(0, k.MatVK[i], k.GerVK, k.FremdVK,
                                                                      k.LohnsatzVK[i], r.Zeit)),
                        p);
    documents::DefineArticleDataFields(*ll, r, p, isEuro);
    // A record read from the master data carries no question character at all (0): no serial
    // numbers either.
    ll->DefineField("HatSerienNr", TReportValue::Bool(r.AskSerNr != ' ' && r.AskSerNr != '\0'), p);
    text("SerienNr", texts ? texts->SerienNr : std::string());
    date("AnlageDatum", r.AnlageDat);
    date("LetzteBenutzung", r.LastWanted);
    date("ÄnderDatum", r.Changed);
    // Lives until the end of the procedure, because the address of an empty text may be passed on
    // below when `texts` is null.
    const std::string none;
    const std::string& langtext = texts ? texts->Langtext : none;
    const std::string& meldung = texts ? texts->Meldung : none;
    // A null pointer marks a text that the report does not use; a used but missing text goes in as
    // an empty string.
    documents::DefineArticleTextFields(*ll, p, used("Langtext") || used("LangtextRTF") ? &langtext : nullptr,
                                       used("Meldung") || used("MeldungRTF") ? &meldung : nullptr);
}

// --- Pickers ----------------------------------------------------------------------------------

namespace {

runtime::TBraskoCallRec CallRec(std::uint32_t owner, bool euro) {
    runtime::TBraskoCallRec r{};
    // Must precede the owner and flags, since it wipes the whole record including its padding.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.Owner = owner;
    if (euro) r.Flags |= runtime::kBraskoCallEuro;
    return r;
}

bool AfterPick(bool result) {
    // The dialog call is the argument of this procedure, so the dialog has already ended here. The
    // call record is a local of the picker and outlives this message round.
    vcl::Application().ProcessMessages();
    return result;
}

}  // namespace

bool PickProject(std::uint32_t owner, bool euro) {
    runtime::TBraskoCallRec r = CallRec(owner, euro);
    return AfterPick(runtime::BraskoData().BraskoDokumentDialog(&r, runtime::dtProj));
}

bool PickDocument(std::uint32_t owner, int kind, bool euro) {
    runtime::TBraskoCallRec r = CallRec(owner, euro);
    if (kind == runtime::dteAuft)
        return AfterPick(runtime::BraskoData().BraskoVertragDialog(&r, runtime::vkAuftrag));
    return AfterPick(runtime::BraskoData().BraskoDokumentDialog(&r, kind));
}

runtime::TBraskoCallRec ArticlePickerCall(std::uint32_t owner, bool euro, bool secondFlag,
                                          std::string_view caption, std::string_view searchText) {
    runtime::TBraskoCallRec r = CallRec(owner, euro);
    // Trimmed before cutting, so leading blanks do not use up the length limit.
    r.Caption = rtl::Utf8Left(rtl::Trim(caption), 63);
    r.SuchText = rtl::Utf8Left(rtl::Trim(searchText), 255);
    // The choice is recorded twice, as a flag bit and as a field; keep both in step.
    if (secondFlag) {
        r.Flags |= runtime::kBraskoCallSecondFlag;
        r.SecondFlag = true;
    }
    return r;
}

bool PickArticle(std::uint32_t owner, bool euro, bool secondFlag, std::string_view caption,
                 std::string_view searchText) {
    runtime::TBraskoCallRec r = ArticlePickerCall(owner, euro, secondFlag, caption, searchText);
    return AfterPick(runtime::BraskoData().BraskoMaterialDialog(&r));
}

bool FillStaffList(rtl::TStringList& list, std::string_view firstEntry, std::string_view separator,
                   const std::string& directory) {
    list.BeginUpdate();
    list.Clear();
    // Added before the table is opened, so it is in the list even when opening fails.
    if (!firstEntry.empty()) list.Add(std::string(firstEntry));
    documents::TNbxPersTable staff(directory);
    bool ok = staff.Open();
    if (ok) {
        // Dates are compared as whole days, so a time of day in either value does not matter.
        double today = std::floor(rtl::Date());
        // Lives only inside this block, so mode and order are switched back before the table is
        // closed below.
        TTableStateGuard state(&staff, 1, true, false);
        for (bool more = staff.GoTop(); more && !staff.EOF_(); more = staff.Skip()) {
            if (staff.GetLogical("INAKTIV")) continue;
            double austritt = staff.GetDate("AUSTRITT");
            // A value below 1 counts as no leaving date. With today as 45000, someone leaving at
            // 45000.5 is still listed and someone with 44999 is not.
            if (austritt >= 1 && std::floor(austritt) < today) continue;
            list.Add(rtl::Trim(staff.GetString("NR")) + std::string(separator) +
                     rtl::Trim(staff.GetString("NAME")));
        }
    }
    if (staff.Active()) staff.Close();
    list.EndUpdate();
    return ok;
}

bool SplitNrAndName(std::string_view line, std::string& nr, std::size_t maxNr, std::size_t maxName,
                    std::string& name) {
    // Both results are empty whenever the answer is false. `line` must not be a view into `nr` or
    // `name`, as clearing them would change it.
    nr.clear();
    name.clear();
    std::size_t blank = line.find(' ');
    // "123 Meier" has its blank at index 3 and gives "123" and "Meier". A line starting with a
    // blank (index 0), or with more than nine bytes before the first blank, is refused.
    if (blank == std::string_view::npos || blank < 1 || blank > 9) return false;
    nr = rtl::Utf8Left(line.substr(0, blank), maxNr);
    std::string_view rest = line.substr(blank + 1);
    // The name never exceeds 50 characters, even when `maxName` is larger.
    if (!rest.empty()) name = rtl::Utf8Left(rtl::Utf8Left(rest, 50), maxName);
    return true;
}

// --- Stock history ----------------------------------------------------------------------------

void SetLaHistoryWriter(TLaHistoryWriter writer) {
    // Passing nullptr leaves an empty function, which makes LaHistoryAvailable answer false and
    // WriteDeleteHistory write nothing.
    HistoryWriter() = std::move(writer);
}

bool LaHistoryAvailable() {
    return static_cast<bool>(HistoryWriter());
}

TLaHistRec DeleteHistoryRec(const TLaPosRec& pos) {
    TLaHistRec h{};
    h.Kat = "D";
    h.Typ = "-";
    h.ID = "M";
    h.Ort.AssignBytes(pos.Ort.Bytes());
    h.Lief.AssignBytes(pos.Lief.Bytes());
    h.Nr.AssignBytes(pos.Nr.Bytes());
    h.ME.AssignBytes(pos.Me.Bytes());
    h.Bez.AssignBytes(pos.KurzText.Bytes());
    h.Wann = rtl::Now();
    // The whole stock is booked out: a position with 12 in stock gives a change of -12 and a new
    // stock of 0.
    h.BestandAend = -pos.Ist;
    h.BestandNeu = 0;
    h.WertAlt = pos.MidEK;
    h.WertAend = pos.MidEK;
    return h;
}

bool WriteDeleteHistory(const TLaPosRec& pos) {
    // Calling an empty std::function throws, so this test has to come first.
    if (!HistoryWriter()) return false;
    TLaHist h;
    h.Rec = DeleteHistoryRec(pos);
    return HistoryWriter()(h);
}

// --- Positions ----------------------------------------------------------------------------------

TLaPosLookupKey PositionLookupKey(const TLaPosRec& pos) {
    // Fields made of blanks only count as missing. Location "A1", supplier "B" and number "77"
    // give order 1 with "A1 B  77" filled to 26 (3 + 3 + 20); without the location it is order 2
    // with "B  77" filled to 23.
    bool ort = !rtl::Trim(pos.Ort.Str()).empty();
    bool lief = !rtl::Trim(pos.Lief.Str()).empty();
    std::string o = LaPad(pos.Ort.Str(), 3), l = LaPad(pos.Lief.Str(), 3), n = pos.Nr.Str();
    if (ort && lief) return {1, LaKey({o, l, n}, 26)};
    if (ort) return {7, LaKey({o, n}, 23)};
    if (lief) return {2, LaKey({l, n}, 23)};
    return {4, LaKey({n}, 20)};
}

bool GetThisPosition(TNbxLaPosTable* table, TLaPosRec& pos, bool withSum) {
    // Reset first, so that a failed open does not leave an old hit in the record.
    pos.PosFound = false;
    std::unique_ptr<TNbxLaPosTable> own;
    if (!table) {
        own = std::make_unique<TNbxLaPosTable>();
        own->ShowInventoryGroup = false;
        own->ShowReservations = false;
        if (!own->Open()) return false;
        table = own.get();
    }
    bool found = false;
    // LookupTable may hand back a different table object, so the original is remembered: its
    // SumTable is the one used below.
    TNbxLaPosTable* sumOwner = table;
    table = table->LookupTable();
    {
        // The key must be taken from the caller's values before RecToRecord overwrites them.
        TLaPosLookupKey k = PositionLookupKey(pos);
        TTableStateGuard state(table, k.Order, true, true);
        if (table->Seek(k.Key)) {
            TLaPosRec keep = pos;
            table->RecToRecord(&pos, false);
            // What the lookup does not read stays as the caller gave it.
            pos.KurzText = keep.KurzText;
            pos.Me = keep.Me;
            found = true;
        }
    }
    pos.PosFound = found;
    // Runs even when no position was found, so the article texts can be filled although the answer
    // is false; PosFound and SumFound tell the two apart.
    if (withSum && sumOwner->SumTable) {
        TNbxLaSumTable& sum = *sumOwner->SumTable;
        if (!sum.InSpeedMode()) ShowLaInternalWarning("GetThisPosition: SumTable nicht im SpeedMode");
        pos.SumFound = false;
        // Passes the table's current mode, so only the order changes; a table outside speed mode
        // brings up the warning but is still searched.
        TTableStateGuard state(&sum, 1, sum.InSpeedMode(), true);
        if (sum.Seek(LaSumKey(pos.Lief.Str(), pos.Nr.Str()))) {
            pos.SumFound = true;
            pos.KurzText = rtl::Trim(sum.GetString("KURZTEXT"));
            pos.Such = rtl::Trim(sum.GetString("SUCH"));
            pos.Me = rtl::Trim(sum.GetString("ME"));
            pos.EANNr = rtl::Trim(sum.GetString("EANNR"));
        }
    }
    if (own) own->Close();
    return found;
}

int GetPositionsOfArray(TNbxLaPosTable* table, TLaPosArray& positions, TLaRefArray* groups) {
    std::unique_ptr<TNbxLaPosTable> own;
    if (!table) {
        own = std::make_unique<TNbxLaPosTable>();
        if (!own->Open()) return 0;
        table = own.get();
    }
    int count = 0;
    try {
        // With `groups` of a different length no group is filled in at all, which keeps the index
        // into `groups` below within range.
        bool fillGroups =
            table->GetInGroup && table->RefTable && (!groups || groups->size() == positions.size());
        bool withValues = table->ShowInventoryGroup || groups;
        // Fetched before `table` is replaced by its lookup table.
        TNbxLaRefTable* refTable = table->RefTable;
        table = table->LookupTable();
        TTableStateGuard state(table, 1, true, false);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            TLaPosRec& p = positions[i];
            p.PosFound = false;
            // Unlike PositionLookupKey this always uses the full key, so an empty location or
            // supplier is sought as blanks and does not widen the search.
            std::string key = LaKey({LaPad(p.Ort.Str(), 3), LaPad(p.Lief.Str(), 3), p.Nr.Str()}, 26);
            if (table->Seek(key)) {
                table->RecToRecord(&p, false);
                p.PosFound = true;
                ++count;
            }
            // Tried for positions that were not found as well. An element of `groups` is
            // overwritten only when a group was found.
            if (fillGroups) {
                TLaRefRec g{};
                if (FindGroupOfPosition(refTable, p, 'U', withValues, &g)) {
                    p.Group = g.Nr.Str();
                    if (groups) (*groups)[i] = g;
                }
            }
        }
    } catch (const std::exception&) {
        // A failure part way cancels the whole result, so callers do not take a half-processed
        // array for a complete one. The guard has already restored the table at this point, and
        // the own table is still closed below.
        for (TLaPosRec& p : positions)
            p.PosFound = false;
        count = 0;
    }
    if (own) own->Close();
    return count;
}

// --- Groups --------------------------------------------------------------------------------------

bool ReadInventoryGroup(TNbxLaRefTable* refTable, TLaRefRec& ref, bool withValues) {
    // Needs the caller's table and opens none itself. The kind is fixed to 'U', whatever ref.Typ
    // says.
    if (!refTable) return false;
    TRefReadGuard read(*refTable);
    TTableStateGuard state(refTable, kLaRefTagSTYPPRFXNR, true, false);
    if (!refTable->Seek(LaRefKey("G", "U", ref.Prfx.Str(), ref.Nr.Str()))) return false;
    refTable->RecToRecord(&ref, false);
    if (withValues) refTable->GetInventory_SpeedMode(&ref);
    return true;
}

bool ReadGroupWithMembers(TNbxLaRefTable* refTable, TLaRefRec& ref, bool withValues,
                          std::vector<std::string>* list) {
    if (list) list->clear();
    TRefTableUse use(refTable);
    if (!use.table) return false;
    TNbxLaRefTable& t = *use.table;
    // Groups not bound to a location are stored under "###", so the key needs it. The change stays
    // in `ref` even when the group is not found.
    if (!IsLagerGroupKind(ref.Typ.Str())) ref.Prfx = "###";
    TRefReadGuard read(t);
    TTableStateGuard state(&t, kLaRefTagSTYPPRFXNR, true, true);
    if (!t.Seek(LaRefKey("G", ref.Typ.Str(), ref.Prfx.Str(), ref.Nr.Str()))) return false;
    t.RecToRecord(&ref, false);
    if (list) {
        TLaRefPosArray members;
        t.GetPosArray_SpeedMode(&members);
        // Only the supplier part is upper-cased: "abc" and "x1" become "ABCx1".
        for (const TLaRefPosRec& m : members)
            list->push_back(rtl::UpperCase(rtl::Trim(m.Lief.Str())) + rtl::Trim(m.Nr.Str()));
    }
    if (withValues) t.GetInventory_SpeedMode(&ref);
    return true;
}

bool SumGroupOverLocations(TNbxLaRefTable* refTable, TLaRefRec& total, TLaRefArray* groups, bool withValues) {
    if (groups) groups->clear();
    if (!refTable) return false;
    TRefReadGuard read(*refTable);
    TTableStateGuard state(refTable, kLaRefTagSIDTYPNR, true, false);
    // `total` is both input and result: its number selects the groups, and its values are not
    // reset, so the sums start from what the caller passes.
    std::string nr = rtl::UpperCase(rtl::Trim(total.Nr.Str()));
    std::string typ = total.Typ.IsEmpty() ? std::string("U") : total.Typ.Str();
    // The key is "GU" plus the number, filled to 22 (1 + 1 + 20). It leaves out the location, so
    // the loop can walk on from here until ID, number or kind changes.
    if (!refTable->Seek(LaKey({"GU", total.Nr.Str()}, 22))) return false;
    for (bool more = true; more && !refTable->EOF_(); more = refTable->Skip()) {
        if (rtl::Trim(refTable->GetString("ID")) != "G" ||
            rtl::UpperCase(rtl::Trim(refTable->GetString("NR"))) != nr ||
            rtl::Trim(refTable->GetString("TYP")) != typ)
            break;
        TLaRefRec g{};
        refTable->RecToRecord(&g, false);
        if (withValues) refTable->GetInventory_SpeedMode(&g);
        if (groups) groups->push_back(g);
        AddGroupValues(total, g);
    }
    // The prices leave here as summed stock values, rounded but not divided into a unit price.
    for (bool euro : {false, true})
        total.MidEK[euro] = runtime::RoundByOption(0, total.MidEK[euro]);
    return true;
}

// Rounds a price inside `group`, so pass a copy if the original value is still needed. Prices are
// weighted by stock: 10 pieces at 2 and 30 at 4 add up to 140, which divided by 40 gives 3.5.
void AddGroupValues(TLaRefRec& total, TLaRefRec& group) {
    group.MidEK[false] = runtime::RoundByOption(0, group.MidEK[false]);
    total.Ist += group.Ist;
    total.Min += group.Min;
    total.Bst += group.Bst;
    total.SumZu += group.SumZu;
    total.SumAb += group.SumAb;
    // Until divided by the stock, a total's prices hold the stock values.
    total.MidEK[false] += runtime::RoundByOption(0, group.MidEK[false] * group.Ist);
    total.MidEK[true] += runtime::RoundByOption(0, group.MidEK[true] * group.Ist);
    // The last purchase price travels with the newest receipt date. On equal dates the group added
    // first keeps its price.
    if (total.LastZu < group.LastZu) {
        total.LastZu = group.LastZu;
        total.LastEK = group.LastEK;
    }
    if (total.LastAb < group.LastAb) total.LastAb = group.LastAb;
    total.ValidPosCount += group.ValidPosCount;
    total.GrpCount += group.GrpCount;
}

bool FindGroupOfPosition(TNbxLaRefTable* refTable, const TLaPosRec& pos, char kind, bool withValues,
                         TLaRefRec* ref) {
    TRefTableUse use(refTable);
    if (!use.table) return false;
    TNbxLaRefTable& t = *use.table;
    TRefReadGuard read(t);
    TTableStateGuard state(&t, kLaRefTagSTYPPRFXNR, true, false);
    return WalkGroupsOfPosition(t, pos, kind, [&] {
        // `ref` may be null when only the existence of a group matters, and it stays untouched
        // when none is found. Returning false ends the walk at the first hit.
        if (ref) {
            t.RecToRecord(ref, false);
            if (withValues) t.GetInventory_SpeedMode(ref);
        }
        return false;
    });
}

bool FindGroupsOfPosition(TNbxLaRefTable* refTable, const TLaPosRec& pos, char kind, bool withText,
                          rtl::TStringList* list, bool withSums, TLaRefRec* sumRec,
                          TLaRefPosArray* memberArray, TLaRefArray* groupArray) {
    // All results are emptied before the table is opened, so a false answer never leaves old
    // entries behind.
    if (groupArray) groupArray->clear();
    if (memberArray) memberArray->clear();
    if (sumRec) *sumRec = {};
    if (list) list->Clear();
    TRefTableUse use(refTable);
    if (!use.table) return false;
    TNbxLaRefTable& t = *use.table;
    TRefReadGuard read(t);
    bool any = false;
    {
        TTableStateGuard state(&t, kLaRefTagSTYPPRFXNR, true, true);
        any = WalkGroupsOfPosition(t, pos, kind, [&] {
            TLaRefRec g{};
            t.RecToRecord(&g, false);
            if (list) {
                std::string nr = rtl::UpperCase(rtl::Trim(g.Nr.Str()));
                std::string line = nr;
                if (withText) line += " " + runtime::LinesToPilcrowText(rtl::Trim(g.KurzText.Str()));
                // The length of the number travels as the entry's object, so the number can be
                // separated from the text again: "AB12 Text" carries 4.
                list->AddObject(line,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(rtl::Utf8Length(nr))));
            }
            // Stored before the inventory is read, so the array entries hold the plain row,
            // without the values GetInventory_SpeedMode adds to `g`.
            if (groupArray) groupArray->push_back(g);
            if (withSums && sumRec) {
                t.GetInventory_SpeedMode(&g);
                AddGroupValues(*sumRec, g);
            }
            if (memberArray) {
                TLaRefPosArray m;
                t.GetPosArray_SpeedMode(&m);
                // Members are appended group by group without removing duplicates; a position held
                // by two groups appears twice.
                memberArray->insert(memberArray->end(), m.begin(), m.end());
            }
            return true;
        });
    }
    // Turns the summed stock values into average prices, 140 over a stock of 40 into 3.5, and
    // gives 0 when the stock is 0. It must run after the walk, as AddGroupValues expects undivided
    // sums.
    if (withSums && sumRec)
        for (bool euro : {false, true})
            sumRec->MidEK[euro] = runtime::RoundByOption(0, SafeDivide(sumRec->MidEK[euro], sumRec->Ist, 0));
    return any;
}

// --- Reservations ----------------------------------------------------------------------------------

int ReadReservations(TNbxLaResTable* resTable, const TLaResQueryRec& query, TLaResArray& reservations) {
    reservations.clear();
    std::unique_ptr<TNbxLaResTable> own;
    if (!resTable) {
        own = std::make_unique<TNbxLaResTable>();
        resTable = own.get();
    }
    // A table handed in closed is opened here and left open; only an own table is closed at the
    // end.
    if (!resTable->Active() && !resTable->Open()) return -1;
    int result = 0;
    try {
        TTableStateGuard state(resTable, 1, true, true);
        if (resTable->QueryByRecord(&query)) {
            for (bool more = resTable->GoTop(); more && !resTable->EOF_(); more = resTable->Skip()) {
                TLaResRec r{};
                resTable->RecToRecord(&r, false);
                reservations.push_back(r);
            }
        }
        // Lifts the filter before the guard goes back to the remembered record, which the filter
        // might otherwise hide.
        resTable->ResetQuery();
        result = static_cast<int>(reservations.size());
    } catch (const std::exception&) {
        // Rows read before the failure may still be in `reservations`, so callers must check for
        // -1 before using them.
        result = -1;
    }
    if (own) own->Close();
    return result;
}

}  // namespace warehouse
