#pragma once
// The fixed records stored inside a document file's memos: revenue accounts and down payments
// of the header, the material and wage sub-lists of a service line, and the measurement block
// of a position. Little-endian, packed, byte for byte as the suite's document programs read them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/VrTypes.h"

namespace documents {

using runtime::TBoolean;

#pragma pack(push, 1)

// One revenue account of a document (record 1 POSDATA, back to back); the first entry is
// always the document's own account.
struct TDokumentKontoRec {
    rtl::ShortString<7> ErlKonto;  // up to 5 characters are used
    double Netto;
    double Brutto;
    rtl::ShortString<3> SteuerID;  // tax key
    double SteuerBetrag;
    double SteuerProz;         // VAT percentage
    std::int32_t RefCount;     // lines booked on this account
    std::int32_t DefRefCount;  // lines without an account of their own (first entry)
    std::uint8_t Reserve[56];
};
static_assert(sizeof(TDokumentKontoRec) == 108);
static_assert(offsetof(TDokumentKontoRec, ErlKonto) == 0);
static_assert(offsetof(TDokumentKontoRec, Netto) == 8);
static_assert(offsetof(TDokumentKontoRec, Brutto) == 16);
static_assert(offsetof(TDokumentKontoRec, SteuerID) == 24);
static_assert(offsetof(TDokumentKontoRec, SteuerBetrag) == 28);
static_assert(offsetof(TDokumentKontoRec, SteuerProz) == 36);
static_assert(offsetof(TDokumentKontoRec, RefCount) == 44);
static_assert(offsetof(TDokumentKontoRec, DefRefCount) == 48);
static_assert(offsetof(TDokumentKontoRec, Reserve) == 52);

// One down payment of a document (record 4 POSDATA). Files up to version 32033 hold the
// first 284 bytes of it per entry.
struct TDokumentAbsZahlRec {
    rtl::ShortString<8> Name_8;
    TBoolean RecValid;
    TBoolean kumulativ;
    rtl::ShortString<80> TypUndNr;
    rtl::ShortString<80> Betreff;
    std::uint8_t pad0[3];
    rtl::TDateTime Datum;
    double Netto;
    double UStSatz;
    double UStWert;
    double Betrag;
    TBoolean IsEuro;
    TBoolean HatUmlage;
    std::uint8_t pad1[2];
    double Umlagen;
    double UserNetto;
    double UserUStSatz;
    double UserUStWert;
    double UserBetrag;
    double UserUmlagen;
    TBoolean UsedText;
    TBoolean ValuesChanged;
    TBoolean TypUndNrChanged;
    TBoolean BetreffChanged;
    TBoolean DateChanged;
    TBoolean IsHidden;
    TBoolean IsFreeItem;
    TBoolean ZahlRngIsFree;
    TBoolean SkontoFlag;
    std::uint8_t pad2[3];
    double UStDifferenz;
    TBoolean UStDiffInRechTab;
    TBoolean UStDiffInZahlTab;
    TBoolean DontShowBruttoX;
    TBoolean UStDiffOhneUStSatz;
    rtl::ShortString<12> Name;
    std::uint8_t Reserve[15];
};
inline constexpr std::size_t kAbsZahlRecSizeOld = 284;
static_assert(sizeof(TDokumentAbsZahlRec) == 320);
static_assert(offsetof(TDokumentAbsZahlRec, Name_8) == 0);
static_assert(offsetof(TDokumentAbsZahlRec, RecValid) == 9);
static_assert(offsetof(TDokumentAbsZahlRec, kumulativ) == 10);
static_assert(offsetof(TDokumentAbsZahlRec, TypUndNr) == 11);
static_assert(offsetof(TDokumentAbsZahlRec, Betreff) == 92);
static_assert(offsetof(TDokumentAbsZahlRec, Datum) == 176);
static_assert(offsetof(TDokumentAbsZahlRec, Netto) == 184);
static_assert(offsetof(TDokumentAbsZahlRec, UStSatz) == 192);
static_assert(offsetof(TDokumentAbsZahlRec, UStWert) == 200);
static_assert(offsetof(TDokumentAbsZahlRec, Betrag) == 208);
static_assert(offsetof(TDokumentAbsZahlRec, IsEuro) == 216);
static_assert(offsetof(TDokumentAbsZahlRec, HatUmlage) == 217);
static_assert(offsetof(TDokumentAbsZahlRec, Umlagen) == 220);
static_assert(offsetof(TDokumentAbsZahlRec, UserNetto) == 228);
static_assert(offsetof(TDokumentAbsZahlRec, UserUStSatz) == 236);
static_assert(offsetof(TDokumentAbsZahlRec, UserUStWert) == 244);
static_assert(offsetof(TDokumentAbsZahlRec, UserBetrag) == 252);
static_assert(offsetof(TDokumentAbsZahlRec, UserUmlagen) == 260);
static_assert(offsetof(TDokumentAbsZahlRec, UsedText) == 268);
static_assert(offsetof(TDokumentAbsZahlRec, ValuesChanged) == 269);
static_assert(offsetof(TDokumentAbsZahlRec, TypUndNrChanged) == 270);
static_assert(offsetof(TDokumentAbsZahlRec, BetreffChanged) == 271);
static_assert(offsetof(TDokumentAbsZahlRec, DateChanged) == 272);
static_assert(offsetof(TDokumentAbsZahlRec, IsHidden) == 273);
static_assert(offsetof(TDokumentAbsZahlRec, IsFreeItem) == 274);
static_assert(offsetof(TDokumentAbsZahlRec, ZahlRngIsFree) == 275);
static_assert(offsetof(TDokumentAbsZahlRec, SkontoFlag) == 276);
static_assert(offsetof(TDokumentAbsZahlRec, UStDifferenz) == 280);
static_assert(offsetof(TDokumentAbsZahlRec, UStDiffInRechTab) == 288);
static_assert(offsetof(TDokumentAbsZahlRec, UStDiffInZahlTab) == 289);
static_assert(offsetof(TDokumentAbsZahlRec, DontShowBruttoX) == 290);
static_assert(offsetof(TDokumentAbsZahlRec, UStDiffOhneUStSatz) == 291);
static_assert(offsetof(TDokumentAbsZahlRec, Name) == 292);
static_assert(offsetof(TDokumentAbsZahlRec, Reserve) == 305);

// One material entry of a service line (POSDATA).
struct TLstPosRec {
    char ID;
    rtl::ShortString<3> Lief_Gew;
    rtl::ShortString<20> Nr;
    std::uint8_t Reserve01[2];
    rtl::ShortString<15> Such;
    rtl::ShortString<80> Kurztext;
    std::uint8_t Reserve02[3];
    double Menge;
    rtl::ShortString<5> ME;
    std::uint8_t Reserve03[2];
    double MatEK;
    double MatVK[3];
    double EMatEK;
    double EMatVK[3];
    double CuKennZ;
    double CuGewicht;
    std::int32_t PreisEinh;
    rtl::ShortString<4> RabGr;
    rtl::ShortString<3> HauptWG;
    rtl::ShortString<4> WG;
    std::uint8_t Reserve04[2];
    std::int32_t KostenArt;
    rtl::ShortString<15> EANNr;
    rtl::ShortString<7> ErloesKto;
    rtl::ShortString<2> StrKlasse;
    TBoolean NoAbgleich;
    TBoolean Einmalig;
    std::uint8_t Reserve05[3];
    rtl::TDateTime AnlageDat;
    rtl::TDateTime Changed;
    std::int32_t LineID;
    double MatVK_G;
    double EMatVK_G;
    double Gewicht;
    double Oberfl;
    double Volumen;
    TBoolean UseSecME;
    rtl::ShortString<5> MetallID;
    std::uint8_t Reserve[97];
};
static_assert(sizeof(TLstPosRec) == 444);
static_assert(offsetof(TLstPosRec, ID) == 0);
static_assert(offsetof(TLstPosRec, Lief_Gew) == 1);
static_assert(offsetof(TLstPosRec, Nr) == 5);
static_assert(offsetof(TLstPosRec, Reserve01) == 26);
static_assert(offsetof(TLstPosRec, Such) == 28);
static_assert(offsetof(TLstPosRec, Kurztext) == 44);
static_assert(offsetof(TLstPosRec, Reserve02) == 125);
static_assert(offsetof(TLstPosRec, Menge) == 128);
static_assert(offsetof(TLstPosRec, ME) == 136);
static_assert(offsetof(TLstPosRec, Reserve03) == 142);
static_assert(offsetof(TLstPosRec, MatEK) == 144);
static_assert(offsetof(TLstPosRec, MatVK) == 152);
static_assert(offsetof(TLstPosRec, EMatEK) == 176);
static_assert(offsetof(TLstPosRec, EMatVK) == 184);
static_assert(offsetof(TLstPosRec, CuKennZ) == 208);
static_assert(offsetof(TLstPosRec, CuGewicht) == 216);
static_assert(offsetof(TLstPosRec, PreisEinh) == 224);
static_assert(offsetof(TLstPosRec, RabGr) == 228);
static_assert(offsetof(TLstPosRec, HauptWG) == 233);
static_assert(offsetof(TLstPosRec, WG) == 237);
static_assert(offsetof(TLstPosRec, Reserve04) == 242);
static_assert(offsetof(TLstPosRec, KostenArt) == 244);
static_assert(offsetof(TLstPosRec, EANNr) == 248);
static_assert(offsetof(TLstPosRec, ErloesKto) == 264);
static_assert(offsetof(TLstPosRec, StrKlasse) == 272);
static_assert(offsetof(TLstPosRec, NoAbgleich) == 275);
static_assert(offsetof(TLstPosRec, Einmalig) == 276);
static_assert(offsetof(TLstPosRec, Reserve05) == 277);
static_assert(offsetof(TLstPosRec, AnlageDat) == 280);
static_assert(offsetof(TLstPosRec, Changed) == 288);
static_assert(offsetof(TLstPosRec, LineID) == 296);
static_assert(offsetof(TLstPosRec, MatVK_G) == 300);
static_assert(offsetof(TLstPosRec, EMatVK_G) == 308);
static_assert(offsetof(TLstPosRec, Gewicht) == 316);
static_assert(offsetof(TLstPosRec, Oberfl) == 324);
static_assert(offsetof(TLstPosRec, Volumen) == 332);
static_assert(offsetof(TLstPosRec, UseSecME) == 340);
static_assert(offsetof(TLstPosRec, MetallID) == 341);
static_assert(offsetof(TLstPosRec, Reserve) == 347);

// One wage entry of a service line (LOHNDATA).
struct TLstLohnPosRec {
    char ID;
    rtl::ShortString<3> Nr;
    rtl::ShortString<80> Kurztext;
    double Menge;
    double Zeit;
    double LohnsatzEK;
    double LohnsatzVK[3];
    std::int32_t KostenArt;
    TBoolean NoAbgleich;
    TBoolean Einmalig;
    rtl::ShortString<5> MetallID;
    rtl::TDateTime AnlageDat;
    rtl::TDateTime Changed;
    std::int32_t LineID;
    double LohnsatzVK_G;
    std::uint8_t Reserve[86];
};
static_assert(sizeof(TLstLohnPosRec) == 260);
static_assert(offsetof(TLstLohnPosRec, ID) == 0);
static_assert(offsetof(TLstLohnPosRec, Nr) == 1);
static_assert(offsetof(TLstLohnPosRec, Kurztext) == 5);
static_assert(offsetof(TLstLohnPosRec, Menge) == 86);
static_assert(offsetof(TLstLohnPosRec, Zeit) == 94);
static_assert(offsetof(TLstLohnPosRec, LohnsatzEK) == 102);
static_assert(offsetof(TLstLohnPosRec, LohnsatzVK) == 110);
static_assert(offsetof(TLstLohnPosRec, KostenArt) == 134);
static_assert(offsetof(TLstLohnPosRec, NoAbgleich) == 138);
static_assert(offsetof(TLstLohnPosRec, Einmalig) == 139);
static_assert(offsetof(TLstLohnPosRec, MetallID) == 140);
static_assert(offsetof(TLstLohnPosRec, AnlageDat) == 146);
static_assert(offsetof(TLstLohnPosRec, Changed) == 154);
static_assert(offsetof(TLstLohnPosRec, LineID) == 162);
static_assert(offsetof(TLstLohnPosRec, LohnsatzVK_G) == 166);
static_assert(offsetof(TLstLohnPosRec, Reserve) == 174);

// The head of a position's measurement (L_AUFMASS); the text's 8-bit characters follow.
struct TAufmassHead {
    std::uint8_t Reserve1[68];
    double Menge;
    std::uint8_t Reserve2[56];
    std::int32_t TextLength;
};
static_assert(sizeof(TAufmassHead) == 136);
static_assert(offsetof(TAufmassHead, Menge) == 68);
static_assert(offsetof(TAufmassHead, TextLength) == 132);

#pragma pack(pop)

using TDokumentKontoArray = std::vector<TDokumentKontoRec>;
using TDokumentAbsZahlArray = std::vector<TDokumentAbsZahlRec>;
using TLstPosArray = std::vector<TLstPosRec>;
using TLstLohnPosArray = std::vector<TLstLohnPosRec>;

// The file version that this program writes (record 1 LINEID); files above 32033 keep the
// 320-byte down payments.
inline constexpr std::int32_t kDokFileVersion = 32035;
inline constexpr std::int32_t kDokFileVersionAbsZahl320 = 32033;
// The ten header records come before the first line.
inline constexpr std::uint32_t kDokHeaderRecords = 10;

}  // namespace documents
