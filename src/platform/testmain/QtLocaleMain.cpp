// The entry point of test programs that also run under the desktop's locale: with
// "--qapplication" a QApplication is constructed first, which (like the program's own start)
// sets the C library's locale from the environment, so that LC_ALL=de_DE.UTF-8 brings decimal
// commas to every locale-dependent number call of the C library.

#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

int main(int argc, char** argv) {
    bool withApp = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--qapplication") {
            withApp = true;
            for (int k = i; k + 1 < argc; ++k)
                argv[k] = argv[k + 1];
            --argc;
            break;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (withApp) {
        app = std::make_unique<QApplication>(argc, argv);
        // A run meant for a German desktop that got no German locale would test nothing new.
        const char* want = std::getenv("LC_ALL");
        if (want && std::string_view(want).starts_with("de_DE") &&
            std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::fprintf(stderr, "The locale %s is not installed (scripts/install-deps generates it).\n",
                         want);
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
