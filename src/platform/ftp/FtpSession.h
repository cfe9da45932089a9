#pragma once
// An FTP session over libcurl. One control connection stays open between the calls. Every call
// blocks on the calling (GUI) thread and processes Qt events every 50 ms while it waits, so the
// window stays alive; callers must tolerate that re-entry (a second call of the same session
// meanwhile fails with FtpErrorKind::Busy, Abort() and Disconnect() are allowed).
//
// Every failure throws EFtpError with a German message. Remote names are taken relative to the
// current directory unless they start with "/"; the layer sends absolute paths, so a connection
// that libcurl has to open again never runs a command in the wrong directory. Without a
// QCoreApplication the calls simply block.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ftp/FtpError.h"
#include "platform/ftp/FtpListing.h"

namespace ftp {

struct ConnectParams {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    bool passive = true;
    // Explicit FTPS: AUTH TLS is required, control and data channel are encrypted and the
    // server's certificate is checked against `caFile` (empty: the system's trusted roots).
    bool useTls = false;
    std::string caFile;

    bool operator==(const ConnectParams&) const = default;
};

struct Timeouts {
    std::chrono::milliseconds connect{30000};   // TCP connect, TLS handshake and login
    std::chrono::milliseconds response{60000};  // waiting for any reply of the server
    std::chrono::milliseconds stall{60000};     // a transfer that moves no data for this long
};

// Called from the layer's own code, never from inside libcurl; they must not throw.
struct Callbacks {
    // One line of the protocol: "> " sent, "< " received, "* " the layer's and libcurl's notes.
    // The password never appears (the PASS line is masked).
    std::function<void(const std::string&)> onLog;
    // Short German state texts for a status bar.
    std::function<void(const std::string&)> onStatus;
    // The connection ended: by Disconnect() or because it broke off.
    std::function<void()> onDisconnected;
    // A transfer (list, get, put) ended, successfully or not.
    std::function<void()> onTransferEnd;
    // Bytes moved so far of a transfer and its expected size (0 when unknown).
    std::function<void(long long done, long long total)> onProgress;
};

class FtpSession {
  public:
    FtpSession();
    ~FtpSession();  // also while a call runs (from an event handler): that call ends as aborted
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    void SetCallbacks(Callbacks callbacks);
    void SetTimeouts(const Timeouts& timeouts);

    // Connects and logs in. Already connected with the same parameters: nothing happens; with
    // others the old session is closed first.
    void Connect(const ConnectParams& params);
    // Sends QUIT and closes the connection; never throws. A running call is aborted.
    void Disconnect();
    bool Connected() const;
    bool Busy() const;
    // Ends the running call as soon as possible with FtpErrorKind::Aborted.
    void Abort();

    // The current remote directory as the server named it at the last PWD.
    std::string CurrentDir() const;
    std::string Pwd();
    void ChangeDir(const std::string& dir);
    void MakeDir(const std::string& dir);

    // The detailed listing of the current directory (LIST, or MLSD when `machineListing`).
    // Lines the parser cannot read are skipped with a protocol line.
    std::vector<DirEntry> List(bool machineListing = false);

    // Fetches a file (binary) to `localPath`, overwriting a file there. The data goes to a hidden
    // temporary file in the same folder, is flushed to disk and then renamed: when the transfer
    // breaks off, `localPath` is untouched and no partial file is left.
    void Get(const std::string& remoteName, const std::string& localPath);
    // Stores a local file (binary) under `remoteName`, replacing a file of that name.
    void Put(const std::string& localPath, const std::string& remoteName);
    void Delete(const std::string& remoteName);
    void Rename(const std::string& from, const std::string& to);

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;  // a running call keeps it alive past the session's end
};

}  // namespace ftp
