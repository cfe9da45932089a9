/*
 * Replaces the glyphs of a form's buttons by icons of the desktop theme. ShowModalWithGlyphs
 * starts the walk in ChangeFormGlyphs, the two rule functions turn a button's kind or name into an
 * icon index, and MakeTwoStateGlyph draws that icon as a normal and a disabled picture side by
 * side. The icons come from two lists, coloured and grey, which are built together on first use
 * and share their indexes.
 */
#include "ui/GlyphChanger.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"

namespace ui {

namespace {

// An empty theme name means that the style's icon is used directly.
struct IconSource {
    const char* theme;
    QStyle::StandardPixmap fallback;
};

// Index -> theme name and the style's stand-in. Indexes without a meaning of their own
// show the style's generic file icon.
IconSource SourceOf(int index) {
    switch (index) {
        case 0:
            return {"dialog-ok", QStyle::SP_DialogOkButton};
        case 1:
            return {"document-save", QStyle::SP_DialogSaveButton};
        case 2:
            return {"dialog-cancel", QStyle::SP_DialogCancelButton};
        case 3:
            return {"list-add", QStyle::SP_FileDialogNewFolder};
        case 4:
            return {"document-edit", QStyle::SP_FileDialogDetailedView};
        case 5:
            return {"edit-delete", QStyle::SP_TrashIcon};
        case 6:
            return {"window-close", QStyle::SP_DialogCloseButton};
        case 7:
            return {"help-contents", QStyle::SP_DialogHelpButton};
        case 8:
            return {"preferences-system", QStyle::SP_FileDialogInfoView};
        case 9:
            return {"document-print-preview", QStyle::SP_FileDialogContentsView};
        case 10:
            return {"document-print", QStyle::SP_ComputerIcon};
        case 11:
            return {"edit-find", QStyle::SP_FileDialogListView};
        case 12:
            return {"document-send", QStyle::SP_ArrowRight};
        case 13:
            return {"document-open", QStyle::SP_ArrowLeft};
        case 20:
            return {"folder-open", QStyle::SP_DirOpenIcon};
        case 21:
            return {"go-next", QStyle::SP_ArrowForward};
        case 23:
            return {"go-previous", QStyle::SP_ArrowBack};
        case 29:
            return {"system-run", QStyle::SP_MediaPlay};
        case 55:
            return {"system-search", QStyle::SP_FileDialogContentsView};
        case 57:
            return {"go-up", QStyle::SP_ArrowUp};
        case 58:
            return {"go-down", QStyle::SP_ArrowDown};
        case 62:
            return {"insert-object", QStyle::SP_FileDialogNewFolder};
        case 63:
            return {"view-refresh", QStyle::SP_BrowserReload};
        case 64:
            return {"dialog-no", QStyle::SP_DialogNoButton};
        case 65:
            return {"dialog-information", QStyle::SP_MessageBoxInformation};
        case 72:
            return {"mail-message-new", QStyle::SP_FileIcon};
        default:
            return {"", QStyle::SP_FileIcon};
    }
}

constexpr QRgb kTransparent = 0xFFFF00FF;  // the key colour behind the icon

// Converted first so that every pixel can be written with its own alpha, which is kept. qGray
// weights the channels: pure red of 255 becomes 87.
QImage Grey(const QImage& src) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            const int g = qGray(p);
            out.setPixel(x, y, qRgba(g, g, g, qAlpha(p)));
        }
    return out;
}

// Leaves colour and index as they are. The functions below call it once per request and pass
// transform as false to each other, so a mapping placed here would not be applied twice.
void TransformClientRibbonImageIndex(bool&, int&) {}

}  // namespace

QImage TImageList::Image(int index) const {
    // An index outside the list, negative ones included, gives an empty picture of the usual size,
    // so callers can draw the result without a check.
    if (index < 0 || index >= Count()) {
        QImage blank(16, 16, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return images_[static_cast<std::size_t>(index)];
}

void TImageList::Add(const QImage& image) {
    images_.push_back(image);
}

namespace {
QImage ThemeIcon(int index) {
    const IconSource src = SourceOf(index);
    QIcon icon;
    // A theme may lack the name, in which case the icon is null and the style's icon steps in.
    if (*src.theme) icon = QIcon::fromTheme(QString::fromLatin1(src.theme));
    if (icon.isNull()) icon = QApplication::style()->standardIcon(src.fallback);
    QImage img = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    // The pixmap can come back in another size than requested, for example on a scaled display.
    // The glyph code works with exactly 16 by 16 pixels.
    if (img.size() != QSize(16, 16))
        img = img.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

// Fills both lists in the same loop, so an index means the same icon in colour and in grey.
struct ClientRibbonLists {
    TImageList standard, colored;
    ClientRibbonLists() {
        for (int i = 0; i < kClientRibbonIconCount; ++i) {
            const QImage img = ThemeIcon(i);
            colored.Add(img);
            standard.Add(Grey(img));
        }
    }
};
const ClientRibbonLists& Lists() {
    // Icons and pixmaps need the application object. The static local is built after it, at the
    // first request and not at program start.
    vcl::Application();
    static const ClientRibbonLists lists;
    return lists;
}
}  // namespace

const TImageList& GetClientRibbonImageList(bool colored, int index, bool transform) {
    if (transform) TransformClientRibbonImageIndex(colored, index);
    const ClientRibbonLists& lists = Lists();
    // An index past the end falls back to the grey list, where Image then returns the empty
    // picture.
    return colored && index < lists.colored.Count() ? lists.colored : lists.standard;
}

QImage GetClientRibbonIcon(bool colored, int index, bool transform) {
    if (transform) TransformClientRibbonImageIndex(colored, index);
    return GetClientRibbonImageList(colored, index, false).Image(index);
}

// The strip is 32 by 16 pixels: the icon on the left, its disabled form on the right.
vcl::TBitmap MakeTwoStateGlyph(bool colored, int index) {
    TransformClientRibbonImageIndex(colored, index);
    const QImage icon = GetClientRibbonIcon(colored, index, false);
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(kTransparent);
    {
        // The inner block ends the painter before the pixels of the same image are read and
        // changed.
        QPainter p(&strip);
        p.drawImage(0, 0, icon);
    }
    // The bottom left pixel names the transparent colour. It is the key colour as long as the icon
    // leaves that corner empty.
    const QRgb transparent = strip.pixel(0, 15);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb px = strip.pixel(x, y);
            // The disabled half is a flat silhouette: whatever differs from the transparent colour
            // becomes light grey, half-transparent edges included.
            strip.setPixel(16 + x, y, px == transparent ? transparent : qRgb(0xC0, 0xC0, 0xC0));
        }
    vcl::TBitmap bmp(0, 0);
    bmp.SetImage(strip);
    return bmp;
}

void SetBitBtnGlyph(vcl::TBitBtn* button, bool colored, int index) {
    if (!button) return;
    // Two glyphs match the two halves of the strip; with one, both would show side by side.
    button->SetNumGlyphs(2);
    button->SetGlyph(MakeTwoStateGlyph(colored, index));
}

void SetSpeedButtonGlyph(vcl::TSpeedButton* button, bool colored, int index) {
    if (!button) return;
    button->SetNumGlyphs(2);
    button->SetGlyph(MakeTwoStateGlyph(colored, index));
}

namespace {
// Finds a part anywhere in the name. As in Is below, case matters, so callers pass the name in
// capitals.
bool Has(std::string_view name, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (name.find(p) != std::string_view::npos) return true;
    return false;
}
bool Is(std::string_view name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}
}  // namespace

std::optional<TGlyphChoice> BitBtnGlyphRule(vcl::TBitBtnKind kind, std::string_view rawName) {
    using K = vcl::TBitBtnKind;
    // A button with a standard kind gets its icon from that kind, whatever its name says.
    switch (kind) {
        case K::bkOK:
        case K::bkYes:
            return TGlyphChoice{0};
        case K::bkCancel:
            return TGlyphChoice{2};
        case K::bkHelp:
            return TGlyphChoice{7};
        case K::bkNo:
            return TGlyphChoice{64};
        case K::bkClose:
            return TGlyphChoice{6};
        case K::bkAbort:
            return TGlyphChoice{2};
        default:
            break;
    }
    const std::string upper = rtl::UpperCase(rawName);
    const std::string_view n = upper;
    // The second value marks the choice as plain, which makes ChangeFormGlyphs take the grey icon
    // even when colours are on.
    if (Is(n, {"B_BACK", "B_ZURUECK"})) return TGlyphChoice{23, true};
    if (Is(n, {"B_FORWARD"})) return TGlyphChoice{21, true};
    if (Is(n, {"B_WEITER", "B_NEXT"})) return TGlyphChoice{21};
    if (Is(n, {"OKBTN", "BUTTON_ANSPRECH", "BUTTON_MIETER"})) return TGlyphChoice{0};
    // From here on parts of the name decide and the first hit wins, so moving a line changes
    // results. "PrintPreview" gets 10 because PRINT is tested before PREVIEW, and "OptionSave"
    // gets 8 because OPTION comes before SAVE.
    if (Has(n, {"CLOSE"})) return TGlyphChoice{6};
    if (Has(n, {"CANCEL", "ABBRUCH"})) return TGlyphChoice{2};
    if (Has(n, {"START"})) return TGlyphChoice{0};
    if (Has(n, {"PATH"})) return TGlyphChoice{20};
    if (Has(n, {"EXPORT"})) return TGlyphChoice{12};
    if (Has(n, {"IMPORT"})) return TGlyphChoice{13};
    if (Has(n, {"DRUCK", "PRINT"})) return TGlyphChoice{10};
    if (Has(n, {"PREVIEW", "VORSCHAU"})) return TGlyphChoice{9};
    if (Has(n, {"SBRIEF"})) return TGlyphChoice{72};
    if (Has(n, {"AUSWAHL", "SCHNELLWAHL"})) return TGlyphChoice{11};
    if (Has(n, {"ASSIGN", "SELECT"})) return TGlyphChoice{20};
    if (Has(n, {"OPTION"})) return TGlyphChoice{8};
    if (Has(n, {"SAVE", "STORE"})) return TGlyphChoice{1};
    if (Has(n, {"DELETE", "CLEAR"})) return TGlyphChoice{5};
    if (Has(n, {"QUERY"})) return TGlyphChoice{11};
    if (Has(n, {"EDIT"})) return TGlyphChoice{4};
    if (Has(n, {"REFRESH", "RESET"})) return TGlyphChoice{63};
    if (Has(n, {"RAMASKE", "_BACK"})) return TGlyphChoice{23, true};
    if (Has(n, {"_UP"})) return TGlyphChoice{57};
    if (Has(n, {"_DOWN"})) return TGlyphChoice{58};
    if (Has(n, {"SEARCH", "SUCHE"})) return TGlyphChoice{55};
    if (Has(n, {"DETAILS"})) return TGlyphChoice{65};
    if (Has(n, {"APPEND", "ADD", "_NEU"})) return TGlyphChoice{3};
    if (Has(n, {"_OK"})) return TGlyphChoice{0};
    // These short parts stand late because they occur in many names; the more specific rules above
    // have had their turn.
    if (Has(n, {"OPT", "CONFIG", "CFG"})) return TGlyphChoice{8};
    if (Has(n, {"STANDARD", "TEST"})) return TGlyphChoice{29};
    if (Has(n, {"INSERT"})) return TGlyphChoice{62};
    // No rule fits, so the button keeps the glyph it has.
    return std::nullopt;
}

// Speed buttons are judged by name alone, in an order of their own: "DeleteSelect" gets 5 here,
// while the rule for bit buttons gives 20.
std::optional<TGlyphChoice> SpeedButtonGlyphRule(std::string_view rawName) {
    const std::string upper = rtl::UpperCase(rawName);
    const std::string_view n = upper;
    if (Is(n, {"BUTTON_MONTEUR", "BUTTON_PERSNR", "BUTTON_EXTADR", "BUTTON_KUNDE", "BUTTON_RECHEMPF",
               "BUTTON_AUFTNR", "BUTTON_VERTNR", "BUTTON_ANLNR", "BUTTON_PROJEKT", "BUTTON_PROJNAME",
               "BUTTON_BEGINNFLO", "BUTTON_ENDFLO", "BUTTON_DOKUMENT"}))
        return TGlyphChoice{20};
    if (Has(n, {"DELETE"})) return TGlyphChoice{5};
    if (Has(n, {"HILFE"})) return TGlyphChoice{7};
    if (Has(n, {"STANDARD", "TEST"})) return TGlyphChoice{29};
    if (Has(n, {"LISTE", "PATH", "ASSIGN", "SELECT"})) return TGlyphChoice{20};
    if (Has(n, {"EDIT", "CHANGE"})) return TGlyphChoice{4};
    if (Has(n, {"ADD"})) return TGlyphChoice{3};
    if (Has(n, {"BEZUG"})) return TGlyphChoice{23, true};
    return std::nullopt;
}

void ChangeFormGlyphs(vcl::TComponent* owner, bool colored) {
    if (!owner) return;
    // Changes only buttons that already carry a glyph, so text buttons stay without one. Bit
    // buttons with a glyph higher than 20 pixels are left alone, since the new one is 16 pixels
    // high.
    owner->ForEachComponent([colored](vcl::TComponent* c) {
        if (auto* bb = dynamic_cast<vcl::TBitBtn*>(c)) {
            if (!bb->Glyph().Empty() && bb->Glyph().Height() <= 20)
                if (auto choice = BitBtnGlyphRule(bb->Kind(), bb->Name()))
                    SetBitBtnGlyph(bb, colored && !choice->plain, choice->index);
        } else if (auto* sb = dynamic_cast<vcl::TSpeedButton*>(c)) {
            if (!sb->Glyph().Empty())
                if (auto choice = SpeedButtonGlyphRule(sb->Name()))
                    SetSpeedButtonGlyph(sb, colored && !choice->plain, choice->index);
        } else if (dynamic_cast<vcl::TFrame*>(c)) {
            // A frame owns its own components, so they are reached by walking the frame in turn.
            ChangeFormGlyphs(c, colored);
        }
    });
}

int ShowModalWithGlyphs(vcl::TForm* form) {
    if (!form) return vcl::mrNone;
    // Forms derived from TOwnGlyphsForm keep their glyphs, and the suite's setting can switch the
    // exchange off for the rest.
    if (!dynamic_cast<TOwnGlyphsForm*>(form) && runtime::Suite().UseClientRibbons())
        ChangeFormGlyphs(form, runtime::Suite().StyleBool("Ribbon", "ClientIconsFarbig", true));
    // The qualified name calls TForm's own ShowModal directly, so an override in the form's class
    // that leads here does not end up calling itself.
    return form->vcl::TForm::ShowModal();
}

}  // namespace ui
