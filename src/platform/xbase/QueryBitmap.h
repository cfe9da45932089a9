#pragma once
// A set of record numbers as a bitmap (bit n-1 = record n): the result of a query and the
// filter a table navigates through while it is active.

#include <cstdint>
#include <vector>

namespace xbase {

class QueryBitmap {
  public:
    QueryBitmap() = default;
    explicit QueryBitmap(std::uint32_t records, bool allSet = false) { Resize(records, allSet); }

    std::uint32_t Size() const { return size_; }
    // New records (beyond the old size) get `value`.
    void Resize(std::uint32_t records, bool value = false);
    bool Test(std::uint32_t recNo) const {
        if (recNo == 0 || recNo > size_) return false;
        return (words_[(recNo - 1) >> 6] >> ((recNo - 1) & 63)) & 1u;
    }
    // Records beyond the size are added (cleared) first.
    void Set(std::uint32_t recNo, bool on = true);
    void SetAll(bool on);
    std::uint32_t Count() const;
    // Combination over the common records; records beyond the other's size count as clear.
    void And(const QueryBitmap& o);
    void Or(const QueryBitmap& o);
    void Not();
    // The first/last set record at or after/before `from`, 0 when none.
    std::uint32_t NextSet(std::uint32_t from) const;
    std::uint32_t PrevSet(std::uint32_t from) const;

  private:
    void TrimTail();
    std::vector<std::uint64_t> words_;
    std::uint32_t size_ = 0;
};

}  // namespace xbase
