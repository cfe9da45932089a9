#pragma once
// What a window says of itself to a ribbon: the ribbon vocabulary (pages, group types and
// flags, item flags, tool-bar modes, application icons) and the calls the base window makes
// while it describes its controls. The launcher implements the description and the ribbon
// maker and installs the maker's factory at start; the window framework knows only these
// declarations.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/vcl/Component.h"
#include "platform/vcl/Messages.h"

namespace vcl {
class TForm;
class TPanel;
}  // namespace vcl
namespace ribbon {
class TAction;
class TDataSource;
class TToolBar;
}  // namespace ribbon

namespace ui {

class TNbxBaseForm;

// A set over an enumeration of at most 32 values: bit n is value n.
template <typename E>
class TEnumSet {
  public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (E v : values)
            bits_ |= Bit(v);
    }
    static constexpr TEnumSet FromBits(std::uint32_t bits) {
        TEnumSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr bool Has(E v) const { return (bits_ & Bit(v)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool HasAny(TEnumSet other) const { return (bits_ & other.bits_) != 0; }
    constexpr TEnumSet& operator+=(TEnumSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr TEnumSet& operator-=(TEnumSet other) {
        bits_ &= ~other.bits_;
        return *this;
    }
    friend constexpr TEnumSet operator+(TEnumSet a, TEnumSet b) { return a += b; }
    friend constexpr TEnumSet operator-(TEnumSet a, TEnumSet b) { return a -= b; }
    friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.bits_ == b.bits_; }

  private:
    static constexpr std::uint32_t Bit(E v) { return 1u << static_cast<unsigned>(v); }
    std::uint32_t bits_ = 0;
};

enum TNbxRibbonPage : int {
    crpStandard,
    crpDummy,
    crpEdit,
    crpZusatz1,
    crpZusatz2,
    crpZusatz3,
    crpZusatz4,
    crpZusatz5,
    crpZusatz6
};
constexpr int kRibbonPageCount = 9;
using TNbxRibbonPages = TEnumSet<TNbxRibbonPage>;

enum TNbxRibbonGroupType : int {
    crgtNone,
    crgtOK,
    crgtEdit,
    crgtSave,
    crgtAuswahl,
    crgtFTS,
    crgtSoftFilter,
    crgtMisc,
    crgtActions,
    crgtZusatz,
    crgtPrint,
    crgtHelp,
    crgtClose,
    crgtFree
};

enum TNbxRibbonGroupFlag : int {
    crgfCollapsed,
    crgfDenyGlyphs,
    crgfDenyCaptions,
    crgfHorzAlign,
    crgfTwoRows,
    crgfOneRow,
    crgfAutoRows,
    crgfCantCollapse,
    crgfForceCollapse,
    crgfSetMinWidth
};
using TNbxRibbonGroupFlags = TEnumSet<TNbxRibbonGroupFlag>;

enum TNbxRibbonItemType : int {
    critButton,
    critSeparator,
    critSpacer,
    critGallery,
    critRadioGroup,
    critRadioDropDown,
    critRadioCombo,
    critRadioButton,
    critCheckBox,
    critRadioToolBar,
    critText,
    critComboBox,
    critAuswBox
};

enum TNbxRibbonItemFlag : int {
    crisLarge,
    crisSplit,
    crisDropDown,
    crisDenyGlyph,
    crisDenyCaption,
    crisDenyOnPopup,
    crisDenyVisible,
    crisKeepEnabled,
    crisGalleryList,
    crisGroupStart,
    crisGroupMiddle,
    crisGroupEnd,
    crisNewCol,
    crisNewRow,
    crisVertScrollBar,
    crisSmallSeparator,
    crisUpdateGlyph,
    crisDontTrimCaption,
    crisInsertSep,
    crisMaximizedGlyph,
    crisBoldToHighlight,
    crisEnabledToHighlight,
    crisTagToHighlight,
    crisDenySubItems,
    crisDenyStartCheckBox,
    crisLinkedMenuItem,
    crisDenyFarbig,
    crisUseIcon
};
using TNbxRibbonItemFlags = TEnumSet<TNbxRibbonItemFlag>;

enum TNbxRibbonToolbarMode : int {
    crtmAuto,
    crtmSmallTop,
    crtmSmallCenter,
    crtmSmallBottom,
    crtmSmallColumns,
    crtmSmallColumnsSep,
    crtmLargeButtons,
    crtmSmallGalleryMenu,
    crtmSmallGalleryGrid,
    crtmLargeGalleryMenu,
    crtmLargeGalleryGrid
};

enum TNbxRibbonIcon : int {
    criNone,
    criAdresse,
    criAdrGrp,
    criMaterial,
    criLeistung,
    criJumbo,
    criSpecPos,
    criLohnPos,
    criVarlo,
    criAng,
    criAB,
    criRng,
    criLief,
    criFrei,
    criAuft,
    criVert,
    criAnl,
    criProjekt,
    criKonto,
    criKST,
    criRE,
    creRA,
    creKasse,
    creFinanz
};

class TNbxRibbonIntItem;
// Whether a component goes into the ribbon; it may move it to another page.
using TCanUseThisEvent = std::function<bool(vcl::TComponent* component, TNbxRibbonPage& page)>;
// Lets the window adjust an item just made.
using TChangeItemEvent = std::function<void(TNbxRibbonIntItem* item)>;

// An item of a ribbon group.
class TNbxRibbonIntItem {
  public:
    virtual ~TNbxRibbonIntItem() = default;
    // The component the item stands for (a control or a menu item), nullptr for none.
    virtual vcl::TComponent* LinkedControl() const = 0;
    // Moves the item into the interface's option group.
    virtual void MoveToOptions() = 0;
};

// A group of a ribbon page.
class TNbxRibbonIntGroup {
  public:
    virtual ~TNbxRibbonIntGroup() = default;
    virtual TNbxRibbonIntItem* AddAction(ribbon::TAction* action, TNbxRibbonItemFlags flags = {},
                                         const std::string& fixedCaption = {}) = 0;
};

// The description of one window's ribbon, filled by the window's hooks.
class TNbxRibbonInterface {
  public:
    virtual ~TNbxRibbonInterface() = default;
    // A throw-away description that only asks whether the window has any groups.
    virtual bool IsTest() const = 0;
    virtual void SetIconsFarbig(bool colored) = 0;
    virtual void SetForm(vcl::TForm* form) = 0;
    virtual void SetHelpEvent(vcl::TNotifyEvent event) = 0;
    virtual void SetPageCaption(const std::string& caption) = 0;
    // Empties the groups of all pages and the option group.
    virtual void ClearGroups() = 0;
    virtual void SetApplicationIcon(TNbxRibbonIcon icon) = 0;
    // False once a test description has a group: the window stops describing itself.
    virtual bool MustContinue() const = 0;
    virtual bool HasGroups() const = 0;
    virtual TNbxRibbonIntGroup* AddGroup(const std::string& caption, TNbxRibbonPage page,
                                         TNbxRibbonGroupFlags flags) = 0;
    virtual TNbxRibbonIntGroup* AddToolBar(TNbxRibbonPage page, ribbon::TToolBar* toolBar,
                                           TNbxRibbonToolbarMode mode, TNbxRibbonItemFlags flags,
                                           const std::string& caption, TCanUseThisEvent onCanUse,
                                           TChangeItemEvent onChangeItem) = 0;
    virtual TNbxRibbonIntGroup* AddFTSPanel(vcl::TPanel* panel) = 0;
    virtual void AddButtonPanel(vcl::TPanel* panel, bool editable, bool showOK, TCanUseThisEvent onCanUse,
                                TChangeItemEvent onChangeItem) = 0;
    // Hooks the data source so that a change of its record reaches the window; the link
    // (owned by the form) or nullptr.
    virtual vcl::TComponent* AddDataSource(vcl::TForm* form, ribbon::TDataSource* dataSource) = 0;
};

// Whether a button or tool button qualifies for the ribbon: a click handler or a menu,
// or a tool-bar separator.
bool IsRibbonButtonUsable(vcl::TComponent* component);

// Makes the ribbon maker of a window: its window handle, or 0 when there is none.
using TRibbonMakerFactory = std::function<vcl::HWND(TNbxBaseForm* form)>;
// Installs the factory (an empty one: no window gets a ribbon); gives back the previous one.
TRibbonMakerFactory SetRibbonMakerFactory(TRibbonMakerFactory factory);
vcl::HWND CreateRibbonMaker(TNbxBaseForm* form);

}  // namespace ui
