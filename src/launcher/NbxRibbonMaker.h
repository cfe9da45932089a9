#pragma once
// The hidden window that answers a top-level window's ribbon messages: it keeps one
// description per window that asked for a ribbon, makes the window's ribbon and builds,
// refreshes and forgets its client pages.

#include <memory>
#include <string>
#include <vector>

#include "launcher/NbxRibbon.h"
#include "launcher/NbxRibbonInt.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

namespace launcher {

// The description the maker keeps for a window, with the ribbon made for it (the window owns it).
class TNbxRibbonMakerInterface : public TNbxRibbonInterface {
  public:
    explicit TNbxRibbonMakerInterface(vcl::TForm* form) : TNbxRibbonInterface(form) {}
    static std::unique_ptr<TNbxRibbonMakerInterface> CreateTest(vcl::TForm* form);
    // The ribbon, nullptr when none was made or it went with its window.
    TNbxRibbon* Ribbon() const { return life_.expired() ? nullptr : FRibbon; }
    void SetRibbon(TNbxRibbon* ribbon);

  private:
    TNbxRibbon* FRibbon = nullptr;
    std::weak_ptr<void> life_;
};

class TNbxRibbonMaker : public vcl::TWinControl {
  public:
    explicit TNbxRibbonMaker(vcl::TComponent* owner);
    ~TNbxRibbonMaker() override;
    std::string ClassName() const override { return "TNbxRibbonMaker"; }

    TNbxRibbonMakerInterface* FindInterface(vcl::TForm* form, bool create);
    void ForgetInterface(vcl::TForm* form);
    int InterfaceCount() const { return static_cast<int>(FRibbonInterfaces.size()); }

    void WndProc(vcl::TMessage& message) override;

  private:
    std::vector<std::unique_ptr<TNbxRibbonMakerInterface>> FRibbonInterfaces;
};

// A hidden plain form owned by the window with a hidden maker on it; the maker's handle, or 0
// without the option object's client ribbons.
vcl::HWND CreateRibbonMaker(vcl::TForm* form);

// Installs the maker's factory for the window framework (at the program's start); the end
// takes it away again.
void InitNbxRibbonMaker();
void FinalizeNbxRibbonMaker();

}  // namespace launcher
