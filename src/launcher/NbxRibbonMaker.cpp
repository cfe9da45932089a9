/*
 * Turns ribbon messages sent to a hidden control into work on a window's ribbon. The message's
 * WParam names the window, from which the kept description and then its ribbon are looked up. A
 * create message must come before show and update, which do nothing until a ribbon exists. Show
 * empties the description and has the window fill it again by a nested message before the pages
 * are built, whereas update refreshes pages from the description as it stands.
 */
#include "launcher/NbxRibbonMaker.h"

#include <algorithm>

#include "launcher/RibbonQuickAccess.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"
#include "ui/NbxForm.h"

namespace launcher {

namespace {
// Or'ed into the window's Tag, so the other bits of the tag keep their values.
constexpr std::intptr_t kTagNoCustomFrame = 0x40000000;

vcl::TForm* FormOf(vcl::WPARAM handle) {
    return dynamic_cast<vcl::TForm*>(vcl::FindControl(static_cast<vcl::HWND>(handle)));
}

// The option object decides when there is one; otherwise the suite's yes or no becomes 2 or 0.
int RibbonMode() {
    if (runtime::VrOptions) return runtime::VrOptions->UseRibbons();
    return runtime::Suite().UseClientRibbons() ? 2 : 0;
}
}  // namespace

std::unique_ptr<TNbxRibbonMakerInterface> TNbxRibbonMakerInterface::CreateTest(vcl::TForm* form) {
    auto ri = std::make_unique<TNbxRibbonMakerInterface>(form);
    ri->FIsTest = true;
    return ri;
}

// Pointer and life token must change together, because Ribbon() trusts the pointer only while the
// token has not expired.
void TNbxRibbonMakerInterface::SetRibbon(TNbxRibbon* ribbon) {
    FRibbon = ribbon;
    life_ = ribbon ? ribbon->Life() : std::weak_ptr<void>();
}

TNbxRibbonMaker::TNbxRibbonMaker(vcl::TComponent* owner) : vcl::TWinControl(owner) {
    SetWidget(new QWidget);
    SetVisible(false);
}

TNbxRibbonMaker::~TNbxRibbonMaker() {
    FRibbonInterfaces.clear();
}

// The result stays valid while the list grows, since the list holds owning pointers, but it
// dangles once ForgetInterface drops that window.
TNbxRibbonMakerInterface* TNbxRibbonMaker::FindInterface(vcl::TForm* form, bool create) {
    if (!form) return nullptr;
    for (auto& ri : FRibbonInterfaces)
        if (ri->Form() == form) return ri.get();
    if (!create) return nullptr;
    FRibbonInterfaces.push_back(std::make_unique<TNbxRibbonMakerInterface>(form));
    return FRibbonInterfaces.back().get();
}

// Frees the description but not the ribbon, which belongs to the window. An unknown window is
// ignored.
void TNbxRibbonMaker::ForgetInterface(vcl::TForm* form) {
    auto it = std::find_if(FRibbonInterfaces.begin(), FRibbonInterfaces.end(),
                           [form](const auto& ri) { return ri->Form() == form; });
    if (it != FRibbonInterfaces.end()) FRibbonInterfaces.erase(it);
}

void TNbxRibbonMaker::WndProc(vcl::TMessage& m) {
    using namespace ui;
    vcl::TForm* form = nullptr;
    TNbxRibbon* ribbon = nullptr;
    TNbxRibbonMakerInterface* ri = nullptr;
    // Sets all three afresh and never creates a description, so ribbon is also null for an unknown
    // window.
    auto lookUp = [&] {
        form = FormOf(m.WParam);
        ri = FindInterface(form, false);
        ribbon = ri ? ri->Ribbon() : nullptr;
    };
    // Only the low seven bits count, and a number past the last page becomes the last page.
    // Messages that pass a string pointer in LParam don't use this value.
    const auto page = static_cast<TNbxRibbonPage>(
        std::clamp<int>(static_cast<int>(m.LParam & 0x7F), 0, ui::kRibbonPageCount - 1));
    switch (m.Msg) {
        case WM_RIBBON_USERIBBONS:
            m.Result = RibbonMode();
            return;
        case WM_RIBBON_CREATE: {
            form = FormOf(m.WParam);
            if (!form) return;
            // A throw-away description only asks whether the window has any group at all.
            std::unique_ptr<TNbxRibbonMakerInterface> test = TNbxRibbonMakerInterface::CreateTest(form);
            vcl::SendMessage(form->Handle(), WM_RIBBON_FILL, reinterpret_cast<vcl::WPARAM>(test.get()), 0);
            if (!test->HasGroups()) return;
            // Reached only with groups at hand, so a window without any never gets an entry in the
            // list.
            ri = FindInterface(form, true);
            if (ri->Ribbon()) return;
            auto* r = new TNbxRibbon(form);
            if (!test->UseCustomFrame()) form->SetTag(form->Tag() | kTagNoCustomFrame);
            r->SetParent(form);
            r->SetAlign(vcl::TAlign::alTop);
            r->AppMenuTag |= 0x40000000;
            r->DoInitialize("", form->Caption(), nullptr);
            ri->SetRibbon(r);
            form->AlignControls();
            return;
        }
        case WM_RIBBON_SHOW:
            lookUp();
            if (!ribbon) return;
            // Without this, each further show would add the window's groups a second time.
            ri->ClearGroups();
            vcl::SendMessage(form->Handle(), WM_RIBBON_FILL, reinterpret_cast<vcl::WPARAM>(ri), 0);
            // The window's fill may have forgotten it: look again.
            lookUp();
            if (!ribbon) return;
            ribbon->CreateClientPages(ri, form->Caption(), page);
            if (ri->HelpEvent() && !ribbon->OnHelp) {
                // The handler is copied into the lambda because the description may be forgotten
                // while the ribbon lives on. A handler set by an earlier show is kept.
                vcl::TNotifyEvent help = ri->HelpEvent();
                ribbon->OnHelp = [help, ribbon] { help(ribbon); };
            }
            if (ri->HasApplicationIcon()) {
                ribbon->AppMenuIcon = ri->ApplicationIcon();
                ribbon->Changed();
            }
            ribbon->CreateClientOptions(ri, crobMain, page);
            return;
        case WM_RIBBON_UPDATE:
            lookUp();
            if (!ribbon) return;
            ribbon->UpdateClientPages(ri, page);
            ribbon->UpdateClientOptions(ri, crobMain, page);
            return;
        case WM_RIBBON_FORGET:
            ForgetInterface(FormOf(m.WParam));
            return;
        case WM_RIBBON_GROUPWIDTH: {
            lookUp();
            const auto* name = reinterpret_cast<const std::string*>(m.LParam);
            if (!form || !name || name->empty() || !ribbon) return;
            auto* control = dynamic_cast<vcl::TControl*>(form->FindComponent(*name));
            if (!control) return;
            ribbon::TRibbonEntry* entry = nullptr;
            ribbon::TRibbonGroup* group = ribbon->FindRibbonGroupWithControl(control->Name(), &entry);
            if (!group || !entry) return;
            // A control 300 wide gives an entry of 308 and a group of 300.
            entry->Width = control->Width() + 8;
            group->Width = control->Width();
            ribbon->Changed();
            return;
        }
        case WM_RIBBON_PAGECAPTION:
            lookUp();
            if (ribbon && m.LParam)
                ribbon->UpdateClientPageCaption(*reinterpret_cast<const std::string*>(m.LParam));
            return;
        case WM_RIBBON_DOCUMENTNAME:
            lookUp();
            if (ribbon && m.LParam) ribbon->SetDocumentName(*reinterpret_cast<const std::string*>(m.LParam));
            return;
        case WM_RIBBON_CANCLOSE:
            lookUp();
            // With no ribbon nothing can object, so the answer is 1 and the window may close.
            m.Result = ribbon ? (ribbon->CanClose() ? 1 : 0) : 1;
            return;
        case WM_RIBBON_CLOSEUP:
            // Here WParam is the handle of a control, not necessarily of a window, so no
            // description is looked up.
            if (m.WParam) TNbxRibbon::CloseUp(dynamic_cast<vcl::TControl*>(vcl::FindControl(m.WParam)));
            return;
        default:
            vcl::TWinControl::WndProc(m);
    }
}

vcl::HWND CreateRibbonMaker(vcl::TForm* form) {
    if (!form || !runtime::Suite().UseClientRibbons()) return 0;
    // Ownership runs from the window to the holder to the maker, so both go with the window and
    // the caller keeps just a handle.
    auto* holder = new vcl::TForm(form);
    holder->SetVisible(false);
    auto* maker = new TNbxRibbonMaker(holder);
    maker->SetParent(holder);
    maker->SetVisible(false);
    return maker->Handle();
}

void InitNbxRibbonMaker() {
    InstallRibbonQuickAccess();
    ui::SetRibbonMakerFactory(
        [](ui::TNbxBaseForm* form) { return launcher::CreateRibbonMaker(static_cast<vcl::TForm*>(form)); });
}

// Undoes the set-up in reverse order: the factory goes first, so no new maker is made once quick
// access is removed.
void FinalizeNbxRibbonMaker() {
    ui::SetRibbonMakerFactory({});
    RemoveRibbonQuickAccess();
}

}  // namespace launcher
