#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QToolButton>
#include <cstdlib>
#include <iostream>

#include "launcher/NbxRibbon.h"
#include "launcher/NbxRibbonMaker.h"
#include "launcher/RibbonTestWindow_testutil.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Groups.h"

namespace launcher {
namespace {

using testing::RibbonTest;
using testing::TRibbonTestForm;

// The captions of the groups of a client tab, in order.
std::vector<std::string> GroupCaptions(ribbon::TRibbonPage* tab) {
    std::vector<std::string> out;
    for (int i = 0; tab && i < tab->GroupCount(); ++i)
        out.push_back(tab->Groups(i)->Caption);
    return out;
}

TEST_F(RibbonTest, CommandsThroughTheRibbonReachTheirControls) {
    TRibbonTestForm form;
    form.Show();
    TNbxRibbon* ribbon = form.Ribbon();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(form.RibbonMode(), 2);
    // The window's own controls made the pages: the standard page is shown, the edit page
    // (save and discard) exists but is hidden.
    ASSERT_NE(ribbon->ClientTab(ui::crpStandard), nullptr);
    ASSERT_NE(ribbon->ClientTab(ui::crpEdit), nullptr);
    EXPECT_TRUE(ribbon->ClientTab(ui::crpStandard)->Visible);
    EXPECT_FALSE(ribbon->ClientTab(ui::crpEdit)->Visible);
    EXPECT_EQ(ribbon->ActivePage(), ribbon->ClientTab(ui::crpStandard));
    EXPECT_EQ(GroupCaptions(ribbon->ClientTab(ui::crpStandard)),
              (std::vector<std::string>{"Bearbeiten", "Daten", "", "Weiteres", ""}));
    EXPECT_FALSE(form.Panel->Visible());
    EXPECT_FALSE(form.Bar->Visible());

    struct Case {
        const char* caption;
        int TRibbonTestForm::*counter;
    };
    for (const Case& c :
         {Case{"Neu", &TRibbonTestForm::newClicks}, Case{"Drucken", &TRibbonTestForm::printClicks},
          Case{"Exportieren", &TRibbonTestForm::exportRuns},
          Case{"Zurück", &TRibbonTestForm::cancelClicks}}) {
        SCOPED_TRACE(c.caption);
        const int before = form.*c.counter;
        ASSERT_TRUE(form.ClickEntry(c.caption));
        EXPECT_EQ(form.*c.counter, before + 1);
    }
    // The tool bar shows no captions, so its entries show none either.
    ribbon::TRibbonEntry* filter = form.EntryOf(form.Filter);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->ShownCaption(), "");
    ASSERT_TRUE(form.ClickEntryOf(form.Filter));
    EXPECT_EQ(form.filterClicks, 1);
    // A button without handler and a hidden action stay out of the ribbon.
    EXPECT_EQ(form.Entry("Stumm"), nullptr);
    EXPECT_EQ(form.Entry("Verborgen"), nullptr);
    form.Close();
}

// A refill frees the items of the old pages. Their commands hold them weakly: a command
// run or refreshed between the refill and the new pages does nothing, and a command whose
// own handler refills the pages ends without touching what went.
TEST_F(RibbonTest, CommandsOfARefilledDescriptionDoNothing) {
    TRibbonTestForm form;
    form.Show();
    TNbxRibbon* ribbon = form.Ribbon();
    ASSERT_NE(ribbon, nullptr);
    TNbxRibbonMakerInterface* ri = Interface(form);
    ASSERT_NE(ri, nullptr);

    // The description empties: the old entries' commands have no item any more.
    ri->ClearGroups();
    ASSERT_TRUE(form.ClickEntry("Neu"));
    EXPECT_EQ(form.newClicks, 0);
    ribbon->UpdateClientPages(ri, ui::crpStandard);

    // A data change while the window describes itself refreshes the old pages mid-refill.
    form.duringFill = [&](ui::TNbxRibbonInterface*) { form.Data->DataChanged(); };
    vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_SHOW, form.Handle(), ui::crpStandard);
    form.duringFill = nullptr;
    EXPECT_GE(form.dataChanged, 1);
    ASSERT_TRUE(form.ClickEntry("Neu"));
    EXPECT_EQ(form.newClicks, 1);

    // The button's own handler shows the ribbon anew, which frees the command being run.
    form.Neu->OnClick = [&](vcl::TObject*) {
        ++form.newClicks;
        vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_SHOW, form.Handle(), ui::crpStandard);
    };
    ASSERT_TRUE(form.ClickEntry("Neu"));
    EXPECT_EQ(form.newClicks, 2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.ClickEntry("Neu"));
    EXPECT_EQ(form.newClicks, 3);
    form.Close();
}

// A data source is linked once however often the window is described.
TEST_F(RibbonTest, DataSourceLinksSurviveRefills) {
    ribbon::TDataSource* outliving = nullptr;
    auto keeper = std::make_unique<vcl::TComponent>(nullptr);
    int outlivingOwn = 0;
    {
        TRibbonTestForm form;
        outliving = new ribbon::TDataSource(keeper.get());
        outliving->SetName("DataSource2");
        outliving->OnDataChange = [&outlivingOwn](vcl::TObject*, const void*) { ++outlivingOwn; };
        form.duringFill = [&](ui::TNbxRibbonInterface* ri) {
            if (!ri->IsTest()) ri->AddDataSource(&form, outliving);
        };
        form.Show();
        for (int i = 0; i < 3; ++i)
            vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_SHOW, form.Handle(), ui::crpStandard);
        form.dataChanged = 0;
        form.Data->DataChanged();
        EXPECT_EQ(form.ownDataChanges, 1);
        EXPECT_EQ(form.dataChanged, 1);
        outliving->DataChanged();
        EXPECT_EQ(outlivingOwn, 1);
        EXPECT_EQ(form.dataChanged, 2);
        // A data source that goes before the window takes nothing with it.
        delete form.Data;
        form.Data = nullptr;
        vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_SHOW, form.Handle(), ui::crpStandard);
        form.Close();
    }
    // The window went: the data source that outlived it has its own handler back and tells
    // no window any more.
    outliving->DataChanged();
    EXPECT_EQ(outlivingOwn, 2);
}

TEST_F(RibbonTest, AWindowWithoutGroupsGetsNoRibbon) {
    TRibbonTestForm form(nullptr, false);
    form.Show();
    EXPECT_EQ(form.RibbonMode(), 2);
    EXPECT_NE(form.RibbonMaker(), 0u);
    EXPECT_EQ(form.Ribbon(), nullptr);
    EXPECT_EQ(Interface(form), nullptr);
    vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_SHOW, form.Handle(), ui::crpStandard);
    vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_UPDATE, form.Handle(), ui::crpStandard);
    EXPECT_EQ(form.Ribbon(), nullptr);
    EXPECT_EQ(vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_CANCLOSE, form.Handle()), 1);
    form.Close();
}

TEST_F(RibbonTest, WithoutClientRibbonsNoMakerIsMade) {
    suite.clientRibbons = false;
    TRibbonTestForm form;
    form.Show();
    EXPECT_EQ(form.RibbonMaker(), 0u);
    EXPECT_EQ(form.RibbonMode(), 0);
    EXPECT_EQ(form.Ribbon(), nullptr);
    EXPECT_TRUE(form.Panel->Visible());
    form.Close();
}

TEST_F(RibbonTest, MakerMessagesAboutCaptionsWidthsAndClosing) {
    TRibbonTestForm form;
    form.Show();
    TNbxRibbon* ribbon = form.Ribbon();
    ASSERT_NE(ribbon, nullptr);
    const vcl::HWND maker = form.RibbonMaker();
    // The window's caption goes to its client tabs.
    form.SetCaption("Neue Seite");
    EXPECT_EQ(ribbon->ClientTab(ui::crpStandard)->Caption, "Neue Seite");
    EXPECT_EQ(form.RibbonPageCaption(), "Neue Seite");
    const std::string doc = "Dokument 4711";
    vcl::SendMessage(maker, ui::WM_RIBBON_DOCUMENTNAME, form.Handle(), reinterpret_cast<vcl::LPARAM>(&doc));
    EXPECT_EQ(ribbon->DocumentName(), doc);
    // A name that is no control, or no name at all, changes nothing.
    const std::string notAControl = "ActionList1";
    EXPECT_EQ(vcl::SendMessage(maker, ui::WM_RIBBON_GROUPWIDTH, form.Handle(),
                               reinterpret_cast<vcl::LPARAM>(&notAControl)),
              0);
    vcl::SendMessage(maker, ui::WM_RIBBON_GROUPWIDTH, form.Handle(), 0);
    // An open drop-down menu keeps the window from closing.
    EXPECT_EQ(vcl::SendMessage(maker, ui::WM_RIBBON_CANCLOSE, form.Handle()), 1);
    auto* menu = new QMenu(ribbon->Widget());
    menu->addAction("Eintrag");
    menu->popup(QPoint(10, 10));
    EXPECT_EQ(vcl::SendMessage(maker, ui::WM_RIBBON_CANCLOSE, form.Handle()), 0);
    menu->close();
    delete menu;
    EXPECT_EQ(vcl::SendMessage(maker, ui::WM_RIBBON_CANCLOSE, form.Handle()), 1);
    form.Close();
}

TEST_F(RibbonTest, OptionButtonsAndPagesOfTheDescription) {
    TRibbonTestForm form;
    std::vector<int> optionClicks(4, 0);
    std::vector<std::unique_ptr<vcl::TButton>> options;
    form.duringFill = [&](ui::TNbxRibbonInterface* base) {
        auto* ri = static_cast<TNbxRibbonInterface*>(base);
        if (ri->IsTest()) return;
        for (std::size_t i = 0; i < options.size(); ++i)
            ri->AddOption(options[i].get(), 1);
    };
    for (int i = 0; i < 4; ++i) {
        options.push_back(std::make_unique<vcl::TButton>(nullptr));
        options.back()->SetCaption("Option " + std::to_string(i));
        options.back()->OnClick = [&optionClicks, i](vcl::TObject*) {
            ++optionClicks[static_cast<std::size_t>(i)];
        };
    }
    form.Show();
    TNbxRibbon* ribbon = form.Ribbon();
    ASSERT_NE(ribbon, nullptr);
    // Four option items: three buttons.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ribbon->OptionButtonState(i), crobMain) << i;
        ASSERT_NE(ribbon->CornerButton(i), nullptr);
    }
    ribbon->CornerButton(2)->click();
    EXPECT_EQ(optionClicks, (std::vector<int>{0, 0, 1, 0}));
    // Without option pages an update leaves them as they are.
    vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_UPDATE, form.Handle(), ui::crpEdit);
    EXPECT_EQ(ribbon->OptionButtonState(0), crobMain);
    // Only on the edit page: elsewhere the update hides all three.
    Interface(form)->SetOptionPages({ui::crpEdit});
    vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_UPDATE, form.Handle(), ui::crpStandard);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ribbon->OptionButtonState(i), crobHidden) << i;
    form.Close();
    options.clear();
}

TEST_F(RibbonTest, PagesAreBuiltOnlyWhenTheShownPageHasGroups) {
    vcl::TForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    TNbxRibbon ribbon(&form);
    vcl::TButton button(&form);
    button.OnClick = [](vcl::TObject*) {};
    ri.AddGroup("Nur hier", crpZusatz2, {})->AddButton(&button);
    ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
    EXPECT_EQ(ribbon.PageCount(), 0);
    ri.AddGroup(crgtHelp, crpStandard, {})->AddButton(&button);
    // Shown with its own page: one tab; the help group is never a ribbon group.
    ribbon.CreateClientPages(&ri, "Fenster", crpZusatz2);
    ASSERT_EQ(ribbon.PageCount(), 2);
    EXPECT_EQ(ribbon.ClientTab(crpStandard)->GroupCount(), 0);
    EXPECT_EQ(ribbon.ActivePage(), ribbon.ClientTab(crpZusatz2));
    EXPECT_FALSE(ribbon.ClientTab(crpStandard)->Visible);
    EXPECT_EQ(ribbon.ClientTab(crpZusatz2)->Caption, "Fenster");
    ribbon.DeleteClientPages(true);
    EXPECT_EQ(ribbon.PageCount(), 0);
}

TEST_F(RibbonTest, ACheckBoxRunTwiceIsBackAsItWas) {
    vcl::TForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    TNbxRibbon ribbon(&form);
    vcl::TCheckBox box(&form);
    int clicks = 0;
    TNbxRibbonIntItem* item = ri.AddGroup("Ansicht", crpStandard, {})->AddButton(&box);
    item->SetOnClick([&clicks](vcl::TObject*) { ++clicks; });
    ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
    TNbxClientAction* action = ribbon.ClientActionOf(item);
    ASSERT_NE(action, nullptr);
    action->Execute();
    EXPECT_TRUE(box.Checked());
    EXPECT_TRUE(action->Checked());
    action->Execute();
    EXPECT_FALSE(box.Checked());
    EXPECT_FALSE(action->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(RibbonTest, DataHighlightColoursFollowTheControls) {
    vcl::TForm form(nullptr);
    TNbxRibbon ribbon(&form);
    vcl::TPopupMenu menu(&form);
    auto* entry = new vcl::TMenuItem(&form);
    entry->SetCaption("Eintrag");
    menu.Items()->Add(entry);
    auto handler = [](vcl::TObject*) {};
    vcl::TButton withMenu(&form), plain(&form);
    withMenu.OnClick = plain.OnClick = handler;
    withMenu.SetPopupMenu(&menu);
    auto colours = [&](bool highlight) {
        suite.style["Ribbon/DataHighlight"] = highlight;
        TNbxRibbonInterface ri(&form);
        TNbxRibbonIntGroup* g = ri.AddGroup("Daten", crpStandard, {});
        TNbxRibbonIntItem* a = g->AddButton(&withMenu, {crisBoldToHighlight});
        TNbxRibbonIntItem* b = g->AddButton(&plain, {crisBoldToHighlight});
        ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
        std::vector<vcl::TColor> out;
        for (TNbxRibbonIntItem* item : {a, b})
            out.push_back(ribbon.FindActionClientItem(ribbon.ClientActionOf(item), "")->Color);
        vcl::TFont bold = plain.Font();
        bold.Style = vcl::fsBold;
        withMenu.SetFont(bold);
        plain.SetFont(bold);
        ribbon.UpdateClientPages(&ri, crpStandard);
        for (TNbxRibbonIntItem* item : {a, b})
            out.push_back(ribbon.FindActionClientItem(ribbon.ClientActionOf(item), "")->Color);
        withMenu.SetFont(vcl::TFont{});
        plain.SetFont(vcl::TFont{});
        ribbon.DeleteClientPages(false);
        return out;
    };
    // A command with a menu has its own colour; a bold button lights it up.
    EXPECT_EQ(colours(true),
              (std::vector<vcl::TColor>{0x008080, ribbon::clEntryDefault, 0x800080, 0x000080}));
    EXPECT_EQ(colours(false),
              (std::vector<vcl::TColor>{0x008080, ribbon::clEntryDefault, 0x008080, ribbon::clEntryDefault}));
}

// A button with a menu and no handler opens the menu as a drop-down: its entries are made
// from the menu each time it opens (after the window's own OnPopup), and run the menu items.
TEST_F(RibbonTest, DropDownsAreMadeFromTheWindowsMenu) {
    vcl::TForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    TNbxRibbon ribbon(&form);
    vcl::TPopupMenu menu(&form);
    std::vector<std::string> runs;
    auto item = [&](const char* caption) {
        auto* mi = new vcl::TMenuItem(&form);
        mi->SetCaption(caption);
        mi->OnClick = [&runs, caption](vcl::TObject*) { runs.push_back(caption); };
        menu.Items()->Add(mi);
        return mi;
    };
    item("&Liste");
    item("-");
    vcl::TMenuItem* late = item("Etiketten");
    late->SetVisible(false);
    int popups = 0;
    menu.OnPopup = [&](vcl::TObject*) {
        ++popups;
        late->SetVisible(true);  // the window decides when the menu opens
    };
    vcl::TButton button(&form);
    button.SetCaption("Drucken");
    button.SetPopupMenu(&menu);
    TNbxRibbonIntItem* printItem = ri.AddGroup("Ausgabe", crpStandard, {})->AddButton(&button);
    EXPECT_TRUE(printItem->Flags.Has(crisDropDown));
    ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
    ribbon::TRibbonEntry* entry = ribbon.FindActionClientItem(ribbon.ClientActionOf(printItem), "");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ButtonType, ribbon::TButtonType::DropDown);
    EXPECT_EQ(entry->Color, 0x008080);
    entry->Click();  // opens: the entries are made now
    EXPECT_EQ(popups, 1);
    ASSERT_EQ(entry->SubEntries.size(), 3u);
    EXPECT_EQ(entry->SubEntries[1]->Kind, ribbon::TEntryKind::Separator);
    EXPECT_EQ(entry->SubEntries[2]->ShownCaption(), "Etiketten");
    entry->SubEntries[0]->Click();
    entry->SubEntries[2]->Click();
    EXPECT_EQ(runs, (std::vector<std::string>{"&Liste", "Etiketten"}));
    // Opened again, the menu is read again.
    entry->Click();
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(entry->SubEntries.size(), 3u);
}

// The window's menu handler may describe the window anew while a drop-down opens: the entry
// that opened goes with the old pages, and neither the ribbon nor the bar touches it after.
TEST_F(RibbonTest, ADropDownWhoseMenuRefillsThePagesOpensNothingThatWent) {
    struct Case {
        const char* name;
        bool throughTheButtonsMenu;
    };
    for (const Case& c : {Case{"clicked as an entry", false}, Case{"opened as the button's menu", true}}) {
        SCOPED_TRACE(c.name);
        vcl::TForm form(nullptr);
        TNbxRibbonInterface ri(&form);
        TNbxRibbon ribbon(&form);
        vcl::TPopupMenu menu(&form);
        auto* list = new vcl::TMenuItem(&form);
        list->SetCaption("&Liste");
        int runs = 0;
        list->OnClick = [&runs](vcl::TObject*) { ++runs; };
        menu.Items()->Add(list);
        vcl::TButton button(&form);
        button.SetCaption("Drucken");
        button.SetPopupMenu(&menu);
        auto describe = [&] {
            ri.ClearGroups();
            ri.AddGroup("Ausgabe", crpStandard, {})->AddButton(&button);
            ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
        };
        describe();
        int popups = 0;
        menu.OnPopup = [&](vcl::TObject*) {
            if (++popups == 1) describe();
        };
        auto printEntry = [&] {
            return ribbon.FindEntry([](ribbon::TRibbonEntry* e) { return e->ShownCaption() == "Drucken"; });
        };
        auto open = [&](ribbon::TRibbonEntry* e) {
            if (!c.throughTheButtonsMenu) {
                e->Click();
                return true;
            }
            auto* b = qobject_cast<QToolButton*>(e->Widget());
            if (!b || !b->menu()) return false;
            emit b->menu()->aboutToShow();
            return true;
        };
        ribbon::TRibbonEntry* first = printEntry();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(open(first));
        EXPECT_EQ(popups, 1);
        // The new pages' entry opens as usual.
        ribbon::TRibbonEntry* again = printEntry();
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(open(again));
        EXPECT_EQ(popups, 2);
        ASSERT_EQ(again->SubEntries.size(), 1u);
        again->SubEntries[0]->Click();
        EXPECT_EQ(runs, 1);
    }
}

// Commands that stand for entries of a window's menu run the menu's handler before they are
// refreshed. When that handler describes the window anew, the refresh passes over what went.
TEST_F(RibbonTest, ARefreshWhoseMenuHandlerDescribesTheWindowAnewPassesOverWhatWent) {
    struct Case {
        const char* name;
        bool buildsNewPages;
    };
    for (const Case& c : {Case{"new pages", true}, Case{"the description emptied", false}}) {
        SCOPED_TRACE(c.name);
        vcl::TForm form(nullptr);
        TNbxRibbonInterface ri(&form);
        TNbxRibbon ribbon(&form);
        auto* menu = new vcl::TPopupMenu(&form);
        auto entry = [&](const char* caption) {
            auto* mi = new vcl::TMenuItem(&form);
            mi->SetCaption(caption);
            mi->OnClick = [](vcl::TObject*) {};
            menu->Items()->Add(mi);
            return mi;
        };
        vcl::TMenuItem* list = entry("Liste");
        vcl::TMenuItem* labels = entry("Etiketten");
        auto describe = [&] {
            ri.ClearGroups();
            TNbxRibbonIntGroup* g = ri.AddGroup("Ausgabe", crpStandard, {});
            g->AddMenuItem(list, -1);
            g->AddMenuItem(labels, -1);
            if (c.buildsNewPages) ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
        };
        describe();
        ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
        int popups = 0;
        menu->OnPopup = [&](vcl::TObject*) {
            if (++popups == 1) describe();
            labels->SetEnabled(false);
        };
        ribbon.UpdateClientPages(&ri, crpStandard);
        EXPECT_EQ(popups, 1) << "one menu, run once per refresh";
        // A later refresh follows the window's entries on the new pages; the old pages'
        // commands, whose items went, do nothing.
        ribbon.UpdateClientPages(&ri, crpStandard);
        EXPECT_EQ(popups, c.buildsNewPages ? 2 : 1);
        if (c.buildsNewPages) {
            ribbon::TRibbonEntry* e =
                ribbon.FindEntry([](ribbon::TRibbonEntry* x) { return x->ShownCaption() == "Etiketten"; });
            ASSERT_NE(e, nullptr);
            ASSERT_NE(e->Action(), nullptr);
            EXPECT_FALSE(e->Action()->Enabled());
        }
    }
}

TEST_F(RibbonTest, RadioGroupEntriesChooseOneAndTheRestGoesOff) {
    vcl::TForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    TNbxRibbon ribbon(&form);
    vcl::TRadioGroup group(&form);
    group.SetParent(&form);
    for (const char* c : {"Tag", "Woche", "Monat"})
        group.AddItem(c);
    group.SetItemIndex(0);
    int clicks = 0;
    group.OnClick = [&clicks](vcl::TObject*) { ++clicks; };
    TNbxRibbonIntItem* radio = ri.AddGroup("Zeitraum", crpStandard, {})->AddRadioGroup(&group);
    EXPECT_FALSE(group.Visible());
    ASSERT_EQ(radio->Items()->Count(), 3);
    ribbon.CreateClientPages(&ri, "Fenster", crpStandard);
    std::vector<TNbxClientAction*> actions;
    for (int i = 0; i < 3; ++i)
        actions.push_back(ribbon.ClientActionOf(radio->Items()->Item(i)));
    ASSERT_TRUE(actions[0] && actions[1] && actions[2]);
    EXPECT_EQ(actions[1]->Caption(), "Woche");
    EXPECT_EQ(actions[0]->Category(), "RadioGroup_1");
    EXPECT_TRUE(actions[0]->Checked());
    actions[2]->Execute();
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(actions[0]->Checked());
    EXPECT_TRUE(actions[2]->Checked());
}

TEST_F(RibbonTest, TheTextSearchPanelBecomesTheSearchGroup) {
    TRibbonTestForm form;
    auto* fts = new vcl::TPanel(&form);
    fts->SetName("Panel_FTSQuery");
    fts->SetParent(&form);
    fts->SetBounds(0, 0, 240, 90);
    auto* edit = new vcl::TEdit(&form);
    edit->SetName("NbxEdit_FTSQuery");
    edit->SetParent(fts);
    edit->SetBounds(2, 30, 200, 22);
    auto* go = new vcl::TButton(&form);
    go->SetName("Button_FTSQuery");
    go->SetParent(fts);
    go->SetBounds(2, 60, 80, 24);
    auto* label = new vcl::TLabel(&form);
    label->SetName("Label_Suche");
    label->SetParent(fts);
    auto* supplier = new vcl::TCheckBox(&form);
    supplier->SetName("CB_Lief");
    supplier->SetCaption("nur Lief beachten");
    supplier->SetParent(fts);
    supplier->SetBounds(50, 10, 120, 18);
    TNbxRibbonInterface ri(&form);
    TNbxRibbonIntGroup* group = ri.AddFTSPanel(fts);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Typ, crgtFTS);
    EXPECT_EQ(group->Caption, "Textsuche");
    ASSERT_EQ(group->Count(), 1);
    EXPECT_EQ(group->Item(0)->DockedControl, fts);
    EXPECT_EQ(fts->Tag(), 9999);
    EXPECT_EQ(fts->Height(), 68);
    EXPECT_FALSE(label->Visible());
    EXPECT_EQ(supplier->Caption(), "nur Lieferant beachten");
    EXPECT_EQ(supplier->Top(), 4);
    EXPECT_EQ(supplier->Left(), edit->Left());
    EXPECT_EQ(edit->Top(), supplier->Top() + supplier->Height());
    EXPECT_EQ(go->Top(), edit->Top() + edit->Height() + 2);
    EXPECT_LE(go->Top() + go->Height(), 68);
    // Without its edit the panel stays as it is.
    TRibbonTestForm bare;
    auto* empty = new vcl::TPanel(&bare);
    empty->SetName("P_FTS");
    EXPECT_EQ(ri.AddFTSPanel(empty), nullptr);

    // In the ribbon the panel is shown in its group, and a group width message sizes that group.
    form.acceptSearchPanel = true;
    form.Show();
    TNbxRibbon* ribbon = form.Ribbon();
    ASSERT_NE(ribbon, nullptr);
    ribbon::TRibbonEntry* entry = nullptr;
    ribbon::TRibbonGroup* shown = ribbon->FindRibbonGroupWithControl("Panel_FTSQuery", &entry);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Caption, "Textsuche");
    fts->SetWidth(300);
    const std::string name = "Panel_FTSQuery";
    vcl::SendMessage(form.RibbonMaker(), ui::WM_RIBBON_GROUPWIDTH, form.Handle(),
                     reinterpret_cast<vcl::LPARAM>(&name));
    EXPECT_EQ(entry->Width, 308);
    EXPECT_EQ(shown->Width, 300);
    form.Close();
}

TEST_F(RibbonTest, WindowsFramesKeepTheCustomFrameOff) {
    for (bool windowsFrames : {true, false}) {
        suite.style["Ribbon/UseWindowsFrames"] = windowsFrames;
        TRibbonTestForm form;
        form.Show();
        ASSERT_NE(form.Ribbon(), nullptr);
        EXPECT_EQ((form.Tag() & 0x40000000) != 0, windowsFrames);
        EXPECT_NE(form.Ribbon()->Tag() & static_cast<std::intptr_t>(0x80000000u), 0);
        form.Close();
    }
}

// The family style is there when its skin file is: the ribbon takes its colours, else the
// window colour. Once made, the style stays for the program run.
TEST_F(RibbonTest, TheFamilyStyleColoursTheRibbonWhenItsSkinIsThere) {
    const std::string skin = RibbonSkinFileName();
    EXPECT_EQ(skin, suite.DirEntry(runtime::deStyle) + "RibbonWindows.bmp");
    if (!GetRibbonVarloStyle()) {
        TRibbonTestForm plain;
        plain.Show();
        ASSERT_NE(plain.Ribbon(), nullptr);
        EXPECT_EQ(plain.Ribbon()->Colours().Background, vcl::clBtnFace);
        plain.Close();
    }
    rtl::WriteFileAtomic(skin, "BM");
    TRibbonTestForm form;
    form.Show();
    ASSERT_NE(form.Ribbon(), nullptr);
    EXPECT_TRUE(GetRibbonVarloStyle());
    const ribbon::TRibbonColours& c = form.Ribbon()->Colours();
    EXPECT_EQ(c.Background, 0xF2E6D4);
    EXPECT_EQ(c.GroupFont, 0x595453);
    EXPECT_EQ(c.ActiveTabFont, 0x5C534C);
    EXPECT_EQ(c.CaptionFont, 0xAA6A3E);
    form.Close();
}

TEST_F(RibbonTest, KeyTipsOfClientEntriesComeFromTheirCaptions) {
    for (bool on : {false, true}) {
        suite.style["Ribbon/UseKeyTips"] = on;
        TRibbonTestForm form;
        form.Show();
        ASSERT_NE(form.Entry("Neu"), nullptr);
        EXPECT_EQ(form.Entry("Neu")->KeyTip, on ? "N" : "");
        EXPECT_EQ(form.Entry("Drucken")->KeyTip, on ? "D" : "");
        form.Close();
    }
}

// Without the system's frames the window keeps its own text and the ribbon names the document.
TEST_F(RibbonTest, ACaptionWithTheRibbonsOwnFrameNamesTheDocument) {
    suite.style["Ribbon/UseWindowsFrames"] = false;
    TRibbonTestForm form;
    form.Show();
    ASSERT_NE(form.Ribbon(), nullptr);
    form.SetCaption("Angebot 4711");
    EXPECT_EQ(form.Caption(), "Angebot 4711");
    EXPECT_EQ(form.Ribbon()->DocumentName(), "Angebot 4711");
    EXPECT_EQ(form.Ribbon()->ClientTab(ui::crpStandard)->Caption, "Ribbon-Testfenster");
    form.Close();
}

class RibbonBarScreenshots : public RibbonTest {};

// The ribbon of the test window as the user sees it, on a real (virtual) display.
TEST_F(RibbonBarScreenshots, RibbonOfATestWindow) {
    const char* out = std::getenv("VELCON_SCREENSHOT_DIR");
    if (!out || !*out) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
    ASSERT_TRUE(rtl::ForceDirectories(out));
    TRibbonTestForm form;
    form.Show();
    ASSERT_NE(form.Ribbon(), nullptr);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QImage image = form.Widget()->grab().toImage();
    const std::string saved = rtl::IncludeTrailingPathDelimiter(out) + "launcher-ribbon.png";
    EXPECT_TRUE(image.save(QString::fromStdString(saved)));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() / 3; y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the ribbon looks empty";
    std::cout << "screenshot: " << saved << std::endl;
    form.Close();
}

}  // namespace
}  // namespace launcher
