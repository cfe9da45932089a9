#pragma once
// The length a fixed record announces for a text blob that travels beside it.

#include <cstdint>
#include <string_view>

#include "tables/TXBlobs.h"

namespace documents {

// A plain text that does not end in a zero byte counts one byte more: the reader of the record
// adds the zero.
inline std::int32_t RecordBlobLength(std::string_view blob) {
    auto n = static_cast<std::int32_t>(blob.size());
    if (!blob.empty() && !IsTXBlob(blob) && blob.back() != '\0') ++n;
    return n;
}

}  // namespace documents
