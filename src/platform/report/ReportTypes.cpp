/*
 * Converts values between what a host has, the locale-independent text it hands over and the text
 * a page shows, and names type and result codes. The Encode functions write the text to hand over;
 * DisplayText picks a decoder by type code and shows text that does not decode unchanged, so a bad
 * value stays visible. FixedText does the number formatting in both directions. The functions
 * share no changing state and can be called in any order.
 */
#include "platform/report/ReportTypes.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/rtl/Text.h"

namespace report {

// The top byte is the family, the lower 24 bits the variant. A mask with variant bits must match
// exactly; one without may join several families. With kTypeMaskNoRtf, 0x1E000000, the code
// 0x04000007 keeps 0x04000000 and matches, while RTF's 0x01000000 leaves 0.
bool TypeMatches(std::uint32_t type, std::uint32_t mask) {
    if (mask == kTypeDate) return (type & 0xFF000000u) == kTypeDate;
    if ((mask & 0x00FFFFFFu) != 0) return type == mask;
    return (type & 0xFF000000u & mask) != 0;
}

namespace {
struct TypeNameEntry {
    std::uint32_t type;
    const char* name;
};
// SaveProject writes these words into project files, so renaming one makes LoadProject refuse
// files already written with it.
constexpr TypeNameEntry kTypeNames[] = {
    {kTypeText, "text"},         {kTypeNumber, "number"}, {kTypeDateYmd, "date"},
    {kTypeDateDays, "datetime"}, {kTypeBool, "bool"},     {kTypeRtf, "rtf"},
};
}  // namespace

std::string TypeName(std::uint32_t type) {
    for (const auto& e : kTypeNames)
        if (e.type == type) return e.name;
    return "text";
}

std::uint32_t TypeFromName(std::string_view name) {
    for (const auto& e : kTypeNames)
        if (name == e.name) return e.type;
    return 0;
}

// Upper-cases whole code points, not bytes, since a letter such as ä takes two bytes in UTF-8.
// "Kunde.Ort" and "kunde.ort" both give "KUNDE.ORT".
std::string NameKey(std::string_view name, bool caseSensitive) {
    if (caseSensitive) return std::string(name);
    std::string key;
    std::size_t pos = 0;
    while (pos < name.size())
        rtl::Utf8Append(key, rtl::UpperCodePoint(rtl::Utf8Next(name, pos)));
    return key;
}

std::string ResultText(int code) {
    switch (code) {
        case kCancelled:
            return "Der Druck wurde abgebrochen.";
        case kErrProjectMissing:
            return "Die Projektdatei ist nicht vorhanden.";
        case kErrProjectInvalid:
            return "Die Projektdatei ist fehlerhaft.";
        case kErrNoLastRecord:
            return "Der Druck endete nicht (kein letzter Datensatz gemeldet).";
        case kErrNoProgress:
            return "Der Druck kam nicht voran (keine Felder und kein letzter Datensatz).";
        case kErrFormatUnavailable:
            return "Das Ausgabeformat ist nicht verfügbar.";
        case kErrTargetNotAllowed:
            return "Das Ausgabeziel ist nicht erlaubt.";
        case kErrNoExportFile:
            return "Für den Export ist keine Datei angegeben.";
        case kErrWriteFailed:
            return "Die Ausgabedatei konnte nicht geschrieben werden.";
        case kErrExpression:
            return "Ein Ausdruck des Projekts ist fehlerhaft.";
        case kErrNoPrinter:
            return "Es ist kein Drucker vorhanden.";
        case kErrNotInJob:
            return "Der Aufruf ist nur während eines Druckauftrags möglich.";
        case kErrBadName:
            return "Der Name ist leer.";
        case kErrBusy:
            return "Es läuft bereits ein Druckauftrag.";
        default:
            return "";
    }
}

namespace {
// Fixed-point text of `value` with `decimals` places (< 0: shortest), "-0" made "0".
std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    // The largest double has 309 digits before the point, which leaves room for a sign and some
    // 200 decimals; a count that does not fit makes to_chars fail and gives "0".
    char buf[512];
    std::to_chars_result r =
        decimals < 0 ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                     : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "0";
    std::string s(buf, r.ptr);
    // Rounding can leave a sign on nothing: -0.000001 with five places prints as "-0.00000". With
    // no digit but 0 in the text, the minus goes and "0.00000" stays.
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// The upper limit is the day after 31.12.9999, excluded, so a time on that last day still counts.
// NaN and days out of range never reach DecodeDate.
bool ValidDate(rtl::TDateTime value, int& y, int& m, int& d) {
    // 1.1.0001 is day -693593, 31.12.9999 day 2958465.
    if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0) return false;
    rtl::DecodeDate(value, y, m, d);
    return y >= 1 && y <= 9999;
}
}  // namespace

std::string EncodeNumber(double value) {
    return FixedText(value, 5);
}

std::string EncodeDateYmd(rtl::TDateTime value) {
    int y, m, d;
    if (!ValidDate(value, y, m, d)) return "";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

// Five places of a day are steps of 0.864 seconds, so a time survives to within about half a
// second.
std::string EncodeDateDays(rtl::TDateTime value) {
    return FixedText(value, 5);
}

// The search starts over after each removal, so longer runs shrink too: "@@@" becomes "@@", then
// "@". A lone "@" stays.
std::string NoDriverMarks(std::string text) {
    for (std::size_t p; (p = text.find("@@")) != std::string::npos;)
        text.erase(p, 1);
    return text;
}

std::string EncodeBool(bool value) {
    return value ? "1" : "0";
}

// from_chars takes no leading plus, hence the step over it. The fixed format and the test for the
// end refuse "1e5" and "12,5". For "12,5" `value` already holds 12 when false comes back, so it
// must not be used then.
bool DecodeNumber(std::string_view text, double& value) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    auto r = std::from_chars(b, e, value, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == e;
}

std::string RtfToPlainText(std::string_view rtf) {
    std::string out;
    int depth = 0;
    // For "{\rtf1{\fonttbl{\f0 Arial;}}Hallo}" the font group sets this to 2; the inner group
    // closes at 3 and changes nothing, the brace at 2 sets it back to -1, and only "Hallo" is
    // emitted.
    int skipDepth = -1;  // depth of a destination group being skipped
    std::size_t i = 0;
    auto emit = [&](const std::string& s) {
        if (skipDepth < 0) out += s;
    };
    while (i < rtf.size()) {
        char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            // Set only while nothing is being skipped: a nested group would otherwise raise the
            // level and end the skip at its own brace.
            if (i + 1 < rtf.size() && rtf[i] == '\\' && rtf[i + 1] == '*' && skipDepth < 0) skipDepth = depth;
            continue;
        }
        if (c == '}') {
            // Compared before the depth falls; the other way round, closing an inner group at 3
            // would match a skip at 2.
            if (skipDepth == depth) skipDepth = -1;
            --depth;
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= rtf.size()) break;
            char n = rtf[i];
            if (n == '\\' || n == '{' || n == '}') {
                emit(std::string(1, n));
                ++i;
                continue;
            }
            // The two characters after the quote are hex digits: \'e4 is 228, which becomes ä in
            // UTF-8. Adding 3 passes the quote and both digits.
            if (n == '\'') {
                if (i + 2 < rtf.size()) {
                    unsigned v = 0;
                    auto r = std::from_chars(rtf.data() + i + 1, rtf.data() + i + 3, v, 16);
                    if (r.ec == std::errc()) {
                        std::string ch;
                        rtl::Utf8Append(ch, rtl::Cp1252ToCodePoint(static_cast<std::uint8_t>(v)));
                        emit(ch);
                    }
                }
                i += 3;
                continue;
            }
            std::size_t start = i;
            while (i < rtf.size() && ((rtf[i] >= 'a' && rtf[i] <= 'z') || (rtf[i] >= 'A' && rtf[i] <= 'Z')))
                ++i;
            std::string word(rtf.substr(start, i - start));
            if (i < rtf.size() && (rtf[i] == '-' || (rtf[i] >= '0' && rtf[i] <= '9'))) {
                ++i;
                while (i < rtf.size() && rtf[i] >= '0' && rtf[i] <= '9')
                    ++i;
            }
            if (i < rtf.size() && rtf[i] == ' ') ++i;
            if (word.empty()) {
                ++i;  // a control symbol such as \~ or \-
                continue;
            }
            if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" ||
                word == "pict") {
                if (skipDepth < 0) skipDepth = depth;
            } else if (word == "par" || word == "line") {
                emit("\n");
            } else if (word == "tab") {
                emit("\t");
            }
            continue;
        }
        // Raw line breaks only lay out the RTF source; \par and \line make the real ones.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        emit(std::string(1, c));
        ++i;
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::string DisplayText(std::string_view value, std::uint32_t type, int decimals) {
    double v = 0;
    switch (type) {
        case kTypeNumber: {
            if (!DecodeNumber(value, v)) return std::string(value);
            // With 2 places "1250.50000" shows as "1250,50", with -1 as "1250,5".
            std::string s = FixedText(v, decimals);
            for (char& c : s)
                if (c == '.') c = ',';
            return s;
        }
        case kTypeDateYmd: {
            if (value.size() != 8 || value.find_first_not_of("0123456789") != std::string_view::npos)
                return std::string(value);
            return std::string(value.substr(6, 2)) + "." + std::string(value.substr(4, 2)) + "." +
                   std::string(value.substr(0, 4));
        }
        case kTypeDateDays: {
            int y, m, d;
            if (!DecodeNumber(value, v) || !ValidDate(v, y, m, d)) return std::string(value);
            // Half a second, about 0.0000058 of a day, separates a real time from rounding noise:
            // a fraction of 0.25 adds "06:00", one of 0.000001 adds nothing.
            rtl::TDateTime frac = v - std::floor(v);
            return rtl::FormatDateTime(frac > 0.5 / 86400.0 ? "dd.mm.yyyy hh:nn" : "dd.mm.yyyy", v);
        }
        case kTypeBool:
            if (value == "1") return "Ja";
            if (value == "0") return "Nein";
            return std::string(value);
        case kTypeRtf:
            return RtfToPlainText(value);
        default:
            return std::string(value);
    }
}

}  // namespace report
