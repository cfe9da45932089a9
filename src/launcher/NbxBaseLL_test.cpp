// The report base against the recording back end: the names and encodings of the define
// family, the export format test and what a refused export leaves behind.

#include <gtest/gtest.h>

#include "launcher/LauncherTest_testutil.h"

namespace launcher {
namespace {

using report::TDefineKind;
using report::TNameKind;

// Sends a define call through a whole print job instead of calling the engine directly, so the
// test sees the name, text and type that reach the back end after the prefix and encoding have
// been applied.
class NbxBaseLLTest : public testing::LauncherTest {
  protected:
    // Runs a list job whose variables callback runs `define` and ends the list at once; the
    // define calls of that callback.
    std::vector<report::TRecordingBackend::TDefine> Defines(const std::function<void(TNbxLL&)>& define) {
        TNbxLL ll;
        report::TRecordingBackend rec;
        ll.Engine().SetBackend(&rec);
        // With no table bound and a plain list run, the wrapper's variables callback defines its
        // general values and then calls this handler. The handler must set the last record itself,
        // because there is no table walk that could end the list.
        ll.OnDefineVariables = [&](TNbxLL& l, report::TDefineCall&) {
            define(l);
            l.SetLastRecord(true);
        };
        // A non-fatal check, since the fatal ASSERT form cannot be used in a function that returns
        // a value.
        EXPECT_EQ(ll.PrintList("testliste.xml", false, false), 0);
        std::vector<report::TRecordingBackend::TDefine> out;
        // The wrapper defines its own "Allgemein." values before the handler runs. rfind with
        // position 0 is a starts-with test, so those are dropped while "K.Ort" or a bare "Ort"
        // stays.
        for (const auto& d : rec.DefinesOf(TDefineKind::Variables, 0))
            if (d.name.rfind("Allgemein.", 0) != 0) out.push_back(d);
        return out;
    }
};

// Fields and chart fields are defined from the variables callback as well; the recorded name kind,
// not the callback, tells which family a call went through.
TEST_F(NbxBaseLLTest, EveryDefineOperationHandsItsValueInItsFixedEncoding) {
    // `name` is the full name as the engine gets it: prefix, dot, name, or the bare name for an
    // empty prefix. `text` is the encoded value, compared character for character.
    struct Case {
        const char* what;
        std::function<void(TNbxLL&)> define;
        TNameKind kind;
        const char* name;
        const char* text;
        std::uint32_t type;
    };
    // Numbers carry five decimals and a point, so 12.5 becomes "12.50000". Days count from
    // 30.12.1899: day 1 is 31.12.1899 and gives an empty text, day 2 is the first real date,
    // "19000101". A date drops its time part, so 60000.75 gives "20640408", while a date-time
    // keeps it as a plain day count and lets even day 0 through as "0.00000".
    const Case cases[] = {
        {"text", [](TNbxLL& l) { l.DefineVariable("Ort", "Köln", "Kunde"); }, TNameKind::Variable,
         "Kunde.Ort", "Köln", report::kTypeText},
        {"no prefix", [](TNbxLL& l) { l.DefineVariable("Ort", "Köln", ""); }, TNameKind::Variable, "Ort",
         "Köln", report::kTypeText},
        {"8-bit text", [](TNbxLL& l) { l.DefineAnsiVariable("Ort", rtl::AnsiString("Düren"), "K"); },
         TNameKind::Variable, "K.Ort", "Düren", report::kTypeText},
        {"number", [](TNbxLL& l) { l.DefineNumVariable("N", 12.5, "K"); }, TNameKind::Variable, "K.N",
         "12.50000", report::kTypeNumber},
        {"negative number", [](TNbxLL& l) { l.DefineNumVariable("N", -3, "K"); }, TNameKind::Variable, "K.N",
         "-3.00000", report::kTypeNumber},
        {"zero", [](TNbxLL& l) { l.DefineNumVariable("N", 0, "K"); }, TNameKind::Variable, "K.N", "0.00000",
         report::kTypeNumber},
        {"large number", [](TNbxLL& l) { l.DefineNumVariable("N", 1234567.891, "K"); }, TNameKind::Variable,
         "K.N", "1234567.89100", report::kTypeNumber},
        {"no date", [](TNbxLL& l) { l.DefineDateVariable("D", 0, "K"); }, TNameKind::Variable, "K.D", "",
         report::kTypeDateYmd},
        {"day 1", [](TNbxLL& l) { l.DefineDateVariable("D", 1, "K"); }, TNameKind::Variable, "K.D", "",
         report::kTypeDateYmd},
        {"day 2", [](TNbxLL& l) { l.DefineDateVariable("D", 2, "K"); }, TNameKind::Variable, "K.D",
         "19000101", report::kTypeDateYmd},
        // Past the old bound of day 50000 a date stays a date.
        {"day 50000", [](TNbxLL& l) { l.DefineDateVariable("D", 50000, "K"); }, TNameKind::Variable, "K.D",
         "20361121", report::kTypeDateYmd},
        {"day 60000", [](TNbxLL& l) { l.DefineDateVariable("D", 60000.75, "K"); }, TNameKind::Variable, "K.D",
         "20640408", report::kTypeDateYmd},
        {"date-time", [](TNbxLL& l) { l.DefineDateTimeVariable("T", 45000.5, "K"); }, TNameKind::Variable,
         "K.T", "45000.50000", report::kTypeDateDays},
        {"date-time without range test", [](TNbxLL& l) { l.DefineDateTimeVariable("T", 0, "K"); },
         TNameKind::Variable, "K.T", "0.00000", report::kTypeDateDays},
        {"true", [](TNbxLL& l) { l.DefineBoolVariable("B", true, "K"); }, TNameKind::Variable, "K.B", "1",
         report::kTypeBool},
        {"false", [](TNbxLL& l) { l.DefineBoolVariable("B", false, "K"); }, TNameKind::Variable, "K.B", "0",
         report::kTypeBool},
        {"rtf", [](TNbxLL& l) { l.DefineRTFVariable("R", "{\\rtf1 x}", "K"); }, TNameKind::Variable, "K.R",
         "{\\rtf1 x}", report::kTypeRtf},
        {"field", [](TNbxLL& l) { l.DefineField("F", "x", "K"); }, TNameKind::Field, "K.F", "x",
         report::kTypeText},
        {"number field", [](TNbxLL& l) { l.DefineNumField("F", 2.25, "K"); }, TNameKind::Field, "K.F",
         "2.25000", report::kTypeNumber},
        {"date field", [](TNbxLL& l) { l.DefineDateField("F", 60000, "K"); }, TNameKind::Field, "K.F",
         "20640408", report::kTypeDateYmd},
        {"date field day 1", [](TNbxLL& l) { l.DefineDateField("F", 1, "K"); }, TNameKind::Field, "K.F", "",
         report::kTypeDateYmd},
        {"bool field", [](TNbxLL& l) { l.DefineBoolField("F", true, "K"); }, TNameKind::Field, "K.F", "1",
         report::kTypeBool},
        {"rtf field", [](TNbxLL& l) { l.DefineRTFField("F", "{\\rtf1}", "K"); }, TNameKind::Field, "K.F",
         "{\\rtf1}", report::kTypeRtf},
        {"chart field", [](TNbxLL& l) { l.DefineChartField("C", "Mai", "K"); }, TNameKind::ChartField, "K.C",
         "Mai", report::kTypeText},
        {"number chart field", [](TNbxLL& l) { l.DefineNumChartField("C", 7, "K"); }, TNameKind::ChartField,
         "K.C", "7.00000", report::kTypeNumber},
        {"date chart field", [](TNbxLL& l) { l.DefineDateChartField("C", 2, "K"); }, TNameKind::ChartField,
         "K.C", "19000101", report::kTypeDateYmd},
        // The report target of the tables takes the same ways.
        {"target date",
         [](tables::TReportTarget& l) { l.DefineVariable("D", tables::TReportValue::Date(2), "K"); },
         TNameKind::Variable, "K.D", "19000101", report::kTypeDateYmd},
        {"target number field",
         [](tables::TReportTarget& l) { l.DefineField("F", tables::TReportValue::Number(1.5), "K"); },
         TNameKind::Field, "K.F", "1.50000", report::kTypeNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto defines = Defines(c.define);
        // Exactly one define per operation: this catches a call that hands over nothing or twice,
        // and it must be fatal because the lines below read the first entry.
        ASSERT_EQ(defines.size(), 1u);
        EXPECT_EQ(defines[0].kind, c.kind);
        EXPECT_EQ(defines[0].name, c.name);
        EXPECT_EQ(defines[0].value, c.text);
        EXPECT_EQ(defines[0].type, c.type);
    }
}

// The format test decides whether an export may start, so a partial match would let a job begin in
// a format the engine does not write.
TEST(ExportFormatAvailable, MatchesWholeEntriesOnly) {
    struct Case {
        const char* list;
        const char* format;
        bool available;
    };
    // A plain substring search would fail here: it would find "PD" in "PDF", "PDF" in "PDFX" and
    // "PICTURE" in "PICTURE_MULTITIFF". An empty format matches nothing, and an empty list offers
    // nothing.
    const Case cases[] = {
        {"PDF;TXT", "PDF", true},  // the first entry counts too
        {"PRN;PRV;PDF", "PDF", true},
        {"PRN;PRV;PDF", "pdf", true},
        {"PRN;PRV;PDF", "PD", false},  // no prefix of an entry
        {"PRN;PRV;PDFX", "PDF", false},
        {"PRN;PRV;PDF", "", false},
        {"", "PDF", false},
        {"TXT;PICTURE_MULTITIFF", "PICTURE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.format);
        EXPECT_EQ(ExportFormatAvailable(c.list, c.format), c.available);
    }
}

// Covers the three grounds for refusal: no format, no file name, and a format that is not a whole
// entry of the engine's list.
TEST_F(NbxBaseLLTest, RefusedExportAnswersMinus210AndLeavesTheStateAsItWas) {
    struct Case {
        const char* available;
        const char* format;
        const char* file;
    };
    // Only one thing is wrong in each row. "PDF" is refused in the last one solely because that
    // row's list lacks it.
    const Case cases[] = {
        {"PRN;PRV;PDF;TXT", "", "x.pdf"},
        {"PRN;PRV;PDF;TXT", "PDF", ""},
        {"PRN;PRV;PDF;TXT", "PICTURE_MULTITIFF", "x.tif"},  // not built by this engine
        {"PRN;PRV;PDF;TXT", "PD", "x.pdf"},
        {"PRN;PRV;TXT", "PDF", "x.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " into " + c.file);
        TNbxLL ll;
        report::TRecordingBackend rec;
        ll.Engine().SetBackend(&rec);
        // Sets the list of available formats per case, so the outcome does not depend on what the
        // engine offers by itself.
        ll.Engine().SetOptionString(report::TOptionString::ExportsAvailable, c.available);
        int handlerCalls = 0;
        ll.Engine().OnJobOptions = [&](report::TReportEngine&, report::TJobOptions&) { ++handlerCalls; };
        // An empty file name is passed on as it is and not through File, so that the export really
        // sees an empty name.
        EXPECT_EQ(ll.Export(0, kLLProjectList, File("testliste.xml"), false, kLLBoxNormal, nullptr, "Druck",
                            c.format, *c.file ? File(c.file) : std::string()),
                  kLLErrExportFormat);
        // The refusal has to come before the back end starts a job.
        EXPECT_EQ(rec.begun, 0);
        // A leftover format would do harm later: the wrapper's Print turns any job into an export
        // while this field is filled.
        EXPECT_EQ(ll.ExportTyp(), "");
        EXPECT_EQ(ll.ExportFileName(), "");
        ASSERT_TRUE(ll.Engine().OnJobOptions);  // the host's handler is still there
        report::TJobOptions options;
        // Calling the handler by hand shows that it is the one set above. The count of exactly 1
        // also shows that the refused export did not call it: 0 calls before, 1 from here.
        ll.Engine().OnJobOptions(ll.Engine(), options);
        EXPECT_EQ(handlerCalls, 1);
    }
}

// The counterpart to the refused export: no recording back end is set, so the job has to produce a
// real file on disk.
TEST_F(NbxBaseLLTest, ExportWritesTheFileNamedByFolderAndNameAndPutsTheHostsHandlerBack) {
    TNbxLL ll;
    // Ends the list in its first variables callback; the exported document has no rows, which is
    // enough to create the file.
    ll.OnDefineVariables = [](TNbxLL& l, report::TDefineCall&) { l.SetLastRecord(true); };
    int hostCalls = 0;
    ll.Engine().OnJobOptions = [&](report::TReportEngine&, report::TJobOptions&) { ++hostCalls; };
    EXPECT_EQ(ll.Export(0, kLLProjectList, File("testliste.xml"), false, kLLBoxNormal, nullptr, "Druck",
                        "TXT", File("liste.txt")),
              0);
    EXPECT_TRUE(rtl::FileExists(File("liste.txt")));
    // Checked before the manual call below, which raises the same counter.
    EXPECT_EQ(hostCalls, 0);  // the export's own handler ran in its place
    EXPECT_EQ(ll.ExportTyp(), "");
    EXPECT_EQ(ll.ExportFileName(), "");
    report::TJobOptions options;
    // After the export the engine's handler slot must hold the host's function again, so this one
    // call takes the count from 0 to 1.
    ll.Engine().OnJobOptions(ll.Engine(), options);
    EXPECT_EQ(hostCalls, 1);
}

}  // namespace
}  // namespace launcher
