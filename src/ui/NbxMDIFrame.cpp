/*
 * Answers a child's WM_MDICHILDPARAM message with a parameter object kept per class name, created
 * at the first request and owned by the frame.
 */
#include "ui/NbxMDIFrame.h"

#include "platform/vcl/Keys.h"

namespace ui {

TNbxMDIFrame::TNbxMDIFrame(vcl::TComponent* owner) : TNbxBaseForm(owner) {
    SetFormStyle(vcl::TFormStyle::fsMDIForm);
}

// Members are destroyed only after this body, so params_ still answers here; in the base
// destructor it would be gone.
TNbxMDIFrame::~TNbxMDIFrame() {
    // The children ask for their parameters while they close.
    DestroyComponents();
}

TNbxMDIChildParam* TNbxMDIFrame::ChildParam(const std::string& formClass) const {
    auto it = params_.find(formClass);
    return it == params_.end() ? nullptr : it->second.get();
}

void TNbxMDIFrame::WndProc(vcl::TMessage& m) {
    if (m.Msg == WM_MDICHILDPARAM && m.WParam) {
        const std::string cls = reinterpret_cast<vcl::TForm*>(m.WParam)->ClassName();
        auto& p = params_[cls];
        if (!p) p = std::make_unique<TNbxMDIChildParam>(cls);
        p->SetStrgPressed(vcl::IsCtrlDown());
        m.Result = reinterpret_cast<vcl::LRESULT>(p.get());
        return;
    }
    TNbxBaseForm::WndProc(m);
}

}  // namespace ui
