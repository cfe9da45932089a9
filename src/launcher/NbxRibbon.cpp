/*
 * Mirrors the ribbon description of a window onto extra pages of the bar and keeps the two in
 * step. CreateClientPages turns described groups and items into groups and entries backed by
 * TNbxClientAction objects. A click goes through ExecuteItem to the item's linked control, after
 * which UpdateClientPages copies captions, ticks and enabled states from the items back to the
 * actions. Four image lists and FClientOriginalImages grow and are cleared together, so one index
 * fits them all. Handlers of the window may refill the pages in the middle of a call, which is why
 * items are held weakly and life tokens are tested after handlers have run.
 */
#include "launcher/NbxRibbon.h"

#include <QColor>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "launcher/NbxAuswDockForm.h"
#include "launcher/RibbonGroupRows.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Groups.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"

namespace launcher {

// One set of hooks serves all ribbons and is made at the first call. Callers test a hook before
// running it, so an unset one just skips that step.
TNbxRibbonHooks& RibbonHooks() {
    static TNbxRibbonHooks hooks;
    return hooks;
}

TNbxClientAction::TNbxClientAction(vcl::TComponent* owner, TNbxRibbonIntItemPtr item)
    : ribbon::TAction(owner), item_(item) {}

namespace {
constexpr vcl::TColor kMaskColour = 0x008080;
// The bit has two uses: on the ribbon's Tag it is set while DeleteClientPages runs, on a group's
// Tag it records crgfForceCollapse.
constexpr std::intptr_t kTagBusy = 0x40000000;
// On the ribbon it is set by DoInitialize; on a group it marks one that must not collapse. Where
// intptr_t has 64 bits the value stays positive, with 32 bits it is the sign bit.
constexpr std::intptr_t kTagBuilt = static_cast<std::intptr_t>(0x80000000u);

// The disabled form of a picture: dark pixels lightened, one blue tone grey, the rest
// half-way to grey with a quarter more light and no colour.
QImage DisabledPicture(const QImage& src) {
    // ARGB32 lets a scan line be read as plain QRgb values, with colours not multiplied by alpha.
    // The work is done on a copy, and a null picture has height 0 and passes through.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) == 0) continue;
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            // The limit of 19 keeps the sum within a byte: black becomes 80, 80, 80 and the
            // brightest pixel taken here 99, 99, 99.
            if (r <= 19 && g <= 19 && b <= 19) {
                line[x] = qRgba(r + 80, g + 80, b + 80, qAlpha(p));
            } else if (r <= 14 && g >= 55 && g <= 69 && b >= 93 && b <= 107) {
                line[x] = qRgba(0x80, 0x80, 0x80, qAlpha(p));
            } else {
                // For 200, 100, 40 the blend gives 182, 107, 62, with a lightness of 122. A
                // quarter more makes 152, and without saturation the pixel ends as grey 152.
                QColor c(static_cast<int>(std::lround(r * 0.75 + 0x80 * 0.25)),
                         static_cast<int>(std::lround(g * 0.75 + 0x80 * 0.25)),
                         static_cast<int>(std::lround(b * 0.75 + 0x80 * 0.25)));
                int h, s, l;
                c.getHsl(&h, &s, &l);
                // White would overshoot without the cap: 255 blends to 223, and 223 + 55 is 278.
                l = std::min(255, l + l / 4);
                // The hue is -1 for a pixel that is already grey; setHsl accepts that value, so no
                // special case is needed.
                c.setHsl(h, 0, l);
                line[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(p));
            }
        }
    }
    return img;
}

// The picture drawn at the size: a 32-pixel standard image gives its middle for the small
// size; large pictures keep a margin of 6 unless they are to fill the size.
QImage Fit(const QImage& glyph, int size, bool maximized) {
    QImage out(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the drawing below may leave a margin uncovered.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The small form cuts 5 pixels off each edge (5 + 22 + 5 = 32) before scaling to 16. For the
    // large form a 16-pixel glyph is scaled to 20 and centred (6 + 20 + 6 = 32), while one 24
    // pixels wide is stretched over the full 32.
    if (size == 16 && glyph.width() == 32 && glyph.height() == 32)
        p.drawImage(QRect(0, 0, 16, 16), glyph, QRect(5, 5, 22, 22));
    else if (size == 32 && !maximized && glyph.width() <= 20)
        p.drawImage(QRect(6, 6, 20, 20), glyph);
    else
        p.drawImage(QRect(0, 0, size, size), glyph);
    // Painting is ended explicitly, as the painter would otherwise still be active on the image at
    // the return.
    p.end();
    return out;
}
}  // namespace

TNbxRibbon::TNbxRibbon(vcl::TComponent* owner) : ribbon::TRibbonBar(owner) {
    // An index outside the existing pages counts as no client page and allows the menu. The range
    // is tested first so that Pages never gets such an index.
    ContextMenuAllowed = [this](int tabIndex) {
        // No context menu on a client page.
        return !(tabIndex >= 0 && tabIndex < PageCount() && IsClientPage(Pages(tabIndex)));
    };
    OnContextMenu = [this](QMenu& menu, int tabIndex) {
        if (RibbonHooks().ContextMenu) RibbonHooks().ContextMenu(*this, menu, tabIndex);
    };
}

TNbxRibbon::~TNbxRibbon() {
    // Nothing is shown any more: no widgets are made anew while the pages go.
    BeginUpdate();
    HideOptionButtons();
    // The pages go before the commands their entries show.
    while (PageCount() > 0)
        DeletePage(Pages(PageCount() - 1));
    FClientActions.clear();
}

// --- Set-up ------------------------------------------------------------------------------------------

void TNbxRibbon::DoInitialize(const std::string& iniSection, const std::string& caption,
                              ribbon::TActionList* sqlActions) {
    // With a skin file present the fonts come from the colour map; otherwise just the background
    // is set and the other colours keep the defaults of TRibbonColours.
    ribbon::TRibbonColours colours;
    if (GetRibbonVarloStyle()) {
        TRibbonVarloColorMap map;
        // The map is a fresh local, so it has to be filled before its fields are read.
        map.UpdateColors();
        colours.Background = 0xF2E6D4;
        colours.Font = map.FontColor;
        colours.GroupFont = map.GroupFontColor;
        colours.ActiveTabFont = map.ActiveTabFontColor;
        colours.InactiveTabFont = map.InactiveTabFontColor;
        colours.DocumentFont = map.DocumentFontColor;
        colours.CaptionFont = map.CaptionFontColor;
    } else {
        colours.Background = vcl::clBtnFace;
    }
    SetColours(colours);
    // The list is borrowed and may be null; FindAction skips it then.
    FSQLActions = sqlActions;
    if (!iniSection.empty()) LoadSettings(iniSection);
    if (RibbonHooks().HookQuickAccess) RibbonHooks().HookQuickAccess(*this);
    // This comes after the settings and the quick access hook, so a title or description set by
    // then is kept. Text made of blanks counts as empty.
    if (rtl::Trim(AppMenuTipTitle).empty()) AppMenuTipTitle = caption;
    if (rtl::Trim(AppMenuTipDescription).empty())
        AppMenuTipDescription =
            AppMenuListsCommands ? "Hier klicken, um ein Menü mit den wichtigsten Befehlen und den zuletzt "
                                   "verwendeten Befehlen anzuzeigen."
                                 : "Hier klicken, um ein Menü mit den wichtigsten Befehlen und den zuletzt "
                                   "verwendeten Dokumenten anzuzeigen.";
    AppMenuTag |= kTagBuilt;
    SetTag(Tag() | kTagBuilt);
    SetDocumentName(caption);
    std::string text;
    const runtime::TSuiteContext& suite = runtime::Suite();
    // User U and firm F give "U / F"; user number 000 leaves just "F", without the slash. With
    // UseDokName_12 the text ends in " *".
    if (suite.UserNr() != "000") text = suite.UserName();
    const std::string firm = suite.Mandant();
    if (!firm.empty()) text += (text.empty() ? "" : " / ") + firm;
    if (suite.UseDokName_12()) text += " *";
    SetRibbonText(text);
    // The index passed here is -1, while CreateClientPages passes the index of the page it has
    // just built.
    if (RibbonHooks().AssignKeyTips) RibbonHooks().AssignKeyTips(*this, -1);
}

void TNbxRibbon::LoadSettings(const std::string& iniSection) {
    if (RibbonHooks().LoadSettings) RibbonHooks().LoadSettings(*this, iniSection);
}

void TNbxRibbon::SaveSettings(const std::string& iniSection) {
    if (RibbonHooks().SaveSettings) RibbonHooks().SaveSettings(*this, iniSection);
}

void TNbxRibbon::AddARC(ribbon::TAction* action) {
    if (RibbonHooks().AddARC) RibbonHooks().AddARC(*this, action);
}

bool TNbxRibbon::UseKeyTips() {
    // Three states in one number: 0 is not asked yet, 1 is no, 2 is yes. The setting is read once
    // per ribbon, so a later change to it is not seen by this one.
    if (FUseKeyTips == 0) FUseKeyTips = runtime::Suite().StyleBool("Ribbon", "UseKeyTips", false) ? 2 : 1;
    return FUseKeyTips == 2;
}

// --- Pictures ----------------------------------------------------------------------------------------

int TNbxRibbon::AddPictures(const QImage& glyph, bool maximized, std::intptr_t tag, bool hasTag) {
    // The mask colour is removed before scaling, since smooth scaling would blend it into the
    // neighbouring pixels.
    const QImage masked = ribbon::MaskedImage(glyph, kMaskColour);
    const QImage small = Fit(masked, 16, maximized);
    const QImage large = Fit(masked, 32, maximized);
    FClientImageListSE.Add(small);
    FClientImageListSD.Add(DisabledPicture(small));
    FClientImageListLE.Add(large);
    FClientImageListLD.Add(DisabledPicture(large));
    // One tag is stored per picture, at the same index as in the lists. Untagged pictures get 0,
    // which the search in ImageIndexOf cannot hit because it looks for tags above 0.
    FClientOriginalImages.push_back(hasTag ? tag : 0);
    return FClientImageListSE.Count() - 1;
}

// Gives the index of the item's picture in the parallel lists, adding the picture if necessary, or
// -1 for none. An icon asked for by flag goes before the glyph and is used unscaled.
int TNbxRibbon::ImageIndexOf(TNbxRibbonIntItem* item) {
    const QImage icon = item->Icon();
    if (item->Flags.Has(crisUseIcon) && !icon.isNull()) {
        // An icon that is not square, or is neither 16 nor 32 pixels wide, yields no picture at
        // all; the glyph is not tried instead.
        if (icon.width() != icon.height() || (icon.width() != 16 && icon.width() != 32)) return -1;
        // The size the icon lacks is filled with a transparent picture, to keep the lists equally
        // long. A 16-pixel icon goes into the small lists and a blank of 32 into the large ones.
        QImage empty(icon.width() == 16 ? 32 : 16, icon.width() == 16 ? 32 : 16, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        const bool smallIcon = icon.width() == 16;
        FClientImageListSE.Add(smallIcon ? icon : empty);
        FClientImageListSD.Add(DisabledPicture(smallIcon ? icon : empty));
        FClientImageListLE.Add(smallIcon ? empty : icon);
        FClientImageListLD.Add(DisabledPicture(smallIcon ? empty : icon));
        FClientOriginalImages.push_back(0);
        return FClientImageListSE.Count() - 1;
    }
    const QImage glyph = item->Glyph();
    if (glyph.isNull()) return -1;
    std::intptr_t tag = 0;
    bool hasTag = false;
    // Changing glyphs are reused by tag: if tag 7 was first stored at index 12, later calls with
    // tag 7 return 12 without looking at the glyph. Items with equal tags thus share a picture,
    // and a different picture needs a different tag.
    if (item->Flags.Has(crisUpdateGlyph) && item->Tag() > 0) {
        tag = item->Tag();
        hasTag = true;
        auto it = std::find(FClientOriginalImages.begin(), FClientOriginalImages.end(), tag);
        if (it != FClientOriginalImages.end()) return static_cast<int>(it - FClientOriginalImages.begin());
    }
    return AddPictures(glyph, item->Flags.Has(crisMaximizedGlyph), tag, hasTag);
}

// CreateClientPages and UpdateAction both take an entry's colour from here, so a colour set at
// build time and one set on update agree.
vcl::TColor TNbxRibbon::HighlightColor(TNbxRibbonIntItem* item) const {
    const bool menu = item->LinkedMenu && !item->Flags.Has(crisDenySubItems);
    vcl::TColor colour = menu ? 0x008080 : ribbon::clEntryDefault;
    if (item->DataHighlightEnabled()) {
        // One matching pair of flag and state is enough. A flag without its state, or a state
        // without its flag, does not highlight.
        const bool on = (item->Flags.Has(crisBoldToHighlight) && item->FontBold()) ||
                        (item->Flags.Has(crisEnabledToHighlight) && item->Enabled()) ||
                        (item->Flags.Has(crisTagToHighlight) && item->Tag() != 0);
        // The base colour tells the cases apart: with a usable linked menu the highlight turns
        // 0x008080 into 0x800080, without one the default becomes 0x000080.
        if (on) colour = colour == 0x008080 ? 0x800080 : 0x000080;
    }
    return colour;
}

// --- Client pages ------------------------------------------------------------------------------------

TNbxClientAction* TNbxRibbon::NewClientAction(const TNbxRibbonIntItemPtr& item, const std::string& category,
                                              bool executes) {
    // The action gets no component owner, because FClientActions owns it through the unique_ptr; a
    // second owner would delete it twice.
    auto action = std::make_unique<TNbxClientAction>(nullptr, item);
    TNbxClientAction* a = action.get();
    a->SetVisible(true);
    a->SetCaption(item->Caption());
    a->SetEnabled(item->Enabled());
    a->SetHint(item->Hint());
    a->SetShortCut(item->ShortCut());
    // This may append to the image lists, so they must have been set up and cleared for the
    // current pages before.
    a->SetImageIndex(ImageIndexOf(item.get()));
    a->SetCategory(category);
    a->SetChecked(item->Checked());
    // Entries that just open a list get no handler. Capturing the raw pointer works because the
    // action itself holds the handler and so outlives it.
    if (executes) a->OnExecute = [this, a](vcl::TObject*) { ExecuteItem(a); };
    if (FClientActionList) a->SetActionList(FClientActionList);
    // Moving the unique_ptr, or a later growth of the vector, does not move the action itself, so
    // the returned pointer stays valid until FClientActions is cleared.
    FClientActions.push_back(std::move(action));
    return a;
}

// The handler is stored in an entry and holds the item weakly, so an entry does not keep a dropped
// description alive; opening it then does nothing.
std::function<void(ribbon::TRibbonEntry*)> TNbxRibbon::DropDownFromMenu(
    std::weak_ptr<TNbxRibbonIntItem> weak) {
    return [this, weak](ribbon::TRibbonEntry* entry) {
        // Both are taken onto the stack before LinkMenu runs: the closure and its captures may be
        // destroyed meanwhile, whereas the locals remain usable.
        TNbxRibbon* self = this;
        TNbxRibbonIntItemPtr item = weak.lock();
        if (!item) return;
        // The window's menu handler may refill the pages: the entry, and this handler with
        // it, may go meanwhile.
        const std::weak_ptr<void> entryLife = entry->Life();
        item->LinkMenu(item->LinkedMenu);
        if (!entryLife.expired()) self->FillDropDown(entry, item);
    };
}

void TNbxRibbon::FillDropDown(ribbon::TRibbonEntry* entry, const TNbxRibbonIntItemPtr& item) {
    // The list is rebuilt whole at each opening, as otherwise the entries of the previous opening
    // would stay in front of the new ones.
    entry->SubEntries.clear();
    int radio = 0;
    for (const auto& sub : item->Items()->ItemList())
        AddClientEntry(nullptr, sub, radio, entry);
}

// Turns one described item into an entry, in the group or, if parentEntry is given, in that
// entry's list. Sources are tried in a fixed order: the item's type, its linked action, its docked
// control, then its linked control or drop-down flag; the first to make an entry wins. Returns
// null if nothing was made or if the item spread into several entries. The group may be null when
// parentEntry is set.
ribbon::TRibbonEntry* TNbxRibbon::AddClientEntry(ribbon::TRibbonGroup* group,
                                                 const TNbxRibbonIntItemPtr& item, int& radioNumber,
                                                 ribbon::TRibbonEntry* parentEntry) {
    using ribbon::TEntryKind;
    auto add = [&](TEntryKind kind) {
        return parentEntry ? parentEntry->AddSubEntry(kind) : group->AddEntry(kind);
    };
    const TNbxRibbonItemFlags f = item->Flags;
    ribbon::TRibbonEntry* e = nullptr;
    // Handlers stored in entries capture this weak reference, so they cannot prolong the item's
    // life past its description.
    std::weak_ptr<TNbxRibbonIntItem> weak = item;
    switch (item->Typ) {
        case critSeparator:
            e = add(TEntryKind::Separator);
            e->SmallSeparator = f.Has(crisSmallSeparator);
            break;
        case critSpacer:
            // A spacer is a button without an action; the shared steps at the end still give it
            // width, size and position.
            e = add(TEntryKind::Button);
            break;
        case critGallery: {
            e = add(TEntryKind::Button);
            // The gallery button itself does not execute, it opens the list; the commands are on
            // the sub-entries.
            e->SetAction(NewClientAction(item, "", false));
            e->ButtonType = ribbon::TButtonType::DropDown;
            e->Large = f.Has(crisLarge);
            ribbon::TRibbonEntry* title = e->AddSubEntry(TEntryKind::Separator);
            title->HasCaption = true;
            title->Caption = item->Caption();
            for (const auto& sub : item->Items()->ItemList()) {
                ribbon::TRibbonEntry* s = e->AddSubEntry(TEntryKind::Button);
                s->SetAction(NewClientAction(sub, item->Caption(), true));
            }
            // With a linked menu the list built here lasts until the first opening, when
            // FillDropDown clears it, title included, and fills it from the item's current
            // sub-items.
            if (item->LinkedMenu) e->OnDropDown = DropDownFromMenu(weak);
            break;
        }
        case critRadioGroup: {
            // The number makes the category unique among the groups counted by the caller: the
            // second radio group gets "RadioGroup_2". ExecuteItem clears the ticks of other
            // actions with the same category.
            ++radioNumber;
            const std::string category = "RadioGroup_" + std::to_string(radioNumber);
            for (const auto& sub : item->Items()->ItemList()) {
                ribbon::TRibbonEntry* s = add(TEntryKind::RadioButton);
                s->SetAction(NewClientAction(sub, category, true));
                s->NewColumn = sub->Flags.Has(crisNewCol);
            }
            // The group became one entry per button, so there is no single entry to return, and
            // the shared steps at the end do not apply.
            return nullptr;
        }
        case critRadioDropDown: {
            ++radioNumber;
            const std::string category = "RadioDropDown_" + std::to_string(radioNumber);
            e = add(TEntryKind::Button);
            e->SetAction(NewClientAction(item, "", false));
            e->ButtonType = ribbon::TButtonType::DropDown;
            for (const auto& sub : item->Items()->ItemList()) {
                ribbon::TRibbonEntry* s = e->AddSubEntry(TEntryKind::Button);
                s->SetAction(NewClientAction(sub, category, true));
            }
            break;
        }
        case critRadioCombo:
        case critComboBox: {
            e = add(TEntryKind::ComboBox);
            // A given width counts for 96 dots per inch: 120 becomes 180 at 144. Without one the
            // box is 200 wide.
            e->Width =
                item->Width() > 0
                    ? static_cast<int>(std::lround(item->Width() * vcl::TCanvas::PixelsPerInch() / 96.0))
                    : 200;
            // -1 means no selection. If several sub-items are ticked the last one counts, but a
            // linked combo box overrides them with its own index, even when that is -1.
            int checked = -1;
            for (int i = 0; i < item->Items()->Count(); ++i) {
                e->Items.push_back(item->Items()->Item(i)->Caption());
                if (item->Items()->Item(i)->Checked()) checked = i;
            }
            if (auto* combo = dynamic_cast<vcl::TComboBox*>(item->LinkedControl()))
                checked = combo->ItemIndex();
            e->ItemIndex = checked;
            e->OnSelect = [weak](int index) {
                auto it = weak.lock();
                if (!it) return;
                if (auto* combo = dynamic_cast<vcl::TComboBox*>(it->LinkedControl())) {
                    // The old index is read before the new one is set. The control already has the
                    // new index when the click handler runs, and choosing the same line again does
                    // not trigger it.
                    const int old = combo->ItemIndex();
                    combo->SetItemIndex(index);
                    if (old != index) it->DoOnClick();
                } else if (vcl::TRadioGroup* rg = it->RadioGroup()) {
                    rg->SetItemIndex(index);
                }
            };
            break;
        }
        case critRadioButton:
            e = add(TEntryKind::RadioButton);
            e->SetAction(NewClientAction(item, "", true));
            break;
        case critCheckBox:
            e = add(TEntryKind::CheckBox);
            e->SetAction(NewClientAction(item, "", true));
            break;
        case critText:
            e = add(TEntryKind::Text);
            e->HasCaption = true;
            e->Caption = item->Caption();
            break;
        default:
            break;
    }
    // The linked action is shown itself, without a TNbxClientAction around it. It is therefore not
    // in FClientActions, and UpdateAction does not touch it.
    if (!e && item->LinkedAction) {
        e = add(TEntryKind::Button);
        e->SetAction(item->LinkedAction);
        if (!item->FixedCaption().empty()) {
            e->HasCaption = true;
            e->Caption = item->FixedCaption();
        }
        // This comes after the fixed caption, so a denied caption wins if both are given.
        if (f.Has(crisDenyCaption)) {
            e->HasCaption = true;
            e->Caption.clear();
        }
    }
    if (!e && item->DockedControl && item->Typ != critAuswBox) {
        // A real control can sit in a group but not in a drop-down list, so it is left out there.
        if (parentEntry) return nullptr;
        e = add(TEntryKind::Control);
        e->SetControl(item->DockedControl);
        // The entry is 8 wider than the control: 100 gives 108.
        e->Width = item->DockedControl->Width() + 8;
        if (item->ControlIndent > 0) e->LabelWidth = item->ControlIndent;
    }
    if (!e && (item->LinkedControl() || f.Has(crisDropDown))) {
        if (item->Typ == critAuswBox && item->Glyph().isNull() && !f.Has(crisDenyGlyph)) {
            vcl::TBitmap bmp(32, 32);
            GetAuswahlDummyBitmap(bmp);
            item->SetGlyph(bmp.Image());
        }
        // A pure drop-down button must not execute, as its click opens the list. With
        // crisDenySubItems the same item becomes an ordinary executing button, and a split button
        // does both.
        const bool opens = f.Has(crisDropDown) && !f.Has(crisDenySubItems);
        e = add(TEntryKind::Button);
        e->SetAction(NewClientAction(item, "", !opens));
        if (UseKeyTips()) e->KeyTip = item->KeyTip();
        if (!f.Has(crisDenySubItems)) {
            if (f.Has(crisDropDown))
                e->ButtonType = ribbon::TButtonType::DropDown;
            else if (f.Has(crisSplit))
                e->ButtonType = ribbon::TButtonType::Split;
            // A linked menu is read when the list opens, because its content may change until
            // then; a fixed list of sub-items is built right away.
            if (item->LinkedMenu) {
                e->Color = HighlightColor(item.get());
                e->OnDropDown = DropDownFromMenu(weak);
            } else {
                int radio = radioNumber;
                for (const auto& sub : item->Items()->ItemList())
                    AddClientEntry(nullptr, sub, radio, e);
            }
        }
        // At group level the sub-items of this type also follow the button as entries of the
        // group, and they go on with the caller's radio numbering.
        if (item->Typ == critAuswBox && !parentEntry)
            for (const auto& sub : item->Items()->ItemList())
                AddClientEntry(group, sub, radioNumber, nullptr);
    }
    if (!e) return nullptr;
    e->NewColumn = f.Has(crisNewCol);
    e->NewRow = f.Has(crisNewRow);
    // Size applies to buttons alone; the other kinds keep what they have.
    if (e->Kind == TEntryKind::Button) e->Large = f.Has(crisLarge);
    if (f.Has(crisGroupStart))
        e->GroupPosition = ribbon::TGroupPosition::Start;
    else if (f.Has(crisGroupMiddle))
        e->GroupPosition = ribbon::TGroupPosition::Middle;
    else if (f.Has(crisGroupEnd))
        e->GroupPosition = ribbon::TGroupPosition::End;
    // Combo boxes and docked controls have had their widths worked out above, and this must not
    // overwrite them.
    if (item->Width() > 0 && e->Kind != TEntryKind::ComboBox && e->Kind != TEntryKind::Control)
        e->Width = item->Width();
    if (item->DataHighlightEnabled()) e->Color = HighlightColor(item.get());
    return e;
}

// Rebuilds all client pages from the description and activates the wanted one. The page is
// remembered even when there is no description, as ExecuteItem passes it on later.
void TNbxRibbon::CreateClientPages(TNbxRibbonInterface* ri, const std::string& caption, TNbxRibbonPage page) {
    FClientPage = page;
    if (!ri) return;
    BeginUpdate();
    // The destructor balances BeginUpdate on all ways out, including the early return for a page
    // without groups; a missed EndUpdate would leave the bar locked.
    struct EndUpdateAtExit {
        TNbxRibbon* r;
        ~EndUpdateAtExit() { r->EndUpdate(); }
    } endUpdate{this};
    // This must happen before the old pages go. If page 2 was active, 2 is kept, and a refill
    // while a client page is active does not replace it.
    if (ribbon::TRibbonPage* active = ActivePage(); active && !IsClientPage(active))
        FClientPageToRestore = ActivePageIndex();
    // No page is activated here, since the new one is chosen at the end.
    DeleteClientPages(false);
    if (ri->GetGroupCount(page) == 0) return;
    // The list is made once and owned by the ribbon; refills use it again.
    if (!FClientActionList) FClientActionList = new ribbon::TActionList(this);
    FClientImageListSE.Clear();
    FClientImageListSD.Clear();
    FClientImageListLE.Clear();
    FClientImageListLD.Clear();
    FClientOriginalImages.clear();
    // The bar and the action list get pointers to members, so refills change the content of the
    // lists and the pointers stay good.
    SmallImages = &FClientImageListSE;
    SmallDisabledImages = &FClientImageListSD;
    LargeImages = &FClientImageListLE;
    LargeDisabledImages = &FClientImageListLD;
    FClientActionList->SetImages(&FClientImageListSE);
    // The window's own pictures first, so the image indexes of its actions stay valid.
    if (ribbon::TImageList* linked = ri->GetLinkedImageList())
        for (int i = 0; i < linked->Count(); ++i)
            AddPictures(linked->Image(i), false, 0, false);
    // One counter runs over all pages, because their actions lie in the same FClientActions and
    // equal categories would untick each other. Had the linked list 10 pictures, they hold indexes
    // 0 to 9 and the first one added by an item gets 10.
    int radioNumber = 0;
    // Pages with groups are all built, but one is visible. UpdateClientPages can then switch to
    // another by visibility, without building anything.
    for (int p = 0; p < ui::kRibbonPageCount; ++p) {
        const auto pg = static_cast<TNbxRibbonPage>(p);
        if (ri->GetGroupCount(pg) == 0) continue;
        ribbon::TRibbonPage* tab = AddPage(ri->PageCaption().empty() ? caption : ri->PageCaption());
        tab->Visible = pg == page;
        for (int g = 0; g < ri->GetGroupCount(pg); ++g) {
            TNbxRibbonIntGroup* ig = ri->GetGroups(pg, g);
            if (ig->Count() == 0 || ig->Typ == crgtHelp) continue;
            ribbon::TRibbonGroup* rg = tab->AddGroup(ig->Caption);
            if (ig->Flags.Has(crgfCantCollapse) || ig->Typ == crgtClose) rg->Tag |= kTagBuilt;
            if (ig->Flags.Has(crgfForceCollapse)) rg->Tag |= kTagBusy;
            rg->CollapsedVariant = ig->Flags.Has(crgfCollapsed);
            rg->HorizontalAlign = ig->Flags.Has(crgfHorzAlign);
            // Later settings win: one row beats two, and the automatic count beats both unless it
            // comes out as 0.
            if (ig->Flags.Has(crgfTwoRows)) rg->Rows = 2;
            if (ig->Flags.Has(crgfOneRow)) rg->Rows = 1;
            if (ig->Flags.Has(crgfAutoRows)) {
                // Separators and large entries do not count: four small buttons, one large and a
                // separator give 4.
                int n = 0;
                for (const auto& it : ig->ItemList())
                    if (it->Typ != critSeparator && !it->Flags.Has(crisLarge)) ++n;
                if (const int rows = AutoGroupRows(n)) rg->Rows = rows;
            }
            if (ig->MinWidth > 0) rg->MinWidth = ig->MinWidth;
            if (TNbxRibbonIntItemPtr dialog = ig->DialogItemPtr()) {
                rg->SetDialogAction(NewClientAction(dialog, "", true));
                rg->DialogHint = dialog->Hint();
            }
            for (const auto& item : ig->ItemList())
                AddClientEntry(rg, item, radioNumber, nullptr);
        }
        // The page is entered before key tips are assigned, so that a hook asking IsClientPage
        // gets the right answer.
        FClientTabs[pg] = tab;
        if (pg == crpStandard && !tab->Caption.empty() && UseKeyTips() && RibbonHooks().AssignKeyTips)
            RibbonHooks().AssignKeyTips(*this, IndexOfPage(tab));
    }
    // The wanted page has at least one group, as checked at the start, so the loop has set its
    // tab.
    SetActivePage(FClientTabs[page]);
}

// Copies the item's present state to its action. The caller keeps popped for the whole round, so a
// popup menu shared by several commands runs its handler once.
void TNbxRibbon::UpdateAction(TNbxClientAction* a, std::vector<vcl::TPopupMenu*>& popped) {
    TNbxRibbonIntItemPtr item = a->ItemPtr();
    if (!item) return;
    // Taken before a handler can run, as afterwards neither this object nor the action may be
    // touched without a test. A use count of 1 for the item then means that the local reference is
    // the last one and the description has dropped it.
    const std::weak_ptr<void> alive = Life();
    const std::weak_ptr<void> actionLife = a->Life();
    // A menu item often gets its state in the OnPopup handler of its menu, so that handler runs
    // before the state is read. Items flagged crisDenyOnPopup or crisLinkedMenuItem are left out.
    if (auto* mi = dynamic_cast<vcl::TMenuItem*>(item->LinkedControl());
        mi && !item->Flags.HasAny({crisDenyOnPopup, crisLinkedMenuItem}) && item->ParentInt() &&
        item->ParentInt()->Form()) {
        // A popup menu is recognised by its root item, so the climb goes to the item without a
        // parent, however deeply the command is nested.
        vcl::TMenuItem* root = mi;
        while (root->Parent())
            root = root->Parent();
        vcl::TForm* form = item->ParentInt()->Form();
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* pm = dynamic_cast<vcl::TPopupMenu*>(form->Components(i)); pm && pm->Items() == root) {
                if (std::find(popped.begin(), popped.end(), pm) == popped.end()) {
                    popped.push_back(pm);
                    pm->DoPopup();
                }
                break;
            }
        // The window's menu handler may have described the window anew: this command, or
        // the item's group, went then.
        if (alive.expired() || actionLife.expired() || item.use_count() <= 1) return;
    }
    a->SetCaption(item->Caption());
    a->SetHint(item->Hint());
    a->SetChecked(item->Checked());
    if (!item->Flags.Has(crisKeepEnabled)) {
        // If the group hangs on a parent button, that button's state decides for its commands and
        // their own is ignored.
        TNbxRibbonIntGroup* g = item->ParentGroup();
        a->SetEnabled(g && g->ParentButton ? g->ParentButton->Enabled() : item->Enabled());
    }
    // The index may change here with the item's tag, which ImageIndexOf uses to find a picture
    // again.
    if (item->Flags.Has(crisUpdateGlyph)) a->SetImageIndex(ImageIndexOf(item.get()));
    // With an empty name the search goes by the action pointer alone.
    if (ribbon::TRibbonEntry* e = FindActionClientItem(a, "");
        e && (item->DataHighlightEnabled() || item->LinkedMenu)) {
        const vcl::TColor c = HighlightColor(item.get());
        // The bar is told of a change just when the colour differs, which spares a redraw on
        // ordinary updates.
        if (e->Color != c) {
            e->Color = c;
            Changed();
        }
    }
}

void TNbxRibbon::UpdateClientPages(TNbxRibbonInterface* ri, TNbxRibbonPage page) {
    FClientPage = page;
    // Without an action list no pages have been built yet, so there is nothing to update.
    if (!ri || !FClientActionList) return;
    std::vector<vcl::TPopupMenu*> popped;
    // A window's menu handler run for a command may refill the pages and so replace the
    // commands: those that went are passed over, and a ribbon that went ends it.
    const std::weak_ptr<void> alive = Life();
    // The loop runs over a copy, as a refill during UpdateAction clears FClientActions and would
    // invalidate an iterator into it. The token beside each pointer tells whether it may still be
    // used.
    std::vector<std::pair<TNbxClientAction*, std::weak_ptr<void>>> actions;
    actions.reserve(FClientActions.size());
    for (const auto& a : FClientActions)
        actions.emplace_back(a.get(), a->Life());
    for (const auto& [a, life] : actions) {
        if (alive.expired()) return;
        if (!life.expired()) UpdateAction(a, popped);
    }
    ribbon::TRibbonPage* tab = FClientTabs[page];
    // A page without groups has no tab, and the visible page stays as it is.
    if (tab && !tab->Visible) {
        BeginUpdate();
        for (ribbon::TRibbonPage* other : FClientTabs)
            if (other) other->Visible = other == tab;
        EndUpdate();
        SetActivePage(tab);
    }
}

// Removes the client pages, then their actions and pictures. The caller passes true to return to
// the page that was active before them, false if new pages follow at once.
void TNbxRibbon::DeleteClientPages(bool doSetActivePage) {
    SetTag(Tag() | kTagBusy);
    BeginUpdate();
    bool removed = false;
    // The reference lets the slot itself be set to null, so that IsClientPage does not compare
    // against a deleted page.
    for (ribbon::TRibbonPage*& tab : FClientTabs) {
        if (!tab) continue;
        DeletePage(tab);
        tab = nullptr;
        removed = true;
    }
    // If the remembered index is unset or past the end by now, the first page is taken.
    if (doSetActivePage && removed && PageCount() > 0)
        SetActivePage(Pages(
            FClientPageToRestore >= 0 && FClientPageToRestore < PageCount() ? FClientPageToRestore : 0));
    // The entries that showed the commands are gone: now the commands go.
    FClientActions.clear();
    // The pictures go with the actions whose indexes point into them; the tag list is cleared too,
    // or ImageIndexOf would return indexes into empty lists.
    FClientImageListSE.Clear();
    FClientImageListSD.Clear();
    FClientImageListLE.Clear();
    FClientImageListLD.Clear();
    FClientOriginalImages.clear();
    EndUpdate();
    SetTag(Tag() & ~kTagBusy);
}

void TNbxRibbon::UpdateClientPageCaption(const std::string& caption) {
    BeginUpdate();
    for (ribbon::TRibbonPage* tab : FClientTabs)
        if (tab) tab->Caption = caption;
    EndUpdate();
}

bool TNbxRibbon::IsClientPage(const ribbon::TRibbonPage* page) const {
    return page && std::find(FClientTabs.begin(), FClientTabs.end(), page) != FClientTabs.end();
}

// Compares item pointers. Null comes back for items without an action of their own, such as
// separators, texts or those showing a linked action.
TNbxClientAction* TNbxRibbon::ClientActionOf(const TNbxRibbonIntItem* item) const {
    for (const auto& a : FClientActions)
        if (a->Item() == item) return a.get();
    return nullptr;
}

// --- Executing ---------------------------------------------------------------------------------------

void TNbxRibbon::ExecuteItem(TNbxClientAction* a) {
    // A handler that leads back here while a command is running is ignored, which stops a click
    // from triggering itself in a loop.
    if (FInItemExecute) return;
    TNbxRibbonIntItemPtr item = a->ItemPtr();
    // A command of an item that went with a refill does nothing.
    if (!item) return;
    FInItemExecute = true;
    std::weak_ptr<void> alive = Life();
    // The flag is released on all ways out, or no command would run again. The guard has its own
    // life token, since the ribbon may be gone by then.
    struct Reset {
        TNbxRibbon* r;
        std::weak_ptr<void> alive;
        ~Reset() {
            if (!alive.expired()) r->FInItemExecute = false;
        }
    } reset{this, alive};

    vcl::TComponent* c = item->LinkedControl();
    // Copied by value, because checkThis needs it after handlers that may have freed the action.
    const std::string category = a->Category();
    // The window's handlers may refill the pages or forget the description, and so free this
    // command or the ribbon: after a handler each is checked before it is touched.
    const std::weak_ptr<void> actionLife = a->Life();
    auto actionAlive = [&] { return !alive.expired() && !actionLife.expired(); };
    // Ticks this command and clears the others of its category: choosing one in "RadioGroup_2"
    // leaves "RadioGroup_1" alone. With an empty category no other command is touched.
    auto checkThis = [&] {
        if (!actionAlive()) return;
        a->SetChecked(true);
        for (const auto& other : FClientActions)
            if (other.get() != a && other->Checked() && !category.empty() && other->Category() == category)
                other->SetChecked(false);
    };
    if (item->Typ == critAuswBox && dynamic_cast<vcl::TWinControl*>(c)) {
        // The window opens at the mouse's horizontal position and 8 pixels below the bar. The
        // item's click handler runs only if the call returns true.
        TAuswDockPoint pos;
        pos.x = QCursor::pos().x();
        pos.y = Widget() ? Widget()->mapToGlobal(QPoint(0, Height())).y() + 8 : 0;
        if (ExecuteAuswahlDockStore(static_cast<vcl::TWinControl*>(c), item->Caption(),
                                    item->AuswahlIniSection, item->PAuswahlLockFlag,
                                    item->Flags.Has(crisDenyStartCheckBox), pos, item->AuswahlCanStart,
                                    item->AuswahlCanStore))
            item->DoOnClick();
    } else if (auto* tb = dynamic_cast<ribbon::TToolButton*>(c)) {
        tb->Click();
        // Whether a grouped button is down is read after its click, because the click decides it.
        if (tb->Grouped() && actionAlive()) {
            if (tb->Down())
                checkThis();
            else
                a->SetChecked(false);
        }
    } else if (dynamic_cast<vcl::TButton*>(c) || dynamic_cast<vcl::TSpeedButton*>(c)) {
        static_cast<vcl::TControl*>(c)->Click();
    } else if (auto* mi = dynamic_cast<vcl::TMenuItem*>(c)) {
        mi->Click();
    } else if (auto* cb = dynamic_cast<vcl::TCheckBox*>(c)) {
        // The control is changed before the item's handler runs, so the handler sees the new
        // state.
        cb->SetChecked(!cb->Checked());
        item->DoOnClick();
    } else if (auto* rb = dynamic_cast<vcl::TRadioButton*>(c)) {
        rb->SetChecked(true);
        item->DoOnClick();
        checkThis();
    } else if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(c); rg && item->RadioIndex >= 0) {
        // The item stands for one button of the radio group, chosen by RadioIndex; with a negative
        // index control falls through to the plain click handler.
        rg->SetItemIndex(item->RadioIndex);
        item->DoOnClick();
        checkThis();
    } else {
        item->DoOnClick();
    }
    // The pages follow what the command changed, unless the item went meanwhile (then its
    // group and interface may be gone too, and new pages come with the refill).
    if (!actionAlive() || item.use_count() <= 1) return;
    if (TNbxRibbonInterface* ri = item->ParentInt()) UpdateClientPages(ri, FClientPage);
}

// --- Option buttons ----------------------------------------------------------------------------------

TNbxRibbonOptionButton TNbxRibbon::OptionButtonState(int index) const {
    return index >= 0 && index <= 2 ? FOptionButtonStates[static_cast<std::size_t>(index)] : crobHidden;
}

void TNbxRibbon::ShowOptionButton(int index, TNbxRibbonOptionButton state, const QImage* bitmap,
                                  vcl::TNotifyEvent onClick, const std::string& hint) {
    if (index < 0 || index > 2) return;
    // A button without a picture or handler counts as hidden, so callers need not check either
    // beforehand.
    if (!bitmap || bitmap->isNull() || !onClick) state = crobHidden;
    // An unchanged state returns at once and keeps the old picture, hint and handler. To replace
    // those, the button must be hidden first, as CreateClientOptions does.
    if (FOptionButtonStates[static_cast<std::size_t>(index)] == state) return;
    FOptionButtonStates[static_cast<std::size_t>(index)] = state;
    if (state == crobHidden) {
        RemoveCornerButton(index);
        return;
    }
    std::string text = hint;
    if (text.empty())
        text = state == crobMDIChild ? "Einstellungen aktuelle Maske" : "Einstellungen Programm/Modul";
    SetCornerButton(index, "Optionen", bitmap->scaled(16, 16), text, [this, onClick] {
        // The handler is copied before the call, as it may remove this very button and with it the
        // closure that holds onClick.
        vcl::TNotifyEvent handler = onClick;
        handler(this);
    });
}

// Shows the action on the first button, or hides that button if there is no action. The handler is
// copied now, so a later change of OnExecute has no effect, and it receives the ribbon as sender.
void TNbxRibbon::ShowOptionButton(ribbon::TAction* action, const QImage* bitmap) {
    if (!action) {
        HideOptionButton(0);
        return;
    }
    QImage picture;
    if (bitmap) {
        picture = *bitmap;
    } else {
        vcl::TBitmap bmp(16, 16);
        GetOptionsBitmap(bmp, false);
        picture = bmp.Image();
    }
    ShowOptionButton(0, crobMain, &picture, action->OnExecute, action->Hint());
}

void TNbxRibbon::HideOptionButtons() {
    for (int i = 0; i < 3; ++i)
        HideOptionButton(i);
}

void TNbxRibbon::CreateClientOptions(TNbxRibbonInterface* ri, TNbxRibbonOptionButton mode,
                                     TNbxRibbonPage page) {
    if (!ri) return;
    // An empty set of option pages means that the options belong to all pages.
    if (!ri->OptionPages().Empty() && !ri->OptionPages().Has(page)) return;
    TNbxRibbonIntGroup* options = ri->OptionGroup();
    // The bar has three option buttons, so further items in the group are passed over.
    for (int i = 0; i < options->Count() && i < 3; ++i) {
        TNbxRibbonIntItem* item = options->Item(i);
        QImage picture = item->Glyph();
        if (picture.isNull() || item->StandardImageIndex() == kImgOption) {
            vcl::TBitmap bmp(16, 16);
            GetOptionsBitmap(bmp, mode == crobMDIChild);
            picture = bmp.Image();
        }
        std::weak_ptr<TNbxRibbonIntItem> weak = options->ItemPtr(i);
        vcl::TNotifyEvent click;
        // Without a click event the handler stays empty, and ShowOptionButton then keeps the
        // button hidden.
        if (item->OnClickEvent())
            click = [weak](vcl::TObject*) {
                if (auto it = weak.lock()) it->DoOnClick();
            };
        // A handler shown anew replaces the one of the old description.
        HideOptionButton(i);
        ShowOptionButton(i, mode, &picture, click, item->Hint());
    }
}

void TNbxRibbon::UpdateClientOptions(TNbxRibbonInterface* ri, TNbxRibbonOptionButton mode,
                                     TNbxRibbonPage page) {
    // With no option pages named, the buttons do not depend on the page, so a change of page
    // leaves them alone.
    if (!ri || ri->OptionPages().Empty()) return;
    if (ri->OptionPages().Has(page))
        CreateClientOptions(ri, mode, page);
    else
        HideOptionButtons();
}

// --- Lookups -----------------------------------------------------------------------------------------

int TNbxRibbon::FindTabWithPage(const ribbon::TRibbonPage* page) const {
    return IndexOfPage(page);
}

ribbon::TAction* TNbxRibbon::FindAction(const std::string& actionName) const {
    const std::string name(rtl::Trim(actionName));
    // Actions without a name exist, and a blank search must not match the first of them.
    if (name.empty()) return nullptr;
    // The client actions are searched first and win if both lists hold the name, compared without
    // regard to case.
    for (ribbon::TActionList* list : {FClientActionList, FSQLActions}) {
        if (!list) continue;
        for (int i = 0; i < list->ActionCount(); ++i)
            if (rtl::SameText(list->Actions(i)->Name(), name)) return list->Actions(i);
    }
    return nullptr;
}

// Matches by pointer or, if a name is given, by name as well. Entries without an action are
// skipped, so a null action with just a name does not match them.
ribbon::TRibbonEntry* TNbxRibbon::FindActionClientItem(ribbon::TAction* action,
                                                       const std::string& actionName) const {
    return FindEntry([&](ribbon::TRibbonEntry* e) {
        ribbon::TAction* a = e->Action();
        return a && (a == action || (!actionName.empty() && rtl::SameText(a->Name(), actionName)));
    });
}

ribbon::TRibbonEntry* TNbxRibbon::FindActionClientItemOnPage(ribbon::TRibbonPage* page,
                                                             ribbon::TAction* action,
                                                             const std::string& actionName) const {
    if (!page) return nullptr;
    // The search goes depth first, an entry before its sub-entries. It is a std::function because
    // a lambda cannot call itself by name.
    std::function<ribbon::TRibbonEntry*(ribbon::TRibbonEntry*)> walk =
        [&](ribbon::TRibbonEntry* e) -> ribbon::TRibbonEntry* {
        ribbon::TAction* a = e->Action();
        if (a && (a == action || (!actionName.empty() && rtl::SameText(a->Name(), actionName)))) return e;
        for (auto& s : e->SubEntries)
            if (ribbon::TRibbonEntry* found = walk(s.get())) return found;
        return nullptr;
    };
    for (int g = 0; g < page->GroupCount(); ++g)
        for (int i = 0; i < page->Groups(g)->EntryCount(); ++i)
            if (ribbon::TRibbonEntry* found = walk(page->Groups(g)->Entries(i))) return found;
    return nullptr;
}

ribbon::TRibbonGroup* TNbxRibbon::FindRibbonGroupWithControl(const std::string& controlName,
                                                             ribbon::TRibbonEntry** entry) const {
    // Docked controls belong to the window that owns the ribbon.
    auto* control = Owner() ? dynamic_cast<vcl::TControl*>(Owner()->FindComponent(controlName)) : nullptr;
    // The name must also agree in upper and lower case, which is checked in addition to the
    // lookup.
    if (!control || control->Name() != controlName) return nullptr;
    return FindGroupWithControl(control->Widget(), entry);
}

void TNbxRibbon::CloseUp(vcl::TControl*) {
    // The bar shows every group open: there is no collapsed-group popup to close.
}

// Fixes the colours that DoInitialize uses when a skin file exists; until this has run the fields
// are not to be relied on.
void TRibbonVarloColorMap::UpdateColors() {
    BevelMinimizedInner = 0x808080;
    BevelMinimizedOuter = 0xEBE1DC;
    BtnSelectedFont = 0x6E1500;
    ControlColor = vcl::clWindow;
    ControlInactiveColor = 0xECEAE8;
    ControlFrameColor = 0x898989;
    DisabledFontColor = 0x8D8D8D;
    DocumentFontColor = 0x797069;
    FontColor = 0;
    HighlightColor = 0x6E1500;
    ActiveTabFontColor = 0x5C534C;
    GroupFontColor = 0x595453;
    InactiveTabFontColor = 0x5C534C;
    QuickAccessToolbarMoreColor = 0xE4DADB;
    QuickAccessToolbarMoreBorderColor = 0x99797A;
    StatusBarFontColor = 0xFFFFFF;
    StatusBarHotFontColor = 0;
    MenuColor = static_cast<vcl::TColor>(0xFF000004);  // the platform's menu colour
    // The skins of this ribbon carry no caption element of their own to take the colour from.
    CaptionFontColor = 0xAA6A3E;
}

bool GetRibbonVarloStyle() {
    // Only success is remembered. While the file is missing each call looks again; once found, the
    // answer stays true for the rest of the run, even if the style changes.
    static bool made = false;
    if (!made) made = rtl::FileExists(RibbonSkinFileName());
    return made;
}

std::string RibbonSkinFileName() {
    // The file name is appended directly, so the directory must end with a separator.
    const std::string dir = runtime::Suite().DirEntry(runtime::deStyle);
    const std::string style = runtime::VrOptions ? runtime::VrOptions->StyleName() : std::string();
    // A style "Dark Blue" gives "RibbonDarkBlue.bmp". Without options, or with a blank name, the
    // Windows skin is used.
    if (!rtl::Trim(style).empty())
        return dir + "Ribbon" + rtl::StringReplace(style, " ", "", rtl::rfReplaceAll) + ".bmp";
    return dir + "RibbonWindows.bmp";
}

}  // namespace launcher
