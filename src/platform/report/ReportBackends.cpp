/*
 * Collects a job's rows or labels as finished text, then delivers them as PDF, plain text, CSV,
 * printer output or an on-screen preview. TLayoutBackend does the shared part: Row evaluates the
 * project's expressions into laid_, and End completes laid_ and passes it to the Output of the
 * subclass. Output works from that finished result, so pages can be counted before the first one
 * is drawn. The page functions calculate in millimetres and share one geometry: counting and
 * painting must agree on it, or rows would be lost or repeated between pages.
 */
#include "platform/report/ReportBackends.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"

namespace report {

namespace {

// Line height in millimetres: points are 1/72 inch, and half the font size is added as spacing. A
// 10 point font gives 10 * 25.4 / 72 * 1.5 = 5.29 mm.
double LineHeight(const TProject& p) {
    return p.fontSize * 25.4 / 72.0 * 1.5;
}

// Vertical positions in millimetres from the top of the page. PageCount and PaintPage both take
// rowsPerPage from here, which keeps the number of pages in step with the rows drawn on them.
struct ListGeometry {
    double headerH, titleY, bodyY, footerY;
    int rowsPerPage;
};

// Stacks header, column titles, body and footer, leaving half a line after a header and before a
// footer. With a 297 mm page, 10 mm margins, 10 point font, columns and neither header nor footer,
// the body starts at 16.88, the room is 270.12 mm and 51 rows fit.
ListGeometry ListLayout(const TProject& p) {
    ListGeometry g{};
    const double lh = LineHeight(p);
    g.headerH = static_cast<double>(p.header.size()) * lh;
    g.titleY = p.marginTop + g.headerH + (p.header.empty() ? 0 : lh * 0.5);
    g.bodyY = g.titleY + (p.columns.empty() ? 0 : lh * 1.3);
    g.footerY = p.pageHeight - p.marginBottom - static_cast<double>(p.footer.size()) * lh;
    double room = g.footerY - (p.footer.empty() ? 0 : lh * 0.5) - g.bodyY;
    // The small addend keeps a quotient such as 24.9999999999 from losing a row that fits exactly.
    // The minimum of 1 lets a crowded page still make progress and keeps PageCount from dividing
    // by zero.
    g.rowsPerPage = std::max(1, static_cast<int>(std::floor(room / lh + 1e-9)));
    return g;
}

// Labels that fit between the margins, header and footer, limited by the grid the project asks
// for. The label grid starts directly below the header, without the half line a list leaves there.
int LabelsPerPage(const TProject& p) {
    const double lh = LineHeight(p);
    double top = p.marginTop + static_cast<double>(p.header.size()) * lh;
    double bottom = p.pageHeight - p.marginBottom - static_cast<double>(p.footer.size()) * lh;
    double left = p.marginLeft, right = p.pageWidth - p.marginRight;
    // n labels need only n - 1 gaps, so one gap is added to the room before dividing: 190 mm with
    // 60 mm labels and 5 mm gaps gives 195 / 65 = 3. std::clamp requires label.columns to be at
    // least 1, and likewise label.rows below.
    int cols = std::clamp(static_cast<int>((right - left + p.label.gapX) / (p.label.width + p.label.gapX)), 1,
                          p.label.columns);
    int rows = std::clamp(static_cast<int>((bottom - top + p.label.gapY) / (p.label.height + p.label.gapY)),
                          1, p.label.rows);
    return cols * rows;
}

// Replaces line breaks one for one with blanks, so CR LF becomes two blanks and the length stays
// the same.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// `s` cut or padded to `width` characters.
std::string Fit(const std::string& s, std::size_t width, TAlign align) {
    // Length and cut count UTF-8 characters rather than bytes, so umlauts neither shift the
    // columns nor get split. When centring, an odd blank goes to the right: "abc" in 10 characters
    // gets 3 before and 4 after.
    std::string t = OneLine(s);
    std::size_t len = rtl::Utf8Length(t);
    if (len >= width) return rtl::Utf8Left(t, width);
    std::size_t pad = width - len;
    if (align == TAlign::Right) return std::string(pad, ' ') + t;
    if (align == TAlign::Center) return std::string(pad / 2, ' ') + t + std::string(pad - pad / 2, ' ');
    return t + std::string(pad, ' ');
}

// Text output has one character per 2 mm of column width, rounded, and at least one: 25 mm gives
// 12.5 and so 13 characters.
std::size_t TextWidth(const TColumn& c) {
    return std::max<std::size_t>(1, std::lround(c.width / 2.0));
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// Yields at least one element, even for an empty string, and keeps empty parts: "a\n" gives "a"
// and "". An empty label line therefore still takes up a line.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (true) {
        std::size_t e = s.find('\n', i);
        out.push_back(s.substr(i, e == std::string::npos ? std::string::npos : e - i));
        if (e == std::string::npos) break;
        i = e + 1;
    }
    return out;
}

// `lookup` giving its values as NoDriverMarks when `cut`.
TNameLookup WithoutDriverMarks(TNameLookup lookup, bool cut) {
    if (!cut) return lookup;
    // The lookup returns a pointer, so the changed value needs a home that outlives the call.
    // Copies of the lookup share this one slot: a returned pointer holds its value only until the
    // next successful lookup, and must be read before that.
    auto scratch = std::make_shared<TExprValue>();
    return [lookup = std::move(lookup), scratch](std::string_view name) -> const TExprValue* {
        const TExprValue* v = lookup(name);
        if (!v) return nullptr;
        *scratch = {NoDriverMarks(v->text), v->type};
        return scratch.get();
    };
}

}  // namespace

// Rounds up, so 101 rows at 51 per page make (101 + 50) / 51 = 2 pages. A job without rows still
// has one page, which carries the header, titles and footer.
int PageCount(const TLaidOut& r) {
    const TProject& p = r.project;
    std::size_t items = p.kind == TProjectKind::List ? r.rows.size() : r.labels.size();
    std::size_t per = p.kind == TProjectKind::List ? static_cast<std::size_t>(ListLayout(p).rowsPerPage)
                                                   : static_cast<std::size_t>(LabelsPerPage(p));
    return std::max<int>(1, static_cast<int>((items + per - 1) / per));
}

// Expands header or footer lines for one page, with `page` counted from 1. The result has exactly
// one entry per input line, which PaintPage relies on when it places the footer.
std::vector<std::string> PageTexts(const TLaidOut& r, const std::vector<std::string>& lines, int page,
                                   int pages) {
    const TExprValue seite{EncodeNumber(page), kTypeNumber}, seiten{EncodeNumber(pages), kTypeNumber};
    TNameLookup lookup = WithoutDriverMarks(
        [&](std::string_view name) -> const TExprValue* {
            // The page numbers are tested first and so hide variables of the same names. They
            // match in this exact spelling only, while variables go through NameKey and follow the
            // job's case setting.
            if (name == "Seite") return &seite;
            if (name == "Seiten") return &seiten;
            auto it = r.variables.find(NameKey(name, r.caseSensitive));
            return it == r.variables.end() ? nullptr : &it->second;
        },
        r.noDriverMarks);
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        std::string text, error;
        if (!ExpandPlaceholders(l, lookup, text, error)) text = l;  // names checked when the job ran
        out.push_back(text);
    }
    return out;
}

// Draws one page, with `page` counted from 0, while the placeholders show page + 1. Positions stay
// in millimetres until X and Y convert them with the given resolution, so the PDF, the printer and
// the preview share this code.
void PaintPage(QPainter& painter, const TLaidOut& r, int page, double dpiX, double dpiY) {
    const TProject& p = r.project;
    auto X = [&](double mm) { return mm * dpiX / 25.4; };
    auto Y = [&](double mm) { return mm * dpiY / 25.4; };
    const double lh = LineHeight(p);
    const int pages = PageCount(r);
    QFont font("DejaVu Sans");
    // The size is set in pixels from the dpi passed in, so that the text scales with the same
    // factor as the boxes: 10 points at 300 dpi are 41.67, rounded to 42 pixels.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(p.fontSize * dpiY / 72.0))));
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    auto flags = [](TAlign a) {
        return Qt::AlignVCenter | (a == TAlign::Right    ? Qt::AlignRight
                                   : a == TAlign::Center ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
    };
    auto text = [&](double xmm, double ymm, double wmm, double hmm, const std::string& s, TAlign a) {
        QRectF box(X(xmm), Y(ymm), X(wmm), Y(hmm));
        QString q = QString::fromStdString(OneLine(s));
        // Measured with the painter's current font and device, so the bold titles are shortened by
        // their own width. Text too wide for its box ends in an ellipsis instead of running into
        // the next column.
        q = QFontMetricsF(painter.font(), painter.device()).elidedText(q, Qt::ElideRight, box.width());
        painter.drawText(box, static_cast<int>(flags(a)), q);
    };
    const double left = p.marginLeft, width = p.pageWidth - p.marginLeft - p.marginRight;
    std::vector<std::string> header = PageTexts(r, p.header, page + 1, pages);
    for (std::size_t i = 0; i < header.size(); ++i)
        text(left, p.marginTop + static_cast<double>(i) * lh, width, lh, header[i], TAlign::Left);
    std::vector<std::string> footer = PageTexts(r, p.footer, page + 1, pages);
    // Must match footerY in ListLayout and the bottom edge in LabelsPerPage, since those decide
    // how far the body may reach.
    const double footerTop = p.pageHeight - p.marginBottom - static_cast<double>(footer.size()) * lh;
    for (std::size_t i = 0; i < footer.size(); ++i)
        text(left, footerTop + static_cast<double>(i) * lh, width, lh, footer[i], TAlign::Left);

    if (p.kind == TProjectKind::List) {
        const ListGeometry g = ListLayout(p);
        if (!p.columns.empty()) {
            painter.setFont(bold);
            double x = left;
            for (const TColumn& c : p.columns) {
                // The text keeps 1 mm clear on both sides, while x advances by the full column
                // width.
                text(x + 1, g.titleY, c.width - 2, lh, c.title, c.align);
                x += c.width;
            }
            painter.setFont(font);
            // The rule lies at 1.1 line heights, between the end of the title line at 1.0 and the
            // first row at 1.3. It ends at x, the right edge of the last column.
            painter.drawLine(QPointF(X(left), Y(g.titleY + lh * 1.1)), QPointF(X(x), Y(g.titleY + lh * 1.1)));
        }
        // With 51 rows per page, page 1 starts at row 51 and ends with row 101 or the last row
        // there is.
        std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(g.rowsPerPage);
        for (std::size_t i = first; i < r.rows.size() && i < first + static_cast<std::size_t>(g.rowsPerPage);
             ++i) {
            double x = left, y = g.bodyY + static_cast<double>(i - first) * lh;
            // A row may have fewer cells than there are columns; the rest of its line stays blank.
            for (std::size_t c = 0; c < p.columns.size() && c < r.rows[i].size(); ++c) {
                text(x + 1, y, p.columns[c].width - 2, lh, r.rows[i][c], p.columns[c].align);
                x += p.columns[c].width;
            }
        }
        return;
    }
    const int per = LabelsPerPage(p);
    const double top = p.marginTop + static_cast<double>(p.header.size()) * lh;
    // Must give the same number of columns as LabelsPerPage, otherwise the labels of a page would
    // not fill the grid that was counted.
    const int cols = std::clamp(static_cast<int>((width + p.label.gapX) / (p.label.width + p.label.gapX)), 1,
                                p.label.columns);
    for (int k = 0; k < per; ++k) {
        std::size_t i =
            static_cast<std::size_t>(page) * static_cast<std::size_t>(per) + static_cast<std::size_t>(k);
        if (i >= r.labels.size()) break;
        // Labels run from left to right, then down: with 3 columns, k = 4 lands in the second
        // column of the second row.
        double lx = left + (k % cols) * (p.label.width + p.label.gapX);
        double ly = top + (k / cols) * (p.label.height + p.label.gapY);
        double y = ly + 2;
        for (std::size_t li = 0; li < r.labels[i].size() && li < p.labelLines.size(); ++li) {
            for (const std::string& part : SplitLines(r.labels[i][li])) {
                // A part that would cross the label's lower edge is dropped. The break leaves only
                // the inner loop, but y no longer grows, so the remaining lines fail the same test
                // and nothing further is drawn.
                if (y + lh > ly + p.label.height) break;
                text(lx + 2, y, p.label.width - 4, lh, part, p.labelLines[li].align);
                y += lh;
            }
        }
    }
}

// Plain text is one endless page: header and footer appear once, with both page placeholders set
// to 1. Lists get columns padded to a fixed width, whereas label lines are written at full length
// without alignment.
std::string RenderText(const TLaidOut& r) {
    const TProject& p = r.project;
    std::string out;
    auto line = [&](std::string s) {
        // Padding of the last column would otherwise leave blanks at the line ends. Lines end in
        // CR LF.
        TrimRight(s);
        out += s + "\r\n";
    };
    for (const std::string& h : PageTexts(r, p.header, 1, 1))
        line(OneLine(h));
    if (!p.header.empty()) line("");
    if (p.kind == TProjectKind::List) {
        if (!p.columns.empty()) {
            std::string titles, rule;
            for (std::size_t c = 0; c < p.columns.size(); ++c) {
                // A single blank separates the columns in titles, rule and rows alike, so the
                // three stay aligned.
                if (c) {
                    titles += ' ';
                    rule += ' ';
                }
                titles += Fit(p.columns[c].title, TextWidth(p.columns[c]), p.columns[c].align);
                rule += std::string(TextWidth(p.columns[c]), '-');
            }
            line(titles);
            line(rule);
        }
        for (const auto& row : r.rows) {
            std::string s;
            for (std::size_t c = 0; c < p.columns.size() && c < row.size(); ++c) {
                if (c) s += ' ';
                s += Fit(row[c], TextWidth(p.columns[c]), p.columns[c].align);
            }
            line(s);
        }
    } else {
        for (const auto& label : r.labels) {
            for (const std::string& l : label)
                for (const std::string& part : SplitLines(l))
                    line(part);
            // An empty line closes each label, the last one included.
            line("");
        }
    }
    if (!p.footer.empty()) {
        line("");
        for (const std::string& f : PageTexts(r, p.footer, 1, 1))
            line(OneLine(f));
    }
    return out;
}

// Writes semicolon-separated values: a title row and the rows for lists, the bare label lines for
// labels. Header and footer are left out.
std::string RenderCsv(const TLaidOut& r) {
    auto cell = [](const std::string& s) {
        // Quotes are added only where a separator, quote or line break would be misread, or where
        // a blank at either end could get lost. Inner quotes are doubled: a"b becomes "a""b".
        if (s.find_first_of(";\"\r\n") == std::string::npos &&
            (s.empty() || (s.front() != ' ' && s.back() != ' ')))
            return s;
        std::string q = "\"";
        for (char c : s)
            q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    };
    std::string out;
    auto row = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += (i ? ";" : "") + cell(cells[i]);
        out += "\r\n";
    };
    if (r.project.kind == TProjectKind::List) {
        std::vector<std::string> titles;
        for (const TColumn& c : r.project.columns)
            titles.push_back(c.title);
        row(titles);
        for (const auto& cells : r.rows)
            row(cells);
    } else {
        for (const auto& label : r.labels)
            row(label);
    }
    return out;
}

// Keeps the variables as they stand at the first row, for use in header and footer. Later calls do
// nothing, so values that change during the job do not reach those lines. End calls it too, for
// jobs that had no rows.
void TLayoutBackend::Snapshot(TContext& ctx) {
    if (snapshotTaken_) return;
    snapshotTaken_ = true;
    laid_.variables = ctx.engine.SnapshotVariables();
}

// Turns the current record into display text at once, since the engine's values change with the
// next record. The first expression that fails ends the row with kErrExpression, and nothing of
// that row is stored.
int TLayoutBackend::Row(TContext& ctx, int) {
    Snapshot(ctx);
    std::vector<std::string> cells;
    std::string error;
    if (ctx.project.kind == TProjectKind::List) {
        TNameLookup lookup = WithoutDriverMarks(ctx.engine.RowLookup(), CutsDriverMarks());
        for (const TColumn& c : ctx.project.columns) {
            TExprValue v;
            if (!EvaluateExpression(c.expr, lookup, v, error)) return kErrExpression;
            cells.push_back(DisplayText(v.text, v.type, c.decimals));
        }
        laid_.rows.push_back(std::move(cells));
    } else {
        TNameLookup lookup = WithoutDriverMarks(ctx.engine.TextLookup(), CutsDriverMarks());
        for (const TLabelLine& l : ctx.project.labelLines) {
            std::string text;
            if (!ExpandPlaceholders(l.text, lookup, text, error)) return kErrExpression;
            cells.push_back(text);
        }
        laid_.labels.push_back(std::move(cells));
    }
    return kOk;
}

// Output runs only after a successful job; a failed or cancelled one leaves no file, print or
// preview. The project and both flags are copied into laid_ first, because the page functions read
// them from there.
int TLayoutBackend::End(TContext& ctx, bool ok) {
    if (!ok) return kOk;
    Snapshot(ctx);
    laid_.project = ctx.project;
    laid_.caseSensitive = ctx.engine.Settings().varsCaseSensitive;
    laid_.noDriverMarks = CutsDriverMarks();
    // A list without columns would give pages without content, so it counts as an invalid project
    // unless noTableCheck allows it.
    if (laid_.project.kind == TProjectKind::List && laid_.project.columns.empty() &&
        !ctx.engine.Settings().noTableCheck)
        return kErrProjectInvalid;
    return Output(ctx, laid_);
}

// Joins the two export parameters of the target. An empty file name gives an empty result even if
// a path is set, and the Begin methods report that as kErrNoExportFile. Without a path the file
// name is used as it is.
std::string TLayoutBackend::ExportFile(const TContext& ctx) {
    std::string file = ctx.options.ExportParameter(ctx.target, "Export.File");
    if (file.empty()) return "";
    std::string path = ctx.options.ExportParameter(ctx.target, "Export.Path");
    return path.empty() ? file : rtl::IncludeTrailingPathDelimiter(path) + file;
}

namespace {

// Draws every page on a paged device, raising the page callback before each.
void PaintAll(TBackend::TContext& ctx, QPainter& painter, QPagedPaintDevice* paged, const TLaidOut& laid,
              const std::string& printerName) {
    const int pages = PageCount(laid);
    for (int i = 0; i < pages; ++i) {
        // The device already starts on its first page, so a new one is begun only before the
        // second and later pages.
        if (i > 0 && paged) paged->newPage();
        painter.save();
        TPageCall call;
        call.page = i + 1;
        call.painter = &painter;
        call.printerName = printerName;
        // The callback draws before PaintPage, so its output lies beneath the page's own text.
        // Save and restore around both keep its painter changes from reaching the next page.
        ctx.engine.RaisePage(call);
        PaintPage(painter, laid, i, painter.device()->logicalDpiX(), painter.device()->logicalDpiY());
        painter.restore();
    }
}

QPageLayout PageLayoutOf(const TProject& p) {
    return QPageLayout(QPageSize(QSizeF(p.pageWidth, p.pageHeight), QPageSize::Millimeter),
                       p.pageWidth > p.pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Writes the PDF under a temporary name beside the target and renames it when complete, so a
// half-written document never bears the final name.
class TPdfBackend : public TLayoutBackend {
    int Begin(TContext& ctx) override { return ExportFile(ctx).empty() ? kErrNoExportFile : kOk; }
    int Output(TContext& ctx, const TLaidOut& laid) override {
        const std::string file = ExportFile(ctx);
        const std::string part = file + ".part";
        {
            QPdfWriter writer(QString::fromStdString(part));
            writer.setResolution(300);
            writer.setTitle(QString::fromStdString(ctx.job.title));
            writer.setCreator("Velcon");
            QPageSize size(QSizeF(laid.project.pageWidth, laid.project.pageHeight), QPageSize::Millimeter);
            writer.setPageSize(size);
            // No margins on the device, because PaintPage already adds those of the project;
            // otherwise they would count twice.
            writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            QPainter painter;
            if (!painter.begin(&writer)) {
                QFile::remove(QString::fromStdString(part));
                return kErrWriteFailed;
            }
            PaintAll(ctx, painter, &writer, laid, "");
            // Ends the document while the writer still exists. The enclosing block then destroys
            // the writer, which closes the file before it is renamed.
            painter.end();
        }
        // QFile::rename does not replace an existing file, so the old export has to go first.
        QFile::remove(QString::fromStdString(file));
        if (!rtl::FileExists(part) ||
            !QFile::rename(QString::fromStdString(part), QString::fromStdString(file))) {
            QFile::remove(QString::fromStdString(part));
            return kErrWriteFailed;
        }
        return kOk;
    }
};

class TTextBackend : public TLayoutBackend {
  public:
    explicit TTextBackend(bool csv) : csv_(csv) {}
    int Begin(TContext& ctx) override { return ExportFile(ctx).empty() ? kErrNoExportFile : kOk; }
    int Output(TContext& ctx, const TLaidOut& laid) override {
        // The try block covers rendering as well as writing, so an exception from either becomes
        // an error code and does not reach the engine.
        try {
            rtl::WriteFileAtomic(ExportFile(ctx), csv_ ? RenderCsv(laid) : RenderText(laid));
        } catch (...) {
            return kErrWriteFailed;
        }
        return kOk;
    }

  private:
    bool csv_;
};

// Without a parent in the job, the active window takes its place; if there is none, the dialog
// opens without a parent.
QWidget* ParentOf(const TPrintJob& job) {
    return job.parent ? job.parent : QApplication::activeWindow();
}

// Keeps the QPrinter from Begin to Output, so the choices made in the print dialog apply to the
// pages painted later.
class TPrinterBackend : public TLayoutBackend {
    // Makes Row and PageTexts pass their values through NoDriverMarks, for the body as well as for
    // header and footer.
    bool CutsDriverMarks() const override { return true; }
    int Begin(TContext& ctx) override {
        // The print dialog is a widget and needs a QApplication; a mere QCoreApplication is
        // refused here, before the list of printers is queried.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
            QPrinterInfo::availablePrinters().isEmpty())
            return kErrNoPrinter;
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        std::string kept = ctx.engine.ProjectPrinter(ctx.job.projectFile);
        if (!kept.empty()) printer_->setPrinterName(QString::fromStdString(kept));
        printer_->setDocName(QString::fromStdString(ctx.job.title));
        printer_->setPageLayout(PageLayoutOf(ctx.project));
        if (ctx.job.showPrintOptions) {
            // The dialog edits printer_ itself, so it must come after the kept printer, document
            // name and page layout are set, which it then shows as its defaults. Any answer but
            // Accepted cancels the job.
            QPrintDialog dialog(printer_.get(), ParentOf(ctx.job));
            if (ctx.engine.ExecDialog(dialog) != QDialog::Accepted) return kCancelled;
        }
        return kOk;
    }
    int Output(TContext& ctx, const TLaidOut& laid) override {
        QPainter painter;
        if (!painter.begin(printer_.get())) return kErrNoPrinter;
        PaintAll(ctx, painter, printer_.get(), laid, printer_->printerName().toStdString());
        painter.end();
        return kOk;
    }
    std::unique_ptr<QPrinter> printer_;
};

class TPreviewBackend : public TLayoutBackend {
    int Begin(TContext&) override {
        return qobject_cast<QApplication*>(QCoreApplication::instance()) ? kOk : kErrNoPrinter;
    }
    int Output(TContext& ctx, const TLaidOut& laid) override {
        // Paints all pages before the callbacks below are raised, so they get a page number but
        // cannot draw into the preview.
        std::unique_ptr<QDialog> dialog = MakePreviewDialog(laid, ctx.job.title, ParentOf(ctx.job));
        // The page callback sees the preview's pages as it sees printed ones.
        for (int i = 0; i < PageCount(laid); ++i) {
            TPageCall call;
            call.page = i + 1;
            ctx.engine.RaisePage(call);
        }
        // A presenter set on the engine receives the finished dialog in place of the modal call.
        // The dialog is destroyed when Output returns, so a presenter must not keep a reference to
        // it.
        if (ctx.engine.PreviewPresenter())
            ctx.engine.PreviewPresenter()(*dialog);
        else
            ctx.engine.ExecDialog(*dialog);
        return kOk;
    }
};

}  // namespace

// Renders all pages into images up front and stacks them in a scroll area. The caller owns the
// dialog, which in turn owns its widgets as Qt children.
std::unique_ptr<QDialog> MakePreviewDialog(const TLaidOut& laid, const std::string& title, QWidget* parent) {
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(QString::fromStdString(title.empty() ? "Vorschau" : title));
    auto* layout = new QVBoxLayout(dialog.get());
    auto* scroll = new QScrollArea(dialog.get());
    scroll->setBackgroundRole(QPalette::Dark);
    auto* pagesWidget = new QWidget;
    auto* pagesLayout = new QVBoxLayout(pagesWidget);
    pagesLayout->setSpacing(12);
    const double dpi = 96;
    // At 96 dpi a page of 210 x 297 mm becomes 794 x 1123 pixels. The window adds 60 pixels to
    // each side but stops at 1200 x 900, so here it opens at 854 x 900 and scrolls.
    const int w = static_cast<int>(std::lround(laid.project.pageWidth * dpi / 25.4));
    const int h = static_cast<int>(std::lround(laid.project.pageHeight * dpi / 25.4));
    for (int i = 0; i < PageCount(laid); ++i) {
        QImage image(w, h, QImage::Format_RGB32);
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is read for the pixmap.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::Antialiasing);
            PaintPage(painter, laid, i, dpi, dpi);
        }
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(image));
        // Numbered from 1, so that a page can be found by its name, for instance "page1".
        label->setObjectName(QString("page%1").arg(i + 1));
        pagesLayout->addWidget(label);
    }
    // Set only after the layout and its pages exist, as QScrollArea requires for a widget to show
    // at its proper size.
    scroll->setWidget(pagesWidget);
    scroll->setAlignment(Qt::AlignHCenter);
    layout->addWidget(scroll);
    dialog->resize(std::min(w + 60, 1200), std::min(h + 60, 900));
    return dialog;
}

// The concrete classes are local to this file, so these factory functions are the way to obtain
// them; the caller owns the result.
std::unique_ptr<TBackend> MakePdfBackend() {
    return std::make_unique<TPdfBackend>();
}
std::unique_ptr<TBackend> MakeTextBackend(bool csv) {
    return std::make_unique<TTextBackend>(csv);
}
std::unique_ptr<TBackend> MakePrinterBackend() {
    return std::make_unique<TPrinterBackend>();
}
std::unique_ptr<TBackend> MakePreviewBackend() {
    return std::make_unique<TPreviewBackend>();
}

}  // namespace report
