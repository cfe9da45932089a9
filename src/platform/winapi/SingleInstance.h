#pragma once
// One running instance per program file. The first instance holds an flock on
// "<name>.lock" in the run directory (the kernel releases it when the process dies, so
// a killed first instance never blocks the next start) and listens on the local socket
// "<name>.sock". A second start finds the lock taken, asks the first one over the socket
// to restore and activate its main window, and is told to end.
//
// Nothing here runs by itself: the owner of the event loop watches ListenHandle() and
// calls ProcessRequests() on its own thread, which calls the activate handler once per
// request.

#include <functional>
#include <string>
#include <string_view>

namespace winapi {

class SingleInstanceLock {
  public:
    enum class Result { First, AlreadyRunning, Failed };

    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock `name` ("VARLO" + the upper-cased program file name). When another
    // process holds it, sends it the activate request and answers AlreadyRunning; for up
    // to `timeoutMs` it waits for the first instance to listen, or takes the lock itself
    // when the first instance ends meanwhile. Failed: the run directory or the lock could
    // not be used; the caller then runs without the guard.
    Result Acquire(std::string_view name, int timeoutMs = 2000);
    void ReleaseLock();
    bool Held() const { return lockFd_ >= 0; }

    // Whether the request reached the first instance and was answered (second instance).
    bool RequestDelivered() const { return delivered_; }

    void SetActivateHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    // The listening socket (-1 when none), to be watched for readability.
    int ListenHandle() const { return listenFd_; }
    // Accepts and answers every pending request without blocking; returns how many
    // activate requests came in.
    int ProcessRequests();
    // Waits up to `timeoutMs` for a request and processes what came in.
    int WaitForRequests(int timeoutMs);

  private:
    enum class Delivery { Answered, NoListener, Failed };
    // One attempt to hand the first instance the activate request.
    static Delivery TrySendActivate(const std::string& socketPath, int timeoutMs);

    int lockFd_ = -1;
    int listenFd_ = -1;
    int ownerPid_ = -1;  // the process that made the socket
    std::string lockPath_;
    std::string socketPath_;
    bool delivered_ = false;
    std::function<void()> handler_;
};

}  // namespace winapi
