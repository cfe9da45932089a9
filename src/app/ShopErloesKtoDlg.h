#pragma once
// TShopErloesKtoDialog: the four revenue accounts a new order document gets by where the shop
// customer comes from (Germany, EU with and without VAT id, outside the EU). OK closes only when
// the master-data library knows all four accounts; the first unknown one is named.

#include <string>

#include "ui/NbxForm.h"

namespace vcl {
class TButton;
}

namespace ui {
class TNbxFavoritEdit;
}

namespace app {

class TVelconSettings;

class TShopErloesKtoDialog : public ui::TNbxBaseForm {
  public:
    explicit TShopErloesKtoDialog(vcl::TComponent* owner);
    std::string ClassName() const override { return "TShopErloesKtoDialog"; }

    std::string E_KontoDt() const;
    void SetE_KontoDt(const std::string& v);
    std::string E_KontoEUmitUStID() const;
    void SetE_KontoEUmitUStID(const std::string& v);
    std::string E_KontoEUohneUStID() const;
    void SetE_KontoEUohneUStID(const std::string& v);
    std::string E_KontoDrittL() const;
    void SetE_KontoDrittL(const std::string& v);

    ui::TNbxFavoritEdit* FE_KontoDt = nullptr;
    ui::TNbxFavoritEdit* FE_KontoEUmitUStID = nullptr;
    ui::TNbxFavoritEdit* FE_KontoEUohneUStID = nullptr;
    ui::TNbxFavoritEdit* FE_KontoDrittL = nullptr;
    vcl::TButton* BtnOk = nullptr;
    vcl::TButton* BtnCancel = nullptr;

    void BtnOkClick();
};

// The dialog over the settings' accounts: on OK the four accounts go to the settings and to
// [Konten] of "Velcon.ini" at once. True on OK.
bool EditRevenueAccounts(vcl::TComponent* owner, TVelconSettings& settings);

}  // namespace app
