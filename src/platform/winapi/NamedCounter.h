#pragma once
// Named counters shared between the programs of one user, in place of named semaphores
// (which outlive a crashed process). A counter is a directory in the run directory; each
// unit of its count is one lock file held with flock by the process that added it. The
// kernel drops the lock when that process dies, so a crashed program no longer counts
// and the next count removes its file.
//
// The run directory: VELCON_RUN_DIR, else $XDG_RUNTIME_DIR/velcon, else /tmp/velcon-<uid>.
// It is created with mode 0700 and must belong to this user.

#include <string>
#include <string_view>
#include <vector>

namespace winapi {

// The run directory with a trailing separator; created when missing. Throws
// rtl::EInOutError when it cannot be created or belongs to someone else.
std::string RunDirectory();

class NamedCounter {
  public:
    // Opens (creates) the counter `name` ("VARLO32").
    explicit NamedCounter(std::string_view name);
    ~NamedCounter();
    NamedCounter(const NamedCounter&) = delete;
    NamedCounter& operator=(const NamedCounter&) = delete;

    // Adds one held by this process (the platform's ReleaseSemaphore by one).
    // False when the lock file cannot be made.
    bool Release();
    // Takes back one unit this process added (a wait with time-out 0); false when this
    // process holds none.
    bool Acquire();
    // The units held by running processes, this one's included.
    int Count() const;
    int HeldByThisProcess() const { return static_cast<int>(held_.size()); }
    const std::string& Directory() const { return dir_; }

  private:
    struct Held {
        int fd;
        std::string path;
    };
    std::string dir_;
    std::vector<Held> held_;
};

}  // namespace winapi
