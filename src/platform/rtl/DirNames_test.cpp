// Names looked up without regard to case stay right when the directory changes after its names
// were read: by this process or another, with any call, also when reports were lost.

#include "platform/rtl/DirNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"

namespace rtl {
namespace {

// ASSERT ends only this helper, so after a failed open the failure is recorded and the calling
// test runs on. Without O_TRUNC an existing file keeps its content.
void Touch(const std::string& path) {
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
}

TEST(SpellingKey, EqualExactlyWhenTheNamesAreTheSameText) {
    // Equal and unequal names are mixed. '`' and '@', like '[' and '{', lie 32 apart just as 'a'
    // and 'A' do, so a key made by flipping that bit would wrongly join them; \xff and \xfe are
    // not valid UTF-8.
    const std::pair<const char*, const char*> pairs[] = {
        {"Dokument.DBF", "DOKUMENT.dbf"}, {"a`b.txt", "A@B.TXT"}, {"Größe.txt", "GRÖßE.TXT"},
        {"Grosse.txt", "GRÖSSE.TXT"},     {"straße", "STRASSE"},  {"\xff.txt", "\xfe.txt"},
        {"é", "É"},                       {"a[b", "A{B"},         {"x", "x "},
    };
    // SameText is the yardstick: a key that joins or separates names differently from it fails
    // here.
    for (const auto& [a, b] : pairs)
        EXPECT_EQ(SpellingKey(a) == SpellingKey(b), SameText(a, b)) << a << " / " << b;
}

class DirNamesTest : public ::testing::Test {
  public:  // the cases' changes reach the directory through the fixture
    // Must stay declared before dir, whose initializer calls tmp.File. The directory under test
    // lies one level below, so a case can rename it away inside tmp.
    TempDir tmp{"dirnames"};
    std::string dir = tmp.File("daten");
    void SetUp() override { ASSERT_TRUE(ForceDirectories(dir)); }
    std::string In(const std::string& name) const { return dir + "/" + name; }
};

TEST_F(DirNamesTest, ChangesAfterTheNamesWereReadAreSeen) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::function<void(DirNamesTest&)> change;
        // A name looked up before and after the change, and the spelling found after it.
        std::vector<std::pair<std::string, std::string>> after;
    };
    const Case cases[] = {
        {"made in another spelling", {}, [](DirNamesTest& t) { Touch(t.In("dokument.lck")); },
         {{"DOKUMENT.LCK", "dokument.lck"}}},
        {"deleted", {"Daten.INI"}, [](DirNamesTest& t) { ::unlink(t.In("Daten.INI").c_str()); },
         {{"DATEN.INI", ""}}},
        {"renamed",
         {"alt.dbf"},
         [](DirNamesTest& t) { ::rename(t.In("alt.dbf").c_str(), t.In("Neu.DBF").c_str()); },
         {{"ALT.DBF", ""}, {"neu.dbf", "Neu.DBF"}}},
        {"linked", {"x.cdx"}, [](DirNamesTest& t) { ::link(t.In("x.cdx").c_str(), t.In("X2.CDX").c_str()); },
         {{"x2.cdx", "X2.CDX"}, {"X.CDX", "x.cdx"}}},
        {"a directory made", {}, [](DirNamesTest& t) { ::mkdir(t.In("Save").c_str(), 0755); },
         {{"SAVE", "Save"}}},
        {"a spelling that comes first", {"b.ini"}, [](DirNamesTest& t) { Touch(t.In("B.ini")); },
         {{"B.INI", "B.ini"}}},
        {"made by another process that looks up names itself",
         {"k.txt"},
         [](DirNamesTest& t) {
             const pid_t child = ::fork();
             // The child leaves through _exit, so the fixture's TempDir destructor does not run
             // there and delete the parent's tree. Its verdict travels back as the exit code.
             if (child == 0) {
                 const int fd = ::open(t.In("Kind.TXT").c_str(), O_CREAT | O_WRONLY, 0644);
                 // The child's lookups must not take the parent's reports.
                 const bool ok = fd >= 0 && FindSpelling(t.dir, "kind.txt") == "Kind.TXT" &&
                                 FindSpelling(t.dir, "K.TXT") == "k.txt";
                 ::_exit(ok ? 0 : 1);
             }
             // -1 does not read as a normal exit, so a fork or waitpid that fails also fails the
             // expectation below.
             int status = -1;
             ::waitpid(child, &status, 0);
             EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
         },
         {{"KIND.txt", "Kind.TXT"}}},
        {"replaced by another directory",
         {"alt.txt"},
         [](DirNamesTest& t) {
             ::rename(t.dir.c_str(), (t.dir + ".alt").c_str());
             ::mkdir(t.dir.c_str(), 0755);
             // The same path now leads to another directory; names kept for the renamed one must
             // not answer.
             Touch(t.In("Neu.TXT"));
         },
         {{"ALT.TXT", ""}, {"NEU.txt", "Neu.TXT"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.before)
            Touch(In(name));
        // Without this earlier lookup the later one would be the first reading and would pass even
        // if changes went unseen.
        for (const auto& [name, expected] : c.after)
            FindSpelling(dir, name);  // read and kept
        c.change(*this);
        for (const auto& [name, expected] : c.after) {
            EXPECT_EQ(FindSpelling(dir, name), expected) << name;
            // With no match ResolveFileName gives back the name as asked for, so the deleted
            // Daten.INI resolves to DATEN.INI inside dir.
            EXPECT_EQ(ResolveFileName(dir, name), In(expected.empty() ? name : expected)) << name;
        }
        // The next case needs an empty directory at the same path. remove_all accepts a missing
        // path, so the .alt line is harmless for cases that rename nothing.
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(dir + ".alt");
        ASSERT_TRUE(ForceDirectories(dir));
    }
}

TEST_F(DirNamesTest, LostReportsAreNoticed) {
    std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
    long queued = 0;
    if (!(limit >> queued) || queued <= 0 || queued > 200000) GTEST_SKIP() << "no report queue limit to reach";
    // Gets the names read before the flood of changes.
    EXPECT_EQ(FindSpelling(dir, "LETZTE.TXT"), "");
    // More changes than the queue holds before the next lookup.
    for (long i = 0; i <= queued; ++i)
        Touch(In("f" + std::to_string(i)));
    // By now queued + 1 creations are unread, so where reports are used the one for this file can
    // be lost and a fresh reading has to find it.
    Touch(In("Letzte.txt"));
    EXPECT_EQ(FindSpelling(dir, "LETZTE.TXT"), "Letzte.txt");
    EXPECT_EQ(FindSpelling(dir, "F0"), "f0");
}

}  // namespace
}  // namespace rtl
