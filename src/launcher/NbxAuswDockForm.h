#pragma once
// A window's selection box shown on its own: the box is taken out of its window into a small
// modal dialog with OK and Cancel and put back afterwards; Cancel restores every value the
// box held. The dialog can offer to show itself when the window starts and to store or delete
// the selection as the window's default.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

namespace launcher {

// The value of one control inside the box, taken before the dialog and put back on Cancel.
class TEditUndoObj {
  public:
    explicit TEditUndoObj(vcl::TControl* control);
    void Restore() const;

    vcl::TControl* Control;
    std::variant<std::monostate, bool, int, double, std::string> Value;
    std::string ExtQuery, ExtInfo;
    bool IsFavorit = false;
};

class TForm_NbxAuswDock : public vcl::TForm {
  public:
    explicit TForm_NbxAuswDock(vcl::TComponent* owner);
    std::string ClassName() const override { return "TForm_NbxAuswDock"; }

    void B_SaveClick();
    void B_DeleteClick();

    std::string FIniSection;
    vcl::TWinControl* FAuswBox = nullptr;

    vcl::TImage* I_AuswahlDummy;
    vcl::TImage* Img_ChildOptions;
    vcl::TImage* Img_MainOptions;
    vcl::TPanel* P_Dock;
    vcl::TBitBtn* B_OK;
    vcl::TBitBtn* B_Cancel;
    vcl::TCheckBox* ChkB_ShowOnStart;
    vcl::TCheckBox* ChkB_DoStore;
    vcl::TSpeedButton* B_Delete;
    vcl::TSpeedButton* B_Save;
};

struct TAuswDockPoint {
    int x = 0, y = 0;
};

// True when the dialog was confirmed with OK. `doStore` in: offer Save and Delete; out: false.
bool ExecuteAuswahlDock(vcl::TWinControl* box, const std::string& caption, const std::string& iniSection,
                        bool* lockFlag, bool atStart, bool alwaysOnStart, bool unused,
                        TAuswDockPoint position, bool canStart, bool& doStore);
// The ribbon's call: not at start; Save and Delete offered with `canStore` and a section.
bool ExecuteAuswahlDockStore(vcl::TWinControl* box, const std::string& caption, const std::string& iniSection,
                             bool* lockFlag, bool alwaysOnStart, TAuswDockPoint position, bool canStart,
                             bool canStore);

void GetAuswahlDummyBitmap(vcl::TBitmap& bitmap);
void GetOptionsBitmap(vcl::TBitmap& bitmap, bool child);

}  // namespace launcher
