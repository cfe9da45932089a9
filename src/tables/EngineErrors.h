#pragma once
// Engine errors become visible in exactly one place: the box "Datenbank-Fehler" that the
// error routine of the process's engine environment shows.

#include <string>

#include "platform/xbase/Environment.h"
#include "platform/xbase/Errors.h"

namespace tables {

// The short message of an engine code (UTF-8); for a code without one the engine's own text,
// or empty when it gave none.
std::string EngineErrorText(int code, const char* engineText);
// The text of the box for one error record (nullptr: "unbekannter Fehler").
std::string EngineErrorMessage(const xbase::ErrorInfo* info);
// The engine's error routine: shows the box, modal, error icon, OK only.
void EngineErrorHandler(const xbase::ErrorInfo* info);

// The process's one engine environment with the table framework's settings and error routine
// (created on first use).
xbase::Environment& GlobalApolloEnv();

}  // namespace tables
