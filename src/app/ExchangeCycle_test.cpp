/*
 * Runs the exchange cycle from download through import and archiving to upload, against a local
 * FTP test server or a port where the connect fails. The fixture joins a real TftpForm and
 * TExchangeCycle to doubles for the main window, the host and the order import, which record the
 * calls they get. Timer_XMLImpDirTimer drives the transfer; the host double merely counts the
 * posted import message, so a test calls ProcessVqnImport itself for the second half. Settings,
 * scripted dialogs and the folders new, tosend and saved are shared by all steps of a test. Make
 * must run before cycle or ftpForm is used.
 */
#include "app/ExchangeCycle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "app/ExchangeTest_testutil.h"
#include "app/ListBox.h"
#include "app/PasswordProtection.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "app/ftpConnect.h"
#include "platform/ftp/FtpTestServer_testutil.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TrayIcon.h"

namespace app {
namespace {

using ftp::testing::FtpTestServer;
using vcl::ScriptedDialogs;

using testing::WriteFile;

// An order file with one Order element per number.
std::string OrderFile(std::initializer_list<const char*> numbers, const char* grandTotal = "10.00") {
    // All orders get the same customer, date, address and two line items, so only the number tells
    // them apart. The arguments go into the XML unescaped and must hold no markup characters.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orders>\n";
    for (const char* no : numbers)
        xml += rtl::Format(
            "<Order><OrderNo>%s</OrderNo><Customer>/Shops/S/Customers/  98765432</Customer>"
            "<CreationDate>2026-12-30T10:11:12</CreationDate>"
            "<LineItemContainer><CurrencyID>EUR</CurrencyID><GrandTotal>%s</GrandTotal>"
            "<ProductLineItems><ProductLineItem><SKU>A</SKU></ProductLineItem>"
            "<ProductLineItem><SKU>B</SKU></ProductLineItem></ProductLineItems></LineItemContainer>"
            "<BillingAddress><FirstName>Eva</FirstName><LastName>Körner</LastName><Street>Weg 1</Street>"
            "<Zipcode>12345</Zipcode><City>Ort</City></BillingAddress></Order>\n",
            std::string(no), std::string(grandTotal));
    return xml + "</Orders>\n";
}

// Stands in for the main window and records page locks and restarts of the waiting time. It keeps
// a reference to the settings, which must outlive it.
class MainDouble : public IVelconMain {
  public:
    // With Starting cleared, a cycle counts as a later one. The test of the first cycle sets the
    // flag again.
    explicit MainDouble(TVelconSettings& s) : settings(s) { flags.Starting = false; }
    TVelconFlags& Flags() override { return flags; }
    TVelconSettings& Settings() override { return settings; }
    void LockControls(int page) override { locked.push_back(page); }
    void RestartWaiting() override { ++restarts; }
    void SetAutoProcessOrders(bool value) override { settings.FAutoProcessOrders = value; }

    TVelconSettings& settings;
    TVelconFlags flags;
    std::vector<int> locked;
    int restarts = 0;
};

// Stands in for the host of the cycle: the counters record calls, and the optional hooks let a
// test act, or throw, in the middle of a step. An empty hook is skipped.
class HostDouble : public ICycleHost {
  public:
    bool DokStatListChanged() override { return statusListChanged; }
    bool DoConfig() override {
        // Counted before the hook runs, so that duringConfig sees the number of the current call.
        ++configs;
        if (duringConfig) duringConfig();
        return configAnswer;
    }
    void CloseProgram() override { closed = true; }
    void EnableCountdown() override { countdown = true; }
    void ExportStock() override {
        if (exportStock) exportStock();
    }
    void CheckDokStats() override {
        // Counted first, so a check whose hook throws is still recorded.
        ++statusChecks;
        if (checkDokStats) checkDokStats();
    }
    // Nothing is queued here. The import starts only when the test calls ProcessVqnImport.
    void PostImportMessage() override { ++posted; }
    void ShowPage(int page) override { pages.push_back(page); }

    bool statusListChanged = false, configAnswer = true, closed = false, countdown = false;
    int configs = 0, statusChecks = 0, posted = 0;
    std::vector<int> pages;
    std::function<void()> exportStock, checkDokStats, duringConfig;
};

// Takes orders without storing them anywhere. Numbers in failing are refused with a reason, the
// others are noted in imported, and tried holds both kinds in call order.
class ImportDouble : public IOrderFileImport {
  public:
    bool ImportOrder(shopformats::orders::IXMLOrders_Order order, std::string& reason) override {
        const std::string no = order->OrderNo();
        if (during) during();
        // Exactly one file must be open: 0 means an order outside BeginFile and EndFile, 2 means
        // that files were nested.
        if (open != 1) outsideAFile = true;
        tried.push_back(no);
        if (failing.contains(no)) {
            // The first test looks for this sentence in the error message, which shows that the
            // reason is passed on to the user.
            reason = "Der Artikel der Bestellung " + no + " ist unbekannt.";
            return false;
        }
        imported.push_back(no);
        return true;
    }
    void BeginFile() override {
        ++open;
        ++files;
    }
    void EndFile() override { --open; }
    std::set<std::string> failing;
    std::vector<std::string> tried, imported;
    std::function<void()> during;
    // open rises with BeginFile and falls with EndFile, so it must be back at 0 after an import;
    // files only rises.
    int open = 0, files = 0;
    bool outsideAFile = false;
};

// Adds the doubles, the order list controls, the FTP form and the cycle to the folders and
// settings of ExchangeTest.
class ExchangeCycleTest : public testing::ExchangeTest {
  protected:
    void SetUp() override {
        // The base class creates the settings, and MainDouble binds to them in the next step, so
        // this call has to come first.
        ExchangeTest::SetUp();
        main = std::make_unique<MainDouble>(*settings);
        // The list, the button and the tray icon are created with this form as their owner; the
        // fixture keeps plain pointers and does not delete them.
        owner = std::make_unique<vcl::TForm>(nullptr);
        list = new TListBox(owner.get());
        list->SetParent(owner.get());
        list->SetBounds(0, 0, 300, 200);
        button = new vcl::TButton(owner.get());
        tray = new vcl::TTrayIcon(owner.get());
    }
    void TearDown() override {
        // The cycle was built on a reference to the FTP form, so it goes before the form does.
        cycle.reset();
        ftpForm.reset();
        ExchangeTest::TearDown();
    }

    void Make(const FtpTestServer* server = nullptr, int port = 0) {
        // The server settings are written before the form is created and given the settings.
        // Without a server the port argument counts; the tests pass 1 there to make the connect
        // fail.
        if (server)
            WriteServerSettings(server->Port(), server->User(), server->Password());
        else
            WriteServerSettings(port, "demo", "x");
        ftpForm.reset(vcl::CreateForm<TftpForm>(nullptr));
        ftpForm->SetSettings(*settings);
        cycle = std::make_unique<TExchangeCycle>(*main, host, *ftpForm, orders,
                                                 TOrderListControls{list, button, nullptr, tray});
    }

    std::vector<std::string> Balloons() {
        std::vector<std::string> out;
        for (const auto& r : dialogs->Shown(ScriptedDialogs::Kind::Balloon))
            out.push_back(r.text);
        return out;
    }
    // Returns the file names in the order of FilesToImport, so that they can be compared with the
    // entries of the list box.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (int i = 0; i < cycle->FilesToImport.Count(); ++i)
            out.push_back(cycle->FilesToImport[i]);
        return out;
    }

    std::unique_ptr<MainDouble> main;
    HostDouble host;
    ImportDouble orders;  // the order import
    std::unique_ptr<vcl::TForm> owner;
    TListBox* list = nullptr;
    vcl::TButton* button = nullptr;
    vcl::TTrayIcon* tray = nullptr;
    std::unique_ptr<TftpForm> ftpForm;
    std::unique_ptr<TExchangeCycle> cycle;
};

// Four files cover the outcomes: 1 and 4 import completely, 2 cannot be parsed, and 3 holds one
// good and one refused order.
TEST_F(ExchangeCycleTest, CycleFetchesImportsArchivesSetsAsideFailedFilesAndSendsTheQueue) {
    FtpTestServer server;
    server.PutFile("orders/Drovekalinor_Order_1.xml", OrderFile({"1001"}));
    server.PutFile("orders/Drovekalinor_Order_2.xml",
                   "<Orders><Order><OrderNo>2001</Order>");  // not well-formed
    server.PutFile("orders/Drovekalinor_Order_3.xml", OrderFile({"3001", "3002"}));
    server.PutFile("orders/Drovekalinor_Order_4.xml", OrderFile({"4001"}));
    // The settings name /in/ as the upload directory, so it has to be on the server before the
    // cycle starts.
    server.PutFile("in/.keep", "");
    // Order 3001 of the same file still goes through, which makes file 3 a partly imported one.
    orders.failing = {"3002"};
    settings->FAutoProcessOrders = true;
    Make(&server);
    // The stock export comes before the transfer: the file it queues here is expected on the
    // server after this same cycle.
    host.exportStock = [&] {
        WriteFile(settings->LocalSourceDir + "Drovekalinor_Products_1.xml", "<products/>");
        ftpForm->FileToSend("Drovekalinor_Products_1.xml");
    };
    host.checkDokStats = [&] {
        WriteFile(settings->LocalSourceDir + "Drovekalinor_OrderUpdate_1001.xml", "<update/>");
        ftpForm->FileToSend("Drovekalinor_OrderUpdate_1001.xml");
    };

    cycle->Timer_XMLImpDirTimer();
    // The controls are locked once, with page 1, for the transfer.
    EXPECT_EQ(main->locked, std::vector<int>{1});
    EXPECT_FALSE(main->flags.InConnection);
    EXPECT_EQ(main->restarts, 1);
    EXPECT_EQ(host.statusChecks, 1);
    // Stops the test here if no import was posted, and prints the shown messages, which usually
    // name the cause.
    ASSERT_EQ(host.posted, 1) << ::testing::PrintToString(dialogs->Messages());
    // Order files are removed from the server once they have been fetched.
    EXPECT_EQ(rtl::FindFiles(server.Root() + "orders", "*"), std::vector<std::string>{});
    EXPECT_TRUE(rtl::FileExists(server.Root() + "in/Drovekalinor_Products_1.xml"));
    // The malformed file is counted as well, because the download does not look at the content; it
    // fails only during the import.
    EXPECT_EQ(cycle->FilesToImport.Count(), 4);

    cycle->ProcessVqnImport();  // the posted message
    EXPECT_FALSE(main->flags.OrderProcessing);
    // The order of the downloads is left open, so the numbers are compared without regard to
    // order. A multiset still reveals an order that was imported twice.
    std::multiset<std::string> imported(orders.imported.begin(), orders.imported.end());
    EXPECT_EQ(imported, (std::multiset<std::string>{"1001", "3001", "4001"}));
    // The orders of each readable file are imported as one batch, which ends also after a failure.
    EXPECT_FALSE(orders.outsideAFile);
    // Files 1, 3 and 4. File 2 fails while it is read and never reaches BeginFile.
    EXPECT_EQ(orders.files, 3);
    EXPECT_EQ(orders.open, 0);
    // Uploaded files are archived in the same folder as imported ones, hence the products file
    // between the orders.
    EXPECT_EQ(rtl::FindFiles(dir.File("saved"), "*.xml"),
              (std::vector<std::string>{"Drovekalinor_Order_1.xml", "Drovekalinor_Order_4.xml",
                                        "Drovekalinor_Products_1.xml"}));
    // File 3 is set aside as a whole although its order 3001 was imported.
    EXPECT_EQ(rtl::FindFiles(dir.File("saved/Fehlerhaft"), "*"),
              (std::vector<std::string>{"Drovekalinor_Order_2.xml", "Drovekalinor_Order_3.xml"}));
    EXPECT_EQ(rtl::FindFiles(dir.File("new"), "*"), std::vector<std::string>{});
    EXPECT_EQ(cycle->FilesToImport.Count(), 0);
    EXPECT_EQ(list->Count(), 0);

    // Each failed file is named once with its reason.
    const auto messages = dialogs->Messages();
    ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(messages);
    for (const std::string& m : messages)
        EXPECT_NE(m.find("konnte nicht eingelesen werden"), std::string::npos) << m;
    // The two messages are joined because either file may have come first.
    EXPECT_NE((messages[0] + messages[1]).find("Der Artikel der Bestellung 3002 ist unbekannt."),
              std::string::npos);
    // Only files without a failure add to the first number: 1001 and 4001 make 2, while 3001 is
    // left out because its file failed. Files 2 and 3 make the second number.
    EXPECT_EQ(Balloons(),
              std::vector<std::string>{"Es wurden 2 Bestellungen bearbeitet.\n"
                                       "2 Bestellungsdateien waren fehlerhaft (Ordner \"Fehlerhaft\")."});

    // The order update of the status check goes out with the next cycle.
    cycle->Timer_XMLImpDirTimer();
    EXPECT_TRUE(rtl::FileExists(server.Root() + "in/Drovekalinor_OrderUpdate_1001.xml"));
    EXPECT_TRUE(rtl::FileExists(dir.File("saved/Drovekalinor_OrderUpdate_1001.xml")));
}

// A failed transfer holds back only the import message. The status check and the restart of the
// waiting time still take place.
TEST_F(ExchangeCycleTest, FailedTransferOpensTheFtpSettingsAndPostsNoImport) {
    Make(nullptr, 1);  // nobody listens there
    cycle->Timer_XMLImpDirTimer();
    EXPECT_EQ(dialogs->Messages().size(), 1u);  // the connect error
    const auto modals = dialogs->Shown(ScriptedDialogs::Kind::Modal);
    ASSERT_EQ(modals.size(), 1u);
    // The form is left in configuration mode, and the host is asked to show page 2.
    EXPECT_EQ(ftpForm->TransferMode(), tm_Config);
    EXPECT_EQ(host.pages, std::vector<int>{2});
    EXPECT_EQ(host.statusChecks, 1);
    EXPECT_EQ(main->restarts, 1);
    EXPECT_EQ(host.posted, 0);
}

TEST_F(ExchangeCycleTest, StepThatFailsIsShownWhileTheExchangeGoesOnAndTheWaitingRestarts) {
    struct Case {
        const char* step;
        // Names the hook that throws in this pass, so both steps go through the same checks.
        std::function<void()> HostDouble::*hook;
    } cases[] = {{"stock export", &HostDouble::exportStock}, {"status check", &HostDouble::checkDokStats}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        FtpTestServer server;
        server.PutFile("orders/Drovekalinor_Order_1.xml", OrderFile({"1"}));
        Make(&server);
        // Assigned in place, because the cycle refers to this very object. This also removes the
        // hook of the previous pass.
        host = HostDouble();
        main->restarts = 0;
        dialogs->Clear();
        cycle->FilesToImport.Clear();
        host.*c.hook = [] { throw rtl::Exception("Die Tabelle ist gesperrt."); };

        cycle->Timer_XMLImpDirTimer();
        EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{"Die Tabelle ist gesperrt."});
        // The order file arrives whether the step before or the step after the transfer fails.
        EXPECT_EQ(Names(), std::vector<std::string>{"Drovekalinor_Order_1.xml"});
        // The exception must not leave the flag set.
        EXPECT_FALSE(main->flags.InConnection);
        EXPECT_EQ(main->restarts, 1);  // the timers run again
        EXPECT_EQ(host.posted, 1);
        // Both passes fetch a file of the same name into the same folder, so the next one should
        // find it empty.
        rtl::DeleteFile(dir.File("new/Drovekalinor_Order_1.xml"));
    }
}

TEST_F(ExchangeCycleTest, FirstOfflineCycleAndChangedStatusList) {
    Make(nullptr, 1);
    // Marks the coming cycle as the first one after the program start.
    main->flags.Starting = true;
    cycle->Timer_XMLImpDirTimer();
    EXPECT_TRUE(main->locked.empty());  // no server at the first cycle
    EXPECT_EQ(host.statusChecks, 1);
    // Unlike a failed transfer in a later cycle, the offline first cycle still posts the import.
    EXPECT_EQ(host.posted, 1);

    // A tick of the cycle timer while the warning or the settings dialog is open opens
    // neither a second time.
    host.duringConfig = [&] {
        // configs is already 1 in the first call, so the nested tick really runs. If the cycle let
        // it through, the count checked below would exceed 1 instead of the test recursing without
        // end.
        if (host.configs < 3) cycle->Timer_XMLImpDirTimer();  // bounded, should it come again
    };
    // Confirming the settings dialog starts the countdown, cancelling it closes the program;
    // exactly one of the two must happen.
    for (bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed);
        host.statusListChanged = true;
        host.configAnswer = confirmed;
        host.countdown = host.closed = false;
        host.configs = 0;
        dialogs->Clear();
        cycle->Timer_XMLImpDirTimer();
        EXPECT_EQ(host.configs, 1);
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        // rfind with position 0 tries only the start of the text, so this checks the prefix and
        // leaves the rest of the message open.
        EXPECT_EQ(dialogs->Messages()[0].rfind("Die Statusliste der Dokumente ist geändert worden!\n", 0),
                  0u);
        EXPECT_EQ(host.countdown, confirmed);
        EXPECT_EQ(host.closed, !confirmed);
        // Still the single check of the first cycle: with a changed status list the cycle does not
        // reach this step.
        EXPECT_EQ(host.statusChecks, 1);
    }
}

// The scan goes by the file name: the ending may be in upper case, while foreign names and the
// .tmp file are passed over.
TEST_F(ExchangeCycleTest, ScanListsOrderFilesAndQueuesTheShopFilesLeftFromAnEarlierRun) {
    Make(nullptr, 1);
    for (const char* name : {"Drovekalinor_Order_b.xml", "Drovekalinor_Order_a.XML", "fremd.xml",
                             "Drovekalinor_Order_c.xml.tmp"})
        WriteFile(dir.File("new/") + name, OrderFile({"1"}));
    for (const char* name : {"Drovekalinor_OrderUpdate_1.xml", "Drovekalinor_Products_2.xml", "other.xml"})
        WriteFile(dir.File("tosend/") + name, "x");
    cycle->ScanLocalDirectories();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Drovekalinor_Order_a.XML", "Drovekalinor_Order_b.xml"}));
    // Files found by the scan count as known, so they are not announced as newly arrived.
    EXPECT_EQ(cycle->FilesToImport.Integers(0), kOrderKnown);
    EXPECT_EQ(list->AllItems(), Names());
    EXPECT_EQ(ftpForm->FilesToSend(),
              (std::deque<std::string>{"Drovekalinor_OrderUpdate_1.xml", "Drovekalinor_Products_2.xml"}));
    EXPECT_EQ(list->Hint(), "Markieren Sie einen Eintrag,@um Details zu der Bestellung zu sehen");
    // Without a selected entry there is no order to process, so the button is off.
    EXPECT_FALSE(button->Enabled());

    // A selection survives the refresh and shows the order in the hint.
    list->SetItemIndex(1);
    cycle->UpdateOrderList();
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_TRUE(button->Enabled());
    // The number comes from the content: entry 1 is the file ending in b, and its OrderNo is 1.
    EXPECT_EQ(list->Hint().rfind("Bestellung 1 vom", 0), 0u) << list->Hint();
    cycle->FilesToImport.Clear();
    cycle->UpdateOrderList();
    EXPECT_EQ(list->Hint(), "Es liegen keine Bestellungen vor");
}

// Each row gives the entries of both kinds and the balloon expected for them, covering singular
// and plural as well as the empty list.
TEST_F(ExchangeCycleTest, NoticesWithoutAutomaticProcessing) {
    Make(nullptr, 1);
    struct Case {
        int known, fresh;
        const char* text;  // nullptr: no balloon
    };
    const Case cases[] = {
        {2, 0, "Es liegen 2 Bestellungen vor."},
        {1, 0, "Es liegt eine Bestellung vor."},
        {0, 1, "Es ist eine neue Bestellung eingegangen."},
        {0, 3, "Es sind 3 neue Bestellungen eingegangen."},
        {1, 1, "Es ist eine neue Bestellung eingegangen.\nEine weitere Bestellung liegt bereits vor."},
        {2, 2, "Es sind 2 neue Bestellungen eingegangen.\nWeitere 2 Bestellungen liegen bereits vor."},
        {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.known << " known, " << c.fresh << " new");
        dialogs->Clear();
        cycle->FilesToImport.Clear();
        // The first entries are the known ones: for 1 known and 1 new, entry 0 is known and entry
        // 1 is new. Only names are listed and no files written, since nothing is to be imported.
        for (int i = 0; i < c.known + c.fresh; ++i)
            cycle->FilesToImport.AddInteger("Drovekalinor_Order_" + std::to_string(i) + ".xml",
                                            i < c.known ? kOrderKnown : kOrderNew);
        cycle->ProcessVqnImport();
        const auto balloons = dialogs->Shown(ScriptedDialogs::Kind::Balloon);
        if (!c.text) {
            EXPECT_TRUE(balloons.empty());
            continue;
        }
        ASSERT_EQ(balloons.size(), 1u);
        EXPECT_EQ(balloons[0].text, c.text);
        EXPECT_EQ(balloons[0].caption, "VqnShop");
        EXPECT_EQ(balloons[0].timeoutMs, 1000);
        // The notice turns new entries into known ones, so the next one would report them as
        // already present.
        for (int i = 0; i < cycle->FilesToImport.Count(); ++i)
            EXPECT_EQ(cycle->FilesToImport.Integers(i), kOrderKnown);
        EXPECT_TRUE(orders.tried.empty());
    }
}

TEST_F(ExchangeCycleTest, AutomaticProcessingImportsInListOrderAndKeepsTheCycleOut) {
    Make(nullptr, 1);
    settings->FAutoProcessOrders = true;
    // The numbers are deliberately unsorted, so a sorted import would not pass for one in list
    // order.
    for (const char* no : {"3", "1", "2"}) {
        const std::string name = std::string("Drovekalinor_Order_") + no + ".xml";
        WriteFile(dir.File("new/") + name, OrderFile({no}));
        cycle->FilesToImport.AddInteger(name, kOrderKnown);
    }
    // A timer tick while an order is imported (the event loop runs between the files).
    orders.during = [&] { cycle->Timer_XMLImpDirTimer(); };
    cycle->ProcessVqnImport();
    EXPECT_EQ(orders.imported, (std::vector<std::string>{"3", "1", "2"}));
    // The ticks during the import left no trace: no controls were locked and no status was
    // checked.
    EXPECT_TRUE(main->locked.empty());
    EXPECT_EQ(host.statusChecks, 0);
    const auto balloons = dialogs->Shown(ScriptedDialogs::Kind::Balloon);
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].text, "Es wurden 3 Bestellungen bearbeitet.");
    EXPECT_EQ(balloons[0].timeoutMs, 2000);
    EXPECT_EQ(rtl::FindFiles(dir.File("saved"), "*").size(), 3u);

    // While the import runs, a second run and the manual import stay out.
    main->flags.OrderProcessing = true;
    // No such file exists. A manual import that got through would drop the entry, so a count of 1
    // at the end shows that it was held back.
    cycle->FilesToImport.AddInteger("Drovekalinor_Order_9.xml", kOrderKnown);
    cycle->UpdateOrderList();
    list->SetItemIndex(0);
    cycle->ProcessVqnImport();
    cycle->pmi_BearbeitenClick();
    EXPECT_EQ(cycle->FilesToImport.Count(), 1);
}

TEST_F(ExchangeCycleTest, ManualImportMissingFileAndFileThatCannotBeArchived) {
    Make(nullptr, 1);
    WriteFile(dir.File("new/Drovekalinor_Order_1.xml"), OrderFile({"1"}));
    cycle->ScanLocalDirectories();
    // The entry is added after the scanned file and so gets index 1, the one selected below.
    cycle->FilesToImport.AddInteger("Drovekalinor_Order_0.xml", kOrderKnown);  // gone meanwhile
    cycle->UpdateOrderList();

    list->SetItemIndex(1);
    cycle->pmi_BearbeitenClick();
    EXPECT_EQ(dialogs->Messages(),
              std::vector<std::string>{"Die Bestellung\nDrovekalinor_Order_0.xml\nkann im Ordner\n" +
                                       dir.File("new/") + "\nnicht gefunden werden!"});
    // The entry of the missing file is dropped, and the selection goes with it.
    EXPECT_EQ(Names(), std::vector<std::string>{"Drovekalinor_Order_1.xml"});
    EXPECT_EQ(list->ItemIndex(), -1);

    // The save directory cannot be made: the file stays, and is not taken for a new order again.
    WriteFile(dir.File("blocked"), "");
    // The name blocked belongs to a plain file, so no directory can be created below it.
    settings->LocalSaveDir = dir.File("blocked/saved/");
    dialogs->Clear();
    list->SetItemIndex(0);
    cycle->pmi_BearbeitenClick();
    EXPECT_EQ(orders.imported, std::vector<std::string>{"1"});
    // The import itself succeeded and only the move failed, which is a result of its own.
    EXPECT_EQ(cycle->LastResult(), TOrderFileResult::NotMoved);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_NE(dialogs->Messages()[0].find("nicht noch einmal eingelesen"), std::string::npos);
    EXPECT_TRUE(rtl::FileExists(dir.File("new/Drovekalinor_Order_1.xml")));
    // The file still lies in the folder, but the scan has to leave it out, or order 1 would be
    // imported a second time.
    cycle->ScanLocalDirectories();
    EXPECT_EQ(cycle->FilesToImport.Count(), 0);
}

TEST_F(ExchangeCycleTest, OrderInfoText) {
    Make(nullptr, 1);
    const std::string shop = std::string(VELCON_TESTDATA_DIR) + "/shopformats/";
    const std::string two = cycle->OrderInfoText("orders_two.xml", shop);
    // Cuts the text at the heading of the second order, so the first is compared in full and the
    // second only by its opening lines.
    EXPECT_EQ(two.substr(0, two.find("\nBestellung 10058")),
              "Bestellung 10057 vom 2021-03-05T14:22:10 Uhr\nKunde 1234567\n"
              "Anna Muster - Hauptstraße 5, 12345 Musterstadt\nüber brutto 61,40 EUR  - 2 Position(en)");
    EXPECT_NE(two.find("\nBestellung 10058 vom 2021-03-06T09:05:00 Uhr\nKunde 4711\n"), std::string::npos);

    // Seven characters from the customer path are two spaces and 98765, which leaves 98765 after
    // trimming. The total 1234.5 is shown with German separators and two decimals as 1.234,50.
    WriteFile(dir.File("new/big.xml"), OrderFile({"77"}, "1234.5"));
    EXPECT_EQ(cycle->OrderInfoText("big.xml", dir.File("new/")),
              "Bestellung 77 vom 2026-12-30T10:11:12 Uhr\nKunde 98765\n"  // seven characters, then trimmed
              "Eva Körner - Weg 1, 12345 Ort\nüber brutto 1.234,50 EUR  - 2 Position(en)");
    // A missing file yields the message as the returned text; nothing is thrown.
    EXPECT_EQ(cycle->OrderInfoText("nix.xml", "/nowhere/"),
              "Die Bestellung\nnix.xml\nkann im Ordner\n/nowhere/\nnicht gefunden werden!");
}

TEST_F(ExchangeCycleTest, UploadWhoseLocalFileIsMissingStaysReported) {
    FtpTestServer server;
    server.PutFile("orders/.keep", "");
    server.PutFile("in/.keep", "");
    Make(&server);
    // Only the name is queued; no file is written to the tosend folder.
    ftpForm->FileToSend("Drovekalinor_OrderUpdate_9.xml");
    cycle->Timer_XMLImpDirTimer();
    const auto balloons = dialogs->Shown(ScriptedDialogs::Kind::Balloon);
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].text,
              "Die Datei Drovekalinor_OrderUpdate_9.xml konnte nicht gesendet werden:\n"
              "sie liegt nicht mehr im Ordner " +
                  dir.File("tosend/") + ".");
    EXPECT_EQ(balloons[0].flags, static_cast<unsigned>(vcl::TBalloonFlags::bfWarning));
    // A missing local file is a warning and not a failed transfer, so the import is posted as
    // usual.
    EXPECT_EQ(host.posted, 1);
}

}  // namespace
}  // namespace app
