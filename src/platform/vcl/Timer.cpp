/*
 * Wraps a QTimer whose ticks can be held back by an owner. Each timeout goes to Tick, which either
 * calls the handler or notes the tick as missed; HoldEnded later makes up for the missed ones with
 * a single tick. The setters go through Update, which restarts or stops the timer.
 */
#include "platform/vcl/Timer.h"

#include <QTimer>

#include "platform/vcl/Application.h"
#include "platform/vcl/EventGuard.h"

namespace vcl {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    Application();
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(),
                     [this] { GuardEvent([this] { Tick(); }); });
}

bool TTimer::Held() const {
    // One holding owner at any level of the chain is enough.
    for (TComponent* o = Owner(); o; o = o->Owner())
        if (o->TimersHeld()) return true;
    return false;
}

void TTimer::Tick() {
    if (Held()) {
        missed_ = true;
        return;
    }
    missed_ = false;
    if (onTimer_) {
        // Calling the copy keeps the running function alive if the handler calls SetOnTimer.
        TNotifyEvent handler = onTimer_;  // the handler may change the timer
        handler(this);
    }
}

void TTimer::HoldEnded() {
    if (!missed_ || Held()) return;
    // Cleared before queueing, so a second call does not queue another tick.
    missed_ = false;
    // After the current event, and only when the timer still runs by then.
    QTimer::singleShot(0, timer_.get(), [this] {
        if (Running()) GuardEvent([this] { Tick(); });
    });
}

TTimer::~TTimer() {
    timer_->stop();
}

void TTimer::Update() {
    timer_->stop();
    // A tick missed under the old settings is forgotten.
    missed_ = false;
    if (enabled_ && interval_ > 0 && onTimer_) timer_->start(static_cast<int>(interval_));
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

bool TTimer::Running() const {
    return timer_->isActive();
}

}  // namespace vcl
