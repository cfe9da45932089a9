#pragma once
// The controls the library's dialogs share: placed in 96-dpi units, named, on the form.

#include <functional>
#include <string_view>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

namespace masterdata::detail {

template <typename Control>
Control* Place(vcl::TWinControl* form, const char* name, int left, int top, int width, int height) {
    auto* c = new Control(form);
    if (name) c->SetName(name);
    c->SetParent(form);
    c->SetBounds(vcl::ScaleBy96(left), vcl::ScaleBy96(top), vcl::ScaleBy96(width), vcl::ScaleBy96(height));
    return c;
}

// OK (default, runs `onOk`) and "Abbruch" (cancel) one above the other at `left`.
inline void PlaceOkCancel(vcl::TWinControl* form, int left, vcl::TButton*& ok, vcl::TButton*& cancel,
                          std::function<void()> onOk) {
    ok = Place<vcl::TButton>(form, "Button_Ok", left, 8, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->OnClick = [onOk = std::move(onOk)](vcl::TObject*) { onOk(); };
    cancel = Place<vcl::TButton>(form, "Button_Cancel", left, 40, 75, 25);
    cancel->SetCaption("Abbruch");
    cancel->SetCancel(true);
    cancel->SetModalResult(vcl::mrCancel);
}

}  // namespace masterdata::detail
