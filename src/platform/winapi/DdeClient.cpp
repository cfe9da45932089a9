#include "platform/winapi/DdeClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/winapi/Process.h"

namespace winapi {

namespace {

// Longest reply line a server may send; anything longer is not a reply of ours.
constexpr size_t kMaxReply = 256;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The folder exists, is a folder (not a link), belongs to us and nobody else may enter it.
bool PrivateDir(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != ::getuid()) return false;
    return (st.st_mode & 077) == 0;
}

}  // namespace

std::string DdeSocketDir() {
    std::string dir = Env("VELCON_DDE_DIR");
    if (dir.empty()) {
        const std::string runtime = Env("XDG_RUNTIME_DIR");
        dir = runtime.empty() ? "/tmp/velcon-dde-" + std::to_string(::getuid()) : runtime + "/velcon-dde";
    }
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return PrivateDir(dir) ? dir : std::string();
}

std::string DdeSocketPath(std::string_view service) {
    const std::string dir = DdeSocketDir();
    if (dir.empty() || service.empty() || service.find('/') != std::string_view::npos || service == "." ||
        service == "..")
        return {};
    return dir + "/" + std::string(service);
}

TDdeClientConv::TDdeClientConv() = default;

TDdeClientConv::~TDdeClientConv() {
    CloseLink();
}

bool TDdeClientConv::Fail(unsigned error, std::string note) {
    lastError_ = error;
    log_.push_back(std::move(note));
    return false;
}

bool TDdeClientConv::Connect(const std::string& socketPath) {
    sockaddr_un addr{};
    if (socketPath.size() >= sizeof(addr.sun_path)) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return false;
    }
    // Only a server of the same user may receive the commands.
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid()) {
        ::close(fd);
        log_.push_back("Server eines anderen Benutzers abgewiesen");
        return false;
    }
    fd_ = fd;
    pending_.clear();
    return true;
}

bool TDdeClientConv::SetLink(std::string_view service, std::string_view topic) {
    CloseLink();
    lastError_ = kDdeErrNone;
    log_.push_back("SetLink " + std::string(service) + " " + std::string(topic));
    if (topic.empty() || topic.find_first_of(" \r\n") != std::string_view::npos)
        return Fail(kDdeErrInvalidParameter, "Ungültiges Thema");
    const std::string socketPath = DdeSocketPath(service);
    if (socketPath.empty()) return Fail(kDdeErrNoConvEstablished, "Kein Verzeichnis für die Verbindung");

    bool connected = Connect(socketPath);
    if (!connected && !serviceApplication_.empty()) {
        log_.push_back("Starte " + serviceApplication_);
        const SpawnResult r = SpawnDetached(serviceApplication_, {});
        if (!r.started)
            return Fail(kDdeErrNoConvEstablished,
                        "Start fehlgeschlagen: " + std::string(std::strerror(r.error)));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(startTimeoutMs_);
        while (!connected && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            connected = Connect(socketPath);
        }
    }
    if (!connected) return Fail(kDdeErrNoConvEstablished, "Keine Verbindung");

    std::string reply;
    if (!SendLine("CONNECT " + std::string(topic)) || !ReadReply(reply)) {
        CloseLink();
        return Fail(kDdeErrNoConvEstablished, "Keine Antwort auf CONNECT");
    }
    if (reply != "OK") {
        CloseLink();
        return Fail(kDdeErrNoConvEstablished, "CONNECT abgelehnt: " + reply);
    }
    log_.push_back("Verbunden");
    return true;
}

bool TDdeClientConv::ExecuteMacroLines(const std::vector<std::string>& lines, bool /*waitFlag*/) {
    lastError_ = kDdeErrNone;
    if (fd_ < 0) return Fail(kDdeErrNoConvEstablished, "ExecuteMacroLines ohne Verbindung");
    for (const std::string& l : lines)
        if (l.find_first_of("\r\n") != std::string::npos)
            return Fail(kDdeErrInvalidParameter, "Zeilenumbruch in einer Befehlszeile");
    std::string block = "EXECUTE " + std::to_string(lines.size()) + "\n";
    for (const std::string& l : lines) {
        block += l;
        block += '\n';
        log_.push_back("> " + l);
    }
    std::string reply;
    if (!SendLine(std::string_view(block).substr(0, block.size() - 1)))
        return Fail(kDdeErrNotProcessed, "Senden fehlgeschlagen");
    if (!ReadReply(reply)) return Fail(kDdeErrExecAckTimeout, "Keine Antwort auf EXECUTE");
    if (reply == "OK") {
        log_.push_back("< OK");
        return true;
    }
    unsigned code = kDdeErrNotProcessed;
    if (reply.rfind("ERR ", 0) == 0) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(reply.c_str() + 4, &end, 16);
        if (end && *end == '\0' && v > 0 && v <= 0xFFFF) code = static_cast<unsigned>(v);
    }
    return Fail(code, "< " + reply);
}

void TDdeClientConv::CloseLink() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        log_.push_back("CloseLink");
    }
    pending_.clear();
}

bool TDdeClientConv::SendLine(std::string_view line) {
    std::string data(line);
    data += '\n';
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool TDdeClientConv::ReadReply(std::string& reply) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(replyTimeoutMs_);
    for (;;) {
        const size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            reply = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (!reply.empty() && reply.back() == '\r') reply.pop_back();
            return reply.size() <= kMaxReply;
        }
        if (pending_.size() > kMaxReply) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        char buf[128];
        const ssize_t n = ::recv(fd_, buf, sizeof(buf), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending_.append(buf, static_cast<size_t>(n));
    }
}

}  // namespace winapi
