// Pad keys.
#include "Pcb/designmgr/PadKeys.h"

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/nets/NetMgr.h"

// Turns pads into list keys and keys back into pads. PadKeyOf takes the key from the pad's pin
// label; the other two try the '-' positions from left to right against the net manager's
// components. FindPadByKey accepts a split only if the component also has the pin, while
// SplitPadKey is content with the component.
std::string PadKeyOf(const PadVia* pad) {
    return pad != nullptr ? pad->GetPinLabel() : std::string();
}

PadVia* FindPadByKey(NetMgr* nets, const std::string& key) {
    if (nets == nullptr) {
        return nullptr;
    }
    for (size_t dash = key.find('-'); dash != std::string::npos; dash = key.find('-', dash + 1)) {
        if (dash == 0 || dash + 1 >= key.size()) {
            continue;
        }
        const std::string refDes = key.substr(0, dash);
        auto* component = dynamic_cast<Pattern*>(nets->FindComponent(refDes.c_str()));
        if (component == nullptr) {
            continue;
        }
        // For J-1-2 the splits are J with pin 1-2, then J-1 with pin 2. A component J without a
        // pin 1-2 does not end the search.
        if (PadVia* pad = component->FindPadByPinDes(key.c_str() + dash + 1)) {
            return pad;
        }
    }
    return nullptr;
}

bool SplitPadKey(NetMgr* nets, const std::string& key, std::string& refDes, std::string& pin) {
    bool found = false;
    for (size_t dash = key.find('-'); dash != std::string::npos; dash = key.find('-', dash + 1)) {
        if (dash == 0 || dash + 1 >= key.size()) {
            continue;
        }
        // The first usable split is kept as the fallback, and a later one replaces it only when
        // its component exists. Without a net manager the fallback is the answer. When the result
        // is false, refDes and pin are left unchanged.
        if (!found) {
            refDes = key.substr(0, dash);
            pin = key.substr(dash + 1);
            found = true;
        }
        if (nets != nullptr && nets->FindComponent(key.substr(0, dash).c_str()) != nullptr) {
            refDes = key.substr(0, dash);
            pin = key.substr(dash + 1);
            return true;
        }
    }
    return found;
}
