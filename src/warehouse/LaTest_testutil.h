#pragma once
// The surroundings of the warehouse tests: the table framework's test installation (a scratch
// warehouse directory, every message recorded), an option object, a master-data library that
// records the stock-sum notifications, and a small warehouse built through the tables' own
// operations:
//  - locations 001, 002, 003; articles ABC/M001 ... ABC/M020;
//  - every article at 001 (stock i, average price i), the odd ones at 002 (stock 2i, price
//    i + 1), every fifth at 003 (stock 0, price 9) - the sums follow from the position writes;
//  - groups: "Werkzeug" (kind M, all locations) > "Bohrer" > "Spiralbohrer" with master-data
//    members M001-M003, M004-M005 and M006; the stock group 0000000004 at 001 (M007@001,
//    M008@001) and at 002 (M013@002); the storage group "Regal B" at 002 (M009@002, M011@002);
//  - reservations on day `kToday`, open-ended ones among them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "runtime/BraskoTestDouble_testutil.h"
#include "runtime/VrOptions.h"
#include "tables/ReportTarget.h"
#include "tables/TestTables_testutil.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaPos.h"
#include "warehouse/TabLaRef.h"
#include "warehouse/TabLaRes.h"
#include "warehouse/TabLaSum.h"

namespace warehouse::testing {

class TLaLibrary : public runtime::test::TBraskoTestDouble {
  public:
    // Stock-sum notifications: "supplier/number:flag".
    std::vector<std::string> sumChanges;
    // Articles of the master data by "supplier|number".
    std::map<std::string, runtime::TPositionRec> artikel;
    // The storage locations of the master data ("001 Halle 1" ...).
    std::vector<std::string> lagerorte;
    void BraskoFillLagerorte(rtl::TStringList& list) override {
        list.Clear();
        for (const std::string& ort : lagerorte)
            list.Add(ort);
    }
    // Their long texts and messages as stored, by the same key.
    std::map<std::string, std::pair<std::string, std::string>> texte;
    // How often an article was read with its long texts.
    int readsWithTexts = 0;
    bool BraskoReadArtikel(runtime::TPositionRec& rec, bool longTexts) override {
        const std::string key = rtl::Trim(rec.Lief_Gew.Str()) + "|" + rtl::Trim(rec.Nr.Str());
        lastTexte_ = {};
        auto it = artikel.find(key);
        if (it == artikel.end()) return false;
        rec = it->second;
        if (longTexts) {
            ++readsWithTexts;
            if (auto t = texte.find(key); t != texte.end()) lastTexte_ = t->second;
        }
        return true;
    }
    std::string BraskoArtikelLangtext() override { return lastTexte_.first; }
    std::string BraskoArtikelMeldung() override { return lastTexte_.second; }
    void BraskoLagerSummeChanged(const rtl::ShortString<3>& lief, const rtl::ShortString<20>& nr,
                                 int flag) override {
        sumChanges.push_back(rtl::Trim(lief.Str()) + "/" + rtl::Trim(nr.Str()) + ":" + std::to_string(flag));
    }

  private:
    std::pair<std::string, std::string> lastTexte_;
};

// Records what report hooks define: full name -> text (numbers and dates a hundredfold, flags 1 or 0).
class TRecordingTarget : public tables::TReportTarget {
  public:
    std::map<std::string, std::string> values;
    int DefineVariable(std::string_view name, const tables::TReportValue& v,
                       std::string_view praefix) override {
        return Put(name, v, praefix);
    }
    int DefineField(std::string_view name, const tables::TReportValue& v, std::string_view praefix) override {
        return Put(name, v, praefix);
    }
    int DefineChartField(std::string_view name, const tables::TReportValue& v,
                         std::string_view praefix) override {
        return Put(name, v, praefix);
    }
    // Full names the report does not use; every other name is used.
    std::set<std::string> unused;
    bool IsVariableUsed(std::string_view name, std::string_view praefix) override {
        return !unused.count(FullName(name, praefix));
    }
    bool IsFieldUsed(std::string_view name, std::string_view praefix) override {
        return !unused.count(FullName(name, praefix));
    }

  private:
    int Put(std::string_view name, const tables::TReportValue& v, std::string_view praefix) {
        std::string& out = values[FullName(name, praefix)];
        if (v.kind == tables::TReportKind::Text || v.kind == tables::TReportKind::Rtf)
            out = v.text;
        else if (v.kind == tables::TReportKind::Bool)
            out = v.flag ? "1" : "0";
        else
            out = std::to_string(static_cast<long long>(v.number * 100));
        return 0;
    }
};

inline std::string ArticleNr(int i) {
    return (i < 10 ? "M00" : "M0") + std::to_string(i);
}

class WarehouseTest : public tables::testing::TablesTest {
  protected:
    // 15.03.2026; the clock stands at noon.
    static constexpr double kToday = 46096;

    void SetUp() override {
        TablesTest::SetUp();
        options.SetVarloIni(new runtime::TVrIniFile(services.File("Varlo.ini")));
        previousOptions = std::exchange(runtime::VrOptions, &options);
        services.rundungsfaktor = 100;
        services.rundungsKorrektur = false;
        rtl::SetClock([this] { return now; });
    }
    void TearDown() override {
        rtl::ResetClock();
        runtime::VrOptions = previousOptions;
        TablesTest::TearDown();
    }

    template <typename T>
    std::unique_ptr<T> OpenTable() {
        auto t = std::make_unique<T>(services.dir);
        t->AutoCreate = true;
        EXPECT_TRUE(t->Open());
        return t;
    }
    void OpenAll() {
        sum = OpenTable<TNbxLaSumTable>();
        pos = OpenTable<TNbxLaPosTable>();
        ref = OpenTable<TNbxLaRefTable>();
        res = OpenTable<TNbxLaResTable>();
        pos->SumTable = sum.get();
        pos->RefTable = ref.get();
        sum->RefTable = ref.get();
        ref->PosTable = pos.get();
    }

    static TLaPosRec Position(std::string ort, std::string nr, double ist, double midEK) {
        TLaPosRec r{};
        r.Ort = ort;
        r.Lief = "ABC";
        r.Nr = nr;
        r.Such = "SUCH-" + nr;
        r.Ist = ist;
        r.MidEK = midEK;
        r.LastEK = midEK;
        return r;
    }
    // A new position with its stock sum, in speed mode as bookings write them.
    void AddPosition(TLaPosRec r) {
        pos->SetSpeedMode(true);
        sum->SetSpeedMode(true);
        EXPECT_TRUE(pos->RecordToRec(r, true, true, 0)) << r.Nr.Str();
        pos->SetSpeedMode(false);
        sum->SetSpeedMode(false);
    }
    // A group row written in speed mode; the table stands on it.
    void AddGroup(std::string prfx, std::string nr, char typ, std::string text, std::string parentKey = {}) {
        TLaRefRec g{};
        g.Prfx = prfx;
        g.Nr = nr;
        g.KurzText = text;
        ref->SetSpeedMode(true);
        ASSERT_TRUE(ref->RecordToRec(g, true));
        ref->ReplaceString("ID", "G");
        ref->ReplaceString("TYP", std::string(1, typ));
        ref->ReplaceString("BEZUG", parentKey);
        ref->Commit();
        ref->UpdateFTS(tables::TFTSState::ftsAdd, ref->RecNo());
        ref->SetSpeedMode(false);
    }
    static std::string GroupKey(const std::string& prfx, const std::string& nr) {
        return LaPad(prfx, 3) + LaPad(nr, 20);
    }
    static runtime::TPositionRec Article(char id, std::string lief, std::string nr) {
        runtime::TPositionRec p{};
        p.ID = id;
        p.Lief_Gew = lief;
        p.Nr = nr;
        return p;
    }
    // Adds members to a group: stock positions or master-data articles.
    void AddStockMembers(char typ, const std::string& prfx, const std::string& nr,
                         const std::vector<std::pair<std::string, int>>& members) {
        ref->SetSpeedMode(true);
        ASSERT_TRUE(ref->GoToGroup(std::string(1, typ), LaPad(prfx, 3), nr));
        for (const auto& [ort, i] : members)
            EXPECT_TRUE(ref->AppendSubPos(Position(ort, ArticleNr(i), 0, 0)));
        ref->SetSpeedMode(false);
    }
    void AddArticleMembers(const std::string& nr, const std::vector<int>& articles) {
        ref->SetSpeedMode(true);
        ASSERT_TRUE(ref->GoToGroup("M", "###", nr));
        for (int i : articles)
            EXPECT_TRUE(ref->AppendSubStammPos(Article('M', "ABC", ArticleNr(i))));
        ref->SetSpeedMode(false);
    }
    static TLaResRec Reservation(std::string ort, std::string nr, double menge, double von, double bis,
                                 std::string dok) {
        TLaResRec r{};
        r.Ort = ort;
        r.p.Lief = "ABC";
        r.p.Nr = nr;
        r.Menge = menge;
        r.Von = von;
        r.Bis = bis;
        r.Dok = dok;
        r.Typ = "D";
        return r;
    }

    void BuildWarehouse() {
        OpenAll();
        for (int i = 1; i <= 20; ++i) {
            AddPosition(Position("001", ArticleNr(i), i, i));
            if (i % 2 == 1) AddPosition(Position("002", ArticleNr(i), 2 * i, i + 1));
            if (i % 5 == 0) AddPosition(Position("003", ArticleNr(i), 0, 9));
        }
        AddGroup("###", "0000000001", 'M', "Werkzeug");
        AddGroup("###", "0000000002", 'M', "Bohrer", GroupKey("###", "0000000001"));
        AddGroup("###", "0000000003", 'M', "Spiralbohrer", GroupKey("###", "0000000002"));
        AddGroup("001", "0000000004", 'U', "Kabelrollen");
        AddGroup("002", "0000000004", 'U', "Kabelrollen Halle 2");
        AddGroup("002", "0000000005", '1', "Regal B");
        AddArticleMembers("0000000001", {1, 2, 3});
        AddArticleMembers("0000000002", {4, 5});
        AddArticleMembers("0000000003", {6});
        AddStockMembers('U', "001", "0000000004", {{"001", 7}, {"001", 8}});
        AddStockMembers('U', "002", "0000000004", {{"002", 13}});
        AddStockMembers('1', "002", "0000000005", {{"002", 9}, {"002", 11}});
        const std::vector<TLaResRec> reservations = {
            Reservation("001", "M001", 2, kToday - 10, 0, "A2600001"),          // open-ended, valid
            Reservation("001", "M001", 1, kToday - 5, kToday - 1, "A2600001"),  // expired yesterday
            Reservation("002", "M003", 4, kToday + 2, 0, "A2600002"),           // open-ended, future
            Reservation("001", "M002", 3, kToday - 1, kToday + 1, "A2600002"),  // valid around today
            Reservation("001", "M001", 5, kToday + 0.25, kToday, "A2600003"),   // today only
        };
        for (TLaResRec r : reservations)
            EXPECT_TRUE(res->RecordToRec(r, true));
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        lib.sumChanges.clear();
    }

    runtime::TVrOptions options;
    runtime::TVrOptions* previousOptions = nullptr;
    TLaLibrary lib;
    double now = kToday + 0.5;
    std::unique_ptr<TNbxLaSumTable> sum;
    std::unique_ptr<TNbxLaPosTable> pos;
    std::unique_ptr<TNbxLaRefTable> ref;
    std::unique_ptr<TNbxLaResTable> res;
};

}  // namespace warehouse::testing
