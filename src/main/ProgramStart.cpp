#include "main/ProgramStart.h"

#include <fcntl.h>
#include <signal.h>
#include <sodium.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/VelconMain.h"
#include "launcher/NbxRibbonMaker.h"
#include "masterdata/MasterData.h"
#include "masterdata/MdLogin.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "runtime/RuntimeStartup.h"
#include "runtime/SingleApp.h"
#include "runtime/VrOptions.h"
#include "tables/EngineErrors.h"
#include "ui/ColorItemFiles.h"
#include "ui/NbxForm.h"

namespace velcon {
namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char c = 'q';
    // Nothing else is safe here; the event loop does the rest.
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &c, 1);
}

void Log(const std::string& text) {
    std::fprintf(stderr, "velcon: %s\n", text.c_str());
    std::fflush(stderr);
}

// User name and password from two lines of standard input. The password lives only in this
// buffer until the login has used it, then it is wiped.
class TStdinLogin {
  public:
    bool Read() {
        if (!std::getline(std::cin, name_)) return false;
        if (!std::getline(std::cin, password_)) return false;
        if (!name_.empty() && name_.back() == '\r') name_.pop_back();
        if (!password_.empty() && password_.back() == '\r') password_.pop_back();
        return true;
    }
    bool Login() {
        const bool ok = masterdata::CheckLogin(masterdata::InstallMasterData().Directory(), name_, password_,
                                               runtime::VrOptions);
        Wipe();
        if (!ok) Log("Anmeldung abgelehnt.");
        return ok;
    }
    ~TStdinLogin() { Wipe(); }

  private:
    void Wipe() {
        if (!password_.empty()) sodium_memzero(password_.data(), password_.size());
        password_.clear();
    }
    std::string name_, password_;
};

// What the dialogs service would have shown where nobody can see a window: on the error
// output, so a run without a screen can be followed.
void LogHeadlessMessages() {
    auto* qt = dynamic_cast<vcl::QtDialogs*>(&vcl::GetDialogs());
    if (!qt || !vcl::QtDialogs::Headless()) return;
    for (const auto& r : qt->Shown())
        if (r.kind == "message") Log("Meldung \"" + r.caption + "\": " + r.text);
}

}  // namespace

TProgramOptions ParseOptions(const std::vector<std::string>& args) {
    TProgramOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--login-stdin") {
            o.loginStdin = true;
        } else if (a == "--prog-dir" && i + 1 < args.size()) {
            o.progDir = args[++i];
        } else if (a.rfind("--prog-dir=", 0) == 0) {
            o.progDir = a.substr(11);
        } else if (a.rfind("-", 0) == 0 && a.rfind("-platform", 0) != 0) {
            // Qt's own options (-platform ...) are Qt's.
            o.error = "Unbekannte Option: " + a;
            o.help = true;
        }
    }
    if (o.progDir.empty())
        if (const char* env = std::getenv("VELCON_PROG_DIR")) o.progDir = env;
    return o;
}

std::string HelpText() {
    return "Aufruf: velcon [Optionen]\n"
           "Velcon - Varlo Shopanbindung: holt die Bestellungen des Online-Shops per FTP ab, legt sie als\n"
           "Auftragsdokumente in Varlo an und meldet Status und Lagerbestand an den Shop.\n"
           "\n"
           "Optionen:\n"
           "  --help               diese Hilfe\n"
           "  --prog-dir VERZ      Programmverzeichnis der Varlo-Installation (mit der Haupt-Ini)\n"
           "  --login-stdin        Benutzer und Kennwort als zwei Zeilen von der Standardeingabe lesen\n"
           "                       statt den Anmeldedialog zu zeigen\n"
           "\n"
           "Umgebungsvariablen:\n"
           "  VELCON_PROG_DIR       Programmverzeichnis, wenn --prog-dir fehlt\n"
           "  VELCON_REGISTRY_DIR   Ordner der Registrierungsdateien (sonst XDG_CONFIG_HOME und "
           "/etc/velcon)\n"
           "  VELCON_RUN_DIR        Ordner der Sperrdateien (sonst XDG_RUNTIME_DIR/velcon oder /tmp)\n"
           "  VELCON_REMOTE_SESSION 1: als Terminalsitzung laufen\n"
           "  XDG_CONFIG_HOME, XDG_RUNTIME_DIR, HOME  Benutzerordner\n"
           "  QT_QPA_PLATFORM       Anzeige (offscreen: ohne Bildschirm; Meldungen gehen dann auf stderr)\n"
           "\n"
           "Beenden: Menü \"Beenden\" im Infobereich, Schließen des Fensters, oder das Signal TERM.\n"
           "Ein zweiter Start holt das laufende Programm nach vorn und endet.\n";
}

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const TProgramOptions options = ParseOptions(args);
    if (options.help) {
        if (!options.error.empty()) std::fprintf(stderr, "%s\n\n", options.error.c_str());
        std::fputs(HelpText().c_str(), options.error.empty() ? stdout : stderr);
        return options.error.empty() ? 0 : 2;
    }
    if (sodium_init() < 0) return 1;
    TStdinLogin stdinLogin;
    if (options.loginStdin && !stdinLogin.Read()) {
        Log("--login-stdin: Benutzer und Kennwort fehlen auf der Standardeingabe.");
        return 2;
    }

    vcl::InitializeApplication(argc, argv);
    // The window hides to the tray; closing a dialog then must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velcon/velcon.png")));
    QApplication::setApplicationName(QStringLiteral("velcon"));
    QApplication::setDesktopFileName(QStringLiteral("velcon"));

    // Runtime.
    runtime::TRuntimeStartOptions start;
    if (!options.progDir.empty())
        start.programFile = rtl::IncludeTrailingPathDelimiter(options.progDir) + "VELCON.EXE";
    if (runtime::StartRuntime(start) == runtime::TStartResult::EndProgram) {
        runtime::FinishRuntime();
        LogHeadlessMessages();
        return 1;
    }
    // Master-data library (the login follows when the main window shows).
    masterdata::TMasterData& library = masterdata::InstallMasterData();
    library.BraskoInit(runtime::VrOptions, 0);
    // Window framework.
    vcl::Application().SetTitle(app::kApplicationTitle);
    ui::InitNbxForm();
    // The ribbon maker serves every window that asks for a ribbon.
    launcher::InitNbxRibbonMaker();
    // Single instance: a second start brings the first to the front and ends.
    if (!runtime::StartSingleApp()) {
        Log("läuft bereits: das laufende Programm wird nach vorn geholt.");
        launcher::FinalizeNbxRibbonMaker();
        ui::FinalizeNbxForm();
        runtime::FinishRuntime();
        return 0;
    }
    runtime::SetActivateHandler([] {
        Log("zweiter Start: das Programmfenster kommt nach vorn.");
        ui::ActivateMainWindow();
    });
    // Tables and the engine environment.
    tables::GlobalApolloEnv();

    int rc = 0;
    {
        app::TVelconServices services;
        if (options.loginStdin) services.Login = [&stdinLogin] { return stdinLogin.Login(); };
        auto* form = vcl::CreateForm<app::TVelconDialog>(nullptr, std::move(services));
        vcl::Application().SetMainForm(form);

        if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
            struct sigaction sa {};
            sa.sa_handler = OnSignal;
            sigemptyset(&sa.sa_mask);
            for (int sig : {SIGTERM, SIGINT, SIGHUP})
                sigaction(sig, &sa, nullptr);
        }
        QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, [form] {
            char buf[16];
            while (read(signalPipe[0], buf, sizeof buf) > 0) {
            }
            Log("beendet auf Anforderung.");
            form->Close();
        });
        Log("gestartet.");
        vcl::Application().Run();
        // A refused or cancelled login, or settings the program cannot work with, ended it
        // before it did its work.
        if (!form->LoggedIn() || form->EndedOnError()) rc = 1;
        vcl::Application().SetMainForm(nullptr);
        delete form;
    }

    // Shut down in reverse: the library's open tables go before the engine environment does.
    library.BraskoReleaseTables();
    runtime::FinishSingleApp();
    ui::FreeColorItemFileSingletons();
    launcher::FinalizeNbxRibbonMaker();
    ui::FinalizeNbxForm();
    runtime::FinishRuntime();
    LogHeadlessMessages();
    Log("Ende.");
    return rc;
}

}  // namespace velcon
