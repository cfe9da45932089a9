#pragma once
// What the window framework reads of the suite's settings: directories, a few options,
// the logged-in user and the window placements in the control ini ("VRTEMP.INI").
// The program installs an environment over the option object and the control ini at
// start; without one (tools, tests) the defaults below hold: the program's directory
// for every data directory, hints on, nobody logged in, and placements in "VRTEMP.INI"
// beside the program.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/VrTypes.h"

namespace ui {

// The placement of a window as the control ini keeps it.
struct TFormPlacement {
    std::uint16_t Show = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

class TUiEnvironment {
public:
    virtual ~TUiEnvironment() = default;
    // A data directory with trailing separator.
    virtual std::string GetDirEntry(runtime::TDirEntries entry) const;
    // beShowHints.
    virtual bool ShowHints() const { return true; }
    // The logged-in user's number ("000": nobody) and name.
    virtual std::string UserNr() const { return "000"; }
    virtual std::string UserName() const { return {}; }
    // seMandant: the client firm.
    virtual std::string Mandant() const { return {}; }
    virtual bool UseDokName_12() const { return false; }
    virtual bool UseClientRibbons() const { return false; }
    // The style ini's booleans (section "Ribbon" and others).
    virtual bool StyleBool(std::string_view section, std::string_view key, bool def) const;
    // ThemingState is tsXPThemed, and ieBackgroundColor (-1: the tiled bitmap).
    virtual bool Themed() const { return false; }
    virtual int BackgroundColor() const { return -1; }
    // VrRegistry.LoggedIn := false at the end of the session.
    virtual void ClearLoggedIn() {}
    // The control ini: keys "Show", "Left", "Top", "Width", "Height" of the section.
    virtual void ReadFormPos(std::string_view section, TFormPlacement& placement);
    virtual void WriteFormPos(std::string_view section, const TFormPlacement& placement);
    // The file the default ReadFormPos / WriteFormPos use.
    virtual std::string CtrlIniFileName() const;
};

// The environment in use (never null). Install(nullptr) returns to the defaults; the
// caller keeps ownership and keeps it alive while installed.
TUiEnvironment& Env();
void InstallEnvironment(TUiEnvironment* env);

}  // namespace ui
