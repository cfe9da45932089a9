// The files of a register row, what a delete takes with it (files, the library's links) and how
// a row is handed to the sibling programs that edit it.

#include <filesystem>
#include <system_error>

#include "documents/TabDok.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Keys.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DdeCommands.h"
#include "runtime/DokNr.h"
#include "runtime/ModuleStart.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"

namespace documents {

using runtime::TAllDokTyp;

namespace {

// A part of a file name taken from a row: no wild card, no separator, no drive, no way up.
bool IsPlainNamePart(std::string_view s) {
    // An empty part must be refused, because the masks append ".*" to it: an empty NAME would give
    // a mask that no longer belongs to one document.
    if (s.empty()) return false;
    for (char c : s)
        if (c == '*' || c == '?' || c == '/' || c == '\\' || c == ':') return false;
    // Two dots are refused anywhere in the part, so "a..b" fails although it is no way up;
    // "brief.txt" passes.
    return s.find("..") == std::string_view::npos;
}

// Finds a separator or drive colon at any place, while HasDrive asks only how the text begins.
bool HasPath(std::string_view s) {
    return s.find_first_of("/\\:") != std::string_view::npos;
}

// A drive or an absolute path: "C:...", "\\server...", "/...".
bool HasDrive(std::string_view s) {
    return (s.size() >= 2 && s[1] == ':') || (!s.empty() && (s[0] == '/' || s[0] == '\\'));
}

// The result ends in a delimiter, so callers can append a file name directly.
std::string Dir(runtime::TDirEntries de) {
    return rtl::IncludeTrailingPathDelimiter(runtime::Suite().DirEntry(de));
}

// The length of a document or project key: AV90001 has seven characters, and the NAME column holds
// twelve. Code that replaces the first letter of a key relies on this check to rule out an empty
// string.
bool Between7And12(const std::string& s) {
    return s.size() >= 7 && s.size() <= 12;
}

// Row data that goes into a command line of a sibling program: a "|" or a line break would
// start another field or command.
bool FitsCommandLine(std::string_view s) {
    return s.find_first_of("|\r\n") == std::string_view::npos;
}

// Each command is one line.
bool NoLineBreaks(const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
        if (l.find_first_of("\r\n") != std::string::npos) return false;
    return true;
}

TDokHandOver builtInHandOver;
// Null means that the built-in hand-over is used. The pointer is not owned, so an object set here
// must live until it is replaced or reset.
TDokHandOver* currentHandOver = nullptr;

}  // namespace

// A value without a case gives an empty name.
std::string DokProgramExe(TDokProgram program) {
    switch (program) {
        case TDokProgram::Dokument:
            return "VrDokument";
        case TDokProgram::Text:
            return "VrText";
        case TDokProgram::Aufmass:
            return "VrAufmass";
        case TDokProgram::Holzliste:
            return "VrHolzliste";
        case TDokProgram::Vertrag:
            return "VrVertrag";
        case TDokProgram::Bautagebuch:
            return "VrBautagebuch";
        case TDokProgram::RessourcenPlan:
            return "VrResPlan";
        case TDokProgram::TabrixReader:
            return "TabrixReader";
        case TDokProgram::Nachkalkulation:
            return "VrNachkalk";
        case TDokProgram::Preisspiegel:
            return "VrPreisspiegel";
        case TDokProgram::Kalkulation:
            return "VrKalkulation";
    }
    return {};
}

// The built-in hand-over turns the program into its executable name and passes the call on to the
// runtime. The register's methods go through DokHandOver() for this, so replacing that object
// redirects them all.
bool TDokHandOver::SendDdeCommands(TDokProgram program, const std::vector<std::string>& lines) {
    return runtime::SendDdeCommands(DokProgramExe(program), &lines);
}

bool TDokHandOver::DdeNewDocument(TAllDokTyp kind, const std::string& kunde, const std::string& projekt) {
    return runtime::DdeNewDocument(kind, kunde, projekt);
}

bool TDokHandOver::DdeOpenDocument(TAllDokTyp kind, const std::string& name,
                                   const std::vector<std::string>& lines, bool readOnly) {
    return runtime::DdeOpenDocument(kind, name, lines, readOnly, 0);
}

bool TDokHandOver::StartProgram(const std::string& dir, const std::string& exe,
                                const std::vector<std::string>& args) {
    // Results from 32 up count as a successful start, lower ones as an error: 31 gives false, 32
    // gives true.
    return runtime::StartModule(rtl::IncludeTrailingPathDelimiter(dir) + exe, args) >= 32;
}

bool TDokHandOver::OpenFile(const std::string& file) {
    return runtime::OpenDocumentFile(file);
}

// Looks up the current object at each call, so a hand-over set later takes effect at once. Callers
// should not keep the reference across a call of SetDokHandOver.
TDokHandOver& DokHandOver() {
    return currentHandOver ? *currentHandOver : builtInHandOver;
}

// Passing null brings back the built-in hand-over.
void SetDokHandOver(TDokHandOver* handOver) {
    currentHandOver = handOver;
}

// --- Files -----------------------------------------------------------------------------------

std::string TNbxDokumentTable::DokFileMask(TAllDokTyp kind) {
    // The mask decides which files are deleted with the row or go into its archive, so it must not
    // reach beyond the files of this document. It is built from the current row, and an empty
    // result means that the row has no files to handle. Row values enter it only after the
    // plain-name check.
    const std::string name = GetTrimString("NAME");
    if (name.find('*') != std::string::npos) return {};
    const bool nameOk = IsPlainNamePart(name);
    switch (kind) {
        case runtime::dtProj:
            // No directory here: DoAfterDelete needs this mask just to get the project number
            // back, as PV90001.$$$ yields PV90001. An empty mask would end the cascade before the
            // links of the project are removed.
            return nameOk ? name + ".$$$" : std::string();
        case runtime::dtNaka:
            return nameOk ? Dir(runtime::deNKalk) + name + ".*" : std::string();
        case runtime::dtText: {
            // A text kept elsewhere (with its own path) is not the register's to delete.
            std::string t = GetTrimString("TYPUNDNR");
            return IsPlainNamePart(t) ? Dir(runtime::deTexte) + t : std::string();
        }
        case runtime::dteFrmd: {
            std::string t = GetTrimString("TYPUNDNR");
            // A title with its own path lies outside the folder for foreign files and gets no
            // mask, so deleting the row leaves that file alone.
            if (HasPath(t) || !IsPlainNamePart(t)) return {};
            // Links are not followed: a delete then removes the link itself and not the file it
            // points to.
            return GetFullFremdFileName(false);
        }
        case runtime::dteVert:
        case runtime::dteAnl:
        case runtime::dteAuft:
            return {};
        case runtime::dteMahn:
            return nameOk ? Dir(runtime::deDaten) + "Mahnungen/" + name + ".TX" : std::string();
        case runtime::dteExtCalc:
            return nameOk && Between7And12(name) ? Dir(runtime::deDaten) + name + "???.*" : std::string();
        default:
            if (kind >= 22) return {};
            // Takes the files that share the number and differ in the extension, as AV90001.dbf
            // and AV90001.cdx do for AV90001.*.
            return nameOk ? Dir(runtime::deDaten) + name + ".*" : std::string();
    }
}

// Finds the file of a foreign row. A title with a drive or an absolute path is used as it stands;
// otherwise the file is looked for in a folder named after the project or the customer. Rows of
// other kinds, an empty title or an unusable folder give an empty string, which callers must
// check. The file itself need not exist.
std::string TNbxDokumentTable::GetFullFremdFileName(bool expandLinks) {
    if (DokTypOfId(GetString("ID")) != runtime::dteFrmd) return {};
    std::string t = GetTrimString("TYPUNDNR");
    if (t.empty()) return {};
    std::string file;
    if (HasDrive(t)) {
        file = t;
    } else {
        std::string name = GetTrimString("NAME");
        bool projectFile = false;
        // A number made of P and seven digits, such as P2109001, marks a file kept under its
        // project. Other numbers, such as 4711, lead to the customer's folder. The length test
        // comes first, so the loop below can read positions 1 to 7.
        if (name.size() == 8 && name[0] == 'P') {
            bool digits = true;
            for (std::size_t i = 1; i < 8; ++i)
                digits = digits && name[i] >= '0' && name[i] <= '9';
            projectFile = digits;
        }
        std::string folder = GetTrimString(projectFile ? "PROJNAME" : "KUNDE");
        // The folder comes from the row too: it must stay one folder below the foreign files.
        if (!IsPlainNamePart(folder) || t.find("..") != std::string::npos) return {};
        file = Dir(runtime::deFremd) + folder + "/" + t;
    }
    if (expandLinks && rtl::SameText(rtl::ExtractFileExt(file), ".lnk")) {
        // The links of this system are symbolic links.
        std::error_code ec;
        // With an error code the call does not throw. If the file is missing or is no symbolic
        // link, the path found so far stays the result.
        std::filesystem::path target = std::filesystem::read_symlink(file, ec);
        if (!ec) {
            // A relative target counts from the folder of the link, not from the working
            // directory: a link in /fremd/10001 to ../10002/b.pdf leads to /fremd/10002/b.pdf.
            if (target.is_relative()) target = std::filesystem::path(file).parent_path() / target;
            file = target.lexically_normal().string();
        }
    }
    return file;
}

// Project folders are foreign rows whose number begins with a slash. A slash further on, as in
// "12/4711", does not count.
bool TNbxDokumentTable::IsProjOrdner() {
    return DokTypOfId(GetString("ID")) == runtime::dteFrmd && GetTrimString("NAME").rfind('/', 0) == 0;
}

// Adds a project folder as a row of its own, with today's date. It reports nothing back: a project
// number of the wrong length or an error while writing simply leaves the register without the new
// row.
void TNbxDokumentTable::InsertProjOrdner(const std::string& projNr, TAllDokTyp bezugTyp,
                                         const std::string& bezugNr, const std::string& kunde,
                                         const std::string& betreff) {
    if (!Between7And12(projNr)) return;
    TAllDokTyp refKind = bezugTyp;
    std::string refNr = bezugNr;
    // Without a reference the folder refers to its own project, so kind and number must be
    // replaced together.
    if (refNr.empty()) {
        refKind = runtime::dtProj;
        refNr = projNr;
    }
    DisableControls();
    try {
        if (Append()) {
            ReplaceString("ID", std::string(1, runtime::DokTypLetter(runtime::dteFrmd)));
            // The slash is the mark that IsProjOrdner and DokBezugDisplayText look for.
            ReplaceString("NAME", MakeFremdUniqueNr('/'));
            ReplaceString("PROJNAME", projNr);
            ReplaceString("BEZUGID", std::string(1, runtime::DokTypLetter(refKind)));
            ReplaceString("BEZUGNAME", refNr);
            ReplaceString("KUNDE", kunde);
            ReplaceString("BETREFF", betreff);
            ReplaceDate("DATUM", rtl::Date());
            Post();
        }
    } catch (...) {
    }
    // If an exception or a failed Post left the new row half filled, it is dropped here. This
    // comes before the controls are switched on again, so that the list does not show it.
    if (State() == tables::TDataSetState::dsInsert) Cancel();
    EnableControls();
}

// --- Delete cascade ----------------------------------------------------------------------------

void TNbxDokumentTable::DoBeforeDelete() {
    // First half of the delete: kind and mask are noted while the row can still be read, because
    // DoAfterDelete no longer has it.
    TNbxArchivADSTable::DoBeforeDelete();
    DokTypToDelete = GetDokTyp();
    DokFileMaskToDelete = DokFileMask(DokTypToDelete);
    // These links hang on the project number, which is in the row and not in the mask, so they
    // have to go now.
    if (DokTypToDelete == runtime::dteResPlan)
        runtime::BraskoData().BraskoDeleteResPlanLinks(GetTrimString("PROJNAME"));
}

// Second half of the delete: removes the files and tells the library, working only from what
// DoBeforeDelete noted.
void TNbxDokumentTable::DoAfterDelete() {
    TNbxArchivADSTable::DoAfterDelete();
    const TAllDokTyp kind = DokTypToDelete;
    const std::string mask = DokFileMaskToDelete;
    // The notes are copied and cleared before any work starts, so a later delete cannot act on the
    // files of this one.
    DokTypToDelete = runtime::dtProj;
    DokFileMaskToDelete.clear();
    // An empty mask ends the whole cascade, including the calls to the library, because the
    // document number below is taken from the mask.
    if (mask.empty()) return;
    // Wins back the number: a mask ending in /AV90001.* loses its directory and extension and
    // leaves AV90001.
    const std::string b = rtl::UpperCase(rtl::ChangeFileExt(rtl::ExtractFileName(mask), ""));
    // Documents derived from another share its number and differ in the first letter, so the key
    // of the sibling is made by replacing that letter. The check for an empty string guards the
    // write to s[0].
    auto withPrefix = [&](TAllDokTyp other) {
        std::string s = b;
        if (!s.empty()) s[0] = runtime::DokTypPrefixLetter(other);
        return s;
    };
    auto& lib = runtime::BraskoData();
    try {
        if ((kind >= 1 && kind <= 12) || (kind >= 16 && kind <= 21)) {
            const std::string dir = rtl::ExtractFilePath(mask);
            // FindFiles runs once before the loop, so deleting does not disturb the walk through
            // the names.
            for (const std::string& f : rtl::FindFiles(dir, rtl::ExtractFileName(mask)))
                rtl::DeleteFile(dir + f);
        }
        switch (kind) {
            case runtime::dtProj:
                lib.BraskoDeleteProjLinks(b);
                break;
            // An offer takes two derived kinds with it, an order confirmation one. Their keys
            // carry another first letter, so the number of the deleted document would not find
            // them.
            case runtime::dtAng:
                lib.BraskoDeleteDokLinks(runtime::dtePreisAng, withPrefix(runtime::dtePreisAng));
                lib.BraskoDeleteDokLinks(runtime::dteExtCalc, withPrefix(runtime::dteExtCalc));
                break;
            case runtime::dtAB:
                lib.BraskoDeleteDokLinks(runtime::dtePreisAB, withPrefix(runtime::dtePreisAB));
                break;
            case runtime::dtRng:
            case runtime::dtGut:
                lib.BraskoDeleteGutLinks(b);
                break;
            default:
                break;
        }
        // The three updates go to overlapping groups of kinds. An order confirmation gets all of
        // them, an offer the second and third, and a dtFrei document the second alone; a new kind
        // has to be placed in each condition separately.
        if (kind == runtime::dtAB || kind == runtime::dtRng || kind == runtime::dtGut)
            lib.BraskoDokUpdateA(kind, b, 1);
        if (kind == runtime::dtAng || kind == runtime::dtAB || kind == runtime::dtRng ||
            kind == runtime::dtGut || kind == runtime::dtFrei)
            lib.BraskoDokUpdateB(kind, b, 1);
        if (kind == runtime::dtAng || kind == runtime::dtAB || kind == runtime::dtRng ||
            kind == runtime::dtGut)
            lib.BraskoSerienNrDokUpdate(kind, b, 1);
        if (kind == runtime::PlannerDokTyp()) lib.BraskoDokDeleted(kind, b, 1);
    } catch (...) {
        // The row is gone; what could not be told is not told twice.
    }
}

// --- Offering actions ---------------------------------------------------------------------------

bool TNbxDokumentTable::DDECanNewDok(TAllDokTyp kind) {
    switch (kind) {
        case runtime::dtAng:
        case runtime::dtAB:
        case runtime::dtRng:
        case runtime::dtBst:
        case runtime::dtNaka:
        case runtime::dtLief:
        case runtime::dtText:
        case runtime::dtFrei:
        case runtime::dtAufm:
        case runtime::dteAuft:
            return true;
        case runtime::dteBau:
        case runtime::dteResPlan: {
            // One construction diary and one resource plan per project.
            std::string proj = GetTrimString("PROJNAME");
            // Also makes sure that proj is not empty before its first letter is replaced.
            if (!Between7And12(proj) || !IsPlainNamePart(proj)) return false;
            // The file carries the project number with another first letter: PV90001 leads to
            // TV90001.dbf for the diary and CV90001.xml for the plan. If it exists, the project
            // already has its one document.
            proj[0] = kind == runtime::dteBau ? 'T' : 'C';
            const std::string file = proj + (kind == runtime::dteBau ? ".dbf" : ".xml");
            return !rtl::FileExists(rtl::ResolveFileName(Dir(runtime::deDaten), file));
        }
        default:
            return false;
    }
}

bool TNbxDokumentTable::DDECanOpenDok() {
    // Must come first, as the kind and the fields below are read from the current row.
    if (!Engine().IsOpen() || TableIsEmpty()) return false;
    const TAllDokTyp kind = GetDokTyp();
    switch (kind) {
        case runtime::dtRng:
            return !GetLogical("FREMD");
        case runtime::dtNaka:
            // The recalculation is opened by project number and not by its own, so a row without a
            // usable project cannot be opened.
            return Between7And12(GetTrimString("PROJNAME"));
        case runtime::dteFrmd:
            // A project folder is a foreign row without a file behind it.
            return !IsProjOrdner();
        case runtime::dteMahn: {
            std::string name = GetTrimString("NAME");
            // The name becomes part of a path, so it is checked before the file is looked for.
            return IsPlainNamePart(name) &&
                   rtl::FileExists(rtl::ResolveFileName(Dir(runtime::deDaten) + "Mahnungen/", name + ".TX"));
        }
        case runtime::dteExtCalc:
            return false;
        default:
            return kind < 22;
    }
}

// The source must be a convertible kind that can be opened, since the conversion runs through
// DDEOpenDok. A dtGut document comes from an invoice alone. A text is possible for any row, even a
// project folder, because it only takes over the reference and the address.
bool TNbxDokumentTable::DDECanConvertTo(TAllDokTyp target) {
    const TAllDokTyp kind = GetDokTyp();
    const bool convertible = kind == runtime::dtAng || kind == runtime::dtAB || kind == runtime::dtRng ||
                             kind == runtime::dtBst || kind == runtime::dtGut || kind == runtime::dtLief ||
                             kind == runtime::dtFrei;
    switch (target) {
        case runtime::dtAng:
        case runtime::dtAB:
        case runtime::dtRng:
        case runtime::dtLief:
        case runtime::dtFrei:
            return DDECanOpenDok() && convertible;
        case runtime::dtGut:
            return DDECanOpenDok() && kind == runtime::dtRng;
        case runtime::dtText:
            return true;
        default:
            return false;
    }
}

// --- Hand-over ----------------------------------------------------------------------------------

namespace {

// Always returns false, so that callers can show the message and leave with one statement.
bool RefuseRowData() {
    runtime::ShowRuntimeMessage(runtime::MsgType::Information,
                                "Das Dokument kann nicht übergeben werden:\r\ndie Dokumentdaten enthalten "
                                "ein Zeichen, das die Übergabe nicht erlaubt (| oder Zeilenumbruch).");
    return false;
}

// Checks for line breaks alone, because the "|" is a legal separator in a finished command. Row
// values must therefore pass FitsCommandLine before they are built into a line; afterwards a
// foreign "|" can no longer be told from a real one.
bool Send(TDokProgram program, const std::vector<std::string>& lines) {
    if (!NoLineBreaks(lines)) return RefuseRowData();
    return DokHandOver().SendDdeCommands(program, lines);
}

}  // namespace

// Creates a document by handing customer and project to the program in charge. The checks run from
// the kind over the characters to the customer, and nothing is started until they have passed.
bool TNbxDokumentTable::DDENewDok(TAllDokTyp kind, const std::string& kunde, const std::string& projekt,
                                  bool checkInteressent) {
    if (!DDECanNewDok(kind)) return false;
    if (!FitsCommandLine(kunde) || !FitsCommandLine(projekt)) return RefuseRowData();
    // For someone who is only a prospect, just the kinds excluded here may be created, such as an
    // offer or a text; an invoice is refused with a message. If the address cannot be read, the
    // check does not hold up the call.
    if (checkInteressent && kind != runtime::dtProj && kind != runtime::dtAng && kind != runtime::dtText &&
        kind != runtime::dtFrei && kind != runtime::dteFrmd) {
        runtime::TAdressenRec adr{};
        adr.Nr = kunde;
        if (runtime::BraskoData().BraskoReadAdresse(adr, 0) && (adr.ID == 'I' || adr.ID == 'i')) {
            // The kind may lie beyond the word table, and the message then goes without the plural
            // ending.
            std::string plural = kind < runtime::kAllDokTypCount ? runtime::DokTypPlural[kind] : "";
            runtime::ShowRuntimeMessage(runtime::MsgType::Information,
                                        rtl::Trim(DokumentKindName(kind)) + plural +
                                            "können für einen Interessenten nicht erstellt werden.");
            return false;
        }
    }
    auto& h = DokHandOver();
    switch (kind) {
        case runtime::dtAng:
        case runtime::dtAB:
        case runtime::dtRng:
        case runtime::dtBst:
        case runtime::dtGut:
        case runtime::dtLief:
        case runtime::dtFrei:
            return h.DdeNewDocument(kind, kunde, projekt);
        case runtime::dtNaka: {
            if (kunde.size() != 5 || !Between7And12(projekt)) return false;
            runtime::TDokumentRec rec{};
            rec.DokTyp = runtime::dtNaka;
            // The recalculation has the number of its project with N in front: PV90001 becomes
            // NV90001. If a document with that key can be read, there is one already and a second
            // is refused. The length check above allows the write to key[0].
            std::string key = projekt;
            key[0] = 'N';
            rec.Name = key;
            if (runtime::BraskoData().BraskoReadDokument(rec, 0)) {
                runtime::ShowRuntimeMessage(runtime::MsgType::Information,
                                            "Es kann je Projekt nur eine Nachkalkulation erstellt werden.");
                return false;
            }
            return h.StartProgram(rtl::ProgramDir(), DokProgramExe(TDokProgram::Nachkalkulation), {projekt});
        }
        case runtime::dtText:
            // The lines are worked off as separate commands: choose a template, set the reference,
            // set the address. In SETBEZUG the fields are kind letter, number and project; the new
            // text refers to the project itself, so the number appears twice after the 0.
            return Send(TDokProgram::Text,
                        {"AUSWVORLAGE|", "SETBEZUG|0;" + projekt + ";" + projekt, "SETANSCHRIFT|" + kunde});
        case runtime::dtAufm:
            return Send(TDokProgram::Aufmass, {"AUFMASSNEU|" + kunde + "|" + projekt});
        case runtime::dteAuft:
            return Send(TDokProgram::Vertrag, {"AUFTRAGNEU|" + kunde + "|" + projekt});
        case runtime::dteBau:
            return Send(TDokProgram::Bautagebuch, {"BAUNEU|" + projekt});
        case runtime::dteResPlan:
            return Send(TDokProgram::RessourcenPlan, {"RESPLANNEU|" + projekt});
        default:
            return false;
    }
}

// Opens the document of the current row in the program in charge. The result is true only if a
// document was handed over: the project dialog and the programs started directly give false
// although something was opened, so callers must not read false as a failure.
bool TNbxDokumentTable::DDEOpenDok(const std::vector<std::string>& moreLines) {
    if (!DDECanOpenDok()) return false;
    const TAllDokTyp kind = GetDokTyp();
    const std::string id(1, runtime::DokTypLetter(kind));
    const std::string name = GetTrimString("NAME");
    const std::string proj = GetTrimString("PROJNAME");
    const std::string typUndNr = GetTrimString("TYPUNDNR");
    // Checked here for all kinds at once, before a value is built into a command.
    for (const std::string* s : {&name, &proj, &typUndNr})
        if (!FitsCommandLine(*s)) return RefuseRowData();
    auto& h = DokHandOver();
    switch (kind) {
        case runtime::dtProj: {
            runtime::TBraskoCallRec rec{};
            // The search text is limited to 23 characters; a longer number is cut.
            rec.SuchText = name.substr(0, 23);
            runtime::BraskoData().BraskoProjektDialog(&rec);
            return false;
        }
        case runtime::dtNaka:
            h.StartProgram(rtl::ProgramDir(), DokProgramExe(TDokProgram::Nachkalkulation), {proj});
            return false;
        case runtime::dtText:
            return Send(TDokProgram::Text, {"DATEIOEFFNEN|" + typUndNr});
        case runtime::dtAufm:
            return Send(TDokProgram::Aufmass, {"AUFMASSOEFFNEN|" + id + "|" + name});
        case runtime::dtHolz:
            return Send(TDokProgram::Holzliste, {"AUFMASSOEFFNEN|" + id + "|" + name});
        case runtime::dteFrmd: {
            // Links are followed here, unlike for the file mask, so that the checks on extension
            // and rights below look at the real file.
            const std::string f = GetFullFremdFileName(true);
            if (f.empty()) return false;
            // Comes before the check for programs: a sheet goes to its reader whatever rights the
            // file has.
            if (rtl::SameText(rtl::ExtractFileExt(f), kTabrixSheetExt))
                return Send(TDokProgram::TabrixReader, {"TABRIXSHEETOEFFNEN|" + f});
            std::error_code ec;
            // Any of the three execute bits marks a program. Folders carry these bits too, so they
            // are exempt and can still be opened.
            const auto perms = std::filesystem::status(f, ec).permissions();
            // A program handed in as a foreign file is not started from the register.
            if (!ec &&
                (perms & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                          std::filesystem::perms::others_exec)) != std::filesystem::perms::none &&
                !std::filesystem::is_directory(f, ec)) {
                runtime::ShowRuntimeMessage(
                    runtime::MsgType::Information,
                    "Die Datei " + f + "\r\nist ein Programm und wird nicht geöffnet.");
                return false;
            }
            // A file that belongs to a work order can exist with size 0 while its content has yet
            // to arrive from the mobile device. Opening it would show an empty document, so the
            // user gets a message.
            if (GetTrimString("BEZUGID") == std::string(1, runtime::DokTypLetter(runtime::dteAuft)) &&
                rtl::FileExists(f)) {
                if (rtl::FileSize(f) > 0) return h.OpenFile(f);
                runtime::ShowRuntimeMessage(
                    runtime::MsgType::Information,
                    "Dieses Dokument wurde noch nicht über die Cloudverbindung\r\nvom mobilen Gerät "
                    "synchronisiert.\r\nBitte versuchen sie es zu einem späteren Zeitpunkt erneut.");
                return false;
            }
            return h.OpenFile(f);
        }
        case runtime::dteVert:
            return Send(TDokProgram::Vertrag, {"VERTRAGSWITCHTO|" + name});
        case runtime::dteAnl:
            return Send(TDokProgram::Vertrag, {"ANLAGESWITCHTO|" + name});
        case runtime::dteAuft:
            // The live register answers with a year below 1. A row from an archive needs the other
            // command, so that the program looks for the order there.
            return Send(TDokProgram::Vertrag,
                        {(GetArchivYear() < 1 ? "AUFTRAGSWITCHTO|" : "AUFTRAGARCHIVSWITCHTO|") + name});
        case runtime::dteMahn:
            // Two commands: the first opens the letter from the folder Mahnungen, the second works
            // on the text just opened, so their order matters.
            return Send(
                TDokProgram::Text,
                {"DATEIOEFFNEN|" + Dir(runtime::deDaten) + "Mahnungen/" + name + ".TX", "SETMAHNFIELDS|"});
        case runtime::dteBau:
            return Send(TDokProgram::Bautagebuch, {"BAUOEFFNEN|" + id + "|" + name});
        case runtime::dtePreisAng:
        case runtime::dtePreisAB:
            h.StartProgram(runtime::Suite().ProgramDir(), DokProgramExe(TDokProgram::Preisspiegel), {name});
            return false;
        case runtime::dteExtCalc:
            h.StartProgram(runtime::Suite().ProgramDir(), DokProgramExe(TDokProgram::Kalkulation), {name});
            return false;
        case runtime::dteResPlan:
            // There is one plan per project, so it is opened by the project number and not by its
            // own.
            return Send(TDokProgram::RessourcenPlan, {"RESPLANOEFFNEN|" + proj});
        default: {
            // These lines come from the caller and do not pass through Send, so they are checked
            // here.
            if (!NoLineBreaks(moreLines)) return RefuseRowData();
            // Without loaded options nobody is restricted, and editing is allowed.
            const bool mayEdit =
                !runtime::VrOptions || runtime::VrOptions->UserHatRecht(runtime::urOpenDokBearb, false);
            if (!mayEdit && runtime::VrOptions &&
                runtime::VrOptions->GetBoolEntry(runtime::beOpenDoksInTabrix)) {
                if (kind == runtime::dtBst) {
                    runtime::VrOptions->UserHatRecht(runtime::urOpenDokBearb, true);
                    return false;
                }
                return Send(TDokProgram::TabrixReader, {"TABRIXDOKOEFFNEN|" + name});
            }
            // Without the right to edit, the document program shows the document read-only.
            return h.DdeOpenDocument(kind, name, moreLines, !mayEdit);
        }
    }
}

// Starts the conversion of the current row. Only a text reports success; the other ways end in
// false even when the hand-over worked.
bool TNbxDokumentTable::DDEConvertTo(TAllDokTyp target) {
    if (!DDECanConvertTo(target)) return false;
    if (target == runtime::dtProj || target == runtime::dtNaka || target >= 10) return false;
    const std::string id = GetTrimString("ID");
    const std::string name = GetTrimString("NAME");
    const std::string proj = GetTrimString("PROJNAME");
    const std::string kunde = GetTrimString("KUNDE");
    for (const std::string* s : {&id, &name, &proj, &kunde})
        if (!FitsCommandLine(*s)) return RefuseRowData();
    // The reference consists of kind letter, number and project of the source, as in
    // SETBEZUG|1;AV90001;PV90001.
    if (target == runtime::dtText)
        return Send(TDokProgram::Text,
                    {"AUSWVORLAGE|", "SETBEZUG|" + id + ";" + name + ";" + proj, "SETANSCHRIFT|" + kunde});
    // A folder has no document that could be opened and converted, so a new one is created for its
    // customer and project.
    if (IsProjOrdner()) {
        DDENewDok(target, kunde, proj, false);
        return false;
    }
    // The source is opened with the order to convert itself. The line holds the letter of the
    // target kind and one character for the Ctrl key, so CONVERTTO|3| plus that character asks for
    // an invoice. The key is read at this moment, so it must still be held down.
    DDEOpenDok({"CONVERTTO|" + std::string(1, runtime::DokTypLetter(target)) + "|" +
                std::string(1, runtime::BoolToTF(vcl::IsCtrlDown()))});
    return false;
}

}  // namespace documents
