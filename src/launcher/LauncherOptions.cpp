/*
 * Each typed reader goes through Opt(), which looks at runtime::VrOptions anew on every call, so
 * an object installed later takes effect at once.
 */
#include "launcher/LauncherOptions.h"

namespace launcher {

const runtime::TVrOptions& Opt() {
    // Static, because a reference to it is returned.
    static const runtime::TVrOptions empty;
    return runtime::VrOptions ? *runtime::VrOptions : empty;
}

std::string OptS(runtime::TStringEntries e) {
    return Opt().GetStringEntry(e);
}

int OptI(runtime::TIntEntries e) {
    return Opt().GetIntEntry(e);
}

double OptD(runtime::TDoubleEntries e) {
    return Opt().GetDoubleEntry(e);
}

}  // namespace launcher
