/*
 * Converts between calendar dates, times of day, Unix time and text on one side and a day number
 * held as a double on the other. Dates pass through a day count from 1970-01-01 that a constant
 * offset moves to the day number's own start. Formatting decodes a value once and then walks the
 * pattern letter by letter. Parsing scans numbers by the separators and date order of the settings
 * and hands them to the range-checked encoders. The clock is one function object shared by the
 * whole process, and parsing reads it too, to fill in a missing year or century.
 */
#include "platform/rtl/DateTime.h"

#include <cmath>
#include <ctime>

#include <chrono>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace rtl {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, so the year starts in March and a
    // leap day is its last day.
    y -= m <= 2;
    // Rounds down for negative years too, so that yoe stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year from 1 March. For 1970-01-01 the year is 1969 and m + 9 is 10, so doy is
    // 306, doe is 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil: splits the day count into 400-year eras of 146097 days, then into
// year, March-based day and month.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days passed so far, so that dividing by 365 gives the right
    // year even on the last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year, since the inner year starts in March.
    y = static_cast<int>(yy + (m <= 2));
}

// Computed at compile time, so that dates encoded while other units initialise their globals are right too.
constexpr long long kEpochOffset = DaysFromCivil(1899, 12, 30);  // day 0 of TDateTime, in Unix days
static_assert(kEpochOffset == -25569);

// A local static is built on first use, so the clock also works when another unit's global
// initialiser asks for the time.
std::function<TDateTime()>& ClockFn() {
    static std::function<TDateTime()> fn;
    return fn;
}

TDateTime SystemNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    TDateTime d = static_cast<double>(DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                                    static_cast<unsigned>(tm.tm_mday)) -
                                      kEpochOffset);
    // The nanoseconds are cut to whole milliseconds, the finest step DecodeTime gives back.
    double msOfDay = ((tm.tm_hour * 60.0 + tm.tm_min) * 60.0 + tm.tm_sec) * 1000.0 +
                     static_cast<double>(ts.tv_nsec / 1000000);
    return d + msOfDay / MSecsPerDay;
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// On a failure out is left untouched. Day 1 of January 1900 is Unix day -25567, which gives 2.
bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    out = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                              kEpochOffset);
    return true;
}

// Hour 24 and second 60 are refused, so the result stays below 1. For example 18:00 is 64800000
// ms, which gives 0.75.
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    out = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Ungültiges Argument für Datumskodierung");
    return d;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t)) throw EConvertError("Ungültiges Argument für Zeitkodierung");
    return t;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    TDateTime d = EncodeDate(year, month, day);
    TDateTime t = EncodeTime(hour, min, sec, msec);
    // Before day 0 the time is subtracted, because the decoders read the fraction by its size
    // alone. 29.12.1899 06:00 is -1 - 0.25 = -1.25; adding would give -0.75, which decodes as
    // 30.12.1899 18:00.
    return d >= 0 ? d + t : d - t;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    // Far outside the years 1 to 9999, or not a number: no calendar date.
    if (!(dt > -1e7 && dt < 1e7)) {
        year = month = day = 0;
        return;
    }
    // Truncates towards zero and does not round down: -1.25 belongs to day -1, with 0.25 as its
    // time.
    auto days = static_cast<long long>(std::trunc(dt));
    CivilFromDays(days + kEpochOffset, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec) {
    if (!std::isfinite(dt)) {
        hour = min = sec = msec = 0;
        return;
    }
    double frac = std::fabs(dt - std::trunc(dt));
    auto ms = static_cast<long long>(std::llround(frac * MSecsPerDay));
    // Rounding can reach a full 24 hours. It is held at 23:59:59.999, because DecodeDate truncates
    // and would not move on to the next day.
    if (ms >= 86400000) ms = 86399999;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

int DayOfWeek(TDateTime dt) {
    // Far outside the calendar (or not a number) there is no weekday; the day 0 is taken.
    if (!(dt > -1e7 && dt < 1e7)) dt = 0;
    auto days = static_cast<long long>(std::trunc(dt));
    // 30.12.1899 was a Saturday (7).
    long long r = ((days % 7) + 7 + 6) % 7;
    // The added 7 keeps the remainder positive for days before day 0: day -1 gives 12 % 7 = 5 and
    // so 6, a Friday.
    return static_cast<int>(r) + 1;
}

int YearOf(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return y;
}

TDateTime DateOf(TDateTime dt) {
    return std::trunc(dt);
}
TDateTime TimeOf(TDateTime dt) {
    return std::fabs(dt - std::trunc(dt));
}

TDateTime IncMonth(TDateTime dt, int months) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    // Months are counted from year 0 with January as 0, so the division carries over years in both
    // directions: 15.01.2024 less one month is 24287, which gives year 2023 and month 12.
    long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
    y = static_cast<int>(total / 12);
    m = static_cast<int>(total % 12) + 1;
    // A day the target month lacks becomes its last day: 31.01.2023 plus one month is 28.02.2023.
    if (d > DaysInMonth(y, m)) d = DaysInMonth(y, m);
    TDateTime nd;
    // A result outside the years 1 to 9999, or a start without a calendar date, returns the value
    // unchanged.
    if (!TryEncodeDate(y, m, d, nd)) return dt;
    double t = TimeOf(dt);
    return nd >= 0 ? nd + t : nd - t;
}

TDateTime IncDay(TDateTime dt, int days) {
    return dt + days;
}

TDateTime UnixToDateTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    TDateTime d = static_cast<double>(DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                                    static_cast<unsigned>(tm.tm_mday)) -
                                      kEpochOffset);
    return d + ((tm.tm_hour * 60.0 + tm.tm_min) * 60.0 + tm.tm_sec) / 86400.0;
}

std::time_t DateTimeToUnix(TDateTime dt) {
    int y, m, d, h, n, s, ms;
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, n, s, ms);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = n;
    tm.tm_sec = s;
    // Lets mktime work out whether daylight saving time applies on that date. The milliseconds are
    // dropped.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TDateTime Now() {
    auto& fn = ClockFn();
    return fn ? fn() : SystemNow();
}
TDateTime Date() {
    return std::trunc(Now());
}
TDateTime Time() {
    return TimeOf(Now());
}
// An empty function has the same effect as ResetClock, since Now tests for one.
void SetClock(std::function<TDateTime()> clock) {
    ClockFn() = std::move(clock);
}
void SetFixedClock(TDateTime dt) {
    ClockFn() = [dt] { return dt; };
}
void ResetClock() {
    ClockFn() = nullptr;
}

// Independent of SetClock and of changes to the system time. The starting point is arbitrary, so
// only differences between two calls mean anything.
unsigned long long TickCount() {
    using namespace std::chrono;
    return static_cast<unsigned long long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// --- Formatting -----------------------------------------------------------------------------

namespace {

std::string Two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string Digits(int v, std::size_t n) {
    std::string s = std::to_string(v);
    while (s.size() < n)
        s.insert(0, "0");
    return s;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Appends to out. The settings' own formats are expanded by recursion, and one of them may contain
// "c" or "ddddd" again; the depth limit ends such a loop by adding nothing.
void FormatInto(std::string& out, std::string_view p, TDateTime dt, const TFormatSettings& fs, int depth) {
    if (depth > 2) return;
    int y, mo, d, h, n, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, n, s, ms);
    // Outside the calendar there is no month: its name is left empty.
    const bool calendar = mo >= 1 && mo <= 12;
    // Set by an hour and cleared by the minute that follows; separators and quoted text in between
    // leave it set. In "hh:mm dd.mm" the first "mm" is the minute and the second the month.
    bool afterHour = false;
    std::size_t i = 0;
    // Steps over a run of one letter in either case and returns its length, which selects the form
    // of the output.
    auto run = [&](char c) {
        std::size_t k = i;
        while (k < p.size() && Lower(p[k]) == c)
            ++k;
        std::size_t len = k - i;
        i = k;
        return len;
    };
    while (i < p.size()) {
        char c = Lower(p[i]);
        switch (c) {
            case '\'':
            case '"': {
                char q = p[i];
                std::size_t e = p.find(q, i + 1);
                // Without a closing quote of the same kind, the rest of the pattern is literal
                // text.
                if (e == std::string_view::npos) e = p.size();
                out.append(p.substr(i + 1, e - i - 1));
                i = e < p.size() ? e + 1 : e;
                break;
            }
            case 'y': {
                std::size_t len = run('y');
                out += len <= 2 ? Two(y % 100) : Digits(y, 4);
                break;
            }
            case 'm': {
                std::size_t len = run('m');
                if (afterHour && len <= 2) {
                    out += len == 1 ? std::to_string(n) : Two(n);
                    afterHour = false;
                } else if (len == 1) {
                    out += std::to_string(mo);
                } else if (len == 2) {
                    out += Two(mo);
                } else if (calendar) {
                    out += len == 3 ? fs.ShortMonthNames[mo - 1] : fs.LongMonthNames[mo - 1];
                }
                break;
            }
            case 'd': {
                // Weekday names are indexed from Sunday as 0. Five letters expand the short date
                // format, six or more the long one.
                std::size_t len = run('d');
                if (len == 1)
                    out += std::to_string(d);
                else if (len == 2)
                    out += Two(d);
                else if (len == 3)
                    out += fs.ShortDayNames[DayOfWeek(dt) - 1];
                else if (len == 4)
                    out += fs.LongDayNames[DayOfWeek(dt) - 1];
                else if (len == 5)
                    FormatInto(out, fs.ShortDateFormat, dt, fs, depth + 1);
                else
                    FormatInto(out, fs.LongDateFormat, dt, fs, depth + 1);
                break;
            }
            case 'h': {
                std::size_t len = run('h');
                out += len == 1 ? std::to_string(h) : Two(h);
                afterHour = true;
                break;
            }
            case 'n': {
                std::size_t len = run('n');
                out += len == 1 ? std::to_string(n) : Two(n);
                afterHour = false;
                break;
            }
            case 's': {
                std::size_t len = run('s');
                out += len == 1 ? std::to_string(s) : Two(s);
                break;
            }
            case 'z': {
                std::size_t len = run('z');
                out += len == 1 ? std::to_string(ms) : Digits(ms, 3);
                break;
            }
            case 't': {
                std::size_t len = run('t');
                FormatInto(out, len == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, depth + 1);
                break;
            }
            case 'c': {
                // Takes a single letter, not a run, so "cc" writes the value twice.
                ++i;
                FormatInto(out, fs.ShortDateFormat, dt, fs, depth + 1);
                // Tests the decoded parts, so a fraction that rounds to 0 ms counts as midnight.
                if (h != 0 || n != 0 || s != 0 || ms != 0) {
                    out += ' ';
                    FormatInto(out, fs.LongTimeFormat, dt, fs, depth + 1);
                }
                break;
            }
            case '/':
                out += fs.DateSeparator;
                ++i;
                break;
            case ':':
                out += fs.TimeSeparator;
                ++i;
                break;
            default:
                // Copies the original byte, not the lowered one, so case and multi-byte characters
                // survive.
                out += p[i];
                ++i;
                break;
        }
    }
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, TDateTime dt, const TFormatSettings& fs) {
    std::string out;
    FormatInto(out, pattern, dt, fs, 0);
    return out;
}

std::string FormatDateTime(std::string_view pattern, TDateTime dt) {
    return FormatDateTime(pattern, dt, FormatSettings());
}

std::string DateToStr(TDateTime dt) {
    return FormatDateTime(FormatSettings().ShortDateFormat, dt);
}
std::string TimeToStr(TDateTime dt) {
    return FormatDateTime(FormatSettings().LongTimeFormat, dt);
}
std::string DateTimeToStr(TDateTime dt) {
    return FormatDateTime("c", dt);
}

// --- Parsing -------------------------------------------------------------------------------------

namespace {

// Returns false without moving i when no digit is there. The digit count is reported because
// ScanDate tells "24" from "0024" by it.
bool ReadNumber(std::string_view s, std::size_t& i, int& v, int& digits) {
    v = 0;
    digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Leading zeros do not count against the limit; a longer number saturates.
        if (v < 100000000)
            v = v * 10 + (s[i] - '0');
        else
            v = 999999999;
        ++digits;
        ++i;
    }
    return digits > 0;
}

void SkipBlanks(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
}

// Order of day, month and year in the short date format: "DMY", "MDY" or "YMD".
std::string DateOrder(const TFormatSettings& fs) {
    std::string order;
    for (char c : fs.ShortDateFormat) {
        char l = Lower(c);
        // Only the first occurrence of a letter counts, and it is kept in lower case, as ScanDate
        // compares it. "dd.MM.yyyy" gives "dmy"; a format lacking one of the three falls back to
        // that order.
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(static_cast<char>(l)) == std::string::npos)
            order += l;
    }
    return order.size() == 3 ? order : "dmy";
}

// Reads two or three numbers and leaves i behind them, so that a time may follow. On failure i may
// have moved.
bool ScanDate(std::string_view s, std::size_t& i, TDateTime& out, const TFormatSettings& fs) {
    SkipBlanks(s, i);
    int n[3] = {0, 0, 0};
    int len[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
        if (!ReadNumber(s, i, n[count], len[count])) return false;
        if (count == 2) {
            ++count;
            break;
        }
        if (i < s.size() && s[i] == fs.DateSeparator) {
            ++i;
            if (i >= s.size() || s[i] < '0' || s[i] > '9') {
                ++count;  // "31.12." leaves the year open
                break;
            }
        } else {
            ++count;
            break;
        }
    }
    // A lone number is no date. This also makes "14:30" fail here, so that TryStrToDateTime can
    // read it as a time.
    if (count < 2) return false;
    std::string order = DateOrder(fs);
    int y = 0, m = 0, d = 0, yearLen = 0;
    if (count == 2) {
        // Day and month only, in the order of the format without the year.
        std::string dm;
        for (char c : order)
            if (c != 'y') dm += c;
        d = dm[0] == 'd' ? n[0] : n[1];
        m = dm[0] == 'd' ? n[1] : n[0];
        y = YearOf(Date());
        // Keeps the century step below away from a year that is already complete.
        yearLen = 4;
    } else {
        for (int k = 0; k < 3; ++k) {
            if (order[static_cast<std::size_t>(k)] == 'd') d = n[k];
            if (order[static_cast<std::size_t>(k)] == 'm') m = n[k];
            if (order[static_cast<std::size_t>(k)] == 'y') {
                y = n[k];
                yearLen = len[k];
            }
        }
    }
    // The number of digits decides, not the value. With 2024 as the current year, "74" stays 2074,
    // while "80" becomes 2080 and then 1980; the range is 1975 to 2074.
    if (yearLen <= 2) {
        int current = YearOf(Date());
        int century = current - current % 100;
        y += century;
        if (y > current + 50) y -= 100;
        if (y <= current - 50) y += 100;
    }
    return TryEncodeDate(y, m, d, out);
}

// Hour and minute are required; seconds and their fraction are optional.
bool ScanTime(std::string_view s, std::size_t& i, TDateTime& out, const TFormatSettings& fs) {
    SkipBlanks(s, i);
    int h = 0, n = 0, sec = 0, ms = 0, len = 0;
    if (!ReadNumber(s, i, h, len)) return false;
    if (i < s.size() && s[i] == fs.TimeSeparator) {
        ++i;
        if (!ReadNumber(s, i, n, len)) return false;
        if (i < s.size() && s[i] == fs.TimeSeparator) {
            ++i;
            if (!ReadNumber(s, i, sec, len)) return false;
            if (i < s.size() && (s[i] == '.' || s[i] == fs.DecimalSeparator)) {
                ++i;
                // Milliseconds: the first three digits of the fraction count.
                std::size_t start = i;
                if (!ReadNumber(s, i, ms, len)) return false;
                // The number read only served to step over the digits. The value is rebuilt by
                // position, padded with zeros: "5" means 500 ms and "1239" means 123.
                ms = 0;
                for (std::size_t k = 0; k < 3; ++k)
                    ms = ms * 10 + (start + k < i ? s[start + k] - '0' : 0);
            }
        }
    } else {
        return false;
    }
    return TryEncodeTime(h, n, sec, ms, out);
}

// Trailing blanks are allowed. The position is a copy, so the caller can go on scanning from its
// own.
bool AtEnd(std::string_view s, std::size_t i) {
    SkipBlanks(s, i);
    return i == s.size();
}

}  // namespace

bool TryStrToDate(std::string_view s, TDateTime& out) {
    std::size_t i = 0;
    TDateTime d;
    if (!ScanDate(s, i, d, FormatSettings()) || !AtEnd(s, i)) return false;
    out = d;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& out) {
    std::size_t i = 0;
    TDateTime t;
    if (!ScanTime(s, i, t, FormatSettings()) || !AtEnd(s, i)) return false;
    out = t;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& out) {
    const auto& fs = FormatSettings();
    std::size_t i = 0;
    TDateTime d, t = 0;
    if (!ScanDate(s, i, d, fs)) {
        // The failed date scan may have moved the position, so the time is read from the start
        // again. A time alone gives a value on day 0.
        i = 0;
        if (!ScanTime(s, i, t, fs) || !AtEnd(s, i)) return false;
        out = t;
        return true;
    }
    // Whatever follows the date must be a complete time; with nothing after it, t stays 0,
    // midnight.
    if (!AtEnd(s, i)) {
        if (!ScanTime(s, i, t, fs) || !AtEnd(s, i)) return false;
    }
    // The time is subtracted before day 0, by the same rule as in EncodeDateTime.
    out = d >= 0 ? d + t : d - t;
    return true;
}

TDateTime StrToDate(std::string_view s) {
    TDateTime d;
    if (!TryStrToDate(s, d)) throw EConvertError("'" + std::string(s) + "' ist kein gültiges Datum");
    return d;
}

TDateTime StrToDateTime(std::string_view s) {
    TDateTime d;
    if (!TryStrToDateTime(s, d))
        throw EConvertError("'" + std::string(s) + "' ist kein gültiges Datum und Uhrzeit");
    return d;
}

}  // namespace rtl
