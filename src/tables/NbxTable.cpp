// TNbxTable: construction from the schema, speed mode and navigation, field and blob access,
// the data-set storage and events, CanPost.
#include "tables/NbxTable.h"
#include "tables/SrvProcs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/TextHelpers.h"
#include "tables/EngineErrors.h"
#include "tables/FtsText.h"
#include "tables/TableMessages.h"
#include "tables/TableServices.h"

namespace tables {

namespace {
// Type letters without a case give ftUnknown, and the constructor then adds no calculated field
// for the row.
TFieldType CalcTypeOf(char t) {
    switch (t) {
        case 'C':
            return TFieldType::ftString;
        case 'D':
            return TFieldType::ftDate;
        case 'N':
            return TFieldType::ftFloat;
        default:
            return TFieldType::ftUnknown;
    }
}

}  // namespace

std::string TNbxTable::rtl_Trim(std::string_view s) {
    return rtl::Trim(s);
}

// Copies the schema and derives from it what later calls rely on: file place, calculated fields,
// full-text expressions and the list of RYO indexes. The engine object is created here but no
// table is opened. engineRecord_ is bound to *engine_, so engine_ has to be declared before it in
// the class.
TNbxTable::TNbxTable(const TTableDef& def)
    : NumFields(def.NumFields),
      FieldRecs(def.FieldRecs),
      NumIndexes(def.NumIndexes),
      IndexRecs(def.IndexRecs),
      TransRecSize(def.TransRecSize),
      TransMsg(def.TransMsg),
      FNeverCopyOnAppend(def.NeverCopyOnAppend),
      FUseInsertLockFile(def.UseInsertLockFile),
      DirEntry(def.DirEntry),
      sDBFName(def.sDBFName),
      sArtikel(def.sArtikel),
      sEndung(def.sEndung),
      sEndungMehrzahl(def.sEndungMehrzahl),
      sName(def.sName),
      UniqueMode(def.UniqueMode),
      UniqueIndex(def.UniqueIndex),
      UniqueStart(def.UniqueStart),
      IDForQueryTable(def.IDForQueryTable),
      tableName_(def.TableName),
      engine_(std::make_unique<xbase::Table>(GlobalApolloEnv())),
      engineRecord_(*engine_) {
    // A directory in the definition takes precedence over the one the suite holds for DirEntry.
    std::string dir = def.DatabaseName.empty() ? runtime::Suite().DirEntry(DirEntry) : def.DatabaseName;
    databaseName_ = rtl::ExcludeTrailingPathDelimiter(dir);
    std::string base = rtl::ChangeFileExt(rtl::ExtractFileName(tableName_), "");
    if (sDBFName.empty()) sDBFName = base;
    FIniSection = sDBFName;
    archivBaseName_ = base;
    liveDatabaseName_ = databaseName_;
    liveTableName_ = tableName_;

    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (r.Has(ffCalculated)) {
            TFieldType t = CalcTypeOf(r.T);
            if (t != TFieldType::ftUnknown) AddCalculatedField(std::string(r.N.View()), t, r.W);
        }
        // Pass 0 serves ffFTS1 and pass 1 ffFTS2. The array grows up to the entry needed, so a
        // schema that uses ffFTS2 alone still gets an entry 0, with an empty expression. Flagged
        // fields are joined with a blank: A and B give A+" "+B, which UpdateFTS later has the
        // engine evaluate.
        for (int k = 0; k < 2; ++k) {
            if (!r.Has(k == 0 ? ffFTS1 : ffFTS2)) continue;
            while (static_cast<int>(FTSArray.size()) <= k)
                FTSArray.emplace_back();
            std::string& e = FTSArray[static_cast<std::size_t>(k)].FTSEvalExpr;
            if (!e.empty()) e += "+\" \"+";
            e += r.N.View();
        }
        if (r.IsBlob()) HasMemo = true;
        if (r.Has(ffXBlob)) HasXBlob = true;
    }
    for (int i = 1; i <= NumIndexes; ++i)
        if (IndexRecs[i - 1].RYO) RYOArray.push_back(i);
    // The setting is read only when the schema has an RYO index. Without one the feature stays off
    // whatever the ini says.
    FEnableRYO = !RYOArray.empty() && TableIni().ReadBool("Konstanten", "EnableAdrSuchIndex", false);
    if (UniqueIndex == 0) UniqueIndex = 1;
    DBFIsOnNetwork = OnNetworkFileSystem(databaseName_);
    DoExecuteMainQuery = true;
    // Done after the field loop, when the number of entries is final. The files themselves are
    // opened on demand by OpenFTSFiles.
    for (auto& f : FTSArray)
        f.FTS = std::make_unique<TFts>();
}

// An exception leaving a destructor would end the process, so a failing close is swallowed and the
// full-text files and the lock file are still dealt with.
TNbxTable::~TNbxTable() {
    try {
        if (Active()) TDataSet::SetActive(false);
    } catch (...) {
    }
    CloseFTSFiles();
    DeleteLockFile();
}

// Moves the live place along with the current one, whereas SetFilePlace changes the current
// directory and name and leaves the live ones as they were.
void TNbxTable::SetDatabaseName(std::string dir) {
    databaseName_ = rtl::ExcludeTrailingPathDelimiter(dir);
    liveDatabaseName_ = databaseName_;
    liveTableName_ = tableName_;
}

void TNbxTable::SetFilePlace(std::string dir, std::string tableName) {
    databaseName_ = rtl::ExcludeTrailingPathDelimiter(dir);
    tableName_ = std::move(tableName);
}

// Row numbers count from 1, so 0 is free to mean that no row has this name. Engine field indexes
// count from 0, with a negative value for an unknown field; the two must not be mixed.
int TNbxTable::FieldRecNo(std::string_view name) const {
    for (int n = 1; n <= NumFields; ++n)
        if (rtl::SameText(Row(n).N.View(), name)) return n;
    return 0;
}

// The format gets two arguments in this order: the table's base name, then its directory.
std::string TNbxTable::Msg(std::string_view fmt) const {
    return rtl::Format(fmt, sDBFName, databaseName_);
}

// DoExecuteMainQuery works for one call: a caller that sets it to false stores the next query
// without running it, and the flag is back to true afterwards.
void TNbxTable::SetMainQuery(std::string query) {
    FMainQuery = std::move(query);
    if (DoExecuteMainQuery && Active()) Query("", false);
    DoExecuteMainQuery = true;
}

// --- Speed mode and navigation ------------------------------------------------------------

void TNbxTable::SetSpeedMode(bool on) {
    // Calls nest, and only the outermost pair does any work. CheckBrowseMode runs before the
    // counter goes up, so an exception from it leaves the count at 0.
    if (on) {
        // A pending record that cannot be posted leaves the table out of speed mode.
        if (speedModeCount_ == 0 && Active()) CheckBrowseMode();
        ++speedModeCount_;
    } else if (speedModeCount_ > 0) {
        // In speed mode the engine moves without the data set knowing. When the last level ends,
        // the writes are committed and the data set is told where the engine now stands. With two
        // calls on and one off the count is 1 and nothing happens yet.
        if (--speedModeCount_ == 0 && Active()) {
            engine_->Commit();
            ResyncFromEngine();
        }
    }
}

// Takes over the engine's position without moving it. With no record under the engine the data set
// is also set to its beginning, because `!on` counts as Bof.
void TNbxTable::ResyncFromEngine() {
    if (!Active()) return;
    bool on = engine_->IsOpen() && !engine_->Eof();
    SetPosition(on, engine_->Bof() || !on, engine_->Eof());
}

// The pattern of the navigation methods: in speed mode the engine is moved directly, otherwise the
// data set moves and keeps its own state and events in step. The result tells whether a record was
// reached.
bool TNbxTable::GoTop() {
    if (InSpeedMode()) return engine_->GoTop();
    First();
    return !Eof();
}

bool TNbxTable::GoBottom() {
    if (InSpeedMode()) return engine_->GoBottom();
    Last();
    return !IsEmpty();
}

// A move the engine accepts but that ends past the last record still counts as failed.
bool TNbxTable::Go(std::uint32_t recNo) {
    return EngineMove([&] { return engine_->Go(recNo); }) && !engine_->Eof();
}

// Outside speed mode the result is false as soon as the move runs into either end, even though a
// record may still be current there.
bool TNbxTable::Skip(int count) {
    if (InSpeedMode()) return engine_->Skip(count);
    MoveBy(count);
    return !Eof() && !Bof();
}

bool TNbxTable::EOF_() const {
    return InSpeedMode() ? engine_->Eof() : Eof();
}
bool TNbxTable::BOF_() const {
    return InSpeedMode() ? engine_->Bof() : Bof();
}
bool TNbxTable::TableIsEmpty() const {
    // The engine has no record to stand on when both ends are reported at once; one flag alone
    // merely means that a move ran over that end.
    if (InSpeedMode()) return engine_->Eof() && engine_->Bof();
    return IsEmpty();
}

std::uint32_t TNbxTable::RecCount() const {
    // The cast lets this const method call the engine's counter. A closed table counts 0 records.
    return engine_->IsOpen() ? const_cast<xbase::Table&>(*engine_).RecordCount() : 0;
}

bool TNbxTable::SetOrder(int order) {
    return EngineMove([&] { return engine_->SetOrder(order); });
}

// Keys arrive as UTF-8 and are converted, since the table's texts are stored in CP1252. An umlaut
// left as two bytes would not match.
bool TNbxTable::Seek(std::string_view key) {
    return EngineMove([&] { return engine_->Seek(xbase::Value::Str(rtl::Utf8ToCp1252(key))); });
}

bool TNbxTable::SetScope(std::string_view low, std::string_view high) {
    return EngineMove([&] {
        // The scope is cleared only when both bounds are empty; one empty bound is still passed on
        // as a bound. GoTop follows because the current record may lie outside the new range. Its
        // outcome does not enter the result, so an empty range is no failure.
        bool ok = low.empty() && high.empty() ? engine_->ClearScope()
                                              : engine_->SetScope(xbase::Value::Str(rtl::Utf8ToCp1252(low)),
                                                                  xbase::Value::Str(rtl::Utf8ToCp1252(high)));
        engine_->GoTop();
        return ok;
    });
}

bool TNbxTable::IndexFlip() {
    // The data set leaves its edit first, as for every other move.
    return EngineMove([&] {
        bool ok = engine_->IndexFlip();
        engine_->GoTop();
        return ok;
    });
}

// --- Editing --------------------------------------------------------------------------------

void TNbxTable::ShowLockWarning() {
    ShowTableWarning(rtl::Format(
        "Dies%s %s wird gerade von einem anderen Anwender bearbeitet.\r\nSie müssen warten bis er die "
        "Bearbeitung beendet hat.",
        sEndung, sName));
}

// In speed mode editing means no more than holding the record lock. Otherwise the data set enters
// its edit state, which ends in InternalEdit. EAbort is the silent exception, so it gives false
// without a message; other failures show the lock warning.
bool TNbxTable::Edit() {
    if (InSpeedMode()) {
        if (engine_->RLock()) return true;
        ShowLockWarning();
        return false;
    }
    try {
        TDataSet::Edit();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception&) {
        ShowLockWarning();
        return false;
    }
}

// Speed mode has no pending new record, so the blank one is written at once. AppendBlank tests the
// mode itself and goes to the engine, which keeps the two methods from calling each other in a
// circle.
bool TNbxTable::Append() {
    if (InSpeedMode()) return AppendBlank();
    try {
        TDataSet::Append();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception&) {
        ShowLockWarning();
        return false;
    }
}

bool TNbxTable::AppendBlank() {
    if (InSpeedMode()) return engine_->AppendBlank();
    // Outside speed mode the blank record takes the normal way through Append and Post, so the
    // checks in CanPost can still refuse it, for example for an empty mandatory field.
    if (!Append()) return false;
    return Post();
}

bool TNbxTable::Commit() {
    return engine_->Commit();
}

bool TNbxTable::Post() {
    // Speed mode commits what was written straight to the engine. CanPost, the change stamps and
    // the full-text update belong to the data set's post and do not run here.
    if (InSpeedMode()) return engine_->Commit();
    // A new record with a unique number, or an edited one whose number or prefix changed, is
    // checked and written under the table's lock file, so that two processes never post the
    // same number.
    bool inserting = State() == TDataSetState::dsInsert;
    bool renumbered = false;
    if (State() == TDataSetState::dsEdit && UniqueField) {
        // Compares the edited value with the one in the engine's record. Trailing blanks are
        // ignored because character fields are padded to their width: "17" and "17   " are the
        // same number.
        for (TField* f : {UniqueField, UPraefixField, UPraefix2Field})
            if (f && rtl::TrimRight(f->AsBytes()) != rtl::TrimRight(engine_->GetAnsi(f->FieldName())))
                renumbered = true;
    }
    // Remembers whether the lock file was taken by this call. If the caller already holds it, for
    // instance around several posts, it must still be held after this one.
    bool took = false;
    if (((inserting && (UniqueField || UseInsertLockFile(State()))) || renumbered) && !HoldsLockFile()) {
        if (!CreateLockfile()) {
            ShowLockWarning();
            return false;
        }
        took = true;
    }
    bool ok = true;
    try {
        TDataSet::Post();
    } catch (const EAbort&) {
        ok = false;
    } catch (const std::exception& e) {
        // Shown here; the record stays in its edit so that it can be posted again or cancelled.
        ok = false;
        ShowTableException(e.what());
    }
    // Reached after success and after the failures caught above, so a refused post does not keep
    // other processes waiting.
    if (took) DeleteLockFile();
    return ok;
}

// For callers that need an exception rather than a result. Post has already shown its message, so
// the silent Abort adds no second one.
void TNbxTable::PostPending() {
    if (!Post()) Abort();
}

void TNbxTable::DeleteCurrent() {
    // The number is kept so that Unlock names the very record that was locked.
    std::uint32_t r = engine_->RecNo();
    // A record locked by another user, or one whose mark cannot be written, stays as it is and
    // in the full-text index.
    if (!engine_->RLock()) throw EDatabaseError("Der Datensatz wird gerade bearbeitet.");
    bool deleted = engine_->Delete();
    engine_->Commit();
    engine_->Unlock(r);
    // Thrown after the unlock, so that a failed deletion does not leave the record locked.
    if (!deleted) throw EDatabaseError("Der Datensatz konnte nicht gelöscht werden.");
}

void TNbxTable::Delete() {
    if (InSpeedMode()) {
        if (engine_->WorkArea() <= 0) return;
        // Speed mode bypasses DoBeforeDelete and DoAfterDelete, so their full-text work is done
        // here. The number is read before the deletion, and if DeleteCurrent throws, the index
        // entry stays, as the record does.
        std::uint32_t r = engine_->RecNo();
        DeleteCurrent();
        FTSState = TFTSState::ftsDelete;
        FTSRecNo = r;
        UpdateFTS(TFTSState::ftsDelete, r);
        FTSState = TFTSState::ftsNone;
        FTSRecNo = 0;
        return;
    }
    TDataSet::Delete();
}

// False covers a "no" from the user, a silent abort and a failed deletion; the caller cannot tell
// them apart.
bool TNbxTable::SmartDelete() {
    if (!AskTableYesNo(rtl::Format("Dies%s %s wirklich löschen?", sEndung, sName))) return false;
    try {
        Delete();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception&) {
        ShowLockWarning();
        return false;
    }
}

// --- Field access ---------------------------------------------------------------------------

bool TNbxTable::ReplaceString(std::string_view field, std::string_view utf8, bool isOEM) {
    // OEM text is brought to UTF-8 first, so both kinds of input take the same way into CP1252. An
    // empty text clears the field.
    std::string value = isOEM ? runtime::OemToAnsiStr(utf8).ToUtf8() : std::string(utf8);
    if (value.empty()) return Record().ReplaceEmpty(field);
    return Record().ReplaceAnsi(field, rtl::Utf8ToCp1252(value));
}

bool TNbxTable::ReplaceNumber(std::string_view field, double v) {
    int i = engine_->FieldIndex(field);
    // Numeric fields have a fixed width, so the value is tested before anything is written. A
    // number that does not fit is reported under the schema's label, or the engine's field name if
    // there is none, and the field keeps its old value.
    if (i >= 0 && !engine_->NumberFits(i, v)) {
        int row = FieldRecNo(field);
        std::string label = row > 0 && !Row(row).DL.View().empty() ? std::string(Row(row).DL.View())
                                                                   : engine_->FieldAt(i).name;
        ShowTableError(NumberTooLargeText(v, label));
        return false;
    }
    return Record().ReplaceDouble(field, v);
}

bool TNbxTable::ReplaceDouble(std::string_view field, double v) {
    return ReplaceNumber(field, v);
}

bool TNbxTable::ReplaceInteger(std::string_view field, std::int32_t v) {
    return ReplaceNumber(field, v);
}

bool TNbxTable::ReplaceBoolean(std::string_view field, bool v) {
    return Record().ReplaceLogical(field, v);
}

bool TNbxTable::ReplaceDate(std::string_view field, rtl::TDateTime v) {
    // The time of day is cut off. A value below one day means no date: 45000.6 is stored as day
    // 45000, while 0.75, a mere time, empties the field.
    double days = std::floor(v);
    if (days < 1) return Record().ReplaceEmpty(field);
    return Record().ReplaceDate(field, days);
}

bool TNbxTable::ReplaceDateString(std::string_view field, std::string_view yyyymmdd) {
    if (yyyymmdd.empty()) return Record().ReplaceEmpty(field);
    return Record().ReplaceDateString(field, yyyymmdd);
}

// Converts the value to suit the field's own type and returns that type letter, or 0 for an
// unknown field. The letter does not say that something was written: a number that does not fit is
// refused in ReplaceNumber, and types without a case below are left untouched.
char TNbxTable::ReplaceVariant(std::string_view field, const TFieldValue& value) {
    int i = engine_->FieldIndex(field);
    if (i < 0) return 0;
    const xbase::FieldDesc& fd = engine_->FieldAt(i);
    char type = fd.type;
    if (std::holds_alternative<std::monostate>(value)) {
        Record().ReplaceEmpty(field);
        return type;
    }
    // Reads the value as a number whatever it holds. Null was dealt with above, so what is left
    // after the three tests is the text, on which std::get relies. A text that neither number
    // format accepts counts as 0.
    auto asNumber = [&]() -> double {
        if (auto* d = std::get_if<double>(&value)) return *d;
        if (auto* n = std::get_if<std::int64_t>(&value)) return static_cast<double>(*n);
        if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
        // The user's decimal separator, else the point of stored numbers.
        std::string text = rtl::Trim(std::get<std::string>(value));
        double v = 0;
        if (rtl::TryStrToFloat(text, v)) return v;
        rtl::TFormatSettings point = rtl::FormatSettings();
        point.DecimalSeparator = '.';
        point.ThousandSeparator = ',';
        return rtl::TryStrToFloat(text, v, point) ? v : 0;
    };
    switch (type) {
        case 'C': {
            std::string text;
            if (auto* t = std::get_if<std::string>(&value))
                text = *t;
            else if (auto* b = std::get_if<bool>(&value))
                text = *b ? "T" : "F";
            else if (auto* n = std::get_if<std::int64_t>(&value))
                text = std::to_string(*n);
            else
                text = rtl::FloatToStr(std::get<double>(value));
            ReplaceString(field, text);
            break;
        }
        case 'D': {
            double days = 0;
            if (auto* t = std::get_if<std::string>(&value)) {
                // A text that is no date leaves `days` at 0, and ReplaceDate then empties the
                // field.
                rtl::TDateTime d = 0;
                if (rtl::TryStrToDate(rtl::Trim(*t), d)) days = d;
            } else {
                days = asNumber();
            }
            ReplaceDate(field, days);
            break;
        }
        case 'L': {
            bool on;
            if (auto* t = std::get_if<std::string>(&value)) {
                std::string u = rtl::UpperCase(rtl::Trim(*t));
                // The first letter decides: "ja", "True", "yes" and "1" are true; "nein", "F" and
                // an empty text are false.
                on = !u.empty() && std::string_view("1JTY").find(u[0]) != std::string_view::npos;
            } else {
                on = asNumber() != 0;
            }
            ReplaceBoolean(field, on);
            break;
        }
        case 'N':
            // Fields without decimals get a rounded number, halves away from zero: 2.5 becomes 3
            // and -2.5 becomes -3.
            if (fd.decimals > 0)
                ReplaceDouble(field, asNumber());
            else
                ReplaceInteger(field, static_cast<std::int32_t>(std::llround(asNumber())));
            break;
        default:
            break;
    }
    return type;
}

// Text leaves the class as UTF-8 with the field's padding still on it; GetTrimString cuts the
// padding off.
std::string TNbxTable::GetString(std::string_view field) {
    return rtl::Cp1252ToUtf8(Record().GetAnsi(field));
}

std::string TNbxTable::GetTrimString(std::string_view field) {
    return rtl::TrimRight(GetString(field));
}

std::int32_t TNbxTable::GetInteger(std::string_view field) {
    return Record().GetLong(field);
}

double TNbxTable::GetDouble(std::string_view field) {
    return Record().GetDouble(field);
}

rtl::TDateTime TNbxTable::GetDate(std::string_view field) {
    return Record().GetDate(field);
}

bool TNbxTable::GetLogical(std::string_view field) {
    return Record().GetLogical(field);
}

// The "$" prefix makes the conversion read hexadecimal: "1F" gives 31. An empty or unreadable
// field gives 0, that is no flag set.
std::int32_t TNbxTable::GetHexFlags(std::string_view field) {
    return rtl::StrToIntDef("$" + rtl::Trim(GetString(field)), 0);
}

std::string TNbxTable::EvalString(std::string_view expr) {
    return engine_->EvalString(expr);
}
bool TNbxTable::EvalLogical(std::string_view expr) {
    return engine_->EvalLogical(expr);
}

// --- Blobs ----------------------------------------------------------------------------------

bool TNbxTable::PutBlob(std::string_view field, const void* buffer, std::size_t size) {
    // A null buffer is taken as an empty blob, whatever size is passed with it.
    return Record().PutBlob(field, std::string_view(static_cast<const char*>(buffer), buffer ? size : 0));
}

std::size_t TNbxTable::GetBlob(std::string_view field, std::string& buffer) {
    buffer = BlobToAnsiString(field);
    return buffer.size();
}

std::size_t TNbxTable::GetBlobLength(std::string_view field) {
    return Record().GetBlobLength(field);
}

// Returns the bytes as stored, without conversion, and does not pass on the result of the read.
// BlobToWideString and StringToBlob add the code page conversion and suit text blobs only.
std::string TNbxTable::BlobToAnsiString(std::string_view field) {
    std::string s;
    Record().GetBlob(field, s);
    return s;
}

bool TNbxTable::AnsiStringToBlob(std::string_view field, std::string_view bytes) {
    return PutBlob(field, bytes.data(), bytes.size());
}

std::string TNbxTable::BlobToWideString(std::string_view field) {
    return rtl::Cp1252ToUtf8(BlobToAnsiString(field));
}

bool TNbxTable::StringToBlob(std::string_view field, std::string_view utf8) {
    return AnsiStringToBlob(field, rtl::Utf8ToCp1252(utf8));
}

// --- Schema services -------------------------------------------------------------------------

bool TNbxTable::GetSortStrings(rtl::TStringList* list) {
    if (!list) return false;
    list->Clear();
    // Indexes without a title and disabled RYO indexes are left out, so a position in the list
    // need not match an index number. With UseSortTabObjects the number, counted from 1, is stored
    // beside the title and can be read back.
    for (int i = 1; i <= NumIndexes; ++i) {
        const TIndexRec& r = IndexRecs[i - 1];
        if (r.T.IsNil() || r.T.View().empty()) continue;
        if (r.RYO && !FEnableRYO) continue;
        if (UseSortTabObjects)
            list->AddInteger(std::string(r.T.View()), i);
        else
            list->Add(std::string(r.T.View()));
    }
    // Runs last, so that it gets the complete list to change.
    ModifySortStrings(*list);
    return true;
}

// Gives a field's looks by the schema alone, without saved settings. A row number out of range
// yields a hidden field rather than an error. The limit of 255 keeps Index, which is one lower,
// within its single byte. DL points into the schema row and may be null, so callers test it.
void TNbxTable::GetStdFieldOptic(int fieldNo, TFieldOptic& optic) {
    optic = TFieldOptic{};
    if (fieldNo < 1 || fieldNo > NumFields || fieldNo > 255) {
        optic.Hid = true;
        return;
    }
    const TFieldRec& r = Row(fieldNo);
    optic.FieldName = r.N.c_str();
    optic.DL = r.DL.c_str();
    optic.DW = r.DW;
    optic.Hid = r.Has(ffHidden);
    // Hidden wins over visible when a row has both flags.
    optic.Vis = r.Has(ffVisible) && !optic.Hid;
    optic.Index = static_cast<std::uint8_t>(fieldNo - 1);
}

// Applies three layers, later ones replacing earlier ones: the schema's defaults, the saved
// labels, and the saved column lines with width, position and visibility. Rows whose field is not
// in the data set are passed over. The table must be active, as the fields are looked up in it.
void TNbxTable::LoadFieldConfig() {
    if (!Active()) return;
    for (int n = 1; n <= NumFields; ++n) {
        TField* f = FindField(Row(n).N.View());
        if (!f) continue;
        TFieldOptic o;
        GetStdFieldOptic(n, o);
        std::string dl = TableIni().ReadString(FIniSectionDL, Row(n).N.View(), "");
        if (dl.empty() && o.DL) dl = o.DL;
        if (!dl.empty()) f->SetDisplayLabel(dl);
        if (o.DW) f->SetDisplayWidth(o.DW);
        f->Index = o.Index;
        f->Visible = o.Vis;
        // Hidden fields are never offered in column lists: bit 0 of the field's tag says so.
        if (o.Hid)
            f->Tag |= 1;
        else
            f->Tag &= ~std::intptr_t(1);
    }
    // Without a section name there are no column lines, and the values set so far stand.
    if (FIniSection.empty()) return;
    TColumnLine c;
    for (int line = 0; ReadColumnLine(line, c); ++line) {
        // A line with an unclear visibility or no width ends the reading, and the lines after it
        // are not used. A well-formed line for an unknown field is merely skipped, and its number
        // stays unused.
        if (!c.knownVisibility || !c.hasWidth) break;
        TField* f = FindField(c.name);
        if (!f) continue;
        f->SetDisplayWidth(c.width);
        f->Index = line;
        f->Visible = c.visible;
    }
}

// Writes one line per column, numbered from 0 without gaps, because readers stop at the first
// number missing. A visible column ORT with the label "Ort" and width 20 in first place becomes
// 0=T;ORT;Ort;20.
void TNbxTable::WriteColumnLines(const std::vector<TColumnSetting>& columns) const {
    if (FIniSection.empty()) return;
    // The old lines go first: a shorter list must not leave lines of the longer one behind.
    auto& ini = runtime::Suite().ControlIni();
    ini.EraseSection(FIniSection);
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const TColumnSetting& c = columns[j];
        // ";" would split the line when it is read back.
        std::string label = c.label;
        std::replace(label.begin(), label.end(), ';', ',');
        ini.WriteString(
            FIniSection, std::to_string(j),
            std::string(c.visible ? "T" : "F") + ";" + c.name + ";" + label + ";" + std::to_string(c.width));
    }
}

// False means that there is no usable line, which ends the callers' loops. "F;ORT;Ort;20" gives
// invisible, known visibility, name ORT and width 20. A line of two parts is still accepted, with
// hasWidth false. The label in the third part is not returned; saved labels are read from
// FIniSectionDL.
bool TNbxTable::ReadColumnLine(int line, TColumnLine& out) const {
    if (FIniSection.empty()) return false;
    std::string v = runtime::Suite().ControlIni().ReadString(FIniSection, std::to_string(line), "");
    auto parts = rtl::SplitString(v, ';');
    if (v.empty() || parts.size() < 2) return false;
    // Written as "T"/"F" by the column settings and as "TRUE"/"FALSE" by older versions.
    std::string vis = rtl::UpperCase(rtl::Trim(parts[0]));
    out.visible = vis == "TRUE" || vis == "T";
    out.knownVisibility = out.visible || vis == "FALSE" || vis == "F";
    out.name = rtl::Trim(parts[1]);
    out.width = 0;
    out.hasWidth = parts.size() >= 4 && rtl::TryStrToInt(rtl::Trim(parts[3]), out.width);
    return true;
}

// The columns as they stand now. Bit 0 of the tag, set by LoadFieldConfig, keeps hidden fields
// out. The sort is stable, so fields with the same Index stay in data set order.
std::vector<TNbxTable::TColumnSetting> TNbxTable::ColumnSettings() const {
    std::vector<const TField*> fields;
    for (int i = 0; i < FieldCount(); ++i)
        if (!(Fields(i).Tag & 1)) fields.push_back(&Fields(i));
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TField* a, const TField* b) { return a->Index < b->Index; });
    std::vector<TColumnSetting> out;
    for (const TField* f : fields)
        out.push_back({f->FieldName(), f->DisplayLabel(), f->DisplayWidth(), f->Visible});
    return out;
}

// The columns as the schema defines them, ignoring saved settings; nothing is applied or stored.
// Index travels beside the setting because TColumnSetting has no place for a position. Missing
// labels and widths fall back to the field's name and default width.
std::vector<TNbxTable::TColumnSetting> TNbxTable::StdColumnSettings() {
    std::vector<std::pair<int, TColumnSetting>> rows;
    for (int n = 1; n <= NumFields; ++n) {
        TField* f = FindField(Row(n).N.View());
        if (!f) continue;
        TFieldOptic o;
        GetStdFieldOptic(n, o);
        if (o.Hid) continue;
        std::string label = o.DL && *o.DL ? o.DL : f->FieldName();
        rows.push_back({o.Index, {f->FieldName(), label, o.DW ? o.DW : f->DefaultDisplayWidth(), o.Vis}});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TColumnSetting> out;
    for (auto& r : rows)
        out.push_back(std::move(r.second));
    return out;
}

// Applies the list to the fields and stores it. A column's place in the list becomes its position.
// Labels are also written to FIniSectionDL, since LoadFieldConfig takes them from there; that copy
// keeps a ";" which the column line has to replace.
void TNbxTable::ApplyColumnSettings(const std::vector<TColumnSetting>& columns) {
    for (std::size_t j = 0; j < columns.size(); ++j) {
        TField* f = FindField(columns[j].name);
        if (!f) continue;
        f->Visible = columns[j].visible;
        f->SetDisplayLabel(columns[j].label);
        f->SetDisplayWidth(columns[j].width);
        f->Index = static_cast<int>(j);
    }
    WriteColumnLines(columns);
    for (const TColumnSetting& c : columns)
        TableIni().WriteString(FIniSectionDL, c.name, c.label);
}

// Builds the field list for SQL from the schema, then lays the saved labels and column lines over
// it. In Flags, 0x02 stands for visible and 0x04 for hidden, and the code keeps them from being
// set together where the schema's looks decide. Rows of type M and fields without an SQL
// expression are left out.
void TNbxTable::SQLGetFieldOptics(std::vector<TSQLFieldObj>& list, bool visibleOnly, int, std::string_view) {
    list.clear();
    std::vector<std::string> names;
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (r.T == 'M') continue;
        std::string name(r.N.View());
        std::string expr = r.Has(ffCalculated) ? SQLGetCalcFieldExpr(name) : SQLGetRealFieldExpr(name);
        if (expr.empty()) continue;
        TFieldOptic optic;
        GetStdFieldOptic(n, optic);
        TSQLFieldObj o;
        o.FieldName = expr;
        o.FieldTyp = r.T;
        o.FieldWidth = r.W;
        o.FieldDecimals = r.D;
        o.DL = optic.DL ? optic.DL : "";
        o.DW = optic.DW;
        o.DF = std::string(r.DF.View());
        o.Flags = r.Flags & ~std::uint32_t{0x01};
        if (optic.Hid)
            o.Flags = (o.Flags | 0x04) & ~std::uint32_t{0x02};
        else if (optic.Vis)
            o.Flags = (o.Flags | 0x02) & ~std::uint32_t{0x04};
        o.Index = optic.Index;
        list.push_back(std::move(o));
        names.push_back(std::move(name));
    }
    // names[i] belongs to list[i], because FieldName holds the SQL expression and cannot be
    // searched by field name. This holds only until entries are removed or sorted, so both come
    // last.
    auto find = [&](std::string_view name) -> TSQLFieldObj* {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (rtl::SameText(names[i], name)) return &list[i];
        return nullptr;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string dl = TableIni().ReadString(FIniSectionDL, names[i], "");
        if (!dl.empty()) list[i].DL = dl;
    }
    TColumnLine c;
    for (int line = 0; ReadColumnLine(line, c); ++line) {
        TSQLFieldObj* o = find(c.name);
        if (!o) continue;
        // A saved line can show or conceal a normal column but cannot bring back a field the
        // schema hides.
        if (c.visible && !(o->Flags & 0x04))
            o->Flags |= 0x02;
        else
            o->Flags &= ~std::uint32_t{0x02};
        if (c.hasWidth) o->DW = static_cast<std::uint8_t>(c.width);
        o->Index = line;
    }
    if (visibleOnly)
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const TSQLFieldObj& o) { return !(o.Flags & 0x02); }),
            list.end());
    // Fields without a saved line keep their schema position and can tie with a saved one; the
    // stable sort then leaves them in schema order.
    std::stable_sort(list.begin(), list.end(),
                     [](const TSQLFieldObj& a, const TSQLFieldObj& b) { return a.Index < b.Index; });
}

// Appends to the list without clearing it, unlike SQLGetFieldOptics. Calculated fields are left
// out, and of the blob types B and M only those that SQLIsTextMemo accepts are taken.
void TNbxTable::SQLGetColumnFields(std::vector<TSQLFieldObj>& list) {
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (r.Has(ffCalculated)) continue;
        if ((r.T == 'B' || r.T == 'M') && !SQLIsTextMemo(r.N.View())) continue;
        TSQLFieldObj o;
        o.FieldName = rtl::UpperCase(r.N.View());
        o.FieldTyp = r.T;
        o.FieldWidth = r.W;
        o.FieldDecimals = r.D;
        o.DL = std::string(r.DL.View());
        o.DW = r.DW;
        o.DF = std::string(r.DF.View());
        o.Flags = r.Flags;
        list.push_back(std::move(o));
    }
}

void TNbxTable::SetupSpecialFields() {
    SoftFilterFields.clear();
    // Entry i - 1 belongs to index i, and the list ends at the last index with an SF. With SF on
    // indexes 1 and 3 of five, the list has three entries and the second is null. A reader has to
    // check both the length and the pointer.
    int last = 0;
    for (int i = 1; i <= NumIndexes; ++i)
        if (IndexRecs[i - 1].SF != 0) last = i;
    for (int i = 1; i <= last; ++i) {
        int sf = IndexRecs[i - 1].SF;
        SoftFilterFields.push_back(sf > 0 && sf <= NumFields ? FindField(Row(sf).N.View()) : nullptr);
    }
    // All roles are cleared first, so that one whose field is not found stays null. The users of
    // these pointers test for that. If several rows carry the same flag, the last one found wins.
    UniqueField = UPraefixField = UPraefix2Field = AnlageDatField = AnlageUserField = nullptr;
    LastTransField = LastChangeField = UserField = nullptr;
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        TField* f = FindField(r.N.View());
        if (!f) continue;
        if (r.Has(ffMoney) && f->DataType() == TFieldType::ftFloat) f->Currency = true;
        if (r.Has(ffUnique)) UniqueField = f;
        if (r.Has(ffPraefix)) UPraefixField = f;
        if (r.Has(ffPraefix2)) UPraefix2Field = f;
        if (r.Has(ffAnlageDat)) AnlageDatField = f;
        if (r.Has(ffAnlageUser)) AnlageUserField = f;
        if (r.Has(ffLastTrans)) LastTransField = f;
        if (r.Has(ffUser)) UserField = f;
        if (r.Has(ffLastChange)) {
            LastChangeField = f;
            f->LeftAligned = true;
            // The formatted date and time is for display only. For editing, the field's plain text
            // is returned.
            f->OnGetText = [](TField& sender, std::string& text, bool displayText) {
                if (displayText && !sender.IsNull())
                    text = rtl::FormatDateTime("dd.mm.yyyy hh:nn", sender.AsFloat());
                else
                    text = sender.AsString();
            };
        }
    }
    // The length of prefixes and number together at full width, missing fields counting 0: widths
    // 2, 3 and 6 give 11.
    UniqueSeekLength = (UniqueField ? UniqueField->Size() : 0) + (UPraefixField ? UPraefixField->Size() : 0) +
                       (UPraefix2Field ? UPraefix2Field->Size() : 0);
}

// Brings the full-text files in line with one record. All of them must be open, otherwise none is
// changed. Adding and editing need the record's text, so the engine goes to the record and back
// afterwards; removing needs the number alone.
void TNbxTable::UpdateFTS(TFTSState mode, std::uint32_t recNo) {
    if (recNo == 0 || FTSArray.empty()) return;
    if (!OpenFTSFiles()) return;
    if (mode == TFTSState::ftsAdd || mode == TFTSState::ftsEdit) {
        std::uint32_t back = engine_->RecNo();
        bool moved = back != recNo;
        if (moved) engine_->Go(recNo);
        for (auto& info : FTSArray) {
            xbase::Value v;
            std::string text;
            // If the expression cannot be evaluated, the text stays empty and an empty key is
            // written for the record. Stars in stored text are plain characters, hence no
            // wildcards in the normalisation.
            if (engine_->EvalValue(info.FTSEvalExpr, v)) text = v.text;
            std::string key = NormalizeFTSText(text, false);
            if (mode == TFTSState::ftsAdd)
                info.FTS->Add(recNo, key);
            else
                info.FTS->Replace(recNo, key);
        }
        if (moved) engine_->Go(back);
    } else if (mode == TFTSState::ftsDelete) {
        for (auto& info : FTSArray)
            info.FTS->Remove(recNo);
    }
    if (KeepFTSIndexClosed) CloseFTSFiles();
}

// Goes on after a file that fails, so that the others are opened, but reports false if one of them
// is not open.
bool TNbxTable::OpenFTSFiles() {
    bool ok = true;
    for (std::size_t i = 0; i < FTSArray.size(); ++i) {
        TFts& fts = *FTSArray[i].FTS;
        if (fts.IsOpen()) continue;
        std::string path = FTSFileName(static_cast<int>(i));
        // A missing file is rebuilt by the next reorganisation; until then it is not searched.
        if (!rtl::FileExists(path) || !fts.Open(path)) ok = false;
    }
    return ok;
}

void TNbxTable::CloseFTSFiles() {
    for (auto& info : FTSArray)
        if (info.FTS) info.FTS->Close();
}

// --- Data-set storage -----------------------------------------------------------------------

bool TNbxTable::InternalOpen(std::vector<FieldLayout>& layout) {
    // The engine's table has to be open already; here its structure is merely handed to the data
    // set. The layout keeps the engine's field order, on which InternalPost relies when it turns
    // field number n into engine index n - 1.
    if (!engine_->IsOpen()) return false;
    for (int i = 0; i < engine_->FieldCount(); ++i) {
        const xbase::FieldDesc& f = engine_->FieldAt(i);
        char t = f.type;
        // Memos with binary content are passed on as type B, so that the data set can tell them
        // from text.
        if (t == 'M' && engine_->FieldIsBinary(i)) t = 'B';
        layout.push_back(FieldLayout{f.name, t, f.offset, f.width, f.decimals});
    }
    return true;
}

void TNbxTable::InternalClose() {
    CloseEngine();
}

bool TNbxTable::InternalFirst() {
    return engine_->GoTop() && !engine_->Eof();
}
bool TNbxTable::InternalLast() {
    return engine_->GoBottom() && !engine_->Eof();
}
bool TNbxTable::InternalNext() {
    // Where the engine stands after the skip decides the result: at the end there is no next
    // record.
    engine_->Skip(1);
    return !engine_->Eof();
}
bool TNbxTable::InternalPrior() {
    // Skipping back from the first record sets Bof and leaves the engine on that record, so Bof
    // has to be tested to know that there was no prior one.
    engine_->Skip(-1);
    return !engine_->Bof() && !engine_->Eof();
}

// Points into the engine's own buffer, which changes with the next move. Null means that there is
// no current record.
const std::uint8_t* TNbxTable::InternalCurrentImage() {
    if (!engine_->IsOpen() || engine_->Eof()) return nullptr;
    return engine_->RecordBuffer();
}

std::size_t TNbxTable::InternalRecordSize() const {
    return engine_->IsOpen() ? engine_->RecordSize() : 1;
}

bool TNbxTable::InternalReadBlob(const TField& field, std::string& bytes) {
    return engine_->GetMemo(field.FieldName(), bytes);
}

bool TNbxTable::InternalEdit() {
    // The lock taken here is held for the whole edit. WriteCurrent gives it back after the post,
    // InternalCancel when the edit is dropped.
    if (!engine_->RLock()) return false;
    // The edit starts from the row as stored now that it is locked, not from the image read
    // before: another writer may have changed it since, and posting the old image would undo that.
    engine_->Skip(0);
    return true;
}

// Writes the image and its memos into the engine's current record, or puts the old content back if
// a step fails. The image goes first because PutMemo enters its reference into the record; an
// image set afterwards would overwrite it.
bool TNbxTable::WriteCurrent(const std::vector<std::uint8_t>& image,
                             const std::vector<std::pair<int, std::string_view>>& memos, bool appended) {
    std::uint32_t r = engine_->RecNo();
    std::vector<std::uint8_t> before(engine_->RecordBuffer(),
                                     engine_->RecordBuffer() + engine_->RecordSize());
    bool ok = engine_->SetRecordBuffer(image.data(), image.size());
    for (const auto& [field, bytes] : memos) {
        if (!ok) break;
        ok = engine_->PutMemo(engine_->FieldAt(field).name, bytes);
    }
    if (!ok) {
        // Nothing half-written stays behind: a new record is left deleted, an edited one as it
        // was (memos written meanwhile are left unreferenced).
        if (appended) before[0] = '*';
        // Restores the record as it was before the write. For a new one the first byte was set to
        // "*", the deletion mark of a DBF record.
        engine_->SetRecordBuffer(before.data(), before.size());
        engine_->Commit();
        engine_->Unlock(r);
        return false;
    }
    ok = engine_->Commit();
    // Gives back the lock that InternalEdit took. A new record had none from there.
    if (!appended) engine_->Unlock(r);
    return ok;
}

void TNbxTable::InternalPost(bool inserting) {
    auto& buf = ActiveBuffer();
    // The first byte is the deletion mark; a blank makes the record a valid one.
    buf[0] = ' ';
    if (inserting) {
        if (!engine_->AppendBlank()) throw EDatabaseError("Der Datensatz konnte nicht angefügt werden.");
    }
    // Holds views of the pending bytes, not copies, so the pending blobs must not change before
    // WriteCurrent returns. Field numbers count from 1 and engine indexes from 0: field 3 becomes
    // 2.
    std::vector<std::pair<int, std::string_view>> memos;
    for (const auto& [fieldNo, bytes] : PendingBlobs())
        memos.emplace_back(fieldNo - 1, bytes);
    if (!WriteCurrent(buf, memos, inserting))
        throw EDatabaseError("Der Datensatz konnte nicht geschrieben werden.");
}

void TNbxTable::InternalCancel() {
    // An insert holds no record lock, since its record is appended only in InternalPost.
    if (State() == TDataSetState::dsEdit) engine_->Unlock(engine_->RecNo());
}

void TNbxTable::InternalDelete() {
    DeleteCurrent();
}

// --- Data-set events -------------------------------------------------------------------------

void TNbxTable::DoBeforePost() {
    bool editing = State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert;
    // Runs before the stamps because it may refuse the post or change fields itself. Abort ends
    // the post silently; CanPost has already shown the reason.
    if (editing && !CanPost()) Abort();
    FTSState = State() == TDataSetState::dsEdit ? TFTSState::ftsEdit : TFTSState::ftsAdd;
    // Right for an edit. For a new record this is still the old position, and DoAfterPost replaces
    // it.
    FTSRecNo = engine_->RecNo();
    if (editing) {
        UpdateRedundantFields();
        if (LastChangeField) LastChangeField->SetAsFloat(rtl::Now());
        if (UserField) UserField->SetAsString(runtime::Suite().UserShortName());
    }
    TDataSet::DoBeforePost();
}

void TNbxTable::DoAfterPost() {
    std::uint32_t r = engine_->RecNo();
    // The new record has its number only now that it was appended.
    if (FTSState == TFTSState::ftsAdd) FTSRecNo = r;
    if (!FTSArray.empty() && FTSRecNo > 0 && State() == TDataSetState::dsBrowse)
        UpdateFTS(FTSState, FTSRecNo);
    FTSState = TFTSState::ftsNone;
    FTSRecNo = 0;
    TDataSet::DoAfterPost();
}

void TNbxTable::DoBeforeDelete() {
    FTSState = TFTSState::ftsDelete;
    // Noted before the deletion, because the data set may stand on another record when
    // DoAfterDelete needs the number.
    FTSRecNo = engine_->RecNo();
    TDataSet::DoBeforeDelete();
}

void TNbxTable::DoAfterDelete() {
    if (!FTSArray.empty() && FTSRecNo > 0) UpdateFTS(TFTSState::ftsDelete, FTSRecNo);
    FTSState = TFTSState::ftsNone;
    FTSRecNo = 0;
    TDataSet::DoAfterDelete();
}

// Collects what a new record takes from the current one while that is still in the buffer: the
// copy, the prefixes and the next number. DoOnNewRecord fills them in, and DoAfterInsert drops the
// copy.
void TNbxTable::DoBeforeInsert() {
    TDataSet::DoBeforeInsert();
    copyBuffer_.reset();
    copyBlobs_.clear();
    bool haveRecord = !IsEmpty() && InternalCurrentImage() != nullptr;
    if (!FNeverCopyOnAppend && haveRecord) {
        bool copy = FForceCopyOnAppend;
        // The user is asked when exactly one of the two holds. With AskCopyOnAppend off, Ctrl
        // brings up the question; with it on, Ctrl suppresses it. FForceCopyOnAppend copies
        // without asking.
        if (!copy && TableCtrlDown() != AskCopyOnAppend) {
            copy = AskTableYesNo(
                rtl::Format("Soll %s gegenwärtig ausgewählte %s als Vorlage für %s neue dienen?", sArtikel,
                            sName, sArtikel));
        }
        if (copy) {
            copyBuffer_ = std::make_unique<std::vector<std::uint8_t>>(ActiveBuffer());
            for (int i = 0; i < FieldCount(); ++i) {
                TField& f = Fields(i);
                if (!f.IsBlob() || f.Calculated()) continue;
                copyBlobs_[f.FieldNo()] = f.AsBytes();
                // The copy gets memos of its own: the template's references are not taken over.
                xbase::ImageFields(*engine_, copyBuffer_->data()).ReplaceEmpty(f.FieldNo() - 1);
            }
        }
    }
    oldPraefix_ = UPraefixField ? UPraefixField->AsString() : std::string();
    oldPraefix2_ = UPraefix2Field ? UPraefix2Field->AsString() : std::string();
    nextNr_.clear();
    if (UniqueField && !UniqueStart.empty()) nextNr_ = rtl::Trim(GetUniqueNr());
}

void TNbxTable::DoOnNewRecord() {
    if (copyBuffer_) {
        // The copy goes in first, so that the prefixes, number and creation stamps set below
        // replace what came from the template. The blobs become pending ones and are written as
        // new memos on post.
        ActiveBuffer() = *copyBuffer_;
        ActiveBuffer()[0] = ' ';
        SetPendingBlobs(copyBlobs_);
    }
    if (UPraefixField && UPraefixField->IsNull() && !oldPraefix_.empty())
        UPraefixField->SetAsString(oldPraefix_);
    if (UPraefix2Field && UPraefix2Field->IsNull() && !oldPraefix2_.empty())
        UPraefix2Field->SetAsString(oldPraefix2_);
    // Without a next number, a copied one is cleared, or the new record would carry its template's
    // number.
    if (UniqueField) {
        if (!nextNr_.empty())
            UniqueField->SetAsString(nextNr_);
        else if (copyBuffer_)
            UniqueField->Clear();
    }
    if (AnlageDatField) AnlageDatField->SetAsDateTime(rtl::Date());
    if (AnlageUserField) AnlageUserField->SetAsString(runtime::Suite().UserShortName());
    TDataSet::DoOnNewRecord();
}

void TNbxTable::DoAfterInsert() {
    copyBuffer_.reset();
    copyBlobs_.clear();
    TDataSet::DoAfterInsert();
}

// --- CanPost ---------------------------------------------------------------------------------

bool TNbxTable::CanPost() {
    // The passes build on each other: numbers are padded first, then mandatory fields and
    // customers are checked, and last the unique number, which may ask the user.
    if (State() != TDataSetState::dsEdit && State() != TDataSetState::dsInsert) return false;
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (!r.Has(ffNumberText)) continue;
        TField* f = FindField(r.N.View());
        if (!f || f->IsNull()) continue;
        std::string v = rtl::Trim(f->AsString());
        // With a width of 5, "42" becomes "00042". Length is counted in characters, not UTF-8
        // bytes. An empty value is not padded, otherwise it would pass the mandatory check as
        // "00000".
        if (!v.empty() && static_cast<int>(rtl::Utf8Length(v)) < f->Size())
            f->SetAsString(std::string(static_cast<std::size_t>(f->Size()) - rtl::Utf8Length(v), '0') + v);
    }
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (!r.Has(ffMandatory)) continue;
        TField* f = FindField(r.N.View());
        if (!f) continue;
        if (rtl::Trim(f->AsString()).empty()) {
            ShowTableWarning(rtl::Format("%s muß angegeben werden!", f->DisplayLabel()));
            return false;
        }
    }
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (!r.Has(ffKunde)) continue;
        TField* f = FindField(r.N.View());
        if (!f || rtl::Trim(f->AsString()).empty()) continue;
        if (Services().IsProspect(rtl::Trim(f->AsString()))) {
            ShowTableWarning(
                rtl::Format("Als %s darf kein Interessent angegeben werden!", f->DisplayLabel()));
            return false;
        }
    }
    return CheckUniqueBeforePost();
}

// Looks for another record with the same prefix and number, and offers the next free number if
// there is one. With no records, no unique field or an empty number there is nothing to compare.
// The search uses a second handle, so this table's position and edit are not disturbed.
bool TNbxTable::CheckUniqueBeforePost() {
    if (!UniqueField || RecCount() == 0) return true;
    std::string nr = rtl::Trim(UniqueField->AsString());
    if (nr.empty()) return true;
    // Without the second handle the number cannot be checked: the post is refused (the engine
    // has said why).
    TTempTable temp(*this);
    if (!temp) return false;
    temp->SetOrder(UniqueIndex);
    int size = UniqueField->Size();
    // Brings the number to the form it has in the index. With size 4, "42" becomes "0042"; with
    // size 8 or in umUniqueOnly mode it gets blanks on the right instead. A number already at full
    // width is returned as it is.
    auto pad = [&](const std::string& v) {
        std::size_t len = rtl::Utf8Length(v);
        if (static_cast<int>(len) >= size) return v;
        if (size > 5 || UniqueMode == TUniqueMode::umUniqueOnly)
            return v + std::string(static_cast<std::size_t>(size) - len, ' ');
        return std::string(static_cast<std::size_t>(size) - len, '0') + v;
    };
    std::string prefix = PrefixOfCurrent();
    // 0 stands for no record of its own, as during an insert. In an edit, finding the edited
    // record itself is no clash.
    std::uint32_t own = State() == TDataSetState::dsEdit ? engine_->RecNo() : 0;
    auto isFree = [&](const std::string& v) {
        std::string key = rtl::Utf8ToCp1252(rtl::UpperCase(prefix + v));
        if (!temp->Seek(xbase::Value::Str(key), false)) return true;
        return own != 0 && temp->RecNo() == own;
    };
    std::string value = pad(nr);
    // With "0042" and "0043" taken, the inner loop counts on to "0044" and offers that. An
    // accepted number goes through this condition once more, so one that was taken while the
    // question was open is caught. If the number cannot be counted up, the user has to choose
    // another.
    while (!isFree(value)) {
        std::string next = value;
        bool canInc = UniqueMode != TUniqueMode::umUniqueOnly && runtime::IncrementNumberText(next, -1);
        std::string msg =
            rtl::Format("Es existiert bereits ein Datensatz mit der Nummer %s.", FormatUniqueNr(value));
        if (!canInc) {
            ShowTableWarning(msg + "\r\nBitte wählen Sie eine noch freie Nummer.");
            return false;
        }
        while (!isFree(pad(next))) {
            if (!runtime::IncrementNumberText(next, -1)) {
                ShowTableWarning(msg + "\r\nBitte wählen Sie eine noch freie Nummer.");
                return false;
            }
        }
        next = pad(next);
        if (!AskTableYesNo(
                msg + rtl::Format("\r\nDie nächste verfügbare Nummer ist %s.\r\nMöchten Sie diese benutzen?",
                                  FormatUniqueNr(next))))
            return false;
        value = next;
    }
    // Stores the padded form even when the number was free at once, so that later searches find it
    // under the same key.
    UniqueField->SetAsString(value);
    return true;
}

std::string TNbxTable::PrefixOfCurrent() {
    // The prefix fields at their full width, as they stand in front of the number in the key.
    std::string p;
    for (TField* f : {UPraefixField, UPraefix2Field}) {
        if (!f) continue;
        std::string v = GetTrimString(f->FieldName());
        // A prefix "R" in a field of width 3 becomes "R" and two blanks. Without them the number
        // would start too early in the key and the search would miss it.
        std::size_t len = rtl::Utf8Length(v);
        if (static_cast<int>(len) < f->Size())
            v += std::string(static_cast<std::size_t>(f->Size()) - len, ' ');
        p += v;
    }
    return p;
}

void TNbxTable::RecToRecord(void*, bool) {
    ShowTableError("TNbxTable: RecToRecord nicht implementiert!");
}

}  // namespace tables
