/*
 * Builds a text grid on a form for each test and drives it through its public calls, synthetic
 * mouse presses and direct painting, then checks cells, selection, widths and pixels. Cell
 * contents are read back both directly and through the row and column views, so the tests hold the
 * two to one storage. Tests that depend on real layout or paint events show the form and pump
 * events first. Drawing is judged by scanning a bitmap for dark pixels, which needs no window on
 * screen.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableView>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "runtime/WindowHelpers.h"
#include "ui/NbxSGrid.h"

using namespace vcl;
using ui::TNbxStringGrid;
using vcl::testing::Pump;

namespace {

// Gives each test a fresh form with its own grid. The grid is held as a plain pointer because the
// form is passed as its owner.
class NbxSGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs its application object before a widget is created, so this comes ahead of the
        // form.
        Application();
        form = std::make_unique<TForm>(nullptr);
        grid = new TNbxStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 400, 300);
    }
    std::unique_ptr<TForm> form;
    TNbxStringGrid* grid = nullptr;
};

TEST_F(NbxSGridTest, ViewsHaveTheGridsLengthAndCellsReadEmptyUntilWritten) {
    grid->SetColCount(5);
    grid->SetRowCount(10);
    EXPECT_EQ(grid->Rows(3).Count(), 5);
    EXPECT_EQ(grid->Cols(1).Count(), 10);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(grid->Cells(c, r), "");

    // Fixed cells are cells like any other.
    grid->SetCells(0, 0, "Nr.");
    grid->SetCells(2, 4, "Größe");
    EXPECT_EQ(grid->Cells(0, 0), "Nr.");
    // The same cell through both views: a row view is indexed by column and a column view by row.
    EXPECT_EQ(grid->Rows(4)[2], "Größe");
    EXPECT_EQ(grid->Cols(2)[4], "Größe");
    // The literal is split because a hex escape takes every hex digit that follows, and the final
    // "e" would otherwise be read as part of \xdf.
    EXPECT_EQ(grid->AnsiCells(2, 4).Bytes(),
              "Gr\xf6\xdf"
              "e");
    grid->Rows(4).Put(3, "via Zeile");
    EXPECT_EQ(grid->Cells(3, 4), "via Zeile");

    // An empty text in a cell without object frees its storage; with an object it stays.
    grid->SetCells(2, 4, "");
    EXPECT_FALSE(grid->CellStored(2, 4));
    EXPECT_EQ(grid->Cells(2, 4), "");
    // Only the address matters; the grid hands back the pointer it was given.
    int tag = 0;
    grid->SetObjects(1, 1, &tag);
    grid->SetCells(1, 1, "x");
    grid->SetCells(1, 1, "");
    EXPECT_TRUE(grid->CellStored(1, 1));
    EXPECT_EQ(grid->Objects(1, 1), &tag);
    // The text is already empty, so removing the object leaves nothing to store and the cell's
    // storage goes.
    grid->SetObjects(1, 1, nullptr);
    EXPECT_FALSE(grid->CellStored(1, 1));

    // Negative indexes raise on reading, on writing and already when a view is asked for.
    EXPECT_THROW(grid->Cells(-1, 0), rtl::EListError);
    EXPECT_THROW(grid->SetCells(0, -1, "x"), rtl::EListError);
    EXPECT_THROW(grid->Rows(-1), rtl::EListError);
    EXPECT_THROW(grid->Cols(-2), rtl::EListError);
}

TEST_F(NbxSGridTest, ViewAddFillsTheFirstEmptyCellAndViewsHaveAFixedLength) {
    grid->SetColCount(4);
    grid->SetRowCount(5);
    grid->SetCells(0, 2, "a");
    grid->SetCells(1, 2, "b");
    // Columns 0 and 1 of row 2 have text, so the first Add lands in column 2 and returns 2. It
    // stores a blank, since an empty text would leave the cell counting as free and the next Add
    // would land there again instead of in column 3.
    EXPECT_EQ(grid->Rows(2).Add(""), 2);
    EXPECT_EQ(grid->Cells(2, 2), " ");
    EXPECT_EQ(grid->Rows(2).Add("d"), 3);
    EXPECT_EQ(grid->Rows(2).Add("e"), -1);  // full
    EXPECT_THROW(grid->Rows(0).Insert(0, "x"), ui::EInvalidGridOperation);
    EXPECT_THROW(grid->Cols(1).Delete(0), ui::EInvalidGridOperation);

    // Assign copies as far as both go; Clear empties text and object.
    rtl::TStringList list;
    int o = 0;
    list.AddObject("eins", &o);
    list.Add("zwei");
    // The list now has ten entries against five rows: entries 0 to 4 are copied, row 4 gets
    // "mehr", and the other five are dropped without lengthening the view.
    for (int i = 0; i < 8; ++i)
        list.Add("mehr");
    grid->Cols(3).Assign(list);
    EXPECT_EQ(grid->Cells(3, 0), "eins");
    EXPECT_EQ(grid->Objects(3, 0), &o);
    EXPECT_EQ(grid->Cells(3, 4), "mehr");
    EXPECT_EQ(grid->Cols(3).Count(), 5);
    // Row 0 also holds an object, so its storage goes only if Clear removes both the text and the
    // object.
    grid->Cols(3).Clear();
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(grid->CellStored(3, r));
}

TEST_F(NbxSGridTest, SelectRowStaysInsideTheGridAndOffTheFixedRows) {
    grid->SetColCount(3);
    grid->SetRowCount(6);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SelectRow(3);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
    // Past the end the row is limited to the last one, 5 of 0 to 5.
    grid->SelectRow(99);
    EXPECT_EQ(grid->Row(), 5);
    grid->SelectRow(0);  // a fixed row: nothing happens
    EXPECT_EQ(grid->Row(), 5);
}

TEST_F(NbxSGridTest, AutoSizeColumnFillsTheRemainingWidth) {
    grid->SetColCount(2);
    grid->SetRowCount(3);
    grid->SetFixedCols(0);
    form->Show();
    Pump();
    // Client width 285 as in the design of the item-list editors.
    grid->SetWidth(grid->Width() + 285 - grid->ClientWidth());
    Pump();
    // The widths expected below are worked out from 285, so the test stops here if the client area
    // has another size.
    ASSERT_EQ(grid->ClientWidth(), 285);
    grid->SetColWidth(0, 20);
    grid->SetAutoReSizeCol(1);
    // 285 less 20 for column 0 leaves 265, and one pixel for each of the two columns brings it to
    // 263.
    EXPECT_EQ(grid->ColWidths(1), 263);
    // The fill follows a resize.
    grid->SetWidth(grid->Width() + 40);
    Pump();
    EXPECT_EQ(grid->ColWidths(1), 303);
    // -2 without fixed columns: all share the width.
    grid->SetAutoReSizeCol(-2);
    // The client area is now 325 wide: 325 / 2 is 162 in whole numbers, less 1 gives 161 for both
    // columns.
    EXPECT_EQ(grid->ColWidths(0), grid->ClientWidth() / 2 - 1);
    EXPECT_EQ(grid->ColWidths(1), grid->ClientWidth() / 2 - 1);
    form->Hide();
}

TEST_F(NbxSGridTest, ColumnWidthsTextRoundTripsAndStopsAtABadWidth) {
    grid->SetColCount(3);
    grid->SetColWidth(0, 20);
    grid->SetColWidth(1, 261);
    grid->SetColWidth(2, 40);
    EXPECT_EQ(grid->ColWidthsStr(), "20;261;40");
    grid->SetColWidthsStr("5;6;7");
    EXPECT_EQ(grid->ColWidthsStr(), "5;6;7");
    grid->SetColWidthsStr("20;261;40");
    EXPECT_EQ(grid->ColWidths(2), 40);  // the last one included
    grid->SetColWidthsStr("11");        // ends early: the rest stays
    EXPECT_EQ(grid->ColWidthsStr(), "11;261;40");
    // The text is applied from left to right as it is read: 30 is set, "x" raises, and 50 is never
    // reached.
    EXPECT_THROW(grid->SetColWidthsStr("30;x;50"), rtl::EConvertError);
    EXPECT_EQ(grid->ColWidthsStr(), "30;261;40");  // widths before the bad one are set
}

TEST_F(NbxSGridTest, UnmoveableColumnsAndMovedContents) {
    grid->SetColCount(5);
    grid->SetRowCount(3);
    grid->SetFixedCols(1);
    grid->SetOptions(grid->Options() | goColMoving);
    grid->SetUnMoveableCols(1);
    // Row 1 reads A to E by column, so its text shows the column order after each move.
    for (int c = 0; c < 5; ++c)
        grid->SetCells(c, 1, std::string(1, static_cast<char>('A' + c)));
    // Column 0 is fixed and column 1 is the one unmoveable column after it, so the first column
    // free to move is 2.
    EXPECT_FALSE(grid->MoveColumn(1, 3));  // column 1 cannot be dragged
    EXPECT_FALSE(grid->MoveColumn(3, 1));  // nor receive another
    // C goes from 2 to 4 while D and E each shift one to the left, giving A B D E C. The move from
    // 4 to 2 undoes exactly this.
    EXPECT_TRUE(grid->MoveColumn(2, 4));
    EXPECT_EQ(grid->Rows(1).ToStringList().Text(), "A\r\nB\r\nD\r\nE\r\nC\r\n");
    EXPECT_TRUE(grid->MoveColumn(4, 2));
    EXPECT_EQ(grid->Cells(2, 1), "C");

    // Rows move with their cells; the views keep their index.
    grid->SetCells(0, 0, "Kopf");
    grid->SetCells(0, 2, "unten");
    // Row 2 goes to the top and the rows above it shift down by one: "Kopf" is now in row 1 and
    // the letters are in row 2. A view of row 1 therefore shows "Kopf" and no longer the letters.
    grid->MoveRow(2, 0);
    EXPECT_EQ(grid->Cells(0, 0), "unten");
    EXPECT_EQ(grid->Cells(0, 1), "Kopf");
    EXPECT_EQ(grid->Rows(1)[0], "Kopf");
    EXPECT_EQ(grid->Cells(1, 2), "B");
}

TEST_F(NbxSGridTest, RightClickSelectsAMovableCellOnly) {
    grid->SetColCount(4);
    grid->SetRowCount(6);
    form->Show();
    Pump();
    // The start differs from the first target in both column and row, so a click that does nothing
    // cannot pass.
    grid->FocusCell(1, 1, true);
    // Sends a right press three pixels inside the cell straight to the viewport. sendEvent
    // delivers before it returns, so the selection can be checked without pumping.
    auto click = [&](int col, int row) {
        const TRect r = grid->CellRect(col, row);
        const QPointF p(r.Left + 3, r.Top + 3);
        QWidget* vp = grid->View()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &press);
    };
    click(2, 3);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    click(0, 4);  // a fixed cell
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    form->Hide();
}

TEST_F(NbxSGridTest, DefaultDrawingHonoursAlignmentAndTheDrawValuesHook) {
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetColWidth(1, 120);
    grid->SetCells(1, 1, "WWW");
    // Where the dark pixels of the text are: their leftmost and rightmost column.
    auto inked = [&](TAlignment a, TColor* seen = nullptr) {
        grid->SetAlignment(a);
        TBitmap bmp(120, 24, clWhite);
        bmp.Paint([&](TCanvas& c) { grid->PaintCell(c.Painter(), 1, 1, Rect(0, 0, 120, 24), 0); });
        int lo = 999, hi = -1;
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 24; ++y) {
                const TColor px = bmp.Pixel(x, y);
                const auto rgb = static_cast<std::uint32_t>(px);
                // Sums the three channels: white gives 765 and pure red 255, so against the limit
                // of 480 red text counts as ink while faint edge pixels do not.
                if ((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF) < 3 * 160) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                    if (seen) *seen = px;
                }
            }
        return std::pair{lo, hi};
    };
    const auto left = inked(TAlignment::taLeftJustify);
    const auto right = inked(TAlignment::taRightJustify);
    const auto centre = inked(TAlignment::taCenter);
    ASSERT_GE(left.second, 0) << "no text drawn";
    EXPECT_LE(left.first, 4);
    EXPECT_GE(right.second, 114);
    EXPECT_GT(right.first, 60);
    // The middle of the ink should be near the middle of the 120 pixel cell, with some room for
    // the shape of the glyphs.
    EXPECT_NEAR((centre.first + centre.second) / 2, 60, 4);

    // The hook changes font and alignment per cell.
    grid->OnGetDrawValues = [](TObject*, int col, int row, TFont& font, TAlignment& a) {
        if (col == 1 && row == 1) {
            font.Color = clRed;
            a = TAlignment::taRightJustify;
        }
    };
    TColor ink = clNone;
    // Left alignment is asked for, so ink at the right edge can only come from the hook overriding
    // it.
    const auto hooked = inked(TAlignment::taLeftJustify, &ink);
    EXPECT_GE(hooked.second, 114);
    const auto rgb = static_cast<std::uint32_t>(ink);
    // A TColor keeps red in its lowest byte and blue in its third.
    EXPECT_GT(rgb & 0xFF, (rgb >> 16) & 0xFF);  // reddish

    // The multi-line form keeps the line breaks.
    grid->OnGetDrawValues = nullptr;
    grid->SetCells(2, 2, "A\nB");
    TBitmap one(60, 60, clWhite), two(60, 60, clWhite);
    grid->OnDrawCell = [&](TObject*, int col, int row, const TRect& r, TGridDrawState st) {
        grid->DefaultDrawCellMultiline(col, row, r, st);
    };
    // With default drawing off, the text comes from the handler above.
    grid->SetDefaultDrawing(false);
    // Counts text lines as runs of pixel rows with ink. A new run starts only after a blank row,
    // so the many pixel rows of one letter count once; A and B suit this because neither has a
    // vertical gap.
    auto rowsInked = [&](TBitmap& b) {
        int lines = 0;
        bool inRun = false;
        for (int y = 0; y < 60; ++y) {
            bool dark = false;
            for (int x = 0; x < 60; ++x)
                if ((static_cast<std::uint32_t>(b.Pixel(x, y)) & 0xFF) < 128) dark = true;
            if (dark && !inRun) ++lines;
            inRun = dark;
        }
        return lines;
    };
    one.Paint([&](TCanvas& c) { grid->PaintCell(c.Painter(), 2, 2, Rect(0, 0, 60, 60), 0); });
    EXPECT_EQ(rowsInked(one), 2);
    grid->SetCells(2, 2, "AB");
    two.Paint([&](TCanvas& c) { grid->PaintCell(c.Painter(), 2, 2, Rect(0, 0, 60, 60), 0); });
    // The counter-check: without the line break the same letters give a single run.
    EXPECT_EQ(rowsInked(two), 1);
}

TEST_F(NbxSGridTest, RedrawLockKeepsCellChangesFromPaintingUntilItEnds) {
    grid->SetColCount(3);
    grid->SetRowCount(4);
    form->Show();
    Pump(20);
    vcl::testing::PaintCounter counter;
    // Installed after the first pump, so the paints from showing the form are not counted.
    grid->View()->viewport()->installEventFilter(&counter);
    SendMessage(grid->Handle(), WM_SETREDRAW, 0);
    for (int r = 1; r < 4; ++r)
        grid->SetCells(1, r, "Zeile " + std::to_string(r));
    grid->Rows(2).Clear();
    // Gives any paint that was still requested the chance to arrive before the count is checked.
    runtime::ProcessPaintMessages();
    Pump();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(grid->Cells(1, 3), "Zeile 3");  // the cells changed all the same
    EXPECT_EQ(grid->Cells(1, 2), "");
    SendMessage(grid->Handle(), WM_SETREDRAW, 1);
    runtime::ProcessPaintMessages();
    Pump();
    // At least one, since the number of paints used to catch up does not matter.
    EXPECT_GE(counter.paints, 1);
    form->Hide();
}

TEST_F(NbxSGridTest, EditedTextGoesThroughTheHooksIntoTheCell) {
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCells(1, 1, "alt");
    std::vector<std::string> set;
    grid->OnSetEditText = [&](TObject*, int, int, const std::string& v) { set.push_back(v); };
    grid->OnGetEditText = [](TObject*, int, int, std::string& v) { v += "!"; };
    // The handler appends to the text it is given, so "alt" from the cell arrives as "alt!".
    EXPECT_EQ(grid->EditTextOf(1, 1), "alt!");
    grid->EditTextDone(1, 1, "neu");
    EXPECT_EQ(grid->Cells(1, 1), "neu");
    grid->EditTextDone(1, 1, "neu");                           // unchanged: the cell is not written again
    EXPECT_EQ(set, (std::vector<std::string>{"neu", "neu"}));  // the inherited handling runs each time
}

}  // namespace
