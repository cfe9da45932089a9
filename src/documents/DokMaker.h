#pragma once
// TDokMaker writes a new suite document without the suite's document program: it creates the
// document file for a document record the caller prepared, writes its ten header records,
// appends one line per call in document order while it keeps the position numbers, title
// levels, running cost sums and the sums per revenue account, and totals and closes the file.
// A second mode writes the lines into the clipboard file "KW58Clip.DBF" of the temporary
// directory.
//
// A document whose building failed (its creation or any line) is remembered as failed: no
// further line is written into it, and CloseDok writes no totals, tells the master-data
// library nothing and removes the file, so that the caller removes the register row it made. A
// failed document that is never closed goes when the builder ends or starts the next one. A
// caller that gives up a document for a fault of its own abandons it (Abandon).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "documents/DokRecords.h"
#include "documents/TabVrDok.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/VrTypes.h"
#include "tables/TXFieldDefs.h"

namespace documents {

// Line flag bits.
enum TDokLineFlag : std::uint32_t {
    dlfSubPosition = 0x1,       // "l", "m" while compound positions are not shown
    dlfAlternativ = 0x2,        // alternative position
    dlfNoArticle = 0x4,         // without article number; every plain text line
    dlfPauschal = 0x8,          // lump sum
    dlfJumbo = 0x10,            // compound line while compound positions are not shown
    dlfAufmass = 0x20,          // with measurement
    dlfEventual = 0x40,         // takes no price, like an alternative
    dlfPointToStamm = 0x100,    // points to a master-data record
    dlfFestPreis = 0x400,       // fixed price
    dlfFloskelFields = 0x2000,  // boilerplate with text fields
    dlfRabatt = 0x40000,        // discount or cash-discount line
    dlfNoPrice = 0x80000,       // set with 0x2 or 0x40
    dlfMinutes = 0x40000000,    // minute-based service position
};

// Kinds of lines written into the clipboard file (its record 1 LineID).
enum TClipState : std::int32_t {
    csPositions = 0x1,
    csNettoUSt = 0x2,
    csGesamt = 0x4,
    csTitel = 0x10,
    csOther = 0x40,  // text, boilerplate, discount, fixed surcharge, rule lines
};

inline constexpr const char* kClipDBFName = "KW58Clip.DBF";
inline constexpr int kMaxTitelEbene = 5;

// The last line that a discount can refer to.
struct TLastPositionRec {
    char ID = 0;  // line letter; "Z" after a subtotal over the whole document
    bool IsPauschal = false;
    double Pauschal = 0;
    double MatSumVK = 0;
    double LohnSumVK = 0;
    double GerSumVK = 0;
    double FremdSumVK = 0;
    double GPreis = 0;
    int KtoIndex = 0;
};

struct TTitelRec {
    std::string PosNr;
    std::string Text;
};

// What travels beside a position record: its long-text blob (CP1252 text or the text
// control's format), its serial numbers (UTF-8) and the sub-lists of a service position.
struct TPositionData {
    std::string LangText;
    std::string SerienNr;
    TLstPosArray PosArray;
    TLstLohnPosArray LohnPosArray;
};

class TDokMaker {
  public:
    TDokMaker();
    virtual ~TDokMaker();
    TDokMaker(const TDokMaker&) = delete;
    TDokMaker& operator=(const TDokMaker&) = delete;

    // The customer is required; invoice recipient and delivery address may be null. The
    // record's Name must be set; the builder keeps the record and updates its sums in place.
    bool CreateNewDok(runtime::TDokumentRec* pDokRec, const runtime::TAdressenRec* pKundeRec,
                      const runtime::TAdressenRec* pRechEmpfRec, const runtime::TAdressenRec* pLiefRec,
                      bool posInclUst, bool useCuCalc, bool autoPosNr);
    bool CreateClipDBF();
    void CloseClipDBF();

    void SetLagerOrt(std::string_view ort);
    bool UseThisFrm(std::string_view frm);
    bool SetAnsprech(const runtime::TAnsprechRec* ansprechRec);
    bool SetMieter(const runtime::TMieterRec* mieterRec);

    // The text as CP1252 bytes or a blob of the text control.
    bool AddTextLine(const rtl::AnsiString& text);
    // The boilerplate's blob travels beside its record, with its field list.
    bool AddFloskel(const runtime::TFloskelRec* pFloRec, std::string blob = {},
                    const TTXFieldArray* fields = nullptr);
    // The line ID, 0 on failure.
    int AddPosLine(const runtime::TPositionRec* pPosRec, std::uint32_t flags, bool setLiefMenge,
                   std::string_view aufmass, int preisGrp, bool forceLangtext, const double* pEPreis,
                   const TPositionData* data = nullptr);
    bool AddPointToStammLine(char id, std::string_view liefGew, std::string_view nr);
    // False, and nothing written, for a sixth level.
    bool AddTitel(std::string_view text, bool incEbene);
    bool AddTitelSumme(std::string_view text, bool suppressTitelText);
    bool AddTitelSummen(int bisEbene, bool suppressTitelText);
    bool AddZwischenSumme(std::string_view text, bool dokumentbezogen);
    bool AddFixZuAbschlag(double zuAbValue, std::string_view text);
    bool AddLinie(bool doppelt);

    bool AddPreviousRabattLinie(double rabattValue, std::string_view text);
    bool AddNettoSumme(std::string_view text);
    bool AddNettoAndUSt(std::string_view nettoText, std::string_view nettoRabattText);
    bool AddGesamtSumme(std::string_view text);
    bool AddAbschluss();
    bool AddBruttoAbschluss();
    // Totals, close and notification; false when the document failed and was removed.
    bool CloseDok();
    // Gives up the document being written, or the one just closed, although nothing failed (the
    // caller found a fault of its own): its files are removed and it counts as failed. A file
    // the builder did not make stays. The register row, and what the library heard at the
    // close, are the caller's to undo.
    void Abandon();

    int Ebene() const { return FEbene; }
    void SetExtPosNrStr(std::string value) { FExtPosNrStr = std::move(value); }
    void SetNettoRabatt(double value) { FNettoRabatt = value; }
    void SetLieferDatum(rtl::TDateTime value) { FLieferDatum = value; }
    const runtime::TKumValue& NettoSumme() const { return FNettoSummen; }
    double SkontoPrz() const { return FSkontoPrz; }
    void SetSkontoPrz(double v) { FSkontoPrz = v; }
    double SkontoVal() const { return FSkontoVal; }
    void SetSkontoVal(double v) { FSkontoVal = v; }
    rtl::TDateTime SkontoDat() const { return FSkontoDat; }
    void SetSkontoDat(rtl::TDateTime v) { FSkontoDat = v; }
    const TDokumentKontoArray& KontoArray() const { return FKontoArray; }
    const TLastPositionRec& LastPosRec() const { return FLastPosRec; }
    // Building of the current document failed (it is not complete and will not be).
    bool Failed() const { return FFailed; }
    TNbxVrDokTable* Table() const { return FTable.get(); }

  private:
    bool CanWrite() const;
    // A line operation's end: a table failure is remembered; FLastPosRec is cleared.
    bool LineDone(bool ok, bool clearLast = true);
    std::string PosNrText() const;
    void NextPosNr();
    void ClearLevels(int from);
    int KontoIndex(std::string_view konto);
    bool WriteHeader(const runtime::TAdressenRec& kunde, const runtime::TAdressenRec* rechEmpf,
                     const runtime::TAdressenRec* lief, bool useCuCalc);
    bool WriteTotals();
    // Closes the table and removes the files of a document that will not be complete.
    void Discard();
    // Closes the current file before the next one or at the end; a failed document is discarded.
    void EndCurrent();
    double R(double value) const;

    int FLineID = 0;
    int FEbene = 0;
    std::array<int, kMaxTitelEbene + 1> FPosNrArray{};
    std::array<TTitelRec, kMaxTitelEbene + 1> FTitelArray{};
    runtime::TDokumentRec* FPDokRec = nullptr;
    runtime::TKumValue FNettoSummen{};
    bool FPosInclUst = false;
    std::string FLagerOrt;
    bool FAnySerienNr = false;
    bool FAutoPosNr = true;
    std::string FExtPosNrStr;
    double FNettoRabatt = 0;
    rtl::TDateTime FLieferDatum = 0;
    TDokumentKontoArray FKontoArray;
    char FKundeSteuerKZ = 0;
    bool FIsEuro = false;
    bool FClipDBFMode = false;
    std::int32_t FClipDBFState = 0;
    TLastPositionRec FLastPosRec;
    double FSkontoPrz = 0;
    double FSkontoVal = 0;
    rtl::TDateTime FSkontoDat = 0;
    bool FFailed = false;
    bool FFilesMade = false;
    bool FClosed = false;  // the current document was closed complete
    std::unique_ptr<TNbxVrDokTable> FTable;
};

}  // namespace documents
