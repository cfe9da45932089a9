#pragma once
// Files of the engine: an owned descriptor with positioned reads and writes, open-file-
// description byte-range locks, and a read-only shared mapping that follows the file's growth.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace xbase {

// Offsets of the FoxPro lock scheme: record n is locked at kLockBase - n, the header (append)
// at kLockBase, the file lock covers the whole pool below and including kLockBase.
constexpr off_t kLockBase = 0x7FFFFFFE;
constexpr off_t kLockPool = 0x07FFFFFF;
// One byte above the pool marks how a handle has the file open: shared opens hold a read
// lock on it, an exclusive open a write lock, so they exclude each other across processes.
constexpr off_t kOpenMarker = 0x7FFFFFFF;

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
    bool Truncate(std::uint64_t size);
    std::uint64_t Size();
    int LastErrno() const { return errno_; }

    // Byte-range locks owned by this open file description (two handles in one process
    // exclude each other as two processes do). `wait` blocks; otherwise fails at once.
    bool Lock(off_t start, off_t len, bool exclusive, bool wait = false);
    bool Unlock(off_t start, off_t len);

    // A read-only view of the first MapSize() bytes of the file; EnsureMapped follows its growth.
    const std::uint8_t* Map() const { return map_; }
    std::size_t MapSize() const { return mapSize_; }
    // Maps at least `minSize` bytes if the file is that long; false when it is shorter.
    bool EnsureMapped(std::size_t minSize);
    void Unmap();

  private:
    int fd_ = -1;
    int errno_ = 0;
    std::string path_;
    std::uint8_t* map_ = nullptr;
    std::size_t mapSize_ = 0;      // bytes of the file the mapping covers (readable)
    std::size_t mapCapacity_ = 0;  // length of the mapping, beyond the end of the file
};

}  // namespace xbase
