#pragma once
// What the table framework needs from the suite around it: the directories, the user, the
// window settings ini, the table password, the master-data library's prospect test and release.
// The default takes them from the suite's option object and control ini when they exist, else
// from the runtime settings (data directory, no user, no control ini); tests install their own.

#include <string>
#include <string_view>

#include "platform/rtl/IniFile.h"
#include "runtime/VrTypes.h"

namespace tables {

class TTableServices {
  public:
    virtual ~TTableServices() = default;
    // The directory of a suite directory entry, with trailing separator.
    virtual std::string DirOf(runtime::TDirEntries entry) const;
    // The logged-in user's short name ("" when nobody is logged in).
    virtual std::string UserShortName() const;
    // Units of the old currency per euro (the float fields' euro factor).
    virtual double EuroFaktor() const;
    // The control ini (window and column settings, "VRTEMP.INI"); nullptr when there is none.
    virtual rtl::TCustomIniFile* ControlIni();
    // Records the data version of a directory after a table in it was encrypted.
    virtual void SetDataVersion(runtime::TDirEntries entry, std::string_view version);
    // The master-data library's test whether a customer number belongs to a prospect.
    virtual bool IsProspect(std::string_view) const { return false; }
    // Releases the master-data library's hold on tables before a restore.
    virtual void ReleaseMasterData() {}
    // The password of encrypted tables: a setting of the installation, the same for all its
    // tables ([Datenbank] "TabellenPasswort" of the suite's main ini; empty: none set up, so
    // that no table is encrypted and encrypted ones do not open).
    virtual std::string TablePassword() const;
};

TTableServices& Services();
// Installs `services` (not owned); nullptr returns to the default.
void InstallServices(TTableServices* services);

}  // namespace tables
