#pragma once
// A group of radio buttons with one item index, and a row of tabs without pages. Setting the
// index by code fires no event; a choice of the user fires OnClick (group) or OnChange (tabs).

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Controls.h"

class QButtonGroup;

namespace vcl {

class TRadioGroup : public TWinControl {
  public:
    explicit TRadioGroup(TComponent* owner);
    std::string ClassName() const override { return "TRadioGroup"; }
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    void AddItem(std::string_view text);
    int ItemCount() const;
    int ItemIndex() const;
    // -1 checks none.
    void SetItemIndex(int index);
    // A user's choice, as a click on item `index` (tests).
    void UserClicks(int index);
    bool WantsArrows() const override { return false; }

  private:
    QButtonGroup* group_;
};

class TTabControl : public TWinControl {
  public:
    explicit TTabControl(TComponent* owner);
    std::string ClassName() const override { return "TTabControl"; }
    void AddTab(std::string_view caption);
    int TabCount() const;
    int TabIndex() const;
    void SetTabIndex(int index);
    TNotifyEvent OnChange;

  private:
    bool setting_ = false;
};

}  // namespace vcl
