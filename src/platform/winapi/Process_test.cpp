/*
 * Starts real child processes and reads real folders to check how programs are run, command lines
 * split and special folders found. The process fixture writes a shell script that records its
 * arguments and working directory in the file named by OUT, and the tests compare that file.
 * ScopedEnv carries the environment changes and undoes them when a test ends.
 */
#include "platform/winapi/Process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/winapi/ShellFolders.h"

namespace winapi {
namespace {

// A missing file reads as an empty string, so a test can poll for output that does not exist yet.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // Undone in reverse, so a name set twice, first over "A" and then over "B", ends with "A"
        // again.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/winapi_process_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        script = dir + "/args.sh";
        // The temporary stream closes the script at the end of this statement, so the file is
        // complete before a test executes it.
        std::ofstream(script)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$OUT\"\npwd >> \"$OUT\"\n";
        chmod(script.c_str(), 0755);
        env.Set("OUT", (dir + "/out.txt").c_str());
    }
    void TearDown() override {
        unlink((dir + "/out.txt").c_str());
        unlink(script.c_str());
        // rmdir removes only an empty folder, so a test that adds files must delete them itself.
        rmdir(dir.c_str());
    }
    std::string dir, script;
    ScopedEnv env;
};

TEST_F(ProcessTest, ArgumentsReachTheProgramUnchanged) {
    const std::vector<std::string> args = {"a b", "x;rm -rf /tmp/nothing", "$(touch " + dir + "/pwned)",
                                           "`id`", "'\""};
    ASSERT_EQ(SpawnAndWait(script, args, "/"), 0);
    // The last line is the working directory, passed as "/" above.
    EXPECT_EQ(ReadAll(dir + "/out.txt"),
              "[a b]\n[x;rm -rf /tmp/nothing]\n[$(touch " + dir + "/pwned)]\n[`id`]\n['\"]\n/\n");
    struct stat st;
    EXPECT_NE(stat((dir + "/pwned").c_str(), &st), 0);
}

TEST_F(ProcessTest, MissingProgramReportsErrno) {
    int error = 0;
    EXPECT_EQ(SpawnAndWait(dir + "/missing", {}, {}, false, &error), -1);
    EXPECT_EQ(error, ENOENT);
    const SpawnResult r = SpawnDetached(dir + "/missing", {});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOENT);
}

// The opener starts in the document's folder; a relative name is made absolute first, else
// it would be looked up a second time below that folder.
TEST_F(ProcessTest, OpenerGetsTheFullPathInTheDocumentsFolder) {
    const std::string sub = dir + "/sub";
    mkdir(sub.c_str(), 0700);
    std::ofstream(sub + "/-Angebot.pdf") << "x";
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    SetDocumentOpener(script);
    // Starts at -1 so that the 0 expected below must come from the call.
    int error = -1;
    const bool started = ShellOpenDocument("sub/-Angebot.pdf", &error);
    // The opener and the working directory belong to the whole process, so both are put back
    // before the assertion on the result can end the test.
    SetDocumentOpener("");
    ASSERT_EQ(chdir(old), 0);
    ASSERT_TRUE(started);
    EXPECT_EQ(error, 0);
    // The opener runs on its own: wait for both of its lines.
    for (int i = 0; i < 500; ++i) {
        const std::string got = ReadAll(dir + "/out.txt");
        // One line end follows the argument and one the directory; 500 rounds of 10 ms bound the
        // wait to about five seconds.
        if (std::count(got.begin(), got.end(), '\n') >= 2) break;
        usleep(10000);
    }
    EXPECT_EQ(ReadAll(dir + "/out.txt"), "[" + sub + "/-Angebot.pdf]\n" + sub + "\n");
    unlink((sub + "/-Angebot.pdf").c_str());
    rmdir(sub.c_str());
}

TEST(Process, SplitCommandLine) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitCommandLine("prog.exe -a  b"), (V{"prog.exe", "-a", "b"}));
    EXPECT_EQ(SplitCommandLine("prog \"a;b $(x)\" c"), (V{"prog", "a;b $(x)", "c"}));
    // Inside quotes a doubled quote stands for one quote character, and a lone pair of quotes is
    // an empty argument.
    EXPECT_EQ(SplitCommandLine("prog \"say \"\"hi\"\"\" \"\""), (V{"prog", "say \"hi\"", ""}));
    EXPECT_EQ(SplitCommandLine("   "), V{});
}

TEST(ShellFolders, XdgDirectories) {
    ScopedEnv env;
    char tmpl[] = "/tmp/winapi_xdg_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string home = tmpl;
    env.Set("HOME", home.c_str());
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("XDG_DATA_HOME", "relative/ignored");
    mkdir((home + "/.config").c_str(), 0700);
    std::ofstream(home + "/.config/user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                                    << "XDG_DESKTOP_DIR=\"/srv/desk/\"\n";
    EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), home + "/Dokumente/");
    EXPECT_EQ(SpecialFolderPath(CSIDL_DESKTOP), "/srv/desk/");
    // The file has no entry for pictures, so the default below the home directory is expected.
    EXPECT_EQ(SpecialFolderPath(CSIDL_MYPICTURES), home + "/Pictures/");
    EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), home + "/.config/");
    EXPECT_EQ(SpecialFolderPath(CSIDL_LOCAL_APPDATA), home + "/.local/share/");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE), home + "/");
    EXPECT_EQ(SpecialFolderPath(0x24), "");
    unlink((home + "/.config/user-dirs.dirs").c_str());
    rmdir((home + "/.config").c_str());
    rmdir(home.c_str());
}

}  // namespace
}  // namespace winapi
