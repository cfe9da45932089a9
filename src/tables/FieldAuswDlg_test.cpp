// The tables' query dialogs: the query text built from control values, the field dialog
// scripted offscreen, and the table's QueryDlg, DockQueryPanel and SQLHasAuswDlg.

#include "tables/FieldAuswDlg.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/vcl/EventPump_testutil.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;
using K = TAuswControlValue::Kind;

// Opens a fresh table for each test and fills it with four records chosen to tell filters apart:
// names with an umlaut, a double quote and both kinds of quote, two records for each town, four
// different quantities and one date that two records share.
class QueryDlgTest : public TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        t = NewTable();
        ASSERT_TRUE(t->Open());
        struct Row {
            const char* name;
            const char* ort;
            int menge;
            const char* datum;
        };
        // The expected name lists in the tests follow this order of insertion, so reordering the
        // rows breaks them.
        for (const Row& r :
             {Row{"Müller", "Köln", 5, "01.02.2024"}, Row{"Meier", "Bonn", 12, "15.02.2024"},
              Row{"12\" Rohr", "Köln", 7, "01.03.2024"}, Row{"O'Neil \"Jr\"", "Bonn", 3, "01.02.2024"}}) {
            ASSERT_TRUE(t->Append());
            t->FieldByName("NAME").SetAsString(r.name);
            t->FieldByName("ORT").SetAsString(r.ort);
            t->FieldByName("MENGE").SetAsInteger(r.menge);
            t->FieldByName("DATUM").SetAsString(r.datum);
            ASSERT_TRUE(t->Post());
        }
    }
    // Walks the table from its first record to the end, so the result is what the query now in
    // force lets through. It moves the table's position, which stays at the end afterwards.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back(t->GetTrimString("NAME"));
        return out;
    }
    std::unique_ptr<TTestTable> t;
};

TEST_F(QueryDlgTest, ControlValuesGiveTheExactQueryText) {
    struct Case {
        const char* what;
        std::vector<TAuswControlValue> values;
        std::string query;
        std::vector<std::string> lines;
    };
    // Text is compared in upper case. Its literal stands in double quotes, or in single quotes
    // once it holds a double one; with both kinds it is split at the double quotes and joined by
    // "+", so O'Neil "Jr" becomes four pieces. Equal bounds collapse into one "=" test. A date
    // range without a start gets 01.01.1980 as its lower bound, while the line for the user only
    // says "bis".
    const Case cases[] = {
        {"nothing entered", {{K::Text, "NAME", "", ""}, {K::Number, "MENGE", "", ""}}, "", {}},
        {"text", {{K::Text, "NAME", "Meier", ""}}, R"(UPPER(NAME)="MEIER")", {"Name = Meier"}},
        {"text holding a double quote",
         {{K::Text, "NAME", "12\" Rohr", ""}},
         R"(UPPER(NAME)='12" ROHR')",
         {"Name = 12\" Rohr"}},
        {"text holding both quotes",
         {{K::Text, "NAME", "O'Neil \"Jr\"", ""}},
         R"(UPPER(NAME)=("O'NEIL "+'"'+"JR"+'"'))",
         {"Name = O'Neil \"Jr\""}},
        {"a quote cannot end the literal early",
         {{K::Text, "NAME", "x\").or.(.T.", ""}},
         R"(UPPER(NAME)='X").OR.(.T.')",
         {"Name = x\").or.(.T."}},
        {"exact text, padded to the field",
         {{K::Exact, "ORT", "Köln", ""}},
         R"(UPPER(ORT)==PADR("KÖLN",20," "))",
         {"Ort = Köln"}},
        {"one number", {{K::Number, "MENGE", " 5 ", ""}}, "MENGE=5", {"Menge = 5"}},
        {"number range", {{K::Number, "MENGE", "5", "10"}}, "MENGE>=5.and.MENGE<=10", {"Menge = 5 bis 10"}},
        {"one date",
         {{K::Date, "DATUM", "01.02.2024", ""}},
         R"(DATUM=CTOD("01.02.2024"))",
         {"Datum = 01.02.2024"}},
        {"date range",
         {{K::Date, "DATUM", "01.02.2024", "29.02.2024"}},
         R"(DATUM>=CTOD("01.02.2024").and.DATUM<=CTOD("29.02.2024"))",
         {"Datum vom 01.02.2024 bis 29.02.2024"}},
        {"date range of one day",
         {{K::Date, "DATUM", "01.02.2024", "01.02.2024"}},
         R"(DATUM=CTOD("01.02.2024"))",
         {"Datum = 01.02.2024"}},
        {"dates up to",
         {{K::Date, "DATUM", "", "29.02.2024"}},
         R"(DATUM>=CTOD("01.01.1980").and.DATUM<=CTOD("29.02.2024"))",
         {"Datum bis 29.02.2024"}},
        {"several controls, in order",
         {{K::Text, "ORT", "Bonn", ""}, {K::Text, "NAME", "", ""}, {K::Number, "MENGE", "3", ""}},
         R"(UPPER(ORT)="BONN".and.MENGE=3)",
         {"Ort = Bonn", "Menge = 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outputs start with old content, so each case shows that the build replaces what was
        // there. The first case would otherwise pass even if nothing were cleared.
        t->QueryStr = "alt";
        t->AuswStrings.Add("alt");
        // The return value is the error text, empty on success; the query and its readable lines
        // are left in the table.
        EXPECT_EQ(BuildAuswQuery(*t, c.values), "");
        EXPECT_EQ(t->QueryStr, c.query);
        std::vector<std::string> lines;
        for (int i = 0; i < t->AuswStrings.Count(); ++i)
            lines.push_back(t->AuswStrings[i]);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(QueryDlgTest, ValuesThatAreNoNumberOrDateLeaveTheQueryEmptyAndSaySo) {
    struct Case {
        std::vector<TAuswControlValue> values;
        std::string message;
    };
    // Numbers must be above zero, so "0" and "-1" are refused like "5x". A number range needs its
    // start, unlike a date range, which the test above accepts with an end alone. 31.02.2024 has
    // the form of a date but is no day of the calendar, so it counts as no date.
    const Case cases[] = {
        {{{K::Number, "MENGE", "5x", ""}}, "Die Eingabe \"5x\" für Menge ist keine positive ganze Zahl."},
        {{{K::Number, "MENGE", "0", ""}}, "Die Eingabe \"0\" für Menge ist keine positive ganze Zahl."},
        {{{K::Number, "MENGE", "2", "-1"}}, "Die Eingabe \"-1\" für Menge ist keine positive ganze Zahl."},
        {{{K::Number, "MENGE", "", "9"}}, "Bitte für Menge einen Anfangswert eingeben."},
        {{{K::Number, "MENGE", "9", "2"}}, "Für Menge liegt das Ende vor dem Anfang."},
        {{{K::Date, "DATUM", "31.02.2024", ""}}, "Die Eingabe \"31.02.2024\" für Datum ist kein Datum."},
        {{{K::Date, "DATUM", "01.03.2024", "morgen"}}, "Die Eingabe \"morgen\" für Datum ist kein Datum."},
        {{{K::Date, "DATUM", "02.03.2024", "01.03.2024"}}, "Für Datum liegt das Ende vor dem Anfang."},
        // A good value before the bad one adds nothing either.
        {{{K::Text, "NAME", "Meier", ""}, {K::Number, "MENGE", "x", ""}},
         "Die Eingabe \"x\" für Menge ist keine positive ganze Zahl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The check alone and the build must give the same text, so a message shown while typing
        // agrees with the one the build would return.
        EXPECT_EQ(CheckAuswValues(*t, c.values), c.message);
        EXPECT_EQ(BuildAuswQuery(*t, c.values), c.message);
        EXPECT_EQ(t->QueryStr, "");
        EXPECT_EQ(t->AuswStrings.Count(), 0);
    }
}

// The field dialog as a concrete table would set it.
TAuswDlgClass CountingClass(int& alive) {
    // The returned class and each dialog it makes hold a reference to the caller's counter, so the
    // counter has to outlive those dialogs.
    return [&alive](vcl::TComponent* owner) -> TAuswBaseDlg* {
        // Counting up in the constructor and down in the destructor lets a test see that a dialog
        // was freed without touching its pointer. The destructor is virtual, so this also works
        // when the dialog is deleted through a base pointer.
        struct TCounted : TFieldAuswDlg {
            TCounted(vcl::TComponent* o, int& a) : TFieldAuswDlg(o, {"NAME", "ORT", "MENGE", "DATUM"}), n(a) {
                ++n;
            }
            ~TCounted() override { --n; }
            int& n;
        };
        return new TCounted(owner, alive);
    };
}

TEST_F(QueryDlgTest, FieldDialogTypedValuesFindTheirRecords) {
    TFieldAuswDlg dlg(nullptr, {"NAME", "ORT", "MENGE", "DATUM", "BETRAG", "AKTIV", "FEHLT"});
    dlg.SetTable(t.get());
    // Amounts with decimals, flags and unknown names get no edit.
    ASSERT_EQ(dlg.Rows().size(), 4u);
    // NAME has a row but, being text, no second edit; BETRAG has no row at all. Both ways to a
    // null edit are covered here.
    EXPECT_EQ(dlg.ToEdit("NAME"), nullptr);
    ASSERT_NE(dlg.ToEdit("DATUM"), nullptr);
    EXPECT_EQ(dlg.FromEdit("BETRAG"), nullptr);

    struct Case {
        const char* field;
        const char* from;
        const char* to;
        std::string query;
        std::vector<std::string> names;
    };
    // The typed text only has to begin the field, in either case of letters: "12\" r" finds 12"
    // Rohr. Both ends of a range count, so 4 to 12 finds the quantities 5, 12 and 7 and leaves out
    // 3.
    const Case cases[] = {
        {"NAME", "12\" r", "", R"(UPPER(NAME)='12" R')", {"12\" Rohr"}},
        {"NAME", "O'Neil \"J", "", R"(UPPER(NAME)=("O'NEIL "+'"'+"J"))", {"O'Neil \"Jr\""}},
        {"ORT", "köln", "", R"(UPPER(ORT)="KÖLN")", {"Müller", "12\" Rohr"}},
        {"MENGE", "4", "12", "MENGE>=4.and.MENGE<=12", {"Müller", "Meier", "12\" Rohr"}},
        {"DATUM", "01.02.2024", "", R"(DATUM=CTOD("01.02.2024"))", {"Müller", "O'Neil \"Jr\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // UserTypes adds to the text already in an edit, and a value left in another row would be
        // joined to the query with ".and.". Each case therefore starts with all edits empty.
        for (const auto& row : dlg.Rows()) {
            row.from->SetText("");
            if (row.to) row.to->SetText("");
        }
        dlg.FromEdit(c.field)->UserTypes(c.from);
        // Must be skipped for an empty end value: for a text field ToEdit returns null and the
        // call would go through it.
        if (*c.to) dlg.ToEdit(c.field)->UserTypes(c.to);
        ASSERT_TRUE(dlg.Button_Query->Enabled());
        dlg.Button_Query->Click();
        EXPECT_EQ(t->QueryStr, c.query);
        EXPECT_EQ(Names(), c.names);
        EXPECT_TRUE(dlg.Found());
    }
}

TEST_F(QueryDlgTest, FieldDialogNamesABadValueAndKeepsOkDisabled) {
    TFieldAuswDlg dlg(nullptr, {"NAME", "MENGE"});
    dlg.SetTable(t.get());
    dlg.Show();
    // Gives the table a filter of its own after the dialog is set up, matching only Müller with
    // quantity 5. If the dialog ran or reset a query on the bad value, the name list below would
    // change.
    ASSERT_EQ(t->Query("MENGE=5", false), 1);
    dlg.FromEdit("MENGE")->UserTypes("5a");
    EXPECT_EQ(dlg.Label_Error->Caption(), "Die Eingabe \"5a\" für Menge ist keine positive ganze Zahl.");
    EXPECT_FALSE(dlg.Button_Ok->Enabled());
    EXPECT_FALSE(dlg.Button_Query->Enabled());
    vcl::testing::Pump(900);  // the change timer runs no query on it and shows no box
    EXPECT_FALSE(dlg.Found());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Müller"}));  // the table keeps its query
    // SetText replaces the whole "5a", where UserTypes would add to it. It fires the change
    // handling too, which clears the message and enables OK again.
    dlg.FromEdit("MENGE")->SetText("5");
    EXPECT_EQ(dlg.Label_Error->Caption(), "");
    EXPECT_TRUE(dlg.Button_Ok->Enabled());
    dlg.Hide();
}

TEST_F(QueryDlgTest, QueryDlgShowsTheTablesDialogModally) {
    EXPECT_FALSE(t->QueryDlg());  // no dialog class: nothing is shown
    EXPECT_TRUE(dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).empty());

    int alive = 0;
    t->AuswDlgClass = CountingClass(alive);
    t->AuswDlgCaption = "Testsätze auswählen";
    // The script is queued first and runs inside the QueryDlg call below, while the dialog is
    // alive; that is the only time its edits and the counter can be checked.
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TFieldAuswDlg&>(f);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(dlg.Table(), t.get());
        EXPECT_NE(dlg.Caption().find("Testsätze auswählen"), std::string::npos) << dlg.Caption();
        dlg.FromEdit("ORT")->UserTypes("Bonn");
        dlg.Button_Ok->Click();
        // Leaves the result to the click on OK, so the test depends on what the button does and
        // not on the script.
        return vcl::mrNone;
    });
    EXPECT_TRUE(t->QueryDlg());
    EXPECT_EQ(alive, 0);  // freed
    EXPECT_EQ(Names(), (std::vector<std::string>{"Meier", "O'Neil \"Jr\""}));
    EXPECT_EQ(t->AuswStrings.Text(), "Ort = Bonn\r\n");

    dialogs->QueueModal([&](vcl::TForm& f) {
        dynamic_cast<TFieldAuswDlg&>(f).FromEdit("ORT")->UserTypes("Köln");
        return vcl::mrCancel;
    });
    // Before this call the table is still filtered to the two records for Bonn. Cancelling brings
    // back all four, so it does not return to the earlier selection.
    EXPECT_FALSE(t->QueryDlg());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Names().size(), 4u);  // cancelled: the query is reset
}

TEST_F(QueryDlgTest, DockQueryPanel) {
    vcl::TForm host(nullptr);
    auto* outer = new vcl::TPanel(&host);
    outer->SetParent(&host);
    outer->SetBounds(0, 0, 400, 100);
    // The site lies inside a second panel and is only 80 high, so docking has to enlarge both of
    // them.
    auto* site = new vcl::TPanel(&host);
    site->SetParent(outer);
    site->SetBounds(0, 0, 300, 80);
    EXPECT_EQ(t->DockQueryPanel(site, nullptr, nullptr), nullptr);  // no dialog class

    int alive = 0, changes = 0, afterQuery = 0;
    t->AuswDlgClass = CountingClass(alive);
    // Each callback adds the result of the comparison, so a call with another table adds nothing
    // and the counts below prove both the number of calls and their argument.
    vcl::TForm* form = t->DockQueryPanel(
        site, [&](TNbxLLTable* s) { afterQuery += s == t.get(); },
        [&](TNbxLLTable* s) { changes += s == t.get(); });
    auto* dlg = dynamic_cast<TFieldAuswDlg*>(form);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(dlg->Owner(), site);
    EXPECT_EQ(dlg->Panel_Dock->Parent(), site);
    EXPECT_TRUE(dlg->Docked());
    // The dialog is taller than the site: the site and its panel grow by the difference.
    const int grown = dlg->ClientHeight() - 80;
    // Without a real difference in height the two checks below would prove nothing. A dialog 130
    // high, for example, would give 50 here and an outer panel of 150.
    ASSERT_GT(grown, 0);
    EXPECT_EQ(site->Height(), dlg->ClientHeight());
    EXPECT_EQ(outer->Height(), 100 + grown);

    // Connects the docked dialog to the form around it, so that its OK button ends that form: the
    // modal result is checked on the host below.
    dlg->SetParentForm(&host);
    dlg->FromEdit("NAME")->UserTypes("Mei");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(dlg->Timer_Change->Enabled());  // docked: it waits for OK
    // Only this click runs the query in a docked dialog, which is why afterQuery is counted here
    // and not after the typing.
    dlg->Button_Ok->Click();
    EXPECT_EQ(afterQuery, 1);
    EXPECT_EQ(host.ModalResult(), vcl::mrOk);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Meier"}));
    // Must stay behind the last use of dlg, which points to freed memory from here on; only the
    // counter may be asked.
    delete site;  // the site owns the dialog
    EXPECT_EQ(alive, 0);
}

TEST_F(QueryDlgTest, SQLHasAuswDlgProbesAndLeavesNoClassBehind) {
    struct TProbeTable : TTestTable {
        using TTestTable::TTestTable;
        int mode = 0;  // 0 sets none, 1 sets one, 2 sets one and throws
        int probes = 0;
        void SQLSetAuswDlgClass() override {
            // Counted before anything else, so a probe that throws is counted too.
            ++probes;
            if (mode > 0) AuswDlgClass = FieldAuswDlgClass({"NAME"});
            if (mode == 2) throw std::runtime_error("probe");
        }
    };
    // No Open is called on this table: the question can be answered before there is any data.
    TProbeTable p(TestTableDef(services.dir));
    EXPECT_FALSE(p.SQLHasAuswDlg());
    p.mode = 1;
    EXPECT_TRUE(p.SQLHasAuswDlg());
    EXPECT_FALSE(p.AuswDlgClass);
    p.mode = 2;
    // The exception reaches the caller, yet the class set just before it is gone again, so a
    // failed probe leaves the table as it was.
    EXPECT_THROW(p.SQLHasAuswDlg(), std::runtime_error);
    EXPECT_FALSE(p.AuswDlgClass);
    EXPECT_EQ(p.probes, 3);
    p.AuswDlgClass = FieldAuswDlgClass({"NAME"});  // a class already set is answer enough
    EXPECT_TRUE(p.SQLHasAuswDlg());
    EXPECT_EQ(p.probes, 3);
}

}  // namespace
}  // namespace tables
