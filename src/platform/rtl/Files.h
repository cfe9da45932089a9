#pragma once
// Files and directories. Paths are native ("/"). The suite's files come from a
// case-insensitive world, so a file name can be resolved without regard to case
// inside its directory.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace rtl {

constexpr char PathDelim = '/';

bool FileExists(const std::string& path);  // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);
bool ForceDirectories(const std::string& path);  // creates every missing parent
bool DeleteFile(const std::string& path);
bool RemoveDir(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // fails when `to` exists
// Replaces the target; across devices copies (with fsync) and then removes the source.
bool MoveFile(const std::string& from, const std::string& to);
// Copies; with failIfExists an existing target is left alone and false returned.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
long long FileSize(const std::string& path);  // -1 when missing
// The modification time as a local TDateTime; -1 when the file is missing.
TDateTime FileAge(const std::string& path);
bool SetFileAge(const std::string& path, TDateTime dt);
bool IsFileReadOnly(const std::string& path);  // not writable for this process

// The regular files of `dir` whose names match `mask` ("*" and "?", case-insensitive),
// names only, in name order.
std::vector<std::string> FindFiles(const std::string& dir, std::string_view mask);
std::vector<std::string> FindDirectories(const std::string& dir);
bool MatchesMask(std::string_view name, std::string_view mask);
// The path of the entry of `dir` whose name equals `name` without regard to case; the
// exact name wins when both exist. Gives dir + name when there is none.
std::string ResolveFileName(const std::string& dir, std::string_view name);
// Like ResolveFileName for a full path (only the last component is resolved).
std::string ResolvePath(const std::string& path);

std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
std::string ExtractFilePath(std::string_view path);  // with trailing separator
std::string ExtractFileDir(std::string_view path);   // without
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);  // with the dot, "" when none
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string ExpandFileName(std::string_view path);
std::string GetCurrentDir();
// The directory of the running program, with trailing separator, and its file name.
std::string ProgramDir();
std::string ProgramFileName();

// Whole-file reads and writes. WriteFileAtomic writes a temporary file beside the
// target, syncs it and renames it over the target, so a crash never leaves a
// half-written file; it throws EInOutError on failure and leaves the old file intact.
bool ReadFileBytes(const std::string& path, std::string& out);
void WriteFileAtomic(const std::string& path, std::string_view bytes);
// The directory entry itself synced (after a rename or create).
void SyncDirectory(const std::string& dir);

// A directory removed with its contents when the object ends (for tests and temporary work).
class TempDir {
  public:
    // A new folder in `base` (TMPDIR, else /tmp, when empty); EInOutError when it cannot be
    // made.
    explicit TempDir(std::string_view prefix = "velcon", std::string_view base = {});
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // With trailing separator.
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + std::string(name); }

  private:
    std::string path_;
};

}  // namespace rtl
