#pragma once
// A master-data library for tests: it answers from records the test put in, runs a
// picker script where the test gave one, records every call with its ordinal and key, and
// is installed for its lifetime (the previous library comes back afterwards). What it was
// not given it does not have, like the stand-in: reads find nothing, pickers are
// cancelled, the login is refused unless the test allows it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/BraskoCalls.h"

namespace runtime::test {

class TBraskoTestDouble : public TBraskoNone {
  public:
    struct Call {
        int ordinal;
        std::string key;
    };

    TBraskoTestDouble() : previous_(SetBraskoLibrary(this)) {}
    ~TBraskoTestDouble() override { SetBraskoLibrary(previous_); }
    TBraskoTestDouble(const TBraskoTestDouble&) = delete;
    TBraskoTestDouble& operator=(const TBraskoTestDouble&) = delete;

    // What the library knows.
    bool loginResult = false;
    std::string lieferantenText, zeitRegimeText, kostenstellenText;
    std::map<std::uint8_t, std::string> personalText;
    std::map<std::string, TAdressenRec> adressen;                   // by Nr
    std::map<std::pair<int, std::string>, TDokumentRec> dokumente;  // by kind and Name
    std::map<std::string, TKontoRec> konten;                        // by Nr
    std::map<std::string, std::string> kostenstellen;               // key -> name
    std::map<std::string, TPersonalRec> personal;                   // by Nr
    std::map<std::string, bool> interessenten;                      // customer numbers of prospects
    // Picker answers by ordinal: the script may fill the call record; its result is the call's.
    std::map<int, std::function<bool(TBraskoCallRec*)>> pickers;

    const std::vector<Call>& Calls() const { return calls_; }
    int CallCount(int ordinal) const {
        int n = 0;
        for (const Call& c : calls_)
            n += c.ordinal == ordinal;
        return n;
    }

    void BraskoInit(TVrOptions*, std::uintptr_t window) override {
        Note(ordBraskoInit, std::to_string(window));
    }
    void BraskoReleaseTables() override { Note(ordBraskoReleaseTables, ""); }
    bool BraskoLogin(int flags, bool showDialog) override {
        Note(ordBraskoLogin, std::to_string(flags) + (showDialog ? ",dialog" : ""));
        return loginResult;
    }
    std::string BraskoLieferantenText() override {
        return Note(ordBraskoLieferantenText, ""), lieferantenText;
    }
    std::string BraskoZeitRegimeText() override { return Note(ordBraskoZeitRegimeText, ""), zeitRegimeText; }
    std::string BraskoPersonalText(std::uint8_t kind) override {
        Note(ordBraskoPersonalText, std::to_string(kind));
        auto it = personalText.find(kind);
        return it == personalText.end() ? std::string() : it->second;
    }
    std::string BraskoKostenstellenText() override {
        return Note(ordBraskoKostenstellenText, ""), kostenstellenText;
    }

    bool BraskoReadAdresse(TAdressenRec& rec, int) override {
        return Read(ordBraskoReadAdresse, adressen, rec.Nr.Str(), rec);
    }
    bool BraskoReadDokument(TDokumentRec& rec, int) override {
        const auto key = std::make_pair(static_cast<int>(rec.DokTyp), rec.Name.Str());
        Note(ordBraskoReadDokument, std::to_string(key.first) + ":" + key.second);
        auto it = dokumente.find(key);
        if (it == dokumente.end()) return false;
        rec = it->second;
        return true;
    }
    bool BraskoReadKonto(TKontoRec& rec) override {
        return Read(ordBraskoReadKonto, konten, rec.Nr.Str(), rec);
    }
    bool BraskoReadKostenstelle(const std::string& key, std::string& name) override {
        Note(0, "Kostenstelle:" + key);
        auto it = kostenstellen.find(key);
        if (it == kostenstellen.end()) return false;
        name = it->second;
        return true;
    }
    bool BraskoReadPersonal(TPersonalRec& rec, int) override {
        return Read(ordBraskoReadPersonal, personal, rec.Nr.Str(), rec);
    }
    bool BraskoIsInteressent(const rtl::ShortString<5>& nr) override {
        Note(ordBraskoIsInteressent, nr.Str());
        auto it = interessenten.find(nr.Str());
        return it != interessenten.end() && it->second;
    }
    bool BraskoAddressDialog(TBraskoCallRec* rec) override { return Pick(ordBraskoAddressDialog, rec); }
    bool BraskoPersonalDialog(TBraskoCallRec* rec) override { return Pick(ordBraskoPersonalDialog, rec); }
    bool BraskoProjektDialog(TBraskoCallRec* rec) override { return Pick(ordBraskoProjektDialog, rec); }
    bool BraskoKontenDialog(TBraskoCallRec* rec) override { return Pick(ordBraskoKontenDialog, rec); }
    bool BraskoMaterialDialog(TBraskoCallRec* rec) override { return Pick(ordBraskoMaterialDialog, rec); }
    bool BraskoKostenstellenDialog(TBraskoCallRec* rec) override {
        return Pick(ordBraskoKostenstellenDialog, rec);
    }
    bool BraskoLohnartenDialog(TBraskoCallRec* rec) override { return Pick(ordBraskoLohnartenDialog, rec); }
    bool BraskoZeitRegimeDialog(TBraskoCallRec* rec) override { return Pick(ordBraskoZeitRegimeDialog, rec); }
    // The pickers without an ordinal of their own are recorded under these.
    static constexpr int kAddressNrInDialog = -1, kAddressNrOutDialog = -2, kRessourcenDialog = -3;
    bool BraskoAddressNrInDialog(TBraskoCallRec* rec) override { return Pick(kAddressNrInDialog, rec); }
    bool BraskoAddressNrOutDialog(TBraskoCallRec* rec) override { return Pick(kAddressNrOutDialog, rec); }
    bool BraskoRessourcenDialog(TBraskoCallRec* rec) override { return Pick(kRessourcenDialog, rec); }
    bool BraskoDokumentDialog(TBraskoCallRec* rec, int kind) override {
        return Pick(ordBraskoDokumentDialog, rec, std::to_string(kind));
    }
    bool BraskoVertragDialog(TBraskoCallRec* rec, TBraskoVertragKind kind) override {
        return Pick(ordBraskoVertragDialog, rec, std::to_string(static_cast<int>(kind)));
    }

  private:
    void Note(int ordinal, std::string key) { calls_.push_back({ordinal, std::move(key)}); }
    template <typename Map, typename Rec>
    bool Read(int ordinal, const Map& map, const std::string& key, Rec& rec) {
        Note(ordinal, key);
        auto it = map.find(key);
        if (it == map.end()) return false;
        rec = it->second;
        return true;
    }
    bool Pick(int ordinal, TBraskoCallRec* rec, std::string extra = {}) {
        Note(ordinal, rec ? rec->SuchText.Str() + (extra.empty() ? "" : "|" + extra) : extra);
        auto it = pickers.find(ordinal);
        return it != pickers.end() && it->second(rec);
    }

    IBraskoLibrary* previous_;
    std::vector<Call> calls_;
};

}  // namespace runtime::test
