#pragma once
// A list box of texts over QListWidget, as the shop connector's windows use it: items, the
// selected index, the item under a point, clicks, double clicks and mouse presses in the
// list's own coordinates, a fixed-pitch font when asked.

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Controls.h"

class QListWidget;

namespace app {

class TListBox : public vcl::TWinControl {
  public:
    explicit TListBox(vcl::TComponent* owner);
    std::string ClassName() const override { return "TListBox"; }

    int Count() const;
    std::string Items(int index) const;
    std::vector<std::string> AllItems() const;
    int Add(std::string_view text);
    void Delete(int index);
    void Clear();
    // -1: nothing selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The item at a point of the list (coordinates of the control), -1 below the last one.
    int ItemAtPos(int x, int y) const;
    // The top-left point of an item, for tests that click on it.
    vcl::TPoint ItemPos(int index) const;
    void SetFixedPitch(bool fixed);

    // Mouse presses and double clicks on the list's items (as a user does them; tests call
    // these to click).
    void MouseClick(vcl::TMouseButton button, int x, int y);
    void DoubleClick();

    QListWidget* List() const;
    bool HandleEvent(QObject* watched, QEvent* event) override;
};

}  // namespace app
