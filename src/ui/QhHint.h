#pragma once
// The look of every tooltip of the application. A QhHint placed on a window sets the
// application's hint timing and shows all hints in its own window, drawn as one of several
// shapes with an optional shadow and picture. Three characters in a hint text are commands:
// a leading fixed-width mark, a colour taken from the hovered control's Tag, and line breaks
// ("@" by default).

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/vcl/Component.h"
#include "platform/vcl/Graphics.h"

class QTimer;

namespace ui {

enum class QhAlign { QhLeft, QhCenter, QhRight };
enum class QhKind { QhWindow, QhFlat, QhSquare, QhRoundSquare, QhEllipse, Qh3dUp, Qh3dDown, QhTransParent };
enum class QhShadow { shNone, shTopLeft, shTopRight, shBottomLeft, shBottomRight };
enum class QhPictAlign {
    paNone,
    paTopLeft,
    paTopCenter,
    paTopRight,
    paLeft,
    paCenter,
    paRight,
    paBottomLeft,
    paBottomCenter,
    paBottomRight
};

class QhHint;

// The result of the text commands of one hint.
struct TQhHintText {
    QString Text;  // line breaks as CR
    bool UseFixedWidth = false;
    bool UseTagColor = false;
    vcl::TColor TagColor = 0;
};

class QhHintWindow : public QWidget {
  public:
    QhHintWindow();
    ~QhHintWindow() override;

    // Applies the text commands to `hint` for a mouse at `mouse` (screen coordinates).
    static TQhHintText ParseHintCommands(const QhHint& hint, const QString& text, const QPoint& mouse);
    // Measures the text for `rect`, sizes and places the window for a mouse at `mouse` and
    // shows it over what the screen holds there.
    void ActivateHint(QRect rect, const QString& hint, const QPoint& mouse);
    // The bounds ActivateHint gives the window (screen coordinates).
    QRect HintBounds(QRect rect, const QString& hint, const QPoint& mouse);
    // Draws the hint onto the picture (which holds the screen behind it).
    void PaintHint();

    const QImage& Picture() const { return bitmap_; }
    const QString& HintText() const { return text_; }
    bool UseFixedWidth() const { return useFixedWidth_; }
    bool UseTagColor() const { return useTagColor_; }
    vcl::TColor BodyColor() const;

    // The shapes; s the shadow rectangle, t the body; each gives the rectangle the text
    // is centred in.
    void PaintWindow95(QPainter& p, const QRect& r);
    QRect PaintFlat(QPainter& p, const QRect& s, const QRect& t);
    QRect PaintSquare(QPainter& p, const QRect& s, const QRect& t);
    QRect PaintRoundSquare(QPainter& p, const QRect& s, const QRect& t);
    QRect Paint3d(QPainter& p, const QRect& s, const QRect& t, bool up);
    QRect PaintEllipse(QPainter& p, const QRect& s, const QRect& t);
    // Darkens every pixel of s outside t by 64 in each colour part that is at least 64.
    static void PaintTransShadow(QImage& image, const QRect& s, const QRect& t);
    void PaintBitMap(QPainter& p, const QRect& t);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont HintFont() const;
    void PaintShadow(QPainter& p, const QRect& s, const QRect& t);
    int TextFlags() const;

    QImage bitmap_;
    QImage background_;
    QhHint* hint_ = nullptr;
    QString text_;
    int textWidth_ = 0;
    int textHeight_ = 0;
    bool useFixedWidth_ = false;
    bool useTagColor_ = false;
    vcl::TColor tagColor_ = 0;
    std::unique_ptr<QTimer> hideTimer_;
};

class QhHint : public vcl::TComponent {
  public:
    explicit QhHint(vcl::TComponent* owner);
    ~QhHint() override;
    std::string ClassName() const override { return "QhHint"; }

    const vcl::TFont& Font() const { return _Font; }
    void SetFont(const vcl::TFont& f) { _Font = f; }
    QhAlign Align() const { return _Align; }
    void SetAlign(QhAlign a) { _Align = a; }
    int ShortPause() const { return _ShortPause; }
    void SetShortPause(int ms);
    int Pause() const { return _Pause; }
    void SetPause(int ms);
    int HidePause() const { return _HidePause; }
    void SetHidePause(int ms);
    vcl::TColor Color() const { return _Color; }
    void SetColor(vcl::TColor c) { _Color = c; }
    QhKind Kind() const { return _Kind; }
    void SetKind(QhKind k) { _Kind = k; }
    vcl::TColor ColorBorder() const { return _ColorBorder; }
    void SetColorBorder(vcl::TColor c) { _ColorBorder = c; }
    QhShadow Shadow() const { return _Shadow; }
    void SetShadow(QhShadow s) { _Shadow = s; }
    vcl::TColor ColorShadow() const { return _ColorShadow; }
    void SetColorShadow(vcl::TColor c) { _ColorShadow = c; }
    vcl::TColor Colorup() const { return _Colorup; }
    void SetColorup(vcl::TColor c) { _Colorup = c; }
    vcl::TColor ColorDown() const { return _ColorDown; }
    void SetColorDown(vcl::TColor c) { _ColorDown = c; }
    int ShadowWidth() const { return _ShadowWidth; }
    void SetShadowWidth(int w) { _ShadowWidth = w; }
    bool Stretch() const { return _Stretch; }
    void SetStretch(bool v) { _Stretch = v; }
    bool TransparentShadow() const { return _TransparentShadow; }
    void SetTransparentShadow(bool v) { _TransparentShadow = v; }
    const QImage& BitMap() const { return _BitMap; }
    void SetBitMap(const QImage& image) { _BitMap = image; }
    QhPictAlign BitMapAlign() const { return _PictAlign; }
    void SetBitMapAlign(QhPictAlign a) { _PictAlign = a; }
    char32_t NewLineCmd() const { return _NewLineCmd; }
    void SetNewLineCmd(char32_t c) { _NewLineCmd = c; }
    char32_t TagColorCmd() const { return _TagColorCmd; }
    void SetTagColorCmd(char32_t c) { _TagColorCmd = c; }
    char32_t FixWidthCmd() const { return _FixWidthCmd; }
    void SetFixWidthCmd(char32_t c) { _FixWidthCmd = c; }
    int FixWidth() const { return _FixWidth; }
    void SetFixWidth(int w) { _FixWidth = w; }

    // The system's status-bar font in the info text colour.
    static void AssignStatusFont(vcl::TFont& font);
    // The hint component in use: the first QhHint of the main window, nullptr when none.
    static QhHint* FindHint();
    // The window every hint of the application is shown in while a QhHint exists.
    static QhHintWindow* HintWindow();

  private:
    vcl::TFont _Font;
    QhAlign _Align = QhAlign::QhLeft;
    int _ShortPause = 250;
    int _Pause = 500;
    int _HidePause = 5000;
    vcl::TColor _Color = vcl::clYellow;
    QhKind _Kind = QhKind::QhRoundSquare;
    vcl::TColor _ColorBorder = vcl::clBlack;
    QhShadow _Shadow = QhShadow::shBottomRight;
    vcl::TColor _ColorShadow = vcl::clGray;
    vcl::TColor _Colorup = vcl::clWhite;
    vcl::TColor _ColorDown = vcl::clGray;
    int _ShadowWidth = 3;
    bool _Stretch = true;
    bool _TransparentShadow = false;
    QImage _BitMap;
    QhPictAlign _PictAlign = QhPictAlign::paNone;
    char32_t _NewLineCmd = U'@';
    char32_t _TagColorCmd = U'#';
    char32_t _FixWidthCmd = U'&';
    int _FixWidth = 300;
};

// The application's hint timing (milliseconds), which every QhHint writes through.
struct THintPauses {
    int ShortPause = 50;
    int Pause = 500;
    int HidePause = 2500;
};
const THintPauses& ApplicationHintPauses();

}  // namespace ui
