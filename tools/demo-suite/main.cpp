// demo-suite <directory> [password]: a complete suite installation in <directory> with the
// user "demo". Without a password one is made up and printed once; it is kept nowhere else.
// The registry values go into <directory>/reg (run the program with VELCON_REGISTRY_DIR set
// to it).

#include <sodium.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "masterdata/DemoSuite.h"
#include "platform/rtl/Files.h"
#include "runtime/NbxIni.h"

namespace {
std::string MadeUpPassword() {
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string pw;
    pw.reserve(12);  // grown in place: no copy is left behind in freed memory
    for (int i = 0; i < 12; ++i)
        pw += alphabet[randombytes_uniform(sizeof alphabet - 1)];
    return pw;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Aufruf: demo-suite <Verzeichnis> [Kennwort]\n");
        return 2;
    }
    if (sodium_init() < 0) return 1;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const std::string root = rtl::IncludeTrailingPathDelimiter(argv[1]);
    if (!rtl::ForceDirectories(root)) {
        std::fprintf(stderr, "Das Verzeichnis %s konnte nicht angelegt werden.\n", root.c_str());
        return 1;
    }
    setenv("VELCON_REGISTRY_DIR", (root + "reg").c_str(), 1);
    runtime::SetRunningProgramFile(root + "prog/VELCON.EXE");
    const bool madeUp = argc < 3;
    std::string password = madeUp ? MadeUpPassword() : std::string(argv[2]);
    masterdata::TDemoSuite suite;
    std::string error;
    const bool ok = masterdata::MakeDemoSuite(root, password, suite, error);
    if (ok) {
        std::printf("Demo-Installation in %s angelegt (Projekt %s).\n", root.c_str(), suite.projekt.c_str());
        // Printed once, only when made up here: the store keeps only its hash.
        if (madeUp) std::printf("Benutzer \"demo\", Kennwort: %s\n", password.c_str());
    } else {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    sodium_memzero(password.data(), password.size());
    return ok ? 0 : 1;
}
