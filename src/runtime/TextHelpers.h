#pragma once
// Small text and path helpers of the suite runtime: trailing separators, accelerators,
// prefix search in lists, OEM text, single-line texts, quoted tokens, random codes,
// the letter salutation and colour blending.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "runtime/VrTypes.h"

namespace runtime {

// The trimmed path with the native separator appended when missing ("" becomes "/").
std::string IncludeBackslash(std::string_view path);
rtl::AnsiString IncludeBackslashAnsi(const rtl::AnsiString& path);
// The trimmed path without a trailing separator; a one-character path is kept.
std::string ExcludeBackslash(std::string_view path);
rtl::AnsiString ExcludeBackslashAnsi(const rtl::AnsiString& path);

// The caption without its first "&".
std::string RemoveAccelChar(std::string_view caption);

// The first item that begins with `text`; -1 when none or `text` is empty.
int IndexOfPrefix(const rtl::TStringList& list, std::string_view text, bool ignoreCase);
// The first item that begins with `text` (any case) and ends there or goes on with a blank.
int IndexOfPrefixWord(const rtl::TStringList& list, std::string_view text);
// IndexOfPrefix (any case) on each item cut before its first `separator` (when that stands
// after the first character).
int IndexOfPrefixPart(const rtl::TStringList& list, std::string_view text, char separator);

// Text of the OEM code page (850) as Windows-1252.
rtl::AnsiString OemToAnsiStr(std::string_view oem);

// One line of a multi-line text: a line end becomes " ¶ ". Line ends are CR LF, a lone CR or a
// lone LF (texts written here end lines with LF alone).
std::string LinesToPilcrowText(std::string_view text);
rtl::AnsiString LinesToPilcrowTextAnsi(const rtl::AnsiString& text);
inline std::string TextToSingleLine(std::string_view text) {
    return LinesToPilcrowText(text);
}

// The text from `cursor` (0-based byte index) up to the next `separator` outside quotes; the
// cursor moves past the separator. With a quote character (0 for none) a token longer than one
// character loses a leading and a trailing quote and doubled quotes become single. Empty once
// the cursor is at the end.
std::string ExtractQuotedToken(std::string_view text, std::size_t& cursor, char separator, char quote = '"');
rtl::AnsiString ExtractQuotedTokenAnsi(const rtl::AnsiString& text, std::size_t& cursor, char separator,
                                       char quote = '"');

// `n` characters from 0-9 and A-Z.
std::string RandomCodeText(int n);

// "Sehr geehrter Herr Meier", "Sehr geehrte Frau Meier", "Sehr geehrte Damen und Herren",
// or the address's own letter salutation when it has one.
std::string SalutationText(const TAdressenRec& address);

// A colour as the suite stores it: 0x00BBGGRR.
using TColor = std::uint32_t;
// percent 100 gives `first`; else each channel Round(p * first + (1 - p) * second), p = percent / 100.
TColor BlendColors(TColor first, TColor second, int percent);

}  // namespace runtime
