#include "runtime/WindowHooks.h"

#include <utility>

namespace runtime {

namespace {
ScreenInfoProvider screenProvider;
KeyStateProvider controlKeyProvider;
}  // namespace

ScreenInfoProvider SetScreenInfoProvider(ScreenInfoProvider provider) {
    return std::exchange(screenProvider, std::move(provider));
}

TScreenInfo CurrentScreenInfo() {
    TScreenInfo info = screenProvider ? screenProvider() : TScreenInfo{};
    if (info.PixelsPerInch <= 0) info.PixelsPerInch = 96;
    return info;
}

KeyStateProvider SetControlKeyProvider(KeyStateProvider provider) {
    return std::exchange(controlKeyProvider, std::move(provider));
}

bool ControlKeyDown() {
    return controlKeyProvider && controlKeyProvider();
}

}  // namespace runtime
