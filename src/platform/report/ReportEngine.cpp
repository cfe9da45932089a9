/*
 * Runs a report job by asking callbacks for values record by record and passing each record to a
 * back end. Print loads the project, settles and checks the target, then RunJob takes the back end
 * through Begin, Row and End. Inside CallDefine the callbacks store values through the Define
 * methods, and the lookups read those stored values when an expression needs them. Design runs the
 * same callbacks once as a dummy pass to collect the names a project can use, then saves the
 * project file. Both entry points share the value sets and running_, so a second job started
 * meanwhile gets kErrBusy.
 */
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>

#include "platform/report/ReportBackends.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"

namespace report {

namespace {

// Empty entries are dropped and nothing is trimmed: "PDF;;TXT" gives "PDF" and "TXT", while a
// blank next to a name stays part of it.
std::vector<std::string> SplitTargets(std::string_view list) {
    std::vector<std::string> out;
    std::size_t i = 0;
    // With "PDF;" i becomes 4, the list's size; that last turn finds no separator, adds nothing
    // and moves i to 5, which ends the loop.
    while (i <= list.size()) {
        std::size_t e = list.find(';', i);
        if (e == std::string_view::npos) e = list.size();
        if (e > i) out.emplace_back(list.substr(i, e - i));
        i = e + 1;
    }
    return out;
}

// Compares whole entries with exact case, so "PD" or "pdf" does not match "PDF".
bool HasTarget(std::string_view list, std::string_view target) {
    for (const std::string& t : SplitTargets(list))
        if (t == target) return true;
    return false;
}

// Restores a flag and a pointer when a job ends, also through an exception.
struct JobGuard {
    // References to the engine's own members, so the destructor resets the engine and not a copy.
    bool& running;
    TBackend*& backend;
    ~JobGuard() {
        running = false;
        backend = nullptr;
    }
};

}  // namespace

// An unknown target and an unknown key both give "", the same as a parameter stored empty.
std::string TJobOptions::ExportParameter(const std::string& target, const std::string& key) const {
    auto t = exportParameters.find(target);
    if (t == exportParameters.end()) return "";
    auto k = t->second.find(key);
    return k == t->second.end() ? "" : k->second;
}

TReportEngine::TReportEngine() : available_(BuiltTargets()) {}
TReportEngine::~TReportEngine() = default;

// Names listed here must have a branch in MakeBackend, because Print uses the back end it gets
// from there directly.
std::string TReportEngine::BuiltTargets() {
    return "PRN;PRV;PDF;TXT;CSV";
}

// An option that was never set reads as 0, just like one set to 0.
int TReportEngine::Option(int id) const {
    auto it = options_.find(id);
    return it == options_.end() ? 0 : it->second;
}

std::string TReportEngine::OptionString(TOptionString which) const {
    switch (which) {
        case TOptionString::ExportsAvailable:
            return available_;
        case TOptionString::ExportsAllowed:
            return allowed_;
        case TOptionString::ExportsAllowedInPreview:
            return allowedInPreview_;
    }
    return "";
}

void TReportEngine::SetOptionString(TOptionString which, std::string_view value) {
    switch (which) {
        case TOptionString::ExportsAvailable: {
            std::string list;
            // Keeps the caller's order but drops targets that are not built and repeats:
            // "PDF;DOC;PDF;CSV" becomes "PDF;CSV". If nothing remains, Print refuses all targets
            // as unavailable.
            for (const std::string& t : SplitTargets(value))
                if (HasTarget(BuiltTargets(), t) && !HasTarget(list, t))
                    list += (list.empty() ? "" : ";") + t;
            available_ = list;
            break;
        }
        // Stored as given, without a check against the built targets. An empty list lifts the
        // restriction, see Allowed.
        case TOptionString::ExportsAllowed:
            allowed_ = std::string(value);
            break;
        case TOptionString::ExportsAllowedInPreview:
            allowedInPreview_ = std::string(value);
            break;
    }
}

// Stored values and the used names are both indexed by this key, so varsCaseSensitive has to stay
// the same while they are in use. The report:: prefix is needed because this method hides the free
// function.
std::string TReportEngine::NameKey(std::string_view name) const {
    return report::NameKey(name, settings_.varsCaseSensitive);
}

// Turns "\r\n", a lone "\r" and a lone "\n" into one character each. With convertCrLf off and
// tabStops 0, "a\r\nb\tc" becomes "a b c".
std::string TReportEngine::ConvertValue(std::string_view value) const {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r' || c == '\n') {
            // Skips the "\n" of a pair, otherwise one line break would count as two.
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += settings_.convertCrLf ? '\n' : ' ';
        } else if (c == '\t' && settings_.tabStops == 0) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Adds a value or replaces the one with the same key. A replaced value keeps its position, so the
// lists stay in the order of first definition.
int TReportEngine::Define(TValueSet& set, std::string_view name, std::string_view value, std::uint32_t type,
                          TNameKind kind) {
    if (name.empty()) return kErrBadName;
    if (type == 0) type = kTypeText;
    std::string key = NameKey(name);
    // RTF keeps its line breaks and tabs untouched; the other types go through ConvertValue.
    TDefinedValue v{std::string(name), type == kTypeRtf ? std::string(value) : ConvertValue(value), type};
    auto it = set.index.find(key);
    if (it == set.index.end()) {
        set.index.emplace(key, set.values.size());
        set.values.push_back(v);
    } else {
        set.values[it->second] = v;
    }
    // Counts redefinitions as well; RunJob takes zero after a fields call as a sign that the
    // callback has made no progress.
    ++definesInCall_;
    // The back end hears of a value only while a callback runs. A value defined between callbacks
    // is stored without notice.
    if (backend_ && currentCall_) backend_->Defined(*currentCall_, kind, v);
    return kOk;
}

int TReportEngine::DefineVariable(std::string_view name, std::string_view value, std::uint32_t type) {
    return Define(variables_, name, value, type, TNameKind::Variable);
}
int TReportEngine::DefineField(std::string_view name, std::string_view value, std::uint32_t type) {
    return Define(fields_, name, value, type, TNameKind::Field);
}
int TReportEngine::DefineChartField(std::string_view name, std::string_view value, std::uint32_t type) {
    return Define(chartFields_, name, value, type, TNameKind::ChartField);
}

// Closes the current chart row and starts an empty one. Resetting the whole set clears its index
// together with the values, so no key points at a position that is gone.
int TReportEngine::DeclareChartRow() {
    chartRows_.push_back(chartFields_.values);
    chartFields_ = {};
    return kOk;
}

namespace {
bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

// Answers 1 for used, 0 for unused and -1 when the back end has no name list, in which case the
// caller checks the project's names. The key must already come from NameKey.
int TReportEngine::ScriptedUse(const std::string& key) const {
    // While designing, each name counts as used, so callbacks that skip unused names still define
    // all of theirs.
    if (designPass_) return 1;
    if (!running_) return 0;
    if (!backend_ || !backend_->UsedNames()) return -1;
    for (const std::string& n : *backend_->UsedNames())
        if (NameKey(n) == key) return 1;
    return 0;
}

bool TReportEngine::IsVariableUsed(std::string_view name) const {
    const std::string key = NameKey(name);
    if (int scripted = ScriptedUse(key); scripted >= 0) return scripted == 1;
    // A name in a field position reaches a variable under the same setting that RowLookup checks,
    // or in a label project.
    return Contains(usedVariables_, key) ||
           ((settings_.addVarsToFields || project_.kind == TProjectKind::Label) &&
            Contains(usedFields_, key));
}

bool TReportEngine::IsFieldUsed(std::string_view name) const {
    const std::string key = NameKey(name);
    if (int scripted = ScriptedUse(key); scripted >= 0) return scripted == 1;
    // Names used as variables count too, because TextLookup falls back to the fields.
    return Contains(usedFields_, key) || Contains(usedVariables_, key);
}

bool TReportEngine::UsesChartFields() const {
    if (designPass_) return true;
    return running_ && backend_ && backend_->UsesChartFields();
}

// Sets the flag in the call now being answered, which RunJob reads once the callback returns.
// Outside a callback it has no effect.
void TReportEngine::SetLastRecord(bool lastRecord) {
    if (currentCall_) currentCall_->lastRecord = lastRecord;
}

// A hit is copied into scratch and the result points there, so the next hit with the same scratch
// overwrites it. A miss returns null and leaves scratch alone.
const TExprValue* TReportEngine::Find(const TValueSet& set, std::string_view name,
                                      TExprValue& scratch) const {
    auto it = set.index.find(NameKey(name));
    if (it == set.index.end()) return nullptr;
    const TDefinedValue& v = set.values[it->second];
    scratch = {v.value, v.type};
    return &scratch;
}

// Reads the values current at the time of each lookup, not those at creation. The engine must
// outlive the returned function.
TNameLookup TReportEngine::RowLookup() const {
    // Shared ownership keeps the slot alive as long as the function that returns pointers into it.
    auto scratch = std::make_shared<TExprValue>();
    return [this, scratch](std::string_view name) -> const TExprValue* {
        if (const TExprValue* v = Find(fields_, name, *scratch)) return v;
        if (settings_.addVarsToFields) return Find(variables_, name, *scratch);
        return nullptr;
    };
}

// Here variables win over fields of the same name, the reverse of RowLookup, and both sets are
// searched whatever addVarsToFields says.
TNameLookup TReportEngine::TextLookup() const {
    auto scratch = std::make_shared<TExprValue>();
    return [this, scratch](std::string_view name) -> const TExprValue* {
        if (const TExprValue* v = Find(variables_, name, *scratch)) return v;
        return Find(fields_, name, *scratch);
    };
}

// Copies the values, so the result stays as it is when later callbacks redefine variables.
std::map<std::string, TExprValue> TReportEngine::SnapshotVariables() const {
    std::map<std::string, TExprValue> out;
    for (const TDefinedValue& v : variables_.values)
        out[NameKey(v.name)] = {v.value, v.type};
    return out;
}

void TReportEngine::RaisePage(TPageCall& call) {
    if (OnPage) OnPage(*this, call);
}

int TReportEngine::EvaluateExpression(std::string_view expr, std::string& result, std::uint32_t& type) {
    TExprValue v;
    // Cleared first so that a success does not leave the message of an earlier failure behind.
    lastExprError_.clear();
    if (!report::EvaluateExpression(expr, TextLookup(), v, lastExprError_)) {
        result.clear();
        type = 0;
        return kErrExpression;
    }
    result = DisplayText(v.text, v.type);
    type = v.type;
    return kOk;
}

std::vector<TDefinedValue> TReportEngine::VariableList(std::uint32_t typeFilter) const {
    std::vector<TDefinedValue> out;
    for (const TDefinedValue& v : variables_.values)
        if (TypeMatches(v.type, typeFilter)) out.push_back(v);
    return out;
}

std::vector<TDefinedValue> TReportEngine::FieldList() const {
    return fields_.values;
}

// Makes one callback with a fresh call record. A negative result is passed on to stop the job;
// anything else comes back as kOk.
int TReportEngine::CallDefine(TDefineKind kind, int userData, bool dummy, int row, TDefineCall& call) {
    call = TDefineCall{};
    call.kind = kind;
    call.userData = userData;
    call.dummy = dummy;
    call.row = row;
    definesInCall_ = 0;
    // The outer call is put back on leaving, also through an exception, so currentCall_ never
    // points at a finished call.
    TDefineCall* outer = currentCall_;
    currentCall_ = &call;
    struct Reset {
        TDefineCall*& cur;
        TDefineCall* outer;
        ~Reset() { cur = outer; }
    } reset{currentCall_, outer};
    // Each row starts without fields, so one the callback leaves out does not show the previous
    // row's value.
    if (kind == TDefineKind::Fields) fields_ = {};
    auto& cb = kind == TDefineKind::Variables ? OnDefineVariables : OnDefineFields;
    if (cb) cb(*this, call);
    // Runs before currentCall_ is put back, so the back end can still define values for this call.
    if (backend_) backend_->Called(call);
    return call.result < 0 ? call.result : kOk;
}

bool TReportEngine::Allowed(const std::string& list, const std::string& target) const {
    return list.empty() || HasTarget(list, target);
}

std::unique_ptr<TBackend> TReportEngine::MakeBackend(const std::string& target) {
    if (target == "PDF") return MakePdfBackend();
    if (target == "TXT") return MakeTextBackend(false);
    if (target == "CSV") return MakeTextBackend(true);
    if (target == "PRN") return MakePrinterBackend();
    if (target == "PRV") return MakePreviewBackend();
    return nullptr;
}

int TReportEngine::Print(const TPrintJob& job) {
    if (running_) return kErrBusy;
    lastError_.clear();
    TProject project;
    // With a back end set from outside and no file name, the job runs on an empty project of the
    // requested kind.
    if (!job.projectFile.empty() || !backendOverride_) {
        int rc = LoadProject(job.projectFile, project, lastError_);
        if (rc != kOk) return rc;
    } else {
        project.kind = job.kind;
    }
    // A copy, so OnJobOptions can change the options without touching the caller's job.
    TJobOptions options = job.options;
    if (job.mode == TPrintMode::Printer) options.target = "PRN";
    if (job.mode == TPrintMode::Preview) options.target = "PRV";
    if (OnJobOptions) OnJobOptions(*this, options);
    // Read after OnJobOptions, which may have switched the target; the two checks below therefore
    // see the final choice.
    const std::string target = options.target;
    if (target.empty() || !HasTarget(available_, target)) {
        lastError_ = "Das Ausgabeformat \"" + target + "\" ist nicht verfügbar.";
        return kErrFormatUnavailable;
    }
    if (!Allowed(allowed_, target)) {
        lastError_ = "Das Ausgabeziel \"" + target + "\" ist nicht erlaubt.";
        return kErrTargetNotAllowed;
    }
    // Owns a back end made here until RunJob has returned. One set from outside stays with its
    // owner.
    std::unique_ptr<TBackend> built;
    TBackend* backend = backendOverride_;
    if (!backend) {
        built = MakeBackend(target);
        backend = built.get();
    }
    // Replaced only once the checks have passed, so a refused job leaves the previous project in
    // place.
    project_ = std::move(project);
    usedVariables_.clear();
    usedFields_.clear();
    std::vector<std::string> vars, fields;
    std::string error;
    ProjectNames(project_, vars, fields, error);  // checked when loaded
    for (const std::string& n : vars)
        usedVariables_.push_back(NameKey(n));
    for (const std::string& n : fields)
        usedFields_.push_back(NameKey(n));
    return RunJob(job, *backend, target, options);
}

// Takes the back end through one job. Each path that returns calls End exactly once, even when
// Begin has failed.
int TReportEngine::RunJob(const TPrintJob& job, TBackend& backend, const std::string& target,
                          TJobOptions& options) {
    running_ = true;
    backend_ = &backend;
    JobGuard guard{running_, backend_};
    variables_ = {};
    fields_ = {};
    chartFields_ = {};
    chartRows_.clear();
    TBackend::TContext ctx{*this, job, project_, options, target};
    const bool dummy = backend.DummyPass();
    int rc = backend.Begin(ctx);
    // Ends the job as failed. A negative code outranks whatever End returns, so the first error is
    // the one reported.
    auto fail = [&](int code) {
        int end = backend.End(ctx, false);
        return code < 0 ? code : end;
    };
    if (rc < 0) return fail(rc);
    TDefineCall call;
    const bool label = project_.kind == TProjectKind::Label;
    if (!label) {
        rc = CallDefine(TDefineKind::Variables, job.userData, dummy, 0, call);
        if (rc < 0) return fail(rc);
        bool last = call.lastRecord;  // a job with nothing to list answers last record at once
        for (int row = 0; !last; ++row) {
            // Stops a callback that never reports the last record. With maxRecords at 3, rows 0 to
            // 2 run and the next turn ends the job.
            if (row >= settings_.maxRecords) {
                lastError_ = "Nach " + std::to_string(row) + " Zeilen wurde kein letzter Datensatz gemeldet.";
                return fail(kErrNoLastRecord);
            }
            rc = CallDefine(TDefineKind::Fields, job.userData, dummy, row, call);
            if (rc < 0) return fail(rc);
            last = call.lastRecord;
            // An empty call with the last-record flag ends the list without printing a row;
            // without the flag it would repeat endlessly. A last record that does define values is
            // still printed.
            if (definesInCall_ == 0) {
                if (last) break;
                lastError_ =
                    "Zeile " + std::to_string(row + 1) + ": keine Felder und kein letzter Datensatz.";
                return fail(kErrNoProgress);
            }
            rc = backend.Row(ctx, row);
            if (rc < 0) return fail(rc);
        }
    } else {
        bool last = false;
        for (int row = 0; !last; ++row) {
            if (row >= settings_.maxRecords) {
                lastError_ =
                    "Nach " + std::to_string(row) + " Etiketten wurde kein letzter Datensatz gemeldet.";
                return fail(kErrNoLastRecord);
            }
            // Labels use variable calls, for which CallDefine does not clear the fields. The
            // variables are kept, so one that is not redefined carries over to the next label.
            fields_ = {};
            rc = CallDefine(TDefineKind::Variables, job.userData, dummy, row, call);
            if (rc < 0) return fail(rc);
            last = call.lastRecord;
            rc = backend.Row(ctx, row);
            if (rc < 0) return fail(rc);
        }
    }
    rc = backend.End(ctx, true);
    return rc < 0 ? rc : kOk;
}

int TReportEngine::Design(const TDesignJob& job) {
    if (running_) return kErrBusy;
    lastError_.clear();
    TProject project;
    bool isNew = false;
    if (rtl::FileExists(job.projectFile)) {
        int rc = LoadProject(job.projectFile, project, lastError_);
        if (rc != kOk) return rc;
    } else if (!job.allowCreate) {
        lastError_ = "Die Projektdatei " + job.projectFile + " ist nicht vorhanden.";
        return kErrProjectMissing;
    } else {
        project.kind = job.kind;
        isNew = true;
    }
    // Set after the early returns above, so from here on Reset undoes both flags on every way out.
    running_ = true;
    designPass_ = true;
    struct Reset {
        TReportEngine& e;
        ~Reset() {
            e.running_ = false;
            e.designPass_ = false;
        }
    } reset{*this};
    variables_ = {};
    fields_ = {};
    chartFields_ = {};
    chartRows_.clear();
    project_ = project;
    TDefineCall call;
    int rc = CallDefine(TDefineKind::Variables, job.userData, true, 0, call);
    if (rc < 0) return rc;
    // Kept aside so that variables defined during the fields call do not enter the project's list.
    TValueSet vars = variables_;
    rc = CallDefine(TDefineKind::Fields, job.userData, true, 0, call);
    if (rc < 0) return rc;
    // The list is rebuilt from this pass, so names the callbacks no longer define disappear from
    // the project.
    project.names.clear();
    for (const TDefinedValue& v : vars.values)
        project.names.push_back({TNameKind::Variable, v.name, v.type});
    for (const TDefinedValue& v : fields_.values)
        project.names.push_back({TNameKind::Field, v.name, v.type});
    // Merges the declared chart rows with values not yet closed by DeclareChartRow. Names are
    // compared as spelled, and the first occurrence sets the type.
    std::vector<TDefinedValue> charts;
    for (const auto& row : chartRows_)
        for (const TDefinedValue& v : row)
            if (std::none_of(charts.begin(), charts.end(),
                             [&](const TDefinedValue& c) { return c.name == v.name; }))
                charts.push_back(v);
    for (const TDefinedValue& v : chartFields_.values)
        if (std::none_of(charts.begin(), charts.end(),
                         [&](const TDefinedValue& c) { return c.name == v.name; }))
            charts.push_back(v);
    for (const TDefinedValue& v : charts)
        project.names.push_back({TNameKind::ChartField, v.name, v.type});
    // Only a new project gets a starting layout; an existing one keeps its own and just has its
    // names refreshed.
    if (isNew) {
        if (!job.title.empty()) project.header.push_back(job.title);
        project.footer.push_back("Seite {Seite} von {Seiten}");
        if (project.kind == TProjectKind::List) {
            for (const TDefinedValue& v : fields_.values) {
                TColumn c;
                std::size_t dot = v.name.rfind('.');
                // Uses the part after the last dot as title: "Kunde.Ort" gives "Ort", and a name
                // without a dot is used whole.
                c.title = dot == std::string::npos ? v.name : v.name.substr(dot + 1);
                c.expr = v.name;
                if (v.type == kTypeNumber) {
                    c.align = TAlign::Right;
                    c.decimals = 2;
                }
                project.columns.push_back(c);
            }
        } else {
            // Label lines come from the fields, or from the variables when no field was defined,
            // and stop after six.
            const auto& source = fields_.values.empty() ? vars.values : fields_.values;
            for (std::size_t i = 0; i < source.size() && i < 6; ++i)
                project.labelLines.push_back({"{" + source[i].name + "}", TAlign::Left});
        }
    }
    rc = SaveProject(job.projectFile, project);
    if (rc != kOk) lastError_ = "Die Projektdatei " + job.projectFile + " konnte nicht geschrieben werden.";
    return rc;
}

namespace {
// Only the file name counts, so projects of the same name in different folders share one entry:
// "Liste.abc" maps to "Liste.printer" in dir.
std::string PrinterFile(const std::string& dir, const std::string& projectFile) {
    return rtl::IncludeTrailingPathDelimiter(dir) +
           rtl::ChangeFileExt(rtl::ExtractFileName(projectFile), ".printer");
}
}  // namespace

std::string TReportEngine::ProjectPrinter(const std::string& projectFile) const {
    if (printerDefaultsDir_.empty()) return "";
    std::string name;
    if (!rtl::ReadFileBytes(PrinterFile(printerDefaultsDir_, projectFile), name)) return "";
    // A trailing line end would become part of the printer name and keep it from matching.
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    return name;
}

int TReportEngine::ExecDialog(QDialog& dialog) {
    if (dialogPresenter_) return dialogPresenter_(dialog);
    // Without a screen nobody could close the dialog and exec would block, so it counts as
    // rejected. A presenter, if set, is asked first even then.
    if (QGuiApplication::platformName() == "offscreen") return QDialog::Rejected;
    return dialog.exec();
}

int TReportEngine::PrinterSetup(const std::string& projectFile, QWidget* parent) {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        lastError_ = ResultText(kErrNoPrinter);
        return kErrNoPrinter;
    }
    QPrinter printer;
    std::string kept = ProjectPrinter(projectFile);
    if (!kept.empty()) printer.setPrinterName(QString::fromStdString(kept));
    QPrintDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
    // Cancelling leaves the stored printer unchanged.
    if (ExecDialog(dialog) != QDialog::Accepted) return kCancelled;
    // Without a directory for defaults the choice is not stored, and the call still returns kOk.
    if (!printerDefaultsDir_.empty()) {
        try {
            rtl::ForceDirectories(printerDefaultsDir_);
            rtl::WriteFileAtomic(PrinterFile(printerDefaultsDir_, projectFile),
                                 printer.printerName().toStdString());
        } catch (...) {
            return kErrWriteFailed;
        }
    }
    return kOk;
}

}  // namespace report
