#pragma once
// The static schema rows of a table: one TFieldRec per field and one TIndexRec per index tag,
// each exactly 24 bytes as the concrete tables' constant arrays have always been laid out. The
// original rows held 32-bit text pointers; here each slot is a 32-bit reference into one
// process-wide pool of interned texts, so the rows keep their size and offsets.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tables {

// A 32-bit reference to an interned, zero-terminated UTF-8 text; 0 stands for nil.
struct TTextRef {
    std::uint32_t id = 0;

    TTextRef() = default;
    TTextRef(const char* text);  // NOLINT: rows are written with plain literals
    TTextRef(std::nullptr_t) {}  // NOLINT
    bool IsNil() const { return id == 0; }
    // nullptr for nil.
    const char* c_str() const;
    // Empty for nil.
    std::string_view View() const;
};
static_assert(sizeof(TTextRef) == 4);

// Flags of TFieldRec (byte 0 is the lowest byte).
enum TFieldFlag : std::uint32_t {
    ffCalculated = 0x01,
    ffVisible = 0x02,
    ffHidden = 0x04,
    ffFTS1 = 0x08,
    ffFTS2 = 0x10,
    ffMoney = 0x20,
    ffMandatory = 0x40,
    ffNumberText = 0x80,
    ffUnique = 0x100,
    ffPraefix = 0x200,
    ffPraefix2 = 0x400,
    ffAnlageDat = 0x800,
    ffAnlageUser = 0x1000,
    ffLastTrans = 0x2000,
    ffLastChange = 0x4000,
    ffUser = 0x8000,
    ffTXMemo = 0x10000,
    ffTXMeldung = 0x20000,
    ffKunde = 0x100000,
    ffXBlob = 0x200000,
};

#pragma pack(push, 1)
struct TFieldRec {
    TTextRef N;          // field name (DBF)
    char T = 'C';        // C N D L M B
    std::uint8_t W = 0;  // width
    std::uint8_t D = 0;  // decimals
    std::uint8_t pad0 = 0;
    TTextRef DL;          // display label, may be nil
    std::uint8_t DW = 0;  // display width, 0 = the field's default
    std::uint8_t pad1[3] = {};
    TTextRef DF;  // display format (N) or "true;false" texts (L), may be nil
    std::uint32_t Flags = 0;

    TFieldRec() = default;
    TFieldRec(TTextRef n, char t, std::uint8_t w, std::uint8_t d, TTextRef dl = {}, std::uint8_t dw = 0,
              TTextRef df = {}, std::uint32_t flags = 0)
        : N(n), T(t), W(w), D(d), DL(dl), DW(dw), DF(df), Flags(flags) {}

    bool Has(std::uint32_t flag) const { return (Flags & flag) != 0; }
    bool IsStored() const { return !Has(ffCalculated); }
    bool IsBlob() const { return T == 'M' || T == 'B'; }
};

struct TIndexRec {
    TTextRef N;            // tag name (the engine keeps 10 characters)
    TTextRef E;            // key expression
    TTextRef C;            // FOR condition, may be nil or empty
    TTextRef T;            // title offered as sort order; nil = not offered
    std::int32_t SF = 0;   // 1-based field row of the soft-filter field, 0 = none
    std::uint8_t RYO = 0;  // hand-filled tag
    std::uint8_t D = 0;    // descending
    std::uint8_t pad[2] = {};

    TIndexRec() = default;
    TIndexRec(TTextRef n, TTextRef e, TTextRef c = {}, TTextRef t = {}, std::int32_t sf = 0, bool ryo = false,
              bool d = false)
        : N(n), E(e), C(c), T(t), SF(sf), RYO(ryo ? 1 : 0), D(d ? 1 : 0) {}
};
#pragma pack(pop)

static_assert(sizeof(TFieldRec) == 24);
static_assert(offsetof(TFieldRec, T) == 4 && offsetof(TFieldRec, W) == 5 && offsetof(TFieldRec, D) == 6);
static_assert(offsetof(TFieldRec, DL) == 8 && offsetof(TFieldRec, DW) == 12 && offsetof(TFieldRec, DF) == 16);
static_assert(offsetof(TFieldRec, Flags) == 20);
static_assert(sizeof(TIndexRec) == 24);
static_assert(offsetof(TIndexRec, E) == 4 && offsetof(TIndexRec, C) == 8 && offsetof(TIndexRec, T) == 12);
static_assert(offsetof(TIndexRec, SF) == 16 && offsetof(TIndexRec, RYO) == 20 &&
              offsetof(TIndexRec, D) == 21);

using PFieldRecs = const TFieldRec*;
using PIndexRecs = const TIndexRec*;

// Column description of one field.
struct TFieldOptic {
    const char* FieldName = nullptr;
    const char* DL = nullptr;
    std::uint8_t DW = 0;
    bool Vis = false;
    bool Hid = false;
    std::uint8_t Index = 0;
};

}  // namespace tables
