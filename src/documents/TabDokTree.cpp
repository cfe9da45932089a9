// The tree of every document derived from a project or document, read from the all-years archive
// (through the archive content index) and the live register.
#include <algorithm>
#include <memory>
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

// Builds the tree of documents derived from one row. FillTreeView puts that row at the root and
// walks the growing tree, using each node's key as the scope on the reference tag to find its
// children, first in the archive and then in the live register. A last pass in record order
// collects rows that name the project but were not reached. The helpers supply the key and text of
// a node for both tables, and the visited sets keep a row from being added twice.
std::string Padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Decides, together with the row's INRA flag, whether a node also goes into the caller's raNodes
// list.
bool InvoiceRegisterKind(TAllDokTyp kind) {
    return kind == runtime::dtAng || kind == runtime::dtAB || kind == runtime::dtRng ||
           kind == runtime::dtGut || kind == runtime::dtFrei;
}

// The key of the current row of the register or of its content index.
std::string RowKeyOf(tables::TNbxTable& t) {
    // The padding gives a fixed 13 characters, one for the kind and twelve for the name, as in
    // "3RV90001     ". The result serves as both bounds of a scope on tag 2, so a key of another
    // width would not find the children.
    return rtl::UpperCase(Padded(t.GetString("ID"), 1) + Padded(t.GetString("NAME"), 12));
}

// Takes the table as a parameter so that archive rows and live rows are worded by the same rules.
std::string NodeTextOf(tables::TNbxTable& t, bool noForeignPaths) {
    const TAllDokTyp kind = DokTypOfId(t.GetString("ID"));
    const std::string typ = rtl::Trim(t.GetString("TYPUNDNR"));
    const std::string betreff = rtl::Trim(t.GetString("BETREFF"));
    switch (kind) {
        // For these kinds the text is built from the key in NAME, shown through the number mask;
        // without VrOptions the mask is empty.
        case runtime::dtNaka:
        case runtime::dteBau:
        case runtime::dteResPlan:
            return DokumentKindName(kind) +
                   runtime::DokNrKeyToDisplay(
                       rtl::Trim(t.GetString("NAME")),
                       runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(kind) : std::string());
        // A text shows its file name without folder and extension, cut to 8 characters and in
        // capitals, followed by the subject.
        case runtime::dtText: {
            std::string stem = rtl::ChangeFileExt(rtl::ExtractFileName(typ), "");
            return rtl::UpperCase(stem.substr(0, std::min<std::size_t>(8, stem.size()))) + " " + betreff;
        }
        case runtime::dteFrmd:
            // A foreign file is shown by its whole path unless the caller asks for the bare file
            // name.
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

}  // namespace

std::string TNbxDokumentTable::RowKey() {
    return RowKeyOf(*this);
}

std::string TNbxDokumentTable::TreeNodeText(bool noForeignPaths) {
    return NodeTextOf(*this, noForeignPaths);
}

// The row to start from comes out of main, while this table is moved about to find the children.
// The record number of main is entered in visited as one of this register's, so main has to be
// opened on the same file.
void TNbxDokumentTable::FillTreeView(TNbxDokumentTable& main, ui::TNbxTreeView& tree,
                                     std::vector<ui::TNbxTreeNode*>* raNodes, bool noExpand,
                                     bool noForeignPaths, bool flip) {
    // A second fill on the same row keeps where the user stood.
    int topIndex = -1, selIndex = -1;
    void* selData = nullptr;
    const std::uint32_t mainRec = main.RecNo();
    // Record number 0 does not count as a row, so two fills in a row without a current record do
    // not pass for a repeat.
    const bool sameRow = mainRec != 0 && mainRec == lastTreeRec_;
    if (sameRow) {
        // Positions and data are noted down here because Clear below does away with the nodes
        // themselves.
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
    // Names of up to 6 characters get no tree; "A1" leaves it empty, while "PV90001" with its 7
    // goes on. The tree and raNodes are cleared by then, so nothing of an earlier fill stays
    // behind.
    if (!Active() || !main.Active() || mainName.size() <= 6) return;

    SetSpeedMode(true);
    const std::uint32_t oldRec = RecNo();
    const int oldTag = GetOrder();
    const bool oldFlip = IsIndexFlipped();
    // Two sets are needed because record numbers count separately in each table: record 2 of the
    // archive is not record 2 of the register.
    std::set<std::uint32_t> visited, visitedArchive;
    // Documents of past years are read from the all-years archive through its content index.
    std::unique_ptr<TNbxArchivContentTable> archive;
    if (ArchivExists(1, true) &&
        rtl::FileExists(rtl::IncludeTrailingPathDelimiter(ArchivDir(0, true)) + ArchivName(0, true))) {
        // If the content index cannot be opened, archive is reset and the tree is drawn from the
        // live register alone.
        archive = std::make_unique<TNbxArchivContentTable>(this);
        if (!archive->IsOK() || !archive->Open())
            archive.reset();
        else
            archive->SetSpeedMode(true);
    }
    // Sets no data on the node: a number stored there is read as a record of the live register,
    // which an archive row does not have.
    auto addArchiveRow = [&](ui::TNbxTreeNode* parent) {
        ui::TNbxTreeNode* node = tree.AddChild(parent, NodeTextOf(*archive, noForeignPaths) + " (Archiv)");
        node->SetInfo(RowKeyOf(*archive));
        const TAllDokTyp kind = DokTypOfId(archive->GetString("ID"));
        node->ImageIndex = node->SelectedIndex = kind;
        visitedArchive.insert(archive->RecNo());
        if (raNodes && archive->GetLogical("INRA") && InvoiceRegisterKind(kind)) raNodes->push_back(node);
    };
    auto recData = [](std::uint32_t rec) {
        // The record number itself is packed into the pointer. It must be cast back to a number
        // and not be followed as an address.
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(rec));
    };
    auto addRow = [&](ui::TNbxTreeNode* parent) {
        ui::TNbxTreeNode* node = tree.AddChild(parent, TreeNodeText(noForeignPaths));
        node->SetInfo(RowKey());
        node->SetData(recData(RecNo()));
        const TAllDokTyp kind = DokTypOfId(GetString("ID"));
        node->ImageIndex = node->SelectedIndex = kind;
        visited.insert(RecNo());
        if (raNodes && GetLogical("INRA") && InvoiceRegisterKind(kind)) raNodes->push_back(node);
    };
    // The scopes, order and position of this table are changed from here on, so a failure has to
    // pass through the handler below before it reaches the caller.
    try {
        ui::TNbxTreeNode* root = tree.AddChild(
            nullptr, main.FieldByName("ID").DisplayText() + " " + main.FieldByName("BETREFF").Text());
        root->SetInfo(main.RowKey());
        root->SetData(recData(mainRec));
        root->ImageIndex = root->SelectedIndex = DokTypOfId(main.GetString("ID"));
        visited.insert(mainRec);

        SetOrder(2);
        // Flips only if the tag does not already run the wanted way; the archive gets the same
        // treatment so that siblings from both sources run in one direction.
        if (flip != IsIndexFlipped()) IndexFlip();
        // Nodes added meanwhile come later in tree order and are visited too.
        if (archive) {
            archive->SetOrder(2);
            if (flip != archive->IsIndexFlipped()) archive->IndexFlip();
        }
        // Example: the root 0PV90001 brings in the offer, GetNext then reaches the offer, whose
        // key 1AV90001 brings in its order confirmation and invoice, and so on down. The loop ends
        // even if two documents refer to each other, since a visited record is not added again.
        for (ui::TNbxTreeNode* node = root; node; node = ui::TNbxTreeView::GetNext(node)) {
            const std::string key = node->Info();
            if (archive) {
                archive->SetScope(key, key);
                for (archive->GoTop(); !archive->EOF_(); archive->Skip())
                    if (!visitedArchive.count(archive->RecNo())) addArchiveRow(node);
                archive->SetScope("", "");
            }
            SetScope(key, key);
            for (GoTop(); !EOF_(); Skip())
                if (!visited.count(RecNo())) addRow(node);
        }
        SetScope("", "");
        if (flip != oldFlip) IndexFlip();

        // Documents of the project whose reference document is gone.
        const std::string proj = Padded(mainName, 12);
        // The collecting node is made at the first lost row, so a tree without any does not show
        // it. It has no key and is added only after the walk, which would otherwise use it as a
        // parent.
        ui::TNbxTreeNode* lost = nullptr;
        auto lostNode = [&] {
            if (!lost) {
                lost = tree.AddChild(root, "verlorene Dokumente (gelöschtes Bezugsdokument)");
                lost->ImageIndex = lost->SelectedIndex = 30;
            }
            return lost;
        };
        if (archive) {
            archive->SetOrder(0);
            // In record order with no scope, every row is looked at. Deleted ones are sorted out
            // by hand, and visited ones already have their place in the tree.
            for (archive->GoTop(); !archive->EOF_(); archive->Skip())
                if (!visitedArchive.count(archive->RecNo()) && !archive->Engine().Deleted() &&
                    rtl::UpperCase(Padded(archive->GetString("PROJNAME"), 12)) == proj)
                    addArchiveRow(lostNode());
        }
        SetOrder(0);
        for (GoTop(); !EOF_(); Skip()) {
            // If the root is an offer, proj holds the offer's own name, so documents that name the
            // project above it are not gathered here.
            if (visited.count(RecNo()) || Engine().Deleted() ||
                rtl::UpperCase(Padded(GetString("PROJNAME"), 12)) != proj)
                continue;
            addRow(lostNode());
        }
        if (noExpand)
            root->setExpanded(true);
        else
            tree.Tree()->expandAll();
    } catch (const std::exception&) {
        // Lifts the scope before going back, since the old record may lie outside it, then hands
        // the exception on.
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
        // The record number finds the selected document again even if its position has changed.
        // Archive rows and the collecting node have no data, so for them the old position is used,
        // cut to the last node if the tree has become shorter.
        ui::TNbxTreeNode* sel = selData ? tree.NodeByData(selData) : nullptr;
        if (!sel && selIndex >= 0) sel = tree.Item(std::min(selIndex, last));
        if (sel) tree.SetSelected(sel);
    }
}

}  // namespace documents
