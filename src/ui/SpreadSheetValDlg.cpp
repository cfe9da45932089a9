/*
 * Builds a small modal form in code and wraps it in one call. AskSpreadSheetValue creates the
 * form, overrides the designed caption and text where it was given any, runs it modally and reads
 * the edit before the form is destroyed.
 */
#include "ui/SpreadSheetValDlg.h"

#include <memory>

#include "platform/rtl/Text.h"
#include "ui/GlyphChanger.h"

namespace ui {

TForm_SpreadSheetVal::TForm_SpreadSheetVal(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("Form_SpreadSheetVal");
    SetCaption("Wert eingeben");
    SetBorderIcons(vcl::biSystemMenu);
    SetPosition(vcl::TPosition::poScreenCenter);
    // Sizes are given for 96 dpi and scaled. At that scale the edit and the Cancel button both end
    // at 291, leaving a margin of 8.
    SetClientSize(vcl::ScaleBy96(299), vcl::ScaleBy96(70));
    SetBorderStyle(vcl::TBorderStyle::bsDialog);

    NbxE_Value = new vcl::TEdit(this);
    NbxE_Value->SetName("NbxE_Value");
    NbxE_Value->SetParent(this);
    NbxE_Value->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(8), vcl::ScaleBy96(283), vcl::ScaleBy96(22));
    vcl::TFont bold = NbxE_Value->Font();
    bold.Style = vcl::fsBold;
    NbxE_Value->SetFont(bold);

    Button_Ok = new vcl::TButton(this);
    Button_Ok->SetName("Button_Ok");
    Button_Ok->SetCaption("OK");
    // Enter triggers this button, and Escape the one marked with SetCancel.
    Button_Ok->SetDefault(true);
    Button_Ok->SetModalResult(vcl::mrOk);
    Button_Ok->SetParent(this);
    Button_Ok->SetBounds(vcl::ScaleBy96(132), vcl::ScaleBy96(38), vcl::ScaleBy96(75), vcl::ScaleBy96(25));
    Button_Cancel = new vcl::TButton(this);
    Button_Cancel->SetName("Button_Cancel");
    Button_Cancel->SetCaption("Abbrechen");
    Button_Cancel->SetCancel(true);
    Button_Cancel->SetModalResult(vcl::mrCancel);
    Button_Cancel->SetParent(this);
    Button_Cancel->SetBounds(vcl::ScaleBy96(216), vcl::ScaleBy96(38), vcl::ScaleBy96(75), vcl::ScaleBy96(25));
    SetActiveControl(NbxE_Value);
}

std::string AskSpreadSheetValue(const std::string& value, const std::string& caption) {
    std::unique_ptr<TForm_SpreadSheetVal> box(vcl::CreateForm<TForm_SpreadSheetVal>(nullptr));
    box->SetFormStyle(vcl::TFormStyle::fsStayOnTop);
    // Trim is used for the test alone; a caption that is not blank is taken over with its spaces.
    if (!rtl::Trim(caption).empty()) box->SetCaption(caption);
    if (!rtl::Trim(value).empty()) box->NbxE_Value->SetText(value);
    if (ShowModalWithGlyphs(box.get()) == vcl::mrOk) return box->NbxE_Value->Text();
    return {};
}

}  // namespace ui
