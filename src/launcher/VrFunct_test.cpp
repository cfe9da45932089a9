/*
 * These tests pin the launcher's function table, the "%A" replacement, the execution of entries,
 * their ini keys, and their icons and views. The fixture first swaps the global services and
 * dialogs for recording fakes. A test then builds entries in a TFuncList, sets the fake's clock
 * and result switches, and calls Exec directly or through a toolbar action. What happened is read
 * back from the fake's call list, the OnExecFunc event and the recorded message texts. Rows are
 * named by ID and converted with FuncFromID, because a TVarloFunction is a table position and
 * shifts when rows are inserted.
 */
#include "launcher/VrFunct.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QTreeWidget>

#include <sys/stat.h>
#include <fstream>
#include <set>

#include "launcher/LauncherTest_testutil.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Dialogs.h"

namespace launcher {
namespace {

using T = TVarloFunctionTyp;

// One request that reached the fake services. Members a request does not use stay empty, so whole
// expectations can be compared field by field; dir is filled by StartExecutable alone.
struct Call {
    std::string what;  // start, dde, exec, open, internal
    std::string target;
    std::vector<std::string> args;
    std::string dir;
};

// Starts nothing: each request is recorded before the configured result is returned, so a start
// that "fails" still counts as a call. ReleaseTables is counted apart and leaves `calls`
// untouched, which lets tests expect exactly one call per execution.
class FakeServices : public ILauncherServices {
  public:
    // Clock in milliseconds that moves only when a test sets it. Two executions of one entry
    // without a change in between fall into the same second, and the second one is ignored.
    unsigned long long now = 0;
    // startOk answers both StartProgram and StartExecutable; the other switches each belong to one
    // method.
    bool startOk = true, ddeOk = true, openOk = true, internalResult = true;
    int releases = 0;
    std::vector<Call> calls;

    unsigned long long TickCount() override { return now; }
    bool StartProgram(const std::string& p, const std::vector<std::string>& a) override {
        calls.push_back({"start", p, a, {}});
        return startOk;
    }
    bool SendDde(const std::string& p, const std::vector<std::string>& l) override {
        calls.push_back({"dde", p, l, {}});
        return ddeOk;
    }
    bool StartExecutable(const std::string& f, const std::vector<std::string>& a,
                         const std::string& d) override {
        calls.push_back({"exec", f, a, d});
        return startOk;
    }
    bool OpenWithDesktop(const std::string& f) override {
        calls.push_back({"open", f, {}, {}});
        return openOk;
    }
    void ReleaseTables() override { ++releases; }
    bool RunInternal(int id) override {
        // The ID is stored as text because Call has a single string target: row 10010 is recorded
        // as "10010".
        calls.push_back({"internal", std::to_string(id), {}, {}});
        return internalResult;
    }
};

// Answers each dialog at once so that no test waits for a user. Message boxes are confirmed with
// IDOK and their text is kept; choosing a folder reports false. The vector is not owned and has to
// outlive this object.
class RecordingDialogs : public vcl::Dialogs {
  public:
    std::vector<std::string>* texts;
    explicit RecordingDialogs(std::vector<std::string>* t) : texts(t) {}
    int MessageBox(std::string_view text, std::string_view, unsigned) override {
        texts->emplace_back(text);
        return vcl::IDOK;
    }
    int ShowModal(vcl::TForm&) override { return 0; }
    bool SelectDirectory(std::string_view, std::string_view, std::string&,
                         const vcl::TSelectDirOptions&) override {
        return false;
    }
    void ShowBalloon(vcl::TTrayIcon&, std::string_view, std::string_view, vcl::TBalloonFlags, int) override {}
    void Beep() override {}
};

// Services and dialogs are installed globally, so both are replaced before each test and put back
// after it; otherwise a later test would reach a destroyed fake.
class LauncherFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs its application object before a pixmap or widget is created, hence the first
        // place in the set-up.
        testing::EnsureApplication();
        previous_ = SetLauncherServices(&fake);
        oldDialogs_ = vcl::SetDialogs(std::make_unique<RecordingDialogs>(&messages));
        // A folder of its own: the runs of a test in each language may run at the same time.
        tmp_ = std::make_unique<rtl::TempDir>("vrfunct");
        // Tests append file names directly, as in dir_ + "tool.sh", so the path has to end with a
        // delimiter.
        dir_ = tmp_->Path();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the global pointer stops referring
        // to `fake` while that still exists.
        SetLauncherServices(previous_);
        vcl::SetDialogs(std::move(oldDialogs_));
    }
    // The reference stays valid when more entries are added, because the list holds each entry
    // through a unique_ptr; clearing the list ends it.
    TFuncInfo& Entry(int id) { return list.AddFunc(FuncFromID(id)); }

    FakeServices fake;
    TFuncList list;
    std::vector<std::string> messages;
    std::string dir_;

  private:
    // Not owned, just remembered for TearDown; the previous dialogs, in contrast, are owned here
    // until they are handed back.
    ILauncherServices* previous_ = nullptr;
    std::unique_ptr<vcl::Dialogs> oldDialogs_;
    std::unique_ptr<rtl::TempDir> tmp_;
};

// --- The table --------------------------------------------------------------------------------

TEST(FunctionTable, OrdinalsMastersAndSubRowsAreConsistent) {
    const auto& table = FunctionTable();
    ASSERT_GT(table.size(), 2u);
    EXPECT_EQ(table.front().ID, 0);
    EXPECT_EQ(table.front().Typ, T::hftNone);
    EXPECT_EQ(FunctionRec(FuncShell()).ID, 20000);
    EXPECT_EQ(FunctionRec(FuncExternal()).ID, 12100);
    // These three rows have to stand next to each other in this order; a row inserted between them
    // breaks the check.
    EXPECT_EQ(FuncFromID(13000) + 1, FuncFromID(14000));
    EXPECT_EQ(FuncFromID(14000) + 1, FuncFromID(12100));

    std::set<int> ids;
    for (int i = 0; i < FunctionCount(); ++i) {
        const TVarloFunctionRec& r = table[static_cast<std::size_t>(i)];
        SCOPED_TRACE(r.ID);
        // insert reports false in `second` when the ID was already there. FuncFromID yields one
        // row per number, so a second row with the same ID could not be reached by it.
        EXPECT_TRUE(ids.insert(r.ID).second) << "duplicate ID";
        EXPECT_EQ(FuncFromID(r.ID), i) << "ordinal is the position";
        const bool hasProgram = r.Typ == T::hftExe || r.Typ == T::hftDDE;
        // Exe and Params are tested through their first character, so a row without them needs an
        // empty string; a null pointer would be dereferenced here.
        EXPECT_EQ(hasProgram, *r.Exe != '\0');
        EXPECT_EQ(r.Typ == T::hftDDE, *r.Params != '\0') << "only DDE rows carry commands";
        // The empty first row also takes this branch. Image 0 means that the row's own position is
        // used, and the checks for sub-rows are skipped.
        if (r.MasterID == 0) {
            EXPECT_NE(r.Typ, T::hftDDE) << "a DDE row is always a sub-function";
            EXPECT_EQ(r.Image, 0);
            continue;
        }
        const TVarloFunction master = MasterOf(i);
        // hfNone is also the answer for a top-level row, but those have left the loop body above,
        // so here it means that MasterID names no row.
        ASSERT_NE(master, hfNone) << "master row missing";
        EXPECT_LT(master, i) << "a master stands before its sub-rows";
        // Together with the check above this limits the table to two levels: a sub-row cannot be a
        // master itself.
        EXPECT_EQ(MasterOf(master), hfNone) << "masters are top-level";
        EXPECT_TRUE(r.Typ == T::hftDDE || r.Typ == T::hftInternal);
        // Sub-rows go to their master's program, except the new order of the work orders,
        // which the contract program serves.
        if (r.Typ == T::hftDDE && r.ID != 811) {
            EXPECT_STREQ(r.Exe, FunctionRec(master).Exe);
        }
    }
    // Pins the exception left out of the loop from both sides: 811 shares its program with 4800
    // and not with its master 800.
    EXPECT_STREQ(FunctionRec(FuncFromID(811)).Exe, FunctionRec(FuncFromID(4800)).Exe);
    EXPECT_STRNE(FunctionRec(FuncFromID(811)).Exe, FunctionRec(FuncFromID(800)).Exe);
    // 1 is a valid position but not an ID, so this also catches a lookup that mixes up the two.
    for (int id : {-1, 1, 99999})
        EXPECT_EQ(FuncFromID(id), hfNone);
}

TEST(FunctionTable, AvailableListsAndLoads) {
    const auto avail = TFuncList::GetAvailFuncts();
    ASSERT_EQ(static_cast<int>(avail.size()), FunctionCount() - 2);  // no empty, no external row
    for (const auto& [caption, f] : avail) {
        EXPECT_NE(FunctionRec(f).Typ, T::hftExternal);
        // rfind with start position 0 can match only at the beginning, so this asks whether the
        // caption starts with two blanks.
        EXPECT_EQ(caption.rfind("  ", 0) == 0, MasterOf(f) != hfNone) << caption;
        EXPECT_EQ(caption.find('&'), std::string::npos) << caption;
    }
    const auto subs = TFuncList::GetAvailSubFuncts(FuncFromID(300));
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs[0].first, "Anzeige/Druck");
    EXPECT_EQ(FunctionRec(subs[3].second).ID, 340);
    // MasterOf gives hfNone for top-level rows, so a plain comparison of masters would return all
    // of them here; the list has to be empty instead.
    EXPECT_TRUE(TFuncList::GetAvailSubFuncts(hfNone).empty());

    TFuncList all;
    all.LoadAllAvailable();
    for (int i = 0; i < all.Count(); ++i) {
        const TFuncInfo& e = all.Items(i);
        EXPECT_EQ(e.MasterFunc(), hfNone);
        EXPECT_TRUE(e.Typ() == T::hftExe || e.Typ() == T::hftInternal);
        // The expected sub-functions are collected in the order of GetAvailSubFuncts, and the
        // vector comparison checks that order as well as the content.
        EXPECT_EQ(e.SubFuncts, [&] {
            std::vector<TVarloFunction> v;
            for (const auto& s : TFuncList::GetAvailSubFuncts(e.Func()))
                v.push_back(s.second);
            return v;
        }()) << e.ID();
    }
    EXPECT_EQ(all.IndexOfID(12100), -1);
    // Caption is the text without the accelerator mark; AccelCaption keeps the "&" for menus and
    // buttons.
    EXPECT_EQ(all.Items(all.IndexOfID(300)).Caption, "Rechnungsbuch / Mahnung");
    EXPECT_EQ(all.Items(all.IndexOfID(300)).AccelCaption, "Rechnungsbuch / &Mahnung");

    TFuncList masters;
    masters.LoadAllMasterFuncts();
    // Unlike LoadAllAvailable, this list begins with the empty row and ends with the shell row. It
    // also takes 10010 as an entry of its own, although the dispatch test runs that row as a
    // sub-function of 10000.
    EXPECT_EQ(masters.Items(0).Func(), hfNone);
    EXPECT_GE(masters.IndexOfID(10010), 0);
    EXPECT_GE(masters.IndexOfID(10410), 0);
    EXPECT_EQ(masters.IndexOfID(211), -1);
    const TFuncInfo& shell = masters.Items(masters.Count() - 1);
    EXPECT_EQ(shell.ID(), 20000);
    EXPECT_EQ(shell.Caption, "Fremd-Programm");
    EXPECT_FALSE(shell.Exe.empty());
}

TEST(FunctionTable, SubFunctionsOnlyOfTheirMaster) {
    TFuncList l;
    TFuncInfo& e = l.AddFunc(FuncFromID(300));
    // 410 belongs to another master and 0 is the empty row. Both are dropped without disturbing
    // the rest, and 310 and 320 keep the order in which they were added.
    for (int id : {310, 410, 0, 320})
        e.AddSubFunc(FuncFromID(id));
    EXPECT_EQ(e.SubFuncts, (std::vector<TVarloFunction>{FuncFromID(310), FuncFromID(320)}));
}

TEST(FunctionTable, HintsAsTheyStand) {
    // A result of 0 from find means that the hint starts with this text; the "@" line separator is
    // still in it.
    EXPECT_EQ(FunctionHint(FuncFromID(2500)).find("- Individuelle Preispflege@- Druck"), 0u);
    EXPECT_EQ(FunctionHint(FuncFromID(4400)), "WAS wurde WANN an WEN verkauft?");
    EXPECT_EQ(FunctionHint(FuncFromID(100)), "");
    EXPECT_EQ(FunctionHint(FuncFromID(310)), "");
}

// --- "%A" ------------------------------------------------------------------------------------

TEST(AddressMarker, SplitFirstThenOnlyPlainNumbers) {
    // In the first row the comma splits the text into "AUSWVORLAGE|" and "SETANSCHRIFT|%A", and
    // then the marker becomes 12345. For "1,SHORTCUT|X" the split is already done and the number
    // is not plain, so the field stays empty and no second command arises. The marker also works
    // in lower case.
    struct Case {
        const char* params;
        const char* adrNr;
        std::vector<std::string> lines;
    } cases[] = {
        {"AUSWVORLAGE|,SETANSCHRIFT|%A", "12345", {"AUSWVORLAGE|", "SETANSCHRIFT|12345"}},
        {"DOKUMENTNEU|1|%a", "K0042", {"DOKUMENTNEU|1|K0042"}},
        {"DOKUMENTNEU|1|%A", "", {"DOKUMENTNEU|1|"}},
        // An address number cannot add a command, a field or a line.
        {"DOKUMENTNEU|1|%A", "1,SHORTCUT|X", {"DOKUMENTNEU|1|"}},
        {"DOKUMENTNEU|1|%A", "1 2", {"DOKUMENTNEU|1|"}},
        {"DOKUMENTNEU|1|%A", "1|2", {"DOKUMENTNEU|1|"}},
        {"SETANSCHRIFT|%A", "123\r\nX", {"SETANSCHRIFT|"}},
        {"SHORTCUT|D", "12345", {"SHORTCUT|D"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DdeCommandLines(c.params, c.adrNr), c.lines) << c.params << " / " << c.adrNr;
}

// --- Exec ------------------------------------------------------------------------------------

TEST_F(LauncherFixture, SecondExecutionWithinASecondIsIgnored) {
    // `starts` is the number of calls after both executions. A distance of exactly 1000 is still
    // ignored, 1001 passes. The cases beginning at 0 also need the Executed flag: LastExec starts
    // at 0, so by time alone the very first execution would look like a repetition.
    struct Case {
        unsigned long long first, second;
        int starts;
    } cases[] = {{0, 500, 1}, {0, 1000, 1}, {0, 1001, 2}, {5000, 6500, 2}, {5000, 5000, 1}};
    for (const Case& c : cases) {
        fake.calls.clear();
        // A new list for each case, because the time of the last execution is kept in the entry.
        TFuncList l;
        int events = 0;
        l.OnExecFunc = [&](TFuncInfo&, bool) { ++events; };
        TFuncInfo& e = l.AddFunc(FuncFromID(100));
        fake.now = c.first;
        EXPECT_TRUE(e.Exec());
        fake.now = c.second;
        e.Exec();
        EXPECT_EQ(static_cast<int>(fake.calls.size()), c.starts) << c.first << " " << c.second;
        EXPECT_EQ(events, c.starts) << "an ignored click raises no event";
    }
}

TEST_F(LauncherFixture, DispatchByKind) {
    // The file really exists and gets execute permission, so the shell entry is expected to start
    // it with its parameters; the document below goes to the desktop's opener.
    const std::string tool = dir_ + "tool.sh";
    { std::ofstream(tool) << "#!/bin/sh\n"; }
    ::chmod(tool.c_str(), 0755);
    const std::string doc = dir_ + "brief mit blank.odt";
    { std::ofstream(doc) << "x"; }

    struct Case {
        int id;
        // 0 becomes hfNone through FuncFromID and so runs the entry itself.
        int sub;
        std::string exe, params;  // shell rows
        // The shell row's parameters -a "b c"; rm have to arrive as three arguments: -a, then b c;
        // and then rm. Quotes hold the blank together and the semicolon is ordinary text, since no
        // shell interprets it.
        Call expected;
    } cases[] = {
        {100, 0, "", "", {"start", "VRMENU.EXE", {}, ""}},
        {600, 610, "", "", {"dde", "VRTEXT.EXE", {"AUSWVORLAGE|", "SETANSCHRIFT|12345"}, ""}},
        {800, 811, "", "", {"dde", "VERTRAG.EXE", {"AUFTRAGNEU|12345"}, ""}},
        {200, 213, "", "", {"dde", "VARLO.EXE", {"DOKUMENTNEU|3|12345"}, ""}},
        {10000, 10010, "", "", {"internal", "10010", {}, ""}},
        {10200, 0, "", "", {"internal", "10200", {}, ""}},
        {20000,
         0,
         tool,
         "-a \"b c\"; rm",
         {"exec", tool, {"-a", "b c;", "rm"}, rtl::ExcludeTrailingPathDelimiter(dir_)}},
        {20000, 0, doc, "ignored", {"open", doc, {}, ""}},
    };
    for (const Case& c : cases) {
        // Makes one readable number of both IDs: 600 and 610 give 60000610. The largest, 20000,
        // gives 2000000000 and still fits a 32-bit int; an ID of 21475 would not.
        SCOPED_TRACE(c.id * 100000 + c.sub);
        fake.calls.clear();
        TFuncList l;
        // "%A" is filled from the list and not from the entry, so the number has to be set before
        // Exec.
        l.AdrNr = "12345";
        TFuncInfo& e = l.AddFunc(FuncFromID(c.id), "Werkzeug", c.exe, c.params);
        e.Exec(FuncFromID(c.sub));
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].what, c.expected.what);
        EXPECT_EQ(fake.calls[0].target, c.expected.target);
        EXPECT_EQ(fake.calls[0].args, c.expected.args);
        EXPECT_EQ(fake.calls[0].dir, c.expected.dir);
    }
    // The external row is the caller's business.
    fake.calls.clear();
    // No service is called for this row, but the event still fires and reports success, so that
    // the program owning the list can act on it.
    bool reported = false;
    list.OnExecFunc = [&](TFuncInfo& info, bool ok) { reported = ok && info.ID() == 12100; };
    Entry(12100).Exec();
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(reported);
}

TEST_F(LauncherFixture, SuccessFollowsTheStartTheSendAndTheBackup) {
    // The four switches set up the fake, the last two members are expected. With internalResult
    // false, 2600 fails while 10200 still succeeds, because only the backup row passes its result
    // on. Rows 2500 and 2600 release the tables once, 2500 even when its start fails.
    struct Case {
        int id, sub;
        bool startOk, ddeOk, openOk, internalResult;
        bool success;
        int releases;
    } cases[] = {
        {100, 0, true, true, true, true, true, 0},     {100, 0, false, true, true, true, false, 0},
        {300, 310, true, true, true, true, true, 0},   {300, 310, true, false, true, true, false, 0},
        {2600, 0, true, true, true, false, false, 1},  {2600, 0, true, true, true, true, true, 1},
        {10200, 0, true, true, true, false, true, 0},  {2500, 0, false, true, true, true, false, 1},
        {20000, 0, true, true, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id * 1000 + c.sub);
        fake.startOk = c.startOk;
        fake.ddeOk = c.ddeOk;
        fake.openOk = c.openOk;
        fake.internalResult = c.internalResult;
        fake.releases = 0;
        TFuncList l;
        std::vector<bool> results;
        l.OnExecFunc = [&](TFuncInfo&, bool ok) { results.push_back(ok); };
        // Caption and file are handed over in every case but take effect for the shell row alone.
        l.AddFunc(FuncFromID(c.id), "Fremd", dir_ + "fehlt.txt").Exec(FuncFromID(c.sub));
        // Comparing the whole vector also checks that the event fired exactly once.
        EXPECT_EQ(results, std::vector<bool>{c.success});
        EXPECT_EQ(fake.releases, c.releases);
    }
}

TEST_F(LauncherFixture, ShellEntryNamesItsTargetInTheHint) {
    TFuncInfo& shell = list.AddFunc(FuncShell(), "Rechner", "/usr/bin/rechner", "-x");
    // Caption and file stand on separate lines; the parameters are left out.
    EXPECT_EQ(shell.Hint(), "Rechner\r\n/usr/bin/rechner");
    EXPECT_EQ(Entry(600).Hint(), "Textprogramm mit Adress-Kopplung, Serienbriefe");
}

// --- Persistence -------------------------------------------------------------------------------

TEST_F(LauncherFixture, LoadFromIniDropsWhatDoesNotBelong) {
    rtl::TMemIniFile ini(dir_ + "a.ini");
    ini.WriteString("Prog", "ID_0", "300");
    // Quoted numbers are accepted. 999 is unknown and 410 has another master; both vanish without
    // a message, in contrast to the "x" below, which is no number at all.
    ini.WriteString("Prog", "Sub_0", "310;\"320\";999;410");
    // An unknown ID stays in the list as an empty entry, so the entries after it keep their index.
    // Reading ends at the first missing key, here ID_2.
    ini.WriteString("Prog", "ID_1", "123");
    ini.WriteString("Prog", "ID_3", "500");  // after the gap: not read
    list.LoadFromIni(&ini, "Prog");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).ID(), 300);
    EXPECT_EQ(list.Items(0).SubFuncts, (std::vector<TVarloFunction>{FuncFromID(310), FuncFromID(320)}));
    EXPECT_EQ(list.Items(1).Func(), hfNone);

    ini.WriteString("Prog", "Sub_0", "310;x;320");
    list.LoadFromIni(&ini, "Prog");
    EXPECT_EQ(list.Items(0).SubFuncts.size(), 2u) << "a bad number is shown and skipped";
    // The count covers both loads, so it also shows that the first one raised no message.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LauncherFixture, SaveAndLoadRoundTripKeepsTheCallersKeys) {
    // The file is written, saved over and read back by separate ini objects, each gone before the
    // next opens it, so the checks see what passed through the file.
    const std::string file = dir_ + "b.ini";
    {
        rtl::TIniFile ini(file);
        ini.WriteString("Prog", "Fenster", "maximiert");
        // Leaves the keys of a list of six. Saving three entries has to remove ID_3 to ID_5 and
        // Sub_5 as well, or a later load would read on into the old entries.
        for (int i = 0; i < 6; ++i)
            ini.WriteString("Prog", "ID_" + std::to_string(i), "100");
        ini.WriteString("Prog", "Sub_5", "211");
        ini.WriteString("Prog", "ID_Extra", "frei");  // not one of the launcher's keys
    }
    TFuncInfo& doc = Entry(200);
    // Added against the order of their numbers, so "213;211" below proves that the user's order is
    // saved and not the table's.
    doc.AddSubFunc(FuncFromID(213));
    doc.AddSubFunc(FuncFromID(211));
    list.AddFunc(FuncShell(), "Notizen", "/opt/notiz", "-n \"a b\"");
    Entry(10200);
    // Differs from the default of 32, so the check after loading cannot pass by accident.
    list.IconSize = 16;
    {
        rtl::TIniFile ini(file);
        list.SaveToIni(&ini, "Prog");
    }
    rtl::TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Prog", "Fenster", ""), "maximiert");
    EXPECT_EQ(ini.ReadString("Prog", "ID_Extra", ""), "frei");
    EXPECT_FALSE(ini.ValueExists("Prog", "ID_3")) << "stale entries of a longer list are gone";
    EXPECT_FALSE(ini.ValueExists("Prog", "Sub_5"));
    EXPECT_EQ(ini.ReadString("Prog", "Sub_0", ""), "213;211");

    TFuncList back;
    back.LoadFromIni(&ini, "Prog");
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Items(0).SubFuncts, doc.SubFuncts);
    EXPECT_EQ(back.Items(1).Caption, "Notizen");
    EXPECT_EQ(back.Items(1).Exe, "/opt/notiz");
    EXPECT_EQ(back.Items(1).Params, "-n \"a b\"");
    EXPECT_EQ(back.Items(2).ID(), 10200);
    EXPECT_EQ(back.IconSize, 16);

    list.SaveToIni(nullptr, "Prog");  // nothing happens
    list.SaveToIni(&ini, "");
}

// --- Icons and views ---------------------------------------------------------------------------

TEST_F(LauncherFixture, IconsByStyleAndShellTarget) {
    // The first number says which image list is meant, the second is the index in it. Row 310 has
    // image 8 and gives (1, 8) or (2, 8); the oldest style uses its table position. Row 300 has no
    // image of its own and falls back to its position even in the ribbon style.
    EXPECT_EQ(IconKey(FuncFromID(310), TVrFuncIconStyle::fisStandard), std::make_pair(1, 8));
    EXPECT_EQ(IconKey(FuncFromID(310), TVrFuncIconStyle::fisRibbon), std::make_pair(2, 8));
    EXPECT_EQ(IconKey(FuncFromID(310), TVrFuncIconStyle::fisOldest), std::make_pair(0, FuncFromID(310)));
    EXPECT_EQ(IconKey(FuncFromID(300), TVrFuncIconStyle::fisRibbon), std::make_pair(0, FuncFromID(300)));

    const QImage empty = list.GetIcon(hfNone, false).toImage();
    TFuncInfo& missing = list.AddFunc(FuncShell(), "Fehlt", dir_ + "gibt-es-nicht.exe");
    // `empty` was fetched with hot false and is compared with hot true, so the replacement icon is
    // the same in both states.
    EXPECT_EQ(missing.GetIcon(true).toImage(), empty);
    EXPECT_NE(Entry(300).GetIcon(false).toImage(), empty);
    EXPECT_NE(Entry(300).GetIcon(false).toImage(), Entry(400).GetIcon(false).toImage());
    EXPECT_NE(Entry(300).GetIcon(false).toImage(), Entry(300).GetIcon(true).toImage());
    EXPECT_EQ(Entry(300).GetIcon(false).size(), QSize(32, 32));
}

// Bitmaps are the icons drawn over white: an entry's own, its sub-function's, a shell
// entry's target icon in the icon's size; what was in the bitmap before is gone.
TEST_F(LauncherFixture, BitmapsOfEntriesAndSubFunctions) {
    // Builds the expected picture independently of GetBitmap: transparent parts of the icon show
    // the white fill.
    auto onWhite = [](const QPixmap& icon) {
        QImage image(icon.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawPixmap(0, 0, icon);
        return image;
    };
    TFuncInfo& doc = Entry(300);
    doc.AddSubFunc(FuncFromID(310));
    struct Case {
        const char* what;
        TVarloFunction sub;
        QPixmap expected;
    };
    for (const Case& c : {Case{"entry", hfNone, doc.GetIcon(false)},
                          Case{"sub-function", FuncFromID(310), list.GetIcon(FuncFromID(310), false)}}) {
        // Starts with the wrong size and colour, so a bitmap that is not resized or not cleared
        // fails the comparison.
        vcl::TBitmap bm(8, 8, vcl::clRed);
        doc.GetBitmap(bm, false, c.sub);
        // QImage compares the format too, so the bitmap is first brought to the one used by
        // onWhite.
        EXPECT_EQ(bm.Image().convertToFormat(QImage::Format_RGB32), onWhite(c.expected)) << c.what;
    }
    vcl::TBitmap fromList(8, 8, vcl::clRed);
    list.GetBitmap(FuncFromID(400), true, fromList);
    EXPECT_EQ(fromList.Image().convertToFormat(QImage::Format_RGB32),
              onWhite(list.GetIcon(FuncFromID(400), true)));
    EXPECT_EQ(fromList.Width(), 32);
    // A shell entry of a missing target shows the empty row's icon: plain white.
    TFuncInfo& missing = list.AddFunc(FuncShell(), "Fehlt", dir_ + "gibt-es-nicht.exe");
    vcl::TBitmap shell(8, 8, vcl::clRed);
    missing.GetBitmap(shell, false);
    EXPECT_EQ(shell.Width(), 32);
    EXPECT_EQ(shell.Pixel(16, 16), vcl::clWhite);
}

TEST(FuncListIcons, MenuIconsFollowTheIconSize) {
    // This test runs without the fixture and has to provide the application object itself.
    testing::EnsureApplication();
    struct Case {
        // From 24 on, 8 is subtracted: 24 gives 16 and 32 gives 24. Below that 16 is the floor, so
        // 20 gives 16 and not 12.
        int iconSize, menuSize;
    } cases[] = {{16, 16}, {20, 16}, {24, 16}, {32, 24}, {48, 40}};
    for (const Case& c : cases) {
        TFuncList l;
        l.IconSize = c.iconSize;
        EXPECT_EQ(l.MenuIconSize(), c.menuSize) << c.iconSize;
        EXPECT_EQ(l.GetIcon(FuncFromID(100), false).width(), c.iconSize);
    }
}

TEST_F(LauncherFixture, ToolBarButtonsRunTheirEntryAndSubFunctions) {
    TFuncInfo& book = Entry(300);
    book.AddSubFunc(FuncFromID(330));
    Entry(100);
    QToolBar bar;
    list.FillToolBar(bar);
    const auto actions = bar.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Rechnungsbuch / Mahnung");
    ASSERT_NE(actions[0]->menu(), nullptr);
    const auto items = actions[0]->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "Mahnungen");
    // Runs the sub-function through its entry, which stamps the entry's last execution with the
    // clock's 0.
    items[2]->trigger();
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].args, std::vector<std::string>{"SHORTCUT|M"});
    fake.now = 5000;
    actions[1]->trigger();
    ASSERT_EQ(fake.calls.size(), 2u);
    EXPECT_EQ(fake.calls[1].target, "VRMENU.EXE");

    QToolBar sub;
    list.FillSubToolBar(sub, 0, 16);
    const auto subActions = sub.actions();
    ASSERT_EQ(subActions.size(), 3);
    EXPECT_TRUE(subActions[1]->isSeparator());
    EXPECT_EQ(subActions[2]->text(), "Mahnungen");
    // The first entry last ran at 0, so the clock has to stand beyond 1000 for this click to
    // count.
    fake.now = 10000;
    subActions[0]->trigger();
    ASSERT_EQ(fake.calls.size(), 3u);
    EXPECT_EQ(fake.calls[2].target, "RECHBUCH.EXE");

    QTreeWidget tree;
    list.FillTreeView(tree);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), "Mahnungen");
    // The node carries the table position, not the ID 330.
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->data(0, Qt::UserRole + 1).toInt(), FuncFromID(330));
    std::vector<QPixmap> images;
    list.FillImageList(images);
    ASSERT_EQ(images.size(), 2u);
    // The image list holds the hot icons, in the order of the entries.
    EXPECT_EQ(images[1].toImage(), list.Items(1).GetIcon(true).toImage());

    QListWidget box;
    list.FillListBox(box);
    // The row is chosen before the second fill, which has to replace the items, not append to
    // them, and then restore the selection.
    box.setCurrentRow(1);
    list.FillListBox(box);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentRow(), 1) << "the selected entry stays selected";
}

}  // namespace
}  // namespace launcher
