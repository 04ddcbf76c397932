// The layer sets page: the board's layer sets, the members and current layer of the current
// set, and applying a set (its members enabled, the others disabled, its current layer made
// current). It does not create, delete or change sets.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class PcbLayer;
class PcbLayerMgr;

class LayerSetPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 495;
    static constexpr uint32_t kSetList = 2294;
    static constexpr uint32_t kSetName = 2153;
    static constexpr uint32_t kMemberList = 2292;
    static constexpr uint32_t kSetCurrentLayer = 2026;
    static constexpr uint32_t kAllLayers = 2293;
    static constexpr uint32_t kApply = 2408;
    static constexpr uint32_t kMsgNoCurrentLayer = 5584;
    static constexpr uint32_t kMsgToolRefusesLayer = 5513;

    // The sheet must not be null; the sets are the current board's.
    explicit LayerSetPropertyPage(MorvelPropertySheet* sheet);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnLeavePage() override { return true; }

    // False (with the message) when the set has no current layer or the tool refuses it.
    bool ApplyCurrentSet();

private:
    void ShowCurrentSet();
    // The current set's members, in the set's order.
    std::vector<int32_t> Members(const PcbLayerMgr& layers) const;
};
