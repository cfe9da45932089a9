// The additional-data tables: where each position type keeps its file, the query by the free
// texts and what a row hands to a transfer or a position record.

#include "documents/TabMLJOAdd.h"

#include <gtest/gtest.h>

#include "documents/DokTest_testutil.h"
#include "platform/rtl/Files.h"

namespace documents {
namespace {

class TabMLJOAddTest : public testing::DocumentsTest {};

// The listed types take their own file, while 0 and the unknown 'X' both have to end up at the
// material table.
TEST_F(TabMLJOAddTest, EachPositionTypeOpensItsOwnFileAndCreatesIt) {
    struct Case {
        char typ;
        runtime::TDirEntries dir;
        const char* file;
        const char* section;
    } cases[] = {
        {'M', runtime::deMat, "matadd.dbf", "MatAdd"}, {'L', runtime::deLst, "lstadd.dbf", "LstAdd"},
        {'J', runtime::deJum, "jumadd.dbf", "JumAdd"}, {'O', runtime::deLohn, "lohnadd.dbf", "LohnAdd"},
        {'G', runtime::deJum, "geradd.dbf", "GerAdd"}, {0, runtime::deMat, "matadd.dbf", "MatAdd"},
        {'X', runtime::deMat, "matadd.dbf", "MatAdd"}};
    for (const Case& c : cases) {
        // The directory name comes from the directory entry, so J and G meet in one directory and
        // M, 0 and X in another. ForceDirectories therefore has to accept a directory that is
        // already there.
        const std::string dir = services.dir + "d" + std::to_string(c.dir) + "/";
        ASSERT_TRUE(rtl::ForceDirectories(dir));
        services.dirs[c.dir] = dir;
        TNbxMLJOAddTable t(c.typ);
        EXPECT_EQ(t.PosTyp(), c.typ == 'X' ? 0 : c.typ);
        EXPECT_EQ(t.IniSection(), c.section) << c.typ;
        ASSERT_TRUE(t.Open()) << c.typ;
        EXPECT_TRUE(rtl::FileExists(dir + c.file)) << c.typ;
        // Puts the shared mapping back, so that a case does not depend on the one before it.
        services.dirs[c.dir] = services.dir;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TabMLJOAddTest, QueryByFreeTextsAndTheRecordsARowFills) {
    TNbxLstAddTable t(services.dir);
    ASSERT_TRUE(t.Open());
    // Each row serves one check: "abc" and "ABX" differ in case, "xab" holds the letters but not
    // at the start, and the last one has a quotation mark inside the value.
    struct Row {
        const char* nr;
        const char* z2;
        const char* z10;
    } rows[] = {{"L1", "abc", ""}, {"L2", "ABX", "rot"}, {"L3", "xab", "rot"}, {"L4", "2\" Rohr", ""}};
    for (const Row& r : rows) {
        ASSERT_TRUE(t.Append());
        t.ReplaceString("NR", r.nr);
        t.ReplaceString("ZUSATZ_2", r.z2);
        t.ReplaceString("ZUSATZ_10", r.z10);
        t.ReplaceString("KURZTEXT", std::string("Text ") + r.nr);
        t.ReplaceString("ME", "Std");
        ASSERT_TRUE(t.Post());
    }
    // Collects the numbers in the table's current order, so the comparisons below check order as
    // well as content.
    auto nrs = [&] {
        std::vector<std::string> out;
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.GetTrimString("NR"));
        return out;
    };
    TMLJOAddQueryRec q;
    q.Zusatz[1] = "AB";  // begins with, in any case
    EXPECT_TRUE(t.QueryByRecord(&q));
    EXPECT_EQ(nrs(), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(t.QueryStr, "UPPER(ZUSATZ_2)=\"AB\"");
    EXPECT_EQ(t.AuswStrings[0], "Zusatz 2 = AB");
    // Zusatz[1] is still set, so both terms must hold: L3 has "rot" but fails on "xab", which
    // leaves L2.
    q.Zusatz[9] = "Rot";
    EXPECT_TRUE(t.QueryByRecord(&q));
    EXPECT_EQ(nrs(), (std::vector<std::string>{"L2"}));
    EXPECT_EQ(t.QueryStr, "UPPER(ZUSATZ_2)=\"AB\".and.UPPER(ZUSATZ_10)=\"ROT\"");
    // Clears the two earlier terms; otherwise they would still narrow the search for the quotation
    // mark.
    q = {};
    q.Zusatz[1] = "2\" R";
    EXPECT_TRUE(t.QueryByRecord(&q));
    EXPECT_EQ(nrs(), (std::vector<std::string>{"L4"}));

    // The empty query lifts the restriction to L4, so that one step on from the first row reaches
    // L2.
    t.Query("", false);
    t.First();
    t.Next();
    TMLJOAddRec r{};
    t.RecToRecord(&r, false);
    EXPECT_EQ(r.Nr.Str(), "L2");
    EXPECT_EQ(r.Zusatz[1].Str(), "ABX");
    EXPECT_EQ(r.Zusatz[9].Str(), "rot");

    ASSERT_TRUE(t.Edit());
    t.AnsiStringToBlob("TXDATA", "Langer Text");
    ASSERT_TRUE(t.Post());
    runtime::TPositionRec pos{};
    // Starting values that differ from the row show that they really are replaced.
    pos.Kurztext = "alt";
    pos.ME = "m";
    t.UpdatePosRec(&pos);
    EXPECT_EQ(pos.Kurztext.Str(), "Text L2");
    EXPECT_EQ(pos.ME.Str(), "Std");
    EXPECT_EQ(pos.BlobSize, 12);  // one byte more for the missing closing zero
    EXPECT_EQ(pos.PBlob, 0u);
    EXPECT_EQ(t.TransTX, "Langer Text");
    // Passes if the call returns without touching anything.
    t.UpdatePosRec(nullptr);
}

}  // namespace
}  // namespace documents
