#pragma once
// Conversations with the family's sibling programs. Each program serves a service (its program
// name in capitals) with topics; a client links to (service, topic) and has the server execute
// command lines. Here the server listens on a local socket named after the service in a folder
// that belongs to the user alone, and the client talks to it only after checking that the
// process at the other end runs as the same user.
//
// Wire format (UTF-8 lines ending in "\n"):
//   client: "CONNECT <topic>"          server: "OK" | "ERR <hex code>"
//   client: "EXECUTE <n>", n lines     server: "OK" | "ERR <hex code>"
// A line never holds a line break of its own; the client refuses to send one that does.

#include <string>
#include <string_view>
#include <vector>

namespace winapi {

// The DDE manager's error numbers the client reports (shown as "%.4x").
constexpr unsigned kDdeErrNone = 0;
constexpr unsigned kDdeErrExecAckTimeout = 0x4005;
constexpr unsigned kDdeErrInvalidParameter = 0x4006;
constexpr unsigned kDdeErrNotProcessed = 0x4009;
constexpr unsigned kDdeErrNoConvEstablished = 0x400A;

// The folder of the services' sockets: $VELCON_DDE_DIR, else $XDG_RUNTIME_DIR/velcon-dde, else
// /tmp/velcon-dde-<uid>. It is created with access for the user alone; a folder that belongs to
// someone else or that others may enter is refused ("" then).
std::string DdeSocketDir();
// The socket of a service in that folder ("" when the folder is refused).
std::string DdeSocketPath(std::string_view service);

class TDdeClientConv {
  public:
    TDdeClientConv();
    ~TDdeClientConv();
    TDdeClientConv(const TDdeClientConv&) = delete;
    TDdeClientConv& operator=(const TDdeClientConv&) = delete;

    // The program started (without arguments, never through a shell) when the service does not
    // answer; "" starts nothing.
    void SetServiceApplication(std::string path) { serviceApplication_ = std::move(path); }
    const std::string& ServiceApplication() const { return serviceApplication_; }
    // How long a started server may take to answer, and how long a reply may take.
    void SetStartTimeoutMs(int ms) { startTimeoutMs_ = ms; }
    void SetReplyTimeoutMs(int ms) { replyTimeoutMs_ = ms; }

    // Links to (service, topic); a link already open is closed first.
    bool SetLink(std::string_view service, std::string_view topic);
    bool Linked() const { return fd_ >= 0; }
    // Has the server execute the lines. `waitFlag` is accepted for the callers' sake: the reply
    // is always awaited, since it says whether the lines were executed.
    bool ExecuteMacroLines(const std::vector<std::string>& lines, bool waitFlag);
    void CloseLink();

    // The error of the last failed call (kDdeErrNone after a success).
    unsigned LastError() const { return lastError_; }
    // What the conversation did, one line per step.
    const std::vector<std::string>& Log() const { return log_; }

  private:
    bool Connect(const std::string& socketPath);
    bool SendLine(std::string_view line);
    bool ReadReply(std::string& reply);
    bool Fail(unsigned error, std::string note);

    std::string serviceApplication_;
    int startTimeoutMs_ = 10000;
    int replyTimeoutMs_ = 10000;
    int fd_ = -1;
    unsigned lastError_ = kDdeErrNone;
    std::string pending_;  // bytes read past the last reply line
    std::vector<std::string> log_;
};

}  // namespace winapi
