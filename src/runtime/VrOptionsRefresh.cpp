// The option object's loading and its file-based settings: the refresh from the main ini
// and its global copy, the data-version check of the data directories, the chart of
// accounts, the visual style, printers, surcharges, catalogue-CD lines and the export and
// import of a configuration.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "runtime/NbxReg.h"
#include "runtime/Rounding.h"
#include "runtime/RuntimeStartup.h"
#include "runtime/SuiteContext.h"
#include "runtime/SystemProcs.h"
#include "runtime/TextHelpers.h"
#include "runtime/VrOptions.h"
#include "runtime/WindowHooks.h"

namespace runtime {

namespace {

// Refresh builds the object's state in a fixed order, because later steps use what earlier ones
// set: base directories, then the global copy, then the option tables, and the style ini last.
// Printers, surcharges and catalogue-CD lines are not held in the object; they are parsed from the
// main ini at each call and written back through WriteThrough, so reader and writer have to agree
// on the line format. SetMandantStyle takes its colours and flags from the style ini that Refresh
// opens, with StyleColorDefs as defaults. Export and import work on whole sections in memory, and
// an import ends in a Refresh so that the object follows the file.
constexpr std::uint32_t kClWindow = 0xFF000005;
// Not owned, and null until SetStyleManager is called; SetMandantStyle tests it before each path
// that uses it.
TStyleManager* styleManager = nullptr;

std::string SectionName(TOptionSection s) {
    return OptionSectionNames[s];
}

std::string RemoveBlanks(std::string_view s) {
    return rtl::StringReplace(s, " ", "", rtl::rfReplaceAll);
}

// Option values that hold passwords: kept in the main ini as the suite's programs read
// them there, never written into an exported configuration.
struct SecretKey {
    const char* section;
    const char* key;
};
// Matched by section and key together. The catalogue-CD passwords are not listed, because they are
// one field inside a longer value and are handled by the CDPassword helpers.
const SecretKey kSecretKeys[] = {
    {"Mareon", "Pass"},
    {"Korvina", "Passwd"},
    {"VertAnlAuft", "MobilAuftPass"},
    {"Datenbank", "TabellenPasswort"},  // the key of the encrypted tables
};

bool IsSecret(std::string_view section, std::string_view key) {
    // Ini names are compared without regard to case, so a file that spells a section or key
    // differently is still recognised.
    for (const auto& s : kSecretKeys)
        if (rtl::SameText(section, s.section) && rtl::SameText(key, s.key)) return true;
    return false;
}

// Where the password (the tenth field) of a catalogue-CD line stands: [begin, end) before
// its ";". False when the line has no such field.
bool CDPasswordField(const std::string& value, std::size_t& begin, std::size_t& end) {
    // Steps over nine ";" and takes what lies before the tenth. In "X;a;b;0;0;1;1;0;user;pw;" the
    // ninth ";" is at index 20, so begin is 21 and end is 23. The field counts only with its
    // closing ";"; on false, begin and end are not to be used.
    std::size_t pos = 0;
    for (int field = 0; field < 9; ++field) {
        pos = value.find(';', pos);
        if (pos == std::string::npos) return false;
        ++pos;
    }
    end = value.find(';', pos);
    begin = pos;
    return end != std::string::npos;
}

std::string CDPassword(const std::string& value) {
    std::size_t b, e;
    // A line without the field and a line with an empty field both give an empty string, so the
    // import treats them alike at first.
    return CDPasswordField(value, b, e) ? value.substr(b, e - b) : std::string();
}

// The line with `pass` in place of its password field (empty: the line without it).
std::string WithCDPassword(const std::string& value, const std::string& pass) {
    std::size_t b, e;
    // Only the text between the separators changes, so the number of fields stays the same:
    // "...;user;pw;" with an empty pass becomes "...;user;;". A line that has no password field
    // comes back unchanged, even when a password is given.
    return CDPasswordField(value, b, e) ? value.substr(0, b) + pass + value.substr(e) : value;
}

}  // namespace

void SetStyleManager(TStyleManager* manager) {
    styleManager = manager;
}

// N is the style name as StyleSection forms it, upper case and without blanks. D and E are the
// default colours of disabled and enabled edits, DD and DE whether these are highlighted by
// default. Seven rows are filled; the others are zeroed with a null N, which is why each search
// tests N before comparing.
const TStyleColorDefRec StyleColorDefs[26] = {
    {"VARLO001", 0xE8E8E8, 0xF3E6D5, false, false, false, true},
    {"VARLO002", 0xE8E8E8, 0xF3E6D5, false, false, false, true},
    {"VARLO003", 0xE8E8E8, 0xF3E6D5, false, false, false, true},
    {"LUNA", 0xFDEEE3, 0xD1F9FF, true, false, true, true},
    {"OBSIDIAN", 0x535353, 0xC8FCFF, false, false, true, false},
    {"SILVER", 0xEAE7E3, 0xC8FCFF, true, false, true, true},
    {"VARLO101", 0xEDF1F3, 0xF3E6D5, true, false, false, true},
};

// --- refresh ---------------------------------------------------------------------------------

void TVrOptions::Refresh() {
    if (!FVarloIni) return;
    // One in-memory reading of the file serves the whole refresh. Values written during the
    // refresh therefore do not show up in it.
    TVrMemIniFile local(FVarloIni->FileName());
    std::unique_ptr<TVrMemIniFile> globalCopy;
    // Until a global copy is opened, global points at the local file, so a global read then simply
    // finds the local value again.
    TVrMemIniFile* global = &local;

    // 1. Base directories.
    FBaseDirEntries[bdeLocal] = FProgPath;
    for (int b = bdeAdr; b < kBaseDirEntriesCount; ++b) {
        // Two directories fall back to another base directory instead of the program path. The
        // value they take is the one of this pass only if bdeStamm and bdeUser stand earlier in
        // the enumeration than bdeLager and bdeGlobal.
        std::string def = b == bdeLager    ? FBaseDirEntries[bdeStamm]
                          : b == bdeGlobal ? FBaseDirEntries[bdeUser]
                                           : FProgPath;
        FBaseDirEntries[b] =
            IncludeBackslash(local.ReadString(SectionName(BaseDirDefs[b].Section), BaseDirDefs[b].Key, def));
    }

    // 2. Only the first program of the suite asks for network drives and makes the directories.
    if (RunningInstanceCount() <= 1) {
        // Paths from the suite's case-insensitive world: one check per directory, whatever its case.
        std::set<std::string> checked;
        // The upper-cased path is the key of the set, so several entries that name the same
        // directory lead to one check; the check itself gets the path as configured.
        for (int b = 0; b < kBaseDirEntriesCount; ++b)
            if (checked.insert(rtl::UpperCase(FBaseDirEntries[b])).second)
                CheckNetworkDrive(FBaseDirEntries[b]);
        for (TDirEntries de : {deTemp, deLocalConfig, deGlobalConfig})
            rtl::ForceDirectories(GetDirEntry(de));
    }

    // 3. The global copy of the main ini.
    std::string globalDir = GetDirEntry(deGlobalConfig);
    if (rtl::DirectoryExists(globalDir)) {
        // An existing FGlobalIni is kept over later refreshes. SetVarloIni has to drop it when the
        // main ini changes, since its file name is derived from the main ini's.
        if (!FGlobalIni)
            FGlobalIni = std::make_unique<TVrIniFile>(
                rtl::ResolveFileName(globalDir, rtl::ExtractFileName(FVarloIni->FileName())));
        globalCopy = std::make_unique<TVrMemIniFile>(FGlobalIni->FileName());
        global = globalCopy.get();
        // The switch for the global configuration is read from the local file alone and ahead of
        // the table loop, because it decides how the loop treats each global option.
        const TBoolEntryDef& d = BoolEntryDefs[beUseGlobalConfig];
        FBoolEntries[beUseGlobalConfig].Data = local.ReadBool(SectionName(d.Section), d.Key, d.Default);
        FBoolEntries[beUseGlobalConfig].Loc = d.Loc;
    } else {
        // The directory has gone since an earlier refresh: the main ini is its own global copy.
        FGlobalIni.reset();
    }
    // Fixed for the rest of the refresh. Where the global directory is missing, this is the value
    // the switch already had.
    const bool useGlobal = FBoolEntries[beUseGlobalConfig].Data;

    // 4. Cached values of the data directory.
    FUseDokName_12 = 0;
    FLastDokName_8.reset();

    // 5. Every option in enumeration order; a global one comes from the global copy with the
    //    local value as default, or behaves as local while the global copy is not in use.
    auto place = [&](TEntryLocation tableLoc, TEntryLocation& loc, auto readGlobal) {
        // Each pass starts again from the table's location, so an option marked lLocalForced by an
        // earlier refresh becomes global again once the global configuration is switched on. The
        // caller must have stored the local value before, as readGlobal uses it as its default.
        loc = tableLoc;
        if (UsesGlobal(loc)) {
            if (useGlobal)
                readGlobal();
            else
                loc = lLocalForced;
        }
    };
    // Starts at 1: entry 0 is not loaded by this loop.
    for (int i = 1; i < kBoolEntriesCount; ++i) {
        const TBoolEntryDef& d = BoolEntryDefs[i];
        TBoolInfo& info = FBoolEntries[i];
        info.Data = local.ReadBool(SectionName(d.Section), d.Key, d.Default);
        place(d.Loc, info.Loc,
              [&] { info.Data = global->ReadBool(SectionName(d.Section), d.Key, info.Data); });
    }
    for (int i = 0; i < kIntEntriesCount; ++i) {
        const TIntEntryDef& d = IntEntryDefs[i];
        TIntInfo& info = FIntEntries[i];
        info.Data = local.ReadInteger(SectionName(d.Section), d.Key, d.Default);
        place(d.Loc, info.Loc,
              [&] { info.Data = global->ReadInteger(SectionName(d.Section), d.Key, info.Data); });
        // 6. Clamps.
        if (i == ieRundungsfaktor && (info.Data < 1 || info.Data > 100)) info.Data = d.Default;
        if ((i == ieMatNK || i == ieLstNK || i == ieJumNK) && (info.Data < 2 || info.Data > 5))
            info.Data = d.Default;
    }
    for (int i = 0; i < kDoubleEntriesCount; ++i) {
        const TDoubleEntryDef& d = DoubleEntryDefs[i];
        TDoubleInfo& info = FDoubleEntries[i];
        info.Data = local.ReadDouble(SectionName(d.Section), d.Key, d.Default);
        place(d.Loc, info.Loc,
              [&] { info.Data = global->ReadDouble(SectionName(d.Section), d.Key, info.Data); });
    }
    for (int i = 0; i < kDreiDoubleEntriesCount; ++i)
        for (int j = 0; j < 3; ++j) {
            const TDoubleEntryDef& d = DreiDoubleEntryDefs[i][j];
            TDoubleInfo& info = FDreiDoubleEntries[i][j];
            info.Data = local.ReadDouble(SectionName(d.Section), d.Key, d.Default);
            place(d.Loc, info.Loc,
                  [&] { info.Data = global->ReadDouble(SectionName(d.Section), d.Key, info.Data); });
        }
    for (int i = 0; i < kStringEntriesCount; ++i) {
        const TStringEntryDef& d = StringEntryDefs[i];
        TStringInfo& info = FStringEntries[i];
        std::string def = d.Default ? d.Default : "";
        // The default is the value just loaded for the other option, so seTermHidePers must stand
        // before seTermNoOutlookPers in the enumeration.
        if (i == seTermNoOutlookPers) def = FStringEntries[seTermHidePers].Data;
        info.Data = local.ReadString(SectionName(d.Section), d.Key, def);
        place(d.Loc, info.Loc,
              [&] { info.Data = global->ReadString(SectionName(d.Section), d.Key, info.Data); });
    }
    for (int e = 0; e < kDokTypEntriesCount; ++e)
        for (int k = 0; k < kAllDokTypCount; ++k) {
            const TDokTypEntryDef& d = DokTypEntryDefs[e][k];
            // A null key marks a pair of option and document kind that has no setting; its entry
            // is left as it is.
            if (!d.Key) continue;
            TStringInfo& info = FDokTypEntries[e][k];
            std::string def = d.Default ? d.Default : "";
            // The trim removes the blank that FBauDokTypName carries at its end, so it does not
            // get into the title when the name serves as default.
            if (e == dteDokTitel) def = rtl::Trim(DokTypName(static_cast<TAllDokTyp>(k)));
            // These kinds take the invoice-side entry dtRng as default, final value included, so
            // dtRng has to be loaded before them within the same row.
            if ((e == dteDokVorText || e == dteDokNachText) && (k == dteAuft || k == dteBau))
                def = FDokTypEntries[e][dtRng].Data;
            if (e == dteDefDokForm && (k == dteVert || k == dteAnl || k == dteAuft || k == dteBau))
                def = FDokTypEntries[e][dtRng].Data;
            // Needs the whole dteDokTitel row to be loaded first; the order of the outer
            // enumeration matters here.
            if (e == dteZSDokTitel) def = FDokTypEntries[dteDokTitel][k].Data;
            info.Data = local.ReadString(SectionName(d.Section), d.Key, def);
            place(d.Loc, info.Loc,
                  [&] { info.Data = global->ReadString(SectionName(d.Section), d.Key, info.Data); });
            // Form names are held without an extension: "Brief.frm" in the ini becomes "Brief".
            if (e == dteDefDokForm) info.Data = rtl::ChangeFileExt(info.Data, "");
            // Kept for DokTypName, with a trailing blank added to the configured title.
            if (e == dteDokTitel && k == dteBau) FBauDokTypName = info.Data + " ";
        }

    // 7. The old diary flag becomes the DDE mode.
    if (local.ReadBool("Bautagebuch", "DDEOpenTerm", false)) {
        SetIntEntry(ieBauDDEOpen, 2);
        try {
            FVarloIni->DeleteKey("Bautagebuch", "DDEOpenTerm");
        } catch (const std::exception& e) {
            ShowRuntimeMessage(MsgType::Error, e.what());
        }
    }

    // 8. - 10. Reminder fees, captions, dictionaries, standard hours and price names.
    for (int t = 0; t <= 3; ++t) {
        // The defaults grow with the level: level 2 gives 10.00 in local currency and 5.00 in
        // euro, level 0 gives no fee.
        FMahnGeb[t][0] = local.ReadDouble("Defaultwerte", "MahnGebühr_" + std::to_string(t), t * 5.0);
        FMahnGeb[t][1] = local.ReadDouble("Defaultwerte", "MahnGebührEuro_" + std::to_string(t), t * 2.5);
    }
    for (int i = 1; i <= 10; ++i)
        FFreiFeldText[i - 1] = local.ReadString("Konstanten", "FreiFeldText_" + std::to_string(i), "");
    for (int i = 1; i <= 5; ++i)
        FSpellCheckCustomDict[i - 1] =
            local.ReadString("Konstanten", "SpellCheckCustomDict_" + std::to_string(i), "");
    // Sunday comes first, so the defaults are no hours at the weekend and eight on the five days
    // between, 40 in the week.
    static constexpr double kStdHours[7] = {0, 8, 8, 8, 8, 8, 0};
    for (int i = 1; i <= 7; ++i)
        FLohnStdStunden[i - 1] =
            local.ReadDouble("Lohn", "StdStunden_" + std::to_string(i), kStdHours[i - 1]);
    for (int n = 0; n <= 2; ++n) {
        std::string key = "PreisBez_" + std::to_string(n);
        FPreisBez[n] = local.ReadString("Konstanten", key, "Preis " + std::to_string(n + 1));
        // These names have no table row, so the location is given here. All three share
        // FPreisBezLoc, which comes out the same each time because useGlobal does not change.
        place(lGlobalFixed, FPreisBezLoc,
              [&] { FPreisBez[n] = global->ReadString("Konstanten", key, FPreisBez[n]); });
    }

    // 11. The style ini of the style directory.
    FStyleIni = std::make_unique<TVrIniFile>(rtl::ResolveFileName(GetDirEntry(deStyle), "style.ini"));
}

void TVrOptions::RefreshDoubleEntry(TDoubleEntries e) {
    // The cast turns a negative value into a very large one, so this single comparison covers both
    // ends of the range.
    if (static_cast<std::size_t>(e) >= FDoubleEntries.size() || !FVarloIni) return;
    const TDoubleEntryDef& d = DoubleEntryDefs[e];
    TDoubleInfo& info = FDoubleEntries[e];
    // Same layering as in Refresh, but read through the ini objects themselves, so a value written
    // since the last refresh is picked up without reloading the other options.
    info.Data = FVarloIni->ReadDouble(SectionName(d.Section), d.Key, d.Default);
    info.Loc = d.Loc;
    if (UsesGlobal(info.Loc)) {
        if (GetBoolEntry(beUseGlobalConfig))
            info.Data = GlobalIni()->ReadDouble(SectionName(d.Section), d.Key, info.Data);
        else
            info.Loc = lLocalForced;
    }
}

// --- data versions ---------------------------------------------------------------------------

std::string TVrOptions::GetDirVersion(TDirEntries de) const {
    rtl::TIniFile ini(DirIniFile(de));
    // A directory without a version entry reports the current main version and so passes
    // CheckDirVersions.
    return rtl::Utf8Left(ini.ReadString("Konstanten", "Version", kVarloMainVersion), 15);
}

void TVrOptions::SetDirVersion(TDirEntries de, std::string_view value) {
    // A directory that is not in VersionedDirs is passed over silently; nothing is written for it.
    for (TDirEntries v : VersionedDirs)
        if (v == de) {
            WriteIniValueChecked("Konstanten", "Version", value, DirIniFile(de));
            return;
        }
}

void TVrOptions::SetDirVersions(std::string_view mainVersion) {
    // The suite's release names of its main versions; only the current one is known here.
    std::string text(mainVersion.empty() ? std::string_view(kVarloMainVersion) : mainVersion);
    for (TDirEntries de : VersionedDirs) {
        // Caught for each directory, so one that cannot be written gives a message and the
        // remaining ones still get their version.
        try {
            SetDirVersion(de, text);
        } catch (const std::exception& e) {
            ShowRuntimeMessage(MsgType::Error, e.what());
        }
    }
}

bool TVrOptions::CheckDirVersions() {
    for (TDirEntries de : VersionedDirs) {
        std::string found = GetDirVersion(de);
        // The comparison is for equality, so a newer data version is reported just like an older
        // one.
        if (found == kVarloMainVersion) continue;
        ShowRuntimeMessage(
            MsgType::Error,
            rtl::Format("Das Verzeichnis\r\n%s\r\nentspricht der Varlo-Version %s.\r\nSie benutzen "
                        "jedoch die Varlo-Version %s.\r\n\r\nUm Datenverlust zu vermeiden wird das "
                        "Programm jetzt beendet.\r\nBitte führen Sie ein Update durch.",
                        GetDirEntry(de), found, kVarloMainVersion));
        // The first mismatch ends the check, and later directories are not looked at. The result
        // is then whether the control key is held down: with it the caller gets true in spite of
        // the difference.
        return ControlKeyDown();
    }
    return true;
}

// --- chart of accounts -----------------------------------------------------------------------

std::string TVrOptions::SKR() const {
    std::string kontoIni = rtl::ResolveFileName(GetDirEntry(deFibu), "Konto.ini");
    rtl::TIniFile ini(kontoIni);
    std::string skr = rtl::Trim(rtl::Utf8Left(ini.ReadString("Konstanten", "SKR", ""), 9));
    // Without an entry of its own, the accounting directory takes over the value of the main ini
    // and stores it, so this getter may write a file. With neither entry present, "SKR03" is
    // returned and written to Konto.ini; from then on a change in the main ini has no effect here.
    if (skr.empty() && FVarloIni) {
        skr = FVarloIni->ReadString("Defaultwerte", "SKR", "SKR03");
        try {
            ini.WriteString("Konstanten", "SKR", skr);
        } catch (const std::exception&) {
            // Read again next time.
        }
    }
    return skr;
}

void TVrOptions::SetSKR(std::string_view value) {
    WriteIniValueChecked("Konstanten", "SKR", value, rtl::ResolveFileName(GetDirEntry(deFibu), "Konto.ini"));
}

// --- style -----------------------------------------------------------------------------------

std::string TVrOptions::StyleSection(std::string_view styleName) const {
    // An empty argument means the active style, so FStyleName must be set before such a call.
    // "Varlo 001" becomes "VARLO001", which serves both as section of the style ini and as key
    // into StyleColorDefs.
    std::string name = styleName.empty() ? FStyleName : std::string(styleName);
    return rtl::UpperCase(RemoveBlanks(name));
}

bool TVrOptions::HighlightDefault(bool enabled, std::string_view styleName) const {
    std::string section = StyleSection(styleName);
    // A style without a row in the table is not highlighted unless the style ini says so.
    for (const auto& row : StyleColorDefs)
        if (row.N && section == row.N) return enabled ? row.DE : row.DD;
    return false;
}

bool TVrOptions::BrowserSelectDefault(std::string_view styleName) const {
    std::string section = StyleSection(styleName);
    for (const auto& row : StyleColorDefs)
        if (row.N && section == row.N) return row.DB;
    return false;
}

int TVrOptions::UseRibbons() const {
    if (!FStyleIni) return 0;
    // The default 2 is the value UseClientRibbons tests for, so client ribbons are on unless the
    // style ini says otherwise. Without a style ini the answer is 0.
    return FStyleIni->ReadInteger("Konstanten", "UseRibbons", 2);
}

void TVrOptions::SetMandantStyle(bool isDllMode) {
    try {
        // Remembered before the reset, because only a change from styled to unstyled needs the
        // system style activated again. The reset comes first so that each early return below
        // leaves styling off.
        bool wasStyled = FStylingEnabled;
        FStylingEnabled = false;
        FStyleName.clear();
        // The style name and directory come from the process's option object when there is one,
        // while the results and the style ini are those of this object.
        const TVrOptions& options = VrOptions ? *VrOptions : *this;
        if (!options.FVarloIni) return;
        std::string name = options.FVarloIni->ReadString("Konstanten", "StyleName", "Varlo 001");
        if (name.empty()) {
            if (wasStyled && styleManager) styleManager->Activate("WINDOWS");
            return;
        }
        std::string file = rtl::ResolveFileName(
            rtl::IncludeTrailingPathDelimiter(options.GetDirEntry(deStyle)), RemoveBlanks(name) + ".vsf");
        // The file name is the style name without blanks, as "Varlo001.vsf" for "Varlo 001". With
        // no such file or no manager, styling stays off.
        if (!rtl::FileExists(file) || !styleManager) return;
        std::string valid = styleManager->ValidStyleName(file);
        if (!valid.empty()) {
            // A style that is already loaded is only activated, not loaded a second time.
            if (styleManager->IsLoaded(valid))
                styleManager->Activate(valid);
            else
                styleManager->LoadAndActivate(file);
        }
        // Asked of the manager after the attempt, not concluded from it: with an invalid file,
        // whatever style was active before decides the result.
        FStylingEnabled = styleManager->StyleServicesEnabled() && !styleManager->ActiveIsSystemStyle();
        FStyleName = styleManager->ActiveStyleName();
        if (FStyleIni) {
            // Relies on FStyleName having been set just above; the two HighlightDefault calls with
            // an empty name do so as well.
            std::string section = StyleSection("");
            FHighlightDisabledEdits =
                FStyleIni->ReadBool(section, "HighlightDisabledEdits", HighlightDefault(false, ""));
            FHighlightEnabledEdits =
                FStyleIni->ReadBool(section, "HighlightEnabledEdits", HighlightDefault(true, ""));
            // Three levels: these values for an unknown style, then the table row, then what the
            // style ini holds for the section.
            std::uint32_t disabled = 0xE8E8E8, enabled = kClWindow;
            for (const auto& row : StyleColorDefs)
                if (row.N && section == row.N) {
                    disabled = row.D;
                    enabled = row.E;
                }
            FDisabledEditColor = static_cast<std::uint32_t>(
                FStyleIni->ReadInteger(section, "DisabledEditColor", static_cast<int>(disabled)));
            FEnabledEditColor = static_cast<std::uint32_t>(
                FStyleIni->ReadInteger(section, "EnabledEditColor", static_cast<int>(enabled)));
            FBrowserSelectedNoColor =
                FStyleIni->ReadBool(section, "BrowserSelectedNoColor", BrowserSelectDefault(""));
            styleManager->SetMenuHooks(FStyleIni->ReadBool("Konstanten", "MenuStyling", false));
        }
        // "#32768" is the window class Windows uses for menus.
        if (isDllMode) styleManager->UnregisterStyleHook("#32768");
    } catch (...) {
        // A style that cannot be set up leaves the program unstyled.
    }
}

// --- printers --------------------------------------------------------------------------------

TPrinterSpec_2005 TVrOptions::ReadPrinter(const std::string& prefix) const {
    // Without a main ini the result is all zero, so Copies is 0 there and not the default of 1.
    TPrinterSpec_2005 p{};
    if (!FVarloIni) return p;
    TVrMemIniFile ini(FVarloIni->FileName());
    const std::string s = "Druckparameter";
    constexpr char kSentinel[] = "@X@Y@Z@";
    // Files in the older format have a single set of keys without a number. The sentinel comes
    // back only if DokDrucker_1 is missing; an empty printer name under that key still counts as
    // the new format.
    const bool oldFormat = ini.ReadString(s, prefix + "DokDrucker_1", kSentinel) == kSentinel;
    p.Copies = ini.ReadInteger(s, prefix + "Kopien", 1);
    p.UseCopyDef = ini.ReadBool(s, prefix + "BenannteKopien", false);
    p.Collate = ini.ReadBool(s, prefix + "KopienSortieren", true);
    for (int i = 1; i <= 10; ++i) {
        TCopyDef_2005& c = p.CopyDefs[i - 1];
        const std::string suffix = "_" + std::to_string(i);
        // In the old format all ten copies read the same unnumbered keys and so start with equal
        // settings.
        const std::string own = oldFormat ? std::string() : suffix;
        c.PrinterName.AssignAnsi(rtl::AnsiString(ini.ReadString(s, prefix + "DokDrucker" + own, "")));
        // Offsets are written in float form; read as floats, so a fraction is not lost.
        c.OffsetX = ini.ReadDouble(s, prefix + "PrintOffsetX" + own, 0);
        c.OffsetY = ini.ReadDouble(s, prefix + "PrintOffsetY" + own, 0);
        c.UseDuplex = ini.ReadBool(s, prefix + "Duplex" + own, false);
        // Copy names are numbered in both formats. Copy 1 is the original and has no default name,
        // so the default of copy 3 is "2. Kopie".
        c.Name.Assign(ini.ReadString(s, prefix + "KopieName" + suffix,
                                     i == 1 ? std::string() : std::to_string(i - 1) + ". Kopie"));
        // Paper sources follow their own rule: the unnumbered keys apply to copy 1 alone, and only
        // in an old file without named copies. UseCopyDef must therefore be read before the loop.
        const std::string bins = (i == 1 && oldFormat && !p.UseCopyDef) ? std::string() : suffix;
        c.FirstBin = static_cast<std::int16_t>(ini.ReadInteger(s, prefix + "Zufuhr_Erste_Seite" + bins, -1));
        c.FollowBin = static_cast<std::int16_t>(ini.ReadInteger(s, prefix + "Zufuhr_Folgeseiten" + bins, -1));
    }
    return p;
}

void TVrOptions::WritePrinter(const std::string& prefix, const TPrinterSpec_2005& p) {
    WriteThrough(false, [&](TVrIniFile& ini) {
        const std::string s = "Druckparameter";
        ini.WriteInteger(s, prefix + "Kopien", p.Copies);
        ini.WriteBool(s, prefix + "BenannteKopien", p.UseCopyDef);
        ini.WriteBool(s, prefix + "KopienSortieren", p.Collate);
        for (int i = 1; i <= 10; ++i) {
            const TCopyDef_2005& c = p.CopyDefs[i - 1];
            const std::string suffix = "_" + std::to_string(i);
            // Written even when empty: the presence of DokDrucker_1 is what makes ReadPrinter use
            // the numbered keys.
            ini.WriteString(s, prefix + "DokDrucker" + suffix, c.PrinterName.Str());
            ini.WriteDouble(s, prefix + "PrintOffsetX" + suffix, c.OffsetX);
            ini.WriteDouble(s, prefix + "PrintOffsetY" + suffix, c.OffsetY);
            ini.WriteString(s, prefix + "KopieName" + suffix, c.Name.Str());
            ini.WriteInteger(s, prefix + "Zufuhr_Erste_Seite" + suffix, c.FirstBin);
            ini.WriteInteger(s, prefix + "Zufuhr_Folgeseiten" + suffix, c.FollowBin);
            ini.WriteBool(s, prefix + "Duplex" + suffix, c.UseDuplex);
        }
        // The unnumbered keys are removed after their values have been written under numbers, so
        // no old set is left beside the new one.
        if (ini.ValueExists(s, prefix + "DokDrucker"))
            for (const char* key : {"DokDrucker", "PrintOffsetX", "PrintOffsetY", "Zufuhr_Erste_Seite",
                                    "Zufuhr_Folgeseiten", "Duplex"})
                ini.DeleteKey(s, prefix + key);
    });
}

// --- surcharges ------------------------------------------------------------------------------

TUmlagen TVrOptions::ReadUmlagen(const std::string& prefix) const {
    static const char* const kDefaults[10] = {"Umlage Bauwesenversicherung",
                                              "Umlage Baustrom",
                                              "Umlage Bauwasser",
                                              "Umlage Schutt",
                                              "Firmenschriftleiste",
                                              "Minderleistungen",
                                              "Fremdleistungen",
                                              "",
                                              "",
                                              ""};
    TUmlagen u{};
    // The defaults stand for each line that is missing or cannot be read; the first three
    // surcharges are percentages.
    for (int n = 0; n < 10; ++n) {
        u[n].Text.Assign(kDefaults[n]);
        u[n].Prozent = n < 3;
    }
    if (!FVarloIni) return u;
    TVrMemIniFile ini(FVarloIni->FileName());
    for (int n = 1; n <= 10; ++n) {
        rtl::AnsiString line(ini.ReadString("Defaultwerte", prefix + std::to_string(n), ""));
        const std::string& b = line.Bytes();
        // Positions are counted in single-byte text. "TFT;12;Baustrom" has the three flags at 0 to
        // 2, the rate from 4 up to the ";" at 6 and the text from 7. A line of four bytes or fewer
        // has no rate and is skipped.
        if (b.size() <= 4 || b[3] != ';') continue;
        std::size_t end = b.find(';', 4);
        std::string rate = b.substr(4, end == std::string::npos ? std::string::npos : end - 4);
        double value;
        // Nothing has been changed in the record yet, so a rate that is no number leaves the whole
        // default in place.
        if (!rtl::TryStrToFloat(rate, value)) continue;
        TUmlageRec& r = u[n - 1];
        r.Used = IsTrueCharAnsi(b[0]);
        r.Plus = IsTrueCharAnsi(b[1]);
        r.Prozent = IsTrueCharAnsi(b[2]);
        r.pSatz = value;
        r.Wert = 0;
        // Everything after the second separator is the text, so it may itself contain ";". Without
        // that separator the text is emptied, not left at its default.
        r.Text.AssignBytes(end == std::string::npos ? std::string() : b.substr(end + 1));
    }
    return u;
}

void TVrOptions::WriteUmlagen(const std::string& prefix, const TUmlagen& u) {
    WriteThrough(false, [&](TVrIniFile& ini) {
        for (int n = 1; n <= 10; ++n) {
            const TUmlageRec& r = u[n - 1];
            // Two decimals without thousands separators: a grouped rate would not read back.
            std::string line =
                rtl::Format("%s%s%s;%s;%s", r.Used ? "T" : "F", r.Plus ? "T" : "F", r.Prozent ? "T" : "F",
                            rtl::FloatToStrF(r.pSatz, rtl::TFloatFormat::ffFixed, 15, 2), r.Text.Str());
            ini.WriteString("Defaultwerte", prefix + std::to_string(n), line);
        }
    });
}

// --- catalogue-CD lines ----------------------------------------------------------------------

namespace {

bool CDKey(const TCDConfigRec& rec, std::string& key) {
    // The key is the kind followed by exactly three characters, as "MABC" for "M" and "ABC"; a
    // record without both parts has no key.
    if (rec.ML == 0 || rec.LiefGew.Length() != 3) return false;
    key = std::string(1, rec.ML) + std::string(rec.LiefGew.Bytes());
    key = rtl::Cp1252ToUtf8(key);
    return true;
}

// The text up to the next ";" from `pos`; false when there is none.
bool NextField(const std::string& s, std::size_t& pos, std::string& field) {
    std::size_t end = s.find(';', pos);
    // On false, pos and field are unchanged. A last field without its closing ";" does not count,
    // which is why WriteCDConfigRec ends its line with one.
    if (end == std::string::npos) return false;
    field = s.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

}  // namespace

bool TVrOptions::GetCDConfigRec(TCDConfigRec* rec) const {
    if (!FVarloIni) return false;
    if (!rec) return FVarloIni->SectionExists("CD");
    std::string key;
    if (!CDKey(*rec, key)) return false;
    // ML and LiefGew are the caller's input and the key of the line, so they are saved before the
    // record is cleared. After a false from here on, the record holds the fields read so far.
    char ml = rec->ML;
    auto lief = rec->LiefGew;
    *rec = TCDConfigRec{};
    rec->ML = ml;
    rec->LiefGew = lief;
    std::string value = rtl::AnsiString(FVarloIni->ReadString("CD", key, "")).Bytes();
    if (value.empty()) return false;
    std::size_t pos = 0;
    std::string f;
    // The first six fields are required; any of them missing or malformed rejects the line.
    if (!NextField(value, pos, f) || f.size() != 1) return false;
    rec->Typ = f[0];
    if (!NextField(value, pos, f)) return false;
    rec->EXE.AssignBytes(f);
    if (!NextField(value, pos, f)) return false;
    rec->DataFile.AssignBytes(f);
    auto digit02 = [](const std::string& s, std::uint8_t& out) {
        if (s.size() != 1 || s[0] < '0' || s[0] > '2') return false;
        out = static_cast<std::uint8_t>(s[0] - '0');
        return true;
    };
    if (!NextField(value, pos, f) || !digit02(f, rec->AddStamm)) return false;
    if (!NextField(value, pos, f) || !digit02(f, rec->CDorStamm)) return false;
    if (!NextField(value, pos, f) || (f != "0" && f != "1")) return false;
    rec->MitBild = f == "1";
    // The remaining fields are optional, so a shorter line is accepted: one that ends after six
    // fields gives MitZeit true, IsEuro false and no login. A value other than "0" or "1" also
    // leaves these defaults.
    rec->MitZeit = true;
    if (NextField(value, pos, f)) {
        if (f == "0" || f == "1") rec->MitZeit = f == "1";
        if (NextField(value, pos, f)) {
            if (f == "0" || f == "1") rec->IsEuro = f == "1";
            if (NextField(value, pos, f)) {
                rec->Login.AssignBytes(f);
                if (NextField(value, pos, f)) rec->Pass.AssignBytes(f);
            }
        }
    }
    return true;
}

void TVrOptions::WriteCDConfigRec(const TCDConfigRec* rec) {
    // Stricter than CDKey: only the kinds "L" and "M" are written.
    if (!rec || (rec->ML != 'L' && rec->ML != 'M')) return;
    std::string key;
    if (!CDKey(*rec, key)) return;
    WriteThrough(false, [&](TVrIniFile& ini) {
        // A record without a type is the request to delete its line.
        if (rec->Typ == 0) {
            ini.DeleteKey("CD", key);
            return;
        }
        // Ten fields in the order GetCDConfigRec reads them; the password has to stay the tenth,
        // as CDPasswordField finds it by counting.
        std::string line = std::string(1, rec->Typ) + ";" + std::string(rec->EXE.Bytes()) + ";" +
                           std::string(rec->DataFile.Bytes()) + ";" + std::to_string(rec->AddStamm) + ";" +
                           std::to_string(rec->CDorStamm) + ";" + std::to_string(rec->MitBild ? 1 : 0) + ";" +
                           std::to_string(rec->MitZeit ? 1 : 0) + ";" + std::to_string(rec->IsEuro ? 1 : 0) +
                           ";" + std::string(rec->Login.Bytes()) + ";" + std::string(rec->Pass.Bytes()) + ";";
        ini.WriteString("CD", key, rtl::Cp1252ToUtf8(line));
    });
}

// --- export and import -----------------------------------------------------------------------

void TVrOptions::ExportToFile(const std::string& fileName) {
    if (fileName.empty() || !FVarloIni) return;
    try {
        // The main ini is read once and the target written once: the time stays linear in
        // the size of the file, whatever the number of sections.
        std::string bytes;
        // An existing target that cannot be read stops the export before anything is written.
        // errno is saved at once, since later calls may change it.
        if (rtl::FileExists(fileName) && !rtl::ReadFileBytes(fileName, bytes)) {
            int code = errno;
            throw rtl::EIniFileException(IniWriteFailureText(fileName, code), code);
        }
        rtl::TMemIniFile source(FVarloIni->FileName());
        // Loaded with what the target already holds, so sections that the main ini does not have
        // stay in it; the others are replaced as a whole.
        rtl::TMemIniFile target(fileName);
        rtl::TStringList sections;
        source.ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i) {
            const std::string& section = sections[i];
            // The base directories belong to the installation and are left out here, just as the
            // import leaves the present ones alone.
            if (section.empty() || rtl::SameText(section, "BasisVerzeichnisse")) continue;
            rtl::TStringList all, lines, kept;
            source.ReadSectionValues(section, all);
            CutToProfileBuffer(all, lines);
            for (int j = 0; j < lines.Count(); ++j) {
                std::string name = lines.Names(j);
                if (IsSecret(section, name)) continue;
                if (rtl::SameText(section, "CD"))
                    kept.Add(name + "=" + WithCDPassword(lines.ValueFromIndex(j), ""));
                else
                    kept.Add(lines[j]);
            }
            target.ReplaceSection(section, kept);
        }
        try {
            target.UpdateFile();
        } catch (const rtl::EIniFileException& e) {
            // Thrown again with a text that names the target, for the outer handler to show; no
            // standard exception leaves this method.
            throw rtl::EIniFileException(IniWriteFailureText(fileName, e.ErrorCode()), e.ErrorCode());
        }
    } catch (const std::exception& e) {
        ShowRuntimeMessage(MsgType::Error, e.what());
    }
}

bool TVrOptions::ImportFromFile(const std::string& fileName) {
    if (!FVarloIni || !rtl::FileExists(fileName)) return false;
    // Fetched before the file is replaced, so that the present value can be put back at the end
    // whatever the imported file says.
    const std::string mandant = GetStringEntry(seMandant);
    bool ok = true;
    try {
        // The new content is made in memory and replaces the main ini in one write, so an
        // import that fails midway leaves the settings as they were.
        rtl::TMemIniFile current(FVarloIni->FileName());
        rtl::TMemIniFile source(fileName);
        // Starts as a copy of the main ini and is then emptied except for the base directories;
        // "current" keeps the old values for the passwords taken over below.
        rtl::TMemIniFile result(FVarloIni->FileName());
        rtl::TStringList sections;
        result.ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i)
            if (!rtl::SameText(sections[i], "BasisVerzeichnisse")) result.EraseSection(sections[i]);
        source.ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i) {
            const std::string& section = sections[i];
            if (rtl::SameText(section, "BasisVerzeichnisse")) continue;
            rtl::TStringList lines;
            source.ReadSectionValues(section, lines);
            for (int j = 0; j < lines.Count(); ++j) {
                std::string name = lines.Names(j);
                std::string value = lines.ValueFromIndex(j);
                // An exported line such as "X;a;b;0;0;1;1;0;user;;" gets the password of the
                // present line with the same key. A password contained in the file takes
                // precedence, and a key unknown to the main ini stays without one.
                if (rtl::SameText(section, "CD") && CDPassword(value).empty()) {
                    std::string pass = CDPassword(current.ReadString("CD", name, ""));
                    if (!pass.empty()) value = WithCDPassword(value, pass);
                }
                result.WriteString(section, name, value);
            }
        }
        // Exports carry no passwords: the present ones stay.
        for (const auto& s : kSecretKeys)
            if (!source.ValueExists(s.section, s.key) && current.ValueExists(s.section, s.key))
                result.WriteString(s.section, s.key, current.ReadString(s.section, s.key, ""));
        // The one write of the import; everything before it changes memory only.
        result.UpdateFile();
    } catch (const std::exception& e) {
        ShowRuntimeMessage(MsgType::Error, e.what());
        ok = false;
    }
    // Also runs after a failure. The restoring of seMandant must follow it, because Refresh loads
    // the value of the imported file.
    Refresh();
    SetStringEntry(seMandant, mandant);
    return ok;
}

}  // namespace runtime
