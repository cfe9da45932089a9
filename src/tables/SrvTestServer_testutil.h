/*
 * Runs a scripted TCP peer inside the test process, with helpers that build its binary replies.
 * The constructor binds, listens and starts one thread, which serves connections strictly one
 * after another until the destructor sets the stop flag. The test thread and the server thread
 * share that flag and the connection counter as atomics, and the recorded request lines under a
 * mutex.
 */
#pragma once
// For tests: a search server on 127.0.0.1 that answers one scripted reply per connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tables::testing {

inline std::string Int32(std::int32_t v) {
    std::string s(4, '\0');
    // The unsigned copy keeps the shifts well defined for negative values. The lowest byte comes
    // first: 430 gives AE 01 00 00, and -1 gives four FF bytes.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}
inline std::string Numbers(std::initializer_list<std::int32_t> values) {
    std::string s;
    for (std::int32_t v : values)
        s += Int32(v);
    return s;
}

// A search server on 127.0.0.1: reads a request of `requestLines` lines, sends `reply`, then
// closes the connection or (stall) keeps it open without a word until the test ends. With
// `repeat`, it sends that text over and over after the reply until the client goes.
class SrvTestServer {
  public:
    SrvTestServer(int requestLines, std::string reply, bool stall = false, std::string repeat = {})
        : requestLines_(requestLines), reply_(std::move(reply)), stall_(stall), repeat_(std::move(repeat)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // The port stays zero, so the system picks a free one at bind; getsockname below reads it
        // back for Port().
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t len = sizeof(a);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 4);
        // Started last, when every member is initialised and the socket already listens, so a
        // client may connect as soon as the constructor returns.
        thread_ = std::thread([this] { Serve(); });
    }
    ~SrvTestServer() {
        // The flag must be set before the join, or Serve would never return. The socket is closed
        // only after the thread has stopped polling it.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int Port() const { return port_; }
    int Connections() const { return connections_; }
    std::vector<std::string> Request() {
        std::lock_guard<std::mutex> lock(mutex_);
        return request_;
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms limit lets the loop look at stop_ regularly even when no client comes.
            if (::poll(&p, 1, 50) != 1) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++connections_;
            std::string got;
            int lines = 0;
            while (lines < requestLines_ && !stop_) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 50) != 1) continue;
                char buf[512];
                const ssize_t n = ::recv(c, buf, sizeof(buf), 0);
                if (n <= 0) break;
                got.append(buf, static_cast<size_t>(n));
                // Recounted over all bytes so far, because a CR LF pair may be split between two
                // reads.
                lines = 0;
                for (size_t at = got.find("\r\n"); at != std::string::npos; at = got.find("\r\n", at + 2))
                    ++lines;
            }
            {
                // Stored before the reply goes out, so a client that has read the reply finds its
                // own request here. Only the latest connection's complete lines are kept.
                std::lock_guard<std::mutex> lock(mutex_);
                request_.clear();
                size_t start = 0;
                for (size_t at = got.find("\r\n"); at != std::string::npos; at = got.find("\r\n", start)) {
                    request_.push_back(got.substr(start, at - start));
                    start = at + 2;
                }
            }
            ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            while (!repeat_.empty() && !stop_) {
                pollfd q{c, POLLOUT, 0};
                if (::poll(&q, 1, 50) != 1) continue;
                // MSG_DONTWAIT keeps a full send buffer from blocking the thread past stop_;
                // EAGAIN just leads back to the poll.
                if (::send(c, repeat_.data(), repeat_.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
                    errno != EAGAIN)
                    break;
            }
            while (stall_ && !stop_)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::close(c);
        }
    }

    int requestLines_;
    std::string reply_;
    bool stall_;
    std::string repeat_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::vector<std::string> request_;
    std::thread thread_;
};

// A port nobody listens on.
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    // The number is read while the socket is still open; listen is never called on it.
    socklen_t len = sizeof(a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace tables::testing
