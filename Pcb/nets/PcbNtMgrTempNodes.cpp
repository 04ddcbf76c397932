// The board's placeholder nodes resolved all at once: the pads of every placed component by
// designator and pin, looked up by name instead of one walk over the pads per node.
#define ZASSERT_SOURCE "Pcb/PcbNtMgr"
#include <cstdio>
#include <string>
#include <unordered_map>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"

namespace {

// Builds one table from component and pin names to pads, then has each net resolve its placeholder
// nodes through a lookup callback over that table. The table must be complete before the first net
// is visited. Nodes without a component name go to the free-pad search instead. A net that fails
// ends the run with false, and the nets already handled are not rolled back.
constexpr uint32_t kProgressFormat = 2748;
constexpr size_t kProgressTextSize = 80;

// The newline keeps the two names apart: without it U1 pin 23 and U12 pin 3 would both give U123.
// Just the pin is folded to upper case, so pin a1 matches A1 while component names must agree in
// case.
std::string PinKey(const std::string& component, const std::string& pin) {
    std::string key = component;
    key += '\n';
    for (const char c : pin) {
        key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return key;
}

}  // namespace

bool PcbNetMgr::ResolveAllTempNodes(CancelDlg* dialog, bool assignNets) {
    std::unordered_map<std::string, PadVia*> byPin;
    for (DrawObj* obj = FirstComponent(); obj != nullptr; obj = NextComponent()) {
        auto* pattern = dynamic_cast<Pattern*>(obj);
        if (pattern == nullptr) {
            continue;
        }
        for (PadVia* pad : pattern->Pads()) {
            char refDes[64];
            char pin[64];
            pad->GetComponentRefDes(refDes, sizeof refDes);
            pad->GetPinDes(pin, sizeof pin);
            // An existing key is not overwritten, so the first pad met keeps a repeated designator
            // and pin.
            byPin.emplace(PinKey(refDes, pin), pad);
        }
    }
    // A pad is found once: a second node naming it finds nothing.
    const PcbNet::PadLookup lookup = [&](const std::string& component, const std::string& pin) {
        PadVia* pad = nullptr;
        if (component.empty()) {
            pad = FindFreePadByKey(pin.c_str());
        } else if (const auto it = byPin.find(PinKey(component, pin)); it != byPin.end()) {
            pad = it->second;
        }
        // The net index matters only when nets are assigned; otherwise the pad is returned
        // whatever net it has.
        return pad != nullptr && (!assignNets || pad->GetNetIndex() == 0) ? pad : nullptr;
    };
    const std::string format = dialog != nullptr ? LoadResString(kProgressFormat) : std::string();
    const int32_t total = CountMembers();
    int32_t done = 0;
    for (int32_t i = 1; i < GetCount(); ++i) {
        PcbNet* net = GetPcbNet(i);
        if (net == nullptr) {
            continue;
        }
        ++done;
        if (dialog != nullptr) {
            if (!dialog->IsCancelled() || dialog->Cancelled()) {
                return false;
            }
            const MessageArg args[] = {MessageArg(done), MessageArg(total)};
            const std::string text = FormatMessage(format.c_str(), args);
            dialog->SetStatusText(text.substr(0, kProgressTextSize - 1).c_str());
        }
        if (!net->ResolvePlaceholderNodes(assignNets, lookup)) {
            return false;
        }
    }
    return true;
}
