// The register's report hooks in a real list and label run: the row's record set, the library's
// sets of customer, representative and agent, the document's own set on labels, and the sort
// order a project list names.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "launcher/NbxL13.h"
#include "platform/report/RecordingBackend.h"
#include "platform/report/ReportTest_testutil.h"
#include "platform/rtl/Files.h"

namespace documents {
namespace {

class TReportLibrary : public testing::TDokLibrary {
  public:
    std::vector<std::string> sets;
    void BraskoDefineAdrVars(runtime::TReportObject* report, const std::string& key,
                             const std::string& prefix) override {
        // A missing report handle is written into the line, so an entry made without one no longer
        // equals the expected text and the search for it fails.
        sets.push_back("Adr " + prefix + " " + key + (report ? "" : " (no report)"));
    }
    void BraskoDefinePersVars(runtime::TReportObject*, const std::string& key,
                              const std::string& prefix) override {
        sets.push_back("Pers " + prefix + " " + key);
    }
    void BraskoDefineDokVars(runtime::TReportObject*, const std::string& key,
                             const std::string& prefix) override {
        sets.push_back("Dok " + prefix + " " + key);
    }
};

// Gives each test a register holding an offer and a text, with the two report layouts copied to
// the folder the run reads them from.
class TabDokReportTest : public testing::RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        for (const char* f : {"dokliste.xml", "doketiketten.xml"})
            rtl::CopyFile(std::string(VELCON_TESTDATA_DIR) + "/documents/" + f, services.dir + f, false);
        report::testing::EnsureApplication();
        t = OpenRegister();
        t->SetSpeedMode(true);
        // The columns are kind, name, customer, representative and agent. The offer fills all
        // five; the text has only a customer, so its other keys reach the library blank.
        const char* rows[][5] = {{"1", "AV90001", "00123", "7", "00042"}, {"8", "00000001", "00777", "", ""}};
        for (auto& r : rows) {
            ASSERT_TRUE(t->AppendBlank());
            t->ReplaceString("ID", r[0]);
            t->ReplaceString("NAME", r[1]);
            t->ReplaceString("KUNDE", r[2]);
            t->ReplaceString("PERSNR", r[3]);
            t->ReplaceString("EXTADR", r[4]);
        }
        ASSERT_TRUE(t->Commit());
        t->SetSpeedMode(false);
        ASSERT_TRUE(t->SetOrder(kTagSIDNAME));
        // Both rows have a kind and so pass this filter, which keeps the two of them in the
        // printed list.
        ASSERT_TRUE(t->QueryByString("ID<>\" \"", ""));
    }
    std::unique_ptr<TNbxDokumentTable> t;
    TReportLibrary reportLib;
};

TEST_F(TabDokReportTest, ListAndLabelRunsDefineTheRowAndTheLibrarysSets) {
    {
        launcher::TNbxLL ll;
        report::TRecordingBackend rec;
        ll.Engine().SetBackend(&rec);
        ll.Table = t.get();
        ASSERT_EQ(ll.PrintList("dokliste.xml", false, false), 0);
        std::vector<std::string> names;
        // Dummy defines are passed over, so names holds just the values taken from printed rows,
        // in their order.
        for (const auto& d : rec.defines)
            if (d.name == "Dokument.Name" && !d.dummy) names.push_back(d.value);
        EXPECT_EQ(names, (std::vector<std::string>{"AV90001", "00000001"}));
        // Per row: customer, representative and agent; no document set outside labels.
        auto has = [&](const std::string& set) {
            return std::find(reportLib.sets.begin(), reportLib.sets.end(), set) != reportLib.sets.end();
        };
        for (const char* set : {"Adr Kunde 00123", "Pers Dokument.Vertreter 7",
                                "Adr Dokument.Vermittler 00042", "Adr Kunde 00777"})
            EXPECT_TRUE(has(set)) << set;
        // A document set starts its line with "Dok ", and rfind from position 0 tests exactly that
        // start. "Adr Dokument.Vermittler 00042" therefore does not count as one.
        for (const auto& s : reportLib.sets)
            EXPECT_EQ(s.rfind("Dok ", 0), std::string::npos) << s;
    }
    // Emptied so that the checks below see the label run alone and not entries left by the list
    // run.
    reportLib.sets.clear();
    launcher::TNbxLL ll;
    report::TRecordingBackend rec;
    ll.Engine().SetBackend(&rec);
    ll.Table = t.get();
    ASSERT_EQ(ll.PrintLabel("doketiketten.xml", false, false), 0);
    // On labels the offer brings its own set; a text does not.
    EXPECT_NE(std::find(reportLib.sets.begin(), reportLib.sets.end(), "Dok Dok 1AV90001"),
              reportLib.sets.end());
    // The text's key would begin with its kind letter 8, so this looks for the start of such an
    // entry whatever name follows.
    for (const auto& s : reportLib.sets)
        EXPECT_EQ(s.find("Dok Dok 8"), std::string::npos) << s;
}

// Prints the same list under four orders and compares the title it is given, blanks included,
// since the index table stores its titles padded.
TEST_F(TabDokReportTest, AProjectListNamesTheSortOrderOfTheOfferGroup) {
    const struct {
        runtime::TAllDokTyp optic;
        int tag;
        std::string sortierung;
    } cases[] = {
        {runtime::dtProj, kDokKindGroupTags[runtime::dtProj], "  Nummer  "},
        {runtime::dtProj, kDokKindGroupTags[runtime::dtProj] + 1, " Kunden-Nr "},
        {runtime::dtProj, 0, ""},
        {runtime::dtAng, kDokKindGroupTags[runtime::dtAng] + 4, "   Datum   "},
    };
    for (const auto& c : cases) {
        t->SetStdFieldOptic(c.optic);
        // In the third case this is order 0, for which the hook still defines the variable, but
        // empty. The fourth case is an offer, where the hook returns early and the title has to
        // come from elsewhere than its own define.
        ASSERT_TRUE(t->SetOrder(c.tag));
        launcher::TNbxLL ll;
        report::TRecordingBackend rec;
        ll.Engine().SetBackend(&rec);
        ll.Table = t.get();
        ASSERT_EQ(ll.PrintList("dokliste.xml", false, false), 0);
        // The start value differs from an empty title, so a run that defines nothing cannot pass
        // for the case that expects an empty one. Later defines overwrite earlier ones, as the
        // hook's own define comes after the base class's.
        std::string last = "(none)";
        for (const auto& d : rec.defines)
            if (d.name == "Allgemein.Sortierung") last = d.value;
        EXPECT_EQ(last, c.sortierung) << c.tag;
    }
}

}  // namespace
}  // namespace documents
