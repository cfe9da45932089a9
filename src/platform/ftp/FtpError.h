#pragma once
// The one exception type of the FTP layer. Its message is a complete German sentence for the
// user; Kind() lets callers react to the failure without reading the text.

#include <string>

#include "platform/rtl/Exceptions.h"

namespace ftp {

enum class FtpErrorKind {
    NotConnected,     // no session open
    Busy,             // another call of the same session is still running
    InvalidArgument,  // a host or name that cannot be sent (control characters, ...)
    HostNotFound,
    ConnectFailed,  // refused or unreachable
    LoginFailed,
    Tls,             // no AUTH TLS, handshake or certificate check failed
    NotFound,        // the server has no such file or directory
    Rejected,        // the server refused a command (rights, exists, ...)
    ConnectionLost,  // the connection broke off, also in the middle of a transfer
    Timeout,
    LocalFile,  // the local file could not be read or written
    Aborted,    // Abort() was called
    Protocol,   // an answer the layer does not understand
};

class EFtpError : public rtl::Exception {
  public:
    EFtpError(FtpErrorKind kind, const std::string& message, int replyCode = 0)
        : rtl::Exception(message), kind_(kind), replyCode_(replyCode) {}
    FtpErrorKind Kind() const { return kind_; }
    // The server's reply code when the server refused, else 0.
    int ReplyCode() const { return replyCode_; }

  private:
    FtpErrorKind kind_;
    int replyCode_;
};

// The German text of a system error number, as shown inside the layer's messages.
std::string GermanSysError(int errorCode);

}  // namespace ftp
