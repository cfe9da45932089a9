#pragma once
// The runtime's start-up and shut-down, before the main window exists and after it is
// gone: the registry object, the start mode by the program's file name, the family
// counter "VARLO32", the control ini "VRTEMP.INI", the version kept in step between that
// file and the registry, the main ini, the option object with its data-version check and
// the client's style. The last program of the family to end clears the logged-in user.

#include <string>

namespace runtime {

enum class TStartMode { smNormal, smSetup, smSupport };

struct TRuntimeStartOptions {
    // The running program's file; empty for the real one.
    std::string programFile;
    // The file name of the suite's support tool (support mode).
    std::string supportToolName = "VARLOSUPPORT.EXE";
    // A library module rather than a program; a package is a library that runs the whole start-up.
    bool isLibrary = false;
    bool isPackage = false;
};

enum class TStartResult {
    Started,
    // The data version did not match and Ctrl was not held: the program ends now (after
    // FinishRuntime), before any window is shown.
    EndProgram,
};

TStartResult StartRuntime(const TRuntimeStartOptions& options = {});
// Frees what StartRuntime made; the last counted program of the family clears LoggedIn.
void FinishRuntime();

TStartMode StartMode();
// The counted programs of the family now running, this one included when it is counted.
int RunningInstanceCount();

}  // namespace runtime
