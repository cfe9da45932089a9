// The shop status table: its file, its key and the upgrade of files of the older, narrower
// layout.

#include "app/TabShopDokStats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "tables/TestTables_testutil.h"

namespace app {
namespace {

using tables::testing::TablesTest;

// A key as the callers build it: upper case, blank-padded to the width of NR.
std::string Key(std::string_view name) {
    return rtl::PadRight(rtl::UpperCase(name), kShopDokNrWidth);
}

class ShopDokStatTest : public TablesTest {
  protected:
    // Opened as both callers do: live file, speed mode, order 1.
    std::unique_ptr<TNbxShopDokStatTable> OpenTable() {
        auto t = std::make_unique<TNbxShopDokStatTable>();
        if (!t->Open(0)) return nullptr;
        t->SetSpeedMode(true);
        t->SetOrder(1);
        return t;
    }
    static void AddRow(TNbxShopDokStatTable& t, const std::string& nr, const std::string& order, int status,
                       double when) {
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("NR", nr);
        t.ReplaceString("ORDER", order);
        t.ReplaceInteger("CURSTATUS", status);
        t.ReplaceDouble(DStatusField(status), when);
        ASSERT_TRUE(t.Commit());
    }
    static int Width(TNbxShopDokStatTable& t, const char* field) {
        xbase::Table& e = t.Engine();
        return e.FieldAt(e.FieldIndex(field)).width;
    }
    const double when_ = rtl::EncodeDate(2026, 3, 5) + rtl::EncodeTime(14, 7, 9, 0);
};

TEST_F(ShopDokStatTest, FirstOpenCreatesTheFileThatHoldsWholeNamesAndOrderNumbers) {
    ASSERT_FALSE(rtl::FileExists(services.File("ShopDokStats.dbf")));
    {
        auto t = OpenTable();
        ASSERT_TRUE(t);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Width(*t, "NR"), kShopDokNrWidth);
        EXPECT_EQ(Width(*t, "ORDER"), kShopOrderWidth);
        AddRow(*t, "XA0000001234", "2026-03-000012345678", 2, when_);
        AddRow(*t, "xa00012", "10057", 5, when_ + 1);  // stored in lower case
    }
    auto t = OpenTable();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->RecCount(), 2u);
    // 12-character names and long order numbers come back whole, not cut to 8 characters.
    ASSERT_TRUE(t->Seek(Key("XA0000001234")));
    EXPECT_EQ(t->GetTrimString("ORDER"), "2026-03-000012345678");
    EXPECT_EQ(t->GetInteger("CURSTATUS"), 2);
    EXPECT_NEAR(t->GetDouble("DSTATUS_02"), when_, 1e-6);
    EXPECT_EQ(t->GetDouble("DSTATUS_05"), 0);
    // The key is upper case: an upper-case seek finds the lower-case name.
    ASSERT_TRUE(t->Seek(Key("XA00012")));
    EXPECT_EQ(t->GetTrimString("NR"), "xa00012");
    EXPECT_NEAR(t->GetDouble("DSTATUS_05"), when_ + 1, 1e-6);
    // An 8-character name is not found by a longer name that begins with it.
    EXPECT_FALSE(t->Seek(Key("XA0001")));
    EXPECT_FALSE(t->Seek(Key("XA000120")));

    // The transfer record carries the whole name and the status in its 16 bytes.
    ASSERT_TRUE(t->Seek(Key("XA0000001234")));
    TShopDokStatTransRec rec;
    std::memset(&rec, 0xFF, sizeof(rec));
    t->RecToRecord(&rec, false);
    EXPECT_EQ(std::string(rec.Nr), "XA0000001234");
    EXPECT_EQ(rec.CurStatus, 2);
    EXPECT_TRUE(Messages().empty());
}

// A file of the layout before document names grew: NR and ORDER 8 wide.
class ShopDokStatUpgradeTest : public ShopDokStatTest {
  protected:
    void WriteOldLayout() {
        std::vector<xbase::FieldDef> fields = {{"NR", 'C', 8}, {"ORDER", 'C', 8}, {"CURSTATUS", 'N', 2}};
        for (int s = 0; s < kShopDokStatusCount; ++s)
            fields.push_back({DStatusField(s), 'N', 12, 6});
        ASSERT_TRUE(xbase::Table::Create(services.File("ShopDokStats.dbf"), fields));
        xbase::Table t;
        ASSERT_TRUE(t.Open(services.File("ShopDokStats.dbf"), true));
        struct Row {
            const char* nr;
            const char* order;
            int status;
            std::vector<std::pair<int, double>> stamps;
        };
        const Row rows[] = {
            {"XA000001", "10001", 2, {{2, when_}}},
            {"xa000002", "10002", 5, {{2, when_ - 2}, {5, when_ - 1}}},
            {"XA000003", "12345678", 31, {{31, when_ + 0.5}}},
        };
        for (const Row& r : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("NR", r.nr);
            t.ReplaceString("ORDER", r.order);
            t.ReplaceDouble("CURSTATUS", r.status);
            for (auto [s, d] : r.stamps)
                t.ReplaceDouble(DStatusField(s), d);
            ASSERT_TRUE(t.Commit());
        }
        t.Close();
    }
};

TEST_F(ShopDokStatUpgradeTest, OldFileIsWidenedWithItsRowsKeptAndABackupMade) {
    WriteOldLayout();
    {
        auto t = OpenTable();
        ASSERT_TRUE(t);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{
                      "Die Struktur der ShopDokStatus-Datenbank muß aktualisiert werden.\r\nStellen "
                      "Sie sicher, daß die Datenbank zur Zeit nicht benutzt wird.\r\nVor der "
                      "Aktualisierung wird eine Sicherheitskopie angelegt."});
        EXPECT_EQ(Width(*t, "NR"), kShopDokNrWidth);
        EXPECT_EQ(Width(*t, "ORDER"), kShopOrderWidth);
        EXPECT_EQ(t->RecCount(), 3u);

        ASSERT_TRUE(t->Seek(Key("XA000001")));
        EXPECT_EQ(t->GetTrimString("ORDER"), "10001");
        EXPECT_EQ(t->GetInteger("CURSTATUS"), 2);
        EXPECT_NEAR(t->GetDouble("DSTATUS_02"), when_, 1e-6);
        ASSERT_TRUE(t->Seek(Key("XA000002")));  // the rebuilt key is upper case too
        EXPECT_EQ(t->GetTrimString("NR"), "xa000002");
        EXPECT_EQ(t->GetInteger("CURSTATUS"), 5);
        EXPECT_NEAR(t->GetDouble("DSTATUS_02"), when_ - 2, 1e-6);
        EXPECT_NEAR(t->GetDouble("DSTATUS_05"), when_ - 1, 1e-6);
        ASSERT_TRUE(t->Seek(Key("XA000003")));
        EXPECT_EQ(t->GetTrimString("ORDER"), "12345678");
        EXPECT_EQ(t->GetInteger("CURSTATUS"), 31);
        EXPECT_NEAR(t->GetDouble("DSTATUS_31"), when_ + 0.5, 1e-6);

        // The upgraded file takes the new names beside the old ones.
        AddRow(*t, "XA0000000004", "2026-000000000004", 2, when_);
        ASSERT_TRUE(t->Seek(Key("XA0000000004")));
        EXPECT_EQ(t->GetTrimString("ORDER"), "2026-000000000004");
    }
    // The backup holds the old file as it was.
    {
        xbase::Table old;
        ASSERT_TRUE(old.Open(services.File("SAVE/ShopDokStats.dbf"), false, true));
        EXPECT_EQ(old.RecordCount(), 3u);
        EXPECT_EQ(old.FieldAt(old.FieldIndex("NR")).width, 8);
        EXPECT_EQ(old.FieldAt(old.FieldIndex("ORDER")).width, 8);
    }
    // Opened again: nothing more to upgrade.
    dialogs->Clear();
    auto t = OpenTable();
    ASSERT_TRUE(t);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(t->RecCount(), 4u);
}

}  // namespace
}  // namespace app
