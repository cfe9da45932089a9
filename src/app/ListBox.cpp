/*
 * Wraps a single-selection QListWidget as a list box with UTF-8 strings and zero-based indexes,
 * where -1 means no entry. Mouse input takes two paths: the itemClicked signal calls OnClick,
 * while HandleEvent turns presses and double clicks on the viewport into MouseDown and OnDblClick.
 * Callers see coordinates relative to the whole widget, which are mapped to and from the viewport
 * here.
 */
#include "app/ListBox.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QMouseEvent>

namespace app {

TListBox::TListBox(vcl::TComponent* owner) : vcl::TWinControl(owner) {
    auto* l = new QListWidget;
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    SetWidget(l);
    WatchWidget(l->viewport());  // the mouse events of the items arrive there
    // With the widget as context object, the connection ends when the widget is destroyed.
    QObject::connect(l, &QListWidget::itemClicked, l, [this] {
        if (OnClick) OnClick(this);
    });
}

QListWidget* TListBox::List() const {
    return static_cast<QListWidget*>(Widget());
}

int TListBox::Count() const {
    return List()->count();
}

std::string TListBox::Items(int index) const {
    // item returns null for an index out of range, which yields an empty string.
    const QListWidgetItem* item = List()->item(index);
    return item ? item->text().toStdString() : std::string();
}

std::vector<std::string> TListBox::AllItems() const {
    std::vector<std::string> out;
    for (int i = 0; i < Count(); ++i)
        out.push_back(Items(i));
    return out;
}

int TListBox::Add(std::string_view text) {
    List()->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return Count() - 1;
}

void TListBox::Delete(int index) {
    // takeItem hands over ownership, so the item must be deleted here. For a bad index it returns
    // null, and the delete does nothing.
    delete List()->takeItem(index);
}

void TListBox::Clear() {
    List()->clear();
}

int TListBox::ItemIndex() const {
    // Asks for the selection and not for the current row, since Qt can keep a current row that is
    // not selected.
    const auto selected = List()->selectedItems();
    return selected.isEmpty() ? -1 : List()->row(selected.front());
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) {
        List()->clearSelection();
        List()->setCurrentRow(-1);
        return;
    }
    List()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

int TListBox::ItemAtPos(int x, int y) const {
    const QPoint p = List()->viewport()->mapFrom(List(), QPoint(x, y));
    const QListWidgetItem* item = List()->itemAt(p);
    return item ? List()->row(item) : -1;
}

vcl::TPoint TListBox::ItemPos(int index) const {
    const QListWidgetItem* item = List()->item(index);
    if (!item) return {-1, -1};
    const QPoint p = List()->viewport()->mapTo(List(), List()->visualItemRect(item).center());
    return {p.x(), p.y()};
}

void TListBox::SetFixedPitch(bool fixed) {
    List()->setFont(fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont());
}

void TListBox::MouseClick(vcl::TMouseButton button, int x, int y) {
    MouseDown(button, button == vcl::TMouseButton::mbRight ? vcl::ssRight : vcl::ssLeft, x, y);
}

void TListBox::DoubleClick() {
    if (OnDblClick) OnDblClick(this);
}

bool TListBox::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == List()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint p = List()->viewport()->mapTo(List(), me->position().toPoint());
            // Any button other than the right one is passed on as the left one.
            MouseClick(
                me->button() == Qt::RightButton ? vcl::TMouseButton::mbRight : vcl::TMouseButton::mbLeft,
                p.x(), p.y());
            // False leaves the press to the list itself, which still has to update the selection.
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            DoubleClick();
            return false;
        }
    }
    return vcl::TWinControl::HandleEvent(watched, event);
}

}  // namespace app
