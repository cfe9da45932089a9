#pragma once
// Every call of the program into the maker's master-data library beyond start, release,
// login and the list texts (runtime/BraskoIntf.h): record reads, writes and notifications,
// pickers and browse windows, report variables. The master-data layer implements this
// interface over the suite's tables and installs it with SetBraskoLibrary; the calls reach
// it through BraskoData(). Until one is installed the stand-in answers every call with
// "not found" or "not done", opens no window and refuses the login.
//
// Conventions of the library kept here: a record-reading call gets a record the caller
// zero-filled and keyed, and gives true when the record was found (the record is then
// filled); a picker gets a call record (TBraskoCallRec) and gives true when the user chose,
// the choice then being in the call record or sent to the owner window by message.

#include <cstdint>
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoIntf.h"
#include "runtime/VrTypes.h"

namespace runtime {

// The ordinals of the calls below, as the suite's programs know them. Calls a Part names
// without an ordinal have none here either.
enum TBraskoCallOrdinal : int {
    ordBraskoAddressDialog = 1,
    ordBraskoPersonalDialog = 5,
    ordBraskoZeitRegimeDialog = 6,
    ordBraskoAdrGruppenDialog = 8,
    ordBraskoFloskelDialog = 11,
    ordBraskoMaterialDialog = 12,
    ordBraskoLeistungDialog = 13,
    ordBraskoJumboDialog = 14,
    ordBraskoMatGruppeDialog = 15,
    ordBraskoLohnPosDialog = 17,
    ordBraskoSpecPosDialog = 18,
    ordBraskoProjektDialog = 21,
    ordBraskoDokumentDialog = 22,
    ordBraskoKostenstellenDialog = 23,
    ordBraskoKontenDialog = 25,
    ordBraskoBankDialog = 26,
    ordBraskoFirmenKalenderDialog = 27,
    ordBraskoLohnartenDialog = 28,
    ordBraskoVertragDialog = 35,
    ordBraskoSteuerschluesselDialog = 59,
    ordBraskoFillKonten = 84,
    ordBraskoReadAdresse = 101,
    ordBraskoReadPersonal = 103,
    ordBraskoReadFloskel = 104,
    ordBraskoReadArtikel = 105,
    ordBraskoReadDokument = 111,
    ordBraskoDeleteGutLinks = 116,
    ordBraskoReadLieferant = 134,
    ordBraskoIsInteressent = 172,
    ordBraskoAdresseSuchName = 173,
    ordBraskoDeleteMatZusatz = 202,
    ordBraskoDefineAdrVars = 211,
    ordBraskoDefineDokVars = 213,
    ordBraskoDefinePersVars = 214,
    ordBraskoDefineMatZusatzVars = 215,
    ordBraskoFillLagerorte = 311,
    ordBraskoWriteDokument = 401,
    ordBraskoDokUpdateA = 402,
    ordBraskoDokUpdateB = 406,
    ordBraskoReadKonto = 416,
    ordBraskoKontoSteuer = 419,
    ordBraskoDeleteDokLinks = 421,
    ordBraskoDeleteProjLinks = 425,
    ordBraskoDeleteResPlanLinks = 426,
    ordBraskoLagerSummeChanged = 442,
    ordBraskoWriteAdresse = 443,
    ordBraskoWiedervorlage = 463,
    ordBraskoSerienNrDokUpdate = 475,
    ordBraskoCopyMatZusatz = 481,
    ordBraskoDokDeleted = 501,
    ordBraskoDokClosed = 722,
    ordBraskoInitPreisGruppe = 801,
    ordBraskoLohnwerteDialog = 813,
    ordBraskoBackupDialog = 960,
};

// Window messages by which pickers hand a chosen record to the owner window (WParam
// points at the record).
inline constexpr unsigned kBraskoMsgMatGruppe = 3046;  // a TLaRefRec of the warehouse
inline constexpr unsigned kBraskoMsgAuftrag = 0x0BDE;  // a TAuftragRec

#pragma pack(push, 1)
// One supplier (72 bytes): the 3-character key first.
struct TLieferantRec {
    rtl::ShortString<3> Nr;
    rtl::ShortString<40> Name;
    std::uint8_t Reserve[27];
};
static_assert(sizeof(TLieferantRec) == 72);
static_assert(offsetof(TLieferantRec, Nr) == 0);

// One account (272 bytes): the account number, up to 5 characters, first.
struct TKontoRec {
    rtl::ShortString<5> Nr;
    rtl::ShortString<60> Name;
    std::uint8_t Reserve[205];
};
static_assert(sizeof(TKontoRec) == 272);
static_assert(offsetof(TKontoRec, Nr) == 0);
#pragma pack(pop)

// A report object of the report engine (defined by the report framework).
class TReportObject;

// What BraskoWriteAdresseEx did with an address.
enum class TBraskoAdrWrite : std::uint8_t {
    Created,    // a new address under the record's number
    Refreshed,  // the same customer's address brought up to date
    Refused,    // the number belongs to another customer: nothing was written
    Failed,     // nothing was written (no number, a table error, no library)
};

// The document kinds the contract picker knows.
enum TBraskoVertragKind : std::uint8_t { vkVertrag = 13, vkAnlage = 14, vkAuftrag = 15 };

class IBraskoMasterData : public IBraskoLibrary {
  public:
    // --- Record reads: true when found; the record is then filled. -----------------------
    // 101: the address of rec.Nr.
    virtual bool BraskoReadAdresse(TAdressenRec& rec, int flag) = 0;
    // 103: the member of staff of the number in the record.
    virtual bool BraskoReadPersonal(TPersonalRec& rec, int flag) = 0;
    // 104: the boilerplate text of rec.Nr.
    virtual bool BraskoReadFloskel(TFloskelRec& rec, bool withText) = 0;
    // 105: the article of ID "M" + Lief_Gew + Nr, or "J" + Nr; with its long texts on request.
    virtual bool BraskoReadArtikel(TPositionRec& rec, bool longTexts) = 0;
    // The long text and the message of the article the last BraskoReadArtikel read with its
    // long texts, as stored (the record's blob slots stay placeholders); empty otherwise.
    virtual std::string BraskoArtikelLangtext() { return {}; }
    virtual std::string BraskoArtikelMeldung() { return {}; }
    // 111: the register row of rec.DokTyp and rec.Name.
    virtual bool BraskoReadDokument(TDokumentRec& rec, int flag) = 0;
    // 134, 416.
    virtual bool BraskoReadLieferant(TLieferantRec& rec) = 0;
    virtual bool BraskoReadKonto(TKontoRec& rec) = 0;
    // The name lookups of the favourite edit (key lengths 8, 3, 3, 12, 12, 8, 5): true when
    // the record exists, with its name.
    virtual bool BraskoReadKostenstelle(const std::string& key, std::string& name) = 0;
    virtual bool BraskoReadLohnart(const std::string& key, std::string& name) = 0;
    virtual bool BraskoReadZeitRegime(const std::string& key, std::string& name) = 0;
    virtual bool BraskoReadAuftrag(const std::string& key, std::string& name) = 0;
    virtual bool BraskoReadVertrag(const std::string& key, std::string& name) = 0;
    virtual bool BraskoReadAnlage(const std::string& key, std::string& name) = 0;
    virtual bool BraskoReadRessource(const std::string& key, std::string& name) = 0;
    // 172: whether the customer number belongs to a prospect.
    virtual bool BraskoIsInteressent(const rtl::ShortString<5>& nr) = 0;
    // 173: the search name of an address; false when the address is unknown.
    virtual bool BraskoAdresseSuchName(const std::string& nr, std::string& suchName) = 0;
    // 419: tax key (3 characters) and VAT percentage of a revenue account at a date
    // (percentage 0 when none is found). Capacity or length, the customer's tax flag and
    // the mode as the callers pass them.
    virtual void BraskoKontoSteuer(const std::string& konto, int capacity, std::string& steuerKz,
                                   rtl::TDateTime date, int kundeSteuerKz, double& ustProzent, int mode) = 0;

    // --- Writes and notifications ------------------------------------------------------------
    // 443: creates the address of rec.Nr, or refreshes it when the stored address is the same
    // customer (same number and name, or created as a shop customer); an unrelated customer
    // under that number is refused and left as it was.
    virtual TBraskoAdrWrite BraskoWriteAdresseEx(const TAdressenRec& rec, int flag) = 0;
    // 443 for callers that do not evaluate the result.
    virtual void BraskoWriteAdresse(const TAdressenRec& rec, int flag) {
        (void)BraskoWriteAdresseEx(rec, flag);
    }
    // 401: (rec, 0, true) registers a new document and assigns rec.Name; (rec, 0, false)
    // updates the register row; true on success.
    virtual bool BraskoWriteDokument(TDokumentRec& rec, int flag, bool isNew) = 0;
    // 801: fills a price-group record whose first byte is "I" with the customer number
    // after it, "M" or "A".
    virtual void BraskoInitPreisGruppe(TPositionRec& rec) = 0;
    virtual void BraskoDokClosed(int zero, int dokTyp, const std::string& key) = 0;                    // 722
    virtual void BraskoDokUpdateA(int dokTyp, const std::string& key, int flag) = 0;                   // 402
    virtual void BraskoDokUpdateB(int dokTyp, const std::string& key, int flag) = 0;                   // 406
    virtual void BraskoSerienNrDokUpdate(int dokTyp, const std::string& key, int flag) = 0;            // 475
    virtual void BraskoDokDeleted(int dokTyp, const std::string& number, int flag) = 0;                // 501
    virtual void BraskoDeleteGutLinks(const std::string& number) = 0;                                  // 116
    virtual void BraskoDeleteDokLinks(int typeIndex, const std::string& number) = 0;                   // 421
    virtual void BraskoDeleteProjLinks(const std::string& number) = 0;                                 // 425
    virtual void BraskoDeleteResPlanLinks(const std::string& projNumber) = 0;                          // 426
    virtual void BraskoWiedervorlage(int dokTyp, const std::string& number, rtl::TDateTime date) = 0;  // 463
    virtual void BraskoDeleteMatZusatz(int kind, const std::string& lieferant, const std::string& number,
                                       int flag) = 0;  // 202
    virtual void BraskoCopyMatZusatz(int kind, const std::string& sourceKey,
                                     const std::string& newKey) = 0;  // 481
    // 442: flag 0 the stock-sum row was deleted, 1 created or updated.
    virtual void BraskoLagerSummeChanged(const rtl::ShortString<3>& lieferant,
                                         const rtl::ShortString<20>& artikel, int flag) = 0;

    // --- Lists ---------------------------------------------------------------------------------
    // 311: the storage places, one line each beginning with its 3-character code.
    virtual void BraskoFillLagerorte(rtl::TStringList& list) = 0;
    // 84: the revenue accounts.
    virtual void BraskoFillKonten(rtl::TStringList& list) = 0;

    // --- Report variables: those of an address, document, member of staff or article's
    // additional data, under a prefix. --------------------------------------------------------
    virtual void BraskoDefineAdrVars(TReportObject* report, const std::string& key,
                                     const std::string& prefix) = 0;
    virtual void BraskoDefineDokVars(TReportObject* report, const std::string& key,
                                     const std::string& prefix) = 0;
    virtual void BraskoDefinePersVars(TReportObject* report, const std::string& key,
                                      const std::string& prefix) = 0;
    virtual void BraskoDefineMatZusatzVars(TReportObject* report, const std::string& key,
                                           const std::string& prefix) = 0;

    // --- Pickers and browse windows: with a call record a picker (true: chosen), without
    // one (nullptr) the browse-and-edit window. -----------------------------------------------
    virtual bool BraskoAddressDialog(TBraskoCallRec* rec) = 0;       // 1
    virtual bool BraskoAddressNrInDialog(TBraskoCallRec* rec) = 0;   // incoming-invoice addresses
    virtual bool BraskoAddressNrOutDialog(TBraskoCallRec* rec) = 0;  // outgoing-invoice addresses
    virtual bool BraskoPersonalDialog(TBraskoCallRec* rec) = 0;      // 5
    virtual bool BraskoZeitRegimeDialog(TBraskoCallRec* rec) = 0;    // 6
    virtual bool BraskoAdrGruppenDialog(TBraskoCallRec* rec) = 0;    // 8
    virtual bool BraskoFloskelDialog(TBraskoCallRec* rec) = 0;       // 11
    virtual bool BraskoMaterialDialog(TBraskoCallRec* rec) = 0;      // 12
    virtual bool BraskoLeistungDialog(TBraskoCallRec* rec) = 0;      // 13
    virtual bool BraskoJumboDialog(TBraskoCallRec* rec) = 0;         // 14
    // 15: the chosen group comes back as message kBraskoMsgMatGruppe.
    virtual bool BraskoMatGruppeDialog(TBraskoCallRec* rec) = 0;
    virtual bool BraskoLohnPosDialog(TBraskoCallRec* rec) = 0;  // 17
    virtual bool BraskoSpecPosDialog(TBraskoCallRec* rec) = 0;  // 18
    virtual bool BraskoProjektDialog(TBraskoCallRec* rec) = 0;  // 21: search text = project number
    virtual bool BraskoDokumentDialog(TBraskoCallRec* rec, int dokTyp) = 0;  // 22: kind 0 = projects
    virtual bool BraskoKostenstellenDialog(TBraskoCallRec* rec) = 0;         // 23
    virtual bool BraskoKontenDialog(TBraskoCallRec* rec) = 0;                // 25
    virtual bool BraskoBankDialog(TBraskoCallRec* rec) = 0;                  // 26
    virtual bool BraskoFirmenKalenderDialog(TBraskoCallRec* rec) = 0;        // 27
    virtual bool BraskoLohnartenDialog(TBraskoCallRec* rec) = 0;             // 28
    // 35: contracts, plants or work orders; a work order comes back as kBraskoMsgAuftrag.
    virtual bool BraskoVertragDialog(TBraskoCallRec* rec, TBraskoVertragKind kind) = 0;
    virtual bool BraskoRessourcenDialog(TBraskoCallRec* rec) = 0;
    virtual void BraskoSteuerschluesselDialog() = 0;  // 59
    virtual void BraskoLohnwerteDialog() = 0;         // 813
    // 960: the data backup; true when it succeeded.
    virtual bool BraskoBackupDialog() = 0;
};

// A library that has nothing: every read finds nothing, every picker is cancelled, every
// notification is dropped, the login is refused. The stand-in until the master-data layer
// is installed, and a base for test doubles.
class TBraskoNone : public IBraskoMasterData {
  public:
    void BraskoInit(TVrOptions*, std::uintptr_t) override {}
    void BraskoReleaseTables() override {}
    bool BraskoLogin(int, bool) override { return false; }
    std::string BraskoLieferantenText() override { return {}; }
    std::string BraskoZeitRegimeText() override { return {}; }
    std::string BraskoPersonalText(std::uint8_t) override { return {}; }
    std::string BraskoKostenstellenText() override { return {}; }

    bool BraskoReadAdresse(TAdressenRec&, int) override { return false; }
    bool BraskoReadPersonal(TPersonalRec&, int) override { return false; }
    bool BraskoReadFloskel(TFloskelRec&, bool) override { return false; }
    bool BraskoReadArtikel(TPositionRec&, bool) override { return false; }
    bool BraskoReadDokument(TDokumentRec&, int) override { return false; }
    bool BraskoReadLieferant(TLieferantRec&) override { return false; }
    bool BraskoReadKonto(TKontoRec&) override { return false; }
    bool BraskoReadKostenstelle(const std::string&, std::string&) override { return false; }
    bool BraskoReadLohnart(const std::string&, std::string&) override { return false; }
    bool BraskoReadZeitRegime(const std::string&, std::string&) override { return false; }
    bool BraskoReadAuftrag(const std::string&, std::string&) override { return false; }
    bool BraskoReadVertrag(const std::string&, std::string&) override { return false; }
    bool BraskoReadAnlage(const std::string&, std::string&) override { return false; }
    bool BraskoReadRessource(const std::string&, std::string&) override { return false; }
    bool BraskoIsInteressent(const rtl::ShortString<5>&) override { return false; }
    bool BraskoAdresseSuchName(const std::string&, std::string& suchName) override {
        suchName.clear();
        return false;
    }
    void BraskoKontoSteuer(const std::string&, int, std::string& steuerKz, rtl::TDateTime, int,
                           double& ustProzent, int) override {
        steuerKz.clear();
        ustProzent = 0;
    }

    TBraskoAdrWrite BraskoWriteAdresseEx(const TAdressenRec&, int) override {
        return TBraskoAdrWrite::Failed;
    }
    bool BraskoWriteDokument(TDokumentRec&, int, bool) override { return false; }
    void BraskoInitPreisGruppe(TPositionRec&) override {}
    void BraskoDokClosed(int, int, const std::string&) override {}
    void BraskoDokUpdateA(int, const std::string&, int) override {}
    void BraskoDokUpdateB(int, const std::string&, int) override {}
    void BraskoSerienNrDokUpdate(int, const std::string&, int) override {}
    void BraskoDokDeleted(int, const std::string&, int) override {}
    void BraskoDeleteGutLinks(const std::string&) override {}
    void BraskoDeleteDokLinks(int, const std::string&) override {}
    void BraskoDeleteProjLinks(const std::string&) override {}
    void BraskoDeleteResPlanLinks(const std::string&) override {}
    void BraskoWiedervorlage(int, const std::string&, rtl::TDateTime) override {}
    void BraskoDeleteMatZusatz(int, const std::string&, const std::string&, int) override {}
    void BraskoCopyMatZusatz(int, const std::string&, const std::string&) override {}
    void BraskoLagerSummeChanged(const rtl::ShortString<3>&, const rtl::ShortString<20>&, int) override {}

    void BraskoFillLagerorte(rtl::TStringList& list) override { list.Clear(); }
    void BraskoFillKonten(rtl::TStringList& list) override { list.Clear(); }

    void BraskoDefineAdrVars(TReportObject*, const std::string&, const std::string&) override {}
    void BraskoDefineDokVars(TReportObject*, const std::string&, const std::string&) override {}
    void BraskoDefinePersVars(TReportObject*, const std::string&, const std::string&) override {}
    void BraskoDefineMatZusatzVars(TReportObject*, const std::string&, const std::string&) override {}

    bool BraskoAddressDialog(TBraskoCallRec*) override { return false; }
    bool BraskoAddressNrInDialog(TBraskoCallRec*) override { return false; }
    bool BraskoAddressNrOutDialog(TBraskoCallRec*) override { return false; }
    bool BraskoPersonalDialog(TBraskoCallRec*) override { return false; }
    bool BraskoZeitRegimeDialog(TBraskoCallRec*) override { return false; }
    bool BraskoAdrGruppenDialog(TBraskoCallRec*) override { return false; }
    bool BraskoFloskelDialog(TBraskoCallRec*) override { return false; }
    bool BraskoMaterialDialog(TBraskoCallRec*) override { return false; }
    bool BraskoLeistungDialog(TBraskoCallRec*) override { return false; }
    bool BraskoJumboDialog(TBraskoCallRec*) override { return false; }
    bool BraskoMatGruppeDialog(TBraskoCallRec*) override { return false; }
    bool BraskoLohnPosDialog(TBraskoCallRec*) override { return false; }
    bool BraskoSpecPosDialog(TBraskoCallRec*) override { return false; }
    bool BraskoProjektDialog(TBraskoCallRec*) override { return false; }
    bool BraskoDokumentDialog(TBraskoCallRec*, int) override { return false; }
    bool BraskoKostenstellenDialog(TBraskoCallRec*) override { return false; }
    bool BraskoKontenDialog(TBraskoCallRec*) override { return false; }
    bool BraskoBankDialog(TBraskoCallRec*) override { return false; }
    bool BraskoFirmenKalenderDialog(TBraskoCallRec*) override { return false; }
    bool BraskoLohnartenDialog(TBraskoCallRec*) override { return false; }
    bool BraskoVertragDialog(TBraskoCallRec*, TBraskoVertragKind) override { return false; }
    bool BraskoRessourcenDialog(TBraskoCallRec*) override { return false; }
    void BraskoSteuerschluesselDialog() override {}
    void BraskoLohnwerteDialog() override {}
    bool BraskoBackupDialog() override { return false; }
};

// The installed library when it offers these calls, else the stand-in (TBraskoNone).
IBraskoMasterData& BraskoData();

// A zero-filled call record for a picker: owner window, caption (cut to 63 characters),
// flags and search text (cut to `searchLength` characters).
TBraskoCallRec MakeBraskoCallRec(std::uint32_t owner, std::string_view caption, std::int32_t flags,
                                 std::string_view searchText, std::size_t searchLength = 23);

}  // namespace runtime
