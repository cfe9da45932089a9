#pragma once
// How the runtime shows its messages before (and without) the window framework: a
// message box with an OK button, the application's exception display, and the state of
// the Ctrl key when a box closes. The window framework installs its dialogs service
// here at start; tests install a recorder. The default writes to standard error.

#include <string>
#include <string_view>

namespace runtime {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

class TMessageDisplay {
  public:
    virtual ~TMessageDisplay() = default;
    // A message box with an OK button; returns when it is closed.
    virtual void ShowMessage(TMsgDlgType type, std::string_view text) = 0;
    // An exception handed to the application's exception display.
    virtual void ShowException(std::string_view message) = 0;
    // Whether the Ctrl key is held down at this moment.
    virtual bool ControlKeyDown() = 0;
};

TMessageDisplay& Display();
// Installs `display` (not owned); nullptr puts the default back.
void SetDisplay(TMessageDisplay* display);

}  // namespace runtime
