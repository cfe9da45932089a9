#pragma once
// A list of texts, each with a check box.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/Controls.h"

class QListWidget;

namespace vcl {

class TCheckListBox : public TWinControl {
  public:
    explicit TCheckListBox(TComponent* owner);
    std::string ClassName() const override { return "TCheckListBox"; }

    int ItemCount() const;
    std::string Items(int index) const;
    void SetItem(int index, std::string_view text);
    // Items carry an integer (the platform's Objects slot).
    std::intptr_t ItemObject(int index) const;
    void AddItem(std::string_view text, std::intptr_t object = 0, bool checked = false);
    void ClearItems();
    bool Checked(int index) const;
    // Code sets the check: OnClickCheck does not fire.
    void SetChecked(int index, bool v);
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Moves the item at `from` to `to`, with its check and object; it stays the current one
    // when it was.
    void Move(int from, int to);

    // The user's toggle of a check (tests): OnClickCheck fires.
    void UserToggles(int index);

    // The current item changed (by the user or by code).
    TNotifyEvent OnClick;
    // The user toggled a check.
    TNotifyEvent OnClickCheck;

  private:
    QListWidget* List() const;
    bool settingCheck_ = false;
};

}  // namespace vcl
