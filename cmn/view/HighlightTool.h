// Highlighting: the one place that changes the highlight colours of drawing objects and nets.
// It sets the colour, redraws what changed, and tells the cross-probing topic what was
// highlighted so that the partner viewer can follow. It holds no state: callers make one on
// the stack, use it and drop it. Codes are 0 (none) or 1 to 20 (a palette colour plus one).
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/topics/TopicObj.h"

class DrawObj;
class Net;
class NetClass;

// The cross-probing topic: what it hears of highlights it tells the partner viewer. Each
// notification answers whether the partner took it; this base tells nobody. Its owner
// installs the one instance.
class HighlightTopicObj : public TopicObj {
public:
    virtual bool NetHighlighted(Net* net, uint8_t code) { return false; }
    virtual bool ObjectHighlighted(DrawObj* object, uint8_t code) { return false; }
    virtual bool NetUnhighlighted(Net* net) { return false; }
    virtual bool ObjectUnhighlighted(DrawObj* object) { return false; }
    virtual bool AllUnhighlighted() { return false; }

    bool Poke(const char* item, const uint8_t* data, int32_t size) override { return false; }
    // The topic serves no data on request.
    bool Request(const char* item, std::vector<uint8_t>* data) override { return false; }

protected:
    // Carries a poke to the partner's highlight topic through the process's topic manager;
    // false without one or when the partner did not take it.
    virtual bool SendToPartner(const char* item, const uint8_t* data, int32_t size);
};

// Draws the object in the current port at once when the port can draw, otherwise marks its
// area of the current view for the next paint.
void DrawObjectNow(DrawObj* object);

// The topic instance; null while no partner link exists.
HighlightTopicObj* GetHighlightTopic();
HighlightTopicObj* SetHighlightTopic(HighlightTopicObj* topic);

class HighlightTool {
public:
    virtual ~HighlightTool() = default;

    // The display manager's highlight colour as a code; 0 without a display manager.
    static uint8_t CurrentCode();

    // Each object takes the code; the nets they belong to are reported, not highlighted.
    bool HighlightSelection(const std::vector<DrawObj*>& objects, uint8_t code,
                            HighlightTopicObj* topic);
    bool HighlightSelectionCurrent(const std::vector<DrawObj*>& objects, HighlightTopicObj* topic);
    bool UnhighlightSelection(const std::vector<DrawObj*>& objects, HighlightTopicObj* topic);
    bool HighlightObject(DrawObj* object, uint8_t code, HighlightTopicObj* topic);
    bool HighlightObjectCurrent(DrawObj* object, HighlightTopicObj* topic);
    bool UnhighlightObject(DrawObj* object, HighlightTopicObj* topic);
    // Every member of the net takes the code.
    bool HighlightNet(Net* net, uint8_t code, HighlightTopicObj* topic);
    bool HighlightNetCurrent(Net* net, HighlightTopicObj* topic);
    bool UnhighlightNet(Net* net, HighlightTopicObj* topic);
    bool HighlightNetClass(NetClass* netClass, uint8_t code, HighlightTopicObj* topic);
    bool HighlightNetClassCurrent(NetClass* netClass, HighlightTopicObj* topic);
    bool UnhighlightNetClass(NetClass* netClass, HighlightTopicObj* topic);
    // Every highlighted object of every layer goes back to code 0.
    bool UnhighlightAll(HighlightTopicObj* topic);

    // The nets of a placed component's pads; the board's tool provides them.
    virtual bool HighlightComponentNets(DrawObj* component);
    virtual bool UnhighlightComponentNets(DrawObj* component);

protected:
    // The net of each member takes the current code (or 0), the topic told. Members without a
    // net are skipped; a member of another kind or a net id without its net is an internal
    // error and false.
    template <class Member>
    bool SetMemberNets(const std::vector<Member*>& members, int32_t kind, bool on,
                       HighlightTopicObj* topic) {
        for (Member* member : members) {
            if (!SetMemberNet(member, kind, on, topic)) {
                return false;
            }
        }
        return true;
    }

private:
    bool SetMemberNet(DrawObj* member, int32_t kind, bool on, HighlightTopicObj* topic);
};
