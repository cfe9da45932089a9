#pragma once
// TVelconDialog: the main window of the shop connector. It lives in the notification area
// and drives the exchange with the shop from two timers: the countdown timer starts the
// program (its first tick runs a cycle without the server) and then counts the seconds down,
// the cycle timer runs one exchange cycle every WaitTime seconds. The cycle, the order list and
// the import are TExchangeCycle's; this window owns the settings object, the FTP dialog, the
// import and the cycle, and routes its timers, its posted messages and the list's events to
// them.
//
// Where the desktop has no notification area the window stays visible (it is never hidden to
// a tray that does not exist) and says so once.

#include <functional>
#include <memory>
#include <string>

#include "app/ExchangeCycle.h"
#include "app/OrderImport.h"
#include "app/StockExport.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "platform/vcl/Messages.h"
#include "ui/NbxForm.h"

namespace vcl {
class TCheckBox;
class TLabel;
class TMenuItem;
class TNotebook;
class TPanel;
class TTimer;
}  // namespace vcl

namespace app {

class TftpForm;
class TListBox;

inline constexpr vcl::UINT WM_VQN_IMPORT = vcl::WM_USER + 2500;
inline constexpr vcl::UINT WM_VQN_CONFIG = vcl::WM_USER + 2501;

inline constexpr const char* kApplicationTitle = "Velcon - Varlo Shopanbindung";
inline constexpr const char* kInvalidConfigText =
    "Das Programm wird wegen ungültiger\nKonfigurationseinstellungen geschlossen!";
inline constexpr const char* kNoTrayText =
    "Die Arbeitsfläche hat keinen Infobereich: das Programmfenster bleibt geöffnet. "
    "Das Menü öffnet sich mit der rechten Maustaste.";

// Notebook pages.
inline constexpr int kPageStart = 0;
inline constexpr int kPageDownload = 1;
inline constexpr int kPageWarten = 2;
inline constexpr int kPageKonfiguration = 3;

// What the program gives the window from outside its own units.
struct TVelconServices {
    // The stock of the shop's article group; empty: the warehouse's article groups.
    TGroupStockFunc CollectStock;
    // The reservation of a new order document's articles; empty: the warehouse's.
    TReserveFunc Reserve;
    // The login in place of the library's dialog (credentials handed to the program); empty:
    // the library's login.
    std::function<bool()> Login;
    // The settings dialog; empty: TVelconConfig. True when confirmed.
    std::function<bool()> Configure;
};

class TVelconDialog : public ui::TNbxBaseForm, public IVelconMain, public ICycleHost {
  public:
    // `iniFileName` empty: "Velcon.ini" in the suite's data directory.
    TVelconDialog(vcl::TComponent* owner, TVelconServices services = {}, std::string iniFileName = {});
    ~TVelconDialog() override;
    std::string ClassName() const override { return "TVelconDialog"; }

    // IVelconMain
    TVelconFlags& Flags() override { return flags_; }
    TVelconSettings& Settings() override { return *settings_; }
    void LockControls(int page) override;
    void RestartWaiting() override;
    void SetAutoProcessOrders(bool value) override;
    bool AutoProcessOrders() const { return settings_->FAutoProcessOrders; }

    // ICycleHost
    bool DokStatListChanged() override;
    bool DoConfig() override;
    void CloseProgram() override;
    void EnableCountdown() override;
    void ExportStock() override;
    void CheckDokStats() override;
    void PostImportMessage() override;
    void ShowPage(int page) override;

    int SecCount() const { return secCount_; }
    void SetSecCount(int n);
    void SetGruppe(const std::string& value) { settings_->SetGruppe(value); }
    TftpForm& FtpForm() { return *ftpForm; }
    TExchangeCycle& Cycle() { return *cycle_; }
    TOrderImporter& Importer() { return *importer_; }
    // Whether the desktop offers a notification area for the tray icon.
    bool HasTray() const { return hasTray_; }
    // The login was answered (it is asked once per start).
    bool LoggedIn() const { return loggedIn_; }
    // The program ends because it cannot work (invalid settings not put right, no status list):
    // the end is a failure, not a normal quit.
    bool EndedOnError() const { return endedOnError_; }

    // Controls and components, in the names the user's documentation uses.
    vcl::TNotebook* Notebook = nullptr;
    vcl::TLabel* L_Wait = nullptr;
    vcl::TButton* Btn_DoDownload = nullptr;
    vcl::TCheckBox* CB_AutomaticProcessOrders = nullptr;
    vcl::TPanel* ClientPanel = nullptr;
    TListBox* LB_Orders = nullptr;
    vcl::TButton* Btn_Bearbeiten = nullptr;
    vcl::TLabel* L_NoTray = nullptr;
    vcl::TTimer* Timer_XMLImpDir = nullptr;
    vcl::TTimer* TimerCount = nullptr;
    vcl::TTrayIcon* AppTrayIcon = nullptr;
    vcl::TPopupMenu* PopM_TrayIcon = nullptr;
    vcl::TMenuItem* pmi_RestoreApp = nullptr;
    vcl::TMenuItem* pmi_Download = nullptr;
    vcl::TMenuItem* pmi_automatic = nullptr;
    vcl::TMenuItem* pmi_CheckDokStats = nullptr;
    vcl::TMenuItem* pmi_LagerBestandNeu = nullptr;
    vcl::TMenuItem* pmi_Config = nullptr;
    vcl::TMenuItem* pmi_LagerbestandFull = nullptr;
    vcl::TMenuItem* pmi_CheckLocalDirectories = nullptr;
    vcl::TMenuItem* pmi_InfoUeber = nullptr;
    vcl::TMenuItem* pmi_CloseApp = nullptr;
    vcl::TPopupMenu* popM_Listbox = nullptr;
    vcl::TMenuItem* pmi_Bearbeiten = nullptr;
    vcl::TMenuItem* pmi_OrderInfo = nullptr;

    // Handlers (also for tests that play the user).
    void TimerCountTimer();
    void Timer_XMLImpDirTimer();
    void CB_AutomaticProcessOrdersClick();
    void PopM_TrayIconPopup();
    void pmi_RestoreAppClick();
    void pmi_ConfigClick();
    void pmi_CloseAppClick();
    void pmi_InfoUeberClick();
    void pmi_CheckDokStatsClick();
    void pmi_LagerBestandNeuClick();
    void pmi_LagerbestandFullClick();
    void pmi_CheckLocalDirectoriesClick();
    void ClientPanelDblClick();
    // The handlers of WM_USER+2500 and WM_USER+2501.
    void ProcessVqnImport();
    void RequestVqnConfig();
    // Hidden to the tray (or minimised where there is none).
    bool Minimised() const;

    void WndProc(vcl::TMessage& message) override;

  protected:
    void DoCreate() override;
    void Activated(bool active) override;

  private:
    void BuildControls();
    void StartAfterLogin();
    void MinimizeApp();
    void RestoreApp();
    void SetAutomaticControls(bool value);
    void RunStockExport(bool all);

    TVelconServices services_;
    std::unique_ptr<TVelconSettings> settings_;
    TVelconFlags flags_;
    TftpForm* ftpForm = nullptr;  // owned by this form
    std::unique_ptr<TOrderImporter> importer_;
    std::unique_ptr<TShopOrderImport> import_;
    std::unique_ptr<TExchangeCycle> cycle_;
    int secCount_ = 0;
    bool hasTray_ = false;
    bool loggedIn_ = false;
    bool endedOnError_ = false;
    bool noTrayNoticeShown_ = false;
};

}  // namespace app
