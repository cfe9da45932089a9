#pragma once
// The base class of every window: placement per window class in the control ini, user
// and client firm beside the caption, background, the suite login after the main
// window is shown, archive-year mode, key and help adjustments, the MDI child messages,
// and the ribbon hooks (alive for a window that uses the ribbon, once the launcher has
// installed the ribbon maker's factory).

#include <string>
#include <string_view>

#include "platform/vcl/Forms.h"
#include "runtime/VrTypes.h"
#include "ui/GlyphChanger.h"
#include "ui/RibbonInterface.h"

namespace ui {

// Private messages of the base window.
constexpr vcl::UINT WM_MDICHILDNOTIFY = 0x0CFD;
constexpr vcl::UINT WM_LOGIN = 0x0CFE;
constexpr vcl::UINT WM_ARCHIVYEAR = 0x0CFF;
constexpr vcl::UINT WM_OWNERNOTIFY = 0x0D00;
constexpr vcl::UINT WM_MDICHILDPARAM = 0x0D01;

// The ribbon messages.
constexpr vcl::UINT WM_RIBBON_CREATE = 0x0C68;
constexpr vcl::UINT WM_RIBBON_USERIBBONS = 0x0C69;
constexpr vcl::UINT WM_RIBBON_FILL = 0x0C6B;
constexpr vcl::UINT WM_RIBBON_SHOW = 0x0C6C;
constexpr vcl::UINT WM_RIBBON_UPDATE = 0x0C6D;
constexpr vcl::UINT WM_RIBBON_FORGET = 0x0C6E;
constexpr vcl::UINT WM_RIBBON_DATACHANGE = 0x0C6F;
constexpr vcl::UINT WM_RIBBON_RECAPTION = 0x0C70;
constexpr vcl::UINT WM_RIBBON_COLOREDICONS = 0x0C71;
constexpr vcl::UINT WM_RIBBON_GROUPWIDTH = 0x0C74;
constexpr vcl::UINT WM_RIBBON_PAGECAPTION = 0x0C75;
constexpr vcl::UINT WM_RIBBON_DOCUMENTNAME = 0x0C76;
constexpr vcl::UINT WM_RIBBON_CANCLOSE = 0x0C78;
constexpr vcl::UINT WM_RIBBON_CLOSEUP = 0x0C7A;

class TNbxMDIChildParam;

// The help file: the program's directory + "Tavk2_Hilfe.chm" (set by InitNbxForm).
constexpr const char* kHelpFileName = "Tavk2_Hilfe.chm";

class TNbxBaseForm : public vcl::TForm, public TOwnGlyphsForm {
  public:
    explicit TNbxBaseForm(vcl::TComponent* owner);
    ~TNbxBaseForm() override;
    std::string ClassName() const override { return "TNbxBaseForm"; }

    bool ShowMandant() const { return FShowMandant; }
    void SetShowMandant(bool v);
    bool DoLogin() const { return FDoLogin; }
    void SetDoLogin(bool v) { FDoLogin = v; }
    int ArchivYear() const { return FArchivYear; }
    std::string PureCaption() const { return FPureCaption; }
    std::string RibbonPageCaption() const { return FRibbonPageCaption; }
    // The handle of the window's ribbon maker (0: none) and the ribbon mode (2: the window shows a ribbon).
    vcl::HWND RibbonMaker() const { return FRibbonMaker; }
    int RibbonMode() const { return FRibbonMode; }
    void SetRibbonIcon(TNbxRibbonIcon icon) { FRibbonIcon = icon; }
    bool Closing() const { return FClosing; }
    bool ReadsWritesPlacement() const { return ReadWriteFormPos; }
    // The text beside the caption: user, client firm, " *" for 12-character keys.
    std::string MandantText() const;
    vcl::TColor MandantColor() const { return FMandantColor; }

    void SetCaption(std::string_view caption) override;
    int ShowModal() override;
    void SetMinHeight(int value);
    bool IsActiveObject(vcl::TComponent* object) const;
    TNbxRibbonPage GetRibbonPage() { return RibbonStartPage(); }
    vcl::TWinControl* DockToLMD() { return nullptr; }
    void RibbonHelpEvent(vcl::TObject* sender);

    // The ini section in "VRTEMP.INI": the class name plus the archive suffix.
    std::string IniSection;

    // Virtual operations of the base window, in their order.
    virtual void PrepareShowModal();
    virtual void SetArchivYear(int year);
    virtual void SaveMDIChildParams(const std::string& excluded);
    virtual bool RestoreMDIChildParams(const std::string& excluded);
    virtual bool UsesRibbon() { return false; }
    virtual void InitRibbonInterface(TNbxRibbonInterface* ri);
    virtual void AddRibbonActions(TNbxRibbonInterface* ri);
    virtual void AddRibbonToolBars(TNbxRibbonInterface* ri);
    virtual void AddRibbonControls(TNbxRibbonInterface* ri);
    virtual void AddRibbonExtras(TNbxRibbonInterface*) {}
    virtual void AddRibbonDataSources(TNbxRibbonInterface* ri);
    virtual void AddRibbonControl(TNbxRibbonInterface* ri, vcl::TComponent* component);
    virtual void RibbonDataChanged(int) { RequestRibbonUpdate(); }
    virtual void SetRibbonOKCaption();
    virtual void ChangeGlyphs();
    virtual TNbxRibbonPage RibbonStartPage() { return crpStandard; }
    virtual bool RibbonShowOK() { return false; }
    virtual bool CanUseThis(vcl::TComponent* component, TNbxRibbonPage& page);
    virtual void ChangeItem(TNbxRibbonIntItem* item);
    virtual void SetVisibleVersionCaption();
    virtual bool CanEnableToolBarAfterShow() { return true; }

    // The handlers bound as OnCreate, OnShow and OnClose; descendants call them first.
    virtual void FormCreate(vcl::TObject* sender);
    virtual void FormShow(vcl::TObject* sender);
    virtual void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);

    void WndProc(vcl::TMessage& message) override;

    // The ribbon caption of the OK group, a process-wide text.
    static std::string RibbonOKCaption;

  protected:
    void DoCreate() override;
    void DoShow() override;
    void DoDestroy() override;
    void DialogKey(vcl::WORD& key, vcl::TShiftState shift) override;
    // The text beside the caption takes the colour of an active or inactive title.
    void Activated(bool active) override;
    TNbxMDIChildParam* GetOwnerMDIChildParam(vcl::TForm* form);
    void DrawCaptionMandant();
    void ApplyBackground();
    bool IsMDIChild() const { return FormStyle() == vcl::TFormStyle::fsMDIChild; }
    TNbxBaseForm* OwnerBaseForm() const;

    bool FSkipVCLHook = false;
    int FRibbonMode = 0;
    std::string FPureCaption;
    bool FInRestoreMDIChildParams = false;
    bool FClientIconsFarbig = true;
    TNbxRibbonIcon FRibbonIcon = criNone;
    bool FRibbonIconsDone = false;
    bool FRibbonDataHighlight = true;
    bool FRibbonUseWindowsFrame = true;
    std::string FRibbonPageCaption;
    bool FRibbonPageCaptionUsed = false;

  private:
    int QueryRibbonMode();
    bool GetClientIconsColored();
    void ApplyRibbonMode();
    void RequestRibbonCreate();
    void RequestRibbonUpdate();
    void RequestRibbonForget();
    void HandleLogin(vcl::TMessage& m);

    bool ReadWriteFormPos = false;
    bool FShowMandant = true;
    vcl::TColor FMandantColor = vcl::clCaptionText;
    bool FDoLogin = true;
    int FArchivYear = 0;
    vcl::HWND FRibbonMaker = 0;
    bool FClosing = false;
    bool FMaximized = false;
    bool FMDIValuesRestored = false;
};

// Unit start: the help handler and the help file of the application, the number and date
// formats kept as they are at start, the runtime's hooks to the screen, the keyboard
// and the dialogs service, and the answer to a second start of the program. Unit end: the help handler
// goes and closes its help window.
void InitNbxForm();
void FinalizeNbxForm();
// A second start of the program asks this one to come forward: the main window is restored
// when minimised and shown otherwise; a modal window open over it comes to the front.
void ActivateMainWindow();

}  // namespace ui
