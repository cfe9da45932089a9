#pragma once
// Files, folders and drives: checked ini writes, the shell's special folders, the link time
// and product version of executables, the availability of network mounts and the debugger.

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace runtime {

// Writes one value; a failed write raises rtl::Exception "In <file> kann nicht geschrieben
// werden ..." with the system's text and the error code.
void WriteIniValueChecked(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& file);

// The special folder (winapi::SpecialFolderId) with a trailing separator; "" when unknown.
std::string GetSpecialFolderPath(int folderId);

// The link time stamp of a PE executable as local date and time; 0 when the file is missing
// or no such file.
rtl::TDateTime ExeLinkTime(const std::string& file);
// The product version of a PE executable's version information (high and low word of its
// most significant part); both 0 and false when there is none.
bool GetExeFileVersion(int& major, int& minor, const std::string& file);

// Where the mount tables are and how a mount is connected; tests point these elsewhere.
struct MountEnvironment {
    std::string fstab = "/etc/fstab";
    std::string mounts = "/proc/self/mounts";
    std::string mountProgram = "mount";
    int timeoutMs = 5000;
};

// True when the file system of `path` is there and answers. A path under a configured mount
// (fstab) that is not mounted is mounted when the user may mount it; otherwise the user is
// asked whether to connect it. A mounted file system that does not answer in time is not
// available.
bool CheckNetworkDrive(const std::string& path);
bool CheckNetworkDrive(const std::string& path, const MountEnvironment& env);

// True while a debugger is attached to the process.
bool DebuggerActive();

}  // namespace runtime
