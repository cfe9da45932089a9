/*
 * Exercises the text model by itself, then its saving and loading as TX data, and last the control
 * built on it. Expected field ranges are counted by hand, half-open and from 0, except where
 * GetFieldPos reports them in the control's own convention. Several TX data tests patch saved
 * bytes directly, so they depend on fixed offsets at the head and the tail of the data and must
 * change with the layout.
 */
#include "platform/textcontrol/TextDocument.h"

#include <gtest/gtest.h>

#include "platform/textcontrol/TextControl.h"
#include "platform/textcontrol/TxData.h"

namespace textcontrol {
namespace {

struct Span {
    std::size_t start, end;
};

// Fields follow edits before, inside, at the edges of and across them.
TEST(TextDocumentTest, FieldsMoveWithEdits) {
    // Inserts add three characters, so a moved position grows by 3. Erasing [2, 6) removes 4:
    // start 4 falls back to 2 and end 9 becomes 5. `expected` is not read when `kept` is false.
    struct Case {
        const char* what;
        bool erase;
        std::size_t at, to;  // insert at `at` (to unused) or erase [at, to)
        bool kept;
        Span expected;
    };
    // The field covers "field" in "abc field xyz": [4, 9).
    const Case cases[] = {
        {"insert before", false, 0, 0, true, {7, 12}},  {"insert at start", false, 4, 0, true, {7, 12}},
        {"insert inside", false, 6, 0, true, {4, 12}},  {"insert at end", false, 9, 0, true, {4, 9}},
        {"erase before", true, 0, 2, true, {2, 7}},     {"erase overlapping start", true, 2, 6, true, {2, 5}},
        {"erase inside", true, 5, 7, true, {4, 7}},     {"erase overlapping end", true, 7, 11, true, {4, 7}},
        {"erase covering", true, 3, 10, false, {0, 0}}, {"erase exactly", true, 4, 9, false, {0, 0}},
        {"erase after", true, 10, 13, true, {4, 9}},
    };
    for (const auto& c : cases) {
        TextDocument doc;
        doc.Insert(0, U"abc field xyz", CharFormat{});
        int id = doc.AddField(4, 9, kTextFieldTypeCode);
        ASSERT_EQ(id, 1);
        if (c.erase)
            doc.Erase(c.at, c.to);
        else
            doc.Insert(c.at, U"+++", CharFormat{});
        // Looked up after the edit, since Erase swaps in a new table and an earlier pointer would
        // dangle.
        const TextField* f = doc.FindField(id);
        ASSERT_EQ(f != nullptr, c.kept) << c.what;
        if (f) {
            EXPECT_EQ(f->start, c.expected.start) << c.what;
            EXPECT_EQ(f->end, c.expected.end) << c.what;
        }
    }
}

// Removing field 1 leaves 2 as the highest id, hence 3 next. The last range ends at 15 in a text
// of 13 characters.
TEST(TextDocumentTest, FieldIdsCountUpAndRestartWhenAllAreGone) {
    TextDocument doc;
    doc.Insert(0, U"one two three", CharFormat{});
    EXPECT_EQ(doc.AddField(0, 3, 1), 1);
    EXPECT_EQ(doc.AddField(4, 7, 1), 2);
    EXPECT_TRUE(doc.RemoveField(1, false));
    EXPECT_EQ(doc.AddField(8, 13, 1), 3) << "the highest id plus one, not the freed one";
    doc.RemoveAllFields();
    EXPECT_EQ(doc.AddField(8, 13, 1), 1);
    EXPECT_EQ(doc.AddField(14, 15, 1), 0) << "range beyond the text";
}

// "{Name}" fills [6, 12). The new name has 19 characters but 21 bytes in UTF-8, so an end of 25
// shows that positions count characters.
TEST(TextDocumentTest, SetFieldTextReplacesAndKeepsTheField) {
    TextDocument doc;
    doc.Insert(0, U"Hallo {Name} !", CharFormat{});
    int id = doc.AddField(6, 12, kTextFieldTypeCode);
    ASSERT_TRUE(doc.SetFieldText(id, U"Müller-Lüdenscheidt"));
    EXPECT_EQ(doc.Utf8(false), "Hallo Müller-Lüdenscheidt !");
    const TextField* f = doc.FindField(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->start, 6u);
    EXPECT_EQ(f->end, 6u + 19u);
}

TEST(TextDocumentTest, LineEndsOfPlainText) {
    TextDocument doc;
    doc.Insert(0, PlainTextToChars("a\r\nb\rc\nd"), CharFormat{});
    EXPECT_EQ(doc.Length(), 7u) << "every line end is one character";
    EXPECT_EQ(doc.Utf8(true), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(doc.Utf8(false), "a\nb\nc\nd");
}

// The first insert leaves 2 places, so only "12" goes in, and the returned count says so.
TEST(TextDocumentTest, InsertIsBounded) {
    TextDocument doc;
    std::u32string big(kMaxDocumentLength - 2, U'x');
    EXPECT_EQ(doc.Insert(0, big, CharFormat{}), big.size());
    EXPECT_EQ(doc.Insert(0, U"12345", CharFormat{}), 2u);
    EXPECT_EQ(doc.Length(), kMaxDocumentLength);
}

// --- TX data ---

TextDocument SampleDocument() {
    // Gives the TX data tests three formats, a paragraph break, a tab, a line break and characters
    // outside ASCII.
    TextDocument doc;
    doc.SetDefaultFont("Times New Roman", 24);
    CharFormat bold;
    bold.bold = true;
    CharFormat red;
    red.color = RGBColor(255, 0, 0);
    red.fontName = "Courier New";
    red.sizeHalfPoints = 20;
    red.italic = red.underline = true;
    doc.Insert(0, U"Sehr geehrte ", CharFormat{});
    doc.Insert(doc.Length(), U"Frau Öztürk", bold);
    doc.Insert(doc.Length(), U",\n\tRechnung\vZeile €", red);
    // "Sehr geehrte " takes 13 characters, so [13, 17) is "Frau" and [18, 24) is "Öztürk".
    doc.AddField(13, 17, kTextFieldTypeCode);
    doc.AddField(18, 24, kClearedFieldTypeCode);
    return doc;
}

TEST(TxDataTest, RoundTripKeepsTextFormatsAndFields) {
    TextDocument doc = SampleDocument();
    std::string data = SaveTXData(doc);
    ASSERT_GE(data.size(), 19u);
    // The casts matter because char may be signed, which would make the byte 0xAE negative; 0xAE +
    // 0x01 * 256 is 430.
    EXPECT_EQ(static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8), 430);

    TextDocument back;
    ASSERT_TRUE(LoadTXData(data, back));
    EXPECT_EQ(back.Chars(), doc.Chars());
    EXPECT_EQ(back.DefaultFontName(), "Times New Roman");
    EXPECT_EQ(back.DefaultSizeHalfPoints(), 24);
    for (std::size_t i = 0; i < doc.Length(); ++i)
        ASSERT_EQ(back.FormatAt(i), doc.FormatAt(i)) << i;
    ASSERT_EQ(back.Fields().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.Fields()[i].id, doc.Fields()[i].id);
        EXPECT_EQ(back.Fields()[i].typeCode, doc.Fields()[i].typeCode);
        EXPECT_EQ(back.Fields()[i].start, doc.Fields()[i].start);
        EXPECT_EQ(back.Fields()[i].end, doc.Fields()[i].end);
    }
    EXPECT_EQ(SaveTXData(back), data);
}

// Bytes 14 to 17 are where the bounds test below writes the text length, so they are zero here and
// not for the sample.
TEST(TxDataTest, EmptyDocumentHasTheZeroWordsOfTheEmptyTest) {
    std::string data = SaveTXData(TextDocument{});
    ASSERT_GE(data.size(), 19u);
    EXPECT_EQ(data[8] | data[9], 0);
    EXPECT_EQ(data[14] | data[15] | data[16] | data[17], 0);
    std::string full = SaveTXData(SampleDocument());
    EXPECT_NE(full[14] | full[15] | full[16] | full[17], 0);
}

// As many fields as a text can hold: made, saved and loaded with their ids and
// places (this once took minutes, each new field re-sorting all the others).
TEST(TxDataTest, TheMostFieldsATextCanHoldRoundTrip) {
    TextDocument doc;
    doc.Insert(0, std::u32string(kMaxFields + 10, U'x'), CharFormat{});
    // Field i covers only character i + 1, so its id and its start are the same number, and
    // character 0 stays outside them all.
    for (std::size_t i = 0; i < kMaxFields; ++i)
        ASSERT_EQ(doc.AddField(i + 1, i + 2, kTextFieldTypeCode), static_cast<int>(i + 1));
    EXPECT_EQ(doc.AddField(0, 1, kTextFieldTypeCode), 0) << "the field table is full";
    ASSERT_EQ(doc.Fields().size(), kMaxFields);

    TextDocument back;
    ASSERT_TRUE(LoadTXData(SaveTXData(doc), back));
    ASSERT_EQ(back.Fields().size(), kMaxFields);
    for (std::size_t i = 0; i < kMaxFields; i += 4099) {
        EXPECT_EQ(back.Fields()[i].start, i + 1);
        EXPECT_EQ(back.Fields()[i].id, static_cast<int>(i + 1));
    }
    // Removing field 1 with its character frees a place in the table and moves field 2 from [2, 3)
    // to [1, 2). The new empty field at 0 gets id 65536 and still stands first.
    back.RemoveField(1, true);
    EXPECT_EQ(back.AddField(0, 0, kTextFieldTypeCode), static_cast<int>(kMaxFields) + 1)
        << "the highest id in use plus one";
    EXPECT_EQ(back.Fields().front().id, static_cast<int>(kMaxFields) + 1) << "ordered by place, not by id";
    EXPECT_EQ(back.Fields()[1].start, 1u) << "the fields behind the removed text moved up";

    // Two fields with one id are not TX data.
    TextDocument twice;
    twice.Insert(0, U"ab", CharFormat{});
    twice.AddField(0, 1, kTextFieldTypeCode);
    twice.AddField(1, 2, kTextFieldTypeCode);
    std::string data = SaveTXData(twice);
    // Turns the stored id 2 into 1, so both fields carry the same id.
    data[data.size() - 16] = 1;  // the second field's id
    EXPECT_FALSE(LoadTXData(data, back));
}

// TX data whose text is longer than a document may be is refused.
TEST(TxDataTest, TextBeyondTheBoundsIsRefused) {
    // Insert cuts text at the limit, so no over-long document can be built that way; the saved
    // bytes are stretched by hand instead. The empty name and size 0 leave the defaults alone,
    // which is why the font name takes 5 bytes.
    auto build = [](std::size_t length) {
        TextDocument doc;
        doc.SetDefaultFont("", 0);
        doc.Insert(0, U"x", CharFormat{});
        std::string data = SaveTXData(doc);
        // Header, default font name "Arial", the text "x", then formats and runs.
        const std::size_t textAt = kTXDataHeaderSize + 5;
        EXPECT_EQ(data[textAt], 'x');
        data.replace(textAt, 1, std::string(length, 'x'));
        // Writes the low byte first: 8388608, or 0x00800000, becomes 00 00 80 00.
        auto put32 = [&data](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                data[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        // Patched after the replace, because the first value and the last position depend on the
        // new size of the data.
        put32(4, static_cast<std::uint32_t>(data.size()));
        put32(14, static_cast<std::uint32_t>(length));
        put32(data.size() - 6, static_cast<std::uint32_t>(length));  // the one run
        return data;
    };
    TextDocument out;
    ASSERT_TRUE(LoadTXData(build(kMaxDocumentLength), out));
    EXPECT_EQ(out.Length(), kMaxDocumentLength);
    EXPECT_FALSE(LoadTXData(build(kMaxDocumentLength + 1), out));
    EXPECT_EQ(out.Length(), kMaxDocumentLength) << "the document is left as it was";
}

// Fields whose starts an erase brings together stay ordered by start, then id.
TEST(TextDocumentTest, FieldsBroughtTogetherByAnEraseStayOrdered) {
    // Field 2 stands first before the erase, at 3 against 5. Erasing [2, 6) makes field 1 [2, 5)
    // and field 2 [2, 4); with equal starts the id decides, so the two must change places.
    TextDocument doc;
    doc.Insert(0, U"0123456789", CharFormat{});
    ASSERT_EQ(doc.AddField(5, 9, 1), 1);
    ASSERT_EQ(doc.AddField(3, 8, 1), 2);
    doc.Erase(2, 6);
    ASSERT_EQ(doc.Fields().size(), 2u);
    EXPECT_EQ(doc.Fields()[0].id, 1);
    EXPECT_EQ(doc.Fields()[1].id, 2);
    EXPECT_EQ(doc.Fields()[0].start, 2u);
    EXPECT_EQ(doc.Fields()[1].start, 2u);
}

// Every truncation and every single damaged byte is refused or read without harm.
TEST(TxDataTest, DamagedDataIsRefusedSafely) {
    std::string data = SaveTXData(SampleDocument());
    TextDocument out;
    for (std::size_t n = 0; n < data.size(); ++n)
        EXPECT_FALSE(LoadTXData(data.substr(0, n), out)) << n;
    for (std::size_t i = 0; i < data.size(); ++i) {
        for (unsigned char v : {0x00, 0x7F, 0xFF}) {
            std::string bad = data;
            bad[i] = static_cast<char>(v);
            TextDocument doc;
            // A changed byte may still give readable data, so success is allowed; what must hold
            // then is that no field ends past the text.
            if (LoadTXData(bad, doc)) {
                for (const auto& f : doc.Fields())
                    ASSERT_LE(f.end, doc.Length());
            }
        }
    }
    std::string huge = data;
    huge[18] = huge[19] = huge[20] = static_cast<char>(0xFF);  // absurd run count
    EXPECT_FALSE(LoadTXData(huge, out));
}

// --- Control operations ---

struct RecordingHost : TextControlHost {
    std::vector<int> codes;
    void OnTextControlNotify(TextControl&, int, int code) override { codes.push_back(code); }
};

TEST(TextControlTest, FieldsMadeAtTheCaretAndOverTheSelection) {
    TextControl tx(nullptr, 1000);
    tx.SetText("Datum: , Ende");
    tx.SetCaret(7);
    std::string heute = "01.02.2026";
    // Ten characters at caret 7 make the field [7, 17), and the caret ends up at 17. "Ende" then
    // lies at [19, 23).
    int a = tx.MakeField(kTextFieldTypeCode, &heute);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(tx.GetText(), "Datum: 01.02.2026, Ende");
    EXPECT_EQ(tx.SelStart(), 17u);
    tx.SetSelection(19, 23);
    int b = tx.MakeField(kTextFieldTypeCode);
    EXPECT_EQ(b, 2);
    int pos = 0, posEnd = 0;
    ASSERT_TRUE(tx.GetFieldPos(a, pos, posEnd));
    // [7, 17) is reported as 8 and 17: only the first position is raised by one.
    EXPECT_EQ(pos, 8);
    EXPECT_EQ(posEnd, 17);
    EXPECT_EQ(tx.GetFieldText(b), "Ende");
    ASSERT_TRUE(tx.DeleteField(a, true));
    EXPECT_EQ(tx.GetText(), "Datum: , Ende");
    EXPECT_FALSE(tx.HasField(a));
    ASSERT_TRUE(tx.GetFieldPos(b, pos, posEnd));
    // Removing the ten characters moves "Ende" to [9, 13), reported as 10 and 13.
    EXPECT_EQ(pos, 10);
    EXPECT_EQ(posEnd, 13);
}

TEST(TextControlTest, ColourSetAtTheCaretGoesToTheNextText) {
    TextControl tx(nullptr, 1000);
    tx.SetText("ab");
    tx.SetCaret(1);
    CharFormat before = tx.GetCharFormat();
    // Nothing is selected, so the colour waits for the X that MakeField inserts.
    tx.SetSelectionColor(RGBColor(0, 0, 255));
    std::string text = "X";
    tx.MakeField(kTextFieldTypeCode, &text);
    // Without this the space could take on the colour of the X, as InsertionFormat follows the
    // character before the caret.
    tx.SetSelectionFormat(before);
    tx.ReplaceSelection(" ");
    EXPECT_EQ(tx.GetText(), "aX b");
    EXPECT_EQ(tx.Document().FormatAt(1).color, RGBColor(0, 0, 255));
    EXPECT_EQ(tx.Document().FormatAt(2).color, kAutoColor);
}

TEST(TextControlTest, RefusedDataLeavesTheTextAndNotifies) {
    RecordingHost host;
    TextControl tx(&host, 1001);
    tx.SetText("bleibt");
    // Opens with the same two bytes as the saved data above, so the refusal has to come from what
    // follows them.
    EXPECT_FALSE(tx.LoadTXData("\xAE\x01 not tx data at all......"));
    EXPECT_FALSE(tx.LoadData("kein RTF", TextFilter::Rtf));
    EXPECT_EQ(tx.GetText(), "bleibt");
    EXPECT_EQ(host.codes, (std::vector<int>{TXN_ERROR, TXN_ERROR}));
    // The RTF refusal came last, so both error queries report that one.
    EXPECT_EQ(tx.LastError(), TXERR_NOTRTF);
    EXPECT_EQ(LastTextControlError(), TXERR_NOTRTF);
}

TEST(TextControlTest, LoadDataInsertsAtTheSelectionWithFields) {
    TextControl source(nullptr, 1);
    source.SetText("[feld]");
    source.SelectAll();
    source.MakeField(kTextFieldTypeCode);
    std::string data = source.GetTXData();

    TextControl tx(nullptr, 2);
    tx.SetText("vorher nachher");
    // Selects only the space. The six characters of "[feld]" replace it, and the caret ends at 6 +
    // 6 = 12.
    tx.SetSelection(6, 7);
    ASSERT_TRUE(tx.LoadData(data, TextFilter::TXData));
    EXPECT_EQ(tx.GetText(), "vorher[feld]nachher");
    ASSERT_EQ(tx.Document().Fields().size(), 1u);
    EXPECT_EQ(tx.GetFieldText(tx.Document().Fields()[0].id), "[feld]");
    EXPECT_EQ(tx.SelStart(), 12u);
}

// Blocks loaded in front all at once give the document that loading them one by one at the
// start gives: the same text, formats, palette order and field ids, with the existing text's
// fields moved; damaged blocks and blocks beyond the bounds are refused in their turn.
TEST(TextControlTest, BlocksLoadedInFrontAtOnceEqualLoadingThemOneByOne) {
    // Puts one-character fields side by side from position 1, with type codes that differ, so
    // fields that change places would show.
    auto block = [](std::u32string text, bool bold, std::uint32_t color, int fields) {
        TextDocument d;
        CharFormat f;
        f.bold = bold;
        f.color = color;
        d.Insert(0, U"<", CharFormat{});
        d.Insert(d.Length(), text, f);
        d.Insert(d.Length(), U">", CharFormat{});
        for (int i = 0; i < fields; ++i)
            d.AddField(1 + i, 2 + i, kTextFieldTypeCode + i);
        return SaveTXData(d);
    };
    // The first and fifth blocks share one format. Insert cuts the block of x to exactly
    // kMaxDocumentLength characters, a length that loads into an empty document but finds no room
    // beside the existing text. The space in the damaged block ends the escape \x01, which would
    // otherwise take in the letters b and e.
    std::vector<std::string> data = {
        block(U"eins", true, RGBColor(1, 2, 3), 2),
        "\xAE\x01 beschaedigt",
        block(U"zwei\nZeile", false, RGBColor(4, 5, 6), 0),
        SaveTXData(TextDocument{}),
        block(U"drei", true, RGBColor(1, 2, 3), 1),
        block(std::u32string(kMaxDocumentLength, U'x'), false, kAutoColor, 0),
        block(U"vier", false, RGBColor(7, 8, 9), 3),
    };
    std::vector<std::string_view> views(data.begin(), data.end());

    auto start = [](TextControl& tx) {
        tx.SetText("alt");
        tx.SelectAll();
        tx.MakeField(kTextFieldTypeCode);
        tx.SetCaret(0);
    };
    RecordingHost oneHost, allHost;
    TextControl one(&oneHost, 1), all(&allHost, 1);
    start(one);
    start(all);
    std::vector<bool> expected;
    for (auto v : views) {
        // LoadData leaves the caret behind what it inserted, so it has to return to 0 for the next
        // block to land in front.
        one.SetCaret(0);
        expected.push_back(one.LoadData(v, TextFilter::TXData));
    }
    EXPECT_EQ(all.LoadTXDataInFront(views), expected);
    EXPECT_EQ(expected, (std::vector<bool>{true, false, true, true, true, false, true}));
    EXPECT_EQ(all.GetText(), "<vier><drei><zwei\nZeile><eins>alt");
    EXPECT_EQ(all.GetTXData(), one.GetTXData());
    EXPECT_EQ(allHost.codes, oneHost.codes);
    // One field around "alt", then 2, 1 and 3 from the blocks.
    EXPECT_EQ(all.Document().Fields().size(), 7u);
}

}  // namespace
}  // namespace textcontrol
