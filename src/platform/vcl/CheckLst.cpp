/*
 * Wraps a QListWidget whose items hold text, check state and an integer, so nothing has to be kept
 * in step beside the list. Qt's signals become OnClick and OnClickCheck, both run through
 * GuardEvent. Qt reports a changed item whoever changed it, so methods that alter items from code
 * raise settingCheck_ meanwhile to keep OnClickCheck quiet.
 */
#include "platform/vcl/CheckLst.h"

#include <QListWidget>

#include "platform/vcl/EventGuard.h"

namespace vcl {

namespace {
// Starts above Qt::UserRole, clear of the roles Qt uses for text and check state.
constexpr int ObjectRole = Qt::UserRole + 1;

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

TCheckListBox::TCheckListBox(TComponent* owner) : TWinControl(owner) {
    // The widget made by the base class is remembered first and deleted once the list has taken
    // its place.
    auto* old = Widget();
    auto* list = new QListWidget;
    SetWidget(list);
    delete old;
    // The list is also the context object, so the connection ends with it.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int) {
        GuardEvent([this] {
            if (OnClick) OnClick(this);
        });
    });
    QObject::connect(list, &QListWidget::itemChanged, list, [this](QListWidgetItem*) {
        if (settingCheck_) return;
        GuardEvent([this] {
            if (OnClickCheck) OnClickCheck(this);
        });
    });
}

QListWidget* TCheckListBox::List() const {
    return static_cast<QListWidget*>(Widget());
}

int TCheckListBox::ItemCount() const {
    return List()->count();
}

// Qt gives a null item for an index outside the list, which becomes an empty text here, 0 in
// ItemObject and false in Checked.
std::string TCheckListBox::Items(int index) const {
    QListWidgetItem* item = List()->item(index);
    return item ? item->text().toStdString() : std::string();
}

void TCheckListBox::SetItem(int index, std::string_view text) {
    if (QListWidgetItem* item = List()->item(index)) {
        settingCheck_ = true;
        item->setText(Q(text));
        settingCheck_ = false;
    }
}

std::intptr_t TCheckListBox::ItemObject(int index) const {
    QListWidgetItem* item = List()->item(index);
    return item ? static_cast<std::intptr_t>(item->data(ObjectRole).toLongLong()) : 0;
}

void TCheckListBox::AddItem(std::string_view text, std::intptr_t object, bool checked) {
    settingCheck_ = true;
    auto* item = new QListWidgetItem(Q(text));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(ObjectRole, QVariant::fromValue<qlonglong>(object));
    List()->addItem(item);
    settingCheck_ = false;
}

void TCheckListBox::ClearItems() {
    List()->clear();
}

bool TCheckListBox::Checked(int index) const {
    QListWidgetItem* item = List()->item(index);
    return item && item->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool v) {
    if (QListWidgetItem* item = List()->item(index)) {
        settingCheck_ = true;
        item->setCheckState(v ? Qt::Checked : Qt::Unchecked);
        settingCheck_ = false;
    }
}

int TCheckListBox::ItemIndex() const {
    return List()->currentRow();
}

void TCheckListBox::SetItemIndex(int index) {
    // An index outside the list clears the selection: with three items, 9 becomes -1.
    List()->setCurrentRow(index >= 0 && index < ItemCount() ? index : -1);
}

void TCheckListBox::Move(int from, int to) {
    const int n = ItemCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
    const bool current = ItemIndex() == from;
    QListWidgetItem* item = List()->takeItem(from);
    // `to` is the final position, counted with the item already taken out: moving 0 to 2 in A, B,
    // C leaves B, C, and inserting at 2 gives B, C, A.
    List()->insertItem(to, item);
    if (current) List()->setCurrentRow(to);
}

void TCheckListBox::UserToggles(int index) {
    // Leaves settingCheck_ down, so the change travels the same way as a mouse click.
    if (QListWidgetItem* item = List()->item(index))
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace vcl
