/*
 * Stores the texts and object pointers of a string grid sparsely, one list per row that is created
 * on the first write. Rows and Cols hand out string-list views that hold no cells of their own and
 * pass each access on to the grid. Writes end in CellChanged, which repaints the cell at once or,
 * while a view is updating, leaves one repaint for the end. Text coming from the in-place editor
 * takes the same path with the editor refresh suppressed. Drawing starts from the grid's alignment
 * and the canvas font, which OnGetDrawValues may replace per cell.
 */
#include "ui/NbxSGrid.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/Format.h"

namespace ui {

// --- TNbxStringGridStrings -------------------------------------------------------------------------

int TNbxStringGridStrings::Count() const {
    // The sign of index_ tells the kind of view and its size the position plus one: 1 is row 0, -3
    // is column 2. Zero is no line at all and behaves as an empty list. A row view has one entry
    // per column, a column view one per row.
    if (index_ > 0) return grid_->ColCount();
    if (index_ < 0) return grid_->RowCount();
    return 0;
}

std::string TNbxStringGridStrings::Get(int i) const {
    if (index_ > 0) return grid_->Cells(i, index_ - 1);
    if (index_ < 0) return grid_->Cells(-index_ - 1, i);
    return {};
}

void TNbxStringGridStrings::Put(int i, std::string_view s) {
    if (index_ > 0)
        grid_->SetCells(i, index_ - 1, s);
    else if (index_ < 0)
        grid_->SetCells(-index_ - 1, i, s);
}

void* TNbxStringGridStrings::GetObject(int i) const {
    if (index_ > 0) return grid_->Objects(i, index_ - 1);
    if (index_ < 0) return grid_->Objects(-index_ - 1, i);
    return nullptr;
}

void TNbxStringGridStrings::PutObject(int i, void* obj) {
    if (index_ > 0)
        grid_->SetObjects(i, index_ - 1, obj);
    else if (index_ < 0)
        grid_->SetObjects(-index_ - 1, i, obj);
}

// Fills the first empty cell instead of growing the list and returns its position, or -1 with
// nothing written when no cell is empty.
int TNbxStringGridStrings::Add(std::string_view s) {
    for (int i = 0; i < Count(); ++i) {
        if (Get(i).empty()) {
            // An empty text is stored as a blank, so that the cell counts as taken and the next
            // Add moves on to another one.
            Put(i, s.empty() ? std::string_view(" ") : s);
            return i;
        }
    }
    return -1;
}

// Copies as many entries as both sides have. With 3 source lines and 5 cells the last two cells
// keep their content.
void TNbxStringGridStrings::Assign(const rtl::TStringList& source) {
    BeginUpdate();
    const int n = std::min(source.Count(), Count());
    for (int i = 0; i < n; ++i) {
        Put(i, source[i]);
        PutObject(i, source.Objects(i));
    }
    EndUpdate();
}

void TNbxStringGridStrings::Clear() {
    BeginUpdate();
    for (int i = 0; i < Count(); ++i) {
        // Goes through the normal setters, so a row that had no list yet gets one, even though it
        // ends up empty.
        PutObject(i, nullptr);
        Put(i, "");
    }
    EndUpdate();
}

// The number of entries is the grid's column or row count, so a view can neither insert nor remove
// one.
void TNbxStringGridStrings::Insert(int, std::string_view) {
    throw EInvalidGridOperation("Ungültige Operation für ein StringGrid");
}
void TNbxStringGridStrings::Delete(int) {
    throw EInvalidGridOperation("Ungültige Operation für ein StringGrid");
}

void TNbxStringGridStrings::BeginUpdate() {
    // Calls may nest: only the step from 0 to 1 stops the repaints, and only the step back to 0 in
    // EndUpdate releases them. An extra EndUpdate at 0 does nothing.
    if (updateCount_++ == 0) grid_->SetUpdateState(true);
}
void TNbxStringGridStrings::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) grid_->SetUpdateState(false);
}

// A snapshot that later changes to the grid do not reach. The object pointers are the same ones
// the cells hold.
rtl::TStringList TNbxStringGridStrings::ToStringList() const {
    rtl::TStringList out;
    for (int i = 0; i < Count(); ++i)
        out.AddObject(Get(i), GetObject(i));
    return out;
}

// --- TNbxStringGrid --------------------------------------------------------------------------------

TNbxStringGrid::TNbxStringGrid(vcl::TComponent* owner) : vcl::TDrawGrid(owner) {
    // Chosen once from the counts at construction; later changes to the counts do not alter these
    // three lists. data_ and rows_ are both indexed by row and share one setting: 300 rows give
    // the large one, 300 columns still the small one.
    const TSPAQuantum rowQ = RowCount() > 256 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall;
    const TSPAQuantum colQ = ColCount() > 512 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall;
    cols_ = std::make_unique<TSparseList>(colQ);
    rows_ = std::make_unique<TSparseList>(rowQ);
    data_ = std::make_unique<TSparseList>(rowQ);
}

TNbxStringGrid::~TNbxStringGrid() {
    // The sparse lists hold untyped pointers, so each entry has to be deleted here as the type it
    // was created with.
    auto freeViews = [](int, void* p) {
        delete static_cast<TNbxStringGridStrings*>(p);
        return 0;
    };
    rows_->ForAll(freeViews);
    cols_->ForAll(freeViews);
    data_->ForAll([](int, void* p) {
        delete static_cast<TStringSparseList*>(p);
        return 0;
    });
}

// Only negative indices are rejected. Nothing here compares with ColCount or RowCount, so text can
// be stored and read back beyond the visible grid.
void TNbxStringGrid::CheckIndex(int col, int row) const {
    if (col < 0) rtl::ListIndexError(col);
    if (row < 0) rtl::ListIndexError(row);
}

// Returns null for a row never written unless `create` is set. Readers pass false, so looking at a
// cell allocates nothing.
TStringSparseList* TNbxStringGrid::RowData(int row, bool create) const {
    auto* r = static_cast<TStringSparseList*>(data_->Get(row));
    if (!r && create) {
        r = new TStringSparseList(ColCount() > 512 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall);
        data_->Put(row, r);
    }
    return r;
}

std::string TNbxStringGrid::Cells(int col, int row) const {
    CheckIndex(col, row);
    TStringSparseList* r = RowData(row, false);
    return r ? r->Get(col) : std::string();
}

bool TNbxStringGrid::CellStored(int col, int row) const {
    // A negative index answers false here instead of ending in the index error that Cells gives.
    TStringSparseList* r = col >= 0 && row >= 0 ? RowData(row, false) : nullptr;
    return r && r->Stored(col);
}

void TNbxStringGrid::SetCells(int col, int row, std::string_view text) {
    CheckIndex(col, row);
    RowData(row, true)->Put(col, text);
    // Called for their side effect: the views of this column and row are created if they do not
    // exist yet.
    Cols(col);
    Rows(row);
    // Comes after the store, so that the repaint and the editor refresh find the new text.
    CellChanged(col, row);
}

void* TNbxStringGrid::Objects(int col, int row) const {
    CheckIndex(col, row);
    TStringSparseList* r = RowData(row, false);
    return r ? r->GetObject(col) : nullptr;
}

void TNbxStringGrid::SetObjects(int col, int row, void* obj) {
    CheckIndex(col, row);
    RowData(row, true)->PutObject(col, obj);
    Cols(col);
    Rows(row);
    CellChanged(col, row);
}

// The view is created on first use, cached and owned by the grid, so the reference stays valid
// until the grid is destroyed. It is bound to a position, not to content: after RowMoved it shows
// the row that now stands there.
TNbxStringGridStrings& TNbxStringGrid::Rows(int index) {
    if (index < 0) rtl::ListIndexError(index);
    auto* v = static_cast<TNbxStringGridStrings*>(rows_->Get(index));
    if (!v) {
        v = new TNbxStringGridStrings(this, index + 1);
        rows_->Put(index, v);
    }
    return *v;
}

TNbxStringGridStrings& TNbxStringGrid::Cols(int index) {
    if (index < 0) rtl::ListIndexError(index);
    auto* v = static_cast<TNbxStringGridStrings*>(cols_->Get(index));
    if (!v) {
        v = new TNbxStringGridStrings(this, -(index + 1));
        cols_->Put(index, v);
    }
    return *v;
}

void TNbxStringGrid::SetUpdateState(bool updating) {
    updating_ = updating;
    // One repaint of the whole grid stands for all cells changed in between; without a change
    // there is none.
    if (!updating && needsUpdating_) {
        needsUpdating_ = false;
        InvalidateGrid();
    }
}

void TNbxStringGrid::CellChanged(int col, int row) {
    if (updating_) {
        needsUpdating_ = true;
        return;
    }
    InvalidateCell(col, row);
    // An open editor on this cell has to take over the new text, except when the change came from
    // the editor itself (see SetEditText).
    if (col == Col() && row == Row() && editUpdate_ == 0) RefreshEditor();
}

void TNbxStringGrid::SelectRow(int row) {
    // Fixed rows cannot be selected and are ignored, while a row past the end becomes the last
    // one: 12 in a grid of 10 rows selects 9.
    if (row < FixedRows()) return;
    if (row >= RowCount()) row = RowCount() - 1;
    FocusCell(FixedCols(), row, true);
    MakeCellVisible(FixedCols(), row);
}

void TNbxStringGrid::SetAlignment(vcl::TAlignment a) {
    alignment_ = a;
    InvalidateGrid();
}

void TNbxStringGrid::SetAutoReSizeCol(int c) {
    autoReSizeCol_ = c;
    AdjustAutoSizeColumn();
}

std::string TNbxStringGrid::GetEditText(int col, int row) {
    std::string v = Cells(col, row);
    // The handler may change the text offered to the editor; the stored cell is not touched.
    if (OnGetEditText) OnGetEditText(this, col, row, v);
    return v;
}

void TNbxStringGrid::SetEditText(int col, int row, const std::string& value) {
    if (value != Cells(col, row)) {
        // Tells CellChanged that the editor is the source. The count must come down on the
        // exception path too, or the editor would never be refreshed again.
        ++editUpdate_;
        try {
            SetCells(col, row, value);
        } catch (...) {
            --editUpdate_;
            throw;
        }
        --editUpdate_;
    }
    // Runs for an unchanged text as well, so the inherited handling sees each call.
    vcl::TDrawGrid::SetEditText(col, row, value);
}

void TNbxStringGrid::ColumnMoved(int from, int to) {
    // Texts are stored by row, so a column move has to be repeated in each existing row list. A
    // row move only shifts the entry of the row's list.
    data_->ForAll([&](int, void* p) {
        static_cast<TStringSparseList*>(p)->Move(from, to);
        return 0;
    });
    InvalidateGrid();
    vcl::TDrawGrid::ColumnMoved(from, to);
}

void TNbxStringGrid::RowMoved(int from, int to) {
    data_->MoveRaw(from, to);
    InvalidateGrid();
    vcl::TDrawGrid::RowMoved(from, to);
}

bool TNbxStringGrid::CheckColumnDrag(int origin, int destination) {
    if (unMoveableCols_ > 0) {
        // With 1 fixed and 2 unmoveable columns the limit is 3: dragging column 5 to 2 is refused,
        // to 3 the inherited check decides.
        const int limit = FixedCols() + unMoveableCols_;
        if (origin < limit || destination < limit) return false;
    }
    return vcl::TDrawGrid::CheckColumnDrag(origin, destination);
}

void TNbxStringGrid::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    if (button == vcl::TMouseButton::mbRight) {
        int col = -1, row = -1;
        // A right click outside the cells or on a fixed one leaves the selection alone. Otherwise
        // the cell becomes current before the inherited handling runs.
        if (MouseToCell(x, y, col, row) && col >= FixedCols() && row >= FixedRows()) {
            FocusCell(col, row, true);
            MakeCellVisible(col, row);
        }
    }
    vcl::TDrawGrid::MouseDown(button, shift, x, y);
}

void TNbxStringGrid::AdjustAutoSizeColumn() {
    const int lw = GridLineWidth();
    // An index from 0 to 255 names the column that takes the remaining width, -2 means all
    // columns, and other values change nothing.
    if (autoReSizeCol_ >= 0 && autoReSizeCol_ < ColCount() && autoReSizeCol_ <= 255) {
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != autoReSizeCol_) others += ColWidths(c) + lw;
        // With a client width of 400, three other columns of 80 and lines of 1, the others take
        // 243 and this column gets 156.
        SetColWidth(autoReSizeCol_, ClientWidth() - others - 1);
    } else if (autoReSizeCol_ == -2 && ColCount() > 0) {
        if (FixedCols() == 0) {
            // Integer division: 400 pixels over 3 columns with lines of 1 give 132 each, and one
            // pixel is left over.
            for (int c = 0; c < ColCount(); ++c)
                SetColWidth(c, ClientWidth() / ColCount() - lw);
        } else {
            // Fixed columns keep their width; the others share the rest.
            for (int c = FixedCols(); c < ColCount(); ++c)
                SetColWidth(c, ClientWidth() / ColCount() - lw);
        }
    }
}

void TNbxStringGrid::Resize() {
    // Done first, so the inherited resize already works with the new widths.
    AdjustAutoSizeColumn();
    vcl::TDrawGrid::Resize();
}

std::string TNbxStringGrid::ColWidthsStr() const {
    std::string out;
    for (int c = 0; c < ColCount(); ++c) {
        if (c) out += ';';
        out += rtl::IntToStr(ColWidths(c));
    }
    return out;
}

// Reads the form ColWidthsStr writes, such as "64;80;120". A shorter list leaves the remaining
// columns as they are and surplus entries are ignored. Widths are set one by one, so those ahead
// of an entry on which StrToInt throws stay set.
void TNbxStringGrid::SetColWidthsStr(std::string_view text) {
    std::string_view rest = text;
    for (int c = 0; c < ColCount(); ++c) {
        if (rest.empty()) return;
        const std::size_t p = rest.find(';');
        const std::string_view part = rest.substr(0, p);
        SetColWidth(c, rtl::StrToInt(part));
        if (p == std::string_view::npos) return;
        rest = rest.substr(p + 1);
    }
}

void TNbxStringGrid::DoGetDrawValues(int col, int row, vcl::TFont& font, vcl::TAlignment& alignment) {
    if (OnGetDrawValues) OnGetDrawValues(this, col, row, font, alignment);
}

// Needs a canvas, which both callers check before. The font goes back to the canvas before they
// measure or draw, so the text width fits the font the handler chose.
void TNbxStringGrid::PrepareDrawValues(int col, int row, vcl::TFont& font, vcl::TAlignment& alignment) {
    alignment = alignment_;
    font = Canvas()->Font;
    DoGetDrawValues(col, row, font, alignment);
    Canvas()->Font = font;
}

void TNbxStringGrid::DefaultDrawCell(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState) {
    vcl::TCanvas* c = Canvas();
    if (!c) return;
    // This grid always draws the unstyled way: the window layer has no visual styles.
    vcl::TFont font;
    vcl::TAlignment align;
    PrepareDrawValues(col, row, font, align);
    // Pen and brush in one colour make the rectangle a plain fill without a visible frame, one
    // pixel inside the cell.
    c->Pen.Color = c->Brush.Color;
    c->Rectangle(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    const std::string text = Cells(col, row);
    const int w = c->TextWidth(text);
    // For a cell from 0 to 100 and a text 30 wide, x is 2 on the left, 68 on the right and 35 in
    // the centre.
    int x = rect.Left + 2;
    if (align == vcl::TAlignment::taRightJustify) x = rect.Right - w - 2;
    if (align == vcl::TAlignment::taCenter) x = rect.Left + (rect.Right - rect.Left) / 2 - w / 2;
    c->TextRect(rect, x, rect.Top + 2, text);
}

void TNbxStringGrid::DefaultDrawCellMultiline(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState) {
    vcl::TCanvas* c = Canvas();
    if (!c) return;
    vcl::TFont font;
    vcl::TAlignment align;
    PrepareDrawValues(col, row, font, align);
    c->Pen.Color = c->Brush.Color;
    c->Rectangle(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    // DT_NOPREFIX keeps an ampersand in the text as a character instead of turning it into an
    // underline. Left alignment needs no flag.
    unsigned flags = vcl::DT_NOPREFIX | vcl::DT_TOP;
    if (align == vcl::TAlignment::taRightJustify) flags |= vcl::DT_RIGHT;
    if (align == vcl::TAlignment::taCenter) flags |= vcl::DT_CENTER;
    c->DrawText(vcl::Rect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2), Cells(col, row),
                flags);
}

void TNbxStringGrid::DrawCell(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state) {
    // The default drawing comes first, so whatever the inherited DrawCell paints lands on top of
    // it.
    if (DefaultDrawing()) DefaultDrawCell(col, row, rect, state);
    vcl::TDrawGrid::DrawCell(col, row, rect, state);
}

}  // namespace ui
