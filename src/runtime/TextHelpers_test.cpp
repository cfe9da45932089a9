/*
 * Checks the text, token, random-code and colour helpers against fixed inputs and expected
 * results, edge cases first: empty texts, lone quotes, repeated separators, halves that need
 * rounding. Each test stands alone and builds its own lists, cursors and records. The expectations
 * are UTF-8 literals, and the Ansi variants are compared after conversion back to UTF-8 or by
 * their raw bytes.
 */
#include "runtime/TextHelpers.h"

#include <gtest/gtest.h>

#include <set>

namespace runtime {
namespace {

TEST(TextHelpers, TrailingSeparators) {
    EXPECT_EQ(IncludeBackslash(" /daten "), "/daten/");
    EXPECT_EQ(IncludeBackslash("/daten/"), "/daten/");
    EXPECT_EQ(IncludeBackslash(""), "/");
    EXPECT_EQ(ExcludeBackslash("/daten/ "), "/daten");
    EXPECT_EQ(ExcludeBackslash("/"), "/");
    EXPECT_EQ(ExcludeBackslash(" /a/b// "), "/a/b/");  // one separator only
    EXPECT_EQ(ExcludeBackslashAnsi(rtl::AnsiString("/Büro/")).ToUtf8(), "/Büro");
    EXPECT_EQ(IncludeBackslashAnsi(rtl::AnsiString("")).ToUtf8(), "/");
}

TEST(TextHelpers, PrefixSearch) {
    rtl::TStringList list;
    list.Add("Müller GmbH");
    list.Add("Mül");
    list.Add("ABC;Lieferant");
    list.Add(";xyz");
    EXPECT_EQ(IndexOfPrefix(list, "mül", true), 0);
    EXPECT_EQ(IndexOfPrefix(list, "mül", false), -1);
    EXPECT_EQ(IndexOfPrefix(list, "Mül", false), 0);
    EXPECT_EQ(IndexOfPrefix(list, "", true), -1);
    // The match needs case folding beyond ASCII (Ü against ü), and it counts because a blank
    // follows "Müller".
    EXPECT_EQ(IndexOfPrefixWord(list, "MÜLLER"), 0);
    EXPECT_EQ(IndexOfPrefixWord(list, "Mül"), 1);  // "Müller" goes on with a letter
    EXPECT_EQ(IndexOfPrefixPart(list, "abc", ';'), 2);
    EXPECT_EQ(IndexOfPrefixPart(list, "abc;l", ';'), -1);  // cut before the separator
    EXPECT_EQ(IndexOfPrefixPart(list, ";x", ';'), 3);      // a separator in front is no cut
}

TEST(TextHelpers, ExtractQuotedToken) {
    struct Row {
        const char* text;
        char separator;
        std::vector<std::string> tokens;
    };
    // A separator at the very end opens no further token: after "a;" the cursor equals the size,
    // so the loop stops with one token. An empty token between two separators is still reported.
    const Row rows[] = {
        {"a;b;;c", ';', {"a", "b", "", "c"}},
        {"\"x;y\";z", ';', {"x;y", "z"}},
        {"\"say \"\"hi\"\"\";next", ';', {"say \"hi\"", "next"}},
        {"\"\";\"", ';', {"", "\""}},  // one quote alone is kept
        {"a;", ';', {"a"}},
    };
    for (const Row& r : rows) {
        std::size_t cursor = 0;
        std::vector<std::string> got;
        const std::string_view text(r.text);
        while (cursor < text.size())
            got.push_back(ExtractQuotedToken(text, cursor, r.separator));
        EXPECT_EQ(got, r.tokens) << r.text;
        // Calling again at the end has to be harmless and give an empty text, so an empty result
        // alone does not tell a caller that the text is used up; the cursor does.
        EXPECT_EQ(ExtractQuotedToken(text, cursor, r.separator), "");
    }
    // NUL-separated memo lists, without quote handling.
    const std::string memo("eins\0\"zwei\"\0", 12);
    // The length 12 is given to the string because the literal holds NUL bytes: 4 + 1 + 6 + 1.
    // With quote 0 the quotes around "zwei" stay, and the cursor ends behind the last NUL.
    std::size_t cursor = 0;
    EXPECT_EQ(ExtractQuotedToken(memo, cursor, '\0', 0), "eins");
    EXPECT_EQ(ExtractQuotedToken(memo, cursor, '\0', 0), "\"zwei\"");
    EXPECT_EQ(cursor, memo.size());
    cursor = 0;
    EXPECT_EQ(ExtractQuotedTokenAnsi(rtl::AnsiString("\"Größe\";x"), cursor, ';').ToUtf8(), "Größe");
}

TEST(TextHelpers, SingleLineTexts) {
    EXPECT_EQ(TextToSingleLine("Zeile 1\r\nZeile 2\rZeile 3"), "Zeile 1 ¶ Zeile 2 ¶ Zeile 3");
    EXPECT_EQ(TextToSingleLine("a\nb"), "a ¶ b");
    EXPECT_EQ(TextToSingleLine("ohne"), "ohne");
    const rtl::AnsiString a = LinesToPilcrowTextAnsi(rtl::AnsiString("ä\r\nb"));
    // Compared byte by byte: ä and ¶ are one byte each in Windows-1252, and CR LF yields one mark,
    // not two.
    EXPECT_EQ(a.Bytes(), "\xE4 \xB6 b");
}

TEST(TextHelpers, OemText) {
    EXPECT_EQ(OemToAnsiStr("\x84\x94\x81\xE1\x8E\x99\x9A").ToUtf8(), "äöüßÄÖÜ");
    EXPECT_EQ(OemToAnsiStr("abc").ToUtf8(), "abc");
    EXPECT_EQ(OemToAnsiStr("\xC4").ToUtf8(), "?");  // box drawing has no counterpart
}

TEST(TextHelpers, Salutation) {
    struct Row {
        const char* title;
        const char* name;
        const char* own;
        const char* expected;
    };
    // The title is matched in any case but printed as typed, hence "HERR" in the result. A
    // salutation of the address's own wins over title and name.
    const Row rows[] = {
        {"Herr", "Meier", "", "Sehr geehrter Herr Meier"},  {"HERR", "Meier", "", "Sehr geehrter HERR Meier"},
        {"Frau", "Schulz", "", "Sehr geehrte Frau Schulz"}, {"", "", "", "Sehr geehrte Damen und Herren"},
        {"Herr", "Meier", "Lieber Hans", "Lieber Hans"},
    };
    for (const Row& r : rows) {
        TAdressenRec a{};
        a.HerrFrau = r.title;
        a.Name = r.name;
        a.BriefAnrede = r.own;
        EXPECT_EQ(SalutationText(a), r.expected) << r.title << " " << r.name;
    }
}

TEST(TextHelpers, RandomCodeAndColours) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string code = RandomCodeText(8);
        ASSERT_EQ(code.size(), 8u);
        for (char c : code)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << code;
        seen.insert(code);
    }
    // The codes are random, so up to four repeats among the 20 draws are tolerated rather than
    // demanding 20 different ones.
    EXPECT_GT(seen.size(), 15u);
    EXPECT_EQ(RandomCodeText(0), "");

    EXPECT_EQ(BlendColors(0x0000FF, 0x808080, 100), 0x0000FFu);
    EXPECT_EQ(BlendColors(0x0000FF, 0x000000, 50), 0x000080u);  // 127.5 rounds to even
    EXPECT_EQ(BlendColors(0xFFFFFF, 0x000000, 0), 0x000000u);
    // Per channel: 0.75 * 16 + 0.25 * 128 = 44 (2C), 0.75 * 32 + 32 = 56 (38), 0.75 * 48 + 32 = 68
    // (44).
    EXPECT_EQ(BlendColors(0x102030, 0x808080, 75), 0x2C3844u);
    EXPECT_EQ(RemoveAccelChar("&Datei && mehr"), "Datei && mehr");
}

}  // namespace
}  // namespace runtime
