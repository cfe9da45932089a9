/*
 * Builds the ribbon's widgets from a tree of pages, groups and entries that outlives them. Adding
 * or deleting a page or group calls Changed, which disposes of the page widgets and makes them
 * anew in Rebuild, unless an update or a rebuild is running. Entries subscribe to their action and
 * refresh their widget when it reports a change; clicks go the other way, from the widget through
 * the entry to the action. Actions are not owned, so each is held with a life token that is tested
 * before use. Docked controls are borrowed and must leave the bar's widgets before those are
 * deleted.
 */
#include "platform/ribbon/Ribbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/rtl/Text.h"
#include "platform/vcl/EventGuard.h"

namespace ribbon {

namespace {
// A string_view need not end in a zero, so its length is passed along.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
// The #rrggbb form, as the style sheets below need it.
QString ColourName(vcl::TColor c) {
    return vcl::ToQColor(c).name();
}
// Pixels. The page stack is 26 higher, so 92, and the whole bar starts at 142; a large button
// takes at least 62 and a full separator 60.
constexpr int kLargeHeight = 66;
}  // namespace

// A widget of the bar goes later, not at once: the click that rebuilt the bar may still be
// running in one of its buttons.
void DisposeWidget(QWidget* w) {
    // Null is accepted: pages and groups that were not built yet have no widget.
    if (!w) return;
    w->hide();
    // Without a parent the widget leaves its layout or the stack right away, although it is
    // deleted only when control is back in the event loop.
    w->setParent(nullptr);
    w->deleteLater();
}

// --- Entries ---------------------------------------------------------------------------------

TRibbonEntry::~TRibbonEntry() {
    // The subscribed handler holds a plain pointer to this entry, so it must be gone before the
    // entry is. When the action has ended there is nothing left to unsubscribe from.
    if (TAction* a = Action(); a && subscription_) a->Unsubscribe(subscription_);
    subscription_ = 0;
    // The docked control goes back where it came from, hidden, before the group's widget goes.
    if (control_) {
        control_->hide();
        control_->setParent(controlHome_.data());
    }
}

TAction* TRibbonEntry::Action() const {
    // Hands the plain pointer out only while the action's life token holds, so callers test for
    // null before they use it.
    return actionLife_.expired() ? nullptr : action_;
}

void TRibbonEntry::SetAction(TAction* action) {
    // Cuts the tie to the old action. The new one is not subscribed here but in BuildEntry, when
    // the entry's widget is next made.
    if (TAction* a = Action(); a && subscription_) a->Unsubscribe(subscription_);
    subscription_ = 0;
    action_ = action;
    actionLife_ = action ? action->Life() : std::weak_ptr<void>();
}

std::string TRibbonEntry::ShownCaption() const {
    // HasCaption decides, not the text: with it set, an empty Caption hides the caption of the
    // action.
    if (HasCaption) return Caption;
    TAction* a = Action();
    return a ? a->Caption() : std::string();
}

void TRibbonEntry::SetControl(vcl::TControl* control) {
    control_ = control ? control->Widget() : nullptr;
    // The home has to be read before the control is docked; after BuildEntry its parent is a box
    // of the bar.
    controlHome_ = control_ ? control_->parentWidget() : nullptr;
}

TRibbonEntry* TRibbonEntry::AddSubEntry(TEntryKind kind) {
    SubEntries.push_back(std::make_unique<TRibbonEntry>(kind));
    // No rebuild is asked for, since a sub-entry gets no widget of its own: FillMenu reads the
    // list each time the menu opens.
    SubEntries.back()->bar_ = bar_;
    return SubEntries.back().get();
}

// Check boxes, buttons, menu items and key tips all end here. A drop-down entry runs OnDropDown
// and leaves its action alone, the other button types execute the action.
void TRibbonEntry::Click() {
    if (ButtonType == TButtonType::DropDown) {
        // The handler may free this entry: it runs on a copy.
        if (std::function<void(TRibbonEntry*)> handler = OnDropDown) handler(this);
        return;
    }
    // Stays the last step: the command may rebuild the bar and free this entry.
    if (TAction* a = Action()) a->Execute();
}

// --- Groups and pages --------------------------------------------------------------------------

TRibbonGroup::TRibbonGroup(TRibbonPage* page, std::string_view caption) : Caption(caption), page_(page) {}

TRibbonGroup::~TRibbonGroup() {
    // The entries go first because their destructors take docked controls out of the frame; a
    // control still inside would be deleted along with it.
    entries_.clear();
    DisposeWidget(widget_.data());
}

TAction* TRibbonGroup::DialogAction() const {
    return dialogLife_.expired() ? nullptr : dialogAction_;
}

void TRibbonGroup::SetDialogAction(TAction* action) {
    dialogAction_ = action;
    dialogLife_ = action ? action->Life() : std::weak_ptr<void>();
}

// The pointer stays valid when further entries follow, as the list owns them one by one; it ends
// with Clear or with the group. Unless an update is running, the bar is rebuilt before the caller
// can fill the entry in, so fields set afterwards wait for the next rebuild or refresh.
TRibbonEntry* TRibbonGroup::AddEntry(TEntryKind kind) {
    entries_.push_back(std::make_unique<TRibbonEntry>(kind));
    entries_.back()->bar_ = page_->Bar();
    page_->Bar()->Changed();
    return entries_.back().get();
}

void TRibbonGroup::Clear() {
    entries_.clear();
    page_->Bar()->Changed();
}

TRibbonPage::TRibbonPage(TRibbonBar* bar, std::string_view caption) : Caption(caption), bar_(bar) {}

TRibbonGroup* TRibbonPage::AddGroup(std::string_view caption) {
    groups_.push_back(std::make_unique<TRibbonGroup>(this, caption));
    bar_->Changed();
    return groups_.back().get();
}

void TRibbonPage::DeleteGroup(TRibbonGroup* group) {
    auto it =
        std::find_if(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; });
    // A group of another page is not found here, and nothing is rebuilt for it.
    if (it == groups_.end()) return;
    // The group's destructor sends docked controls home and disposes of the frame. The caller's
    // pointer is dead from here on.
    groups_.erase(it);
    bar_->Changed();
}

// --- The bar ------------------------------------------------------------------------------------

TRibbonBar::TRibbonBar(vcl::TComponent* owner) : vcl::TWinControl(owner) {
    // These rows stay for the life of the bar. Rebuild replaces the tabs and pages, and the quick
    // access and corner layouts are emptied and filled again.
    auto* root = new QWidget;
    auto* v = new QVBoxLayout(root);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    topRow_ = new QWidget(root);
    auto* top = new QHBoxLayout(topRow_);
    top->setContentsMargins(2, 1, 2, 1);
    top->setSpacing(2);
    appButton_ = new QToolButton(topRow_);
    appButton_->setAutoRaise(true);
    appButton_->setObjectName("RibbonAppButton");
    QObject::connect(appButton_, &QToolButton::clicked, appButton_,
                     [this] { vcl::GuardEvent([this] { PopupAppMenu(); }); });
    top->addWidget(appButton_);
    qatLayout_ = new QHBoxLayout;
    qatLayout_->setSpacing(1);
    top->addLayout(qatLayout_);
    top->addStretch(1);
    textLabel_ = new QLabel(topRow_);
    top->addWidget(textLabel_);
    v->addWidget(topRow_);

    auto* tabRow = new QWidget(root);
    auto* tr = new QHBoxLayout(tabRow);
    tr->setContentsMargins(2, 0, 2, 0);
    tr->setSpacing(2);
    tabs_ = new QTabBar(tabRow);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [this](int i) {
        // Rebuild and SetActivePage move the tabs themselves. Without this test, the removal of
        // the tabs during a rebuild would overwrite active_, down to -1 with the last one.
        if (rebuilding_) return;
        vcl::GuardEvent([this, i] {
            active_ = i;
            // The index is -1 when no tab is current, and a page has no widget until BuildPage has
            // run for it.
            if (i >= 0 && i < PageCount() && pages_[static_cast<std::size_t>(i)]->Widget())
                stack_->setCurrentWidget(pages_[static_cast<std::size_t>(i)]->Widget());
        });
    });
    QObject::connect(tabs_, &QTabBar::customContextMenuRequested, tabs_, [this](const QPoint& pos) {
        vcl::GuardEvent([this, pos] {
            // Gives -1 for a spot beside the tabs; both handlers get that value as it is.
            const int idx = tabs_->tabAt(pos);
            if (ContextMenuAllowed && !ContextMenuAllowed(idx)) return;
            if (!OnContextMenu) return;
            auto* m = new QMenu(Widget());
            // Deletes the menu once it closes. An empty menu is not opened and so cannot close,
            // which is why it is deleted by hand below.
            m->setAttribute(Qt::WA_DeleteOnClose);
            OnContextMenu(*m, idx);
            if (m->isEmpty())
                delete m;
            else
                m->popup(tabs_->mapToGlobal(pos));
        });
    });
    tr->addWidget(tabs_);
    tr->addStretch(1);
    cornerLayout_ = new QHBoxLayout;
    cornerLayout_->setSpacing(1);
    tr->addLayout(cornerLayout_);
    helpButton_ = new QToolButton(tabRow);
    helpButton_->setAutoRaise(true);
    helpButton_->setText("?");
    helpButton_->setObjectName("RibbonHelpButton");
    helpButton_->hide();
    QObject::connect(helpButton_, &QToolButton::clicked, helpButton_, [this] {
        vcl::GuardEvent([this] {
            if (OnHelp) OnHelp();
        });
    });
    tr->addWidget(helpButton_);
    v->addWidget(tabRow);

    stack_ = new QStackedWidget(root);
    // One height for all pages, so a switch between them does not move what lies below the bar.
    stack_->setFixedHeight(kLargeHeight + 26);
    v->addWidget(stack_);
    SetWidget(root);
    SetHeight(kLargeHeight + 26 + 50);
    // Comes last, since the first Rebuild writes to the tabs, the stack, the buttons, the label
    // and the root widget set just above.
    Changed();
}

TRibbonBar::~TRibbonBar() {
    life_.reset();
    // The handlers of the widgets hold plain pointers to entries, so the widgets are disposed of
    // before the pages free those entries.
    ReleaseWidgets();
    pages_.clear();
}

int TRibbonBar::IndexOfPage(const TRibbonPage* page) const {
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[static_cast<std::size_t>(i)].get() == page) return i;
    return -1;
}

TRibbonPage* TRibbonBar::AddPage(std::string_view caption) {
    pages_.push_back(std::make_unique<TRibbonPage>(this, caption));
    // The first page becomes the active one; later pages leave the choice alone.
    if (active_ < 0) active_ = 0;
    Changed();
    return pages_.back().get();
}

void TRibbonBar::DeletePage(TRibbonPage* page) {
    const int i = IndexOfPage(page);
    if (i < 0) return;
    // The widgets go first, so no docked control is freed with them.
    ReleaseWidgets();
    pages_.erase(pages_.begin() + i);
    // With three pages and active_ 2, a deletion leaves two pages and active_ 1. Deleting the only
    // page gives -1, for which ActivePage returns nullptr.
    if (active_ >= PageCount()) active_ = PageCount() - 1;
    Changed();
}

TRibbonPage* TRibbonBar::ActivePage() const {
    return active_ >= 0 && active_ < PageCount() ? pages_[static_cast<std::size_t>(active_)].get() : nullptr;
}

void TRibbonBar::SetActivePage(TRibbonPage* page) {
    const int i = IndexOfPage(page);
    if (i < 0) return;
    active_ = i;
    // During an update the index alone is kept; the Rebuild at its end selects the tab and the
    // page from it.
    if (updating_ || rebuilding_) return;
    // Silences the tab bar's handler while the tab moves; the stack is switched below instead.
    rebuilding_ = true;
    tabs_->setCurrentIndex(i);
    rebuilding_ = false;
    if (page->Widget()) stack_->setCurrentWidget(page->Widget());
}

void TRibbonBar::EndUpdate() {
    // Updates nest, and the outermost end rebuilds. A surplus call at 0 does nothing, so the
    // counter cannot go negative.
    if (updating_ > 0 && --updating_ == 0) Changed();
}

void TRibbonBar::Changed() {
    // Rebuild holds rebuilding_ while it runs, so a change made from within it does not start a
    // second rebuild inside the first.
    if (updating_ == 0 && !rebuilding_) Rebuild();
}

TAction* TRibbonBar::Recent(int i) const {
    // An index outside the list throws, while an action that has ended gives nullptr.
    return recent_.at(static_cast<std::size_t>(i)).Action();
}

void TRibbonBar::InsertRecent(int index, TAction* action) {
    if (!action) return;
    TQuickAccessEntry e;
    e.action = action;
    e.life = action->Life();
    // Out of range is moved to the nearest end: with two commands, 9 appends and -1 inserts in
    // front. A command that is in the list already is added again. Nothing is redrawn, as
    // PopupAppMenu reads the list at each opening.
    index = std::clamp(index, 0, RecentCount());
    recent_.insert(recent_.begin() + index, e);
}

void TRibbonBar::RemoveRecent(int index) {
    if (index >= 0 && index < RecentCount()) recent_.erase(recent_.begin() + index);
}

void TRibbonBar::ClearRecent() {
    recent_.clear();
}

void TRibbonBar::AddQuickAccess(TAction* action, bool visible) {
    if (!action) return;
    TQuickAccessEntry e;
    e.action = action;
    e.life = action->Life();
    e.Visible = visible;
    AddQuickAccessEntry(e);
}

void TRibbonBar::AddQuickAccessGroup(std::string_view caption, bool visible) {
    TQuickAccessEntry e;
    // Without an action the entry stands for a group. BuildQuickAccess gives it a menu that looks
    // the caption up when it opens, so the group may be added to the bar later.
    e.GroupCaption = std::string(caption);
    e.Visible = visible;
    AddQuickAccessEntry(e);
}

void TRibbonBar::AddQuickAccessEntry(const TQuickAccessEntry& entry) {
    qat_.push_back(entry);
    BuildQuickAccess();
}

void TRibbonBar::RemoveQuickAccess(int i) {
    if (i < 0 || i >= QuickAccessCount()) return;
    qat_.erase(qat_.begin() + i);
    BuildQuickAccess();
}

void TRibbonBar::ClearQuickAccess() {
    qat_.clear();
    BuildQuickAccess();
}

void TRibbonBar::PopupAppMenu() {
    // Made anew for each opening, so it shows the captions and states that the actions have now.
    auto* m = new QMenu(Widget());
    m->setObjectName("RibbonAppMenu");
    m->setAttribute(Qt::WA_DeleteOnClose);
    auto add = [m](TAction* a) {
        // Covers commands that have ended as well as hidden ones: both are left out rather than
        // greyed.
        if (!a || !a->Visible()) return;
        QAction* qa = m->addAction(Q(a->Caption()));
        qa->setEnabled(a->Enabled());
        // The item is chosen after this function has returned, and the action may have ended by
        // then. The plain pointer is therefore used only after the token was tested.
        std::weak_ptr<void> life = a->Life();
        QObject::connect(qa, &QAction::triggered, m, [a, life] {
            vcl::GuardEvent([&] {
                if (!life.expired()) a->Execute();
            });
        });
    };
    for (const TQuickAccessEntry& e : AppMenuCommands)
        add(e.Action());
    if (AppMenuListsCommands && !recent_.empty()) {
        m->addSection("Zuletzt verwendete Befehle");
        for (const TQuickAccessEntry& e : recent_)
            add(e.Action());
    }
    // The section title does not count as content, so a menu whose recent commands are all hidden
    // is empty too.
    if (m->isEmpty()) {
        delete m;
        return;
    }
    m->popup(appButton_->mapToGlobal(QPoint(0, appButton_->height())));
}

void TRibbonBar::SetCornerButton(int index, std::string_view caption, const QImage& picture,
                                 std::string_view hint, std::function<void()> onClick) {
    // There are three places, 0 to 2, and another index is ignored. Setting a place in use
    // replaces its content.
    if (index < 0 || index > 2) return;
    Corner& c = corners_[index];
    c.caption = std::string(caption);
    c.hint = std::string(hint);
    c.picture = picture;
    c.onClick = std::move(onClick);
    // Marks the place as taken, because caption, picture and handler may each be empty.
    c.used = true;
    BuildCorner();
}

void TRibbonBar::RemoveCornerButton(int index) {
    if (index < 0 || index > 2 || !corners_[index].used) return;
    corners_[index] = Corner{};
    BuildCorner();
}

QToolButton* TRibbonBar::CornerButton(int index) const {
    return index >= 0 && index <= 2 ? corners_[index].button.data() : nullptr;
}

void TRibbonBar::SetColours(const TRibbonColours& colours) {
    colours_ = colours;
    Changed();
}

void TRibbonBar::SetRibbonText(std::string_view text) {
    text_ = std::string(text);
    Changed();
}

void TRibbonBar::SetDocumentName(std::string_view name) {
    documentName_ = std::string(name);
    Changed();
}

TRibbonEntry* TRibbonBar::FindEntry(const std::function<bool(TRibbonEntry*)>& pred) const {
    // Searches depth first: an entry is tested before its sub-entries, and these before its next
    // sibling. Pages and groups are taken in their order, hidden pages included, and the first
    // match ends the search. A std::function is needed here as the lambda calls itself.
    std::function<TRibbonEntry*(const std::vector<std::unique_ptr<TRibbonEntry>>&)> walk =
        [&](const std::vector<std::unique_ptr<TRibbonEntry>>& list) -> TRibbonEntry* {
        for (const auto& e : list) {
            if (pred(e.get())) return e.get();
            if (TRibbonEntry* sub = walk(e->SubEntries)) return sub;
        }
        return nullptr;
    };
    for (const auto& p : pages_)
        for (const auto& g : p->groups_)
            if (TRibbonEntry* e = walk(g->entries_)) return e;
    return nullptr;
}

// Looks at the groups' own entries and not at sub-entries, since BuildEntry docks controls for the
// former alone. The entry parameter may be null, and it is left untouched when nothing is found.
TRibbonGroup* TRibbonBar::FindGroupWithControl(const QWidget* control, TRibbonEntry** entry) const {
    if (!control) return nullptr;
    for (const auto& p : pages_)
        for (const auto& g : p->groups_)
            for (const auto& e : g->entries_)
                if (e->Kind == TEntryKind::Control && e->ControlWidget() == control) {
                    if (entry) *entry = e.get();
                    return g.get();
                }
    return nullptr;
}

bool TRibbonBar::CanClose() const {
    if (!Widget()) return true;
    // An open menu holds the bar back: its items have handlers with plain pointers to entries,
    // which would go with the bar. The search covers menus at any depth below the root, so those
    // of the buttons count too.
    for (QMenu* m : Widget()->findChildren<QMenu*>())
        if (m->isVisible()) return false;
    return true;
}

// --- Key tips ------------------------------------------------------------------------------------

void TRibbonBar::ShowKeyTips() {
    // Makes a repeated call harmless, which PressKeyTip relies on to show the tips of a page it
    // has just switched to.
    HideKeyTips();
    QWidget* root = Widget();
    auto tip = [&](const std::string& text, QWidget* over, const QRect& rect) {
        if (text.empty() || !over || !over->isVisibleTo(root)) return;
        auto* l = new QLabel(Q(rtl::UpperCase(text)), root);
        l->setObjectName("RibbonKeyTip");
        l->setStyleSheet("QLabel{background:#fdfdd8;border:1px solid #707070;padding:0 2px;}");
        // The label's size must be known before it can be centred below.
        l->adjustSize();
        // Centres the label on the lower edge. For a button of 60 by 22 and a label of 12 by 16,
        // the centre is at 29 and the bottom at 21, so the label goes to 23, 13 within the button,
        // which is then mapped to the root.
        const QPoint at =
            over->mapTo(root, QPoint(rect.center().x() - l->width() / 2, rect.bottom() - l->height() / 2));
        l->move(at);
        l->show();
        l->raise();
        keyTipLabels_.emplace_back(l);
    };
    tip(AppMenuKeyTip, appButton_, appButton_->rect());
    // A page's index serves as its tab's index, as Rebuild adds a tab for every page.
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[static_cast<std::size_t>(i)]->Visible)
            tip(pages_[static_cast<std::size_t>(i)]->KeyTip, tabs_, tabs_->tabRect(i));
    // Other pages are not on show, so only the active page's entries get tips.
    if (TRibbonPage* p = ActivePage())
        for (const auto& g : p->groups_)
            for (const auto& e : g->entries_)
                if (e->Widget()) tip(e->KeyTip, e->Widget(), e->Widget()->rect());
}

void TRibbonBar::HideKeyTips() {
    for (auto& l : keyTipLabels_)
        delete l.data();
    keyTipLabels_.clear();
}

bool TRibbonBar::PressKeyTip(std::string_view key) {
    if (!KeyTipsShown() || key.empty()) return false;
    // Both sides are put in upper case, so "h" finds the tip "H". The application menu is tried
    // first, then the visible pages, then the active page's entries; a key given to both a page
    // and an entry selects the page.
    const std::string k = rtl::UpperCase(key);
    if (!AppMenuKeyTip.empty() && rtl::UpperCase(AppMenuKeyTip) == k) {
        HideKeyTips();
        PopupAppMenu();
        return true;
    }
    for (int i = 0; i < PageCount(); ++i) {
        TRibbonPage* p = pages_[static_cast<std::size_t>(i)].get();
        if (p->Visible && !p->KeyTip.empty() && rtl::UpperCase(p->KeyTip) == k) {
            SetActivePage(p);
            // The tips stay on, now for the entries of the new page. With "H" on a page and "1" on
            // one of its entries, pressing H and then 1 clicks that entry.
            ShowKeyTips();
            return true;
        }
    }
    if (TRibbonPage* p = ActivePage())
        for (const auto& g : p->groups_)
            for (const auto& e : g->entries_)
                if (!e->KeyTip.empty() && rtl::UpperCase(e->KeyTip) == k) {
                    // The tips go before the click, and the function returns right after it: the
                    // command may free the very groups these loops run over.
                    HideKeyTips();
                    e->Click();
                    return true;
                }
    return false;
}

// --- Widgets ---------------------------------------------------------------------------------------

void TRibbonBar::ReleaseWidgets() {
    // Parts the tree from its widgets but keeps the tree itself, ready for the next Rebuild. The
    // tips go too, as they sit over buttons that are about to disappear.
    HideKeyTips();
    std::function<void(TRibbonEntry*)> release = [&](TRibbonEntry* e) {
        // From here until BuildEntry subscribes again, a change of the action must not reach an
        // entry whose widget is on its way out.
        if (TAction* a = e->Action(); a && e->subscription_) a->Unsubscribe(e->subscription_);
        e->subscription_ = 0;
        // The control returns to its former parent before the box around it is disposed of. It
        // stays noted in the entry, so BuildEntry can dock it again.
        if (e->control_) {
            e->control_->hide();
            e->control_->setParent(e->controlHome_.data());
        }
        for (auto& s : e->SubEntries)
            release(s.get());
    };
    for (auto& p : pages_) {
        for (auto& g : p->groups_) {
            for (auto& e : g->entries_)
                release(e.get());
            DisposeWidget(g->widget_.data());
        }
        DisposeWidget(p->widget_.data());
    }
}

void TRibbonBar::Rebuild() {
    // Held until the page widgets stand: the tab bar's handler ignores its signals, Changed does
    // nothing, and quick access and corner buttons are not built.
    rebuilding_ = true;
    ReleaseWidgets();
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (auto& p : pages_) {
        tabs_->addTab(Q(p->Caption));
        // A hidden page gets a tab as well, so that tab and page indices stay equal.
        tabs_->setTabVisible(tabs_->count() - 1, p->Visible);
        BuildPage(p.get());
    }
    if (TRibbonPage* p = ActivePage()) {
        // active_ still has its old value here, because the handler was silent while the tabs were
        // removed and added.
        tabs_->setCurrentIndex(active_);
        stack_->setCurrentWidget(p->Widget());
    }
    appButton_->setText(Q(AppMenuCaption));
    if (!AppMenuIcon.isNull()) appButton_->setIcon(QIcon(QPixmap::fromImage(AppMenuIcon)));
    QString tipText = Q(AppMenuTipTitle);
    if (!AppMenuTipDescription.empty()) tipText += "\n" + Q(AppMenuTipDescription);
    appButton_->setToolTip(tipText);
    QString text = Q(text_);
    // Document "A" and text "B" show as "A - B"; if one of them is empty, the other stands without
    // the dash.
    if (!documentName_.empty()) text = text.isEmpty() ? Q(documentName_) : Q(documentName_) + " - " + text;
    textLabel_->setText(text);
    // OnHelp is a plain field, so a handler set later brings the button up at the next rebuild.
    helpButton_->setVisible(static_cast<bool>(OnHelp));
    ApplyColours();
    // Must be cleared before the two calls below, which return at once while it is set.
    rebuilding_ = false;
    BuildQuickAccess();
    BuildCorner();
}

void TRibbonBar::ApplyColours() {
    const TRibbonColours& c = colours_;
    // A default colour yields an empty string and so no rule, which leaves the colour to the
    // style. Otherwise the parts join to a rule such as QLabel{color:#ff0000;}.
    auto rule = [](const char* selector, const char* property, vcl::TColor colour) {
        return colour == clEntryDefault ? QString()
                                        : QString("%1{%2:%3;}").arg(selector, property, ColourName(colour));
    };
    QWidget* root = Widget();
    // The sheet also reaches the child widgets; selecting by this name keeps the background on the
    // root alone.
    root->setObjectName("RibbonBar");
    root->setAttribute(Qt::WA_StyledBackground, true);
    root->setStyleSheet(rule("QWidget#RibbonBar", "background-color", c.Background) +
                        rule("QLabel#RibbonGroupCaption", "color", c.GroupFont) +
                        rule("QToolButton#RibbonAppButton", "color", c.CaptionFont));
    tabs_->setStyleSheet(rule("QTabBar::tab", "color", c.InactiveTabFont) +
                         rule("QTabBar::tab:selected", "color", c.ActiveTabFont));
    textLabel_->setStyleSheet(rule("QLabel", "color", c.DocumentFont));
}

void TRibbonBar::BuildPage(TRibbonPage* page) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(3);
    for (auto& g : page->groups_)
        BuildGroup(g.get(), w);
    // Takes the spare width, so the groups stay together on the left.
    h->addStretch(1);
    page->widget_ = w;
    // The stack becomes the parent of the page, which was made without one.
    stack_->addWidget(w);
}

void TRibbonBar::BuildGroup(TRibbonGroup* group, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    parent->layout()->addWidget(frame);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(3, 2, 3, 1);
    v->setSpacing(1);
    auto* content = new QWidget(frame);
    v->addWidget(content, 1);
    // Zero or less stands for three rows. The number matters to the grid below; with
    // HorizontalAlign the entries set their own row breaks.
    const int rows = group->Rows > 0 ? group->Rows : 3;
    if (group->HorizontalAlign) {
        auto* rowsLayout = new QVBoxLayout(content);
        rowsLayout->setContentsMargins(0, 0, 0, 0);
        rowsLayout->setSpacing(1);
        QHBoxLayout* row = nullptr;
        for (auto& e : group->entries_) {
            // The first entry opens a row in any case, so NewRow makes a difference from the
            // second on. Each row is a layout of its own, and entries of different rows need not
            // line up.
            if (!row || e->NewRow) {
                if (row) row->addStretch(1);
                row = new QHBoxLayout;
                row->setSpacing(1);
                rowsLayout->addLayout(row);
            }
            // A control entry without a control yields no widget and takes no room.
            if (QWidget* ew = BuildEntry(e.get(), content)) row->addWidget(ew);
        }
        if (row) row->addStretch(1);
        rowsLayout->addStretch(1);
    } else {
        auto* grid = new QGridLayout(content);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(1);
        // The grid fills downwards, then to the right. With three rows and the entries small,
        // small, large, small, the first two take rows 0 and 1 of column 0, the large one has
        // column 1 to itself, and the last starts column 2.
        int col = 0, row = 0;
        for (auto& e : group->entries_) {
            const bool full = (e->Kind == TEntryKind::Button && e->Large) ||
                              (e->Kind == TEntryKind::Separator) || e->Kind == TEntryKind::Control;
            if (full) {
                // At row 0 the current column is still empty and can be used as it is; otherwise a
                // new one is begun.
                if (row > 0) ++col, row = 0;
                if (QWidget* ew = BuildEntry(e.get(), content))
                    grid->addWidget(ew, 0, col, rows, 1, Qt::AlignTop | Qt::AlignLeft);
                ++col;
                continue;
            }
            if (e->NewColumn && row > 0) ++col, row = 0;
            if (QWidget* ew = BuildEntry(e.get(), content)) grid->addWidget(ew, row, col, Qt::AlignLeft);
            // A full column wraps to the top of the next: with three rows, the entry after row 2
            // goes to row 0.
            if (++row == rows) ++col, row = 0;
        }
        // The unused column and row behind the entries take the spare room, which keeps the
        // entries packed at the top left.
        grid->setColumnStretch(col + 1, 1);
        grid->setRowStretch(rows, 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    auto* caption = new QLabel(Q(group->Caption), frame);
    caption->setObjectName("RibbonGroupCaption");
    caption->setAlignment(Qt::AlignCenter);
    if (group->CaptionFontSize > 0) {
        QFont f = caption->font();
        f.setPointSize(group->CaptionFontSize);
        caption->setFont(f);
    }
    bottom->addWidget(caption, 1);
    if (TAction* a = group->DialogAction()) {
        auto* launcher = new QToolButton(frame);
        launcher->setAutoRaise(true);
        launcher->setText(QString::fromUtf8("\u2198"));
        launcher->setToolTip(Q(group->DialogHint));
        // The click comes later than the build, so the token is tested again before the action
        // runs.
        std::weak_ptr<void> life = a->Life();
        QObject::connect(launcher, &QToolButton::clicked, launcher, [a, life] {
            vcl::GuardEvent([&] {
                if (!life.expired()) a->Execute();
            });
        });
        bottom->addWidget(launcher);
    }
    v->addLayout(bottom);
    // The order matters: a fixed width sets minimum and maximum alike, so Width overrides MinWidth
    // when both are given.
    if (group->MinWidth > 0) frame->setMinimumWidth(group->MinWidth);
    if (group->Width > 0) frame->setFixedWidth(group->Width);
    group->widget_ = frame;
}

QIcon TRibbonBar::EntryIcon(TRibbonEntry* entry, bool large) const {
    TAction* a = entry->Action();
    if (!a || a->ImageIndex() < 0) return QIcon();
    TImageList* on = large ? LargeImages : SmallImages;
    TImageList* off = large ? LargeDisabledImages : SmallDisabledImages;
    // Image would return a transparent picture for such an index, but BuildEntry has to see that
    // there is no icon, so the empty QIcon is returned instead.
    if (!on || a->ImageIndex() >= on->Count()) return QIcon();
    QIcon icon(QPixmap::fromImage(on->Image(a->ImageIndex())));
    // Without a disabled picture of that index, Qt derives the greyed look from the normal one.
    if (off && a->ImageIndex() < off->Count())
        icon.addPixmap(QPixmap::fromImage(off->Image(a->ImageIndex())), QIcon::Disabled);
    return icon;
}

QWidget* TRibbonBar::BuildEntry(TRibbonEntry* entry, QWidget* parent) {
    // Makes the widget for the entry's kind, ties the entry to its action and leaves text, state
    // and colour to RefreshEntry. The result is nullptr just for a control entry without a
    // control, so callers test it.
    entry->bar_ = this;
    QWidget* w = nullptr;
    switch (entry->Kind) {
        case TEntryKind::Separator: {
            auto* line = new QFrame(parent);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            if (!entry->SmallSeparator) line->setMinimumHeight(kLargeHeight - 6);
            w = line;
            break;
        }
        case TEntryKind::Control: {
            if (!entry->control_) return nullptr;
            auto* box = new QWidget(parent);
            QWidget* c = entry->control_;
            c->setParent(box);
            c->move(0, 0);
            // Needed because a change of parent hides a widget.
            c->show();
            // The box has no layout, so its size is set by hand. A Width smaller than the control
            // cuts the control off at the box's edge.
            box->setFixedSize(entry->Width > 0 ? entry->Width : c->width(), c->height());
            w = box;
            break;
        }
        case TEntryKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            for (const std::string& s : entry->Items)
                combo->addItem(Q(s));
            // Does not run OnSelect: the signal connected below comes from a choice by the user,
            // not from setting the index.
            combo->setCurrentIndex(entry->ItemIndex);
            combo->setFixedWidth(entry->Width > 0 ? entry->Width : 200);
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [entry](int i) {
                vcl::GuardEvent([&] {
                    // Stored before the handler runs, so a rebuild started by it shows the new
                    // choice, and the entry is not needed after the handler.
                    entry->ItemIndex = i;
                    if (std::function<void(int)> handler = entry->OnSelect) handler(i);
                });
            });
            w = combo;
            break;
        }
        case TEntryKind::Text: {
            auto* label = new QLabel(parent);
            const std::string text = entry->ShownCaption();
            // RefreshEntry sets captions on buttons but not on labels, so the text is settled here
            // until the next rebuild. With a Width, text that is too long ends in an ellipsis.
            if (entry->Width > 0) {
                label->setFixedWidth(entry->Width);
                label->setText(label->fontMetrics().elidedText(Q(text), Qt::ElideRight, entry->Width));
            } else {
                label->setText(Q(text));
            }
            w = label;
            break;
        }
        case TEntryKind::CheckBox:
        case TEntryKind::RadioButton: {
            QAbstractButton* b = entry->Kind == TEntryKind::CheckBox
                                     ? static_cast<QAbstractButton*>(new QCheckBox(parent))
                                     : static_cast<QAbstractButton*>(new QRadioButton(parent));
            // Qt would otherwise let the radio buttons of one group switch each other off, while
            // here each shows the state of its own action.
            b->setAutoExclusive(false);
            QObject::connect(b, &QAbstractButton::clicked, b, [this, entry] {
                vcl::GuardEvent([&] {
                    // The command decides the state; the box shows it afterwards.
                    RefreshEntry(entry);
                    // Comes after the refresh, because the command may free the entry.
                    entry->Click();
                });
            });
            w = b;
            break;
        }
        case TEntryKind::Button: {
            const bool large = entry->Large;
            const QIcon icon = EntryIcon(entry, large);
            const std::string caption = entry->ShownCaption();
            // An entry with nothing to show and nothing to run serves as a gap of 8 pixels.
            if (caption.empty() && icon.isNull() && entry->SubEntries.empty() &&
                entry->ButtonType == TButtonType::Normal && !entry->Action()) {
                auto* spacer = new QWidget(parent);
                spacer->setFixedSize(8, 22);
                w = spacer;
                break;
            }
            auto* b = new QToolButton(parent);
            b->setAutoRaise(true);
            b->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
            b->setToolButtonStyle(large             ? Qt::ToolButtonTextUnderIcon
                                  : caption.empty() ? Qt::ToolButtonIconOnly
                                                    : Qt::ToolButtonTextBesideIcon);
            if (large) b->setMinimumHeight(kLargeHeight - 4);
            if (entry->Width > 0) b->setFixedWidth(entry->Width);
            if (entry->ButtonType != TButtonType::Normal) {
                // Belongs to the button and goes with it. It stays empty until it is about to
                // open, so it shows the sub-entries of that moment.
                auto* menu = new QMenu(b);
                QObject::connect(menu, &QMenu::aboutToShow, menu, [this, entry, menu] {
                    vcl::GuardEvent([&] {
                        const std::weak_ptr<void> entryLife = entry->Life();
                        // The handler may rebuild the pages and free this entry: it runs on
                        // a copy, and a menu whose entry went stays empty.
                        if (std::function<void(TRibbonEntry*)> handler = entry->OnDropDown) handler(entry);
                        // Cleared after the handler, which may have changed the sub-entries; the
                        // items of the last opening go, and FillMenu reads the new list.
                        menu->clear();
                        if (!entryLife.expired()) FillMenu(menu, entry);
                    });
                });
                b->setMenu(menu);
                // InstantPopup opens the menu from the whole button, while MenuButtonPopup leaves
                // the main part to the click and opens from the arrow.
                b->setPopupMode(entry->ButtonType == TButtonType::DropDown ? QToolButton::InstantPopup
                                                                           : QToolButton::MenuButtonPopup);
            }
            QObject::connect(b, &QToolButton::clicked, b, [entry] {
                vcl::GuardEvent([&] {
                    // For a drop-down entry, Click would run OnDropDown, which is the task of the
                    // opening menu.
                    if (entry->ButtonType != TButtonType::DropDown) entry->Click();
                });
            });
            w = b;
            break;
        }
    }
    entry->widget_ = w;
    if (TAction* a = entry->Action()) {
        // One subscription per entry. Its handler holds this entry and the bar, so ReleaseWidgets
        // and the entry's destructor both end it.
        if (entry->subscription_) a->Unsubscribe(entry->subscription_);
        entry->subscription_ = a->Subscribe([this, entry] { RefreshEntry(entry); });
    }
    RefreshEntry(entry);
    return w;
}

void TRibbonBar::RefreshEntry(TRibbonEntry* entry) {
    QWidget* w = entry->Widget();
    // Sub-entries, and entries whose widget was disposed of, have nothing to refresh.
    if (!w) return;
    TAction* a = entry->Action();
    // A docked control keeps the state its owner gave it, and the action's state does not reach
    // it.
    if (entry->Kind == TEntryKind::Control || entry->Kind == TEntryKind::Separator) return;
    if (a) {
        w->setEnabled(a->Enabled());
        w->setToolTip(Q(a->Hint()));
        w->setVisible(a->Visible());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(Q(entry->ShownCaption()));
        if (auto* tb = qobject_cast<QToolButton*>(b)) tb->setIcon(EntryIcon(entry, entry->Large));
        // Boxes with an action follow its checked state in both directions. A push button is made
        // checkable once its action is checked, so a command without a state keeps the look of a
        // plain button.
        if (a && entry->Kind != TEntryKind::Button) {
            const QSignalBlocker block(b);
            b->setCheckable(true);
            b->setChecked(a->Checked());
        } else if (a && a->Checked()) {
            b->setCheckable(true);
            b->setChecked(true);
        } else {
            b->setChecked(false);
        }
    }
    // The entry's own colour goes before the ribbon's font colour, and with neither the sheet is
    // emptied. The class name as selector, as in QToolButton{color:#ff0000;}, keeps the colour off
    // the button's menu.
    const vcl::TColor colour = entry->Color != clEntryDefault ? entry->Color : colours_.Font;
    if (colour != clEntryDefault)
        w->setStyleSheet(QString("%1{color:%2;}").arg(w->metaObject()->className(), ColourName(colour)));
    else
        w->setStyleSheet(QString());
}

void TRibbonBar::FillMenu(QMenu* menu, TRibbonEntry* entry) {
    for (auto& sp : entry->SubEntries) {
        TRibbonEntry* s = sp.get();
        if (s->Kind == TEntryKind::Separator) {
            // A separator with a caption becomes a heading, one without it a plain line.
            if (s->HasCaption && !s->Caption.empty())
                menu->addSection(Q(s->Caption));
            else
                menu->addSeparator();
            continue;
        }
        TAction* a = s->Action();
        if (a && !a->Visible()) continue;
        // An entry with sub-entries opens them and does nothing else: its own action is not run
        // from the menu.
        if (!s->SubEntries.empty()) {
            QMenu* sub = menu->addMenu(Q(s->ShownCaption()));
            FillMenu(sub, s);
            continue;
        }
        QAction* qa = menu->addAction(EntryIcon(s, false), Q(s->ShownCaption()));
        if (a) {
            qa->setEnabled(a->Enabled());
            // Checkable only while checked, so the other items show no empty box.
            qa->setCheckable(a->Checked());
            qa->setChecked(a->Checked());
            qa->setToolTip(Q(a->Hint()));
        }
        // The menu is made anew at every opening, so the entry outlives the menu's actions.
        QObject::connect(qa, &QAction::triggered, menu, [s] { vcl::GuardEvent([&] { s->Click(); }); });
    }
}

void TRibbonBar::BuildQuickAccess() {
    // Rebuild calls this once more after it clears the flag, so entries added meanwhile still
    // appear.
    if (rebuilding_) return;
    // takeAt hands over the layout item but leaves the widget in place, so both are deleted.
    while (QLayoutItem* item = qatLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const TQuickAccessEntry& e : qat_) {
        if (!e.Visible) continue;
        auto* b = new QToolButton(topRow_);
        b->setAutoRaise(true);
        b->setObjectName("RibbonQuickAccess");
        // An entry whose action has ended gives null here and falls through to the caption cases
        // below.
        if (TAction* a = e.Action()) {
            TImageList* list = SmallImages;
            // The picture replaces the text when the list has one for the action; otherwise the
            // caption is shown. The tip has the caption in both cases.
            if (list && a->ImageIndex() >= 0 && a->ImageIndex() < list->Count())
                b->setIcon(QIcon(QPixmap::fromImage(list->Image(a->ImageIndex()))));
            else
                b->setText(Q(a->Caption()));
            b->setToolTip(Q(a->Caption()));
            b->setEnabled(a->Enabled());
            std::weak_ptr<void> life = e.life;
            QObject::connect(b, &QToolButton::clicked, b, [a, life] {
                vcl::GuardEvent([&] {
                    if (!life.expired()) a->Execute();
                });
            });
        } else if (!e.GroupCaption.empty()) {
            b->setText(Q(e.GroupCaption));
            auto* menu = new QMenu(b);
            // A copy, as the entry in qat_ may move or go before the menu is opened.
            const std::string caption = e.GroupCaption;
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, caption] {
                vcl::GuardEvent([&] {
                    menu->clear();
                    for (auto& p : pages_)
                        for (auto& g : p->groups_) {
                            // The marks for access keys are taken out of the group's caption, so
                            // "&Edit" is compared as "Edit".
                            if (!rtl::SameText(rtl::StringReplace(g->Caption, "&", "", rtl::rfReplaceAll),
                                               caption))
                                continue;
                            for (auto& ge : g->entries_) {
                                TAction* act = ge->Action();
                                if (!act) continue;
                                // An item can be chosen after its group was rebuilt, so it keeps
                                // the action with its token and not the entry.
                                std::weak_ptr<void> life = act->Life();
                                QAction* qa = menu->addAction(Q(ge->ShownCaption()));
                                qa->setEnabled(act->Enabled());
                                QObject::connect(qa, &QAction::triggered, menu, [act, life] {
                                    vcl::GuardEvent([&] {
                                        if (!life.expired()) act->Execute();
                                    });
                                });
                            }
                            // The first group of that caption supplies the menu; later ones with
                            // the same caption are not added.
                            return;
                        }
                });
            });
            b->setMenu(menu);
            b->setPopupMode(QToolButton::InstantPopup);
        } else {
            b->setText(Q(e.Caption));
        }
        qatLayout_->addWidget(b);
    }
    // The last button of the row, built if there is a handler for it. The handler is tested again
    // at the click, since it may have been taken away since.
    if (OnQuickAccessMore) {
        auto* more = new QToolButton(topRow_);
        more->setAutoRaise(true);
        more->setObjectName("RibbonQuickAccessMore");
        more->setText(QString::fromUtf8("\u25BE"));
        more->setToolTip("Symbolleiste für den Schnellzugriff anpassen");
        QObject::connect(more, &QToolButton::clicked, more, [this] {
            vcl::GuardEvent([this] {
                if (OnQuickAccessMore) OnQuickAccessMore();
            });
        });
        qatLayout_->addWidget(more);
    }
}

void TRibbonBar::BuildCorner() {
    // As with quick access, Rebuild calls again when its flag is cleared.
    if (rebuilding_) return;
    while (QLayoutItem* item = cornerLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Button 0 stands next to the help button, the others to its left.
    for (int i = 2; i >= 0; --i) {
        Corner& c = corners_[i];
        if (!c.used) continue;
        auto* b = new QToolButton(tabs_->parentWidget());
        b->setAutoRaise(true);
        b->setObjectName(QString("RibbonCornerButton%1").arg(i));
        b->setText(Q(c.caption));
        if (!c.picture.isNull()) {
            b->setIcon(QIcon(QPixmap::fromImage(c.picture)));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        b->setToolTip(Q(c.hint));
        // Captures the place and not the Corner's content, so the click runs the handler the place
        // has at that time.
        QObject::connect(b, &QToolButton::clicked, b, [this, i] {
            vcl::GuardEvent([&] {
                // The handler may take the button away: it runs on a copy.
                std::function<void()> fn = corners_[i].onClick;
                if (fn) fn();
            });
        });
        // Lets CornerButton hand out the button now on show; each build replaces it.
        c.button = b;
        cornerLayout_->addWidget(b);
    }
}

}  // namespace ribbon
