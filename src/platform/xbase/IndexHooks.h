#pragma once
// The seam between the table's record layer and the index layer (the compound index file).
//
// The record layer (Table) owns the DBF, the record buffer and the filter; an index object
// that owns the open index file attaches to a table with Table::AttachIndex() and then
//  - is told of every change of a record image (append, replace, delete, recall) while the
//    record layer still holds the record's lock (the header lock for appends), and
//  - takes over navigation while an order (tag) is active: the table asks it for the
//    first/last/next/previous record in key order, for seeks, key values, key counts and
//    scopes. In natural order (order 0) the table navigates by record number itself.
// The index uses the table only through IndexedTable below.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xbase/Expression.h"
#include "platform/xbase/Record.h"
#include "platform/xbase/Value.h"

namespace xbase {

// What the index layer may use of its table.
class IndexedTable {
  public:
    virtual ~IndexedTable() = default;

    virtual const RecordLayout& Layout() const = 0;
    // Full path of the DBF file (the index file lies beside it).
    virtual const std::string& FileName() const = 0;
    virtual bool IsExclusive() const = 0;
    virtual bool IsReadOnly() const = 0;

    // Records in the file; in shared mode re-read from the header.
    virtual std::uint32_t RecordCount() = 0;
    // Copies the stored image of record `recNo` (1-based) into `buffer` (Layout().recordSize
    // bytes). False when the record does not exist or cannot be read.
    virtual bool ReadRecord(std::uint32_t recNo, std::uint8_t* buffer) = 0;

    // True when navigation may stop on `recNo`: it lies in the active query bitmap and is not
    // hidden by the deleted setting. `HasFilter()` false means every record is visible, so the
    // index need not ask.
    virtual bool HasFilter() const = 0;
    virtual bool Visible(std::uint32_t recNo) = 0;

    // Parses a key or FOR expression against this table's layout (QKeyVal resolves through
    // the table). nullptr on error, with the engine code and detail.
    virtual std::unique_ptr<Expression> CompileExpression(std::string_view source, int& errorCode,
                                                          std::string& errorDetail) = 0;

    // Reports an engine error (code as in the error table, detail e.g. the file name) through
    // the environment's error callback.
    virtual void ReportError(int code, std::string_view detail) = 0;

    // Whether another handle has the table open (then writes of others may be under way).
    virtual bool OpenedElsewhere() { return false; }

    // The index layer made a compound index file beside the table: the table's header says so
    // from now on (where it can), as other engines expect.
    virtual void CompoundIndexMade() {}
};

enum class RecordChange { Append, Replace, Delete, Recall };

class IndexHooks {
  public:
    virtual ~IndexHooks() = default;

    // --- Maintenance ------------------------------------------------------------------------
    // Called for every record image the table writes, before the write becomes visible to
    // other handles, inside the record's lock. An appended record is reported once, as Append
    // with `oldImage` null, when its image (with the values written after the append) is first
    // committed; later writes are Replace with the stored image as `oldImage`.
    // Delete and recall change only byte 0 (FOR conditions with DELETED() depend on it).
    // Returning false makes the table report the failure and return its failure value;
    // the record image is still written.
    virtual bool RecordChanged(RecordChange kind, std::uint32_t recNo, const std::uint8_t* oldImage,
                               const std::uint8_t* newImage) = 0;
    // The image last reported to RecordChanged could not be written to the table: the index
    // now holds keys the table does not, so it must not be trusted from here on.
    virtual void RecordWriteFailed(std::uint32_t recNo) = 0;
    // The image last reported to RecordChanged (true) is in the table now. Until then the
    // index may keep its file marked as being written, so that an interruption in between is
    // seen by the next open.
    virtual void RecordWritten(std::uint32_t recNo) { (void)recNo; }

    // After pack or zap the record numbers changed: rebuild every tag from the table.
    virtual bool Rebuild() = 0;
    // Commit: write what is buffered to the index file.
    virtual bool Flush() = 0;

    // --- Orders -------------------------------------------------------------------------------
    // Tags are numbered from 1 in file order; order 0 is the natural (record number) order.
    virtual int TagCount() const = 0;
    virtual std::string TagName(int order) const = 0;        // upper case, at most 10 chars
    virtual int TagByName(std::string_view name) const = 0;  // 0 when there is none
    virtual std::string KeyExpression(int order) const = 0;
    virtual std::string ForExpression(int order) const = 0;  // empty when none
    virtual bool SelectOrder(int order) = 0;                 // false for an unknown order
    virtual int CurrentOrder() const = 0;
    // Type of the active order's key: Character, Numeric or Date.
    virtual ValueType KeyType() const = 0;

    // --- Navigation in the active order (only called while CurrentOrder() > 0) -----------------
    // Each call moves the index cursor and returns the record it now stands on, or 0 when it ran
    // off the end (Top/Next: end of file; Bottom/Prev: beginning). Only keys inside the scope and
    // records for which IndexedTable::Visible() holds count. A descending tag, or a flipped one,
    // walks the keys from the highest.
    virtual std::uint32_t Top() = 0;
    virtual std::uint32_t Bottom() = 0;
    virtual std::uint32_t Next() = 0;
    virtual std::uint32_t Prev() = 0;
    // The table went to `rec` by record number: put the cursor on that record's key, so that
    // Next/Prev continue from there. False when the record has no key in the order.
    virtual bool Sync(const RecordView& rec) = 0;

    struct SeekResult {
        bool found = false;
        std::uint32_t recNo = 0;  // where the cursor stands; 0 = end of file
    };
    // Seeks `key` in the active order. Character keys compare non-exactly: a shorter key
    // matches every key it begins with. A Character key on a Numeric or Date order is
    // converted (number text; "yyyymmdd"). Not found: with softSeek the cursor stands on the
    // next greater key (0 when there is none), without it at end of file.
    virtual SeekResult Seek(const Value& key, bool softSeek) = 0;

    // The current record's key in the active order; false when the cursor stands on no key.
    virtual bool CurrentKey(Value& key) = 0;
    // Keys of the active order inside the scope whose records are visible.
    virtual std::uint32_t KeyCount() = 0;

    // Scope of the active order: keys from `low` to `high`, compared like seeks (a shorter key
    // bound covers every key it begins with). A null bound is open. Returns 0 or an engine code
    // (6215 when low > high). ClearScope removes both bounds.
    virtual int SetScope(const Value* low, const Value* high) = 0;
    virtual void ClearScope() = 0;

    // Descending flip of the active order (toggles); IsDescending is the direction now in use.
    virtual void Flip() = 0;
    virtual bool IsDescending() const = 0;

    // QKeyVal("tag"): the key `rec` would have in tag `tagName`, as text (numeric and date keys
    // in their text form: STR(x,20,6) resp. DTOS). False when there is no such tag or its FOR
    // condition excludes the record.
    virtual bool KeyOf(std::string_view tagName, const RecordView& rec, std::string& key) = 0;
};

}  // namespace xbase
