// The net nodes list of the design manager: the component pads of the nets chosen in the nets
// list, keyed "%s-%s", with pad style and pin type.
#pragma once

#include <string>
#include <vector>

#include "Pcb/designmgr/DMVPadsList.h"

class PadVia;

class DMVNetNodesList : public DMVPadsList {
public:
    DMVNetNodesList();
    ~DMVNetNodesList() override;

    static ColumnDefs DefaultColumnDefs();
    ColumnDefs GetDefaultColumnDefs() const override { return DefaultColumnDefs(); }

    void LoadRows() override;
    void SetCaption() override;
    std::vector<std::string> GetAllColumnTitles() override;
    uint32_t GetContextMenuId() override { return 147; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // A double click (and command 34064): the pad style of the selected nodes.
    void OnItemActivate() override;
    // Command 34065: the selected nodes leave their nets, with what connects to them.
    void RemoveSelectedNodes();

    // Empty for a pad outside a component.
    DMVRow BuildRow(PadVia* pad);
    std::vector<DrawObj*> GetSelectedMembers();
    bool IsOnShownNet(const PadVia* pad);

    void OnNetNodeAdd(const AString& net, const AString& component, const AString& pin) override;
    void OnNetNodeDelete(const AString& net, const AString& component, const AString& pin) override;
    void OnCompDelete(const AString& refDes) override;
    void OnWasIs(const AString& was, const AString& is) override;
    void OnPadPropertyChange(const AString& node) override;
    void OnPadStyleRename(const AString&, const AString&) override { Refresh(); }
};
