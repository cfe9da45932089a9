#pragma once
// Engine error codes, their texts, and the error record handed to the error callback.

#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

namespace err {
constexpr int kCreate = 600;     // table could not be created
constexpr int kBadHeader = 700;  // DBF header invalid or damaged
constexpr int kExclusiveNeeded = 750;
constexpr int kIndexFormat = 800;
constexpr int kMemoFormat = 900;
constexpr int kFieldExtent = 1100;  // a value too wide for its field
constexpr int kFieldNotFound = 1500;
constexpr int kFileCreate = 1600;
constexpr int kLock = 1700;
constexpr int kFileOpen = 1800;
constexpr int kOpenMode = 1900;
constexpr int kReadOnly = 2000;
constexpr int kRead = 2100;
constexpr int kSeek = 2200;
constexpr int kUnlock = 2400;
constexpr int kWrite = 2500;
constexpr int kWriteRecNo = 2600;
constexpr int kReplaceType = 2800;
constexpr int kInvalidDate = 2900;
constexpr int kMemoBlockSize = 2980;
constexpr int kRecNo = 3100;
constexpr int kWorkArea = 3200;
constexpr int kMemoRefRequired = 3600;
constexpr int kMemoWrite = 3900;
constexpr int kScopeOrder = 6215;
constexpr int kExprAlias = 6300;
constexpr int kExprFunction = 6400;
constexpr int kExprLength = 6500;
constexpr int kExprParamCount = 6600;
constexpr int kExprType = 6700;
constexpr int kExprEval = 6800;
constexpr int kExprIncomplete = 6900;
constexpr int kExprMaxParams = 7000;
constexpr int kExprDelimiters = 7100;
constexpr int kExprOperator = 7200;
constexpr int kExprParamDate = 7300;
constexpr int kExprParam = 7400;
constexpr int kExprParens = 7500;
constexpr int kExprStringDelimiter = 7600;
constexpr int kExprParamTypes = 7700;
constexpr int kExprNotLogical = 7800;
constexpr int kOs = 9000;  // detail: the system error number in hexadecimal digits
}  // namespace err

// The record the error callback receives (the engine's error record: code, work area,
// the engine's own text, details of the failing call).
struct ErrorInfo {
    std::int32_t code = 0;
    std::int32_t workArea = 0;  // 0 when the error belongs to no work area
    const char* engineText = nullptr;
    const char* detail = nullptr;
};

// The short message of an engine code; empty for a code the engine has no text for.
// Texts are CP1252 bytes (some are German).
std::string_view ErrorText(int code);

// The system error number as the detail text of code 9000 (hexadecimal digits, upper case).
std::string OsErrorDetail(int osError);

// Maps errno of a failed open to an engine code: sharing violations and lock conflicts give
// the system error 32 reported through code 9000.
constexpr int kSharingViolation = 32;

}  // namespace xbase
