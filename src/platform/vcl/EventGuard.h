#pragma once
// Entries from Qt's event loop into the window layer. Qt cannot carry an exception through
// its own frames, so every entry (event overrides and filters, signal handlers, timers,
// posted messages) runs its work through GuardEvent: what a handler throws goes to the
// application's exception display, and the event loop goes on.

#include <utility>

namespace vcl {

// Shows the exception being handled (call it inside a catch block) through
// Application().ShowException; one that is no std::exception is shown with a general text,
// the silent rtl::EAbort not at all.
// Never throws: when the display itself fails, the error output gets the text.
void ShowEventException() noexcept;

template <typename F>
void GuardEvent(F&& work) noexcept {
    try {
        std::forward<F>(work)();
    } catch (...) {
        ShowEventException();
    }
}

// For an entry that answers Qt: `failed` is the answer when the work threw.
template <typename F, typename R>
R GuardEvent(F&& work, R failed) noexcept {
    try {
        return std::forward<F>(work)();
    } catch (...) {
        ShowEventException();
        return failed;
    }
}

}  // namespace vcl
