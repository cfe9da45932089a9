/*
 * Holds the process-wide settings pointer and message handler that the other procedures reach
 * through free functions. Both can be replaced at run time, and each has a fallback: the default
 * settings object, or stderr with a fixed answer.
 */
#include "runtime/RuntimeSettings.h"

#include <cstdio>

namespace runtime {

namespace {
const RuntimeSettings defaultSettings;
const RuntimeSettings* installed = nullptr;
// Built on first use, so a handler can be set even while other files' static objects are still
// being constructed.
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

const char* TypeWord(MsgType t) {
    switch (t) {
        case MsgType::Information:
            return "Information";
        case MsgType::Warning:
            return "Warnung";
        case MsgType::Error:
            return "Fehler";
        case MsgType::Confirmation:
            return "Bestätigen";
    }
    return "";
}
}  // namespace

const RuntimeSettings& Settings() {
    return installed ? *installed : defaultSettings;
}
void InstallSettings(const RuntimeSettings* settings) {
    installed = settings;
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    // A moved-from std::function has an unspecified value; the assignment that follows makes it
    // definite again.
    MessageHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

MsgResult ShowRuntimeMessage(MsgType type, const std::string& text, MsgButtons buttons) {
    // An empty handler tests false here; calling it would throw std::bad_function_call.
    if (Handler()) return Handler()(type, text, buttons);
    std::fprintf(stderr, "%s: %s\n", TypeWord(type), text.c_str());
    // Without a window nobody can answer: a question is taken as declined.
    return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
}

}  // namespace runtime
