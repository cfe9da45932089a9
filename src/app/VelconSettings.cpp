/*
 * Loads, repairs and stores the connector's configuration in one ini file and decides whether the
 * program can work with it. LoadConfig fills the public fields from the file, checks directories,
 * project and group against the disk and the suite's data, and writes defaults back for local
 * directories and accounts that cannot be used. Its false result means the settings need
 * attention, while programMustEnd_ additionally marks the one case that settings cannot cure.
 * FreeOutgoingFileName relies on the directories LoadConfig has filled in.
 */
#include "app/VelconSettings.h"

#include <cmath>

#include "platform/rtl/Files.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"

namespace app {

// The position links a key to its entry in LinkedOrderStates: "os_InProcess" is index 2, so its
// value lands in LinkedOrderStates[2]. The texts are also the keys in users' ini files, so a
// renamed one reads as unmapped (-1).
const char* const ShopStateKeys[kShopStateCount] = {
    "os_Viewed",           "os_Cancelled",  "os_InProcess",      "os_Pending",    "os_ReadyForShipping",
    "os_PartlyDispatched", "os_Dispatched", "os_Shipped",        "os_PartlyPaid", "os_Paid",
    "os_Closed",           "os_Archived",   "os_PartlyInvoiced", "os_InvoicedOn"};

namespace {

constexpr const char* kDefaultBetreff = "Ihre Shop-Bestellung {B_Nr} vom {B_Date} um {B_Time} Uhr";

bool IsUndefined(std::string_view value) {
    return rtl::SameText(rtl::Trim(value), kUndefined);
}

// Without loaded options the result is empty, and Account then has an empty fallback to store.
std::string OptionString(runtime::TStringEntries entry) {
    return runtime::VrOptions ? runtime::VrOptions->GetStringEntry(entry) : std::string();
}

// File names are appended to this directly, so the entry has to end with a path delimiter.
std::string DataDir() {
    return runtime::Suite().DirEntry(runtime::deDaten);
}

// The ini file keeps date-times as text to the second; a file time is compared at that grain,
// or a stored time would always read as older than the file it was taken from.
rtl::TDateTime WholeSeconds(rtl::TDateTime t) {
    // A date-time counts days, so 86400 turns it into seconds. The small addition stops a whole
    // second that was computed slightly too low from being floored to the one before: for a date
    // of 46000 days the product is near 4e9, where neighbouring doubles lie about 5e-7 apart.
    return std::floor(t * 86400.0 + 1e-6) / 86400.0;
}

}  // namespace

// Nothing is loaded here. Until LoadConfig runs, every shop state holds -1, the same value a key
// absent from the file gets.
TVelconSettings::TVelconSettings(std::string iniFileName)
    : ini_(iniFileName.empty() ? DataDir() + kVelconIniName : std::move(iniFileName)) {
    LinkedOrderStates.fill(-1);
}

// This and the following read and write methods go straight to the ini file and leave the fields
// alone. After WriteInteger for "WaitTime", for instance, the WaitTime field keeps its old value
// until the next LoadConfig.
std::string TVelconSettings::ReadString(std::string_view section, std::string_view key,
                                        std::string_view def) {
    return ini_.ReadString(section, key, def);
}
void TVelconSettings::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    ini_.WriteString(section, key, value);
}
int TVelconSettings::ReadInteger(std::string_view section, std::string_view key, int def) {
    return ini_.ReadInteger(section, key, def);
}
void TVelconSettings::WriteInteger(std::string_view section, std::string_view key, int value) {
    ini_.WriteInteger(section, key, value);
}
bool TVelconSettings::ReadBool(std::string_view section, std::string_view key, bool def) {
    return ini_.ReadBool(section, key, def);
}
void TVelconSettings::WriteBool(std::string_view section, std::string_view key, bool value) {
    ini_.WriteBool(section, key, value);
}
rtl::TDateTime TVelconSettings::ReadDateTime(std::string_view section, std::string_view key,
                                             rtl::TDateTime def) {
    return ini_.ReadDateTime(section, key, def);
}
void TVelconSettings::WriteDateTime(std::string_view section, std::string_view key, rtl::TDateTime value) {
    ini_.WriteDateTime(section, key, value);
}
bool TVelconSettings::ValueExists(std::string_view section, std::string_view key) {
    return ini_.ValueExists(section, key);
}

// Accepts only text whose first semicolon stands right after an id of kGruppeIdLength characters
// with "###" at positions 2 to 4. Anything else clears both fields, which LoadConfig treats as an
// invalid configuration. The ini file is not written.
void TVelconSettings::SetGruppe(std::string_view value) {
    // Positions count characters; the key's characters are ASCII in every valid value.
    const std::string v(value);
    const std::size_t semi = v.find(';');
    // The semicolon test must come first: compare throws std::out_of_range when the text is
    // shorter than its start position.
    if (semi == static_cast<std::size_t>(kGruppeIdLength) && v.compare(2, 3, "###") == 0) {
        gruppe_ = v;
        gruppeId_ = v.substr(0, kGruppeIdLength);
    } else {
        gruppe_.clear();
        gruppeId_.clear();
    }
}

// Keeps field and file in step for the three known stamps; another key is written to the file
// only.
void TVelconSettings::WriteTimeStamp(std::string_view key, rtl::TDateTime time) {
    if (rtl::SameText(key, kStampLastLagerCheck)) LastLagerCheck = time;
    if (rtl::SameText(key, kStampLastDokStatCheck)) LastDokStatCheck = time;
    if (rtl::SameText(key, kStampLastDokStatAge)) LastDokStatAge = time;
    ini_.WriteDateTime(kSecTimeStamps, key, time);
}

// Reports a failure to the user itself, so callers just use the result. Limiting creation to one
// level keeps a mistyped path from producing a whole directory tree.
bool TVelconSettings::EnsureDirectory(const std::string& dir) {
    if (rtl::DirectoryExists(dir)) return true;
    // One level: the parent must exist already.
    const std::string parent = rtl::ExtractFilePath(rtl::ExcludeTrailingPathDelimiter(dir));
    // The trailing delimiter was removed before taking the parent: "xchg/new/" gives "xchg/",
    // whereas with the delimiter left on it would give the missing directory itself and nothing
    // could be created.
    if (!parent.empty() && rtl::DirectoryExists(parent) && rtl::ForceDirectories(dir)) return true;
    runtime::ShowRuntimeMessage(runtime::MsgType::Error,
                                "Verzeichnis " + dir + "\n" + "kann nicht erstellt werden");
    return false;
}

// A blank name is refused before the lookup. The document type is set along with the name, so the
// search is for a project.
bool TVelconSettings::ProjectExists(std::string_view name) {
    if (rtl::Trim(name).empty()) return false;
    runtime::TDokumentRec rec{};
    rec.DokTyp = runtime::dtProj;
    rec.Name = name;
    return runtime::BraskoData().BraskoReadDokument(rec, 0);
}

bool TVelconSettings::IsValidAccount(std::string_view account) {
    runtime::TKontoRec rec{};
    rec.Nr = account;  // the record keeps the first 5 characters
    return runtime::BraskoData().BraskoReadKonto(rec);
}

// A missing or undefined entry is replaced by a directory below the data directory and saved, so
// the next load finds it. The result ends with a delimiter even if the user's entry does not,
// because file names are appended to it directly.
std::string TVelconSettings::LocalDir(std::string_view key, std::string_view defaultName) {
    std::string dir = ini_.ReadString(kSecOptions, key, kUndefined);
    if (IsUndefined(dir)) {
        dir = rtl::IncludeTrailingPathDelimiter(DataDir() + std::string(defaultName));
        ini_.WriteString(kSecOptions, key, dir);
    }
    return rtl::IncludeTrailingPathDelimiter(dir);
}

// Tries the key, then the older key, then the fallback. Only the fallback is written back, cut to
// 5 characters; a value found under the older key is returned but not copied to the new one.
std::string TVelconSettings::Account(std::string_view key, std::string_view def, std::string_view olderKey,
                                     std::string_view fallback) {
    std::string value = ini_.ReadString(kSecKonten, key, def);
    if (IsUndefined(value) && !olderKey.empty()) value = ini_.ReadString(kSecKonten, olderKey, kUndefined);
    if (IsUndefined(value) || !IsValidAccount(value)) {
        value = rtl::Utf8Left(fallback, 5);
        ini_.WriteString(kSecKonten, key, value);
    }
    return value;
}

// Returns true only if the first order state, directories, project, group and status list all
// pass. An earlier failure does not end the load: the remaining fields are still filled, so they
// hold values even when the configuration is invalid. Only a missing status list leaves early.
bool TVelconSettings::LoadConfig() {
    programMustEnd_ = false;
    LastLagerCheck = ini_.ReadDateTime(kSecTimeStamps, kStampLastLagerCheck, 0);
    LastDokStatCheck = ini_.ReadDateTime(kSecTimeStamps, kStampLastDokStatCheck, 0);
    BetreffText = ini_.ReadString(kSecOptions, "Betreff", kDefaultBetreff);
    FirstShopOrderState = ini_.ReadInteger(kSecStates, "FirstState", -1);
    AutoMinimize = ini_.ReadBool(kSecOptions, "AutoMinimize", false);
    OnlineCheckOnStart = ini_.ReadBool(kSecOptions, "OnlineCheckOnStart", true);
    FAutoProcessOrders = ini_.ReadBool(kSecOptions, "Automatic", false);
    WaitTime = ini_.ReadInteger(kSecOptions, "WaitTime", 14);
    OldShopStateOffset = OldShopOrderState = -1;
    // The two older entries matter only while "FirstState" is not set; otherwise both stay at -1.
    if (FirstShopOrderState < 0) {
        OldShopStateOffset = ini_.ReadInteger(kSecOptions, "ShopStateOffset", -1);
        OldShopOrderState = ini_.ReadInteger(kSecOptions, "ShopOrderState", -1);
    }
    for (int i = 0; i < kShopStateCount; ++i)
        LinkedOrderStates[static_cast<std::size_t>(i)] = ini_.ReadInteger(kSecStates, ShopStateKeys[i], -1);

    // Zero is a valid state; only a negative value counts as not configured.
    bool valid = FirstShopOrderState >= 0;

    // Once a directory fails, the later ones are neither checked nor created.
    LocalDestDir = LocalDir("LocalDestDir", "VqnNew");
    if (valid) valid = EnsureDirectory(LocalDestDir);
    LocalSourceDir = LocalDir("LocalSourceDir", "VqnToSend");
    if (valid) valid = EnsureDirectory(LocalSourceDir);
    LocalSaveDir = LocalDir("LocalSaveDir", "VqnSaved");
    if (valid) valid = EnsureDirectory(LocalSaveDir);

    PrjName = ini_.ReadString(kSecOptions, "Projekt", "");
    if (valid) valid = ProjectExists(PrjName);

    XMLTimeFormat = ini_.ReadBool(kSecOptions, "XMLTimeFormat", true);
    Reservieren = ini_.ReadBool(kSecOptions, "Reservieren", false);
    TageReservieren = ini_.ReadInteger(kSecOptions, "TageReservieren", 14);
    LagerOrt = ini_.ReadString(kSecOptions, "LagerOrtFuerReservierung", kUndefined);
    {
        // Entries are compared by their first 3 characters, trimmed, so "1  Halle" matches a
        // stored "1". An unknown place falls back to the first in the list, or to empty if there
        // is none.
        rtl::TStringList places;
        runtime::BraskoData().BraskoFillLagerorte(places);
        bool known = false;
        for (int i = 0; i < places.Count() && !known; ++i)
            known = rtl::SameText(rtl::Trim(rtl::Utf8Left(places[i], 3)), rtl::Trim(LagerOrt));
        // Only in memory: the file keeps what the user wrote there.
        if (!known) LagerOrt = places.Count() > 0 ? rtl::Trim(rtl::Utf8Left(places[0], 3)) : std::string();
    }

    SetGruppe(ini_.ReadString(kSecOptions, "Gruppe", ""));
    // Accounts are repaired below rather than judged, so they do not affect this result.
    bool result = valid && !rtl::Trim(gruppe_).empty();

    EKontoDt = Account("EKtoDt", kUndefined, {}, OptionString(runtime::seStdErloesKonto));
    EKontoEUmitUStID =
        Account("EKtoEUmitUStID", kUndefined, "EKtoEU", OptionString(runtime::seStdErloesKontoEU));
    // The default is a real account number, so it is checked like a stored one. If it does not
    // exist, the EU revenue account from the options takes its place.
    EKontoEUohneUStID = Account("EKtoEUohneUStID", "8315", {}, OptionString(runtime::seStdErloesKontoEU));
    EKontoDrittL = Account("EKtoDrittL", kUndefined, {}, OptionString(runtime::seStdErloesKontoDritt));

    LastDokStatAge = ini_.ReadDateTime(kSecTimeStamps, kStampLastDokStatAge, 0);
    ItemsDokStatFileName = rtl::ResolveFileName(DataDir(), kDokStatFileName);
    if (!rtl::FileExists(ItemsDokStatFileName)) {
        runtime::ShowRuntimeMessage(runtime::MsgType::Error,
                                    "Die Statusliste für Dokumente\n\n" + ItemsDokStatFileName +
                                        "\n\nkann nicht gefunden werden!\nDas Programm wird geschlossen.");
        programMustEnd_ = true;
        return false;
    }
    const rtl::TDateTime age = WholeSeconds(rtl::FileAge(ItemsDokStatFileName));
    // A missing stamp reads as 0. Saving the file's age at once means the next load no longer
    // takes this branch.
    if (LastDokStatAge < 1) {
        // The first run always goes through the settings dialog.
        WriteTimeStamp(kStampLastDokStatAge, age);
        result = false;
    } else if (WholeSeconds(LastDokStatAge) < age) {
        runtime::ShowRuntimeMessage(
            runtime::MsgType::Warning,
            "Die Statusliste für Dokumente wurde geändert.\nBitte prüfen Sie die Status-Konfiguration");
        // The stamp is left unchanged, so the warning returns at each load until a newer one is
        // written. With 10:00:05 stored, a file time of 10:00:05.7 is equal after flooring, while
        // 10:00:06 counts as changed.
        result = false;
    }
    return result;
}

// Looks in both directories so that a name already used for a saved file is not given out again.
// If the names for 12:00:00 and 12:00:01 are taken, the one for 12:00:02 is returned. The file is
// not created here, so a second call before it is written yields the same name.
std::string FreeOutgoingFileName(const TVelconSettings& settings, rtl::TDateTime start,
                                 const std::function<std::string(rtl::TDateTime)>& nameAt) {
    rtl::TDateTime when = start;
    std::string name = nameAt(when);
    while (rtl::FileExists(settings.LocalSourceDir + name) || rtl::FileExists(settings.LocalSaveDir + name)) {
        // Moves on by one second. The loop ends only if nameAt produces a different name as the
        // time advances.
        when += 1.0 / 86400.0;
        name = nameAt(when);
    }
    return name;
}

}  // namespace app
