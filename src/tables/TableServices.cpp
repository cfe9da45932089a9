#include "tables/TableServices.h"

#include "platform/rtl/Files.h"
#include "runtime/RuntimeSettings.h"

namespace tables {

std::string TTableServices::DirOf(runtime::TDirEntries entry) const {
    std::string dir = runtime::Settings().DataDir();
    if (dir.empty()) dir = rtl::GetCurrentDir();
    if (entry == runtime::deTemp) dir = rtl::IncludeTrailingPathDelimiter(dir) + "TEMP";
    return rtl::IncludeTrailingPathDelimiter(dir);
}

double TTableServices::EuroFaktor() const { return runtime::Settings().EuroFaktor(); }

namespace {
TTableServices& DefaultServices() {
    static TTableServices services;
    return services;
}
TTableServices* installed = nullptr;
}  // namespace

TTableServices& Services() { return installed ? *installed : DefaultServices(); }
void InstallServices(TTableServices* services) { installed = services; }

}  // namespace tables
