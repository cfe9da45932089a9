/*
 * Turns engine error codes into short messages and system error numbers into detail text.
 * ErrorText looks a code up in kTexts, and OsErrorDetail makes the text that goes with code 9000.
 * The table is fixed at compile time, so nothing here needs initialising or locking. The messages
 * are CP1252 bytes; a literal has to be split after a \x escape when the next letter is a
 * hexadecimal digit, as in \xE4 followed by "digt", since the escape would otherwise take in the
 * d.
 */
#include "platform/xbase/Errors.h"

#include <cstdio>
#include <utility>

namespace xbase {

namespace {
// German texts in CP1252: "ü" is \xFC.
constexpr std::pair<int, std::string_view> kTexts[] = {
    {400, "APPEND FROM: Feldtypen sind unterschiedlich"},
    {500, "APPEND FROM: keine gleichnamigen Felder in Quell- und Zieldatei"},
    {600, "Die Datenbank konnte nicht erstellt werden."},
    {700,
     "DBF-Header ung\xFCltig oder besch\xE4"
     "digt"},
    {750, "Exklusiv-Mode erforderlich"},
    {775, "Dialog wird bereits benutzt"},
    {800, "INDEX-Formatfehler"},
    {900, "MEMO-Formatfehler"},
    {1000, "Field addition attempt to existing table"},
    {1100, "Field extent exceeded"},
    {1200, "Field extent not defined"},
    {1300, "Field name characters invalid"},
    {1400, "Field name duplicated"},
    {1500, "Field not found"},
    {1600, "File creation error"},
    {1700, "File or record lock error"},
    {1800, "File open error"},
    {1900, "File open mode invalid"},
    {2000, "File opened for read only"},
    {2100, "File read error"},
    {2200, "File seek error"},
    {2300, "File seek error (zero length)"},
    {2400, "File unlock error"},
    {2500, "File write error"},
    {2600, "File write error (invalid record number)"},
    {2700, "Invalid child work area"},
    {2800, "Invalid data type specified during replacement"},
    {2900, "Invalid date"},
    {2950, "Invalid DOS file handle detected in lock attempt."},
    {2980, "Invalid memo block size"},
    {3000, "Invalid record length for WINDOWS"},
    {3100, "Invalid record number"},
    {3200, "Invalid work area"},
    {3300, "Locate expression not defined"},
    {3400, "Maximum files exceeded (MAX 250) in current task"},
    {3500, "Maximum tasks exceeded (24)"},
    {3600, "Memo field reference required"},
    {3700, "Memo maximum length (65534) exceeded"},
    {3800, "Memo memory allocation error"},
    {3900, "Memo write error"},
    {4100, "Memory allocation error (WINDOWS)"},
    {4200, "Memory deallocation error"},
    {4300, "Order close error"},
    {4400, "Order file read error"},
    {4500, "Order head read error"},
    {4600, "Order key block size error"},
    {4650, "Order key delete failure"},
    {4700, "Order key does not match expression"},
    {4750, "Order key insert failure"},
    {4800, "Order key length maximum exceeded"},
    {4900, "Order key pointer invalid"},
    {5000, "Order key skip error"},
    {5050, "Order key zero length"},
    {5100, "Order keys block read error"},
    {5200, "Order keys in block exceeded"},
    {5300, "Order positioning error (bottom)"},
    {5400, "Order positioning error (top)"},
    {5500, "Order read error during key insertion"},
    {5600, "Order root block seek error"},
    {5700, "Order select area invalid"},
    {5800, "Order sort out of memory"},
    {5900, "SDExxx DLL load error"},
    {6000, "SDExxx DLL not found"},
    {6100, "SDE type invalid"},
    {6200, "SDE type mismatch"},
    {6215, "Scope low value must be less than or equal to high value"},
    {6240, "Der Datensatz wird gerade bearbeitet."},
    {6250, "Der Datensatz wird gerade bearbeitet."},
    {6300, "xBase expression alias name not found"},
    {6400, "xBase expression contains unsupported function"},
    {6500, "xBase expression error: length"},
    {6600, "xBase expression error: number of parameters"},
    {6700, "xBase expression error: type"},
    {6800, "xBase expression evaluation error"},
    {6900, "xBase expression incomplete"},
    {7000, "xBase expression maximum parameters exceeded"},
    {7100, "xBase expression number of delimiters invalid"},
    {7200, "xBase expression operator invalid"},
    {7300, "xBase expression parameter invalid (date)"},
    {7400, "xBase expression parameter invalid"},
    {7500, "xBase expression parentheses mismatched"},
    {7600, "xBase expression string delimiter missing"},
    {7700, "xBase expression type mismatch within function params"},
    {7800, "xBase expression type must evaluate as LOGICAL"},
    {9000, "Windows meldet folgenden Fehler beim Zugriff auf die Datenbank:"},
};
}  // namespace

// Linear search from the top; the order of kTexts doesn't matter, but with two entries for one
// code the first would win. The view points to a string literal and stays valid for the whole run.
// 1700 gives "File or record lock error".
std::string_view ErrorText(int code) {
    for (const auto& [c, text] : kTexts) {
        if (c == code) return text;
    }
    // No entry, for instance code 0 or 1: the view is empty with a null data pointer, so test
    // empty() before using it. Environment::Report passes such a code on with engineText null.
    return {};
}

// Writes hexadecimal without prefix or padding: 32, the sharing violation, becomes "20", and 0
// becomes "0".
std::string OsErrorDetail(int osError) {
    // A 32-bit value needs at most eight digits and the NUL.
    char buf[16];
    // %X takes an unsigned argument; the cast turns a negative number into its two's complement,
    // so -1 gives "FFFFFFFF".
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(osError));
    return buf;
}

}  // namespace xbase
