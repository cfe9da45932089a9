#pragma once
// Commands to the family's sibling programs: open a document, scroll to a line, create a
// document. The sibling program serves the topic "DDESERVERCONV_VARLO" under its own program
// name; when it is not running it is started from the running program's directory.

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

inline constexpr const char* kDdeTopic = "DDESERVERCONV_VARLO";
// The document program the document commands go to.
inline constexpr const char* kDdeDocumentProgram = "VARLO";

// Sends the lines to `programName` (a file name; the service is its name in capitals without
// extension). False without sending when `lines` is null. A failure shows the German message
// with the error code and writes "DDE.log" into the suite's temporary directory, as does every
// send while Ctrl is held down.
bool SendDdeCommands(std::string_view programName, const std::vector<std::string>* lines);

// "DOKUMENTOEFFNEN|<letter>|<number>" (or "DOKUMENTREADONLYOEFFNEN|..."), the extra lines, and
// "SCROLLTOLINEID|<id>" when `lineId` > 0, to the document program. Only kinds 1-5, 7 and 9 and
// numbers of 7 to 12 characters; a number with "|" or a line break, or an extra line with a
// line break, sends nothing. False when nothing was sent or the send failed.
bool DdeOpenDocument(int kind, std::string_view number, const std::vector<std::string>& extraLines,
                     bool readOnly, int lineId);

// "DOKUMENTNEU|<letter>|<address number>|<text>" to the document program: kinds 1-5, 7 and 9
// and an address number of exactly 5 characters. Line breaks in the text become blanks and "|"
// becomes "¦", so the text cannot add fields or lines of its own.
bool DdeNewDocument(int kind, std::string_view addressNr, std::string_view text);

// The lines the two calls above send (empty when they would send nothing); for the callers'
// tests and the log.
std::vector<std::string> DdeOpenDocumentLines(int kind, std::string_view number,
                                              const std::vector<std::string>& extraLines, bool readOnly,
                                              int lineId);
std::vector<std::string> DdeNewDocumentLines(int kind, std::string_view addressNr, std::string_view text);

}  // namespace runtime
