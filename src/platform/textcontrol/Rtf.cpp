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
                Text(rtl::Cp1252ToCodePoint(static_cast<std::uint8_t>(c)));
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

    void Byte(std::uint8_t b) { Text(rtl::Cp1252ToCodePoint(b)); }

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

bool ReadRtf(std::string_view rtf, TextDocument& out, RtfError* error) {
    out.Clear();
    RtfError e = RtfError::None;
    if (rtf.size() > kMaxRtfSize) {
        e = RtfError::TooLarge;
    } else {
        Reader reader(rtf, out);
        e = reader.Run();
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
