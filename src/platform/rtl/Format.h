#pragma once
// Number formatting with the process's one FormatSettings (German by default, fixed
// at start and never taken from the C locale), the platform's Format, and the
// invariant number text of the XML files.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/rtl/Text.h"

namespace rtl {

struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '.';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd.mm.yyyy";
    std::string LongDateFormat = "dddd, d. mmmm yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string CurrencyString = "€";
    int CurrencyDecimals = 2;
    std::string ShortMonthNames[12] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    std::string LongMonthNames[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    std::string ShortDayNames[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    std::string LongDayNames[7] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                   "Donnerstag", "Freitag", "Samstag"};
};

// The process's settings. They stay as they are while the program runs; only tests
// change them (and put them back).
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& fs);
TFormatSettings GermanFormatSettings();

// --- Format ---------------------------------------------------------------------------
// One argument of Format: an integer, a float, a text (UTF-8) or a pointer.
class FormatArg {
  public:
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) FormatArg(T v)
        : v_(static_cast<std::int64_t>(v)) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) FormatArg(T v)
        : v_(static_cast<std::uint64_t>(v)) {}
    FormatArg(bool v) : v_(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : v_(v) {}
    FormatArg(float v) : v_(static_cast<double>(v)) {}
    FormatArg(long double v) : v_(static_cast<double>(v)) {}
    FormatArg(const char* s) : v_(std::string(s ? s : "")) {}
    FormatArg(std::string_view s) : v_(std::string(s)) {}
    FormatArg(const std::string& s) : v_(s) {}
    FormatArg(const AnsiString& s) : v_(s.ToUtf8()) {}
    FormatArg(const void* p) : v_(p) {}

    using Value = std::variant<std::int64_t, std::uint64_t, double, std::string, const void*>;
    const Value& Get() const { return v_; }

  private:
    Value v_;
};

// The platform's Format: "%" ["index:"] ["-"] [width] ["." precision] type, with "*"
// for width or precision taken from the arguments. Types: d u x (upper-case hex)
// e f g n m s p and "%%". A missing or mistyped argument raises EConvertError.
std::string FormatV(std::string_view fmt, std::span<const FormatArg> args, const TFormatSettings& fs);
inline std::string FormatV(std::string_view fmt, std::span<const FormatArg> args) {
    return FormatV(fmt, args, FormatSettings());
}
template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatV(fmt, std::span<const FormatArg>(list, sizeof...(Args)));
}

// --- Floats -----------------------------------------------------------------------------------
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// General format with 15 significant digits and the decimal separator of the settings.
std::string FloatToStr(double v);
std::string FloatToStr(double v, const TFormatSettings& fs);
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);
// Picture formats with "0", "#", ".", "," and literal text, up to three sections ";".
std::string FormatFloat(std::string_view pattern, double v);
// Strict: optional blanks around, a sign, digits with the settings' decimal separator,
// an optional exponent; nothing else.
bool TryStrToFloat(std::string_view s, double& out);
bool TryStrToFloat(std::string_view s, double& out, const TFormatSettings& fs);
double StrToFloat(std::string_view s);  // EConvertError
double StrToFloatDef(std::string_view s, double def);
// Digits, "-" and either "," or "." as the decimal separator; every other character is
// skipped. Gives 0 when nothing of a number remains.
double StrToFloatLenient(std::string_view s);

// --- Invariant number text (XML) ----------------------------------------------------------
// General format, up to 15 significant digits, "." and no grouping: 12.5 -> "12.5", 3 -> "3".
std::string FloatToXmlText(double v);
// Only a complete number ("." separator, optional sign and exponent) is accepted.
bool XmlTextToFloat(std::string_view s, double& out);

}  // namespace rtl
