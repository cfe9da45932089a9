#pragma once
// A suite installation in a temporary directory for the tests: registry store, run
// directory, program directory with main ini and "VRTEMP.INI", data directories with
// their "dir.ini" files and a global-configuration directory. The environment points
// the registry, the run directory and the user's configuration there.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/Registry.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/RuntimeSettings.h"

namespace runtime::testing {

inline void WriteText(const std::string& path, const std::string& utf8) {
    rtl::ForceDirectories(rtl::ExtractFilePath(path));
    std::ofstream f(path, std::ios::binary);
    f << rtl::Utf8ToCp1252(utf8);
}

inline std::string ReadText(const std::string& path) {
    std::string bytes;
    rtl::ReadFileBytes(path, bytes);
    return rtl::Cp1252ToUtf8(bytes);
}

struct Shown {
    MsgType type;
    std::string text;
};

class SuiteInstallation {
  public:
    SuiteInstallation() {
        setenv("VELCON_REGISTRY_DIR", (root.Path() + "reg").c_str(), 1);
        setenv("VELCON_RUN_DIR", (root.Path() + "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root.Path() + "home/.config").c_str(), 1);
        unsetenv("VELCON_REMOTE_SESSION");
        rtl::ForceDirectories(prog);
        SetRunningProgramFile(prog + "VELCON.EXE");
    }
    ~SuiteInstallation() {
        SetRunningProgramFile("");
        unsetenv("VELCON_REGISTRY_DIR");
        unsetenv("VELCON_RUN_DIR");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("VELCON_REMOTE_SESSION");
    }
    SuiteInstallation(const SuiteInstallation&) = delete;
    SuiteInstallation& operator=(const SuiteInstallation&) = delete;

    // The base directories of the main ini and a "dir.ini" of the current version in
    // every versioned directory.
    void LayOut(const std::string& extraMainIni = "") {
        WriteText(mainIni, "[BasisVerzeichnisse]\nAdressen=" + adr + "\nStamm=" + stamm +
                               "\nFloskeln=" + data + "\nForms=" + data + "\nTexte=" + data +
                               "\nBeweg=" + data + "\nLager=" + lager + "\nUser=" + user +
                               "\nGlobal=" + glob + "\n" + extraMainIni);
        for (const char* d : {"Daten/", "Fibu/", "Lohn/", "NKalk/", "AuftVert/", "Floskel/", "Forms/"})
            WriteText(data + d + "dir.ini", "[Konstanten]\nVersion=V21\n");
        WriteText(adr + "Adressen/dir.ini", "[Konstanten]\nVersion=V21\n");
        for (const char* d : {"Material/", "Leistung/", "Jumbo/"})
            WriteText(stamm + d + "dir.ini", "[Konstanten]\nVersion=V21\n");
        WriteText(lager + "Lager/dir.ini", "[Konstanten]\nVersion=V21\n");
    }

    // One value of the family's key in the machine or the user hive of the store.
    void SetRegistry(winapi::RootKey hive, const std::string& name, const std::string& value) {
        winapi::TRegistry reg;
        reg.SetRootKey(hive);
        reg.OpenKey(kVarloRegKey, true);
        reg.WriteString(name, value);
    }
    std::string Registry(winapi::RootKey hive, const std::string& name) const {
        winapi::TRegistry reg(winapi::KEY_READ);
        reg.SetRootKey(hive);
        return reg.OpenKeyReadOnly(kVarloRegKey) ? reg.ReadString(name) : std::string();
    }

    // A whole installation: the registry names the program directory and the main ini
    // (`mainIniName` in the program directory, laid out as LayOut does), "VRTEMP.INI"
    // holds the installed version.
    void Install(const std::string& mainIniName = "VARLO.INI", const std::string& extraMainIni = "",
                 const std::string& version = "21.3.1") {
        mainIni = prog + mainIniName;
        LayOut(extraMainIni);
        SetRegistry(winapi::RootKey::LocalMachine, "ProgPath", rtl::ExcludeTrailingPathDelimiter(prog));
        SetRegistry(winapi::RootKey::CurrentUser, "VarloIni", mainIniName);
        WriteText(prog + "VRTEMP.INI", "[Reg]\nVersion=" + version + "\n");
    }

    rtl::TempDir root{"suite"};
    std::string prog = root.Path() + "prog/";
    std::string mainIni = prog + "VARLO.INI";
    std::string data = root.Path() + "daten/";
    std::string adr = root.Path() + "adr/";
    std::string stamm = root.Path() + "stamm/";
    std::string lager = root.Path() + "lager/";
    std::string user = root.Path() + "user/";
    std::string glob = root.Path() + "glob/";

    std::vector<Shown> shown;
    ScopedMessageHandler recorder{[this](MsgType t, const std::string& text, MsgButtons) {
        shown.push_back({t, text});
        return MsgResult::Ok;
    }};
};

}  // namespace runtime::testing
