/*
 * Decides which buttons may enter a ribbon and keeps the one factory, shared by all windows, that
 * makes their ribbon makers.
 */
#include "ui/RibbonInterface.h"

#include <utility>

#include "platform/ribbon/ToolBar.h"
#include "platform/vcl/Controls.h"

namespace ui {

namespace {
// Built on first use, so it exists however early a factory is installed.
TRibbonMakerFactory& Factory() {
    static TRibbonMakerFactory factory;
    return factory;
}
}  // namespace

bool IsRibbonButtonUsable(vcl::TComponent* component) {
    if (auto* tb = dynamic_cast<ribbon::TToolButton*>(component))
        return static_cast<bool>(tb->OnClick) || tb->DropdownMenu() || tb->PopupMenu() ||
               tb->Style() == ribbon::TToolButtonStyle::tbsSeparator;
    if (auto* b = dynamic_cast<vcl::TButton*>(component))
        return static_cast<bool>(b->OnClick) || b->PopupMenu();
    if (auto* sb = dynamic_cast<vcl::TSpeedButton*>(component))
        return static_cast<bool>(sb->OnClick) || sb->PopupMenu();
    // A null component fails every cast and also ends here.
    return false;
}

TRibbonMakerFactory SetRibbonMakerFactory(TRibbonMakerFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

vcl::HWND CreateRibbonMaker(TNbxBaseForm* form) {
    // Calling an empty std::function would throw, hence the test.
    return Factory() ? Factory()(form) : 0;
}

}  // namespace ui
