// Highlighting the nets of a set of schematic pins.
#define ZASSERT_SOURCE "Sch/SchHighlightTool"

#include "Sch/highlight/SchHighlightTool.h"

#include "Sch/nets/SchNtMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

bool SchHighlightTool::HighlightPinNets(const std::vector<DrawObj*>& pins) {
    return SetPinNets(pins, true);
}

bool SchHighlightTool::UnhighlightPinNets(const std::vector<DrawObj*>& pins) {
    return SetPinNets(pins, false);
}

bool SchHighlightTool::SetPinNets(const std::vector<DrawObj*>& pins, bool on) {
    SchNetMgr* nets = CurrentSchNetMgr();
    HighlightTopicObj* topic = GetHighlightTopic();
    if (nets == nullptr || topic == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (DrawObj* pin : pins) {
        if (pin == nullptr || pin->GetKind() != ObjKind::kPin) {
            ZASSERT_FAILED();
            return false;
        }
        if (pin->GetNetIndex() == 0) {
            continue;
        }
        Net* net = nets->GetNet(pin->GetNetIndex());
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (on) {
            HighlightNetCurrent(net, topic);
        } else {
            UnhighlightNet(net, topic);
        }
    }
    return true;
}
