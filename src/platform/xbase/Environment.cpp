/*
 * Keeps the registry of open tables and delivers engine errors. Report stores the error and passes
 * it to the callback; an ErrorScope swaps that callback for its own and puts the old one back at
 * its end. Register and Unregister maintain areas_, which Area, ByAlias, UniqueAlias and AliasOf
 * read. The table pointers are borrowed and nothing here locks.
 */
#include "platform/xbase/Environment.h"

#include <string>

#include "platform/xbase/Table.h"

namespace xbase {

Environment& Environment::Global() {
    // Never destroyed: tables held by other objects with static lifetime (a library that keeps
    // its tables open) close after the end of main and still unregister here.
    static Environment* env = new Environment;
    return *env;
}

void Environment::Report(int code, int workArea, std::string_view detail) {
    // Stored first, so the callback can already ask for LastErrorCode(). The pointers in info are
    // for use during the call: engineText points into the local text.
    lastCode_ = code;
    lastDetail_.assign(detail);
    if (errorCallback_) {
        std::string text(ErrorText(code));
        ErrorInfo info;
        info.code = code;
        info.workArea = workArea;
        info.engineText = text.empty() ? nullptr : text.c_str();
        info.detail = lastDetail_.c_str();
        errorCallback_(info);
    }
}

// The capturing callback holds this, so the scope must stay at its address until the destructor
// has restored previous_.
ErrorScope::ErrorScope(Mode mode, Environment& env) : env_(env), previous_(env.GetErrorCallback()) {
    if (mode == kQuiet)
        env_.SetErrorCallback([](const ErrorInfo&) {});
    else
        env_.SetErrorCallback([this](const ErrorInfo& e) {
            entries_.push_back(
                {e.code, e.workArea, e.detail ? e.detail : "", e.engineText ? e.engineText : ""});
        });
}

ErrorScope::~ErrorScope() {
    env_.SetErrorCallback(std::move(previous_));
}

bool ErrorScope::Has(int code) const {
    for (const Entry& e : entries_) {
        if (e.code == code) return true;
    }
    return false;
}

ErrorInfo ErrorScope::First() const {
    ErrorInfo info;
    if (entries_.empty()) return info;
    const Entry& e = entries_.front();
    info.code = e.code;
    info.workArea = e.workArea;
    // Points into entries_: Clear() ends its validity.
    info.detail = e.detail.c_str();
    info.engineText = e.engineText.empty() ? nullptr : e.engineText.c_str();
    return info;
}

Table* Environment::Area(int workArea) const {
    if (workArea < 1 || workArea > static_cast<int>(areas_.size())) return nullptr;
    return areas_[static_cast<std::size_t>(workArea - 1)];
}

// Folds ASCII letters only; other bytes, such as CP1252 umlauts, must match exactly.
static bool SameAlias(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

Table* Environment::ByAlias(std::string_view alias) const {
    for (Table* t : areas_) {
        if (t && SameAlias(t->Alias(), alias)) return t;
    }
    return nullptr;
}

std::string Environment::UniqueAlias() const {
    for (int n = 1;; ++n) {
        std::string a = "A" + std::to_string(n);
        if (!ByAlias(a)) return a;
    }
}

std::string Environment::AliasOf(int workArea) const {
    Table* t = Area(workArea);
    return t ? t->Alias() : std::string();
}

// Takes the lowest free number: with areas 1 and 3 in use the result is 2.
int Environment::Register(Table* t) {
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        if (!areas_[i]) {
            areas_[i] = t;
            return static_cast<int>(i + 1);
        }
    }
    areas_.push_back(t);
    return static_cast<int>(areas_.size());
}

void Environment::Unregister(int workArea) {
    if (workArea >= 1 && workArea <= static_cast<int>(areas_.size())) {
        // The slot is emptied, not erased, because erasing would renumber the tables behind it.
        areas_[static_cast<std::size_t>(workArea - 1)] = nullptr;
    }
    if (selected_ == workArea) selected_ = 0;
}

}  // namespace xbase
