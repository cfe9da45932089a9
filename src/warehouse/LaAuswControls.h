#pragma once
// What the warehouse selection dialogs share in building their controls: the framed box of the
// filter controls, the lists with their "all" entry first, edits that take typed letters in upper
// case, the help button, and a popup menu opened below the button that asked for it.

#include <string>
#include <string_view>

#include "platform/rtl/StringList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"

namespace warehouse {

// A framed panel filling `parent` with its caption at the top left.
vcl::TPanel* MakeAuswGroupBox(vcl::TComponent* owner, vcl::TWinControl* parent, const std::string& name,
                              std::string_view caption);
// The "Hilfe" button below the base dialog's buttons.
vcl::TButton* MakeHelpButton(vcl::TComponent* owner, vcl::TWinControl* form, vcl::TControl* above);
// `list` into the combo after `firstEntry`, which is selected.
void FillAuswCombo(ui::TNbxComboBox* combo, std::string_view firstEntry, const rtl::TStringList& list);
// Letters typed into the edit are taken in upper case.
void SetUpperCaseInput(ui::TNbxBaseEdit* edit);
// Opens the menu below `below` (its left edge).
void PopupBelow(vcl::TPopupMenu* menu, vcl::TControl* below);
// A menu item under `menu` with its click.
vcl::TMenuItem* AddMenuItem(vcl::TPopupMenu* menu, const std::string& name, std::string_view caption,
                            vcl::TNotifyEvent onClick);

}  // namespace warehouse
