#pragma once
// The built back ends and the page layout they share. A layout back end gathers the shown text
// of every list cell or label line while the job runs and writes its output at the end.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/ReportEngine.h"

class QPainter;

namespace report {

// What a job laid out: the project, the variables for header and footer, the rows or labels.
struct TLaidOut {
    TProject project;
    std::map<std::string, TExprValue> variables;  // by TReportEngine::NameKey
    bool caseSensitive = true;
    std::vector<std::vector<std::string>> rows;    // list: the shown text of every cell
    std::vector<std::vector<std::string>> labels;  // label: the expanded lines
    bool noDriverMarks = false;                    // values in header and footer as NoDriverMarks
};

// Pages of the laid-out job and their header and footer lines ({Seite} and {Seiten} known).
int PageCount(const TLaidOut& report);
std::vector<std::string> PageTexts(const TLaidOut& report, const std::vector<std::string>& lines, int page,
                                   int pages);
// Draws page `page` (from 0) on a device of the given resolution; (0, 0) is the paper's corner.
void PaintPage(QPainter& painter, const TLaidOut& report, int page, double dpiX, double dpiY);
// The job as text: header, column titles, rule, rows, footer (TXT); or titles and rows with ";"
// (CSV, quoted where needed). Lines end with "\r\n".
std::string RenderText(const TLaidOut& report);
std::string RenderCsv(const TLaidOut& report);

// The base of the built back ends.
class TLayoutBackend : public TBackend {
  public:
    int Row(TContext& ctx, int row) override;
    int End(TContext& ctx, bool ok) override;
    const TLaidOut& Laid() const { return laid_; }

  protected:
    // Writes the laid-out job; kOk or an error code.
    virtual int Output(TContext& ctx, const TLaidOut& laid) = 0;
    // The file of an export ("Export.Path" + "Export.File"); "" when "Export.File" is missing.
    static std::string ExportFile(const TContext& ctx);
    // Whether values go onto the page without driver marks (NoDriverMarks): on paper a fax or
    // mail driver may read them. The project's own texts keep theirs.
    virtual bool CutsDriverMarks() const { return false; }

  private:
    void Snapshot(TContext& ctx);
    TLaidOut laid_;
    bool snapshotTaken_ = false;
};

std::unique_ptr<TBackend> MakePdfBackend();
std::unique_ptr<TBackend> MakeTextBackend(bool csv);
std::unique_ptr<TBackend> MakePrinterBackend();
std::unique_ptr<TBackend> MakePreviewBackend();

// The preview window of a laid-out job: its pages one below the other.
std::unique_ptr<QDialog> MakePreviewDialog(const TLaidOut& laid, const std::string& title, QWidget* parent);

}  // namespace report
