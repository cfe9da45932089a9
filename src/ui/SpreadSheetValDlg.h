#pragma once
// A box that asks for one value: a bold edit with OK and Cancel.

#include <string>

#include "platform/vcl/Forms.h"

namespace ui {

class TForm_SpreadSheetVal : public vcl::TForm {
  public:
    explicit TForm_SpreadSheetVal(vcl::TComponent* owner);
    std::string ClassName() const override { return "TForm_SpreadSheetVal"; }

    vcl::TEdit* NbxE_Value = nullptr;
    vcl::TButton* Button_Ok = nullptr;
    vcl::TButton* Button_Cancel = nullptr;
};

// The edited text after OK, the empty string after Cancel. A blank value or caption
// leaves the designed one.
std::string AskSpreadSheetValue(const std::string& value, const std::string& caption);

}  // namespace ui
