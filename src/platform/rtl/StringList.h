#pragma once
// A list of strings with an attached integer or object per string, as the platform's
// string list: case-insensitive IndexOf, a sorted mode with a duplicates rule,
// Name=Value access, Text and CommaText.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
  public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> items);

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    const std::string& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)).text; }
    const std::string& Strings(int i) const { return (*this)[i]; }
    void SetString(int i, std::string s);

    // The attached object or integer of an item (one slot, as on the platform).
    void* Objects(int i) const {
        return reinterpret_cast<void*>(items_.at(static_cast<std::size_t>(i)).data);
    }
    std::intptr_t Integers(int i) const { return items_.at(static_cast<std::size_t>(i)).data; }
    void SetObject(int i, void* obj) {
        items_.at(static_cast<std::size_t>(i)).data = reinterpret_cast<std::intptr_t>(obj);
    }
    void SetInteger(int i, std::intptr_t v) { items_.at(static_cast<std::size_t>(i)).data = v; }

    // Returns the index of the new item; in sorted mode its sorted position, or the
    // existing item's index when duplicates are ignored (EStringListError for dupError).
    int Add(std::string s);
    int AddObject(std::string s, void* obj);
    int AddInteger(std::string s, std::intptr_t v);
    void Insert(int index, std::string s);  // not allowed in sorted mode
    void InsertObject(int index, std::string s, void* obj);
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Exchange(int a, int b);
    void Move(int from, int to);
    void Assign(const TStringList& other) { *this = other; }
    void AddStrings(const TStringList& other);

    int IndexOf(std::string_view s) const;
    int IndexOfObject(const void* obj) const;
    // In sorted mode: binary search; `index` is where the string is or would go.
    bool Find(std::string_view s, int& index) const;

    // Name=Value lines.
    std::string Names(int i) const;
    std::string ValueFromIndex(int i) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);  // empty value deletes the line
    int IndexOfName(std::string_view name) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool cs);
    void Sort();
    void CustomSort(int (*compare)(const TStringList&, int, int));

    // Lines ended by CR LF; setting splits at CR LF, CR or LF.
    std::string Text() const;
    void SetText(std::string_view text);
    // Items separated by ","; items with blanks, commas or quotes in double quotes.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    // Delimited text with `Delimiter` and `QuoteChar`; with StrictDelimiter only the
    // delimiter separates, otherwise blanks do too.
    char Delimiter = ',';
    char QuoteChar = '"';
    bool StrictDelimiter = false;
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);

    std::vector<std::string> ToVector() const;

    // The platform's BeginUpdate/EndUpdate; there is nothing to notify here.
    void BeginUpdate() {}
    void EndUpdate() {}

  private:
    struct Item {
        std::string text;
        std::intptr_t data = 0;
    };
    int Compare(std::string_view a, std::string_view b) const;
    int AddItem(Item item);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace rtl
