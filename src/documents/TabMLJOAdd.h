#pragma once
// The additional data of position master data: ten free texts, a short text and unit, a long
// text, foreign documents and spreadsheet data per position. One table per position type, all
// of one layout: materials "matadd.dbf", services "lstadd.dbf", compound positions
// "jumadd.dbf", wage positions "lohnadd.dbf" and devices "geradd.dbf". The suite's other
// programs fill them; the material table reorganises the material one.

#include <string>
#include <string_view>

#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"

namespace documents {

inline constexpr int kMLJOAddNumFields = 17;
inline constexpr int kMLJOAddNumIndexes = 4;
extern const tables::TFieldRec MLJOAddFieldRecs[kMLJOAddNumFields];
extern const tables::TIndexRec MLJOAddIndexRecs[kMLJOAddNumIndexes];

struct TMLJOAddQueryRec {
    std::string Zusatz[10];  // Zusatz_1 .. Zusatz_10
};

#pragma pack(push, 1)
// A row as RecToRecord hands it over (434 bytes).
struct TMLJOAddRec {
    rtl::ShortString<23> Nr;
    rtl::ShortString<40> Zusatz[10];
};
#pragma pack(pop)
static_assert(sizeof(TMLJOAddRec) == 434);
static_assert(offsetof(TMLJOAddRec, Zusatz) == 24);

class TNbxMLJOAddTable : public tables::TNbxTXTable {
  public:
    // Position type M, L, J, O or G picks the file, directory and settings section; any other
    // type (0 for none) opens "matadd.dbf" in the material directory. `directory` overrides
    // the type's directory.
    explicit TNbxMLJOAddTable(char posTyp = 0, std::string directory = {});
    char PosTyp() const { return posTyp_; }

    void RecToRecord(void* record, bool needBlobs) override;
    // A prefix term per given free text; true when rows were found.
    bool QueryByRecord(const void* queryRec) override;
    // The short text, unit and long text of the current row override those of `rec`; the long
    // text's bytes stay in TransTX (the record's slot is a placeholder). Nothing for nullptr.
    void UpdatePosRec(runtime::TPositionRec* rec);
    // The selection dialog is TMLJOAddAuswDlg (set by the constructor too).
    void SQLSetAuswDlgClass() override;

  private:
    char posTyp_;
};

class TNbxMatAddTable : public TNbxMLJOAddTable {
  public:
    explicit TNbxMatAddTable(std::string directory = {}) : TNbxMLJOAddTable('M', std::move(directory)) {}
};
class TNbxLstAddTable : public TNbxMLJOAddTable {
  public:
    explicit TNbxLstAddTable(std::string directory = {}) : TNbxMLJOAddTable('L', std::move(directory)) {}
};
class TNbxJumAddTable : public TNbxMLJOAddTable {
  public:
    explicit TNbxJumAddTable(std::string directory = {}) : TNbxMLJOAddTable('J', std::move(directory)) {}
};
class TNbxLohnAddTable : public TNbxMLJOAddTable {
  public:
    explicit TNbxLohnAddTable(std::string directory = {}) : TNbxMLJOAddTable('O', std::move(directory)) {}
};
class TNbxGerAddTable : public TNbxMLJOAddTable {
  public:
    explicit TNbxGerAddTable(std::string directory = {}) : TNbxMLJOAddTable('G', std::move(directory)) {}
};

}  // namespace documents
