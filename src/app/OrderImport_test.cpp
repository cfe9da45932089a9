// The order import: numbers and percentages, the address records, whole orders from fixture
// files checked line by line and against the shop's totals, and imports that must leave nothing.

#include "app/OrderImport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTest_testutil.h"
#include "app/ShopStatus.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XmlDocument.h"
#include "tables/TXBlobs.h"

namespace app {
namespace {

using testing::AppTest;
using testing::Line;
using testing::StatRowView;

// Only a blank text takes the default; any other text is either read whole or refused. That keeps
// a garbled amount from entering a document as 0 or as its leading digits.
TEST(XmlStrToFloatDef, ReadsInvariantNumbersAndRefusesOthers) {
    EXPECT_EQ(XmlStrToFloatDef("", 7), 7);
    EXPECT_EQ(XmlStrToFloatDef("  \t", 0), 0);
    EXPECT_EQ(XmlStrToFloatDef(" 12.5 ", 0), 12.5);
    EXPECT_EQ(XmlStrToFloatDef("-2.00", 0), -2);
    EXPECT_EQ(XmlStrToFloatDef("+3", 0), 3);
    // Several of these begin with a readable number, so a parser that stops at the first odd
    // character fails here: "1,5" must not come out as 1, nor "1.5x" as 1.5.
    for (const char* bad : {"1,5", "1.2.3", "abc", "12 5", "1.5x", "--1"})
        EXPECT_THROW(XmlStrToFloatDef(bad, 0), rtl::EConvertError) << bad;
}

class PercentForTest : public AppTest {};

// The expected value is the percentage with the fewest decimals whose rounded amount matches, not
// the exact quotient. 0.74 of 37.02 is 1.9989 %, but 2 % gives 0.7404, which rounds to 0.74, so -2
// is expected.
TEST_F(PercentForTest, FindsTheShortestPercentageThatGivesTheShopsAmount) {
    struct Case {
        double amount, base, percent;
    };
    // For 1 of 3, 33 % gives only 0.99; one decimal more gives 0.999 and so 1.00. For 0.005 of 7
    // the exact 0.0714 % ends at the third decimal.
    const Case cases[] = {
        {-2, 20, -10},                      // a discount is negative, and so its percentage
        {-1, 29.97, -3.34},                 // 3 % gives 0.90, 3.3 % 0.99, 3.34 % 1.00
        {-0.74, 37.02, -2},                 // rounding finds the whole percentage
        {-3.85, 38.50, -10}, {1, 3, 33.3},  // 33.3 % of 3 rounds to 1.00
        {0.005, 7, 0.071},                  // none reaches it: three decimals
        {-5, 0, 0},                         // no base: no percentage
    };
    // The tolerance absorbs binary fractions only; a percentage that is off in its third decimal
    // still fails.
    for (const Case& c : cases)
        EXPECT_NEAR(PercentFor(c.amount, c.base), c.percent, 1e-9) << c.amount << " / " << c.base;
}

// Sends whole fixture files through an importer. The helpers look at the outcome from different
// sides: the record held by the shop library, the rows of the register table and the long texts in
// the document file.
class ImportTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        shop.lieferanten = {"ABC"};
        shop.AddArtikel('M', "ABC", "4711", "Schraube M6", "Stk");
        shop.AddArtikel('M', "ABC", "4712", "Mehl Type 405", "kg");
        shop.AddArtikel('J', "", "AB-47", "Kabel 5 m", "Stk");
        settings->BetreffText = "Ihre Shop-Bestellung {B_Nr} vom {B_Date} um {B_Time} Uhr";
        // The tests find this 2 again as the status of the document and in its status row.
        settings->LinkedOrderStates[osInProcess] = 2;
        // The time is fixed because it ends up in file names and contents: 2026-03-09 10:15:30
        // becomes _09032026_101530 in the name of an order update.
        Clock(rtl::EncodeDateTime(2026, 3, 9, 10, 15, 30));
    }
    // Imports the orders of one file in sequence and without a batch, so result i belongs to order
    // i. The importer is new on each call; a second run over the same file can therefore recognise
    // an order only by what stands in the tables.
    std::vector<TImportResult> ImportFile(const std::string& name) {
        std::vector<TImportResult> results;
        auto orders = shopformats::orders::LoadOrders(Fixture(name));
        TOrderImporter importer(*settings, queue);
        // Takes the place of the stock reservation and notes its arguments as
        // "document|place|days". It captures the fixture by reference, which is enough because the
        // importer does not outlive this function.
        importer.Reserve = [&](const std::string& dok, const std::string& ort, int tage) {
            // A plain std::runtime_error: the importer has to turn this into a Failed result too,
            // since an exception that escaped would lose the results of the whole file.
            if (reserveFails) throw std::runtime_error("Das Lager ist gesperrt.");
            reservations.push_back(dok + "|" + ort + "|" + std::to_string(tage));
            return 1;
        };
        for (int i = 0; i < orders->Count(); ++i)
            results.push_back(importer.ImportOrder(orders->Item(i)));
        return results;
    }
    // Looks up an order document (kind 9) in the library's own map. An unknown name gives a blank
    // record, so a missing document shows as failed comparisons rather than as an access past the
    // end of the map.
    runtime::TDokumentRec Registered(const std::string& name) {
        auto it = shop.dokumente.find({9, name});
        return it == shop.dokumente.end() ? runtime::TDokumentRec{} : it->second;
    }
    // Walks the table itself instead of asking the library. The index chosen leaves out deleted
    // rows, so a row taken back by a failed import no longer counts.
    int RegisterRows() {
        auto t = OpenRegister();
        t->SetSpeedMode(true);
        t->SetOrder(1);  // rows not deleted
        int n = 0;
        for (t->GoTop(); !t->EOF_(); t->Skip())
            ++n;
        return n;
    }
    // Gives an empty text when the document cannot be opened or the record does not exist. The
    // first line of a document is record 11, so line i of Lines() has its long text in record 11 +
    // i.
    std::string LongText(const std::string& dok, std::uint32_t rec) {
        documents::TNbxVrDokTable t(dok + ".DBF");
        if (!t.Open() || !t.Go(rec)) return {};
        std::string blob;
        t.GetBlob("TEXTDATA", blob);
        // As UTF-8, line breaks as "\n", whether the text is formatted or plain.
        return rtl::StringReplace(TXBlobToPlainText(blob), "\r\n", "\n", rtl::rfReplaceAll);
    }
    std::vector<std::string> reservations;
    bool reserveFails = false;
};

// Two orders with net prices are followed through every effect of an import: lines, long texts,
// register record, addresses, status rows, order updates and reservations.
TEST_F(ImportTest, NetOrdersBecomeDocumentsThatAddUpToTheShopsTotals) {
    settings->Reservieren = true;
    settings->LagerOrt = "HL";
    const auto results = ImportFile("orders_net.xml");
    // The checks below index both results, so a wrong count has to end the test here.
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results)
        ASSERT_TRUE(r.Ok()) << r.Reason;
    EXPECT_EQ(results[0].DokName, "XZZ26030001");
    EXPECT_EQ(results[1].DokName, "XZZ26030002");

    // A private customer in Germany, with a second delivery address.
    const std::vector<Line> a = {
        {"M", "4711", "Schraube M6", "Stk", 2, 10},
        {"R", "", "", "", -10, 0},
        {"J", "XY-99", "Gartenzwerg „Ölfarbe“", "???", 1, 25.5},
        {"K", "", "Zwischensumme", "", 0, 0},
        {"M", "", "Sommer-Gutschein", "", 1, -5},
        {"K", "", "Zwischensumme", "", 0, 0},
        {"R", "", "Warenkorbrabatt", "", -10, 0},
        {"M", "", "Versandkosten : DHL Paket", "", 1, 4.9},
        {"M", "", "Zahlgebühr : Nachnahme", "", 1, 2},
        {"S", "", "Nettosumme", "", 0, 0},
        {"G", "", "Gesamtsumme", "", 0, 0},
        {"T", "", "", "", 0, 0},
        {"T", "", "", "", 0, 0},
    };
    EXPECT_EQ(Lines("XZZ26030001"), a);
    // Record 13 is the third line, article XY-99; records 22 and 23 are the two "T" lines that end
    // the document.
    EXPECT_NE(LongText("XZZ26030001", 13).find("Farbe: Grün"), std::string::npos);
    // Only the first comment carries the heading.
    EXPECT_EQ(LongText("XZZ26030001", 22),
              "Bemerkungen zur Bestellung und Lieferung:\nBitte beim Nachbarn abgeben.");
    EXPECT_EQ(rtl::TrimRight(LongText("XZZ26030001", 23)), "Danke!");

    const runtime::TDokumentRec d1 = Registered("XZZ26030001");
    // The lines add up by hand: 2 x 10 less 10 % is 18, plus 25.50 is 43.50, less the voucher of 5
    // is 38.50, less 10 % (3.85) is 34.65, plus 4.90 and 2 is 41.55. That is the Netto, and with
    // 19 % VAT it becomes 49.4445, so 49.44.
    EXPECT_NEAR(d1.Betrag, 49.44, 0.005);
    EXPECT_NEAR(d1.Netto, 41.55, 0.005);
    EXPECT_EQ(d1.Kunde.Str(), "12345");
    EXPECT_EQ(d1.Konto.Str(), "8400");
    // The placeholders of BetreffText are filled with the number, date and time of the order
    // itself, not with the fixed clock of the import.
    EXPECT_EQ(d1.Betreff.Str(), "Ihre Shop-Bestellung 100234 vom 2026-03-05 um 14:22 Uhr");
    EXPECT_EQ(d1.Zusatz1.Str(), "Nachnahme");
    EXPECT_EQ(d1.Zusatz2.Str(), "DHL Paket");
    EXPECT_EQ(d1.Zusatz5.Str(), "100234");
    EXPECT_EQ(d1.Status, 2);
    EXPECT_EQ(d1.ProjName.Str(), "P2026-001");
    const runtime::TAdressenRec& k1 = shop.adressen.at("12345");
    EXPECT_EQ(k1.Such.Str(), "MüLLER, ANNA");  // only a to z change case
    EXPECT_EQ(k1.Name.Str(), "Anna Müller");
    EXPECT_EQ(k1.Ansprech.Str(), " Anna Müller");
    EXPECT_EQ(k1.SteuerKZ, '0');
    EXPECT_EQ(k1.Land.Str(), "Deutschland");
    {
        // The delivery address goes into the document, not into the master data.
        documents::TNbxVrDokTable t("XZZ26030001.DBF");
        ASSERT_TRUE(t.Open());
        runtime::TAdressenRec kunde{}, rech{}, lief{};
        t.GetHeaderAdrRecs(&kunde, &rech, &lief);
        EXPECT_EQ(kunde.Ort.Str(), "München");
        // The delivery record carries the customer's number although name and town differ from the
        // customer's; AddressToRecord leaves Nr to its caller.
        EXPECT_EQ(lief.Nr.Str(), "12345");
        EXPECT_EQ(lief.Name.Str(), "Jörg Weiß");
        EXPECT_EQ(lief.Ort.Str(), "Köln");
        EXPECT_EQ(lief.Ansprech.Str(), "Dr. Jörg Weiß");
        EXPECT_EQ(lief.Fa_Titel.Str(), "Dr.");
        EXPECT_FALSE(t.GetInclUstState());
    }
    // One address for each of the two orders. A third would mean that the delivery address had
    // reached the master data as well.
    EXPECT_EQ(shop.writtenAdressen, 2);

    // A company in Austria with a VAT id: the EU account with the id, a payment discount.
    const std::vector<Line> b = {
        {"J", "AB-47", "Kabel 5 m", "Stk", 3, 12.34},
        {"S", "", "Nettosumme", "", 0, 0},
        {"G", "", "Gesamtsumme", "", 0, 0},
    };
    EXPECT_EQ(Lines("XZZ26030002"), b);
    const runtime::TDokumentRec d2 = Registered("XZZ26030002");
    // 3 x 12.34 is 37.02, and the payment discount of 2 % takes off 0.74, which leaves 36.28. The
    // discount shows in the total only, not as a line, and no VAT is added for this customer.
    EXPECT_NEAR(d2.Betrag, 36.28, 0.005);
    EXPECT_EQ(d2.Konto.Str(), "8125");
    EXPECT_EQ(d2.Zusatz1.Str(), "Vorkasse");
    const runtime::TAdressenRec& k2 = shop.adressen.at("20001");
    // For a company the firm stands in Fa_Titel and supplies the search name, while Name holds the
    // contact. For the private customer above the search name was built from surname and first
    // name.
    EXPECT_EQ(k2.Fa_Titel.Str(), "Huber & Söhne KG");
    EXPECT_EQ(k2.Such.Str(), "HUBER & SöHNE KG");
    EXPECT_EQ(k2.Name.Str(), "Einkauf");
    EXPECT_EQ(k2.SteuerKZ, '1');

    // Status rows, order updates and reservations.
    EXPECT_EQ(StatRow("XZZ26030001"), (StatRowView{2, "100234"}));
    EXPECT_NEAR(StatStamp("XZZ26030001", 2), rtl::EncodeDateTime(2026, 3, 9, 10, 15, 30), 1e-6);
    EXPECT_EQ(StatRow("XZZ26030002"), (StatRowView{2, "100235"}));
    // The size and order of the queue must be right before names[0] is used to open a file, hence
    // the ASSERT.
    ASSERT_EQ(queue.names, (std::vector<std::string>{"Drovekalinor_OrderUpdate_100234_09032026_101530.xml",
                                                     "Drovekalinor_OrderUpdate_100235_09032026_101530.xml"}));
    // The comparison is byte for byte, so the declared encoding, the line breaks and the time
    // format are all fixed by it.
    EXPECT_EQ(Bytes(settings->LocalSourceDir + queue.names[0]),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Orders><Order><OrderNo>100234</OrderNo>"
              "<InProcessOn>2026-03-09T10:15:30</InProcessOn></Order></Orders>\n");
    // The place comes from LagerOrt, and there is one call for each order, in the order of the
    // file.
    EXPECT_EQ(reservations, (std::vector<std::string>{"XZZ26030001|HL|14", "XZZ26030002|HL|14"}));
    EXPECT_TRUE(Messages().empty());
}

// Covers what the net orders do not: prices that include VAT, a surcharge and discount set of its
// own, and a file whose text has to be converted before it can be compared.
TEST_F(ImportTest, GrossOrderFromACp1252File) {
    const auto results = ImportFile("order_gross_cp1252.xml");
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Reason;
    const std::vector<Line> lines = {
        {"M", "4712", "Mehl Type 405", "kg", 2, 11.9},  // the first gross price of the product counts
        {"R", "", "", "", -10, 0},
        {"K", "", "Zwischensumme", "", 0, 0},
        {"M", "", "Treuerabatt", "", 1, -2},
        {"M", "", "Versandkosten : Hermes", "", 1, 5},
        {"K", "", "Zwischensumme", "", 0, 0},
        {"R", "", "Rechnung", "", -3, 0},
        {"-", "", "", "", 0, 0},
        {"G", "", "Gesamtsumme", "", 0, 0},
    };
    EXPECT_EQ(Lines(results[0].DokName), lines);
    const runtime::TDokumentRec d = Registered(results[0].DokName);
    // 2 x 11.90 is 23.80, less 10 % is 21.42, less 2 is 19.42, plus 5 is 24.42, less 3 % (0.73) is
    // 23.69. The VAT is already in the prices, so nothing is added on top.
    EXPECT_NEAR(d.Betrag, 23.69, 0.005);
    {
        documents::TNbxVrDokTable t(results[0].DokName + ".DBF");
        ASSERT_TRUE(t.Open());
        EXPECT_TRUE(t.GetInclUstState());  // prices include VAT
    }
    const runtime::TAdressenRec& k = shop.adressen.at("7777");
    // The name matches only if the CP1252 bytes of its umlauts and its ß were converted when the
    // file was read.
    EXPECT_EQ(k.Fa_Titel.Str(), "Bäckerei Groß GmbH");
    EXPECT_EQ(k.Such.Str(), "BäCKEREI GROß GMBH");
    // The shop's 7 % differ from the account's 19 %: a notice, and the order is imported.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"In der OrderNr 100300 ist ein von Varlo\nnicht erwarteter "
                                       "Steuersatz enthalten!"});
}

// Checks the documents against the totals the shop calculated instead of numbers written here, so
// rounding that differs from the shop's by a cent is noticed.
TEST_F(ImportTest, EveryImportedOrderAddsUpToTheShopsGrandTotal) {
    int compared = 0;
    for (const char* file : {"orders_net.xml", "order_gross_cp1252.xml", "orders_second_fails.xml",
                             "order_path_number_zero_discount.xml"}) {
        const auto results = ImportFile(file);
        // ImportFile does not hand out the orders it loaded, so the file is read again; order i of
        // this copy matches result i.
        auto orders = shopformats::orders::LoadOrders(Fixture(file));
        for (int i = 0; i < orders->Count(); ++i) {
            auto c = orders->Item(i)->LineItemContainer();
            // An order that was not imported has no document to compare, and one without a grand
            // total has nothing to compare it with.
            if (!results[static_cast<std::size_t>(i)].Ok() || rtl::Trim(c->GrandTotal()).empty()) continue;
            EXPECT_NEAR(Registered(results[static_cast<std::size_t>(i)].DokName).Betrag,
                        XmlStrToFloatDef(c->GrandTotal(), 0), 0.005)
                << file << " " << orders->Item(i)->OrderNo();
            ++compared;
        }
    }
    // Keeps the loop from passing without comparing anything. The other tests import six orders
    // from these files (2, 1, 1 and 2), and five of them have a grand total.
    EXPECT_EQ(compared, 5);
}

// The second order contains an amount that is no number. It must fail without touching the first,
// although both come from one file.
TEST_F(ImportTest, FileFailingInItsSecondOrderKeepsTheFirstAndNothingOfTheSecond) {
    auto results = ImportFile("orders_second_fails.xml");
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Reason;
    EXPECT_EQ(results[1].Outcome, TImportOutcome::Failed);
    // The user has to find the spot in the shop's data, so the reason names both the order and the
    // text that could not be read.
    EXPECT_NE(results[1].Reason.find("200002"), std::string::npos);
    EXPECT_NE(results[1].Reason.find("1,5x"), std::string::npos);
    // The second document had a register row and a file: both are gone.
    EXPECT_EQ(RegisterRows(), 1);
    EXPECT_FALSE(rtl::FileExists(services.dir + "XZZ26030002.DBF"));
    EXPECT_FALSE(rtl::FileExists(services.dir + "XZZ26030002.FPT"));
    EXPECT_FALSE(HasStatRow("XZZ26030002"));
    EXPECT_EQ(StatRowCount(), 1);
    EXPECT_EQ(queue.names.size(), 1u);
    EXPECT_EQ(Lines(results[0].DokName).size(), 3u);

    // The same file again imports nothing twice.
    queue.names.clear();
    // The first order is now recognised by its number. The second left no trace to be recognised
    // by, so it is tried afresh and fails again.
    results = ImportFile("orders_second_fails.xml");
    EXPECT_EQ(results[0].Outcome, TImportOutcome::AlreadyKnown);
    EXPECT_EQ(results[0].DokName, "XZZ26030001");
    EXPECT_EQ(results[0].Reason,
              "Die Bestellung 200001 ist bereits als Dokument XZZ26030001 übernommen und wird übersprungen.");
    EXPECT_EQ(results[1].Outcome, TImportOutcome::Failed);
    EXPECT_EQ(RegisterRows(), 1);
    EXPECT_EQ(StatRowCount(), 1);
    EXPECT_TRUE(queue.names.empty());
}

TEST_F(ImportTest, KnownOrderIsFoundByItsWholeNumberInTheStatusTableOrTheRegister) {
    // The numbers are near misses on purpose: 4000011 begins with 400001 and 2000011 with 200001,
    // so a search that accepts a prefix would return the wrong document.
    AddStatRow("XZ00005", "4000011", 2, rtl::EncodeDate(2026, 3, 1));
    AddStatRow("XZ00006", "400002", 2, rtl::EncodeDate(2026, 3, 1));
    AddRegisterRow("XZ00007", "P2026-001", "200001", 2, rtl::EncodeDate(2026, 3, 1));
    AddRegisterRow("XZ00008", "P2026-001", "2000011", 2, rtl::EncodeDate(2026, 3, 1));
    AddRegisterRow("XZ00009", "P2026-001", "300001", 2, rtl::EncodeDate(2026, 3, 1));
    AddRegisterRow("AZ00010", "P2026-001", "300002", 2, rtl::EncodeDate(2026, 3, 1));
    {
        auto reg = OpenRegister();
        reg->SetOrder(1);
        // The key is the kind 9 followed by the document name, padded to 13 characters. Delete
        // works on the record that Seek found, so a failed search has to stop the test first.
        ASSERT_TRUE(reg->Seek(rtl::PadRight("9XZ00009", 13)));
        reg->Delete();
    }
    TOrderImporter importer(*settings, queue);
    EXPECT_EQ(importer.FindKnownOrder("200001"), "XZ00007");
    EXPECT_EQ(importer.FindKnownOrder("20000"), "");  // no prefix match
    EXPECT_EQ(importer.FindKnownOrder(""), "");
    EXPECT_EQ(importer.FindKnownOrder("300001"), "");  // a deleted document
    EXPECT_EQ(importer.FindKnownOrder("300002"), "");  // no order document's name
    EXPECT_EQ(importer.FindKnownOrder("400001"), "");  // the status table's numbers likewise whole
    EXPECT_EQ(importer.FindKnownOrder("400002"), "XZ00006");
}

// The orders of one file are imported as a batch that keeps the status table and the register
// open between them: what another writer records meanwhile is still seen, and the tables are free
// for another program's exclusive open once the batch ends.
TEST_F(ImportTest, BatchSeesWhatOthersWriteMeanwhileAndReleasesTheTablesAtItsEnd) {
    const auto net = shopformats::orders::LoadOrders(Fixture("orders_net.xml"));
    const auto other = shopformats::orders::LoadOrders(Fixture("orders_second_fails.xml"));
    const std::string files[] = {OpenStats()->DBFFileName(), OpenRegister()->DBFFileName()};
    // Tries an exclusive lock on each table file through a descriptor of its own. flock belongs to
    // the open file description, so a lock of the importer conflicts even within the same process.
    // LOCK_NB makes the attempt fail at once instead of waiting, and closing the descriptor
    // returns a lock that was obtained.
    auto heldByAnyone = [&] {
        bool held = false;
        for (const std::string& f : files) {
            const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_GE(fd, 0) << f;
            held = held || ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
        }
        return held;
    };
    TOrderImporter importer(*settings, queue);
    importer.Reserve = nullptr;
    {
        // The block sets the life of the batch: its destructor calls EndBatch, and the check right
        // after the block relies on that.
        TOrderBatch batch(importer);
        const TImportResult first = importer.ImportOrder(net->Item(0));
        ASSERT_TRUE(first.Ok()) << first.Reason;
        EXPECT_EQ(importer.ImportOrder(net->Item(0)).Outcome, TImportOutcome::AlreadyKnown);
        // Another program records orders while the batch holds the tables.
        AddStatRow("XZ00009", "100235", 2, rtl::Now());
        // Order 100235 goes into the status table only and 200001 into the register only, so each
        // of the next two imports depends on one of the two lookups.
        AddRegisterRow("XZ00010", "P2026-001", "200001", 2, rtl::Now());
        const TImportResult byStats = importer.ImportOrder(net->Item(1));
        EXPECT_EQ(byStats.Outcome, TImportOutcome::AlreadyKnown);
        EXPECT_EQ(byStats.DokName, "XZ00009");
        const TImportResult byRegister = importer.ImportOrder(other->Item(0));
        EXPECT_EQ(byRegister.Outcome, TImportOutcome::AlreadyKnown);
        EXPECT_EQ(byRegister.DokName, "XZ00010");
        EXPECT_TRUE(heldByAnyone());
    }
    EXPECT_FALSE(heldByAnyone());
    // Outside a batch an order releases them itself.
    EXPECT_EQ(importer.ImportOrder(net->Item(1)).Outcome, TImportOutcome::AlreadyKnown);
    EXPECT_FALSE(heldByAnyone());
}

// The number of the first order is "../x". It must be usable as data but must not steer where the
// order update is written.
TEST_F(ImportTest, OrderNumberWithAPathAndADiscountOnNothing) {
    const auto results = ImportFile("order_path_number_zero_discount.xml");
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Reason;
    // No discount line on a line total of 0; a notice instead.
    EXPECT_EQ(Lines(results[0].DokName).size(), 3u);
    EXPECT_EQ(Registered(results[0].DokName).Konto.Str(), "8120");  // Switzerland
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("ohne Betrag"), std::string::npos);
    ASSERT_EQ(queue.names.size(), 2u);
    // Each of the three characters of "../" becomes an underscore; together with the separator
    // that makes four before the x.
    EXPECT_EQ(queue.names[0], "Drovekalinor_OrderUpdate____x_09032026_101530.xml");
    EXPECT_EQ(rtl::FindFiles(settings->LocalSourceDir, "*.xml").size(), 2u);
    // services.dir is where the document files are made; no order update may land there.
    EXPECT_TRUE(rtl::FindFiles(services.dir, "*.xml").empty());
    // The status row keeps the number exactly as the shop sent it, because known orders are looked
    // up by the whole number.
    EXPECT_EQ(StatRow(results[0].DokName).order, "../x");
}

// Texts of the shop are plain text, whatever their first bytes: a name or comment beginning with
// the marks of a formatted-text blob is neither parsed nor stored as one.
TEST_F(ImportTest, ShopTextsThatLookLikeFormattedTextStayPlain) {
    const auto results = ImportFile("order_marked_texts.xml");
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Reason;
    const std::string dok = results[0].DokName;
    const std::vector<Line> lines = Lines(dok);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (Line{"J", "Z-1", "®Zange", "???", 1, 10}));
    std::vector<std::string> texts;
    // Lines without a long text are passed over, which leaves the article and the two comments.
    for (std::uint32_t rec = 11; rec < 11 + lines.size(); ++rec)
        if (std::string t = rtl::TrimRight(LongText(dok, rec)); !t.empty()) texts.push_back(t);
    EXPECT_EQ(texts, (std::vector<std::string>{"®Zange\n¯Griff",
                                               "Bemerkungen zur Bestellung und Lieferung:\nBitte klingeln.",
                                               "®¯Tor hinten"}));
    EXPECT_TRUE(Messages().empty());
}

// An error after the document stands complete and registered (here in the reservation) still
// takes the document with it: neither its file nor its register row stays.
TEST_F(ImportTest, ErrorAfterTheDocumentStandsLeavesNothing) {
    settings->Reservieren = true;
    reserveFails = true;
    const auto results = ImportFile("orders_second_fails.xml");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Outcome, TImportOutcome::Failed);
    EXPECT_NE(results[0].Reason.find("Das Lager ist gesperrt."), std::string::npos) << results[0].Reason;
    EXPECT_EQ(RegisterRows(), 0);
    // The pattern covers the .DBF file and its .FPT file alike.
    EXPECT_TRUE(rtl::FindFiles(services.dir, "XZZ*").empty());
    EXPECT_EQ(StatRowCount(), 0);
    EXPECT_TRUE(queue.names.empty());
}

TEST_F(ImportTest, CustomerNumberOfAnotherCustomerIsNotOverwritten) {
    // The number is taken before the import starts, and by a different name than the one in the
    // order.
    shop.AddFremdeAdresse("55500", "Fremdfirma AG");
    const auto results = ImportFile("order_path_number_zero_discount.xml");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].Outcome, TImportOutcome::Failed);
    EXPECT_EQ(results[1].Reason,
              "Die Kundennummer 55500 der Bestellung 300002 gehört bereits dem Kunden Fremdfirma AG.\n"
              "Die Adresse von Tom Neu wird dort nicht eingetragen, die Bestellung wird nicht übernommen.");
    EXPECT_EQ(shop.adressen.at("55500").Fa_Titel.Str(), "Fremdfirma AG");
    // The one row belongs to the first order of the file, which is imported as usual.
    EXPECT_EQ(RegisterRows(), 1);
}

TEST_F(ImportTest, RefusedRegistrationLeavesNothing) {
    struct Case {
        const char* name;
        // A pointer to a flag of the library, so each case can switch on its own refusal.
        bool testing::TShopLibrary::*refuse;
        const char* reason;
    };
    const Case cases[] = {
        {"the register refuses the new document", &testing::TShopLibrary::refuseNewDokument,
         "Die Bestellung 200001 konnte nicht im Dokumentenverzeichnis eingetragen werden."},
        // The document file was complete already: it goes all the same.
        {"the register refuses the totals after the close", &testing::TShopLibrary::refuseDokumentUpdate,
         "Das Dokument XZZ26030001 der Bestellung 200001 konnte nicht mit seinen Summen eingetragen "
         "werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.*c.refuse = true;
        const auto results = ImportFile("orders_second_fails.xml");
        // The refusal is withdrawn so that the next case meets only its own, and the counter goes
        // back to 0 because the second reason expects the name XZZ26030001 again.
        shop.*c.refuse = false;
        shop.lastNumber = 0;
        EXPECT_EQ(results[0].Outcome, TImportOutcome::Failed);
        EXPECT_EQ(results[0].Reason, c.reason);
        EXPECT_EQ(RegisterRows(), 0);
        EXPECT_TRUE(rtl::FindFiles(services.dir, "XZZ*").empty());
        EXPECT_EQ(StatRowCount(), 0);
        EXPECT_TRUE(queue.names.empty());
    }
}

}  // namespace
}  // namespace app
