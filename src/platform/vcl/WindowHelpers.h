#pragma once
// Window utilities of the suite runtime.

#include "platform/vcl/Controls.h"

namespace vcl {

// The visible controls of the edit's parent whose left edge lies within 2 pixels of the
// edit's are sorted by top and spread between the top and bottom margins with equal gaps.
void DistributeControlsVertically(TControl* edit, int topMargin, int bottomMargin);
// Sends key down (lParam 1) and key up (lParam 0xC0000001) to the window.
void SimulateKeyPress(HWND window, WORD key);
// Handles only the pending paint requests.
void ProcessPaintMessages();

}  // namespace vcl
