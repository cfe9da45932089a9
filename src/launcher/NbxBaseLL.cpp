/*
 * Turns typed report values into the text and type code the report engine takes, and starts print
 * and export jobs on it. The three entry points taking a TReportValue switch on its kind and end,
 * directly or through the typed helpers, in Variable, Field or Chart, which add the prefix and
 * call the engine. Print and Export both build their job in EnginePrint. For an export,
 * RunAsExport also installs a job-options handler for the duration of the call, and that handler
 * sets target and file name from FExportTyp and FExportFileName while the engine runs.
 */
#include "launcher/NbxBaseLL.h"

#include <QGuiApplication>

#include "launcher/ReportDialogs.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"

namespace launcher {

using report::EncodeBool;
using report::EncodeDateDays;
using report::EncodeDateYmd;
using report::EncodeNumber;
using tables::TReportKind;
using tables::TReportValue;

namespace {
// A day number above 1 is a date; 0 (and 1, the day before the suite's first day) is none. The
// old upper bound of 50000 (November 2036) is gone: later dates are dates like the earlier ones.
std::string DateText(rtl::TDateTime value) {
    // The result goes out with the date type even when empty, so the name is still passed to the
    // engine. 1.5 is above 1 and gives a date, 0 gives an empty text.
    return value > 1 ? EncodeDateYmd(value) : std::string();
}

// Restores what an export changed, however the export ends.
struct ExportScope {
    // References to the live members plus a copy of the earlier handler. The scope must be built
    // before the handler is replaced, or saved would hold the export's own.
    std::string& typ;
    std::string& file;
    std::function<void(report::TReportEngine&, report::TJobOptions&)>& handler;
    std::function<void(report::TReportEngine&, report::TJobOptions&)> saved;
    // Runs on a normal return and on an exception. The two strings are emptied, not set back to
    // earlier values; only the handler is.
    ~ExportScope() {
        typ.clear();
        file.clear();
        handler = std::move(saved);
    }
};
}  // namespace

// Compares whole list entries, trimmed and without regard to case, so "PDF" does not match an
// entry "PDF_X". An empty format is refused first, as it would otherwise match an empty entry such
// as the one in "A;;B".
bool ExportFormatAvailable(std::string_view list, std::string_view format) {
    if (format.empty()) return false;
    std::size_t start = 0;
    // With "PDF;XLS" the pieces run from 0 to 3 and from 4 to 7; then start becomes 8, past the
    // size of 7, and the loop ends. The <= lets an empty last entry be looked at too.
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        if (rtl::SameText(rtl::Trim(list.substr(start, end - start)), format)) return true;
        start = end + 1;
    }
    return false;
}

TNbxBaseLL::TNbxBaseLL() {
    // A reference, so the assignments below act on the engine itself. They are made once here,
    // before any job.
    report::TEngineSettings& s = engine_.Settings();
    s.addVarsToFields = true;
    s.tabStops = 1;
    s.convertCrLf = true;
    s.spaceOptimization = false;
    s.buttons3D = false;
    s.buttonsWithBitmaps = true;
    s.noTableCheck = true;
    s.varsCaseSensitive = false;
    s.maxRtfVersion = 512;
    engine_.SetOption(100, 1);
    engine_.SetOption(79, 0);
    RouteEngineDialogs(engine_);
}

TNbxBaseLL::~TNbxBaseLL() = default;

// --- Report target -------------------------------------------------------------------------------

int TNbxBaseLL::DefineVariable(std::string_view name, const TReportValue& v, std::string_view praefix) {
    // Dates and times arrive in v.number as day numbers, text and RTF in v.text.
    switch (v.kind) {
        case TReportKind::Text:
            return Variable(name, praefix, v.text, report::kTypeText);
        case TReportKind::Number:
            return DefineNumVariable(name, v.number, praefix);
        case TReportKind::Date:
            return DefineDateVariable(name, v.number, praefix);
        case TReportKind::DateTime:
            return DefineDateTimeVariable(name, v.number, praefix);
        case TReportKind::Bool:
            return DefineBoolVariable(name, v.flag, praefix);
        case TReportKind::Rtf:
            return DefineRTFVariable(name, v.text, praefix);
    }
    // Reached only by a kind outside the list above; nothing is defined then.
    return report::kOk;
}

int TNbxBaseLL::DefineField(std::string_view name, const TReportValue& v, std::string_view praefix) {
    switch (v.kind) {
        case TReportKind::Text:
            return Field(name, praefix, v.text, report::kTypeText);
        case TReportKind::Number:
            return DefineNumField(name, v.number, praefix);
        case TReportKind::Date:
            return DefineDateField(name, v.number, praefix);
        case TReportKind::DateTime:
            return Field(name, praefix, EncodeDateDays(v.number), report::kTypeDateDays);
        case TReportKind::Bool:
            return DefineBoolField(name, v.flag, praefix);
        case TReportKind::Rtf:
            return DefineRTFField(name, v.text, praefix);
    }
    return report::kOk;
}

int TNbxBaseLL::DefineChartField(std::string_view name, const TReportValue& v, std::string_view praefix) {
    switch (v.kind) {
        case TReportKind::Text:
            // The explicit string_view selects the overload for plain text further down, not this
            // method again.
            return DefineChartField(name, std::string_view(v.text), praefix);
        case TReportKind::Number:
            return DefineNumChartField(name, v.number, praefix);
        case TReportKind::Date:
            return DefineDateChartField(name, v.number, praefix);
        case TReportKind::DateTime:
            return Chart(name, praefix, EncodeDateDays(v.number), report::kTypeDateDays);
        case TReportKind::Bool:
            return Chart(name, praefix, EncodeBool(v.flag), report::kTypeBool);
        case TReportKind::Rtf:
            return Chart(name, praefix, v.text, report::kTypeRtf);
    }
    return report::kOk;
}

// Builds the name as the define calls do, so the prefix must be the one used when defining.
bool TNbxBaseLL::IsVariableUsed(std::string_view name, std::string_view praefix) {
    return engine_.IsVariableUsed(FullName(name, praefix));
}

bool TNbxBaseLL::IsFieldUsed(std::string_view name, std::string_view praefix) {
    return engine_.IsFieldUsed(FullName(name, praefix));
}

// --- Define family -------------------------------------------------------------------------------

int TNbxBaseLL::Variable(std::string_view name, std::string_view praefix, std::string_view value,
                         std::uint32_t type) {
    // The variable definitions above and below all pass here. value must already be encoded to fit
    // type; nothing checks it at this point.
    return engine_.DefineVariable(FullName(name, praefix), value, type);
}

int TNbxBaseLL::Field(std::string_view name, std::string_view praefix, std::string_view value,
                      std::uint32_t type) {
    return engine_.DefineField(FullName(name, praefix), value, type);
}

int TNbxBaseLL::Chart(std::string_view name, std::string_view praefix, std::string_view value,
                      std::uint32_t type) {
    return engine_.DefineChartField(FullName(name, praefix), value, type);
}

int TNbxBaseLL::DefineAnsiVariable(std::string_view name, const rtl::AnsiString& value,
                                   std::string_view praefix) {
    return Variable(name, praefix, value.ToUtf8(), report::kTypeText);
}

int TNbxBaseLL::DefineNumVariable(std::string_view name, double value, std::string_view praefix) {
    return Variable(name, praefix, EncodeNumber(value), report::kTypeNumber);
}

int TNbxBaseLL::DefineDateVariable(std::string_view name, rtl::TDateTime value, std::string_view praefix) {
    return Variable(name, praefix, DateText(value), report::kTypeDateYmd);
}

int TNbxBaseLL::DefineDateTimeVariable(std::string_view name, rtl::TDateTime value,
                                       std::string_view praefix) {
    // Goes straight to EncodeDateDays, without DateText's test for "no date".
    return Variable(name, praefix, EncodeDateDays(value), report::kTypeDateDays);
}

int TNbxBaseLL::DefineBoolVariable(std::string_view name, bool value, std::string_view praefix) {
    return Variable(name, praefix, EncodeBool(value), report::kTypeBool);
}

int TNbxBaseLL::DefineRTFVariable(std::string_view name, std::string_view rtf, std::string_view praefix) {
    return Variable(name, praefix, rtf, report::kTypeRtf);
}

int TNbxBaseLL::DefineNumField(std::string_view name, double value, std::string_view praefix) {
    return Field(name, praefix, EncodeNumber(value), report::kTypeNumber);
}

int TNbxBaseLL::DefineDateField(std::string_view name, rtl::TDateTime value, std::string_view praefix) {
    return Field(name, praefix, DateText(value), report::kTypeDateYmd);
}

int TNbxBaseLL::DefineBoolField(std::string_view name, bool value, std::string_view praefix) {
    return Field(name, praefix, EncodeBool(value), report::kTypeBool);
}

int TNbxBaseLL::DefineRTFField(std::string_view name, std::string_view rtf, std::string_view praefix) {
    return Field(name, praefix, rtf, report::kTypeRtf);
}

int TNbxBaseLL::DefineChartField(std::string_view name, std::string_view text, std::string_view praefix) {
    return Chart(name, praefix, text, report::kTypeText);
}

int TNbxBaseLL::DefineNumChartField(std::string_view name, double value, std::string_view praefix) {
    return Chart(name, praefix, EncodeNumber(value), report::kTypeNumber);
}

int TNbxBaseLL::DefineDateChartField(std::string_view name, rtl::TDateTime value, std::string_view praefix) {
    return Chart(name, praefix, DateText(value), report::kTypeDateYmd);
}

// --- Jobs ----------------------------------------------------------------------------------------

bool TNbxBaseLL::FormatAvailable(std::string_view format) const {
    // Asks the engine each time, so the answer follows the engine's present list of exports.
    return ExportFormatAvailable(engine_.OptionString(report::TOptionString::ExportsAvailable), format);
}

int TNbxBaseLL::EnginePrint(int userData, int projectType, const std::string& projectName, int printOptions,
                            QWidget* parent, const std::string& title, bool showPrintOptions,
                            const std::string& tempPath) {
    // Only the preview bit of printOptions counts here, and any project type but kLLProjectLabel
    // is treated as a list.
    report::TPrintJob job;
    job.userData = userData;
    job.kind = projectType == kLLProjectLabel ? report::TProjectKind::Label : report::TProjectKind::List;
    job.projectFile = projectName;
    // A file target comes from the job-options handler of an export.
    job.mode = (printOptions & kLLPrintPreview) ? report::TPrintMode::Preview : report::TPrintMode::Printer;
    job.parent = parent;
    job.title = title;
    job.showPrintOptions = showPrintOptions;
    job.tempPath = tempPath;
    return engine_.Print(job);
}

int TNbxBaseLL::Print(int userData, int projectType, const std::string& projectName, bool, int printOptions,
                      int, QWidget* parent, const std::string& title, bool showPrintOptions,
                      const std::string& tempPath) {
    // Holding Ctrl when the print starts leaves both export lists as the engine has them;
    // otherwise they are limited to kLLAllowedTargets. The unnamed parameters are ignored.
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)) {
        engine_.SetOptionString(report::TOptionString::ExportsAllowed, kLLAllowedTargets);
        engine_.SetOptionString(report::TOptionString::ExportsAllowedInPreview, kLLAllowedTargets);
    }
    return EnginePrint(userData, projectType, projectName, printOptions, parent, title, showPrintOptions,
                       tempPath);
}

int TNbxBaseLL::Export(int userData, int projectType, const std::string& projectName, bool, int,
                       QWidget* parent, const std::string& title, const std::string& exportTyp,
                       const std::string& exportFileName) {
    // Checked before anything is changed, so a refused export leaves handler and members alone.
    if (exportTyp.empty() || exportFileName.empty() || !FormatAvailable(exportTyp)) return kLLErrExportFormat;
    // The lambda captures by reference, which holds because RunAsExport calls it before returning.
    return RunAsExport(exportTyp, exportFileName, [&] {
        return EnginePrint(userData, projectType, projectName, kLLPrintExport, parent, title, false, "");
    });
}

int TNbxBaseLL::RunAsExport(const std::string& typ, const std::string& file,
                            const std::function<int()>& print) {
    ExportScope scope{FExportTyp, FExportFileName, engine_.OnJobOptions, engine_.OnJobOptions};
    FExportTyp = typ;
    FExportFileName = file;
    // Replaces the caller's own handler, if one is set, until print returns. It reads the members
    // when the engine calls it, so both strings must be set by then.
    engine_.OnJobOptions = [this](report::TReportEngine&, report::TJobOptions& o) { SetExportOptions(o); };
    // The export has to finish inside this call: scope clears type and file name on return.
    return print();
}

void TNbxBaseLL::SetExportOptions(report::TJobOptions& options) {
    options.target = FExportTyp;
    options.SetExportParameter(FExportTyp, "Export.Quiet", "1");
    // Folder and file name go in as separate parameters: "C:\Out\Liste.pdf" gives the path
    // "C:\Out\" and the file "Liste.pdf".
    options.SetExportParameter(FExportTyp, "Export.Path", rtl::ExtractFilePath(FExportFileName));
    options.SetExportParameter(FExportTyp, "Export.File", rtl::ExtractFileName(FExportFileName));
    // CCITT compression works on black and white images, hence one bit per pixel.
    if (FExportTyp == "PICTURE_MULTITIFF") {
        options.SetExportParameter(FExportTyp, "Resolution", "150");
        options.SetExportParameter(FExportTyp, "TIFF.CompressionType", "CCITTRLE");
        options.SetExportParameter(FExportTyp, "Picture.BitsPerPixel", "1");
    }
}

}  // namespace launcher
