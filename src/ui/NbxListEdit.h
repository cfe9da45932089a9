#pragma once
// Edits with a drop-down list of their own: the list window, the base with the drop-down
// button, list placement, list menu and separated text, and the list edit with items and
// completion while typing (the first item beginning with the typed text, case ignored).

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/NbxEdit.h"

class QListWidget;
class QMenu;

namespace ui {

class TNbxBaseListEdit;

// The first item whose part before `sepChar` (0: the whole item) begins with `text`, case
// ignored; -1 when none.
int IndexOfPrefixPart(const std::vector<std::string>& items, std::string_view text, char sepChar);

// The list window: items with an optional second column after a tab, and an object each.
class TNbxListForEdit : public vcl::TWinControl {
  public:
    explicit TNbxListForEdit(vcl::TComponent* owner);
    ~TNbxListForEdit() override;
    std::string ClassName() const override { return "TNbxListForEdit"; }

    int ItemCount() const;
    std::string Item(int index) const;
    std::intptr_t ItemObject(int index) const;
    void SetItemObject(int index, std::intptr_t object);
    void AddItem(std::string_view text, std::intptr_t object = 0);
    void InsertItem(int index, std::string_view text, std::intptr_t object = 0);
    void SetItem(int index, std::string_view text);
    void DeleteItem(int index);
    void ClearItems();
    // Sorts the lines by their text, keeping each line's object.
    void Sort();
    int ItemIndex() const;
    void SetItemIndex(int index);
    int ItemHeight() const;
    int TabPos() const { return tabPos_; }
    void SetTabPos(int dialogUnits);

    void SetVisible(bool v) override;
    // The list as a child of the window (true) or as a window of its own on the desktop.
    void SetInsideWindow(vcl::TWinControl* window);

    vcl::TNotifyEvent OnNeedPosSet;
    vcl::TNotifyEvent OnVisibleChanging;
    vcl::TNotifyEvent OnVisibleChanged;
    // An item was chosen (clicked, or the index moved by a key).
    vcl::TNotifyEvent OnItemClick;
    vcl::TNotifyEvent OnItemDblClick;
    // A right click on an item: the item is selected first.
    std::function<void(int x, int y)> OnContextMenu;

    QListWidget* List() const;
    // Moves the index as the keys do in a list box; the item counts as clicked.
    void MoveByKey(vcl::WORD key);
    bool HandleEvent(QObject* watched, QEvent* event) override;

  private:
    int tabPos_ = 25;
    int wheel_ = 0;
};

using TOnListMenuClick = std::function<void(TNbxBaseListEdit* sender, int listMenuIndex, int listItemIndex)>;

class TNbxBaseListEdit : public TNbxBaseEdit {
  public:
    explicit TNbxBaseListEdit(vcl::TComponent* owner);
    ~TNbxBaseListEdit() override;
    std::string ClassName() const override { return "TNbxBaseListEdit"; }

    TNbxListForEdit* ListBox() const { return list_; }
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    bool IsDroppedDown() const override { return DroppedDown(); }
    void UpdateListBoxParent();

    void SetAlignment(vcl::TAlignment a);
    int ListBoxHeight() const { return listBoxHeight_; }
    void SetListBoxHeight(int v) { listBoxHeight_ = v; }
    int ListBoxWidth() const { return listBoxWidth_; }
    void SetListBoxWidth(int v);
    void SetListTabPos(int v) { list_->SetTabPos(v); }
    bool StayInsideForm() const { return stayInsideForm_; }
    void SetStayInsideForm(bool v);
    bool SepTextToRightLabel() const { return sepTextToRightLabel_; }
    void SetSepTextToRightLabel(bool v) { sepTextToRightLabel_ = v; }
    bool SepTextToHint() const { return sepTextToHint_; }
    void SetSepTextToHint(bool v) { sepTextToHint_ = v; }
    const std::vector<std::string>& ListMenuItems() const { return listMenuItems_; }
    void SetListMenuItems(const std::vector<std::string>& items) { listMenuItems_ = items; }
    bool DropDownButtonVisible() const { return dropDownButtonVisible_; }
    void SetDropDownButtonVisible(bool v);
    vcl::TSpeedButton* DropDownButton() const { return dropButton_; }

    // A choice of the list menu, as the user makes it.
    void ListMenuClick(int menuIndex);

    vcl::TNotifyEvent OnDropDown;
    TOnListMenuClick OnListMenuClick;

    void SetReadOnly(bool v) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    bool HandleEvent(QObject* watched, QEvent* event) override;

  protected:
    // The operations the list edits fill in.
    virtual void TakeSepText(const std::string& text);
    virtual void PlaceList();
    virtual void ListAboutToShow();
    virtual void ListVisibleChanged();
    virtual void ListItemClicked() = 0;
    enum class TInput { Char, Delete, Paste };
    virtual void Input(TInput kind, char32_t key) = 0;
    // Completion while typing: a backspace takes the completed tail and the character before
    // it, another character replaces the tail; then the plain edit's handling.
    void CompletingInput(TInput kind, char32_t key);
    void DefaultInput(TInput kind, char32_t key);
    virtual void ListMenuItemClicked(int menuIndex);

    void KeyPress(char32_t& key) override;
    void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
    void InputChar(char32_t key) override { Input(TInput::Char, key); }
    void InputDelete() override { Input(TInput::Delete, 0); }
    void InputPaste() override { Input(TInput::Paste, 0); }
    bool RulesItsText() const override { return true; }
    void DoExit() override;
    void ToggleList();
    void ShowContextMenu(int x, int y);

  private:
    void LayoutButton();
    TNbxListForEdit* list_;
    vcl::TSpeedButton* dropButton_;
    int listBoxHeight_ = 100;
    int listBoxWidth_ = 200;
    bool stayInsideForm_ = true;
    bool sepTextToRightLabel_ = false;
    bool sepTextToHint_ = false;
    bool dropDownButtonVisible_ = true;
    std::vector<std::string> listMenuItems_;
};

class TNbxListEdit : public TNbxBaseListEdit {
  public:
    explicit TNbxListEdit(vcl::TComponent* owner);
    std::string ClassName() const override { return "TNbxListEdit"; }

    // The items (the list's lines).
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    void AddItem(std::string_view item);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    int ItemIndex() const;
    // Shows the item without OnChangeByUser.
    void SetItemIndex(int index);

    bool NewItemsAllowed() const { return newItemsAllowed_; }
    void SetNewItemsAllowed(bool v) { newItemsAllowed_ = v; }
    bool EmptyAllowed() const { return emptyAllowed_; }
    void SetEmptyAllowed(bool v) { emptyAllowed_ = v; }
    bool DropDownOnEnter() const { return dropDownOnEnter_; }
    void SetDropDownOnEnter(bool v) { dropDownOnEnter_ = v; }
    char SeparateChar() const { return separateChar_; }
    void SetSeparateChar(char c) { separateChar_ = c; }
    bool SeparateText() const { return separateText_; }
    void SetSeparateText(bool v) { separateText_ = v; }
    bool AutoComplete() const { return autoComplete_; }
    void SetAutoComplete(bool v) { autoComplete_ = v; }

  protected:
    void ListItemClicked() override;
    void ListVisibleChanged() override;
    void Input(TInput kind, char32_t key) override;
    void DoEnter() override;

  private:
    void ShowItem(int index);
    bool sorted_ = false;
    bool newItemsAllowed_ = true;
    bool emptyAllowed_ = true;
    bool dropDownOnEnter_ = false;
    char separateChar_ = 0;
    bool separateText_ = false;
    bool autoComplete_ = true;
    bool settingIndex_ = false;
};

}  // namespace ui
