/*
 * Checks the RTF reader and writer in three ways: literal RTF against the text and formats it must
 * give, fixture files against a plain-text export, and written documents either read back or
 * handed to the external unrtf program. Damaged, oversized and deeply nested input covers the
 * error results and the bounds. Small helpers turn documents and program output into lists of
 * strings, so that one comparison covers a whole text. The unrtf tests share a fixture that writes
 * a scratch file, runs the program and captures its output; they are skipped where it is not
 * installed.
 */
#include "platform/textcontrol/Rtf.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/rtl/Text.h"
#include "platform/textcontrol/TextControl.h"

// POSIX leaves this declaration to the program. RunCapture passes it on so that the child gets the
// environment of the test.
extern char** environ;

namespace textcontrol {
namespace {

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string, which shows up in the caller's comparison or as a failed read.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Drops every '\r', so CRLF and LF texts compare equal. Empty lines inside the text are kept, but
// a final line end adds none: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// The runs of the document whose format passes `pred`, as text.
template <class Pred>
std::vector<std::string> RunsWhere(const TextDocument& doc, Pred pred) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < doc.Length()) {
        if (!pred(doc.FormatAt(i))) {
            ++i;
            continue;
        }
        // Extends the run while `pred` holds, whatever else changes in the format. Bold text
        // followed by bold italic text is therefore one run when only bold is asked for.
        std::size_t j = i;
        while (j < doc.Length() && pred(doc.FormatAt(j)))
            ++j;
        out.push_back(doc.Utf8(i, j, false));
        i = j;
    }
    return out;
}

std::string FixtureText(const std::string& name) {
    return ReadFile(std::string(VELCON_TESTDATA_DIR) + "/rtf/" + name);
}

// The word processor's plain-text export, with the list labels it adds taken off.
std::vector<std::string> ExpectedParagraphs(const std::string& txtName) {
    std::vector<std::string> lines = Lines(FixtureText(txtName));
    for (auto& line : lines) {
        std::string_view l = line;
        std::size_t p = l.find_first_not_of(' ');
        // Only an indented bullet counts as a label. The bullet is three bytes in UTF-8 and the
        // blank one more, hence the 4: with two leading blanks, p is 2 and the text starts at byte
        // 6.
        if (p != std::string_view::npos && p > 0 && l.substr(p).starts_with("• ")) line = l.substr(p + 4);
    }
    return lines;
}

TEST(RtfReaderTest, WordProcessorFilesGiveTheirParagraphs) {
    for (const char* name : {"letter", "lines"}) {
        TextDocument doc;
        RtfError error = RtfError::None;
        ASSERT_TRUE(ReadRtf(FixtureText(std::string(name) + ".rtf"), doc, &error)) << name;
        EXPECT_EQ(Lines(doc.Utf8(true)), ExpectedParagraphs(std::string(name) + ".txt")) << name;
    }
}

TEST(RtfReaderTest, WordProcessorFileGivesItsFormattedRuns) {
    TextDocument doc;
    ASSERT_TRUE(ReadRtf(FixtureText("letter.rtf"), doc));
    using V = std::vector<std::string>;
    // A run that is both bold and italic has to turn up in both lists, as "fett kursiv" does here
    // and in the next check.
    EXPECT_EQ(RunsWhere(doc, [](const CharFormat& f) { return f.bold; }), (V{"Bestellung", "fett kursiv"}));
    EXPECT_EQ(RunsWhere(doc, [](const CharFormat& f) { return f.italic; }), (V{"KW 12", "fett kursiv"}));
    EXPECT_EQ(RunsWhere(doc, [](const CharFormat& f) { return f.underline; }), (V{"Unterstrichen"}));
    EXPECT_EQ(doc.FormatAt(0).fontName, "Liberation Serif");
    // Sizes are in half points, so 24 stands for 12 pt.
    EXPECT_EQ(doc.FormatAt(0).sizeHalfPoints, 24);
}

TEST(RtfReaderTest, EscapesAndDestinations) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {R"({\rtf1 a\'e4\'80b})", "aä€b"},
        {R"({\rtf1\uc1 x\u8364?y\u-10179\'3f\u-8704?z})", "x€y😀z"},
        {R"({\rtf1\uc2 \u246\'6f\'65!})", "ö!"},
        {R"({\rtf1 a\tab b\line c\par d\par})", "a\tb\r\nc\r\nd"},
        {R"({\rtf1 \{\}\\ \~x\-y})", "{}\\ \u00A0xy"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}}T})", "T"},
        {R"({\rtf1{\info{\title Titel}}{\*\generator Gen;}{\*\unknown{nested text}}Body})", "Body"},
        {R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})", "Link"},
        {R"({\rtf1{\pntext 1.\tab}Punkt})", "Punkt"},
        {"  \r\n{\\RTF1 Gross}", "Gross"},
        {"{\\rtf1{\\*\\shppict{\\pict\\bin6 }{\\}\\}}}Bild}", "Bild"},
        {R"({\rtf1 a\u99999999?b\u-99999?c})", "a\uFFFDb\uFFFDc"},
    };
    for (const auto& c : cases) {
        TextDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, doc)) << c.rtf;
        // Utf8(true) gives both \par and \line as "\r\n". The last \par leaves nothing behind, so
        // "d" ends its text without a line end.
        EXPECT_EQ(doc.Utf8(true), c.text) << c.rtf;
    }
}

TEST(RtfReaderTest, FormatsFontsSizesAndColours) {
    TextDocument doc;
    ASSERT_TRUE(
        ReadRtf(R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman{\*\falt X};}})"
                R"({\colortbl;\red255\green0\blue0;}a{\b b\b0 c}{\f0\fs30\cf1\ul d\ulnone e}\plain f})",
                doc));
    // Each letter stands for one state of the format, so the index passed to FormatAt below is the
    // letter's place: 0 is "a", 5 is "f".
    ASSERT_EQ(doc.Utf8(false), "abcdef");
    // No \f precedes "a", so its font comes from \deff1. The nested \falt group must not become
    // part of the font's name.
    EXPECT_EQ(doc.FormatAt(0).fontName, "Times New Roman");
    EXPECT_TRUE(doc.FormatAt(1).bold);
    EXPECT_FALSE(doc.FormatAt(2).bold);
    EXPECT_EQ(doc.FormatAt(3).fontName, "Arial");
    EXPECT_EQ(doc.FormatAt(3).sizeHalfPoints, 30);
    EXPECT_EQ(doc.FormatAt(3).color, RGBColor(255, 0, 0));
    EXPECT_TRUE(doc.FormatAt(3).underline);
    EXPECT_FALSE(doc.FormatAt(4).underline);
    // \plain brings back 24 half points, RTF's own default size, and the automatic colour.
    EXPECT_EQ(doc.FormatAt(5).sizeHalfPoints, 24);
    EXPECT_EQ(doc.FormatAt(5).color, kAutoColor);
}

// 8-bit text, escaped or not, is read in the code page \ansicpg names; a code page without a
// table is refused, not read as wrong letters.
TEST(RtfReaderTest, EightBitTextFollowsTheCodePage) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi \\'e4\\'80\\'9a}", "ä€š"},
        {"{\\rtf1\\ansi\\ansicpg1252 \\'e4\\'80}", "ä€"},
        {"{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'e6\\'9c\\'bf \\'8a}", "ąćśż Š"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\'a8}", "Привет Ё"},
        {"{\\rtf1\\ansi\\ansicpg1257 \\'e0\\'e8\\'f0 \\'d8}", "ąčš Ų"},
        {"{\\rtf1\\ansicpg1251 \xCF\xF0}", "Пр"},
        {"{\\rtf1\\ansicpg1251\\uc1 \\u1055\\'cf\\'e0}", "Па"},
    };
    for (const Case& c : cases) {
        TextDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, doc)) << c.rtf;
        EXPECT_EQ(doc.Utf8(false), c.text) << c.rtf;
    }
    // The refusal has to name the code page and leave the document empty, so that a caller can
    // report the number and never shows half a text.
    for (int refused : {932, 0, 1253, 65001}) {
        TextDocument doc;
        RtfError error = RtfError::None;
        int codePage = 0;
        std::string rtf = "{\\rtf1\\ansi\\ansicpg" + std::to_string(refused) + " \\'e4}";
        EXPECT_FALSE(ReadRtf(rtf, doc, &error, &codePage)) << refused;
        EXPECT_EQ(error, RtfError::CodePage);
        EXPECT_EQ(codePage, refused);
        EXPECT_EQ(doc.Length(), 0u);
    }
    // Through the control, a refused code page is reported as TXERR_NOTRTF, as it has no error
    // number of its own there. The text loaded before must survive.
    TextControl tx(nullptr, 1);
    tx.SetText("bleibt");
    EXPECT_FALSE(tx.LoadData("{\\rtf1\\ansi\\ansicpg932 x}", TextFilter::Rtf));
    EXPECT_EQ(tx.GetText(), "bleibt");
    EXPECT_EQ(tx.LastError(), TXERR_NOTRTF);
}

TEST(RtfReaderTest, HostileInputIsBounded) {
    TextDocument doc;
    RtfError error = RtfError::None;
    // The closing braces balance the opening ones, so depth is the sole reason for the refusal.
    std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    EXPECT_FALSE(ReadRtf(deep, doc, &error));
    EXPECT_EQ(error, RtfError::TooDeep);

    // With the outer group this makes kMaxRtfDepth - 1 open groups, 255 at a limit of 256, which
    // must still be read.
    std::string nested =
        "{\\rtf1 " + std::string(kMaxRtfDepth - 2, '{') + "ok" + std::string(kMaxRtfDepth - 2, '}') + "}";
    EXPECT_TRUE(ReadRtf(nested, doc, &error));
    EXPECT_EQ(doc.Utf8(false), "ok");

    EXPECT_FALSE(ReadRtf("plain text", doc, &error));
    EXPECT_EQ(error, RtfError::NotRtf);

    // The input breaks the limit on the document's length by ten characters. Text read before the
    // limit was reached must not stay in `doc`.
    std::string big = "{\\rtf1 " + std::string(kMaxDocumentLength + 10, 'x') + "}";
    EXPECT_FALSE(ReadRtf(big, doc, &error));
    EXPECT_EQ(error, RtfError::TooLarge);
    EXPECT_EQ(doc.Length(), 0u);

    // Unclosed groups, a cut escape and a huge parameter end the text without harm.
    EXPECT_TRUE(ReadRtf("{\\rtf1 {\\b offen \\'4", doc));
    // The escape has one hex digit where two are needed, so it adds no character. The blank before
    // it is text and stays.
    EXPECT_EQ(doc.Utf8(false), "offen ");
    EXPECT_TRUE(ReadRtf("{\\rtf1\\fs99999999999999999999 \\u99999999999 x}", doc));
}

// Damaged word-processor files read without harm, and whatever they give survives
// our own writer and reader unchanged.
TEST(RtfReaderTest, DamagedFilesReadSafelyAndRoundTrip) {
    const std::string original = FixtureText("letter.rtf");
    // The fixed seed gives the same sequence of edits on each run, so the round number in a
    // failure message leads back to the same input.
    std::mt19937 rng(4711);
    const char noise[] = "{}\\'*uc0123456789 abf;-";
    for (int round = 0; round < 1500; ++round) {
        std::string rtf = original;
        int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            std::size_t at = rng() % rtf.size();
            switch (rng() % 3) {
                case 0:
                    // The - 1 leaves out the string's terminating zero.
                    rtf[at] = noise[rng() % (sizeof noise - 1)];
                    break;
                case 1:
                    // Removes 1 to 40 bytes; std::string cuts the count off at the end of the
                    // text.
                    rtf.erase(at, 1 + rng() % 40);
                    break;
                default:
                    rtf.insert(at, 1, noise[rng() % (sizeof noise - 1)]);
                    break;
            }
            // The next edit takes the position modulo the size, which must not be zero.
            if (rtf.empty()) rtf = "{";
        }
        TextDocument doc;
        // Damage may well make the input unreadable, and a refusal is a valid result. The round
        // trip is checked just for input that was accepted.
        if (!ReadRtf(rtf, doc)) continue;
        TextDocument back;
        ASSERT_TRUE(ReadRtf(WriteRtf(doc), back)) << round;
        ASSERT_EQ(back.Chars(), doc.Chars()) << round;
    }
}

TEST(RtfWriterTest, RoundTripKeepsTextAndFormats) {
    TextDocument doc;
    // The writer must carry this default into the RTF: the first insert uses an empty CharFormat,
    // yet has to read back as Arial at 18 half points.
    doc.SetDefaultFont("Arial", 18);
    CharFormat bold;
    bold.bold = true;
    CharFormat fancy;
    fancy.fontName = "Courier {New}";
    fancy.sizeHalfPoints = 28;
    fancy.italic = fancy.underline = true;
    fancy.color = RGBColor(0, 128, 255);
    doc.Insert(0, U"Grüße {x} \\ € Ж 😀\tTab", CharFormat{});
    doc.Insert(doc.Length(), U"\nfett", bold);
    // The text ends with a paragraph mark of its own. It must come back, although the reader drops
    // the last mark of the RTF.
    doc.Insert(doc.Length(), U"\vschön\n", fancy);

    TextDocument back;
    ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
    // Compares all characters, so paragraph marks, the vertical tab and the emoji have to survive
    // as well as the letters.
    EXPECT_EQ(back.Chars(), doc.Chars());
    EXPECT_EQ(back.FormatAt(0).fontName, "Arial");
    EXPECT_EQ(back.FormatAt(0).sizeHalfPoints, 18);
    std::size_t f = doc.Chars().find(U"fett");
    EXPECT_TRUE(back.FormatAt(f).bold);
    std::size_t s = doc.Chars().find(U"schön");
    // Braces would open or close groups in the font table, so the name comes back without them.
    EXPECT_EQ(back.FormatAt(s).fontName, "Courier New");
    EXPECT_EQ(back.FormatAt(s).sizeHalfPoints, 28);
    EXPECT_TRUE(back.FormatAt(s).italic);
    EXPECT_TRUE(back.FormatAt(s).underline);
    EXPECT_EQ(back.FormatAt(s).color, RGBColor(0, 128, 255));
}

// Runs a program with an argument vector and returns its standard output.
bool RunCapture(const std::vector<std::string>& args, std::string& out) {
    // fds[0] is the end the parent reads, fds[1] the one the child writes to as its standard
    // output.
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Messages on standard error are discarded and do not mix with the captured text.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn wants non-const pointers and a null pointer at the end. They point into `args`,
    // which outlives the call. argv[0] must be a path, as posix_spawn does not search PATH.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its writing end, or the read loop below would never see the end of
    // the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    char buf[4096];
    ssize_t n;
    // Reads to the end before waiting. A child with more output than the pipe holds would
    // otherwise block on writing while the parent waits for it to exit.
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class UnrtfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip leaves SetUp at once, so path_ stays empty and TearDown, which runs even then,
        // has nothing to delete.
        if (access("/usr/bin/unrtf", X_OK) != 0) GTEST_SKIP() << "unrtf is not installed";
        // The process id keeps test processes running side by side from sharing a scratch file.
        path_ = std::string(VELCON_BINARY_DIR) + "/textcontrol_unrtf_" + std::to_string(getpid()) + ".rtf";
    }
    void TearDown() override {
        if (!path_.empty()) unlink(path_.c_str());
    }
    std::string Convert(const std::string& rtf, const char* mode) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before unrtf opens it.
        std::ofstream(path_, std::ios::binary) << rtf;
        std::string out;
        EXPECT_TRUE(RunCapture({"/usr/bin/unrtf", "--nopict", mode, path_}, out));
        return out;
    }
    std::string path_;
};

// The lines of unrtf's HTML output: tags dropped, "<br>" ends a line, entities decoded.
// Its text mode maps the code page's upper half to a charset of its own, so HTML is
// the form that shows what it understood.
std::vector<std::string> HtmlLines(const std::string& html) {
    static const std::pair<const char*, char32_t> kNamed[] = {
        {"amp", U'&'},     {"lt", U'<'},      {"gt", U'>'},      {"quot", U'"'},    {"nbsp", 0xA0},
        {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},    {"Auml", 0xC4},    {"Ouml", 0xD6},
        {"Uuml", 0xDC},    {"szlig", 0xDF},   {"times", 0xD7},   {"euro", 0x20AC},  {"bdquo", 0x201E},
        {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"bull", 0x2022},
    };
    std::size_t b = html.find("<body>");
    std::size_t e = html.rfind("</body>");
    // The 6 is the length of "<body>", so the view covers what lies between the two body tags.
    std::string_view body = std::string_view(html).substr(b + 6, e - b - 6);
    // Starts with one empty line, so that lines.back() is valid before the first "<br>".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < body.size();) {
        char c = body[i];
        if (c == '<') {
            std::size_t close = body.find('>', i);
            if (body.substr(i, close - i + 1) == "<br>") lines.emplace_back();
            i = close + 1;
        } else if (c == '&') {
            std::size_t semi = body.find(';', i);
            std::string_view name = body.substr(i + 1, semi - i - 1);
            // An entity missing from the table becomes '?', which makes the comparison fail
            // visibly.
            char32_t cp = U'?';
            if (name.starts_with("#")) {
                // Numeric entities are read as decimal: "#1046" gives U+0416.
                cp = static_cast<char32_t>(std::stoul(std::string(name.substr(1))));
            } else {
                for (const auto& [n, v] : kNamed)
                    if (name == n) cp = v;
            }
            rtl::Utf8Append(lines.back(), cp);
            i = semi + 1;
        } else {
            // Line ends in the HTML source are mere layout; "<br>" alone begins a new line.
            if (c != '\n') lines.back() += c;
            ++i;
        }
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

TEST_F(UnrtfTest, ReadsOurTextParagraphByParagraph) {
    TextDocument doc;
    CharFormat bold;
    bold.bold = true;
    doc.Insert(0, U"Sehr geehrte Damen und Herren,\nGröße: 2 × 3 m, Preis 1.234,50 €\n", CharFormat{});
    doc.Insert(doc.Length(), U"„Öl“ – 5 l {geschweift} \\ Ende", bold);
    EXPECT_EQ(HtmlLines(Convert(WriteRtf(doc), "--html")),
              (std::vector<std::string>{"Sehr geehrte Damen und Herren,", "Größe: 2 × 3 m, Preis 1.234,50 €",
                                        "„Öl“ – 5 l {geschweift} \\ Ende"}));
}

// unrtf's text mode, for text within Latin-1: its body (after the "###" header and
// the dashed line) in Latin-1, one line per paragraph.
TEST_F(UnrtfTest, TextModeGivesOurParagraphs) {
    TextDocument doc;
    CharFormat bold;
    bold.bold = true;
    doc.Insert(0, U"Sehr geehrte Frau Weiß,\nanbei 2 × 3 Stück für Sie.\n", CharFormat{});
    doc.Insert(doc.Length(), U"Grüße {aus} Köln", bold);
    std::vector<std::string> lines = Lines(Convert(WriteRtf(doc), "--text"));
    auto body =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("-----"); });
    // Stops here if there is no dashed line, as body + 1 below would step past the end.
    ASSERT_NE(body, lines.end());
    std::vector<std::string> text;
    for (auto it = body + 1; it != lines.end(); ++it)
        text.push_back(rtl::Cp1252ToUtf8(*it));
    EXPECT_EQ(text, (std::vector<std::string>{"Sehr geehrte Frau Weiß,", "anbei 2 × 3 Stück für Sie.",
                                              "Grüße {aus} Köln"}));
}

TEST_F(UnrtfTest, ReadsOurFormatsAndUnicode) {
    TextDocument doc;
    CharFormat b, i, u;
    b.bold = true;
    i.italic = true;
    u.underline = true;
    doc.Insert(0, U"fett", b);
    doc.Insert(doc.Length(), U"kursiv", i);
    doc.Insert(doc.Length(), U"unter", u);
    doc.Insert(doc.Length(), U" Ж", CharFormat{});
    std::string html = Convert(WriteRtf(doc), "--html");
    // The pieces are inserted without separators, so the tags must close exactly where one format
    // gives way to the next.
    EXPECT_NE(html.find("<b>fett</b>"), std::string::npos) << html;
    EXPECT_NE(html.find("<i>kursiv</i>"), std::string::npos) << html;
    EXPECT_NE(html.find("<u>unter</u>"), std::string::npos) << html;
    // "Ж" lies outside code page 1252 and can reach unrtf only through a Unicode escape; 1046 is
    // its code point.
    EXPECT_NE(html.find("&#1046;"), std::string::npos) << html;
}

}  // namespace
}  // namespace textcontrol
