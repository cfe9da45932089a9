// The stock export around the group collection: file, queue and the time of the last export.

#include "app/StockExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTest_testutil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"

namespace app {
namespace {

// Replaces the warehouse with a collection whose result each test chooses, and records in `calls`
// the key and start time it was given.
class StockExportTest : public testing::AppTest {
  protected:
    void SetUp() override {
        // The base goes first because the next lines already use the settings.
        AppTest::SetUp();
        settings->SetGruppe("GM###SHOP                ;Shop");
        settings->WriteTimeStamp(kStampLastLagerCheck, last);
    }
    // A collection that answers `result` and adds that many articles.
    TGroupStockFunc Collect(int result) {
        // `result` is captured by value because the returned function is called after Collect has
        // ended. With -1 the loop does not run, so a failure adds no articles.
        return [this, result](const std::string& key, const shopformats::products::IXMLProducts& list,
                              rtl::TDateTime since) {
            calls.push_back(key + "|" + std::to_string(since));
            for (int i = 0; i < result; ++i) {
                auto p = list->Add();
                p->SetAlias("ABC-" + std::to_string(4711 + i));
                p->SetStockLevel(12.5 - i);
                p->SetStockLevelAlert(3.0);
            }
            return result;
        };
    }
    rtl::TDateTime Stored() {
        // Reads the ini file instead of the settings object, to show that the time was really
        // saved; -1 stands for a missing entry.
        return rtl::TIniFile(settings->IniFileName()).ReadDateTime(kSecTimeStamps, kStampLastLagerCheck, -1);
    }

    const rtl::TDateTime last = rtl::EncodeDateTime(2021, 3, 4, 8, 0, 0);
    const rtl::TDateTime now = rtl::EncodeDateTime(2021, 3, 5, 14, 22, 10);
    std::vector<std::string> calls;
};

TEST_F(StockExportTest, ChangedArticlesGoIntoAQueuedProductsFile) {
    Clock(now);
    EXPECT_EQ(ExportStock(*settings, queue, false, Collect(2)), 2);
    // The collection gets the group's key with its trailing blanks but without ";Shop", and the
    // time of the last export.
    EXPECT_EQ(calls, std::vector<std::string>{"GM###SHOP                |" + std::to_string(last)});
    ASSERT_EQ(queue.names, std::vector<std::string>{"Drovekalinor_Products_05032021_142210.xml"});
    EXPECT_EQ(Bytes(settings->LocalSourceDir + queue.names[0]),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Products>\n"
              "  <Product>\n"
              "    <Alias>ABC-4711</Alias>\n"
              "    <StockLevel>12.5</StockLevel>\n"
              "    <StockLevelAlert>3</StockLevelAlert>\n"
              "  </Product>\n"
              "  <Product>\n"
              "    <Alias>ABC-4712</Alias>\n"
              "    <StockLevel>11.5</StockLevel>\n"
              "    <StockLevelAlert>3</StockLevelAlert>\n"
              "  </Product>\n"
              "</Products>\n");
    EXPECT_EQ(settings->LastLagerCheck, now);
    EXPECT_EQ(Stored(), now);

    // A full export in the same second: every article, and the queued file stays.
    EXPECT_EQ(ExportStock(*settings, queue, true, Collect(1)), 1);
    // A full export passes 0, although the export just before has stored `now`.
    EXPECT_EQ(calls.back(), "GM###SHOP                |" + std::to_string(0.0));
    ASSERT_EQ(queue.names.size(), 2u);
    // The name for second 10 is taken by the first file, so this one moves on to second 11.
    EXPECT_EQ(queue.names[1], "Drovekalinor_Products_05032021_142211.xml");
    EXPECT_NE(Bytes(settings->LocalSourceDir + queue.names[0]).find("ABC-4712"), std::string::npos);
}

TEST_F(StockExportTest, NothingFoundWritesNoFileButMovesTheTime) {
    Clock(now);
    // Zero articles is a success, unlike -1, so the period counts as exported.
    EXPECT_EQ(ExportStock(*settings, queue, false, Collect(0)), 0);
    EXPECT_TRUE(queue.names.empty());
    EXPECT_TRUE(rtl::FindFiles(settings->LocalSourceDir, "*").empty());
    EXPECT_EQ(Stored(), now);
}

TEST_F(StockExportTest, FailedCollectionKeepsTheTimeOfTheLastExport) {
    Clock(now);
    EXPECT_EQ(ExportStock(*settings, queue, false, Collect(-1)), -1);
    EXPECT_TRUE(queue.names.empty());
    EXPECT_EQ(settings->LastLagerCheck, last);
    EXPECT_EQ(Stored(), last);
    // A file that cannot be written keeps it too.
    settings->LocalSourceDir = services.dir + "fehlt/";
    // Here the collection succeeds and the write fails; the result is the same -1.
    EXPECT_EQ(ExportStock(*settings, queue, false, Collect(1)), -1);
    EXPECT_EQ(Stored(), last);
    // The one message comes from the failed write; the failed collection showed none through
    // ExportStock.
    EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
}  // namespace app
