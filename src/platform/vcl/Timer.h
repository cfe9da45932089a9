#pragma once
// The platform's timer: it runs while Enabled, Interval > 0 and OnTimer is set; changing
// any of the three starts the interval anew. Ticks come from the event loop. While a form
// that owns the timer (directly or through other components) holds its timers, ticks
// are kept back; when the hold ends, a timer that missed ticks gets one at once.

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
    // Whether a tick fell due while the timer was held.
    bool MissedTick() const { return missed_; }
    // The hold of the owning form ended: one tick for those that were kept back.
    void HoldEnded();

  private:
    void Update();
    void Tick();
    bool Held() const;
    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    bool missed_ = false;
};

}  // namespace vcl
