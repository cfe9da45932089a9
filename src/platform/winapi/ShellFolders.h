#pragma once
// The shell's special folders, by their numeric ids, mapped to the XDG base and user
// directories of the desktop.

#include <string>

namespace winapi {

enum SpecialFolderId : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PROGRAMS = 0x0002,
    CSIDL_PERSONAL = 0x0005,  // the user's documents
    CSIDL_STARTUP = 0x0007,
    CSIDL_MYMUSIC = 0x000D,
    CSIDL_MYVIDEO = 0x000E,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_FONTS = 0x0014,
    CSIDL_TEMPLATES = 0x0015,
    CSIDL_APPDATA = 0x001A,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_INTERNET_CACHE = 0x0020,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
    CSIDL_COMMON_DOCUMENTS = 0x002E,
};

// The folder with a trailing separator; empty for an id without a counterpart. The folder
// need not exist.
std::string SpecialFolderPath(int folderId);

// $HOME (or the password entry's home), without trailing separator.
std::string HomeDir();
// XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME with their defaults, without trailing separator.
std::string XdgConfigHome();
std::string XdgDataHome();
std::string XdgCacheHome();
// A user directory of user-dirs.dirs ("DESKTOP", "DOCUMENTS", ...), else $HOME/`fallback`.
std::string XdgUserDir(const std::string& name, const std::string& fallback);

}  // namespace winapi
