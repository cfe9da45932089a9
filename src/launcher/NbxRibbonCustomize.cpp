#include "launcher/NbxRibbonCustomize.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>
#include <array>

#include "launcher/NbxRibbonInt.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "ui/SpreadSheetValDlg.h"

namespace launcher {

namespace {

constexpr const char* kUsedRoot = "***";
constexpr const char* kCustomGroup = "$$$";
constexpr const char* kCommandsRoot = "+++";
constexpr const char* kRibbonGroup = "###";
constexpr const char* kGroupsRoot = "---";
constexpr const char* kHiddenRoot = "===";
constexpr const char* kSQLRoot = "SQL";
constexpr const char* kDragMime = "application/x-velcon-ribbon-node";

constexpr int kStateUnticked = 1;
constexpr int kStateTicked = 2;

// The dialog's own node pictures, in front of the ribbon's.
enum OwnImage { imgRoot, imgGroup, imgCommand, imgCount };

std::string Str(const ui::TNbxTreeNode* node) {
    return node ? node->Info() : std::string();
}

bool IsRoot(std::string_view info) {
    return info == kUsedRoot || info == kCommandsRoot || info == kGroupsRoot || info == kHiddenRoot ||
           info == kSQLRoot;
}
bool IsGroupLevel(std::string_view info) {
    return info == kRibbonGroup || info == kCustomGroup;
}
bool IsCommand(std::string_view info) {
    return info.size() > 1 && info[0] == 'A';
}
bool IsGroupEntry(std::string_view info) {
    return info.size() > 1 && info[0] == 'G';
}

std::string NoAmpersand(std::string_view s) {
    return rtl::Trim(rtl::StringReplace(s, "&", "", rtl::rfReplaceAll));
}

std::string Upper(std::string_view s) {
    return rtl::UpperCase(s);
}

// The hint up to its first sentence end; the usual abbreviations and an ellipsis are no end.
std::string FirstSentence(std::string_view hint) {
    static const std::array<std::string_view, 3> keep = {"z.B.", "bzw.", "..."};
    for (std::size_t i = 1; i < hint.size(); ++i) {
        if (hint[i] != '.') continue;
        bool inside = false;
        for (std::string_view abbr : keep) {
            for (std::size_t k = 0; k < abbr.size() && !inside; ++k) {
                if (abbr[k] != '.' || k > i || i - k + abbr.size() > hint.size()) continue;
                inside = rtl::SameText(hint.substr(i - k, abbr.size()), abbr);
            }
            if (inside) break;
        }
        if (inside) continue;
        return std::string(hint.substr(0, i));
    }
    return std::string(hint);
}

QImage OwnPicture(OwnImage which) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
        case imgRoot:
            p.setPen(QColor(0x9C, 0x7A, 0x2E));
            p.setBrush(QColor(0xF2, 0xCE, 0x6B));
            p.drawRect(1, 4, 13, 10);
            p.drawRect(1, 2, 6, 3);
            break;
        case imgGroup:
            p.setPen(QColor(0x3E, 0x6A, 0xAA));
            p.setBrush(QColor(0xD4, 0xE6, 0xF2));
            p.drawRect(1, 1, 6, 6);
            p.drawRect(8, 1, 6, 6);
            p.drawRect(1, 8, 13, 6);
            break;
        case imgCommand:
        default:
            p.setPen(QColor(0x59, 0x54, 0x53));
            p.setBrush(QColor(0xEC, 0xEA, 0xE8));
            p.drawRoundedRect(2, 3, 12, 10, 2, 2);
            p.drawLine(5, 8, 11, 8);
            break;
    }
    return img;
}

// The arrow and sign pictures of the dialog's buttons.
vcl::TBitmap ButtonGlyph(char kind) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3E, 0x6A, 0xAA), 2));
    switch (kind) {
        case '>':
            p.drawLine(4, 3, 11, 8);
            p.drawLine(11, 8, 4, 13);
            break;
        case '<':
            p.drawLine(11, 3, 4, 8);
            p.drawLine(4, 8, 11, 13);
            break;
        case '^':
            p.drawLine(3, 11, 8, 4);
            p.drawLine(8, 4, 13, 11);
            break;
        case 'v':
            p.drawLine(3, 5, 8, 12);
            p.drawLine(8, 12, 13, 5);
            break;
        case '+':
            p.drawLine(8, 3, 8, 13);
            p.drawLine(3, 8, 13, 8);
            break;
        case '*':
            p.drawLine(3, 13, 13, 3);
            p.drawLine(3, 13, 6, 13);
            break;
        case 'x':
            p.drawLine(4, 4, 12, 12);
            p.drawLine(12, 4, 4, 12);
            break;
    }
    p.end();
    vcl::TBitmap bmp(16, 16);
    bmp.SetImage(img);
    return bmp;
}

int IndexInParent(const QTreeWidgetItem* node) {
    return node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node));
}

}  // namespace

std::string RibbonCommandDisplayText(std::string_view caption, std::string_view hint) {
    const std::string cap = NoAmpersand(caption);
    if (hint.empty()) return "\"" + cap + "\"";
    std::string sentence = rtl::StringReplace(FirstSentence(hint), "\r\n", " ", rtl::rfReplaceAll);
    sentence = rtl::StringReplace(sentence, "\n", " ", rtl::rfReplaceAll);
    sentence = rtl::StringReplace(sentence, "\r", " ", rtl::rfReplaceAll);
    if (!cap.empty()) return rtl::Trim("\"" + cap + "\" (" + sentence + ")");
    return "\"" + sentence + "\"";
}

// The trees' mouse and drag events go to the dialog.
class RibbonCustomizeFilter : public QObject {
  public:
    explicit RibbonCustomizeFilter(TNbxBaseForm_RibbonCustomize* form) : form_(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return form_->HandleEvent(watched, event); }

  private:
    TNbxBaseForm_RibbonCustomize* form_;
};

TNbxBaseForm_RibbonCustomize::TNbxBaseForm_RibbonCustomize(vcl::TComponent* owner) : ui::TNbxBaseForm(owner) {
    SetName("NbxBaseForm_RibbonCustomize");
    SetCaption("Symbolleiste für den Schnellzugriff konfigurieren");
    SetClientSize(675, 476);
    SetPosition(vcl::TPosition::poScreenCenter);

    P_Buttons = new vcl::TPanel(this);
    P_Buttons->SetName("P_Buttons");
    P_Buttons->SetParent(this);
    P_Buttons->SetHeight(41);
    P_Buttons->SetAlign(vcl::TAlign::alBottom);
    P_Buttons->SetBevelOuter(vcl::TBevelCut::bvNone);
    B_OK = new vcl::TBitBtn(this);
    B_OK->SetName("B_OK");
    B_OK->SetParent(P_Buttons);
    B_OK->SetKind(vcl::TBitBtnKind::bkOK);
    B_OK->SetCaption("OK");
    B_OK->SetDefault(true);
    B_OK->SetModalResult(vcl::mrOk);
    B_OK->SetBounds(0, 8, 100, 25);
    B_Cancel = new vcl::TBitBtn(this);
    B_Cancel->SetName("B_Cancel");
    B_Cancel->SetParent(P_Buttons);
    B_Cancel->SetKind(vcl::TBitBtnKind::bkCancel);
    B_Cancel->SetCaption("Abbrechen");
    B_Cancel->SetCancel(true);
    B_Cancel->SetModalResult(vcl::mrCancel);
    B_Cancel->SetBounds(0, 8, 100, 25);
    P_Buttons->OnResize = [this](vcl::TObject*) { ArrangeButtons(); };

    auto speedButton = [this](vcl::TPanel* parent, const char* name, const char* hint, char glyph, int top) {
        auto* b = new vcl::TSpeedButton(this);
        b->SetName(name);
        b->SetParent(parent);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetGlyph(ButtonGlyph(glyph));
        b->SetBounds(3, top, 25, 25);
        return b;
    };

    P_Src = new vcl::TPanel(this);
    P_Src->SetName("P_Src");
    P_Src->SetParent(this);
    P_Src->SetWidth(330);
    P_Src->SetAlign(vcl::TAlign::alLeft);
    P_Src->SetBevelOuter(vcl::TBevelCut::bvNone);
    P_SrcButtons = new vcl::TPanel(this);
    P_SrcButtons->SetName("P_SrcButtons");
    P_SrcButtons->SetParent(P_Src);
    P_SrcButtons->SetWidth(31);
    P_SrcButtons->SetAlign(vcl::TAlign::alRight);
    P_SrcButtons->SetBevelOuter(vcl::TBevelCut::bvNone);
    SB_Add = speedButton(P_SrcButtons, "SB_Add", "zusätzlichen Befehl/Gruppe hinzufügen", '>', 150);
    SB_Remove = speedButton(P_SrcButtons, "SB_Remove", "verwendete Befehl/Gruppe entfernen", '<', 180);
    NbxTV_Src = new ui::TNbxTreeView(this);
    NbxTV_Src->SetName("NbxTV_Src");
    NbxTV_Src->SetParent(P_Src);
    NbxTV_Src->SetAlign(vcl::TAlign::alClient);

    Splitter1 = new vcl::TPanel(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(this);
    Splitter1->SetWidth(4);
    Splitter1->SetAlign(vcl::TAlign::alLeft);
    Splitter1->SetBevelOuter(vcl::TBevelCut::bvNone);

    P_QAT = new vcl::TPanel(this);
    P_QAT->SetName("P_QAT");
    P_QAT->SetParent(this);
    P_QAT->SetAlign(vcl::TAlign::alClient);
    P_QAT->SetBevelOuter(vcl::TBevelCut::bvNone);
    L_QATInfo = new vcl::TLabel(this);
    L_QATInfo->SetName("L_QATInfo");
    L_QATInfo->SetParent(P_QAT);
    L_QATInfo->SetHeight(20);
    L_QATInfo->SetAlign(vcl::TAlign::alTop);
    L_QATInfo->SetLayoutCenter(true);
    P_QATButtons = new vcl::TPanel(this);
    P_QATButtons->SetName("P_QATButtons");
    P_QATButtons->SetParent(P_QAT);
    P_QATButtons->SetWidth(31);
    P_QATButtons->SetAlign(vcl::TAlign::alRight);
    P_QATButtons->SetBevelOuter(vcl::TBevelCut::bvNone);
    SB_Up = speedButton(P_QATButtons, "SB_Up", "eins nach oben", '^', 120);
    SB_Down = speedButton(P_QATButtons, "SB_Down", "eins nach unten", 'v', 150);
    SB_GrpAdd = speedButton(P_QATButtons, "SB_GrpAdd", "Gruppe anlegen", '+', 200);
    SB_GrpEdit = speedButton(P_QATButtons, "SB_GrpEdit", "Gruppe bearbeiten", '*', 230);
    SB_GrpDelete = speedButton(P_QATButtons, "SB_GrpDelete", "Gruppe löschen", 'x', 260);
    NbxTV_QAT = new ui::TNbxTreeView(this);
    NbxTV_QAT->SetName("NbxTV_QAT");
    NbxTV_QAT->SetParent(P_QAT);
    NbxTV_QAT->SetAlign(vcl::TAlign::alClient);
    NbxTV_QAT->Tree()->setRootIsDecorated(false);

    SB_Add->OnClick = [this](vcl::TObject*) { AddSelected(); };
    SB_Remove->OnClick = [this](vcl::TObject*) { RemoveSelected(); };
    SB_Up->OnClick = [this](vcl::TObject*) { MoveSelected(true); };
    SB_Down->OnClick = [this](vcl::TObject*) { MoveSelected(false); };
    SB_GrpAdd->OnClick = [this](vcl::TObject*) { AddGroup(); };
    SB_GrpEdit->OnClick = [this](vcl::TObject*) { EditGroup(); };
    SB_GrpDelete->OnClick = [this](vcl::TObject*) { DeleteGroup(); };

    for (ui::TNbxTreeView* tv : {NbxTV_Src, NbxTV_QAT}) {
        QTreeWidget* tree = tv->Tree();
        tree->setExpandsOnDoubleClick(false);
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                         [this](QTreeWidgetItem*, QTreeWidgetItem*) { UpdateButtons(); });
    }
    // The box of a right node is its tick: a click on it or the space key changes it.
    QObject::connect(
        NbxTV_QAT->Tree(), &QTreeWidget::itemChanged, NbxTV_QAT->Tree(), [this](QTreeWidgetItem* item, int) {
            auto* node = static_cast<ui::TNbxTreeNode*>(item);
            if (FFilling || (node->StateIndex != kStateTicked && node->StateIndex != kStateUnticked)) return;
            const bool checked = item->checkState(0) == Qt::Checked;
            if (checked != (node->StateIndex == kStateTicked)) ToggleTick(node);
        });
    filter_ = std::make_unique<RibbonCustomizeFilter>(this);
    for (ui::TNbxTreeView* tv : {NbxTV_Src, NbxTV_QAT}) {
        tv->Tree()->viewport()->installEventFilter(filter_.get());
        tv->Tree()->viewport()->setAcceptDrops(true);
    }

    OnCloseQuery = [this](vcl::TObject*, bool& canClose) { CloseQueryHandler(canClose); };

    for (int i = 0; i < imgCount; ++i)
        FImages.push_back(OwnPicture(static_cast<OwnImage>(i)));
    FImageOffset = imgCount;
    FDefImageIndex = FImageOffset + 51;
    ArrangeButtons();
}

TNbxBaseForm_RibbonCustomize::~TNbxBaseForm_RibbonCustomize() {
    for (ui::TNbxTreeView* tv : {NbxTV_Src, NbxTV_QAT})
        if (tv && tv->Tree()) tv->Tree()->viewport()->removeEventFilter(filter_.get());
}

void TNbxBaseForm_RibbonCustomize::ArrangeButtons() {
    B_Cancel->SetLeft(P_Buttons->ClientWidth() / 2 + 4);
    B_OK->SetLeft(B_Cancel->Left() - B_OK->Width() - 8);
}

// --- Nodes -----------------------------------------------------------------------------------

ui::TNbxTreeNode* TNbxBaseForm_RibbonCustomize::NewNode(ui::TNbxTreeView* tree, ui::TNbxTreeNode* parent,
                                                        std::string_view text, std::string_view info,
                                                        int image) {
    ui::TNbxTreeNode* node = tree->AddChild(parent, text);
    node->SetInfo(info);
    node->ImageIndex = image;
    node->SelectedIndex = image;
    ShowNode(node);
    return node;
}

void TNbxBaseForm_RibbonCustomize::ShowNode(ui::TNbxTreeNode* node) {
    const bool was = FFilling;
    FFilling = true;
    const std::string info = node->Info();
    QFont font = node->font(0);
    font.setBold(IsRoot(info) || IsGroupLevel(info));
    node->setFont(0, font);
    const int img = node->ImageIndex >= 0 && node->ImageIndex < static_cast<int>(FImages.size())
                        ? node->ImageIndex
                        : (IsRoot(info)                               ? imgRoot
                           : IsGroupLevel(info) || IsGroupEntry(info) ? imgGroup
                                                                      : imgCommand);
    node->setIcon(0, QIcon(QPixmap::fromImage(FImages[static_cast<std::size_t>(img)])));
    if (node->StateIndex == kStateTicked || node->StateIndex == kStateUnticked) {
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, node->StateIndex == kStateTicked ? Qt::Checked : Qt::Unchecked);
    } else {
        node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
        node->setData(0, Qt::CheckStateRole, QVariant());
    }
    FFilling = was;
}

void TNbxBaseForm_RibbonCustomize::SetState(ui::TNbxTreeNode* node, int state) {
    node->StateIndex = state;
    ShowNode(node);
}

int TNbxBaseForm_RibbonCustomize::CommandImage(int sourceIndex) const {
    if (sourceIndex < 0 || !FRibbon || sourceIndex >= static_cast<int>(FRibbon->Images.size()))
        return FDefImageIndex;
    return sourceIndex + FImageOffset;
}

ui::TNbxTreeNode* TNbxBaseForm_RibbonCustomize::AddCommandNode(ui::TNbxTreeView* tree,
                                                               ui::TNbxTreeNode* parent,
                                                               const TRibbonCustomizeCommand& c, bool sub) {
    const std::string text =
        std::string(sub ? "   Befehl " : "Befehl ") + RibbonCommandDisplayText(c.Caption, c.Hint);
    return NewNode(tree, parent, text, "A" + c.ActionName, CommandImage(c.ImageIndex));
}

bool TNbxBaseForm_RibbonCustomize::IsUsed(const std::string& info) const {
    return std::find(FUsed.begin(), FUsed.end(), Upper(info)) != FUsed.end();
}
void TNbxBaseForm_RibbonCustomize::Use(const std::string& info) {
    FUsed.push_back(Upper(info));
}

ui::TNbxTreeNode* TNbxBaseForm_RibbonCustomize::UsedRoot() const {
    return static_cast<ui::TNbxTreeNode*>(NbxTV_QAT->Tree()->topLevelItem(0));
}

ui::TNbxTreeNode* TNbxBaseForm_RibbonCustomize::SourceRoot(std::string_view info) const {
    QTreeWidget* tree = NbxTV_Src->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        auto* n = static_cast<ui::TNbxTreeNode*>(tree->topLevelItem(i));
        if (n->Info() == info) return n;
    }
    return nullptr;
}

// --- Filling ---------------------------------------------------------------------------------

bool TNbxBaseForm_RibbonCustomize::SetRibbon(const TRibbonCustomizeSource* ribbon, bool isQAP,
                                             const std::vector<TRibbonCustomizeAction>* sqlActions) {
    if (!ribbon || !ribbon->HasActionManager) return false;
    FRibbon = ribbon;
    FIsQAP = isQAP;
    FFilling = true;
    FImages.resize(static_cast<std::size_t>(FImageOffset));
    for (const QImage& img : ribbon->Images)
        FImages.push_back(img);
    FDefImageIndex = FImageOffset + ribbon->QATDefImageIndex;
    if (isQAP) SetCaption("Benutzerdefinierte Registerkarte anpassen");
    L_QATInfo->SetCaption(isQAP ? "    Häkchen aktiviert: großer Button, nicht aktiviert: kleiner Button"
                                : "    Häkchen aktiviert: Befehl ist sichtbar");
    SB_GrpAdd->SetVisible(isQAP);
    SB_GrpEdit->SetVisible(isQAP);
    SB_GrpDelete->SetVisible(isQAP);
    NbxTV_Src->Clear();
    NbxTV_QAT->Clear();
    FUsed.clear();
    FHomeGroups.clear();
    FIsModified = false;

    FillUsed(*ribbon);
    FillSource(*ribbon, sqlActions);

    FFilling = false;
    NbxTV_QAT->Tree()->expandAll();
    NbxTV_Src->Tree()->collapseAll();
    for (int i = 0; i < NbxTV_Src->Tree()->topLevelItemCount(); ++i)
        NbxTV_Src->Tree()->topLevelItem(i)->setExpanded(true);
    NbxTV_Src->SetSelected(NbxTV_Src->GetFirstNode());
    NbxTV_QAT->SetSelected(NbxTV_QAT->GetFirstNode());
    UpdateButtons();
    return true;
}

void TNbxBaseForm_RibbonCustomize::FillUsed(const TRibbonCustomizeSource& r) {
    ui::TNbxTreeNode* root = NewNode(NbxTV_QAT, nullptr, "verwendete Gruppen/Befehle", kUsedRoot, imgRoot);
    if (FIsQAP) {
        for (const TRibbonCustomizeGroup& g : r.CustomPage) {
            ui::TNbxTreeNode* group = NewNode(NbxTV_QAT, root, g.Caption, kCustomGroup, imgGroup);
            for (const TRibbonCustomizeCommand& c : g.Commands) {
                if (c.ActionName.empty() || c.Skip) continue;
                ui::TNbxTreeNode* node = AddCommandNode(NbxTV_QAT, group, c, false);
                SetState(node, c.Large ? kStateTicked : kStateUnticked);
                Use(node->Info());
            }
        }
        return;
    }
    for (const TRibbonCustomizeCommand& c : r.Toolbar) {
        if (c.Skip) continue;
        ui::TNbxTreeNode* node = nullptr;
        if (c.IsGroup) {
            const std::string caption = NoAmpersand(c.Caption);
            if (caption.empty()) continue;
            node = NewNode(NbxTV_QAT, root, "Gruppe \"" + caption + "\"", "G" + caption,
                           c.ImageIndex >= 0 ? CommandImage(c.ImageIndex) : FDefImageIndex);
        } else {
            if (c.ActionName.empty()) continue;
            node = AddCommandNode(NbxTV_QAT, root, c, false);
        }
        SetState(node, c.Visible ? kStateTicked : kStateUnticked);
        Use(node->Info());
    }
}

void TNbxBaseForm_RibbonCustomize::FillSource(const TRibbonCustomizeSource& r,
                                              const std::vector<TRibbonCustomizeAction>* sqlActions) {
    auto eligible = [](const TRibbonCustomizeTab& t) {
        return t.Visible && !t.IsClientPage && !t.IsCustomPage;
    };
    ui::TNbxTreeNode* commands = NewNode(NbxTV_Src, nullptr, "zusätzliche Befehle", kCommandsRoot, imgRoot);
    for (const TRibbonCustomizeTab& tab : r.Tabs) {
        if (!eligible(tab)) continue;
        for (const TRibbonCustomizeGroup& g : tab.Groups) {
            const std::string caption = NoAmpersand(g.Caption);
            if (caption.empty()) continue;
            ui::TNbxTreeNode* group = NewNode(NbxTV_Src, commands, caption, kRibbonGroup, imgGroup);
            for (const TRibbonCustomizeCommand& c : g.Commands) {
                if (c.ActionName.empty()) continue;
                const std::string info = "A" + c.ActionName;
                FHomeGroups.emplace(Upper(info), caption);
                ui::TNbxTreeNode* parent = group;
                if (c.Enabled && !IsUsed(info)) {
                    parent = AddCommandNode(NbxTV_Src, group, c, false);
                    Use(info);
                }
                for (const TRibbonCustomizeCommand& s : c.SubCommands) {
                    if (s.ActionName.empty()) continue;
                    const std::string subInfo = "A" + s.ActionName;
                    FHomeGroups.emplace(Upper(subInfo), caption);
                    if (!s.Enabled || IsUsed(subInfo)) continue;
                    AddCommandNode(NbxTV_Src, parent, s, true);
                    Use(subInfo);
                }
            }
        }
    }
    if (!FIsQAP) {
        ui::TNbxTreeNode* groups = NewNode(NbxTV_Src, nullptr, "zusätzliche Gruppen", kGroupsRoot, imgRoot);
        for (const TRibbonCustomizeTab& tab : r.Tabs) {
            if (!eligible(tab)) continue;
            for (const TRibbonCustomizeGroup& g : tab.Groups) {
                const std::string caption = NoAmpersand(g.Caption);
                if (caption.empty() || IsUsed("G" + caption)) continue;
                const int image = !g.Commands.empty() && g.Commands[0].ImageIndex >= 0
                                      ? CommandImage(g.Commands[0].ImageIndex)
                                      : FDefImageIndex;
                NewNode(NbxTV_Src, groups, "Gruppe \"" + caption + "\"", "G" + caption, image);
                Use("G" + caption);
            }
        }
    }
    ui::TNbxTreeNode* hidden = NewNode(NbxTV_Src, nullptr, "versteckte Befehle", kHiddenRoot, imgRoot);
    for (const TRibbonCustomizeAction& a : r.Actions) {
        const std::string info = "A" + a.Name;
        if (a.Name.empty() || a.Tag != 0 || a.Caption.empty() || Upper(a.Category) == "HIDDEN" ||
            IsUsed(info))
            continue;
        TRibbonCustomizeCommand c;
        c.ActionName = a.Name;
        c.Caption = a.Caption;
        c.Hint = a.Hint;
        c.ImageIndex = a.ImageIndex;
        AddCommandNode(NbxTV_Src, hidden, c, false);
        Use(info);
    }
    if (sqlActions && (sqlActions->size() > 1 || (sqlActions->size() == 1 && sqlActions->front().Enabled))) {
        ui::TNbxTreeNode* sql = NewNode(NbxTV_Src, nullptr, "SQL-Auswertungen", kSQLRoot, imgRoot);
        for (const TRibbonCustomizeAction& a : *sqlActions) {
            const std::string info = "A" + a.Name;
            if (!a.HasOnExecute || a.Name.empty() || IsUsed(info)) continue;
            TRibbonCustomizeCommand c;
            c.ActionName = a.Name;
            c.Caption = a.Caption;
            c.Hint = a.Hint;
            c.ImageIndex = a.ImageIndex;
            AddCommandNode(NbxTV_Src, sql, c, false);
            Use(info);
        }
    }
}

// --- Lists -----------------------------------------------------------------------------------

std::vector<std::string> TNbxBaseForm_RibbonCustomize::GetQATActions() const {
    std::vector<std::string> out;
    ui::TNbxTreeNode* root = UsedRoot();
    if (!root) return out;
    for (int i = 0; i < root->Count(); ++i) {
        const ui::TNbxTreeNode* n = root->Item(i);
        const std::string info = n->Info();
        if (info.empty()) continue;
        out.push_back(info.substr(0, 1) + std::to_string(n->StateIndex - 1) + "0000" + info.substr(1));
    }
    return out;
}

std::vector<std::string> TNbxBaseForm_RibbonCustomize::GetQAPActions() const {
    std::vector<std::string> out;
    ui::TNbxTreeNode* root = UsedRoot();
    if (!root) return out;
    auto command = [&](const ui::TNbxTreeNode* n) {
        const std::string info = n->Info();
        if (IsCommand(info))
            out.push_back(info.substr(0, 1) + "1" + std::to_string(n->StateIndex - 1) + "000" +
                          info.substr(1));
    };
    for (int i = 0; i < root->Count(); ++i) {
        const ui::TNbxTreeNode* n = root->Item(i);
        if (n->Info() == kCustomGroup) {
            out.push_back("G10000" + rtl::StringReplace(n->Text(), ";", ",", rtl::rfReplaceAll));
            for (int k = 0; k < n->Count(); ++k)
                command(n->Item(k));
        } else {
            command(n);
        }
    }
    return out;
}

// --- Adding and removing ---------------------------------------------------------------------

bool TNbxBaseForm_RibbonCustomize::IsAddable(const ui::TNbxTreeNode* node) const {
    if (!node || node->treeWidget() != NbxTV_Src->Tree()) return false;
    const std::string info = node->Info();
    if (!IsCommand(info) && !IsGroupEntry(info)) return false;
    const ui::TNbxTreeNode* p = node->Parent();
    if (!p) return false;
    if (IsRoot(Str(p)) || Str(p) == kRibbonGroup) return true;
    // A sub-command, below its command in a ribbon group.
    return p->Parent() && Str(p->Parent()) == kRibbonGroup;
}

// The "###" group a left node belongs to, nullptr for the other roots.
ui::TNbxTreeNode* TNbxBaseForm_RibbonCustomize::HomeGroupOf(const ui::TNbxTreeNode* node) const {
    for (ui::TNbxTreeNode* p = node ? node->Parent() : nullptr; p; p = p->Parent())
        if (Str(p) == kRibbonGroup) return p;
    return nullptr;
}

ui::TNbxTreeNode* TNbxBaseForm_RibbonCustomize::MoveToUsed(ui::TNbxTreeNode* source,
                                                           ui::TNbxTreeNode* target) {
    ui::TNbxTreeNode* root = UsedRoot();
    QTreeWidgetItem* parent = root;
    int index = root->childCount();
    if (!FIsQAP) {
        if (target == root) {
            index = 0;
        } else if (target && target->parent()) {
            parent = target->parent();
            index = IndexInParent(target) + 1;
        }
    } else {
        if (!target) target = NbxTV_QAT->Selected();
        if (!target) target = root;
        if (target != root) {
            if (Str(target) == kCustomGroup) {
                parent = target;
                index = 0;
            } else {
                parent = target->parent();
                index = IndexInParent(target) + 1;
            }
        } else {
            const ui::TNbxTreeNode* home = HomeGroupOf(source);
            const std::string caption = home ? home->Text() : std::string();
            ui::TNbxTreeNode* group = nullptr;
            for (int i = 0; i < root->Count() && !group; ++i)
                if (Str(root->Item(i)) == kCustomGroup && root->Item(i)->Text() == caption)
                    group = root->Item(i);
            if (!group) {
                std::string answer = ui::AskSpreadSheetValue(caption, "Bezeichnung der neuen Gruppe");
                answer = rtl::StringReplace(rtl::Trim(answer), ";", ",", rtl::rfReplaceAll);
                if (answer.empty()) return nullptr;
                group = NewNode(NbxTV_QAT, root, answer, kCustomGroup, imgGroup);
            }
            parent = group;
            index = 0;
        }
    }
    auto* node = new ui::TNbxTreeNode;
    node->SetText(source->Text());
    node->SetInfo(source->Info());
    node->ImageIndex = source->ImageIndex;
    node->SelectedIndex = source->SelectedIndex;
    node->StateIndex = FIsQAP && source->ImageIndex == FDefImageIndex ? kStateUnticked : kStateTicked;
    {
        const bool was = FFilling;
        FFilling = true;
        parent->insertChild(index, node);
        FFilling = was;
    }
    ShowNode(node);
    parent->setExpanded(true);
    // Sub-commands stay on the left, in the command's group.
    if (QTreeWidgetItem* sp = source->parent()) {
        const int at = sp->indexOfChild(source);
        QList<QTreeWidgetItem*> children = source->takeChildren();
        sp->insertChildren(at + 1, children);
    }
    delete source;
    NbxTV_QAT->SetSelected(node);
    return node;
}

void TNbxBaseForm_RibbonCustomize::AddSelected() {
    ui::TNbxTreeNode* source = NbxTV_Src->Selected();
    if (!IsAddable(source)) return;
    ui::TNbxTreeNode* target = NbxTV_QAT->Selected();
    if (MoveToUsed(source, FIsQAP ? nullptr : target)) Changed(true);
    UpdateButtons();
}

void TNbxBaseForm_RibbonCustomize::ReturnToSource(ui::TNbxTreeNode* node) {
    const std::string info = node->Info();
    ui::TNbxTreeNode* home = nullptr;
    if (IsGroupEntry(info)) {
        home = SourceRoot(kGroupsRoot);
    } else {
        auto it = FHomeGroups.find(Upper(info));
        if (it != FHomeGroups.end()) {
            ui::TNbxTreeNode* commands = SourceRoot(kCommandsRoot);
            for (int i = 0; commands && i < commands->Count() && !home; ++i)
                if (Str(commands->Item(i)) == kRibbonGroup && commands->Item(i)->Text() == it->second)
                    home = commands->Item(i);
        }
        if (!home) home = SourceRoot(kHiddenRoot);
    }
    if (!home) home = NewNode(NbxTV_Src, nullptr, "versteckte Befehle", kHiddenRoot, imgRoot);
    ui::TNbxTreeNode* back = NewNode(NbxTV_Src, home, node->Text(), info, node->ImageIndex);
    home->setExpanded(true);
    delete node;
    NbxTV_Src->SetSelected(back);
}

void TNbxBaseForm_RibbonCustomize::RemoveSelected() {
    ui::TNbxTreeNode* node = NbxTV_QAT->Selected();
    if (!node || !node->Parent()) return;
    const std::string parentInfo = Str(node->Parent());
    if (parentInfo != kUsedRoot && parentInfo != kCustomGroup) return;
    if (Str(node) == kCustomGroup) {
        DeleteGroup();
        return;
    }
    ReturnToSource(node);
    Changed(true);
    UpdateButtons();
}

void TNbxBaseForm_RibbonCustomize::DeleteGroup() {
    ui::TNbxTreeNode* group = NbxTV_QAT->Selected();
    if (!group || Str(group) != kCustomGroup) return;
    if (!vcl::Confirm("Gruppe " + group->Text() + " entfernen?")) return;
    while (group->Count() > 0)
        ReturnToSource(group->Item(0));
    delete group;
    Changed(true);
    UpdateButtons();
}

// --- Moving, groups, ticks -------------------------------------------------------------------

void TNbxBaseForm_RibbonCustomize::MoveSelected(bool up) {
    ui::TNbxTreeNode* node = NbxTV_QAT->Selected();
    if (!node || !node->parent()) return;
    QTreeWidgetItem* parent = node->parent();
    const int i = parent->indexOfChild(node);
    const int to = up ? i - 1 : i + 1;
    if (to < 0 || to >= parent->childCount()) return;
    const bool expanded = node->isExpanded();
    FFilling = true;
    parent->takeChild(i);
    parent->insertChild(to, node);
    FFilling = false;
    ShowNode(node);
    node->setExpanded(expanded);
    NbxTV_QAT->SetSelected(node);
    Changed(true);
    UpdateButtons();
}

void TNbxBaseForm_RibbonCustomize::AddGroup() {
    if (!FIsQAP) return;
    std::string caption = ui::AskSpreadSheetValue("", "Bezeichnung der neuen Gruppe");
    caption = rtl::StringReplace(rtl::Trim(caption), ";", ",", rtl::rfReplaceAll);
    if (caption.empty()) return;
    ui::TNbxTreeNode* group = NewNode(NbxTV_QAT, UsedRoot(), caption, kCustomGroup, imgGroup);
    NbxTV_QAT->SetSelected(group);
    Changed(true);
    UpdateButtons();
}

void TNbxBaseForm_RibbonCustomize::EditGroup() {
    ui::TNbxTreeNode* group = NbxTV_QAT->Selected();
    if (!group || Str(group) != kCustomGroup) return;
    std::string caption = ui::AskSpreadSheetValue(group->Text(), "Bezeichnung der Gruppe");
    caption = rtl::StringReplace(rtl::Trim(caption), ";", ",", rtl::rfReplaceAll);
    if (caption.empty()) return;
    group->SetText(caption);
    Changed(true);
    UpdateButtons();
}

void TNbxBaseForm_RibbonCustomize::ToggleTick(ui::TNbxTreeNode* node) {
    if (!node || (node->StateIndex != kStateTicked && node->StateIndex != kStateUnticked)) return;
    SetState(node, node->StateIndex == kStateTicked ? kStateUnticked : kStateTicked);
    Changed(true);
    UpdateButtons();
}

// --- Dragging --------------------------------------------------------------------------------

bool TNbxBaseForm_RibbonCustomize::CanStartDrag(const ui::TNbxTreeView* tree,
                                                const ui::TNbxTreeNode* node) const {
    if (!node) return false;
    const std::string info = node->Info();
    if (IsRoot(info) || info == kRibbonGroup) return false;
    return !(tree == NbxTV_Src ? FIsSrcDblClick : FIsQATDblClick);
}

bool TNbxBaseForm_RibbonCustomize::CanDrop(bool fromSource, const ui::TNbxTreeNode* dragged,
                                           const ui::TNbxTreeNode* drop) const {
    // From the left, a drop anywhere adds the selected node.
    if (fromSource) return NbxTV_Src->Selected() != nullptr;
    if (!dragged || !drop || dragged == drop) return false;
    const ui::TNbxTreeNode* root = UsedRoot();
    if (FIsQAP && drop == root) return false;
    // A group of the custom page stays at the top level, where the page's list has its groups.
    if (Str(dragged) == kCustomGroup) {
        while (drop && drop->Parent() && drop->Parent() != root)
            drop = drop->Parent();
        if (!drop || drop == root || drop == dragged) return false;
        return !(dragged->parent() == drop->parent() && IndexInParent(dragged) == IndexInParent(drop) + 1);
    }
    for (const ui::TNbxTreeNode* p = drop; p; p = p->Parent())
        if (p == dragged) return false;
    const bool intoDrop = (!FIsQAP && drop == root) || (FIsQAP && Str(drop) == kCustomGroup);
    if (intoDrop) return drop->Count() == 0 || drop->Item(0) != dragged;
    if (!drop->parent()) return false;
    return !(dragged->parent() == drop->parent() && IndexInParent(dragged) == IndexInParent(drop) + 1);
}

void TNbxBaseForm_RibbonCustomize::Drop(bool fromSource, ui::TNbxTreeNode* dragged, ui::TNbxTreeNode* drop) {
    if (!CanDrop(fromSource, dragged, drop)) return;
    if (fromSource) {
        ui::TNbxTreeNode* source = NbxTV_Src->Selected();
        if (IsAddable(source) && MoveToUsed(source, drop)) Changed(true);
        UpdateButtons();
        return;
    }
    ui::TNbxTreeNode* root = UsedRoot();
    if (Str(dragged) == kCustomGroup)
        while (drop->Parent() && drop->Parent() != root)
            drop = drop->Parent();
    const bool expanded = dragged->isExpanded();
    FFilling = true;
    dragged->parent()->removeChild(dragged);
    const bool intoDrop =
        Str(dragged) != kCustomGroup && ((!FIsQAP && drop == root) || (FIsQAP && Str(drop) == kCustomGroup));
    if (intoDrop)
        drop->insertChild(0, dragged);
    else
        drop->parent()->insertChild(IndexInParent(drop) + 1, dragged);
    FFilling = false;
    ShowNode(dragged);
    dragged->setExpanded(expanded);
    NbxTV_QAT->SetSelected(dragged);
    Changed(true);
    UpdateButtons();
}

bool TNbxBaseForm_RibbonCustomize::HandleEvent(QObject* watched, QEvent* event) {
    ui::TNbxTreeView* tv = nullptr;
    for (ui::TNbxTreeView* t : {NbxTV_Src, NbxTV_QAT})
        if (t && t->Tree() && watched == t->Tree()->viewport()) tv = t;
    if (!tv) return ui::TNbxBaseForm::HandleEvent(watched, event);
    QTreeWidget* tree = tv->Tree();
    bool& dblClick = tv == NbxTV_Src ? FIsSrcDblClick : FIsQATDblClick;
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            dblClick = true;
            return false;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            FPressTree = me->button() == Qt::LeftButton ? tv : nullptr;
            FPressX = me->position().toPoint().x();
            FPressY = me->position().toPoint().y();
            return false;
        }
        case QEvent::MouseButtonRelease:
            FPressTree = nullptr;
            dblClick = false;
            return false;
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (FPressTree != tv || !(me->buttons() & Qt::LeftButton)) return false;
            const QPoint at = me->position().toPoint();
            if (std::abs(at.x() - FPressX) + std::abs(at.y() - FPressY) < 5) return false;
            auto* node = static_cast<ui::TNbxTreeNode*>(tree->itemAt(FPressX, FPressY));
            FPressTree = nullptr;
            if (!CanStartDrag(tv, node)) return false;
            tv->SetSelected(node);
            auto* drag = new QDrag(tree);
            auto* mime = new QMimeData;
            mime->setData(kDragMime, tv == NbxTV_Src ? "src" : "qat");
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* de = static_cast<QDragMoveEvent*>(event);
            if (!de->mimeData()->hasFormat(kDragMime) || tv != NbxTV_QAT) {
                de->ignore();
                return true;
            }
            const bool fromSource = de->mimeData()->data(kDragMime) == "src";
            auto* drop = static_cast<ui::TNbxTreeNode*>(tree->itemAt(de->position().toPoint()));
            if (CanDrop(fromSource, fromSource ? nullptr : NbxTV_QAT->Selected(), drop))
                de->acceptProposedAction();
            else
                de->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(event);
            if (tv == NbxTV_QAT && de->mimeData()->hasFormat(kDragMime)) {
                const bool fromSource = de->mimeData()->data(kDragMime) == "src";
                auto* drop = static_cast<ui::TNbxTreeNode*>(tree->itemAt(de->position().toPoint()));
                Drop(fromSource, fromSource ? nullptr : NbxTV_QAT->Selected(), drop);
                de->acceptProposedAction();
            }
            return true;
        }
        default:
            return false;
    }
}

// --- State -----------------------------------------------------------------------------------

void TNbxBaseForm_RibbonCustomize::Changed(bool modified) {
    // Every change of the lists counts, removing as well: leaving without OK must not lose it
    // unasked.
    if (modified) FIsModified = true;
}

void TNbxBaseForm_RibbonCustomize::UpdateButtons() {
    if (FFilling) return;
    SB_Add->SetEnabled(IsAddable(NbxTV_Src->Selected()));
    ui::TNbxTreeNode* sel = NbxTV_QAT->Selected();
    const std::string parentInfo = sel && sel->Parent() ? Str(sel->Parent()) : std::string();
    const bool removable = parentInfo == kUsedRoot || parentInfo == kCustomGroup;
    SB_Remove->SetEnabled(removable);
    const int i = removable ? IndexInParent(sel) : -1;
    SB_Up->SetEnabled(removable && i > 0);
    SB_Down->SetEnabled(removable && i + 1 < sel->parent()->childCount());
    const bool group = sel && Str(sel) == kCustomGroup;
    SB_GrpEdit->SetEnabled(group);
    SB_GrpDelete->SetEnabled(group);
    // The ribbon's commands follow the buttons.
    RibbonDataChanged(0);
}

void TNbxBaseForm_RibbonCustomize::CloseQueryHandler(bool& canClose) {
    if (ModalResult() == vcl::mrOk || !FIsModified) return;
    const int answer = vcl::GetDialogs().MessageBox("Möchten Sie die Änderungen speichern?", "Frage",
                                                    vcl::MB_YESNOCANCEL | vcl::MB_ICONQUESTION);
    if (answer == vcl::IDYES)
        SetModalResult(vcl::mrOk);
    else if (answer != vcl::IDNO)
        canClose = false;
}

void TNbxBaseForm_RibbonCustomize::AddRibbonExtras(ui::TNbxRibbonInterface* uri) {
    auto* ri = dynamic_cast<TNbxRibbonInterface*>(uri);
    if (!ri) return;
    const TNbxRibbonItemFlags large{crisLarge, crisMaximizedGlyph};
    TNbxRibbonIntGroup* g = ri->AddGroup("", crpStandard, {});
    // Fixed captions, not special ones: those would enable the command only while the button's
    // own caption is the same.
    g->AddButton(B_OK, large, "Sichern", 1);
    g->AddButton(B_Cancel, large, "Ungültig", 2);
    if (!ri->MustContinue()) return;
    g = ri->AddGroup("Übernehmen", crpStandard, {crgfAutoRows});
    g->AddButton(SB_Add, large, "Hinzufügen", 62);
    g->AddButton(SB_Remove, large, "Entfernen", 23);
    g = ri->AddGroup("Bewegen", crpStandard, {crgfAutoRows});
    g->AddButton(SB_Up, {}, "Nach oben", 59);
    g->AddButton(SB_Down, {}, "Nach unten", 60);
    if (!FIsQAP) return;
    g = ri->AddGroup("Gruppen", crpStandard, {crgfAutoRows});
    g->AddButton(SB_GrpAdd, {}, "Gruppe hinzufügen", 3);
    g->AddButton(SB_GrpEdit, {}, "Gruppe bearbeiten", 4);
    g->AddButton(SB_GrpDelete, {}, "Gruppe löschen", 5);
}

void TNbxBaseForm_RibbonCustomize::SetRibbonOKCaption() {
    ui::TNbxBaseForm::SetRibbonOKCaption();
    // The ribbon carries these commands.
    P_SrcButtons->SetVisible(false);
    P_QATButtons->SetVisible(false);
    P_Buttons->SetVisible(false);
}

}  // namespace launcher
