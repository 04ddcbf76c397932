// The nets list, middle of the design manager's nets page: the nets of the classes chosen in
// the net classes list (every net under the all-nets row), with name, power flag, node count
// and a column per net attribute the user shows; master of the net nodes list. Nets are
// renamed in place and their attributes edited together; a double click opens the net editing
// dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVSchList.h"

class SchNet;

class DMVSchNetsList : public DMVSchList {
public:
    static constexpr uint32_t kContextMenu = 144;
    static constexpr uint32_t kEditNets = 33065;
    static constexpr uint32_t kSelect = 33066;
    static constexpr uint32_t kDeselect = 33067;
    static constexpr uint32_t kHighlight = 33068;
    static constexpr uint32_t kUnhighlight = 33069;
    static constexpr uint32_t kRename = 33077;
    static constexpr uint32_t kEditAttributes = 33078;

    DMVSchNetsList();
    ~DMVSchNetsList() override;

    ColumnDefs GetDefaultColumnDefs() const override;
    std::vector<std::string> GetAllColumnTitles() override;
    void LoadRows() override;
    void SetCaption() override;
    uint32_t GetContextMenuId() override { return kContextMenu; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // The class names chosen in the net classes list; the same names again refill only when
    // forced.
    void ShowRowsFor(const std::vector<std::string>& classNames, bool force) override;
    // A double click (and command 33065): the net editing dialog on the selected nets.
    void OnItemActivate() override;
    void OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) override;
    // Kind 0 collects the objects of the selected nets, kind 1 all their members.
    void HandleRequest(DMVRequest& request) override;

    DMVRow BuildRow(SchNet* net);
    bool ShowsAllNets() const { return allNets_; }
    const std::vector<std::string>& GetFilter() const { return filter_; }
    // The rename of the net of the row: an invalid name, or one another net has, shows
    // message 5535 and keeps the old one; false then.
    bool RenameRow(int32_t row, const std::string& typed);

    void OnNetRename(const AString& oldName, const AString& newName) override;
    void OnNetAdd(const AString& net) override { AddNetByName(net); }
    void OnNetDelete(const AString& net) override { RemoveNetRow(net); }
    void OnNetNodeAdd(const AString& net, const AString&, const AString&) override {
        RefreshNetRow(net);
    }
    void OnNetNodeDelete(const AString& net, const AString&, const AString&) override {
        RefreshNetRow(net);
    }
    void OnNetMerge(const AString& first, const AString& second) override;
    void OnNetSplit(const AString& net, const EcoNetCopy* newNet) override;
    void OnNetAttrAdd(const AString& net, const Attr*) override { RefreshNetRow(net); }
    void OnNetAttrModify(const AString& net, const Attr*) override { RefreshNetRow(net); }
    void OnNetAttrDelete(const AString& net, const AString&) override { RefreshNetRow(net); }
    void OnNetClassNetAdd(const AString&, const AString& net) override { AddNetByName(net); }
    void OnNetClassNetDelete(const AString& className, const AString& net) override;
    void OnObjectAdded(MorvelObj* object) override { RefreshPortNet(object); }
    void OnObjectDeleted(MorvelObj* object) override { RefreshPortNet(object); }

private:
    SchNet* FindNet(const std::string& name) const;
    std::vector<SchNet*> SelectedNets();
    // A net's row, when it has none yet and its class is shown.
    void AddNetByName(const std::string& name);
    bool IsInShownClass(const SchNet& net) const;
    // A net's row rebuilt, when both exist.
    void RefreshNetRow(const std::string& name);
    void RemoveNetRow(const std::string& name);
    // The row of a port's net.
    void RefreshPortNet(MorvelObj* object);

    std::vector<std::string> filter_;
    bool allNets_ = false;
    std::set<int32_t> classIndexes_;
};

// The number of a net's nodes that are pins of a component other than a power symbol or a
// sheet connector; pins whose component is unknown do not count.
int32_t CountComponentPins(SchNetMgr* nets, SchNet* net);
