/*
 * Turns a TextDocument into one flat little-endian byte string and back. SaveTXData appends
 * header, default font name, text, formats, runs and fields in a single pass and then patches the
 * total size into the header. LoadTXData reads the same sequence through a Cursor whose failures
 * stick, so several reads can share one check. It fills a local document and hands it over as its
 * last step. Both functions depend on the same order and widths, so a change to one needs the
 * matching change in the other.
 */
#include "platform/textcontrol/TxData.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/rtl/Text.h"

namespace textcontrol {

namespace {

// The low byte goes first: 430 is 0x01AE and comes out as AE 01.
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Overwrites four bytes that must already exist; nothing is appended here.
void Set32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Name lengths are stored in 16 bits. Without the cut at 65535 bytes the stored length would wrap
// and the reader would lose its place.
std::string Limit16(std::string_view s) {
    return std::string(s.substr(0, 0xFFFF));
}

// Bounds-checked reader over bytes it does not own, so the data must outlive it. p_ never passes
// the size, which keeps the subtraction in Has from wrapping. After the first failure Has stays
// false, and later reads give zero or an empty view without moving.
class Cursor {
  public:
    explicit Cursor(std::string_view d) : d_(d) {}
    bool Has(std::size_t n) const { return ok_ && d_.size() - p_ >= n; }
    std::uint8_t U8() {
        if (!Has(1)) return Fail();
        return static_cast<std::uint8_t>(d_[p_++]);
    }
    std::uint16_t U16() {
        if (!Has(2)) return Fail();
        // The casts to unsigned matter: where char is signed, the byte AE would widen to a
        // negative number and its sign bits would swamp the high byte.
        auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(d_[p_]) |
                                            (static_cast<std::uint8_t>(d_[p_ + 1]) << 8));
        p_ += 2;
        return v;
    }
    std::uint32_t U32() {
        if (!Has(4)) return Fail();
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(d_[p_ + i])) << (8 * i);
        p_ += 4;
        return v;
    }
    std::string_view Bytes(std::size_t n) {
        if (!Has(n)) {
            Fail();
            return {};
        }
        auto v = d_.substr(p_, n);
        p_ += n;
        return v;
    }
    // Seeking to the very end is allowed and leaves nothing to read. A seek does not clear an
    // earlier failure.
    void Seek(std::size_t p) {
        if (p > d_.size())
            Fail();
        else
            p_ = p;
    }
    bool Ok() const { return ok_; }
    std::size_t Remaining() const { return ok_ ? d_.size() - p_ : 0; }

  private:
    std::uint8_t Fail() {
        ok_ = false;
        return 0;
    }
    std::string_view d_;
    std::size_t p_ = 0;
    bool ok_ = true;
};

}  // namespace

std::string SaveTXData(const TextDocument& doc) {
    // The characters as they are: line breaks stay VT, apart from paragraph ends.
    std::string text;
    text.reserve(doc.Length());
    for (char32_t c : doc.Chars())
        rtl::Utf8Append(text, c);
    auto runs = doc.Runs();
    const auto& palette = doc.Palette();
    std::size_t fieldCount = std::min(doc.Fields().size(), kMaxFields);

    std::string out;
    Put16(out, kTXDataMagic);
    Put16(out, kTXDataVersion);
    Put32(out, 0);  // size, set below
    Put16(out, static_cast<std::uint16_t>(fieldCount));
    Put16(out, static_cast<std::uint16_t>(palette.size()));
    // Clamped rather than wrapped: -5 is stored as 0 and 70000 as 65535.
    Put16(out, static_cast<std::uint16_t>(std::clamp(doc.DefaultSizeHalfPoints(), 0, 0xFFFF)));
    Put32(out, static_cast<std::uint32_t>(text.size()));
    Put32(out, static_cast<std::uint32_t>(runs.size()));
    std::string fontName = Limit16(doc.DefaultFontName());
    Put16(out, static_cast<std::uint16_t>(fontName.size()));
    out += fontName;
    out += text;
    for (const auto& f : palette) {
        out += static_cast<char>((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0));
        Put16(out, static_cast<std::uint16_t>(std::clamp(f.sizeHalfPoints, 0, 0xFFFF)));
        Put32(out, f.color);
        std::string name = Limit16(f.fontName);
        Put16(out, static_cast<std::uint16_t>(name.size()));
        out += name;
    }
    for (const auto& [length, index] : runs) {
        // Run lengths count characters, while the text length in the header counts UTF-8 bytes.
        Put32(out, static_cast<std::uint32_t>(length));
        Put16(out, index);
    }
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const auto& f = doc.Fields()[i];
        // Negative numbers survive the trip: -1 is stored as FFFFFFFF and cast back on loading.
        Put32(out, static_cast<std::uint32_t>(f.id));
        Put32(out, static_cast<std::uint32_t>(f.typeCode));
        Put32(out, static_cast<std::uint32_t>(f.start));
        Put32(out, static_cast<std::uint32_t>(f.end));
    }
    Set32(out, 4, static_cast<std::uint32_t>(out.size()));
    return out;
}

bool LoadTXData(std::string_view data, TextDocument& out) {
    Cursor c(data);
    if (c.U16() != kTXDataMagic) return false;
    if (c.U16() != kTXDataVersion) return false;
    std::uint32_t size = c.U32();
    // Data may be longer than its stated size; the surplus is cut off below, so that r cannot read
    // into it.
    if (!c.Ok() || size < kTXDataHeaderSize || size > data.size()) return false;
    data = data.substr(0, size);
    Cursor r(data);
    r.Seek(8);
    std::uint16_t fieldCount = r.U16();
    std::uint16_t formatCount = r.U16();
    std::uint16_t defaultSize = r.U16();
    std::uint32_t textBytes = r.U32();
    std::uint32_t runCount = r.U32();
    std::uint16_t fontLength = r.U16();
    std::string_view fontName = r.Bytes(fontLength);
    std::string_view text = r.Bytes(textBytes);
    // One check covers all reads since the seek. A run takes 6 bytes, so with 60 bytes left a
    // count of 11 is refused below. Those 60 still include the formats, which is why the run loop
    // checks again.
    if (!r.Ok() || formatCount == 0) return false;
    // Every count must fit into what is left before anything is allocated for it.
    if (runCount > r.Remaining() / 6) return false;

    TextDocument doc;
    doc.SetDefaultFont(std::string(fontName), defaultSize);
    std::vector<CharFormat> formats;
    formats.reserve(formatCount);
    for (std::uint16_t i = 0; i < formatCount; ++i) {
        CharFormat f;
        std::uint8_t flags = r.U8();
        f.bold = flags & 1;
        f.italic = flags & 2;
        f.underline = flags & 4;
        f.sizeHalfPoints = r.U16();
        f.color = r.U32();
        std::uint16_t n = r.U16();
        f.fontName = std::string(r.Bytes(n));
        if (!r.Ok()) return false;
        formats.push_back(std::move(f));
    }
    // A text beyond the control's bounds is refused before it is taken apart.
    std::u32string chars;
    chars.reserve(std::min<std::size_t>(text.size(), kMaxDocumentLength));
    for (std::size_t p = 0; p < text.size();) {
        // Tested before the next character is decoded, so a text of exactly kMaxDocumentLength
        // characters passes.
        if (chars.size() == kMaxDocumentLength) return false;
        chars += rtl::Utf8Next(text, p);
    }

    std::size_t at = 0;
    for (std::uint32_t i = 0; i < runCount; ++i) {
        std::uint32_t length = r.U32();
        std::uint16_t index = r.U16();
        // `at` never passes chars.size(), so the subtraction cannot wrap. With 5 characters and
        // runs of 3 and 2, `at` goes 0, 3, 5; a further run of 1 fails because 1 > 0.
        if (!r.Ok() || index >= formatCount || length > chars.size() - at) return false;
        doc.Insert(at, std::u32string_view(chars).substr(at, length), formats[index]);
        at += length;
    }
    // Runs that stop short would drop the end of the text. An empty text without runs passes, as 0
    // equals 0.
    if (at != chars.size()) return false;
    if (fieldCount > r.Remaining() / 16) return false;
    std::vector<TextField> fields;
    fields.reserve(fieldCount);
    for (std::uint16_t i = 0; i < fieldCount; ++i) {
        TextField f;
        f.id = static_cast<std::int32_t>(r.U32());
        f.typeCode = static_cast<std::int32_t>(r.U32());
        f.start = r.U32();
        f.end = r.U32();
        if (!r.Ok()) return false;
        fields.push_back(f);
    }
    // Fields that were read whole can still be refused here, and the local document is then
    // dropped.
    if (!doc.SetFields(std::move(fields))) return false;
    out = std::move(doc);
    return true;
}

}  // namespace textcontrol
