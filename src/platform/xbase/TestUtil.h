#pragma once
// Helpers shared by the engine's tests: a scratch directory and error capture.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xbase/Environment.h"

namespace xbase::test {

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "xbase_test_XXXXXX").string();
        // Without its folder a test would write beside the root; it stops here instead.
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Records every error the environment reports while it lives.
class ErrorLog {
  public:
    struct Entry {
        int code;
        int workArea;
        std::string detail;
    };
    explicit ErrorLog(Environment& env = Environment::Global()) : env_(env), old_(env.GetErrorCallback()) {
        env_.SetErrorCallback([this](const ErrorInfo& e) {
            entries.push_back({e.code, e.workArea, e.detail ? e.detail : ""});
        });
    }
    ~ErrorLog() { env_.SetErrorCallback(old_); }
    bool Has(int code) const {
        for (const auto& e : entries) {
            if (e.code == code) return true;
        }
        return false;
    }
    std::vector<Entry> entries;

  private:
    Environment& env_;
    Environment::ErrorCallback old_;
};

}  // namespace xbase::test
