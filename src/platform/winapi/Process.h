#pragma once
// Starting programs. A program is always started with an argument vector (posix_spawn),
// never through a shell, so no character of a file name or parameter can change what runs.

#include <string>
#include <vector>

namespace winapi {

struct SpawnResult {
    bool started = false;
    int error = 0;  // errno of the failed start
    int pid = 0;
};

// Starts `program` (a path; no search of PATH unless `searchPath`) with `args` (argv[1..]) in
// `workDir` (empty: the current directory). The child is reaped in the background.
SpawnResult SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workDir = {}, bool searchPath = false);

// Starts and waits for the end; the exit code, or -1 when it could not start or was killed.
int SpawnAndWait(const std::string& program, const std::vector<std::string>& args,
                 const std::string& workDir = {}, bool searchPath = false, int* error = nullptr);

// Splits a command line the way the family's programs write them: arguments separated by
// blanks, double quotes group (and are removed), "" inside quotes is one quote.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The desktop's opener of documents ("xdg-open"); tests point it at a program of their own.
const std::string& DocumentOpener();
void SetDocumentOpener(std::string program);

// Opens `file` with the desktop's opener, in the file's folder. False with the errno when
// the opener could not be started.
bool ShellOpenDocument(const std::string& file, int* error = nullptr);

}  // namespace winapi
