// The upkeep of the group file on the test warehouse: moving a group to another kind, copying
// the groups of one kind, removing members of vanished articles. After each, every member is
// named by its article's reference row, every reference names a group that holds the article,
// and the lookups of the procedures find the groups of every member.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "documents/TabMat.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "ui/NbxTreeView.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

using testing::ArticleNr;

class TabLaRefMaintTest : public testing::WarehouseTest {
  protected:
    void SetUp() override {
        WarehouseTest::SetUp();
        BuildWarehouse();
        Grant(true);
    }
    void Grant(bool on) {
        for (int r : {runtime::urLagerEdit, runtime::urLagerPosDelete})
            options.UserRec()->RechteArray[r] = on;
    }

    struct TRow {
        std::string id, typ, prfx, nr, bezug, text;
        TLaRefPosArray entries;
    };
    // Every live row as a fresh instance reads it from the files (what was committed).
    std::vector<TRow> Rows() {
        std::vector<TRow> rows;
        TNbxLaRefTable t(services.dir);
        EXPECT_TRUE(t.Open());
        t.SetSpeedMode(true);
        for (std::uint32_t r = 1; r <= t.RecCount(); ++r) {
            if (!t.Go(r) || t.Engine().Deleted()) continue;
            TRow row{t.GetTrimString("ID"),
                     t.GetTrimString("TYP"),
                     t.GetTrimString("PRFX"),
                     t.GetTrimString("NR"),
                     t.GetString("BEZUG"),
                     t.GetTrimString("KURZTEXT"),
                     {}};
            t.GetPosArray_SpeedMode(&row.entries);
            rows.push_back(std::move(row));
        }
        t.SetSpeedMode(false);
        t.Close();
        return rows;
    }
    static std::string Member(const TLaRefPosRec& m) {
        return rtl::Trim(m.Ort.Str()) + "|" + m.Lief.Str() + "|" + m.Nr.Str() + "|" + m.Typ.Str();
    }
    // What does not agree between groups and reference rows, and the members whose groups the
    // procedures do not find.
    std::vector<std::string> Disagreements() {
        std::vector<std::string> out;
        std::vector<TRow> rows = Rows();
        std::map<std::string, const TRow*> byKey;
        for (const TRow& r : rows) {
            std::string key = LaRefKey(r.id, r.typ, r.prfx, r.nr);
            if (byKey.count(key)) out.push_back("zweimal: " + key);
            byKey[key] = &r;
        }
        auto names = [](const TRow& ref, const TRow& g) {
            for (const TLaRefPosRec& e : ref.entries)
                if (rtl::Trim(e.Ort.Str()) == g.prfx && e.Lief.Bytes() == "###" &&
                    rtl::UpperCase(rtl::Trim(e.Nr.Str())) == rtl::UpperCase(g.nr) && e.Typ.Str() == g.typ)
                    return true;
            return false;
        };
        for (const TRow& g : rows) {
            if (g.id != "G") continue;
            for (const TLaRefPosRec& m : g.entries) {
                auto it = byKey.find(LaRefBackKey(m));
                if (it == byKey.end() || !names(*it->second, g))
                    out.push_back("ohne Referenz: " + Member(m) + " in " + g.prfx + "/" + g.nr);
                if (!rtl::Trim(m.Ort.Str()).empty() && m.Typ.Str() != g.typ)
                    out.push_back("Art: " + Member(m) + " in " + g.typ + " " + g.prfx + "/" + g.nr);
                // The procedures find the groups of stock articles, and those of master-data
                // materials.
                char kind = g.typ[0];
                bool stock = !rtl::Trim(m.Ort.Str()).empty();
                if (!stock && kind != 'M') continue;
                TLaPosRec p{};
                p.Ort.AssignBytes(m.Ort.Bytes());
                p.Lief.AssignBytes(m.Lief.Bytes());
                p.Nr.AssignBytes(m.Nr.Bytes());
                TLaRefArray groups;
                bool found = FindGroupOfPosition(ref.get(), p, kind, false, nullptr) &&
                             FindGroupsOfPosition(ref.get(), p, kind, false, nullptr, false, nullptr, nullptr,
                                                  &groups) &&
                             std::any_of(groups.begin(), groups.end(), [&](const TLaRefRec& f) {
                                 return f.Nr.Str() == g.nr && rtl::Trim(f.Prfx.Str()) == g.prfx;
                             });
                if (!found) out.push_back("nicht gefunden: " + Member(m) + " in " + g.prfx + "/" + g.nr);
            }
        }
        for (const TRow& r : rows) {
            if (r.id != "R") continue;
            for (const TLaRefPosRec& e : r.entries) {
                auto it = byKey.find(LaRefKey("G", e.Typ.Str(), e.Ort.Str(), e.Nr.Str()));
                bool holds = it != byKey.end() &&
                             std::any_of(it->second->entries.begin(), it->second->entries.end(),
                                         [&](const TLaRefPosRec& m) {
                                             return LaRefBackKey(m) == LaRefKey(r.id, r.typ, r.prfx, r.nr);
                                         });
                if (!holds)
                    out.push_back("Referenz ohne Gruppe: " + r.typ + r.prfx + r.nr + " -> " + Member(e));
            }
        }
        return out;
    }
    // The members of a group as "Ort|Lief|Nr|Typ"; {"<fehlt>"} without the group.
    std::vector<std::string> Members(const std::string& typ, const std::string& prfx, const std::string& nr) {
        for (const TRow& r : Rows())
            if (r.id == "G" && r.typ == typ && r.prfx == prfx && r.nr == nr) {
                std::vector<std::string> v;
                for (const TLaRefPosRec& m : r.entries)
                    v.push_back(Member(m));
                return v;
            }
        return {"<fehlt>"};
    }
    bool HasRow(const std::string& id, const std::string& typ, const std::string& prfx,
                const std::string& nr) {
        for (const TRow& r : Rows())
            if (r.id == id && r.typ == typ && r.prfx == prfx && r.nr == nr) return true;
        return false;
    }
    void StandOn(const std::string& typ, const std::string& prfx, const std::string& nr) {
        ref->SetSpeedMode(true);
        EXPECT_TRUE(ref->GoToGroup(typ, LaPad(prfx, 3), nr));
        ref->SetSpeedMode(false);
    }
};

TEST_F(TabLaRefMaintTest, TheFixtureAgreesWithItself) {
    EXPECT_EQ(Disagreements(), std::vector<std::string>{});
}

TEST_F(TabLaRefMaintTest, WithoutTheWarehouseRightsNothingIsChanged) {
    const std::vector<TRow> before = Rows();
    struct Case {
        runtime::TUserRechte granted;  // the one right the user holds
        bool move, copy, orphans;      // what he may do with it
    };
    const Case cases[] = {
        {runtime::urLagerOpen, false, false, false},
        {runtime::urLagerEdit, true, true, false},
        {runtime::urLagerPosDelete, false, false, false},
    };
    for (const Case& c : cases) {
        Grant(false);
        options.UserRec()->RechteArray[c.granted] = true;
        EXPECT_EQ(LaGroupMaintenanceAllowed(TLaGroupMaintenance::Move, false), c.move) << int(c.granted);
        EXPECT_EQ(LaGroupMaintenanceAllowed(TLaGroupMaintenance::CopyAll, false), c.copy) << int(c.granted);
        EXPECT_EQ(LaGroupMaintenanceAllowed(TLaGroupMaintenance::DeleteOrphans, false), c.orphans)
            << int(c.granted);
    }
    // Refused: the runtime names the missing right, the file stays as it was.
    Grant(false);
    dialogs->Clear();
    StandOn("1", "002", "0000000005");
    EXPECT_FALSE(ref->MoveThis('U'));
    EXPECT_EQ(ref->CopyAll('M', 'L', true), -1);
    ref->DeleteOrphanPos(nullptr, nullptr, nullptr, pos.get());
    ASSERT_EQ(Messages().size(), 3u);
    for (const std::string& m : Messages())
        EXPECT_NE(m.find("\"Lager bearbeiten\""), std::string::npos) << m;
    const std::vector<TRow> after = Rows();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].typ + after[i].nr + std::to_string(after[i].entries.size()),
                  before[i].typ + before[i].nr + std::to_string(before[i].entries.size()));
    // Without a known user nothing is allowed.
    runtime::TVrOptions* keep = std::exchange(runtime::VrOptions, nullptr);
    Grant(true);
    EXPECT_FALSE(LaGroupMaintenanceAllowed(TLaGroupMaintenance::Move, true));
    runtime::VrOptions = keep;
}

TEST_F(TabLaRefMaintTest, AMovedGroupIsFoundUnderItsNewKindByEveryMember) {
    // M009 is in the storage groups "Regal B" at 002 and (a number of its own) at 001, and in
    // the stock group at 002; M007 is in both stock groups of number 0000000004.
    AddGroup("001", "0000000006", '1', "Regal A");
    AddStockMembers('1', "001", "0000000006", {{"001", 9}});
    AddStockMembers('U', "002", "0000000004", {{"002", 9}, {"002", 7}});
    ASSERT_EQ(Disagreements(), std::vector<std::string>{});

    StandOn("1", "002", "0000000005");
    const std::uint32_t recNo = ref->RecNo();
    const int order = ref->GetOrder();
    ASSERT_TRUE(ref->MoveThis('U'));
    EXPECT_EQ(ref->RecNo(), recNo);
    EXPECT_EQ(ref->GetOrder(), order);
    EXPECT_FALSE(ref->InSpeedMode());
    EXPECT_EQ(
        Members("U", "002", "0000000005"),
        (std::vector<std::string>{"002|ABC|" + ArticleNr(9) + "|U", "002|ABC|" + ArticleNr(11) + "|U"}));
    // The group at 001 of kind 1 keeps its kind in M009's reference row.
    TLaPosRec m9at1 = Position("001", ArticleNr(9), 0, 0);
    TLaRefRec g{};
    ASSERT_TRUE(FindGroupOfPosition(ref.get(), m9at1, '1', false, &g));
    EXPECT_EQ(g.Nr.Str(), "0000000006");

    // One of two stock groups of the same number: the other keeps its kind.
    StandOn("U", "001", "0000000004");
    ASSERT_TRUE(ref->MoveThis('1'));
    TLaPosRec m7at2 = Position("002", ArticleNr(7), 0, 0);
    ASSERT_TRUE(FindGroupOfPosition(ref.get(), m7at2, 'U', false, &g));
    EXPECT_EQ(g.Prfx.Str(), "002");
    EXPECT_EQ(Disagreements(), std::vector<std::string>{});

    // Master-data members: the reference rows of the materials follow the group.
    StandOn("M", "###", "0000000002");
    ASSERT_TRUE(ref->MoveThis('F'));
    EXPECT_EQ(Members("F", "###", "0000000002"),
              (std::vector<std::string>{"|ABC|" + ArticleNr(4) + "|M", "|ABC|" + ArticleNr(5) + "|M"}));
    EXPECT_EQ(Disagreements(), std::vector<std::string>{});

    // Nothing to move: the kind it has.
    StandOn("F", "###", "0000000002");
    EXPECT_FALSE(ref->MoveThis('F'));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TabLaRefMaintTest, CopyAllGivesTheCopiesNewNumbersParentsAndReferences) {
    // A free group with a material sub-group, and a stock member in "Bohrer".
    AddGroup("###", "0000000006", 'F', "Sonderposten");
    AddGroup("###", "0000000007", 'M', "Restposten", GroupKey("###", "0000000006"));
    AddArticleMembers("0000000007", {1});
    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000002"));
    ASSERT_TRUE(ref->AppendSubPos(Position("001", ArticleNr(10), 0, 0)));
    ref->SetSpeedMode(false);
    ASSERT_EQ(Disagreements(), std::vector<std::string>{});

    EXPECT_EQ(ref->CopyAll('M', 'L', true), 4);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(ref->Active());
    EXPECT_FALSE(ref->Exclusive);
    std::map<std::string, std::string> copies;  // new number -> text and parent number
    for (const TRow& r : Rows())
        if (r.id == "G" && r.typ == "L") copies[r.nr] = r.text + " < " + rtl::Trim(r.bezug.substr(3));
    // In tag order of the numbers: the highest number was 0000000007.
    EXPECT_EQ(copies, (std::map<std::string, std::string>{
                          {"0000000008", "Werkzeug < "},
                          {"0000000009", "Bohrer < 0000000008"},
                          {"0000000010", "Spiralbohrer < 0000000009"},
                          {"0000000011", "Restposten < 0000000006"},  // a parent of another kind stays
                      }));
    EXPECT_EQ(Members("L", "###", "0000000009"),
              (std::vector<std::string>{"|ABC|" + ArticleNr(4) + "|L", "|ABC|" + ArticleNr(5) + "|L",
                                        "001|ABC|" + ArticleNr(10) + "|L"}));
    // The originals are untouched; the services of the copied numbers have reference rows.
    EXPECT_EQ(Members("M", "###", "0000000002"),
              (std::vector<std::string>{"|ABC|" + ArticleNr(4) + "|M", "|ABC|" + ArticleNr(5) + "|M",
                                        "001|ABC|" + ArticleNr(10) + "|M"}));
    EXPECT_TRUE(HasRow("R", "L", "ABC", ArticleNr(1)));
    EXPECT_EQ(Disagreements(), std::vector<std::string>{});

    // Back again into the kind the services' reference rows are already there for: the rows
    // get the new groups added, none is made twice.
    // Each later copy overwrites the backup of the first after the question.
    dialogs->QueueAnswer(vcl::IDOK);
    EXPECT_EQ(ref->CopyAll('L', 'J', true), 4);
    dialogs->QueueAnswer(vcl::IDOK);
    EXPECT_EQ(ref->CopyAll('J', 'L', false), 4);
    EXPECT_EQ(Members("L", "###", "0000000017"), std::vector<std::string>{});
    EXPECT_EQ(Disagreements(), std::vector<std::string>{});
}

TEST_F(TabLaRefMaintTest, CopyAllTellsParentsOfOneNumberAtSeveralLocationsApart) {
    // Numbers are counted within a prefix: a material group of location 001 has the number of
    // "Bohrer", the parent of "Spiralbohrer".
    AddGroup("001", "0000000002", 'M', "Bohrer Halle 1");
    AddGroup("001", "0000000006", 'M', "Kleinbohrer", GroupKey("001", "0000000002"));
    ASSERT_EQ(ref->CopyAll('M', 'L', false), 5);
    std::map<std::string, std::string> copies;  // text -> parent key
    std::map<std::string, std::string> keys;    // text of the original -> key of its copy
    for (const TRow& r : Rows())
        if (r.id == "G" && r.typ == "L") {
            copies[r.text] = rtl::Trim(r.bezug);
            keys[r.text] = LaPad(r.prfx, 3) + r.nr;
        }
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies["Spiralbohrer"], keys["Bohrer"]);
    EXPECT_EQ(copies["Kleinbohrer"], keys["Bohrer Halle 1"]);
    EXPECT_EQ(copies["Bohrer"], keys["Werkzeug"]);
    // Every copy hangs under a group that exists.
    vcl::Application();
    vcl::TForm form{nullptr};
    auto* tree = new ui::TNbxTreeView(&form);
    ref->FillTreeView(tree, "TYP==\"L\"", false);
    EXPECT_EQ(tree->Count(), 5);
}

TEST_F(TabLaRefMaintTest, CopyAllRefusesWhatItCannotDo) {
    struct Case {
        char from, to;
    };
    for (const Case c : {Case{'M', 'M'}, Case{'M', 'U'}, Case{'U', 'M'}, Case{'1', 'J'}}) {
        dialogs->Clear();
        EXPECT_EQ(ref->CopyAll(c.from, c.to, true), -1) << c.from << c.to;
        EXPECT_EQ(Messages(), std::vector<std::string>{"Ungültige Parameter"});
    }
    // No group of the kind: nothing copied.
    dialogs->Clear();
    EXPECT_EQ(ref->CopyAll('J', 'L', true), 0);
    // The highest number cannot be counted on (the backup made just now is overwritten).
    AddGroup("###", "ZZZ", 'F', "Ohne Ziffer");
    dialogs->Clear();
    dialogs->QueueAnswer(vcl::IDOK);
    EXPECT_EQ(ref->CopyAll('M', 'L', true), -1);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "Kann höchste Nummer nicht incrementieren: ZZZ");
    EXPECT_TRUE(ref->Active());
    // The backup question answered with Cancel: nothing happens.
    dialogs->Clear();
    dialogs->QueueAnswer(vcl::IDCANCEL);
    EXPECT_EQ(ref->CopyAll('M', 'L', true), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Sicherungskopie"), std::string::npos);
    EXPECT_FALSE(HasRow("G", "L", "###", "ZZZ"));
}

TEST_F(TabLaRefMaintTest, DeleteOrphanPosRemovesWhatIsGoneAndRepairsTheRest) {
    // The master data knows the materials M001 and M003-M006; M002 is gone.
    documents::TNbxMatTable mat(services.dir);
    mat.AutoCreate = true;
    ASSERT_TRUE(mat.Open());
    mat.SetSpeedMode(true);
    for (int i : {1, 3, 4, 5, 6}) {
        ASSERT_TRUE(mat.AppendBlank());
        mat.ReplaceString("LIEFERANT", "ABC");
        mat.ReplaceString("MATNR", ArticleNr(i));
        mat.Commit();
    }
    mat.SetSpeedMode(false);
    // A query on the caller's material table hides nothing from the clean-up.
    ASSERT_GT(mat.Query("ALLTRIM(MATNR)==\"M001\"", false), 0);

    // M008 has left the warehouse; M011 is gone at 002 but still at 001. M007's reference row
    // is lost; "Werkzeug" names M003 twice.
    pos->SetSpeedMode(true);
    pos->SetOrder(1);
    for (const std::string& key :
         {LaKey({"001", "ABC", ArticleNr(8)}, 26), LaKey({"002", "ABC", ArticleNr(11)}, 26)}) {
        ASSERT_TRUE(pos->Seek(key));
        pos->Delete();
    }
    pos->SetSpeedMode(false);
    ref->SetSpeedMode(true);
    ref->SetOrder(kLaRefTagSTYPPRFXNR);
    ASSERT_TRUE(ref->Seek(LaRefKey("R", "*", "ABC", ArticleNr(7))));
    ref->Delete();
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000001"));
    TLaRefPosArray list;
    ref->GetPosArray_SpeedMode(&list);
    list.push_back(list[2]);
    list.back().Nr = rtl::LowerCase(ArticleNr(3));
    ref->SetPosArray(list);
    ASSERT_TRUE(ref->WritePosArray());
    ref->Commit();
    ref->SetSpeedMode(false);

    ref->DeleteOrphanPos(&mat, nullptr, nullptr, pos.get());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(ref->Active());
    EXPECT_EQ(Members("M", "###", "0000000001"),
              (std::vector<std::string>{"|ABC|" + ArticleNr(1) + "|M", "|ABC|" + ArticleNr(3) + "|M"}));
    EXPECT_FALSE(HasRow("R", "M", "ABC", ArticleNr(2)));
    EXPECT_EQ(Members("U", "001", "0000000004"), std::vector<std::string>{"001|ABC|" + ArticleNr(7) + "|U"});
    EXPECT_FALSE(HasRow("R", "*", "ABC", ArticleNr(8)));
    EXPECT_EQ(Members("1", "002", "0000000005"), std::vector<std::string>{"002|ABC|" + ArticleNr(9) + "|1"});
    // M011's reference row goes with its last group.
    EXPECT_FALSE(HasRow("R", "*", "ABC", ArticleNr(11)));
    EXPECT_TRUE(HasRow("R", "*", "ABC", ArticleNr(7)));
    EXPECT_EQ(Disagreements(), std::vector<std::string>{});
    // The caller's material table keeps its query.
    EXPECT_EQ(mat.RecCount(), 5u);
    EXPECT_TRUE(mat.Engine().HasQuery());
}

TEST_F(TabLaRefMaintTest, DeleteOrphanPosWithoutATableKeepsItsArticles) {
    // No material table: the material members stay, though no master data knows them; the
    // stock members are judged by the positions.
    pos->SetSpeedMode(true);
    pos->SetOrder(1);
    ASSERT_TRUE(pos->Seek(LaKey({"002", "ABC", ArticleNr(13)}, 26)));
    pos->Delete();
    pos->SetSpeedMode(false);
    ref->DeleteOrphanPos(nullptr, nullptr, nullptr, pos.get());
    EXPECT_EQ(Members("M", "###", "0000000001").size(), 3u);
    EXPECT_EQ(Members("U", "002", "0000000004"), std::vector<std::string>{});
    ref->DeleteOrphanPos(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Members("1", "002", "0000000005").size(), 2u);
    EXPECT_EQ(Disagreements(), std::vector<std::string>{});
}

}  // namespace
}  // namespace warehouse
