/*
 * Answers the user interface's questions about options, user, style and window positions from the
 * runtime's global objects. Callers go through Env, which yields the installed environment or a
 * built-in default. Each getter copes with a missing VrOptions by returning a fixed fallback, so
 * forms also work before the runtime is set up. Window positions take a separate path through
 * WithCtrlIni.
 */
#include "ui/UiEnvironment.h"

#include "platform/rtl/Files.h"
#include "runtime/NbxReg.h"
#include "runtime/OptionCatalogue.h"
#include "runtime/VrOptions.h"

namespace ui {

namespace {
TUiEnvironment& Defaults() {
    // Created on the first call and kept until the program ends.
    static TUiEnvironment env;
    return env;
}
TUiEnvironment* g_env = nullptr;

// The control ini to use: the process-wide one unless the environment names another file.
template <typename Fn>
void WithCtrlIni(const TUiEnvironment& env, Fn&& fn) {
    // Asking the environment for the name decides which object is used. If it equals the open
    // file's name, that object is reused, so that two objects do not work on one file; otherwise a
    // temporary one lives for the length of the call.
    const std::string file = env.CtrlIniFileName();
    if (runtime::VrCtrlIni && runtime::VrCtrlIni->FileName() == file) {
        fn(*runtime::VrCtrlIni);
        return;
    }
    runtime::TVrCtrlIniFile ini(file);
    fn(ini);
}
}  // namespace

TUiEnvironment& Env() {
    return g_env ? *g_env : Defaults();
}
void InstallEnvironment(TUiEnvironment* env) {
    // The pointer is kept but not owned, so env must outlive its use. Passing nullptr brings the
    // defaults back.
    g_env = env;
}

std::string TUiEnvironment::GetDirEntry(runtime::TDirEntries entry) const {
    return runtime::VrOptions ? runtime::VrOptions->GetDirEntry(entry) : rtl::ProgramDir();
}

bool TUiEnvironment::ShowHints() const {
    return runtime::VrOptions ? runtime::VrOptions->GetBoolEntry(runtime::beShowHints) : true;
}

std::string TUiEnvironment::UserNr() const {
    return runtime::VrOptions ? runtime::VrOptions->UserRec()->Nr.Str() : std::string("000");
}

std::string TUiEnvironment::UserName() const {
    return runtime::VrOptions ? runtime::VrOptions->UserRec()->Name.Str() : std::string();
}

std::string TUiEnvironment::Mandant() const {
    return runtime::VrOptions ? runtime::VrOptions->GetStringEntry(runtime::seMandant) : std::string();
}

bool TUiEnvironment::UseDokName_12() const {
    return runtime::VrOptions && runtime::VrOptions->UseDokName_12();
}

bool TUiEnvironment::UseClientRibbons() const {
    return runtime::VrOptions && runtime::VrOptions->UseClientRibbons();
}

bool TUiEnvironment::StyleBool(std::string_view section, std::string_view key, bool def) const {
    runtime::TVrIniFile* style = runtime::VrOptions ? runtime::VrOptions->StyleIni() : nullptr;
    // Options can exist without a style file, so def covers both cases as well as a missing key.
    return style ? style->ReadBool(section, key, def) : def;
}

bool TUiEnvironment::Themed() const {
    return runtime::VrOptions && runtime::VrOptions->ThemingState() == runtime::tsXPThemed;
}

int TUiEnvironment::BackgroundColor() const {
    return runtime::VrOptions ? runtime::VrOptions->GetIntEntry(runtime::ieBackgroundColor) : -1;
}

void TUiEnvironment::ClearLoggedIn() {
    if (runtime::VrRegistry) runtime::VrRegistry->SetLoggedIn("");
}

std::string TUiEnvironment::CtrlIniFileName() const {
    return runtime::VrCtrlIni ? runtime::VrCtrlIni->FileName() : rtl::ProgramDir() + "VRTEMP.INI";
}

void TUiEnvironment::ReadFormPos(std::string_view section, TFormPlacement& placement) {
    WithCtrlIni(*this, [&](runtime::TVrCtrlIniFile& ini) { ini.ReadFormPos(section, placement); });
}

void TUiEnvironment::WriteFormPos(std::string_view section, const TFormPlacement& placement) {
    WithCtrlIni(*this, [&](runtime::TVrCtrlIniFile& ini) { ini.WriteFormPos(section, placement); });
}

}  // namespace ui
