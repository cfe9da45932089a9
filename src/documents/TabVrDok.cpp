/*
 * Reads and writes the header of a document table, whose first seven records hold header data in
 * the same fields that item lines use. Each header method opens a THeaderScope, goes to fixed
 * record numbers and leaves the table where the caller had it. Addresses, accounts, down payments
 * and item lists lie in memo fields as raw record bytes, which the blob helpers turn into
 * structures and back. GetHeaderInfo gathers most of it into one record, and UpdateDokumentDBF
 * passes that on to the master data.
 */
#include "documents/TabVrDok.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "tables/TXBlobs.h"

namespace documents {

using runtime::TAdressenRec;
using runtime::TDokumentRec;

// The layout of the file, with caption and display format where a field has them. In the header
// records the same fields carry other values, such as the tax rate in RestMenge, so a change of
// type or length also affects those. The entries must match kDokNumFields: too many do not
// compile, too few leave empty entries at the end.
const tables::TFieldRec DokFieldRecs[kDokNumFields] = {
    {"ID", 'C', 1, 0},
    {"LineID", 'N', 7, 0},
    {"Flags", 'C', 12, 0},
    {"AddFlags", 'C', 8, 0},
    {"PosNr", 'C', 20, 0, "Pos-Nr."},
    {"H_Ebene", 'N', 1, 0},
    {"Changed", 'D', 8, 0},
    {"Lief_Gew", 'C', 3, 0, "Lief/Gew."},
    {"Nummer", 'C', 20, 0, "Nummer"},
    {"Kurztext", 'C', 80, 0},
    {"ME", 'C', 5, 0},
    {"Menge", 'N', 12, 5, "Menge", 0, "0.000"},
    {"LiefMenge", 'N', 12, 5},
    {"RestMenge", 'N', 12, 5},
    {"Zeit", 'N', 14, 5},
    {"LohnsatzEK", 'N', 10, 3},
    {"LohnSVK_0", 'N', 10, 3},
    {"LohnSVK_1", 'N', 10, 3},
    {"LohnSVK_2", 'N', 10, 3},
    {"LohnSVK_G", 'N', 10, 3},
    {"MatVK_0", 'N', 14, 5},
    {"MatVK_1", 'N', 14, 5},
    {"MatVK_2", 'N', 14, 5},
    {"MatEK", 'N', 14, 5},
    {"MatVK_G", 'N', 14, 5},
    {"GerEK", 'N', 14, 5},
    {"GerVK", 'N', 14, 5},
    {"FremdEK", 'N', 14, 5},
    {"FremdVK", 'N', 14, 5},
    {"Pauschal", 'N', 14, 5},
    {"SetE_Preis", 'L', 1, 0},
    {"E_Preis", 'N', 14, 5, "E-Preis", 0, "0.00"},
    {"CuKennZ", 'N', 3, 0},
    {"CuGewicht", 'N', 11, 3},
    {"CurCuNot", 'N', 11, 3},
    {"Gewicht", 'N', 11, 3},
    {"OberFl", 'N', 11, 6},
    {"Volumen", 'N', 11, 6},
    {"Personal", 'C', 9, 0},
    {"RabGr", 'C', 4, 0},
    {"HauptWG", 'C', 3, 0},
    {"WG", 'C', 4, 0},
    {"KostenArt", 'N', 2, 0},
    {"EANNr", 'C', 15, 0},
    {"AskSerNr", 'C', 1, 0},
    {"ErloesKto", 'C', 5, 0},
    {"StrKlasse", 'C', 2, 0},
    {"SERIENNR", 'M', 10, 0},
    {"ZuschlagID", 'M', 10, 0},
    {"GAEBTEXT", 'M', 10, 0},
    {"SARMenge", 'N', 12, 5},
    {"TextData", 'M', 10, 0},
    {"PosData", 'M', 10, 0},
    {"LohnData", 'M', 10, 0},
    {"AddData", 'M', 10, 0},
    {"AddText", 'M', 10, 0},
    {"L_Aufmass", 'M', 10, 0},
    {"TabrixVorl", 'M', 10, 0},
    {"TabrixData", 'M', 10, 0},
    {"SecME", 'C', 5, 0},
    {"SecMEFakt", 'N', 10, 6},
    {"OrgME", 'C', 5, 0},
    {"UseSecME", 'L', 1, 0},
    {"HistMenge", 'N', 12, 5},
};

const char* TFText(bool value) {
    return value ? "T" : "F";
}

std::string HexFlagWord(std::uint32_t flags) {
    return rtl::IntToHex(flags, 8);
}

// Ends each item with a NUL, the last one too: "a" and "b" give four bytes. An item that itself
// holds a NUL would come back from SplitNulList as two.
std::string NulTerminatedList(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += item;
        out += '\0';
    }
    return out;
}

// Empty items between two NULs are kept, so later ones do not move up. The NUL at the end gives no
// extra item, a last item without one is still taken, and an empty memo gives an empty list.
std::vector<std::string> SplitNulList(std::string_view memo) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < memo.size()) {
        std::size_t end = memo.find('\0', start);
        if (end == std::string_view::npos) end = memo.size();
        items.emplace_back(memo.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// Blob sizes and the P fields belong to a record in memory and mean nothing in a file, so they are
// zeroed in a copy and the caller's record stays as it is.
TAdressenRec StorableAddress(const TAdressenRec& address) {
    TAdressenRec r = address;
    r.BlobSize = 0;
    r.PBlob = 0;
    r.MeldBlobSize = 0;
    r.PMeldBlob = 0;
    r.PIniString = 0;
    return r;
}

namespace {

// A blob read into a fixed record: what fits, the rest of the record zero.
template <typename Rec>
void BlobToRecord(const std::string& blob, Rec& rec) {
    // Raw bytes are copied over the record, so it may only be a plain structure without members
    // that own memory.
    std::memset(static_cast<void*>(&rec), 0, sizeof(Rec));
    std::memcpy(static_cast<void*>(&rec), blob.data(), std::min(blob.size(), sizeof(Rec)));
}

// Whole entries of `size` bytes of a blob; a partial last entry is dropped.
template <typename Rec>
std::vector<Rec> BlobToEntries(const std::string& blob, std::size_t size = sizeof(Rec)) {
    // `size` is the length of an entry in the file and may differ from that of the structure. 250
    // bytes with a size of 100 give two entries, and the last 50 bytes are left out.
    std::vector<Rec> entries(blob.size() / size);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::memset(static_cast<void*>(&entries[i]), 0, sizeof(Rec));
        // With a file entry shorter than the structure, the members beyond it stay zero; with a
        // longer one, the surplus is not copied.
        std::memcpy(static_cast<void*>(&entries[i]), blob.data() + i * size, std::min(size, sizeof(Rec)));
    }
    return entries;
}

template <typename Rec>
std::string EntriesToBlob(const std::vector<Rec>& entries) {
    // The memory layout of the structure is the file format here. Moving or resizing a member
    // would make stored blobs unreadable.
    return std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(Rec));
}

// The legacy fields of an address move into the current ones where these are empty.
void CleanAddress(TAdressenRec& r) {
    // The old fields are emptied even when their value was not needed, so only one value per field
    // is left. The bytes are carried over as they are, without a change of code page.
    r = StorableAddress(r);
    if (r.HerrFrau.IsEmpty()) r.HerrFrau.AssignBytes(r.HerrFrauALT.Bytes());
    r.HerrFrauALT.AssignBytes("");
    if (r.Such.IsEmpty()) r.Such.AssignBytes(r.SuchALT.Bytes());
    r.SuchALT.AssignBytes("");
    if (r.Ansprech.IsEmpty()) r.Ansprech.AssignBytes(r.AnsprechALT.Bytes());
    r.AnsprechALT.AssignBytes("");
}

// A blank stands in for an empty text, so callers can look up the letter without checking the
// length first.
char FirstChar(const std::string& s) {
    return s.empty() ? ' ' : s[0];
}

// The value after `marker` up to the next "#"; `rest` loses everything up to the marker.
bool TakeTimeMark(std::string& rest, std::string_view marker, std::string& value) {
    // From "CH:04.01.2027#PA:05.01.2027#" the marker "CH:" yields 04.01.2027. Text before the
    // marker is lost, so marks have to be asked for in the order in which they are stored. If a
    // marker is missing, `rest` stays whole and the next one can still be found; without a closing
    // "#" the value runs to the end.
    std::size_t p = rest.find(marker);
    if (p == std::string::npos) return false;
    rest.erase(0, p + marker.size());
    value = rest.substr(0, rest.find('#'));
    return true;
}

}  // namespace

// Notes both the record number and the end state before the table moves, because a number alone
// cannot bring back a table that stood at Eof.
THeaderScope::THeaderScope(tables::TNbxTable& table, bool speedMode)
    : table_(table), speedMode_(speedMode), recNo_(table.RecNo()), eof_(table.EOF_()) {
    if (speedMode_) table_.SetSpeedMode(true);
}

THeaderScope::~THeaderScope() {
    // A table that stood at its end, or on no record, is put behind the last one again. A caller
    // looping until Eof would otherwise run on from a header record.
    if (!eof_ && recNo_ > 0)
        table_.Go(recNo_);
    else
        table_.GoBottom(), table_.Skip(1);
    if (speedMode_) table_.SetSpeedMode(false);
}

TNbxVrDokTable::TNbxVrDokTable(std::string tableName, runtime::TDirEntries dirEntry, std::string directory)
    : TNbxTable([&] {
          tables::TTableDef def;
          def.TableName = std::move(tableName);
          def.DirEntry = dirEntry;
          def.DatabaseName = std::move(directory);
          def.FieldRecs = DokFieldRecs;
          def.NumFields = kDokNumFields;
          return def;
      }()) {
    // The framework names the table's settings after the file name without its extension
    // already (the base activation needs nothing more here).
    SetSpeedMode(true);
}

void TNbxVrDokTable::ReadAddressBlob(std::uint32_t recNo, TAdressenRec& rec) {
    std::string blob;
    // If the record is missing, the blob stays empty and the address comes back all zero, never
    // with old contents.
    if (Go(recNo)) GetBlob("TEXTDATA", blob);
    BlobToRecord(blob, rec);
}

// Record 1 holds the customer and record 2 the billing address. For invoices and credit notes
// marked with J, the billing address becomes the customer and the real customer the end customer.
// In other cases endKundeRec stays zero. Without kundeRec nothing is touched.
void TNbxVrDokTable::ReadHeaderAddresses(TAdressenRec* kundeRec, TAdressenRec* endKundeRec) {
    if (!kundeRec) return;
    // Speed mode is left alone, since GetHeaderInfo calls this within a scope that already takes
    // care of it.
    THeaderScope restore(*this, false);
    std::memset(static_cast<void*>(kundeRec), 0, sizeof(TAdressenRec));
    if (endKundeRec) std::memset(static_cast<void*>(endKundeRec), 0, sizeof(TAdressenRec));
    ReadAddressBlob(1, *kundeRec);
    CleanAddress(*kundeRec);
    // The kind of document is taken from the first letter of the table's name, in upper case, so
    // "r" and "R" count alike.
    const char first =
        static_cast<char>(rtl::UpperByte1252(static_cast<std::uint8_t>(FirstChar(TableName()))));
    const bool rechOrGut = first == runtime::DokTypPrefixLetter(runtime::dtRng) ||
                           first == runtime::DokTypPrefixLetter(runtime::dtGut);
    if (rechOrGut && (kundeRec->UseRechAnschr == 'J' || kundeRec->UseRechAnschr == 'j')) {
        TAdressenRec rech{};
        std::string blob;
        if (Go(2)) GetBlob("TEXTDATA", blob);
        // An empty billing address is ignored despite the mark, so the customer is not replaced by
        // a blank record.
        if (!blob.empty()) {
            BlobToRecord(blob, rech);
            CleanAddress(rech);
            // The customer has to be saved before the next line overwrites it.
            if (endKundeRec) *endKundeRec = *kundeRec;
            *kundeRec = rech;
        }
    }
}

void TNbxVrDokTable::GetHeaderInfo(TDokumentRec* dokRec, TAdressenRec* kundeRec, TAdressenRec* endKundeRec) {
    // Without a document record only the addresses are wanted, and the other header records are
    // not read.
    if (!dokRec) {
        ReadHeaderAddresses(kundeRec, endKundeRec);
        return;
    }
    THeaderScope scope(*this);
    // Zeroed first, because dates, extra texts and times below are set only when a usable value is
    // found.
    std::memset(static_cast<void*>(dokRec), 0, sizeof(TDokumentRec));
    TDokumentRec& d = *dokRec;
    TAdressenRec kunde{}, endKunde{};

    Go(1);
    d.DokTyp = static_cast<runtime::TAllDokTyp>(runtime::DokTypOfLetterAnsi(FirstChar(GetString("ID"))));
    d.KST = GetTrimString("FLAGS");
    d.Name = GetTrimString("NUMMER");
    d.TypUndNr = GetTrimString("KURZTEXT");
    d.Konto = GetTrimString("ME");
    d.Netto = GetDouble("FREMDVK");
    d.USt = GetDouble("PAUSCHAL");
    d.UStSatz = GetDouble("RESTMENGE");
    d.Betrag = GetDouble("E_PREIS");
    d.AbsNetto = GetDouble("FREMDEK");
    d.AbsUst = GetDouble("LOHNSVK_G");
    d.AbsBrutto = GetDouble("GEREK");
    d.VersandArt = GetInteger("CUKENNZ");
    // Read into local records, as the numbers of both are needed even when the caller passes null
    // for the addresses. The call visits records 1 and 2 itself and returns here.
    ReadHeaderAddresses(&kunde, &endKunde);
    d.Kunde.AssignBytes(kunde.Nr.Bytes());
    d.EndKunde.AssignBytes(endKunde.Nr.Bytes());

    Go(2);
    d.ProjName = GetTrimString("FLAGS");
    d.ProjNummer = GetTrimString("POSNR");
    d.Nummer = GetTrimString("NUMMER");
    d.Betreff = GetTrimString("KURZTEXT");
    d.ErstellDat = GetDate("CHANGED");
    {
        // Up to five extra texts in one memo: further ones are ignored and missing ones stay
        // empty.
        std::vector<std::string> zusatz = SplitNulList(BlobToAnsiString("ADDTEXT"));
        rtl::ShortString<20>* fields[5] = {&d.Zusatz1, &d.Zusatz2, &d.Zusatz3, &d.Zusatz4, &d.Zusatz5};
        for (std::size_t i = 0; i < 5 && i < zusatz.size(); ++i)
            fields[i]->AssignBytes(zusatz[i]);
    }

    Go(3);
    d.BezugTyp = static_cast<runtime::TAllDokTyp>(runtime::DokTypOfLetterAnsi(FirstChar(GetString("ID"))));
    d.BezugName = GetTrimString("FLAGS");
    d.BezugNummer = GetTrimString("POSNR");
    {
        rtl::TDateTime datum = 0;
        // Text that is no date gives 0 instead of an error.
        d.Datum = rtl::TryStrToDate(rtl::Trim(GetString("NUMMER")), datum) ? datum : 0;
    }

    Go(4);
    {
        std::string id = rtl::Utf8ToCp1252(GetString("ID"));
        d.TAR = id.empty() || id[0] == ' ' ? '\0' : id[0];
        // Each option is one character at a fixed position. The text is turned back to the
        // single-byte code page first, since a UTF-8 character of two bytes would shift the
        // positions after it. A position beyond the end counts as not set.
        std::string opt = rtl::Utf8ToCp1252(GetString("NUMMER"));
        auto optAt = [&](std::size_t i) { return i < opt.size() && runtime::IsTrueCharAnsi(opt[i]); };
        d.IsEuro = optAt(0);
        d.InRA = optAt(10);
        d.HatAbleit = optAt(11);
    }
    d.PersNr = GetTrimString("KURZTEXT");
    d.ExtAdr = GetTrimString("ME");
    // The remark itself stays in this object; the record only tells its length and whether it is
    // formatted.
    FBemerkung = BlobToAnsiString("TEXTDATA");
    d.BlobSize = static_cast<std::int32_t>(FBemerkung.size());
    d.Formatted = IsTXBlob(FBemerkung);

    Go(5);
    d.Status = GetInteger("LINEID");
    {
        // The three times share one text and are taken in the order CH, PA, WV, as each search
        // cuts off what lies before it. One that cannot be read leaves its date at 0.
        std::string rest = GetTrimString("KURZTEXT"), value;
        rtl::TDateTime t = 0;
        if (TakeTimeMark(rest, "CH:", value) && rtl::TryStrToDateTime(rtl::Trim(value), t)) d.Changed = t;
        if (TakeTimeMark(rest, "PA:", value) && rtl::TryStrToDate(rtl::Trim(value), t)) d.PostAusDat = t;
        if (TakeTimeMark(rest, "WV:", value) && rtl::TryStrToDateTime(rtl::Trim(value), t)) d.WVorlage = t;
    }
    if (kundeRec) *kundeRec = kunde;
    if (endKundeRec) *endKundeRec = endKunde;
}

void TNbxVrDokTable::GetHeaderArrays(TDokumentKontoArray& dokKtoArray,
                                     TDokumentAbsZahlArray& dokAbsRngArray) {
    THeaderScope scope(*this);
    std::string blob;
    Go(1);
    // Has to be read while the table is on record 1, since it decides below how long a down
    // payment entry is.
    const std::int32_t version = GetInteger("LINEID");
    GetBlob("POSDATA", blob);
    dokKtoArray = BlobToEntries<TDokumentKontoRec>(blob);
    Go(4);
    GetBlob("POSDATA", blob);
    if (blob.empty()) {
        dokAbsRngArray.clear();
    } else if (version > kDokFileVersionAbsZahl320) {
        dokAbsRngArray = BlobToEntries<TDokumentAbsZahlRec>(blob);
    } else {
        // Older files have shorter entries. Read at the present length, the second and all later
        // entries would start at the wrong byte.
        dokAbsRngArray = BlobToEntries<TDokumentAbsZahlRec>(blob, kAbsZahlRecSizeOld);
        for (std::size_t i = 0; i < dokAbsRngArray.size(); ++i) {
            // The free item mark is worked out for old entries: the first is never free, and a
            // later one is free when Name_8 is blank.
            if (i == 0)
                dokAbsRngArray[i].IsFreeItem = false;
            else if (rtl::Trim(dokAbsRngArray[i].Name_8.Str()).empty())
                dokAbsRngArray[i].IsFreeItem = true;
        }
    }
}

namespace {

// Ties a sum to the field that keeps it, so reading and writing go through the same list and
// cannot drift apart.
struct TKumField {
    double runtime::TKumValue::*member;
    const char* field;
};
// Some sums lie under foreign field names, such as Netto in E_PREIS and PauschMatEK in MATVK_0. A
// changed pair would read existing files wrongly.
const TKumField kKumFields[] = {
    {&runtime::TKumValue::Zeit, "ZEIT"},
    {&runtime::TKumValue::LohnEK, "LOHNSATZEK"},
    {&runtime::TKumValue::LohnVK, "LOHNSVK_G"},
    {&runtime::TKumValue::MatEK, "MATEK"},
    {&runtime::TKumValue::MatVK, "MATVK_G"},
    {&runtime::TKumValue::GerEK, "GEREK"},
    {&runtime::TKumValue::GerVK, "GERVK"},
    {&runtime::TKumValue::FremdEK, "FREMDEK"},
    {&runtime::TKumValue::FremdVK, "FREMDVK"},
    {&runtime::TKumValue::Pauschal, "PAUSCHAL"},
    {&runtime::TKumValue::Netto, "E_PREIS"},
    {&runtime::TKumValue::PauschZeit, "LOHNSVK_0"},
    {&runtime::TKumValue::PauschLohnEK, "LOHNSVK_1"},
    {&runtime::TKumValue::PauschMatEK, "MATVK_0"},
    {&runtime::TKumValue::PauschGerEK, "MATVK_1"},
    {&runtime::TKumValue::PauschFremdEK, "MATVK_2"},
};
// Only files that have a GEWICHT field keep these.
const TKumField kKumSizeFields[] = {
    {&runtime::TKumValue::Gewicht, "GEWICHT"},
    {&runtime::TKumValue::Oberfl, "OBERFL"},
    {&runtime::TKumValue::Volumen, "VOLUMEN"},
};

}  // namespace

void TNbxVrDokTable::GetHeaderNettoSummen(runtime::TKumValue* nettoSummen) {
    if (!nettoSummen) return;
    THeaderScope scope(*this);
    // Cleared before the first return, so a missing record 6 gives zero sums with Filled false.
    std::memset(static_cast<void*>(nettoSummen), 0, sizeof(runtime::TKumValue));
    if (!Go(6)) return;
    // In record 6 this field marks that sums were stored. Unless it is set, the numbers are not
    // read, and a sum of zero can be told from one never saved.
    nettoSummen->Filled = GetLogical("SETE_PREIS");
    if (!nettoSummen->Filled) return;
    for (const TKumField& f : kKumFields)
        nettoSummen->*f.member = GetDouble(f.field);
    if (Engine().FieldIndex("GEWICHT") >= 0)
        for (const TKumField& f : kKumSizeFields)
            nettoSummen->*f.member = GetDouble(f.field);
}

bool TNbxVrDokTable::WriteHeaderNettoSummen(const runtime::TKumValue* nettoSummen) {
    if (!nettoSummen) return true;
    THeaderScope scope(*this);
    if (!Go(6)) return false;
    bool ok = ReplaceBoolean("SETE_PREIS", true);
    // The replace stands before `&& ok`, so one failure does not keep the remaining fields from
    // being written. The result still tells of it.
    for (const TKumField& f : kKumFields)
        ok = ReplaceDouble(f.field, nettoSummen->*f.member) && ok;
    if (Engine().FieldIndex("GEWICHT") >= 0)
        for (const TKumField& f : kKumSizeFields)
            ok = ReplaceDouble(f.field, nettoSummen->*f.member) && ok;
    return Commit() && ok;
}

// Records 1 to 3 hold customer, billing and supplier address, and a null pointer skips its record.
// Unlike ReadHeaderAddresses, this neither swaps the addresses nor moves the legacy fields.
void TNbxVrDokTable::GetHeaderAdrRecs(TAdressenRec* kundeRec, TAdressenRec* rechAnschrRec,
                                      TAdressenRec* liefRec) {
    THeaderScope scope(*this);
    TAdressenRec* recs[3] = {kundeRec, rechAnschrRec, liefRec};
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (!recs[i]) continue;
        ReadAddressBlob(i + 1, *recs[i]);
        *recs[i] = StorableAddress(*recs[i]);
    }
}

bool TNbxVrDokTable::GetInclUstState() {
    THeaderScope scope(*this);
    if (!Go(4)) return false;
    std::string opt = rtl::Utf8ToCp1252(GetString("NUMMER"));
    // The second character of the option text in record 4, which GetHeaderInfo reads at other
    // positions. A shorter text means false.
    return opt.size() > 1 && runtime::IsTrueCharAnsi(opt[1]);
}

runtime::TRMVerwDokState TNbxVrDokTable::GetRMVerwState() {
    THeaderScope scope(*this);
    if (!Go(7)) return runtime::rdsNone;
    // A stored number outside the enumeration is brought to its nearest end, 9 to 6 and -1 to 0.
    return static_cast<runtime::TRMVerwDokState>(std::clamp(GetInteger("LINEID"), 0, 6));
}

bool TNbxVrDokTable::SetRMVerwState(runtime::TRMVerwDokState state) {
    THeaderScope scope(*this);
    return Go(7) && ReplaceInteger("LINEID", state) && Commit();
}

// Reads the list of the current line. On request, entries with LineID 0 get numbers from the
// counter in LINEID of record 2: with the counter at 12, the IDs 5, 0, 0 become 5, 12, 13 and the
// counter 14.
void TNbxVrDokTable::FillPosArray(TLstPosArray& posArray, bool doSetLineIDs) {
    posArray = BlobToEntries<TLstPosRec>(BlobToAnsiString("POSDATA"));
    if (!doSetLineIDs) return;
    const std::uint32_t line = RecNo();
    std::int32_t next = 0;
    {
        THeaderScope scope(*this);
        if (Go(2)) next = GetInteger("LINEID");
    }
    bool given = false;
    for (TLstPosRec& e : posArray)
        if (e.LineID == 0) e.LineID = next++, given = true;
    // When all entries have a number already, the file is not written to.
    if (!given) return;
    {
        // The counter is stored before the entries. If the second write fails, the numbers are
        // left unused instead of being given out twice.
        THeaderScope scope(*this);
        if (Go(2) && ReplaceInteger("LINEID", next)) Commit();
    }
    if (Go(line)) {
        SetSpeedMode(true);
        if (AnsiStringToBlob("POSDATA", EntriesToBlob(posArray))) Commit();
        SetSpeedMode(false);
    }
}

// Only reads the current line; the second argument has no effect, so no numbers are given out
// here.
void TNbxVrDokTable::FillLohnPosArray(TLstLohnPosArray& lohnPosArray, bool) {
    lohnPosArray = BlobToEntries<TLstLohnPosRec>(BlobToAnsiString("LOHNDATA"));
}

// Lies in record 7, whose LINEID keeps the state of GetRMVerwState. A missing record gives an
// empty text.
std::string TNbxVrDokTable::GetDokTabrixData() {
    THeaderScope scope(*this);
    return Go(7) ? GetWideBlob("TABRIXDATA") : std::string();
}

bool TNbxVrDokTable::WriteDokTabrixData(std::string_view data) {
    THeaderScope scope(*this);
    return Go(7) && PutWideBlob("TABRIXDATA", data) && Commit();
}

// Carries the header over into the master data. For an invoice with its own billing address,
// `kunde` is that address and `endKunde` the customer, and both are written when updateAdr is set.
// The end customer is left out if its number is blank, since the other documents have none.
bool TNbxVrDokTable::UpdateDokumentDBF(bool updateAdr) {
    TDokumentRec dok{};
    TAdressenRec kunde{}, endKunde{};
    GetHeaderInfo(&dok, &kunde, &endKunde);
    runtime::IBraskoMasterData& lib = runtime::BraskoData();
    if (updateAdr) {
        lib.BraskoWriteAdresse(kunde, 0);
        if (!rtl::Trim(endKunde.Nr.Str()).empty()) lib.BraskoWriteAdresse(endKunde, 0);
    }
    dok.InRA = false;
    // Credit notes count against the turnover, so their six amounts change sign, 100 to -100,
    // while the tax rate stays as it is. This affects only the record passed on; the document's
    // own file keeps its values.
    if (dok.DokTyp == runtime::dtGut) {
        for (double* v : {&dok.Netto, &dok.USt, &dok.Betrag, &dok.AbsNetto, &dok.AbsUst, &dok.AbsBrutto})
            *v = -*v;
    }
    return lib.BraskoWriteDokument(dok, 1, true);
}

}  // namespace documents
