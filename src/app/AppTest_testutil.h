#pragma once
// The surroundings of the connector's tests: the documents' test installation (scratch data
// directory, option object, recording master-data library), a settings object over a
// "Velcon.ini" there with its local directories made, an upload queue that records the names,
// a clock the test sets, and helpers that put rows into the register and the status table.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TabShopDokStats.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"

namespace app::testing {

class TQueueDouble : public IFileQueue {
  public:
    bool FileToSend(const std::string& fileName) override {
        names.push_back(fileName);
        return true;
    }
    std::vector<std::string> names;
};

struct StatRowView {
    int status = -1;
    std::string order;
    friend bool operator==(const StatRowView&, const StatRowView&) = default;
};

class AppTest : public documents::testing::RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        settings = std::make_unique<TVelconSettings>();
        settings->LocalDestDir = services.dir + "VqnNew/";
        settings->LocalSourceDir = services.dir + "VqnToSend/";
        settings->LocalSaveDir = services.dir + "VqnSaved/";
        for (const std::string* d :
             {&settings->LocalDestDir, &settings->LocalSourceDir, &settings->LocalSaveDir})
            rtl::ForceDirectories(*d);
        settings->PrjName = "P2026-001";
        settings->FirstShopOrderState = 2;
    }
    void TearDown() override {
        rtl::ResetClock();
        settings.reset();
        RegisterTest::TearDown();
    }

    static void Clock(rtl::TDateTime t) { rtl::SetFixedClock(t); }
    static std::string Bytes(const std::string& path) { return runtime::testing::ReadAll(path); }

    // --- The register -------------------------------------------------------------------------
    void AddRegisterRow(const std::string& name, const std::string& project, const std::string& orderNo,
                        int status, rtl::TDateTime changed) {
        auto t = OpenRegister();
        t->SetSpeedMode(true);
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("ID", "9");
        t->ReplaceString("NAME", name);
        t->ReplaceString("PROJNAME", project);
        t->ReplaceString("ZUSATZ_5", orderNo);
        t->ReplaceInteger("STATUS", status);
        t->ReplaceDouble("CHANGED", changed);
        ASSERT_TRUE(t->Commit());
    }
    // The suite changes a document's status (and so its time of change).
    void SetRegisterStatus(const std::string& name, int status, rtl::TDateTime changed) {
        auto t = OpenRegister();
        t->SetSpeedMode(true);
        t->SetOrder(1);
        ASSERT_TRUE(t->Seek(rtl::PadRight("9" + name, 13)));
        t->RLock();
        t->ReplaceInteger("STATUS", status);
        t->ReplaceDouble("CHANGED", changed);
        ASSERT_TRUE(t->Commit());
        t->Unlock();
    }

    // --- The status table ---------------------------------------------------------------------
    std::unique_ptr<TNbxShopDokStatTable> OpenStats() {
        auto t = std::make_unique<TNbxShopDokStatTable>();
        EXPECT_TRUE(t->Open(0));
        t->SetSpeedMode(true);
        t->SetOrder(1);
        return t;
    }
    void AddStatRow(const std::string& nr, const std::string& order, int status, rtl::TDateTime when) {
        auto t = OpenStats();
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("NR", nr);
        t->ReplaceString("ORDER", order);
        t->ReplaceInteger("CURSTATUS", status);
        t->ReplaceDouble(DStatusField(status), when);
        ASSERT_TRUE(t->Commit());
    }
    bool HasStatRow(const std::string& nr) {
        return OpenStats()->Seek(rtl::PadRight(rtl::UpperCase(nr), kShopDokNrWidth));
    }
    StatRowView StatRow(const std::string& nr) {
        auto t = OpenStats();
        if (!t->Seek(rtl::PadRight(rtl::UpperCase(nr), kShopDokNrWidth))) return {};
        return {t->GetInteger("CURSTATUS"), t->GetTrimString("ORDER")};
    }
    double StatStamp(const std::string& nr, int status) {
        auto t = OpenStats();
        return t->Seek(rtl::PadRight(rtl::UpperCase(nr), kShopDokNrWidth))
                   ? t->GetDouble(DStatusField(status))
                   : -1;
    }
    int StatRowCount() { return static_cast<int>(OpenStats()->RecCount()); }

    std::unique_ptr<TVelconSettings> settings;
    TQueueDouble queue;
};

}  // namespace app::testing
