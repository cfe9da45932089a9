/*
 * Wraps the POSIX file calls and the text handling of paths. Most operations report failure by
 * their result (false, -1 or an empty string), while WriteFileAtomic and the TempDir constructor
 * throw EInOutError. Replacing a file follows one pattern: the new content goes to a temporary
 * name beside the target, is synced, and is then renamed over it, so readers see the old or the
 * new file. Name lookups run from ResolvePath through ResolveFileName, which tries the exact name
 * before it asks FindSpelling. The path functions work on the text alone, apart from
 * ExpandFileName, which needs the current directory for relative paths.
 */
#include "platform/rtl/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/rtl/DirNames.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace rtl {

namespace {

// Follows links, so a link whose target is gone counts as missing.
bool StatPath(const std::string& path, struct stat& st) {
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// write may take fewer bytes than offered, so the rest is offered again until nothing is left; an
// interruption by a signal is no failure. On false, part of the data may already be written.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the content and mode of `from` to `to` and syncs it; false on any failure.
bool CopyContent(const std::string& from, const std::string& to, bool exclusive) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    ::fstat(in, &st);
    // With O_EXCL an existing target makes the open itself fail, so no other process can slip a
    // file in between a check and the creation.
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (exclusive ? O_EXCL : 0);
    int out = ::open(to.c_str(), flags, st.st_mode & 07777);
    // Returns without the unlink further down: the target was not opened here, and with
    // `exclusive` it may be somebody else's file. errno is carried over the close for the caller.
    if (out < 0) {
        int e = errno;
        ::close(in);
        errno = e;
        return false;
    }
    char buf[1 << 16];
    bool ok = true;
    while (true) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!WriteAll(out, buf, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    int e = errno;
    // The callers rename the copy into place afterwards, so its data has to be on disk first.
    if (ok && ::fsync(out) != 0) ok = false;
    ::close(in);
    // close can still report a delayed write error, so its result counts too. Any failure removes
    // the partial target.
    if (::close(out) != 0) ok = false;
    if (!ok) {
        ::unlink(to.c_str());
        errno = e;
    }
    return ok;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    // An empty name is no directory (not the current one either).
    struct stat st {};
    return StatPath(ExcludeTrailingPathDelimiter(path), st) && S_ISDIR(st.st_mode);
}

// Works from the deepest level upwards: for a/b/c it recurses to a/b, and to a if needed, then
// creates each level on the way back. A bare name has the parent "", the current directory, and
// needs no recursion.
bool ForceDirectories(const std::string& path) {
    std::string p = ExcludeTrailingPathDelimiter(path);
    if (p.empty()) return false;
    if (DirectoryExists(p)) return true;
    std::string parent = ExtractFileDir(p);
    if (!parent.empty() && parent != p && !DirectoryExists(parent) && !ForceDirectories(parent)) return false;
    // EEXIST is accepted when a directory is there, since another process may have made it after
    // the check above; a plain file of that name remains a failure.
    return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(p));
}

bool DeleteFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}
bool RemoveDir(const std::string& path) {
    return ::rmdir(ExcludeTrailingPathDelimiter(path).c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    struct stat st {};
    // rename would silently replace the target, hence the check. lstat also sees a link that
    // points nowhere.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool MoveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        SyncDirectory(ExtractFileDir(to));
        return true;
    }
    // Only EXDEV, a target on another filesystem, is worth a copy; other errors would hit the copy
    // as well, and errno keeps the reason.
    if (errno != EXDEV) return false;
    // Another device: copy beside the target first, so the target is never half-written.
    std::string tmp = to + ".~mv" + std::to_string(::getpid());
    if (!CopyContent(from, tmp, false)) return false;
    if (::rename(tmp.c_str(), to.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        return false;
    }
    // The new entry is synced before the source goes, so a crash in between leaves at least one
    // complete file. If the unlink fails the result is false although the target is complete, and
    // both files exist.
    SyncDirectory(ExtractFileDir(to));
    return ::unlink(from.c_str()) == 0;
}

// With failIfExists the copy is written straight to the new name under O_EXCL. Otherwise it is
// built under a temporary name, so a failed copy leaves an existing target as it was.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
    if (failIfExists) return CopyContent(from, to, true);
    std::string tmp = to + ".~cp" + std::to_string(::getpid());
    if (!CopyContent(from, tmp, false)) return false;
    if (::rename(tmp.c_str(), to.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

long long FileSize(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) return -1;
    return static_cast<long long>(st.st_size);
}

TDateTime FileAge(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) return -1;
    TDateTime d = UnixToDateTime(st.st_mtim.tv_sec);
    // Nanoseconds are cut to whole milliseconds and added as a fraction of a day: 250000000 ns
    // give 250 / MSecsPerDay.
    return d + static_cast<double>(st.st_mtim.tv_nsec / 1000000) / MSecsPerDay;
}

bool SetFileAge(const std::string& path, TDateTime dt) {
    struct utimbuf t {};
    // utime takes whole seconds, so a fraction of a second in `dt` is not stored. The access time
    // is set to the same moment.
    t.actime = t.modtime = DateTimeToUnix(dt);
    return ::utime(path.c_str(), &t) == 0;
}

bool IsFileReadOnly(const std::string& path) {
    // access also fails for a missing path, which therefore gives true.
    return ::access(path.c_str(), W_OK) != 0;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    // Iterative wildcard match on upper-cased code points.
    std::u32string n, m;
    std::size_t p = 0;
    while (p < name.size())
        n += UpperCodePoint(Utf8Next(name, p));
    p = 0;
    while (p < mask.size())
        m += UpperCodePoint(Utf8Next(mask, p));
    // "*.*" matches names without a dot too, as on the suite's home system.
    if (m == U"*.*") return true;
    // `star` is the place of the last '*' in the mask, `mark` the place in the name up to which
    // that star currently reaches. Only the last star is ever widened, which avoids recursion.
    std::size_t ni = 0, mi = 0, star = std::u32string::npos, mark = 0;
    while (ni < n.size()) {
        if (mi < m.size() && (m[mi] == U'?' || m[mi] == n[ni])) {
            ++ni;
            ++mi;
        } else if (mi < m.size() && m[mi] == U'*') {
            // The star first stands for nothing; matching goes on behind it.
            star = mi++;
            mark = ni;
        } else if (star != std::u32string::npos) {
            // Mismatch after a star: let it swallow one more character and retry. For "abcbc" and
            // "*bc" the first "bc" matches too early, the star grows to "abc", and the second "bc"
            // ends the name.
            mi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest; any other leftover means the name is too short.
    while (mi < m.size() && m[mi] == U'*')
        ++mi;
    return mi == m.size();
}

namespace {
// A directory that cannot be opened gives an empty list, the same as an empty one.
std::vector<std::string> ListDir(const std::string& dir, bool wantDirs) {
    std::vector<std::string> out;
    std::string d = dir.empty() ? "." : dir;
    DIR* h = ::opendir(d.c_str());
    if (!h) return out;
    while (dirent* e = ::readdir(h)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Follows links, so a link to a file is listed as a file, and entries that vanish
        // meanwhile or point nowhere are skipped.
        if (!StatPath(IncludeTrailingPathDelimiter(d) + name, st)) continue;
        if (wantDirs ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) out.push_back(name);
    }
    ::closedir(h);
    // readdir has no useful order; the callers promise name order.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> FindFiles(const std::string& dir, std::string_view mask) {
    std::vector<std::string> out;
    for (auto& name : ListDir(dir, false))
        if (MatchesMask(name, mask)) out.push_back(std::move(name));
    return out;
}

std::vector<std::string> FindDirectories(const std::string& dir) {
    return ListDir(dir, true);
}

std::string ResolveFileName(const std::string& dir, std::string_view name) {
    // An empty `dir` must stay empty here, because IncludeTrailingPathDelimiter would turn it into
    // "/", the root.
    std::string base = dir.empty() ? std::string() : IncludeTrailingPathDelimiter(dir);
    std::string exact = base + std::string(name);
    struct stat st {};
    // The exact name wins and spares the directory lookup. lstat lets a link that points nowhere
    // count as present.
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    const std::string found = FindSpelling(dir, name);
    // With no match the name as given comes back, so a caller can create the file under it.
    return found.empty() ? exact : base + found;
}

std::string ResolvePath(const std::string& path) {
    std::string dir = ExtractFileDir(path);
    return ResolveFileName(dir, ExtractFileName(path));
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string p(path);
    if (p.empty() || p.back() != PathDelim) p += PathDelim;
    return p;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string p(path);
    // The size check keeps the root: "a//" becomes "a", but "//" becomes "/".
    while (p.size() > 1 && p.back() == PathDelim)
        p.pop_back();
    return p;
}

std::string ExtractFilePath(std::string_view path) {
    auto p = path.rfind(PathDelim);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
    auto p = path.rfind(PathDelim);
    if (p == std::string_view::npos) return std::string();
    // For "/x" the part before the delimiter is empty, which would mean the current directory
    // instead of the root.
    if (p == 0) return "/";
    return std::string(path.substr(0, p));
}

std::string ExtractFileName(std::string_view path) {
    auto p = path.rfind(PathDelim);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
    // Looks at the last component only, so the dot in "a.d/b" starts no extension. "a.tar.gz"
    // gives ".gz".
    std::string name = ExtractFileName(path);
    auto p = name.rfind('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    std::string name = ExtractFileName(path);
    std::string dir = ExtractFilePath(path);
    auto p = name.rfind('.');
    // Without a dot nothing is cut and `ext` is just appended; `ext` brings its own dot, and ""
    // removes the extension.
    if (p != std::string::npos) name.resize(p);
    return dir + name + std::string(ext);
}

std::string ExpandFileName(std::string_view path) {
    std::string p(path);
    if (p.empty() || p[0] != PathDelim) p = IncludeTrailingPathDelimiter(GetCurrentDir()) + p;
    // Collapse "." and ".." components.
    std::vector<std::string> parts;
    // Purely textual: ".." drops the part before it without looking at links, and at the root it
    // has no effect. "/a/./b/../c/" leaves the parts a and c and gives "/a/c/".
    for (auto& part : SplitString(p, PathDelim)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto& part : parts)
        out += "/" + part;
    if (out.empty()) out = "/";
    if (!path.empty() && path.back() == PathDelim && out != "/") out += PathDelim;
    return out;
}

std::string GetCurrentDir() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string ProgramFileName() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    // readlink writes no terminating zero, so the length has to be passed.
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string ProgramDir() {
    return ExtractFilePath(ProgramFileName());
}

bool ReadFileBytes(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Cleared only once the file is open: a failed open leaves `out` as it was, a failed read
    // leaves the part read so far.
    out.clear();
    char buf[1 << 16];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            errno = e;
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Best effort, since the file itself is already in place when this is called: errors are dropped.
// "" stands for the current directory, as ExtractFileDir gives it for a bare name.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    // One generator per thread: writers on several threads never share its state.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    // Beside the target, so the rename stays within one filesystem and can replace it in one step.
    // Should the random name exist already, O_EXCL makes the open fail instead of overwriting it.
    std::string tmp = path + ".~" + IntToHex(rng() & 0xFFFFFFFF, 8);
    // Keep the mode of an existing file.
    mode_t mode = 0666;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        int e = errno;
        throw EInOutError("In " + path + " kann nicht geschrieben werden: " + SysErrorMessage(e), e);
    }
    // open applied the umask to the mode; with umask 022 a 0664 file would come out as 0644.
    // fchmod sets the full mode again.
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int e = errno;
    // errno of the first failure is the one reported; an error from close counts only when writing
    // and syncing went well.
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw EInOutError("In " + path + " kann nicht geschrieben werden: " + SysErrorMessage(e), e);
    }
    SyncDirectory(ExtractFileDir(path));
}

TempDir::TempDir(std::string_view prefix, std::string_view base) {
    const char* env = std::getenv("TMPDIR");
    std::string dir = !base.empty() ? std::string(base)
                      : env && *env ? std::string(env)
                                    : std::string("/tmp");
    std::string tmpl = dir + "/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw EInOutError("Temporäres Verzeichnis kann nicht angelegt werden", errno);
    path_ = IncludeTrailingPathDelimiter(buf.data());
}

namespace {
// Removes children before their directory, since rmdir takes only empty ones. lstat makes a link
// to a directory get unlinked rather than followed, so nothing outside the tree is touched through
// it. Errors are ignored.
void RemoveTree(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        if (DIR* h = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(h)) {
                std::string name = e->d_name;
                if (name == "." || name == "..") continue;
                RemoveTree(path + "/" + name);
            }
            ::closedir(h);
        }
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}
}  // namespace

TempDir::~TempDir() {
    RemoveTree(ExcludeTrailingPathDelimiter(path_));
}

}  // namespace rtl
