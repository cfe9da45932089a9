/*
 * Drives both controls inside a form, first by code and then as a user would, and counts the
 * handler calls to show that only the latter fire.
 */
#include "platform/vcl/Groups.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include "platform/vcl/Forms.h"

namespace vcl {
namespace {

TEST(Groups, CodeSetsTheIndexSilentlyAndTheUsersChoiceFiresTheEvent) {
    Application();
    TForm form(nullptr);
    auto* rg = new TRadioGroup(&form);
    rg->SetParent(&form);
    for (const char* s : {"a", "b", "c"})
        rg->AddItem(s);
    int clicks = 0;
    rg->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(rg->ItemIndex(), -1);
    rg->SetItemIndex(2);
    EXPECT_EQ(rg->ItemIndex(), 2);
    rg->SetItemIndex(-1);
    EXPECT_EQ(rg->ItemIndex(), -1);
    // With three items the valid range is 0 to 2, so 7 counts as no choice, like -1.
    rg->SetItemIndex(7);
    EXPECT_EQ(rg->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
    rg->UserClicks(1);
    EXPECT_EQ(rg->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);

    auto* tc = new TTabControl(&form);
    tc->SetParent(&form);
    int changes = 0;
    // Set before the tabs are added, so the move from -1 to 0 at the first tab would be counted if
    // it were not muted.
    tc->OnChange = [&](TObject*) { ++changes; };
    for (const char* s : {"Alle", "Offen", "Erledigt"})
        tc->AddTab(s);
    EXPECT_EQ(tc->TabIndex(), 0);
    tc->SetTabIndex(2);
    EXPECT_EQ(tc->TabIndex(), 2);
    EXPECT_EQ(changes, 0);
    // The user's choice: the bar's current tab changes outside SetTabIndex.
    static_cast<QTabBar*>(tc->Widget())->setCurrentIndex(1);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vcl
