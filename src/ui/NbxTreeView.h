#pragma once
// The suite's tree view: nodes carry a free text Info that is streamed with them, nodes are
// found by Info and by Data, the wheel moves the selection one visible node per notch, a drag
// near the top or bottom edge scrolls, the texts can be drawn in the background colour for
// trees that draw their content themselves, and the selection has a colour of its own while
// the tree has no focus.

#include <QTreeWidgetItem>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/Controls.h"

class QTreeWidget;

namespace vcl {
class TTimer;
}

namespace ui {

class TNbxTreeView;

class TNbxTreeNode : public QTreeWidgetItem {
  public:
    TNbxTreeNode() = default;

    std::string Text() const;
    void SetText(std::string_view text);
    std::string Info() const { return info_.toStdString(); }
    void SetInfo(std::string_view info) {
        info_ = QString::fromUtf8(info.data(), static_cast<qsizetype>(info.size()));
    }
    const QString& InfoText() const { return info_; }
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }
    int ImageIndex = -1;
    int SelectedIndex = -1;
    int StateIndex = -1;
    int OverlayIndex = -1;

    TNbxTreeNode* Parent() const { return static_cast<TNbxTreeNode*>(parent()); }
    int Count() const { return childCount(); }
    TNbxTreeNode* Item(int index) const { return static_cast<TNbxTreeNode*>(child(index)); }

  private:
    QString info_;
    void* data_ = nullptr;
};

class TNbxTreeView : public vcl::TWinControl {
  public:
    explicit TNbxTreeView(vcl::TComponent* owner);
    ~TNbxTreeView() override;
    std::string ClassName() const override { return "TNbxTreeView"; }

    QTreeWidget* Tree() const;

    // A new node at the end of the parent's children (of the roots for nullptr).
    TNbxTreeNode* AddChild(TNbxTreeNode* parent, std::string_view text);
    void Clear();
    // Every node, in tree order.
    int Count() const;
    TNbxTreeNode* GetFirstNode() const;
    // The next node in tree order (depth first), nullptr after the last.
    static TNbxTreeNode* GetNext(const TNbxTreeNode* node);
    // The node at an absolute index in tree order, nullptr when out of range.
    TNbxTreeNode* Item(int absoluteIndex) const;
    TNbxTreeNode* Selected() const;
    void SetSelected(TNbxTreeNode* node);
    TNbxTreeNode* TopItem() const;
    void SetTopItem(TNbxTreeNode* node);
    TNbxTreeNode* GetNextVisible(TNbxTreeNode* node) const;
    TNbxTreeNode* GetPrevVisible(TNbxTreeNode* node) const;
    bool IsEditing() const;

    // The absolute index of the first node whose Info is the text (case counts), -1 when none.
    int GetNodeByInfo(std::string_view info) const;
    int GetNodeByObject(const void* obj) const;
    TNbxTreeNode* NodeByData(const void* data) const;
    TNbxTreeNode* NodeByInfo(std::string_view info) const;

    // The nodes as a byte stream: the number of roots (32 bits), then per node, depth first,
    // its length, its record, its Info as UTF-16 and its children.
    std::string WriteItems() const;
    // Replaces the nodes by those of the stream; rtl::Exception when it is damaged (nothing
    // read is kept then).
    void ReadItems(std::string_view bytes);

    vcl::TColor UnFocusedSelBkColor() const { return unfocusedSelBkColor_; }
    void SetUnFocusedSelBkColor(vcl::TColor c);
    bool HiddenTextDraw() const { return hiddenTextDraw_; }
    void SetHiddenTextDraw(bool v);
    void SetFont(const vcl::TFont& font);

    // A wheel turn by `delta` (120 a notch); true when taken.
    bool MouseWheel(int delta);
    // A drag over the tree at client height y; outside the edge zones (or when the drag
    // left, `over` false) the scroll timer goes.
    void DragOverAt(int y, bool over);
    vcl::TTimer* ScrollTimer() const { return scrollTimer_; }
    // One tick of the scroll timer.
    void ScrollTick();

    bool HandleEvent(QObject* watched, QEvent* event) override;

  private:
    void UpdateColors();
    vcl::TColor unfocusedSelBkColor_ = 0;
    bool hiddenTextDraw_ = false;
    int wheelAccumulator_ = 0;
    vcl::TTimer* scrollTimer_ = nullptr;
    bool scrollDown_ = false;
};

}  // namespace ui
