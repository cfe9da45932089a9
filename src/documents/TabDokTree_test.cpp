// The derivation tree of a project: an offer with two follow-ups, a document whose reference was
// deleted, and a second fill on the same row.

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "documents/TabDokArchiv_testutil.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"
#include "ui/NbxTreeView.h"

namespace documents {
namespace {

// Fills a real tree widget from small registers and compares it line by line. AddRows writes the
// rows past the numbering, FillTreeView draws them, and Lines turns the result into text showing
// depth, caption and key. The main table is a second opening of the register in the two larger
// tests, so the row the tree starts from stays put while the register itself is moved. The tests
// share the masks and the form set up here.
class TabDokTreeTest : public testing::RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        vcl::Application();
        // With this mask PV90001 is shown as P2109-0001: V stands for 2021, 9 for the month, and
        // 0001 is the running number.
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtProj, "Pjjmm-nnnn");
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
        tree = new ui::TNbxTreeView(&form);
        tree->SetParent(&form);
    }
    // bezugId and bezugName together are the key of the parent document and decide where a row
    // hangs; projName matters only for rows whose parent is not found.
    struct Row {
        const char *id, *name, *bezugId, *bezugName, *projName, *typUndNr, *betreff;
        bool inRa;
    };
    void AddRows(TNbxDokumentTable& t, const std::vector<Row>& rows) {
        // The rows are written with speed mode on and take their given keys as they stand; the
        // records are numbered in the order of the list, which the tests count on.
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
            // The depth is counted by climbing to the root, and each level indents the line by two
            // blanks.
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

// Covers the whole path on live rows: children by their reference, the collecting node for a lost
// one, the list of invoices, and what a repeated fill keeps or drops.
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
    // NAME comes back at its full width of 12, so the 7 characters are followed by 5 blanks. The
    // keys in the expected lines are padded the same way.
    ASSERT_EQ(main.GetString("NAME"), "PV90001     ");
    std::vector<ui::TNbxTreeNode*> ra;
    // An order and a record that the fill itself does not end on, so the check further down shows
    // that they were really put back.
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
    // Both invoices have INRA set. They are listed in the order they were added: the one found by
    // the walk first, the lost one after it.
    ASSERT_EQ(ra.size(), 2u);
    EXPECT_EQ(ra[0]->Info(), "3RV90001     ");
    // The invoice is the fourth row written, and the node's data is that record number, not an
    // address.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ra[0]->Data()), 4u);
    EXPECT_EQ(tree->Item(4)->ImageIndex, 30);
    EXPECT_TRUE(tree->Item(1)->isExpanded());
    // The register's own position is given back.
    EXPECT_EQ(reg->GetOrder(), 3);
    EXPECT_EQ(reg->RecNo(), 6u);

    // A second fill on the same row keeps the selection; on another row it starts afresh.
    tree->SetSelected(tree->Item(3));
    // With noExpand only the root is opened, so the offer below it stays closed although the fill
    // before had opened everything.
    reg->FillTreeView(main, *tree, &ra, true, false, false);
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Info(), "3RV90001     ");
    EXPECT_FALSE(tree->Item(1)->isExpanded());
    // Record 2 is the offer. Its tree has no collecting node, as the lost invoice names the
    // project and not this offer. The root's caption now follows the offer's mask, which has no P
    // in front.
    main.Go(2);
    reg->FillTreeView(main, *tree, &ra, false, false, false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Angebot 2109-0001 Halle |1AV90001     ",
                                                 "  Auftrag BV90001 Halle |2BV90001     ",
                                                 "  Rechnung RV90001 Halle |3RV90001     "}));
}

// Covers a chain that crosses between the two sources: a live project, an archived offer and order
// confirmation, and a live invoice that refers to the archived one.
TEST_F(TabDokTreeTest, DocumentsOfPastYearsComeFromTheArchive) {
    auto reg = OpenRegister();
    AddRows(*reg, {
                      {"0", "PV90001", "", "", "", "Projekt", "Neubau Halle", false},
                      {"1", "AV90001", "0", "PV90001", "PV90001", "Angebot AV90001", "Halle", false},
                      {"2", "BV90001", "1", "AV90001", "PV90001", "Auftrag BV90001", "Halle", false},
                      {"3", "RV90001", "2", "BV90001", "PV90001", "Rechnung RV90001", "Halle", true},
                      {"3", "RV90002", "1", "AV90099", "PV90001", "Rechnung RV90002", "Nachtrag", true},
                  });
    // The offer, its order confirmation and the lost invoice are of 2024 and go into the archive.
    const int years[] = {2025, 2024, 2024, 2025, 2024};
    reg->SetSpeedMode(true);
    for (std::uint32_t r = 1; r <= 5; ++r) {
        // The qualified name calls the base table's Go directly and passes over any override in
        // the register's class.
        ASSERT_TRUE(reg->tables::TNbxTable::Go(r));
        reg->ReplaceDate("DATUM", rtl::EncodeDate(years[r - 1], 3, 1));
    }
    ASSERT_TRUE(reg->Commit());
    reg->SetSpeedMode(false);
    ASSERT_TRUE(testing::RunArchiving(*reg, 2024));
    // Of five rows two are left, which makes the invoice record 2 from now on; the check on its
    // node data relies on that.
    ASSERT_EQ(reg->RecCount(), 2u);

    TNbxDokumentTable main(services.dir);
    ASSERT_TRUE(main.Open());
    main.SetOrder(0);
    main.GoTop();
    ASSERT_EQ(main.GetTrimString("NAME"), "PV90001");
    std::vector<ui::TNbxTreeNode*> ra;
    reg->FillTreeView(main, *tree, &ra, false, false, false);
    // Archived rows are marked in their caption, while their keys look the same as live ones. That
    // is why the live invoice still finds its archived parent.
    const std::vector<std::string> expected = {
        "Projekt P2109-0001 Neubau Halle |0PV90001     ",
        "  Angebot AV90001 Halle (Archiv) |1AV90001     ",
        "    Auftrag BV90001 Halle (Archiv) |2BV90001     ",
        "      Rechnung RV90001 Halle |3RV90001     ",
        "  verlorene Dokumente (gelöschtes Bezugsdokument) |",
        "    Rechnung RV90002 Nachtrag (Archiv) |3RV90002     ",
    };
    EXPECT_EQ(Lines(), expected);
    // Archived rows carry no record number.
    EXPECT_EQ(tree->Item(1)->Data(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tree->Item(3)->Data()), 2u);
    // Archived invoices belong to the list too, so a caller may meet nodes there that have no
    // data.
    ASSERT_EQ(ra.size(), 2u);
    EXPECT_EQ(ra[0]->Info(), "3RV90001     ");
    EXPECT_EQ(ra[1]->Info(), "3RV90002     ");
}

// A name of 2 characters is below the limit, so nothing is drawn, not even a root. The call also
// shows that the list of nodes may be left out and that the register may serve as its own main
// table.
TEST_F(TabDokTreeTest, ShortNumbersDrawNoTree) {
    auto reg = OpenRegister();
    AddRows(*reg, {{"1", "A1", "", "", "", "Angebot", "kurz", false}});
    reg->GoTop();
    reg->FillTreeView(*reg, *tree, nullptr, false, false, false);
    EXPECT_EQ(tree->Count(), 0);
}

}  // namespace
}  // namespace documents
