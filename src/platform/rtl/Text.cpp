/*
 * Converts text between UTF-8 and Windows-1252, maps case, compares, trims, searches, pads and
 * splits texts, and reads and writes integers. Case rests on one pair of 256-byte tables: a
 * non-ASCII code point is turned into its CP1252 byte, mapped there and turned back, so characters
 * outside CP1252 keep their case. Decoding goes through Utf8Next, which moves on even at malformed
 * bytes, so loops over a text end. Pos counts in bytes, whereas Utf8Left, Utf8Copy and the padding
 * functions count code points.
 */
#include "platform/rtl/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

// Code points of the bytes 0x80..0x9F; the five undefined bytes keep their C1 value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Upper and lower case of each CP1252 byte. Both tables start as the identity, so bytes without a
// case partner map to themselves.
struct CaseTables {
    std::array<std::uint8_t, 256> upper{};
    std::array<std::uint8_t, 256> lower{};
    CaseTables() {
        for (int i = 0; i < 256; ++i)
            upper[i] = lower[i] = static_cast<std::uint8_t>(i);
        auto pair = [this](int lo, int up) {
            upper[lo] = static_cast<std::uint8_t>(up);
            lower[up] = static_cast<std::uint8_t>(lo);
        };
        for (int c = 'a'; c <= 'z'; ++c)
            pair(c, c - 32);
        // These small letters lie 32 above their capitals. 0xF7 is the division sign and 0xD7 the
        // multiplication sign, so they are no pair. 0xFF is left out because 0xDF is ß; the
        // capital of ÿ is at 0x9F.
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7) pair(c, c - 32);
        pair(0x9A, 0x8A);  // š Š
        pair(0x9C, 0x8C);  // œ Œ
        pair(0x9E, 0x8E);  // ž Ž
        pair(0xFF, 0x9F);  // ÿ Ÿ
    }
};

const CaseTables& Cases() {
    // Built on the first call, and just once even if several threads make that call together.
    static const CaseTables t;
    return t;
}

bool IsTrimChar(char c) {
    // Control characters count as blanks too. Without the unsigned cast, bytes from 0x80 up could
    // be negative and parts of UTF-8 characters would be trimmed.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

char32_t Cp1252ToCodePoint(std::uint8_t b) {
    if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
    return b;
}

int CodePointToCp1252(char32_t cp) {
    // Code points 0x80 to 0x9F are left to the table: U+0081 is found there, but U+0080 is not and
    // gives -1, because byte 0x80 is the euro sign.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Picks the shortest form, from one to four bytes, and takes cp as a valid code point. U+20AC
// falls in the three-byte range and becomes E2 82 AC.
void Utf8Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one character at pos, which must lie inside s. pos moves only on success; after a
// failure cp may hold a partial value and must not be used.
bool Utf8Decode(std::string_view s, std::size_t& pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    }
    int extra;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte, or a byte from 0xF8 up, cannot start a character.
        return false;
    }
    // pos + extra is the index of the last byte needed, so a sequence cut off by the end of the
    // text fails before anything is read past it.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects longer forms than needed, such as C0 80 for U+0000, and also surrogates and values
    // beyond the Unicode range.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    pos += extra + 1;
    return true;
}

char32_t Utf8Next(std::string_view s, std::size_t& pos) {
    char32_t cp;
    if (Utf8Decode(s, pos, cp)) return cp;
    // Skips a single byte, so a valid character right after a bad byte is still found. The cut-off
    // sequence E2 82 gives U+FFFD twice.
    ++pos;
    return 0xFFFD;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Only an estimate: each byte from 0x80 up becomes two or three bytes, and the string grows if
    // there are many.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out += c;
        else
            Utf8Append(out, Cp1252ToCodePoint(b));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        int v = CodePointToCp1252(Utf8Next(utf8, pos));
        // Characters without a CP1252 byte become '?', and so does each malformed byte, since
        // U+FFFD has no CP1252 byte either.
        out += v < 0 ? '?' : static_cast<char>(v);
    }
    return out;
}

// Counts the bytes that are not continuation bytes, without checking the text. For valid UTF-8
// this is the number of code points.
std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Steps over whole characters, so a valid one is never cut in half. A text shorter than count
// comes back complete.
std::string Utf8Left(std::string_view s, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < s.size(); ++i)
        Utf8Next(s, pos);
    return std::string(s.substr(0, pos));
}

std::string Utf8Copy(std::string_view s, std::size_t index, std::size_t count) {
    // The index counts characters from 1, and 0 is taken as 1. Index 2 with count 1 in "añb" gives
    // "ñ"; an index past the end gives an empty string.
    if (index < 1) index = 1;
    std::size_t pos = 0;
    for (std::size_t i = 1; i < index && pos < s.size(); ++i)
        Utf8Next(s, pos);
    return Utf8Left(s.substr(pos), count);
}

std::uint8_t UpperByte1252(std::uint8_t b) {
    return Cases().upper[b];
}
std::uint8_t LowerByte1252(std::uint8_t b) {
    return Cases().lower[b];
}

char32_t UpperCodePoint(char32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    int b = CodePointToCp1252(cp);
    // Letters outside CP1252, such as Greek ones, come back unchanged.
    if (b < 0) return cp;
    // The way through the byte table handles pairs that are not 32 apart: U+00FF is byte 0xFF,
    // maps to 0x9F and comes back as U+0178.
    return Cp1252ToCodePoint(UpperByte1252(static_cast<std::uint8_t>(b)));
}

char32_t LowerCodePoint(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    int b = CodePointToCp1252(cp);
    if (b < 0) return cp;
    return Cp1252ToCodePoint(LowerByte1252(static_cast<std::uint8_t>(b)));
}

namespace {
// f must map ASCII to ASCII, since its result for such a byte is stored as one byte. A malformed
// byte comes out as the three bytes of U+FFFD, so the result can be longer than the input.
template <typename F>
std::string MapCodePoints(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        auto b = static_cast<unsigned char>(s[pos]);
        if (b < 0x80) {
            out += static_cast<char>(f(b));
            ++pos;
        } else {
            Utf8Append(out, f(Utf8Next(s, pos)));
        }
    }
    return out;
}
}  // namespace

std::string UpperCase(std::string_view utf8) {
    return MapCodePoints(utf8, UpperCodePoint);
}
std::string LowerCase(std::string_view utf8) {
    return MapCodePoints(utf8, LowerCodePoint);
}

// For CP1252 bytes, not UTF-8: each byte is mapped on its own and the length stays the same.
std::string UpperCaseBytes1252(std::string_view cp1252) {
    std::string out(cp1252);
    const auto& t = Cases().upper;
    for (char& c : out)
        c = static_cast<char>(t[static_cast<std::uint8_t>(c)]);
    return out;
}

AnsiString AnsiUpperCase(const AnsiString& a) {
    return AnsiString::FromBytes(UpperCaseBytes1252(a.Bytes()));
}

// Orders by upper-case code points and not by a language's alphabet, so "Z" comes before "Ä". The
// result is -1, 0 or 1.
int CompareText(std::string_view a, std::string_view b) {
    std::size_t pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size()) {
        // Field and file names are mostly ASCII: compared without decoding.
        const auto xa = static_cast<unsigned char>(a[pa]), xb = static_cast<unsigned char>(b[pb]);
        // Gives the same result as the decoding path below, which is needed as soon as one of the
        // two bytes is not ASCII.
        if (xa < 0x80 && xb < 0x80) {
            const auto ua = static_cast<char32_t>(xa >= 'a' && xa <= 'z' ? xa - 32 : xa);
            const auto ub = static_cast<char32_t>(xb >= 'a' && xb <= 'z' ? xb - 32 : xb);
            if (ua != ub) return ua < ub ? -1 : 1;
            ++pa;
            ++pb;
            continue;
        }
        char32_t ca = UpperCodePoint(Utf8Next(a, pa));
        char32_t cb = UpperCodePoint(Utf8Next(b, pb));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // All compared characters were equal, so the text with something left is the greater one:
    // "abc" comes after "ab".
    if (pa < a.size()) return 1;
    if (pb < b.size()) return -1;
    return 0;
}

bool SameText(std::string_view a, std::string_view b) {
    // Identical bytes need no decoding or case mapping.
    if (a.size() == b.size() && a == b) return true;
    return CompareText(a, b) == 0;
}

int CompareStr(std::string_view a, std::string_view b) {
    // Compares bytes as unsigned values, which for valid UTF-8 is also code point order. Just the
    // sign of compare() is defined, so it is reduced to -1, 0 or 1.
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsTrimChar(s[b]))
        ++b;
    // Stops at b, so a text of blanks only gives an empty string.
    while (e > b && IsTrimChar(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && IsTrimChar(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && IsTrimChar(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

// Both offset and result are byte positions counted from 1, and 0 means not found. Searching "b"
// in "abcb" from offset 3 gives 4. An empty sub is never found.
std::size_t Pos(std::string_view sub, std::string_view s, std::size_t offset) {
    if (sub.empty() || offset < 1 || offset > s.size()) return 0;
    auto p = s.find(sub, offset - 1);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags) {
    // An empty pattern would match at every position without moving start, and replacing all would
    // not end.
    if (oldPattern.empty()) return std::string(s);
    std::string hay, pat;
    std::string_view searchIn = s, searchFor = oldPattern;
    if (flags & rfIgnoreCase) {
        // Case mapping keeps the byte length of every CP1252 character, so positions carry over.
        hay = UpperCase(s);
        pat = UpperCase(oldPattern);
        // Malformed bytes grow when mapped, and positions in hay would then no longer fit s. In
        // that case the search runs on the original texts and respects case.
        if (hay.size() == s.size() && pat.size() == oldPattern.size()) {
            searchIn = hay;
            searchFor = pat;
        }
    }
    std::string out;
    std::size_t start = 0;
    while (true) {
        auto p = searchIn.find(searchFor, start);
        if (p == std::string_view::npos) break;
        // Positions come from the mapped text but the characters from s, so the parts between
        // matches keep their case.
        out.append(s.substr(start, p - start));
        out.append(newPattern);
        // Goes on behind the match, so inserted text is not searched again: replacing all "aa" by
        // "b" in "aaa" gives "ba".
        start = p + searchFor.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out.append(s.substr(start));
    return out;
}

bool StartsText(std::string_view prefix, std::string_view s) {
    if (prefix.size() > s.size()) return false;
    // Cutting s by the byte length of the prefix works because both cases of a letter take the
    // same number of bytes in UTF-8.
    return SameText(prefix, s.substr(0, prefix.size()));
}

bool EndsText(std::string_view suffix, std::string_view s) {
    if (suffix.size() > s.size()) return false;
    return SameText(suffix, s.substr(s.size() - suffix.size()));
}

bool ContainsText(std::string_view s, std::string_view sub) {
    // An empty sub counts as contained, unlike in Pos.
    return UpperCase(s).find(UpperCase(sub)) != std::string::npos;
}

// Gives a field of count characters, not bytes: a longer text is cut at the right and a shorter
// one filled there.
std::string PadRight(std::string_view s, std::size_t count, char fill) {
    std::string out = Utf8Left(s, count);
    std::size_t n = Utf8Length(out);
    if (n < count) out.append(count - n, fill);
    return out;
}

std::string PadLeft(std::string_view s, std::size_t count, char fill) {
    // A text that is too long loses its right end here as well: "1234" with count 3 gives "123".
    std::string cut = Utf8Left(s, count);
    std::size_t n = Utf8Length(cut);
    return std::string(count > n ? count - n : 0, fill) + cut;
}

// Gives one part more than there are separators, keeping empty ones: "a,,b" gives "a", "" and "b",
// and an empty text gives one empty part.
std::vector<std::string> SplitString(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto p = s.find(separator, start);
        if (p == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
}

std::string IntToStr(long long v) {
    return std::to_string(v);
}

std::string IntToHex(unsigned long long v, int digits) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string s(buf, r.ptr);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // digits is a minimum: 255 with 4 digits gives "00FF", while a longer number keeps all its
    // digits.
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    return s;
}

// Accepts leading spaces, a sign, and "$" or "0x" before hex digits. The rest must be digits up to
// the end, so a trailing space fails. out is written only on success.
bool TryStrToInt64(std::string_view s, long long& out) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a hex prefix without digits is no number.
    if (i >= s.size()) return false;
    unsigned long long v = 0;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v, base);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // The negative range reaches one further than the positive one. Hex texts skip the check and
    // may use all 64 bits, so "$FFFFFFFFFFFFFFFF" gives -1.
    if (base == 10) {
        if (!neg && v > 9223372036854775807ULL) return false;
        if (neg && v > 9223372036854775808ULL) return false;
    }
    // Negating while still unsigned cannot overflow, which matters for -9223372036854775808, whose
    // magnitude does not fit a long long.
    out = neg ? static_cast<long long>(0 - v) : static_cast<long long>(v);
    return true;
}

bool TryStrToInt(std::string_view s, int& out) {
    long long v;
    if (!TryStrToInt64(s, v)) return false;
    if (v >= -2147483648LL && v <= 2147483647LL) {
        out = static_cast<int>(v);
        return true;
    }
    // Hex texts of up to 32 bits wrap as on the platform ("$FFFFFFFF" is -1).
    bool hex = s.find('$') != std::string_view::npos || s.find('x') != std::string_view::npos ||
               s.find('X') != std::string_view::npos;
    // Only values above the int range get here. "$80000000" becomes -2147483648, while the decimal
    // text 2147483648 is refused.
    if (hex && v > 0 && v <= 4294967295LL) {
        out = static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        return true;
    }
    return false;
}

int StrToInt(std::string_view s) {
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' ist kein gültiger Integerwert");
    return v;
}

int StrToIntDef(std::string_view s, int def) {
    int v;
    return TryStrToInt(s, v) ? v : def;
}

long long StrToInt64Def(std::string_view s, long long def) {
    long long v;
    return TryStrToInt64(s, v) ? v : def;
}

std::string SysErrorMessage(int errorCode) {
    // The message is copied into the returned string at once, as a later strerror call may
    // overwrite its buffer.
    return std::strerror(errorCode);
}

}  // namespace rtl
