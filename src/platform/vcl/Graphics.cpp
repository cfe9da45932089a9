/*
 * Turns platform colours, fonts and drawing calls into Qt's, on a canvas over a borrowed QPainter
 * and a bitmap that owns a QImage. Pen, Brush and Font are plain fields that a caller sets freely;
 * they reach the painter only when a drawing call uses them, so each call sets up what it needs
 * first. System colours are looked up in the palette at that same moment. TBitmap::PaintImpl joins
 * the two by lending out a canvas on its image for one callback.
 */
#include "platform/vcl/Graphics.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QScreen>

namespace vcl {

namespace {

// An index without a case, such as the 0 of clScrollBar, gets the window colour. With no
// application object a default palette answers, so colours can be converted before one exists.
QColor SystemColor(int index) {
    const QPalette pal = QApplication::instance() ? QApplication::palette() : QPalette();
    switch (index) {
        case 2:
            return pal.color(QPalette::Active, QPalette::Highlight);
        case 5:
            return pal.color(QPalette::Base);
        case 8:
            return pal.color(QPalette::Text);
        case 9:
            return pal.color(QPalette::Active, QPalette::WindowText);
        case 13:
            return pal.color(QPalette::Highlight);
        case 14:
            return pal.color(QPalette::HighlightedText);
        case 15:
            return pal.color(QPalette::Button);
        case 17:
            return pal.color(QPalette::Disabled, QPalette::Text);
        case 18:
            return pal.color(QPalette::ButtonText);
        case 19:
            return pal.color(QPalette::Inactive, QPalette::WindowText);
        case 24:
            return pal.color(QPalette::ToolTipBase);
        default:
            return pal.color(QPalette::Window);
    }
}

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QColor ToQColor(TColor color) {
    const auto u = static_cast<std::uint32_t>(color);
    // The whole top byte must be set to mean a system colour: 0xFF00000D gives index 13. clNone,
    // 0x1FFFFFFF, fails the test and comes out as plain white.
    if ((u & 0xFF000000u) == 0xFF000000u) return SystemColor(static_cast<int>(u & 0xFF));
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                  static_cast<int>((u >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

std::uint32_t ColorToRGB(TColor color) {
    return static_cast<std::uint32_t>(FromQColor(ToQColor(color)));
}

QFont ToQFont(const TFont& font) {
    QFont f(QString::fromStdString(font.Name));
    f.setPointSize(font.Size > 0 ? font.Size : 8);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

TCanvas::TCanvas(QPainter* painter) : painter_(painter) {
    // A null or inactive painter leaves the fields at their defaults. An active one reports point
    // size -1 when its font was set in pixels, and 8 is taken then.
    if (painter_ && painter_->isActive()) {
        QFont f = painter_->font();
        Font.Name = f.family().toStdString();
        Font.Size = f.pointSize() > 0 ? f.pointSize() : 8;
        Font.Style = (f.bold() ? unsigned{fsBold} : 0u) | (f.italic() ? unsigned{fsItalic} : 0u);
        Font.Color = FromQColor(painter_->pen().color());
    }
}

void TCanvas::ApplyPen() {
    painter_->setPen(QPen(ToQColor(Pen.Color), Pen.Width));
}
void TCanvas::ApplyBrush() {
    if (Brush.Style == TBrushStyle::bsClear)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(QBrush(ToQColor(Brush.Color)));
}
// Qt draws text in the pen colour, so this replaces the pen that ApplyPen set; shapes and lines
// therefore apply theirs again on each call.
void TCanvas::ApplyFont() {
    painter_->setFont(ToQFont(Font));
    painter_->setPen(ToQColor(Font.Color));
}

void TCanvas::FillRect(const TRect& r) {
    if (Brush.Style == TBrushStyle::bsClear) return;
    painter_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    ApplyPen();
    ApplyBrush();
    // The platform's rectangle covers l..r-1 with the outline inside it.
    painter_->drawRect(l, t, r - l - 1, b - t - 1);
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    ApplyPen();
    ApplyBrush();
    // One less in each direction, as in Rectangle: l = 0 and r = 10 pass width 9, which a
    // one-pixel outline stretches over 0..9.
    painter_->drawEllipse(l, t, r - l - 1, b - t - 1);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    ApplyPen();
    ApplyBrush();
    QPolygon poly;
    for (const TPoint& p : points)
        poly << QPoint(p.X, p.Y);
    painter_->drawPolygon(poly);
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}
void TCanvas::LineTo(int x, int y) {
    ApplyPen();
    painter_->drawLine(penPos_.X, penPos_.Y, x, y);
    // The end is the next start, so successive calls draw a connected line.
    penPos_ = {x, y};
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    ApplyFont();
    QFontMetrics fm(painter_->font());
    // Qt places text by its baseline, while y is the top of the line: y = 10 with an ascent of 12
    // draws at 22.
    painter_->drawText(x, y + fm.ascent(), Q(text));
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    // Saving keeps the clip, and the font and pen that TextOut sets, from reaching later calls.
    painter_->save();
    painter_->setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
    TextOut(x, y, text);
    painter_->restore();
}

void TCanvas::DrawText(const TRect& r, std::string_view text, unsigned flags) {
    ApplyFont();
    int align = 0;
    align |= (flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    align |= (flags & DT_VCENTER) ? Qt::AlignVCenter : (flags & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (flags & DT_WORDBREAK) align |= Qt::TextWordWrap;
    QString s = Q(text);
    // Pairs go first; otherwise the single-line step would turn only the line feed into a space
    // and leave the carriage return in the text.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (flags & DT_SINGLELINE) s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter_->drawText(QRect(r.Left, r.Top, r.Width(), r.Height()), align, s);
}

int TCanvas::TextWidth(std::string_view text) {
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(Q(text));
}
int TCanvas::TextHeight(std::string_view text) {
    (void)text;
    return QFontMetrics(ToQFont(Font)).height();
}

int TCanvas::PixelsPerInch() {
    if (QGuiApplication::instance() && QGuiApplication::primaryScreen())
        return static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInch() + 0.5);
    return 96;
}

TBitmap::TBitmap(int width, int height, TColor fill)
    : image_(std::make_unique<QImage>(width > 0 ? width : 0, height > 0 ? height : 0, QImage::Format_RGB32)) {
    image_->fill(ToQColor(fill));
}
TBitmap::~TBitmap() = default;
TBitmap::TBitmap(const TBitmap& other) : image_(std::make_unique<QImage>(*other.image_)) {}
TBitmap& TBitmap::operator=(const TBitmap& other) {
    *image_ = *other.image_;
    return *this;
}
int TBitmap::Width() const {
    return image_->width();
}
int TBitmap::Height() const {
    return image_->height();
}
TColor TBitmap::Pixel(int x, int y) const {
    // clNone marks a position outside; no pixel can return it, as FromQColor leaves the top byte
    // 0.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clNone;
    return FromQColor(QColor(image_->pixel(x, y)));
}
void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    image_->setPixel(x, y, ToQColor(color).rgb());
}
void TBitmap::SetImage(const QImage& image) {
    *image_ = image.convertToFormat(QImage::Format_RGB32);
}
bool TBitmap::SaveToFile(const std::string& path) const {
    return image_->save(QString::fromStdString(path));
}

void TBitmap::PaintImpl(const std::function<void(TCanvas&)>& fn) {
    QPainter p(image_.get());
    // The canvas lives only for this call, so fn must not keep its address.
    TCanvas c(&p);
    fn(c);
}

}  // namespace vcl
