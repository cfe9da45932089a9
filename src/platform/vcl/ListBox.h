#pragma once
// A list box of texts, each item with an integer of its own (the platform's Objects slot), the
// current item, and updates that repaint once at their end.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/Controls.h"

class QListWidget;

namespace vcl {

class TCustomListBox : public TWinControl {
  public:
    explicit TCustomListBox(TComponent* owner);
    std::string ClassName() const override { return "TCustomListBox"; }

    int Count() const;
    std::string Items(int index) const;
    // 0 outside the list.
    std::intptr_t Objects(int index) const;
    int AddItem(std::string_view text, std::intptr_t object = 0);
    void Clear();
    // The first item carrying `object`, -1 when none.
    int IndexOfObject(std::intptr_t object) const;
    // -1: nothing selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Nested; the list is painted again when the outermost one ends.
    void BeginUpdate();
    void EndUpdate();

    // The current item changed (by the user or by code).
    TNotifyEvent OnClick;

    QListWidget* List() const;

  private:
    int updateCount_ = 0;
};

}  // namespace vcl
