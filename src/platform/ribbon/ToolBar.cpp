/*
 * Lays tool buttons out in a row and keeps each Qt button in step with its TToolButton. Bar and
 * buttons point at each other: a button joins the bar's list when constructed and leaves it when
 * destroyed, and a bar that goes first clears the buttons' back pointers. A user's click comes
 * from the Qt signal into Click, which settles the down state before the inherited Click runs.
 */
#include "platform/ribbon/ToolBar.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

#include "platform/ribbon/ImageList.h"
#include "platform/vcl/EventGuard.h"

namespace ribbon {

TToolBar::TToolBar(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
    SetHeight(26);
}

TToolBar::~TToolBar() {
    // Buttons of another owner may outlive the bar.
    for (TToolButton* b : buttons_)
        b->bar_ = nullptr;
}

void TToolBar::SetShowCaptions(bool v) {
    showCaptions_ = v;
    for (TToolButton* b : buttons_)
        b->UpdateLook();
    Arrange();
}

void TToolBar::SetImages(TImageList* images) {
    images_ = images;
    for (TToolButton* b : buttons_)
        b->UpdateLook();
}

void TToolBar::Arrange() {
    int x = 0;
    for (TToolButton* b : buttons_) {
        // A hidden button takes no room; those after it move left.
        if (!b->Visible()) continue;
        const bool sep =
            b->Style() == TToolButtonStyle::tbsSeparator || b->Style() == TToolButtonStyle::tbsDivider;
        // Separators get a fixed width; a button with a size hint of 18 still gets 23, one with 40
        // gets 40.
        const int w = sep ? 8 : std::max(23, b->Widget()->sizeHint().width());
        b->SetBounds(x, 0, w, std::max(22, Height()));
        x += w;
    }
}

TToolButton::TToolButton(vcl::TComponent* owner, TToolBar* bar) : vcl::TControl(owner), bar_(bar) {
    auto* b = new QToolButton;
    b->setAutoRaise(true);
    SetWidget(b);
    QObject::connect(b, &QToolButton::clicked, b, [this] { vcl::GuardEvent([this] { Click(); }); });
    if (bar_) {
        bar_->buttons_.push_back(this);
        SetParent(bar_);
        // The look comes before Arrange, which reads the size hint that text and style determine.
        UpdateLook();
        bar_->Arrange();
    }
}

TToolButton::~TToolButton() {
    if (bar_) {
        auto& v = bar_->buttons_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    if (dropdownMenu_) dropdownMenu_->RemoveFreeNotification(this);
}

void TToolButton::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    UpdateLook();
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    style_ = style;
    UpdateLook();
    if (bar_) bar_->Arrange();
}

void TToolButton::SetImageIndex(int index) {
    imageIndex_ = index;
    UpdateLook();
}

void TToolButton::SetDown(bool v) {
    down_ = v;
    UpdateLook();
}

void TToolButton::SetDropdownMenu(vcl::TPopupMenu* menu) {
    // The former menu is released first, so that its end is no longer reported here.
    if (dropdownMenu_) dropdownMenu_->RemoveFreeNotification(this);
    dropdownMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TToolButton::Notification(vcl::TComponent* component, bool inserted) {
    // Without this the destructor would call RemoveFreeNotification on a menu already gone.
    if (!inserted && component == dropdownMenu_) dropdownMenu_ = nullptr;
    vcl::TControl::Notification(component, inserted);
}

void TToolButton::Click() {
    if (style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider) return;
    if (style_ == TToolButtonStyle::tbsCheck) {
        if (grouped_) {
            // The group is every grouped button of the bar, adjacent or not.
            if (!down_ && bar_)
                for (TToolButton* b : bar_->buttons_)
                    if (b != this && b->grouped_ && b->down_) b->SetDown(false);
            // Qt has already unchecked a down button when the user clicks it; SetDown checks it
            // again.
            SetDown(true);
        } else {
            SetDown(!down_);
        }
    }
    vcl::TControl::Click();
}

void TToolButton::UpdateLook() {
    auto* b = static_cast<QToolButton*>(Widget());
    if (!b) return;
    const bool sep = style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider;
    b->setEnabled(!sep && Enabled());
    b->setText(sep ? QString() : QString::fromStdString(caption_));
    b->setCheckable(style_ == TToolButtonStyle::tbsCheck);
    // setChecked emits toggled but not clicked, so this can't lead back into Click.
    b->setChecked(down_);
    if (bar_ && bar_->Images() && imageIndex_ >= 0 && !sep)
        b->setIcon(QIcon(QPixmap::fromImage(bar_->Images()->Image(imageIndex_))));
    else
        b->setIcon(QIcon());
    const bool captions = bar_ && bar_->ShowCaptions();
    b->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

}  // namespace ribbon
