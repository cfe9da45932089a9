/*
 * Builds and keeps the ribbon of a window as data: an interface holds groups per page, a group
 * holds items, and an item can hold a sub-group of further items. The Add methods link items to
 * existing buttons, menu entries, actions and controls, and the getters then ask those links for
 * text, state and picture at the moment of the call. Groups own their items through shared
 * pointers and the interface owns its groups, so the raw pointers handed out last only until the
 * object is removed or cleared. Options sit in a group of their own, apart from the pages. A
 * separate link object hooks into a data source and tells the window by message when its data
 * change.
 */
#include "launcher/NbxRibbonInt.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "launcher/VrFunct.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteContext.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"
#include "ui/NbxForm.h"
#include "ui/NbxLabel.h"

namespace launcher {

// Looked up directly with the group type as index and without a range check, so the order of the
// rows has to follow the order of the enumeration. N is the caption used when a caller gives none,
// P the page. The row at index 3, for example, puts its group on crpEdit with no caption.
const std::array<TRibbonGroupDefRec, 14> RibbonGroupDefs = {{
    {"", crpStandard},
    {"", crpStandard},
    {"Bearbeiten", crpStandard},
    {"", crpEdit},
    {"Auswahl", crpStandard},
    {"Textsuche", crpStandard},
    {"Gehe zu", crpStandard},
    {"Weiteres", crpStandard},
    {"Aktionen", crpStandard},
    {"Zusatz", crpStandard},
    {"Drucken", crpStandard},
    {"", crpStandard},
    {"", crpStandard},
    {"", crpStandard},
}};

namespace {

// Sizes are written for 96 pixels per inch and rounded to the nearest pixel: 100 stays 100 at 96
// and becomes 150 at 144.
int ScaleByDpi(int v) {
    return static_cast<int>(std::lround(v * vcl::TCanvas::PixelsPerInch() / 96.0));
}

// The text of a button-like control or menu item, empty for others.
std::string TextOf(const vcl::TComponent* c) {
    // A null component fails each of these casts and so ends in the empty string; callers need no
    // check of their own.
    if (auto* b = dynamic_cast<const vcl::TButton*>(c)) return b->Caption();
    if (auto* sb = dynamic_cast<const vcl::TSpeedButton*>(c)) return sb->Caption();
    if (auto* tb = dynamic_cast<const ribbon::TToolButton*>(c)) return tb->Caption();
    if (auto* rg = dynamic_cast<const vcl::TRadioGroup*>(c)) return rg->Caption();
    if (auto* rb = dynamic_cast<const vcl::TRadioButton*>(c)) return rb->Caption();
    if (auto* cb = dynamic_cast<const vcl::TCheckBox*>(c)) return cb->Caption();
    if (auto* mi = dynamic_cast<const vcl::TMenuItem*>(c)) return mi->Caption();
    return {};
}

// Turns a caption with an access key into plain text for hints, "&Datei" into "Datei".
std::string WithoutAmpersands(const std::string& s) {
    return rtl::StringReplace(s, "&", "", rtl::rfReplaceAll);
}

// Hands back the handler as it is now. A handler that the window assigns to the control later does
// not reach an item that has stored this one.
vcl::TNotifyEvent ClickOf(vcl::TComponent* c) {
    if (auto* ctl = dynamic_cast<vcl::TControl*>(c)) return ctl->OnClick;
    if (auto* mi = dynamic_cast<vcl::TMenuItem*>(c)) return mi->OnClick;
    return {};
}

}  // namespace

// --- Items ----------------------------------------------------------------------------------------

TNbxRibbonIntItem::TNbxRibbonIntItem(TNbxRibbonIntGroup* group)
    : FParentGroup(group),
      FItems(std::make_unique<TNbxRibbonIntGroup>(group ? group->ParentInt() : nullptr, "",
                                                  group ? group->Page() : crpStandard)) {}

TNbxRibbonIntItem::~TNbxRibbonIntItem() = default;

// Asked through the group at each call, so an item follows its group when AddGroup or InsertGroup
// hands that group to an interface. Null for an item without a group, which is why callers check
// the result.
TNbxRibbonInterface* TNbxRibbonIntItem::ParentInt() const {
    return FParentGroup ? FParentGroup->ParentInt() : nullptr;
}

// Adds flags and never removes one. A separator is made only when crisInsertSep is new, so this
// has to be worked out before the flags are merged; a second call with the same flag then adds no
// second separator.
void TNbxRibbonIntItem::SetFlags(TNbxRibbonItemFlags flags) {
    const bool newSep = flags.Has(crisInsertSep) && !Flags.Has(crisInsertSep);
    Flags += flags;
    if (newSep && FParentGroup && FParentGroup->Count() > 0) FParentGroup->InsertSeparatorBefore(this);
}

// A null picture leaves the present glyph and flags alone, so a failed lookup does not wipe out a
// picture that was set before.
void TNbxRibbonIntItem::SetGlyph(const QImage& glyph, bool maximized) {
    if (glyph.isNull()) return;
    FFixedGlyph = glyph;
    if (maximized) Flags += {crisMaximizedGlyph};
}

// A missing list or a negative index counts as "no picture" and changes nothing.
void TNbxRibbonIntItem::SetGlyph(const ribbon::TImageList* list, int index, bool maximized) {
    if (!list || index < 0) return;
    SetGlyph(list->Image(index), maximized);
}

// Draws a standard picture by number. The same number again returns at once, without drawing and
// without touching the flags; MoveToOptions() sets the stored number back to -1, so that a later
// call takes effect again.
void TNbxRibbonIntItem::SetGlyph(int index) {
    if (index < 0 || index == FStandardImageIndex) return;
    TNbxRibbonInterface* ri = ParentInt();
    const bool colored = ri && ri->IconsFarbig() && !Flags.Has(crisDenyFarbig);
    // Without an interface the picture is asked for uncoloured, but with the exception for index 0
    // switched on, see GetRibbonBitmap().
    FFixedGlyph = GetRibbonBitmap(colored, ri ? ri->OKIconFarbig() : true, index);
    FStandardImageIndex = FTempImageIndex = index;
    Flags -= {crisDenyGlyph};
    // Reads crisLarge, so the flags of an item must be set before its standard glyph. The combined
    // setters and AddButton() keep to this order.
    if (Flags.Has(crisLarge)) Flags += {crisMaximizedGlyph};
}

void TNbxRibbonIntItem::SetFixedCaptionAndGlyph(const std::string& caption, int index) {
    FFixedCaption = caption;
    SetGlyph(index);
}

void TNbxRibbonIntItem::SetCaptionAndFlags(const std::string& caption, TNbxRibbonItemFlags flags) {
    FFixedCaption = caption;
    SetFlags(flags);
}

void TNbxRibbonIntItem::SetCaptionFlagsAndGlyph(const std::string& caption, TNbxRibbonItemFlags flags,
                                                int index) {
    // Stored here as well because SetGlyph() returns early for a negative or unchanged index and
    // would then leave the old value in FTempImageIndex.
    FTempImageIndex = index;
    FFixedCaption = caption;
    SetFlags(flags);
    SetGlyph(index);
}

void TNbxRibbonIntItem::SetFlagsAndGlyph(TNbxRibbonItemFlags flags, int index) {
    FTempImageIndex = index;
    SetFlags(flags);
    SetGlyph(index);
}

// Takes the item out of its group and appends it to the option group. Nothing happens if it is
// there already, has no interface, or is not in the item list of its group, as with a dialog item.
void TNbxRibbonIntItem::MoveToOptions() {
    TNbxRibbonInterface* ri = ParentInt();
    if (!FParentGroup || !ri || FParentGroup == ri->OptionGroup()) return;
    // This shared pointer keeps the item alive while it is in neither list. Without it, removal
    // could destroy the object whose method is running.
    TNbxRibbonIntItemPtr self = FParentGroup->TakeItem(this);
    if (!self) return;
    ri->OptionGroup()->AppendItem(self);
    // An option shows no picture if it has none of its own or only the general option picture, the
    // same rule as in AddOption(). A different standard picture stays.
    if (FStandardImageIndex == -1 || FStandardImageIndex == kImgOption) {
        FStandardImageIndex = -1;
        Flags += {crisDenyGlyph};
    }
}

// Moves the item to the end of the first group of the given type. If there is no such group, it is
// created at the end of its page when addIfNotExists is set; otherwise the item stays where it is.
void TNbxRibbonIntItem::ChangeGroup(TNbxRibbonGroupType newGroup, bool addIfNotExists, bool insertSep) {
    if (newGroup == crgtNone) return;
    TNbxRibbonInterface* ri = ParentInt();
    if (!ri) return;
    TNbxRibbonIntGroup* target = ri->FindGroup(newGroup, addIfNotExists, crgtNone);
    if (!target) return;
    // FParentGroup cannot be null here, since ParentInt() would have returned null before. The
    // shared pointer also keeps this object alive until AppendItem() has stored it.
    TNbxRibbonIntItemPtr self = FParentGroup->TakeItem(this);
    if (!self) throw rtl::Exception("TNbxRibbonIntItem.ChangeGroup: Item nicht gefunden!");
    // The count is taken after the item has left its old group. If the target is that same group
    // and the item was alone in it, the count is 0 and no separator is made.
    if (insertSep && target->Count() > 0) {
        // Set directly and not through SetFlags(): FParentGroup still points to the old group, and
        // SetFlags() would put a separator there.
        Flags += {crisInsertSep};
        target->AddSeparator();
    }
    target->AppendItem(self);
}

void TNbxRibbonIntItem::OnClick(vcl::TObject*) {
    DoOnClick();
}

// The handler gets the linked control as sender, not the ribbon item, so it sees the same sender
// as after a click on the control itself.
void TNbxRibbonIntItem::DoOnClick() {
    if (FOnClick) {
        // A handler may rebuild the ribbon and so destroy this item. The local copy keeps the
        // callable alive until it returns.
        vcl::TNotifyEvent handler = FOnClick;
        handler(LinkedControlRef);
    }
}

// Copies the visible entries below menuItem into the sub-group of item and calls itself for
// entries that have children, so the nesting of the menu is kept. A caption of "-" becomes a
// separator.
void TNbxRibbonIntItem::LinkSubMenu(TNbxRibbonIntItem* item, vcl::TMenuItem* menuItem) {
    if (!item || !menuItem) return;
    for (int i = 0; i < menuItem->Count(); ++i) {
        vcl::TMenuItem* child = menuItem->Items(i);
        if (!child->Visible()) continue;
        if (child->Caption() == "-") {
            item->Items()->AddSeparator({crisLinkedMenuItem});
            continue;
        }
        TNbxRibbonIntItem* sub = item->Items()->AddMenuItem(child, {crisLinkedMenuItem}, "", nullptr, -1);
        if (child->Count() > 0) LinkSubMenu(sub, child);
    }
}

// Rebuilds the sub-items from a popup menu as it looks right after its popup handler has run.
// Since the old sub-items are dropped, pointers to them must not be kept across a call.
void TNbxRibbonIntItem::LinkMenu(vcl::TPopupMenu* menu) {
    if (!menu) return;
    vcl::TMenuItem* root = menu->Items();
    std::vector<bool> wasVisible;
    for (int i = 0; i < root->Count(); ++i)
        wasVisible.push_back(root->Items(i)->Visible());
    // The window may change the entries when its menu opens.
    menu->DoPopup();
    // Without this, linking the menu again would append its entries a second time.
    FItems->Clear();
    for (int i = 0; i < root->Count(); ++i) {
        vcl::TMenuItem* entry = root->Items(i);
        // Compared by position. If a menu of 3 entries grows to 4 while opening, the entry at
        // index 3 has no earlier state and counts by its present visibility alone.
        const bool before =
            i < static_cast<int>(wasVisible.size()) && wasVisible[static_cast<std::size_t>(i)];
        // An entry that was visible before opening but is hidden by the popup handler still gets
        // an item. Enabled() then reports it as disabled, because the menu entry is no longer
        // visible; it stays in the list greyed out instead of vanishing.
        if (!entry->Visible() && !before) continue;
        if (entry->Caption() == "-") {
            FItems->AddSeparator({crisLinkedMenuItem});
            continue;
        }
        TNbxRibbonIntItem* sub = FItems->AddMenuItem(entry, {crisLinkedMenuItem}, "", nullptr, -1);
        if (entry->Count() > 0) LinkSubMenu(sub, entry);
    }
}

// Turns the item into a large one with a maximized glyph and takes away the three highlight flags,
// so DataHighlightEnabled() becomes false. Returns the flags as they were, so that a caller can
// put them back.
TNbxRibbonItemFlags TNbxRibbonIntItem::SetApplicationFlags() {
    const TNbxRibbonItemFlags old = Flags;
    Flags += {crisLarge, crisMaximizedGlyph};
    Flags -= {crisBoldToHighlight, crisEnabledToHighlight, crisTagToHighlight};
    return old;
}

// The caption as the button has it, with "&" and blanks. The deny flags of item and group come
// first, then the fixed caption, then the text of the linked control, read anew at each call.
std::string TNbxRibbonIntItem::ButtonCaption() const {
    if (Flags.Has(crisDenyCaption)) return {};
    if (FParentGroup && FParentGroup->Flags.Has(crgfDenyCaptions)) return {};
    if (!FFixedCaption.empty()) return FFixedCaption;
    // A group box arrives here as a panel with this class name. TextOf() does not look at panels,
    // so its caption has to be fetched separately.
    if (auto* gb = dynamic_cast<const vcl::TPanel*>(LinkedControlRef); gb && gb->ClassName() == "TGroupBox")
        return gb->Caption();
    return TextOf(LinkedControlRef);
}

// A special caption wins even over the deny flags, because it is looked at before ButtonCaption()
// is asked.
std::string TNbxRibbonIntItem::Caption() const {
    if (!FSpecialCaption.empty()) return FSpecialCaption;
    const std::string c = ButtonCaption();
    return Flags.Has(crisDontTrimCaption) ? c : std::string(rtl::Trim(c));
}

// Combines the state of EnableControl and of the linked object; both have to agree. Visibility
// counts too unless crisDenyVisible is set, and crisKeepEnabled skips all tests.
bool TNbxRibbonIntItem::Enabled() const {
    if (Flags.Has(crisKeepEnabled)) return true;
    const bool anyVisible = Flags.Has(crisDenyVisible);
    if (EnableControl && !(EnableControl->Enabled() && (anyVisible || EnableControl->Visible())))
        return false;
    if (auto* ctl = dynamic_cast<vcl::TControl*>(LinkedControlRef)) {
        if (!(ctl->Enabled() && (anyVisible || ctl->Visible()))) return false;
    } else if (auto* mi = dynamic_cast<vcl::TMenuItem*>(LinkedControlRef)) {
        if (!(mi->Enabled() && (anyVisible || mi->Visible()))) return false;
    } else if (LinkedAction) {
        // Reached only when neither a control nor a menu entry is linked. The action decides
        // alone; a special caption is not compared in this case.
        return LinkedAction->Enabled();
    } else if (!EnableControl) {
        // An item with nothing to ask counts as disabled. This is why AddDropDown() and
        // AddGallery(), which link nothing, set crisKeepEnabled.
        return false;
    }
    // One window button whose caption switches enables exactly the matching command.
    if (!FSpecialCaption.empty()) return ButtonCaption() == FSpecialCaption;
    return true;
}

// A fixed picture comes first; otherwise the picture is read from the linked tool button, bitmap
// button or speed button at each call, so a change made by the window shows up. The result may be
// null.
QImage TNbxRibbonIntItem::Glyph() const {
    if (Flags.Has(crisDenyGlyph)) return {};
    if (FParentGroup && FParentGroup->Flags.Has(crgfDenyGlyphs)) return {};
    TNbxRibbonInterface* ri = ParentInt();
    // In this mode small items show standard pictures only. Large items still use the picture of
    // their window button.
    if (FStandardImageIndex < 0 && !Flags.Has(crisLarge) && ri && ri->StandardIconsOnly()) return {};
    if (!FFixedGlyph.isNull()) return FFixedGlyph;
    if (auto* tb = dynamic_cast<const ribbon::TToolButton*>(LinkedControlRef))
        if (tb->ImageIndex() >= 0 && tb->ToolBar() && tb->ToolBar()->Images())
            return tb->ToolBar()->Images()->Image(tb->ImageIndex());
    if (auto* bb = dynamic_cast<const vcl::TBitBtn*>(LinkedControlRef))
        if (!bb->Glyph().Empty()) return bb->Glyph().Image();
    if (auto* sb = dynamic_cast<const vcl::TSpeedButton*>(LinkedControlRef))
        if (!sb->Glyph().Empty()) return sb->Glyph().Image();
    return {};
}

// The picture of the linked tool button, given only if crisUseIcon asks for it and no standard
// picture is set, so that the two do not compete.
QImage TNbxRibbonIntItem::Icon() const {
    if (!Flags.Has(crisUseIcon) || FStandardImageIndex >= 0 || Flags.Has(crisDenyGlyph)) return {};
    if (FParentGroup && FParentGroup->Flags.Has(crgfDenyGlyphs)) return {};
    if (auto* tb = dynamic_cast<const ribbon::TToolButton*>(LinkedControlRef))
        if (tb->ImageIndex() >= 0 && tb->ToolBar() && tb->ToolBar()->Images())
            return tb->ToolBar()->Images()->Image(tb->ImageIndex());
    return {};
}

std::string TNbxRibbonIntItem::Hint() const {
    if (!FFixedHint.empty()) return FFixedHint;
    // A linked control answers even when its hint is empty; the action is asked only if there is
    // no control.
    if (auto* ctl = dynamic_cast<const vcl::TControl*>(LinkedControlRef)) return ctl->Hint();
    if (LinkedAction) return LinkedAction->Hint();
    return {};
}

// The access key, taken from the caption of the linked control and not from ButtonCaption(), so it
// stays the same when the ribbon shows a fixed caption. "S&peichern" gives "P"; no "&", or one at
// the very end, gives an empty string.
std::string TNbxRibbonIntItem::KeyTip() const {
    std::string text;
    if (dynamic_cast<const vcl::TButton*>(LinkedControlRef) ||
        dynamic_cast<const ribbon::TToolButton*>(LinkedControlRef) ||
        dynamic_cast<const vcl::TMenuItem*>(LinkedControlRef))
        text = TextOf(LinkedControlRef);
    const std::size_t amp = text.find('&');
    if (amp == std::string::npos || amp + 1 >= text.size()) return {};
    // One character (UTF-8) after the "&".
    std::size_t len = 1;
    // char may be signed, and then a lead byte such as 0xC3 would be negative and fail all
    // comparisons below. With "&Ändern" the byte 0xC3 is at least 0xC0 and below 0xE0, so two
    // bytes are cut out and the letter stays whole.
    const unsigned char c = static_cast<unsigned char>(text[amp + 1]);
    if (c >= 0xF0)
        len = 4;
    else if (c >= 0xE0)
        len = 3;
    else if (c >= 0xC0)
        len = 2;
    return rtl::UpperCase(text.substr(amp + 1, len));
}

// Asks the linked control for its present state, so nothing has to be kept in step. The action is
// asked last, when none of the control kinds above has answered.
bool TNbxRibbonIntItem::Checked() const {
    if (auto* mi = dynamic_cast<const vcl::TMenuItem*>(LinkedControlRef)) return mi->Checked();
    if (auto* rb = dynamic_cast<const vcl::TRadioButton*>(LinkedControlRef)) return rb->Checked();
    if (auto* cb = dynamic_cast<const vcl::TCheckBox*>(LinkedControlRef)) return cb->Checked();
    if (auto* tb = dynamic_cast<const ribbon::TToolButton*>(LinkedControlRef)) return tb->Down();
    // The entries of a radio group all link to the group itself. RadioIndex tells them apart: with
    // ItemIndex 2, only the item with RadioIndex 2 is checked.
    if (auto* rg = dynamic_cast<const vcl::TRadioGroup*>(LinkedControlRef); rg && RadioIndex >= 0)
        return rg->ItemIndex() == RadioIndex;
    if (LinkedAction) return LinkedAction->Checked();
    return false;
}

// Finds the radio group both for an item linked to the group and for one linked to a single button
// inside it; null if the parent of that button is not a radio group.
vcl::TRadioGroup* TNbxRibbonIntItem::RadioGroup() const {
    if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(LinkedControlRef)) return rg;
    if (auto* rb = dynamic_cast<vcl::TRadioButton*>(LinkedControlRef))
        return dynamic_cast<vcl::TRadioGroup*>(rb->Parent());
    return nullptr;
}

// For a selection box the memo may be docked in one of the direct sub-items; the first one found
// counts. Deeper levels are not searched. AuswLabel() works the same way for labels.
vcl::TMemo* TNbxRibbonIntItem::Memo() const {
    if (auto* m = dynamic_cast<vcl::TMemo*>(DockedControl)) return m;
    if (Typ == critAuswBox)
        for (const auto& sub : FItems->ItemList())
            if (auto* m = dynamic_cast<vcl::TMemo*>(sub->DockedControl)) return m;
    return nullptr;
}

vcl::TLabel* TNbxRibbonIntItem::AuswLabel() const {
    if (auto* l = dynamic_cast<vcl::TLabel*>(DockedControl)) return l;
    if (Typ == critAuswBox)
        for (const auto& sub : FItems->ItemList())
            if (auto* l = dynamic_cast<vcl::TLabel*>(sub->DockedControl)) return l;
    return nullptr;
}

bool TNbxRibbonIntItem::FontBold() const {
    if (auto* b = dynamic_cast<const vcl::TButton*>(LinkedControlRef)) return b->Font().Style & vcl::fsBold;
    if (auto* sb = dynamic_cast<const vcl::TSpeedButton*>(LinkedControlRef))
        return sb->Font().Style & vcl::fsBold;
    return false;
}

// Needs both the switch from the style settings and at least one of the three highlight flags on
// the item.
bool TNbxRibbonIntItem::DataHighlightEnabled() const {
    TNbxRibbonInterface* ri = ParentInt();
    return ri && ri->DataHighlight() &&
           Flags.HasAny({crisBoldToHighlight, crisEnabledToHighlight, crisTagToHighlight});
}

// --- Groups ---------------------------------------------------------------------------------------

TNbxRibbonIntGroup::TNbxRibbonIntGroup(TNbxRibbonInterface* ri, const std::string& caption,
                                       TNbxRibbonPage page)
    : Caption(caption), FParentInt(ri), FPage(page) {}

TNbxRibbonIntGroup::~TNbxRibbonIntGroup() = default;

// Common way for the Add methods to make an item. The separator is added only if something stands
// before it, so a group does not begin with one. The group keeps ownership; the result is for
// filling in the item.
TNbxRibbonIntItem* TNbxRibbonIntGroup::NewItem(TNbxRibbonItemFlags flags, bool separatorFirst) {
    if (separatorFirst && flags.Has(crisInsertSep) && !FItems.empty()) AddSeparator();
    auto item = std::make_shared<TNbxRibbonIntItem>(this);
    // Assigned directly, since SetFlags() would see crisInsertSep as new and add another
    // separator.
    item->Flags = flags;
    FItems.push_back(item);
    return item.get();
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddAction(ribbon::TAction* action, TNbxRibbonItemFlags flags,
                                                 const std::string& fixedCaption) {
    TNbxRibbonIntItem* item = NewItem(flags, true);
    item->LinkedAction = action;
    item->FFixedCaption = fixedCaption;
    return item;
}

// Links a component and derives the kind of item, the click handler, the menu behaviour and the
// picture from its class. Flags given by the caller are kept and added to.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddButton(vcl::TComponent* button, TNbxRibbonItemFlags flags,
                                                 const std::string& fixedCaption, int imageIndex) {
    TNbxRibbonIntItem* item = NewItem(flags, true);
    item->LinkedControlRef = button;
    // Only these three kinds pass on their click handler here. It is stored now, so the window has
    // to assign its handlers before the ribbon is built.
    if (dynamic_cast<vcl::TButton*>(button) || dynamic_cast<vcl::TSpeedButton*>(button) ||
        dynamic_cast<ribbon::TToolButton*>(button))
        item->FOnClick = ClickOf(button);
    item->FFixedCaption = fixedCaption;
    if (dynamic_cast<vcl::TRadioButton*>(button))
        item->Typ = critRadioButton;
    else if (dynamic_cast<vcl::TCheckBox*>(button))
        item->Typ = critCheckBox;
    else
        item->Typ = critButton;
    // Options set this flag through AddOption(), so a popup menu on their button is not attached.
    if (!flags.Has(crisDenySubItems)) {
        auto menuRule = [&](vcl::TPopupMenu* popup, bool hasClick) {
            if (!popup) return;
            // With a click handler of its own the button is split into click and menu; without one
            // the whole button opens the menu.
            item->Flags += {hasClick ? crisSplit : crisDropDown};
            item->LinkedMenu = popup;
        };
        if (auto* tb = dynamic_cast<ribbon::TToolButton*>(button)) {
            // A drop-down menu goes before the popup menu and always makes a drop-down, even if
            // the button has a click handler too.
            if (tb->DropdownMenu()) {
                item->Flags += {crisDropDown};
                item->LinkedMenu = tb->DropdownMenu();
            } else {
                menuRule(tb->PopupMenu(), static_cast<bool>(tb->OnClick));
            }
        } else if (auto* b = dynamic_cast<vcl::TButton*>(button)) {
            menuRule(b->PopupMenu(), static_cast<bool>(b->OnClick));
        } else if (auto* sb = dynamic_cast<vcl::TSpeedButton*>(button)) {
            menuRule(sb->PopupMenu(), static_cast<bool>(sb->OnClick));
        }
    }
    if (imageIndex >= 0)
        item->SetGlyph(imageIndex);
    else if (Typ == crgtClose)
        item->SetGlyph(kImgClose);
    else if (Typ == crgtHelp)
        item->SetGlyph(kImgHelp);
    return item;
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddOptionButton(vcl::TComponent* button, TNbxRibbonItemFlags flags,
                                                       const std::string& fixedCaption, int imageIndex) {
    // With an interface the button goes to the option group, whatever group this was called on;
    // flags and caption are then not used.
    if (FParentInt && FParentInt->OptionGroup()) return FParentInt->AddOption(button, imageIndex);
    return AddButton(button, flags, fixedCaption, imageIndex);
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddSplitButton(vcl::TComponent* button, TNbxRibbonItemFlags flags,
                                                      const std::string& fixedCaption, int imageIndex) {
    return AddButton(button, flags + TNbxRibbonItemFlags{crisSplit}, fixedCaption, imageIndex);
}

// For a window button that switches its caption and so stands for several commands. The fixed
// caption is left empty so that ButtonCaption() reads the live text, which Enabled() compares
// exactly with specialCaption. With "&Sichern" and "OK" linked to one button, only the item whose
// text the button shows at the moment is enabled.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddSpecial(vcl::TComponent* button, TNbxRibbonItemFlags flags,
                                                  const std::string& specialCaption, const QImage* validGlyph,
                                                  int imageIndex) {
    TNbxRibbonIntItem* item = AddButton(button, flags, "", imageIndex);
    // Placed after AddButton(), so that this picture replaces the standard one drawn there.
    if (validGlyph && dynamic_cast<vcl::TBitBtn*>(button)) item->FFixedGlyph = *validGlyph;
    item->FSpecialCaption = specialCaption;
    return item;
}

// Docks a real control into the group instead of mirroring one, so the control is stored in
// DockedControl and not as a link. A null control changes nothing and gives null. The sizes apply
// to panels only, and 0 or less keeps the present size.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddControl(vcl::TControl* control, TNbxRibbonItemFlags flags,
                                                  int clientWidth, int clientHeight) {
    if (!control) return nullptr;
    // A docked control sets its own height, so the group gives up its arrangement in rows.
    Flags -= {crgfTwoRows, crgfOneRow, crgfAutoRows};
    TNbxRibbonIntItem* item = NewItem(flags, true);
    item->DockedControl = control;
    if (auto* panel = dynamic_cast<vcl::TPanel*>(control)) {
        panel->SetTag(9999);
        // Labels in the panel would otherwise adjust their size to their text and leave the place
        // they were given.
        for (int i = 0; i < panel->ControlCount(); ++i)
            if (auto* nl = dynamic_cast<ui::TNbxLabel*>(panel->Controls(i))) nl->SetAutoSize(false);
        if (clientWidth > 0) panel->SetWidth(clientWidth);
        if (clientHeight > 0) panel->SetHeight(clientHeight);
    }
    if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(control)) rg->SetCaption("");
    // An aligned control gets its bounds from its parent, which would override the place it is
    // given in the ribbon.
    control->SetAlign(vcl::TAlign::alNone);
    return item;
}

// Passes false to NewItem(), as AddSeparator() does, so crisInsertSep in the flags does not bring
// in a separator as well.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddSpacer(TNbxRibbonItemFlags flags) {
    TNbxRibbonIntItem* item = NewItem(flags, false);
    item->Typ = critSpacer;
    return item;
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddSeparator(TNbxRibbonItemFlags flags) {
    TNbxRibbonIntItem* item = NewItem(flags, false);
    item->Typ = critSeparator;
    return item;
}

// If sibling is not in this group, the search ends at the end of the list and the separator is
// appended there.
TNbxRibbonIntItem* TNbxRibbonIntGroup::InsertSeparatorBefore(TNbxRibbonIntItem* sibling,
                                                             TNbxRibbonItemFlags flags) {
    auto sep = std::make_shared<TNbxRibbonIntItem>(this);
    sep->Typ = critSeparator;
    sep->Flags = flags;
    auto it =
        std::find_if(FItems.begin(), FItems.end(), [sibling](const auto& p) { return p.get() == sibling; });
    FItems.insert(it, sep);
    return sep.get();
}

// Links a menu entry and takes over its click handler as it is now. A null entry is allowed and
// leaves the item without a handler.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddMenuItem(vcl::TMenuItem* menuItem, TNbxRibbonItemFlags flags,
                                                   const std::string& fixedCaption, const QImage* fixedGlyph,
                                                   int imageIndex) {
    TNbxRibbonIntItem* item = NewItem(flags, true);
    item->LinkedControlRef = menuItem;
    item->FOnClick = menuItem ? menuItem->OnClick : vcl::TNotifyEvent{};
    item->FFixedCaption = fixedCaption;
    // When another caption replaces the text of the entry, the original text, without "&", moves
    // to the hint so that it can still be read.
    if (!fixedCaption.empty() && menuItem) item->FFixedHint = WithoutAmpersands(menuItem->Caption());
    if (fixedGlyph && !fixedGlyph->isNull())
        item->SetGlyph(*fixedGlyph);
    else if (imageIndex >= 0)
        item->SetGlyph(imageIndex);
    return item;
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddMenuItem(vcl::TMenuItem* menuItem, int imageIndex) {
    return AddMenuItem(menuItem, {}, "", nullptr, imageIndex);
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddOptionMenuItem(vcl::TMenuItem* menuItem, int imageIndex) {
    if (FParentInt && FParentInt->OptionGroup()) return FParentInt->AddOption(menuItem, imageIndex);
    return AddMenuItem(menuItem, imageIndex);
}

// Nothing is linked, so the item needs crisKeepEnabled to count as enabled. Its entries are added
// to Items() afterwards.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddDropDown(const std::string& caption, TNbxRibbonItemFlags flags) {
    TNbxRibbonIntItem* item = NewItem(flags + TNbxRibbonItemFlags{crisDropDown, crisKeepEnabled}, true);
    item->FFixedCaption = caption;
    return item;
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddGallery(const std::string& caption, TNbxRibbonItemFlags flags) {
    TNbxRibbonIntItem* item = NewItem(flags + TNbxRibbonItemFlags{crisKeepEnabled}, true);
    item->Typ = critGallery;
    item->FFixedCaption = caption;
    return item;
}

// Links the combo box and copies its entries into text sub-items. The copy is made once; entries
// added to the combo box later do not appear here.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddComboBox(vcl::TComboBox* combo, TNbxRibbonItemFlags flags) {
    TNbxRibbonIntItem* item = NewItem(flags, false);
    item->Typ = critComboBox;
    item->LinkedControlRef = combo;
    if (combo) {
        // A combo box without a click handler reports a choice through its change handler, so that
        // one stands in.
        item->FOnClick = combo->OnClick ? combo->OnClick : combo->OnChange;
        item->FWidth = combo->Width();
        for (int i = 0; i < combo->ItemCount(); ++i)
            item->Items()->AddText(combo->Items(i));
    }
    return item;
}

// Shows a radio group as one item with a sub-item per entry and hides the original. The sub-items
// link to the group as well and differ by RadioIndex, which Checked() compares with the selected
// entry.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddRadioGroup(vcl::TRadioGroup* group, TNbxRibbonItemFlags flags) {
    TNbxRibbonIntItem* item = NewItem(flags, false);
    item->Typ = critRadioGroup;
    item->LinkedControlRef = group;
    if (group) {
        item->FOnClick = group->OnClick;
        // One sub-item per entry of the group; our radio group keeps its entries as texts.
        QWidget* w = group->Widget();
        // The captions are taken from the button widgets by position: the button found at index i
        // names entry i. No widget gives an empty list, and the fixed captions then stay empty.
        const auto buttons = w ? w->findChildren<QAbstractButton*>() : QList<QAbstractButton*>();
        for (int i = 0; i < group->ItemCount(); ++i) {
            // The group itself is hidden now: its entries count by their group's Enabled alone.
            TNbxRibbonIntItem* sub = item->Items()->NewItem({crisDenyVisible}, false);
            sub->Typ = critRadioButton;
            sub->LinkedControlRef = group;
            sub->RadioIndex = i;
            sub->FOnClick = group->OnClick;
            if (i < buttons.size()) sub->FFixedCaption = buttons[i]->text().toStdString();
        }
        group->SetVisible(false);
    }
    return item;
}

// The same entries as AddRadioGroup(), but typed as plain buttons of a menu. Checked() still
// works, since it goes by the linked group and RadioIndex and not by Typ.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddRadioDropDown(vcl::TRadioGroup* group, TNbxRibbonItemFlags flags,
                                                        const std::string& caption) {
    TNbxRibbonIntItem* item = AddRadioGroup(group, flags);
    item->Typ = critRadioDropDown;
    item->FFixedCaption = caption;
    for (const auto& sub : item->Items()->ItemList())
        sub->Typ = critButton;
    return item;
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddRadioCombo(vcl::TRadioGroup* group, TNbxRibbonItemFlags flags) {
    TNbxRibbonIntItem* item = AddRadioGroup(group, flags);
    item->Typ = critRadioCombo;
    // Two thirds of the width of the group plus 20: a group 150 wide gives 120.
    if (group) item->FWidth = static_cast<int>(std::lround(group->Width() * 2.0 / 3.0)) + 20;
    return item;
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddText(const std::string& text, TNbxRibbonItemFlags flags,
                                               int width) {
    TNbxRibbonIntItem* item = NewItem(flags, true);
    item->Typ = critText;
    item->FFixedCaption = text;
    item->FWidth = width;
    return item;
}

// A group has at most one dialog item; a second call returns the first and ignores its source. It
// is kept outside the item list, so Count(), FindItem() and TakeItem() do not see it, while
// ForEachItem() visits it separately.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddDialog(vcl::TComponent* source) {
    if (FDialogItem) return FDialogItem.get();
    FDialogItem = std::make_shared<TNbxRibbonIntItem>(this);
    FDialogItem->LinkedControlRef = source;
    FDialogItem->FOnClick = ClickOf(source);
    std::string hint;
    if (auto* ctl = dynamic_cast<vcl::TControl*>(source)) hint = ctl->Hint();
    // If the control has no hint, or the source is not a control, its caption without "&" serves
    // as the hint.
    if (hint.empty()) FDialogItem->FFixedHint = WithoutAmpersands(TextOf(source));
    return FDialogItem.get();
}

// Links a selection box that the window keeps. The item stores lockFlag as a pointer, so the
// variable must live at least as long as the item.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddAuswahlButton(vcl::TControl* auswBox, const std::string& iniSection,
                                                        bool* lockFlag, bool canStart, bool canStore,
                                                        vcl::TNotifyEvent onOK, TNbxRibbonItemFlags flags,
                                                        const std::string& caption, int imageIndex) {
    TNbxRibbonIntItem* item = NewItem(flags, true);
    item->Typ = critAuswBox;
    item->LinkedControlRef = auswBox;
    item->AuswahlIniSection = iniSection;
    item->PAuswahlLockFlag = lockFlag;
    item->AuswahlCanStart = canStart;
    item->AuswahlCanStore = canStore;
    item->FOnClick = std::move(onOK);
    // Enabled() then asks only whether the box is enabled and not whether it is visible, so the
    // button can be used while the box is hidden.
    item->Flags += {crisDenyVisible};
    item->FFixedCaption = caption;
    item->SetGlyph(imageIndex == -1 ? kImgAuswahl : imageIndex);
    return item;
}

// The memo belongs to owner, which frees it; the group only refers to it. The width is given for
// 96 pixels per inch.
TNbxRibbonIntItem* TNbxRibbonIntGroup::AddMemo(vcl::TComponent* owner, vcl::TWinControl* parent,
                                               TNbxRibbonItemFlags flags, int width) {
    auto* memo = new vcl::TMemo(owner);
    memo->SetParent(parent);
    memo->SetBounds(0, 0, ScaleByDpi(width), 66);
    return AddControl(memo, flags, 0, 0);
}

TNbxRibbonIntItem* TNbxRibbonIntGroup::AddLabel(vcl::TComponent* owner, vcl::TWinControl* parent,
                                                TNbxRibbonItemFlags flags, int width) {
    auto* label = new vcl::TLabel(owner);
    label->SetParent(parent);
    // Switched off before the bounds are set, otherwise the label could shrink to its still empty
    // text.
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetLayoutCenter(true);
    label->SetBounds(0, 0, ScaleByDpi(width), 66);
    return AddControl(label, flags, 0, 0);
}

// Searches depth first and returns the first match. A parent is tested before its sub-items, so a
// radio group, whose entries link to the same control, gives the item of the whole group and not
// of an entry.
TNbxRibbonIntItem* TNbxRibbonIntGroup::FindItem(const vcl::TComponent* linkedControl) const {
    for (const auto& item : FItems) {
        if (item->LinkedControlRef == linkedControl) return item.get();
        if (TNbxRibbonIntItem* sub = item->Items()->FindItem(linkedControl)) return sub;
    }
    return nullptr;
}

// The index counts in the list without the item. With A, B, C, moving A to 2 leaves B, C and
// inserts A behind them: B, C, A. An index out of range goes to the nearest end; an item that is
// not a direct member raises an exception.
void TNbxRibbonIntGroup::MoveItem(TNbxRibbonIntItem* item, int index) {
    TNbxRibbonIntItemPtr p = TakeItem(item);
    if (!p) throw rtl::Exception("TNbxRibbonIntGroup.MoveItem: Item nicht gefunden!");
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, p);
}

// Removes the item and gives it to the caller, or null if it is not a direct member. FParentGroup
// still names this group until AppendItem() sets it anew.
TNbxRibbonIntItemPtr TNbxRibbonIntGroup::TakeItem(TNbxRibbonIntItem* item) {
    auto it = std::find_if(FItems.begin(), FItems.end(), [item](const auto& p) { return p.get() == item; });
    if (it == FItems.end()) return nullptr;
    // Copied before the erase, because the list may hold the last reference to the item.
    TNbxRibbonIntItemPtr p = *it;
    FItems.erase(it);
    return p;
}

void TNbxRibbonIntGroup::AppendItem(TNbxRibbonIntItemPtr item) {
    item->FParentGroup = this;
    FItems.push_back(std::move(item));
}

// Dropping the result destroys the item unless someone else still shares it. An unknown item is
// passed over without an exception.
void TNbxRibbonIntGroup::DeleteItem(TNbxRibbonIntItem* item) {
    TakeItem(item);
}

void TNbxRibbonIntGroup::Clear() {
    FItems.clear();
    FDialogItem.reset();
}

// --- Data-source links ---------------------------------------------------------------------------

// What a link puts on its data source. It outlives the link when a later link took over the
// data source's handler: then it passes the changes on to the handler the link had found.
struct TDSLinkHookState {
    // Null as soon as the link is destroyed; this is how a hook that is still in use learns that
    // it may no longer call the link.
    TNbxRibbonDSLink* Link = nullptr;
    // Filled only when the link goes while another handler sits on the data source.
    ribbon::TDataChangeEvent OrgDataChange;
};

namespace {
// A named type and not a lambda, so that the destructor of the link can recognise its own hook in
// the data source with target(). Copies of the hook share one state.
struct TDSLinkHook {
    std::shared_ptr<TDSLinkHookState> State;
    void operator()(vcl::TObject* sender, const void* field) const {
        // The call may replace the data source's handler and destroy this hook while it runs. The
        // local copy keeps the state alive until the end.
        const std::shared_ptr<TDSLinkHookState> state = State;
        if (state->Link) {
            state->Link->OnDataChange(sender, field);
        } else if (state->OrgDataChange) {
            ribbon::TDataChangeEvent previous = state->OrgDataChange;
            previous(sender, field);
        }
    }
};
}  // namespace

TNbxRibbonDSLink::TNbxRibbonDSLink(vcl::TForm* form, ribbon::TDataSource* dataSource)
    : vcl::TComponent(form),
      FForm(form),
      FDataSource(dataSource),
      FOrgDataChange(dataSource->OnDataChange),
      FHook(std::make_shared<TDSLinkHookState>()) {
    // The old handler was saved in the initialiser list before the hook replaces it, so
    // OnDataChange() can still call it. The data source must not be null, since it is read there.
    FHook->Link = this;
    // The data source may belong to another owner and go first.
    dataSource->FreeNotification(this);
    dataSource->OnDataChange = TDSLinkHook{FHook};
}

// Leaves the chain of handlers intact. If the hook is still the current handler, the old one is
// put back. If a later handler sits on top, it may still call the hook, so the hook is left in
// place and receives the old handler to pass changes on to.
TNbxRibbonDSLink::~TNbxRibbonDSLink() {
    FHook->Link = nullptr;
    // The data source went first and Notification() cleared the pointer, so there is nothing to
    // restore.
    if (!FDataSource) return;
    FDataSource->RemoveFreeNotification(this);
    // Gives null if the current handler is of another type. The comparison of the states is needed
    // too, since another link's hook has the same type.
    const auto* current = FDataSource->OnDataChange.target<TDSLinkHook>();
    if (current && current->State == FHook)
        FDataSource->OnDataChange = FOrgDataChange;
    else
        FHook->OrgDataChange = FOrgDataChange;
}

// Forgets the data source when it is destroyed before the link, so that the destructor does not
// touch it.
void TNbxRibbonDSLink::Notification(vcl::TComponent* component, bool inserted) {
    if (!inserted && component == FDataSource) FDataSource = nullptr;
    vcl::TComponent::Notification(component, inserted);
}

// Calls the handler found at linking first, so the window has reacted to the new data before it is
// told about the ribbon.
void TNbxRibbonDSLink::OnDataChange(vcl::TObject* sender, const void* field) {
    if (FOrgDataChange) {
        ribbon::TDataChangeEvent previous = FOrgDataChange;
        previous(sender, field);
    }
    // The window is this link's owner, so it is there as long as the link is.
    if (!field && FForm && !FForm->Destroying())
        vcl::SendMessage(FForm->Handle(), ui::WM_RIBBON_DATACHANGE, 0, 0);
}

// --- The interface --------------------------------------------------------------------------------

TNbxRibbonInterface::TNbxRibbonInterface(vcl::TForm* form)
    : FForm(form), FOptionGroup(std::make_unique<TNbxRibbonIntGroup>(this, "", crpStandard)) {
    const runtime::TSuiteContext& suite = runtime::Suite();
    FOKIconFarbig = suite.StyleBool("Ribbon", "OKIconFarbig", true);
    FStandardIconsOnly = suite.StyleBool("Ribbon", "StandardIconsOnly", false);
    FDataHighlight = suite.StyleBool("Ribbon", "DataHighlight", true);
    // The setting is stated the other way round: with its default of true, the custom frame stays
    // off.
    FUseCustomFrame = !suite.StyleBool("Ribbon", "UseWindowsFrames", true);
}

std::unique_ptr<TNbxRibbonInterface> TNbxRibbonInterface::CreateTest(vcl::TForm* form) {
    auto ri = std::make_unique<TNbxRibbonInterface>(form);
    ri->FIsTest = true;
    return ri;
}

TNbxRibbonInterface::~TNbxRibbonInterface() = default;

// Destroys the groups of all pages but keeps the option group and empties it, so a pointer from
// OptionGroup() stays valid. Pointers to other groups and their items do not.
void TNbxRibbonInterface::ClearGroups() {
    for (auto& list : FGroups)
        list.clear();
    FOptionGroup->Clear();
}

// Looks at the pages only; a ribbon that has nothing but options counts as empty.
bool TNbxRibbonInterface::HasGroups() const {
    return std::any_of(FGroups.begin(), FGroups.end(), [](const auto& l) { return !l.empty(); });
}

// The width of the caption in the font of the window plus 16 pixels, so a text 50 wide gives 66.
// Returns 0, for no minimum, without the flag, a caption or a window widget.
int TNbxRibbonInterface::MinWidthOf(const std::string& caption, TNbxRibbonGroupFlags flags) const {
    if (!flags.Has(crgfSetMinWidth) || caption.empty() || !FForm || !FForm->Widget()) return 0;
    return QFontMetrics(FForm->Widget()->font()).horizontalAdvance(QString::fromStdString(caption)) + 16;
}

// Takes ownership of the group, which must not belong to another list at this time; RemoveGroup()
// releases one for this purpose.
TNbxRibbonIntGroup* TNbxRibbonInterface::AddGroup(TNbxRibbonIntGroup* group, TNbxRibbonPage page) {
    group->FParentInt = this;
    group->FPage = page;
    FGroups[page].emplace_back(group);
    return group;
}

TNbxRibbonIntGroup* TNbxRibbonInterface::AddGroup(const std::string& caption, TNbxRibbonPage page,
                                                  TNbxRibbonGroupFlags flags) {
    auto* g = new TNbxRibbonIntGroup(this, caption, page);
    g->Flags = flags;
    g->MinWidth = MinWidthOf(caption, flags);
    return AddGroup(g, page);
}

TNbxRibbonIntGroup* TNbxRibbonInterface::AddGroup(const std::string& caption, TNbxRibbonGroupFlags flags) {
    return AddGroup(caption, crpStandard, flags);
}

// An empty caption is replaced by the one from the table, and the page comes from there too.
TNbxRibbonIntGroup* TNbxRibbonInterface::AddGroup(TNbxRibbonGroupType typ, TNbxRibbonGroupFlags flags,
                                                  const std::string& caption) {
    const TRibbonGroupDefRec& def = RibbonGroupDefs[typ];
    TNbxRibbonIntGroup* g = AddGroup(caption.empty() ? std::string(def.N) : caption, def.P, flags);
    // Set before the caller gets the group, since AddButton() chooses the close or help picture by
    // this type.
    g->Typ = typ;
    return g;
}

TNbxRibbonIntGroup* TNbxRibbonInterface::AddGroup(TNbxRibbonGroupType typ, TNbxRibbonPage page,
                                                  TNbxRibbonGroupFlags flags) {
    TNbxRibbonIntGroup* g = AddGroup(RibbonGroupDefs[typ].N, page, flags);
    g->Typ = typ;
    return g;
}

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroup(int index, TNbxRibbonIntGroup* group,
                                                     TNbxRibbonPage page) {
    group->FParentInt = this;
    group->FPage = page;
    auto& list = FGroups[page];
    // Out-of-range positions go to the nearest end: in a list of 3, index 10 becomes 3 and -1
    // becomes 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.emplace(list.begin() + index, group);
    return group;
}

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroup(int index, const std::string& caption,
                                                     TNbxRibbonPage page, TNbxRibbonGroupFlags flags) {
    auto* g = new TNbxRibbonIntGroup(this, caption, page);
    g->Flags = flags;
    return InsertGroup(index, g, page);
}

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroup(int index, TNbxRibbonGroupType typ,
                                                     TNbxRibbonGroupFlags flags) {
    TNbxRibbonIntGroup* g = InsertGroup(index, RibbonGroupDefs[typ].N, RibbonGroupDefs[typ].P, flags);
    g->Typ = typ;
    return g;
}

namespace {
template <typename List>
int IndexIn(const List& list, const TNbxRibbonIntGroup* g) {
    // Compares addresses and gives -1 if the group is not in this list, for instance because it is
    // on another page.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == g) return static_cast<int>(i);
    return -1;
}
}  // namespace

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroupBefore(TNbxRibbonGroupType siblingTyp,
                                                           TNbxRibbonGroupType typ) {
    TNbxRibbonIntGroup* sibling = FindGroup(siblingTyp);
    const TNbxRibbonPage page = RibbonGroupDefs[typ].P;
    // Positions count per page, so the sibling can set the place only if it is on the page of the
    // new group; otherwise the group is appended.
    if (sibling && sibling->Page() == page) return InsertGroup(IndexIn(FGroups[page], sibling), typ, {});
    return AddGroup(typ, TNbxRibbonGroupFlags{}, "");
}

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroupBefore(TNbxRibbonIntGroup* sibling,
                                                           TNbxRibbonIntGroup* group) {
    const int i = IndexIn(FGroups[group->Page()], sibling);
    // The group goes to the page it already carries. If the sibling is not there, it is appended.
    return InsertGroup(i < 0 ? GetGroupCount(group->Page()) : i, group, group->Page());
}

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroupBehind(TNbxRibbonGroupType siblingTyp,
                                                           TNbxRibbonGroupType typ,
                                                           TNbxRibbonGroupFlags flags) {
    TNbxRibbonIntGroup* sibling = FindGroup(siblingTyp);
    const TNbxRibbonPage page = RibbonGroupDefs[typ].P;
    if (sibling && sibling->Page() == page)
        return InsertGroup(IndexIn(FGroups[page], sibling) + 1, typ, flags);
    return AddGroup(typ, flags, "");
}

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroupBehind(TNbxRibbonGroupType siblingTyp,
                                                           const std::string& caption,
                                                           TNbxRibbonGroupFlags flags) {
    TNbxRibbonIntGroup* sibling = FindGroup(siblingTyp);
    // Without a type there is no page to look up, so the new group is tied to crpStandard and only
    // a sibling there sets its place.
    if (sibling && sibling->Page() == crpStandard)
        return InsertGroup(IndexIn(FGroups[crpStandard], sibling) + 1, caption, crpStandard, flags);
    return AddGroup(crgtNone, flags, caption);
}

TNbxRibbonIntGroup* TNbxRibbonInterface::InsertGroupBehind(TNbxRibbonIntGroup* group,
                                                           const std::string& caption,
                                                           TNbxRibbonGroupFlags flags) {
    // A null group is allowed and appends the new one to the standard page.
    const TNbxRibbonPage page = group ? group->Page() : crpStandard;
    const int i = group ? IndexIn(FGroups[page], group) : -1;
    return InsertGroup(i < 0 ? GetGroupCount(page) : i + 1, caption, page, flags);
}

// Returns the first group of the type in page order. A missing one is created only on request,
// behind the sibling if one is named, otherwise at the end of its page.
TNbxRibbonIntGroup* TNbxRibbonInterface::FindGroup(TNbxRibbonGroupType typ, bool addIfNotExists,
                                                   TNbxRibbonGroupType sibling) {
    for (auto& list : FGroups)
        for (auto& g : list)
            if (g->Typ == typ) return g.get();
    if (!addIfNotExists) return nullptr;
    if (sibling != crgtNone) return InsertGroupBehind(sibling, typ, {});
    return AddGroup(typ, TNbxRibbonGroupFlags{}, "");
}

TNbxRibbonIntGroup* TNbxRibbonInterface::FindGroup(const std::string& caption, bool addIfNotExists) {
    // Upper case on both sides makes the search ignore case.
    const std::string key = rtl::UpperCase(caption);
    for (auto& list : FGroups)
        for (auto& g : list)
            if (rtl::UpperCase(g->Caption) == key) return g.get();
    return addIfNotExists ? AddGroup(caption, crpStandard, {}) : nullptr;
}

// Searches the groups of the pages with their sub-items. Options and dialog items are not found
// here.
TNbxRibbonIntItem* TNbxRibbonInterface::FindItem(const vcl::TComponent* button) const {
    for (const auto& list : FGroups)
        for (const auto& g : list)
            if (TNbxRibbonIntItem* item = g->FindItem(button)) return item;
    return nullptr;
}

// Takes the group out and makes the caller its owner; dropping the result destroys the group with
// its items. An unknown group raises an exception.
std::unique_ptr<TNbxRibbonIntGroup> TNbxRibbonInterface::RemoveGroup(TNbxRibbonIntGroup* group) {
    for (auto& list : FGroups) {
        const int i = IndexIn(list, group);
        if (i < 0) continue;
        // Moved out before the erase, which would otherwise destroy the group together with its
        // entry.
        std::unique_ptr<TNbxRibbonIntGroup> g = std::move(list[static_cast<std::size_t>(i)]);
        list.erase(list.begin() + i);
        return g;
    }
    throw rtl::Exception("TNbxRibbonInterface.RemoveGroup: Gruppe nicht gefunden!");
}

void TNbxRibbonInterface::DeleteGroup(TNbxRibbonIntGroup* group) {
    for (auto& list : FGroups) {
        const int i = IndexIn(list, group);
        if (i < 0) continue;
        list.erase(list.begin() + i);
        return;
    }
    throw rtl::Exception("TNbxRibbonInterface.DeleteGroup: Gruppe nicht gefunden!");
}

// Visits an item before its sub-items, and the dialog item of a group after all of its other
// items. The option group is left out. The callback must not add or remove groups or items,
// because the lists are being iterated.
void TNbxRibbonInterface::ForEachItem(const std::function<void(const TNbxRibbonIntItemPtr&)>& fn) const {
    std::function<void(const TNbxRibbonIntGroup*)> walk = [&](const TNbxRibbonIntGroup* g) {
        for (const auto& item : g->ItemList()) {
            fn(item);
            walk(item->Items());
        }
        if (g->DialogItemPtr()) fn(g->DialogItemPtr());
    };
    for (const auto& list : FGroups)
        for (const auto& g : list)
            walk(g.get());
}

// Turns a toolbar into a group, either as single buttons in rows or columns or as one gallery with
// the buttons as sub-items. The order of the buttons is kept.
TNbxRibbonIntGroup* TNbxRibbonInterface::AddToolBar(TNbxRibbonPage page, ribbon::TToolBar* toolBar,
                                                    TNbxRibbonToolbarMode mode, TNbxRibbonItemFlags flags,
                                                    const std::string& caption, TCanUseThisEvent onCanUse,
                                                    TChangeItemEvent onChangeItem) {
    if (!toolBar) return nullptr;
    const bool captions = toolBar->ShowCaptions();
    // Automatic mode goes by the captions: a toolbar that shows them becomes columns, one without
    // them a row at the bottom.
    if (mode == crtmAuto) mode = captions ? crtmSmallColumns : crtmSmallBottom;
    TNbxRibbonGroupFlags groupFlags;
    if (!captions) groupFlags += {crgfDenyCaptions};
    if (mode == crtmSmallColumns) groupFlags += {crgfAutoRows};
    TNbxRibbonIntGroup* group = AddGroup(caption, page, groupFlags);
    // The flags are every button's.
    const TNbxRibbonItemFlags itemFlags = flags;
    // The callback, if given, replaces the usual test of visibility and use entirely. The page it
    // may change is a scratch copy, so a button cannot move itself to another page here.
    auto used = [&](ribbon::TToolButton* b) {
        if (onCanUse) {
            TNbxRibbonPage scratch = page;
            return onCanUse(b, scratch);
        }
        return b->Visible() && ui::IsRibbonButtonUsable(b);
    };
    auto isSeparator = [](ribbon::TToolButton* b) {
        return b->Style() == ribbon::TToolButtonStyle::tbsSeparator ||
               b->Style() == ribbon::TToolButtonStyle::tbsDivider;
    };
    // Relies on the order of the enumeration: the values from crtmSmallTop to crtmLargeButtons
    // place single buttons, and the others build a gallery.
    if (mode >= crtmSmallTop && mode <= crtmLargeButtons) {
        if (mode == crtmSmallTop || mode == crtmSmallCenter || mode == crtmSmallBottom)
            group->Flags += {crgfHorzAlign};
        // Spacers push the buttons down. Centred: one spacer, then the first button starts row 2.
        // At the bottom: a spacer in row 1, one in row 2, and the first button starts row 3.
        if (mode == crtmSmallCenter || mode == crtmSmallBottom) group->AddSpacer();
        if (mode == crtmSmallBottom) group->AddSpacer({crisNewRow});
        bool first = true;
        for (int i = 0; i < toolBar->ButtonCount(); ++i) {
            ribbon::TToolButton* b = toolBar->Buttons(i);
            if (!used(b)) continue;
            TNbxRibbonItemFlags f = itemFlags;
            if (first && (mode == crtmSmallCenter || mode == crtmSmallBottom)) f += {crisNewRow};
            if (isSeparator(b)) {
                // Never before the first button, never two in a row.
                const bool lastIsSep =
                    group->Count() > 0 && group->Item(group->Count() - 1)->Typ == critSeparator;
                // The modes in columns drop separators altogether.
                if (!first && !lastIsSep && mode != crtmSmallColumns && mode != crtmSmallColumnsSep) {
                    if (mode != crtmLargeButtons) f += {crisSmallSeparator};
                    group->AddSeparator(f);
                }
                continue;
            }
            first = false;
            if (mode == crtmLargeButtons) f += {crisLarge};
            TNbxRibbonIntItem* item = group->AddButton(b, f, "", -1);
            if (onChangeItem) onChangeItem(item);
        }
    } else {
        TNbxRibbonItemFlags f = itemFlags;
        if (mode == crtmLargeGalleryMenu || mode == crtmLargeGalleryGrid) f += {crisLarge};
        if (mode == crtmSmallGalleryMenu || mode == crtmLargeGalleryMenu) f += {crisGalleryList};
        const bool menuMode = mode == crtmSmallGalleryMenu || mode == crtmLargeGalleryMenu;
        TNbxRibbonIntItem* gallery = group->AddGallery(caption, f);
        // In this branch the callback sees only the gallery itself, not the buttons inside it.
        if (onChangeItem) onChangeItem(gallery);
        TNbxRibbonIntGroup* subs = gallery->Items();
        for (int i = 0; i < toolBar->ButtonCount(); ++i) {
            ribbon::TToolButton* b = toolBar->Buttons(i);
            if (!used(b)) continue;
            if (isSeparator(b)) {
                // Separators make sense only in a list; in the grid modes they are skipped. The
                // test also prevents one at the start and two in a row.
                if (menuMode && subs->Count() > 0 && subs->Item(subs->Count() - 1)->Typ != critSeparator)
                    subs->AddSeparator();
                continue;
            }
            subs->AddButton(b, {}, "", -1);
        }
    }
    return group;
}

// Rearranges the full-text search panel to fit the ribbon height and docks it in a group before
// the help group. Returns null, with the panel untouched, if its input field or button is missing.
TNbxRibbonIntGroup* TNbxRibbonInterface::AddFTSPanel(vcl::TPanel* panel) {
    if (!panel) return nullptr;
    // Looks through all controls for the first name before trying the second, so the first name
    // wins if both exist.
    auto child = [panel](const char* a, const char* b) -> vcl::TControl* {
        for (int i = 0; i < panel->ControlCount(); ++i)
            if (rtl::SameText(panel->Controls(i)->Name(), a)) return panel->Controls(i);
        for (int i = 0; i < panel->ControlCount(); ++i)
            if (rtl::SameText(panel->Controls(i)->Name(), b)) return panel->Controls(i);
        return nullptr;
    };
    vcl::TControl* edit = child("NbxEdit_FTSQuery", "NbxE_FTS");
    vcl::TControl* button = child("Button_FTSQuery", "B_FTS");
    if (!edit || !button) return nullptr;
    // Other controls move up to 4, and the input field goes below the tallest. A check box 17 high
    // gives 4 + 17 = 21, so the field starts at 21; if it is 21 high, the button starts at 44.
    int bottom = 4;
    for (int i = 0; i < panel->ControlCount(); ++i) {
        vcl::TControl* c = panel->Controls(i);
        if (auto* l = dynamic_cast<vcl::TLabel*>(c); l && !rtl::SameText(l->Name(), "Label_FTSMode")) {
            l->SetVisible(false);
            continue;
        }
        if (c == edit || c == button) continue;
        c->SetTop(4);
        bottom = std::max(bottom, c->Top() + c->Height());
        if (auto* cb = dynamic_cast<vcl::TCheckBox*>(c)) {
            // The blanks on both sides keep longer words that begin with the same letters
            // unchanged.
            cb->SetCaption(rtl::StringReplace(cb->Caption(), " Lief ", " Lieferant ", rtl::rfNone));
            cb->SetLeft(edit->Left());
        }
    }
    edit->SetTop(bottom);
    button->SetTop(edit->Top() + edit->Height() + 2);
    TNbxRibbonIntGroup* group = InsertGroupBefore(crgtHelp, crgtFTS);
    panel->SetBevelOuter(vcl::TBevelCut::bvNone);
    // Shrinks a button that would stick out of the panel. At 44 with a height of 25 it ends at 69,
    // which is more than 68; 66 - 44 = 22 remain, so its height becomes 22.
    if (button->Top() + button->Height() > 68) {
        button->SetTop(edit->Top() + edit->Height() + 2);
        if (66 - button->Top() < button->Height()) button->SetHeight(66 - button->Top());
    }
    group->AddControl(panel, {}, 0, 68);
    return group;
}

// Spreads the buttons of a panel over groups: known names go to fixed groups with standard
// pictures, the rest to a common group. The panel is hidden afterwards, but its buttons stay as
// the targets of the items.
void TNbxRibbonInterface::AddButtonPanel(vcl::TPanel* panel, bool, bool showOK, TCanUseThisEvent onCanUse,
                                         TChangeItemEvent onChangeItem) {
    if (!panel) return;
    std::vector<vcl::TComponent*> usedControls;
    auto find = [panel](const char* name) -> vcl::TControl* {
        for (int i = 0; i < panel->ControlCount(); ++i)
            if (rtl::SameText(panel->Controls(i)->Name(), name)) return panel->Controls(i);
        return nullptr;
    };
    auto changed = [&](TNbxRibbonIntItem* item) {
        if (item && onChangeItem) onChangeItem(item);
        // Remembers what has found a place, so that the loop over the remaining controls does not
        // add it again.
        if (item && item->LinkedControlRef) usedControls.push_back(item->LinkedControlRef);
    };
    const TNbxRibbonItemFlags big{crisLarge, crisMaximizedGlyph};
    vcl::TControl* ok = find("Button_OK");
    vcl::TControl* cancel = dynamic_cast<vcl::TBitBtn*>(find("Button_Cancel"));
    // OK and Cancel can each appear twice, here and in the groups for OK and closing below. The
    // special captions decide which of the two is enabled, depending on the text the window button
    // shows.
    if (ok && cancel) {
        TNbxRibbonIntGroup* save = InsertGroup(0, crgtSave, {});
        changed(save->AddSpecial(ok, big, "&Sichern", nullptr, kImgSave));
        changed(save->AddSpecial(cancel, big, "&Ungültig", nullptr, kImgDiscard));
    }
    vcl::TControl* neu = find("Button_Neu");
    vcl::TControl* aendern = find("Button_Aendern");
    vcl::TControl* loeschen = find("Button_Loeschen");
    if (neu || aendern || loeschen) {
        // Inserted at 0 like the groups for saving and OK. On a shared page, the one inserted last
        // therefore stands first.
        TNbxRibbonIntGroup* edit = InsertGroup(0, crgtEdit, {crgfAutoRows});
        if (neu) changed(edit->AddButton(neu, big, "", kImgNew));
        if (aendern) changed(edit->AddButton(aendern, big, "", kImgChange));
        if (loeschen) changed(edit->AddButton(loeschen, big, "", kImgDelete));
    }
    // Created before it is known whether anything will go in, so that it stands ahead of the help
    // and close groups. If it stays empty, it is deleted at the end.
    TNbxRibbonIntGroup* misc = AddGroup(crgtMisc, TNbxRibbonGroupFlags{crgfAutoRows}, "");
    if (vcl::TControl* help = find("Button_Hilfe")) {
        TNbxRibbonIntGroup* g = AddGroup(crgtHelp, TNbxRibbonGroupFlags{}, "");
        changed(g->AddButton(help, big, "", kImgHelp));
    }
    if (showOK && ok) {
        TNbxRibbonIntGroup* g = InsertGroup(0, crgtOK, {crgfAutoRows});
        changed(g->AddSpecial(ok, big, "OK", nullptr, kImgOK));
    }
    if (cancel) {
        TNbxRibbonIntGroup* g = AddGroup(crgtClose, TNbxRibbonGroupFlags{}, "");
        changed(g->AddSpecial(cancel, big, "&Zurück", nullptr, kImgClose));
    }
    for (int i = 0; i < panel->ControlCount(); ++i) {
        vcl::TControl* c = panel->Controls(i);
        if (std::find(usedControls.begin(), usedControls.end(), c) != usedControls.end()) continue;
        if (!ui::IsRibbonButtonUsable(c)) continue;
        TNbxRibbonPage scratch = crpStandard;
        if (onCanUse && !onCanUse(c, scratch)) continue;
        changed(misc->AddButton(c, {}, "", -1));
    }
    if (misc->Count() == 0) DeleteGroup(misc);
    panel->SetVisible(false);
}

// A data source without a change handler gets no link and gives null. The link belongs to the
// form, which frees it.
vcl::TComponent* TNbxRibbonInterface::AddDataSource(vcl::TForm* form, ribbon::TDataSource* ds) {
    if (!form || !ds || !ds->OnDataChange) return nullptr;
    // One link per data source: a refill finds the link it made before instead of chaining
    // a second one onto it.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* link = dynamic_cast<TNbxRibbonDSLink*>(form->Components(i));
            link && link->DataSource() == ds)
            return link;
    return new TNbxRibbonDSLink(form, ds);
}

vcl::TPanel* TNbxRibbonInterface::CreatePanel(vcl::TComponent* owner, vcl::TWinControl* parent, int width) {
    auto* panel = new vcl::TPanel(owner);
    panel->SetParent(parent);
    panel->SetVisible(false);
    if (width > 0) panel->SetWidth(width);
    panel->SetHeight(68);
    panel->SetBevelOuter(vcl::TBevelCut::bvNone);
    panel->SetTag(9999);
    panel->SetCaption("");
    return panel;
}

// Stacks up to four controls in a new panel, with a common left margin for their labels. The first
// is required; gaps among the others are skipped.
vcl::TPanel* TNbxRibbonInterface::AddControls(vcl::TComponent* owner, vcl::TWinControl* parent,
                                              vcl::TControl* c1, vcl::TControl* c2, vcl::TControl* c3,
                                              vcl::TControl* c4, int width, bool centered) {
    if (!c1) return nullptr;
    std::vector<vcl::TControl*> controls;
    for (vcl::TControl* c : {c1, c2, c3, c4})
        if (c) controls.push_back(c);
    int margin = 0;
    int widest = 0;
    for (vcl::TControl* c : controls) {
        // Check boxes are made lower only when a fourth control is given: four of them take 4 * (2
        // + 13) + 2 = 62 and so fit into the panel height of 68.
        if (dynamic_cast<vcl::TCheckBox*>(c) && c4) c->SetHeight(13);
        if (auto* combo = dynamic_cast<ui::TNbxComboBox*>(c)) {
            // Makes the button of the combo box wide enough for its label text, with the two extra
            // letters as spare room. The widest label sets the margin for all controls.
            const int bw = QFontMetrics(combo->Widget()->font())
                               .horizontalAdvance(QString::fromStdString(combo->LabelCaption() + "xx")) +
                           2;
            combo->SetButtonWidth(bw);
            margin = std::max(margin, bw + 4);
        } else if (auto* edit = dynamic_cast<ui::TNbxBaseEdit*>(c)) {
            margin = std::max(margin, edit->ButtonWidth() + edit->LabelSpacing());
        }
        if (width > 0) c->SetWidth(ScaleByDpi(width));
        widest = std::max(widest, c->Width());
    }
    margin = ScaleByDpi(margin);
    vcl::TPanel* panel = CreatePanel(owner, parent, 0);
    panel->SetWidth(margin + widest + 4);
    int bottom = 0;
    for (vcl::TControl* c : controls) {
        c->SetParent(panel);
        c->SetLeft(margin + (dynamic_cast<vcl::TCheckBox*>(c) ? 3 : 2));
        // A gap of 2 above each control: two of height 21 are placed at 2 and 25 and end at 46.
        c->SetTop(bottom + 2);
        c->SetVisible(true);
        bottom = c->Top() + c->Height();
    }
    if (centered) {
        // Shares the free height equally above and below. With a client height of 68 and an end at
        // 46, the shift is (68 - 48) / 2 = 10, and the controls move to 12 and 35.
        const int shift = (panel->ClientHeight() - (bottom + 2)) / 2;
        for (vcl::TControl* c : controls)
            c->SetTop(c->Top() + shift);
    } else {
        panel->SetHeight(bottom + 2);
    }
    return panel;
}

// Returns the one image list that the linked actions share. Null means that none is linked, or
// that two different ones are, which is also reported to the user.
ribbon::TImageList* TNbxRibbonInterface::GetLinkedImageList() const {
    ribbon::TImageList* result = nullptr;
    std::string firstName;
    bool clash = false;
    ForEachItem([&](const TNbxRibbonIntItemPtr& item) {
        // The walk over the items cannot be stopped, so after a clash the rest is passed over; the
        // message appears once.
        if (clash || !item->LinkedAction || !item->LinkedAction->ActionList()) return;
        ribbon::TActionList* list = item->LinkedAction->ActionList();
        if (!list->Images()) return;
        if (!result) {
            result = list->Images();
            firstName = list->Name();
        } else if (result != list->Images()) {
            vcl::ShowError(
                "Über Aktionslisten darf nur eine eindeutige Image-Liste angebunden sein.\r\n\r\n" +
                firstName + " <> " + list->Name());
            clash = true;
        }
    });
    return clash ? nullptr : result;
}

TNbxRibbonIntItem* TNbxRibbonInterface::AddOption(vcl::TComponent* button, int imageIndex) {
    // Asks for no picture at first; the lines below decide. An option without a picture, or with
    // the general option picture, shows none.
    TNbxRibbonIntItem* item = FOptionGroup->AddButton(button, {crisDenySubItems}, "", -1);
    if (imageIndex == -1 || imageIndex == kImgOption)
        item->Flags += {crisDenyGlyph};
    else
        item->SetGlyph(imageIndex);
    return item;
}

TNbxRibbonIntItem* TNbxRibbonInterface::AddOption(vcl::TMenuItem* menuItem, int imageIndex) {
    TNbxRibbonIntItem* item = FOptionGroup->AddMenuItem(menuItem, {crisDenySubItems}, "", nullptr, -1);
    if (imageIndex == -1 || imageIndex == kImgOption)
        item->Flags += {crisDenyGlyph};
    else
        item->SetGlyph(imageIndex);
    return item;
}

void TNbxRibbonInterface::SetApplicationIcon(TNbxRibbonIcon icon) {
    // Cleared first, so that ApplicationIcon() falls back to the default if no function belongs to
    // the value given.
    FApplicationIcon = QImage();
    // Indexed by the icon value; 0 means no function. Value 1 gives function 87, while values
    // outside the table are treated like 0.
    static const std::array<int, 24> kFunctionOf = {0, 87, 88, 90, 91, 92, 93, 94, 2,  3, 4,  5,
                                                    6, 7,  23, 56, 58, 22, 0,  0,  13, 8, 17, 67};
    const int f = icon >= 0 && icon < static_cast<int>(kFunctionOf.size()) ? kFunctionOf[icon] : 0;
    if (f == 0) return;
    TFuncList list;
    list.LoadAllAvailable();
    FApplicationIcon = list.GetIcon(static_cast<TVarloFunction>(f), false).toImage();
}

// Loads the default icon on first use and keeps it, since loading the function list again at each
// call would be wasted work. An icon set before is returned as it is.
QImage TNbxRibbonInterface::ApplicationIcon() {
    if (FApplicationIcon.isNull()) {
        // The program's own icon, as the launcher draws the suite's main entry.
        TFuncList list;
        list.LoadAllAvailable();
        FApplicationIcon = list.GetIcon(static_cast<TVarloFunction>(2), false).toImage().scaled(32, 32);
    }
    return FApplicationIcon;
}

// --- Images ----------------------------------------------------------------------------------------

const ui::TImageList& GetRibbonImageList(bool colored, int index, bool transform) {
    return ui::GetClientRibbonImageList(colored, index, transform);
}

QImage GetRibbonBitmap(bool colored, bool okColored, int index) {
    // Index 0 can be coloured on its own through okColored, even when the other pictures are not.
    const bool colour = colored || (okColored && index == 0);
    const QImage small = ui::GetClientRibbonIcon(colour, index, true);
    QImage big(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would show wherever the icon is transparent.
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches the icon to 32 by 32 whatever its own size, so callers get pictures of one size.
    p.drawImage(QRect(0, 0, 32, 32), small);
    // The painter must let go of the image before it is handed out.
    p.end();
    return big;
}

}  // namespace launcher
