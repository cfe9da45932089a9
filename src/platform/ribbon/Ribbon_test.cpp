/*
 * Builds ribbon bars on a form, changes the model and checks the widgets that come of it: grid
 * cells, captions, parents, key tips and click counts. The usual path is to fill pages, groups and
 * entries, call Changed or close a BeginUpdate/EndUpdate pair, and only then read an entry's
 * Widget(). The lifetime tests end a command, a control, a group or the whole bar while others
 * still refer to it and check that the rest goes on working. The last test exercises the tool
 * bar's check buttons and needs no ribbon bar.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <memory>

#include "platform/ribbon/Action.h"
#include "platform/ribbon/Ribbon.h"
#include "platform/ribbon/ToolBar.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"

namespace ribbon {
namespace {

class RibbonBarTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    // The cell of the entry's widget in its group's grid: {row, column, row span}.
    static std::array<int, 3> Cell(TRibbonEntry* e) {
        QWidget* w = e->Widget();
        auto* grid = w ? qobject_cast<QGridLayout*>(w->parentWidget()->layout()) : nullptr;
        // An entry without widget, or one placed in another kind of layout, yields a cell that
        // equals no expected one, so the comparison fails and names the index.
        if (!grid) return {-1, -1, -1};
        const int i = grid->indexOf(w);
        int row, col, rowSpan, colSpan;
        grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
        return {row, col, rowSpan};
    }
};

TEST_F(RibbonBarTest, LargeEntriesTakeAColumnSmallOnesFillTheRows) {
    vcl::TForm form(nullptr);
    TRibbonBar bar(&form);
    TAction a(&form);
    a.SetCaption("Befehl");
    TRibbonGroup* g = bar.AddPage("Start")->AddGroup("Gruppe");
    // Large and NewColumn are plain fields whose setting makes no widgets, so the seven entries
    // are completed first and EndUpdate builds the grid once from all of them.
    bar.BeginUpdate();
    std::vector<TRibbonEntry*> e;
    auto add = [&](bool large, bool newColumn = false) {
        TRibbonEntry* x = g->AddEntry(TEntryKind::Button);
        x->SetAction(&a);
        x->Large = large;
        x->NewColumn = newColumn;
        e.push_back(x);
    };
    add(true);   // column 0, all rows
    add(false);  // column 1, rows 0..2
    add(false);
    add(false);
    add(false);        // column 2, row 0
    add(false, true);  // a new column: column 3
    add(true);         // after a started column: column 4
    bar.EndUpdate();
    // Index 4 is the fourth small entry: indexes 1 to 3 fill rows 0 to 2 of column 1, so it lands
    // in {0, 2, 1}. Index 6 needs all three rows and can't share column 3, where index 5 already
    // holds row 0.
    const std::vector<std::array<int, 3>> expected = {{0, 0, 3}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1},
                                                      {0, 2, 1}, {0, 3, 1}, {0, 4, 3}};
    for (std::size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(Cell(e[i]), expected[i]) << i;
    // Two rows: the fourth small entry starts a new column.
    g->Rows = 2;
    // Rows is a plain field too, so the grid follows only after Changed. With two rows, indexes 1
    // and 2 fill column 1 and index 3 moves from {2, 1, 1} to {0, 2, 1}.
    bar.Changed();
    EXPECT_EQ(Cell(e[3]), (std::array<int, 3>{0, 2, 1}));
}

TEST_F(RibbonBarTest, EntriesFollowTheirCommandAndForgetOneThatWent) {
    vcl::TForm form(nullptr);
    TRibbonBar bar(&form);
    auto action = std::make_unique<TAction>(&form);
    int runs = 0;
    action->SetCaption("Sichern");
    action->OnExecute = [&runs](vcl::TObject*) { ++runs; };
    TRibbonEntry* e = bar.AddPage("Start")->AddGroup("G")->AddEntry(TEntryKind::Button);
    e->SetAction(action.get());
    bar.Changed();
    auto* button = qobject_cast<QAbstractButton*>(e->Widget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Sichern");
    // No Changed between here and the checks: the command's new caption and state must reach the
    // existing button, whose pointer was taken before.
    action->SetCaption("Speichern");
    action->SetEnabled(false);
    EXPECT_EQ(button->text(), "Speichern");
    EXPECT_FALSE(button->isEnabled());
    action->SetEnabled(true);
    button->click();
    EXPECT_EQ(runs, 1);
    // The command goes first: the entry stays and does nothing.
    action.reset();
    EXPECT_EQ(e->Action(), nullptr);
    e->Click();
    // Building from an entry whose command is gone has to work as well, not just clicking it.
    bar.Changed();
    EXPECT_EQ(runs, 1);
}

TEST_F(RibbonBarTest, ADockedControlGoesBackWhenItsGroupGoes) {
    vcl::TForm form(nullptr);
    auto* panel = new vcl::TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 120, 60);
    QWidget* home = form.Widget();
    {
        // The inner scope ends the bar's life while the form and the panel, which the form owns,
        // go on.
        TRibbonBar bar(&form);
        TRibbonPage* page = bar.AddPage("Start");
        TRibbonGroup* g = page->AddGroup("Suche");
        TRibbonEntry* e = g->AddEntry(TEntryKind::Control);
        e->SetControl(panel);
        bar.Changed();
        EXPECT_NE(panel->Widget()->parentWidget(), home);
        EXPECT_EQ(bar.FindGroupWithControl(panel->Widget()), g);
        page->DeleteGroup(g);
        EXPECT_EQ(panel->Widget()->parentWidget(), home);
        // The form is never shown in this test, so isVisible would be false in any case.
        // isVisibleTo tells whether the panel would appear with its form, and so proves that it
        // was put back hidden.
        EXPECT_FALSE(panel->Widget()->isVisibleTo(home));
        // Docked again, then the whole bar goes.
        TRibbonEntry* again = page->AddGroup("Suche")->AddEntry(TEntryKind::Control);
        again->SetControl(panel);
        bar.Changed();
        EXPECT_NE(panel->Widget()->parentWidget(), home);
    }
    QCoreApplication::processEvents();
    ASSERT_NE(panel->Widget(), nullptr);
    EXPECT_EQ(panel->Widget()->parentWidget(), home);
    // A control that goes while docked leaves the bar nothing to put back.
    TRibbonBar bar(&form);
    TRibbonEntry* e = bar.AddPage("Start")->AddGroup("G")->AddEntry(TEntryKind::Control);
    e->SetControl(panel);
    bar.Changed();
    // The entry holds the widget in a QPointer, which turns null by itself when the widget is
    // deleted. The Changed that follows must then cope with a control entry that has nothing to
    // show.
    delete panel;
    EXPECT_EQ(e->ControlWidget(), nullptr);
    bar.Changed();
}

TEST_F(RibbonBarTest, QuickAccessRecentCommandsAndCornerButtons) {
    vcl::TForm form(nullptr);
    TRibbonBar bar(&form);
    auto first = std::make_unique<TAction>(&form);
    TAction second(&form);
    first->SetCaption("Eins");
    second.SetCaption("Zwei");
    bar.AddQuickAccess(first.get());
    bar.AddQuickAccess(&second, false);
    bar.AddQuickAccessGroup("Weiteres");
    // The hidden command and the group entry count as well; visibility doesn't affect the indexes.
    ASSERT_EQ(bar.QuickAccessCount(), 3);
    // A dead command leaves its entry in place, so &second keeps index 1 until
    // RemoveQuickAccess(0) moves it down to 0.
    first.reset();
    EXPECT_EQ(bar.QuickAccess(0).Action(), nullptr);
    EXPECT_EQ(bar.QuickAccess(1).Action(), &second);
    bar.RemoveQuickAccess(0);
    EXPECT_EQ(bar.QuickAccess(0).Action(), &second);
    bar.ClearQuickAccess();
    EXPECT_EQ(bar.QuickAccessCount(), 0);

    bar.InsertRecent(0, &second);
    TAction third(&form);
    bar.InsertRecent(0, &third);
    // The list holds two commands here, so 99 lies past the end and the command is appended.
    // Duplicates are kept: the list is now third, second, second, and removing index 1 leaves two.
    bar.InsertRecent(99, &second);
    ASSERT_EQ(bar.RecentCount(), 3);
    EXPECT_EQ(bar.Recent(0), &third);
    EXPECT_EQ(bar.Recent(2), &second);
    bar.RemoveRecent(1);
    EXPECT_EQ(bar.RecentCount(), 2);

    // Corner button 0 stands right, next to the help button; an index outside 0..2 is ignored.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    int clicks = 0;
    // Button 1 is set before button 0 to show that the index decides the place, not the order of
    // calls. The steps of 10 and 1 make the sum of 11 prove that each handler ran once.
    bar.SetCornerButton(1, "Eins", picture, "Hinweis", [&clicks] { clicks += 10; });
    bar.SetCornerButton(0, "Null", picture, "", [&clicks] { ++clicks; });
    bar.SetCornerButton(3, "Drei", picture, "", [] {});
    ASSERT_NE(bar.CornerButton(0), nullptr);
    ASSERT_NE(bar.CornerButton(1), nullptr);
    // The x positions mean something only after the layout has run, hence the parent, the size,
    // the showing and a turn of events before they are compared.
    bar.SetParent(&form);
    bar.SetBounds(0, 0, 600, 140);
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_LT(bar.CornerButton(1)->x(), bar.CornerButton(0)->x());
    bar.CornerButton(0)->click();
    bar.CornerButton(1)->click();
    EXPECT_EQ(clicks, 11);
    EXPECT_EQ(bar.CornerButton(1)->toolTip(), "Hinweis");
    bar.RemoveCornerButton(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.CornerButton(1), nullptr);
}

TEST_F(RibbonBarTest, KeyTipsActivateTabsAndRunEntries) {
    vcl::TForm form(nullptr);
    TRibbonBar bar(&form);
    TAction save(&form);
    int runs = 0;
    save.SetCaption("Sichern");
    save.OnExecute = [&runs](vcl::TObject*) { ++runs; };
    TRibbonPage* start = bar.AddPage("Start");
    TRibbonPage* extra = bar.AddPage("Extras");
    start->KeyTip = "S";
    // Tips and pressed keys differ in case on purpose: "e" is found by "E" and "I" by "i".
    extra->KeyTip = "e";
    TRibbonEntry* e = extra->AddGroup("G")->AddEntry(TEntryKind::Button);
    e->SetAction(&save);
    e->KeyTip = "I";
    bar.Changed();
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar.PressKeyTip("E"));  // not shown yet
    bar.ShowKeyTips();
    EXPECT_TRUE(bar.KeyTipsShown());
    EXPECT_TRUE(bar.PressKeyTip("E"));
    EXPECT_EQ(bar.ActivePage(), extra);
    EXPECT_TRUE(bar.KeyTipsShown());  // now with the entries of the new page
    // An unknown key leaves the tips shown; otherwise the next press would find nothing, as before
    // ShowKeyTips.
    EXPECT_FALSE(bar.PressKeyTip("X"));
    EXPECT_TRUE(bar.PressKeyTip("i"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(bar.KeyTipsShown());
}

TEST_F(RibbonBarTest, ACommandThatRebuildsTheBarRunsToItsEnd) {
    vcl::TForm form(nullptr);
    TRibbonBar bar(&form);
    TAction rebuild(&form);
    TRibbonPage* page = bar.AddPage("Start");
    TRibbonGroup* g = page->AddGroup("G");
    TRibbonEntry* e = g->AddEntry(TEntryKind::Button);
    rebuild.SetCaption("Neu aufbauen");
    int runs = 0;
    // The handler must run just once per click: g is freed by the first run, and a second would
    // pass the dangling pointer to DeleteGroup.
    rebuild.OnExecute = [&](vcl::TObject*) {
        ++runs;
        page->DeleteGroup(g);
        page->AddGroup("Neu")->AddEntry(TEntryKind::Button)->SetAction(&rebuild);
    };
    e->SetAction(&rebuild);
    bar.Changed();
    auto* button = qobject_cast<QAbstractButton*>(e->Widget());
    ASSERT_NE(button, nullptr);
    button->click();  // frees the entry and its group while its button runs
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    // e and g are dangling by now, so only the page, which the handler kept, is read.
    ASSERT_EQ(page->GroupCount(), 1);
    EXPECT_EQ(page->Groups(0)->Caption, "Neu");
}

TEST(ToolButtons, GroupedCheckButtonsAreDownOneAtATime) {
    vcl::Application();
    vcl::TForm form(nullptr);
    TToolBar bar(&form);
    std::vector<TToolButton*> buttons;
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TToolButton(&form, &bar);
        b->SetStyle(TToolButtonStyle::tbsCheck);
        // Buttons 0 and 1 form the group; button 2 stands alone.
        b->SetGrouped(i < 2);
        b->OnClick = [&clicks](vcl::TObject*) { ++clicks; };
        buttons.push_back(b);
    }
    buttons[0]->Click();
    buttons[1]->Click();
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_TRUE(buttons[1]->Down());
    buttons[1]->Click();  // a grouped button stays down
    EXPECT_TRUE(buttons[1]->Down());
    buttons[2]->Click();
    buttons[2]->Click();  // an ungrouped one toggles
    EXPECT_FALSE(buttons[2]->Down());
    EXPECT_TRUE(buttons[1]->Down());
    // All five clicks reach OnClick, including the one on a grouped button that was already down.
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(bar.ButtonCount(), 3);
}

}  // namespace
}  // namespace ribbon
