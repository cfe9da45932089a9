/*
 * Maps numeric folder ids to directory paths in two layers. The Xdg functions turn an environment
 * variable, or a line of user-dirs.dirs, into a path and fall back to a directory below HomeDir();
 * SpecialFolderPath picks one of them per id and adds the closing slash. Nothing is cached and no
 * directory is created: the environment and the file are read again at each call, so a change of
 * either shows at the next one.
 */
#include "platform/winapi/ShellFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace winapi {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// XDG variables must hold absolute paths; anything else is ignored.
std::string AbsEnv(const char* name) {
    std::string v = Env(name);
    if (v.empty() || v[0] != '/') return {};
    // The size test keeps a lone "/" from being emptied: "/home/u//" becomes "/home/u", while "/"
    // stays as it is.
    while (v.size() > 1 && v.back() == '/')
        v.pop_back();
    return v;
}

// An empty path stays empty, so that "no folder" does not turn into the root directory.
std::string WithSlash(std::string p) {
    if (p.empty()) return p;
    if (p.back() != '/') p += '/';
    return p;
}

}  // namespace

std::string HomeDir() {
    std::string home = AbsEnv("HOME");
    if (!home.empty()) return home;
    // The entry lies in storage that a later getpwuid call may overwrite, so the directory is
    // copied into the result at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string XdgConfigHome() {
    std::string v = AbsEnv("XDG_CONFIG_HOME");
    return v.empty() ? HomeDir() + "/.config" : v;
}

std::string XdgDataHome() {
    std::string v = AbsEnv("XDG_DATA_HOME");
    return v.empty() ? HomeDir() + "/.local/share" : v;
}

std::string XdgCacheHome() {
    std::string v = AbsEnv("XDG_CACHE_HOME");
    return v.empty() ? HomeDir() + "/.cache" : v;
}

std::string XdgUserDir(const std::string& name, const std::string& fallback) {
    // Lines of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Dokumente"
    std::ifstream in(XdgConfigHome() + "/user-dirs.dirs");
    const std::string key = "XDG_" + name + "_DIR=";
    std::string line;
    while (std::getline(in, line)) {
        // The key must stand at the very start of the line; a line commented out with '#' is
        // therefore passed over.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // "$HOME" is replaced as plain text, five characters: with the home /home/u,
        // "$HOME/Dokumente" gives "/home/u/Dokumente". A relative or empty value is skipped and
        // the search goes on with the next line.
        if (v.rfind("$HOME", 0) == 0)
            v = HomeDir() + v.substr(5);
        else if (v.empty() || v[0] != '/')
            continue;
        while (v.size() > 1 && v.back() == '/')
            v.pop_back();
        return v;
    }
    return HomeDir() + "/" + fallback;
}

std::string SpecialFolderPath(int folderId) {
    switch (folderId) {
        case CSIDL_DESKTOP:
        case CSIDL_DESKTOPDIRECTORY:
            return WithSlash(XdgUserDir("DESKTOP", "Desktop"));
        case CSIDL_PERSONAL:
            return WithSlash(XdgUserDir("DOCUMENTS", "Documents"));
        case CSIDL_MYMUSIC:
            return WithSlash(XdgUserDir("MUSIC", "Music"));
        case CSIDL_MYVIDEO:
            return WithSlash(XdgUserDir("VIDEOS", "Videos"));
        case CSIDL_MYPICTURES:
            return WithSlash(XdgUserDir("PICTURES", "Pictures"));
        case CSIDL_TEMPLATES:
            return WithSlash(XdgUserDir("TEMPLATES", "Templates"));
        case CSIDL_COMMON_DOCUMENTS:
            return WithSlash(XdgUserDir("PUBLICSHARE", "Public"));
        case CSIDL_PROGRAMS:
            return WithSlash(XdgDataHome() + "/applications");
        case CSIDL_STARTUP:
            return WithSlash(XdgConfigHome() + "/autostart");
        case CSIDL_FONTS:
            return WithSlash(XdgDataHome() + "/fonts");
        case CSIDL_APPDATA:
            return WithSlash(XdgConfigHome());
        case CSIDL_LOCAL_APPDATA:
            return WithSlash(XdgDataHome());
        case CSIDL_INTERNET_CACHE:
            return WithSlash(XdgCacheHome());
        case CSIDL_COMMON_APPDATA: {
            // The first of XDG_CONFIG_DIRS, the system-wide configuration.
            std::string dirs = Env("XDG_CONFIG_DIRS");
            // Without a colon, find gives npos and the whole string is taken: "/a:/b" and "/a"
            // both give "/a".
            std::string first = dirs.substr(0, dirs.find(':'));
            // An empty or relative first entry is replaced by the default; the entries after it
            // are not looked at.
            return WithSlash(!first.empty() && first[0] == '/' ? first : std::string("/etc/xdg"));
        }
        case CSIDL_PROFILE:
            return WithSlash(HomeDir());
        default:
            return {};
    }
}

}  // namespace winapi
