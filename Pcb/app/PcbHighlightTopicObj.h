// Cross-probing with the schematic viewer: every net or component that the highlight tool
// highlights here, and every "all cleared", is poked to the partner's highlight topic; what the
// partner pokes is highlighted here without being sent back. Both only while the
// configuration's cross-probing switch is on.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/view/HighlightTool.h"

class PcbHighlightTopicObj : public HighlightTopicObj {
public:
    static constexpr const char* kPartnerService = "SCH";

    // Topic name from string 8501, the partner service and the four items; true when all
    // four were added.
    bool Init();

    // --- sending; each answers true without sending while cross-probing is off ---
    bool PokeNet(Net* net, int16_t code);
    bool PokeComponent(DrawObj* component, int16_t code);
    bool PokeNone();

    // HighlightTopicObj: what the highlight tool tells the topic.
    bool NetHighlighted(Net* net, uint8_t code) override;
    bool ObjectHighlighted(DrawObj* object, uint8_t code) override;
    bool NetUnhighlighted(Net* net) override;
    bool ObjectUnhighlighted(DrawObj* object) override;
    bool AllUnhighlighted() override;

    // TopicObj: what the partner poked (or advised) for the item; true when acknowledged.
    bool Poke(const char* item, const uint8_t* data, int32_t size) override;

private:
    bool ReceiveNet(const std::string& name, uint8_t code);
    bool ReceiveComponent(const std::string& name, uint8_t code);
};

// The program's one topic; null when start-up gave none.
extern PcbHighlightTopicObj* TheHighlightTopic;
