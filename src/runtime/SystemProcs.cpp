#include "runtime/SystemProcs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFile.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/ShellFolders.h"
#include "runtime/SuiteContext.h"
#include "runtime/TextHelpers.h"

namespace runtime {

void WriteIniValueChecked(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& file) {
    try {
        rtl::TIniFile ini(file);
        ini.WriteString(section, key, value);
    } catch (const rtl::EIniFileException& e) {
        if (e.ErrorCode() == 0) throw;
        throw rtl::Exception(
            rtl::Format("In %s kann nicht geschrieben werden\r\n\r\nWindows meldet folgenden "
                        "Fehler:\r\n%s\r\n(Fehlercode %d)",
                        file, rtl::SysErrorMessage(e.ErrorCode()), e.ErrorCode()));
    }
}

std::string GetSpecialFolderPath(int folderId) {
    return winapi::SpecialFolderPath(folderId);
}

// --- PE files ---------------------------------------------------------------------------------

namespace {

std::uint32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The offset of the "PE\0\0" signature, 0 when the bytes are no PE file.
std::size_t PeHeaderOffset(const std::string& b) {
    if (b.size() < 0x40 || b[0] != 'M' || b[1] != 'Z') return 0;
    const std::uint32_t pe = Le32(b, 0x3C);
    if (pe < 0x40 || pe > b.size() || b.size() - pe < 24) return 0;
    if (b.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return 0;
    return pe;
}

}  // namespace

rtl::TDateTime ExeLinkTime(const std::string& file) {
    std::string bytes;
    if (!rtl::ReadFileBytes(file, bytes)) return 0;
    const std::size_t pe = PeHeaderOffset(bytes);
    if (pe == 0) return 0;
    // The file header follows the signature: machine (2), section count (2), time stamp (4).
    const std::uint32_t stamp = Le32(bytes, pe + 8);
    return rtl::UnixToDateTime(static_cast<std::time_t>(stamp));
}

bool GetExeFileVersion(int& major, int& minor, const std::string& file) {
    major = 0;
    minor = 0;
    if (rtl::Trim(file).empty()) return false;
    std::string bytes;
    if (!rtl::ReadFileBytes(file, bytes) || PeHeaderOffset(bytes) == 0) return false;
    // The version resource: length, value length and type (2 bytes each), the key
    // "VS_VERSION_INFO" in UTF-16 with its terminator, padding to 4 bytes, then the fixed part
    // with its signature 0xFEEF04BD; the product version's most significant part is 16 bytes
    // after the signature. The key keeps an equal word elsewhere in the file from counting.
    static const std::string key = [] {
        std::string k;
        for (char c : std::string("VS_VERSION_INFO")) {
            k += c;
            k += '\0';
        }
        return k + std::string(2, '\0');
    }();
    for (std::size_t at = 40; at + 52 <= bytes.size(); at += 4) {
        if (Le32(bytes, at) != 0xFEEF04BDu || bytes.compare(at - 34, key.size(), key) != 0) continue;
        const std::uint32_t ms = Le32(bytes, at + 16);
        major = static_cast<int>(ms >> 16);
        minor = static_cast<int>(ms & 0xFFFF);
        return true;
    }
    return false;
}

// --- Network mounts -------------------------------------------------------------------------

namespace {

struct MountEntry {
    std::string point;
    std::string type;
    std::string options;
};

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// Mount tables escape blanks and a few other characters as \ooo.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && IsOctal(s[i + 1]) && IsOctal(s[i + 2]) && IsOctal(s[i + 3])) {
            const int v = (s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0');
            out += static_cast<char>(v);
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<MountEntry> ReadTable(const std::string& file) {
    std::vector<MountEntry> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, point, type, options;
        if (!(fields >> device) || device[0] == '#') continue;
        if (!(fields >> point >> type)) continue;
        fields >> options;
        point = Unescape(point);
        if (point.empty() || point[0] != '/' || type == "swap") continue;
        if (point.size() > 1 && point.back() == '/') point.pop_back();
        out.push_back({point, type, options});
    }
    return out;
}

bool Below(const std::string& path, const std::string& point) {
    if (point == "/") return true;
    return path.compare(0, point.size(), point) == 0 &&
           (path.size() == point.size() || path[point.size()] == '/');
}

bool UserMayMount(const std::string& options) {
    std::size_t pos = 0;
    std::string opts = options + ",";
    while (pos < opts.size()) {
        const std::size_t comma = opts.find(',', pos);
        const std::string o = opts.substr(pos, comma - pos);
        if (o == "user" || o == "users" || o == "owner") return true;
        pos = comma + 1;
    }
    return false;
}

std::string UserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return pw->pw_name;
    const char* u = std::getenv("USER");
    return u ? u : "";
}

// stat() of a hanging network file system does not return; it runs on a thread of its own
// that is left behind when it takes too long.
bool AnswersInTime(const std::string& path, int timeoutMs) {
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool done = false, ok = false;
    };
    auto state = std::make_shared<State>();
    std::thread([state, path] {
        struct stat st;
        const bool ok = stat(path.c_str(), &st) == 0;
        std::lock_guard<std::mutex> lock(state->m);
        state->done = true;
        state->ok = ok;
        state->cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(state->m);
    state->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state->done; });
    return state->done && state->ok;
}

}  // namespace

bool CheckNetworkDrive(const std::string& path, const MountEnvironment& env) {
    const std::string p = ExcludeBackslash(path);
    if (p.empty() || p[0] != '/') return true;

    const MountEntry* configured = nullptr;
    const std::vector<MountEntry> fstab = ReadTable(env.fstab);
    for (const MountEntry& e : fstab)
        if (e.point != "/" && Below(p, e.point) && (!configured || e.point.size() > configured->point.size()))
            configured = &e;

    const std::vector<MountEntry> mounted = ReadTable(env.mounts);
    std::string mountPoint = "/";
    for (const MountEntry& e : mounted)
        if (Below(p, e.point) && e.point.size() >= mountPoint.size()) mountPoint = e.point;

    if (configured && configured->point.size() > mountPoint.size()) {
        // Configured but not mounted.
        const std::string& drive = configured->point;
        if (!UserMayMount(configured->options)) {
            const std::string question = "Das Laufwerk " + drive + " wurde für den Benutzer \"" + UserName() +
                                         "\" nicht eingerichtet.\r\nMöchten Sie nun dem Laufwerk " + drive +
                                         " die entsprechende Netzwerkfreigabe zuordnen?";
            if (ShowRuntimeMessage(MsgType::Confirmation, question, MsgButtons::YesNo) != MsgResult::Yes)
                return false;
        }
        if (winapi::SpawnAndWait(env.mountProgram, {drive}, {},
                                 env.mountProgram.find('/') == std::string::npos) != 0)
            return false;
        mountPoint = drive;
    }
    return AnswersInTime(mountPoint, env.timeoutMs);
}

bool CheckNetworkDrive(const std::string& path) {
    return CheckNetworkDrive(path, MountEnvironment{});
}

bool DebuggerActive() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
    return false;
}

}  // namespace runtime
