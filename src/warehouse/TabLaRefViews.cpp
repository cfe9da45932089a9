// The views of the group table: the group tree, the member grid, the groups of one article in a
// list box, and the marks of the groups that hold an article.

#include <QTreeWidget>
#include <algorithm>
#include <cstdint>

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/ListBox.h"
#include "platform/xbase/Table.h"
#include "runtime/Rounding.h"
#include "runtime/TextHelpers.h"
#include "tables/SrvProcs.h"
#include "tables/TableMessages.h"
#include "ui/NbxSGrid.h"
#include "ui/NbxTreeView.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaPos.h"
#include "warehouse/TabLaRef.h"
#include "warehouse/TabLaSum.h"

namespace warehouse {

namespace {

// Packs a record number into the pointer a tree node carries as data. The pointer is a plain
// number and must not be dereferenced; storing and looking up both go through here, so NodeByData
// compares like with like.
void* RecordData(std::uint32_t recNo) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(recNo));
}

// Text, Info, record number and the kind's image of the group row the table stands on.
void SetGroupNode(tables::TNbxTable& t, ui::TNbxTreeNode& node) {
    // Each field is read from the table's current row, so the table must not move between finding
    // the row and this call.
    node.SetText(rtl::Trim(t.GetString("KURZTEXT")));
    // Prefix and number stay untrimmed, because Info doubles as a key: FillTreeView uses it as the
    // scope of the node's children, and UpdateTreeView finds a parent by it.
    node.SetInfo(rtl::UpperCase(t.GetString("PRFX") + t.GetString("NR")));
    node.SetData(RecordData(t.RecNo()));
    const int image = LaGroupKindIndex(rtl::Trim(t.GetString("TYP")));
    node.ImageIndex = image;
    // The same image for both states keeps the icon from changing when the node is selected.
    node.SelectedIndex = image;
}

// Compares without regard to case but not by locale, so a text beginning with an umlaut sorts
// behind Z. Texts that differ only in case count as equal.
bool TextBefore(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
}

// Sorts the children of `parent` (the top level for nullptr) by their text; their own children
// go with them.
void SortSiblings(QTreeWidget& tree, QTreeWidgetItem* parent) {
    // The items are taken out of the widget before sorting and put back afterwards. Taking index 0
    // each time keeps the present order in the list.
    QList<QTreeWidgetItem*> items = parent ? parent->takeChildren() : [&] {
        QList<QTreeWidgetItem*> top;
        while (tree.topLevelItemCount() > 0)
            top.push_back(tree.takeTopLevelItem(0));
        return top;
    }();
    // A stable sort leaves groups of equal text in the order they had.
    std::stable_sort(items.begin(), items.end(), TextBefore);
    if (parent)
        parent->addChildren(items);
    else
        tree.addTopLevelItems(items);
}

const char* const kWarningInUse =
    "Die Auswahl konnte nicht durchgeführt werden. Wahrscheinlich ist eine der Artikelgruppen in "
    "Bearbeitung.";

// SEL of the row the table stands on (speed mode, under the row's lock).
void WriteSel(tables::TNbxTable& t, std::string_view value) {
    // Both failures throw, so that makeSelection and clearSelection can end their loops in one
    // handler and show one warning.
    if (!t.RLock()) throw std::runtime_error("locked");
    // Created only once the lock is held, so a refused lock leaves nothing to release; the throw
    // below passes through its destructor too.
    TRowUnlock unlock(t, true);
    if (!t.ReplaceString("SEL", value) || !t.Commit()) throw std::runtime_error("write");
}

}  // namespace

// A blank filter means no filter and is accepted even while the table is closed. Any other text
// needs the open engine, which reports the type of the expression: TYP=="1" is logical and passes,
// the bare text field KURZTEXT is not and is refused.
bool IsGroupViewFilter(tables::TNbxTable& table, std::string_view filterXBase) {
    if (rtl::Trim(filterXBase).empty()) return true;
    if (!table.Engine().IsOpen()) return false;
    return table.Engine().ExpressionType(rtl::Utf8ToCp1252(filterXBase)) == xbase::kExprLogical;
}

// --- Tree --------------------------------------------------------------------------------------

void TNbxLaRefTable::FillTreeView(ui::TNbxTreeView* tree, std::string_view filterXBase, bool syncToTable) {
    if (!tree) return;
    std::string filter = rtl::Trim(filterXBase);
    // The filter is an expression of the engine, judged here before any row or the search
    // server sees it: nothing but the engine's own functions and this table's fields.
    if (!IsGroupViewFilter(*this, filter)) {
        // A refused filter leaves an empty tree, not the nodes of an earlier fill that would look
        // like its result.
        tree->Clear();
        tables::ShowTableError("Der Filter der Artikelgruppen ist kein gültiger logischer Ausdruck:\r\n\r\n" +
                               filter);
        return;
    }
    // A served warehouse directory answers from the search server; whatever goes wrong there,
    // the tree comes from the table with the same node contents.
    const std::uint32_t current = RecNo();
    // On success the server has filled the tree and the table is not moved. Record number 0 asks
    // for no selection; a false result falls through to the table.
    if (UseSrv && tables::IsServerAvailable(DirEntry) &&
        tables::FillGroupTreeFromServer(tree, filter, syncToTable ? static_cast<int>(current) : 0))
        return;
    QTreeWidget* widget = tree->Tree();
    widget->setUpdatesEnabled(false);
    {
        // The inner block ends the guard, and with it the borrowed order, before the selection is
        // set below.
        TTableStateGuard state(this, kLaRefTagSBEZUG, true, true);
        tree->Clear();
        std::vector<std::string> visited;
        bool cyclic = false;
        auto addChildren = [&](ui::TNbxTreeNode* parent, const std::string& parentKey) {
            // Equal lower and upper bounds in the BEZUG order leave the rows whose parent key is
            // parentKey.
            SetScope(parentKey, parentKey);
            for (bool more = GoTop(); more && !EOF_(); more = Skip()) {
                // A group left out here gets no node, so its sub-groups are not looked up either,
                // even where they would match the filter.
                if (!filter.empty() && !EvalLogical(filter)) continue;
                std::string key = rtl::UpperCase(GetString("PRFX") + GetString("NR"));
                // A key seen before gets no second node. Without this check, rows that lead back
                // to an earlier group would keep the tree growing and the node loop below would
                // not end.
                if (std::find(visited.begin(), visited.end(), key) != visited.end()) {
                    // However many keys repeat, the message appears once per fill.
                    if (!cyclic) ShowGroupCycle(key);
                    cyclic = true;
                    continue;
                }
                visited.push_back(key);
                SetGroupNode(*this, *tree->AddChild(parent, {}));
            }
        };
        // Groups without a parent have 23 blanks as their parent key, three for the prefix and
        // twenty for the number; they form the top level.
        addChildren(nullptr, std::string(23, ' '));
        // The tree grows while it is walked: children just added to a node come next in GetNext
        // order, so one loop reaches all depths without recursion.
        for (ui::TNbxTreeNode* node = tree->GetFirstNode(); node; node = ui::TNbxTreeView::GetNext(node))
            addChildren(node, node->Info());
        SetScope({}, {});
    }
    widget->setUpdatesEnabled(true);
    // A current row that the filter left out has no node, and the selection is then left alone.
    if (syncToTable && current > 0)
        if (ui::TNbxTreeNode* n = tree->NodeByData(RecordData(current))) tree->SetSelected(n);
}

void TNbxLaRefTable::UpdateTreeView(ui::TNbxTreeView* tree) {
    if (!tree || RecNo() == 0) return;
    QTreeWidget* widget = tree->Tree();
    widget->setUpdatesEnabled(false);
    // Looked up by record number and not by text or key, so a renamed group finds its old node.
    ui::TNbxTreeNode* node = tree->NodeByData(RecordData(RecNo()));
    if (!node) {
        // Stays null for a blank BEZUG and also when the parent has no node; the new node then
        // goes to the top level.
        ui::TNbxTreeNode* parent = nullptr;
        std::string bezug = rtl::UpperCase(GetString("BEZUG"));
        if (!rtl::Trim(bezug).empty()) parent = tree->NodeByInfo(LaPad(bezug, 23));
        node = tree->AddChild(parent, {});
    }
    SetGroupNode(*this, *node);
    // Only one text changed or came in, so sorting this one level is enough.
    SortSiblings(*widget, node->Parent());
    widget->setUpdatesEnabled(true);
    // Selecting comes last because the sort takes the nodes out of the widget and puts them back.
    tree->SetSelected(node);
}

// --- Member grid ---------------------------------------------------------------------------------

int TNbxLaRefTable::FillPosGrid(ui::TNbxStringGrid* grid, std::string_view group, bool usePosArray, bool euro,
                                int selectedRow, bool materialOnly) {
    // In speed mode the grid stays as it was, and the 0 does not mean that the group is empty.
    if (!grid || InSpeedMode()) return 0;
    static const char* const kTitles[] = {"Bestand",     "ME",          "Ort",          "Lief",
                                          "Material-Nr", "Bezeichnung", "Mittlerer EK", "Gruppe"};
    static const int kWidths[] = {80, 50, 40, 40, 120, 200, 80, 100};
    QWidget* widget = grid->Widget();
    widget->setUpdatesEnabled(false);
    grid->SetColCount(8);
    // One title row and one empty row are the least the grid shows. Shrinking drops old rows from
    // 2 on, and row 1 has to be cleared by hand.
    grid->SetRowCount(2);
    grid->Rows(1).Clear();
    for (int c = 0; c < 8; ++c) {
        grid->SetCells(c, 0, kTitles[c]);
        grid->SetColWidth(c, kWidths[c]);
    }
    int count = 0;
    if (usePosArray) {
        TNbxLaSumTable* sums = PosTable ? PosTable->SumTable : nullptr;
        // The stock-sum lookup reads in speed mode.
        if (sums) sums->SetSpeedMode(true);
        for (const TLaRefPosRec& m : GetPosArray()) {
            // Skipped before the counter moves, so left-out members leave no gaps in the rows.
            if (materialOnly && (m.Typ.Str() == "L" || m.Typ.Str() == "J")) continue;
            // The counter is also the row number, since row 0 holds the titles: the second member
            // goes to row 2 and needs a row count of 3.
            const int row = ++count;
            if (grid->RowCount() <= row) grid->SetRowCount(row + 1);
            TLaPosRec p{};
            p.Ort.AssignBytes(m.Ort.Bytes());
            p.Lief.AssignBytes(m.Lief.Bytes());
            p.Nr.AssignBytes(m.Nr.Bytes());
            // Three outcomes follow: found at its location; not found there but with SumFound set,
            // so the unit can still be shown; or known nowhere. Stock and price are 0 in the last
            // two.
            const bool found = GetThisPosition(PosTable, p, true);
            std::string text = found        ? runtime::TextToSingleLine(rtl::Trim(p.KurzText.Str()))
                               : p.SumFound ? "<in diesem Lagerort nicht (mehr) vorhanden>"
                                            : "<im gesamten Lager nicht (mehr) vorhanden>";
            const double midEK = found ? (euro ? runtime::ToEuroRounded(2, p.MidEK) : p.MidEK) : 0;
            grid->SetCells(0, row, rtl::FormatFloat("0.00#", found ? p.Ist : 0));
            grid->SetCells(1, row, p.SumFound ? rtl::Trim(p.Me.Str()) : std::string());
            grid->SetCells(2, row, m.Ort.Str());
            grid->SetCells(3, row, m.Lief.Str());
            grid->SetCells(4, row, m.Nr.Str());
            grid->SetCells(5, row, text);
            grid->SetCells(6, row, rtl::FormatFloat("0.00#", midEK));
            grid->SetCells(7, row, group);
        }
        if (sums) sums->SetSpeedMode(false);
    }
    // A wanted row past the end becomes the last one: 9 with five members selects row 5. Zero or
    // less selects nothing.
    if (selectedRow > 0 && grid->RowCount() > 1) grid->SelectRow(std::min(selectedRow, grid->RowCount() - 1));
    widget->setUpdatesEnabled(true);
    grid->InvalidateGrid();
    return count;
}

// --- Groups of an article ------------------------------------------------------------------------

void TNbxLaRefTable::FillListBox(vcl::TCustomListBox* list, std::string_view posTypPrfxNr) {
    if (!list) return;
    const int selected = list->ItemIndex();
    // The object is the group's record number. Record numbers start at 1, so 0 stands for no
    // earlier choice and matches no item.
    const std::intptr_t remembered = selected >= 0 ? list->Objects(selected) : 0;
    list->BeginUpdate();
    list->Clear();
    {
        TTableStateGuard state(this, kLaRefTagSTYPPRFXNR, true, true);
        // The key is "R" followed by kind, prefix and number, 25 characters in all. An article
        // without a reference row leaves the list empty.
        if (Seek(LaKey({"R", posTypPrfxNr}, 25))) {
            TLaRefPosArray entries;
            // The entries are copied out first, because each Seek in the loop moves the table off
            // the reference row.
            GetPosArray_SpeedMode(&entries);
            for (const TLaRefPosRec& e : entries) {
                if (e.ID.Str() != "G") continue;
                // The entry names its group by kind, prefix and number: location-bound groups
                // are found as well as those of every location.
                if (!Seek(LaRefKey("G", e.Typ.Str(), e.Ort.Str(), e.Nr.Str()))) continue;
                // The kind stands directly before the text, as in "1Regal B"; the record number
                // lets the next fill find the item again.
                list->AddItem(rtl::Trim(GetString("TYP")) + rtl::Trim(GetString("KURZTEXT")),
                              static_cast<std::intptr_t>(RecNo()));
            }
        }
    }
    list->EndUpdate();
    if (list->Count() > 0) {
        const int again = list->IndexOfObject(remembered);
        list->SetItemIndex(again >= 0 ? again : 0);
    }
}

// --- Marks -----------------------------------------------------------------------------------------

int TNbxLaRefTable::makeSelection(const TLaPosRec* rec) {
    if (!rec) return 0;
    int count = 0;
    try {
        TTableStateGuard state(this, kLaRefTagSTYPPRFXNR, true, true);
        // Reference rows of stock articles carry "*" as their kind. An article without one is in
        // no stock group, and the result is 0.
        if (Seek(LaRefKey("R", "*", rec->Lief.Str(), rec->Nr.Str()))) {
            TLaRefPosArray entries;
            GetPosArray_SpeedMode(&entries);
            // The entries were read under the other order; from here on groups are sought by ID,
            // prefix and number.
            SetOrder(kLaRefTagSIDPRFXNR);
            for (const TLaRefPosRec& e : entries) {
                // The whole key: groups of one number at several locations are told apart.
                if (!Seek(LaKey({"G", LaPad(e.Ort.Str(), 3), e.Nr.Str()}, 24))) continue;
                // Marks add to those already set; clearSelection is what removes them.
                WriteSel(*this, "J");
                ++count;
            }
        }
    } catch (const std::exception&) {
        tables::ShowTableWarning(kWarningInUse);
        // Tells a failure from 0, no group found. Rows marked before the failure keep their mark.
        count = -1;
    }
    // Callers get the table back in prefix and number order, standing on the same record as before
    // the switch.
    if (GetOrder() != kLaRefTagSPRFXNR) {
        std::uint32_t recNo = RecNo();
        SetOrder(kLaRefTagSPRFXNR);
        if (recNo > 0) Go(recNo);
    }
    return count;
}

bool TNbxLaRefTable::clearSelection() {
    const std::uint32_t recNo = RecNo();
    bool ok = true;
    try {
        // Record numbers are collected first and written later: clearing SEL during the walk would
        // take rows out of the very query being walked.
        std::vector<std::uint32_t> marked;
        if (QueryByString("(UPPER(ID)==\"G\").and.(UPPER(SEL)==\"J\")", {})) {
            TTableStateGuard state(this, GetOrder(), true, false);
            for (bool more = GoTop(); more && !EOF_(); more = Skip())
                marked.push_back(RecNo());
        }
        ResetQuery();
        TTableStateGuard state(this, GetOrder(), true, false);
        for (std::uint32_t r : marked)
            if (Go(r)) WriteSel(*this, {});
    } catch (const std::exception&) {
        tables::ShowTableWarning(kWarningInUse);
        ok = false;
    }
    // Repeated after the handler, so a failure halfway does not leave the table restricted to the
    // marked groups.
    ResetQuery();
    if (recNo > 0) Go(recNo);
    return ok;
}

}  // namespace warehouse
