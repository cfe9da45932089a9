/*
 * Builds menus as a tree of items, each with a QAction of its own and, once it needs a submenu, a
 * QMenu. The vector of children decides the order, and the QMenu is filled again from it after an
 * insertion. Parents and children point at each other without owning, so both links are cut
 * whenever an item moves or dies. A popup menu is an invisible root item whose submenu is what
 * appears on the screen.
 */
#include "platform/vcl/Menus.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <algorithm>

#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/EventGuard.h"

namespace vcl {

namespace {
QString MenuText(const std::string& caption) {
    return QString::fromStdString(caption);
}
}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
    Application();
    action_ = new QAction;
    QObject::connect(action_, &QAction::triggered, action_, [this] { GuardEvent([this] { Click(); }); });
}

TMenuItem::~TMenuItem() {
    // Must come before the action is deleted, since the parent's Remove still takes that action
    // out of its menu.
    if (parent_) parent_->Remove(this);
    // Children are not deleted with their parent; they only lose the pointer to it.
    for (TMenuItem* child : items_)
        child->parent_ = nullptr;
    menu_.reset();
    delete action_;
}

void TMenuItem::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    action_->setText(MenuText(caption_));
    action_->setSeparator(caption_ == "-");
}
void TMenuItem::SetVisible(bool v) {
    visible_ = v;
    action_->setVisible(v);
}
void TMenuItem::SetEnabled(bool v) {
    enabled_ = v;
    action_->setEnabled(v);
}
void TMenuItem::SetChecked(bool v) {
    checked_ = v;
    // Qt ignores setChecked(true) on an action that is not checkable, so this goes first. Once
    // checkable, an action stays so, while clearing a check that was never set leaves a plain item
    // plain.
    action_->setCheckable(v || action_->isCheckable());
    action_->setChecked(v);
}
void TMenuItem::SetDefault(bool v) {
    default_ = v;
    QFont f = action_->font();
    f.setBold(v);
    action_->setFont(f);
}
void TMenuItem::SetBitmap(const TBitmap& bmp) {
    action_->setIcon(QIcon(QPixmap::fromImage(bmp.Image())));
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    if (item->parent_) item->parent_->Remove(item);
    // Clamped only after the removal, which may have shortened this very list: moving a to index 3
    // in a, b, c leaves two items, so the index becomes 2 and the order b, c, a.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Rebuild();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
    if (menu_) menu_->removeAction(item->action_);
}

void TMenuItem::Rebuild() {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        action_->setMenu(menu_.get());
    }
    // Taking an action out does not delete it, as the menu does not own it. The loop runs over a
    // copy of the list, so removing meanwhile is allowed.
    for (QAction* a : menu_->actions())
        menu_->removeAction(a);
    for (TMenuItem* child : items_)
        menu_->addAction(child->action_);
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), root_(std::make_unique<TMenuItem>(nullptr)) {
    // The root holds the items; its submenu is the popup itself.
    root_->EnsureMenu();
}

TPopupMenu::~TPopupMenu() = default;

QMenu* TPopupMenu::Menu() const {
    return root_->Menu();
}

void TPopupMenu::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Popup(int x, int y) {
    // Runs first so that the handler can still change the items about to be shown.
    DoPopup();
    if (Menu()) Menu()->popup(QPoint(x, y));
}

// Searches depth first and compares one caption at any level, with the & accelerator marks taken
// out: "E&xit" is found by "Exit". The first match wins.
TMenuItem* TPopupMenu::FindItem(std::string_view caption) const {
    std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* parent) -> TMenuItem* {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* it = parent->Items(i);
            if (rtl::SameText(rtl::StringReplace(it->Caption(), "&", "", rtl::rfReplaceAll), caption))
                return it;
            if (TMenuItem* sub = find(it)) return sub;
        }
        return nullptr;
    };
    return find(root_.get());
}

}  // namespace vcl
