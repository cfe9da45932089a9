/*
 * Models a window's ribbon as a tree that is filled first and then read. The interface object owns
 * groups page by page, each group owns an ordered list of shared items, and each item owns a
 * further group for its sub-items, so nesting has no fixed depth. Pointers downwards own; pointers
 * upwards and to window controls are plain and keep nothing alive. The Add methods of the
 * interface and the groups build the tree, and readers then walk it through the page, group and
 * item accessors. A separate link object reports changes of a data source to the window.
 */
#pragma once
// The ribbon description of a window: pages, groups and items made from the window's own
// controls (button panels, tool bars, action lists, the text-search panel, option buttons,
// data sources). The ribbon builds its tabs from it and sends every command back to the
// control an item stands for, so the window's own handlers keep doing the work.
//
// Items are shared: the ribbon's commands hold them weakly, so a command whose item went
// with a refill (ClearGroups) or with the whole description does nothing.

#include <QImage>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ribbon/Action.h"
#include "platform/ribbon/DataSource.h"
#include "platform/ribbon/ImageList.h"
#include "platform/ribbon/ToolBar.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Groups.h"
#include "platform/vcl/Menus.h"
#include "ui/GlyphChanger.h"
#include "ui/RibbonInterface.h"

namespace launcher {

using ui::TCanUseThisEvent;
using ui::TChangeItemEvent;
using ui::TNbxRibbonGroupFlag;
using ui::TNbxRibbonGroupFlags;
using ui::TNbxRibbonGroupType;
using ui::TNbxRibbonIcon;
using ui::TNbxRibbonItemFlag;
using ui::TNbxRibbonItemFlags;
using ui::TNbxRibbonItemType;
using ui::TNbxRibbonPage;
using ui::TNbxRibbonPages;
using ui::TNbxRibbonToolbarMode;
using namespace ui;  // the enumerators (crp..., crgt..., crgf..., crit..., cris..., crtm..., cri...)

// The standard groups: caption and page per group type.
struct TRibbonGroupDefRec {
    const char* N;
    TNbxRibbonPage P;
};
// The size is fixed at 14. An initializer with fewer entries still compiles and leaves N null and
// P zero in the rest, so a new group type needs both the size and an entry changed together.
extern const std::array<TRibbonGroupDefRec, 14> RibbonGroupDefs;

// Standard image numbers of the client-ribbon set.
constexpr int kImgOK = 0, kImgSave = 1, kImgDiscard = 2, kImgNew = 3, kImgChange = 4, kImgDelete = 5,
              kImgClose = 6, kImgHelp = 7, kImgOption = 8, kImgAuswahl = 11;

// These names also exist in namespace ui, which a using directive opens above. The declarations
// here hide the ui ones, so an unqualified name inside launcher means the launcher class, and the
// base classes have to be written with ui:: in front.
class TNbxRibbonInterface;
class TNbxRibbonIntGroup;
class TNbxRibbonIntItem;
using TNbxRibbonIntItemPtr = std::shared_ptr<TNbxRibbonIntItem>;

// One entry of the ribbon. It joins a link to something in the window with values that can be set
// on the item itself, such as the fixed caption, hint and glyph. It belongs to its group through a
// shared pointer, so it can outlive the group when someone else holds it.
class TNbxRibbonIntItem final : public ui::TNbxRibbonIntItem {
  public:
    explicit TNbxRibbonIntItem(TNbxRibbonIntGroup* group);
    // Has to be defined where TNbxRibbonIntGroup is complete, because FItems is a unique pointer
    // to a class that is only declared at this point. An inline or defaulted destructor here would
    // not compile.
    ~TNbxRibbonIntItem() override;

    TNbxRibbonIntGroup* ParentGroup() const { return FParentGroup; }
    // The sub-items (never null).
    TNbxRibbonIntGroup* Items() const { return FItems.get(); }
    const std::string& FixedCaption() const { return FFixedCaption; }
    const std::string& FixedHint() const { return FFixedHint; }
    void SetFixedHint(const std::string& hint) { FFixedHint = hint; }
    const std::string& SpecialCaption() const { return FSpecialCaption; }
    void SetSpecialCaption(const std::string& c) { FSpecialCaption = c; }
    // -1 stands for no number, while 0 is a real image (kImgOK). Test with >= 0, not for truth: a
    // plain truth test would drop the OK image and accept -1.
    int StandardImageIndex() const { return FStandardImageIndex; }
    int TempImageIndex() const { return FTempImageIndex; }
    // Returns the handler by value, so a caller works on its own object even if SetOnClick
    // replaces the stored one in the meantime.
    vcl::TNotifyEvent OnClickEvent() const { return FOnClick; }
    void SetOnClick(vcl::TNotifyEvent e) { FOnClick = std::move(e); }
    void SetWidth(int w) { FWidth = w; }
    const QImage& FixedGlyph() const { return FFixedGlyph; }

    TNbxRibbonItemType Typ = critButton;
    TNbxRibbonItemFlags Flags;
    // Typed as a component rather than a control because menu items, which are no controls, are
    // linked as well. The pointer owns nothing, so it must not be used once the window has
    // destroyed the component.
    vcl::TComponent* LinkedControlRef = nullptr;
    ribbon::TAction* LinkedAction = nullptr;
    vcl::TControl* DockedControl = nullptr;
    vcl::TPopupMenu* LinkedMenu = nullptr;
    vcl::TControl* EnableControl = nullptr;
    // Address of a flag kept outside the item. The flag has to live for as long as anything may
    // still look at it through the item.
    bool* PAuswahlLockFlag = nullptr;
    std::string AuswahlIniSection;
    bool AuswahlCanStart = false;
    bool AuswahlCanStore = false;
    int ControlIndent = 0;
    // The entry of a radio group a sub-item stands for (-1: none).
    int RadioIndex = -1;

    // ui::TNbxRibbonIntItem
    vcl::TComponent* LinkedControl() const override { return LinkedControlRef; }
    void MoveToOptions() override;

    void SetFlags(TNbxRibbonItemFlags flags);
    void SetGlyph(const QImage& glyph, bool maximized = false);
    void SetGlyph(const ribbon::TImageList* list, int index, bool maximized = false);
    // Expects a number from the standard set, so SetGlyph(kImgSave) means image 1. A picture from
    // any other list needs the overload that takes the list as well.
    void SetGlyph(int standardIndex);
    void SetFixedCaption(const std::string& caption) { FFixedCaption = caption; }
    void SetFixedCaptionAndGlyph(const std::string& caption, int index);
    void SetCaptionAndFlags(const std::string& caption, TNbxRibbonItemFlags flags);
    void SetCaptionFlagsAndGlyph(const std::string& caption, TNbxRibbonItemFlags flags, int index);
    void SetFlagsAndGlyph(TNbxRibbonItemFlags flags, int index);
    void ChangeGroup(TNbxRibbonGroupType newGroup, bool addIfNotExists, bool insertSep);
    void OnClick(vcl::TObject* sender);
    void DoOnClick();
    void LinkMenu(vcl::TPopupMenu* menu);
    void LinkSubMenu(TNbxRibbonIntItem* item, vcl::TMenuItem* menuItem);
    TNbxRibbonItemFlags SetApplicationFlags();

    // What the ribbon shows.
    std::string ButtonCaption() const;
    std::string Caption() const;
    bool Enabled() const;
    // An empty picture for none.
    QImage Glyph() const;
    QImage Icon() const;
    std::string Hint() const;
    // Fixed at 0, whatever shortcut the linked action or menu item has.
    int ShortCut() const { return 0; }
    std::string KeyTip() const;
    bool Checked() const;
    vcl::TRadioGroup* RadioGroup() const;
    vcl::TMemo* Memo() const;
    vcl::TLabel* AuswLabel() const;
    int Width() const { return FWidth; }
    // The item stores no interface pointer of its own and can reach the interface only through a
    // group, so the answer depends on the group still being there.
    TNbxRibbonInterface* ParentInt() const;
    // Gives 0 without a linked control, which looks the same as a control whose tag is 0. Check
    // LinkedControlRef first where the difference matters.
    std::intptr_t Tag() const { return LinkedControlRef ? LinkedControlRef->Tag() : 0; }
    bool FontBold() const;
    bool DataHighlightEnabled() const;

  private:
    friend class TNbxRibbonIntGroup;
    // A shared pointer to the item does not keep this group alive. Code that holds an item beyond
    // its group must not follow the pointer afterwards. There is no setter; the group class can
    // change it as a friend.
    TNbxRibbonIntGroup* FParentGroup;
    std::unique_ptr<TNbxRibbonIntGroup> FItems;
    std::string FFixedCaption;
    std::string FFixedHint;
    QImage FFixedGlyph;
    // Neither this field nor FTransIcon is mutable, so the const readers Glyph() and Icon() can
    // use them but not fill them. Whatever belongs here has to be stored by a non-const method.
    QImage FTransGlyph;
    QImage FTransIcon;
    vcl::TNotifyEvent FOnClick;
    std::string FSpecialCaption;
    int FWidth = 0;
    int FStandardImageIndex = -1;
    int FTempImageIndex = -1;
};

// An ordered list of items with one optional dialog item beside it, used both for the groups of a
// page and for the sub-items of an item. AddAction narrows its return type to the launcher item,
// which compiles only once that class is known to derive from the ui one; the item class therefore
// has to stay above this one, and this one above the interface.
class TNbxRibbonIntGroup final : public ui::TNbxRibbonIntGroup {
  public:
    TNbxRibbonIntGroup(TNbxRibbonInterface* ri, const std::string& caption, TNbxRibbonPage page);
    ~TNbxRibbonIntGroup() override;

    TNbxRibbonInterface* ParentInt() const { return FParentInt; }
    const std::vector<TNbxRibbonIntItemPtr>& ItemList() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // A negative index turns into a huge unsigned number, so at() raises std::out_of_range for it
    // just as for one past the end. With three items, 0 to 2 are valid, and both -1 and 3 raise.
    TNbxRibbonIntItem* Item(int i) const { return FItems.at(static_cast<std::size_t>(i)).get(); }
    // Use this rather than Item() to keep an item or to watch it weakly, since a weak pointer can
    // only be made from a shared one.
    TNbxRibbonIntItemPtr ItemPtr(int i) const { return FItems.at(static_cast<std::size_t>(i)); }
    // Held apart from FItems, so Count() and ItemList() do not include it and a loop over the list
    // misses it. Null as long as the group has none.
    TNbxRibbonIntItem* DialogItem() const { return FDialogItem.get(); }
    TNbxRibbonIntItemPtr DialogItemPtr() const { return FDialogItem; }
    TNbxRibbonPage Page() const { return FPage; }

    // crgtNone marks a group without a standard type. FindGroup uses the same value as its default
    // for no sibling.
    TNbxRibbonGroupType Typ = crgtNone;
    std::string Caption;
    TNbxRibbonGroupFlags Flags;
    vcl::TControl* ParentButton = nullptr;
    int MinWidth = 0;

    // ui::TNbxRibbonIntGroup
    TNbxRibbonIntItem* AddAction(ribbon::TAction* action, TNbxRibbonItemFlags flags = {},
                                 const std::string& fixedCaption = {}) override;

    // As with the other Add methods, the result is a plain pointer to an item the group owns.
    // Don't delete it, and don't keep it past a DeleteItem or Clear.
    TNbxRibbonIntItem* AddButton(vcl::TComponent* button, TNbxRibbonItemFlags flags = {},
                                 const std::string& fixedCaption = {}, int imageIndex = -1);
    TNbxRibbonIntItem* AddOptionButton(vcl::TComponent* button, TNbxRibbonItemFlags flags = {},
                                       const std::string& fixedCaption = {}, int imageIndex = -1);
    TNbxRibbonIntItem* AddSplitButton(vcl::TComponent* button, TNbxRibbonItemFlags flags = {},
                                      const std::string& fixedCaption = {}, int imageIndex = -1);
    TNbxRibbonIntItem* AddSpecial(vcl::TComponent* button, TNbxRibbonItemFlags flags,
                                  const std::string& specialCaption, const QImage* validGlyph,
                                  int imageIndex);
    TNbxRibbonIntItem* AddControl(vcl::TControl* control, TNbxRibbonItemFlags flags = {}, int clientWidth = 0,
                                  int clientHeight = 0);
    TNbxRibbonIntItem* AddSpacer(TNbxRibbonItemFlags flags = {});
    TNbxRibbonIntItem* AddSeparator(TNbxRibbonItemFlags flags = {});
    TNbxRibbonIntItem* InsertSeparatorBefore(TNbxRibbonIntItem* sibling, TNbxRibbonItemFlags flags = {});
    // Has no default arguments, so a call with just a menu item and a number can only mean the
    // short overload below.
    TNbxRibbonIntItem* AddMenuItem(vcl::TMenuItem* menuItem, TNbxRibbonItemFlags flags,
                                   const std::string& fixedCaption, const QImage* fixedGlyph, int imageIndex);
    TNbxRibbonIntItem* AddMenuItem(vcl::TMenuItem* menuItem, int imageIndex = -1);
    TNbxRibbonIntItem* AddOptionMenuItem(vcl::TMenuItem* menuItem, int imageIndex = -1);
    TNbxRibbonIntItem* AddDropDown(const std::string& caption, TNbxRibbonItemFlags flags = {});
    TNbxRibbonIntItem* AddGallery(const std::string& caption, TNbxRibbonItemFlags flags = {});
    TNbxRibbonIntItem* AddComboBox(vcl::TComboBox* combo, TNbxRibbonItemFlags flags = {});
    TNbxRibbonIntItem* AddRadioGroup(vcl::TRadioGroup* group, TNbxRibbonItemFlags flags = {});
    TNbxRibbonIntItem* AddRadioDropDown(vcl::TRadioGroup* group, TNbxRibbonItemFlags flags,
                                        const std::string& caption);
    TNbxRibbonIntItem* AddRadioCombo(vcl::TRadioGroup* group, TNbxRibbonItemFlags flags = {});
    TNbxRibbonIntItem* AddText(const std::string& text, TNbxRibbonItemFlags flags = {}, int width = 0);
    TNbxRibbonIntItem* AddDialog(vcl::TComponent* source);
    // The section, the lock flag and the two permissions correspond to AuswahlIniSection,
    // PAuswahlLockFlag, AuswahlCanStart and AuswahlCanStore of the item. lockFlag is passed by
    // address, so a local variable of the calling function will not do.
    TNbxRibbonIntItem* AddAuswahlButton(vcl::TControl* auswBox, const std::string& iniSection, bool* lockFlag,
                                        bool canStart, bool canStore, vcl::TNotifyEvent onOK,
                                        TNbxRibbonItemFlags flags, const std::string& caption,
                                        int imageIndex);
    // Takes an owner and a parent instead of a ready control. By the VCL's rules the owner frees
    // the component, while the parent is the window it is shown in.
    TNbxRibbonIntItem* AddMemo(vcl::TComponent* owner, vcl::TWinControl* parent, TNbxRibbonItemFlags flags,
                               int width);
    TNbxRibbonIntItem* AddLabel(vcl::TComponent* owner, vcl::TWinControl* parent, TNbxRibbonItemFlags flags,
                                int width);

    // Depth first through the items and their sub-items.
    TNbxRibbonIntItem* FindItem(const vcl::TComponent* linkedControl) const;
    void MoveItem(TNbxRibbonIntItem* item, int index);
    // Takes the item out (ownership passes to the caller); nullptr when it is not here.
    TNbxRibbonIntItemPtr TakeItem(TNbxRibbonIntItem* item);
    // The counterpart of TakeItem for moving an item between groups without destroying it.
    // TakeItem returns nullptr for an item that is not in its group, so check the result before
    // passing it on here.
    void AppendItem(TNbxRibbonIntItemPtr item);
    // Ends the group's share in the item. The object itself lives on while another shared pointer
    // holds it, but plain pointers from the Add methods no longer count on anything.
    void DeleteItem(TNbxRibbonIntItem* item);
    void Clear();

  private:
    friend class TNbxRibbonInterface;
    friend class TNbxRibbonIntItem;
    TNbxRibbonIntItem* NewItem(TNbxRibbonItemFlags flags, bool separatorFirst);
    TNbxRibbonInterface* FParentInt;
    // The vector stores pointers, so growing or reordering it does not move the items themselves,
    // and addresses handed out by earlier Add calls stay good.
    std::vector<TNbxRibbonIntItemPtr> FItems;
    TNbxRibbonIntItemPtr FDialogItem;
    TNbxRibbonPage FPage;
};

// A declaration is enough for the shared pointer in the link, which needs the full type only where
// the state is created. Shared ownership lets the state outlive the link, which matters when the
// link's handler stays behind in the data source.
struct TDSLinkHookState;

// Follows a data source of a window: a change of the record reaches the window as
// WM_RIBBON_DATACHANGE. One link per data source and window; it goes with the window or
// with the data source, and puts the data source's own handler back. When another window
// hooked the data source after it, the link that goes leaves the handler in place and only
// passes changes on to the handler it found.
class TNbxRibbonDSLink : public vcl::TComponent {
  public:
    TNbxRibbonDSLink(vcl::TForm* form, ribbon::TDataSource* dataSource);
    ~TNbxRibbonDSLink() override;
    std::string ClassName() const override { return "TNbxRibbonDSLink"; }
    ribbon::TDataSource* DataSource() const { return FDataSource; }
    // The field arrives as an untyped pointer, so it can be passed on or compared here but not
    // read.
    void OnDataChange(vcl::TObject* sender, const void* field);

  protected:
    // The VCL calls this when a component registered with this one goes away, with inserted false.
    // FForm and FDataSource are plain pointers, so this is where the link learns that one of them
    // is about to become invalid.
    void Notification(vcl::TComponent* component, bool inserted) override;

  private:
    vcl::TForm* FForm;
    ribbon::TDataSource* FDataSource;
    // The handler found in the data source when the link was made. If window A hooks first and
    // window B second, B's link keeps A's handler here and A's link keeps the original, so a
    // change runs through B, then A, then the original. This is why A cannot simply restore its
    // own value while B is still hooked in.
    ribbon::TDataChangeEvent FOrgDataChange;
    std::shared_ptr<TDSLinkHookState> FHook;
};

// The root of the description and the owner of its groups. A window fills it through the ui base
// class; the further methods, with their lookups and insertions relative to other groups, are open
// to launcher code only.
class TNbxRibbonInterface : public ui::TNbxRibbonInterface {
  public:
    explicit TNbxRibbonInterface(vcl::TForm* form);
    // FIsTest has no public setter, so outside code gets a test instance from here. The caller
    // owns the result.
    static std::unique_ptr<TNbxRibbonInterface> CreateTest(vcl::TForm* form);
    ~TNbxRibbonInterface() override;
    // Groups point back to their interface by plain address, so a copy would leave them attached
    // to the wrong object. Deleting the copy operations also keeps the compiler from adding moves.
    TNbxRibbonInterface(const TNbxRibbonInterface&) = delete;
    TNbxRibbonInterface& operator=(const TNbxRibbonInterface&) = delete;

    // ui::TNbxRibbonInterface
    bool IsTest() const override { return FIsTest; }
    void SetIconsFarbig(bool v) override { FIconsFarbig = v; }
    void SetForm(vcl::TForm* form) override { FForm = form; }
    void SetHelpEvent(vcl::TNotifyEvent e) override { FHelpEvent = std::move(e); }
    void SetPageCaption(const std::string& c) override { FPageCaption = c; }
    void ClearGroups() override;
    void SetApplicationIcon(TNbxRibbonIcon icon) override;
    // Lets a filling routine stop early in a test run. A normal instance gives true at every call;
    // a test instance gives true while it has no groups and false from the first group on, when it
    // is already known that the window has something to show.
    bool MustContinue() const override { return !(FIsTest && HasGroups()); }
    bool HasGroups() const override;
    TNbxRibbonIntGroup* AddGroup(const std::string& caption, TNbxRibbonPage page,
                                 TNbxRibbonGroupFlags flags) override;
    TNbxRibbonIntGroup* AddToolBar(TNbxRibbonPage page, ribbon::TToolBar* toolBar, TNbxRibbonToolbarMode mode,
                                   TNbxRibbonItemFlags flags, const std::string& caption,
                                   TCanUseThisEvent onCanUse, TChangeItemEvent onChangeItem) override;
    TNbxRibbonIntGroup* AddFTSPanel(vcl::TPanel* panel) override;
    void AddButtonPanel(vcl::TPanel* panel, bool editable, bool showOK, TCanUseThisEvent onCanUse,
                        TChangeItemEvent onChangeItem) override;
    vcl::TComponent* AddDataSource(vcl::TForm* form, ribbon::TDataSource* dataSource) override;

    vcl::TForm* Form() const { return FForm; }
    const vcl::TNotifyEvent& HelpEvent() const { return FHelpEvent; }
    bool IconsFarbig() const { return FIconsFarbig; }
    bool OKIconFarbig() const { return FOKIconFarbig; }
    bool StandardIconsOnly() const { return FStandardIconsOnly; }
    bool DataHighlight() const { return FDataHighlight; }
    bool UseCustomFrame() const { return FUseCustomFrame; }
    const std::string& PageCaption() const { return FPageCaption; }
    const std::string& PageKeyTip() const { return FPageKeyTip; }
    void SetPageKeyTip(const std::string& k) { FPageKeyTip = k; }
    // Not part of FGroups, so GetGroupCount and GetGroups do not report it. Null until the group
    // has been made.
    TNbxRibbonIntGroup* OptionGroup() const { return FOptionGroup.get(); }
    TNbxRibbonPages OptionPages() const { return FOptionPages; }
    void SetOptionPages(TNbxRibbonPages pages) { FOptionPages = pages; }
    bool HasApplicationActions() const { return false; }
    // The application icon (made from the program's icon when none was set).
    QImage ApplicationIcon();
    // Looks only at the stored picture and makes none, so it can be false although
    // ApplicationIcon() would still deliver one.
    bool HasApplicationIcon() const { return !FApplicationIcon.isNull(); }

    // The page is used as an array index without a check and has to be below kRibbonPageCount. In
    // GetGroups the group index is checked: with two groups on a page, asking for group 2 raises
    // std::out_of_range.
    int GetGroupCount(TNbxRibbonPage page) const { return static_cast<int>(FGroups[page].size()); }
    TNbxRibbonIntGroup* GetGroups(TNbxRibbonPage page, int i) const {
        return FGroups[page].at(static_cast<std::size_t>(i)).get();
    }

    // The page lists hold unique pointers, so a group given as a plain pointer passes to the
    // interface. A caller holding it in a unique pointer, as RemoveGroup returns it, has to
    // release() it, or the group would have two owners.
    TNbxRibbonIntGroup* AddGroup(TNbxRibbonIntGroup* group, TNbxRibbonPage page);
    TNbxRibbonIntGroup* AddGroup(const std::string& caption, TNbxRibbonGroupFlags flags);
    TNbxRibbonIntGroup* AddGroup(TNbxRibbonGroupType typ, TNbxRibbonGroupFlags flags,
                                 const std::string& caption);
    // Names the page directly. The other overload that starts with a type has no page parameter;
    // RibbonGroupDefs lists a page for each standard type.
    TNbxRibbonIntGroup* AddGroup(TNbxRibbonGroupType typ, TNbxRibbonPage page, TNbxRibbonGroupFlags flags);
    TNbxRibbonIntGroup* InsertGroup(int index, TNbxRibbonIntGroup* group, TNbxRibbonPage page);
    TNbxRibbonIntGroup* InsertGroup(int index, const std::string& caption, TNbxRibbonPage page,
                                    TNbxRibbonGroupFlags flags);
    TNbxRibbonIntGroup* InsertGroup(int index, TNbxRibbonGroupType typ, TNbxRibbonGroupFlags flags);
    TNbxRibbonIntGroup* InsertGroupBefore(TNbxRibbonGroupType siblingTyp, TNbxRibbonGroupType typ);
    // The existing group comes first and the new one second. Both have the same type, so swapped
    // arguments compile without a warning; the same holds for the overload with two group types.
    TNbxRibbonIntGroup* InsertGroupBefore(TNbxRibbonIntGroup* sibling, TNbxRibbonIntGroup* group);
    TNbxRibbonIntGroup* InsertGroupBehind(TNbxRibbonGroupType siblingTyp, TNbxRibbonGroupType typ,
                                          TNbxRibbonGroupFlags flags);
    TNbxRibbonIntGroup* InsertGroupBehind(TNbxRibbonGroupType siblingTyp, const std::string& caption,
                                          TNbxRibbonGroupFlags flags);
    TNbxRibbonIntGroup* InsertGroupBehind(TNbxRibbonIntGroup* group, const std::string& caption,
                                          TNbxRibbonGroupFlags flags);
    TNbxRibbonIntGroup* FindGroup(TNbxRibbonGroupType typ, bool addIfNotExists = false,
                                  TNbxRibbonGroupType sibling = crgtNone);
    TNbxRibbonIntGroup* FindGroup(const std::string& caption, bool addIfNotExists = false);
    TNbxRibbonIntItem* FindItem(const vcl::TComponent* button) const;
    // Takes the group out of its page (the caller owns it then); raises when it is not there.
    std::unique_ptr<TNbxRibbonIntGroup> RemoveGroup(TNbxRibbonIntGroup* group);
    void DeleteGroup(TNbxRibbonIntGroup* group);

    // Takes one to four controls. Since width comes after them, a call with fewer has to write the
    // gaps out, as in AddControls(owner, parent, c1, nullptr, nullptr, nullptr, 120).
    vcl::TPanel* AddControls(vcl::TComponent* owner, vcl::TWinControl* parent, vcl::TControl* c1,
                             vcl::TControl* c2 = nullptr, vcl::TControl* c3 = nullptr,
                             vcl::TControl* c4 = nullptr, int width = 0, bool centered = false);
    static vcl::TPanel* CreatePanel(vcl::TComponent* owner, vcl::TWinControl* parent, int width);
    // The one image list of the action lists behind the action items, nullptr when none or
    // when they differ (with an error box).
    ribbon::TImageList* GetLinkedImageList() const;
    TNbxRibbonIntItem* AddOption(vcl::TComponent* button, int imageIndex);
    // The compiler chooses between the two overloads by the declared type of the argument. A menu
    // item held in a TComponent pointer goes to the button version above.
    TNbxRibbonIntItem* AddOption(vcl::TMenuItem* menuItem, int imageIndex);

    // Every item of every page, the sub-items and the dialog items too, in order.
    void ForEachItem(const std::function<void(const TNbxRibbonIntItemPtr&)>& fn) const;

  protected:
    bool FIsTest = false;

  private:
    int MinWidthOf(const std::string& caption, TNbxRibbonGroupFlags flags) const;
    vcl::TForm* FForm = nullptr;
    vcl::TNotifyEvent FHelpEvent;
    QImage FApplicationIcon;
    bool FIconsFarbig = false;
    // Kept apart from FIconsFarbig because image 0 can be coloured on its own. With the initial
    // values, false there and true here, GetRibbonBitmap gives image 0 in colour and image 1
    // without.
    bool FOKIconFarbig = true;
    bool FStandardIconsOnly = false;
    bool FDataHighlight = true;
    bool FUseCustomFrame = true;
    std::string FPageCaption;
    std::string FPageKeyTip;
    // One list per page, in the order of the groups. The groups are held by pointer, so adding or
    // inserting one does not change the address of the others.
    std::array<std::vector<std::unique_ptr<TNbxRibbonIntGroup>>, ui::kRibbonPageCount> FGroups;
    std::unique_ptr<TNbxRibbonIntGroup> FOptionGroup;
    TNbxRibbonPages FOptionPages;
};

// The client-ribbon image list for (colour, index); with `transform` the pair is mapped first.
const ui::TImageList& GetRibbonImageList(bool colored, int index, bool transform);
// A 32 x 32 picture of the standard image `index` (image 0, the OK symbol, in colour when
// `okColored`).
QImage GetRibbonBitmap(bool colored, bool okColored, int index);

}  // namespace launcher
