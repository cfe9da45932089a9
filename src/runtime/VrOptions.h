#pragma once
// The suite's configuration object. Every option is read by its enumeration value; the
// tables of OptionCatalogue.h give section, key, default and location. Values live in
// the object; a setter writes the main ini (and for a global option the global copy)
// at once. Getters never touch the files.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "runtime/NbxIni.h"
#include "runtime/OptionCatalogue.h"
#include "runtime/VrTypes.h"

namespace runtime {

enum TThemingState : std::uint8_t { tsNoManifest, tsNoXP, tsXPClassic, tsXPThemed };
enum TTempDokFlagState : std::uint8_t { fs_False, fs_True, fs_FixedFalse, fs_FixedTrue };

struct TTempDokTypOpt {
    std::string Formular;
    std::string Prefix;
    std::string Suffix;
    TTempDokFlagState ShortText = fs_False;
    TTempDokFlagState HideTextLines = fs_False;
    TTempDokFlagState HideJUMPos = fs_False;
    TTempDokFlagState HideAufmass = fs_False;
    TTempDokFlagState HideNewPage = fs_False;
};

struct TBaseDirDef {
    TOptionSection Section;
    const char* Key;          // null for bdeLocal
    const char* Description;  // null for bdeLocal
};
struct TDirEntryRec {
    TBaseDirEntries BDE;
    const char* FixedDir;
};
extern const TBaseDirDef BaseDirDefs[kBaseDirEntriesCount];
extern const TDirEntryRec DirEntryRecs[kDirEntriesCount];
// The directories that carry a data version in their "dir.ini", in check order.
extern const TDirEntries VersionedDirs[12];
// The display texts of the user rights.
extern const char* const UserRechteNames[kUserRechteCount];

struct TBoolInfo {
    bool Data = false;
    TEntryLocation Loc = lLocalFixed;
};
struct TIntInfo {
    std::int32_t Data = 0;
    TEntryLocation Loc = lLocalFixed;
};
struct TDoubleInfo {
    double Data = 0;
    TEntryLocation Loc = lLocalFixed;
};
using TDreiDoubleInfo = std::array<TDoubleInfo, 3>;
struct TStringInfo {
    std::string Data;
    TEntryLocation Loc = lLocalFixed;
};

#pragma pack(push, 1)
struct TCopyDef_2005 {
    rtl::ShortString<30> Name;
    rtl::ShortString<160> PrinterName;
    double OffsetX;
    double OffsetY;
    std::int16_t FirstBin;  // paper source of the first page, -1 the printer's default
    std::int16_t FollowBin;
    bool UseDuplex;
    std::uint8_t Reserve[41];
};
static_assert(sizeof(TCopyDef_2005) == 254);

struct TPrinterSpec_2005 {
    std::int32_t Copies;
    bool UseCopyDef;  // named copies
    bool Collate;
    TCopyDef_2005 CopyDefs[10];  // copies 1..10
    bool PreferForm;
    std::uint8_t Reserve[42];
};
static_assert(sizeof(TPrinterSpec_2005) == 2589);

struct TUmlageRec {
    rtl::ShortString<80> Text;
    bool Used;
    bool Prozent;
    bool Plus;
    double pSatz;  // rate
    double Wert;   // amount, not stored
};
static_assert(sizeof(TUmlageRec) == 100);
using TUmlagen = std::array<TUmlageRec, 10>;  // surcharges 1..10

struct TCDConfigRec {
    char ML;  // "M" material, "L" services
    rtl::ShortString<3> LiefGew;
    char Typ;
    rtl::ShortString<127> EXE;
    rtl::ShortString<127> DataFile;
    std::uint8_t AddStamm;
    std::uint8_t CDorStamm;
    bool MitBild;
    bool MitZeit;
    bool IsEuro;
    rtl::ShortString<31> Login;
    rtl::ShortString<31> Pass;
    rtl::ShortString<79> DBF;
    rtl::ShortString<79> NTX;
    rtl::ShortString<10> NrField;
    rtl::ShortString<10> Text1Field;
    rtl::ShortString<10> Text2Field;
    rtl::ShortString<10> EKField;
    rtl::ShortString<10> VKField;
    rtl::ShortString<10> MEField;
};
static_assert(sizeof(TCDConfigRec) == 557);
static_assert(offsetof(TCDConfigRec, Typ) == 5);
static_assert(offsetof(TCDConfigRec, DataFile) == 134);
static_assert(offsetof(TCDConfigRec, AddStamm) == 262);
static_assert(offsetof(TCDConfigRec, Login) == 267);
static_assert(offsetof(TCDConfigRec, Pass) == 299);
static_assert(offsetof(TCDConfigRec, NrField) == 491);
static_assert(offsetof(TCDConfigRec, MEField) == 546);
#pragma pack(pop)

struct TStyleColorDefRec {
    const char* N;
    std::uint32_t D;
    std::uint32_t E;
    bool DD, DE, DB, DA;
};
extern const TStyleColorDefRec StyleColorDefs[26];

// What the style set-up needs of the platform's style manager; without one, no style
// file is valid and styling stays off.
class TStyleManager {
  public:
    virtual ~TStyleManager() = default;
    // The style's name when the file is a valid style, else empty.
    virtual std::string ValidStyleName(const std::string& file) = 0;
    virtual bool IsLoaded(const std::string& name) = 0;
    virtual bool LoadAndActivate(const std::string& file) = 0;
    virtual void Activate(const std::string& name) = 0;
    virtual bool StyleServicesEnabled() = 0;
    virtual bool ActiveIsSystemStyle() = 0;
    virtual std::string ActiveStyleName() = 0;
    virtual void SetMenuHooks(bool on) = 0;
    virtual void UnregisterStyleHook(const std::string& windowClass) = 0;
};
void SetStyleManager(TStyleManager* manager);  // not owned

class TVrOptions {
  public:
    TVrOptions();
    ~TVrOptions();
    TVrOptions(const TVrOptions&) = delete;
    TVrOptions& operator=(const TVrOptions&) = delete;

    // The main ini. Setting it takes ownership, drops the old one and its global copy,
    // and refreshes.
    TVrIniFile* VarloIni() const { return FVarloIni.get(); }
    void SetVarloIni(TVrIniFile* ini);
    // The global copy (the main ini itself while none is in use).
    TVrIniFile* GlobalIni() const { return FGlobalIni ? FGlobalIni.get() : FVarloIni.get(); }
    const std::string& ProgPath() const { return FProgPath; }
    void SetProgPath(std::string_view value);

    // --- typed options (setters: false when the value could not be written) ---
    bool GetBoolEntry(TBoolEntries e) const;
    bool GetBoolDefEntry(TBoolEntries e) const;
    bool SetBoolEntry(TBoolEntries e, bool value);
    TEntryLocation GetBoolLocation(TBoolEntries e) const;
    int GetIntEntry(TIntEntries e) const;
    int GetIntDefEntry(TIntEntries e) const;
    bool SetIntEntry(TIntEntries e, int value);
    TEntryLocation GetIntLocation(TIntEntries e) const;
    double GetDoubleEntry(TDoubleEntries e) const;
    double GetDoubleDefEntry(TDoubleEntries e) const;
    bool SetDoubleEntry(TDoubleEntries e, double value);
    TEntryLocation GetDoubleLocation(TDoubleEntries e) const;
    std::string GetStringEntry(TStringEntries e) const;
    rtl::AnsiString GetAnsiStringEntry(TStringEntries e) const;
    std::string GetStringDefEntry(TStringEntries e) const;
    bool SetStringEntry(TStringEntries e, std::string_view value);
    TEntryLocation GetStringLocation(TStringEntries e) const;
    double GetDreiDoubleEntry(TDreiDoubleEntries e, int i) const;
    bool SetDreiDoubleEntry(TDreiDoubleEntries e, int i, double value);
    TEntryLocation GetDreiDoubleLocation(TDreiDoubleEntries e, int i) const;
    // Locations are the tables'; these have no effect.
    void SetBoolLocation(TBoolEntries, TEntryLocation) {}
    void SetIntLocation(TIntEntries, TEntryLocation) {}
    void SetDoubleLocation(TDoubleEntries, TEntryLocation) {}
    void SetStringLocation(TStringEntries, TEntryLocation) {}
    void SetDreiDoubleLocation(TDreiDoubleEntries, int, TEntryLocation) {}
    void SetDokTypLocation(TDokTypEntries, TAllDokTyp, TEntryLocation) {}
    std::array<double, 3> DefMatPAuf() const;
    std::array<double, 3> DefEULohnVK() const;
    std::array<double, 3> DefLohnVK() const;
    void RefreshDoubleEntry(TDoubleEntries e);

    // --- document-kind options ---
    std::string GetDokTypEntry(TDokTypEntries dte, TAllDokTyp dt) const;
    rtl::AnsiString GetAnsiDokTypEntry(TDokTypEntries dte, TAllDokTyp dt) const;
    TEntryLocation GetDokTypLocation(TDokTypEntries dte, TAllDokTyp dt) const;
    bool SetDokTypEntry(TDokTypEntries dte, TAllDokTyp dt, std::string_view value);
    std::string GetDokNrMasks(TDokTyp dt) const { return GetDokTypEntry(dteDokNrMask, dt); }
    rtl::AnsiString GetAnsiDokNrMasks(TDokTyp dt) const { return GetAnsiDokTypEntry(dteDokNrMask, dt); }
    std::string GetDokTitel(TDokTyp dt) const { return GetDokTypEntry(dteDokTitel, dt); }
    rtl::AnsiString GetAnsiDokTitel(TDokTyp dt) const { return GetAnsiDokTypEntry(dteDokTitel, dt); }
    std::string GetDokVorText(TDokTyp dt) const { return GetDokTypEntry(dteDokVorText, dt); }
    std::string GetDokNachText(TDokTyp dt) const { return GetDokTypEntry(dteDokNachText, dt); }
    std::string GetDefDokForm(TDokTyp dt) const { return GetDokTypEntry(dteDefDokForm, dt); }
    void ReadTempDokOpt(TAllDokTyp dokTyp, TTempDokTypOpt& opt) const;
    void WriteTempDokOpt(TAllDokTyp dokTyp, const TTempDokTypOpt& opt);
    // The kind's name; the construction-diary entry follows its configured title.
    std::string DokTypName(TAllDokTyp dt) const;

    // --- directories (native, trailing separator, configured case) ---
    std::string GetBaseDirEntry(TBaseDirEntries bde) const;
    bool SetBaseDirEntry(TBaseDirEntries bde, std::string_view value);
    std::string GetBaseDirBezeichnung(TBaseDirEntries bde) const;
    TDirEntryRec GetDirEntryRec(TDirEntries de) const { return DirEntryRecs[de]; }
    std::string GetDirEntry(TDirEntries de) const;
    rtl::AnsiString GetAnsiDirEntry(TDirEntries de) const { return rtl::AnsiString(GetDirEntry(de)); }

    // --- smaller settings ---
    std::string GetWaehrung(bool isEuro) const;
    rtl::AnsiString GetAnsiWaehrung(bool isEuro) const { return rtl::AnsiString(GetWaehrung(isEuro)); }
    std::string GetFreiFeldText(int index) const;
    bool SetFreiFeldText(int index, std::string_view value);
    double GetMahnGeb(int stufe, bool euro) const;
    bool SetMahnGeb(int stufe, bool euro, double value);
    std::string GetSpellCheckCustomDict(int index) const;
    bool SetSpellCheckCustomDict(int index, std::string_view value);
    double GetLohnStdStunden(int index) const;
    bool SetLohnStdStunden(int index, double value);
    std::string GetPreisBez(int index) const;
    bool SetPreisBez(int index, std::string_view value);
    void FillPreisBezItems(rtl::TStringList* s) const;
    TEntryLocation PreisBezLocation() const { return FPreisBezLoc; }
    TUserRec* UserRec() { return &FUserRec; }
    const TUserRec* UserRec() const { return &FUserRec; }
    const TUserRec& GetUserRec() const { return FUserRec; }
    // Right 255 needs no right. A missing right is shown when showDialog.
    bool UserHatRecht(int right, bool showDialog) const;
    std::string MandantNr() const;
    bool UseDokName_12();
    void SetUseDokName_12(bool value);
    std::string GetLastDokName_8(TAllDokTyp dt);
    void SetLastDokName_8(TAllDokTyp dt, std::string_view value);

    // --- file-based settings ---
    void Refresh();
    std::string GetDirVersion(TDirEntries de) const;
    void SetDirVersion(TDirEntries de, std::string_view value);
    void SetDirVersions(std::string_view mainVersion);
    bool CheckDirVersions();
    std::string SKR() const;
    void SetSKR(std::string_view value);
    TPrinterSpec_2005 VarloPrinter() const { return ReadPrinter(""); }
    void SetVarloPrinter(const TPrinterSpec_2005& p) { WritePrinter("", p); }
    TPrinterSpec_2005 TextPrinter() const { return ReadPrinter("T_"); }
    void SetTextPrinter(const TPrinterSpec_2005& p) { WritePrinter("T_", p); }
    TPrinterSpec_2005 OtherPrinter() const { return ReadPrinter("O_"); }
    void SetOtherPrinter(const TPrinterSpec_2005& p) { WritePrinter("O_", p); }
    TUmlagen NettoUmlagen() const { return ReadUmlagen("UmlageNetto_"); }
    void SetNettoUmlagen(const TUmlagen& u) { WriteUmlagen("UmlageNetto_", u); }
    TUmlagen BruttoUmlagen() const { return ReadUmlagen("Umlage_"); }
    void SetBruttoUmlagen(const TUmlagen& u) { WriteUmlagen("Umlage_", u); }
    // With nullptr: whether [CD] has any key.
    bool GetCDConfigRec(TCDConfigRec* rec) const;
    void WriteCDConfigRec(const TCDConfigRec* rec);
    // Passwords are left out of an exported file; an import keeps the present ones
    // where the file has none.
    void ExportToFile(const std::string& fileName);
    bool ImportFromFile(const std::string& fileName);

    // --- style ---
    void SetMandantStyle(bool isDllMode);
    bool HighlightDefault(bool enabled, std::string_view styleName) const;
    bool BrowserSelectDefault(std::string_view styleName) const;
    TThemingState ThemingState() const { return tsNoManifest; }
    bool StylingEnabled() const { return FStylingEnabled; }
    const std::string& StyleName() const { return FStyleName; }
    std::string StyleSection(std::string_view styleName) const;
    TVrIniFile* StyleIni() const { return FStyleIni.get(); }
    int UseRibbons() const;
    bool UseClientRibbons() const { return UseRibbons() == 2; }
    bool HighlightDisabledEdits() const { return FStylingEnabled && FHighlightDisabledEdits; }
    bool HighlightEnabledEdits() const { return FStylingEnabled && FHighlightEnabledEdits; }
    std::uint32_t DisabledEditsColor() const { return FDisabledEditColor; }
    std::uint32_t EnabledEditsColor() const { return FEnabledEditColor; }
    bool BrowserSelectedFarbig() const { return !(FStylingEnabled && FBrowserSelectedNoColor); }

  private:
    bool UsesGlobal(TEntryLocation loc) const { return loc == lGlobalFixed || loc == lGlobalConf; }
    bool GlobalCopyInUse() const { return FGlobalIni != nullptr; }
    std::string DirIniFile(TDirEntries de) const;
    // Writes through `write` into the main ini and, when `global`, the global copy.
    bool WriteThrough(bool global, const std::function<void(TVrIniFile&)>& write);
    TPrinterSpec_2005 ReadPrinter(const std::string& prefix) const;
    void WritePrinter(const std::string& prefix, const TPrinterSpec_2005& p);
    TUmlagen ReadUmlagen(const std::string& prefix) const;
    void WriteUmlagen(const std::string& prefix, const TUmlagen& u);

    std::unique_ptr<TVrIniFile> FVarloIni;
    std::unique_ptr<TVrIniFile> FGlobalIni;  // null while the main ini serves as its own global copy
    std::string FProgPath;
    std::vector<std::string> FBaseDirEntries;
    std::vector<TBoolInfo> FBoolEntries;
    std::vector<TIntInfo> FIntEntries;
    std::vector<TDoubleInfo> FDoubleEntries;
    std::vector<TDreiDoubleInfo> FDreiDoubleEntries;
    std::vector<TStringInfo> FStringEntries;
    std::vector<std::vector<TStringInfo>> FDokTypEntries;
    std::array<std::string, 10> FFreiFeldText;        // 1..10
    std::array<std::array<double, 2>, 4> FMahnGeb{};  // level 0..3, local currency / euro
    TUserRec FUserRec{};
    std::array<std::string, 5> FSpellCheckCustomDict;  // 1..5
    std::array<double, 7> FLohnStdStunden{};           // 1 = Sunday .. 7 = Saturday
    std::array<std::string, 3> FPreisBez;
    TEntryLocation FPreisBezLoc = lLocalFixed;
    bool FStylingEnabled = false;
    std::string FStyleName;
    std::unique_ptr<TVrIniFile> FStyleIni;
    bool FHighlightDisabledEdits = false;
    bool FHighlightEnabledEdits = false;
    std::uint32_t FDisabledEditColor = 0xE8E8E8;
    std::uint32_t FEnabledEditColor = 0xFFFFFF;
    bool FBrowserSelectedNoColor = false;
    std::int32_t FUseDokName_12 = 0;
    std::unique_ptr<rtl::TStringList> FLastDokName_8;
    std::string FBauDokTypName;
};

// The process's option object (null before the start-up, in setup mode and after the shut-down).
extern TVrOptions* VrOptions;

}  // namespace runtime
