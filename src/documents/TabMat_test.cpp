// The material table: sale prices, the transfer record both ways, the query record as filter
// and selection lines (groups included), the list query and the reports to the suite library
// when articles are copied or deleted.

#include "documents/TabMat.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabMLJOAdd.h"
#include "platform/rtl/Format.h"
#include "runtime/BraskoCalls.h"

namespace documents {
namespace {

// Keeps the two calls about an article's additional data as text lines in `log`, so a test can
// compare the order number and each argument, padding included, in one string.
class TMatLibrary : public testing::TDokLibrary {
  public:
    // Supplier and number arrive as two arguments here, and the number keeps its 20-character
    // padding: deleting 001/A100 logs "202:77,001,A100", 16 blanks, then ",1".
    void BraskoDeleteMatZusatz(int kind, const std::string& lief, const std::string& nr, int flag) override {
        log.push_back("202:" + std::to_string(kind) + "," + lief + "," + nr + "," + std::to_string(flag));
    }
    // Unlike the delete call, this one gets each article as one joined 23-character key, supplier
    // first.
    void BraskoCopyMatZusatz(int kind, const std::string& source, const std::string& target) override {
        log.push_back("481:" + std::to_string(kind) + "," + source + "," + target);
    }
};

// One row for Add. The last two members have defaults, so a test that doesn't care about fixed
// price or group can give three values.
struct Article {
    const char* lief;
    const char* nr;
    const char* such;
    bool festpreis = false;
    const char* wg = "";
};

// Every test opens its own table object in `services.dir`; Add fills it and Keys reads back what
// the current query lets through.
class TabMatTest : public testing::RegisterTest {
  protected:
    // AutoCreate has to be set before Open, which is the call that needs it. The check is
    // EXPECT_TRUE because an ASSERT macro returns without a value and so can't be used in a
    // function that returns the table.
    std::unique_ptr<TNbxMatTable> OpenMat() {
        auto t = std::make_unique<TNbxMatTable>(services.dir);
        t->AutoCreate = true;
        EXPECT_TRUE(t->Open());
        return t;
    }
    // Writes rows by AppendBlank and Commit instead of Append and Post, so filling the table isn't
    // taken for copying an article: the copy test counts on that with the second language switched
    // on. Values go in as given, so suppliers are written in their three-digit form. A failed
    // ASSERT_TRUE leaves only this function, not the test that called it.
    static void Add(TNbxMatTable& t, const std::vector<Article>& rows) {
        t.SetSpeedMode(true);
        for (const Article& a : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("LIEFERANT", a.lief);
            t.ReplaceString("MATNR", a.nr);
            t.ReplaceString("SUCH", a.such);
            t.ReplaceBoolean("ISFESTPR", a.festpreis);
            t.ReplaceString("WG", a.wg);
        }
        t.Commit();
        t.SetSpeedMode(false);
    }
    // Walks the rows in the current order and under the current query, and leaves the cursor at
    // the end. A test that needs a current row afterwards must call First again.
    static std::vector<std::string> Keys(TNbxMatTable& t) {
        std::vector<std::string> out;
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.GetTrimString("LIEFERANT") + "/" + t.GetTrimString("MATNR"));
        return out;
    }
    // As a member of the derived fixture it is constructed after the base fixture's members, among
    // them `lib`, and destroyed before them.
    TMatLibrary mlib;
};

TEST_F(TabMatTest, SalePricesRoundPriceAndWageByTheMaterialDecimals) {
    // The wage part is minutes / 60 * rate. For 7 minutes at 45.50 that is 5.30833, rounded to
    // 5.3083 at four decimals before the rounded material price is added.
    struct Case {
        int matNK;
        double matVK, zeit, lohnsatz, expected;
    } cases[] = {
        {3, 1.2345, 30, 50.00, 26.235},    // 1.235 + 25.000
        {2, 1.2345, 30, 50.00, 26.23},     // the general rounding (2 decimals here)
        {4, 1.23456, 7, 45.50, 6.5429},    // 1.2346 + 5.3083
        {5, 0.123456, 0, 60.00, 0.12346},  // no time: the material price alone
        {3, 0, 1, 10.00, 0.167},           // wage alone
        {9, 0.123456, 0, 0, 0.12346},      // beyond 5 decimals: five
    };
    // The tolerance only absorbs binary floating point error; it is far below the fifth decimal,
    // the finest rounding tested.
    for (const Case& c : cases)
        EXPECT_NEAR(MatSalePrice(c.matNK, c.matVK, c.zeit, c.lohnsatz), c.expected, 1e-9)
            << c.matNK << " " << c.matVK << " " << c.zeit << " " << c.lohnsatz;

    // The table's calculated fields use the option and the row's three price levels.
    options.SetIntEntry(runtime::ieMatNK, 3);
    auto t = OpenMat();
    ASSERT_TRUE(t->Append());
    t->ReplaceString("LIEFERANT", "1");
    t->ReplaceString("MATNR", "A1");
    t->ReplaceDouble("ZEIT", 30);
    t->ReplaceDouble("EUMATVK1", 1.2345);
    t->ReplaceDouble("EULOHNS1", 50);
    t->ReplaceDouble("EUMATVK2", 2);
    t->ReplaceDouble("EULOHNS2", 60);
    t->ReplaceDouble("EUMATVK3", 0.0004);
    ASSERT_TRUE(t->Post());
    EXPECT_NEAR(t->VK1Field->AsFloat(), 26.235, 1e-9);
    // All three levels share the one ZEIT but have their own price and rate: 2.000 + 30 / 60 * 60
    // = 32.
    EXPECT_NEAR(t->VK2Field->AsFloat(), 32.0, 1e-9);
    // Level 3 has no wage rate, and 0.0004 rounds to 0.000 at three decimals, so a price that
    // isn't zero in the row still shows as 0.
    EXPECT_NEAR(t->VK3Field->AsFloat(), 0.0, 1e-9);
}

TEST_F(TabMatTest, TransferRecordCarriesTheRowAndComesBack) {
    auto t = OpenMat();
    ASSERT_TRUE(t->Append());
    t->ReplaceString("LIEFERANT", "7");
    t->ReplaceString("MATNR", "Kabel-3x1,5");
    t->ReplaceString("SUCH", "KABEL");
    t->ReplaceString("KURZTEXT", "Mantelleitung NYM-J 3x1,5");
    t->ReplaceString("ME", "m");
    t->ReplaceDouble("ZEIT", 1.5);
    t->ReplaceDouble("EUMATEK", 0.41);
    t->ReplaceDouble("EUMATVK1", 0.89);
    t->ReplaceDouble("EULOHNS1", 52.5);
    t->ReplaceDouble("EULISTENPR", 1.2);
    t->ReplaceString("WG", "KAB");
    t->ReplaceInteger("KOSTENART", 2);
    t->ReplaceBoolean("ISFESTPR", true);
    t->ReplaceString("SECME", "Rol");
    t->AnsiStringToBlob("TXDATA", "Langtext");
    ASSERT_TRUE(t->Post());

    runtime::TPositionRec r{};
    t->RecToRecord(&r, true);
    EXPECT_EQ(r.ID, 'M');
    EXPECT_EQ(r.Lief_Gew.Str(), "007");  // supplier 7 is handed over as 007
    EXPECT_EQ(r.Nr.Str(), "Kabel-3x1,5");
    EXPECT_EQ(r.Kurztext.Str(), "Mantelleitung NYM-J 3x1,5");
    EXPECT_EQ(r.Menge, 1.0);
    EXPECT_EQ(r.ME.Str(), "m");
    EXPECT_EQ(r.OrgME.Str(), "m");
    // The EU fields land in Kosten[1], and price level 1 sits at array index 0.
    EXPECT_EQ(r.Kosten[1].MatVK[0], 0.89);
    EXPECT_EQ(r.Kosten[1].LohnsatzVK[0], 52.5);
    EXPECT_EQ(r.Kosten[1].MatEK, 0.41);
    EXPECT_EQ(r.EuListenPr, 1.2);
    EXPECT_EQ(r.KostenArt, 2);
    EXPECT_TRUE(r.IsFestPr);
    EXPECT_EQ(r.WG.Str(), "KAB");
    // A plain text without a closing zero byte counts one byte more; the slot stays 0.
    EXPECT_EQ(r.BlobSize, 9);
    EXPECT_EQ(r.PBlob, 0u);
    EXPECT_EQ(r.TXFormat, runtime::txAscii);
    EXPECT_EQ(t->TransTX, "Langtext");
    EXPECT_EQ(r.RecNo, 1);

    // Back into a new row: the number upper-cased, purchase values kept on request.
    r.Kosten[1].MatEK = 9.99;
    // The purchase price was changed as well, so the two can be told apart after the way back: the
    // sale price must arrive, while the 9.99 must be held off by keepEK.
    r.Kosten[1].MatVK[0] = 1.11;
    r.Such = "";
    ASSERT_TRUE(t->Append());
    // keepEK is true and keepZeit false. The long text comes from TransTX, where RecToRecord left
    // it, because the record itself carries only its length and format.
    t->RecordToRec(&r, true, false, t->TransTX, {});
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->GetTrimString("LIEFERANT"), "007");
    EXPECT_EQ(t->GetTrimString("MATNR"), "KABEL-3X1,5");
    EXPECT_EQ(t->GetTrimString("SUCH"), "");  // an empty search text is not written
    EXPECT_EQ(t->GetDouble("EUMATEK"), 0.0);  // kept (the new row had none)
    EXPECT_EQ(t->GetDouble("EUMATVK1"), 1.11);
    EXPECT_EQ(t->GetDouble("ZEIT"), 1.5);
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "Langtext");
    t->RecordToRec(nullptr, false, false);  // nothing happens
}

TEST_F(TabMatTest, QueryRecordBecomesFilterAndSelectionLines) {
    auto t = OpenMat();
    struct Case {
        const char* what;
        TMatQueryRec q;
        std::string filter;
        std::vector<std::string> lines;
    };
    // Starts from a default record, so each case names only the members it sets and everything
    // else stays "not asked for".
    auto rec = [](auto fill) {
        TMatQueryRec q;
        fill(q);
        return q;
    };
    const Case cases[] = {
        {"supplier and range",
         rec([](TMatQueryRec& q) {
             // Only the first three characters, the width of the supplier code, reach the filter
             // and the selection line: "0071 Elektro" becomes 007.
             q.Lieferant = "0071 Elektro";
             q.VonNr = "a1";
             // The lower bound is filled up with blanks and the upper one with Z to the full 20
             // characters, so B95 still lies within "to B9". The filter takes the numbers
             // upper-cased, the selection line as typed.
             q.BisNr = "b9";
         }),
         "UPPER(LIEFERANT)=\"007\".and.UPPER(MATNR)>=PADR(\"A1\",20,\" "
         "\").and.UPPER(MATNR)<=PADR(\"B9\",20,\"Z\")",
         {"Lief = 007", "von Material-Nr  a1  bis  b9"}},
        {"only a from number is a prefix",
         rec([](TMatQueryRec& q) {
             // With = the comparison ends at the length of the right-hand value, so "K" finds
             // every number that begins with K. Compare the == of the account case.
             q.Lieferant = "007";
             q.VonNr = "K";
         }),
         "UPPER(LIEFERANT)=\"007\".and.UPPER(MATNR)=\"K\"",
         {"Lief = 007", "Material-Nr beginnend mit K"}},
        {"a range without supplier is ignored",
         rec([](TMatQueryRec& q) {
             // Numbers are unique only within a supplier, so without one both bounds are dropped
             // and neither a filter nor a selection line results.
             q.VonNr = "A";
             q.BisNr = "B";
         }),
         "",
         {}},
        {"account exact, groups prefix, cost type equal",
         rec([](TMatQueryRec& q) {
             // The == compares the whole field, so the value is padded to the 7 characters of the
             // account; 8400 then doesn't find 84001.
             q.ErloesKto = "8400";
             q.HauptWG = "E";
             q.KostenArt = 3;
         }),
         "UPPER(ERLOESKTO)==PADR(\"8400\",7,\" \").and.UPPER(HAUPTWG)=\"E\".and.KOSTENART=3",
         {"Erlöskonto = 8400", "Haupt-WG = E", "Kostenart = 3"}},
        {"fixed prices",
         rec([](TMatQueryRec& q) { q.OnlyFestpreis = true; }),
         "ISFESTPR",
         {"nur Festpreispositionen"}},
        {"no fixed prices",
         rec([](TMatQueryRec& q) { q.NoFestpreis = true; }),
         ".not.ISFESTPR",
         {"keine Festpreispositionen"}},
        {"a quote in a value stays a value",
         rec([](TMatQueryRec& q) { q.Such = "5\" ROHR"; }),
         "UPPER(SUCH)='5\" ROHR'",
         {"Suchbegriff = 5\" ROHR"}},
        {"both quotes",
         rec([](TMatQueryRec& q) { q.EANNr = "a'b\"c"; }),
         "UPPER(EANNR)=(\"A'B\"+'\"'+\"C\")",
         {"EAN/GTIN = a'b\"c"}},
    };
    // With this flag the query is prepared but not run, which is why QueryByRecord returns true
    // below although the table has no rows.
    t->QueryByRecordOnlyMarkes = true;
    for (const Case& c : cases) {
        EXPECT_TRUE(t->QueryByRecord(&c.q)) << c.what;
        // One table goes through all the cases, so a filter or selection line left over from the
        // case before would show up here.
        EXPECT_EQ(t->QueryStr, c.filter) << c.what;
        std::vector<std::string> lines;
        for (int i = 0; i < t->AuswStrings.Count(); ++i)
            lines.push_back(t->AuswStrings[i]);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST_F(TabMatTest, QueriesFindTheRows) {
    auto t = OpenMat();
    Add(*t, {{"001", "A100", "SCHRAUBE", false, "S1"},
             {"001", "A200", "MUTTER", true, "S1"},
             {"001", "B100", "SCHEIBE"},
             {"002", "A150", "SCHRAUBE", true}});
    TMatQueryRec q;
    q.Lieferant = "001";
    q.VonNr = "a";
    // The bounds become "A" plus blanks and "A2" plus Z, so A200 is still inside and B100 is not;
    // 002/A150 falls out by its supplier.
    q.BisNr = "a2";
    EXPECT_TRUE(t->QueryByRecord(&q));
    EXPECT_EQ(Keys(*t), (std::vector<std::string>{"001/A100", "001/A200"}));
    // Resetting the record drops the supplier and range. "sch" is upper-cased and matches as a
    // prefix, so it finds SCHRAUBE and SCHEIBE; 002/A150 matches too but is a fixed price article.
    q = {};
    q.Such = "sch";
    q.NoFestpreis = true;
    EXPECT_TRUE(t->QueryByRecord(&q));
    EXPECT_EQ(Keys(*t), (std::vector<std::string>{"001/A100", "001/B100"}));
}

TEST_F(TabMatTest, GroupNarrowsTheResultAndLeavesTheCallersListAlone) {
    auto t = OpenMat();
    Add(*t, {{"001", "A100", "X"}, {"001", "A200", "X"}, {"002", "A100", "X"}, {"002", "C1", "Y"}});
    TMatQueryRec q;
    q.Such = "X";
    // The lower-case key must still find 001/A100. 002C1 is in the group but has the search text
    // Y, so it shows that group and filter both have to hold.
    q.Gruppe = {"Befestigung", "001a100", "002A100", "002C1"};
    const std::vector<std::string> given = q.Gruppe;
    // A second OK of the dialog runs the same record again: the same rows, nothing dropped.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(t->QueryByRecord(&q)) << run;
        EXPECT_EQ(Keys(*t), (std::vector<std::string>{"001/A100", "002/A100"})) << run;
        EXPECT_EQ(q.Gruppe, given);
        EXPECT_EQ(t->AuswStrings[t->AuswStrings.Count() - 1], "Gruppe = Befestigung");
    }
    // The group's keys as the special filter, every key quoted.
    rtl::TStringList filter;
    std::string text;
    // Takes no group of its own: it works on the one kept from the last QueryByRecord, so that
    // call has to come first.
    t->SQLGetSpecialFilter(filter, false, text);
    ASSERT_EQ(filter.Count(), 1);
    EXPECT_EQ(filter[0],
              "LIEFERANT+MATNR IN(\"001A100                \",\"002A100                \","
              "\"002C1                  \")");
    EXPECT_EQ(text, "Befestigung");
    filter.Clear();
    t->SQLGetSpecialFilter(filter, true, text);
    // rfind with position 0 can match only at the start, so this tests the beginning of the line.
    EXPECT_EQ(filter[0].rfind("LIEFERANT+MATNR NOT IN(\"001A100", 0), 0u);
    EXPECT_EQ(text, "NICHT Befestigung");
    // Marks follow the group.
    t->Query("", false);
    t->First();
    EXPECT_TRUE(t->IsMarked());  // 001/A100 ... the row must be in the group
    t->Next();
    EXPECT_FALSE(t->IsMarked());  // 001/A200 is not

    // A key holding a quote cannot end the literal.
    q.Gruppe = {"G", "001A\"1'"};
    t->QueryByRecordOnlyMarkes = true;
    t->QueryByRecord(&q);
    filter.Clear();
    t->SQLGetSpecialFilter(filter, false, text);
    EXPECT_EQ(filter[0], "LIEFERANT+MATNR IN((\"001A\"+'\"'+\"1'                \"))");

    // A caption alone restricts nothing.
    t->QueryByRecordOnlyMarkes = false;
    q.Gruppe = {"Leer"};
    EXPECT_TRUE(t->QueryByRecord(&q));
    // These are the three rows with search text X; an empty group must not be read as "no
    // article".
    EXPECT_EQ(Keys(*t).size(), 3u);
    filter.Clear();
    t->SQLGetSpecialFilter(filter, false, text);
    EXPECT_EQ(filter.Count(), 0);
}

TEST_F(TabMatTest, ListQueryTakesTheNamedValues) {
    auto t = OpenMat();
    Add(*t, {{"001", "A100", "X", false, "W1"},
             {"001", "A200", "X", false, "W2"},
             {"002", "A100", "X", false, "W1"}});
    rtl::TStringList list;
    EXPECT_FALSE(t->QueryByList(&list, true));
    EXPECT_FALSE(t->QueryByList(nullptr, true));
    list.Add("LIEFERANT=001");
    // The lower-case value must find group W1, and together with supplier 001 it leaves one of the
    // three rows.
    list.Add("WG=w1");
    list.Add("SUCH=");      // empty values are skipped
    list.Add("FARBE=rot");  // unknown names too
    EXPECT_TRUE(t->QueryByList(&list, true));
    EXPECT_EQ(Keys(*t), (std::vector<std::string>{"001/A100"}));
    list.Clear();
    // The order of repeated GRUPPE lines matters: the first becomes the caption, the later ones
    // the keys.
    list.Add("GRUPPE=Paar");
    list.Add("GRUPPE=001A200");
    list.Add("GRUPPE=002A100");
    EXPECT_TRUE(t->QueryByList(&list, true));
    EXPECT_EQ(Keys(*t), (std::vector<std::string>{"001/A200", "002/A100"}));
}

TEST_F(TabMatTest, CopiesAndDeletesAreReportedToTheLibrary) {
    auto t = OpenMat();
    Add(*t, {{"001", "A100", "X"}});
    t->First();
    // Deleting always reports, with or without the second language.
    t->Delete();
    ASSERT_EQ(mlib.Count(runtime::ordBraskoDeleteMatZusatz), 1);
    EXPECT_EQ(mlib.log.back(), "202:77,001,A100                ,1");

    options.SetBoolEntry(runtime::beUseZweitsprache, true);
    Add(*t, {{"001", "B100", "X"}});
    t->SetOrder(1);  // the deleted row stays out
    // Append copies the current row, so the cursor must stand on B100 before the copy is forced.
    t->First();
    t->FForceCopyOnAppend = true;
    ASSERT_TRUE(t->Append());
    // Only the number is changed. The supplier in the target key 001B101 comes from the copied
    // row.
    t->ReplaceString("MATNR", "B101");
    ASSERT_TRUE(t->Post());
    ASSERT_EQ(mlib.Count(runtime::ordBraskoCopyMatZusatz), 1);
    EXPECT_EQ(mlib.log.back(), "481:77,001B100                ,001B101                ");
    // The source key must be gone after the post, or a later post could be reported as a copy of
    // the same article.
    EXPECT_TRUE(t->NrToCopy.empty());
    // Without the option a copy is not reported.
    options.SetBoolEntry(runtime::beUseZweitsprache, false);
    ASSERT_TRUE(t->Append());
    t->ReplaceString("MATNR", "B102");
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(mlib.Count(runtime::ordBraskoCopyMatZusatz), 1);
}

TEST_F(TabMatTest, BackupAndReorganisationTakeTheAdditionalData) {
    auto t = OpenMat();
    std::vector<std::string> live, copies;
    t->GetBackupFiles(live, copies);
    // Counted while the additional data table doesn't exist yet, so `own` is also the index at
    // which its files must appear.
    const std::size_t own = live.size();
    {
        TNbxMatAddTable add(services.dir);
        ASSERT_TRUE(add.Open());
        ASSERT_TRUE(add.Append());
        add.ReplaceString("NR", "001A100");
        ASSERT_TRUE(add.Post());
        // Leaves a row that is only marked as deleted, for the reorganisation to remove. The block
        // then ends and `add` is destroyed, so this object no longer holds the file during the
        // reorganisation.
        add.Delete();
    }
    t->GetBackupFiles(live, copies);
    // The same vectors were passed again, yet own + 2 is expected, so the call must start the
    // lists afresh.
    ASSERT_EQ(live.size(), own + 2);
    EXPECT_EQ(rtl::ExtractFileName(live[own]), "matadd.dbf");
    // `live` and `copies` run in parallel: the entry at one index is the backup target of the file
    // at the same index.
    EXPECT_EQ(copies[own], services.dir + "SAVE/matadd.dbf");

    options.SetBoolEntry(runtime::beUseZweitsprache, true);
    EXPECT_TRUE(t->ReorgRelations());
    EXPECT_EQ(mlib.CallCount(runtime::ordBraskoReleaseTables), 1);
    // Read through the plain DBF layer, where RecordCount includes rows marked as deleted. Only a
    // real pack brings it to 0.
    xbase::Table raw;
    ASSERT_TRUE(raw.Open(services.dir + "matadd.dbf", false));
    EXPECT_EQ(raw.RecordCount(), 0u);  // the deleted row was packed away
}

TEST_F(TabMatTest, ImportOfTheOldestLayoutTakesATenthOfTheCopperWeight) {
    const std::string old = services.dir + "alt.dbf";
    // The old file has just the key and the copper weight, so the import must also cope with
    // columns the source lacks.
    ASSERT_TRUE(
        xbase::Table::Create(old, {{"LIEFERANT", 'C', 3}, {"MATNR", 'C', 20}, {"CUGEWICHT", 'N', 7, 3}}));
    {
        xbase::Table o;
        ASSERT_TRUE(o.Open(old, true));
        ASSERT_TRUE(o.AppendBlank());
        o.ReplaceString("LIEFERANT", "001");
        o.ReplaceString("MATNR", "K1");
        o.ReplaceDouble("CUGEWICHT", 12.5);
        ASSERT_TRUE(o.AppendBlank());
        o.ReplaceString("LIEFERANT", "001");
        o.ReplaceString("MATNR", "K2");  // no copper weight
        o.Commit();
        // Closed before the import, which opens the file by its path.
        o.Close();
    }
    auto t = OpenMat();
    ASSERT_TRUE(t->ImportOlderVersion(old, tables::TImportVersion::iv1));
    // The import may leave the table closed, so it is opened only when needed.
    if (!t->Active()) {
        ASSERT_TRUE(t->Open());
    }
    t->SetOrder(1);
    t->First();
    EXPECT_EQ(t->GetTrimString("MATNR"), "K1");
    EXPECT_DOUBLE_EQ(t->GetDouble("CUGEWICHT"), 1.25);
    t->Next();
    // Read as text, because as a number a blank field couldn't be told from a stored 0.
    EXPECT_EQ(t->GetTrimString("CUGEWICHT"), "");  // blank stays blank
}

// Every field define as "name=value".
class FieldRecorder : public tables::TReportTarget {
  public:
    // Variables and chart fields are accepted and dropped; only DefineField records.
    int DefineVariable(std::string_view, const tables::TReportValue&, std::string_view) override { return 0; }
    int DefineField(std::string_view name, const tables::TReportValue& v, std::string_view praefix) override {
        // Numbers are kept with three decimals and the decimal comma the tests expect, so 6.5 is
        // recorded as "6,500".
        std::string value = v.kind == tables::TReportKind::Number ? rtl::FormatFloat("0.000", v.number)
                            : v.kind == tables::TReportKind::Bool ? (v.flag ? "1" : "0")
                                                                  : v.text;
        // The prefix is part of the key, as in "Mat.VK1"; a second define of the same name
        // replaces the first.
        fields[std::string(praefix) + "." + std::string(name)] = value;
        return 0;
    }
    int DefineChartField(std::string_view, const tables::TReportValue&, std::string_view) override {
        return 0;
    }
    // Reports every name as used, so that no field is left out because the layout wouldn't need
    // it.
    bool IsVariableUsed(std::string_view, std::string_view) override { return true; }
    bool IsFieldUsed(std::string_view, std::string_view) override { return true; }
    std::map<std::string, std::string> fields;
};

TEST_F(TabMatTest, ReportFieldsOfAnArticle) {
    lib.lieferantenText = " 001 Elektro Abel\r\n 007 Rohrhandel Zoll\r\n";
    // Both test libraries get the same supplier list, so the names don't depend on which of them
    // is asked.
    mlib.lieferantenText = lib.lieferantenText;
    services.euroFaktor = 2.0;
    auto t = OpenMat();
    ASSERT_TRUE(t->Append());
    t->ReplaceString("LIEFERANT", "007");
    t->ReplaceString("MATNR", "R1");
    t->ReplaceDouble("ZEIT", 6);
    t->ReplaceDouble("EUMATVK1", 1.5);
    t->ReplaceDouble("EULOHNS1", 50);
    t->ReplaceBoolean("ISFESTPR", true);
    t->AnsiStringToBlob("TXDATA", "Zeile 1\r\nZeile 2");
    ASSERT_TRUE(t->Post());
    // The wage is 6 / 60 * 50 = 5.000, so level 1 comes to 6.500 in euros; with the factor 2.0 set
    // above, the other currency shows 3.000 and 13.000.
    struct Case {
        bool euro;
        const char* vk1;
        const char* gesamt1;
    } cases[] = {{true, "1,500", "6,500"}, {false, "3,000", "13,000"}};
    for (const Case& c : cases) {
        FieldRecorder rec;
        // DefineLLVars goes first because it sets up the supplier list from which LiefName is
        // taken. The second pass runs on the same table and so also covers the list already made.
        t->DefineLLVars(rec, tables::TLLDefineMode::lldmReal, c.euro);
        t->DefineLLFields(rec, tables::TLLDefineMode::lldmReal, c.euro);
        EXPECT_EQ(rec.fields["Mat.Lief"], "007");
        EXPECT_EQ(rec.fields["Mat.LiefName"], "Rohrhandel Zoll");
        EXPECT_EQ(rec.fields["Mat.VK1"], c.vk1) << c.euro;
        EXPECT_EQ(rec.fields["Mat.GesamtVK1"], c.gesamt1) << c.euro;
        EXPECT_EQ(rec.fields["Mat.Festpreis"], "1");
        EXPECT_EQ(rec.fields["Mat.Langtext"], "Zeile 1\r\nZeile 2");
    }
}

}  // namespace
}  // namespace documents
