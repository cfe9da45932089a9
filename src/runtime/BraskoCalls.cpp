/*
 * Gives callers the master-data interface of the current library and builds the call records its
 * pickers take.
 */
#include "runtime/BraskoCalls.h"

#include <cstring>

namespace runtime {

IBraskoMasterData& BraskoData() {
    if (auto* data = dynamic_cast<IBraskoMasterData*>(&Brasko())) return *data;
    static TBraskoNone none;
    return none;
}

TBraskoCallRec MakeBraskoCallRec(std::uint32_t owner, std::string_view caption, std::int32_t flags,
                                 std::string_view searchText, std::size_t searchLength) {
    TBraskoCallRec rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.Owner = owner;
    rec.Caption = caption;
    rec.Flags = flags;
    rec.SuchText = rtl::Utf8Left(searchText, searchLength);
    return rec;
}

}  // namespace runtime
