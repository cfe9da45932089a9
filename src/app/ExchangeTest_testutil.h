#pragma once
// For the tests of the FTP form and the exchange cycle: a settings file, the three local
// directories and the user's key folder in one temporary folder, and the server settings of a
// test server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/PasswordProtection.h"
#include "app/VelconSettings.h"
#include "app/ftpConnect.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"

namespace app::testing {

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class ExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        oldConfig_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
        for (const char* d : {"new", "tosend", "saved"})
            rtl::ForceDirectories(dir.File(d));
        settings = std::make_unique<TVelconSettings>(dir.File("Velcon.ini"));
        settings->LocalDestDir = dir.File("new/");
        settings->LocalSourceDir = dir.File("tosend/");
        settings->LocalSaveDir = dir.File("saved/");
    }
    void TearDown() override {
        if (oldConfig_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    }

    // [Server] and [Verzeichnisse] for a server on 127.0.0.1: download "/orders/", upload "/in/".
    void WriteServerSettings(int port, const std::string& user, const std::string& password,
                             bool passive = true) {
        settings->WriteString(kSecServer, "FTPHOST", "127.0.0.1:" + std::to_string(port));
        settings->WriteString(kSecServer, "User", user);
        settings->WriteString(kSecServer, "Pass", ProtectPassword(password));
        settings->WriteBool(kSecServer, "UsePassiv", passive);
        settings->WriteString(kSecVerzeichnisse, "DownloadDir", "/orders/");
        settings->WriteString(kSecVerzeichnisse, "UploadDir", "/in/");
    }

    rtl::TempDir dir{"velcon-exchange"};
    vcl::ScopedScriptedDialogs dialogs;
    std::unique_ptr<TVelconSettings> settings;

  private:
    std::string oldConfig_;
};

}  // namespace app::testing
