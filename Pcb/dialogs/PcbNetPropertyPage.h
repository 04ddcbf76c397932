// The net page of the board's property sheets (page template 526): a board net's name, the
// pattern pads it joins, the layers it uses and its member counts and lengths.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class AttrMgr;
class LayerRulesMgr;
class Net;

class PcbNetPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 526;
    static constexpr uint32_t kName = 2207;
    static constexpr uint32_t kPads = 2311;
    static constexpr uint32_t kLayers = 2310;
    static constexpr uint32_t kAttributes = 2484;
    static constexpr uint32_t kLayerRules = 3530;
    static constexpr uint32_t kPadCount = 2816;
    static constexpr uint32_t kViaCount = 2822;
    static constexpr uint32_t kLineCount = 2814;
    static constexpr uint32_t kArcCount = 2812;
    static constexpr uint32_t kPolygonCount = 2818;
    static constexpr uint32_t kPourCount = 2820;
    static constexpr uint32_t kRoutedLength = 2836;
    static constexpr uint32_t kSelectedRoutedLength = 2833;
    static constexpr uint32_t kConnectionLength = 2834;
    static constexpr uint32_t kSelectedConnectionLength = 2832;
    static constexpr uint32_t kManhattanLength = 2826;
    // The caption of the attribute sheets of the net and of its layer rules.
    static constexpr uint32_t kAttrCaption = 2796;
    // Messages: not a net name, a name another net has, the rename failed, confirm the rename.
    static constexpr uint32_t kInvalidName = 5527;
    static constexpr uint32_t kNameUsed = 5530;
    static constexpr uint32_t kRenameFailed = 5139;
    static constexpr uint32_t kConfirmRename = 2847;
    // Every control that is disabled without a net.
    static constexpr std::array<uint32_t, 32> kNetControls = {
        2834, 2832, 2836, 2833, 2822, 2816, 2814, 2812, 2818, 2820, 2828, 2207, 2829, 2311, 2825, 2310,
        2831, 2835, 2830, 2838, 2817, 2823, 2815, 2813, 2819, 2821, 2827, 2824, 2810, 2811, 2484, 3530};

    PcbNetPropertyPage(MorvelPropertySheet* sheet, Net* net, bool disabled);

    void LoadNetName();
    // Index 0 or above: the design's net of that index; below 0: no net.
    void SetNetByIndex(int32_t index);
    int32_t GetNetName(char* buffer, int32_t length) const;
    const std::string& GetNetName() const { return netName; }
    Net* GetNet() const { return net; }

    bool OnInitPage() override;
    // Leaving the page: the name typed is checked and confirmed.
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    // The net takes an edited copy of its attributes: the remove marker (string 2027) deletes,
    // the several-values marker (2037) keeps, another value sets, a new name is added hidden
    // on layer 0; each change is recorded with the net's name.
    static void ApplyAttrEdits(Net& net, const AttrMgr& edited);
    // Every chosen layer of the rules takes the edited common rules the same way, unrecorded;
    // layers left without rules are dropped.
    static void ApplyLayerRuleEdits(LayerRulesMgr& rules, const std::vector<std::string>& layers,
                                    const AttrMgr& edited);

private:
    // The attribute sheet over a copy of the net's attributes.
    void EditAttributes();
    // The net layer attributes dialog and the attribute sheet over the rules common to the
    // chosen layers, in turn until the dialog is closed.
    void EditLayerRules();
    void FillPads();
    void FillLayers();
    void FillStatistics();
    // OK: the net takes the name typed; false keeps the sheet open.
    bool RenameOnOk();

    Net* net;
    bool disabled;
    std::string netName;
};
