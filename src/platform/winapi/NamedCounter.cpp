#include "platform/winapi/NamedCounter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace winapi {

namespace {

bool EnsurePrivateDir(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return false;
    // A directory somebody else made (or a link) in a shared place is not ours to use.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string RunDirectory() {
    std::string dir = Env("VELCON_RUN_DIR");
    if (dir.empty()) {
        std::string xdg = Env("XDG_RUNTIME_DIR");
        dir = xdg.empty() ? "/tmp/velcon-" + std::to_string(::getuid()) : xdg + "/velcon";
    }
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (!EnsurePrivateDir(dir)) {
        int err = errno;
        throw rtl::EInOutError("Das Laufzeitverzeichnis " + dir + " kann nicht benutzt werden", err);
    }
    return dir + "/";
}

NamedCounter::NamedCounter(std::string_view name) {
    dir_ = RunDirectory() + std::string(name);
    if (!EnsurePrivateDir(dir_)) {
        int err = errno;
        throw rtl::EInOutError("Der Zähler " + dir_ + " kann nicht angelegt werden", err);
    }
    dir_ += '/';
}

NamedCounter::~NamedCounter() {
    while (Acquire()) {
    }
}

bool NamedCounter::Release() {
    static std::atomic<unsigned> serial{0};
    std::string base = std::to_string(::getpid()) + "-" + std::to_string(serial++);
    // Made and locked under a name the count ignores, then renamed: a counting process
    // never sees an unlocked file of a live program.
    std::string tmp = dir_ + "." + base + ".new";
    std::string path = dir_ + base + ".lock";
    int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        ::close(fd);
        return false;
    }
    held_.push_back(Held{fd, path});
    return true;
}

bool NamedCounter::Acquire() {
    if (held_.empty()) return false;
    Held h = held_.back();
    held_.pop_back();
    ::unlink(h.path.c_str());
    ::close(h.fd);
    return true;
}

int NamedCounter::Count() const {
    int count = 0;
    DIR* d = ::opendir(dir_.c_str());
    if (!d) return static_cast<int>(held_.size());
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.size() < 6 || name[0] == '.' || name.compare(name.size() - 5, 5, ".lock") != 0) continue;
        std::string path = dir_ + name;
        bool ours = false;
        for (const auto& h : held_)
            ours = ours || h.path == path;
        if (ours) {
            ++count;
            continue;
        }
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;  // removed meanwhile
        // A live program holds its file exclusively. The probe is shared, so two programs
        // counting at the same moment both see a file left behind as unheld.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            // Nobody holds it: the program that made it has ended without tidying up.
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_nlink > 0) ::unlink(path.c_str());
        } else {
            ++count;
        }
        ::close(fd);
    }
    ::closedir(d);
    return count;
}

}  // namespace winapi
