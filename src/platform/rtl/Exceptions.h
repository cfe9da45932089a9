#pragma once
// Exception types of the runtime library layer. Operations of the layers above catch
// these at the operation, show their own message and return failure.

#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// The silent exception: stops an operation whose reason, if any, the user has been told;
// the window layer's event entries pass it by without a message.
class EAbort : public Exception {
  public:
    EAbort() : Exception("Operation abgebrochen") {}
};

// A text that does not convert to the requested number or date.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// A file operation that failed; `ErrorCode` is the system's error number (errno).
class EInOutError : public Exception {
  public:
    EInOutError(const std::string& message, int errorCode) : Exception(message), errorCode_(errorCode) {}
    int ErrorCode() const { return errorCode_; }

  private:
    int errorCode_;
};

// An ini file that could not be written.
class EIniFileException : public Exception {
  public:
    EIniFileException(const std::string& message, int errorCode = 0)
        : Exception(message), errorCode_(errorCode) {}
    int ErrorCode() const { return errorCode_; }

  private:
    int errorCode_;
};

// The system's text for an error number.
std::string SysErrorMessage(int errorCode);

}  // namespace rtl
