#pragma once
// Item lists whose items carry a small coloured mark (circle, triangle or square) before
// their text: the address marks, the document states and the order states. A line is
// mark (1 character), colour (6 hexadecimal digits, blue-green-red), "|" and the text;
// plain lists of older files are turned into this form when they are loaded. The marks
// are drawn in combo boxes, grids and a legend window, and chosen in the editor from a
// menu of marks and colours.

#include <string>
#include <string_view>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "ui/ItemFiles.h"

namespace ui {

class TNbxColorItemFile : public TNbxItemFile {
  public:
    // Name, Nr and FillComboItems of the base work on the text after the mark: Nr finds
    // the first item whose text equals `name`.
    void Load() override;
    void FillGrid(TNbxStringGrid* grid) override;
    void ReadGrid(TNbxStringGrid* grid) override;

    // The mark of item `nr` in the square (x, y, size); false for a number out of range or
    // an item without a mark.
    bool Paint(int nr, vcl::TCanvas* canvas, int x, int y, int size);
    // `value` is mark and colour ("KFF0000"); false unless it is 7 characters with a mark.
    static bool PaintItem(std::string_view value, vcl::TCanvas* canvas, int x, int y, int size);
    // Owner-draw of an entry of a combo box filled by FillComboItems.
    void DrawComboItem(vcl::TComboBox* combo, int index, const vcl::TRect& rect);
    // The legend: every item with its mark, in a small modal window.
    void ShowLegende();

    // Mark and colour of a line ("KFF0000") and its text.
    static std::string MarkOf(std::string_view line);
    static std::string TextOf(std::string_view line);
    // The colour of a mark-and-colour value; clWindow when the digits do not parse.
    static vcl::TColor ColorOf(std::string_view value);

  protected:
    TEditItemFileDlg* CreateEditor() override;
    std::string ItemText(const std::string& line) const override { return TextOf(line); }
};

// The editor with the mark-and-colour menu on column 1.
class TEditColorItemFileDlg : public TEditItemFileDlg {
  public:
    explicit TEditColorItemFileDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TEditColorItemFileDlg"; }
    void FormShow(vcl::TObject* sender) override;

    vcl::TPopupMenu* PopupMenu = nullptr;
    vcl::TMenuItem* PopLoeschen = nullptr;

    // The menu on the row; rows up to the first item row get none.
    void OpenMarkMenu(int row, int screenX, int screenY);
    int PopupRow() const { return FPopupRow; }
    void PopupMenuClick(vcl::TObject* sender);

    // The seven colours of the menu and the marks in menu order.
    static const char* const kColors[7];
    static const char kMarks[3];

  private:
    void DrawCell(vcl::TObject* sender, int col, int row, const vcl::TRect& rect, vcl::TGridDrawState state);
    void GridMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void MenuPopup(vcl::TObject* sender);
    void PopLoeschenClick(vcl::TObject* sender);
    int FPopupRow = -1;
    bool FMenuBuilt = false;
};

class TAdrColorItems : public TNbxColorItemFile {
  public:
    void AfterConstruction() override;
};
class TDokStati : public TNbxColorItemFile {
  public:
    void AfterConstruction() override;
};
class TAuftStati : public TNbxColorItemFile {
  public:
    void AfterConstruction() override;
};

TAdrColorItems* GetAdrColorItems();
TDokStati* GetDokStati();
TAuftStati* GetAuftStati();
// Frees the lists (program end; tests start afresh).
void FreeColorItemFileSingletons();

}  // namespace ui
