// Article groups: the member memo and its upgrade, members and back references after appends
// and deletes, the member-list cache, the lookups of the groups of a position, recursive
// deletes, cyclic trees and the group tree.

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteContext.h"
#include "tables/SrvProcs.h"
#include "tables/SrvTestServer_testutil.h"
#include "ui/NbxTreeView.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

using testing::ArticleNr;

// Both helpers leave speed mode switched off, so a test working in speed mode has to switch it on
// again after calling them.
class TabLaRefTest : public testing::WarehouseTest {
  protected:
    // The entries of a row on tag 3 as "Ort|Lief|Nr|ID|Typ"; empty when the row is missing.
    std::vector<std::string> Entries(const std::string& id, const std::string& typ, const std::string& prfx,
                                     const std::string& nr) {
        std::vector<std::string> v;
        ref->SetSpeedMode(true);
        ref->SetOrder(kLaRefTagSTYPPRFXNR);
        // A row without members gives an empty list, a missing row the single text "<fehlt>", so
        // the tests can tell the two apart.
        if (ref->Seek(LaRefKey(id, typ, prfx, nr)))
            for (const TLaRefPosRec& e : ref->GetPosArray())
                v.push_back(e.Ort.Str() + "|" + e.Lief.Str() + "|" + e.Nr.Str() + "|" + e.ID.Str() + "|" +
                            e.Typ.Str());
        else
            v.push_back("<fehlt>");
        ref->SetSpeedMode(false);
        return v;
    }
    bool GroupExists(const std::string& typ, const std::string& prfx, const std::string& nr) {
        ref->SetSpeedMode(true);
        // The prefix is padded to its three characters, so a short one such as "7" can be passed
        // as it is.
        bool found = ref->GoToGroup(typ, LaPad(prfx, 3), nr);
        ref->SetSpeedMode(false);
        return found;
    }
};

// An entry takes 168 bytes, and the decoder returns only whole ones: 167 bytes give none, 200 give
// one, and 400 give two with 64 bytes left over.
TEST(LaPosData, EntriesBackToBackWithTheUpgradeOfOlderOnes) {
    TLaRefPosRec old{};
    old.Ort = "001";
    old.Lief = "ABC";
    // The older form keeps the number in the reserve bytes, a length byte of 5 and then the five
    // characters, while Nr itself is empty.
    old.Reserve1[0] = 5;
    std::memcpy(old.Reserve1 + 1, "12345", 5);
    TLaRefPosRec now{};
    now.Nr = "4711";
    std::string bytes(reinterpret_cast<const char*>(&old), sizeof old);
    bytes.append(reinterpret_cast<const char*>(&now), sizeof now);
    struct Case {
        std::size_t length;
        std::size_t entries;
    } cases[] = {{0, 0}, {167, 0}, {200, 1}, {336, 2}, {400, 2}};
    for (const Case& c : cases) {
        // Lengths beyond the two entries are filled up with zero bytes, which must not turn into a
        // third entry.
        std::string memo = bytes.substr(0, std::min(c.length, bytes.size()));
        memo.resize(c.length, '\0');
        EXPECT_EQ(DecodePosData(memo).size(), c.entries) << c.length;
    }
    TLaRefPosArray list = DecodePosData(bytes);
    ASSERT_EQ(list.size(), 2u);
    // Decoding moves the number to Nr and resets the old length byte, so an entry is not upgraded
    // twice. The second entry, already in the new form, passes through unchanged.
    EXPECT_EQ(list[0].Nr.Str(), "12345");
    EXPECT_EQ(list[0].Reserve1[0], 0);
    EXPECT_EQ(list[1].Nr.Str(), "4711");
    // Written back in the new form.
    std::string written = EncodePosData(DecodePosData(bytes));
    ASSERT_EQ(written.size(), 336u);
    // Offsets are part of the stored format: Nr has its length at byte 40 and its text from 41,
    // and the old length byte at 8 is now zero.
    EXPECT_EQ(written[40], 5);
    EXPECT_EQ(written.substr(41, 5), "12345");
    EXPECT_EQ(written[8], 0);
}

TEST_F(TabLaRefTest, MembersAndBackReferencesOfTheWarehouse) {
    BuildWarehouse();
    // A member entry names the article by location, supplier and number; a back reference has the
    // same shape but holds the group's prefix in the first field.
    EXPECT_EQ(Entries("G", "U", "001", "0000000004"),
              (std::vector<std::string>{"001|ABC|M007|G|U", "001|ABC|M008|G|U"}));
    // A stock member's reference row has TYP "*"; a master-data material's "M".
    EXPECT_EQ(Entries("R", "*", "ABC", "M007"), std::vector<std::string>{"001|###|0000000004|G|U"});
    EXPECT_EQ(Entries("R", "M", "ABC", "M004"), std::vector<std::string>{"###|###|0000000002|G|M"});
    EXPECT_EQ(Entries("R", "*", "ABC", "M009"), std::vector<std::string>{"002|###|0000000005|G|1"});

    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("U", "001", "0000000004"));
    // The same stock position twice, and an article whose number differs only in case.
    EXPECT_TRUE(ref->AppendSubPos(Position("001", "M007", 0, 0)));
    // Appending a member that is already there reports success and adds nothing, so the count
    // stays at two.
    EXPECT_TRUE(ref->AppendSubPos(Position("001", "m007", 0, 0)));
    EXPECT_EQ(ref->GetPosArray().size(), 2u);
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000001"));
    EXPECT_TRUE(ref->AppendSubStammPos(Article('M', "ABC", "m001")));
    EXPECT_EQ(ref->GetPosArray().size(), 3u);
    // A second group of the article adds to its reference row.
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000002"));
    // M001 already belongs to group 0000000001, so its reference row must gain a second entry
    // instead of being replaced.
    EXPECT_TRUE(ref->AppendSubStammPos(Article('M', "ABC", "M001")));
    ref->SetSpeedMode(false);
    EXPECT_EQ(Entries("R", "M", "ABC", "M001"),
              (std::vector<std::string>{"###|###|0000000001|G|M", "###|###|0000000002|G|M"}));

    // Removing the last group of an article removes its reference row.
    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("U", "001", "0000000004"));
    EXPECT_TRUE(ref->DeleteSubPos(0, false));
    // Two members less the one just deleted leave index 0 only, so index 1 is out of range and is
    // refused.
    EXPECT_FALSE(ref->DeleteSubPos(1, false));
    ref->SetSpeedMode(false);
    EXPECT_EQ(Entries("G", "U", "001", "0000000004"), std::vector<std::string>{"001|ABC|M008|G|U"});
    EXPECT_EQ(Entries("R", "*", "ABC", "M007"), std::vector<std::string>{"<fehlt>"});
    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000002"));
    // New members go to the end of the list, so the last index is the M001 appended above.
    int last = static_cast<int>(ref->GetPosArray().size()) - 1;
    EXPECT_TRUE(ref->DeleteSubPos(last, false));
    ref->SetSpeedMode(false);
    // The article is still in the other group, so its reference row stays with one entry.
    EXPECT_EQ(Entries("R", "M", "ABC", "M001"), std::vector<std::string>{"###|###|0000000001|G|M"});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// A membership is stored twice, in the group's row and in the article's reference row. When the
// second cannot be written, the append has to report failure and leave the reference row as it
// was.
TEST_F(TabLaRefTest, ABackReferenceThatCannotBeWrittenFailsTheMemberAppend) {
    BuildWarehouse();
    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000001"));
    // Makes sure that the article has a reference row for the other process to lock.
    ASSERT_TRUE(ref->AppendSubStammPos(Article('M', "ABC", "M001")));
    ref->SetSpeedMode(false);
    // Another user holds the article's reference row.
    const std::string path = ref->DBFFileName();
    // Two signals set the order: the append waits until the lock is held, and the lock is held
    // until the append has been tried.
    tables::testing::Signal locked, done;
    pid_t child = tables::testing::Spawn([&]() {
        // The exit code tells what happened: 4 when the row was not found, 3 when its lock was
        // refused, 0 when the lock was held.
        int result = 4;
        xbase::Table other;
        if (other.Open(path))
            for (std::uint32_t r = 1; r <= other.RecordCount() && result == 4; ++r)
                if (other.Go(r) && rtl::Trim(other.GetString("ID")) == "R" &&
                    rtl::Trim(other.GetString("NR")) == "M001")
                    result = other.RLock() ? 0 : 3;
        // Posted on failure as well, so the parent does not wait in vain; the exit code checked
        // below then fails the test.
        locked.Post();
        done.WaitFor();
        return result;
    });
    ASSERT_TRUE(locked.WaitFor());
    ref->SetSpeedMode(true);
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000002"));
    EXPECT_FALSE(ref->AppendSubStammPos(Article('M', "ABC", "M001")));
    ref->SetSpeedMode(false);
    done.Post();
    // Waiting for the child first means its lock is gone before the row is read, and the 0 proves
    // that the append really met a locked row.
    EXPECT_EQ(tables::testing::Wait(child), 0);
    EXPECT_EQ(Entries("R", "M", "ABC", "M001"), std::vector<std::string>{"###|###|0000000001|G|M"});
}

TEST_F(TabLaRefTest, MemberOperationsInTheWrongModeSaySo) {
    BuildWarehouse();
    ASSERT_TRUE(ref->GoToGroup("U", "001", "0000000004"));
    // Edit mode is neither speed mode nor browse mode, so all four calls below must refuse.
    ASSERT_TRUE(ref->Edit());
    EXPECT_FALSE(ref->AppendSubPos(Position("001", "M010", 0, 0)));
    EXPECT_FALSE(ref->AppendSubStammPos(Article('M', "ABC", "M010")));
    EXPECT_FALSE(ref->DeleteSubPos(0, false));
    // The index lookup answers -1 here, so the message is what tells the wrong mode from a member
    // that is not in the list.
    EXPECT_EQ(ref->GetSubPosIndex("001ABCM007"), -1);
    ref->Cancel();
    // One message for each refused call, in call order. The texts differ: two operations need
    // speed mode, the other two also work in browse mode.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  LaInternalErrorText("AppendSubPos kann nur im SpeedMode ausgeführt werden"),
                  LaInternalErrorText("AppendSubPos kann nur im SpeedMode oder BrowseMode ausgeführt werden"),
                  LaInternalErrorText("DeleteSubPos kann nur im SpeedMode oder BrowseMode ausgeführt werden"),
                  LaInternalErrorText("GetSubPosIndex kann nur im SpeedMode ausgeführt werden"),
              }));
    // In browse mode a master-data member is added by a post of the row.
    EXPECT_TRUE(ref->AppendSubStammPos(Article('L', "ABC", "L1")));
    // The reference row has the article's own kind "L" in its key, while its entry names the group
    // with kind U.
    EXPECT_EQ(Entries("R", "L", "ABC", "L1"), std::vector<std::string>{"001|###|0000000004|G|U"});
}

TEST_F(TabLaRefTest, TheCacheHandsOutCopiesAndKeysInsertedRowsApart) {
    BuildWarehouse();
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000001"));
    TLaRefPosArray copy = ref->GetPosArray();
    ASSERT_EQ(copy.size(), 3u);
    // Clearing the copy must not touch the cached list, which still has its three members on the
    // next call.
    copy.clear();
    EXPECT_EQ(ref->GetPosArray().size(), 3u);
    // For a stored row the key is its record number; the inserted row further down has none yet
    // and gets a negative key instead.
    EXPECT_EQ(ref->CacheKey(), static_cast<std::int64_t>(ref->RecNo()));
    TLaRef held = ref->ReadRef();
    EXPECT_EQ(held.Rec.PosCount, 3);
    // The record carries the member count but no address of the list, so a held record cannot
    // point into a cache that has since changed.
    EXPECT_EQ(held.Rec.PPosArray, 0u);
    ASSERT_TRUE(ref->Append());
    EXPECT_TRUE(ref->GetPosArray().empty());
    // After the Cancel below the key is -1, so an inserted row needs a negative key other than
    // that to keep its list apart.
    EXPECT_NE(ref->CacheKey(), -1);
    EXPECT_LT(ref->CacheKey(), 0);
    ref->Cancel();
    EXPECT_EQ(ref->CacheKey(), -1);
    // A post of another row does not write the cached list of the first one into it.
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000001"));
    // Fills the cache with the three members of group 0000000001 just before another row is
    // edited.
    ref->GetPosArray();
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000003"));
    ASSERT_TRUE(ref->Edit());
    ref->FieldByName("KURZTEXT").SetAsString("Spiralbohrer HSS");
    ASSERT_TRUE(ref->Post());
    // Group 0000000003 still has its one member, so the post did not take over the list cached for
    // the first group.
    EXPECT_EQ(Entries("G", "M", "###", "0000000003"), std::vector<std::string>{"|ABC|M006|G|M"});
    // Nor the list it read before another writer added a member: the edit of its text keeps it.
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000003"));
    ASSERT_EQ(ref->GetPosArray().size(), 1u);
    {
        // A second table object on the same file, with a cache of its own, plays the other writer.
        auto other = OpenTable<TNbxLaRefTable>();
        other->SetSpeedMode(true);
        ASSERT_TRUE(other->GoToGroup("M", "###", "0000000003"));
        EXPECT_TRUE(other->AppendSubStammPos(Article('M', "ABC", ArticleNr(7))));
        other->SetSpeedMode(false);
    }
    ASSERT_TRUE(ref->Edit());
    ref->FieldByName("KURZTEXT").SetAsString("Spiralbohrer HSS-E");
    // The list read before the other writer's change is out of date by now. Writing it back would
    // lose M007, so the post must keep the stored members.
    ASSERT_TRUE(ref->Post());
    EXPECT_EQ(Entries("G", "M", "###", "0000000003"),
              (std::vector<std::string>{"|ABC|M006|G|M", "|ABC|M007|G|M"}));
}

TEST_F(TabLaRefTest, GroupRecordTransferAndReport) {
    BuildWarehouse();
    AddGroup("7", "0000000010", '1', "Regal 7");
    // The display texts of MATANZ and GESBESTAND checked below are calculated fields.
    ref->b_calcFields = true;
    ASSERT_TRUE(ref->GoToGroup("U", "001", "0000000004"));
    TLaRefRec r{};
    ref->RecToRecord(&r, false);
    EXPECT_EQ(r.Prfx.Str(), "001");
    EXPECT_EQ(r.ID.Str(), "G");
    EXPECT_EQ(r.Typ.Str(), "U");
    EXPECT_EQ(r.KurzText.Str(), "Kabelrollen");
    EXPECT_EQ(r.PosCount, 2);
    EXPECT_EQ(r.ValidPosCount, 2);
    // Stock of 7 and 8 pieces makes 15. The average price is weighted by stock and rounded to
    // cents: (7 * 7 + 8 * 8) / 15 = 113 / 15, which gives 7.53.
    EXPECT_DOUBLE_EQ(r.Ist, 15);
    EXPECT_DOUBLE_EQ(r.MidEK[false], 7.53);
    EXPECT_DOUBLE_EQ(r.AnlageDat, kToday);
    // A storage group counts its members but shows no stock values.
    ASSERT_TRUE(ref->GoToGroup("1", "002", "0000000005"));
    EXPECT_EQ(ref->FieldByName("MATANZ").DisplayText(), "2");
    EXPECT_EQ(ref->FieldByName("GESBESTAND").DisplayText(), "");
    ASSERT_TRUE(ref->GoToGroup("1", LaPad("7", 3), "0000000010"));
    ref->RecToRecord(&r, false);
    // The same prefix has two forms: filled up to "007" in the record, the plain "7" on display.
    EXPECT_EQ(r.Prfx.Str(), "007");
    EXPECT_EQ(ref->FieldByName("PRFX").DisplayText(), "7");
    // The trailing blank is there on purpose; the report field must come out without it.
    ref->KennungLL = "K1 ";
    testing::TRecordingTarget ll;
    ref->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
    EXPECT_EQ(ll.values["Gruppe.Nr"], "0000000010");
    EXPECT_EQ(ll.values["Gruppe.Kurztext"], "Regal 7");
    EXPECT_EQ(ll.values["Gruppe.Kennung"], "K1");
    // The record handed to another window is the record alone.
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000001"));
    std::vector<std::uint8_t> sent;
    // Stands in for sending to a window. The record's bytes are copied during the call, so the
    // checks below do not depend on the sender's memory.
    tables::SetTransMessageSender([&](tables::TransHWND, std::uint32_t msg, std::uintptr_t w, std::intptr_t) {
        EXPECT_EQ(msg, WM_LAREFREC);
        const auto* p = reinterpret_cast<const std::uint8_t*>(w);
        sent.assign(p, p + sizeof(TLaRefRec));
        return std::intptr_t{0};
    });
    EXPECT_TRUE(ref->SendTransMessage(1, 0));
    // The function refers to the local `sent`, so it has to be taken out before the test ends.
    tables::SetTransMessageSender(nullptr);
    ASSERT_EQ(sent.size(), sizeof(TLaRefRec));
    TLaRefRec got{};
    std::memcpy(&got, sent.data(), sizeof got);
    EXPECT_EQ(got.PosCount, 3);
    // An address would mean nothing in the receiving window, so the pointer field is sent as 0
    // while the count stays.
    EXPECT_EQ(got.PPosArray, 0u);
}

TEST_F(TabLaRefTest, QueryByRecordSelectsGroupsOrReferenceRows) {
    BuildWarehouse();
    // The record is taken by value, so a query cannot change the one the test goes on to use.
    auto count = [&](TLaRefQueryRec q) {
        if (!ref->QueryByRecord(&q)) return 0;
        int n = 0;
        ref->SetSpeedMode(true);
        for (bool more = ref->GoTop(); more && !ref->EOF_(); more = ref->Skip())
            ++n;
        ref->SetSpeedMode(false);
        return n;
    };
    TLaRefQueryRec q{};
    // An empty record selects all groups; ID "R" alone every reference row (eleven articles).
    EXPECT_EQ(count(q), 6);
    q.ID = "R";
    EXPECT_EQ(count(q), 11);
    // Each case starts from an empty record; otherwise the ID "R" would still narrow the next
    // query.
    q = {};
    q.Typ = 'U';
    EXPECT_EQ(count(q), 2);
    q = {};
    q.NrVon = "0000000002";
    q.NrBis = "0000000004";
    // Both ends of the range are included. Numbers 2 and 3 occur once and number 4 at two
    // locations, which makes four groups.
    EXPECT_EQ(count(q), 4);
    EXPECT_EQ(ref->AuswStrings[1], "von Nummer  0000000002  bis  0000000004");
}

TEST_F(TabLaRefTest, FullTextHitsBringTheirAncestors) {
    BuildWarehouse();
    // The word occurs in one group only; its parent and grandparent come along so that the hit can
    // be shown in its place in the tree.
    ASSERT_TRUE(ref->FTSQuery("Spiralbohrer", 0, false));
    std::vector<std::string> found;
    ref->SetSpeedMode(true);
    for (bool more = ref->GoTop(); more && !ref->EOF_(); more = ref->Skip())
        found.push_back(rtl::Trim(ref->GetString("KURZTEXT")));
    ref->SetSpeedMode(false);
    // Sorted because the test is about which groups are found, not about their order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Bohrer", "Spiralbohrer", "Werkzeug"}));
    EXPECT_FALSE(ref->FTSQuery("Nirgendwo", 0, false));
}

TEST_F(TabLaRefTest, GroupsOfAPosition) {
    BuildWarehouse();
    struct Case {
        const char* ort;
        const char* nr;
        char kind;
        const char* group;  // nullptr: none
    } cases[] = {
        {"001", "M007", 'U', "0000000004"},
        // A stock group is bound to its location.
        {"002", "M007", 'U', nullptr},
        {"002", "M013", 'U', "0000000004"},
        {"", "M013", 'U', "0000000004"},
        {"002", "M009", '1', "0000000005"},
        {"001", "M009", '1', nullptr},
        // A group of all locations matches positions of every location that are its members.
        {"003", "M005", 'M', "0000000002"},
        {"", "M006", 'M', "0000000003"},
        {"001", "M010", 'M', nullptr},
        {"001", "M007", 'M', nullptr},
    };
    for (const Case& c : cases) {
        TLaPosRec p = Position(c.ort, c.nr, 0, 0);
        TLaRefRec g{};
        bool found = FindGroupOfPosition(ref.get(), p, c.kind, false, &g);
        // Compares two yes-or-no answers, so a group found where none belongs fails just as a
        // missing one does.
        EXPECT_EQ(found, c.group != nullptr) << c.ort << c.nr << c.kind;
        // With no group expected c.group is null and must not be compared as text, even if one was
        // wrongly found.
        if (found && c.group) {
            EXPECT_EQ(g.Nr.Str(), c.group) << c.ort << c.nr;
        }
    }
    // With the stock values of the group's members.
    TLaRefRec g{};
    ASSERT_TRUE(FindGroupOfPosition(ref.get(), Position("001", "M008", 0, 0), 'U', true, &g));
    EXPECT_DOUBLE_EQ(g.Ist, 15);
    // Here the average is unrounded, 113 / 15 = 7.5333..., unlike the 7.53 a record transfer
    // gives.
    EXPECT_NEAR(g.MidEK[false], (49.0 + 64.0) / 15, 1e-9);
    EXPECT_EQ(g.ValidPosCount, 2);
    // Every group of an article, with its text.
    rtl::TStringList list;
    TLaRefArray groups;
    EXPECT_TRUE(FindGroupsOfPosition(ref.get(), Position("", "M001", 0, 0), 'M', true, &list, false, nullptr,
                                     nullptr, &groups));
    ASSERT_EQ(list.Count(), 1);
    // Each line of the list is the group's number, a blank and its text.
    EXPECT_EQ(list[0], "0000000001 Werkzeug");
    EXPECT_EQ(groups.size(), 1u);
}

TEST_F(TabLaRefTest, StockGroupsSumOverLocations) {
    BuildWarehouse();
    TLaRefRec total{};
    // The number alone is set, without a prefix, because the sum runs over all locations that have
    // a group of this number.
    total.Nr = "0000000004";
    TLaRefArray groups;
    ASSERT_TRUE(SumGroupOverLocations(ref.get(), total, &groups, true));
    ASSERT_EQ(groups.size(), 2u);
    // 001: M007 (7 at 7.00), M008 (8 at 8.00), an average of 7.53 rounded; 002: M013 (26 at
    // 14.00). The total holds the stock value until divided.
    EXPECT_DOUBLE_EQ(total.Ist, 41);
    // The rounded group average is multiplied back: 7.53 * 15 = 112.95, plus 14 * 26 = 364, gives
    // 476.95. Divided by the 41 pieces that would be about 11.63 each.
    EXPECT_NEAR(total.MidEK[false], 7.53 * 15 + 14 * 26, 1e-9);
    EXPECT_EQ(total.ValidPosCount, 3);
    EXPECT_EQ(total.GrpCount, 2);
}

TEST_F(TabLaRefTest, DeletingAGroupDeletesItsSubTreeAndTheReferences) {
    BuildWarehouse();
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000001"));
    // Group 2 hangs below group 1 and group 3 below group 2, so one delete has to go down two
    // levels.
    ref->Delete();
    for (const char* nr : {"0000000001", "0000000002", "0000000003"})
        EXPECT_FALSE(GroupExists("M", "###", nr)) << nr;
    // Articles 1 to 6 were members of these three groups and of no other, so none of them may keep
    // a reference row.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Entries("R", "M", "ABC", ArticleNr(i)), std::vector<std::string>{"<fehlt>"}) << i;
    // A stock group outside the deleted branch keeps its row, and so does the reference row of its
    // member.
    EXPECT_TRUE(GroupExists("U", "001", "0000000004"));
    EXPECT_EQ(Entries("R", "*", "ABC", "M007"), std::vector<std::string>{"001|###|0000000004|G|U"});
    // Deleting a reference row deletes no group.
    ASSERT_EQ(Entries("R", "*", "ABC", "M009").size(), 1u);
    ref->SetOrder(kLaRefTagSTYPPRFXNR);
    // References lie in the same table as the groups, so Delete has to tell by the row which kind
    // it is removing.
    ASSERT_TRUE(ref->Seek(LaRefKey("R", "*", "ABC", "M009")));
    ref->Delete();
    EXPECT_TRUE(GroupExists("1", "002", "0000000005"));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TabLaRefTest, ACyclicTreeEndsTheRecursiveDeleteWithAMessage) {
    OpenAll();
    // A names B as its parent and B names A, so the way down from A leads back to A. C is an
    // ordinary child on that way.
    AddGroup("###", "A", 'F', "Kreis A", GroupKey("###", "B"));
    AddGroup("###", "B", 'F', "Kreis B", GroupKey("###", "A"));
    AddGroup("###", "C", 'F', "Kind von B", GroupKey("###", "B"));
    // Coming back to A must end the walk with one message and a false result instead of endless
    // recursion.
    EXPECT_FALSE(ref->DeleteRekursiv(GroupKey("###", "A")));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("ihre eigene übergeordnete Gruppe"), std::string::npos);
    // B and its child C are deleted all the same; the false result does not mean that nothing was
    // removed.
    EXPECT_FALSE(GroupExists("F", "###", "B"));
    EXPECT_FALSE(GroupExists("F", "###", "C"));
}

TEST_F(TabLaRefTest, TheGroupTreeOfTheTable) {
    BuildWarehouse();
    // The parent key names no existing group, so neither the top level nor any node leads to this
    // row.
    AddGroup("###", "0000000009", 'F', "Verwaist", GroupKey("###", "0000000077"));
    // Added after "Spiralbohrer" but sorting before it, so the expected lines show order by text
    // and not by record.
    AddGroup("###", "0000000008", 'M', "Bits", GroupKey("###", "0000000002"));
    // Qt allows widgets only once the application object exists, so this comes before the form.
    vcl::Application();
    vcl::TForm form{nullptr};
    auto* tree = new ui::TNbxTreeView(&form);
    tree->SetParent(&form);
    // The current row lies two levels down, so its selection shows that nodes below the top level
    // are found too.
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000003"));
    std::uint32_t current = ref->RecNo();
    ref->FillTreeView(tree, "", true);
    std::vector<std::string> lines;
    for (ui::TNbxTreeNode* n = tree->GetFirstNode(); n; n = ui::TNbxTreeView::GetNext(n)) {
        int depth = 0;
        for (auto* p = n->Parent(); p; p = p->Parent())
            ++depth;
        lines.push_back(std::string(2 * depth, ' ') + n->Text() + " |" + rtl::Trim(n->Info()) + "|" +
                        std::to_string(n->ImageIndex));
    }
    // Children ordered by their description; a group whose parent is missing is not shown.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Kabelrollen |0010000000004|0",
                         "Kabelrollen Halle 2 |0020000000004|0",
                         "Regal B |0020000000005|1",
                         "Werkzeug |###0000000001|2",
                         "  Bohrer |###0000000002|2",
                         "    Bits |###0000000008|2",
                         "    Spiralbohrer |###0000000003|2",
                     }));
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Text(), "Spiralbohrer");
    // Filling walks the whole table in another order and in speed mode; afterwards the table must
    // be back on its row and out of that mode.
    EXPECT_EQ(ref->RecNo(), current);
    EXPECT_FALSE(ref->InSpeedMode());
    // A filter leaves groups out.
    ref->FillTreeView(tree, "TYP=\"U\"", false);
    // Both groups of kind U are at the top level, so no parent left out by the filter can hide
    // them.
    EXPECT_EQ(tree->Count(), 2);

    // A served directory: the search server's tree; a table that does not use the server, or a
    // server that is gone, gives the table's own tree.
    tables::TRemoteDirTest previous = tables::SetRemoteDirTest([](const std::string&) { return true; });
    // Host and port are read from this file in the table's directory. It is rewritten for each
    // server below, since each has a port of its own.
    const std::string ini = runtime::Suite().DirEntry(ref->DirEntry) + "Srv.ini";
    {
        tables::testing::SrvTestServer server(3, "C ###0000000001;4;M;vom Server\r\n\r\n");
        rtl::WriteFileAtomic(ini, "Host=127.0.0.1\r\nPort=" + std::to_string(server.Port()) + "\r\n");
        ref->FillTreeView(tree, "TYP=\"M\"", false);
        // One node with a text that no group in the table has proves that the tree came from the
        // server.
        ASSERT_EQ(tree->Count(), 1);
        EXPECT_EQ(tree->GetFirstNode()->Text(), "vom Server");
        EXPECT_EQ(tree->GetFirstNode()->ImageIndex, 2);
        // The filter reaches the server exactly as it was passed in.
        EXPECT_EQ(server.Request(), (std::vector<std::string>{"MLJGRP_TREE", "", "TYP=\"M\""}));
        ref->UseSrv = false;
        ref->FillTreeView(tree, "", false);
        EXPECT_EQ(tree->Count(), 7);
        // Still the one connection of the first fill: with UseSrv off the server was not even
        // asked.
        EXPECT_EQ(server.Connections(), 1);
        ref->UseSrv = true;
    }
    {
        // The served tree, too, selects the node of the current row.
        tables::testing::SrvTestServer server(3, "C ###0000000001;1;M;Werkzeug\r\nC ###0000000002;" +
                                                     std::to_string(current) + ";M;Spiralbohrer\r\n\r\n");
        rtl::WriteFileAtomic(ini, "Host=127.0.0.1\r\nPort=" + std::to_string(server.Port()) + "\r\n");
        ASSERT_TRUE(ref->Go(current));
        // Takes away the earlier selection, which had the same text and could otherwise pass for
        // the new one.
        tree->SetSelected(nullptr);
        ref->FillTreeView(tree, "", true);
        ASSERT_EQ(tree->Count(), 2);
        ASSERT_NE(tree->Selected(), nullptr);
        // The second served row carries the current record number, and that number, not the
        // position in the tree, decides the selection.
        EXPECT_EQ(tree->Selected()->Text(), "Spiralbohrer");
    }
    // Nothing listens on this port, so the attempt fails and the table has to supply the tree.
    rtl::WriteFileAtomic(ini,
                         "Host=127.0.0.1\r\nPort=" + std::to_string(tables::testing::ClosedPort()) + "\r\n");
    ref->FillTreeView(tree, "", false);
    // Seven nodes: the six groups of the warehouse and "Bits", without the orphan.
    EXPECT_EQ(tree->Count(), 7);
    // The test function is shared by the whole process; left in place, it would make later tests
    // take every directory for a served one.
    tables::SetRemoteDirTest(std::move(previous));
}

}  // namespace
}  // namespace warehouse
