#pragma once
// The platform's timer: it runs while Enabled, Interval > 0 and OnTimer is set; changing
// any of the three starts the interval anew. Ticks come from the event loop.

#include <memory>

#include "platform/vcl/Component.h"

class QTimer;

namespace vcl {

class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    std::string ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    void SetOnTimer(TNotifyEvent handler);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    // True while a tick is pending.
    bool Running() const;

  private:
    void Update();
    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
};

}  // namespace vcl
