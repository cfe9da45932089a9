/*
 * Turns the text of an FTP directory listing into DirEntry values. ParseListing cuts the text into
 * lines, and ParseListingLine tells the format of each line by its first token: Unix "ls" style,
 * DOS style or machine-readable facts. The parser for that format then either fills an entry or
 * reports the line as ignored or unreadable. The parsers build a local entry and move it to the
 * caller's only on success, so a failed line leaves the output untouched. There is no shared
 * state; the current time is passed in because Unix lines may omit the year.
 */
#include "platform/ftp/FtpListing.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>

namespace ftp {
namespace {

// A run of non-blank characters with its offsets in the line, end being one past the last
// character. The offsets let a parser cut a name with inner blanks straight from the line. The
// text is a view, so the line must outlive the token.
struct Token {
    std::size_t begin;
    std::size_t end;
    std::string_view text;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        // Trailing blanks bring the index to the end of the line; without this exit an empty token
        // would be added.
        if (i == line.size()) break;
        std::size_t b = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        out.push_back({b, i, line.substr(b, i - b)});
    }
    return out;
}

// Accepts plain digits only: no sign, blank or separator. The limit of 18 digits keeps the value
// within a long long, so the multiplication cannot overflow.
std::optional<long long> Number(std::string_view s) {
    if (s.empty() || s.size() > 18) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The digits of a fixed-width field, or -1.
int Digits(std::string_view s, std::size_t pos, std::size_t len) {
    // A field that reaches past the end gives -1, so callers can read fixed positions before they
    // check the length. From "2019-03-05", position 5 and length 2 give 3.
    if (pos + len > s.size()) return -1;
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        if (!IsDigit(s[i])) return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// Gives 1 to 12, or 0 for anything but an English three-letter month in any case, so the result
// can be tested as a condition.
int MonthOf(std::string_view s) {
    static constexpr std::array<std::string_view, 12> names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
    if (s.size() != 3) return 0;
    for (std::size_t m = 0; m < names.size(); ++m) {
        bool same = true;
        for (std::size_t i = 0; i < 3; ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != names[m][i]) same = false;
        }
        if (same) return static_cast<int>(m) + 1;
    }
    return 0;
}

// "H:MM" or "HH:MM" (an optional ":SS" is accepted).
bool ParseClock(std::string_view s, int& hour, int& minute) {
    std::size_t colon = s.find(':');
    // One or two characters must stand before the colon. A year such as "2019" has no colon and
    // fails here, which is how ParseUnix tells the two apart.
    if (colon == std::string_view::npos || colon == 0 || colon > 2) return false;
    auto h = Number(s.substr(0, colon));
    std::string_view rest = s.substr(colon + 1);
    if (rest.size() != 2 && !(rest.size() == 5 && rest[2] == ':')) return false;
    int m = Digits(rest, 0, 2);
    if (!h || m < 0 || *h > 23 || m > 59) return false;
    hour = static_cast<int>(*h);
    minute = m;
    return true;
}

// Checks the date and time as well as joining them: a day such as 30 February gives nullopt. A
// TDateTime counts days with the time as a fraction, so 14:15 adds 0.59375.
std::optional<rtl::TDateTime> Encode(int year, int month, int day, int hour, int minute, int second) {
    rtl::TDateTime d = 0;
    rtl::TDateTime t = 0;
    if (!rtl::TryEncodeDate(year, month, day, d) || !rtl::TryEncodeTime(hour, minute, second, 0, t))
        return std::nullopt;
    return d + t;
}

// Permission field of a Unix line: type letter and nine mode letters, maybe followed by an
// ACL or attribute mark.
bool IsUnixMode(std::string_view s) {
    if (s.size() < 10 || std::string_view("-dlbcps").find(s[0]) == std::string_view::npos) return false;
    for (std::size_t i = 1; i < 10; ++i)
        if (std::string_view("rwxsStTlL-").find(s[i]) == std::string_view::npos) return false;
    return true;
}

// The name starts one blank after the date field; ls never pads there.
bool NameAfter(std::string_view line, const Token& last, std::string& name) {
    // Exactly one blank is skipped, so further blanks belong to the name. A line that ends at the
    // date, or right after that blank, has no name.
    if (last.end + 1 >= line.size() || !IsBlank(line[last.end])) return false;
    name = std::string(line.substr(last.end + 1));
    return !name.empty();
}

LineResult ParseUnix(std::string_view line, const std::vector<Token>& tok, DirEntry& out,
                     rtl::TDateTime now) {
    // Find "<size> <month> <day> <time|year> <name>", or "<size> <yyyy-mm-dd> <hh:mm> <name>";
    // owner and group columns vary in number between servers.
    for (std::size_t i = 2; i + 1 < tok.size(); ++i) {
        auto size = Number(tok[i - 1].text);
        if (!size) continue;
        std::optional<rtl::TDateTime> when;
        const Token* last = nullptr;
        if (int month = MonthOf(tok[i].text); month && i + 2 < tok.size()) {
            auto day = Number(tok[i + 1].text);
            if (!day || *day < 1 || *day > 31) continue;
            std::string_view yt = tok[i + 2].text;
            int hour = 0;
            int minute = 0;
            if (ParseClock(yt, hour, minute)) {
                // The first attempt also fails for 29 February when the current year is not a leap
                // year; the year before is then tried. With a clock at 2 January 2020, "Dec 30
                // 10:00" becomes 30 December 2019.
                int year = rtl::YearOf(now);
                when = Encode(year, month, static_cast<int>(*day), hour, minute, 0);
                // A listed time of day means a recent file; a date ahead of the clock (beyond a day
                // of clock difference) belongs to last year.
                if (!when || *when > now + 1.0)
                    when = Encode(year - 1, month, static_cast<int>(*day), hour, minute, 0);
            } else if (yt.size() == 4) {
                int year = Digits(yt, 0, 4);
                // Also catches the -1 that Digits gives for a four-character word that is not a
                // number.
                if (year < 1900) continue;
                when = Encode(year, month, static_cast<int>(*day), 0, 0, 0);
            }
            last = &tok[i + 2];
        } else if (tok[i].text.size() == 10 && tok[i].text[4] == '-' && tok[i].text[7] == '-') {
            std::string_view d = tok[i].text;
            int hour = 0;
            int minute = 0;
            if (!ParseClock(tok[i + 1].text, hour, minute)) continue;
            when = Encode(Digits(d, 0, 4), Digits(d, 5, 2), Digits(d, 8, 2), hour, minute, 0);
            last = &tok[i + 1];
        }
        // A month followed by neither a clock time nor a valid year ends up here, and the search
        // moves on to the next column.
        if (!when || !last) continue;
        DirEntry e;
        // Once size and date have matched, a missing name makes the whole line unreadable instead
        // of continuing the search.
        if (!NameAfter(line, *last, e.name)) return LineResult::Unreadable;
        e.size = *size;
        e.time = *when;
        switch (tok[0].text[0]) {
            case '-':
                e.kind = EntryKind::File;
                break;
            case 'd':
                e.kind = EntryKind::Directory;
                break;
            case 'l':
                e.kind = EntryKind::Link;
                break;
            default:
                e.kind = EntryKind::Other;
                break;
        }
        if (e.kind == EntryKind::Link) {
            // The first arrow divides name and target: "a -> b" gives name "a" and target "b". A
            // link listed without an arrow keeps its full text as the name.
            if (std::size_t arrow = e.name.find(" -> "); arrow != std::string::npos) {
                e.linkTarget = e.name.substr(arrow + 4);
                e.name.resize(arrow);
            }
            if (e.name.empty()) return LineResult::Unreadable;
        }
        out = std::move(e);
        return LineResult::Entry;
    }
    return LineResult::Unreadable;
}

// "03-05-19  02:15PM  <DIR>  name" or "03-05-2019  14:15  1234 name".
LineResult ParseDos(std::string_view line, const std::vector<Token>& tok, DirEntry& out) {
    // Date, time, size and name are the minimum, and the check also makes reading tok[2] below
    // valid.
    if (tok.size() < 4) return LineResult::Unreadable;
    std::string_view d = tok[0].text;
    int month = Digits(d, 0, 2);
    int day = Digits(d, 3, 2);
    int year = -1;
    if (d.size() == 8) {
        year = Digits(d, 6, 2);
        // Two-digit years below 70 fall in this century: 19 becomes 2019, 70 becomes 1970.
        if (year >= 0) year += year < 70 ? 2000 : 1900;
    } else if (d.size() == 10) {
        year = Digits(d, 6, 4);
    }
    if (month < 0 || day < 0 || year < 0) return LineResult::Unreadable;

    std::string_view t = tok[1].text;
    std::string_view half;
    std::size_t next = 2;
    if (t.size() > 2 && (t.ends_with("AM") || t.ends_with("PM") || t.ends_with("am") || t.ends_with("pm"))) {
        half = t.substr(t.size() - 2);
        t = t.substr(0, t.size() - 2);
    } else if (tok[2].text == "AM" || tok[2].text == "PM") {
        half = tok[2].text;
        // A separate AM or PM token moves the size and name columns one to the right.
        next = 3;
    }
    int hour = 0;
    int minute = 0;
    if (!ParseClock(t, hour, minute)) return LineResult::Unreadable;
    if (!half.empty()) {
        if (hour < 1 || hour > 12) return LineResult::Unreadable;
        bool pm = half[0] == 'P' || half[0] == 'p';
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12 and 2 PM gives 14.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    auto when = Encode(year, month, day, hour, minute, 0);
    // With a separate AM or PM token the line needs five tokens, which the check for four at the
    // top does not cover.
    if (!when || next + 1 >= tok.size()) return LineResult::Unreadable;

    DirEntry e;
    e.time = *when;
    std::string_view sizeText = tok[next].text;
    if (sizeText == "<DIR>" || sizeText == "<dir>") {
        e.kind = EntryKind::Directory;
    } else {
        std::string digits;
        // Drops thousands separators, so "1.234" and "1,234" both give 1234.
        for (char c : sizeText)
            if (c != ',' && c != '.') digits += c;
        auto size = Number(digits);
        if (!size) return LineResult::Unreadable;
        e.size = *size;
    }
    // The name runs from its first token to the end of the line: inner blanks stay, while column
    // padding before it is dropped, unlike in NameAfter.
    e.name = std::string(line.substr(tok[next + 1].begin));
    out = std::move(e);
    return LineResult::Entry;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// "type=file;size=12;modify=20190303121500; name": facts hold no blanks, so the first blank ends
// them and everything after it is the name, ";" and blanks included.
LineResult ParseFacts(std::string_view line, DirEntry& out) {
    std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0 || line[blank - 1] != ';' || blank + 1 >= line.size())
        return LineResult::Unreadable;
    std::string_view facts = line.substr(0, blank);
    DirEntry e;
    e.name = std::string(line.substr(blank + 1));
    bool typed = false;
    while (!facts.empty()) {
        std::size_t semi = facts.find(';');
        std::string_view fact = facts.substr(0, semi);
        facts = semi == std::string_view::npos ? std::string_view() : facts.substr(semi + 1);
        // Only the first "=" separates key and value, so "type=OS.unix=slink" keeps
        // "OS.unix=slink" as its value. An empty fact, as between two semicolons, makes the line
        // unreadable.
        std::size_t eq = fact.find('=');
        if (eq == std::string_view::npos || eq == 0) return LineResult::Unreadable;
        std::string key = Lower(fact.substr(0, eq));
        std::string value = Lower(fact.substr(eq + 1));
        if (key == "type") {
            typed = true;
            // These stand for the listed directory itself and its parent, which are not entries in
            // it.
            if (value == "cdir" || value == "pdir") return LineResult::Ignored;
            if (value == "file")
                e.kind = EntryKind::File;
            else if (value == "dir")
                e.kind = EntryKind::Directory;
            else if (value.starts_with("os.unix=slink") || value.starts_with("os.unix=symlink"))
                e.kind = EntryKind::Link;
            else
                e.kind = EntryKind::Other;
        } else if (key == "size" || key == "sizd") {
            auto size = Number(fact.substr(eq + 1));
            if (!size) return LineResult::Unreadable;
            e.size = *size;
        } else if (key == "modify") {
            // UTC, "YYYYMMDDHHMMSS" with optional fraction.
            std::string_view v = fact.substr(eq + 1);
            std::tm tm{};
            tm.tm_year = Digits(v, 0, 4) - 1900;
            tm.tm_mon = Digits(v, 4, 2) - 1;
            tm.tm_mday = Digits(v, 6, 2);
            tm.tm_hour = Digits(v, 8, 2);
            tm.tm_min = Digits(v, 10, 2);
            tm.tm_sec = Digits(v, 12, 2);
            // A short or non-numeric field makes its member negative, as does month "00". Encode
            // is called only as a check, because timegm would silently turn 30 February 2019 into
            // 2 March.
            if (v.size() < 14 || tm.tm_year < 0 || tm.tm_mon < 0 || tm.tm_mday < 0 || tm.tm_hour < 0 ||
                tm.tm_min < 0 || tm.tm_sec < 0 ||
                !Encode(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec))
                return LineResult::Unreadable;
            e.time = rtl::UnixToDateTime(::timegm(&tm));
        }
    }
    // Without a type fact the kind of the entry would be unknown, so the line is refused.
    if (!typed) return LineResult::Unreadable;
    // Runs after the loop because facts may come in any order, and a size may precede the type.
    if (e.kind == EntryKind::Directory) e.size = -1;
    out = std::move(e);
    return LineResult::Entry;
}

}  // namespace

LineResult ParseListingLine(std::string_view line, DirEntry& out, rtl::TDateTime now) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::vector<Token> tok = Tokens(line);
    if (tok.empty()) return LineResult::Ignored;
    // The summary line that ls prints first. A name is never lost here, since an entry has more
    // columns.
    if (tok.size() == 2 && tok[0].text == "total" && Number(tok[1].text)) return LineResult::Ignored;
    if (IsUnixMode(tok[0].text)) return ParseUnix(line, tok, out, now);
    // The length test comes first so that reading index 2 stays in range.
    if (tok[0].text.size() >= 8 && IsDigit(tok[0].text[0]) && tok[0].text[2] == '-')
        return ParseDos(line, tok, out);
    // Tried last, because names in Unix and DOS lines may contain "=" as well.
    if (line.find('=') != std::string_view::npos) return ParseFacts(line, out);
    return LineResult::Unreadable;
}

// Entries keep the order of the text. Unreadable lines do not stop the run; they are appended
// without their line end if the caller passes a list, and are dropped when it is null.
std::vector<DirEntry> ParseListing(std::string_view text, rtl::TDateTime now,
                                   std::vector<std::string>* unreadable) {
    std::vector<DirEntry> out;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        // Without a newline substr takes the rest, so a last line with no line end is still
        // parsed.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        DirEntry e;
        switch (ParseListingLine(line, e, now)) {
            case LineResult::Entry:
                out.push_back(std::move(e));
                break;
            case LineResult::Ignored:
                break;
            case LineResult::Unreadable:
                if (unreadable) {
                    while (!line.empty() && line.back() == '\r')
                        line.remove_suffix(1);
                    unreadable->emplace_back(line);
                }
                break;
        }
    }
    return out;
}

// Tells whether a server's name can serve as a single local file name. The parsers above do not
// call it, so that is up to the caller. Two dots are refused anywhere, which also rules out
// "a..b", and a leading "-" could be read as an option by command-line tools.
bool IsSafeLocalName(std::string_view name) {
    if (name.empty() || name.front() == '-' || name.find("..") != std::string_view::npos) return false;
    if (name == "." || name.size() > 255) return false;  // longer than a file name may be
    // The loop variable is unsigned so that UTF-8 bytes from 0x80 up, as in umlauts, do not turn
    // negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

}  // namespace ftp
