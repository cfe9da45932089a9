/*
 * Exercises the tree view through its public methods: searches, the byte stream, wheel steps, edge
 * scrolling and palette colours. The fixture puts a view on a form, and Fill gives it five nodes
 * with the absolute indexes 0 to 4, which the tests use as expected values. Wheel turns, drags and
 * timer ticks are called directly, so no test waits for real input or for time to pass.
 */
#include "ui/NbxTreeView.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Timer.h"

namespace ui {
namespace {

class NbxTreeViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        form.SetClientSize(300, 400);
        // The form is passed as owner and the fixture keeps a plain pointer, which a test may
        // replace after deleting the view.
        tree = new TNbxTreeView(&form);
        tree->SetParent(&form);
        tree->SetBounds(0, 0, 300, 400);
    }
    // Kunden: Meier (Info "K-1"), Schulz (Info "K-2" with child Filiale); Lieferanten (Info "L").
    void Fill() {
        kunden = tree->AddChild(nullptr, "Kunden");
        meier = tree->AddChild(kunden, "Meier");
        meier->SetInfo("K-1");
        schulz = tree->AddChild(kunden, "Schulz");
        schulz->SetInfo("K-2");
        filiale = tree->AddChild(schulz, "Filiale Süd");
        filiale->SetInfo("K-2/1");
        lieferanten = tree->AddChild(nullptr, "Lieferanten");
        lieferanten->SetInfo("L");
        // Steps between visible nodes skip the children of collapsed nodes, so the wheel cases
        // need the whole tree open.
        tree->Tree()->expandAll();
    }
    vcl::TForm form{nullptr};
    TNbxTreeView* tree = nullptr;
    TNbxTreeNode *kunden = nullptr, *meier = nullptr, *schulz = nullptr, *filiale = nullptr,
                 *lieferanten = nullptr;
};

// Covers both kinds of search and their results for a missing value: -1 for an index, nullptr for
// a node.
TEST_F(NbxTreeViewTest, NodesAreFoundByInfoAndByDataInTreeOrder) {
    Fill();
    int a = 1, b = 2;
    schulz->SetData(&a);
    // The same pointer sits on two nodes, so the checks below show that the first in tree order,
    // index 2, wins over index 4.
    lieferanten->SetData(&a);
    filiale->SetData(&b);
    struct Case {
        const char* info;
        int index;
    } cases[] = {{"K-1", 1}, {"K-2", 2}, {"K-2/1", 3}, {"L", 4}, {"k-1", -1}, {"K-", -1}, {"Meier", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(tree->GetNodeByInfo(c.info), c.index) << c.info;
        // For an index of -1, Item gives nullptr, so this line checks the misses as well.
        EXPECT_EQ(tree->NodeByInfo(c.info), tree->Item(c.index)) << c.info;
    }
    EXPECT_EQ(tree->NodeByInfo("nirgends"), nullptr);
    // The empty Info of the first node matches the empty text.
    EXPECT_EQ(tree->GetNodeByInfo(""), 0);
    EXPECT_EQ(tree->GetNodeByObject(&a), 2);
    EXPECT_EQ(tree->NodeByData(&a), schulz);
    EXPECT_EQ(tree->NodeByData(&b), filiale);
    EXPECT_EQ(tree->GetNodeByObject(&form), -1);
    EXPECT_EQ(tree->NodeByData(&form), nullptr);
}

TEST_F(NbxTreeViewTest, ItemsStreamedOutAndBackKeepTextIndexesAndInfoInFull) {
    Fill();
    // The length goes past 255 and the euro sign needs the high byte, so a one-byte length or
    // one-byte characters would show up here.
    const std::string longInfo = std::string(300, 'x') + "Grüße €";
    meier->SetInfo(longInfo);
    meier->ImageIndex = 3;
    meier->SelectedIndex = 4;
    meier->StateIndex = 5;
    meier->OverlayIndex = -1;
    meier->SetData(reinterpret_cast<void*>(0x1234));
    filiale->SetText(std::string(300, 'T'));  // longer than the stream's text field

    const std::string bytes = tree->WriteItems();
    // A local view is destroyed at the end of the test body, before the form, which is a member of
    // the fixture.
    TNbxTreeView other(&form);
    other.ReadItems(bytes);

    ASSERT_EQ(other.Count(), 5);
    TNbxTreeNode* m = other.Item(1);
    EXPECT_EQ(m->Text(), "Meier");
    EXPECT_EQ(m->Info(), longInfo);
    EXPECT_EQ(m->Parent(), other.Item(0));
    EXPECT_EQ(m->ImageIndex, 3);
    EXPECT_EQ(m->SelectedIndex, 4);
    EXPECT_EQ(m->StateIndex, 5);
    EXPECT_EQ(m->OverlayIndex, -1);
    EXPECT_EQ(m->Data(), reinterpret_cast<void*>(0x1234));
    // The text field holds 255 bytes at most, so 45 of the 300 characters are dropped.
    EXPECT_EQ(other.Item(3)->Text(), std::string(255, 'T'));
    EXPECT_EQ(other.Item(3)->Parent(), other.Item(2));
    EXPECT_EQ(other.Item(4)->Info(), "L");
    EXPECT_EQ(other.Item(4)->Parent(), nullptr);
    EXPECT_EQ(other.GetNodeByInfo("K-2/1"), 3);
    // Written again, the same bytes.
    EXPECT_EQ(other.WriteItems(), bytes);
}

// Pins the byte offsets, which a round trip alone would not: a change made alike in writer and
// reader would still pass there.
TEST_F(NbxTreeViewTest, StreamLayoutOfOneNode) {
    TNbxTreeNode* n = tree->AddChild(nullptr, "Ä1");
    n->SetInfo("ab");
    n->ImageIndex = 7;
    const std::string b = tree->WriteItems();
    // Copies four bytes in the host's order, which matches the stream on a little-endian machine;
    // memcpy also copes with unaligned offsets.
    auto at = [&](std::size_t off) {
        std::int32_t v;
        std::memcpy(&v, b.data() + off, 4);
        return v;
    };
    // Root count 4, length field 4, record 28 + 1 + 2 = 31, and two Info characters of two bytes
    // each: 43 bytes.
    ASSERT_EQ(b.size(), 4u + 4 + 31 + 4);
    EXPECT_EQ(at(0), 1);       // roots
    EXPECT_EQ(at(4), 31);      // 29 + two Ansi characters
    EXPECT_EQ(at(8), 7);       // image index
    // The record starts at offset 8, and five 32-bit fields come before the child count.
    EXPECT_EQ(at(8 + 20), 0);  // children
    EXPECT_EQ(at(8 + 24), 2);  // Info length in characters
    // The literal is split because a hex escape would otherwise take the digit 1 as part of
    // itself.
    EXPECT_EQ(b.substr(8 + 28, 3),
              "\x02\xC4"
              "1");  // short string in the Ansi code page
    // The explicit size is needed, as the string would otherwise end at its first zero byte.
    EXPECT_EQ(b.substr(8 + 31), std::string("a\0b\0", 4));
}

// Each damaged copy breaks another check of the reader, and the view must still hold its own node
// after every one.
TEST_F(NbxTreeViewTest, DamagedStreamIsRefusedAndTheTreeKept) {
    Fill();
    const std::string good = tree->WriteItems();
    std::string hugeChildren = good;
    std::int32_t many = 0x7FFFFFFF;
    // Offset 28 is the child count of the first root; the value is positive, so it is the
    // comparison with the remaining bytes that refuses it.
    std::memcpy(&hugeChildren[8 + 20], &many, 4);
    std::string badLength = good;
    std::int32_t len = 5;
    // A length of 5 is below the 29 bytes of a record with empty text.
    std::memcpy(&badLength[4], &len, 4);
    std::string hugeInfo = good;
    std::memcpy(&hugeInfo[8 + 24], &many, 4);
    // The first cut takes the last byte of the last node's Info, so the failure comes after four
    // nodes have been read. Three bytes are too few even for the root count.
    const std::string cases[] = {good.substr(0, good.size() - 1), good.substr(0, 3), hugeChildren, badLength,
                                 hugeInfo};
    TNbxTreeView other(&form);
    other.AddChild(nullptr, "bleibt");
    for (const std::string& c : cases) {
        EXPECT_THROW(other.ReadItems(c), rtl::Exception);
        ASSERT_EQ(other.Count(), 1);
        EXPECT_EQ(other.GetFirstNode()->Text(), "bleibt");
    }
}

// A chain of nodes, each the only child of the one before.
std::string ChainStream(int depth) {
    std::string b;
    auto put = [&](std::int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    put(1);
    for (int i = 0; i < depth; ++i) {
        put(29);
        // The four image indexes and the data value.
        for (int k = 0; k < 5; ++k)
            put(0);
        put(i + 1 < depth ? 1 : 0);  // children
        put(0);                      // Info length
        b.push_back(0);              // empty text
    }
    return b;
}

TEST_F(NbxTreeViewTest, StreamNestedBeyondAnyTreeIsRefusedAndADeepTreeReadBack) {
    TNbxTreeView other(&form);
    other.AddChild(nullptr, "bleibt");
    // A few megabytes of damage nesting one node in the next.
    EXPECT_THROW(other.ReadItems(ChainStream(100000)), rtl::Exception);
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.GetFirstNode()->Text(), "bleibt");
    // A deep tree written here reads back whole.
    TNbxTreeNode* n = nullptr;
    // The first pass has a null parent and makes a root; each later node goes under the one
    // before.
    for (int i = 0; i < 300; ++i)
        n = tree->AddChild(n, "Ebene " + std::to_string(i));
    n->SetInfo("unten");
    other.ReadItems(tree->WriteItems());
    EXPECT_EQ(other.Count(), 300);
    EXPECT_EQ(other.GetNodeByInfo("unten"), 299);
    // Exactly the deepest nesting the reader accepts.
    EXPECT_NO_THROW(other.ReadItems(ChainStream(1000)));
}

TEST_F(NbxTreeViewTest, WheelMovesTheSelectionOneVisibleNodePerNotch) {
    struct Case {
        int start;  // absolute index: Kunden 0, Meier 1, Schulz 2, Filiale 3, Lieferanten 4
        std::vector<int> deltas;
        int end;
    } cases[] = {
        {3, {240}, 1},  {3, {60, 60}, 2},   {3, {60}, 3},   {1, {-120}, 2},
        {1, {-360}, 4}, {0, {120}, 0},      {4, {-120}, 4}, {1, {-100, -100, 200}, 1},
        {1, {-119}, 1}, {4, {120, 120}, 2},
    };
    for (const Case& c : cases) {
        // A new view for each case, as a partial turn left over from one, such as the single 60,
        // would count towards the next.
        delete tree;
        tree = new TNbxTreeView(&form);
        tree->SetParent(&form);
        tree->SetBounds(0, 0, 300, 400);
        Fill();
        tree->SetSelected(tree->Item(c.start));
        for (int d : c.deltas)
            EXPECT_TRUE(tree->MouseWheel(d));
        EXPECT_EQ(tree->Selected(), tree->Item(c.end)) << "from " << c.start;
    }
    // Without a selection nothing moves.
    tree->SetSelected(nullptr);
    // The last case ended on whole notches, so these two start from an empty accumulator.
    tree->MouseWheel(-240);
    EXPECT_EQ(tree->Selected(), nullptr);
    // A collapsed node's children are not visible nodes.
    tree->Tree()->collapseItem(tree->Item(0));
    // Absolute indexes follow the tree and not the display, so index 4 is still the second root
    // although its predecessors are hidden.
    tree->SetSelected(tree->Item(0));
    tree->MouseWheel(-120);
    EXPECT_EQ(tree->Selected(), tree->Item(4));
}

TEST_F(NbxTreeViewTest, DragNearAnEdgeScrollsByOneNodePerTick) {
    for (int i = 0; i < 60; ++i)
        tree->AddChild(nullptr, "Knoten " + std::to_string(i));
    // The form is shown and its events are processed so that the viewport has its laid-out height
    // and the rows have positions.
    form.Show();
    vcl::testing::Pump();
    const int h = tree->Tree()->viewport()->height();
    tree->DragOverAt(h / 2, true);
    EXPECT_EQ(tree->ScrollTimer(), nullptr);
    // Three pixels above the lower end is inside the zone of eight.
    tree->DragOverAt(h - 3, true);
    vcl::TTimer* timer = tree->ScrollTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 125u);
    tree->DragOverAt(h - 2, true);
    EXPECT_EQ(tree->ScrollTimer(), timer);  // started once
    ASSERT_EQ(tree->TopItem(), tree->Item(0));
    // Two direct ticks take the top from index 0 to 2; the later one at the upper edge brings it
    // back to 1.
    tree->ScrollTick();
    tree->ScrollTick();
    EXPECT_EQ(tree->TopItem(), tree->Item(2));
    tree->DragOverAt(2, true);
    tree->ScrollTick();
    EXPECT_EQ(tree->TopItem(), tree->Item(1));
    tree->DragOverAt(h / 2, true);
    EXPECT_EQ(tree->ScrollTimer(), nullptr);
    tree->DragOverAt(2, true);
    tree->DragOverAt(2, false);  // the drag left
    EXPECT_EQ(tree->ScrollTimer(), nullptr);
}

TEST_F(NbxTreeViewTest, HiddenTextTakesTheBackgroundAndUnfocusedSelectionItsColour) {
    Fill();
    QPalette p = tree->Tree()->palette();
    EXPECT_NE(p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base));
    tree->SetHiddenTextDraw(true);
    p = tree->Tree()->palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base));
    vcl::TFont f = tree->Font();
    // The red must not show while the text is hidden, but must appear once hiding ends, so the
    // font colour has to be kept meanwhile.
    f.Color = vcl::clRed;
    tree->SetFont(f);  // a new font keeps the text hidden
    EXPECT_EQ(tree->Tree()->palette().color(QPalette::Active, QPalette::Text),
              tree->Tree()->palette().color(QPalette::Active, QPalette::Base));
    tree->SetHiddenTextDraw(false);
    EXPECT_EQ(tree->Tree()->palette().color(QPalette::Active, QPalette::Text), vcl::ToQColor(vcl::clRed));

    // This test never shows the form, so the tree has no focus and takes the colour for that
    // state.
    tree->SetUnFocusedSelBkColor(vcl::clYellow);
    EXPECT_EQ(tree->Tree()->palette().color(QPalette::Active, QPalette::Highlight),
              vcl::ToQColor(vcl::clYellow));
}

}  // namespace
}  // namespace ui
