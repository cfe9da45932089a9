#include "tables/TableServices.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/NbxIni.h"
#include "runtime/RuntimeSettings.h"
#include "runtime/VrOptions.h"

namespace tables {

// With the suite's option object the directories, the user and the euro factor are its own;
// without it (a framework without a suite) the runtime settings give the data directory.
std::string TTableServices::DirOf(runtime::TDirEntries entry) const {
    if (runtime::VrOptions) {
        std::string dir = runtime::VrOptions->GetDirEntry(entry);
        if (!dir.empty()) return rtl::IncludeTrailingPathDelimiter(dir);
    }
    std::string dir = runtime::Settings().DataDir();
    if (dir.empty()) dir = rtl::GetCurrentDir();
    if (entry == runtime::deTemp) dir = rtl::IncludeTrailingPathDelimiter(dir) + "TEMP";
    return rtl::IncludeTrailingPathDelimiter(dir);
}

std::string TTableServices::UserShortName() const {
    if (!runtime::VrOptions) return {};
    return rtl::Trim(runtime::VrOptions->GetUserRec().Kurz.Str());
}

double TTableServices::EuroFaktor() const {
    if (runtime::VrOptions) return runtime::VrOptions->GetDoubleEntry(runtime::deEuroFaktor);
    return runtime::Settings().EuroFaktor();
}

std::string TTableServices::TablePassword() const {
    if (!runtime::VrOptions || !runtime::VrOptions->VarloIni()) return {};
    return runtime::VrOptions->VarloIni()->ReadString("Datenbank", "TabellenPasswort", "");
}

rtl::TCustomIniFile* TTableServices::ControlIni() {
    return runtime::VrCtrlIni;
}

void TTableServices::SetDataVersion(runtime::TDirEntries entry, std::string_view version) {
    if (runtime::VrOptions) runtime::VrOptions->SetDirVersion(entry, version);
}

namespace {
TTableServices& DefaultServices() {
    static TTableServices services;
    return services;
}
TTableServices* installed = nullptr;
}  // namespace

TTableServices& Services() {
    return installed ? *installed : DefaultServices();
}
void InstallServices(TTableServices* services) {
    installed = services;
}

}  // namespace tables
