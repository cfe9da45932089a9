/*
 * Joins the single TApplication to Qt's application object and sends message boxes and exception
 * texts to the dialogs service. Application() makes sure that Qt is up before it creates its own
 * object. InitializeApplication has to run before the first Application() call, or Qt starts with
 * the placeholder arguments and the program's own are ignored.
 */
#include "platform/vcl/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyleFactory>

#include "platform/vcl/Dialogs.h"

namespace vcl {

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void EnsureQtApplication() {
    if (QCoreApplication::instance()) return;
    // Static because QApplication keeps referring to argc and argv after its constructor returns.
    static int argc = 1;
    static char name[] = "velcon";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace

void TApplication::SetTitle(std::string_view title) {
    title_ = std::string(title);
    QApplication::setApplicationDisplayName(Q(title));
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

bool TApplication::HelpContext(int context) {
    bool callHelp = true;
    bool handled = false;
    if (OnHelp) handled = OnHelp(HELP_CONTEXT, context, callHelp);
    // A handler that returns false but clears callHelp still counts as having dealt with the
    // request. Without a handler the result is false.
    return handled || !callHelp;
}

void TApplication::ShowException(const std::exception& e) {
    GetDialogs().MessageBox(e.what(), title_, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    return GetDialogs().MessageBox(text, caption, flags);
}

void TApplication::FormDestroyed(TForm* form) {
    // Keeps MainForm() from returning a dead pointer; other forms leave it alone.
    if (mainForm_ == form) mainForm_ = nullptr;
}

TApplication& Application() {
    EnsureQtApplication();
    static TApplication* app = new TApplication;  // outlives every form
    return *app;
}

void InitializeApplication(int& argc, char** argv) {
    if (!QCoreApplication::instance()) {
        new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    Application();
}

}  // namespace vcl
