/*
 * Lets one process hold a file lock while later starts reach it through a local socket. Acquire
 * loops between trying the lock and sending the holder a request, until it gets the lock, the
 * holder takes a connection or the time is up. The winner then binds the socket, and
 * ProcessRequests serves it on whatever thread calls it. The lock alone decides who is first; the
 * socket is an extra that may be absent. ReleaseLock undoes both and is also run by the destructor
 * and at the start of Acquire.
 */
#include "platform/winapi/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/rtl/Exceptions.h"
#include "platform/winapi/NamedCounter.h"

namespace winapi {

namespace {

// Both texts go over the wire without their terminating NUL, hence the "sizeof - 1" at the
// senders. The newline is what ends a ReadLine on the other side.
constexpr char kRequest[] = "ACTIVATE\n";
constexpr char kAnswer[] = "OK\n";

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The path needs room for its NUL as well, so a path exactly as long as sun_path is refused
    // rather than cut.
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The kernel supplies the credentials of the other end, so this works from either side and does
// not depend on what the peer sends. A failed query counts as another user.
bool PeerIsSameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// Reads until a line ends or the time is up; false on time-out or error.
bool ReadLine(int fd, std::string& line, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    line.clear();
    while (line.size() < 64) {
        // The time left is worked out anew in each round, so a peer that sends single bytes slowly
        // cannot stretch the wait beyond timeoutMs in total.
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        char c;
        // One byte at a time, so that nothing behind the newline is consumed. A line that reaches
        // 64 bytes without a newline ends the loop and counts as an error.
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        line += c;
        if (c == '\n') return true;
    }
    return false;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // With MSG_NOSIGNAL a peer that has gone gives an error return instead of a SIGPIPE, which
        // would end the process by default. A partial send continues with the rest.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

SingleInstanceLock::~SingleInstanceLock() {
    ReleaseLock();
}

SingleInstanceLock::Result SingleInstanceLock::Acquire(std::string_view name, int timeoutMs) {
    ReleaseLock();
    delivered_ = false;
    std::string dir;
    try {
        dir = RunDirectory();
    } catch (const rtl::Exception&) {
        return Result::Failed;
    }
    lockPath_ = dir + std::string(name) + ".lock";
    socketPath_ = dir + std::string(name) + ".sock";

    // O_CLOEXEC matters here: an flock belongs to the open file, so a program started by exec
    // would otherwise inherit the descriptor and keep the lock after this process has ended.
    int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Result::Failed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The lock is tried without blocking, because a refusal is the cue to talk to the holder.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            ::close(fd);
            return Result::Failed;
        }
        // Another instance holds the lock. When nobody listens yet, it is either still
        // starting (it listens soon) or ending (the lock goes with it): try both again, so
        // that a start while the first instance closes does not end as well.
        const Delivery d = TrySendActivate(socketPath_, timeoutMs);
        // Only NoListener leads to another round, and only before the deadline. A holder that
        // accepts but does not answer properly still means AlreadyRunning, with delivered_ left
        // false.
        if (d != Delivery::NoListener || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            delivered_ = d == Delivery::Answered;
            return Result::AlreadyRunning;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // From here on the instance is the first one. The failures below merely leave it without a
    // socket, with listenFd_ at -1.
    lockFd_ = fd;

    // Holding the lock, any socket file left is one of a dead instance.
    ::unlink(socketPath_.c_str());
    sockaddr_un addr{};
    if (!FillAddress(socketPath_, addr)) return Result::First;
    // The listening socket does not block, so accept4 in ProcessRequests returns an error once the
    // queue is empty and its loop can end.
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return Result::First;
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(s, 8) != 0) {
        ::close(s);
        return Result::First;
    }
    ::chmod(socketPath_.c_str(), 0600);
    listenFd_ = s;
    ownerPid_ = ::getpid();
    return Result::First;
}

// The socket file goes before the lock. In the other order a successor could take the lock and
// bind its own socket, which the unlink here would then remove.
void SingleInstanceLock::ReleaseLock() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        // A forked child that lets go of its copy leaves the socket to its parent.
        if (::getpid() == ownerPid_) ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

SingleInstanceLock::Delivery SingleInstanceLock::TrySendActivate(const std::string& socketPath,
                                                                 int timeoutMs) {
    sockaddr_un addr{};
    if (!FillAddress(socketPath, addr)) return Delivery::Failed;
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return Delivery::Failed;
    // Any connect failure counts as NoListener, whether the socket file is missing or left over
    // without a process behind it. Acquire may then try again.
    if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(s);
        return Delivery::NoListener;
    }
    std::string answer;
    // The steps run in order and stop at the first failure: nothing is sent before the user of the
    // other end has been checked.
    const bool ok = PeerIsSameUser(s) && WriteAll(s, kRequest, sizeof kRequest - 1) &&
                    ReadLine(s, answer, timeoutMs) && answer == kAnswer;
    ::close(s);
    return ok ? Delivery::Answered : Delivery::Failed;
}

int SingleInstanceLock::ProcessRequests() {
    int requests = 0;
    // listenFd_ is tested in each round, so a handler that calls ReleaseLock() ends the loop.
    while (listenFd_ >= 0) {
        int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) {
            if (errno == EINTR) continue;
            break;  // nothing pending
        }
        std::string line;
        // Only a program of this user may bring the window to the front.
        if (PeerIsSameUser(c) && ReadLine(c, line, 500) && line == kRequest) {
            ++requests;
            if (handler_) handler_();
            // The answer follows the handler, so the second instance learns of success only after
            // the handler has returned.
            WriteAll(c, kAnswer, sizeof kAnswer - 1);
        }
        ::close(c);
    }
    return requests;
}

int SingleInstanceLock::WaitForRequests(int timeoutMs) {
    if (listenFd_ < 0) return 0;
    pollfd p{listenFd_, POLLIN, 0};
    int r = ::poll(&p, 1, timeoutMs);
    // A time-out, a poll error and an interruption by a signal all give 0.
    if (r <= 0) return 0;
    return ProcessRequests();
}

}  // namespace winapi
