#pragma once
// What the connector's work units need of the main window and of the FTP dialog, so that the
// import, the status check, the stock export and the cycle can run, and be tested, without
// either window. The main window and the FTP dialog implement these; tests use doubles.

#include <string>

namespace app {

class TVelconSettings;

// The upload queue of the FTP dialog: a file name (without directory) in the local source
// directory, sent with the next exchange.
class IFileQueue {
  public:
    virtual ~IFileQueue() = default;
    virtual bool FileToSend(const std::string& fileName) = 0;
};

// The guard flags of the main window.
struct TVelconFlags {
    bool Starting = true;
    bool DataSetting = false;
    bool InConnection = false;
    bool ConfigRequested = false;
    bool OrderProcessing = false;
    bool CheckLocalDirectoriesNext = false;
};

// The main window as the cycle and the dialogs use it.
class IVelconMain {
  public:
    virtual ~IVelconMain() = default;
    virtual TVelconFlags& Flags() = 0;
    // The one settings object of the program.
    virtual TVelconSettings& Settings() = 0;
    // Disables the download controls, stops both timers and shows the notebook page.
    virtual void LockControls(int page) = 0;
    // Back to waiting for the next cycle (or the settings dialog when it was requested).
    virtual void RestartWaiting() = 0;
    virtual void SetAutoProcessOrders(bool value) = 0;
};

}  // namespace app
