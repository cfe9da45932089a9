#pragma once
// The report base of the suite: the engine settings every report uses, the define family through
// which tables and the report wrapper hand values to the report engine (each with an optional
// name prefix and a fixed text encoding), the limits on the export formats of a print, and the
// silent export of a project into a file. It is the report target the tables' report hooks call.

#include <functional>
#include <string>
#include <string_view>

#include "platform/report/ReportEngine.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "tables/ReportTarget.h"

class QWidget;

namespace launcher {

// The report framework's own result codes beside the engine's (0 and above: done, -99 cancelled).
constexpr int kLLErrProjectMissing = -22;    // the project file does not exist
constexpr int kLLErrNoTable = -200;          // a table or label print without a bound table
constexpr int kLLErrNothingToExport = -201;  // a silent export of an empty query
constexpr int kLLErrExportFormat = -210;     // the export format is missing or not available

// Project types, print options and box types of the print calls.
constexpr int kLLProjectLabel = 1;
constexpr int kLLProjectList = 2;
constexpr int kLLPrintPreview = 0x200;
constexpr int kLLPrintExport = 0x800;
constexpr int kLLBoxNormal = 1;
constexpr int kLLBoxNone = 4;

// The targets a print may go to and the preview may send to (with Ctrl held: every one).
inline constexpr const char* kLLAllowedTargets =
    "PRN;PRV;FILE;PICTURE_BMP;PICTURE_EMF;PICTURE_JPEG;PICTURE_MULTITIFF;PICTURE_TIFF;TXT;PDF";

// True when `format` is one whole entry of the ";"-separated `list` (case ignored).
bool ExportFormatAvailable(std::string_view list, std::string_view format);

class TNbxBaseLL : public tables::TReportTarget {
  public:
    TNbxBaseLL();
    ~TNbxBaseLL() override;
    TNbxBaseLL(const TNbxBaseLL&) = delete;
    TNbxBaseLL& operator=(const TNbxBaseLL&) = delete;

    report::TReportEngine& Engine() { return engine_; }
    const report::TReportEngine& Engine() const { return engine_; }

    // --- The report target of the tables ---------------------------------------------------------
    int DefineVariable(std::string_view name, const tables::TReportValue& value,
                       std::string_view praefix) override;
    int DefineField(std::string_view name, const tables::TReportValue& value,
                    std::string_view praefix) override;
    int DefineChartField(std::string_view name, const tables::TReportValue& value,
                         std::string_view praefix) override;
    bool IsVariableUsed(std::string_view name, std::string_view praefix) override;
    bool IsFieldUsed(std::string_view name, std::string_view praefix) override;
    using tables::TReportTarget::DefineField;
    using tables::TReportTarget::DefineVariable;

    // --- The define family -----------------------------------------------------------------------
    // 8-bit text: converted from the system code page (a name of its own, so that a literal
    // is no ambiguous call).
    int DefineAnsiVariable(std::string_view name, const rtl::AnsiString& value, std::string_view praefix);
    int DefineNumVariable(std::string_view name, double value, std::string_view praefix);
    // "yyyymmdd" for a day after 31.12.1899, else "" (no date).
    int DefineDateVariable(std::string_view name, rtl::TDateTime value, std::string_view praefix);
    int DefineDateTimeVariable(std::string_view name, rtl::TDateTime value, std::string_view praefix);
    int DefineBoolVariable(std::string_view name, bool value, std::string_view praefix);
    int DefineRTFVariable(std::string_view name, std::string_view rtf, std::string_view praefix);
    int DefineNumField(std::string_view name, double value, std::string_view praefix);
    int DefineDateField(std::string_view name, rtl::TDateTime value, std::string_view praefix);
    int DefineBoolField(std::string_view name, bool value, std::string_view praefix);
    int DefineRTFField(std::string_view name, std::string_view rtf, std::string_view praefix);
    int DefineChartField(std::string_view name, std::string_view text, std::string_view praefix);
    int DefineNumChartField(std::string_view name, double value, std::string_view praefix);
    int DefineDateChartField(std::string_view name, rtl::TDateTime value, std::string_view praefix);

    // --- Jobs ------------------------------------------------------------------------------------
    // Limits the targets to kLLAllowedTargets (unless Ctrl is held) and runs the project.
    // printOptions kLLPrintPreview shows the preview, anything else prints (or exports, when the
    // job-options handler sets a file target); parent nullptr: the application's active window.
    virtual int Print(int userData, int projectType, const std::string& projectName, bool showFileSelect,
                      int printOptions, int boxType, QWidget* parent, const std::string& title,
                      bool showPrintOptions, const std::string& tempPath);
    // The project silently into `exportFileName` in the format `exportTyp` ("PDF", "TXT", ...);
    // kLLErrExportFormat, with nothing changed, for a missing or unavailable format or file name.
    int Export(int userData, int projectType, const std::string& projectName, bool showFileSelect,
               int boxType, QWidget* parent, const std::string& title, const std::string& exportTyp,
               const std::string& exportFileName);

    const std::string& ExportTyp() const { return FExportTyp; }
    const std::string& ExportFileName() const { return FExportFileName; }

  protected:
    // The engine's print itself, with the arguments of Print.
    int EnginePrint(int userData, int projectType, const std::string& projectName, int printOptions,
                    QWidget* parent, const std::string& title, bool showPrintOptions,
                    const std::string& tempPath);
    // The job-options handler of a running export: target and export parameters.
    void SetExportOptions(report::TJobOptions& options);
    // Whether the engine writes the format.
    bool FormatAvailable(std::string_view format) const;
    // Runs `print` as an export of `typ` into `file`: the export fields and the job-options
    // handler are set for its time and put back however it ends.
    int RunAsExport(const std::string& typ, const std::string& file, const std::function<int()>& print);

    std::string FExportTyp;
    std::string FExportFileName;

  private:
    int Variable(std::string_view name, std::string_view praefix, std::string_view value, std::uint32_t type);
    int Field(std::string_view name, std::string_view praefix, std::string_view value, std::uint32_t type);
    int Chart(std::string_view name, std::string_view praefix, std::string_view value, std::uint32_t type);

    report::TReportEngine engine_;
};

}  // namespace launcher
