#pragma once
// Window handles and messages. Every window control gets a numeric handle on first
// use; SendMessage calls the target's WndProc at once and returns its result,
// PostMessage queues the message and it is handled after the current event.

#include <cstdint>

namespace vcl {

using HWND = std::uintptr_t;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using WORD = std::uint16_t;

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_USER = 0x0400;

class TWinControl;

// The control behind a handle, nullptr when the handle is unknown or its window is gone.
TWinControl* FindControl(HWND handle);
bool IsWindow(HWND handle);

// Calls the target's WndProc synchronously; 0 for an unknown handle.
LRESULT SendMessage(HWND handle, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message; false for an unknown handle. A message to a window that is
// destroyed before it is handled is dropped.
bool PostMessage(HWND handle, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

namespace detail {
HWND RegisterHandle(TWinControl* control);
void UnregisterHandle(HWND handle);
}  // namespace detail

}  // namespace vcl
