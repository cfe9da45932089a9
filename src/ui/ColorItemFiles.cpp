#include "ui/ColorItemFiles.h"

#include <QPoint>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/rtl/Text.h"
#include "platform/vcl/Forms.h"
#include "ui/NbxSGrid.h"

namespace ui {

namespace {

constexpr std::size_t kMarkLength = 7;  // mark and six hexadecimal digits
constexpr std::size_t kTextStart = 9;   // after the "|", counted from 1
constexpr std::size_t kTextMaxLength = 255;
constexpr int kDefaultMarkSize = 16;

bool IsColorLine(std::string_view line) {
    return line.size() >= 8 && line[7] == '|';
}

}  // namespace

// --- TNbxColorItemFile ------------------------------------------------------------------------

std::string TNbxColorItemFile::MarkOf(std::string_view line) {
    return rtl::Utf8Copy(line, 1, kMarkLength);
}

std::string TNbxColorItemFile::TextOf(std::string_view line) {
    return rtl::Utf8Copy(line, kTextStart, kTextMaxLength);
}

vcl::TColor TNbxColorItemFile::ColorOf(std::string_view value) {
    if (value.size() < kMarkLength) return vcl::clWindow;
    vcl::TColor c = 0;
    for (std::size_t i = 1; i < kMarkLength; ++i) {
        const char ch = value[i];
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else
            return vcl::clWindow;
        c = (c << 4) | d;
    }
    return c;
}

void TNbxColorItemFile::Load() {
    TNbxItemFile::Load();
    // Older files hold the plain text only; the first line decides.
    if (FList.Count() > 0 && !IsColorLine(FList[0]))
        for (int i = 0; i < FList.Count(); ++i)
            FList.SetString(i, "_FFFFFF|" + FList[i]);
}

void TNbxColorItemFile::FillGrid(TNbxStringGrid* grid) {
    if (!grid) return;
    CheckReload();
    const int fixed = grid->FixedRows();
    grid->SetRowCount(fixed + FMaxItems);
    if (fixed > 0) {
        grid->SetCells(0, 0, "Nr");
        grid->SetCells(1, 0, "KZ");
        grid->SetCells(2, 0, "Bezeichnung");
    }
    for (int i = 0; i < FMaxItems; ++i) {
        const int row = fixed + i;
        grid->SetCells(0, row, rtl::IntToStr(i));
        grid->SetCells(1, row, i < FList.Count() ? MarkOf(FList[i]) : std::string());
        grid->SetCells(2, row, i < FList.Count() ? TextOf(FList[i]) : std::string());
    }
}

void TNbxColorItemFile::ReadGrid(TNbxStringGrid* grid) {
    if (!grid) return;
    rtl::TStringList lines;
    for (int row = grid->FixedRows(); row < grid->RowCount(); ++row) {
        std::string mark = grid->Cells(1, row);
        const std::string text = grid->Cells(2, row);
        if (mark.empty() && !text.empty()) mark = "_FFFFFF";
        if (rtl::Utf8Length(mark) == kMarkLength)
            lines.Add(mark + "|" + text);
        else
            lines.Add("");
    }
    while (lines.Count() > 0 && rtl::Trim(lines[lines.Count() - 1]).empty())
        lines.Delete(lines.Count() - 1);
    FList = lines;
}

bool TNbxColorItemFile::Paint(int nr, vcl::TCanvas* canvas, int x, int y, int size) {
    if (nr < 0 || nr >= FList.Count()) return false;
    return PaintItem(MarkOf(FList[nr]), canvas, x, y, size);
}

bool TNbxColorItemFile::PaintItem(std::string_view value, vcl::TCanvas* canvas, int x, int y, int size) {
    if (!canvas || rtl::Utf8Length(value) != kMarkLength) return false;
    const char mark = value[0];
    if (mark != 'K' && mark != 'D' && mark != 'Q') return false;
    if (size <= 0) size = vcl::ScaleBy96(kDefaultMarkSize);
    const int inset = vcl::ScaleBy96(3);
    const int l = x + inset, t = y + inset, r = x + size - inset, b = y + size - inset;
    const vcl::TBrush brush = canvas->Brush;
    const vcl::TPen pen = canvas->Pen;
    canvas->Pen.Color = vcl::clBlack;
    canvas->Pen.Width = 1;
    canvas->Brush.Color = ColorOf(value);
    canvas->Brush.Style = vcl::TBrushStyle::bsSolid;
    switch (mark) {
        case 'K':
            canvas->Ellipse(l, t, r, b);
            break;
        case 'D':
            canvas->Polygon({{l, b - 1}, {r - 1, b - 1}, {(l + r) / 2, t}});
            break;
        default:
            canvas->Rectangle(l, t, r, b);
            break;
    }
    canvas->Brush = brush;
    canvas->Pen = pen;
    return true;
}

void TNbxColorItemFile::DrawComboItem(vcl::TComboBox* combo, int index, const vcl::TRect& rect) {
    if (!combo || !combo->Canvas() || index < 0 || index >= combo->ItemCount()) return;
    vcl::TCanvas* canvas = combo->Canvas();
    canvas->FillRect(rect);
    const int nr = static_cast<int>(combo->ItemObject(index));
    int x = rect.Left;
    if (Paint(nr, canvas, rect.Left, rect.Top, rect.Height() + 1)) x += rect.Height();
    const std::string text = combo->Items(index);
    const int y = rect.Top + std::max(0, (rect.Height() - canvas->TextHeight(text)) / 2);
    canvas->TextRect(rect, x + 2, y, text);
}

void TNbxColorItemFile::ShowLegende() {
    CheckReload();
    std::vector<int> items;
    for (int i = 0; i < FList.Count(); ++i)
        if (!rtl::Trim(TextOf(FList[i])).empty()) items.push_back(i);
    if (items.empty()) return;

    const int line = vcl::ScaleBy96(17);
    const int top = vcl::ScaleBy96(8);
    const int width = vcl::ScaleBy96(200);
    const int height = top * 2 + line * static_cast<int>(items.size());

    vcl::TBitmap picture(width, height);
    picture.Paint([&](vcl::TCanvas& c) {
        c.Brush.Color = vcl::clBtnFace;
        c.FillRect(vcl::Rect(0, 0, width, height));
        c.Brush.Style = vcl::TBrushStyle::bsClear;
        c.Font.Color = vcl::clWindowText;
        int y = top;
        for (int nr : items) {
            Paint(nr, &c, vcl::ScaleBy96(8), y, line);
            c.TextOut(vcl::ScaleBy96(34), y + vcl::ScaleBy96(2), TextOf(FList[nr]));
            y += line;
        }
    });

    auto form = std::make_unique<vcl::TForm>(&vcl::Application());
    form->SetName("Legende");
    form->SetCaption(" Legende");
    form->SetBorderStyle(vcl::TBorderStyle::bsToolWindow);
    form->SetBorderIcons(vcl::biSystemMenu);
    form->SetPosition(vcl::TPosition::poScreenCenter);
    form->SetClientSize(width, height);
    auto* image = new vcl::TImage(form.get());
    image->SetName("Image_Legende");
    image->SetParent(form.get());
    image->SetBounds(0, 0, width, height);
    image->SetPicture(picture);
    form->ShowModal();
}

TEditItemFileDlg* TNbxColorItemFile::CreateEditor() {
    return vcl::CreateForm<TEditColorItemFileDlg>(&vcl::Application());
}

// --- The lists of this unit --------------------------------------------------------------------

void TAdrColorItems::AfterConstruction() {
    FFileName = "AdrKennz.Itm";
    FDirEntry = runtime::deAdr;
    FCaption = "Adress-Kennzeichen";
    FMaxItems = 32;
    FDefaultItems =
        "_FFFFFF|nicht festgelegt\r\nKFF0000|Beispiel 1\r\nD00FF00|Beispiel 2\r\nQ0000FF|Beispiel 3";
    TNbxColorItemFile::AfterConstruction();
}

void TDokStati::AfterConstruction() {
    FFileName = "DokStat.Itm";
    FDirEntry = runtime::deDaten;
    FCaption = "Dokument-Stati";
    FMaxItems = 32;
    FDefaultItems =
        "_FFFFFF|nicht festgelegt\r\n_FFFFFF|in Bearbeitung\r\n_FFFFFF|offen\r\n_FFFFFF|abgeschlossen\r\n"
        "_FFFFFF|gedruckt\r\n_FFFFFF|abgerechnet\r\n_FFFFFF|bestellt\r\n_FFFFFF|geliefert";
    TNbxColorItemFile::AfterConstruction();
}

void TAuftStati::AfterConstruction() {
    FFileName = "AuftStat.Itm";
    FDirEntry = runtime::deAuftVert;
    FCaption = "Auftrags-Stati";
    FMaxItems = 32;
    FDefaultItems = "_FFFFFF|nicht festgelegt\r\n_FFFFFF|teil-erledigt\r\n_FFFFFF|gedruckt";
    TNbxColorItemFile::AfterConstruction();
}

TAdrColorItems* GetAdrColorItems() {
    return ItemFileSingleton<TAdrColorItems>();
}
TDokStati* GetDokStati() {
    return ItemFileSingleton<TDokStati>();
}
TAuftStati* GetAuftStati() {
    return ItemFileSingleton<TAuftStati>();
}

void FreeColorItemFileSingletons() {
    ItemFileSlot<TAdrColorItems>().reset();
    ItemFileSlot<TDokStati>().reset();
    ItemFileSlot<TAuftStati>().reset();
}

// --- TEditColorItemFileDlg ---------------------------------------------------------------------

const char* const TEditColorItemFileDlg::kColors[7] = {"FFFFFF", "FF0000", "00FF00", "0000FF",
                                                       "FFFF00", "00FFFF", "FF00FF"};
const char TEditColorItemFileDlg::kMarks[3] = {'D', 'K', 'Q'};

TEditColorItemFileDlg::TEditColorItemFileDlg(vcl::TComponent* owner) : TEditItemFileDlg(owner) {
    SetName("EditColorItemFileDlg");
    NbxStringGrid->SetColCount(3);
    NbxStringGrid->SetColWidth(0, vcl::ScaleBy96(20));
    NbxStringGrid->SetColWidth(1, vcl::ScaleBy96(20));
    NbxStringGrid->SetColWidth(2, vcl::ScaleBy96(303));
    NbxStringGrid->OnDrawCell = [this](vcl::TObject* s, int col, int row, const vcl::TRect& r,
                                       vcl::TGridDrawState st) { DrawCell(s, col, row, r, st); };
    NbxStringGrid->OnMouseDown = [this](vcl::TObject* s, vcl::TMouseButton b, vcl::TShiftState sh, int x,
                                        int y) { GridMouseDown(s, b, sh, x, y); };
    // Only the text can be selected; mark and number are drawn, not edited.
    NbxStringGrid->OnSelectCell = [](vcl::TObject*, int col, int, bool& canSelect) { canSelect = col == 2; };

    PopupMenu = new vcl::TPopupMenu(this);
    PopupMenu->SetName("PopupMenu");
    PopupMenu->OnPopup = [this](vcl::TObject* s) { MenuPopup(s); };
    PopLoeschen = new vcl::TMenuItem(this);
    PopLoeschen->SetName("PopLoeschen");
    PopLoeschen->SetCaption("löschen");
    PopLoeschen->OnClick = [this](vcl::TObject* s) { PopLoeschenClick(s); };
    PopupMenu->Items()->Add(PopLoeschen);
}

void TEditColorItemFileDlg::FormShow(vcl::TObject* sender) {
    TEditItemFileDlg::FormShow(sender);
    NbxStringGrid->FocusCell(2, NbxStringGrid->Row(), true);
    if (FMenuBuilt) return;
    FMenuBuilt = true;
    const int size = vcl::ScaleBy96(16);
    auto markBitmap = [size](char mark, const std::string& color) {
        vcl::TBitmap bmp(size, size, vcl::clWhite);
        bmp.Paint([&](vcl::TCanvas& c) {
            TNbxColorItemFile::PaintItem(std::string(1, mark) + color, &c, 0, 0, size);
        });
        return bmp;
    };
    static const char* const kMarkNames[3] = {"Dreieck", "Kreis", "Quadrat"};
    for (int m = 0; m < 3; ++m) {
        const char mark = kMarks[m];
        auto* item = new vcl::TMenuItem(this);
        item->SetCaption(kMarkNames[m]);
        item->SetTag(static_cast<unsigned char>(mark));
        item->SetBitmap(markBitmap(mark, "FFFFFF"));
        for (const char* color : kColors) {
            auto* sub = new vcl::TMenuItem(this);
            sub->SetTag(TNbxColorItemFile::ColorOf(std::string("_") + color));
            sub->SetBitmap(markBitmap(mark, color));
            sub->OnClick = [this](vcl::TObject* s) { PopupMenuClick(s); };
            item->Add(sub);
        }
        PopupMenu->Items()->Insert(PopupMenu->Items()->IndexOf(PopLoeschen), item);
    }
}

void TEditColorItemFileDlg::DrawCell(vcl::TObject*, int col, int row, const vcl::TRect& rect,
                                     vcl::TGridDrawState) {
    if (col != 1 || row < NbxStringGrid->FixedRows()) return;
    vcl::TCanvas* canvas = NbxStringGrid->Canvas();
    if (!canvas) return;
    canvas->FillRect(rect);
    TNbxColorItemFile::PaintItem(NbxStringGrid->Cells(1, row), canvas, rect.Left + 1, rect.Top,
                                 rect.Height());
}

void TEditColorItemFileDlg::GridMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
    int col = -1, row = -1;
    if (!NbxStringGrid->MouseToCell(x, y, col, row) || col != 1) return;
    QPoint global(x, y);
    if (QTableView* view = NbxStringGrid->View()) global = view->viewport()->mapToGlobal(global);
    OpenMarkMenu(row, global.x(), global.y());
}

void TEditColorItemFileDlg::OpenMarkMenu(int row, int screenX, int screenY) {
    if (row < NbxStringGrid->FixedRows() || row >= NbxStringGrid->RowCount()) return;
    NbxStringGrid->FocusCell(2, row, true);
    // Item 0 ("nicht festgelegt") gets no mark.
    if (row <= NbxStringGrid->FixedRows()) return;
    FPopupRow = row;
    PopupMenu->Popup(screenX, screenY);
}

void TEditColorItemFileDlg::MenuPopup(vcl::TObject*) {
    // Each mark-and-colour combination is offered once per list.
    for (int i = 0; i < PopupMenu->Items()->Count(); ++i) {
        vcl::TMenuItem* markItem = PopupMenu->Items()->Items(i);
        if (markItem == PopLoeschen) continue;
        const char mark = static_cast<char>(markItem->Tag());
        for (int j = 0; j < markItem->Count(); ++j) {
            vcl::TMenuItem* sub = markItem->Items(j);
            const std::string value =
                std::string(1, mark) + rtl::IntToHex(static_cast<unsigned>(sub->Tag()), 6);
            bool used = false;
            for (int row = NbxStringGrid->FixedRows(); row < NbxStringGrid->RowCount() && !used; ++row)
                used = NbxStringGrid->Cells(1, row) == value;
            sub->SetVisible(!used);
        }
    }
}

void TEditColorItemFileDlg::PopupMenuClick(vcl::TObject* sender) {
    auto* sub = dynamic_cast<vcl::TMenuItem*>(sender);
    if (!sub || !sub->Parent() || FPopupRow < 0 || FPopupRow >= NbxStringGrid->RowCount()) return;
    const char mark = static_cast<char>(sub->Parent()->Tag());
    NbxStringGrid->SetCells(1, FPopupRow,
                            std::string(1, mark) + rtl::IntToHex(static_cast<unsigned>(sub->Tag()), 6));
}

void TEditColorItemFileDlg::PopLoeschenClick(vcl::TObject*) {
    if (FPopupRow < 0 || FPopupRow >= NbxStringGrid->RowCount()) return;
    NbxStringGrid->SetCells(1, FPopupRow, "");
}

}  // namespace ui
