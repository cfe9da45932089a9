#pragma once
// Checks a fixed record against the layout other programs use: one table of
// (member, offset, size) per record.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace runtime::testing {

struct LayoutMember {
    const char* name;
    std::size_t offset, size;          // as compiled
    std::size_t wantOffset, wantSize;  // as the other side lays it out
};
#define VELCON_LAYOUT_MEMBER(T, f, off, sz)       \
    ::runtime::testing::LayoutMember {            \
#f, offsetof(T, f), sizeof(T::f), off, sz \
    }

inline void ExpectLayout(const std::vector<LayoutMember>& members, std::size_t size, std::size_t wantSize) {
    EXPECT_EQ(size, wantSize);
    for (const LayoutMember& m : members) {
        EXPECT_EQ(m.offset, m.wantOffset) << m.name;
        EXPECT_EQ(m.size, m.wantSize) << m.name;
    }
}

}  // namespace runtime::testing
