/*
 * Keeps one process-wide display pointer that starts at a stderr fallback, so Display has an
 * object to return before anything is installed and again after SetDisplay gets a null.
 */
#include "runtime/MessageDisplay.h"

#include <cstdio>

namespace runtime {

namespace {

class StderrDisplay : public TMessageDisplay {
  public:
    void ShowMessage(TMsgDlgType, std::string_view text) override {
        // The precision bounds the output because a string_view need not end in a NUL.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    void ShowException(std::string_view message) override {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    bool ControlKeyDown() override { return false; }
};

StderrDisplay defaultDisplay;
TMessageDisplay* current = &defaultDisplay;

}  // namespace

TMessageDisplay& Display() {
    return *current;
}

void SetDisplay(TMessageDisplay* display) {
    current = display ? display : &defaultDisplay;
}

}  // namespace runtime
