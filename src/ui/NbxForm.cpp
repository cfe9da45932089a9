/*
 * Gives a window its shared behaviour: remembered position, caption with user and firm,
 * background, login of the main window, saved control values of MDI children and the hand-over of
 * its commands to a ribbon. Creation reads the settings and the ribbon mode, showing restores the
 * placement, closing writes it back. Windows talk to their owner and to the ribbon maker through
 * messages answered in WndProc, whose replies are neutral defaults. FRibbonMode is shared by most
 * steps: at 2 the ribbon takes over captions and commands, so it must be settled before either is
 * touched.
 */
#include "ui/NbxForm.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/ribbon/Action.h"
#include "platform/ribbon/DataSource.h"
#include "platform/ribbon/ToolBar.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/BraskoIntf.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/SingleApp.h"
#include "runtime/SuiteContext.h"
#include "runtime/WindowHooks.h"
#include "ui/GlyphChanger.h"
#include "ui/NbxFormParam.h"
#include "ui/NbxHelpForm.h"

namespace ui {

namespace {
// The window's show command and normal rectangle as the control ini keeps them.
runtime::TFormPlacement FormPlacementOf(const vcl::TWindowPlacement& wp) {
    // The rectangle is stored as left, top, width and height, not as right and bottom, so FormShow
    // can take over the position and leave the size alone.
    runtime::TFormPlacement fp;
    fp.Show = static_cast<std::uint16_t>(wp.ShowCmd);
    fp.Left = wp.NormalPosition.Left;
    fp.Top = wp.NormalPosition.Top;
    fp.Width = wp.NormalPosition.Width();
    fp.Height = wp.NormalPosition.Height();
    return fp;
}
}  // namespace

std::string TNbxBaseForm::RibbonOKCaption;

TNbxBaseForm::TNbxBaseForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    // The window's construction shows the hourglass, as loading a window resource does.
    const vcl::TCursor saved = vcl::Screen().Cursor();
    vcl::Screen().SetCursor(vcl::crHourGlass);
    SetClientSize(688, 448);
    SetColor(vcl::clBtnFace);
    vcl::Screen().SetCursor(saved);
    // An owner that is an MDI frame makes this window its MDI child.
    if (auto* o = dynamic_cast<TNbxBaseForm*>(owner); o && o->FormStyle() == vcl::TFormStyle::fsMDIForm) {
        SetFormStyle(vcl::TFormStyle::fsMDIChild);
        FShowMandant = false;
    } else {
        FShowMandant = true;
    }
    FMandantColor = vcl::clCaptionText;
    FDoLogin = true;
    // The handlers are set in the constructor, so code that later assigns its own OnCreate, OnShow
    // or OnClose replaces the base steps unless it calls FormCreate, FormShow or FormClose itself.
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

TNbxBaseForm::~TNbxBaseForm() = default;

TNbxBaseForm* TNbxBaseForm::OwnerBaseForm() const {
    return dynamic_cast<TNbxBaseForm*>(Owner());
}

void TNbxBaseForm::DoCreate() {
    // The designed caption, as the descendant's construction left it.
    if (FPureCaption.empty()) FPureCaption = Caption();
    if (FRibbonPageCaption.empty()) FRibbonPageCaption = Caption();
    vcl::TForm::DoCreate();
    if (UsesRibbon() && FormStyle() != vcl::TFormStyle::fsMDIForm) {
        if (IsMDIChild()) {
            // Read a second time after the inherited call, so that the page title of a child
            // includes an archive suffix added by FormCreate.
            FRibbonPageCaption = Caption();
            FRibbonMode = QueryRibbonMode();
            // The inherited setter is called directly, since this class's own SetCaption would
            // send the empty text on as the page title in mode 2.
            if (FRibbonMode == 2 && FRibbonUseWindowsFrame) vcl::TForm::SetCaption("");
            ApplyRibbonMode();
        } else {
            // A window that is no child needs its own ribbon maker. The mode is asked again
            // afterwards, because FormCreate ran before the maker existed and could only get 0.
            FRibbonMaker = CreateRibbonMaker(this);
            if (FRibbonMaker) {
                FRibbonMode = QueryRibbonMode();
                ApplyRibbonMode();
            }
        }
    } else if (!UsesRibbon() && FormStyle() != vcl::TFormStyle::fsMDIForm &&
               runtime::Suite().UseClientRibbons()) {
        ChangeGlyphs();
    }
    // Runs last because the decoration depends on FRibbonMode, which the branches above have just
    // settled.
    DrawCaptionMandant();
    ApplyBackground();
}

void TNbxBaseForm::FormCreate(vcl::TObject*) {
    // The class name is the base of the ini section, so all windows of one class share a stored
    // position. It has to be set before SetArchivYear, which appends to it.
    IniSection = ClassName();
    if (TNbxBaseForm* o = OwnerBaseForm()) {
        // The owner is asked for its archive year. The default reply in WndProc is 0, so only an
        // owner that answers the message differently passes a year on.
        const vcl::LRESULT year = o->Perform(WM_ARCHIVYEAR);
        if (year > 0) SetArchivYear(static_cast<int>(year));
    }
    FClientIconsFarbig = runtime::Suite().StyleBool("Ribbon", "ClientIconsFarbig", true);
    FRibbonUseWindowsFrame = runtime::Suite().StyleBool("Ribbon", "UseWindowsFrames", true);
    if (UsesRibbon()) {
        FRibbonDataHighlight = runtime::Suite().StyleBool("Ribbon", "DataHighlight", true);
        FRibbonMode = QueryRibbonMode();
    }
}

// Gives archive windows an ini section and caption of their own. Year 2019 turns section "X" into
// "X_Archiv2019"; 1 to 9 stand for the whole archive and give "X_ArchivGesamt"; 0 or less is
// stored and changes nothing else. The suffixes are appended, so a second call with a year adds a
// second one.
void TNbxBaseForm::SetArchivYear(int year) {
    FArchivYear = year;
    if (year <= 0) return;
    if (year < 10) {
        IniSection += "_ArchivGesamt";
        SetCaption(Caption() + " (Gesamt-Archiv)");
    } else {
        IniSection += "_Archiv" + rtl::IntToStr(year);
        SetCaption(Caption() + " (Archiv " + rtl::IntToStr(year) + ")");
    }
}

// Sends the caption where the user sees it. Outside mode 2 that is the window. In mode 2 without
// the Windows frame it is the window plus the ribbon's document name; with the frame it becomes
// the ribbon's page title, and the window's own caption stays untouched unless there is no target.
void TNbxBaseForm::SetCaption(std::string_view caption) {
    if (FRibbonMode == 2) {
        if (!FRibbonUseWindowsFrame) {
            vcl::TForm::SetCaption(caption);
            if (!IsMDIChild() && FRibbonMaker) {
                const std::string text(caption);
                // The message carries the address of a local string, so it must be sent and not
                // posted: the text is gone once this block ends.
                vcl::SendMessage(FRibbonMaker, WM_RIBBON_DOCUMENTNAME, Handle(),
                                 reinterpret_cast<vcl::LPARAM>(&text));
            }
            return;
        }
        vcl::HWND target = 0;
        if (IsMDIChild() && OwnerBaseForm())
            target = OwnerBaseForm()->Handle();
        else
            target = FRibbonMaker;
        if (target) {
            // The title is kept in the member before it is sent, because InitRibbonInterface hands
            // the same member to the ribbon when its description is filled again.
            FRibbonPageCaption = std::string(caption);
            FRibbonPageCaptionUsed = true;
            vcl::SendMessage(target, WM_RIBBON_PAGECAPTION, Handle(),
                             reinterpret_cast<vcl::LPARAM>(&FRibbonPageCaption));
            return;
        }
    }
    vcl::TForm::SetCaption(caption);
}

void TNbxBaseForm::SetShowMandant(bool v) {
    FShowMandant = v;
    DrawCaptionMandant();
}

// Builds "user / firm *" from the parts that exist. User number 000 leaves the user out, an empty
// firm leaves out the slash, and the star is added only to a text that is not empty.
std::string TNbxBaseForm::MandantText() const {
    std::string text;
    if (runtime::Suite().UserNr() != "000") text = runtime::Suite().UserName();
    const std::string firm = runtime::Suite().Mandant();
    if (!firm.empty()) {
        if (!text.empty()) text += " / ";
        text += firm;
    }
    if (!text.empty() && runtime::Suite().UseDokName_12()) text += " *";
    return text;
}

void TNbxBaseForm::DrawCaptionMandant() {
    const vcl::TBorderStyle bs = BorderStyle();
    const bool frame = bs == vcl::TBorderStyle::bsSingle || bs == vcl::TBorderStyle::bsSizeable ||
                       bs == vcl::TBorderStyle::bsDialog;
    // The text is drawn only on the three frame styles listed and below ribbon mode 2. In the
    // other cases an empty decoration is set, so that an earlier text disappears.
    if (FShowMandant && FRibbonMode < 2 && frame)
        SetCaptionDecoration(MandantText());
    else
        SetCaptionDecoration("");
}

void TNbxBaseForm::ApplyBackground() {
    if (!runtime::Suite().Themed() || !Dialog()) return;
    QPalette pal = Dialog()->palette();
    const int colour = runtime::Suite().BackgroundColor();
    if (colour == -1) {
        // A small tile of the window colour with a fine pattern, repeated over the client.
        QImage tile(16, 16, QImage::Format_RGB32);
        tile.fill(vcl::ToQColor(vcl::clBtnFace));
        QPainter p(&tile);
        p.setPen(vcl::ToQColor(vcl::clBtnFace).darker(104));
        // Lines at heights 0, 4, 8 and 12 repeat without a seam, because the tile height of 16 is
        // a multiple of the step.
        for (int i = 0; i < 16; i += 4)
            p.drawLine(0, i, 15, i);
        // Painting has to be finished before the image is put into the brush.
        p.end();
        pal.setBrush(QPalette::Window, QBrush(tile));
    } else {
        pal.setColor(QPalette::Window, vcl::ToQColor(colour));
    }
    Dialog()->setPalette(pal);
    Dialog()->setAutoFillBackground(true);
}

void TNbxBaseForm::FormShow(vcl::TObject*) {
    FMaximized = false;
    if (FRibbonMode == 2 && IsModal() && !IsMDIChild() && MinHeight() > 0) SetMinHeight(MinHeight() + 117);
    const vcl::TPosition pos = Position();
    // A position is remembered only for a floating window with a section name that places itself
    // by design or by default; a centred window or an MDI child is left out. FormClose relies on
    // the same flag, so a position is written only by a window that qualified for reading one.
    ReadWriteFormPos = !IniSection.empty() && Floating() &&
                       (pos == vcl::TPosition::poDesigned || pos == vcl::TPosition::poDefaultPosOnly) &&
                       !IsMDIChild();
    if (ReadWriteFormPos) {
        vcl::TWindowPlacement wp;
        if (GetPlacement(wp)) {
            // The record starts with the current placement and is then handed to the ini for
            // reading.
            runtime::TFormPlacement fp = FormPlacementOf(wp);
            runtime::Suite().ControlIni().ReadFormPos(IniSection, fp);
            const vcl::TBorderStyle bs = BorderStyle();
            const bool sizeable =
                bs == vcl::TBorderStyle::bsSizeable || bs == vcl::TBorderStyle::bsSizeToolWin;
            vcl::TWindowPlacement apply = wp;
            // A window the user cannot resize takes over only the stored corner. Its size stays as
            // designed, so a stored size from another layout cannot cut off its controls.
            if (sizeable)
                apply.NormalPosition = vcl::Bounds(fp.Left, fp.Top, fp.Width, fp.Height);
            else
                apply.NormalPosition =
                    vcl::Bounds(fp.Left, fp.Top, wp.NormalPosition.Width(), wp.NormalPosition.Height());
            SetPlacement(apply, false);
            if (sizeable && fp.Show == vcl::SW_SHOWMAXIMIZED) {
                // In ribbon mode maximizing is only noted here; DoShow does it after the ribbon
                // has been told to show.
                if (FRibbonMode == 2)
                    FMaximized = true;
                else
                    SetWindowState(vcl::TWindowState::wsMaximized);
            }
        }
    }
    const bool hints = runtime::Suite().ShowHints();
    ForEachComponent(
        [hints](vcl::TComponent* c) {
            if (auto* ctl = dynamic_cast<vcl::TControl*>(c)) ctl->SetShowHint(hints);
        },
        true);
    // A window without a help topic takes over that of its owner, so help still opens at a fitting
    // place.
    if (HelpContext() == 0)
        if (auto* o = dynamic_cast<vcl::TForm*>(Owner())) SetHelpContext(o->HelpContext());
    if (IsMDIChild())
        if (auto* o = dynamic_cast<vcl::TWinControl*>(Owner()))
            vcl::SendMessage(o->Handle(), WM_MDICHILDNOTIFY);
    if (vcl::Application().MainForm() == this && FDoLogin) {
        // The window's timers wait for the answer to the login: no cycle runs for nobody.
        HoldTimers(true);
        // The login is posted rather than called, so that showing the window can finish before the
        // login starts.
        vcl::PostMessage(Handle(), WM_LOGIN);
    }
}

// Wraps the inherited show, which runs FormShow, and then does what needs a shown window: the
// ribbon is told first, a maximizing noted by FormShow follows, and last come the saved values of
// an MDI child.
void TNbxBaseForm::DoShow() {
    const vcl::TCursor saved = vcl::Screen().Cursor();
    vcl::Screen().SetCursor(vcl::crHourGlass);
    vcl::TForm::DoShow();
    vcl::Screen().SetCursor(saved);
    if (FRibbonMaker && !IsMDIChild()) {
        vcl::SendMessage(FRibbonMaker, WM_RIBBON_SHOW, Handle(), RibbonStartPage());
        SetVisibleVersionCaption();
    }
    if (FMaximized) SetWindowState(vcl::TWindowState::wsMaximized);
    // An MDI child opens with the values its class had when one last closed.
    if (IsMDIChild() && !FMDIValuesRestored) {
        // Set before restoring, so that showing the child again does not overwrite what the user
        // has entered since.
        FMDIValuesRestored = true;
        RestoreMDIChildParams("");
    }
}

void TNbxBaseForm::FormClose(vcl::TObject*, vcl::TCloseAction& action) {
    // The position is written while the window still has a placement to read. A failed write is
    // reported at most and never keeps the window open.
    if (ReadWriteFormPos) {
        vcl::TWindowPlacement wp;
        if (GetPlacement(wp)) {
            runtime::TFormPlacement fp = FormPlacementOf(wp);
            try {
                runtime::Suite().ControlIni().WriteFormPos(IniSection, fp);
            } catch (const runtime::EIniWriteError&) {
                // Shown by the ini file already; the window closes all the same.
            } catch (const std::exception& e) {
                vcl::ShowError(e.what());
            }
        }
    }
    if (IsMDIChild()) {
        // Values are saved before the window is freed, while its controls still exist.
        SaveMDIChildParams("");
        action = vcl::TCloseAction::caFree;
        // Posted here, while FormShow sends it: the owner handles the message only after this
        // close handler has returned.
        if (auto* o = dynamic_cast<vcl::TWinControl*>(Owner()))
            vcl::PostMessage(o->Handle(), WM_MDICHILDNOTIFY);
    }
}

void TNbxBaseForm::DoDestroy() {
    vcl::TForm::DoDestroy();
    // Comes after the inherited step, so that a destroy handler still finds the ribbon description
    // in place.
    RequestRibbonForget();
}

void TNbxBaseForm::PrepareShowModal() {
    // A modal window loses its minimize button, as the windows behind it are locked while it is
    // open.
    SetBorderIcons(BorderIcons() & ~vcl::biMinimize);
}

int TNbxBaseForm::ShowModal() {
    PrepareShowModal();
    return ShowModalWithGlyphs(this);
}

// Repeats the request up to five times, since the value read back may differ from the one asked
// for. It ends once the height is reached or a try changes nothing. Going from 300 to 417, a
// read-back of 417 ends it after one try; 350 leads to a second.
void TNbxBaseForm::SetMinHeight(int value) {
    int tries = 0;
    int last = MinHeight();
    if (last == value) return;
    while (tries < 5) {
        SetConstraints(MinWidth(), value);
        ++tries;
        const int now = MinHeight();
        if (now >= value || now == last) break;
        last = now;
    }
}

// An object counts as active in this window, or in the form at the top of its own parent chain,
// which matters for controls that sit in another window. A component that is no control can match
// only the first test.
bool TNbxBaseForm::IsActiveObject(vcl::TComponent* object) const {
    if (!object) return false;
    if (object == ActiveControl()) return true;
    auto* ctl = dynamic_cast<vcl::TControl*>(object);
    if (!ctl || !ctl->Parent()) return false;
    vcl::TControl* top = ctl;
    while (top->Parent())
        top = top->Parent();
    auto* form = dynamic_cast<vcl::TForm*>(top);
    return form && form->ActiveControl() == object;
}

void TNbxBaseForm::RibbonHelpEvent(vcl::TObject*) {
    if (HelpContext() > 0) vcl::Application().HelpContext(HelpContext());
}

void TNbxBaseForm::DialogKey(vcl::WORD& key, vcl::TShiftState shift) {
    // The arrow keys never move the focus between the controls of a window.
    if (key >= vcl::VK_LEFT && key <= vcl::VK_DOWN) {
        key = 0;
        return;
    }
    vcl::TForm::DialogKey(key, shift);
}

void TNbxBaseForm::Activated(bool active) {
    // The colour follows the state of the title bar, and the decoration is set again with each
    // change of activation.
    FMandantColor = active ? vcl::clCaptionText : vcl::clInactiveCaptionText;
    DrawCaptionMandant();
    vcl::TForm::Activated(active);
}

// Asks for the login and sets the result to 1 only on success. An exception is shown and then
// treated like a refusal. Timers are held here too, so a WM_LOGIN that does not come from FormShow
// has the same protection.
void TNbxBaseForm::HandleLogin(vcl::TMessage& m) {
    HoldTimers(true);
    bool loggedIn = false;
    try {
        loggedIn = runtime::Brasko().BraskoLogin(0, true);
    } catch (const std::exception& e) {
        // A login that failed is no login.
        vcl::Application().ShowException(e);
    }
    if (loggedIn) {
        // User and firm are known only after the login, so the caption text is set again here.
        DrawCaptionMandant();
        m.Result = 1;
        HoldTimers(false);
    } else {
        // A refused or cancelled login closes the window, for the main window the program;
        // its timers stay held until then.
        vcl::PostMessage(Handle(), vcl::WM_CLOSE);
    }
}

// The single entry for the messages between windows, owners and ribbon. A case that returns
// without the inherited call has handled the message completely; the ribbon questions get a
// neutral answer here, which a frame or ribbon window has to replace with a real one.
void TNbxBaseForm::WndProc(vcl::TMessage& m) {
    switch (m.Msg) {
        case WM_LOGIN:
            HandleLogin(m);
            return;
        case vcl::WM_CLOSE:
            // The flag is set before the inherited handling, so that close handlers running inside
            // it can already see it.
            FClosing = true;
            // Marks a closing child by setting bit 31 of its Tag and leaves the other bits alone:
            // a Tag of 5 becomes 0x80000005.
            if (IsMDIChild()) SetTag(Tag() | static_cast<std::intptr_t>(0x80000000u));
            vcl::TForm::WndProc(m);
            return;
        case vcl::WM_ENDSESSION:
            // The inherited handling comes first, so whatever it runs still sees the user as
            // logged in.
            vcl::TForm::WndProc(m);
            runtime::Suite().ClearLoggedIn();
            return;
        case WM_OWNERNOTIFY:
            if (TNbxBaseForm* o = OwnerBaseForm())
                m.Result = vcl::SendMessage(o->Handle(), WM_OWNERNOTIFY, m.WParam & 0xFF);
            return;
        case WM_MDICHILDPARAM:
            m.Result = reinterpret_cast<vcl::LRESULT>(
                GetOwnerMDIChildParam(reinterpret_cast<vcl::TForm*>(m.WParam)));
            return;
        case WM_ARCHIVYEAR:
            m.Result = 0;
            return;
        case WM_RIBBON_FILL:
            // WParam carries the interface object to fill. The order of the calls sets the order
            // in which groups are added, and InitRibbonInterface has to come first because it
            // clears the groups.
            if (UsesRibbon() && m.WParam) {
                auto* ri = reinterpret_cast<TNbxRibbonInterface*>(m.WParam);
                ri->SetIconsFarbig(GetClientIconsColored());
                InitRibbonInterface(ri);
                // A test description stops as soon as it has a group.
                if (ri->MustContinue()) AddRibbonActions(ri);
                if (ri->MustContinue()) AddRibbonToolBars(ri);
                if (ri->MustContinue()) AddRibbonControls(ri);
                if (ri->MustContinue()) AddRibbonExtras(ri);
                if (ri->MustContinue()) AddRibbonDataSources(ri);
            }
            return;
        case WM_RIBBON_DATACHANGE:
            RibbonDataChanged(static_cast<int>(m.LParam));
            return;
        case WM_RIBBON_RECAPTION:
            SetVisibleVersionCaption();
            return;
        case WM_RIBBON_COLOREDICONS:
            m.Result = 0;
            return;
        case WM_RIBBON_CANCLOSE:
            m.Result = 1;
            return;
        case WM_RIBBON_USERIBBONS:
        case WM_RIBBON_UPDATE:
        case WM_RIBBON_FORGET:
        case WM_RIBBON_PAGECAPTION:
        case WM_RIBBON_DOCUMENTNAME:
            m.Result = 0;
            return;
        default:
            vcl::TForm::WndProc(m);
    }
}

// The parameter object belongs to the owner and travels as the pointer in the message result. A
// window that is no child, or has no owner of this class, gets nullptr, which both callers check.
TNbxMDIChildParam* TNbxBaseForm::GetOwnerMDIChildParam(vcl::TForm* form) {
    if (IsMDIChild())
        if (TNbxBaseForm* o = OwnerBaseForm())
            return reinterpret_cast<TNbxMDIChildParam*>(
                vcl::SendMessage(o->Handle(), WM_MDICHILDPARAM, reinterpret_cast<vcl::WPARAM>(form)));
    return nullptr;
}

// The control values of an MDI child live in the parameters its owner hands out.
void TNbxBaseForm::SaveMDIChildParams(const std::string& excluded) {
    if (!IsMDIChild()) return;
    TNbxMDIChildParam* p = GetOwnerMDIChildParam(this);
    if (!p) return;
    // Old values are thrown away first, so a control that is no longer saved leaves nothing
    // behind.
    p->Clear();
    // Walks the components a container owns and goes down into frames, whose components belong to
    // the frame and not to the window. A component that can be saved itself is not searched
    // further.
    std::function<void(vcl::TComponent*)> collect = [&](vcl::TComponent* container) {
        for (int i = 0; i < container->ComponentCount(); ++i) {
            vcl::TComponent* c = container->Components(i);
            if (p->CanSave(c)) {
                auto param = std::make_unique<TNbxMDIComponentParam>(c, nullptr);
                // Releasing hands the parameter over to the list; an excluded one is deleted by
                // its smart pointer at the end of the block.
                if (!param->IsExluded(excluded)) p->Add(param.release());
            } else if (dynamic_cast<vcl::TFrame*>(c)) {
                collect(c);
            }
        }
    };
    collect(this);
}

// Puts the saved values back into the controls of an MDI child. Nothing is restored when the
// parameter object reports StrgPressed. The result tells whether saved values exist at all, even
// if each of them was excluded.
bool TNbxBaseForm::RestoreMDIChildParams(const std::string& excluded) {
    if (!IsMDIChild()) return false;
    TNbxMDIChildParam* p = GetOwnerMDIChildParam(this);
    if (!p || p->StrgPressed()) return false;
    FInRestoreMDIChildParams = true;
    // Clears the flag on every way out, an exception included, so the window cannot stay marked as
    // restoring.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FInRestoreMDIChildParams};
    std::function<void(vcl::TComponent*)> restore = [&](vcl::TComponent* container) {
        // Values are matched by the upper-case name of their container and the control's own name,
        // so two frames may hold controls of the same name without mixing their values. Renaming a
        // frame loses its saved values.
        const std::string owner = rtl::UpperCase(container->Name());
        for (const auto& param : p->Params()) {
            if (param->Owner != owner || param->IsExluded(excluded)) continue;
            const std::string event(rtl::Trim(param->Event));
            vcl::TComponent* caller = event.empty() ? nullptr : container->FindComponent(event);
            param->Restore(container->FindComponent(param->Name), caller);
        }
        for (int i = 0; i < container->ComponentCount() && p->ParamCount() > 0; ++i)
            if (auto* frame = dynamic_cast<vcl::TFrame*>(container->Components(i))) restore(frame);
    };
    restore(this);
    return p->ParamCount() > 0;
}

// --- Ribbon hooks ---------------------------------------------------------------------------------

int TNbxBaseForm::QueryRibbonMode() {
    if (FRibbonMaker) return static_cast<int>(vcl::SendMessage(FRibbonMaker, WM_RIBBON_USERIBBONS, Handle()));
    if (IsMDIChild())
        if (TNbxBaseForm* o = OwnerBaseForm())
            return static_cast<int>(vcl::SendMessage(o->Handle(), WM_RIBBON_USERIBBONS, Handle()));
    return 0;
}

// In mode 2 the shared caption and the glyphs are ready before the ribbon is asked to build
// itself. Below it only the glyphs change, and only if the client ribbon setting is on.
void TNbxBaseForm::ApplyRibbonMode() {
    if (FRibbonMode == 2) {
        SetRibbonOKCaption();
        ChangeGlyphs();
        RequestRibbonCreate();
    } else if (runtime::Suite().UseClientRibbons()) {
        ChangeGlyphs();
    }
}

// A child follows the owner's answer so that icons in one frame look alike; any other window uses
// the setting read in FormCreate.
bool TNbxBaseForm::GetClientIconsColored() {
    if (IsMDIChild())
        if (TNbxBaseForm* o = OwnerBaseForm())
            return vcl::SendMessage(o->Handle(), WM_RIBBON_COLOREDICONS) != 0;
    return FClientIconsFarbig;
}

void TNbxBaseForm::RequestRibbonCreate() {
    if (FRibbonMode != 2) return;
    // A window with its own maker addresses that one; otherwise the request goes to the owner. The
    // sender's handle goes along so the receiver knows which window is meant.
    if (FRibbonMaker)
        vcl::SendMessage(FRibbonMaker, WM_RIBBON_CREATE, Handle());
    else if (TNbxBaseForm* o = OwnerBaseForm())
        vcl::SendMessage(o->Handle(), WM_RIBBON_CREATE, Handle());
}

void TNbxBaseForm::RequestRibbonUpdate() {
    if (FRibbonMode != 2) return;
    if (FRibbonMaker)
        vcl::SendMessage(FRibbonMaker, WM_RIBBON_UPDATE, Handle(), RibbonStartPage());
    else if (IsMDIChild())
        if (TNbxBaseForm* o = OwnerBaseForm())
            vcl::SendMessage(o->Handle(), WM_RIBBON_UPDATE, Handle(), RibbonStartPage());
}

void TNbxBaseForm::RequestRibbonForget() {
    if (FRibbonMode != 2) return;
    // The description holds references to the window's controls: it goes before they do.
    if (FRibbonMaker)
        vcl::SendMessage(FRibbonMaker, WM_RIBBON_FORGET, Handle());
    else if (IsMDIChild())
        if (TNbxBaseForm* o = OwnerBaseForm()) vcl::SendMessage(o->Handle(), WM_RIBBON_FORGET, Handle());
}

void TNbxBaseForm::InitRibbonInterface(TNbxRibbonInterface* ri) {
    ri->ClearGroups();
    // The application icon belongs to the window that has the maker, so a child does not set it,
    // and a test description leaves it alone as well.
    if (!ri->IsTest() && FRibbonMaker && FRibbonIcon != criNone) ri->SetApplicationIcon(FRibbonIcon);
    ri->SetForm(this);
    ri->SetHelpEvent([this](vcl::TObject* s) { RibbonHelpEvent(s); });
    ri->SetPageCaption(FRibbonPageCaption);
}

void TNbxBaseForm::AddRibbonActions(TNbxRibbonInterface* ri) {
    // One group per action category and page.
    std::map<std::string, TNbxRibbonIntGroup*> groups[kRibbonPageCount];
    for (int i = 0; i < ComponentCount() && ri->MustContinue(); ++i) {
        auto* list = dynamic_cast<ribbon::TActionList*>(Components(i));
        TNbxRibbonPage listPage = RibbonStartPage();
        if (!list || !CanUseThis(list, listPage)) continue;
        for (int a = 0; a < list->ActionCount() && ri->MustContinue(); ++a) {
            ribbon::TAction* action = list->Actions(a);
            // Each action starts again from the page of its list, so a page changed for one action
            // does not carry over to the next.
            TNbxRibbonPage page = listPage;
            if (!CanUseThis(action, page)) continue;
            const std::string key = action->Category() + "***";
            auto& pageGroups = groups[page];
            auto it = pageGroups.find(key);
            if (it == pageGroups.end())
                it = pageGroups.emplace(key, ri->AddGroup(action->Category(), page, {crgfAutoRows})).first;
            if (TNbxRibbonIntItem* item = it->second->AddAction(action)) ChangeItem(item);
        }
    }
}

void TNbxBaseForm::AddRibbonToolBars(TNbxRibbonInterface* ri) {
    for (int i = 0; i < ComponentCount() && ri->MustContinue(); ++i) {
        auto* bar = dynamic_cast<ribbon::TToolBar*>(Components(i));
        TNbxRibbonPage page = RibbonStartPage();
        if (!bar || !CanUseThis(bar, page)) continue;
        ri->AddToolBar(
            page, bar, crtmAuto, {}, "",
            [this](vcl::TComponent* c, TNbxRibbonPage& p) { return CanUseThis(c, p); },
            [this](TNbxRibbonIntItem* item) { ChangeItem(item); });
        // Once its buttons are in the ribbon the bar is hidden. A test must not do this:
        // CanUseThis refuses an invisible bar, so the real filling after it would lose those
        // buttons.
        if (!ri->IsTest()) bar->SetVisible(false);
    }
}

void TNbxBaseForm::AddRibbonControls(TNbxRibbonInterface* ri) {
    for (int i = 0; i < ComponentCount() && ri->MustContinue(); ++i)
        AddRibbonControl(ri, Components(i));
}

void TNbxBaseForm::AddRibbonControl(TNbxRibbonInterface* ri, vcl::TComponent* c) {
    TNbxRibbonPage page = RibbonStartPage();
    if (!c || !CanUseThis(c, page)) return;
    const std::string cls = c->ClassName();
    // These two classes fill the ribbon themselves, so the message is passed on to them. Class
    // name and base type must both fit before the cast below is made.
    if ((cls == "TNbxPeriodenbtn" && dynamic_cast<vcl::TBitBtn*>(c)) ||
        (cls == "TNbxFTSAuswFrame" && dynamic_cast<vcl::TFrame*>(c))) {
        static_cast<vcl::TWinControl*>(c)->Perform(WM_RIBBON_FILL, reinterpret_cast<vcl::WPARAM>(ri),
                                                   RibbonStartPage() & 0x7F);
        return;
    }
    // Of the remaining components only panels with one of the known names count, compared without
    // regard to case. Renaming such a panel in a window takes its buttons out of the ribbon.
    auto* panel = dynamic_cast<vcl::TPanel*>(c);
    if (!panel) return;
    if (rtl::SameText(panel->Name(), "Panel_FTSQuery") || rtl::SameText(panel->Name(), "P_FTS"))
        ri->AddFTSPanel(panel);
    else if (rtl::SameText(panel->Name(), "Panel_Buttons"))
        ri->AddButtonPanel(
            panel, RibbonStartPage() == crpEdit, RibbonShowOK(),
            [this](vcl::TComponent* comp, TNbxRibbonPage& p) { return CanUseThis(comp, p); },
            [this](TNbxRibbonIntItem* item) { ChangeItem(item); });
}

void TNbxBaseForm::AddRibbonDataSources(TNbxRibbonInterface* ri) {
    // Data sources only accompany existing groups, so a test or an empty ribbon skips them.
    if (ri->IsTest() || !ri->HasGroups()) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        vcl::TComponent* c = Components(i);
        TNbxRibbonPage page = RibbonStartPage();
        if (c->ClassName() != "TDataSource" || !CanUseThis(c, page)) continue;
        if (auto* ds = dynamic_cast<ribbon::TDataSource*>(c)) ri->AddDataSource(this, ds);
    }
}

void TNbxBaseForm::SetRibbonOKCaption() {
    // The caption is a static member and so the same for all windows of the program.
    RibbonOKCaption = "Übernehmen";
}

void TNbxBaseForm::ChangeGlyphs() {
    // Runs once per window, although DoCreate and ApplyRibbonMode can both lead here; a second
    // pass would work on glyphs already changed.
    if (FRibbonIconsDone) return;
    FRibbonIconsDone = true;
    ChangeFormGlyphs(this, FClientIconsFarbig);
}

// The filter for all fill steps. An action needs to be visible and to have a handler, a tool
// button must also pass IsRibbonButtonUsable, and whole action lists are refused here. The page is
// a reference so that it can be redirected; this version leaves it as it is.
bool TNbxBaseForm::CanUseThis(vcl::TComponent* component, TNbxRibbonPage&) {
    if (dynamic_cast<ribbon::TActionList*>(component)) return false;
    if (auto* a = dynamic_cast<ribbon::TAction*>(component))
        return a->Visible() && static_cast<bool>(a->OnExecute);
    if (auto* tb = dynamic_cast<ribbon::TToolBar*>(component)) return tb->Visible();
    if (auto* b = dynamic_cast<ribbon::TToolButton*>(component))
        return b->Visible() && IsRibbonButtonUsable(b);
    if (auto* p = dynamic_cast<vcl::TPanel*>(component))
        return !(rtl::SameText(p->Name(), "Panel_FTSQuery") || rtl::SameText(p->Name(), "P_FTS"));
    return true;
}

void TNbxBaseForm::ChangeItem(TNbxRibbonIntItem* item) {
    vcl::TComponent* c = item->LinkedControl();
    if (!c) return;
    if (!dynamic_cast<ribbon::TToolButton*>(c) && !dynamic_cast<vcl::TButton*>(c) &&
        !dynamic_cast<vcl::TSpeedButton*>(c))
        return;
    // The name is compared in upper case and as a whole: "tb_Opt" matches TB_OPT, while "tb_Opt2"
    // stays in its group.
    const std::string name = rtl::UpperCase(c->Name());
    for (const char* option :
         {"TOOLBUTTON_OPTIONEN", "TB_OPTIONEN", "TB_OPT", "BUTTON_OPTIONEN", "B_OPTIONEN", "B_OPT"})
        if (name == option) {
            item->MoveToOptions();
            return;
        }
}

void TNbxBaseForm::SetVisibleVersionCaption() {
    // With the Windows frame the title bar shows the program version, as the window's own title
    // has gone to the ribbon page. The inherited setter is used because SetCaption would send the
    // version there too.
    if (FRibbonUseWindowsFrame && !IsMDIChild() && runtime::VrRegistry)
        vcl::TForm::SetCaption(runtime::VrRegistry->VisibleVersion());
}

// --- Unit start ------------------------------------------------------------------------------------

void InitNbxForm() {
    // The help handler first, then the help file it opens.
    InitNbxHelpForm();
    vcl::Application().SetHelpFile(rtl::ProgramDir() + kHelpFileName);
    // Qt's default locale is pinned to the one at start, so the application's number and
    // date formats do not follow a change of the system's; the program's own texts use the
    // fixed format settings of the runtime library.
    QLocale::setDefault(QLocale::system());
    // The runtime layer gets screen, Ctrl key and activation as callbacks, so it can use them
    // without depending on the user interface.
    runtime::SetScreenInfoProvider([] {
        runtime::TScreenInfo info;
        info.PixelsPerInch = vcl::Screen().PixelsPerInch();
        info.ScreenWidth = info.DesktopWidth = vcl::Screen().Width();
        info.ScreenHeight = info.DesktopHeight = vcl::Screen().Height();
        return info;
    });
    runtime::SetControlKeyProvider([] { return vcl::IsCtrlDown(); });
    runtime::SetActivateHandler(ActivateMainWindow);
}

void ActivateMainWindow() {
    vcl::TForm* main = vcl::Application().MainForm();
    if (!main) return;
    if (main->WindowState() == vcl::TWindowState::wsMinimized)
        main->SetWindowState(vcl::TWindowState::wsNormal);
    else
        main->Show();
    // A modal window the user was working in comes to the front with it.
    for (int i = vcl::Screen().FormCount() - 1; i >= 0; --i) {
        vcl::TForm* f = vcl::Screen().Forms(i);
        if (f != main && f->IsModal() && f->Showing() && f->Enabled()) {
            f->Show();
            f->Widget()->activateWindow();
            return;
        }
    }
    main->Widget()->activateWindow();
}

void FinalizeNbxForm() {
    // The handler is removed first, so that no activation request reaches a window while the rest
    // is being shut down.
    runtime::SetActivateHandler(nullptr);
    FinalizeNbxHelpForm();
}

}  // namespace ui
