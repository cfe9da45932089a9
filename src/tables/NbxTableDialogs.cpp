// The table's side of its selection dialog: shown modally, docked into another window, and
// the probe whether a table has one.
#include <memory>

#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "tables/AuswBaseDlg.h"
#include "tables/NbxTable.h"

namespace tables {

bool TNbxLLTable::QueryDlg() {
    if (!AuswDlgClass) return false;
    std::unique_ptr<TAuswBaseDlg> dlg(AuswDlgClass(nullptr));
    if (!AuswDlgCaption.empty()) dlg->SetCaption(AuswDlgCaption);
    dlg->SetTable(this);
    return dlg->ShowModal() == vcl::mrOk;
}

vcl::TForm* TNbxLLTable::DockQueryPanel(vcl::TWinControl* dockSite, TTableEvent onAfterQuery,
                                        TTableEvent onChange) {
    if (!AuswDlgClass || !dockSite) return nullptr;
    TAuswBaseDlg* dlg = AuswDlgClass(dockSite);
    dlg->SetTable(this);
    dlg->OnAfterQuery = std::move(onAfterQuery);
    dlg->OnChange = std::move(onChange);
    dlg->EnsureCreated();
    const int needed = dlg->ClientHeight();
    if (needed > dockSite->Height()) {
        if (auto* panel = dynamic_cast<vcl::TPanel*>(dockSite->Parent())) {
            panel->SetHeight(panel->Height() + needed - dockSite->Height());
            dockSite->SetHeight(needed);
        }
    }
    vcl::Application().ProcessMessages();
    dlg->Panel_Dock->SetParent(dockSite);
    return dlg;
}

bool TNbxLLTable::SQLHasAuswDlg() {
    if (AuswDlgClass) return true;
    // The probe sets the class and takes it back, also when it throws.
    struct TReset {
        TAuswDlgClass& c;
        ~TReset() { c = nullptr; }
    } reset{AuswDlgClass};
    SQLSetAuswDlgClass();
    return static_cast<bool>(AuswDlgClass);
}

}  // namespace tables
