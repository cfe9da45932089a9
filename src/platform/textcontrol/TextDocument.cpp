/*
 * Stores text as two parallel arrays, one code point and one palette index per position, with
 * fields as ranges over those positions. Insertions and erasures change both arrays by the same
 * count and shift the field ranges to match. Formats go through AddFormat, which gives equal
 * formats one index. The field table is kept sorted by start and then id, as the binary search in
 * InsertFieldOrdered needs, and maxId_ follows the highest id in it.
 */
#include "platform/textcontrol/TextDocument.h"

#include <algorithm>

#include "platform/rtl/Text.h"

namespace textcontrol {

// Entry 0 has to exist from the start: FormatAt falls back to it past the text, and AddFormat
// returns 0 when the palette is full.
TextDocument::TextDocument() {
    palette_.emplace_back();
    paletteIndex_.emplace(FormatKey(palette_[0]), 0);
}

std::string TextDocument::Utf8(std::size_t start, std::size_t end, bool crlf) const {
    end = std::min(end, chars_.size());
    std::string out;
    // The subtraction is unsigned, so without this test a start past the end would wrap to a huge
    // size.
    out.reserve(end > start ? end - start : 0);
    for (std::size_t i = start; i < end; ++i) {
        char32_t c = chars_[i];
        if (c == kParagraphBreak || c == kLineBreak) {
            if (crlf) out += '\r';
            out += '\n';
        } else {
            rtl::Utf8Append(out, c);
        }
    }
    return out;
}

std::size_t TextDocument::Insert(std::size_t pos, std::u32string_view text, const CharFormat& format) {
    pos = std::min(pos, chars_.size());
    std::size_t room = kMaxDocumentLength > chars_.size() ? kMaxDocumentLength - chars_.size() : 0;
    std::size_t n = std::min(text.size(), room);
    if (n == 0) return 0;
    std::uint16_t fi = AddFormat(format);
    chars_.insert(pos, text.data(), n);
    formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(pos), n, fi);
    MoveFields(pos, n);
    return n;
}

std::size_t TextDocument::InsertDocument(std::size_t pos, const TextDocument& other) {
    pos = std::min(pos, chars_.size());
    std::size_t room = kMaxDocumentLength > chars_.size() ? kMaxDocumentLength - chars_.size() : 0;
    std::size_t n = std::min(other.Length(), room);
    if (n == 0) {
        return 0;
    }
    // Map the other palette into ours first, then splice characters and formats.
    std::vector<std::uint16_t> map(other.palette_.size());
    // An index has meaning only in its own palette. If the other document's format 1 equals our
    // format 4, map[1] becomes 4.
    for (std::size_t i = 0; i < other.palette_.size(); ++i)
        map[i] = AddFormat(other.palette_[i]);
    // Has to run before the new fields are added, or they would be shifted too. AddField in turn
    // needs the characters in place, since it refuses a range that ends past the text.
    MoveFields(pos, n);
    chars_.insert(pos, other.chars_.data(), n);
    std::vector<std::uint16_t> fmts(n);
    for (std::size_t i = 0; i < n; ++i)
        fmts[i] = map[other.formats_[i]];
    formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(pos), fmts.begin(), fmts.end());
    for (const auto& f : other.fields_) {
        // A field that reaches into text cut off for lack of room is dropped, not shortened.
        if (f.end > n) continue;
        AddField(pos + f.start, pos + f.end, f.typeCode);
    }
    return n;
}

std::size_t TextDocument::InsertDocumentsInFront(std::size_t pos,
                                                 const std::vector<const TextDocument*>& parts) {
    pos = std::min(pos, chars_.size());
    // What each part brings, decided in the order they go in: its share of the room left and
    // its formats in our palette.
    std::vector<std::size_t> counts(parts.size(), 0);
    std::vector<std::vector<std::uint16_t>> maps(parts.size());
    std::size_t total = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Room is shared out in insertion order: with 5 places left, parts of 3 and 4 characters
        // get 3 and 2, although the second ends up first in the text.
        std::size_t length = chars_.size() + total;
        std::size_t room = kMaxDocumentLength > length ? kMaxDocumentLength - length : 0;
        counts[k] = std::min(parts[k]->Length(), room);
        if (counts[k] == 0) continue;
        maps[k].resize(parts[k]->palette_.size());
        for (std::size_t i = 0; i < parts[k]->palette_.size(); ++i)
            maps[k][i] = AddFormat(parts[k]->palette_[i]);
        total += counts[k];
    }
    if (total == 0) return 0;
    MoveFields(pos, total);
    // The text holds the last part first.
    std::u32string chars;
    std::vector<std::uint16_t> fmts;
    chars.reserve(total);
    fmts.reserve(total);
    std::vector<std::size_t> offsets(parts.size(), 0);
    // The test comes before the decrement because k is unsigned. Parts "ab" and "cde" at pos 0
    // give the text "cdeab" and the offsets 3 and 0.
    for (std::size_t k = parts.size(); k-- > 0;) {
        offsets[k] = pos + chars.size();
        chars.append(parts[k]->chars_, 0, counts[k]);
        for (std::size_t i = 0; i < counts[k]; ++i)
            fmts.push_back(maps[k][parts[k]->formats_[i]]);
    }
    chars_.insert(pos, chars);
    formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(pos), fmts.begin(), fmts.end());
    // New ids in the order the parts go in; one sort in place of an ordered insert for each.
    for (std::size_t k = 0; k < parts.size(); ++k) {
        for (const auto& f : parts[k]->fields_) {
            if (f.end > counts[k] || fields_.size() >= kMaxFields || maxId_ >= 0x7FFFFFFF) continue;
            // Appending leaves the table unsorted until SortFields below, so InsertFieldOrdered
            // must not be used in between.
            fields_.push_back({++maxId_, f.typeCode, offsets[k] + f.start, offsets[k] + f.end});
        }
    }
    SortFields();
    return total;
}

void TextDocument::Erase(std::size_t start, std::size_t end) {
    end = std::min(end, chars_.size());
    if (start >= end) return;
    std::size_t n = end - start;
    chars_.erase(start, n);
    formats_.erase(formats_.begin() + static_cast<std::ptrdiff_t>(start),
                   formats_.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<TextField> kept;
    kept.reserve(fields_.size());
    for (auto f : fields_) {
        if (f.start >= start && f.end <= end) continue;  // wholly inside the cleared range
        // Positions inside the range collapse onto its start. Erasing [2, 6) turns a field [4, 9)
        // into [2, 5): 4 becomes 2, and 9 loses n = 4. The mapping never swaps two positions, so
        // start <= end still holds.
        auto shift = [&](std::size_t p) { return p <= start ? p : (p >= end ? p - n : start); };
        f.start = shift(f.start);
        f.end = shift(f.end);
        kept.push_back(f);
    }
    fields_.swap(kept);
    // Fields that started inside the range now start together at its start.
    SortFields();
    RecountMaxId();
}

void TextDocument::Clear() {
    chars_.clear();
    formats_.clear();
    fields_.clear();
    maxId_ = 0;
    // No character refers to the other formats any more, so they can go. The default font and size
    // survive a clear.
    palette_.resize(1);
    paletteIndex_.clear();
    paletteIndex_.emplace(FormatKey(palette_[0]), 0);
}

const CharFormat& TextDocument::FormatAt(std::size_t pos) const {
    if (pos >= formats_.size()) return palette_[0];
    return palette_[formats_[pos]];
}

// At the very start the first character lends its format. A pos past the text counts as its end:
// with 3 characters, pos 5 reads character 2.
CharFormat TextDocument::InsertionFormat(std::size_t pos) const {
    if (chars_.empty()) return palette_[0];
    if (pos == 0) return FormatAt(0);
    return FormatAt(std::min(pos, chars_.size()) - 1);
}

void TextDocument::SetFormat(std::size_t start, std::size_t end, const CharFormat& format) {
    end = std::min(end, chars_.size());
    if (start >= end) return;
    std::uint16_t fi = AddFormat(format);
    std::fill(formats_.begin() + static_cast<std::ptrdiff_t>(start),
              formats_.begin() + static_cast<std::ptrdiff_t>(end), fi);
}

void TextDocument::SetColor(std::size_t start, std::size_t end, std::uint32_t color) {
    end = std::min(end, chars_.size());
    // Maps old index to new, so the format key is built once per distinct format in the range and
    // not once per character.
    std::unordered_map<std::uint16_t, std::uint16_t> recoloured;
    for (std::size_t i = start; i < end; ++i) {
        auto it = recoloured.find(formats_[i]);
        if (it == recoloured.end()) {
            // Has to be a copy, because the original entry must keep its colour for characters
            // outside the range.
            CharFormat f = palette_[formats_[i]];
            f.color = color;
            it = recoloured.emplace(formats_[i], AddFormat(f)).first;
        }
        formats_[i] = it->second;
    }
}

std::vector<std::pair<std::size_t, std::uint16_t>> TextDocument::Runs() const {
    std::vector<std::pair<std::size_t, std::uint16_t>> runs;
    for (std::size_t i = 0; i < formats_.size();) {
        std::size_t j = i;
        while (j < formats_.size() && formats_[j] == formats_[i])
            ++j;
        runs.emplace_back(j - i, formats_[i]);
        i = j;
    }
    return runs;
}

// Entries are only appended here, so indices already handed out stay valid; formats no longer used
// remain until Clear.
std::uint16_t TextDocument::AddFormat(const CharFormat& format) {
    std::string key = FormatKey(format);
    auto it = paletteIndex_.find(key);
    if (it != paletteIndex_.end()) return it->second;
    // A full palette (only a hostile text gets there) gives the default format.
    if (palette_.size() >= 0xFFFF) return 0;
    auto index = static_cast<std::uint16_t>(palette_.size());
    palette_.push_back(format);
    paletteIndex_.emplace(std::move(key), index);
    return index;
}

// The zero character ends the font name, so "F1" at size 2 and "F" at size 12 get different keys.
// The flag characters part size from colour in the same way.
std::string TextDocument::FormatKey(const CharFormat& f) {
    std::string key = f.fontName;
    key += '\0';
    key += std::to_string(f.sizeHalfPoints);
    key += f.bold ? 'b' : '-';
    key += f.italic ? 'i' : '-';
    key += f.underline ? 'u' : '-';
    key += std::to_string(f.color);
    return key;
}

void TextDocument::SetDefaultFont(std::string name, int sizeHalfPoints) {
    if (!name.empty()) defaultFont_ = std::move(name);
    if (sizeHalfPoints > 0) defaultSize_ = sizeHalfPoints;
}

int TextDocument::AddField(std::size_t start, std::size_t end, int typeCode) {
    if (start > end || end > chars_.size() || fields_.size() >= kMaxFields) return 0;
    if (maxId_ >= 0x7FFFFFFF) return 0;
    const int id = maxId_ + 1;
    InsertFieldOrdered({id, typeCode, start, end});
    return id;
}

bool TextDocument::AddFieldWithId(int id, std::size_t start, std::size_t end, int typeCode) {
    if (id <= 0 || start > end || end > chars_.size() || fields_.size() >= kMaxFields) return false;
    if (FindField(id)) return false;
    InsertFieldOrdered({id, typeCode, start, end});
    return true;
}

// The checks run before fields_ is touched, so a refusal leaves the table as it was. Sorting the
// ids puts duplicates side by side and the highest last, where maxId_ is read.
bool TextDocument::SetFields(std::vector<TextField> fields) {
    if (fields.size() > kMaxFields) return false;
    std::vector<int> ids;
    ids.reserve(fields.size());
    for (const auto& f : fields) {
        if (f.id <= 0 || f.start > f.end || f.end > chars_.size()) return false;
        ids.push_back(f.id);
    }
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
    fields_ = std::move(fields);
    SortFields();
    maxId_ = ids.empty() ? 0 : ids.back();
    return true;
}

// The pointer leads into the field table and is good only until that table next changes.
const TextField* TextDocument::FindField(int id) const {
    for (const auto& f : fields_)
        if (f.id == id) return &f;
    return nullptr;
}

bool TextDocument::SetFieldType(int id, int typeCode) {
    for (auto& f : fields_)
        if (f.id == id) {
            f.typeCode = typeCode;
            return true;
        }
    return false;
}

bool TextDocument::RemoveField(int id, bool withText) {
    auto it = std::find_if(fields_.begin(), fields_.end(), [id](const TextField& f) { return f.id == id; });
    if (it == fields_.end()) return false;
    TextField f = *it;
    fields_.erase(it);
    if (withText) Erase(f.start, f.end);
    // Still needed after Erase, which returns before its own recount when the field is empty.
    RecountMaxId();
    return true;
}

// Takes the field out of the table while its text is swapped, or Erase would delete it as lying
// inside the range. The format is read before the old text goes. Erase may lower maxId_ meanwhile;
// InsertFieldOrdered raises it again to cover f.id. Putting 19 characters in for [6, 12) gives [6,
// 25).
bool TextDocument::SetFieldText(int id, std::u32string_view text) {
    auto it = std::find_if(fields_.begin(), fields_.end(), [id](const TextField& f) { return f.id == id; });
    if (it == fields_.end()) return false;
    TextField f = *it;
    fields_.erase(it);
    CharFormat format = f.end > f.start ? FormatAt(f.start) : InsertionFormat(f.start);
    Erase(f.start, f.end);
    std::size_t n = Insert(f.start, text, format);
    InsertFieldOrdered({f.id, f.typeCode, f.start, f.start + n});
    return true;
}

void TextDocument::RemoveAllFields() {
    fields_.clear();
    maxId_ = 0;
}

namespace {
bool FieldBefore(const TextField& a, const TextField& b) {
    return a.start != b.start ? a.start < b.start : a.id < b.id;
}
}  // namespace

// An insertion at a field's start pushes it along, and one at its end leaves it alone: 3
// characters into [4, 9) give [7, 12) at 4, [4, 12) at 6 and [4, 9) at 9. Starts at or behind pos
// all move by the same n, so the sort order survives.
void TextDocument::MoveFields(std::size_t pos, std::size_t n) {
    for (auto& f : fields_) {
        if (f.start >= pos) {
            f.start += n;
            f.end += n;
        } else if (f.end > pos) {
            f.end += n;
        }
    }
}

void TextDocument::InsertFieldOrdered(const TextField& field) {
    fields_.insert(std::upper_bound(fields_.begin(), fields_.end(), field, FieldBefore), field);
    maxId_ = std::max(maxId_, field.id);
}

void TextDocument::SortFields() {
    // The linear check spares the sort when an edit left the order intact.
    if (!std::is_sorted(fields_.begin(), fields_.end(), FieldBefore))
        std::stable_sort(fields_.begin(), fields_.end(), FieldBefore);
}

void TextDocument::RecountMaxId() {
    maxId_ = 0;
    for (const auto& f : fields_)
        maxId_ = std::max(maxId_, f.id);
}

std::u32string PlainTextToChars(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = rtl::Utf8Next(utf8, pos);
        if (c == U'\r') {
            // Skips the LF of a CR LF pair so that it does not count as a second paragraph. A lone
            // LF needs no case, being kParagraphBreak already.
            if (pos < utf8.size() && utf8[pos] == '\n') ++pos;
            c = kParagraphBreak;
        }
        out += c;
    }
    return out;
}

}  // namespace textcontrol
