/*
 * Holds one current dialogs service and sends the short helpers (message, error, confirm, beep)
 * through it. The Qt service opens real boxes and forms, or on a windowless platform notes each
 * request in its record list and returns a default answer. The scripted service takes its answers
 * from queues and records each request with the answer it gave. A scoped object swaps the scripted
 * service in and the former one back, so code that calls the helpers needs no knowledge of which
 * is active. Queued answers must be in place before the call that uses them.
 */
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TrayIcon.h"

namespace vcl {

namespace {
// Null until a service is first asked for or installed; callers that need one go through
// GetDialogs.
std::unique_ptr<Dialogs>& Current() {
    static std::unique_ptr<Dialogs> current;
    return current;
}
// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string CaptionOr(std::string_view caption) {
    return caption.empty() ? Application().Title() : std::string(caption);
}
}  // namespace

// The service is made on demand, so after SetDialogs(nullptr) the next call builds a new QtDialogs
// with an empty record list. A reference from here is valid only as long as that service stays
// alive.
Dialogs& GetDialogs() {
    if (!Current()) Current() = std::make_unique<QtDialogs>();
    return *Current();
}

std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs) {
    // The old service is moved out before the slot is overwritten, otherwise the assignment would
    // destroy it. The result is null when no service was in place yet.
    std::unique_ptr<Dialogs> previous = std::move(Current());
    Current() = std::move(dialogs);
    return previous;
}

void ShowMessage(std::string_view text) {
    GetDialogs().MessageBox(text, Application().Title(), MB_OK);
}
void ShowError(std::string_view text, std::string_view caption) {
    GetDialogs().MessageBox(text, caption, MB_OK | MB_ICONERROR);
}
void ShowInfo(std::string_view text, std::string_view caption) {
    GetDialogs().MessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
}
void ShowWarning(std::string_view text, std::string_view caption) {
    GetDialogs().MessageBox(text, caption, MB_OK | MB_ICONWARNING);
}
bool Confirm(std::string_view text, std::string_view caption) {
    // Any result other than IDYES counts as no, so the default answer for a Yes/No box, IDNO,
    // gives false.
    return GetDialogs().MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
void MessageBeep() {
    GetDialogs().Beep();
}

int DefaultAnswer(unsigned flags) {
    // The mask drops icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, masked
    // 0x04, which gives IDNO.
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDOK;
    }
}

// --- QtDialogs ------------------------------------------------------------------------------

bool QtDialogs::Headless() {
    // Qt knows its platform name only once its application object exists, so this call has to come
    // first.
    Application();
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

int QtDialogs::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    if (Headless()) {
        shown_.push_back({"message", CaptionOr(caption), std::string(text)});
        return DefaultAnswer(flags);
    }
    QMessageBox box;
    box.setWindowTitle(Q(CaptionOr(caption)));
    QString t = Q(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(t);
    // The icon values are numbers within the mask, not single bits: MB_ICONWARNING (0x30) contains
    // the bits of both error and question, so they must be compared whole.
    switch (flags & MB_ICONMASK) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    // Kept in the order of adding, which the default-button index below relies on.
    std::vector<std::pair<QPushButton*, int>> buttons;
    auto add = [&](const char* label, QMessageBox::ButtonRole role, int id) {
        buttons.emplace_back(box.addButton(QString::fromUtf8(label), role), id);
    };
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            add("OK", QMessageBox::AcceptRole, IDOK);
            add("Abbrechen", QMessageBox::RejectRole, IDCANCEL);
            break;
        case MB_ABORTRETRYIGNORE:
            add("Abbrechen", QMessageBox::RejectRole, IDABORT);
            add("Wiederholen", QMessageBox::AcceptRole, IDRETRY);
            add("Ignorieren", QMessageBox::AcceptRole, IDIGNORE);
            break;
        case MB_YESNOCANCEL:
            add("Ja", QMessageBox::YesRole, IDYES);
            add("Nein", QMessageBox::NoRole, IDNO);
            add("Abbrechen", QMessageBox::RejectRole, IDCANCEL);
            break;
        case MB_YESNO:
            add("Ja", QMessageBox::YesRole, IDYES);
            add("Nein", QMessageBox::NoRole, IDNO);
            break;
        case MB_RETRYCANCEL:
            add("Wiederholen", QMessageBox::AcceptRole, IDRETRY);
            add("Abbrechen", QMessageBox::RejectRole, IDCANCEL);
            break;
        default:
            add("OK", QMessageBox::AcceptRole, IDOK);
            break;
    }
    // MB_YESNO | MB_DEFBUTTON2 gives index 1, "Nein". An index beyond the last button, such as
    // MB_DEFBUTTON2 on an OK box, leaves the choice to Qt.
    const std::size_t def = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].first);
    box.exec();
    for (auto& [b, id] : buttons)
        if (box.clickedButton() == b) return id;
    return DefaultAnswer(flags);
}

int QtDialogs::ShowModal(TForm& form) {
    if (Headless()) {
        shown_.push_back({"modal", form.Caption(), form.ClassName()});
        return mrCancel;
    }
    return form.ExecuteModal();
}

bool QtDialogs::SelectDirectory(std::string_view title, std::string_view root, std::string& directory,
                                const TSelectDirOptions& options) {
    if (Headless()) {
        shown_.push_back({"folder", std::string(title), directory});
        return false;
    }
    QFileDialog::Options opts = QFileDialog::DontUseNativeDialog;
    if (!options.IncludeFiles) opts |= QFileDialog::ShowDirsOnly;
    // The folder passed in wins as the starting point; root counts only when it is empty. On
    // cancel the caller's directory stays unchanged.
    const QString start = !directory.empty() ? Q(directory) : Q(root);
    const QString chosen = QFileDialog::getExistingDirectory(nullptr, Q(title), start, opts);
    if (chosen.isEmpty()) return false;
    directory = chosen.toStdString();
    return true;
}

void QtDialogs::ShowBalloon(TTrayIcon& tray, std::string_view title, std::string_view text,
                            TBalloonFlags flags, int timeoutMs) {
    QSystemTrayIcon* icon = tray.QtIcon();
    // A balloon that cannot be displayed is recorded instead, so the list can also grow when
    // windows are available. The null test must precede isVisible().
    if (Headless() || !icon || !QSystemTrayIcon::isSystemTrayAvailable() ||
        !QSystemTrayIcon::supportsMessages() || !icon->isVisible()) {
        shown_.push_back({"balloon", std::string(title), std::string(text)});
        return;
    }
    QSystemTrayIcon::MessageIcon mi = QSystemTrayIcon::NoIcon;
    if (flags == TBalloonFlags::bfInfo) mi = QSystemTrayIcon::Information;
    if (flags == TBalloonFlags::bfWarning) mi = QSystemTrayIcon::Warning;
    if (flags == TBalloonFlags::bfError) mi = QSystemTrayIcon::Critical;
    icon->showMessage(Q(title), Q(text), mi, timeoutMs);
}

void QtDialogs::Beep() {
    if (Headless()) {
        shown_.push_back({"beep", "", ""});
        return;
    }
    QApplication::beep();
}

// --- ScriptedDialogs ---------------------------------------------------------------------------

void ScriptedDialogs::QueueModal(int modalResult) {
    // A fixed result becomes a script that ignores the form, so both overloads share one queue and
    // keep their order.
    modals_.push_back([modalResult](TForm&) { return modalResult; });
}

int ScriptedDialogs::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    Record r{Kind::Message, CaptionOr(caption), std::string(text), flags};
    // The answer is used as queued, whatever buttons the flags ask for. With only IDYES queued, a
    // first Confirm returns true and a second falls back to IDNO and returns false.
    if (!answers_.empty()) {
        r.answer = answers_.front();
        answers_.pop_front();
        r.answeredFromQueue = true;
    } else {
        r.answer = DefaultAnswer(flags);
    }
    shown_.push_back(r);
    return r.answer;
}

int ScriptedDialogs::ShowModal(TForm& form) {
    // The record goes in before the form runs, so it precedes boxes the script opens. An index is
    // kept because those boxes may reallocate the vector; the script must not clear the records
    // meanwhile.
    const std::size_t index = shown_.size();
    shown_.push_back({Kind::Modal, form.Caption(), form.ClassName()});
    ModalScript script;
    bool fromQueue = false;
    if (!modals_.empty()) {
        // Taken off the queue before it runs, so a modal form opened inside the script gets the
        // next entry.
        script = std::move(modals_.front());
        modals_.pop_front();
        fromQueue = true;
    }
    const int result = form.RunScriptedModal(script);
    // The script may have shown boxes of its own meanwhile.
    shown_[index].answer = result;
    shown_[index].answeredFromQueue = fromQueue;
    // Read again because the caption may have changed while the form ran.
    shown_[index].caption = form.Caption();
    return result;
}

bool ScriptedDialogs::SelectDirectory(std::string_view title, std::string_view, std::string& directory,
                                      const TSelectDirOptions&) {
    // The record's text is the directory as passed in, not the one chosen.
    Record r{Kind::Folder, std::string(title), directory};
    bool chosen = false;
    if (!folders_.empty()) {
        r.answeredFromQueue = true;
        // A queued nullopt is a deliberate cancel: it returns false like an empty queue, but is
        // marked as answered from the queue.
        if (folders_.front()) {
            directory = *folders_.front();
            chosen = true;
        }
        folders_.pop_front();
    }
    r.answer = chosen ? 1 : 0;
    shown_.push_back(r);
    return chosen;
}

void ScriptedDialogs::ShowBalloon(TTrayIcon&, std::string_view title, std::string_view text,
                                  TBalloonFlags flags, int timeoutMs) {
    // The balloon kind is stored as its enum number, so bfWarning is recorded as 2.
    shown_.push_back(
        {Kind::Balloon, std::string(title), std::string(text), static_cast<unsigned>(flags), timeoutMs});
}

void ScriptedDialogs::Beep() {
    shown_.push_back({Kind::Beep, "", ""});
}

// Returns copies, which stay valid after Clear() or further dialogs.
std::vector<ScriptedDialogs::Record> ScriptedDialogs::Shown(Kind kind) const {
    std::vector<Record> out;
    for (const Record& r : shown_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

std::vector<std::string> ScriptedDialogs::Messages() const {
    std::vector<std::string> out;
    for (const Record& r : shown_)
        if (r.kind == Kind::Message) out.push_back(r.text);
    return out;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto d = std::make_unique<ScriptedDialogs>();
    // The raw pointer must be taken before the move, which leaves d null.
    dialogs_ = d.get();
    previous_ = SetDialogs(std::move(d));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() {
    // The scripted service is returned by this call and destroyed at once, along with its records.
    // Nested scopes must end in reverse order to restore the right service.
    SetDialogs(std::move(previous_));
}

}  // namespace vcl
