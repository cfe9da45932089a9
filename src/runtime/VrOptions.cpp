/*
 * Keeps the suite's options in memory and writes each change through to the ini files. SetVarloIni
 * hands over the local ini file and calls Refresh; after that the getters answer from the tables
 * in memory. The setters check the index, change the memory first and then call WriteThrough,
 * which writes to the local file and, for entries located there, to the global one. Directories
 * are composed from a base directory and a fixed subdirectory. The settings around DokName_12 and
 * LastDokName_8 go another way: they live in the dir.ini of the data directory and are read on
 * first use.
 */
#include "runtime/VrOptions.h"

#include <cmath>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "runtime/DokNr.h"
#include "runtime/NbxReg.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/SystemProcs.h"
#include "runtime/TextHelpers.h"

namespace runtime {

// Starts out null, and the constructor does not set it, so an instance has to be assigned before
// anything goes through this pointer.
TVrOptions* VrOptions = nullptr;

namespace {
// The platform's window colour (a system colour reference).
constexpr std::uint32_t kClWindow = 0xFF000005;
}  // namespace

// Indexed by TBaseDirEntries, so the rows must keep the order of the enum. The key names the ini
// entry that SetBaseDirEntry writes, the description is what GetBaseDirBezeichnung returns; a null
// description becomes an empty text there.
const TBaseDirDef BaseDirDefs[kBaseDirEntriesCount] = {
    {osecBasisVerzeichnisse, nullptr, nullptr},
    {osecBasisVerzeichnisse, "Adressen", "Adressen"},
    {osecBasisVerzeichnisse, "Stamm", "Stammdaten"},
    {osecBasisVerzeichnisse, "Floskeln", "Floskeln"},
    {osecBasisVerzeichnisse, "Forms", "Formulare"},
    {osecBasisVerzeichnisse, "Texte", "Texte"},
    {osecBasisVerzeichnisse, "Beweg", "Bewegungsdaten"},
    {osecBasisVerzeichnisse, "Lager", "Lagerverwaltung"},
    {osecBasisVerzeichnisse, "User", "Benutzerdaten"},
    {osecBasisVerzeichnisse, "Global", "globale Konfiguration"},
};

// Indexed by TDirEntries: the base directory and the fixed name below it. With bdeBeweg at
// "/srv/b/", the row {bdeBeweg, "Fibu"} leads to "/srv/b/Fibu/". GetDirEntry ignores the base
// column for deTemp and deLocalConfig.
const TDirEntryRec DirEntryRecs[kDirEntriesCount] = {
    {bdeBeweg, "Daten"},    {bdeAdr, "Adressen"}, {bdeStamm, "Material"},  {bdeStamm, "Leistung"},
    {bdeStamm, "Jumbo"},    {bdeFlo, "Floskel"},  {bdeForms, "Forms"},     {bdeTexte, "Texte"},
    {bdeBeweg, "AuftVert"}, {bdeLocal, "Info"},   {bdeLocal, "Temp"},      {bdeBeweg, "Fibu"},
    {bdeBeweg, "Lohn"},     {bdeBeweg, "NKalk"},  {bdeLager, "Lager"},     {bdeBeweg, "Fremd"},
    {bdeLocal, "Config"},   {bdeUser, "User"},    {bdeGlobal, "GlobConf"}, {bdeGlobal, "Update"},
    {bdeLocal, "Style"},
};

const TDirEntries VersionedDirs[12] = {deDaten, deAdr,      deMat,  deLst,  deJum,   deFlo,
                                       deForms, deAuftVert, deFibu, deLohn, deNKalk, deLager};

// Indexed by the number of the right, the same number that indexes RechteArray in the user record.
// A row inserted in the middle would make UserHatRecht name the wrong function in its message.
const char* const UserRechteNames[kUserRechteCount] = {
    "Konfiguration öffnen",
    "Dokumentbearbeitung öffnen",
    "Rechnungsausgang öffnen",
    "Rechnungseingang öffnen",
    "Kasse öffnen",
    "Vertragsverwaltung öffnen",
    "Anlagenverwaltung öffnen",
    "Auftragsverwaltung öffnen",
    "Barkasse öffnen",
    "Barkasse stornieren",
    "Preise in der Barkasse ändern",
    "Seriennummern bearbeiten",
    "Finanzauswertungen drucken",
    "Datenservice Preispflege",
    "Datenservice Aus- und Einlesen",
    "Datenservice Löschen",
    "Personal öffnen",
    "Lohn öffnen",
    "Stammdaten bearbeiten",
    "Stammdaten löschen",
    "Dokumente bearbeiten",
    "Rechnungsausgang bearbeiten",
    "Rechnungseingang bearbeiten",
    "Rechnungseingang löschen",
    "Kasse bearbeiten",
    "Kasse löschen",
    "Verträge bearbeiten",
    "Verträge löschen",
    "Anlagen bearbeiten",
    "Anlagen löschen",
    "Aufträge bearbeiten",
    "Aufträge löschen",
    "Datenservice öffnen",
    "Lohn bearbeiten",
    "Projekte öffnen",
    "Projekte bearbeiten",
    "Projekte löschen",
    "Datenübernahme öffnen",
    "VK-Historie öffnen",
    "Nachkalkulation öffnen",
    "Nachkalkulation bearbeiten",
    "Lager öffnen",
    "Lager bearbeiten",
    "Lagerpositionen bearbeiten",
    "Lagerpositionen löschen",
    "Bestellwesen öffnen",
    "Externes Aufmaß öffnen",
    "Externes Aufmaß bearbeiten",
    "Preisgruppen-Designer öffnen",
    "Stundensätze öffnen",
    "Stundensätze bearbeiten",
    "Stundensätze löschen",
    "Fibu-Export öffnen",
    "GAEB-Export öffnen",
    "Abgleich öffnen",
    "Preisvergleich öffnen",
    "Preisvergleich bearbeiten",
    "Preisvergleich löschen",
    "Bautagebuch öffnen",
    "Bautagebuch bearbeiten",
    "Holzliste öffnen",
    "Holzliste bearbeiten",
    "Überweisungen drucken",
    "Mahnwesen öffnen",
    "Lagerreservierungen bearbeiten",
    "Termine öffnen",
    "Dokumente im Rechnungsausgang bearbeiten",
    "Projektauswertung",
    "Kupfernotierung bearbeiten",
    "Infocenter öffnen",
    "Infocenter: nicht zugeordnete anzeigen",
    "Infocenter: alle anzeigen",
    "Infocenter: Aufgaben",
    "Infocenter: Finanzen",
    "Prüfstatus im Rechnungseingang bearbeiten",
    "Zahlungsfreigabe im Rechnungseingang",
    "Auftragsdisposition öffnen",
    "Auftragsdisposition bearbeiten",
    "Auftragsdisposition konfigurieren",
    "Lohnbuchungs-Werkzeug",
    "Adressen anlegen",
    "Adressen bearbeiten",
    "Adressen löschen",
    "SQL bearbeiten",
    "Projektsperre",
    "Datenschutz",
    "Adresslisten drucken",
};

// All tables get their full size here, so the getters read table entries from the start and the
// definitions' defaults serve only as a fallback for an index outside the table. FDokTypEntries is
// two-dimensional: option first, document kind second.
TVrOptions::TVrOptions()
    : FBaseDirEntries(kBaseDirEntriesCount),
      FBoolEntries(kBoolEntriesCount),
      FIntEntries(kIntEntriesCount),
      FDoubleEntries(kDoubleEntriesCount),
      FDreiDoubleEntries(kDreiDoubleEntriesCount),
      FStringEntries(kStringEntriesCount),
      FDokTypEntries(kDokTypEntriesCount, std::vector<TStringInfo>(kAllDokTypCount)) {
    FProgPath = rtl::ExtractFilePath(RunningProgramFile());
    FDisabledEditColor = 15263976;
    FEnabledEditColor = kClWindow;
}

TVrOptions::~TVrOptions() = default;

// Takes ownership of `ini`; the caller must not delete it. The global file is dropped first
// because it belongs to the previous local one, and Refresh then reads the options anew.
void TVrOptions::SetVarloIni(TVrIniFile* ini) {
    FGlobalIni.reset();
    FVarloIni.reset(ini);
    Refresh();
}

void TVrOptions::SetProgPath(std::string_view value) {
    // GetBaseDirEntry and the dictionary code append names directly to this path, so it must end
    // with a separator.
    FProgPath = IncludeBackslash(value);
}

// Runs `write` on the local file and, if `global` is set and such a file is open, a second time on
// the global one; the callback must therefore be repeatable. False means the value was not fully
// written, although the setters have already changed it in memory. If the local write throws, the
// global file is not tried. Standard exceptions end here, so callers need only look at the result.
bool TVrOptions::WriteThrough(bool global, const std::function<void(TVrIniFile&)>& write) {
    if (!FVarloIni) return false;
    try {
        write(*FVarloIni);
        if (global && FGlobalIni) write(*FGlobalIni);
        return true;
    } catch (const EIniWriteError&) {
        return false;  // shown by the ini file
    } catch (const std::exception& e) {
        ShowRuntimeMessage(MsgType::Error, e.what());
        return false;
    }
}

// --- typed options ---------------------------------------------------------------------------

bool TVrOptions::GetBoolEntry(TBoolEntries e) const {
    // The cast turns a negative index into a huge one, so a single comparison covers both ends of
    // the range. The other typed getters work the same way.
    return static_cast<std::size_t>(e) < FBoolEntries.size() ? FBoolEntries[e].Data : GetBoolDefEntry(e);
}
bool TVrOptions::GetBoolDefEntry(TBoolEntries e) const {
    // The range test has to come first, as it guards the table access; an index outside gives
    // false.
    return e < kBoolEntriesCount && BoolEntryDefs[e].Default;
}
// Tells where the entry is kept; the setters derive from it whether the global file is written
// too. An unknown index counts as fixed in the local file.
TEntryLocation TVrOptions::GetBoolLocation(TBoolEntries e) const {
    return static_cast<std::size_t>(e) < FBoolEntries.size() ? FBoolEntries[e].Loc : lLocalFixed;
}
// Pattern of the typed setters: an index outside the table changes nothing and returns false;
// otherwise the memory takes the value before the file does. False can thus also mean that the new
// value holds for this run but was not saved, for instance with no ini file open.
bool TVrOptions::SetBoolEntry(TBoolEntries e, bool value) {
    if (static_cast<std::size_t>(e) >= FBoolEntries.size()) return false;
    FBoolEntries[e].Data = value;
    const TBoolEntryDef& d = BoolEntryDefs[e];
    return WriteThrough(UsesGlobal(FBoolEntries[e].Loc),
                        [&](TVrIniFile& ini) { ini.WriteBool(OptionSectionNames[d.Section], d.Key, value); });
}

int TVrOptions::GetIntEntry(TIntEntries e) const {
    return static_cast<std::size_t>(e) < FIntEntries.size() ? FIntEntries[e].Data : GetIntDefEntry(e);
}
int TVrOptions::GetIntDefEntry(TIntEntries e) const {
    return e < kIntEntriesCount ? IntEntryDefs[e].Default : 0;
}
TEntryLocation TVrOptions::GetIntLocation(TIntEntries e) const {
    return static_cast<std::size_t>(e) < FIntEntries.size() ? FIntEntries[e].Loc : lLocalFixed;
}
bool TVrOptions::SetIntEntry(TIntEntries e, int value) {
    // Past this check the index is valid for both the value table and IntEntryDefs. There is no
    // comparison with the old value, so an unchanged number is written again.
    if (static_cast<std::size_t>(e) >= FIntEntries.size()) return false;
    FIntEntries[e].Data = value;
    const TIntEntryDef& d = IntEntryDefs[e];
    return WriteThrough(UsesGlobal(FIntEntries[e].Loc), [&](TVrIniFile& ini) {
        ini.WriteInteger(OptionSectionNames[d.Section], d.Key, value);
    });
}

double TVrOptions::GetDoubleEntry(TDoubleEntries e) const {
    return static_cast<std::size_t>(e) < FDoubleEntries.size() ? FDoubleEntries[e].Data
                                                               : GetDoubleDefEntry(e);
}
double TVrOptions::GetDoubleDefEntry(TDoubleEntries e) const {
    return e < kDoubleEntriesCount ? DoubleEntryDefs[e].Default : 0.0;
}
TEntryLocation TVrOptions::GetDoubleLocation(TDoubleEntries e) const {
    return static_cast<std::size_t>(e) < FDoubleEntries.size() ? FDoubleEntries[e].Loc : lLocalFixed;
}
bool TVrOptions::SetDoubleEntry(TDoubleEntries e, double value) {
    if (static_cast<std::size_t>(e) >= FDoubleEntries.size()) return false;
    FDoubleEntries[e].Data = value;
    const TDoubleEntryDef& d = DoubleEntryDefs[e];
    return WriteThrough(UsesGlobal(FDoubleEntries[e].Loc), [&](TVrIniFile& ini) {
        ini.WriteDouble(OptionSectionNames[d.Section], d.Key, value);
    });
}

std::string TVrOptions::GetStringEntry(TStringEntries e) const {
    return static_cast<std::size_t>(e) < FStringEntries.size() ? FStringEntries[e].Data
                                                               : GetStringDefEntry(e);
}
rtl::AnsiString TVrOptions::GetAnsiStringEntry(TStringEntries e) const {
    return rtl::AnsiString(GetStringEntry(e));
}
std::string TVrOptions::GetStringDefEntry(TStringEntries e) const {
    // A definition may have a null default; a std::string must not be built from a null pointer,
    // so that case gives an empty text.
    if (e >= kStringEntriesCount || !StringEntryDefs[e].Default) return {};
    return StringEntryDefs[e].Default;
}
TEntryLocation TVrOptions::GetStringLocation(TStringEntries e) const {
    return static_cast<std::size_t>(e) < FStringEntries.size() ? FStringEntries[e].Loc : lLocalFixed;
}
bool TVrOptions::SetStringEntry(TStringEntries e, std::string_view value) {
    if (static_cast<std::size_t>(e) >= FStringEntries.size()) return false;
    FStringEntries[e].Data = std::string(value);
    const TStringEntryDef& d = StringEntryDefs[e];
    // The client firm's name is always kept in both files.
    bool global = UsesGlobal(FStringEntries[e].Loc) || e == seMandant;
    return WriteThrough(
        global, [&](TVrIniFile& ini) { ini.WriteString(OptionSectionNames[d.Section], d.Key, value); });
}

// Each entry is a group of three numbers, picked by `i` from 0 to 2. Any other `i`, or an unknown
// entry, gives 0.0 instead of an access outside the group.
double TVrOptions::GetDreiDoubleEntry(TDreiDoubleEntries e, int i) const {
    if (static_cast<std::size_t>(e) >= FDreiDoubleEntries.size() || i < 0 || i > 2)
        return (e < kDreiDoubleEntriesCount && i >= 0 && i <= 2) ? DreiDoubleEntryDefs[e][i].Default : 0.0;
    return FDreiDoubleEntries[e][i].Data;
}
TEntryLocation TVrOptions::GetDreiDoubleLocation(TDreiDoubleEntries e, int i) const {
    if (static_cast<std::size_t>(e) >= FDreiDoubleEntries.size() || i < 0 || i > 2) return lLocalFixed;
    return FDreiDoubleEntries[e][i].Loc;
}
bool TVrOptions::SetDreiDoubleEntry(TDreiDoubleEntries e, int i, double value) {
    if (static_cast<std::size_t>(e) >= FDreiDoubleEntries.size() || i < 0 || i > 2) return false;
    FDreiDoubleEntries[e][i].Data = value;
    // Each of the three numbers has a definition of its own, with its own section and key, so only
    // the changed one is written.
    const TDoubleEntryDef& d = DreiDoubleEntryDefs[e][i];
    return WriteThrough(UsesGlobal(FDreiDoubleEntries[e][i].Loc), [&](TVrIniFile& ini) {
        ini.WriteDouble(OptionSectionNames[d.Section], d.Key, value);
    });
}

std::array<double, 3> TVrOptions::DefMatPAuf() const {
    return {GetDreiDoubleEntry(ddeDefMatPAuf, 0), GetDreiDoubleEntry(ddeDefMatPAuf, 1),
            GetDreiDoubleEntry(ddeDefMatPAuf, 2)};
}
std::array<double, 3> TVrOptions::DefEULohnVK() const {
    return {GetDreiDoubleEntry(ddeDefEULohnVK, 0), GetDreiDoubleEntry(ddeDefEULohnVK, 1),
            GetDreiDoubleEntry(ddeDefEULohnVK, 2)};
}
// Not stored anywhere: each call takes the three euro values and passes them through
// FromEuroRounded, so a change to ddeDefEULohnVK shows up at once and there is no setter to keep
// in step.
std::array<double, 3> TVrOptions::DefLohnVK() const {
    std::array<double, 3> v = DefEULohnVK();
    for (double& x : v)
        x = FromEuroRounded(2, x);
    return v;
}

// --- document-kind options -------------------------------------------------------------------

std::string TVrOptions::GetDokTypEntry(TDokTypEntries dte, TAllDokTyp dt) const {
    if (dte >= kDokTypEntriesCount || dt >= kAllDokTypCount) return {};
    // A null key marks an option this document kind does not have; it reads as empty, and
    // SetDokTypEntry refuses it.
    if (!DokTypEntryDefs[dte][dt].Key) return {};
    return FDokTypEntries[dte][dt].Data;
}
rtl::AnsiString TVrOptions::GetAnsiDokTypEntry(TDokTypEntries dte, TAllDokTyp dt) const {
    return rtl::AnsiString(GetDokTypEntry(dte, dt));
}
TEntryLocation TVrOptions::GetDokTypLocation(TDokTypEntries dte, TAllDokTyp dt) const {
    if (dte >= kDokTypEntriesCount || dt >= kAllDokTypCount) return lLocalFixed;
    return FDokTypEntries[dte][dt].Loc;
}

// Stores one option for a document kind and for the kinds that share its ini entry. Returns false
// without any change for an index out of range or a kind that lacks the option.
bool TVrOptions::SetDokTypEntry(TDokTypEntries dte, TAllDokTyp dt, std::string_view value) {
    if (dte >= kDokTypEntriesCount || dt >= kAllDokTypCount) return false;
    const TDokTypEntryDef& d = DokTypEntryDefs[dte][dt];
    if (!d.Key) return false;
    std::string v(value);
    // Form names are kept without their extension: "Angebot.frm" is stored as "Angebot".
    if (dte == dteDefDokForm) v = rtl::ChangeFileExt(v, "");
    TStringInfo& info = FDokTypEntries[dte][dt];
    // Kinds whose row names the same key in the same file share the stored value, so they
    // take the new one too (the invoice's number mask is also the credit note's and the
    // reminder's).
    for (int k = 0; k < kAllDokTypCount; ++k) {
        const TDokTypEntryDef& other = DokTypEntryDefs[dte][k];
        TStringInfo& o = FDokTypEntries[dte][k];
        // The edited kind itself always passes. For the others the null test must precede
        // SameText, and kinds kept in different files stay separate even under the same key,
        // because the write below does not reach both places alike.
        if (k != dt && (!other.Key || other.Section != d.Section || !rtl::SameText(other.Key, d.Key) ||
                        UsesGlobal(o.Loc) != UsesGlobal(info.Loc)))
            continue;
        o.Data = v;
        // DokTypName returns this copy for dteBau, blank included, so it has to follow whenever
        // the title changes, also through a kind that shares the key.
        if (dte == dteDokTitel && k == dteBau) FBauDokTypName = v + " ";
    }
    // One write is enough, since the kinds changed above name the same section and key.
    return WriteThrough(UsesGlobal(info.Loc),
                        [&](TVrIniFile& ini) { ini.WriteString(OptionSectionNames[d.Section], d.Key, v); });
}

std::string TVrOptions::DokTypName(TAllDokTyp dt) const {
    if (dt >= kAllDokTypCount) return {};
    // The title set by the user replaces the built-in name for this one kind only; before one is
    // known, the table serves it as well.
    if (dt == dteBau && !FBauDokTypName.empty()) return FBauDokTypName;
    return DokTypNames[dt];
}

namespace {

// Which flags of a list kind are fixed (flags 1..5); fs_True counts as free.
constexpr TTempDokFlagState kFixedFlags[9][5] = {
    {fs_FixedTrue, fs_False, fs_False, fs_False, fs_False},              // dtlKurz
    {fs_False, fs_False, fs_False, fs_False, fs_FixedTrue},              // dtlZeit
    {fs_FixedTrue, fs_False, fs_FixedTrue, fs_FixedTrue, fs_FixedTrue},  // dtlSumme
    {fs_False, fs_FixedTrue, fs_FixedTrue, fs_False, fs_FixedTrue},      // dtlMat
    {fs_False, fs_False, fs_False, fs_False, fs_False},                  // dtlLV
    {fs_False, fs_False, fs_False, fs_False, fs_False},                  // dtlML
    {fs_False, fs_False, fs_False, fs_False, fs_False},                  // dtlNoPP
    {fs_False, fs_False, fs_False, fs_FixedFalse, fs_False},             // dtlAufmass
    {fs_False, fs_FixedTrue, fs_FixedTrue, fs_FixedTrue, fs_FixedTrue},  // dtlKostenarten
};

// Besides sorting out other kinds, this check keeps `dokTyp - dtlKurz` within the nine rows of
// kFixedFlags. It relies on the list kinds standing together in the enum, in the order of those
// rows.
bool IsListKind(TAllDokTyp dt) {
    return dt >= dtlKurz && dt <= dtlKostenarten;
}

// Cuts "prefix;suffix;flags" at its first two semicolons: "L-;/x;TFFTF" gives "L-", "/x" and
// "TFFTF". With fewer than two semicolons it returns false and leaves the outputs as they were.
bool SplitTempOpt(const std::string& text, std::string& prefix, std::string& suffix, std::string& flags) {
    std::size_t a = text.find(';');
    if (a == std::string::npos) return false;
    std::size_t b = text.find(';', a + 1);
    if (b == std::string::npos) return false;
    prefix = text.substr(0, a);
    suffix = text.substr(a + 1, b - a - 1);
    flags = text.substr(b + 1);
    return true;
}

}  // namespace

// Fills `opt` from two options of the kind: the form name and the packed text that WriteTempDokOpt
// makes. For a kind that is no list `opt` stays untouched.
void TVrOptions::ReadTempDokOpt(TAllDokTyp dokTyp, TTempDokTypOpt& opt) const {
    if (!IsListKind(dokTyp)) return;
    opt.Formular = GetDokTypEntry(dteDefDokForm, dokTyp);
    std::string flags;
    if (!SplitTempOpt(GetDokTypEntry(dteTempDokOpt, dokTyp), opt.Prefix, opt.Suffix, flags)) {
        const char* def = DokTypEntryDefs[dteTempDokOpt][dokTyp].Default;
        // SplitTempOpt does not touch its outputs on failure, so without clearing them, old
        // contents of `opt` would survive when the default cannot be split either.
        opt.Prefix.clear();
        opt.Suffix.clear();
        flags.clear();
        SplitTempOpt(def ? def : "", opt.Prefix, opt.Suffix, flags);
    }
    // This order is that of the flag letters, of the columns in kFixedFlags and of the arguments
    // in WriteTempDokOpt; all of them have to change together.
    TTempDokFlagState* states[5] = {&opt.ShortText, &opt.HideTextLines, &opt.HideJUMPos, &opt.HideAufmass,
                                    &opt.HideNewPage};
    for (int n = 0; n < 5; ++n) {
        // A fixed flag overrides the stored letter, and a missing letter reads as fs_False. For
        // dtlKurz the stored "FTFFF" gives fs_FixedTrue, fs_True and three times fs_False.
        TTempDokFlagState fixed = kFixedFlags[dokTyp - dtlKurz][n];
        if (fixed == fs_FixedFalse || fixed == fs_FixedTrue)
            *states[n] = fixed;
        else
            *states[n] =
                (static_cast<std::size_t>(n) < flags.size() && IsTrueCharAnsi(flags[n])) ? fs_True : fs_False;
    }
}

void TVrOptions::WriteTempDokOpt(TAllDokTyp dokTyp, const TTempDokTypOpt& opt) {
    if (!IsListKind(dokTyp)) return;
    SetDokTypEntry(dteDefDokForm, dokTyp, opt.Formular);
    // Only the truth value is saved. That a flag is fixed is not lost by this, as ReadTempDokOpt
    // takes it from kFixedFlags again.
    auto tf = [](TTempDokFlagState s) { return (s == fs_True || s == fs_FixedTrue) ? "T" : "F"; };
    // Semicolons in prefix and suffix become commas because the semicolon separates the fields:
    // "A;B" is saved as "A,B". Otherwise the text would split at the wrong place when read.
    std::string text =
        rtl::Format("%s;%s;%s%s%s%s%s", rtl::StringReplace(opt.Prefix, ";", ",", rtl::rfReplaceAll),
                    rtl::StringReplace(opt.Suffix, ";", ",", rtl::rfReplaceAll), tf(opt.ShortText),
                    tf(opt.HideTextLines), tf(opt.HideJUMPos), tf(opt.HideAufmass), tf(opt.HideNewPage));
    SetDokTypEntry(dteTempDokOpt, dokTyp, text);
}

// --- directories -----------------------------------------------------------------------------

std::string TVrOptions::GetBaseDirEntry(TBaseDirEntries bde) const {
    // The local base is the program directory itself and follows SetProgPath; its slot in the
    // table is not used.
    if (bde == bdeLocal) return FProgPath;
    return bde < kBaseDirEntriesCount ? FBaseDirEntries[bde] : std::string();
}

bool TVrOptions::SetBaseDirEntry(TBaseDirEntries bde, std::string_view value) {
    // bdeLocal has no entry of its own in the ini file, so it cannot be set here.
    if (bde == bdeLocal || bde >= kBaseDirEntriesCount) return false;
    // In memory the path ends with a separator, in the file it does not: " /daten " is held as
    // "/daten/" and saved as "/daten".
    FBaseDirEntries[bde] = IncludeBackslash(value);
    // The data directory lies below this base, so the DokName_12 value read from the old dir.ini
    // no longer applies; 0 makes UseDokName_12 read it again.
    if (bde == bdeBeweg) FUseDokName_12 = 0;
    std::string stored = ExcludeBackslash(FBaseDirEntries[bde]);
    return WriteThrough(false, [&](TVrIniFile& ini) {
        ini.WriteString(OptionSectionNames[BaseDirDefs[bde].Section], BaseDirDefs[bde].Key, stored);
    });
}

std::string TVrOptions::GetBaseDirBezeichnung(TBaseDirEntries bde) const {
    if (bde >= kBaseDirEntriesCount || !BaseDirDefs[bde].Description) return {};
    return BaseDirDefs[bde].Description;
}

std::string TVrOptions::GetDirEntry(TDirEntries de) const {
    if (de >= kDirEntriesCount) return {};
    std::string base;
    // These two lie beside the open ini file, so ini files in different directories do not share
    // them. Without an ini file the program directory takes its place.
    if (de == deTemp || de == deLocalConfig)
        base = FVarloIni ? rtl::ExtractFilePath(FVarloIni->FileName()) : FProgPath;
    else
        base = GetBaseDirEntry(DirEntryRecs[de].BDE);
    base = rtl::IncludeTrailingPathDelimiter(base);
    // The suite's directories come from a case-insensitive world: take the one that is there.
    return rtl::IncludeTrailingPathDelimiter(rtl::ResolveFileName(base, DirEntryRecs[de].FixedDir));
}

// --- smaller settings ------------------------------------------------------------------------

std::string TVrOptions::GetWaehrung(bool isEuro) const {
    if (!isEuro) return GetStringEntry(seLandeswaehrung);
    // The sign goes before the configured text; if that text is empty, "EUR" makes sure that
    // amounts never stand without a currency.
    if (GetBoolEntry(beUseEuroSign)) return "€";
    std::string s = GetStringEntry(seEuroString);
    return s.empty() ? std::string("EUR") : s;
}

std::string TVrOptions::GetFreiFeldText(int index) const {
    return (index >= 1 && index <= 10) ? FFreiFeldText[index - 1] : std::string();
}

// Callers and ini keys count from 1, the array from 0: index 3 is element 2 and the key
// "FreiFeldText_3". The value goes to the local file only.
bool TVrOptions::SetFreiFeldText(int index, std::string_view value) {
    if (index < 1 || index > 10) return false;
    FFreiFeldText[index - 1] = std::string(value);
    return WriteThrough(false, [&](TVrIniFile& ini) {
        ini.WriteString("Konstanten", "FreiFeldText_" + std::to_string(index), value);
    });
}

double TVrOptions::GetMahnGeb(int stufe, bool euro) const {
    // Level 4 has no fee of its own and reads that of level 3; SetMahnGeb accepts 0 to 3 only.
    if (stufe == 4) stufe = 3;
    if (stufe < 0 || stufe > 3) return 0;
    return FMahnGeb[stufe][euro ? 1 : 0];
}

bool TVrOptions::SetMahnGeb(int stufe, bool euro, double value) {
    if (stufe < 0 || stufe > 3) return false;
    double& stored = FMahnGeb[stufe][euro ? 1 : 0];
    // An unchanged fee is not written and counts as success, even with no ini file open. NaN is
    // unequal to everything, so it is treated as a change.
    if (!(value != stored || std::isnan(value) || std::isnan(stored))) return true;
    stored = value;
    // The umlaut is part of the key in existing ini files, for example "MahnGebührEuro_2"; another
    // spelling would no longer find the saved fees.
    std::string key = (euro ? "MahnGebührEuro_" : "MahnGebühr_") + std::to_string(stufe);
    return WriteThrough(false, [&](TVrIniFile& ini) { ini.WriteDouble("Defaultwerte", key, value); });
}

std::string TVrOptions::GetSpellCheckCustomDict(int index) const {
    return (index >= 1 && index <= 5) ? FSpellCheckCustomDict[index - 1] : std::string();
}

namespace {

// A typed dictionary name names a file of the program directory only when it is a plain
// file name: no separator, no "." or "..", no control character.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Without the cast, bytes of UTF-8 letters such as ü would be negative where char is signed
    // and would be taken for control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

// Stores the name and, if it is a plain file name, first makes an empty dictionary for it. A name
// that fails the test is still stored; only the file is not made.
bool TVrOptions::SetSpellCheckCustomDict(int index, std::string_view value) {
    if (index < 1 || index > 5) return false;
    if (!rtl::Trim(value).empty() && IsPlainFileName(value)) {
        std::string file = FProgPath + std::string(value) + ".";
        // An existing dictionary must not be replaced by an empty one.
        if (!rtl::FileExists(file)) {
            try {
                rtl::WriteFileAtomic(file, "");
            } catch (const std::exception&) {
                // A dictionary file that cannot be made is not worth a message.
            }
        }
    }
    FSpellCheckCustomDict[index - 1] = std::string(value);
    return WriteThrough(false, [&](TVrIniFile& ini) {
        ini.WriteString("Konstanten", "SpellCheckCustomDict_" + std::to_string(index), value);
    });
}

double TVrOptions::GetLohnStdStunden(int index) const {
    return (index >= 1 && index <= 7) ? FLohnStdStunden[index - 1] : 0.0;
}

bool TVrOptions::SetLohnStdStunden(int index, double value) {
    if (index < 1 || index > 7) return false;
    double& stored = FLohnStdStunden[index - 1];
    // Differences within the tolerance count as no change, so noise from floating-point arithmetic
    // does not cause a write; the stored number then stays as it is.
    if (IsNearZero(1e-7, stored - value)) return true;
    stored = value;
    return WriteThrough(false, [&](TVrIniFile& ini) {
        ini.WriteDouble("Lohn", "StdStunden_" + std::to_string(index), value);
    });
}

// Unlike the numbered texts above, these names count from 0 to 2, and so do their keys,
// "PreisBez_0" to "PreisBez_2".
std::string TVrOptions::GetPreisBez(int index) const {
    return (index >= 0 && index <= 2) ? FPreisBez[index] : std::string();
}

bool TVrOptions::SetPreisBez(int index, std::string_view value) {
    if (index < 0 || index > 2) return false;
    FPreisBez[index] = std::string(value);
    // One location serves all three names, so they are kept together in the same files.
    return WriteThrough(UsesGlobal(FPreisBezLoc), [&](TVrIniFile& ini) {
        ini.WriteString("Konstanten", "PreisBez_" + std::to_string(index), value);
    });
}

void TVrOptions::FillPreisBezItems(rtl::TStringList* s) const {
    if (!s) return;
    // The names are added in index order, so the position of an item in the list is the index for
    // GetPreisBez. The update bracket bundles the change notifications.
    s->BeginUpdate();
    s->Clear();
    for (const auto& name : FPreisBez)
        s->Add(name);
    s->EndUpdate();
}

// 255 stands for "no right needed" and is granted to everyone. A number outside the table is
// refused, and the message then shows an empty function name. The message appears only on refusal
// and only if `showDialog` is set.
bool TVrOptions::UserHatRecht(int right, bool showDialog) const {
    if (right == 255) return true;
    bool result = right >= 0 && right < kUserRechteCount && FUserRec.RechteArray[right];
    if (!result && showDialog) {
        std::string name = (right >= 0 && right < kUserRechteCount) ? UserRechteNames[right] : std::string();
        ShowRuntimeMessage(MsgType::Information,
                           rtl::Format("Entsprechend den Einstellungen in der Benutzerverwaltung\r\n"
                                       "sind Sie nicht berechtigt,\r\ndie Funktion \"%s\" auszuführen.",
                                       name));
    }
    return result;
}

std::string TVrOptions::MandantNr() const {
    if (!FVarloIni) return {};
    std::string name = rtl::ChangeFileExt(rtl::ExtractFileName(FVarloIni->FileName()), "");
    // The search runs on an uppercase copy so that the spelling of the file name does not matter,
    // while the cut is made in the original: "Varlo02.ini" gives "02". A name without that part is
    // returned whole.
    std::string upper = rtl::UpperCase(name);
    std::size_t p = upper.find("VARLO");
    if (p != std::string::npos) name.erase(p, 5);
    return name;
}

std::string TVrOptions::DirIniFile(TDirEntries de) const {
    return rtl::ResolveFileName(GetDirEntry(de), "dir.ini");
}

// FUseDokName_12 has three states: 0 is not read yet, a negative number means the key is absent, a
// positive one means switched on. The default -1 keeps a missing key from being looked up in the
// file on each call.
bool TVrOptions::UseDokName_12() {
    if (FUseDokName_12 == 0) {
        rtl::TIniFile dirIni(DirIniFile(deDaten));
        FUseDokName_12 = dirIni.ReadInteger("Konstanten", "DokName_12", -1);
    }
    return FUseDokName_12 > 0;
}

void TVrOptions::SetUseDokName_12(bool value) {
    // Works in one direction only: false is ignored, and a date once set is not replaced by a
    // later one.
    if (!value || UseDokName_12()) return;
    // The whole day number of today serves as the mark; being positive, it makes UseDokName_12
    // return true.
    FUseDokName_12 = static_cast<std::int32_t>(std::floor(rtl::Date()));
    WriteIniValueChecked("Konstanten", "DokName_12", std::to_string(FUseDokName_12), DirIniFile(deDaten));
}

std::string TVrOptions::GetLastDokName_8(TAllDokTyp dt) {
    // The section is read once, on first use, and then answered from the list; SetLastDokName_8
    // keeps the list up to date.
    if (!FLastDokName_8) {
        FLastDokName_8 = std::make_unique<rtl::TStringList>();
        rtl::TIniFile dirIni(DirIniFile(deDaten));
        dirIni.ReadSectionValues("LastDokName_8", *FLastDokName_8);
    }
    // These two kinds have no entry of their own here and read the one of dtProj.
    if (dt == dteBau || dt == dteResPlan) dt = dtProj;
    return FLastDokName_8->Values(std::string(1, DokTypLetter(dt)));
}

void TVrOptions::SetLastDokName_8(TAllDokTyp dt, std::string_view value) {
    std::string name(1, DokTypLetter(dt));
    // If the list is not loaded yet, nothing needs updating: the first read fetches the section
    // from the file written below.
    if (FLastDokName_8) FLastDokName_8->SetValue(name, value);
    WriteIniValueChecked("LastDokName_8", name, value, DirIniFile(deDaten));
}

}  // namespace runtime
