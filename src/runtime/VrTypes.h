#pragma once
// The fixed records and enumerations that the suite's programs and the master-data library
// exchange. Records keep the byte layout of the 32-bit originals: short strings are a length
// byte plus CP1252 bytes, alignment is at most 4, pointer and reference-counted text slots are
// 32-bit placeholders (the data travels beside the record, never through the slot).

#include <cstddef>
#include <cstdint>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"

namespace runtime {

// The 39 document kinds: 0-11 document kinds proper, 12-21 module kinds, 30-38 list forms.
enum TAllDokTyp : std::uint8_t {
    dtProj = 0,
    dtAng = 1,
    dtAB = 2,
    dtRng = 3,
    dtBst = 4,
    dtGut = 5,
    dtNaka = 6,
    dtLief = 7,
    dtText = 8,
    dtFrei = 9,
    dtAufm = 10,
    dtHolz = 11,
    dteFrmd = 12,
    dteVert = 13,
    dteAnl = 14,
    dteAuft = 15,
    dteMahn = 16,
    dteBau = 17,
    dtePreisAng = 18,
    dtePreisAB = 19,
    dteExtCalc = 20,
    dteResPlan = 21,
    dteReserve1 = 22,
    dteReserve2 = 23,
    dteReserve3 = 24,
    dteReserve4 = 25,
    dteReserve5 = 26,
    dteReserve6 = 27,
    dteReserve7 = 28,
    dteReserve8 = 29,
    dtlKurz = 30,
    dtlZeit = 31,
    dtlSumme = 32,
    dtlMat = 33,
    dtlLV = 34,
    dtlML = 35,
    dtlNoPP = 36,
    dtlAufmass = 37,
    dtlKostenarten = 38,
};
inline constexpr int kAllDokTypCount = 39;
// The document kinds proper (the subrange dtProj .. dtHolz).
using TDokTyp = TAllDokTyp;
inline constexpr TAllDokTyp kDokTypLow = dtProj;
inline constexpr TAllDokTyp kDokTypHigh = dtHolz;
constexpr bool IsDokTyp(TAllDokTyp t) {
    return t <= dtHolz;
}

// The suite's directories.
enum TDirEntries : std::uint8_t {
    deDaten = 0,
    deAdr = 1,
    deMat = 2,
    deLst = 3,
    deJum = 4,
    deFlo = 5,
    deForms = 6,
    deTexte = 7,
    deAuftVert = 8,
    deInfo = 9,
    deTemp = 10,
    deFibu = 11,
    deLohn = 12,
    deNKalk = 13,
    deLager = 14,
    deFremd = 15,
    deLocalConfig = 16,
    deUser = 17,
    deGlobalConfig = 18,
    deUpdate = 19,
    deStyle = 20,
};
inline constexpr int kDirEntriesCount = 21;

// The base directories from which the directories are derived.
enum TBaseDirEntries : std::uint8_t {
    bdeLocal = 0,
    bdeAdr = 1,
    bdeStamm = 2,
    bdeFlo = 3,
    bdeForms = 4,
    bdeTexte = 5,
    bdeBeweg = 6,
    bdeLager = 7,
    bdeUser = 8,
    bdeGlobal = 9,
};
inline constexpr int kBaseDirEntriesCount = 10;

// The user rights; TUserRec.RechteArray holds one flag per value.
enum TUserRechte : std::uint8_t {
    urOpenConfig = 0,
    urOpenDokBearb = 1,
    urOpenRA = 2,
    urOpenRE = 3,
    urOpenKasse = 4,
    urOpenVertVerw = 5,
    urOpenAnlVerw = 6,
    urOpenAuftVerw = 7,
    urOpenBarKasse = 8,
    urBarKasseStornieren = 9,
    urBarKassePreisEdit = 10,
    urEditSerienNr = 11,
    urPrintFibuAuswertungen = 12,
    urDSPreis = 13,
    urDSAusEin = 14,
    urDSLoeschen = 15,
    urOpenPers = 16,
    urOpenLohn = 17,
    urStammEdit = 18,
    urStammDelete = 19,
    urDokBearbEdit = 20,
    urRAEdit = 21,
    urREEdit = 22,
    urREDelete = 23,
    urKasseEdit = 24,
    urKasseDelete = 25,
    urVertEdit = 26,
    urVertDelete = 27,
    urAnlEdit = 28,
    urAnlDelete = 29,
    urAuftEdit = 30,
    urAuftDelete = 31,
    urDSOpen = 32,
    urLohnEdit = 33,
    urProjOpen = 34,
    urProjEdit = 35,
    urProjDelete = 36,
    urUeberOpen = 37,
    urVKHistOpen = 38,
    urNakaOpen = 39,
    urNakaEdit = 40,
    urLagerOpen = 41,
    urLagerEdit = 42,
    urLagerPosEdit = 43,
    urLagerPosDelete = 44,
    urBestellOpen = 45,
    urExtAufmOpen = 46,
    urExtAufmEdit = 47,
    urPGDesOpen = 48,
    urStdSatzOpen = 49,
    urStdSatzEdit = 50,
    urStdSatzDelete = 51,
    urFibuExpOpen = 52,
    urGAEBExpOpen = 53,
    urAbgleichOpen = 54,
    urPreisVglOpen = 55,
    urPreisVglEdit = 56,
    urPreisVglDelete = 57,
    urBauTBOpen = 58,
    urBauTBEdit = 59,
    urHolzListeOpen = 60,
    urHolzListeEdit = 61,
    urUbwPrint = 62,
    urMahnOpen = 63,
    urLagerResEdit = 64,
    urTerminOpen = 65,
    urDokBearbEditRA = 66,
    urProjAuswertung = 67,
    urEditCuNotation = 68,
    urInfoCenterOpen = 69,
    urICShowUnassigned = 70,
    urICShowAll = 71,
    urICToDo = 72,
    urICFinanz = 73,
    urREEditPruefStatus = 74,
    urREZahlungsFreigabe = 75,
    urAuftDispOpen = 76,
    urAuftDispEdit = 77,
    urAuftDispConfig = 78,
    urLohnBuchTool = 79,
    urAdrNew = 80,
    urAdrEdit = 81,
    urAdrDelete = 82,
    urSQLEdit = 83,
    urProjSperre = 84,
    urDatenschutz = 85,
    urAdrLstDruck = 86,
};
inline constexpr int kUserRechteCount = 87;

// Format of a text blob held in a record: plain text, the text control's standard and extended format.
enum TTXFormat : std::uint8_t { txAscii = 0, txStandard = 1, txExtended = 2 };

// Three values, one per sales price level.
using TDreiDouble = double[3];

// --- Per-kind texts --------------------------------------------------------------------
// Kind name as shown in texts (8-bit, UTF-8 here; most end with one blank) and short code.
extern const char* const DokTypNames[kAllDokTypCount];
extern const char* const DokTypShortNames[kAllDokTypCount];
// Article ("Das ", "Die ", "Der "), genitive ending and plural ending of each kind.
extern const char* const DokTypArtikel[kAllDokTypCount];
extern const char* const DokTypGenitiv[kAllDokTypCount];
extern const char* const DokTypPlural[kAllDokTypCount];

// The locale's list separator, stored at start-up (";" for the German locale).
extern char ListSeparator;

// --- Records ---------------------------------------------------------------------------
#pragma pack(push, 1)

// A Boolean of a fixed record: one byte, and any value but 0 reads as true, as the 32-bit
// programs wrote them (a C++ bool read from a foreign byte other than 0 or 1 is undefined).
struct TBoolean {
    std::uint8_t value;
    TBoolean() = default;
    constexpr TBoolean(bool b) : value(b ? 1 : 0) {}  // NOLINT: assigned like a bool
    constexpr operator bool() const { return value != 0; }
};
static_assert(sizeof(TBoolean) == 1);

// The cost block of a position.
struct TPosCurKosten {
    double LohnsatzEK;       // wage rate, purchase
    TDreiDouble LohnsatzVK;  // wage rates, sale (three values)
    double MatEK;            // material, purchase
    TDreiDouble MatVK;       // material, sale (three values)
    double Pauschal;         // lump sum
    double GerEK;            // equipment, purchase
    double GerVK;            // equipment, sale
    double FremdEK;          // outside services, purchase
    double FremdVK;          // outside services, sale
};
static_assert(sizeof(TPosCurKosten) == 104);
static_assert(offsetof(TPosCurKosten, LohnsatzEK) == 0);
static_assert(offsetof(TPosCurKosten, LohnsatzVK) == 8);
static_assert(offsetof(TPosCurKosten, MatEK) == 32);
static_assert(offsetof(TPosCurKosten, MatVK) == 40);
static_assert(offsetof(TPosCurKosten, Pauschal) == 64);
static_assert(offsetof(TPosCurKosten, GerEK) == 72);
static_assert(offsetof(TPosCurKosten, GerVK) == 80);
static_assert(offsetof(TPosCurKosten, FremdEK) == 88);
static_assert(offsetof(TPosCurKosten, FremdVK) == 96);
using TPosKosten = TPosCurKosten[2];
static_assert(sizeof(TPosKosten) == 208);

// One row of the document register.
struct TDokumentRec {
    TAllDokTyp DokTyp;                 // document kind
    rtl::ShortString<12> Name;         // stored document key (also the base name of the document file)
    rtl::ShortString<15> Nummer;       // document number as shown
    rtl::ShortString<12> ProjName;     // key of the project document
    rtl::ShortString<15> ProjNummer;   // number of the project document
    TAllDokTyp BezugTyp;               // kind of the document this one refers to
    rtl::ShortString<12> BezugName;    // key of that document
    rtl::ShortString<15> BezugNummer;  // number of that document
    rtl::ShortString<5> Kunde;         // customer address number
    rtl::ShortString<5> EndKunde;      // end-customer address number
    rtl::ShortString<80> TypUndNr;     // kind and number as one text
    rtl::ShortString<80> Betreff;      // subject
    std::uint8_t pad0[1];              // alignment filler
    rtl::TDateTime Datum;              // document date
    double Netto;                      // net total
    double USt;                        // VAT amount
    double UStSatz;                    // VAT rate
    double Betrag;                     // gross total
    double AbsNetto;
    double AbsUst;
    double AbsBrutto;
    TBoolean IsEuro;       // amounts are in euro
    std::uint8_t pad1[3];  // alignment filler
    std::int32_t Status;   // document status (item number of the document status list)
    TBoolean InRA;
    std::uint8_t pad2[3];       // alignment filler
    rtl::TDateTime ErstellDat;  // creation date
    rtl::TDateTime PostAusDat;
    std::int32_t VersandArt;     // shipping kind (item number of the shipping kinds list)
    rtl::TDateTime WVorlage;     // follow-up date
    rtl::ShortString<5> WVZeit;  // follow-up time text
    rtl::ShortString<9> PersNr;  // staff number
    rtl::ShortString<5> ExtAdr;
    rtl::ShortString<5> Konto;  // account number
    rtl::ShortString<8> KST;    // cost centre
    TBoolean HatAbleit;
    TBoolean Fremd;
    rtl::ShortString<20> Zusatz1;  // additional text 1 (Zusatz2 to Zusatz5 alike)
    rtl::ShortString<20> Zusatz2;
    rtl::ShortString<20> Zusatz3;
    rtl::ShortString<20> Zusatz4;
    rtl::ShortString<20> Zusatz5;
    char TAR;
    TBoolean Gesperrt;              // locked
    std::uint8_t pad3[2];           // alignment filler
    rtl::TDateTime Changed;         // time of the last change
    std::int32_t BlobSize;          // length of the text blob
    std::uint32_t PBlob;            // the text blob (owned by the record holder)
    TBoolean Formatted;             // the blob is formatted text
    std::uint8_t pad4[3];           // alignment filler
    std::int32_t MeldBlobSize;      // length of the notice blob
    std::uint32_t PMeldBlob;        // the notice blob
    TBoolean MeldFormatted;         // the notice blob is formatted text
    std::uint8_t pad5[3];           // alignment filler
    std::uint32_t TabrixData;       // spreadsheet data of the document
    std::int32_t RecNo;             // record number in the document register
    rtl::ShortString<7> TabDokUID;  // unique id of the register row
};
static_assert(sizeof(TDokumentRec) == 564);
static_assert(offsetof(TDokumentRec, DokTyp) == 0);
static_assert(offsetof(TDokumentRec, Name) == 1);
static_assert(offsetof(TDokumentRec, Nummer) == 14);
static_assert(offsetof(TDokumentRec, ProjName) == 30);
static_assert(offsetof(TDokumentRec, ProjNummer) == 43);
static_assert(offsetof(TDokumentRec, BezugTyp) == 59);
static_assert(offsetof(TDokumentRec, BezugName) == 60);
static_assert(offsetof(TDokumentRec, BezugNummer) == 73);
static_assert(offsetof(TDokumentRec, Kunde) == 89);
static_assert(offsetof(TDokumentRec, EndKunde) == 95);
static_assert(offsetof(TDokumentRec, TypUndNr) == 101);
static_assert(offsetof(TDokumentRec, Betreff) == 182);
static_assert(offsetof(TDokumentRec, Datum) == 264);
static_assert(offsetof(TDokumentRec, Netto) == 272);
static_assert(offsetof(TDokumentRec, USt) == 280);
static_assert(offsetof(TDokumentRec, UStSatz) == 288);
static_assert(offsetof(TDokumentRec, Betrag) == 296);
static_assert(offsetof(TDokumentRec, AbsNetto) == 304);
static_assert(offsetof(TDokumentRec, AbsUst) == 312);
static_assert(offsetof(TDokumentRec, AbsBrutto) == 320);
static_assert(offsetof(TDokumentRec, IsEuro) == 328);
static_assert(offsetof(TDokumentRec, Status) == 332);
static_assert(offsetof(TDokumentRec, InRA) == 336);
static_assert(offsetof(TDokumentRec, ErstellDat) == 340);
static_assert(offsetof(TDokumentRec, PostAusDat) == 348);
static_assert(offsetof(TDokumentRec, VersandArt) == 356);
static_assert(offsetof(TDokumentRec, WVorlage) == 360);
static_assert(offsetof(TDokumentRec, WVZeit) == 368);
static_assert(offsetof(TDokumentRec, PersNr) == 374);
static_assert(offsetof(TDokumentRec, ExtAdr) == 384);
static_assert(offsetof(TDokumentRec, Konto) == 390);
static_assert(offsetof(TDokumentRec, KST) == 396);
static_assert(offsetof(TDokumentRec, HatAbleit) == 405);
static_assert(offsetof(TDokumentRec, Fremd) == 406);
static_assert(offsetof(TDokumentRec, Zusatz1) == 407);
static_assert(offsetof(TDokumentRec, Zusatz2) == 428);
static_assert(offsetof(TDokumentRec, Zusatz3) == 449);
static_assert(offsetof(TDokumentRec, Zusatz4) == 470);
static_assert(offsetof(TDokumentRec, Zusatz5) == 491);
static_assert(offsetof(TDokumentRec, TAR) == 512);
static_assert(offsetof(TDokumentRec, Gesperrt) == 513);
static_assert(offsetof(TDokumentRec, Changed) == 516);
static_assert(offsetof(TDokumentRec, BlobSize) == 524);
static_assert(offsetof(TDokumentRec, PBlob) == 528);
static_assert(offsetof(TDokumentRec, Formatted) == 532);
static_assert(offsetof(TDokumentRec, MeldBlobSize) == 536);
static_assert(offsetof(TDokumentRec, PMeldBlob) == 540);
static_assert(offsetof(TDokumentRec, MeldFormatted) == 544);
static_assert(offsetof(TDokumentRec, TabrixData) == 548);
static_assert(offsetof(TDokumentRec, RecNo) == 552);
static_assert(offsetof(TDokumentRec, TabDokUID) == 556);

// One position of a document, or one article.
struct TPositionRec {
    char ID;                        // position kind letter (for example "M" for a material position)
    rtl::ShortString<3> Lief_Gew;   // supplier key (3 characters)
    rtl::ShortString<20> Nr;        // article number
    std::uint8_t pad0[2];           // alignment filler
    std::int32_t PosNr;             // position number
    rtl::ShortString<30> Such;      // search term
    rtl::ShortString<80> Kurztext;  // short text
    double Menge;                   // quantity
    rtl::ShortString<7> ME;         // unit
    double Zeit;
    TPosKosten Kosten;  // two cost blocks: local currency and euro
    double ListenPr;    // list price
    double EuListenPr;  // list price in euro
    double CuKennZ;
    double CuGewicht;
    double Gewicht;  // weight
    double DinGewicht;
    double Oberfl;
    double Volumen;
    rtl::ShortString<9> Personal;   // staff number
    TBoolean InLager;               // stock article
    rtl::ShortString<12> VerpEinh;  // packing unit
    double MEJeVerp;                // units per packing unit
    std::int32_t PreisEinh;         // price unit
    rtl::ShortString<4> RabGr;      // discount group
    rtl::ShortString<3> HauptWG;    // main goods group
    rtl::ShortString<6> WG;         // goods group
    std::int32_t KostenArt;         // cost type (item number of the cost types list)
    rtl::ShortString<15> EANNr;     // EAN number
    rtl::ShortString<7> ErloesKto;  // revenue account
    rtl::ShortString<2> StrKlasse;
    TBoolean NoAbgleich;
    TBoolean Einmalig;
    TBoolean IsFestPr;
    char AskSerNr;
    std::uint8_t pad1[1];      // alignment filler
    std::uint32_t SerienNr;    // serial numbers
    rtl::TDateTime AnlageDat;  // creation date
    rtl::TDateTime LastWanted;
    rtl::TDateTime Changed;  // time of the last change
    std::int32_t BlobSize;   // length of the long-text blob
    std::uint32_t PBlob;     // the long-text blob
    TTXFormat TXFormat;      // format of the long-text blob
    std::uint8_t pad2[3];    // alignment filler
    std::int32_t RecNo;      // record number
    std::int32_t LastField;
    std::uint32_t TXFields;
    TBoolean IsKurztext;
    TBoolean IsPauschal;
    TBoolean ShowJumPos;
    TBoolean Alternativ;
    std::int32_t PosCount;    // number of sub-positions
    std::uint32_t PPosArray;  // the sub-positions
    std::int32_t MeldBlobSize;
    std::uint32_t PMeldBlob;
    TBoolean MeldFormatted;
    rtl::ShortString<6> SecME;  // second unit
    double SecMEFakt;           // factor of the second unit
    rtl::ShortString<5> OrgME;
    TBoolean UseSecME;            // the second unit is used
    std::uint8_t pad3[1];         // alignment filler
    std::int32_t LohnPosCount;    // number of wage positions
    std::uint32_t PLohnPosArray;  // the wage positions
    rtl::ShortString<7> MetallID;
    std::uint32_t TabrixData;  // spreadsheet data
    TBoolean IsSpecPreis;
    std::uint8_t pad4[3];  // alignment filler
    double RabattSatz;     // discount rate
    std::int32_t RabattFlags;
    rtl::ShortString<11> UID;  // unique id
};
static_assert(sizeof(TPositionRec) == 672);
static_assert(offsetof(TPositionRec, ID) == 0);
static_assert(offsetof(TPositionRec, Lief_Gew) == 1);
static_assert(offsetof(TPositionRec, Nr) == 5);
static_assert(offsetof(TPositionRec, PosNr) == 28);
static_assert(offsetof(TPositionRec, Such) == 32);
static_assert(offsetof(TPositionRec, Kurztext) == 63);
static_assert(offsetof(TPositionRec, Menge) == 144);
static_assert(offsetof(TPositionRec, ME) == 152);
static_assert(offsetof(TPositionRec, Zeit) == 160);
static_assert(offsetof(TPositionRec, Kosten) == 168);
static_assert(offsetof(TPositionRec, ListenPr) == 376);
static_assert(offsetof(TPositionRec, EuListenPr) == 384);
static_assert(offsetof(TPositionRec, CuKennZ) == 392);
static_assert(offsetof(TPositionRec, CuGewicht) == 400);
static_assert(offsetof(TPositionRec, Gewicht) == 408);
static_assert(offsetof(TPositionRec, DinGewicht) == 416);
static_assert(offsetof(TPositionRec, Oberfl) == 424);
static_assert(offsetof(TPositionRec, Volumen) == 432);
static_assert(offsetof(TPositionRec, Personal) == 440);
static_assert(offsetof(TPositionRec, InLager) == 450);
static_assert(offsetof(TPositionRec, VerpEinh) == 451);
static_assert(offsetof(TPositionRec, MEJeVerp) == 464);
static_assert(offsetof(TPositionRec, PreisEinh) == 472);
static_assert(offsetof(TPositionRec, RabGr) == 476);
static_assert(offsetof(TPositionRec, HauptWG) == 481);
static_assert(offsetof(TPositionRec, WG) == 485);
static_assert(offsetof(TPositionRec, KostenArt) == 492);
static_assert(offsetof(TPositionRec, EANNr) == 496);
static_assert(offsetof(TPositionRec, ErloesKto) == 512);
static_assert(offsetof(TPositionRec, StrKlasse) == 520);
static_assert(offsetof(TPositionRec, NoAbgleich) == 523);
static_assert(offsetof(TPositionRec, Einmalig) == 524);
static_assert(offsetof(TPositionRec, IsFestPr) == 525);
static_assert(offsetof(TPositionRec, AskSerNr) == 526);
static_assert(offsetof(TPositionRec, SerienNr) == 528);
static_assert(offsetof(TPositionRec, AnlageDat) == 532);
static_assert(offsetof(TPositionRec, LastWanted) == 540);
static_assert(offsetof(TPositionRec, Changed) == 548);
static_assert(offsetof(TPositionRec, BlobSize) == 556);
static_assert(offsetof(TPositionRec, PBlob) == 560);
static_assert(offsetof(TPositionRec, TXFormat) == 564);
static_assert(offsetof(TPositionRec, RecNo) == 568);
static_assert(offsetof(TPositionRec, LastField) == 572);
static_assert(offsetof(TPositionRec, TXFields) == 576);
static_assert(offsetof(TPositionRec, IsKurztext) == 580);
static_assert(offsetof(TPositionRec, IsPauschal) == 581);
static_assert(offsetof(TPositionRec, ShowJumPos) == 582);
static_assert(offsetof(TPositionRec, Alternativ) == 583);
static_assert(offsetof(TPositionRec, PosCount) == 584);
static_assert(offsetof(TPositionRec, PPosArray) == 588);
static_assert(offsetof(TPositionRec, MeldBlobSize) == 592);
static_assert(offsetof(TPositionRec, PMeldBlob) == 596);
static_assert(offsetof(TPositionRec, MeldFormatted) == 600);
static_assert(offsetof(TPositionRec, SecME) == 601);
static_assert(offsetof(TPositionRec, SecMEFakt) == 608);
static_assert(offsetof(TPositionRec, OrgME) == 616);
static_assert(offsetof(TPositionRec, UseSecME) == 622);
static_assert(offsetof(TPositionRec, LohnPosCount) == 624);
static_assert(offsetof(TPositionRec, PLohnPosArray) == 628);
static_assert(offsetof(TPositionRec, MetallID) == 632);
static_assert(offsetof(TPositionRec, TabrixData) == 640);
static_assert(offsetof(TPositionRec, IsSpecPreis) == 644);
static_assert(offsetof(TPositionRec, RabattSatz) == 648);
static_assert(offsetof(TPositionRec, RabattFlags) == 656);
static_assert(offsetof(TPositionRec, UID) == 660);

// One address (customer, supplier, contact).
struct TAdressenRec {
    char ID;                 // record kind letter
    rtl::ShortString<5> Nr;  // address number
    rtl::ShortString<15> SuchALT;
    rtl::ShortString<40> Fa_Titel;  // firm or title
    rtl::ShortString<40> Name;      // name
    rtl::ShortString<40> Name2;     // second name line
    rtl::ShortString<4> HerrFrauALT;
    rtl::ShortString<30> AnsprechALT;
    rtl::ShortString<40> Strasse;    // street
    rtl::ShortString<9> PLZ;         // postcode
    rtl::ShortString<40> Ort;        // town
    rtl::ShortString<25> Tel;        // telephone
    rtl::ShortString<25> Fax;        // fax
    rtl::ShortString<25> Funk_Priv;  // mobile or private telephone
    rtl::ShortString<30> Branche;
    rtl::ShortString<30> Art;
    rtl::ShortString<8> BLZ;     // bank code
    rtl::ShortString<40> Bank;   // bank name
    rtl::ShortString<16> Konto;  // bank account
    rtl::ShortString<50> eMail;  // e-mail address
    char InfoID;
    rtl::ShortString<15> UstIDNr;  // VAT identification number
    std::uint8_t RESERVE01;
    TBoolean DontMahn;
    TBoolean BruttoFakt;
    TBoolean FibuFound;
    std::uint8_t pad0[3];            // alignment filler
    double Rabatt;                   // discount
    double Skonto;                   // cash discount
    std::int32_t SkontoTage;         // cash-discount days
    rtl::ShortString<2> PreisGrp;    // price group
    char ZahlArt;                    // payment kind
    std::int32_t ZahlZiel;           // payment term
    rtl::ShortString<5> RechAnschr;  // invoice address number
    rtl::ShortString<5> LiefAnschr;  // delivery address number
    char SteuerKZ;
    char Gewerblich;
    char ERng;
    char RESERVE02;
    std::int32_t AnsprNr;
    std::int32_t MieterNr;
    TBoolean Inaktiv;  // inactive
    rtl::ShortString<18> EigenKdNr;
    rtl::ShortString<40> Zusatz_1;  // additional text 1 (Zusatz_2 to Zusatz_10 alike, 6 to 10 shorter)
    rtl::ShortString<40> Zusatz_2;
    rtl::ShortString<40> Zusatz_3;
    rtl::ShortString<40> Zusatz_4;
    rtl::ShortString<40> Zusatz_5;
    rtl::ShortString<10> Zusatz_6;
    rtl::ShortString<10> Zusatz_7;
    rtl::ShortString<10> Zusatz_8;
    rtl::ShortString<10> Zusatz_9;
    rtl::ShortString<10> Zusatz_10;
    std::int32_t km;
    rtl::TDateTime Geburtstag;  // birthday
    rtl::TDateTime AnlageDat;   // creation date
    rtl::TDateTime KontaktDat;
    rtl::TDateTime Changed;  // time of the last change
    std::int32_t BlobSize;
    std::uint32_t PBlob;
    TBoolean Formatted;
    std::uint8_t pad1[3];      // alignment filler
    std::int32_t RecNo;        // record number
    rtl::ShortString<50> WWW;  // web address
    char UseRechAnschr;
    rtl::TDateTime WVorlage;
    rtl::ShortString<5> WVZeit;
    rtl::ShortString<9> FibuNr;
    std::int32_t MeldBlobSize;
    std::uint32_t PMeldBlob;
    TBoolean MeldFormatted;
    rtl::ShortString<10> HerrFrau;     // salutation
    rtl::ShortString<63> BriefAnrede;  // letter salutation
    std::uint32_t PIniString;
    rtl::ShortString<27> KontoInhaber;  // account holder
    rtl::ShortString<34> IBAN;          // IBAN
    rtl::ShortString<11> SWIFT;         // BIC
    rtl::ShortString<30> Such;          // search term
    std::uint8_t pad2[2];               // alignment filler
    std::int32_t Kennz;
    rtl::ShortString<9> PersNr;  // staff number
    rtl::ShortString<5> ExtAdr;
    rtl::ShortString<30> Land;        // country
    rtl::ShortString<72> Ansprech;    // contact person
    rtl::ShortString<35> SEPAMandat;  // SEPA mandate reference
    rtl::TDateTime SEPAMandatDat;     // SEPA mandate date
    rtl::ShortString<51> eMail_ERng;  // e-mail address for electronic invoices
};
static_assert(sizeof(TAdressenRec) == 1432);
static_assert(offsetof(TAdressenRec, ID) == 0);
static_assert(offsetof(TAdressenRec, Nr) == 1);
static_assert(offsetof(TAdressenRec, SuchALT) == 7);
static_assert(offsetof(TAdressenRec, Fa_Titel) == 23);
static_assert(offsetof(TAdressenRec, Name) == 64);
static_assert(offsetof(TAdressenRec, Name2) == 105);
static_assert(offsetof(TAdressenRec, HerrFrauALT) == 146);
static_assert(offsetof(TAdressenRec, AnsprechALT) == 151);
static_assert(offsetof(TAdressenRec, Strasse) == 182);
static_assert(offsetof(TAdressenRec, PLZ) == 223);
static_assert(offsetof(TAdressenRec, Ort) == 233);
static_assert(offsetof(TAdressenRec, Tel) == 274);
static_assert(offsetof(TAdressenRec, Fax) == 300);
static_assert(offsetof(TAdressenRec, Funk_Priv) == 326);
static_assert(offsetof(TAdressenRec, Branche) == 352);
static_assert(offsetof(TAdressenRec, Art) == 383);
static_assert(offsetof(TAdressenRec, BLZ) == 414);
static_assert(offsetof(TAdressenRec, Bank) == 423);
static_assert(offsetof(TAdressenRec, Konto) == 464);
static_assert(offsetof(TAdressenRec, eMail) == 481);
static_assert(offsetof(TAdressenRec, InfoID) == 532);
static_assert(offsetof(TAdressenRec, UstIDNr) == 533);
static_assert(offsetof(TAdressenRec, RESERVE01) == 549);
static_assert(offsetof(TAdressenRec, DontMahn) == 550);
static_assert(offsetof(TAdressenRec, BruttoFakt) == 551);
static_assert(offsetof(TAdressenRec, FibuFound) == 552);
static_assert(offsetof(TAdressenRec, Rabatt) == 556);
static_assert(offsetof(TAdressenRec, Skonto) == 564);
static_assert(offsetof(TAdressenRec, SkontoTage) == 572);
static_assert(offsetof(TAdressenRec, PreisGrp) == 576);
static_assert(offsetof(TAdressenRec, ZahlArt) == 579);
static_assert(offsetof(TAdressenRec, ZahlZiel) == 580);
static_assert(offsetof(TAdressenRec, RechAnschr) == 584);
static_assert(offsetof(TAdressenRec, LiefAnschr) == 590);
static_assert(offsetof(TAdressenRec, SteuerKZ) == 596);
static_assert(offsetof(TAdressenRec, Gewerblich) == 597);
static_assert(offsetof(TAdressenRec, ERng) == 598);
static_assert(offsetof(TAdressenRec, RESERVE02) == 599);
static_assert(offsetof(TAdressenRec, AnsprNr) == 600);
static_assert(offsetof(TAdressenRec, MieterNr) == 604);
static_assert(offsetof(TAdressenRec, Inaktiv) == 608);
static_assert(offsetof(TAdressenRec, EigenKdNr) == 609);
static_assert(offsetof(TAdressenRec, Zusatz_1) == 628);
static_assert(offsetof(TAdressenRec, Zusatz_2) == 669);
static_assert(offsetof(TAdressenRec, Zusatz_3) == 710);
static_assert(offsetof(TAdressenRec, Zusatz_4) == 751);
static_assert(offsetof(TAdressenRec, Zusatz_5) == 792);
static_assert(offsetof(TAdressenRec, Zusatz_6) == 833);
static_assert(offsetof(TAdressenRec, Zusatz_7) == 844);
static_assert(offsetof(TAdressenRec, Zusatz_8) == 855);
static_assert(offsetof(TAdressenRec, Zusatz_9) == 866);
static_assert(offsetof(TAdressenRec, Zusatz_10) == 877);
static_assert(offsetof(TAdressenRec, km) == 888);
static_assert(offsetof(TAdressenRec, Geburtstag) == 892);
static_assert(offsetof(TAdressenRec, AnlageDat) == 900);
static_assert(offsetof(TAdressenRec, KontaktDat) == 908);
static_assert(offsetof(TAdressenRec, Changed) == 916);
static_assert(offsetof(TAdressenRec, BlobSize) == 924);
static_assert(offsetof(TAdressenRec, PBlob) == 928);
static_assert(offsetof(TAdressenRec, Formatted) == 932);
static_assert(offsetof(TAdressenRec, RecNo) == 936);
static_assert(offsetof(TAdressenRec, WWW) == 940);
static_assert(offsetof(TAdressenRec, UseRechAnschr) == 991);
static_assert(offsetof(TAdressenRec, WVorlage) == 992);
static_assert(offsetof(TAdressenRec, WVZeit) == 1000);
static_assert(offsetof(TAdressenRec, FibuNr) == 1006);
static_assert(offsetof(TAdressenRec, MeldBlobSize) == 1016);
static_assert(offsetof(TAdressenRec, PMeldBlob) == 1020);
static_assert(offsetof(TAdressenRec, MeldFormatted) == 1024);
static_assert(offsetof(TAdressenRec, HerrFrau) == 1025);
static_assert(offsetof(TAdressenRec, BriefAnrede) == 1036);
static_assert(offsetof(TAdressenRec, PIniString) == 1100);
static_assert(offsetof(TAdressenRec, KontoInhaber) == 1104);
static_assert(offsetof(TAdressenRec, IBAN) == 1132);
static_assert(offsetof(TAdressenRec, SWIFT) == 1167);
static_assert(offsetof(TAdressenRec, Such) == 1179);
static_assert(offsetof(TAdressenRec, Kennz) == 1212);
static_assert(offsetof(TAdressenRec, PersNr) == 1216);
static_assert(offsetof(TAdressenRec, ExtAdr) == 1226);
static_assert(offsetof(TAdressenRec, Land) == 1232);
static_assert(offsetof(TAdressenRec, Ansprech) == 1263);
static_assert(offsetof(TAdressenRec, SEPAMandat) == 1336);
static_assert(offsetof(TAdressenRec, SEPAMandatDat) == 1372);
static_assert(offsetof(TAdressenRec, eMail_ERng) == 1380);

// One boilerplate text.
struct TFloskelRec {
    rtl::ShortString<3> Nr;    // boilerplate key (3 characters)
    char Typ;                  // kind
    rtl::ShortString<50> Bez;  // name
    std::int32_t BlobSize;     // length of the text blob
    std::uint32_t PBlob;       // the text blob
    TBoolean Formatted;        // the blob is formatted text
    std::uint8_t pad0[3];      // alignment filler
    std::int32_t LastField;
    std::uint32_t TXFields;
};
static_assert(sizeof(TFloskelRec) == 76);
static_assert(offsetof(TFloskelRec, Nr) == 0);
static_assert(offsetof(TFloskelRec, Typ) == 4);
static_assert(offsetof(TFloskelRec, Bez) == 5);
static_assert(offsetof(TFloskelRec, BlobSize) == 56);
static_assert(offsetof(TFloskelRec, PBlob) == 60);
static_assert(offsetof(TFloskelRec, Formatted) == 64);
static_assert(offsetof(TFloskelRec, LastField) == 68);
static_assert(offsetof(TFloskelRec, TXFields) == 72);

// One member of staff.
struct TPersonalRec {
    char ID;                          // record kind letter
    rtl::ShortString<9> Nr;           // staff number
    rtl::ShortString<8> AdrNr;        // address number
    rtl::ShortString<50> Name;        // name
    rtl::ShortString<30> Taetigkeit;  // activity
    rtl::ShortString<25> Tel;         // telephone
    rtl::ShortString<25> Fax;         // fax
    rtl::ShortString<53> eMail;       // e-mail address
    double LohnsatzEK;
    TDreiDouble LohnsatzVK;
    double ELohnsatzEK;
    TDreiDouble ELohnsatzVK;
    double Lohnzahlg;
    double Gehalt;
    double Produktiv;
    rtl::ShortString<8> LohnGr;    // wage group
    rtl::ShortString<30> Quali;    // qualification
    rtl::ShortString<3> ZeitRegi;  // time-regime key
    double U_Anspruch;
    double U_Vorjahr;
    double U_Bereits;
    double U_Sonder;
    rtl::TDateTime Eintritt;  // entry date
    rtl::TDateTime Austritt;  // leaving date
    std::int32_t Gruppe;
    double Ueber_Std;
    double Monatssoll;
    rtl::ShortString<5> KKNr;
    rtl::ShortString<20> KVNr;
    rtl::ShortString<12> SVNr;
    rtl::ShortString<5> BerGenNr;
    rtl::ShortString<11> SteuerID;
    rtl::ShortString<40> Zusatz_1;
    rtl::ShortString<40> Zusatz_2;
    rtl::ShortString<40> Zusatz_3;
    rtl::ShortString<40> Zusatz_4;
    rtl::ShortString<40> Zusatz_5;
    rtl::ShortString<4> UserNr;  // user number
    std::int32_t Typ;
    TBoolean Inaktiv;        // inactive
    std::uint8_t pad0[3];    // alignment filler
    rtl::TDateTime Changed;  // time of the last change
    std::uint32_t PMitglieder;
    std::uint32_t PBemerkung;
    TBoolean LohnFound;
    std::uint8_t pad1[3];  // alignment filler
};
static_assert(sizeof(TPersonalRec) == 704);
static_assert(offsetof(TPersonalRec, ID) == 0);
static_assert(offsetof(TPersonalRec, Nr) == 1);
static_assert(offsetof(TPersonalRec, AdrNr) == 11);
static_assert(offsetof(TPersonalRec, Name) == 20);
static_assert(offsetof(TPersonalRec, Taetigkeit) == 71);
static_assert(offsetof(TPersonalRec, Tel) == 102);
static_assert(offsetof(TPersonalRec, Fax) == 128);
static_assert(offsetof(TPersonalRec, eMail) == 154);
static_assert(offsetof(TPersonalRec, LohnsatzEK) == 208);
static_assert(offsetof(TPersonalRec, LohnsatzVK) == 216);
static_assert(offsetof(TPersonalRec, ELohnsatzEK) == 240);
static_assert(offsetof(TPersonalRec, ELohnsatzVK) == 248);
static_assert(offsetof(TPersonalRec, Lohnzahlg) == 272);
static_assert(offsetof(TPersonalRec, Gehalt) == 280);
static_assert(offsetof(TPersonalRec, Produktiv) == 288);
static_assert(offsetof(TPersonalRec, LohnGr) == 296);
static_assert(offsetof(TPersonalRec, Quali) == 305);
static_assert(offsetof(TPersonalRec, ZeitRegi) == 336);
static_assert(offsetof(TPersonalRec, U_Anspruch) == 340);
static_assert(offsetof(TPersonalRec, U_Vorjahr) == 348);
static_assert(offsetof(TPersonalRec, U_Bereits) == 356);
static_assert(offsetof(TPersonalRec, U_Sonder) == 364);
static_assert(offsetof(TPersonalRec, Eintritt) == 372);
static_assert(offsetof(TPersonalRec, Austritt) == 380);
static_assert(offsetof(TPersonalRec, Gruppe) == 388);
static_assert(offsetof(TPersonalRec, Ueber_Std) == 392);
static_assert(offsetof(TPersonalRec, Monatssoll) == 400);
static_assert(offsetof(TPersonalRec, KKNr) == 408);
static_assert(offsetof(TPersonalRec, KVNr) == 414);
static_assert(offsetof(TPersonalRec, SVNr) == 435);
static_assert(offsetof(TPersonalRec, BerGenNr) == 448);
static_assert(offsetof(TPersonalRec, SteuerID) == 454);
static_assert(offsetof(TPersonalRec, Zusatz_1) == 466);
static_assert(offsetof(TPersonalRec, Zusatz_2) == 507);
static_assert(offsetof(TPersonalRec, Zusatz_3) == 548);
static_assert(offsetof(TPersonalRec, Zusatz_4) == 589);
static_assert(offsetof(TPersonalRec, Zusatz_5) == 630);
static_assert(offsetof(TPersonalRec, UserNr) == 671);
static_assert(offsetof(TPersonalRec, Typ) == 676);
static_assert(offsetof(TPersonalRec, Inaktiv) == 680);
static_assert(offsetof(TPersonalRec, Changed) == 684);
static_assert(offsetof(TPersonalRec, PMitglieder) == 692);
static_assert(offsetof(TPersonalRec, PBemerkung) == 696);
static_assert(offsetof(TPersonalRec, LohnFound) == 700);

// The logged-in user.
struct TUserRec {
    rtl::ShortString<3> Nr;     // user number; "000" means nobody is logged in
    rtl::ShortString<50> Name;  // user name
    rtl::ShortString<4> Kurz;   // short name
    TBoolean UsePass;           // the user has a password
    rtl::ShortString<10> Pass;  // the user's password field
    rtl::TDateTime Changed;     // time of the last change
    union {
        TBoolean FullRechteArray[256];
        TBoolean RechteArray[kUserRechteCount];  // the named rights, overlaid
    };
};
static_assert(sizeof(TUserRec) == 336);
static_assert(offsetof(TUserRec, Nr) == 0);
static_assert(offsetof(TUserRec, Name) == 4);
static_assert(offsetof(TUserRec, Kurz) == 55);
static_assert(offsetof(TUserRec, UsePass) == 60);
static_assert(offsetof(TUserRec, Pass) == 61);
static_assert(offsetof(TUserRec, Changed) == 72);
static_assert(offsetof(TUserRec, FullRechteArray) == 80);
static_assert(offsetof(TUserRec, RechteArray) == 80);

// --- Records of the later subsystems ---------------------------------------------------------
// The documents, warehouse and report parts exchange these with the master-data library too.
// Where the size and the named fields are all that is fixed, the named fields come first and
// a reserve fills the record up to its size.

// The call record of the master-data library's pickers, zero-filled by the caller.
inline constexpr std::int32_t kBraskoCallEuro = 0x100;           // euro or extended mode
inline constexpr std::int32_t kBraskoCallSecondFlag = 0x1;       // article picker's second flag
inline constexpr std::int32_t kBraskoCallDatenschutz = 0x20000;  // data-protection address favourite
struct TBraskoCallRec {
    std::uint32_t Owner;             // owner window handle
    rtl::ShortString<63> Caption;    // such as "Gruppe auswählen"
    std::int32_t Flags;              // kBraskoCall*
    std::uint8_t Reserve1[24];       // zero: no caller writes here
    rtl::ShortString<255> SuchText;  // search text of the calling edit (up to 23 characters) or a filter
    std::uint8_t Reserve2[34];       //
    TBoolean SecondFlag;             // set with kBraskoCallSecondFlag
    std::uint8_t Reserve3[29];       //
};
static_assert(sizeof(TBraskoCallRec) == 416);
static_assert(offsetof(TBraskoCallRec, Owner) == 0);
static_assert(offsetof(TBraskoCallRec, Caption) == 4);
static_assert(offsetof(TBraskoCallRec, Flags) == 68);
static_assert(offsetof(TBraskoCallRec, Reserve1) == 72);
static_assert(offsetof(TBraskoCallRec, SuchText) == 96);
static_assert(offsetof(TBraskoCallRec, Reserve2) == 352);
static_assert(offsetof(TBraskoCallRec, SecondFlag) == 386);
static_assert(offsetof(TBraskoCallRec, Reserve3) == 387);

// One work order, as the library's contract dialog hands it back.
struct TAuftragRec {
    rtl::TDateTime Eingang;         // date of receipt
    double RechBetr;                // invoiced amount
    rtl::ShortString<12> Nr;        // work order key
    rtl::ShortString<5> Kunde;      // customer address number
    rtl::ShortString<12> ProjName;  // key of the project document
    std::uint8_t Reserve[1092];     //
};
static_assert(sizeof(TAuftragRec) == 1140);
static_assert(offsetof(TAuftragRec, Eingang) == 0);
static_assert(offsetof(TAuftragRec, RechBetr) == 8);
static_assert(offsetof(TAuftragRec, Nr) == 16);
static_assert(offsetof(TAuftragRec, Kunde) == 29);
static_assert(offsetof(TAuftragRec, ProjName) == 35);
static_assert(offsetof(TAuftragRec, Reserve) == 48);

// One contact person of an address.
struct TAnsprechRec {
    std::int32_t AnsprNr;  // number of the contact (TAdressenRec.AnsprNr)
    rtl::TDateTime Geburtstag;
    rtl::TDateTime Changed;
    std::int32_t BlobSize;  // remark blob
    std::uint32_t PBlob;
    char ID;
    rtl::ShortString<5> AdrNr;  // address number
    rtl::ShortString<10> HerrFrau;
    rtl::ShortString<20> Titel;
    rtl::ShortString<30> Vorname;
    rtl::ShortString<40> Name;
    rtl::ShortString<30> Taetigkeit;
    rtl::ShortString<30> Abteilung;
    rtl::ShortString<30> Position;
    rtl::ShortString<25> Tel;
    rtl::ShortString<25> Fax;
    rtl::ShortString<25> Funk_Priv;
    rtl::ShortString<50> eMail;
    rtl::ShortString<50> WWW;
    rtl::ShortString<63> BriefAnrede;
    rtl::ShortString<40> Zusatz[10];  // additional fields 1 to 10
    TBoolean Formatted;               // the remark blob is formatted text
    TBoolean Inaktiv;
    std::uint8_t Reserve[56];
};
static_assert(sizeof(TAnsprechRec) == 944);
static_assert(offsetof(TAnsprechRec, Geburtstag) == 4);
static_assert(offsetof(TAnsprechRec, BlobSize) == 20);
static_assert(offsetof(TAnsprechRec, ID) == 28);
static_assert(offsetof(TAnsprechRec, AdrNr) == 29);
static_assert(offsetof(TAnsprechRec, Name) == 98);
static_assert(offsetof(TAnsprechRec, eMail) == 310);
static_assert(offsetof(TAnsprechRec, BriefAnrede) == 412);
static_assert(offsetof(TAnsprechRec, Zusatz) == 476);
static_assert(offsetof(TAnsprechRec, Formatted) == 886);
static_assert(offsetof(TAnsprechRec, Inaktiv) == 887);
static_assert(offsetof(TAnsprechRec, Reserve) == 888);

// One tenant of a property of an address.
struct TMieterRec {
    std::int32_t MieterNr;  // number of the tenant (TAdressenRec.MieterNr)
    rtl::TDateTime Datum;
    rtl::TDateTime Changed;
    std::int32_t BlobSize;  // remark blob
    std::uint32_t PBlob;
    char ID;
    rtl::ShortString<5> AdrNr;          // address number
    rtl::ShortString<40> Liegenschaft;  // the property
    rtl::ShortString<10> HerrFrau;
    rtl::ShortString<20> Titel;
    rtl::ShortString<30> Vorname;
    rtl::ShortString<40> Name;
    rtl::ShortString<40> Strasse;
    rtl::ShortString<9> PLZ;
    rtl::ShortString<40> Ort;
    rtl::ShortString<25> Tel;
    rtl::ShortString<25> Fax;
    rtl::ShortString<25> Funk_Priv;
    rtl::ShortString<50> eMail;
    rtl::ShortString<50> WWW;
    rtl::ShortString<63> BriefAnrede;
    rtl::ShortString<40> Zusatz[10];  // additional fields 1 to 10
    TBoolean Formatted;               // the remark blob is formatted text
    std::uint8_t Reserve[65];
};
static_assert(sizeof(TMieterRec) == 992);
static_assert(offsetof(TMieterRec, Datum) == 4);
static_assert(offsetof(TMieterRec, ID) == 28);
static_assert(offsetof(TMieterRec, Liegenschaft) == 35);
static_assert(offsetof(TMieterRec, PLZ) == 221);
static_assert(offsetof(TMieterRec, BriefAnrede) == 452);
static_assert(offsetof(TMieterRec, Zusatz) == 516);
static_assert(offsetof(TMieterRec, Formatted) == 926);
static_assert(offsetof(TMieterRec, Reserve) == 927);

// Cumulated cost and sale sums of a document (its header record 6).
struct TKumValue {
    double Zeit;
    double LohnEK;
    double LohnVK;
    double MatEK;
    double MatVK;
    double GerEK;
    double GerVK;
    double FremdEK;
    double FremdVK;
    double Pauschal;
    double Netto;
    double PauschZeit;
    double PauschLohnEK;
    double PauschMatEK;
    double PauschGerEK;
    double PauschFremdEK;
    double Gewicht;
    double Oberfl;
    double Volumen;
    double USt;
    double CuGewicht;
    double CuPreis;
    TBoolean Filled;       // the sums were written
    std::uint8_t pad0[3];  // alignment filler
};
static_assert(sizeof(TKumValue) == 180);
static_assert(offsetof(TKumValue, Netto) == 80);
static_assert(offsetof(TKumValue, CuPreis) == 168);
static_assert(offsetof(TKumValue, Filled) == 176);

// Settings of the mobile data capture of the warehouse.
struct TMobileOptRec {
    std::int32_t CommPort;
    std::int32_t BaudRate;
    std::int32_t DataBits;
    std::int32_t StopBits;
    std::int32_t Parity;
    rtl::ShortString<79> UGSProgName;
    rtl::ShortString<79> UGSFileName;
};
static_assert(sizeof(TMobileOptRec) == 180);
static_assert(offsetof(TMobileOptRec, UGSProgName) == 20);
static_assert(offsetof(TMobileOptRec, UGSFileName) == 100);

// Additional fields of an address, of its tenant and of its contact person, for text macros.
enum TAdrInfoRecTypes : std::uint8_t {
    air_AdrInfo = 0,
    air_Mieter = 1,
    air_Ansprech = 2,
    air_Reserve3 = 3,
    air_Reserve4 = 4,
    air_Reserve5 = 5,
};
inline constexpr int kAdrInfoRecTypesCount = 6;
struct TAdrInfoRec {
    rtl::ShortString<30> Feld1;
    rtl::ShortString<30> Feld2;
    rtl::ShortString<30> Feld3;
    rtl::ShortString<30> Feld4;
    rtl::ShortString<30> Feld5;
    rtl::ShortString<30> Feld6;
    rtl::ShortString<30> Feld7;
    rtl::ShortString<30> Feld8;
    rtl::ShortString<30> Feld9;
    rtl::ShortString<30> Feld10;
};
static_assert(sizeof(TAdrInfoRec) == 310);
using TAdrInfoRecArray = TAdrInfoRec[kAdrInfoRecTypesCount];

// The project of a document as text macros see it.
struct TProjData {
    rtl::ShortString<12> ProjName;     // key of the project document
    rtl::ShortString<80> ProjBetreff;  // subject of the project
    rtl::ShortString<20> ZusData[5];   // its five additional texts
};

// Data of a document that its text macros need beyond the register row.
struct TDokData {
    rtl::TDateTime Liefertermin;  // delivery date
    rtl::ShortString<80> ProjBetreff;
};

#pragma pack(pop)

// State of a document in the reminder management (0 to 6).
enum TRMVerwDokState : std::uint8_t { rdsNone = 0, rdsRechTempDok = 6 };

}  // namespace runtime
