// The engine against the recording back end: encodings, define calls per callback and row, the
// job loop and its ends, used names, targets and options, expressions and projects.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QPainter>
#include <cmath>
#include <limits>

#include "platform/report/RecordingBackend.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTest_testutil.h"
#include "platform/rtl/Files.h"

namespace report {
namespace {

using testing::TCustomerFeed;

// Numbers are encoded with five decimals and a point, rounded at the fifth: 2.000006 gives
// 2.00001, and -0.000001 loses its sign because nothing but zeros is left. Days count so that 1 is
// 31.12.1899 and 2 is 01.01.1900. EncodeDateYmd drops the time of day, while EncodeDateDays keeps
// it as the fraction. NaN becomes a plain "0", and day 3000000, past the year 9999, becomes an
// empty text.
TEST(ReportEncoding, ValuesAreEncodedWithoutTheLocale) {
    struct Case {
        const char* what;
        std::string got, want;
    } cases[] = {
        {"zero", EncodeNumber(0), "0.00000"},
        {"half", EncodeNumber(12.5), "12.50000"},
        {"negative", EncodeNumber(-3), "-3.00000"},
        {"no grouping", EncodeNumber(1234567.891), "1234567.89100"},
        {"negative zero after rounding", EncodeNumber(-0.000001), "0.00000"},
        {"rounded", EncodeNumber(2.000006), "2.00001"},
        {"not a number", EncodeNumber(std::numeric_limits<double>::quiet_NaN()), "0"},
        {"day 1", EncodeDateYmd(1), "18991231"},
        {"day 2", EncodeDateYmd(2), "19000101"},
        {"day 50000", EncodeDateYmd(50000), "20361121"},
        {"day 60000", EncodeDateYmd(60000), "20640408"},
        {"time of day ignored", EncodeDateYmd(45000.75), "20230315"},
        {"beyond the calendar", EncodeDateYmd(3e6), ""},
        {"date-time", EncodeDateDays(45000.5), "45000.50000"},
        {"date-time after 50000", EncodeDateDays(60000.25), "60000.25000"},
        {"true", EncodeBool(true), "1"},
        {"false", EncodeBool(false), "0"},
    };
    // The expectation does not stop the loop, so one run reports all failing cases, each by its
    // `what`.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

// DisplayText takes the encoded form and turns it into the shown one. With decimals of -1 a number
// shows without trailing zeros, so -3.00000 becomes -3. A fixed count rounds and keeps its zeros,
// and -0.001 at two decimals shows as 0,00 without a sign. A text that is no number passes
// unchanged. A day number shows a time when it has a fraction: 45000.5 ends in 12:00. In RTF, \par
// becomes a line break, \'df becomes ß, and a group opened with \* is left out.
TEST(ReportEncoding, ValuesShowAsGermanReportsShowThem) {
    struct Case {
        std::string value;
        std::uint32_t type;
        int decimals;
        std::string want;
    } cases[] = {
        {"12.50000", kTypeNumber, 2, "12,50"},
        {"-3.00000", kTypeNumber, -1, "-3"},
        {"1234567.89100", kTypeNumber, 1, "1234567,9"},
        {"-0.00100", kTypeNumber, 2, "0,00"},
        {"kein", kTypeNumber, 2, "kein"},
        {"20361121", kTypeDateYmd, -1, "21.11.2036"},
        {"", kTypeDateYmd, -1, ""},
        {"45000.00000", kTypeDateDays, -1, "15.03.2023"},
        {"45000.50000", kTypeDateDays, -1, "15.03.2023 12:00"},
        {"1", kTypeBool, -1, "Ja"},
        {"0", kTypeBool, -1, "Nein"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hallo \\b Welt\\b0\\par Stra\\'dfe \\{x\\}}", kTypeRtf,
         -1, "Hallo Welt\nStraße {x}"},
        {"{\\rtf1{\\*\\generator Writer;}Text}", kTypeRtf, -1, "Text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayText(c.value, c.type, c.decimals), c.want) << c.value;
}

// A family filter such as kTypeDate accepts both date encodings, whereas a filter naming one exact
// encoding rejects its sibling. VariableList relies on this to pick variables by type.
TEST(ReportEncoding, TypeFilterMatchesFamilies) {
    EXPECT_TRUE(TypeMatches(kTypeDateYmd, kTypeDate));
    EXPECT_TRUE(TypeMatches(kTypeDateDays, kTypeDate));
    EXPECT_FALSE(TypeMatches(kTypeNumber, kTypeDate));
    EXPECT_TRUE(TypeMatches(kTypeText, kTypeMaskNoRtf));
    EXPECT_TRUE(TypeMatches(kTypeDateYmd, kTypeMaskNoRtf));
    EXPECT_FALSE(TypeMatches(kTypeRtf, kTypeMaskNoRtf));
    EXPECT_TRUE(TypeMatches(kTypeDateYmd, kTypeDateYmd));
    EXPECT_FALSE(TypeMatches(kTypeDateDays, kTypeDateYmd));
}

// Common ground for the job tests: a new engine per test whose jobs all end in the recording back
// end, so the target strings are checked by the engine but no real output is produced.
class ReportJob : public ::testing::Test {
  protected:
    // The engine stores the plain pointer and does not own the back end. Tests that need a fresh
    // record therefore assign a new value to `rec` in place, which keeps this address valid.
    ReportJob() { engine.SetBackend(&rec); }
    // A list job to the recording back end, without a project file.
    int RunList() {
        TPrintJob job;
        job.kind = TProjectKind::List;
        job.mode = TPrintMode::Export;
        job.options.target = "PDF";
        return engine.Print(job);
    }
    // The target stays empty here; preview mode alone has to lead to "PRV", which the label test
    // checks through rec.target.
    int RunLabel() {
        TPrintJob job = {};
        job.kind = TProjectKind::Label;
        job.mode = TPrintMode::Preview;
        return engine.Print(job);
    }
    // Counts the fields callbacks that were made, not the rows handed over. The two differ when a
    // job ends between a callback and its row.
    int FieldsCalls() const {
        int n = 0;
        for (const auto& c : rec.calls)
            n += c.callback == TDefineKind::Fields;
        return n;
    }

    TReportEngine engine;
    TRecordingBackend rec;
    TCustomerFeed feed;
};

// The log pairs each define with the callback and row it came from, so a value recorded under the
// wrong row or with the wrong type changes the expected text.
TEST_F(ReportJob, EveryDefineCallIsRecordedPerCallbackAndRowWithItsType) {
    engine.OnDefineVariables = [](TReportEngine& e, TDefineCall&) {
        e.DefineVariable("Allgemein.Firma", "Muster GmbH");
        e.DefineVariable("Allgemein.Anzahl", EncodeNumber(2), kTypeNumber);
        e.DefineVariable("Allgemein.Heute", EncodeDateYmd(46037), kTypeDateYmd);
        e.DefineVariable("Allgemein.Jetzt", EncodeDateDays(46037.5), kTypeDateDays);
        e.DefineVariable("Allgemein.Euro", EncodeBool(true), kTypeBool);
        e.DefineVariable("Allgemein.Notiz", "{\\rtf1 x}", kTypeRtf);
    };
    // Lives outside the callback and is captured by reference, because it has to survive from one
    // fields call to the next.
    int row = 0;
    engine.OnDefineFields = [&](TReportEngine& e, TDefineCall& call) {
        e.DefineField("Pos.Nr", std::to_string(row + 1));
        e.DefineChartField("Pos.Menge", EncodeNumber(row), kTypeNumber);
        e.DeclareChartRow();
        // The increment comes after the defines, so they still use the current row. On the first
        // call row becomes 1 and the answer is false; on the second it becomes 2 and the answer is
        // true. A row that answers last record is itself still output.
        call.lastRecord = ++row == 2;
    };
    ASSERT_EQ(RunList(), kOk);
    EXPECT_EQ(rec.Log(),
              "variables 0: variable Allgemein.Firma = Muster GmbH (text)\n"
              "variables 0: variable Allgemein.Anzahl = 2.00000 (number)\n"
              "variables 0: variable Allgemein.Heute = 20260115 (date)\n"
              "variables 0: variable Allgemein.Jetzt = 46037.50000 (datetime)\n"
              "variables 0: variable Allgemein.Euro = 1 (bool)\n"
              "variables 0: variable Allgemein.Notiz = {\\rtf1 x} (rtf)\n"
              "fields 0: field Pos.Nr = 1 (text)\n"
              "fields 0: chartfield Pos.Menge = 0.00000 (number)\n"
              "fields 1: field Pos.Nr = 2 (text)\n"
              "fields 1: chartfield Pos.Menge = 1.00000 (number)\n");
    // The chart rows stay readable after the job. Each DeclareChartRow closed one row, so the
    // second row holds the single value of list row 1.
    ASSERT_EQ(engine.ChartRows().size(), 2u);
    EXPECT_EQ(engine.ChartRows()[1][0].value, "1.00000");
    EXPECT_EQ(rec.target, "PDF");
}

TEST_F(ReportJob, ListEndsOnTheLastRecordWithEveryRowHandedOver) {
    feed.count = 5;
    feed.InstallList(engine);
    ASSERT_EQ(RunList(), kOk);
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(FieldsCalls(), 5);
    // One variables call comes first, followed by five fields calls. The first of these reports 20
    // percent, one row of five.
    ASSERT_EQ(rec.calls.size(), 6u);
    EXPECT_EQ(rec.calls.front().callback, TDefineKind::Variables);
    EXPECT_EQ(rec.calls[1].progressPercent, 20);
    EXPECT_TRUE(rec.calls.back().lastRecord);
    EXPECT_EQ(rec.endedOk, 1);
    // Fields belong to their row: the fourth row's defines are the fourth customer's.
    auto row3 = rec.DefinesOf(TDefineKind::Fields, 3);
    ASSERT_FALSE(row3.empty());
    EXPECT_EQ(row3.front().value, "K0004");
}

// Three ways a host can fail to end a job, each with its own stop. Settings and callbacks carry
// over from one part to the next, while `rec` is replaced so that its counts start from nothing.
TEST_F(ReportJob, AJobThatNeverAnswersLastRecordEnds) {
    // Defines a row every time but never ends: the cap ends it.
    engine.Settings().maxRecords = 50;
    engine.OnDefineFields = [](TReportEngine& e, TDefineCall&) { e.DefineField("x", "1"); };
    EXPECT_EQ(RunList(), kErrNoLastRecord);
    // The cap counts rows handed over: rows 0 to 49 reach the back end before the job fails, and
    // End is still called, with ok false.
    EXPECT_EQ(rec.rows.size(), 50u);
    EXPECT_EQ(rec.endedFailed, 1);
    EXPECT_FALSE(ResultText(kErrNoLastRecord).empty());

    // Defines nothing and never ends (a host with nothing bound): it stops at once.
    rec = TRecordingBackend();
    // The cap of 50 still stands, but it is not what ends this job. A fields call that defines no
    // value and does not answer last record counts as no progress, so the job fails after one call
    // and before any row.
    engine.OnDefineFields = [](TReportEngine&, TDefineCall&) {};
    EXPECT_EQ(RunList(), kErrNoProgress);
    EXPECT_EQ(FieldsCalls(), 1);
    EXPECT_TRUE(rec.rows.empty());

    // A label job whose callback never ends it.
    rec = TRecordingBackend();
    // The cap applies to label jobs as well, counting labels in place of list rows.
    engine.Settings().maxRecords = 7;
    engine.OnDefineVariables = [](TReportEngine& e, TDefineCall&) { e.DefineVariable("a", "b"); };
    EXPECT_EQ(RunLabel(), kErrNoLastRecord);
    EXPECT_EQ(rec.rows.size(), 7u);
}

// The fields callback runs before its row goes to the back end. Cancelling at row 3 therefore
// shows four callbacks (rows 0 to 3) but three recorded rows (0 to 2).
TEST_F(ReportJob, CancelAtRowKGivesMinus99AndCallsNoFurtherRow) {
    feed.count = 10;
    feed.InstallList(engine);
    rec.cancelAtRow = 3;
    EXPECT_EQ(RunList(), kCancelled);
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FieldsCalls(), 4);
    EXPECT_EQ(rec.endedFailed, 1);
    // The running flag has to be cleared on this way out too, or the engine would refuse later
    // jobs as busy.
    EXPECT_FALSE(engine.Running());
}

TEST_F(ReportJob, ACallbackErrorEndsTheJobWithItsCode) {
    feed.count = 10;
    feed.InstallList(engine);
    // The feed's callback is copied before the member is overwritten, because the new callback
    // wraps it. The wrapper captures the copy by reference, so the copy must outlive the job.
    auto fields = engine.OnDefineFields;
    engine.OnDefineFields = [&](TReportEngine& e, TDefineCall& call) {
        fields(e, call);
        // A negative result is honoured before the row is handed over: row 2 has its values
        // defined but is not recorded, and Print returns -7 unchanged.
        if (call.row == 2) call.result = -7;
    };
    EXPECT_EQ(RunList(), -7);
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1}));
}

// A last-record answer in the variables call ends a list job before the first fields call. An
// empty table is thus a successful job, not one without progress.
TEST_F(ReportJob, AnEmptyListAnswersLastRecordBeforeAnyRow) {
    feed.count = 0;
    feed.InstallList(engine);
    EXPECT_EQ(RunList(), kOk);
    EXPECT_EQ(FieldsCalls(), 0);
    EXPECT_TRUE(rec.rows.empty());
}

// In a label job the variables callback plays the part of the row callback: it runs once per label
// and may define fields as well as variables. Those fields are recorded under the Variables
// callback, which is why label 1 has two defines.
TEST_F(ReportJob, ALabelJobCallsTheVariablesCallbackPerLabel) {
    int current = 0;
    engine.OnDefineVariables = [&](TReportEngine& e, TDefineCall& call) {
        e.DefineVariable("Allgemein.Firma", "Muster GmbH");
        if (current < 2) e.DefineField("Kunde.Nr", std::to_string(current + 1));  // the third label has none
        // SetLastRecord writes to the running define call, the same answer as call.lastRecord. The
        // counter is raised here, so the progress below counts the current label as done: 1 * 100
        // / 3 gives 33, and the third label gives 100.
        e.SetLastRecord(++current == 3);
        call.progressPercent = current * 100 / 3;
    };
    engine.OnDefineFields = [](TReportEngine&, TDefineCall&) { FAIL() << "a label job has no fields calls"; };
    ASSERT_EQ(RunLabel(), kOk);
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[0].progressPercent, 33);
    EXPECT_EQ(rec.calls[2].progressPercent, 100);
    EXPECT_TRUE(rec.calls[2].lastRecord);
    EXPECT_EQ(rec.DefinesOf(TDefineKind::Variables, 1).size(), 2u);
    // The fields of one label do not carry over to the next.
    EXPECT_TRUE(engine.FieldList().empty());
    EXPECT_EQ(rec.target, "PRV");
}

// The back end scripts the design pass, the used names and the chart answer, so a host's reaction
// to them can be tested without a project file.
TEST_F(ReportJob, DummyFlagUsedNamesAndChartUseAreScriptable) {
    rec.dummy = true;
    rec.chartFields = true;
    rec.usedNames = std::vector<std::string>{"Kunde.Nr", "Allgemein.Firma"};
    std::vector<std::string> answers;
    engine.Settings().varsCaseSensitive = false;
    engine.OnDefineVariables = [&](TReportEngine& e, TDefineCall& call) {
        // The expected answer "dummy 101" reads as: Allgemein.Firma is used, found despite its
        // different case because case sensitivity is off; Kunde.Name is not in the scripted names;
        // chart fields are used.
        answers.push_back(std::string(call.dummy ? "dummy " : "") +
                          (e.IsVariableUsed("ALLGEMEIN.firma") ? "1" : "0") +
                          (e.IsFieldUsed("Kunde.Name") ? "1" : "0") + (e.UsesChartFields() ? "1" : "0"));
    };
    engine.OnDefineFields = [](TReportEngine& e, TDefineCall& call) {
        e.DefineField("Kunde.Nr", "1");
        call.lastRecord = true;
    };
    ASSERT_EQ(RunList(), kOk);
    EXPECT_EQ(answers, (std::vector<std::string>{"dummy 101"}));
    EXPECT_TRUE(rec.calls.back().dummy);
    EXPECT_FALSE(engine.IsVariableUsed("Allgemein.Firma")) << "outside a job nothing is used";
}

// Here the back end leaves its used names unset, so the answers come from the project file.
// Allgemein.Firmenname is expected to count as used both as a variable and as a field.
TEST(ReportUsedNames, AProjectUsesTheNamesOfItsTextsAndColumns) {
    TReportEngine engine;
    TRecordingBackend rec;
    engine.SetBackend(&rec);
    engine.Settings().varsCaseSensitive = false;
    std::map<std::string, bool> used;
    engine.OnDefineVariables = [&](TReportEngine& e, TDefineCall&) {
        // The questions have to be asked inside the callback, since the used names belong to the
        // running job.
        for (const char* n : {"allgemein.firmenname", "Allgemein.Stichtag", "Allgemein.Benutzer"})
            used[std::string("var ") + n] = e.IsVariableUsed(n);
        for (const char* n : {"Kunde.Ort", "KUNDE.AKTIV", "Kunde.Strasse", "Allgemein.Firmenname"})
            used[std::string("field ") + n] = e.IsFieldUsed(n);
        // Ends the list in the variables call, so the test needs no fields callback and no rows.
        e.SetLastRecord(true);
    };
    TPrintJob job;
    job.projectFile = std::string(VELCON_TESTDATA_DIR) + "/report/kunden.xml";
    job.mode = TPrintMode::Export;
    job.options.target = "TXT";
    ASSERT_EQ(engine.Print(job), kOk);
    std::map<std::string, bool> want = {
        {"var allgemein.firmenname", true},   {"var Allgemein.Stichtag", true},
        {"var Allgemein.Benutzer", false},    {"field Kunde.Ort", true},
        {"field KUNDE.AKTIV", true},          {"field Kunde.Strasse", false},
        {"field Allgemein.Firmenname", true},
    };
    EXPECT_EQ(used, want);
}

// A target passes two checks: the engine must have it available, and the allowed list, when set,
// must contain it. Each refusal has its own code.
TEST_F(ReportJob, TargetsMustBeAvailableAndAllowed) {
    feed.count = 2;
    feed.InstallList(engine);
    EXPECT_EQ(engine.OptionString(TOptionString::ExportsAvailable), "PRN;PRV;PDF;TXT;CSV");
    // Narrowing drops what is not built; nothing can be added.
    engine.SetOptionString(TOptionString::ExportsAvailable, "PICTURE_BMP;PRN;TXT;PRN;FAX");
    // PICTURE_BMP and FAX are dropped as not built, and the second PRN is dropped as a duplicate.
    EXPECT_EQ(engine.OptionString(TOptionString::ExportsAvailable), "PRN;TXT");
    EXPECT_EQ(RunList(), kErrFormatUnavailable);
    EXPECT_EQ(rec.begun, 0) << "a refused job runs no callback";
    EXPECT_TRUE(rec.calls.empty());

    // Narrowing is measured against the built targets, not against the last setting, so the full
    // list brings PDF back. The next refusal is therefore about permission and no longer about
    // availability.
    engine.SetOptionString(TOptionString::ExportsAvailable, TReportEngine::BuiltTargets());
    engine.SetOptionString(TOptionString::ExportsAllowed, "PRN;PRV;TXT");
    EXPECT_EQ(RunList(), kErrTargetNotAllowed);
    // The job-options callback decides the target and the export parameters of the job.
    std::string seenFile;
    // The target is checked after this callback has run. PDF is still missing from the allowed
    // list, and the job passes because the callback has moved it to TXT.
    engine.OnJobOptions = [&](TReportEngine&, TJobOptions& o) {
        EXPECT_EQ(o.target, "PDF");
        o.target = "TXT";
        o.SetExportParameter("TXT", "Export.File", "x.txt");
    };
    EXPECT_EQ(RunList(), kOk);
    EXPECT_EQ(rec.target, "TXT");
    // An export job without a target is refused; no default takes its place.
    engine.OnJobOptions = [](TReportEngine&, TJobOptions& o) { o.target.clear(); };
    EXPECT_EQ(RunList(), kErrFormatUnavailable);
}

// The engine holds the state of one job at a time, so a Print from inside a callback returns
// kErrBusy at once and leaves the outer job to finish normally.
TEST_F(ReportJob, AJobInsideAJobIsRefused) {
    // Starts at a value other than the expected code, so the test fails if the callback does not
    // run.
    int inner = 1;
    engine.OnDefineVariables = [&](TReportEngine& e, TDefineCall& call) {
        TPrintJob job;
        job.mode = TPrintMode::Preview;
        inner = e.Print(job);
        call.lastRecord = true;
    };
    EXPECT_EQ(RunList(), kOk);
    EXPECT_EQ(inner, kErrBusy);
}

// The page count is scripted and independent of the single row. Each page raises OnPage with its
// number, from 1, and the name of the printer.
TEST_F(ReportJob, PageCallsNameThePrinter) {
    rec.pages = 3;
    rec.printerName = "Fax";
    feed.count = 1;
    feed.InstallList(engine);
    std::vector<std::string> pages;
    engine.OnPage = [&](TReportEngine&, TPageCall& p) {
        pages.push_back(std::to_string(p.page) + p.printerName);
    };
    ASSERT_EQ(RunList(), kOk);
    EXPECT_EQ(pages, (std::vector<std::string>{"1Fax", "2Fax", "3Fax"}));
}

// A name defined again replaces the value but keeps its first position. KUNDE.ORT overwrites
// Kunde.Ort, leaving two variables with Köln in front of Muster.
TEST(ReportDefines, NamesFollowTheCaseSettingAndKeepTheirPlace) {
    TReportEngine engine;
    EXPECT_EQ(engine.DefineVariable("", "x"), kErrBadName);
    engine.Settings().varsCaseSensitive = false;
    engine.DefineVariable("Kunde.Ort", "Berlin");
    engine.DefineVariable("Kunde.Name", "Muster");
    engine.DefineVariable("KUNDE.ORT", "Köln");
    auto vars = engine.VariableList(kTypeMaskNoRtf);
    ASSERT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars[0].value, "Köln");
    std::string result;
    std::uint32_t type = 0;
    EXPECT_EQ(engine.EvaluateExpression("kunde.name + \" in \" + kunde.ort", result, type), kOk);
    EXPECT_EQ(result, "Muster in Köln");
    EXPECT_EQ(type, kTypeText);

    // A second engine with the default setting, where names differ by case: kunde.ort does not
    // find Kunde.Ort, and the error text must contain the missing name.
    TReportEngine exact;
    exact.DefineVariable("Kunde.Ort", "Berlin");
    EXPECT_EQ(exact.EvaluateExpression("kunde.ort", result, type), kErrExpression);
    EXPECT_NE(exact.LastExprError().find("kunde.ort"), std::string::npos);
}

// Values are converted when they are defined, not when they are read. The first one was defined
// under the default settings and keeps its blanks although both settings change afterwards. CR LF
// counts as one break, so it gives one blank or one line feed, not two.
TEST(ReportDefines, LineBreaksAndTabsFollowTheSettings) {
    TReportEngine engine;
    engine.DefineVariable("a", "x\r\ny\tz");
    engine.Settings().convertCrLf = true;
    engine.Settings().tabStops = 1;
    engine.DefineVariable("b", "x\r\ny\rz\tw");
    engine.DefineVariable("r", "{\\rtf1 a\r\nb}", kTypeRtf);
    auto vars = engine.VariableList(kTypeText | kTypeRtf);
    ASSERT_EQ(vars.size(), 3u);
    EXPECT_EQ(vars[0].value, "x y z");
    EXPECT_EQ(vars[1].value, "x\ny\nz\tw");
    EXPECT_EQ(vars[2].value, "{\\rtf1 a\r\nb}") << "RTF is kept as given";
    EXPECT_EQ(engine.VariableList(kTypeMaskNoRtf).size(), 2u);
}

// The grammar knows names, quoted texts, numbers and plus. Two numbers are added; any other pair
// is joined as shown text, so Kunde.Name + 1 gives Muster1 and a joined date reads 15.01.2026. A
// name on its own keeps its encoded text and type. Minus, function calls, a plus without both
// operands and unknown names are errors.
TEST(ReportExpression, NamesLiteralsAndPlusOnly) {
    std::map<std::string, TExprValue> values = {
        {"Kunde.Name", {"Muster", kTypeText}},
        {"Kunde.Umsatz", {"10.50000", kTypeNumber}},
        {"Kunde.Seit", {"20260115", kTypeDateYmd}},
        {"Straße", {"Hauptstr. 1", kTypeText}},
    };
    // Returns a pointer into `values`, so the map has to outlive the lookup. A null pointer is how
    // a lookup reports an unknown name.
    TNameLookup lookup = [&](std::string_view n) -> const TExprValue* {
        auto it = values.find(std::string(n));
        return it == values.end() ? nullptr : &it->second;
    };
    struct Case {
        const char* expr;
        bool ok;
        std::string text;
        std::uint32_t type;
    } cases[] = {
        {"Kunde.Name", true, "Muster", kTypeText},
        {"\"Herr \" + Kunde.Name", true, "Herr Muster", kTypeText},
        {"\"Sag \"\"Hallo\"\"\"", true, "Sag \"Hallo\"", kTypeText},
        {"1 + 2.5", true, "3.50000", kTypeNumber},
        {"Kunde.Umsatz + 1", true, "11.50000", kTypeNumber},
        {"Kunde.Name + 1", true, "Muster1", kTypeText},
        {"\"seit \" + Kunde.Seit", true, "seit 15.01.2026", kTypeText},
        {"Straße", true, "Hauptstr. 1", kTypeText},
        {"Kunde.Seit", true, "20260115", kTypeDateYmd},
        {"", false, "", 0},
        {"Kunde.Name +", false, "", 0},
        {"+ Kunde.Name", false, "", 0},
        {"Kunde.Name Kunde.Name", false, "", 0},
        {"Kunde.Fehlt", false, "", 0},
        {"\"offen", false, "", 0},
        {"Kunde.Umsatz - 1", false, "", 0},
        {"System(\"rm -rf /\")", false, "", 0},
        {"Getenv(\"HOME\")", false, "", 0},
        {"1.2.3", false, "", 0},
    };
    for (const Case& c : cases) {
        TExprValue v;
        std::string error;
        bool ok = EvaluateExpression(c.expr, lookup, v, error);
        EXPECT_EQ(ok, c.ok) << c.expr;
        if (ok) {
            EXPECT_EQ(v.text, c.text) << c.expr;
            EXPECT_EQ(v.type, c.type) << c.expr;
        } else {
            // A failed evaluation must also give a reason, because hosts get nothing else to show.
            EXPECT_FALSE(error.empty()) << c.expr;
        }
    }
    std::string out, error;
    // A doubled opening brace stands for one literal brace, so the first {Kunde.Name} stays text
    // while the second is replaced. Numbers are put in as shown text, 10.50000 as 10,5. An opening
    // brace without its closing one makes the call fail.
    EXPECT_TRUE(ExpandPlaceholders("{{Kunde.Name}: {Kunde.Name}, {Kunde.Umsatz}", lookup, out, error));
    EXPECT_EQ(out, "{Kunde.Name}: Muster, 10,5");
    EXPECT_FALSE(ExpandPlaceholders("Seite {Seite", lookup, out, error));
}

// Gives each test a directory of its own for the project files it writes.
class ReportProjectFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name and the process id keep tests that run at the same time out of each
        // other's files.
        dir = std::string(VELCON_BINARY_DIR) + "/report-test/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(getpid()) + "/";
        rtl::ForceDirectories(dir);
        // Process ids come round again, so files of an earlier run may be lying here. Tests that
        // expect a project to be missing need the directory empty.
        for (const std::string& f : rtl::FindFiles(dir, "*"))
            rtl::DeleteFile(dir + f);
    }
    // Each call overwrites the same p.xml and leaves the reason of a failure in `error`.
    int Load(const std::string& text, TProject& p) {
        rtl::WriteFileAtomic(dir + "p.xml", text);
        return LoadProject(dir + "p.xml", p, error);
    }
    std::string dir, error;
};

// A file that does not exist and a file that cannot be used have different codes, so a host can
// offer to create the first without overwriting the second.
TEST_F(ReportProjectFiles, BrokenProjectsAreRefusedWithTheirReason) {
    TProject p;
    EXPECT_EQ(LoadProject(dir + "fehlt.xml", p, error), kErrProjectMissing);
    // Each text breaks one rule. Beside bad XML and unknown kinds there are less obvious cases: a
    // page 20 wide with margins of 10 and 10 leaves no room for content, "1.5mm" has text after
    // its number, and column expressions and placeholders are already checked on loading.
    const char* broken[] = {
        "<report",
        "<liste/>",
        "<report type=\"chart\"/>",
        "<report><page width=\"0\"/></report>",
        "<report><page width=\"20\" margin-left=\"10\" margin-right=\"10\"/></report>",
        "<report><page margin-left=\"breit\"/></report>",
        "<report type=\"label\"><label gap-x=\"1.5mm\"/></report>",
        "<report><columns><column title=\"a\" expr=\"\"/></columns></report>",
        "<report><columns><column title=\"a\" expr=\"x\" width=\"-1\"/></columns></report>",
        "<report><columns><column title=\"a\" expr=\"x\" align=\"justify\"/></columns></report>",
        "<report><columns><column title=\"a\" expr=\"x +\"/></columns></report>",
        "<report><header><line>{offen</line></header></report>",
        "<report type=\"label\"><label columns=\"0\"/></report>",
        "<report><names><field name=\"x\" type=\"blob\"/></names></report>",
    };
    for (const char* text : broken) {
        // Cleared each time, so the reason found below must come from this text and not from the
        // one before.
        error.clear();
        EXPECT_EQ(Load(text, p), kErrProjectInvalid) << text;
        EXPECT_NE(error.find("fehlerhaft"), std::string::npos) << text;
    }
    // An element without content is a valid project with default values. It loads into the same
    // `p` as the failed attempts, so nothing from them may show.
    EXPECT_EQ(Load("<report/>", p), kOk);
    EXPECT_EQ(p.pageWidth, 210);
}

TEST_F(ReportProjectFiles, SizesAreWrittenAndReadWithThePointWhateverTheLocale) {
    // Under a German desktop the C library's number calls write and read decimal commas.
    TProject p;
    ASSERT_EQ(Load("<report><page width=\"215.9\" height=\"279.4\" margin-left=\"12.5\" font-size=\"8.5\"/>"
                   "<columns><column title=\"a\" expr=\"x\" width=\"22.75\"/></columns></report>",
                   p),
              kOk)
        << error;
    // The comparison is exact on purpose: the value read must be the same double the compiler
    // makes of the literal, without a loss from parsing.
    EXPECT_EQ(p.pageWidth, 215.9);
    EXPECT_EQ(p.pageHeight, 279.4);
    EXPECT_EQ(p.marginLeft, 12.5);
    EXPECT_EQ(p.fontSize, 8.5);
    ASSERT_EQ(p.columns.size(), 1u);
    EXPECT_EQ(p.columns[0].width, 22.75);

    ASSERT_EQ(SaveProject(dir + "s.xml", p), kOk);
    std::string text;
    ASSERT_TRUE(rtl::ReadFileBytes(dir + "s.xml", text));
    // The saved text must show the short decimal form with a point, not a comma and not a long
    // binary expansion such as 215.90000000000001.
    for (const char* want :
         {"width=\"215.9\"", "margin-left=\"12.5\"", "font-size=\"8.5\"", "width=\"22.75\""})
        EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
    TProject back;
    ASSERT_EQ(LoadProject(dir + "s.xml", back, error), kOk) << error;
    EXPECT_EQ(back.pageWidth, 215.9);
    EXPECT_EQ(back.columns[0].width, 22.75);

    // A comma, as an earlier save on a German desktop wrote it, reads as well.
    ASSERT_EQ(Load("<report type=\"label\"><label width=\"63,5\" height=\"38.1\" gap-x=\"2,5\" gap-y=\"0.5\" "
                   "columns=\"3\" rows=\"7\"/></report>",
                   p),
              kOk)
        << error;
    // Comma and point may be mixed within one element: 63,5 and 38.1 both load as decimals.
    EXPECT_EQ(p.label.width, 63.5);
    EXPECT_EQ(p.label.height, 38.1);
    EXPECT_EQ(p.label.gapX, 2.5);
    EXPECT_EQ(p.label.gapY, 0.5);
}

// Follows a project through refusal, creation and refresh. Design runs the callbacks as a design
// pass without walking a table, so one fields call is enough to learn the names.
TEST_F(ReportProjectFiles, DesignListsEveryDefinedNameAndKeepsTheLayout) {
    TReportEngine engine;
    TCustomerFeed feed;
    feed.InstallList(engine);
    // Replaces the feed's fields callback alone; its variables callback stays and supplies the two
    // variables expected below.
    engine.OnDefineFields = [&](TReportEngine& e, TDefineCall& call) {
        EXPECT_TRUE(call.dummy);
        EXPECT_TRUE(e.IsFieldUsed("irgendwas")) << "a design pass wants every name";
        feed.DefineCustomer(e, 0);
        e.DefineChartField("Kunde.Monat", EncodeNumber(1), kTypeNumber);
        e.DeclareChartRow();
    };
    TDesignJob job;
    job.projectFile = dir + "neu.xml";
    job.title = "Kundenliste";
    // Without permission to create, a missing project is an error, and no file may be left behind.
    job.allowCreate = false;
    EXPECT_EQ(engine.Design(job), kErrProjectMissing);
    EXPECT_FALSE(rtl::FileExists(job.projectFile));
    job.allowCreate = true;
    ASSERT_EQ(engine.Design(job), kOk);

    TProject p;
    ASSERT_EQ(LoadProject(job.projectFile, p, error), kOk) << error;
    std::vector<std::string> names;
    for (const TNameEntry& n : p.names)
        names.push_back(std::string(n.kind == TNameKind::Variable ? "v "
                                    : n.kind == TNameKind::Field  ? "f "
                                                                  : "c ") +
                        n.name + " " + TypeName(n.type));
    // The names come grouped as variables, fields and chart fields, each group in the order of its
    // defines.
    EXPECT_EQ(names, (std::vector<std::string>{"v Allgemein.Firmenname text", "v Allgemein.Stichtag date",
                                               "f Kunde.Nr text", "f Kunde.Name text", "f Kunde.Ort text",
                                               "f Kunde.Umsatz number", "f Kunde.Seit date",
                                               "f Kunde.Aktiv bool", "c Kunde.Monat number"}));
    // Six columns for seven non-variable names: the chart field is listed but gets no column. A
    // title is the part of the name after the dot, number columns are aligned right, and the job
    // title becomes the header line.
    ASSERT_EQ(p.columns.size(), 6u);
    EXPECT_EQ(p.columns[3].title, "Umsatz");
    EXPECT_EQ(p.columns[3].align, TAlign::Right);
    EXPECT_EQ(p.header, (std::vector<std::string>{"Kundenliste"}));

    // A refresh keeps the layout someone made and brings the names up to date.
    p.columns.resize(1);
    p.columns[0].title = "Nummer";
    ASSERT_EQ(SaveProject(job.projectFile, p), kOk);
    // The second design defines fewer names than the first, to show that the stored list is
    // replaced rather than added to.
    engine.OnDefineFields = [](TReportEngine& e, TDefineCall&) { e.DefineField("Kunde.Nr", "1"); };
    ASSERT_EQ(engine.Design(job), kOk);
    ASSERT_EQ(LoadProject(job.projectFile, p, error), kOk);
    ASSERT_EQ(p.columns.size(), 1u);
    EXPECT_EQ(p.columns[0].title, "Nummer");
    // Two variables and the one remaining field; the other five fields and the chart field are
    // gone, while the hand-made column layout is untouched.
    EXPECT_EQ(p.names.size(), 3u);
    EXPECT_FALSE(engine.Running());
}

// A new label layout is built from the variables, one line each in the order of definition, with
// the name in braces as a placeholder to be filled when printing.
TEST_F(ReportProjectFiles, ANewLabelProjectGetsALineForEveryField) {
    TReportEngine engine;
    engine.OnDefineVariables = [](TReportEngine& e, TDefineCall&) {
        e.DefineVariable("Allgemein.Firma", "x");
        e.DefineVariable("Kunde.Name", "x");
        e.DefineVariable("Kunde.Ort", "x");
    };
    TDesignJob job;
    job.kind = TProjectKind::Label;
    job.projectFile = dir + "etikett.xml";
    ASSERT_EQ(engine.Design(job), kOk);
    TProject p;
    ASSERT_EQ(LoadProject(job.projectFile, p, error), kOk);
    EXPECT_EQ(p.kind, TProjectKind::Label);
    ASSERT_EQ(p.labelLines.size(), 3u);
    EXPECT_EQ(p.labelLines[1].text, "{Kunde.Name}");
}

}  // namespace
}  // namespace report
