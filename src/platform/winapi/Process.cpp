/*
 * Starts child processes from a program path and an argument vector, and splits command lines into
 * such vectors. SpawnDetached and SpawnAndWait share one start routine and differ in who collects
 * the exit status: a background thread or the caller. Opening a document is a detached start of a
 * replaceable opener program, whose name is kept in one process-wide string.
 */
#include "platform/winapi/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/rtl/Files.h"

extern char** environ;

namespace winapi {

namespace {

// The entries point into `program` and `args`, so both must outlive the vector and stay unchanged
// until the spawn call returns. Two arguments give four entries: the program as argv[0], the
// arguments and the closing null.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// posix_spawn_file_actions_addchdir_np is glibc 2.29+; the helper keeps the fallback in one place.
class FileActions {
  public:
    FileActions() { posix_spawn_file_actions_init(&fa_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&fa_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    bool ChangeDir(const std::string& dir) {
        // This only records the change; the child carries it out before it executes the program.
        // The parent's directory stays as it is, and a relative program path is resolved from the
        // new directory.
        return posix_spawn_file_actions_addchdir_np(&fa_, dir.c_str()) == 0;
    }
    posix_spawn_file_actions_t* Get() { return &fa_; }

  private:
    posix_spawn_file_actions_t fa_;
};

SpawnResult Spawn(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workDir, bool searchPath) {
    SpawnResult r;
    if (program.empty()) {
        r.error = ENOENT;
        return r;
    }
    FileActions fa;
    if (!workDir.empty() && !fa.ChangeDir(workDir)) {
        // Recording the action fails for lack of memory; a folder that does not exist shows up
        // later, in the result of the spawn call.
        r.error = ENOMEM;
        return r;
    }
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = 0;
    const int rc = searchPath ? posix_spawnp(&pid, program.c_str(), fa.Get(), nullptr, argv.data(), environ)
                              : posix_spawn(&pid, program.c_str(), fa.Get(), nullptr, argv.data(), environ);
    // The posix_spawn functions return the error number instead of setting errno.
    if (rc != 0) {
        r.error = rc;
        return r;
    }
    r.started = true;
    r.pid = pid;
    return r;
}

}  // namespace

SpawnResult SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workDir, bool searchPath) {
    SpawnResult r = Spawn(program, args, workDir, searchPath);
    if (r.started) {
        // The started module lives on its own; a waiting thread keeps it from staying a zombie.
        std::thread([pid = r.pid] {
            // Waiting for this one pid leaves the exit status of other children to their own
            // waiters. The caller must not wait for the pid itself, since this thread collects it.
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    return r;
}

int SpawnAndWait(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                 bool searchPath, int* error) {
    SpawnResult r = Spawn(program, args, workDir, searchPath);
    // Set on success too, so a result of -1 with *error 0 means the program started but gave no
    // exit code, for example because a signal ended it.
    if (error) *error = r.error;
    if (!r.started) return -1;
    int status = 0;
    while (waitpid(r.pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `any` records that an argument has begun even if it is still empty: a "" b gives three
// arguments, while a run of blanks gives none. Quotes may begin inside a word, so d"e f" becomes
// the single argument de f.
std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> out;
    std::string current;
    bool inQuotes = false, any = false;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        if (c == '"') {
            any = true;
            // Only inside quotes does a doubled quote stand for one: "x ""y""" gives x "y".
            // Outside, the first quote opens and the second closes.
            if (inQuotes && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (any) out.push_back(std::move(current));
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last argument has no blank after it; one whose quote was never closed ends here as well.
    if (any) out.push_back(std::move(current));
    return out;
}

namespace {
std::string& Opener() {
    static std::string opener = "xdg-open";
    return opener;
}
}  // namespace

const std::string& DocumentOpener() {
    return Opener();
}
void SetDocumentOpener(std::string program) {
    // An empty name brings back the default.
    Opener() = program.empty() ? "xdg-open" : std::move(program);
}

bool ShellOpenDocument(const std::string& file, int* error) {
    // The opener runs in the file's folder, so it gets the full path; a name that begins with
    // "-" can then not be taken for an option either.
    const std::string path = file.empty() ? file : rtl::ExpandFileName(file);
    const std::string dir = rtl::ExtractFilePath(path);
    const std::string& opener = Opener();
    // A bare name such as xdg-open is searched in PATH; one with a slash is started as the path it
    // is. Success means the opener started, not that it could show the document.
    const SpawnResult r = SpawnDetached(opener, {path}, dir, opener.find('/') == std::string::npos);
    if (error) *error = r.error;
    return r.started;
}

}  // namespace winapi
