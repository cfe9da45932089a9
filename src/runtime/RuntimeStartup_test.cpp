#include "runtime/RuntimeStartup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <string>
#include <vector>

#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/SingleApp.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "runtime/VrOptions.h"
#include "runtime/WindowHooks.h"

namespace runtime {
namespace {

using testing::ReadText;
using testing::WriteText;
using winapi::RootKey;

// The parent's ends of the pipes of every running child: a child closes those of its
// siblings, so that closing one pipe ends exactly one program.
std::vector<int> openParentEnds;

// A program of the family in a child process. It starts the runtime as the program file
// `exe` (and the single-instance guard when asked), reports on its pipe and then runs
// until its command pipe closes (a normal end through the shut-down) or it is killed.
// Reports: 'R' running, 'E' the start-up ended the program, 'S' a second instance that
// ends, 'A' an activate request came in.
class Program {
  public:
    ~Program() {
        if (pid_ > 0) Kill();
    }

    char Start(const std::string& exe, bool guard) {
        int cmd[2], rep[2];
        if (pipe(cmd) != 0 || pipe(rep) != 0) return '?';
        pid_ = fork();
        if (pid_ == 0) {
            for (int fd : openParentEnds)
                close(fd);
            close(cmd[1]);
            close(rep[0]);
            RunChild(exe, guard, cmd[0], rep[1]);
        }
        close(cmd[0]);
        close(rep[1]);
        toChild_ = cmd[1];
        fromChild_ = rep[0];
        openParentEnds.push_back(toChild_);
        openParentEnds.push_back(fromChild_);
        return Next(5000);
    }

    // The next report, '-' when none comes in time, '0' when the child has gone.
    char Next(int timeoutMs) {
        pollfd p{fromChild_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return '-';
        char c;
        return read(fromChild_, &c, 1) == 1 ? c : '0';
    }

    // Ends the program normally; its exit status.
    int End() {
        CloseEnds();
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        CloseEnds();
    }

  private:
    [[noreturn]] static void RunChild(const std::string& exe, bool guard, int cmd, int rep) {
        auto report = [rep](char c) {
            if (write(rep, &c, 1) != 1) _exit(3);
        };
        TRuntimeStartOptions options;
        options.programFile = exe;
        if (StartRuntime(options) == TStartResult::EndProgram) {
            FinishRuntime();
            report('E');
            _exit(0);
        }
        if (guard) {
            SetActivateHandler([&] { report('A'); });
            if (!StartSingleApp()) {
                FinishRuntime();
                report('S');
                _exit(0);
            }
        }
        report('R');
        for (;;) {
            pollfd p[2] = {{cmd, POLLIN, 0}, {SingleAppListenHandle(), POLLIN, 0}};
            if (poll(p, p[1].fd >= 0 ? 2 : 1, -1) < 0) continue;
            if (p[1].fd >= 0 && (p[1].revents & POLLIN)) ProcessSingleAppRequests();
            if (p[0].revents) break;  // the command pipe closed
        }
        FinishSingleApp();
        FinishRuntime();
        _exit(0);
    }

    void CloseEnds() {
        for (int fd : {toChild_, fromChild_}) {
            if (fd < 0) continue;
            close(fd);
            std::erase(openParentEnds, fd);
        }
        toChild_ = fromChild_ = -1;
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

class StartupTest : public ::testing::Test {
  protected:
    void TearDown() override {
        FinishSingleApp();
        FinishRuntime();
        SetControlKeyProvider(nullptr);
    }
    std::string Exe(const std::string& name) const { return suite.prog + name; }
    std::string Reg(RootKey hive, const std::string& name) const { return suite.Registry(hive, name); }

    testing::SuiteInstallation suite;
};

TEST_F(StartupTest, StartUpReadsTheInstallationTheRegistryNames) {
    suite.Install("VARLO01.INI", "[Konstanten]\nShowHints=F\n[Defaultwerte]\nSkonto=3,5\n", "21.3.1");
    suite.SetRegistry(RootKey::LocalMachine, "ProgPath", "/woanders");
    suite.SetRegistry(RootKey::LocalMachine, "Version", "20.9");
    TRuntimeStartOptions options;
    options.programFile = Exe("VELCON.EXE");
    ASSERT_EQ(StartRuntime(options), TStartResult::Started);
    EXPECT_EQ(StartMode(), TStartMode::smNormal);

    ASSERT_NE(VrRegistry, nullptr);
    ASSERT_NE(VrCtrlIni, nullptr);
    ASSERT_NE(VrOptions, nullptr);
    EXPECT_EQ(VrCtrlIni->FileName(), suite.prog + "VRTEMP.INI");
    EXPECT_EQ(VrOptions->VarloIni()->FileName(), suite.prog + "VARLO01.INI");
    EXPECT_EQ(VrOptions->MandantNr(), "01");
    EXPECT_FALSE(VrOptions->GetBoolEntry(beShowHints));
    EXPECT_DOUBLE_EQ(VrOptions->GetDoubleEntry(deDefSkonto), 3.5);
    EXPECT_EQ(VrOptions->GetDirEntry(deDaten), suite.data + "Daten/");
    EXPECT_EQ(VrOptions->GetDirEntry(deTemp), suite.prog + "Temp/");
    // The program directory goes to the registry; the control ini's version wins.
    EXPECT_EQ(Reg(RootKey::LocalMachine, "ProgPath"), rtl::ExcludeTrailingPathDelimiter(suite.prog));
    EXPECT_EQ(VrRegistry->ProgPath(), suite.prog);
    EXPECT_EQ(Reg(RootKey::LocalMachine, "Version"), "21.3.1");
    EXPECT_EQ(VrRegistry->VisibleVersion(), "VARLO V21.3.1");
    EXPECT_EQ(RunningInstanceCount(), 1);

    VrRegistry->SetLoggedIn("007");
    FinishRuntime();
    EXPECT_EQ(VrOptions, nullptr);
    EXPECT_EQ(VrCtrlIni, nullptr);
    EXPECT_EQ(Reg(RootKey::CurrentUser, "LoggedIn"), "");  // the last program of the family
    EXPECT_EQ(RunningInstanceCount(), 0);
}

TEST_F(StartupTest, VersionGoesTheOtherWayAndAMissingMainIniIsReset) {
    suite.Install("VARLO.INI", "", "");
    WriteText(suite.prog + "VRTEMP.INI", "[Fenster]\nLeft=1\n");
    suite.SetRegistry(RootKey::LocalMachine, "Version", "21.0.4");
    suite.SetRegistry(RootKey::CurrentUser, "VarloIni", "VARLO02.INI");
    TRuntimeStartOptions options;
    options.programFile = Exe("VELCON.EXE");
    ASSERT_EQ(StartRuntime(options), TStartResult::Started);
    EXPECT_NE(ReadText(suite.prog + "VRTEMP.INI").find("Version=21.0.4"), std::string::npos);
    EXPECT_EQ(Reg(RootKey::CurrentUser, "VarloIni"), "VARLO.INI");
    EXPECT_EQ(VrOptions->VarloIni()->FileName(), suite.prog + "VARLO.INI");
    EXPECT_EQ(Reg(RootKey::LocalMachine, "VarloIni"), "");  // written to the user's hive only
}

TEST_F(StartupTest, RemoteSessionWorksOnTheUsersCopies) {
    suite.Install("VARLO.INI", "[Konstanten]\nFirmenname=Programm\n", "21.3.1");
    suite.SetRegistry(RootKey::LocalMachine, "Version", "21.0.1");
    setenv("VELCON_REMOTE_SESSION", "1", 1);
    const std::string userDir = suite.root.Path() + "home/.config/VarloTavk/";
    TRuntimeStartOptions options;
    options.programFile = Exe("VELCON.EXE");
    ASSERT_EQ(StartRuntime(options), TStartResult::Started);
    EXPECT_EQ(VrOptions->VarloIni()->FileName(), userDir + "VARLO.INI");
    EXPECT_EQ(VrOptions->GetStringEntry(seFirmenname), "Programm");  // copied at the first start
    EXPECT_EQ(VrCtrlIni->FileName(), userDir + "VRTEMP.INI");
    // The temporary and local-configuration directories follow the main ini.
    EXPECT_EQ(VrOptions->GetDirEntry(deTemp), userDir + "Temp/");
    EXPECT_EQ(VrOptions->GetDirEntry(deLocalConfig), userDir + "Config/");
    EXPECT_EQ(VrOptions->GetDirEntry(deDaten), suite.data + "Daten/");
    // No version is taken from a control ini in a remote session: the registry's goes there.
    EXPECT_EQ(Reg(RootKey::LocalMachine, "Version"), "21.0.1");
    EXPECT_NE(ReadText(userDir + "VRTEMP.INI").find("Version=21.0.1"), std::string::npos);
    VrOptions->SetStringEntry(seFirmenname, "Benutzer");
    EXPECT_EQ(ReadText(suite.mainIni).find("Benutzer"), std::string::npos);
}

TEST_F(StartupTest, ControlIniThatCannotBeWrittenIsShownOnceAndTheStartGoesOn) {
    suite.Install("VARLO.INI", "", "");
    rtl::DeleteFile(suite.prog + "VRTEMP.INI");
    rtl::ForceDirectories(suite.prog + "VRTEMP.INI/");  // the version cannot go there
    suite.SetRegistry(RootKey::LocalMachine, "Version", "21.0.4");
    TVrIniFile::SetRetryDelayMs(1);
    TRuntimeStartOptions options;
    options.programFile = Exe("VELCON.EXE");
    EXPECT_EQ(StartRuntime(options), TStartResult::Started);
    TVrIniFile::SetRetryDelayMs(200);
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_NE(suite.ShownMessages()[0].text.find("VRTEMP.INI kann nicht geschrieben werden"),
              std::string::npos)
        << suite.ShownMessages()[0].text;
    EXPECT_NE(VrOptions, nullptr);
}

TEST_F(StartupTest, ModesFollowTheProgramsFileName) {
    struct Case {
        const char* exe;
        TStartMode mode;
        bool counted;
        bool options;
    };
    const Case cases[] = {
        {"SETUPVARLO.EXE", TStartMode::smSetup, true, false},
        {"update.exe", TStartMode::smSetup, true, false},
        {"VARLOSUPPORT.EXE", TStartMode::smSupport, false, true},
        {"Velcon.exe", TStartMode::smNormal, true, true},
    };
    suite.Install("VARLO03.INI");
    WriteText(suite.prog + "VARLO.INI", "[Konstanten]\nFirmenname=Support\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        suite.SetRegistry(RootKey::LocalMachine, "ProgPath", "/unberuehrt");
        suite.SetRegistry(RootKey::CurrentUser, "LoggedIn", "007");
        TRuntimeStartOptions options;
        options.programFile = Exe(c.exe);
        ASSERT_EQ(StartRuntime(options), TStartResult::Started);
        EXPECT_EQ(StartMode(), c.mode);
        EXPECT_EQ(RunningInstanceCount(), c.counted ? 1 : 0);
        EXPECT_EQ(VrOptions != nullptr, c.options);
        if (c.mode == TStartMode::smSetup) {
            EXPECT_EQ(Reg(RootKey::LocalMachine, "ProgPath"), "/unberuehrt");
        }
        if (c.mode == TStartMode::smSupport) {
            // The support tool works on "VARLO.INI", whatever the registry says.
            EXPECT_EQ(VrOptions->VarloIni()->FileName(), suite.prog + "VARLO.INI");
            EXPECT_EQ(VrOptions->GetStringEntry(seFirmenname), "Support");
            EXPECT_EQ(Reg(RootKey::CurrentUser, "VarloIni"), "VARLO03.INI");
        }
        FinishRuntime();
        // Only a counted program clears the logged-in user when it ends last.
        EXPECT_EQ(Reg(RootKey::CurrentUser, "LoggedIn"), c.counted ? "" : "007");
    }
}

TEST_F(StartupTest, DataVersionMismatchStopsTheStartUp) {
    suite.Install();
    WriteText(suite.lager + "Lager/dir.ini", "[Konstanten]\nVersion=V20\n");
    TRuntimeStartOptions options;
    options.programFile = Exe("VELCON.EXE");
    EXPECT_EQ(StartRuntime(options), TStartResult::EndProgram);
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].type, MsgType::Error);
    EXPECT_EQ(suite.ShownMessages()[0].text,
              "Das Verzeichnis\r\n" + suite.lager +
                  "Lager/\r\nentspricht der Varlo-Version V20.\r\nSie benutzen jedoch die "
                  "Varlo-Version V21.\r\n\r\nUm Datenverlust zu vermeiden wird das Programm "
                  "jetzt beendet.\r\nBitte führen Sie ein Update durch.");
    FinishRuntime();

    // Ctrl held as the box closes lets the program go on.
    SetControlKeyProvider([] { return true; });
    EXPECT_EQ(StartRuntime(options), TStartResult::Started);
    EXPECT_NE(VrOptions, nullptr);

    // A package (a library that runs the whole start-up) is not stopped.
    FinishRuntime();
    SetControlKeyProvider(nullptr);
    options.isPackage = true;
    options.isLibrary = true;
    EXPECT_EQ(StartRuntime(options), TStartResult::Started);
}

TEST_F(StartupTest, FamilyCountFollowsProgramsAndTheLastClearsTheLogin) {
    suite.Install();
    Program a, b, c;
    ASSERT_EQ(a.Start(Exe("VELCON.EXE"), false), 'R');
    ASSERT_EQ(b.Start(Exe("VARLOKASSE.EXE"), false), 'R');
    ASSERT_EQ(c.Start(Exe("VARLOLOHN.EXE"), false), 'R');
    EXPECT_EQ(RunningInstanceCount(), 3);  // counted from outside the family
    suite.SetRegistry(RootKey::CurrentUser, "LoggedIn", "007");

    c.Kill();  // a crashed program no longer counts
    EXPECT_EQ(RunningInstanceCount(), 2);
    EXPECT_EQ(a.End(), 0);
    EXPECT_EQ(RunningInstanceCount(), 1);
    EXPECT_EQ(Reg(RootKey::CurrentUser, "LoggedIn"), "007");  // another program still runs
    EXPECT_EQ(b.End(), 0);
    EXPECT_EQ(RunningInstanceCount(), 0);
    EXPECT_EQ(Reg(RootKey::CurrentUser, "LoggedIn"), "");
}

TEST_F(StartupTest, SecondStartOfAProgramActivatesTheFirstAndEnds) {
    suite.Install();
    Program first, second, other, next;
    ASSERT_EQ(first.Start(Exe("VELCON.EXE"), true), 'R');
    // The same program file again: it asks the first one to come forward and ends.
    EXPECT_EQ(second.Start(Exe("velcon.exe"), true), 'S');
    EXPECT_EQ(first.Next(5000), 'A');
    EXPECT_EQ(second.End(), 0);
    EXPECT_EQ(RunningInstanceCount(), 1);  // the second one took its count back

    // Another program of the family is not affected.
    EXPECT_EQ(other.Start(Exe("VARLOKASSE.EXE"), true), 'R');
    EXPECT_EQ(first.Next(200), '-');

    // A killed first instance does not block the next start.
    first.Kill();
    EXPECT_EQ(next.Start(Exe("VELCON.EXE"), true), 'R');
    EXPECT_EQ(next.End(), 0);
    EXPECT_EQ(other.End(), 0);
}

TEST_F(StartupTest, SecondStartInThisProcessIsAskedOverTheSocket) {
    suite.Install();
    Program first;
    ASSERT_EQ(first.Start(Exe("VELCON.EXE"), true), 'R');
    EXPECT_FALSE(StartSingleApp(Exe("VELCON.EXE")));
    EXPECT_EQ(first.Next(5000), 'A');
    EXPECT_TRUE(StartSingleApp(Exe("VARLOKASSE.EXE")));
    EXPECT_EQ(first.End(), 0);
}

TEST_F(StartupTest, EventLoopOfTheFirstInstanceAnswersTheRequest) {
    suite.Install();
    int argc = 1;
    char name[] = "runtime_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    int activations = 0;
    QEventLoop loop;
    SetActivateHandler([&] {
        ++activations;
        loop.quit();
    });
    ASSERT_TRUE(StartSingleApp(Exe("VELCON.EXE")));
    pid_t pid = fork();
    if (pid == 0) _exit(StartSingleApp(Exe("VELCON.EXE")) ? 1 : 0);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    FinishSingleApp();
    SetActivateHandler(nullptr);
}

}  // namespace
}  // namespace runtime
