#pragma once
// The suite's grid with merged cells of their own font, colour and alignment: a nestable
// redraw lock, in-place editors of any edit class (the numeric edit included), bounds-checked
// cell selection, a row appended by inserting behind the last one, a wheel handler that runs
// before the grid's own, and printing into the area of a report object page by page.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/Grids.h"

class QPainter;
class QPaintDevice;

namespace ui {

// A control the report engine prints into the area of a user object, once per page.
// `paintRect` is in hundredths of a millimetre on the painter's device; `firstPage` is set
// on the first call of a report; `firstPageRow` tells the engine whether the part still to
// print starts at the top row. True when nothing remains to be printed.
class IReportUserObject {
  public:
    virtual ~IReportUserObject() = default;
    virtual bool PrintLLUserObj(QPainter& paint, const vcl::TRect& paintRect, bool firstPage,
                                bool& firstPageRow) = 0;
};

enum class TVerticalAlignment { vaTop, vaBottom, vaCenter };

// One cell; a merged cell is one object for every position it covers.
struct TProfGridCell {
    std::string Text;
    int StartCol = 0, StartRow = 0, EndCol = 0, EndRow = 0;
    vcl::TFont Font;
    vcl::TColor Color = vcl::clWindow;
    vcl::TAlignment Alignment = vcl::TAlignment::taLeftJustify;
    TVerticalAlignment VertAlignment = TVerticalAlignment::vaTop;
    bool PrintEmpty = false;
    // The text's lines.
    std::vector<std::string> Lines() const;
};

enum TPrintOption : unsigned {
    poRepeatFixedCols = 1,
    poRepeatFixedRows = 2,
    poUseCellColors = 4,
    poUseFontColors = 8,
    poUseFixedColor = 16,
    poUseGridColor = 32,
    poUseGridLineColor = 64,
    poUseFixedGridLineColor = 128,
};
using TPrintOptions = unsigned;

// Fractions of the page.
struct TPrintMargins {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TGridCellPos {
    int Col = 0, Row = 0;
    friend bool operator==(const TGridCellPos&, const TGridCellPos&) = default;
};

using TMouseWheelEvent = std::function<void(vcl::TObject* sender, vcl::TShiftState shift, int delta,
                                            vcl::TPoint pos, bool& handled)>;

class TNbxProfGrid : public vcl::TDrawGrid, public IReportUserObject {
  public:
    explicit TNbxProfGrid(vcl::TComponent* owner);
    ~TNbxProfGrid() override;
    std::string ClassName() const override { return "TNbxProfGrid"; }

    void SetColCount(int n);
    void SetRowCount(int n);
    TProfGridCell& Cells(int col, int row);
    const TProfGridCell& Cells(int col, int row) const;
    // One cell over the rectangle; its text and look are those of the top-left cell.
    void MergeCells(int col1, int row1, int col2, int row2);

    int RowHeight(int row) const;
    void SetRowHeight(int row, int h);

    // The redraw lock: painting stops at the first DisableRedraw and resumes, with a refresh,
    // at the last EnableRedraw.
    void DisableRedraw();
    void EnableRedraw();
    bool RedrawDisabled() const { return disableRedrawCount_ > 0; }
    int RefreshCount() const { return refreshes_; }

    bool SelectCell(int col, int row) override;
    TProfGridCell& SelectedCell() { return Cells(Col(), Row()); }
    // A row at `row` (behind the last one when row = RowCount); the cells below move down.
    virtual bool InsertRow(int col, int row, bool after);

    // A borderless editor owned by the grid; its changes go into the current cell.
    template <typename E>
    E* CreateInplaceEdit() {
        auto* e = new E(this);
        AdoptInplaceEdit(e);
        return e;
    }
    // Shows the editor over the current cell with the cell's text.
    void ShowInplaceEdit(vcl::TEdit* editor);
    void HideInplaceEdit();
    bool InplaceEditing() const { return activeEditor_ != nullptr; }
    // A change of an in-place editor: written into the current cell while it edits.
    virtual void EditorChanged(vcl::TObject* sender);
    void SetEditText(int col, int row, const std::string& value) override;
    std::string GetEditText(int col, int row) override;

    TMouseWheelEvent OnMouseWheel;
    // The wheel as the grid gets it: OnMouseWheel first, then the grid's own scrolling.
    bool MouseWheel(vcl::TShiftState shift, int delta, vcl::TPoint pos);

    // Printing.
    TPrintMargins PrintMargins;
    TPrintOptions PrintOptions = 0;
    std::string Header, Footer;
    vcl::TFont HeaderFont, FooterFont;
    vcl::TColor GridLineColor = vcl::clBlack;
    vcl::TColor FixedGridLineColor = vcl::clBlack;
    vcl::TColor GridColor = vcl::clWindow;
    int Border = 2;
    bool PrintLLUserObj(QPainter& paint, const vcl::TRect& paintRect, bool firstPage,
                        bool& firstPageRow) override;
    // Where the next page goes on; empty when the grid is complete.
    std::optional<TGridCellPos> NextPrintCell;
    // The cells (top-left positions) the last page printed, in order.
    const std::vector<TGridCellPos>& PrintedCells() const { return printed_; }

    bool HandleEvent(QObject* watched, QEvent* event) override;

  protected:
    void DrawCell(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state) override;
    // An editor freed while it is shown is forgotten.
    void Notification(vcl::TComponent* component, bool inserted) override;

  private:
    struct Page;
    void AdoptInplaceEdit(vcl::TEdit* editor);
    void Resize2(int cols, int rows);
    void UpdateSpans();
    void Refresh();
    void PrintPage(QPainter& p, const QRect& clip);
    void PrintCell(QPainter& p, Page& page, int col, int row, int x, int y);
    int SpanWidth(const TProfGridCell& c) const;
    int SpanHeight(const TProfGridCell& c) const;

    std::vector<std::shared_ptr<TProfGridCell>> cells_;  // by row, then column
    std::vector<int> rowHeights_;
    int cols_ = 0, rows_ = 0;
    int disableRedrawCount_ = 0;
    int refreshes_ = 0;
    vcl::TEdit* activeEditor_ = nullptr;
    bool inEditorChange_ = false;
    std::vector<TGridCellPos> printed_;
};

}  // namespace ui
