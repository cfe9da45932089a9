// The transfer records keep the byte layout the suite's other programs read; the code tables
// answer the lookups the warehouse tables make.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/vcl/Dialogs.h"
#include "runtime/RecordLayout_testutil.h"
#include "warehouse/LaTypes.h"

namespace warehouse {
namespace {

using runtime::testing::ExpectLayout;
// Each entry gives a member's expected byte offset and size; the two arguments after the list are
// the record's actual and expected total size.
#define MEMBER VELCON_LAYOUT_MEMBER

// A text member is one length byte followed by its characters, so Nr with 21 bytes takes up to 20
// characters.
TEST(LaRecordLayout, StockPosition) {
    using T = TLaPosRec;
    // The 8-byte members start on multiples of 8, which leaves gaps: Bemerkung ends at 308 and Zu
    // starts at 312, Group ends at 689 and Res starts at 696. Moving a member or changing a text
    // length shifts what follows and breaks the exchange with programs that read these bytes.
    ExpectLayout({MEMBER(T, Ort, 0, 4),
                  MEMBER(T, Lief, 4, 4),
                  MEMBER(T, Nr, 8, 21),
                  MEMBER(T, Grp, 29, 21),
                  MEMBER(T, Such, 50, 31),
                  MEMBER(T, KurzText, 81, 81),
                  MEMBER(T, Me, 162, 6),
                  MEMBER(T, VerpEinh, 168, 16),
                  MEMBER(T, MeJeVerp, 184, 8),
                  MEMBER(T, EANNr, 192, 16),
                  MEMBER(T, Personal, 208, 10),
                  MEMBER(T, Kunde, 218, 6),
                  MEMBER(T, MidEK, 224, 8),
                  MEMBER(T, LastEK, 232, 8),
                  MEMBER(T, Ist, 240, 8),
                  MEMBER(T, Min, 248, 8),
                  MEMBER(T, Bst, 256, 8),
                  MEMBER(T, LastZu, 264, 8),
                  MEMBER(T, LastAb, 272, 8),
                  MEMBER(T, AnlageDat, 280, 8),
                  MEMBER(T, LastWanted, 288, 8),
                  MEMBER(T, Changed, 296, 8),
                  MEMBER(T, Bemerkung, 304, 4),
                  MEMBER(T, Zu, 312, 8),
                  MEMBER(T, Ab, 320, 8),
                  MEMBER(T, Um, 328, 8),
                  MEMBER(T, ZuEK, 336, 8),
                  MEMBER(T, AbEK, 344, 8),
                  MEMBER(T, UmEK, 352, 8),
                  MEMBER(T, ZuDok, 360, 13),
                  MEMBER(T, ZuPrj, 373, 13),
                  MEMBER(T, AbDok, 386, 13),
                  MEMBER(T, AbPrj, 399, 13),
                  MEMBER(T, UmDok, 412, 13),
                  MEMBER(T, UmPrj, 425, 13),
                  MEMBER(T, ZuFremd, 438, 21),
                  MEMBER(T, AbFremd, 459, 21),
                  MEMBER(T, UmOrt, 480, 4),
                  MEMBER(T, UmZuSum, 488, 8),
                  MEMBER(T, UmZuEK, 496, 8),
                  MEMBER(T, UmZuDok, 504, 13),
                  MEMBER(T, UmZuPrj, 517, 13),
                  MEMBER(T, SumZu, 536, 8),
                  MEMBER(T, SumAb, 544, 8),
                  MEMBER(T, SumUmZu, 552, 8),
                  MEMBER(T, SumUmAb, 560, 8),
                  MEMBER(T, NeuZu, 568, 8),
                  MEMBER(T, NeuAb, 576, 8),
                  MEMBER(T, NeuUmAb, 584, 8),
                  MEMBER(T, NeuUmZu, 592, 8),
                  MEMBER(T, NeuAll, 600, 8),
                  MEMBER(T, WertAltZu, 608, 8),
                  MEMBER(T, WertAltAb, 616, 8),
                  MEMBER(T, WertAltUmAb, 624, 8),
                  MEMBER(T, WertAltUmZu, 632, 8),
                  MEMBER(T, WertAltAll, 640, 8),
                  MEMBER(T, LineID, 648, 4),
                  MEMBER(T, KtrExpFlagZu, 652, 4),
                  MEMBER(T, KtrExpFlagAb, 656, 4),
                  MEMBER(T, RE_ID, 660, 4),
                  MEMBER(T, AbIsDurch, 664, 1),
                  MEMBER(T, PosFound, 665, 1),
                  MEMBER(T, SumFound, 666, 1),
                  MEMBER(T, DoUpdateBst, 667, 1),
                  MEMBER(T, Group, 668, 21),
                  MEMBER(T, Res, 696, 8),
                  MEMBER(T, Menge, 704, 8),
                  MEMBER(T, DokPosNr, 712, 21),
                  MEMBER(T, DokPosID, 733, 1),
                  MEMBER(T, Gewicht, 736, 8),
                  MEMBER(T, DINGewicht, 744, 8),
                  MEMBER(T, Oberfl, 752, 8),
                  MEMBER(T, Volumen, 760, 8),
                  MEMBER(T, RecNoPos, 768, 4),
                  MEMBER(T, RecNoSum, 772, 4)},
                 sizeof(T), 776);
}

TEST(LaRecordLayout, Group) {
    using T = TLaRefRec;
    // PPosArray is a 4-byte integer slot, not a native pointer, so the record keeps its size in a
    // 64-bit build. MidEK takes 16 bytes because it holds two doubles, indexed by the euro flag.
    ExpectLayout({MEMBER(T, Prfx, 0, 4),
                  MEMBER(T, Nr, 4, 21),
                  MEMBER(T, ID, 25, 2),
                  MEMBER(T, Typ, 27, 2),
                  MEMBER(T, KurzText, 29, 81),
                  MEMBER(T, ME, 110, 6),
                  MEMBER(T, PosCount, 116, 4),
                  MEMBER(T, PPosArray, 120, 4),
                  MEMBER(T, AnlageDat, 128, 8),
                  MEMBER(T, LastWanted, 136, 8),
                  MEMBER(T, Changed, 144, 8),
                  MEMBER(T, RecNo, 152, 4),
                  MEMBER(T, Filter, 156, 28),
                  MEMBER(T, Ist, 184, 8),
                  MEMBER(T, Min, 192, 8),
                  MEMBER(T, Bst, 200, 8),
                  MEMBER(T, MidEK, 208, 16),
                  MEMBER(T, LastEK, 224, 8),
                  MEMBER(T, LastZu, 232, 8),
                  MEMBER(T, LastAb, 240, 8),
                  MEMBER(T, SumZu, 248, 8),
                  MEMBER(T, SumAb, 256, 8),
                  MEMBER(T, ValidPosCount, 264, 4),
                  MEMBER(T, GrpCount, 268, 4)},
                 sizeof(T), 272);
}

TEST(LaRecordLayout, GroupMember) {
    using T = TLaRefPosRec;
    // There are no gaps here: Reserve starts at 61 where Nr ends, and its 107 bytes bring the
    // record to 168, a multiple of 8.
    ExpectLayout({MEMBER(T, Ort, 0, 4), MEMBER(T, Lief, 4, 4), MEMBER(T, Reserve1, 8, 16),
                  MEMBER(T, ID, 24, 2), MEMBER(T, Typ, 26, 2), MEMBER(T, PosNr, 28, 4),
                  MEMBER(T, AnlageDat, 32, 8), MEMBER(T, Nr, 40, 21), MEMBER(T, Reserve, 61, 107)},
                 sizeof(T), 168);
}

TEST(LaRecordLayout, Reservation) {
    using T = TLaResRec;
    // The position data is embedded as p, from offset 8 to 176. The Old members repeat the sizes
    // of the current ones, such as 13 bytes for OldDok, and RecNo ends at 372, so four bytes of
    // padding complete the 376.
    ExpectLayout({MEMBER(T, Ort, 0, 4),
                  MEMBER(T, p, 8, 168),
                  MEMBER(T, Menge, 176, 8),
                  MEMBER(T, Dok, 184, 13),
                  MEMBER(T, Prj, 197, 13),
                  MEMBER(T, Kunde, 210, 6),
                  MEMBER(T, Personal, 216, 10),
                  MEMBER(T, Von, 232, 8),
                  MEMBER(T, Bis, 240, 8),
                  MEMBER(T, Typ, 248, 2),
                  MEMBER(T, AnlageDat, 256, 8),
                  MEMBER(T, Changed, 264, 8),
                  MEMBER(T, OldOrt, 272, 4),
                  MEMBER(T, OldMenge, 280, 8),
                  MEMBER(T, OldDok, 288, 13),
                  MEMBER(T, OldPrj, 301, 13),
                  MEMBER(T, OldPersonal, 314, 10),
                  MEMBER(T, OldKunde, 324, 6),
                  MEMBER(T, OldVon, 336, 8),
                  MEMBER(T, OldBis, 344, 8),
                  MEMBER(T, Neu, 352, 1),
                  MEMBER(T, Del, 353, 1),
                  MEMBER(T, Notes, 356, 4),
                  MEMBER(T, LineID, 360, 4),
                  MEMBER(T, ID, 364, 2),
                  MEMBER(T, RecNo, 368, 4)},
                 sizeof(T), 376);
    using P = TLaPosDataRec;
    // These offsets count from the start of p; within the reservation Nr therefore lies at 8 + 4 =
    // 12. The size must stay 168, or the reservation members behind p move.
    ExpectLayout(
        {MEMBER(P, Lief, 0, 4), MEMBER(P, Nr, 4, 21), MEMBER(P, Such, 25, 31), MEMBER(P, KurzText, 56, 81),
         MEMBER(P, Me, 137, 6), MEMBER(P, VerpEinh, 143, 16), MEMBER(P, MeJeVerp, 160, 8)},
        sizeof(P), 168);
}

TEST(LaRecordLayout, ReservationQuery) {
    using T = TLaResQueryRec;
    // Prj ends at 76 and the first date starts at 80; Personal ends at 114 and padding fills the
    // record up to 120.
    ExpectLayout(
        {MEMBER(T, Ort, 0, 4), MEMBER(T, Lief, 4, 4), MEMBER(T, NrVon, 8, 21), MEMBER(T, NrBis, 29, 21),
         MEMBER(T, Dok, 50, 13), MEMBER(T, Prj, 63, 13), MEMBER(T, ExpiredBefore, 80, 8),
         MEMBER(T, StillValidAfter, 88, 8), MEMBER(T, ValidOn, 96, 8), MEMBER(T, Personal, 104, 10)},
        sizeof(T), 120);
}

// What another program put into the message's bytes reads back as the same values, and a
// record built here leaves the padding and the remark slot zero for the receiver.
TEST(LaTransfer, StockPositionBytesFromAnotherProgram) {
    // Starting from zeros matters for the final comparison: bytes that no line below writes, gaps
    // included, must be zero in the record built here too.
    unsigned char bytes[sizeof(TLaPosRec)] = {};
    // Writes the length byte and then the characters, with no terminator. "L01" becomes 3, 'L',
    // '0', '1' and fills the 4-byte Ort exactly.
    auto putText = [&](std::size_t off, const char* cp1252) {
        bytes[off] = static_cast<unsigned char>(std::strlen(cp1252));
        std::memcpy(bytes + off + 1, cp1252, std::strlen(cp1252));
    };
    auto putDouble = [&](std::size_t off, double v) { std::memcpy(bytes + off, &v, 8); };
    putText(0, "L01");
    putText(8, "A-4711");
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows;
    // the "e" of the next part would otherwise become part of the number.
    putText(81,
            "Kabel f\xFCr Au\xDF"
            "enbereich");  // CP1252 umlaut and sharp s
    putDouble(240, 12.5);
    putDouble(296, 46000.75);
    putText(668, "0000000007");
    bytes[666] = 1;
    bytes[667] = 2;  // any byte but 0 reads as true
    bytes[733] = 'M';
    std::int32_t recNo = 4242;
    std::memcpy(bytes + 772, &recNo, 4);

    TLaPosRec rec;
    // Copying raw bytes works only while the record stays trivially copyable. A member that
    // manages memory has to live outside it, as the remark text does in TLaPos.
    std::memcpy(&rec, bytes, sizeof rec);
    EXPECT_EQ(rec.Ort.Str(), "L01");
    EXPECT_EQ(rec.Nr.Str(), "A-4711");
    // Str converts the stored CP1252 to UTF-8: 22 bytes in the record become 24, since ü and ß
    // take two bytes each.
    EXPECT_EQ(rec.KurzText.Str(), "Kabel für Außenbereich");
    EXPECT_EQ(rec.Ist, 12.5);
    EXPECT_EQ(rec.Changed, 46000.75);
    EXPECT_EQ(rec.Group.Str(), "0000000007");
    EXPECT_TRUE(rec.SumFound);
    EXPECT_TRUE(rec.DoUpdateBst);
    EXPECT_FALSE(rec.PosFound);
    EXPECT_EQ(rec.DokPosID, 'M');
    EXPECT_EQ(rec.RecNoSum, 4242);

    // The same values now go in through the members, so the text assignments have to convert UTF-8
    // back to CP1252 and set the length byte.
    TLaPos built;
    built.Rec.Ort = "L01";
    built.Rec.Nr = "A-4711";
    built.Rec.KurzText = "Kabel für Außenbereich";
    built.Rec.Ist = 12.5;
    built.Rec.Changed = 46000.75;
    built.Rec.Group = "0000000007";
    built.Rec.SumFound = true;
    built.Rec.DoUpdateBst = true;
    built.Rec.DokPosID = 'M';
    built.Rec.RecNoSum = 4242;
    // The remark is stored in the wrapper, not in Rec. The 4-byte slot at offset 304 has to stay
    // zero, because an address of this process means nothing to a receiver.
    built.Bemerkung = rtl::AnsiString("Umbuchung aus Halle 2");
    bytes[667] = 1;  // we write true as 1
    // Compares all 776 bytes, so it also fails on uninitialised gaps, such as 308 to 311, and on
    // leftovers behind a short text, such as the 14 unused bytes after "A-4711".
    EXPECT_EQ(std::memcmp(&built.Rec, bytes, sizeof bytes), 0);
}

// A group handed on is a copy: its member list goes with it and the receiver's slot stays 0.
TEST(LaTransfer, GroupCopyCarriesItsMembers) {
    TLaRef group;
    group.Rec.Prfx = "###";
    group.Rec.Nr = "0000000001";
    group.Rec.ID = "G";
    group.Rec.Typ = "U";
    TLaRefPosRec member{};
    member.Lief = "ABC";
    member.Nr = "K-100";
    group.PosArray.push_back(member);
    group.Rec.PosCount = 1;

    // The copy is taken before the original is emptied and renumbered, so the checks below fail if
    // both still share one member list.
    TLaRef copy = group;
    group.PosArray.clear();
    group.Rec.Nr = "0000000002";
    ASSERT_EQ(copy.PosArray.size(), 1u);
    EXPECT_EQ(copy.PosArray[0].Nr.Str(), "K-100");
    EXPECT_EQ(copy.Rec.Nr.Str(), "0000000001");
    EXPECT_EQ(copy.Rec.PPosArray, 0u);
}

TEST(LaCodeTables, GroupKinds) {
    struct Row {
        char typ;
        const char* name;
        std::uint8_t flag5, mask;
    };
    // The order is the index LaGroupKindIndex returns, so 'U' must stay 0 and 'F' 5. Three kinds
    // share a name and differ in code and flag bytes. The mask of 'F', 0x34, joins the 0x20, 0x10
    // and 0x04 of 'M', 'L' and 'J'.
    const Row rows[kLaGroupKindCount] = {
        {'U', "Bestandsgruppe", 0x04, 0},      {'1', "Lagergruppe", 0x04, 0},
        {'M', "Alternativgruppe", 0x04, 0x20}, {'L', "Alternativgruppe", 0, 0x10},
        {'J', "Alternativgruppe", 0, 0x04},    {'F', "Freie Gruppe", 0x04, 0x34}};
    for (int i = 0; i < kLaGroupKindCount; ++i) {
        const TLaGroupKindRec& k = LaGroupKinds[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(k.Typ, rows[i].typ);
        EXPECT_EQ(k.Name.Str(), rows[i].name);
        EXPECT_EQ(k.EndungMehrzahl.Str(), "n");
        EXPECT_EQ(k.Reserved, 0);
        for (int b = 0; b < 32; ++b) {
            // Only byte 5 and the byte at kLaGroupKindPosTypMask may be set. Checking the others
            // against 0 catches a value that slipped by one position.
            std::uint8_t want = b == 5 ? rows[i].flag5 : b == kLaGroupKindPosTypMask ? rows[i].mask : 0;
            EXPECT_EQ(k.Flags[b], want) << "flag byte " << b;
        }
    }
}

TEST(LaCodeTables, Lookups) {
    struct GroupCase {
        const char* code;
        int index;
    };
    // Only the first character of the code counts, so "1X" finds "1". An empty or unknown code
    // gives -1, and case matters: "u" finds nothing.
    for (const GroupCase& c : {GroupCase{"1", 1}, GroupCase{"U", 0}, GroupCase{"F", 5}, GroupCase{"J", 4},
                               GroupCase{"1X", 1}, GroupCase{"X", -1}, GroupCase{"", -1}, GroupCase{"u", -1}})
        EXPECT_EQ(LaGroupKindIndex(c.code), c.index) << '"' << c.code << '"';
    EXPECT_EQ(LaGroupKinds[LaGroupKindIndex("1")].Name.Str(), "Lagergruppe");

    // "D" is a category (deletion) and, within "U", a booking type (pass-through).
    struct KatCase {
        const char *kat, *typ;
        int row;
        const char* name;
    };
    // Both codes together choose the row: "U" with an empty type is the category's own row 2, "U"
    // with "D" is row 16. A pair that does not exist, such as "D" with "D", gives -1 and does not
    // fall back to the category.
    for (const KatCase& c :
         {KatCase{"D", "", 6, "Löschung"}, KatCase{"U", "D", 16, "Durchbuchung"},
          KatCase{"U", "", 2, "Buchung"}, KatCase{"U", "*", 11, "<alle>"}, KatCase{"*", "", 0, "<alle>"},
          KatCase{"S", "", 9, "Service - Änderung"}, KatCase{"U", "<", 15, "Zugang Umbuchung"},
          KatCase{"D", "D", -1, ""}, KatCase{"Q", "", -1, ""}, KatCase{"", "", -1, ""}}) {
        int row = LaKatTypIndex(c.kat, c.typ);
        EXPECT_EQ(row, c.row) << c.kat << "/" << c.typ;
        if (row >= 0) {
            EXPECT_EQ(LaKatTypNames[row].Name.Str(), c.name);
        }
    }

    struct ResCase {
        const char* code;
        int index;
    };
    // Unlike the group kinds, the whole code must match here: "DD" gives -1 although "D" is index
    // 3.
    for (const ResCase& c : {ResCase{"M", 0}, ResCase{"D", 3}, ResCase{"A", 2}, ResCase{"", -1},
                             ResCase{"DD", -1}, ResCase{"m", -1}})
        EXPECT_EQ(LaResTypIndex(c.code), c.index) << '"' << c.code << '"';
    EXPECT_STREQ(LaResTypes[LaResTypIndex("A")].N, "Auffüllbetrag (Bestellung)");
}

TEST(LaCodeTables, TextsByIndex) {
    EXPECT_STREQ(LaHistQueryTypes[laHQDokZuOnly].Name, "Nur Dokument - Zubuchungen");
    EXPECT_STREQ(LaHistQueryTypes[laHQInventur].Name, "<Inventur-Bestandsänderungen>");
    EXPECT_EQ(LaHistQueryTypes[laHQZuAll].Stage, 2);
    EXPECT_TRUE(LaHistQueryTypes[laHQAbMan].Details);
    EXPECT_STREQ(LaHistQueryInfos[laHQAbMan], "");
    EXPECT_STREQ(LaHistQueryInfos[laHQNoBst],
                 "Für die aktuelle Auswahl werden alle Einträge\r(mit Ausnahme der Bestellungen) angezeigt.");
    EXPECT_STREQ(LaBookingWords[lbfStem][7], "Bestell");
    EXPECT_STREQ(LaBookingWords[lbfInfinitive][4], "zurückbuchen");
    EXPECT_STREQ(LaBookingWords[lbfMessageParticiple][5], "um- bzw. abgebucht");
    EXPECT_STREQ(LaBookingWords[lbfNoun][11], "Historie");
    // Colours as the platform stores them: red lowest, blue in the third byte.
    EXPECT_EQ(LaGridColors[3].cl, 0xFF9DFFu);
    // 0xE7ABEB means blue E7, green AB, red EB. This row can reveal swapped red and blue; row 3
    // above reads the same both ways, with FF at either end.
    EXPECT_EQ(LaGridColors[9].cl, 0xE7ABEBu);
    EXPECT_STREQ(LaGridColors[10].ci, "Storniert!");
}

TEST(LaInternalError, DetailInTheFrameAsItIs) {
    vcl::ScopedScriptedDialogs dialogs;
    // The %s in the detail must arrive unchanged; a detail used as a format string would look for
    // an argument that is not there.
    ShowLaInternalError("GetPosArray: 100%s gelesen");
    ShowLaInternalWarning("GetSumValues: Fehler beim Laden des Summen - Satzes");
    const auto& shown = dialogs->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              "Es ist ein interner Fehler im Lagermodul aufgetreten. Fehlerbeschreibung:\r\rGetPosArray: "
              "100%s gelesen");
    // Icon and buttons share one flags value, so each is isolated with its mask before the
    // comparison.
    EXPECT_EQ(shown[0].flags & vcl::MB_ICONMASK, vcl::MB_ICONERROR);
    EXPECT_EQ(shown[0].flags & vcl::MB_TYPEMASK, vcl::MB_OK);
    EXPECT_EQ(shown[1].flags & vcl::MB_ICONMASK, vcl::MB_ICONWARNING);
    EXPECT_NE(shown[1].text.find("Fehlerbeschreibung:\r\rGetSumValues:"), std::string::npos);
}

}  // namespace
}  // namespace warehouse
