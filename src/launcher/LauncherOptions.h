#pragma once
// The option values the report framework reads. Without the process's option object (a tool
// started without the suite, a test) the defaults of an empty one hold.

#include <string>

#include "runtime/VrOptions.h"

namespace launcher {

const runtime::TVrOptions& Opt();
std::string OptS(runtime::TStringEntries e);
int OptI(runtime::TIntEntries e);
double OptD(runtime::TDoubleEntries e);

}  // namespace launcher
