// The nets list of the schematic's design manager: the nets of the classes selected in the net
// classes list (every net under the all-nets row), with name, power flag, node count and net
// attribute columns; master of the net nodes list. Nets are renamed in place, their attributes
// edited together, and a double click opens the net editing dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVRequestHandler.h"

class SchDesign;
class SchNet;
class SchNetMgr;

class DMVSchNetsList : public DMVListControl, public DMVRequestHandler {
public:
    static constexpr int32_t kColumnSet = 3;
    static constexpr int32_t kKeyEntry = 4;
    static constexpr int32_t kHeightEntry = 9;
    static constexpr int32_t kIdentifyKind = 6;
    static constexpr uint32_t kMenuId = 144;

    DMVSchNetsList();
    ~DMVSchNetsList() override;

    static ColumnDefs DefaultColumnDefs();

    // --- the base's operations ---
    void LoadRows() override;
    void SetCaption() override;
    std::vector<std::string> GetAllColumnTitles() override;
    ColumnDefs GetColumnDefs() override;
    void SetColumnDefs(const ColumnDefs& defs) override;
    int32_t GetKeyColumn() override;
    void SetKeyColumn(int32_t index) override;
    uint32_t GetContextMenuId() override { return kMenuId; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // The class names selected in the net classes list; unchanged names refill only with force.
    void ShowRowsFor(const std::vector<std::string>& classNames, bool force) override;
    // A double click (and command 33065): the net editing dialog on the selected nets.
    void OnItemActivate() override;
    void OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) override;

    // Kinds 0 and 1 collect the objects or members of the selected nets, kind 6 names this list.
    void HandleRequest(DMVRequest& request) override;

    DMVRow BuildRow(SchNet* net);
    bool ShowsAllNets() const { return allNets_; }
    // The rename of the row: an invalid name or one in use shows message 5535 and keeps the
    // old one; false then.
    bool RenameRow(int32_t row, const std::string& typed);

    // --- design events ---
    void OnNetRename(const AString& oldName, const AString& newName) override;
    void OnNetAdd(const AString& net) override;
    void OnNetDelete(const AString& net) override;
    void OnNetNodeAdd(const AString& net, const AString&, const AString&) override;
    void OnNetNodeDelete(const AString& net, const AString&, const AString&) override;
    void OnNetMerge(const AString& first, const AString& second) override;
    void OnNetSplit(const AString& net, const EcoNetCopy* newNet) override;
    void OnNetAttrAdd(const AString& net, const Attr*) override;
    void OnNetAttrModify(const AString& net, const Attr*) override;
    void OnNetAttrDelete(const AString& net, const AString&) override;
    void OnNetClassNetAdd(const AString& className, const AString& net) override;
    void OnNetClassNetDelete(const AString& className, const AString& net) override;
    void OnObjectAdded(MorvelObj* object) override;
    void OnObjectDeleted(MorvelObj* object) override;

private:
    SchDesign* GetSchDesign() const;
    SchNetMgr* GetNetMgr() const;
    SchNet* FindNet(const std::string& name) const;
    // A net's row added when it belongs to a shown class and has none yet.
    void AddNetByName(const std::string& name);
    // The row of a net replaced from the net, when both exist.
    void RefreshNetByName(const std::string& name);

    std::vector<std::string> classFilter_;
    bool allNets_ = false;
    std::unordered_set<int32_t> classIndexes_;
};
