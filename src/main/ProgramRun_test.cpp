// The velcon program as a user starts it: its command line, a whole run against a demo suite and
// a demo shop (both laid out by their tools), and a second start while it runs.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/OrderImport.h"
#include "app/TabShopDokStats.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "main/ProgramStart.h"
#include "masterdata/DemoSuite.h"
#include "masterdata/MasterData.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Application.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "warehouse/TabLaRes.h"

// Runs the built velcon program and the demo tools as real child processes and judges them by exit
// code, captured output and the files they leave behind. Child starts one process with its streams
// in files, WaitFor polls for an effect that can be seen from outside, and the ProgramRunTest
// fixture lays out a suite and puts a running shop on it before a test starts the program. The
// shop has to report its files written before a test reads them, and the long test lets the
// program end before it opens the suite's tables in its own process. ParseOptions is also called
// directly, so the option rules are checked both in-process and through the binary.
extern char** environ;

namespace velcon {
namespace {

using namespace std::chrono_literals;

// A program started with its output in files and, when given, a text on its standard input.
class Child {
  public:
    // args[0] must be a path, because posix_spawn does not search PATH. dir is joined to name as
    // it stands, so it has to end in a separator. Two children with the same dir and name would
    // truncate each other's output.
    Child(std::vector<std::string> args, const std::string& dir, const std::string& name,
          const std::string& input = {})
        : out_(dir + name + ".out"), err_(dir + name + ".err") {
        int in[2];
        // Close-on-exec keeps the pipe's write end out of the child. If the child inherited it,
        // its standard input would stay open and it would not see the end of input. The copy made
        // on descriptor 0 does not carry the flag.
        if (pipe2(in, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        // Output goes to files rather than pipes, so a talkative child cannot block on a full pipe
        // while the test waits, and the text can be read while it still runs.
        posix_spawn_file_actions_addopen(&fa, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&fa, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // The array must end in a null pointer. Its entries point into args, which is a by-value
        // copy and so lives until the constructor returns, past the spawn.
        argv.push_back(nullptr);
        // posix_spawn returns its error instead of setting errno, and the pid is unspecified after
        // a failure, hence the reset to the -1 that Started() recognises.
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        if (!input.empty()) [[maybe_unused]]
            auto n = write(in[1], input.data(), input.size());
        // Ends the child's input: after the given text, or at once when there is none, instead of
        // leaving it on the test runner's own input.
        close(in[1]);
    }
    // A failed ASSERT leaves a test early with its child still running, so the child is killed and
    // reaped here. One that was already reaped is skipped, since its pid may belong to another
    // process by then.
    ~Child() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    // The exit code, -1 when it did not end in time (or ended by a signal).
    int Wait(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!exited_ && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // Death by an unhandled SIGTERM gives -1, so Terminate() followed by an expected 0
                // shows that the process caught the signal and ended by itself. The code is stored
                // because a child can be reaped just once; later calls return it from here.
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        return exited_ ? code_ : -1;
    }
    bool Running() { return Wait(0ms) == -1 && !exited_; }
    void Terminate() { kill(pid_, SIGTERM); }
    std::string Out() const { return runtime::testing::ReadAll(out_); }
    std::string Err() const { return runtime::testing::ReadAll(err_); }

  private:
    std::string out_, err_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -1;
};

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(100ms);
    }
    // One last look after the deadline, so a condition that came true during the final 100 ms
    // sleep still counts.
    return done();
}

std::string Tool(const char* path) {
    return std::string(VELCON_BINARY_DIR) + "/" + path;
}

TEST(ProgramOptions, CommandLineAndHelp) {
    // error says whether an error text is expected, not which one. An unknown option sets help as
    // well. "-platform" is left to Qt, and its value "offscreen" is passed over because it has no
    // leading dash.
    const struct {
        std::vector<std::string> args;
        bool help, loginStdin;
        std::string progDir;
        bool error;
    } cases[] = {
        {{}, false, false, "", false},
        {{"--help"}, true, false, "", false},
        {{"--login-stdin", "--prog-dir", "/opt/varlo/prog"}, false, true, "/opt/varlo/prog", false},
        {{"--prog-dir=/x"}, false, false, "/x", false},
        {{"-platform", "offscreen"}, false, false, "", false},
        {{"--kennwort", "geheim"}, true, false, "", true},
    };
    // ParseOptions falls back to this variable when no folder is given, so a value from the
    // developer's shell would break the cases that expect an empty progDir.
    unsetenv("VELCON_PROG_DIR");
    for (const auto& c : cases) {
        const TProgramOptions o = ParseOptions(c.args);
        const std::string shown = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(o.help, c.help) << shown;
        EXPECT_EQ(o.loginStdin, c.loginStdin) << shown;
        EXPECT_EQ(o.progDir, c.progDir) << shown;
        EXPECT_EQ(!o.error.empty(), c.error) << shown;
    }
    setenv("VELCON_PROG_DIR", "/aus/der/umgebung", 1);
    EXPECT_EQ(ParseOptions({}).progDir, "/aus/der/umgebung");
    EXPECT_EQ(ParseOptions({"--prog-dir", "/x"}).progDir, "/x");
    // Cleared again before the children below start, as they inherit this process's environment.
    unsetenv("VELCON_PROG_DIR");

    rtl::TempDir dir("velcon-help");
    Child help({VELCON_PROGRAM, "--help"}, dir.File(""), "help");
    ASSERT_EQ(help.Wait(20s), 0) << help.Err();
    for (const char* named :
         {"--prog-dir", "--login-stdin", "--help", "VELCON_PROG_DIR", "VELCON_REGISTRY_DIR", "VELCON_RUN_DIR",
          "VELCON_REMOTE_SESSION", "XDG_CONFIG_HOME", "QT_QPA_PLATFORM"})
        EXPECT_NE(help.Out().find(named), std::string::npos) << named;
    Child wrong({VELCON_PROGRAM, "--gibts-nicht"}, dir.File(""), "wrong");
    // Help that was asked for goes to standard output with code 0; a wrong option puts its error
    // and the same help on standard error with code 2.
    EXPECT_EQ(wrong.Wait(20s), 2);
    EXPECT_NE(wrong.Err().find("--gibts-nicht"), std::string::npos);
}

// A demo suite and a demo shop as scripts/demo lays them out.
class ProgramRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        std::string error;
        ASSERT_TRUE(masterdata::MakeDemoSuite(inst.root.Path(), kPassword, suite, error)) << error;
        shopDir = inst.root.Path() + "shop/";
        shop = std::make_unique<Child>(
            std::vector<std::string>{Tool("tools/demo-shop/demo-shop"), shopDir, "--suite", inst.root.Path(),
                                     "--projekt", suite.projekt, "--wait-time", "3"},
            inst.root.Path(), "demo-shop");
        ASSERT_TRUE(shop->Started());
        // The test bodies read the order files straight away, so the shop must first report them
        // written.
        ASSERT_TRUE(WaitFor([&] { return shop->Out().find("geschrieben.") != std::string::npos; }, 60s))
            << shop->Out() << shop->Err();
        serverRoot = shopDir + "root/";
    }
    void TearDown() override {
        // TearDown also runs when SetUp failed before the shop was made. The programs a test
        // started are its locals and are already gone here, so the shop outlives them.
        if (shop) {
            shop->Terminate();
            EXPECT_EQ(shop->Wait(20s), 0) << shop->Err();
        }
    }
    std::unique_ptr<Child> StartProgram(const std::string& name, const std::string& password = kPassword) {
        // The input is the two lines TStdinLogin::Read takes, user name and then password. The
        // output files lie under the suite's root, which puts them within reach of FilesHolding.
        return std::make_unique<Child>(
            std::vector<std::string>{VELCON_PROGRAM, "--prog-dir", suite.prog, "--login-stdin"},
            inst.root.Path(), name, "demo\n" + password + "\n");
    }
    // The files under the demo folders (the programs' output included) that hold `text`.
    std::vector<std::string> FilesHolding(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(inst.root.Path()))
            if (e.is_regular_file() &&
                runtime::testing::ReadAll(e.path().string()).find(text) != std::string::npos)
                found.push_back(e.path().string());
        return found;
    }
    std::vector<std::string> Server(const char* dir, const char* mask) const {
        // The results are bare file names without the folder, so callers add the path before
        // reading one.
        return rtl::FindFiles(serverRoot + dir, mask);
    }

    // Static, because a default argument such as StartProgram's cannot use a non-static member.
    static constexpr const char* kPassword = "Demo-Kennwort-1";
    // Declared before shop and therefore destroyed after it: a shop still alive is killed before
    // the installation it works in goes away.
    runtime::testing::SuiteInstallation inst;
    masterdata::TDemoSuite suite;
    std::string shopDir, serverRoot;
    std::unique_ptr<Child> shop;
};

TEST_F(ProgramRunTest, OrdersFetchedImportedReservedAndReportedBackASecondCycleImportsNothingTwice) {
    const std::vector<std::string> samples = Server("orders", "Drovekalinor_Order_*.xml");
    ASSERT_EQ(samples.size(), 2u);
    // Read before the program starts, since fetching takes the files out of this folder.
    const std::string resent = runtime::testing::ReadAll(serverRoot + "orders/" + samples[0]);

    auto program = StartProgram("velcon");
    ASSERT_TRUE(program->Started());
    // The first cycle runs without the server 3 s after the start, the first exchange 3 s later.
    ASSERT_TRUE(WaitFor(
        [&] {
            // The counts are lower bounds, so surplus files do not turn into a timeout; the exact
            // set of updates is compared further down.
            return Server("orders", "*").empty() &&
                   Server("in", "Drovekalinor_OrderUpdate_*.xml").size() >= 4 &&
                   !Server("in", "Drovekalinor_Products_*.xml").empty();
        },
        90s))
        << program->Err();
    // The first file again: fetched with the next cycle, and its orders are known.
    rtl::WriteFileAtomic(serverRoot + "orders/Drovekalinor_Order_20260306_090000.xml", resent);
    // An empty folder shows that the file was taken, not what became of it. That is checked in the
    // tables once the program has ended.
    ASSERT_TRUE(WaitFor([&] { return Server("orders", "*").empty(); }, 60s)) << program->Err();
    std::this_thread::sleep_for(1500ms);  // the import message after the exchange
    program->Terminate();
    // Code 0 also means the login was accepted and the form did not end on an error, since
    // RunProgram returns 1 for either.
    ASSERT_EQ(program->Wait(30s), 0) << program->Err();
    EXPECT_NE(program->Err().find("velcon: Ende."), std::string::npos) << program->Err();
    // Without a screen, message boxes are logged under this word during shutdown, so the check has
    // to follow the program's end.
    EXPECT_EQ(program->Err().find("Meldung"), std::string::npos)
        << "no message box was shown: " << program->Err();
    EXPECT_EQ(FilesHolding(kPassword), std::vector<std::string>{}) << "the login's password is kept nowhere";

    // What the shop got: one update per new order (its first state), and the stock of the group.
    std::vector<std::string> updated;
    // The prefix is 25 characters long, so the next four are the order number:
    // "Drovekalinor_OrderUpdate_5001..." gives "5001". Comparing the sorted list, not a set, also
    // catches a second update for the same order, which would make five entries.
    for (const std::string& f : Server("in", "Drovekalinor_OrderUpdate_*.xml"))
        updated.push_back(f.substr(std::string("Drovekalinor_OrderUpdate_").size(), 4));
    std::sort(updated.begin(), updated.end());
    EXPECT_EQ(updated, (std::vector<std::string>{"5001", "5002", "5003", "5004"}));
    const std::vector<std::string> products = Server("in", "Drovekalinor_Products_*.xml");
    ASSERT_FALSE(products.empty());
    const std::string productFile = runtime::testing::ReadAll(serverRoot + "in/" + products[0]);
    EXPECT_NE(productFile.find("<Alias>001-ART-100</Alias>"), std::string::npos) << productFile;
    // The line break and indent are part of the search text, because they tie the level 40 to this
    // article and not to another one in the file.
    EXPECT_NE(productFile.find("<Alias>001-ART-200</Alias>\n    <StockLevel>40</StockLevel>"),
              std::string::npos)
        << productFile;

    // What the suite holds: each order once as a document of the project, with its status row
    // and the reservations of its articles.
    inst.dirs[runtime::deDaten] = suite.data;
    masterdata::TScopedMasterData library(masterdata::TMdDirs{suite.data, suite.adr, suite.mat});
    app::TVelconSettings settings(suite.data + app::kVelconIniName);
    // The importer needs a queue to be constructed. This one accepts every file and sends nothing,
    // as only lookups are made here.
    struct : app::IFileQueue {
        bool FileToSend(const std::string&) override { return true; }
    } queue;
    app::TOrderImporter importer(settings, queue);
    std::vector<std::string> documents;
    for (const char* order : {"5001", "5002", "5003", "5004"}) {
        const std::string dok = importer.FindKnownOrder(order);
        EXPECT_FALSE(dok.empty()) << order;
        documents.push_back(dok);
    }
    {
        app::TNbxShopDokStatTable stats(suite.data);
        ASSERT_TRUE(stats.Open());
        EXPECT_EQ(stats.RecCount(), 4u) << "a second import of the same orders adds no row";
        for (stats.GoTop(); !stats.EOF_(); stats.Skip())
            EXPECT_EQ(stats.GetInteger("CURSTATUS"), 2);
    }
    // A set, because a document may have several reservation rows. The document names are trimmed
    // below to match the trimmed field values collected here.
    std::set<std::string> reserved;
    {
        warehouse::TNbxLaResTable res(inst.root.Path() + "lager/Lager/");
        ASSERT_TRUE(res.Open());
        res.SetSpeedMode(true);
        for (res.GoTop(); !res.EOF_(); res.Skip()) {
            reserved.insert(res.GetTrimString("DOKUMENT"));
            EXPECT_EQ(res.GetTrimString("ORT"), "HL");
        }
    }
    for (const std::string& dok : documents)
        EXPECT_TRUE(reserved.count(rtl::Trim(dok))) << dok;
    // Every order file is in the save folder, none set aside.
    settings.LoadConfig();
    const std::string saved = settings.LocalSaveDir;
    // Three files: the two samples and the one sent again, which has its own time stamp in the
    // name and so does not replace the first.
    EXPECT_EQ(rtl::FindFiles(saved, "Drovekalinor_Order_*.xml").size(), 3u) << saved;
    EXPECT_TRUE(rtl::FindFiles(saved + "Fehlerhaft", "*").empty());
}

TEST_F(ProgramRunTest, ARefusedLoginEndsTheProgramWithAnErrorAndItsPasswordIsKeptNowhere) {
    const std::string wrong = "Falsches-Kennwort-7";
    auto program = StartProgram("refused", wrong);
    // Nobody terminates the program here. It has to close by itself after the refusal, and the
    // final "Ende." shows that it went through its regular shutdown.
    ASSERT_EQ(program->Wait(60s), 1) << program->Err();
    EXPECT_NE(program->Err().find("Anmeldung abgelehnt."), std::string::npos) << program->Err();
    EXPECT_NE(program->Err().find("velcon: Ende."), std::string::npos) << program->Err();
    EXPECT_EQ(FilesHolding(wrong), std::vector<std::string>{});
    EXPECT_TRUE(Server("in", "*").empty()) << "no exchange without a login";
}

TEST_F(ProgramRunTest, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    auto first = StartProgram("first");
    // "gestartet." is logged after the single-instance check, so from here on the first program
    // holds that role. Starting the second earlier would leave open which of them wins.
    ASSERT_TRUE(WaitFor([&] { return first->Err().find("velcon: gestartet.") != std::string::npos; }, 60s))
        << first->Err();
    auto second = StartProgram("second");
    EXPECT_EQ(second->Wait(30s), 0) << second->Err();
    EXPECT_NE(second->Err().find("läuft bereits"), std::string::npos) << second->Err();
    // The second program may be gone before the first has handled the request, so this waits
    // instead of looking once.
    EXPECT_TRUE(WaitFor([&] { return first->Err().find("zweiter Start") != std::string::npos; }, 20s))
        << first->Err();
    EXPECT_TRUE(first->Running());
    first->Terminate();
    EXPECT_EQ(first->Wait(30s), 0) << first->Err();
}

// scripts/demo as the README runs it, from a fresh copy of the script without a folder argument,
// with the program and the demo tools of this build: one exchange without a user, then it ends.
TEST(DemoScript, RunsOneExchangeWithTheShopAndEnds) {
    rtl::TempDir dir("velcon-demo-script");
    const std::string clone = dir.File("clone/");
    std::filesystem::create_directories(clone + "scripts");
    // The script runs from a copy because without an argument it makes its demo folder beside
    // scripts, which would otherwise be in the source tree. copy_file keeps the mode bits, so the
    // copy can be executed.
    std::filesystem::copy_file(std::string(VELCON_SOURCE_DIR) + "/scripts/demo", clone + "scripts/demo");
    const std::string demo = clone + "demo/";
    setenv("VELCON_DEMO_BUILD", VELCON_BINARY_DIR, 1);
    setenv("VELCON_DEMO_ONCE", "1", 1);
    // The final 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Child script({clone + "scripts/demo"}, dir.File(""), "demo");
    ASSERT_TRUE(script.Started());
    const int rc = script.Wait(150s);
    // The variables go before the exit code is checked, because a failing ASSERT returns at once
    // and would leave them set for later tests.
    unsetenv("VELCON_DEMO_BUILD");
    unsetenv("VELCON_DEMO_ONCE");
    ASSERT_EQ(rc, 0) << script.Out() << script.Err();
    EXPECT_NE(script.Out().find("Demo-Shop"), std::string::npos) << script.Out();
    EXPECT_NE(script.Err().find("velcon: Ende."), std::string::npos) << script.Err();

    // The shop's order files were fetched; their orders' updates and the stock came back.
    const std::string root = demo + "shop/root/";
    EXPECT_TRUE(rtl::FindFiles(root + "orders", "*").empty());
    EXPECT_EQ(rtl::FindFiles(root + "in", "Drovekalinor_OrderUpdate_*.xml").size(), 4u);
    EXPECT_EQ(rtl::FindFiles(root + "in", "Drovekalinor_Products_*.xml").size(), 1u);

    // The made-up password was printed once; the demo's folder keeps it nowhere.
    const std::string out = script.Out();
    const std::string mark = "Benutzer \"demo\", Kennwort: ";
    const std::size_t at = out.find(mark);
    ASSERT_NE(at, std::string::npos) << out;
    // The password runs from the end of the mark to the end of the line. With the 27-character
    // mark at 100 and the line break at 139, the length is 139 - 100 - 27 = 12.
    const std::string password = out.substr(at + mark.size(), out.find('\n', at) - at - mark.size());
    // Must hold before the search below: an empty text would be found in every file.
    ASSERT_EQ(password.size(), 12u) << out;
    // The script's captured output does hold the password, but it lies in the temporary folder
    // outside demo and so is not searched.
    for (const auto& e : std::filesystem::recursive_directory_iterator(demo))
        if (e.is_regular_file())
            EXPECT_EQ(runtime::testing::ReadAll(e.path().string()).find(password), std::string::npos)
                << e.path();

    // A folder that holds something else is not made afresh: the script refuses it untouched.
    const std::string other = dir.File("fremd/");
    std::filesystem::create_directories(other);
    rtl::WriteFileAtomic(other + "wichtig.txt", "bleibt");
    setenv("VELCON_DEMO_BUILD", VELCON_BINARY_DIR, 1);
    Child refused({clone + "scripts/demo", other}, dir.File(""), "refused");
    EXPECT_EQ(refused.Wait(60s), 1) << refused.Err();
    unsetenv("VELCON_DEMO_BUILD");
    EXPECT_NE(refused.Err().find("keine Demo-Installation"), std::string::npos) << refused.Err();
    EXPECT_EQ(runtime::testing::ReadAll(other + "wichtig.txt"), "bleibt");
}

}  // namespace
}  // namespace velcon
