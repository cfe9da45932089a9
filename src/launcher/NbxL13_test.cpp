// The report wrapper driving a real table through its report hooks: the list and label walks
// against the recording back end (last record, cap, cancel, progress, empty queries), the
// messages, the table left as it was, the driver command lines of special printers, and real
// PDF and TXT exports read back.

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <QCoreApplication>
#include <QSet>

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "launcher/LauncherTest_testutil.h"
#include "launcher/ReportDialogs.h"
#include "platform/vcl/Forms.h"

namespace launcher {
namespace {

using report::TDefineKind;
using report::TRecordingBackend;
using testing::CustomerTable;

// Common start of the error box for a failed print; the checks append the numeric code. The
// project name is part of the text, so only runs of testliste.xml can be compared with it.
const char* kFehlerhaft = "Die Druckdatei testliste.xml ist fehlerhaft.\r\nLL-Fehlercode: ";

// Adds two filters over what the recording back end noted. Lists hand their records over in the
// Fields callback and labels in the Variables callback, so both filters take the callback kind as
// a parameter.
class NbxLLTest : public testing::LauncherTest {
  protected:
    // The NAME fields handed over, row by row.
    static std::vector<std::string> Names(const TRecordingBackend& rec, TDefineKind callback) {
        // Dummy defines are left out, so a pass that only declares names does not count as a
        // printed row.
        std::vector<std::string> names;
        for (const auto& d : rec.defines)
            if (d.callback == callback && !d.dummy && d.name == "Test.NAME") names.push_back(d.value);
        return names;
    }
    // One entry for each recorded call of this callback kind, in call order and without a dummy
    // filter, so a surplus call shows up as a surplus percentage.
    static std::vector<int> Progress(const TRecordingBackend& rec, TDefineKind callback) {
        std::vector<int> p;
        for (const auto& c : rec.calls)
            if (c.callback == callback) p.push_back(c.progressPercent);
        return p;
    }
};

TEST_F(NbxLLTest, ListWalksTheQueryRowByRowAndEndsOnItsLastRecord) {
    CustomerTable& t = Customers(5);
    ASSERT_TRUE(t.QueryByString("BETRAG>300", "Betrag über 300"));
    // Record 4 lies in the middle of the result 3, 4, 5. A table left at the start or at the end
    // of the walk can therefore be told from one that was put back.
    ASSERT_TRUE(t.Go(4));
    TNbxLL ll;
    ll.Table = &t;
    TRecordingBackend rec;
    // The recorder takes the place of real output and has to be in place before the print call,
    // because the job's calls are read from it afterwards.
    ll.Engine().SetBackend(&rec);
    EXPECT_EQ(ll.PrintTable("testliste.xml", false, false, false), 0);
    EXPECT_EQ(Names(rec, TDefineKind::Fields), (std::vector<std::string>{"Kunde 3", "Kunde 4", "Kunde 5"}));
    // Afterwards the table stands on its record again, inside the same query.
    EXPECT_EQ(t.RecNo(), 4u);
    // Walking again shows that the filter survived the print: without it five names would come
    // back instead of three. The walk moves the table, so the record number had to be checked
    // first.
    std::vector<std::string> walked;
    for (t.GoTop(); !t.EOF_(); t.Skip(1))
        walked.push_back(t.GetTrimString("NAME"));
    EXPECT_EQ(walked, (std::vector<std::string>{"Kunde 3", "Kunde 4", "Kunde 5"}));
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1, 2}));
    // The percentage is cut off, not rounded: 2 of 3 records gives 66, not 67. The last record
    // gives exactly 100.
    EXPECT_EQ(Progress(rec, TDefineKind::Fields), (std::vector<int>{33, 66, 100}));
    // The general set comes first and counts the query; the table's selection follows.
    auto vars = rec.DefinesOf(TDefineKind::Variables, 0);
    // Stops the test here if nothing was recorded, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(vars.empty());
    EXPECT_EQ(vars.front().name, "Allgemein.Währung");
    bool anzahl = false, auswahl = false;
    for (const auto& d : vars) {
        // Numbers arrive as text with five decimals, hence "3.00000" for three records. Flags are
        // used because only the first variable's position is fixed by this test.
        if (d.name == "Allgemein.Anzahl") anzahl = d.value == "3.00000";
        // Carries the description given to QueryByString, not the filter expression.
        if (d.name == "Allgemein.Auswahl_2") auswahl = d.value == "Betrag über 300";
    }
    EXPECT_TRUE(anzahl);
    EXPECT_TRUE(auswahl);
    EXPECT_EQ(ll.LLState(), llsNone);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NbxLLTest, TableComesBackToItsRecordSortAndControlsHoweverThePrintEnds) {
    // One way for a print to end. A cancelAtRow of -1 means that no row cancels, and messages is
    // the complete list of boxes expected.
    struct Case {
        const char* what;
        int cancelAtRow;
        int maxRecords;
        bool doSkip;
        int result;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"done", -1, 1000, true, 0, {}},
        {"cancelled at row 3", 3, 1000, true, report::kCancelled, {}},
        // A table that does not walk never answers last record: the engine's cap ends the job.
        {"no walk, cap",
         -1,
         50,
         false,
         report::kErrNoLastRecord,
         {std::string(kFehlerhaft) + std::to_string(report::kErrNoLastRecord)}},
    };
    // All cases share this table, so a sort, a disabled control or a moved record left by one run
    // would reach the next. The loop sets the record and DoSkipLL anew for each case.
    CustomerTable& t = Customers(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are compared as a whole list, so the boxes of the case before must be gone.
        dialogs->Clear();
        t.DoSkipLL = c.doSkip;
        ASSERT_TRUE(t.Go(4));
        TNbxLL ll;
        ll.Table = &t;
        // Sorts by town, then by number. The wrapper puts the sort on the table for the job only,
        // which is why HasLLUserSort must be false afterwards.
        ll.SetUserSort("UPPER(ORT)+NR", "Ort");
        TRecordingBackend rec;
        rec.cancelAtRow = c.cancelAtRow;
        ll.Engine().SetBackend(&rec);
        // With eight records a cap of 50 is reached only when the walk stands still; the other
        // cases end long before their cap of 1000.
        ll.Engine().Settings().maxRecords = c.maxRecords;
        EXPECT_EQ(ll.PrintTable("testliste.xml", false, false, false), c.result);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(t.RecNo(), 4u);
        EXPECT_FALSE(t.ControlsDisabled());
        EXPECT_FALSE(t.HasLLUserSort());
        EXPECT_EQ(ll.LLState(), llsNone);
        // Rows count from 0 and row 3 is still handed over before the cancel takes effect, so four
        // names are recorded. Those are the four odd customers of Berlin, and Köln is not reached.
        if (c.cancelAtRow == 3) {
            // The user sort: Berlin first (odd numbers), then Köln.
            EXPECT_EQ(Names(rec, TDefineKind::Fields),
                      (std::vector<std::string>{"Kunde 1", "Kunde 3", "Kunde 5", "Kunde 7"}));
        }
    }
}

// Checks that the cleanup also runs while an exception passes through the print call, and that the
// exception still reaches the caller.
TEST_F(NbxLLTest, TableComesBackWhenThePrintFailsWithAnException) {
    struct Case {
        const char* what;
        bool userSort;
        std::function<void(TNbxLL&, CustomerTable&)> arrange;
    };
    const Case cases[] = {
        {"a host event fails in the walk", true,
         [](TNbxLL& l, CustomerTable&) {
             // The host event comes at the end of the wrapper's own fields callback. By row 2 the
             // table has already left record 4, so the way back has real work to do.
             l.OnDefineFields = [](TNbxLL&, report::TDefineCall& call) {
                 if (call.row == 2) throw std::runtime_error("kaputt");
             };
         }},
        // The walk's first move posts the edit and fails; the way back to the record meets the
        // same refusal.
        {"a pending edit refuses to post", false,
         [](TNbxLL&, CustomerTable& t) {
             // The edit stays open on record 4. Moving a table with an open edit posts it first,
             // so BeforePost throws before the record changes.
             ASSERT_TRUE(t.Edit());
             t.FieldByName("NAME").SetAsString("geändert");
             t.BeforePost = [](tables::TDataSet&) { throw std::runtime_error("kaputt"); };
         }},
    };
    CustomerTable& t = Customers(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(t.Go(4));
        TNbxLL ll;
        ll.Table = &t;
        if (c.userSort) ll.SetUserSort("UPPER(ORT)+NR", "Ort");
        TRecordingBackend rec;
        ll.Engine().SetBackend(&rec);
        c.arrange(ll, t);
        EXPECT_ANY_THROW(ll.PrintTable("testliste.xml", false, false, false));
        EXPECT_EQ(t.RecNo(), 4u);
        EXPECT_FALSE(t.ControlsDisabled());
        EXPECT_FALSE(t.HasLLUserSort());
        EXPECT_EQ(ll.LLState(), llsNone);
        // The hook must go before the table is used again, or the next move with an open edit
        // would throw. Cancel then drops the edit, so the shared table starts the next case
        // without one.
        t.BeforePost = nullptr;
        t.Cancel();
    }
}

TEST_F(NbxLLTest, EmptyQueryPrintsNoRowsWhenAskedElseTellsTheUser) {
    // No records at all; the same empty table serves the printIfEmpty run and the cases below.
    CustomerTable& t = Customers(0);
    {
        SCOPED_TRACE("PrintIfEmpty");
        TNbxLL ll;
        ll.Table = &t;
        TRecordingBackend rec;
        ll.Engine().SetBackend(&rec);
        // With printIfEmpty the job does begin and succeeds, but hands over no rows: last record
        // is already answered in the variables callback, so the table is not asked for fields.
        EXPECT_EQ(ll.PrintTable("testliste.xml", false, false, true), 0);
        EXPECT_EQ(rec.begun, 1);
        EXPECT_TRUE(rec.rows.empty());
        EXPECT_EQ(t.fieldsDefined, 0);  // the list ended in the variables callback
        EXPECT_TRUE(Messages().empty());
    }
    // The call is kept as a function so that prints and exports pass through the same checks. An
    // empty print answers 0 and shows a box, while an empty export answers an error code and shows
    // none.
    struct Case {
        const char* what;
        std::function<int(TNbxLL&)> run;
        int result;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"table",
         [](TNbxLL& l) { return l.PrintTable("testliste.xml", false, false, false); },
         0,
         {"Es sind keine zu druckenden Daten vorhanden."}},
        {"label",
         [](TNbxLL& l) { return l.PrintLabel("testetiketten.xml", false, false); },
         0,
         {"Es sind keine zu druckenden Daten vorhanden."}},
        // A silent export shows nothing and does not claim success.
        {"table export",
         [this](TNbxLL& l) { return l.ExportTable("testliste.xml", File("x.pdf"), false); },
         kLLErrNothingToExport,
         {}},
        {"label export",
         [this](TNbxLL& l) { return l.ExportLabel("testetiketten.xml", File("x.pdf")); },
         kLLErrNothingToExport,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->Clear();
        TNbxLL ll;
        ll.Table = &t;
        TRecordingBackend rec;
        ll.Engine().SetBackend(&rec);
        EXPECT_EQ(c.run(ll), c.result);
        // The empty query is noticed before the back end is started, so there is no begun job to
        // close.
        EXPECT_EQ(rec.begun, 0);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_FALSE(rtl::FileExists(File("x.pdf")));
    }
}

TEST_F(NbxLLTest, FailuresOfTheWrapperAreReportedWithTheirCode) {
    CustomerTable& t = Customers(2);
    // A false bindTable leaves Table null. A null available keeps the engine's own list of export
    // formats.
    struct Case {
        const char* what;
        bool bindTable;
        const char* available;
        std::function<int(TNbxLL&)> run;
        int result;
    };
    // "PRN;PRV;TXT" has no PDF entry, so the PDF export is refused with kLLErrExportFormat. The
    // label case also names testliste.xml, which lets all four share one expected message.
    const Case cases[] = {
        {"no table", false, nullptr,
         [](TNbxLL& l) { return l.PrintTable("testliste.xml", false, false, true); }, kLLErrNoTable},
        {"no table, label", false, nullptr,
         [](TNbxLL& l) { return l.PrintLabel("testliste.xml", true, false); }, kLLErrNoTable},
        {"no PDF", true, "PRN;PRV;TXT",
         [this](TNbxLL& l) { return l.ExportTable("testliste.xml", File("x.pdf"), true); },
         kLLErrExportFormat},
        {"no PDF, list", true, "PRN;PRV;TXT",
         [this](TNbxLL& l) { return l.ExportList("testliste.xml", File("x.pdf")); }, kLLErrExportFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->Clear();
        TNbxLL ll;
        if (c.bindTable) ll.Table = &t;
        if (c.available) ll.Engine().SetOptionString(report::TOptionString::ExportsAvailable, c.available);
        EXPECT_EQ(c.run(ll), c.result);
        // These failures show a box even for exports, unlike the export of an empty query, which
        // stays silent.
        EXPECT_EQ(Messages(), (std::vector<std::string>{kFehlerhaft + std::to_string(c.result)}));
        // The export type must be reset after a failure too. Print looks at it, so a leftover type
        // would turn the next ordinary print into a file export.
        EXPECT_EQ(ll.ExportTyp(), "");
        EXPECT_EQ(ll.LLState(), llsNone);
    }
    dialogs->Clear();
    TNbxLL ll;
    // The project is refused although allowCreate is true, and no table is bound. Design is given
    // the full path, and the message repeats it as passed.
    EXPECT_EQ(ll.Design(0, nullptr, "Entwurf", kLLProjectList, File("fehlt.xml"), false, true),
              kLLErrProjectMissing);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Die Druckdatei " + File("fehlt.xml") + " ist nicht vorhanden."}));
}

// A label job has no fields callback per row: each variables call takes one record, prints one
// label and reports its own progress.
TEST_F(NbxLLTest, LabelPrintWalksOneRecordPerLabelWithProgress) {
    CustomerTable& t = Customers(10);
    TNbxLL ll;
    ll.Table = &t;
    TRecordingBackend rec;
    ll.Engine().SetBackend(&rec);
    EXPECT_EQ(ll.PrintLabel("testetiketten.xml", false, false), 0);
    EXPECT_EQ(rec.rows.size(), 10u);
    EXPECT_EQ(Progress(rec, TDefineKind::Variables),
              (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    ASSERT_FALSE(rec.calls.empty());
    // The tenth call carries both the last customer and the last-record answer. Ten records
    // therefore need ten calls, with no empty one to end the job.
    EXPECT_TRUE(rec.calls.back().lastRecord);
    EXPECT_EQ(Names(rec, TDefineKind::Variables).back(), "Kunde 10");
}

TEST_F(NbxLLTest, SingleLabelPrintsTheCurrentRecordAndAlwaysComesBackToRest) {
    CustomerTable& t = Customers(3);
    // The middle one of three records, so printing the first or the last one instead would show in
    // the names.
    ASSERT_TRUE(t.Go(2));
    TNbxLL ll;
    ll.Table = &t;
    TRecordingBackend rec;
    ll.Engine().SetBackend(&rec);
    EXPECT_EQ(ll.PrintSingleLabel("testetiketten.xml", false, false), 0);
    EXPECT_EQ(Names(rec, TDefineKind::Variables), (std::vector<std::string>{"Kunde 2"}));
    EXPECT_EQ(ll.LLState(), llsNone);
    // A host event that fails in the middle of the job.
    ll.OnBeforeDefine = [](TNbxLL& l, int) {
        // The state is set for the time of the job only, so it has to be checked from inside a
        // callback; after the call it is llsNone again.
        EXPECT_EQ(l.LLState(), llsSingleLabelPrinting);
        throw std::runtime_error("kaputt");
    };
    EXPECT_THROW(ll.PrintSingleLabel("testetiketten.xml", false, false), std::runtime_error);
    EXPECT_EQ(ll.LLState(), llsNone);
    // This hook throws and expects the single label state, so it would break the list job that
    // follows.
    ll.OnBeforeDefine = nullptr;
    // A fresh recorder keeps the calls of the two earlier jobs apart from the next one.
    TRecordingBackend again;
    ll.Engine().SetBackend(&again);
    EXPECT_EQ(ll.PrintList("testliste.xml", false, false), 0);  // the next job starts from rest
    EXPECT_EQ(ll.LLState(), llsNone);
}

TEST_F(NbxLLTest, DesignPassHandsDummyModeToTheTableAndWritesTheNames) {
    CustomerTable& t = Customers(2);
    TNbxLL ll;
    ll.Table = &t;
    // Collects the dummy argument of each OnBeforeDefine call. The later comparison with a single
    // 1 checks both the value and that the hook ran exactly once.
    std::vector<int> modes;
    ll.OnBeforeDefine = [&](TNbxLL& l, int dummy) {
        modes.push_back(dummy);
        EXPECT_EQ(l.LLState(), llsListDesigning);
    };
    // Any result that is not negative counts as success here. The project is named by its full
    // path, whereas the print methods take names relative to the forms directory.
    EXPECT_GE(ll.Design(0, nullptr, "Entwurf", kLLProjectList, File("testliste.xml"), false, false), 0);
    EXPECT_EQ(modes, (std::vector<int>{1}));
    EXPECT_EQ(ll.LLState(), llsNone);
    std::string project;
    // Designing stores the defined names and their types in the project file, so the file is read
    // back. One name from the table and one from the general set show that both reached it.
    rtl::ReadFileBytes(File("testliste.xml"), project);
    EXPECT_NE(project.find("name=\"Test.BETRAG\" type=\"number\""), std::string::npos);
    EXPECT_NE(project.find("name=\"Allgemein.KupferTagesnotierung\""), std::string::npos);
}

// Three chart rows per record: the table answers 2 while more follow.
class ChartTable : public CustomerTable {
  public:
    using CustomerTable::CustomerTable;
    // An answer of 2 asks for another call with the next index, and 1 ends the record. Indexes 0
    // and 1 give 2 and index 2 gives 1, so the months 1, 2 and 3 are defined.
    int DefineLLChartFields(tables::TReportTarget& ll, tables::TLLDefineMode, int index, bool) override {
        ++asked;
        ll.DefineChartField("Monat", tables::TReportValue::Number(index + 1), "Test");
        return index < 2 ? 2 : 1;
    }
    int asked = 0;
};

TEST_F(NbxLLTest, ChartRowsAreDeclaredWhileTheTableSaysMoreFollow) {
    for (bool usesCharts : {false, true}) {
        SCOPED_TRACE(usesCharts);
        ChartTable t(tables::testing::TestTableDef(services.dir));
        // Lets Open create the table files, which do not exist at the start of either pass.
        t.AutoCreate = true;
        ASSERT_TRUE(t.Open());
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(t.Append());
            t.FieldByName("NAME").SetAsString("Kunde");
            ASSERT_TRUE(t.Post());
        }
        TNbxLL ll;
        ll.Table = &t;
        TRecordingBackend rec;
        // Tells the wrapper, through the back end, whether the project has chart fields at all.
        rec.chartFields = usesCharts;
        ll.Engine().SetBackend(&rec);
        EXPECT_EQ(ll.PrintTable("testliste.xml", false, false, false), 0);
        // Two records with three chart rows each make six calls. Without chart fields in the
        // project the table is not asked even once.
        EXPECT_EQ(t.asked, usesCharts ? 6 : 0);
        EXPECT_EQ(ll.Engine().ChartRows().size(), usesCharts ? 6u : 0u);
        // The table is closed before its files are removed. If they stayed, the second pass would
        // append to the two records already there and the count of six would no longer hold.
        t.Close();
        for (const char* f : {"TEST.DBF", "TEST.CDX", "TEST.FPT"})
            std::remove(File(f).c_str());
    }
}

TEST(DetectSpecialPrinter, FindsTheDriverOfTheNamedPrinter) {
    // The place in this array decides the state: a match with the second gives sps_FritzFax, with
    // the third sps_tobitMail, with the fifth sps_edocMail.
    const std::array<std::string, 5> drivers = {"GEngine", "FRITZ!fax", "Nachrichten-Treiber", "Fax-Treiber",
                                                "eDocPrinter PDF Pro"};
    // The printer is looked up by name first, then its driver is compared with the list. The mixed
    // spelling of the second driver checks that this comparison ignores case.
    const std::vector<TPrinterEntry> printers = {
        {"Büro", "Laserdrucker"},
        {"Mail", "NACHRICHTEN-treiber"},
        {"Fax", "FRITZ!fax"},
        {"Mail", "GEngine"},  // a second printer of the same name is never looked at
        {"PDF", "eDocPrinter PDF Pro"},
        {"Leer", ""}};
    struct Case {
        const char* name;
        TSpecialPrinterState state;
    };
    // Printer names also match without regard to case, but blanks count, so "Mail " finds nothing.
    // An empty name or an empty driver gives sps_None.
    const Case cases[] = {
        {"Mail", sps_tobitMail}, {"mail", sps_tobitMail}, {"Fax", sps_FritzFax},
        {"PDF", sps_edocMail},   {"Büro", sps_None},      {"Mail ", sps_None},
        {"", sps_None},          {"Leer", sps_None},      {"Unbekannt", sps_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectSpecialPrinter(c.name, printers, drivers), c.state);
    }
    EXPECT_EQ(DetectSpecialPrinter("Mail", {}, drivers), sps_None);
}

TEST_F(NbxLLTest, SpecialPrinterLinesPerDriver) {
    runtime::TAdressenRec adr{};
    adr.Such = "MEIER";
    // Copied before the mail address is set, so adr stays the record without one and mail differs
    // from it only there.
    runtime::TAdressenRec mail = adr;
    mail.eMail = "info@meier.de";
    using L = std::vector<std::string>;
    // Puts position and text into one string such as "0,100 text", so a single comparison covers
    // both as well as the order of the lines.
    auto texts = [](const std::vector<TDriverLine>& lines) {
        L out;
        for (const auto& l : lines)
            out.push_back(std::to_string(l.x) + "," + std::to_string(l.y) + " " + l.text);
        return out;
    };
    // The standard letter that is used when the text is empty. It ends with the company's name.
    const std::string body =
        "@@saSehr geehrte Damen und Herren,\nin der Anlage übergeben wir Ihnen das angeforderte Dokument.\n\n"
        "mit freundlichem Gruß\nMuster GmbH@@";
    EXPECT_EQ(texts(SpecialPrinterLines(sps_PdfMailer, &mail, "Rechnung 7", "")),
              (L{"0,100 @@aainfo@meier.de@@", "0,200 @@edRechnung 7@@", "0,300 " + body}));
    // Without a mail address the search name stands in, marked as "-? MEIER ?-" and placed at y 0
    // instead of 100. A subject of blanks only gives no line, but the text keeps its y of 300.
    EXPECT_EQ(texts(SpecialPrinterLines(sps_PdfMailer, &adr, " ", "Anbei")),
              (L{"0,0 @@aa-? MEIER ?-@@", "0,300 @@saAnbei@@"}));
    // The order of the lines is not the order of their positions: the number line comes first at y
    // 60, the subject second at y 30.
    EXPECT_EQ(texts(SpecialPrinterLines(sps_tobitMail, &mail, "Betreff", "Text")),
              (L{"0,60 @@NUMMER info@meier.de@@", "0,30 @@edBetreff@@", "0,60 @@saText@@"}));
    EXPECT_EQ(texts(SpecialPrinterLines(sps_tobitMail, &adr, "", "Text")), (L{"0,60 @@saText@@"}));
    for (TSpecialPrinterState s : {sps_FritzFax, sps_tobitFax, sps_edocMail, sps_None})
        EXPECT_TRUE(SpecialPrinterLines(s, &mail, "B", "T").empty());
    EXPECT_TRUE(SpecialPrinterLines(sps_PdfMailer, nullptr, "B", "T").empty());
    // A value cannot end the command or start another one.
    EXPECT_EQ(texts(SpecialPrinterLines(sps_PdfMailer, &mail, "x@@aaboese@@@y", "T")),
              (L{"0,100 @@aainfo@meier.de@@", "0,200 @@edx@aaboese@y@@", "0,300 @@saT@@"}));
}

TEST_F(NbxLLTest, DriverLinesGoOnTheFirstPageOfAJobOnly) {
    // Makes the printer name "Mailer" resolve to the first driver of the wrapper's list, so the
    // job counts as one for a special printer.
    SetPrinterListSource([] { return std::vector<TPrinterEntry>{{"Mailer", "GEngine"}}; });
    runtime::TAdressenRec adr{};
    adr.eMail = "a@b.de";
    struct Case {
        const char* what;
        bool handler;
    };
    for (const Case c : {Case{"built-in lines", false}, Case{"host handler", true}}) {
        SCOPED_TRACE(c.what);
        TNbxLL ll;
        ll.PMailAdrRec = &adr;
        ll.MailBetreff = "Angebot";
        // No table is bound, so nothing walks to a last record. The host event has to answer it,
        // or the list would run on to the engine's cap.
        ll.OnDefineVariables = [](TNbxLL& l, report::TDefineCall&) { l.SetLastRecord(true); };
        int handled = 0;
        if (c.handler) ll.OnSpecialPrinterTextOut = [&](TNbxLL&, QPainter*) { ++handled; };
        testing::TextRecorder page;
        // The painter is declared after its device, so the device outlives it.
        QPainter painter(&page);
        TRecordingBackend rec;
        // With five pages, lines written on each page would give 15 per job instead of three.
        rec.pages = 5;
        rec.printerName = "Mailer";
        rec.painter = &painter;
        ll.Engine().SetBackend(&rec);
        // Both jobs run on the same wrapper, so whatever it remembers about the first page has to
        // start anew with the second job.
        for (int job = 0; job < 2; ++job)
            EXPECT_EQ(ll.PrintList("testliste.xml", false, false), 0);
        painter.end();
        if (c.handler) {
            // A host handler replaces the built-in lines altogether: it is called once per job and
            // nothing else is drawn.
            EXPECT_EQ(handled, 2);  // once per job
            EXPECT_TRUE(page.texts.empty());
        } else {
            std::vector<std::string> drawn;
            for (const auto& t : page.texts)
                drawn.push_back(t.text);
            // The drawn text has U+2028 where the command line has a line feed, because Qt breaks
            // lines at that character inside one text block.
            const std::string body =
                "@@saSehr geehrte Damen und Herren,\u2028in der Anlage übergeben wir Ihnen das angeforderte "
                "Dokument.\u2028\u2028mit freundlichem Gruß\u2028Muster GmbH@@";
            ASSERT_EQ(drawn.size(), 6u);  // three lines per job
            EXPECT_EQ(drawn[0], "@@aaa@b.de@@");
            EXPECT_EQ(drawn[1], "@@edAngebot@@");
            // Index 3 is the first line of the second job, which shows that the lines start again
            // with the address.
            EXPECT_EQ(drawn[3], "@@aaa@b.de@@");
        }
    }
}

TEST_F(NbxLLTest, ExpressionListJoinsTheNonEmptyTextsAndLeavesOutTheRules) {
    TNbxLL ll;
    ll.DefineVariable("A", "erste Zeile", "K");
    ll.DefineVariable("B", "", "K");
    // The paragraph mark stands for a line break inside a value and comes out as CR LF when the
    // expression is evaluated.
    ll.DefineVariable("C", "x¶y", "K");
    struct Case {
        const char* list;
        const char* result;
    };
    // Skipped entries leave no separator behind: an empty value, a "---" line and an expression
    // that fails each add neither text nor CR LF, and a failure does not stop the lines after it.
    const Case cases[] = {
        {"K.A\n---\nK.B", "erste Zeile"},
        {"K.A\nK.C", "erste Zeile\r\nx\r\ny"},
        {"K.Fehlt\nK.A", "erste Zeile"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(ll.EvaluateExpressionList(std::string_view(c.list)), c.result);
    }
    std::string text;
    // Starts at a value other than 0, so the reset of the type on failure can be seen.
    int type = 1;
    EXPECT_EQ(ll.EvaluateExpression("K.Fehlt", text, type), report::kErrExpression);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(text, ll.LlExprError());
    EXPECT_FALSE(text.empty());
    rtl::TStringList vars;
    // Defined between C and N, so leaving it out of the list moves N up to index 3, right behind
    // A, B and C.
    ll.DefineRTFVariable("R", "{\\rtf1}", "K");
    ll.DefineNumVariable("N", 1, "K");
    ll.GetVarList(&vars);
    ASSERT_EQ(vars.Count(), 4);  // no RTF
    EXPECT_EQ(vars[3], "K.N");
    EXPECT_EQ(vars.Integers(3), static_cast<std::intptr_t>(report::kTypeNumber));
}

// --- Real output -------------------------------------------------------------------------------------

std::string PdfText(const std::string& pdf) {
    // The -layout option keeps the parts of a printed row on one text line, so they can be
    // searched together. The final dash sends the text to standard output, where the pipe reads
    // it.
    std::string cmd = "pdftotext -layout '" + pdf + "' -";
    std::string out;
    // If the command cannot be started the result stays empty, and the searches in the calling
    // test fail with it.
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        // fread does not terminate the buffer, so exactly the n bytes read are appended; 0 means
        // end or error.
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST_F(NbxLLTest, TablePrintedToPdfShowsEveryRowWhenReadBack) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    CustomerTable& t = Customers(30);
    TNbxLL ll;
    ll.Table = &t;
    // No recorder is set here, so the engine's own back end lays out the pages and writes the
    // file.
    EXPECT_EQ(ll.ExportTable("testliste.xml", File("kunden.pdf"), false), 0);
    ASSERT_TRUE(rtl::FileExists(File("kunden.pdf")));
    const std::string text = PdfText(File("kunden.pdf"));
    EXPECT_NE(text.find("Kundenliste Muster GmbH"), std::string::npos) << text;
    EXPECT_NE(text.find("30 Kunden"), std::string::npos) << text;
    // Samples from the start, the middle and the end, with one and two digits: K001, K002, K017
    // and K030.
    for (int i : {1, 2, 17, 30}) {
        const std::string nr = i < 10 ? "K00" + std::to_string(i) : "K0" + std::to_string(i);
        EXPECT_NE(text.find(nr), std::string::npos) << nr;
        // The town behind the number keeps the search exact: "Kunde 1, Berlin" is not found inside
        // "Kunde 17, Berlin", as a plain "Kunde 1" would be.
        EXPECT_NE(text.find("Kunde " + std::to_string(i) + (i % 2 ? ", Berlin" : ", Köln")),
                  std::string::npos)
            << i;
    }
    EXPECT_NE(text.find("3007,50"), std::string::npos) << text;  // 30 * 100.25
    EXPECT_TRUE(Messages().empty());
}

// The wrapper's table walk into another export format than its own PDF.
class TextExportLL : public TNbxLL {
  public:
    int ExportTableAs(const std::string& typ, const std::string& llFile, const std::string& file) {
        // RunAsExport sets the format and the target file for the time of the inner call, so an
        // ordinary PrintTable without preview or options dialog ends in the file.
        return RunAsExport(typ, file, [&] { return PrintTable(llFile, false, false, false); });
    }
};

TEST_F(NbxLLTest, TableExportedAsTextEqualsTheGoldenFile) {
    CustomerTable& t = Customers(12);
    ASSERT_TRUE(t.SetOrder(3));  // by town
    TextExportLL ll;
    ll.Table = &t;
    EXPECT_EQ(ll.ExportTableAs("TXT", "testliste.xml", File("kunden.txt")), 0);
    std::string written, golden;
    ASSERT_TRUE(rtl::ReadFileBytes(File("kunden.txt"), written));
    rtl::ReadFileBytes(std::string(VELCON_TESTDATA_DIR) + "/report/testliste.txt", golden);
    // A failed comparison does not end the test, so the written file can still be saved below.
    // Reading the golden file is not asserted for the same reason: a missing one shows up as a
    // difference here.
    EXPECT_EQ(written, golden);
    // The file as written, beside the build, to compare or to take as the new golden file.
    if (written != golden)
        rtl::WriteFileAtomic(std::string(VELCON_BINARY_DIR) + "/testliste.txt.actual", written);
}

TEST_F(NbxLLTest, PreviewGoesThroughTheDialogsService) {
    CustomerTable& t = Customers(4);
    TNbxLL ll;
    ll.Table = &t;
    std::string shownTitle;
    int pageWidgets = 0;
    // Queued before the print, because PrintTable does not return until the form is closed. The
    // form exists only during this callback, so its caption and children are read here.
    dialogs->QueueModal([&](vcl::TForm& form) {
        shownTitle = form.Caption();
        pageWidgets = static_cast<int>(form.Dialog()->findChildren<QDialog*>().size());
        return vcl::mrOk;
    });
    EXPECT_EQ(ll.PrintTable("testliste.xml", true, false, false), 0);
    auto modals = dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal);
    // Checked with ASSERT because the next line reads the first entry.
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0].text, kLLPreviewFormClass);
    EXPECT_EQ(shownTitle, "Vorschau");
    EXPECT_EQ(pageWidgets, 1);  // the engine's preview inside the form
}

TEST_F(NbxLLTest, PrintDialogIsScriptedThroughTheDialogsServiceAndHandsItsSettingsOver) {
    TNbxLL ll;  // routes the engine's dialogs
    struct Case {
        bool queue;
        int modal;
        int result;
    };
    // With no answer queued the dialog counts as rejected, the same as after Cancel.
    for (const Case c : {Case{true, vcl::mrOk, QDialog::Accepted},
                         Case{true, vcl::mrCancel, QDialog::Rejected}, Case{false, 0, QDialog::Rejected}}) {
        SCOPED_TRACE(c.modal);
        dialogs->Clear();
        QPrinter printer;
        QPrintDialog dialog(&printer);
        bool accepted = false;
        // The signal shows that the print dialog itself was accepted and took over its settings,
        // which the return value alone would not prove.
        QObject::connect(&dialog, &QDialog::accepted, [&] { accepted = true; });
        if (c.queue) dialogs->QueueModal(c.modal);
        EXPECT_EQ(ll.Engine().ExecDialog(dialog), c.result);
        auto modals = dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal);
        ASSERT_EQ(modals.size(), 1u);
        EXPECT_EQ(modals[0].text, kLLDialogFormClass);
        EXPECT_EQ(accepted, c.result == QDialog::Accepted);  // the dialog took its OK
        EXPECT_EQ(dialog.parentWidget(), nullptr);           // given back, not freed with the form
    }
}

// A suite name of its own lets the screenshots be selected apart from the other tests while they
// share the same fixture.
class LauncherScreenshots : public NbxLLTest {};

// The preview of a table list as the user sees it, shown through the dialogs service.
TEST_F(LauncherScreenshots, PreviewOfATableList) {
    // A variable that is not set and an empty one both skip the test, so an ordinary run writes no
    // pictures.
    const char* out = std::getenv("VELCON_SCREENSHOT_DIR");
    if (!out || !*out) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
    ASSERT_TRUE(rtl::ForceDirectories(out));
    CustomerTable& t = Customers(30);
    TNbxLL ll;
    ll.Table = &t;
    std::string saved;
    dialogs->QueueModal([&](vcl::TForm& form) {
        // A fixed size makes the pictures of different runs comparable.
        form.SetClientSize(860, 900);
        // Gives the preview up to 20 rounds of 20 ms, about 0.4 seconds, to lay out and paint
        // before it is grabbed.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QImage image = form.Dialog()->grab().toImage();
        saved = rtl::IncludeTrailingPathDelimiter(out) + "launcher-preview-table.png";
        EXPECT_TRUE(image.save(QString::fromStdString(saved)));
        // Counts the distinct colours on every second pixel in both directions, a quarter of the
        // image. An empty page would show just a few, while text with smoothed edges brings many
        // shades.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 8) << "the preview looks empty";
        return vcl::mrOk;
    });
    EXPECT_EQ(ll.PrintTable("testliste.xml", true, false, false), 0);
    // The path is set only inside the callback, so an empty one means that the preview form was
    // not shown.
    ASSERT_FALSE(saved.empty());
    std::cout << "screenshot: " << saved << std::endl;
}

}  // namespace
}  // namespace launcher
