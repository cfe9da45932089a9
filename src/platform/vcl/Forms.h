#pragma once
// Forms, the application object and the screen. A form is a top-level window control
// with the platform's life cycle: created (OnCreate), shown (OnShow), closed (OnCloseQuery,
// OnClose with its close action), modal results, default and cancel buttons, key preview,
// and placement by normal rectangle and show state.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"

class QDialog;
class QEventLoop;

namespace vcl {

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrAll = 8;
constexpr int mrClose = 11;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum class TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Show commands of a placement (the platform's SW_ values).
constexpr unsigned SW_HIDE = 0;
constexpr unsigned SW_SHOWNORMAL = 1;
constexpr unsigned SW_SHOWMINIMIZED = 2;
constexpr unsigned SW_SHOWMAXIMIZED = 3;

struct TWindowPlacement {
    unsigned ShowCmd = SW_SHOWNORMAL;
    TRect NormalPosition;  // the window's rectangle when it is neither minimised nor maximised
};

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TForm : public TCustomForm {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    std::string ClassName() const override { return "TForm"; }

    // Runs the creation step (DoCreate, OnCreate) once; Show and ShowModal call it when
    // the creator did not (CreateForm does).
    void EnsureCreated();
    bool Created() const { return created_; }

    std::string Caption() const { return caption_; }
    virtual void SetCaption(std::string_view caption);
    // Text shown right of the caption in the title bar; not part of Caption.
    void SetCaptionDecoration(std::string_view text);
    std::string CaptionDecoration() const { return decoration_; }
    // What the title bar shows.
    std::string WindowTitle() const;
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState s);
    TForm* AsForm() override { return this; }
    bool KeyPreview() const override { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int v) { helpContext_ = v; }
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* c);
    bool Floating() const { return Parent() == nullptr; }

    void SetClientSize(int width, int height);
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetConstraints(int minWidth, int minHeight, int maxWidth = 0, int maxHeight = 0);
    int MinHeight() const { return minHeight_; }
    int MinWidth() const { return minWidth_; }

    // The default button takes Enter, the cancel button Escape.
    TButton* DefaultButton() const;
    TButton* CancelButton() const;
    void ButtonRolesChanged() override {}

    bool Showing() const;
    void SetVisible(bool v) override;
    void Show();
    void Hide();
    // CloseQuery, OnClose; the close action decides: hide, free (later), minimise or nothing.
    // The main form's close ends the application.
    void Close();
    bool CloseQuery();
    // Through the dialogs service (tests answer it from a script).
    virtual int ShowModal();
    // The real modal loop; only the dialogs service calls it.
    int ExecuteModal();
    // A modal show without a loop, for the scripted dialogs service: the form is shown,
    // the script works on it and gives the result to end with when the form is still open.
    int RunScriptedModal(const std::function<int(TForm&)>& script);
    bool IsModal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    // A non-zero result ends the modal show of the form after the current event, when
    // OnCloseQuery and OnClose agree (the result goes back to mrNone when they do not).
    void SetModalResult(int r) override;
    // The end of an event of the form (a button click): a scripted modal show that has a
    // result ends here, as the modal loop would end it.
    void ModalEventDone() override;
    // Frees the form after the current event (the platform's Release).
    void Release();
    // While held, the timers owned by the form or its components keep their ticks back
    // (TTimer); ending the hold gives each timer that missed ticks one tick.
    void HoldTimers(bool hold);
    bool TimersHeld() const override { return timersHeld_; }

    bool GetPlacement(TWindowPlacement& placement) const;
    // Sets the normal rectangle and, unless `apply` is false, the show state.
    bool SetPlacement(const TWindowPlacement& placement, bool applyShowCmd = true);
    void CenterOnScreen();
    void CenterOn(TForm* other);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    // Runs in TForm's destructor, when the parts of derived classes are gone already: a
    // descendant frees what it holds in its own destructor, not in an OnDestroy handler.
    TNotifyEvent OnDestroy;
    // The form became the active window of the application, or stopped being it.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    QDialog* Dialog() const;
    void WndProc(TMessage& message) override;

    // Called by the window's Qt side.
    void HandleShowEvent();
    void HandleHideEvent();
    void HandleActivation(bool active);
    bool HandleDialogKey(WORD key, TShiftState shift) override;

  protected:
    friend class TWinControl;
    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    // OnActivate or OnDeactivate.
    virtual void Activated(bool active);
    virtual void DoClose(TCloseAction& action);
    virtual void DoDestroy();
    // A key no control took (Enter, Escape, arrows, Tab); a key set to 0 is done.
    virtual void DialogKey(WORD& key, TShiftState shift);

  private:
    bool CloseModal();
    void ApplyWindowFlags();
    void ApplyInitialPosition();
    void UpdateTitle();
    std::string caption_;
    std::string decoration_;
    bool created_ = false;
    bool destroyed_ = false;
    bool modal_ = false;
    bool scripted_ = false;
    bool modalEnded_ = false;
    QEventLoop* modalLoop_ = nullptr;
    bool shownOnce_ = false;
    int modalResult_ = mrNone;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = TPosition::poDesigned;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    bool keyPreview_ = false;
    bool timersHeld_ = false;
    int helpContext_ = 0;
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

// Creates a form and runs its creation step.
template <typename T, typename... Args>
T* CreateForm(TComponent* owner, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    form->EnsureCreated();
    return form;
}

enum TCursor : int {
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeAll = -22,
    crHourGlass = -11,
    crDrag = -12,
    crNo = -18,
    crHandPoint = -21,
    crSQLWait = -17,
    crAppStart = -19,
    // The screen cursor the suite shows while it waits for its search server.
    crSrvWait = 11,
};

class TScreen {
  public:
    TCursor Cursor() const { return cursor_; }
    // crDefault puts the normal cursor back; any other shows that cursor everywhere.
    void SetCursor(TCursor cursor);
    int Width() const;
    int Height() const;
    int PixelsPerInch() const;
    TForm* ActiveForm() const;
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int i) const { return forms_.at(static_cast<std::size_t>(i)); }

    void AddForm(TForm* f);
    void RemoveForm(TForm* f);

  private:
    TCursor cursor_ = crDefault;
    std::vector<TForm*> forms_;
};
TScreen& Screen();

// Scales a 96-dpi pixel value to the screen (MulDiv rounding).
int ScaleBy96(int value);

}  // namespace vcl
