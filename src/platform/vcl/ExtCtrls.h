#pragma once
// Tab pages and radio buttons.

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Controls.h"

namespace vcl {

// Pages with tabs; controls are put on a page with SetParent.
class TPageControl : public TWinControl {
  public:
    explicit TPageControl(TComponent* owner);
    std::string ClassName() const override { return "TPageControl"; }
    TCustomControl* AddPage(std::string_view caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TCustomControl* Page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    int ActivePageIndex() const;
    // Changing the page by code fires OnChange too.
    void SetActivePageIndex(int index);
    void SetPageEnabled(int index, bool enabled);
    bool PageEnabled(int index) const;
    // Before the user changes the page; false keeps the current one.
    std::function<void(TObject* sender, bool& allowChange)> OnChanging;
    TNotifyEvent OnChange;

  private:
    std::vector<TCustomControl*> pages_;
    int current_ = -1;
    bool switching_ = false;
};

class TRadioButton : public TWinControl {
  public:
    explicit TRadioButton(TComponent* owner);
    std::string ClassName() const override { return "TRadioButton"; }
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    bool Checked() const;
    // Checking one button unchecks the others of the same parent; OnClick fires.
    void SetChecked(bool v);
    bool WantsArrows() const override { return false; }
};

}  // namespace vcl
