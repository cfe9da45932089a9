#pragma once
// Window utilities of the suite runtime over the window layer.

#include "platform/vcl/Controls.h"

namespace runtime {

// The visible controls of the edit's parent whose left edge lies within 2 pixels of the
// edit's are sorted by top and spread between the top and bottom margins with equal gaps.
void DistributeControlsVertically(vcl::TControl* edit, int topMargin, int bottomMargin);
// Sends key down (lParam 1) and key up (lParam 0xC0000001) to the window.
void SimulateKeyPress(vcl::HWND window, vcl::WORD key);
// Handles only the pending paint requests.
void ProcessPaintMessages();

}  // namespace runtime
