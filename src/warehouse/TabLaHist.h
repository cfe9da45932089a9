#pragma once
// TNbxLaHistTable: the event history of the warehouse, "LaHist.dbf" in the warehouse directory.
// One row per stock event (new article, booking, inventory correction, reservation, order,
// deletion, withdrawal, service or article-number change), numbered by BUCH_ID. Several
// workstations write the same file: every new row is numbered and written while the table's lock
// file (LaHist.lck) is held, so that booking numbers never repeat. The switch file
// "LaHistInsertLock.lck" only decides whether the lock messages of the family ini are shown.
// Old rows move into yearly archives, read through the archive content index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/StringList.h"
#include "tables/ArchivTables.h"
#include "warehouse/LaTypes.h"

namespace warehouse {

class TNbxLaSumTable;
class TNbxLaRefTable;

inline constexpr int kLaHistNumFields = 37;
inline constexpr int kLaHistNumIndexes = 21;
extern const tables::TFieldRec LaHistFieldRecs[kLaHistNumFields];
extern const tables::TIndexRec LaHistIndexRecs[kLaHistNumIndexes];
// The tag of the booking numbers (1-based).
inline constexpr int kLaHistTagBuchID = 8;
inline constexpr const char* kLaHistSwitchFile = "LaHistInsertLock.lck";

#pragma pack(push, 1)
// The query record of the history, with the layout other windows hand over. The four text
// members are placeholder slots (kept 0); their texts travel in TLaHistQuery.
struct TLaHistQueryRec {
    rtl::ShortString<3> Ort;
    rtl::ShortString<3> Lief;
    rtl::ShortString<20> MatNr;
    TLaDokDataRec d;
    rtl::ShortString<9> Personal;
    std::uint8_t pad0[7];
    rtl::TDateTime DateVon, DateBis, DateNow;
    TBoolean TodayOnly;
    rtl::ShortString<20> Fremd;
    rtl::ShortString<1> Kat;
    rtl::ShortString<1> Typ;
    std::uint8_t ID;  // TLaHistQueryIDs
    rtl::ShortString<200> IDInfo;
    TBoolean ShowDokMainData;
    TBoolean ShowDetails;
    std::uint8_t pad1[2];
    std::uint32_t Expression, ExpressionInfo;
    std::int32_t RE_ID;
    std::uint32_t ExtendedPrjQuery, ExtendedPrjInfo;
    std::uint8_t pad2[4];
};
#pragma pack(pop)
static_assert(sizeof(TLaHistQueryRec) == 352);
static_assert(offsetof(TLaHistQueryRec, DateVon) == 72);
static_assert(offsetof(TLaHistQueryRec, Fremd) == 97);
static_assert(offsetof(TLaHistQueryRec, IDInfo) == 123);
static_assert(offsetof(TLaHistQueryRec, Expression) == 328);
static_assert(offsetof(TLaHistQueryRec, RE_ID) == 336);

#pragma pack(push, 1)
// The delivered values of the order line shown last: the receipts booked on it and their mean
// purchase price.
struct TLaBstHistBuf {
    rtl::ShortString<3> Lief;
    rtl::ShortString<20> Nr;
    rtl::ShortString<12> BstName;
    std::uint8_t pad0[2];
    std::int32_t LineID;
    std::uint8_t pad1[4];
    double Menge;
    double ZuEK;
};
#pragma pack(pop)
static_assert(sizeof(TLaBstHistBuf) == 64);
static_assert(offsetof(TLaBstHistBuf, LineID) == 40);
static_assert(offsetof(TLaBstHistBuf, Menge) == 48);

// A history query with its texts: an xBase expression of the caller's and the project filter of
// a project selection, each with its selection line.
struct TLaHistQuery {
    TLaHistQueryRec Rec{};
    std::string Expression, ExpressionInfo;
    std::string ExtendedPrjQuery, ExtendedPrjInfo;
};

enum TLaHistServNakaMode { lhsnNone, lhsnAb, lhsnZu };

class TNbxLaHistTable : public tables::TNbxArchivADSTable {
  public:
    explicit TNbxLaHistTable(std::string directory = {});
    ~TNbxLaHistTable() override;

    std::string ClassName() const override { return "TNbxLaHistTable"; }

    bool ShowQueryPanel = true;
    bool ShowKurzText = true;
    // The modes of the selection dialog besides the order mode (IsBestellMode), set by an owner
    // before the dialog is bound; this program leaves them at their defaults.
    // The service post-calculation: receipts or issues of rows with a project not yet taken over.
    TLaHistServNakaMode ServNakaMode = lhsnNone;
    // A project key: the selection keeps to this project.
    std::string ProjektBuchAusw;
    // The column layout variant 0-5; also names the settings sections ("LaHist2").
    int StdFieldOptic() const { return stdFieldOptic_; }
    void SetStdFieldOptic(int optic);
    void GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) override;

    // Fills the staff and supplier lists behind PERSNAME and REALLIEF.
    void InitializeListen();
    // The staff member's name; "<unbekannt>" for a number not in the list, empty for none.
    std::string GetPersonalName(std::string_view persNr) const;
    // The supplier line of a 3-character code; the code and " <unbekannt>" when not listed.
    std::string GetSupplierText(std::string_view code) const;
    TNbxLaSumTable* SumTable = nullptr;  // not owned

    // Set by an owner that lists orders: the rows are order lines (KAT "X"), and BstTable holds
    // the receipts booked on them. This program leaves both at their defaults.
    bool IsBestellMode = false;
    TNbxLaHistTable* BstTable = nullptr;  // not owned
    // What has been delivered on the order line of `order`: the quantity of the receipts in
    // `table` booked on its line (document receipts of the order named by its outside
    // reference, with the line's ID) and their mean purchase price. Both 0 without a table,
    // for a row that names no order or line, and on any error.
    static void GetDeliveredOfOrderLine(TNbxLaHistTable* table, const TLaHistRec& order, double& zuEK,
                                        double& menge);
    // The delivered values of the current row, computed once per order line.
    const TLaBstHistBuf& DeliveredOfCurrentRow();

    // Whether the switch file was there when the table was made.
    bool SwitchFilePresent() const { return switchFilePresent_; }
    bool DoShowLockMessages() const { return doShowLockMessages_; }

    // The current row into a TLaHistRec (the remark is left out; ReadHist reads it).
    void RecToRecord(void* record, bool needBlobs) override;
    void ReadHist(TLaHist& hist);
    // Writes the record into the current row (`isNew` false) or a new one and posts it. A Wann of
    // 0 is written as now, also into the caller's record; a new row gets the next booking number
    // (also in `hist`). False, after the message, when nothing was written.
    bool RecordToRec(TLaHist& hist, bool isNew);

    // The query of `queryRec` (a TLaHistQuery) with its selection lines; run on the archive
    // content index while reading from it. A zeroed query selects every row but head and detail
    // rows.
    bool QueryByRecord(const void* queryRec) override;
    // The selection dialog is TLaHistAuswDlg (set by the constructor too).
    void SQLSetAuswDlgClass() override;
    // Sets QueryStr and AuswStrings from the query.
    void BuildQuery(const TLaHistQuery& q);

    // The next booking number: one above every number in the file, deleted rows included; 0
    // when the file cannot be read.
    int GetNextBuchID();
    // Numbers a new row and stamps the user; false when no number could be had.
    bool PublicDoBeforePost(tables::TDataSetState state);

    // Every insert is serialised, whether or not the switch file is there.
    bool UseInsertLockFile(tables::TDataSetState state) override {
        return state == tables::TDataSetState::dsInsert;
    }

    // --- Yearly archives ----------------------------------------------------------------------
    std::string ArchivBez(tables::TArchivInfo info) override;
    tables::PFieldRecs ArchivGetContentFieldRecs(int& count, bool& isSource) override;
    tables::PIndexRecs ArchivGetContentIndexRecs(int& count, bool& isSource) override;
    bool ArchivSetSourceQuery(int year, int flag = 0) override;
    std::string ArchivGetContentDateExpr() override { return "WANN"; }
    std::unique_ptr<tables::TNbxArchivableTable> CreateTable() override;

    // --- Report: one row under "Hist", its article under "Pos" -------------------------------
    std::string ListNameLL, OrtNameLL;
    bool LLPrintLabel = false;    // labels: a whole quantity of n prints n labels of the row
    bool LLOnlyOneLabel = false;  // one label per row
    bool LLLabelWithLief = false;
    int LLPrintThisLabelRecNo = 0;  // the labels of this row only
    int LLMaxLabel = 0, LLActLabel = 0;
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;
    void RecordToLL(tables::TReportTarget& ll, bool isEuro, const TLaHist* hist, std::string_view praefix);

    // --- Files of older layouts ---------------------------------------------------------------
    // iv3: the layout before the document-line fields; iv4: a file without booking numbers.
    tables::TImportVersion DetectImportVersion(xbase::Table& source) override;
    bool ConvertImportRecord(xbase::Table& source, std::vector<std::uint8_t>& image,
                             tables::TImportVersion version, const std::vector<int>& offsets) override;

  protected:
    void DoBeforePost() override;
    void SetupSpecialFields() override;

  private:
    // Posts the data set's new or edited row; a new one under the lock file with the messages
    // of the switch file.
    bool PostRow();
    // Appends and writes a new row in speed mode under the lock file.
    bool InsertDirect(TLaHist& hist);
    void WriteFields(TLaHist& hist);
    void ShowLockTimeout();

    std::string directory_;
    int stdFieldOptic_ = 0;
    rtl::TStringList persList_;                     // NR=NAME
    rtl::TStringList liefList_;                     // each line begins with the 3-character code
    std::unique_ptr<TNbxLaRefTable> refTableLL_;    // the stock groups of the report, on first use
    TLaBstHistBuf gebuchtBuf_{};                    // the delivered values of the last order line
    const TNbxLaHistTable* gebuchtFrom_ = nullptr;  // the receipts table they were read from
    bool labelsCappedLL_ = false;                   // the user wants one label of the row, not all
    bool mustModifyBuchID_ = false;                 // the file being converted has no BUCH_ID
    int lastModifyBuchID_ = 0;                      // the last number given by a conversion
    bool switchFilePresent_ = false;
    bool doShowLockMessages_ = false;
};

// The query kinds of the selection dialog's category list, each indented by its level with the
// kind as the item's object. Mode 0: all but laHQNoBst; 1: all but laHQAll and laHQBst; 2: only
// laHQBst; 3: laHQBuAll to laHQGrp.
void FillHistQueryKinds(rtl::TStringList& strings, int mode, bool clear);
// The query kind of a list item's object (values above the kinds count as laHQAll) into the
// query record with its info line; `details` is the kind's details flag.
void SetHistQueryKind(std::intptr_t object, TLaHistQueryRec& q, bool& details);

// Writes `hist` as a new row into `table`, or, without one, into the live file opened for this
// one write in speed mode. False when nothing was written.
bool WriteHistoryRecord(TNbxLaHistTable* table, TLaHist& hist);

}  // namespace warehouse
