#pragma once
// The one test installation: a suite in a temporary directory and the suite context over it.
// It makes the registry store, the run directory and the user's configuration point there, the
// program directory with its "VRTEMP.INI", and on request the main ini with data directories and
// their "dir.ini" files (LayOut, Install) for the option object. It is the process's suite
// context while it lives: every value a test sets here (user, directories, option values, table
// password) wins; the others come from the option object when a test made one, else the
// defaults. Messages go to a scripted dialogs service that records them and answers from its
// queue. See docs/suite-context.md.

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/winapi/Registry.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/SuiteContext.h"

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

// The bytes of a file, empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::string bytes;
    rtl::ReadFileBytes(path, bytes);
    return bytes;
}

struct Shown {
    MsgType type;
    std::string text;
};

class SuiteInstallation : public TSuiteContext {
  public:
    SuiteInstallation() {
        previous_ = InstallSuiteContext(this);
        setenv("VELCON_REGISTRY_DIR", (root.Path() + "reg").c_str(), 1);
        setenv("VELCON_RUN_DIR", (root.Path() + "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root.Path() + "home/.config").c_str(), 1);
        unsetenv("VELCON_REMOTE_SESSION");
        rtl::ForceDirectories(prog);
        SetRunningProgramFile(prog + "VELCON.EXE");
    }
    ~SuiteInstallation() override {
        InstallSuiteContext(previous_);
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

    // The messages shown so far, with the type their box was shown as.
    std::vector<Shown> ShownMessages() {
        std::vector<Shown> out;
        for (const auto& r : dialogs->Shown(vcl::ScriptedDialogs::Kind::Message))
            out.push_back({MsgTypeOfFlags(r.flags), r.text});
        return out;
    }

    // --- The suite context ----------------------------------------------------------------------
    // A directory entry: the one set in `dirs` as it stands, else the option object's or the
    // program directory's fixed sub-directory, made when missing so tests can put files there.
    std::string DirEntry(TDirEntries entry) const override {
        auto it = dirs.find(entry);
        if (it != dirs.end()) return rtl::IncludeTrailingPathDelimiter(it->second);
        std::string dir = TSuiteContext::DirEntry(entry);
        rtl::ForceDirectories(dir);
        return dir;
    }
    void SetDataVersion(TDirEntries entry, std::string_view version) override {
        versions.push_back(std::to_string(static_cast<int>(entry)) + "=" + std::string(version));
        TSuiteContext::SetDataVersion(entry, version);
    }
    std::string UserNr() const override { return userNr ? *userNr : TSuiteContext::UserNr(); }
    std::string UserName() const override { return userName ? *userName : TSuiteContext::UserName(); }
    std::string UserShortName() const override {
        return userShortName ? *userShortName : TSuiteContext::UserShortName();
    }
    void ClearLoggedIn() override {
        ++loggedOut;
        TSuiteContext::ClearLoggedIn();
    }
    int Rundungsfaktor() const override {
        return rundungsfaktor ? *rundungsfaktor : TSuiteContext::Rundungsfaktor();
    }
    bool RundungsKorrektur() const override {
        return rundungsKorrektur ? *rundungsKorrektur : TSuiteContext::RundungsKorrektur();
    }
    double EuroFaktor() const override { return euroFaktor ? *euroFaktor : TSuiteContext::EuroFaktor(); }
    bool UseDokName_12() const override {
        return useDokName12 ? *useDokName12 : TSuiteContext::UseDokName_12();
    }
    std::string LastDokName_8(TAllDokTyp kind) const override {
        auto it = lastDokName8.find(kind);
        return it != lastDokName8.end() ? it->second : TSuiteContext::LastDokName_8(kind);
    }
    int PlannerKind() const override { return plannerKind ? *plannerKind : TSuiteContext::PlannerKind(); }
    bool ShowHints() const override { return showHints ? *showHints : TSuiteContext::ShowHints(); }
    std::string Mandant() const override { return mandant ? *mandant : TSuiteContext::Mandant(); }
    bool UseClientRibbons() const override {
        return clientRibbons ? *clientRibbons : TSuiteContext::UseClientRibbons();
    }
    bool Themed() const override { return themed ? *themed : TSuiteContext::Themed(); }
    int BackgroundColor() const override {
        return backgroundColor ? *backgroundColor : TSuiteContext::BackgroundColor();
    }
    std::string UstText() const override { return ustText ? *ustText : TSuiteContext::UstText(); }
    std::string TablePassword() const override {
        return tablePassword ? *tablePassword : TSuiteContext::TablePassword();
    }

    // Values set here win over the option object and the defaults.
    std::map<TDirEntries, std::string> dirs;
    std::optional<std::string> userNr, userName, userShortName, mandant, ustText;
    std::optional<int> rundungsfaktor, plannerKind, backgroundColor;
    std::optional<bool> rundungsKorrektur, useDokName12, showHints, clientRibbons, themed;
    std::optional<double> euroFaktor;
    std::map<TAllDokTyp, std::string> lastDokName8;
    std::optional<std::string> tablePassword;
    // What the code did to the suite: data versions set ("<entry>=<version>"), log-outs.
    std::vector<std::string> versions;
    int loggedOut = 0;

    // The message sink: records every box and answers from its queue.
    vcl::ScopedScriptedDialogs dialogs;

  private:
    TSuiteContext* previous_ = nullptr;
};

}  // namespace runtime::testing
