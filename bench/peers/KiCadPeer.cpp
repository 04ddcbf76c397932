// The KiCad peer: counting a board for it and running its script.
#include "bench/peers/KiCadPeer.h"

#include <sstream>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/LocIter.h"
#include "cmn/nets/NetMgr.h"
#include "platform/system/Process.h"

namespace bench {

KiCadCounts CountForKiCad(PcbDesign& design) {
    KiCadCounts counts;
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    for (Layer* base : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(nullptr); obj != nullptr; obj = it.Next()) {
            switch (obj->GetKind()) {
                case ObjKind::kPattern:
                    ++counts.footprints;
                    counts.pads += static_cast<Pattern*>(obj)->GetPadCount();
                    break;
                case ObjKind::kPad:
                    ++counts.pads;
                    break;
                case ObjKind::kVia:
                    ++counts.vias;
                    break;
                case ObjKind::kLine:
                case ObjKind::kArc:
                    counts.tracks += layer->IsSignal() ? 1 : 0;
                    break;
                default:
                    break;
            }
        }
    }
    for (int32_t i = 1; i < design.netMgr->GetCount(); ++i) {
        counts.nets += design.netMgr->GetNet(i) != nullptr ? 1 : 0;
    }
    return counts;
}

KiCadRun RunKiCad(const KiCadCounts& counts, const std::string& path, bool save,
                  std::string& why) {
    std::vector<std::string> arguments = {
        "/usr/bin/python3", ZENTOR_SOURCE_DIR "/bench/peers/dsn_kicad_peer.py", path,
        std::to_string(counts.footprints), std::to_string(counts.pads),
        std::to_string(counts.tracks), std::to_string(counts.vias), std::to_string(counts.nets)};
    if (save) {
        arguments.emplace_back("save");
    }
    std::string output;
    const int status = plat::RunProgramForOutput(arguments, 1 << 16, output, true);
    KiCadRun run;
    std::istringstream in(output);
    for (std::string word; in >> word;) {
        if (word == (save ? "save_ms" : "export_ms")) {
            in >> run.ms;
        } else if (word == "export_cpu_ms") {
            in >> run.cpuMs;
        } else if (word == "bytes") {
            in >> run.bytes;
        }
    }
    if (status != 0 || run.ms < 0) {
        why = output.empty() ? "python3 did not run" : output;
        run.ms = -1.0;
    }
    return run;
}

}  // namespace bench
