// The derivation tree of a project: an offer with two follow-ups, a document whose reference was
// deleted, and a second fill on the same row.

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "platform/vcl/Forms.h"
#include "ui/NbxTreeView.h"

namespace documents {
namespace {

class TabDokTreeTest : public testing::RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        vcl::Application();
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtProj, "Pjjmm-nnnn");
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
        tree = new ui::TNbxTreeView(&form);
        tree->SetParent(&form);
    }
    struct Row {
        const char *id, *name, *bezugId, *bezugName, *projName, *typUndNr, *betreff;
        bool inRa;
    };
    void AddRows(TNbxDokumentTable& t, const std::vector<Row>& rows) {
        t.SetSpeedMode(true);
        for (const Row& r : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("ID", r.id);
            t.ReplaceString("NAME", r.name);
            t.ReplaceString("BEZUGID", r.bezugId);
            t.ReplaceString("BEZUGNAME", r.bezugName);
            t.ReplaceString("PROJNAME", r.projName);
            t.ReplaceString("TYPUNDNR", r.typUndNr);
            t.ReplaceString("BETREFF", r.betreff);
            t.ReplaceBoolean("INRA", r.inRa);
        }
        t.Commit();
        t.SetSpeedMode(false);
    }
    // Each node as depth, text and key, in tree order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> v;
        for (ui::TNbxTreeNode* n = tree->GetFirstNode(); n; n = ui::TNbxTreeView::GetNext(n)) {
            int depth = 0;
            for (auto* p = n->Parent(); p; p = p->Parent())
                ++depth;
            v.push_back(std::string(2 * depth, ' ') + n->Text() + " |" + n->Info());
        }
        return v;
    }
    vcl::TForm form{nullptr};
    ui::TNbxTreeView* tree = nullptr;
};

TEST_F(TabDokTreeTest, ProjectWithAnOfferAndTwoFollowUps) {
    auto reg = OpenRegister();
    AddRows(*reg, {
                      {"0", "PV90001", "", "", "", "Projekt", "Neubau Halle", false},
                      {"1", "AV90001", "0", "PV90001", "PV90001", "Angebot AV90001", "Halle", false},
                      {"2", "BV90001", "1", "AV90001", "PV90001", "Auftrag BV90001", "Halle", false},
                      {"3", "RV90001", "1", "AV90001", "PV90001", "Rechnung RV90001", "Halle", true},
                      // Its offer was deleted; it still belongs to the project.
                      {"3", "RV90002", "1", "AV90099", "PV90001", "Rechnung RV90002", "Nachtrag", true},
                      // Another project's offer stays out.
                      {"1", "AV90002", "0", "PV90002", "PV90002", "Angebot AV90002", "Fremd", false},
                  });
    TNbxDokumentTable main(services.dir);
    ASSERT_TRUE(main.Open());
    main.SetOrder(0);
    main.GoTop();
    ASSERT_EQ(main.GetString("NAME"), "PV90001     ");
    std::vector<ui::TNbxTreeNode*> ra;
    reg->SetOrder(3);
    reg->Go(6);
    reg->FillTreeView(main, *tree, &ra, false, false, false);
    const std::vector<std::string> expected = {
        "Projekt P2109-0001 Neubau Halle |0PV90001     ",
        "  Angebot AV90001 Halle |1AV90001     ",
        "    Auftrag BV90001 Halle |2BV90001     ",
        "    Rechnung RV90001 Halle |3RV90001     ",
        "  verlorene Dokumente (gelöschtes Bezugsdokument) |",
        "    Rechnung RV90002 Nachtrag |3RV90002     ",
    };
    EXPECT_EQ(Lines(), expected);
    ASSERT_EQ(ra.size(), 2u);
    EXPECT_EQ(ra[0]->Info(), "3RV90001     ");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ra[0]->Data()), 4u);
    EXPECT_EQ(tree->Item(4)->ImageIndex, 30);
    EXPECT_TRUE(tree->Item(1)->isExpanded());
    // The register's own position is given back.
    EXPECT_EQ(reg->GetOrder(), 3);
    EXPECT_EQ(reg->RecNo(), 6u);

    // A second fill on the same row keeps the selection; on another row it starts afresh.
    tree->SetSelected(tree->Item(3));
    reg->FillTreeView(main, *tree, &ra, true, false, false);
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Info(), "3RV90001     ");
    EXPECT_FALSE(tree->Item(1)->isExpanded());
    main.Go(2);
    reg->FillTreeView(main, *tree, &ra, false, false, false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Angebot 2109-0001 Halle |1AV90001     ",
                                                 "  Auftrag BV90001 Halle |2BV90001     ",
                                                 "  Rechnung RV90001 Halle |3RV90001     "}));
}

TEST_F(TabDokTreeTest, ShortNumbersDrawNoTree) {
    auto reg = OpenRegister();
    AddRows(*reg, {{"1", "A1", "", "", "", "Angebot", "kurz", false}});
    reg->GoTop();
    reg->FillTreeView(*reg, *tree, nullptr, false, false, false);
    EXPECT_EQ(tree->Count(), 0);
}

}  // namespace
}  // namespace documents
