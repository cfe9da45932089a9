#include "ui/UiEnvironment.h"

#include <climits>

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Forms.h"

namespace ui {

namespace {
TUiEnvironment& Defaults() {
    static TUiEnvironment env;
    return env;
}
TUiEnvironment* g_env = nullptr;

int MulDiv(int v, int num, int den) {
    const long long p = static_cast<long long>(v) * num;
    return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}
}  // namespace

TUiEnvironment& Env() { return g_env ? *g_env : Defaults(); }
void InstallEnvironment(TUiEnvironment* env) { g_env = env; }

std::string TUiEnvironment::GetDirEntry(runtime::TDirEntries) const { return rtl::ProgramDir(); }

bool TUiEnvironment::StyleBool(std::string_view, std::string_view, bool def) const { return def; }

std::string TUiEnvironment::CtrlIniFileName() const { return rtl::ProgramDir() + "VRTEMP.INI"; }

void TUiEnvironment::ReadFormPos(std::string_view section, TFormPlacement& p) {
    rtl::TIniFile ini(CtrlIniFileName());
    const int ppi = vcl::Screen().PixelsPerInch();
    p.Show = static_cast<std::uint16_t>(ini.ReadInteger(section, "Show", p.Show));
    const int w = ini.ReadInteger(section, "Width", INT_MAX);
    if (w != INT_MAX) p.Width = MulDiv(w, ppi, 96);
    const int h = ini.ReadInteger(section, "Height", INT_MAX);
    if (h != INT_MAX) p.Height = MulDiv(h, ppi, 96);
    const int l = ini.ReadInteger(section, "Left", INT_MAX);
    p.Left = l == INT_MAX ? l : MulDiv(l, ppi, 96);
    const int t = ini.ReadInteger(section, "Top", INT_MAX);
    p.Top = t == INT_MAX ? t : MulDiv(t, ppi, 96);
    // A position off the desktop (or none stored) centres the window.
    if (!(vcl::Screen().Width() >= p.Left && vcl::Screen().Height() >= p.Top)) {
        p.Left = (vcl::Screen().Width() - p.Width) / 2;
        p.Top = (vcl::Screen().Height() - p.Height) / 2;
    }
}

void TUiEnvironment::WriteFormPos(std::string_view section, const TFormPlacement& p) {
    rtl::TIniFile ini(CtrlIniFileName());
    const int ppi = vcl::Screen().PixelsPerInch();
    ini.WriteInteger(section, "Show", p.Show);
    ini.WriteInteger(section, "Left", MulDiv(p.Left, 96, ppi));
    ini.WriteInteger(section, "Top", MulDiv(p.Top, 96, ppi));
    ini.WriteInteger(section, "Width", MulDiv(p.Width, 96, ppi));
    ini.WriteInteger(section, "Height", MulDiv(p.Height, 96, ppi));
}

}  // namespace ui
