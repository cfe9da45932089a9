/*
 * Checks the conversions between plain Windows-1252 text, TX blobs, ExtTX containers and RTF,
 * mostly by sending a text through several of them and comparing what comes out. TwoFieldTX builds
 * the formatted sample with two fields that the container, damage and random tests share. A
 * TTXConvertObject keeps the document it loaded, so a test loads a blob first and then reads text,
 * fields or new container data from it. Errors arrive in the suite's message sink and in the debug
 * output; the fixture collects both, so a test can also assert that nothing was reported.
 */
#include "tables/TXBlobs.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/rtl/Text.h"
#include "platform/textcontrol/Rtf.h"
#include "platform/textcontrol/TxData.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace {

using textcontrol::CharFormat;
using textcontrol::TextControl;

// Records what the converters show the user.
class TXBlobsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures the fixture itself, so TearDown has to take it out again before the
        // fixture is destroyed; otherwise a later debug message would write into a dead vector.
        SetTXDebugOutput([this](const std::string& m) { debug.push_back(m); });
    }
    void TearDown() override { SetTXDebugOutput(nullptr); }
    // Damaged texts are reported through the suite's message sink.
    std::vector<std::string> Messages() { return suite.dialogs->Messages(); }
    runtime::testing::SuiteInstallation suite;
    std::vector<std::string> debug;
};

// The literals in this file are UTF-8, while a plain blob holds Windows-1252 bytes, so umlauts,
// the euro sign and typographic quotes must pass through here before they serve as blob input.
std::string Cp1252(std::string_view utf8) {
    return rtl::Utf8ToCp1252(utf8);
}

// TX data of a formatted text with two text fields: "Datum" and "Betrag".
std::string TwoFieldTX(TTXFieldArray& fields) {
    TextControl tx(nullptr, 1);
    tx.SetText("Am ");
    // With the caret behind "Am " and nothing selected, the bold format applies to what is
    // inserted next, so the first field's text becomes bold.
    tx.SetCaret(3);
    CharFormat bold;
    bold.bold = true;
    tx.SetSelectionFormat(bold);
    std::string datum = "01.02.2026";
    int a = tx.MakeField(textcontrol::kTextFieldTypeCode, &datum);
    tx.ReplaceSelection(" zahlen Sie ");
    std::string betrag = "119,00 €";
    int b = tx.MakeField(textcontrol::kTextFieldTypeCode, &betrag);
    tx.ReplaceSelection(".\nDanke.");
    // The field ids returned by the control serve as indexes, and the first two are 1 and 2. Three
    // slots are therefore needed, with slot 0 left blank.
    fields.assign(3, TTXFieldRecord{});
    for (int id : {a, b}) {
        int pos = 0, posEnd = 0;
        // The control reports one-based positions with an inclusive end: "Am " takes 1 to 3, so
        // the ten characters of the date give Pos 4 and PosEnd 13.
        tx.GetFieldPos(id, pos, posEnd);
        fields[id].Pos = pos;
        fields[id].PosEnd = posEnd;
    }
    fields[a].Typ = tft_HeuteOffset;
    // Type, Data and FlagsX exist in the record and not in the control's own data, so they show
    // later whether the container really carried the records.
    fields[a].Data = "14";
    fields[a].FlagsX[2] = 9;
    fields[b].Typ = tft_GesBetrag;
    return tx.GetTXData();
}

TEST_F(TXBlobsTest, KindsAndTheEmptyTest) {
    TextControl empty(nullptr, 1);
    std::string emptyTX = empty.GetTXData();
    TextControl full(nullptr, 1);
    full.SetText("Text");
    std::string fullTX = full.GetTXData();
    struct Case {
        const char* what;
        std::string blob;
        TTXBlobKind kind;
        bool isTX;
        bool isEmpty;
    };
    // The marker is the 16-bit number 430, low byte first (AE 01); ExtTX uses 431 (AF 01). A
    // marker alone is still plain text, and at least one more byte makes it TX. Emptiness goes by
    // size as well: 18 bytes count as filled, 19 bytes with nothing but zeros behind the marker as
    // empty. The explicit lengths keep the zero bytes, at which a literal would otherwise end.
    const Case cases[] = {
        {"nothing", "", txbPlain, false, true},
        {"empty TX", emptyTX, txbTX, true, true},
        {"TX with text", fullTX, txbTX, true, false},
        {"plain", Cp1252("Schraube M8\r\n"), txbPlain, false, false},
        {"two bytes of 430", std::string("\xAE\x01", 2), txbPlain, false, false},
        {"three bytes of 430", std::string("\xAE\x01\x00", 3), txbTX, true, false},
        {"18 bytes of 430", std::string("\xAE\x01", 2) + std::string(16, '\0'), txbTX, true, false},
        {"19 bytes of 430", std::string("\xAE\x01", 2) + std::string(17, '\0'), txbTX, true, true},
        {"ExtTX", std::string("\xAF\x01\0\0\0\0\0\0\0\0", 10), txbExtTX, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TXBlobKindOfString(c.blob), c.kind) << c.what;
        // The pointer-and-length form must agree with the string form on every case, including the
        // empty blob of length 0.
        EXPECT_EQ(TXBlobKind(c.blob.data(), c.blob.size()), c.kind) << c.what;
        EXPECT_EQ(IsTXBlob(c.blob), c.isTX) << c.what;
        EXPECT_EQ(IsEmptyTXBlob(c.blob), c.isEmpty) << c.what;
    }
}

TEST_F(TXBlobsTest, PlainToTXToRTFToTXToPlainKeepsTheText) {
    // The sample mixes what an RTF writer has to escape or translate: braces, a backslash, a tab,
    // an empty paragraph and characters outside ASCII.
    const std::string text =
        "Sehr geehrte Damen und Herren,\r\n\r\nGröße 2 × 3 m\t{Preis} 1.234,50 €\r\n„Öl“ \\ Ende";
    TTXConvertObject conv;
    std::string tx = conv.ConvertExtTXtoTX(Cp1252(text));
    ASSERT_TRUE(IsTXBlob(tx));
    std::string rtf = TXBlobToRTF(tx, "", 0);
    // The position is one-based, so 1 means that the RTF starts with the very first character.
    ASSERT_EQ(FindRTFStart(rtf), 1);
    std::string back = RTFToTXBlob(rtf, "", nullptr);
    ASSERT_TRUE(IsTXBlob(back));
    EXPECT_EQ(TXBlobToPlainText(back), text);
    EXPECT_EQ(TXBlobToPlainText(Cp1252(text) + '\0'), text) << "a plain blob ends at its NUL byte";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TXBlobsTest, TwoFieldsSurviveTheExtendedContainer) {
    TTXFieldArray fields;
    std::string blob = TwoFieldTX(fields);
    std::size_t txSize = blob.size();
    ASSERT_TRUE(WrapTXAsExtTX(blob, fields, 2));
    EXPECT_EQ(TXBlobKindOfString(blob), txbExtTX);
    // Two records of 65 bytes each, the TX block itself and 14 bytes of frame: 2 for the marker, 4
    // for the record count, 4 for the block count and 4 for the block's length.
    EXPECT_EQ(blob.size(), 65u * 2 + txSize + 14);

    TTXConvertObject conv;
    ASSERT_TRUE(conv.LoadTXBlobIntoControl(blob));
    TextControl& tx = conv.FirstConvertTX();
    EXPECT_EQ(tx.GetText(), "Am 01.02.2026 zahlen Sie 119,00 €.\nDanke.");
    // Two records were stored, yet three entries come back, because slot 0 stays reserved and the
    // records begin at index 1.
    ASSERT_EQ(conv.ConvertFields().size(), 3u);
    EXPECT_EQ(tx.GetFieldText(1), "01.02.2026");
    EXPECT_EQ(tx.GetFieldText(2), "119,00 €");
    EXPECT_TRUE(tx.Document().FormatAt(3).bold) << "formats come with the TX block";

    // Saving what was loaded and loading it into a second object proves that the writing side
    // keeps the records too, not just WrapTXAsExtTX.
    std::string again = conv.GetLinkedTXData();
    TTXConvertObject conv2;
    ASSERT_TRUE(conv2.LoadTXBlobIntoControl(again));
    const auto& f = conv2.ConvertFields();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1].Typ, tft_HeuteOffset);
    EXPECT_EQ(f[1].Data.Str(), "14");
    EXPECT_EQ(f[1].FlagsX[2], 9);
    EXPECT_EQ(int(f[1].Pos), 4);
    EXPECT_EQ(int(f[1].PosEnd), 13);
    EXPECT_EQ(f[2].Typ, tft_GesBetrag);
    EXPECT_EQ(conv2.FirstConvertTX().GetFieldText(2), "119,00 €");
    // GetText separates paragraphs with a single line feed, whereas the plain text conversion
    // writes CR LF.
    EXPECT_EQ(TXBlobToPlainText(again), "Am 01.02.2026 zahlen Sie 119,00 €.\r\nDanke.");

    TTXFieldArray none(1);
    std::string plain = Cp1252("kein TX");
    EXPECT_FALSE(WrapTXAsExtTX(plain, fields, 2)) << "only TX blobs are wrapped";
    EXPECT_FALSE(WrapTXAsExtTX(blob, none, 0));
    EXPECT_FALSE(WrapTXAsExtTX(blob, none, 3)) << "more fields than the list holds";
}

TEST_F(TXBlobsTest, AddedTextBecomesANewParagraph) {
    TTXConvertObject conv;
    // A plain base, as the short text of an article.
    std::string fromPlain = conv.ConvertExtTXtoTXAdd(Cp1252("Schraube M8 × 40"), "Farbe: rot");
    ASSERT_TRUE(IsTXBlob(fromPlain));
    EXPECT_EQ(TXBlobToPlainText(fromPlain), "Schraube M8 × 40\r\nFarbe: rot");

    // A formatted base keeps its formats; the line goes behind it.
    TextControl base(nullptr, 1);
    base.SetText("Langtext Zeile 1\r\nZeile 2");
    // This selects the eight characters of "Langtext", so a bold first character in the result
    // shows that the base was not flattened to plain text.
    base.SetSelection(0, 8);
    CharFormat bold;
    bold.bold = true;
    base.SetSelectionFormat(bold);
    std::string fromTX = conv.ConvertExtTXtoTXAdd(base.GetTXData(), "Gravur: \"Für Anna\"");
    EXPECT_EQ(TXBlobToPlainText(fromTX), "Langtext Zeile 1\r\nZeile 2\r\nGravur: \"Für Anna\"");
    textcontrol::TextDocument doc;
    ASSERT_TRUE(textcontrol::LoadTXData(fromTX, doc));
    EXPECT_TRUE(doc.FormatAt(0).bold);

    // BEL marks a bullet; no added text leaves the base alone; no base gives nothing.
    EXPECT_EQ(TXBlobToPlainText(conv.ConvertExtTXtoTXAdd(Cp1252("Set"), "\x07 Teil A\r\n\x07 Teil B")),
              "Set\r\n• Teil A\r\n• Teil B");
    EXPECT_EQ(TXBlobToPlainText(conv.ConvertExtTXtoTXAdd(Cp1252("nur"), "")), "nur");
    EXPECT_EQ(conv.ConvertExtTXtoTXAdd("", "Farbe: rot"), "");
}

TEST_F(TXBlobsTest, AddedRTFIsReadAsFormattedText) {
    TTXConvertObject conv;
    std::string tx =
        conv.ConvertExtTXtoTXAdd(Cp1252("Artikel"), "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\b fett} normal}");
    EXPECT_EQ(TXBlobToPlainText(tx), "Artikel\r\nfett normal");
    textcontrol::TextDocument doc;
    ASSERT_TRUE(textcontrol::LoadTXData(tx, doc));
    // "Artikel" takes positions 0 to 6 and the paragraph break position 7, so "fett" starts at 8,
    // and 13 is the first letter of "normal", outside the bold group.
    EXPECT_TRUE(doc.FormatAt(8).bold);
    EXPECT_FALSE(doc.FormatAt(13).bold);
    EXPECT_EQ(doc.FormatAt(13).fontName, "Arial") << "\\f0 set behind the font table";

    // A plain base that merely starts like RTF is text.
    std::string plainBase = Cp1252("{\\rtf1 kein RTF}");
    EXPECT_EQ(TXBlobToPlainText(plainBase), "{\\rtf1 kein RTF}");
    EXPECT_EQ(TXBlobToPlainText(conv.ConvertExtTXtoTXAdd(plainBase, "x")), "{\\rtf1 kein RTF}\r\nx");
}

TEST_F(TXBlobsTest, AsciiConversionRemovesSpreadsheetFieldsAndTheLinesTheyLeave) {
    TextControl tx(nullptr, 1);
    tx.SetText("Kopf\r\n\r\nMitte\r\n");
    // The text ends in a line break, so the field made at its end gets a line of its own.
    tx.SetCaret(tx.TextLength());
    std::string tabelle = "A1 B1";
    tx.MakeField(textcontrol::kTextFieldTypeCode, &tabelle);
    tx.ReplaceSelection("\r\n \r\nEnde");
    TTXFieldArray fields(2);
    int pos = 0, posEnd = 0;
    ASSERT_TRUE(tx.GetFieldPos(1, pos, posEnd));
    fields[1].Pos = pos;
    fields[1].PosEnd = posEnd;
    fields[1].Typ = tft_TabrixData;
    std::string blob = tx.GetTXData();
    ASSERT_TRUE(WrapTXAsExtTX(blob, fields, 1));

    TTXConvertObject conv;
    // With false the field's text and every line stay. With true the spreadsheet field goes, and
    // so do the empty line below "Kopf" and the line holding one blank, which
    // ConvertRemoveEmptyLines by itself would keep.
    EXPECT_EQ(conv.ConvertExtTXtoASCII(blob, false), "Kopf\r\n\r\nMitte\r\nA1 B1\r\n \r\nEnde");
    EXPECT_EQ(conv.ConvertExtTXtoASCII(blob, true), "Kopf\r\nMitte\r\nEnde");
    EXPECT_EQ(conv.ConvertExtTXtoText(blob), "Kopf\r\n\r\nMitte\r\nA1 B1\r\n \r\nEnde");
}

TEST_F(TXBlobsTest, RemovingEmptyLinesKeepsEveryLineWithText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A line holding a blank counts as text and stays. Breaks at the start and the end go as well,
    // so a text made of one break becomes empty.
    const Case cases[] = {
        {"a\r\n\r\nb", "a\r\nb"},
        {"a\r\n\r\n\r\n\r\nb", "a\r\nb"},
        {"\r\n\r\na\r\n", "a"},
        {"a\r\n \r\nb", "a\r\n \r\nb"},
        {"a\r\n\r\n", "a"},
        {"\r\n", ""},
        {"a", "a"},
    };
    for (const auto& c : cases) {
        TTXConvertObject conv;
        ASSERT_TRUE(conv.LoadTXBlobIntoControl(Cp1252(c.text)));
        conv.ConvertRemoveEmptyLines();
        EXPECT_EQ(conv.GetLinkedText(), c.expected) << c.text;
    }
}

TEST_F(TXBlobsTest, RTFConversions) {
    TTXConvertObject conv;
    EXPECT_EQ(conv.ConvertRTFToASCII("kein {\\rtf1 am Anfang}"), "kein {\\rtf1 am Anfang}");
    EXPECT_EQ(conv.ConvertRTFToASCII("{\\rtf1 Zeile 1\\par Zeile 2}"), "Zeile 1\r\nZeile 2");
    // A thousand nested groups are more than the reader accepts, and the conversion then hands
    // back its input unchanged.
    std::string deep = "{\\rtf1 " + std::string(1000, '{') + std::string(1000, '}') + "}";
    EXPECT_EQ(conv.ConvertRTFToASCII(deep), deep) << "refused RTF is kept, not lost";

    std::string rtf = TXBlobToRTF(Cp1252("Hallo"), "Courier New", 11);
    textcontrol::TextDocument doc;
    ASSERT_TRUE(textcontrol::ReadRtf(rtf, doc));
    EXPECT_EQ(doc.FormatAt(0).fontName, "Courier New");
    // Sizes are kept in half points, so the 11 points asked for appear as 22.
    EXPECT_EQ(doc.FormatAt(0).sizeHalfPoints, 22);
    EXPECT_EQ(conv.ConvertExtTXtoRTF(Cp1252("Hallo")).find("Hallo") != std::string::npos, true);
}

TEST_F(TXBlobsTest, FindRTFStartAndInsertDefaultFont) {
    struct Case {
        const char* text;
        int start;
    };
    // Line breaks and blanks in front are skipped and case does not matter: two break characters
    // and two blanks put the brace at position 5. A tab or any other character in front makes the
    // result -1.
    const Case cases[] = {
        {"{\\rtf1 x}", 1}, {"\r\n  {\\RTF1 x}", 5}, {"\t{\\rtf1 x}", -1},
        {"x{\\rtf1}", -1}, {"{\\rt", -1},           {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindRTFStart(c.text), c.start) << c.text;
    // The escaped brace in the name "B\}C" must not close its group. The font table ends at the
    // second brace after "C;", and \f0 goes directly behind it.
    EXPECT_EQ(InsertDefaultFont("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B\\}C;}}text}"),
              "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B\\}C;}}\\f0text}");
    EXPECT_EQ(InsertDefaultFont("{\\rtf1 ohne}"), "{\\rtf1 ohne}");
}

TEST_F(TXBlobsTest, DamagedContainersAreReportedNotTrusted) {
    TTXFieldArray fields;
    std::string good = TwoFieldTX(fields);
    ASSERT_TRUE(WrapTXAsExtTX(good, fields, 2));

    struct Case {
        const char* what;
        std::string blob;
        const char* message;
    };
    // Bytes 2 to 5 hold the record count, low byte first; all FF reads as -1.
    std::string negative = good;
    negative[2] = negative[3] = negative[4] = negative[5] = '\xFF';
    std::string tooMany = good;
    // This is the count's highest byte, so 2 becomes 0x10000002, about 268 million records, far
    // more than the blob can hold.
    tooMany[5] = 0x10;
    std::string badRecord = good;
    badRecord[6 + 60] = 0x7F;  // Pos of record 1 far beyond the text
    const Case cases[] = {
        {"cut inside the TX block", good.substr(0, good.size() - 5), "DATENVERLUST!"},
        {"negative record count", negative, "TX-DATENFEHLER SetText"},
        {"record count beyond the data", tooMany, "TX-DATENFEHLER SetText"},
        {"damaged TX data", std::string("\xAE\x01", 2) + std::string(30, '\x01'), "DATENFEHLER"},
    };
    for (const auto& c : cases) {
        // Clearing the messages for each case lets the comparison below demand exactly one
        // message.
        suite.dialogs->Clear();
        TTXConvertObject conv;
        EXPECT_FALSE(conv.LoadTXBlobIntoControl(c.blob)) << c.what;
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message})) << c.what;
    }
    EXPECT_FALSE(debug.empty()) << "the control's error reached the debug output";

    suite.dialogs->Clear();
    TTXConvertObject conv;
    // A single bad position does not spoil the container: loading succeeds without a message, and
    // just that record is left without a field.
    EXPECT_TRUE(conv.LoadTXBlobIntoControl(badRecord));
    EXPECT_EQ(conv.FirstConvertTX().Document().Fields().size(), 1u) << "only the sound record became a field";
    EXPECT_TRUE(Messages().empty());
}

// An ExtTX blob keeps one TX block per linked control, last control first; an empty first
// block stands for an empty last control. A damaged block is lost and reported, the others stay.
TEST_F(TXBlobsTest, BlocksOfAnExtTXBlobReadLastFirst) {
    auto tx = [](const char* text) {
        TextControl c(nullptr, 1);
        c.SetText(text);
        return c.GetTXData();
    };
    auto blob = [](const std::vector<std::string>& blocks) {
        // The marker is followed by a record count of zero, so the block count comes next and then
        // a length in front of every block.
        std::string b("\xAF\x01\0\0\0\0", 6);
        auto put32 = [&b](std::size_t v) {
            for (int i = 0; i < 4; ++i)
                b += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        put32(blocks.size());
        for (const auto& block : blocks) {
            put32(block.size());
            b += block;
        }
        return b;
    };
    TTXConvertObject conv;
    EXPECT_EQ(conv.ConvertExtTXtoText(blob({tx(""), tx("Ende"), tx("Mitte\n"), tx("Anfang\n")})),
              "Anfang\r\nMitte\r\nEnde");
    EXPECT_TRUE(Messages().empty());
    // The broken block has the TX marker but no usable content. The hex escape ends at the "k"; a
    // letter from a to f there would be read as part of the number.
    EXPECT_EQ(conv.ConvertExtTXtoText(blob({tx("Ende"), "\xAE\x01kaputt", tx("Anfang ")})), "Anfang Ende");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"DATENVERLUST!"}));
}

// Random damage to a container never crashes and never leaves a field outside the text.
TEST_F(TXBlobsTest, RandomlyDamagedContainersLoadSafely) {
    TTXFieldArray fields;
    std::string good = TwoFieldTX(fields);
    ASSERT_TRUE(WrapTXAsExtTX(good, fields, 2));
    // The fixed seed repeats the same damage in every run, so the round number printed on a
    // failure is enough to reproduce it.
    std::mt19937 rng(1798);
    // One object serves all rounds, so a load must also replace whatever an earlier, possibly
    // refused, blob left behind.
    TTXConvertObject conv;
    for (int round = 0; round < 3000; ++round) {
        std::string blob = good;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e)
            blob[rng() % blob.size()] = static_cast<char>(rng() & 0xFF);
        // About a quarter of the blobs are cut as well, to any length from 0 to one byte less than
        // before.
        if (rng() % 4 == 0) blob.resize(rng() % blob.size());
        std::size_t shown = Messages().size();
        bool loaded = conv.LoadTXBlobIntoControl(blob);
        bool reported = Messages().size() > shown;
        // A refused container is never refused silently.
        ASSERT_TRUE(loaded || reported) << round;
        const auto& doc = conv.FirstConvertTX().Document();
        for (const auto& f : doc.Fields())
            ASSERT_LE(f.end, doc.Length()) << round;
        // Saving must work after a refused load too, and still give a well-formed container.
        std::string again = conv.GetLinkedTXData();
        ASSERT_EQ(TXBlobKindOfString(again), txbExtTX);
        // What loaded without a complaint is what is saved again: the same text.
        if (loaded && !reported) {
            ASSERT_EQ(TXBlobToPlainText(again), TXBlobToPlainText(blob)) << round;
        }
    }
}

}  // namespace
