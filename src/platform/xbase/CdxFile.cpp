/*
 * Keeps an index file of several tags, each a B+-tree of (key, record) pairs in fixed-size pages,
 * and the directory naming the tags is such a tree too. Reads and changes run under a byte lock;
 * taking it compares the header's counter with the one last seen and reloads tags and cache when
 * it differs. Changes collect as dirty pages until the outermost update ends and Flush writes
 * them, header first. Inserts and removals descend once and repair the path upwards, while
 * rebuilds make whole trees from sorted entries. Cursors work on a decoded leaf copy and use the
 * generation number to notice that it is stale.
 */
#include "platform/xbase/detail/CdxFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <system_error>

#include "platform/xbase/detail/ByteOrder.h"
namespace xbase {

namespace {

// Byte locked on the index file: exclusive while a process changes the file, shared while it
// reads. Far beyond any real file size, so it never covers data.
constexpr off_t kLockOffset = 0x7FFFFFFE;
// Writes under way (LE32 in the header's reserved bytes): a change of several pages raises it
// in the header before its first page write and lowers it after its last, a record write keeps
// it raised until the record is in the table. Left raised, it says the file was interrupted.
constexpr std::uint32_t kPendingOffset = 24;
constexpr std::uint32_t kHeaderSize = 1024;
constexpr int kLeafDataStart = 24;
constexpr int kLeafSpace = kCdxPageSize - kLeafDataStart;  // 488
// An interior page has a 12-byte head, followed by entries of key, record number and child offset,
// kl + 8 bytes each.
constexpr int kInteriorSpace = kCdxPageSize - 12;          // 500
constexpr std::size_t kMaxCachedPages = 32768;             // 16 MB
constexpr std::uint16_t kAttrRoot = 1;
constexpr std::uint16_t kAttrLeaf = 2;
constexpr std::uint8_t kOptCompact = 0x20;
constexpr std::uint8_t kOptCompound = 0x40;
constexpr std::uint8_t kOptFor = 0x08;
constexpr std::uint8_t kOptUnique = 0x01;

// Zero needs one bit here, not none, so that a field never gets the width 0. Examples: 10 gives 4,
// 255 gives 8, 256 gives 9.
int BitLen(std::uint32_t v) {
    return v == 0 ? 1 : 32 - std::countl_zero(v);
}

[[noreturn]] void Damaged(const char* what) {
    throw CdxError(std::string("Indexdatei beschädigt: ") + what);
}

// The order of the whole tree: key bytes as unsigned values, then the record number. The record
// makes entries with equal keys distinct, so a removal finds exactly its own entry. Only the sign
// of the result counts.
int ComparePair(const std::uint8_t* a, std::uint32_t ra, const std::uint8_t* b, std::uint32_t rb,
                std::size_t kl) {
    int c = std::memcmp(a, b, kl);
    if (c != 0) return c;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

// The order of entries (key, record) for a bottom-up build, without duplicates (they would
// break the tree's order). Sorts compact items whose first eight key bytes (big-endian, so
// that they compare as the bytes do) decide most comparisons; numeric and date keys are
// eight bytes, so for them no key is ever compared byte by byte.
std::vector<std::uint32_t> SortedEntries(const std::vector<std::uint8_t>& keyBytes,
                                         const std::vector<std::uint32_t>& recs, std::size_t kl) {
    // The sort moves these small items instead of the keys; `index` leads back to the full key in
    // the caller's buffer.
    struct Item {
        std::uint64_t head;
        std::uint32_t rec, index;
    };
    const std::uint8_t* keys = keyBytes.data();
    std::size_t n = recs.size(), headLen = std::min<std::size_t>(kl, 8);
    std::vector<Item> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t h = 0;
        const std::uint8_t* k = keys + i * kl;
        // A key shorter than eight bytes is filled up with zeros at the low end, so "AB" becomes
        // 0x4142000000000000 and still compares as its bytes do. All keys of a tag have the same
        // length, so the filling cannot make different keys equal.
        for (std::size_t b = 0; b < 8; ++b)
            h = (h << 8) | (b < headLen ? k[b] : 0);
        items[i] = {h, recs[i], static_cast<std::uint32_t>(i)};
    }
    auto cmp = [&](const Item& a, const Item& b) {
        if (a.head != b.head) return a.head < b.head ? -1 : 1;
        // The heads are equal here, so only the bytes from the ninth on can still decide.
        if (kl > 8) {
            int c = std::memcmp(keys + std::size_t(a.index) * kl + 8, keys + std::size_t(b.index) * kl + 8,
                                kl - 8);
            if (c != 0) return c;
        }
        return a.rec < b.rec ? -1 : (a.rec > b.rec ? 1 : 0);
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return cmp(a, b) < 0; });
    std::vector<std::uint32_t> order;
    order.reserve(n);
    // Equal pairs stand next to each other after the sort, and only the first of a run is taken
    // over. The same key with another record is no duplicate.
    for (std::size_t i = 0; i < n; ++i)
        if (i == 0 || cmp(items[i - 1], items[i]) != 0) order.push_back(items[i].index);
    return order;
}

// Bit widths of the entry info of a leaf holding record numbers up to maxRec.
struct LeafBits {
    int recBits, dupBits, trailBits, bytes;
};
// Each entry packs record number, duplicate count and trailing count into whole bytes. For key
// length 10 and records up to 1000 that is 10 + 4 + 4 = 18 bits, so 3 bytes, and the record field
// widens to 16 bits. Records up to 100000 need 17 + 8 = 25 bits, so 4 bytes with 24 record bits.
LeafBits BitsFor(std::uint32_t maxRec, std::uint16_t kl) {
    LeafBits b{};
    // Both counts run from 0 to the key length inclusive, so the width is that of kl itself.
    b.dupBits = b.trailBits = BitLen(kl);
    int need = BitLen(maxRec) + b.dupBits + b.trailBits;
    // Never fewer than 3 bytes: other engines write no narrower entries, and their changes of a
    // leaf of 2-byte entries go wrong.
    b.bytes = std::max(3, (need + 7) / 8);
    // Bits left over by the rounding go to the record number, up to the 32 a record number has.
    b.recBits = std::min(32, b.bytes * 8 - b.dupBits - b.trailBits);
    return b;
}

// Length of the run of pad bytes at the key's end, which the leaf does not store. A key of nothing
// but pad bytes gives kl.
int TrailCount(const std::uint8_t* key, int kl, std::uint8_t pad) {
    int t = 0;
    while (t < kl && key[kl - 1 - t] == pad)
        ++t;
    return t;
}
int DupCount(const std::uint8_t* a, const std::uint8_t* b, int kl) {
    int d = 0;
    while (d < kl && a[d] == b[d])
        ++d;
    return d;
}

// Stored bytes of key `i` when the key before it in the leaf is `prev` (nullptr: first).
int StoredLen(const std::uint8_t* key, const std::uint8_t* prev, int kl, std::uint8_t pad) {
    int trail = TrailCount(key, kl, pad);
    // The shared prefix may not reach into the trailing pad bytes, or they would be counted twice.
    // With blanks as pad, "AB   " after an equal key has trail 3 and a prefix of 5, cut to 2;
    // nothing is stored for it.
    int dup = prev ? std::min(DupCount(key, prev, kl), kl - trail) : 0;
    return kl - dup - trail;
}

// Space a leaf needs for entries [from, to) of these arrays.
int LeafSize(const std::uint8_t* keys, const std::uint32_t* recs, int from, int to, int kl,
             std::uint8_t pad) {
    std::uint32_t maxRec = 0;
    int sum = 0;
    for (int i = from; i < to; ++i) {
        maxRec = std::max(maxRec, recs[i]);
        // The first entry of the range is measured without a predecessor, because it would be the
        // first of its page and there is nothing to share a prefix with.
        sum += StoredLen(keys + std::size_t(i) * kl, i > from ? keys + std::size_t(i - 1) * kl : nullptr, kl,
                         pad);
    }
    // The widest record number sets the entry width for the whole leaf, so one large number
    // enlarges all entries.
    return (to - from) * BitsFor(maxRec, static_cast<std::uint16_t>(kl)).bytes + sum;
}

// Expands a packed leaf into full keys. Entry infos grow upwards from byte 24 while the key bytes
// grow downwards from the page's end, the first key lying last. Each key takes its prefix from the
// one before, so a leaf can only be decoded from its start.
void DecodeLeaf(const std::uint8_t* p, int kl, std::uint8_t pad, CdxNode& node) {
    int n = node.count;
    node.keys.resize(std::size_t(n) * kl);
    node.recNos.resize(n);
    node.children.clear();
    if (n == 0) return;
    std::uint32_t recMask = GetLe32(p + 14);
    std::uint32_t dupMask = p[18], trailMask = p[19];
    int rb = p[20], db = p[21], nb = p[23];
    // The trailing count sits above the record number and the duplicate count: both together
    // must leave it a place inside the 64 bits read per entry.
    if (nb < 1 || nb > 8 || rb + db + p[22] > nb * 8 || rb > 32 || rb + db >= 64) Damaged("Blattkopf");
    if (n * nb > kLeafSpace) Damaged("Schlüsselzahl");
    int dataEnd = kLeafDataStart + n * nb;
    int pos = kCdxPageSize;
    std::uint8_t* out = node.keys.data();
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* e = p + kLeafDataStart + i * nb;
        // Collects the entry's bytes into one number, the lowest byte first in the page: record
        // number at the bottom, then the duplicate count, then the trailing count.
        std::uint64_t v = 0;
        for (int b = nb - 1; b >= 0; --b)
            v = (v << 8) | e[b];
        std::uint32_t rec = static_cast<std::uint32_t>(v) & recMask;
        int dup = static_cast<int>((v >> rb) & dupMask);
        int trail = static_cast<int>((v >> (rb + db)) & trailMask);
        // The counts must leave a length of zero or more, and the first key of a page has no
        // predecessor to take bytes from. Both have to hold before the copies below.
        if (dup > kl || trail > kl || dup + trail > kl || (i == 0 && dup != 0)) Damaged("Schlüssel");
        int len = kl - dup - trail;
        pos -= len;
        // The key bytes may reach down to the entry infos but not into them; this also keeps pos
        // inside the page.
        if (pos < dataEnd) Damaged("Schlüsseldaten");
        std::uint8_t* k = out + std::size_t(i) * kl;
        // The predecessor has already been expanded in `out`, directly before this key.
        if (dup) std::memcpy(k, k - kl, dup);
        std::memcpy(k + dup, p + pos, len);
        std::memset(k + dup + len, pad, trail);
        node.recNos[i] = rec;
    }
}

void DecodeInterior(const std::uint8_t* p, int kl, CdxNode& node) {
    int n = node.count;
    // The count comes from the page, so it is checked before any entry is read. With key length 10
    // an entry takes 18 bytes and at most 27 fit.
    if (n * (kl + 8) > kInteriorSpace) Damaged("Knotengröße");
    node.keys.resize(std::size_t(n) * kl);
    node.recNos.resize(n);
    node.children.resize(n);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* e = p + 12 + i * (kl + 8);
        std::memcpy(node.keys.data() + std::size_t(i) * kl, e, kl);
        // Record and child stand high byte first here, unlike the sibling links in the page head,
        // which are low byte first.
        node.recNos[i] = GetBe32(e + kl);
        node.children[i] = GetBe32(e + kl + 4);
    }
}

// Packs a node into the page at `p` and is the counterpart of the two decoders. The size is worked
// out before the first byte is written, so a false return leaves the page untouched and the caller
// can split the node. Leaves are compressed anew each time, whatever packing they had when they
// were read.
bool EncodeNode(const CdxNode& node, int kl, std::uint8_t pad, std::uint8_t* p) {
    int n = node.count;
    if (node.Leaf()) {
        std::uint32_t maxRec = 0;
        for (int i = 0; i < n; ++i)
            maxRec = std::max(maxRec, node.recNos[i]);
        LeafBits bits = BitsFor(maxRec, static_cast<std::uint16_t>(kl));
        const std::uint8_t* keys = node.keys.data();
        int used = n * bits.bytes;
        for (int i = 0; i < n; ++i)
            used +=
                StoredLen(keys + std::size_t(i) * kl, i ? keys + std::size_t(i - 1) * kl : nullptr, kl, pad);
        if (used > kLeafSpace) return false;
        // Clears the gap between entry infos and key bytes, which would otherwise keep remains of
        // the former content.
        std::memset(p, 0, kCdxPageSize);
        PutLe16(p, node.attr);
        PutLe16(p + 2, n);
        PutLe32(p + 4, node.left);
        PutLe32(p + 8, node.right);
        PutLe16(p + 12, kLeafSpace - used);
        // A shift by 32 is undefined for a 32-bit value, so the full mask is written out.
        PutLe32(p + 14, bits.recBits >= 32 ? 0xFFFFFFFFu : ((1u << bits.recBits) - 1));
        p[18] = static_cast<std::uint8_t>((1u << bits.dupBits) - 1);
        p[19] = static_cast<std::uint8_t>((1u << bits.trailBits) - 1);
        p[20] = static_cast<std::uint8_t>(bits.recBits);
        p[21] = static_cast<std::uint8_t>(bits.dupBits);
        p[22] = static_cast<std::uint8_t>(bits.trailBits);
        p[23] = static_cast<std::uint8_t>(bits.bytes);
        int pos = kCdxPageSize;
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* k = keys + std::size_t(i) * kl;
            int trail = TrailCount(k, kl, pad);
            // Keys lie one after the other without gaps, so `k - kl` is the key before.
            int dup = i ? std::min(DupCount(k, k - kl, kl), kl - trail) : 0;
            int len = kl - dup - trail;
            pos -= len;
            std::memcpy(p + pos, k + dup, len);
            // Example with 16 record bits and 4 duplicate bits: record 5, duplicate 2 and trailing
            // 3 give 0x320005, stored as the bytes 05 00 32.
            std::uint64_t v = node.recNos[i] | (std::uint64_t(dup) << bits.recBits) |
                              (std::uint64_t(trail) << (bits.recBits + bits.dupBits));
            std::uint8_t* e = p + kLeafDataStart + i * bits.bytes;
            for (int b = 0; b < bits.bytes; ++b)
                e[b] = static_cast<std::uint8_t>(v >> (8 * b));
        }
        return true;
    }
    if (n * (kl + 8) > kInteriorSpace) return false;
    std::memset(p, 0, kCdxPageSize);
    PutLe16(p, node.attr);
    PutLe16(p + 2, n);
    PutLe32(p + 4, node.left);
    PutLe32(p + 8, node.right);
    for (int i = 0; i < n; ++i) {
        std::uint8_t* e = p + 12 + i * (kl + 8);
        std::memcpy(e, node.keys.data() + std::size_t(i) * kl, kl);
        PutBe32(e + kl, node.recNos[i]);
        PutBe32(e + kl + 4, node.children[i]);
    }
    return true;
}

// Answers what EncodeNode would return, without a page to write to; FixAfterRemove asks it before
// it gives up a page.
bool Fits(const CdxNode& node, int kl, std::uint8_t pad) {
    if (node.Leaf())
        return LeafSize(node.keys.data(), node.recNos.data(), 0, node.count, kl, pad) <= kLeafSpace;
    return node.count * (kl + 8) <= kInteriorSpace;
}

// Keys, record numbers and, above the leaves, children are parallel arrays; this and InsertEntry
// change them together with the count so that index i stays one entry.
void EraseEntry(CdxNode& node, int i, int kl) {
    node.keys.erase(node.keys.begin() + std::ptrdiff_t(i) * kl,
                    node.keys.begin() + std::ptrdiff_t(i + 1) * kl);
    node.recNos.erase(node.recNos.begin() + i);
    if (!node.Leaf()) node.children.erase(node.children.begin() + i);
    --node.count;
}
// `key` must not point into node.keys, since the insert may move that buffer while it reads from
// it. For a leaf `child` is ignored.
void InsertEntry(CdxNode& node, int i, int kl, const std::uint8_t* key, std::uint32_t rec,
                 std::uint32_t child) {
    node.keys.insert(node.keys.begin() + std::ptrdiff_t(i) * kl, key, key + kl);
    node.recNos.insert(node.recNos.begin() + i, rec);
    if (!node.Leaf()) node.children.insert(node.children.begin() + i, child);
    ++node.count;
}
const std::uint8_t* KeyAt(const CdxNode& node, int i, int kl) {
    return node.keys.data() + std::size_t(i) * kl;
}

// Directory names are padded to ten bytes; blanks and NULs at the end are dropped.
std::string TrimName(const std::uint8_t* p, int n) {
    std::string s(reinterpret_cast<const char*>(p), n);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}
// Changes only a to z and so does not depend on the locale; other bytes pass unchanged.
std::string UpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}
std::string PoolString(const std::uint8_t* pool, std::uint32_t pos, std::uint32_t len) {
    if (len == 0) return {};
    // Both values come from 16-bit fields, so the sum cannot wrap round.
    if (pos + len > kCdxPageSize) Damaged("Ausdruck");
    const char* s = reinterpret_cast<const char*>(pool + pos);
    // The stored length counts a terminating NUL, so the text ends at the first NUL or, without
    // one, at the given length.
    std::size_t n = strnlen(s, len);
    return std::string(s, n);
}

void PreadAll(int fd, std::uint8_t* buf, std::size_t n, std::uint64_t off) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::pread(fd, buf + done, n - done, static_cast<off_t>(off + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "Index lesen");
        }
        // The file ends before the bytes asked for. Callers ask for whole pages that should exist,
        // so this is reported as damage and not as a short read.
        if (r == 0) Damaged("Datei zu kurz");
        done += static_cast<std::size_t>(r);
    }
}
void PwriteAll(int fd, const std::uint8_t* buf, std::size_t n, std::uint64_t off) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::pwrite(fd, buf + done, n - done, static_cast<off_t>(off + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "Index schreiben");
        }
        done += static_cast<std::size_t>(r);
    }
}

void ValidateSpec(const CdxTagSpec& spec) {
    // A name becomes a ten-byte key of the directory, so a longer one has no place there.
    if (spec.name.empty() || spec.name.size() > 10) throw std::invalid_argument("Tagname");
    if (spec.keyLength < 1 || spec.keyLength > kCdxMaxKeyLength)
        throw std::invalid_argument("Schlüssellänge");
    // Both expressions share one page, each with its NUL, hence the two extra bytes.
    if (spec.keyExpr.empty() || spec.keyExpr.size() + spec.forExpr.size() + 2 > kCdxPageSize)
        throw std::invalid_argument("Ausdruck");
}

// The two pages of a tag header: the header proper and the expression pool.
void FillTagHeader(std::uint8_t* h, std::uint8_t* pool, const CdxTagSpec& spec, std::uint32_t root) {
    std::memset(h, 0, kCdxPageSize);
    PutLe32(h, root);
    PutLe32(h + 4, kCdxNoPage);
    PutLe16(h + 12, spec.keyLength);
    h[14] = static_cast<std::uint8_t>(kOptCompact | kOptCompound | (spec.forExpr.empty() ? 0 : kOptFor) |
                                      (spec.unique ? kOptUnique : 0));
    h[15] = 1;
    PutLe16(h + 16, kHeaderSize);
    PutLe16(h + 18, kCdxPageSize);
    // The lengths include the NUL, so an empty FOR expression has length 1. For the key expression
    // "NAME" keyLen is 5, and the FOR expression begins at byte 5 of the pool.
    std::uint32_t keyLen = static_cast<std::uint32_t>(spec.keyExpr.size() + 1);
    std::uint32_t forLen = static_cast<std::uint32_t>(spec.forExpr.size() + 1);
    PutLe16(h + 502, spec.descending ? 1 : 0);
    PutLe16(h + 504, keyLen);  // where the FOR expression begins in the pool
    PutLe16(h + 506, forLen);
    PutLe16(h + 508, 0);  // where the key expression begins
    PutLe16(h + 510, keyLen);
    std::memset(pool, 0, kCdxPageSize);
    std::memcpy(pool, spec.keyExpr.data(), spec.keyExpr.size());
    std::memcpy(pool + keyLen, spec.forExpr.data(), spec.forExpr.size());
}

}  // namespace

// Appends one entry to the flat buffers: `key` must hold spec.keyLength bytes, so the spec has to
// be set first. Order and duplicates do not matter, as SortedEntries takes care of both.
void CdxTagBuild::Add(const std::uint8_t* key, std::uint32_t recNo) {
    keys.insert(keys.end(), key, key + spec.keyLength);
    recNos.push_back(recNo);
}

// ---------------------------------------------------------------------------------------------
// Opening, locking, cache

CdxFile::~CdxFile() {
    if (head_) ::munmap(const_cast<std::uint8_t*>(head_), kCdxPageSize);
    if (fd_ >= 0) ::close(fd_);
}

// Maps the header page so that the counter can be read without a system call. Failing is no error:
// head_ stays null, Refresh then reads the counter from the file, and Unchanged answers false
// unless this handle has the file exclusively.
void CdxFile::MapHeader() {
    struct stat st {};
    // Touching a mapped page that lies wholly beyond the file's end raises SIGBUS, so a file
    // shorter than one page is not mapped.
    if (head_ || ::fstat(fd_, &st) != 0 || st.st_size < static_cast<off_t>(kCdxPageSize)) return;
    void* m = ::mmap(nullptr, kCdxPageSize, PROT_READ, MAP_SHARED, fd_, 0);
    if (m != MAP_FAILED) head_ = static_cast<const std::uint8_t*>(m);
}

// Tells without taking the lock whether the cached state is still that of the file; StepInLeaf
// lives on it. In doubt it answers false, which merely sends the caller down the path with the
// lock.
bool CdxFile::Unchanged() const {
    // During an update pages change in memory before the counter is stepped, so an equal counter
    // would prove nothing.
    if (!counterKnown_ || updateDepth_ > 0) return false;
    if (exclusive_) return true;
    if (!head_) return false;
    // Writers put the header with the stepped counter before any other page.
    std::uint32_t now = GetBe32(head_ + 8);
    std::atomic_thread_fence(std::memory_order_acquire);
    return now == counter_;
}

std::unique_ptr<CdxFile> CdxFile::Open(const std::string& path, bool readOnly) {
    std::unique_ptr<CdxFile> f(new CdxFile());
    f->path_ = path;
    f->readOnly_ = readOnly;
    f->fd_ = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (f->fd_ < 0) throw CdxError("Indexdatei fehlt: " + path);
    f->MapHeader();
    f->directory_.name_ = "";
    // The directory is read like a tag whose keys are ten-byte names and whose header is the
    // file's own at offset 0.
    f->directory_.keyLength_ = 10;
    f->directory_.header_ = 0;
    Read lock(*f);  // loads and checks header, directory and tag headers
    return f;
}

std::unique_ptr<CdxFile> CdxFile::Create(const std::string& path) {
    // No O_TRUNC: an existing file keeps its content until Rebuild replaces it under the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "Index anlegen");
    std::unique_ptr<CdxFile> f(new CdxFile());
    f->fd_ = fd;
    f->path_ = path;
    f->directory_.keyLength_ = 10;
    std::vector<CdxTagBuild> none;
    f->Rebuild(none);
    // Mapped only now, because a new file has no header page before Rebuild has written one.
    f->MapHeader();
    return f;
}

// Locks nest: only the outermost call locks the file and refreshes, the inner ones just count.
// With exclusive_ set the file lock is left out, as the handle already has the file to itself.
void CdxFile::Lock(bool exclusive) {
    if (exclusive && readOnly_) throw CdxError("Indexdatei nur zum Lesen geöffnet");
    if (lockDepth_ > 0) {
        // Raising a shared lock would wait for all other readers to leave; two readers doing so
        // would wait for each other for ever.
        if (exclusive && !lockExclusive_ && !exclusive_)
            throw std::logic_error("Indexsperre: Lesesperre kann nicht zur Schreibsperre werden");
        ++lockDepth_;
        return;
    }
    if (!exclusive_) {
        struct flock fl {};
        fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = kLockOffset;
        fl.l_len = 1;
        // This kind of lock belongs to the open file, not to the process, so two handles in one
        // program keep each other out as well. The call waits and is repeated after a signal.
        while (::fcntl(fd_, F_OFD_SETLKW, &fl) < 0) {
            if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "Index sperren");
        }
    }
    // The depth is set before Refresh, so that the Unlock in the handler below has a lock to give
    // back when the file turns out to be damaged.
    lockDepth_ = 1;
    lockExclusive_ = exclusive;
    try {
        Refresh(false);
    } catch (...) {
        Unlock();
        throw;
    }
}

void CdxFile::Unlock() {
    if (--lockDepth_ > 0) return;
    lockDepth_ = 0;
    if (!exclusive_) {
        struct flock fl {};
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = kLockOffset;
        fl.l_len = 1;
        ::fcntl(fd_, F_OFD_SETLK, &fl);
    }
}

void CdxFile::BeginRead() {
    Lock(false);
}
void CdxFile::EndRead() {
    Unlock();
}

// Brings the handle's picture of the file up to date. An equal counter costs one comparison;
// otherwise size, cache and tags are all renewed. `force` reloads whatever the counter says.
void CdxFile::Refresh(bool force) {
    if (exclusive_ && counterKnown_ && !force) return;
    // Under the lock the mapped header shows what the file holds.
    std::uint8_t c[4];
    if (head_)
        std::memcpy(c, head_ + 8, 4);
    else
        PreadAll(fd_, c, 4, 8);
    std::uint32_t counter = GetBe32(c);
    // Every writer steps the counter, so an unchanged counter means an unchanged file.
    if (counterKnown_ && counter == counter_ && !force) return;
    struct stat st {};
    if (::fstat(fd_, &st) < 0) throw std::system_error(errno, std::generic_category(), "Index prüfen");
    if (st.st_size < static_cast<off_t>(kHeaderSize)) Damaged("Kopf fehlt");
    // The order matters: LoadTags reads through the cache and Fetch checks offsets against
    // fileSize_, so old pages must be gone and the new size known first.
    DropCache();
    fileSize_ = static_cast<std::uint64_t>(st.st_size);
    counter_ = counter;
    counterKnown_ = true;
    // Cursors compare this number with the one they stored and look their entry up again when it
    // differs.
    ++generation_;
    LoadTags();
}

// Forgets all pages, unwritten changes included. The buffers stay in pool_ and are filled again by
// later fetches, so a pointer obtained before this call must not be used after it.
void CdxFile::DropCache() {
    cache_.clear();
    poolUsed_ = 0;
    dirty_.clear();
}

CdxFile::Page& CdxFile::Fetch(std::uint32_t offset) {
    auto it = cache_.find(offset);
    if (it != cache_.end()) return *it->second;
    // The sum is formed in 64 bits, so an offset near the 32-bit limit cannot wrap round and pass.
    if (offset % kCdxPageSize != 0 || std::uint64_t(offset) + kCdxPageSize > fileSize_)
        Damaged("Seitenverweis");
    // The cache is emptied as a whole when full, but not during an update, where dirty pages and
    // pointers from Mutable are still in use.
    if (poolUsed_ >= kMaxCachedPages && dirty_.empty() && updateDepth_ == 0) DropCache();
    // Pages are allocated one by one, so growing the pool does not move them and pointers into
    // other pages stay valid.
    if (poolUsed_ == pool_.size()) pool_.push_back(std::make_unique<Page>());
    Page* pg = pool_[poolUsed_++].get();
    pg->offset = offset;
    pg->dirty = false;
    PreadAll(fd_, pg->data, kCdxPageSize, offset);
    cache_.emplace(offset, pg);
    return *pg;
}

const std::uint8_t* CdxFile::PageData(std::uint32_t offset) {
    return Fetch(offset).data;
}

// The way to change a page that already exists: fetches it, notes it once in dirty_ for Flush and
// marks the update as changed. It demands an open update, since otherwise nothing would write the
// page.
std::uint8_t* CdxFile::Mutable(std::uint32_t offset) {
    if (updateDepth_ == 0) throw std::logic_error("Indexänderung außerhalb einer Aktualisierung");
    Page& pg = Fetch(offset);
    if (!pg.dirty) {
        pg.dirty = true;
        dirty_.push_back(&pg);
    }
    changed_ = true;
    return pg.data;
}

void CdxFile::RequireWritable() const {
    if (readOnly_) throw CdxError("Indexdatei nur zum Lesen geöffnet");
}

std::uint32_t CdxFile::FreeListHead() {
    std::uint32_t head = GetLe32(PageData(0) + 4);
    // Both 0 and kCdxNoPage stand for an empty list; page 0 is the header and can never be free.
    return head == 0 ? kCdxNoPage : head;
}

// Takes the head of the free list, or a new page at the end when the list is empty. The page comes
// back zeroed either way.
std::uint32_t CdxFile::AllocPage() {
    std::uint32_t head = FreeListHead();
    if (head != kCdxNoPage) {
        // The link to the next free page lies in the page itself and must be read before the page
        // is cleared.
        std::uint32_t next = GetLe32(PageData(head));
        PutLe32(Mutable(0) + 4, next);
        std::uint8_t* p = Mutable(head);
        std::memset(p, 0, kCdxPageSize);
        return head;
    }
    return AllocPageAtEnd();
}

std::uint32_t CdxFile::AllocPageAtEnd() {
    // Rounds up to a whole page: a file of 1025 bytes gets its next page at 1536.
    std::uint64_t off = (fileSize_ + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize;
    if (off + kCdxPageSize > 0xFFFFFE00ull) throw CdxError("Indexdatei zu groß");
    fileSize_ = off + kCdxPageSize;
    if (poolUsed_ == pool_.size()) pool_.push_back(std::make_unique<Page>());
    Page* pg = pool_[poolUsed_++].get();
    pg->offset = static_cast<std::uint32_t>(off);
    std::memset(pg->data, 0, kCdxPageSize);
    // The page does not exist in the file yet, so it enters the cache without being read and is
    // dirty from the start.
    pg->dirty = true;
    dirty_.push_back(pg);
    cache_.emplace(pg->offset, pg);
    changed_ = true;
    return pg->offset;
}

std::uint32_t CdxFile::AllocTagHeader() {
    // Two adjacent pages: always at the end of the file.
    std::uint64_t off = (fileSize_ + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize;
    fileSize_ = off;
    // The two calls follow each other directly, so the pages adjoin. ReadTagHeader depends on
    // that: it looks for the expressions one page behind the header.
    std::uint32_t a = AllocPageAtEnd();
    AllocPageAtEnd();
    return a;
}

// Puts the page at the head of the free list, with the old head as its link in the first four
// bytes. The content is lost at once, so callers read the children or links they need beforehand.
void CdxFile::FreePage(std::uint32_t offset) {
    std::uint32_t head = FreeListHead();
    std::uint8_t* p = Mutable(offset);
    std::memset(p, 0, kCdxPageSize);
    PutLe32(p, head);
    PutLe32(Mutable(0) + 4, offset);
}

void CdxFile::Flush(bool keepMark) {
    // Puts the header among the dirty pages even when nothing else touched it, so dirty_ is not
    // empty below.
    std::uint8_t* h = Mutable(0);
    std::sort(dirty_.begin(), dirty_.end(), [](Page* a, Page* b) { return a->offset < b->offset; });
    // The header goes first (readers learn of the change from its counter before any page
    // changes); with other pages it carries the mark until the last of them is written, or
    // (keepMark) until this handle lowers it: a mark this handle holds already covers them.
    bool raise = dirty_.back()->offset != 0 && !markHeld_;
    // A change of the header alone goes out in a single write and needs no mark. It is raised when
    // a page behind the header is dirty and this handle does not hold a mark already.
    std::uint32_t pending = GetLe32(h + kPendingOffset);
    if (raise) PutLe32(h + kPendingOffset, pending + 1);
    for (Page* pg : dirty_) {
        PwriteAll(fd_, pg->data, kCdxPageSize, pg->offset);
        pg->dirty = false;
    }
    dirty_.clear();
    if (raise && keepMark) {
        markHeld_ = true;
    } else if (raise) {
        // The old count goes back into the cached header as well as into the file. Forty bytes are
        // written, enough to cover the mark at offset 24.
        PutLe32(h + kPendingOffset, pending);
        PwriteAll(fd_, h, 16 + kPendingOffset, 0);
    }
}

void CdxFile::LowerMark() {
    if (!markHeld_ || readOnly_) return;
    Update upd(*this);
    // Takes back the one step that Flush added and left standing for this handle.
    AdjustPending(-1);
    markHeld_ = false;
}

void CdxFile::AdjustPending(int delta) {
    std::uint8_t* h = Mutable(0);
    // Calculated in 64 bits and cut off at zero, so lowering a count of 0 does not turn it into a
    // huge number.
    std::int64_t v = std::int64_t(GetLe32(h + kPendingOffset)) + delta;
    PutLe32(h + kPendingOffset, v < 0 ? 0u : static_cast<std::uint32_t>(v));
}

std::uint32_t CdxFile::Pending() {
    Read lock(*this);
    return GetLe32(PageData(0) + kPendingOffset);
}

// Writes the changes made so far without ending the update, and leaves the mark raised until
// LowerMark. The counter steps here too, so the commit at the end of the update steps it once more
// if further changes follow.
void CdxFile::WriteNow() {
    if (updateDepth_ == 0) throw std::logic_error("Indexänderung außerhalb einer Aktualisierung");
    if (!changed_) return;
    try {
        PutBe32(Mutable(0) + 8, counter_ + 1);
        Flush(true);
        counter_ += 1;
        ++generation_;
        changed_ = false;
    } catch (...) {
        // Some pages may have been written and others not. EndUpdate sees the flag, drops the
        // cache and does not try to write the rest.
        aborted_ = true;
        throw;
    }
}

void CdxFile::BeginUpdate() {
    RequireWritable();
    // Locked before the depth is counted: if the lock or its refresh throws, no update has begun.
    Lock(true);
    // Only the outermost update resets the flags, so the failure of an inner one stays noted and
    // cancels the whole.
    if (updateDepth_++ == 0) {
        changed_ = false;
        aborted_ = false;
    }
}

// Ends one level of updates. The outermost one writes the changes, or forgets them when any level
// was not committed; the lock is given back on each path, also when writing fails.
void CdxFile::EndUpdate(bool commit) {
    if (!commit) aborted_ = true;
    if (updateDepth_ == 1) {
        if (aborted_) {
            // A change failed half-way: forget it, the file still holds the last whole state.
            DropCache();
            // File size, free list and tag list in memory may already show the cancelled change.
            // An unknown counter makes the next lock read them from the file again.
            counterKnown_ = false;
            changed_ = false;
            aborted_ = false;
            ++generation_;
            updateDepth_ = 0;
            Unlock();
            return;
        }
        try {
            if (changed_) {
                PutBe32(Mutable(0) + 8, counter_ + 1);
                Flush(false);
                // Raised after Flush has succeeded. Both counters then agree, and the next refresh
                // does not throw away a cache that is up to date.
                counter_ += 1;
                // Our own changes make cursor leaves stale just as those of other processes do.
                ++generation_;
            }
        } catch (...) {
            DropCache();
            counterKnown_ = false;
            changed_ = false;
            updateDepth_ = 0;
            Unlock();
            throw;
        }
        changed_ = false;
    }
    --updateDepth_;
    Unlock();
}

// Makes the update step the counter even though no page was changed: EndUpdate then writes at
// least the header, and other processes reload.
void CdxFile::Touch() {
    if (updateDepth_ == 0) throw std::logic_error("Indexänderung außerhalb einer Aktualisierung");
    changed_ = true;
}

void CdxFile::MarkDamaged() {
    if (readOnly_ || fd_ < 0) return;
    // The header then no longer claims to be a compound index: this engine and others refuse
    // it. The counter steps so that other processes re-read the header.
    bool ownLock = false;
    struct flock fl {};
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockOffset;
    fl.l_len = 1;
    // The lock is taken directly and not through Lock(), which would read the tags and could throw
    // on the very damage being recorded.
    if (!exclusive_ && lockDepth_ == 0) {
        fl.l_type = F_WRLCK;
        while (::fcntl(fd_, F_OFD_SETLKW, &fl) < 0)
            if (errno != EINTR) return;
        ownLock = true;
    }
    std::uint8_t h[16];
    if (::pread(fd_, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h)) {
        // Sixteen bytes cover both fields involved, the counter at 8 and the option byte at 14.
        // LoadTags refuses a header without this bit.
        h[14] = static_cast<std::uint8_t>(h[14] & ~kOptCompound);
        PutBe32(h + 8, GetBe32(h + 8) + 1);
        if (::pwrite(fd_, h, sizeof h, 0) < 0) {
            // Nothing more can be done; the error was reported by the caller.
        }
    }
    if (ownLock) {
        fl.l_type = F_UNLCK;
        ::fcntl(fd_, F_OFD_SETLK, &fl);
    }
    DropCache();
    counterKnown_ = false;
    ++generation_;
}

std::uint32_t CdxFile::Counter() {
    Read lock(*this);
    return counter_;
}

// ---------------------------------------------------------------------------------------------
// Tags

void CdxFile::ReadTagHeader(CdxTag& tag) {
    // The header and its expression page must both lie inside the file before either is fetched.
    if (tag.header_ % kCdxPageSize != 0 || std::uint64_t(tag.header_) + kHeaderSize > fileSize_)
        Damaged("Tagkopf");
    const std::uint8_t* h = PageData(tag.header_);
    std::uint32_t root = GetLe32(h);
    std::uint16_t kl = GetLe16(h + 12);
    std::uint8_t opt = h[14];
    // Decoders and cursor buffers are sized by this length, so it is checked before anything uses
    // it.
    if (kl < 1 || kl > kCdxMaxKeyLength) Damaged("Schlüssellänge");
    if (!(opt & kOptCompact)) Damaged("kein kompakter Index");
    // The first page is the file header, so a root below kCdxPageSize can be no tree node.
    if (root % kCdxPageSize != 0 || std::uint64_t(root) + kCdxPageSize > fileSize_ || root < kCdxPageSize)
        Damaged("Wurzel");
    tag.keyLength_ = kl;
    tag.unique_ = (opt & kOptUnique) != 0;
    tag.descending_ = GetLe16(h + 502) != 0;
    std::uint32_t forPos = GetLe16(h + 504), forLen = GetLe16(h + 506);
    std::uint32_t keyPos = GetLe16(h + 508), keyLen = GetLe16(h + 510);
    const std::uint8_t* pool = PageData(tag.header_ + kCdxPageSize);
    tag.keyExpr_ = PoolString(pool, keyPos, keyLen);
    // Without the option bit the FOR fields are not looked at, whatever they hold.
    tag.forExpr_ = (opt & kOptFor) ? PoolString(pool, forPos, forLen) : std::string();
}

// Builds the tag list from the directory tree and each tag's header. It needs fileSize_ and a
// valid cache, and runs after a reload as well as after our own changes of the directory.
void CdxFile::LoadTags() {
    const std::uint8_t* h = PageData(0);
    if (!(h[14] & kOptCompound) || GetLe16(h + 12) != 10) Damaged("kein Mehrfachindex");
    std::uint32_t root = GetLe32(h);
    if (root % kCdxPageSize != 0 || root < kCdxPageSize || std::uint64_t(root) + kCdxPageSize > fileSize_)
        Damaged("Tagverzeichnis");
    // Walk the directory's leaves from the leftmost one.
    std::vector<std::pair<std::uint32_t, std::string>> found;
    CdxNode node;
    std::uint32_t off = root;
    // No walk can visit more nodes than the file has pages; the same counter covers the way down
    // and the chain of leaves.
    std::size_t guard = fileSize_ / kCdxPageSize + 1;
    for (;;) {
        if (guard-- == 0) Damaged("Tagverzeichnis zyklisch");
        ReadNode(directory_, off, node);
        if (node.Leaf()) break;
        if (node.count == 0) Damaged("leerer Knoten");
        off = node.children[0];
    }
    for (;;) {
        // The record number of a directory entry is the offset of the tag's header, its key the
        // padded name.
        for (int i = 0; i < node.count; ++i)
            found.emplace_back(node.recNos[i], TrimName(KeyAt(node, i, 10), 10));
        if (node.right == kCdxNoPage) break;
        if (guard-- == 0) Damaged("Tagverzeichnis zyklisch");
        ReadNode(directory_, node.right, node);
        if (!node.Leaf()) Damaged("Tagverzeichnis");
    }
    // Sorted by header offset, so the tags stand in the order of their place in the file and not
    // by name. Rebuild relies on this when it assigns the key types.
    std::sort(found.begin(), found.end());
    // Tag objects are not deleted, only marked, so a pointer held by a cursor or caller stays
    // valid after its tag is gone. Insert and Remove check the mark.
    for (auto& t : tagStore_)
        t->alive_ = false;
    tags_.clear();
    for (auto& [header, name] : found) {
        CdxTag read;
        read.header_ = header;
        read.name_ = name;
        ReadTagHeader(read);
        // A tag keeps its object (and whoever holds it, its cursors) only while its key stays
        // what it was: a tag made anew under the same name and place, with another expression or
        // key length, is another tag, whose keys do not fit the buffers sized for the old one.
        CdxTag* tag = nullptr;
        for (auto& t : tagStore_)
            if (t->header_ == header && t->name_ == name && t->keyLength_ == read.keyLength_ &&
                t->keyExpr_ == read.keyExpr_ && t->forExpr_ == read.forExpr_)
                tag = t.get();
        if (!tag) {
            tagStore_.push_back(std::make_unique<CdxTag>(read));
            tag = tagStore_.back().get();
        }
        tag->descending_ = read.descending_;
        tag->unique_ = read.unique_;
        tag->alive_ = true;
        tags_.push_back(tag);
    }
}

const std::vector<CdxTag*>& CdxFile::Tags() {
    Read lock(*this);
    // This is the handle's own list, which LoadTags rewrites; references to it should not be
    // carried across a lock or an update that may reload.
    return tags_;
}

CdxTag* CdxFile::FindTag(std::string_view name) {
    Read lock(*this);
    // Stored names have at most ten characters, so a longer one is cut before the comparison:
    // "customer_name" finds "CUSTOMER_N".
    std::string n = UpperAscii(name.substr(0, 10));
    for (CdxTag* t : tags_)
        if (UpperAscii(t->name_) == n) return t;
    return nullptr;
}

// Read from the header page each time, because a split or a shrinking tree gives the tag another
// root.
std::uint32_t CdxFile::RootOf(const CdxTag& tag) {
    return GetLe32(PageData(tag.header_));
}

void CdxFile::SetRoot(const CdxTag& tag, std::uint32_t root) {
    PutLe32(Mutable(tag.header_), root);
}

// Fills `node` with a decoded copy, independent of the page and the cache. Changes to it reach the
// file only through WriteNode or StoreUp.
void CdxFile::ReadNode(const CdxTag& tag, std::uint32_t offset, CdxNode& node) {
    const std::uint8_t* p = PageData(offset);
    node.offset = offset;
    node.attr = GetLe16(p);
    // The two lowest bits, root and leaf, are the only ones known; any other means that this is no
    // tree page.
    if (node.attr > 3) Damaged("Knotenart");
    node.count = GetLe16(p + 2);
    node.left = GetLe32(p + 4);
    node.right = GetLe32(p + 8);
    if (node.Leaf())
        DecodeLeaf(p, tag.keyLength_, tag.Pad(), node);
    else
        DecodeInterior(p, tag.keyLength_, node);
}

void CdxFile::WriteNode(const CdxTag& tag, const CdxNode& node) {
    std::uint8_t* p = Mutable(node.offset);
    // For nodes known to fit; one that may have grown goes through StoreUp, which splits it.
    if (!EncodeNode(node, tag.keyLength_, tag.Pad(), p)) throw std::logic_error("index node overflow");
}

void CdxFile::WriteTagHeader(std::uint32_t header, const CdxTagSpec& spec, std::uint32_t root) {
    std::uint8_t* h = Mutable(header);
    FillTagHeader(h, Mutable(header + kCdxPageSize), spec, root);
}

CdxTag& CdxFile::AddTag(const CdxTagSpec& spec) {
    CdxTagBuild build;
    build.spec = spec;
    return AddTag(build);
}

CdxTag& CdxFile::AddTag(CdxTagBuild& build) {
    // A copy, so that upper-casing the name leaves the caller's build as it was.
    CdxTagSpec spec = build.spec;
    spec.name = UpperAscii(spec.name);
    ValidateSpec(spec);
    Update upd(*this);
    if (FindTag(spec.name)) throw std::invalid_argument("Tag existiert bereits: " + spec.name);
    std::uint32_t header = AllocTagHeader();
    // BuildTree needs only the key length and the pad byte, so a temporary tag will do until the
    // real one is in the directory.
    CdxTag probe;
    probe.keyLength_ = spec.keyLength;
    probe.keyType_ = spec.keyType;
    std::vector<std::uint32_t> order = SortedEntries(build.keys, build.recNos, spec.keyLength);
    std::uint32_t root = BuildTree(probe, build.keys, build.recNos, order, nullptr);
    WriteTagHeader(header, spec, root);
    std::uint8_t name[10];
    std::memset(name, ' ', 10);
    std::memcpy(name, spec.name.data(), spec.name.size());
    // From here on the tag can be found: its name is the key and its header offset the record
    // number.
    InsertInto(directory_, name, header);
    // The directory changed under our own lock: reload the tag list now.
    LoadTags();
    CdxTag* tag = nullptr;
    for (CdxTag* t : tags_)
        if (t->header_ == header) tag = t;
    if (!tag) throw std::logic_error("new tag not found");
    // The key type is not stored in the file. It is set on the object, which LoadTags keeps as
    // long as name, place, key length and expressions stay the same.
    tag->keyType_ = spec.keyType;
    return *tag;
}

bool CdxFile::DeleteTag(std::string_view name) {
    Update upd(*this);
    CdxTag* tag = FindTag(name);
    if (!tag) return false;
    // Free every page of its tree, level by level, then its header.
    std::vector<std::uint32_t> level{RootOf(*tag)}, next;
    CdxNode node;
    std::size_t guard = fileSize_ / kCdxPageSize + 1;
    while (!level.empty()) {
        next.clear();
        for (std::uint32_t off : level) {
            if (guard-- == 0) Damaged("Baum zyklisch");
            // Read before it is freed, as FreePage clears the page and with it the list of
            // children.
            ReadNode(*tag, off, node);
            if (!node.Leaf()) next.insert(next.end(), node.children.begin(), node.children.end());
            FreePage(off);
        }
        level.swap(next);
    }
    std::uint32_t header = tag->header_;
    std::uint8_t key[10];
    std::memset(key, ' ', 10);
    std::memcpy(key, tag->name_.data(), std::min<std::size_t>(10, tag->name_.size()));
    // The tag's tree is gone by now; the name and header offset together identify its directory
    // entry.
    RemoveFrom(directory_, key, header);
    FreePage(header + kCdxPageSize);
    FreePage(header);
    // Drops the tag from the list and leaves its object marked as not alive.
    LoadTags();
    return true;
}

// Counts by going down to the leftmost leaf and adding up the counts along the chain of leaves.
// Interior nodes hold only copies of last keys and do not count.
std::uint64_t CdxFile::KeyCount(CdxTag& tag) {
    Read lock(*this);
    std::uint32_t off = RootOf(tag);
    CdxNode node;
    std::size_t guard = fileSize_ / kCdxPageSize + 1;
    for (;;) {
        if (guard-- == 0) Damaged("Baum zyklisch");
        ReadNode(tag, off, node);
        if (node.Leaf()) break;
        if (node.count == 0) Damaged("leerer Knoten");
        off = node.children[0];
    }
    std::uint64_t n = 0;
    for (;;) {
        n += node.count;
        if (node.right == kCdxNoPage) break;
        if (guard-- == 0) Damaged("Blattkette zyklisch");
        // Count and right link stand in the page head, so the further leaves need no decoding.
        const std::uint8_t* p = PageData(node.right);
        if (!(GetLe16(p) & kAttrLeaf)) Damaged("Blattkette");
        node.count = GetLe16(p + 2);
        node.right = GetLe32(p + 8);
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Tree changes

void CdxFile::Descend(const CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo) {
    // Leaves the way from the root to the leaf in path_frames_, root first, with the position
    // chosen on each level. InsertInto, RemoveFrom, StoreUp and FixAfterRemove all work on these
    // frames, so a new descent makes the old path void.
    path_frames_.clear();
    int kl = tag.keyLength_;
    std::uint32_t off = RootOf(tag);
    for (int depth = 0;; ++depth) {
        if (depth > 32) Damaged("Baum zu tief");
        path_frames_.emplace_back();
        // Adding a frame may move the others, so this reference is good for the current round
        // only.
        Frame& f = path_frames_.back();
        ReadNode(tag, off, f.node);
        if (depth == 0 && !f.node.Root()) {
            // Other engines do not always keep the root bit; we set it when we write.
            f.node.attr |= kAttrRoot;
        }
        // First entry >= (key, recNo).
        int lo = 0, hi = f.node.count;
        // Ends with lo as the number of entries below the target: among the records 10, 20 and 30
        // under one key, 20 gives 1 and 35 gives 3.
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (ComparePair(KeyAt(f.node, mid, kl), f.node.recNos[mid], key, recNo, kl) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (f.node.Leaf()) {
            f.index = lo;
            return;
        }
        if (f.node.count == 0) Damaged("leerer Knoten");
        // A target above all entries goes into the last child. In the leaf it then lands behind
        // the last entry, and UpdateParentKey raises the keys above it.
        f.index = std::min(lo, f.node.count - 1);
        off = f.node.children[f.index];
    }
}

// Keeps the rule that a parent's entry repeats the last key and record of its child. It copies
// upwards level by level, and expects path_frames_ to hold the changed nodes.
void CdxFile::UpdateParentKey(const CdxTag& tag, int level) {
    int kl = tag.keyLength_;
    while (level > 0) {
        CdxNode& child = path_frames_[level].node;
        Frame& pf = path_frames_[level - 1];
        if (child.count == 0) return;
        const std::uint8_t* last = KeyAt(child, child.count - 1, kl);
        std::uint32_t lastRec = child.recNos[child.count - 1];
        std::uint8_t* slot = pf.node.keys.data() + std::size_t(pf.index) * kl;
        // A parent that already agrees keeps its own last entry, so nothing above it can need a
        // change either.
        if (std::memcmp(slot, last, kl) == 0 && pf.node.recNos[pf.index] == lastRec) return;
        std::memcpy(slot, last, kl);
        pf.node.recNos[pf.index] = lastRec;
        // An entry is replaced by one of the same size, so the parent still fits its page.
        WriteNode(tag, pf.node);
        --level;
    }
}

// Writes the node of one level and splits it when it is too big. A split adds an entry to the
// parent, which is then stored the same way, so the loop climbs until a node fits or a new root is
// made.
void CdxFile::StoreUp(CdxTag& tag, int level) {
    int kl = tag.keyLength_;
    std::uint8_t pad = tag.Pad();
    for (;;) {
        CdxNode& nd = path_frames_[level].node;
        // Encoding tells whether the node fits; a node that does not leaves its page as it was.
        if (EncodeNode(nd, kl, pad, Mutable(nd.offset))) {
            UpdateParentKey(tag, level);
            return;
        }
        // Split: the left half keeps the page, the right half gets a new one.
        int n = nd.count;
        // Entries of interior nodes all have the same size, so the middle is right for them;
        // leaves choose by bytes below.
        int k = n / 2;
        if (nd.Leaf()) {
            // Choose the split with both halves fitting and their sizes closest; the sizes of
            // every left and right half come from running sums, not from each half anew.
            const std::uint8_t* keys = nd.keys.data();
            std::vector<int>& tailLen = splitLen_;  // stored bytes of entries [i, n) after entry i
            std::vector<std::uint32_t>& tailMax = splitMax_;
            tailLen.assign(std::size_t(n) + 1, 0);
            tailMax.assign(std::size_t(n) + 1, 0);
            // Running sums from the end. Entry i is measured against its predecessor, which holds
            // for all entries but the first of a right half; that one is added separately.
            for (int i = n - 1; i >= 1; --i) {
                tailLen[i] = tailLen[i + 1] +
                             StoredLen(keys + std::size_t(i) * kl, keys + std::size_t(i - 1) * kl, kl, pad);
                tailMax[i] = std::max(tailMax[i + 1], nd.recNos[i]);
            }
            tailMax[0] = std::max(tailMax[1], nd.recNos[0]);
            int best = -1, bestDiff = 1 << 30;
            int headLen = StoredLen(keys, nullptr, kl, pad);  // entries [0, cut)
            std::uint32_t headMax = nd.recNos[0];
            for (int cut = 1; cut < n; ++cut) {
                int a = cut * BitsFor(headMax, static_cast<std::uint16_t>(kl)).bytes + headLen;
                // The left half only grows with the cut, so no later cut can fit once this one
                // does not.
                if (a > kLeafSpace) break;
                const std::uint8_t* first = keys + std::size_t(cut) * kl;
                // The first key of the right half loses its predecessor and is stored in full, so
                // it is measured with nullptr.
                int b = (n - cut) * BitsFor(tailMax[cut], static_cast<std::uint16_t>(kl)).bytes +
                        StoredLen(first, nullptr, kl, pad) + tailLen[cut + 1];
                // Prepares the left half of the next cut, after this cut's size has been taken.
                headLen += StoredLen(first, first - kl, kl, pad);
                headMax = std::max(headMax, nd.recNos[cut]);
                // The right half is still too big here; a later cut makes it smaller.
                if (b > kLeafSpace) continue;
                int diff = std::abs(a - b);
                // Cuts giving 200/310, 260/250 and 320/190 bytes differ by 110, 10 and 130, so the
                // second one wins.
                if (diff < bestDiff) {
                    bestDiff = diff;
                    best = cut;
                }
            }
            // No cut gives two halves that both fit.
            if (best < 0) throw CdxError("Schlüssel zu lang für eine Indexseite");
            k = best;
        }
        CdxNode right;
        // Only the leaf bit is inherited: neither half of a split root is a root any more.
        right.attr = nd.attr & kAttrLeaf;
        right.offset = AllocPage();
        right.count = n - k;
        // The right half is copied out before the left one is cut down.
        right.keys.assign(nd.keys.begin() + std::ptrdiff_t(k) * kl, nd.keys.end());
        right.recNos.assign(nd.recNos.begin() + k, nd.recNos.end());
        if (!nd.Leaf()) right.children.assign(nd.children.begin() + k, nd.children.end());
        nd.keys.resize(std::size_t(k) * kl);
        nd.recNos.resize(k);
        if (!nd.Leaf()) nd.children.resize(k);
        nd.count = k;
        right.left = nd.offset;
        right.right = nd.right;
        // The former right neighbour still names this page as its left one. Its link at byte 4
        // must lead to the new page, or a walk backwards would skip the right half.
        if (nd.right != kCdxNoPage) PutLe32(Mutable(nd.right) + 4, right.offset);
        nd.right = right.offset;
        bool wasRoot = level == 0;
        nd.attr &= kAttrLeaf;
        WriteNode(tag, nd);
        WriteNode(tag, right);
        if (wasRoot) {
            // The tree grows by one level here. The old root keeps its page as the left child, and
            // the tag header is pointed to the new root.
            CdxNode root;
            root.attr = kAttrRoot;
            root.offset = AllocPage();
            InsertEntry(root, 0, kl, KeyAt(nd, k - 1, kl), nd.recNos[k - 1], nd.offset);
            InsertEntry(root, 1, kl, KeyAt(right, right.count - 1, kl), right.recNos[right.count - 1],
                        right.offset);
            WriteNode(tag, root);
            SetRoot(tag, root.offset);
            return;
        }
        Frame& pf = path_frames_[level - 1];
        // The left half ends earlier now, so its entry in the parent gets the new last key and the
        // right half follows directly behind. The parent is not written here but in the next
        // round, where it may split itself.
        std::memcpy(pf.node.keys.data() + std::size_t(pf.index) * kl, KeyAt(nd, k - 1, kl), kl);
        pf.node.recNos[pf.index] = nd.recNos[k - 1];
        InsertEntry(pf.node, pf.index + 1, kl, KeyAt(right, right.count - 1, kl),
                    right.recNos[right.count - 1], right.offset);
        --level;
    }
}

// Restores the tree after an entry was erased from the node at `level`. An empty node is unlinked,
// a small one merged with a neighbour, anything else just stored; the first two take an entry from
// the parent, so the loop goes on there.
void CdxFile::FixAfterRemove(CdxTag& tag, int level) {
    int kl = tag.keyLength_;
    std::uint8_t pad = tag.Pad();
    for (;;) {
        CdxNode& nd = path_frames_[level].node;
        if (level == 0) {
            if (!nd.Leaf() && nd.count == 1) {
                // A root with one child hands the root over to it.
                std::uint32_t child = nd.children[0];
                FreePage(nd.offset);
                CdxNode c;
                ReadNode(tag, child, c);
                c.attr |= kAttrRoot;
                // As the only node of its level the new root has no siblings.
                c.left = c.right = kCdxNoPage;
                WriteNode(tag, c);
                SetRoot(tag, child);
                return;
            }
            if (nd.count == 0) {
                // A tree without entries is one page that is root and leaf at once, even if the
                // root was an interior node before.
                nd.attr = kAttrRoot | kAttrLeaf;
                nd.keys.clear();
                nd.recNos.clear();
                nd.children.clear();
            }
            nd.left = nd.right = kCdxNoPage;
            // Pages of other engines may pack tighter than we do: a page that no longer fits
            // after our re-encoding is split like after an insert.
            StoreUp(tag, 0);
            return;
        }
        Frame& pf = path_frames_[level - 1];
        if (nd.count == 0) {
            // Takes the page out of the chain: byte 8 is the left neighbour's link to the right,
            // byte 4 the right neighbour's link to the left.
            if (nd.left != kCdxNoPage) PutLe32(Mutable(nd.left) + 8, nd.right);
            if (nd.right != kCdxNoPage) PutLe32(Mutable(nd.right) + 4, nd.left);
            FreePage(nd.offset);
            EraseEntry(pf.node, pf.index, kl);
            --level;
            continue;
        }
        // Merge with a neighbour under the same parent when both fit into one page.
        for (int side : {1, -1}) {
            // The right neighbour is tried before the left one. Both must hang on the same parent,
            // so that a merge costs exactly one entry there.
            int si = pf.index + side;
            if (si < 0 || si >= pf.node.count) continue;
            CdxNode sib;
            ReadNode(tag, pf.node.children[si], sib);
            if (sib.Leaf() != nd.Leaf()) Damaged("Ebenen");
            CdxNode& leftN = side > 0 ? nd : sib;
            CdxNode& rightN = side > 0 ? sib : nd;
            // The merged node stays on the left page and takes the outer links of both; the right
            // page is freed.
            CdxNode merged;
            merged.attr = nd.attr & kAttrLeaf;
            merged.offset = leftN.offset;
            merged.left = leftN.left;
            merged.right = rightN.right;
            merged.count = leftN.count + rightN.count;
            merged.keys = leftN.keys;
            merged.keys.insert(merged.keys.end(), rightN.keys.begin(), rightN.keys.end());
            merged.recNos = leftN.recNos;
            merged.recNos.insert(merged.recNos.end(), rightN.recNos.begin(), rightN.recNos.end());
            if (!nd.Leaf()) {
                merged.children = leftN.children;
                merged.children.insert(merged.children.end(), rightN.children.begin(), rightN.children.end());
            }
            // Measured anew, because joining leaves changes the packing: the right half's first
            // key can now share a prefix, while a larger record number may widen all entries.
            if (!Fits(merged, kl, pad)) continue;
            std::uint32_t gone = rightN.offset;
            if (merged.right != kCdxNoPage) PutLe32(Mutable(merged.right) + 4, merged.offset);
            WriteNode(tag, merged);
            FreePage(gone);
            // Position of the left partner in the parent: with index 3 and a merge to the left it
            // is 2, and entry 3 is erased.
            int li = side > 0 ? pf.index : si;
            // The merged page now ends with the right partner's last entry, so the parent must
            // repeat that one.
            std::memcpy(pf.node.keys.data() + std::size_t(li) * kl, KeyAt(merged, merged.count - 1, kl), kl);
            pf.node.recNos[li] = merged.recNos[merged.count - 1];
            pf.node.children[li] = merged.offset;
            EraseEntry(pf.node, li + 1, kl);
            pf.index = li;
            // The frame gets the merged node, since `nd` or `sib` no longer describes a page of
            // its own. The jump leaves the loop over the sides and continues with the parent,
            // which has lost an entry and is not written yet.
            path_frames_[level].node = std::move(merged);
            goto parentChanged;
        }
        StoreUp(tag, level);
        return;
    parentChanged:
        --level;
    }
}

bool CdxFile::InsertInto(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo) {
    Descend(tag, key, recNo);
    int kl = tag.keyLength_;
    Frame& leaf = path_frames_.back();
    // The descent stops at the first entry not below the pair, so a pair that exists already is
    // exactly there. It is not inserted twice, and false says that nothing changed.
    if (leaf.index < leaf.node.count &&
        ComparePair(KeyAt(leaf.node, leaf.index, kl), leaf.node.recNos[leaf.index], key, recNo, kl) == 0)
        return false;
    InsertEntry(leaf.node, leaf.index, kl, key, recNo, 0);
    StoreUp(tag, static_cast<int>(path_frames_.size()) - 1);
    return true;
}

bool CdxFile::RemoveFrom(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo) {
    Descend(tag, key, recNo);
    int kl = tag.keyLength_;
    Frame& leaf = path_frames_.back();
    // An index at the end of the leaf means that all its entries are smaller; like a different
    // entry at that place, this says the pair is not in the tree.
    if (leaf.index >= leaf.node.count ||
        ComparePair(KeyAt(leaf.node, leaf.index, kl), leaf.node.recNos[leaf.index], key, recNo, kl) != 0)
        return false;
    EraseEntry(leaf.node, leaf.index, kl);
    FixAfterRemove(tag, static_cast<int>(path_frames_.size()) - 1);
    return true;
}

bool CdxFile::Insert(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo) {
    Update upd(*this);
    // Asked inside the update, when the tag list has been refreshed under the lock; before that
    // another process might have removed the tag unnoticed.
    if (!tag.alive_) throw CdxError("Tag gelöscht: " + tag.name_);
    return InsertInto(tag, key, recNo);
}

bool CdxFile::Remove(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo) {
    Update upd(*this);
    if (!tag.alive_) throw CdxError("Tag gelöscht: " + tag.name_);
    return RemoveFrom(tag, key, recNo);
}

// ---------------------------------------------------------------------------------------------
// Bottom-up build

std::uint32_t CdxFile::BuildTree(const CdxTag& tag, const std::vector<std::uint8_t>& keys,
                                 const std::vector<std::uint32_t>& recNos,
                                 const std::vector<std::uint32_t>& order, std::vector<std::uint8_t>* image) {
    // Makes a tree from the leaves upwards and returns the offset of its root. `order` lists the
    // entries sorted and without duplicates; keys and recNos are only looked at through it.
    int kl = tag.keyLength_;
    std::uint8_t pad = tag.Pad();
    // Pages go to the end of `image` (a rebuild) or are allocated in this file.
    auto newPage = [&]() -> std::uint32_t {
        if (image) {
            std::uint32_t off = static_cast<std::uint32_t>(image->size());
            image->resize(image->size() + kCdxPageSize);
            return off;
        }
        return AllocPage();
    };
    auto put = [&](const CdxNode& node) {
        // The address is worked out for each node, because taking a new page may move the whole
        // image.
        std::uint8_t* p = image ? image->data() + node.offset : Mutable(node.offset);
        if (!EncodeNode(node, kl, pad, p)) throw std::logic_error("index node overflow");
    };
    std::size_t n = order.size();
    // An empty tag still needs a page to be its root, otherwise the header would point nowhere.
    if (n == 0) {
        CdxNode leaf;
        leaf.attr = kAttrRoot | kAttrLeaf;
        leaf.offset = newPage();
        put(leaf);
        return leaf.offset;
    }
    // Upper levels get (last key, last record, page) of each node below.
    std::vector<std::uint8_t> upKeys;
    std::vector<std::uint32_t> upRecs, upPages;
    CdxNode node;
    std::vector<CdxNode> level;
    // Leaves: as many keys as fit. Nodes of one level are written after the level is known so
    // that sibling links can be set; pages are taken in order, so the right page is the next one.
    {
        std::size_t i = 0;
        std::vector<std::uint32_t> starts;
        while (i < n) {
            starts.push_back(static_cast<std::uint32_t>(i));
            std::uint32_t maxRec = 0;
            int sum = 0;
            std::size_t j = i;
            for (; j < n; ++j) {
                const std::uint8_t* k = keys.data() + std::size_t(order[j]) * kl;
                const std::uint8_t* prev = j > i ? keys.data() + std::size_t(order[j - 1]) * kl : nullptr;
                int len = StoredLen(k, prev, kl, pad);
                std::uint32_t mr = std::max(maxRec, recNos[order[j]]);
                // Tried with the new entry's record number included, since that can widen all
                // entries: for key length 10, record 65535 fits 3-byte entries, while 65536 makes
                // each of them 4 bytes.
                int size = int(j - i + 1) * BitsFor(mr, static_cast<std::uint16_t>(kl)).bytes + sum + len;
                // The first entry of a leaf is taken in any case, so the outer loop moves on with
                // each round.
                if (size > kLeafSpace && j > i) break;
                sum += len;
                maxRec = mr;
            }
            i = j;
        }
        // The end mark lets the last leaf calculate its count from starts[l + 1] like all others.
        starts.push_back(static_cast<std::uint32_t>(n));
        std::size_t leaves = starts.size() - 1;
        std::vector<std::uint32_t> pages(leaves);
        for (auto& p : pages)
            p = newPage();
        for (std::size_t l = 0; l < leaves; ++l) {
            node.attr = leaves == 1 ? (kAttrRoot | kAttrLeaf) : kAttrLeaf;
            node.offset = pages[l];
            node.left = l ? pages[l - 1] : kCdxNoPage;
            node.right = l + 1 < leaves ? pages[l + 1] : kCdxNoPage;
            node.count = static_cast<int>(starts[l + 1] - starts[l]);
            node.keys.resize(std::size_t(node.count) * kl);
            node.recNos.resize(node.count);
            node.children.clear();
            for (int e = 0; e < node.count; ++e) {
                std::uint32_t src = order[starts[l] + e];
                std::memcpy(node.keys.data() + std::size_t(e) * kl, keys.data() + std::size_t(src) * kl, kl);
                node.recNos[e] = recNos[src];
            }
            put(node);
            // The last key of each leaf becomes its entry one level up, as UpdateParentKey and
            // Descend expect.
            upKeys.insert(upKeys.end(), node.keys.end() - kl, node.keys.end());
            upRecs.push_back(node.recNos.back());
            upPages.push_back(node.offset);
        }
        if (leaves == 1) return pages[0];
    }
    // Key length 10 gives 500 / 18 = 27 entries per node.
    int perNode = kInteriorSpace / (kl + 8);
    for (;;) {
        std::size_t m = upPages.size();
        // Rounded up: 55 pages at 27 per node make three nodes with 27, 27 and 1 entries.
        std::size_t nodes = (m + perNode - 1) / perNode;
        std::vector<std::uint32_t> pages(nodes);
        for (auto& p : pages)
            p = newPage();
        std::vector<std::uint8_t> nk;
        std::vector<std::uint32_t> nr, np;
        for (std::size_t l = 0; l < nodes; ++l) {
            std::size_t from = l * perNode, to = std::min(m, from + perNode);
            node.attr = nodes == 1 ? kAttrRoot : 0;
            node.offset = pages[l];
            node.left = l ? pages[l - 1] : kCdxNoPage;
            node.right = l + 1 < nodes ? pages[l + 1] : kCdxNoPage;
            node.count = static_cast<int>(to - from);
            node.keys.assign(upKeys.begin() + std::ptrdiff_t(from) * kl,
                             upKeys.begin() + std::ptrdiff_t(to) * kl);
            node.recNos.assign(upRecs.begin() + from, upRecs.begin() + to);
            node.children.assign(upPages.begin() + from, upPages.begin() + to);
            put(node);
            nk.insert(nk.end(), node.keys.end() - kl, node.keys.end());
            nr.push_back(node.recNos.back());
            np.push_back(node.offset);
        }
        // A level of a single node is the root; otherwise its entries become the input of the next
        // level.
        if (nodes == 1) return pages[0];
        upKeys.swap(nk);
        upRecs.swap(nr);
        upPages.swap(np);
    }
}

// Replaces the whole file by one built in memory from the given entries. The old content is not
// read, apart from its counter, so a damaged file can be repaired this way. All checks of the
// input come before the lock and before the first byte is written.
void CdxFile::Rebuild(std::vector<CdxTagBuild>& tags) {
    RequireWritable();
    for (auto& t : tags) {
        t.spec.name = UpperAscii(t.spec.name);
        ValidateSpec(t.spec);
        if (t.keys.size() != t.recNos.size() * t.spec.keyLength)
            throw std::invalid_argument("Schlüsselpuffer");
    }
    // Compared after upper-casing, so "name" and "NAME" count as the same tag.
    for (std::size_t i = 0; i < tags.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (tags[i].spec.name == tags[j].spec.name) throw std::invalid_argument("Tag doppelt");

    // The exclusive lock without reading the old content, which may be damaged.
    bool ownLock = false;
    // With a lock already held by this handle the lock is left alone, and the Unlocker below then
    // gives nothing back.
    if (!exclusive_ && lockDepth_ == 0) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = kLockOffset;
        fl.l_len = 1;
        while (::fcntl(fd_, F_OFD_SETLKW, &fl) < 0)
            if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "Index sperren");
        ownLock = true;
    }
    struct Unlocker {
        CdxFile* f;
        bool own;
        ~Unlocker() {
            if (!own) return;
            struct flock fl {};
            fl.l_type = F_UNLCK;
            fl.l_whence = SEEK_SET;
            fl.l_start = kLockOffset;
            fl.l_len = 1;
            ::fcntl(f->fd_, F_OFD_SETLK, &fl);
        }
    } unlocker{this, ownLock};

    // The new file continues the old count, so processes that have the file open see a step and
    // reload. A new or very short file starts from 0.
    std::uint32_t oldCounter = 0;
    {
        std::uint8_t c[4];
        if (::pread(fd_, c, 4, 8) == 4) oldCounter = GetBe32(c);
    }
    // The image is the later file byte for byte, so a position in it is already the page offset
    // that links use: file header, then per tag its header and tree, at the end the directory
    // tree.
    std::vector<std::uint8_t> image(kHeaderSize, 0);
    std::vector<std::pair<std::string, std::uint32_t>> dir;
    for (auto& t : tags) {
        std::uint32_t header = static_cast<std::uint32_t>(image.size());
        image.resize(image.size() + kHeaderSize);
        CdxTag probe;
        probe.keyLength_ = t.spec.keyLength;
        probe.keyType_ = t.spec.keyType;
        std::vector<std::uint32_t> order = SortedEntries(t.keys, t.recNos, t.spec.keyLength);
        std::uint32_t root = BuildTree(probe, t.keys, t.recNos, order, &image);
        // Taken after BuildTree, which enlarges the image and may have moved it.
        std::uint8_t* h = image.data() + header;
        FillTagHeader(h, h + kCdxPageSize, t.spec, root);
        dir.emplace_back(t.spec.name, header);
    }
    {
        CdxTag dirTag;
        dirTag.keyLength_ = 10;
        std::vector<std::uint8_t> keys;
        std::vector<std::uint32_t> recs;
        for (auto& [name, header] : dir) {
            std::uint8_t k[10];
            std::memset(k, ' ', 10);
            std::memcpy(k, name.data(), name.size());
            keys.insert(keys.end(), k, k + 10);
            recs.push_back(header);
        }
        std::vector<std::uint32_t> order(recs.size());
        std::iota(order.begin(), order.end(), 0u);
        // The names are unique by now, so a plain sort gives the order and no duplicates need
        // removing.
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return ComparePair(keys.data() + a * 10, recs[a], keys.data() + b * 10, recs[b], 10) < 0;
        });
        std::uint32_t root = BuildTree(dirTag, keys, recs, order, &image);
        std::uint8_t* h = image.data();
        PutLe32(h, root);
        PutLe32(h + 4, kCdxNoPage);
        PutBe32(h + 8, oldCounter + 1);
        PutLe16(h + 12, 10);
        // Contains kOptCompact and kOptCompound, 0x20 and 0x40; LoadTags refuses a file header
        // without the latter.
        h[14] = 0xE0;
        h[15] = 1;
        PutLe16(h + 16, kHeaderSize);
        PutLe16(h + 18, kCdxPageSize);
        PutLe16(h + 504, 1);
        PutLe16(h + 506, 1);
        PutLe16(h + 508, 0);
        PutLe16(h + 510, 1);
    }
    if (image.size() > 0xFFFFFE00ull) throw CdxError("Indexdatei zu groß");
    // Written with the mark raised, lowered once every page is there.
    PutLe32(image.data() + kPendingOffset, 1);
    PwriteAll(fd_, image.data(), image.size(), 0);
    // Cuts off what a longer former file had behind the new pages; it happens while the mark is
    // still raised.
    if (::ftruncate(fd_, static_cast<off_t>(image.size())) < 0)
        throw std::system_error(errno, std::generic_category(), "Index kürzen");
    PutLe32(image.data() + kPendingOffset, 0);
    PwriteAll(fd_, image.data(), 16 + kPendingOffset, 0);
    markHeld_ = false;
    DropCache();
    counterKnown_ = false;
    // Forced, so that size, tags and generation come from the new file.
    Refresh(true);
    // Headers were laid out in the order of `tags` and LoadTags sorts by header offset, so equal
    // positions mean the same tag.
    for (std::size_t i = 0; i < tags.size() && i < tags_.size(); ++i)
        tags_[i]->keyType_ = tags[i].spec.keyType;
}

// ---------------------------------------------------------------------------------------------
// Cursor

CdxCursor::CdxCursor(CdxFile& file, CdxTag& tag) : file_(file), tag_(tag) {
    // The buffers are sized once, for the cursor's lifetime. LoadTags makes a new tag object when
    // a key length changes, so they keep fitting this tag.
    key_.resize(tag.KeyLength());
    probe_.resize(tag.KeyLength());
}

// Copies the entry at index_ into the cursor. key_ and recNo_ outlive the leaf copy and are what
// Resync searches for when the file has changed.
void CdxCursor::Take() {
    int kl = tag_.KeyLength();
    std::memcpy(key_.data(), leaf_.keys.data() + std::size_t(index_) * kl, kl);
    recNo_ = leaf_.recNos[index_];
    valid_ = true;
    between_ = false;
}

bool CdxCursor::LoadLeaf(std::uint32_t offset, int index) {
    file_.ReadNode(tag_, offset, leaf_);
    if (!leaf_.Leaf()) Damaged("Blattkette");
    // A negative index asks for the last entry. In an empty leaf that gives -1, which makes Settle
    // go on to the left.
    index_ = index < 0 ? leaf_.count - 1 : index;
    generation_ = file_.Generation();
    return true;
}

// Moves along the chain until index_ points to a real entry and takes it over; empty leaves are
// passed. At the end of the chain it returns false and leaves key_ and recNo_ as they were.
bool CdxCursor::Settle(bool forward, bool step) {
    std::size_t guard = file_.FileSize() / kCdxPageSize + 1;
    if (forward) {
        while (index_ >= leaf_.count) {
            if (leaf_.right == kCdxNoPage || guard-- == 0) {
                valid_ = false;
                return false;
            }
            LoadLeaf(leaf_.right, 0);
        }
    } else {
        while (index_ < 0) {
            if (leaf_.left == kCdxNoPage || guard-- == 0) {
                valid_ = false;
                return false;
            }
            LoadLeaf(leaf_.left, -1);
        }
    }
    if (step) {
        // A step must move strictly in (key, record) order; anything else is a damaged page
        // or sibling chain, which would otherwise make a walk repeat itself without end.
        int kl = tag_.KeyLength();
        int c = ComparePair(leaf_.keys.data() + std::size_t(index_) * kl, leaf_.recNos[index_], key_.data(),
                            recNo_, kl);
        if (forward ? c <= 0 : c >= 0) Damaged("Reihenfolge der Schlüssel");
    }
    Take();
    return true;
}

// Descends to the leaf holding the first entry that is not below the target and sets index_
// to it (possibly one past the leaf's end). `less(key, recNo)` says an entry is below it.
template <class Less>
void CdxCursor::LowerBound(Less less) {
    // A search with the same steps as Descend, but without frames, as a cursor changes nothing on
    // the way.
    std::size_t kl = tag_.KeyLength();
    std::uint32_t off = file_.RootOf(tag_);
    for (int depth = 0;; ++depth) {
        if (depth > 32) Damaged("Baum zu tief");
        // Interior pages are searched where they lie (fixed-size entries: key, record, child);
        // only the leaf is decoded, into the cursor's copy.
        const std::uint8_t* p = file_.PageData(off);
        std::uint16_t attr = GetLe16(p);
        // A page with an unknown kind is not searched here; it goes on to ReadNode, which raises
        // the error.
        if (attr <= 3 && !(attr & kAttrLeaf)) {
            int n = GetLe16(p + 2);
            std::size_t step = kl + 8;
            if (n == 0) Damaged("leerer Knoten");
            if (std::size_t(n) * step > std::size_t(kInteriorSpace)) Damaged("Knotengröße");
            int lo = 0, hi = n;
            while (lo < hi) {
                int mid = (lo + hi) / 2;
                const std::uint8_t* e = p + 12 + std::size_t(mid) * step;
                if (less(e, GetBe32(e + kl)))
                    lo = mid + 1;
                else
                    hi = mid;
            }
            // If all entries are below the target the last child is taken, and the search ends
            // behind that child's last entry.
            off = GetBe32(p + 12 + std::size_t(std::min(lo, n - 1)) * step + kl + 4);
            continue;
        }
        file_.ReadNode(tag_, off, leaf_);
        int lo = 0, hi = leaf_.count;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (less(leaf_.keys.data() + std::size_t(mid) * kl, leaf_.recNos[mid]))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (leaf_.Leaf()) {
            // May equal the leaf's count; callers run Settle next, which then goes to the
            // following leaf.
            index_ = lo;
            generation_ = file_.Generation();
            return;
        }
        if (leaf_.count == 0) Damaged("leerer Knoten");
        off = leaf_.children[std::min(lo, leaf_.count - 1)];
    }
}

// Stands on the first key not below the prefix or, with `after`, on the first key beyond all that
// begin with it. For the keys "ABA", "ABC" and "AD" and the prefix "AB" that is "ABA" or "AD".
// True only says that there is such an entry; whether it has the prefix is for Matches to tell.
bool CdxCursor::SeekPrefix(const std::uint8_t* prefix, std::size_t len, bool after) {
    CdxFile::Read lock(file_);
    std::size_t kl = tag_.KeyLength();
    len = std::min(len, kl);
    if (len == 0) {
        // Every key begins with the empty key: nothing lies after it.
        if (!after) return First();
        valid_ = false;
        return false;
    }
    if (after)
        LowerBound([&](const std::uint8_t* k, std::uint32_t) { return std::memcmp(k, prefix, len) <= 0; });
    else
        LowerBound([&](const std::uint8_t* k, std::uint32_t) { return std::memcmp(k, prefix, len) < 0; });
    return Settle(true);
}

bool CdxCursor::SeekEntry(const std::uint8_t* key, std::uint32_t recNo) {
    CdxFile::Read lock(file_);
    std::size_t kl = tag_.KeyLength();
    // The target is kept in probe_ because the caller may pass key_ itself, which Settle
    // overwrites. Resync passes probe_, and copying a buffer onto itself with memcpy is not
    // allowed.
    if (key != probe_.data()) std::memcpy(probe_.data(), key, kl);
    const std::uint8_t* target = probe_.data();
    LowerBound(
        [&](const std::uint8_t* k, std::uint32_t r) { return ComparePair(k, r, target, recNo, kl) < 0; });
    if (!Settle(true)) return false;
    // False can also mean that the cursor stands on the next larger entry; valid_ tells this apart
    // from the end of the index.
    return std::memcmp(key_.data(), target, kl) == 0 && recNo_ == recNo;
}

// The quick step without a lock: it works only inside the cached leaf and while nothing has
// changed. False does not mean the end of the index but that the caller must use Next() or Prev().
bool CdxCursor::StepInLeaf(bool forward) {
    if (!valid_ || between_ || generation_ != file_.Generation() || !file_.Unchanged()) return false;
    int next = forward ? index_ + 1 : index_ - 1;
    if (next < 0 || next >= leaf_.count) return false;
    int kl = tag_.KeyLength();
    int c =
        ComparePair(leaf_.keys.data() + std::size_t(next) * kl, leaf_.recNos[next], key_.data(), recNo_, kl);
    if (forward ? c <= 0 : c >= 0) Damaged("Reihenfolge der Schlüssel");
    index_ = next;
    Take();
    return true;
}

bool CdxCursor::Matches(const std::uint8_t* prefix, std::size_t len) const {
    len = std::min<std::size_t>(len, tag_.KeyLength());
    // An empty prefix matches every entry, but not a cursor that stands nowhere.
    return valid_ && (len == 0 || std::memcmp(key_.data(), prefix, len) == 0);
}

bool CdxCursor::First() {
    CdxFile::Read lock(file_);
    std::uint32_t off = file_.RootOf(tag_);
    for (int depth = 0;; ++depth) {
        if (depth > 32) Damaged("Baum zu tief");
        file_.ReadNode(tag_, off, leaf_);
        if (leaf_.Leaf()) break;
        if (leaf_.count == 0) Damaged("leerer Knoten");
        off = leaf_.children[0];
    }
    // The leftmost leaf may be empty, as in a tag without entries; Settle then passes on or
    // reports the end.
    index_ = 0;
    generation_ = file_.Generation();
    return Settle(true);
}

bool CdxCursor::Last() {
    CdxFile::Read lock(file_);
    std::uint32_t off = file_.RootOf(tag_);
    for (int depth = 0;; ++depth) {
        if (depth > 32) Damaged("Baum zu tief");
        file_.ReadNode(tag_, off, leaf_);
        if (leaf_.Leaf()) break;
        if (leaf_.count == 0) Damaged("leerer Knoten");
        off = leaf_.children[leaf_.count - 1];
    }
    // An empty leaf gives -1 here, and Settle looks further to the left.
    index_ = leaf_.count - 1;
    generation_ = file_.Generation();
    return Settle(false);
}

void CdxCursor::Resync() {
    // Find our entry again; when it is gone we stand on the one after it.
    std::memcpy(probe_.data(), key_.data(), key_.size());
    // Saved, because the search takes over whatever entry it finds into key_ and recNo_.
    std::uint32_t rec = recNo_;
    bool exact = SeekEntry(probe_.data(), rec);
    if (!exact) {
        // Tells Next and Prev that the old entry is gone and the cursor already stands on its
        // successor.
        between_ = true;
        if (!valid_) {
            // Gone and nothing after it: stand behind the end.
            std::memcpy(key_.data(), probe_.data(), key_.size());
            recNo_ = rec;
        }
    }
}

void CdxCursor::Adopt(const CdxCursor& other) {
    // Cursors with another key length cannot share a position; this one then stays as it was.
    if (other.key_.size() != key_.size()) return;
    std::memcpy(key_.data(), other.key_.data(), key_.size());
    recNo_ = other.recNo_;
    valid_ = other.valid_;
    between_ = false;
    generation_ = 0;  // never a file's generation: the next step finds the entry first
}

bool CdxCursor::Next() {
    CdxFile::Read lock(file_);
    if (!valid_) return false;
    if (generation_ != file_.Generation()) {
        Resync();
        // The entry after the vanished one is already the result of this step. With the entries 5,
        // 7 and 9 and the cursor on 7, removing 7 puts it on 9; one more step would skip 9.
        if (between_) {
            between_ = false;
            return valid_;
        }
    }
    ++index_;
    return Settle(true, true);
}

bool CdxCursor::Prev() {
    CdxFile::Read lock(file_);
    if (!valid_) return false;
    if (generation_ != file_.Generation()) {
        Resync();
        // Nothing follows the vanished entry, so the last entry of the index is the one before it.
        if (between_ && !valid_) {
            between_ = false;
            return Last();
        }
        // On the successor an ordinary step back is right: in the same example it leads from 9 to
        // 5.
        between_ = false;
    }
    --index_;
    return Settle(false, true);
}

}  // namespace xbase
