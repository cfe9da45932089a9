#pragma once
// The layout of a DBF record: where each field lies in the record image.

#include <cstdint>
#include <string_view>
#include <vector>

namespace xbase {

struct FieldDesc {
    char name[11] = {};        // upper case, zero-terminated
    char type = 'C';           // C, N, D, L, M (memo fields are 10-byte block numbers)
    std::uint16_t offset = 0;  // from the start of the record image (byte 0 is the deletion flag)
    std::uint8_t width = 0;
    std::uint8_t decimals = 0;
};

// The record image is `recordSize` bytes: byte 0 is ' ' or '*' (deleted), then the fields.
struct RecordLayout {
    std::vector<FieldDesc> fields;
    std::uint16_t recordSize = 1;

    // 0-based field index by name (case-insensitive), -1 when there is no such field.
    int Find(std::string_view name) const;
};

// A record as expressions and the index layer see it.
struct RecordView {
    const std::uint8_t* data = nullptr;  // recordSize bytes
    std::uint32_t recNo = 0;             // 0 for a buffer that is not (yet) a stored record
    bool Deleted() const { return data && data[0] == '*'; }
};

}  // namespace xbase
