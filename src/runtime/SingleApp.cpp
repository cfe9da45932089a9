/*
 * Holds the process-wide instance lock and passes activate requests from later starts to the
 * installed handler. Requests arrive through a Qt notifier when an application object exists, else
 * through the polling functions, which do nothing without a lock.
 */
#include "runtime/SingleApp.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <memory>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/SingleInstance.h"
#include "runtime/NbxIni.h"

namespace runtime {

namespace {
std::unique_ptr<winapi::SingleInstanceLock> guard;
std::function<void()> activateHandler;
// With an event loop the requests are answered from it.
std::unique_ptr<QSocketNotifier> notifier;
}  // namespace

bool StartSingleApp(const std::string& programFile) {
    FinishSingleApp();
    std::string file = programFile.empty() ? RunningProgramFile() : programFile;
    // The directory is dropped: "/opt/a/app.exe" gives "VARLOAPP.EXE", as does an app.exe
    // elsewhere.
    std::string name = "VARLO" + rtl::UpperCase(rtl::ExtractFileName(file));
    guard = std::make_unique<winapi::SingleInstanceLock>();
    // The handler is looked up when a request arrives, so it may be set or replaced after the
    // start.
    guard->SetActivateHandler([] {
        if (activateHandler) activateHandler();
    });
    if (guard->Acquire(name) == winapi::SingleInstanceLock::Result::AlreadyRunning) {
        guard.reset();
        return false;
    }
    if (QCoreApplication::instance() && guard->ListenHandle() >= 0) {
        notifier = std::make_unique<QSocketNotifier>(guard->ListenHandle(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [] { ProcessSingleAppRequests(); });
    }
    return true;
}

void FinishSingleApp() {
    // The notifier watches a handle taken from the guard, so it must go first.
    notifier.reset();
    guard.reset();
}

void SetActivateHandler(std::function<void()> handler) {
    activateHandler = std::move(handler);
}

int SingleAppListenHandle() {
    return guard ? guard->ListenHandle() : -1;
}

int ProcessSingleAppRequests() {
    return guard ? guard->ProcessRequests() : 0;
}

int WaitForSingleAppRequests(int timeoutMs) {
    return guard ? guard->WaitForRequests(timeoutMs) : 0;
}

}  // namespace runtime
