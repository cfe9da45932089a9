#pragma once
// The operating system's description for diagnostic output: its own product name and
// version (from os-release and the kernel), in the fields the family's programs print.

#include <string>
#include <string_view>

namespace runtime {

struct TWindowsTypeEx {
    std::string Full;       // product, kind and kernel in one line
    std::string Product;    // "Debian GNU/Linux 12 (bookworm)"
    std::string Kind;       // the variant of the distribution, "" when it names none
    int OSKind = 0;         // kOSKindLinux, or 0 when unknown
    std::string OSVersion;  // kernel major and minor, "6.1"
    int OSBuild = 0;        // kernel patch level
    int SuiteMask = 0;
    std::string ServicePack;         // the kernel's full release text
    std::string ServicePackVersion;  // "0.0"
};

inline constexpr int kOSKindLinux = 100;

void GetWindowsVersionInfo(TWindowsTypeEx& info);
// The same from given texts: the content of os-release and the kernel's name and release.
void FillVersionInfo(TWindowsTypeEx& info, std::string_view osRelease, std::string_view sysname,
                     std::string_view release);

}  // namespace runtime
