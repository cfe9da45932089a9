#pragma once
// The platform's draw grid over a QTableView: columns and rows addressed as (col, row),
// fixed leading rows and columns drawn as headings, column widths, a current cell,
// cells drawn through DrawCell / OnDrawCell with a canvas, in-place editing through
// GetEditText / SetEditText, and column moving checked by CheckColumnDrag.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

class QTableView;
class QPainter;

namespace vcl {

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

enum TGridOption : unsigned {
    goFixedVertLine = 1,
    goFixedHorzLine = 2,
    goVertLine = 4,
    goHorzLine = 8,
    goRangeSelect = 16,
    goDrawFocusSelected = 32,
    goRowSizing = 64,
    goColSizing = 128,
    goRowMoving = 256,
    goColMoving = 512,
    goEditing = 1024,
    goTabs = 2048,
    goRowSelect = 4096,
    goAlwaysShowEditor = 8192,
    goThumbTracking = 16384,
};
using TGridOptions = unsigned;

using TDrawCellEvent =
    std::function<void(TObject* sender, int col, int row, const TRect& rect, TGridDrawState state)>;
using TSelectCellEvent = std::function<void(TObject* sender, int col, int row, bool& canSelect)>;
using TGetEditEvent = std::function<void(TObject* sender, int col, int row, std::string& value)>;
using TSetEditEvent = std::function<void(TObject* sender, int col, int row, const std::string& value)>;

namespace detail {
class GridModel;
class GridView;
}  // namespace detail

class TDrawGrid : public TWinControl {
  public:
    explicit TDrawGrid(TComponent* owner);
    ~TDrawGrid() override;
    std::string ClassName() const override { return "TDrawGrid"; }

    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int ColWidths(int col) const;
    void SetColWidth(int col, int width);
    int RowHeights(int row) const;
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);
    int GridLineWidth() const { return 1; }
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool v) { defaultDrawing_ = v; }
    TColor FixedColor() const { return fixedColor_; }

    // The current cell.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int col) { FocusCell(col, row_, true); }
    void SetRow(int row) { FocusCell(col_, row, true); }
    // Moves the current cell when SelectCell agrees (the anchor moves with it).
    void FocusCell(int col, int row, bool moveAnchor);
    void MakeCellVisible(int col, int row);
    TRect CellRect(int col, int row) const;
    // The cell under a client position; false outside every cell.
    bool MouseToCell(int x, int y, int& col, int& row) const;
    int ClientWidth() const override;
    int ClientHeight() const override;

    void InvalidateCell(int col, int row);
    void InvalidateGrid();
    // The in-place editor of the current cell takes the cell's text again.
    void RefreshEditor();
    // Drags a column as the user does: CheckColumnDrag decides, ColumnMoved moves.
    bool MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    // Opens the in-place editor on the current cell.
    void ShowEditor();
    bool EditorMode() const;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;

    // Paints one cell into a painter (the view calls it; tests draw cells into bitmaps).
    void PaintCell(QPainter* painter, int col, int row, const TRect& rect, TGridDrawState state);
    // The canvas of the cell being drawn.
    TCanvas* Canvas() const { return canvas_; }
    QTableView* View() const;

    // Called by the Qt side.
    std::string EditTextOf(int col, int row) { return GetEditText(col, row); }
    void EditTextDone(int col, int row, const std::string& value) { SetEditText(col, row, value); }
    bool CanEditCell(int col, int row) const;
    void CurrentChangedByView(int col, int row);
    void ViewResized() { Resize(); }

  protected:
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    virtual bool SelectCell(int col, int row);
    virtual std::string GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const std::string& value);
    virtual void ColumnMoved(int from, int to);
    virtual void RowMoved(int from, int to);
    // Whether a drag of column `origin` to `destination` may happen.
    virtual bool CheckColumnDrag(int origin, int destination);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    bool HandleEvent(QObject* watched, QEvent* event) override;
    void UpdateModel();

  private:
    detail::GridModel* model_;
    detail::GridView* view_;
    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int defaultRowHeight_ = 24, defaultColWidth_ = 64;
    std::vector<int> colWidths_;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    bool defaultDrawing_ = true;
    TColor fixedColor_ = clBtnFace;
    int col_ = 1, row_ = 1;
    bool syncing_ = false;
    TCanvas* canvas_ = nullptr;
};

}  // namespace vcl
