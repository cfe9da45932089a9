/*
 * Converts document numbers between the stored key and the form a mask shows, and maps document
 * kinds to characters and back. Both directions first locate the placeholders of the mask. Reading
 * a key copies the mask and overwrites its placeholders from left to right; writing parses the
 * typed text into its parts and passes them to the writer for the 8- or the 12-character form.
 * Apart from the short overload, which asks the suite context for its options, and one-digit
 * years, which need the clock, results depend on the arguments alone.
 */
#include "runtime/DokNr.h"

#include "platform/rtl/DateTime.h"
#include "runtime/SuiteContext.h"

namespace runtime {

const char* const DokNrInfix12 = "ZZ";

const char DokTypLetters[kAllDokTypCount] = {'P', 'A', 'B', 'R', 'S', 'G', 'N', 'L', 0,   'X', 'M', 'Z', 0,
                                             'V', 'E', 'U', 'H', 'T', 'E', 'F', 'K', 'C', 0,   0,   0,   0,
                                             0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};

char DokTypLetter(int kind) {
    if (kind < 10) return static_cast<char>('0' + kind);
    return static_cast<char>('A' + kind - 10);
}

int DokTypFromIdChar(char32_t c) {
    int v;
    if (c >= U'0' && c <= U'9')
        v = static_cast<int>(c - U'0');
    else if (c >= U'A' && c <= U'Z')
        v = static_cast<int>(c - U'A') + 10;
    else if (c >= U'a' && c <= U'z')
        v = static_cast<int>(c - U'a') + 10;
    else
        return 0;
    return v < kAllDokTypCount ? v : 0;
}

char DokTypPrefixLetter(int kind) {
    if (kind < 0 || kind >= kAllDokTypCount) return 0;
    return DokTypLetters[kind];
}

// Searches from the top because letters repeat: "E" stands at 14 and 18 and gives 18. The zero
// check comes first, as kinds without a letter hold 0 and would otherwise match.
int DokTypOfLetter(char32_t letter) {
    if (letter == 0) return 0;
    for (int i = kAllDokTypCount - 1; i >= 1; --i)
        if (static_cast<char32_t>(static_cast<unsigned char>(DokTypLetters[i])) == letter) return i;
    return 0;
}

int DokTypOfLetterAnsi(char letter) {
    // The cast keeps characters above 127 from turning negative and widening into a huge code.
    return DokTypOfLetter(static_cast<unsigned char>(letter));
}

namespace {

// Masks and keys are indexed by code point, so a non-ASCII literal in a mask takes one place, not
// several.
std::u32string ToU32(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
        out += rtl::Utf8Next(s, i);
    return out;
}

std::string ToU8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        rtl::Utf8Append(out, c);
    return out;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// Plain A-Z only, so a suffix accepted by this test can later be narrowed to one char without
// loss.
bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
char32_t Digit(int d) {
    return static_cast<char32_t>(U'0' + d);
}

// The first occurrences of the placeholders of a mask (0-based, npos when absent).
struct MaskPlaces {
    std::size_t jj, j, mm, gg, b, nStart, nLength;
    bool HasYear() const { return jj != npos || j != npos; }
    static constexpr std::size_t npos = std::u32string::npos;
};

// The search is case-sensitive, so a capital "N" or "B" in a mask stays literal. For "jjmm-nnnn"
// it finds jj at 0, mm at 2 and an n-run at 5 of length 4. A single j is looked for only when
// there is no "jj".
MaskPlaces ParseMask(const std::u32string& m) {
    MaskPlaces p{};
    p.jj = m.find(U"jj");
    p.j = p.jj == MaskPlaces::npos ? m.find(U'j') : MaskPlaces::npos;
    p.mm = m.find(U"mm");
    p.gg = m.find(U"gg");
    p.b = m.find(U'b');
    p.nStart = m.find(U'n');
    p.nLength = 0;
    if (p.nStart != MaskPlaces::npos)
        while (p.nStart + p.nLength < m.size() && m[p.nStart + p.nLength] == U'n')
            ++p.nLength;
    return p;
}

// Two digits of a code character of the 8-character form: 0-9, A-J 10-19, K-T 20-29, U-Z 30-35.
bool GroupDigits(char32_t c, char32_t& d1, char32_t& d2) {
    int v;
    if (IsDigit(c))
        v = static_cast<int>(c - U'0');
    else if (IsUpper(c))
        v = static_cast<int>(c - U'A') + 10;
    else
        return false;
    d1 = Digit(v / 10);
    d2 = Digit(v % 10);
    return true;
}

// Two digits of an 8-character year code: a digit d is 199d, a letter from "A" on counts the
// years from 2000 (characters past "Z", written by older programs for 2026 on, keep counting).
bool YearDigits(char32_t c, char32_t& d1, char32_t& d2) {
    if (IsDigit(c)) {
        d1 = U'9';
        d2 = c;
        return true;
    }
    if (c < U'A' || c > U'A' + 99) return false;
    const int v = static_cast<int>(c - U'A');
    d1 = Digit(v / 10);
    d2 = Digit(v % 10);
    return true;
}

// Thrown and caught inside DokNrKeyToDisplay to stop at a missing or unreadable character.
struct ConversionFailed {};

}  // namespace

// The "K" takes the place of the kind letter, so the year code is at index 1 and the month code at
// index 2. Without the three extra characters, lengths 10-11 leave a 7- or 8-character key and
// 12-15 leave 9 to 12. Later characters are not checked.
bool IsDokNrKey(std::string_view text) {
    const std::size_t n = text.size();
    if (n == 10 || n == 11) {
        // The year code A-Z, or one of the characters past "Z" that older programs wrote for
        // 2026 to 2030 ("[" to "_"), so that their keys are still recognised.
        const char c = text[2];
        return text[0] == 'K' && text[1] >= 'A' && text[1] <= '_' &&
               ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'C'));
    }
    if (n >= 12 && n <= 15) {
        if (text[0] != 'K' || text.substr(1, 2) != DokNrInfix12) return false;
        for (std::size_t i = 3; i < 7; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return true;
    }
    return false;
}

// With the mask "jjmm-nnnnb", "RZC0042B" becomes "2512-0042B": Z is year 25, C is month 12, the
// digits fill the run and B is the suffix.
std::string DokNrKeyToDisplay(std::string_view key, std::string_view mask) {
    std::u32string s = ToU32(rtl::UpperCase(rtl::Trim(key)));
    if (IsDokNrKey(ToU8(s))) s.resize(s.size() - 3);
    const long len = static_cast<long>(s.size());
    const bool rule8 = len == 7 || len == 8;
    const bool rule12 = len >= 9 && len <= 12;
    if (mask.empty() || (!rule8 && !rule12)) return ToU8(s);

    long p = len;
    // The 0-based index of the blank equals the 1-based index of the character before it, so p
    // marks the last character that counts.
    if (std::size_t blank = s.find(U' '); blank != std::u32string::npos) p = static_cast<long>(blank);
    // The result starts as the mask itself, which is why literals need no handling.
    std::u32string r = ToU32(mask);
    const MaskPlaces m = ParseMask(r);
    long q = 2;  // 1-based index of the next code character of s
    auto at = [&](long i) -> char32_t {
        if (i < 1 || i > len) throw ConversionFailed{};
        return s[static_cast<std::size_t>(i - 1)];
    };
    try {
        if (rule8) {
            // In this form a year code is skipped only if the mask has a year; without one the
            // next code starts right after the kind letter.
            if (m.HasYear()) {
                char32_t d1, d2;
                if (!YearDigits(at(q), d1, d2)) throw ConversionFailed{};
                if (m.jj != MaskPlaces::npos) {
                    r[m.jj] = d1;
                    r[m.jj + 1] = d2;
                } else {
                    r[m.j] = d2;
                }
                ++q;
            }
            if (m.mm != MaskPlaces::npos && q < p) {
                const char32_t c = at(q);
                // October to December are stored as A to C, so "B" gives "11".
                if (c >= U'A' && c <= U'C') {
                    r[m.mm] = U'1';
                    r[m.mm + 1] = U'0' + (c - U'A');
                } else {
                    r[m.mm] = U'0';
                    r[m.mm + 1] = c;
                }
                ++q;
            }
            if (m.gg != MaskPlaces::npos && q < p) {
                char32_t d1, d2;
                if (!GroupDigits(at(q), d1, d2)) throw ConversionFailed{};
                r[m.gg] = d1;
                r[m.gg + 1] = d2;
                ++q;
            }
        } else {
            // Steps over the infix, so that q stands on the first year digit.
            if (at(2) == U'Z' && at(3) == U'Z') q = 4;
            if (m.jj != MaskPlaces::npos) {
                const char32_t c1 = at(q);
                r[m.jj] = c1 == U'~' ? U'9' : c1;
                r[m.jj + 1] = at(q + 1);
            } else if (m.j != MaskPlaces::npos) {
                r[m.j] = at(q + 1);
            }
            // This form always carries two year digits, so they are passed over even when the mask
            // shows no year.
            q += 2;
            const std::size_t month = m.mm != MaskPlaces::npos ? m.mm : m.gg;
            // Without a month in the mask the running number may reach into the month's place.
            if (month != MaskPlaces::npos) {
                r[month] = at(q);
                r[month + 1] = at(q + 1);
                q += 2;
            }
        }
        if (m.nLength > 0) {
            // Starts at the last digit, stepping back over a suffix letter.
            long src = p;
            while (src >= 1 && !IsDigit(s[static_cast<std::size_t>(src - 1)]))
                --src;
            // Filled from the right and never from before q, so codes already used do not reappear
            // as digits. "RZZ26010042" under "jjmm-nnnnn" has four digits left for five places and
            // gives "2601-00042".
            for (std::size_t k = m.nStart + m.nLength; k-- > m.nStart;) {
                if (src >= q) {
                    r[k] = at(src);
                    --src;
                } else {
                    r[k] = U'0';
                }
            }
        }
        // Must stay last: erasing the unused suffix place shifts what follows and would make the
        // stored mask positions wrong.
        if (m.b != MaskPlaces::npos) {
            const char32_t last = p >= 1 ? s[static_cast<std::size_t>(p - 1)] : U' ';
            if (IsUpper(last))
                r[m.b] = last;
            else
                r.erase(m.b, 1);
        }
    } catch (const ConversionFailed&) {
        // What was built so far stands.
    }
    return ToU8(r);
}

rtl::AnsiString DokNrKeyToDisplayAnsi(const rtl::AnsiString& key, const rtl::AnsiString& mask) {
    return rtl::AnsiString(DokNrKeyToDisplay(key.ToUtf8(), mask.ToUtf8()));
}

// On false the code is left unset, so callers must test the result before using it.
bool DokNrYearCode8(int year, char& code) {
    if (year >= 1990 && year <= 1999) {
        code = static_cast<char>('0' + (year - 1990));
        return true;
    }
    if (year >= 2000 && year <= 2025) {
        code = static_cast<char>('A' + (year - 2000));
        return true;
    }
    return false;
}

int YearOfDigit(int digit, int currentYear) {
    // Seen from 2026, digit 7 is 2027, 6 is 2026 and 8 is 2018. The + 10 in the next line keeps
    // the remainder from going negative.
    if (digit == (currentYear + 1) % 10) return currentYear + 1;
    return currentYear - ((currentYear % 10 - digit + 10) % 10);
}

namespace {

// The typed number prepared for the writers: the suffix blank inserted and its parts read.
struct TypedNumber {
    bool fits = false;
    int year = 0;                // 0 when the mask has no year
    std::u32string yearDigits;   // two digits
    int month = -1;              // month or group number, -1 when the mask has neither
    std::u32string monthDigits;  // two digits
    std::u32string run;          // the typed characters of the n-run
    char32_t suffix = U' ';
};

// Every early return leaves fits false, even if some parts are already filled in, so the caller
// must test it first.
TypedNumber ReadTyped(std::u32string t, const std::u32string& mask, const MaskPlaces& m) {
    TypedNumber n;
    // Puts a blank where the suffix was left out, so that typed text and mask line up: "2512-0042"
    // under "jjmm-nnnnb" grows from 9 to 10 characters.
    if (m.b != MaskPlaces::npos && (m.b >= t.size() || !IsUpper(t[m.b])))
        t.insert(std::min(m.b, t.size()), 1, U' ');
    // Equal lengths make every mask position a valid index into the text, which the reads below
    // rely on. Literal places count for the length only; their characters are not compared.
    if (t.size() != mask.size()) return n;
    auto twoDigits = [&t](std::size_t at, std::u32string& out) {
        if (!IsDigit(t[at]) || !IsDigit(t[at + 1])) return -1;
        out = t.substr(at, 2);
        return static_cast<int>((t[at] - U'0') * 10 + (t[at + 1] - U'0'));
    };
    if (m.jj != MaskPlaces::npos) {
        const int v = twoDigits(m.jj, n.yearDigits);
        if (v < 0) return n;
        // A leading 9 means the 1990s, as in the 8-character year code: "97" is 1997 and "26" is
        // 2026.
        n.year = n.yearDigits[0] == U'9' ? 1900 + v : 2000 + v;
    } else if (m.j != MaskPlaces::npos) {
        if (!IsDigit(t[m.j])) return n;
        int y, mo, d;
        rtl::DecodeDate(rtl::Date(), y, mo, d);
        n.year = YearOfDigit(static_cast<int>(t[m.j] - U'0'), y);
        // Taken from the resolved year, because the 12-character form needs two digits where only
        // one was typed.
        n.yearDigits = {Digit(n.year % 100 / 10), Digit(n.year % 10)};
    }
    const std::size_t month = m.mm != MaskPlaces::npos ? m.mm : m.gg;
    if (month != MaskPlaces::npos) {
        n.month = twoDigits(month, n.monthDigits);
        // A month past 12 would get a code that reads back as another number.
        if (n.month < 0 || n.month > (m.mm != MaskPlaces::npos ? 12 : 35)) return n;
    }
    if (m.nLength > 0) n.run = t.substr(m.nStart, m.nLength);
    if (m.b != MaskPlaces::npos) n.suffix = t[m.b];
    n.fits = true;
    return n;
}

// Writes the run right-aligned into key[from..], never over the codes before `from`.
void WriteRun(std::string& key, std::size_t from, const std::u32string& run) {
    std::size_t pos = key.size();
    for (std::size_t k = run.size(); k-- > 0 && pos > from;) {
        --pos;
        const char32_t c = run[k];
        key[pos] = c < 0x80 ? static_cast<char>(c) : '0';
    }
}

std::string Writer8(int kind, const TypedNumber& n, const MaskPlaces& m) {
    std::string key;
    if (char letter = DokTypPrefixLetter(kind)) key += letter;
    if (m.HasYear()) {
        char code;
        if (!DokNrYearCode8(n.year, code)) return {};
        key += code;
    }
    if (n.month >= 0)
        key += n.month < 10 ? static_cast<char>('0' + n.month) : static_cast<char>('A' + n.month - 10);
    // Everything after the codes is free for the run. A mask without year and month therefore
    // leaves six places after the kind letter instead of four.
    const std::size_t codes = key.size();
    // Padded to 7 characters before the suffix, which makes the eighth.
    if (key.size() < 7) key.append(7 - key.size(), '0');
    WriteRun(key, codes, n.run);
    if (n.suffix != U' ') key += static_cast<char>(n.suffix);
    return key;
}

std::string Writer12(int kind, const TypedNumber& n, const MaskPlaces& m) {
    std::string key;
    if (char letter = DokTypPrefixLetter(kind)) key += letter;
    key += DokNrInfix12;
    key += m.HasYear() ? ToU8(n.yearDigits) : "00";
    const std::size_t afterYear = key.size();
    key += n.month >= 0 ? ToU8(n.monthDigits) : "00";
    // Without a month the run may overwrite the "00" in its place: year 26 and run "123456" give
    // "RZZ26123456" for kind 3. DokNrKeyToDisplay reads such a key back under the same mask.
    const std::size_t codes = n.month >= 0 ? key.size() : afterYear;
    key += "0000";
    WriteRun(key, codes, n.run);
    if (n.suffix != U' ') key += static_cast<char>(n.suffix);
    return key;
}

}  // namespace

std::string DokNrDisplayToKey(int kind, std::string_view typed, std::string_view mask, bool useDokName12,
                              std::string_view lastDokName8) {
    if (mask.empty()) return std::string(typed);
    const std::u32string t = ToU32(rtl::UpperCase(typed));
    const std::u32string mk = ToU32(mask);
    // Text two or more characters shorter than the mask comes back as typed. One missing character
    // is allowed, since the suffix may be left out.
    if (mk.size() > t.size() + 1) return std::string(typed);
    const MaskPlaces m = ParseMask(mk);
    const TypedNumber n = ReadTyped(t, mk, m);
    if (!n.fits) return {};
    if (useDokName12) {
        std::string k12 = Writer12(kind, n, m);
        // Only numbers beyond the last 8-character key get the long form, so earlier ones still
        // lead to their old keys. With "RZC0042" as the last key, which converts to "RZZ25120042",
        // number 0043 of that month becomes "RZZ25120043" while 0041 stays "RZC0041".
        if (k12.compare(DokNrKeyTo12(lastDokName8)) > 0) return k12;
    }
    // A year without an 8-character code (after 2025) is written in the 12-character form.
    char code;
    if (m.HasYear() && !DokNrYearCode8(n.year, code)) return Writer12(kind, n, m);
    return Writer8(kind, n, m);
}

std::string DokNrDisplayToKey(int kind, std::string_view typed, std::string_view mask) {
    const TSuiteContext& s = Suite();
    const bool use12 = s.UseDokName_12();
    return DokNrDisplayToKey(kind, typed, mask, use12,
                             use12 ? s.LastDokName_8(static_cast<TAllDokTyp>(kind)) : std::string());
}

rtl::AnsiString DokNrDisplayToKeyAnsi(int kind, const rtl::AnsiString& typed, const rtl::AnsiString& mask) {
    return rtl::AnsiString(DokNrDisplayToKey(kind, typed.ToUtf8(), mask.ToUtf8()));
}

// "RZC0042B" becomes "RZZ25120042B". Trimming and capitals apply to converted keys only; a key of
// another length or with an unreadable code is returned exactly as given.
std::string DokNrKeyTo12(std::string_view key) {
    const std::string s = rtl::UpperCase(rtl::Trim(key));
    if (s.size() != 7 && s.size() != 8) return std::string(key);
    char32_t y1, y2, g1, g2;
    if (!YearDigits(static_cast<unsigned char>(s[1]), y1, y2) ||
        !GroupDigits(static_cast<unsigned char>(s[2]), g1, g2))
        return std::string(key);
    std::string out;
    out += s[0];
    out += DokNrInfix12;
    out += static_cast<char>(y1);
    out += static_cast<char>(y2);
    out += static_cast<char>(g1);
    out += static_cast<char>(g2);
    out += s.substr(3);
    return out;
}

}  // namespace runtime
