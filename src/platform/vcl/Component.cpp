/*
 * Keeps the tree of owned components and, beside it, a net of free notifications between
 * components that need not own one another. An owner deletes what it still owns when it dies. Each
 * notification link is held at both ends, in freeNotifies_ of the watched component and watching_
 * of the watcher, so whichever dies first can undo it.
 */
#include "platform/vcl/Component.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace vcl {

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Loops over a copy, because RemoveFreeNotification erases from watching_ during the walk.
    for (TComponent* w : std::vector<TComponent*>(watching_))
        w->RemoveFreeNotification(this);
    for (TComponent* o : std::vector<TComponent*>(freeNotifies_)) {
        // The link is cut before the call, so the watcher no longer holds a pointer to this
        // component when it is told.
        o->watching_.erase(std::remove(o->watching_.begin(), o->watching_.end(), this), o->watching_.end());
        o->Notification(this, false);
    }
    freeNotifies_.clear();
    // Derived parts are already gone here, so the notifications sent as owned components leave
    // reach the empty base version, not an override.
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    destroying_ = true;
    // Last created first, as the owner's list is emptied from the end.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        delete c;  // removes itself from components_
    }
}

void TComponent::SetName(std::string_view name) {
    if (rtl::SameText(name, name_) && name == name_) return;
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        // Finding itself is no clash, so a component can take a name that SameText equates with
        // its present one. Empty names are not checked, and several components may have none.
        if (other && other != this)
            throw rtl::Exception("Eine Komponente mit der Bezeichnung " + std::string(name) +
                                 " existiert bereits");
    }
    name_ = std::string(name);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (rtl::SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::ForEachComponent(const std::function<void(TComponent*)>& fn, bool recursive) const {
    // A copy, so that fn may free or create components.
    std::vector<TComponent*> list = components_;
    for (TComponent* c : list) {
        fn(c);
        if (recursive) c->ForEachComponent(fn, true);
    }
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    // The former owner lets go first, as its RemoveComponent resets owner_, which is then set anew
    // below.
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    // When called from the constructor, the new component's derived parts do not exist yet; an
    // override may keep the pointer but not rely on its class.
    Notification(component, true);
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return;
    // Sent before the erase, so the handler still finds the component in the list.
    Notification(component, false);
    components_.erase(it);
    component->owner_ = nullptr;
}

void TComponent::Notification(TComponent*, bool) {}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    // Asking twice leaves one entry, and so one notification.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) != freeNotifies_.end()) return;
    freeNotifies_.push_back(other);
    other->watching_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), other), freeNotifies_.end());
    if (other)
        other->watching_.erase(std::remove(other->watching_.begin(), other->watching_.end(), this),
                               other->watching_.end());
}

}  // namespace vcl
