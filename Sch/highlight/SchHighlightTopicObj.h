// Cross-probing with the board viewer: the topic through which the two viewers highlight each
// other's components and nets. What the highlight tool does here is poked to the partner;
// what the partner pokes is highlighted here without echoing it back. Both work only while
// the configuration's cross-probing switch is on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/view/HighlightTool.h"

class DrawObj;
class Net;

class SchHighlightTopicObj : public HighlightTopicObj {
public:
    static constexpr const char* kPartnerService = "PCB";

    SchHighlightTopicObj() = default;
    ~SchHighlightTopicObj() override = default;

    // Topic name from string 8501, the partner service and the four items; true when all
    // four were added.
    bool Init();

    // What the partner poked (or advised) for the item.
    bool OnPoke(const char* item, const uint8_t* data, int32_t size);

    // --- sending; each answers true without sending while cross-probing is off ---
    bool PokeNet(Net* net, int16_t colour);
    bool PokeComponent(DrawObj* object, int16_t colour);
    bool PokeNetOff(Net* net);
    bool PokeComponentOff(DrawObj* object);
    bool PokeNone();

    // TopicObj
    bool Poke(const char* item, const uint8_t* data, int32_t size) override;

    // HighlightTopicObj: what the highlight tool tells the topic.
    bool NetHighlighted(Net* net, uint8_t code) override;
    bool ObjectHighlighted(DrawObj* object, uint8_t code) override;
    bool NetUnhighlighted(Net* net) override;
    bool ObjectUnhighlighted(DrawObj* object) override;
    bool AllUnhighlighted() override;

private:
    bool ReceiveNet(const std::string& name, uint8_t code);
    bool ReceiveComponent(const std::string& name, uint8_t code);
};
