#pragma once
// The surroundings of the document tests: the table framework's test installation (a scratch
// data directory, every message recorded by its scripted dialogs), an option object over an ini
// of its own, and a master-data library that knows the tax of the revenue accounts and records
// every call.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/TabDok.h"
#include "runtime/BraskoTestDouble_testutil.h"
#include "runtime/VrOptions.h"
#include "tables/TestTables_testutil.h"
#include "ui/ColorItemFiles.h"
#include "ui/ItemFiles.h"

namespace documents::testing {

class TDokLibrary : public runtime::test::TBraskoTestDouble {
  public:
    // Tax key and percentage by revenue account.
    std::map<std::string, std::pair<std::string, double>> steuer;
    // Calls in order: ordinal and arguments.
    std::vector<std::string> log;
    std::vector<runtime::TDokumentRec> written;

    int Count(int ordinal) const {
        int n = 0;
        for (const std::string& l : log)
            n += l.rfind(std::to_string(ordinal) + ":", 0) == 0;
        return n;
    }
    int NotificationCount() const {
        return Count(runtime::ordBraskoDokClosed) + Count(runtime::ordBraskoDokUpdateA) +
               Count(runtime::ordBraskoDokUpdateB) + Count(runtime::ordBraskoSerienNrDokUpdate);
    }

    void BraskoKontoSteuer(const std::string& konto, int capacity, std::string& steuerKz, rtl::TDateTime,
                           int kz, double& ustProzent, int mode) override {
        log.push_back("419:" + konto + "," + std::to_string(capacity) + "," + std::to_string(kz) + "," +
                      std::to_string(mode));
        auto it = steuer.find(konto);
        steuerKz = it == steuer.end() ? std::string() : it->second.first;
        ustProzent = it == steuer.end() ? 0 : it->second.second;
    }
    void BraskoInitPreisGruppe(runtime::TPositionRec& rec) override {
        log.push_back("801:" + std::string(1, rec.ID));
        rec.Kurztext = std::string("Preisgruppe ") + rec.ID;
    }
    bool BraskoWriteDokument(runtime::TDokumentRec& rec, int flag, bool isNew) override {
        log.push_back("401:" + rec.Name.Str() + "," + std::to_string(flag) + "," + (isNew ? "1" : "0"));
        written.push_back(rec);
        return true;
    }
    void BraskoWriteAdresse(const runtime::TAdressenRec& rec, int flag) override {
        log.push_back("443:" + rec.Nr.Str() + "," + std::to_string(flag));
    }
    void BraskoDokClosed(int zero, int kind, const std::string& key) override {
        log.push_back("722:" + std::to_string(zero) + "," + std::to_string(kind) + "," + key);
    }
    void BraskoDokUpdateA(int kind, const std::string& key, int flag) override {
        log.push_back("402:" + std::to_string(kind) + "," + key + "," + std::to_string(flag));
    }
    void BraskoDokUpdateB(int kind, const std::string& key, int flag) override {
        log.push_back("406:" + std::to_string(kind) + "," + key + "," + std::to_string(flag));
    }
    void BraskoSerienNrDokUpdate(int kind, const std::string& key, int flag) override {
        log.push_back("475:" + std::to_string(kind) + "," + key + "," + std::to_string(flag));
    }
};

class DocumentsTest : public tables::testing::TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        options.SetVarloIni(new runtime::TVrIniFile(services.File("Varlo.ini")));
        options.UserRec()->Name = "Tester";
        previousOptions = std::exchange(runtime::VrOptions, &options);
        // Rounding as the tests expect it, whatever the option object's ini says.
        services.rundungsfaktor = 100;
        services.rundungsKorrektur = false;
    }
    void TearDown() override {
        runtime::VrOptions = previousOptions;
        TablesTest::TearDown();
    }

    runtime::TVrOptions options;
    runtime::TVrOptions* previousOptions = nullptr;
    TDokLibrary lib;
};

// Tests of the register in the scratch data directory; the item lists its fields show by name
// are read afresh by each test.
class RegisterTest : public DocumentsTest {
  protected:
    void TearDown() override {
        ui::FreeItemFileSingletons();
        ui::FreeColorItemFileSingletons();
        DocumentsTest::TearDown();
    }
    std::unique_ptr<TNbxDokumentTable> OpenRegister() {
        auto t = std::make_unique<TNbxDokumentTable>(services.dir);
        t->AutoCreate = true;
        EXPECT_TRUE(t->Open());
        return t;
    }
};

}  // namespace documents::testing
