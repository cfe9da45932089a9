#include "ui/ColorItemFiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <iostream>

#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/NbxSGrid.h"

namespace ui {
namespace {

using runtime::testing::ReadAll;

class ColorItemFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    void TearDown() override { FreeColorItemFileSingletons(); }
    std::string Data(std::string_view name) const {
        return env.DirEntry(runtime::deDaten) + std::string(name);
    }

    runtime::testing::SuiteInstallation env;
    vcl::ScopedScriptedDialogs& dialogs = env.dialogs;
};

// The 32 states of a suite that uses every mark and colour; some without a mark.
std::string ThirtyTwoStates() {
    const char marks[] = {'K', 'D', 'Q', '_'};
    const char* colors[] = {"FFFFFF", "FF0000", "00FF00", "0000FF", "FFFF00", "00FFFF", "FF00FF", "808080"};
    std::string text;
    for (int i = 0; i < 32; ++i)
        text += std::string(1, marks[i % 4]) + colors[i % 8] + "|Status " + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(ColorItemFilesTest, DefaultStatesAreNumberedFromNotSetToDelivered) {
    TDokStati* stati = GetDokStati();
    EXPECT_EQ(stati, GetDokStati());
    EXPECT_EQ(stati->Name(0), "nicht festgelegt");
    EXPECT_EQ(stati->Name(7), "geliefert");
    EXPECT_EQ(stati->Name(8), "8");
    EXPECT_EQ(stati->Nr("Offen"), 2);  // by its text, without regard to case
    EXPECT_EQ(GetAuftStati()->Name(1), "teil-erledigt");
    EXPECT_EQ(GetAdrColorItems()->List()[1], "KFF0000|Beispiel 1");
}

TEST_F(ColorItemFilesTest, PlainFilesGetTheColourFormAndOnlyTheFirstLineDecides) {
    rtl::WriteFileAtomic(Data("DokStat.Itm"), "offen\r\nerledigt\r\n");
    TDokStati* stati = GetDokStati();
    EXPECT_EQ(stati->List()[0], "_FFFFFF|offen");
    EXPECT_EQ(stati->Name(1), "erledigt");
    ASSERT_TRUE(stati->Save());
    EXPECT_EQ(ReadAll(Data("DokStat.Itm")), "_FFFFFF|offen\r\n_FFFFFF|erledigt\r\n");

    FreeColorItemFileSingletons();
    rtl::WriteFileAtomic(Data("DokStat.Itm"), "KFF0000|offen\r\nerledigt\r\n");
    EXPECT_EQ(GetDokStati()->List()[1], "erledigt");
    EXPECT_EQ(GetDokStati()->Name(1), "1");  // a line too short for the form has no text
}

TEST_F(ColorItemFilesTest, UpperCaseStatusFileIsTheListAndItsThirtyTwoMarksAreDrawnIntoTheComboBox) {
    rtl::WriteFileAtomic(Data("DOKSTAT.ITM"), ThirtyTwoStates());
    TDokStati* stati = GetDokStati();
    EXPECT_EQ(stati->FullFileName(), Data("DOKSTAT.ITM"));

    vcl::TComboBox combo(nullptr);
    combo.SetStyle(vcl::TComboBoxStyle::csOwnerDrawFixed);
    combo.OnDrawItem = [&](vcl::TWinControl*, int index, const vcl::TRect& rect, vcl::TOwnerDrawState) {
        stati->DrawComboItem(&combo, index, rect);
    };
    stati->FillComboItems(&combo);
    ASSERT_EQ(combo.ItemCount(), 32);
    EXPECT_EQ(combo.Items(31), "Status 31");

    const int h = 16;
    for (int i = 0; i < 32; ++i) {
        vcl::TBitmap bmp(200, h, vcl::clBlack);
        combo.DrawItemTo(bmp, i, 0);
        const std::string line = stati->List()[i];
        const vcl::TColor mark = TNbxColorItemFile::ColorOf(line);
        // The middle of the mark's square (size = height + 1) has the item's colour.
        const int centre = (h + 1) / 2;
        if (line[0] != '_') {
            EXPECT_EQ(bmp.Pixel(centre, centre), mark) << i << " " << line;
        }
        // The text: left of the mark's end for an item without mark, right of it otherwise.
        bool inkLeft = false, inkRight = false;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < h; ++y) {
                const vcl::TColor p = bmp.Pixel(x, y);
                const bool ink = vcl::ColorToRGB(p) != vcl::ColorToRGB(vcl::clWindow) && p != mark;
                if (!ink) continue;
                if (x < h)
                    inkLeft = true;
                else
                    inkRight = true;
            }
        EXPECT_TRUE(inkRight) << i;
        if (line[0] == '_') {
            EXPECT_TRUE(inkLeft) << "text starts at the left edge: " << i;
        }
    }
    // The whole list, for a look.
    vcl::TBitmap all(200, 32 * h, vcl::clWhite);
    for (int i = 0; i < 32; ++i) {
        vcl::TBitmap one(200, h);
        combo.DrawItemTo(one, i, i == 3 ? vcl::TOwnerDrawState{vcl::odSelected} : vcl::TOwnerDrawState{0});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 200; ++x)
                all.SetPixel(x, i * h + y, one.Pixel(x, y));
    }
    const std::string artifact = std::string(VELCON_BINARY_DIR) + "/ui-artifacts/dokstat-combo.png";
    rtl::ForceDirectories(rtl::ExtractFilePath(artifact));
    EXPECT_TRUE(all.SaveToFile(artifact));
    std::cout << "picture of the 32 states: " << artifact << std::endl;
}

TEST_F(ColorItemFilesTest, PaintItemDrawsTheThreeMarksInTheirColourAndNothingElse) {
    struct Case {
        const char* value;
        bool drawn;
        vcl::TColor centre;
    } cases[] = {
        {"KFF0000", true, vcl::clBlue},   {"Q0000FF", true, vcl::clRed},    {"D00FF00", true, vcl::clLime},
        {"KZZ0000", true, vcl::clWindow}, {"XFF0000", false, vcl::clWhite}, {"_FFFFFF", false, vcl::clWhite},
        {"KFF000", false, vcl::clWhite},  {"", false, vcl::clWhite},
    };
    for (const Case& c : cases) {
        vcl::TBitmap bmp(20, 20, vcl::clWhite);
        bool drawn = false;
        bmp.Paint([&](vcl::TCanvas& canvas) {
            canvas.Brush.Color = vcl::clYellow;
            drawn = TNbxColorItemFile::PaintItem(c.value, &canvas, 0, 0, 20);
            EXPECT_EQ(canvas.Brush.Color, vcl::clYellow);  // the canvas is left as it was
        });
        EXPECT_EQ(drawn, c.drawn) << c.value;
        EXPECT_EQ(vcl::ColorToRGB(bmp.Pixel(10, 12)), vcl::ColorToRGB(c.centre)) << c.value;
        EXPECT_EQ(bmp.Pixel(1, 1), vcl::clWhite) << "the square is shrunk by 3 pixels: " << c.value;
    }
    // The shapes differ: the circle leaves the corners of its square free, the square not.
    vcl::TBitmap circle(20, 20, vcl::clWhite), square(20, 20, vcl::clWhite), triangle(20, 20, vcl::clWhite);
    circle.Paint([](vcl::TCanvas& c) { TNbxColorItemFile::PaintItem("KFF0000", &c, 0, 0, 20); });
    square.Paint([](vcl::TCanvas& c) { TNbxColorItemFile::PaintItem("QFF0000", &c, 0, 0, 20); });
    triangle.Paint([](vcl::TCanvas& c) { TNbxColorItemFile::PaintItem("DFF0000", &c, 0, 0, 20); });
    EXPECT_EQ(circle.Pixel(4, 4), vcl::clWhite);
    EXPECT_EQ(square.Pixel(5, 5), vcl::clBlue);
    EXPECT_EQ(triangle.Pixel(5, 5), vcl::clWhite);  // top left lies outside the triangle
    EXPECT_EQ(triangle.Pixel(5, 15), vcl::clBlue);  // bottom left inside
    EXPECT_FALSE(TNbxColorItemFile::PaintItem("KFF0000", nullptr, 0, 0, 20));
    EXPECT_FALSE(GetDokStati()->Paint(40, nullptr, 0, 0, 20));
}

TEST_F(ColorItemFilesTest, GridRoundTripFollowsTheRowRules) {
    TAuftStati* list = GetAuftStati();
    TNbxStringGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetFixedRows(1);
    list->FillGrid(&grid);
    EXPECT_EQ(grid.RowCount(), 33);
    EXPECT_EQ(grid.Cells(1, 0), "KZ");
    EXPECT_EQ(grid.Cells(1, 1), "_FFFFFF");
    EXPECT_EQ(grid.Cells(2, 2), "teil-erledigt");
    grid.SetCells(1, 3, "");         // text without mark
    grid.SetCells(1, 4, "QFF00FF");  // mark without text
    grid.SetCells(1, 5, "K12");      // no complete mark
    grid.SetCells(2, 5, "kaputt");
    grid.SetCells(1, 6, "DFFFF00");
    grid.SetCells(2, 6, "abgerechnet");
    list->ReadGrid(&grid);
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(ReadAll(env.DirEntry(runtime::deAuftVert) + "AuftStat.Itm"),
              "_FFFFFF|nicht festgelegt\r\n_FFFFFF|teil-erledigt\r\n_FFFFFF|gedruckt\r\nQFF00FF|\r\n\r\n"
              "DFFFF00|abgerechnet\r\n");
    EXPECT_EQ(list->Name(3), "3");
}

TEST_F(ColorItemFilesTest, EditorMenuGivesMarksOncePerListAndNeverToTheFirstItem) {
    rtl::WriteFileAtomic(Data("DokStat.Itm"),
                         "_FFFFFF|nicht festgelegt\r\nKFF0000|offen\r\n_FFFFFF|erledigt\r\n");
    TDokStati* stati = GetDokStati();
    dialogs->QueueModal([](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TEditColorItemFileDlg&>(f);
        TNbxStringGrid* grid = dlg.NbxStringGrid;
        EXPECT_EQ(grid->ColCount(), 3);
        EXPECT_EQ(grid->Col(), 2);
        bool can = true;
        grid->OnSelectCell(grid, 1, 2, can);
        EXPECT_FALSE(can);  // the mark column is not edited in place

        dlg.OpenMarkMenu(0, 0, 0);
        EXPECT_EQ(dlg.PopupRow(), -1);  // item 0 gets no mark
        dlg.OpenMarkMenu(2, 0, 0);
        EXPECT_EQ(dlg.PopupRow(), 2);

        // Menu: the three marks before "löschen", seven colours each; the blue circle is taken.
        vcl::TMenuItem* root = dlg.PopupMenu->Items();
        if (root->Count() != 4) {
            ADD_FAILURE() << "menu items: " << root->Count();
            return vcl::mrCancel;
        }
        EXPECT_EQ(root->Items(3), dlg.PopLoeschen);
        vcl::TMenuItem* circle = root->Items(1);
        EXPECT_EQ(circle->Tag(), 'K');
        if (circle->Count() != 7) {
            ADD_FAILURE() << "colours: " << circle->Count();
            return vcl::mrCancel;
        }
        EXPECT_EQ(circle->Items(1)->Tag(), vcl::clBlue);
        EXPECT_FALSE(circle->Items(1)->Visible());
        EXPECT_TRUE(circle->Items(3)->Visible());
        EXPECT_TRUE(root->Items(0)->Items(1)->Visible());  // a blue triangle is still free

        circle->Items(3)->Click();  // red circle on "erledigt"
        EXPECT_EQ(grid->Cells(1, 2), "K0000FF");
        dlg.OpenMarkMenu(1, 0, 0);
        dlg.PopLoeschen->Click();
        EXPECT_EQ(grid->Cells(1, 1), "");
        dlg.Button_Ok->Click();
        return vcl::mrNone;
    });
    EXPECT_TRUE(stati->Edit());
    EXPECT_EQ(ReadAll(Data("DokStat.Itm")),
              "_FFFFFF|nicht festgelegt\r\n_FFFFFF|offen\r\nK0000FF|erledigt\r\n");
    const auto modal = dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].text, "TEditColorItemFileDlg");
    EXPECT_EQ(modal[0].caption, "Varlo - Dokument-Stati");
}

TEST_F(ColorItemFilesTest, LegendListsTheItemsWithTextInAWindowThatFitsThem) {
    rtl::WriteFileAtomic(Data("DokStat.Itm"),
                         "_FFFFFF|nicht festgelegt\r\nKFF0000|offen\r\n_FFFFFF|\r\nQ00FF00|fertig\r\n");
    int clientHeight = 0;
    std::string caption;
    dialogs->QueueModal([&](vcl::TForm& f) {
        clientHeight = f.ClientHeight();
        caption = f.Caption();
        return vcl::mrOk;
    });
    GetDokStati()->ShowLegende();
    EXPECT_EQ(caption, " Legende");
    EXPECT_EQ(clientHeight, vcl::ScaleBy96(8) * 2 + vcl::ScaleBy96(17) * 3);

    // An empty list shows nothing.
    FreeColorItemFileSingletons();
    rtl::WriteFileAtomic(Data("DokStat.Itm"), "_FFFFFF|\r\n");
    GetDokStati()->ShowLegende();
    EXPECT_EQ(dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).size(), 1u);
}

}  // namespace
}  // namespace ui
