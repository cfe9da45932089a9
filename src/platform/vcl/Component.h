#pragma once
// The owner tree of components: every component has an owner that frees it, a name
// that is unique among the owner's components (compared without regard to case) and
// an integer Tag. Components are found by name and walked in creation order.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;
using TObject = TComponent;
using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent {
  public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    // Raises rtl::Exception when another component of the owner has the name.
    virtual void SetName(std::string_view name);
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }
    // The class name as the system knows it ("TButton", "TNbxBaseForm", ...).
    virtual std::string ClassName() const { return "TComponent"; }
    // Whether the timers this component owns wait (a form holds them while it is busy).
    virtual bool TimersHeld() const { return false; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    // The owned component with this name (case-insensitive), nullptr when none.
    TComponent* FindComponent(std::string_view name) const;
    template <typename T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    // Every owned component, depth first, owners before what they own.
    void ForEachComponent(const std::function<void(TComponent*)>& fn, bool recursive = false) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // `other` is told by Notification(this, false) when this component goes away,
    // though it does not own it (a popup menu used by a control of another owner).
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // Set while the destructor of this component frees what it owns.
    bool Destroying() const { return destroying_; }

  protected:
    // Called on the owner when one of its components is going away.
    virtual void Notification(TComponent* component, bool inserted);
    // Frees every owned component now (the destructor of a derived class calls it
    // before it tears down what the components refer to).
    void DestroyComponents();

  private:
    TComponent* owner_ = nullptr;
    std::string name_;
    std::intptr_t tag_ = 0;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;  // told when this goes
    std::vector<TComponent*> watching_;      // components whose going this is told of
    bool destroying_ = false;
};

}  // namespace vcl
