#include "runtime/VrTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace runtime {
namespace {

// A short string of full length stays inside its room: the next field keeps its value.
TEST(VrTypes, FullShortStringsStayInTheirRoom) {
    TDokumentRec d{};
    d.Datum = 46022.5;
    d.Betreff = std::string(200, 'x');
    d.Zusatz5 = std::string(200, 'y');
    d.TabDokUID = std::string(50, 'u');
    EXPECT_EQ(d.Betreff.Length(), 80u);
    EXPECT_EQ(d.Datum, 46022.5);
    EXPECT_EQ(d.TAR, 0);

    TAdressenRec a{};
    a.Kennz = 7;
    a.Such = std::string(100, 's');
    a.eMail_ERng = std::string(100, 'e');
    EXPECT_EQ(a.Such.Length(), 30u);
    EXPECT_EQ(a.Kennz, 7);

    // The byte image: length byte at the field's offset, CP1252 characters after it.
    TPositionRec pos{};
    pos.Nr = "Ä-100";
    pos.PosNr = 3;
    unsigned char image[sizeof(TPositionRec)];
    std::memcpy(image, &pos, sizeof image);
    EXPECT_EQ(image[5], 5);
    EXPECT_EQ(image[6], 0xC4);
    EXPECT_EQ(image[28], 3);
}

// The picker's call record as the library reads it: caption, flags, search text and the
// article picker's second flag at their fixed places.
// (Record sizes and field offsets are held by the header's static_asserts.)
TEST(VrTypes, BraskoCallRecImage) {
    TBraskoCallRec call{};
    call.Owner = 0x01020304;
    call.Caption = "Gruppe auswählen";
    call.Flags = kBraskoCallEuro | kBraskoCallSecondFlag;
    call.SuchText = std::string(300, 'S');
    call.SecondFlag = true;
    unsigned char image[sizeof(TBraskoCallRec)];
    std::memcpy(image, &call, sizeof image);
    EXPECT_EQ(image[0], 0x04);
    EXPECT_EQ(image[4], 16);
    EXPECT_EQ(image[4 + 1 + 11], 0xE4);  // CP1252 "ä"
    EXPECT_EQ(image[68], 0x01);
    EXPECT_EQ(image[69], 0x01);
    EXPECT_EQ(image[96], 255);
    EXPECT_EQ(image[351], 'S');
    EXPECT_EQ(image[352], 0);
    EXPECT_EQ(image[386], 1);
}

TEST(VrTypes, ZeroFilledRecordReadsEmpty) {
    TUserRec u{};
    EXPECT_TRUE(u.Nr.IsEmpty());
    EXPECT_FALSE(u.RechteArray[urAdrLstDruck]);
    u.FullRechteArray[urOpenDokBearb] = true;
    EXPECT_TRUE(u.RechteArray[urOpenDokBearb]);
}

// Booleans written by other programs may hold any non-zero byte.
TEST(VrTypes, ForeignBooleanBytesReadAsTrue) {
    unsigned char image[sizeof(TDokumentRec)] = {};
    image[328] = 0xFF;  // IsEuro
    image[513] = 2;     // Gesperrt
    TDokumentRec d;
    std::memcpy(&d, image, sizeof d);
    EXPECT_TRUE(d.IsEuro);
    EXPECT_TRUE(d.Gesperrt);
    EXPECT_FALSE(d.InRA);
    d.IsEuro = false;
    std::memcpy(image, &d, sizeof d);
    EXPECT_EQ(image[328], 0);
}

TEST(VrTypes, EnumerationOrdinals) {
    EXPECT_EQ(dtHolz, 11);
    EXPECT_EQ(dteAuft, 15);
    EXPECT_EQ(dteReserve8, 29);
    EXPECT_EQ(dtlKostenarten, 38);
    EXPECT_EQ(deStyle, 20);
    EXPECT_EQ(bdeGlobal, 9);
    EXPECT_EQ(urOpenDokBearb, 1);
    EXPECT_EQ(urAdrLstDruck, 86);
    EXPECT_TRUE(IsDokTyp(dtHolz));
    EXPECT_FALSE(IsDokTyp(dteFrmd));
}

TEST(VrTypes, KindTexts) {
    for (int k = dteReserve1; k <= dteReserve8; ++k) {
        EXPECT_STREQ(DokTypNames[k], "???");
        EXPECT_STREQ(DokTypShortNames[k], "???");
    }
    EXPECT_STREQ(DokTypNames[dtFrei], DokTypNames[dteFrmd]);
    EXPECT_STREQ(DokTypNames[dtFrei], "Dokument ");
    EXPECT_STREQ(DokTypNames[dtePreisAng], DokTypNames[dtePreisAB]);
    EXPECT_STREQ(DokTypNames[dtAB], "Auftragsbestätigung ");
    EXPECT_STREQ(DokTypNames[dtlSumme], "Summenliste / Titelzusammenstellung");
    EXPECT_STREQ(DokTypShortNames[dtText], "Text ");
    // Article and endings build "Die Rechnung", "des Projektes", "Angebote".
    EXPECT_EQ(std::string(DokTypArtikel[dtRng]) + DokTypNames[dtRng], "Die Rechnung ");
    EXPECT_EQ(std::string("Projekt") + DokTypGenitiv[dtProj], "Projektes ");
    EXPECT_EQ(std::string("Angebot") + DokTypPlural[dtAng], "Angebote ");
}

}  // namespace
}  // namespace runtime
