#pragma once
// A window-framework environment over temporary data directories, for tests: every
// directory entry is a folder of its own under one temporary directory, the control ini
// lies there too, and a directory can be pointed elsewhere (a switch of the client firm).

#include <map>
#include <string>

#include "platform/rtl/Files.h"
#include "ui/UiEnvironment.h"

namespace ui::test {

// The bytes of a file, empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::string bytes;
    rtl::ReadFileBytes(path, bytes);
    return bytes;
}

class TDataDirEnv : public TUiEnvironment {
  public:
    TDataDirEnv() : temp_("velcon-ui") { InstallEnvironment(this); }
    ~TDataDirEnv() override { InstallEnvironment(nullptr); }

    std::string GetDirEntry(runtime::TDirEntries entry) const override {
        auto it = dirs_.find(entry);
        if (it != dirs_.end()) return it->second;
        const std::string dir = temp_.Path() + "dir" + std::to_string(static_cast<int>(entry)) + "/";
        rtl::ForceDirectories(dir);
        return dir;
    }
    std::string CtrlIniFileName() const override { return temp_.File("VRTEMP.INI"); }
    bool UseClientRibbons() const override { return clientRibbons; }

    void SetDir(runtime::TDirEntries entry, const std::string& dir) { dirs_[entry] = dir; }
    std::string Root() const { return temp_.Path(); }

    bool clientRibbons = false;

  private:
    rtl::TempDir temp_;
    std::map<runtime::TDirEntries, std::string> dirs_;
};

}  // namespace ui::test
