/*
 * Gives window controls numeric handles and delivers messages to them, at once or through the Qt
 * event queue. A registry maps handles to controls, and both ways end in the control's WndProc.
 * Posted messages travel as Qt events to a single dispatcher object, which looks up the handle
 * only on delivery.
 */
#include "platform/vcl/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <unordered_map>

#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/EventGuard.h"

namespace vcl {

namespace {

// Handles count up in steps of 4 (0x10010, 0x10014, 0x10018) and are not given out again after a
// control is gone, so an old handle does not reach a newer control.
struct Registry {
    std::unordered_map<HWND, TWinControl*> controls;
    HWND next = 0x10010;
};
Registry& Reg() {
    static Registry r;
    return r;
}

const QEvent::Type PostedMessageType = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessage : public QEvent {
  public:
    PostedMessage(HWND h, UINT m, WPARAM w, LPARAM l)
        : QEvent(PostedMessageType), handle(h), msg(m), wParam(w), lParam(l) {}
    HWND handle;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class Dispatcher : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() != PostedMessageType) return QObject::event(e);
        auto* pm = static_cast<PostedMessage*>(e);
        // The control may have been destroyed while the message waited; then the lookup gives
        // nullptr and the message is dropped.
        if (TWinControl* c = FindControl(pm->handle)) {
            TMessage m{pm->msg, pm->wParam, pm->lParam, 0};
            GuardEvent([&] { c->WndProc(m); });
        }
        return true;
    }
};

Dispatcher* TheDispatcher() {
    Application();  // a Qt application must exist for the queue
    static Dispatcher* d = new Dispatcher;
    return d;
}

}  // namespace

TWinControl* FindControl(HWND handle) {
    auto it = Reg().controls.find(handle);
    return it == Reg().controls.end() ? nullptr : it->second;
}

bool IsWindow(HWND handle) {
    return FindControl(handle) != nullptr;
}

LRESULT SendMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* c = FindControl(handle);
    if (!c) return 0;
    TMessage m{msg, wParam, lParam, 0};
    // WndProc gets the message by reference and leaves its answer in Result, which stays 0 if it
    // sets none.
    c->WndProc(m);
    return m.Result;
}

bool PostMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!FindControl(handle)) return false;
    // The Qt queue takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(TheDispatcher(), new PostedMessage(handle, msg, wParam, lParam));
    return true;
}

namespace detail {
HWND RegisterHandle(TWinControl* control) {
    Registry& r = Reg();
    const HWND h = r.next;
    r.next += 4;
    r.controls[h] = control;
    return h;
}
void UnregisterHandle(HWND handle) {
    Reg().controls.erase(handle);
}
}  // namespace detail

}  // namespace vcl
