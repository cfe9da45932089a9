#pragma once
// Controls over Qt widgets. A control is a component (owner, name, Tag) that holds one
// widget; its Parent is the window control that shows it. Window controls have a
// numeric handle, a WndProc for messages and the platform's key events.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Component.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Messages.h"

#include <QWidget>

class QEvent;
class QObject;
class QLabel;
class QPainter;
class QImage;

namespace vcl {

class TWinControl;
class TForm;
class TCustomForm;
class TPopupMenu;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

namespace detail {
class EventFilter;
}

class TControl : public TComponent {
    friend class TWinControl;

  public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }

    QWidget* Widget() const { return widget_.data(); }
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form that shows this control (the control itself for a form), nullptr when none.
    TForm* GetParentForm() const;
    // The same as the form interface the controls use.
    TCustomForm* ParentCustomForm() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // Visible as the control's own flag (true even while its form is hidden).
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    bool Enabled() const;
    void SetEnabled(bool v);
    std::string Hint() const { return hint_; }
    void SetHint(std::string_view hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    void Invalidate();
    void Repaint();
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TNotifyEvent OnResize;

    // Qt events of the widget, seen first by the control; true swallows the event.
    virtual bool HandleEvent(QObject* watched, QEvent* event);

  protected:
    // Takes the widget; it is freed with the control.
    void SetWidget(QWidget* widget);
    void WatchWidget(QWidget* widget);
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Resize();
    void Notification(TComponent* component, bool inserted) override;

  private:
    QPointer<QWidget> widget_;
    std::unique_ptr<detail::EventFilter> filter_;
    TWinControl* parent_ = nullptr;
    TAlign align_ = TAlign::alNone;
    bool visible_ = true;
    bool showHint_ = true;
    std::string hint_;
    TColor color_ = clBtnFace;
    TFont font_;
    TPopupMenu* popupMenu_ = nullptr;
};

class TWinControl : public TControl {
  public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }

    // The window handle, made on first use.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    // Runs the message through WndProc now, as SendMessage to the own handle does.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& message);

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
    bool ContainsControl(const TControl* control) const;
    // Lays out the children with Align (top, bottom, left, right, then client).
    void AlignControls();

    void SetFocus();
    bool Focused() const;
    bool CanFocus() const;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    bool HandleEvent(QObject* watched, QEvent* event) override;
    // Whether the control takes the arrow keys itself. Those that do not (buttons, check
    // boxes) hand them to their form's DialogKey first, as the platform's dialog keys.
    virtual bool WantsArrows() const { return true; }

  protected:
    friend class TControl;
    void DefaultHandler(TMessage& message);
    // The platform's key handlers; a key set to 0 is swallowed.
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char32_t& key);
    void Resize() override;

  private:
    bool HandleKeyEvent(QEvent* event);
    HWND handle_ = 0;
    std::vector<TControl*> controls_;
};

// A plain container window (a page, the client area of a panel).
// What a control asks of the form it stands on; TForm implements it, so that the controls
// know their form without depending on the forms' unit.
class TCustomForm : public TWinControl {
  public:
    using TWinControl::TWinControl;
    virtual TForm* AsForm() = 0;
    virtual bool KeyPreview() const = 0;
    virtual bool HandleDialogKey(WORD key, TShiftState shift) = 0;
    virtual void SetModalResult(int r) = 0;
    // The event that set a modal result is over (a button's click).
    virtual void ModalEventDone() = 0;
    // A button became or stopped being the default or the cancel button.
    virtual void ButtonRolesChanged() {}
};

class TCustomControl : public TWinControl {
  public:
    explicit TCustomControl(TComponent* owner);
    std::string ClassName() const override { return "TCustomControl"; }
};

// A frame: a container that owns the components placed on it.
class TFrame : public TCustomControl {
  public:
    explicit TFrame(TComponent* owner) : TCustomControl(owner) {}
    std::string ClassName() const override { return "TFrame"; }
};

class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* owner);
    std::string ClassName() const override { return "TButton"; }
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v);
    // OnClick, then the button's modal result goes to its form.
    void Click() override;
    bool WantsArrows() const override { return false; }

  protected:
    explicit TButton(TComponent* owner, QWidget* widget);

  private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

enum class TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

// A button with a glyph (image strip of NumGlyphs images side by side).
class TBitBtn : public TButton {
  public:
    explicit TBitBtn(TComponent* owner);
    std::string ClassName() const override { return "TBitBtn"; }
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind) { kind_ = kind; }
    const TBitmap& Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);

  private:
    void UpdateIcon();
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    TBitmap glyph_{0, 0};
    int numGlyphs_ = 1;
};

class TSpeedButton : public TControl {
  public:
    explicit TSpeedButton(TComponent* owner);
    std::string ClassName() const override { return "TSpeedButton"; }
    const TBitmap& Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);
    std::string Caption() const;
    void SetCaption(std::string_view caption);

  private:
    void UpdateIcon();
    TBitmap glyph_{0, 0};
    int numGlyphs_ = 1;
};

class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);
    std::string ClassName() const override { return "TLabel"; }
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void SetWordWrap(bool v);
    void SetAutoSize(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetLayoutCenter(bool v);

  private:
    void Fit();
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = true;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TCustomControl {
  public:
    explicit TPanel(TComponent* owner);
    std::string ClassName() const override { return "TPanel"; }
    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    void SetBevelOuter(TBevelCut cut);
    void SetCaptionAlignment(TAlignment a);

  private:
    std::string caption_;
    QLabel* captionLabel_ = nullptr;
};

class TEdit : public TWinControl {
  public:
    explicit TEdit(TComponent* owner);
    std::string ClassName() const override { return "TEdit"; }
    std::string Text() const;
    // Code sets the text: OnChange fires, OnChangeByUser does not.
    void SetText(std::string_view text);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    void SetMaxLength(int n);
    // Typing as the user does (tests and key simulation): both events fire.
    void UserTypes(std::string_view text);

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeByUser;
};

class TMemo : public TWinControl {
  public:
    explicit TMemo(TComponent* owner);
    std::string ClassName() const override { return "TMemo"; }
    std::string Text() const;
    // Code sets the text: OnChange fires, OnChangeByUser does not.
    void SetText(std::string_view text);
    // Typing as the user does (tests): both events fire.
    void UserTypes(std::string_view text);
    TNotifyEvent OnChange;
    TNotifyEvent OnChangeByUser;

  private:
    bool settingText_ = false;
};

class TCheckBox : public TWinControl {
  public:
    explicit TCheckBox(TComponent* owner);
    std::string ClassName() const override { return "TCheckBox"; }
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    bool Checked() const;
    void SetChecked(bool v);
    bool WantsArrows() const override { return false; }
};

enum class TComboBoxStyle { csDropDown, csDropDownList, csOwnerDrawFixed };
enum TOwnerDrawStateFlag : unsigned { odSelected = 1, odFocused = 2, odComboBoxEdit = 4 };
using TOwnerDrawState = unsigned;
using TDrawItemEvent =
    std::function<void(TWinControl* control, int index, const TRect& rect, TOwnerDrawState state)>;

// Items are texts with an attached integer (the platform's Objects slot).
class TComboBox : public TWinControl {
  public:
    explicit TComboBox(TComponent* owner);
    std::string ClassName() const override { return "TComboBox"; }

    int ItemCount() const;
    std::string Items(int index) const;
    std::intptr_t ItemObject(int index) const;
    void AddItem(std::string_view text, std::intptr_t object = 0);
    void ClearItems();
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::string Text() const;
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    // The canvas of the current owner-draw call.
    TCanvas* Canvas() const { return canvas_; }

    // Fires for changes made by the user only, as the platform's combo box does.
    TNotifyEvent OnChange;
    TDrawItemEvent OnDrawItem;

    // Draws item `index` through OnDrawItem into a bitmap of the given size (the
    // drop-down list draws its entries the same way).
    void DrawItemTo(TBitmap& bitmap, int index, TOwnerDrawState state);
    void PaintItem(QPainter* painter, int index, const TRect& rect, TOwnerDrawState state);

  private:
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    int itemHeight_ = 16;
    TCanvas* canvas_ = nullptr;
};

class TImage : public TControl {
  public:
    explicit TImage(TComponent* owner);
    std::string ClassName() const override { return "TImage"; }
    const TBitmap& Picture() const { return picture_; }
    void SetPicture(const TBitmap& bmp);
    void SetPictureFromImage(const QImage& image);

  private:
    TBitmap picture_{0, 0};
};

// Pages of which one is shown; pages are addressed by index or by name.
class TNotebook : public TWinControl {
  public:
    explicit TNotebook(TComponent* owner);
    std::string ClassName() const override { return "TNotebook"; }
    // A new page; controls are put on it with SetParent.
    TCustomControl* AddPage(std::string_view name);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TCustomControl* Page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    std::string PageName(int index) const { return names_.at(static_cast<std::size_t>(index)); }
    int PageIndex() const;
    void SetPageIndex(int index);
    std::string ActivePage() const;
    void SetActivePage(std::string_view name);

  private:
    std::vector<TCustomControl*> pages_;
    std::vector<std::string> names_;
};

}  // namespace vcl
