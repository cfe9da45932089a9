/*
 * Moves a window's ribbon settings between TRibbonSettings and one section of an ini file. The
 * overloads that take an ini decide key by key, guided by TRibbonParts, what is touched. The other
 * two open the file themselves, call those, and turn a std::exception into default settings or
 * false.
 */
#include "launcher/RibbonSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "runtime/SuiteContext.h"

namespace launcher {

std::string RibbonIniFileName() {
    return rtl::IncludeTrailingPathDelimiter(runtime::Suite().DirEntry(runtime::deLocalConfig)) +
           "VrRibbon.ini";
}

TRibbonSettings ReadRibbonSettings(rtl::TCustomIniFile& ini, std::string_view section, TRibbonParts parts) {
    TRibbonSettings s;
    if (parts.HasQuickAccessToolbar) s.QATActions = ini.ReadString(section, "QATActions", "");
    if (parts.ListsCommands) {
        s.ARCMaxEntries = ini.ReadInteger(section, "ARCMaxEntries", 10);
        s.ARCActions = ini.ReadString(section, "ARCActions", "");
    }
    s.QAPActions = ini.ReadString(section, "QAPActions", "");
    s.ActiveTab = ini.ReadInteger(section, "ActiveTab", -1);
    return s;
}

TRibbonSettings ReadRibbonSettings(std::string_view section, TRibbonParts parts) {
    try {
        rtl::TMemIniFile ini(RibbonIniFileName());
        return ReadRibbonSettings(ini, section, parts);
    } catch (const std::exception&) {
        return {};
    }
}

void WriteRibbonSettings(rtl::TCustomIniFile& ini, std::string_view section, const TRibbonSettings& s,
                         TRibbonParts parts) {
    if (parts.HasQuickAccessToolbar) ini.WriteString(section, "QATActions", s.QATActions);
    if (parts.ListsCommands) ini.WriteString(section, "ARCActions", s.ARCActions);
    ini.WriteString(section, "QAPActions", s.QAPActions);
    // A tab below 0 leaves the key alone, so an older value survives: with ActiveTab=2 in the
    // file, saving -1 keeps the 2.
    if (s.ActiveTab >= 0) ini.WriteInteger(section, "ActiveTab", s.ActiveTab);
}

bool WriteRibbonSettings(std::string_view section, const TRibbonSettings& settings, TRibbonParts parts) {
    try {
        const std::string file = RibbonIniFileName();
        // The folder has to exist before UpdateFile can create the file in it.
        rtl::ForceDirectories(rtl::ExtractFilePath(file));
        rtl::TMemIniFile ini(file);
        WriteRibbonSettings(ini, section, settings, parts);
        // The writes so far changed only the ini in memory; this call puts them into the file.
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace launcher
