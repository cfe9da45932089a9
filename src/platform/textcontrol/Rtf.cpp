#include "platform/textcontrol/Rtf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/rtl/Text.h"

namespace textcontrol {

namespace {

enum class Dest { Text, Skip, FontTable, ColorTable };

struct GroupState {
    Dest dest = Dest::Text;
    int font = -1;  // index into the font table, -1 = \deff
    int sizeHalfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;  // index into the colour table, 0 = auto
    int uc = 1;     // fallback characters after \u
};

// Destinations whose text is not part of the document body.
constexpr std::array<std::string_view, 26> kSkippedDestinations = {
    "stylesheet",
    "info",
    "listtable",
    "listoverridetable",
    "pict",
    "object",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "footnote",
    "listtext",
    "pntext",
    "pntxta",
    "pntxtb",
    "revtbl",
    "filetbl",
    "rsidtbl",
    "xmlnstbl",
    "themedata",
    "colorschememapping",
    "latentstyles",
};

// The upper halves (0x80-0xFF) of the code pages besides 1252 that \\ansicpg may name; bytes
// a code page leaves undefined stand for themselves, as in 1252.
constexpr char32_t kCp1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
constexpr char32_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
constexpr char32_t kCp1257[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x008A, 0x2039, 0x008C,
    0x00A8, 0x02C7, 0x00B8, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x009A, 0x203A, 0x009C, 0x00AF, 0x02DB, 0x009F, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6, 0x0104,
    0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112, 0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136,
    0x012A, 0x013B, 0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7, 0x0172, 0x0141, 0x015A,
    0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF, 0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C, 0x0161, 0x0144, 0x0146, 0x00F3, 0x014D,
    0x00F5, 0x00F6, 0x00F7, 0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9,
};

// The character of an 8-bit byte in the code page; null for a code page without a table.
char32_t CodePageChar(int codePage, std::uint8_t b) {
    if (b < 0x80) return b;
    switch (codePage) {
        case 1252:
            return rtl::Cp1252ToCodePoint(b);
        case 1250:
            return kCp1250[b - 0x80];
        case 1251:
            return kCp1251[b - 0x80];
        case 1257:
            return kCp1257[b - 0x80];
        default:
            return 0;
    }
}

bool IsSkippedDestination(std::string_view word) {
    for (auto d : kSkippedDestinations)
        if (d == word) return true;
    return false;
}

class Reader {
  public:
    Reader(std::string_view in, TextDocument& doc) : in_(in), doc_(doc) {}

    RtfError Run() {
        std::size_t p = 0;
        while (p < in_.size() && (in_[p] == ' ' || in_[p] == '\r' || in_[p] == '\n' || in_[p] == '\t'))
            ++p;
        if (!LooksLikeRtf(in_)) return RtfError::NotRtf;
        pos_ = p;
        while (pos_ < in_.size()) {
            char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                if (stack_.size() >= static_cast<std::size_t>(kMaxRtfDepth)) return RtfError::TooDeep;
                stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
                starred_ = false;
                firstInGroup_ = true;
                skip_ = 0;
            } else if (c == '}') {
                ++pos_;
                if (stack_.empty()) break;
                EndGroup();
                if (stack_.empty()) break;  // the document's own group closed
            } else if (c == '\\') {
                if (!ControlWord()) return error_;
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                firstInGroup_ = false;
                if (stack_.empty()) continue;
                Byte(static_cast<std::uint8_t>(c));
            }
            if (error_ != RtfError::None) return error_;
        }
        Flush();
        if (error_ != RtfError::None) return error_;
        // The last paragraph mark ends the document; it is not an empty paragraph.
        std::size_t n = doc_.Length();
        if (n > 0 && doc_.CharAt(n - 1) == kParagraphBreak) doc_.Erase(n - 1, n);
        return RtfError::None;
    }

    // The code page the text named (1252 without \\ansicpg); with RtfError::CodePage the one
    // refused.
    int CodePage() const { return error_ == RtfError::CodePage ? refusedCodePage_ : codePage_; }

  private:
    GroupState& State() { return stack_.back(); }

    void EndGroup() {
        Dest d = State().dest;
        if (d == Dest::FontTable) CommitFont();
        stack_.pop_back();
        starred_ = false;
        skip_ = 0;
        firstInGroup_ = false;
    }

    bool ControlWord() {
        ++pos_;  // backslash
        if (pos_ >= in_.size()) return true;
        char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            firstInGroup_ = false;
            switch (c) {
                case '\\':
                case '{':
                case '}':
                    Text(static_cast<char32_t>(c));
                    break;
                case '\'': {
                    int v = 0;
                    for (int i = 0; i < 2; ++i) {
                        if (pos_ >= in_.size() || !std::isxdigit(static_cast<unsigned char>(in_[pos_]))) {
                            v = -1;
                            break;
                        }
                        char h = in_[pos_++];
                        v = v * 16 + (std::isdigit(static_cast<unsigned char>(h))
                                          ? h - '0'
                                          : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10);
                    }
                    if (v >= 0) Byte(static_cast<std::uint8_t>(v));
                    break;
                }
                case '*':
                    starred_ = true;
                    break;
                case '~':
                    Text(0xA0);
                    break;
                case '_':
                    Text(U'-');
                    break;
                case '\r':
                case '\n':
                    Text(kParagraphBreak);
                    break;
                case '\t':
                    Text(kTab);
                    break;
                default:  // \- optional hyphen, \| \: and unknown symbols
                    break;
            }
            return true;
        }
        std::size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) && pos_ - start < 32)
            ++pos_;
        std::string_view word = in_.substr(start, pos_ - start);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        std::size_t digits = 0;
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            if (digits < 10) param = param * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
        }
        hasParam = digits > 0;
        if (negative) param = -param;
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        bool first = firstInGroup_;
        firstInGroup_ = false;
        if (word == "bin" && hasParam) {
            // Raw binary data (pictures) may hold any byte, braces too.
            pos_ += static_cast<std::size_t>(std::clamp<long long>(param, 0, in_.size() - pos_));
            return true;
        }
        if (stack_.empty()) return true;
        Word(word, hasParam, static_cast<int>(std::clamp<long long>(param, INT32_MIN, INT32_MAX)), first);
        return error_ == RtfError::None;
    }

    void Word(std::string_view w, bool hasParam, int param, bool firstInGroup) {
        GroupState& s = State();
        bool starred = starred_;
        starred_ = false;
        // A destination opens a group; starred ones we do not know are skipped whole.
        if (firstInGroup || starred) {
            if (w == "fonttbl") {
                s.dest = Dest::FontTable;
                return;
            }
            if (w == "colortbl") {
                s.dest = Dest::ColorTable;
                colorHasComponent_ = false;
                red_ = green_ = blue_ = 0;
                return;
            }
            if (starred || IsSkippedDestination(w)) {
                s.dest = Dest::Skip;
                return;
            }
        }
        if (s.dest == Dest::Skip) return;
        if (s.dest == Dest::FontTable) {
            if (w == "f" && hasParam) {
                CommitFont();
                fontNumber_ = param;
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (w == "red") red_ = param, colorHasComponent_ = true;
            if (w == "green") green_ = param, colorHasComponent_ = true;
            if (w == "blue") blue_ = param, colorHasComponent_ = true;
            return;
        }
        bool on = !hasParam || param != 0;
        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            Text(kParagraphBreak);
        } else if (w == "line") {
            Text(kLineBreak);
        } else if (w == "tab" || w == "cell") {
            Text(kTab);
        } else if (w == "b") {
            s.bold = on;
        } else if (w == "i") {
            s.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulth" || w == "ulw" ||
                   w == "ulwave") {
            s.underline = on;
        } else if (w == "ulnone") {
            s.underline = false;
        } else if (w == "plain") {
            s.font = -1;
            s.sizeHalfPoints = 24;
            s.bold = s.italic = s.underline = false;
            s.color = 0;
        } else if (w == "f" && hasParam) {
            s.font = param;
        } else if (w == "fs" && hasParam && param > 0) {
            s.sizeHalfPoints = std::min(param, 3276);
        } else if (w == "cf" && hasParam) {
            s.color = param;
        } else if (w == "ansicpg" && hasParam) {
            // Bytes of another code page would be read as wrong letters: such a text is refused.
            if (CodePageChar(param, 0x80) == 0) {
                error_ = RtfError::CodePage;
                refusedCodePage_ = param;
            } else {
                codePage_ = param;
            }
        } else if (w == "deff" && hasParam) {
            defaultFont_ = param;
        } else if (w == "uc" && hasParam && param >= 0) {
            s.uc = std::min(param, 10);
        } else if (w == "u" && hasParam) {
            Unicode(param);
        } else if (w == "emdash") {
            Text(0x2014);
        } else if (w == "endash") {
            Text(0x2013);
        } else if (w == "bullet") {
            Text(0x2022);
        } else if (w == "lquote") {
            Text(0x2018);
        } else if (w == "rquote") {
            Text(0x2019);
        } else if (w == "ldblquote") {
            Text(0x201C);
        } else if (w == "rdblquote") {
            Text(0x201D);
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            Text(U' ');
        }
    }

    void Unicode(int value) {
        // The parameter is a signed 16-bit value; anything else is not a character.
        char32_t cp = value < -32768 || value > 65535
                          ? 0xFFFD
                          : static_cast<char32_t>(value < 0 ? value + 65536 : value);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            highSurrogate_ = cp;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (highSurrogate_) Emit(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00));
            highSurrogate_ = 0;
        } else {
            highSurrogate_ = 0;
            Emit(cp == 0 ? 0xFFFD : cp);
        }
        skip_ = State().uc;
    }

    void Byte(std::uint8_t b) { Text(CodePageChar(codePage_, b)); }

    // One character of text in the current destination; after \u its fallback
    // characters are dropped.
    void Text(char32_t c) {
        if (stack_.empty()) return;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        Dest d = State().dest;
        if (d == Dest::FontTable) {
            if (c == U';') {
                CommitFont();
            } else if (fontName_.size() < 64) {
                rtl::Utf8Append(fontName_, c);
            }
            return;
        }
        if (d == Dest::ColorTable) {
            if (c == U';') {
                colors_.push_back(colorHasComponent_ ? RGBColor(red_, green_, blue_) : kAutoColor);
                colorHasComponent_ = false;
                red_ = green_ = blue_ = 0;
            }
            return;
        }
        if (d != Dest::Text) return;
        highSurrogate_ = 0;
        Emit(c);
    }

    void Emit(char32_t c) {
        if (c < 0x20 && c != kTab && c != kParagraphBreak && c != kLineBreak) return;
        CharFormat f = Current();
        if (!(f == pendingFormat_)) Flush();
        pendingFormat_ = f;
        pending_ += c;
        if (pending_.size() >= 4096) Flush();
    }

    void Flush() {
        if (pending_.empty()) return;
        if (doc_.Length() + pending_.size() > kMaxDocumentLength) {
            error_ = RtfError::TooLarge;
            pending_.clear();
            return;
        }
        doc_.Insert(doc_.Length(), pending_, pendingFormat_);
        pending_.clear();
    }

    CharFormat Current() const {
        const GroupState& s = stack_.back();
        CharFormat f;
        int font = s.font >= 0 ? s.font : defaultFont_;
        auto it = fonts_.find(font);
        if (it != fonts_.end()) f.fontName = it->second;
        f.sizeHalfPoints = s.sizeHalfPoints;
        f.bold = s.bold;
        f.italic = s.italic;
        f.underline = s.underline;
        if (s.color > 0 && static_cast<std::size_t>(s.color) < colors_.size()) f.color = colors_[s.color];
        return f;
    }

    void CommitFont() {
        if (fontNumber_ >= 0) {
            std::string name = rtl::Trim(fontName_);
            if (!name.empty() && fonts_.size() < 4096) fonts_[fontNumber_] = name;
        }
        fontName_.clear();
        fontNumber_ = -1;
    }

    std::string_view in_;
    TextDocument& doc_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    bool starred_ = false;
    bool firstInGroup_ = false;
    int skip_ = 0;
    char32_t highSurrogate_ = 0;
    RtfError error_ = RtfError::None;
    int codePage_ = 1252;
    int refusedCodePage_ = 0;

    std::map<int, std::string> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    std::string fontName_;
    std::vector<std::uint32_t> colors_;
    bool colorHasComponent_ = false;
    int red_ = 0, green_ = 0, blue_ = 0;

    std::u32string pending_;
    CharFormat pendingFormat_;
};

// Font names in the font table end at ";" and may not hold braces or backslashes.
std::string FontTableName(std::string_view name) {
    std::string out;
    std::size_t p = 0;
    while (p < name.size()) {
        char32_t c = rtl::Utf8Next(name, p);
        if (c == U';' || c == U'{' || c == U'}' || c == U'\\' || c < 0x20) continue;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            int b = rtl::CodePointToCp1252(c);
            if (b >= 0) {
                out += "\\'";
                out += rtl::IntToHex(static_cast<unsigned>(b), 2);
            }
        }
    }
    return out.empty() ? std::string("Arial") : out;
}

void AppendEscaped(std::string& out, char32_t c) {
    if (c == U'\\' || c == U'{' || c == U'}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c == kParagraphBreak) {
        out += "\\par\n";
    } else if (c == kLineBreak) {
        out += "\\line ";
    } else if (c == kTab) {
        out += "\\tab ";
    } else if (c < 0x20) {
        // other control characters have no place in a text
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c <= 0xFFFF) {
        // Unicode with the code-page byte as fallback for readers without Unicode.
        out += "\\u";
        out += std::to_string(c >= 0x8000 ? static_cast<int>(c) - 65536 : static_cast<int>(c));
        int b = rtl::CodePointToCp1252(c);
        if (b >= 0x80 && (c < 0x80 || c > 0x9F)) {
            out += "\\'";
            out += rtl::IntToHex(static_cast<unsigned>(b), 2);
        } else {
            out += '?';
        }
    } else {
        char32_t v = c - 0x10000;
        for (char32_t unit : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)}) {
            out += "\\u";
            out += std::to_string(static_cast<int>(unit) - 65536);
            out += '?';
        }
    }
}

}  // namespace

bool LooksLikeRtf(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\r' || text[p] == '\n' || text[p] == '\t'))
        ++p;
    return text.size() - p >= 5 && rtl::SameText(text.substr(p, 5), "{\\rtf");
}

bool ReadRtf(std::string_view rtf, TextDocument& out, RtfError* error, int* codePage) {
    out.Clear();
    RtfError e = RtfError::None;
    if (rtf.size() > kMaxRtfSize) {
        e = RtfError::TooLarge;
    } else {
        Reader reader(rtf, out);
        e = reader.Run();
        if (codePage) *codePage = reader.CodePage();
    }
    if (e != RtfError::None) out.Clear();
    if (error) *error = e;
    return e == RtfError::None;
}

std::string WriteRtf(const TextDocument& doc, std::size_t start, std::size_t end) {
    end = std::min(end, doc.Length());
    const auto& palette = doc.Palette();
    std::vector<std::string> fonts{doc.DefaultFontName()};
    std::vector<std::uint32_t> colors;
    auto fontIndex = [&](const std::string& name) {
        const std::string& n = name.empty() ? doc.DefaultFontName() : name;
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == n) return i;
        fonts.push_back(n);
        return fonts.size() - 1;
    };
    auto colorIndex = [&](std::uint32_t c) -> std::size_t {
        if (c == kAutoColor) return 0;
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == c) return i + 1;
        colors.push_back(c);
        return colors.size();
    };

    std::string body;
    std::size_t i = start;
    while (i < end) {
        std::uint16_t fi = doc.FormatIndexAt(i);
        std::size_t j = i;
        while (j < end && doc.FormatIndexAt(j) == fi)
            ++j;
        const CharFormat& f = palette[fi];
        body += "{\\f";
        body += std::to_string(fontIndex(f.fontName));
        body += "\\fs";
        body += std::to_string(f.sizeHalfPoints > 0 ? f.sizeHalfPoints : doc.DefaultSizeHalfPoints());
        if (f.bold) body += "\\b";
        if (f.italic) body += "\\i";
        if (f.underline) body += "\\ul";
        if (std::size_t ci = colorIndex(f.color)) {
            body += "\\cf";
            body += std::to_string(ci);
        }
        body += ' ';
        for (std::size_t k = i; k < j; ++k)
            AppendEscaped(body, doc.CharAt(k));
        body += "}";
        i = j;
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t k = 0; k < fonts.size(); ++k) {
        out += "{\\f" + std::to_string(k) + "\\fnil\\fcharset0 " + FontTableName(fonts[k]) + ";}";
    }
    out += "}\n{\\colortbl;";
    for (auto c : colors) {
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ";";
    }
    out += "}\n\\pard\\plain ";
    out += body;
    out += "\\par\n}";
    return out;
}

}  // namespace textcontrol
