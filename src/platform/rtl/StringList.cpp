/*
 * Keeps a vector of items, each a text with one integer, and offers editing, lookup, Name=Value
 * access and conversion to and from line and delimited text. Adding runs through AddItem, which
 * appends in an unsorted list and otherwise takes the position from Find, a binary search that
 * needs the items in Compare order. Turning sorted mode on, or changing case sensitivity in it,
 * therefore sorts the items again. SetText and SetDelimitedText clear the list and refill it
 * through Add, so sorting and the duplicates rule apply to loaded text too.
 */
#include "platform/rtl/StringList.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace rtl {

TStringList::TStringList(std::initializer_list<std::string> items) {
    for (const auto& s : items)
        Add(s);
}

// Serves both as the sort order and as the test for equality, so Find, IndexOf and the duplicates
// rule agree. With the default setting "abc" and "ABC" are the same text.
int TStringList::Compare(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

// Refused in sorted mode because a text replaced in place could break the order Find needs. The
// attached integer stays as it was.
void TStringList::SetString(int i, std::string s) {
    if (sorted_) throw Exception("Operation bei sortierten Listen nicht zulässig");
    items_.at(static_cast<std::size_t>(i)).text = std::move(s);
}

int TStringList::AddItem(Item item) {
    // Duplicates are looked at only in sorted mode; an unsorted list takes equal texts whatever
    // the rule says.
    if (!sorted_) {
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    int index;
    // Find sets index on a miss as well, to the place where the text belongs, so the insert below
    // serves both cases.
    if (Find(item.text, index)) {
        // The existing item wins unchanged; the integer or object that came with the new text is
        // dropped.
        if (duplicates_ == TDuplicates::dupIgnore) return index;
        if (duplicates_ == TDuplicates::dupError) throw Exception("Stringliste erlaubt keine Duplikate");
        // Duplicates go behind their equals.
        while (index < Count() && Compare(items_[static_cast<std::size_t>(index)].text, item.text) == 0)
            ++index;
    }
    // With dupAccept and the items a, b, b, c, adding b finds index 1, steps past both equals and
    // inserts at 3.
    items_.insert(items_.begin() + index, std::move(item));
    return index;
}

int TStringList::Add(std::string s) {
    return AddItem({std::move(s), 0});
}
int TStringList::AddObject(std::string s, void* obj) {
    // The pointer is kept as a plain integer. The list does not own the object and frees nothing
    // when the item goes.
    return AddItem({std::move(s), reinterpret_cast<std::intptr_t>(obj)});
}
int TStringList::AddInteger(std::string s, std::intptr_t v) {
    return AddItem({std::move(s), v});
}

void TStringList::Insert(int index, std::string s) {
    InsertObject(index, std::move(s), nullptr);
}

void TStringList::InsertObject(int index, std::string s, void* obj) {
    if (sorted_) throw Exception("Operation bei sortierten Listen nicht zulässig");
    // An index equal to Count() is valid here and appends, while Delete needs an existing item.
    if (index < 0 || index > Count())
        throw Exception("Listenindex überschreitet das Maximum (" + IntToStr(index) + ")");
    items_.insert(items_.begin() + index, Item{std::move(s), reinterpret_cast<std::intptr_t>(obj)});
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count())
        throw Exception("Listenindex überschreitet das Maximum (" + IntToStr(index) + ")");
    items_.erase(items_.begin() + index);
}

void TStringList::Exchange(int a, int b) {
    std::swap(items_.at(static_cast<std::size_t>(a)), items_.at(static_cast<std::size_t>(b)));
}

// The target is the index the item has afterwards. Moving 0 to 2 in a, b, c, d first leaves b, c,
// d and then gives b, c, a, d.
void TStringList::Move(int from, int to) {
    if (from == to) return;
    if (to < 0 || to >= Count())
        throw Exception("Listenindex überschreitet das Maximum (" + IntToStr(to) + ")");
    // at() throws for a bad source index before the list has been changed.
    Item it = items_.at(static_cast<std::size_t>(from));
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(it));
}

// The attached integers are copied along, and this list's own sorting and duplicates rule decide
// about each item.
void TStringList::AddStrings(const TStringList& other) {
    for (const auto& it : other.items_)
        AddItem(it);
}

int TStringList::IndexOf(std::string_view s) const {
    if (sorted_) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(items_[static_cast<std::size_t>(i)].text, s) == 0) return i;
    return -1;
}

int TStringList::IndexOfObject(const void* obj) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].data == reinterpret_cast<std::intptr_t>(obj)) return i;
    return -1;
}

// Narrows lo and hi until lo is the first item not less than the text. On a miss index is thus the
// insertion point, from 0 (also for an empty list) to Count().
bool TStringList::Find(std::string_view s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = Compare(items_[static_cast<std::size_t>(mid)].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // When duplicates are not accepted any match will do: lo = mid with hi = mid - 1
                // ends the loop. With dupAccept the search goes on to the left, to the first of
                // the equals.
                if (duplicates_ != TDuplicates::dupAccept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

// Splits at the first '=', as ValueFromIndex does: "a=b=c" has the name "a" and the value "b=c". A
// line without '=' has neither.
std::string TStringList::Names(int i) const {
    const std::string& s = (*this)[i];
    auto p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int i) const {
    const std::string& s = (*this)[i];
    auto p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// Scans from the front even in sorted mode, since the order is that of whole lines and not of
// names. Lines without '=' never match.
int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<std::size_t>(i)].text;
        auto p = s.find('=');
        if (p != std::string::npos && Compare(std::string_view(s).substr(0, p), name) == 0) return i;
    }
    return -1;
}

// A missing name and a name with an empty value both give an empty string; IndexOfName tells them
// apart.
std::string TStringList::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    // A new name goes through Add; an existing line is rewritten in place and keeps its attached
    // integer.
    if (i < 0)
        Add(line);
    else
        items_[static_cast<std::size_t>(i)].text = line;
}

// Stable, so items that compare equal keep their relative order.
void TStringList::Sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

void TStringList::SetSorted(bool sorted) {
    // Sorting happens only on the switch from unsorted to sorted. Equal texts already in the list
    // stay, whatever the duplicates rule, and switching off leaves the order as it is.
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool cs) {
    caseSensitive_ = cs;
    // The old order may be wrong under the new comparison, and Find would then miss items.
    if (sorted_) Sort();
}

void TStringList::CustomSort(int (*compare)(const TStringList&, int, int)) {
    // Sort indices through the callback, then rearrange.
    std::vector<int> idx(items_.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<int>(i);
    // The callback reads items by index from this list, so items_ must not move while sorting. For
    // c, a, b in alphabetical order idx becomes 1, 2, 0.
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : idx)
        sorted.push_back(items_[static_cast<std::size_t>(i)]);
    items_ = std::move(sorted);
}

std::string TStringList::Text() const {
    std::string out;
    for (const auto& it : items_) {
        out += it.text;
        // The last line gets its break too, so a list with one empty text gives a lone CR LF and
        // an empty list gives nothing.
        out += "\r\n";
    }
    return out;
}

void TStringList::SetText(std::string_view text) {
    Clear();
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            Add(std::string(text.substr(start, i - start)));
            // Skips the LF of a CR LF pair, which would otherwise count as a further, empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    // A break at the very end starts no new line: "a\r\nb\r\n" gives two items, while "a\n\nb"
    // gives three with an empty one in the middle.
    if (start < text.size()) Add(std::string(text.substr(start)));
}

std::string TStringList::DelimitedText() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<std::size_t>(i)].text;
        // A single empty item must be quoted, as bare it would give an empty text, which reads
        // back as no items. Two empty items need no quotes: "," reads back as two.
        bool quote = s.empty() && Count() == 1;
        for (char c : s) {
            if (c == QuoteChar || c == Delimiter ||
                (!StrictDelimiter && static_cast<unsigned char>(c) <= ' ')) {
                quote = true;
                break;
            }
        }
        if (i > 0) out += Delimiter;
        if (quote) {
            out += QuoteChar;
            for (char c : s) {
                // A quote character inside an item is doubled, so a"b is written as "a""b".
                if (c == QuoteChar) out += QuoteChar;
                out += c;
            }
            out += QuoteChar;
        } else {
            out += s;
        }
    }
    return out;
}

// Reads item by item: a quoted or bare text, then blanks, then at most one delimiter. Without
// StrictDelimiter blanks alone also separate, so "a b , c" gives a, b and c.
void TStringList::SetDelimitedText(std::string_view text) {
    Clear();
    std::size_t i = 0, n = text.size();
    auto isSpace = [&](char c) { return !StrictDelimiter && static_cast<unsigned char>(c) <= ' '; };
    while (i < n && isSpace(text[i]))
        ++i;
    if (i >= n) return;
    while (true) {
        std::string item;
        if (i < n && text[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (text[i] == QuoteChar) {
                    // A doubled quote character stands for one in the text; a single one ends the
                    // quoted part. If none follows, the item runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == QuoteChar) {
                        item += QuoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Text after the closing quote up to the separator belongs to the item.
            while (i < n && text[i] != Delimiter && !isSpace(text[i]))
                item += text[i++];
        } else {
            while (i < n && text[i] != Delimiter && !isSpace(text[i]))
                item += text[i++];
        }
        Add(item);
        while (i < n && isSpace(text[i]))
            ++i;
        if (i >= n) break;
        if (text[i] == Delimiter) {
            ++i;
            while (i < n && isSpace(text[i]))
                ++i;
            // A delimiter at the end announces one more, empty item: "a," gives "a" and "".
            if (i >= n) {
                Add("");
                break;
            }
        }
    }
}

std::string TStringList::CommaText() const {
    // Works on a copy because the method is const and the list's own delimiter settings must stay.
    TStringList copy = *this;
    copy.Delimiter = ',';
    copy.QuoteChar = '"';
    copy.StrictDelimiter = false;
    return copy.DelimitedText();
}

void TStringList::SetCommaText(std::string_view text) {
    char d = Delimiter, q = QuoteChar;
    bool strict = StrictDelimiter;
    // Uses the same three settings as CommaText, whatever delimiter the list itself has.
    Delimiter = ',';
    QuoteChar = '"';
    StrictDelimiter = false;
    SetDelimitedText(text);
    Delimiter = d;
    QuoteChar = q;
    StrictDelimiter = strict;
}

std::vector<std::string> TStringList::ToVector() const {
    std::vector<std::string> v;
    v.reserve(items_.size());
    for (const auto& it : items_)
        v.push_back(it.text);
    return v;
}

}  // namespace rtl
