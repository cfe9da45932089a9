/*
 * Exercises the numbered text lists kept as .Itm files, from loading and name lookup through
 * filling grids and combo boxes to saving and the modal editor. A typical test writes a file,
 * fetches the list, changes it in memory and compares the bytes that Save leaves on disk. The line
 * index is the item number, so a blank line in the middle stands for an unused number. Dialogs are
 * scripted and time is a plain counter, so nothing waits for a user or a clock. The lists are
 * shared objects: a test that wants a fresh load frees them and fetches the pointer again.
 */
#include "ui/ItemFiles.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/Process.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/NbxSGrid.h"

namespace ui {
namespace {

using runtime::testing::ReadAll;

// Ties the process-wide state of the item files to the life of one test. googletest builds a new
// fixture for each test, so the fields start afresh, while static state has to be put back by
// TearDown.
class ItemFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        // The lambda reads the field at each call, so adding to `ticks` moves the time on at once.
        TNbxItemFile::SetTickSource([this] { return ticks; });
    }
    // Runs while the fixture's members still exist. Without the reset to nullptr the static tick
    // source would keep a lambda whose `this` is gone, and a surviving list would carry its texts
    // into the next test.
    void TearDown() override {
        FreeItemFileSingletons();
        TNbxItemFile::SetTickSource(nullptr);
    }
    // Joins the parts without adding a separator, so the directory entry has to end with one, as
    // "weg/" does further down.
    std::string Data(std::string_view name) const {
        return env.DirEntry(runtime::deDaten) + std::string(name);
    }

    // Milliseconds as the item files see them; 64 bits wide so that a test can step past the
    // 32-bit limit.
    unsigned long long ticks = 100000;
    // Has to be declared before `dialogs`: members are initialised in this order, and the
    // reference binds to a member of env.
    runtime::testing::SuiteInstallation env;
    vcl::ScopedScriptedDialogs& dialogs = env.dialogs;
};

// A number without a text is answered with its own digits. An unknown text is answered with 0,
// which is also the number of the first item, so a caller cannot tell the two apart.
TEST_F(ItemFilesTest, WithoutFileTheDefaultsAnswerAndNothingIsWritten) {
    TVersandArten* list = VersandArtenList();
    EXPECT_EQ(list, VersandArtenList());  // one list per process
    struct Case {
        int nr;
        const char* name;
    } cases[] = {{0, "nicht festgelegt"}, {1, "Post"}, {3, "EMail"}, {4, "4"}, {40, "40"}, {-1, "-1"}};
    // The defaults fill the numbers 0 to 3, so 4, 40 and -1 lie outside the list and come back as
    // digits.
    for (const Case& c : cases)
        EXPECT_EQ(list->Name(c.nr), c.name) << c.nr;
    EXPECT_EQ(list->Nr("Fax"), 2);
    EXPECT_EQ(list->Nr("fax"), 2);  // without regard to case
    EXPECT_EQ(list->Nr("Brieftaube"), 0);
    EXPECT_FALSE(rtl::FileExists(Data("VersandArten.Itm")));
    EXPECT_TRUE(dialogs->Shown().empty());  // a missing file is no error
}

TEST_F(ItemFilesTest, FileIsFoundWhateverTheCaseOfItsNameAndSavedUnderThatName) {
    // 8-bit text in the system code page, CR LF, an unused number in the middle.
    rtl::WriteFileAtomic(Data("VERSANDARTEN.ITM"),
                         "nicht festgelegt\r\nSpedition\r\n\r\nB\xFC"
                         "cherpost\r\n");
    TVersandArten* list = VersandArtenList();
    EXPECT_EQ(list->Name(1), "Spedition");
    EXPECT_EQ(list->Name(2), "2");
    EXPECT_EQ(list->Name(3), "Bücherpost");
    EXPECT_EQ(list->FullFileName(), Data("VERSANDARTEN.ITM"));

    list->List().SetString(1, "Kurier");
    ASSERT_TRUE(list->Save());
    // A save under the list's own spelling would leave a second file here on a case-sensitive file
    // system.
    EXPECT_EQ(rtl::FindFiles(Data(""), "*.itm"), std::vector<std::string>{"VERSANDARTEN.ITM"});
    // The literal is split after \xFC because a hex escape takes in all hex digits that follow,
    // and the "c" of "cherpost" is one.
    EXPECT_EQ(ReadAll(Data("VERSANDARTEN.ITM")),
              "nicht festgelegt\r\nKurier\r\n\r\nB\xFC"
              "cherpost\r\n");
}

TEST_F(ItemFilesTest, TextsKeepTheirEncodingAndATextTheCodePageCannotHoldIsNotLost) {
    // A file with a UTF-8 byte-order mark stays UTF-8.
    rtl::WriteFileAtomic(Data("VersandArten.Itm"),
                         "\xEF\xBB\xBFnicht festgelegt\r\nZoll f\xC3\xBCr \xE2\x82\xAC\r\n");
    TVersandArten* list = VersandArtenList();
    EXPECT_EQ(list->Name(1), "Zoll für €");
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(ReadAll(Data("VersandArten.Itm")),
              "\xEF\xBB\xBFnicht festgelegt\r\nZoll f\xC3\xBCr \xE2\x82\xAC\r\n");

    // An 8-bit file: a text with a character outside the code page makes it UTF-8 with a mark
    // instead of turning the character into a question mark.
    FreeItemFileSingletons();
    rtl::DeleteFile(Data("VersandArten.Itm"));
    // The earlier pointer died with the singletons. The new list starts from the four defaults, so
    // the two texts added below get the numbers 4 and 5.
    list = VersandArtenList();
    list->List().Add("Expre\xC3\x9F");  // ß is in the code page
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(ReadAll(Data("VersandArten.Itm")).substr(0, 3), "nic");
    list->List().Add("\xE5\xBF\xAB\xE9\x80\x92");  // two CJK characters
    ASSERT_TRUE(list->Save());
    const std::string bytes = ReadAll(Data("VersandArten.Itm"));
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // Forces a load from disk, so the last two checks prove what the file holds and not what was
    // left in memory.
    FreeItemFileSingletons();
    EXPECT_EQ(VersandArtenList()->Name(5), "\xE5\xBF\xAB\xE9\x80\x92");
    EXPECT_EQ(VersandArtenList()->Name(4), "Expreß");
}

TEST_F(ItemFilesTest, ReloadsAfterAnotherProgramChangedTheFileOnceTwoSecondsLieBetweenQueries) {
    const std::string file = Data("VersandArten.Itm");
    rtl::WriteFileAtomic(file, "nicht festgelegt\r\nPost\r\n");
    // File ages count in days, so 1.0 / 24 is one hour. Backdating gives the rewrite below a
    // clearly different age, even if both writes fall within the resolution of the file time.
    rtl::SetFileAge(file, rtl::FileAge(file) - 1.0 / 24);  // written an hour ago
    TVersandArten* list = VersandArtenList();
    EXPECT_EQ(list->Name(1), "Post");

    // Another process rewrites the file.
    ASSERT_EQ(
        winapi::SpawnAndWait("/bin/sh", {"-c", "printf 'nicht festgelegt\\r\\nBahn\\r\\n' > \"$0\"", file}),
        0);

    ticks += 1500;  // too soon after the previous query: no look at the file
    EXPECT_EQ(list->Name(1), "Post");
    ticks += 1500;  // 1500 ms after the previous query again: still no look
    // By now 3000 ms have passed since the list was loaded, but each query starts the wait anew.
    // Queries that follow each other faster than two seconds therefore keep the old text.
    EXPECT_EQ(list->Name(1), "Post");
    ticks += 2001;
    EXPECT_EQ(list->Name(1), "Bahn");
    EXPECT_EQ(list->Nr("Bahn"), 1);

    // The tick count wraps around at 32 bits; the difference still counts.
    ticks = 0xFFFFFF00ull;
    // Puts the previous query at 0xFFFFFF00, 256 ms before the wrap, and gets any look at the file
    // done before it is rewritten.
    list->Name(0);
    rtl::WriteFileAtomic(file, "nicht festgelegt\r\nSchiff\r\n");
    rtl::SetFileAge(file, rtl::FileAge(file) + 1.0 / 24);
    // The low 32 bits are now 2000, less than at the previous query. Modulo 2^32 the difference is
    // 256 + 2000 = 2256, which is over the two seconds.
    ticks = 0x100000000ull + 2000;  // 2256 ms later
    EXPECT_EQ(list->Name(1), "Schiff");
}

TEST_F(ItemFilesTest, AnotherDataDirectoryReloadsAtTheNextQuery) {
    rtl::WriteFileAtomic(Data("VersandArten.Itm"), "nicht festgelegt\r\nPost\r\n");
    TVersandArten* list = VersandArtenList();
    EXPECT_EQ(list->Name(1), "Post");
    rtl::TempDir other("velcon-firm2");
    rtl::WriteFileAtomic(other.File("versandarten.itm"), "nicht festgelegt\r\nLKW\r\n");
    env.dirs[runtime::deDaten] = other.Path();
    // `ticks` has not moved since the first query, so only the changed directory can have caused
    // this reload.
    EXPECT_EQ(list->Name(1), "LKW");  // no wait for the two seconds
}

TEST_F(ItemFilesTest, LongFileAnswersEveryLineButTheGridAndTheSaveKeepTheOfferedRows) {
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += "Kostenart " + std::to_string(i) + "\r\n";
    rtl::WriteFileAtomic(Data("KostenArten.Itm"), text);
    TKostenArten* list = KostenArtenList();
    EXPECT_EQ(list->Name(119), "Kostenart 119");

    TNbxStringGrid grid(nullptr);
    grid.SetColCount(2);
    grid.SetFixedRows(1);
    list->FillGrid(&grid);
    // One heading row plus the 100 offered items, so item n stands in row n + 1 and item 99 in row
    // 100.
    EXPECT_EQ(grid.RowCount(), 101);
    EXPECT_EQ(grid.Cells(0, 0), "Nr");
    EXPECT_EQ(grid.Cells(1, 0), "Bezeichnung");
    EXPECT_EQ(grid.Cells(0, 100), "99");
    EXPECT_EQ(grid.Cells(1, 100), "Kostenart 99");
    // The grid holds only the items 0 to 99. Reading it back drops 100 to 119 from the list, and
    // the save then drops them from the file.
    list->ReadGrid(&grid);
    ASSERT_TRUE(list->Save());
    FreeItemFileSingletons();
    EXPECT_EQ(KostenArtenList()->List().Count(), 100);
    EXPECT_EQ(KostenArtenList()->Name(100), "100");
}

TEST_F(ItemFilesTest, ReadGridDropsTrailingBlankLinesAndKeepsUnusedNumbersInBetween) {
    TVersandArten* list = VersandArtenList();
    TNbxStringGrid grid(nullptr);
    grid.SetColCount(2);
    // Without a heading row the row index equals the item number.
    grid.SetFixedRows(0);
    list->FillGrid(&grid);
    EXPECT_EQ(grid.RowCount(), 32);
    grid.SetCells(1, 2, "");
    grid.SetCells(1, 5, "Bote");
    grid.SetCells(1, 6, "   ");
    list->ReadGrid(&grid);
    ASSERT_TRUE(list->Save());
    // Item 2 was emptied and item 4 never had a text; both stay as blank lines because item 5
    // follows. Row 6 holds only spaces and, like the empty rows after it, is cut off.
    EXPECT_EQ(ReadAll(Data("VersandArten.Itm")), "nicht festgelegt\r\nPost\r\n\r\nEMail\r\n\r\nBote\r\n");
}

TEST_F(ItemFilesTest, ComboItemsSkipBlankItemsExceptTheFirstAndCarryTheirNumbers) {
    rtl::WriteFileAtomic(Data("VersandArten.Itm"), "\r\nPost\r\n  \r\nFax\r\n\r\nBote\r\n");
    TVersandArten* list = VersandArtenList();
    rtl::TStringList items;
    // An entry from before: the count of 4 below shows that filling replaces the contents.
    items.Add("alt");
    list->FillComboItems(&items);
    ASSERT_EQ(items.Count(), 4);
    const std::pair<const char*, int> expected[] = {{"", 0}, {"Post", 1}, {"Fax", 3}, {"Bote", 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i], expected[i].first);
        EXPECT_EQ(items.Integers(i), expected[i].second);
    }
    list->FillComboItems(static_cast<rtl::TStringList*>(nullptr));  // nothing happens

    vcl::TComboBox combo(nullptr);
    list->FillComboItems(&combo);
    ASSERT_EQ(combo.ItemCount(), 4);
    EXPECT_EQ(combo.Items(3), "Bote");
    EXPECT_EQ(combo.ItemObject(3), 5);
}

TEST_F(ItemFilesTest, FailedSaveIsReportedAndTheListInMemoryKeepsTheEdit) {
    TVersandArten* list = VersandArtenList();
    // The data directory went away (a network share that dropped out).
    env.dirs[runtime::deDaten] = env.root.Path() + "weg/";
    // This query has to come before the edit, because a reload after it would overwrite the
    // changed text.
    list->Name(0);  // reloads from the missing directory: the defaults
    list->List().SetString(1, "Paketdienst");
    EXPECT_FALSE(list->Save());
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_NE(dialogs->Messages()[0].find("Die Liste \"Versandarten\" konnte nicht gespeichert werden."),
              std::string::npos);
    EXPECT_NE(dialogs->Messages()[0].find(env.root.Path() + "weg/VersandArten.Itm"), std::string::npos);
    EXPECT_EQ(dialogs->Shown()[0].caption, "Fehler");
    EXPECT_EQ(list->List()[1], "Paketdienst");
}

TEST_F(ItemFilesTest, EditorShowsTheListAndWritesItOnOkOnly) {
    rtl::WriteFileAtomic(Data("VersandArten.Itm"), "nicht festgelegt\r\nPost\r\n");
    TVersandArten* list = VersandArtenList();

    // Cancel writes nothing.
    dialogs->QueueModal([](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TEditItemFileDlg&>(f);
        dlg.NbxStringGrid->SetCells(1, 1, "verworfen");
        dlg.Button_Cancel->Click();
        // mrNone leaves the result to the button that was clicked: the same return value ends in
        // false after Cancel and in true after Ok.
        return vcl::mrNone;
    });
    EXPECT_FALSE(EditItemFile(list));
    EXPECT_EQ(ReadAll(Data("VersandArten.Itm")), "nicht festgelegt\r\nPost\r\n");

    dialogs->QueueModal([](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TEditItemFileDlg&>(f);
        EXPECT_EQ(dlg.Caption(), "Varlo - Versandarten");
        EXPECT_EQ(dlg.Panel_Top->Caption(), "  Benennung der Versandarten");
        EXPECT_FALSE(dlg.ShowMandant());
        EXPECT_FALSE(dlg.Button_AppendNewItems->Visible());
        EXPECT_EQ(dlg.NbxStringGrid->RowCount(), 32);
        // The designed grid: 16-pixel rows, a narrow number column.
        EXPECT_EQ(dlg.NbxStringGrid->DefaultRowHeight(), vcl::ScaleBy96(16));
        EXPECT_EQ(dlg.NbxStringGrid->RowHeights(5), vcl::ScaleBy96(16));
        EXPECT_EQ(dlg.NbxStringGrid->ColWidths(0), vcl::ScaleBy96(20));
        EXPECT_EQ(dlg.NbxStringGrid->Cells(0, 1), "1");
        EXPECT_EQ(dlg.NbxStringGrid->Cells(1, 1), "Post");
        dlg.NbxStringGrid->SetCells(1, 2, "Übersee");
        dlg.Button_Ok->Click();
        return vcl::mrNone;
    });
    EXPECT_TRUE(EditItemFile(list));
    // Split after \xDC, since "b" and "e" would otherwise be read as part of the hex escape.
    EXPECT_EQ(ReadAll(Data("VersandArten.Itm")),
              "nicht festgelegt\r\nPost\r\n\xDC"
              "bersee\r\n");
    EXPECT_EQ(list->Name(2), "Übersee");
    EXPECT_FALSE(EditItemFile(nullptr));
    // Both queued functions have run, and the call with nullptr needed no dialog.
    EXPECT_TRUE(dialogs->AllAnswersUsed());
}

TEST_F(ItemFilesTest, TextStillInTheCellEditorIsSavedByOk) {
    rtl::WriteFileAtomic(Data("VersandArten.Itm"), "nicht festgelegt\r\nPost\r\n");
    dialogs->QueueModal([](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TEditItemFileDlg&>(f);
        TNbxStringGrid* grid = dlg.NbxStringGrid;
        grid->FocusCell(1, 1, true);
        grid->ShowEditor();
        QWidget* editor = grid->View()->indexWidget(grid->View()->model()->index(1, 1));
        // EXPECT and an `if` instead of ASSERT: a failing ASSERT returns without a value, which
        // does not compile in a lambda that returns a result.
        EXPECT_NE(editor, nullptr);
        if (editor) {
            QTest::keyClick(editor, Qt::Key_End);  // the editor opens with its text selected
            QTest::keyClicks(editor, "paket");
        }
        // The user clicks "Sichern" while the editor is still open.
        QTest::mouseClick(dlg.Button_Ok->Widget(), Qt::LeftButton);
        return vcl::mrNone;
    });
    EXPECT_TRUE(EditItemFile(VersandArtenList()));
    EXPECT_EQ(ReadAll(Data("VersandArten.Itm")), "nicht festgelegt\r\nPostpaket\r\n");
}

TEST_F(ItemFilesTest, EditorStaysOpenWhenTheSaveFails) {
    TVersandArten* list = VersandArtenList();
    // Where the file should be there is a folder: the save cannot replace it.
    rtl::ForceDirectories(Data("VersandArten.Itm"));
    bool stillOpen = false;
    // Capturing by reference is fine here, as the function runs inside list->Edit() below, while
    // `stillOpen` is alive.
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TEditItemFileDlg&>(f);
        dlg.NbxStringGrid->SetCells(1, 1, "Paketdienst");
        dlg.Button_Ok->Click();
        // Taken before Cancel is clicked, because that click closes the dialog and sets the
        // result.
        stillOpen = dlg.Showing() && dlg.ModalResult() == vcl::mrNone;
        dlg.Button_Cancel->Click();
        return vcl::mrNone;
    });
    EXPECT_FALSE(list->Edit());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_TRUE(rtl::DirectoryExists(Data("VersandArten.Itm")));
}

// A list that imposes the text of one item and offers new items.
class TFixedList : public TNbxItemFile {
  public:
    // The inherited step comes last, when the file name, the size and the imposed item are already
    // in place.
    void AfterConstruction() override {
        FFileName = "Fixed.Itm";
        FCaption = "Testposten";
        FMaxItems = 8;
        FDefaultItems = "nicht festgelegt";
        FFixedItemNr = 3;
        FFixedItemName = "vom Programm";
        TNbxItemFile::AfterConstruction();
    }
    const rtl::TStringList* NewItems() override { return &fNew; }
    // Writes to row 5 directly, which is item 5 because the editor's grid has no heading row.
    void AddNewItems(TNbxStringGrid* grid) override { grid->SetCells(1, 5, fNew[0]); }
    rtl::TStringList fNew{"neu"};
};

TEST_F(ItemFilesTest, ImposedItemIsPutInPlaceAndNewItemsCanBeAppended) {
    rtl::WriteFileAtomic(Data("Fixed.Itm"), "nicht festgelegt\r\nA\r\n");
    auto list = MakeItemFile<TFixedList>();
    EXPECT_EQ(list->Name(2), "2");
    // The file ends after item 1; the imposed text still gets number 3, and the gap at 2 is
    // answered as "2".
    EXPECT_EQ(list->Name(3), "vom Programm");
    dialogs->QueueModal([](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TEditItemFileDlg&>(f);
        EXPECT_TRUE(dlg.Button_AppendNewItems->Visible());
        EXPECT_EQ(dlg.Button_AppendNewItems->Hint(), "Neue Testposten hinzufügen");
        dlg.Button_AppendNewItems->Click();
        EXPECT_EQ(dlg.NbxStringGrid->Cells(1, 5), "neu");
        // The imposed item is drawn grey.
        vcl::TFont font;
        vcl::TAlignment alignment = vcl::TAlignment::taLeftJustify;
        // Font and alignment are passed in and changed by the handler. The arguments 1, 3 mean
        // column 1, row 3; the second call asks for the number column of the same row.
        dlg.NbxStringGrid->OnGetDrawValues(dlg.NbxStringGrid, 1, 3, font, alignment);
        EXPECT_EQ(font.Color, vcl::clGray);
        dlg.NbxStringGrid->OnGetDrawValues(dlg.NbxStringGrid, 0, 3, font, alignment);
        EXPECT_EQ(alignment, vcl::TAlignment::taCenter);
        dlg.Button_Ok->Click();
        return vcl::mrNone;
    });
    EXPECT_TRUE(list->Edit());
    // The imposed text is written out like any other item, with blank lines keeping the numbers 2
    // and 4 free.
    EXPECT_EQ(ReadAll(Data("Fixed.Itm")), "nicht festgelegt\r\nA\r\n\r\nvom Programm\r\n\r\nneu\r\n");
}

}  // namespace
}  // namespace ui
