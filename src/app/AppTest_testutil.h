/*
 * Lets connector code run against real tables in a scratch directory while the test plays the
 * suite and the shop. AppTest::SetUp hands services.dir to both the settings and the library
 * double, so documents written through the library and the connector's local folders share one
 * place. The table helpers open their table anew for each call and commit what they write, so no
 * table stays open between two steps of a test. Register rows are found by "9" plus the name,
 * status rows by the upper-cased number, each padded to the width of its key.
 */
#pragma once
// The surroundings of the connector's tests: the documents' test installation (scratch data
// directory, option object, recording master-data library), a settings object over a
// "Velcon.ini" there with its local directories made, an upload queue that records the names,
// a clock the test sets, and helpers that put rows into the register and the status table.

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/TabShopDokStats.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "documents/TabVrDok.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"

namespace app::testing {

// Reports success for each file and keeps the names in the order of the calls, repeats included,
// so a test can check both order and number of uploads.
class TQueueDouble : public IFileQueue {
  public:
    bool FileToSend(const std::string& fileName) override {
        names.push_back(fileName);
        return true;
    }
    std::vector<std::string> names;
};

// The default values stand for a missing row: StatRow returns them when the number isn't found, so
// a test can compare with an empty StatRowView.
struct StatRowView {
    int status = -1;
    std::string order;
    friend bool operator==(const StatRowView&, const StatRowView&) = default;
};

// A master-data library with a memory: addresses written by the shop are kept (a number held by
// another customer is refused), documents are registered in the scratch register under
// 12-character names, suppliers and articles are the ones the test gave.
class TShopLibrary : public documents::testing::TDokLibrary {
  public:
    // These accounts are the four that AppTest::SetUp enters in the settings: 8400 and 8315 with a
    // rate of 19, 8125 and 8120 with 0. An account changed there needs its entry here.
    TShopLibrary() {
        steuer["8400"] = {"U19", 19};
        steuer["8315"] = {"U19", 19};
        steuer["8125"] = {"EU0", 0};
        steuer["8120"] = {"DR0", 0};
    }

    std::set<std::string> lieferanten;                     // supplier keys
    std::map<std::string, runtime::TPositionRec> artikel;  // by ID + supplier + number
    // Tells the shop's own addresses from foreign ones. Each number in it is also in adressen, but
    // not the other way round.
    std::set<std::string> shopKunden;                      // numbers written by the shop
    // A refused creation adds no row and uses up no number, so the next accepted document
    // continues the sequence without a gap.
    bool refuseNewDokument = false;
    bool refuseDokumentUpdate = false;  // the write of a registered document's totals
    int writtenAdressen = 0;

    // Stores the article under the key that BraskoReadArtikel builds from its request: ID 'A',
    // supplier "LF1" and number "100" make "ALF1100". Adding the same key again replaces the
    // article.
    void AddArtikel(char id, const std::string& lief, const std::string& nr, const std::string& text,
                    const std::string& me) {
        runtime::TPositionRec p{};
        p.ID = id;
        p.Lief_Gew = lief;
        p.Nr = nr;
        p.Kurztext = text;
        p.ME = me;
        artikel[std::string(1, id) + lief + nr] = p;
    }
    // Enters the address without adding it to shopKunden, which is what makes a later write by the
    // shop come back as Refused.
    void AddFremdeAdresse(const std::string& nr, const std::string& firma) {
        runtime::TAdressenRec a{};
        a.Nr = nr;
        a.Fa_Titel = firma;
        adressen[nr] = a;
    }

    // Answers only whether the supplier exists; the record stays as it was passed.
    bool BraskoReadLieferant(runtime::TLieferantRec& rec) override {
        return lieferanten.count(rec.Nr.Str()) > 0;
    }
    // ID, supplier and number are the input. On a hit the whole record is replaced by the stored
    // one, on a miss it stays unchanged.
    bool BraskoReadArtikel(runtime::TPositionRec& rec, bool) override {
        auto it = artikel.find(std::string(1, rec.ID) + rec.Lief_Gew.Str() + rec.Nr.Str());
        if (it == artikel.end()) return false;
        rec = it->second;
        return true;
    }
    // An empty number fails, a foreign address is refused and left as it is, a first write counts
    // as Created and a repeat as Refreshed. Only the last two raise writtenAdressen.
    runtime::TBraskoAdrWrite BraskoWriteAdresseEx(const runtime::TAdressenRec& rec, int) override {
        const std::string nr = rec.Nr.Str();
        if (nr.empty()) return runtime::TBraskoAdrWrite::Failed;
        // Must be determined before the address is stored, or each write would look like a repeat.
        const bool known = adressen.count(nr) > 0;
        if (known && !shopKunden.count(nr)) return runtime::TBraskoAdrWrite::Refused;
        adressen[nr] = rec;
        shopKunden.insert(nr);
        ++writtenAdressen;
        return known ? runtime::TBraskoAdrWrite::Refreshed : runtime::TBraskoAdrWrite::Created;
    }
    // Creates or updates a register row. For a new document the generated name is also written
    // into rec, where the caller finds it; an update needs that name to locate its row.
    bool BraskoWriteDokument(runtime::TDokumentRec& rec, int flag, bool isNew) override {
        // Comes before the refusal switches, so the base class sees refused writes as well.
        TDokLibrary::BraskoWriteDokument(rec, flag, isNew);
        documents::TNbxDokumentTable reg(dir);
        reg.AutoCreate = true;
        if (!reg.Open()) return false;
        reg.SetSpeedMode(true);
        if (isNew) {
            if (refuseNewDokument) return false;
            char name[16];
            // The first document is named XZZ26030001, the next XZZ26030002.
            std::snprintf(name, sizeof name, "XZZ2603%04d", ++lastNumber);
            rec.Name = name;
            if (!reg.AppendBlank()) return false;
        } else {
            if (refuseDokumentUpdate) return false;
            reg.SetOrder(1);
            // The key is one character of ID followed by the name, filled with blanks to 13. An
            // unknown name fails the update without adding a row.
            if (!reg.Seek(rtl::PadRight("9" + rec.Name.Str(), 13))) return false;
            reg.RLock();
        }
        reg.ReplaceString("ID", "9");
        reg.ReplaceString("NAME", rec.Name.Str());
        reg.ReplaceString("PROJNAME", rec.ProjName.Str());
        reg.ReplaceString("KUNDE", rec.Kunde.Str());
        reg.ReplaceString("BETREFF", rec.Betreff.Str());
        reg.ReplaceString("ZUSATZ_1", rec.Zusatz1.Str());
        reg.ReplaceString("ZUSATZ_2", rec.Zusatz2.Str());
        reg.ReplaceString("ZUSATZ_5", rec.Zusatz5.Str());
        reg.ReplaceInteger("STATUS", rec.Status);
        reg.ReplaceDouble("BETRAG", rec.Betrag);
        // Takes the time from the clock that AppTest::Clock can fix, so a test knows the value in
        // advance.
        reg.ReplaceDouble("CHANGED", rtl::Now());
        // The result is kept so that the lock is released whether or not the commit succeeded.
        const bool ok = reg.Commit();
        if (!isNew) reg.Unlock();
        dokumente[{static_cast<int>(rec.DokTyp), rec.Name.Str()}] = rec;
        return ok;
    }

    // Has to be set before the first document is written; AppTest::SetUp does it.
    std::string dir;
    int lastNumber = 0;
};

// A line of a document file as the tests compare it.
struct Line {
    std::string id, nummer, kurztext, me;
    double menge = 0, ePreis = 0;
    // Quantities and prices are floating-point numbers, so they count as equal within 1e-9; the
    // texts must match exactly.
    friend bool operator==(const Line& a, const Line& b) {
        return a.id == b.id && a.nummer == b.nummer && a.kurztext == b.kurztext && a.me == b.me &&
               std::abs(a.menge - b.menge) < 1e-9 && std::abs(a.ePreis - b.ePreis) < 1e-9;
    }
    // GoogleTest uses this operator to print the lines when a comparison fails.
    friend std::ostream& operator<<(std::ostream& o, const Line& l) {
        return o << l.id << "|" << l.nummer << "|" << l.kurztext << "|" << l.me << "|" << l.menge << "|"
                 << l.ePreis;
    }
};

class AppTest : public documents::testing::RegisterTest {
  protected:
    void SetUp() override {
        // Runs first because the paths below are built from services.dir, which the base class
        // provides.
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
        settings->EKontoDt = "8400";
        settings->EKontoEUmitUStID = "8125";
        settings->EKontoEUohneUStID = "8315";
        settings->EKontoDrittL = "8120";
        shop.dir = services.dir;
    }
    void TearDown() override {
        // The fixed clock is global and would otherwise carry over into the next test.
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
        // A failed ASSERT in a helper marks the test as failed but returns only from the helper;
        // the test body goes on.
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
        // The name must already be in the register, otherwise the test fails here. The row is
        // locked before it is changed and released after the commit.
        ASSERT_TRUE(t->Seek(rtl::PadRight("9" + name, 13)));
        t->RLock();
        t->ReplaceInteger("STATUS", status);
        // The caller gives the time, so a test can place the change before or after the last
        // check.
        t->ReplaceDouble("CHANGED", changed);
        ASSERT_TRUE(t->Commit());
        t->Unlock();
    }

    // --- The status table ---------------------------------------------------------------------
    std::unique_ptr<TNbxShopDokStatTable> OpenStats() {
        auto t = std::make_unique<TNbxShopDokStatTable>();
        // ASSERT_TRUE works only in functions returning void, hence EXPECT_TRUE here.
        EXPECT_TRUE(t->Open(0));
        t->SetSpeedMode(true);
        // The lookups below seek by document number and rely on this order.
        t->SetOrder(1);
        return t;
    }
    void AddStatRow(const std::string& nr, const std::string& order, int status, rtl::TDateTime when) {
        auto t = OpenStats();
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("NR", nr);
        t->ReplaceString("ORDER", order);
        t->ReplaceInteger("CURSTATUS", status);
        // Each status has its own time column; only the one for the given status is filled.
        t->ReplaceDouble(DStatusField(status), when);
        ASSERT_TRUE(t->Commit());
    }
    // The number is upper-cased and padded like the key, so a test may pass it in lower case.
    bool HasStatRow(const std::string& nr) {
        return OpenStats()->Seek(rtl::PadRight(rtl::UpperCase(nr), kShopDokNrWidth));
    }
    StatRowView StatRow(const std::string& nr) {
        auto t = OpenStats();
        if (!t->Seek(rtl::PadRight(rtl::UpperCase(nr), kShopDokNrWidth))) return {};
        return {t->GetInteger("CURSTATUS"), t->GetTrimString("ORDER")};
    }
    // Returns -1 when there is no row.
    double StatStamp(const std::string& nr, int status) {
        auto t = OpenStats();
        return t->Seek(rtl::PadRight(rtl::UpperCase(nr), kShopDokNrWidth))
                   ? t->GetDouble(DStatusField(status))
                   : -1;
    }
    int StatRowCount() { return static_cast<int>(OpenStats()->RecCount()); }

    // --- A document file ---------------------------------------------------------------------
    static std::vector<Line> Lines(const std::string& dokName) {
        std::vector<Line> out;
        documents::TNbxVrDokTable t(dokName + ".DBF");
        // A missing or unreadable file gives an empty list instead of a failure, so a test should
        // also check the number of lines it expects.
        if (!rtl::FileExists(t.DBFFileName()) || !t.Open()) return out;
        // Starts at record 11, so the first ten records are never returned, and stops where Go
        // finds no further record: a file of 13 records gives three lines.
        for (std::uint32_t r = 11; t.Go(r); ++r)
            out.push_back({t.GetTrimString("ID"), t.GetTrimString("NUMMER"), t.GetTrimString("KURZTEXT"),
                           t.GetTrimString("ME"), t.GetDouble("MENGE"), t.GetDouble("E_PREIS")});
        return out;
    }
    static std::string Fixture(const std::string& name) {
        return std::string(VELCON_TESTDATA_DIR) + "/app/" + name;
    }

    // Held by pointer so that SetUp can create it after the base class is ready and TearDown can
    // release it before the base class cleans up.
    std::unique_ptr<TVelconSettings> settings;
    // GoogleTest builds a new fixture object for each test, so the queue and the library start
    // empty each time.
    TQueueDouble queue;
    TShopLibrary shop;
};

}  // namespace app::testing
