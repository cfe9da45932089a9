#pragma once
// TNbxShopDokStatTable: "ShopDokStats.dbf" in the data directory, one row per suite document of
// a shop order: its name, the shop's order number, the status last seen and for each status the
// time the document was seen in it. The order import appends the rows, the status check
// updates them; rows are never deleted.
//
// NR holds the whole document name (12 characters since document names grew) and ORDER the
// whole shop order number, as long as the register's order number field keeps it. Files of
// the older layout (both 8 wide) are widened by the framework's structure upgrade when opened,
// after a backup in SAVE/.

#include <cstdint>
#include <string>

#include "tables/NbxTable.h"

namespace app {

inline constexpr int kShopDokNrWidth = 12;
inline constexpr int kShopOrderWidth = 20;
inline constexpr int kShopDokStatusCount = 32;  // DSTATUS_00 ... DSTATUS_31
inline constexpr int kShopDokStatNumFields = 3 + kShopDokStatusCount;

extern const tables::TFieldRec ShopDokStatFieldRecs[kShopDokStatNumFields];
extern const tables::TIndexRec ShopDokStatIndexRecs[1];

// The transfer record: the document name and its status.
#pragma pack(push, 1)
struct TShopDokStatTransRec {
    char Nr[kShopDokNrWidth + 1];  // zero-terminated, CP1252
    std::uint8_t CurStatus;
    std::uint8_t Reserved[2];
};
#pragma pack(pop)
static_assert(sizeof(TShopDokStatTransRec) == 16);

class TNbxShopDokStatTable : public tables::TNbxTable {
  public:
    // `directory` overrides the data directory when given.
    explicit TNbxShopDokStatTable(std::string directory = {});

    void RecToRecord(void* record, bool needBlobs) override;
};

// The name of the status field of `status` (0-31): "DSTATUS_05".
std::string DStatusField(int status);

}  // namespace app
