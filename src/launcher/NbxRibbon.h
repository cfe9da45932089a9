#pragma once
// The ribbon a window shows: the ribbon bar with client pages built from the window's
// description (NbxRibbonInt.h), one command per item that runs the item's own control,
// four generated picture lists, up to three option buttons in the tab row, and the
// style section "Ribbon" of the style ini.
//
// A command holds its item weakly: after a refill of the description, or once the window
// forgot it, a command of the old pages does nothing until the pages are built anew.
//
// The stored settings ("VrRibbon.ini"), the quick access bar's own handler, recent commands
// and key tips come from the quick access unit through TNbxRibbonHooks; without them the
// ribbon keeps the bar's defaults.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/NbxRibbonInt.h"
#include "platform/ribbon/Ribbon.h"

class QMenu;

namespace launcher {

class TNbxRibbon;

enum TNbxRibbonOptionButton { crobHidden, crobMain, crobMDIChild };

// A command of a client page: it stands for one item of the description.
class TNbxClientAction : public ribbon::TAction {
  public:
    TNbxClientAction(vcl::TComponent* owner, TNbxRibbonIntItemPtr item);
    std::string ClassName() const override { return "TNbxClientAction"; }
    // The item, nullptr once it went.
    TNbxRibbonIntItem* Item() const { return item_.lock().get(); }
    TNbxRibbonIntItemPtr ItemPtr() const { return item_.lock(); }

  private:
    std::weak_ptr<TNbxRibbonIntItem> item_;
};

// What the quick access unit adds to every ribbon; each may be empty.
struct TNbxRibbonHooks {
    std::function<void(TNbxRibbon& ribbon, const std::string& section)> LoadSettings;
    std::function<void(TNbxRibbon& ribbon, const std::string& section)> SaveSettings;
    // Puts the ribbon's own handler on the quick access bar's "more commands" button.
    std::function<void(TNbxRibbon& ribbon)> HookQuickAccess;
    // Key tips of all pages (page < 0) or of one page.
    std::function<void(TNbxRibbon& ribbon, int page)> AssignKeyTips;
    std::function<void(TNbxRibbon& ribbon, ribbon::TAction* action)> AddARC;
    // Entries of the tab row's context menu (the custom page's).
    std::function<void(TNbxRibbon& ribbon, QMenu& menu, int tabIndex)> ContextMenu;
};
TNbxRibbonHooks& RibbonHooks();

class TNbxRibbon : public ribbon::TRibbonBar {
  public:
    explicit TNbxRibbon(vcl::TComponent* owner);
    ~TNbxRibbon() override;
    std::string ClassName() const override { return "TNbxRibbon"; }

    int FARCMaxEntries = 10;
    int FQATDefImageIndex = 51;
    int QATDefImageIndex() const { return FQATDefImageIndex; }
    std::function<void()> FAssignedOnOnQATMoreCommands;
    ribbon::TRibbonPage* FQuickAccessPage = nullptr;
    ribbon::TRibbonPage* QuickAccessPage() const { return FQuickAccessPage; }
    vcl::TNotifyEvent FOnAfterQAPConfig;
    ribbon::TActionList* FSQLActions = nullptr;

    // --- Set-up and the quick access unit's parts -------------------------------------------------
    void DoInitialize(const std::string& iniSection, const std::string& caption,
                      ribbon::TActionList* sqlActions);
    void LoadSettings(const std::string& iniSection);
    void SaveSettings(const std::string& iniSection);
    void AddARC(ribbon::TAction* action);
    void AssignOnAfterQAPConfig(vcl::TNotifyEvent event) { FOnAfterQAPConfig = std::move(event); }
    // The style ini's "UseKeyTips" in section "Ribbon" (default false), read once.
    bool UseKeyTips();

    // --- Client pages -------------------------------------------------------------------------------
    void CreateClientPages(TNbxRibbonInterface* ri, const std::string& caption, TNbxRibbonPage page);
    void UpdateClientPages(TNbxRibbonInterface* ri, TNbxRibbonPage page);
    void DeleteClientPages(bool doSetActivePage);
    void UpdateClientPageCaption(const std::string& caption);
    bool IsClientPage(const ribbon::TRibbonPage* page) const;
    ribbon::TRibbonPage* ClientTab(TNbxRibbonPage page) const { return FClientTabs[page]; }
    TNbxRibbonPage ClientPage() const { return FClientPage; }
    int ClientPageToRestore() const { return FClientPageToRestore; }
    ribbon::TActionList* ClientActionList() const { return FClientActionList; }
    ribbon::TImageList& ClientImageListSE() { return FClientImageListSE; }
    ribbon::TImageList& ClientImageListSD() { return FClientImageListSD; }
    ribbon::TImageList& ClientImageListLE() { return FClientImageListLE; }
    ribbon::TImageList& ClientImageListLD() { return FClientImageListLD; }

    // --- Option buttons --------------------------------------------------------------------------------
    void CreateClientOptions(TNbxRibbonInterface* ri, TNbxRibbonOptionButton mode, TNbxRibbonPage page);
    void UpdateClientOptions(TNbxRibbonInterface* ri, TNbxRibbonOptionButton mode, TNbxRibbonPage page);
    void ShowOptionButton(int index, TNbxRibbonOptionButton state, const QImage* bitmap,
                          vcl::TNotifyEvent onClick, const std::string& hint);
    void ShowOptionButton(ribbon::TAction* action, const QImage* bitmap);
    void HideOptionButton(int index) { ShowOptionButton(index, crobHidden, nullptr, {}, ""); }
    void HideOptionButtons();
    TNbxRibbonOptionButton OptionButtonState(int index) const;

    // --- Lookups -----------------------------------------------------------------------------------------
    int FindTabWithPage(const ribbon::TRibbonPage* page) const;
    // The first action of the ribbon's lists (client commands, the report commands) with the name.
    ribbon::TAction* FindAction(const std::string& actionName) const;
    // The entry of the action, or of an action with the name (case-insensitive); nullptr when none.
    ribbon::TRibbonEntry* FindActionClientItem(ribbon::TAction* action, const std::string& actionName) const;
    ribbon::TRibbonEntry* FindActionClientItemOnPage(ribbon::TRibbonPage* page, ribbon::TAction* action,
                                                     const std::string& actionName) const;
    ribbon::TRibbonGroup* FindRibbonGroupWithControl(const std::string& controlName,
                                                     ribbon::TRibbonEntry** entry) const;
    // The client command of an item, nullptr when none.
    TNbxClientAction* ClientActionOf(const TNbxRibbonIntItem* item) const;

    static void CloseUp(vcl::TControl* control);

  private:
    ribbon::TRibbonEntry* AddClientEntry(ribbon::TRibbonGroup* group, const TNbxRibbonIntItemPtr& item,
                                         int& radioNumber, ribbon::TRibbonEntry* parentEntry);
    TNbxClientAction* NewClientAction(const TNbxRibbonIntItemPtr& item, const std::string& category,
                                      bool executes);
    void ExecuteItem(TNbxClientAction* action);
    void UpdateAction(TNbxClientAction* action, std::vector<vcl::TPopupMenu*>& popped);
    void FillDropDown(ribbon::TRibbonEntry* entry, const TNbxRibbonIntItemPtr& item);
    // What opens a drop-down made from the window's menu: the menu is read again.
    std::function<void(ribbon::TRibbonEntry*)> DropDownFromMenu(std::weak_ptr<TNbxRibbonIntItem> weak);
    int ImageIndexOf(TNbxRibbonIntItem* item);
    int AddPictures(const QImage& glyph, bool maximized, std::intptr_t tag, bool hasTag);
    vcl::TColor HighlightColor(TNbxRibbonIntItem* item) const;

    std::array<TNbxRibbonOptionButton, 3> FOptionButtonStates{crobHidden, crobHidden, crobHidden};
    std::array<ribbon::TRibbonPage*, ui::kRibbonPageCount> FClientTabs{};
    ribbon::TActionList* FClientActionList = nullptr;
    std::vector<std::unique_ptr<TNbxClientAction>> FClientActions;
    ribbon::TImageList FClientImageListSE{16}, FClientImageListSD{16}, FClientImageListLE{32},
        FClientImageListLD{32};
    std::vector<std::intptr_t> FClientOriginalImages;
    TNbxRibbonPage FClientPage = crpStandard;
    int FClientPageToRestore = 0;
    bool FInItemExecute = false;
    int FUseKeyTips = 0;
};

// The style's skin file: "Ribbon" + the style name without blanks + ".bmp" in the style
// directory, or "RibbonWindows.bmp" there without a style name.
std::string RibbonSkinFileName();

// The family style's colours. UpdateColors sets the style's own values.
struct TRibbonVarloColorMap {
    vcl::TColor BevelMinimizedInner = 0, BevelMinimizedOuter = 0, BtnSelectedFont = 0, ControlColor = 0,
                ControlInactiveColor = 0, ControlFrameColor = 0, DisabledFontColor = 0, DocumentFontColor = 0,
                FontColor = 0, HighlightColor = 0, ActiveTabFontColor = 0, GroupFontColor = 0,
                InactiveTabFontColor = 0, QuickAccessToolbarMoreColor = 0,
                QuickAccessToolbarMoreBorderColor = 0, StatusBarFontColor = 0, StatusBarHotFontColor = 0,
                MenuColor = 0, CaptionFontColor = 0;
    void UpdateColors();
};
// Whether the family style is there: made once, and only when its skin file exists.
bool GetRibbonVarloStyle();

}  // namespace launcher
