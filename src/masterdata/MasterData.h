#pragma once
// The suite's master-data library over real tables: the library's own tables (MdTables.h) and
// the suite's document register. It answers the program's calls (runtime/BraskoCalls.h) and is
// installed at program start in place of the stand-in. Calls whose data lives in tables of
// other parts (articles, personnel, stock) keep the stand-in's answer until those tables exist.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/BraskoCalls.h"
#include "runtime/VrOptions.h"
#include "tables/TableServices.h"

namespace documents {
class TNbxDokumentTable;
}

namespace masterdata {

class TMdTable;

// Directories that override the suite's (tests, the demo generator); empty: the suite's.
struct TMdDirs {
    std::string data;        // the library's tables and the document register
    std::string adr;         // the staff table
    std::string mat;         // the material table
    std::string lager = {};  // the warehouse's article groups (set last, so three directories may be given)
};

class TMasterData : public runtime::TBraskoNone {
  public:
    explicit TMasterData(TMdDirs dirs = {});
    ~TMasterData() override;
    explicit TMasterData(std::string dataDirectory)
        : TMasterData(TMdDirs{std::move(dataDirectory), {}, {}}) {}

    void BraskoInit(runtime::TVrOptions* options, std::uintptr_t mainWindow) override;
    // Closes the tables the library keeps open between calls (before another process or the
    // program needs them exclusively).
    void BraskoReleaseTables() override;
    bool BraskoLogin(int flags, bool showDialog) override;
    std::string BraskoLieferantenText() override;
    std::string BraskoZeitRegimeText() override;
    std::string BraskoKostenstellenText() override;
    std::string BraskoPersonalText(std::uint8_t kind) override;

    bool BraskoReadAdresse(runtime::TAdressenRec& rec, int flag) override;
    bool BraskoReadPersonal(runtime::TPersonalRec& rec, int flag) override;
    bool BraskoReadFloskel(runtime::TFloskelRec& rec, bool withText) override;
    bool BraskoReadArtikel(runtime::TPositionRec& rec, bool longTexts) override;
    bool BraskoReadDokument(runtime::TDokumentRec& rec, int flag) override;
    bool BraskoReadLieferant(runtime::TLieferantRec& rec) override;
    bool BraskoReadKonto(runtime::TKontoRec& rec) override;
    bool BraskoReadKostenstelle(const std::string& key, std::string& name) override;
    bool BraskoReadZeitRegime(const std::string& key, std::string& name) override;
    bool BraskoIsInteressent(const rtl::ShortString<5>& nr) override;
    bool BraskoAdresseSuchName(const std::string& nr, std::string& suchName) override;
    void BraskoKontoSteuer(const std::string& konto, int capacity, std::string& steuerKz, rtl::TDateTime date,
                           int kundeSteuerKz, double& ustProzent, int mode) override;

    runtime::TBraskoAdrWrite BraskoWriteAdresseEx(const runtime::TAdressenRec& rec, int flag) override;
    bool BraskoWriteDokument(runtime::TDokumentRec& rec, int flag, bool isNew) override;

    // Report variables: `report` is the report framework's launcher::TNbxLL, passed as
    // reinterpret_cast<runtime::TReportObject*>(&ll) (nullptr: nothing is defined). Every
    // variable is defined also when the key is unknown (empty values), so a design pass sees
    // them all. The document's key is its kind character followed by its NAME.
    void BraskoDefineAdrVars(runtime::TReportObject* report, const std::string& key,
                             const std::string& prefix) override;
    void BraskoDefineDokVars(runtime::TReportObject* report, const std::string& key,
                             const std::string& prefix) override;
    void BraskoDefinePersVars(runtime::TReportObject* report, const std::string& key,
                              const std::string& prefix) override;

    // 215: the additional data of the material article `key` (supplier + number): its free texts
    // "Zusatz_1" .. "Zusatz_10", "Kurztext" and "ME".
    void BraskoDefineMatZusatzVars(runtime::TReportObject* report, const std::string& key,
                                   const std::string& prefix) override;
    // 202, 481: the additional data of a deleted article go with it; those of a copied article
    // are copied to the new key (an existing row under the new key is kept as it is).
    void BraskoDeleteMatZusatz(int kind, const std::string& lieferant, const std::string& number,
                               int flag) override;
    void BraskoCopyMatZusatz(int kind, const std::string& sourceKey, const std::string& newKey) override;

    void BraskoFillLagerorte(rtl::TStringList& list) override;
    void BraskoFillKonten(rtl::TStringList& list) override;

    bool BraskoAddressDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoAddressNrInDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoAddressNrOutDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoPersonalDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoMaterialDialog(runtime::TBraskoCallRec* rec) override;
    // 15: the warehouse's article groups; the chosen one goes to the owner window as message
    // kBraskoMsgMatGruppe with its TLaRefRec.
    bool BraskoMatGruppeDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoProjektDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoDokumentDialog(runtime::TBraskoCallRec* rec, int dokTyp) override;
    bool BraskoKontenDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoFloskelDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoKostenstellenDialog(runtime::TBraskoCallRec* rec) override;
    bool BraskoZeitRegimeDialog(runtime::TBraskoCallRec* rec) override;

    // The text of a boilerplate (UTF-8): the record's blob slot is a placeholder.
    std::string FloskelText(const std::string& nr);
    const std::string& Directory() const { return dir_; }
    // The long text of the last article read with its long texts (UTF-8).
    const std::string& ArtikelLangtext() const { return langtext_; }
    std::string BraskoArtikelLangtext() override { return langtext_; }
    std::string BraskoArtikelMeldung() override { return meldung_; }

  private:
    // A table the library keeps open between calls; a call made while another one uses it
    // (from inside that one's post) gets a table of its own.
    template <typename T>
    struct TKept {
        std::unique_ptr<T> table;
        bool busy = false;
    };
    template <typename T>
    class TUse {
      public:
        TUse(TKept<T>& kept, const std::string& dir, std::function<std::unique_ptr<T>()> make);
        ~TUse();
        TUse(const TUse&) = delete;
        TUse& operator=(const TUse&) = delete;
        T& operator*() { return *t_; }
        T* operator->() { return t_; }

      private:
        TKept<T>* kept_ = nullptr;  // null: t_ is owned_
        std::unique_ptr<T> owned_;
        T* t_ = nullptr;
    };

    std::string dir_, adrDir_, matDir_, lagerDir_;
    std::string langtext_, meldung_;
    runtime::TVrOptions* options_ = nullptr;
    std::array<TKept<TMdTable>, 10> md_;
    TKept<documents::TNbxDokumentTable> register_;
    TUse<TMdTable> Md(int kind);
    TUse<documents::TNbxDokumentTable> Register();
    bool ReadKeyName(int kind, const std::string& key, std::string& name);
    std::string KeyNameText(int kind, std::size_t keyWidth, const char* marker);
};

// What the table framework asks of the library: prospects and the release of its tables.
class TMdTableServices : public tables::TTableServices {
  public:
    explicit TMdTableServices(TMasterData& library) : library_(library) {}
    bool IsProspect(std::string_view nr) const override;
    void ReleaseMasterData() override { library_.BraskoReleaseTables(); }

  private:
    TMasterData& library_;
};

// The program's library: made once, installed with its table services in place of the
// stand-in (at program start, before the first call).
TMasterData& InstallMasterData(TMdDirs dirs = {});

// Installs the library and its table services for its lifetime (the previous ones come back
// afterwards).
class TScopedMasterData {
  public:
    explicit TScopedMasterData(TMdDirs dirs = {});
    ~TScopedMasterData();
    TScopedMasterData(const TScopedMasterData&) = delete;
    TScopedMasterData& operator=(const TScopedMasterData&) = delete;
    TMasterData& operator*() { return library_; }
    TMasterData* operator->() { return &library_; }

  private:
    TMasterData library_;
    TMdTableServices services_{library_};
    runtime::IBraskoLibrary* previous_;
    tables::TTableServices* previousServices_;
};

}  // namespace masterdata
