// Highlighting the nets of a set of schematic pins.
#define ZASSERT_SOURCE "Sch/SchHighlightTool"

#include "Sch/highlight/SchHighlightTool.h"

#include "Sch/nets/SchNtMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

// Both public calls go through SetPinNets and differ only in its flag. It requires a current net
// manager and a highlight topic before any pin is looked at, then leaves the walk over the pins to
// SetMemberNets.
bool SchHighlightTool::HighlightPinNets(const std::vector<DrawObj*>& pins) {
    return SetPinNets(pins, true);
}

bool SchHighlightTool::UnhighlightPinNets(const std::vector<DrawObj*>& pins) {
    return SetPinNets(pins, false);
}

bool SchHighlightTool::SetPinNets(const std::vector<DrawObj*>& pins, bool on) {
    HighlightTopicObj* topic = GetHighlightTopic();
    if (CurrentSchNetMgr() == nullptr || topic == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return SetMemberNets(pins, ObjKind::kPin, on, topic);
}
