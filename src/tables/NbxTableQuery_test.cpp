// Queries: the term builders of the prepared query, running it, the main query, the list
// queries and the full-text query.

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "tables/FtsText.h"
#include "tables/SrvProcs.h"
#include "tables/SrvTestServer_testutil.h"
#include "tables/TestTables_testutil.h"
#include "tables/XBaseLiteral.h"

namespace tables {
namespace {

using namespace testing;

// Opens a new table for each test and fills it with five records, so record numbers 1 to 5 follow
// the order of the rows in SetUp. The number lists the tests expect are these record numbers. A
// new row or a changed value shifts the expected counts and lists in nearly every test.
class NbxTableQueryTest : public TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        t = NewTable(TUniqueMode::umNextFree, "1");
        ASSERT_TRUE(t->Open());
        struct Row {
            const char* name;
            const char* ort;
            double betrag;
            int day;  // of March 2024, 0 = none
            bool aktiv;
        };
        // The gaps in the rows serve as test data: record 5 has no place and so is missing from
        // tag 3, record 3 has amount 0 and is missing from tag 5, record 4 has no date, and record
        // 3 is the one that is not AKTIV.
        const Row rows[] = {
            {"Müller", "Köln", 10, 1, true},
            {"Meier", "Berlin", 20, 15, true},
            {"Er sagt \"Hallo\"", "Bonn", 0, 31, false},
            {"O'Neil \"Bob\"", "Berlin", 5, 0, true},
            {"Schmidt", "", 40, 20, true},
        };
        for (const Row& r : rows) {
            ASSERT_TRUE(t->Append());
            t->FieldByName("NAME").SetAsString(r.name);
            t->FieldByName("ORT").SetAsString(r.ort);
            t->FieldByName("BETRAG").SetAsFloat(r.betrag);
            // MENGE repeats the amount as a whole number (10, 20, 0, 5, 40), which the range cases
            // rely on.
            t->FieldByName("MENGE").SetAsInteger(static_cast<int>(r.betrag));
            // Day 0 leaves DATUM blank, so record 4 is the single hit of the "no date" case.
            if (r.day) t->FieldByName("DATUM").SetAsDateTime(rtl::EncodeDate(2024, 3, r.day));
            t->FieldByName("AKTIV").SetAsBoolean(r.aktiv);
            ASSERT_TRUE(t->Post());
        }
    }
    // Record numbers of the records the table shows.
    std::vector<std::uint32_t> Shown() {
        // Walks the table in its active order, so a comparison checks the sorting as well as the
        // selection. The walk ends at Eof: a test that checks the current record afterwards has to
        // call Go first.
        std::vector<std::uint32_t> out;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back(t->RecNo());
        return out;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (int i = 0; i < t->AuswStrings.Count(); ++i)
            out.push_back(t->AuswStrings[i]);
        return out;
    }
    std::unique_ptr<TTestTable> t;
};

TEST_F(NbxTableQueryTest, LiteralEncoderKeepsEveryValueInsideItsLiteral) {
    // A value without double quotes goes into double quotes, one with double quotes into single
    // quotes. With both kinds the value is cut into pieces joined by +, in parentheses so that an
    // operator before it applies to the whole sum.
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "\"abc\""}, {"a\"b", "'a\"b'"}, {"a'b", "\"a'b\""}, {"a'b\"c", "(\"a'b\"+'\"'+\"c\")"},
        {"\"", "'\"'"},     {"", "\"\""},
    };
    for (const auto& [value, literal] : cases) {
        // The exact text is compared first, then the engine evaluates it and must give the value
        // back unchanged.
        EXPECT_EQ(XBaseLiteral(value), literal) << value;
        EXPECT_EQ(t->Engine().EvalString(XBaseLiteral(value)), value) << value;
    }
    // A value made to close the literal and add a condition stays one value.
    std::string attack = "x\")+(.T.).or.(\"";
    // This value holds just double quotes, the next one both kinds, so both ways of quoting are
    // tried with operators inside the value.
    EXPECT_EQ(t->Engine().EvalString(XBaseLiteral(attack)), attack);
    attack = "x' .or. 'a\"b";
    EXPECT_EQ(t->Engine().EvalString(XBaseLiteral(attack)), attack);
}

TEST(NormalizeFTSTextTest, KeyTextOfRecordsAndSearchWords) {
    struct Case {
        const char* text;  // CP1252
        bool wildcards;
        const char* key;
    };
    // Letters come out in capitals with umlauts spelled out, while small letters mark the rest: s
    // for a hyphen or slash, p for a comma, full stop or colon, and n on both sides of a number.
    // Thus 10:30 becomes n10npn30n. An asterisk survives only with wildcards on and otherwise
    // turns into a blank. One literal is split after \xDF because the following e is a hex digit
    // and would be read as part of the escape.
    const Case cases[] = {
        {"M\xFCller-L\xFC, 12 Str.", false, "MUELLERsLUEp n12n STRp"},
        {"Stra\xDF"
         "e  /  \xC4rger\\ende ",
         false, "STRASSE s AERGERsENDE"},
        {"a*b", false, "A B"},
        {"m\xFCl*", true, "MUEL*"},
        {"*12* x", true, "n*12*n X"},
        {"10:30", false, "n10npn30n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeFTSText(c.text, c.wildcards), c.key) << c.text;
}

TEST_F(NbxTableQueryTest, TermBuildersGiveTheFilterTextAndSelectionLines) {
    // Name terms compare in capitals. A plain = needs only the beginning to match, so "M" would
    // find Müller and Meier; the padded form compares with == against the value filled up to 30
    // characters and so needs the whole name.
    TField& name = t->FieldByName("NAME");
    // With a display mask the query keeps the raw value RT30017 and just the selection line shows
    // 1903-0017. No record carries this number, so the case finds nothing.
    TField& nr = t->FieldByName("NR");
    // An upper limit of 0 makes a range a single value, so (40, 0) gives MENGE=40. A lower limit
    // of 0 adds no term at all, even with an upper limit of 20.
    TField& menge = t->FieldByName("MENGE");
    // Special values steer the date terms: -1 as end leaves the range open, 0 as start begins at
    // 01.01.1980, a start of -1 asks for records without a date and -2 for those with one. The
    // pairs (0, 0) and (1, 0) add nothing.
    TField& datum = t->FieldByName("DATUM");
    const double d1 = rtl::EncodeDate(2024, 3, 1), d15 = rtl::EncodeDate(2024, 3, 15);
    const std::string cd1 = "CTOD(\"01.03.2024\")", cd15 = "CTOD(\"15.03.2024\")",
                      c80 = "CTOD(\"01.01.1980\")";
    struct Case {
        const char* what;
        // Kept as a function so that the builder runs inside the loop, after the texts of the case
        // before have been cleared.
        std::function<void()> add;
        std::string query;
        std::vector<std::string> lines;
        std::vector<std::uint32_t> found;  // records the query selects
    };
    const Case cases[] = {
        {"plain value",
         [&] { t->AddQueryTerm("Müller", name, false, "", true); },
         "UPPER(NAME)=\"MÜLLER\"",
         {"Name = Müller"},
         {1}},
        {"padded value",
         [&] { t->AddQueryTerm("meier", name, true, "", true); },
         "UPPER(NAME)==PADR(\"MEIER\",30,\" \")",
         {"Name = meier"},
         {2}},
        {"value with double quotes",
         [&] { t->AddQueryTerm("Er sagt \"Hallo\"", name, false, "", true); },
         "UPPER(NAME)='ER SAGT \"HALLO\"'",
         {"Name = Er sagt \"Hallo\""},
         {3}},
        {"value with both quotes",
         [&] { t->AddQueryTerm("O'Neil \"Bob\"", name, true, "", true); },
         "UPPER(NAME)==PADR((\"O'NEIL \"+'\"'+\"BOB\"+'\"'),30,\" \")",
         {"Name = O'Neil \"Bob\""},
         {4}},
        {"no-selection marker",
         [&] { t->AddQueryTerm("*NBX*", name, false, "", true); },
         "UPPER(NAME)=\"*NBX*\"",
         {"Name = <keine Auswahl>"},
         {}},
        {"display mask",
         [&] { t->AddQueryTerm("RT30017", nr, false, "jjmm-nnnn", true); },
         "UPPER(NR)=\"RT30017\"",
         {"Nummer = 1903-0017"},
         {}},
        {"not shown",
         [&] { t->AddQueryTerm("Meier", name, false, "", false); },
         "UPPER(NAME)=\"MEIER\"",
         {},
         {2}},
        {"empty value", [&] { t->AddQueryTerm("", name, false, "", true); }, "", {}, {1, 2, 3, 4, 5}},
        {"two terms",
         [&] {
             // "M" alone fits records 1 and 2; the second term is joined with .and. and leaves
             // record 2.
             t->AddQueryTerm("M", name, false, "", true);
             t->AddQueryTerm("Berlin", t->FieldByName("ORT"), false, "", true);
         },
         "UPPER(NAME)=\"M\".and.UPPER(ORT)=\"BERLIN\"",
         {"Name = M", "Ort = Berlin"},
         {2}},
        {"date range",
         [&] { t->AddDateQueryTerm(datum, d1, d15); },
         "DATUM>=" + cd1 + ".and.DATUM<=" + cd15,
         {"Datum vom 01.03.2024 bis 15.03.2024"},
         {1, 2}},
        {"equal dates",
         [&] { t->AddDateQueryTerm(datum, d15, d15); },
         "DATUM=" + cd15,
         {"Datum = 15.03.2024"},
         {2}},
        {"from date on",
         [&] { t->AddDateQueryTerm(datum, d15, -1); },
         "DATUM>=" + cd15,
         {"Datum ab 15.03.2024"},
         {2, 3, 5}},
        {"up to a date",
         [&] { t->AddDateQueryTerm(datum, 0, d15); },
         "DATUM>=" + c80 + ".and.DATUM<=" + cd15,
         {"Datum bis 15.03.2024"},
         {1, 2}},
        {"no date", [&] { t->AddDateQueryTerm(datum, -1, 0); }, "DATUM<" + c80, {}, {4}},
        {"any date", [&] { t->AddDateQueryTerm(datum, -2, 0); }, "DATUM>=" + c80, {}, {1, 2, 3, 5}},
        {"no dates at all", [&] { t->AddDateQueryTerm(datum, 0, 0); }, "", {}, {1, 2, 3, 4, 5}},
        {"from date 1", [&] { t->AddDateQueryTerm(datum, 1, 0); }, "", {}, {1, 2, 3, 4, 5}},
        {"range",
         [&] { t->AddRangeQueryTerm(5, 20, menge, "", ""); },
         "MENGE>=5.and.MENGE<=20",
         {"Menge = 5 bis 20"},
         {1, 2, 4}},
        {"range with texts",
         [&] { t->AddRangeQueryTerm(5, 20, menge, "fünf", "zwanzig"); },
         "MENGE>=5.and.MENGE<=20",
         {"Menge = fünf bis zwanzig"},
         {1, 2, 4}},
        {"single number",
         [&] { t->AddRangeQueryTerm(40, 0, menge, "", ""); },
         "MENGE=40",
         {"Menge = 40"},
         {5}},
        {"single number with text",
         [&] { t->AddRangeQueryTerm(40, 0, menge, "vierzig", ""); },
         "MENGE=40",
         {"Menge = vierzig"},
         {5}},
        {"range from 0", [&] { t->AddRangeQueryTerm(0, 20, menge, "", ""); }, "", {}, {1, 2, 3, 4, 5}},
        {"raw term",
         [&] { t->AddRawQueryTerm("BETRAG>15", "über 15", t->FieldByName("BETRAG")); },
         "BETRAG>15",
         {"Betrag über 15"},
         {2, 5}},
        {"blank raw term", [&] { t->AddRawQueryTerm("  ", "nichts", name); }, "", {}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        // The builders append to both texts, so without clearing them each case would carry the
        // terms of the earlier ones.
        t->QueryStr.clear();
        t->AuswStrings.Clear();
        c.add();
        EXPECT_EQ(t->QueryStr, c.query) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what;
        bool any = t->ExecutePreparedQuery();
        // The answer tells whether records are left. An empty query text therefore answers true
        // and shows all five.
        EXPECT_EQ(any, !c.found.empty()) << c.what;
        EXPECT_EQ(Shown(), c.found) << c.what;
        EXPECT_EQ(t->QueryCount(), static_cast<int>(c.found.size())) << c.what;
        // AllCount ignores the query, in contrast to QueryCount just above.
        EXPECT_EQ(t->AllCount(), 5) << c.what;
        // The selection texts survive the run.
        EXPECT_EQ(Lines(), c.lines) << c.what;
        t->ResetQuery();
    }
}

TEST_F(NbxTableQueryTest, PreparedQueryKeepsToTheRecordsOfTheCurrentTag) {
    t->SetOrder(3);  // ORT, for records with a place only
    // Record 5 is out twice over: its amount is 40, and without a place it is not in the tag,
    // which is why AllCount gives 4 here. Records 2 and 4 share the key Berlin and come in record
    // order.
    t->QueryStr = "BETRAG<30";
    EXPECT_TRUE(t->ExecutePreparedQuery());
    EXPECT_EQ(t->AllCount(), 4);
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4, 3, 1}));  // Berlin, Berlin, Bonn, Köln
    EXPECT_TRUE(t->IsMarked());
    t->QueryStr = "BETRAG>100";
    EXPECT_FALSE(t->ExecutePreparedQuery());
    EXPECT_EQ(t->QueryCount(), 0);
    // The descending tag of the amounts above 0.
    t->ResetQuery();
    t->SetOrder(5);
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{5, 2, 1, 4}));
    // Record 3 meets the condition with its amount of 0 but is missing from this tag, so it does
    // not appear.
    t->QueryStr = "BETRAG<=20";
    EXPECT_TRUE(t->ExecutePreparedQuery());
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 1, 4}));
    t->Go(5);
    // Record 5 holds 40, which fails the condition still standing in QueryStr. Clearing the text
    // is enough to make the same record count as marked; no query has to be run for that.
    EXPECT_FALSE(t->IsMarked());
    t->QueryStr.clear();
    EXPECT_TRUE(t->IsMarked());
}

TEST_F(NbxTableQueryTest, QueryAnswersACountAndCombinesTheMainQuery) {
    EXPECT_EQ(t->Query("UPPER(ORT)=\"BERLIN\"", false), 2);
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4}));
    // Without main query an empty value removes the query; the answer is a count too.
    t->Go(4);
    // Here 5 is the number of records shown once the query is gone, not a record number.
    EXPECT_EQ(t->Query("", false), 5);
    EXPECT_EQ(Shown().size(), 5u);
    EXPECT_EQ(t->Query("BETRAG>1000", false), 0);
    EXPECT_TRUE(t->IsEmpty());

    // Setting the main query applies it at once, and record 3 drops out.
    t->SetMainQuery("AKTIV");
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{1, 2, 4, 5}));
    EXPECT_EQ(t->Query("", false), 4);
    EXPECT_EQ(t->Engine().ActiveQueryString(), "AKTIV");
    EXPECT_EQ(t->Query("BETRAG>=10", false), 3);
    // Each part gets its own parentheses, so an .or. inside one of them cannot reach into the
    // other. Of the amounts 10, 20, 5 and 40 three pass.
    EXPECT_EQ(t->Engine().ActiveQueryString(), "(AKTIV).and.(BETRAG>=10)");
    // The reset keeps the main query and the record.
    t->Go(2);
    // The 2 matches the record the table stood on, not the count of four records still shown.
    EXPECT_EQ(t->ResetQuery(), 2);
    EXPECT_EQ(t->RecNo(), 2u);
    EXPECT_EQ(Shown().size(), 4u);

    // A table that stores the main query without applying it.
    t->DoExecuteMainQuery = false;
    // The switch holds for one call: the new condition is stored, the view keeps its four records,
    // and the flag is true again afterwards. Applied at once, BETRAG>30 would have left record 5
    // alone.
    t->SetMainQuery("BETRAG>30");
    EXPECT_TRUE(t->DoExecuteMainQuery);
    EXPECT_EQ(Shown().size(), 4u);
    t->SetMainQuery("");
    EXPECT_EQ(Shown().size(), 5u);

    // The information box.
    t->SetOrder(3);
    // Empties the recorded messages, so the one counted below comes from this query.
    dialogs->Clear();
    t->Query("BETRAG>1", true);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "IndexTagName: ORT\rIndexCondition: !EMPTY(ORT)\rQuery: BETRAG>1\rOptimierung: "
              "keine\rQuery-Länge: 8");
}

TEST_F(NbxTableQueryTest, ListQueries) {
    rtl::TStringList nrs;
    // The keys are written as the tag holds them, blanks included. A key that is not found is
    // passed over without failing the query.
    nrs.Add("  2");  // prefix and number
    nrs.Add("  5");
    nrs.Add("  9");  // not there
    t->AuswStrings.Add("alt");
    // No list at all changes nothing, not even the selection text. The empty list further down
    // also answers false, but its text does replace the old line.
    EXPECT_FALSE(t->QueryByUniqueList(nullptr, "nie", false));
    EXPECT_EQ(Lines(), std::vector<std::string>{"alt"});
    EXPECT_TRUE(t->QueryByUniqueList(&nrs, "Nummern", false));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Nummern"});
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 5}));
    EXPECT_EQ(t->QueryCount(), 2);
    // After a list query no tag is active, so the records come in record order.
    EXPECT_EQ(t->GetOrder(), 0);

    // Added to the existing query: only records in both.
    std::vector<std::uint32_t> recNos{1, 2, 3};
    // True as the last argument keeps the query before it: {2, 5} and {1, 2, 3} have record 2 in
    // common, and the new text is added to the old line.
    EXPECT_TRUE(t->QueryByRecNoList(&recNos, "Sätze", true));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Nummern", "Sätze"}));

    rtl::TStringList orte;
    orte.Add("ber");
    // "ber" finds both Berlin records by the start of the key and regardless of case. Record 4 is
    // back because false replaces the earlier query.
    EXPECT_TRUE(t->QueryByScopeList(&orte, "Orte", 3, 3, false));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4}));

    rtl::TStringList empty;
    EXPECT_FALSE(t->QueryByUniqueList(&empty, "leer", false));
    EXPECT_EQ(Lines(), std::vector<std::string>{"leer"});

    // The line break in the text splits it into two selection lines.
    EXPECT_TRUE(t->QueryByString("MENGE>15", "über 15\r\nzweite Zeile"));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 5}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"über 15", "zweite Zeile"}));
}

// A served directory: the server names candidates, each is still checked here; whatever the
// server does wrong, the local index answers with the same result.
TEST_F(NbxTableQueryTest, FullTextQueryThroughTheSearchServerFallsBackToTheLocalIndex) {
    // Makes every directory count as remote, which brings the search server into play. The
    // previous test function is kept and put back at the end, since the setting outlives this
    // table.
    TRemoteDirTest previous = SetRemoteDirTest([](const std::string&) { return true; });
    // Short timeouts keep the stalled and the endless server from holding up the test run.
    SetSrvTimeouts(1000, 300, 1500);
    const std::string ini = runtime::Suite().DirEntry(t->DirEntry) + "Srv.ini";
    // Written anew for each server, as every one has its own port.
    auto serve = [&](int port) {
        rtl::WriteFileAtomic(ini, "Host=127.0.0.1\r\nPort=" + std::to_string(port) + "\r\nDirID=D\r\n");
    };
    struct Case {
        const char* what;
        std::string reply;
        bool stall;
        std::string repeat = {};  // sent over and over after the reply
    };
    // The first reply is the one that closes with 0. The others break off, stall, name a record 77
    // in a table of five, or go on without end, and each must still give records 2 and 4.
    const Case cases[] = {
        {"the server's candidates, record 3 checked out here", testing::Numbers({4, 3, 2, 0}), false},
        {"a number cut off", testing::Numbers({4}) + std::string("\x01", 1), false},
        {"a server that stops answering", testing::Numbers({4}), true},
        {"a record the table does not have", testing::Numbers({4, 77, 2}), false},
        {"a server that never stops sending", testing::Numbers({4}), false, testing::Numbers({77})},
    };
    for (const Case& c : cases) {
        testing::SrvTestServer server(4, c.reply, c.stall, c.repeat);
        serve(server.Port());
        EXPECT_TRUE(t->FTSQuery("berlin", 1, "", false)) << c.what;
        EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4})) << c.what;
        // One connection per query: a bad reply is not followed by a second attempt.
        EXPECT_EQ(server.Connections(), 1) << c.what;
        ASSERT_EQ(server.Request().size(), 4u) << c.what;
        EXPECT_EQ(server.Request()[2], "TEST.TS2") << c.what;
        // Back to the whole table, so the result of one case cannot pass for that of the next.
        t->ResetQuery();
    }
    // Nobody listens: the local index, and the settings file is gone.
    serve(testing::ClosedPort());
    EXPECT_TRUE(t->FTSQuery("berlin", 1, "", false));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4}));
    EXPECT_FALSE(rtl::FileExists(ini));
    // A table that does not use the server never asks it.
    testing::SrvTestServer server(4, testing::Numbers({4, 0}));
    // The settings file was removed after the failed connection, so it has to be written again
    // before this check means anything.
    serve(server.Port());
    t->UseSrv = false;
    EXPECT_TRUE(t->FTSQuery("berlin", 1, "", false));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4}));
    EXPECT_EQ(server.Connections(), 0);
    // Trouble with the server is dealt with silently; no box came up in any of the runs above.
    EXPECT_TRUE(Messages().empty());
    SetRemoteDirTest(std::move(previous));
    SetSrvTimeouts(5000, 10000);
}

TEST_F(NbxTableQueryTest, FullTextQuery) {
    // An index number the table lacks and an empty search text both answer false without a box.
    EXPECT_FALSE(t->FTSQuery("berlin", 2, "", false));
    EXPECT_FALSE(t->FTSQuery("", 0, "", false));
    EXPECT_TRUE(Messages().empty());

    EXPECT_TRUE(t->FTSQuery("berlin", 1, "", false));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Textsuche: berlin"});
    // Combined with an xBase condition and with the existing query.
    EXPECT_TRUE(t->FTSQuery("berlin", 0, "BETRAG>10", false));
    // Berlin gives records 2 and 4, and of their amounts 20 and 5 only the first is above 10.
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(t->Query("AKTIV", false), 4);
    EXPECT_TRUE(t->FTSQuery("mül*", 0, "", true));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{1}));

    // Nothing found: the box, the record stays.
    t->ResetQuery();
    t->Go(3);
    dialogs->Clear();
    EXPECT_FALSE(t->FTSQuery("hamburg", 0, "", false));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Nichts gefunden."});
    EXPECT_EQ(t->RecNo(), 3u);

    // Short words ask first; No leaves the query as it was.
    EXPECT_EQ(t->Query("AKTIV", false), 4);
    dialogs->Clear();
    // The answer has to be queued before the search, which asks and waits inside the call.
    dialogs->QueueAnswer(vcl::IDNO);
    EXPECT_FALSE(t->FTSQuery("bo", 0, "", false));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Es ist günstiger, mehrere bzw. längere Suchbegriffe zu "
                                                   "verwenden.\r\nAuswahl trotzdem ausführen?"});
    EXPECT_EQ(Shown().size(), 4u);

    // The prepared query with its full-text part.
    t->ResetQuery();
    t->QueryStr = "BETRAG>0";
    t->QueryFTSStr = "berlin";
    EXPECT_TRUE(t->ExecutePreparedQuery());
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{2, 4}));
    // Only a full-text part: its selection line stays.
    t->QueryFTSStr = "bonn";
    // The full-text part runs even with an empty condition. Finding record 3, whose amount is 0,
    // also shows that BETRAG>0 from the step before no longer applies.
    EXPECT_TRUE(t->QueryByString("", "Textsuche: bonn"));
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Textsuche: bonn"});
}

TEST_F(NbxTableQueryTest, StaleFullTextIndexIsReportedAndSearched) {
    // A record added behind the table's back.
    t->SetSpeedMode(true);
    // In speed mode the record is written without an entry in the full-text index, so table and
    // index now differ by one record.
    ASSERT_TRUE(t->AppendBlank());
    t->ReplaceString("NAME", "Ohne Index");
    t->Post();
    t->SetSpeedMode(false);
    dialogs->Clear();
    EXPECT_TRUE(t->FTSQuery("köln", 0, "", false));
    ASSERT_EQ(Messages().size(), 1u);
    // The box gives both counts, 5 and 6. It is a warning: the search still runs and finds record
    // 1.
    EXPECT_EQ(Messages()[0],
              "Der Index für die Textsuche\r\nstimmt nicht mehr mit der Datenbank überein.\r\nEine "
              "Reorganisation wird empfohlen!\n\r(5, 6)");
    EXPECT_EQ(Shown(), (std::vector<std::uint32_t>{1}));
}

}  // namespace
}  // namespace tables
