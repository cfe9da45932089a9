// The views of the article groups: the filter of the group tree, the update of one node, the
// member grid, the groups of an article in a list box and the marks of the groups of an article.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListBox.h"
#include "runtime/SuiteContext.h"
#include "tables/SrvProcs.h"
#include "tables/SrvTestServer_testutil.h"
#include "ui/NbxSGrid.h"
#include "ui/NbxTreeView.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

using testing::ArticleNr;

class TabLaRefViewsTest : public testing::WarehouseTest {
  protected:
    void SetUp() override {
        WarehouseTest::SetUp();
        vcl::Application();
        BuildWarehouse();
    }
    // The tree as indented "text|Info" lines.
    static std::vector<std::string> Lines(ui::TNbxTreeView& tree) {
        std::vector<std::string> lines;
        for (ui::TNbxTreeNode* n = tree.GetFirstNode(); n; n = ui::TNbxTreeView::GetNext(n)) {
            int depth = 0;
            for (auto* p = n->Parent(); p; p = p->Parent())
                ++depth;
            lines.push_back(std::string(2 * depth, ' ') + n->Text() + "|" + rtl::Trim(n->Info()));
        }
        return lines;
    }
    // The groups marked by SEL, as PRFX/NR.
    std::vector<std::string> Marked() {
        std::vector<std::string> out;
        ref->SetSpeedMode(true);
        for (bool more = ref->GoTop(); more && !ref->EOF_(); more = ref->Skip())
            if (ref->GetString("SEL") == "J")
                out.push_back(ref->GetTrimString("PRFX") + "/" + ref->GetTrimString("NR"));
        ref->SetSpeedMode(false);
        return out;
    }
    // Puts the table, in data-set mode, on a group.
    void StandOn(const std::string& typ, const std::string& prfx, const std::string& nr) {
        ref->SetSpeedMode(true);
        EXPECT_TRUE(ref->GoToGroup(typ, LaPad(prfx, 3), nr));
        ref->SetSpeedMode(false);
    }
    vcl::TForm form{nullptr};
};

TEST_F(TabLaRefViewsTest, AFilterIsAnExpressionOfTheEngineOrNoFilter) {
    auto* tree = new ui::TNbxTreeView(&form);
    struct Case {
        const char* filter;
        int nodes;  // -1: refused
    };
    const Case cases[] = {
        {"", 6},
        {"TYP==\"1\"", 1},
        {"LEFT(UPPER(KURZTEXT),5)==\"KABEL\"", 2},
        // Functions the engine does not know, texts that are no logical expression, unknown
        // fields: none of them becomes a filter.
        {"FILE(\"/etc/passwd\")", -1},
        {"RUN(\"rm -rf /\").or..T.", -1},
        {"KURZTEXT", -1},
        {"TYP==\"1\".and.", -1},
        {"NOSUCHFIELD==\"1\"", -1},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        ref->FillTreeView(tree, c.filter, false);
        if (c.nodes < 0) {
            EXPECT_EQ(tree->Count(), 0) << c.filter;
            ASSERT_EQ(Messages().size(), 1u) << c.filter;
            EXPECT_NE(Messages()[0].find("kein gültiger logischer Ausdruck"), std::string::npos);
            EXPECT_NE(Messages()[0].find(c.filter), std::string::npos);
        } else {
            EXPECT_EQ(tree->Count(), c.nodes) << c.filter;
            EXPECT_EQ(Messages(), std::vector<std::string>{}) << c.filter;
        }
    }

    // A refused filter does not reach the search server either.
    tables::TRemoteDirTest previous = tables::SetRemoteDirTest([](const std::string&) { return true; });
    {
        tables::testing::SrvTestServer server(3, "C ###0000000001;4;M;vom Server\r\n\r\n");
        rtl::WriteFileAtomic(runtime::Suite().DirEntry(ref->DirEntry) + "Srv.ini",
                             "Host=127.0.0.1\r\nPort=" + std::to_string(server.Port()) + "\r\n");
        dialogs->Clear();
        ref->FillTreeView(tree, "FILE(\"x\")", false);
        EXPECT_EQ(tree->Count(), 0);
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_EQ(server.Connections(), 0);
    }
    tables::SetRemoteDirTest(std::move(previous));
}

TEST_F(TabLaRefViewsTest, UpdateTreeViewRenamesOrAddsTheNodeOfTheCurrentRowAmongItsSiblings) {
    auto* tree = new ui::TNbxTreeView(&form);
    ref->FillTreeView(tree, "", false);
    // A new sub-group of "Werkzeug" that sorts before "Bohrer".
    AddGroup("###", "0000000006", 'M', "Akkuschrauber", GroupKey("###", "0000000001"));
    ref->UpdateTreeView(tree);
    // The stock group at 002 is renamed and moves behind "Regal B".
    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("U", "002", "0000000004"));
    ASSERT_TRUE(ref->RLock());
    ref->ReplaceString("KURZTEXT", "Trommeln");
    ref->Commit();
    ref->Unlock();
    ref->SetSpeedMode(false);
    ref->UpdateTreeView(tree);
    EXPECT_EQ(Lines(*tree), (std::vector<std::string>{
                                "Kabelrollen|0010000000004",
                                "Regal B|0020000000005",
                                "Trommeln|0020000000004",
                                "Werkzeug|###0000000001",
                                "  Akkuschrauber|###0000000006",
                                "  Bohrer|###0000000002",
                                "    Spiralbohrer|###0000000003",
                            }));
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Text(), "Trommeln");
    EXPECT_EQ(tree->Selected()->ImageIndex, 0);
    // A group whose parent has no node goes to the top level.
    AddGroup("###", "0000000007", 'F', "Lose", GroupKey("###", "0000000099"));
    ref->UpdateTreeView(tree);
    EXPECT_EQ(tree->Tree()->topLevelItemCount(), 5);
    EXPECT_EQ(tree->Selected()->Text(), "Lose");
    EXPECT_EQ(tree->Selected()->Parent(), nullptr);
}

TEST_F(TabLaRefViewsTest, TheMemberGridShowsStockUnitsAndWhatIsNoLongerThere) {
    auto* grid = new ui::TNbxStringGrid(&form);
    // The stock group at 001 with M007 and M008; M010 is at 001 as well, M099 nowhere. M008
    // leaves 001 but its stock row stays.
    AddStockMembers('U', "001", "0000000004", {{"001", 10}});
    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("U", "001", "0000000004"));
    ASSERT_TRUE(ref->AppendSubPos(Position("001", "M099", 0, 0)));
    ASSERT_TRUE(ref->AppendSubStammPos(Article('L', "ABC", "L001")));
    ref->SetSpeedMode(false);
    pos->SetSpeedMode(true);
    pos->SetOrder(1);
    ASSERT_TRUE(pos->Seek(LaKey({"001", "ABC", ArticleNr(8)}, 26)));
    pos->Delete();
    pos->SetSpeedMode(false);

    StandOn("U", "001", "0000000004");
    EXPECT_EQ(ref->FillPosGrid(grid, "0000000004", true, false, 9, false), 5);
    ASSERT_EQ(grid->RowCount(), 6);
    ASSERT_EQ(grid->ColCount(), 8);
    EXPECT_EQ(grid->Rows(0).ToStringList().Text(),
              "Bestand\r\nME\r\nOrt\r\nLief\r\nMaterial-Nr\r\nBezeichnung\r\nMittlerer EK\r\nGruppe\r\n");
    EXPECT_EQ(grid->ColWidths(5), 200);
    auto row = [&](int r) {
        std::string s;
        for (int c = 0; c < 8; ++c)
            s += grid->Cells(c, r) + (c < 7 ? "|" : "");
        return s;
    };
    EXPECT_EQ(row(1), "7,00||001|ABC|M007||7,00|0000000004");
    EXPECT_EQ(row(2), "0,00||001|ABC|M008|<in diesem Lagerort nicht (mehr) vorhanden>|0,00|0000000004");
    EXPECT_EQ(row(3), "10,00||001|ABC|M010||10,00|0000000004");
    EXPECT_EQ(row(4), "0,00||001|ABC|M099|<im gesamten Lager nicht (mehr) vorhanden>|0,00|0000000004");
    EXPECT_EQ(row(5), "0,00|||ABC|L001|<im gesamten Lager nicht (mehr) vorhanden>|0,00|0000000004");
    // The wanted row beyond the last is the last.
    EXPECT_EQ(grid->Row(), 5);

    // Material only: the service member is left out; a group without members keeps the title
    // row and one empty row; speed mode fills nothing.
    EXPECT_EQ(ref->FillPosGrid(grid, "G", true, false, 0, true), 4);
    EXPECT_EQ(grid->RowCount(), 5);
    AddGroup("###", "0000000006", 'F', "Leer");
    StandOn("F", "###", "0000000006");
    EXPECT_EQ(ref->FillPosGrid(grid, "0000000006", true, false, 1, false), 0);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_EQ(grid->Cells(0, 0), "Bestand");
    ref->SetSpeedMode(true);
    EXPECT_EQ(ref->FillPosGrid(grid, "0000000006", true, false, 1, false), 0);
    ref->SetSpeedMode(false);
}

TEST_F(TabLaRefViewsTest, TheListBoxNamesEveryGroupOfAnArticleAlsoThoseOfOneLocation) {
    auto* list = new vcl::TCustomListBox(&form);
    // M009 is in the storage group "Regal B" at 002; M001 in "Werkzeug" (all locations) and,
    // as a stock article at 001, in the stock group there.
    AddStockMembers('U', "001", "0000000004", {{"001", 1}});
    struct Case {
        std::string key;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"*ABC" + ArticleNr(9), {"1Regal B"}},
        {"*ABC" + ArticleNr(1), {"UKabelrollen"}},
        {"MABC" + ArticleNr(1), {"MWerkzeug"}},
        {"*ABC" + ArticleNr(20), {}},
    };
    for (const Case& c : cases) {
        ref->FillListBox(list, c.key);
        std::vector<std::string> items;
        for (int i = 0; i < list->Count(); ++i)
            items.push_back(list->Items(i));
        EXPECT_EQ(items, c.items) << c.key;
        EXPECT_EQ(list->ItemIndex(), c.items.empty() ? -1 : 0) << c.key;
    }
    // The item chosen before is chosen again when it is still listed.
    AddGroup("002", "0000000006", '1', "Regal C");
    AddStockMembers('1', "002", "0000000006", {{"002", 9}});
    ref->FillListBox(list, "*ABC" + ArticleNr(9));
    ASSERT_EQ(list->Count(), 2);
    list->SetItemIndex(1);
    const std::intptr_t chosen = list->Objects(1);
    ref->FillListBox(list, "*ABC" + ArticleNr(9));
    EXPECT_EQ(list->Objects(list->ItemIndex()), chosen);
    EXPECT_FALSE(ref->InSpeedMode());
}

TEST_F(TabLaRefViewsTest, MarksNameTheGroupsOfAStockArticleByPrefixAndNumber) {
    // Two stock groups share the number 0000000004 (at 001 and 002): M013 is in the one at 002
    // only; M009 is in the storage group at 002 and now in the one at 001 as well.
    AddStockMembers('U', "001", "0000000004", {{"001", 9}});
    TLaPosRec m13 = Position("002", ArticleNr(13), 0, 0);
    EXPECT_EQ(ref->makeSelection(&m13), 1);
    EXPECT_EQ(Marked(), std::vector<std::string>{"002/0000000004"});
    TLaPosRec m9 = Position("002", ArticleNr(9), 0, 0);
    EXPECT_EQ(ref->makeSelection(&m9), 2);
    EXPECT_EQ(Marked(), (std::vector<std::string>{"001/0000000004", "002/0000000004", "002/0000000005"}));
    TLaPosRec none = Position("002", ArticleNr(20), 0, 0);
    EXPECT_EQ(ref->makeSelection(&none), 0);
    EXPECT_EQ(ref->GetOrder(), kLaRefTagSPRFXNR);

    EXPECT_TRUE(ref->clearSelection());
    EXPECT_EQ(Marked(), std::vector<std::string>{});
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    // A group in use elsewhere: the warning, and -1.
    TNbxLaRefTable other(services.dir);
    ASSERT_TRUE(other.Open());
    other.SetSpeedMode(true);
    ASSERT_TRUE(other.GoToGroup("U", "002", "0000000004"));
    ASSERT_TRUE(other.RLock());
    EXPECT_EQ(ref->makeSelection(&m13), -1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Die Auswahl konnte nicht durchgeführt werden. Wahrscheinlich ist eine der Artikelgruppen in "
              "Bearbeitung.");
    other.Unlock();
}

}  // namespace
}  // namespace warehouse
