/*
 * Creates text controls through a single factory and reads back the library's last error; the
 * hidden variant is the same factory call with fixed arguments, then configured.
 */
#include "tables/TXLibrary.h"

bool LoadTextControlDll() {
    return true;
}

std::unique_ptr<textcontrol::TextControl> NewTextControl(textcontrol::TextControlHost* parent, int id,
                                                         const textcontrol::TextControlStyle* style,
                                                         int /*reserved*/) {
    if (!LoadTextControlDll()) return nullptr;
    return std::make_unique<textcontrol::TextControl>(parent, id, style);
}

int TextControlErrorCode(int /*n*/) {
    return textcontrol::LastTextControlError();
}

std::unique_ptr<textcontrol::TextControl> NewHiddenTextControl(textcontrol::TextControlHost* parent) {
    auto tx = NewTextControl(parent, 32770, nullptr, 0);
    // NewTextControl can return null, and that null is passed on to the caller.
    if (tx) {
        tx->SetViewMode(2);
        tx->SetOption(1);
    }
    return tx;
}
