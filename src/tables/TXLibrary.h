#pragma once
// Access to the text-control library. The library is our own in-process text
// component (platform/textcontrol), linked into the program, so loading cannot fail;
// the entry points stay so that callers keep one way of creating controls.

#include <memory>

#include "platform/textcontrol/TextControl.h"

// True: the library is part of the program.
bool LoadTextControlDll();

// A new text control under `parent` (may be none) with the given id and style; the
// last argument is passed as 0 by every caller.
std::unique_ptr<textcontrol::TextControl> NewTextControl(textcontrol::TextControlHost* parent, int id,
                                                         const textcontrol::TextControlStyle* style,
                                                         int reserved);

// The library's error code after an error notification; 0 when there was none.
int TextControlErrorCode(int n);

// A hidden control as the converters use it: no parent window, id 32770, view mode 2
// and option 1013 set.
std::unique_ptr<textcontrol::TextControl> NewHiddenTextControl(textcontrol::TextControlHost* parent);
