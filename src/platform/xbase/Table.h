#pragma once
// A table in one work area: the DBF file with its memo file, navigation, field access, locks,
// query bitmaps, and the attached index layer (IndexHooks).
//
// Failures go to the environment's error callback with an engine code and detail; the call
// returns its failure value (false, 0, an empty value). Text in and out of fields is UTF-8
// (the file holds CP1252); the *Ansi calls pass the file's bytes unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/Environment.h"
#include "platform/xbase/Expression.h"
#include "platform/xbase/IndexHooks.h"
#include "platform/xbase/QueryBitmap.h"
#include "platform/xbase/Record.h"
#include "platform/xbase/Value.h"

namespace xbase {

class File;
class MemoFile;

// One field of a new table. Type "B" is a binary memo: an M field whose descriptor carries the
// binary flag and whose memos are written as binary blocks.
struct FieldDef {
    std::string name;
    char type = 'C';  // C N D L M B
    int width = 0;    // ignored for D (8), L (1), M and B (10)
    int decimals = 0;
};

// Evaluation types of ExpressionType().
enum ExprTypeCode { kExprInvalid = 0, kExprCharacter = 1, kExprNumeric = 2, kExprLogical = 3, kExprDate = 4 };

class ImageFields;

// The last error a table reported: the engine code (0: none yet), its detail and the operating
// system's error of the failed file operation (0 when there was none).
struct TableError {
    int code = 0;
    std::string detail;
    int osError = 0;
};

class Table final : public IndexedTable, public ExpressionHost {
  public:
    explicit Table(Environment& env = Environment::Global());
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // --- Files --------------------------------------------------------------------------------
    // Creates a DBF (0x03, or 0xF5 with an FPT memo beside it when a field is M or B), code page
    // Windows ANSI. An existing file is replaced, but not while a handle has it open (then the
    // sharing violation, error 9000 with detail "20", as for an exclusive open).
    static bool Create(const std::string& path, const std::vector<FieldDef>& fields,
                       Environment& env = Environment::Global());
    // Opens shared or exclusively, writable or read-only. An exclusive open while another handle
    // (in this or another process) has the file open, or a shared open while one holds it
    // exclusively, fails with the sharing violation: error 9000 with detail "20" and
    // LastOsError() == 32.
    bool Open(const std::string& path, bool exclusive = false, bool readOnly = false,
              std::string_view alias = {});
    void Close();
    bool IsOpen() const;
    // True when the file cannot be opened for writing (attribute or access rights).
    static bool IsReadOnlyFile(const std::string& path);
    // The memo file beside a DBF ("X.DBF" -> "X.FPT", same case style).
    static std::string MemoFileName(const std::string& dbfPath);
    // The work copy a pack writes ("X.DBF" -> "X.$$$"); it is left behind only by an interrupted pack.
    static std::string WorkCopyName(const std::string& dbfPath);

    int WorkArea() const { return workArea_; }
    const std::string& Alias() const { return alias_; }
    int LastOsError() const { return lastOsError_; }
    const TableError& LastError() const { return lastError_; }
    bool HasMemo() const;
    MemoFile* Memo();  // the engine's own (detail/Memo.h); nullptr without one
    // The memo file's block size (64, the size new memo files get, without one).
    std::uint32_t MemoBlockSize() const;
    std::uint8_t CodePage() const { return codePage_; }

    // --- Encryption ---------------------------------------------------------------------------
    // An encrypted table (header byte 15 = 1) holds its records and memos enciphered; until the
    // password is set its records read as stored and every write is refused (1900).
    bool IsEncrypted() const { return encrypted_; }
    // False (error 1800, detail "password") when it is not the table's password; true for a plain
    // table, which needs none.
    bool SetPassword(std::string_view password);
    // Exclusive only. Encrypt enciphers a plain table with `password`; Decrypt turns an
    // encrypted one back into a plain one (its password must be given).
    bool Encrypt(std::string_view password);
    bool Decrypt(std::string_view password);

    // --- Index layer ----------------------------------------------------------------------------
    void AttachIndex(std::unique_ptr<IndexHooks> index);
    std::unique_ptr<IndexHooks> DetachIndex();
    IndexHooks* Index() const { return index_.get(); }

    // --- Navigation ---------------------------------------------------------------------------
    // In the active order (natural order while 0), skipping records outside the active query
    // bitmap and, with the environment's showDeleted off, deleted ones. Pending changes are
    // committed first.
    bool GoTop();
    bool GoBottom();
    // Goes to a record by number whatever the filter says; an invalid number leaves the table at
    // end of file (no error).
    bool Go(std::uint32_t recNo);
    bool Skip(int count = 1);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    std::uint32_t RecNo() const { return recNo_; }

    // --- Orders (through the index layer) -------------------------------------------------------
    bool SetOrder(int order);
    bool SetOrderByName(std::string_view tag);
    int Order() const;
    // Seeks in the active order with the environment's soft seek setting (or the one given).
    // Found: true and the table stands on the record; not found: false, end of file, or with
    // soft seek the next greater key.
    bool Seek(const Value& key);
    bool Seek(const Value& key, bool softSeek);
    bool SeekString(std::string_view utf8Key) { return Seek(Value::Str(ToAnsi(utf8Key))); }
    // Scope of the active order; an empty high value means "every key beginning with low".
    bool SetScope(const Value& low, const Value& high);
    bool ClearScope();
    std::uint32_t KeyCount();
    bool CurrentKey(Value& key);
    bool IndexFlip();
    bool IsIndexFlipped() const;

    // --- Fields ---------------------------------------------------------------------------------
    int FieldCount() const { return static_cast<int>(layout_.fields.size()); }
    const FieldDesc& FieldAt(int index) const { return layout_.fields[static_cast<std::size_t>(index)]; }
    int FieldIndex(std::string_view name) const { return layout_.Find(name); }
    bool FieldIsBinary(int index) const;

    // Reads of the current record buffer. Unknown fields report 1500.
    std::string GetString(std::string_view field);      // UTF-8, full width (blanks kept)
    std::string GetTrimString(std::string_view field);  // UTF-8, trailing blanks cut
    std::string GetAnsi(std::string_view field);        // CP1252 bytes, full width
    double GetDouble(std::string_view field);
    std::int32_t GetLong(std::string_view field);
    bool GetLogical(std::string_view field);
    // Whole days of TDateTime; 0 for the empty date as for 30.12.1899, earlier days negative.
    double GetDate(std::string_view field);
    // True for a D field of eight blanks (or text that is no date), which GetDate gives as 0.
    bool IsEmptyDate(std::string_view field);
    std::string GetDateString(std::string_view field);  // "yyyymmdd" as stored, or 8 blanks
    // The field as a value of its type (memo fields: the memo as text).
    Value GetValue(int fieldIndex);

    // Writes into the current record buffer (committed on Commit or when the table moves).
    // Character: cut to the field width counting characters; numbers: right-aligned with the
    // field's decimals; a number too wide for its field (or not finite) is refused with 1100 and
    // the field keeps its value.
    bool ReplaceString(std::string_view field, std::string_view utf8);
    bool ReplaceAnsi(std::string_view field, std::string_view cp1252);
    bool ReplaceDouble(std::string_view field, double v);
    bool ReplaceLong(std::string_view field, std::int32_t v);
    bool ReplaceLogical(std::string_view field, bool v);
    // Whole days (0 = 30.12.1899, earlier days negative); kEmptyDate clears. Days outside the
    // years 1 to 9999, and other values that are not finite, are refused (2900).
    bool ReplaceDate(std::string_view field, double days);
    bool ReplaceDateString(std::string_view field, std::string_view yyyymmdd);  // "" clears
    bool ReplaceEmpty(std::string_view field);
    // Whether ReplaceDouble would take `v` for the field (0-based index): false for a number
    // too wide for a numeric field or not finite. Nothing is reported.
    bool NumberFits(int field, double v) const;

    // Memo fields. GetMemo gives the stored bytes; GetMemoText the text as UTF-8.
    bool GetMemo(std::string_view field, std::string& bytes);
    std::string GetMemoText(std::string_view field);
    std::uint32_t GetMemoLength(std::string_view field);
    // Writes the memo at once (the reference goes into the record buffer); empty data clears it.
    bool PutMemo(std::string_view field, std::string_view bytes);
    bool PutMemoText(std::string_view field, std::string_view utf8);

    // Raw record image (recordSize bytes, byte 0 the deletion flag).
    const std::uint8_t* RecordBuffer() const { return buffer_.data(); }
    std::uint16_t RecordSize() const { return layout_.recordSize; }
    bool SetRecordBuffer(const std::uint8_t* image, std::size_t size);

    // --- Records --------------------------------------------------------------------------------
    // Appends a blank record under the header lock (the count is re-read there, so appends of
    // several processes never overwrite each other) and stands on it, locked.
    bool AppendBlank();
    bool Delete();
    bool Recall();
    bool Deleted() const { return !eof_ && buffer_[0] == '*'; }
    // Writes the record buffer when changed (index layer told first), then flushes.
    bool Commit();
    // Exclusive only: removes deleted records, compacts the memo file, rebuilds the index.
    bool Pack();
    // Exclusive only: removes every record and empties the memo file.
    bool Zap();

    // --- Locks ----------------------------------------------------------------------------------
    // Record locks (0 = current record) and the file lock; across processes and handles.
    bool RLock(std::uint32_t recNo = 0);
    bool Unlock(std::uint32_t recNo = 0);
    void UnlockAll();
    bool FLock();
    bool IsLocked(std::uint32_t recNo = 0) const;
    bool HasFileLock() const { return fileLocked_; }
    // Whether another handle (of this or another process) has the table open.
    bool OpenedElsewhere() override;

    // --- Expressions ----------------------------------------------------------------------------
    // Parses against this table (errors reported).
    std::unique_ptr<Expression> Compile(std::string_view cp1252);
    // 0 invalid, 1 character, 2 numeric, 3 logical, 4 date (nothing reported for invalid).
    int ExpressionType(std::string_view cp1252);
    // Evaluates on the current record: character results as UTF-8; numbers as text; dates as
    // "yyyymmdd"; logicals as "T"/"F".
    std::string EvalString(std::string_view utf8Expr);
    bool EvalLogical(std::string_view utf8Expr);
    double EvalDouble(std::string_view utf8Expr);
    bool EvalValue(std::string_view cp1252Expr, Value& out);

    // --- Queries ---------------------------------------------------------------------------------
    // Runs a logical expression over every record and activates the result as the filter; the
    // result is the number of records in it (0 also when the expression is refused); while deleted
    // records are hidden they never enter the result. An empty
    // expression clears the query.
    std::uint32_t Query(std::string_view utf8Expr);
    // How far a query can use the index: 0 none, 1 partly, 2 fully. Queries here always scan.
    int QueryTest(std::string_view utf8Expr);
    void ClearQuery();
    const std::string& ActiveQueryString() const { return queryText_; }
    bool HasQuery() const { return filter_ != nullptr; }
    // Records in the active filter (0 without one).
    std::uint32_t QueryCount() const { return filter_ ? filter_->Count() : 0; }
    // A copy of the active filter (all records set when there is none).
    QueryBitmap CopyFilter();
    // A new bitmap over the table's records, every bit clear.
    QueryBitmap NewFilter();
    enum class Combine { Replace, And, Or };
    // Activates `bitmap` as the filter (Replace) or combines it with the active one.
    void ActivateFilter(const QueryBitmap& bitmap, Combine mode = Combine::Replace);
    bool SetQueryBit(std::uint32_t recNo, bool on);
    bool QueryBit(std::uint32_t recNo) const;
    // Evaluates `expr` over all records into `out` (bit set where true).
    bool RunQuery(Expression& expr, QueryBitmap& out);

    // --- IndexedTable -----------------------------------------------------------------------------
    const RecordLayout& Layout() const override { return layout_; }
    const std::string& FileName() const override { return path_; }
    bool IsExclusive() const override { return exclusive_; }
    bool IsReadOnly() const override { return readOnly_; }
    std::uint32_t RecordCount() override;
    bool ReadRecord(std::uint32_t recNo, std::uint8_t* buffer) override;
    bool HasFilter() const override { return filter_ != nullptr || !env_.showDeleted; }
    bool Visible(std::uint32_t recNo) override;
    std::unique_ptr<Expression> CompileExpression(std::string_view source, int& errorCode,
                                                  std::string& errorDetail) override;
    void ReportError(int code, std::string_view detail) override;
    // Sets bit 0 of header byte 28, the mark of a structural compound index, while the table is
    // open exclusively and writable (a handle opened shared elsewhere chose its locks by the mark
    // as it found it, so a shared table keeps its mark).
    void CompoundIndexMade() override;
    // Sets or clears that mark in the file of a table no handle has open; false (nothing
    // reported) when it is open elsewhere or cannot be written.
    static bool MarkCompoundIndex(const std::string& dbfPath, bool present);

    // --- ExpressionHost -----------------------------------------------------------------------------
    bool QKeyVal(std::string_view tagName, const RecordView& rec, std::string& key) override;
    bool MemoText(const RecordView& rec, int fieldIndex, std::string& text) override;

    Environment& Env() { return env_; }
    // The stored image of a record straight from the mapping (nullptr when out of range); valid
    // until the next call that may remap.
    const std::uint8_t* StoredRecord(std::uint32_t recNo);

  private:
    friend class ImageFields;
    static std::string ToAnsi(std::string_view utf8);
    // The field codes of the current record and of ImageFields: write `v` into the field `f`
    // of the record image `rec`; `field` names it in a report.
    bool EncodeAnsi(std::uint8_t* rec, const FieldDesc& f, std::string_view v, std::string_view field);
    bool EncodeDouble(std::uint8_t* rec, const FieldDesc& f, double v, std::string_view field);
    int FieldOrReport(std::string_view name);
    bool WritableOrReport();
    bool ParseHeader();
    void SetEof();
    bool Load(std::uint32_t recNo);
    bool Flush();
    bool LockRecord(std::uint32_t recNo, bool wait);
    void UnlockRecord(std::uint32_t recNo);
    bool HeaderLock();
    void HeaderUnlock();
    // The byte of record `recNo` (0: the header) in the structural and in the plain scheme.
    off_t PlainLockOffset(std::uint32_t recNo) const;
    bool LockBytes(std::uint32_t recNo, bool wait);
    void UnlockBytes(std::uint32_t recNo);
    // The most records the lock schemes in use can lock (and so the table may hold).
    std::uint32_t MaxRecords() const;
    void ChooseLockSchemes(bool flagged);
    bool WriteRecordImage(std::uint32_t recNo, const std::uint8_t* image, RecordChange kind);
    bool SetDeletedFlag(bool deleted);
    void TouchHeader(std::uint32_t count);
    bool LocateFrom(std::uint32_t start, int dir);
    static std::uint32_t MemoBlockIn(const FieldDesc& f, const std::uint8_t* record);
    std::uint32_t MemoBlock(const FieldDesc& f) const;
    void SetMemoBlock(const FieldDesc& f, std::uint32_t block);
    bool PackMemo();
    // Deciphers (or enciphers) a record image of record `recNo` when the table's key is set.
    void Crypt(std::uint32_t recNo, std::uint8_t* image) const;
    // Rewrites every record and memo with the key `to` (nullptr: plain) from the key `from`.
    bool Recipher(const std::uint8_t* from, const std::uint8_t* to);
    bool WriteCryptHeader();

    // Reports wait for the end of the outermost public method, when its locks are given back:
    // the error callback may wait for the user, and must not hold up other processes meanwhile.
    // Every public method that can report opens with one (before any lock is taken).
    class ReportGate {
      public:
        explicit ReportGate(Table& t) : t_(t) { ++t_.reportDepth_; }
        ~ReportGate() noexcept(false) {
            if (--t_.reportDepth_ == 0 && !t_.pendingReports_.empty()) t_.DeliverPendingReports();
        }
        ReportGate(const ReportGate&) = delete;
        ReportGate& operator=(const ReportGate&) = delete;

      private:
        Table& t_;
    };
    // Hands the held reports to the callback; the gate asks for no more than a counter until a
    // report is held (it opens every field call).
    void DeliverPendingReports();
    void DeliverReports();

    Environment& env_;
    // The files are the engine's own types, kept out of this header.
    struct Files;
    std::unique_ptr<Files> files_;
    File& dbf_;
    MemoFile& memo_;
    std::string path_;
    std::string alias_;
    int workArea_ = 0;
    bool exclusive_ = false;
    bool readOnly_ = false;
    int lastOsError_ = 0;
    TableError lastError_;
    std::uint8_t version_ = 0x03;
    std::uint8_t codePage_ = 0x03;
    std::uint16_t headerSize_ = 0;
    RecordLayout layout_;
    std::vector<bool> binary_;  // per field: memo written as binary block
    bool encrypted_ = false;
    bool keyed_ = false;  // the password is set: records and memos are deciphered
    std::uint8_t key_[32] = {};
    std::uint8_t salt_[12] = {};
    std::uint8_t check_[2] = {};
    std::vector<std::uint8_t> cipher_;  // a record image on its way to the file

    std::vector<std::uint8_t> buffer_;
    std::uint32_t recNo_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool dirty_ = false;
    bool appendPending_ = false;
    bool autoLocked_ = false;  // the current record's lock was taken by Append/Commit

    std::vector<std::uint32_t> locks_;
    bool fileLocked_ = false;
    // Which lock offsets this handle takes: those of a table with a structural index, those of
    // one without, or both (an index beside a table whose header does not announce it: another
    // engine may take either).
    bool structuralLocks_ = true;
    bool plainLocks_ = false;

    std::unique_ptr<IndexHooks> index_;
    std::unique_ptr<QueryBitmap> filter_;
    std::string queryText_;
    std::vector<std::uint8_t> scratch_;
    std::string evalText_;
    std::unique_ptr<Expression> evalExpr_;
    Expression* CachedExpr(std::string_view cp1252);

    int reportDepth_ = 0;
    struct PendingReport {
        TableError error;
        int workArea;  // as it was then (Close gives it back before the reports go out)
    };
    std::vector<PendingReport> pendingReports_;
};

// The field calls of the current record on a record image the caller keeps instead, such as an
// edit buffer of RecordSize() bytes taken from RecordBuffer() (or blank): the same encodings and
// checks, the same errors reported, so that a value reads and writes alike in either place.
// Fields go by their 0-based index; an index out of range is reported as an unknown field.
// Nothing reaches the file until the image goes in through SetRecordBuffer. A memo field has
// no content in an image (its reference belongs to the stored record): GetAnsi, ReplaceAnsi
// and ReplaceString of it are refused (3600); the other calls treat it as the current record's
// calls do, and ReplaceEmpty drops the reference.
class ImageFields {
  public:
    ImageFields(Table& table, std::uint8_t* image) : table_(table), image_(image) {}

    std::string GetAnsi(int field);  // CP1252 bytes, full width
    double GetDouble(int field);
    std::int32_t GetLong(int field);
    bool GetLogical(int field);
    double GetDate(int field);  // whole days; 0 also for the empty date, as Table::GetDate
    // Blanks (or zero bytes) only; a logical field also when it holds "?".
    bool IsBlank(int field);

    bool ReplaceAnsi(int field, std::string_view cp1252);
    bool ReplaceString(int field, std::string_view utf8);
    bool ReplaceDouble(int field, double v);
    bool ReplaceLogical(int field, bool v);
    bool ReplaceDate(int field, double days);
    bool ReplaceDateString(int field, std::string_view yyyymmdd);
    bool ReplaceEmpty(int field);

  private:
    const FieldDesc* Field(int field, bool memoAllowed);
    const FieldDesc* Typed(int field, char type);

    Table& table_;
    std::uint8_t* image_;
};

}  // namespace xbase
