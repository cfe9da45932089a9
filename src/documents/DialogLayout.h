#pragma once
// Placing the controls of the selection dialogs: a named control on its parent at a position
// given in 96-dpi pixels.

#include <string>

#include "platform/vcl/Controls.h"

namespace documents {

template <typename T>
T* PlaceControl(vcl::TComponent* owner, vcl::TWinControl* parent, const std::string& name, int left, int top,
                int width, int height = 21) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(vcl::ScaleBy96(left), vcl::ScaleBy96(top), vcl::ScaleBy96(width), vcl::ScaleBy96(height));
    return c;
}

}  // namespace documents
