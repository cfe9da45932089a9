#pragma once
// The family's registry values: where the suite is installed, the main ini file the user
// works with, the installed version and who is logged in. One process-wide object,
// VrRegistry, created first by the runtime start-up.

#include <memory>
#include <string>
#include <string_view>

#include "platform/winapi/Registry.h"

namespace runtime {

// The program's own main version text.
inline constexpr char kVarloMainVersion[] = "V21";
// The family's key under both hives.
inline constexpr char kVarloRegKey[] = "\\Software\\Varlo Tavk";

class TVrRegistry {
  public:
    // Opens the family's key in both hives (creating it); a failure is shown and the
    // object stays usable: reads give empty texts, writes raise.
    TVrRegistry();
    ~TVrRegistry();
    TVrRegistry(const TVrRegistry&) = delete;
    TVrRegistry& operator=(const TVrRegistry&) = delete;

    // HKLM "Version", else the class root's "Varlo\Version" default value (64 characters at most).
    std::string Version() const;
    void SetVersion(std::string_view value);
    std::string VisibleVersion() const;
    // HKCU "VarloIni", else HKLM "VarloIni", else "VARLO.INI"; written to HKCU only.
    std::string VarloIni() const;
    void SetVarloIni(std::string_view value);
    // HKLM "ProgPath" with a trailing separator.
    std::string ProgPath() const;
    void SetProgPath(std::string_view value);
    std::string LoggedIn() const;
    void SetLoggedIn(std::string_view value);
    std::string User() const;
    void SetUser(std::string_view value);

    // A remote session (VELCON_REMOTE_SESSION=1): configuration files are copied per user.
    bool IsTerminal() const;
    // No terminal-server install mode exists here.
    bool TermSrvInstallMode() const { return false; }
    // The hive files carry no access lists to replace: always false, nothing is changed.
    bool SetSecurity() { return false; }
    // No virtual store redirects writes here, so there is no shadow copy to fold back.
    bool FixVistaShadowKey() { return true; }

  private:
    std::string Read(winapi::TRegistry& reg, std::string_view name) const;
    std::unique_ptr<winapi::TRegistry> FRegHKLM;
    std::unique_ptr<winapi::TRegistry> FRegHKCU;
};

// The process's registry object (null before the start-up and after the shut-down).
extern TVrRegistry* VrRegistry;

}  // namespace runtime
