/*
 * Runs the ini classes against real files under the root of a SuiteInstallation: a test writes a
 * text to disk, lets an ini object read or change it, and compares the returned values or the
 * file's text. Expected defaults are mostly chosen to differ from the right answer, so that a
 * silent fall-back shows up. Some state is process-wide (retry wait, screen provider, VrCtrlIni,
 * VrRegistry); the fixture or the test that sets it puts it back before the objects behind it go
 * away.
 */
#include "runtime/NbxIni.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "runtime/NbxReg.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "runtime/WindowHooks.h"

namespace runtime {
namespace {

using testing::ReadText;
using testing::WriteText;

// GoogleTest builds a new fixture object for each test, so each one works on its own
// SuiteInstallation.
class IniTest : public ::testing::Test {
  protected:
    // Five attempts 200 ms apart would cost a failing write about 800 ms of waiting; with 1 ms it
    // is about 4.
    void SetUp() override { TVrIniFile::SetRetryDelayMs(1); }
    void TearDown() override {
        // Both settings are process-wide and would outlive the test: a later one would otherwise
        // still compute with the 120 dpi screen set below.
        TVrIniFile::SetRetryDelayMs(200);
        SetScreenInfoProvider(nullptr);
    }
    // Joins without adding a separator, so the root path has to end with one.
    std::string File(const std::string& name) const { return suite.root.Path() + name; }
    testing::SuiteInstallation suite;
};

TEST_F(IniTest, BooleansAreWrittenTFAndReadLeniently) {
    WriteText(File("b.ini"), "[S]\na=ja\nb=Yes\nc=1\nd=t\ne=N\nf=0\ng=x\nh=\n");
    TVrIniFile ini(File("b.ini"));
    TVrMemIniFile mem(File("b.ini"));
    for (const char* key : {"a", "b", "c", "d"}) {
        EXPECT_TRUE(ini.ReadBool("S", key, false)) << key;
        EXPECT_TRUE(mem.ReadBool("S", key, false)) << key;
    }
    // The default is true here, so a false result must come from the stored text. Key "h" shows
    // that a key present with an empty value counts as false and does not give the default.
    for (const char* key : {"e", "f", "g", "h"}) {
        EXPECT_FALSE(ini.ReadBool("S", key, true)) << key;
        EXPECT_FALSE(mem.ReadBool("S", key, true)) << key;
    }
    // Only an absent key gives the default.
    EXPECT_TRUE(ini.ReadBool("S", "fehlt", true));
    EXPECT_FALSE(mem.ReadBool("S", "fehlt", false));
    ini.WriteBool("S", "neu", true);
    ini.WriteBool("S", "alt", false);
    const std::string text = ReadText(File("b.ini"));
    // The search includes a bare LF: lines added to a file that uses LF must keep that line end.
    EXPECT_NE(text.find("neu=T\n"), std::string::npos);
    EXPECT_NE(text.find("alt=F\n"), std::string::npos);
}

TEST_F(IniTest, FloatsAreReadWithEitherSeparator) {
    struct Case {
        const char* stored;
        double expected;
    };
    // 99.0 is the default passed below, so it marks the texts that must be refused. "1.234,5" has
    // two separators and is refused, not taken as 1234.5; "2," is accepted because digits after
    // the separator may be missing.
    const Case cases[] = {
        {"1,5", 1.5}, {"1.5", 1.5},      {" 1 , 5 ", 1.5}, {"-2", -2.0},  {"12", 12.0},
        {".5", 0.5},  {"1.234,5", 99.0}, {"5%", 99.0},     {"-", 99.0},   {",", 99.0},
        {"", 99.0},   {"1-2", 99.0},     {"--1", 99.0},    {"1e3", 99.0}, {"2,", 2.0},
    };
    std::string body = "[S]\n";
    // Keys are numbered k0, k1 and so on, so the second loop can find each case again by its
    // index.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        body += "k" + std::to_string(i) + "=" + cases[i].stored + "\n";
    WriteText(File("f.ini"), body);
    TVrIniFile ini(File("f.ini"));
    TVrMemIniFile mem(File("f.ini"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stored);
        const std::string key = "k" + std::to_string(i);
        EXPECT_DOUBLE_EQ(ini.ReadDouble("S", key, 99.0), cases[i].expected);
        EXPECT_DOUBLE_EQ(mem.ReadDouble("S", key, 99.0), cases[i].expected);
    }
    // Written in the locale's form, read back the same.
    ini.WriteDouble("S", "w", 1234.25);
    // No thousands separator may be written: "1.234,25" would hold two separators and read back as
    // the default.
    EXPECT_NE(ReadText(File("f.ini")).find("w=1234,25\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "w", 0), 1234.25);
}

TEST_F(IniTest, WritesWithoutSectionOrKeyDoNothing) {
    WriteText(File("e.ini"), "[S]\na=1\n");
    TVrIniFile ini(File("e.ini"));
    ini.WriteString("", "a", "2");
    ini.WriteString("S", "", "2");
    // Compares the whole text, so even a rewrite that only moved or added a line would be noticed.
    EXPECT_EQ(ReadText(File("e.ini")), "[S]\na=1\n");
    EXPECT_TRUE(suite.ShownMessages().empty());
}

TEST_F(IniTest, WriteThatKeepsFailingIsShownAndReportedToTheCaller) {
    // A directory where the file should be: every attempt fails.
    rtl::ForceDirectories(File("blockiert.ini/"));
    // Creating the object on such a path raises nothing; the error comes with the first write.
    TVrIniFile ini(File("blockiert.ini"));
    EXPECT_THROW(ini.WriteString("S", "a", "1"), EIniWriteError);
    // One message for the whole call, not one for each attempt.
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].type, MsgType::Error);
    const std::string text = suite.ShownMessages()[0].text;
    EXPECT_NE(text.find("\r\n\r\nWindows meldet folgenden Fehler:\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("(Fehlercode "), std::string::npos) << text;
    EXPECT_EQ(text.back(), ')');

    rtl::TStringList lines;
    lines.Add("a=1");
    try {
        ini.WriteSectionValues("S", lines);
        // Reached only when the write raises nothing; without it the test would pass silently in
        // that case.
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EIniFileException& e) {
        // rfind with start position 0 can match only at the beginning, so this checks the prefix.
        // The system's text after it is left open.
        EXPECT_EQ(
            std::string(e.what()).rfind("In " + File("blockiert.ini") +
                                            " kann nicht geschrieben werden\r\n\r\nWindows meldet folgenden "
                                            "Fehler:\r\n",
                                        0),
            0u)
            << e.what();
    }
}

TEST_F(IniTest, SectionsAreWrittenWholeAndReadInFileOrder) {
    WriteText(File("s.ini"), "[S]\nalt=1\n[T]\nz=3\ny=2\n");
    TVrIniFile ini(File("s.ini"));
    rtl::TStringList keys;
    keys.Add("X");
    keys.Add("Y");
    // The old key "alt" has to vanish, since the section is erased before the new keys are
    // written.
    ini.WriteSection("S", keys);
    EXPECT_NE(ReadText(File("s.ini")).find("[S]\nX=\nY=\n"), std::string::npos);
    EXPECT_FALSE(ini.ValueExists("S", "alt"));

    rtl::TStringList lines;
    // The count of 2 below proves that the list is emptied before it is filled. "z" before "y"
    // proves that the lines are not sorted.
    lines.Add("schon da");
    ini.ReadSectionValues("T", lines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0], "z=3");
    EXPECT_EQ(lines[1], "y=2");

    // One profile buffer of 32768 characters: a longer section is cut at its end.
    std::string big = "[B]\n";
    // A line such as "k1000=" plus 90 characters has 96 characters, 97 with its terminator. 400 of
    // them need 38800, more than the buffer holds.
    for (int i = 0; i < 400; ++i)
        big += "k" + std::to_string(1000 + i) + "=" + std::string(90, 'x') + "\n";
    WriteText(File("s.ini"), big);
    ini.ReadSectionValues("B", lines);
    // Starts at 1 for the terminator that ends the whole list. 337 full lines use 337 * 97 + 1 =
    // 32690 characters and one more would pass 32768, hence the bounds 330 and 400 below.
    std::size_t used = 1;
    for (int i = 0; i < lines.Count(); ++i)
        used += lines[i].size() + 1;
    EXPECT_LE(used, 32768u);
    EXPECT_LT(lines.Count(), 400);
    EXPECT_GT(lines.Count(), 330);
}

TEST_F(IniTest, RemoteSessionGetsItsOwnCopyOnce) {
    WriteText(suite.prog + "VARLO.INI", "[Konstanten]\nFirmenname=Programm\n");
    const std::string userDir = suite.root.Path() + "home/.config/VarloTavk/";

    // The flags are isTerminal, copyIfTerminal and isPackage, in this order. The program's file
    // has to exist by now, because this call makes the copy. CreateEx returns a plain pointer that
    // the caller owns.
    std::unique_ptr<TVrIniFile> ini(TVrIniFile::CreateEx("VARLO.INI", true, true, false));
    EXPECT_EQ(ini->FileName(), userDir + "VARLO.INI");
    EXPECT_EQ(ini->ReadString("Konstanten", "Firmenname", ""), "Programm");
    ini->WriteString("Konstanten", "Firmenname", "Benutzer");

    // The program directory's file changes later: the user's copy stays his.
    WriteText(suite.prog + "VARLO.INI", "[Konstanten]\nFirmenname=Neu\n");
    ini.reset(TVrIniFile::CreateEx("VARLO.INI", true, true, false));
    EXPECT_EQ(ini->ReadString("Konstanten", "Firmenname", ""), "Benutzer");

    // Without copying, the file is addressed in the user's directory and made at the first write.
    ini.reset(TVrIniFile::CreateEx("VRTEMP.INI", true, false, false));
    EXPECT_EQ(ini->FileName(), userDir + "VRTEMP.INI");
    EXPECT_FALSE(rtl::FileExists(userDir + "VRTEMP.INI"));
    ini->WriteInteger("Reg", "X", 1);
    EXPECT_TRUE(rtl::FileExists(userDir + "VRTEMP.INI"));

    // Outside a remote session the program's directory holds the file; a package's is the registry's.
    ini.reset(TVrIniFile::CreateEx("VARLO.INI", false, true, false));
    EXPECT_EQ(ini->FileName(), suite.prog + "VARLO.INI");
    // Stored without a trailing separator; TVrRegistry::ProgPath adds it, which gives
    // "paket/VARLO.INI" below.
    suite.SetRegistry(winapi::RootKey::LocalMachine, "ProgPath", suite.root.Path() + "paket");
    TVrRegistry registry;
    VrRegistry = &registry;
    ini.reset(TVrIniFile::CreateEx("VARLO.INI", false, false, true));
    // The global points to a local object and must be cleared before that object is destroyed. The
    // file name was settled at creation, so it can still be checked afterwards.
    VrRegistry = nullptr;
    EXPECT_EQ(ini->FileName(), suite.root.Path() + "paket/VARLO.INI");
}

TEST_F(IniTest, WindowPlacementFollowsTheScreen) {
    SetScreenInfoProvider([] {
        TScreenInfo s;
        // 120 dpi against the stored 96 gives a factor of 1.25, which the expected numbers below
        // rest on.
        s.PixelsPerInch = 120;
        s.DesktopWidth = s.ScreenWidth = 1600;
        s.DesktopHeight = s.ScreenHeight = 900;
        return s;
    });
    WriteText(File("VRTEMP.INI"),
              "[Nur]\nShow=2\n[Voll]\nShow=1\nLeft=80\nTop=40\nWidth=800\nHeight=400\n"
              "[Weg]\nLeft=5000\nTop=10\nWidth=400\nHeight=200\n");
    TVrCtrlIniFile ini(File("VRTEMP.INI"));

    // The same placement goes through all three reads, so fields a section does not hold keep
    // their earlier values. They are already screen pixels and are not scaled.
    TFormPlacement p{0, 1, 2, 300, 200};
    ini.ReadFormPos("Nur", p);
    EXPECT_EQ(p.Show, 2);
    EXPECT_EQ(p.Width, 300);  // missing: left as it was
    EXPECT_EQ(p.Height, 200);
    EXPECT_EQ(p.Left, (1600 - 300) / 2);  // missing position: centred
    EXPECT_EQ(p.Top, (900 - 200) / 2);

    ini.ReadFormPos("Voll", p);
    EXPECT_EQ(p.Show, 1);
    EXPECT_EQ(p.Left, 100);  // stored at 96 dpi
    EXPECT_EQ(p.Top, 50);
    EXPECT_EQ(p.Width, 1000);
    EXPECT_EQ(p.Height, 500);

    // Left 5000 becomes 6250, past the 1600 pixels of the desktop. The size is still taken, 500 by
    // 250, and both coordinates are replaced by the centred ones, 550 and 325, although Top alone
    // would have fitted.
    ini.ReadFormPos("Weg", p);  // beyond the desktop
    EXPECT_EQ(p.Left, (1600 - 500) / 2);
    EXPECT_EQ(p.Top, (900 - 250) / 2);

    // The way back divides by 1.25: 125 becomes 100 and 1000 becomes 800. Show is not scaled.
    ini.WriteFormPos("Neu", TFormPlacement{3, 125, 250, 1000, 500});
    EXPECT_NE(ReadText(File("VRTEMP.INI")).find("[Neu]\nShow=3\nLeft=100\nTop=200\nWidth=800\nHeight=400\n"),
              std::string::npos);

    // Without an ident the key is "Splitter1"; 150 pixels are stored as 150 * 96 / 120 = 120.
    ini.WriteSplitPos("Neu", 150);
    EXPECT_EQ(ini.ReadInteger("Neu", "Splitter1", 0), 120);
    EXPECT_EQ(ini.ReadSplitPos("Neu"), 150);
    // The default counts as a 96 dpi value too and is scaled like a stored one.
    EXPECT_EQ(ini.Read96DPI("Neu", "fehlt", 96), 120);
    EXPECT_EQ(MulDiv(5, 3, 2), 8);  // 7.5 rounds away from zero
    // Rounding half upwards would give -7 here.
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
}

TEST_F(IniTest, DockPositionsAlwaysUseTheGlobalControlIni) {
    TVrCtrlIniFile global(File("VRTEMP.INI"));
    TVrCtrlIniFile other(File("ANDERE.INI"));
    VrCtrlIni = &global;
    other.WriteDockPos("F", TDockState{true, 10, 20, 300, 400}, 1);
    // A dock that does not float is written as four zeros, whatever its position and size.
    other.WriteDockPos("F", TDockState{false, 10, 20, 300, 400}, 2);
    TRect r = other.ReadDockPos("F", 1);
    // Cleared while the object it points to still exists.
    VrCtrlIni = nullptr;
    EXPECT_FALSE(rtl::FileExists(File("ANDERE.INI")));
    // A new file gets CR LF line ends.
    const std::string written = rtl::StringReplace(ReadText(File("VRTEMP.INI")), "\r", "", rtl::rfReplaceAll);
    EXPECT_NE(written.find("Dock1Left=10\nDock1Top=20\nDock1Width=300\nDock1Height=400\n"
                           "Dock2Left=0\nDock2Top=0\nDock2Width=0\nDock2Height=0\n"),
              std::string::npos)
        << written;
    // The file holds width and height, the rectangle its edges: 10 + 300 = 310 and 20 + 400 = 420.
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 20);
    EXPECT_EQ(r.Right, 310);
    EXPECT_EQ(r.Bottom, 420);
}

TEST_F(IniTest, FontsAndColourLists) {
    WriteText(File("VRTEMP.INI"),
              "[F]\nvoll=Arial;10;255;BU\nnurname=Courier;x;1;I\nohne=Tahoma\nleer=Verdana;12;0;\n"
              "[Farben]\nRot=FF0000\nGruen=00FF00\n");
    TVrCtrlIniFile ini(File("VRTEMP.INI"));
    // One font goes through all the reads, so a field that a read leaves alone shows the value
    // from the read before.
    TIniFont f;
    ini.ReadFont("F", "voll", f);
    EXPECT_EQ(f.Name, "Arial");
    EXPECT_EQ(f.Size, 10);
    EXPECT_EQ(f.Color, 255);
    EXPECT_EQ(f.Style, fsBold | fsUnderline);
    ini.ReadFont("F", "nurname", f);  // the size does not convert: the name stays set
    EXPECT_EQ(f.Name, "Courier");
    EXPECT_EQ(f.Size, 10);
    EXPECT_EQ(f.Style, fsBold | fsUnderline);
    ini.ReadFont("F", "ohne", f);  // no ";": unchanged
    EXPECT_EQ(f.Name, "Courier");
    // An empty fourth part clears the style, unlike a text without any ";", which changes nothing.
    ini.ReadFont("F", "leer", f);
    EXPECT_EQ(f.Style, 0u);
    ini.WriteFont("F", "neu", TIniFont{"Times New Roman", 9, 16711680, fsItalic | fsStrikeOut});
    EXPECT_EQ(ini.ReadString("F", "neu", ""), "Times New Roman;9;16711680;IS");

    rtl::TStringList colors;
    ini.ReadColorDef("Farben", colors);
    ASSERT_EQ(colors.Count(), 2);
    EXPECT_EQ(colors[0], "Rot=FF0000");
    EXPECT_EQ(colors[1], "Gruen=00FF00");
    colors.Clear();
    colors.Add("Blau=0000FF");
    colors.Add("ohne Gleichheitszeichen");
    ini.WriteColorDef("Farben", colors);
    // Three lines, not four or five: the list is emptied before reading, and the line without "="
    // was not stored.
    ini.ReadColorDef("Farben", colors);
    EXPECT_EQ(colors.Count(), 3);  // not erased first
    EXPECT_EQ(colors[2], "Blau=0000FF");
}

// Page control kept in a vector, so a test can set up pages and look at their visibility directly.
// Indexes are not checked.
class Pages : public TTabPages {
  public:
    struct Page {
        std::string name;
        int tag;
        bool visible;
    };
    std::vector<Page> pages;
    int PageCount() const override { return static_cast<int>(pages.size()); }
    std::string PageName(int i) const override { return pages[i].name; }
    int PageTag(int i) const override { return pages[i].tag; }
    bool TabVisible(int i) const override { return pages[i].visible; }
    void SetTabVisible(int i, bool v) override { pages[i].visible = v; }
};

TEST_F(IniTest, HiddenTabsNameTheirPages) {
    WriteText(File("VRTEMP.INI"), "[F]\nTabs=TabA;TabB;\n");
    TVrCtrlIniFile ini(File("VRTEMP.INI"));
    Pages p;
    // Two pages share the name "TabB" and differ in their tag: the one with tag 0 must not be
    // touched. "Tab" and "TabC" start hidden to show that reading also makes unlisted pages
    // visible again.
    p.pages = {
        {"TabA", 1, true}, {"TabB", 3, true}, {"Tab", 1, false}, {"TabC", 1, false}, {"TabB", 0, true}};
    ini.ReadHiddenTabs("F", "Tabs", &p);
    EXPECT_FALSE(p.pages[0].visible);
    EXPECT_FALSE(p.pages[1].visible);
    EXPECT_TRUE(p.pages[2].visible);  // a prefix of another name
    EXPECT_TRUE(p.pages[3].visible);
    EXPECT_TRUE(p.pages[4].visible);  // not hideable: left alone
    // A null page control is accepted.
    ini.ReadHiddenTabs("F", "Tabs", nullptr);

    p.pages[3].visible = false;
    p.pages[4].visible = false;
    ini.WriteHiddenTabs("F", "Neu", &p);
    // The first two pages are still hidden from the read above. "TabB" appears once, since its
    // second page has tag 0 and is left out although hidden.
    EXPECT_EQ(ini.ReadString("F", "Neu", "?"), "TabA;TabB;TabC;");
}

}  // namespace
}  // namespace runtime
