#pragma once
// Files of the engine: an owned descriptor with positioned reads and writes, open-file-
// description byte-range locks, and a read-only shared mapping that follows the file's growth.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace xbase {

// Offsets of the FoxPro lock scheme, in the form every engine of that family uses them.
// A table with a structural index: record n is locked at kLockBase - n, the header (append)
// at kLockBase, the file lock covers the whole pool below and including kLockBase, so that
// records up to kMaxLockedRecords lie inside it.
constexpr off_t kLockBase = 0x7FFFFFFE;
constexpr off_t kLockPool = 0x07FFFFFF;
constexpr std::uint32_t kMaxLockedRecords = 0x07FFFFFE;
// A table without one: the header at kPlainLockBase, each record at kPlainLockBase plus the
// record's offset in the file; the file lock covers kPlainLockPool bytes from kPlainLockBase,
// so a table's records must end below kPlainLockPool bytes.
constexpr off_t kPlainLockBase = 0x40000000;
constexpr off_t kPlainLockPool = 0x3FFFFFFD;
// One byte above the pool marks how a handle has the file open: shared opens hold a read
// lock on it, an exclusive open a write lock, so they exclude each other across processes.
// Other engines mark the open mode with flock() instead; both are taken.
constexpr off_t kOpenMarker = 0x7FFFFFFF;
// The memo file is locked at offset 0 while blocks are allocated; the byte at kLockBase as
// well, which older versions of this engine locked.
constexpr off_t kMemoLock = 0;

class File {
  public:
    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& o) noexcept { *this = std::move(o); }
    File& operator=(File&& o) noexcept;

    // Returns 0 or errno.
    int Open(const std::string& path, bool writable, bool create = false, bool truncate = false);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

    // Whole transfers; false on a short read/write or an error (errno kept in LastErrno()).
    bool ReadAt(void* buf, std::size_t len, std::uint64_t offset);
    bool WriteAt(const void* buf, std::size_t len, std::uint64_t offset);
    // As WriteAt for bytes the file holds already, but never left half-written by a process
    // killed while it writes: a write that crosses a page boundary goes through a mapping of
    // its pages (the system ends a killed pwrite between two pages).
    bool WriteWholeAt(const void* buf, std::size_t len, std::uint64_t offset);
    bool Truncate(std::uint64_t size);
    std::uint64_t Size();
    int LastErrno() const { return errno_; }

    // Byte-range locks owned by this open file description (two handles in one process
    // exclude each other as two processes do). `wait` blocks; otherwise fails at once.
    bool Lock(off_t start, off_t len, bool exclusive, bool wait = false);
    bool Unlock(off_t start, off_t len);
    // Whether a handle other than this one holds a lock that conflicts with an exclusive lock
    // of the range (nothing is taken).
    bool LockedElsewhere(off_t start, off_t len);
    // The whole-file flock() mark of the open mode (shared or exclusive), never waiting.
    bool MarkOpenMode(bool exclusive);

    // A read-only view of the first MapSize() bytes of the file; EnsureMapped follows its growth.
    const std::uint8_t* Map() const { return map_; }
    std::size_t MapSize() const { return mapSize_; }
    // Maps at least `minSize` bytes if the file is that long; false when it is shorter.
    bool EnsureMapped(std::size_t minSize);
    void Unmap();

  private:
    int fd_ = -1;
    int errno_ = 0;
    std::uint64_t writtenEnd_ = 0;  // the file is at least this long: the furthest end written here
    std::string path_;
    std::uint8_t* map_ = nullptr;
    std::size_t mapSize_ = 0;      // bytes of the file the mapping covers (readable)
    std::size_t mapCapacity_ = 0;  // length of the mapping, beyond the end of the file
    // The writable mapping WriteWholeAt writes through, made at its first write.
    std::uint8_t* writeMap_ = nullptr;
    std::size_t writeMapLength_ = 0;
    void UnmapWritable();
};

}  // namespace xbase
