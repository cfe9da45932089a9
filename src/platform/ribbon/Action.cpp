/*
 * Keeps a command's state and calls its subscribers when a setter really changes something shown;
 * setting an equal value is silent. An action and its list point at each other, and whichever is
 * destroyed first removes its trace from the other.
 */
#include "platform/ribbon/Action.h"

#include <algorithm>

namespace ribbon {

TAction::TAction(vcl::TComponent* owner) : vcl::TComponent(owner) {}

TAction::~TAction() {
    // Expires the token first, so holders already see the action as gone while it leaves its list.
    life_.reset();
    SetActionList(nullptr);
}

void TAction::SetCaption(std::string_view v) {
    if (caption_ == v) return;
    caption_ = std::string(v);
    Changed();
}
void TAction::SetHint(std::string_view v) {
    if (hint_ == v) return;
    hint_ = std::string(v);
    Changed();
}
void TAction::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    Changed();
}
void TAction::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    Changed();
}
void TAction::SetChecked(bool v) {
    if (checked_ == v) return;
    checked_ = v;
    Changed();
}
void TAction::SetImageIndex(int v) {
    if (imageIndex_ == v) return;
    imageIndex_ = v;
    Changed();
}

void TAction::SetActionList(TActionList* list) {
    if (list_ == list) return;
    if (list_) {
        auto& v = list_->actions_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    list_ = list;
    if (list_) list_->actions_.push_back(this);
}

bool TAction::Execute() {
    if (!enabled_ || !OnExecute) return false;
    // The handler may free the action (a refill): it runs on a copy.
    vcl::TNotifyEvent handler = OnExecute;
    // The action may be gone once this returns, so no member is read after it.
    handler(this);
    return true;
}

// Numbers are not reused, so an id noted in Changed cannot hit a later subscriber.
int TAction::Subscribe(std::function<void()> fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void TAction::Unsubscribe(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
        listeners_.end());
}

void TAction::Changed() {
    // A listener may unsubscribe itself or others while it is told: each is looked up again.
    std::vector<int> ids;
    for (const auto& l : listeners_)
        ids.push_back(l.first);
    for (int id : ids) {
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
        if (it == listeners_.end()) continue;
        // Copied because unsubscribing inside the call destroys the stored function.
        std::function<void()> fn = it->second;
        fn();
    }
}

TActionList::TActionList(vcl::TComponent* owner) : vcl::TComponent(owner) {}

TActionList::~TActionList() {
    // Clears the pointers directly, since SetActionList would also erase from `actions_`. The
    // actions are not freed here and stay without a list.
    for (TAction* a : std::vector<TAction*>(actions_))
        a->list_ = nullptr;
}

}  // namespace ribbon
