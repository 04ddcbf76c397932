// The design's side of a paste: the components made for the pasted symbols go into the netlist,
// their hidden power pins joined to the design nets their pasted nets were merged into.
#define ZASSERT_SOURCE "Sch/SchDesign"

#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "cmn/nets/Net.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// A hidden power pin holds the stream id of its net until it is connected; the id becomes the
// design net's. A net the paste did not bring, or that the design lacks, leaves the pin to
// join its net by its name.
void MapHiddenPowerPins(SchNetMgr& nets, CmpInst& component,
                        const std::map<int32_t, std::string>& netNames) {
    for (int32_t i = 0; i < component.GetPinCount(); ++i) {
        CmpPin* pin = component.GetPin(i);
        if (pin == nullptr || !CmpInst::IsHiddenPowerPin(*pin) || pin->symbolPinNumber <= 0) {
            continue;
        }
        const auto name = netNames.find(pin->symbolPinNumber);
        Net* net = name != netNames.end() ? nets.FindNet(name->second.c_str()) : nullptr;
        if (net == nullptr) {
            ZASSERT_FAILED();
        }
        pin->symbolPinNumber = net != nullptr ? net->GetIndex() : 0;
    }
}

}  // namespace

int32_t SchDesign::AddPastedComponents(ComponentList& components,
                                       const std::map<int32_t, std::string>& netNames) {
    SchNetMgr* nets = GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    std::vector<CmpInst*> added;
    bool ok = true;
    for (std::unique_ptr<CmpInst>& component : components) {
        if (component == nullptr) {
            ZASSERT_FAILED();
            ok = false;
            break;
        }
        MapHiddenPowerPins(*nets, *component, netNames);
        CmpInst* made = component.get();
        if (!nets->AddComponent(made, true, true, nullptr, true)) {
            ok = false;
            break;
        }
        component.release();
        added.push_back(made);
    }
    if (!ok) {
        // A paste that fails leaves the netlist's components as they were.
        for (auto it = added.rbegin(); it != added.rend(); ++it) {
            const int32_t id = (*it)->GetIndex();
            // A component the netlist still holds (a part already placed) stays its.
            if (nets->RemoveComponent(*it) && nets->FindComponentById(id) == nullptr) {
                delete *it;
            } else {
                ZASSERT_FAILED();
            }
        }
        components.clear();
        return 0;
    }
    components.clear();
    return 1;
}
