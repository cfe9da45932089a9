#pragma once
// What a ribbon keeps of a window between runs, in "VrRibbon.ini" of the local configuration
// folder, one section per window: the quick access toolbar, the recent commands, the custom
// page and the last active tab.

#include <string>
#include <string_view>

namespace rtl {
class TCustomIniFile;
}

namespace launcher {

struct TRibbonSettings {
    std::string QATActions;  // read and written only when the ribbon has a quick access toolbar
    int ARCMaxEntries = 10;  // read only when the application menu lists commands, never written
    std::string ARCActions;  // read and written only when the application menu lists commands
    std::string QAPActions;  // always; empty when there is no custom page
    int ActiveTab = -1;      // written only when 0 or above
};

// What the ribbon has of the stored parts.
struct TRibbonParts {
    bool HasQuickAccessToolbar = false;
    bool ListsCommands = false;
};

// The file: the local configuration folder + "VrRibbon.ini".
std::string RibbonIniFileName();

// The values of the section; a missing or unreadable file gives the defaults.
TRibbonSettings ReadRibbonSettings(rtl::TCustomIniFile& ini, std::string_view section, TRibbonParts parts);
TRibbonSettings ReadRibbonSettings(std::string_view section, TRibbonParts parts);
// Writes the keys of the section (the section's other keys stay) in one go; false with the file
// left as it was when it cannot be written.
bool WriteRibbonSettings(std::string_view section, const TRibbonSettings& settings, TRibbonParts parts);
void WriteRibbonSettings(rtl::TCustomIniFile& ini, std::string_view section, const TRibbonSettings& settings,
                         TRibbonParts parts);

}  // namespace launcher
