// The completion of one older text sheet.
#include "Sch/oldtext/CompleteOlderTextSheet.h"

#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/SchLine.h"
#include "Sch/oldtext/OldSchJunctions.h"
#include "Sch/oldtext/OldSchLines.h"
#include "Sch/oldtext/OldSchPinsByPosition.h"
#include "Sch/oldtext/OldSchReader.h"

namespace {

constexpr uint32_t kCheckingNets = 2585;
// The count is shown, and Cancel asked, at the first net and every 20th after.
constexpr int32_t kProgressEvery = 20;

bool ShowNetProgress(OldSchReader& reader, int32_t done, int32_t total) {
    return (done != 1 && done % kProgressEvery != 0) ||
           OldSchCompletionProgress(reader, kCheckingNets, {done, total});
}

// Every bus net, then every net, validated, counted in one progress; false on Cancel.
bool RepairNets(OldSchReader& reader, SchNetMgr& nets) {
    std::vector<int32_t> buses;
    for (BusNet* bus = nets.FirstBusNet(); bus != nullptr; bus = nets.NextBusNet()) {
        buses.push_back(bus->GetIndex());
    }
    std::vector<int32_t> netIds;
    for (int32_t id = 1; id < nets.GetCount(); ++id) {
        if (nets.GetSchNet(id) != nullptr) {
            netIds.push_back(id);
        }
    }
    const int32_t total = static_cast<int32_t>(buses.size() + netIds.size());
    int32_t done = 0;
    NetPassScope scope;
    for (const int32_t id : buses) {
        if (!ShowNetProgress(reader, ++done, total)) {
            return false;
        }
        // A bus net an earlier validation took out is passed over.
        if (BusNet* bus = nets.GetBusNetById(id)) {
            bus->Validate();
        }
    }
    for (const int32_t id : netIds) {
        if (!ShowNetProgress(reader, ++done, total)) {
            return false;
        }
        if (SchNet* net = nets.GetSchNet(id)) {
            net->Validate(1);
        }
    }
    return true;
}

}  // namespace

bool CompleteOlderTextSheet(OldSchReader& reader) {
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    const bool complete = ConnectPositionalPins(reader) && PlacePowerParts(reader) &&
                          ConvertLines(reader) && (nets == nullptr || RepairNets(reader, *nets)) &&
                          ReconcileJunctions(reader);
    reader.lines.clear();
    reader.junctions.clear();
    return complete;
}
