#pragma once
// The compound index file: one file holding every tag of a table, each tag a B-tree of
// 512-byte pages (interior pages with full keys, leaf pages with compressed keys), a tag
// directory that is itself such a tree, a free-page list and an update counter.
//
// Several processes may work on one file: every read takes a shared lock and every change an
// exclusive lock on the file; the counter at byte 8 tells a process that another one wrote,
// and its page cache is then dropped.

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xbase/detail/CdxKey.h"

namespace xbase {

// A damaged or unreadable index file. The table rebuilds the index when it sees one.
class CdxError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr std::uint32_t kCdxPageSize = 512;
constexpr std::uint32_t kCdxNoPage = 0xFFFFFFFFu;

struct CdxTagSpec {
    std::string name;     // at most 10 characters; stored upper-cased
    std::string keyExpr;  // stored as given
    std::string forExpr;  // empty: no condition
    CdxKeyType keyType = CdxKeyType::Character;
    std::uint16_t keyLength = 10;
    bool descending = false;
    bool unique = false;
};

class CdxFile;

class CdxTag {
  public:
    const std::string& Name() const { return name_; }
    const std::string& KeyExpr() const { return keyExpr_; }
    const std::string& ForExpr() const { return forExpr_; }
    std::uint16_t KeyLength() const { return keyLength_; }
    bool Descending() const { return descending_; }
    bool Unique() const { return unique_; }
    CdxKeyType KeyType() const { return keyType_; }
    std::uint8_t Pad() const { return CdxPadByte(keyType_); }
    // The file does not record a tag's key type; whoever compiles the key expression sets it.
    // Leaves leave out the trailing pad bytes, so keys read back right only with the right type.
    void SetKeyType(CdxKeyType type) { keyType_ = type; }
    std::uint32_t HeaderOffset() const { return header_; }
    // False once the tag was deleted from the file (by this or another process).
    bool Alive() const { return alive_; }

  private:
    friend class CdxFile;
    std::string name_, keyExpr_, forExpr_;
    std::uint16_t keyLength_ = 0;
    bool descending_ = false, unique_ = false, alive_ = true;
    CdxKeyType keyType_ = CdxKeyType::Character;
    std::uint32_t header_ = 0;
};

// A tag with all its keys, for a rebuild: keys are `keyLength` bytes each, in any order.
struct CdxTagBuild {
    CdxTagSpec spec;
    std::vector<std::uint8_t> keys;
    std::vector<std::uint32_t> recNos;
    void Add(const std::uint8_t* key, std::uint32_t recNo);
};

// One decoded page, as the tree operations and the checker see it.
struct CdxNode {
    std::uint32_t offset = 0;
    std::uint16_t attr = 0;  // 1 root, 2 leaf
    std::uint32_t left = kCdxNoPage, right = kCdxNoPage;
    int count = 0;
    std::vector<std::uint8_t> keys;       // count * keyLength
    std::vector<std::uint32_t> recNos;    // count
    std::vector<std::uint32_t> children;  // count, interior pages only
    bool Leaf() const { return (attr & 2) != 0; }
    bool Root() const { return (attr & 1) != 0; }
};

class CdxFile {
  public:
    ~CdxFile();
    CdxFile(const CdxFile&) = delete;
    CdxFile& operator=(const CdxFile&) = delete;

    // Opens an existing file; checks the header, the tag directory and every tag header.
    // Throws CdxError for a missing, damaged or foreign file.
    static std::unique_ptr<CdxFile> Open(const std::string& path, bool readOnly);
    // Creates (or empties) a file without tags.
    static std::unique_ptr<CdxFile> Create(const std::string& path);

    const std::string& Path() const { return path_; }
    bool ReadOnly() const { return readOnly_; }
    // With the table opened exclusively nobody else writes: no locks, no counter checks.
    void SetExclusive(bool exclusive) { exclusive_ = exclusive; }

    // Tags in their order number (creation order): Tags()[0] is order 1.
    const std::vector<CdxTag*>& Tags();
    CdxTag* FindTag(std::string_view name);  // case-insensitive, first 10 characters

    // The update counter at byte 8 (big-endian), as the file holds it now.
    std::uint32_t Counter();

    // Changes group inside one update: one exclusive lock, one flush, one counter step.
    // Insert and Remove open their own update when none is open.
    void BeginUpdate();
    // commit false (or any failed change inside) throws the whole update away.
    void EndUpdate(bool commit = true);
    // Inside an update: step the counter even when no page changes (a record was written
    // whose keys stayed the same; readers of the counter still learn of the write).
    void Touch();
    // Inside an update: writes what changed so far at once, keeping the lock. When pages other
    // than the header are written, the header's mark of an interrupted write is raised and
    // stays raised for this handle's later writes, until LowerMark (the handle closes): for a
    // change whose other half (the record in the table) is written after the keys.
    void WriteNow();
    void LowerMark();
    // Inside an update: raises or lowers that mark by `delta`.
    void AdjustPending(int delta);
    // The mark as the file holds it: not 0 while writes are under way (or a handle that
    // writes has the file open), or after a writer was interrupted.
    std::uint32_t Pending();
    // Best effort, never throws: marks the file so that every later open refuses it and the
    // table rebuilds it. For an index that can no longer be trusted (a change failed half-way,
    // or a damaged page was found). Other processes see the mark at their next access.
    void MarkDamaged();
    class Update {
      public:
        explicit Update(CdxFile& f) : f_(f), exceptions_(std::uncaught_exceptions()) { f_.BeginUpdate(); }
        ~Update() noexcept(false) { f_.EndUpdate(std::uncaught_exceptions() == exceptions_); }
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;

      private:
        CdxFile& f_;
        int exceptions_;
    };
    // Shared lock for a run of reads (cursor moves take it themselves as well).
    void BeginRead();
    void EndRead();
    class Read {
      public:
        explicit Read(CdxFile& f) : f_(f) { f_.BeginRead(); }
        ~Read() { f_.EndRead(); }
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;

      private:
        CdxFile& f_;
    };

    // Adds (key, recNo); false when it is there already. Key is tag.KeyLength() bytes.
    bool Insert(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo);
    // Removes (key, recNo); false when it is not there.
    bool Remove(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo);

    // Adds an empty tag as the last order. Throws std::invalid_argument for a bad spec or a
    // name that exists.
    CdxTag& AddTag(const CdxTagSpec& spec);
    // Adds a tag filled with the given keys (built bottom-up).
    CdxTag& AddTag(CdxTagBuild& build);
    bool DeleteTag(std::string_view name);
    // Replaces the whole content by these tags, in this order, each built bottom-up from its
    // sorted keys. The file is rewritten in place so that other processes keep their handle.
    void Rebuild(std::vector<CdxTagBuild>& tags);

    std::uint64_t KeyCount(CdxTag& tag);

    // For the checker and the cursor.
    std::uint32_t RootOf(const CdxTag& tag);
    std::uint32_t FreeListHead();
    std::uint64_t FileSize() const { return fileSize_; }
    void ReadNode(const CdxTag& tag, std::uint32_t offset, CdxNode& node);
    const std::uint8_t* PageData(std::uint32_t offset);
    // Bumped whenever cached pages may no longer show the file (another process wrote, or we
    // changed the tree): cursors re-find their place when it moved.
    std::uint64_t Generation() const { return generation_; }
    // True when nobody changed the file since this handle last looked (the counter in the
    // header, read through a mapping, without a lock or a system call), and no update of its
    // own is open: pages read before are still what the file holds.
    bool Unchanged() const;
    const CdxTag& Directory() const { return directory_; }

  private:
    CdxFile() = default;
    struct Page {
        std::uint32_t offset = 0;
        bool dirty = false;
        std::uint8_t data[kCdxPageSize];
    };
    struct Frame {
        CdxNode node;
        int index = 0;
    };

    void Lock(bool exclusive);
    void Unlock();
    void MapHeader();
    void Refresh(bool force);
    void DropCache();
    void LoadTags();
    void ReadTagHeader(CdxTag& tag);
    Page& Fetch(std::uint32_t offset);
    std::uint8_t* Mutable(std::uint32_t offset);
    std::uint32_t AllocPage();
    std::uint32_t AllocPageAtEnd();
    std::uint32_t AllocTagHeader();
    void FreePage(std::uint32_t offset);
    void WriteNode(const CdxTag& tag, const CdxNode& node);
    void SetRoot(const CdxTag& tag, std::uint32_t root);
    void Flush(bool keepMark);
    void RequireWritable() const;

    void Descend(const CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo);
    void StoreUp(CdxTag& tag, int level);
    void FixAfterRemove(CdxTag& tag, int level);
    void UpdateParentKey(const CdxTag& tag, int level);
    bool InsertInto(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo);
    bool RemoveFrom(CdxTag& tag, const std::uint8_t* key, std::uint32_t recNo);
    void WriteTagHeader(std::uint32_t header, const CdxTagSpec& spec, std::uint32_t root);
    std::uint32_t BuildTree(const CdxTag& tag, const std::vector<std::uint8_t>& keys,
                            const std::vector<std::uint32_t>& recNos, const std::vector<std::uint32_t>& order,
                            std::vector<std::uint8_t>* image);

    std::string path_;
    int fd_ = -1;
    const std::uint8_t* head_ = nullptr;  // read-only mapping of the header page
    bool readOnly_ = false;
    bool exclusive_ = false;
    int lockDepth_ = 0;
    bool lockExclusive_ = false;
    int updateDepth_ = 0;
    bool changed_ = false;
    bool aborted_ = false;
    bool markHeld_ = false;
    std::uint32_t counter_ = 0;
    bool counterKnown_ = false;
    std::uint64_t fileSize_ = 0;
    std::uint64_t generation_ = 1;

    std::unordered_map<std::uint32_t, Page*> cache_;
    std::vector<std::unique_ptr<Page>> pool_;
    std::size_t poolUsed_ = 0;
    std::vector<Page*> dirty_;

    CdxTag directory_;
    std::vector<std::unique_ptr<CdxTag>> tagStore_;
    std::vector<CdxTag*> tags_;
    std::vector<Frame> path_frames_;
    std::vector<int> splitLen_;
    std::vector<std::uint32_t> splitMax_;
};

// A position in one tag, in the order the file keeps the keys (ascending); descending orders
// walk it backwards. Holds a copy of the current leaf, so moving inside a leaf costs no I/O
// and nothing is allocated per key. After any change of the file the cursor finds its entry
// again by key and record number (or the entry after it, when it was removed).
class CdxCursor {
  public:
    CdxCursor(CdxFile& file, CdxTag& tag);

    bool First();
    bool Last();
    bool Next();
    bool Prev();
    // First entry whose first `len` key bytes are >= `prefix` (`after`: > `prefix`); true when
    // positioned on an entry. `len` above the key length is cut.
    bool SeekPrefix(const std::uint8_t* prefix, std::size_t len, bool after = false);
    // The entry (key, recNo) or the first one after it; true when exactly that one.
    bool SeekEntry(const std::uint8_t* key, std::uint32_t recNo);
    // Whether the current entry starts with `prefix`.
    bool Matches(const std::uint8_t* prefix, std::size_t len) const;
    // One step inside the copy of the current leaf, without a lock, while the file is
    // unchanged since the leaf was read; false (nothing moved) when the step needs the file.
    bool StepInLeaf(bool forward);

    bool Valid() const { return valid_; }
    const std::uint8_t* Key() const { return key_.data(); }
    std::uint32_t RecNo() const { return recNo_; }
    CdxTag& Tag() const { return tag_; }
    void Invalidate() { valid_ = false; }
    // Takes over the place of a cursor on a tag with the same key (the same tag rebuilt at
    // another place in the file): the next step finds that entry again here. Nothing happens
    // when the key lengths differ.
    void Adopt(const CdxCursor& other);

  private:
    void Resync();
    template <class Less>
    void LowerBound(Less less);
    bool LoadLeaf(std::uint32_t offset, int index);
    bool Settle(bool forward, bool step = false);
    void Take();

    CdxFile& file_;
    CdxTag& tag_;
    CdxNode leaf_;
    int index_ = 0;
    bool valid_ = false;
    bool between_ = false;  // the entry we stood on is gone; we stand on the one after it
    std::uint64_t generation_ = 0;
    std::vector<std::uint8_t> key_;
    std::uint32_t recNo_ = 0;
    std::vector<std::uint8_t> probe_;
};

}  // namespace xbase
