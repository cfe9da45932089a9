// The history selection's controls as a query record and as the filter the table builds from it.

#include "warehouse/LaHistAusw.h"
#include "warehouse/LaHistTexts.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

class LaHistAuswTest : public testing::WarehouseTest {};

TEST_F(LaHistAuswTest, DialogStatesGiveTheirQueryAndFilter) {
    TNbxLaHistTable t(services.dir);
    t.AutoCreate = true;
    ASSERT_TRUE(t.Open());
    rtl::TStringList kinds;
    FillHistQueryKinds(kinds, 1, true);
    auto kindAt = [&](int i) { return reinterpret_cast<std::intptr_t>(kinds.Objects(i)); };
    const std::string noHead = "(UPPER(ID)<>\"D\")";
    const std::string noDetails = "((UPPER(ID)<>\"X\").AND.(UPPER(ID)<>\"P\"))";
    struct Case {
        const char* what;
        std::function<void(TLaHistAuswState&)> set;
        bool hasFilter;
        std::function<void(const TLaHistQueryRec&)> check;
        std::string filter;
    };
    const std::vector<Case> cases = {
        {"nothing chosen", [](TLaHistAuswState&) {}, false,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.Ort.Str(), "");
             EXPECT_EQ(q.ID, laHQNoBst);  // the first entry of list mode 1
         },
         LaHistQueryKindTerm(laHQNoBst) + ".and." + noHead + ".and." + noDetails},
        {"location, supplier and staff 7",
         [](TLaHistAuswState& s) {
             s.ortIndex = 2;
             s.ortText = "002 Halle 2";
             s.liefIndex = 1;
             s.liefText = "ABC Werkzeughandel";
             s.persIndex = 3;
             s.persText = "7 Maria Muster";
         },
         true,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.Ort.Str(), "002");
             EXPECT_EQ(q.Lief.Str(), "ABC");
             EXPECT_EQ(q.Personal.Str(), "7");
         },
         "UPPER(LIEF)==PADR(\"ABC\",3,\" \").and.UPPER(ORT)==PADR(\"002\",3,\" "
         "\").and.UPPER(PERSONAL)==PADR(\"7\",9,"
         "\" \").and." +
             LaHistQueryKindTerm(laHQNoBst) + ".and." + noHead + ".and." + noDetails},
        // No blank within the first nine characters: no staff filter.
        {"staff entry without a number",
         [](TLaHistAuswState& s) {
             s.persIndex = 1;
             s.persText = "Mustermann";
         },
         true, [](const TLaHistQueryRec& q) { EXPECT_EQ(q.Personal.Str(), ""); },
         LaHistQueryKindTerm(laHQNoBst) + ".and." + noHead + ".and." + noDetails},
        {"receipts with their details and a delivery note",
         [&](TLaHistAuswState& s) {
             s.kindIndex = 2;
             s.kindObject = kindAt(2);
             s.fremdText = "ls-7";
         },
         true,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.ID, laHQZuAll);
             EXPECT_TRUE(q.ShowDetails);
             EXPECT_EQ(q.Fremd.Str(), "ls-7");
         },
         "UPPER(FREMD)==PADR(\"LS-7\",20,\" \").and." + LaHistQueryKindTerm(laHQZuAll) + ".and." + noHead},
        // Order mode: the chosen order's key is the outside reference, the delivery note is not.
        {"order mode",
         [&](TLaHistAuswState& s) {
             s.bestellOnly = true;
             s.fremdVisible = false;
             s.fremdText = "ignored";
             s.persVisible = false;
             s.bstVisible = true;
             s.bstName = "S2600004";
             FillHistQueryKinds(kinds, 2, true);
             s.kindObject = kindAt(0);
         },
         true,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.ID, laHQBst);
             EXPECT_EQ(q.Fremd.Str(), "S2600004");
         },
         "UPPER(FREMD)==PADR(\"S2600004\",20,\" \").and." + LaHistQueryKindTerm(laHQBst) + ".and." + noHead +
             ".and." + noDetails},
        {"service post-calculation wins over project mode",
         [&](TLaHistAuswState& s) {
             s.prjMode = s.servNakaMode = true;
             s.fremdVisible = false;
             FillHistQueryKinds(kinds, 3, true);
             s.kindIndex = 1;
             s.kindObject = kindAt(1);
         },
         true, [](const TLaHistQueryRec& q) { EXPECT_EQ(q.ID, laHQZuAll); },
         LaHistQueryKindTerm(laHQZuAll) + ".and." + noHead +
             ".and.((.NOT.(UPPER(PROJEKT)==PADR(\" \",12, \" "
             "\"))).AND.(KTREXPFLAG=0).AND.(((UPPER(ID)<>\"X\").AND."
             "(UPPER(ID)<>\"P\"))))"},
        {"project mode",
         [&](TLaHistAuswState& s) {
             s.prjMode = true;
             s.kindIndex = -1;
         },
         false, [](const TLaHistQueryRec& q) { EXPECT_EQ(q.ID, laHQAll); },
         noHead + ".and." + noDetails +
             ".and.((((UPPER(DOKUMENT)<>\"S\").or.(UPPER(TYP)==\"D\")).and.(RE_ID=0)))"},
    };
    for (const Case& c : cases) {
        FillHistQueryKinds(kinds, 1, true);
        TLaHistAuswState s;
        s.kindObject = kindAt(0);
        c.set(s);
        EXPECT_EQ(LaHistAuswHasFilter(s), c.hasFilter) << c.what;
        TLaHistQuery q = LaHistAuswQuery(s, {});
        c.check(q.Rec);
        t.BuildQuery(q);
        EXPECT_EQ(t.QueryStr, c.filter) << c.what;
        // The engine accepts the filter.
        EXPECT_TRUE(t.QueryByRecord(&q) || t.QueryCount() == 0) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{}) << c.what;
    }
}

}  // namespace
}  // namespace warehouse
