/*
 * Wraps a box of radio buttons and a bare tab bar as controls; each constructor replaces the base
 * class's widget with its own. Both tell a user's choice from a change by code, but in different
 * ways: the radio group listens to a signal that only clicks send, while the tab bar reports every
 * change of tab and a flag mutes those made here. Handlers run inside GuardEvent.
 */
#include "platform/vcl/Groups.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/vcl/EventGuard.h"

namespace vcl {

namespace {
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner) {
    auto* old = Widget();
    auto* box = new QGroupBox;
    new QVBoxLayout(box);
    // Installed before the old widget is deleted, so Widget() does not point to a dead one.
    SetWidget(box);
    delete old;
    group_ = new QButtonGroup(box);
    group_->setExclusive(true);
    QObject::connect(group_, &QButtonGroup::idClicked, box, [this](int) { GuardEvent([this] { Click(); }); });
}

std::string TRadioGroup::Caption() const {
    return static_cast<QGroupBox*>(Widget())->title().toStdString();
}
void TRadioGroup::SetCaption(std::string_view caption) {
    static_cast<QGroupBox*>(Widget())->setTitle(Q(caption));
}

void TRadioGroup::AddItem(std::string_view text) {
    auto* b = new QRadioButton(Q(text));
    Widget()->layout()->addWidget(b);
    // The count before the insertion becomes the id: the first three items get 0, 1 and 2, so
    // button id and item index are the same number.
    group_->addButton(b, ItemCount());
}

int TRadioGroup::ItemCount() const {
    return static_cast<int>(group_->buttons().size());
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= ItemCount()) {
        if (QAbstractButton* b = group_->checkedButton()) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for this one step.
            group_->setExclusive(false);
            b->setChecked(false);
            group_->setExclusive(true);
        }
        return;
    }
    group_->button(index)->setChecked(true);
}

void TRadioGroup::UserClicks(int index) {
    if (QAbstractButton* b = group_->button(index)) b->click();
}

TTabControl::TTabControl(TComponent* owner) : TWinControl(owner) {
    auto* old = Widget();
    auto* bar = new QTabBar;
    SetWidget(bar);
    delete old;
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int) {
        if (!setting_ && OnChange) GuardEvent([this] { OnChange(this); });
    });
}

void TTabControl::AddTab(std::string_view caption) {
    // The first tab added becomes current by itself, moving the index from -1 to 0; the flag keeps
    // OnChange quiet about it.
    setting_ = true;
    static_cast<QTabBar*>(Widget())->addTab(Q(caption));
    setting_ = false;
}
int TTabControl::TabCount() const {
    return static_cast<QTabBar*>(Widget())->count();
}
int TTabControl::TabIndex() const {
    return static_cast<QTabBar*>(Widget())->currentIndex();
}
void TTabControl::SetTabIndex(int index) {
    setting_ = true;
    static_cast<QTabBar*>(Widget())->setCurrentIndex(index);
    setting_ = false;
}

}  // namespace vcl
