#pragma once
// The compound index of one table, as the table's index layer: keeps every tag current on
// every record change and navigates in key order while an order is active.
//
// Use: open (or create) it for an open table and attach it:
//     int code; std::string detail;
//     auto index = CdxIndex::Open(table, code, detail);   // nullptr: missing or damaged
//     if (!index) index = CdxIndex::Create(table, defs, code, detail);
//     table.AttachIndex(std::move(index));
// Hand-filled tags are ordinary tags in the file; the table framework marks them after opening
// (SetHandFilled) and then adds and removes their keys itself (AddKey/DeleteKey).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/xbase/IndexHooks.h"

namespace xbase {

// The index file's own types (detail/CdxFile.h).
class CdxFile;
struct CdxTagBuild;

struct CdxTagDef {
    std::string name;     // at most 10 characters (longer names are cut), stored upper-cased
    std::string keyExpr;  // xBase expression, CP1252
    std::string forExpr;  // empty: every record
    bool descending = false;
    bool unique = false;
    bool handFilled = false;  // created empty; the table adds its keys itself
};

class CdxIndex final : public IndexHooks {
  public:
    ~CdxIndex() override;

    // "X.DBF" -> "X.CDX" ("x.dbf" -> "x.cdx"); an existing file of other case is found.
    static std::string IndexFileName(const std::string& dbfPath);

    // Opens the index file beside the table and compiles every tag's expressions. nullptr when
    // the file is missing, damaged or its expressions do not compile against the table; then
    // `errorCode` is the engine code (1800 missing, 800 damaged, or the expression's code) and
    // `errorDetail` says what. Nothing is reported through the table.
    static std::unique_ptr<CdxIndex> Open(IndexedTable& table, int& errorCode, std::string& errorDetail);
    // Creates (or replaces) the index file with these tags in this order and fills them from the
    // table's records.
    static std::unique_ptr<CdxIndex> Create(IndexedTable& table, const std::vector<CdxTagDef>& tags,
                                            int& errorCode, std::string& errorDetail);

    // Adds a tag as the last order, filled from the table (unless hand-filled). Returns its
    // order number, 0 on failure (reported).
    int AddTag(const CdxTagDef& def);
    bool DeleteTag(std::string_view name);
    void SetHandFilled(int order, bool handFilled);
    bool IsHandFilled(int order) const;
    // Keys of hand-filled tags: the value is turned into the tag's key like a seek key (padded).
    bool AddKey(int order, const Value& key, std::uint32_t recNo);
    bool DeleteKey(int order, const Value& key, std::uint32_t recNo);
    // The counter at byte 8 of the file (what ModifiedOnDisk reads).
    std::uint32_t UpdateCounter();
    // The file's mark of writes under way: not 0 while a handle writes, or after a writer was
    // interrupted (0 also when the file cannot be read).
    std::uint32_t PendingMark();
    CdxFile& File() { return *file_; }

    // --- IndexHooks ---------------------------------------------------------------------------
    bool RecordChanged(RecordChange kind, std::uint32_t recNo, const std::uint8_t* oldImage,
                       const std::uint8_t* newImage) override;
    void RecordWriteFailed(std::uint32_t recNo) override;
    void RecordWritten(std::uint32_t recNo) override;
    // Whether every tag that holds a key of each record (no FOR condition, not hand-filled)
    // holds as many keys as the table has records (with conditions only: each tag as many as
    // records meet its condition). False also when the file cannot be read.
    bool KeysMatchRecords();
    bool Rebuild() override;
    bool Flush() override;

    int TagCount() const override;
    std::string TagName(int order) const override;
    int TagByName(std::string_view name) const override;
    std::string KeyExpression(int order) const override;
    std::string ForExpression(int order) const override;
    bool SelectOrder(int order) override;
    int CurrentOrder() const override { return order_; }
    ValueType KeyType() const override;

    std::uint32_t Top() override;
    std::uint32_t Bottom() override;
    std::uint32_t Next() override;
    std::uint32_t Prev() override;
    bool Sync(const RecordView& rec) override;
    SeekResult Seek(const Value& key, bool softSeek) override;
    bool CurrentKey(Value& key) override;
    std::uint32_t KeyCount() override;
    int SetScope(const Value* low, const Value* high) override;
    void ClearScope() override;
    void Flip() override;
    bool IsDescending() const override;
    bool KeyOf(std::string_view tagName, const RecordView& rec, std::string& key) override;

  private:
    struct TagState;
    explicit CdxIndex(IndexedTable& table);
    bool Attach(int& errorCode, std::string& errorDetail);
    bool Prepare(TagState& t, int& errorCode, std::string& errorDetail);
    bool KeyFor(TagState& t, const RecordView& rec, std::uint8_t* out);
    bool SeekKeyBytes(const TagState& t, const Value& v, std::vector<std::uint8_t>& out, bool pad);
    bool BuildAll(std::vector<CdxTagBuild>& builds, const std::vector<CdxTagDef>& defs);
    bool Fail(const char* what, const std::exception& e);
    // Runs the body of a public method and turns an exception into the index's report (Fail)
    // and `onFailure`. The body's lock guard has given the lock back by then, so the report's
    // callback may wait for the user.
    template <class Body>
    std::invoke_result_t<Body&> Guarded(const char* what, std::invoke_result_t<Body&> onFailure, Body&& body);
    TagState* Active() const;
    // Moves in walk order (descending aware); -1 back, +1 forward.
    bool Step(TagState& t, int dir);
    bool Edge(TagState& t, int dir);
    bool InScope(const TagState& t) const;
    bool BeforeLow(const TagState& t) const;
    bool AfterHigh(const TagState& t) const;
    std::uint32_t Settle(TagState& t, int dir);
    // Steps inside the cursor's leaf without the lock while the file is unchanged; `done` false
    // when the step needs the file (then the cursor may stand on a later, invisible entry).
    std::uint32_t StepUnlocked(TagState& t, int dir, bool& done);
    bool Walking(const TagState& t) const;
    // The first key of `recNo` in a hand-filled tag (its bytes); nullptr when it has none.
    const std::string* HandKey(TagState& t, std::uint32_t recNo);

    friend class CdxIndexGuard;
    void Revalidate();

    IndexedTable& table_;
    int buildError_ = 0;
    std::string buildDetail_;
    std::string path_;
    std::unique_ptr<CdxFile> file_;
    std::vector<std::unique_ptr<TagState>> tags_;
    int order_ = 0;
    std::vector<std::uint8_t> record_;
    // A record write in progress: the file's update stays open (and locked) from RecordChanged
    // until the table wrote the record.
    bool holding_ = false;
};

}  // namespace xbase
