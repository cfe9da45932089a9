/*
 * Runs the shell operations on real files in a temporary directory and checks what lies on disk
 * afterwards. The fixture lays out a small source tree and points XDG_DATA_HOME into the same
 * directory, so the trash tests do not touch the user's own trash. Within a test the steps build
 * on each other: later calls use files and folders that earlier ones left behind.
 */
#include "runtime/ShellFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/rtl/Files.h"
#include "runtime/CursorStack.h"

namespace runtime {
namespace {

class ShellFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied into a string because the pointer from getenv may become invalid with the setenv
        // below.
        oldDataHome = old ? old : "";
        // Kept apart from the value, so that TearDown can tell an unset variable from one set to
        // an empty text.
        hadDataHome = old != nullptr;
        setenv("XDG_DATA_HOME", tmp.File("share").c_str(), 1);
        rtl::ForceDirectories(tmp.File("src/sub"));
        // Each file holds its own relative path as content, which lets a test tell from the bytes
        // which source was copied.
        for (const char* f : {"src/a.dbf", "src/b.dbf", "src/c.txt", "src/sub/d.dbf"})
            std::ofstream(tmp.File(f)) << f;
    }
    void TearDown() override {
        if (hadDataHome)
            setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    rtl::TempDir tmp{"runtime_shell"};
    std::string oldDataHome;
    bool hadDataHome = false;
};

TEST_F(ShellFilesTest, CopyMasksToANewFolder) {
    // Neither "backup" nor "2026" exists yet, so this also covers creating nested target folders.
    // One source with one target is still a folder copy here because the source is a mask.
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/*.dbf")}, {tmp.File("backup/2026")}, FO_COPY, false));
    EXPECT_EQ(rtl::FindFiles(tmp.File("backup/2026/"), "*"), (std::vector<std::string>{"a.dbf", "b.dbf"}));
    EXPECT_TRUE(rtl::FileExists(tmp.File("src/a.dbf")));
    // With folders the mask takes the folder as well.
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/*")}, {tmp.File("all")}, FO_COPY, true));
    EXPECT_TRUE(rtl::FileExists(tmp.File("all/sub/d.dbf")));
    // The cursor guard must have been released by both calls.
    EXPECT_EQ(CursorStackDepth(), 0);
}

TEST_F(ShellFilesTest, MoveWithOneTargetEachAndRename) {
    // Two sources and two targets pair up by index: a.dbf becomes x.dbf and b.dbf becomes y.dbf.
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/a.dbf"), tmp.File("src/b.dbf")},
                               {tmp.File("x.dbf"), tmp.File("y.dbf")}, FO_MOVE, false));
    EXPECT_TRUE(rtl::FileExists(tmp.File("x.dbf")));
    EXPECT_FALSE(rtl::FileExists(tmp.File("src/a.dbf")));
    EXPECT_TRUE(ShellCopyFiles({tmp.File("x.dbf")}, {tmp.File("z.dbf")}, FO_RENAME, false));
    EXPECT_TRUE(rtl::FileExists(tmp.File("z.dbf")));
    // An unmasked source that does not exist makes the whole call fail.
    EXPECT_FALSE(ShellCopyFiles({tmp.File("missing.dbf")}, {tmp.File("q")}, FO_COPY, false));
}

// A table's backup copies each live file to a copy of its own name; a table with one file
// gives one source and one target, which is a file name, not a folder.
TEST_F(ShellFilesTest, OneSourceOneTargetIsTheTargetFile) {
    // "save" does not exist yet: the parent is created, and "a.dbk" is taken as the file's new
    // name.
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/a.dbf")}, {tmp.File("save/a.dbk")}, FO_COPY, false));
    std::string copied;
    ASSERT_TRUE(rtl::ReadFileBytes(tmp.File("save/a.dbk"), copied));
    EXPECT_EQ(copied, "src/a.dbf");
    // Again over the existing copy, and into an existing folder.
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/b.dbf")}, {tmp.File("save/a.dbk")}, FO_COPY, false));
    ASSERT_TRUE(rtl::ReadFileBytes(tmp.File("save/a.dbk"), copied));
    EXPECT_EQ(copied, "src/b.dbf");
    // By now "save" is an existing folder, so the same form of call puts the file inside it under
    // its own name.
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/c.txt")}, {tmp.File("save")}, FO_COPY, false));
    EXPECT_TRUE(rtl::FileExists(tmp.File("save/c.txt")));
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/c.txt")}, {tmp.File("moved/c.old")}, FO_MOVE, false));
    EXPECT_TRUE(rtl::FileExists(tmp.File("moved/c.old")));
    EXPECT_FALSE(rtl::FileExists(tmp.File("src/c.txt")));
}

TEST_F(ShellFilesTest, DeleteGoesToTheTrash) {
    EXPECT_TRUE(ShellCopyFiles({tmp.File("src/c.txt")}, {}, FO_DELETE, false));
    EXPECT_FALSE(rtl::FileExists(tmp.File("src/c.txt")));
    EXPECT_TRUE(rtl::FileExists(tmp.File("share/Trash/files/c.txt")));
    std::string info;
    ASSERT_TRUE(rtl::ReadFileBytes(tmp.File("share/Trash/info/c.txt.trashinfo"), info));
    // Comparing with the plain path works as long as the temporary path holds no character that
    // gets percent-encoded.
    EXPECT_NE(info.find("Path=" + tmp.File("src/c.txt")), std::string::npos) << info;
    // A second file of the same name gets a name of its own.
    std::ofstream(tmp.File("src/c.txt")) << "again";
    EXPECT_TRUE(MoveToTrash(tmp.File("src/c.txt")));
    // Numbering starts at 2, and the number follows the whole name, extension included.
    EXPECT_TRUE(rtl::FileExists(tmp.File("share/Trash/files/c.txt.2")));
}

}  // namespace
}  // namespace runtime
