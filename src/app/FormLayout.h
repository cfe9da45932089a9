/*
 * Creates controls under a parent and an owner and scales each coordinate through S, so callers
 * pass unscaled values and must not scale them beforehand.
 */
#pragma once
// Placing the controls of the connector's windows: positions and sizes in 96-dpi pixels.

#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

namespace app::layout {

inline int S(int v) {
    return vcl::ScaleBy96(v);
}

template <class T>
T* Make(vcl::TWinControl* parent, vcl::TComponent* owner, const char* name, int l, int t, int w, int h) {
    auto* c = new T(owner);
    // A null or empty name is skipped, and the control keeps the name it was constructed with.
    if (name && *name) c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(S(l), S(t), S(w), S(h));
    return c;
}

inline vcl::TLabel* MakeLabel(vcl::TWinControl* parent, vcl::TComponent* owner, const std::string& caption,
                              int l, int t, int w, int h) {
    auto* label = Make<vcl::TLabel>(parent, owner, "", l, t, w, h);
    label->SetWordWrap(true);
    label->SetCaption(caption);
    return label;
}

}  // namespace app::layout
