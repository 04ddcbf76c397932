// The net page (631) of the wire and port property sheets: the net's name among the design's
// nets, its nodes as "U1-7", the sheets it has pins on, whether it is a power net, and the
// button that edits its attributes. The viewer shows the name but lets nobody change it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cmn/dialogs/MorvelPropertyPage.h"

class SchNet;

class SchNetPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 631;
    static constexpr uint32_t kNetNames = 4015;
    static constexpr uint32_t kNodes = 4105;
    static constexpr uint32_t kSheets = 4106;
    static constexpr uint32_t kEditAttributes = 4172;
    static constexpr uint32_t kNodeCount = 4374;
    static constexpr uint32_t kPowerNet = 4461;
    static constexpr size_t kNameSize = 31;

    // The sheet is required; the net may be null (no net, or nets that differ). With
    // mergeQuery a change to an existing net's name asks before merging; isPort: the page
    // is a port sheet's.
    SchNetPage(MorvelPropertySheet* sheet, SchNet* net, bool mergeQuery, bool isPort);
    ~SchNetPage() override;

    bool OnInitPage() override;
    // 4172 edits the attributes when there is a net; OK and Cancel are agreed to.
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    // Validates the name in 4015 and takes it when accepted.
    bool OnLeavePage() override;

    // The page's net name into the buffer, at most length - 1 characters and a terminator;
    // false and an empty buffer when it has none.
    bool GetNetName(char* buffer, size_t length) const;
    const std::string& NetName() const { return netName_; }
    SchNet* GetNet() const { return net_; }

    // An empty or unchanged name is accepted; else 5536 for an invalid name, 5664 asked
    // before a merge into an existing net, 5668 for a port joining a non-power net.
    bool ValidateName();
    void FillNetNames();
    void FillNodes();
    void FillSheets();
    // The net's attributes in the attribute sheet; the changes reach the net by name.
    void EditAttributes();

private:
    std::string netName_;
    SchNet* net_;
    bool mergeQuery_;
    bool isPort_;
};
