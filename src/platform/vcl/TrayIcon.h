#pragma once
// The notification-area icon with hint, popup menu, click events and the information
// balloon. The balloon goes through the dialogs service.

#include <memory>
#include <string>

#include "platform/vcl/Component.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"

class QSystemTrayIcon;
class QIcon;

namespace vcl {

class TPopupMenu;

class TTrayIcon : public TComponent {
  public:
    explicit TTrayIcon(TComponent* owner);
    ~TTrayIcon() override;
    std::string ClassName() const override { return "TTrayIcon"; }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    std::string Hint() const { return hint_; }
    void SetHint(std::string_view hint);
    void SetIcon(const QIcon& icon);
    TPopupMenu* PopupMenu() const { return popup_; }
    void SetPopupMenu(TPopupMenu* menu);

    // Title, text and display time of the balloon, then ShowBalloonHint shows it.
    std::string BalloonTitle;
    std::string BalloonHint;
    TBalloonFlags BalloonFlags = TBalloonFlags::bfInfo;
    int BalloonTimeout = 3000;
    void ShowBalloonHint();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // The Qt icon; nullptr where the platform has no notification area.
    QSystemTrayIcon* QtIcon() const { return icon_.get(); }

  protected:
    void Notification(TComponent* component, bool inserted) override;

  private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    bool visible_ = false;
    std::string hint_;
    TPopupMenu* popup_ = nullptr;
};

}  // namespace vcl
