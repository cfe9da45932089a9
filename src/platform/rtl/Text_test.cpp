#include "platform/rtl/Text.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    for (int b = 0; b < 256; ++b) {
        std::string in(1, static_cast<char>(b));
        std::string utf8 = Cp1252ToUtf8(in);
        EXPECT_EQ(Utf8ToCp1252(utf8), in) << "byte " << b;
        EXPECT_EQ(Utf8Length(utf8), 1u) << "byte " << b;
    }
}

TEST(Cp1252, KnownCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x80, "€"}, {0x84, "„"}, {0x8A, "Š"}, {0x96, "–"},        {0x9F, "Ÿ"},        {0xC4, "Ä"},
        {0xDF, "ß"}, {0xE9, "é"}, {0xFC, "ü"}, {0x81, "\xC2\x81"}, {0x9D, "\xC2\x9D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.byte)));
    }
}

TEST(Cp1252, CharactersOutsideBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x88\x9E"
                           "b"),
              "a?b");                                  // ∞
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");  // emoji
    EXPECT_EQ(Utf8ToCp1252("x\xFFy"), "x?y");          // broken UTF-8
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");              // truncated sequence
}

TEST(Case, UpperAndLowerFollowCp1252Letters) {
    struct Case {
        const char* in;
        const char* upper;
    } cases[] = {
        {"müller", "MÜLLER"}, {"straße", "STRAßE"}, {"éàç", "ÉÀÇ"}, {"šžÿœ", "ŠŽŸŒ"},
        {"abc123", "ABC123"}, {"µ", "µ"},           {"∞x", "∞X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpperCase(c.in), c.upper) << c.in;
    EXPECT_EQ(LowerCase("ÄÖÜ ŠŸ"), "äöü šÿ");
    EXPECT_EQ(UpperCaseBytes1252("\xE4\xDF\xFF"), "\xC4\xDF\x9F");
}

TEST(Case, CompareTextIgnoresCaseOfUmlauts) {
    EXPECT_TRUE(SameText("Größe", "GRÖßE"));
    EXPECT_FALSE(SameText("Größe", "Grosse"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
}

TEST(ShortStringTest, ConvertsAndCutsToCapacity) {
    ShortString<5> s;
    s = "Müllerstraße";
    EXPECT_EQ(s.len, 5);
    EXPECT_EQ(s.Str(), "Mülle");
    EXPECT_EQ(std::string(s.data, 5), "M\xFClle");
    static_assert(sizeof(ShortString<5>) == 6);
    ShortString<3> broken;
    broken.len = 200;  // a damaged record
    EXPECT_EQ(broken.Length(), 3u);
}

TEST(TextHelpers, TrimPosReplace) {
    EXPECT_EQ(Trim(" \t ab c \r\n"), "ab c");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(Pos("b", "abcb"), 2u);
    EXPECT_EQ(Pos("b", "abcb", 3), 4u);
    EXPECT_EQ(Pos("z", "abc"), 0u);
    EXPECT_EQ(StringReplace("a.b.c", ".", ",", rfReplaceAll), "a,b,c");
    EXPECT_EQ(StringReplace("a.b.c", ".", ",", rfNone), "a,b.c");
    EXPECT_EQ(StringReplace("Ärger ärger", "äRGER", "x", rfReplaceAll | rfIgnoreCase), "x x");
    EXPECT_EQ(PadRight("Bär", 5), "Bär  ");
    EXPECT_EQ(Utf8Copy("Größe", 3, 2), "öß");
}

TEST(Integers, ParseAndFormat) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},   {" -7", true, -7},         {"$FF", true, 255},
        {"0x10", true, 16}, {"$FFFFFFFF", true, -1},   {"12a", false, 0},
        {"", false, 0},     {"99999999999", false, 0}, {"2147483647", true, 2147483647},
    };
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(StrToIntDef("x", 5), 5);
}

}  // namespace
}  // namespace rtl
