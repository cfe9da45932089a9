#include "platform/xbase/detail/Codec.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/rtl/DateTime.h"

namespace xbase {

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

void PutDigits(char* out, int v, int n) {
    for (int i = n - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

// `a` (finite, not negative) with `decimals` places, without sign, into `out`; the length.
// While every digit shown lies within 15 significant digits, the value is taken as those 15
// digits and halves are rounded away from zero, so that 2.675 (2.67499999... as a double) shows
// as 2.68 the way xBase shows it. Beyond that the exact decimal expansion is written.
int FixedDigits(double a, int decimals, char* out, std::size_t size) {
    if (a * (decimals <= 22 ? kExactPow10[decimals] : std::pow(10.0, decimals)) >= 1e15) {
        auto r = std::to_chars(out, out + size, a, std::chars_format::fixed, decimals);
        return r.ec == std::errc() ? static_cast<int>(r.ptr - out) : -1;
    }
    char sci[32];
    auto r = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, 14);
    // "d.dddddddddddddde[+-]xx": 15 digits and the power of ten of the first.
    char digits[16];
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, 14);
    int exp = 0;
    const char* e = sci + 17;
    std::from_chars(e + (*e == '+' ? 1 : 0), r.ptr, exp);
    int intDigits = a == 0 ? 1 : exp + 1;  // digits before the point (0 or less below 1)
    if (a == 0) std::memset(digits, '0', 15);
    int keep = intDigits + decimals;  // significant digits shown, at most 15 here
    bool carry = false;
    if (keep < 0) {
        std::memset(digits, '0', 15);
    } else if (keep < 15) {
        bool up = digits[keep] >= '5';
        std::memset(digits + keep, '0', static_cast<std::size_t>(15 - keep));
        for (int i = keep - 1; up && i >= 0; --i) {
            up = digits[i] == '9';
            digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
        }
        carry = up;  // 9.99 -> 10.0: one digit more in front
    }
    int n = 0;
    auto digitAt = [&](int i) {  // i counts from the first significant digit
        if (carry) {
            if (i == 0) return '1';
            --i;
        }
        return i >= 0 && i < 15 ? digits[i] : '0';
    };
    int lead = intDigits + (carry ? 1 : 0);
    if (static_cast<std::size_t>(std::max(lead, 1) + decimals + 1) > size) return -1;
    if (lead <= 0) {
        out[n++] = '0';
    } else {
        for (int i = 0; i < lead; ++i)
            out[n++] = digitAt(i);
    }
    if (decimals > 0) {
        out[n++] = '.';
        for (int i = 0; i < decimals; ++i)
            out[n++] = digitAt(lead + i);
    }
    return n;
}

}  // namespace

bool DaysFromDate(int year, int month, int day, double& days) {
    return rtl::TryEncodeDate(year, month, day, days);
}

void DateFromDays(double days, int& year, int& month, int& day) {
    if (IsEmptyDateDays(days)) {
        year = month = day = 0;
        return;
    }
    rtl::DecodeDate(std::floor(days), year, month, day);
}

bool ParseDbfDate(std::string_view s, double& days) {
    days = kEmptyDate;
    if (s.size() < 8) return false;
    // Eight blanks are the empty date; NUL bytes and zeros, which some writers leave, count as
    // blanks too (no calendar date is written that way).
    bool blank = true;
    for (int i = 0; i < 8; ++i) {
        if (s[i] != ' ' && s[i] != '0' && s[i] != '\0') blank = false;
    }
    if (blank) return true;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v[i] = s[i] - '0';
    }
    int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    int m = v[4] * 10 + v[5];
    int d = v[6] * 10 + v[7];
    if (DaysFromDate(y, m, d, days)) return true;
    days = kEmptyDate;
    return false;
}

bool FormatDbfDate(double days, char* out8) {
    std::memset(out8, ' ', 8);
    if (IsEmptyDateDays(days)) return true;
    int y, m, d;
    DateFromDays(days, y, m, d);
    if (y < 1 || y > 9999) return false;
    PutDigits(out8, y, 4);
    PutDigits(out8 + 4, m, 2);
    PutDigits(out8 + 6, d, 2);
    return true;
}

std::string DtoS(double days) {
    char b[8];
    FormatDbfDate(days, b);
    return std::string(b, 8);
}

double ParseDbfNumber(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\0'))
        ++i;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    const std::size_t from = i;
    std::uint64_t mantissa = 0;
    int significant = 0, fraction = 0;
    bool any = false;
    auto digit = [&](char c) {
        if (significant || c != '0') ++significant;
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        any = true;
    };
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
        digit(s[i]);
    if (i < n && (s[i] == '.' || s[i] == ',')) {
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++fraction)
            digit(s[i]);
    }
    if (!any) return 0;
    double v;
    if (significant <= 15 && fraction <= 22) {
        // Both operands are exact, so the one division rounds correctly.
        v = static_cast<double>(mantissa) / kExactPow10[fraction];
    } else {
        std::string text(s.substr(from, i - from));
        for (char& c : text)
            if (c == ',') c = '.';
        v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    }
    return neg ? -v : v;
}

bool ParseNumberText(std::string_view s, double& v) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    v = 0;
    if (s.empty()) return true;
    std::string t(s.substr(s.front() == '+' ? 1 : 0));
    for (char& c : t)
        if (c == ',') c = '.';
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
}

bool FormatDbfNumber(double v, int width, int decimals, char* out) {
    if (width <= 0) return false;
    if (!std::isfinite(v)) v = 0;
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    char buf[400];
    int n = FixedDigits(std::fabs(v), decimals, buf + 1, sizeof buf - 1);
    bool zero = true;
    for (int i = 1; i <= n; ++i)
        if (buf[i] >= '1' && buf[i] <= '9') zero = false;
    // A value that rounds to 0 is written without sign ("-0.00" would read back as 0 anyway).
    const char* text = buf + 1;
    if (n >= 0 && std::signbit(v) && !zero) {
        buf[0] = '-';
        text = buf;
        ++n;
    }
    if (n < 0 || n > width) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        return false;
    }
    std::memset(out, ' ', static_cast<std::size_t>(width - n));
    std::memcpy(out + (width - n), text, static_cast<std::size_t>(n));
    return true;
}

std::string FormatGeneralNumber(double v, int precision) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, precision);
    return std::string(b, r.ptr);
}

}  // namespace xbase
