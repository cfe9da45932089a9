#pragma once
// The tables the master-data library keeps for itself in the suite's data directory:
// addresses, contacts, suppliers, accounts, VAT keys, boilerplate texts, cost centres, time
// regimes, storage places and users (docs/masterdata.md). Each one is a plain suite table over a
// static schema. The columns that mirror a fixed record of the suite (address, supplier,
// account, boilerplate) are described once as TColumn rows, which give both the table's fields
// and the copy between a row and the record, so the two never drift apart.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Text.h"
#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"

namespace masterdata {

// How a record member is stored in a column.
enum class TColKind : std::uint8_t {
    Str,     // rtl::ShortString<N> in a C field of width N
    Char,    // one char in a C field of width 1
    Bool,    // runtime::TBoolean in an L field
    Double,  // double in an N field
    Int,     // std::int32_t in an N field
    Date,    // rtl::TDateTime (day part) in a D field
};

struct TColumn {
    const char* field;
    TColKind kind;
    std::size_t offset;  // of the member in its record
    std::uint8_t width;
    std::uint8_t decimals;
};

// Column rows from members (the offset is taken from a zero record of the type).
template <typename Rec, std::size_t N>
TColumn StrCol(const char* field, rtl::ShortString<N> Rec::*member) {
    static const Rec probe{};
    return {field, TColKind::Str,
            static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                     reinterpret_cast<const char*>(&probe)),
            static_cast<std::uint8_t>(N), 0};
}
template <typename Rec, typename M>
TColumn Col(const char* field, M Rec::*member, std::uint8_t width = 0, std::uint8_t decimals = 0) {
    static const Rec probe{};
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                                 reinterpret_cast<const char*>(&probe));
    TColKind kind = TColKind::Double;
    if constexpr (std::is_same_v<M, char>) {
        kind = TColKind::Char;
        width = 1;
    } else if constexpr (std::is_same_v<M, runtime::TBoolean>) {
        kind = TColKind::Bool;
        width = 1;
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        kind = TColKind::Int;
    } else {
        static_assert(std::is_same_v<M, double>, "a column holds text, char, Boolean, integer or number");
    }
    return {field, kind, offset, width, decimals};
}
inline TColumn DateCol(const char* field, std::size_t offset) {
    return {field, TColKind::Date, offset, 8, 0};
}

// One of the library's tables.
enum class TMdKind {
    Adressen,
    Ansprech,
    Lieferanten,
    Konten,
    Steuer,
    Floskeln,
    Kostenstellen,
    ZeitRegime,
    Lagerorte,
    Benutzer,
};

struct TMdTableSpec {
    std::string fileName;
    std::vector<TColumn> columns;            // mirrored record members
    std::vector<tables::TFieldRec> fields;   // the columns' fields, then the table's own
    std::vector<tables::TIndexRec> indexes;  // tag 1 is the key
};

const TMdTableSpec& MdSpec(TMdKind kind);

// A library table in `directory` (empty: the suite's data directory); made when missing.
class TMdTable : public tables::TNbxTable {
  public:
    TMdTable(TMdKind kind, std::string directory = {});
    TMdKind Kind() const { return kind_; }
    const TMdTableSpec& Spec() const { return MdSpec(kind_); }

    // Opens the file (made when missing) in speed mode on the key tag.
    bool OpenKeyed();
    // Finds the row of a key exactly (trailing blanks ignored, case ignored).
    bool FindKey(const std::string& key);
    // The record's mirrored members from the current row, and the row's fields from the record
    // (the row must be in edit or append).
    void RowToRecord(void* record);
    void RecordToRow(const void* record);

  private:
    TMdKind kind_;
};

// The key of a record as the table stores it: upper case, padded to the key width.
std::string MdKeyValue(const std::string& key, std::size_t width);

}  // namespace masterdata
