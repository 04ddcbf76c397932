// Tree views.
#include "platform/framework/TreeView.h"

#include <algorithm>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/ItemList.h"

namespace plat {

std::vector<TreeItem>* TreeView::ChildList(TreeItem parent) {
    if (parent == kTreeNone) {
        return &roots_;
    }
    auto found = nodes_.find(parent);
    return found != nodes_.end() ? &found->second.children : nullptr;
}

TreeItem TreeView::InsertItem(std::string text, TreeItem parent, TreeItem after) {
    std::vector<TreeItem>* siblings = ChildList(parent);
    if (siblings == nullptr || next_ >= kTreeFirst) {
        return kTreeNone;
    }
    size_t at = siblings->size();
    if (after == kTreeFirst) {
        at = 0;
    } else if (after == kTreeSort) {
        at = static_cast<size_t>(
            std::find_if(siblings->begin(), siblings->end(),
                         [&](TreeItem s) { return CompareNoCase(text, nodes_[s].text) < 0; }) -
            siblings->begin());
    } else if (after != kTreeLast) {
        auto found = std::find(siblings->begin(), siblings->end(), after);
        if (found == siblings->end()) {
            return kTreeNone;
        }
        at = static_cast<size_t>(found - siblings->begin()) + 1;
    }
    const TreeItem item = next_++;
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(at), item);
    Node& node = nodes_[item];
    node.text = std::move(text);
    node.parent = parent;
    NotifyChanged();
    return item;
}

void TreeView::Forget(TreeItem item) {
    auto found = nodes_.find(item);
    if (found == nodes_.end()) {
        return;
    }
    const std::vector<TreeItem> children = found->second.children;
    nodes_.erase(found);
    for (TreeItem child : children) {
        Forget(child);
    }
}

bool TreeView::DeleteItem(TreeItem item) {
    auto found = nodes_.find(item);
    if (found == nodes_.end()) {
        return false;
    }
    // Deleting the selection, or an item above it, leaves nothing selected.
    bool selectionGoes = false;
    for (TreeItem s = selected_; s != kTreeNone; s = ParentOf(s)) {
        selectionGoes = selectionGoes || s == item;
    }
    std::vector<TreeItem>* siblings = ChildList(found->second.parent);
    std::erase(*siblings, item);
    Forget(item);
    if (selectionGoes) {
        Select(kTreeNone);
    }
    NotifyChanged();
    return true;
}

void TreeView::DeleteAllItems() {
    nodes_.clear();
    roots_.clear();
    if (selected_ != kTreeNone) {
        Select(kTreeNone);
    }
    NotifyChanged();
}

std::string TreeView::ItemText(TreeItem item) const {
    auto found = nodes_.find(item);
    return found != nodes_.end() ? found->second.text : std::string();
}

bool TreeView::SetItemText(TreeItem item, std::string text) {
    auto found = nodes_.find(item);
    if (found == nodes_.end()) {
        return false;
    }
    found->second.text = std::move(text);
    NotifyChanged();
    return true;
}

int64_t TreeView::ItemData(TreeItem item) const {
    auto found = nodes_.find(item);
    return found != nodes_.end() ? found->second.data : 0;
}

bool TreeView::SetItemData(TreeItem item, int64_t data) {
    auto found = nodes_.find(item);
    if (found == nodes_.end()) {
        return false;
    }
    found->second.data = data;
    return true;
}

TreeItem TreeView::ParentOf(TreeItem item) const {
    auto found = nodes_.find(item);
    return found != nodes_.end() ? found->second.parent : kTreeNone;
}

const std::vector<TreeItem>& TreeView::ChildrenOf(TreeItem item) const {
    static const std::vector<TreeItem> none;
    if (item == kTreeNone) {
        return roots_;
    }
    auto found = nodes_.find(item);
    return found != nodes_.end() ? found->second.children : none;
}

TreeItem TreeView::NextSibling(TreeItem item) const {
    if (!Exists(item)) {
        return kTreeNone;
    }
    const std::vector<TreeItem>& siblings = ChildrenOf(ParentOf(item));
    auto found = std::find(siblings.begin(), siblings.end(), item);
    return found + 1 < siblings.end() ? *(found + 1) : kTreeNone;
}

bool TreeView::Expand(TreeItem item, bool expanded) {
    auto found = nodes_.find(item);
    if (found == nodes_.end()) {
        return false;
    }
    found->second.expanded = expanded;
    NotifyChanged();
    return true;
}

bool TreeView::IsExpanded(TreeItem item) const {
    auto found = nodes_.find(item);
    return found != nodes_.end() && found->second.expanded;
}

bool TreeView::Select(TreeItem item) {
    if (item != kTreeNone && !Exists(item)) {
        return false;
    }
    if (item != selected_) {
        selected_ = item;
        NotifyChanged();
        Notify(kNotifyTreeSelChanged, item);
    }
    return true;
}

void TreeView::Click(TreeItem item) {
    if (IsUsable()) {
        Select(item);
    }
}

bool TreeView::IsChecked(TreeItem item) const {
    auto found = nodes_.find(item);
    return found != nodes_.end() && found->second.checked;
}

bool TreeView::SetChecked(TreeItem item, bool checked) {
    auto found = nodes_.find(item);
    if (found == nodes_.end()) {
        return false;
    }
    if (found->second.checked != checked) {
        found->second.checked = checked;
        NotifyChanged();
    }
    return true;
}

void TreeView::ClickPart(TreeItem item, TreeHit part, bool right) {
    if (!IsUsable()) {
        return;
    }
    if (item != kTreeNone && !Exists(item)) {
        item = kTreeNone;
    }
    lastHit_ = item == kTreeNone ? TreeHit::Nowhere : part;
    if (!right && (lastHit_ == TreeHit::Label || lastHit_ == TreeHit::Icon)) {
        Select(item);
    }
    Notify(right ? kNotifyTreeRightClick : kNotifyTreeClick, item);
    if (!right && lastHit_ == TreeHit::CheckBox && Exists(item)) {
        SetChecked(item, !IsChecked(item));
    }
}

}  // namespace plat
