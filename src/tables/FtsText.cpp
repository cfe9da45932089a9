/*
 * Turns text into the key form of the full-text indexes in one pass over its bytes. Digit runs are
 * taken out whole first, and a switch maps the remaining bytes one at a time. Whether a blank is
 * kept depends on the next byte of the input, not on what was already written. For example "Str.
 * 5" becomes "STRp n5n".
 */
#include "tables/FtsText.h"

#include "platform/rtl/Text.h"

namespace tables {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::string NormalizeFTSText(std::string_view s, bool wildcards) {
    std::string out;
    out.reserve(s.size() + 8);
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        bool runStart = IsDigit(c) || (wildcards && c == '*' && i + 1 < s.size() && IsDigit(s[i + 1]));
        if (runStart) {
            // A digit run, with a star directly before or after it counted in.
            std::size_t j = i;
            // A star can stand here with `wildcards` only, as runStart has tested: "*12*" becomes
            // "n*12*n".
            if (s[j] == '*') ++j;
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            if (wildcards && j < s.size() && s[j] == '*') ++j;
            out += 'n';
            out.append(s.substr(i, j - i));
            out += 'n';
            i = j;
            continue;
        }
        switch (static_cast<unsigned char>(c)) {
            case ' ': {
                // Of several blanks the last one before other text is kept: "A  B" gives "A B",
                // and trailing blanks vanish.
                bool nextBlankOrEnd = i + 1 >= s.size() || s[i + 1] == ' ';
                if (!nextBlankOrEnd) out += ' ';
                break;
            }
            case '*': {
                if (wildcards) {
                    out += '*';
                } else {
                    bool nextBlankOrEnd = i + 1 >= s.size() || s[i + 1] == ' ';
                    if (!nextBlankOrEnd) out += ' ';
                }
                break;
            }
            case ',':
            case '.':
            case ':':
                out += 'p';
                break;
            case '-':
            case '/':
            case '\\':
                out += 's';
                break;
            case 0xC4:
            case 0xE4:
                out += "AE";
                break;
            case 0xD6:
            case 0xF6:
                out += "OE";
                break;
            case 0xDC:
            case 0xFC:
                out += "UE";
                break;
            case 0xDF:
                out += "SS";
                break;
            default:
                out += static_cast<char>(rtl::UpperByte1252(static_cast<std::uint8_t>(c)));
                break;
        }
        ++i;
    }
    return out;
}

}  // namespace tables
