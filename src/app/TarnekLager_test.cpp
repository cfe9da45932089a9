// The warehouse reaches: the stock of a group tree as products, and the reservations of an
// imported order document.

#include "app/TarnekLager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/AppTest_testutil.h"
#include "app/OrderImport.h"
#include "app/StockExport.h"
#include "documents/DokMaker.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "warehouse/TabLaPos.h"
#include "warehouse/TabLaRef.h"
#include "warehouse/TabLaRes.h"
#include "warehouse/TabLaSum.h"

namespace app {
namespace {

struct Member {
    const char* typ;
    const char* lief;
    const char* nr;
};

class TarnekTest : public testing::AppTest {
  protected:
    void AddGroup(const std::string& typ, const std::string& nr, const std::string& bezug,
                  const std::vector<Member>& members) {
        warehouse::TNbxLaRefTable t(services.dir);
        t.AutoCreate = true;
        ASSERT_TRUE(t.Open());
        t.SetSpeedMode(true);
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("ID", "G");
        t.ReplaceString("TYP", typ);
        t.ReplaceString("PRFX", "###");
        t.ReplaceString("NR", nr);
        t.ReplaceString("BEZUG", bezug);
        t.ReplaceString("KURZTEXT", "Gruppe " + nr);
        warehouse::TLaRefPosArray entries;
        for (const Member& m : members) {
            warehouse::TLaRefPosRec e{};
            e.Typ = m.typ;
            e.Lief = m.lief;
            e.Nr = m.nr;
            entries.push_back(e);
        }
        const std::string bytes = warehouse::EncodePosData(entries);
        t.PutBlob("POSDATA", bytes.data(), bytes.size());
        ASSERT_TRUE(t.Commit());
    }
    void AddSum(const std::string& lief, const std::string& nr, double ist, double min,
                rtl::TDateTime changed) {
        warehouse::TNbxLaSumTable t(services.dir);
        t.AutoCreate = true;
        ASSERT_TRUE(t.Open());
        t.SetSpeedMode(true);
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("LIEF", lief);
        t.ReplaceString("NR", nr);
        t.ReplaceDouble("IST", ist);
        t.ReplaceDouble("MIN", min);
        ASSERT_TRUE(t.Commit());
        // The stamp as the stock positions leave it, written after the framework's own.
        t.RLock();
        t.ReplaceDouble("CHANGED", changed);
        t.Commit();
        t.Unlock();
    }
    // Aliases and levels of a collection.
    std::vector<std::string> Collect(const std::string& key, rtl::TDateTime since, int& result) {
        auto doc = shopformats::products::NewProductsDocument();
        auto list = shopformats::products::GetProducts(doc);
        result = ExportGroupStock(key, list, since);
        std::vector<std::string> out;
        for (int i = 0; i < list->Count(); ++i) {
            auto p = list->Item(i);
            out.push_back(p->Alias() + "=" + p->StockLevel() + "/" + p->StockLevelAlert());
        }
        return out;
    }

    static constexpr const char* kShop = "GM###SHOP                ";
    const rtl::TDateTime lastCheck = rtl::EncodeDateTime(2026, 3, 5, 12, 0, 0);
};

TEST_F(TarnekTest, GroupTreeIsWalkedBreadthFirstAndOnlyChangedArticlesCountSinceTheLastCheck) {
    const double second = 1.0 / 86400;
    AddGroup("M", "SHOP", "", {{"M", "ABC", "4711"}, {"L", "ABC", "9000"}, {"M", "XY", "99"}});
    AddGroup("M", "SHOP-TASSEN", "###SHOP", {{"M", "ABC", "4712"}});
    AddGroup("M", "SHOP-TELLER", "###SHOP", {{"M", "ABC", "4713"}});
    AddGroup("M", "TASSEN-GROSS", "###SHOP-TASSEN", {{"M", "ABC", "4714"}, {"M", "ABC", "4711"}});
    AddGroup("M", "ANDERES", "", {{"M", "ABC", "5000"}});
    AddSum("ABC", "4711", 12.5, 3, lastCheck + 60 * second);
    AddSum("ABC", "4712", 3, 0, lastCheck - 60 * second);             // a minute before: not changed
    AddSum("ABC", "4713", 123456.25, 10, lastCheck - 0.03 * second);  // within the tolerance
    AddSum("ABC", "4714", -2, 0, lastCheck + second);
    AddSum("ABC", "5000", 7, 0, lastCheck + second);

    int n = 0;
    // Everything: members of kind "M" of every group below, an article without sums at 0 (its
    // key as the member gives it), an article in two groups once per group.
    EXPECT_EQ(Collect(kShop, 0, n),
              (std::vector<std::string>{"ABC-4711=12.5/3", "XY-99=0/0", "ABC-4712=3/0",
                                        "ABC-4713=123456.25/10", "ABC-4714=-2/0", "ABC-4711=12.5/3"}));
    EXPECT_EQ(n, 6);
    // Since the last check. An article without sums has never changed.
    EXPECT_EQ(Collect(kShop, lastCheck, n),
              (std::vector<std::string>{"ABC-4711=12.5/3", "ABC-4713=123456.25/10", "ABC-4714=-2/0",
                                        "ABC-4711=12.5/3"}));
    EXPECT_TRUE(Messages().empty());

    // The export around it: the file and the time of the last export.
    settings->SetGruppe(std::string(kShop) + ";Shop-Artikel");
    settings->WriteTimeStamp(kStampLastLagerCheck, lastCheck);
    const rtl::TDateTime now = rtl::EncodeDateTime(2026, 3, 5, 14, 22, 10);
    Clock(now);
    EXPECT_EQ(ExportStock(*settings, queue, false), 4);
    ASSERT_EQ(queue.names, std::vector<std::string>{"Drovekalinor_Products_05032026_142210.xml"});
    EXPECT_EQ(Bytes(settings->LocalSourceDir + queue.names[0]),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Products>\n"
              "  <Product>\n    <Alias>ABC-4711</Alias>\n    <StockLevel>12.5</StockLevel>\n"
              "    <StockLevelAlert>3</StockLevelAlert>\n  </Product>\n"
              "  <Product>\n    <Alias>ABC-4713</Alias>\n    <StockLevel>123456.25</StockLevel>\n"
              "    <StockLevelAlert>10</StockLevelAlert>\n  </Product>\n"
              "  <Product>\n    <Alias>ABC-4714</Alias>\n    <StockLevel>-2</StockLevel>\n"
              "    <StockLevelAlert>0</StockLevelAlert>\n  </Product>\n"
              "  <Product>\n    <Alias>ABC-4711</Alias>\n    <StockLevel>12.5</StockLevel>\n"
              "    <StockLevelAlert>3</StockLevelAlert>\n  </Product>\n"
              "</Products>\n");
    EXPECT_EQ(rtl::TIniFile(settings->IniFileName()).ReadDateTime(kSecTimeStamps, kStampLastLagerCheck, 0),
              now);
}

TEST_F(TarnekTest, AnArticleWhoseLastPositionGoesIsExportedWithStockZero) {
    AddGroup("M", "SHOP", "", {{"M", "ABC", "4711"}});
    settings->SetGruppe(std::string(kShop) + ";Shop-Artikel");
    warehouse::TNbxLaSumTable sum(services.dir);
    warehouse::TNbxLaPosTable pos(services.dir);
    warehouse::TNbxLaRefTable ref(services.dir);
    for (tables::TNbxTable* t : std::initializer_list<tables::TNbxTable*>{&sum, &pos, &ref}) {
        t->AutoCreate = true;
        ASSERT_TRUE(t->Open());
    }
    pos.SumTable = &sum;
    pos.RefTable = &ref;
    sum.RefTable = &ref;
    ref.PosTable = &pos;
    // The article's one stock position, booked as the warehouse books it.
    Clock(lastCheck - 1.0 / 24);
    warehouse::TLaPosRec p{};
    p.Ort = "001";
    p.Lief = "ABC";
    p.Nr = "4711";
    p.Ist = 5;
    pos.SetSpeedMode(true);
    sum.SetSpeedMode(true);
    ASSERT_TRUE(pos.RecordToRec(p, true, true, 0));
    pos.SetSpeedMode(false);
    sum.SetSpeedMode(false);
    settings->WriteTimeStamp(kStampLastLagerCheck, lastCheck - 2.0 / 24);
    Clock(lastCheck);
    EXPECT_EQ(ExportStock(*settings, queue, false), 1);

    // The position goes; the next export since the last one tells the shop of stock 0.
    Clock(lastCheck + 1.0 / 24);
    ASSERT_TRUE(pos.Go(1));
    ASSERT_TRUE(pos.DeletePosition());
    Clock(lastCheck + 2.0 / 24);
    ASSERT_EQ(ExportStock(*settings, queue, false), 1);
    ASSERT_EQ(queue.names.size(), 2u);
    const std::string file = Bytes(settings->LocalSourceDir + queue.names[1]);
    EXPECT_NE(file.find("<Alias>ABC-4711</Alias>\n    <StockLevel>0</StockLevel>"), std::string::npos)
        << file;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TarnekTest, GroupsThatYieldNothingOrCannotBeFound) {
    AddGroup("M", "LEER", "", {{"L", "ABC", "1"}});
    int n = 0;
    EXPECT_TRUE(Collect("GM###LEER                ", 0, n).empty());
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(Collect("   ", 0, n).empty());
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Collect("GM###FEHLT", 0, n).empty());
    EXPECT_EQ(n, -1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Gruppe GM###FEHLT nicht gefunden."});
}

TEST_F(TarnekTest, CyclicGroupTreeEndsTheWalk) {
    AddGroup("M", "A", "###C", {{"M", "ABC", "1"}});
    AddGroup("M", "B", "###A", {{"M", "ABC", "2"}});
    AddGroup("M", "C", "###B", {{"M", "ABC", "3"}});
    int n = 0;
    EXPECT_EQ(Collect("GM###A                   ", 0, n),
              (std::vector<std::string>{"ABC-1=0/0", "ABC-2=0/0", "ABC-3=0/0"}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("enthält sich selbst"), std::string::npos);
}

class ReserveTest : public TarnekTest {
  protected:
    // A document of the shop's kind written by the builder, registered in the library.
    std::string MakeDocument(const std::string& name, const std::string& project,
                             const std::vector<std::pair<runtime::TPositionRec, std::uint32_t>>& lines) {
        runtime::TDokumentRec dok{};
        dok.DokTyp = runtime::dtFrei;
        dok.Name = name;
        dok.ProjName = project;
        dok.Kunde = "12345";
        dok.Datum = rtl::EncodeDate(2026, 3, 9);
        dok.IsEuro = true;
        runtime::TAdressenRec kunde{};
        kunde.Nr = "12345";
        documents::TDokMaker maker;
        EXPECT_TRUE(maker.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
        for (const auto& [pos, flags] : lines)
            EXPECT_GT(maker.AddPosLine(&pos, flags, false, "", 0, false, nullptr), 0);
        EXPECT_TRUE(maker.CloseDok());
        shop.dokumente[{9, name}] = dok;
        return name;
    }
    static runtime::TPositionRec Pos(char id, const char* lief, const char* nr, double menge) {
        runtime::TPositionRec p{};
        p.ID = id;
        p.Lief_Gew = lief;
        p.Nr = nr;
        p.Kurztext = std::string("Artikel ") + nr;
        p.ME = "Stk";
        p.Menge = menge;
        return p;
    }
    struct Row {
        std::string lief, nr, ort, dok, prj, typ, id;
        double menge, von, bis;
        int lineId;
    };
    std::vector<Row> Reservations() {
        std::vector<Row> out;
        warehouse::TNbxLaResTable t(services.dir);
        if (!t.Open()) return out;
        t.SetSpeedMode(true);
        t.SetOrder(1);
        for (t.GoTop(); !t.EOF_(); t.Skip())
            out.push_back({t.GetTrimString("LIEF"), t.GetTrimString("NR"), t.GetTrimString("ORT"),
                           t.GetTrimString("DOKUMENT"), t.GetTrimString("PROJEKT"), t.GetTrimString("TYP"),
                           t.GetTrimString("ID"), t.GetDouble("MENGE"), t.GetDouble("VON"),
                           t.GetDouble("BIS"), t.GetInteger("LINEID")});
        return out;
    }
};

TEST_F(ReserveTest, MaterialLinesOfTheDocumentAreReservedAndASecondCallRewritesThem) {
    const std::string dok = MakeDocument("XZZ26030007", "PZZ26030001",
                                         {{Pos('M', "ABC", "4711", 5), 0},
                                          {Pos('J', "", "SET-1", 2), 0},
                                          {Pos('m', "ABC", "4712", 3), 0},
                                          {Pos('m', "ABC", "4713", -1), 0},
                                          {Pos('M', "ABC", "", 4), 0},
                                          {Pos('M', "ABC", "4714", 0), 0},
                                          {Pos('M', "ABC", "4715", 1), 0}});
    EXPECT_EQ(ReserveDocumentMaterial(dok, "HL", 14), 4);
    const double von = rtl::EncodeDate(2026, 3, 9);
    auto rows = Reservations();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::pair<std::string, double>> got;
    for (const Row& r : rows) {
        got.push_back({r.nr, r.menge});
        EXPECT_EQ(r.dok, dok);
        EXPECT_EQ(r.prj, "PZZ26030001");
        EXPECT_EQ(r.ort, "HL");
        EXPECT_EQ(r.typ, "D");
        EXPECT_EQ(r.von, von);
        EXPECT_EQ(r.bis, von + 14);
    }
    // The set line multiplies its parts; negative quantities are reserved too.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, double>>{
                       {"4711", 5}, {"4712", 6}, {"4713", -2}, {"4715", 1}}));

    // Open-ended, rewritten in place.
    EXPECT_EQ(ReserveDocumentMaterial(dok, "AUS", 0), 4);
    rows = Reservations();
    ASSERT_EQ(rows.size(), 4u);
    for (const Row& r : rows) {
        EXPECT_EQ(r.ort, "AUS");
        EXPECT_EQ(r.bis, 0);
    }
}

TEST_F(ReserveTest, ReservationsOfLinesThatNoLongerQualifyGo) {
    const std::string dok = MakeDocument("XZ00008", "P2603001",
                                         {{Pos('M', "ABC", "4711", 5), 0}, {Pos('M', "ABC", "4712", 1), 0}});
    EXPECT_EQ(ReserveDocumentMaterial(dok, "HL", 14), 2);
    MakeDocument("XZ00008", "P2603001", {{Pos('M', "ABC", "4711", 5), 0}, {Pos('M', "ABC", "4712", 0), 0}});
    EXPECT_EQ(ReserveDocumentMaterial(dok, "HL", 14), 1);
    auto rows = Reservations();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nr, "4711");
}

TEST_F(ReserveTest, RefusedDocuments) {
    MakeDocument("XZZ26030009", "", {{Pos('M', "ABC", "4711", 5), 0}});
    struct Case {
        std::string name;
        const char* message;
    };
    const Case cases[] = {
        {"XZ0001", nullptr},
        {"XZZ2603000900", nullptr},
        {"XZZ26030099", "Dokument XZZ26030099 nicht gefunden."},
        {"XZZ26030009", "Das Dokument hat keine Projekt-Bezug."},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        EXPECT_EQ(ReserveDocumentMaterial(c.name, "HL", 14), -1) << c.name;
        EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.name;
    }
    // Registered, but its file is gone.
    runtime::TDokumentRec d{};
    d.DokTyp = runtime::dtFrei;
    d.Name = "XZZ26030010";
    d.ProjName = "PZZ26030001";
    shop.dokumente[{9, "XZZ26030010"}] = d;
    dialogs->Clear();
    EXPECT_EQ(ReserveDocumentMaterial("XZZ26030010", "HL", 14), -1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Dokument XZZ26030010 konnte nicht geöffnet werden."});
    EXPECT_TRUE(Reservations().empty());
}

TEST_F(ReserveTest, ImportedOrderReservesItsArticles) {
    shop.lieferanten = {"ABC"};
    shop.AddArtikel('M', "ABC", "4711", "Schraube M6", "Stk");
    settings->PrjName = "PZZ26030001";
    settings->Reservieren = true;
    settings->LagerOrt = "HL";
    settings->TageReservieren = 10;
    Clock(rtl::EncodeDateTime(2026, 3, 9, 10, 0, 0));
    auto orders = shopformats::orders::LoadOrders(Fixture("orders_net.xml"));
    TOrderImporter importer(*settings, queue);
    ASSERT_TRUE(importer.ImportOrder(orders->Item(0)).Ok());
    const auto rows = Reservations();
    ASSERT_EQ(rows.size(), 1u);  // the article of a supplier; the free position and the costs have no number
    EXPECT_EQ(rows[0].lief, "ABC");
    EXPECT_EQ(rows[0].nr, "4711");
    EXPECT_EQ(rows[0].menge, 2);
    EXPECT_EQ(rows[0].dok, "XZZ26030001");
    EXPECT_EQ(rows[0].bis, rtl::EncodeDate(2026, 3, 9) + 10);
}

}  // namespace
}  // namespace app
