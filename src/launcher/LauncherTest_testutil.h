#pragma once
// The report wrapper's tests: the test installation of the tables (its directory is also the
// forms directory), a customer table that publishes its records through the report hooks, the
// test projects copied into the forms directory, and a paint device that records drawn texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>

#include <memory>
#include <string>
#include <vector>

#include "launcher/NbxL13.h"
#include "platform/report/RecordingBackend.h"
#include "platform/rtl/Files.h"
#include "runtime/VrOptions.h"
#include "tables/TestTables_testutil.h"

namespace launcher::testing {

// The application of the test program. It is never destroyed: the print dialog's platform parts
// leave routines behind that would run after Qt's own globals are gone at exit.
inline void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "velcon_launcher_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// Defines the fields of the current record under "Test".
class CustomerTable : public tables::testing::TTestTable {
  public:
    using TTestTable::TTestTable;
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode, bool) override {
        ll.DefineField("NR", GetTrimString("NR"), "Test");
        ll.DefineField("NAME", GetTrimString("NAME"), "Test");
        ll.DefineField("ORT", GetTrimString("ORT"), "Test");
        ll.DefineField("BETRAG", tables::TReportValue::Number(GetDouble("BETRAG")), "Test");
        ++fieldsDefined;
    }
    int fieldsDefined = 0;
};

// Texts drawn on it, with the point they were drawn at.
class TextRecorder : public QPaintDevice {
  public:
    struct Text {
        QPointF at;
        std::string text;
    };
    std::vector<Text> texts;
    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 2480;
            case PdmHeight:
                return 3508;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 300;
            case PdmDepth:
                return 32;
            default:
                return QPaintDevice::metric(m);
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        explicit Engine(TextRecorder& owner) : owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            owner_.texts.push_back({p, item.text().toStdString()});
        }
        Type type() const override { return User; }

      private:
        TextRecorder& owner_;
    };
    mutable Engine engine_{*this};
};

class LauncherTest : public tables::testing::TablesTest {
  protected:
    void SetUp() override {
        EnsureApplication();
        TablesTest::SetUp();
        for (const char* name : {"testliste.xml", "testetiketten.xml"})
            rtl::CopyFile(std::string(VELCON_TESTDATA_DIR) + "/report/" + name, services.dir + name, false);
        SetPrinterListSource({});
        // The suite's settings as its main ini holds them.
        rtl::WriteFileAtomic(services.dir + "Varlo.ini",
                             rtl::Utf8ToCp1252("[Konstanten]\r\nFirmenname=Muster GmbH\r\nOrt=Musterstadt\r\n"
                                               "[Druckparameter]\r\nPDFMailerDriverName=GEngine\r\n"));
        options = std::make_unique<runtime::TVrOptions>();
        options->SetVarloIni(new runtime::TVrIniFile(services.dir + "Varlo.ini"));
        previousOptions = std::exchange(runtime::VrOptions, options.get());
    }
    void TearDown() override {
        runtime::VrOptions = previousOptions;
        SetPrinterListSource({});
        SetTravelZoneLookup({});
        TablesTest::TearDown();
    }
    // The customer table with `n` records K001 ... (names "Kunde 1" ..., every other one in Köln).
    CustomerTable& Customers(int n) {
        table = std::make_unique<CustomerTable>(tables::testing::TestTableDef(services.dir));
        table->AutoCreate = true;
        EXPECT_TRUE(table->Open());
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(table->Append());
            std::string nr = std::to_string(i);
            table->FieldByName("NR").SetAsString(
                "K" + std::string(3 - std::min<std::size_t>(3, nr.size()), '0') + nr);
            table->FieldByName("NAME").SetAsString("Kunde " + nr);
            table->FieldByName("ORT").SetAsString(i % 2 ? "Berlin" : "Köln");
            table->FieldByName("BETRAG").SetAsFloat(i * 100.25);
            EXPECT_TRUE(table->Post());
        }
        table->GoTop();
        return *table;
    }
    std::string File(const std::string& name) const { return services.dir + name; }

    std::unique_ptr<CustomerTable> table;
    std::unique_ptr<runtime::TVrOptions> options;
    runtime::TVrOptions* previousOptions = nullptr;
};

}  // namespace launcher::testing
