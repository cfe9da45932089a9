/*
 * Puts a QListWidget behind a list box whose items carry an integer besides their text. The Qt
 * widget holds the items and the current row, so queries read it directly; only the nesting depth
 * of updates is kept here. A change of the current row reaches OnClick even when code made it.
 */
#include "platform/vcl/ListBox.h"

#include <QListWidget>

#include "platform/vcl/EventGuard.h"

namespace vcl {

namespace {
constexpr int ObjectRole = Qt::UserRole + 1;
}  // namespace

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner) {
    auto* old = Widget();
    auto* list = new QListWidget;
    SetWidget(list);
    delete old;
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int) {
        GuardEvent([this] {
            if (OnClick) OnClick(this);
        });
    });
}

QListWidget* TCustomListBox::List() const {
    return static_cast<QListWidget*>(Widget());
}

int TCustomListBox::Count() const {
    return List()->count();
}

std::string TCustomListBox::Items(int index) const {
    QListWidgetItem* item = List()->item(index);
    return item ? item->text().toStdString() : std::string();
}

std::intptr_t TCustomListBox::Objects(int index) const {
    QListWidgetItem* item = List()->item(index);
    // An item added without an object also yields 0, so the result alone does not reveal an index
    // outside the list.
    return item ? static_cast<std::intptr_t>(item->data(ObjectRole).toLongLong()) : 0;
}

int TCustomListBox::AddItem(std::string_view text, std::intptr_t object) {
    auto* item = new QListWidgetItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    item->setData(ObjectRole, QVariant::fromValue<qlonglong>(object));
    // The list widget takes ownership of the item.
    List()->addItem(item);
    return Count() - 1;
}

void TCustomListBox::Clear() {
    List()->clear();
}

int TCustomListBox::IndexOfObject(std::intptr_t object) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object) return i;
    return -1;
}

int TCustomListBox::ItemIndex() const {
    return List()->currentRow();
}

void TCustomListBox::SetItemIndex(int index) {
    // Any index outside the list becomes -1, which leaves no current row.
    List()->setCurrentRow(index >= 0 && index < Count() ? index : -1);
}

void TCustomListBox::BeginUpdate() {
    if (updateCount_++ == 0) List()->setUpdatesEnabled(false);
}

void TCustomListBox::EndUpdate() {
    // Begin, Begin, End, End counts 1, 2, 1, 0 and repaints at the last step. The test for > 0
    // keeps a surplus EndUpdate from driving the count negative.
    if (updateCount_ > 0 && --updateCount_ == 0) List()->setUpdatesEnabled(true);
}

}  // namespace vcl
