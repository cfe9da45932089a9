#pragma once
// What the runtime needs of the screen and the keyboard before the window framework
// exists. The framework installs its providers at start; without them (tests, tools)
// the screen is 96 dpi and 1920 x 1080 and no key is held.

#include <functional>

namespace runtime {

struct TScreenInfo {
    int PixelsPerInch = 96;
    // The desktop (all monitors) and the primary screen, in pixels.
    int DesktopWidth = 1920;
    int DesktopHeight = 1080;
    int ScreenWidth = 1920;
    int ScreenHeight = 1080;
};

using ScreenInfoProvider = std::function<TScreenInfo()>;
using KeyStateProvider = std::function<bool()>;

// An empty provider puts the default back; the previous one is returned.
ScreenInfoProvider SetScreenInfoProvider(ScreenInfoProvider provider);
TScreenInfo CurrentScreenInfo();

KeyStateProvider SetControlKeyProvider(KeyStateProvider provider);
// Whether the Ctrl key is held down at this moment.
bool ControlKeyDown();

}  // namespace runtime
