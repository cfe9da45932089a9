#pragma once
// TDateTime: days since 30.12.1899 as a double, the fraction is the time of day
// (for dates before that day the value is negative and the fraction still counts
// forward from midnight). All "now" and "today" come from one clock that tests can set.

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace rtl {

using TDateTime = double;
struct TFormatSettings;
const TFormatSettings& FormatSettings();

constexpr double MSecsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
TDateTime EncodeDate(int year, int month, int day);  // EConvertError on an invalid date
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec = 0);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime dt);
int YearOf(TDateTime dt);
// The date part (midnight) and the time part.
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
TDateTime IncMonth(TDateTime dt, int months);
TDateTime IncDay(TDateTime dt, int days);

// Local time <-> TDateTime.
TDateTime UnixToDateTime(std::time_t t);
std::time_t DateTimeToUnix(TDateTime dt);

// --- The clock ---------------------------------------------------------------------------
TDateTime Now();
TDateTime Date();
TDateTime Time();
// Tests fix the clock or give it a function; ResetClock returns to the system clock.
void SetClock(std::function<TDateTime()> clock);
void SetFixedClock(TDateTime dt);
void ResetClock();
// Milliseconds of a monotonic clock (the platform's GetTickCount).
unsigned long long TickCount();

// --- Text -------------------------------------------------------------------------------------
// Patterns: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz, "c" (short date
// and, when not midnight, long time), "ddddd" (short date), "tt" (long time), "t"
// (short time), "/" and ":" for the separators, text in '...' or "..." literally.
// "m"/"mm" right after an hour is the minute.
std::string FormatDateTime(std::string_view pattern, TDateTime dt);
std::string FormatDateTime(std::string_view pattern, TDateTime dt, const TFormatSettings& fs);
std::string DateToStr(TDateTime dt);
std::string TimeToStr(TDateTime dt);
// Short date, then the long time unless the time is exactly midnight.
std::string DateTimeToStr(TDateTime dt);
// Reads a date in the short date order (day, month, year for the German settings) with
// the date separator; a two-digit year is put into the century that brings it within
// 50 years of the current year; a missing year is the current one.
bool TryStrToDate(std::string_view s, TDateTime& out);
bool TryStrToTime(std::string_view s, TDateTime& out);
bool TryStrToDateTime(std::string_view s, TDateTime& out);
TDateTime StrToDate(std::string_view s);      // EConvertError
TDateTime StrToDateTime(std::string_view s);  // EConvertError

}  // namespace rtl
