// Tree views: items known by handles, each with a text, data, children in order and an
// expanded state, and one selected item. A change of selection reaches the parent as
// kNotifyTreeSelChanged with the new item.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/Control.h"

namespace plat {

using TreeItem = uint32_t;
inline constexpr TreeItem kTreeNone = 0;            // no item; as a parent, the root
inline constexpr TreeItem kTreeFirst = 0xFFFF0001;  // insertion places
inline constexpr TreeItem kTreeLast = 0xFFFF0002;
inline constexpr TreeItem kTreeSort = 0xFFFF0003;

// What of a tree view a click hit.
enum class TreeHit { Nowhere, Label, Icon, CheckBox };

class TreeView : public Control {
public:
    TreeView(uint32_t id, uint64_t style) : Control(ControlKind::TreeView, id, style) {}
    ~TreeView() override { DestroyUnmapped(); }

    // Under the parent, after a sibling or at one of the places; kTreeNone when the parent or
    // the sibling does not exist.
    TreeItem InsertItem(std::string text, TreeItem parent = kTreeNone, TreeItem after = kTreeLast);
    // With its children.
    bool DeleteItem(TreeItem item);
    void DeleteAllItems();
    size_t Count() const { return nodes_.size(); }
    bool Exists(TreeItem item) const { return nodes_.count(item) != 0; }

    std::string ItemText(TreeItem item) const;
    bool SetItemText(TreeItem item, std::string text);
    int64_t ItemData(TreeItem item) const;
    bool SetItemData(TreeItem item, int64_t data);
    TreeItem ParentOf(TreeItem item) const;
    // The children of an item, or the top-level items for kTreeNone.
    const std::vector<TreeItem>& ChildrenOf(TreeItem item) const;
    TreeItem NextSibling(TreeItem item) const;
    bool Expand(TreeItem item, bool expanded);
    bool IsExpanded(TreeItem item) const;

    TreeItem Selected() const { return selected_; }
    // kTreeNone clears the selection.
    bool Select(TreeItem item);
    // The user clicked an item.
    void Click(TreeItem item);

    // The check box of an item (shown with the CHECKBOXES style); false for no item.
    bool IsChecked(TreeItem item) const;
    bool SetChecked(TreeItem item, bool checked);
    // The user clicked a part of an item, or the empty area (kTreeNone, TreeHit::Nowhere),
    // with the left or the right button. The parent hears kNotifyTreeClick or
    // kNotifyTreeRightClick with the item; a left click on a label or an icon selects the
    // item first, and one on a check box turns the box over after the parent heard it.
    void ClickPart(TreeItem item, TreeHit part, bool right);
    // What the last click hit.
    TreeHit LastHitPart() const { return lastHit_; }

private:
    struct Node {
        std::string text;
        int64_t data = 0;
        TreeItem parent = kTreeNone;
        std::vector<TreeItem> children;
        bool expanded = false;
        bool checked = false;
    };
    std::vector<TreeItem>* ChildList(TreeItem parent);
    void Forget(TreeItem item);

    std::unordered_map<TreeItem, Node> nodes_;
    std::vector<TreeItem> roots_;
    TreeItem next_ = 1;
    TreeItem selected_ = kTreeNone;
    TreeHit lastHit_ = TreeHit::Nowhere;
};

}  // namespace plat
