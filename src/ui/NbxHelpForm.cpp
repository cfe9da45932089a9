/*
 * Opens the application's help file in a separate viewer process and keeps at most one such
 * process. InitNbxHelpForm creates the single form and hooks it into Application().OnHelp; a
 * request then reaches AppEventHelp, which closes the last viewer before it starts the next.
 * FinalizeNbxHelpForm undoes both.
 */
#include "ui/NbxHelpForm.h"

#include <QProcess>
#include <QStringList>

#include "platform/rtl/Files.h"
#include "platform/winapi/Process.h"

namespace ui {

namespace {
TForm_NbxHelp* g_helpForm = nullptr;
constexpr int kCloseWaitMs = 2000;
}  // namespace

TForm_NbxHelp::TForm_NbxHelp(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("Form_NbxHelp");
}

TForm_NbxHelp::~TForm_NbxHelp() {
    CloseHelpWindow();
}

bool TForm_NbxHelp::HelpWindowOpen() const {
    return viewer_ && viewer_->state() != QProcess::NotRunning;
}

void TForm_NbxHelp::CloseHelpWindow() {
    if (!viewer_) return;
    if (viewer_->state() != QProcess::NotRunning) {
        // Asks first and forces only after 2000 ms; with the second wait, a stubborn viewer can
        // hold the caller up for about twice that.
        viewer_->terminate();
        if (!viewer_->waitForFinished(kCloseWaitMs)) {
            viewer_->kill();
            viewer_->waitForFinished(kCloseWaitMs);
        }
    }
    viewer_.reset();
}

bool TForm_NbxHelp::AppEventHelp(vcl::WORD, std::intptr_t, bool& callHelp) {
    // The desktop's opener takes the file only; the viewer opens it at its start page.
    CloseHelpWindow();
    const std::string file = vcl::Application().HelpFile();
    // Noted before the start, so both can be read even if it fails.
    lastProgram_ = winapi::DocumentOpener();
    lastArguments_ = {file};
    viewer_ = std::make_unique<QProcess>();
    viewer_->setProgram(QString::fromStdString(lastProgram_));
    viewer_->setArguments({QString::fromStdString(file)});
    const std::string dir = rtl::ExtractFilePath(file);
    if (!dir.empty()) viewer_->setWorkingDirectory(QString::fromStdString(dir));
    // A viewer that cannot be started is not reported: help is no part of any operation.
    viewer_->start(QIODevice::NotOpen);
    viewer_->waitForStarted(kCloseWaitMs);
    callHelp = false;
    return true;
}

void InitNbxHelpForm() {
    // A second call keeps the existing form and its viewer.
    if (g_helpForm) return;
    g_helpForm = new TForm_NbxHelp(nullptr);
    vcl::Application().OnHelp = [](vcl::WORD command, std::intptr_t data, bool& callHelp) {
        return g_helpForm ? g_helpForm->AppEventHelp(command, data, callHelp) : false;
    };
}

void FinalizeNbxHelpForm() {
    if (!g_helpForm) return;
    // The handler goes before the form it calls; the form's destructor then closes the viewer.
    vcl::Application().OnHelp = nullptr;
    delete g_helpForm;
    g_helpForm = nullptr;
}

TForm_NbxHelp* NbxHelpForm() {
    return g_helpForm;
}

}  // namespace ui
