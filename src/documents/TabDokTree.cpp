// The tree of every document derived from a project or document, read from the live register.
#include <algorithm>
#include <set>

#include "documents/TabDok.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "ui/NbxTreeView.h"

#include <QTreeWidget>

namespace documents {

using runtime::TAllDokTyp;

namespace {

std::string Padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

}  // namespace

std::string TNbxDokumentTable::RowKey() {
    return rtl::UpperCase(Padded(GetString("ID"), 1) + Padded(GetString("NAME"), 12));
}

std::string TNbxDokumentTable::TreeNodeText(bool noForeignPaths) {
    const TAllDokTyp kind = DokTypOfId(GetString("ID"));
    const std::string typ = rtl::Trim(GetString("TYPUNDNR"));
    const std::string betreff = rtl::Trim(GetString("BETREFF"));
    switch (kind) {
        case runtime::dtNaka:
        case runtime::dteBau:
        case runtime::dteResPlan:
            return DokumentKindName(kind) +
                   runtime::DokNrKeyToDisplay(
                       rtl::Trim(GetString("NAME")),
                       runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(kind) : std::string());
        case runtime::dtText: {
            std::string stem = rtl::ChangeFileExt(rtl::ExtractFileName(typ), "");
            return rtl::UpperCase(stem.substr(0, std::min<std::size_t>(8, stem.size()))) + " " + betreff;
        }
        case runtime::dteFrmd:
            return (noForeignPaths ? rtl::ExtractFileName(typ) : typ) + " " + betreff;
        case runtime::dtAng:
        case runtime::dtAB:
        case runtime::dtRng:
        case runtime::dtBst:
        case runtime::dtGut:
        case runtime::dtLief:
        case runtime::dtFrei:
        case runtime::dtAufm:
        case runtime::dteVert:
        case runtime::dteAnl:
        case runtime::dteAuft:
            return typ + " " + betreff;
        default:
            return typ;
    }
}

void TNbxDokumentTable::FillTreeView(TNbxDokumentTable& main, ui::TNbxTreeView& tree,
                                     std::vector<ui::TNbxTreeNode*>* raNodes, bool noExpand,
                                     bool noForeignPaths, bool flip) {
    // A second fill on the same row keeps where the user stood.
    int topIndex = -1, selIndex = -1;
    void* selData = nullptr;
    const std::uint32_t mainRec = main.RecNo();
    const bool sameRow = mainRec != 0 && mainRec == lastTreeRec_;
    if (sameRow) {
        for (int i = 0; i < tree.Count(); ++i) {
            if (tree.Item(i) == tree.TopItem()) topIndex = i;
            if (tree.Item(i) == tree.Selected()) selIndex = i;
        }
        if (tree.Selected()) selData = tree.Selected()->Data();
    }
    lastTreeRec_ = mainRec;
    tree.Clear();
    if (raNodes) raNodes->clear();
    const std::string mainName = rtl::UpperCase(rtl::Trim(main.GetString("NAME")));
    if (!Active() || !main.Active() || mainName.size() <= 6) return;

    SetSpeedMode(true);
    const std::uint32_t oldRec = RecNo();
    const int oldTag = GetOrder();
    const bool oldFlip = IsIndexFlipped();
    std::set<std::uint32_t> visited;
    auto recData = [](std::uint32_t rec) {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(rec));
    };
    auto addRow = [&](ui::TNbxTreeNode* parent) {
        ui::TNbxTreeNode* node = tree.AddChild(parent, TreeNodeText(noForeignPaths));
        node->SetInfo(RowKey());
        node->SetData(recData(RecNo()));
        const TAllDokTyp kind = DokTypOfId(GetString("ID"));
        node->ImageIndex = node->SelectedIndex = kind;
        visited.insert(RecNo());
        if (raNodes && GetLogical("INRA") &&
            (kind == runtime::dtAng || kind == runtime::dtAB || kind == runtime::dtRng ||
             kind == runtime::dtGut || kind == runtime::dtFrei))
            raNodes->push_back(node);
    };
    try {
        ui::TNbxTreeNode* root = tree.AddChild(
            nullptr, main.FieldByName("ID").DisplayText() + " " + main.FieldByName("BETREFF").Text());
        root->SetInfo(main.RowKey());
        root->SetData(recData(mainRec));
        root->ImageIndex = root->SelectedIndex = DokTypOfId(main.GetString("ID"));
        visited.insert(mainRec);

        SetOrder(2);
        if (flip != IsIndexFlipped()) IndexFlip();
        // Nodes added meanwhile come later in tree order and are visited too.
        for (ui::TNbxTreeNode* node = root; node; node = ui::TNbxTreeView::GetNext(node)) {
            const std::string key = node->Info();
            SetScope(key, key);
            for (GoTop(); !EOF_(); Skip())
                if (!visited.count(RecNo())) addRow(node);
        }
        SetScope("", "");
        if (flip != oldFlip) IndexFlip();

        // Documents of the project whose reference document is gone.
        const std::string proj = Padded(mainName, 12);
        ui::TNbxTreeNode* lost = nullptr;
        SetOrder(0);
        for (GoTop(); !EOF_(); Skip()) {
            if (visited.count(RecNo()) || Engine().Deleted() ||
                rtl::UpperCase(Padded(GetString("PROJNAME"), 12)) != proj)
                continue;
            if (!lost) {
                lost = tree.AddChild(root, "verlorene Dokumente (gelöschtes Bezugsdokument)");
                lost->ImageIndex = lost->SelectedIndex = 30;
            }
            addRow(lost);
        }
        if (noExpand)
            root->setExpanded(true);
        else
            tree.Tree()->expandAll();
    } catch (const std::exception&) {
        SetScope("", "");
        SetOrder(oldTag);
        Go(oldRec);
        SetSpeedMode(false);
        throw;
    }
    SetOrder(oldTag);
    Go(oldRec);
    SetSpeedMode(false);

    if (sameRow) {
        const int last = tree.Count() - 1;
        if (topIndex >= 0) tree.SetTopItem(tree.Item(std::min(topIndex, last)));
        ui::TNbxTreeNode* sel = selData ? tree.NodeByData(selData) : nullptr;
        if (!sel && selIndex >= 0) sel = tree.Item(std::min(selIndex, last));
        if (sel) tree.SetSelected(sel);
    }
}

}  // namespace documents
