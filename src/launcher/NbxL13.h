#pragma once
// The report object of the suite. A window binds a table to it and asks it to design, print,
// preview or export a project of the forms directory. During the engine's define callbacks it
// defines the general variables ("Allgemein.") and lets the bound table define the variables and
// fields of its current record, walks the table's queried records (optionally in a user sort
// order) and reports progress; on the first printed page it writes the command lines that fax and
// mail printer drivers read. It also offers the record variable sets, expressions and the
// variable list of the engine, and the printer setup.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QPoint>

#include "launcher/NbxBaseLL.h"
#include "launcher/PrintProcs.h"
#include "platform/rtl/StringList.h"
#include "runtime/VrTypes.h"

class QPainter;

namespace tables {
class TNbxLLTable;
}

namespace launcher {

enum TLLState {
    llsNone,
    llsListDesigning,
    llsLabelDesigning,
    llsListPrinting,
    llsLabelPrinting,
    llsSingleLabelPrinting
};

class TNbxLL;
using TOnBeforeDefineEvent = std::function<void(TNbxLL& sender, int bDummy)>;
using TOnSpecialPrinterTextOutEvent = std::function<void(TNbxLL& sender, QPainter* paintDC)>;

// The text blobs of a record as stored (a record carries only placeholders for them).
struct TLLBlobs {
    std::string remark;   // "Bemerkung" / "Langtext"
    std::string message;  // "Meldung"
};

// One command line for a fax or mail printer driver: text at the device point (x, y), its top left.
struct TDriverLine {
    int x = 0;
    int y = 0;
    std::string text;
};
// The lines for a special printer; none without an address, and none for the fax drivers and
// the e-document mailer. Values cannot carry the marks "@@" into a command.
std::vector<TDriverLine> SpecialPrinterLines(TSpecialPrinterState state, const runtime::TAdressenRec* adr,
                                             const std::string& betreff, const std::string& text);

// The travel zone letter of a distance in km ("" for none); the documents install it at start.
using TTravelZoneLookup = std::function<std::string(int km)>;
void SetTravelZoneLookup(TTravelZoneLookup lookup);
// What the installed lookup gives for a distance ("" without one).
std::string TravelZoneText(int km);

class TNbxLL : public TNbxBaseLL {
  public:
    TNbxLL();
    ~TNbxLL() override;

    // --- Properties ------------------------------------------------------------------------------
    QPoint Offset;                         // shift of every printed page
    tables::TNbxLLTable* Table = nullptr;  // the bound table, not owned
    bool IsEuro = false;
    bool EvaluateExpressionMode = false;  // the record sets leave out the variables made from blobs
    TOnBeforeDefineEvent OnBeforeDefine;
    TOnSpecialPrinterTextOutEvent OnSpecialPrinterTextOut;
    // Recipient, subject and body of the driver command lines.
    const runtime::TAdressenRec* PMailAdrRec = nullptr;
    std::string MailBetreff;
    std::string MailText;
    // The engine component's own events, raised at the end of the wrapper's callbacks.
    std::function<void(TNbxLL&, report::TDefineCall&)> OnDefineVariables;
    std::function<void(TNbxLL&, report::TDefineCall&)> OnDefineFields;
    std::function<void(TNbxLL&, report::TPageCall&)> OnPage;

    TLLState LLState() const { return FLLState; }
    int RecCount() const { return FRecCount; }

    // --- Jobs ------------------------------------------------------------------------------------
    // During an export: kLLErrExportFormat when the engine does not write the format, else the
    // print goes to the file.
    int Print(int userData, int projectType, const std::string& projectName, bool showFileSelect,
              int printOptions, int boxType, QWidget* parent, const std::string& title, bool showPrintOptions,
              const std::string& tempPath) override;
    // kLLErrProjectMissing with an error box when the file does not exist.
    int Design(int userData, QWidget* parent, const std::string& title, int projectType,
               const std::string& projectName, bool showFileSelect, bool allowCreate);

    // Projects are named relative to the forms directory.
    int PrintTable(const std::string& llFile, bool preview, bool showOptionsDlg, bool printIfEmpty);
    int PrintLabel(const std::string& llFile, bool preview, bool showOptionsDlg);
    int PrintSingleLabel(const std::string& llFile, bool preview, bool showOptionsDlg);
    int PrintMultiLabel(const std::string& llFile, bool preview, bool showOptionsDlg);
    int PrintList(const std::string& llFile, bool preview, bool showOptionsDlg);
    // The same as silent PDF exports into `exportFileName`. An export of an empty query (table
    // without printIfEmpty, label) answers kLLErrNothingToExport and shows nothing.
    int ExportTable(const std::string& llFile, const std::string& exportFileName, bool printIfEmpty);
    int ExportLabel(const std::string& llFile, const std::string& exportFileName);
    int ExportSingleLabel(const std::string& llFile, const std::string& exportFileName);
    int ExportMultiLabel(const std::string& llFile, const std::string& exportFileName);
    int ExportList(const std::string& llFile, const std::string& exportFileName);
    int PrinterSetup(int objType, const std::string& llFile);

    // The driver command lines for a special printer on the page (nothing without an address).
    void SpecialPrinterTextOut(QPainter* dc, TSpecialPrinterState state, const runtime::TAdressenRec* adr,
                               const std::string& betreff, const std::string& text);

    // --- Expressions and the variable list -------------------------------------------------------
    std::string LlExprError() const;
    // 0 with the value's text ("¶" as CR LF) and type, else the error code with the error text.
    int EvaluateExpression(std::string_view expression, std::string& exprResult, int& exprType);
    // The texts of the lines that evaluate to a non-empty text, joined by CR LF; "---" lines are
    // left out.
    std::string EvaluateExpressionList(const rtl::TStringList* exprList);
    std::string EvaluateExpressionList(std::string_view exprList);
    // Every variable (no RTF) with its type code as the item's number.
    void GetVarList(rtl::TStringList* strings);

    void SetUserSort(std::string_view sortExpr, std::string_view sortName);
    // The last-record answer of the running define call.
    void SetLastRecord(bool lastRecord);

    // --- Variable sets ---------------------------------------------------------------------------
    // The general set under "Allgemein" (and "Allgemein.Path").
    void DefineAllgemeinVars();
    void DefineAdrRecVars(const runtime::TAdressenRec* rec, std::string_view praefix, bool blobsAvailable,
                          const TLLBlobs* blobs = nullptr);
    void DefineAnsprechRecVars(const runtime::TAnsprechRec* rec, std::string_view praefix,
                               bool blobsAvailable, const TLLBlobs* blobs = nullptr);
    void DefineMieterRecVars(const runtime::TMieterRec* rec, std::string_view praefix, bool blobsAvailable,
                             const TLLBlobs* blobs = nullptr);
    // The staff member's remark is plain text (TLLBlobs::remark).
    void DefinePersRecVars(const runtime::TPersonalRec* rec, std::string_view praefix, bool blobsAvailable,
                           const TLLBlobs* blobs = nullptr);
    void DefineDokRecVars(const runtime::TDokumentRec* rec, std::string_view praefix, bool blobsAvailable,
                          const TLLBlobs* blobs = nullptr);
    void DefinePosRecVars(const runtime::TPositionRec* rec, std::string_view praefix, int preisGrp,
                          bool blobsAvailable, const TLLBlobs* blobs = nullptr);

  protected:
    virtual void DefineVariablesCallback(report::TDefineCall& call);
    virtual void DefineFieldsCallback(report::TDefineCall& call);
    virtual void PageCallback(report::TPageCall& call);

  private:
    enum class TRun { Table, Label, SingleLabel, MultiLabel, List };
    int RunPrint(TRun run, const std::string& llFile, bool preview, bool showOptionsDlg, bool printIfEmpty);
    int RunExport(TRun run, const std::string& llFile, const std::string& exportFileName, bool printIfEmpty);
    int CallPrint(int projectType, int boxType, const std::string& llFile, bool preview, bool showOptionsDlg);
    void DeclareChartRows(bool dummy);
    // The table walk of one define call: skip, progress, last record at the end.
    void WalkTable(report::TDefineCall& call);
    void DefineBlobPair(std::string_view rtfName, std::string_view plainName, const std::string* blob,
                        std::string_view praefix, bool whenUsed, bool withFont, bool plainFirst = false);

    int FRecCount = 0;
    int FRec = 0;
    TLLState FLLState = llsNone;
    std::string FLastSpecialPrinter;
    std::string FUserSortExpr;
    std::string FUserSortName;
};

}  // namespace launcher
