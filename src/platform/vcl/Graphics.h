#pragma once
// Colours in the platform's form (0x00BBGGRR, system colours with the high byte set),
// rectangles, and a canvas over a QPainter with the drawing calls the system uses.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QColor;
class QImage;
class QFont;

namespace vcl {

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
// System colours: 0xFF000000 + the system colour index.
constexpr TColor clScrollBar = static_cast<TColor>(0xFF000000);
constexpr TColor clActiveCaption = static_cast<TColor>(0xFF000002);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clCaptionText = static_cast<TColor>(0xFF000009);
constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);
constexpr TColor clHighlightText = static_cast<TColor>(0xFF00000E);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clGrayText = static_cast<TColor>(0xFF000011);
constexpr TColor clBtnText = static_cast<TColor>(0xFF000012);
constexpr TColor clInactiveCaptionText = static_cast<TColor>(0xFF000013);
constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);

// The RGB value of a colour; system colours through the application's palette.
std::uint32_t ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
inline TColor RGB(int r, int g, int b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left/top inclusive, right/bottom exclusive, as the platform's rectangles.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};
inline TRect Rect(int l, int t, int r, int b) {
    return TRect{l, t, r, b};
}
inline TRect Bounds(int l, int t, int w, int h) {
    return TRect{l, t, l + w, t + h};
}

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TFont {
    std::string Name = "DejaVu Sans";
    int Size = 8;  // points
    TColor Color = clWindowText;
    unsigned Style = 0;
    friend bool operator==(const TFont&, const TFont&) = default;
};
QFont ToQFont(const TFont& font);

enum class TBrushStyle { bsSolid, bsClear };
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

// Flags of DrawText.
enum TDrawTextFlags : unsigned {
    DT_LEFT = 0,
    DT_TOP = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4,
    DT_BOTTOM = 8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOPREFIX = 0x800,
};

// Drawing on a QPainter with pen, brush and font as state, the platform's way:
// Rectangle and Ellipse take the exclusive corner and fill with the brush and outline
// with the pen.
class TCanvas {
  public:
    explicit TCanvas(QPainter* painter);
    QPainter* Painter() const { return painter_; }

    TBrush Brush;
    TPen Pen;
    TFont Font;

    void FillRect(const TRect& r);
    void Rectangle(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    void Polygon(const std::vector<TPoint>& points);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, std::string_view text);
    // Text clipped to the rectangle, drawn from (x, y).
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    void DrawText(const TRect& r, std::string_view text, unsigned flags);
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);
    // Pixels per inch of the device (96 offscreen and on the usual screens).
    static int PixelsPerInch();

  private:
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    QPainter* painter_;
    TPoint penPos_;
};

// A bitmap in memory to draw into (glyphs, tests).
class TBitmap {
  public:
    TBitmap(int width, int height, TColor fill = clWhite);
    ~TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    int Width() const;
    int Height() const;
    bool Empty() const { return Width() == 0 || Height() == 0; }
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // Runs fn with a canvas on the bitmap; the painter ends when fn returns.
    template <typename Fn>
    void Paint(Fn&& fn) {
        PaintImpl([&](TCanvas& c) { fn(c); });
    }
    const QImage& Image() const { return *image_; }
    QImage& Image() { return *image_; }
    void SetImage(const QImage& image);
    bool SaveToFile(const std::string& path) const;

  private:
    void PaintImpl(const std::function<void(TCanvas&)>& fn);
    std::unique_ptr<QImage> image_;
};

}  // namespace vcl
