/*
 * Tests the cursor stack first through a recording handler and then through the toolkit's override
 * cursor, and after that the parsing of version information. The stack is program-wide, so each
 * cursor test pops as often as it pushes.
 */
#include "runtime/CursorStack.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <stdexcept>
#include <vector>

#include "runtime/VersionInfo.h"

namespace runtime {
namespace {

TEST(CursorStack, NestedPushAndPop) {
    std::vector<TCursor> shown;
    SetScreenCursorHandler([&](TCursor c) { shown.push_back(c); });
    // This pop also reaches the handler, which is why the expected sequence below begins with
    // crDefault.
    PopCursor();  // empty stack: the default cursor
    EXPECT_EQ(ScreenCursor(), crDefault);
    PushCursor(crHourGlass);
    PushCursor(crSQLWait);
    EXPECT_EQ(ScreenCursor(), crSQLWait);
    EXPECT_EQ(CursorStackDepth(), 2);
    PopCursor();
    EXPECT_EQ(ScreenCursor(), crHourGlass);
    PopCursor();
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_EQ(CursorStackDepth(), 0);
    EXPECT_EQ(shown, (std::vector<TCursor>{crDefault, crHourGlass, crSQLWait, crHourGlass, crDefault}));
    try {
        // Unwinding destroys the guard before the handler body is entered, so the pop has happened
        // by the time the cursor is checked.
        TCursorGuard wait;
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ScreenCursor(), crDefault);
    // The handler refers to the local vector and must be gone before the test returns.
    SetScreenCursorHandler(nullptr);
    // Without a GUI application only the value is kept.
    PushCursor();
    EXPECT_EQ(ScreenCursor(), crHourGlass);
    PopCursor();
}

// With a GUI application the stack drives one override cursor of its own and leaves the
// override cursors of others alone.
TEST(CursorStack, ToolkitOverrideCursor) {
    // Has to precede the application object, which picks its platform when constructed. Offscreen
    // needs no display, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "runtime_test";
    // The application keeps using argc and argv, so they are declared before it and outlive it.
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    PushCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Unlike crDefault, crArrow is a cursor to show: it changes our entry instead of removing it.
    PushCursor(crArrow);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    PopCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    PopCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Takes away the test's own cross cursor. That nothing remains proves the two pushes added a
    // single entry.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(VersionInfo, FromOsReleaseAndKernel) {
    TWindowsTypeEx info;
    FillVersionInfo(
        info,
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n",
        "Linux", "6.1.0-18-amd64");
    // PRETTY_NAME wins over NAME when both are given.
    EXPECT_EQ(info.Product, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(info.OSVersion, "6.1");
    EXPECT_EQ(info.OSBuild, 0);
    EXPECT_EQ(info.OSKind, kOSKindLinux);
    EXPECT_EQ(info.Full, "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64");

    // Without PRETTY_NAME the unquoted NAME is used. The kernel's 6.8.9 splits into version "6.8"
    // and build 9.
    FillVersionInfo(info, "NAME=Fedora\nVARIANT=\"Workstation Edition\"\n", "Linux", "6.8.9");
    EXPECT_EQ(info.Product, "Fedora");
    EXPECT_EQ(info.Kind, "Workstation Edition");
    EXPECT_EQ(info.OSVersion, "6.8");
    EXPECT_EQ(info.OSBuild, 9);

    // With no release text and no kernel version, the system name still yields a product text, and
    // the version falls back to "0.0".
    FillVersionInfo(info, "", "Linux", "");
    EXPECT_EQ(info.Product, "Linux (unbekannte Version)");
    EXPECT_EQ(info.OSVersion, "0.0");

    // Reads the running system, so only the presence of values can be checked.
    GetWindowsVersionInfo(info);
    EXPECT_FALSE(info.Product.empty());
    EXPECT_NE(info.OSVersion, "0.0");
}

}  // namespace
}  // namespace runtime
