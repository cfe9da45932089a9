// The stored records keep the byte layout the suite's document programs read.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "documents/DokRecords.h"
#include "runtime/RecordLayout_testutil.h"

namespace documents {
namespace {

using runtime::testing::ExpectLayout;
// Each entry gives a member, its expected offset and its expected size in bytes. ExpectLayout then
// gets the actual size of the record and the expected total, so a changed tail shows up even when
// the listed offsets still match.
#define MEMBER VELCON_LAYOUT_MEMBER

// The 8-byte SteuerBetrag starts at 28, right behind the 4-byte SteuerID at 24, and so off any
// multiple of 8. With natural 8-byte alignment it would move to 32 and shift what follows, so the
// record's packing has to stay as it is. The end is 52 + 56 = 108, with no padding behind Reserve.
TEST(DokRecordLayout, RevenueAccount) {
    using T = TDokumentKontoRec;
    ExpectLayout({MEMBER(T, ErlKonto, 0, 8), MEMBER(T, Netto, 8, 8), MEMBER(T, Brutto, 16, 8),
                  MEMBER(T, SteuerID, 24, 4), MEMBER(T, SteuerBetrag, 28, 8), MEMBER(T, SteuerProz, 36, 8),
                  MEMBER(T, RefCount, 44, 4), MEMBER(T, DefRefCount, 48, 4), MEMBER(T, Reserve, 52, 56)},
                 sizeof(T), 108);
}

// This layout has gaps that belong to it: Betreff ends at 92 + 81 = 173 but Datum starts at 176,
// HatUmlage ends at 218 but Umlagen starts at 220, and SkontoFlag ends at 277 but UStDifferenz
// starts at 280. Umlagen at 220 is a multiple of 4 and not of 8, so neither byte packing nor
// 8-byte alignment gives these offsets.
TEST(DokRecordLayout, DownPayment) {
    using T = TDokumentAbsZahlRec;
    ExpectLayout({MEMBER(T, Name_8, 0, 9),
                  MEMBER(T, RecValid, 9, 1),
                  MEMBER(T, kumulativ, 10, 1),
                  MEMBER(T, TypUndNr, 11, 81),
                  MEMBER(T, Betreff, 92, 81),
                  MEMBER(T, Datum, 176, 8),
                  MEMBER(T, Netto, 184, 8),
                  MEMBER(T, UStSatz, 192, 8),
                  MEMBER(T, UStWert, 200, 8),
                  MEMBER(T, Betrag, 208, 8),
                  MEMBER(T, IsEuro, 216, 1),
                  MEMBER(T, HatUmlage, 217, 1),
                  MEMBER(T, Umlagen, 220, 8),
                  MEMBER(T, UserNetto, 228, 8),
                  MEMBER(T, UserUStSatz, 236, 8),
                  MEMBER(T, UserUStWert, 244, 8),
                  MEMBER(T, UserBetrag, 252, 8),
                  MEMBER(T, UserUmlagen, 260, 8),
                  MEMBER(T, UsedText, 268, 1),
                  MEMBER(T, ValuesChanged, 269, 1),
                  MEMBER(T, TypUndNrChanged, 270, 1),
                  MEMBER(T, BetreffChanged, 271, 1),
                  MEMBER(T, DateChanged, 272, 1),
                  MEMBER(T, IsHidden, 273, 1),
                  MEMBER(T, IsFreeItem, 274, 1),
                  MEMBER(T, ZahlRngIsFree, 275, 1),
                  MEMBER(T, SkontoFlag, 276, 1),
                  MEMBER(T, UStDifferenz, 280, 8),
                  MEMBER(T, UStDiffInRechTab, 288, 1),
                  MEMBER(T, UStDiffInZahlTab, 289, 1),
                  MEMBER(T, DontShowBruttoX, 290, 1),
                  MEMBER(T, UStDiffOhneUStSatz, 291, 1),
                  MEMBER(T, Name, 292, 13),
                  MEMBER(T, Reserve, 305, 15)},
                 sizeof(T), 320);
}

// The filler bytes are members of their own here, so the entries join without a gap: Kurztext ends
// at 44 + 81 = 125, Reserve02 covers 125 to 127, and Menge starts at 128. A new field has to take
// its bytes from a reserve, or the offsets behind it and the total of 444 change.
TEST(DokRecordLayout, MaterialEntryOfAServiceLine) {
    using T = TLstPosRec;
    ExpectLayout({MEMBER(T, ID, 0, 1),          MEMBER(T, Lief_Gew, 1, 4),     MEMBER(T, Nr, 5, 21),
                  MEMBER(T, Reserve01, 26, 2),  MEMBER(T, Such, 28, 16),       MEMBER(T, Kurztext, 44, 81),
                  MEMBER(T, Reserve02, 125, 3), MEMBER(T, Menge, 128, 8),      MEMBER(T, ME, 136, 6),
                  MEMBER(T, Reserve03, 142, 2), MEMBER(T, MatEK, 144, 8),      MEMBER(T, MatVK, 152, 24),
                  MEMBER(T, EMatEK, 176, 8),    MEMBER(T, EMatVK, 184, 24),    MEMBER(T, CuKennZ, 208, 8),
                  MEMBER(T, CuGewicht, 216, 8), MEMBER(T, PreisEinh, 224, 4),  MEMBER(T, RabGr, 228, 5),
                  MEMBER(T, HauptWG, 233, 4),   MEMBER(T, WG, 237, 5),         MEMBER(T, Reserve04, 242, 2),
                  MEMBER(T, KostenArt, 244, 4), MEMBER(T, EANNr, 248, 16),     MEMBER(T, ErloesKto, 264, 8),
                  MEMBER(T, StrKlasse, 272, 3), MEMBER(T, NoAbgleich, 275, 1), MEMBER(T, Einmalig, 276, 1),
                  MEMBER(T, Reserve05, 277, 3), MEMBER(T, AnlageDat, 280, 8),  MEMBER(T, Changed, 288, 8),
                  MEMBER(T, LineID, 296, 4),    MEMBER(T, MatVK_G, 300, 8),    MEMBER(T, EMatVK_G, 308, 8),
                  MEMBER(T, Gewicht, 316, 8),   MEMBER(T, Oberfl, 324, 8),     MEMBER(T, Volumen, 332, 8),
                  MEMBER(T, UseSecME, 340, 1),  MEMBER(T, MetallID, 341, 6),   MEMBER(T, Reserve, 347, 97)},
                 sizeof(T), 444);
}

// Unlike the material entry, this one has no filler: Kurztext ends at 5 + 81 = 86 and Menge
// follows there at once, which is not even a multiple of 4. The record therefore needs byte
// packing, and the address of such a member must not be taken for an aligned one.
TEST(DokRecordLayout, WageEntryOfAServiceLine) {
    using T = TLstLohnPosRec;
    ExpectLayout(
        {MEMBER(T, ID, 0, 1), MEMBER(T, Nr, 1, 4), MEMBER(T, Kurztext, 5, 81), MEMBER(T, Menge, 86, 8),
         MEMBER(T, Zeit, 94, 8), MEMBER(T, LohnsatzEK, 102, 8), MEMBER(T, LohnsatzVK, 110, 24),
         MEMBER(T, KostenArt, 134, 4), MEMBER(T, NoAbgleich, 138, 1), MEMBER(T, Einmalig, 139, 1),
         MEMBER(T, MetallID, 140, 6), MEMBER(T, AnlageDat, 146, 8), MEMBER(T, Changed, 154, 8),
         MEMBER(T, LineID, 162, 4), MEMBER(T, LohnsatzVK_G, 166, 8), MEMBER(T, Reserve, 174, 86)},
        sizeof(T), 260);
}

// The reserves hold the two known values in place: 68 bytes before Menge, then 76 + 56 = 132 for
// TextLength.
TEST(DokRecordLayout, MeasurementHead) {
    using T = TAufmassHead;
    ExpectLayout({MEMBER(T, Reserve1, 0, 68), MEMBER(T, Menge, 68, 8), MEMBER(T, Reserve2, 76, 56),
                  MEMBER(T, TextLength, 132, 4)},
                 sizeof(T), 136);
}

}  // namespace
}  // namespace documents
