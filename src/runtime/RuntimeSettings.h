#pragma once
// The few option values that the general procedures read, and the hook through which they
// show their messages. The option object installs its own settings at start-up; until then
// (and in tests) the defaults below hold. Messages go to the installed handler; without one
// they are written to stderr and answered with the default button, so nothing ever blocks.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/VrTypes.h"

namespace runtime {

class RuntimeSettings {
  public:
    virtual ~RuntimeSettings() = default;
    // ieRundungsfaktor (0 counts as 100).
    virtual int Rundungsfaktor() const { return 100; }
    // beRundungsKorrektur: negative values are rounded on their absolute value.
    virtual bool RundungsKorrektur() const { return false; }
    // deEuroFaktor: units of the old currency per euro.
    virtual double EuroFaktor() const { return 1.95583; }
    // UseDokName_12: documents carry 12-character keys.
    virtual bool UseDokName_12() const { return false; }
    // The last 8-character key of a kind ([LastDokName_8] of the data directory), "" when none.
    virtual std::string LastDokName_8(TAllDokTyp) const { return {}; }
    // The suite's program directory with trailing separator; empty means the running program's.
    virtual std::string ProgramDir() const { return {}; }
    // The data directory (deDaten) with trailing separator.
    virtual std::string DataDir() const { return {}; }
    // The planner kind option (1 = the planner works on order confirmations' follow-ups).
    virtual int PlannerKind() const { return 0; }
};

// The installed settings (never null). Install(nullptr) returns to the defaults; the caller
// keeps ownership and keeps the object alive while installed.
const RuntimeSettings& Settings();
void InstallSettings(const RuntimeSettings* settings);

// --- Messages -------------------------------------------------------------------------------
enum class MsgType { Information, Warning, Error, Confirmation };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

// Text is UTF-8 with "\r\n" line breaks as the messages are worded.
using MessageHandler = std::function<MsgResult(MsgType type, const std::string& text, MsgButtons buttons)>;

// Installs a handler and gives back the previous one (an empty handler restores the default).
MessageHandler SetMessageHandler(MessageHandler handler);
MsgResult ShowRuntimeMessage(MsgType type, const std::string& text, MsgButtons buttons = MsgButtons::Ok);

// Installs a handler for one scope (tests).
class ScopedMessageHandler {
  public:
    explicit ScopedMessageHandler(MessageHandler handler)
        : previous_(SetMessageHandler(std::move(handler))) {}
    ~ScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }
    ScopedMessageHandler(const ScopedMessageHandler&) = delete;
    ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

  private:
    MessageHandler previous_;
};

}  // namespace runtime
