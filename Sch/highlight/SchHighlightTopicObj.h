// Cross-probing with the board viewer: the topic through which the two viewers highlight each
// other's components and nets. What the highlight tool does here is poked to the partner;
// what the partner pokes is highlighted here without echoing it back. Both work only while
// the configuration's cross-probing switch is on.
//
// An item's value is 33 bytes: the name, zero-terminated, in the first 31, and the int16
// highlight colour (little-endian, 0 to remove the highlight) at offset 31.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cmn/topics/TopicObj.h"
#include "cmn/view/HighlightTool.h"

class DrawObj;
class Net;

class SchHighlightTopicObj : public TopicObj, public HighlightTopicObj {
public:
    static constexpr uint32_t kTopicNameId = 8501;
    static constexpr int32_t kTopicNameLimit = 80;
    static constexpr int32_t kValueSize = 33;
    static constexpr int32_t kNameField = 31;
    // Names sent are cut to this many characters.
    static constexpr int32_t kSentNameLimit = 30;
    // The topic of the partner that receives the pokes.
    static constexpr const char* kPartnerTopic = "MORVEL_HIGHLIGHT";
    static constexpr const char* kPartnerService = "PCB";

    // Carries one poke to the partner's topic; answers whether the partner took it.
    using Sender = std::function<bool(const char* topic, const char* item,
                                      const uint8_t* data, int32_t size)>;

    SchHighlightTopicObj() = default;
    ~SchHighlightTopicObj() override = default;

    // Topic name from string 8501, the partner service and the four items; true when all
    // four items were added.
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
    bool Request(const char* item, std::vector<uint8_t>* data) override;

    // HighlightTopicObj: what the highlight tool tells the topic.
    void ObjectHighlighted(DrawObj* object, uint8_t code) override;
    void NetHighlighted(Net* net, uint8_t code) override;
    void AllUnhighlighted() override;

    // The 33-byte value of a name and colour.
    static std::vector<uint8_t> EncodeValue(const std::string& name, int16_t colour);

private:
    bool Send(const char* item, const uint8_t* data, int32_t size);
    bool ReceiveNet(const std::string& name, uint8_t code);
    bool ReceiveComponent(const std::string& name, uint8_t code);
};

// The transport of the pokes. Until the topic service carries them the installed sender
// answers false, as with no partner connected.
SchHighlightTopicObj::Sender SetSchHighlightSender(SchHighlightTopicObj::Sender sender);
