#include <gtest/gtest.h>

#include <memory>

#include "launcher/NbxRibbonInt.h"
#include "launcher/RibbonTestWindow_testutil.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"

namespace launcher {
namespace {

using testing::RibbonTest;
using testing::TRibbonTestForm;

class RibbonInterfaceTest : public RibbonTest {
  protected:
    // The window's description as the maker fills it, without showing the window.
    void Describe(TRibbonTestForm& form, TNbxRibbonInterface& ri) {
        vcl::SendMessage(form.Handle(), ui::WM_RIBBON_FILL, reinterpret_cast<vcl::WPARAM>(&ri), 0);
    }
    std::vector<std::string> Captions(const TNbxRibbonInterface& ri, TNbxRibbonPage page) {
        std::vector<std::string> out;
        for (int i = 0; i < ri.GetGroupCount(page); ++i)
            out.push_back(ri.GetGroups(page, i)->Caption);
        return out;
    }
};

TEST_F(RibbonInterfaceTest, TypedGroupsTakePageAndCaptionFromTheTable) {
    vcl::TForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    struct Case {
        TNbxRibbonGroupType typ;
        std::string caption;
        TNbxRibbonPage page;
        std::string expected;
    };
    for (const Case& c :
         {Case{crgtSave, "", crpEdit, ""}, Case{crgtMisc, "", crpStandard, "Weiteres"},
          Case{crgtPrint, "Listen", crpStandard, "Listen"}, Case{crgtFTS, "", crpStandard, "Textsuche"},
          Case{crgtSoftFilter, "", crpStandard, "Gehe zu"}, Case{crgtHelp, "", crpStandard, ""}}) {
        TNbxRibbonIntGroup* g = ri.AddGroup(c.typ, TNbxRibbonGroupFlags{}, c.caption);
        EXPECT_EQ(g->Page(), c.page) << c.expected;
        EXPECT_EQ(g->Caption, c.expected);
        EXPECT_EQ(g->Typ, c.typ);
    }
    // A page given with the type wins over the table's.
    EXPECT_EQ(ri.AddGroup(crgtSave, crpZusatz1, {})->Page(), crpZusatz1);
    // Captions are found whatever their case.
    EXPECT_EQ(ri.FindGroup("weiteres"), ri.FindGroup(crgtMisc));
    EXPECT_EQ(ri.FindGroup("Gibt es nicht"), nullptr);
}

TEST_F(RibbonInterfaceTest, GroupsGoBehindTheirSiblingOrAtTheEnd) {
    vcl::TForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    ri.AddGroup(crgtEdit, TNbxRibbonGroupFlags{}, "");
    ri.AddGroup(crgtMisc, TNbxRibbonGroupFlags{}, "");
    ri.AddGroup(crgtSave, TNbxRibbonGroupFlags{}, "");  // on the edit page
    // Behind the last group of the page: appended.
    ri.InsertGroupBehind(crgtMisc, crgtPrint, {});
    // Behind a group of another page: the table's page, at the end.
    ri.InsertGroupBehind(crgtSave, crgtActions, {});
    // Before the first: at the front.
    ri.InsertGroupBefore(crgtEdit, crgtFTS);
    EXPECT_EQ(Captions(ri, crpStandard),
              (std::vector<std::string>{"Textsuche", "Bearbeiten", "Weiteres", "Drucken", "Aktionen"}));
    EXPECT_EQ(ri.GetGroupCount(crpEdit), 1);
    // A missing sibling adds the group at the end.
    ri.InsertGroupBehind(crgtClose, crgtZusatz, {});
    EXPECT_EQ(Captions(ri, crpStandard).back(), "Zusatz");
}

TEST_F(RibbonInterfaceTest, MisplacedObjectsRaiseAndLeaveTheListsAlone) {
    vcl::TForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    TNbxRibbonIntGroup* g = ri.AddGroup(crgtMisc, TNbxRibbonGroupFlags{}, "");
    TNbxRibbonIntItem* item = g->AddText("eins");
    TNbxRibbonInterface other(&form);
    TNbxRibbonIntGroup* stranger = other.AddGroup(crgtMisc, TNbxRibbonGroupFlags{}, "");
    TNbxRibbonIntItem* strangerItem = stranger->AddText("fremd");
    auto message = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const rtl::Exception& e) {
            return std::string(e.what());
        }
        return std::string("(nichts)");
    };
    EXPECT_EQ(message([&] { ri.RemoveGroup(stranger); }),
              "TNbxRibbonInterface.RemoveGroup: Gruppe nicht gefunden!");
    EXPECT_EQ(message([&] { ri.DeleteGroup(stranger); }),
              "TNbxRibbonInterface.DeleteGroup: Gruppe nicht gefunden!");
    EXPECT_EQ(message([&] { g->MoveItem(strangerItem, 0); }),
              "TNbxRibbonIntGroup.MoveItem: Item nicht gefunden!");
    EXPECT_EQ(ri.GetGroupCount(crpStandard), 1);
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(stranger->Count(), 1);
    // A removed group belongs to the caller and is no longer on its page.
    std::unique_ptr<TNbxRibbonIntGroup> taken = ri.RemoveGroup(g);
    EXPECT_EQ(taken.get(), g);
    EXPECT_FALSE(ri.HasGroups());
    EXPECT_EQ(taken->Item(0), item);
}

TEST_F(RibbonInterfaceTest, ToolBarWithoutCaptionsBecomesARowGroup) {
    TRibbonTestForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    TNbxRibbonIntGroup* g = ri.AddToolBar(crpStandard, form.Bar, crtmAuto, {}, "", nullptr, nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Flags.Has(crgfDenyCaptions));
    EXPECT_TRUE(g->Flags.Has(crgfHorzAlign));
    EXPECT_FALSE(g->Flags.Has(crgfAutoRows));
    // Two spacers (the second on a new row), the first button on a new row; the leading
    // separator gives none and two in a row give one, a small one.
    ASSERT_EQ(g->Count(), 5);
    struct Expect {
        TNbxRibbonItemType typ;
        bool newRow;
        vcl::TComponent* control;
    };
    const std::vector<Expect> expected = {{critSpacer, false, nullptr},
                                          {critSpacer, true, nullptr},
                                          {critButton, true, form.Filter},
                                          {critSeparator, false, nullptr},
                                          {critButton, false, form.FindComponent("TB_Suchen")}};
    for (int i = 0; i < g->Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->Item(i)->Typ, expected[static_cast<std::size_t>(i)].typ);
        EXPECT_EQ(g->Item(i)->Flags.Has(crisNewRow), expected[static_cast<std::size_t>(i)].newRow);
        EXPECT_EQ(g->Item(i)->LinkedControl(), expected[static_cast<std::size_t>(i)].control);
    }
    EXPECT_TRUE(g->Item(3)->Flags.Has(crisSmallSeparator));
    // With captions: columns with automatic rows, no separators at all.
    form.Bar->SetShowCaptions(true);
    TNbxRibbonIntGroup* g2 =
        ri.AddToolBar(crpStandard, form.Bar, crtmAuto, {}, "Werkzeuge", nullptr, nullptr);
    EXPECT_TRUE(g2->Flags.Has(crgfAutoRows));
    EXPECT_FALSE(g2->Flags.Has(crgfDenyCaptions));
    ASSERT_EQ(g2->Count(), 2);
    EXPECT_EQ(g2->Item(0)->Caption(), "Filter");
    // Large buttons: the given flags on every button, separators of full size.
    TNbxRibbonIntGroup* g3 =
        ri.AddToolBar(crpStandard, form.Bar, crtmLargeButtons, {crisDenyCaption}, "", nullptr, nullptr);
    ASSERT_EQ(g3->Count(), 3);
    for (int i : {0, 2}) {
        EXPECT_TRUE(g3->Item(i)->Flags.Has(crisLarge)) << i;
        EXPECT_TRUE(g3->Item(i)->Flags.Has(crisDenyCaption)) << i;
        EXPECT_EQ(g3->Item(i)->Caption(), "") << i;
    }
    EXPECT_EQ(g3->Item(1)->Typ, critSeparator);
    EXPECT_FALSE(g3->Item(1)->Flags.Has(crisSmallSeparator));
    // A gallery holds the buttons; in menu mode a separator between them, never first.
    TNbxRibbonIntGroup* g4 =
        ri.AddToolBar(crpStandard, form.Bar, crtmSmallGalleryMenu, {}, "Ansichten", nullptr, nullptr);
    ASSERT_EQ(g4->Count(), 1);
    TNbxRibbonIntItem* gallery = g4->Item(0);
    EXPECT_EQ(gallery->Typ, critGallery);
    EXPECT_TRUE(gallery->Flags.Has(crisGalleryList));
    ASSERT_EQ(gallery->Items()->Count(), 3);
    EXPECT_EQ(gallery->Items()->Item(0)->LinkedControl(), form.Filter);
    EXPECT_EQ(gallery->Items()->Item(1)->Typ, critSeparator);
}

TEST_F(RibbonInterfaceTest, OneSwitchingButtonEnablesOnlyTheMatchingCommand) {
    TRibbonTestForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    ri.AddButtonPanel(form.Panel, false, true, nullptr, nullptr);
    TNbxRibbonIntGroup* save = ri.FindGroup(crgtSave);
    TNbxRibbonIntGroup* ok = ri.FindGroup(crgtOK);
    ASSERT_TRUE(save && ok);
    TNbxRibbonIntItem* sichern = save->Item(0);
    TNbxRibbonIntItem* okItem = ok->Item(0);
    EXPECT_EQ(sichern->Caption(), "&Sichern");
    EXPECT_EQ(okItem->Caption(), "OK");
    EXPECT_TRUE(okItem->Enabled());
    EXPECT_FALSE(sichern->Enabled());
    form.Ok->SetCaption("&Sichern");
    EXPECT_FALSE(okItem->Enabled());
    EXPECT_TRUE(sichern->Enabled());
    form.Ok->SetEnabled(false);
    EXPECT_FALSE(sichern->Enabled());
    // The groups in their order; the help group would be last but the window has no help button.
    EXPECT_EQ(ri.GetGroups(crpStandard, 0)->Typ, crgtOK);
    EXPECT_EQ(ri.GetGroups(crpStandard, 1)->Typ, crgtEdit);
    EXPECT_EQ(ri.GetGroups(crpStandard, 2)->Typ, crgtMisc);
    EXPECT_EQ(ri.GetGroups(crpStandard, 3)->Typ, crgtClose);
    // The misc group holds the usable rest: the printing button, not the one without handler.
    ASSERT_EQ(ri.GetGroups(crpStandard, 2)->Count(), 1);
    EXPECT_EQ(ri.GetGroups(crpStandard, 2)->Item(0)->LinkedControl(), form.Drucken);
    EXPECT_FALSE(form.Panel->Visible());
}

TEST_F(RibbonInterfaceTest, ItemsAnswerFromTheirControls) {
    TRibbonTestForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    TNbxRibbonIntGroup* g = ri.AddGroup(crgtMisc, TNbxRibbonGroupFlags{}, "");
    struct Case {
        const char* caption;
        std::string keyTip;
    };
    for (const Case& c : {Case{"&Neu", "N"}, Case{"Neu&", ""}, Case{"Sch&ließen", "L"}, Case{"&ändern", "Ä"},
                          Case{"Ohne", ""}}) {
        form.Neu->SetCaption(c.caption);
        TNbxRibbonIntItem* item = g->AddButton(form.Neu);
        EXPECT_EQ(item->KeyTip(), c.keyTip) << c.caption;
    }
    // The option buttons go into the option group and lose the option picture.
    form.Neu->SetName("Button_Optionen");
    TNbxRibbonIntItem* option = g->AddButton(form.Neu);
    form.ChangeItem(option);
    EXPECT_EQ(option->ParentGroup(), ri.OptionGroup());
    EXPECT_TRUE(option->Flags.Has(crisDenyGlyph));
    // A check box toggles from the ribbon; its item reads the state.
    vcl::TCheckBox box(&form);
    TNbxRibbonIntItem* check = g->AddButton(&box);
    EXPECT_EQ(check->Typ, critCheckBox);
    box.SetChecked(true);
    EXPECT_TRUE(check->Checked());
}

TEST_F(RibbonInterfaceTest, WhichButtonsQualify) {
    vcl::TForm form(nullptr);
    vcl::TPopupMenu menu(&form);
    auto handler = [](vcl::TObject*) {};
    auto* plain = new vcl::TButton(&form);
    auto* clicked = new vcl::TButton(&form);
    clicked->OnClick = handler;
    auto* withMenu = new vcl::TBitBtn(&form);
    withMenu->SetPopupMenu(&menu);
    auto* speed = new vcl::TSpeedButton(&form);
    speed->OnClick = handler;
    ribbon::TToolBar bar(&form);
    auto* sep = new ribbon::TToolButton(&form, &bar);
    sep->SetStyle(ribbon::TToolButtonStyle::tbsSeparator);
    auto* dropDown = new ribbon::TToolButton(&form, &bar);
    dropDown->SetDropdownMenu(&menu);
    auto* idle = new ribbon::TToolButton(&form, &bar);
    auto* panel = new vcl::TPanel(&form);
    const std::vector<std::pair<vcl::TComponent*, bool>> cases = {
        {plain, false}, {clicked, true},  {withMenu, true}, {speed, true},
        {sep, true},    {dropDown, true}, {idle, false},    {panel, false}};
    for (const auto& [c, usable] : cases)
        EXPECT_EQ(ui::IsRibbonButtonUsable(c), usable) << c->ClassName();
}

TEST_F(RibbonInterfaceTest, DataSourcesWithoutHandlerAndFieldChangesStayOut) {
    TRibbonTestForm form(nullptr);
    TNbxRibbonInterface ri(&form);
    ribbon::TDataSource silent(nullptr);
    EXPECT_EQ(ri.AddDataSource(&form, &silent), nullptr);
    vcl::TComponent* link = ri.AddDataSource(&form, form.Data);
    ASSERT_NE(link, nullptr);
    int field = 0;
    form.Data->DataChanged(&field);
    EXPECT_EQ(form.ownDataChanges, 1);
    EXPECT_EQ(form.dataChanged, 0);
    form.Data->DataChanged();
    EXPECT_EQ(form.ownDataChanges, 2);
    EXPECT_EQ(form.dataChanged, 1);
}

// Two windows follow one data source that neither owns. Whichever goes first, the other still
// hears of record changes, and once both went the data source runs its own handler alone.
TEST_F(RibbonInterfaceTest, TwoWindowsOnOneDataSourceGoInEitherOrder) {
    for (const bool firstLinkedGoesFirst : {true, false}) {
        SCOPED_TRACE(firstLinkedGoesFirst ? "the window that linked first goes first"
                                          : "the window that linked last goes first");
        vcl::TComponent keeper(nullptr);
        auto* ds = new ribbon::TDataSource(&keeper);
        int own = 0;
        ds->OnDataChange = [&own](vcl::TObject*, const void*) { ++own; };
        auto first = std::make_unique<TRibbonTestForm>(nullptr, false);
        auto last = std::make_unique<TRibbonTestForm>(nullptr, false);
        TNbxRibbonInterface firstRi(first.get());
        TNbxRibbonInterface lastRi(last.get());
        ASSERT_NE(firstRi.AddDataSource(first.get(), ds), nullptr);
        ASSERT_NE(lastRi.AddDataSource(last.get(), ds), nullptr);
        ds->DataChanged();
        EXPECT_EQ(own, 1);
        EXPECT_EQ(first->dataChanged, 1);
        EXPECT_EQ(last->dataChanged, 1);

        std::unique_ptr<TRibbonTestForm>& goes = firstLinkedGoesFirst ? first : last;
        std::unique_ptr<TRibbonTestForm>& stays = firstLinkedGoesFirst ? last : first;
        goes.reset();
        ds->DataChanged();
        EXPECT_EQ(own, 2);
        EXPECT_EQ(stays->dataChanged, 2) << "the window that stays still follows the data";

        stays.reset();
        ds->DataChanged();
        EXPECT_EQ(own, 3);
    }
}

TEST_F(RibbonInterfaceTest, ATestDescriptionStopsAtItsFirstGroup) {
    TRibbonTestForm form(nullptr);
    std::unique_ptr<TNbxRibbonInterface> test = TNbxRibbonInterface::CreateTest(&form);
    Describe(form, *test);
    EXPECT_TRUE(test->HasGroups());
    EXPECT_FALSE(test->MustContinue());
    // The action list made the one group; tool bars, panels and data sources were not reached.
    EXPECT_EQ(Captions(*test, crpStandard), (std::vector<std::string>{"Daten"}));
    EXPECT_TRUE(form.Bar->Visible());
    EXPECT_TRUE(form.Panel->Visible());
    TNbxRibbonInterface full(&form);
    Describe(form, full);
    EXPECT_TRUE(full.MustContinue());
    EXPECT_GT(full.GetGroupCount(crpStandard), 3);
}

}  // namespace
}  // namespace launcher
