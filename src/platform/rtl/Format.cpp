/*
 * Turns numbers into text, text into numbers, and format strings with typed arguments into text.
 * Output runs through one chain: ToDecimal makes up to 15 decimal digits of the double,
 * RoundDigits shortens them, and FixedText, ExponentText or GeneralText lays them out, so FormatV,
 * FormatFloat and FloatToStrF share their rounding. Input goes through ParseFloat, except in
 * StrToFloatLenient, which filters the characters itself. Separators come from a TFormatSettings
 * argument or, where none is passed, from the one instance behind Settings(); the XML pair is
 * fixed to '.'.
 */
#include "platform/rtl/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

// One instance for the whole process, built on first use, so it is ready even while other globals
// are being constructed. SetFormatSettings assigns into it, so a reference obtained from
// FormatSettings() shows the new values.
TFormatSettings& Settings() {
    static TFormatSettings fs;
    return fs;
}

// A float as decimal digits: value = 0.d1d2d3... * 10^exp10, rounded to 15 significant
// digits first so that values typed as decimals round the way a person expects.
struct Decimal {
    bool neg = false;
    std::string digits;  // no leading zeros; empty for zero
    int exp10 = 0;
};

Decimal ToDecimal(double v) {
    Decimal d;
    // Negative zero counts as plain zero and carries no sign.
    d.neg = std::signbit(v) && v != 0;
    v = std::fabs(v);
    if (v == 0) return d;
    char buf[64];
    // One digit before the point and 14 after it make 15 significant digits. The double nearest to
    // 1.005 lies slightly below it but prints as 1.00500000000000, so two decimals give 1.01 and
    // not 1.00.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    auto e = s.find('e');
    std::string mant(s.substr(0, e));
    int exp = 0;
    // from_chars accepts no leading '+', so that is stepped over, while a '-' is left for it to
    // read.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
    for (char c : mant)
        if (c != '.') d.digits += c;
    // The printed form has one digit before the point, Decimal has none: 1234.5 prints with
    // exponent 3 and becomes the digits 12345 with exp10 4.
    d.exp10 = exp + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `n` significant digits, rounding half away from zero.
void RoundDigits(Decimal& d, int n) {
    if (n >= static_cast<int>(d.digits.size())) return;
    // The value is below a tenth of the last kept place and vanishes: 0.001 at one decimal has
    // exp10 -2, so n is -1.
    if (n < 0) {
        d.digits.clear();
        d.exp10 = 0;
        return;
    }
    // n may be 0, when the first digit alone decides: 0.006 at two decimals is digit 6 with exp10
    // -2, becomes 1 with exp10 -1, and shows as 0.01.
    bool up = d.digits[static_cast<std::size_t>(n)] >= '5';
    d.digits.resize(static_cast<std::size_t>(n));
    if (up) {
        // The carry runs left through the nines. When it runs off the front, a new leading 1 moves
        // the point: 9.96 kept to two digits turns 99 into 00, then 100 with exp10 2, which is 10.
        int i = n - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exp10 += 1;
        } else {
            d.digits[static_cast<std::size_t>(i)]++;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Zero has one form, no digits and exp10 0; the layout functions test for the empty digits.
    if (d.digits.empty()) d.exp10 = 0;
}

std::string Group(const std::string& intPart, char sep) {
    // A separator of 0 switches grouping off.
    if (!sep) return intPart;
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        out += intPart[static_cast<std::size_t>(i)];
        // Digits still to come; a separator goes in wherever that is a multiple of three, so
        // 1234567 is split after 1 and after 4.
        int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += sep;
    }
    return out;
}

// Fixed notation with `decimals` places; `grouping` inserts the thousands separator.
std::string FixedText(double v, int decimals, const TFormatSettings& fs, bool grouping) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    Decimal d = ToDecimal(v);
    // exp10 digits stand before the point, so exp10 + decimals is the number of significant digits
    // to keep. Afterwards the fraction has at most `decimals` digits.
    RoundDigits(d, d.exp10 + decimals);
    std::string intPart, frac;
    if (d.digits.empty()) {
        intPart = "0";
    } else if (d.exp10 > 0) {
        // Trailing zeros were stripped from the digits and are put back here: 1200 is held as 12
        // with exp10 4.
        for (int i = 0; i < d.exp10; ++i)
            intPart += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
        if (d.exp10 < static_cast<int>(d.digits.size()))
            frac = d.digits.substr(static_cast<std::size_t>(d.exp10));
    } else {
        intPart = "0";
        // A negative exp10 counts the zeros after the point: 0.05 is digit 5 with exp10 -1, giving
        // the fraction 05.
        frac = std::string(static_cast<std::size_t>(-d.exp10), '0') + d.digits;
    }
    if (static_cast<int>(frac.size()) < decimals)
        frac.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
    frac.resize(static_cast<std::size_t>(decimals));
    // Decided after rounding, so -0.001 at two decimals shows no minus.
    std::string out = (d.neg && !d.digits.empty()) ? "-" : "";
    out += grouping ? Group(intPart, fs.ThousandSeparator) : intPart;
    if (decimals > 0) {
        out += fs.DecimalSeparator;
        out += frac;
    }
    return out;
}

// `general` selects the short form, with no padding zeros and no '+'. 1234.5 at precision 3 and
// three exponent digits gives 1.23E+003, in the short form with no minimum of exponent digits
// 1.23E3, with the decimal separator of `fs`.
std::string ExponentText(double v, int precision, int expDigits, const TFormatSettings& fs, bool general) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    Decimal d = ToDecimal(v);
    RoundDigits(d, precision);
    std::string out = d.neg ? "-" : "";
    std::string digits = d.digits.empty() ? "0" : d.digits;
    // Back to one digit before the point, hence one less than exp10.
    int exp = d.digits.empty() ? 0 : d.exp10 - 1;
    out += digits[0];
    std::string rest = digits.substr(1);
    if (!general && static_cast<int>(rest.size()) < precision - 1)
        rest.append(static_cast<std::size_t>(precision - 1) - rest.size(), '0');
    if (!rest.empty()) {
        out += fs.DecimalSeparator;
        out += rest;
    }
    out += 'E';
    if (exp < 0)
        out += '-';
    else if (!general)
        out += '+';
    std::string e = std::to_string(exp < 0 ? -exp : exp);
    while (static_cast<int>(e.size()) < expDigits)
        e.insert(0, "0");
    out += e;
    return out;
}

std::string GeneralText(double v, int precision, const TFormatSettings& fs) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (precision <= 0 || precision > 15) precision = 15;
    Decimal d = ToDecimal(v);
    RoundDigits(d, precision);
    if (d.digits.empty()) return "0";
    // Tested after rounding, because a carry can lengthen the number: 999.6 at precision 3 becomes
    // 1 with exp10 4 and is written 1E3. On the small side 0.00001234 (exp10 -4) is still written
    // out, 0.000001234 becomes 1.234E-6.
    if (d.exp10 > precision || d.exp10 < -4) return ExponentText(v, precision, 0, fs, true);
    std::string out = d.neg ? "-" : "";
    if (d.exp10 <= 0) {
        out += '0';
        out += fs.DecimalSeparator;
        out += std::string(static_cast<std::size_t>(-d.exp10), '0') + d.digits;
        return out;
    }
    for (int i = 0; i < d.exp10; ++i)
        out += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    if (d.exp10 < static_cast<int>(d.digits.size())) {
        out += fs.DecimalSeparator;
        out += d.digits.substr(static_cast<std::size_t>(d.exp10));
    }
    return out;
}

std::string CurrencyText(double v, int decimals, const TFormatSettings& fs) {
    return FixedText(v, decimals, fs, true) + " " + fs.CurrencyString;
}

// Parses [blanks] [sign] digits [sep digits] [E [sign] digits] [blanks] into a C-form text.
bool ParseFloat(std::string_view s, char sep, bool allowBlanks, double& out) {
    // Rebuilds the text with '.' as separator for from_chars, whose grammar does not depend on the
    // locale. `out` is written only on success. Thousands separators are not accepted.
    std::size_t i = 0, n = s.size();
    if (allowBlanks) {
        while (i < n && s[i] == ' ')
            ++i;
        while (n > i && s[n - 1] == ' ')
            --n;
    }
    std::string c;
    // A leading '+' is dropped because from_chars would reject it.
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') c += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        c += s[i++];
        ++digits;
    }
    if (i < n && s[i] == sep) {
        c += '.';
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            c += s[i++];
            ++digits;
        }
    }
    // Digits on one side of the separator are enough, so ",5" and "5," pass with ',' as separator,
    // but a lone separator or sign does not.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) c += s[i++];
        int ed = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            c += s[i++];
            ++ed;
        }
        if (ed == 0) return false;
    }
    // Anything left over makes the whole text invalid, so "12 kg" is refused rather than read as
    // 12.
    if (i != n) return false;
    double v = 0;
    auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    // Catches a value out of the range of double, such as 1e999.
    if (r.ec != std::errc() || r.ptr != c.data() + c.size()) return false;
    out = v;
    return true;
}

}  // namespace

const TFormatSettings& FormatSettings() {
    return Settings();
}
void SetFormatSettings(const TFormatSettings& fs) {
    Settings() = fs;
}
TFormatSettings GermanFormatSettings() {
    return TFormatSettings{};
}

std::string FloatToStr(double v) {
    return GeneralText(v, 15, FormatSettings());
}
std::string FloatToStr(double v, const TFormatSettings& fs) {
    return GeneralText(v, 15, fs);
}

// `precision` counts significant digits and matters for the general and exponent forms. `digits`
// is the number of decimals for fixed, number and currency, but the least number of exponent
// digits for the exponent form.
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
    switch (format) {
        case TFloatFormat::ffGeneral:
            return GeneralText(v, precision, fs);
        case TFloatFormat::ffExponent:
            return ExponentText(v, precision <= 0 || precision > 18 ? 15 : precision, digits, fs, false);
        case TFloatFormat::ffFixed:
            return FixedText(v, digits, fs, false);
        case TFloatFormat::ffNumber:
            return FixedText(v, digits, fs, true);
        case TFloatFormat::ffCurrency:
            return CurrencyText(v, digits, fs);
    }
    // Reached only with a value outside the enumeration.
    return GeneralText(v, precision, fs);
}

std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(v, format, precision, digits, FormatSettings());
}

std::string FormatFloat(std::string_view pattern, double v) {
    const auto& fs = FormatSettings();
    // Sections: positive;negative;zero.
    std::vector<std::string_view> sections;
    {
        std::size_t start = 0;
        // A ';' inside quotes is literal text and starts no new section.
        char quote = 0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            char c = pattern[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ';') {
                sections.push_back(pattern.substr(start, i - start));
                start = i + 1;
            }
        }
        sections.push_back(pattern.substr(start));
    }
    std::string_view sec = sections[0];
    bool negSection = false;
    // An empty section counts as not given, and the first one is used. The negative section brings
    // its own sign, if any, so the number is formatted without one further down.
    if (v < 0 && sections.size() >= 2 && !sections[1].empty()) {
        sec = sections[1];
        negSection = true;
    }
    // Tests the value as passed: one that merely rounds to zero keeps the section chosen by its
    // sign.
    if (v == 0 && sections.size() >= 3 && !sections[2].empty()) sec = sections[2];

    int intZeros = 0, fracZeros = 0, fracAll = 0;
    bool seenPoint = false, grouping = false, anyPlaceholder = false;
    std::string prefix, suffix;
    char quote = 0;
    for (char c : sec) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                (anyPlaceholder ? suffix : prefix) += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            anyPlaceholder = true;
            // Once literal text has followed the placeholders, later '0' and '#' no longer count
            // and are not shown either.
            if (!suffix.empty()) continue;
            if (seenPoint) {
                ++fracAll;
                // Every place up to the last '0' is compulsory: "0.0#" gives fracZeros 1 and
                // fracAll 2, "0.#0" gives 2 and 2.
                if (c == '0') fracZeros = fracAll;
            } else if (c == '0') {
                ++intZeros;
            }
        } else if (c == '.') {
            // In the pattern '.' is the decimal point and ',' asks for grouping, whatever the
            // settings; the characters of the settings appear only in the result.
            seenPoint = true;
        } else if (c == ',') {
            grouping = true;
        } else {
            (anyPlaceholder ? suffix : prefix) += c;
        }
    }
    // A section of pure text is shown without the number, for instance a word for zero.
    if (!anyPlaceholder) return std::string(prefix);
    double av = negSection ? std::fabs(v) : v;
    std::string num = FixedText(av, fracAll, fs, false);
    bool neg = !num.empty() && num[0] == '-';
    // The sign is taken off so that the zero padding and grouping below see digits only.
    if (neg) num.erase(0, 1);
    std::string intPart = num, frac;
    auto p = num.find(fs.DecimalSeparator);
    if (p != std::string::npos) {
        intPart = num.substr(0, p);
        frac = num.substr(p + 1);
    }
    // Places asked for with '#' lose their zeros: 2.5 under "0.0#" is first made with two decimals
    // and then cut to one.
    while (static_cast<int>(frac.size()) > fracZeros && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    // Without a '0' before the point a lone zero is dropped, so 0.5 under "#.##" starts with the
    // separator; "000" turns 7 into 007.
    if (intPart == "0" && intZeros == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < intZeros)
        intPart.insert(0, "0");
    if (grouping) intPart = Group(intPart, fs.ThousandSeparator);
    std::string out = prefix;
    if (neg && (intPart.find_first_not_of("0.") != std::string::npos ||
                frac.find_first_not_of('0') != std::string::npos))
        out += '-';
    out += intPart;
    if (!frac.empty()) {
        out += fs.DecimalSeparator;
        out += frac;
    }
    out += suffix;
    return out;
}

bool TryStrToFloat(std::string_view s, double& out, const TFormatSettings& fs) {
    return ParseFloat(s, fs.DecimalSeparator, true, out);
}
bool TryStrToFloat(std::string_view s, double& out) {
    return TryStrToFloat(s, out, FormatSettings());
}

double StrToFloat(std::string_view s) {
    double v;
    if (!TryStrToFloat(s, v))
        throw EConvertError("'" + std::string(s) + "' ist kein gültiger Gleitkommawert");
    return v;
}

double StrToFloatDef(std::string_view s, double def) {
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

// Picks the usable characters and skips the rest, so "12,5 kg" gives 12.5. Both ',' and '.' count
// as the decimal separator, the first one only, and '-' counts only before anything else was
// taken.
double StrToFloatLenient(std::string_view s) {
    std::string c;
    bool sep = false;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            c += ch;
        } else if (ch == '-' && c.empty()) {
            c += ch;
        } else if ((ch == ',' || ch == '.') && !sep) {
            c += '.';
            sep = true;
        }
    }
    double v = 0;
    auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    // No digits at all, as in an empty text or a lone '-', or a value out of range.
    if (r.ec != std::errc()) return 0;
    return v;
}

// Independent of the settings, so the text reads the same on every system. Large and small values
// use the exponent form, which XmlTextToFloat accepts.
std::string FloatToXmlText(double v) {
    TFormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = 0;
    return GeneralText(v, 15, fs);
}

// Unlike TryStrToFloat, blanks around the number are refused.
bool XmlTextToFloat(std::string_view s, double& out) {
    return ParseFloat(s, '.', false, out);
}

// --- Format ---------------------------------------------------------------------------------

namespace {

// Widths and precisions written into a format are held at this limit (no overflow).
constexpr int kMaxWidth = 1000000;

// Declared noreturn, so the callers need no return behind it and a lambda that must yield a
// reference can end in it.
[[noreturn]] void BadFormat(std::string_view fmt) {
    throw EConvertError("Format '" + std::string(fmt) + "' ungültig oder nicht kompatibel mit Argument");
}

// An unsigned value travels in `v` with its bits unchanged; `isUnsigned` tells the caller to cast
// it back before printing.
bool AsInt(const FormatArg& a, std::int64_t& v, bool& isUnsigned) {
    if (auto p = std::get_if<std::int64_t>(&a.Get())) {
        v = *p;
        isUnsigned = false;
        return true;
    }
    if (auto p = std::get_if<std::uint64_t>(&a.Get())) {
        v = static_cast<std::int64_t>(*p);
        isUnsigned = true;
        return true;
    }
    return false;
}

// Integers are accepted where a float is expected; beyond 2^53 the conversion may round.
bool AsFloat(const FormatArg& a, double& v) {
    if (auto p = std::get_if<double>(&a.Get())) {
        v = *p;
        return true;
    }
    if (auto p = std::get_if<std::int64_t>(&a.Get())) {
        v = static_cast<double>(*p);
        return true;
    }
    if (auto p = std::get_if<std::uint64_t>(&a.Get())) {
        v = static_cast<double>(*p);
        return true;
    }
    return false;
}

}  // namespace

// Each specifier is read in the order index, '-', width, precision, type, and then takes one
// argument. Arguments left over are ignored; a missing one, or one of the wrong kind, throws.
std::string FormatV(std::string_view fmt, std::span<const FormatArg> args, const TFormatSettings& fs) {
    std::string out;
    std::size_t argIndex = 0;
    std::size_t i = 0;
    auto next = [&]() -> const FormatArg& {
        if (argIndex >= args.size()) BadFormat(fmt);
        return args[argIndex++];
    };
    auto readNum = [&](int& v) -> bool {
        if (i < fmt.size() && fmt[i] == '*') {
            ++i;
            std::int64_t n;
            bool u;
            if (!AsInt(next(), n, u)) BadFormat(fmt);
            v = static_cast<int>(n);
            return true;
        }
        bool any = false;
        v = 0;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
            // The limit is applied at every digit: below it v * 10 + 9 still fits an int, and from
            // it on further digits are read but change nothing.
            if (v < kMaxWidth) v = std::min(kMaxWidth, v * 10 + (fmt[i] - '0'));
            ++i;
            any = true;
        }
        return any;
    };
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i < fmt.size() && fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // [index:]
        {
            // A number here may be an index or already the width; only the ':' tells, so without
            // it reading starts over at the same place.
            std::size_t save = i;
            int idx;
            if (readNum(idx) && i < fmt.size() && fmt[i] == ':') {
                // Moves the running position as well: "%1:s" takes args[1] and the next plain
                // specifier args[2]. Going back to 0 repeats the first argument. An index past the
                // end is caught by next().
                argIndex = static_cast<std::size_t>(idx);
                ++i;
            } else {
                i = save;
            }
        }
        bool left = false;
        if (i < fmt.size() && fmt[i] == '-') {
            left = true;
            ++i;
        }
        // -1 marks a precision that was not given, so each type can choose its own default; a '.'
        // without digits means 0.
        int width = 0, prec = -1;
        readNum(width);
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            int p;
            if (readNum(p))
                prec = p;
            else
                prec = 0;
        }
        // The text ended inside a specifier, as with a single '%' at the end.
        if (i >= fmt.size()) BadFormat(fmt);
        char type = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[i])));
        ++i;
        const FormatArg& arg = next();
        std::string piece;
        std::int64_t iv;
        bool isUnsigned;
        double fv;
        switch (type) {
            case 'd':
            case 'u': {
                if (!AsInt(arg, iv, isUnsigned)) BadFormat(fmt);
                bool neg = !isUnsigned && iv < 0 && type == 'd';
                // The magnitude is formed as -(iv + 1) + 1ULL because negating the smallest 64-bit
                // value would overflow. A negative signed value under %u is shown as 32-bit
                // unsigned, so -1 gives 4294967295.
                std::string digits;
                if (type == 'u' && !isUnsigned && iv < 0)
                    digits = std::to_string(static_cast<std::uint32_t>(iv));
                else if (isUnsigned)
                    digits = std::to_string(static_cast<std::uint64_t>(iv));
                else
                    digits = std::to_string(neg ? -(iv + 1) + 1ULL : static_cast<std::uint64_t>(iv));
                if (prec > 0 && static_cast<int>(digits.size()) < prec)
                    digits.insert(0, static_cast<std::size_t>(prec) - digits.size(), '0');
                piece = (neg ? "-" : "") + digits;
                break;
            }
            case 'x': {
                if (!AsInt(arg, iv, isUnsigned)) BadFormat(fmt);
                std::uint64_t u = static_cast<std::uint64_t>(iv);
                // Negative values that fit 32 bits are shown as 32-bit patterns, so -1 gives eight
                // F digits and not sixteen; smaller ones keep all 64 bits.
                if (!isUnsigned && iv < 0 && iv >= -2147483648LL) u = static_cast<std::uint32_t>(iv);
                piece = IntToHex(u, prec > 0 ? prec : 0);
                break;
            }
            case 'e':
                if (!AsFloat(arg, fv)) BadFormat(fmt);
                // The mantissa has at least its one leading digit, so precision 0 is raised to 1.
                piece = ExponentText(fv, prec < 0 ? 15 : (prec == 0 ? 1 : prec), 3, fs, false);
                break;
            case 'f':
                if (!AsFloat(arg, fv)) BadFormat(fmt);
                piece = FixedText(fv, prec < 0 ? 2 : prec, fs, false);
                break;
            case 'g':
                if (!AsFloat(arg, fv)) BadFormat(fmt);
                piece = GeneralText(fv, prec < 0 ? 15 : prec, fs);
                break;
            case 'n':
                if (!AsFloat(arg, fv)) BadFormat(fmt);
                piece = FixedText(fv, prec < 0 ? 2 : prec, fs, true);
                break;
            case 'm':
                if (!AsFloat(arg, fv)) BadFormat(fmt);
                piece = CurrencyText(fv, prec < 0 ? fs.CurrencyDecimals : prec, fs);
                break;
            case 's': {
                if (auto p = std::get_if<std::string>(&arg.Get())) {
                    piece = *p;
                } else if (AsInt(arg, iv, isUnsigned)) {
                    // Lenient where the platform would raise: a number for %s is shown as a number.
                    piece = isUnsigned ? std::to_string(static_cast<std::uint64_t>(iv)) : std::to_string(iv);
                } else if (AsFloat(arg, fv)) {
                    piece = GeneralText(fv, 15, fs);
                } else {
                    BadFormat(fmt);
                }
                // For text the precision is an upper limit on the length; -1 leaves it whole.
                if (prec >= 0) piece = Utf8Left(piece, static_cast<std::size_t>(prec));
                break;
            }
            case 'p': {
                auto p = std::get_if<const void*>(&arg.Get());
                if (!p) BadFormat(fmt);
                piece = IntToHex(reinterpret_cast<std::uintptr_t>(*p), 8);
                break;
            }
            default:
                BadFormat(fmt);
        }
        std::size_t len = Utf8Length(piece);
        // The width is a minimum: a longer piece is not cut. "%5s" puts three blanks before "ab",
        // "%-5s" puts them after it.
        if (width > 0 && static_cast<int>(len) < width) {
            std::string pad(static_cast<std::size_t>(width) - len, ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

}  // namespace rtl
