#pragma once
// Document kinds as letters and identifier characters, and the conversion between stored
// document keys and the numbers users see through a kind's number mask.
//
// Keys: the 8-character form (kind letter, year code, month or group code, digits, optional
// suffix letter) and the 12-character form (kind letter, "ZZ", two-digit year, two-digit month
// or group, four digits, optional suffix letter). The 8-character year code ends with "Z"
// (2025); a number of a later year is written in the 12-character form, whatever the option
// says, so no key ever carries a year character beyond "Z". Every old key is still read.
//
// Masks: "j" one year digit, "jj" two, "mm" month, "gg" group 00-35, a run of "n" the running
// number, "b" an optional suffix letter; every other character is literal.

#include <string>
#include <string_view>

#include "platform/rtl/Text.h"
#include "runtime/VrTypes.h"

namespace runtime {

// The fixed infix of 12-character keys.
extern const char* const DokNrInfix12;

// Number prefix letter of each kind; 0 where a kind has none.
extern const char DokTypLetters[kAllDokTypCount];

// The kind as one base-36 character: "0"+kind for 0-9, "A"+kind-10 above.
char DokTypLetter(int kind);
// The kind of a base-36 character (any case); 0 for anything else or a value of 39 and more.
int DokTypFromIdChar(char32_t c);
// The number prefix letter of a kind, 0 when it has none.
char DokTypPrefixLetter(int kind);
// The highest kind (38 down to 1) whose prefix letter is `letter`; 0 when none.
int DokTypOfLetter(char32_t letter);
int DokTypOfLetterAnsi(char letter);

std::string DokNrKeyToDisplay(std::string_view key, std::string_view mask);
rtl::AnsiString DokNrKeyToDisplayAnsi(const rtl::AnsiString& key, const rtl::AnsiString& mask);

// The stored key of a typed number; the key form follows UseDokName_12 and the last
// 8-character key of the kind (the suite context), and the year rule above. Empty when the text
// does not fit the mask: another length, year, month or group not in digits, a month past 12.
std::string DokNrDisplayToKey(int kind, std::string_view typed, std::string_view mask);
rtl::AnsiString DokNrDisplayToKeyAnsi(int kind, const rtl::AnsiString& typed, const rtl::AnsiString& mask);
// The same with the option values given (the current year comes from the clock).
std::string DokNrDisplayToKey(int kind, std::string_view typed, std::string_view mask, bool useDokName12,
                              std::string_view lastDokName8);

// A 7- or 8-character key in the 12-character form; other keys unchanged.
std::string DokNrKeyTo12(std::string_view key);
// A calculation key: "K" and a document key followed by three more characters.
bool IsDokNrKey(std::string_view text);

// The 8-character year code of a year: "0"-"9" for 1990-1999, "A"-"Z" for 2000-2025.
// False for any other year: such a number needs the 12-character form.
bool DokNrYearCode8(int year, char& code);
// The year of a one-digit year typed in a mask, seen from `currentYear`: the next year when it
// is that year's last digit, else the latest year not after `currentYear` with that digit.
int YearOfDigit(int digit, int currentYear);

}  // namespace runtime
