#pragma once
// For tests: a private socket folder ($VELCON_DDE_DIR) and a sibling program's command server
// (testdata/dde/dde_server.py) in it, started by the test or left for the client to start.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/winapi/Process.h"

namespace winapi::testing {

class DdeTestFolder {
  public:
    DdeTestFolder() : dir_("velcon-dde") {
        sockets_ = dir_.File("sockets");
        ::mkdir(sockets_.c_str(), 0700);
        setenv("VELCON_DDE_DIR", sockets_.c_str(), 1);
        setenv("VELCON_DDE_TEST_LOG", LogFile().c_str(), 1);
        unsetenv("VELCON_DDE_TEST_MODE");
    }
    ~DdeTestFolder() {
        for (int pid : pids_)
            ::kill(pid, SIGTERM);
        // A server the client started ends on its own; its socket is what tells it is there.
        for (const std::string& name : rtl::FindFiles(sockets_, "*"))
            ::unlink((sockets_ + "/" + name).c_str());
        unsetenv("VELCON_DDE_DIR");
        unsetenv("VELCON_DDE_TEST_LOG");
        unsetenv("VELCON_DDE_TEST_MODE");
    }
    DdeTestFolder(const DdeTestFolder&) = delete;
    DdeTestFolder& operator=(const DdeTestFolder&) = delete;

    static std::string ServerScript() { return std::string(VELCON_TESTDATA_DIR) + "/dde/dde_server.py"; }
    const std::string& Sockets() const { return sockets_; }
    std::string LogFile() const { return dir_.File("executed.txt"); }
    std::string Path() const { return dir_.Path(); }

    // The lines the servers executed so far.
    std::vector<std::string> Executed() const {
        std::string text;
        rtl::ReadFileBytes(LogFile(), text);
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const size_t nl = text.find('\n', start);
            lines.push_back(text.substr(start, nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        return lines;
    }

    // Starts a server of `service` in `mode` ("ok", "refuse", "silent", "garbage") and waits
    // for its socket.
    bool StartServer(const std::string& service, const std::string& mode = "ok") {
        setenv("VELCON_DDE_TEST_MODE", mode.c_str(), 1);
        const SpawnResult r = SpawnDetached("/usr/bin/python3", {ServerScript(), service});
        unsetenv("VELCON_DDE_TEST_MODE");
        if (!r.started) return false;
        pids_.push_back(r.pid);
        const std::string socket = sockets_ + "/" + service;
        for (int i = 0; i < 200; ++i) {
            struct stat st {};
            if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    // Puts the server into `dir` as the program `name` (made executable), for the client to
    // start when the service does not answer.
    static bool InstallServerAs(const std::string& dir, const std::string& name) {
        const std::string target = rtl::IncludeTrailingPathDelimiter(dir) + name;
        return rtl::CopyFile(ServerScript(), target, false) && ::chmod(target.c_str(), 0700) == 0;
    }

  private:
    rtl::TempDir dir_;
    std::string sockets_;
    std::vector<int> pids_;
};

}  // namespace winapi::testing
