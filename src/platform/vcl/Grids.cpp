/*
 * Runs a grid addressed as (col, row) on top of a QTableView. TDrawGrid holds the counts, widths,
 * options and current cell, while three Qt classes pass the view's requests to it: the model for
 * sizes, flags and edit text, the delegate for painting and editing, the view for resizes and
 * moves of the current cell. The cells' contents stay with handlers or derived classes. Changing a
 * count stores the field first and then calls UpdateModel, which resets the view and puts widths
 * and current cell back. syncing_ marks index changes the grid makes itself, so they are not taken
 * for the user's.
 */
#include "platform/vcl/Grids.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "platform/vcl/EventGuard.h"
namespace vcl {

namespace detail {

class GridModel : public QAbstractTableModel {
  public:
    explicit GridModel(TDrawGrid* grid) : grid_(grid) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : grid_->RowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : grid_->ColCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::EditRole) return QVariant();
        return GuardEvent(
            [&] { return QVariant(QString::fromStdString(grid_->EditTextOf(index.column(), index.row()))); },
            QVariant());
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        return GuardEvent(
            [&] {
                grid_->EditTextDone(index.column(), index.row(), value.toString().toStdString());
                return true;
            },
            false);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        // Fixed cells stay enabled, so the view may still make one current; CurrentChangedByView
        // moves it back.
        const bool fixed = index.column() < grid_->FixedCols() || index.row() < grid_->FixedRows();
        if (!fixed) f |= Qt::ItemIsSelectable;
        if (GuardEvent([&] { return grid_->CanEditCell(index.column(), index.row()); }, false))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // The counts are read from the grid, so its fields must hold their new values before this. The
    // reset also drops the view's current index and open editors.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void Changed(int col, int row) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }

  private:
    TDrawGrid* grid_;
};

class GridDelegate : public QStyledItemDelegate {
  public:
    explicit GridDelegate(TDrawGrid* grid) : grid_(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        TGridDrawState st = 0;
        const int col = index.column(), row = index.row();
        if (col < grid_->FixedCols() || row < grid_->FixedRows()) st |= gdFixed;
        // With goRowSelect the whole row counts as current: for Col 1, Row 2 the cell (3, 2) is
        // selected too. Without it only (1, 2) is.
        const bool current = (grid_->Options() & goRowSelect) ? row == grid_->Row()
                                                              : (row == grid_->Row() && col == grid_->Col());
        if (current && !(st & gdFixed)) {
            st |= gdSelected;
            if (grid_->Widget() && grid_->View()->hasFocus()) st |= gdFocused;
        }
        p->save();
        GuardEvent([&] {
            // QRect::right() is the last pixel inside, TRect's Right the first outside: left 65
            // and width 64 give right() 128 and Right 129.
            grid_->PaintCell(p, col, row, Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), st);
        });
        p->restore();
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        // As the platform's in-place editor, every change goes to the cell at once: what
        // is typed is in the grid even while the editor is still open (an OK button that
        // reads the grid finds it there).
        const QPersistentModelIndex cell(index);
        TDrawGrid* grid = grid_;
        // textEdited reports typing but not setText, so loading the editor does not write back
        // into the cell.
        QObject::connect(e, &QLineEdit::textEdited, e, [grid, cell](const QString& text) {
            // A model reset invalidates the persistent index; text typed after it is then dropped
            // instead of landing in another cell.
            if (cell.isValid())
                GuardEvent([&] { grid->EditTextDone(cell.column(), cell.row(), text.toStdString()); });
        });
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        GuardEvent([&] {
            static_cast<QLineEdit*>(editor)->setText(
                QString::fromStdString(grid_->EditTextOf(index.column(), index.row())));
        });
    }
    // Committing sends the whole text again, after the writes made while typing and even when
    // nothing was typed, so a set handler must cope with repeated values.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        GuardEvent([&] {
            grid_->EditTextDone(index.column(), index.row(),
                                static_cast<QLineEdit*>(editor)->text().toStdString());
        });
    }

  private:
    TDrawGrid* grid_;
};

class GridView : public QTableView {
  public:
    explicit GridView(TDrawGrid* grid) : grid_(grid) {}
    // Cuts the tie before the grid's members go, so a late resize or index change calls nothing on
    // it.
    void Detach() { grid_ = nullptr; }
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        if (grid_) GuardEvent([this] { grid_->ViewResized(); });
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        if (grid_ && current.isValid())
            GuardEvent([&] { grid_->CurrentChangedByView(current.column(), current.row()); });
    }

  private:
    TDrawGrid* grid_;
};

}  // namespace detail

TDrawGrid::TDrawGrid(TComponent* owner) : TWinControl(owner) {
    view_ = new detail::GridView(this);
    model_ = new detail::GridModel(this);
    view_->setModel(model_);
    // setModel and setItemDelegate take no ownership; with the view as parent, model and delegate
    // are deleted along with it.
    model_->setParent(view_);
    view_->setItemDelegate(new detail::GridDelegate(this));
    view_->itemDelegate()->setParent(view_);
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    // Lets a column of width 0 shrink to just its grid line, instead of stopping at the style's
    // minimum.
    view_->horizontalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    SetWidget(view_);
    // Mouse events arrive at the viewport, not at the view, and HandleEvent needs them.
    WatchWidget(view_->viewport());
    // The vector must hold colCount_ entries, since SetColWidth and MoveColumn check an index
    // against colCount_ alone.
    colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
    UpdateModel();
    SetDefaultRowHeight(defaultRowHeight_);
}

TDrawGrid::~TDrawGrid() {
    view_->Detach();
}

QTableView* TDrawGrid::View() const {
    return view_;
}

void TDrawGrid::UpdateModel() {
    model_->Reset();
    // Sections are one pixel wider than the column, for the grid line: width 64 makes a section of
    // 65.
    for (int c = 0; c < colCount_; ++c)
        view_->setColumnWidth(c, ColWidths(c) + GridLineWidth());
    view_->verticalHeader()->setDefaultSectionSize(defaultRowHeight_ + GridLineWidth());
    if (col_ >= 0 && row_ >= 0 && col_ < colCount_ && row_ < rowCount_) {
        syncing_ = true;
        view_->setCurrentIndex(model_->index(row_, col_));
        syncing_ = false;
    }
}

void TDrawGrid::SetColCount(int n) {
    n = std::max(0, n);
    colCount_ = n;
    colWidths_.resize(static_cast<std::size_t>(n), defaultColWidth_);
    // One column stays unfixed while there are any: going from 5 columns to 1 turns FixedCols 1
    // into 0.
    if (fixedCols_ >= n) fixedCols_ = std::max(0, n - 1);
    // The current cell is pulled into range without asking SelectCell: column 4 becomes 2 when 3
    // remain. The low bound is capped because std::clamp needs it no higher than the high one.
    col_ = std::clamp(col_, std::min(fixedCols_, std::max(0, n - 1)), std::max(0, n - 1));
    UpdateModel();
}

void TDrawGrid::SetRowCount(int n) {
    n = std::max(0, n);
    rowCount_ = n;
    if (fixedRows_ >= n) fixedRows_ = std::max(0, n - 1);
    row_ = std::clamp(row_, std::min(fixedRows_, std::max(0, n - 1)), std::max(0, n - 1));
    UpdateModel();
}

void TDrawGrid::SetFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, std::max(0, colCount_ - 1));
    if (col_ < fixedCols_) col_ = fixedCols_;
    UpdateModel();
}

void TDrawGrid::SetFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, std::max(0, rowCount_ - 1));
    if (row_ < fixedRows_) row_ = fixedRows_;
    UpdateModel();
}

int TDrawGrid::ColWidths(int col) const {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return defaultColWidth_;
    return colWidths_[static_cast<std::size_t>(col)];
}

void TDrawGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    view_->setColumnWidth(col, std::max(0, width) + GridLineWidth());
}

int TDrawGrid::RowHeights(int) const {
    return defaultRowHeight_;
}

void TDrawGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(1, h);
    view_->verticalHeader()->setDefaultSectionSize(defaultRowHeight_ + GridLineWidth());
    for (int r = 0; r < rowCount_; ++r)
        view_->setRowHeight(r, defaultRowHeight_ + GridLineWidth());
}

void TDrawGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = std::max(0, w);
    // Overwrites widths given through SetColWidth too, so call this before setting single columns.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    UpdateModel();
}

void TDrawGrid::SetOptions(TGridOptions o) {
    options_ = o;
    // Qt has one switch for both directions, so either option shows both sets of lines.
    view_->setShowGrid(o & (goVertLine | goHorzLine));
    UpdateModel();
}

bool TDrawGrid::CanEditCell(int col, int row) const {
    return (options_ & goEditing) && col >= fixedCols_ && row >= fixedRows_ && !(options_ & goRowSelect);
}

bool TDrawGrid::SelectCell(int col, int row) {
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, col, row, can);
    return can;
}

void TDrawGrid::FocusCell(int col, int row, bool) {
    if (colCount_ == 0 || rowCount_ == 0) return;
    col = std::clamp(col, 0, colCount_ - 1);
    row = std::clamp(row, 0, rowCount_ - 1);
    // Column 9 of 5 was clamped to 4 above, but a fixed target is ignored, not moved to the
    // nearest free cell.
    if (col < fixedCols_ || row < fixedRows_) return;
    if ((col != col_ || row != row_) && !SelectCell(col, row)) return;
    col_ = col;
    row_ = row;
    syncing_ = true;
    view_->setCurrentIndex(model_->index(row, col));
    syncing_ = false;
    // The whole viewport is repainted: the old cell must lose its highlight too, and with
    // goRowSelect two full rows can change.
    InvalidateGrid();
}

void TDrawGrid::CurrentChangedByView(int col, int row) {
    if (syncing_) return;
    if (col == col_ && row == row_) return;
    // The view has already moved when this runs, so a refusal means putting its index back on the
    // old cell.
    if (col < fixedCols_ || row < fixedRows_ || !SelectCell(col, row)) {
        syncing_ = true;
        view_->setCurrentIndex(model_->index(row_, col_));
        syncing_ = false;
        return;
    }
    col_ = col;
    row_ = row;
    InvalidateGrid();
    if ((options_ & goEditing) && (options_ & goAlwaysShowEditor)) ShowEditor();
}

void TDrawGrid::MakeCellVisible(int col, int row) {
    view_->scrollTo(model_->index(row, col));
}

TRect TDrawGrid::CellRect(int col, int row) const {
    const QRect r = view_->visualRect(model_->index(row, col));
    if (!r.isValid()) return TRect{};
    // Built from the grid's own sizes, which leave out the line: a cell at x = 65 of width 64 ends
    // at 129, the pixel of its line.
    return Rect(r.left(), r.top(), r.left() + ColWidths(col), r.top() + defaultRowHeight_);
}

bool TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    const QModelIndex i = view_->indexAt(QPoint(x, y));
    if (!i.isValid()) {
        col = row = -1;
        return false;
    }
    col = i.column();
    row = i.row();
    return true;
}

int TDrawGrid::ClientWidth() const {
    return view_->viewport()->width();
}
int TDrawGrid::ClientHeight() const {
    return view_->viewport()->height();
}

void TDrawGrid::InvalidateCell(int col, int row) {
    view_->update(model_->index(row, col));
}
void TDrawGrid::InvalidateGrid() {
    view_->viewport()->update();
}

bool TDrawGrid::CheckColumnDrag(int, int) {
    return (options_ & goColMoving) != 0;
}

bool TDrawGrid::MoveColumn(int from, int to) {
    if (from < 0 || to < 0 || from >= colCount_ || to >= colCount_ || from == to) return false;
    if (!CheckColumnDrag(from, to)) return false;
    const int w = colWidths_[static_cast<std::size_t>(from)];
    // The target is the position after removal: widths A B C D moved from 0 to 2 become B C A D.
    colWidths_.erase(colWidths_.begin() + from);
    colWidths_.insert(colWidths_.begin() + to, w);
    // Runs before the reset, so a derived class has its contents in the new order when the view
    // asks again.
    ColumnMoved(from, to);
    UpdateModel();
    return true;
}

void TDrawGrid::MoveRow(int from, int to) {
    if (from < 0 || to < 0 || from >= rowCount_ || to >= rowCount_ || from == to) return;
    RowMoved(from, to);
    UpdateModel();
}

void TDrawGrid::ColumnMoved(int, int) {}
void TDrawGrid::RowMoved(int, int) {}

void TDrawGrid::ShowEditor() {
    if (CanEditCell(col_, row_)) view_->edit(model_->index(row_, col_));
}

bool TDrawGrid::EditorMode() const {
    return view_->Editing();
}

void TDrawGrid::RefreshEditor() {
    const QModelIndex i = model_->index(row_, col_);
    // Replaces what has been typed with the cell's text; setText raises no textEdited, so nothing
    // is written back.
    if (QWidget* editor = view_->indexWidget(i)) view_->itemDelegate()->setEditorData(editor, i);
}

std::string TDrawGrid::GetEditText(int col, int row) {
    std::string v;
    if (OnGetEditText) OnGetEditText(this, col, row, v);
    return v;
}

void TDrawGrid::SetEditText(int col, int row, const std::string& value) {
    if (OnSetEditText) OnSetEditText(this, col, row, value);
}

void TDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

void TDrawGrid::PaintCell(QPainter* painter, int col, int row, const TRect& rect, TGridDrawState state) {
    TCanvas canvas(painter);
    // The view's font is taken, not the painter's, so a cell drawn into a bitmap uses the same
    // font as on screen.
    const QFont f = view_->font();
    canvas.Font.Name = f.family().toStdString();
    canvas.Font.Size = f.pointSize() > 0 ? f.pointSize() : 8;
    canvas.Font.Style = f.bold() ? unsigned{fsBold} : 0u;
    if (state & gdFixed) {
        canvas.Brush.Color = fixedColor_;
        canvas.Font.Color = clBtnText;
    } else if (state & gdSelected) {
        canvas.Brush.Color = clHighlight;
        canvas.Font.Color = clHighlightText;
    } else {
        canvas.Brush.Color = clWindow;
        canvas.Font.Color = clWindowText;
    }
    // With default drawing off the background is DrawCell's task, but colours and font are still
    // prepared.
    if (defaultDrawing_) canvas.FillRect(rect);
    // canvas_ points at a local object, so Canvas() may be used only while DrawCell runs. Keeping
    // the former value lets paints nest.
    TCanvas* previous = canvas_;
    canvas_ = &canvas;
    DrawCell(col, row, rect, state);
    canvas_ = previous;
}

void TDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
}

bool TDrawGrid::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        const TShiftState shift = QtModifiersToShift(static_cast<unsigned>(me->modifiers().toInt()));
        if (me->button() == Qt::RightButton) {
            MouseDown(TMouseButton::mbRight, shift | ssRight, p.x(), p.y());
            return true;  // the view would not move the current cell anyway
        }
        const TMouseButton button =
            me->button() == Qt::MiddleButton ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
        MouseDown(button, shift | ssLeft, p.x(), p.y());
        // The view still handles the press and moves the current cell afterwards, so MouseDown
        // sees the old Col() and Row().
        return false;
    }
    // The view reports its resizes itself, once the viewport has its new size.
    if (watched == view_ && event->type() == QEvent::Resize) return false;
    return TWinControl::HandleEvent(watched, event);
}

}  // namespace vcl
