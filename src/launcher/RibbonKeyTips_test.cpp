#include "launcher/RibbonKeyTips.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

std::vector<std::string> TabTips(const std::vector<TKeyTipPage>& pages) {
    std::vector<std::string> out;
    for (const auto& p : pages)
        out.push_back(p.KeyTip);
    return out;
}

std::vector<std::string> EntryTips(const TKeyTipPage& page) {
    std::vector<std::string> out;
    for (const auto& e : page.Entries)
        out.push_back(e.KeyTip);
    return out;
}

TEST(RibbonKeyTipsTest, TabLetters) {
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        V captions;
        V given;
        std::string appMenu;
        V expected;
    } cases[] = {
        {"the second tab takes the next free letter", {"Start", "Suche"}, {"", ""}, "", {"S", "U"}},
        {"a caption without letters gets none", {"Start", "123"}, {"", ""}, "", {"S", ""}},
        {"the application menu's letter is taken", {"Datei", "Start"}, {"", ""}, "d", {"A", "S"}},
        {"a given letter stays and is taken", {"Start", "Suche"}, {"", "s"}, "", {"T", "s"}},
        {"umlauts count, lower-case ones upper-cased", {"übersicht", "Über"}, {"", ""}, "", {"Ü", "B"}},
        {"other characters are skipped", {"ßé-Ablage", "Aß"}, {"", ""}, "", {"A", ""}},
        {"all letters used: none", {"AB", "BA", "A"}, {"", "", ""}, "", {"A", "B", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TKeyTipPage> pages;
        for (std::size_t i = 0; i < c.captions.size(); ++i)
            pages.push_back({c.captions[i], c.given[i], {}});
        AssignKeyTips(pages, c.appMenu, true);
        EXPECT_EQ(TabTips(pages), c.expected);
    }
}

TEST(RibbonKeyTipsTest, CommandLettersArePerPage) {
    std::vector<TKeyTipPage> pages = {
        {"Start",
         "",
         {{"&Speichern", ""},
          {"&Suchen", ""},  // "S" is used: first free letter of the caption
          {"Neu&", ""},     // "&" last: the caption's first free letter
          {"&1 Zeile", ""},
          {"Sichern", "Z"},  // keeps its letter, which is then taken
          {"Zurück", ""},
          {"SUN", ""}}},  // S, U, N all used
        {"Suche", "", {{"&Speichern", ""}}},
    };
    AssignKeyTips(pages, "", true);
    EXPECT_EQ(TabTips(pages), (std::vector<std::string>{"S", "U"}));
    EXPECT_EQ(EntryTips(pages[0]), (std::vector<std::string>{"S", "U", "N", "1", "Z", "R", ""}));
    EXPECT_EQ(EntryTips(pages[1]), (std::vector<std::string>{"S"})) << "letters are unique per page";
}

TEST(RibbonKeyTipsTest, OnePageOrOffTouchesOnlyThePagesConcerned) {
    auto make = [] {
        return std::vector<TKeyTipPage>{{"Start", "S", {{"Neu", "N"}}}, {"Benutzermenü", "", {{"Neu", ""}}}};
    };
    auto pages = make();
    AssignKeyTips(pages, "", true, 1);
    EXPECT_EQ(TabTips(pages), (std::vector<std::string>{"S", "B"}));
    EXPECT_EQ(EntryTips(pages[1]), (std::vector<std::string>{""})) << "one page: only its tab";

    pages = make();
    pages[1].KeyTip = "B";
    AssignKeyTips(pages, "", false, 0);
    EXPECT_EQ(TabTips(pages), (std::vector<std::string>{"", "B"}));
    EXPECT_EQ(EntryTips(pages[0]), (std::vector<std::string>{""}));

    pages = make();
    pages[1].KeyTip = "X";
    pages[1].Entries[0].KeyTip = "Y";
    AssignKeyTips(pages, "", false);
    EXPECT_EQ(TabTips(pages), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(EntryTips(pages[1]), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace launcher
