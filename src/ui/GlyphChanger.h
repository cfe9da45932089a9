#pragma once
// Button glyphs from the suite's client-ribbon icon set, chosen by button kind and by
// patterns in the button's name, when the configuration asks for client ribbons. The
// icons come from the desktop's icon theme, and where the theme has none from the
// window style's own images, so every index gives a 16 x 16 picture.

#include <optional>
#include <string_view>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

class QImage;

namespace ui {

// The number of icons of the set.
constexpr int kClientRibbonIconCount = 73;

// The 16 x 16 icon (colour or plain) of an index; ATransform maps the pair first (the
// mapping is the identity for this set).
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
// Glyphs for a window that is no base window (base windows take theirs when created),
// then the modal show; the modal result.
int ShowModalWithGlyphs(vcl::TForm* form);

}  // namespace ui
