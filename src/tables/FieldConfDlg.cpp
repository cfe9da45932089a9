/*
 * Lets the user set which columns a table shows, their order, labels and widths, on a working copy
 * that reaches the table only after OK. ShowFieldConfDlg fills the copy through SetColumns, runs
 * the dialog and applies what Columns() returns. The vector of settings keeps its order; each list
 * item carries an index into it, so moving a line changes only the list, and Columns() collects
 * the settings in list order. The edits belong to the selected line: ShowCurrent fills them and
 * their change handlers write back to the copy.
 */
#include "tables/FieldConfDlg.h"

#include <memory>

#include "platform/rtl/Text.h"

namespace tables {

namespace {
// Positions are given for 96 dpi and scaled here, so callers pass unscaled values. The form is
// owner and parent, so it frees the button.
vcl::TButton* NewButton(TFieldConfDlg* form, const char* name, const char* caption, int top) {
    auto* b = new vcl::TButton(form);
    b->SetName(name);
    b->SetParent(form);
    b->SetCaption(caption);
    b->SetBounds(vcl::ScaleBy96(244), vcl::ScaleBy96(top), vcl::ScaleBy96(90), vcl::ScaleBy96(25));
    return b;
}

vcl::TLabel* NewLabel(TFieldConfDlg* form, const char* caption, int left, int top) {
    auto* l = new vcl::TLabel(form);
    l->SetParent(form);
    l->SetCaption(caption);
    l->SetBounds(vcl::ScaleBy96(left), vcl::ScaleBy96(top), vcl::ScaleBy96(100), vcl::ScaleBy96(15));
    return l;
}

// A width the column lines and the selection dialogs can hold.
bool ValidWidth(const std::string& text, int& width) {
    // The number may have been stored in width even when the result is false, as with "300", so a
    // caller may use it only after true.
    return rtl::TryStrToInt(rtl::Trim(text), width) && width >= 1 && width <= 255;
}
}  // namespace

TFieldConfDlg::TFieldConfDlg(vcl::TComponent* owner) : ui::TNbxBaseForm(owner) {
    SetName("FieldConfDlg");
    SetCaption("Spalten einstellen");
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(vcl::ScaleBy96(342), vcl::ScaleBy96(330));

    List_Fields = new vcl::TCheckListBox(this);
    List_Fields->SetName("List_Fields");
    List_Fields->SetParent(this);
    List_Fields->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(8), vcl::ScaleBy96(228), vcl::ScaleBy96(260));
    List_Fields->OnClick = [this](vcl::TObject*) { ShowCurrent(); };
    // The handler is not told which line was toggled, so it takes over the checks of the whole
    // list.
    List_Fields->OnClickCheck = [this](vcl::TObject*) {
        for (int i = 0; i < List_Fields->ItemCount(); ++i)
            FColumns[static_cast<std::size_t>(List_Fields->ItemObject(i))].visible = List_Fields->Checked(i);
    };

    NewLabel(this, "Bezeichnung", 8, 274);
    Edit_Label = new vcl::TEdit(this);
    Edit_Label->SetName("Edit_Label");
    Edit_Label->SetParent(this);
    Edit_Label->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(290), vcl::ScaleBy96(160), vcl::ScaleBy96(22));
    Edit_Label->OnChange = [this](vcl::TObject*) { LabelChanged(); };
    NewLabel(this, "Breite", 176, 274);
    Edit_Width = new vcl::TEdit(this);
    Edit_Width->SetName("Edit_Width");
    Edit_Width->SetParent(this);
    Edit_Width->SetBounds(vcl::ScaleBy96(176), vcl::ScaleBy96(290), vcl::ScaleBy96(60), vcl::ScaleBy96(22));
    Edit_Width->OnChange = [this](vcl::TObject*) { WidthChanged(); };

    Button_Ok = NewButton(this, "Button_Ok", "OK", 8);
    Button_Ok->SetDefault(true);
    Button_Ok->SetModalResult(vcl::mrOk);
    Button_Cancel = NewButton(this, "Button_Cancel", "Abbruch", 40);
    Button_Cancel->SetCancel(true);
    Button_Cancel->SetModalResult(vcl::mrCancel);
    Button_Up = NewButton(this, "Button_Up", "Nach oben", 88);
    Button_Up->OnClick = [this](vcl::TObject*) { MoveCurrent(-1); };
    Button_Down = NewButton(this, "Button_Down", "Nach unten", 120);
    Button_Down->OnClick = [this](vcl::TObject*) { MoveCurrent(1); };
    Button_Standard = NewButton(this, "Button_Standard", "Standard", 168);
    Button_Standard->SetHint("Die Spalten wieder so einstellen, wie sie ausgeliefert wurden|");
    Button_Standard->OnClick = [this](vcl::TObject*) {
        // Replaces everything changed in the dialog so far, but still only in the copy: Cancel
        // afterwards leaves the table alone. Without a handler the button does nothing.
        if (OnStandard) SetColumns(OnStandard());
    };
    // There are no columns yet, so this empties and disables the edits and the two move buttons.
    ShowCurrent();
}

void TFieldConfDlg::SetColumns(std::vector<TNbxTable::TColumnSetting> columns) {
    FColumns = std::move(columns);
    List_Fields->ClearItems();
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        List_Fields->AddItem(FColumns[i].label, static_cast<std::intptr_t>(i), FColumns[i].visible);
    List_Fields->SetItemIndex(FColumns.empty() ? -1 : 0);
    ShowCurrent();
}

// With settings A and B and B moved up, the list holds the indexes 1 and 0 and the result is B, A,
// while the vector itself is still A, B.
std::vector<TNbxTable::TColumnSetting> TFieldConfDlg::Columns() const {
    std::vector<TNbxTable::TColumnSetting> out;
    for (int i = 0; i < List_Fields->ItemCount(); ++i)
        out.push_back(FColumns[static_cast<std::size_t>(List_Fields->ItemObject(i))]);
    return out;
}

// Null when no line is selected. The pointer leads into the vector, so it must not be kept across
// SetColumns.
TNbxTable::TColumnSetting* TFieldConfDlg::Current() {
    const int i = List_Fields->ItemIndex();
    if (i < 0) return nullptr;
    return &FColumns[static_cast<std::size_t>(List_Fields->ItemObject(i))];
}

void TFieldConfDlg::ShowCurrent() {
    TNbxTable::TColumnSetting* c = Current();
    // Setting the texts fires the change handlers. The flag makes them return at once, so showing
    // a line is not taken for input.
    FShowing = true;
    Edit_Label->SetText(c ? c->label : "");
    Edit_Width->SetText(c ? std::to_string(c->width) : "");
    FShowing = false;
    Edit_Label->SetEnabled(c != nullptr);
    Edit_Width->SetEnabled(c != nullptr);
    const int i = List_Fields->ItemIndex();
    Button_Up->SetEnabled(i > 0);
    Button_Down->SetEnabled(i >= 0 && i + 1 < List_Fields->ItemCount());
    // A refused width was never stored, and the edit now shows the stored one again, so OK need
    // not stay disabled.
    Button_Ok->SetEnabled(true);
}

void TFieldConfDlg::LabelChanged() {
    TNbxTable::TColumnSetting* c = Current();
    if (FShowing || !c) return;
    // An empty label would leave a blank line in the list; the field's name stands in.
    c->label = rtl::Trim(Edit_Label->Text()).empty() ? c->name : Edit_Label->Text();
    List_Fields->SetItem(List_Fields->ItemIndex(), c->label);
}

void TFieldConfDlg::WidthChanged() {
    TNbxTable::TColumnSetting* c = Current();
    if (FShowing || !c) return;
    int width = 0;
    // Each valid stage of typing is stored. Entering 300 stores 3 and then 30; the last digit
    // leaves 30 in the copy and disables OK.
    const bool ok = ValidWidth(Edit_Width->Text(), width);
    if (ok) c->width = width;
    // OK waits for a width the settings can hold.
    Button_Ok->SetEnabled(ok);
}

void TFieldConfDlg::MoveCurrent(int by) {
    // There is no range check here: ShowCurrent disables the button at either end of the list, and
    // it has to run again after each move to keep that true.
    const int i = List_Fields->ItemIndex();
    List_Fields->Move(i, i + by);
    ShowCurrent();
}

bool ShowFieldConfDlg(TNbxTable* table, const std::function<void(void*, TNbxTable*)>& onOk, void* userData) {
    if (!table) return false;
    auto dlg = std::make_unique<TFieldConfDlg>(nullptr);
    dlg->SetColumns(table->ColumnSettings());
    dlg->OnStandard = [table] { return table->StdColumnSettings(); };
    if (dlg->ShowModal() != vcl::mrOk) return false;
    // Applied before the callback runs, so the callback already finds the new settings in the
    // table.
    table->ApplyColumnSettings(dlg->Columns());
    if (onOk) onOk(userData, table);
    return true;
}

void TNbxTable::FieldConfigDlg() {
    ShowFieldConfDlg(this, OnFieldDlgOK, nullptr);
}

}  // namespace tables
