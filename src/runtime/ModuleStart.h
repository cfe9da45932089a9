#pragma once
// Starting the suite's sibling modules and opening documents with the desktop's opener.
// Programs are started with an argument vector, never through a shell.

#include <string>
#include <vector>

namespace runtime {

// Codes of StartModule: 32 and above is success.
inline constexpr int kStartModuleOk = 33;
inline constexpr int kStartModuleDamaged = 0;
inline constexpr int kStartModuleNotInstalled = 2;

// Runs program directory + `command` (program file, a blank, parameters; parameters are
// separated by blanks, double quotes group). Failures are shown in German and their code
// returned: 0 the program cannot run (damaged), 2 it is not there, any other code below 32
// another error shown with the system's text.
int StartModule(const std::string& command);
// The same with the parameters given one by one.
int StartModule(const std::string& program, const std::vector<std::string>& params);

// Opens `file` with the desktop's opener in the file's folder; shows the German message and
// returns false when that fails.
bool OpenDocumentFile(const std::string& file);

// The kind the planner link works with: 2 when the planner's settings file "Planer.ini" is in
// the data directory, else 3 when the planner kind option is 1, else 9.
int PlannerDokTyp();

}  // namespace runtime
