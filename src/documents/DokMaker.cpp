/*
 * Builds a business document as a DBF table with a memo file: a fixed block of header records
 * first, then one record for each line. The line methods number the records, and positions and
 * discounts also feed the running sums, the account array and the caller's document record, from
 * which closing computes tax and totals and writes them back into the header. A document has to be
 * created before lines are added and closed after them. A refused write sets a failure flag that
 * blocks further lines and has the document's files deleted. Clipboard mode uses the same line
 * methods on a temporary table without a document record.
 */
#include "documents/DokMaker.h"

#include <cmath>
#include <cstring>
#include <exception>

#include "documents/DokMacros.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"
#include "tables/TXBlobs.h"

namespace documents {

using runtime::TAdressenRec;
using runtime::TDokumentRec;
using runtime::TPositionRec;

namespace {

// The process's options; without them (a tool started without the suite) the defaults of an
// empty option object.
const runtime::TVrOptions& Opt() {
    // Static, because a reference to it is returned and must stay valid after the call.
    static const runtime::TVrOptions empty;
    return runtime::VrOptions ? *runtime::VrOptions : empty;
}
std::string OptS(runtime::TStringEntries e) {
    return Opt().GetStringEntry(e);
}
int OptI(runtime::TIntEntries e) {
    return Opt().GetIntEntry(e);
}
bool OptB(runtime::TBoolEntries e) {
    return Opt().GetBoolEntry(e);
}
double OptD(runtime::TDoubleEntries e) {
    return Opt().GetDoubleEntry(e);
}

// Tells a given percentage or amount from zero by its size, so a discount of -5 counts as set just
// like a surcharge of 5.
bool IsSet(double v) {
    return std::fabs(v) >= 1e-7;
}

// Capital letters only: the small letters of sub-positions neither advance the number nor get one.
bool IsPositionKind(char id) {
    return id == 'J' || id == 'L' || id == 'M' || id == 'O';
}

// A zero byte gives an empty field instead of a NUL in the text. Other bytes are Windows-1252 and
// are converted, because RecordWriter::S takes UTF-8.
std::string Letter(char c) {
    return c ? rtl::Cp1252ToUtf8(std::string(1, c)) : std::string();
}

// For the blobs: their bytes go into the file as given, so the conversion to Windows-1252 has to
// happen before the write.
std::string Cp(std::string_view utf8) {
    return rtl::Utf8ToCp1252(utf8);
}

// A plain text without any blank gets one, so that the document programs wrap it.
std::string WithBlank(std::string plain) {
    // "Kabel" becomes "Kabel " with a blank at the end; "Kabel 5" and an empty text stay as they
    // are.
    if (!plain.empty() && plain.find(' ') == std::string::npos) plain += ' ';
    return plain;
}

// Removes all NULs at the end, so that a caller who appends one ends up with exactly one.
std::string WithoutTrailingNul(std::string s) {
    while (!s.empty() && s.back() == '\0')
        s.pop_back();
    return s;
}

// Writes the fields of one record; after the first refused write nothing more is written.
class RecordWriter {
  public:
    // With append false the writer goes on in whatever record the table stands on. It keeps no
    // position of its own, so one record must be committed before another writer appends or moves.
    RecordWriter(TNbxVrDokTable& t, bool append) : t_(t), ok_(append ? t.AppendBlank() : true) {}
    // Overwrites an existing record. Callers spell the number as std::uint32_t{2} because a plain
    // 2 is an int, which converts equally well to bool and would make the two constructors
    // ambiguous.
    RecordWriter(TNbxVrDokTable& t, std::uint32_t recNo) : t_(t), ok_(t.Go(recNo)) {}
    RecordWriter& S(std::string_view field, std::string_view utf8) {
        if (ok_) ok_ = t_.ReplaceString(field, utf8);
        return *this;
    }
    RecordWriter& N(std::string_view field, double v) {
        if (ok_) ok_ = t_.ReplaceDouble(field, v);
        return *this;
    }
    RecordWriter& I(std::string_view field, std::int32_t v) {
        if (ok_) ok_ = t_.ReplaceInteger(field, v);
        return *this;
    }
    RecordWriter& L(std::string_view field, bool v) {
        if (ok_) ok_ = t_.ReplaceBoolean(field, v);
        return *this;
    }
    RecordWriter& D(std::string_view field, rtl::TDateTime v) {
        if (ok_) ok_ = t_.ReplaceDate(field, v);
        return *this;
    }
    // Bytes as stored.
    RecordWriter& Blob(std::string_view field, std::string_view bytes) {
        // No conversion and no added NUL: the caller supplies both where the field needs them.
        if (ok_) ok_ = t_.AnsiStringToBlob(field, bytes);
        return *this;
    }
    // Stores the record's memory byte for byte, so the layout of Rec is part of the file format.
    // Moving or resizing a member changes what is written.
    template <typename Rec>
    RecordWriter& Image(std::string_view field, const Rec& rec) {
        return Blob(field, std::string_view(reinterpret_cast<const char*>(&rec), sizeof(Rec)));
    }
    // Reports the whole chain: if the append, the move or any field was refused, it does not
    // commit and returns false. Callers therefore check only here.
    bool Commit() {
        if (ok_) ok_ = t_.Commit();
        return ok_;
    }
    bool Ok() const { return ok_; }

  private:
    TNbxVrDokTable& t_;
    bool ok_;
};

// A line's start: letter, line ID, flag words and level.
RecordWriter NewLine(TNbxVrDokTable& t, char id, int lineID, std::uint32_t flags, int ebene) {
    // A refused append is not reported here; it stays in the returned writer and surfaces at its
    // Commit.
    RecordWriter w(t, true);
    w.S("ID", Letter(id)).I("LINEID", lineID).S("FLAGS", HexFlagWord(flags)).S("ADDFLAGS", "00000000");
    w.I("H_EBENE", ebene);
    return w;
}

// A short text that may be longer than its field: the field takes the start, TEXTDATA the
// whole text with a NUL.
void KurzUndLang(RecordWriter& w, std::string_view text) {
    // A text of 95 characters puts its first 80 here and all 95 into TEXTDATA; one of exactly 80
    // needs no blob. The NUL is appended as a char, since the literal "\0" would append nothing.
    w.S("KURZTEXT", rtl::Utf8Left(text, 80));
    if (rtl::Utf8Length(text) > 80) w.Blob("TEXTDATA", Cp(text) + '\0');
}

// A net-sum line's end: with a net discount of the document its text goes into the line and the
// percentage into header record 2.
bool FinishNettoLine(RecordWriter& line, TNbxVrDokTable& t, double nettoRabatt, bool clip,
                     std::string_view rabattText) {
    // The usual case: without a net discount only the line itself is committed.
    if (!IsSet(nettoRabatt)) return line.Commit();
    if (!rabattText.empty()) line.Blob("POSDATA", Cp(rabattText) + '\0');
    // The line has to be committed before the writer below moves the table to record 2.
    if (!line.Commit()) return false;
    // A clipboard table has a single record before its lines, so record 2 would be a line there
    // and not a header record.
    if (clip) return true;
    THeaderScope scope(t);
    return RecordWriter(t, std::uint32_t{2}).N("MENGE", nettoRabatt).Commit();
}

// Packs one entry as a kind byte, a four-byte length in the machine's byte order and the text
// without a NUL. "Alt" takes 1 + 4 + 3 = 8 bytes. Entries can be strung together because the
// length tells where the next one starts.
std::string AddDataEntry(std::uint8_t kind, const std::string& cp1252) {
    std::string e(1, static_cast<char>(kind));
    std::int32_t n = static_cast<std::int32_t>(cp1252.size());
    e.append(reinterpret_cast<const char*>(&n), sizeof n);
    return e + cp1252;
}

// The word of a reference kind in the reference text.
std::string BezugKindWord(int kind) {
    // The range check guards the array access; a kind outside 0 to 9 gives no word.
    return kind >= 0 && kind <= 9 ? runtime::DokTypNames[kind] : std::string();
}

}  // namespace

TDokMaker::TDokMaker() = default;

// A document still open and not failed is only closed here: its files stay, but the totals and the
// library notices come from CloseDok alone.
TDokMaker::~TDokMaker() {
    EndCurrent();
}

void TDokMaker::EndCurrent() {
    // A caller may give up after a failed line without closing; what failed goes all the same.
    if (FFailed)
        Discard();
    else if (FTable)
        FTable->Close();
}

double TDokMaker::R(double value) const {
    // Amounts go through this one rounding before they are added up, so a sum matches the rounded
    // lines. With two decimals, three lines of 0.333 give 0.99 and not 1.00.
    return runtime::RoundByOption(0, value);
}

bool TDokMaker::CanWrite() const {
    // One failed line makes every later line method refuse, so no line can follow a gap.
    return FTable && FTable->Active() && !FFailed;
}

// The common end of the line methods. Forgetting the last position keeps AddPreviousRabattLinie
// from discounting a position that another line has already separated from it.
bool TDokMaker::LineDone(bool ok, bool clearLast) {
    if (!ok) FFailed = true;
    if (clearLast) FLastPosRec = TLastPositionRec{};
    return ok;
}

// Joins the counters from the top level down to the current one. Counters 2 and 3 at level 1 give
// "2.3"; a zero counter adds nothing after its dot, which is why a title directly after its start
// reads "2.".
std::string TDokMaker::PosNrText() const {
    if (!FAutoPosNr) return FExtPosNrStr;
    std::string s;
    for (int i = 0; i <= FEbene; ++i) {
        if (!s.empty()) s += '.';
        if (FPosNrArray[i] > 0) s += std::to_string(FPosNrArray[i]);
    }
    return s;
}

// Only the very first number at the top level takes the start value; deeper levels begin with one
// step. Start 10 and step 5 give 10, 15 at the top, but 5, 10 inside a title.
void TDokMaker::NextPosNr() {
    if (FEbene == 0 && FPosNrArray[0] == 0)
        FPosNrArray[0] = OptI(runtime::iePosNrStart);
    else
        FPosNrArray[FEbene] += OptI(runtime::iePosNrSchrittweite);
}

// Clears from the given level inward and leaves the outer counters alone, so numbering goes on
// there after an inner title ends.
void TDokMaker::ClearLevels(int from) {
    for (int i = from; i <= kMaxTitelEbene; ++i) {
        FPosNrArray[i] = 0;
        FTitelArray[i] = TTitelRec{};
    }
}

// Finds the account's entry or adds one. A blank account means entry 0, the document's own account
// from WriteHeader; a position that names that account explicitly is matched to entry 0 too.
int TDokMaker::KontoIndex(std::string_view konto) {
    const std::string wanted = rtl::Trim(konto);
    if (wanted.empty()) return 0;
    for (std::size_t i = 0; i < FKontoArray.size(); ++i)
        if (rtl::SameText(rtl::Trim(FKontoArray[i].ErlKonto.Str()), wanted)) return static_cast<int>(i);
    TDokumentKontoRec e{};
    e.ErlKonto = rtl::Utf8Left(konto, 5);
    std::string steuerKz;
    // The tax code and rate depend on the document's date and the customer's tax sign. They are
    // looked up once, when the account first appears, and then apply to everything booked on it.
    double proz = 0;
    runtime::BraskoData().BraskoKontoSteuer(rtl::Utf8Left(konto, 5), 5, steuerKz,
                                            FPDokRec ? FPDokRec->Datum : 0,
                                            static_cast<unsigned char>(FKundeSteuerKZ), proz, 3);
    e.SteuerID = rtl::Utf8Left(steuerKz, 3);
    e.SteuerProz = proz;
    // The vector may move its elements here, so references into FKontoArray must be taken after
    // this call, as AddPosLine does.
    FKontoArray.push_back(e);
    return static_cast<int>(FKontoArray.size() - 1);
}

// --- Creating ----------------------------------------------------------------------------------

bool TDokMaker::CreateNewDok(TDokumentRec* pDokRec, const TAdressenRec* pKundeRec,
                             const TAdressenRec* pRechEmpfRec, const TAdressenRec* pLiefRec, bool posInclUst,
                             bool useCuCalc, bool autoPosNr) {
    // Ends the previous document before any state is reset, because EndCurrent needs the old table
    // and the old failure flag to decide between closing and deleting. FLagerOrt and FLieferDatum
    // are read while the header is written, so they have to be set before this call.
    EndCurrent();
    FTable.reset();
    FClipDBFMode = false;
    FFailed = true;  // until the header stands
    FFilesMade = false;
    FClosed = false;
    // Only the pointer is kept: lines and CloseDok go on reading and changing the caller's record,
    // so it must live until the document is closed.
    FPDokRec = pDokRec;
    if (!pDokRec || !pKundeRec || rtl::Trim(pDokRec->Name.Str()).empty()) return false;
    // The lines add to these fields, so they must start at zero even if the caller's record held
    // older totals.
    pDokRec->Netto = pDokRec->USt = pDokRec->Betrag = 0;
    FIsEuro = pDokRec->IsEuro;
    FLineID = 0;
    FEbene = 0;
    FPosNrArray.fill(0);
    for (TTitelRec& t : FTitelArray)
        t = TTitelRec{};
    FPosInclUst = posInclUst;
    FAutoPosNr = autoPosNr;
    FAnySerienNr = false;
    // Kept beyond the call, because KontoIndex needs it for accounts that first appear in later
    // lines.
    FKundeSteuerKZ = pKundeRec->SteuerKZ;
    FNettoSummen = runtime::TKumValue{};
    FLastPosRec = TLastPositionRec{};
    FKontoArray.clear();

    FTable = std::make_unique<TNbxVrDokTable>(rtl::Trim(pDokRec->Name.Str()) + ".DBF");
    if (!FTable->CreateNewDBF()) return false;
    // Set only after the creation succeeded: Discard deletes files only under this flag, so a
    // refused creation removes nothing.
    FFilesMade = true;
    if (!FTable->Open()) {
        Discard();
        return false;
    }
    bool ok = false;
    // An exception from the library or the table is turned into a message and the same clean-up as
    // a refused write.
    try {
        ok = WriteHeader(*pKundeRec, pRechEmpfRec, pLiefRec, useCuCalc);
    } catch (const std::exception& e) {
        runtime::ShowRuntimeMessage(runtime::MsgType::Error, e.what());
        ok = false;
    }
    if (!ok) {
        // A half-written head must not stay behind looking like a document.
        Discard();
        return false;
    }
    // From here on CanWrite lets lines through.
    FFailed = false;
    return true;
}

// The order of the appends is the record number. WriteTotals, UseThisFrm, SetAnsprech and
// SetMieter go back to these records by number, so none may be added, dropped or swapped between
// them.
bool TDokMaker::WriteHeader(const TAdressenRec& kunde, const TAdressenRec* rechEmpf, const TAdressenRec* lief,
                            bool useCuCalc) {
    TNbxVrDokTable& t = *FTable;
    TDokumentRec& d = *FPDokRec;
    const runtime::TAllDokTyp kind = d.DokTyp;

    std::string steuerKz;
    double ustSatz = 0;
    runtime::BraskoData().BraskoKontoSteuer(rtl::Utf8Left(d.Konto.Str(), 5), 5, steuerKz, d.Datum,
                                            static_cast<unsigned char>(FKundeSteuerKZ), ustSatz, 2);
    // The rate of the document's own account becomes the document's rate, which AddNettoAndUSt and
    // WriteTotals use.
    d.UStSatz = ustSatz;
    TDokumentKontoRec first{};
    first.ErlKonto = d.Konto.Str();
    first.SteuerID = rtl::Utf8Left(steuerKz, 3);
    first.SteuerProz = ustSatz;
    // Entry 0 has to exist before the first position, since KontoIndex returns 0 for a blank
    // account without looking.
    FKontoArray.assign(1, first);

    // Project and macro inputs.
    runtime::TProjData projData{};
    runtime::TDokData dokData{};
    dokData.Liefertermin = FLieferDatum;
    // Must run before the texts are expanded, because {PrN} takes the number from the document
    // record. It is shown in the project's mask, not as the raw key.
    if (!rtl::Trim(d.ProjName.Str()).empty()) {
        d.ProjNummer =
            runtime::DokNrKeyToDisplay(rtl::Trim(d.ProjName.Str()), Opt().GetDokNrMasks(runtime::dtProj));
        TDokumentRec proj{};
        proj.DokTyp = runtime::dtProj;
        proj.Name.AssignBytes(d.ProjName.Bytes());
        // If the project cannot be read, its subject and additional fields stay empty, but its
        // number is still available.
        if (runtime::BraskoData().BraskoReadDokument(proj, 0)) {
            projData.ProjBetreff.AssignBytes(proj.Betreff.Bytes());
            const rtl::ShortString<20>* z[5] = {&proj.Zusatz1, &proj.Zusatz2, &proj.Zusatz3, &proj.Zusatz4,
                                                &proj.Zusatz5};
            for (int i = 0; i < 5; ++i)
                projData.ZusData[i].AssignBytes(z[i]->Bytes());
        }
        projData.ProjName.AssignBytes(d.ProjNummer.Bytes());
    }
    rtl::ShortString<20>* zusatz[5] = {&d.Zusatz1, &d.Zusatz2, &d.Zusatz3, &d.Zusatz4, &d.Zusatz5};
    const runtime::TStringEntries zusatzText[5] = {runtime::seDokZusFeldText_1, runtime::seDokZusFeldText_2,
                                                   runtime::seDokZusFeldText_3, runtime::seDokZusFeldText_4,
                                                   runtime::seDokZusFeldText_5};
    // Defaults fill only the empty fields, and they go into the caller's record, so the caller
    // sees them too.
    for (int i = 0; i < 5; ++i)
        if (zusatz[i]->IsEmpty()) *zusatz[i] = OptS(zusatzText[i]);
    // No address information is passed, so placeholders such as {AdrA02} become empty in header
    // texts.
    auto expand = [&](std::string_view text) {
        return ExpandDocumentMacros(text, kunde, rechEmpf, lief, projData, &dokData, &d, nullptr);
    };
    // Replaces the subject in the caller's record; record 2 below stores the expanded text.
    d.Betreff = expand(d.Betreff.Str());

    // Record 1: the document.
    const std::string user = Opt().GetUserRec().Name.Str();
    // POSNR takes the default form of the document kind, which UseThisFrm can overwrite later. The
    // sums in this record stay blank until WriteTotals.
    RecordWriter r1(t, true);
    r1.S("ID", Letter(runtime::DokTypPrefixLetter(kind)))
        .I("LINEID", kDokFileVersion)
        .S("FLAGS", d.KST.Str())
        .S("POSNR", Opt().GetDokTypEntry(runtime::dteDefDokForm, kind))
        .S("LIEF_GEW", rtl::Trim(FLagerOrt))
        .S("NUMMER", d.Name.Str())
        .S("KURZTEXT", d.TypUndNr.Str())
        .S("ME", d.Konto.Str())
        .S("ERLOESKTO", d.Konto.Str())
        .Image("TEXTDATA", StorableAddress(kunde))
        .Blob("L_AUFMASS", "\r\n")
        .Blob("SERIENNR", Cp(user) + '\0' + Cp(user) + '\0' + Cp(user))
        .L("USESECME", true);
    if (!r1.Commit()) return false;

    // Record 2: the project, number, subject and additional fields.
    std::string freiFelder;
    // Each of the ten texts ends with a NUL, even an empty one, so the n-th text can be found by
    // counting NULs.
    for (int i = 1; i <= 10; ++i)
        freiFelder += Cp(expand(Opt().GetFreiFeldText(i))) + '\0';
    std::vector<std::string> zusatzItems;
    for (int i = 0; i < 5; ++i)
        zusatzItems.emplace_back(zusatz[i]->Bytes());
    RecordWriter r2(t, true);
    r2.S("FLAGS", d.ProjName.Str())
        .S("POSNR", d.ProjNummer.Str())
        .S("NUMMER", runtime::DokNrKeyToDisplay(rtl::Trim(d.Name.Str()), Opt().GetDokNrMasks(kind)))
        .D("CHANGED", d.ErstellDat)
        .S("KURZTEXT", d.Betreff.Str())
        .Blob("SERIENNR", d.Betreff.Bytes())
        .Blob("POSDATA", freiFelder)
        .Blob("ADDTEXT", NulTerminatedList(zusatzItems))
        .Blob("L_AUFMASS", "\r\n");
    // Without an invoice recipient the field stays blank and is not filled with the customer's
    // address.
    if (rechEmpf) r2.Image("TEXTDATA", StorableAddress(*rechEmpf));
    if (!r2.Commit()) return false;

    // Record 3: the reference and the delivery address.
    RecordWriter r3(t, true);
    // LINEID carries a setting here, the step between position numbers; in record 4 it carries
    // their start value.
    r3.S("ID", Letter(runtime::DokTypPrefixLetter(d.BezugTyp)))
        .I("LINEID", OptI(runtime::iePosNrSchrittweite))
        .S("FLAGS", d.BezugName.Str())
        .S("NUMMER", rtl::DateToStr(d.Datum))
        .S("KURZTEXT", OptS(runtime::seErstellungsort))
        .D("CHANGED", FLieferDatum);
    if (!rtl::Trim(d.BezugName.Str()).empty()) {
        const std::string shown =
            runtime::DokNrKeyToDisplay(rtl::Trim(d.BezugName.Str()), Opt().GetDokNrMasks(d.BezugTyp));
        r3.S("POSNR", shown);
        // Two parts, each closed by a NUL: the lead text, then the kind word directly followed by
        // the number. With lead "zu", the kind word switched off and number A1, the bytes are
        // "zu", NUL, "A1", NUL.
        std::string text = Cp(OptS(runtime::seTextVorBezug)) + '\0';
        if (OptB(runtime::beBezugTyp)) text += Cp(BezugKindWord(d.BezugTyp));
        r3.Blob("POSDATA", text + Cp(shown) + '\0');
    }
    if (lief) r3.Image("TEXTDATA", StorableAddress(*lief));
    if (!r3.Commit()) return false;

    // Record 4: options and default rates.
    const bool rechAnschr = rechEmpf && kunde.UseRechAnschr == 'J';
    std::string faellig;
    if (!rechAnschr) {
        // A term below one day counts as not given and the option steps in. A document of 14 March
        // 2025 with 30 days falls due on 13 April 2025.
        const int tage = kunde.ZahlZiel >= 1 ? kunde.ZahlZiel : OptI(runtime::ieFaelligNach);
        faellig = rtl::DateToStr(d.Datum + tage);
    }
    // The first option that is on wins, so '3' is written even if the options for '2' and '1' are
    // on as well.
    const char currency = OptB(runtime::beDefShowSecCurrency)      ? '3'
                          : OptB(runtime::beDefShowSumSecCurrency) ? '2'
                          : OptB(runtime::beDefShowCurrency)       ? '1'
                                                                   : '0';
    // The place in the string is what identifies a flag. Adding or removing one in the middle
    // shifts all that follow, the currency digit included.
    std::string options;
    options += TFText(d.IsEuro);
    options += TFText(FPosInclUst);
    options += TFText(FAutoPosNr);
    options += "FFFF";
    options += currency;
    options += TFText(useCuCalc);
    options += TFText(kind == runtime::dtBst);
    options += "FFTFF";
    RecordWriter r4(t, true);
    r4.S("ID", Letter(d.TAR))
        .I("LINEID", OptI(runtime::iePosNrStart))
        .S("POSNR", faellig)
        .S("NUMMER", options)
        .S("KURZTEXT", d.PersNr.Str())
        .S("ME", d.ExtAdr.Str());
    // Purchase orders get no default rates; CURCUNOT below is written for every kind.
    if (kind != runtime::dtBst) {
        r4.N("LOHNSATZEK", OptD(runtime::deDefLohnsatzEK))
            .N("LOHNSVK_0", OptD(runtime::deDefEULohnsatzEK))
            .N("LOHNSVK_1", Opt().DefLohnVK()[0])
            .N("LOHNSVK_2", Opt().DefEULohnVK()[0])
            .N("MATVK_G", Opt().DefMatPAuf()[0])
            .N("GERVK", OptD(runtime::deDefGerPAuf))
            .N("FREMDVK", OptD(runtime::deDefFremdPAuf));
    }
    r4.N("CURCUNOT", OptD(runtime::deDefCuNot));
    if (!r4.Commit()) return false;

    // Record 5: state and decimals.
    RecordWriter r5(t, true);
    // The columns are reused: LOHNSVK_0 to LOHNSVK_2 and CUKENNZ hold numbers of decimals in this
    // record.
    r5.S("FLAGS", "FTFFFFFF")
        .I("LOHNSVK_0", OptI(runtime::ieMatNK))
        .I("LOHNSVK_1", OptI(runtime::ieLstNK))
        .I("LOHNSVK_2", OptI(runtime::ieJumNK))
        .I("CUKENNZ", OptI(runtime::ieDefDecMenge));
    if (!r5.Commit()) return false;

    // Record 6: the three price groups the library fills.
    std::string groups;
    for (char letter : {'I', 'M', 'A'}) {
        TPositionRec g{};
        // The record goes into the blob as raw memory, so bytes that nobody fills, padding
        // included, must be zero.
        std::memset(static_cast<void*>(&g), 0, sizeof g);
        auto* bytes = reinterpret_cast<std::uint8_t*>(&g);
        bytes[0] = static_cast<std::uint8_t>(letter);
        if (letter == 'I') std::memcpy(bytes + 1, &kunde.Nr, sizeof kunde.Nr);
        runtime::BraskoData().BraskoInitPreisGruppe(g);
        groups.append(reinterpret_cast<const char*>(&g), sizeof g);
    }
    RecordWriter r6(t, true);
    r6.Blob("POSDATA", groups);
    if (!r6.Commit()) return false;

    // Blank records fill the block up to its fixed size, so that the first line always starts at
    // the same record number.
    for (std::uint32_t n = 7; n <= kDokHeaderRecords; ++n)
        if (!RecordWriter(t, true).Commit()) return false;
    return true;
}

// Reads both names while the table is still open, closes it and only then deletes, since an open
// file may refuse to go. A second call deletes nothing, because FFilesMade is cleared. The failure
// flag stays set, so no line can follow.
void TDokMaker::Discard() {
    if (!FTable) return;
    const std::string dbf = FTable->DBFFileName(), memo = FTable->MemoFileName();
    FTable->Close();
    if (FFilesMade) {
        rtl::DeleteFile(dbf);
        rtl::DeleteFile(memo);
        FFilesMade = false;
    }
    FFailed = true;
}

// Takes back a document even after a successful CloseDok. That works because CloseDok leaves
// FTable in place, and Discard gets the file names from it.
void TDokMaker::Abandon() {
    // A closed document's files are the builder's still, until it starts the next one.
    if (FClosed) FFilesMade = true;
    FClosed = false;
    Discard();
}

// Starts a table for lines alone, with one record in front that CloseClipDBF fills. FFilesMade
// stays false, so Discard never deletes this table.
bool TDokMaker::CreateClipDBF() {
    EndCurrent();
    FClipDBFMode = true;
    FClipDBFState = 0;
    FIsEuro = true;
    FLineID = 0;
    FEbene = 0;
    FPosNrArray.fill(0);
    // Null in this mode, so every method has to check FClipDBFMode before it touches the document
    // record.
    FPDokRec = nullptr;
    FFailed = true;
    FFilesMade = false;
    FClosed = false;
    FTable = std::make_unique<TNbxVrDokTable>(kClipDBFName, runtime::deTemp);
    if (!FTable->CreateNewDBF() || !FTable->Open()) return false;
    if (!RecordWriter(*FTable, true).Commit()) return false;
    FFailed = false;
    return true;
}

void TDokMaker::CloseClipDBF() {
    if (!FTable || !FTable->Active()) return;
    // The kinds of lines are known only now: the bits gathered in FClipDBFState go into the LINEID
    // of record 1, next to the euro sign.
    RecordWriter w(*FTable, std::uint32_t{1});
    w.S("ID", TFText(FIsEuro)).I("LINEID", FClipDBFState).Commit();
    FTable->Close();
}

// Cut to three characters. WriteHeader copies it into record 1, so a later call affects only the
// next document.
void TDokMaker::SetLagerOrt(std::string_view ort) {
    FLagerOrt = rtl::Utf8Left(ort, 3);
}

// Replaces the default form in record 1, so it works only between creating and closing.
bool TDokMaker::UseThisFrm(std::string_view frm) {
    if (!FTable || !FTable->Active()) return false;
    THeaderScope scope(*FTable);
    return RecordWriter(*FTable, std::uint32_t{1}).S("POSNR", frm).Commit();
}

// Null means there is nothing to store and counts as success, even without an open table.
bool TDokMaker::SetAnsprech(const runtime::TAnsprechRec* ansprechRec) {
    if (!ansprechRec) return true;
    if (!FTable || !FTable->Active()) return false;
    THeaderScope scope(*FTable);
    return RecordWriter(*FTable, std::uint32_t{1}).Image("TABRIXVORL", *ansprechRec).Commit();
}

// Like SetAnsprech, null is accepted; the record goes into a field of its own, so both can be
// stored in the same header.
bool TDokMaker::SetMieter(const runtime::TMieterRec* mieterRec) {
    if (!mieterRec) return true;
    if (!FTable || !FTable->Active()) return false;
    THeaderScope scope(*FTable);
    return RecordWriter(*FTable, std::uint32_t{1}).Image("TABRIXDATA", *mieterRec).Commit();
}

// --- Lines --------------------------------------------------------------------------------------

bool TDokMaker::AddTextLine(const rtl::AnsiString& text) {
    // An empty text still makes a line, only without TEXTDATA.
    if (!CanWrite()) return false;
    RecordWriter w = NewLine(*FTable, 'T', ++FLineID, dlfNoArticle, FEbene);
    std::string blob = text.Bytes();
    if (!blob.empty()) {
        // A formatted text is stored untouched if the option allows it. Otherwise it is reduced to
        // plain text and takes the same way as a plain one, with a blank for wrapping and exactly
        // one NUL.
        if (TXBlobKindOfString(blob) != txbPlain && OptB(runtime::beLTFormatted)) {
            w.Blob("TEXTDATA", blob);
        } else {
            std::string plain =
                TXBlobKindOfString(blob) != txbPlain ? Cp(TXBlobToPlainText(blob)) : WithoutTrailingNul(blob);
            w.Blob("TEXTDATA", WithBlank(plain) + '\0');
        }
    }
    // Collects which kinds of lines the clipboard holds; CloseClipDBF stores the bits.
    if (FClipDBFMode) FClipDBFState |= csOther;
    return LineDone(w.Commit());
}

// The blob is taken by value because WrapTXAsExtTX changes it in place. The wrapping needs both a
// field count of at least one in the record and the array of fields; without either the blob is
// stored as it came.
bool TDokMaker::AddFloskel(const runtime::TFloskelRec* pFloRec, std::string blob,
                           const TTXFieldArray* fields) {
    if (!CanWrite() || !pFloRec) return false;
    const bool hasFields = pFloRec->LastField >= 1;
    RecordWriter w =
        NewLine(*FTable, 'T', ++FLineID, hasFields ? std::uint32_t{dlfFloskelFields} : 0u, FEbene);
    w.S("LIEF_GEW", pFloRec->Nr.Str()).S("KURZTEXT", pFloRec->Bez.Str());
    if (!blob.empty()) {
        if (hasFields && fields) WrapTXAsExtTX(blob, *fields, pFloRec->LastField);
        w.Blob("TEXTDATA", blob);
    }
    if (FClipDBFMode) FClipDBFState |= csOther;
    return LineDone(w.Commit());
}

// Writes one position with its texts, parts and prices, then adds it to the sums. Returns the
// position's line ID, or 0 if it was refused or could not be written.
int TDokMaker::AddPosLine(const TPositionRec* pPosRec, std::uint32_t flags, bool setLiefMenge,
                          std::string_view aufmass, int preisGrp, bool forceLangtext, const double* pEPreis,
                          const TPositionData* data) {
    if (!CanWrite() || !pPosRec) return 0;
    const TPositionRec& p = *pPosRec;
    const runtime::TPosCurKosten& k = p.Kosten[FIsEuro ? 1 : 0];
    // Group numbers outside 0 to 2 are pulled to the nearest end, -1 to 0 and 7 to 2, since they
    // index arrays of three.
    const int g = preisGrp < 0 ? 0 : preisGrp > 2 ? 2 : preisGrp;
    const int lineID = ++FLineID;
    // Has to advance before PosNrText is called for the POSNR field below.
    if (IsPositionKind(p.ID)) NextPosNr();

    // The minute-based kind is stored as a service position.
    char id = p.ID;
    // Copies, because the minute kind changes what is stored. The passed record stays as it is,
    // and later tests on p.ID still see the original letter.
    std::string secME = p.SecME.Str(), orgME = p.OrgME.Str();
    double secMEFakt = p.SecMEFakt;
    if (id == 'O' || id == 'o') {
        id = id == 'O' ? 'L' : 'l';
        flags |= dlfMinutes;
        // Without a factor of its own the position gets sixty minutes to its unit, and that unit
        // moves to ORGME.
        if (p.SecMEFakt == 0) {
            secME = "min";
            secMEFakt = 60;
            orgME = p.ME.Str();
        }
    }
    if (rtl::Trim(p.Nr.Str()).empty()) flags |= dlfNoArticle;
    if (p.IsPauschal) flags |= dlfPauschal;
    // An alternative or optional position shows no price; the unit price below is forced to 0 for
    // the same flags.
    if (flags & (dlfAlternativ | dlfEventual)) flags |= dlfNoPrice;
    if (!aufmass.empty()) flags |= dlfAufmass;
    if (p.IsFestPr) flags |= dlfFestPreis;
    // When the option hides the contents of jumbo positions, the jumbo and its sub-positions are
    // marked so that they can be told apart.
    if (!OptB(runtime::beShowJumPos)) {
        if (p.ID == 'J') flags |= dlfJumbo;
        if (p.ID == 'l' || p.ID == 'm' || p.ID == 'o') flags |= dlfSubPosition;
    }

    const double q = p.Menge;
    // First match wins: 0 for alternative and optional positions, even if a price is passed; then
    // the passed price; then the lump sum; else the sum of the parts. A rounded wage share of 12
    // with MatVK 30, GerVK 2 and FremdVK 0 gives 44.
    double e = 0;
    if (flags & (dlfAlternativ | dlfEventual))
        e = 0;
    else if (pEPreis)
        e = *pEPreis;
    else if (flags & dlfPauschal)
        e = k.Pauschal;
    else
        e = runtime::TimeCostRounded(0, k.LohnsatzVK[g], p.Zeit) + k.MatVK[g] + k.GerVK + k.FremdVK;

    RecordWriter w = NewLine(*FTable, id, lineID, flags, FEbene);
    if (IsPositionKind(p.ID)) w.S("POSNR", PosNrText());
    w.S("LIEF_GEW", p.Lief_Gew.Str())
        .S("NUMMER", p.Nr.Str())
        .S("KURZTEXT", p.Kurztext.Str())
        .S("ME", p.ME.Str())
        .N("MENGE", q);
    // Left blank unless asked for, so a blank field differs from a delivered quantity.
    if (setLiefMenge) w.N("LIEFMENGE", q);
    w.N("ZEIT", p.Zeit)
        .N("LOHNSATZEK", k.LohnsatzEK)
        .N("LOHNSVK_0", k.LohnsatzVK[0])
        .N("LOHNSVK_1", k.LohnsatzVK[1])
        .N("LOHNSVK_2", k.LohnsatzVK[2])
        .N("LOHNSVK_G", k.LohnsatzVK[g])
        .N("MATVK_0", k.MatVK[0])
        .N("MATVK_1", k.MatVK[1])
        .N("MATVK_2", k.MatVK[2])
        .N("MATEK", k.MatEK)
        .N("MATVK_G", k.MatVK[g])
        .N("GEREK", k.GerEK)
        .N("GERVK", k.GerVK)
        .N("FREMDEK", k.FremdEK)
        .N("FREMDVK", k.FremdVK)
        .N("PAUSCHAL", k.Pauschal)
        .L("SETE_PREIS", FPosInclUst || pEPreis != nullptr);

    // Up to two entries in a row: kind 0 marks an alternative, kind 1 gives the heading of a
    // jumbo's parts list with {ME} replaced by the position's unit.
    std::string addData;
    if (flags & dlfAlternativ) addData += AddDataEntry(0, Cp(OptS(runtime::seAlternativText)));
    if (p.ID == 'J')
        addData += AddDataEntry(1, Cp(rtl::StringReplace(OptS(runtime::seJumPosListText), "{ME}", p.ME.Str(),
                                                         rtl::rfReplaceAll | rtl::rfIgnoreCase)));
    w.Blob("ADDDATA", addData);

    w.N("E_PREIS", e)
        .I("CUKENNZ", static_cast<std::int32_t>(std::lround(p.CuKennZ)))
        .N("CUGEWICHT", p.CuGewicht)
        .N("CURCUNOT", OptD(runtime::deDefCuNot))
        .I("KOSTENART", p.KostenArt)
        .S("EANNR", p.EANNr.Str())
        .S("ERLOESKTO", p.ErloesKto.Str())
        .S("STRKLASSE", p.StrKlasse.Str())
        .N("SECMEFAKT", secMEFakt)
        .S("ORGME", orgME)
        .S("SECME", secME)
        .L("USESECME", p.UseSecME)
        .N("GEWICHT", p.Gewicht)
        .N("OBERFL", p.Oberfl)
        .N("VOLUMEN", p.Volumen);

    // Long text: the short text stands in when wanted or when there is none.
    std::string lang = data ? data->LangText : std::string();
    // Formatted if the record says so or the bytes look like it; an empty text is never formatted.
    bool formatted = p.TXFormat != runtime::txAscii || TXBlobKindOfString(lang) != txbPlain;
    if (lang.empty()) formatted = false;
    if (formatted && !OptB(runtime::beLTFormatted)) {
        lang = Cp(TXBlobToPlainText(lang));
        formatted = false;
    }
    // A formatted blob can have bytes and still show no text, so it needs its own test for empty.
    const bool emptyText = lang.empty() || (formatted && IsEmptyTXBlob(lang));
    // forceLangtext overrides only the option. A position marked as short text, or one without a
    // long text, takes the short text anyway.
    if ((OptB(runtime::beKurztext) && !forceLangtext) || p.IsKurztext || emptyText) {
        lang = std::string(p.Kurztext.Bytes());
        formatted = false;
    }
    // A plain text gets one closing NUL, a formatted one is stored byte for byte.
    if (!formatted) lang = WithBlank(WithoutTrailingNul(lang));
    if (!lang.empty()) w.Blob("TEXTDATA", formatted ? lang : lang + '\0');

    if (data && !data->SerienNr.empty()) {
        w.Blob("SERIENNR", Cp(data->SerienNr));
        // CloseDok reports serial numbers to the library only if a position has set this.
        FAnySerienNr = true;
    }
    if (!aufmass.empty()) {
        TAufmassHead head{};
        std::memset(static_cast<void*>(&head), 0, sizeof head);
        head.Menge = q;
        const std::string text = Cp(aufmass);
        // Counts Windows-1252 bytes, as stored after the head: "Größe" counts 5, although it has 7
        // bytes in UTF-8.
        head.TextLength = static_cast<std::int32_t>(text.size());
        w.Blob("L_AUFMASS", std::string(reinterpret_cast<const char*>(&head), sizeof head) + text);
    }
    if ((p.ID == 'L' || p.ID == 'l') && data) {
        // Works on copies, so the caller's arrays keep their IDs. The parts draw from the same
        // counter as the lines: position 12 with two material parts and one wage part uses 13, 14
        // and 15, and the next line gets 16.
        TLstPosArray pos = data->PosArray;
        for (TLstPosRec& r : pos)
            r.LineID = ++FLineID;
        TLstLohnPosArray lohn = data->LohnPosArray;
        for (TLstLohnPosRec& r : lohn)
            r.LineID = ++FLineID;
        w.Blob("POSDATA",
               std::string_view(reinterpret_cast<const char*>(pos.data()), pos.size() * sizeof(TLstPosRec)));
        w.Blob("LOHNDATA", std::string_view(reinterpret_cast<const char*>(lohn.data()),
                                            lohn.size() * sizeof(TLstLohnPosRec)));
    }
    // Returns before the sums, so they contain only positions that were really written.
    if (!w.Commit()) {
        LineDone(false);
        return 0;
    }

    // Running sums.
    TLastPositionRec last;
    runtime::TKumValue& s = FNettoSummen;
    // A lump-sum position goes into sums of its own, with its copper share added to the material
    // cost. Other positions are split by wage, material, device and external work, and only their
    // copper weight is collected.
    if (p.IsPauschal) {
        last.Pauschal = R(q * k.Pauschal);
        s.Pauschal += last.Pauschal;
        s.PauschZeit += q * p.Zeit;
        s.PauschLohnEK += R(runtime::TimeCostRounded(0, k.LohnsatzEK, p.Zeit) * q);
        const double cu = runtime::PercentOfDifference(OptD(runtime::deDefCuNot), p.CuKennZ, p.CuGewicht);
        s.PauschMatEK += R((cu + k.MatEK) * q);
        s.PauschGerEK += R(q * k.GerEK);
        s.PauschFremdEK += R(q * k.FremdEK);
    } else {
        s.Zeit += q * p.Zeit;
        last.MatSumVK = R(q * k.MatVK[g]);
        last.LohnSumVK = R(runtime::TimeCostRounded(0, k.LohnsatzVK[g], p.Zeit) * q);
        last.GerSumVK = R(q * k.GerVK);
        last.FremdSumVK = R(q * k.FremdVK);
        s.LohnEK += R(runtime::TimeCostRounded(0, k.LohnsatzEK, p.Zeit) * q);
        s.LohnVK += last.LohnSumVK;
        s.MatEK += R(q * k.MatEK);
        s.MatVK += last.MatSumVK;
        s.GerEK += R(q * k.GerEK);
        s.GerVK += last.GerSumVK;
        s.FremdEK += R(q * k.FremdEK);
        s.FremdVK += last.FremdSumVK;
        s.CuGewicht += q * p.CuGewicht;
        s.CuPreis = 0;
    }
    if (p.Gewicht > 0) s.Gewicht += p.Gewicht * q;
    if (p.Oberfl > 0) s.Oberfl += p.Oberfl * q;
    if (p.Volumen > 0) s.Volumen += p.Volumen * q;
    last.IsPauschal = p.IsPauschal;
    last.ID = p.ID;

    // Without a document record there are no totals or accounts to add to.
    if (FClipDBFMode) {
        FClipDBFState |= csPositions;
    } else {
        // Depending on the mode the prices include tax or not, so the line total goes to the gross
        // or to the net side; CloseDok derives the other.
        const double total = R(q * e);
        (FPosInclUst ? FPDokRec->Betrag : FPDokRec->Netto) += total;
        last.KtoIndex = KontoIndex(p.ErloesKto.Str());
        last.GPreis = total;
        // Taken only after KontoIndex has run, because that call may enlarge the array.
        TDokumentKontoRec& konto = FKontoArray[static_cast<std::size_t>(last.KtoIndex)];
        (FPosInclUst ? konto.Brutto : konto.Netto) += total;
        konto.RefCount += 1;
        // Entry 0 counts separately the positions that named no account and fell back to the
        // document's.
        if (rtl::Trim(p.ErloesKto.Str()).empty()) FKontoArray[0].DefRefCount += 1;
    }
    // Remembered for a discount line that may follow; last.ID keeps the original letter.
    FLastPosRec = last;
    return lineID;
}

// A text reference does not advance the number, yet the current one is written. LineDone keeps the
// last position here, so a discount may still follow it.
bool TDokMaker::AddPointToStammLine(char id, std::string_view liefGew, std::string_view nr) {
    if (!CanWrite()) return false;
    const int lineID = ++FLineID;
    if (id != 'T') NextPosNr();
    RecordWriter w = NewLine(*FTable, id, lineID, dlfPointToStamm, FEbene);
    w.S("POSNR", PosNrText())
        .S("LIEF_GEW", liefGew)
        .S("NUMMER", nr)
        .S("KURZTEXT", "PointToStamm geht wohl noch nicht?");
    return LineDone(w.Commit(), false);
}

// Without an open title the new one goes to level 1 whatever incEbene says; otherwise incEbene
// opens a title inside the current one, and false starts the next at the same level.
bool TDokMaker::AddTitel(std::string_view text, bool incEbene) {
    if (!CanWrite()) return false;
    const bool inc = incEbene || FEbene == 0;
    // Room for five levels: a sixth is refused before anything is written.
    if (inc && FEbene >= kMaxTitelEbene) return false;
    const int level = FEbene + (inc ? 1 : 0);
    // A title counts in the level that contains it, together with the positions there. With start
    // and step 1, title "1." and position "1.1" are followed by the inner title "1.2.".
    int& own = FPosNrArray[level - 1];
    if (level == 1 && own == 0)
        own = OptI(runtime::iePosNrStart);
    else
        own += OptI(runtime::iePosNrSchrittweite);
    FEbene = level;
    // Must come before PosNrText, or a counter left from an earlier title would show up in the new
    // number.
    ClearLevels(level);
    FTitelArray[level] = TTitelRec{PosNrText(), std::string(text)};

    RecordWriter w = NewLine(*FTable, 'U', ++FLineID, 0, level);
    w.S("POSNR", FTitelArray[level].PosNr);
    KurzUndLang(w, text);
    if (FClipDBFMode) FClipDBFState |= csTitel;
    return LineDone(w.Commit());
}

// Closes the innermost open title and is refused outside of one. The default text is "Summe ", the
// number and, unless suppressed, the title: "Summe 1.2. Keller".
bool TDokMaker::AddTitelSumme(std::string_view textIn, bool suppressTitelText) {
    if (!CanWrite() || FEbene < 1) return false;
    std::string text(textIn);
    const TTitelRec& titel = FTitelArray[FEbene];
    if (text.empty()) {
        text = "Summe " + titel.PosNr;
        if (!suppressTitelText) text += " " + titel.Text;
    }
    RecordWriter w = NewLine(*FTable, 'B', ++FLineID, 0, FEbene);
    KurzUndLang(w, text);
    const int old = FEbene;
    // Steps out before clearing, and the outer counter stays: after title "1." the next position
    // at the top is 2.
    FEbene = old - 1;
    ClearLevels(old);
    if (FClipDBFMode) FClipDBFState |= csTitel;
    return LineDone(w.Commit());
}

// Writes the sums from the inside out until bisEbene is reached; 0 or less closes all titles. The
// loop ends because each sum lowers the level by one and a refusal returns.
bool TDokMaker::AddTitelSummen(int bisEbene, bool suppressTitelText) {
    if (bisEbene < 0) bisEbene = 0;
    while (FEbene > bisEbene)
        if (!AddTitelSumme("", suppressTitelText)) return false;
    return true;
}

bool TDokMaker::AddZwischenSumme(std::string_view text, bool dokumentbezogen) {
    if (!CanWrite()) return false;
    RecordWriter w = NewLine(*FTable, dokumentbezogen ? 'K' : 'Z', ++FLineID, 0, FEbene);
    w.S("KURZTEXT", text.empty() ? OptS(runtime::seZwischensummeText) : std::string(text));
    const bool ok = LineDone(w.Commit());
    // Set after LineDone, which has just cleared the record. The mark lets a following discount
    // line act on the whole document so far; a sum without dokumentbezogen does not allow that.
    if (ok && dokumentbezogen) FLastPosRec.ID = 'Z';
    return ok;
}

bool TDokMaker::AddFixZuAbschlag(double zuAbValue, std::string_view text) {
    if (!CanWrite()) return false;
    // Written at level 0 even inside a title. FEbene is left alone, so the next position goes on
    // in that title.
    RecordWriter w = NewLine(*FTable, 'A', ++FLineID, 0, 0);
    w.S("KURZTEXT", text).N("E_PREIS", zuAbValue);
    if (FClipDBFMode) FClipDBFState |= csOther;
    return LineDone(w.Commit());
}

bool TDokMaker::AddLinie(bool doppelt) {
    if (!CanWrite()) return false;
    RecordWriter w = NewLine(*FTable, doppelt ? '=' : '-', ++FLineID, 0, 0);
    if (FClipDBFMode) FClipDBFState |= csOther;
    return LineDone(w.Commit());
}

// --- Totals -------------------------------------------------------------------------------------

bool TDokMaker::AddPreviousRabattLinie(double v, std::string_view text) {
    if (!CanWrite()) return false;
    // A copy, because LineDone clears FLastPosRec as soon as the discount line is written.
    const TLastPositionRec last = FLastPosRec;
    // Only one of these directly before the line can be discounted; anything else is refused
    // without writing and without failing the document.
    if (last.ID != 'J' && last.ID != 'L' && last.ID != 'M' && last.ID != 'Z') {
        FLastPosRec = TLastPositionRec{};
        return false;
    }
    RecordWriter w = NewLine(*FTable, 'R', ++FLineID, dlfRabatt, FEbene);
    w.N("MENGE", v);
    if (!rtl::Trim(text).empty()) w.S("KURZTEXT", text);
    if (!LineDone(w.Commit())) return false;
    if (FClipDBFMode) {
        FClipDBFState |= csOther;
        return true;
    }
    TDokumentRec& d = *FPDokRec;
    runtime::TKumValue& s = FNettoSummen;
    if (last.ID == 'Z') {
        // After a document sum every selling sum is changed by the percentage; v is signed, so -5
        // turns 200 into 190. The cost sums stay.
        for (double* x : {&s.Pauschal, &s.LohnVK, &s.MatVK, &s.GerVK, &s.FremdVK})
            *x += R(v / 100 * *x);
        if (!FPosInclUst) {
            d.Netto = d.USt = 0;
            // Applied account by account, because each has its own rate: net 200 with -5 becomes
            // 190, at 19 percent the tax is 36.10 and the gross 226.10.
            for (TDokumentKontoRec& e : FKontoArray) {
                e.Netto = R((v + 100) * e.Netto / 100);
                d.Netto += e.Netto;
                e.SteuerBetrag = R(e.Netto * e.SteuerProz / 100);
                e.Brutto = R(e.Netto + e.SteuerBetrag);
                d.USt += e.SteuerBetrag;
            }
            d.Betrag = d.Netto + d.USt;
        } else {
            d.USt = d.Netto = 0;
            // Starts from the gross here: 119 with -10 becomes 107.10, at 19 percent net 90.00,
            // and the tax is the remaining 17.10.
            for (TDokumentKontoRec& e : FKontoArray) {
                e.Brutto = R((v + 100) * e.Brutto / 100);
                e.Netto = R(e.Brutto / (1 + e.SteuerProz / 100));
                e.SteuerBetrag = e.Brutto - e.Netto;
                d.USt += e.SteuerBetrag;
                d.Netto += e.Netto;
            }
        }
        return true;
    }
    // Holds the change, not the new amount: -10 percent on 200 gives -20, which is added to the
    // sums.
    TLastPositionRec cut = last;
    if (last.IsPauschal) {
        cut.Pauschal = R(v * last.Pauschal / 100);
        s.Pauschal += cut.Pauschal;
    } else {
        cut.MatSumVK = R(v * last.MatSumVK / 100);
        cut.LohnSumVK = R(v * last.LohnSumVK / 100);
        cut.GerSumVK = R(v * last.GerSumVK / 100);
        cut.FremdSumVK = R(v * last.FremdSumVK / 100);
        s.MatVK += cut.MatSumVK;
        s.LohnVK += cut.LohnSumVK;
        s.GerVK += cut.GerSumVK;
        s.FremdVK += cut.FremdSumVK;
    }
    cut.GPreis = R(v * last.GPreis / 100);
    // The account AddPosLine booked the position on, so the discount lowers the same entry.
    TDokumentKontoRec& konto = FKontoArray[static_cast<std::size_t>(last.KtoIndex)];
    if (FPosInclUst) {
        d.Betrag += cut.GPreis;
        konto.Brutto = R(konto.Brutto + cut.GPreis);
    } else {
        d.Netto += cut.GPreis;
        konto.Netto = R(konto.Netto + cut.GPreis);
    }
    return true;
}

bool TDokMaker::AddNettoSumme(std::string_view text) {
    if (!CanWrite()) return false;
    RecordWriter w = NewLine(*FTable, 'K', ++FLineID, 0, 0);
    w.S("KURZTEXT", text.empty() ? OptS(runtime::seNettoSummeText) : std::string(text));
    // Ends all open titles without writing their sums. Clearing from level 1 keeps the top
    // counter, so later positions do not start again.
    FEbene = 0;
    ClearLevels(1);
    return LineDone(FinishNettoLine(w, *FTable, FNettoRabatt, FClipDBFMode, OptS(runtime::seRabattText)));
}

bool TDokMaker::AddNettoAndUSt(std::string_view nettoText, std::string_view nettoRabattText) {
    if (!CanWrite()) return false;
    RecordWriter w = NewLine(*FTable, 'S', ++FLineID, 0, 0);
    w.S("KURZTEXT", nettoText.empty() ? OptS(runtime::seNettoSummeText) : std::string(nettoText));
    FEbene = 0;
    ClearLevels(1);
    // Leaves before the document record is used, which is null in this mode.
    if (FClipDBFMode) {
        FClipDBFState |= csNettoUSt;
        return LineDone(w.Commit());
    }
    // An interim value at the document's single rate; CloseDok computes the tax anew for each
    // account.
    FPDokRec->USt = R(FPDokRec->Netto * FPDokRec->UStSatz / 100);
    const std::string rabatt =
        rtl::Trim(nettoRabattText).empty() ? OptS(runtime::seRabattText) : std::string(nettoRabattText);
    return LineDone(FinishNettoLine(w, *FTable, FNettoRabatt, FClipDBFMode, rabatt));
}

bool TDokMaker::AddGesamtSumme(std::string_view text) {
    if (!CanWrite()) return false;
    RecordWriter w = NewLine(*FTable, 'G', ++FLineID, 0, 0);
    w.S("KURZTEXT", text.empty() ? OptS(runtime::seGesamtsummeText) : std::string(text));
    FEbene = 0;
    ClearLevels(1);
    bool ok = w.Commit();
    // The cash discount line carries only its text; percentage and amount are put into record 1 by
    // WriteTotals. The discount has to be set before this call for the line to appear.
    if (ok && (IsSet(FSkontoPrz) || IsSet(FSkontoVal))) {
        RecordWriter r = NewLine(*FTable, 'R', ++FLineID, dlfRabatt, 0);
        ok = r.S("KURZTEXT", OptS(runtime::seSkontoText)).Commit();
    }
    if (FClipDBFMode) FClipDBFState |= csGesamt;
    return LineDone(ok);
}

// Delivery notes end without sums, so for them it only tells whether the document is still intact.
// Elsewhere the grand total is tried only if the net line succeeded.
bool TDokMaker::AddAbschluss() {
    if (FPDokRec && !FClipDBFMode && FPDokRec->DokTyp == runtime::dtLief) return CanWrite();
    return AddNettoAndUSt("", "") && AddGesamtSumme("");
}

// Writes the grand total alone, without the net and tax line.
bool TDokMaker::AddBruttoAbschluss() {
    if (FPDokRec && !FClipDBFMode && FPDokRec->DokTyp == runtime::dtLief) return CanWrite();
    return AddGesamtSumme("");
}

bool TDokMaker::WriteTotals() {
    TNbxVrDokTable& t = *FTable;
    TDokumentRec& d = *FPDokRec;
    THeaderScope scope(t);
    RecordWriter r1(t, std::uint32_t{1});
    // The account array is stored as raw memory, so the layout of TDokumentKontoRec is part of the
    // file format.
    r1.N("FREMDVK", d.Netto)
        .N("PAUSCHAL", d.USt)
        .N("RESTMENGE", d.UStSatz)
        .N("E_PREIS", d.Betrag)
        .Blob("POSDATA", std::string_view(reinterpret_cast<const char*>(FKontoArray.data()),
                                          FKontoArray.size() * sizeof(TDokumentKontoRec)));
    // A percentage takes precedence over a fixed amount. An amount of 3 on a total of 150 becomes
    // 2 percent; the check on d.Betrag prevents a division by zero. The result goes into
    // FSkontoPrz, so the entries in records 4 and 5 follow in this case too.
    if (IsSet(FSkontoPrz)) {
        r1.N("MENGE", FSkontoPrz).N("MATVK_0", R(FSkontoPrz / 100 * d.Betrag));
    } else if (IsSet(FSkontoVal) && IsSet(d.Betrag)) {
        FSkontoPrz = runtime::RoundToFactor(100, FSkontoVal / d.Betrag * 100);
        r1.N("MENGE", FSkontoPrz).N("MATVK_0", FSkontoVal);
    }
    if (!r1.Commit()) return false;
    // Stores the next unused line ID, one above all IDs given to lines and parts.
    if (!RecordWriter(t, std::uint32_t{2}).I("LINEID", ++FLineID).Commit()) return false;
    if (IsSet(FSkontoPrz)) {
        if (!RecordWriter(t, std::uint32_t{4}).S("FLAGS", "FG").Commit()) return false;
        // Without a date for the cash discount the current day is taken.
        const rtl::TDateTime dat = FSkontoDat >= 1 ? FSkontoDat : rtl::Date();
        if (!RecordWriter(t, std::uint32_t{5}).S("POSNR", rtl::DateToStr(dat)).Commit()) return false;
    }
    // The document totals join the running sums only now, after CloseDok has settled them.
    FNettoSummen.Filled = true;
    FNettoSummen.Netto = d.Netto;
    FNettoSummen.USt = d.USt;
    return t.WriteHeaderNettoSummen(&FNettoSummen) && t.Commit();
}

// Settles the totals, writes them into the header, closes the table and then informs the library.
// False means that no document was created.
bool TDokMaker::CloseDok() {
    if (FClipDBFMode) {
        CloseClipDBF();
        return !FFailed;
    }
    if (!FTable || !FPDokRec || FFailed || !FTable->Active()) {
        // Nothing of a failed document is kept or announced.
        Discard();
        return false;
    }
    TDokumentRec& d = *FPDokRec;
    if (FPosInclUst) {
        d.USt = d.Netto = 0;
        // The tax is what remains after the rounded net, so both add up to the gross exactly:
        // 100.00 at 19 percent gives 84.03 and 15.97.
        for (TDokumentKontoRec& e : FKontoArray) {
            e.Netto = R(e.Brutto / (1 + e.SteuerProz / 100));
            e.SteuerBetrag = e.Brutto - e.Netto;
            d.USt += e.SteuerBetrag;
            d.Netto += e.Netto;
        }
    } else {
        d.USt = 0;
        // Applied to each account before its tax is computed, so the tax is on the reduced net:
        // 500 with -10 becomes 450. The document's net is added up again from the rounded
        // accounts.
        if (IsSet(FNettoRabatt)) {
            d.Netto = 0;
            for (TDokumentKontoRec& e : FKontoArray) {
                e.Netto = R((FNettoRabatt + 100) * e.Netto / 100);
                d.Netto += e.Netto;
            }
        }
        for (TDokumentKontoRec& e : FKontoArray) {
            // Rounded for each account before adding, so the document's tax equals the sum of the
            // stored accounts.
            e.SteuerBetrag = R(e.Netto * e.SteuerProz / 100);
            e.Brutto = R(e.Netto + e.SteuerBetrag);
            d.USt += e.SteuerBetrag;
        }
    }
    d.Betrag = d.Netto + d.USt;

    bool written = false;
    // An exception counts as a refused write, so the message and the deletion below cover both.
    try {
        written = WriteTotals();
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        runtime::ShowRuntimeMessage(
            runtime::MsgType::Error,
            rtl::Format("Die Summen des Dokuments %s konnten nicht geschrieben werden.\r\nDas Dokument wird "
                        "nicht angelegt.",
                        rtl::Trim(d.Name.Str())));
        Discard();
        return false;
    }
    // Closed before the library is told, so that it meets a finished file. With FFilesMade cleared
    // the next document or the destructor no longer deletes it; only Abandon still can.
    FTable->Close();
    FFilesMade = false;
    FClosed = true;

    const int kind = d.DokTyp;
    const std::string key = rtl::Trim(d.Name.Str());
    runtime::IBraskoMasterData& lib = runtime::BraskoData();
    // Every kind is announced as closed; the updates after it depend on the kind. Their outcome
    // does not change the result, since the document already stands.
    lib.BraskoDokClosed(0, kind, key);
    if (kind == runtime::dtAB || kind == runtime::dtRng || kind == runtime::dtGut)
        lib.BraskoDokUpdateA(kind, key, 0);
    if (kind == runtime::dtAng || kind == runtime::dtAB || kind == runtime::dtRng || kind == runtime::dtGut ||
        kind == runtime::dtFrei)
        lib.BraskoDokUpdateB(kind, key, 0);
    // Needs both a kind from this list and at least one position that was written with serial
    // numbers.
    if (FAnySerienNr && (kind == runtime::dtAng || kind == runtime::dtAB || kind == runtime::dtRng ||
                         kind == runtime::dtLief))
        lib.BraskoSerienNrDokUpdate(kind, key, 0);
    return true;
}

}  // namespace documents
