#include "launcher/RibbonLists.h"

#include <gtest/gtest.h>

#include "launcher/RibbonGroupRows.h"

namespace launcher {
namespace {

using QAT = std::vector<TQATEntry>;
using QAP = std::vector<TQAPEntry>;

// What a toolbar is written as, and what reading that text back restores.
TEST(RibbonListsTest, QuickAccessListsRoundTrip) {
    struct Case {
        const char* what;
        QAT toolbar;
        std::string text;
        QAT restored;
    } cases[] = {
        {"two visible commands and a hidden group",
         {{'A', true, "Save"}, {'A', true, "Print"}, {'G', false, "Weiteres"}},
         "A10000SAVE;A10000PRINT;G00000WEITERES",
         {{'A', true, "SAVE"}, {'A', true, "PRINT"}, {'G', false, "WEITERES"}}},
        {"an empty toolbar is a star, which empties the toolbar again", {}, "*", {}},
        {"entries without a name are left out, even when nothing else is left", {{'A', true, ""}}, "*", {}},
        {"captions lose their ampersand; a semicolon never splits an entry",
         {{'G', true, "&Ablage;Druck"}, {'A', false, "B_Neu"}},
         "G10000ABLAGE,DRUCK;A00000B_NEU",
         {{'G', true, "ABLAGE,DRUCK"}, {'A', false, "B_NEU"}}},
        {"umlauts are upper-cased",
         {{'G', true, "Übernehmen"}},
         "G10000ÜBERNEHMEN",
         {{'G', true, "ÜBERNEHMEN"}}},
        {"an entry without action is written but never restored",
         {{'B', true, "&Zurück"}, {'A', true, "Close"}},
         "B10000ZURÜCK;A10000CLOSE",
         {{'A', true, "CLOSE"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = FormatQATList(c.toolbar);
        EXPECT_EQ(text, c.text);
        auto restored = ParseQATList(text);
        ASSERT_TRUE(restored.has_value());
        EXPECT_EQ(*restored, c.restored);
    }
}

TEST(RibbonListsTest, QuickAccessValuesThatChangeNothingOrAreDamaged) {
    EXPECT_FALSE(ParseQATList("").has_value()) << "an empty value keeps the default toolbar";
    EXPECT_FALSE(ParseQATList("   ").has_value());
    EXPECT_EQ(ParseQATList(" * ").value(), QAT{});
    // Short entries, unknown kinds and doubled separators are skipped, the rest is kept.
    EXPECT_EQ(ParseQATList("A1000;;X10000FOO;A1;G00000X;A20000OPEN").value(),
              (QAT{{'G', false, "X"}, {'A', false, "OPEN"}}));
}

TEST(RibbonListsTest, CustomPageListsRoundTrip) {
    struct Case {
        const char* what;
        QAP page;
        std::string text;
        QAP restored;
    } cases[] = {
        {"no custom page", {}, "", {}},
        {"a command before any group, large",
         {{'A', true, "A11000Save"}},
         "A11000A11000SAVE",
         {{'A', true, "A11000SAVE"}}},
        {"groups keep their case; commands are upper-cased with their size",
         {{'G', false, "Meine Befehle"},
          {'A', true, "Save"},
          {'A', false, "Print"},
          {'G', false, "Zwei;Drei"},
          {'A', false, "open"}},
         "G10000Meine Befehle;A11000SAVE;A10000PRINT;G10000Zwei,Drei;A10000OPEN",
         {{'G', false, "Meine Befehle"},
          {'A', true, "SAVE"},
          {'A', false, "PRINT"},
          {'G', false, "Zwei,Drei"},
          {'A', false, "OPEN"}}},
        {"a group without caption is left out",
         {{'G', false, ""}, {'A', false, "X"}},
         "A10000X",
         {{'A', false, "X"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = FormatQAPList(c.page);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(ParseQAPList(text), c.restored);
    }
}

TEST(RibbonListsTest, RecentCommandListsRoundTrip) {
    EXPECT_EQ(FormatARCList({"Save", "", "Print"}), "A10000SAVE;A10000PRINT");
    EXPECT_EQ(ParseARCList("A10000SAVE;A10000PRINT").value(), (std::vector<std::string>{"SAVE", "PRINT"}));
    EXPECT_EQ(FormatARCList({}), "");
    EXPECT_EQ(ParseARCList("").value(), std::vector<std::string>{}) << "a blank value clears the list";
    EXPECT_FALSE(ParseARCList("*").has_value()) << "a star keeps the list";
}

TEST(RibbonGroupRowsTest, AutoRowsByCountOfSmallCommands) {
    struct Case {
        int count, rows;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 2}, {5, 0}, {6, 0}, {8, 2}, {10, 2}, {12, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AutoGroupRows(c.count), c.rows) << c.count << " commands";
}

}  // namespace
}  // namespace launcher
