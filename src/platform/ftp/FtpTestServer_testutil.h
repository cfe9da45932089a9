#pragma once
// For tests: a real FTP server on 127.0.0.1 (testdata/ftp/ftp_server.py over Debian's pyftpdlib)
// on a fresh port, serving a temporary folder. Needs a QCoreApplication.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/ftp/FtpSession.h"
#include "platform/rtl/Files.h"

namespace ftp::testing {

class FtpTestServer {
  public:
    struct Options {
        std::string password = "Geheim-4711";
        std::string tlsCertFile;  // PEM with certificate and key: explicit FTPS required
        int throttle = 0;         // bytes per second of every transfer; 0: no limit
    };

    FtpTestServer() : FtpTestServer(Options{}) {}
    explicit FtpTestServer(Options options) : options_(std::move(options)), dir_("velcon-ftpd") {
        root_ = dir_.File("root");
        rtl::ForceDirectories(root_);
        QStringList args{QString::fromStdString(std::string(VELCON_TESTDATA_DIR) + "/ftp/ftp_server.py"),
                         "--root",
                         QString::fromStdString(root_),
                         "--user",
                         QString::fromStdString(User()),
                         "--password",
                         QString::fromStdString(options_.password)};
        if (!options_.tlsCertFile.empty())
            args << "--tls-cert" << QString::fromStdString(options_.tlsCertFile);
        if (options_.throttle > 0) args << "--throttle" << QString::number(options_.throttle);
        process_.setStandardErrorFile(QString::fromStdString(dir_.File("server.log")));
        // Debian's interpreter: pyftpdlib is installed for it, not for another python3 on PATH.
        process_.start("/usr/bin/python3", args);
        if (!process_.waitForStarted(10000)) throw std::runtime_error("FTP test server does not start");
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10000))
                throw std::runtime_error("FTP test server names no port; see " + dir_.File("server.log"));
        }
        port_ = process_.readLine().trimmed().toInt();
        if (port_ <= 0) throw std::runtime_error("FTP test server names no port");
    }

    ~FtpTestServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int Port() const { return port_; }
    std::string User() const { return "demo"; }
    const std::string& Password() const { return options_.password; }
    // The served folder, with trailing separator; "/" on the server.
    std::string Root() const { return rtl::IncludeTrailingPathDelimiter(root_); }
    std::string LogFile() const { return dir_.File("server.log"); }

    ConnectParams Params(bool passive = true) const {
        ConnectParams p;
        p.host = "127.0.0.1";
        p.port = port_;
        p.user = User();
        p.password = options_.password;
        p.passive = passive;
        p.useTls = !options_.tlsCertFile.empty();
        return p;
    }

    // A file in the served folder, its folders created.
    void PutFile(const std::string& relPath, const std::string& content) const {
        std::string path = Root() + relPath;
        rtl::ForceDirectories(rtl::ExtractFileDir(path));
        std::ofstream(path, std::ios::binary) << content;
    }

  private:
    Options options_;
    rtl::TempDir dir_;
    std::string root_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace ftp::testing
