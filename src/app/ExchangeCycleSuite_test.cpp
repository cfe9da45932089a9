// The exchange cycle as the program runs it: a real FTP server on 127.0.0.1, a demo
// installation of the suite with its master-data library, the program's order import and
// status check.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/ExchangeCycle.h"
#include "app/ExchangeTest_testutil.h"
#include "app/ListBox.h"
#include "app/OrderImport.h"
#include "app/ShopStatus.h"
#include "app/StockExport.h"
#include "app/VelconIntf.h"
#include "documents/TabDok.h"
#include "masterdata/DemoSuite.h"
#include "masterdata/MasterData.h"
#include "platform/ftp/FtpTestServer_testutil.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TrayIcon.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace app {
namespace {

using ftp::testing::FtpTestServer;
using testing::WriteFile;

class SuiteMain : public IVelconMain {
  public:
    explicit SuiteMain(TVelconSettings& s) : settings(s) { flags.Starting = false; }
    TVelconFlags& Flags() override { return flags; }
    TVelconSettings& Settings() override { return settings; }
    void LockControls(int) override {}
    void RestartWaiting() override {}
    void SetAutoProcessOrders(bool value) override { settings.FAutoProcessOrders = value; }
    TVelconSettings& settings;
    TVelconFlags flags;
};

// The main window's steps: the real status check and the stock export over the warehouse's
// article group.
class SuiteHost : public ICycleHost {
  public:
    SuiteHost(TVelconSettings& s, TftpForm& f) : settings(s), ftp(f) {}
    bool DokStatListChanged() override { return false; }
    bool DoConfig() override { return true; }
    void CloseProgram() override {}
    void EnableCountdown() override {}
    void ExportStock() override { exported = app::ExportStock(settings, ftp, false); }
    void CheckDokStats() override { app::CheckDokStats(settings, ftp); }
    void PostImportMessage() override { ++posted; }
    void ShowPage(int) override {}
    TVelconSettings& settings;
    TftpForm& ftp;
    int posted = 0;
    int exported = -2;  // the articles of the last export
};

std::string Fixture(const std::string& name) {
    std::string s;
    rtl::ReadFileBytes(std::string(VELCON_TESTDATA_DIR) + "/app/" + name, s);
    return s;
}

class ExchangeCycleSuiteTest : public testing::ExchangeTest {
  protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        std::string error;
        ASSERT_TRUE(masterdata::MakeDemoSuite(inst.root.Path(), "Demo-Kennwort-1", suite, error)) << error;
        // The suite's directories as the program's option object gives them.
        inst.dirs[runtime::deDaten] = suite.data;
        inst.dirs[runtime::deLager] = suite.lager;
        library = std::make_unique<masterdata::TScopedMasterData>(
            masterdata::TMdDirs{suite.data, suite.adr, suite.mat});
        settings = std::make_unique<TVelconSettings>(suite.data + "Velcon.ini");
        settings->LoadConfig();  // defaults and the suite's accounts; the demo is not configured yet
        settings->LocalDestDir = dir.File("new/");
        settings->LocalSourceDir = dir.File("tosend/");
        settings->LocalSaveDir = dir.File("saved/");
        settings->PrjName = suite.projekt;
        settings->FirstShopOrderState = 2;
        settings->LinkedOrderStates[osInProcess] = 2;
        settings->LinkedOrderStates[osShipped] = 5;
        settings->FAutoProcessOrders = true;
        settings->SetGruppe(suite.gruppe);
        inst.dialogs->Clear();  // the installation has its own dialogs service
    }
    void TearDown() override {
        cycle.reset();
        ftpForm.reset();
        library.reset();
        ExchangeTest::TearDown();
    }

    // A document's status changed as the suite changes it: edited and posted in the register.
    void SetRegisterStatus(const std::string& name, int status) {
        documents::TNbxDokumentTable reg(suite.data);
        ASSERT_TRUE(reg.Open());
        std::uint32_t recNo = 0;
        reg.SetSpeedMode(true);
        for (reg.GoTop(); !reg.EOF_(); reg.Skip())
            if (reg.GetTrimString("NAME") == name) recNo = reg.RecNo();
        reg.SetSpeedMode(false);
        ASSERT_NE(recNo, 0u) << name;
        ASSERT_TRUE(reg.Go(recNo));
        ASSERT_TRUE(reg.Edit());
        reg.FieldByName("STATUS").SetAsInteger(status);
        ASSERT_TRUE(reg.Post());
    }
    std::vector<std::string> ServerFiles(const FtpTestServer& server, const char* mask) {
        return rtl::FindFiles(server.Root() + "in", mask);
    }

    runtime::testing::SuiteInstallation inst;
    masterdata::TDemoSuite suite;
    std::unique_ptr<masterdata::TScopedMasterData> library;
    std::unique_ptr<TftpForm> ftpForm;
    std::unique_ptr<TExchangeCycle> cycle;
};

TEST_F(ExchangeCycleSuiteTest, OrdersFetchedImportedArchivedFailedFilesSetAsideUpdatesAndStockSent) {
    FtpTestServer server;
    const std::string net = Fixture("orders_net.xml");
    server.PutFile("orders/Drovekalinor_Order_A.xml", net);
    server.PutFile("orders/Drovekalinor_Order_B.xml", "<Orders><Order><OrderNo>1</Order>");
    server.PutFile("orders/Drovekalinor_Order_C.xml", Fixture("orders_second_fails.xml"));
    server.PutFile("orders/Drovekalinor_Order_D.xml",
                   rtl::StringReplace(rtl::StringReplace(net, "100234", "300234", rtl::rfReplaceAll),
                                      "100235", "300235", rtl::rfReplaceAll));
    server.PutFile("in/.keep", "");
    WriteServerSettings(server.Port(), server.User(), server.Password());
    ftpForm.reset(vcl::CreateForm<TftpForm>(nullptr));
    ftpForm->SetSettings(*settings);
    SuiteMain main(*settings);
    SuiteHost host(*settings, *ftpForm);
    TOrderImporter importer(*settings, *ftpForm);
    TShopOrderImport import(importer);
    vcl::TForm owner(nullptr);
    auto* list = new TListBox(&owner);
    auto* tray = new vcl::TTrayIcon(&owner);
    cycle = std::make_unique<TExchangeCycle>(main, host, *ftpForm, import,
                                             TOrderListControls{list, nullptr, nullptr, tray});

    cycle->Timer_XMLImpDirTimer();
    ASSERT_EQ(host.posted, 1) << ::testing::PrintToString(inst.dialogs->Messages());
    EXPECT_EQ(rtl::FindFiles(server.Root() + "orders", "*"), std::vector<std::string>{});
    // The stock of the demo's article group, collected from the warehouse and sent with the
    // first exchange.
    EXPECT_EQ(host.exported, 2);
    const std::vector<std::string> products = ServerFiles(server, "Drovekalinor_Products_*.xml");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(rtl::FindFiles(dir.File("saved"), "Drovekalinor_Products_*.xml"), products);
    const std::string stock = runtime::testing::ReadAll(server.Root() + "in/" + products[0]);
    for (const char* article : {"<Alias>001-ART-100</Alias>\n    <StockLevel>15</StockLevel>",
                                "<Alias>001-ART-200</Alias>\n    <StockLevel>40</StockLevel>"})
        EXPECT_NE(stock.find(article), std::string::npos) << article << "\n" << stock;
    cycle->ProcessVqnImport();

    for (const char* no : {"100234", "100235", "200001", "300234", "300235"})
        EXPECT_FALSE(importer.FindKnownOrder(no).empty()) << no;
    EXPECT_TRUE(importer.FindKnownOrder("200002").empty());
    EXPECT_EQ(rtl::FindFiles(dir.File("saved"), "Drovekalinor_Order_*"),
              (std::vector<std::string>{"Drovekalinor_Order_A.xml", "Drovekalinor_Order_D.xml"}));
    EXPECT_EQ(rtl::FindFiles(dir.File("saved/Fehlerhaft"), "*"),
              (std::vector<std::string>{"Drovekalinor_Order_B.xml", "Drovekalinor_Order_C.xml"}));
    // No other box than the import's notices and the files set aside (the status check and
    // the stock export ran without an error).
    auto otherMessages = [&] {
        std::vector<std::string> out;
        for (const std::string& m : inst.dialogs->Messages())
            if (m.find("konnte nicht eingelesen werden") == std::string::npos &&
                m.find("nicht erwarteter Steuersatz") == std::string::npos)
                out.push_back(m);
        return out;
    };
    EXPECT_EQ(otherMessages(), std::vector<std::string>{});
    // Each file set aside is named once with its reason (the import's own notices come beside).
    std::vector<std::string> failed;
    for (const std::string& m : inst.dialogs->Messages())
        if (m.find("konnte nicht eingelesen werden") != std::string::npos) failed.push_back(m);
    ASSERT_EQ(failed.size(), 2u) << ::testing::PrintToString(inst.dialogs->Messages());
    std::sort(failed.begin(), failed.end());  // in the order the server listed the files
    EXPECT_NE(failed[0].find("Drovekalinor_Order_B.xml"), std::string::npos);
    EXPECT_NE(failed[0].find("nicht wohlgeformt"), std::string::npos);
    EXPECT_NE(failed[1].find("Drovekalinor_Order_C.xml"), std::string::npos);
    EXPECT_NE(failed[1].find("200002"), std::string::npos);

    // The first state of each new document goes to the shop with the next cycle.
    EXPECT_EQ(ftpForm->FilesToSend().size(), 5u);
    cycle->Timer_XMLImpDirTimer();
    EXPECT_EQ(rtl::FindFiles(server.Root() + "in", "Drovekalinor_OrderUpdate_*.xml").size(), 5u);
    EXPECT_EQ(rtl::FindFiles(dir.File("saved"), "Drovekalinor_OrderUpdate_*.xml").size(), 5u);
    EXPECT_TRUE(ftpForm->FilesToSend().empty());
    EXPECT_EQ(rtl::FindFiles(dir.File("tosend"), "*"), std::vector<std::string>{});
    // Nothing in stock changed: no second products file.
    EXPECT_EQ(host.exported, 0);
    EXPECT_EQ(ServerFiles(server, "Drovekalinor_Products_*.xml"), products);

    // The suite ships the order 100234: its status check finds the change and queues the
    // update, the next exchange sends it.
    ASSERT_EQ(ServerFiles(server, "Drovekalinor_OrderUpdate_100234_*.xml").size(), 1u);
    const std::vector<std::string> before = ServerFiles(server, "Drovekalinor_OrderUpdate_*.xml");
    SetRegisterStatus(rtl::Trim(importer.FindKnownOrder("100234")), 5);
    cycle->Timer_XMLImpDirTimer();
    EXPECT_EQ(ftpForm->FilesToSend().size(), 1u);
    cycle->Timer_XMLImpDirTimer();
    std::vector<std::string> shipped;
    for (const std::string& f : ServerFiles(server, "Drovekalinor_OrderUpdate_*.xml"))
        if (std::find(before.begin(), before.end(), f) == before.end()) shipped.push_back(f);
    ASSERT_EQ(shipped.size(), 1u) << ::testing::PrintToString(shipped);
    EXPECT_EQ(shipped[0].rfind("Drovekalinor_OrderUpdate_100234_", 0), 0u) << shipped[0];
    const std::string update = runtime::testing::ReadAll(server.Root() + "in/" + shipped[0]);
    EXPECT_NE(update.find("<OrderNo>100234</OrderNo>"), std::string::npos) << update;
    EXPECT_NE(update.find("<ShippedOn>"), std::string::npos) << update;
    EXPECT_EQ(update.find("<InProcessOn>"), std::string::npos) << update;
    EXPECT_EQ(ServerFiles(server, "Drovekalinor_OrderUpdate_*.xml").size(), 6u);
    EXPECT_TRUE(ftpForm->FilesToSend().empty());
    EXPECT_EQ(otherMessages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace app
