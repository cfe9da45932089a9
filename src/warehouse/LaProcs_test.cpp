// The shared procedures: numbers, keys, the table state, code lookups, the staff list, the
// history row of a deleted position and the lookups of positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/TabPers.h"
#include "platform/vcl/Application.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// A divisor whose magnitude is close to zero counts as zero, whatever its sign: 1 / 5e-8 gives the
// default 7 and 3 / -5e-8 gives the default 0. A zero dividend is an ordinary division, so 0 / 4
// gives 0 and not the default 1.
TEST(LaProcs, SafeDivideAndKeys) {
    struct Case {
        double dividend, divisor, def, result;
    } cases[] = {{1, 5e-8, 7, 7}, {1, -2, 7, -0.5}, {3, -5e-8, 0, 0}, {0, 4, 1, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SafeDivide(c.dividend, c.divisor, c.def), c.result) << c.divisor;
    // The parts are joined, put in upper case and filled with blanks to the length asked for:
    // "GU", "1  " and "X" make six characters, and two blanks bring them to 8. The part padded to
    // 3 keeps its inner blanks, so X stays in its column.
    EXPECT_EQ(LaKey({"gu", LaPad("1", 3), "x"}, 8), "GU1  X  ");
    // A key that is too long is cut at the end, so the result has the exact length here too.
    EXPECT_EQ(LaKey({"abcdef"}, 3), "ABC");
}

// The parts a position carries decide both the sort order and the layout of the key. Place and
// supplier take 3 characters each and the number 20: with place and supplier the key has 26
// characters, with one of them 23, with the number alone 20. An empty part is left out, not filled
// with blanks, which is why each combination needs an order of its own.
TEST(LaProcs, LookupKeyOfAPositionByWhatItCarries) {
    struct Case {
        const char *ort, *lief, *nr;
        int order;
        const char* key;
    } cases[] = {
        {"01", "", "4711", 7, "01 4711                "},
        {"001", "abc", "m1", 1, "001ABCM1                  "},
        {"", "ABC", "M1", 2, "ABCM1                  "},
        {"", "", "M1", 4, "M1                  "},
    };
    for (const Case& c : cases) {
        // Value-initialised for each case, so nothing from the case before can influence the
        // choice of the order.
        TLaPosRec p{};
        p.Ort = c.ort;
        p.Lief = c.lief;
        p.Nr = c.nr;
        TLaPosLookupKey k = PositionLookupKey(p);
        EXPECT_EQ(k.Order, c.order) << c.ort << "/" << c.lief;
        EXPECT_EQ(k.Key, c.key) << c.ort << "/" << c.lief;
    }
}

TEST(LaProcs, CodeLookups) {
    // "U" belongs to both group kinds while "1" belongs to the first alone, so the two checks
    // can't replace each other. An empty code belongs to neither.
    EXPECT_TRUE(IsLagerGroupKind("1"));
    EXPECT_TRUE(IsLagerGroupKind("U"));
    EXPECT_FALSE(IsLagerGroupKind("M"));
    EXPECT_FALSE(IsLagerGroupKind(""));
    EXPECT_TRUE(IsBestandGroupKind("U"));
    EXPECT_FALSE(IsBestandGroupKind("1"));
    TLaKatTypRec r{};
    // Asserted, because the next line reads the record that the lookup fills.
    ASSERT_TRUE(GetLaKatName("-", r));
    EXPECT_EQ(r.Kat.Str(), "-");
    EXPECT_FALSE(GetLaKatName("", r));
    EXPECT_FALSE(GetLaTypName("", r));
    EXPECT_EQ(ReservationTypeName("M"), "Manuelle Reservierung");
    // An unknown code yields a visible placeholder, not an empty text.
    EXPECT_EQ(ReservationTypeName("Q"), "<unbekannt>");
}

// The line is split at its blank, and the number is then cut to the 5 characters passed in. A
// blank after nine characters is still accepted and gives "12345"; after ten the line is refused.
// A missing number is refused as well, but a missing name is not: "12 " gives "12" and an empty
// name.
TEST(LaProcs, SplitNrAndName) {
    struct Case {
        const char* line;
        bool ok;
        const char *nr, *name;
    } cases[] = {
        {"4711 Meier", true, "4711", "Meier"},
        {"123456789 X", true, "12345", "X"},
        {"1234567890 X", false, "", ""},
        {" Meier", false, "", ""},
        {"12 ", true, "12", ""},
    };
    for (const Case& c : cases) {
        // New strings for each case, so the refused lines show that both results stay empty.
        std::string nr, name;
        EXPECT_EQ(SplitNrAndName(c.line, nr, 5, 30, name), c.ok) << c.line;
        EXPECT_EQ(nr, c.nr) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
    }
}

TEST(LaProcs, HistoryRowOfADeletedPosition) {
    TLaPosRec p{};
    p.Ort = "001";
    p.Lief = "ABC";
    p.Nr = "M1";
    p.Me = "Stk";
    p.KurzText = std::string(85, 'x');
    p.Ist = 5;
    p.MidEK = 2.5;
    // Deleting books the whole stock out: 5 on hand become a change of -5 and a new stock of 0.
    // The old value is the average price of one unit, 2.5, not 5 times 2.5. The short text of 85
    // characters is cut to 80.
    TLaHistRec h = DeleteHistoryRec(p);
    EXPECT_EQ(h.Kat.Str(), "D");
    EXPECT_EQ(h.Typ.Str(), "-");
    EXPECT_EQ(h.ID.Str(), "M");
    EXPECT_DOUBLE_EQ(h.BestandAend, -5);
    EXPECT_DOUBLE_EQ(h.BestandNeu, 0);
    EXPECT_DOUBLE_EQ(h.WertAlt, 2.5);
    EXPECT_EQ(h.Bez.Length(), 80u);
    // Without a history the row is not written, and the caller goes on.
    SetLaHistoryWriter(nullptr);
    EXPECT_FALSE(LaHistoryAvailable());
    EXPECT_FALSE(WriteDeleteHistory(p));
}

TEST(LaProcs, ArticlePickerCallRecord) {
    runtime::TBraskoCallRec r =
        ArticlePickerCall(77, true, true, "  Material auswählen ", std::string(300, 'x'));
    // Read as raw bytes, because the check below concerns an offset within the record, which a
    // member's name would not pin down.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    EXPECT_EQ(r.Owner, 77u);
    EXPECT_EQ(r.Caption.Str(), "Material auswählen");
    EXPECT_EQ(r.Flags, runtime::kBraskoCallEuro | runtime::kBraskoCallSecondFlag);
    // The search text is cut to 255 characters, the most a short string with a length byte can
    // hold; the 300 passed in must not run into the fields behind it.
    EXPECT_EQ(r.SuchText.Length(), 255u);
    EXPECT_EQ(bytes[386], 1);
    runtime::TBraskoCallRec plain = ArticlePickerCall(0, false, false, "", "");
    EXPECT_EQ(plain.Flags, 0);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&plain)[386], 0);
}

class LaProcsTableTest : public testing::WarehouseTest {};

TEST_F(LaProcsTableTest, PickersCallTheLibraryWithTheirKind) {
    vcl::Application();
    std::vector<std::string> seen;
    // Each picker is replaced by a function that notes its ordinal, the owner and the flags. The
    // ordinal is captured by value because the loop variable is gone when the picker is called;
    // the list is captured by reference so that all calls end up in one sequence.
    for (int ordinal : {runtime::ordBraskoDokumentDialog, runtime::ordBraskoVertragDialog,
                        runtime::ordBraskoMaterialDialog})
        lib.pickers[ordinal] = [&seen, ordinal](runtime::TBraskoCallRec* r) {
            seen.push_back(std::to_string(ordinal) + ":" + std::to_string(r->Owner) + ":" +
                           std::to_string(r->Flags));
            return true;
        };
    EXPECT_TRUE(PickProject(5, true));
    EXPECT_TRUE(PickDocument(5, runtime::dteAuft, false));
    EXPECT_TRUE(PickDocument(6, runtime::dtRng, false));
    EXPECT_TRUE(PickArticle(7, false, false, "Artikel", ""));
    // The project and the dtRng document share ordinal 22, while dteAuft goes to 35 and the
    // article to 12. Only the first call asks for euro, and only it carries the flag 256.
    EXPECT_EQ(seen, (std::vector<std::string>{"22:5:256", "35:5:0", "22:6:0", "12:7:0"}));
}

TEST_F(LaProcsTableTest, StaffListLeavesOutInactiveStaffAndThoseWhoLeft) {
    {
        // The table lives in a block of its own, so it is closed and destroyed before
        // FillStaffList reads the same folder.
        documents::TNbxPersTable staff(services.dir);
        staff.AutoCreate = true;
        ASSERT_TRUE(staff.Open());
        staff.SetSpeedMode(true);
        struct Row {
            const char *nr, *name;
            bool inaktiv;
            double austritt;
        } rows[] = {
            {"2", "Berger", false, 0},
            {"1", "Albers", false, kToday},       // leaves today: still listed
            {"3", "Claasen", false, kToday - 1},  // left yesterday
            {"4", "Dorn", true, 0},               // inactive
            {"5", "Ehlers", false, kToday + 30},
        };
        for (const Row& r : rows) {
            ASSERT_TRUE(staff.AppendBlank());
            staff.ReplaceString("NR", r.nr);
            staff.ReplaceString("NAME", r.name);
            staff.ReplaceBoolean("INAKTIV", r.inaktiv);
            staff.ReplaceDate("AUSTRITT", r.austritt);
        }
        staff.Commit();
        staff.SetSpeedMode(false);
        staff.Close();
    }
    rtl::TStringList list;
    ASSERT_TRUE(FillStaffList(list, "<alle>", " - ", services.dir));
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    EXPECT_EQ(lines, (std::vector<std::string>{"<alle>", "1 - Albers", "2 - Berger", "5 - Ehlers"}));
    // A folder without the table makes the call fail, yet the list is not left as it was: the four
    // lines from before are gone and a single one remains.
    EXPECT_FALSE(FillStaffList(list, "<alle>", " ", services.dir + "fehlt/"));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(LaProcsTableTest, PositionsOfAnArrayWithTheirStockGroups) {
    BuildWarehouse();
    // Needed for the group numbers expected below.
    pos->GetInGroup = true;
    TLaPosArray list = {Position("001", "M007", 0, 0), Position("001", "M001", 0, 0),
                        Position("003", "M001", 0, 0)};
    // Must be as long as the list of positions, since groups[i] belongs to list[i].
    TLaRefArray groups(3);
    // The result counts the positions found: 2 of 3, as 003/M001 does not exist. A miss does not
    // stop the run and shows in PosFound of its own entry.
    EXPECT_EQ(GetPositionsOfArray(pos.get(), list, &groups), 2);
    EXPECT_TRUE(list[0].PosFound);
    EXPECT_FALSE(list[2].PosFound);
    EXPECT_DOUBLE_EQ(list[0].Ist, 7);
    EXPECT_EQ(list[0].Group.Str(), "0000000004");
    EXPECT_EQ(groups[0].Nr.Str(), "0000000004");
    // A position that was found may still have no group, and its group then stays empty.
    EXPECT_TRUE(list[1].Group.IsEmpty());
    // A groups array of another length: the positions are looked up, no group is filled.
    TLaPosArray again = {Position("001", "M007", 0, 0)};
    TLaRefArray other(2);
    EXPECT_EQ(GetPositionsOfArray(pos.get(), again, &other), 1);
    EXPECT_TRUE(again[0].Group.IsEmpty());
    EXPECT_TRUE(other[0].Nr.IsEmpty());
    // A lookup with the article texts of the sum table.
    sum->SetSpeedMode(true);
    TLaPosRec p = Position("002", "M003", 0, 0);
    ASSERT_TRUE(GetThisPosition(pos.get(), p, true));
    EXPECT_TRUE(p.SumFound);
    EXPECT_DOUBLE_EQ(p.Ist, 6);
    sum->SetSpeedMode(false);
    // The failed lookup of 003/M001 is reported through PosFound and the count alone; no message
    // appears.
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace warehouse

namespace warehouse {
namespace {

class LaMatVariablesTest : public testing::WarehouseTest {};

TEST_F(LaMatVariablesTest, ArticleVariablesFromTheCostBlockOfTheCurrency) {
    vcl::Application();  // the RTF form is made by a text control
    runtime::TPositionRec a{};
    a.Lief_Gew = "ABC";
    a.Nr = "M001";
    a.Kurztext = "Kabel NYM 3x1,5";
    a.Zeit = 90;
    a.ListenPr = 19.5;
    a.EuListenPr = 10;
    a.InLager = true;
    a.AskSerNr = 'J';
    a.AnlageDat = kToday - 1;
    // Both cost blocks are filled, the second with half the amounts, so that reading the wrong
    // block shows in every price.
    for (int euro : {0, 1}) {
        runtime::TPosCurKosten& k = a.Kosten[euro];
        const double f = euro ? 0.5 : 1;
        k.MatEK = 4 * f;
        // Has a third decimal on purpose: 10.004 must come out as 10.00, and its half, 5.002, as
        // 5.00.
        k.MatVK[0] = 10.004 * f;
        k.MatVK[1] = 11 * f;
        k.MatVK[2] = 12 * f;
        k.GerVK = 1.5 * f;
        k.FremdVK = 2.5 * f;
        k.LohnsatzVK[0] = 40 * f;
        k.LohnsatzVK[1] = 50 * f;
        k.LohnsatzVK[2] = 60 * f;
    }
    struct Case {
        bool euro;
        std::map<std::string, std::string> values;  // a hundredfold, as recorded
    };
    // The other two totals follow the same sum: 75 + 11 + 4 = 90.00 at the rate of 50, and 90 + 12
    // + 4 = 106.00 at 60. In euro the first is 30 + 5 + 0.75 + 1.25 = 37.00. The list price comes
    // from a field of its own for each currency, so it is 10.00 and not half of 19.50.
    const Case cases[] = {
        // 90 minutes at 40, 10.00 of material, 1.50 of equipment and 2.50 outside: 74.00.
        {false,
         {{"Mat.Lief", "ABC"},
          {"Mat.Nr", "M001"},
          {"Mat.Kurztext", "Kabel NYM 3x1,5"},
          {"Mat.Zeit", "9000"},
          {"Mat.EK", "400"},
          {"Mat.VK1", "1000"},
          {"Mat.Lohnsatz3", "6000"},
          {"Mat.GesamtVK1", "7400"},
          {"Mat.GesamtVK2", "9000"},
          {"Mat.GesamtVK3", "10600"},
          {"Mat.ListenPreis", "1950"},
          {"Mat.InLager", "1"},
          {"Mat.HatSerienNr", "1"},
          {"Mat.AnlageDatum", "4609500"}}},
        {true,
         {{"Mat.EK", "200"}, {"Mat.VK1", "500"}, {"Mat.GesamtVK1", "3700"}, {"Mat.ListenPreis", "1000"}}},
    };
    for (const Case& c : cases) {
        testing::TRecordingTarget ll;
        DefineMatLLVariables(&ll, &a, "Mat", c.euro, nullptr);
        // Only the listed names are compared. A variable that was never defined reads as an empty
        // text and fails against its expected value.
        for (const auto& [name, value] : c.values)
            EXPECT_EQ(ll.values[name], value) << name << (c.euro ? " euro" : "");
    }

    // The question character: blank or none at all (a record of the master data) means no
    // serial numbers.
    for (char ask : {' ', '\0'}) {
        a.AskSerNr = ask;
        testing::TRecordingTarget ll;
        DefineMatLLVariables(&ll, &a, "Mat", false, nullptr);
        EXPECT_EQ(ll.values["Mat.HatSerienNr"], "0") << int(ask);
    }

    // The texts beside the record, only when the report uses them.
    TLaArticleTexts texts{"Mantelleitung, grau", "Nur ganze Ringe", "SN-1"};
    testing::TRecordingTarget used;
    DefineMatLLVariables(&used, &a, "Mat", false, &texts);
    EXPECT_EQ(used.values["Mat.Langtext"], "Mantelleitung, grau");
    // Searched for, not compared, because the RTF form wraps the text in markup.
    EXPECT_NE(used.values["Mat.LangtextRTF"].find("Mantelleitung, grau"), std::string::npos);
    EXPECT_EQ(used.values["Mat.Meldung"], "Nur ganze Ringe");
    EXPECT_EQ(used.values["Mat.SerienNr"], "SN-1");
    testing::TRecordingTarget unused;
    unused.unused = {"Mat.Langtext", "Mat.LangtextRTF"};
    DefineMatLLVariables(&unused, &a, "Mat", false, &texts);
    // Counted instead of read with [], which would itself insert the missing name.
    EXPECT_EQ(unused.values.count("Mat.Langtext"), 0u);
    EXPECT_EQ(unused.values.count("Mat.LangtextRTF"), 0u);
    EXPECT_EQ(unused.values["Mat.Meldung"], "Nur ganze Ringe");

    // Nothing without a report or a record.
    testing::TRecordingTarget none;
    DefineMatLLVariables(&none, nullptr, "Mat", false, &texts);
    // A null target must be tolerated too; that this call returns at all is the check.
    DefineMatLLVariables(nullptr, &a, "Mat", false, &texts);
    EXPECT_TRUE(none.values.empty());
}

}  // namespace
}  // namespace warehouse
