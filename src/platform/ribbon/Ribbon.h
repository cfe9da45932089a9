#pragma once
// The ribbon bar: pages shown as tabs, each a row of groups of entries; a quick access
// bar and the application menu (commands and recently used commands) above the tabs;
// up to three corner buttons and a help button at the right of the tab row; key tips
// shown over tabs and entries; entries coloured to highlight data.
//
// Entries show commands (ribbon::TAction) and run them when clicked. Every command is
// held with its life token, so a command that goes before the entry leaves an entry that
// does nothing. A docked control's widget is shown inside its group and put back where
// it came from when the group goes.
//
// The bar is a model: pages, groups and entries are changed freely and the widgets are
// made anew after each change, or once at the end of BeginUpdate/EndUpdate.

#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ribbon/Action.h"
#include "platform/ribbon/ImageList.h"
#include "platform/vcl/Controls.h"

class QMenu;
class QWidget;
class QToolButton;
class QTabBar;
class QStackedWidget;
class QLabel;
class QHBoxLayout;

namespace ribbon {

class TRibbonBar;
class TRibbonPage;

void DisposeWidget(QWidget* w);
class TRibbonGroup;

// The colour of an entry that follows the platform's look.
constexpr vcl::TColor clEntryDefault = 0x20000000;

enum class TEntryKind { Button, Separator, Control, ComboBox, Text, RadioButton, CheckBox };
enum class TButtonType { Normal, DropDown, Split };
enum class TGroupPosition { None, Start, Middle, End };

// One entry of a group, or of an entry's drop-down menu.
class TRibbonEntry {
  public:
    explicit TRibbonEntry(TEntryKind kind) : Kind(kind) {}
    ~TRibbonEntry();
    TRibbonEntry(const TRibbonEntry&) = delete;
    TRibbonEntry& operator=(const TRibbonEntry&) = delete;

    TEntryKind Kind;
    // The command shown and run (nullptr: none, or gone).
    TAction* Action() const;
    void SetAction(TAction* action);
    // A caption of the entry's own, shown instead of the command's when set.
    bool HasCaption = false;
    std::string Caption;
    // What is shown: the own caption, else the command's.
    std::string ShownCaption() const;

    bool Large = false;
    bool NewColumn = false;
    bool NewRow = false;
    bool SmallSeparator = false;
    TButtonType ButtonType = TButtonType::Normal;
    TGroupPosition GroupPosition = TGroupPosition::None;
    int Width = 0;
    vcl::TColor Color = clEntryDefault;
    std::string KeyTip;
    // Left out of stored lists and taken away when the quick access bar is emptied.
    bool Skip = false;
    std::intptr_t Tag = 0;

    // Control entries: the control whose widget the entry shows, and the width of its label.
    void SetControl(vcl::TControl* control);
    QWidget* ControlWidget() const { return control_.data(); }
    int LabelWidth = 0;

    // Combo-box entries: the texts, the selected one and what runs when the user picks one.
    std::vector<std::string> Items;
    int ItemIndex = -1;
    std::function<void(int index)> OnSelect;

    // The entries of the drop-down menu, and what runs before it opens (it may rebuild them).
    std::vector<std::unique_ptr<TRibbonEntry>> SubEntries;
    TRibbonEntry* AddSubEntry(TEntryKind kind);
    std::function<void(TRibbonEntry* entry)> OnDropDown;

    // The widget made for the entry (nullptr until the bar shows it).
    QWidget* Widget() const { return widget_.data(); }
    // As a click of the user: the command runs (a drop-down entry opens its menu instead).
    void Click();
    // Expires when the entry goes (a handler run from it may rebuild the pages it is on).
    std::weak_ptr<void> Life() const { return life_; }

  private:
    friend class TRibbonBar;
    friend class TRibbonGroup;
    TAction* action_ = nullptr;
    std::weak_ptr<void> actionLife_;
    QPointer<QWidget> control_;
    QPointer<QWidget> controlHome_;
    QPointer<QWidget> widget_;
    int subscription_ = 0;
    TRibbonBar* bar_ = nullptr;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class TRibbonGroup {
  public:
    TRibbonGroup(TRibbonPage* page, std::string_view caption);
    ~TRibbonGroup();
    TRibbonGroup(const TRibbonGroup&) = delete;
    TRibbonGroup& operator=(const TRibbonGroup&) = delete;

    TRibbonPage* Page() const { return page_; }
    std::string Caption;
    // Rows of small entries per column (0: the default of 3).
    int Rows = 0;
    // Small entries run in rows from the left instead of in columns from the top.
    bool HorizontalAlign = false;
    // Shown collapsed first (kept for the caller; the bar shows every group open).
    bool CollapsedVariant = false;
    int MinWidth = 0;
    int Width = 0;
    // Point size of the caption (0: the bar's).
    int CaptionFontSize = 0;
    std::intptr_t Tag = 0;
    // The command of the small button at the group's bottom right (nullptr: none).
    TAction* DialogAction() const;
    void SetDialogAction(TAction* action);
    std::string DialogHint;

    int EntryCount() const { return static_cast<int>(entries_.size()); }
    TRibbonEntry* Entries(int i) const { return entries_.at(static_cast<std::size_t>(i)).get(); }
    TRibbonEntry* AddEntry(TEntryKind kind);
    void Clear();
    // The group's widget (nullptr until shown).
    QWidget* Widget() const { return widget_.data(); }

  private:
    friend class TRibbonBar;
    TRibbonPage* page_;
    std::vector<std::unique_ptr<TRibbonEntry>> entries_;
    TAction* dialogAction_ = nullptr;
    std::weak_ptr<void> dialogLife_;
    QPointer<QWidget> widget_;
};

class TRibbonPage {
  public:
    TRibbonPage(TRibbonBar* bar, std::string_view caption);
    TRibbonPage(const TRibbonPage&) = delete;
    TRibbonPage& operator=(const TRibbonPage&) = delete;

    TRibbonBar* Bar() const { return bar_; }
    std::string Caption;
    std::string KeyTip;
    bool Visible = true;
    std::intptr_t Tag = 0;
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    TRibbonGroup* Groups(int i) const { return groups_.at(static_cast<std::size_t>(i)).get(); }
    TRibbonGroup* AddGroup(std::string_view caption);
    void DeleteGroup(TRibbonGroup* group);
    // The page's widget (nullptr until shown).
    QWidget* Widget() const { return widget_.data(); }

  private:
    friend class TRibbonBar;
    TRibbonBar* bar_;
    std::vector<std::unique_ptr<TRibbonGroup>> groups_;
    QPointer<QWidget> widget_;
};

// An entry of the quick access bar: a command, or a group of the ribbon shown as a drop-down.
struct TQuickAccessEntry {
    TAction* Action() const { return life.expired() ? nullptr : action; }
    TAction* action = nullptr;
    std::weak_ptr<void> life;
    std::string GroupCaption;  // a group entry when not empty
    std::string Caption;       // an entry without command: its text
    bool Visible = true;
    bool Skip = false;
};

// The colours of the bar (platform colour values); clEntryDefault keeps the look's own.
struct TRibbonColours {
    vcl::TColor Background = clEntryDefault;
    vcl::TColor Font = clEntryDefault;       // entries
    vcl::TColor GroupFont = clEntryDefault;  // group captions
    vcl::TColor ActiveTabFont = clEntryDefault;
    vcl::TColor InactiveTabFont = clEntryDefault;
    vcl::TColor DocumentFont = clEntryDefault;  // the text at the right of the top row
    vcl::TColor CaptionFont = clEntryDefault;   // the application button
};

class TRibbonBar : public vcl::TWinControl {
  public:
    explicit TRibbonBar(vcl::TComponent* owner);
    ~TRibbonBar() override;
    std::string ClassName() const override { return "TRibbonBar"; }

    // --- Pages -----------------------------------------------------------------------------
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TRibbonPage* Pages(int i) const { return pages_.at(static_cast<std::size_t>(i)).get(); }
    int IndexOfPage(const TRibbonPage* page) const;
    TRibbonPage* AddPage(std::string_view caption);
    void DeletePage(TRibbonPage* page);
    TRibbonPage* ActivePage() const;
    int ActivePageIndex() const { return active_; }
    void SetActivePage(TRibbonPage* page);

    // The four picture lists of the entries (small and large, enabled and disabled; not owned).
    TImageList* SmallImages = nullptr;
    TImageList* SmallDisabledImages = nullptr;
    TImageList* LargeImages = nullptr;
    TImageList* LargeDisabledImages = nullptr;

    // Widgets are made once at the end of the outermost update.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    // Makes the widgets anew from the model (outside an update).
    void Changed();

    void SetColours(const TRibbonColours& colours);
    const TRibbonColours& Colours() const { return colours_; }

    // --- The quick access bar ---------------------------------------------------------------
    int QuickAccessCount() const { return static_cast<int>(qat_.size()); }
    const TQuickAccessEntry& QuickAccess(int i) const { return qat_.at(static_cast<std::size_t>(i)); }
    void AddQuickAccess(TAction* action, bool visible = true);
    void AddQuickAccessGroup(std::string_view caption, bool visible = true);
    void AddQuickAccessEntry(const TQuickAccessEntry& entry);
    void RemoveQuickAccess(int i);
    void ClearQuickAccess();
    // The bar's "more commands" button runs this (none: no button).
    std::function<void()> OnQuickAccessMore;
    // Above the tabs (true) or below the groups.
    bool QuickAccessOnTop = true;

    // --- The application menu ---------------------------------------------------------------
    std::string AppMenuCaption = "Datei";
    QImage AppMenuIcon;
    std::string AppMenuTipTitle;
    std::string AppMenuTipDescription;
    std::string AppMenuKeyTip;
    std::intptr_t AppMenuTag = 0;
    // Whether the menu lists commands (and recently used commands) rather than documents.
    bool AppMenuListsCommands = true;
    std::vector<TQuickAccessEntry> AppMenuCommands;
    int RecentCount() const { return static_cast<int>(recent_.size()); }
    TAction* Recent(int i) const;
    void InsertRecent(int index, TAction* action);
    void RemoveRecent(int index);
    void ClearRecent();
    // Opens the application menu under its button (returns at once).
    void PopupAppMenu();

    // --- Tab row -------------------------------------------------------------------------------
    // The help button runs this (none: no button).
    std::function<void()> OnHelp;
    // Corner buttons 0..2, right to left from the help button.
    void SetCornerButton(int index, std::string_view caption, const QImage& picture, std::string_view hint,
                         std::function<void()> onClick);
    void RemoveCornerButton(int index);
    QToolButton* CornerButton(int index) const;
    // The text at the right of the tab row: the ribbon's text and the document name.
    void SetRibbonText(std::string_view text);
    const std::string& RibbonText() const { return text_; }
    void SetDocumentName(std::string_view name);
    const std::string& DocumentName() const { return documentName_; }
    // The tab row's context menu: whether it may open on the tab, and what it adds.
    std::function<bool(int tabIndex)> ContextMenuAllowed;
    std::function<void(QMenu& menu, int tabIndex)> OnContextMenu;

    // --- Key tips -------------------------------------------------------------------------------
    void ShowKeyTips();
    void HideKeyTips();
    bool KeyTipsShown() const { return !keyTipLabels_.empty(); }
    // A key pressed while the tips are shown: the tab or the entry of the active page with
    // that tip is activated or clicked; whether one had it.
    bool PressKeyTip(std::string_view key);

    // --- State ------------------------------------------------------------------------------------
    // False while one of the bar's menus is open.
    bool CanClose() const;
    // Finds the entry (groups of every page, their drop-downs too) the predicate accepts.
    TRibbonEntry* FindEntry(const std::function<bool(TRibbonEntry*)>& pred) const;
    // The group whose entries hold the control widget, nullptr when none.
    TRibbonGroup* FindGroupWithControl(const QWidget* control, TRibbonEntry** entry = nullptr) const;
    // Expires when the bar goes (a command it ran may free it).
    std::weak_ptr<void> Life() const { return life_; }

  private:
    friend class TRibbonEntry;
    void Rebuild();
    void BuildPage(TRibbonPage* page);
    void BuildGroup(TRibbonGroup* group, QWidget* parent);
    QWidget* BuildEntry(TRibbonEntry* entry, QWidget* parent);
    void RefreshEntry(TRibbonEntry* entry);
    void FillMenu(QMenu* menu, TRibbonEntry* entry);
    void WatchMenu(QMenu* menu);
    void ReleaseWidgets();
    void BuildQuickAccess();
    void BuildCorner();
    void ApplyColours();
    QIcon EntryIcon(TRibbonEntry* entry, bool large) const;

    std::vector<std::unique_ptr<TRibbonPage>> pages_;
    int active_ = -1;
    int updating_ = 0;
    std::vector<TQuickAccessEntry> qat_;
    std::vector<TQuickAccessEntry> recent_;
    std::string text_, documentName_;
    TRibbonColours colours_;
    struct Corner {
        std::string caption, hint;
        QImage picture;
        std::function<void()> onClick;
        QPointer<QToolButton> button;
        bool used = false;
    };
    Corner corners_[3];
    bool rebuilding_ = false;

    QWidget* topRow_ = nullptr;
    QHBoxLayout* qatLayout_ = nullptr;
    QToolButton* appButton_ = nullptr;
    QLabel* textLabel_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QHBoxLayout* cornerLayout_ = nullptr;
    QToolButton* helpButton_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* dockHolder_ = nullptr;
    std::vector<QPointer<QLabel>> keyTipLabels_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ribbon
