/*
 * Turns an engine error record into German text and shows it in a message box. GlobalApolloEnv
 * installs EngineErrorHandler as the environment's error callback, the handler has
 * EngineErrorMessage build the text, and that takes the short message from EngineErrorText before
 * adding the detail, the system's message and the work area where they apply. Engine texts and
 * details become UTF-8 on the way.
 */
#include "tables/EngineErrors.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/xbase/Environment.h"

namespace tables {

namespace {
// Engine texts are CP1252; details may be either (file names come as UTF-8).
std::string ToUtf8(std::string_view s) {
    // A single 0xFFFD from the decoder makes the whole string count as CP1252. Plain ASCII comes
    // out the same either way.
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (rtl::Utf8Next(s, pos) == 0xFFFD) return rtl::Cp1252ToUtf8(s);
    }
    return std::string(s);
}

// The engine reports sharing and lock conflicts with the platform's numbers.
std::string OsErrorText(long long n) {
    switch (n) {
        case 32:
            return "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
                   "verwendet wird.";
        case 33:
            return "Der Prozess kann nicht auf die Datei zugreifen, da ein anderer Prozess einen Teil der "
                   "Datei gesperrt hat.";
        default:
            return rtl::SysErrorMessage(static_cast<int>(n));
    }
}
}  // namespace

std::string EngineErrorText(int code, const char* engineText) {
    std::string_view known = xbase::ErrorText(code);
    if (!known.empty()) return rtl::Cp1252ToUtf8(known);
    return engineText ? ToUtf8(engineText) : std::string();
}

std::string EngineErrorMessage(const xbase::ErrorInfo* info) {
    if (!info) return "unbekannter Fehler";
    std::string detail = info->detail ? ToUtf8(info->detail) : std::string();
    std::string text = "Fehler " + rtl::IntToStr(info->code) + ": \r\n";
    // The line break is added before trimming, so an empty text shrinks to nothing instead of
    // leaving a blank line.
    text += rtl::TrimLeft(EngineErrorText(info->code, info->engineText) + "\r\n");
    bool detailDone = false;
    if (info->code == xbase::err::kOs) {
        // The detail is the system's error number in hexadecimal digits.
        int n = rtl::StrToIntDef("$" + rtl::Trim(detail), 0);
        if (n > 0) {
            text +=
                "\r\nFehlercode: 0x" + detail + " (" + rtl::IntToStr(n) + ")\r\n" + OsErrorText(n) + "\r\n";
            detailDone = true;
        }
    }
    if (!detailDone) text += rtl::TrimLeft(detail + "\r\n");
    if (info->code >= 2000) {
        text += "\r\nWorkArea: " + rtl::IntToStr(info->workArea);
        if (info->workArea > 0) {
            text += "\r\nAlias: " + xbase::Environment::Global().AliasOf(info->workArea);
        }
    }
    return text;
}

void EngineErrorHandler(const xbase::ErrorInfo* info) {
    vcl::GetDialogs().MessageBox(EngineErrorMessage(info), "Datenbank-Fehler",
                                 vcl::MB_OK | vcl::MB_ICONERROR);
}

xbase::Environment& GlobalApolloEnv() {
    // The static initializer runs once, so the settings and the callback are in place before the
    // first caller gets the reference, and later calls don't reset them.
    static xbase::Environment& env = []() -> xbase::Environment& {
        xbase::Environment& e = xbase::Environment::Global();
        e.optimisticBuffering = false;
        e.softSeek = false;
        e.dateFormat = xbase::DateFormat::German;
        e.century = true;
        e.showDeleted = true;
        e.epoch = 1980;
        e.exact = true;
        e.userFunctionPath = rtl::ProgramDir();
        e.SetErrorCallback([](const xbase::ErrorInfo& info) { EngineErrorHandler(&info); });
        return e;
    }();
    return env;
}

}  // namespace tables
