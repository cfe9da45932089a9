#pragma once
// What the window framework reads of the suite's settings: directories, a few options,
// the logged-in user and the window placements in the control ini ("VRTEMP.INI").
// The default environment reads them from the runtime's process-wide objects: the
// option object `VrOptions`, the registry `VrRegistry` and the control ini `VrCtrlIni`.
// Where one of them does not exist (tools, tests without a suite), its defaults hold:
// the program's directory for every data directory, hints on, nobody logged in, and
// placements in "VRTEMP.INI" beside the program. Tests may install an environment of
// their own.

#include <string>
#include <string_view>

#include "runtime/NbxIni.h"
#include "runtime/VrTypes.h"

namespace ui {

using runtime::TFormPlacement;

class TUiEnvironment {
  public:
    virtual ~TUiEnvironment() = default;
    // A data directory with trailing separator.
    virtual std::string GetDirEntry(runtime::TDirEntries entry) const;
    // beShowHints.
    virtual bool ShowHints() const;
    // The logged-in user's number ("000": nobody) and name.
    virtual std::string UserNr() const;
    virtual std::string UserName() const;
    // seMandant: the client firm.
    virtual std::string Mandant() const;
    virtual bool UseDokName_12() const;
    virtual bool UseClientRibbons() const;
    // The style ini's booleans (section "Ribbon" and others).
    virtual bool StyleBool(std::string_view section, std::string_view key, bool def) const;
    // ThemingState is tsXPThemed, and ieBackgroundColor (-1: the tiled bitmap).
    virtual bool Themed() const;
    virtual int BackgroundColor() const;
    // VrRegistry.LoggedIn := false at the end of the session.
    virtual void ClearLoggedIn();
    // The control ini: keys "Show", "Left", "Top", "Width", "Height" of the section.
    virtual void ReadFormPos(std::string_view section, TFormPlacement& placement);
    virtual void WriteFormPos(std::string_view section, const TFormPlacement& placement);
    // The file of the control ini: `VrCtrlIni`'s, else "VRTEMP.INI" beside the program.
    virtual std::string CtrlIniFileName() const;
};

// The environment in use (never null). Install(nullptr) returns to the defaults; the
// caller keeps ownership and keeps it alive while installed.
TUiEnvironment& Env();
void InstallEnvironment(TUiEnvironment* env);

}  // namespace ui
