/*
 * Keeps a text grid's cells in a row-major array of shared pointers, in which a merged cell is one
 * object standing at every position it covers. Changes of size, merging and row insertion rebuild
 * that array and then the spans of the Qt view, which must always follow it. In-place editors sit
 * in the view's viewport and write each change into the current cell. Printing goes page by page:
 * NextPrintCell carries the position from one call to the next, first across the column pages,
 * then down the rows.
 */
#include "ui/NbxProfGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/vcl/Forms.h"
#include "ui/NumEdit.h"

namespace ui {

// Splits at '\n' and drops '\r', so "a\r\nb" gives "a" and "b". There is always at least one line:
// an empty text gives one empty line, and a trailing '\n' adds one.
std::vector<std::string> TProfGridCell::Lines() const {
    std::vector<std::string> out;
    std::string line;
    for (char c : Text) {
        if (c == '\r') continue;
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    out.push_back(line);
    return out;
}

// The base grid already has its counts here, so Resize2 creates the cells to match. Watching the
// viewport brings its wheel events to HandleEvent.
TNbxProfGrid::TNbxProfGrid(vcl::TComponent* owner) : vcl::TDrawGrid(owner) {
    HeaderFont.Style = vcl::fsBold;
    Resize2(ColCount(), RowCount());
    WatchWidget(View()->viewport());
}

TNbxProfGrid::~TNbxProfGrid() {
    // The editors live in the view's viewport: they go before the view does.
    activeEditor_ = nullptr;
    DestroyComponents();
}

// --- Cells ----------------------------------------------------------------------------------------

void TNbxProfGrid::Resize2(int cols, int rows) {
    std::vector<std::shared_ptr<TProfGridCell>> cells(static_cast<std::size_t>(cols) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            std::shared_ptr<TProfGridCell> cell;
            // The old array is read with the old width cols_, the new one written with cols:
            // column 1 of row 2 moves from index 2 * 3 + 1 = 7 to 2 * 4 + 1 = 9 when a fourth
            // column is added. That is why cols_ and rows_ change only after the loop.
            if (r < rows_ && c < cols_) cell = cells_[static_cast<std::size_t>(r) * cols_ + c];
            // A merged cell cut by the new size ends at the border.
            if (cell && (cell->EndCol >= cols || cell->EndRow >= rows)) {
                cell->EndCol = std::min(cell->EndCol, cols - 1);
                cell->EndRow = std::min(cell->EndRow, rows - 1);
            }
            if (!cell) {
                cell = std::make_shared<TProfGridCell>();
                cell->StartCol = cell->EndCol = c;
                cell->StartRow = cell->EndRow = r;
            }
            cells[static_cast<std::size_t>(r) * cols + c] = cell;
        }
    cells_ = std::move(cells);
    cols_ = cols;
    rows_ = rows;
    // Existing rows keep their heights; only added rows get the default.
    rowHeights_.resize(static_cast<std::size_t>(rows), DefaultRowHeight());
    UpdateSpans();
}

// The count is read back from the base grid, so cells_ follows the number of columns it really
// has.
void TNbxProfGrid::SetColCount(int n) {
    vcl::TDrawGrid::SetColCount(n);
    Resize2(ColCount(), rows_);
}
void TNbxProfGrid::SetRowCount(int n) {
    vcl::TDrawGrid::SetRowCount(n);
    Resize2(cols_, RowCount());
}

// at() checks the flat index only, so callers must keep col below cols_: with 3 columns, column 3
// of row 0 would be index 3, the first cell of row 1. For a merged cell each covered position
// returns the same object, and a change through one shows in all.
TProfGridCell& TNbxProfGrid::Cells(int col, int row) {
    return *cells_.at(static_cast<std::size_t>(row) * cols_ + col);
}
const TProfGridCell& TNbxProfGrid::Cells(int col, int row) const {
    return *cells_.at(static_cast<std::size_t>(row) * cols_ + col);
}

// Corners are clamped into the grid, and a second corner before the first collapses onto it:
// columns 4 to 2 merge column 4 alone.
void TNbxProfGrid::MergeCells(int col1, int row1, int col2, int row2) {
    col1 = std::clamp(col1, 0, cols_ - 1);
    col2 = std::clamp(col2, col1, cols_ - 1);
    row1 = std::clamp(row1, 0, rows_ - 1);
    row2 = std::clamp(row2, row1, rows_ - 1);
    // The top-left cell's object takes over the range with its text and colours. The other cells
    // lose their place in the array, so references to them from Cells() must not be used
    // afterwards.
    std::shared_ptr<TProfGridCell> top = cells_[static_cast<std::size_t>(row1) * cols_ + col1];
    top->StartCol = col1;
    top->StartRow = row1;
    top->EndCol = col2;
    top->EndRow = row2;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            cells_[static_cast<std::size_t>(r) * cols_ + c] = top;
    UpdateSpans();
}

void TNbxProfGrid::UpdateSpans() {
    QTableView* v = View();
    // setSpan only adds, so spans of earlier merges have to go first.
    v->clearSpans();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            // Only the top-left position sets a span, and single cells set none. Qt takes row
            // before column: a merge of columns 1 to 3 in row 0 becomes setSpan(0, 1, 1, 3).
            const TProfGridCell& cell = Cells(c, r);
            if (cell.StartCol == c && cell.StartRow == r && (cell.EndCol > c || cell.EndRow > r))
                v->setSpan(r, c, cell.EndRow - r + 1, cell.EndCol - c + 1);
        }
}

int TNbxProfGrid::RowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowHeights_[static_cast<std::size_t>(row)] : DefaultRowHeight();
}
// rowHeights_ holds the height without the grid line, while the view's row includes it: 20 with a
// line of 1 is 21 in the view. Heights below 1 become 1.
void TNbxProfGrid::SetRowHeight(int row, int h) {
    if (row < 0 || row >= rows_) return;
    rowHeights_[static_cast<std::size_t>(row)] = std::max(1, h);
    View()->setRowHeight(row, std::max(1, h) + GridLineWidth());
}

// Counts one grid line per column, the last included: columns of 50 and 60 with lines of 1 give
// 112.
int TNbxProfGrid::SpanWidth(const TProfGridCell& c) const {
    int w = 0;
    for (int i = c.StartCol; i <= c.EndCol; ++i)
        w += ColWidths(i) + GridLineWidth();
    return w;
}
int TNbxProfGrid::SpanHeight(const TProfGridCell& c) const {
    int h = 0;
    for (int i = c.StartRow; i <= c.EndRow; ++i)
        h += RowHeight(i) + GridLineWidth();
    return h;
}

// With OnDrawCell set, the base class handles the cell and nothing below runs. Otherwise selection
// colours win over the fixed colour, and that wins over the cell's own.
void TNbxProfGrid::DrawCell(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state) {
    if (OnDrawCell) {
        vcl::TDrawGrid::DrawCell(col, row, rect, state);
        return;
    }
    const TProfGridCell& cell = Cells(col, row);
    vcl::TCanvas* canvas = Canvas();
    QPainter* p = canvas->Painter();
    const QRect r(rect.Left, rect.Top, rect.Width(), rect.Height());
    const bool fixed = state & vcl::gdFixed;
    p->fillRect(r, vcl::ToQColor(state & vcl::gdSelected ? vcl::clHighlight
                                 : fixed                 ? FixedColor()
                                                         : cell.Color));
    p->setFont(vcl::ToQFont(cell.Font));
    p->setPen(vcl::ToQColor(state & vcl::gdSelected ? vcl::clHighlightText : cell.Font.Color));
    const int h = cell.Alignment == vcl::TAlignment::taRightJustify ? Qt::AlignRight
                  : cell.Alignment == vcl::TAlignment::taCenter     ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
    const int v = cell.VertAlignment == TVerticalAlignment::vaBottom   ? Qt::AlignBottom
                  : cell.VertAlignment == TVerticalAlignment::vaCenter ? Qt::AlignVCenter
                                                                       : Qt::AlignTop;
    p->drawText(r.adjusted(Border, Border, -Border, -Border), h | v, QString::fromStdString(cell.Text));
}

// --- Redraw lock ----------------------------------------------------------------------------------

void TNbxProfGrid::DisableRedraw() {
    // Calls nest: only the outermost pair switches the view's updates off and on.
    if (disableRedrawCount_ == 0) View()->setUpdatesEnabled(false);
    ++disableRedrawCount_;
}

void TNbxProfGrid::EnableRedraw() {
    // A call without a matching DisableRedraw leaves the count at 0 but still refreshes.
    if (disableRedrawCount_ > 0) --disableRedrawCount_;
    if (disableRedrawCount_ == 0) {
        View()->setUpdatesEnabled(true);
        Refresh();
    }
}

void TNbxProfGrid::Refresh() {
    ++refreshes_;
    InvalidateGrid();
}

// --- Selection and rows ---------------------------------------------------------------------------

bool TNbxProfGrid::SelectCell(int col, int row) {
    // Only the upper limits are tested here; the rest of the decision is the base grid's.
    if (col >= ColCount() || row >= RowCount()) return false;
    return vcl::TDrawGrid::SelectCell(col, row);
}

// `row` equal to the row count appends. A merged cell in rows 1 to 3 covers 1 to 4 after an insert
// at 2, but moves to 2 to 4 after one at 1. Returns false, with nothing changed, when the place is
// outside the grid.
bool TNbxProfGrid::InsertRow(int, int row, bool after) {
    if (after) ++row;
    if (row < 0 || row > rows_) return false;
    // The distinct cells with their places after the insert: those from `row` move down,
    // a merged cell across the new row grows by it.
    std::vector<std::shared_ptr<TProfGridCell>> distinct;
    for (const auto& cell : cells_)
        if (std::find(distinct.begin(), distinct.end(), cell) == distinct.end()) distinct.push_back(cell);
    // Each object must be moved once only; going through cells_ itself would shift a merged cell
    // once for every position it covers.
    for (const auto& cell : distinct) {
        if (cell->StartRow >= row) {
            ++cell->StartRow;
            ++cell->EndRow;
        } else if (cell->EndRow >= row) {
            ++cell->EndRow;
        }
    }
    // With no old cells and rows_ at 0, Resize2 fills the whole array with fresh cells. Those in
    // the new row stay, unless a merged cell grew across it; the others are overwritten below.
    cells_.clear();
    rows_ = 0;
    vcl::TDrawGrid::SetRowCount(RowCount() + 1);
    // Must come before Resize2, which would otherwise add the default height at the end and leave
    // the rows below the insert with their neighbours' heights.
    rowHeights_.insert(rowHeights_.begin() + row, DefaultRowHeight());
    Resize2(cols_, RowCount());
    for (int r = 0; r < rows_; ++r)
        View()->setRowHeight(r, rowHeights_[static_cast<std::size_t>(r)] + GridLineWidth());
    for (const auto& cell : distinct)
        for (int r = cell->StartRow; r <= cell->EndRow && r < rows_; ++r)
            for (int c = cell->StartCol; c <= cell->EndCol && c < cols_; ++c)
                cells_[static_cast<std::size_t>(r) * cols_ + c] = cell;
    // The spans set inside Resize2 knew only the fresh single cells, so they are built again with
    // the merged ones back in place.
    UpdateSpans();
    return true;
}

// --- In-place editors -----------------------------------------------------------------------------

void TNbxProfGrid::AdoptInplaceEdit(vcl::TEdit* editor) {
    // The widget is moved to the viewport after SetParent, so that the cell rectangles of the
    // view, which are viewport coordinates, can serve as its geometry. The handlers assigned below
    // replace those the editor had.
    editor->SetParent(this);
    editor->Widget()->setParent(View()->viewport());
    editor->Widget()->setStyleSheet(QStringLiteral("border: none;"));
    editor->SetVisible(false);
    if (auto* num = dynamic_cast<TNumEdit*>(editor))
        num->OnChangeValue = [this](vcl::TObject* s) { EditorChanged(s); };
    else
        editor->OnChange = [this](vcl::TObject* s) { EditorChanged(s); };
    // Setting the key to 0 keeps the tab character out of the text while goTabs is on.
    editor->OnKeyPress = [this](vcl::TObject*, char32_t& key) {
        if (key == U'\t' && (Options() & vcl::goTabs)) key = 0;
    };
    if (auto* base = dynamic_cast<TNbxBaseEdit*>(editor))
        base->OnExit = [this, editor](vcl::TObject*) {
            if (activeEditor_ == editor) HideInplaceEdit();
        };
}

// Shows the editor over the current cell, with that cell's text. Any editor still open is hidden
// first, so there is at most one active.
void TNbxProfGrid::ShowInplaceEdit(vcl::TEdit* editor) {
    HideInplaceEdit();
    QTableView* v = View();
    const QRect r = v->visualRect(v->model()->index(Row(), Col()));
    // inEditorChange_ is true while editor changes are to be written to the cell. It stays off
    // during the setup, or loading the text would already count as an edit.
    inEditorChange_ = false;
    // A numeric edit reads the text into its value; the plain setter would show the text only.
    if (auto* num = dynamic_cast<TNumEdit*>(editor))
        num->SetText(GetEditText(Col(), Row()));
    else
        editor->SetText(GetEditText(Col(), Row()));
    editor->Widget()->setGeometry(r.adjusted(0, 0, -GridLineWidth(), -GridLineWidth()));
    editor->SetVisible(true);
    editor->Widget()->raise();
    activeEditor_ = editor;
    inEditorChange_ = true;
    editor->SetFocus();
}

void TNbxProfGrid::HideInplaceEdit() {
    if (!activeEditor_) return;
    vcl::TEdit* e = activeEditor_;
    // Cleared before the editor is hidden: losing the focus can raise OnExit, which calls this
    // method again for an editor that is still active.
    activeEditor_ = nullptr;
    inEditorChange_ = false;
    e->SetVisible(false);
}

void TNbxProfGrid::Notification(vcl::TComponent* component, bool inserted) {
    // The editor is being removed, so the pointer is dropped here; a later HideInplaceEdit would
    // otherwise use a destroyed object.
    if (!inserted && component == activeEditor_) {
        activeEditor_ = nullptr;
        inEditorChange_ = false;
    }
    vcl::TDrawGrid::Notification(component, inserted);
}

// The text goes to the cell at Col() and Row() at the time of the change, so the current cell has
// to stay the edited one while an editor is open.
void TNbxProfGrid::EditorChanged(vcl::TObject* sender) {
    if (!inEditorChange_) return;
    if (auto* e = dynamic_cast<vcl::TEdit*>(sender)) {
        DisableRedraw();
        SetEditText(Col(), Row(), e->Text());
        EnableRedraw();
    }
}

void TNbxProfGrid::SetEditText(int col, int row, const std::string& value) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    // Stored before the base class is called, so whatever runs there already finds the new text in
    // Cells. Positions outside the grid are ignored.
    Cells(col, row).Text = value;
    vcl::TDrawGrid::SetEditText(col, row, value);
    InvalidateCell(col, row);
}

std::string TNbxProfGrid::GetEditText(int col, int row) {
    return col >= 0 && row >= 0 && col < cols_ && row < rows_ ? Cells(col, row).Text : std::string();
}

// --- Wheel ----------------------------------------------------------------------------------------

bool TNbxProfGrid::MouseWheel(vcl::TShiftState shift, int delta, vcl::TPoint pos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, delta, pos, handled);
    return handled;
}

bool TNbxProfGrid::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == View()->viewport() && event->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(event);
        const QPoint p = we->position().toPoint();
        const vcl::TShiftState shift =
            vcl::QtModifiersToShift(static_cast<unsigned>(we->modifiers().toInt()));
        // Handled by OnMouseWheel: the grid's own scrolling does not run.
        if (MouseWheel(shift, we->angleDelta().y(), vcl::TPoint{p.x(), p.y()})) return true;
    }
    return vcl::TDrawGrid::HandleEvent(watched, event);
}

// --- Printing -------------------------------------------------------------------------------------

struct TNbxProfGrid::Page {
    QPaintDevice* device = nullptr;
    // Device pixels per screen pixel: a 600 dpi printer and a 96 dpi screen give 6.25. Layout is
    // summed in screen pixels and scaled only when compared with the page or drawn.
    double sx = 1, sy = 1;
    int xl = 0, yt = 0, headerH = 0;
    std::vector<int> colX;  // per column: x in screen pixels on its column page
    int fixedW = 0, fixedH = 0;
    int colShift = 0;       // screen pixels the printed columns move right
    std::vector<int> rowY;  // per row: y in screen pixels on this page, -1 not on it
    int firstCol = 0;       // the first printed column of this column page
    std::vector<bool> rowFirstOnPage;
};

// Prints one page per call and returns true when nothing is left. The caller passes firstPage to
// start over; later calls continue at NextPrintCell. firstPageRow is written only when another
// page follows, and is true while that page still belongs to the rows from the top.
bool TNbxProfGrid::PrintLLUserObj(QPainter& paint, const vcl::TRect& paintRect, bool firstPage,
                                  bool& firstPageRow) {
    QPaintDevice* dev = paint.device();
    const double dpiX = dev ? dev->logicalDpiX() : 96;
    // Hundredths of a millimetre into device pixels, all four with the horizontal resolution
    // as the report engine hands them.
    auto px = [dpiX](int v) { return static_cast<int>(std::lround(v * dpiX / 2540.0)); };
    // A QRect made from two points includes both corners, hence the - 1 on the right and bottom.
    const QRect clip(QPoint(px(paintRect.Left), px(paintRect.Top)),
                     QPoint(px(paintRect.Right) - 1, px(paintRect.Bottom) - 1));
    // The painter belongs to the caller, so its state is restored on the exception path as well.
    paint.save();
    try {
        paint.setClipRect(clip, Qt::IntersectClip);
        if (firstPage) NextPrintCell.reset();
        PrintPage(paint, clip);
    } catch (...) {
        paint.restore();
        throw;
    }
    paint.restore();
    if (NextPrintCell) firstPageRow = Cells(NextPrintCell->Col, NextPrintCell->Row).StartRow == 0;
    return !NextPrintCell.has_value();
}

void TNbxProfGrid::PrintPage(QPainter& p, const QRect& clip) {
    HideInplaceEdit();
    printed_.clear();
    p.fillRect(clip, Qt::white);
    QPaintDevice* dev = p.device();
    const int W = dev->width(), H = dev->height();
    Page page;
    page.device = dev;
    // Margins are fractions of the whole device, added to the clip's own distance from the edge.
    // With W = 1000, a clip from 100 to 900 and margins of 0.05, xl is 150, rightReserve 50 + 100
    // = 150 and availW 700.
    const int xl = clip.left() + static_cast<int>(std::lround(W * PrintMargins.Left));
    const int rightReserve =
        static_cast<int>(std::lround(W * PrintMargins.Right)) + W - (clip.left() + clip.width());
    const int yt = clip.top() + static_cast<int>(std::lround(H * PrintMargins.Top));
    const int bottomReserve =
        static_cast<int>(std::lround(H * PrintMargins.Bottom)) + H - (clip.top() + clip.height());
    const int screenDpiX = Widget()->logicalDpiX(), screenDpiY = Widget()->logicalDpiY();
    page.sx = static_cast<double>(dev->logicalDpiX()) / screenDpiX;
    page.sy = static_cast<double>(dev->logicalDpiY()) / screenDpiY;
    page.xl = xl;
    page.yt = yt;
    const QFont hf = vcl::ToQFont(HeaderFont), ff = vcl::ToQFont(FooterFont);
    const int headerH = Header.empty() ? 0 : QFontMetrics(hf, dev).height();
    const int footerH = Footer.empty() ? 0 : QFontMetrics(ff, dev).height();
    page.headerH = headerH;
    const int availW = W - xl - rightReserve;
    const int availH = H - yt - bottomReserve - headerH - footerH - 4;

    auto headerAndFooter = [&] {
        if (!Header.empty()) {
            p.setFont(hf);
            p.setPen(PrintOptions & poUseFontColors ? vcl::ToQColor(HeaderFont.Color) : QColor(Qt::black));
            p.drawText(QRect(xl, yt, availW, headerH), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromStdString(Header));
        }
        if (!Footer.empty()) {
            p.setFont(ff);
            p.setPen(PrintOptions & poUseFontColors ? vcl::ToQColor(FooterFont.Color) : QColor(Qt::black));
            p.drawText(QRect(xl, H - bottomReserve - footerH + 1, availW, footerH),
                       Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(Footer));
        }
    };
    // A grid without cells is complete with its header and footer.
    if (cols_ == 0 || rows_ == 0) {
        headerAndFooter();
        NextPrintCell.reset();
        return;
    }

    const int fixedCols = FixedCols(), fixedRows = FixedRows();
    for (int c = 0; c < fixedCols; ++c)
        page.fixedW += ColWidths(c) + GridLineWidth();
    for (int r = 0; r < fixedRows; ++r)
        page.fixedH += RowHeight(r) + GridLineWidth();
    const bool repeatCols = (PrintOptions & poRepeatFixedCols) && fixedCols > 0;
    const bool repeatRows = (PrintOptions & poRepeatFixedRows) && fixedRows > 0;

    // Column pages.
    std::vector<bool> pageStart(static_cast<std::size_t>(cols_), false);
    page.colX.assign(static_cast<std::size_t>(cols_), 0);
    int pos = 0;
    bool broke = false;
    // The breaks are worked out from column 0 on every call, so each page finds the same ones.
    // With availW 700, scale 1 and columns of 300, columns 0 and 1 share a page; column 2 would
    // reach 900 and starts the next at position 0.
    for (int c = 0; c < cols_; ++c) {
        // A merged cell in row 0 is measured by its full width at its first column, so a heading
        // that does not fit moves to the next page together with its columns.
        const TProfGridCell& top = Cells(c, 0);
        int w = top.StartCol == c ? SpanWidth(top) : ColWidths(c) + GridLineWidth();
        // After the first break the repeated fixed columns take room on each page too.
        if (repeatCols && broke) w += page.fixedW;
        if (c > 0 && (pos + w) * page.sx > availW) {
            pageStart[static_cast<std::size_t>(c)] = true;
            broke = true;
            pos = 0;
        }
        page.colX[static_cast<std::size_t>(c)] = pos;
        pos += ColWidths(c) + GridLineWidth();
    }

    const int startCol = NextPrintCell ? NextPrintCell->Col : 0;
    const int startRow = NextPrintCell ? NextPrintCell->Row : 0;
    // At least one column is taken, so even one wider than the page moves the printing forward.
    int endCol = startCol + 1;
    while (endCol < cols_ && !pageStart[static_cast<std::size_t>(endCol)])
        ++endCol;

    // Rows, span by span of the first column, while they fit.
    page.rowY.assign(static_cast<std::size_t>(rows_), -1);
    int y = 0;
    // A page starting at row 0 prints the fixed rows anyway; only later ones repeat them.
    const bool fixedFirst = startRow > 0 && repeatRows;
    if (fixedFirst) {
        for (int r = 0; r < fixedRows; ++r) {
            page.rowY[static_cast<std::size_t>(r)] = y;
            y += RowHeight(r) + GridLineWidth();
        }
    }
    // A value below startRow means that no row has been placed yet.
    int last = startRow - 1;
    for (int r = startRow; r < rows_;) {
        const TProfGridCell& c0 = Cells(0, r);
        // Rows joined by a merged cell in column 0 stay on one page. With room for 100, spans of
        // 30 and 30 fit, and one of 50 would end at 110 and waits for the next page.
        const int spanEnd = std::max(r, c0.EndRow);
        int h = 0;
        for (int i = r; i <= spanEnd; ++i)
            h += RowHeight(i) + GridLineWidth();
        // The first span goes on the page even when it is taller: the next page would not fit it either.
        if ((y + h) * page.sy > availH && last >= startRow) break;
        for (int i = r; i <= spanEnd; ++i) {
            page.rowY[static_cast<std::size_t>(i)] = y;
            y += RowHeight(i) + GridLineWidth();
        }
        last = spanEnd;
        r = spanEnd + 1;
    }

    // Cells, column by column; repeated fixed columns first on a later column page.
    page.firstCol = startCol;
    std::vector<int> columns;
    if (startCol > 0 && repeatCols && startCol >= fixedCols)
        for (int c = 0; c < fixedCols; ++c)
            columns.push_back(c);
    for (int c = startCol; c < endCol; ++c)
        columns.push_back(c);
    const bool shifted = startCol > 0 && repeatCols && startCol >= fixedCols;
    for (int c : columns) {
        const bool isFixedCol = c < fixedCols && shifted;
        const int x = isFixedCol
                          ? 0
                          : page.colX[static_cast<std::size_t>(c)] -
                                page.colX[static_cast<std::size_t>(startCol)] + (shifted ? page.fixedW : 0);
        if (fixedFirst)
            for (int r = 0; r < fixedRows; ++r)
                PrintCell(p, page, c, r, x, page.rowY[static_cast<std::size_t>(r)]);
        for (int r = std::max(0, startRow); r <= last; ++r)
            PrintCell(p, page, c, r, x, page.rowY[static_cast<std::size_t>(r)]);
    }

    // Drawn after the cells, so a first span taller than the page cannot cover the footer.
    headerAndFooter();

    // The next column page repeats the same startRow; only after the last one do the rows advance.
    // With a break at column 5 and ten rows a page, the starts are (0, 0), (5, 0), (0, 10), (5,
    // 10) as column and row.
    if (endCol < cols_)
        NextPrintCell = TGridCellPos{endCol, startRow};
    else if (last + 1 < rows_)
        NextPrintCell = TGridCellPos{0, last + 1};
    else
        NextPrintCell.reset();
}

// x and y are screen pixels from the top-left of the cell area, including room for repeated fixed
// columns or rows; they are scaled here.
void TNbxProfGrid::PrintCell(QPainter& p, Page& page, int col, int row, int x, int y) {
    const TProfGridCell& cell = Cells(col, row);
    // A merged cell is printed once, at its top-left.
    if (cell.StartCol != col || cell.StartRow != row) return;
    printed_.push_back({col, row});
    const double sx = page.sx, sy = page.sy;
    const int left = page.xl + static_cast<int>(std::lround(x * sx));
    const int top = page.yt + page.headerH + 2 + static_cast<int>(std::lround(y * sy));
    const QRect box(left, top, static_cast<int>(std::lround(SpanWidth(cell) * sx)),
                    static_cast<int>(std::lround(SpanHeight(cell) * sy)));
    const bool fixed = col < FixedCols() || row < FixedRows();

    // Later choices override earlier ones: white or the grid colour, then the fixed colour, then
    // the cell's own. The last counts only when it differs from the grid's colour for that kind of
    // cell, so a cell left at GridColor stays white without poUseGridColor.
    QColor bg = PrintOptions & poUseGridColor ? vcl::ToQColor(GridColor) : QColor(Qt::white);
    if (fixed && (PrintOptions & poUseFixedColor)) bg = vcl::ToQColor(FixedColor());
    if (PrintOptions & poUseCellColors) {
        if (fixed ? cell.Color != FixedColor() : cell.Color != GridColor) bg = vcl::ToQColor(cell.Color);
    }
    p.fillRect(box, bg);

    // PrintEmpty leaves out the text only; background and grid lines are still printed.
    if (!cell.PrintEmpty) {
        const QFont f = vcl::ToQFont(cell.Font);
        p.setFont(f);
        p.setPen(PrintOptions & poUseFontColors ? vcl::ToQColor(cell.Font.Color) : QColor(Qt::black));
        // Measured for the print device; screen metrics would give line heights in the wrong
        // resolution.
        const QFontMetrics fm(f, page.device);
        const std::vector<std::string> lines = cell.Lines();
        const int lineH = fm.height();
        const int textH = lineH * static_cast<int>(lines.size());
        QRect inner = box.adjusted(
            static_cast<int>(std::lround(Border * sx)), static_cast<int>(std::lround(Border * sy)),
            -static_cast<int>(std::lround(Border * sx)), -static_cast<int>(std::lround(Border * sy)));
        int ty = inner.top();
        // Three lines of 20 in a height of 100 start 40 lower for bottom and 20 lower for centre.
        // Text that fills or exceeds the height starts at the top, and the clip cuts its end.
        if (textH < inner.height()) {
            if (cell.VertAlignment == TVerticalAlignment::vaBottom)
                ty = inner.top() + inner.height() - textH;
            else if (cell.VertAlignment == TVerticalAlignment::vaCenter)
                ty = inner.top() + (inner.height() - textH) / 2;
        }
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        const int flags = cell.Alignment == vcl::TAlignment::taRightJustify ? Qt::AlignRight
                          : cell.Alignment == vcl::TAlignment::taCenter     ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft;
        for (const std::string& line : lines) {
            p.drawText(QRect(inner.left(), ty, inner.width(), lineH),
                       flags | Qt::AlignTop | Qt::TextExpandTabs, QString::fromStdString(line));
            ty += lineH;
        }
        p.restore();
    }

    // Grid lines as bars of the line width.
    const vcl::TGridOptions o = Options();
    const bool horz = fixed ? (o & vcl::goFixedHorzLine) : (o & vcl::goHorzLine);
    const bool vert = fixed ? (o & vcl::goFixedVertLine) : (o & vcl::goVertLine);
    const QColor lc =
        fixed
            ? (PrintOptions & poUseFixedGridLineColor ? vcl::ToQColor(FixedGridLineColor) : QColor(Qt::black))
            : (PrintOptions & poUseGridLineColor ? vcl::ToQColor(GridLineColor) : QColor(Qt::black));
    // At least one device pixel, so a thin line does not vanish when the scaled width rounds to 0.
    const int lw = std::max(1, static_cast<int>(std::lround(GridLineWidth() * sx)));
    const int lh = std::max(1, static_cast<int>(std::lround(GridLineWidth() * sy)));
    if (horz) {
        // Each cell draws its bottom and right line; the top and left ones come only at the page's
        // first row and column, since elsewhere the neighbour's line is already there. bottom() is
        // the last pixel inside the box: with top 0, height 20 and lh 3 the bar covers 17 to 19.
        p.fillRect(QRect(box.left(), box.bottom() - lh + 1, box.width(), lh), lc);
        if (y == 0) p.fillRect(QRect(box.left(), box.top(), box.width(), lh), lc);
    }
    if (vert) {
        p.fillRect(QRect(box.right() - lw + 1, box.top(), lw, box.height()), lc);
        if (x == 0) p.fillRect(QRect(box.left(), box.top(), lw, box.height()), lc);
    }
}

}  // namespace ui
