/*
 * Defines the table that keeps, for each order document, its current status and the time at which
 * each status was last recorded. The constructor hands the field and index lists to the table
 * base, which works from them. CheckDokStats finds rows through the index and picks the time
 * column with DStatusField, so column names, key form and that function must stay in step.
 */
#include "app/TabShopDokStats.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace app {

using tables::ffMandatory;
using tables::ffUnique;
using tables::ffVisible;
using tables::TFieldRec;

namespace {

constexpr std::uint32_t kStatusFlags = ffVisible;

}  // namespace

// The DSTATUS columns are twelve wide with six decimals, which leaves five digits before the point
// for the day number. Their two-digit suffix is the status itself and must match what DStatusField
// builds.
const TFieldRec ShopDokStatFieldRecs[kShopDokStatNumFields] = {
    {"NR", 'C', kShopDokNrWidth, 0, "Nr", 0, nullptr, ffVisible | ffMandatory | ffUnique},
    {"ORDER", 'C', kShopOrderWidth, 0, "OrderNr", 0, nullptr, ffVisible},
    {"CURSTATUS", 'N', 2, 0, "StatusAkt", 0, nullptr, ffVisible},
    {"DSTATUS_00", 'N', 12, 6, "dStatus00", 0, nullptr, kStatusFlags},
    {"DSTATUS_01", 'N', 12, 6, "dStatus01", 0, nullptr, kStatusFlags},
    {"DSTATUS_02", 'N', 12, 6, "dStatus02", 0, nullptr, kStatusFlags},
    {"DSTATUS_03", 'N', 12, 6, "dStatus03", 0, nullptr, kStatusFlags},
    {"DSTATUS_04", 'N', 12, 6, "dStatus04", 0, nullptr, kStatusFlags},
    {"DSTATUS_05", 'N', 12, 6, "dStatus05", 0, nullptr, kStatusFlags},
    {"DSTATUS_06", 'N', 12, 6, "dStatus06", 0, nullptr, kStatusFlags},
    {"DSTATUS_07", 'N', 12, 6, "dStatus07", 0, nullptr, kStatusFlags},
    {"DSTATUS_08", 'N', 12, 6, "dStatus08", 0, nullptr, kStatusFlags},
    {"DSTATUS_09", 'N', 12, 6, "dStatus09", 0, nullptr, kStatusFlags},
    {"DSTATUS_10", 'N', 12, 6, "dStatus10", 0, nullptr, kStatusFlags},
    {"DSTATUS_11", 'N', 12, 6, "dStatus11", 0, nullptr, kStatusFlags},
    {"DSTATUS_12", 'N', 12, 6, "dStatus12", 0, nullptr, kStatusFlags},
    {"DSTATUS_13", 'N', 12, 6, "dStatus13", 0, nullptr, kStatusFlags},
    {"DSTATUS_14", 'N', 12, 6, "dStatus14", 0, nullptr, kStatusFlags},
    {"DSTATUS_15", 'N', 12, 6, "dStatus15", 0, nullptr, kStatusFlags},
    {"DSTATUS_16", 'N', 12, 6, "dStatus16", 0, nullptr, kStatusFlags},
    {"DSTATUS_17", 'N', 12, 6, "dStatus17", 0, nullptr, kStatusFlags},
    {"DSTATUS_18", 'N', 12, 6, "dStatus18", 0, nullptr, kStatusFlags},
    {"DSTATUS_19", 'N', 12, 6, "dStatus19", 0, nullptr, kStatusFlags},
    {"DSTATUS_20", 'N', 12, 6, "dStatus20", 0, nullptr, kStatusFlags},
    {"DSTATUS_21", 'N', 12, 6, "dStatus21", 0, nullptr, kStatusFlags},
    {"DSTATUS_22", 'N', 12, 6, "dStatus22", 0, nullptr, kStatusFlags},
    {"DSTATUS_23", 'N', 12, 6, "dStatus23", 0, nullptr, kStatusFlags},
    {"DSTATUS_24", 'N', 12, 6, "dStatus24", 0, nullptr, kStatusFlags},
    {"DSTATUS_25", 'N', 12, 6, "dStatus25", 0, nullptr, kStatusFlags},
    {"DSTATUS_26", 'N', 12, 6, "dStatus26", 0, nullptr, kStatusFlags},
    {"DSTATUS_27", 'N', 12, 6, "dStatus27", 0, nullptr, kStatusFlags},
    {"DSTATUS_28", 'N', 12, 6, "dStatus28", 0, nullptr, kStatusFlags},
    {"DSTATUS_29", 'N', 12, 6, "dStatus29", 0, nullptr, kStatusFlags},
    {"DSTATUS_30", 'N', 12, 6, "dStatus30", 0, nullptr, kStatusFlags},
    {"DSTATUS_31", 'N', 12, 6, "dStatus31", 0, nullptr, kStatusFlags},
};

// The key is upper case and deleted rows are left out. A seek therefore needs the number in the
// form PadDokNr gives, and a deleted row does not count as found.
const tables::TIndexRec ShopDokStatIndexRecs[1] = {
    {"SNR", "UPPER(NR)", ".not.deleted()"},
};

// The definition is built by a lambda called on the spot, because the base needs it complete
// before the body of this constructor runs. The counts must fit the two arrays above.
TNbxShopDokStatTable::TNbxShopDokStatTable(std::string directory)
    : TNbxTable([&] {
          tables::TTableDef def;
          def.TableName = "ShopDokStats.dbf";
          def.DirEntry = runtime::deDaten;
          def.DatabaseName = std::move(directory);
          def.FieldRecs = ShopDokStatFieldRecs;
          def.NumFields = kShopDokStatNumFields;
          def.IndexRecs = ShopDokStatIndexRecs;
          def.NumIndexes = 1;
          def.sDBFName = "ShopDokStatus";
          def.sName = "ShopDokStatus";
          def.sArtikel = "die";
          def.sEndungMehrzahl = "e";
          def.UniqueStart = "1000";
          def.TransRecSize = sizeof(TShopDokStatTransRec);
          return def;
      }()) {
    // The program's own file: a new installation gets it on the first import.
    AutoCreate = true;
}

void TNbxShopDokStatTable::RecToRecord(void* record, bool) {
    auto* r = static_cast<TShopDokStatTransRec*>(record);
    // Clears the whole record first, so the bytes after a shorter number are zero; copy adds no
    // terminator.
    std::memset(r, 0, sizeof(*r));
    // Windows-1252 has one byte per character, so cutting at the field width cannot split a
    // character as it could in UTF-8.
    const std::string nr = rtl::Utf8ToCp1252(GetTrimString("NR"));
    nr.copy(r->Nr, std::min<std::size_t>(nr.size(), kShopDokNrWidth));
    // Limited before narrowing to one byte: 300 becomes 255, where the cast alone would give 44,
    // and a negative status becomes 0.
    r->CurStatus = static_cast<std::uint8_t>(std::clamp(GetInteger("CURSTATUS"), 0, 255));
}

// Status 5 gives "DSTATUS_05". The range is not checked here; CheckDokStats skips statuses outside
// it before calling.
std::string DStatusField(int status) {
    return rtl::Format("DSTATUS_%2.2d", status);
}

}  // namespace app
