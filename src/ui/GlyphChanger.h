#pragma once
// Button glyphs from the suite's client-ribbon icon set, chosen by button kind and by
// patterns in the button's name, when the configuration asks for client ribbons. The
// icons come from the desktop's icon theme, and where the theme has none from the
// window style's own images, so every index gives a 16 x 16 picture.

#include <optional>
#include <vector>

#include <QImage>
#include <string_view>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

namespace ui {

// The number of icons of the set.
constexpr int kClientRibbonIconCount = 73;

// A list of 16 x 16 images addressed by index.
class TImageList {
  public:
    int Count() const { return static_cast<int>(images_.size()); }
    // The image of an index; an empty (fully transparent) one outside the list.
    QImage Image(int index) const;
    void Add(const QImage& image);

  private:
    std::vector<QImage> images_;
};

// The client-ribbon icons: the standard (plain) list and the coloured one, made once
// from the desktop's icon theme and, where the theme has no icon, the window style's.
// The list for (colored, index): the coloured one when asked for and the index lies in
// it, else the standard one; ATransform maps the pair first (the identity for this set).
const TImageList& GetClientRibbonImageList(bool colored, int index, bool transform);
// The 16 x 16 icon of the pair, from the list above.
QImage GetClientRibbonIcon(bool colored, int index, bool transform);
// 32 x 16: the icon and its disabled form (every pixel not of the transparent colour,
// the icon's bottom-left pixel, is silver).
vcl::TBitmap MakeTwoStateGlyph(bool colored, int index);
void SetBitBtnGlyph(vcl::TBitBtn* button, bool colored, int index);
void SetSpeedButtonGlyph(vcl::TSpeedButton* button, bool colored, int index);

struct TGlyphChoice {
    int index = 0;
    bool plain = false;  // the plain variant whatever was asked
};
// The rules: the icon for a bit button of this kind and name, or none (glyph unchanged).
std::optional<TGlyphChoice> BitBtnGlyphRule(vcl::TBitBtnKind kind, std::string_view name);
std::optional<TGlyphChoice> SpeedButtonGlyphRule(std::string_view name);

// Applies the rules to every button owned by `owner`, and into the frames among them.
void ChangeFormGlyphs(vcl::TComponent* owner, bool colored);
// A window that takes its glyphs itself when it is created (the base window does).
class TOwnGlyphsForm {
  public:
    virtual ~TOwnGlyphsForm() = default;
};

// Glyphs for a window that does not take its own, then the modal show; the modal result.
int ShowModalWithGlyphs(vcl::TForm* form);

}  // namespace ui
