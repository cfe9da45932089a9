/*
 * Translates key codes and modifier flags between Qt and virtual keys, and answers which modifiers
 * are down. The two key functions mirror each other except where two Qt keys share one virtual
 * code. The state queries go through KeyboardShiftState, which prefers a state fixed by a test to
 * the real keyboard; that fixed state is shared by the whole process and stays until it is reset.
 */
#include "platform/vcl/Keys.h"

#include <QGuiApplication>
#include <optional>

namespace vcl {

namespace {
// Empty means that the real keyboard counts. A fixed state of 0 is still a value and means that no
// modifier is held.
std::optional<TShiftState>& FixedState() {
    static std::optional<TShiftState> state;
    return state;
}
}  // namespace

WORD QtKeyToVirtualKey(int k) {
    // Digits, letters and F1 to F12 run consecutively on both sides, so the offset within the
    // range carries over: Key_F5 is 4 past Key_F1 and gives 0x70 + 4 = 0x74.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<WORD>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<WORD>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<WORD>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own. Both become VK_TAB, so only the shift state
        // still tells them apart.
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        // Key_Enter is the one on the keypad; the difference is lost here, and the way back yields
        // Key_Return.
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        default:
            return 0;
    }
}

// Inverse of QtKeyToVirtualKey but for the merged keys: Key_Backtab goes to VK_TAB and comes back
// as Key_Tab.
int VirtualKeyToQtKey(WORD vk) {
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_TAB:
            return Qt::Key_Tab;
        case VK_RETURN:
            return Qt::Key_Return;
        case VK_SHIFT:
            return Qt::Key_Shift;
        case VK_CONTROL:
            return Qt::Key_Control;
        case VK_MENU:
            return Qt::Key_Alt;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case VK_SPACE:
            return Qt::Key_Space;
        case VK_PRIOR:
            return Qt::Key_PageUp;
        case VK_NEXT:
            return Qt::Key_PageDown;
        case VK_END:
            return Qt::Key_End;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_LEFT:
            return Qt::Key_Left;
        case VK_UP:
            return Qt::Key_Up;
        case VK_RIGHT:
            return Qt::Key_Right;
        case VK_DOWN:
            return Qt::Key_Down;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_DELETE:
            return Qt::Key_Delete;
        case VK_ADD:
            return Qt::Key_Plus;
        case VK_SUBTRACT:
            return Qt::Key_Minus;
        default:
            return 0;
    }
}

// The flags have different bit values on the two sides, so each is tested by itself: Shift with
// Ctrl gives 1 | 4 = 5. Other Qt modifiers are dropped.
TShiftState QtModifiersToShift(unsigned m) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    return s;
}

// ssLeft, ssRight and ssMiddle are ignored, so a state holding only those gives 0.
unsigned ShiftToQtModifiers(TShiftState s) {
    unsigned m = 0;
    if (s & ssShift) m |= Qt::ShiftModifier;
    if (s & ssCtrl) m |= Qt::ControlModifier;
    if (s & ssAlt) m |= Qt::AltModifier;
    return m;
}

TShiftState KeyboardShiftState() {
    // Asked first, so a fixed state works even without an application object.
    if (FixedState()) return *FixedState();
    if (!QGuiApplication::instance()) return 0;
    return QtModifiersToShift(static_cast<unsigned>(QGuiApplication::queryKeyboardModifiers().toInt()));
}
bool IsCtrlDown() {
    return KeyboardShiftState() & ssCtrl;
}
bool IsShiftDown() {
    return KeyboardShiftState() & ssShift;
}
void SetKeyboardStateForTest(TShiftState state) {
    FixedState() = state;
}
void ResetKeyboardState() {
    FixedState().reset();
}

}  // namespace vcl
