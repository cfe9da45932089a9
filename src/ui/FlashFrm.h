#pragma once
// A small hint window that shows a text, stays on top and closes itself after 750 ms.

#include <string>
#include <string_view>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Timer.h"

namespace ui {

class TFlashForm : public vcl::TForm {
  public:
    explicit TFlashForm(vcl::TComponent* owner);
    std::string ClassName() const override { return "TFlashForm"; }

    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TTimer* Timer1 = nullptr;
};

// Shows the hint and returns at once; the window frees itself when it closes.
TFlashForm* ShowFlashHint(vcl::TComponent* owner, std::string_view text);

}  // namespace ui
