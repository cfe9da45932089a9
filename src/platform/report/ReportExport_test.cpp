// The built back ends over a list of 30 customers: a PDF read back with pdftotext, a TXT export
// against its golden file, CSV quoting, the preview's pages and a screenshot of it under Xvfb.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinterInfo>
#include <QSet>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/report/ReportBackends.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTest_testutil.h"
#include "platform/rtl/Files.h"

namespace report {
namespace {

using testing::TCustomerFeed;

// Resolves a name inside the report folder of the source test data; projects and golden files are
// read from there, while what the tests produce goes to dir under the binary folder.
std::string Testdata(const std::string& name) {
    return std::string(VELCON_TESTDATA_DIR) + "/report/" + name;
}

std::string ReadAll(const std::string& file) {
    std::string s;
    rtl::ReadFileBytes(file, s);
    return s;
}

// The text of a PDF as poppler's pdftotext reads it ("" when the tool is missing).
std::string PdfText(const std::string& pdf) {
    // The text file is written next to the PDF, so it lands in the test's own folder. The single
    // quotes keep a path with blanks as one shell argument, and -layout keeps the cells of a row
    // on one line, with blanks between them.
    const std::string txt = pdf + ".txt";
    const std::string cmd = "pdftotext -layout '" + pdf + "' '" + txt + "'";
    if (std::system(cmd.c_str()) != 0) return "";
    return ReadAll(txt);
}

// Steps on by one character, so overlapping hits count too: "aa" in "aaa" gives 2. The text to
// find must not be empty.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

class ReportExport : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureApplication();
        // Test name and process id make the folder unique, so tests running in parallel cannot
        // overwrite each other's files.
        dir = std::string(VELCON_BINARY_DIR) + "/report-test/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
              std::to_string(getpid()) + "/";
        rtl::ForceDirectories(dir);
        // Process ids come round again, so a folder of an earlier run may still hold files. They
        // are removed first, or a FileExists check could pass on a stale one.
        for (const std::string& f : rtl::FindFiles(dir, "*"))
            rtl::DeleteFile(dir + f);
        engine.Settings().varsCaseSensitive = false;
        // Installs the feed for every test; a test that needs other data assigns its own callbacks
        // afterwards.
        feed.InstallList(engine);
    }
    // Builds the job without running it, so a test can still change single options before Print.
    // The export parameters are stored per target, and dir already ends in a slash, ready for the
    // file name.
    TPrintJob Export(const std::string& target, const std::string& file,
                     const std::string& project = "kunden.xml") {
        TPrintJob job;
        job.projectFile = Testdata(project);
        job.mode = TPrintMode::Export;
        job.title = "Kundenliste";
        job.options.target = target;
        job.options.SetExportParameter(target, "Export.Quiet", "1");
        job.options.SetExportParameter(target, "Export.Path", dir);
        job.options.SetExportParameter(target, "Export.File", file);
        return job;
    }

    std::string dir;
    TReportEngine engine;
    TCustomerFeed feed;
};

TEST_F(ReportExport, PdfOfThirtyRowsReadsBackWithEveryRow) {
    int pageCalls = 0;
    engine.OnPage = [&](TReportEngine&, TPageCall& p) {
        ++pageCalls;
        // An ASSERT inside a lambda leaves only the lambda, not the test. Here that is enough to
        // keep the drawText below from using a null painter.
        ASSERT_NE(p.painter, nullptr);
        EXPECT_TRUE(p.printerName.empty());
        p.painter->drawText(0, 100, "@@Seitenaufruf@@");  // what a host writes on the page
    };
    ASSERT_EQ(engine.Print(Export("PDF", "kunden.pdf")), kOk) << engine.LastError();
    ASSERT_TRUE(rtl::FileExists(dir + "kunden.pdf"));
    // The .part name belongs to an unfinished export; after a successful one only the final name
    // may exist.
    EXPECT_FALSE(rtl::FileExists(dir + "kunden.pdf.part"));
    // rfind with position 0 looks only at the start of the file, so the result is 0 for a PDF
    // signature there and npos otherwise.
    EXPECT_EQ(ReadAll(dir + "kunden.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pageCalls, 1);

    const std::string text = PdfText(dir + "kunden.pdf");
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) missing or failed";
    EXPECT_NE(text.find("Kundenliste Muster GmbH"), std::string::npos) << text;
    EXPECT_NE(text.find("Stand 31.12.2026"), std::string::npos);
    EXPECT_NE(text.find("Seite 1 von 1"), std::string::npos);
    EXPECT_NE(text.find("@@Seitenaufruf@@"), std::string::npos);
    // Exactly one hit per customer number: 0 would be a lost row, 2 a row printed twice.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Count(text, feed.Nr(i)), 1) << feed.Nr(i);
    // One row read across: number, name and place, amount with a decimal comma, date, boolean.
    EXPECT_NE(text.find("K0002"), std::string::npos);
    EXPECT_NE(text.find("Kunde 2, Köln"), std::string::npos);
    EXPECT_NE(text.find("2501,00"), std::string::npos);
    EXPECT_NE(text.find("02.01.2026"), std::string::npos);
    EXPECT_NE(text.find("Nein"), std::string::npos);
}

TEST_F(ReportExport, LongListsBreakIntoPagesWithoutLosingARow) {
    // SetUp has already installed the feed, so the callbacks have to read count while printing for
    // this to take effect.
    feed.count = 150;
    std::vector<int> pages;
    engine.OnPage = [&](TReportEngine&, TPageCall& p) { pages.push_back(p.page); };
    ASSERT_EQ(engine.Print(Export("PDF", "lang.pdf")), kOk);
    // With fewer than two pages there would be no break to test and the checks below would prove
    // nothing.
    ASSERT_GE(pages.size(), 2u);
    const std::string text = PdfText(dir + "lang.pdf");
    ASSERT_FALSE(text.empty());
    // Rows next to a page break are the ones at risk: dropped at the foot they count 0, repeated
    // on the next page 2. The blank after the number demands that the number ends there.
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(Count(text, feed.Nr(i) + " "), 1) << feed.Nr(i);
    // The number of OnPage calls serves as the expected total, so the printed "Seite n von n" and
    // the callbacks have to agree.
    const std::string last = "Seite " + std::to_string(pages.size()) + " von " + std::to_string(pages.size());
    EXPECT_NE(text.find(last), std::string::npos);
    EXPECT_EQ(Count(text, "Kundenliste Muster GmbH"), static_cast<int>(pages.size()))
        << "the header on every page";
}

TEST_F(ReportExport, TxtEqualsTheGoldenFile) {
    ASSERT_EQ(engine.Print(Export("TXT", "kunden.txt")), kOk) << engine.LastError();
    const std::string got = ReadAll(dir + "kunden.txt");
    // Compares the whole content, so padding and line ends count as well. An intended change to
    // the TXT layout or to kunden.xml needs a new golden file.
    EXPECT_EQ(got, ReadAll(Testdata("kunden.txt"))) << got;
}

TEST_F(ReportExport, CsvQuotesWhatWouldBreakItsCells) {
    feed.count = 1;
    // Replaces the feed's rows with one whose values are awkward for CSV: a separator, quotes, a
    // negative number and an empty date.
    engine.OnDefineFields = [](TReportEngine& e, TDefineCall& call) {
        e.DefineField("Kunde.Nr", "K;1");
        e.DefineField("Kunde.Name", "Der \"Laden\"");
        e.DefineField("Kunde.Ort", "Ulm");
        e.DefineField("Kunde.Umsatz", EncodeNumber(-1.5), kTypeNumber);
        e.DefineField("Kunde.Seit", "", kTypeDateYmd);
        e.DefineField("Kunde.Aktiv", "1", kTypeBool);
        call.lastRecord = true;
    };
    ASSERT_EQ(engine.Print(Export("CSV", "kunden.csv")), kOk);
    // The separator in K;1 forces quotes around the cell. Name and place are joined into one cell
    // first, then its inner quotes are doubled. -1.5 is shown as -1,50, the empty date leaves an
    // empty cell between two separators, and the boolean 1 reads Ja.
    EXPECT_EQ(ReadAll(dir + "kunden.csv"),
              "Nr;Name;Umsatz;Seit;Aktiv\r\n"
              "\"K;1\";\"Der \"\"Laden\"\", Ulm\";-1,50;;Ja\r\n");
}

TEST_F(ReportExport, ALabelProjectPrintsOneLabelPerVariablesCall) {
    int current = 0;
    engine.OnDefineVariables = [&](TReportEngine& e, TDefineCall& call) {
        e.DefineVariable("Kunde.Name", "Kunde " + std::to_string(current + 1));
        e.DefineVariable("Kunde.Strasse", "Weg " + std::to_string(current + 1));
        e.DefineField("Kunde.PLZ", "5067" + std::to_string(current));
        e.DefineField("Kunde.Ort", "Köln");
        // Increments after the values above were built from the old count: the calls see 0, 1 and
        // 2 and give Kunde 1 to Kunde 3. On the third call the count reaches 3 and ends the job.
        call.lastRecord = ++current == 3;
    };
    ASSERT_EQ(engine.Print(Export("TXT", "etiketten.txt", "etiketten.xml")), kOk) << engine.LastError();
    EXPECT_EQ(ReadAll(dir + "etiketten.txt"),
              "Kunde 1\r\nWeg 1\r\n50670 Köln\r\n\r\n"
              "Kunde 2\r\nWeg 2\r\n50671 Köln\r\n\r\n"
              "Kunde 3\r\nWeg 3\r\n50672 Köln\r\n\r\n");
    // The callback shares this counter by reference. Left at 3, the next job would count on to 4
    // and never meet the condition that flags the last record.
    current = 0;
    ASSERT_EQ(engine.Print(Export("PDF", "etiketten.pdf", "etiketten.xml")), kOk);
    const std::string text = PdfText(dir + "etiketten.pdf");
    EXPECT_NE(text.find("Weg 3"), std::string::npos) << text;
}

TEST_F(ReportExport, FailedExportsLeaveNoFileBehind) {
    // No file named: refused before any callback.
    TPrintJob job = Export("PDF", "");
    bool called = false;
    engine.OnDefineVariables = [&](TReportEngine&, TDefineCall&) { called = true; };
    EXPECT_EQ(engine.Print(job), kErrNoExportFile);
    EXPECT_FALSE(called);

    // Puts the feed's callbacks back in place of the probe above.
    feed.InstallList(engine);
    job = Export("PDF", "kunden.pdf");
    // Overrides the path set by Export with a folder nobody created, so the back end cannot open
    // its file.
    job.options.SetExportParameter("PDF", "Export.Path", dir + "fehlt/");
    EXPECT_EQ(engine.Print(job), kErrWriteFailed);
    EXPECT_FALSE(rtl::FileExists(dir + "fehlt/kunden.pdf.part"));

    // A row that does not evaluate ends the job, and no half list is written.
    feed.InstallList(engine);
    // Only Kunde.Nr is defined, so the list's other columns refer to unknown names and their
    // evaluation fails.
    engine.OnDefineFields = [](TReportEngine& e, TDefineCall& call) {
        e.DefineField("Kunde.Nr", "1");
        call.lastRecord = true;
    };
    EXPECT_EQ(engine.Print(Export("TXT", "halb.txt")), kErrExpression);
    EXPECT_FALSE(rtl::FileExists(dir + "halb.txt"));

    job = Export("PDF", "x.pdf", "fehlt.xml");
    EXPECT_EQ(engine.Print(job), kErrProjectMissing);
}

TEST_F(ReportExport, PrintingWithoutAPrinterFails) {
    // With a real printer the job below would go out on paper instead of failing, hence the skip.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    TPrintJob job;
    job.projectFile = Testdata("kunden.xml");
    job.mode = TPrintMode::Printer;
    EXPECT_EQ(engine.Print(job), kErrNoPrinter);
    EXPECT_EQ(engine.PrinterSetup(job.projectFile, nullptr), kErrNoPrinter);
}

TEST_F(ReportExport, PreviewShowsEveryPageAndRaisesThePageCalls) {
    feed.count = 150;
    int pageCalls = 0;
    engine.OnPage = [&](TReportEngine&, TPageCall& p) {
        ++pageCalls;
        // Unlike the PDF export, the preview raises the page call without a painter, so a host's
        // OnPage has to check for null before drawing.
        EXPECT_EQ(p.painter, nullptr);
    };
    int pages = 0;
    std::string title;
    engine.SetPreviewPresenter([&](QDialog& d) {
        // Counts pages by labels, which works as long as the dialog holds one QLabel per page and
        // no others. A further label in the dialog would break the comparison with pageCalls.
        pages = static_cast<int>(d.findChildren<QLabel*>().size());
        title = d.windowTitle().toStdString();
    });
    TPrintJob job;
    job.projectFile = Testdata("kunden.xml");
    job.mode = TPrintMode::Preview;
    job.title = "Vorschau";
    ASSERT_EQ(engine.Print(job), kOk);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(pageCalls, pages);
    EXPECT_EQ(title, "Vorschau");
}

// Run by report_screenshots under Xvfb (VELCON_SCREENSHOT_DIR names the folder).
class ReportScreenshots : public ReportExport {};

TEST_F(ReportScreenshots, PreviewOfTheCustomerList) {
    const char* out = std::getenv("VELCON_SCREENSHOT_DIR");
    // An unset and an empty variable both skip the test, so an ordinary run needs no display
    // folder.
    if (!out || !*out) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
    ASSERT_TRUE(rtl::ForceDirectories(out));
    std::string saved;
    engine.SetPreviewPresenter([&](QDialog& d) {
        d.resize(860, 900);
        d.show();
        // Gives the dialog up to 20 rounds of at most 20 ms each to handle its pending show,
        // resize and paint events before the picture is taken.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QImage image = d.grab().toImage();
        saved = rtl::IncludeTrailingPathDelimiter(out) + "report-preview-list.png";
        ASSERT_TRUE(image.save(QString::fromStdString(saved)));
        // Samples every second pixel in both directions, a quarter of the image: 430 by 450 points
        // for 860 by 900. A blank page has only a few colours, while smoothed text brings many
        // shades.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 8) << "the preview looks empty";
        d.close();
    });
    TPrintJob job;
    job.projectFile = Testdata("kunden.xml");
    job.mode = TPrintMode::Preview;
    job.title = "Vorschau Kundenliste";
    ASSERT_EQ(engine.Print(job), kOk);
    // Catches a presenter that was never called; the ASSERT inside it could not fail in that case.
    ASSERT_FALSE(saved.empty());
    std::cout << "screenshot: " << saved << std::endl;
}

// On paper a fax or mail driver reads "@@" commands: values lose their marks there, the
// project's own texts keep theirs; a file keeps every value as it is.
TEST_F(ReportExport, ValuesCarryNoDriverMarksOntoPaper) {
    // Stands in for a real back end: it records the laid-out texts instead of writing them, and
    // lets each case choose whether driver marks are cut.
    class PaperLike : public TLayoutBackend {
      public:
        explicit PaperLike(bool cut) : cut_(cut) {}
        bool CutsDriverMarks() const override { return cut_; }
        int Output(TContext&, const TLaidOut& laid) override {
            // Copied into members, so the test can compare them after Print has returned. The
            // header is expanded as page 1 of 1.
            header = PageTexts(laid, laid.project.header, 1, 1);
            rows = laid.rows;
            return kOk;
        }
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> rows;

      private:
        bool cut_;
    };
    // Both texts mix marks of the project with a value that brings its own. The column joins them
    // in one expression, so cutting the finished cell would also hit the project's marks; the
    // value has to be cut before the join.
    rtl::WriteFileAtomic(dir + "befehle.xml", R"(<report type="list">
  <header><line>@@ed{Allgemein.Betreff}@@</line></header>
  <columns><column title="An" width="80" expr="&quot;@@aa&quot; + Kunde.Mail + &quot;@@&quot;"/></columns>
</report>)");
    engine.OnDefineVariables = [](TReportEngine& e, TDefineCall&) {
        e.DefineVariable("Allgemein.Betreff", "Rechnung @@aaboese@example.org@@ 7");
    };
    engine.OnDefineFields = [](TReportEngine& e, TDefineCall& call) {
        e.DefineField("Kunde.Mail", "info@meier.de@@@aaboese@example.org");
        call.lastRecord = true;
    };
    struct Case {
        bool cut;
        const char* header;
        const char* cell;
    };
    // On paper a run of marks in a value shrinks to a single @: two become one in the header, and
    // three become one in the cell. Taking away just one pair's worth from three could leave a new
    // mark. The single @ within a mail address stays.
    const Case cases[] = {
        {true, "@@edRechnung @aaboese@example.org@ 7@@", "@@aainfo@meier.de@aaboese@example.org@@"},
        {false, "@@edRechnung @@aaboese@example.org@@ 7@@", "@@aainfo@meier.de@@@aaboese@example.org@@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut ? "paper" : "file");
        PaperLike backend(c.cut);
        engine.SetBackend(&backend);
        TPrintJob job;
        job.projectFile = dir + "befehle.xml";
        ASSERT_EQ(engine.Print(job), kOk);
        EXPECT_EQ(backend.header, (std::vector<std::string>{c.header}));
        ASSERT_EQ(backend.rows.size(), 1u);
        EXPECT_EQ(backend.rows[0], (std::vector<std::string>{c.cell}));
    }
    // The back ends were locals of the loop and are gone by now, so the engine must not keep a
    // pointer to the last one.
    engine.SetBackend(nullptr);
}

}  // namespace
}  // namespace report
