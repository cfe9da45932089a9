#pragma once
// The dialog in which the user chooses the commands of a ribbon's quick access toolbar, or
// builds the custom page "Benutzermenü" from groups of commands. The left tree holds what the
// ribbon offers and is not used yet, the right tree what is used, in order; every command and
// group is on one side only. After OK the ribbon takes the list the dialog gives back.

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "ui/NbxForm.h"
#include "ui/NbxTreeView.h"

namespace launcher {

// What the dialog reads of a ribbon, taken by the ribbon before the dialog opens.
struct TRibbonCustomizeCommand {
    std::string ActionName;  // an entry without named action is not offered
    std::string Caption;
    std::string Hint;
    int ImageIndex = -1;  // into the source's images
    bool Enabled = true;
    bool Large = false;    // a large button (custom page)
    bool Visible = true;   // shown on the toolbar
    bool Skip = false;     // an entry the ribbon keeps out of every list
    bool IsGroup = false;  // a toolbar entry that drops down a ribbon group (Caption)
    std::vector<TRibbonCustomizeCommand> SubCommands;
};

struct TRibbonCustomizeGroup {
    std::string Caption;
    std::vector<TRibbonCustomizeCommand> Commands;
};

struct TRibbonCustomizeTab {
    bool Visible = true;
    bool IsClientPage = false;
    bool IsCustomPage = false;
    std::vector<TRibbonCustomizeGroup> Groups;
};

struct TRibbonCustomizeAction {
    std::string Name;
    std::string Caption;
    std::string Hint;
    std::string Category;
    int Tag = 0;
    int ImageIndex = -1;
    bool Enabled = true;
    bool HasOnExecute = true;
};

struct TRibbonCustomizeSource {
    bool HasActionManager = true;
    int QATDefImageIndex = 51;
    std::vector<TRibbonCustomizeTab> Tabs;
    std::vector<TRibbonCustomizeCommand> Toolbar;
    std::vector<TRibbonCustomizeGroup> CustomPage;
    // The actions of the action manager's linked lists, and the images their indexes address.
    std::vector<TRibbonCustomizeAction> Actions;
    std::vector<QImage> Images;
};

// How a command is named in the trees: the caption in quotation marks with the first sentence
// of the hint in parentheses, or the one of them that is there.
std::string RibbonCommandDisplayText(std::string_view caption, std::string_view hint);

class TNbxBaseForm_RibbonCustomize : public ui::TNbxBaseForm {
  public:
    explicit TNbxBaseForm_RibbonCustomize(vcl::TComponent* owner);
    ~TNbxBaseForm_RibbonCustomize() override;
    std::string ClassName() const override { return "TNbxBaseForm_RibbonCustomize"; }

    // False (the dialog is not usable) without ribbon or action manager; else fills both trees.
    bool SetRibbon(const TRibbonCustomizeSource* ribbon, bool isQAP,
                   const std::vector<TRibbonCustomizeAction>* sqlActions = nullptr);
    // One line per used toolbar entry, in order.
    std::vector<std::string> GetQATActions() const;
    // The custom page: each group followed by its commands.
    std::vector<std::string> GetQAPActions() const;

    // The commands of the buttons (and of the ribbon entries that stand for them).
    void AddSelected();
    void RemoveSelected();
    void MoveSelected(bool up);
    void AddGroup();
    void EditGroup();
    void DeleteGroup();
    // Space on a right node, or a click on its box.
    void ToggleTick(ui::TNbxTreeNode* node);

    // Dragging: whether a drag may start on the node, may end on `drop`, and the drop itself.
    bool CanStartDrag(const ui::TNbxTreeView* tree, const ui::TNbxTreeNode* node) const;
    bool CanDrop(bool fromSource, const ui::TNbxTreeNode* dragged, const ui::TNbxTreeNode* drop) const;
    void Drop(bool fromSource, ui::TNbxTreeNode* dragged, ui::TNbxTreeNode* drop);

    void UpdateButtons();
    bool IsQAP() const { return FIsQAP; }
    bool IsModified() const { return FIsModified; }
    int ImageOffset() const { return FImageOffset; }
    int DefImageIndex() const { return FDefImageIndex; }
    // The right root "***".
    ui::TNbxTreeNode* UsedRoot() const;
    // A left root by its Info ("+++", "---", "===", "SQL"), nullptr when it is not there.
    ui::TNbxTreeNode* SourceRoot(std::string_view info) const;
    const std::vector<QImage>& NodeImages() const { return FImages; }

    bool UsesRibbon() override { return true; }
    // The dialog's own commands as ribbon groups.
    void AddRibbonExtras(ui::TNbxRibbonInterface* ri) override;
    void SetRibbonOKCaption() override;
    bool HandleEvent(QObject* watched, QEvent* event) override;

    ui::TNbxTreeView* NbxTV_Src = nullptr;
    vcl::TPanel* P_Src = nullptr;
    vcl::TPanel* P_SrcButtons = nullptr;
    vcl::TSpeedButton* SB_Add = nullptr;
    vcl::TSpeedButton* SB_Remove = nullptr;
    vcl::TPanel* Splitter1 = nullptr;
    vcl::TPanel* P_QAT = nullptr;
    vcl::TLabel* L_QATInfo = nullptr;
    ui::TNbxTreeView* NbxTV_QAT = nullptr;
    vcl::TPanel* P_QATButtons = nullptr;
    vcl::TSpeedButton* SB_Up = nullptr;
    vcl::TSpeedButton* SB_Down = nullptr;
    vcl::TSpeedButton* SB_GrpAdd = nullptr;
    vcl::TSpeedButton* SB_GrpEdit = nullptr;
    vcl::TSpeedButton* SB_GrpDelete = nullptr;
    vcl::TPanel* P_Buttons = nullptr;
    vcl::TBitBtn* B_OK = nullptr;
    vcl::TBitBtn* B_Cancel = nullptr;

  private:
    ui::TNbxTreeNode* NewNode(ui::TNbxTreeView* tree, ui::TNbxTreeNode* parent, std::string_view text,
                              std::string_view info, int image);
    void ShowNode(ui::TNbxTreeNode* node);
    void SetState(ui::TNbxTreeNode* node, int state);
    ui::TNbxTreeNode* AddCommandNode(ui::TNbxTreeView* tree, ui::TNbxTreeNode* parent,
                                     const TRibbonCustomizeCommand& c, bool sub);
    int CommandImage(int sourceIndex) const;
    bool IsUsed(const std::string& info) const;
    void Use(const std::string& info);
    void FillUsed(const TRibbonCustomizeSource& r);
    void FillSource(const TRibbonCustomizeSource& r, const std::vector<TRibbonCustomizeAction>* sqlActions);
    bool IsAddable(const ui::TNbxTreeNode* node) const;
    ui::TNbxTreeNode* MoveToUsed(ui::TNbxTreeNode* source, ui::TNbxTreeNode* target);
    void ReturnToSource(ui::TNbxTreeNode* node);
    ui::TNbxTreeNode* HomeGroupOf(const ui::TNbxTreeNode* node) const;
    void Changed(bool modified);
    void ArrangeButtons();
    void CloseQueryHandler(bool& canClose);

    const TRibbonCustomizeSource* FRibbon = nullptr;
    bool FIsQAP = false;
    bool FIsSrcDblClick = false;
    bool FIsQATDblClick = false;
    int FImageOffset = 0;
    int FDefImageIndex = 0;
    bool FIsModified = false;

    std::vector<QImage> FImages;
    std::vector<std::string> FUsed;
    // The ribbon group each command lives in, by the command's Info.
    std::map<std::string, std::string> FHomeGroups;
    bool FFilling = false;
    // A pressed mouse button on a tree, for the start of a drag.
    std::unique_ptr<QObject> filter_;
    ui::TNbxTreeView* FPressTree = nullptr;
    int FPressX = 0, FPressY = 0;
};

}  // namespace launcher
