#pragma once
// The records, code tables and error frame that the warehouse tables, their dialogs and the
// booking procedures share. The transfer records (stock position, group, group member) cross
// process boundaries in window messages or lie in memo fields, so their byte layout is that of
// the 32-bit originals: natural alignment of the fields with the padding written out, pointer
// and reference-counted text slots as 32-bit placeholders. What such a slot pointed to travels
// beside the record (TLaPos, TLaRef, TLaRes, TLaHist); a record handed to another window is a
// copy of the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/VrTypes.h"

namespace warehouse {

using runtime::TBoolean;

// Window messages that hand a record to another window or program.
inline constexpr unsigned WM_LAPOSREC = 3042;  // a TLaPosRec (stock position or stock-sum row)
inline constexpr unsigned WM_LAREFREC = 3046;  // a TLaRefRec (article group)

#pragma pack(push, 1)

// An amount in the stored (local) currency [false] and converted to euro [true].
struct TLaCurrencyDouble {
    double v[2];
    double& operator[](bool euro) { return v[euro ? 1 : 0]; }
    double operator[](bool euro) const { return v[euro ? 1 : 0]; }
};
static_assert(sizeof(TLaCurrencyDouble) == 16);

// One stock position or stock-sum row in transfer form; also the work record of bookings.
struct TLaPosRec {
    rtl::ShortString<3> Ort;  // storage location
    rtl::ShortString<3> Lief;
    rtl::ShortString<20> Nr;
    rtl::ShortString<20> Grp;  // article group field of the position
    rtl::ShortString<30> Such;
    rtl::ShortString<80> KurzText;
    rtl::ShortString<5> Me;
    rtl::ShortString<15> VerpEinh;
    double MeJeVerp;
    rtl::ShortString<15> EANNr;
    rtl::ShortString<9> Personal;
    rtl::ShortString<5> Kunde;
    double MidEK;  // weighted average purchase price
    double LastEK;
    double Ist;  // stock
    double Min;
    double Bst;  // quantity on order
    rtl::TDateTime LastZu;
    rtl::TDateTime LastAb;
    rtl::TDateTime AnlageDat;
    rtl::TDateTime LastWanted;
    rtl::TDateTime Changed;
    std::uint32_t Bemerkung;  // placeholder; the remark travels in TLaPos
    std::uint8_t pad0[4];
    double Zu, Ab, Um;
    double ZuEK, AbEK, UmEK;
    rtl::ShortString<12> ZuDok, ZuPrj;
    rtl::ShortString<12> AbDok, AbPrj;
    rtl::ShortString<12> UmDok, UmPrj;
    rtl::ShortString<20> ZuFremd;
    rtl::ShortString<20> AbFremd;
    rtl::ShortString<3> UmOrt;  // target location of a transfer
    std::uint8_t pad1[4];
    double UmZuSum;
    double UmZuEK;
    rtl::ShortString<12> UmZuDok, UmZuPrj;
    std::uint8_t pad2[6];
    double SumZu, SumAb, SumUmZu, SumUmAb;
    double NeuZu, NeuAb, NeuUmAb, NeuUmZu, NeuAll;
    double WertAltZu, WertAltAb, WertAltUmAb, WertAltUmZu, WertAltAll;
    std::int32_t LineID;
    std::int32_t KtrExpFlagZu, KtrExpFlagAb;
    std::int32_t RE_ID;
    TBoolean AbIsDurch;  // the issue is a pass-through booking
    TBoolean PosFound;
    TBoolean SumFound;
    TBoolean DoUpdateBst;
    rtl::ShortString<20> Group;  // number of the group holding the position
    std::uint8_t pad3[7];
    double Res;  // reserved quantity
    double Menge;
    rtl::ShortString<20> DokPosNr;
    char DokPosID;  // document line kind
    std::uint8_t pad4[2];
    double Gewicht, DINGewicht, Oberfl, Volumen;
    std::int32_t RecNoPos;
    std::int32_t RecNoSum;
};
static_assert(sizeof(TLaPosRec) == 776);
static_assert(offsetof(TLaPosRec, Grp) == 29);
static_assert(offsetof(TLaPosRec, KurzText) == 81);
static_assert(offsetof(TLaPosRec, MeJeVerp) == 184);
static_assert(offsetof(TLaPosRec, Kunde) == 218);
static_assert(offsetof(TLaPosRec, MidEK) == 224);
static_assert(offsetof(TLaPosRec, Changed) == 296);
static_assert(offsetof(TLaPosRec, Bemerkung) == 304);
static_assert(offsetof(TLaPosRec, Zu) == 312);
static_assert(offsetof(TLaPosRec, ZuDok) == 360);
static_assert(offsetof(TLaPosRec, UmPrj) == 425);
static_assert(offsetof(TLaPosRec, AbFremd) == 459);
static_assert(offsetof(TLaPosRec, UmOrt) == 480);
static_assert(offsetof(TLaPosRec, UmZuSum) == 488);
static_assert(offsetof(TLaPosRec, UmZuDok) == 504);
static_assert(offsetof(TLaPosRec, SumZu) == 536);
static_assert(offsetof(TLaPosRec, NeuZu) == 568);
static_assert(offsetof(TLaPosRec, WertAltZu) == 608);
static_assert(offsetof(TLaPosRec, LineID) == 648);
static_assert(offsetof(TLaPosRec, AbIsDurch) == 664);
static_assert(offsetof(TLaPosRec, Group) == 668);
static_assert(offsetof(TLaPosRec, Res) == 696);
static_assert(offsetof(TLaPosRec, DokPosNr) == 712);
static_assert(offsetof(TLaPosRec, DokPosID) == 733);
static_assert(offsetof(TLaPosRec, Gewicht) == 736);
static_assert(offsetof(TLaPosRec, RecNoPos) == 768);
static_assert(offsetof(TLaPosRec, RecNoSum) == 772);

// One entry of a group's member list (a member article) or of an article's reference row
// (a group holding it); stored back to back in the POSDATA memo of the group table.
struct TLaRefPosRec {
    rtl::ShortString<3> Ort;
    rtl::ShortString<3> Lief;
    std::uint8_t Reserve1[16];
    rtl::ShortString<1> ID;
    rtl::ShortString<1> Typ;
    std::int32_t PosNr;
    rtl::TDateTime AnlageDat;
    rtl::ShortString<20> Nr;
    std::uint8_t Reserve[107];
};
static_assert(sizeof(TLaRefPosRec) == 168);
static_assert(offsetof(TLaRefPosRec, Lief) == 4);
static_assert(offsetof(TLaRefPosRec, Reserve1) == 8);
static_assert(offsetof(TLaRefPosRec, ID) == 24);
static_assert(offsetof(TLaRefPosRec, Typ) == 26);
static_assert(offsetof(TLaRefPosRec, PosNr) == 28);
static_assert(offsetof(TLaRefPosRec, AnlageDat) == 32);
static_assert(offsetof(TLaRefPosRec, Nr) == 40);
static_assert(offsetof(TLaRefPosRec, Reserve) == 61);

// One row of the group table in transfer form; also the answer of the group picker.
struct TLaRefRec {
    rtl::ShortString<3> Prfx;  // location prefix ("###" all locations); supplier in a reference row
    rtl::ShortString<20> Nr;   // group number or article number
    rtl::ShortString<1> ID;    // "G" group, "R" reference
    rtl::ShortString<1> Typ;   // group kind or reference kind
    rtl::ShortString<80> KurzText;
    rtl::ShortString<5> ME;
    std::int32_t PosCount;    // number of members
    std::uint32_t PPosArray;  // placeholder; the member list travels in TLaRef
    std::uint8_t pad0[4];
    rtl::TDateTime AnlageDat;
    rtl::TDateTime LastWanted;
    rtl::TDateTime Changed;
    std::int32_t RecNo;
    rtl::ShortString<27> Filter;  // written by no operation here
    double Ist;                   // totals of the members
    double Min;
    double Bst;
    TLaCurrencyDouble MidEK;
    double LastEK;
    rtl::TDateTime LastZu;
    rtl::TDateTime LastAb;
    double SumZu;
    double SumAb;
    std::int32_t ValidPosCount;  // members found in stock
    std::int32_t GrpCount;       // groups added up
};
static_assert(sizeof(TLaRefRec) == 272);
static_assert(offsetof(TLaRefRec, Nr) == 4);
static_assert(offsetof(TLaRefRec, ID) == 25);
static_assert(offsetof(TLaRefRec, Typ) == 27);
static_assert(offsetof(TLaRefRec, KurzText) == 29);
static_assert(offsetof(TLaRefRec, ME) == 110);
static_assert(offsetof(TLaRefRec, PosCount) == 116);
static_assert(offsetof(TLaRefRec, PPosArray) == 120);
static_assert(offsetof(TLaRefRec, AnlageDat) == 128);
static_assert(offsetof(TLaRefRec, RecNo) == 152);
static_assert(offsetof(TLaRefRec, Filter) == 156);
static_assert(offsetof(TLaRefRec, Ist) == 184);
static_assert(offsetof(TLaRefRec, MidEK) == 208);
static_assert(offsetof(TLaRefRec, LastEK) == 224);
static_assert(offsetof(TLaRefRec, SumAb) == 256);
static_assert(offsetof(TLaRefRec, ValidPosCount) == 264);
static_assert(offsetof(TLaRefRec, GrpCount) == 268);

// The article part of reservation and terminal records.
struct TLaPosDataRec {
    rtl::ShortString<3> Lief;
    rtl::ShortString<20> Nr;
    rtl::ShortString<30> Such;
    rtl::ShortString<80> KurzText;
    rtl::ShortString<5> Me;
    rtl::ShortString<15> VerpEinh;
    std::uint8_t pad0[1];
    double MeJeVerp;
};
static_assert(sizeof(TLaPosDataRec) == 168);
static_assert(offsetof(TLaPosDataRec, MeJeVerp) == 160);

struct TLaDokDataRec {
    rtl::ShortString<12> Dok;
    rtl::ShortString<12> Prj;
};
static_assert(sizeof(TLaDokDataRec) == 26);

// The query record of the stock-article selection.
struct TLaPosQueryRec {
    rtl::ShortString<3> Ort;
    rtl::ShortString<3> Lief;
    rtl::ShortString<20> Nr;
    rtl::ShortString<20> NrVon;
    rtl::ShortString<20> NrBis;
    TBoolean BstPositive;
    TBoolean AbPositive;
    TBoolean UnderMin;
    TBoolean MidEKGreater;
    std::uint8_t pad0[5];
    double MidEKValue;
    TBoolean MidEKValueIsEuro;
    TBoolean LastAbBefore;
    TBoolean LastAbAfter;
    std::uint8_t pad1[5];
    rtl::TDateTime LastAbDate;
    rtl::ShortString<20> GroupNr;
    rtl::ShortString<1> GroupTyp;
    rtl::ShortString<3> GroupOrt;
    std::uint8_t pad2[5];
};
static_assert(sizeof(TLaPosQueryRec) == 136);
static_assert(offsetof(TLaPosQueryRec, BstPositive) == 71);
static_assert(offsetof(TLaPosQueryRec, MidEKValue) == 80);
static_assert(offsetof(TLaPosQueryRec, MidEKValueIsEuro) == 88);
static_assert(offsetof(TLaPosQueryRec, LastAbDate) == 96);
static_assert(offsetof(TLaPosQueryRec, GroupNr) == 104);
static_assert(offsetof(TLaPosQueryRec, GroupOrt) == 127);

// A reservation.
struct TLaResRec {
    rtl::ShortString<3> Ort;
    std::uint8_t pad0[4];
    TLaPosDataRec p;
    double Menge;
    rtl::ShortString<12> Dok;
    rtl::ShortString<12> Prj;
    rtl::ShortString<5> Kunde;
    rtl::ShortString<9> Personal;
    std::uint8_t pad1[6];
    rtl::TDateTime Von;
    rtl::TDateTime Bis;  // 0: no end
    rtl::ShortString<1> Typ;
    std::uint8_t pad2[6];
    rtl::TDateTime AnlageDat;
    rtl::TDateTime Changed;
    // The values as read, so a caller sees what changed.
    rtl::ShortString<3> OldOrt;
    std::uint8_t pad3[4];
    double OldMenge;
    rtl::ShortString<12> OldDok;
    rtl::ShortString<12> OldPrj;
    rtl::ShortString<9> OldPersonal;
    rtl::ShortString<5> OldKunde;
    std::uint8_t pad4[6];
    rtl::TDateTime OldVon;
    rtl::TDateTime OldBis;
    TBoolean Neu;
    TBoolean Del;
    std::uint8_t pad5[2];
    std::uint32_t Notes;  // placeholder; the notes travel in TLaRes
    std::int32_t LineID;  // document line of the reservation
    rtl::ShortString<1> ID;
    std::uint8_t pad6[2];
    std::int32_t RecNo;
    std::uint8_t pad7[4];
};
static_assert(sizeof(TLaResRec) == 376);
static_assert(offsetof(TLaResRec, p) == 8);
static_assert(offsetof(TLaResRec, Menge) == 176);
static_assert(offsetof(TLaResRec, Dok) == 184);
static_assert(offsetof(TLaResRec, Personal) == 216);
static_assert(offsetof(TLaResRec, Von) == 232);
static_assert(offsetof(TLaResRec, Typ) == 248);
static_assert(offsetof(TLaResRec, AnlageDat) == 256);
static_assert(offsetof(TLaResRec, OldOrt) == 272);
static_assert(offsetof(TLaResRec, OldMenge) == 280);
static_assert(offsetof(TLaResRec, OldKunde) == 324);
static_assert(offsetof(TLaResRec, OldVon) == 336);
static_assert(offsetof(TLaResRec, Neu) == 352);
static_assert(offsetof(TLaResRec, Notes) == 356);
static_assert(offsetof(TLaResRec, LineID) == 360);
static_assert(offsetof(TLaResRec, ID) == 364);
static_assert(offsetof(TLaResRec, RecNo) == 368);

// The query record of the reservations; a zeroed field does not restrict.
struct TLaResQueryRec {
    rtl::ShortString<3> Ort;
    rtl::ShortString<3> Lief;
    rtl::ShortString<20> NrVon;
    rtl::ShortString<20> NrBis;
    rtl::ShortString<12> Dok;
    rtl::ShortString<12> Prj;
    std::uint8_t pad0[4];
    rtl::TDateTime ExpiredBefore;
    rtl::TDateTime StillValidAfter;
    rtl::TDateTime ValidOn;
    rtl::ShortString<9> Personal;
    std::uint8_t pad1[6];
};
static_assert(sizeof(TLaResQueryRec) == 120);
static_assert(offsetof(TLaResQueryRec, NrVon) == 8);
static_assert(offsetof(TLaResQueryRec, NrBis) == 29);
static_assert(offsetof(TLaResQueryRec, Dok) == 50);
static_assert(offsetof(TLaResQueryRec, Prj) == 63);
static_assert(offsetof(TLaResQueryRec, ExpiredBefore) == 80);
static_assert(offsetof(TLaResQueryRec, StillValidAfter) == 88);
static_assert(offsetof(TLaResQueryRec, ValidOn) == 96);
static_assert(offsetof(TLaResQueryRec, Personal) == 104);

// Totals of a reservation query by validity.
struct TLaResSumRec {
    std::int32_t Count;
    std::int32_t ValidCount;
    std::int32_t ExpiredCount;
    std::int32_t FutureCount;
    double ValidMenge;
};
static_assert(sizeof(TLaResSumRec) == 24);
static_assert(offsetof(TLaResSumRec, ValidMenge) == 16);

// One row of the stock history.
struct TLaHistRec {
    rtl::ShortString<3> Ort;
    rtl::ShortString<3> Lief;
    rtl::ShortString<20> Nr;
    rtl::ShortString<1> Kat;
    rtl::ShortString<1> Typ;
    rtl::ShortString<1> ID;
    std::uint8_t pad0[1];
    std::int32_t Details;
    rtl::ShortString<80> Bez;
    rtl::ShortString<5> ME;
    std::uint8_t pad1[1];
    double WertAlt, WertAend, BestandAlt, BestandAend, BestandNeu;
    rtl::ShortString<9> Personal;
    rtl::ShortString<12> Dok;
    rtl::ShortString<12> Prj;
    rtl::ShortString<3> UmOrt;
    rtl::ShortString<20> Fremd;
    rtl::ShortString<15> MESchein;
    std::uint8_t pad2[3];
    std::uint32_t Bemerkung;  // placeholder; the remark travels in TLaHist
    std::uint8_t pad3[4];
    rtl::TDateTime Wann;
    std::int32_t DokLineID, BstLineID;
    double LagerAnteil;
    std::int32_t RE_ID, BuchID, KtrExpFlag;
    TBoolean Assigned;
    std::uint8_t pad4[3];
};
static_assert(sizeof(TLaHistRec) == 296);
static_assert(offsetof(TLaHistRec, Details) == 36);
static_assert(offsetof(TLaHistRec, Bez) == 40);
static_assert(offsetof(TLaHistRec, WertAlt) == 128);
static_assert(offsetof(TLaHistRec, Personal) == 168);
static_assert(offsetof(TLaHistRec, MESchein) == 229);
static_assert(offsetof(TLaHistRec, Bemerkung) == 248);
static_assert(offsetof(TLaHistRec, Wann) == 256);
static_assert(offsetof(TLaHistRec, LagerAnteil) == 272);
static_assert(offsetof(TLaHistRec, Assigned) == 292);

// Totals of a stock-article selection.
struct TLaPosSumRec {
    double SumIst, SumMin, SumMidEK, SumEK, SumVK;
    std::int32_t TotalCount, NotInGroupCount, InStammCount, InGroupCount;
};
static_assert(sizeof(TLaPosSumRec) == 56);

// One line of a withdrawal-terminal or inventory list.
struct TLaTermRec {
    TLaPosDataRec p;
    rtl::ShortString<15> EANNr;
    TBoolean InLager;
    TBoolean InLagerOrt;
    rtl::ShortString<5> KdNr;
    rtl::ShortString<9> PersNr;
    rtl::ShortString<50> PersName;
    rtl::ShortString<3> Ort;
    rtl::ShortString<3> UmOrt;
    rtl::ShortString<12> PrjName;
    std::uint8_t pad0[6];
    double Menge, Ist, Min, MidEK, Res, SumIst, SumMin, SumMidEK, SumRes;
    TLaCurrencyDouble ActEK;
    TBoolean InStamm;
    TBoolean IsGroup;
    std::uint8_t pad1[2];
    std::int32_t LagerCount;
    TBoolean IsDeleted;
    TBoolean IsReplaced;
    TBoolean IsCreated;
    std::uint8_t pad2[5];
};
static_assert(sizeof(TLaTermRec) == 384);
static_assert(offsetof(TLaTermRec, EANNr) == 168);
static_assert(offsetof(TLaTermRec, PrjName) == 261);
static_assert(offsetof(TLaTermRec, Menge) == 280);
static_assert(offsetof(TLaTermRec, ActEK) == 352);
static_assert(offsetof(TLaTermRec, LagerCount) == 372);
static_assert(offsetof(TLaTermRec, IsCreated) == 378);

// One row of LaGroupKinds.
struct TLaGroupKindRec {
    rtl::ShortString<30> Name;
    rtl::ShortString<1> EndungMehrzahl;  // plural ending
    std::uint8_t Reserved;
    char Typ;                // the code (TYP of a group row)
    std::uint8_t Flags[32];  // read by no operation here; [5] and [9] (PosTypMask) are set
};
static_assert(sizeof(TLaGroupKindRec) == 67);
static_assert(offsetof(TLaGroupKindRec, Typ) == 34);

// One row of LaKatTypNames.
struct TLaKatTypRec {
    rtl::ShortString<30> Name;
    rtl::ShortString<1> Kat;
    rtl::ShortString<1> Typ;
};
static_assert(sizeof(TLaKatTypRec) == 35);

#pragma pack(pop)

// Position types a group kind admits (PosTypMask).
inline constexpr std::uint8_t kLaPosTypMaterial = 0x20;
inline constexpr std::uint8_t kLaPosTypService = 0x10;
inline constexpr std::uint8_t kLaPosTypCompound = 0x04;
inline constexpr int kLaGroupKindPosTypMask = 9;

// In-process records: field order and widths as the callers know them, layout free.
struct TLaResTypRec {
    const char* T;  // the code
    const char* N;  // the name
};

struct TLaHistQueryTypeRec {
    const char* Name;
    int Stage;  // indent level in the category list
    bool Details;
};

struct TLaGridColorRec {
    std::uint32_t cl;  // colour: red in the lowest byte, blue in the third
    const char* cp;    // hint
    const char* ci;    // short text
};

// Calculated values of a group row.
struct TLaRefCalcRec {
    std::int32_t RecNo = 0;
    double MidEK = 0;
    double LastEK = 0;
    rtl::TDateTime LastZu = 0;
    double GesBestand = 0;
    std::int32_t MatGesamt = 0;
    std::int32_t MatInLager = 0;
};

// Calculated values of a stock position.
struct TLaPosCalcRec {
    std::int32_t i_recNo = 0;
    double d_res = 0;
    double d_resValid = 0;
    double d_aktEK = 0;
    rtl::ShortString<1> s_InGroup;
    rtl::ShortString<20> s_grpNr;
    double d_grpIst = 0;
    double d_grpMin = 0;
    double d_grpMidEK = 0;
    double d_grpLastEK = 0;
};

// Dynamic arrays.
using TLaPosArray = std::vector<TLaPosRec>;
using TLaRefArray = std::vector<TLaRefRec>;
using TLaRefPosArray = std::vector<TLaRefPosRec>;
using TLaResArray = std::vector<TLaResRec>;
using TLaTermArray = std::vector<TLaTermRec>;

// The records with what their placeholder slots pointed to. The slot itself stays 0.
struct TLaPos {
    TLaPosRec Rec{};
    rtl::AnsiString Bemerkung;  // remark of a booking
};
struct TLaRef {
    TLaRefRec Rec{};
    TLaRefPosArray PosArray;  // the member list of the row, a copy; Rec.PosCount is its size
};
struct TLaRes {
    TLaResRec Rec{};
    std::string Notes;
};
struct TLaHist {
    TLaHistRec Rec{};
    rtl::AnsiString Bemerkung;
};

// History query kinds.
enum TLaHistQueryIDs : std::uint8_t {
    laHQAll,
    laHQNoBst,
    laHQBuAll,
    laHQZuAll,
    laHQAbAll,
    laHQBuManAll,
    laHQZuMan,
    laHQAbMan,
    laHQDurch,
    laHQTerm,
    laHQGrp,
    laHQInventur,
    laHQRes,
    laHQBst,
    laHQServ,
    laHQNeu,
    laHQDel,
    laHQNrChange,
    laHQDokZuOnly,
};
inline constexpr int kLaHistQueryIDsCount = 19;

// --- Code tables -------------------------------------------------------------------------
inline constexpr int kLaGroupKindCount = 6;
extern const TLaGroupKindRec LaGroupKinds[kLaGroupKindCount];
inline constexpr int kLaResTypCount = 4;
extern const TLaResTypRec LaResTypes[kLaResTypCount];
// Rows 0-10 are the history categories (Typ empty), rows 11-16 the booking types of "U".
inline constexpr int kLaKatTypCount = 17;
inline constexpr int kLaKatCount = 11;
extern const TLaKatTypRec LaKatTypNames[kLaKatTypCount];
extern const TLaHistQueryTypeRec LaHistQueryTypes[kLaHistQueryIDsCount];
extern const char* const LaHistQueryInfos[kLaHistQueryIDsCount];

// The five grammatical forms of the twelve booking operations.
enum TLaBookingForm : std::uint8_t { lbfNoun, lbfStem, lbfInfinitive, lbfParticiple, lbfMessageParticiple };
inline constexpr int kLaBookingFormCount = 5;
inline constexpr int kLaBookingOpCount = 12;
extern const char* const LaBookingWords[kLaBookingFormCount][kLaBookingOpCount];

// The legend of booking grids: group members first, then ten warnings.
inline constexpr int kLaGridColorCount = 11;
extern const TLaGridColorRec LaGridColors[kLaGridColorCount];

// --- Lookups -----------------------------------------------------------------------------
// Index of the kind whose code is the first character; -1 for an empty code or one not in the table.
int LaGroupKindIndex(std::string_view code);
// Row of LaKatTypNames with this Kat and Typ (both compared whole; an empty Typ finds a
// category row); -1 when none.
int LaKatTypIndex(std::string_view kat, std::string_view typ);
// Row of LaResTypes with this code; -1 when none.
int LaResTypIndex(std::string_view code);

// --- Errors ------------------------------------------------------------------------------
// The frame of every internal error message of the warehouse tables.
inline constexpr const char* SLaInternalError =
    "Es ist ein interner Fehler im Lagermodul aufgetreten. Fehlerbeschreibung:\r\r%s";
std::string LaInternalErrorText(std::string_view detail);
// The detail in the frame, in an error box with OK (or a warning box, as some callers want).
void ShowLaInternalError(std::string_view detail);
void ShowLaInternalWarning(std::string_view detail);

}  // namespace warehouse
