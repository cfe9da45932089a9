#pragma once
// The document model of the text control: characters, one character format per
// character, and text fields as ranges that move with edits. Needs no window.
//
// Positions count characters (code points) from 0. A paragraph ends with
// kParagraphBreak, a line break inside a paragraph is kLineBreak; each counts as one
// character, so field positions do not depend on the line-end form of an export.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace textcontrol {

constexpr char32_t kParagraphBreak = U'\n';
constexpr char32_t kLineBreak = U'\v';
constexpr char32_t kTab = U'\t';

// Bounds that keep a hostile text from exhausting memory.
constexpr std::size_t kMaxDocumentLength = 8u * 1024u * 1024u;  // characters
constexpr std::size_t kMaxFields = 65535;

// Colours are 0x00BBGGRR; kAutoColor is the control's default text colour.
constexpr std::uint32_t kAutoColor = 0xFF000000u;
constexpr std::uint32_t RGBColor(int r, int g, int b) {
    return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
           (static_cast<std::uint32_t>(b & 0xFF) << 16);
}

struct CharFormat {
    std::string fontName;    // empty: the document's default font
    int sizeHalfPoints = 0;  // 0: the document's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint32_t color = kAutoColor;

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct TextField {
    int id = 0;
    int typeCode = 0;
    std::size_t start = 0;  // first character
    std::size_t end = 0;    // one past the last character
};

class TextDocument {
  public:
    TextDocument();

    std::size_t Length() const { return chars_.size(); }
    bool IsEmpty() const { return chars_.empty() && fields_.empty(); }
    const std::u32string& Chars() const { return chars_; }
    char32_t CharAt(std::size_t pos) const { return chars_[pos]; }

    // UTF-8 of [start, end): paragraph and line breaks as "\n" (one character each,
    // so positions stay those of the document) or as "\r\n".
    std::string Utf8(std::size_t start, std::size_t end, bool crlf) const;
    std::string Utf8(bool crlf) const { return Utf8(0, Length(), crlf); }

    // Inserts characters in one format; text beyond kMaxDocumentLength is cut.
    // Returns the number inserted. Fields behind `pos` move; a field that `pos` lies
    // strictly inside grows.
    std::size_t Insert(std::size_t pos, std::u32string_view text, const CharFormat& format);
    // Inserts another document with its formats and fields (given new ids).
    std::size_t InsertDocument(std::size_t pos, const TextDocument& other);
    // Inserts the documents at `pos` in turn, each in front of those inserted before it, so
    // the text holds them last first: formats and field ids as InsertDocument at `pos` for
    // each in turn would give them, in time linear in the text. Returns the number inserted.
    std::size_t InsertDocumentsInFront(std::size_t pos, const std::vector<const TextDocument*>& parts);
    // Removes [start, end); fields inside the range go, fields that overlap it shrink.
    void Erase(std::size_t start, std::size_t end);
    void Clear();

    const CharFormat& FormatAt(std::size_t pos) const;
    // The format a character typed at `pos` takes: that of the character before it.
    CharFormat InsertionFormat(std::size_t pos) const;
    void SetFormat(std::size_t start, std::size_t end, const CharFormat& format);
    void SetColor(std::size_t start, std::size_t end, std::uint32_t color);
    // Runs of equal format as (length, format index); the palette holds the formats.
    std::vector<std::pair<std::size_t, std::uint16_t>> Runs() const;
    const std::vector<CharFormat>& Palette() const { return palette_; }
    std::uint16_t FormatIndexAt(std::size_t pos) const { return formats_[pos]; }
    std::uint16_t AddFormat(const CharFormat& format);

    const std::string& DefaultFontName() const { return defaultFont_; }
    int DefaultSizeHalfPoints() const { return defaultSize_; }
    void SetDefaultFont(std::string name, int sizeHalfPoints);

    // --- Fields ---
    // Makes a field over [start, end); 0 when the range is invalid or the field table is
    // full. Ids are the highest id in use plus one, so they restart at 1 once every
    // field is gone.
    int AddField(std::size_t start, std::size_t end, int typeCode);
    // Adds a field with a given id (loading); false when the id is taken or invalid.
    bool AddFieldWithId(int id, std::size_t start, std::size_t end, int typeCode);
    // Replaces all fields at once (loading); false, and the fields unchanged, when an id
    // is invalid or taken twice, a range lies outside the text or there are too many.
    bool SetFields(std::vector<TextField> fields);
    const TextField* FindField(int id) const;
    bool SetFieldType(int id, int typeCode);
    // Removes the field; with `withText` its characters go too.
    bool RemoveField(int id, bool withText);
    // Replaces a field's characters; the field then covers the new text.
    bool SetFieldText(int id, std::u32string_view text);
    void RemoveAllFields();
    const std::vector<TextField>& Fields() const { return fields_; }  // ordered by start

  private:
    // Fields stay ordered by start, then id; a new one goes to its place.
    void InsertFieldOrdered(const TextField& field);
    // `n` characters inserted at `pos`: fields behind move, a field around `pos` grows.
    void MoveFields(std::size_t pos, std::size_t n);
    void SortFields();
    void RecountMaxId();
    static std::string FormatKey(const CharFormat& format);

    std::u32string chars_;
    std::vector<std::uint16_t> formats_;  // index into palette_, one per character
    std::vector<CharFormat> palette_;     // palette_[0] is the default format
    std::unordered_map<std::string, std::uint16_t> paletteIndex_;
    std::vector<TextField> fields_;
    int maxId_ = 0;  // the highest field id in use, 0 when there is none
    std::string defaultFont_ = "Arial";
    int defaultSize_ = 18;
};

// UTF-8 <-> document characters. Invalid UTF-8 becomes U+FFFD. CR LF, CR and LF all
// become one paragraph break.
std::u32string PlainTextToChars(std::string_view utf8);

}  // namespace textcontrol
