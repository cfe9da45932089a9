#include "platform/rtl/DirNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Text.h"

namespace rtl {

std::string SpellingKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    std::size_t pos = 0;
    while (pos < name.size()) {
        const auto c = static_cast<unsigned char>(name[pos]);
        if (c < 0x80) {
            key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            ++pos;
        } else {
            Utf8Append(key, UpperCodePoint(Utf8Next(name, pos)));
        }
    }
    return key;
}

namespace {

// One read of the directory.
std::string ScanFor(const std::string& dir, std::string_view name) {
    DIR* h = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!h) return {};
    // Most entries of a large directory are told apart by their plain ASCII bytes alone.
    auto ascii = [](std::string_view s) {
        for (unsigned char c : s)
            if (c >= 0x80) return false;
        return true;
    };
    auto asciiSame = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
        }
        return true;
    };
    const bool nameAscii = ascii(name);
    std::string found;
    while (dirent* e = ::readdir(h)) {
        const std::string_view entry(e->d_name);
        if (nameAscii && ascii(entry) ? asciiSame(entry, name) : SameText(entry, name)) {
            // Several spellings: take the first in name order, so the choice is stable.
            if (found.empty() || std::string(e->d_name) < found) found = e->d_name;
        }
    }
    ::closedir(h);
    return found;
}

// Filesystems on which every change passes through this kernel, so that its reports are complete;
// a network or user-space filesystem is changed elsewhere unseen.
bool ReportsEveryChange(const std::string& dir) {
    struct statfs fs {};
    if (::statfs(dir.c_str(), &fs) != 0) return false;
    switch (static_cast<std::uint32_t>(fs.f_type)) {
        case 0xEF53u:      // ext2, ext3, ext4
        case 0x58465342u:  // xfs
        case 0x9123683Eu:  // btrfs
        case 0x01021994u:  // tmpfs
            return true;
        default:
            return false;
    }
}

struct KeptDir {
    dev_t dev = 0;
    ino_t ino = 0;
    int wd = -1;
    std::uint64_t used = 0;
    // Every name of the directory by its key; the spellings of a key in name order.
    std::unordered_map<std::string, std::vector<std::string>> names;

    void Add(std::string name) {
        std::vector<std::string>& spellings = names[SpellingKey(name)];
        auto at = std::lower_bound(spellings.begin(), spellings.end(), name);
        if (at == spellings.end() || *at != name) spellings.insert(at, std::move(name));
    }
    void Remove(const std::string& name) {
        auto it = names.find(SpellingKey(name));
        if (it == names.end()) return;
        std::erase(it->second, name);
        if (it->second.empty()) names.erase(it);
    }
};

class DirNameCache {
  public:
    // False when the directory's names cannot be kept (the caller reads the directory).
    bool Find(const std::string& dir, std::string_view name, std::string& found) {
        std::lock_guard lock(mutex_);
        if (pid_ != ::getpid()) Restart();
        const std::string path = dir.empty() ? std::string(".") : dir;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        if (fd_ >= 0) ReadReports();
        KeptDir* kept = Lookup(st.st_dev, st.st_ino);
        if (!kept && !(kept = Keep(path, st))) return false;
        kept->used = ++clock_;
        auto it = kept->names.find(SpellingKey(name));
        found = it == kept->names.end() ? std::string() : it->second.front();
        return true;
    }

  private:
    static constexpr std::size_t kMaxDirs = 16;
    static constexpr std::uint32_t kMask =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

    // A forked child shares the parent's report queue: it starts afresh with its own and leaves
    // the parent's watches alone.
    void Restart() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        dirs_.clear();
        pid_ = ::getpid();
    }

    KeptDir* Lookup(dev_t dev, ino_t ino) {
        for (auto& d : dirs_)
            if (d->dev == dev && d->ino == ino) return d.get();
        return nullptr;
    }

    void Forget(int wd, bool unwatch) {
        for (auto it = dirs_.begin(); it != dirs_.end(); ++it) {
            if ((*it)->wd != wd) continue;
            if (unwatch) ::inotify_rm_watch(fd_, wd);
            dirs_.erase(it);
            return;
        }
    }

    void ForgetAll() {
        for (auto& d : dirs_)
            ::inotify_rm_watch(fd_, d->wd);
        dirs_.clear();
    }

    // The watch is set before the directory is read, so that no change after the read goes
    // unreported; one made during the read is reported as well, and applying it again is harmless.
    KeptDir* Keep(const std::string& path, const struct stat& st) {
        if (!ReportsEveryChange(path)) return nullptr;
        if (fd_ < 0 && (fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) < 0) return nullptr;
        const int dirFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) return nullptr;
        struct stat opened {};
        int wd = -1;
        // Watched through the open handle, so the watch is on the very directory that is read.
        if (::fstat(dirFd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino)
            wd = ::inotify_add_watch(fd_, ("/proc/self/fd/" + std::to_string(dirFd)).c_str(), kMask);
        DIR* h = wd >= 0 ? ::fdopendir(dirFd) : nullptr;
        if (!h) {
            ::close(dirFd);
            if (wd >= 0) ::inotify_rm_watch(fd_, wd);
            return nullptr;
        }
        Forget(wd, false);
        auto kept = std::make_unique<KeptDir>();
        kept->dev = st.st_dev;
        kept->ino = st.st_ino;
        kept->wd = wd;
        while (dirent* e = ::readdir(h)) {
            const std::string_view n(e->d_name);
            if (n != "." && n != "..") kept->Add(std::string(n));
        }
        ::closedir(h);
        if (dirs_.size() >= kMaxDirs) {
            auto oldest = dirs_.begin();
            for (auto it = dirs_.begin(); it != dirs_.end(); ++it)
                if ((*it)->used < (*oldest)->used) oldest = it;
            Forget((*oldest)->wd, true);
        }
        dirs_.push_back(std::move(kept));
        return dirs_.back().get();
    }

    void ReadReports() {
        alignas(inotify_event) char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return;
            if (n <= 0) {
                // The queue itself failed: nothing kept can be trusted.
                ForgetAll();
                return;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
                Apply(*ev);
            }
        }
    }

    void Apply(const inotify_event& ev) {
        if (ev.mask & IN_Q_OVERFLOW) {
            // Reports were lost.
            ForgetAll();
            return;
        }
        if (ev.mask & IN_IGNORED) {
            Forget(ev.wd, false);
            return;
        }
        if (ev.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
            Forget(ev.wd, true);
            return;
        }
        if (ev.len == 0) return;
        KeptDir* kept = nullptr;
        for (auto& d : dirs_)
            if (d->wd == ev.wd) kept = d.get();
        if (!kept) return;
        const std::string name(ev.name);
        if (ev.mask & (IN_CREATE | IN_MOVED_TO)) kept->Add(name);
        if (ev.mask & (IN_DELETE | IN_MOVED_FROM)) kept->Remove(name);
    }

    std::mutex mutex_;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::vector<std::unique_ptr<KeptDir>> dirs_;
    std::uint64_t clock_ = 0;
};

DirNameCache& Cache() {
    static DirNameCache* cache = new DirNameCache;  // lives to the end, used by late destructors
    return *cache;
}

}  // namespace

std::string FindSpelling(const std::string& dir, std::string_view name) {
    std::string found;
    if (Cache().Find(dir, name, found)) return found;
    return ScanFor(dir, name);
}

}  // namespace rtl
