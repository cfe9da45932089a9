#pragma once
// Text handling. Inside the program every std::string holds UTF-8. Text that crosses
// into DBF fields, ini files, item lists and fixed records is Windows-1252; it is held
// as `AnsiString` and converted at that boundary only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// --- CP1252 <-> UTF-8 -------------------------------------------------------------
// Every byte maps to one code point and back; the five bytes that CP1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value.
// Characters outside CP1252 become "?".
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);
char32_t Cp1252ToCodePoint(std::uint8_t byte);
// The CP1252 byte of a code point, or -1 when CP1252 has none.
int CodePointToCp1252(char32_t cp);

// --- UTF-8 code point access ---------------------------------------------------------
// Strict decoding of the character at `pos`: no overlong forms, no surrogates, nothing above
// U+10FFFF. On success `pos` moves past it; on an invalid sequence it returns false and `pos` stays.
bool Utf8Decode(std::string_view s, std::size_t& pos, char32_t& cp);
// Decodes the code point at `pos` and advances `pos`; invalid sequences yield U+FFFD
// and advance by one byte.
char32_t Utf8Next(std::string_view s, std::size_t& pos);
void Utf8Append(std::string& out, char32_t cp);
// Number of code points.
std::size_t Utf8Length(std::string_view s);
// The first `count` characters (code points) of `s`.
std::string Utf8Left(std::string_view s, std::size_t count);
// `count` characters from the 1-based character `index` on (the platform's Copy).
std::string Utf8Copy(std::string_view s, std::size_t index, std::size_t count);

// --- AnsiString --------------------------------------------------------------------
// An 8-bit string in CP1252, as the suite's files store it.
class AnsiString {
  public:
    AnsiString() = default;
    // From UTF-8 text.
    AnsiString(std::string_view utf8) : bytes_(Utf8ToCp1252(utf8)) {}  // NOLINT: implicit like the platform's
    AnsiString(const char* utf8) : bytes_(Utf8ToCp1252(utf8 ? utf8 : "")) {}
    static AnsiString FromBytes(std::string_view cp1252) {
        AnsiString a;
        a.bytes_.assign(cp1252.data(), cp1252.size());
        return a;
    }

    std::string ToUtf8() const { return Cp1252ToUtf8(bytes_); }
    const std::string& Bytes() const { return bytes_; }
    std::string& Bytes() { return bytes_; }
    std::size_t Length() const { return bytes_.size(); }
    bool IsEmpty() const { return bytes_.empty(); }
    const char* c_str() const { return bytes_.c_str(); }
    char operator[](std::size_t i) const { return bytes_[i]; }

    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.bytes_ == b.bytes_; }
    friend auto operator<=>(const AnsiString& a, const AnsiString& b) { return a.bytes_ <=> b.bytes_; }
    AnsiString& operator+=(const AnsiString& o) {
        bytes_ += o.bytes_;
        return *this;
    }
    friend AnsiString operator+(AnsiString a, const AnsiString& b) { return a += b; }

  private:
    std::string bytes_;
};

// --- ShortString<N> ----------------------------------------------------------------
// A length byte followed by N bytes of CP1252, the form fixed records store.
#pragma pack(push, 1)
template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
    std::uint8_t len = 0;
    char data[N] = {};

    ShortString() = default;
    ShortString(std::string_view utf8) { Assign(utf8); }  // NOLINT: assignment from text converts
    ShortString& operator=(std::string_view utf8) {
        Assign(utf8);
        return *this;
    }
    // Converts to CP1252 and cuts to N characters.
    void Assign(std::string_view utf8) { AssignBytes(Utf8ToCp1252(utf8)); }
    void AssignAnsi(const AnsiString& a) { AssignBytes(a.Bytes()); }
    void AssignBytes(std::string_view cp1252) {
        std::size_t n = cp1252.size() < N ? cp1252.size() : N;
        std::memcpy(data, cp1252.data(), n);
        if (n < N) std::memset(data + n, 0, N - n);
        len = static_cast<std::uint8_t>(n);
    }
    // A length byte larger than the capacity (a damaged record) is read as the capacity.
    std::size_t Length() const { return len <= N ? len : N; }
    std::string_view Bytes() const { return std::string_view(data, Length()); }
    AnsiString Ansi() const { return AnsiString::FromBytes(Bytes()); }
    std::string Str() const { return Cp1252ToUtf8(Bytes()); }
    bool IsEmpty() const { return Length() == 0; }
    static constexpr std::size_t Capacity() { return N; }
};
#pragma pack(pop)

// --- Case ------------------------------------------------------------------------------
// Upper and lower case follow CP1252's letters (ä<->Ä, é<->É, š<->Š, ÿ<->Ÿ); ß and µ
// stay as they are; code points outside CP1252 are left unchanged.
std::uint8_t UpperByte1252(std::uint8_t b);
std::uint8_t LowerByte1252(std::uint8_t b);
char32_t UpperCodePoint(char32_t cp);
char32_t LowerCodePoint(char32_t cp);
std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);
// Byte-wise on CP1252 text.
std::string UpperCaseBytes1252(std::string_view cp1252);
AnsiString AnsiUpperCase(const AnsiString& a);
// Case-insensitive comparison (<0, 0, >0) by upper-cased code points.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Case-sensitive comparison by code points (for UTF-8 equal to byte order).
int CompareStr(std::string_view a, std::string_view b);

// --- Trim, search, replace --------------------------------------------------------------
// Trimming removes blanks and control characters (everything up to " ").
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// 1-based byte position of `sub` in `s`, 0 when not found (the platform's Pos).
std::size_t Pos(std::string_view sub, std::string_view s, std::size_t offset = 1);
enum ReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);
// `s` repeated/padded: text filled on the right with blanks to `count` characters
// (longer text is cut).
std::string PadRight(std::string_view s, std::size_t count, char fill = ' ');
std::string PadLeft(std::string_view s, std::size_t count, char fill = ' ');
std::vector<std::string> SplitString(std::string_view s, char separator);

// --- Integers -----------------------------------------------------------------------------
std::string IntToStr(long long v);
// Upper-case hex digits, zero-padded to `digits`.
std::string IntToHex(unsigned long long v, int digits);
// Accepts leading blanks, a sign, decimal digits, or "$"/"0x" followed by hex digits.
bool TryStrToInt(std::string_view s, int& out);
bool TryStrToInt64(std::string_view s, long long& out);
int StrToInt(std::string_view s);  // EConvertError
int StrToIntDef(std::string_view s, int def);
long long StrToInt64Def(std::string_view s, long long def);

}  // namespace rtl
