/*
 * Builds and wires the small controls that the selection dialogs have in common, each helper
 * creating or adjusting one and keeping no state of its own. Created controls get the given owner,
 * which frees them, and the returned pointers are for further setup. Sizes pass through ScaleBy96,
 * so callers hand over controls that are already scaled.
 */
#include "warehouse/LaAuswControls.h"

#include <QPoint>
#include <QWidget>

#include "documents/DialogLayout.h"
#include "platform/rtl/Text.h"

namespace warehouse {

vcl::TPanel* MakeAuswGroupBox(vcl::TComponent* owner, vcl::TWinControl* parent, const std::string& name,
                              std::string_view caption) {
    auto* box = new vcl::TPanel(owner);
    box->SetName(name);
    box->SetParent(parent);
    box->SetBevelOuter(vcl::TBevelCut::bvLowered);
    box->SetAlign(vcl::TAlign::alClient);
    auto* title = new vcl::TLabel(owner);
    // The name is derived from the box: "GB_Ausw" gives "GB_Ausw_Caption".
    title->SetName(name + "_Caption");
    title->SetParent(box);
    title->SetCaption(caption);
    title->SetBounds(vcl::ScaleBy96(6), vcl::ScaleBy96(1), vcl::ScaleBy96(200), vcl::ScaleBy96(14));
    return box;
}

vcl::TButton* MakeHelpButton(vcl::TComponent* owner, vcl::TWinControl* form, vcl::TControl* above) {
    auto* b = new vcl::TButton(owner);
    b->SetName("Button_Help");
    b->SetParent(form);
    b->SetCaption("Hilfe");
    // Position and size are copied once, so `above` must have its final place before this call.
    b->SetBounds(above->Left(), above->Top() + above->Height() + vcl::ScaleBy96(7), above->Width(),
                 above->Height());
    return b;
}

void FillAuswCombo(ui::TNbxComboBox* combo, std::string_view firstEntry, const rtl::TStringList& list) {
    combo->ClearItems();
    combo->AddItem(firstEntry);
    // List entry i lands at combo index i + 1, which lets callers read index 0 as "no
    // restriction". The object travels along as an integer.
    for (int i = 0; i < list.Count(); ++i)
        combo->AddItem(list[i], reinterpret_cast<std::intptr_t>(list.Objects(i)));
    combo->SetItemIndex(0);
}

void SetUpperCaseInput(ui::TNbxBaseEdit* edit) {
    edit->OnKeyPress = [](vcl::TObject*, char32_t& key) { key = rtl::UpperCodePoint(key); };
}

void PopupBelow(vcl::TPopupMenu* menu, vcl::TControl* below) {
    // Without a widget the point stays in the control's own coordinates.
    QPoint at(0, below->Height());
    if (QWidget* w = below->Widget()) at = w->mapToGlobal(at);
    menu->Popup(at.x(), at.y());
}

vcl::TMenuItem* AddMenuItem(vcl::TPopupMenu* menu, const std::string& name, std::string_view caption,
                            vcl::TNotifyEvent onClick) {
    auto* item = new vcl::TMenuItem(menu);
    item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    menu->Items()->Add(item);
    return item;
}

}  // namespace warehouse
