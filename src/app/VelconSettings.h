#pragma once
// TVelconSettings: the program's settings file "Velcon.ini" in the suite's data directory and
// the values read from it. The main window makes one object at start and hands the same object
// to every other owner of the file (the FTP dialog, the settings and revenue-account dialogs, the
// import, the status check, the stock export).
//
// Every write goes to the file at once and touches only its own key: the file is read and
// written on each call, so a value one owner writes is never undone by another owner writing
// from an older copy of the file.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"

namespace app {

inline constexpr const char* kVelconIniName = "Velcon.ini";
inline constexpr const char* kUndefined = "##undefined##";
inline constexpr const char* kDokStatFileName = "DOKSTAT.ITM";

inline constexpr const char* kSecOptions = "Options";
inline constexpr const char* kSecStates = "States";
inline constexpr const char* kSecKonten = "Konten";
inline constexpr const char* kSecTimeStamps = "TimeStamps";

inline constexpr const char* kStampLastLagerCheck = "LastLagerCheck";
inline constexpr const char* kStampLastDokStatCheck = "LastDokStatCheck";
inline constexpr const char* kStampLastDokStatAge = "LastDokStatAge";

inline constexpr int kShopStateCount = 14;
// The [States] key of each shop state, in bit order.
extern const char* const ShopStateKeys[kShopStateCount];

inline constexpr int kGruppeIdLength = 25;

class TVelconSettings {
  public:
    // `iniFileName` empty: "Velcon.ini" in the data directory.
    explicit TVelconSettings(std::string iniFileName = {});
    TVelconSettings(const TVelconSettings&) = delete;
    TVelconSettings& operator=(const TVelconSettings&) = delete;

    const std::string& IniFileName() const { return ini_.FileName(); }

    // Reads the file, fills in the defaults, creates the local directories and checks the
    // settings against the suite. True when the configuration is valid. When the suite's
    // status list is missing it shows the error and ProgramMustEnd() answers true.
    bool LoadConfig();
    bool ProgramMustEnd() const { return programMustEnd_; }

    // The group value is taken only in the form "xx###...;text" with its first ";" at
    // position 26; then GruppeID is its first 25 characters. Anything else clears both.
    void SetGruppe(std::string_view value);
    const std::string& Gruppe() const { return gruppe_; }
    const std::string& GruppeID() const { return gruppeId_; }

    // [TimeStamps] key := time, on disk before the call returns; the matching field follows.
    void WriteTimeStamp(std::string_view key, rtl::TDateTime time);

    // Write-through access for the owners of the other keys and sections ([Server],
    // [Verzeichnisse], the dialogs). Booleans are "1"/"0", times the locale's date-time text.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def);
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    int ReadInteger(std::string_view section, std::string_view key, int def);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    bool ReadBool(std::string_view section, std::string_view key, bool def);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    rtl::TDateTime ReadDateTime(std::string_view section, std::string_view key, rtl::TDateTime def);
    void WriteDateTime(std::string_view section, std::string_view key, rtl::TDateTime value);
    bool ValueExists(std::string_view section, std::string_view key);

    // Checks of LoadConfig, also used by the settings dialog.
    static bool EnsureDirectory(const std::string& dir);
    static bool ProjectExists(std::string_view name);
    static bool IsValidAccount(std::string_view account);

    // [Options]
    std::string BetreffText;
    bool AutoMinimize = false;
    bool OnlineCheckOnStart = true;
    bool FAutoProcessOrders = false;
    int WaitTime = 14;
    int OldShopStateOffset = -1;
    int OldShopOrderState = -1;
    std::string LocalDestDir, LocalSourceDir, LocalSaveDir;  // with trailing separator
    std::string PrjName;
    bool XMLTimeFormat = true;
    bool Reservieren = false;
    int TageReservieren = 14;
    std::string LagerOrt;  // in memory the suite's first place when the file's is unknown
    // [States]
    int FirstShopOrderState = -1;
    std::array<int, kShopStateCount> LinkedOrderStates{};
    // [Konten]
    std::string EKontoDt, EKontoEUmitUStID, EKontoEUohneUStID, EKontoDrittL;
    // [TimeStamps]
    rtl::TDateTime LastLagerCheck = 0;
    rtl::TDateTime LastDokStatCheck = 0;
    rtl::TDateTime LastDokStatAge = 0;
    std::string ItemsDokStatFileName;

  private:
    std::string LocalDir(std::string_view key, std::string_view defaultName);
    std::string Account(std::string_view key, std::string_view def, std::string_view fallbackKey,
                        std::string_view fallback);

    rtl::TIniFile ini_;
    std::string gruppe_, gruppeId_;
    bool programMustEnd_ = false;
};

// The name of an outgoing file stamped with a time: the first of `nameAt(start)`, one second later,
// and so on, that is neither waiting in the queue directory nor already sent under it, so an older
// file is never overwritten.
std::string FreeOutgoingFileName(const TVelconSettings& settings, rtl::TDateTime start,
                                 const std::function<std::string(rtl::TDateTime)>& nameAt);

}  // namespace app
