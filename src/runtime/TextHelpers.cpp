#include "runtime/TextHelpers.h"

#include <cmath>
#include <mutex>
#include <random>

namespace runtime {

namespace {

std::string IncludeSlashBytes(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::string ExcludeSlashBytes(std::string p) {
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string TrimBytes(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

bool StartsWith(std::string_view s, std::string_view prefix, bool ignoreCase) {
    if (ignoreCase) return rtl::StartsText(prefix, s);
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string IncludeBackslash(std::string_view path) {
    return IncludeSlashBytes(rtl::Trim(path));
}
rtl::AnsiString IncludeBackslashAnsi(const rtl::AnsiString& path) {
    return rtl::AnsiString::FromBytes(IncludeSlashBytes(TrimBytes(path.Bytes())));
}
std::string ExcludeBackslash(std::string_view path) {
    return ExcludeSlashBytes(rtl::Trim(path));
}
rtl::AnsiString ExcludeBackslashAnsi(const rtl::AnsiString& path) {
    return rtl::AnsiString::FromBytes(ExcludeSlashBytes(TrimBytes(path.Bytes())));
}

std::string RemoveAccelChar(std::string_view caption) {
    std::string s(caption);
    if (std::size_t amp = s.find('&'); amp != std::string::npos) s.erase(amp, 1);
    return s;
}

int IndexOfPrefix(const rtl::TStringList& list, std::string_view text, bool ignoreCase) {
    if (text.empty()) return -1;
    for (int i = 0; i < list.Count(); ++i)
        if (StartsWith(list[i], text, ignoreCase)) return i;
    return -1;
}

int IndexOfPrefixWord(const rtl::TStringList& list, std::string_view text) {
    if (text.empty()) return -1;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& item = list[i];
        if (!StartsWith(item, text, true)) continue;
        // The case-insensitive match of a UTF-8 prefix has the prefix's byte length.
        if (item.size() == text.size() || item[text.size()] == ' ') return i;
    }
    return -1;
}

int IndexOfPrefixPart(const rtl::TStringList& list, std::string_view text, char separator) {
    if (text.empty()) return -1;
    for (int i = 0; i < list.Count(); ++i) {
        std::string_view item = list[i];
        if (std::size_t sep = item.find(separator); sep != std::string_view::npos && sep >= 1)
            item = item.substr(0, sep);
        if (StartsWith(item, text, true)) return i;
    }
    return -1;
}

rtl::AnsiString OemToAnsiStr(std::string_view oem) {
    static const unsigned char table[128] = {
        0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
        0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
        0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
        0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xC1, 0xC2, 0xC0, 0xA9, 0x3F, 0x3F, 0x3F, 0x3F, 0xA2, 0xA5, 0x3F,
        0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xE3, 0xC3, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xA4,
        0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x3F, 0xCD, 0xCE, 0xCF, 0x3F, 0x3F, 0x3F, 0x3F, 0xA6, 0xCC, 0x3F,
        0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
        0xAD, 0xB1, 0x3F, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x3F, 0xA0,
    };
    std::string out(oem);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) c = static_cast<char>(table[b - 0x80]);
    }
    return rtl::AnsiString::FromBytes(out);
}

namespace {
std::string Pilcrow(std::string_view text, std::string_view mark) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += mark;
        } else if (c == '\n') {
            if (i == 0 || text[i - 1] != '\r') out += mark;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

std::string LinesToPilcrowText(std::string_view text) {
    return Pilcrow(text, " \xC2\xB6 ");
}
rtl::AnsiString LinesToPilcrowTextAnsi(const rtl::AnsiString& text) {
    return rtl::AnsiString::FromBytes(Pilcrow(text.Bytes(), " \xB6 "));
}

std::string ExtractQuotedToken(std::string_view text, std::size_t& cursor, char separator, char quote) {
    if (cursor >= text.size()) {
        cursor = text.size();
        return {};
    }
    std::size_t i = cursor;
    bool inQuotes = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0 && c == quote)
            inQuotes = !inQuotes;
        else if (c == separator && !inQuotes)
            break;
    }
    std::string token(text.substr(cursor, i - cursor));
    cursor = i < text.size() ? i + 1 : text.size();
    if (quote != 0 && token.size() > 1) {
        if (token.front() == quote) token.erase(0, 1);
        if (!token.empty() && token.back() == quote) token.pop_back();
        const std::string doubled(2, quote);
        for (std::size_t p = token.find(doubled); p != std::string::npos; p = token.find(doubled, p + 1))
            token.erase(p, 1);
    }
    return token;
}

rtl::AnsiString ExtractQuotedTokenAnsi(const rtl::AnsiString& text, std::size_t& cursor, char separator,
                                       char quote) {
    return rtl::AnsiString::FromBytes(ExtractQuotedToken(text.Bytes(), cursor, separator, quote));
}

std::string RandomCodeText(int n) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard<std::mutex> lock(mutex);
    std::uniform_int_distribution<int> pick(0, 35);
    std::string out;
    for (int i = 0; i < n; ++i)
        out += digits[pick(generator)];
    return out;
}

std::string SalutationText(const TAdressenRec& address) {
    std::string own = rtl::Trim(address.BriefAnrede.Str());
    if (!own.empty()) return own;
    const std::string title = rtl::Trim(address.HerrFrau.Str());
    const std::string name = rtl::Trim(address.Name.Str());
    std::string s = "Sehr geehrt";
    s += rtl::SameText(title, "Herr") ? "er " : "e ";
    if (title.empty() && name.empty())
        s += "Damen und Herren";
    else
        s += rtl::Trim(title + " " + name);
    return s;
}

TColor BlendColors(TColor first, TColor second, int percent) {
    if (percent == 100) return first;
    const double p = percent / 100.0;
    TColor out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = (first >> shift) & 0xFF, b = (second >> shift) & 0xFF;
        long v = std::lround(std::nearbyint(p * a + (1 - p) * b));
        if (v < 0) v = 0;
        if (v > 255) v = 255;
        out |= static_cast<TColor>(v) << shift;
    }
    return out;
}

}  // namespace runtime
