/*
 * Wraps a QTreeWidget whose items are TNbxTreeNode objects and adds searches, a binary stream,
 * wheel selection, edge scrolling and colours. The searches, Count and Item share one depth-first
 * walk through GetFirstNode and GetNext, so an absolute index means the same node in all of them.
 * WriteItems and ReadItems mirror each other field by field, and reading builds the new nodes
 * apart from the tree before swapping them in. HandleEvent passes wheel turns to MouseWheel, drags
 * to DragOverAt and focus changes to UpdateColors. Casts to TNbxTreeNode are unchecked, so every
 * item put into the tree must be one.
 */
#include "ui/NbxTreeView.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Timer.h"

namespace ui {

namespace {
// Qt reports a standard wheel notch as an angle delta of 120.
constexpr int kWheelNotch = 120;
constexpr int kEdgeZone = 8;
constexpr unsigned kScrollInterval = 125;
// Seven 32-bit fields make up the 28 bytes: four image indexes, the data value, the child count
// and the Info length. The length field in front of the record is not counted.
constexpr std::size_t kRecordFixed = 28;  // the record before the node text

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Shifting an unsigned copy gives little-endian bytes on any host: 31 is written as 1F 00 00 00.
void PutInt(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Reads forward through borrowed bytes, which must outlive the reader. Each read calls Need first,
// so pos_ never passes the end and the subtraction in Left cannot wrap.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Left() const { return bytes_.size() - pos_; }
    std::int32_t Int() {
        Need(4);
        std::uint32_t u = 0;
        // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended
        // over the higher bytes.
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }
    std::string_view Bytes(std::size_t n) {
        Need(n);
        std::string_view s = bytes_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    void Need(std::size_t n) const {
        if (Left() < n) throw rtl::Exception("Die Baumdaten sind unvollständig.");
    }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Writes a node and then, recursively, its children. The order of the fields has to match ReadNode
// exactly, as the stream carries no tags.
void WriteNode(std::string& out, const TNbxTreeNode* node) {
    std::string text = rtl::Utf8ToCp1252(node->Text());
    // The cut comes after the conversion, because the limit is the single length byte, which
    // counts code page bytes and not characters.
    if (text.size() > 255) text.resize(255);
    const QString& info = node->InfoText();
    // The length covers the record and the text with its length byte, but neither the Info nor the
    // children: the text "Meier" gives 28 + 1 + 5 = 34.
    PutInt(out, static_cast<std::int32_t>(kRecordFixed + 1 + text.size()));
    PutInt(out, node->ImageIndex);
    PutInt(out, node->SelectedIndex);
    PutInt(out, node->StateIndex);
    PutInt(out, node->OverlayIndex);
    // The stream has 32 bits for the data pointer.
    PutInt(out, static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(node->Data())));
    PutInt(out, node->Count());
    PutInt(out, static_cast<std::int32_t>(info.size()));
    out.push_back(static_cast<char>(text.size()));
    out += text;
    // Info goes out as two bytes a character, low byte first, so it is bound neither to the code
    // page nor to 255 characters.
    for (QChar c : info) {
        out.push_back(static_cast<char>(c.unicode() & 0xFF));
        out.push_back(static_cast<char>(c.unicode() >> 8));
    }
    for (int i = 0; i < node->Count(); ++i)
        WriteNode(out, node->Item(i));
}

// The smallest node: its length, the record with an empty text, no Info.
constexpr std::size_t kMinNodeBytes = 4 + kRecordFixed + 1;
// Far deeper than any tree of the suite; a stream nested deeper is damage, and reading (or
// freeing) such a chain of nodes would exhaust the stack.
constexpr int kMaxDepth = 1000;

// Fills a node the caller has already created and hung up somewhere. On an exception it frees
// nothing; whoever holds the root frees the part read so far.
void ReadNode(Reader& r, TNbxTreeNode* node, int depth) {
    // Roots are read at depth 1, so 1000 levels pass and level 1001 is refused before its record
    // is touched.
    if (depth > kMaxDepth) throw rtl::Exception("Die Baumdaten sind beschädigt.");
    const std::int32_t len = r.Int();
    if (len < static_cast<std::int32_t>(kRecordFixed + 1) ||
        len > static_cast<std::int32_t>(kRecordFixed + 256))
        throw rtl::Exception("Die Baumdaten sind beschädigt.");
    // A reader of its own confines the fields to the stated length, so a wrong length cannot make
    // them run into the Info or the next node.
    Reader rec(r.Bytes(static_cast<std::size_t>(len)));
    node->ImageIndex = rec.Int();
    node->SelectedIndex = rec.Int();
    node->StateIndex = rec.Int();
    node->OverlayIndex = rec.Int();
    // Going through the unsigned type fills the upper half of a 64-bit pointer with zeros; a
    // direct cast from a negative value would fill it with ones.
    node->SetData(
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(rec.Int()))));
    const std::int32_t children = rec.Int();
    const std::int32_t infoLen = rec.Int();
    const auto textLen = static_cast<unsigned char>(rec.Bytes(1)[0]);
    // The text has to use up the record exactly: a length of 34 leaves 5 bytes here, and any other
    // text length is refused.
    if (children < 0 || infoLen < 0 || textLen != rec.Left())
        throw rtl::Exception("Die Baumdaten sind beschädigt.");
    node->SetText(rtl::Cp1252ToUtf8(rec.Bytes(textLen)));
    // Bytes throws when the stream is too short, so a huge Info length fails here before the
    // string below is allocated.
    const std::string_view info = r.Bytes(static_cast<std::size_t>(infoLen) * 2);
    QString text(infoLen, Qt::Uninitialized);
    for (std::int32_t i = 0; i < infoLen; ++i)
        text[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(info[2 * i]) |
                                              (static_cast<unsigned char>(info[2 * i + 1]) << 8)));
    node->SetInfo(text.toStdString());
    // Each child takes bytes of its own: a count beyond them is damage, not a reason to allocate.
    if (static_cast<std::size_t>(children) > r.Left() / kMinNodeBytes)
        throw rtl::Exception("Die Baumdaten sind beschädigt.");
    for (std::int32_t i = 0; i < children; ++i) {
        auto* child = new TNbxTreeNode;
        // The child is attached before it is read. If ReadNode throws, the child already belongs
        // to its parent and is deleted with it.
        node->addChild(child);
        ReadNode(r, child, depth + 1);
    }
}
}  // namespace

// --- Nodes --------------------------------------------------------------------------------------

std::string TNbxTreeNode::Text() const {
    return text(0).toStdString();
}
void TNbxTreeNode::SetText(std::string_view text) {
    setText(0, Q(text));
}

// --- Tree view ------------------------------------------------------------------------------------

TNbxTreeView::TNbxTreeView(vcl::TComponent* owner) : vcl::TWinControl(owner) {
    // The new widget is installed before the former one is deleted, so Widget() does not point to
    // a deleted object in between.
    auto* old = Widget();
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setAcceptDrops(true);
    SetWidget(tree);
    delete old;
    // Wheel and drag events of a scroll area reach its viewport, so the viewport has to be watched
    // for HandleEvent to see them.
    WatchWidget(tree->viewport());
    UpdateColors();
}

TNbxTreeView::~TNbxTreeView() = default;

QTreeWidget* TNbxTreeView::Tree() const {
    return static_cast<QTreeWidget*>(Widget());
}

TNbxTreeNode* TNbxTreeView::AddChild(TNbxTreeNode* parent, std::string_view text) {
    auto* node = new TNbxTreeNode;
    node->SetText(text);
    if (parent)
        parent->addChild(node);
    else
        Tree()->addTopLevelItem(node);
    return node;
}

void TNbxTreeView::Clear() {
    Tree()->clear();
}

TNbxTreeNode* TNbxTreeView::GetFirstNode() const {
    return static_cast<TNbxTreeNode*>(Tree()->topLevelItem(0));
}

// Goes to the first child if there is one, otherwise climbs until some ancestor has a following
// sibling. From the last child of the last child of the first root it climbs twice and returns the
// second root. The node must belong to a tree, because siblings at the top level are looked up
// through it.
TNbxTreeNode* TNbxTreeView::GetNext(const TNbxTreeNode* node) {
    if (!node) return nullptr;
    if (node->childCount() > 0) return node->Item(0);
    const QTreeWidgetItem* n = node;
    while (n) {
        QTreeWidgetItem* p = n->parent();
        QTreeWidget* tree = n->treeWidget();
        const int i = p ? p->indexOfChild(const_cast<QTreeWidgetItem*>(n))
                        : tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(n));
        const int siblings = p ? p->childCount() : tree->topLevelItemCount();
        if (i + 1 < siblings)
            return static_cast<TNbxTreeNode*>(p ? p->child(i + 1) : tree->topLevelItem(i + 1));
        n = p;
    }
    return nullptr;
}

int TNbxTreeView::Count() const {
    int n = 0;
    for (TNbxTreeNode* node = GetFirstNode(); node; node = GetNext(node))
        ++n;
    return n;
}

// Walks from the first node, so the cost grows with the index. A negative index gives nullptr,
// which NodeByInfo relies on when its search returns -1.
TNbxTreeNode* TNbxTreeView::Item(int absoluteIndex) const {
    if (absoluteIndex < 0) return nullptr;
    TNbxTreeNode* node = GetFirstNode();
    for (int i = 0; node && i < absoluteIndex; ++i)
        node = GetNext(node);
    return node;
}

TNbxTreeNode* TNbxTreeView::Selected() const {
    return static_cast<TNbxTreeNode*>(Tree()->currentItem());
}
void TNbxTreeView::SetSelected(TNbxTreeNode* node) {
    Tree()->setCurrentItem(node);
}

// The item at the viewport's upper left corner, nullptr when no item lies there, as in an empty
// tree.
TNbxTreeNode* TNbxTreeView::TopItem() const {
    return static_cast<TNbxTreeNode*>(Tree()->itemAt(0, 0));
}
void TNbxTreeView::SetTopItem(TNbxTreeNode* node) {
    if (node) Tree()->scrollToItem(node, QAbstractItemView::PositionAtTop);
}

TNbxTreeNode* TNbxTreeView::GetNextVisible(TNbxTreeNode* node) const {
    return node ? static_cast<TNbxTreeNode*>(Tree()->itemBelow(node)) : nullptr;
}
TNbxTreeNode* TNbxTreeView::GetPrevVisible(TNbxTreeNode* node) const {
    return node ? static_cast<TNbxTreeNode*>(Tree()->itemAbove(node)) : nullptr;
}

bool TNbxTreeView::IsEditing() const {
    // A node text being edited has its editor inside the viewport.
    QWidget* focus = QApplication::focusWidget();
    return focus && focus != Tree()->viewport() && Tree()->viewport()->isAncestorOf(focus);
}

// --- Searches -------------------------------------------------------------------------------------

int TNbxTreeView::GetNodeByInfo(std::string_view info) const {
    // Converted once ahead of the loop; the nodes keep their Info as QString, so no further
    // conversion is needed per node.
    const QString wanted = Q(info);
    int i = 0;
    for (TNbxTreeNode* node = GetFirstNode(); node; node = GetNext(node), ++i)
        if (QString::localeAwareCompare(node->InfoText(), wanted) == 0) return i;
    return -1;
}

int TNbxTreeView::GetNodeByObject(const void* obj) const {
    int i = 0;
    for (TNbxTreeNode* node = GetFirstNode(); node; node = GetNext(node), ++i)
        if (node->Data() == obj) return i;
    return -1;
}

TNbxTreeNode* TNbxTreeView::NodeByData(const void* data) const {
    for (TNbxTreeNode* node = GetFirstNode(); node; node = GetNext(node))
        if (node->Data() == data) return node;
    return nullptr;
}

TNbxTreeNode* TNbxTreeView::NodeByInfo(std::string_view info) const {
    return Item(GetNodeByInfo(info));
}

// --- Stream ---------------------------------------------------------------------------------------

std::string TNbxTreeView::WriteItems() const {
    std::string out;
    const int roots = Tree()->topLevelItemCount();
    PutInt(out, roots);
    for (int i = 0; i < roots; ++i)
        WriteNode(out, static_cast<TNbxTreeNode*>(Tree()->topLevelItem(i)));
    return out;
}

void TNbxTreeView::ReadItems(std::string_view bytes) {
    Reader r(bytes);
    const std::int32_t roots = r.Int();
    // Every root needs at least 33 bytes, so a count the remaining bytes cannot hold is refused
    // before any node is created.
    if (roots < 0 || static_cast<std::size_t>(roots) > r.Left() / kMinNodeBytes)
        throw rtl::Exception("Die Baumdaten sind beschädigt.");
    QList<QTreeWidgetItem*> read;
    try {
        for (std::int32_t i = 0; i < roots; ++i) {
            auto* node = new TNbxTreeNode;
            // The node enters the list before it is read, so the handler below also frees the root
            // whose reading failed, along with its children.
            read.push_back(node);
            ReadNode(r, node, 1);
        }
    } catch (...) {
        qDeleteAll(read);
        throw;
    }
    // From here on nothing is read any more, so a damaged stream has left the old nodes untouched.
    // The tree takes ownership of the new ones.
    Tree()->clear();
    Tree()->addTopLevelItems(read);
}

// --- Colours --------------------------------------------------------------------------------------

void TNbxTreeView::SetUnFocusedSelBkColor(vcl::TColor c) {
    unfocusedSelBkColor_ = c;
    UpdateColors();
}
void TNbxTreeView::SetHiddenTextDraw(bool v) {
    hiddenTextDraw_ = v;
    UpdateColors();
}
// The text colour comes from Font().Color, so the colours are worked out again after the base
// class has taken the font.
void TNbxTreeView::SetFont(const vcl::TFont& font) {
    vcl::TWinControl::SetFont(font);
    UpdateColors();
}

// Derives the palette from the font, the hidden-text flag and the focus. It has to run after a
// change to any of them.
void TNbxTreeView::UpdateColors() {
    QTreeWidget* tree = Tree();
    QPalette p = tree->palette();
    const QColor base = p.color(QPalette::Active, QPalette::Base);
    const QColor text = hiddenTextDraw_ ? base : vcl::ToQColor(Font().Color);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::HighlightedText,
                   hiddenTextDraw_ ? text : p.color(QPalette::Active, QPalette::HighlightedText));
    }
    // Taken from the application's palette, since the tree's own may still hold the unfocused
    // colour from an earlier call.
    const QColor focusedSel = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // A colour of 0 stands for none set, and the selection then looks the same with and without
    // focus.
    const QColor sel =
        unfocusedSelBkColor_ != 0 && !Focused() ? vcl::ToQColor(unfocusedSelBkColor_) : focusedSel;
    p.setColor(QPalette::Active, QPalette::Highlight, sel);
    p.setColor(QPalette::Inactive, QPalette::Highlight, sel);
    tree->setPalette(p);
}

// --- Wheel and drag -------------------------------------------------------------------------------

bool TNbxTreeView::MouseWheel(int delta) {
    if (IsEditing()) return false;
    // Partial turns add up across calls. Deltas of -100, -100 and 200 give -100, then -200 with
    // one step down and -80 left, then 120 with one step up and 0 left.
    wheelAccumulator_ += delta;
    while (wheelAccumulator_ >= kWheelNotch || wheelAccumulator_ <= -kWheelNotch) {
        const bool up = wheelAccumulator_ > 0;
        wheelAccumulator_ += up ? -kWheelNotch : kWheelNotch;
        TNbxTreeNode* sel = Selected();
        TNbxTreeNode* next = up ? GetPrevVisible(sel) : GetNextVisible(sel);
        // At either end, or without a selection, there is no next node; the notch is used up all
        // the same.
        if (next) SetSelected(next);
    }
    return true;
}

void TNbxTreeView::DragOverAt(int y, bool over) {
    const bool top = y < kEdgeZone;
    // For a height of 400 the zones are 0 to 7 and 392 to 399.
    const bool bottom = y >= Tree()->viewport()->height() - kEdgeZone;
    if (over && (top || bottom)) {
        // Set on every move, so a drag that jumps from one edge to the other keeps its timer and
        // merely turns round.
        scrollDown_ = bottom;
        if (!scrollTimer_) {
            scrollTimer_ = new vcl::TTimer(this);
            scrollTimer_->SetInterval(kScrollInterval);
            scrollTimer_->SetOnTimer([this](vcl::TObject*) { ScrollTick(); });
        }
    } else {
        delete scrollTimer_;
        scrollTimer_ = nullptr;
    }
}

// Moves the top item by one visible node. At the end of the list there is no next node and the
// tick does nothing.
void TNbxTreeView::ScrollTick() {
    TNbxTreeNode* top = TopItem();
    if (!top) return;
    TNbxTreeNode* next = scrollDown_ ? GetNextVisible(top) : GetPrevVisible(top);
    if (next) SetTopItem(next);
}

bool TNbxTreeView::HandleEvent(QObject* watched, QEvent* event) {
    QTreeWidget* tree = Tree();
    if (watched == tree->viewport()) {
        switch (event->type()) {
            case QEvent::Wheel:
                if (MouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y())) return true;
                break;
            case QEvent::DragMove:
            case QEvent::DragEnter:
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. The event
                // still goes on to the base class afterwards.
                DragOverAt(static_cast<QDragMoveEvent*>(event)->position().toPoint().y(), true);
                break;
            case QEvent::DragLeave:
            case QEvent::Drop:
                // The height 0 would lie in the top zone; it is the false flag that ends the
                // scrolling.
                DragOverAt(0, false);
                break;
            default:
                break;
        }
    } else if (watched == tree && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The base class sees the focus change first, because UpdateColors asks Focused().
        const bool r = vcl::TWinControl::HandleEvent(watched, event);
        UpdateColors();
        return r;
    }
    return vcl::TWinControl::HandleEvent(watched, event);
}

}  // namespace ui
