#pragma once
// The vocabulary of the report engine: type codes of defined values, result codes, the text
// encodings in which hosts hand values over, and how the engine shows such a value on a page.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace report {

// Type codes of a defined value. The date codes share the family bit kTypeDate.
constexpr std::uint32_t kTypeRtf = 0x01000000;
constexpr std::uint32_t kTypeBool = 0x02000000;
constexpr std::uint32_t kTypeDate = 0x04000000;
constexpr std::uint32_t kTypeDateDays = 0x04000002;  // day number since 30.12.1899, fraction = time
constexpr std::uint32_t kTypeDateYmd = 0x04000007;   // "yyyymmdd"
constexpr std::uint32_t kTypeNumber = 0x08000000;
constexpr std::uint32_t kTypeText = 0x10000000;
// Every type but RTF: the filter of a variable list that leaves out rich text.
constexpr std::uint32_t kTypeMaskNoRtf = 0x1E000000;

// True when `type` belongs to the family of `mask` (kTypeDate matches both date codes).
bool TypeMatches(std::uint32_t type, std::uint32_t mask);
// "text", "number", "date", "datetime", "bool", "rtf" (the names of the project format).
std::string TypeName(std::uint32_t type);
// The type of a name of TypeName; 0 for an unknown name.
std::uint32_t TypeFromName(std::string_view name);

// The key under which a name is found: the name itself, or its upper case (CP1252's letters)
// when names are compared without regard to case.
std::string NameKey(std::string_view name, bool caseSensitive);

// Result codes. 0 and above: done. The engine's own failures lie in -1000 ... -1099, apart
// from the codes hosts give their own meaning (such as -22, -200 and -210).
constexpr int kOk = 0;
constexpr int kCancelled = -99;
constexpr int kErrProjectMissing = -1001;     // the project file does not exist
constexpr int kErrProjectInvalid = -1002;     // not a project of this engine, or unreadable
constexpr int kErrNoLastRecord = -1003;       // the job passed the record cap without a last record
constexpr int kErrNoProgress = -1004;         // a fields call defined nothing and set no last record
constexpr int kErrFormatUnavailable = -1005;  // the target is not among the available formats
constexpr int kErrTargetNotAllowed = -1006;   // the target is not among the allowed ones
constexpr int kErrNoExportFile = -1007;       // an export without "Export.File"
constexpr int kErrWriteFailed = -1008;        // the output file could not be written
constexpr int kErrExpression = -1009;         // an expression of the project does not evaluate
constexpr int kErrNoPrinter = -1010;          // no printer to print on
constexpr int kErrNotInJob = -1011;           // a call that needs a running job
constexpr int kErrBadName = -1012;            // a define call with an empty name
constexpr int kErrBusy = -1013;               // a job was started inside a running one

// The text of a result code for messages and logs ("" for success and unknown codes).
std::string ResultText(int code);

// --- Encodings in which hosts hand values over ---------------------------------------------------
// Fixed point with five decimals, "." as separator, no grouping, whatever the locale:
// 12.5 -> "12.50000", -3 -> "-3.00000".
std::string EncodeNumber(double value);
// "yyyymmdd" of the day; "" when the value is no valid date of the calendar.
std::string EncodeDateYmd(rtl::TDateTime value);
// The day number with its fraction, as EncodeNumber.
std::string EncodeDateDays(rtl::TDateTime value);
std::string EncodeBool(bool value);

// Reads a number of EncodeNumber's form (also without decimals); false when it is none.
bool DecodeNumber(std::string_view text, double& value);

// --- Showing a value ---------------------------------------------------------------------------
// The text a value of the given type shows on a page: numbers with `decimals` places and ","
// (decimals < 0: as few as needed), dates "dd.mm.yyyy" (a day number with a time adds "hh:nn"),
// booleans "Ja"/"Nein", RTF as its plain text. Text that does not decode shows as it is.
std::string DisplayText(std::string_view value, std::uint32_t type, int decimals = -1);
// `text` with every run of "@" that could form the mark "@@" cut to one "@". Fax and mail printer
// drivers read commands between "@@" marks from the printed page; a value must not add one.
std::string NoDriverMarks(std::string text);
// The plain text of an RTF text: groups of destinations, control words and braces removed,
// \par and \line as line breaks, \'hh as the CP1252 character.
std::string RtfToPlainText(std::string_view rtf);

}  // namespace report
