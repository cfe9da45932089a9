#include "masterdata/MasterData.h"

#include <cstring>
#include <functional>
#include <vector>

#include "documents/TabDok.h"
#include "documents/TabMLJOAdd.h"
#include "documents/TabMat.h"
#include "documents/TabPers.h"
#include "launcher/NbxL13.h"
#include "masterdata/MdLogin.h"
#include "masterdata/MdPicker.h"
#include "masterdata/MdTables.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"

namespace masterdata {

using runtime::TAdressenRec;
using runtime::TBraskoAdrWrite;
using runtime::TDokumentRec;

namespace {

bool ZeroBytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

std::size_t ColumnBytes(const TColumn& c) {
    switch (c.kind) {
        case TColKind::Str:
            return 1u + c.width;
        case TColKind::Char:
        case TColKind::Bool:
            return 1;
        case TColKind::Int:
            return 4;
        default:
            return 8;
    }
}

// The register's ID of a kind and the padded key of tag SIDNAME.
std::string RegisterKey(int kind, const std::string& name) {
    return std::string(1, runtime::DokTypLetter(kind)) + MdKeyValue(name, 12);
}

// A register row's fields from a record; NAME only when `withName`.
void DokumentToRow(documents::TNbxDokumentTable& t, const TDokumentRec& r, bool withName) {
    t.ReplaceString("ID", std::string(1, runtime::DokTypLetter(r.DokTyp)));
    if (withName) t.ReplaceString("NAME", r.Name.Str());
    t.ReplaceString("PROJNAME", r.ProjName.Str());
    if (!r.BezugName.IsEmpty()) {
        t.ReplaceString("BEZUGID", std::string(1, runtime::DokTypLetter(r.BezugTyp)));
        t.ReplaceString("BEZUGNAME", r.BezugName.Str());
    }
    t.ReplaceString("KUNDE", r.Kunde.Str());
    t.ReplaceString("ENDKUNDE", r.EndKunde.Str());
    t.ReplaceString("TYPUNDNR", r.TypUndNr.Str());
    t.ReplaceString("BETREFF", r.Betreff.Str());
    t.ReplaceDate("DATUM", r.Datum);
    // The register keeps amounts in the currency its ISEURO names; the record's are euro when
    // IsEuro is set, and go back to the stored currency as the register's reader expects.
    auto stored = [&](double v) { return r.IsEuro ? runtime::FromEuroRounded(2, v) : v; };
    t.ReplaceDouble("NETTO", stored(r.Netto));
    t.ReplaceDouble("MWST", stored(r.USt));
    t.ReplaceDouble("MWSTSATZ", r.UStSatz);
    t.ReplaceDouble("BETRAG", stored(r.Betrag));
    t.ReplaceDouble("ABSNETTO", stored(r.AbsNetto));
    t.ReplaceDouble("ABSUST", stored(r.AbsUst));
    t.ReplaceDouble("ABSBRUTTO", stored(r.AbsBrutto));
    t.ReplaceBoolean("ISEURO", r.IsEuro);
    t.ReplaceInteger("STATUS", r.Status);
    t.ReplaceBoolean("INRA", r.InRA);
    t.ReplaceDate("ERSTELLDAT", r.ErstellDat > 1 ? r.ErstellDat : rtl::Date());
    t.ReplaceDate("POSTAUSDAT", r.PostAusDat);
    t.ReplaceInteger("VERSANDART", r.VersandArt);
    t.ReplaceDate("WVORLAGE", r.WVorlage);
    t.ReplaceString("WVZEIT", r.WVZeit.Str());
    t.ReplaceString("PERSNR", r.PersNr.Str());
    t.ReplaceString("EXTADR", r.ExtAdr.Str());
    t.ReplaceString("KONTO", r.Konto.Str());
    t.ReplaceString("KST", r.KST.Str());
    t.ReplaceBoolean("FREMD", r.Fremd);
    t.ReplaceString("ZUSATZ_1", r.Zusatz1.Str());
    t.ReplaceString("ZUSATZ_2", r.Zusatz2.Str());
    t.ReplaceString("ZUSATZ_3", r.Zusatz3.Str());
    t.ReplaceString("ZUSATZ_4", r.Zusatz4.Str());
    t.ReplaceString("ZUSATZ_5", r.Zusatz5.Str());
    t.ReplaceString("TAR", r.TAR ? std::string(1, r.TAR) : std::string());
}

}  // namespace

TMasterData::TMasterData(TMdDirs dirs)
    : dir_(std::move(dirs.data)),
      adrDir_(std::move(dirs.adr)),
      matDir_(std::move(dirs.mat)),
      lagerDir_(std::move(dirs.lager)) {}

TMasterData::~TMasterData() = default;

// --- Tables kept open ----------------------------------------------------------------------------
// Opening a table reads its header, index tags and settings, which costs more than most calls;
// so the library keeps its tables open between calls. The engine re-reads the record count and
// the index under its locks, so another process's changes are seen all the same.

namespace {
// The directory a kept table must be in: with none given, the suite's current one.
std::string KeptDir(const std::string& dir) {
    return rtl::ExcludeTrailingPathDelimiter(dir.empty() ? runtime::Suite().DirEntry(runtime::deDaten) : dir);
}
}  // namespace

template <typename T>
TMasterData::TUse<T>::TUse(TKept<T>& kept, const std::string& dir, std::function<std::unique_ptr<T>()> make) {
    if (kept.busy) {
        owned_ = make();
        t_ = owned_.get();
        return;
    }
    // A table of another directory (the suite's changed) or one left closed starts afresh.
    if (kept.table && (!kept.table->Active() || kept.table->DatabaseName() != KeptDir(dir)))
        kept.table.reset();
    if (!kept.table) kept.table = make();
    kept.busy = true;
    kept_ = &kept;
    t_ = kept.table.get();
}

template <typename T>
TMasterData::TUse<T>::~TUse() {
    if (!kept_) return;
    // The next call finds the table as a new one would be: nothing pending, no speed mode.
    T& t = *t_;
    if (t.Active()) {
        if (t.State() == tables::TDataSetState::dsEdit || t.State() == tables::TDataSetState::dsInsert)
            t.Cancel();
        while (t.InSpeedMode())
            t.SetSpeedMode(false);
    }
    kept_->busy = false;
}

TMasterData::TUse<TMdTable> TMasterData::Md(int kind) {
    static_assert(static_cast<std::size_t>(TMdKind::Benutzer) + 1 == std::tuple_size_v<decltype(md_)>);
    return TUse<TMdTable>(md_[static_cast<std::size_t>(kind)], dir_,
                          [&] { return std::make_unique<TMdTable>(static_cast<TMdKind>(kind), dir_); });
}

TMasterData::TUse<documents::TNbxDokumentTable> TMasterData::Register() {
    return TUse<documents::TNbxDokumentTable>(register_, dir_, [&] {
        auto t = std::make_unique<documents::TNbxDokumentTable>(dir_);
        t->AutoCreate = true;
        return t;
    });
}

void TMasterData::BraskoReleaseTables() {
    for (auto& kept : md_)
        if (!kept.busy) kept.table.reset();
    if (!register_.busy) register_.table.reset();
}

void TMasterData::BraskoInit(runtime::TVrOptions* options, std::uintptr_t) {
    options_ = options;
}

bool TMasterData::BraskoLogin(int, bool showDialog) {
    runtime::TVrOptions* options = options_ ? options_ : runtime::VrOptions;
    return LoginUser(dir_, options, showDialog);
}

// --- Lists ---------------------------------------------------------------------------------------

std::string TMasterData::KeyNameText(int kind, std::size_t keyWidth, const char* marker) {
    auto tUse = Md(kind);
    TMdTable& t = *tUse;
    std::string text;
    if (!t.OpenKeyed()) return text;
    for (t.GoTop(); !t.EOF_(); t.Skip()) {
        std::string key = rtl::TrimRight(t.GetString("NR"));
        while (rtl::Utf8Length(key) < keyWidth)
            key += ' ';
        text += marker + key + " " + t.GetTrimString("NAME") + "\r\n";
    }
    return text;
}

std::string TMasterData::BraskoLieferantenText() {
    // The first character of each line is the marker position the list wrapper drops.
    return KeyNameText(static_cast<int>(TMdKind::Lieferanten), 3, " ");
}
std::string TMasterData::BraskoZeitRegimeText() {
    return KeyNameText(static_cast<int>(TMdKind::ZeitRegime), 3, "");
}
std::string TMasterData::BraskoKostenstellenText() {
    return KeyNameText(static_cast<int>(TMdKind::Kostenstellen), 8, "");
}

void TMasterData::BraskoFillLagerorte(rtl::TStringList& list) {
    list.SetText(KeyNameText(static_cast<int>(TMdKind::Lagerorte), 3, ""));
}

void TMasterData::BraskoFillKonten(rtl::TStringList& list) {
    list.Clear();
    auto tUse = Md(static_cast<int>(TMdKind::Konten));
    TMdTable& t = *tUse;
    if (!t.OpenKeyed()) return;
    for (t.GoTop(); !t.EOF_(); t.Skip())
        if (t.GetLogical("ERLOES")) list.Add(t.GetTrimString("NR") + " " + t.GetTrimString("NAME"));
}

// --- Reads ---------------------------------------------------------------------------------------

namespace {
template <typename Rec>
bool ReadMirrored(TMdTable& t, const std::string& key, Rec& rec) {
    if (!t.FindKey(key)) return false;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    t.RowToRecord(&rec);
    return true;
}
}  // namespace

bool TMasterData::BraskoReadAdresse(TAdressenRec& rec, int) {
    return ReadMirrored(*Md(static_cast<int>(TMdKind::Adressen)), rec.Nr.Str(), rec);
}

bool TMasterData::BraskoReadPersonal(runtime::TPersonalRec& rec, int) {
    documents::TNbxPersTable t(adrDir_);
    if (rec.Nr.IsEmpty() || !t.Open()) return false;
    t.SetSpeedMode(true);
    if (!t.SetOrder(1) || !t.Seek(MdKeyValue(rec.Nr.Str(), 9)) || t.EOF_()) return false;
    t.RecToRecord(&rec, false);
    return true;
}

std::string TMasterData::BraskoPersonalText(std::uint8_t kind) {
    // Staff members (not work groups) by number; kind 0 all, another kind those of that type.
    documents::TNbxPersTable t(adrDir_);
    std::string text;
    if (!t.Open()) return text;
    t.SetSpeedMode(true);
    t.SetOrder(1);
    for (t.GoTop(); !t.EOF_(); t.Skip()) {
        if (rtl::UpperCase(t.GetTrimString("ID")) == "G") continue;
        if (kind != 0 && t.GetInteger("TYP") != kind) continue;
        text += MdKeyValue(t.GetTrimString("NR"), 9) + " " + t.GetTrimString("NAME") + "\r\n";
    }
    return text;
}

bool TMasterData::BraskoReadArtikel(runtime::TPositionRec& rec, bool longTexts) {
    // The texts of an earlier article never stand for this one.
    langtext_.clear();
    meldung_.clear();
    // Only articles of the material master ("M"); the other kinds have no table here.
    if (rec.ID != 'M' || rec.Nr.IsEmpty()) return false;
    documents::TNbxMatTable t(matDir_);
    if (!t.Open()) return false;
    t.SetSpeedMode(true);
    const std::string key = MdKeyValue(rec.Lief_Gew.Str(), 3) + MdKeyValue(rec.Nr.Str(), 20);
    if (!t.SetOrder(1) || !t.Seek(key) || t.EOF_()) return false;
    t.RecToRecord(&rec, longTexts);
    if (longTexts) {
        langtext_ = t.TransTX;
        meldung_ = t.TransMeldTX;
    }
    return true;
}

bool TMasterData::BraskoReadFloskel(runtime::TFloskelRec& rec, bool withText) {
    auto tUse = Md(static_cast<int>(TMdKind::Floskeln));
    TMdTable& t = *tUse;
    if (!t.FindKey(rec.Nr.Str())) return false;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    t.RowToRecord(&rec);
    if (withText) rec.BlobSize = static_cast<std::int32_t>(t.GetBlobLength("TEXT"));
    return true;
}

std::string TMasterData::FloskelText(const std::string& nr) {
    auto tUse = Md(static_cast<int>(TMdKind::Floskeln));
    TMdTable& t = *tUse;
    return t.FindKey(nr) ? t.GetWideBlob("TEXT") : std::string();
}

bool TMasterData::BraskoReadLieferant(runtime::TLieferantRec& rec) {
    return ReadMirrored(*Md(static_cast<int>(TMdKind::Lieferanten)), rec.Nr.Str(), rec);
}

bool TMasterData::BraskoReadKonto(runtime::TKontoRec& rec) {
    return ReadMirrored(*Md(static_cast<int>(TMdKind::Konten)), rec.Nr.Str(), rec);
}

bool TMasterData::ReadKeyName(int kind, const std::string& key, std::string& name) {
    auto tUse = Md(kind);
    TMdTable& t = *tUse;
    if (!t.FindKey(key)) {
        name.clear();
        return false;
    }
    name = t.GetTrimString("NAME");
    return true;
}

bool TMasterData::BraskoReadKostenstelle(const std::string& key, std::string& name) {
    return ReadKeyName(static_cast<int>(TMdKind::Kostenstellen), key, name);
}
bool TMasterData::BraskoReadZeitRegime(const std::string& key, std::string& name) {
    return ReadKeyName(static_cast<int>(TMdKind::ZeitRegime), key, name);
}

bool TMasterData::BraskoIsInteressent(const rtl::ShortString<5>& nr) {
    auto tUse = Md(static_cast<int>(TMdKind::Adressen));
    TMdTable& t = *tUse;
    return t.FindKey(nr.Str()) && t.GetLogical("INTERESS");
}

bool TMasterData::BraskoAdresseSuchName(const std::string& nr, std::string& suchName) {
    auto tUse = Md(static_cast<int>(TMdKind::Adressen));
    TMdTable& t = *tUse;
    if (!t.FindKey(nr)) {
        suchName.clear();
        return false;
    }
    suchName = t.GetTrimString("SUCH");
    return true;
}

bool TMasterData::BraskoReadDokument(TDokumentRec& rec, int) {
    auto use = Register();
    documents::TNbxDokumentTable& t = *use;
    if (rec.Name.IsEmpty() || (!t.Active() && !t.Open())) return false;
    t.SetSpeedMode(true);
    if (!t.SetOrder(documents::kTagSIDNAME) || !t.Seek(RegisterKey(rec.DokTyp, rec.Name.Str())) || t.EOF_())
        return false;
    t.RecToRecord(&rec, false);
    return true;
}

void TMasterData::BraskoKontoSteuer(const std::string& konto, int, std::string& steuerKz, rtl::TDateTime date,
                                    int, double& ustProzent, int) {
    steuerKz.clear();
    ustProzent = 0;
    std::string key;
    {
        auto kUse = Md(static_cast<int>(TMdKind::Konten));
        TMdTable& k = *kUse;
        if (!k.FindKey(konto)) return;
        key = k.GetTrimString("STEUERKZ");
    }
    if (key.empty()) return;
    steuerKz = key;
    // The rate of the key that holds at the date: the row with the latest start not after it.
    auto sUse = Md(static_cast<int>(TMdKind::Steuer));
    TMdTable& s = *sUse;
    if (!s.OpenKeyed()) return;
    const std::string upper = rtl::UpperCase(key);
    const rtl::TDateTime day = date > 1 ? date : rtl::Date();
    for (s.GoTop(); !s.EOF_(); s.Skip()) {
        if (rtl::UpperCase(s.GetTrimString("NR")) != upper) continue;
        const rtl::TDateTime from = s.GetDate("AB");
        if (from <= day) ustProzent = s.GetDouble("SATZ");
    }
}

// --- Report variables ------------------------------------------------------------------------

namespace {
launcher::TNbxLL* ReportOf(runtime::TReportObject* report) {
    return reinterpret_cast<launcher::TNbxLL*>(report);
}
}  // namespace

void TMasterData::BraskoDefineAdrVars(runtime::TReportObject* report, const std::string& key,
                                      const std::string& prefix) {
    if (!report) return;
    TAdressenRec rec{};
    rec.Nr = key;
    if (!BraskoReadAdresse(rec, 0)) rec = TAdressenRec{};
    ReportOf(report)->DefineAdrRecVars(&rec, prefix, false);
}

void TMasterData::BraskoDefinePersVars(runtime::TReportObject* report, const std::string& key,
                                       const std::string& prefix) {
    if (!report) return;
    runtime::TPersonalRec rec{};
    rec.Nr = key;
    if (!BraskoReadPersonal(rec, 0)) rec = runtime::TPersonalRec{};
    ReportOf(report)->DefinePersRecVars(&rec, prefix, false);
}

void TMasterData::BraskoDefineDokVars(runtime::TReportObject* report, const std::string& key,
                                      const std::string& prefix) {
    if (!report) return;
    TDokumentRec rec{};
    if (!key.empty()) {
        rec.DokTyp =
            static_cast<runtime::TAllDokTyp>(runtime::DokTypFromIdChar(static_cast<unsigned char>(key[0])));
        rec.Name = rtl::Trim(key.substr(1));
    }
    if (!BraskoReadDokument(rec, 0)) rec = TDokumentRec{};
    ReportOf(report)->DefineDokRecVars(&rec, prefix, false);
}

namespace {
// The additional-data table of a position kind (the material one in `matDir`), on the row of
// `key` (supplier + number, 23 characters); false when there is none.
bool SeekZusatz(documents::TNbxMLJOAddTable& t, const std::string& key) {
    if (!t.Active() && !t.Open()) return false;
    t.SetSpeedMode(true);
    return !rtl::Trim(key).empty() && t.SetOrder(1) && t.Seek(MdKeyValue(key, 23)) && !t.EOF_();
}
std::string ZusatzKey(const std::string& lieferant, const std::string& number) {
    return MdKeyValue(lieferant, 3) + MdKeyValue(number, 20);
}
}  // namespace

void TMasterData::BraskoDefineMatZusatzVars(runtime::TReportObject* report, const std::string& key,
                                            const std::string& prefix) {
    if (!report) return;
    documents::TNbxMatAddTable t(matDir_);
    const bool found = SeekZusatz(t, key);
    launcher::TNbxLL& ll = *ReportOf(report);
    for (int i = 1; i <= 10; ++i) {
        const std::string field = "ZUSATZ_" + std::to_string(i);
        ll.DefineVariable("Zusatz_" + std::to_string(i), found ? t.GetTrimString(field) : std::string(),
                          prefix);
    }
    ll.DefineVariable("Kurztext", found ? t.GetTrimString("KURZTEXT") : std::string(), prefix);
    ll.DefineVariable("ME", found ? t.GetTrimString("ME") : std::string(), prefix);
}

void TMasterData::BraskoDeleteMatZusatz(int kind, const std::string& lieferant, const std::string& number,
                                        int) {
    documents::TNbxMLJOAddTable t(static_cast<char>(kind), kind == 'M' ? matDir_ : std::string());
    const std::string key = ZusatzKey(lieferant, number);
    // One row per key; a second one left over by another program goes too.
    for (std::uint32_t last = 0; SeekZusatz(t, key) && t.RecNo() != last;) {
        last = t.RecNo();
        t.Delete();
    }
}

void TMasterData::BraskoCopyMatZusatz(int kind, const std::string& sourceKey, const std::string& newKey) {
    documents::TNbxMLJOAddTable t(static_cast<char>(kind), kind == 'M' ? matDir_ : std::string());
    if (rtl::Trim(newKey).empty() || SeekZusatz(t, newKey) || !SeekZusatz(t, sourceKey)) return;
    // The source row's values, then a new row with them under the new key.
    struct TValue {
        std::string field;
        char type;
        std::string text;
        double number = 0;
    };
    std::vector<TValue> values;
    for (int i = 0; i < documents::kMLJOAddNumFields; ++i) {
        const tables::TFieldRec& f = documents::MLJOAddFieldRecs[i];
        TValue v{std::string(f.N.View()), f.T, {}, 0};
        if (f.T == 'N')
            v.number = t.GetDouble(v.field);
        else if (f.T == 'M')
            t.GetBlob(v.field, v.text);
        else
            v.text = t.GetString(v.field);
        values.push_back(std::move(v));
    }
    if (!t.AppendBlank()) return;
    for (const TValue& v : values) {
        if (v.field == "NR")
            t.ReplaceString("NR", rtl::Trim(newKey));
        else if (v.field == "CHANGED")
            t.ReplaceDouble("CHANGED", rtl::Now());
        else if (v.type == 'N')
            t.ReplaceDouble(v.field, v.number);
        else if (v.type == 'M')
            t.PutBlob(v.field, v.text.data(), v.text.size());
        else
            t.ReplaceString(v.field, rtl::TrimRight(v.text));
    }
    t.Post();
}

// --- Writes --------------------------------------------------------------------------------------

TBraskoAdrWrite TMasterData::BraskoWriteAdresseEx(const TAdressenRec& rec, int flag) {
    const std::string nr = rtl::Trim(rec.Nr.Str());
    if (nr.empty()) return TBraskoAdrWrite::Failed;
    auto tUse = Md(static_cast<int>(TMdKind::Adressen));
    TMdTable& t = *tUse;
    if (!t.OpenKeyed()) return TBraskoAdrWrite::Failed;
    // One writer at a time: two processes creating the same number would both append it.
    if (!t.CreateLockfile()) return TBraskoAdrWrite::Failed;
    struct Unlock {
        TMdTable& t;
        ~Unlock() { t.DeleteLockFile(); }
    } unlock{t};
    const bool exists = t.FindKey(nr);
    if (exists) {
        // Only the same customer is refreshed. The shop's mark alone does not do: the shop's
        // customer numbers are cut to the suite's five characters, so two shop customers can
        // meet under one number, and the second must not overwrite the first.
        const bool sameName =
            rtl::UpperCase(rtl::Trim(t.GetString("NAME"))) == rtl::UpperCase(rtl::Trim(rec.Name.Str()));
        if (!sameName) return TBraskoAdrWrite::Refused;
        if (!t.Edit()) return TBraskoAdrWrite::Failed;
        // Members the caller left empty keep what the address holds: a shop knows less of a
        // customer than the suite does.
        TAdressenRec merged{};
        t.RowToRecord(&merged);
        const rtl::TDateTime anlageDat = merged.AnlageDat;
        for (const TColumn& c : t.Spec().columns) {
            const char* src = reinterpret_cast<const char*>(&rec) + c.offset;
            if (!ZeroBytes(src, ColumnBytes(c)))
                std::memcpy(reinterpret_cast<char*>(&merged) + c.offset, src, ColumnBytes(c));
        }
        merged.AnlageDat = anlageDat;  // the address was made then, whatever the caller says
        t.RecordToRow(&merged);
    } else {
        if (!t.Append()) return TBraskoAdrWrite::Failed;
        t.RecordToRow(&rec);
        t.ReplaceDate("ANLAGEDAT", rec.AnlageDat > 1 ? rec.AnlageDat : rtl::Date());
        t.ReplaceBoolean("SHOPKUNDE", flag != 0);
    }
    t.ReplaceDouble("CHANGED", rtl::Now());
    if (!t.Post()) {
        t.Cancel();
        return TBraskoAdrWrite::Failed;
    }
    return exists ? TBraskoAdrWrite::Refreshed : TBraskoAdrWrite::Created;
}

bool TMasterData::BraskoWriteDokument(TDokumentRec& rec, int flag, bool isNew) {
    if (rec.DokTyp > runtime::dtHolz) return false;
    auto use = Register();
    documents::TNbxDokumentTable& t = *use;
    if (!t.Active() && !t.Open()) return false;
    // A document file stores its row with flag 1: the document already has its number, so its
    // row is refreshed, or made under that number when the register lacks it.
    const bool fromFile = flag != 0 && !rec.Name.IsEmpty();
    if (isNew && !fromFile) {
        // The register gives out the number of the kind of the current row (of the active tag
        // when there is none) under its lock while the row is posted; a number another process
        // took meanwhile is replaced, and a post that fails all the same is tried again.
        t.SetOrder(documents::kDokKindGroupTags[rec.DokTyp]);
        t.GoTop();
        t.DateForUniqueNr = rec.Datum > 1 ? rec.Datum : 0;
        for (int tries = 0; tries < 10; ++tries) {
            if (!t.Append()) return false;
            DokumentToRow(t, rec, false);
            if (t.Post()) {
                rec.Name = t.GetTrimString("NAME");
                rec.RecNo = static_cast<std::int32_t>(t.RecNo());
                return !rec.Name.IsEmpty();
            }
            t.Cancel();
        }
        return false;
    }
    if (rec.Name.IsEmpty()) return false;
    t.SetOrder(documents::kTagSIDNAME);
    const bool found = t.Seek(RegisterKey(rec.DokTyp, rec.Name.Str())) && !t.EOF_();
    if (!found) {
        if (!fromFile) return false;
        // Straight into the engine: the row keeps the document's number.
        t.SetSpeedMode(true);
        if (!t.AppendBlank()) return false;
        DokumentToRow(t, rec, true);
        const bool ok = t.Post();
        rec.RecNo = static_cast<std::int32_t>(t.RecNo());
        return ok;
    }
    if (!t.Edit()) return false;
    DokumentToRow(t, rec, true);
    if (t.Post()) return true;
    t.Cancel();
    return false;
}

// --- Pickers -------------------------------------------------------------------------------------

bool TMasterData::BraskoAddressDialog(runtime::TBraskoCallRec* rec) {
    return PickAdresse(dir_, rec);
}
bool TMasterData::BraskoAddressNrInDialog(runtime::TBraskoCallRec* rec) {
    return PickAdresse(dir_, rec);
}
bool TMasterData::BraskoAddressNrOutDialog(runtime::TBraskoCallRec* rec) {
    return PickAdresse(dir_, rec);
}
bool TMasterData::BraskoPersonalDialog(runtime::TBraskoCallRec* rec) {
    return PickPersonal(adrDir_, rec);
}
bool TMasterData::BraskoMaterialDialog(runtime::TBraskoCallRec* rec) {
    return PickMaterial(matDir_, rec);
}
bool TMasterData::BraskoMatGruppeDialog(runtime::TBraskoCallRec* rec) {
    return PickMatGruppe(lagerDir_, rec);
}
bool TMasterData::BraskoProjektDialog(runtime::TBraskoCallRec* rec) {
    return PickDokument(dir_, rec, runtime::dtProj);
}
bool TMasterData::BraskoDokumentDialog(runtime::TBraskoCallRec* rec, int dokTyp) {
    return PickDokument(dir_, rec, dokTyp);
}
bool TMasterData::BraskoKontenDialog(runtime::TBraskoCallRec* rec) {
    return PickKeyName(dir_, rec, TMdKind::Konten);
}
bool TMasterData::BraskoFloskelDialog(runtime::TBraskoCallRec* rec) {
    return PickKeyName(dir_, rec, TMdKind::Floskeln);
}
bool TMasterData::BraskoKostenstellenDialog(runtime::TBraskoCallRec* rec) {
    return PickKeyName(dir_, rec, TMdKind::Kostenstellen);
}
bool TMasterData::BraskoZeitRegimeDialog(runtime::TBraskoCallRec* rec) {
    return PickKeyName(dir_, rec, TMdKind::ZeitRegime);
}

bool TMdTableServices::IsProspect(std::string_view nr) const {
    return library_.BraskoIsInteressent(rtl::ShortString<5>(nr));
}

TMasterData& InstallMasterData(TMdDirs dirs) {
    static TMasterData library(std::move(dirs));
    static TMdTableServices services(library);
    runtime::SetBraskoLibrary(&library);
    tables::InstallServices(&services);
    return library;
}

TScopedMasterData::TScopedMasterData(TMdDirs dirs)
    : library_(std::move(dirs)),
      previous_(runtime::SetBraskoLibrary(&library_)),
      previousServices_(&tables::Services()) {
    tables::InstallServices(&services_);
}

TScopedMasterData::~TScopedMasterData() {
    tables::InstallServices(previousServices_);
    runtime::SetBraskoLibrary(previous_);
}

}  // namespace masterdata
