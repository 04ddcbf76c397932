// The component pads list of the design manager: the pads of the components chosen in the
// components list, keyed "%s-%s" (reference designator, pin designator), with net and style.
#pragma once

#include <string>
#include <vector>

#include "Pcb/designmgr/DMVPadsList.h"

class NetMgr;
class PadVia;

class DMVComponentPadsList : public DMVPadsList {
public:
    DMVComponentPadsList();
    ~DMVComponentPadsList() override;

    static ColumnDefs DefaultColumnDefs();
    ColumnDefs GetDefaultColumnDefs() const override { return DefaultColumnDefs(); }

    void LoadRows() override;
    void SetCaption() override;
    std::vector<std::string> GetAllColumnTitles() override;
    uint32_t GetContextMenuId() override { return 142; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // A double click (and command 34041): the pad style of the selected pads.
    void OnItemActivate() override;

    // Empty for a pad whose library component has no pin for it.
    DMVRow BuildRow(PadVia* pad);
    void UpdateRowsOfNet(const std::string& net);
    void UpdatePadRow(const std::string& refDes, const std::string& pin);

    void OnNetRename(const AString& oldName, const AString& newName) override;
    void OnNetSplit(const AString& net, const EcoNetCopy* newNet) override;
    void OnNetNodeAdd(const AString& net, const AString& component, const AString& pin) override;
    void OnNetNodeDelete(const AString& net, const AString& component, const AString& pin) override;
    void OnNetMerge(const AString&, const AString&) override { Refresh(); }
    void OnPadStyleRename(const AString&, const AString&) override { Refresh(); }
    void OnWasIs(const AString& was, const AString& is) override;
    void OnPadPropertyChange(const AString& node) override;
};

// The text of a pad's style and of its net ("" on no net).
std::string PadStyleName(const PadVia* pad);
std::string PadNetName(NetMgr* nets, const PadVia* pad);
