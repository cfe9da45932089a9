#pragma once
// The report engine: a host defines variables (one set per job or label) and fields (one set per
// list row) by name, type and text from two callbacks, and the engine lays the values out after a
// project and sends them to a back end (PDF, TXT, CSV, printer, preview). docs/report.md
// describes the calls, the job loop and the project format.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/ReportExpr.h"
#include "platform/report/ReportProject.h"
#include "platform/report/ReportTypes.h"

class QDialog;
class QPainter;
class QWidget;

namespace report {

class TBackend;

// Settings of the engine component; the host sets them once.
struct TEngineSettings {
    bool addVarsToFields = false;     // variables are visible in the expressions of list rows
    int tabStops = 0;                 // how a tab in a value shows: 0 as a blank, 1 kept in text output
    bool convertCrLf = false;         // CR LF (and a lone CR or LF) in a value is a line break, else blanks
    bool spaceOptimization = false;   // (kept; the layout of this engine leaves no empty space to remove)
    bool buttons3D = false;           // (kept for the dialogs' look)
    bool buttonsWithBitmaps = false;  // (kept for the dialogs' look)
    bool noTableCheck = false;        // a list project without columns is printed (its header and footer)
    bool varsCaseSensitive = true;    // names are compared with regard to case
    int maxRtfVersion = 0;            // (kept; RTF is shown as its plain text)
    int maxRecords = 1000000;         // rows or labels after which a job without last record fails
};

// The option strings of the engine.
enum class TOptionString {
    ExportsAvailable,         // the targets the engine can write, ";"-separated
    ExportsAllowed,           // the targets a print may go to (empty: every available one)
    ExportsAllowedInPreview,  // the targets the preview may send to (empty: every available one)
};

enum class TDefineKind { Variables, Fields };

// One call of a define callback. The callback defines values, may set progress and the last-record
// answer, and may put a negative code in `result` to end the job with it.
struct TDefineCall {
    TDefineKind kind = TDefineKind::Variables;
    int userData = 0;
    bool dummy = false;  // design pass: any sample values, no table walk
    int row = 0;         // list row or label, from 0
    int progressPercent = 0;
    bool lastRecord = false;
    int result = 0;
};

// One page as it is about to be drawn. `painter` paints on the page in device units (nullptr for
// back ends without pages); a host may translate it to shift what the engine draws after it.
struct TPageCall {
    int page = 0;  // from 1
    bool aboutToDraw = true;
    bool designerPreview = false;
    QPainter* painter = nullptr;
    std::string printerName;  // empty for files and the preview
    std::string port;
};

// The options of one job, handed to OnJobOptions before any output.
struct TJobOptions {
    std::string target;  // "PRN", "PRV", "PDF", "TXT", "CSV"
    std::map<std::string, std::map<std::string, std::string>> exportParameters;  // by target

    void SetExportParameter(const std::string& target, const std::string& key, const std::string& value) {
        exportParameters[target][key] = value;
    }
    std::string ExportParameter(const std::string& target, const std::string& key) const;
};

enum class TPrintMode { Printer, Preview, Export };

struct TPrintJob {
    int userData = 0;
    TProjectKind kind = TProjectKind::List;
    std::string projectFile;
    TPrintMode mode = TPrintMode::Printer;
    std::string title;
    bool showPrintOptions = false;  // the print dialog before printing
    std::string tempPath;
    QWidget* parent = nullptr;  // of the dialogs; nullptr: the application's active window
    TJobOptions options;        // target and export parameters; OnJobOptions may change them
};

struct TDesignJob {
    int userData = 0;
    TProjectKind kind = TProjectKind::List;
    std::string projectFile;
    std::string title;
    bool allowCreate = true;
    QWidget* parent = nullptr;
};

struct TDefinedValue {
    std::string name;
    std::string value;
    std::uint32_t type = kTypeText;
};

class TReportEngine {
  public:
    TReportEngine();
    ~TReportEngine();
    TReportEngine(const TReportEngine&) = delete;
    TReportEngine& operator=(const TReportEngine&) = delete;

    TEngineSettings& Settings() { return settings_; }
    const TEngineSettings& Settings() const { return settings_; }
    // Numeric options by number, kept for the host (the engine reads none of them).
    void SetOption(int id, int value) { options_[id] = value; }
    int Option(int id) const;
    std::string OptionString(TOptionString which) const;
    // ExportsAvailable only narrows: targets the engine cannot write are dropped.
    void SetOptionString(TOptionString which, std::string_view value);
    // The targets this engine can write.
    static std::string BuiltTargets();

    // --- Callbacks -------------------------------------------------------------------------------
    std::function<void(TReportEngine&, TDefineCall&)> OnDefineVariables;
    std::function<void(TReportEngine&, TDefineCall&)> OnDefineFields;
    std::function<void(TReportEngine&, TPageCall&)> OnPage;
    std::function<void(TReportEngine&, TJobOptions&)> OnJobOptions;

    // --- Define calls (during a callback; outside one they prepare the next job) ---------------
    // kOk, or kErrBadName for an empty name. A name defined again keeps its place.
    int DefineVariable(std::string_view name, std::string_view value, std::uint32_t type = kTypeText);
    int DefineField(std::string_view name, std::string_view value, std::uint32_t type = kTypeText);
    int DefineChartField(std::string_view name, std::string_view value, std::uint32_t type = kTypeText);
    // Ends one row of chart fields (the values defined since the last row).
    int DeclareChartRow();
    // Whether the running job's project refers to the name (during a design pass: always).
    bool IsVariableUsed(std::string_view name) const;
    bool IsFieldUsed(std::string_view name) const;
    bool UsesChartFields() const;
    // The last-record answer of the running define call.
    void SetLastRecord(bool lastRecord);

    // --- Jobs ------------------------------------------------------------------------------------
    // >= 0 done, kCancelled, or an error code (ResultText); LastError() has the details.
    int Print(const TPrintJob& job);
    // Runs both callbacks once as a design pass and writes the project with every defined name
    // and its type; a new project gets a layout with every field (list) or variable (label).
    int Design(const TDesignJob& job);
    // The printer dialog for a project; the chosen printer is kept for its next prints (in the
    // printer-defaults directory). kOk, kCancelled or kErrNoPrinter.
    int PrinterSetup(const std::string& projectFile, QWidget* parent);
    void SetPrinterDefaultsDir(std::string dir) { printerDefaultsDir_ = std::move(dir); }
    const std::string& PrinterDefaultsDir() const { return printerDefaultsDir_; }
    // The printer kept for a project, "" when none.
    std::string ProjectPrinter(const std::string& projectFile) const;
    bool Running() const { return running_; }
    const std::string& LastError() const { return lastError_; }

    // --- Expressions and the defined names -------------------------------------------------------
    // Evaluates against the variables and fields defined now; kOk or kErrExpression
    // (LastExprError()). `type` is the value's type code, `result` its shown text.
    int EvaluateExpression(std::string_view expr, std::string& result, std::uint32_t& type);
    const std::string& LastExprError() const { return lastExprError_; }
    // The variables defined now whose type matches the filter (TypeMatches), in definition order.
    std::vector<TDefinedValue> VariableList(std::uint32_t typeFilter) const;
    std::vector<TDefinedValue> FieldList() const;
    const std::vector<std::vector<TDefinedValue>>& ChartRows() const { return chartRows_; }

    // --- For back ends and tests -----------------------------------------------------------------
    // Every job goes to this back end whatever its target (nullptr: the built ones).
    void SetBackend(TBackend* backend) { backendOverride_ = backend; }
    // Shows the preview window; the default runs it modally, under the offscreen platform not at all.
    void SetPreviewPresenter(std::function<void(QDialog&)> presenter) {
        previewPresenter_ = std::move(presenter);
    }
    const std::function<void(QDialog&)>& PreviewPresenter() const { return previewPresenter_; }
    // Runs the engine's modal dialogs (the print dialog, and the preview when no preview
    // presenter is set) and answers QDialog::Accepted or Rejected. A host routes them through its
    // own dialogs service; the default runs them modally, under the offscreen platform not at all
    // (Rejected).
    void SetDialogPresenter(std::function<int(QDialog&)> presenter) {
        dialogPresenter_ = std::move(presenter);
    }
    int ExecDialog(QDialog& dialog);
    // Names in a row's expressions: fields, then (with addVarsToFields) variables.
    TNameLookup RowLookup() const;
    // Names in header, footer and label texts: variables, then fields.
    TNameLookup TextLookup() const;
    // A copy of the variables for texts drawn later (header and footer on every page).
    std::map<std::string, TExprValue> SnapshotVariables() const;
    // The key under which a name is found (upper case unless names are case-sensitive).
    std::string NameKey(std::string_view name) const;
    // Raises OnPage; back ends call it for every page they draw.
    void RaisePage(TPageCall& call);
    const TProject& Project() const { return project_; }

  private:
    struct TValueSet {
        std::vector<TDefinedValue> values;
        std::map<std::string, std::size_t> index;
    };
    int Define(TValueSet& set, std::string_view name, std::string_view value, std::uint32_t type,
               TNameKind kind);
    const TExprValue* Find(const TValueSet& set, std::string_view name, TExprValue& scratch) const;
    int RunJob(const TPrintJob& job, TBackend& backend, const std::string& target, TJobOptions& options);
    int CallDefine(TDefineKind kind, int userData, bool dummy, int row, TDefineCall& call);
    std::unique_ptr<TBackend> MakeBackend(const std::string& target);
    bool Allowed(const std::string& list, const std::string& target) const;
    std::string ConvertValue(std::string_view value) const;
    // 1 or 0 when a design pass, no job or a scripting back end decides whether a name is used,
    // else -1.
    int ScriptedUse(const std::string& key) const;

    TEngineSettings settings_;
    std::map<int, int> options_;
    std::string available_;
    std::string allowed_, allowedInPreview_;
    TValueSet variables_, fields_, chartFields_;
    std::vector<std::vector<TDefinedValue>> chartRows_;
    TProject project_;
    std::vector<std::string> usedVariables_, usedFields_;  // keys
    bool running_ = false;
    bool designPass_ = false;
    TDefineCall* currentCall_ = nullptr;
    int definesInCall_ = 0;
    TBackend* backendOverride_ = nullptr;
    TBackend* backend_ = nullptr;  // of the running job
    std::function<void(QDialog&)> previewPresenter_;
    std::function<int(QDialog&)> dialogPresenter_;
    std::string printerDefaultsDir_;
    std::string lastError_, lastExprError_;
};

// A back end: receives the job's rows (list) or labels and writes them somewhere.
class TBackend {
  public:
    virtual ~TBackend() = default;
    struct TContext {
        TReportEngine& engine;
        const TPrintJob& job;
        const TProject& project;
        const TJobOptions& options;
        std::string target;
    };
    // Before the first callback; a negative code ends the job.
    virtual int Begin(TContext&) { return kOk; }
    // Every define call of the job, as it happens (for the recording back end).
    virtual void Defined(const TDefineCall&, TNameKind, const TDefinedValue&) {}
    // After every define call (also the dummy ones and those without a row).
    virtual void Called(const TDefineCall&) {}
    // One list row (after its fields call) or one label (after its variables call), with the
    // values defined now. kOk to go on, kCancelled or an error code to end the job.
    virtual int Row(TContext&, int row) = 0;
    // After the last row (`ok`) or after a failure; its negative code becomes the job's result.
    virtual int End(TContext&, bool ok) = 0;
    // Scripting for tests: run the job's callbacks as a design pass.
    virtual bool DummyPass() const { return false; }
    // Scripting for tests: the names IsVariableUsed/IsFieldUsed answer true for (nullptr: the project's).
    virtual const std::vector<std::string>* UsedNames() const { return nullptr; }
    virtual bool UsesChartFields() const { return false; }
};

}  // namespace report
