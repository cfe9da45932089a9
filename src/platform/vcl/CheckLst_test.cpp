/*
 * Drives a TCheckListBox on a real form and counts its two events. Changes made by code must leave
 * the check counter alone, while the simulated user toggle raises it once. The steps build on each
 * other, so the row numbers used late in the test depend on the earlier move.
 */
#include "platform/vcl/CheckLst.h"

#include <gtest/gtest.h>

#include "platform/vcl/Forms.h"

namespace vcl {
namespace {

TEST(CheckListBox, ChecksObjectsAndOrderMoveTogetherAndOnlyTheUserFiresTheCheckEvent) {
    Application();
    TForm form(nullptr);
    auto* list = new TCheckListBox(&form);
    list->SetParent(&form);
    int checks = 0, clicks = 0;
    list->OnClickCheck = [&](TObject*) { ++checks; };
    list->OnClick = [&](TObject*) { ++clicks; };
    list->AddItem("Nummer", 1, true);
    list->AddItem("Name", 2);
    list->AddItem("Ort", 3, true);
    list->SetChecked(1, true);
    EXPECT_EQ(checks, 0);

    list->SetItemIndex(2);
    EXPECT_EQ(clicks, 1);
    list->Move(2, 0);
    EXPECT_EQ(list->ItemIndex(), 0);  // the moved item stays current
    std::vector<std::string> texts;
    for (int i = 0; i < list->ItemCount(); ++i)
        texts.push_back(list->Items(i) + ":" + std::to_string(list->ItemObject(i)) +
                        (list->Checked(i) ? "+" : "-"));
    EXPECT_EQ(texts, (std::vector<std::string>{"Ort:3+", "Nummer:1+", "Name:2+"}));
    list->Move(0, 3);  // outside the list: nothing moves
    EXPECT_EQ(list->Items(0), "Ort");

    // Row 1 is "Nummer" since the move; it was added checked, so the toggle clears it.
    list->UserToggles(1);
    EXPECT_FALSE(list->Checked(1));
    EXPECT_EQ(checks, 1);
    list->SetItem(1, "Nr.");
    EXPECT_EQ(list->Items(1), "Nr.");
    // Changing a text also makes Qt report a changed item, yet the counter must stay at 1.
    EXPECT_EQ(checks, 1);
    list->SetItemIndex(9);
    EXPECT_EQ(list->ItemIndex(), -1);
}

}  // namespace
}  // namespace vcl
