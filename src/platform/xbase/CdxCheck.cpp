/*
 * Verifies an index file by walking everything reachable from its header and collecting the
 * findings as texts. Each page is claimed once, by a header, a tree node or the free list, so
 * double use, cycles and lost pages show up in one table. The trees go first and the free list
 * after them; CheckTree resets the per-tree state, Walk fills it while recursing, and the sibling
 * links are compared last. Findings do not stop the check, but an exception that reaches CdxCheck
 * does.
 */
#include "platform/xbase/detail/CdxCheck.h"

#include <cstring>
#include <exception>
#include <map>
#include <string>

#include "platform/xbase/detail/CdxFile.h"
#include "platform/xbase/detail/ByteOrder.h"

namespace xbase {

namespace {

class Checker {
  public:
    Checker(CdxFile& file, const CdxCheckOptions& options) : file_(file), opt_(options) {}

    void Run() {
        // Held for the whole run, so that no other process changes the file between two pages.
        // Locks taken inside, as by Tags(), only nest in it.
        CdxFile::Read lock(file_);
        // A partial page at the end is not counted; a reference to it is reported as outside the
        // file.
        pages_ = static_cast<std::uint32_t>(file_.FileSize() / kCdxPageSize);
        owner_.assign(pages_, 0);
        Claim(0, "Kopf");
        Claim(kCdxPageSize, "Kopf");
        // In the directory the "record number" of an entry is the offset of a tag header, so the
        // record range is not checked there.
        CheckTree(file_.Directory(), "Tagverzeichnis", false);
        for (CdxTag* tag : file_.Tags()) {
            Claim(tag->HeaderOffset(), "Tagkopf " + tag->Name());
            Claim(tag->HeaderOffset() + kCdxPageSize, "Tagkopf " + tag->Name());
            CheckTree(*tag, "Tag " + tag->Name(), true);
        }
        // Runs after the trees, so that a page which is both in use and free is reported under the
        // free list.
        CheckFreeList();
        if (opt_.reportUnusedPages)
            for (std::uint32_t i = 0; i < pages_; ++i)
                if (!owner_[i]) Problem("Seite " + Hex(i * kCdxPageSize) + " ist weder belegt noch frei");
    }

    std::vector<std::string> problems;

  private:
    static std::string Hex(std::uint32_t v) {
        char b[16];
        std::snprintf(b, sizeof b, "0x%X", v);
        return b;
    }
    void Problem(std::string s) {
        // A badly broken file could give a message per entry; the cap keeps the list at 200.
        if (problems.size() < 200) problems.push_back(std::move(s));
    }
    // Enters one page in the table of used pages. False means that the page must not be followed:
    // the offset is no multiple of the page size, lies beyond the file, or was claimed before. The
    // last case also ends the walk of a tree that points back into itself.
    bool Claim(std::uint32_t off, const std::string& who) {
        if (off % kCdxPageSize || off / kCdxPageSize >= pages_) {
            Problem(who + ": Seite " + Hex(off) + " außerhalb der Datei");
            return false;
        }
        if (owner_[off / kCdxPageSize]) {
            Problem(who + ": Seite " + Hex(off) + " mehrfach verwendet");
            return false;
        }
        owner_[off / kCdxPageSize] = 1;
        return true;
    }

    // One tree level, in the order of the walk: entry i of each vector belongs to the same page,
    // with the links that page holds.
    struct LevelInfo {
        std::vector<std::uint32_t> pages;
        std::vector<std::uint32_t> lefts, rights;
    };

    // Walks the subtree at `off`; fills the last key of the subtree into lastKey/lastRec.
    bool Walk(const CdxTag& tag, const std::string& who, std::uint32_t off, int depth, bool isRoot,
              bool checkRecs) {
        // Bounds the recursion on a damaged file.
        if (depth > 32) {
            Problem(who + ": Baum zu tief");
            return false;
        }
        if (!Claim(off, who)) return false;
        CdxNode node;
        try {
            file_.ReadNode(tag, off, node);
        } catch (const std::exception& e) {
            Problem(who + ": Seite " + Hex(off) + ": " + e.what());
            return false;
        }
        if (node.Root() != isRoot) Problem(who + ": Wurzelkennung falsch in " + Hex(off));
        if (levels_.size() <= std::size_t(depth)) levels_.resize(depth + 1);
        // Children are visited from left to right, so the pages of a level are appended in key
        // order; CheckTree relies on that to derive the expected neighbours.
        levels_[depth].pages.push_back(off);
        levels_[depth].lefts.push_back(node.left);
        levels_[depth].rights.push_back(node.right);
        std::size_t kl = tag.KeyLength();
        if (node.Leaf()) {
            CheckLeafLayout(who, off, node.count, kl);
            if (leafDepth_ < 0) leafDepth_ = depth;
            if (leafDepth_ != depth) Problem(who + ": Blätter auf verschiedenen Ebenen");
            if (node.count == 0 && !isRoot) Problem(who + ": leeres Blatt " + Hex(off));
            for (int i = 0; i < node.count; ++i) {
                const std::uint8_t* k = node.keys.data() + i * kl;
                std::uint32_t r = node.recNos[i];
                if (checkRecs && (r < 1 || r > opt_.maxRecNo))
                    Problem(who + ": Satznummer " + std::to_string(r) + " außerhalb");
                // The previous entry is kept from leaf to leaf, so the order is checked across
                // page borders too. Equal keys must have rising record numbers: (A,3) may follow
                // (A,2), but neither (A,2) nor (A,5).
                if (havePrev_) {
                    int c = std::memcmp(prevKey_.data(), k, kl);
                    if (c > 0 || (c == 0 && prevRec_ >= r))
                        Problem(who + ": Reihenfolge falsch bei Satz " + std::to_string(r));
                }
                prevKey_.assign(k, k + kl);
                prevRec_ = r;
                havePrev_ = true;
                ++keys_;
            }
            // Tells the caller whether this leaf has left its last entry in prevKey_ and prevRec_.
            return node.count > 0;
        }
        if (node.count == 0) {
            Problem(who + ": leerer Knoten " + Hex(off));
            return false;
        }
        bool any = false;
        for (int i = 0; i < node.count; ++i) {
            bool sub = Walk(tag, who, node.children[i], depth + 1, false, checkRecs);
            any = any || sub;
            if (sub && havePrev_) {
                // Right after the child's walk the previous entry is the last one of its subtree,
                // and the parent's entry has to repeat exactly that key and record.
                if (std::memcmp(prevKey_.data(), node.keys.data() + i * kl, kl) != 0 ||
                    prevRec_ != node.recNos[i])
                    Problem(who + ": Knotenschlüssel ist nicht der letzte des Kindes in " + Hex(off));
            }
        }
        return any;
    }

    // What other engines rely on when they add to a leaf: the free-space count and the bit
    // masks of the entry info must agree with the entries.
    void CheckLeafLayout(const std::string& who, std::uint32_t off, int count, std::size_t kl) {
        const std::uint8_t* p = file_.PageData(off);
        if (count == 0) return;
        int rb = p[20], db = p[21], tb = p[22], nb = p[23];
        std::uint32_t recMask = GetLe32(p + 14);
        auto mask = [](int bits) { return bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1); };
        // With 16, 4 and 4 bits in 3 bytes the masks must be 0xFFFF, 0x0F and 0x0F, and the 24
        // bits just fit.
        if (recMask != mask(rb) || p[18] != mask(db) || p[19] != mask(tb) || rb + db + tb > nb * 8) {
            Problem(who + ": Bitmasken des Blatts " + Hex(off) + " passen nicht zu den Bitbreiten");
            return;
        }
        // Counts each entry's info bytes plus the key bytes really stored. Ten entries of 3 bytes
        // with 5 stored bytes each use 30 + 50 = 80, which leaves 408 of the 488 bytes free.
        int used = count * nb;
        for (int i = 0; i < count; ++i) {
            std::uint64_t v = 0;
            for (int b = nb - 1; b >= 0; --b)
                v = (v << 8) | p[24 + i * nb + b];
            int dup = static_cast<int>((v >> rb) & p[18]), trail = static_cast<int>((v >> (rb + db)) & p[19]);
            used += static_cast<int>(kl) - dup - trail;
        }
        int free = GetLe16(p + 12);
        if (free != 488 - used)
            Problem(who + ": Freiraum des Blatts " + Hex(off) + " ist " + std::to_string(free) +
                    ", richtig wäre " + std::to_string(488 - used));
    }

    void CheckTree(const CdxTag& tag, const std::string& who, bool checkRecs) {
        // The state belongs to one tree; a key left from the tag before would be compared with the
        // first key of this one.
        levels_.clear();
        leafDepth_ = -1;
        havePrev_ = false;
        keys_ = 0;
        prevKey_.clear();
        std::uint32_t root;
        try {
            root = file_.RootOf(tag);
        } catch (const std::exception& e) {
            Problem(who + ": " + e.what());
            return;
        }
        Walk(tag, who, root, 0, true, checkRecs);
        for (auto& lv : levels_) {
            for (std::size_t i = 0; i < lv.pages.size(); ++i) {
                // The first page of a level has no left neighbour and the last one no right
                // neighbour; all others must name the pages visited just before and after them.
                std::uint32_t expLeft = i ? lv.pages[i - 1] : kCdxNoPage;
                std::uint32_t expRight = i + 1 < lv.pages.size() ? lv.pages[i + 1] : kCdxNoPage;
                if (lv.lefts[i] != expLeft || lv.rights[i] != expRight)
                    Problem(who + ": Geschwisterverweise falsch in " + Hex(lv.pages[i]));
            }
        }
    }

    void CheckFreeList() {
        std::uint32_t off;
        try {
            off = file_.FreeListHead();
        } catch (const std::exception& e) {
            Problem(std::string("Freiliste: ") + e.what());
            return;
        }
        // A list cannot have more members than the file has pages.
        std::uint32_t guard = pages_ + 1;
        while (off != kCdxNoPage && off != 0) {
            if (guard-- == 0) {
                Problem("Freiliste zyklisch");
                return;
            }
            if (!Claim(off, "Freiliste")) return;
            const std::uint8_t* p = file_.PageData(off);
            off = GetLe32(p);
        }
    }

    CdxFile& file_;
    CdxCheckOptions opt_;
    std::uint32_t pages_ = 0;
    // One byte per page, indexed by offset / page size; non-zero once claimed.
    std::vector<std::uint8_t> owner_;
    std::vector<LevelInfo> levels_;
    int leafDepth_ = -1;
    bool havePrev_ = false;
    std::vector<std::uint8_t> prevKey_;
    std::uint32_t prevRec_ = 0;
    std::uint64_t keys_ = 0;
};

}  // namespace

std::vector<std::string> CdxCheck(CdxFile& file, const CdxCheckOptions& options) {
    Checker c(file, options);
    try {
        c.Run();
    } catch (const std::exception& e) {
        // What was found before the exception is kept, and its message becomes the last entry.
        c.problems.push_back(e.what());
    }
    return c.problems;
}

}  // namespace xbase
