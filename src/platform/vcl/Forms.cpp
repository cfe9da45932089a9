/*
 * Carries top-level forms, their modal shows, the application's message loop and the screen object
 * on Qt. Each form owns the logic and a FormWidget stands for it in Qt: show, hide, activation,
 * close and key events go from the widget through GuardEvent to the form, which calls its virtual
 * hooks and through them the On... handlers. Closing has two paths: an ordinary form acts on its
 * close action in Close, a modal one only gets a result there, and CloseModal later asks the same
 * questions. Forms enter the screen's list in their constructor and leave it in their destructor.
 */
#include "platform/vcl/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyleFactory>
#include <algorithm>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventGuard.h"
#include "platform/vcl/Timer.h"

// Font configuration keeps caches for the life of the process; the leak checker of a
// sanitized build is told so here, where every program with windows links it.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its C name and reads one suppression per line from the
    // text; this one covers leaks whose stack passes through that library.
    return "leak:libfontconfig.so\n";
}

namespace vcl {

namespace {
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Posted by Release and answered in TForm::WndProc, which deletes the form.
constexpr UINT CM_RELEASE = 0xB021;

// The Qt side of a form.
class FormWidget : public QDialog {
  public:
    explicit FormWidget(TForm* form) : form_(form) { setWindowFlag(Qt::Window); }
    // Called from the form's destructor: events that reach the widget after this find a null form_
    // and no longer call into the form.
    void Detach() { form_ = nullptr; }

  protected:
    void showEvent(QShowEvent* e) override {
        // A spontaneous event comes from the window system, for example when the user restores a
        // minimised window; only shows and hides made by the program reach OnShow and OnHide.
        if (form_ && !e->spontaneous()) GuardEvent([this] { form_->HandleShowEvent(); });
        QDialog::showEvent(e);
    }
    void hideEvent(QHideEvent* e) override {
        QDialog::hideEvent(e);
        if (form_ && !e->spontaneous()) GuardEvent([this] { form_->HandleHideEvent(); });
    }
    void changeEvent(QEvent* e) override {
        QDialog::changeEvent(e);
        if (form_ && e->type() == QEvent::ActivationChange)
            GuardEvent([this] { form_->HandleActivation(isActiveWindow()); });
    }
    void closeEvent(QCloseEvent* e) override {
        // The system's close button: the form decides through Close().
        e->ignore();
        if (form_) GuardEvent([this] { form_->Close(); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (form_) {
            // A key with no virtual key code gives 0 and skips the form; 0 is also the mark for a
            // key that is done, so it could not be told apart.
            const WORD key = QtKeyToVirtualKey(e->key());
            const TShiftState shift = QtModifiersToShift(static_cast<unsigned>(e->modifiers().toInt()));
            // A handler that threw has had the key.
            if (key && GuardEvent([&] { return form_->HandleDialogKey(key, shift); }, true)) {
                e->accept();
                return;
            }
        }
        // The base class would answer Escape with reject(), which here means Close(), so the key
        // has to stop before it gets there.
        if (e->key() == Qt::Key_Escape) {  // no cancel button: Escape does nothing
            e->ignore();
            return;
        }
        QDialog::keyPressEvent(e);
    }
    // The base would hide the dialog at once; going through Close() lets OnCloseQuery and OnClose
    // have their say.
    void reject() override {
        if (form_) GuardEvent([this] { form_->Close(); });
    }
    void done(int r) override { QDialog::done(r); }

  private:
    TForm* form_;
};

FormWidget* FW(const TForm* f) {
    return static_cast<FormWidget*>(f->Dialog());
}

}  // namespace

// --- TForm ------------------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TCustomForm(owner) {
    // Called for its effect, ahead of the first widget: Qt needs its application object before any
    // widget is made.
    Application();
    auto* w = new FormWidget(this);
    w->resize(688, 448);
    SetWidget(w);
    SetColor(clBtnFace);
    // Named with its class on purpose: this only records the state, while TForm's own SetVisible
    // would go on to Hide() and the dialog.
    TControl::SetVisible(false);
    Screen().AddForm(this);
    ApplyWindowFlags();
}

TForm::~TForm() {
    if (!destroyed_) {
        destroyed_ = true;
        if (OnDestroy) OnDestroy(this);
    }
    // The widget is cut off first, so that the steps below cannot bring events back into a
    // half-destroyed form. The form then leaves the screen's list and the application before its
    // components go.
    if (FW(this)) FW(this)->Detach();
    Screen().RemoveForm(this);
    Application().FormDestroyed(this);
    DestroyComponents();
}

QDialog* TForm::Dialog() const {
    return static_cast<QDialog*>(Widget());
}

void TForm::EnsureCreated() {
    if (created_) return;
    // Set before DoCreate runs, so that an OnCreate handler which shows the form does not start
    // the creation a second time.
    created_ = true;
    DoCreate();
}

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TForm::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    UpdateTitle();
}
void TForm::SetCaptionDecoration(std::string_view text) {
    decoration_ = std::string(text);
    UpdateTitle();
}
std::string TForm::WindowTitle() const {
    return Dialog() ? Dialog()->windowTitle().toStdString() : std::string();
}
// With caption "Mail" and decoration "3 new" the title reads "Mail    3 new"; caption_ itself
// stays "Mail".
void TForm::UpdateTitle() {
    // The title bar has no room of its own for the decoration: it follows the caption.
    if (Dialog())
        Dialog()->setWindowTitle(Q(decoration_.empty() ? caption_ : caption_ + "    " + decoration_));
}

// Builds the complete flag set from border style, icons and form style, so every setter of one of
// these ends here. With the default icons, bsSizeable gets the close, minimise and maximise
// buttons, while bsDialog gets only the close button.
void TForm::ApplyWindowFlags() {
    QDialog* d = Dialog();
    if (!d) return;
    // Qt hides a window when its flags are set, so the state is noted here and the window is shown
    // again at the end.
    const bool wasVisible = d->isVisible();
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderStyle_ == TBorderStyle::bsNone) f = Qt::Window | Qt::FramelessWindowHint;
    if (borderStyle_ == TBorderStyle::bsToolWindow || borderStyle_ == TBorderStyle::bsSizeToolWin)
        f |= Qt::Tool;
    if (borderIcons_ & biSystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool dialogLike = borderStyle_ == TBorderStyle::bsDialog ||
                            borderStyle_ == TBorderStyle::bsToolWindow ||
                            borderStyle_ == TBorderStyle::bsSizeToolWin;
    if (!dialogLike) {
        if (borderIcons_ & biMinimize) f |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_ & biMaximize) f |= Qt::WindowMaximizeButtonHint;
    }
    if (borderIcons_ & biHelp) f |= Qt::WindowContextHelpButtonHint;
    if (formStyle_ == TFormStyle::fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
    d->setWindowFlags(f);
    const bool sizeable =
        borderStyle_ == TBorderStyle::bsSizeable || borderStyle_ == TBorderStyle::bsSizeToolWin;
    if (sizeable) {
        // A maximum of 0 means no limit. The constraints count only for the sizeable styles.
        d->setMinimumSize(minWidth_, minHeight_);
        d->setMaximumSize(maxWidth_ > 0 ? maxWidth_ : QWIDGETSIZE_MAX,
                          maxHeight_ > 0 ? maxHeight_ : QWIDGETSIZE_MAX);
    } else {
        // Locks the present size by making minimum and maximum equal; SetClientSize and
        // SetPlacement recognise a fixed form by that equality.
        d->setFixedSize(d->size());
    }
    if (wasVisible) d->show();
}

void TForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    if (Dialog()) {
        Dialog()->setMinimumSize(0, 0);
        Dialog()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    ApplyWindowFlags();
}
void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}
void TForm::SetFormStyle(TFormStyle s) {
    formStyle_ = s;
    ApplyWindowFlags();
}

void TForm::SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    minWidth_ = minWidth;
    minHeight_ = minHeight;
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
    ApplyWindowFlags();
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates s = Dialog()->windowState();
    // Qt can report both bits for a maximised window that was then minimised; testing this one
    // first makes it count as minimised.
    if (s & Qt::WindowMinimized) return TWindowState::wsMinimized;
    if (s & Qt::WindowMaximized) return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}
void TForm::SetWindowState(TWindowState s) {
    // Clears just these two bits, so that other window states, such as full screen, are kept.
    Qt::WindowStates st = Dialog()->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s == TWindowState::wsMinimized) st |= Qt::WindowMinimized;
    if (s == TWindowState::wsMaximized) st |= Qt::WindowMaximized;
    Dialog()->setWindowState(st);
}

TWinControl* TForm::ActiveControl() const {
    // Qt remembers the focus child of a window that is not active, so this answers for a form in
    // the background too. The widget is then matched to its control among the components, nested
    // ones included; focus on an inner widget that is no control's own gives null.
    QWidget* focus = Dialog()->focusWidget();
    if (!focus) return nullptr;
    TWinControl* found = nullptr;
    ForEachComponent(
        [&](TComponent* c) {
            if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->Widget() == focus) found = wc;
        },
        true);
    return found;
}
void TForm::SetActiveControl(TWinControl* c) {
    if (c && c->Widget()) c->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::SetClientSize(int width, int height) {
    // A plain resize could not leave the locked size of a fixed form, so the lock itself is moved
    // to the new size.
    const bool fixed = Dialog()->minimumSize() == Dialog()->maximumSize();
    if (fixed)
        Dialog()->setFixedSize(width, height);
    else
        Dialog()->resize(width, height);
    AlignControls();
}
int TForm::ClientWidth() const {
    return Dialog()->width();
}
int TForm::ClientHeight() const {
    return Dialog()->height();
}

// The first match in component order wins. The GetParentForm test leaves out buttons that this
// form owns but that sit on another form.
TButton* TForm::DefaultButton() const {
    TButton* found = nullptr;
    ForEachComponent(
        [&](TComponent* c) {
            if (auto* b = dynamic_cast<TButton*>(c);
                b && !found && b->Default() && b->GetParentForm() == this)
                found = b;
        },
        true);
    return found;
}
TButton* TForm::CancelButton() const {
    TButton* found = nullptr;
    ForEachComponent(
        [&](TComponent* c) {
            if (auto* b = dynamic_cast<TButton*>(c); b && !found && b->Cancel() && b->GetParentForm() == this)
                found = b;
        },
        true);
    return found;
}

// Gives DialogKey a copy to clear: 0 afterwards means the key was used. Enter with a usable
// default button clicks it and returns true, and the widget then accepts the event; without one
// the code stays as it was and the result is false.
bool TForm::HandleDialogKey(WORD key, TShiftState shift) {
    WORD k = key;
    DialogKey(k, shift);
    return k == 0;
}

void TForm::DialogKey(WORD& key, TShiftState) {
    if (key == VK_F1) {
        // The platform's help key: the window's help context goes to the application.
        if (helpContext_ != 0) {
            Application().HelpContext(helpContext_);
            key = 0;
        }
    } else if (key == VK_ESCAPE) {
        // Only the first cancel button found is considered; when it is hidden or disabled, Escape
        // stays unhandled and no other button is tried.
        if (TButton* b = CancelButton(); b && b->Visible() && b->Enabled()) {
            b->Click();
            key = 0;
        }
    } else if (key == VK_RETURN) {
        if (TButton* b = DefaultButton(); b && b->Visible() && b->Enabled()) {
            b->Click();
            key = 0;
        }
    }
}

bool TForm::Showing() const {
    return Dialog() && Dialog()->isVisible();
}

void TForm::SetVisible(bool v) {
    if (v)
        Show();
    else
        Hide();
}

// Creation comes first, so OnCreate runs before OnShow, which fires from inside the show() call
// below by way of HandleShowEvent.
void TForm::Show() {
    EnsureCreated();
    TControl::SetVisible(true);
    Dialog()->show();
    Dialog()->raise();
}

void TForm::Hide() {
    TControl::SetVisible(false);
    Dialog()->hide();
}

// Runs at the first show only, so a form shown again stays where the user left it. The main form
// cannot be centred on itself, and an owner that is no form gives nothing to centre on; both fall
// back to the screen.
void TForm::ApplyInitialPosition() {
    switch (position_) {
        case TPosition::poScreenCenter:
        case TPosition::poDesktopCenter:
            CenterOnScreen();
            break;
        case TPosition::poMainFormCenter:
            if (Application().MainForm() && Application().MainForm() != this)
                CenterOn(Application().MainForm());
            else
                CenterOnScreen();
            break;
        case TPosition::poOwnerFormCenter:
            if (auto* f = dynamic_cast<TForm*>(Owner()))
                CenterOn(f);
            else
                CenterOnScreen();
            break;
        default:
            break;
    }
}

void TForm::CenterOnScreen() {
    const int l = (Screen().Width() - Width()) / 2;
    const int t = (Screen().Height() - Height()) / 2;
    // The clamp keeps the top left corner on the screen: a width of 688 on 1024 gives 168, but
    // 1200 gives -88 and so 0.
    Dialog()->move(std::max(0, l), std::max(0, t));
}
void TForm::CenterOn(TForm* other) {
    Dialog()->move(other->Left() + (other->Width() - Width()) / 2,
                   other->Top() + (other->Height() - Height()) / 2);
}

void TForm::HandleShowEvent() {
    if (!shownOnce_) {
        shownOnce_ = true;
        ApplyInitialPosition();
    }
    DoShow();
}
void TForm::HandleHideEvent() {
    DoHide();
}

void TForm::HandleActivation(bool active) {
    Activated(active);
}
void TForm::Activated(bool active) {
    if (active && OnActivate) OnActivate(this);
    if (!active && OnDeactivate) OnDeactivate(this);
}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}
void TForm::DoHide() {
    if (OnHide) OnHide(this);
}
void TForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}
void TForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    // A modal form is not closed here: it gets mrCancel, and the questions to OnCloseQuery and
    // OnClose follow when the modal show ends. Asking here too would run them twice.
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    if (action == TCloseAction::caNone) return;
    // For the main form any action but caNone ends the application; caFree and caMinimize are not
    // carried out for it.
    if (Application().MainForm() == this) {
        Hide();
        Application().Terminate();
        return;
    }
    switch (action) {
        case TCloseAction::caHide:
            Hide();
            break;
        case TCloseAction::caMinimize:
            SetWindowState(TWindowState::wsMinimized);
            break;
        case TCloseAction::caFree:
            Hide();
            // Only posts a message, since this form's own code is still running further up the
            // call stack.
            Release();
            break;
        case TCloseAction::caNone:
            break;
    }
}

// Outside a modal show the value is just stored. A scripted show has no loop to quit; there
// ModalEventDone or the end of the script picks the result up.
void TForm::SetModalResult(int r) {
    modalResult_ = r;
    // As on the platform, the modal show ends only after the current event: the handler
    // that set the result runs to its end first, and may take it back.
    if (modal_ && r != mrNone && modalLoop_) modalLoop_->quit();
}

bool TForm::CloseModal() {
    // The end of a modal show asks the form as a close does.
    if (!CloseQuery()) {
        // Back to mrNone, so the modal loop goes on waiting and the same button can set its result
        // again later.
        modalResult_ = mrNone;
        return false;
    }
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    if (action == TCloseAction::caNone) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == TCloseAction::caFree) Release();
    return true;
}

// Acts only in a scripted show. modalEnded_ tells RunScriptedModal that the form has closed
// already, so OnCloseQuery and OnClose are not run again after the script.
void TForm::ModalEventDone() {
    if (modal_ && scripted_ && !modalEnded_ && modalResult_ != mrNone && CloseModal()) {
        modalEnded_ = true;
        Dialog()->hide();
    }
}

int TForm::ShowModal() {
    // Creation is finished before the dialogs service gets the form, whichever way it then answers
    // the show.
    EnsureCreated();
    return GetDialogs().ShowModal(*this);
}

int TForm::ExecuteModal() {
    EnsureCreated();
    modal_ = true;
    modalResult_ = mrNone;
    TControl::SetVisible(true);
    Dialog()->setWindowModality(Qt::ApplicationModal);
    Dialog()->show();
    QEventLoop loop;
    modalLoop_ = &loop;
    // Each pass waits for a result and then asks the form. If a handler took its result back, or
    // CloseModal refused, modalResult_ is mrNone and the loop is entered again. A result set
    // during show() above found no loop to quit, but it skips exec here and goes straight to
    // CloseModal.
    for (;;) {
        // An application that has ended (before the show, or while it ran) ends the show.
        if (modalResult_ == mrNone && !Application().Terminated()) loop.exec(QEventLoop::DialogExec);
        if (Application().Terminated()) {
            // The end of the application is not put to the form: neither OnCloseQuery nor OnClose
            // can hold it up.
            modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ != mrNone && CloseModal()) break;
    }
    modalLoop_ = nullptr;
    Dialog()->hide();
    Dialog()->setWindowModality(Qt::NonModal);
    modal_ = false;
    TControl::SetVisible(false);
    return modalResult_;
}

int TForm::RunScriptedModal(const std::function<int(TForm&)>& script) {
    EnsureCreated();
    modal_ = true;
    scripted_ = true;
    modalEnded_ = false;
    modalResult_ = mrNone;
    TControl::SetVisible(true);
    Dialog()->show();
    const int answer = script ? script(*this) : mrCancel;
    if (!modalEnded_) {
        // A result the form already has goes before the script's answer. With none set, an answer
        // of mrOk counts as mrOk, and mrNone becomes mrCancel.
        if (modalResult_ == mrNone) modalResult_ = answer != mrNone ? answer : mrCancel;
        CloseModal();  // a form that refuses ends all the same: the script is over
        Dialog()->hide();
    }
    scripted_ = false;
    modal_ = false;
    TControl::SetVisible(false);
    return modalResult_;
}

// Deletion has to wait for the message: callers such as CloseModal still go back into code that
// uses the form.
void TForm::Release() {
    PostMessage(Handle(), CM_RELEASE);
}

void TForm::HoldTimers(bool hold) {
    // Holds do not nest: after two calls with true, a single false ends the hold.
    if (hold == timersHeld_) return;
    // Changed before the timers are told, so that TimersHeld already answers false while HoldEnded
    // runs.
    timersHeld_ = hold;
    if (hold) return;
    ForEachComponent(
        [](TComponent* c) {
            if (auto* t = dynamic_cast<TTimer*>(c)) t->HoldEnded();
        },
        true);
}

void TForm::WndProc(TMessage& m) {
    switch (m.Msg) {
        case WM_CLOSE:
            Close();
            return;
        case CM_RELEASE:
            // Nothing of the form may be touched after this, hence the return straight away.
            delete this;
            return;
        default:
            TWinControl::WndProc(m);
    }
}

bool TForm::GetPlacement(TWindowPlacement& p) const {
    QDialog* d = Dialog();
    if (!d) return false;
    const TWindowState st = WindowState();
    p.ShowCmd = st == TWindowState::wsMaximized   ? SW_SHOWMAXIMIZED
                : st == TWindowState::wsMinimized ? SW_SHOWMINIMIZED
                                                  : SW_SHOWNORMAL;
    // For a minimised or maximised window geometry() would give the present rectangle, so Qt's
    // remembered normal one is taken when it is valid.
    QRect r =
        (st != TWindowState::wsNormal && d->normalGeometry().isValid()) ? d->normalGeometry() : d->geometry();
    p.NormalPosition = Bounds(r.x(), r.y(), r.width(), r.height());
    return true;
}

bool TForm::SetPlacement(const TWindowPlacement& p, bool applyShowCmd) {
    QDialog* d = Dialog();
    if (!d) return false;
    const TWindowState st = WindowState();
    // The window goes to normal first, so that the rectangle set below becomes its normal one and
    // not that of a maximised window.
    if (st != TWindowState::wsNormal) SetWindowState(TWindowState::wsNormal);
    const TRect& r = p.NormalPosition;
    // Positions are those of the client area both ways (GetPlacement reads geometry()),
    // so a placement written and read back does not drift by the frame.
    const bool fixed = d->minimumSize() == d->maximumSize();
    // A fixed form is moved but keeps its size, whatever width and height the placement holds.
    if (fixed)
        d->setGeometry(r.Left, r.Top, d->width(), d->height());
    else
        d->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    // With applyShowCmd the placement decides: a maximised form given SW_SHOWNORMAL ends normal.
    // Without it the earlier state comes back, so the same form is maximised again over its new
    // normal rectangle.
    if (applyShowCmd) {
        if (p.ShowCmd == SW_SHOWMAXIMIZED)
            SetWindowState(TWindowState::wsMaximized);
        else if (p.ShowCmd == SW_SHOWMINIMIZED)
            SetWindowState(TWindowState::wsMinimized);
    } else if (st != TWindowState::wsNormal) {
        SetWindowState(st);
    }
    return true;
}

// --- TApplication ---------------------------------------------------------------------------

// The hidden application window and the message loop, which shows the main form first, need
// the windows; the rest of the application object is in Application.cpp, beneath them.
TApplication::TApplication() = default;
// Defined here because destroying window_ needs the complete control type.
TApplication::~TApplication() = default;

HWND TApplication::Handle() {
    // Made at the first request and kept, so later calls return the handle of the same window.
    if (!window_) window_ = std::make_unique<TCustomControl>(nullptr);
    return window_->Handle();
}

void TApplication::Run() {
    terminated_ = false;
    // The main form is shown before the loop is entered; a program without one goes straight into
    // the loop.
    if (mainForm_) mainForm_->Show();
    QApplication::exec();
}

// --- TScreen --------------------------------------------------------------------------------

namespace {
// Cursors without a case of their own, crArrow among them, become the plain arrow.
Qt::CursorShape ToShape(TCursor c) {
    switch (c) {
        case crHourGlass:
            return Qt::WaitCursor;
        case crSQLWait:
            return Qt::WaitCursor;
        case crAppStart:
        case crSrvWait:
            return Qt::BusyCursor;
        case crCross:
            return Qt::CrossCursor;
        case crIBeam:
            return Qt::IBeamCursor;
        case crSizeAll:
            return Qt::SizeAllCursor;
        case crDrag:
            return Qt::DragMoveCursor;
        case crNo:
            return Qt::ForbiddenCursor;
        case crHandPoint:
            return Qt::PointingHandCursor;
        default:
            return Qt::ArrowCursor;
    }
}
}  // namespace

// Keeps at most one entry of its own on Qt's stack of override cursors: a second cursor replaces
// the first instead of being pushed. One crDefault is therefore enough after any number of
// changes, and it also removes overrides set elsewhere.
void TScreen::SetCursor(TCursor cursor) {
    Application();
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (cursor == crDefault) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(ToShape(cursor)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(ToShape(cursor)));
    }
}

int TScreen::Width() const {
    Application();
    // Without a screen, sizes of 1024 by 768 stand in, so that centring still has numbers to work
    // with.
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 1024;
}
int TScreen::Height() const {
    Application();
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height() : 768;
}
int TScreen::PixelsPerInch() const {
    Application();
    return TCanvas::PixelsPerInch();
}

// Null when no window of the application is active, or when the active one is no form of the list.
TForm* TScreen::ActiveForm() const {
    QWidget* w = QApplication::activeWindow();
    for (TForm* f : forms_)
        if (f->Widget() == w) return f;
    return nullptr;
}

void TScreen::AddForm(TForm* f) {
    forms_.push_back(f);
}
void TScreen::RemoveForm(TForm* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
}

TScreen& Screen() {
    // Never deleted, so a form destroyed late in the program's exit can still take itself off the
    // list.
    static TScreen* s = new TScreen;
    return *s;
}

// At 120 dpi, 10 gives 1200, and (1200 + 48) / 96 is 13 for an exact 12.5; -10 gives -13. The
// negative branch is needed because integer division cuts towards zero. The product is formed in
// long long, where it cannot overflow.
int ScaleBy96(int value) {
    const int ppi = Screen().PixelsPerInch();
    const long long prod = static_cast<long long>(value) * ppi;
    // MulDiv rounds half away from zero.
    return static_cast<int>(prod >= 0 ? (prod + 48) / 96 : -((-prod + 48) / 96));
}

}  // namespace vcl
