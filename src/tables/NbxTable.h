#pragma once
// TNbxTable: the base of every suite table, over the xBase engine. A concrete table describes
// itself by static TFieldRec/TIndexRec rows (handed to the constructor in a TTableDef) and
// overrides the virtual hooks it needs. Two ways of working:
//  - speed mode (SetSpeedMode): every read and write goes straight to the engine's record;
//  - data-set mode: the data set of DataSet.h with its fields, edit buffer and events.
// The typed field calls (Get*, Replace*, the blob calls) are the same in both: each goes
// through Record(), the record access of RecordAccess.h, to the engine's current record or to
// the data set's edit buffer, and the engine codes the value either way. A derived table reads
// and writes its fields through these calls (or Record()); it never touches field bytes.
// TNbxLLTable adds the prepared query of the selection dialogs and reports, TNbxTXTable the
// text memo and message memo.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"
#include "platform/xbase/Table.h"
#include "runtime/NbxIni.h"
#include "runtime/VrTypes.h"
#include "tables/DataSet.h"
#include "tables/FtsIndex.h"
#include "tables/RecordAccess.h"
#include "tables/ReportTarget.h"
#include "tables/TableSchema.h"

namespace vcl {
class TComponent;
class TForm;
class TWinControl;
}  // namespace vcl

namespace tables {

enum class TUniqueMode { umNextFree, umIncLast, umUniqueOnly, umNextFreeFromUniqueStart };
enum class TFTSState { ftsNone, ftsAdd, ftsEdit, ftsDelete };
// Layouts of older files, oldest first; the last is the current one.
enum class TImportVersion { ivAutoDetect, iv1, iv2, iv3, iv4, iv5, iv6, iv7, ivCurrent };

// Window handles and messages of record transfer (the window layer's types).
using TransHWND = std::uintptr_t;
// Sends a transfer message synchronously and returns the receiver's answer. Without one
// installed, the window layer's SendMessage sends it; tests install a receiver.
using TransMessageSender = std::function<std::intptr_t(TransHWND receiver, std::uint32_t msg,
                                                       std::uintptr_t wParam, std::intptr_t lParam)>;
void SetTransMessageSender(TransMessageSender sender);

// A value of any kind for ReplaceVariant; monostate stands for the empty variant.
using TFieldValue = std::variant<std::monostate, std::string, double, std::int64_t, bool>;

struct TFTSInfo {
    std::unique_ptr<TFts> FTS;
    std::string FTSEvalExpr;  // CP1252 xBase expression whose value is indexed
};

class TAuswBaseDlg;
class TNbxLLTable;
// The class of a table's selection dialog: makes a new dialog under `owner`.
using TAuswDlgClass = std::function<TAuswBaseDlg*(vcl::TComponent* owner)>;
// A selection dialog's events, called with the queried table.
using TTableEvent = std::function<void(TNbxLLTable* table)>;

// One field offered by the selection dialogs.
struct TSQLFieldObj {
    std::string FieldName;
    char FieldTyp = 'C';
    std::uint8_t FieldWidth = 0;
    std::uint8_t FieldDecimals = 0;
    std::string DL;
    std::uint8_t DW = 0;
    std::string DF;
    std::uint32_t Flags = 0;
    int Index = 0;
    static TSQLFieldObj CreateNamed(std::string fieldName, std::string label) {
        TSQLFieldObj o;
        o.FieldName = std::move(fieldName);
        o.DL = std::move(label);
        return o;
    }
};

// What a concrete table sets before the base builds itself.
struct TTableDef {
    std::string TableName;  // file name, e.g. "ADRESSEN.DBF"
    runtime::TDirEntries DirEntry = runtime::deDaten;
    // Overrides the directory of DirEntry (archives, tests, work copies).
    std::string DatabaseName;
    PFieldRecs FieldRecs = nullptr;
    int NumFields = 0;
    PIndexRecs IndexRecs = nullptr;
    int NumIndexes = 0;
    std::string sDBFName;
    std::string sArtikel, sEndung, sEndungMehrzahl, sName;
    int TransRecSize = 0;
    int TransMsg = 0;
    TUniqueMode UniqueMode = TUniqueMode::umNextFree;
    int UniqueIndex = 0;
    std::string UniqueStart;
    std::string IDForQueryTable;
    bool UseInsertLockFile = false;
    bool NeverCopyOnAppend = false;
};

class TNbxTable : public TDataSet {
  public:
    using TNotifyEvent = std::function<void(TNbxTable&)>;
    using TOnBeforeSendTransMsg = std::function<void(TNbxTable& sender, void* record, bool& doSend)>;

    explicit TNbxTable(const TTableDef& def);
    ~TNbxTable() override;

    // --- Schema and settings ----------------------------------------------------------------
    const int NumFields;
    const PFieldRecs FieldRecs;
    const int NumIndexes;
    const PIndexRecs IndexRecs;
    int TransRecSize = 0;
    int TransMsg = 0;
    bool FNeverCopyOnAppend = false;
    bool FForceCopyOnAppend = false;
    bool FEnableRYO = false;
    std::uint16_t FArchivYear = 0;
    bool FUseInsertLockFile = false;
    runtime::TDirEntries DirEntry;
    std::string sDBFName, sArtikel, sEndung, sEndungMehrzahl, sName;
    TUniqueMode UniqueMode;
    int UniqueIndex;
    std::string UniqueStart;
    std::string IDForQueryTable;
    bool HasMemo = false;
    bool HasXBlob = false;
    std::vector<int> RYOArray;
    bool DBFIsOnNetwork = false;
    std::vector<TField*> SoftFilterFields;
    TField* UniqueField = nullptr;
    TField* UPraefixField = nullptr;
    TField* UPraefix2Field = nullptr;
    TField* AnlageDatField = nullptr;
    TField* AnlageUserField = nullptr;
    TField* LastTransField = nullptr;
    TField* LastChangeField = nullptr;
    TField* UserField = nullptr;
    int UniqueSeekLength = 0;
    bool SpecialFieldsOk = false;
    bool DoExecuteMainQuery = true;
    bool UseSortTabObjects = false;

    bool AskCopyOnAppend = false;
    bool ShowQueryInfo = false;
    bool ShowConvertWarning = true;
    bool AutoConvert = true;
    bool AutoCreate = false;
    bool KeepFTSIndexClosed = false;
    bool UseTransList = false;
    bool UseSrv = true;
    // Suppresses packing in the reorganisation (NewIndex).
    bool NoAutoPack = false;
    TNotifyEvent AfterReallyOpen;
    TOnBeforeSendTransMsg OnBeforeSendTransMsg;
    TNotifyEvent OnAfterSendTransMsg;

    bool NeverCopyOnAppend() const { return FNeverCopyOnAppend; }
    bool ForceCopyOnAppend() const { return FForceCopyOnAppend; }
    bool CopyOnAppend() const { return copyBuffer_ != nullptr; }
    const std::string& IniSection() const { return FIniSection; }
    void SetIniSection(std::string s) { FIniSection = std::move(s); }
    const std::string& IniSectionDL() const { return FIniSectionDL; }
    void SetIniSectionDL(std::string s) { FIniSectionDL = std::move(s); }
    const std::string& MainQuery() const { return FMainQuery; }
    void SetMainQuery(std::string query);

    // --- Files ------------------------------------------------------------------------------
    const std::string& TableName() const { return tableName_; }
    // The directory without trailing separator.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string dir);
    // P/F.DBF, or with `save` P/SAVE/F.DBF.
    std::string DBFFileName(bool save = false) const;
    std::string SaveDir() const;
    std::string MemoFileName(bool save = false) const;
    std::string IndexFileName() const;
    std::string FTSFileName(int n) const;  // n = 0, 1
    std::string LockFileName() const;
    xbase::Table& Engine() { return *engine_; }
    int WorkArea() const { return engine_->WorkArea(); }
    bool IsArchiv() const { return FArchivYear != 0; }
    std::uint16_t ArchivYear() const { return GetArchivYear(); }

    // --- Opening ----------------------------------------------------------------------------
    void SetActive(bool active) override;
    // Opens the live file (year 0), or the local file of an archive year (ArchivDir/ArchivName):
    // read-only for a year above 0, writable for a negative one. ArchivYear() is the year when
    // it opened, else 0. The table stays on the archive's paths until Open(0).
    bool Open(int archivYear = 0);
    bool Exclusive = false;
    bool ReadOnly = false;

    // 20 tries, 250 ms apart, while another holds the file.
    bool CreateLockfile();
    void DeleteLockFile();
    // Tests shorten the wait between tries.
    static void SetLockfileRetryDelayMs(int ms);
    bool HoldsLockFile() const { return lockFd_ >= 0; }
    // The table's settings file (the family's ini class), created on first use.
    runtime::TVrIniFile& TableIni();
    std::string TableUID();
    // A second handle on the file (shared, writable), nullptr on failure. A handle given back
    // with KeepTempTable is handed out again (natural order, no scope or query) until the table
    // closes its engine, which spares a post the opening of the files and their index.
    std::unique_ptr<xbase::Table> OpenTempTable();
    void KeepTempTable(std::unique_ptr<xbase::Table> temp);
    bool ModifiedOnDisk();
    long long MemoFileSize();
    bool MemoFileSizeCritical();
    bool NbxEncryptDBF();
    bool NbxDecryptDBF();

    // --- Speed mode and navigation -----------------------------------------------------------
    void SetSpeedMode(bool on);
    bool InSpeedMode() const { return speedModeCount_ > 0; }
    bool GoTop();
    bool GoBottom();
    bool Go(std::uint32_t recNo);
    bool Skip(int count = 1);
    bool EOF_() const;
    bool BOF_() const;
    bool TableIsEmpty() const;
    std::uint32_t GetSXRecno() const { return engine_->RecNo(); }
    std::uint32_t RecNo() const { return engine_->RecNo(); }
    std::uint32_t RecCount() const;
    bool SetOrder(int order);
    int GetOrder() const { return engine_->Order(); }
    virtual bool Seek(std::string_view key);
    virtual bool SetScope(std::string_view low, std::string_view high);
    bool SetWideScope(std::string_view low, std::string_view high) { return SetScope(low, high); }
    bool IndexFlip();
    bool IsIndexFlipped() const { return engine_->IsIndexFlipped(); }

    // --- Editing -----------------------------------------------------------------------------
    bool Edit();
    bool Append();
    bool Insert() { return Append(); }
    bool AppendBlank();
    bool Post();
    bool Commit();
    void Delete();
    bool RLock() { return engine_->RLock(); }
    bool Unlock() { return engine_->Unlock(); }
    virtual bool SmartDelete();

    // --- Field access ------------------------------------------------------------------------
    // Each call reads or writes Record(). An empty text, a date before day 1 and the empty
    // variant write the field's empty value; a number too wide for its field is refused with
    // "Der Wert %s ist für das Feld %s zu groß." (the field keeps its value); the engine reports
    // every other refusal (unknown field, wrong type, invalid date). GetString gives the stored
    // text at full width as UTF-8 (numbers and dates as they are stored), memo fields their text.
    bool ReplaceString(std::string_view field, std::string_view utf8, bool isOEM = false);
    bool ReplaceDouble(std::string_view field, double v);
    bool ReplaceInteger(std::string_view field, std::int32_t v);
    bool ReplaceBoolean(std::string_view field, bool v);
    bool ReplaceDate(std::string_view field, rtl::TDateTime v);
    bool ReplaceDateString(std::string_view field, std::string_view yyyymmdd);
    // Writes `value` as the field's type letter wants it (C text, D date, L logical, N double
    // with decimals, else integer); the empty variant writes the empty value. Returns the type
    // letter (0 for an unknown field).
    char ReplaceVariant(std::string_view field, const TFieldValue& value);
    std::string GetString(std::string_view field);
    std::string GetWideString(std::string_view field) { return GetString(field); }
    std::string GetTrimString(std::string_view field);
    virtual std::int32_t GetInteger(std::string_view field);
    double GetDouble(std::string_view field);
    rtl::TDateTime GetDate(std::string_view field);
    bool GetLogical(std::string_view field);
    std::int32_t GetHexFlags(std::string_view field);
    std::string EvalString(std::string_view expr);
    bool EvalLogical(std::string_view expr);

    // Blobs: bytes are the stored 8-bit content.
    bool PutBlob(std::string_view field, const void* buffer, std::size_t size);
    std::size_t GetBlob(std::string_view field, std::string& buffer);
    std::size_t GetBlobLength(std::string_view field);
    std::string BlobToAnsiString(std::string_view field);
    bool AnsiStringToBlob(std::string_view field, std::string_view bytes);
    virtual std::string BlobToWideString(std::string_view field);  // UTF-8
    bool StringToBlob(std::string_view field, std::string_view utf8);
    // Text blobs given and taken as UTF-8, stored as 8-bit text.
    bool PutWideBlob(std::string_view field, std::string_view utf8) { return StringToBlob(field, utf8); }
    std::string GetWideBlob(std::string_view field) { return BlobToWideString(field); }
    // The blob's bytes into and from a memory stream (a byte string); an empty stream stores
    // an empty blob.
    void BlobToStream(std::string_view field, std::string& stream) { stream = BlobToAnsiString(field); }
    bool StreamToBlob(std::string_view field, const std::string& stream) {
        return AnsiStringToBlob(field, stream);
    }

    // --- Schema services ---------------------------------------------------------------------
    bool HasFTSIndex() const { return !FTSArray.empty(); }
    int FTSCount() const { return static_cast<int>(FTSArray.size()); }
    const std::string& FTSEvalExpr(int n) const { return FTSArray[static_cast<std::size_t>(n)].FTSEvalExpr; }
    virtual bool GetSortStrings(rtl::TStringList* list);
    virtual void ModifySortStrings(rtl::TStringList&) {}
    virtual void GetStdFieldOptic(int fieldNo, TFieldOptic& optic);
    virtual void LoadFieldConfig();
    // The column settings dialog over this table; on OK the settings are applied and written
    // and OnFieldDlgOK is called.
    virtual void FieldConfigDlg();
    std::function<void(void* userData, TNbxTable* table)> OnFieldDlgOK;

    // One column of the user's column settings.
    struct TColumnSetting {
        std::string name;
        std::string label;
        int width = 0;
        bool visible = false;
        bool operator==(const TColumnSetting&) const = default;
    };
    // The columns a column list offers (every field not flagged hidden), in column order, as
    // the fields show them now; the standard ones as the schema gives them.
    std::vector<TColumnSetting> ColumnSettings() const;
    std::vector<TColumnSetting> StdColumnSettings();
    // Puts visibility, label, width and order on the fields, replaces the column lines of the
    // control ini ("T"/"F;name;label;width" under "0", "1", ...) and writes the labels into the
    // table settings.
    void ApplyColumnSettings(const std::vector<TColumnSetting>& columns);
    void UpdateFTS(TFTSState mode, std::uint32_t recNo);

    // --- Unique numbers, history, CSV ----------------------------------------------------------
    virtual std::string GetUniqueNr();
    virtual std::string FormatUniqueNr(std::string_view nr) { return rtl_Trim(nr); }
    virtual bool CanPost();
    virtual void AddHistoryLine(std::string_view field, rtl::TDateTime datum, std::string_view line);
    std::string GetCSVString(std::string_view field, std::string_view textKz, bool allowCRLF);
    std::string GetCSVHeader(bool mitLangtext, std::string_view prefix, const rtl::TStringList* included,
                             const rtl::TStringList* excluded, std::string_view separator,
                             std::string_view textKz);
    std::string GetCSVData(bool mitLangtext, const rtl::TStringList* included,
                           const rtl::TStringList* excluded, bool doCreateEmptyLine,
                           std::string_view separator, std::string_view textKz);

    // --- Queries ------------------------------------------------------------------------------
    virtual int Query(std::string_view value, bool showInfo);
    virtual int ResetQuery();
    bool FTSQuery(std::string_view words, int ftsNr, std::string_view andXBase, bool addToExistingQuery);

    // --- Structure upgrade, reorganisation, backup ---------------------------------------------
    virtual bool CreateNewDBF();
    bool ImportOlderVersion(const std::string& sourceFile, TImportVersion version,
                            std::string_view xBase = {});
    virtual bool PackAndNewIndex();
    virtual bool NewIndex();
    bool MakeBackup(bool noWarning);
    bool RestoreBackup();
    virtual void GetBackupFiles(std::vector<std::string>& live, std::vector<std::string>& copies);
    virtual bool DeleteIndexFiles();
    virtual bool ReorgRelations() { return true; }

    // --- Record transfer and data comparison ----------------------------------------------------
    virtual bool SendTransMessage(TransHWND receiver, std::intptr_t userData);
    std::vector<std::uint32_t>& GetTransList();
    bool IsInTransList(std::uint32_t recNo) const;
    void FillAbgleichList(rtl::TStringList& list, std::string& memo);
    bool GetAbgleichData(std::vector<std::uint8_t>& data, std::vector<std::string>& memos);
    bool PutAbgleichData(const std::vector<std::uint8_t>& data, std::string_view newUnique,
                         const std::vector<std::string>& memos, bool doAppend, rtl::TDateTime changed);
    bool MergeAbgleichData(const std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst,
                           const rtl::TStringList* fieldList);
    std::string GetAbgleichNextNr();
    virtual void RecToRecord(void* record, bool needBlobs);

    // --- Hooks with the base answers -------------------------------------------------------------
    virtual std::string TableIniFileName() const;
    virtual void SetupSpecialFields();
    virtual TImportVersion DetectImportVersion(xbase::Table&) { return TImportVersion::ivCurrent; }
    virtual std::string FieldRecName(int n, TImportVersion version);
    // Field offsets: per stored row, the 1-based offset of that field in the source image (0 none).
    virtual bool ConvertImportRecord(xbase::Table&, std::vector<std::uint8_t>&, TImportVersion,
                                     const std::vector<int>&) {
        return true;
    }
    virtual bool AcceptImportRecord(xbase::Table&, const std::vector<std::string>&, TImportVersion,
                                    const std::vector<std::string>&) {
        return true;
    }
    virtual std::uint16_t GetArchivYear() const { return FArchivYear; }
    virtual void SetArchivYear(std::uint16_t year) { FArchivYear = year; }
    virtual bool UpdateDokumentDBF(bool) { return false; }
    virtual void UpdateRedundantFields() {}
    virtual void CloseAllChildTables() {}
    // Selection-dialog descriptors (the base answers; the dialogs come with their tables).
    virtual void SQLGetSpecialFilter(rtl::TStringList&, bool, std::string&) {}
    virtual std::string SQLGetFTSEValExpr(int ftsNo);
    virtual std::string SQLGetFTSFieldBez(int ftsNo);
    virtual std::string SQLGetCalcFieldExpr(std::string_view) { return {}; }
    virtual std::string SQLGetRealFieldExpr(std::string_view name) { return std::string(name); }
    virtual bool SQLHasFTS(int ftsNr) { return ftsNr >= 0 && ftsNr < FTSCount(); }
    virtual bool SQLHasAuswDlg() { return false; }
    virtual bool SQLIsTextMemo(std::string_view fieldName);
    virtual void SQLGetUniqueFields(rtl::TStringList& list, std::string_view praefix);
    virtual void SQLGetFTSFields(rtl::TStringList& list, int ftsNr, std::string_view praefix);
    virtual void SQLGetMemoFields(rtl::TStringList& names, rtl::TStringList* labels,
                                  std::string_view praefix);
    virtual void SQLGetInfoFields(rtl::TStringList&) {}
    // The fields a selection dialog offers (memo fields left out), each under its expression
    // with its label and width as the user set them (table settings, column settings), sorted
    // by column position; flag 0x02 visible, 0x04 hidden. `visibleOnly` drops the others.
    virtual void SQLGetFieldOptics(std::vector<TSQLFieldObj>& list, bool visibleOnly, int fieldOptic,
                                   std::string_view fieldOpticSuffix);
    // The stored fields a column list offers (memo fields only when they are text memos).
    virtual void SQLGetColumnFields(std::vector<TSQLFieldObj>& list);
    // --- Archives ------------------------------------------------------------------------------
    // Where an archive year lies: 0 the content table, 1 to 9 the all-years archive, 10 and
    // above the year's archive (stored as a ZIP beside the data, read from a DBF unpacked into
    // the temporary directory: `global` false). Directories without trailing separator.
    std::string ArchivDir(std::uint16_t year, bool global) const;
    std::string ArchivName(std::uint16_t year, bool global) const;
    // The last component of the table's directory.
    std::string ArchivLocalSubDir() const;
    // Copies the current record (memos with it) into `archiv`, which must have the same record
    // size; the record number enters `recNos` once. False when nothing was copied.
    virtual bool ArchivateThis(TNbxTable* archiv, std::vector<std::uint32_t>* recNos);
    // Deletes the records of `recNos` from this table in list order; stops with false at a
    // record that cannot be reached.
    virtual bool ArchivingDone(int year, std::vector<std::uint32_t>* recNos, void* subTables);
    // Whether `table` is of exactly this table's class.
    virtual bool MustOpenAsArchiv(const TNbxTable* table);
    virtual bool UseInsertLockFile(TDataSetState state) {
        return FUseInsertLockFile && state == TDataSetState::dsInsert;
    }
    virtual std::string DSGVOFields() { return {}; }
    virtual std::string DSGVOFixedFields() { return "KU_NR;ADRNR;ADR_NR;KUNDE;ANLAGEDAT;CHANGED;NR"; }

    // The row of a field name (1-based), 0 when the schema has none.
    int FieldRecNo(std::string_view name) const;
    const TFieldRec& Row(int n) const { return FieldRecs[n - 1]; }

  protected:
    // The record the field calls read and write: the engine's current record in speed mode
    // and while the data set is closed, else the data set's edit buffer.
    TRecordAccess& Record() { return InSpeedMode() || !Active() ? engineRecord_ : BufferRecord(); }

    // TDataSet storage.
    bool InternalOpen(std::vector<FieldLayout>& layout) override;
    xbase::Table& InternalTable() override { return *engine_; }
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalLast() override;
    bool InternalNext() override;
    bool InternalPrior() override;
    const std::uint8_t* InternalCurrentImage() override;
    std::size_t InternalRecordSize() const override;
    bool InternalReadBlob(const TField& field, std::string& bytes) override;
    bool InternalEdit() override;
    void InternalPost(bool inserting) override;
    void InternalCancel() override;
    void InternalDelete() override;

    // A changed record posted before a move goes through Post (its lock file and messages);
    // when it is not posted the move stops silently.
    void PostPending() override;

    void DoBeforePost() override;
    void DoAfterPost() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;
    void DoBeforeInsert() override;
    void DoOnNewRecord() override;
    void DoAfterInsert() override;

    // The engine's open of the table file (the password step for encrypted files).
    virtual bool EngineOpen(const std::string& path, bool exclusive, bool readOnly);
    // Opens `path` in `table` and, for an encrypted file, sets the table password; false (the
    // table closed) when either fails.
    static bool OpenKeyed(xbase::Table& table, const std::string& path, bool exclusive, bool readOnly,
                          std::string_view alias = {});
    // Enciphers (true) or deciphers the closed table file with the table password.
    bool CryptDBF(bool encrypt);
    // Reorganisation run from SetActive when the index check fails.
    bool Reorganize(bool pack);
    // Deletes the index and full-text files (the engine holds no index of them).
    bool RemoveIndexFiles();
    bool StructureNeedsUpgrade();
    bool IndexNeedsRebuild(bool& onlyTags);
    bool OpenIndexFiles();
    bool OpenFTSFiles();
    void CloseFTSFiles();
    void ResyncFromEngine();
    // An engine move (go, order, seek, scope, query): a pending edit is posted first in data-set mode,
    // and the data set takes the engine's position after it.
    template <typename Move>
    auto EngineMove(Move move) {
        if (!InSpeedMode() && Active()) CheckBrowseMode();
        auto result = move();
        if (!InSpeedMode()) ResyncFromEngine();
        return result;
    }
    std::string PrefixOfCurrent();
    // Points the table at another file without moving its live place (archives).
    void SetFilePlace(std::string dir, std::string tableName);
    bool OnLivePlace() const { return databaseName_ == liveDatabaseName_ && tableName_ == liveTableName_; }
    // Keeps whether the live file is opened exclusively before an archive opening changes it, so
    // that going back to the live file opens it as before; only on the live place.
    void RememberLiveExclusive() {
        if (OnLivePlace() && !liveExclusive_) liveExclusive_ = Exclusive;
    }
    std::string Msg(std::string_view fmt) const;  // "%s" = sDBFName, second "%s" = path

    std::string FIniSection;
    std::string FIniSectionDL = "DisplayLabel";
    std::string FMainQuery;
    std::vector<TFTSInfo> FTSArray;
    TFTSState FTSState = TFTSState::ftsNone;
    std::uint32_t FTSRecNo = 0;

  private:
    // One line of the user's column settings ("visible;field;label;width"); false past the last.
    struct TColumnLine {
        bool visible = false;
        bool knownVisibility = false;
        std::string name;
        int width = 0;
        bool hasWidth = false;
    };
    bool ReadColumnLine(int line, TColumnLine& out) const;
    void WriteColumnLines(const std::vector<TColumnSetting>& columns) const;
    static std::string rtl_Trim(std::string_view s);
    // The opening steps of SetActive(true), and the clean-up when one of them raised.
    void OpenChecked();
    void CloseAfterFailure();
    // A number into Record(); one too wide for its field is refused with the table's message.
    bool ReplaceNumber(std::string_view field, double v);
    // Writes `image` with its memos (engine field index, bytes) into the engine's current
    // record, locked for an edit or just appended. Nothing half-written stays: when a part
    // cannot be written the record goes back to what it was (a new one is left deleted) and the
    // answer is false. Commits; an edited record is unlocked.
    bool WriteCurrent(const std::vector<std::uint8_t>& image,
                      const std::vector<std::pair<int, std::string_view>>& memos, bool appended);
    // Deletes the engine's current record under its lock; raises when it is locked elsewhere or
    // its mark cannot be written.
    void DeleteCurrent();
    void ShowLockWarning();
    // Whether the closed table file can be had exclusively for a moment (its files may then be
    // replaced); the engine's complaint is not shown.
    bool OpenedByNobodyElse();
    bool CheckUniqueBeforePost();

    std::string tableName_;
    std::string databaseName_;
    std::unique_ptr<xbase::Table> engine_;
    TEngineRecord engineRecord_;
    std::unique_ptr<runtime::TVrIniFile> tableIni_;
    std::unique_ptr<std::vector<std::uint32_t>> transList_;
    std::string tableUID_;
    std::string nextNr_;
    std::string oldPraefix_, oldPraefix2_;
    int speedModeCount_ = 0;
    std::unique_ptr<std::vector<std::uint8_t>> copyBuffer_;
    std::map<int, std::string> copyBlobs_;
    bool inSendTransMessage_ = false;
    int lockFd_ = -1;
    std::unique_ptr<xbase::Table> spareTemp_;  // see KeepTempTable
    void CloseEngine();
    bool lastModifiedKnown_ = false;
    double lastModifiedOnDisk_ = 0;
    bool memoFileSizeCritical_ = false;
    int memoFileSizeCriticalCounter_ = 0;
    std::string archivBaseName_;
    // The live file's place while the table stands on an archive.
    std::string liveDatabaseName_, liveTableName_;
    bool liveReadOnly_ = false;
    std::optional<bool> liveExclusive_;  // set while an archive opening changed it
    bool inSetActive_ = false;
};

// A second handle of a table for one scope, given back to the table at its end.
class TTempTable {
  public:
    explicit TTempTable(TNbxTable& owner) : owner_(owner), t_(owner.OpenTempTable()) {}
    ~TTempTable() { reset(); }
    TTempTable(const TTempTable&) = delete;
    TTempTable& operator=(const TTempTable&) = delete;
    xbase::Table* get() const { return t_.get(); }
    xbase::Table* operator->() const { return t_.get(); }
    explicit operator bool() const { return t_ != nullptr; }
    void reset() { owner_.KeepTempTable(std::move(t_)); }

  private:
    TNbxTable& owner_;
    std::unique_ptr<xbase::Table> t_;
};

class TNbxLLTable : public TNbxTable {
  public:
    explicit TNbxLLTable(const TTableDef& def);
    ~TNbxLLTable() override;

    bool NeedQueryCount() const { return FNeedQueryCount; }
    void SetNeedQueryCount(bool v) { FNeedQueryCount = v; }
    int AllCount() const { return FAllCount; }
    int QueryCount() const { return FQueryCount; }

    std::string QueryStr;
    std::string QueryFTSStr;
    rtl::TStringList AuswStrings;
    std::string LLFileMask;
    std::string AuswDlgCaption;
    // The table's selection dialog; empty: the table has none.
    TAuswDlgClass AuswDlgClass;
    bool DoSkipLL = true;
    bool QueryByRecordOnlyMarkes = false;

    // Term builders: each appends to QueryStr (joined by ".and.") and its line to AuswStrings.
    // Values go into the expression only through XBaseLiteral.
    void AddQueryTerm(std::string_view value, const TField& field, bool padded, std::string_view mask,
                      bool showInSelection);
    void AddDateQueryTerm(const TField& field, rtl::TDateTime fromDate, rtl::TDateTime toDate);
    void AddRangeQueryTerm(std::int32_t from, std::int32_t to, const TField& field, std::string_view fromText,
                           std::string_view toText);
    void AddRawQueryTerm(std::string_view term, std::string_view text, const TField& field);

    virtual std::string EvalQueryExpr(std::string_view expr);
    // The selection dialog shown modally over this table; true when it closed with OK.
    // False at once without a dialog class.
    virtual bool QueryDlg();
    // The selection dialog docked into `dockSite` (which owns it); a parent panel of the
    // site grows when the dialog is taller. Nullptr without a dialog class.
    virtual vcl::TForm* DockQueryPanel(vcl::TWinControl* dockSite, TTableEvent onAfterQuery,
                                       TTableEvent onChange);
    virtual bool QueryByRecord(const void*) { return false; }
    virtual bool QueryByList(const rtl::TStringList*, bool) { return false; }
    virtual bool IsMarked();
    virtual bool ExecutePreparedQuery();
    bool QueryByString(std::string_view queryStr, std::string_view auswStr);
    bool QueryByUniqueList(const rtl::TStringList* list, std::string_view auswString,
                           bool addToExistingQuery);
    bool QueryByScopeList(const rtl::TStringList* list, std::string_view auswString, int scopeIndex,
                          int scopeLength, bool addToExistingQuery);
    bool QueryByRecNoList(const std::vector<std::uint32_t>* list, std::string_view auswString,
                          bool addToExistingQuery);
    int ResetQuery() override;
    // Whether the table has a selection dialog; a probe of SQLSetAuswDlgClass leaves no class
    // behind.
    bool SQLHasAuswDlg() override;
    // A concrete table sets AuswDlgClass here.
    virtual void SQLSetAuswDlgClass() {}

    // --- Report hooks: what the report run calls while it prints the table -------------------
    // The variables of the selection and sort order, all under "Allgemein": "Sortierung",
    // "Auswahl", "Auswahl_1" ... "Auswahl_7". A concrete table calls this and adds its record's.
    virtual void DefineLLVars(TReportTarget& ll, TLLDefineMode mode, bool isEuro);
    // The list fields of the current record; the base defines none.
    virtual void DefineLLFields(TReportTarget&, TLLDefineMode, bool) {}
    // Chart row `index`; 2 while more rows follow, the base 0 (no chart rows).
    virtual int DefineLLChartFields(TReportTarget&, TLLDefineMode, int, bool) { return 0; }
    // The walk of the report: through the user sort while one is built, else the table order.
    virtual int GoTopLL(TReportTarget& ll);
    virtual int SkipLL(TReportTarget& ll);
    bool EOFLL();
    // A sort order for one report run: every record of the current query by the value of
    // `sortExpr` (an xBase expression). The table stays on its record; an empty expression
    // or a closed table only frees the previous one. More than 100 records show a progress
    // window.
    void CreateLLUserSort(std::string_view sortExpr, std::string_view sortName);
    void FreeLLUserSort();
    bool HasLLUserSort() const { return FLLSortList != nullptr; }
    // The title of the current tag as offered for sorting, empty in natural order.
    std::string CurrentSortTitle();

  protected:
    bool FNeedQueryCount = true;
    int FAllCount = 0;
    int FQueryCount = 0;

  private:
    std::unique_ptr<rtl::TStringList> FLLSortList;  // value, record number
    int FLLSortListIndex = 0;
    std::string FLLSortName;
    void AppendTerm(const std::string& term);
    enum class ListKind { Unique, Scope, RecNo };
    bool QueryByListFrame(ListKind kind, const rtl::TStringList* list,
                          const std::vector<std::uint32_t>* recNos, std::string_view auswString,
                          int scopeIndex, int scopeLength, bool addToExisting);
};

class TNbxTXTable : public TNbxLLTable {
  public:
    using TNbxLLTable::TNbxLLTable;

    TField* TXMemoField = nullptr;
    TField* TXMeldungField = nullptr;
    std::string TransTX;
    std::string TransMeldTX;

    void SetupSpecialFields() override;
    bool IsTXMemoEmpty();
    bool IsTXMeldungEmpty();
    void ReplaceTXMemo(TField* field, std::string_view value);
    std::string GetTXMemo(TField* field);
};

// Every tab becomes a blank, every line break (CR, LF, CR LF, LF CR) " ¶ " (CP1252 in and out).
std::string CleanCSVText(std::string_view cp1252);

}  // namespace tables
