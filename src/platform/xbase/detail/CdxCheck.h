#pragma once
// Structure check of a compound index file: walks every page of every tag and of the tag
// directory and reports what breaks the file's rules. Used by the tests and the fuzz target,
// and by anyone who needs to know whether an index can be trusted.

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

class CdxFile;

struct CdxCheckOptions {
    std::uint32_t maxRecNo = 0xFFFFFFFFu;  // record numbers must lie in 1..maxRecNo
    bool reportUnusedPages = true;         // pages neither in a tree nor in the free list
};

// Empty when the file is sound: keys in (key, record) order within and across pages, every
// interior key the last key of its child, leaves all on one level, sibling links matching the
// level order, record numbers in range, the free list acyclic and apart from every tree, each
// page used once.
std::vector<std::string> CdxCheck(CdxFile& file, const CdxCheckOptions& options = {});

}  // namespace xbase
