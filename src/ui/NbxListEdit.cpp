#include "ui/NbxListEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventGuard.h"
#include "platform/vcl/Forms.h"

namespace ui {

namespace {

constexpr int ObjectRole = Qt::UserRole + 1;

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Lines with a tab show their second part at the list's tab stop.
class TabDelegate : public QStyledItemDelegate {
  public:
    explicit TabDelegate(const TNbxListForEdit* list) : list_(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        const auto tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const QFontMetrics fm(o.font);
        // Dialog units: a quarter of the average width of the letters.
        const int unit =
            fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const int stop = std::max(1, list_->TabPos() * unit / 52 / 4);
        // A first part longer than the stop pushes the second to the next multiple of it.
        const QString first = text.left(tab);
        int x2 = stop;
        while (x2 < fm.horizontalAdvance(first) + 4)
            x2 += stop;
        const QRect r = o.rect.adjusted(3, 0, -2, 0);
        p->save();
        p->setPen(
            o.palette.color((o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(QRect(r.left(), r.top(), x2, r.height()), Qt::AlignVCenter | Qt::AlignLeft, first);
        p->drawText(QRect(r.left() + x2, r.top(), std::max(0, r.width() - x2), r.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, text.mid(tab + 1));
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), list_->ItemHeight());
    }

  private:
    const TNbxListForEdit* list_;
};

vcl::TBitmap ComboArrow() {
    QImage img(12, 12, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    const QPoint tri[] = {{2, 4}, {10, 4}, {6, 9}};
    p.drawPolygon(tri, 3);
    p.end();
    vcl::TBitmap bmp(0, 0);
    bmp.SetImage(img);
    return bmp;
}

}  // namespace

int IndexOfPrefixPart(const std::vector<std::string>& items, std::string_view text, char sepChar) {
    const QString t = Q(text);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string_view part = items[i];
        if (sepChar) part = part.substr(0, part.find(sepChar));
        if (Q(part).startsWith(t, Qt::CaseInsensitive)) return static_cast<int>(i);
    }
    return -1;
}

// --- TNbxListForEdit -------------------------------------------------------------------------------

TNbxListForEdit::TNbxListForEdit(vcl::TComponent* owner) : vcl::TWinControl(owner) {
    auto* l = new QListWidget;
    l->setFocusPolicy(Qt::NoFocus);  // the edit keeps the focus while its list is open
    l->setItemDelegate(new TabDelegate(this));
    l->itemDelegate()->setParent(l);
    l->setUniformItemSizes(true);
    l->resize(200, 100);
    l->hide();
    SetWidget(l);
    WatchWidget(l->viewport());  // the wheel turns reach the viewport
    TControl::SetVisible(false);
    // Qt calls these: what the edit's handlers throw goes to the exception display.
    QObject::connect(l, &QListWidget::itemClicked, l, [this] {
        vcl::GuardEvent([this] {
            if (OnItemClick) OnItemClick(this);
        });
        vcl::GuardEvent([this] { SetVisible(false); });  // the mouse-up hides the list, also after a failure
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] {
        vcl::GuardEvent([this] {
            if (OnItemDblClick) OnItemDblClick(this);
        });
    });
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(l, &QListWidget::customContextMenuRequested, l, [this, l](const QPoint& pos) {
        vcl::GuardEvent([&] {
            if (QListWidgetItem* item = l->itemAt(pos)) l->setCurrentItem(item);
            const QPoint g = l->viewport()->mapToGlobal(pos);
            if (OnContextMenu) OnContextMenu(g.x(), g.y());
        });
    });
}

TNbxListForEdit::~TNbxListForEdit() = default;

QListWidget* TNbxListForEdit::List() const {
    return static_cast<QListWidget*>(Widget());
}
int TNbxListForEdit::ItemCount() const {
    return List()->count();
}
std::string TNbxListForEdit::Item(int i) const {
    QListWidgetItem* it = List()->item(i);
    return it ? it->text().toStdString() : std::string();
}
std::intptr_t TNbxListForEdit::ItemObject(int i) const {
    QListWidgetItem* it = List()->item(i);
    return it ? static_cast<std::intptr_t>(it->data(ObjectRole).toLongLong()) : 0;
}
void TNbxListForEdit::SetItemObject(int i, std::intptr_t object) {
    if (QListWidgetItem* it = List()->item(i))
        it->setData(ObjectRole, QVariant::fromValue<qlonglong>(object));
}
void TNbxListForEdit::AddItem(std::string_view text, std::intptr_t object) {
    InsertItem(ItemCount(), text, object);
}
void TNbxListForEdit::InsertItem(int index, std::string_view text, std::intptr_t object) {
    auto* it = new QListWidgetItem(Q(text));
    it->setData(ObjectRole, QVariant::fromValue<qlonglong>(object));
    List()->insertItem(index, it);
}
void TNbxListForEdit::SetItem(int i, std::string_view text) {
    if (QListWidgetItem* it = List()->item(i)) it->setText(Q(text));
}
void TNbxListForEdit::DeleteItem(int i) {
    delete List()->takeItem(i);
}
void TNbxListForEdit::ClearItems() {
    List()->clear();
}
void TNbxListForEdit::Sort() {
    List()->sortItems(Qt::AscendingOrder);
}
int TNbxListForEdit::ItemIndex() const {
    return List()->currentRow();
}
void TNbxListForEdit::SetItemIndex(int index) {
    const QSignalBlocker block(List());
    List()->setCurrentRow(index < ItemCount() ? index : -1);
    if (index < 0) List()->clearSelection();
}
int TNbxListForEdit::ItemHeight() const {
    return std::max(QFontMetrics(List()->font()).height() + 2, 16);
}
void TNbxListForEdit::SetTabPos(int dialogUnits) {
    tabPos_ = dialogUnits;
    List()->viewport()->update();
}

void TNbxListForEdit::SetVisible(bool v) {
    if (v == Visible() && v == List()->isVisible()) return;
    if (v) {
        if (OnVisibleChanging) OnVisibleChanging(this);
        if (OnNeedPosSet) OnNeedPosSet(this);
    }
    TControl::SetVisible(v);
    List()->setVisible(v);
    if (v) List()->raise();
    if (OnVisibleChanged) OnVisibleChanged(this);
}

void TNbxListForEdit::SetInsideWindow(vcl::TWinControl* window) {
    QListWidget* l = List();
    const bool shown = l->isVisible();
    if (window) {
        SetParent(window);
        l->setWindowFlags(Qt::Widget);
    } else {
        SetParent(nullptr);
        l->setParent(nullptr);
        l->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    }
    l->setVisible(shown);
}

bool TNbxListForEdit::HandleEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (watched == Widget() || watched == List()->viewport())) {
        // A full notch moves the index by one item, not the view by three lines.
        wheel_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
        while (std::abs(wheel_) >= 120) {
            const bool up = wheel_ > 0;
            wheel_ += up ? -120 : 120;
            const int i = ItemIndex();
            if (up && i > 0) SetItemIndex(i - 1);
            if (!up && i < ItemCount() - 1) SetItemIndex(i + 1);
        }
        return true;
    }
    return vcl::TWinControl::HandleEvent(watched, event);
}

void TNbxListForEdit::MoveByKey(vcl::WORD key) {
    const int n = ItemCount();
    if (n == 0) return;
    const int page = std::max(1, List()->viewport()->height() / ItemHeight());
    int i = ItemIndex();
    switch (key) {
        case vcl::VK_UP:
            i = i < 0 ? 0 : std::max(0, i - 1);
            break;
        case vcl::VK_DOWN:
            i = i < 0 ? 0 : std::min(n - 1, i + 1);
            break;
        case vcl::VK_PRIOR:
            i = std::max(0, i - page);
            break;
        case vcl::VK_NEXT:
            i = std::min(n - 1, std::max(0, i) + page);
            break;
        case vcl::VK_HOME:
            i = 0;
            break;
        case vcl::VK_END:
            i = n - 1;
            break;
        default:
            return;
    }
    if (i == ItemIndex()) return;
    SetItemIndex(i);
    if (OnItemClick) OnItemClick(this);
}

// --- TNbxBaseListEdit --------------------------------------------------------------------------------

TNbxBaseListEdit::TNbxBaseListEdit(vcl::TComponent* owner) : TNbxBaseEdit(owner) {
    dropButton_ = new vcl::TSpeedButton(this);
    dropButton_->SetParent(this);
    dropButton_->SetGlyph(ComboArrow());
    dropButton_->Widget()->setCursor(Qt::ArrowCursor);
    dropButton_->Widget()->setFocusPolicy(Qt::NoFocus);
    dropButton_->OnClick = [this](vcl::TObject*) { ToggleList(); };
    list_ = new TNbxListForEdit(this);
    list_->SetColor(FocusedColor());
    list_->OnNeedPosSet = [this](vcl::TObject*) { PlaceList(); };
    list_->OnVisibleChanging = [this](vcl::TObject*) { ListAboutToShow(); };
    list_->OnVisibleChanged = [this](vcl::TObject*) { ListVisibleChanged(); };
    list_->OnItemClick = [this](vcl::TObject*) { ListItemClicked(); };
    list_->OnContextMenu = [this](int x, int y) { ShowContextMenu(x, y); };
    Line()->setMaxLength(32767);
    LayoutButton();
}

TNbxBaseListEdit::~TNbxBaseListEdit() = default;

void TNbxBaseListEdit::SetAlignment(vcl::TAlignment a) {
    SetTextAlignment(a);
}

void TNbxBaseListEdit::SetListBoxWidth(int v) {
    listBoxWidth_ = v;
    list_->SetWidth(vcl::ScaleBy96(v));
}

void TNbxBaseListEdit::SetStayInsideForm(bool v) {
    stayInsideForm_ = v;
    UpdateListBoxParent();
}

void TNbxBaseListEdit::UpdateListBoxParent() {
    vcl::TWinControl* outer = Parent();
    while (outer && outer->Parent())
        outer = outer->Parent();
    list_->SetInsideWindow(stayInsideForm_ ? outer : nullptr);
}

void TNbxBaseListEdit::SetDropDownButtonVisible(bool v) {
    dropDownButtonVisible_ = v;
    dropButton_->SetVisible(v);
    LayoutButton();
}

void TNbxBaseListEdit::LayoutButton() {
    int h = std::min(ClientHeight(), 18);
    const int top = ClientHeight() - h;
    h -= 1;  // single border
    dropButton_->SetBounds(ClientWidth() - h - 1, std::max(0, top / 2), h, h);
    Line()->setTextMargins(0, 0, dropDownButtonVisible_ ? h + 1 : 0, 0);
}

void TNbxBaseListEdit::SetBounds(int left, int top, int width, int height) {
    TNbxBaseEdit::SetBounds(left, top, width, height);
    if (dropButton_) LayoutButton();
}

void TNbxBaseListEdit::SetVisible(bool v) {
    TNbxBaseEdit::SetVisible(v);
    if (!v && list_) list_->SetVisible(false);
}

void TNbxBaseListEdit::SetReadOnly(bool v) {
    TNbxBaseEdit::SetReadOnly(v);
    dropButton_->SetEnabled(Enabled() && !v);
}

bool TNbxBaseListEdit::DroppedDown() const {
    return list_->Visible();
}

void TNbxBaseListEdit::SetDroppedDown(bool v) {
    if (v != DroppedDown()) ToggleList();
}

void TNbxBaseListEdit::ToggleList() {
    if (!list_->Parent() && stayInsideForm_) UpdateListBoxParent();
    list_->SetVisible(!list_->Visible());
}

void TNbxBaseListEdit::TakeSepText(const std::string& text) {
    if (sepTextToRightLabel_) SetLabelRightCaption(text);
    if (sepTextToHint_) {
        std::string hint = text;
        for (std::size_t at; (at = hint.find(" ¶ ")) != std::string::npos;)
            hint.replace(at, std::string(" ¶ ").size(), "\n");
        SetHint(hint);
    }
}

void TNbxBaseListEdit::PlaceList() {
    QWidget* edit = Widget();
    const int h = std::min(listBoxHeight_, list_->ItemHeight() * std::max(list_->ItemCount(), 2) + 4);
    const int w = vcl::ScaleBy96(listBoxWidth_);
    QRect r, limits;
    if (stayInsideForm_ && list_->Parent()) {
        QWidget* host = list_->Parent()->Widget();
        r = QRect(edit->mapTo(host, QPoint(0, 0)), edit->size());
        limits = host->rect();
    } else {
        r = QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        QScreen* screen = edit->screen();
        limits = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    }
    int top = r.bottom() + 1;
    if (top + h > limits.bottom() + 1 && r.top() - h >= 0) top = r.top() - h;
    int left = r.left();
    if (left + w > limits.right() + 1 && r.right() + 1 - w >= 0) left = r.right() + 1 - w;
    list_->Widget()->setGeometry(left, top, w, h);
}

void TNbxBaseListEdit::ListAboutToShow() {
    if (!list_->Visible() && OnDropDown) OnDropDown(this);
}

void TNbxBaseListEdit::ListVisibleChanged() {}

void TNbxBaseListEdit::ListMenuItemClicked(int menuIndex) {
    if (OnListMenuClick) OnListMenuClick(this, menuIndex, list_->ItemIndex());
}

void TNbxBaseListEdit::ListMenuClick(int menuIndex) {
    if (menuIndex >= 0 && menuIndex < static_cast<int>(listMenuItems_.size())) ListMenuItemClicked(menuIndex);
}

void TNbxBaseListEdit::ShowContextMenu(int x, int y) {
    if (listMenuItems_.empty()) return;
    QMenu menu;
    for (std::size_t i = 0; i < listMenuItems_.size(); ++i)
        menu.addAction(Q(listMenuItems_[i]))->setData(static_cast<int>(i));
    if (QAction* a = menu.exec(QPoint(x, y))) ListMenuClick(a->data().toInt());
}

void TNbxBaseListEdit::KeyPress(char32_t& key) {
    if (key == U'\r') return;  // Enter belongs to the dialog
    TNbxBaseEdit::KeyPress(key);
}

void TNbxBaseListEdit::KeyDown(vcl::WORD& key, vcl::TShiftState shift) {
    if ((key == vcl::VK_RETURN && !ReadOnly()) || key == vcl::VK_ESCAPE) {
        if (list_->Visible()) {
            list_->SetVisible(false);
            key = 0;
        }
        return;
    }
    if ((shift & vcl::ssAlt) && key == vcl::VK_DOWN) {
        if (!ReadOnly() && !list_->Visible()) ToggleList();
        key = 0;
        return;
    }
    switch (key) {
        case vcl::VK_PRIOR:
        case vcl::VK_NEXT:
        case vcl::VK_END:
        case vcl::VK_HOME:
        case vcl::VK_UP:
        case vcl::VK_DOWN:
            if (!ReadOnly()) {
                list_->MoveByKey(key);
                Line()->selectAll();
            }
            key = 0;
            return;
        default:
            break;
    }
    TNbxBaseEdit::KeyDown(key, shift);
}

void TNbxBaseListEdit::DoExit() {
    list_->SetVisible(false);
    TNbxBaseEdit::DoExit();
}

bool TNbxBaseListEdit::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == Widget() && event->type() == QEvent::MouseButtonDblClick && !ReadOnly() &&
        dropDownButtonVisible_) {
        ToggleList();
        if (!list_->Visible()) Line()->selectAll();
        return true;
    }
    if (watched == Widget() && event->type() == QEvent::Resize) LayoutButton();
    return TNbxBaseEdit::HandleEvent(watched, event);
}

// --- TNbxListEdit ----------------------------------------------------------------------------------------

TNbxListEdit::TNbxListEdit(vcl::TComponent* owner) : TNbxBaseListEdit(owner) {
    ListBox()->OnItemDblClick = [this](vcl::TObject*) {
        if (CanFocus()) SetFocus();
        ListBox()->SetVisible(false);
        Line()->selectAll();
    };
}

std::vector<std::string> TNbxListEdit::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < ListBox()->ItemCount(); ++i)
        items.push_back(ListBox()->Item(i));
    return items;
}

void TNbxListEdit::SetItems(const std::vector<std::string>& items) {
    ListBox()->ClearItems();
    for (const std::string& s : items)
        ListBox()->AddItem(s);
    if (sorted_) ListBox()->Sort();
}

void TNbxListEdit::AddItem(std::string_view item) {
    ListBox()->AddItem(item);
    if (sorted_) ListBox()->Sort();
}

void TNbxListEdit::SetSorted(bool v) {
    sorted_ = v;
    if (v) ListBox()->Sort();
}

int TNbxListEdit::ItemIndex() const {
    return ListBox()->ItemIndex();
}

void TNbxListEdit::SetItemIndex(int index) {
    ListBox()->SetItemIndex(index);
    settingIndex_ = true;
    ListItemClicked();
    settingIndex_ = false;
}

void TNbxListEdit::ShowItem(int index) {
    const std::string item = ListBox()->Item(index);
    if (separateText_ && separateChar_) {
        const auto at = item.find(separateChar_);
        ShowText(Q(item.substr(0, at)));
        TakeSepText(at == std::string::npos ? std::string() : item.substr(at + 1));
    } else {
        ShowText(Q(item));
    }
}

void TNbxListEdit::ListItemClicked() {
    const int i = ListBox()->ItemIndex();
    if (i < 0)
        ShowText(QString());
    else
        ShowItem(i);
    if (settingIndex_) return;
    ChangedByUser();
    if (autoComplete_)
        Line()->setSelection(static_cast<int>(QText().size()), -static_cast<int>(QText().size()));
    else
        Line()->setCursorPosition(static_cast<int>(QText().size()));
}

void TNbxListEdit::ListVisibleChanged() {
    if (ListBox()->Visible()) ListBox()->SetItemIndex(IndexOfPrefixPart(Items(), Text(), separateChar_));
}

void TNbxListEdit::DoEnter() {
    TNbxBaseListEdit::DoEnter();
    if (dropDownOnEnter_ && !ReadOnly() && !DroppedDown()) ToggleList();
}

void TNbxBaseListEdit::CompletingInput(TInput kind, char32_t key) {
    const int start = SelStart(), len = SelLength();
    if (kind == TInput::Char && key == 8) {
        if (start > 0 && len > 0) SetSel(start - 1, len + 1);
    } else if (kind == TInput::Char && len == 0) {
        SetSel(start, static_cast<int>(QText().size()) - start);
    }
    DefaultInput(kind, key);
}

void TNbxBaseListEdit::DefaultInput(TInput kind, char32_t key) {
    switch (kind) {
        case TInput::Char:
            DefaultChar(key);
            break;
        case TInput::Delete:
            DefaultDelete();
            break;
        case TInput::Paste:
            DefaultPaste();
            break;
    }
}

void TNbxListEdit::Input(TInput kind, char32_t key) {
    if (ReadOnly()) return;
    const QString oldText = QText();
    const int oldStart = SelStart(), oldLen = SelLength();
    if (autoComplete_)
        CompletingInput(kind, key);
    else
        DefaultInput(kind, key);
    if (autoComplete_) {
        const QString typed = QText();
        if (!typed.isEmpty() || !emptyAllowed_) {
            const int idx = IndexOfPrefixPart(Items(), typed.toStdString(), separateChar_);
            if (idx < 0) {
                if (!newItemsAllowed_) {
                    vcl::MessageBeep();
                    ShowText(oldText);
                    SetSel(oldStart, oldLen);
                    return;
                }
                ListBox()->SetItemIndex(-1);
            } else {
                ListBox()->SetItemIndex(idx);
                const int n = static_cast<int>(typed.size());
                ShowItem(idx);
                SetSel(n, static_cast<int>(QText().size()) - n);
            }
        } else {
            ListBox()->SetItemIndex(-1);
        }
    }
    ChangedByUser();
}

}  // namespace ui
