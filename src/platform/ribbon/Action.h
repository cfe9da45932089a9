#pragma once
// Commands a window offers once and shows in several places (ribbon entries, the quick
// access bar, the application menu): caption, hint, image, enabled and checked state and
// the handler. What shows a command follows its changes through a subscription; a
// command that goes tells nobody, so holders keep its life token and check it first.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Component.h"

namespace ribbon {

class TActionList;
class TImageList;

class TAction : public vcl::TComponent {
  public:
    explicit TAction(vcl::TComponent* owner);
    ~TAction() override;
    std::string ClassName() const override { return "TAction"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view v);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string_view v);
    const std::string& Category() const { return category_; }
    void SetCategory(std::string_view v) { category_ = std::string(v); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    // A key code with the platform's shift bits, 0 for none.
    int ShortCut() const { return shortCut_; }
    void SetShortCut(int v) { shortCut_ = v; }

    TActionList* ActionList() const { return list_; }
    // Moves the action into `list` (nullptr: into none).
    void SetActionList(TActionList* list);

    // Runs OnExecute when the action is enabled and has one; whether it ran.
    bool Execute();
    vcl::TNotifyEvent OnExecute;

    // Told after every change of what is shown; returns the number Unsubscribe takes.
    int Subscribe(std::function<void()> fn);
    void Unsubscribe(int id);
    // Expires when the action goes.
    std::weak_ptr<void> Life() const { return life_; }

  private:
    friend class TActionList;
    void Changed();
    std::string caption_, hint_, category_;
    bool enabled_ = true, visible_ = true, checked_ = false;
    int imageIndex_ = -1;
    int shortCut_ = 0;
    TActionList* list_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The actions of a window, in their order, with the images their indexes address.
class TActionList : public vcl::TComponent {
  public:
    explicit TActionList(vcl::TComponent* owner);
    ~TActionList() override;
    std::string ClassName() const override { return "TActionList"; }

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TAction* Actions(int i) const { return actions_.at(static_cast<std::size_t>(i)); }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images) { images_ = images; }

  private:
    friend class TAction;
    std::vector<TAction*> actions_;
    TImageList* images_ = nullptr;
};

}  // namespace ribbon
