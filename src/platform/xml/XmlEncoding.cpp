/*
 * Converts input bytes to UTF-8 and writes UTF-8 text back as escaped element content in a chosen
 * encoding. DecodeInput looks for a byte-order mark first and lets the declaration choose the
 * conversion only when there is none. AppendText is the way back: it escapes markup, then asks
 * TargetByte for a byte and falls back to a numeric reference. Unreadable input ends in an
 * EXMLParseError through Refuse, whereas unwritable characters on output are skipped or
 * referenced. The functions share no mutable state.
 */
#include "platform/xml/XmlEncoding.h"

#include <cstdint>

#include "platform/rtl/Text.h"
#include "platform/xml/XmlDocument.h"

namespace xml::encoding {

namespace {

std::string AsciiLower(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The characters XML 1.0 allows.
bool IsXmlChar(char32_t cp) {
    // The gaps between the ranges exclude the surrogates 0xD800 to 0xDFFF as well as 0xFFFE and
    // 0xFFFF.
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// ISO-8859-15 differs from ISO-8859-1 in eight places.
constexpr struct {
    std::uint8_t byte;
    char32_t cp;
} kLatin9[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
               {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

char32_t Latin9ToCodePoint(std::uint8_t b) {
    for (const auto& e : kLatin9) {
        if (e.byte == b) return e.cp;
    }
    // Every other byte equals its code point, for example 0xE4 is U+00E4.
    return b;
}

int CodePointToLatin9(char32_t cp) {
    for (const auto& e : kLatin9) {
        if (e.cp == cp) return e.byte;
        // A code point whose byte was reassigned has no byte left: U+00A4 gives -1, because 0xA4
        // would be read back as the euro sign U+20AC.
        if (e.byte == cp) return -1;
    }
    return cp <= 0xFF ? static_cast<int>(cp) : -1;
}

// The byte of a code point in the target encoding, -1 when it has none. C1 controls
// are referenced so no reader can take them for windows-1252 letters.
int TargetByte(char32_t cp, TEncoding target) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp <= 0x9F && target != TEncoding::Cp1252) return -1;
    switch (target) {
        case TEncoding::Latin1:
            // Writing is stricter than reading here: U+20AC gives -1 and becomes a reference,
            // although DecodeInput reads Latin1 bytes through the windows-1252 table.
            return cp <= 0xFF ? static_cast<int>(cp) : -1;
        case TEncoding::Cp1252: {
            const int b = rtl::CodePointToCp1252(cp);
            // The five bytes windows-1252 leaves undefined are not written as bytes.
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) return -1;
            return b;
        }
        case TEncoding::Latin9:
            return CodePointToLatin9(cp);
        default:
            // Ascii ends here, so everything from 0x80 up is written as a reference.
            return -1;
    }
}

// The text in `what` must complete the German sentence begun here. Callers rely on this never
// returning: they go on without a return of their own.
[[noreturn]] void Refuse(const std::string& sourceName, const std::string& what) {
    throw EXMLParseError("Die XML-Datei \"" + sourceName + "\" " + what, sourceName);
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian, const std::string& sourceName) {
    // An even length guarantees that unit() can read byte i + 1 for each i of the loop.
    if (bytes.size() % 2 != 0) Refuse(sourceName, "endet mitten in einem UTF-16-Zeichen.");
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<std::uint8_t>(bytes[i]);
        const auto b = static_cast<std::uint8_t>(bytes[i + 1]);
        return bigEndian ? (char32_t(a) << 8 | b) : (char32_t(b) << 8 | a);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate needs a whole second unit, whose last byte is at i + 3.
            if (i + 3 >= bytes.size()) Refuse(sourceName, "enthält ein ungültiges UTF-16-Zeichen.");
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) Refuse(sourceName, "enthält ein ungültiges UTF-16-Zeichen.");
            // Each half carries 10 bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            // Skips the low half; the loop header then steps over the high one.
            i += 2;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Refuse(sourceName, "enthält ein ungültiges UTF-16-Zeichen.");
        }
        rtl::Utf8Append(out, cp);
    }
    return out;
}

void CheckUtf8(std::string_view s, const std::string& sourceName) {
    std::size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        if (!rtl::Utf8Decode(s, pos, cp)) {
            Refuse(sourceName,
                   "enthält an Byte " + std::to_string(pos + 1) + " kein gültiges UTF-8-Zeichen.");
        }
    }
}

}  // namespace

TEncoding EncodingByName(std::string_view name) {
    const std::string n = AsciiLower(name);
    // A declaration without an encoding, or no declaration at all, arrives as an empty name and
    // means UTF-8.
    if (n.empty() || n == "utf-8" || n == "utf8") return TEncoding::Utf8;
    if (n == "iso-8859-1" || n == "iso8859-1" || n == "iso_8859-1" || n == "latin1" || n == "latin-1" ||
        n == "l1" || n == "iso-ir-100" || n == "cp819" || n == "ibm819")
        return TEncoding::Latin1;
    if (n == "windows-1252" || n == "cp1252" || n == "x-cp1252") return TEncoding::Cp1252;
    if (n == "iso-8859-15" || n == "iso8859-15" || n == "iso_8859-15" || n == "latin-9" || n == "latin9")
        return TEncoding::Latin9;
    if (n == "us-ascii" || n == "ascii") return TEncoding::Ascii;
    if (n == "utf-16le") return TEncoding::Utf16Le;
    if (n == "utf-16be") return TEncoding::Utf16Be;
    // Plain "utf-16" also ends here, since the name does not tell the byte order.
    return TEncoding::Unsupported;
}

TDeclaration ReadDeclaration(std::string_view bytes) {
    TDeclaration d;
    // The length test protects bytes[5], and the required space keeps "<?xml-stylesheet" from
    // passing as a declaration.
    if (bytes.size() < 6 || bytes.substr(0, 5) != "<?xml" || !IsXmlSpace(bytes[5])) return d;
    const std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return d;
    d.present = true;
    const std::string_view body = bytes.substr(5, end - 5);
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && IsXmlSpace(body[i]))
            ++i;
        const std::size_t nameStart = i;
        while (i < body.size() && !IsXmlSpace(body[i]) && body[i] != '=')
            ++i;
        const std::string_view name = body.substr(nameStart, i - nameStart);
        while (i < body.size() && IsXmlSpace(body[i]))
            ++i;
        // Malformed or exhausted input only ends the loop: `present` stays true and the values
        // read so far are kept.
        if (i >= body.size() || body[i] != '=') break;
        ++i;
        while (i < body.size() && IsXmlSpace(body[i]))
            ++i;
        if (i >= body.size() || (body[i] != '"' && body[i] != '\'')) break;
        const char quote = body[i++];
        // Only the same kind of quote closes the value, so the other kind may occur inside it.
        const std::size_t valueEnd = body.find(quote, i);
        if (valueEnd == std::string_view::npos) break;
        const std::string value(body.substr(i, valueEnd - i));
        i = valueEnd + 1;
        // Names are compared with case, a repeated attribute overwrites the earlier value, and
        // others such as standalone are skipped.
        if (name == "version") d.version = value;
        if (name == "encoding") d.encoding = value;
    }
    return d;
}

TDecoded DecodeInput(std::string_view bytes, const std::string& sourceName) {
    TDecoded r;
    auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    if (starts("\xEF\xBB\xBF")) {
        r.utf8.assign(bytes.substr(3));
        CheckUtf8(r.utf8, sourceName);
        // The declared encoding is reported but not obeyed: after this mark, a file declaring
        // iso-8859-1 is still read as UTF-8.
        r.declaration = ReadDeclaration(r.utf8);
        return r;
    }
    // Must come before the UTF-16 test, because the little-endian UTF-32 mark also begins with FF
    // FE. The explicit length 4 keeps the zero bytes in the literals.
    if (starts(std::string_view("\xFF\xFE\x00\x00", 4)) || starts(std::string_view("\x00\x00\xFE\xFF", 4))) {
        Refuse(sourceName, "verwendet die nicht unterstützte Zeichenkodierung \"UTF-32\".");
    }
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        r.utf8 = DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE', sourceName);
        r.declaration = ReadDeclaration(r.utf8);
        return r;
    }
    r.declaration = ReadDeclaration(bytes);
    const TEncoding enc = EncodingByName(r.declaration.encoding);
    switch (enc) {
        case TEncoding::Utf8:
            r.utf8.assign(bytes);
            CheckUtf8(r.utf8, sourceName);
            break;
        case TEncoding::Ascii:
        case TEncoding::Latin1:
        case TEncoding::Cp1252:
        case TEncoding::Latin9:
            // Room for some two-byte characters; it is only an estimate and the string grows when
            // needed.
            r.utf8.reserve(bytes.size() + bytes.size() / 8);
            for (const char c : bytes) {
                const auto b = static_cast<std::uint8_t>(c);
                if (b < 0x80) {
                    r.utf8 += c;
                } else if (enc == TEncoding::Ascii) {
                    Refuse(sourceName, "enthält ein Zeichen außerhalb von US-ASCII.");
                } else {
                    // Byte 0x80 becomes U+20AC for Latin1 and Cp1252 but U+0080 for Latin9.
                    rtl::Utf8Append(
                        r.utf8, enc == TEncoding::Latin9 ? Latin9ToCodePoint(b) : rtl::Cp1252ToCodePoint(b));
                }
            }
            break;
        // Also takes utf-16le and utf-16be: UTF-16 is accepted only with a byte-order mark.
        default:
            Refuse(sourceName,
                   "verwendet die nicht unterstützte Zeichenkodierung \"" + r.declaration.encoding + "\".");
    }
    return r;
}

// Expects unescaped text, since an existing "&amp;" would become "&amp;amp;". Quotes are left as
// they are, so the result does not suit attribute values.
void AppendText(std::string& out, std::string_view utf8, TEncoding target) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp;
        if (!rtl::Utf8Decode(utf8, pos, cp)) {
            // Broken UTF-8 from the caller: the byte is left out rather than written unreadable.
            ++pos;
            continue;
        }
        if (!IsXmlChar(cp)) continue;
        switch (cp) {
            case '&':
                out += "&amp;";
                continue;
            case '<':
                out += "&lt;";
                continue;
            case '>':
                out += "&gt;";
                continue;
            case '\r':
                // A raw CR would be normalised to LF by the next XML parser; the reference
                // survives.
                out += "&#13;";
                continue;
            default:
                break;
        }
        if (target == TEncoding::Utf8 || cp < 0x80) {
            rtl::Utf8Append(out, cp);
            continue;
        }
        // U+20AC becomes byte 0x80 for Cp1252, byte 0xA4 for Latin9 and "&#8364;" for Latin1 or
        // Ascii.
        const int b = TargetByte(cp, target);
        if (b >= 0) {
            out += static_cast<char>(b);
        } else {
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        }
    }
}

}  // namespace xml::encoding
