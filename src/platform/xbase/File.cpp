#include "platform/xbase/detail/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace xbase {

namespace {
// The length of a mapping of a file of `size` bytes: it reserves room beyond the end, so that a
// growing file (appends) is followed without remapping.
std::uint64_t MappingLength(std::uint64_t size) {
    static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    std::uint64_t length =
        size + std::min<std::uint64_t>(std::max<std::uint64_t>(size / 2, 1u << 20), 1u << 30);
    return (length + page - 1) / page * page;
}
}  // namespace

File& File::operator=(File&& o) noexcept {
    if (this != &o) {
        Close();
        fd_ = std::exchange(o.fd_, -1);
        errno_ = o.errno_;
        writtenEnd_ = std::exchange(o.writtenEnd_, 0);
        path_ = std::move(o.path_);
        map_ = std::exchange(o.map_, nullptr);
        mapSize_ = std::exchange(o.mapSize_, 0);
        mapCapacity_ = std::exchange(o.mapCapacity_, 0);
        writeMap_ = std::exchange(o.writeMap_, nullptr);
        writeMapLength_ = std::exchange(o.writeMapLength_, 0);
    }
    return *this;
}

int File::Open(const std::string& path, bool writable, bool create, bool truncate) {
    Close();
    int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (create) flags |= O_CREAT;
    if (truncate) flags |= O_TRUNC;
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) return errno_ = errno;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        int e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd_);
        fd_ = -1;
        return errno_ = e;
    }
    path_ = path;
    writtenEnd_ = 0;
    return 0;
}

void File::Close() {
    Unmap();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool File::ReadAt(void* buf, std::size_t len, std::uint64_t offset) {
    auto* p = static_cast<char*>(buf);
    while (len > 0) {
        ssize_t n = ::pread(fd_, p, len, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            errno_ = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        len -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool File::WriteAt(const void* buf, std::size_t len, std::uint64_t offset) {
    const std::uint64_t end = offset + len;
    auto* p = static_cast<const char*>(buf);
    while (len > 0) {
        ssize_t n = ::pwrite(fd_, p, len, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            errno_ = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        len -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    writtenEnd_ = std::max(writtenEnd_, end);
    return true;
}

bool File::WriteWholeAt(const void* buf, std::size_t len, std::uint64_t offset) {
    static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    if (len == 0 || (offset + len - 1) / page == offset / page) return WriteAt(buf, len, offset);
    // Only bytes the file holds already can go through a mapping.
    const std::uint64_t end = offset + len;
    if (end > writtenEnd_ && end > mapSize_ && end > Size()) return WriteAt(buf, len, offset);
    // One writable mapping, kept like the read-only one, serves every such write; the reads keep
    // theirs (reading through a writable mapping is slower).
    if (!writeMap_ || end > writeMapLength_) {
        UnmapWritable();
        const std::uint64_t length = MappingLength(end);
        void* m = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (m == MAP_FAILED) return WriteAt(buf, len, offset);
        writeMap_ = static_cast<std::uint8_t*>(m);
        writeMapLength_ = static_cast<std::size_t>(length);
    }
    std::memcpy(writeMap_ + offset, buf, len);
    return true;
}

bool File::Truncate(std::uint64_t size) {
    if (map_ && size < mapSize_) Unmap();  // pages beyond the end would fault
    writtenEnd_ = std::min(writtenEnd_, size);
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        errno_ = errno;
        return false;
    }
    return true;
}

std::uint64_t File::Size() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        errno_ = errno;
        return 0;
    }
    return static_cast<std::uint64_t>(st.st_size);
}

bool File::Lock(off_t start, off_t len, bool exclusive, bool wait) {
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    for (;;) {
        if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        errno_ = errno;
        return false;
    }
}

bool File::Unlock(off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
    errno_ = errno;
    return false;
}

bool File::LockedElsewhere(off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool File::MarkOpenMode(bool exclusive) {
    for (;;) {
        if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        errno_ = errno == EWOULDBLOCK ? EAGAIN : errno;
        return false;
    }
}

bool File::EnsureMapped(std::size_t minSize) {
    if (map_ && mapSize_ >= minSize) return true;
    // Bytes this handle wrote itself are there without asking the system (an append asks for the
    // count it has just written): no one cuts a file that another handle has open.
    if (map_ && minSize <= writtenEnd_ && writtenEnd_ <= mapCapacity_) {
        mapSize_ = static_cast<std::size_t>(writtenEnd_);
        return true;
    }
    std::uint64_t size = Size();
    if (size < minSize || size == 0) return false;
    // The mapping reserves room beyond the end of the file, so a growing file (appends) is
    // followed without remapping; only the bytes up to the file's size are ever read.
    if (map_ && size <= mapCapacity_) {
        mapSize_ = static_cast<std::size_t>(size);
        return true;
    }
    Unmap();
    const std::uint64_t capacity = MappingLength(size);
    void* p = ::mmap(nullptr, capacity, PROT_READ, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) {
        errno_ = errno;
        return false;
    }
    map_ = static_cast<std::uint8_t*>(p);
    mapSize_ = static_cast<std::size_t>(size);
    mapCapacity_ = static_cast<std::size_t>(capacity);
    return true;
}

void File::Unmap() {
    if (map_) ::munmap(map_, mapCapacity_);
    map_ = nullptr;
    mapSize_ = 0;
    mapCapacity_ = 0;
    UnmapWritable();
}

void File::UnmapWritable() {
    if (writeMap_) ::munmap(writeMap_, writeMapLength_);
    writeMap_ = nullptr;
    writeMapLength_ = 0;
}

}  // namespace xbase
