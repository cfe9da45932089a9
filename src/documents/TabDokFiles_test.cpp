// A register row's files and what its deletion takes with it (the files in the document's own
// directory, the library's links), rows whose names try to reach other files, and the hand-over
// to the sibling programs through a recording hand-over.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "platform/rtl/Files.h"
#include "runtime/BraskoTestDouble_testutil.h"

namespace documents {
namespace {

namespace fs = std::filesystem;

// The library's delete and update calls in order.
class TCascadeLibrary : public runtime::test::TBraskoTestDouble {
  public:
    // Entries are plain text: a verb, the kind as a number, the key and the flag, parted by
    // spaces. Tests compare the whole vector, so the order and number of calls count as well as
    // their arguments.
    std::vector<std::string> log;
    void BraskoDokUpdateA(int kind, const std::string& key, int flag) override {
        log.push_back("UpdateA " + std::to_string(kind) + " " + key + " " + std::to_string(flag));
    }
    void BraskoDokUpdateB(int kind, const std::string& key, int flag) override {
        log.push_back("UpdateB " + std::to_string(kind) + " " + key + " " + std::to_string(flag));
    }
    void BraskoSerienNrDokUpdate(int kind, const std::string& key, int flag) override {
        log.push_back("SerienNr " + std::to_string(kind) + " " + key + " " + std::to_string(flag));
    }
    void BraskoDokDeleted(int kind, const std::string& key, int flag) override {
        log.push_back("Deleted " + std::to_string(kind) + " " + key + " " + std::to_string(flag));
    }
    void BraskoDeleteGutLinks(const std::string& key) override { log.push_back("GutLinks " + key); }
    // The number here is an index of the link table call, not a document kind. The key is passed
    // on as received: deleting offer A000001 is expected to log "DokLinks 18 E000001", with the
    // same digits behind another letter.
    void BraskoDeleteDokLinks(int index, const std::string& key) override {
        log.push_back("DokLinks " + std::to_string(index) + " " + key);
    }
    void BraskoDeleteProjLinks(const std::string& key) override { log.push_back("ProjLinks " + key); }
    void BraskoDeleteResPlanLinks(const std::string& key) override { log.push_back("ResPlanLinks " + key); }
    // Answers false without showing anything. Opening a project row ends here, and
    // HandOverLinesPerKind expects DDEOpenDok to answer false for it too.
    bool BraskoProjektDialog(runtime::TBraskoCallRec* rec) override {
        log.push_back("ProjektDialog " + rec->SuchText.Str());
        return false;
    }
};

// Records what would go to the sibling programs.
class TRecordingHandOver : public TDokHandOver {
  public:
    // Each call adds one entry, however many command lines it carries, so a test can tell one
    // hand-over with two lines from two hand-overs.
    std::vector<std::string> log;
    // Every line is put in its own brackets behind the program name. Two lines X and Y for VrText
    // become "VrText: [X] [Y]", which keeps the borders between commands visible in the expected
    // strings.
    bool SendDdeCommands(TDokProgram program, const std::vector<std::string>& lines) override {
        std::string s = DokProgramExe(program) + ":";
        for (const auto& l : lines)
            s += " [" + l + "]";
        log.push_back(s);
        return true;
    }
    // The kind is logged as its number, so a new invoice for customer 00123 and project P2401001
    // reads "new 3 00123 P2401001".
    bool DdeNewDocument(runtime::TAllDokTyp kind, const std::string& kunde,
                        const std::string& projekt) override {
        log.push_back("new " + std::to_string(kind) + " " + kunde + " " + projekt);
        return true;
    }
    // The read-only mark stands before the bracketed lines and is left out when the document may
    // be edited; expected strings without it therefore also assert write access.
    bool DdeOpenDocument(runtime::TAllDokTyp kind, const std::string& name,
                         const std::vector<std::string>& lines, bool readOnly) override {
        std::string s = "open " + std::to_string(kind) + " " + name + (readOnly ? " read-only" : "");
        for (const auto& l : lines)
            s += " [" + l + "]";
        log.push_back(s);
        return true;
    }
    // The first argument is left unnamed and does not reach the log, so no test here checks it.
    bool StartProgram(const std::string&, const std::string& exe,
                      const std::vector<std::string>& args) override {
        std::string s = "start " + exe;
        for (const auto& a : args)
            s += " " + a;
        log.push_back(s);
        return true;
    }
    // Only the name without its folder is logged, which keeps the expectation the same whatever
    // data directory the run uses. The folder itself is covered by the tests of
    // GetFullFremdFileName.
    bool OpenFile(const std::string& file) override {
        log.push_back("shell " + rtl::ExtractFileName(file));
        return true;
    }
};

// Filled by position, and members left out at the end become empty strings. {"L", "C2401001", "",
// "P2401001"} thus sets projName and needs the empty typUndNr as a placeholder; kunde and bezugId
// stay empty.
struct Row {
    std::string id, name, typUndNr, projName, kunde, bezugId;
};

// Holds one open register, one library double and one recorder per test. Rows pile up within a
// test, so the helpers work on the row added last, and the logs have to be cleared by hand between
// cases.
class TabDokFilesTest : public testing::RegisterTest {
  protected:
    // The base class goes first because services.dir is used right after it. A failed ASSERT here
    // makes the test body be skipped, but TearDown still runs.
    void SetUp() override {
        RegisterTest::SetUp();
        for (auto [de, sub] : {std::pair{runtime::deNKalk, "nkalk/"}, std::pair{runtime::deTexte, "texte/"},
                               std::pair{runtime::deFremd, "fremd/"}}) {
            // The trailing slash matters: paths are built by plain joining, as in the expected d +
            // "texte/brief.tx".
            services.dirs[de] = services.dir + sub;
            ASSERT_TRUE(rtl::ForceDirectories(services.dir + sub));
        }
        ASSERT_TRUE(rtl::ForceDirectories(services.dir + "Mahnungen"));
        ASSERT_TRUE(rtl::ForceDirectories(services.dir + "fremd/00123"));
        ASSERT_TRUE(rtl::ForceDirectories(outside));
        t = OpenRegister();
        // Hands over the address of a fixture member, so it must be withdrawn before the fixture
        // is destroyed; TearDown does that first.
        SetDokHandOver(&handOver);
    }
    // Takes things down in the reverse order of SetUp: the recorder is unhooked and the table
    // released before the base class clears up what they rest on.
    void TearDown() override {
        SetDokHandOver(nullptr);
        t.reset();
        fs::remove_all(outside);
        RegisterTest::TearDown();
    }
    // Appends a row and leaves the table standing on it, since GetDokTyp, DokFileMask, Delete and
    // the DDE methods take their data from the current row.
    void AddRow(const Row& r) {
        t->SetSpeedMode(true);
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("ID", r.id);
        t->ReplaceString("NAME", r.name);
        t->ReplaceString("TYPUNDNR", r.typUndNr);
        t->ReplaceString("PROJNAME", r.projName);
        t->ReplaceString("KUNDE", r.kunde);
        t->ReplaceString("BEZUGID", r.bezugId);
        ASSERT_TRUE(t->Commit());
        t->SetSpeedMode(false);
        // Record numbers start at 1, so RecCount() is the number of the row just appended. Deleted
        // rows from earlier cases do not matter for this.
        ASSERT_TRUE(t->Go(t->RecCount()));
    }
    // Writes one byte by default, so that the file is not empty. An empty file is a case of its
    // own, tested with a work order's photo in HandOverRefusals.
    void Touch(const std::string& path, std::string_view bytes = "x") {
        tables::testing::WriteFile(path, bytes);
    }
    // Every file below the data directory (but the register's own) and, as "OUT/...", below
    // a folder outside it.
    std::set<std::string> Files() const {
        std::set<std::string> out;
        for (const std::string& root : {services.dir, outside})
            for (auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file()) {
                    // The generic form has forward slashes on every platform, so that the names
                    // match literals such as "fremd/00123/plan.pdf".
                    std::string rel = fs::relative(e.path(), root).generic_string();
                    // The prefix keeps both trees apart in one set: victim.txt in the outer folder
                    // becomes "OUT/victim.txt" and cannot be mistaken for a file of the data
                    // directory.
                    if (root == outside)
                        out.insert("OUT/" + rel);
                    else if (rel.rfind("dokument.", 0) != 0 && rel.rfind("TEMP/", 0) != 0 &&
                             rel != "Varlo.ini")
                        out.insert(rel);
                }
        return out;
    }

    // Joining with "" at the end adds a separator, so outside + "x.DBF" names a file in the folder
    // and not a sibling of it. The process id keeps test programs running at the same time apart.
    std::string outside = fs::temp_directory_path() / ("h20-outside-" + std::to_string(::getpid())) / "";
    std::unique_ptr<TNbxDokumentTable> t;
    TCascadeLibrary cascade;
    TRecordingHandOver handOver;
};

// For each kind, the files on disk and the library's calls after Delete are compared in full, so a
// file too many or too few fails as surely as a wrong call.
TEST_F(TabDokFilesTest, DeletingARowTakesItsFilesAndTellsTheLibraryPerKind) {
    // Near misses of the rows below. A0000011.DBF begins with A000001 and would go if the mask
    // lacked its dot; A000002 differs in the last digit, B000001 only in the letter, and the other
    // two share a folder with files that are deleted.
    const std::set<std::string> bystanders = {
        "A000002.DBF",         "A0000011.DBF", "B000001.DBF", "texte/anderer.tx", "fremd/00123/anderes.pdf",
        "Mahnungen/H000002.TX"};
    // An empty list of calls asserts that the library is told nothing, as for foreign files or
    // reminders. With filesGo false the files must survive the deletion of their row.
    const struct Case {
        Row row;
        std::vector<std::string> files;  // the row's files, created before the delete
        bool filesGo;                    // deleted with the row
        std::vector<std::string> calls;
    } cases[] = {
        {{"1", "A000001"},
         {"A000001.DBF", "A000001.FPT", "A000001.CDX", "A000001.TS1"},
         true,
         {"DokLinks 18 E000001", "DokLinks 20 K000001", "UpdateB 1 A000001 1", "SerienNr 1 A000001 1"}},
        {{"2", "B000007"},
         {"B000007.DBF"},
         true,
         {"DokLinks 19 F000007", "UpdateA 2 B000007 1", "UpdateB 2 B000007 1", "SerienNr 2 B000007 1"}},
        {{"3", "R000003"},
         {"R000003.DBF"},
         true,
         {"GutLinks R000003", "UpdateA 3 R000003 1", "UpdateB 3 R000003 1", "SerienNr 3 R000003 1"}},
        {{"5", "G000004"},
         {"G000004.DBF"},
         true,
         {"GutLinks G000004", "UpdateA 5 G000004 1", "UpdateB 5 G000004 1", "SerienNr 5 G000004 1"}},
        // Free documents are the planner's kind here (no planner settings).
        {{"9", "X000005"}, {"X000005.DBF"}, true, {"UpdateB 9 X000005 1", "Deleted 9 X000005 1"}},
        // A project's mask is not searched: its files stay.
        {{"0", "P2401001"}, {"P2401001.$$$", "P2401001.DBF"}, false, {"ProjLinks P2401001"}},
        {{"6", "N2401001"}, {"nkalk/N2401001.DBF"}, true, {}},
        {{"8", "00000001", "brief.tx"}, {"texte/brief.tx"}, true, {}},
        {{"C", "12345678", "plan.pdf", "", "00123"}, {"fremd/00123/plan.pdf"}, true, {}},
        {{"G", "H000001"}, {"Mahnungen/H000001.TX"}, true, {}},
        {{"K", "K2401001"}, {"K2401001001.DBF", "K2401001002.XML"}, true, {}},
        {{"L", "C2401001", "", "P2401001"}, {"C2401001.xml"}, true, {"ResPlanLinks P2401001"}},
        // Contracts keep their files in their own program.
        {{"D", "V000001"}, {"V000001.DBF"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.id + " " + c.row.name);
        // Written anew in each round, so a bystander lost in one case does not make the following
        // ones fail too.
        for (const auto& f : bystanders)
            Touch(services.dir + f);
        for (const auto& f : c.files)
            Touch(services.dir + f);
        AddRow(c.row);
        // Cleared after AddRow, so that only calls made by Delete are compared.
        cascade.log.clear();
        t->Delete();
        EXPECT_EQ(cascade.log, c.calls);
        std::set<std::string> expected = bystanders;
        // Files that stay are added to the bystanders; otherwise nothing but the bystanders may be
        // left.
        if (!c.filesGo) expected.insert(c.files.begin(), c.files.end());
        EXPECT_EQ(Files(), expected);
        // Delete has to put its note of what to remove back to the resting values, dtProj and an
        // empty mask, also for rows without files. A mask left over could otherwise be applied to
        // a later row.
        EXPECT_EQ(t->DokTypToDelete, runtime::dtProj);
        EXPECT_EQ(t->DokFileMaskToDelete, "");
        // Removes what a project or a contract left behind, which would show up as surplus in the
        // next round. For files already gone the result is ignored.
        for (const auto& f : c.files)
            rtl::DeleteFile(services.dir + f);
    }
}

// Each row is tested twice over: its mask must be empty, which stands for "no files", and a real
// Delete must then leave both directory trees unchanged.
TEST_F(TabDokFilesTest, HostileNamesDeleteNothingOutsideTheDocumentDirectory) {
    // Files such names could reach: every file of the data directory, files above it, and the
    // folder of another customer.
    const std::set<std::string> all = {"A000001.DBF",      "texte/brief.tx", "fremd/00123/plan.pdf",
                                       "fremd/geheim.pdf", ".hidden",        "nkalk/N1.DBF"};
    // The path ends in a separator, so its own filename() would be empty. parent_path() drops the
    // separator first: "/tmp/h20-outside-77/" gives "/tmp/h20-outside-77" and then
    // "h20-outside-77".
    const std::string out = fs::path(outside).parent_path().filename().string();
    // The patterns, parent steps and absolute paths are spread over NAME, TYPUNDNR, PROJNAME and
    // KUNDE, because each of them can become part of a path. In the row P1234567 it is PROJNAME
    // that counts, as "P" and seven digits select the project's folder instead of the customer's.
    const Row rows[] = {
        {"1", "*"},
        {"1", "A?00001"},
        {"1", ""},  // an empty number would give the mask ".*"
        {"1", "../" + out + "/x"},
        {"3", "..\\R1"},
        {"6", "../A000001"},
        {"8", "00000001", "../A000001.DBF"},
        {"8", "00000001", "*.tx"},
        {"8", "00000001", outside + "victim.txt"},
        {"C", "12345678", "../geheim.pdf", "", "00123"},
        {"C", "12345678", "plan.pdf", "", ".."},
        {"C", "12345678", outside + "victim.txt", "", "00123"},
        {"C", "P1234567", "plan.pdf", "../..", "00123"},
        {"G", "../../A000001"},
        {"K", "K24*"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id + " [" + r.name + "] [" + r.typUndNr + "] [" + r.projName + "] [" + r.kunde + "]");
        for (const auto& f : all)
            Touch(services.dir + f);
        // victim.txt is named directly by the rows with an absolute path; x.DBF is what
        // "../<folder>/x" would hit once ".*" is added to it.
        Touch(outside + "victim.txt");
        Touch(outside + "x.DBF");
        AddRow(r);
        EXPECT_EQ(t->DokFileMask(t->GetDokTyp()), "");
        t->Delete();
        std::set<std::string> expected = all;
        expected.insert("OUT/victim.txt");
        expected.insert("OUT/x.DBF");
        EXPECT_EQ(Files(), expected);
    }
}

// The mask says what Delete may remove, the foreign name what is opened. Both are checked side by
// side because they differ for a file kept under its own path, which has a name but no mask.
TEST_F(TabDokFilesTest, FileMasksAndForeignFileNames) {
    const std::string d = services.dir;
    // fremd is empty for every kind but "C". A mask normally carries its full directory; the
    // project's does not, and comes back as the bare "P2401001.$$$".
    const struct {
        Row row;
        std::string mask, fremd;
    } cases[] = {
        {{"1", "A000001"}, d + "A000001.*", ""},
        {{"0", "P2401001"}, "P2401001.$$$", ""},
        {{"K", "K240"}, "", ""},  // a calculation needs 7 to 12 characters
        {{"8", "1", "brief.tx"}, d + "texte/brief.tx", ""},
        // Own path: not the register's file to delete, but opened where it is.
        {{"C", "12345678", "/daten/plan.pdf", "", "00123"}, "", "/daten/plan.pdf"},
        {{"C", "12345678", "plan.pdf", "P2401001", "00123"},
         d + "fremd/00123/plan.pdf",
         d + "fremd/00123/plan.pdf"},
        // A number "P" + seven digits is a file of the project.
        {{"C", "P0000042", "plan.pdf", "P2401001", "00123"},
         d + "fremd/P2401001/plan.pdf",
         d + "fremd/P2401001/plan.pdf"},
        {{"C", "/0000042", "", "P2401001"}, "", ""},
        {{"E", "E1"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.id + " " + c.row.name);
        AddRow(c.row);
        EXPECT_EQ(t->DokFileMask(t->GetDokTyp()), c.mask);
        EXPECT_EQ(t->GetFullFremdFileName(false), c.fremd);
        // Of these rows only "/0000042", a slash and seven digits, is a folder. It has neither
        // mask nor foreign name, as there is no file behind it.
        EXPECT_EQ(t->IsProjOrdner(), c.row.name == "/0000042");
    }
    // A link is followed to its target when asked.
    AddRow({"C", "12345678", "verweis.lnk", "", "00123"});
    // The test creates only the link and not plan.pdf, so the expected target path does not depend
    // on the target being there.
    fs::create_symlink(d + "fremd/00123/plan.pdf", d + "fremd/00123/verweis.lnk");
    EXPECT_EQ(t->GetFullFremdFileName(true), d + "fremd/00123/plan.pdf");
    EXPECT_EQ(t->GetFullFremdFileName(false), d + "fremd/00123/verweis.lnk");
}

// A folder row stores what it hangs below in BEZUGID and BEZUGNAME: the kind's character and the
// document's name.
TEST_F(TabDokFilesTest, ProjectFolderHangsBelowItsReferenceOrItsProject) {
    // "P24" is too short for a project number, so the call adds no row and the count stays 0.
    t->InsertProjOrdner("P24", runtime::dtAng, "A1", "00123", "zu kurz");
    EXPECT_EQ(t->RecCount(), 0u);
    // With an empty reference name the kind passed along is not used: dtAng would be "1", but the
    // row gets "0" and the project's own number, "0P2401001" in the check below.
    t->InsertProjOrdner("P2401001", runtime::dtAng, "", "00123", "Pläne");
    t->InsertProjOrdner("P2401001", runtime::dtAng, "A2401001", "00123", "Fotos");
    ASSERT_EQ(t->RecCount(), 2u);
    // The inserts must be finished when the method returns; a table still in an edit state would
    // carry a half-written row into the next move.
    EXPECT_EQ(t->State(), tables::TDataSetState::dsBrowse);
    const char* refs[] = {"0P2401001", "1A2401001"};
    for (std::uint32_t r = 1; r <= 2; ++r) {
        ASSERT_TRUE(t->Go(r));
        EXPECT_TRUE(t->IsProjOrdner());
        EXPECT_EQ(t->GetTrimString("ID"), "C");
        // Eight characters are the slash and seven digits by which IsProjOrdner knows the row.
        // Just the length is compared, since the digits are not fixed by the caller.
        EXPECT_EQ(t->GetTrimString("NAME").size(), 8u);
        EXPECT_EQ(t->GetTrimString("PROJNAME"), "P2401001");
        EXPECT_EQ(t->GetTrimString("BEZUGID") + t->GetTrimString("BEZUGNAME"), refs[r - 1]);
        EXPECT_EQ(t->GetTrimString("KUNDE"), "00123");
        EXPECT_FALSE(t->DDECanOpenDok());
    }
}

TEST_F(TabDokFilesTest, OfferedActionsPerKind) {
    // This diary belongs to project P2401001, with the same digits behind a T. It is why a new
    // diary is refused for that project but offered for P2401002.
    Touch(services.dir + "T2401001.dbf");
    // Only H000001 gets its file, so of the two reminder rows below only that one can be opened.
    Touch(services.dir + "Mahnungen/H000001.TX");
    const struct {
        Row row;
        bool newDiary, newResPlan, open, convertToRng, convertToGut, convertToText;
    } cases[] = {
        {{"1", "A000001", "", "P2401001"}, false, true, true, true, false, true},
        {{"1", "A000001", "", "P2401002"}, true, true, true, true, false, true},
        {{"3", "R000001"}, false, false, true, true, true, true},
        {{"6", "N000001", "", "P24"}, false, false, false, false, false, true},
        {{"G", "H000001"}, false, false, true, false, false, true},
        {{"G", "H000002"}, false, false, false, false, false, true},
        {{"K", "K2401001"}, false, false, false, false, false, true},
        {{"I", "E2401001"}, false, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.id + " " + c.row.name + " " + c.row.projName);
        AddRow(c.row);
        // Diary and resource plan both need a full project number: rows without a project, or with
        // the short "P24", offer neither.
        EXPECT_EQ(t->DDECanNewDok(runtime::dteBau), c.newDiary);
        EXPECT_EQ(t->DDECanNewDok(runtime::dteResPlan), c.newResPlan);
        EXPECT_EQ(t->DDECanOpenDok(), c.open);
        EXPECT_EQ(t->DDECanConvertTo(runtime::dtRng), c.convertToRng);
        EXPECT_EQ(t->DDECanConvertTo(runtime::dtGut), c.convertToGut);
        EXPECT_EQ(t->DDECanConvertTo(runtime::dtText), c.convertToText);
        EXPECT_FALSE(t->DDECanConvertTo(runtime::dtProj));
    }
    // An invoice not made by the suite cannot be opened.
    AddRow({"3", "R000002"});
    // The flag goes into the row just added, through Edit and Post, because AddRow has no column
    // for it. R000001 above, without the flag, could be opened.
    t->Edit();
    t->ReplaceBoolean("FREMD", true);
    t->Post();
    EXPECT_FALSE(t->DDECanOpenDok());
    // Asked on an invoice row without a project, so a text, an offer and an order do not depend on
    // one.
    for (auto k : {runtime::dtAng, runtime::dtText, runtime::dteAuft})
        EXPECT_TRUE(t->DDECanNewDok(k));
    for (auto k : {runtime::dtProj, runtime::dtGut, runtime::dteFrmd, runtime::dteMahn})
        EXPECT_FALSE(t->DDECanNewDok(k));
}

TEST_F(TabDokFilesTest, HandOverLinesPerKind) {
    // Without this right the offer would be logged with " read-only" behind it, as
    // HandOverRefusals shows.
    options.UserRec()->RechteArray[runtime::urOpenDokBearb] = true;
    const struct {
        Row row;
        std::vector<std::string> open;
    } cases[] = {
        {{"1", "A000001"}, {"open 1 A000001"}},
        {{"8", "00000001", "brief.tx"}, {"VrText: [DATEIOEFFNEN|brief.tx]"}},
        {{"A", "M000001"}, {"VrAufmass: [AUFMASSOEFFNEN|A|M000001]"}},
        {{"B", "Z000001"}, {"VrHolzliste: [AUFMASSOEFFNEN|B|Z000001]"}},
        {{"D", "V000001"}, {"VrVertrag: [VERTRAGSWITCHTO|V000001]"}},
        {{"F", "U000001"}, {"VrVertrag: [AUFTRAGSWITCHTO|U000001]"}},
        {{"H", "T2401001"}, {"VrBautagebuch: [BAUOEFFNEN|H|T2401001]"}},
        {{"I", "E2401001"}, {"start VrPreisspiegel E2401001"}},
        {{"L", "C2401001", "", "P2401001"}, {"VrResPlan: [RESPLANOEFFNEN|P2401001]"}},
        {{"6", "N2401001", "", "P2401001"}, {"start VrNachkalk P2401001"}},
        {{"0", "P2401001"}, {}},
        {{"C", "12345678", "plan.pdf", "", "00123"}, {"shell plan.pdf"}},
        {{"C", "12345678", "blatt.tbxs", "", "00123"}, {}},  // line checked below
    };
    Touch(services.dir + "fremd/00123/plan.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.id + " " + c.row.name);
        AddRow(c.row);
        // Both logs are emptied after the row is added, so that they hold only what DDEOpenDok
        // causes.
        handOver.log.clear();
        cascade.log.clear();
        const bool answer = t->DDEOpenDok();
        // This line contains the full path, which is known only at run time and so cannot stand in
        // the table as a literal.
        if (c.row.id == "C" && c.row.typUndNr == "blatt.tbxs") {
            ASSERT_EQ(handOver.log.size(), 1u);
            EXPECT_EQ(handOver.log[0],
                      "TabrixReader: [TABRIXSHEETOEFFNEN|" + services.dir + "fremd/00123/blatt.tbxs]");
            continue;
        }
        EXPECT_EQ(handOver.log, c.open);
        // For these three kinds DDEOpenDok answers false even when it has done its work: row "6"
        // logs "start VrNachkalk P2401001" and still gives false. A caller cannot read that answer
        // as a failure.
        const bool started = c.row.id == "6" || c.row.id == "I" || c.row.id == "0";
        EXPECT_EQ(answer, !started);
        // A project is opened in the library's own dialog, so the recorder stays empty and the
        // call appears in the other log.
        if (c.row.id == "0") EXPECT_EQ(cascade.log, (std::vector<std::string>{"ProjektDialog P2401001"}));
    }

    // New documents.
    AddRow({"1", "A000001", "", "P2401001", "00123"});
    const struct {
        runtime::TAllDokTyp kind;
        std::string line;
    } news[] = {
        {runtime::dtRng, "new 3 00123 P2401001"},
        {runtime::dtText, "VrText: [AUSWVORLAGE|] [SETBEZUG|0;P2401001;P2401001] [SETANSCHRIFT|00123]"},
        {runtime::dtAufm, "VrAufmass: [AUFMASSNEU|00123|P2401001]"},
        {runtime::dteAuft, "VrVertrag: [AUFTRAGNEU|00123|P2401001]"},
        {runtime::dteBau, "VrBautagebuch: [BAUNEU|P2401001]"},
        {runtime::dteResPlan, "VrResPlan: [RESPLANNEU|P2401001]"},
        {runtime::dtNaka, "start VrNachkalk P2401001"},
    };
    for (const auto& n : news) {
        handOver.log.clear();
        EXPECT_TRUE(t->DDENewDok(n.kind, "00123", "P2401001", false)) << n.line;
        EXPECT_EQ(handOver.log, std::vector<std::string>{n.line});
    }

    // Converting: into a text, and any other kind by opening with the conversion line.
    handOver.log.clear();
    EXPECT_TRUE(t->DDEConvertTo(runtime::dtText));
    // Answers false although the open command with its conversion line is handed over, so the log
    // and not the answer shows that it took place. The 2 in "CONVERTTO|2|F" is the target kind,
    // the 1 after "open" the kind of the row.
    EXPECT_FALSE(t->DDEConvertTo(runtime::dtAB));
    EXPECT_EQ(handOver.log, (std::vector<std::string>{
                                "VrText: [AUSWVORLAGE|] [SETBEZUG|1;A000001;P2401001] [SETANSCHRIFT|00123]",
                                "open 1 A000001 [CONVERTTO|2|F]"}));
}

// Refusals must leave the recorder empty, not merely answer false; most steps check both.
// Messages() keeps growing through the test, so later steps look at the last entry or at the
// difference in count.
TEST_F(TabDokFilesTest, HandOverRefusals) {
    // A prospect gets no invoice.
    runtime::TAdressenRec prospect{};
    // The 'I' in the address record marks the prospect; the lookup goes by customer number, so the
    // record's key must equal the one passed to DDENewDok.
    prospect.ID = 'I';
    prospect.Nr = "00912";
    cascade.adressen["00912"] = prospect;
    AddRow({"1", "A000001", "", "P2401001", "00912"});
    EXPECT_FALSE(t->DDENewDok(runtime::dtRng, "00912", "P2401001", true));
    EXPECT_TRUE(handOver.log.empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Rechnungen können für einen Interessenten nicht erstellt werden.");
    EXPECT_TRUE(t->DDENewDok(runtime::dtAng, "00912", "P2401001", true));  // offers are fine

    // One post-calculation per project.
    runtime::TDokumentRec naka{};
    naka.DokTyp = runtime::dtNaka;
    naka.Name = "N2401001";
    // The post-calculation is found by kind and name, and its name follows from the project:
    // P2401001 leads to N2401001.
    cascade.dokumente[{runtime::dtNaka, "N2401001"}] = naka;
    handOver.log.clear();
    EXPECT_FALSE(t->DDENewDok(runtime::dtNaka, "00123", "P2401001", false));
    // Project P2401002 has no post-calculation in the library, yet the call with customer "123" is
    // refused as well.
    EXPECT_FALSE(t->DDENewDok(runtime::dtNaka, "123", "P2401002", false));
    EXPECT_TRUE(handOver.log.empty());
    EXPECT_EQ(Messages().back(), "Es kann je Projekt nur eine Nachkalkulation erstellt werden.");

    // Row data cannot add a field or a command to a line.
    const Row hostile[] = {
        {"8", "00000001", "a.tx|SETMAHNFIELDS"}, {"A", "M1\r\nAUFMASSNEU|1"}, {"L", "C1", "", "P2401001|X"}};
    for (const Row& r : hostile) {
        AddRow(r);
        handOver.log.clear();
        EXPECT_FALSE(t->DDEOpenDok());
        EXPECT_TRUE(handOver.log.empty()) << r.id;
    }
    handOver.log.clear();
    AddRow({"1", "A000001", "", "P2401001"});
    // Values from the caller are held to the same rule as those from the row.
    EXPECT_FALSE(t->DDENewDok(runtime::dtAufm, "00123|X", "P2401001", false));
    EXPECT_TRUE(handOver.log.empty());

    // Without the right to edit a document opens read-only, or in the reader when so set;
    // a purchase order then asks for the right.
    options.UserRec()->RechteArray[runtime::urOpenDokBearb] = false;
    EXPECT_TRUE(t->DDEOpenDok());
    EXPECT_EQ(handOver.log, std::vector<std::string>{"open 1 A000001 read-only"});
    // With this option the reader takes the place of the read-only opening; the right is still
    // missing, and the current row is still A000001.
    options.SetBoolEntry(runtime::beOpenDoksInTabrix, true);
    handOver.log.clear();
    EXPECT_TRUE(t->DDEOpenDok());
    EXPECT_EQ(handOver.log, std::vector<std::string>{"TabrixReader: [TABRIXDOKOEFFNEN|A000001]"});
    AddRow({"4", "S000001"});
    handOver.log.clear();
    // Remembered because earlier refusals already left messages; exactly one more must be shown
    // for the purchase order.
    const auto shown = Messages().size();
    EXPECT_FALSE(t->DDEOpenDok());
    EXPECT_TRUE(handOver.log.empty());
    EXPECT_EQ(Messages().size(), shown + 1);

    // A program handed in as a foreign file is not started; an empty file of a work order is
    // not synchronised yet.
    const std::string prog = services.dir + "fremd/00123/setup.sh";
    Touch(prog, "#!/bin/sh\n");
    // Adds the owner's execute bit and leaves the other permissions as they are. Together with the
    // script header this makes the file a program by its content as well as by its mode.
    fs::permissions(prog, fs::perms::owner_exec, fs::perm_options::add);
    AddRow({"C", "12345678", "setup.sh", "", "00123"});
    handOver.log.clear();
    EXPECT_FALSE(t->DDEOpenDok());
    EXPECT_TRUE(handOver.log.empty());
    Touch(services.dir + "fremd/00123/foto.jpg", "");
    // The last value, "F", goes into BEZUGID and ties the photo to a work order; with the empty
    // file this leads to the cloud message.
    AddRow({"C", "12345679", "foto.jpg", "", "00123", "F"});
    EXPECT_FALSE(t->DDEOpenDok());
    EXPECT_TRUE(handOver.log.empty());
    // Compares only the beginning of the message: rfind with position 0 returns 0 exactly when the
    // text starts with the given words.
    EXPECT_EQ(Messages().back().rfind("Dieses Dokument wurde noch nicht über die Cloudverbindung", 0), 0u);

    // The built-in hand-over has no DDE client yet: nothing is carried out.
    SetDokHandOver(nullptr);
    AddRow({"8", "00000001", "brief.tx"});
    EXPECT_FALSE(t->DDEOpenDok());
    EXPECT_FALSE(t->DDENewDok(runtime::dtRng, "00123", "P2401001", false));
}

}  // namespace
}  // namespace documents
