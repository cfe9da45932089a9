// The shop connector's work on a realistic scale: 1,000 orders imported into a fresh demo suite
// through the real master-data library, and a status check over a register of 100,000 order
// documents when nothing changed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/OrderImport.h"
#include "app/ShopStatus.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "documents/TabDok.h"
#include "masterdata/DemoSuite.h"
#include "masterdata/MasterData.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace {

// Accepts each file and keeps nothing, so the queue adds no work of its own to the measured time.
class TQueue : public app::IFileQueue {
  public:
    bool FileToSend(const std::string&) override { return true; }
};

// A demo suite in a temporary directory, the library over it and the connector's settings.
struct TDemo {
    // The steps build on each other: MakeDemoSuite fills suite, and the library, the settings file
    // and the local folders all take their paths from it. Members are destroyed in reverse order,
    // so the settings and the library go before inst, whose root holds the suite. A suite that
    // can't be made ends the constructor with an exception, so no benchmark runs on half a setup.
    TDemo() {
        std::string error;
        if (!masterdata::MakeDemoSuite(inst.root.Path(), "demo", suite, error))
            throw std::runtime_error(error);
        for (auto e : {runtime::deDaten, runtime::deTemp})
            inst.dirs[e] = suite.data;
        lib = std::make_unique<masterdata::TScopedMasterData>(
            masterdata::TMdDirs{suite.data, suite.adr, suite.mat});
        settings = std::make_unique<app::TVelconSettings>(suite.data + "Velcon.ini");
        settings->LoadConfig();  // the suite's accounts
        // The assignments from here on follow LoadConfig, so that loading can't replace them with
        // values from the ini.
        settings->LocalSourceDir = suite.data + "VqnToSend/";
        settings->LocalSaveDir = suite.data + "VqnSaved/";
        rtl::ForceDirectories(settings->LocalSourceDir);
        settings->PrjName = suite.projekt;
        settings->FirstShopOrderState = 2;
        // The same number as FirstShopOrderState above and as the STATUS that the status benchmark
        // writes into its rows.
        settings->LinkedOrderStates[app::osInProcess] = 2;
    }
    runtime::testing::SuiteInstallation inst;
    masterdata::TDemoSuite suite;
    std::unique_ptr<masterdata::TScopedMasterData> lib;
    std::unique_ptr<app::TVelconSettings> settings;
    TQueue queue;
};

// Each order gets its own order number, customer and name. For count 1000 the orders run from
// 500000 to 500999 and the customers from 60000 to 60999, so no two orders in a file share a key.
std::string OrderFile(int count) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orders>\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(500000 + i);
        xml += "<Order><OrderNo>" + n + "</OrderNo><Customer>/c/" + std::to_string(60000 + i) +
               "</Customer><CreationDate>2026-03-05T14:22:10</CreationDate><LineItemContainer>"
               "<TaxModel>net</TaxModel><ProductLineItems>"
               "<ProductLineItem><PositionNo>1</PositionNo><BasePrice>10.00</BasePrice><Discount>-1.00</"
               "Discount>"
               "<Name>Becher</Name><Quantity>2</Quantity><SKU>BE-1</SKU></ProductLineItem>"
               "<ProductLineItem><PositionNo>2</PositionNo><BasePrice>4.50</BasePrice><Name>Teller</Name>"
               "<Quantity>1</Quantity><SKU>TE-2</SKU></ProductLineItem></ProductLineItems>"
               "<ShippingLineItem><Name>Paket</Name><LineItemPrice>4.90</LineItemPrice></ShippingLineItem>"
               "</LineItemContainer><BillingAddress><Street>Weg " +
               n +
               "</Street><City>Bonn</City>"
               "<CountryID>276</CountryID><FirstName>Kunde</FirstName><LastName>Nr" +
               n +
               "</LastName>"
               "</BillingAddress></Order>\n";
    }
    return xml + "</Orders>\n";
}

// Making the suite, writing the XML and parsing it happen while the timer is paused, so the import
// itself is what the loop measures.
void BM_ImportOrdersIntoAFreshDemoSuite(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TDemo demo;
        const std::string file = demo.suite.data + "orders.xml";
        rtl::WriteFileAtomic(file, OrderFile(count));
        auto orders = shopformats::orders::LoadOrders(file);
        app::TOrderImporter importer(*demo.settings, demo.queue);
        state.ResumeTiming();
        int imported = 0;
        {
            // As the exchange cycle imports the orders of one file.
            app::TOrderBatch batch(importer);
            // The block ends the batch before the timer is paused, so whatever the batch does on
            // destruction counts as import time. Ok() adds 1 for each accepted order.
            for (int i = 0; i < orders->Count(); ++i)
                imported += importer.ImportOrder(orders->Item(i)).Ok();
        }
        state.PauseTiming();
        if (imported != count) state.SkipWithError("not every order was imported");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// One iteration per size, since each pass needs a new suite. The two sizes let the time per order
// be compared: it should stay about the same from 200 to 1,000.
BENCHMARK(BM_ImportOrdersIntoAFreshDemoSuite)
    ->Arg(1000)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_StatusCheckOfAnUnchangedRegister(benchmark::State& state) {
    TDemo demo;
    const rtl::TDateTime changed = rtl::EncodeDate(2026, 3, 1);
    {
        // The table object lives only in this block and is gone before the timed loop starts.
        documents::TNbxDokumentTable reg;
        reg.AutoCreate = true;
        reg.Open();
        reg.SetSpeedMode(true);
        for (int i = 0; i < state.range(0); ++i) {
            char name[16];
            // Five fixed characters and seven digits make a 12-character name: i = 42 gives
            // XZZ260000042.
            std::snprintf(name, sizeof name, "XZZ26%07d", i);
            reg.AppendBlank();
            reg.ReplaceString("ID", "9");
            reg.ReplaceString("NAME", name);
            reg.ReplaceString("PROJNAME", demo.suite.projekt);
            reg.ReplaceString("ZUSATZ_5", std::to_string(700000 + i));
            reg.ReplaceInteger("STATUS", 2);
            reg.ReplaceDouble("CHANGED", changed);
        }
        reg.Commit();
    }
    // Dates count in days: the rows changed on 1 March, the last check is stamped 2 March and the
    // clock stands at 3 March. No row is newer than the stamp, which is the case to be measured.
    demo.settings->WriteTimeStamp(app::kStampLastDokStatCheck, changed + 1);
    rtl::SetFixedClock(changed + 2);
    for (auto _ : state) {
        app::CheckDokStats(*demo.settings, demo.queue);
        // Puts the stamp back, so that each pass starts from the same state whatever the check
        // stored.
        demo.settings->LastDokStatCheck = changed + 1;
    }
    // The fixed clock is shared by the whole process and must not reach benchmarks that run later.
    rtl::ResetClock();
}
BENCHMARK(BM_StatusCheckOfAnUnchangedRegister)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
