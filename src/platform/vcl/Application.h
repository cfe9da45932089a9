#pragma once
// The application object at the bottom of the window layer: the Qt application behind it, the
// title, the main form, the message loop, help requests and the exception display. Units below
// the forms (controls, timers, menus, messages, dialogs, tray icon) reach it here, not through
// the forms.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/Component.h"
#include "platform/vcl/Messages.h"

namespace vcl {

class TCustomControl;
class TForm;

using THelpEvent = std::function<bool(WORD command, std::intptr_t data, bool& callHelp)>;
constexpr WORD HELP_CONTEXT = 1;

class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    std::string Title() const { return title_; }
    void SetTitle(std::string_view title);
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }
    std::string HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string_view f) { helpFile_ = std::string(f); }
    // The hidden application window.
    HWND Handle();

    void ProcessMessages();
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Tests that end the application put it back for the next test (Run does the same).
    void ResetTerminatedForTest() { terminated_ = false; }
    // A help request for a context: OnHelp decides; true when it was handled.
    bool HelpContext(int context);
    THelpEvent OnHelp;
    // Shows the exception's message through the dialogs service.
    void ShowException(const std::exception& e);
    // The platform's MessageBox of the application (through the dialogs service).
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags);

    void FormDestroyed(TForm* form);

  private:
    std::string title_;
    std::string helpFile_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::unique_ptr<TCustomControl> window_;
};

// The one application object. Makes the Qt application (Fusion style) when there is none.
TApplication& Application();
// For main(): the Qt application with the program's arguments.
void InitializeApplication(int& argc, char** argv);

}  // namespace vcl
