#include "runtime/VrTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace runtime {
namespace {

struct FieldPlace {
    const char* record;
    const char* field;
    std::size_t offset;
    std::size_t expected;
};

#define PLACE(rec, field, off)                  \
    FieldPlace {                                \
#rec, #field, offsetof(rec, field), off \
    }

// A sample of the layout as the master-data library and the stored images see it; the
// compiler checks every field, this table keeps the figures readable beside the failures.
TEST(VrTypes, RecordSizesAndOffsets) {
    EXPECT_EQ(sizeof(TDokumentRec), 564u);
    EXPECT_EQ(sizeof(TPositionRec), 672u);
    EXPECT_EQ(sizeof(TPosCurKosten), 104u);
    EXPECT_EQ(sizeof(TAdressenRec), 1432u);
    EXPECT_EQ(sizeof(TFloskelRec), 76u);
    EXPECT_EQ(sizeof(TPersonalRec), 704u);
    EXPECT_EQ(sizeof(TUserRec), 336u);
    const FieldPlace places[] = {
        PLACE(TDokumentRec, Betreff, 182),   PLACE(TDokumentRec, Datum, 264),
        PLACE(TDokumentRec, IsEuro, 328),    PLACE(TDokumentRec, Status, 332),
        PLACE(TDokumentRec, Gesperrt, 513),  PLACE(TDokumentRec, Changed, 516),
        PLACE(TDokumentRec, TabDokUID, 556), PLACE(TPositionRec, Nr, 5),
        PLACE(TPositionRec, PosNr, 28),      PLACE(TPositionRec, Kosten, 168),
        PLACE(TPositionRec, ListenPr, 376),  PLACE(TPositionRec, AskSerNr, 526),
        PLACE(TPositionRec, SerienNr, 528),  PLACE(TPositionRec, UseSecME, 622),
        PLACE(TPositionRec, UID, 660),       PLACE(TAdressenRec, eMail, 481),
        PLACE(TAdressenRec, FibuFound, 552), PLACE(TAdressenRec, Such, 1179),
        PLACE(TAdressenRec, Kennz, 1212),    PLACE(TAdressenRec, eMail_ERng, 1380),
        PLACE(TFloskelRec, BlobSize, 56),    PLACE(TPersonalRec, LohnsatzEK, 208),
        PLACE(TPersonalRec, LohnFound, 700), PLACE(TUserRec, Changed, 72),
        PLACE(TUserRec, RechteArray, 80),    PLACE(TUserRec, FullRechteArray, 80),
    };
    for (const FieldPlace& p : places)
        EXPECT_EQ(p.offset, p.expected) << p.record << "." << p.field;
}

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
TEST(VrTypes, BraskoCallRecImage) {
    EXPECT_EQ(sizeof(TAuftragRec), 1140u);
    EXPECT_EQ(sizeof(TAnsprechRec), 944u);
    EXPECT_EQ(sizeof(TMieterRec), 992u);
    EXPECT_EQ(sizeof(TKumValue), 180u);
    EXPECT_EQ(sizeof(TMobileOptRec), 180u);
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
