#pragma once
// TNbxDokumentTable: the register of every suite document, "dokument.dbf" in the data
// directory. One row per document of any kind: kind, number, project, customer, title, subject,
// date, totals, status and five free texts. The content of a document lives elsewhere (its
// document file, a text file, a foreign file). The register gives out the numbers of new
// documents (TabDokNr.cpp), turns a query record into a filter (TabDokQuery.cpp) and hands a row
// to other programs as a TDokumentRec (message 3029).
//
// A row's files, its deletion with the files and the library's links, and the hand-over to the
// sibling programs are in TabDokFiles.cpp.
//
// Not here: the structure upgrade of older register layouts (it waits for a decision).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/TabArchivContent.h"
#include "platform/rtl/DateTime.h"
#include "platform/xbase/Table.h"
#include "runtime/VrTypes.h"
#include "tables/ArchivTables.h"
#include "tables/NbxTable.h"

namespace ui {
class TNbxTreeView;
class TNbxTreeNode;
}  // namespace ui

namespace documents {

inline constexpr int kDokumentNumFields = 47;
inline constexpr int kDokumentNumIndexes = 83;
extern const tables::TFieldRec DokumentFieldRecs[kDokumentNumFields];
extern const tables::TIndexRec DokumentIndexRecs[kDokumentNumIndexes];

// Tag numbers the numbering and the display rely on.
inline constexpr int kTagSIDNAME = 1;
inline constexpr int kTagSRGNAME = 69;
// The first tag of the groups of kinds 0 to 11.
inline constexpr int kDokKindGroupTags[12] = {4, 9, 15, 21, 27, 33, 39, 44, 49, 54, 59, 64};

inline constexpr int kDokTransMsg = 3029;

// The kind a register row's ID names: one base-36 digit; anything else is kind 0.
runtime::TAllDokTyp DokTypOfId(std::string_view id);
// The kind of an empty register by its active tag: the kind whose group holds the tag; before
// the first group (record order, the first three tags) kind 0, after the last group kind 11.
runtime::TAllDokTyp DokTypOfActiveTag(int tag);
// The kind name with its trailing blank as the shared table holds it ("Projekt ").
std::string DokumentKindName(runtime::TAllDokTyp kind);
// The file-name mask of the kind's report projects.
std::string DokumentReportMask(runtime::TAllDokTyp kind);

// The options the numbering reads; Current() takes them from the suite's option object.
struct TDokNrOptions {
    std::string mask;  // the kind's number mask
    bool sepGutNrKreis = false;
    std::string siteLetter;  // seDokNrBuchstabe
    bool useDokName12 = false;
    static TDokNrOptions Current(runtime::TAllDokTyp kind);
};

// The query record of the register. Dates: 0 none; -1 as "from" with no "to": rows without the
// date. Status -1 and Versandart 0: any.
struct TDokQueryRec {
    std::string VonName, BisName;
    rtl::TDateTime VonDatum = 0, BisDatum = 0;
    std::string Kunde, Projekt, ProjName;  // ProjName is not queried: a project is given in Projekt
    std::int32_t Status = -1;
    std::string StatusString;
    rtl::TDateTime VonPostAusDat = 0, BisPostAusDat = 0;
    std::int32_t Versandart = 0;
    rtl::TDateTime WVorlage = 0;
    std::string PersNr, ExtAdr, Konto, KST;
    std::string Zusatz1, Zusatz2, Zusatz3, Zusatz4, Zusatz5;
    // A raw xBase condition of the caller's own and its selection line.
    std::string Expression, ExpressionInfo;
};

// A stored number in the mask of `kind`; kinds whose numbers carry no mask stay as stored.
std::string DokNumberDisplayText(runtime::TAllDokTyp kind, const std::string& name);
// The display and input texts of the register's keyed fields (the field handlers use them).
std::string DokIdDisplayText(runtime::TAllDokTyp kind, const std::string& name, const std::string& typUndNr);
std::string DokNameDisplayText(runtime::TAllDokTyp kind, const std::string& name,
                               const std::string& typUndNr);
// A number typed into NAME as it is stored; empty when it does not fit the kind's mask.
std::string DokNameInputToKey(runtime::TAllDokTyp kind, const std::string& typed);
std::string DokBezugDisplayText(runtime::TAllDokTyp refKind, const std::string& refName);
std::string DokProjDisplayText(const std::string& projName);
std::string DokTarDisplayText(const std::string& tar);

enum class TDokStatusEvent { dseProjGesperrt };

// The sibling programs of the family a register row is handed to.
enum class TDokProgram {
    Dokument,
    Text,
    Aufmass,
    Holzliste,
    Vertrag,
    Bautagebuch,
    RessourcenPlan,
    TabrixReader,
    Nachkalkulation,
    Preisspiegel,
    Kalkulation
};
// The executable name of a sibling program (its DDE service is the name in upper case).
std::string DokProgramExe(TDokProgram program);
// The extension of the Tabrix sheets opened by the Tabrix reader.
inline constexpr const char* kTabrixSheetExt = ".tbxs";

// How the register talks to the sibling programs: command lines through the suite's DDE client
// (runtime/DdeCommands.h), programs started with an argument vector, files opened with the
// desktop's opener. Tests install their own.
class TDokHandOver {
  public:
    virtual ~TDokHandOver() = default;
    // Command lines to the DDE server of `program`; true when carried out.
    virtual bool SendDdeCommands(TDokProgram program, const std::vector<std::string>& lines);
    // New document of `kind` and an existing one opened in the document program.
    virtual bool DdeNewDocument(runtime::TAllDokTyp kind, const std::string& kunde,
                                const std::string& projekt);
    virtual bool DdeOpenDocument(runtime::TAllDokTyp kind, const std::string& name,
                                 const std::vector<std::string>& lines, bool readOnly);
    // Starts `exe` in `dir` with `args`; true when it started.
    virtual bool StartProgram(const std::string& dir, const std::string& exe,
                              const std::vector<std::string>& args);
    // Opens a file with the desktop's opener.
    virtual bool OpenFile(const std::string& file);
};
// The hand-over in use; SetDokHandOver(nullptr) goes back to the built-in one.
TDokHandOver& DokHandOver();
void SetDokHandOver(TDokHandOver* handOver);

class TNbxDokumentTable : public tables::TNbxArchivADSTable, public IArchivQuerySlotSource {
  public:
    // The register in the data directory, or in `directory` when given.
    explicit TNbxDokumentTable(std::string directory = {});

    // The kind a list shows: its column optics, message words, settings sections, query table
    // and report projects. Read it here; set it with SetStdFieldOptic.
    runtime::TAllDokTyp StdFieldOptic = runtime::dtAng;
    void SetStdFieldOptic(runtime::TAllDokTyp kind);
    std::string ReportMask = "ang??";
    void GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) override;
    // The sort titles of the kind with the tag numbers of the kind's group.
    bool GetSortStrings(rtl::TStringList* list) override;
    // The document date to number for; not above 1 means today.
    rtl::TDateTime DateForUniqueNr = 0;

    // The kind of the current row; with no current row the kind of the active tag.
    runtime::TAllDokTyp GetDokTyp();

    // --- Numbering ---------------------------------------------------------------------------
    // The next number of a kind: `area` is a second opening of the register, nullptr the table
    // itself (its record and tag are kept).
    std::string NextDokNr(runtime::TAllDokTyp kind, xbase::Table* area);
    std::string MakeDokNr(runtime::TAllDokTyp kind, xbase::Table* area);
    std::string MakeDokNr12(runtime::TAllDokTyp kind, xbase::Table* area);
    // The same with the options given (tests and callers that hold them).
    std::string MakeDokNr(runtime::TAllDokTyp kind, xbase::Table* area, const TDokNrOptions& opt);
    std::string MakeDokNr12(runtime::TAllDokTyp kind, xbase::Table* area, const TDokNrOptions& opt);
    std::string GetUniqueNr() override;
    std::string AbgleichGetUniqueNr(runtime::TAllDokTyp kind);
    // A random number not yet in the register as a foreign file; `prefix` 0 for none.
    std::string MakeFremdUniqueNr(char prefix);
    std::string FormatUniqueNr(std::string_view nr) override;

    // --- Queries -----------------------------------------------------------------------------
    // Builds QueryStr and AuswStrings from a TDokQueryRec and runs the query (unless the table
    // only prepares queries for marking); true when rows were found. Every value enters the
    // filter as a literal.
    bool QueryByRecord(const void* queryRec) override;
    // --- Yearly archives (TabDokArchiv.cpp) -----------------------------------------------------
    std::string ClassName() const override { return "TNbxDokumentTable"; }
    std::string ArchivBez(tables::TArchivInfo info) override;
    // The content index's own 12 fields and 10 tags (not the register's).
    tables::PFieldRecs ArchivGetContentFieldRecs(int& count, bool& isSource) override;
    tables::PIndexRecs ArchivGetContentIndexRecs(int& count, bool& isSource) override;
    // The rows of a year that go into its archive: every document of the year but projects.
    bool ArchivSetSourceQuery(int year, int flag = 0) override;
    // The current row's own files (3: the table and memo files and every file of a kind kept in
    // one file; 1: index and search files) and the name of its archive ZIP.
    bool ArchivGetFiles(rtl::TStringList& list, std::string& zipFileName) override;
    int ArchivSeekIndex() override { return kTagSIDNAME; }
    std::string ArchivKeyExpr() override { return "UPPER(ID+NAME)"; }
    std::string ArchivGetContentDateExpr() override { return "DATUM"; }
    std::unique_ptr<tables::TNbxArchivableTable> CreateTable() override;
    // The archive query: number, customer, date range, title and project.
    void ArchivGetQuerySlots(TArchivQuerySlots& slots) override;
    // The status assigned to an event in the table's settings, -1 for none.
    int GetStatusOfEvent(TDokStatusEvent event);
    void SetStatusOfEvent(TDokStatusEvent event, int status);

    // --- Files, delete cascade and hand-over (TabDokFiles.cpp) ---------------------------------
    // The path or file mask of the current row's files for `kind`; empty when the row has no
    // files here, or when NAME or TYPUNDNR (and the project or customer of a foreign file) hold
    // a wild card, a path separator or ".." (such a mask could reach other files).
    std::string DokFileMask(runtime::TAllDokTyp kind);
    // The full file name of a foreign file (kind 12), empty for other rows; `expandLinks`
    // follows a ".lnk" file to its target.
    std::string GetFullFremdFileName(bool expandLinks);
    bool IsProjOrdner();
    // Appends a project folder (kind 12, NAME "/" + random digits) below the reference given,
    // or below the project itself; nothing unless `projNr` has 7 to 12 characters.
    void InsertProjOrdner(const std::string& projNr, runtime::TAllDokTyp bezugTyp, const std::string& bezugNr,
                          const std::string& kunde, const std::string& betreff);
    bool DDECanNewDok(runtime::TAllDokTyp kind);
    bool DDECanOpenDok();
    bool DDECanConvertTo(runtime::TAllDokTyp target);
    bool DDENewDok(runtime::TAllDokTyp kind, const std::string& kunde, const std::string& projekt,
                   bool checkInteressent);
    bool DDEOpenDok(const std::vector<std::string>& moreLines = {});
    bool DDEConvertTo(runtime::TAllDokTyp target);
    // Kind and file mask of the row being deleted, set before the delete and cleared after it.
    runtime::TAllDokTyp DokTypToDelete = runtime::dtProj;
    std::string DokFileMaskToDelete;

    // --- Report hooks (TabDokReport.cpp) ------------------------------------------------------
    // A project list also names its sort order by the offer group's title.
    void DefineLLVars(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;
    // The row as "Dokument", its customer ("Kunde"), representative and agent, and on labels of
    // the document kinds the document's own variables ("Dok").
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;

    // --- Derivation tree ----------------------------------------------------------------------
    // Draws below the row of `main` every document derived from it (this table reads the live
    // register; `main` may be this table): the rows referring to a node become its children,
    // rows of the project that hang nowhere go under "verlorene Dokumente ...". Node Info is the
    // row key UPPER(ID+NAME), Data its record number. Rows with "in RA" of the invoice-register
    // kinds are listed in `raNodes`. A second fill on the same row keeps the top and selected node.
    void FillTreeView(TNbxDokumentTable& main, ui::TNbxTreeView& tree,
                      std::vector<ui::TNbxTreeNode*>* raNodes, bool noExpand, bool noForeignPaths, bool flip);

    // --- Row rules and transfer ------------------------------------------------------------
    void SetupSpecialFields() override;
    void LoadFieldConfig() override;
    void UpdateRedundantFields() override;
    bool CanPost() override;
    void RecToRecord(void* record, bool needBlobs) override;
    // The TABRIXDATA text of the last transfer (the record's slot is a placeholder).
    const std::string& TransTabrix() const { return transTabrix_; }
    std::string DSGVOFields() override;
    std::string DSGVOFixedFields() override;

    tables::TField* BezugIDField = nullptr;
    tables::TField* BezugNameField = nullptr;
    tables::TField* ProjNameField = nullptr;
    tables::TField* KundeField = nullptr;
    tables::TField* KundeSuchField = nullptr;
    tables::TField* EndKundeField = nullptr;
    tables::TField* EndKundeSuchField = nullptr;
    tables::TField* StatusField = nullptr;
    tables::TField* VersandArtField = nullptr;
    tables::TField* PersNrField = nullptr;
    tables::TField* PersNameField = nullptr;
    tables::TField* ExtAdrField = nullptr;
    tables::TField* ExtAdrSuchField = nullptr;

  protected:
    // The display texts of ID, NAME, BEZUGNAME, PROJNAME, STATUS, VERSANDART and TAR.
    void InstallDisplayHandlers();
    void DoBeforePost() override;
    void DoOnCalcFields() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;

  private:
    // The number given out for the row being inserted (empty when none).
    std::string givenNr_;
    std::string RowKey();
    std::string TreeNodeText(bool noForeignPaths);
    std::uint32_t lastTreeRec_ = 0;
    std::string directory_;
    std::string transTabrix_;
};

}  // namespace documents
