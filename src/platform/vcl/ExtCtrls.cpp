/*
 * Wraps Qt's tab widget and radio button as window controls. What the user does arrives as a Qt
 * signal and reaches the handlers through GuardEvent; setters called from code run the handlers
 * directly, so an exception there goes to the caller. For the tabs, current_ is the page the
 * program counts as active, and switching_ marks index changes made by code, which the signal
 * handler must ignore.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QRadioButton>
#include <QTabWidget>

#include "platform/vcl/EventGuard.h"
namespace vcl {

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    auto* tabs = new QTabWidget;
    SetWidget(tabs);
    // Qt has already moved to the new tab when this signal comes, while current_ still names the
    // old page. If OnChanging refuses a step from 1 to 2, Qt is set back to 1, under switching_ so
    // that the way back asks nobody.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, tabs](int index) {
        if (switching_ || index == current_) return;
        // A handler that threw forbids the change.
        bool allow = !OnChanging || GuardEvent(
                                        [&] {
                                            bool a = true;
                                            OnChanging(this, a);
                                            return a;
                                        },
                                        false);
        if (!allow) {
            switching_ = true;
            tabs->setCurrentIndex(current_);
            switching_ = false;
            return;
        }
        current_ = index;
        GuardEvent([this] {
            if (OnChange) OnChange(this);
        });
    });
}

TCustomControl* TPageControl::AddPage(std::string_view caption) {
    auto* page = new TCustomControl(this);
    auto* tabs = static_cast<QTabWidget*>(Widget());
    // The page control is the page's parent; its widget then goes into the tab widget's stack.
    page->SetParent(this);
    // The first tab added becomes Qt's current one and emits currentChanged; without the flag,
    // OnChanging and OnChange would fire for it.
    switching_ = true;
    tabs->addTab(page->Widget(), QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    switching_ = false;
    pages_.push_back(page);
    if (current_ < 0) current_ = 0;
    return page;
}

int TPageControl::ActivePageIndex() const {
    return current_;
}

// Does not ask OnChanging; an index out of range or already active is ignored without OnChange.
void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount() || index == current_) return;
    switching_ = true;
    static_cast<QTabWidget*>(Widget())->setCurrentIndex(index);
    switching_ = false;
    current_ = index;
    if (OnChange) OnChange(this);
}

void TPageControl::SetPageEnabled(int index, bool enabled) {
    static_cast<QTabWidget*>(Widget())->setTabEnabled(index, enabled);
}
bool TPageControl::PageEnabled(int index) const {
    return static_cast<QTabWidget*>(Widget())->isTabEnabled(index);
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
    auto* r = new QRadioButton;
    SetWidget(r);
    QObject::connect(r, &QRadioButton::clicked, r, [this] { GuardEvent([this] { Click(); }); });
}
std::string TRadioButton::Caption() const {
    return static_cast<QRadioButton*>(Widget())->text().toStdString();
}
void TRadioButton::SetCaption(std::string_view c) {
    static_cast<QRadioButton*>(Widget())->setText(
        QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())));
}
bool TRadioButton::Checked() const {
    return static_cast<QRadioButton*>(Widget())->isChecked();
}
void TRadioButton::SetChecked(bool v) {
    if (Checked() == v) return;
    static_cast<QRadioButton*>(Widget())->setChecked(v);
    // Qt emits clicked only for the user's click, not for setChecked, so the handler is run by
    // hand.
    if (v) Click();
}

}  // namespace vcl
