#pragma once
// The start of the velcon program: its command line, the start order of the suite's parts and
// their end in reverse order.

#include <string>
#include <vector>

namespace velcon {

struct TProgramOptions {
    bool help = false;
    // User name and password come as two lines on standard input, not from the login dialog.
    bool loginStdin = false;
    // The suite's program directory (holds the main ini); empty: the program's own.
    std::string progDir;
    // What was not understood (shown with the help).
    std::string error;
};

// The options from the command line; the program directory falls back to VELCON_PROG_DIR.
TProgramOptions ParseOptions(const std::vector<std::string>& args);
// The text of --help: the options and the environment variables the program reads.
std::string HelpText();

// The whole program; the exit code.
int RunProgram(int argc, char** argv);

}  // namespace velcon
