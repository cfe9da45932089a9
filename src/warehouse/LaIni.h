#pragma once
// The option records of the warehouse's booking, ordering, terminal and production functions,
// with their defaults and the one process-wide set. They stay in the process (no fixed layout);
// nothing in this program loads or stores them, so the process-wide set keeps its zero values
// until a booking module of the suite fills it.

#include <cstdint>
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/VrTypes.h"

namespace warehouse {

// Booking a document into the warehouse.
struct TLaDokOptRec {
    rtl::ShortString<3> Ort;
    rtl::ShortString<9> Pers;
    rtl::ShortString<50> PersName;
    rtl::TDateTime Date1 = 0, Date2 = 0;
    rtl::ShortString<20> Fremd;
    rtl::AnsiString Bemerkung;
    bool Merge = false, LoadDiff = false, LoadLst = false, ShowNull = false, ShowDetails = false,
         ShowOptDialog = false, BookFromGroup = false, AutoOrt = false;
    std::int32_t Page = 0;
    rtl::ShortString<3> LastOrt;
    bool BstNoticeInventory = false, BstWholeInventory = false, BstForGroup = false, BstManualPos = false;
    rtl::ShortString<3> BstLief;
    bool BstUseVPE = false, DoResZu = false, BuLagerOnly = false;
    rtl::TDateTime BuchDat = 0;
    rtl::ShortString<5> ResKunde;
    rtl::TDateTime LiefDat = 0;
    bool NoMengeDlg = false, IgnoreHist = false;
    rtl::ShortString<3> RealLief;
    bool ZuToNaka = false, AbToNaka = false;
    rtl::ShortString<3> UmOrt;
    bool BstUseAuswahl = false;
    std::int32_t BstKostenart = 0;
    rtl::AnsiString BstGruppe;
    bool BstIfNotInGruppe = false, BstDurchlauf = false, BstDurchToNaka = false, FreeDokBuchen = false,
         NorthAbbuchen = false;
};

// Ordering.
struct TLaBstOptRec {
    bool MustSelectOrt = false, MustSelectPrj = false, MustRes = false, SelectLiefAdr = false,
         UseCuCalc = false, UseLagerTexte = false, UseDokTexte = false, AutoOrt = false, VPEInText = false,
         NoDelQuestion = false, MultiSelect = false, UseAnsprech = false;
    std::int32_t OpenAction = 0;
    bool ForceAdrAusw = false;
    std::int32_t MDEMode = 0;
};

// Withdrawal terminal.
struct TLaTermOptRec {
    bool UseBarCode = false;
    std::int32_t StartLen = 0, StartID = 0, EndLen = 0, EndID = 0;
    rtl::ShortString<3> PerID, PrjID, RefID, OrtID;
    bool WithLief = false;
    std::string LiefMatSep;
    std::int32_t NrStartLen = 0, NrEndLen = 0;
    bool UseEAN = false, AllowMinus = false, AllowRes = false, EditEK = false, AbToNaka = false;
    std::string SelectedLLFile;
    bool PrintME = false;
};

// Manual bookings.
struct TLaManOptRec {
    rtl::ShortString<3> Ort;
    rtl::ShortString<9> Pers;
    rtl::ShortString<50> PersName;
    rtl::ShortString<12> PrjName;
    rtl::ShortString<12> DokName;
    rtl::ShortString<5> Kunde;
    rtl::TDateTime Date1 = 0, Date2 = 0;
    rtl::ShortString<20> Fremd;
    rtl::AnsiString Bemerkung;
    double Menge = 0;
    std::int32_t Page = 0;
    bool ZuToNaka = false, AbToNaka = false, UpdateBst = false, BookFromGroup = false, ShowOptDialog = false,
         AutoOrt = false, ZuEKToStamm = false;
    rtl::TDateTime BuDat = 0;
};

// Production bookings.
struct TLaProdOptRec {
    rtl::ShortString<3> LiefHeadJum, LiefHeadLst;
    bool LstUseGew = false;
    rtl::ShortString<3> OrtHead, OrtPos;
    rtl::ShortString<9> Pers;
    rtl::ShortString<50> PersName;
    rtl::ShortString<12> PrjName;
    rtl::AnsiString Bemerkung;
    rtl::ShortString<3> LastOrtZu, LastOrtAb;
    bool AbToNaka = false, DoNotWarn = false, AbLagerOnly = false, ZuComplete = false, NurProdukte = false;
};

struct TLaGlobalOptRec {
    TLaDokOptRec AbDokOptRec, ZuDokOptRec, ResDokOptRec, BstDokOptRec;
    TLaBstOptRec BstOptRec;
    TLaTermOptRec TermOptRec;
    TLaManOptRec ManOptRec;
    TLaProdOptRec ProdOptRec;
    runtime::TMobileOptRec MobileOptRec{};
    bool HighlightPosInGroup = false, BookProtectInteger = false, MinusWarning = false,
         MDEVariabelOnly = false, SortLiefByName = false, SDFExport = false, PrintMultiLabel = false,
         MDEVariabelInToolBar = false, MDEHidePreise = false;
};

// The defaults a booking starts from.
const TLaDokOptRec& LaDokOptDefaults();
const TLaTermOptRec& LaTermOptDefaults();

// The process-wide options: all zero and empty from the start.
TLaGlobalOptRec& LaGlobalOpt();

}  // namespace warehouse
