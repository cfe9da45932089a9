// The report hooks of the tables driven as a report run drives them: the variables of the
// selection and sort order, the fields row by row, the walk in the table order and in a user
// sort order, and the table left as it was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QWidget>
#include <stdexcept>

#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;

// Every define call as one line: "V Allgemein.Auswahl=..." (V variable, F field, C chart field).
class RecordingTarget : public TReportTarget {
  public:
    // The three define overrides differ just in the letter they pass to Log. That letter starts
    // the recorded line, so the kinds of definition can be told apart later, as Variables() does
    // with 'V'.
    int DefineVariable(std::string_view name, const TReportValue& v, std::string_view praefix) override {
        return Log('V', name, v, praefix);
    }
    int DefineField(std::string_view name, const TReportValue& v, std::string_view praefix) override {
        return Log('F', name, v, praefix);
    }
    int DefineChartField(std::string_view name, const TReportValue& v, std::string_view praefix) override {
        return Log('C', name, v, praefix);
    }
    // Answering true for both questions means that code which asks before it defines would skip
    // nothing here, so the recorded lines do not depend on a layout.
    bool IsVariableUsed(std::string_view, std::string_view) override { return true; }
    bool IsFieldUsed(std::string_view, std::string_view) override { return true; }
    using TReportTarget::DefineField;
    using TReportTarget::DefineVariable;

    std::vector<std::string> lines;

  private:
    // Writes one definition as one line and answers 0. A number passes through the "0.00" format,
    // so 20 is recorded as "20,00", while text is kept as it came, including its line ends.
    int Log(char what, std::string_view name, const TReportValue& v, std::string_view praefix) {
        std::string value = v.kind == TReportKind::Number ? rtl::FormatFloat("0.00", v.number) : v.text;
        lines.push_back(std::string(1, what) + " " + FullName(name, praefix) + "=" + value);
        return 0;
    }
};

// Searches the application's open windows for a progress bar at any depth below them. A window
// that exists but is hidden does not count, so the answer is what a user would see.
bool ProgressWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QProgressBar*>()) return true;
    return false;
}

// A table that defines three fields per record and notes what the sort saw.
class ReportTable : public TTestTable {
  public:
    using TTestTable::TTestTable;
    // Reads through the Get calls of the table, which work on the current record in both modes.
    // RunList therefore gets the right row as long as the walk has moved the table before this
    // call.
    void DefineLLFields(TReportTarget& ll, TLLDefineMode, bool) override {
        ll.DefineField("NR", GetTrimString("NR"), "Test");
        ll.DefineField("NAME", GetTrimString("NAME"), "Test");
        ll.DefineField("BETRAG", TReportValue::Number(GetDouble("BETRAG")), "Test");
    }
    // CreateLLUserSort calls this once per record, which makes it a view into the middle of the
    // sort run. The counter rises before it is compared, so failAt = 50 throws on the fiftieth
    // evaluation since the table was built, and failAt = 0 switches the failure off.
    std::string EvalQueryExpr(std::string_view expr) override {
        ++evaluated;
        if (ProgressWindowShown()) progressShown = true;
        if (failAt && evaluated == failAt) throw std::runtime_error("kaputt");
        return TTestTable::EvalQueryExpr(expr);
    }
    int evaluated = 0;
    int failAt = 0;
    bool progressShown = false;
};

// The list job of a report run: the variables once, then the fields of each record until the
// walk reports its end (capped, so a walk that never ends fails instead of hanging).
std::vector<std::string> RunList(TNbxLLTable& t, RecordingTarget& ll, int cap = 1000) {
    t.DefineLLVars(ll, TLLDefineMode::lldmReal, true);
    std::vector<std::string> names;
    int rows = 0;
    // The end is asked before a row is read, so an empty walk defines no fields. GoTopLL and
    // SkipLL have to be used as a pair, because with a user sort they share the position in the
    // sort list.
    for (t.GoTopLL(ll); !t.EOFLL() && rows < cap; t.SkipLL(ll), ++rows) {
        t.DefineLLFields(ll, TLLDefineMode::lldmReal, true);
        names.push_back(t.GetTrimString("NAME"));
    }
    // Reaching the cap counts as a failure: a table with exactly cap records would fail as well.
    // The runs here stay far below it, with 101 rows at the most.
    EXPECT_LT(rows, cap) << "the walk does not end";
    return names;
}

class NbxTableReportTest : public TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        // With umNextFree and the start "1" the five records below get the numbers 1 to 5 in the
        // order they are appended, which the expected NR values rely on.
        t = std::make_unique<ReportTable>(TestTableDef(services.dir, TUniqueMode::umNextFree, "1"));
        t->AutoCreate = true;
        ASSERT_TRUE(t->Open());
        // The third row has the amount 0 and so becomes inactive. That keeps it out of the NAME
        // order, which holds active records, and out of the query BETRAG>0.
        const std::pair<const char*, double> rows[] = {
            {"Müller", 10}, {"Meier", 20}, {"Er sagt \"Hallo\"", 0}, {"Zander", 5}, {"Schmidt", 40}};
        for (const auto& [name, betrag] : rows) {
            ASSERT_TRUE(t->Append());
            t->FieldByName("NAME").SetAsString(name);
            t->FieldByName("BETRAG").SetAsFloat(betrag);
            t->FieldByName("AKTIV").SetAsBoolean(betrag > 0);
            ASSERT_TRUE(t->Post());
        }
    }
    // Appends through the engine in speed mode. The names count down from N1000 (100 records end
    // at N901), so the order by name differs from the record order and a sort that did nothing
    // would be noticed.
    void AddRecords(int n) {
        t->SetSpeedMode(true);
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(t->AppendBlank());
            t->ReplaceString("NAME", "N" + std::to_string(1000 - i));
            t->Commit();
        }
        t->SetSpeedMode(false);
    }
    std::vector<std::string> Variables(const RecordingTarget& ll) {
        std::vector<std::string> out;
        for (const std::string& l : ll.lines)
            if (l[0] == 'V') out.push_back(l);
        return out;
    }
    std::unique_ptr<ReportTable> t;
};

TEST_F(NbxTableReportTest, ListRunDefinesTheSelectionOnceAndTheFieldsOfEachRecordOfTheQuery) {
    // The same table serves both passes, so the end of the loop has to leave speed mode and drop
    // the query before the order and the query are set again.
    for (bool speed : {false, true}) {
        SCOPED_TRACE(speed ? "speed mode" : "data-set mode");
        ASSERT_TRUE(t->SetOrder(2));  // NAME, active records only
        ASSERT_TRUE(t->QueryByString("BETRAG>=10", "Betrag ab 10"));
        if (speed) t->SetSpeedMode(true);
        RecordingTarget ll;
        std::vector<std::string> names = RunList(*t, ll);
        // Zander (5) fails the query and the third record has the amount 0, which leaves three
        // names in the order of the NAME tag.
        EXPECT_EQ(names, (std::vector<std::string>{"Meier", "Müller", "Schmidt"}));
        // The end has to stay reported after the walk, not just at the moment it is reached.
        EXPECT_TRUE(t->EOFLL());
        // Nine variable lines come first, then three field lines per record. "Auswahl" is the
        // whole list as text, with a line end after its one entry, while "Auswahl_2" holds the
        // bare entry.
        EXPECT_EQ(ll.lines, (std::vector<std::string>{
                                "V Allgemein.Sortierung=Name",
                                "V Allgemein.Auswahl=Betrag ab 10\r\n",
                                "V Allgemein.Auswahl_1=Auswahlbedingungen:",
                                "V Allgemein.Auswahl_2=Betrag ab 10",
                                "V Allgemein.Auswahl_3=",
                                "V Allgemein.Auswahl_4=",
                                "V Allgemein.Auswahl_5=",
                                "V Allgemein.Auswahl_6=",
                                "V Allgemein.Auswahl_7=",
                                "F Test.NR=2",
                                "F Test.NAME=Meier",
                                "F Test.BETRAG=20,00",
                                "F Test.NR=1",
                                "F Test.NAME=Müller",
                                "F Test.BETRAG=10,00",
                                "F Test.NR=5",
                                "F Test.NAME=Schmidt",
                                "F Test.BETRAG=40,00",
                            }));
        if (speed) t->SetSpeedMode(false);
        t->ResetQuery();
    }
}

TEST_F(NbxTableReportTest, SelectionVariablesTakeTheFirstSixTextsAndTheSortTitle) {
    struct Case {
        int texts;
        int order;
        std::vector<std::string> expected;
    };
    // The numbered variables start at 2 and there are six of them, so text i lands in
    // Auswahl_(i+1): T6 is in Auswahl_7, while T7 and T8 appear just in the joined "Auswahl".
    // Unused slots are still defined, as empty text.
    const Case cases[] = {
        {0,
         0,
         {"Sortierung=", "Auswahl=", "Auswahl_1=", "Auswahl_2=", "Auswahl_3=", "Auswahl_4=", "Auswahl_5=",
          "Auswahl_6=", "Auswahl_7="}},
        {8,
         5,
         {"Sortierung=Betrag absteigend", "Auswahl=T1\r\nT2\r\nT3\r\nT4\r\nT5\r\nT6\r\nT7\r\nT8\r\n",
          "Auswahl_1=Auswahlbedingungen:", "Auswahl_2=T1", "Auswahl_3=T2", "Auswahl_4=T3", "Auswahl_5=T4",
          "Auswahl_6=T5", "Auswahl_7=T6"}},
        {2,
         1,
         {"Sortierung=Nummer", "Auswahl=T1\r\nT2\r\n", "Auswahl_1=Auswahlbedingungen:", "Auswahl_2=T1",
          "Auswahl_3=T2", "Auswahl_4=", "Auswahl_5=", "Auswahl_6=", "Auswahl_7="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts);
        // The list belongs to the table and keeps its entries from one case to the next.
        t->AuswStrings.Clear();
        for (int i = 1; i <= c.texts; ++i)
            t->AuswStrings.Add("T" + std::to_string(i));
        ASSERT_TRUE(t->SetOrder(c.order));
        RecordingTarget ll;
        // DefineLLVars ignores the mode and the flag, so a dummy definition gives the same lines
        // as a real one.
        t->DefineLLVars(ll, TLLDefineMode::lldmDummy, false);
        std::vector<std::string> expected;
        for (const std::string& e : c.expected)
            expected.push_back("V Allgemein." + e);
        EXPECT_EQ(ll.lines, expected);
    }
}

TEST(NbxTableReportSortTitle, TagWithoutTitleTakesTheTitleOfTheRowThatManyRowsBefore) {
    TestServices services;
    GlobalApolloEnv();
    const TFieldRec fields[] = {{"NAME", 'C', 10, 0, "Name"}, {"ORT", 'C', 10, 0, "Ort"}};
    // One titled tag: an untitled tag n takes row n - 1, n - 2, ... until one has a title.
    const TIndexRec indexes[] = {{"NAME", "NAME", nullptr, "Name"}, {"ORT", "ORT"}, {"BEIDE", "NAME+ORT"}};
    TTableDef d;
    d.TableName = "TITEL.DBF";
    d.DatabaseName = services.dir;
    d.FieldRecs = fields;
    d.NumFields = 2;
    d.IndexRecs = indexes;
    d.NumIndexes = 3;
    d.sDBFName = "Titel";
    TNbxLLTable t(d);
    t.AutoCreate = true;
    ASSERT_TRUE(t.Open());
    // One title means steps of one row. Order 3 looks at row 3, then row 2, then row 1 and finds
    // "Name"; order 2 needs one step and order 1 none.
    for (int order : {1, 2, 3}) {
        ASSERT_TRUE(t.SetOrder(order));
        EXPECT_EQ(t.CurrentSortTitle(), "Name") << order;
    }
    // Order 0 selects no tag, so CurrentSortTitle returns before it looks at the rows.
    ASSERT_TRUE(t.SetOrder(0));
    EXPECT_EQ(t.CurrentSortTitle(), "");
}

TEST_F(NbxTableReportTest, UserSortWalksBySortValueAndLeavesTableAndQueryAsTheyWere) {
    ASSERT_TRUE(t->SetOrder(1));
    ASSERT_TRUE(t->QueryByString("BETRAG>0", "Betrag > 0"));
    ASSERT_TRUE(t->Go(4));  // Zander
    std::string query = t->Engine().ActiveQueryString();
    // Subtracting from 1000 turns a descending order into an ascending one by text: Schmidt gives
    // 960, Meier 980, Müller 990 and Zander 995. The fixed width of 6 keeps the digits aligned, as
    // the values are compared as text.
    t->CreateLLUserSort("STR(1000-BETRAG,6)", "Betrag");
    // Building the sort walked the whole query in the engine. The record, the mode, the query and
    // the order are checked one after the other because the run touches the table's own engine and
    // not a copy.
    EXPECT_EQ(t->RecNo(), 4u);
    EXPECT_EQ(t->GetTrimString("NAME"), "Zander");
    EXPECT_FALSE(t->InSpeedMode());
    EXPECT_EQ(t->Engine().ActiveQueryString(), query);
    // Five records less the one with the amount 0.
    EXPECT_EQ(t->Engine().QueryCount(), 4u);
    EXPECT_EQ(t->GetOrder(), 1);

    RecordingTarget ll;
    EXPECT_EQ(RunList(*t, ll), (std::vector<std::string>{"Schmidt", "Meier", "Müller", "Zander"}));
    // While a user sort exists its name replaces the title of the tag, although order 1 is still
    // set.
    EXPECT_EQ(Variables(ll)[0], "V Allgemein.Sortierung=Betrag");
    EXPECT_TRUE(t->EOFLL());

    // An empty expression only frees the sort; the walk follows the table again.
    t->CreateLLUserSort("", "Leer");
    EXPECT_FALSE(t->HasLLUserSort());
    RecordingTarget again;
    // The query is still in force, so the third record stays out, and the rest follow in the order
    // of their numbers.
    EXPECT_EQ(RunList(*t, again), (std::vector<std::string>{"Müller", "Meier", "Zander", "Schmidt"}));
    EXPECT_EQ(Variables(again)[0], "V Allgemein.Sortierung=Nummer");

    // A closed table builds none.
    t->SetActive(false);
    t->CreateLLUserSort("NAME", "Name");
    EXPECT_FALSE(t->HasLLUserSort());
}

TEST_F(NbxTableReportTest, UserSortOverAnEmptyQueryEndsAtOnce) {
    // A query without hits answers false but stays set: the run below finds no rows although the
    // table holds five.
    ASSERT_FALSE(t->QueryByString("BETRAG>1000", "zu viel"));
    t->CreateLLUserSort("NAME", "Name");
    // A sort list without entries is still a user sort. GoTopLL then moves nowhere, and EOFLL
    // compares position 0 with count 0 and reports the end.
    ASSERT_TRUE(t->HasLLUserSort());
    RecordingTarget ll;
    EXPECT_TRUE(RunList(*t, ll).empty());
}

TEST_F(NbxTableReportTest, FailingSortValueFreesTheSortAndPutsTheTableBack) {
    vcl::TForm main(nullptr);
    // CreateLLUserSort disables the main window while the progress window is up. Without a main
    // form set here, the check that it is enabled again would prove nothing.
    vcl::Application().SetMainForm(&main);
    AddRecords(100);  // 105 records: the progress window is up when the failure comes
    ASSERT_TRUE(t->Go(3));
    // The fiftieth of 105 records lies in the middle of the run, after the sort has entered speed
    // mode, moved the engine and opened its window, so there is something to undo for each of
    // these.
    t->failAt = 50;
    // The exception reaches the caller unchanged. The cleanup comes first, so the state can be
    // checked right after it.
    EXPECT_THROW(t->CreateLLUserSort("NAME", "Name"), std::runtime_error);
    EXPECT_TRUE(t->progressShown);
    EXPECT_FALSE(t->HasLLUserSort());
    EXPECT_FALSE(t->InSpeedMode());
    EXPECT_EQ(t->RecNo(), 3u);
    EXPECT_EQ(t->GetTrimString("NAME"), "Er sagt \"Hallo\"");
    EXPECT_TRUE(main.Enabled());
    EXPECT_FALSE(ProgressWindowShown());
    // The form is a local variable, so the application must let go of it before it is destroyed.
    vcl::Application().SetMainForm(nullptr);
}

TEST_F(NbxTableReportTest, ProgressWindowFromTheHundredAndFirstRecord) {
    // The two counts lie on either side of the limit: the window needs more than 100 records, so
    // 100 shows none and 101 does.
    for (int records : {100, 101}) {
        SCOPED_TRACE(records);
        // The table has to be closed before its files are removed. Opening it again creates them
        // empty, which also takes away the five records of SetUp, so the record count is exact.
        t->SetActive(false);
        std::remove(t->DBFFileName().c_str());
        std::remove(t->MemoFileName().c_str());
        std::remove(t->IndexFileName().c_str());
        ASSERT_TRUE(t->Open());
        AddRecords(records);
        // The flag stays true once it is set, so the pass starts by clearing it.
        t->progressShown = false;
        t->CreateLLUserSort("NAME", "Name");
        EXPECT_EQ(t->progressShown, records == 101);
        RecordingTarget ll;
        std::vector<std::string> names = RunList(*t, ll);
        ASSERT_EQ(names.size(), static_cast<std::size_t>(records));
        // By text: "N1000" before "N901".
        EXPECT_EQ(names.front(), "N1000");
        // The second name is the lowest of the three-digit ones: N901 with 100 records and N900
        // with 101.
        EXPECT_EQ(names[1], "N" + std::to_string(1001 - records));
        EXPECT_EQ(names.back(), "N999");
    }
}

}  // namespace
}  // namespace tables
