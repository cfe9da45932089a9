/*
 * Builds the about box and fills it from process-wide state that outlives the individual box. The
 * program registers its version information and executable first; both sit in the static behind
 * St(), together with the detail rows. The constructor only lays out controls with placeholder
 * captions. DoCreate then records the designed size and has FillFromVersionInfo replace the
 * captions and fill the grid. After that, double clicks move between the two pages through
 * TogglePage, and Resize keeps the grid column and the OK button in place.
 */
#include "ui/About.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <memory>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/SystemProcs.h"
#include "ui/NbxSGrid.h"

namespace ui {

namespace {

struct State {
    std::optional<TVersionInfo> info;
    // Empty means the running program; FillFromVersionInfo resolves that at each opening, not when
    // the name is registered.
    std::string exe;
    bool filled = false;
    TInfoRec rows[kInfoRecCount] = {
        {"Firmenname", "CompanyName", {}},        {"Beschreibung", "FileDescription", {}},
        {"Dateiversion", "FileVersion", {}},      {"Interner Name", "InternalName", {}},
        {"Copyright", "LegalCopyright", {}},      {"Warenzeichen", "LegalTrademarks", {}},
        {"Originalname", "OriginalFilename", {}}, {"Produktname", "ProductName", {}},
        {"Produktversion", "ProductVersion", {}}, {"Kommentare", "Comments", {}},
        {"erstellt am", "LastCompiledTime", {}},
    };
};
// A function-local static is constructed at the first call, so registering version information
// works even during the static initialisation of another source file.
State& St() {
    static State s;
    return s;
}

constexpr const char* kNotAvailable = "** n/a **";

// Positions are given for 96 dpi and scaled here, so callers pass unscaled numbers. The form is
// the owner while `parent` is the notebook page the label appears on.
vcl::TLabel* MakeLabel(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name,
                       const char* caption, int left, int top) {
    auto* l = new vcl::TLabel(owner);
    l->SetName(name);
    l->SetParent(parent);
    l->SetCaption(caption);
    l->SetLeft(vcl::ScaleBy96(left));
    l->SetTop(vcl::ScaleBy96(top));
    return l;
}

}  // namespace

// The rows hold texts copied from the previous information, so they are cleared along with the
// replacement; otherwise the next box would still show the old strings.
void SetProgramVersionInfo(std::optional<TVersionInfo> info) {
    St().info = std::move(info);
    ResetAboutInfo();
}
void SetAboutExecutable(std::string file) {
    St().exe = std::move(file);
}

// Clearing `filled` alone would not be enough: row 10 is computed only while its value is empty,
// so the texts have to go as well.
void ResetAboutInfo() {
    St().filled = false;
    for (TInfoRec& r : St().rows)
        r.Value.clear();
}

TAboutBox::TAboutBox(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("AboutBox");
    SetCaption("Info");
    SetBorderIcons(0);
    SetPosition(vcl::TPosition::poMainFormCenter);
    SetClientSize(vcl::ScaleBy96(298), vcl::ScaleBy96(175));
    SetBorderStyle(vcl::TBorderStyle::bsDialog);

    P_Button = new vcl::TPanel(this);
    P_Button->SetName("P_Button");
    P_Button->SetBevelOuter(vcl::TBevelCut::bvNone);
    P_Button->SetParent(this);
    P_Button->SetHeight(vcl::ScaleBy96(41));
    P_Button->SetAlign(vcl::TAlign::alBottom);
    OKButton = new vcl::TButton(this);
    OKButton->SetName("OKButton");
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(vcl::mrOk);
    OKButton->SetParent(P_Button);
    OKButton->SetBounds(vcl::ScaleBy96(111), vcl::ScaleBy96(8), vcl::ScaleBy96(75), vcl::ScaleBy96(25));

    Notebook = new vcl::TNotebook(this);
    Notebook->SetName("Notebook");
    Notebook->SetParent(this);
    Notebook->SetAlign(vcl::TAlign::alClient);
    vcl::TCustomControl* standard = Notebook->AddPage("Standard");
    vcl::TCustomControl* details = Notebook->AddPage("Details");

    IconImage = new vcl::TImage(this);
    IconImage->SetName("IconImage");
    IconImage->SetParent(standard);
    IconImage->SetBounds(vcl::ScaleBy96(16), vcl::ScaleBy96(16), vcl::ScaleBy96(32), vcl::ScaleBy96(32));
    H = MakeLabel(this, standard, "H", "Velcon", 64, 16);
    vcl::TFont bold = H->Font();
    bold.Style = vcl::fsBold;
    bold.Size = 10;
    H->SetFont(bold);
    Label_Version = MakeLabel(this, standard, "Label_Version", "Version", 64, 48);
    L_VersNr = MakeLabel(this, standard, "L_VersNr", "- Versionsnummer -", 120, 48);
    Label_Vom = MakeLabel(this, standard, "Label_Vom", "vom", 64, 68);
    L_FileDate = MakeLabel(this, standard, "L_FileDate", "- Dateidatum -", 120, 68);
    L_Copyright = new vcl::TLabel(this);
    L_Copyright->SetName("L_Copyright");
    L_Copyright->SetParent(standard);
    // With a fixed width the text can be centred across the page: 8 units left, 282 wide, 8 left
    // over of the 298 client width.
    L_Copyright->SetAutoSize(false);
    L_Copyright->SetAlignment(vcl::TAlignment::taCenter);
    L_Copyright->SetCaption("");
    L_Copyright->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(100), vcl::ScaleBy96(282), vcl::ScaleBy96(20));

    StrG_Details = new TNbxStringGrid(this);
    StrG_Details->SetName("StrG_Details");
    StrG_Details->SetParent(details);
    StrG_Details->SetAlign(vcl::TAlign::alClient);
    StrG_Details->SetColCount(2);
    // Starts without rows and stays that way when FillFromVersionInfo returns early.
    StrG_Details->SetRowCount(0);
    StrG_Details->SetFixedRows(0);
    StrG_Details->SetFixedCols(0);
    StrG_Details->SetDefaultRowHeight(vcl::ScaleBy96(18));
    StrG_Details->SetOptions(vcl::goVertLine | vcl::goHorzLine | vcl::goThumbTracking);
    // Column 1 fills the rest of the width whenever the grid changes its size.
    StrG_Details->SetAutoReSizeCol(1);

    // These controls cover the form's area, so a double click lands on one of them rather than on
    // the form; hence the same handler on each, besides the form's own.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Notebook, P_Button, standard, details})
        c->OnDblClick = [this](vcl::TObject*) { TogglePage(); };
    OnDblClick = [this](vcl::TObject*) { TogglePage(); };
}

void TAboutBox::DoCreate() {
    vcl::TForm::DoCreate();
    // These four must be taken before FillFromVersionInfo, which computes with them, and while the
    // form still has its designed size, which TogglePage restores later.
    OrgWidth = Width();
    OrgHeight = Height();
    HeightMinusGrid = Height() - Notebook->Height();
    WidthMinusGrid = Width() - Notebook->Width();
    const QIcon appIcon = QApplication::windowIcon();
    const QIcon icon =
        appIcon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon) : appIcon;
    IconImage->SetPictureFromImage(icon.pixmap(vcl::ScaleBy96(32), vcl::ScaleBy96(32)).toImage());
    FillFromVersionInfo();
    Notebook->SetActivePage("Standard");
    SetConstraints(OrgWidth, OrgHeight, 0, 0);
}

// Works in stages that may end early. Without version information the designed captions stay;
// without a translation only title and version number are set; otherwise the strings are copied
// into the shared rows and from there into labels and grid.
void TAboutBox::FillFromVersionInfo() {
    State& s = St();
    const std::string exe = s.exe.empty() ? rtl::ProgramFileName() : s.exe;
    const rtl::TDateTime linkTime = runtime::ExeLinkTime(exe);
    const rtl::TDateTime fileDate = rtl::FileAge(exe);
    if (!s.info) return;
    const TVersionInfo& info = *s.info;

    H->SetCaption(vcl::Application().Title());
    std::string version = rtl::Format("%d.%d.%d.%d", info.Major, info.Minor, info.Release, info.Build);
    if (info.PreRelease) version += " beta";
    L_VersNr->SetCaption(version);
    if (info.Translation.empty()) return;

    // The string table is read only once; later boxes reuse the rows until ResetAboutInfo. A key
    // absent from the table leaves its row empty.
    if (!s.filled) {
        for (TInfoRec& r : s.rows) {
            auto it = info.Strings.find(r.Key);
            r.Value = it == info.Strings.end() ? std::string() : it->second;
        }
        s.filled = true;
    }
    StrG_Details->SetRowCount(kInfoRecCount);
    // The grid fills the notebook's page, which may not have been laid out yet.
    const int gridWidth = Notebook->ClientWidth() - 4;
    // The label column gets about 5/16 of the width. With a gridWidth of 294: 294 * 5 / 16 = 91,
    // less 1 gives 90, and the value column gets 294 - 90 - 1 = 203.
    const int col0 = gridWidth * 5 / 16 - 1;
    StrG_Details->SetColWidth(0, col0);
    StrG_Details->SetColWidth(1, std::max(0, gridWidth - col0 - 1));
    int widest = 0;
    for (int i = 0; i < kInfoRecCount; ++i) {
        TInfoRec& r = s.rows[i];
        if (i == 1 && !r.Value.empty()) H->SetCaption(r.Value);
        if (i == 4 && !r.Value.empty()) L_Copyright->SetCaption(rtl::Format("%s %s", r.Label, r.Value));
        // The build date comes from the string table if it has one, else from the link time. If
        // neither exists the last row is dropped and the date label shows the file date instead,
        // or nothing when that is missing too.
        if (i == 10) {
            if (r.Value.empty()) {
                if (linkTime == 0) {
                    StrG_Details->SetRowCount(kInfoRecCount - 1);
                    L_FileDate->SetCaption(fileDate > 0 ? rtl::DateToStr(fileDate) : std::string());
                    break;
                }
                r.Value = rtl::DateTimeToStr(linkTime);
            }
            L_FileDate->SetCaption(r.Value);
        }
        if (r.Value.empty()) r.Value = kNotAvailable;
        StrG_Details->SetCells(0, i, r.Label);
        StrG_Details->SetCells(1, i, r.Value);
        widest = std::max(
            widest,
            QFontMetrics(StrG_Details->Widget()->font()).horizontalAdvance(QString::fromStdString(r.Value)));
    }
    const int maxWidth = std::max(OrgWidth, widest + col0 + WidthMinusGrid + 50);
    const int maxHeight = std::max(
        OrgHeight, (StrG_Details->DefaultRowHeight() + 1) * StrG_Details->RowCount() + HeightMinusGrid + 3);
    SetConstraints(OrgWidth, OrgHeight, maxWidth, maxHeight);
}

void TAboutBox::TogglePage() {
    // The active page's name is the only record of the current view, so these strings must match
    // the ones given to AddPage.
    if (Notebook->ActivePage() == "Standard") {
        Notebook->SetActivePage("Details");
        SetBorderStyle(vcl::TBorderStyle::bsSizeable);
    } else {
        // Back in one step: no intermediate state is drawn.
        QWidget* w = Widget();
        if (w) w->setUpdatesEnabled(false);
        Notebook->SetActivePage("Standard");
        SetBorderStyle(vcl::TBorderStyle::bsSizeable);
        // The details page may have been enlarged by the user, so the size recorded in DoCreate is
        // put back before the border becomes fixed again.
        SetBounds(Left(), Top(), OrgWidth, OrgHeight);
        SetBorderStyle(vcl::TBorderStyle::bsDialog);
        // The second test covers the box being the main form itself, which cannot be centred on
        // itself.
        if (vcl::Application().MainForm() && vcl::Application().MainForm() != this)
            CenterOn(vcl::Application().MainForm());
        else
            CenterOnScreen();
        if (w) w->setUpdatesEnabled(true);
    }
}

void TAboutBox::Resize() {
    vcl::TForm::Resize();
    // The constructor sizes the form before these children exist, so a resize arriving that early
    // must end here. P_Button needs no test because it is created before OKButton.
    if (!StrG_Details || !OKButton) return;
    StrG_Details->AdjustAutoSizeColumn();
    OKButton->SetLeft((P_Button->Width() - OKButton->Width()) / 2);
}

// Each call builds a new box and destroys it on return; only the state behind St() carries over to
// the next one.
void ShowAboutBox() {
    std::unique_ptr<TAboutBox> box(vcl::CreateForm<TAboutBox>(nullptr));
    box->ShowModal();
}

}  // namespace ui
