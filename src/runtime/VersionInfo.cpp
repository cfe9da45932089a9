/*
 * Builds the system description from os-release text and the kernel's name and release.
 * GetWindowsVersionInfo gathers these texts from the running system, and FillVersionInfo turns
 * them into the record without touching the system, so it can be fed any texts.
 */
#include "runtime/VersionInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/rtl/Format.h"

namespace runtime {

namespace {

// The value of KEY=value or KEY="value" in os-release text.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
    std::istringstream in{std::string(text)};
    std::string line;
    const std::string prefix = std::string(key) + "=";
    while (std::getline(in, line)) {
        // The key has to start the line, so "NAME" does not pick up the PRETTY_NAME line. The
        // first matching line wins.
        if (line.rfind(prefix, 0) != 0) continue;
        std::string v = line.substr(prefix.size());
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

}  // namespace

void FillVersionInfo(TWindowsTypeEx& info, std::string_view osRelease, std::string_view sysname,
                     std::string_view release) {
    // Clears what an earlier call left. The given texts must therefore not point into `info`
    // itself.
    info = TWindowsTypeEx{};
    std::string product = OsReleaseValue(osRelease, "PRETTY_NAME");
    if (product.empty()) product = OsReleaseValue(osRelease, "NAME");
    // An empty name counts as Linux, so OSKind is kOSKindLinux even when uname failed.
    const std::string system = sysname.empty() ? std::string("Linux") : std::string(sysname);
    if (product.empty()) product = system + " (unbekannte Version)";
    info.Product = product;
    info.Kind = OsReleaseValue(osRelease, "VARIANT");
    info.OSKind = system == "Linux" ? kOSKindLinux : 0;

    // "6.1.0-18-amd64": major, minor, patch.
    int part[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int n = 0; n < 3 && i < release.size(); ++n) {
        int v = 0;
        bool any = false;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
            v = v * 10 + (release[i++] - '0');
            any = true;
        }
        // Parts not reached stay 0: "6.1" gives patch 0, and a text that starts with no digit
        // gives "0.0".
        if (!any) break;
        part[n] = v;
        if (i < release.size() && release[i] == '.')
            ++i;
        else
            break;
    }
    info.OSVersion = rtl::Format("%d.%d", part[0], part[1]);
    info.OSBuild = part[2];
    info.ServicePack = std::string(release);
    info.ServicePackVersion = "0.0";
    // For example "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64"; kind and kernel are left
    // out with their separators when empty.
    info.Full = info.Product;
    if (!info.Kind.empty()) info.Full += " " + info.Kind;
    if (!release.empty()) info.Full += ", " + system + " " + std::string(release);
}

void GetWindowsVersionInfo(TWindowsTypeEx& info) {
    std::string osRelease;
    // The first file that opens is used, even if it is empty; with neither, the product falls back
    // to the system name.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        if (!in) continue;
        std::stringstream ss;
        ss << in.rdbuf();
        osRelease = ss.str();
        break;
    }
    utsname u{};
    if (uname(&u) != 0) {
        FillVersionInfo(info, osRelease, "", "");
        return;
    }
    FillVersionInfo(info, osRelease, u.sysname, u.release);
}

}  // namespace runtime
