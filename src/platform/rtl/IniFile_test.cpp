/*
 * Tests the ini classes, the file helpers and TStringList, mostly against real files in temporary
 * directories. The ini tests share a fixture that gives each test a fresh directory and one path:
 * content goes in as UTF-8, is stored as CP1252 and is converted back for comparison. With
 * TIniFile the disk can be checked right after a call, while TMemIniFile is queried in memory
 * until UpdateFile. The Files and StringListTest groups use no fixture and set up what they need
 * themselves.
 */
#include "platform/rtl/IniFile.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"

namespace rtl {
namespace {

class IniFileTest : public ::testing::Test {
  protected:
    TempDir dir{"ini"};
    // Built from dir, so it must stay declared after it: members are constructed in declaration
    // order.
    std::string path = dir.File("test.ini");
    void Put(std::string_view utf8) { WriteFileAtomic(path, Utf8ToCp1252(utf8)); }
    // Goes past the ini classes to the disk, so a comparison also covers comments, blank lines and
    // line ends.
    std::string Get() {
        std::string bytes;
        ReadFileBytes(path, bytes);
        return Cp1252ToUtf8(bytes);
    }
};

TEST_F(IniFileTest, KeysAndSectionsMatchWithoutRegardToCaseUmlautsIncluded) {
    Put("[Größen]\r\nÄnderung=ja\r\n Breite = 12 \r\nName=\"in Anführung\"\r\n");
    TIniFile ini(path);
    // Folding works character by character and ß has no capital in CP1252, so it equals only
    // itself: "GRÖSSEN" is another name, "GRÖßEN" is the same one.
    EXPECT_EQ(ini.ReadString("GRÖSSEN", "änderung", "-"), "-");
    EXPECT_EQ(ini.ReadString("GRÖßEN", "ÄNDERUNG", "-"), "ja");
    EXPECT_EQ(ini.ReadString("größen", "änderung", "-"), "ja");
    // The line is " Breite = 12 ": blanks around key and value do not count, and below the quotes
    // around a value are dropped.
    EXPECT_EQ(ini.ReadInteger("Größen", "breite", 0), 12);
    EXPECT_EQ(ini.ReadString("Größen", "Name", ""), "in Anführung");
    EXPECT_TRUE(ini.SectionExists("GRÖßEN"));
    EXPECT_TRUE(ini.ValueExists("Größen", "BREITE"));
    EXPECT_FALSE(ini.ValueExists("Größen", "Höhe"));
}

TEST_F(IniFileTest, WritesKeepCommentsOrderAndUnknownKeys) {
    Put("; Kopf\r\n[A]\r\nx=1\r\n; zu y\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    TIniFile ini(path);
    ini.WriteString("a", "Y", "20");
    ini.WriteString("A", "neu", "n");
    ini.WriteString("C", "k", "v");
    // "Y" changes the existing line, which keeps its spelling "y". The new key lands after the
    // last key of [A] but before the blank line, and the unknown section C is appended at the end.
    EXPECT_EQ(Get(), "; Kopf\r\n[A]\r\nx=1\r\n; zu y\r\ny=20\r\nneu=n\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v\r\n");
    ini.DeleteKey("A", "x");
    ini.EraseSection("b");
    // The comment above y outlives the deleted x, and the blank line before [B] belongs to [A], so
    // erasing b leaves it.
    EXPECT_EQ(Get(), "; Kopf\r\n[A]\r\n; zu y\r\ny=20\r\nneu=n\r\n\r\n[C]\r\nk=v\r\n");
    TStringList keys;
    ini.ReadSection("A", keys);
    EXPECT_EQ(keys.CommaText(), "y,neu");
    // The list still holds the keys from the call before; the read must replace them, not append.
    ini.ReadSectionValues("A", keys);
    EXPECT_EQ(keys.CommaText(), "y=20,neu=n");
    ini.ReadSections(keys);
    EXPECT_EQ(keys.CommaText(), "A,C");
}

TEST_F(IniFileTest, FileIsCp1252OnDisk) {
    TIniFile ini(path);
    ini.WriteString("Ä", "ö", "ü€");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    // The euro sign tells CP1252 from Latin-1, which has no such character: it must become the
    // single byte 0x80.
    EXPECT_EQ(bytes, "[\xC4]\r\n\xF6=\xFC\x80\r\n");
}

TEST_F(IniFileTest, SecondObjectSeesFirstObjectsWriteAtOnce) {
    TIniFile a(path), b(path);
    // No file exists yet, and reading from a missing one gives the default instead of raising.
    EXPECT_EQ(b.ReadString("S", "k", "default"), "default");
    a.WriteString("S", "k", "eins");
    EXPECT_EQ(b.ReadString("S", "k", "default"), "eins");
    b.WriteInteger("S", "n", 7);
    EXPECT_EQ(a.ReadInteger("S", "n", 0), 7);
    EXPECT_EQ(a.ReadString("S", "k", ""), "eins");
}

TEST_F(IniFileTest, TypedValues) {
    // The bare \n line ends are deliberate: the last check needs a file without any \r.
    Put("[T]\nb1=1\nb0=0\nbx=ja\nhex=0x1F\nf=1,5\nfbad=1.5\nd=24.12.2026 18:30:00\ndbad=32.12.2026\n");
    TIniFile ini(path);
    EXPECT_TRUE(ini.ReadBool("T", "b1", false));
    EXPECT_FALSE(ini.ReadBool("T", "b0", true));
    EXPECT_TRUE(ini.ReadBool("T", "missing", true));
    EXPECT_EQ(ini.ReadInteger("T", "hex", 0), 31);
    // "ja" is no integer, so the default comes back. -1 shows this clearly, since 0 could also be
    // a failed conversion.
    EXPECT_EQ(ini.ReadInteger("T", "bx", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("T", "f", 0), 1.5);
    // The decimal sign is the comma, so "1.5" is malformed and yields the default 9 rather than
    // 1.5.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("T", "fbad", 9), 9);
    EXPECT_EQ(ini.ReadDateTime("T", "d", 0), EncodeDateTime(2026, 12, 24, 18, 30, 0));
    EXPECT_EQ(ini.ReadDateTime("T", "dbad", 5), 5);
    ini.WriteDateTime("T", "w", EncodeDateTime(2026, 1, 2, 3, 4, 5));
    EXPECT_EQ(ini.ReadString("T", "w", ""), "02.01.2026 03:04:05");
    // A file with LF line ends keeps them.
    EXPECT_EQ(Get().find('\r'), std::string::npos);
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileIntact) {
    Put("[S]\r\nk=alt\r\n");
    // A file size limit makes the write of the new content fail, for root as well.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error that
    // the code under test can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The old content has 12 bytes and fits; the new one needs 32 and does not. Only the soft
    // limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteString("S", "k", "ein viel zu langer Wert"), EIniFileException);
    // The limit and the handler apply to the whole process, so they are put back before the
    // remaining checks. EXPECT_THROW above does not leave the test on failure, which an ASSERT
    // would do without restoring them.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "alt");
    EXPECT_EQ(FindFiles(dir.Path(), "*").size(), 1u);  // no temporary file left behind
}

TEST_F(IniFileTest, FailedWriteIntoMissingDirectoryRaises) {
    TIniFile ini(dir.File("fehlt/test.ini"));
    // Caught by hand because EXPECT_THROW would not give access to the error code and the message.
    try {
        ini.WriteString("S", "k", "v");
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_NE(e.ErrorCode(), 0);
        EXPECT_NE(std::string(e.what()).find("kann nicht geschrieben werden"), std::string::npos);
    }
}

TEST_F(IniFileTest, UnreadableFileIsNotReplacedByTheOneChange) {
    // A name that is there but cannot be read (here a link that points at itself) must
    // make the write fail, not leave a file that holds only the new key.
    ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteString("S", "k", "v"), EIniFileException);
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and fail on the loop.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(IniFileTest, MemIniFileReadsOnceAndWritesOnUpdate) {
    Put("[A]\r\n;c\r\nx=1\r\n");
    TMemIniFile mem(path);
    TIniFile disk(path);
    disk.WriteString("A", "x", "2");
    EXPECT_EQ(mem.ReadString("a", "X", ""), "1");  // read at construction
    mem.WriteString("A", "y", "neu");
    // The new key is still only in memory, so the disk object does not find it.
    EXPECT_EQ(disk.ReadString("A", "y", "-"), "-");
    mem.UpdateFile();
    // UpdateFile writes the content read at construction plus its own changes. The x=2 written in
    // between by the other object is therefore overwritten with x=1.
    EXPECT_EQ(Get(), "[A]\r\n;c\r\nx=1\r\ny=neu\r\n");
}

// Sections and keys are looked up through indexes: after every kind of change a lookup must
// find what a scan from the top of the file would find (the first of equal names).
TEST_F(IniFileTest, LookupsFollowEveryChange) {
    // Holds each ambiguous case: a line before any section, a key twice within [A] (k and K), and
    // a second section of the same name, [a].
    Put("x=vor dem ersten "
        "Abschnitt\r\n[A]\r\nk=1\r\nK=zwei\r\n\r\n[b]\r\nk=b1\r\n[a]\r\nk=a2\r\nnur=hier\r\n");
    TMemIniFile mem(path);
    EXPECT_EQ(mem.ReadString("a", "k", "-"), "1");
    EXPECT_EQ(mem.ReadString("A", "nur", "-"), "-") << "only the first section of a name counts";
    EXPECT_EQ(mem.ReadString("", "x", "-"), "-") << "lines before the first section belong to none";

    // Removes only the first matching line, k=1, so K=zwei becomes the one that is found.
    mem.DeleteKey("A", "K");
    EXPECT_EQ(mem.ReadString("A", "k", "-"), "zwei") << "the next line of that key comes forward";
    mem.WriteString("A", "neu", "n");
    // Must find the key added one line earlier and change it, not add a second one.
    mem.WriteString("A", "NEU", "n2");
    EXPECT_EQ(mem.ReadString("a", "neu", "-"), "n2");
    // Once written, the line starts with a semicolon and counts as a comment, so no lookup may
    // find it as a key.
    mem.WriteString("A", ";kein Schluessel", "v");
    EXPECT_EQ(mem.ReadString("A", ";kein Schluessel", "-"), "-");

    mem.EraseSection("A");
    EXPECT_EQ(mem.ReadString("A", "k", "-"), "a2") << "the second section of the name now counts";
    EXPECT_EQ(mem.ReadString("B", "k", "-"), "b1");
    mem.WriteString("Neu", "k", "n");
    // Goes into the section just created; the expected text below has a single [Neu], spelled as
    // first written.
    mem.WriteString("NEU", "j", "m");
    TStringList lines;
    lines.Add("r=1");
    lines.Add("s=2");
    // The header [b] keeps its place before [a]; only the lines below it are exchanged.
    mem.ReplaceSection("b", lines);
    EXPECT_EQ(mem.ReadString("b", "k", "-"), "-");
    EXPECT_EQ(mem.ReadString("B", "s", "-"), "2");
    mem.GetStrings(lines);
    EXPECT_EQ(lines.Text(),
              "x=vor dem ersten Abschnitt\r\n[b]\r\nr=1\r\ns=2\r\n[a]\r\nk=a2\r\nnur=hier\r\n"
              "[Neu]\r\nk=n\r\nj=m\r\n");

    lines.Clear();
    lines.Add("[C]");
    lines.Add("c=3");
    mem.SetStrings(lines);
    // Section b went away with the old content, so an index entry left from it would show up here.
    EXPECT_EQ(mem.ReadString("b", "r", "-"), "-");
    EXPECT_EQ(mem.ReadString("c", "C", "-"), "3");
    mem.Clear();
    EXPECT_EQ(mem.ReadString("c", "c", "-"), "-");
}

TEST(Files, MoveFileIntoAnotherDirectoryAndOntoAnExistingFile) {
    TempDir dir("files");
    ASSERT_TRUE(ForceDirectories(dir.File("a/b/c")));
    WriteFileAtomic(dir.File("quelle.txt"), "neu");
    WriteFileAtomic(dir.File("a/b/c/ziel.txt"), "alt");
    // The target already exists: the move replaces its content and still reports success.
    ASSERT_TRUE(MoveFile(dir.File("quelle.txt"), dir.File("a/b/c/ziel.txt")));
    std::string content;
    ASSERT_TRUE(ReadFileBytes(dir.File("a/b/c/ziel.txt"), content));
    EXPECT_EQ(content, "neu");
    EXPECT_FALSE(FileExists(dir.File("quelle.txt")));
    // A missing source is reported by the return value, not by an exception.
    EXPECT_FALSE(MoveFile(dir.File("fehlt.txt"), dir.File("x.txt")));
}

TEST(Files, MoveFileAcrossDevicesCopiesAndRemoves) {
    TempDir a("files");
    struct stat sa {
    }, sb{};
    // A rename cannot cross file systems, so the copying path is reached only if both directories
    // lie on different devices.
    if (stat("/dev/shm", &sb) != 0 || stat(a.Path().c_str(), &sa) != 0 || sa.st_dev == sb.st_dev)
        GTEST_SKIP() << "no second device";
    TempDir b("files", "/dev/shm");
    std::string target = b.File("ziel.txt");
    WriteFileAtomic(a.File("q.txt"), std::string(100000, 'x'));
    ASSERT_TRUE(MoveFile(a.File("q.txt"), target));
    EXPECT_EQ(FileSize(target), 100000);
    EXPECT_FALSE(FileExists(a.File("q.txt")));
}

TEST(Files, CaseInsensitiveNamesMasksAndPaths) {
    TempDir dir("files");
    WriteFileAtomic(dir.File("DokStat.Itm"), "x");
    WriteFileAtomic(dir.File("b.xml"), "x");
    WriteFileAtomic(dir.File("A.XML"), "x");
    EXPECT_EQ(ResolveFileName(dir.Path(), "DOKSTAT.ITM"), dir.File("DokStat.Itm"));
    // Without a match the name comes back as asked for, so the result can also name a file yet to
    // be created.
    EXPECT_EQ(ResolveFileName(dir.Path(), "fehlt.itm"), dir.File("fehlt.itm"));
    // Only letters match in the other case; umlauts too.
    WriteFileAtomic(dir.File("A@B.txt"), "x");
    WriteFileAtomic(dir.File("Größe.TXT"), "x");
    // '@' (0x40) and '`' (0x60) differ by the same bit as 'A' and 'a', so folding that just flips
    // this bit would match them wrongly.
    EXPECT_EQ(ResolveFileName(dir.Path(), "a`b.TXT"), dir.File("a`b.TXT"));
    EXPECT_EQ(ResolveFileName(dir.Path(), "a@b.TXT"), dir.File("A@B.txt"));
    EXPECT_EQ(ResolveFileName(dir.Path(), "GRÖßE.txt"), dir.File("Größe.TXT"));
    EXPECT_EQ(ResolveFileName(dir.Path(), "Grosse.txt"), dir.File("Grosse.txt"));
    // The mask ignores case as well, and the names are expected in sorted order.
    EXPECT_EQ(FindFiles(dir.Path(), "*.xml"), (std::vector<std::string>{"A.XML", "b.xml"}));
    EXPECT_TRUE(MatchesMask("Drovekalinor_Order_1.xml", "drovekalinor_order_*.XML"));
    EXPECT_FALSE(MatchesMask("x.xm", "*.xml"));
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(ExtractFileExt("/x/y.tar.gz"), ".gz");
    EXPECT_EQ(ChangeFileExt("/x/y.dbf", ".cdx"), "/x/y.cdx");
    EXPECT_EQ(ExpandFileName("/a/b/../c/./d"), "/a/c/d");
    EXPECT_FALSE(DirectoryExists(""));  // an unset directory setting is no directory
    EXPECT_TRUE(DirectoryExists("/"));
    EXPECT_TRUE(DirectoryExists(dir.Path()));
}

TEST(StringListTest, SortedDuplicatesAndText) {
    TStringList l;
    l.SetSorted(true);
    l.Add("b");
    l.Add("A");
    // Returns the position of the entry already there, "A" at 0.
    EXPECT_EQ(l.Add("a"), 0);  // ignored duplicate, case-insensitive
    EXPECT_EQ(l.Count(), 2);
    l.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(l.Add("B"), Exception);
    l.SetDuplicates(TDuplicates::dupAccept);
    l.Add("B");
    // The accepted duplicate stands behind its equal, and IndexOf reports the first of the two.
    EXPECT_EQ(l.CommaText(), "A,b,B");
    EXPECT_EQ(l.IndexOf("b"), 1);

    TStringList c;
    // Covers quoting for a blank, doubled quotes inside a quoted item, and an empty item between
    // two commas.
    c.SetCommaText("eins,\"zwei drei\",\"mit \"\"Quote\"\"\",,vier");
    EXPECT_EQ(c.Count(), 5);
    EXPECT_EQ(c[1], "zwei drei");
    EXPECT_EQ(c[2], "mit \"Quote\"");
    EXPECT_EQ(c[3], "");
    EXPECT_EQ(c.CommaText(), "eins,\"zwei drei\",\"mit \"\"Quote\"\"\",,vier");
    // All three kinds of line end split the text; reading it back gives CRLF after every line, the
    // last included.
    c.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(c.Text(), "a\r\nb\r\nc\r\nd\r\n");
    c.SetValue("Key", "v");
    EXPECT_EQ(c.Values("KEY"), "v");
    c.InsertObject(0, "obj", &c);
    EXPECT_EQ(c.Objects(0), &c);
    EXPECT_EQ(c.IndexOfObject(&c), 0);
    // Count() is one past the last valid target, hence the error; Count() - 1 below is accepted.
    EXPECT_THROW(c.Move(0, c.Count()), Exception);
    EXPECT_THROW(c.Move(0, -1), Exception);
    c.Move(0, c.Count() - 1);
    EXPECT_EQ(c[c.Count() - 1], "obj");
}

}  // namespace
}  // namespace rtl
