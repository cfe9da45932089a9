// demo-shop <shop-dir> --suite <suite-dir> --projekt <key> [--wait-time <seconds>]
//
// A demo online shop for a demo suite (tools/demo-suite): a local FTP server on 127.0.0.1 whose
// download folder holds sample order files, and the program's "Velcon.ini" in the suite's data
// folder, set up for this shop and the suite's article group. The FTP password is made up here, handed to the
// server on its standard input and stored only sealed in "Velcon.ini". Serves until it is
// ended (Ctrl+C or the signal TERM).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/PasswordProtection.h"
#include "app/ShopStatus.h"
#include "app/VelconSettings.h"
#include "app/ftpConnect.h"
#include "platform/rtl/Files.h"
#include "runtime/NbxIni.h"
#include "runtime/RuntimeStartup.h"
#include "warehouse/TabLaRef.h"

extern char** environ;

namespace {

constexpr const char* kShopUser = "shop";

volatile sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

int Usage() {
    std::fprintf(stderr,
                 "Aufruf: demo-shop <Shop-Verzeichnis> --suite <Demo-Installation> --projekt <Projekt> "
                 "[--wait-time <Sekunden>]\n");
    return 2;
}

std::string MadeUpPassword() {
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string pw;
    for (int i = 0; i < 16; ++i)
        pw += alphabet[randombytes_uniform(sizeof alphabet - 1)];
    return pw;
}

// The suite's first article group, as the settings take it: ID + TYP + PRFX + NR padded to 25,
// ";", its description. Empty when the suite has none.
std::string ShopGroup() {
    warehouse::TNbxLaRefTable ref;
    if (!ref.Open()) return {};
    ref.SetSpeedMode(true);
    for (ref.GoTop(); !ref.EOF_(); ref.Skip())
        if (ref.GetTrimString("ID") == "G")
            return warehouse::LaRefKey("G", ref.GetTrimString("TYP"), ref.GetTrimString("PRFX"),
                                       ref.GetTrimString("NR")) +
                   ";" + ref.GetTrimString("KURZTEXT");
    return {};
}

// "Velcon.ini" in the suite's data folder; its name.
std::string WriteVelconIni(int port, const std::string& password, const std::string& projekt,
                           const std::string& gruppe, int waitTime) {
    app::TVelconSettings s;
    const std::string iniFile = s.IniFileName();
    s.WriteString(app::kSecServer, "FTPHOST", "127.0.0.1:" + std::to_string(port));
    s.WriteString(app::kSecServer, "User", kShopUser);
    s.WriteString(app::kSecServer, "Pass", app::ProtectPassword(password));
    s.WriteBool(app::kSecServer, "UsePassiv", true);
    s.WriteString(app::kSecVerzeichnisse, "DownloadDir", "/orders/");
    s.WriteString(app::kSecVerzeichnisse, "UploadDir", "/in/");
    s.WriteString(app::kSecVerzeichnisse, "PictureDir", "/bilder/");
    s.WriteString(app::kSecOptions, "Projekt", projekt);
    s.WriteString(app::kSecOptions, "Gruppe", gruppe);
    s.WriteInteger(app::kSecOptions, "WaitTime", waitTime);
    s.WriteBool(app::kSecOptions, "Automatic", true);
    s.WriteBool(app::kSecOptions, "Reservieren", true);
    s.WriteInteger(app::kSecOptions, "TageReservieren", 14);
    s.WriteString(app::kSecOptions, "LagerOrtFuerReservierung", "HL");
    // A new order is "in Bearbeitung" in the shop and status 2 in the suite.
    for (int k = 0; k < app::kShopStateCount; ++k)
        s.WriteInteger(app::kSecStates, app::ShopStateKeys[k], -1);
    s.WriteInteger(app::kSecStates, app::ShopStateKeys[app::osInProcess], 2);
    s.WriteInteger(app::kSecStates, app::ShopStateKeys[app::osDispatched], 4);
    s.WriteInteger(app::kSecStates, app::ShopStateKeys[app::osClosed], 6);
    s.WriteInteger(app::kSecStates, "FirstState", 2);
    // The status list as it stands is the confirmed one: no settings dialog at the first start.
    const std::string dokStat = rtl::ResolveFileName(rtl::ExtractFilePath(iniFile), app::kDokStatFileName);
    if (rtl::FileExists(dokStat))
        s.WriteTimeStamp(app::kStampLastDokStatAge, rtl::FileAge(dokStat) + 1.0 / 86400);
    return iniFile;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shopDir, suiteDir, projekt;
    int waitTime = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--suite" && i + 1 < argc)
            suiteDir = argv[++i];
        else if (a == "--projekt" && i + 1 < argc)
            projekt = argv[++i];
        else if (a == "--wait-time" && i + 1 < argc)
            waitTime = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-' && shopDir.empty())
            shopDir = a;
        else
            return Usage();
    }
    if (shopDir.empty() || suiteDir.empty() || projekt.empty() || waitTime < 1) return Usage();
    if (sodium_init() < 0) return 1;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qapp(argc, argv);

    const std::string shop = rtl::IncludeTrailingPathDelimiter(shopDir);
    const std::string suite = rtl::IncludeTrailingPathDelimiter(suiteDir);
    const std::string root = shop + "root/";
    for (const char* d : {"orders", "in", "bilder"})
        if (!rtl::ForceDirectories(root + d)) {
            std::fprintf(stderr, "Das Verzeichnis %s%s konnte nicht angelegt werden.\n", root.c_str(), d);
            return 1;
        }
    const std::string samples = std::string(DEMO_SHOP_SOURCE_DIR) + "/orders/";
    for (const std::string& name : rtl::FindFiles(samples, "*.xml"))
        if (!rtl::CopyFile(samples + name, root + "orders/" + name, false)) {
            std::fprintf(stderr, "Die Beispielbestellung %s konnte nicht kopiert werden.\n", name.c_str());
            return 1;
        }

    // The suite as the program sees it.
    if (!std::getenv("VELCON_REGISTRY_DIR")) setenv("VELCON_REGISTRY_DIR", (suite + "reg").c_str(), 1);
    runtime::TRuntimeStartOptions start;
    start.programFile = suite + "prog/VELCON.EXE";
    if (runtime::StartRuntime(start) != runtime::TStartResult::Started) return 1;
    const std::string gruppe = ShopGroup();
    if (gruppe.empty()) {
        std::fprintf(stderr, "Die Demo-Installation hat keine Artikelgruppe für den Shop.\n");
        runtime::FinishRuntime();
        return 1;
    }

    // The server, with the password on its standard input.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return 1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    const std::string script = std::string(DEMO_SHOP_SOURCE_DIR) + "/shop_server.py";
    std::vector<std::string> args{"/usr/bin/python3", script, "--root", root, "--user", kShopUser};
    std::vector<char*> argvv;
    for (std::string& s : args)
        argvv.push_back(s.data());
    argvv.push_back(nullptr);
    pid_t server = -1;
    const int spawned = posix_spawn(&server, argvv[0], &fa, nullptr, argvv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr,
                     "Der FTP-Server des Demo-Shops startet nicht (python3-pyftpdlib installiert?).\n");
        runtime::FinishRuntime();
        return 1;
    }
    std::string password = MadeUpPassword();
    const std::string line = password + "\n";
    const bool sent = write(in[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(in[1]);
    std::string portText;
    char c;
    while (sent && read(out[0], &c, 1) == 1 && c != '\n')
        portText += c;
    const int port = std::atoi(portText.c_str());
    if (port <= 0) {
        std::fprintf(stderr, "Der FTP-Server des Demo-Shops nennt keinen Port.\n");
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        runtime::FinishRuntime();
        return 1;
    }

    std::string iniFile;
    try {
        iniFile = WriteVelconIni(port, password, projekt, gruppe, waitTime);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        runtime::FinishRuntime();
        return 1;
    }
    sodium_memzero(password.data(), password.size());
    runtime::FinishRuntime();

    std::printf("Demo-Shop auf ftp://127.0.0.1:%d (Benutzer \"%s\"), Ordner %s\n", port, kShopUser,
                root.c_str());
    std::printf("%s geschrieben.\n", iniFile.c_str());
    std::fflush(stdout);

    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    int status = 0;
    bool stopped = false;
    for (;;) {
        const pid_t r = waitpid(server, &status, 0);
        if (r == server) break;
        if (stopRequested) {
            kill(server, SIGTERM);
            stopRequested = 0;
            stopped = true;
        }
    }
    // Ended on request: however the server went, that is the normal end.
    if (stopped) return 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
