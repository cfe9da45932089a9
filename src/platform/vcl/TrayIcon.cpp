#include "platform/vcl/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include "platform/vcl/Application.h"
#include "platform/vcl/EventGuard.h"
#include "platform/vcl/Menus.h"

namespace vcl {

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner) {
    Application();
    icon_ = std::make_unique<QSystemTrayIcon>();
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         GuardEvent([this, reason] {
                             if (reason == QSystemTrayIcon::Trigger && OnClick) OnClick(this);
                             if (reason == QSystemTrayIcon::DoubleClick && OnDblClick) OnDblClick(this);
                             if (reason == QSystemTrayIcon::Context && popup_) popup_->DoPopup();
                         });
                     });
}

TTrayIcon::~TTrayIcon() {
    if (icon_) icon_->hide();
}

void TTrayIcon::Notification(TComponent* component, bool inserted) {
    if (!inserted && component == popup_) SetPopupMenu(nullptr);
    TComponent::Notification(component, inserted);
}

void TTrayIcon::SetVisible(bool v) {
    visible_ = v;
    if (QSystemTrayIcon::isSystemTrayAvailable()) icon_->setVisible(v);
}

void TTrayIcon::SetHint(std::string_view hint) {
    hint_ = std::string(hint);
    icon_->setToolTip(QString::fromStdString(hint_));
}

void TTrayIcon::SetIcon(const QIcon& icon) {
    icon_->setIcon(icon);
}

void TTrayIcon::SetPopupMenu(TPopupMenu* menu) {
    if (popup_) popup_->RemoveFreeNotification(this);
    popup_ = menu;
    if (popup_) popup_->FreeNotification(this);
    icon_->setContextMenu(menu ? menu->Menu() : nullptr);
}

void TTrayIcon::ShowBalloonHint() {
    GetDialogs().ShowBalloon(*this, BalloonTitle, BalloonHint, BalloonFlags, BalloonTimeout);
}

}  // namespace vcl
