/*
 * Lets the user assign a revenue account to each of four customer origins and stores the choice in
 * the settings. EditRevenueAccounts fills the dialog from the settings, shows it and, only after
 * OK, copies the texts back and writes them. The dialog works on its own edit fields, so
 * cancelling leaves the settings as they were. Validation sits in the OK handler, which keeps the
 * dialog open until all four accounts are valid.
 */
#include "app/ShopErloesKtoDlg.h"

#include "app/FormLayout.h"
#include "app/VelconSettings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "ui/FavoritEdit.h"

namespace app {

using layout::Make;
using layout::MakeLabel;

TShopErloesKtoDialog::TShopErloesKtoDialog(vcl::TComponent* owner) : ui::TNbxBaseForm(owner) {
    SetCaption("Erlöskontenzuweisung für den Shop");
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetBorderIcons(0);
    SetPosition(vcl::TPosition::poOwnerFormCenter);
    SetClientSize(layout::S(558), layout::S(185));
    MakeLabel(this, this, "Weisen Sie Shop-Kunden entsprechend ihrer Herkunft Erlöskonten zu:", 16, 12, 520,
              18);
    struct Row {
        // A reference to the member pointer, so that the loop below stores each new edit in the
        // dialog's own field. The accessors and BtnOkClick depend on all four being set.
        ui::TNbxFavoritEdit*& edit;
        const char* name;
        const char* label;
    };
    const Row rows[] = {{FE_KontoDt, "FE_KontoDt", "Deutschland"},
                        {FE_KontoEUmitUStID, "FE_KontoEUmitUStID", "EU-Land mit UStID"},
                        {FE_KontoEUohneUStID, "FE_KontoEUohneUStID", "EU-Land ohne UStID"},
                        {FE_KontoDrittL, "FE_KontoDrittL", "Drittland"}};
    int top = 40;
    // Rows are 32 apart, with tops at 40, 72, 104 and 136; the label sits 3 lower to line up with
    // the text in its edit.
    for (const Row& r : rows) {
        MakeLabel(this, this, r.label, 16, top + 3, 150, 18);
        r.edit = Make<ui::TNbxFavoritEdit>(this, this, r.name, 170, top, 260, 22);
        r.edit->SetFavoritTyp(ui::ftKtoRAErloes);
        top += 32;
    }
    BtnOk = Make<vcl::TButton>(this, this, "BtnOk", 460, 40, 80, 25);
    BtnOk->SetCaption("OK");
    BtnOk->SetDefault(true);
    // OK gets no modal result of its own, unlike Cancel: the handler sets it once the accounts
    // have been checked.
    BtnOk->OnClick = [this](vcl::TObject*) { BtnOkClick(); };
    BtnCancel = Make<vcl::TButton>(this, this, "BtnCancel", 460, 72, 80, 25);
    BtnCancel->SetCaption("Abbrechen");
    BtnCancel->SetCancel(true);
    BtnCancel->SetModalResult(vcl::mrCancel);
}

std::string TShopErloesKtoDialog::E_KontoDt() const {
    return FE_KontoDt->Text();
}
void TShopErloesKtoDialog::SetE_KontoDt(const std::string& v) {
    FE_KontoDt->SetText(v);
}
std::string TShopErloesKtoDialog::E_KontoEUmitUStID() const {
    return FE_KontoEUmitUStID->Text();
}
void TShopErloesKtoDialog::SetE_KontoEUmitUStID(const std::string& v) {
    FE_KontoEUmitUStID->SetText(v);
}
std::string TShopErloesKtoDialog::E_KontoEUohneUStID() const {
    return FE_KontoEUohneUStID->Text();
}
void TShopErloesKtoDialog::SetE_KontoEUohneUStID(const std::string& v) {
    FE_KontoEUohneUStID->SetText(v);
}
std::string TShopErloesKtoDialog::E_KontoDrittL() const {
    return FE_KontoDrittL->Text();
}
void TShopErloesKtoDialog::SetE_KontoDrittL(const std::string& v) {
    FE_KontoDrittL->SetText(v);
}

void TShopErloesKtoDialog::BtnOkClick() {
    const std::pair<ui::TNbxFavoritEdit*, const char*> checks[] = {
        {FE_KontoDt, "Das Inland-Konto ist ungültig!"},
        {FE_KontoEUmitUStID, "Das Konto für EU-Land mit UStID ist ungültig!"},
        {FE_KontoEUohneUStID, "Das Konto für EU-Land ohne UStID ist ungültig!"},
        {FE_KontoDrittL, "Das Drittland-Konto ist ungültig!"}};
    // Stops at the first invalid account in the order of the rows, so the user sees one message
    // and lands in the field it is about.
    for (const auto& [edit, message] : checks)
        if (!TVelconSettings::IsValidAccount(edit->Text())) {
            vcl::ShowMessage(message);
            edit->SetFocus();
            return;
        }
    SetModalResult(vcl::mrOk);
}

bool EditRevenueAccounts(vcl::TComponent* owner, TVelconSettings& settings) {
    TShopErloesKtoDialog dialog(owner);
    dialog.SetE_KontoDt(settings.EKontoDt);
    dialog.SetE_KontoEUmitUStID(settings.EKontoEUmitUStID);
    dialog.SetE_KontoEUohneUStID(settings.EKontoEUohneUStID);
    dialog.SetE_KontoDrittL(settings.EKontoDrittL);
    // Any other way of closing ends here, before a setting is touched.
    if (dialog.ShowModal() != vcl::mrOk) return false;
    settings.EKontoDt = dialog.E_KontoDt();
    settings.EKontoEUmitUStID = dialog.E_KontoEUmitUStID();
    settings.EKontoEUohneUStID = dialog.E_KontoEUohneUStID();
    settings.EKontoDrittL = dialog.E_KontoDrittL();
    // The members serve the running program, while these calls pass the same values on under their
    // keys in the accounts section; a new account needs both.
    settings.WriteString(kSecKonten, "EKtoDt", settings.EKontoDt);
    settings.WriteString(kSecKonten, "EKtoEUmitUStID", settings.EKontoEUmitUStID);
    settings.WriteString(kSecKonten, "EKtoEUohneUStID", settings.EKontoEUohneUStID);
    settings.WriteString(kSecKonten, "EKtoDrittL", settings.EKontoDrittL);
    return true;
}

}  // namespace app
