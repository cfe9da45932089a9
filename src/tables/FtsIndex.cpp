#include "tables/FtsIndex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace tables {

namespace {
constexpr std::string_view kMagic = "NBXFTS 1\n";

class FileLock {
public:
    FileLock(int fd, int op) : fd_(fd) { ok_ = ::flock(fd_, op) == 0; }
    ~FileLock() {
        if (ok_) ::flock(fd_, LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Ok() const { return ok_; }

private:
    int fd_;
    bool ok_;
};

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Glob match with "*"; without a star the pattern matches the beginning of the text.
bool WordMatches(std::string_view pattern, std::string_view text) {
    if (pattern.find('*') == std::string_view::npos) return text.substr(0, pattern.size()) == pattern;
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}
}  // namespace

bool TFts::Create(const std::string& path) {
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (::write(fd, kMagic.data(), kMagic.size()) != static_cast<ssize_t>(kMagic.size())) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    readPos_ = kMagic.size();
    keys_.clear();
    slots_ = 0;
    return true;
}

bool TFts::Open(const std::string& path) {
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    char head[16] = {};
    if (::pread(fd, head, kMagic.size(), 0) != static_cast<ssize_t>(kMagic.size()) ||
        std::string_view(head, kMagic.size()) != kMagic) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    readPos_ = kMagic.size();
    keys_.clear();
    slots_ = 0;
    return Refresh();
}

void TFts::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    keys_.clear();
    candidates_.clear();
    slots_ = 0;
}

bool TFts::Refresh() {
    if (fd_ < 0) return false;
    FileLock lock(fd_, LOCK_SH);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (size <= readPos_) return true;
    std::string data(static_cast<std::size_t>(size - readPos_), '\0');
    if (::pread(fd_, data.data(), data.size(), static_cast<off_t>(readPos_)) != static_cast<ssize_t>(data.size()))
        return false;
    // Only whole lines count; a line being written by another process is read next time.
    std::size_t end = data.rfind('\n');
    if (end == std::string::npos) return true;
    std::size_t pos = 0;
    while (pos <= end) {
        std::size_t nl = data.find('\n', pos);
        std::string_view line(data.data() + pos, nl - pos);
        pos = nl + 1;
        if (line.size() < 3) continue;
        char kind = line[0];
        std::string_view rest = line.substr(2);
        std::size_t sp = rest.find(' ');
        std::string num(rest.substr(0, sp));
        auto recNo = static_cast<std::uint32_t>(std::strtoul(num.c_str(), nullptr, 10));
        if (recNo == 0) continue;
        if (kind == 'A') {
            keys_[recNo] = sp == std::string_view::npos ? std::string() : std::string(rest.substr(sp + 1));
            if (recNo > slots_) slots_ = recNo;
        } else if (kind == 'D') {
            keys_.erase(recNo);
        }
    }
    readPos_ += end + 1;
    return true;
}

bool TFts::Append(const std::string& line) {
    if (fd_ < 0) return false;
    FileLock lock(fd_, LOCK_EX);
    if (!lock.Ok()) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    if (::pwrite(fd_, line.data(), line.size(), st.st_size) != static_cast<ssize_t>(line.size())) return false;
    return true;
}

std::uint32_t TFts::RecordCount() {
    Refresh();
    return slots_;
}

bool TFts::Add(std::uint32_t recNo, std::string_view key) {
    if (recNo == 0) return false;
    std::string clean(key);
    for (char& c : clean)
        if (c == '\n' || c == '\r') c = ' ';
    if (!Append("A " + std::to_string(recNo) + " " + clean + "\n")) return false;
    return Refresh();
}

bool TFts::Remove(std::uint32_t recNo) {
    if (!Append("D " + std::to_string(recNo) + "\n")) return false;
    return Refresh();
}

bool TFts::Verify(std::string_view keyText, std::string_view words) {
    auto keyWords = Words(keyText);
    for (std::string_view w : Words(words)) {
        bool found = false;
        for (std::string_view k : keyWords) {
            if (WordMatches(w, k)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

void TFts::SetupSearch(std::string_view words) {
    Refresh();
    candidates_.clear();
    next_ = 0;
    if (Words(words).empty()) return;
    for (const auto& [recNo, key] : keys_)
        if (Verify(key, words)) candidates_.push_back(recNo);
}

std::uint32_t TFts::NextCandidate() {
    if (next_ >= candidates_.size()) return 0;
    return candidates_[next_++];
}

}  // namespace tables
