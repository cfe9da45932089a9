#pragma once
// The one way of TNbxTable's typed field calls (Get*, Replace*, blobs) to the record they read
// and write. Two buffers can hold that record:
//  - the engine's current record (TEngineRecord): in speed mode, and while the data set is
//    closed;
//  - the data set's edit buffer (TDataSet::BufferRecord): in data-set mode, with its pending
//    blobs, its state check (writes only while editing or inserting) and its calculated fields.
// Both have the engine code every field value (xbase::Table and xbase::ImageFields), so a value
// reads and writes alike in either mode and every check exists once, in the engine. TNbxTable
// picks the buffer (TNbxTable::Record()); the checks of its own (a number too wide for its field
// is refused with the table's message, an empty text or date writes the empty value) stand in
// front of this interface, once for both.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {
class Table;
}

namespace tables {

class TRecordAccess {
  public:
    virtual ~TRecordAccess() = default;

    // Fields by name. Text is CP1252 as stored: character fields at full width; memo fields
    // give and take their content. An unknown field is reported as the engine reports one
    // (error 1500) and gives the empty value or false.
    virtual std::string GetAnsi(std::string_view field) = 0;
    virtual double GetDouble(std::string_view field) = 0;
    virtual std::int32_t GetLong(std::string_view field) = 0;
    virtual bool GetLogical(std::string_view field) = 0;
    virtual double GetDate(std::string_view field) = 0;  // whole days, 0 = empty

    virtual bool ReplaceAnsi(std::string_view field, std::string_view cp1252) = 0;
    virtual bool ReplaceDouble(std::string_view field, double v) = 0;
    virtual bool ReplaceLogical(std::string_view field, bool v) = 0;
    virtual bool ReplaceDate(std::string_view field, double days) = 0;
    virtual bool ReplaceDateString(std::string_view field, std::string_view yyyymmdd) = 0;
    virtual bool ReplaceEmpty(std::string_view field) = 0;

    // Memo (blob) fields: the stored bytes; an empty blob clears the field.
    virtual bool GetBlob(std::string_view field, std::string& bytes) = 0;
    virtual std::size_t GetBlobLength(std::string_view field) = 0;
    virtual bool PutBlob(std::string_view field, std::string_view bytes) = 0;
};

// The engine's current record: every call is the engine's own.
class TEngineRecord final : public TRecordAccess {
  public:
    explicit TEngineRecord(xbase::Table& table) : table_(table) {}

    std::string GetAnsi(std::string_view field) override;
    double GetDouble(std::string_view field) override;
    std::int32_t GetLong(std::string_view field) override;
    bool GetLogical(std::string_view field) override;
    double GetDate(std::string_view field) override;
    bool ReplaceAnsi(std::string_view field, std::string_view cp1252) override;
    bool ReplaceDouble(std::string_view field, double v) override;
    bool ReplaceLogical(std::string_view field, bool v) override;
    bool ReplaceDate(std::string_view field, double days) override;
    bool ReplaceDateString(std::string_view field, std::string_view yyyymmdd) override;
    bool ReplaceEmpty(std::string_view field) override;
    bool GetBlob(std::string_view field, std::string& bytes) override;
    std::size_t GetBlobLength(std::string_view field) override;
    bool PutBlob(std::string_view field, std::string_view bytes) override;

  private:
    xbase::Table& table_;
};

}  // namespace tables
