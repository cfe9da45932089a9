#pragma once
// Menu items and popup menus. Items are components; an item with children is a submenu.

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Component.h"
#include "platform/vcl/Graphics.h"

class QAction;
class QMenu;

namespace vcl {

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    std::string ClassName() const override { return "TMenuItem"; }

    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Default() const { return default_; }
    void SetDefault(bool v);
    void SetBitmap(const TBitmap& bmp);

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<std::size_t>(i)); }
    TMenuItem* Parent() const { return parent_; }
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    // OnClick of the item, as a click by the user.
    void Click();
    TNotifyEvent OnClick;

    QAction* Action() const { return action_; }
    // The submenu of the item (made when the item gets children).
    QMenu* Menu() const { return menu_.get(); }
    void EnsureMenu() {
        if (!menu_) Rebuild();
    }

  private:
    void Rebuild();
    std::string caption_;
    bool visible_ = true, enabled_ = true, checked_ = false, default_ = false;
    QAction* action_;
    std::unique_ptr<QMenu> menu_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    std::string ClassName() const override { return "TPopupMenu"; }

    TMenuItem* Items() const { return root_.get(); }
    // OnPopup runs, then the menu opens at the screen position and returns at once.
    void Popup(int x, int y);
    // OnPopup only (what a popup does before the menu is drawn).
    void DoPopup();
    TNotifyEvent OnPopup;
    QMenu* Menu() const;
    // Item by caption path ("Einstellungen"), nullptr when none; for tests and the tray.
    TMenuItem* FindItem(std::string_view caption) const;

  private:
    std::unique_ptr<TMenuItem> root_;
};

}  // namespace vcl
