#pragma once
// Virtual key codes and shift states as the platform's key events carry them, and the
// state of the modifier keys.

#include <cstdint>

namespace vcl {

using WORD = std::uint16_t;

constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F12 = 0x7B;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
// Digits and letters are their ASCII codes ('0'..'9', 'A'..'Z').

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

// Qt key <-> virtual key; 0 when there is none.
WORD QtKeyToVirtualKey(int qtKey);
int VirtualKeyToQtKey(WORD vk);
TShiftState QtModifiersToShift(unsigned qtModifiers);
unsigned ShiftToQtModifiers(TShiftState shift);

// The modifier keys held down now (the platform's GetKeyState on VK_CONTROL / VK_SHIFT).
TShiftState KeyboardShiftState();
bool IsCtrlDown();
bool IsShiftDown();
// Tests fix the state of the modifier keys; ResetKeyboardState returns to the real one.
void SetKeyboardStateForTest(TShiftState state);
void ResetKeyboardState();

}  // namespace vcl
