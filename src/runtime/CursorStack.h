#pragma once
// The program-wide stack of screen cursors that long operations push and pop. The screen
// cursor is the window toolkit's override cursor when a GUI application runs; without one
// (tests, tools) only the value is kept.

#include <functional>

namespace runtime {

// Cursor values as the window framework numbers them.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crSQLWait = -17;
// Shown while the search server works (screen cursor number 11).
inline constexpr TCursor crSrvWait = 11;

// Saves the current screen cursor and shows `cursor` at once.
void PushCursor(TCursor cursor = crHourGlass);
// Shows the last saved cursor again and drops it; on an empty stack the default cursor.
void PopCursor();

TCursor ScreenCursor();
int CursorStackDepth();

// Where the screen cursor goes; the window framework may install its screen here. An empty
// handler puts the toolkit's override cursor back.
void SetScreenCursorHandler(std::function<void(TCursor)> handler);

// Push in the constructor, pop in the destructor: the cursor comes back also on an exception.
class TCursorGuard {
  public:
    explicit TCursorGuard(TCursor cursor = crHourGlass) { PushCursor(cursor); }
    ~TCursorGuard() { PopCursor(); }
    TCursorGuard(const TCursorGuard&) = delete;
    TCursorGuard& operator=(const TCursorGuard&) = delete;
};

}  // namespace runtime
