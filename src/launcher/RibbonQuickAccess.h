#pragma once
// What the user changes on a ribbon and the ribbon keeps per window in "VrRibbon.ini": the
// quick access toolbar, the custom page "Benutzermenü", the recently used commands of the
// application menu and the active tab; and the key tips of tabs and commands. The ribbon owns
// one of these beside its bar.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/NbxRibbonCustomize.h"

namespace ribbon {
class TAction;
class TRibbonBar;
class TRibbonPage;
}  // namespace ribbon

namespace launcher {

// The Tag bit of the custom page's tab.
constexpr std::intptr_t kQuickAccessPageTag = 0x80000000;

class TRibbonQuickAccess {
  public:
    // With state of its own, or with the ribbon's: its recent-command limit and custom page.
    explicit TRibbonQuickAccess(ribbon::TRibbonBar& bar);
    TRibbonQuickAccess(ribbon::TRibbonBar& bar, int& arcMaxEntries, ribbon::TRibbonPage*& quickAccessPage);
    TRibbonQuickAccess(const TRibbonQuickAccess&) = delete;
    TRibbonQuickAccess& operator=(const TRibbonQuickAccess&) = delete;

    // A command by name among the ribbon's action lists (names compare without case).
    std::function<ribbon::TAction*(std::string_view name)> FindAction;
    // The actions of the ribbon's action lists, for the customise dialog.
    std::function<std::vector<ribbon::TAction*>()> LinkedActions;
    // Whether a page is a client page; the tab that was active before the client pages came.
    std::function<bool(const ribbon::TRibbonPage* page)> IsClientPage;
    std::function<int()> ClientPageToRestore;
    // Runs after the custom page was configured in the dialog.
    std::function<void()> OnAfterQAPConfig;

    // The style ini's "UseKeyTips" (the ribbon's cached answer when set).
    std::function<bool()> UseKeyTipsOf;

    int QATDefImageIndex = 51;
    ribbon::TRibbonPage* QuickAccessPage() const { return FQuickAccessPage; }

    // The window's section of "VrRibbon.ini".
    void LoadSettings(std::string_view iniSection);
    // False when the file could not be written (it is left as it was).
    bool SaveSettings(std::string_view iniSection);

    // The stored lists: applying and making them.
    void ApplyQATList(std::string_view text);
    // A blank value read from the file changes nothing; the dialog's list is always applied.
    void ApplyQAPList(std::string_view text, bool fromFile);
    void ApplyARCList(std::string_view text);
    std::string QATList() const;
    std::string QAPList() const;
    std::string ARCList() const;

    // Puts a command at the top of the recent list (only when the application menu lists
    // commands).
    void AddARC(ribbon::TAction* action);

    // The style ini's "UseKeyTips" of section "Ribbon", read once.
    bool UseKeyTips();
    // Key tips of all pages (onlyPage nullptr: tabs and commands) or of one page's tab.
    void AssignKeyTips(ribbon::TRibbonPage* onlyPage = nullptr);

    // What the customise dialog reads of the ribbon.
    TRibbonCustomizeSource CustomizeSource() const;
    // Opens the customise dialog; after OK its list is applied. False when the dialog was
    // not usable or not confirmed.
    bool Customize(bool isQAP, const std::vector<ribbon::TAction*>* sqlActions = nullptr);

  private:
    ribbon::TAction* FindCommand(std::string_view name) const;
    void RemoveQuickAccessPage();
    void EmptyToolbar();

    int FOwnARCMaxEntries = 10;
    ribbon::TRibbonPage* FOwnQuickAccessPage = nullptr;
    ribbon::TRibbonBar& FBar;
    int FUseKeyTips = 0;  // 0 unknown, 1 no, 2 yes

  public:
    int& ARCMaxEntries;

  private:
    ribbon::TRibbonPage*& FQuickAccessPage;
};

// Gives every ribbon its stored settings, the quick access bar's own handler ("more commands"
// opens the customise dialog), the custom page's context-menu entry, recent commands and key
// tips; Remove takes them away again.
void InstallRibbonQuickAccess();
void RemoveRibbonQuickAccess();

}  // namespace launcher
