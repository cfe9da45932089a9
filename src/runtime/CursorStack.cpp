/*
 * Saves and restores screen cursor values on a program-wide stack. Push and pop both go through
 * SetScreen, which records the value and hands it to the installed handler or, without one, to the
 * toolkit. The state has no locking.
 */
#include "runtime/CursorStack.h"

#include <QCursor>
#include <QGuiApplication>
#include <vector>

namespace runtime {

namespace {

Qt::CursorShape ShapeOf(TCursor c) {
    switch (c) {
        case -3:
            return Qt::CrossCursor;
        case -4:
            return Qt::IBeamCursor;
        case crHourGlass:
            return Qt::WaitCursor;
        case -12:
            return Qt::DragMoveCursor;
        case crSQLWait:
            return Qt::WaitCursor;
        case -18:
            return Qt::ForbiddenCursor;
        case -19:
            return Qt::BusyCursor;
        case -21:
            return Qt::PointingHandCursor;
        case -22:
            return Qt::SizeAllCursor;
        default:
            return Qt::ArrowCursor;
    }
}

// One override cursor of our own on the toolkit's override stack, changed in place.
void ToolkitCursor(TCursor c) {
    // True while our entry is on the toolkit's stack. Pushing -11 sets it, pushing -17 changes it,
    // the first pop changes it back and the second removes it.
    static bool ours = false;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Forgets the entry, so under an application created later the next cursor is set afresh,
        // not changed.
        ours = false;
        return;
    }
    // The default is shown by removing our entry, so an override cursor set by others reappears.
    if (c == crDefault) {
        if (ours) QGuiApplication::restoreOverrideCursor();
        ours = false;
    } else if (ours) {
        QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(c)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(ShapeOf(c)));
        ours = true;
    }
}

struct CursorState {
    std::vector<TCursor> stack;
    TCursor screen = crDefault;
    std::function<void(TCursor)> handler;
};

CursorState& State() {
    static CursorState state;
    return state;
}

void SetScreen(TCursor c) {
    CursorState& s = State();
    // Stored first, so a handler that asks ScreenCursor() already gets the new value.
    s.screen = c;
    if (s.handler)
        s.handler(c);
    else
        ToolkitCursor(c);
}

}  // namespace

void PushCursor(TCursor cursor) {
    // Must run before SetScreen, which overwrites the value being saved.
    State().stack.push_back(State().screen);
    SetScreen(cursor);
}

void PopCursor() {
    CursorState& s = State();
    if (s.stack.empty()) {
        SetScreen(crDefault);
        return;
    }
    const TCursor last = s.stack.back();
    s.stack.pop_back();
    SetScreen(last);
}

TCursor ScreenCursor() {
    return State().screen;
}
int CursorStackDepth() {
    return static_cast<int>(State().stack.size());
}

void SetScreenCursorHandler(std::function<void(TCursor)> handler) {
    State().handler = std::move(handler);
}

}  // namespace runtime
