// The nets list of the design manager: the nets of the classes chosen in the net classes list
// (every net under the all-nets key), with name, node count, connection display, via count,
// copper, connection and Manhattan connection lengths and net attribute columns; master of
// the net nodes list. Nets are renamed in place and several nets' attributes and layer rules
// are edited at once.
#pragma once

#include <string>
#include <vector>

#include "Pcb/designmgr/DMVBoardList.h"

class AttrMgr;
class LayerRulesMgr;
class PcbNet;

class DMVNetsList : public DMVBoardList {
public:
    DMVNetsList();
    ~DMVNetsList() override;

    static ColumnDefs DefaultColumnDefs();
    ColumnDefs GetDefaultColumnDefs() const override { return DefaultColumnDefs(); }

    void LoadRows() override;
    void SetCaption() override;
    std::vector<std::string> GetAllColumnTitles() override;
    uint32_t GetContextMenuId() override { return 146; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    void ShowRowsFor(const std::vector<std::string>& keys, bool force) override;

    DMVRow BuildRow(PcbNet* net);
    bool IsAllNetsKey(const std::string& text) const;
    void UpdateRow(const std::string& net);
    void UpdateRowIfPresent(const std::string& net);
    void RefreshSelectedRows();
    std::vector<DrawObj*> GetSelectedMembers();
    std::vector<DrawObj*> GetSelectedNetObjects();
    std::vector<DrawObj*> GetSelectedNetComponents();

    // A double click (and command 34045): the modify net dialog on the selected nets.
    void OnItemActivate() override;
    // Command 34058: the information of the one selected net.
    void ShowNetInfo();
    // The end of an in-place rename (command 34057): a typed name goes to RenameRow.
    void OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) override;
    // The rename of the row: the name is upper-cased; an invalid name, or one another net
    // has, shows message 5530 and keeps the old one. False then.
    bool RenameRow(int32_t row, const std::string& typed);

    // Several nets' attributes (the sheet runs through a runner; the default cancels).
    // The common attributes: those every selected net has, a value that differs between
    // them shown as the differing marker. The caller owns the list.
    AttrMgr* GetCommonAttributes();
    // Every edited entry to every selected net, whole values.
    void ApplyCommonAttributes(AttrMgr& edited);
    void EditNetAttributes();
    // The layer rules every selected net has on the same layer, a value that differs between
    // them shown as the differing marker; a net without layer rules leaves none. The caller
    // owns the result.
    LayerRulesMgr* GetCommonLayerRules();
    // The edited rules into the chosen layers of every selected net: the deleted marker
    // removes, the differing marker keeps each net's value; emptied layers go.
    void ApplyLayerRules(const std::vector<std::string>& layers, AttrMgr& rules);
    // The net layer attributes dialog over the common rules, again after each applied sheet.
    void EditNetLayerAttributes();

    void OnNetRename(const AString& oldName, const AString& newName) override;
    void OnNetAdd(const AString& net) override;
    void OnNetDelete(const AString& net) override;
    void OnNetNodeAdd(const AString& net, const AString&, const AString&) override;
    void OnNetNodeDelete(const AString& net, const AString&, const AString&) override;
    void OnNetMerge(const AString&, const AString&) override { Refresh(); }
    void OnNetsChanged(const std::vector<AString>& nets) override;
    void OnNetAttrAdd(const AString& net, const Attr*) override { UpdateRowIfPresent(net); }
    void OnNetAttrModify(const AString& net, const Attr*) override { UpdateRowIfPresent(net); }
    void OnNetAttrDelete(const AString& net, const AString&) override { UpdateRowIfPresent(net); }
    void OnNetClassNetAdd(const AString& className, const AString& net) override;
    void OnNetClassNetDelete(const AString& className, const AString& net) override;
    void OnShowConnectionChanged(const AString& net) override;

private:
    // The design's rule tables follow the nets' edited attributes and layer rules.
    void RebuildRules();
    PcbNet* FindNet(const std::string& name) const;
    bool IsMasterKey(const std::string& text) const;

    std::vector<std::string> masterKeys;
};
