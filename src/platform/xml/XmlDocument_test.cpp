/*
 * Checks the XML document model through the bytes it writes, the values it reads back and the
 * exceptions it raises. Three small bindings declared first (an entry, a list of entries and a
 * root) give the tests typed access instead of raw tags. Writer tests build a new document, touch
 * children in a chosen order and compare the saved bytes exactly, so order, escaping and blanks
 * all count. Reader tests load text from memory and check values, presence and list positions, and
 * the last group checks which input is refused and what the error reports. The tests share no
 * document, so they can run in any order.
 */
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/rtl/Files.h"
#include "platform/xml/XmlBinding.h"

namespace {

// The inherited constructor is required: GetDocBinding and ChildNodeAs build a binding with
// make_shared from a document and a handle, so a binding class without that constructor would not
// compile there.
VELCON_XML_CLASS(Entry) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Alias)
    VELCON_XML_TEXT(Level)
    VELCON_XML_INTEGER(Count)
    VELCON_XML_BOOLEAN(Flag)
};

// The item tag is given apart from the item's class, and the tag alone decides what counts: an
// Other or Note element inside Entries is no item and takes no index.
VELCON_XML_LIST(Entries, "Entry", Entry);

// The child Item uses the Entry class but its element is named Item, as the expected output shows.
// The same class therefore serves as a single child and as a list item.
VELCON_XML_CLASS(Root) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(A)
    VELCON_XML_TEXT(B)
    VELCON_XML_TEXT(C)
    VELCON_XML_CHILD(Item, Entry)
    VELCON_XML_CHILD(Entries, Entries)
};

// Gives the saved text after the declaration, so a test need not repeat it. This relies on
// SaveToBytes putting the declaration and a line feed first; the 3 skips the characters "?>" and
// the line feed.
std::string Body(const xml::IXMLDocument& doc) {
    std::string bytes = doc->SaveToBytes();
    const std::size_t start = bytes.find("?>\n");
    return bytes.substr(start + 3);
}

// The document is only a temporary here, but the returned binding holds it alive. The root must be
// tagged Root, else GetDocBinding raises EXMLError, so tests with another root call the loader
// directly.
IXMLRoot Load(std::string_view text, const xml::TXMLLoadLimits& limits = {}) {
    return xml::LoadXMLDocumentFromBytes(text, "test.xml", limits)->GetDocBinding<TXMLRoot>("Root");
}

// --- Writers: children come into being on first touch ------------------------------------

TEST(XmlWriter, ChildrenKeepTheOrderOfFirstTouchAndRewritesKeepTheirPlace) {
    xml::IXMLDocument doc = xml::NewXMLDocument();
    IXMLRoot root = doc->GetDocBinding<TXMLRoot>("Root");
    // B is set before A on purpose: the output must follow the order of first touch, not the order
    // in which the Root class declares its children.
    root->SetB("2");
    root->SetA("1");
    EXPECT_EQ(root->C(), "");  // reading in a writer creates the child at the end
    root->SetB("3");           // found again, not added twice
    // The first call creates the Item element and the second finds it again, so Level and Alias
    // end up in one Item, in the order they were set.
    root->Item()->SetLevel(12.5);
    root->Item()->SetAlias("x");
    EXPECT_EQ(Body(doc),
              "<Root><B>3</B><A>1</A><C/><Item><Level>12.5</Level><Alias>x</Alias></Item></Root>\n");
}

TEST(XmlWriter, RootBindingCreatesOnceAndRefusesAnotherTag) {
    xml::IXMLDocument doc = xml::NewXMLDocument();
    EXPECT_FALSE(doc->HasDocumentElement());
    IXMLRoot first = doc->GetDocBinding<TXMLRoot>("Root");
    IXMLRoot second = doc->GetDocBinding<TXMLRoot>("Root");
    // The two bindings are separate objects, so the handles are compared. SameNode is false for
    // two null handles, which makes this also a check that the root was really created.
    EXPECT_TRUE(first->SameNode(*second));
    EXPECT_EQ(doc->DocumentElementName(), "Root");
    EXPECT_THROW(doc->GetDocBinding<TXMLRoot>("Other"), xml::EXMLError);
}

TEST(XmlWriter, ListAddAndInsert) {
    xml::IXMLDocument doc = xml::NewXMLDocument();
    // The root binding is gone after this line; the list stays usable because it holds the
    // document itself.
    IXMLEntries list = doc->GetDocBinding<TXMLRoot>("Root")->Entries();
    EXPECT_EQ(list->Count(), 0);
    list->Add()->SetAlias("a");
    // Reading between two additions checks that a lookup does not leave the list with an outdated
    // count or position.
    EXPECT_EQ(list->Item(0)->Alias(), "a");
    list->Add()->SetAlias("b");
    // Traced through: a, b becomes new, a, b by Insert(0); the count is now 3, so Insert(3)
    // appends and gives new, a, b, end.
    list->Insert(0)->SetAlias("new");
    list->Insert(3)->SetAlias("end");  // at Count(): appended
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Item(0)->Alias(), "new");
    EXPECT_EQ(list->Item(1)->Alias(), "a");
    EXPECT_EQ(list->Item(2)->Alias(), "b");
    EXPECT_EQ(list->Item(3)->Alias(), "end");
    // With four items, Item takes 0 to 3, while Insert would also take 4. A negative index is an
    // error for Item, although AddItem reads -1 as "append".
    EXPECT_THROW(list->Item(4), xml::EXMLError);
    EXPECT_THROW(list->Item(-1), xml::EXMLError);
    EXPECT_THROW(list->Insert(9), xml::EXMLError);
}

TEST(XmlWriter, IndentedOutput) {
    xml::IXMLDocument doc = xml::NewXMLDocument();
    doc->SetAutoIndent(true);
    doc->SetEncoding("utf-8");
    IXMLRoot root = doc->GetDocBinding<TXMLRoot>("Root");
    root->SetA("a");
    root->Entries()->Add()->SetAlias("x");
    // Taking Entries a second time must find the same element. The entry added here stays empty,
    // to show that an element without content is written as one short tag, even when indenting.
    root->Entries()->Add();
    EXPECT_EQ(doc->SaveToBytes(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Root>\n"
              "  <A>a</A>\n"
              "  <Entries>\n"
              "    <Entry>\n"
              "      <Alias>x</Alias>\n"
              "    </Entry>\n"
              "    <Entry/>\n"
              "  </Entries>\n"
              "</Root>\n");
}

// Text is escaped; what the declared encoding cannot hold becomes a character reference.
TEST(XmlWriter, TextInTheDeclaredEncoding) {
    struct Case {
        const char* encoding;
        std::string expected;
    };
    // The control character U+0001 cannot stand in XML 1.0, so it is missing from every expected
    // result. The carriage return is written as &#13; in each encoding, because a parser would
    // turn a literal one into a line feed.
    const std::string text =
        "M\xC3\xBCller \xE2\x82\xAC \xE6\x9D\xB1 & <x> \x01\r";  // Müller € 東 & <x> ^A CR
    // The euro sign is U+20AC, decimal 8364. ISO-8859-1 lacks it and gets &#8364;, windows-1252
    // has it as byte 0x80, and UTF-8 writes three bytes. US-ASCII lacks even the ü, which becomes
    // &#252;.
    const Case cases[] = {
        {"ISO-8859-1", "M\xFCller &#8364; &#26481; &amp; &lt;x&gt; &#13;"},
        {"windows-1252", "M\xFCller \x80 &#26481; &amp; &lt;x&gt; &#13;"},
        {"utf-8", "M\xC3\xBCller \xE2\x82\xAC \xE6\x9D\xB1 &amp; &lt;x&gt; &#13;"},
        {"US-ASCII", "M&#252;ller &#8364; &#26481; &amp; &lt;x&gt; &#13;"},
    };
    for (const Case& c : cases) {
        xml::IXMLDocument doc = xml::NewXMLDocument();
        doc->SetEncoding(c.encoding);
        doc->GetDocBinding<TXMLRoot>("Root")->SetA(text);
        EXPECT_EQ(Body(doc), "<Root><A>" + c.expected + "</A></Root>\n") << c.encoding;
        // What was written reads back as it was meant (less the control character).
        EXPECT_EQ(Load(doc->SaveToBytes())->A(), "M\xC3\xBCller \xE2\x82\xAC \xE6\x9D\xB1 & <x> \r")
            << c.encoding;
    }
    xml::IXMLDocument doc = xml::NewXMLDocument();
    // Setting an unsupported encoding raises nothing; the error comes only when the bytes are
    // produced.
    doc->SetEncoding("Shift_JIS");
    EXPECT_THROW(doc->SaveToBytes(), xml::EXMLError);
}

TEST(XmlWriter, SaveToFileReportsAMissingFolder) {
    xml::IXMLDocument doc = xml::NewXMLDocument();
    doc->GetDocBinding<TXMLRoot>("Root")->SetA("1");
    rtl::TempDir dir("xmlsave");
    doc->SaveToFile(dir.File("out.xml"));
    std::string bytes;
    ASSERT_TRUE(rtl::ReadFileBytes(dir.File("out.xml"), bytes));
    // The file must hold exactly what SaveToBytes returns, with nothing added or converted on the
    // way to disk.
    EXPECT_EQ(bytes, doc->SaveToBytes());
    // Saving does not create a missing folder; it raises.
    EXPECT_THROW(doc->SaveToFile(dir.File("missing/out.xml")), rtl::Exception);
}

// --- Readers: a loaded document stays as the file was ----------------------------------------

TEST(XmlReader, AbsentChildrenReadEmptyAndLeaveTheDocumentAlone) {
    IXMLRoot root =
        Load("<Root xmlns=\"urn:x\" a=\"1\"><A b=\"2\">  x </A><B/><Entries><Other/></Entries></Root>");
    EXPECT_EQ(root->A(), "  x ");  // attributes and namespace declarations are ignored
    EXPECT_EQ(root->C(), "");
    EXPECT_FALSE(root->HasC());  // reading did not create it
    EXPECT_TRUE(root->HasB());   // present but empty
    EXPECT_EQ(root->B(), "");
    EXPECT_FALSE(root->HasItem());
    // An absent child still comes back as a binding object, one with a null handle. That is why
    // calls can be chained without a null check, and why Exists or HasItem must be asked when
    // absence matters.
    EXPECT_EQ(root->Item()->Alias(), "");
    EXPECT_EQ(root->Item()->Count(), 0);
    EXPECT_FALSE(root->Item()->Exists());
    EXPECT_EQ(root->Entries()->Count(), 0);  // children with other tags are not items
    EXPECT_EQ(root->Item()->Exists(), false);

    // A is present in the file, so this is refused because the document is loaded, not because the
    // element is missing. Saving is refused as well, even though nothing was changed.
    EXPECT_THROW(root->SetA("y"), xml::EXMLError);
    EXPECT_THROW(root->Entries()->Add(), xml::EXMLError);
    EXPECT_THROW(root->OwnerDocument()->SaveToBytes(), xml::EXMLError);
}

TEST(XmlReader, ListItemsInDocumentOrderAndFirstOfTwoChildren) {
    // The Note between the first two entries must not shift the index: the entry with alias 1 is
    // item 1, although it is the third child.
    IXMLRoot root = Load(
        "<Root><A>first</A><A>second</A><Entries><Entry><Alias>0</Alias></Entry><Note/>"
        "<Entry><Alias>1</Alias></Entry><Entry><Alias>2</Alias></Entry></Entries></Root>");
    EXPECT_EQ(root->A(), "first");
    IXMLEntries list = root->Entries();
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->Item(i)->Alias(), std::to_string(i));
    EXPECT_THROW(list->Item(3), xml::EXMLError);
}

// A long list read item by item, as the import walks orders and line items: every
// index finds its own item among children of other tags, and a list object taken
// anew for each index sees the same items.
TEST(XmlReader, LongListsReadItemByItem) {
    // The text comes to about 1.5 million bytes, well within the default MaxBytes, so the load
    // runs with the default limits.
    constexpr int kItems = 40000;
    std::string text = "<Root><Entries>";
    for (int i = 0; i < kItems; ++i) {
        text += "<Entry><Alias>" + std::to_string(i) + "</Alias></Entry>";
        if (i % 3 == 0) text += "<Other/>";
    }
    text += "</Entries></Root>";
    IXMLRoot root = Load(text);
    IXMLEntries list = root->Entries();
    ASSERT_EQ(list->Count(), kItems);
    for (int i = 0; i < kItems; ++i) {
        ASSERT_EQ(list->Item(i)->Alias(), std::to_string(i)) << i;
    }
    // Each round takes a new list object and jumps backwards by 997, so the right item must be
    // found without help from an earlier lookup on the same object.
    for (int i = kItems - 1; i >= 0; i -= 997) {
        EXPECT_EQ(root->Entries()->Item(i)->Alias(), std::to_string(i));
    }
    EXPECT_THROW(list->Item(kItems), xml::EXMLError);
    // The same element seen as a list of other items.
    const xml::TXMLNodeCollection others(root->OwnerDocument(), list->Handle(), "Other");
    // Other elements follow the entries 0, 3, 6 up to 39999, which is one third rounded up: (40000
    // + 2) / 3 = 13334. The count must belong to the tag asked for, not to the element, since the
    // same element has just been counted as 40000 entries.
    EXPECT_EQ(others.Count(), (kItems + 2) / 3);
}

TEST(XmlReader, IntegerAndBooleanChildren) {
    struct Case {
        const char* text;  // nullptr: the element is absent
        int integer;       // expected, or INT32_MIN for an error
    };
    // Absent and empty both read as 0, and blanks around a number are ignored. Text that is only
    // partly a number raises instead of being cut short: 1.5 does not become 1, nor 0x10 become 0.
    // 99999999999 exceeds a 32-bit int and raises rather than wrapping. INT32_MIN marks an
    // expected error, so it cannot serve as an expected value in this table.
    const Case ints[] = {{nullptr, 0},       {"", 0},
                         {" 42 ", 42},       {"-7", -7},
                         {"+3", 3},          {"abc", INT32_MIN},
                         {"1.5", INT32_MIN}, {"99999999999", INT32_MIN},
                         {"0x10", INT32_MIN}};
    for (const Case& c : ints) {
        std::string xml = "<Root><Item>";
        if (c.text) xml += std::string("<Count>") + c.text + "</Count>";
        xml += "</Item></Root>";
        IXMLEntry item = Load(xml)->Item();
        if (c.integer == INT32_MIN) {
            // Printing the text needs no null check in this branch, because the one row with a
            // null text expects 0.
            EXPECT_THROW(item->Count(), rtl::EConvertError) << c.text;
        } else {
            EXPECT_EQ(item->Count(), c.integer) << (c.text ? c.text : "(absent)");
        }
    }
    struct BoolCase {
        const char* text;
        int expected;  // 0, 1, or -1 for an error
    };
    // Case does not matter for the words, and 1 and 0 are accepted too. Other text such as "ja"
    // raises instead of quietly reading as false.
    const BoolCase bools[] = {{"", 0},      {"true", 1}, {"TRUE", 1}, {"1", 1},
                              {"false", 0}, {"0", 0},    {"ja", -1}};
    for (const BoolCase& c : bools) {
        IXMLEntry item = Load(std::string("<Root><Item><Flag>") + c.text + "</Flag></Item></Root>")->Item();
        if (c.expected < 0) {
            EXPECT_THROW(item->Flag(), rtl::EConvertError) << c.text;
        } else {
            EXPECT_EQ(item->Flag(), c.expected == 1) << c.text;
        }
    }
    // Written values read back.
    xml::IXMLDocument doc = xml::NewXMLDocument();
    IXMLEntry item = doc->GetDocBinding<TXMLRoot>("Root")->Item();
    item->SetCount(-12);
    item->SetFlag(true);
    EXPECT_EQ(Body(doc), "<Root><Item><Count>-12</Count><Flag>true</Flag></Item></Root>\n");
}

TEST(XmlReader, TheDeclarationOrByteOrderMarkDecidesTheEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;  // expected UTF-8, empty when refused
    };
    const std::string expect = "M\xC3\xBCller \xE2\x82\xAC";  // Müller €
    // The length must be given because the bytes contain NULs; without it the string would end at
    // the first one, after three bytes. It is 17 units of two bytes, the byte-order mark included,
    // each with the low byte first, so the euro sign U+20AC appears as AC 20.
    const std::string utf16le("\xFF\xFE<\0R\0>\0<\0A\0>\0\xFC\0\xAC\x20<\0/\0A\0>\0<\0/\0R\0>\0", 34);
    // Byte 0x80 is the euro sign only in windows-1252, so the second row proves that a file
    // declared as ISO-8859-1 is decoded as windows-1252. ISO-8859-15 keeps the euro at 0xA4
    // instead. In the last row C0 BC is a two-byte spelling of "<"; UTF-8 allows only the shortest
    // form, so it is refused.
    const Case cases[] = {
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><R><A>M\xFCller \x80</A></R>",
         expect},
        {"ISO-8859-1 read as windows-1252",
         "<?xml version='1.0' encoding='ISO-8859-1'?><R><A>M\xFCller \x80</A></R>", expect},
        {"ISO-8859-15", "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?><R><A>M\xFCller \xA4</A></R>",
         expect},
        {"UTF-8 declared",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><A>M\xC3\xBCller \xE2\x82\xAC</A></R>", expect},
        {"UTF-8 by default", "<R><A>M\xC3\xBCller \xE2\x82\xAC</A></R>", expect},
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?><R><A>M\xC3\xBCller \xE2\x82\xAC</A></R>", expect},
        {"UTF-16LE byte-order mark", utf16le, "\xC3\xBC\xE2\x82\xAC"},
        {"character references", "<R><A>M&#252;ller &#x20AC;</A></R>", expect},
        {"unsupported encoding", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><R><A>x</A></R>", ""},
        {"invalid UTF-8", "<R><A>M\xFCller</A></R>", ""},
        {"overlong UTF-8", "<R><A>\xC0\xBC</A></R>", ""},
    };
    for (const Case& c : cases) {
        if (c.text.empty()) {
            EXPECT_THROW(xml::LoadXMLDocumentFromBytes(c.bytes, c.name), xml::EXMLParseError) << c.name;
            continue;
        }
        xml::IXMLDocument doc = xml::LoadXMLDocumentFromBytes(c.bytes, c.name);
        // The root here is R, so the plain node class is bound and the child is read by its tag.
        xml::IXMLNode root = doc->GetDocBinding<xml::TXMLNode>("R");
        EXPECT_EQ(root->ChildNodeText("A"), c.text) << c.name;
    }
}

// --- Refused input -----------------------------------------------------------------------------

TEST(XmlReader, DocumentTypeDeclarationsAreRefusedWithoutExpandingAnything) {
    // Each input is refused because of the declaration itself, before any entity matters. The
    // lower-case spelling is not valid XML at all, yet it must give the same message as the proper
    // one.
    const char* cases[] = {
        // External entity.
        "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY xxe SYSTEM "
        "\"file:///etc/passwd\">]><Root><A>&xxe;</A></Root>",
        // Billion laughs.
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
        "<!ENTITY lol4 "
        "\"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">]><Root><A>&lol4;</A></Root>",
        // A plain external DTD and one in lower case.
        "<!DOCTYPE Root SYSTEM \"http://example.invalid/x.dtd\"><Root/>",
        "<!doctype Root><Root/>",
        // Nested conditional sections that a DTD parser would descend into.
        "<!DOCTYPE Root [<![<![<![<![<![<![<![<![]]>]]>]]>]]>]]>]]>]]>]]>]><Root/>",
    };
    for (const char* text : cases) {
        try {
            xml::LoadXMLDocumentFromBytes(text, "evil.xml");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const xml::EXMLParseError& e) {
            // The type alone would also fit an ordinary syntax error. The word from the message
            // shows that the declaration was the reason, so rewording that message means changing
            // this test.
            EXPECT_NE(std::string(e.what()).find("Deklaration"), std::string::npos) << e.what();
            EXPECT_EQ(e.FileName(), "evil.xml");
        }
    }
}

TEST(XmlReader, EnormousOrDeepInputIsRefused) {
    xml::TXMLLoadLimits limits;
    limits.MaxBytes = 1000;
    limits.MaxDepth = 10;
    // The tags add 20 bytes: 900 characters make 920, within the limit of 1000, and 1000
    // characters make 1020, beyond it.
    EXPECT_NO_THROW(Load("<Root><A>" + std::string(900, 'x') + "</A></Root>", limits));
    EXPECT_THROW(Load("<Root><A>" + std::string(1000, 'x') + "</A></Root>", limits), xml::EXMLParseError);

    // Builds a chain of elements with the root as level 1, so with MaxDepth 10 a chain of 10 is
    // accepted and one of 11 refused. The chain of 500000 takes 3.5 million bytes, below the
    // default MaxBytes, so there the default depth of 64 is what refuses it.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += "<a>";
        for (int i = 0; i < depth; ++i)
            s += "</a>";
        return s;
    };
    limits.MaxBytes = 16 * 1024 * 1024;
    EXPECT_NO_THROW(xml::LoadXMLDocumentFromBytes(nested(10), "deep.xml", limits));
    EXPECT_THROW(xml::LoadXMLDocumentFromBytes(nested(11), "deep.xml", limits), xml::EXMLParseError);
    // Far deeper than any stack would allow a recursive walk.
    EXPECT_THROW(xml::LoadXMLDocumentFromBytes(nested(500000), "deep.xml"), xml::EXMLParseError);

    rtl::TempDir dir("xmlbig");
    const std::string big = dir.File("big.xml");
    // Loading from a file must apply the same size limit, and report it as refused input rather
    // than as a read error.
    rtl::WriteFileAtomic(big, "<Root><A>" + std::string(2000, 'x') + "</A></Root>");
    limits.MaxBytes = 1000;
    EXPECT_THROW(xml::LoadXMLDocument(big, limits), xml::EXMLParseError);
}

// A character reference to NUL, a surrogate or beyond U+10FFFF is refused with its place: it
// would cut the text or give invalid UTF-8. The same text in a comment or CDATA is no reference.
TEST(XmlReader, CharacterReferencesToNoCharacterAreRefused) {
    struct Case {
        const char* text;
        const char* refused;  // nullptr: accepted
    };
    // The rows sit on the edges of the forbidden ranges: D800 and 57343 (DFFF) are the first and
    // last surrogates, and 110000 is one past the highest character. The long row of nines must
    // not overflow into a valid value. The accepted row takes the nearest neighbours D7FF, E000
    // and 10FFFF.
    const Case cases[] = {
        {"<Root><A>vor&#0;nach</A></Root>", "&#0;"},
        {"<Root><A>&#x0000;</A></Root>", "&#x0000;"},
        {"<Root>\n<A a=\"&#xD800;\"/></Root>", "&#xD800;"},
        {"<Root><A>&#57343;</A></Root>", "&#57343;"},
        {"<Root><A>&#x110000;</A></Root>", "&#x110000;"},
        {"<Root><A>&#99999999999999999999999;</A></Root>", "&#99999999999999999999999;"},
        {"<Root><A>&#xD7FF;&#xE000;&#x10FFFF;&#1;</A></Root>", nullptr},
        {"<Root><!-- &#0; --><A><![CDATA[&#0;]]></A><?pi &#0;?></Root>", nullptr},
    };
    for (const Case& c : cases) {
        if (!c.refused) {
            EXPECT_NO_THROW(xml::LoadXMLDocumentFromBytes(c.text, "refs.xml")) << c.text;
            continue;
        }
        try {
            xml::LoadXMLDocumentFromBytes(c.text, "refs.xml");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const xml::EXMLParseError& e) {
            // The message must quote the reference exactly as the input spells it, leading zeros
            // included, so that it can be searched for in the file.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.refused + "\""), std::string::npos)
                << e.what();
            EXPECT_EQ(e.Line(), std::string_view(c.text).find('\n') == std::string_view::npos ? 1 : 2)
                << c.text;
        }
    }
    // What is accepted reads as the characters it names.
    EXPECT_EQ(Load("<Root><A>&#x10FFFF;&#xE000;</A></Root>")->A(), "\xF4\x8F\xBF\xBF\xEE\x80\x80");
}

TEST(XmlReader, NotWellFormedInputRaisesWithItsPosition) {
    struct Case {
        const char* text;
        int line;  // 0: not checked
    };
    const Case cases[] = {
        {"<Root>\n<A>x</B>\n</Root>", 2},        {"<Root>\n<A>x</A>", 2}, {"", 1}, {"   ", 1},
        {"<Root><A>x</A></Root>\n<Second/>", 0},
    };
    for (const Case& c : cases) {
        try {
            xml::LoadXMLDocumentFromBytes(c.text, "broken.xml");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const xml::EXMLParseError& e) {
            if (c.line != 0) {
                EXPECT_EQ(e.Line(), c.line) << c.text;
            }
            EXPECT_NE(std::string(e.what()).find("broken.xml"), std::string::npos);
        }
    }
    // A file that cannot be opened is an input/output error, not a parse error, so callers can
    // tell the two apart.
    EXPECT_THROW(xml::LoadXMLDocument("/nonexistent/dir/file.xml"), rtl::EInOutError);
}

}  // namespace
