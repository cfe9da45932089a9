// The report wrapper: the define callbacks with the table walk, the print, export and design
// operations and the driver command lines of the first page.
#include "launcher/NbxL13.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "launcher/LauncherOptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"
#include "tables/NbxTable.h"

namespace launcher {

namespace {

// Shown for an empty table or label print only; an export reports the same case by its result
// code.
constexpr const char* kNothingToPrint = "Es sind keine zu druckenden Daten vorhanden.";

// Callers append a file name directly to the result, so a folder entry has to bring its own
// trailing separator.
std::string Dir(runtime::TDirEntries e) {
    return runtime::Suite().DirEntry(e);
}

// A dummy call only makes names and types known to the engine; the table is told so and the
// callbacks do not move it.
tables::TLLDefineMode ModeOf(const report::TDefineCall& call) {
    return call.dummy ? tables::TLLDefineMode::lldmDummy : tables::TLLDefineMode::lldmReal;
}

// The records of the table's query (all records without one).
int QueryRecordCount(tables::TNbxLLTable& t) {
    // A closed table counts as empty, so RunPrint stops before it touches the cursor, unless
    // printIfEmpty is set.
    if (!t.Active()) return 0;
    xbase::Table& e = t.Engine();
    return static_cast<int>(e.HasQuery() ? e.QueryCount() : e.RecordCount());
}

}  // namespace

// Hooks the engine's callbacks to this object. The lambdas hold `this`, which stays valid because
// the base class forbids copying and owns the engine.
TNbxLL::TNbxLL() {
    report::TReportEngine& e = Engine();
    e.SetPrinterDefaultsDir(Dir(runtime::deLocalConfig));
    e.OnDefineVariables = [this](report::TReportEngine&, report::TDefineCall& call) {
        DefineVariablesCallback(call);
    };
    e.OnDefineFields = [this](report::TReportEngine&, report::TDefineCall& call) {
        DefineFieldsCallback(call);
    };
    e.OnPage = [this](report::TReportEngine&, report::TPageCall& call) { PageCallback(call); };
}

TNbxLL::~TNbxLL() = default;

void TNbxLL::SetLastRecord(bool lastRecord) {
    Engine().SetLastRecord(lastRecord);
}

// Only stores the sort. RunPrint builds it for table and label runs and frees it afterwards, but
// the expression stays set for later runs until it is replaced; an empty one means the table's own
// order.
void TNbxLL::SetUserSort(std::string_view sortExpr, std::string_view sortName) {
    FUserSortExpr = std::string(sortExpr);
    FUserSortName = std::string(sortName);
}

// --- Callbacks -------------------------------------------------------------------------------------

void TNbxLL::WalkTable(report::TDefineCall& call) {
    // FRec starts with the result of GoTopLL and grows by what SkipLL returns. With 40 records and
    // FRec at 10 the progress is 25 percent; a count of 0 gives 100 and avoids the division.
    FRec += Table->SkipLL(*this);
    call.progressPercent = FRecCount <= 0 ? 100 : FRec * 100 / FRecCount;
    // The current record has already been defined when the walk starts. Moving on first and then
    // testing for the end therefore marks the record just handed over as the last.
    if (Table->EOFLL()) SetLastRecord(true);
}

// The order matters: general values, then the table's, then the host's handler, whose own
// SetLastRecord call thus comes after those made here.
void TNbxLL::DefineVariablesCallback(report::TDefineCall& call) {
    DefineAllgemeinVars();
    const tables::TLLDefineMode mode = ModeOf(call);
    if (Table) {
        if (OnBeforeDefine) OnBeforeDefine(*this, call.dummy ? 1 : 0);
        Table->DefineLLVars(*this, mode, IsEuro);
        // Label jobs get their record data and their walk here. List jobs get both in
        // DefineFieldsCallback, so only their empty case is handled in this switch.
        switch (FLLState) {
            case llsLabelPrinting:
                Table->DefineLLFields(*this, mode, IsEuro);
                // With DoSkipLL off the table stays where it is, and ending the job is left to the
                // handlers.
                if (!call.dummy && Table->DoSkipLL) WalkTable(call);
                break;
            case llsSingleLabelPrinting:
                Table->DefineLLFields(*this, mode, IsEuro);
                // A single label prints the record the table stands on: the job ends after it
                // without moving the cursor.
                if (!call.dummy && Table->DoSkipLL) SetLastRecord(true);
                break;
            case llsListPrinting:
                // An empty query printed anyway: the engine asks for rows until one answers last
                // record, so the list ends here with no rows.
                if (!call.dummy && Table->EOFLL()) SetLastRecord(true);
                break;
            default:
                break;
        }
    } else if (FLLState == llsSingleLabelPrinting && !call.dummy) {
        // Without a table nothing else in this callback would end a single label job, apart from a
        // host handler.
        SetLastRecord(true);
    }
    if (OnDefineVariables) OnDefineVariables(*this, call);
}

void TNbxLL::DefineFieldsCallback(report::TDefineCall& call) {
    // A host handler takes over the last-record flag. Without one it is cleared here, and the walk
    // at the end of this method sets it once the table is through.
    if (OnDefineFields)
        OnDefineFields(*this, call);
    else
        SetLastRecord(false);  // only the table walk ends the job
    // Chart rows are taken before WalkTable moves on, so they belong to the same record as the
    // fields below.
    DeclareChartRows(call.dummy);
    if (!Table) return;
    Table->DefineLLFields(*this, ModeOf(call), IsEuro);
    if (!call.dummy && Table->DoSkipLL) WalkTable(call);
}

// Asks the table for chart rows by index until it reports no more. An answer above 0 means a row
// was defined and must be declared, and 2 means another one follows: answers 2, 2, 1 declare three
// rows for the indexes 0 to 2, while a first answer of 0 declares none.
void TNbxLL::DeclareChartRows(bool dummy) {
    // Skips the work when the project uses no chart fields.
    if (!Table || !Engine().UsesChartFields()) return;
    const tables::TLLDefineMode mode =
        dummy ? tables::TLLDefineMode::lldmDummy : tables::TLLDefineMode::lldmReal;
    for (int i = 0;; ++i) {
        const int r = Table->DefineLLChartFields(*this, mode, i, IsEuro);
        if (r > 0) Engine().DeclareChartRow();
        if (r != 2) break;
    }
}

void TNbxLL::PageCallback(report::TPageCall& call) {
    // Shifts the page before anything is drawn on it, so the driver lines written below move by
    // Offset too.
    if (call.aboutToDraw && call.painter && !Offset.isNull()) call.painter->translate(Offset);
    // Driver commands go out on the first page for a printer, not on each page. If the job changes
    // to another printer, the first page there gets them again. An empty printer name equals the
    // cleared memory and writes nothing.
    if (call.aboutToDraw && !call.designerPreview && call.printerName != FLastSpecialPrinter) {
        // A host handler replaces the built-in text completely, the detection of the printer
        // included.
        if (OnSpecialPrinterTextOut) {
            OnSpecialPrinterTextOut(*this, call.painter);
        } else {
            const TSpecialPrinterState state = DetectSpecialPrinter(call.printerName, call.port);
            if (state != sps_None)
                SpecialPrinterTextOut(call.painter, state, PMailAdrRec, MailBetreff, MailText);
        }
        // Remembered for ordinary printers as well, so the detection does not run again on each
        // page.
        FLastSpecialPrinter = call.printerName;
    }
    if (OnPage) OnPage(*this, call);
}

// A value pasted between the driver marks "@@" must not end the command early or start another.
using report::NoDriverMarks;

// Builds the command lines with their positions but draws nothing, so the texts can be examined
// without a painter. Without an address there are no lines at all, not even the mail body.
std::vector<TDriverLine> SpecialPrinterLines(TSpecialPrinterState state, const runtime::TAdressenRec* adr,
                                             const std::string& betreff, const std::string& text) {
    std::vector<TDriverLine> lines;
    if (!adr) return lines;
    std::string body =
        rtl::Trim(text).empty()
            ? "Sehr geehrte Damen und Herren,\nin der Anlage übergeben wir Ihnen das angeforderte "
              "Dokument.\n\nmit freundlichem Gruß\n" +
                  OptS(runtime::seFirmenname)
            : text;
    // Done after the choice of text, so that the company name in the default letter is treated
    // like a text passed in.
    body = NoDriverMarks(body);
    const std::string email = NoDriverMarks(adr->eMail.Str());
    const bool hasMail = !rtl::Trim(email).empty();
    const bool hasSubject = !rtl::Trim(betreff).empty();
    const std::string subject = NoDriverMarks(betreff);
    switch (state) {
        // This driver gets an address command even without a mail address: the search name goes
        // between "-?" and "?-". The other driver's address line is simply left out in that case.
        // A blank subject is omitted for both.
        case sps_PdfMailer:
            if (hasMail)
                lines.push_back({0, 100, "@@aa" + email + "@@"});
            else
                lines.push_back({0, 0, "@@aa-? " + NoDriverMarks(adr->Such.Str()) + " ?-@@"});
            if (hasSubject) lines.push_back({0, 200, "@@ed" + subject + "@@"});
            lines.push_back({0, 300, "@@sa" + body + "@@"});
            break;
        case sps_tobitMail:
            if (hasMail) lines.push_back({0, 60, "@@NUMMER " + email + "@@"});
            if (hasSubject) lines.push_back({0, 30, "@@ed" + subject + "@@"});
            lines.push_back({0, 60, "@@sa" + body + "@@"});
            break;
        default:
            break;
    }
    return lines;
}

void TNbxLL::SpecialPrinterTextOut(QPainter* dc, TSpecialPrinterState state, const runtime::TAdressenRec* adr,
                                   const std::string& betreff, const std::string& text) {
    // The page callback may have no painter, and then nothing is written.
    if (!dc) return;
    const QFontMetrics metrics(dc->font());
    // The coordinates are the top left of the text, as the drivers expect it.
    for (const TDriverLine& line : SpecialPrinterLines(state, adr, betreff, text))
        dc->drawText(QPoint(line.x, line.y + metrics.ascent()), QString::fromStdString(line.text));
}

// --- Jobs ------------------------------------------------------------------------------------------

int TNbxLL::Print(int userData, int projectType, const std::string& projectName, bool showFileSelect,
                  int printOptions, int boxType, QWidget* parent, const std::string& title,
                  bool showPrintOptions, const std::string& tempPath) {
    // A filled FExportTyp means an export is running. It overrides the caller's options, so even a
    // requested preview becomes an export, and an unavailable format ends the call before the base
    // starts a job.
    if (!FExportTyp.empty()) {
        if (!FormatAvailable(FExportTyp)) return kLLErrExportFormat;
        printOptions = kLLPrintExport;
    }
    return TNbxBaseLL::Print(userData, projectType, projectName, showFileSelect, printOptions, boxType,
                             parent, title, showPrintOptions, tempPath);
}

// Turns a bare form name into a full path and picks the option. The export option without a file
// target from the job-options handler is an ordinary print.
int TNbxLL::CallPrint(int projectType, int boxType, const std::string& llFile, bool preview,
                      bool showOptionsDlg) {
    // The application's own active window, never a window of another program.
    return Print(0, projectType, Dir(runtime::deForms) + llFile, false,
                 preview ? kLLPrintPreview : kLLPrintExport, boxType, QApplication::activeWindow(),
                 preview ? "Vorschau" : "Druck", showOptionsDlg, Dir(runtime::deTemp));
}

// Common path of the print and export operations. It prepares table and state, lets CallPrint run
// the job, during which the engine comes back through the callbacks, then restores everything and
// reports errors. FLLState must be set before CallPrint, since the callbacks choose their work by
// it.
int TNbxLL::RunPrint(TRun run, const std::string& llFile, bool preview, bool showOptionsDlg,
                     bool printIfEmpty) {
    // Lets the new job write its driver commands even on the printer used last.
    FLastSpecialPrinter.clear();
    int result = 0;
    if (run == TRun::Table || run == TRun::Label) {
        FRecCount = 0;
        FRec = 0;
        if (!Table) {
            // Does not return at once but runs on to the error message at the end, so the user
            // sees the code as well.
            result = kLLErrNoTable;
        } else {
            FRecCount = QueryRecordCount(*Table);
            // Only a table print can go ahead without records. A label run stops here whatever
            // printIfEmpty says.
            if (FRecCount <= 0 && (run == TRun::Label || !printIfEmpty)) {
                // A silent export shows nothing: its caller learns from the code.
                if (!FExportTyp.empty()) return kLLErrNothingToExport;
                runtime::ShowRuntimeMessage(runtime::MsgType::Information, kNothingToPrint);
                // The user has been told, so this counts as done and not as an error.
                return 0;
            }
            tables::TNbxLLTable& t = *Table;
            // Keeps bound controls from following the cursor through the records. Each path from
            // here on needs the matching EnableControls, which restore provides.
            t.DisableControls();
            std::uint32_t remembered = 0;
            bool sorted = false;
            // The table's place, sort and controls come back however the print ends. The way
            // back may fail too (a pending edit whose post is refused): the controls are enabled
            // first, and a failure of the print itself goes on in its place.
            auto restore = [&] {
                FLLState = llsNone;
                // The user sort goes first, so that the table returns to its remembered record in
                // its own order.
                if (sorted) t.FreeLLUserSort();
                try {
                    // A closed table has no record to return to.
                    if (t.Active()) t.Go(remembered);
                } catch (...) {
                    t.EnableControls();
                    throw;
                }
                t.EnableControls();
            };
            try {
                remembered = t.RecNo();
                if (!FUserSortExpr.empty()) {
                    // Set before the sort is created, so a creation that fails halfway is cleaned
                    // up too.
                    sorted = true;
                    t.CreateLLUserSort(FUserSortExpr, FUserSortName);
                }
                FLLState = run == TRun::Table ? llsListPrinting : llsLabelPrinting;
                // Moves to the first record and gives the progress its starting value; this comes
                // after the sort, which decides what the first record is.
                FRec = t.GoTopLL(*this);
                result = CallPrint(run == TRun::Table ? kLLProjectList : kLLProjectLabel, kLLBoxNormal,
                                   llFile, preview, showOptionsDlg);
            } catch (...) {
                try {
                    restore();
                } catch (...) {
                }
                // A failure of the way back has been caught and dropped by now, so this rethrows
                // the exception of the print itself.
                throw;
            }
            // Stands outside the try block, so a failure here reaches the caller and does not
            // start a second restore.
            restore();
        }
    } else if (run == TRun::SingleLabel) {
        // Back to rest on every path, an exception included.
        struct Reset {
            // A reference, so the destructor resets the member itself. It runs at the end of this
            // branch, before an error message is shown.
            TLLState& state;
            ~Reset() { state = llsNone; }
        } reset{FLLState};
        FLLState = llsSingleLabelPrinting;
        result = CallPrint(kLLProjectLabel, kLLBoxNone, llFile, preview, showOptionsDlg);
    } else {
        // These runs leave FLLState at rest, so the variables callback adds no label data and does
        // not end the job. A multi-label job relies on its host handler for that; a list can still
        // walk a bound table in the fields callback.
        result = CallPrint(run == TRun::MultiLabel ? kLLProjectLabel : kLLProjectList, kLLBoxNormal, llFile,
                           preview, showOptionsDlg);
    }
    // Cancelling is no error: -99 passes silently, while -22 for a missing project brings the
    // message. The caller gets the code in both cases.
    if (result < 0 && result != report::kCancelled)
        runtime::ShowRuntimeMessage(
            runtime::MsgType::Error,
            "Die Druckdatei " + llFile + " ist fehlerhaft.\r\nLL-Fehlercode: " + std::to_string(result));
    return result;
}

int TNbxLL::RunExport(TRun run, const std::string& llFile, const std::string& exportFileName,
                      bool printIfEmpty) {
    // RunAsExport fills the export fields for the time of the call. RunPrint then answers an empty
    // query by code instead of a message, and Print switches to the export option.
    return RunAsExport("PDF", exportFileName,
                       [&] { return RunPrint(run, llFile, false, false, printIfEmpty); });
}

// The only print operation that can be told to go ahead with an empty query; the result is a
// document with no rows.
int TNbxLL::PrintTable(const std::string& llFile, bool preview, bool showOptionsDlg, bool printIfEmpty) {
    return RunPrint(TRun::Table, llFile, preview, showOptionsDlg, printIfEmpty);
}
int TNbxLL::PrintLabel(const std::string& llFile, bool preview, bool showOptionsDlg) {
    return RunPrint(TRun::Label, llFile, preview, showOptionsDlg, false);
}
// Needs no bound table. If there is one, its current record supplies the data.
int TNbxLL::PrintSingleLabel(const std::string& llFile, bool preview, bool showOptionsDlg) {
    return RunPrint(TRun::SingleLabel, llFile, preview, showOptionsDlg, false);
}
int TNbxLL::PrintMultiLabel(const std::string& llFile, bool preview, bool showOptionsDlg) {
    return RunPrint(TRun::MultiLabel, llFile, preview, showOptionsDlg, false);
}
// Does not check for records beforehand, so the handlers can supply the rows themselves.
int TNbxLL::PrintList(const std::string& llFile, bool preview, bool showOptionsDlg) {
    return RunPrint(TRun::List, llFile, preview, showOptionsDlg, false);
}
// An empty query gives kLLErrNothingToExport unless printIfEmpty is set, in which case a file
// without rows is made.
int TNbxLL::ExportTable(const std::string& llFile, const std::string& exportFileName, bool printIfEmpty) {
    return RunExport(TRun::Table, llFile, exportFileName, printIfEmpty);
}
int TNbxLL::ExportLabel(const std::string& llFile, const std::string& exportFileName) {
    return RunExport(TRun::Label, llFile, exportFileName, false);
}
int TNbxLL::ExportSingleLabel(const std::string& llFile, const std::string& exportFileName) {
    return RunExport(TRun::SingleLabel, llFile, exportFileName, false);
}
int TNbxLL::ExportMultiLabel(const std::string& llFile, const std::string& exportFileName) {
    return RunExport(TRun::MultiLabel, llFile, exportFileName, false);
}
int TNbxLL::ExportList(const std::string& llFile, const std::string& exportFileName) {
    return RunExport(TRun::List, llFile, exportFileName, false);
}

// Takes the full path of the project, unlike the print calls, which put the forms folder in front.
// The unnamed argument has no effect.
int TNbxLL::Design(int userData, QWidget* parent, const std::string& title, int projectType,
                   const std::string& projectName, bool, bool allowCreate) {
    // Tested before anything else and regardless of allowCreate, so the state is untouched when
    // the file is missing.
    if (!rtl::FileExists(projectName)) {
        runtime::ShowRuntimeMessage(runtime::MsgType::Error,
                                    "Die Druckdatei " + projectName + " ist nicht vorhanden.");
        return kLLErrProjectMissing;
    }
    struct Reset {
        TLLState& state;
        ~Reset() { state = llsNone; }
    } reset{FLLState};
    // The variables callback treats neither design state as a print: it defines the table's
    // variables but neither walks the table nor ends the job.
    FLLState = projectType == kLLProjectLabel ? llsLabelDesigning : llsListDesigning;
    report::TDesignJob job;
    job.userData = userData;
    job.kind = projectType == kLLProjectLabel ? report::TProjectKind::Label : report::TProjectKind::List;
    job.projectFile = projectName;
    job.title = title;
    job.allowCreate = allowCreate;
    job.parent = parent ? parent : QApplication::activeWindow();
    return Engine().Design(job);
}

// Expects a file name inside the forms folder. The first argument is not used.
int TNbxLL::PrinterSetup(int, const std::string& llFile) {
    return Engine().PrinterSetup(Dir(runtime::deForms) + llFile, QApplication::activeWindow());
}

// --- Expressions -----------------------------------------------------------------------------------

std::string TNbxLL::LlExprError() const {
    return Engine().LastExprError();
}

// Callers must test the return code before using exprResult, because on failure it holds the error
// text and the type is 0.
int TNbxLL::EvaluateExpression(std::string_view expression, std::string& exprResult, int& exprType) {
    std::string text;
    std::uint32_t type = 0;
    const int rc = Engine().EvaluateExpression(expression, text, type);
    if (rc != report::kOk) {
        exprResult = LlExprError();
        exprType = 0;
        return rc;
    }
    // The engine's paragraph mark stands for a line break in the result, so "a¶b" becomes two
    // lines.
    exprResult = rtl::StringReplace(text, "¶", "\r\n", rtl::rfReplaceAll);
    exprType = static_cast<int>(type);
    return rc;
}

// Joins the results with line breaks. Separators "---", failed expressions and empty results leave
// no blank line: "A", a failure and "C" give two lines. A null list gives an empty text.
std::string TNbxLL::EvaluateExpressionList(const rtl::TStringList* exprList) {
    std::string result;
    if (!exprList) return result;
    for (int i = 0; i < exprList->Count(); ++i) {
        if ((*exprList)[i] == "---") continue;
        std::string text;
        int type = 0;
        // On failure the text holds an error message; testing the code keeps it out of the result.
        if (EvaluateExpression((*exprList)[i], text, type) != report::kOk || text.empty()) continue;
        if (!result.empty()) result += "\r\n";
        result += text;
    }
    return result;
}

// Splits the text into lines, one expression each, and leaves the rest to the overload above.
std::string TNbxLL::EvaluateExpressionList(std::string_view exprList) {
    if (exprList.empty()) return {};
    rtl::TStringList lines;
    lines.SetText(exprList);
    return EvaluateExpressionList(&lines);
}

// Replaces the content of the list with the defined names, each with its type as the attached
// number. Values of the RTF type are left out by the mask, and a null list is ignored.
void TNbxLL::GetVarList(rtl::TStringList* strings) {
    if (!strings) return;
    strings->Clear();
    for (const report::TDefinedValue& v : Engine().VariableList(report::kTypeMaskNoRtf))
        strings->AddInteger(v.name, static_cast<std::intptr_t>(v.type));
}

}  // namespace launcher
