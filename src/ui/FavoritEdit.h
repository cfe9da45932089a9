#pragma once
// The favourite edit: the key of one master-data record (account, cost centre, address,
// project, employee, wage type, ...) with, per kind of key, the recently used keys in
// "Fibu.Itm". The list shows the favourites with their names; the left button opens the
// master-data library's picker of the kind, which hands the chosen record back by window
// message; an optional button beside the edit opens the dialog library's extended selection.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/NbxListEdit.h"

namespace ui {

enum TFavoritTyp : std::uint8_t {
    ftNone,
    ftKtoRAErloes,
    ftKtoRASkonto,
    ftKtoRAFinanz,
    ftKtoRAMinderung,
    ftKST,
    ftAdrRE,
    ftAdrRA,
    ftProjekt,
    ftKtoRESkonto,
    ftLfdGvKonto1,
    ftLfdGvKonto2,
    ftKtoKontenblatt,
    ftKtoKasse,
    ftKtoKasseG,
    ftKtoREFinanz,
    ftKtoRENachlass,
    ftKtoREKosten,
    ftKtoSteuer,
    ftAdrKasse,
    ftAdrLohn,
    ftPersonal,
    ftLohnart,
    ftZeitRegime,
    ftKtoBKErloes,
    ftKtoBKFinanz,
    ftBezHolzliste,
    ftSortHolzliste,
    ftKtoVAA,
    ftUStdLohnart,
    ftKtoVerrech,
    ftKtoNaka,
    ftAdrLager,
    fAAuftrag,
    ftRessource,
    ftPersVertreter,
    ftAdrVermittler,
    ftAdrBarKasse,
    ftVertrag,
    ftAnlage,
    ftAdrFreeZahl,
    ftAdrDSGVO,
};
constexpr int kFavoritTypCount = ftAdrDSGVO + 1;

// The kinds of the extended selection; the dialog library knows their meaning.
using TExtendedAuswahlTyp = std::uint8_t;
constexpr TExtendedAuswahlTyp eatNone = 0;

// The section of a kind in "Fibu.Itm" (empty for ftNone).
std::string FavoritSection(TFavoritTyp typ);

// The messages by which the pickers hand the chosen record to the edit (WParam: the record).
constexpr vcl::UINT WM_BRASKO_ADRESSE = 0x0BD1;
constexpr vcl::UINT WM_BRASKO_PERSONAL = 0x0BD3;
constexpr vcl::UINT WM_BRASKO_PROJEKT = 0x0BD5;
constexpr vcl::UINT WM_BRASKO_KONTO = 0x0BD7;
constexpr vcl::UINT WM_BRASKO_KOSTENSTELLE = 0x0BD8;
constexpr vcl::UINT WM_BRASKO_VERTRAG = 0x0BDC;
constexpr vcl::UINT WM_BRASKO_ANLAGE = 0x0BDD;
constexpr vcl::UINT WM_BRASKO_AUFTRAG = 0x0BDE;
constexpr vcl::UINT WM_BRASKO_LOHNART = 0x0BDF;
constexpr vcl::UINT WM_BRASKO_ZEITREGIME = 0x0BE8;
constexpr vcl::UINT WM_BRASKO_RESSOURCE = 0x0C59;

class TNbxFavoritEdit : public TNbxBaseListEdit {
  public:
    explicit TNbxFavoritEdit(vcl::TComponent* owner);
    ~TNbxFavoritEdit() override;
    std::string ClassName() const override { return "TNbxFavoritEdit"; }

    TFavoritTyp FavoritTyp() const { return typ_; }
    void SetFavoritTyp(TFavoritTyp typ);
    bool SortBySepText() const { return sortBySepText_; }
    virtual void SetSortBySepText(bool v);
    std::string EmptyItemText() const { return emptyItemText_; }
    void SetEmptyItemText(std::string_view text) { emptyItemText_ = std::string(text); }
    bool ExtendedAuswahl() const { return extendedButton_ != nullptr; }
    void SetExtendedAuswahl(bool v);
    TExtendedAuswahlTyp ExtendedTyp() const { return extendedTyp_; }
    void SetExtendedTyp(TExtendedAuswahlTyp t) { extendedTyp_ = t; }
    std::string ExtendedQuery() const { return extendedQuery_; }
    std::string ExtendedQueryInfo() const { return extendedQueryInfo_; }
    bool UnknownInput() const { return unknownInput_; }
    // The user-defined fields handed to the extended selection.
    std::vector<std::string> UserFields;
    vcl::TNotifyEvent OnSepTextSetted;

    virtual void LoadFavoriten();
    void SaveFavoriten();
    virtual void AddThisToFavoriten();
    void PurgeFavoriten();
    // The name of the current key, looked up and shown.
    std::string GetFirstItem();
    void ResetExtendedMode();
    void RestoreExtendedMode(const std::string& query, const std::string& info);
    void UpdateSepText();
    // The favourites' keys in their order.
    const std::vector<std::string>& Favoriten() const { return favoriten_; }
    vcl::TSpeedButton* ExtendedButton() const { return extendedButton_; }
    // The extended-selection button's click.
    void ExtendedClick();

    void WndProc(vcl::TMessage& message) override;
    void SetParent(vcl::TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    void SetReadOnly(bool v) override;

  protected:
    void DoButtonClick() override;
    void DoEnter() override;
    void ListItemClicked() override;
    void ListAboutToShow() override;
    void ListVisibleChanged() override;
    void Input(TInput kind, char32_t key) override;
    void ListMenuItemClicked(int menuIndex) override;

  private:
    std::string FileName() const;
    std::string LookupName(const std::string& key);
    void TextChanged();
    void SetExtendedMode(bool on);
    void PlaceExtendedButton();
    void TakePicked(const std::string& text, bool addBeforeReset);
    std::string LineOf(int favorite);
    int LineOfFavorite(int favorite) const;
    void Renumber();

    TFavoritTyp typ_ = ftNone;
    bool sortBySepText_ = false;
    std::string emptyItemText_;
    TExtendedAuswahlTyp extendedTyp_ = eatNone;
    std::string extendedQuery_, extendedQueryInfo_;
    bool unknownInput_ = false;
    std::vector<std::string> favoriten_;  // sorted, without duplicates
    bool loaded_ = false;
    vcl::TSpeedButton* extendedButton_ = nullptr;
    bool inModeChange_ = false;
};

}  // namespace ui
