#pragma once
// A tool bar: a row of tool buttons with pictures from the bar's image list, shown with
// or without captions. A button is a plain button, a check button, a button with a
// drop-down menu or a separator; grouped check buttons are down one at a time.

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"

namespace ribbon {

class TImageList;
class TToolButton;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar : public vcl::TCustomControl {
  public:
    explicit TToolBar(vcl::TComponent* owner);
    ~TToolBar() override;
    std::string ClassName() const override { return "TToolBar"; }

    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool v);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    // The buttons in their order on the bar.
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    // Lays the buttons out from the left.
    void Arrange();

  private:
    friend class TToolButton;
    std::vector<TToolButton*> buttons_;
    TImageList* images_ = nullptr;
    bool showCaptions_ = false;
};

class TToolButton : public vcl::TControl {
  public:
    // A button of `bar` (nullptr: none yet), owned by `owner`.
    TToolButton(vcl::TComponent* owner, TToolBar* bar);
    ~TToolButton() override;
    std::string ClassName() const override { return "TToolButton"; }

    TToolBar* ToolBar() const { return bar_; }
    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool v) { grouped_ = v; }
    bool Down() const { return down_; }
    void SetDown(bool v);
    vcl::TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(vcl::TPopupMenu* menu);

    // A check button changes its Down state (grouped: the others of its group go up), then OnClick.
    void Click() override;

  protected:
    void Notification(vcl::TComponent* component, bool inserted) override;

  private:
    friend class TToolBar;
    void UpdateLook();
    TToolBar* bar_ = nullptr;
    std::string caption_;
    TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
    int imageIndex_ = -1;
    bool grouped_ = false;
    bool down_ = false;
    vcl::TPopupMenu* dropdownMenu_ = nullptr;
};

}  // namespace ribbon
