// The document builder: a whole shop-like order written and read back, the totals per revenue
// account, position numbers and title levels, line details, the clipboard file, and what is
// left of a document whose building failed.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <algorithm>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/DokMaker.h"
#include "documents/DokTest_testutil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"

namespace documents {
namespace {

using runtime::TAdressenRec;
using runtime::TDokumentRec;
using runtime::TPositionRec;

// One body line of a document as the test reads it back. Text columns are held trimmed, so blanks
// that pad a field in the file never decide a comparison.
struct Line {
    std::string id;
    int lineID;
    std::string posNr;
    int ebene;
    std::string flags, kurztext, me;
    double menge, ePreis;
};

// Lets EXPECT_EQ compare whole vectors of lines. Quantity and price have passed through number
// fields of the file and may differ from the literals by less than 1e-9; everything else must
// match exactly.
bool operator==(const Line& a, const Line& b) {
    return a.id == b.id && a.lineID == b.lineID && a.posNr == b.posNr && a.ebene == b.ebene &&
           a.flags == b.flags && a.kurztext == b.kurztext && a.me == b.me &&
           std::abs(a.menge - b.menge) < 1e-9 && std::abs(a.ePreis - b.ePreis) < 1e-9;
}
// Google Test finds this operator through the namespace of Line and prints a differing line as
// readable columns instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Line& l) {
    return o << l.id << "|" << l.lineID << "|" << l.posNr << "|" << l.ebene << "|" << l.flags << "|"
             << l.kurztext << "|" << l.me << "|" << l.menge << "|" << l.ePreis;
}

// Gives each test a fresh customer, delivery address and euro order confirmation with two taxed
// revenue accounts. Tests change these records before CreateNewDok, and the builder writes its
// sums back into the document record it was given.
class DokMakerTest : public testing::DocumentsTest {
  protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        // The clock stands on the same day as dok.Datum, so expected dates such as 13.04.2025 do
        // not depend on the day the test runs.
        rtl::SetFixedClock(rtl::EncodeDateTime(2025, 3, 14, 10, 0, 0));
        // Only these two accounts carry tax. An account that is not entered here, like "9999" in
        // the totals test, comes out with a tax of 0.
        lib.steuer["8400"] = {"U19", 19};
        lib.steuer["8300"] = {"U7", 7};
        for (auto e :
             {runtime::beDefShowCurrency, runtime::beDefShowSecCurrency, runtime::beDefShowSumSecCurrency})
            options.SetBoolEntry(e, false);
        kunde.ID = 'K';
        kunde.Nr = "10001";
        kunde.Name = "Meier GmbH";
        kunde.SteuerKZ = '1';
        kunde.ZahlZiel = 30;
        kunde.BlobSize = 77;  // pointers of the caller's record are not stored
        kunde.PBlob = 0x1234;
        lief.Nr = "10002";
        lief.Name = "Lager Meier";
        dok.DokTyp = runtime::dtAB;
        // CreateNewDok needs the name, and the name also gives the file: "B5030001" becomes
        // B5030001.DBF, with B5030001.FPT beside it.
        dok.Name = "B5030001";
        // The document's own account takes each position that names none. It also stands first
        // among the account entries, even when no position uses it.
        dok.Konto = "8400";
        dok.IsEuro = true;
        dok.KST = "100";
        dok.TypUndNr = "Auftragsbestätigung 5030001";
        // The placeholders are replaced when the head is written; the golden test expects "Ihre
        // Bestellung 10001 vom 14.03.2025".
        dok.Betreff = "Ihre Bestellung {KuNr} vom {Datum}";
        dok.Datum = rtl::EncodeDate(2025, 3, 14);
        dok.ErstellDat = dok.Datum;
    }
    // The clock is reset here so that the fixed time does not leak into tests of other fixtures in
    // the same process.
    void TearDown() override {
        rtl::ResetClock();
        DocumentsTest::TearDown();
    }

    // A material position priced in the euro cost set (the local set holds other prices).
    static TPositionRec Pos(const char* nr, const char* text, const char* me, double menge, double preis,
                            const char* konto, char id = 'M') {
        TPositionRec p{};
        p.ID = id;
        p.Nr = nr;
        p.Kurztext = text;
        p.ME = me;
        p.Menge = menge;
        // The two cost sets differ on purpose. A builder that took set 0 for a euro document would
        // show 23.80 instead of 11.90 for the cup of the golden order, and all sums would come out
        // doubled.
        p.Kosten[1].MatVK[0] = preis;
        p.Kosten[0].MatVK[0] = preis * 2;
        p.ErloesKto = konto;
        return p;
    }

    // The path follows the current value of dok.Name, so it has to be asked for after a test has
    // changed the name. Documents built from a copy of the record need their own path.
    std::string DokFile() const { return services.File(rtl::Trim(dok.Name.Str()) + ".DBF"); }

    // Reads the body back from the file and not from the builder, so the document has to be closed
    // first. A file that cannot be opened gives an empty list, which then fails the comparison in
    // the test.
    std::vector<Line> Lines() {
        std::vector<Line> out;
        TNbxVrDokTable t(rtl::Trim(dok.Name.Str()) + ".DBF");
        if (!t.Open()) return out;
        // The body starts at record 11, behind the ten header records. Go returns false past the
        // last record, and that ends the loop.
        for (std::uint32_t r = kDokHeaderRecords + 1; t.Go(r); ++r)
            out.push_back({t.GetTrimString("ID"), t.GetInteger("LINEID"), t.GetTrimString("POSNR"),
                           t.GetInteger("H_EBENE"), t.GetTrimString("FLAGS"), t.GetTrimString("KURZTEXT"),
                           t.GetTrimString("ME"), t.GetDouble("MENGE"), t.GetDouble("E_PREIS")});
        return out;
    }

    TAdressenRec kunde{}, lief{};
    TDokumentRec dok{};
};

// --- The golden order ----------------------------------------------------------------------------

const char* kDbfreadScript = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='replace')
for r in t:
    print('%s|%d|%s|%s|%.2f|%.2f' % (r['ID'], r['LINEID'] or 0, r['POSNR'], r['KURZTEXT'], r['MENGE'] or 0, r['E_PREIS'] or 0))
)";

// Runs the script on the file and returns what it printed. Error output is merged in, so a Python
// failure shows up in the text printed with the failed expectation. If the process cannot be
// started, the result is empty and the searches for lines fail.
std::string RunDbfread(const std::string& dir, const std::string& path) {
    const std::string script = dir + "read.py";
    // The stream is a temporary that is closed at the end of this statement, so the script is
    // completely on disk before Python starts.
    std::ofstream(script) << kDbfreadScript;
    std::string out;
    FILE* p = popen(("/usr/bin/python3 " + script + " " + path + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[512];
    // A printed line longer than the buffer arrives in several pieces, which the loop joins again
    // without loss.
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

// Builds one order that combines text, a title with three positions, its sum, a discount over the
// whole document and shipping outside the title. It then checks the result four ways: in the
// caller's record, through the table class, in the log of library calls and with an independent
// reader.
TEST_F(DokMakerTest, GoldenShopOrder) {
    TDokMaker m;
    // Prices are gross here (posInclUst), so net and tax are worked out from the gross sum of each
    // account. Position numbers are given by the builder.
    ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, &lief, true, false, true));
    EXPECT_TRUE(m.AddTextLine("Vielen Dank für Ihre Bestellung."));
    EXPECT_TRUE(m.AddTitel("Artikel", true));
    TPositionRec tasse = Pos("4711", "Tasse", "Stk", 2, 11.90, "8400");
    TPositionRec kaffee = Pos("0815", "Kaffee", "Pck", 3, 8.56, "8300");
    TPositionRec frei = Pos("", "Geschenkverpackung", "???", 1, 2.38, "8400");
    TPositionRec versand = Pos("VERSAND", "Versand", "Stk", 1, 4.90, "8400");
    // The result is the line ID, which counts all lines and not just positions: the text took 1
    // and the title 2.
    EXPECT_EQ(m.AddPosLine(&tasse, 0, true, "", 0, false, nullptr), 3);
    EXPECT_EQ(m.AddPosLine(&kaffee, 0, true, "", 0, false, nullptr), 4);
    EXPECT_EQ(m.AddPosLine(&frei, 0, true, "", 0, false, nullptr), 5);
    EXPECT_TRUE(m.AddTitelSumme("", false));
    // The second argument makes this a subtotal over the whole document. Only after such a
    // subtotal, or after a position, is a discount accepted.
    EXPECT_TRUE(m.AddZwischenSumme("Warenkorb", true));
    // The discount is taken from each account by itself and rounded there: 26.18 on 8400 loses
    // 2.62 and leaves 23.56, while 25.68 on 8300 loses 2.57 and leaves 23.11.
    EXPECT_TRUE(m.AddPreviousRabattLinie(-10, "Warenkorbrabatt"));
    // Title sum, subtotal and discount used the IDs 6 to 8. Its position number is 2, because the
    // title sum returned to the top level, where the title had taken number 1.
    EXPECT_EQ(m.AddPosLine(&versand, 0, true, "", 0, false, nullptr), 9);
    // This one call writes both the net sum line and the grand total line, the last two entries of
    // the expected list.
    EXPECT_TRUE(m.AddAbschluss());
    ASSERT_TRUE(m.CloseDok());
    EXPECT_FALSE(m.Failed());

    // Gross prices: 8400 holds 23.80 + 2.38 less 10 % = 23.56, then 4.90; 8300 25.68 less 10 % = 23.11.
    EXPECT_DOUBLE_EQ(dok.Netto, 23.92 + 21.60);
    // Each account is rounded before adding: 28.46 / 1.19 gives 23.92 and leaves 4.54 tax, 23.11 /
    // 1.07 gives 21.60 and leaves 1.51. Net 45.52 and tax 6.05 make exactly the gross 51.57.
    EXPECT_DOUBLE_EQ(dok.USt, 4.54 + 1.51);
    EXPECT_DOUBLE_EQ(dok.Betrag, 51.57);

    // A discount line carries its percentage in the quantity column and has no price. Titles have
    // a trailing dot in their number, sums and discounts have no number. The title sum still
    // stands on level 1, the level it closes.
    const std::vector<Line> expected = {
        {"T", 1, "", 0, "00000004", "", "", 0, 0},
        {"U", 2, "1.", 1, "00000000", "Artikel", "", 0, 0},
        {"M", 3, "1.1", 1, "00000000", "Tasse", "Stk", 2, 11.90},
        {"M", 4, "1.2", 1, "00000000", "Kaffee", "Pck", 3, 8.56},
        {"M", 5, "1.3", 1, "00000004", "Geschenkverpackung", "???", 1, 2.38},
        {"B", 6, "", 1, "00000000", "Summe 1. Artikel", "", 0, 0},
        {"K", 7, "", 0, "00000000", "Warenkorb", "", 0, 0},
        {"R", 8, "", 0, "00040000", "Warenkorbrabatt", "", -10, 0},
        {"M", 9, "2", 0, "00000000", "Versand", "Stk", 1, 4.90},
        {"S", 10, "", 0, "00000000", "Nettosumme", "", 0, 0},
        {"G", 11, "", 0, "00000000", "Gesamtsumme", "", 0, 0},
    };
    EXPECT_EQ(Lines(), expected);

    // The head, read back with the engine.
    TNbxVrDokTable t("B5030001.DBF");
    ASSERT_TRUE(t.Open());
    t.SetSpeedMode(true);
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("ID"), "B");
    // In a document, LINEID of record 1 holds the file version. The clipboard file uses the same
    // field for the kinds of lines it contains.
    EXPECT_EQ(t.GetInteger("LINEID"), kDokFileVersion);
    EXPECT_EQ(t.GetTrimString("NUMMER"), "B5030001");
    EXPECT_EQ(t.GetTrimString("ME"), "8400");
    EXPECT_DOUBLE_EQ(t.GetDouble("FREMDVK"), 45.52);
    EXPECT_DOUBLE_EQ(t.GetDouble("PAUSCHAL"), 6.05);
    // The document account 8400 is taxed at 19, and that is the rate found here although part of
    // the order is taxed at 7.
    EXPECT_DOUBLE_EQ(t.GetDouble("RESTMENGE"), 19);
    EXPECT_DOUBLE_EQ(t.GetDouble("E_PREIS"), 51.57);
    // The explicit length 20 is needed because the text contains zero bytes; without it the string
    // would end after the first "Tester".
    EXPECT_EQ(t.BlobToAnsiString("SERIENNR"), std::string("Tester\0Tester\0Tester", 20));
    std::string image = t.BlobToAnsiString("TEXTDATA");
    // The size must be right before the copy below, which reads sizeof stored bytes out of the
    // blob whatever its length is.
    ASSERT_EQ(image.size(), sizeof(TAdressenRec));
    TAdressenRec stored;
    std::memcpy(&stored, image.data(), sizeof stored);
    EXPECT_EQ(stored.Nr.Str(), "10001");
    // The customer record went in with BlobSize 77 and a pointer, both of which mean nothing
    // outside the running program; the stored image holds 0 for both. The unary plus hands
    // EXPECT_EQ, which takes references, a plain value instead of the member.
    EXPECT_EQ(+stored.BlobSize, 0);
    EXPECT_EQ(+stored.PBlob, 0u);
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("KURZTEXT"), "Ihre Bestellung 10001 vom 14.03.2025");
    // Record 2 keeps the next free line ID: eleven lines were written, so it is 12.
    EXPECT_EQ(t.GetInteger("LINEID"), 12);
    t.Go(4);
    EXPECT_EQ(t.GetTrimString("NUMMER"), "TTTFFFF0FFFFTFF");
    // The due date is 14.03.2025 plus the 30 days of the customer's ZahlZiel.
    EXPECT_EQ(t.GetTrimString("POSNR"), "13.04.2025");
    t.Go(6);
    std::string groups = t.BlobToAnsiString("POSDATA");
    ASSERT_EQ(groups.size(), 3 * sizeof(TPositionRec));
    // The number is stored with a length byte in front, here 5. The literal is split in two
    // because the hex escape would otherwise swallow the digits of "10001" that follow it.
    EXPECT_EQ(groups.substr(0, 7), std::string("I\x05"
                                               "10001",
                                               7));
    // 672 and 1344 are the starts of the second and third record image, so these two checks take a
    // TPositionRec to be 672 bytes long.
    EXPECT_EQ(groups[672], 'M');
    EXPECT_EQ(groups[1344], 'A');
    t.SetSpeedMode(false);

    TDokumentRec read{};
    TAdressenRec readKunde{};
    t.GetHeaderInfo(&read, &readKunde, nullptr);
    EXPECT_EQ(read.DokTyp, runtime::dtAB);
    EXPECT_EQ(read.Name.Str(), "B5030001");
    EXPECT_EQ(read.Kunde.Str(), "10001");
    EXPECT_TRUE(read.IsEuro);
    EXPECT_DOUBLE_EQ(read.Betrag, 51.57);
    EXPECT_EQ(read.Datum, dok.Datum);
    TDokumentKontoArray konten;
    TDokumentAbsZahlArray abs;
    t.GetHeaderArrays(konten, abs);
    ASSERT_EQ(konten.size(), 2u);
    EXPECT_EQ(konten[0].ErlKonto.Str(), "8400");
    EXPECT_EQ(konten[0].SteuerID.Str(), "U19");
    // This is 23.56 left after the discount plus 4.90 for shipping, which was added later and is
    // therefore not reduced.
    EXPECT_DOUBLE_EQ(konten[0].Brutto, 28.46);
    EXPECT_DOUBLE_EQ(konten[0].Netto, 23.92);
    EXPECT_DOUBLE_EQ(konten[0].SteuerBetrag, 4.54);
    // Three positions refer to 8400: the cup, the wrapping and the shipping. The discount line
    // changed the sum of the account but does not count as a reference.
    EXPECT_EQ(+konten[0].RefCount, 3);
    EXPECT_EQ(konten[1].ErlKonto.Str(), "8300");
    EXPECT_DOUBLE_EQ(konten[1].Brutto, 23.11);
    EXPECT_DOUBLE_EQ(konten[1].Netto, 21.60);
    EXPECT_EQ(+konten[1].RefCount, 1);
    EXPECT_TRUE(abs.empty());
    t.Close();

    // Accounts asked for in their modes, the library told in its order.
    EXPECT_EQ(lib.log.front(), "419:8400,5,49,2");
    EXPECT_NE(std::find(lib.log.begin(), lib.log.end(), "419:8300,5,49,3"), lib.log.end());
    // The last three calls are compared as one block, because their order matters and not just
    // their presence.
    std::vector<std::string> tail(lib.log.end() - 3, lib.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"722:0,2,B5030001", "402:2,B5030001,0", "406:2,B5030001,0"}));

    // Another reader of the format sees the same file.
    const std::string py = RunDbfread(services.dir, DokFile());
    // The number is what the other reader finds in LINEID of record 1, the field compared with
    // kDokFileVersion above.
    EXPECT_NE(py.find("B|32035|"), std::string::npos) << py;
    EXPECT_NE(py.find("M|3|1.1|Tasse|2.00|11.90"), std::string::npos) << py;
    EXPECT_NE(py.find("M|5|1.3|Geschenkverpackung|1.00|2.38"), std::string::npos) << py;
    EXPECT_NE(py.find("R|8||Warenkorbrabatt|-10.00|0.00"), std::string::npos) << py;
    EXPECT_NE(py.find("G|11||Gesamtsumme|0.00|0.00"), std::string::npos) << py;
    EXPECT_TRUE(Messages().empty());
}

// --- The head -------------------------------------------------------------------------------------

TEST_F(DokMakerTest, HeadOfADocumentWithProjectReferenceAndAddresses) {
    // One mask is for the type of the referenced offer, the other for the document's own type.
    // Under them AT30017 appears in the head as 1903-0017 and BT30001 as 1903-0001.
    options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
    options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAB, "jjmm-nnnn");
    // {PrN} stands for the number of the project and becomes "00017/19"; {PZD01} takes the
    // project's first additional text, "Los 1".
    options.SetFreiFeldText(1, "Projekt {PrN}");
    options.SetFreiFeldText(2, "{PZD01}");
    // This default fills Zusatz1, which the record leaves empty. Zusatz2 has its own text "eigen"
    // and keeps it.
    options.SetStringEntry(runtime::seDokZusFeldText_1, "Zusatz eins");
    options.SetStringEntry(runtime::seErstellungsort, "Leipzig");
    options.SetBoolEntry(runtime::beBezugTyp, true);
    options.SetDoubleEntry(runtime::deDefLohnsatzEK, 45.5);
    options.SetDoubleEntry(runtime::deDefCuNot, 7.25);
    options.SetIntEntry(runtime::ieMatNK, 3);
    runtime::TDokumentRec projekt{};
    projekt.DokTyp = runtime::dtProj;
    projekt.Name = "PT00017";
    projekt.Betreff = "Umbau";
    projekt.Zusatz1 = "Los 1";
    // The builder gets only the name of the project and has to read the record from the library.
    // The last check of this test wants exactly one read, although the number and the additional
    // text both come from it.
    lib.dokumente[{0, "PT00017"}] = projekt;
    dok.Name = "BT30001";
    dok.ProjName = "PT00017";
    dok.BezugTyp = runtime::dtAng;
    dok.BezugName = "AT30017";
    dok.Zusatz2 = "eigen";
    dok.Betreff = "Zu {PrB}";
    kunde.UseRechAnschr = 'J';
    TAdressenRec rech{};
    rech.Nr = "30003";
    runtime::TAnsprechRec ansprech{};
    ansprech.AnsprNr = 4;
    runtime::TMieterRec mieter{};
    mieter.MieterNr = 9;

    TDokMaker m;
    // Storage place and delivery date are handed over before the creation writes the header
    // records. The form, the contact and the tenant follow afterwards, while the document is open,
    // and must still reach the head.
    m.SetLagerOrt("LAGER1");
    m.SetLieferDatum(rtl::EncodeDate(2025, 3, 20));
    ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, &rech, &lief, false, true, false));
    EXPECT_TRUE(m.UseThisFrm("SHOP"));
    EXPECT_TRUE(m.SetAnsprech(&ansprech));
    EXPECT_TRUE(m.SetMieter(&mieter));
    ASSERT_TRUE(m.CloseDok());

    // The record keeps what the head got.
    EXPECT_EQ(dok.ProjNummer.Str(), "00017/19");
    EXPECT_EQ(dok.Zusatz1.Str(), "Zusatz eins");
    EXPECT_EQ(dok.Betreff.Str(), "Zu ");  // the subject of the project is not handed to the expansion
    EXPECT_DOUBLE_EQ(dok.UStSatz, 19);

    TNbxVrDokTable t("BT30001.DBF");
    ASSERT_TRUE(t.Open());
    t.SetSpeedMode(true);
    struct Field {
        std::uint32_t rec;
        const char* field;
        std::string value;
    };
    // Expected header values, all compared as trimmed text. The storage place "LAGER1" arrives as
    // "LAG", cut to three characters.
    const Field fields[] = {
        {1, "POSNR", "SHOP"},
        {1, "LIEF_GEW", "LAG"},
        {1, "FLAGS", "100"},
        {2, "FLAGS", "PT00017"},
        {2, "POSNR", "00017/19"},
        {2, "NUMMER", "1903-0001"},
        {3, "ID", "A"},
        {3, "FLAGS", "AT30017"},
        {3, "POSNR", "1903-0017"},
        {3, "NUMMER", "14.03.2025"},
        {3, "KURZTEXT", "Leipzig"},
        {4, "POSNR", ""},
        {4, "NUMMER", "TFFFFFF0TFFFTFF"},
        {5, "FLAGS", "FTFFFFFF"},
    };
    for (const Field& f : fields) {
        t.Go(f.rec);
        EXPECT_EQ(t.GetTrimString(f.field), f.value) << f.rec << " " << f.field;
    }
    t.Go(1);
    // Contact and tenant are stored as whole records, so the blobs have the sizes of the two
    // structures. Their contents are not compared here.
    EXPECT_EQ(t.GetBlobLength("TABRIXVORL"), sizeof(runtime::TAnsprechRec));
    EXPECT_EQ(t.GetBlobLength("TABRIXDATA"), sizeof(runtime::TMieterRec));
    t.Go(2);
    // Ten texts, each ended by a zero byte: 16 + 1 and 5 + 1 bytes for the two that are filled and
    // one byte for each of the eight empty ones, 31 in all. Empty texts keep their place, so a
    // reader can count to the one it wants.
    EXPECT_EQ(t.BlobToAnsiString("POSDATA"), std::string("Projekt 00017/19\0Los 1\0\0\0\0\0\0\0\0\0", 31));
    // The same layout with five texts: 11 + 1, 5 + 1 and three empty ones make 21 bytes.
    EXPECT_EQ(t.BlobToAnsiString("ADDTEXT"), std::string("Zusatz eins\0eigen\0\0\0\0", 21));
    EXPECT_EQ(t.GetBlobLength("TEXTDATA"), sizeof(TAdressenRec));
    t.Go(3);
    EXPECT_EQ(t.BlobToAnsiString("POSDATA"), std::string("Bezug auf\0Angebot 1903-0017\0", 28));
    // The delivery date set before the creation ends up in this date field of record 3.
    EXPECT_EQ(t.GetDate("CHANGED"), rtl::EncodeDate(2025, 3, 20));
    t.Go(4);
    EXPECT_DOUBLE_EQ(t.GetDouble("LOHNSATZEK"), 45.5);
    EXPECT_DOUBLE_EQ(t.GetDouble("CURCUNOT"), 7.25);
    t.Go(5);
    EXPECT_EQ(t.GetInteger("LOHNSVK_0"), 3);
    t.SetSpeedMode(false);

    TAdressenRec k{}, r{}, l{};
    // The three address records carry different numbers, so a mix-up of customer, invoice
    // recipient and delivery address would show.
    t.GetHeaderAdrRecs(&k, &r, &l);
    EXPECT_EQ(k.Nr.Str(), "10001");
    EXPECT_EQ(r.Nr.Str(), "30003");
    EXPECT_EQ(l.Nr.Str(), "10002");
    EXPECT_EQ(lib.CallCount(runtime::ordBraskoReadDokument), 1);
}

// The payment term comes from the customer unless an invoice recipient is given and the customer's
// UseRechAnschr is 'J'; then the recipient's term decides.
TEST_F(DokMakerTest, DueDate) {
    struct Case {
        int zahlZiel;
        bool rechEmpf;
        char useRechAnschr;
        const char* due;
    };
    // 30 days give 13.04.2025, and a customer term of 0 gives a date 14 days ahead. In the last
    // row the customer's 10 days would lead to 24.03.2025, but the recipient's term of 0 applies
    // and the field stays empty.
    const Case cases[] = {
        {30, false, 'J', "13.04.2025"},
        {0, false, 'N', "28.03.2025"},
        {0, true, 'N', "28.03.2025"},
        {10, true, 'J', ""},
    };
    for (const Case& c : cases) {
        kunde.ZahlZiel = c.zahlZiel;
        kunde.UseRechAnschr = c.useRechAnschr;
        TAdressenRec rech{};
        TDokMaker m;
        // Every round creates the document under the same name, so from the second round on this
        // also covers replacing a finished document.
        ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, c.rechEmpf ? &rech : nullptr, nullptr, false, false, true));
        ASSERT_TRUE(m.CloseDok());
        TNbxVrDokTable t("B5030001.DBF");
        ASSERT_TRUE(t.Open());
        t.SetSpeedMode(true);
        t.Go(4);
        EXPECT_EQ(t.GetTrimString("POSNR"), c.due) << c.zahlZiel << c.rechEmpf << c.useRechAnschr;
        t.SetSpeedMode(false);
    }
}

// --- Totals ----------------------------------------------------------------------------------------

TEST_F(DokMakerTest, TotalsPerRevenueAccount) {
    // Kind 'p' a position, 'l' a lump-sum position; 'r' a discount of `preis` percent on the line
    // before, 'k' a subtotal over the whole document with such a discount (a basket discount).
    struct P {
        // For a discount or basket discount, preis holds the percentage and menge is not used.
        double menge, preis;
        const char* konto;
        char kind = 'p';
    };
    // The expected entry of one revenue account. The entries are compared by index, so their order
    // in the table is part of the expectation.
    struct Entry {
        const char* konto;
        double netto, steuer, brutto;
    };
    // One document with its settings and results. rabattAfterFirst is a percentage that follows
    // the first position; netto, ust and betrag are the document totals, and entries splits them
    // by account.
    struct Case {
        const char* name;
        bool gross;
        double nettoRabatt;
        double skontoVal;
        double rabattAfterFirst;
        std::vector<P> positions;
        double netto, ust, betrag;
        std::vector<Entry> entries;
        double skontoPrz;
    };
    // Plain cases come first. With the cash discount amount, 5 of 200 is 2.5 percent; the total
    // stays 200 and only the percentage is recorded. The rounded line is 3 x 0.333 = 0.999, which
    // counts as 1.00. The lump sum is multiplied by its quantity, 2 x 250, before 5 percent go off
    // to leave 475. In the last case nothing uses 8400, yet it keeps an entry of zeros in front of
    // 9999.
    const Case cases[] = {
        {"net 19 %",
         false,
         0,
         0,
         0,
         {{1, 100, "8400"}, {1, 50, "8400"}},
         150,
         28.50,
         178.50,
         {{"8400", 150, 28.50, 178.50}},
         0},
        {"gross 19 %", true, 0, 0, 0, {{1, 119, "8400"}}, 100, 19, 119, {{"8400", 100, 19, 119}}, 0},
        {"net discount of the document",
         false,
         -10,
         0,
         0,
         {{1, 100, ""}, {1, 50, ""}},
         135,
         25.65,
         160.65,
         {{"8400", 135, 25.65, 160.65}},
         0},
        {"discount after a position",
         false,
         0,
         0,
         -10,
         {{1, 100, "8400"}},
         90,
         17.10,
         107.10,
         {{"8400", 90, 17.10, 107.10}},
         0},
        {"two rates carry their own VAT",
         false,
         0,
         0,
         0,
         {{1, 100, "8400"}, {1, 100, "8300"}},
         200,
         26,
         226,
         {{"8400", 100, 19, 119}, {"8300", 100, 7, 107}},
         0},
        {"gross, two rates",
         true,
         0,
         0,
         0,
         {{2, 59.50, "8400"}, {1, 107, "8300"}},
         200,
         26,
         226,
         {{"8400", 100, 19, 119}, {"8300", 100, 7, 107}},
         0},
        {"cash discount amount",
         true,
         0,
         5,
         0,
         {{1, 200, "8400"}},
         168.07,
         31.93,
         200,
         {{"8400", 168.07, 31.93, 200}},
         2.5},
        {"line total rounded",
         false,
         0,
         0,
         0,
         {{3, 0.333, "8400"}},
         1,
         0.19,
         1.19,
         {{"8400", 1, 0.19, 1.19}},
         0},
        // Worked by hand, every step rounded to the cent: 39.98 less 4.00 (10 % of 39.98 is 3.998);
        // 5 % off the whole: 34.18 and 21.35 (95 % of 22.47 is 21.3465); shipping 4.90 on the
        // document account; 2 % net discount: 38.30 (of 39.08) and 20.92 (of 21.35).
        {"net order with position, basket and net discount",
         false,
         -2,
         0,
         0,
         {{2, 19.99, "8400"}, {0, -10, "", 'r'}, {3, 7.49, "8300"}, {0, -5, "", 'k'}, {1, 4.90, ""}},
         59.22,
         8.74,
         67.96,
         {{"8400", 38.30, 7.28, 45.58}, {"8300", 20.92, 1.46, 22.38}},
         0},
        // 47.58 less 4.76; 5 % off: 40.68 and 22.83 (95 % of 24.03 is 22.8285); shipping 5.90
        // makes 46.58; net 46.58 / 1.19 = 39.14 and 22.83 / 1.07 = 21.34.
        {"gross order with position and basket discount",
         true,
         0,
         0,
         0,
         {{2, 23.79, "8400"}, {0, -10, "", 'r'}, {3, 8.01, "8300"}, {0, -5, "", 'k'}, {1, 5.90, ""}},
         60.48,
         8.93,
         69.41,
         {{"8400", 39.14, 7.44, 46.58}, {"8300", 21.34, 1.49, 22.83}},
         0},
        {"discount on a lump sum",
         false,
         0,
         0,
         0,
         {{2, 250, "8400", 'l'}, {0, -5, "", 'r'}},
         475,
         90.25,
         565.25,
         {{"8400", 475, 90.25, 565.25}},
         0},
        {"account without tax",
         false,
         0,
         0,
         0,
         {{1, 10, "9999"}},
         10,
         0,
         10,
         {{"8400", 0, 0, 0}, {"9999", 10, 0, 10}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The builder changes the sums of the record it is given, so every case works on a copy
        // and starts from the untouched fixture record.
        TDokumentRec d = dok;
        d.Name = "B5030002";
        TDokMaker m;
        m.SetNettoRabatt(c.nettoRabatt);
        m.SetSkontoVal(c.skontoVal);
        ASSERT_TRUE(m.CreateNewDok(&d, &kunde, nullptr, nullptr, c.gross, false, true));
        bool first = true;
        for (const P& p : c.positions) {
            // A basket discount needs two lines. The subtotal written here becomes the line the
            // discount refers to, and control then goes on into the next condition, which writes
            // the discount itself.
            if (p.kind == 'k') {
                ASSERT_TRUE(m.AddZwischenSumme("", true));
            }
            if (p.kind == 'r' || p.kind == 'k') {
                ASSERT_TRUE(m.AddPreviousRabattLinie(p.preis, "Rabatt"));
                continue;
            }
            TPositionRec pos = Pos("A1", "Artikel", "Stk", p.menge, p.preis, p.konto);
            if (p.kind == 'l') {
                // The price of a lump sum is taken from Pauschal of the euro cost set. Marking the
                // record is enough; no line flag is passed below.
                pos.IsPauschal = true;
                pos.Kosten[1].Pauschal = p.preis;
            }
            ASSERT_GT(m.AddPosLine(&pos, 0, false, "", 0, false, nullptr), 0);
            if (first && c.rabattAfterFirst != 0) {
                ASSERT_TRUE(m.AddPreviousRabattLinie(c.rabattAfterFirst, ""));
            }
            first = false;
        }
        // The closing block follows this net sum line, and the discount must still count only
        // once: 150 less 10 % has to end as 135 and not as 121.50.
        if (c.nettoRabatt != 0) {
            ASSERT_TRUE(m.AddNettoSumme(""));
        }
        ASSERT_TRUE(m.AddAbschluss());
        ASSERT_TRUE(m.CloseDok());
        EXPECT_NEAR(d.Netto, c.netto, 1e-9);
        EXPECT_NEAR(d.USt, c.ust, 1e-9);
        EXPECT_NEAR(d.Betrag, c.betrag, 1e-9);
        // Only the amount was set. The builder works out the percentage from the gross total, 5 /
        // 200 = 2.5 %, and offers it to the caller.
        EXPECT_NEAR(m.SkontoPrz(), c.skontoPrz, 1e-9);

        TNbxVrDokTable t("B5030002.DBF");
        ASSERT_TRUE(t.Open());
        TDokumentKontoArray konten;
        TDokumentAbsZahlArray abs;
        t.GetHeaderArrays(konten, abs);
        // The loop below uses the same index for both lists, so different lengths have to stop the
        // test here.
        ASSERT_EQ(konten.size(), c.entries.size());
        for (std::size_t i = 0; i < konten.size(); ++i) {
            EXPECT_EQ(konten[i].ErlKonto.Str(), c.entries[i].konto);
            EXPECT_NEAR(konten[i].Netto, c.entries[i].netto, 1e-9);
            EXPECT_NEAR(konten[i].SteuerBetrag, c.entries[i].steuer, 1e-9);
            EXPECT_NEAR(konten[i].Brutto, c.entries[i].brutto, 1e-9);
        }
        t.SetSpeedMode(true);
        t.Go(1);
        EXPECT_NEAR(t.GetDouble("E_PREIS"), c.betrag, 1e-9);
        EXPECT_NEAR(t.GetDouble("MENGE"), c.skontoPrz, 1e-9);
        if (c.skontoPrz != 0) {
            EXPECT_NEAR(t.GetDouble("MATVK_0"), c.skontoVal, 1e-9);
            t.Go(4);
            EXPECT_EQ(t.GetTrimString("FLAGS"), "FG");
            t.Go(5);
            // SetSkontoDat is never called in this test; record 5 nevertheless shows the day
            // shared by the document and the fixed clock.
            EXPECT_EQ(t.GetTrimString("POSNR"), "14.03.2025");
        }
        t.Go(2);
        EXPECT_NEAR(t.GetDouble("MENGE"), c.nettoRabatt, 1e-9);
        t.SetSpeedMode(false);
        t.Close();
    }
}

// For a delivery note AddAbschluss reports success but writes neither a net sum nor a total line,
// so callers can close each document type the same way.
TEST_F(DokMakerTest, DeliveryNoteClosesWithoutSumLines) {
    dok.DokTyp = runtime::dtLief;
    dok.Name = "L5030001";
    TDokMaker m;
    ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
    TPositionRec p = Pos("A1", "Artikel", "Stk", 1, 10, "");
    ASSERT_EQ(m.AddPosLine(&p, 0, true, "", 0, false, nullptr), 1);
    ASSERT_TRUE(m.AddAbschluss());
    ASSERT_TRUE(m.CloseDok());
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].id, "M");
    // Delivery notes are only announced as closed.
    EXPECT_EQ(lib.Count(runtime::ordBraskoDokClosed), 1);
    EXPECT_EQ(lib.Count(runtime::ordBraskoDokUpdateA) + lib.Count(runtime::ordBraskoDokUpdateB), 0);
}

// --- Numbers and levels ----------------------------------------------------------------------------

TEST_F(DokMakerTest, PositionNumbersAndTitleLevels) {
    struct Case {
        int start, step;
        const char* script;  // p position, t title one level down, s sibling title, b title sum
        // One expected entry per line: the position number, the text of a title sum, which has no
        // number, or "-" for a rule line.
        std::vector<std::string> numbers;
    };
    // Start applies to the top level only; below a title the count begins with the step. With
    // start 10 and step 5 a position gets 10, the title 15., and the positions inside it 15.5 and
    // 15.10. After a title sum the level above goes on counting, so 1.3 follows title 1.2. In the
    // last row the second 'b' finds no open title.
    const Case cases[] = {
        {1, 1, "ppptp", {"1", "2", "3", "4.", "4.1"}},
        {10, 5, "ptpp", {"10", "15.", "15.5", "15.10"}},
        {1, 1, "tptpbp", {"1.", "1.1", "1.2.", "1.2.1", "Summe 1.2. Titel", "1.3"}},
        {1, 1, "tpsp", {"1.", "1.1", "2.", "2.1"}},
        {1, 1, "tpbpb", {"1.", "1.1", "Summe 1. Titel", "2", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Both options are set before the creation, because the start number also goes into the
        // header records.
        options.SetIntEntry(runtime::iePosNrStart, c.start);
        options.SetIntEntry(runtime::iePosNrSchrittweite, c.step);
        TDokMaker m;
        ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
        TPositionRec p = Pos("A1", "Artikel", "Stk", 1, 1, "");
        for (const char* s = c.script; *s; ++s) {
            switch (*s) {
                case 'p':
                    m.AddPosLine(&p, 0, false, "", 0, false, nullptr);
                    break;
                case 't':
                    m.AddTitel("Titel", true);
                    break;
                case 's':
                    m.AddTitel("Titel", false);
                    break;
                case 'b':
                    // At the top level there is no title to sum up and AddTitelSumme returns
                    // false. That is a refusal and not a failure: the rule line is still written
                    // and CloseDok succeeds.
                    if (!m.AddTitelSumme("", false)) m.AddLinie(false);
                    break;
            }
        }
        ASSERT_TRUE(m.CloseDok());
        std::vector<std::string> numbers;
        for (const Line& l : Lines())
            numbers.push_back(l.id == "B" ? l.kurztext : l.id == "-" ? "-" : l.posNr);
        EXPECT_EQ(numbers, c.numbers);
    }
}

// The limit of five levels is a refusal without effect. The level stays at 5, no line is written,
// and the document can be continued and closed.
TEST_F(DokMakerTest, ASixthTitleLevelIsRefused) {
    TDokMaker m;
    ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(m.AddTitel("Ebene " + std::to_string(i), true));
    EXPECT_FALSE(m.AddTitel("Ebene 6", true));
    EXPECT_EQ(m.Ebene(), 5);
    EXPECT_FALSE(m.Failed());
    // A sibling at the fifth level and title sums back to the top still work.
    EXPECT_TRUE(m.AddTitel("Ebene 5b", false));
    // Closes all open levels down to 0 and writes one sum per level, the deepest first.
    EXPECT_TRUE(m.AddTitelSummen(0, true));
    EXPECT_EQ(m.Ebene(), 0);
    ASSERT_TRUE(m.CloseDok());
    std::vector<Line> lines = Lines();
    // Five titles, the sibling title and five sums make eleven lines; the refused sixth level left
    // none.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4].posNr, "1.1.1.1.1.");
    EXPECT_EQ(lines[5].posNr, "1.1.1.1.2.");
    // The sum belongs to the sibling, which replaced the first title of that level. Its text
    // "Ebene 5b" is missing because the title text was suppressed.
    EXPECT_EQ(lines[6].kurztext, "Summe 1.1.1.1.2.");
    EXPECT_EQ(lines[6].ebene, 5);
    EXPECT_EQ(lines[10].kurztext, "Summe 1.");
}

// --- Line details -----------------------------------------------------------------------------------

TEST_F(DokMakerTest, PositionLineDetails) {
    // With compound positions not shown, the compound line written below gets flag 00000010.
    options.SetBoolEntry(runtime::beShowJumPos, false);
    TDokMaker m;
    ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
    TPositionRec minuten = Pos("L1", "Montage", "Std", 2, 0, "");
    // A position priced by minutes: 30 minutes at an hourly rate of 60 give a unit price of 30. It
    // is written with the letter "L" and flag 40000000, not with the "O" of the record.
    minuten.ID = 'O';
    minuten.Zeit = 30;
    minuten.Kosten[1].LohnsatzVK[0] = 60;
    // The blanks around the account are intended. The account must still be recognized as 8400, or
    // the table would get a second entry and the size check below would fail.
    TPositionRec alternativ = Pos("A2", "Alternative", "Stk", 1, 50, " 8400 ");
    TPositionRec kurz = Pos("A3", "Kurz", "Stk", 1, 5, "8400");
    TPositionData langText;
    langText.LangText = "Hallo";
    TPositionRec jumbo = Pos("J1", "Paket", "Set", 1, 10, "");
    jumbo.ID = 'J';
    ASSERT_GT(m.AddPosLine(&minuten, 0, false, "", 0, false, nullptr), 0);
    ASSERT_GT(m.AddPosLine(&alternativ, dlfAlternativ, false, "", 0, false, nullptr), 0);
    ASSERT_GT(m.AddPosLine(&kurz, 0, false, "Raum 1: 2 x 3", 0, false, nullptr, &langText), 0);
    ASSERT_GT(m.AddPosLine(&jumbo, 0, false, "", 0, false, nullptr), 0);
    // A discount can only follow a position or a subtotal over the whole document.
    EXPECT_TRUE(m.AddTextLine("Hinweis"));
    // The text line cleared the last position, so the discount has nothing to refer to. The call
    // returns false, writes nothing and leaves the document usable.
    EXPECT_FALSE(m.AddPreviousRabattLinie(-5, ""));
    EXPECT_TRUE(m.AddZwischenSumme("", false));
    EXPECT_FALSE(m.AddPreviousRabattLinie(-5, ""));
    EXPECT_FALSE(m.Failed());

    // 30 min at 60 = 30 per unit, times 2; the alternative takes no price; 5; 10.
    EXPECT_DOUBLE_EQ(dok.Netto, 60 + 5 + 10);
    // The alternative's 50 counts in the running cost sums although it adds nothing to the net
    // price. The 60 for the service is labour and does not appear among the material.
    EXPECT_DOUBLE_EQ(m.NettoSumme().MatVK, 50 + 5 + 10);
    ASSERT_EQ(m.KontoArray().size(), 1u);
    // All four positions refer to the account. DefRefCount counts the two that named no account
    // and fell back on the document's: the service and the compound line.
    EXPECT_EQ(+m.KontoArray()[0].RefCount, 4);
    EXPECT_EQ(+m.KontoArray()[0].DefRefCount, 2);
    ASSERT_TRUE(m.CloseDok());

    TNbxVrDokTable t("B5030001.DBF");
    ASSERT_TRUE(t.Open());
    t.SetSpeedMode(true);
    t.Go(11);
    EXPECT_EQ(t.GetTrimString("ID"), "L");
    EXPECT_EQ(t.GetTrimString("FLAGS"), "40000000");
    // The price is kept per hour, the unit "Std", while the second unit is minutes with 60 of them
    // to one.
    EXPECT_EQ(t.GetTrimString("SECME"), "min");
    EXPECT_DOUBLE_EQ(t.GetDouble("SECMEFAKT"), 60);
    EXPECT_EQ(t.GetTrimString("ORGME"), "Std");
    EXPECT_DOUBLE_EQ(t.GetDouble("E_PREIS"), 30);
    // Without a long text the short text takes its place, followed by a blank and a zero byte: 7 +
    // 2 = 9 bytes. The line with its own text "Hallo" ends the same way.
    EXPECT_EQ(t.BlobToAnsiString("TEXTDATA"), std::string("Montage \0", 9));
    t.Go(12);
    // The caller passed 0x2; the builder added 0x80000, which marks a line without price, and
    // wrote the unit price as 0.
    EXPECT_EQ(t.GetTrimString("FLAGS"), "00080002");
    EXPECT_DOUBLE_EQ(t.GetDouble("E_PREIS"), 0);
    std::string add = t.BlobToAnsiString("ADDDATA");
    // The text starts after a prefix of five bytes, so the length has to be checked before the
    // blob is indexed and cut. The first byte is 0 for an alternative and 1 for a compound line.
    ASSERT_GE(add.size(), 5u);
    EXPECT_EQ(add[0], '\0');
    EXPECT_EQ(add.substr(5), "Alternativ zu vorstehender Position");
    t.Go(13);
    EXPECT_EQ(t.GetTrimString("FLAGS"), "00000020");
    EXPECT_EQ(t.BlobToAnsiString("TEXTDATA"), std::string("Hallo \0", 7));
    std::string aufmass = t.BlobToAnsiString("L_AUFMASS");
    // The measurement is stored as a fixed head followed directly by its 13 characters, without a
    // closing zero byte; TextLength tells a reader where it ends.
    ASSERT_EQ(aufmass.size(), sizeof(TAufmassHead) + 13);
    TAufmassHead head;
    std::memcpy(&head, aufmass.data(), sizeof head);
    // The head repeats the quantity of the position. The measurement text is kept as text and is
    // not evaluated to 6.
    EXPECT_DOUBLE_EQ(head.Menge, 1);
    EXPECT_EQ(+head.TextLength, 13);
    EXPECT_EQ(aufmass.substr(sizeof head), "Raum 1: 2 x 3");
    t.Go(14);
    EXPECT_EQ(t.GetTrimString("FLAGS"), "00000010");
    add = t.BlobToAnsiString("ADDDATA");
    ASSERT_GE(add.size(), 5u);
    EXPECT_EQ(add[0], '\1');
    // The sentence is completed with the unit of the compound position, here "Set".
    EXPECT_EQ(add.substr(5), "darin enthalten je Set");
    t.SetSpeedMode(false);
    t.Close();
    // The refused discounts left no line behind.
    std::vector<std::string> kinds;
    for (const Line& l : Lines())
        kinds.push_back(l.id);
    EXPECT_EQ(kinds, (std::vector<std::string>{"L", "M", "M", "J", "T", "Z"}));
}

TEST_F(DokMakerTest, ServiceSubListsSerialNumbersBoilerplateAndLongTitles) {
    TDokMaker m;
    ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
    TPositionRec service = Pos("L1", "Wartung", "Std", 1, 80, "");
    service.ID = 'L';
    TPositionData data;
    data.SerienNr = "SN-1\r\nSN-2";
    data.PosArray.resize(2);
    data.LohnPosArray.resize(1);
    for (auto& e : data.PosArray)
        std::memset(static_cast<void*>(&e), 0, sizeof e);
    // Entries of the sub-lists are cleared byte by byte before use, so a field the test does not
    // set holds zero. The cast to void* states that overwriting the bytes of a class object is
    // intended. "Filter" has to be assigned afterwards or it would be wiped out again.
    std::memset(static_cast<void*>(&data.LohnPosArray[0]), 0, sizeof(TLstLohnPosRec));
    data.PosArray[0].Nr = "Filter";
    // Only the ID of the position itself is returned, although its three sub-list entries also
    // take line IDs.
    ASSERT_EQ(m.AddPosLine(&service, 0, false, "", 0, false, nullptr, &data), 1);
    runtime::TFloskelRec flo{};
    flo.Nr = "F01";
    flo.Bez = "Gruß";
    flo.LastField = 1;
    // The boilerplate text has to arrive as CP1252 bytes, so the UTF-8 literal is converted first;
    // the read-back below compares the same bytes.
    ASSERT_TRUE(m.AddFloskel(&flo, rtl::Utf8ToCp1252("Mit freundlichen Grüßen")));
    // 90 characters are more than the short-text column holds. The first 80 go there, and the full
    // title is kept in the TEXTDATA blob with a zero byte at its end.
    const std::string langerTitel(90, 'x');
    ASSERT_TRUE(m.AddTitel(langerTitel, true));
    ASSERT_TRUE(m.AddPointToStammLine('M', "LIE", "4711"));
    ASSERT_TRUE(m.CloseDok());
    // The sub-list entries took line IDs 2 to 4, the following lines 5 on; the head the next free.
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].lineID, 5);
    EXPECT_EQ(lines[1].flags, "00002000");
    EXPECT_EQ(lines[3].flags, "00000100");
    // The service took number 1 and the title 2., so this line is the first one inside the title.
    EXPECT_EQ(lines[3].posNr, "2.1");
    EXPECT_EQ(lines[3].kurztext, "PointToStamm geht wohl noch nicht?");

    TNbxVrDokTable t("B5030001.DBF");
    ASSERT_TRUE(t.Open());
    t.Go(11);
    TLstPosArray pos;
    TLstLohnPosArray lohn;
    t.FillPosArray(pos, false);
    t.FillLohnPosArray(lohn, false);
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_EQ(pos[0].Nr.Str(), "Filter");
    EXPECT_EQ(+pos[0].LineID, 2);
    EXPECT_EQ(+pos[1].LineID, 3);
    ASSERT_EQ(lohn.size(), 1u);
    EXPECT_EQ(+lohn[0].LineID, 4);
    t.SetSpeedMode(true);
    EXPECT_EQ(t.BlobToAnsiString("SERIENNR"), "SN-1\r\nSN-2");
    t.Go(12);
    EXPECT_EQ(t.GetTrimString("LIEF_GEW"), "F01");
    EXPECT_EQ(t.GetTrimString("KURZTEXT"), "Gruß");
    EXPECT_EQ(t.BlobToAnsiString("TEXTDATA"), rtl::Utf8ToCp1252("Mit freundlichen Grüßen"));
    t.Go(13);
    EXPECT_EQ(t.GetTrimString("KURZTEXT"), std::string(80, 'x'));
    EXPECT_EQ(t.BlobToAnsiString("TEXTDATA"), langerTitel + '\0');
    t.Go(2);
    // IDs in use are 1 for the service, 2 to 4 for its sub-lists, 5 for the boilerplate, 6 for the
    // title and 7 for the pointer line, so 8 is the next free one.
    EXPECT_EQ(t.GetInteger("LINEID"), 8);
    t.SetSpeedMode(false);
    // An order confirmation with serial numbers is announced to their list too.
    EXPECT_EQ(lib.Count(runtime::ordBraskoSerienNrDokUpdate), 1);
}

// In clipboard mode no document record is given and nothing is announced to the library. The
// builder collects the kinds of lines as bits and leaves them in the single head record.
TEST_F(DokMakerTest, ClipboardFileRecordsTheKindsOfLines) {
    struct Case {
        const char* script;
        int state;
    };
    // The bits are joined, not counted: three positions stay 0x1, title, position and text give
    // 0x10 + 0x1 + 0x40 = 0x51, and a position with a grand total gives 0x1 + 0x4 = 0x5.
    const Case cases[] = {{"ppp", 0x1}, {"tpt", 0x51}, {"pG", 0x5}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TDokMaker m;
        ASSERT_TRUE(m.CreateClipDBF());
        TPositionRec p = Pos("A1", "Artikel", "Stk", 1, 1, "");
        for (const char* s = c.script; *s; ++s) {
            if (*s == 'p') {
                EXPECT_GT(m.AddPosLine(&p, 0, false, "", 0, false, nullptr), 0);
            }
            if (*s == 't') {
                // The letter 't' has two meanings: at the start of the script it writes a title,
                // anywhere later a text line.
                EXPECT_TRUE(s == c.script ? m.AddTitel("T", true) : m.AddTextLine("x"));
            }
            if (*s == 'G') {
                EXPECT_TRUE(m.AddGesamtSumme(""));
            }
        }
        m.CloseClipDBF();
        TNbxVrDokTable t(kClipDBFName, runtime::deTemp);
        ASSERT_TRUE(t.Open());
        t.SetSpeedMode(true);
        t.Go(1);
        EXPECT_EQ(t.GetTrimString("ID"), "T");
        EXPECT_EQ(t.GetInteger("LINEID"), c.state);
        // One head record precedes the lines here, in contrast to the ten of a document.
        EXPECT_EQ(t.RecCount(), 1 + std::strlen(c.script));
        t.SetSpeedMode(false);
    }
    EXPECT_TRUE(rtl::FileExists(services.dir + "TEMP/KW58Clip.DBF"));
    EXPECT_EQ(lib.NotificationCount(), 0);
}

// --- Failed building -------------------------------------------------------------------------------

TEST_F(DokMakerTest, AFailedDocumentIsRemovedAndNotAnnounced) {
    struct Case {
        const char* name;
        // Returns false where the building was expected to fail.
        std::function<bool(TDokMaker&, runtime::TVrOptions&)> build;
        // When set, build runs before CreateNewDok and spoils an option; otherwise it works on the
        // open document.
        bool createFails;
        const char* message;  // part of the message shown
    };
    const Case cases[] = {
        {"a header value the engine refuses",
         [](TDokMaker&, runtime::TVrOptions& o) { return !o.SetIntEntry(runtime::iePosNrStart, 99999999); },
         true, "zu groß"},
        {"a line the engine refuses",
         [](TDokMaker& m, runtime::TVrOptions&) {
             // A quantity of 1e9 does not fit its column, so the line itself fails and AddPosLine
             // returns 0.
             TPositionRec p = Pos("A1", "Artikel", "Stk", 1e9, 1, "");
             return m.AddPosLine(&p, 0, false, "", 0, false, nullptr) != 0;
         },
         false, "zu groß"},
        {"totals too large for the head",
         [](TDokMaker& m, runtime::TVrOptions&) {
             // Quantity and price each fit into the line, but 10 x 2e7 = 2e8 is too much for the
             // total in the head. The result is therefore inverted: the line has to be accepted,
             // and the failure must only come in CloseDok.
             TPositionRec p = Pos("A1", "Artikel", "Stk", 10, 2e7, "");
             return m.AddPosLine(&p, 0, false, "", 0, false, nullptr) == 0;
         },
         false, "konnten nicht geschrieben werden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        lib.log.clear();
        // The first case leaves a start number of 99999999 in the options, which would make every
        // later creation fail as well.
        options.SetIntEntry(runtime::iePosNrStart, 1);
        TDokMaker m;
        bool created = false;
        if (c.createFails) {
            c.build(m, options);
            created = m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true);
            EXPECT_FALSE(created);
        } else {
            ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
            EXPECT_FALSE(c.build(m, options));
        }
        // Nothing more goes into it, and closing keeps nothing.
        TPositionRec p = Pos("A2", "Artikel", "Stk", 1, 1, "");
        // The case with too large totals has not failed at this point and would still accept
        // lines, so it skips this part.
        if (c.createFails || m.Failed()) {
            EXPECT_EQ(m.AddPosLine(&p, 0, false, "", 0, false, nullptr), 0);
            EXPECT_FALSE(m.AddTextLine("danach"));
        }
        EXPECT_FALSE(m.CloseDok());
        EXPECT_TRUE(m.Failed());
        EXPECT_FALSE(rtl::FileExists(DokFile()));
        // A document consists of two files; the one for the blobs has to go together with the
        // table.
        EXPECT_FALSE(rtl::FileExists(services.File("B5030001.FPT")));
        EXPECT_EQ(lib.NotificationCount(), 0);
        // The messages are joined because the test only cares that the expected text was shown,
        // not in which message.
        std::string all;
        for (const std::string& s : Messages())
            all += s + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
    }
}

// A caller that gives up after a failed line and never closes the document: the builder's end,
// or the next document it starts, removes the failed one all the same.
TEST_F(DokMakerTest, AFailedDocumentLeftUnclosedIsRemoved) {
    for (const bool nextDocument : {false, true}) {
        SCOPED_TRACE(nextDocument ? "next document" : "builder destroyed");
        dok.Name = "B5030001";
        {
            // The builder lives in an inner block so that its destructor has run before the files
            // are checked below.
            TDokMaker m;
            ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
            TPositionRec zuViel = Pos("A1", "Artikel", "Stk", 1e9, 1, "");
            ASSERT_EQ(m.AddPosLine(&zuViel, 0, false, "", 0, false, nullptr), 0);
            ASSERT_TRUE(m.Failed());
            if (nextDocument) {
                // The builder keeps a pointer to the record it is given, so the second document is
                // closed while this copy still exists.
                TDokumentRec next = dok;
                next.Name = "B5030002";
                ASSERT_TRUE(m.CreateNewDok(&next, &kunde, nullptr, nullptr, false, false, true));
                // The failed document must be gone as soon as the next one has been created, not
                // only when the builder ends.
                EXPECT_FALSE(rtl::FileExists(DokFile()));
                ASSERT_TRUE(m.CloseDok());
                EXPECT_TRUE(rtl::FileExists(services.File("B5030002.DBF")));
            }
        }
        EXPECT_FALSE(rtl::FileExists(DokFile()));
        EXPECT_FALSE(rtl::FileExists(services.File("B5030001.FPT")));
        // The single announcement comes from the second document; the failed one is never
        // reported.
        EXPECT_EQ(lib.Count(runtime::ordBraskoDokClosed), nextDocument ? 1 : 0);
        lib.log.clear();
    }
}

// A caller gives up a document for a fault of its own (a bad value of its input, a register
// write that failed after the close): the builder removes what it wrote, open or closed.
TEST_F(DokMakerTest, AnAbandonedDocumentIsRemoved) {
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed complete" : "open, every line written");
        lib.log.clear();
        TDokMaker m;
        ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
        TPositionRec p = Pos("A1", "Artikel", "Stk", 2, 10, "");
        ASSERT_GT(m.AddPosLine(&p, 0, false, "", 0, false, nullptr), 0);
        ASSERT_FALSE(m.Failed());
        if (closeFirst) {
            ASSERT_TRUE(m.CloseDok());
        }
        ASSERT_TRUE(rtl::FileExists(DokFile()));
        // Abandon must not add announcements or send any to undo earlier ones. The count is taken
        // here and compared again at the end.
        const int heard = lib.NotificationCount();
        EXPECT_EQ(heard > 0, closeFirst);
        m.Abandon();
        EXPECT_TRUE(m.Failed());
        EXPECT_FALSE(rtl::FileExists(DokFile()));
        EXPECT_FALSE(rtl::FileExists(services.File("B5030001.FPT")));
        // Nothing comes back: no further line, no close, and a second call is harmless.
        EXPECT_EQ(m.AddPosLine(&p, 0, false, "", 0, false, nullptr), 0);
        EXPECT_FALSE(m.CloseDok());
        m.Abandon();
        EXPECT_EQ(lib.NotificationCount(), heard);
    }
}

// The document closed before the next one started is the next one's business no more: abandoning
// the next leaves the first.
TEST_F(DokMakerTest, AbandoningTheNextDocumentKeepsTheOneClosedBefore) {
    // Starting the second document ends the builder's hold on the first, so only the files of the
    // current one may be removed.
    TDokMaker m;
    ASSERT_TRUE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
    ASSERT_TRUE(m.CloseDok());
    TDokumentRec next = dok;
    next.Name = "B5030002";
    ASSERT_TRUE(m.CreateNewDok(&next, &kunde, nullptr, nullptr, false, false, true));
    m.Abandon();
    EXPECT_TRUE(rtl::FileExists(DokFile()));
    EXPECT_FALSE(rtl::FileExists(services.File("B5030002.DBF")));
}

// The file system refuses to let the files grow while the head is written (a full disk or a
// quota): the half-written document goes, and the library hears nothing.
TEST_F(DokMakerTest, AFileThatCannotGrowLeavesNoDocument) {
    // The steps return distinct numbers, so a wrong status tells which check did not hold. The
    // size limit covers everything a process writes, and an ordinary process cannot raise a
    // lowered hard limit again, so it must stay away from the other tests.
    const int status = tables::testing::Wait(tables::testing::Spawn([&]() {
        // By default this signal ends the process when a file would exceed the limit. Ignored, it
        // lets the write fail with an error, which the builder then has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit of 6000 bytes is meant to be reached while the header records are being
        // written; the check that returns 16 makes sure it is not reached earlier.
        rlimit limit{6000, 6000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        TDokMaker m;
        if (m.CreateNewDok(&dok, &kunde, nullptr, &lief, false, false, true)) return 11;
        if (m.CloseDok()) return 12;
        if (rtl::FileExists(DokFile()) || rtl::FileExists(services.File("B5030001.FPT"))) return 13;
        if (lib.NotificationCount() != 0) return 14;
        // Midway: the head had begun (its first records stand before the price groups).
        if (lib.Count(runtime::ordBraskoInitPreisGruppe) == 0) return 16;
        return Messages().empty() ? 15 : 0;
    }));
    EXPECT_EQ(status, 0);
}

TEST_F(DokMakerTest, ACreateOverAFileHeldElsewhereLeavesThatFile) {
    {
        // This table stands for a finished file that some other program owns. It is closed at the
        // end of the block, before the holder below takes hold of the file.
        TNbxVrDokTable other("B5030001.DBF");
        ASSERT_TRUE(other.CreateNewDBF());
    }
    tables::testing::TableHeldElsewhere held(DokFile(), true);
    // Without the foreign hold the creation would succeed and the checks that follow would prove
    // nothing.
    ASSERT_TRUE(held.held);
    TDokMaker m;
    EXPECT_FALSE(m.CreateNewDok(&dok, &kunde, nullptr, nullptr, false, false, true));
    EXPECT_FALSE(m.CloseDok());
    // Neither the failed close nor an explicit Abandon may delete the file, because this builder
    // did not make it.
    m.Abandon();
    EXPECT_EQ(held.Release(), 0);
    // Not ours to remove.
    EXPECT_TRUE(rtl::FileExists(DokFile()));
    EXPECT_EQ(lib.NotificationCount(), 0);
}

}  // namespace
}  // namespace documents
