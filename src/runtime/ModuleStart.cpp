/*
 * Turns a module name into a path in the program directory, spawns it detached, and on failure
 * maps the errno to a start code that also picks the German message. The one-string StartModule
 * splits its command and hands over to the vector form, where the spawning and reporting happen.
 * OpenDocumentFile follows the same pattern of trying first and showing the system's text on
 * failure.
 */
#include "runtime/ModuleStart.h"

#include <cerrno>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/winapi/Process.h"
#include "runtime/SuiteContext.h"
#include "runtime/TextHelpers.h"

namespace runtime {

namespace {

const char* const kMsgDamaged =
    "Eine Programmdatei dieses Modules ist beschädigt.\r\nBitte prüfen Sie Ihre Festplatte "
    "und\r\ninstallieren Sie "
    "VARLO erneut von der CD.\r\n(Installation als Update).";
const char* const kMsgNotInstalled = "Dieses Modul ist nicht installiert.";
const char* const kMsgNotStarted =
    "Dieses Modul konnte nicht gestartet werden.\r\nWindows meldet folgenden Fehler:\r\n\r\n";
const char* const kMsgDocument =
    "Das Dokument konnte nicht geöffnet werden.\r\nWindows meldet folgenden Fehler:\r\n\r\n";

// The start codes of the family's programs for a failed start.
int CodeOfErrno(int error) {
    // Each result stays below 32, so a failed start cannot be taken for a success by a caller that
    // tests against that limit.
    switch (error) {
        case ENOEXEC:
        case ENOMEM:
        case EAGAIN:
            return kStartModuleDamaged;
        case ENOENT:
            return kStartModuleNotInstalled;
        case ENOTDIR:
            return 3;
        case EACCES:
        case EPERM:
            return 5;
        default:
            return 31;
    }
}

std::string ProgramDirectory() {
    return IncludeBackslash(Suite().ProgramDir());
}

// The module's file in the program directory, found without regard to case; a name written
// with ".exe" also finds the program without the extension.
std::string ModulePath(const std::string& program) {
    // An absolute path is taken as it stands, with neither the directory nor the ".exe" rule
    // applied.
    if (!program.empty() && program[0] == '/') return program;
    const std::string dir = ProgramDirectory();
    std::string path = rtl::ResolvePath(dir + program);
    if (rtl::FileExists(path)) return path;
    if (program.size() > 4 && rtl::SameText(program.substr(program.size() - 4), ".exe")) {
        std::string bare = rtl::ResolvePath(dir + program.substr(0, program.size() - 4));
        if (rtl::FileExists(bare)) return bare;
    }
    // Nothing was found: the path is returned all the same, so that the spawn fails with ENOENT
    // and StartModule reports the module as not installed.
    return path;
}

}  // namespace

int StartModule(const std::string& program, const std::vector<std::string>& params) {
    const std::string path = ModulePath(program);
    // The module starts in its own folder, not in the caller's working directory.
    const winapi::SpawnResult r = winapi::SpawnDetached(path, params, rtl::ExtractFilePath(path));
    if (r.started) return kStartModuleOk;
    const int code = CodeOfErrno(r.error);
    if (code == kStartModuleDamaged)
        ShowRuntimeMessage(MsgType::Error, kMsgDamaged);
    else if (code == kStartModuleNotInstalled)
        ShowRuntimeMessage(MsgType::Information, kMsgNotInstalled);
    else
        ShowRuntimeMessage(MsgType::Error, kMsgNotStarted + rtl::SysErrorMessage(r.error));
    return code;
}

int StartModule(const std::string& command) {
    std::vector<std::string> parts = winapi::SplitCommandLine(command);
    if (parts.empty()) return StartModule(std::string(), {});
    // The name is moved out before the erase; what remains in `parts` is the parameters alone.
    std::string program = std::move(parts.front());
    parts.erase(parts.begin());
    return StartModule(program, parts);
}

bool OpenDocumentFile(const std::string& file) {
    int error = 0;
    // A missing target is reported as ENOENT without asking the opener. Folders pass the test too
    // and can be opened like files.
    if (!rtl::FileExists(file) && !rtl::DirectoryExists(file))
        error = ENOENT;
    else if (winapi::ShellOpenDocument(file, &error))
        return true;
    ShowRuntimeMessage(MsgType::Error, kMsgDocument + rtl::SysErrorMessage(error));
    return false;
}

int PlannerDokTyp() {
    // The file is tested first, so it wins over a planner kind of 1.
    if (rtl::FileExists(rtl::ResolveFileName(Suite().DirEntry(deDaten), "Planer.ini"))) return 2;
    if (Suite().PlannerKind() == 1) return 3;
    return 9;
}

}  // namespace runtime
