// Highlighting objects, nets and net classes, and reporting it to the cross-probing topic.
#define ZASSERT_SOURCE "cmn/HighlightTool"

#include "cmn/view/HighlightTool.h"

#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/topics/TopicMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/HighlightValue.h"
#include "gen/Assert.h"

namespace {

// Sets highlight codes on objects and nets, redraws what changed and passes the news to the topic
// given by the caller. The variants for the current code and for unhighlighting all run through
// the same few methods, with CurrentCode or 0 as the code. PortDrawing keeps the port open around
// a run of changes, and DrawObjectNow does the drawing of single objects. The installed topic in
// gTopic is handed out by GetHighlightTopic, but the tool itself uses only its topic argument.
constexpr int32_t kDeep = 1;

HighlightTopicObj* gTopic = nullptr;

// One drawing on the current port around a run of changes, when there is a port.
class PortDrawing {
public:
    // The port is remembered so that EndDraw goes to the one that was opened, even if CurrentPort
    // changes meanwhile.
    PortDrawing() : port_(CurrentPort), open_(port_ != nullptr && port_->BeginDraw()) {}
    ~PortDrawing() {
        if (open_) {
            port_->EndDraw();
        }
    }
    // A copy would end the same drawing a second time.
    PortDrawing(const PortDrawing&) = delete;
    PortDrawing& operator=(const PortDrawing&) = delete;

private:
    // Must stay declared before open_, whose initialiser reads it.
    APort* port_;
    bool open_;
};

// Net index 0 means the object has no net. The result can be null, and callers test it.
Net* NetOf(const DrawObj* object) {
    Design* design = CurrentDesign;
    if (object->GetNetIndex() == 0 || design == nullptr || design->netMgr == nullptr) {
        return nullptr;
    }
    return design->netMgr->GetNet(object->GetNetIndex());
}

void SetCode(DrawObj* object, uint8_t code) {
    // An object that already has the code is not drawn again, which matters for large selections.
    if (object->GetHighlightColor(kDeep) != code) {
        object->SetHighlightColor(code);
        DrawObjectNow(object);
    }
}

}  // namespace

void DrawObjectNow(DrawObj* object) {
    if (object == nullptr) {
        return;
    }
    APort* port = CurrentPort;
    // EndDraw is called only after a BeginDraw that succeeded. A port that refuses to draw gets
    // the object through the next paint instead.
    if (port != nullptr && port->BeginDraw()) {
        object->Draw(0, 0);
        port->EndDraw();
    } else {
        object->Invalidate(false);
    }
}

bool HighlightTopicObj::SendToPartner(const char* item, const uint8_t* data, int32_t size) {
    // Without a running service (no per-user runtime folder, or a test) nothing leaves.
    TopicMgr* topics = TheTopicMgr();
    // The order matters: the manager is asked for the topic only once it is known to exist and to
    // be initialised.
    return topics != nullptr && topics->IsInitialized() &&
           topics->FindTopic(highlight::kPartnerTopic) != nullptr &&
           topics->Poke(highlight::kPartnerTopic, item, data, size);
}

HighlightTopicObj* GetHighlightTopic() {
    return gTopic;
}

// Neither the old nor the new topic is deleted here. The previous one is returned so that the
// caller can put it back or dispose of it.
HighlightTopicObj* SetHighlightTopic(HighlightTopicObj* topic) {
    HighlightTopicObj* previous = gTopic;
    gTopic = topic;
    return previous;
}

uint8_t HighlightTool::CurrentCode() {
    if (TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        // With 0 the callers for the current code clear the highlight instead of setting one.
        return 0;
    }
    return static_cast<uint8_t>(TheDisplayMgr->HighlightColor());
}

bool HighlightTool::HighlightSelection(const std::vector<DrawObj*>& objects, uint8_t code,
                                       HighlightTopicObj* topic) {
    // Opened once for the whole selection, so the objects are drawn within one drawing instead of
    // one each.
    PortDrawing drawing;
    std::vector<Net*> nets;
    for (DrawObj* object : objects) {
        // A null entry stops the run: objects before it keep their new code, and the topic hears
        // of none of them.
        if (object == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        // Each net is collected once, however many of its objects are selected. Three objects, two
        // of them on one net and one without a net, give three object reports and one net report.
        if (Net* net = NetOf(object);
            net != nullptr && std::find(nets.begin(), nets.end(), net) == nets.end()) {
            nets.push_back(net);
        }
        SetCode(object, code);
    }
    // Reports wait until all objects have been coloured, objects first and then nets. The topic's
    // answers do not affect the result.
    if (topic != nullptr) {
        for (DrawObj* object : objects) {
            topic->ObjectHighlighted(object, code);
        }
        for (Net* net : nets) {
            topic->NetHighlighted(net, code);
        }
    }
    return true;
}

bool HighlightTool::HighlightSelectionCurrent(const std::vector<DrawObj*>& objects,
                                              HighlightTopicObj* topic) {
    return HighlightSelection(objects, CurrentCode(), topic);
}

bool HighlightTool::UnhighlightSelection(const std::vector<DrawObj*>& objects,
                                         HighlightTopicObj* topic) {
    // Clearing is reported as ObjectHighlighted and NetHighlighted with code 0, so a topic must
    // handle 0 there; ObjectUnhighlighted and NetUnhighlighted are not called by this tool.
    return HighlightSelection(objects, 0, topic);
}

bool HighlightTool::HighlightObject(DrawObj* object, uint8_t code, HighlightTopicObj* topic) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Avoids opening the port when nothing changes. The topic is still told below, so a repeated
    // highlight reaches the partner again.
    if (object->GetHighlightColor(kDeep) != code) {
        PortDrawing drawing;
        SetCode(object, code);
    }
    if (topic != nullptr) {
        topic->ObjectHighlighted(object, code);
        if (Net* net = NetOf(object)) {
            topic->NetHighlighted(net, code);
        }
    }
    return true;
}

bool HighlightTool::HighlightObjectCurrent(DrawObj* object, HighlightTopicObj* topic) {
    return HighlightObject(object, CurrentCode(), topic);
}

bool HighlightTool::UnhighlightObject(DrawObj* object, HighlightTopicObj* topic) {
    return HighlightObject(object, 0, topic);
}

bool HighlightTool::HighlightNet(Net* net, uint8_t code, HighlightTopicObj* topic) {
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool result = false;
    {
        // The inner scope ends the drawing before the topic is told.
        PortDrawing drawing;
        result = net->SetHighlightColor(code);
    }
    // The report does not depend on the result, which is the net's own answer to the colour
    // change.
    if (topic != nullptr) {
        topic->NetHighlighted(net, code);
    }
    return result;
}

bool HighlightTool::HighlightNetCurrent(Net* net, HighlightTopicObj* topic) {
    return HighlightNet(net, CurrentCode(), topic);
}

bool HighlightTool::UnhighlightNet(Net* net, HighlightTopicObj* topic) {
    return HighlightNet(net, 0, topic);
}

bool HighlightTool::HighlightNetClass(NetClass* netClass, uint8_t code, HighlightTopicObj* topic) {
    if (netClass == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    Design* design = CurrentDesign;
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    // Spans all nets of the class, around the drawing that HighlightNet opens for each.
    PortDrawing drawing;
    for (int16_t index : netClass->GetNets()) {
        Net* net = nets != nullptr ? nets->GetNet(index) : nullptr;
        if (net == nullptr || !HighlightNet(net, code, topic)) {
            break;
        }
    }
    return true;
}

bool HighlightTool::HighlightNetClassCurrent(NetClass* netClass, HighlightTopicObj* topic) {
    return HighlightNetClass(netClass, CurrentCode(), topic);
}

bool HighlightTool::UnhighlightNetClass(NetClass* netClass, HighlightTopicObj* topic) {
    return HighlightNetClass(netClass, 0, topic);
}

bool HighlightTool::UnhighlightAll(HighlightTopicObj* topic) {
    Design* design = CurrentDesign;
    {
        PortDrawing drawing;
        if (design != nullptr && design->layerMgr != nullptr) {
            for (Layer* layer : design->layerMgr->GetLayers()) {
                if (layer == nullptr || layer->GetLocator() == nullptr) {
                    continue;
                }
                // Highlighted objects are gathered first and changed afterwards, so no colour
                // change or drawing happens while the locator is being walked. Objects already at
                // 0 are not redrawn.
                std::vector<DrawObj*> highlighted;
                LocIter iter(layer->GetLocator());
                for (DrawObj* object = iter.StartAll(); object != nullptr; object = iter.Next()) {
                    if (object->GetHighlightColor(kDeep) != 0) {
                        highlighted.push_back(object);
                    }
                }
                for (DrawObj* object : highlighted) {
                    object->SetHighlightColor(0);
                    DrawObjectNow(object);
                }
            }
        }
    }
    // A single report covers everything, and it is sent even when there was no design to clear.
    if (topic != nullptr) {
        topic->AllUnhighlighted();
    }
    return true;
}

// Does the work of SetMemberNets for one member, where false ends the loop. Members sharing a net
// are not merged: two pads of one net highlight and report it twice.
bool HighlightTool::SetMemberNet(DrawObj* member, int32_t kind, bool on,
                                 HighlightTopicObj* topic) {
    Design* design = CurrentDesign;
    if (member == nullptr || member->GetKind() != kind || design == nullptr ||
        design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A member without a net is a normal case, so the loop goes on to the next one.
    if (member->GetNetIndex() == 0) {
        return true;
    }
    Net* net = design->netMgr->GetNet(member->GetNetIndex());
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (on) {
        HighlightNetCurrent(net, topic);
    } else {
        UnhighlightNet(net, topic);
    }
    return true;
}

// Reaching this base version is an internal error; a tool that offers component nets must override
// both methods.
bool HighlightTool::HighlightComponentNets(DrawObj*) {
    ZASSERT_FAILED();
    return false;
}

bool HighlightTool::UnhighlightComponentNets(DrawObj*) {
    ZASSERT_FAILED();
    return false;
}
