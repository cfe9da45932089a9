#pragma once
// The engine environment: one per process. It holds the settings every table follows and the
// work areas (open tables by number and alias), and routes every engine error to one callback.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/Errors.h"

namespace xbase {

class Table;

// Date formats of CTOD and the date text of the environment.
enum class DateFormat : int { American = 0, Ansi = 1, British = 2, French = 3, German = 4, Italian = 5 };

class Environment {
  public:
    static Environment& Global();

    // Settings (defaults as a new environment has them; the table framework sets its own).
    bool softSeek = false;
    DateFormat dateFormat = DateFormat::German;
    bool century = true;
    bool showDeleted = true;  // false: navigation skips deleted records
    int epoch = 1980;         // two-digit years below epoch % 100 belong to the next century
    bool exact = true;        // kept for the table framework; string "=" stays the prefix comparison
    bool optimisticBuffering = false;
    std::string userFunctionPath;

    using ErrorCallback = std::function<void(const ErrorInfo&)>;
    void SetErrorCallback(ErrorCallback cb) { errorCallback_ = std::move(cb); }
    const ErrorCallback& GetErrorCallback() const { return errorCallback_; }
    // Hands an error to the callback (if any) and remembers it as the last error.
    void Report(int code, int workArea, std::string_view detail);
    int LastErrorCode() const { return lastCode_; }
    const std::string& LastErrorDetail() const { return lastDetail_; }
    void ClearLastError() {
        lastCode_ = 0;
        lastDetail_.clear();
    }

    // Work areas: numbered from 1 while a table is open.
    Table* Area(int workArea) const;
    Table* ByAlias(std::string_view alias) const;
    // "A" + number, not used by any open table.
    std::string UniqueAlias() const;
    // The alias of a work area, empty when none.
    std::string AliasOf(int workArea) const;
    int Register(Table* t);
    void Unregister(int workArea);

    // The selected work area (the table framework selects before engine calls).
    int Selected() const { return selected_; }
    void Select(int workArea) { selected_ = workArea; }

  private:
    ErrorCallback errorCallback_;
    int lastCode_ = 0;
    std::string lastDetail_;
    std::vector<Table*> areas_;  // index = work area - 1
    int selected_ = 0;
};

// Takes the environment's error reports for its lifetime and gives the callback that was set
// back when it ends, also when an exception leaves the scope. Quiet drops the reports; capture
// keeps them in order (the first is the one the failing call met, the rest followed from it).
// Scopes nest: an inner scope takes the reports until it ends.
class ErrorScope {
  public:
    enum Mode { kQuiet, kCapture };
    struct Entry {
        int code = 0;
        int workArea = 0;
        std::string detail;
        std::string engineText;  // the code's short message (empty for none)
    };

    explicit ErrorScope(Mode mode, Environment& env = Environment::Global());
    ~ErrorScope();
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

    // What a capturing scope kept (nothing for a quiet one).
    const std::vector<Entry>& Entries() const { return entries_; }
    // The first kept code, 0 for none.
    int Code() const { return entries_.empty() ? 0 : entries_.front().code; }
    bool Has(int code) const;
    void Clear() { entries_.clear(); }
    // The first kept report as the callback would have had it (valid while the scope lives).
    ErrorInfo First() const;

  private:
    Environment& env_;
    Environment::ErrorCallback previous_;
    std::vector<Entry> entries_;
};

}  // namespace xbase
