#pragma once
// The suite's text grid: a draw grid with its own sparse cell storage (a text and an
// object per cell), live row and column views, default text drawing with an alignment
// and a per-cell hook, a column that fills the remaining width, leading columns that
// cannot be moved, the column widths as one text, row selection and right-click selection.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SparseList.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Grids.h"

namespace ui {

using rtl::EListError;
using rtl::TSPAQuantum;
using rtl::TSparseList;
using rtl::TStringSparseList;

// Insert or Delete on a row or column view.
class EInvalidGridOperation : public rtl::Exception {
  public:
    using Exception::Exception;
};

class TNbxStringGrid;

// A live view of one row or one column of a grid; its length is fixed.
class TNbxStringGridStrings {
  public:
    // index: row R as R + 1, column C as -(C + 1), 0 none.
    TNbxStringGridStrings(TNbxStringGrid* grid, int index) : grid_(grid), index_(index) {}
    int Count() const;
    std::string Get(int i) const;
    std::string operator[](int i) const { return Get(i); }
    void Put(int i, std::string_view s);
    void* GetObject(int i) const;
    void PutObject(int i, void* obj);
    // Writes into the first empty cell (a blank for an empty text); -1 when all have text.
    int Add(std::string_view s);
    void Assign(const rtl::TStringList& source);
    void Clear();
    [[noreturn]] void Insert(int index, std::string_view s);
    [[noreturn]] void Delete(int index);
    void BeginUpdate();
    void EndUpdate();
    rtl::TStringList ToStringList() const;

  private:
    TNbxStringGrid* grid_;
    int index_;
    int updateCount_ = 0;
};

using TGetDrawValues =
    std::function<void(vcl::TObject* sender, int col, int row, vcl::TFont& font, vcl::TAlignment& alignment)>;

class TNbxStringGrid : public vcl::TDrawGrid {
  public:
    explicit TNbxStringGrid(vcl::TComponent* owner);
    ~TNbxStringGrid() override;
    std::string ClassName() const override { return "TNbxStringGrid"; }

    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, std::string_view text);
    void* Objects(int col, int row) const;
    void SetObjects(int col, int row, void* obj);
    // The cell as CP1252 bytes.
    rtl::AnsiString AnsiCells(int col, int row) const { return rtl::AnsiString(Cells(col, row)); }
    TNbxStringGridStrings& Rows(int index);
    TNbxStringGridStrings& Cols(int index);
    void SetRows(int index, const rtl::TStringList& list) { Rows(index).Assign(list); }
    void SetCols(int index, const rtl::TStringList& list) { Cols(index).Assign(list); }
    void SelectRow(int row);

    vcl::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(vcl::TAlignment a);
    int AutoReSizeCol() const { return autoReSizeCol_; }
    void SetAutoReSizeCol(int c);
    int UnMoveableCols() const { return unMoveableCols_; }
    void SetUnMoveableCols(int n) { unMoveableCols_ = n; }
    bool ForceUnStyledDefaultDraw() const { return forceUnStyled_; }
    void SetForceUnStyledDefaultDraw(bool v) { forceUnStyled_ = v; }
    // "20;261;40"; setting raises rtl::EConvertError on a width that is no number.
    std::string ColWidthsStr() const;
    void SetColWidthsStr(std::string_view text);
    TGetDrawValues OnGetDrawValues;

    void DefaultDrawCell(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state);
    void DefaultDrawCellMultiline(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state);
    // Column filling as on a resize.
    void AdjustAutoSizeColumn();
    // Whether a cell holds storage (text or object).
    bool CellStored(int col, int row) const;

    // Views call these.
    void SetUpdateState(bool updating);
    void CellChanged(int col, int row);

  protected:
    virtual void DoGetDrawValues(int col, int row, vcl::TFont& font, vcl::TAlignment& alignment);
    void DrawCell(int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state) override;
    std::string GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const std::string& value) override;
    void ColumnMoved(int from, int to) override;
    void RowMoved(int from, int to) override;
    bool CheckColumnDrag(int origin, int destination) override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void Resize() override;

  private:
    TStringSparseList* RowData(int row, bool create) const;
    void CheckIndex(int col, int row) const;
    void PrepareDrawValues(int col, int row, vcl::TFont& font, vcl::TAlignment& alignment);
    mutable std::unique_ptr<TSparseList> data_;
    std::unique_ptr<TSparseList> rows_;
    std::unique_ptr<TSparseList> cols_;
    bool updating_ = false;
    bool needsUpdating_ = false;
    int editUpdate_ = 0;
    vcl::TAlignment alignment_ = vcl::TAlignment::taLeftJustify;
    int autoReSizeCol_ = -1;
    int unMoveableCols_ = 0;
    bool forceUnStyled_ = false;
};

}  // namespace ui
