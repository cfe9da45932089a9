/*
 * Runs the connector's main window: builds controls, tray menu and timers, loads the settings and
 * wires up the objects that do the exchange. cycle_ exists from the end of DoCreate until the
 * destructor, and handlers do nothing while it is null. The first tick of TimerCount starts the
 * first check, later ticks count down, and Timer_XMLImpDir starts the following checks.
 * LockControls stops this waiting and RestartWaiting arms it again. flags_ links these paths,
 * above all through Starting, ConfigRequested and DataSetting. Settings and import requests are
 * posted to the window and picked up in WndProc.
 */
#include "app/VelconMain.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QSystemTrayIcon>
#include <cstdio>

#include "app/FormLayout.h"
#include "app/ListBox.h"
#include "app/ShopStatus.h"
#include "app/VelconConfDlg.h"
#include "app/ftpConnect.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TrayIcon.h"
#include "runtime/SuiteContext.h"
#include "ui/About.h"

namespace app {
namespace {

using layout::Make;
using layout::MakeLabel;

// A null name leaves the item unnamed and an empty handler leaves OnClick unset; the separators,
// with the caption "-", use both. The handler is moved into the item and drops the sender
// argument.
vcl::TMenuItem* AddItem(vcl::TPopupMenu* menu, vcl::TComponent* owner, const char* name, const char* caption,
                        std::function<void()> handler) {
    auto* item = new vcl::TMenuItem(owner);
    if (name) item->SetName(name);
    item->SetCaption(caption);
    if (handler) item->OnClick = [handler = std::move(handler)](vcl::TObject*) { handler(); };
    menu->Items()->Add(item);
    return item;
}

}  // namespace

// Builds the controls and creates the settings object without loading it. Loading and everything
// that needs loaded settings wait for DoCreate.
TVelconDialog::TVelconDialog(vcl::TComponent* owner, TVelconServices services, std::string iniFileName)
    : ui::TNbxBaseForm(owner),
      services_(std::move(services)),
      settings_(std::make_unique<TVelconSettings>(std::move(iniFileName))) {
    SetName("VelconDialog");
    SetCaption("DeviZovuvad");
    SetBorderStyle(vcl::TBorderStyle::bsSingle);
    SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize);
    SetClientSize(layout::S(377), layout::S(409));
    SetConstraints(layout::S(393), 0, layout::S(393), 0);
    BuildControls();
}

TVelconDialog::~TVelconDialog() {
    // The cycle and the import hold the FTP dialog; they go first. The tray icon goes with its
    // owner, hidden before.
    cycle_.reset();
    // Reverse of the order in DoCreate: cycle_ was given *import_, and import_ was given
    // *importer_, so each goes before the object it refers to.
    import_.reset();
    importer_.reset();
    if (AppTrayIcon) AppTrayIcon->SetVisible(false);
}

// The pages are addressed by index through the kPage constants, so the order of the AddPage calls
// must match them; a page added in between would shift the later ones.
void TVelconDialog::BuildControls() {
    Notebook = Make<vcl::TNotebook>(this, this, "Notebook", 0, 0, 377, 149);
    Notebook->SetAlign(vcl::TAlign::alTop);
    vcl::TCustomControl* start = Notebook->AddPage("Start");
    MakeLabel(
        start, this,
        "Die Überwachung des Online-Shops auf neu eingegangene Bestellungen sowie die Prüfung von Varlo "
        "auf Statusänderungen der Bestelldokumente und Lagerbewegungen von Shop-Artikeln werden "
        "gestartet ...",
        12, 16, 353, 90);
    vcl::TCustomControl* download = Notebook->AddPage("Download");
    MakeLabel(download, this, "Die Überprüfung ist aktiv ...", 12, 16, 353, 40);
    vcl::TCustomControl* warten = Notebook->AddPage("Warten");
    MakeLabel(warten, this, "Der Online-Shop und Varlo werden in", 12, 10, 240, 18);
    L_Wait = Make<vcl::TLabel>(warten, this, "L_Wait", 252, 10, 44, 18);
    L_Wait->SetAlignment(vcl::TAlignment::taRightJustify);
    // Stands until DoCreate calls SetSecCount(0), which turns it into 0:00.
    L_Wait->SetCaption("10:23");
    MakeLabel(warten, this, "min", 300, 10, 40, 18);
    MakeLabel(warten, this,
              "auf neu eingegangene Bestellungen bzw. auf Statusänderungen und Lagerbewegungen geprüft.", 12,
              30, 353, 36);
    Btn_DoDownload = Make<vcl::TButton>(warten, this, "Btn_DoDownload", 12, 72, 353, 28);
    Btn_DoDownload->SetCaption("Shop und Varlo auf Änderungen prüfen");
    // Same path as the timer and the tray item pmi_Download, so a check started by hand runs like
    // one that fell due.
    Btn_DoDownload->OnClick = [this](vcl::TObject*) { Timer_XMLImpDirTimer(); };
    CB_AutomaticProcessOrders =
        Make<vcl::TCheckBox>(warten, this, "CB_AutomaticProcessOrders", 12, 110, 353, 22);
    CB_AutomaticProcessOrders->SetCaption("eingegangene Bestellungen automatisch bearbeiten");
    CB_AutomaticProcessOrders->SetHint(
        "Ist diese Eigenschaft ausgewählt, werden aus den@im Shop eingegangene Bestellungen in Varlo@sofort "
        "entsprechende Dokumente angelegt.");
    CB_AutomaticProcessOrders->OnClick = [this](vcl::TObject*) { CB_AutomaticProcessOrdersClick(); };
    vcl::TCustomControl* konfig = Notebook->AddPage("Konfiguration");
    MakeLabel(konfig, this, "Der Konfigurationsdialog wurde aufgerufen", 12, 16, 353, 40);
    Notebook->SetPageIndex(kPageStart);

    ClientPanel = Make<vcl::TPanel>(this, this, "ClientPanel", 0, 149, 377, 260);
    ClientPanel->SetAlign(vcl::TAlign::alClient);
    ClientPanel->OnDblClick = [this](vcl::TObject*) { ClientPanelDblClick(); };
    LB_Orders = Make<TListBox>(ClientPanel, this, "LB_Orders", 3, 3, 285, 196);
    LB_Orders->SetHint("Es liegen keine Bestellungen vor");
    Btn_Bearbeiten = Make<vcl::TButton>(ClientPanel, this, "Btn_Bearbeiten", 294, 3, 80, 25);
    Btn_Bearbeiten->SetCaption("Bearbeiten");
    Btn_Bearbeiten->SetEnabled(false);
    L_NoTray = MakeLabel(ClientPanel, this, kNoTrayText, 3, 203, 371, 54);
    L_NoTray->SetName("L_NoTray");
    L_NoTray->SetVisible(false);

    Timer_XMLImpDir = new vcl::TTimer(this);
    Timer_XMLImpDir->SetName("Timer_XMLImpDir");
    // Both timers start disabled. RestartWaiting puts the configured WaitTime in place of this
    // interval before it enables the timer.
    Timer_XMLImpDir->SetEnabled(false);
    Timer_XMLImpDir->SetInterval(60000);
    Timer_XMLImpDir->SetOnTimer([this](vcl::TObject*) { Timer_XMLImpDirTimer(); });
    TimerCount = new vcl::TTimer(this);
    TimerCount->SetName("TimerCount");
    TimerCount->SetEnabled(false);
    // Gives the first tick three seconds after the start; TimerCountTimer then changes to one
    // second for the countdown.
    TimerCount->SetInterval(3000);
    TimerCount->SetOnTimer([this](vcl::TObject*) { TimerCountTimer(); });

    PopM_TrayIcon = new vcl::TPopupMenu(this);
    PopM_TrayIcon->SetName("PopM_TrayIcon");
    PopM_TrayIcon->OnPopup = [this](vcl::TObject*) { PopM_TrayIconPopup(); };
    pmi_RestoreApp = AddItem(PopM_TrayIcon, this, "pmi_RestoreApp", "Anzeigen/Minimieren",
                             [this] { pmi_RestoreAppClick(); });
    pmi_Download = AddItem(PopM_TrayIcon, this, "pmi_Download", "jetzt Shop und Varlo auf Änderungen prüfen",
                           [this] { Timer_XMLImpDirTimer(); });
    pmi_automatic = AddItem(PopM_TrayIcon, this, "pmi_automatic", "Bestellungen automatisch bearbeiten",
                            [this] { CB_AutomaticProcessOrdersClick(); });
    AddItem(PopM_TrayIcon, this, nullptr, "-", nullptr);
    pmi_CheckDokStats =
        AddItem(PopM_TrayIcon, this, "pmi_CheckDokStats",
                "jetzt Stati der Bestellungen auf Änderungen prüfen", [this] { pmi_CheckDokStatsClick(); });
    pmi_LagerBestandNeu =
        AddItem(PopM_TrayIcon, this, "pmi_LagerBestandNeu", "jetzt Lagerbestandänderungen an Shop melden",
                [this] { pmi_LagerBestandNeuClick(); });
    AddItem(PopM_TrayIcon, this, nullptr, "-", nullptr);
    pmi_Config = AddItem(PopM_TrayIcon, this, "pmi_Config", "Konfiguration", [this] { pmi_ConfigClick(); });
    pmi_Config->SetVisible(false);
    pmi_LagerbestandFull =
        AddItem(PopM_TrayIcon, this, "pmi_LagerbestandFull", "Ausgabe Gesamtbestand ShopLager",
                [this] { pmi_LagerbestandFullClick(); });
    pmi_LagerbestandFull->SetVisible(false);
    pmi_CheckLocalDirectories = AddItem(PopM_TrayIcon, this, "pmi_CheckLocalDirectories",
                                        "Vor nächstem Check eigene Verzeichnisse prüfen",
                                        [this] { pmi_CheckLocalDirectoriesClick(); });
    pmi_CheckLocalDirectories->SetVisible(false);
    AddItem(PopM_TrayIcon, this, nullptr, "-", nullptr);
    pmi_InfoUeber =
        AddItem(PopM_TrayIcon, this, "pmi_InfoUeber", "Info über...", [this] { pmi_InfoUeberClick(); });
    pmi_CloseApp = AddItem(PopM_TrayIcon, this, "pmi_CloseApp", "Beenden", [this] { pmi_CloseAppClick(); });

    popM_Listbox = new vcl::TPopupMenu(this);
    popM_Listbox->SetName("popM_Listbox");
    // This handler and the list handlers below read cycle_ when the click comes, not now: the
    // controls are built before the cycle exists.
    pmi_Bearbeiten = AddItem(popM_Listbox, this, "pmi_Bearbeiten", "Bearbeiten", [this] {
        if (cycle_) cycle_->pmi_BearbeitenClick();
    });
    AddItem(popM_Listbox, this, nullptr, "-", nullptr);
    pmi_OrderInfo = AddItem(popM_Listbox, this, "pmi_OrderInfo", "Info...", [this] {
        if (cycle_) cycle_->pmi_OrderInfoClick();
    });
    Btn_Bearbeiten->OnClick = [this](vcl::TObject*) {
        if (cycle_) cycle_->pmi_BearbeitenClick();
    };
    LB_Orders->OnClick = [this](vcl::TObject*) {
        if (cycle_) cycle_->LB_OrdersClick();
    };
    LB_Orders->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
        if (cycle_) cycle_->LB_OrdersMouseDown(button, x, y);
    };

    AppTrayIcon = new vcl::TTrayIcon(this);
    AppTrayIcon->SetName("AppTrayIcon");
    AppTrayIcon->SetHint(kApplicationTitle);
    AppTrayIcon->SetPopupMenu(PopM_TrayIcon);
    AppTrayIcon->OnDblClick = [this](vcl::TObject*) { RestoreApp(); };
}

// --- start-up ----------------------------------------------------------------------------------

void TVelconDialog::DoCreate() {
    ui::TNbxBaseForm::DoCreate();
    if (!QApplication::windowIcon().isNull()) AppTrayIcon->SetIcon(QApplication::windowIcon());
    // Decides how the window gets out of the way later: with a tray icon MinimizeApp hides it,
    // without one it is minimised, as a hidden window could not be brought back.
    hasTray_ = QSystemTrayIcon::isSystemTrayAvailable() && AppTrayIcon->QtIcon() != nullptr;
    AppTrayIcon->SetVisible(true);
    if (!hasTray_) {
        // Without a notification area nobody could reach the menu: it opens on the window.
        ClientPanel->SetPopupMenu(PopM_TrayIcon);
        Notebook->SetPopupMenu(PopM_TrayIcon);
    }

    Notebook->SetPageIndex(kPageStart);
    flags_ = TVelconFlags{};
    flags_.Starting = true;
    // LoadConfig returning false is kept as a request for the settings dialog, which
    // StartAfterLogin opens once the user is logged in. ProgramMustEnd has to be asked after the
    // load.
    flags_.ConfigRequested = !settings_->LoadConfig();
    if (settings_->ProgramMustEnd()) {
        // The error is shown; the program ends without the settings dialog.
        endedOnError_ = true;
        // Posted, so the window closes after DoCreate has returned. The return below leaves
        // ftpForm and cycle_ uncreated, which is why the methods using them test for null.
        vcl::PostMessage(Handle(), vcl::WM_CLOSE);
        SetDoLogin(false);
        return;
    }
    {
        // A click raised by SetChecked would run CB_AutomaticProcessOrdersClick and flip the
        // setting just loaded; DataSetting makes that handler return at once.
        flags_.DataSetting = true;
        CB_AutomaticProcessOrders->SetChecked(settings_->FAutoProcessOrders);
        pmi_automatic->SetChecked(settings_->FAutoProcessOrders);
        flags_.DataSetting = false;
    }
    // From here the order is fixed: the importer takes the settings and the FTP dialog, the order
    // import takes the importer, and the cycle takes the FTP dialog and the order import. The
    // window owns the FTP dialog.
    ftpForm = new TftpForm(this);
    ftpForm->SetSettings(*settings_);
    importer_ = std::make_unique<TOrderImporter>(*settings_, *ftpForm);
    // Replaces the importer's own Reserve when the services bring one; otherwise the importer
    // keeps what it has.
    if (services_.Reserve) importer_->Reserve = services_.Reserve;
    import_ = std::make_unique<TShopOrderImport>(*importer_);
    cycle_ = std::make_unique<TExchangeCycle>(
        *this, *this, *ftpForm, *import_,
        TOrderListControls{LB_Orders, Btn_Bearbeiten, popM_Listbox, AppTrayIcon});
    SetSecCount(0);
    // With usable settings the countdown starts right here, before the login. Otherwise
    // StartAfterLogin takes the same two steps once the settings dialog is confirmed.
    if (!flags_.ConfigRequested) {
        cycle_->ScanLocalDirectories();
        TimerCount->SetEnabled(true);
    }
}

void TVelconDialog::Activated(bool active) {
    ui::TNbxBaseForm::Activated(active);
    // The first-run settings wait for the login.
    if (active && loggedIn_) StartAfterLogin();
}

// Reached after the login and again on later activations, so it must bear repetition:
// noTrayNoticeShown_ limits the notice to one showing, and the flags tested below limit the
// first-run dialog.
void TVelconDialog::StartAfterLogin() {
    if (!hasTray_ && !noTrayNoticeShown_) {
        noTrayNoticeShown_ = true;
        L_NoTray->SetVisible(true);
        std::fprintf(stderr, "velcon: %s\n", kNoTrayText);
    }
    // DoConfig clears ConfigRequested before it shows the dialog, so an activation that arrives
    // while the dialog is open returns here and does not open a second one.
    if (!(flags_.ConfigRequested && flags_.Starting) || !cycle_) return;
    // Starting is still set, so DoConfig does not resume the waiting itself. The countdown
    // LockControls stopped is started here, and its next tick begins the first check.
    if (DoConfig()) {
        cycle_->ScanLocalDirectories();
        TimerCount->SetEnabled(true);
    } else {
        vcl::GetDialogs().MessageBox(kInvalidConfigText, vcl::Application().Title(),
                                     vcl::MB_OK | vcl::MB_ICONERROR);
        endedOnError_ = true;
        Close();
    }
}

// The two WM_VQN messages let a request run from the message loop after the handler that posted it
// has returned. For the login, Result 1 means success.
void TVelconDialog::WndProc(vcl::TMessage& m) {
    switch (m.Msg) {
        case WM_VQN_IMPORT:
            ProcessVqnImport();
            return;
        case WM_VQN_CONFIG:
            RequestVqnConfig();
            return;
        case ui::WM_LOGIN: {
            // Asked once per start: showing the window again from the tray asks nothing.
            SetDoLogin(false);
            if (loggedIn_) return;
            if (services_.Login) {
                // The countdown may already be running from DoCreate, and a tick during the login
                // would start a check too early. After a refused login the hold is not lifted,
                // since the window is about to close.
                HoldTimers(true);
                if (services_.Login()) {
                    loggedIn_ = true;
                    m.Result = 1;
                    HoldTimers(false);
                } else {
                    vcl::PostMessage(Handle(), vcl::WM_CLOSE);
                }
            } else {
                // Without a login service the base class asks; its Result decides whether the
                // start goes on.
                ui::TNbxBaseForm::WndProc(m);
                loggedIn_ = m.Result == 1;
            }
            if (loggedIn_) StartAfterLogin();
            return;
        }
        default:
            ui::TNbxBaseForm::WndProc(m);
    }
}

// --- timers and waiting --------------------------------------------------------------------------

void TVelconDialog::TimerCountTimer() {
    // After the start a tick lowers the displayed count and nothing else; the check itself comes
    // from Timer_XMLImpDir. The rest of the method handles the first tick.
    if (!flags_.Starting) {
        SetSecCount(secCount_ - 1);
        return;
    }
    // Stopped first, so that no further tick can enter this branch while the first check runs.
    // RestartWaiting enables it again.
    TimerCount->SetEnabled(false);
    // Without a notification area a minimised window would be lost on some desktops.
    if (settings_->AutoMinimize && hasTray_) MinimizeApp();
    TimerCount->SetInterval(1000);
    Timer_XMLImpDirTimer();
    // Cleared after the check, so Starting still holds during the whole first call.
    flags_.Starting = false;
}

void TVelconDialog::Timer_XMLImpDirTimer() {
    if (cycle_) cycle_->Timer_XMLImpDirTimer();
}

// Keeps the true count, which may go below zero if a check comes late, and limits just the
// display. 65 gives 65 / 60 = 1 and 65 % 60 = 5, shown as 1:05.
void TVelconDialog::SetSecCount(int n) {
    secCount_ = n;
    // Minutes and two-digit seconds; a count that ran below zero shows 0:00.
    const int shown = n < 0 ? 0 : n;
    L_Wait->SetCaption(rtl::Format("%d:%2.2d", shown / 60, shown % 60));
}

// Counterpart of RestartWaiting, which enables the same buttons, menu items and timers again. A
// control added to one belongs in the other too, or it stays locked or usable at the wrong time.
void TVelconDialog::LockControls(int page) {
    Btn_DoDownload->SetEnabled(false);
    pmi_Download->SetEnabled(false);
    pmi_Config->SetEnabled(false);
    Timer_XMLImpDir->SetEnabled(false);
    Notebook->SetPageIndex(page);
    TimerCount->SetEnabled(false);
}

void TVelconDialog::RestartWaiting() {
    // A request noted during a connection is served here in place of the waiting. DoConfig clears
    // the flag and, once Starting is off, calls this method again, which then passes this test and
    // arms the timers.
    if (flags_.ConfigRequested) {
        DoConfig();
        return;
    }
    // Refreshes the list first, because the focus decision at the end depends on its count.
    if (cycle_) cycle_->UpdateOrderList();
    // WaitTime is in seconds and the interval in milliseconds: 300 becomes 300000. The countdown
    // starts from the same value but runs on its own timer, so the label and the real check are
    // two separate clocks.
    Timer_XMLImpDir->SetInterval(static_cast<unsigned>(settings_->WaitTime) * 1000u);
    SetSecCount(settings_->WaitTime);
    TimerCount->SetInterval(1000);
    Timer_XMLImpDir->SetEnabled(true);
    TimerCount->SetEnabled(true);
    Notebook->SetPageIndex(kPageWarten);
    Btn_DoDownload->SetEnabled(true);
    pmi_Download->SetEnabled(true);
    pmi_Config->SetEnabled(true);
    // With no orders to work on, the check button takes the focus; while the window is hidden the
    // focus is left alone.
    if (LB_Orders->Count() == 0 && Notebook->PageIndex() == kPageWarten && Showing())
        SetActiveControl(Btn_DoDownload);
}

// Returns whether the settings were confirmed. The timers are stopped first, so no check falls due
// while the dialog is open.
bool TVelconDialog::DoConfig() {
    LockControls(kPageKonfiguration);
    flags_.ConfigRequested = false;
    bool confirmed;
    // A Configure service replaces the dialog. The local dialog lives until the end of its block,
    // and its result is read before it goes.
    if (services_.Configure) {
        confirmed = services_.Configure();
    } else {
        TVelconConfig dialog(this, *this);
        confirmed = dialog.ShowModal() == vcl::mrOk;
    }
    // Waiting resumes after Cancel as well as after OK. During the start the caller decides, since
    // StartAfterLogin ends the program when the settings are not confirmed.
    if (!flags_.Starting) RestartWaiting();
    return confirmed;
}

void TVelconDialog::RequestVqnConfig() {
    // During a connection the wish is just noted; RestartWaiting opens the dialog later.
    if (flags_.InConnection) {
        flags_.ConfigRequested = true;
        return;
    }
    // Must come before DoConfig, which resumes the waiting when Starting is off. A request during
    // the start countdown thus replaces the first tick's work with a normal wait.
    flags_.Starting = false;
    DoConfig();
}

void TVelconDialog::ProcessVqnImport() {
    if (cycle_) cycle_->ProcessVqnImport();
}

// --- automatic processing ----------------------------------------------------------------------

void TVelconDialog::CB_AutomaticProcessOrdersClick() {
    if (flags_.DataSetting) return;
    // The new value comes from the setting, not from the box, because the tray item runs this
    // handler too and leaves the box as it was.
    SetAutoProcessOrders(!settings_->FAutoProcessOrders);
    // Needed for a click on the box: the box then already shows the new value,
    // SetAutoProcessOrders sees no difference and skips the controls, and the tray item would keep
    // its old mark.
    SetAutomaticControls(settings_->FAutoProcessOrders);
    // Switching on asks for processing right away through a posted message, so orders already
    // present need not wait for the next check.
    if (settings_->FAutoProcessOrders) PostImportMessage();
}

void TVelconDialog::SetAutomaticControls(bool value) {
    // Guards the box as in DoCreate; otherwise a click raised by SetChecked would flip the setting
    // back.
    flags_.DataSetting = true;
    CB_AutomaticProcessOrders->SetChecked(value);
    flags_.DataSetting = false;
    pmi_automatic->SetChecked(value);
}

// Changes the value in memory and in the settings file at once, without waiting for an OK. The
// controls are touched when the box differs, as after a call from another dialog.
void TVelconDialog::SetAutoProcessOrders(bool value) {
    settings_->FAutoProcessOrders = value;
    settings_->WriteBool(kSecOptions, "Automatic", value);
    if (CB_AutomaticProcessOrders->Checked() != value) SetAutomaticControls(value);
}

// --- tray and menus ----------------------------------------------------------------------------

bool TVelconDialog::Minimised() const {
    // Covers both ways MinimizeApp can put the window away, hidden or minimised.
    return !Visible() || WindowState() == vcl::TWindowState::wsMinimized;
}

void TVelconDialog::MinimizeApp() {
    if (hasTray_)
        Hide();
    else
        SetWindowState(vcl::TWindowState::wsMinimized);
}

// Undoes either way of minimising: the window state goes back to normal before Show, then the
// window is raised and activated, as showing alone may leave it behind others.
void TVelconDialog::RestoreApp() {
    if (WindowState() == vcl::TWindowState::wsMinimized) SetWindowState(vcl::TWindowState::wsNormal);
    Show();
    if (QWidget* w = Widget()) {
        w->raise();
        w->activateWindow();
    }
}

// Runs each time the menu opens, so holding Ctrl at that moment decides whether the three extra
// items appear, and the first caption fits the window's present state.
void TVelconDialog::PopM_TrayIconPopup() {
    const bool ctrl = vcl::IsCtrlDown();
    pmi_Config->SetVisible(ctrl);
    pmi_LagerbestandFull->SetVisible(ctrl);
    pmi_CheckLocalDirectories->SetVisible(ctrl);
    pmi_RestoreApp->SetCaption(Minimised() ? "Programmfenster anzeigen" : "Programmfenster minimieren");
}

void TVelconDialog::pmi_RestoreAppClick() {
    if (Minimised())
        RestoreApp();
    else
        MinimizeApp();
}

void TVelconDialog::pmi_ConfigClick() {
    // Posted, so the modal dialog does not open inside the menu or double-click handler. WndProc
    // passes it to RequestVqnConfig, which also covers a running connection.
    vcl::PostMessage(Handle(), WM_VQN_CONFIG);
}

void TVelconDialog::ClientPanelDblClick() {
    if (vcl::IsCtrlDown() && vcl::IsShiftDown()) pmi_ConfigClick();
}

void TVelconDialog::pmi_CloseAppClick() {
    Close();
}

void TVelconDialog::pmi_InfoUeberClick() {
    ui::ShowAboutBox();
}

void TVelconDialog::pmi_CheckDokStatsClick() {
    CheckDokStats();
}

// Shared by both stock items and the cycle: false reports changes, true the whole stock. Does
// nothing until the FTP dialog exists, as the export needs it.
void TVelconDialog::RunStockExport(bool all) {
    if (!ftpForm) return;
    // The app:: prefix is required: the member ExportStock would otherwise hide the free function
    // of the same name. A CollectStock service is handed on when there is one.
    if (services_.CollectStock)
        app::ExportStock(*settings_, *ftpForm, all, services_.CollectStock);
    else
        app::ExportStock(*settings_, *ftpForm, all);
}

void TVelconDialog::pmi_LagerBestandNeuClick() {
    RunStockExport(false);
}

void TVelconDialog::pmi_LagerbestandFullClick() {
    RunStockExport(true);
}

void TVelconDialog::pmi_CheckLocalDirectoriesClick() {
    // Leaves a mark for the next check and starts nothing now.
    flags_.CheckLocalDirectoriesNext = true;
}

// --- what the cycle asks of the window -------------------------------------------------------------

bool TVelconDialog::DokStatListChanged() {
    const std::string& file = settings_->ItemsDokStatFileName;
    // No configured name or no file counts as unchanged.
    if (file.empty() || !rtl::FileExists(file)) return false;
    // The stored time has whole seconds.
    constexpr double kSecond = 1.0 / 86400.0;
    // Times are in days, so a second is 1/86400. The file must be at least a second newer: with
    // 12:00:05 stored, a file from 12:00:05.4 is unchanged, one from 12:00:06.5 is changed. A
    // plain comparison would report the fraction as a change.
    return settings_->LastDokStatAge + kSecond <= rtl::FileAge(file);
}

void TVelconDialog::CloseProgram() {
    Close();
}

void TVelconDialog::EnableCountdown() {
    // Leaves the interval and the count as they are.
    TimerCount->SetEnabled(true);
}

void TVelconDialog::ExportStock() {
    // The cycle gets the same export as the tray item, changes and not the whole stock.
    pmi_LagerBestandNeuClick();
}

void TVelconDialog::CheckDokStats() {
    // Qualified because this member has the same name as the free function; unqualified, the call
    // would look up the member, which takes no arguments.
    if (ftpForm) app::CheckDokStats(*settings_, *ftpForm);
}

void TVelconDialog::PostImportMessage() {
    // Comes back through WndProc to ProcessVqnImport, after the calling handler has finished.
    vcl::PostMessage(Handle(), WM_VQN_IMPORT);
}

void TVelconDialog::ShowPage(int page) {
    Notebook->SetPageIndex(page);
}

}  // namespace app
