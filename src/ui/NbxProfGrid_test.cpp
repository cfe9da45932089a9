/*
 * Drives TNbxProfGrid on a test form and checks its redraw lock, selection and row insertion,
 * in-place editing, wheel handling and printing. The fixture fills each grid with texts that name
 * the column and row a cell started in, so a moved cell can still be recognised. The printing
 * tests paint one page at a time into an image and then look at PrintedCells, NextPrintCell or
 * single pixels. The grid keeps its print position between calls, so the pages of one report must
 * be requested in order, the first with firstPage set.
 */
#include "ui/NbxProfGrid.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>

#include "platform/vcl/Dialogs.h"
#include "ui/EditForm_testutil.h"
#include "ui/NbxEdit.h"
#include "ui/NumEdit.h"

namespace ui {
namespace {

using test::TEditForm;
using test::Type;

class NbxProfGridTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    // The text is "col/row", so the cell at column 2, row 3 reads "2/3". Tests that insert rows
    // rely on it to see which cell ended up where.
    TNbxProfGrid* Grid(int cols, int rows) {
        auto* g = f.Add<TNbxProfGrid>(10, 10, 440, 280);
        g->SetColCount(cols);
        g->SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                g->Cells(c, r).Text = std::to_string(c) + "/" + std::to_string(r);
        return g;
    }
    // Declared before the form, so it is constructed first and destroyed last, and covers the
    // form's whole lifetime.
    vcl::ScopedScriptedDialogs dialogs;
    TEditForm f;
};

// A page of `w` x `h` pixels at 96 dpi; the report object's area is the whole page.
struct PrintedPage {
    QImage image;
    bool done = false;
    bool firstPageRow = false;
};
// Prints a single page and returns the image with both answers of the call. The grid remembers
// where to go on, so passing false for firstPage continues the report of the previous call on the
// same grid.
PrintedPage PrintOn(TNbxProfGrid& g, int w, int h, bool firstPage) {
    PrintedPage page;
    page.image = QImage(w, h, QImage::Format_RGB32);
    page.image.setDotsPerMeterX(3780);  // 96 dpi
    page.image.setDotsPerMeterY(3780);
    // Gray is neither the line colour nor the cell background, so a white pixel found later was
    // painted by the grid.
    page.image.fill(Qt::gray);
    QPainter p(&page.image);
    // Pixels to hundredths of a millimetre, rounded to the nearest: 400 px at 96 dpi are 10583.3,
    // hence 10583.
    const auto hmm = [](int px) { return static_cast<int>(px * 2540.0 / 96 + 0.5); };
    page.done = g.PrintLLUserObj(p, vcl::Rect(0, 0, hmm(w), hmm(h)), firstPage, page.firstPageRow);
    return page;
}
// The rows printed on the last page in one column, in print order. Positions covered by a merged
// cell are missing, because PrintedCells lists top-left positions.
std::vector<int> RowsOf(const TNbxProfGrid& g, int col) {
    std::vector<int> rows;
    for (const TGridCellPos& c : g.PrintedCells())
        if (c.Col == col) rows.push_back(c.Row);
    return rows;
}
std::vector<int> ColsOf(const TNbxProfGrid& g, int row) {
    std::vector<int> cols;
    for (const TGridCellPos& c : g.PrintedCells())
        if (c.Row == row) cols.push_back(c.Col);
    return cols;
}

TEST_F(NbxProfGridTest, NestedRedrawLockRepaintsOnceAtTheOutermostEnable) {
    TNbxProfGrid* g = Grid(3, 3);
    // Taken after the grid is filled, so refreshes during the set-up do not count.
    const int before = g->RefreshCount();
    g->DisableRedraw();
    g->DisableRedraw();
    EXPECT_TRUE(g->RedrawDisabled());
    EXPECT_FALSE(g->View()->updatesEnabled());
    // The inner enable only lowers the depth from 2 to 1: painting stays off and no refresh is
    // counted.
    g->EnableRedraw();
    EXPECT_TRUE(g->RedrawDisabled());
    EXPECT_EQ(g->RefreshCount(), before);
    g->EnableRedraw();
    EXPECT_FALSE(g->RedrawDisabled());
    EXPECT_TRUE(g->View()->updatesEnabled());
    EXPECT_EQ(g->RefreshCount(), before + 1);
    // An extra enable at depth 0 only refreshes.
    g->EnableRedraw();
    EXPECT_FALSE(g->RedrawDisabled());
    EXPECT_EQ(g->RefreshCount(), before + 2);
}

TEST_F(NbxProfGridTest, SelectionIsBoundsCheckedAndRowsInsertedOrAppended) {
    TNbxProfGrid* g = Grid(4, 5);
    // Valid columns are 0 to 3 and valid rows 0 to 4, so 4 and 5 are the first indices out of
    // range.
    EXPECT_FALSE(g->SelectCell(4, 1));
    EXPECT_FALSE(g->SelectCell(1, 5));
    EXPECT_TRUE(g->SelectCell(3, 4));
    g->FocusCell(2, 3, true);
    EXPECT_EQ(g->SelectedCell().Text, "2/3");

    // Row 5 equals RowCount, which is the append case: nothing moves and the new row is empty.
    EXPECT_TRUE(g->InsertRow(0, 5, false));
    EXPECT_EQ(g->RowCount(), 6);
    EXPECT_EQ(g->Cells(1, 5).Text, "");
    EXPECT_EQ(g->Cells(1, 4).Text, "1/4");

    // Inside: the rows below move down, a merged cell across the new row grows by it.
    g->MergeCells(0, 1, 0, 3);
    EXPECT_TRUE(g->InsertRow(0, 2, false));
    EXPECT_EQ(g->RowCount(), 7);
    EXPECT_EQ(g->Cells(1, 2).Text, "");
    EXPECT_EQ(g->Cells(1, 3).Text, "1/2");
    EXPECT_EQ(g->Cells(3, 5).Text, "3/4");
    // Same address, not just same text: every position of a merged cell shares one object. The
    // cell covered rows 1 to 3 and now reaches row 4.
    EXPECT_EQ(&g->Cells(0, 4), &g->Cells(0, 1));
    EXPECT_EQ(g->Cells(0, 1).EndRow, 4);
    EXPECT_EQ(g->Cells(3, 5).StartRow, 5);
    // Qt takes the row first, so this is column 0, row 1. The view's span has to follow the
    // cell's: rows 1 to 4 make 4.
    EXPECT_EQ(g->View()->rowSpan(1, 0), 4);
    // After a row.
    EXPECT_TRUE(g->InsertRow(0, 6, true));
    EXPECT_EQ(g->RowCount(), 8);
    EXPECT_FALSE(g->InsertRow(0, 9, false));
}

TEST_F(NbxProfGridTest, InplaceEditorsWriteEachChangeIntoTheCurrentCell) {
    TNbxProfGrid* g = Grid(3, 3);
    // With goTabs set the tab is a navigation key of the grid; the text written to the cell must
    // not contain it.
    g->SetOptions(g->Options() | vcl::goTabs);
    auto* num = g->CreateInplaceEdit<TNumEdit>();
    auto* text = g->CreateInplaceEdit<TNbxEdit>();
    EXPECT_EQ(num->Owner(), g);
    g->FocusCell(1, 1, true);
    g->ShowInplaceEdit(text);
    EXPECT_TRUE(g->InplaceEditing());
    EXPECT_EQ(text->Text(), "1/1");
    // Selects all three characters of "1/1", so that typing replaces the text instead of adding to
    // it.
    text->SetSel(0, 3);
    Type(text, "Neu\t");
    EXPECT_EQ(g->Cells(1, 1).Text, "Neu");  // the tab was dropped

    g->FocusCell(2, 2, true);
    // Showing a second editor hides the first, and the text typed there stays in its cell.
    g->ShowInplaceEdit(num);
    EXPECT_FALSE(text->Visible());
    num->SetSel(0, static_cast<int>(num->Text().size()));
    Type(num, "125");
    EXPECT_EQ(num->CurrentValue(), 125);
    EXPECT_EQ(g->Cells(2, 2).Text, num->Text());
    EXPECT_EQ(g->Cells(1, 1).Text, "Neu");
    g->HideInplaceEdit();
    // The editor still takes the key, but its change must no longer reach the cell once editing
    // has ended.
    Type(num, "9");
    EXPECT_EQ(g->Cells(2, 2).Text, "125");  // no longer editing
}

TEST_F(NbxProfGridTest, NumericEditorTakesTheCellsNumberAsItsValue) {
    TNbxProfGrid* g = Grid(3, 3);
    // The comma is the decimal separator here, so the editor's value is 12.5. The other text is no
    // number and has to give 0 with TextIsValid false.
    g->Cells(1, 1).Text = "12,5";
    g->Cells(2, 1).Text = "kein Betrag";
    auto* num = g->CreateInplaceEdit<TNumEdit>();
    int changes = 0;
    g->FocusCell(1, 1, true);
    const std::string before = g->Cells(1, 1).Text;
    g->ShowInplaceEdit(num);
    EXPECT_DOUBLE_EQ(num->CurrentValue(), 12.5);
    EXPECT_EQ(g->Cells(1, 1).Text, before);  // showing the editor changes no cell
    // Attached after the first show, so the counter covers the second one. Loading a cell's text
    // must not count as a change by the user.
    num->OnChangeByUser = [&](vcl::TObject*) { ++changes; };
    g->FocusCell(2, 1, true);
    g->ShowInplaceEdit(num);
    EXPECT_EQ(num->CurrentValue(), 0);
    EXPECT_FALSE(num->TextIsValid());
    EXPECT_EQ(changes, 0);
}

TEST_F(NbxProfGridTest, EditorFreedWhileShownIsForgotten) {
    TNbxProfGrid* g = Grid(3, 3);
    auto* text = g->CreateInplaceEdit<TNbxEdit>();
    g->FocusCell(1, 1, true);
    g->ShowInplaceEdit(text);
    // Deleting the shown editor must clear the grid's raw pointer to it; otherwise the calls below
    // would use a dangling one.
    delete text;
    EXPECT_FALSE(g->InplaceEditing());
    // Printing and the next editor end the editing without reaching the freed one.
    PrintOn(*g, 400, 200, true);
    auto* num = g->CreateInplaceEdit<TNumEdit>();
    g->ShowInplaceEdit(num);
    EXPECT_TRUE(g->InplaceEditing());
}

TEST_F(NbxProfGridTest, WheelHandlerRunsBeforeTheGridsOwnScrolling) {
    TNbxProfGrid* g = Grid(3, 60);
    vcl::testing::Pump();
    bool handle = true;
    int calls = 0;
    // Captures `handle` by reference, so the test can switch between swallowing the wheel and
    // passing it on without a new handler.
    g->OnMouseWheel = [&](vcl::TObject*, vcl::TShiftState, int delta, vcl::TPoint, bool& handled) {
        ++calls;
        EXPECT_EQ(delta, -120);
        handled = handle;
    };
    QScrollBar* bar = g->View()->verticalScrollBar();
    auto wheel = [&] {
        // An angle delta of -120 is one notch towards the user, which scrolls down. sendEvent
        // delivers at once, so the results can be checked right after the call.
        QWheelEvent e(QPointF(50, 50), g->View()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->View()->viewport(), &e);
    };
    wheel();
    EXPECT_EQ(calls, 1);
    // Handled by the event, so the grid must not scroll. The second notch is left unhandled and
    // moves the bar.
    EXPECT_EQ(bar->value(), 0);
    handle = false;
    wheel();
    EXPECT_EQ(calls, 2);
    EXPECT_GT(bar->value(), 0);
}

TEST_F(NbxProfGridTest, GridThatFitsIsPrintedWhole) {
    TNbxProfGrid* g = Grid(3, 4);
    PrintedPage page = PrintOn(*g, 400, 200, true);
    EXPECT_TRUE(page.done);
    EXPECT_FALSE(g->NextPrintCell.has_value());
    // 3 columns by 4 rows, with nothing merged.
    EXPECT_EQ(g->PrintedCells().size(), 12u);
    // Grid lines in black, the cells' background white.
    EXPECT_EQ(QColor(page.image.pixel(0, 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(page.image.pixel(40, 20)), QColor(Qt::white));
}

TEST_F(NbxProfGridTest, TallGridGoesOnBelowTheRepeatedFixedRows) {
    // Rows take 25 pixels; 116 of the 120 are for rows: four per page.
    TNbxProfGrid* g = Grid(3, 10);
    g->PrintOptions = poRepeatFixedRows;
    PrintedPage first = PrintOn(*g, 400, 120, true);
    EXPECT_FALSE(first.done);
    // Four rows take 100 pixels; a fifth would need 125 of the 116.
    EXPECT_EQ(RowsOf(*g, 0), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(g->NextPrintCell.has_value());
    EXPECT_EQ(*g->NextPrintCell, (TGridCellPos{0, 4}));
    // The rest starts at row 4. The wide grid below is the opposite case: its rest begins at row 0
    // again, in column 6.
    EXPECT_FALSE(first.firstPageRow);

    PrintedPage second = PrintOn(*g, 400, 120, false);
    EXPECT_FALSE(second.done);
    // The repeated row takes one of the four places, which leaves three for new rows. Ten rows
    // therefore need three pages: 0 to 3, 4 to 6 and 7 to 9.
    EXPECT_EQ(RowsOf(*g, 0), (std::vector<int>{0, 4, 5, 6}));
    EXPECT_EQ(RowsOf(*g, 2), (std::vector<int>{0, 4, 5, 6}));
    PrintedPage third = PrintOn(*g, 400, 120, false);
    EXPECT_TRUE(third.done);
    EXPECT_EQ(RowsOf(*g, 1), (std::vector<int>{0, 7, 8, 9}));
    // Without the option the fixed row is not repeated.
    g->PrintOptions = 0;
    PrintOn(*g, 400, 120, true);
    PrintOn(*g, 400, 120, false);
    EXPECT_EQ(RowsOf(*g, 0), (std::vector<int>{4, 5, 6, 7}));
    // A first page starts at the top again.
    PrintOn(*g, 400, 120, true);
    EXPECT_EQ(RowsOf(*g, 0), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(NbxProfGridTest, WideGridPrintsTheColumnsThatFitThenTheRestOfTheSameRows) {
    // Columns take 65 pixels: six fit into 400.
    TNbxProfGrid* g = Grid(10, 3);
    PrintedPage first = PrintOn(*g, 400, 300, true);
    EXPECT_FALSE(first.done);
    EXPECT_TRUE(first.firstPageRow);
    // Six columns take 390 pixels, a seventh would need 455.
    EXPECT_EQ(ColsOf(*g, 0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(*g->NextPrintCell, (TGridCellPos{6, 0}));
    PrintedPage second = PrintOn(*g, 400, 300, false);
    EXPECT_TRUE(second.done);
    EXPECT_EQ(ColsOf(*g, 2), (std::vector<int>{6, 7, 8, 9}));
    // With repeated fixed columns the fixed column comes first on the second column page.
    g->PrintOptions = poRepeatFixedCols;
    PrintOn(*g, 400, 300, true);
    EXPECT_EQ(ColsOf(*g, 1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    PrintOn(*g, 400, 300, false);
    // The fixed column is repeated in front, then the page goes on at column 6, where the first
    // one stopped.
    EXPECT_EQ(ColsOf(*g, 1).front(), 0);
    EXPECT_EQ(ColsOf(*g, 1)[1], 6);
}

// The report engine calls until the grid says it is complete: every grid and every area,
// however small, must get there, and print each cell on the way.
TEST_F(NbxProfGridTest, PrintingEndsForAnyGridAndAreaWithEveryCellPrinted) {
    // Extreme inputs: grids without cells, an area smaller than any cell, margins of one half on
    // each side that leave no room, and merged cells that cross page breaks.
    struct Case {
        const char* name;
        int cols, rows;
        int w, h;
        TPrintOptions options;
        double margin;  // of every side
        bool merge;
    } cases[] = {
        {"no columns", 0, 4, 400, 200, 0, 0, false},
        {"no rows", 3, 0, 400, 200, 0, 0, false},
        {"nothing", 0, 0, 400, 200, 0, 0, false},
        {"one pixel page", 4, 5, 1, 1, 0, 0, false},
        {"margins take the page", 4, 5, 400, 200, poRepeatFixedRows | poRepeatFixedCols, 0.5, false},
        {"repeated fixed parts on tiny pages", 6, 8, 90, 40, poRepeatFixedRows | poRepeatFixedCols, 0, true},
        {"merged cells across page breaks", 9, 12, 200, 80, poRepeatFixedRows, 0, true},
    };
    for (const Case& c : cases) {
        TNbxProfGrid* g = Grid(c.cols, c.rows);
        g->PrintMargins = {c.margin, c.margin, c.margin, c.margin};
        g->PrintOptions = c.options;
        if (c.merge) {
            g->MergeCells(1, 1, 3, 2);
            g->MergeCells(0, 3, 0, 5);
        }
        std::vector<TGridCellPos> wanted, printed;
        // A merged cell is expected once, at its top-left position; the positions it covers are
        // skipped.
        for (int r = 0; r < g->RowCount(); ++r)
            for (int col = 0; col < g->ColCount(); ++col)
                if (g->Cells(col, r).StartCol == col && g->Cells(col, r).StartRow == r)
                    wanted.push_back({col, r});
        bool done = false;
        // The upper limit allows one page per cell and one more, 21 for the 4 by 5 grid. A grid
        // without cells gets 2. The limit keeps a report that never completes from looping
        // forever.
        const int most = std::max(1, c.cols) * std::max(1, c.rows) + 1;
        for (int page = 0; page < most && !done; ++page) {
            PrintedPage pp;
            ASSERT_NO_THROW(pp = PrintOn(*g, c.w, c.h, page == 0)) << c.name;
            done = pp.done;
            printed.insert(printed.end(), g->PrintedCells().begin(), g->PrintedCells().end());
        }
        EXPECT_TRUE(done) << c.name;
        // Only presence is checked, since repeated fixed rows and columns show up on several
        // pages.
        for (const TGridCellPos& p : wanted)
            EXPECT_NE(std::find(printed.begin(), printed.end(), p), printed.end())
                << c.name << ": " << p.Col << "/" << p.Row;
        delete g;
    }
}

TEST_F(NbxProfGridTest, MergedCellIsPrintedOnceOverItsWholeExtent) {
    TNbxProfGrid* g = Grid(4, 4);
    g->Cells(1, 1).Text = "";
    g->MergeCells(1, 1, 2, 2);
    PrintedPage page = PrintOn(*g, 400, 300, true);
    EXPECT_TRUE(page.done);
    const auto& printed = g->PrintedCells();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), TGridCellPos{1, 1}), 1);
    for (TGridCellPos covered : {TGridCellPos{2, 1}, TGridCellPos{1, 2}, TGridCellPos{2, 2}})
        EXPECT_EQ(std::count(printed.begin(), printed.end(), covered), 0);
    // 16 positions less the 3 covered ones.
    EXPECT_EQ(printed.size(), 13u);
    // No line between its columns or rows: inside it the page is white.
    const int x = 65 + 65 - 1, y = 2 + 25 + 25 - 1;
    EXPECT_EQ(QColor(page.image.pixel(x, y + 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.image.pixel(x - 10, y)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.image.pixel(x + 65, y + 10)), QColor(Qt::black));  // its right edge
}

}  // namespace
}  // namespace ui
