#pragma once
// A window whose child windows are its MDI children: it holds the stored control values of
// each child window class and hands them to the child that asks (WM_MDICHILDPARAM). The
// children stay windows of their own on the desktop. Holding Ctrl while a child opens leaves
// its controls as designed.

#include <map>
#include <memory>
#include <string>

#include "ui/NbxForm.h"
#include "ui/NbxFormParam.h"

namespace ui {

class TNbxMDIFrame : public TNbxBaseForm {
  public:
    explicit TNbxMDIFrame(vcl::TComponent* owner);
    ~TNbxMDIFrame() override;
    std::string ClassName() const override { return "TNbxMDIFrame"; }

    // The values kept for a child window class; nullptr before one was asked for.
    TNbxMDIChildParam* ChildParam(const std::string& formClass) const;
    void WndProc(vcl::TMessage& message) override;

  private:
    std::map<std::string, std::unique_ptr<TNbxMDIChildParam>> params_;
};

}  // namespace ui
