#include "platform/xbase/Codec.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/rtl/DateTime.h"

namespace xbase {

bool DaysFromDate(int year, int month, int day, double& days) {
    return rtl::TryEncodeDate(year, month, day, days);
}

void DateFromDays(double days, int& year, int& month, int& day) {
    rtl::DecodeDate(days, year, month, day);
}

bool ParseDbfDate(std::string_view s, double& days) {
    days = 0;
    if (s.size() < 8) return false;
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
    return DaysFromDate(y, m, d, days);
}

void FormatDbfDate(double days, char* out8) {
    if (days == 0 || !std::isfinite(days)) {
        std::memset(out8, ' ', 8);
        return;
    }
    int y, m, d;
    DateFromDays(days, y, m, d);
    if (y < 1 || y > 9999) {
        std::memset(out8, ' ', 8);
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    std::memcpy(out8, buf, 8);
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
    double v = 0;
    bool any = false;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        ++i;
        any = true;
    }
    if (i < n && (s[i] == '.' || s[i] == ',')) {
        ++i;
        double scale = 1;
        long long frac = 0;
        int digits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            if (digits < 18) {
                frac = frac * 10 + (s[i] - '0');
                scale *= 10;
                ++digits;
            }
            ++i;
            any = true;
        }
        v += static_cast<double>(frac) / scale;
    }
    if (!any) return 0;
    return neg ? -v : v;
}

bool FormatDbfNumber(double v, int width, int decimals, char* out) {
    if (width <= 0) return false;
    char buf[400];
    if (!std::isfinite(v)) v = 0;
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    // Halves round away from zero, as xBase does (printf alone rounds them to even).
    double scale = std::pow(10.0, decimals);
    double scaled = v * scale;
    if (std::fabs(scaled) < 1e15) v = std::round(scaled + std::copysign(1e-7, scaled)) / scale;
    int n = std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    if (n < 0 || n >= static_cast<int>(sizeof buf)) n = width + 1;
    if (n > width) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        return false;
    }
    // "-0.00" after rounding reads back as 0; keep the file clean of it.
    std::memcpy(out, buf, static_cast<std::size_t>(width));
    bool allZero = true;
    for (int i = 0; i < width; ++i) {
        if (out[i] >= '1' && out[i] <= '9') allZero = false;
    }
    if (allZero) {
        for (int i = 0; i < width; ++i) {
            if (out[i] == '-') out[i] = ' ';
        }
    }
    return true;
}

}  // namespace xbase
