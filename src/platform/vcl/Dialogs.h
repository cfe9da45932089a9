#pragma once
// The one way to the user: every message box, confirmation, modal form, folder choice,
// tray balloon and beep goes through the dialogs service. The program runs with the
// Qt service; tests install a ScriptedDialogs, which records what was shown and answers
// from a queue, so that nothing ever waits for a person.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TForm;
class TTrayIcon;

// MessageBox flags and results (the platform's values).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_ICONMASK = 0xF0;
constexpr unsigned MB_TYPEMASK = 0x0F;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum class TBalloonFlags { bfNone, bfInfo, bfWarning, bfError };

struct TSelectDirOptions {
    bool EditBox = false;
    bool IncludeFiles = false;
    bool NewFolderButton = false;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // The platform's MessageBox: result IDOK, IDCANCEL, IDYES, ...
    virtual int MessageBox(std::string_view text, std::string_view caption, unsigned flags) = 0;
    // Shows the form modally and returns its modal result.
    virtual int ShowModal(TForm& form) = 0;
    // The folder browser; true with `directory` set when the user chose a folder.
    virtual bool SelectDirectory(std::string_view title, std::string_view root, std::string& directory,
                                 const TSelectDirOptions& options) = 0;
    virtual void ShowBalloon(TTrayIcon& tray, std::string_view title, std::string_view text,
                             TBalloonFlags flags, int timeoutMs) = 0;
    virtual void Beep() = 0;
};

// The service in use (the Qt one unless a test installed another).
Dialogs& GetDialogs();
// Installs a service; nullptr returns to the Qt one. Gives the previous one back.
std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs);

// Short forms over MessageBox.
void ShowMessage(std::string_view text);
void ShowError(std::string_view text, std::string_view caption = "Fehler");
void ShowInfo(std::string_view text, std::string_view caption = "Information");
void ShowWarning(std::string_view text, std::string_view caption = "Warnung");
// Yes/No question; true on Yes.
bool Confirm(std::string_view text, std::string_view caption = "Frage");
void MessageBeep();

// The answer a box gets when nobody is there to press a button: Cancel, else No, else OK.
int DefaultAnswer(unsigned flags);

// The Qt service. Under the offscreen platform it never opens a window: it records
// what it would have shown (Shown()) and gives the default answers.
class QtDialogs : public Dialogs {
  public:
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
    int ShowModal(TForm& form) override;
    bool SelectDirectory(std::string_view title, std::string_view root, std::string& directory,
                         const TSelectDirOptions& options) override;
    void ShowBalloon(TTrayIcon& tray, std::string_view title, std::string_view text, TBalloonFlags flags,
                     int timeoutMs) override;
    void Beep() override;

    struct Record {
        std::string kind;  // "message", "modal", "balloon", "beep", "folder"
        std::string caption;
        std::string text;
    };
    const std::vector<Record>& Shown() const { return shown_; }
    static bool Headless();

  private:
    std::vector<Record> shown_;
};

// For tests: records everything and answers from queues. Without a queued answer a
// message box gets DefaultAnswer, a modal form mrCancel, a folder choice "cancelled".
class ScriptedDialogs : public Dialogs {
  public:
    enum class Kind { Message, Modal, Folder, Balloon, Beep };
    struct Record {
        Kind kind;
        std::string caption;  // box caption, form caption, folder title, balloon title
        std::string text;     // box text, form class name, balloon text
        unsigned flags = 0;   // box flags, balloon flags
        int timeoutMs = 0;
        int answer = 0;
        bool answeredFromQueue = false;
    };

    // A modal form's answer: the function may work on the shown form (fill in fields,
    // click buttons) and returns the modal result to use when the form is still open.
    using ModalScript = std::function<int(TForm& form)>;

    void QueueAnswer(int answer) { answers_.push_back(answer); }
    void QueueModal(int modalResult);
    void QueueModal(ModalScript script) { modals_.push_back(std::move(script)); }
    void QueueFolder(std::optional<std::string> directory) { folders_.push_back(std::move(directory)); }

    int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
    int ShowModal(TForm& form) override;
    bool SelectDirectory(std::string_view title, std::string_view root, std::string& directory,
                         const TSelectDirOptions& options) override;
    void ShowBalloon(TTrayIcon& tray, std::string_view title, std::string_view text, TBalloonFlags flags,
                     int timeoutMs) override;
    void Beep() override;

    const std::vector<Record>& Shown() const { return shown_; }
    std::vector<Record> Shown(Kind kind) const;
    // Texts of the message boxes shown, in order.
    std::vector<std::string> Messages() const;
    bool AllAnswersUsed() const { return answers_.empty() && modals_.empty() && folders_.empty(); }
    void Clear() { shown_.clear(); }

  private:
    std::vector<Record> shown_;
    std::deque<int> answers_;
    std::deque<ModalScript> modals_;
    std::deque<std::optional<std::string>> folders_;
};

// Installs a ScriptedDialogs for the lifetime of the object and puts the previous
// service back afterwards.
class ScopedScriptedDialogs {
  public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;
    ScriptedDialogs& operator*() { return *dialogs_; }
    ScriptedDialogs* operator->() { return dialogs_; }

  private:
    ScriptedDialogs* dialogs_;
    std::unique_ptr<Dialogs> previous_;
};

}  // namespace vcl
