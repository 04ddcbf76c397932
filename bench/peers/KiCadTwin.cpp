// The KiCad twin writer and the run of KiCad's check on it.
#include "bench/peers/KiCadTwin.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/Net.h"
#include "platform/system/Process.h"

namespace bench {
namespace {

// KiCad works in millimetres with y growing downwards.
double TwinMm(int32_t units) {
    return units / 100000.0;
}

class TwinWriter {
public:
    TwinWriter(PcbDesign& design, std::FILE* out, KiCadTwinCounts& counts)
        : design_(design), layers_(*design.GetPcbLayerMgr()), out_(out), counts_(counts) {}

    void Write() {
        NameCopperLayers();
        std::fprintf(out_, "(kicad_pcb (version 20211014) (generator zentor)\n");
        std::fprintf(out_, "  (general (thickness 1.6))\n  (paper \"A4\")\n  (layers\n");
        for (const auto& [number, name] : copperByIndex_) {
            std::fprintf(out_, "    (%d \"%s\" signal)\n", number, name.c_str());
        }
        std::fprintf(out_,
                     "    (36 \"B.SilkS\" user \"B.Silkscreen\")\n"
                     "    (37 \"F.SilkS\" user \"F.Silkscreen\")\n"
                     "    (38 \"B.Mask\" user)\n    (39 \"F.Mask\" user)\n"
                     "    (44 \"Edge.Cuts\" user)\n    (47 \"F.CrtYd\" user \"F.Courtyard\")\n"
                     "    (49 \"F.Fab\" user)\n  )\n  (setup (pad_to_mask_clearance 0))\n");
        WriteNets();
        for (const auto& layer : layers_.GetLayers()) {
            auto* pcbLayer = static_cast<PcbLayer*>(layer);
            if (pcbLayer->GetLocator() == nullptr) {
                continue;
            }
            LocIter it(pcbLayer->GetLocator());
            for (DrawObj* o = it.StartAll(nullptr); o != nullptr; o = it.Next()) {
                WriteObject(*pcbLayer, *o);
            }
        }
        std::fprintf(out_, ")\n");
    }

private:
    void NameCopperLayers() {
        std::vector<PcbLayer*> copper;
        for (const auto& layer : layers_.GetLayers()) {
            auto* pcbLayer = static_cast<PcbLayer*>(layer);
            if (pcbLayer->IsSignal() && pcbLayer->GetNumber() != PcbLayerMgr::kMultiLayer) {
                copper.push_back(pcbLayer);
            }
        }
        std::sort(copper.begin(), copper.end(), [this](PcbLayer* a, PcbLayer* b) {
            return layers_.PositionOf(a->GetNumber()) < layers_.PositionOf(b->GetNumber());
        });
        for (size_t i = 0; i < copper.size(); ++i) {
            const bool last = i + 1 == copper.size();
            const int32_t index = i == 0 ? 0 : last ? 31 : static_cast<int32_t>(i);
            const std::string name =
                i == 0 ? "F.Cu" : last ? "B.Cu" : "In" + std::to_string(i) + ".Cu";
            copperByNumber_[copper[i]->GetNumber()] = name;
            copperByIndex_[index] = name;
        }
    }

    void WriteNets() {
        std::fprintf(out_, "  (net 0 \"\")\n");
        PcbNetMgr& nets = *design_.GetPcbNetMgr();
        for (int32_t i = 1; i < nets.GetCount(); ++i) {
            if (Net* net = nets.GetNet(i)) {
                std::fprintf(out_, "  (net %d \"%s\")\n", i, net->GetNameString().c_str());
                ++counts_.nets;
            }
        }
    }

    const std::string* Copper(int32_t layer) const {
        const auto it = copperByNumber_.find(layer);
        return it != copperByNumber_.end() ? &it->second : nullptr;
    }

    void WriteObject(const PcbLayer& layer, DrawObj& object) {
        switch (object.GetKind()) {
            case ObjKind::kLine:
                if (const std::string* name = Copper(layer.GetNumber())) {
                    const auto& line = static_cast<const Line&>(object);
                    std::fprintf(out_,
                                 "  (segment (start %.5f %.5f) (end %.5f %.5f) (width %.5f) "
                                 "(layer \"%s\") (net %d))\n",
                                 TwinMm(line.StartPoint().x), -TwinMm(line.StartPoint().y),
                                 TwinMm(line.EndPoint().x), -TwinMm(line.EndPoint().y),
                                 TwinMm(line.GetWidth()), name->c_str(),
                                 std::max(line.GetNetIndex(), 0));
                    ++counts_.segments;
                } else if (layer.GetNumber() == PcbLayerMgr::kBoard) {
                    const auto& line = static_cast<const Line&>(object);
                    std::fprintf(out_,
                                 "  (gr_line (start %.5f %.5f) (end %.5f %.5f) "
                                 "(layer \"Edge.Cuts\") (width 0.1))\n",
                                 TwinMm(line.StartPoint().x), -TwinMm(line.StartPoint().y),
                                 TwinMm(line.EndPoint().x), -TwinMm(line.EndPoint().y));
                }
                break;
            case ObjKind::kVia:
                WriteVia(static_cast<const PadVia&>(object));
                break;
            case ObjKind::kPattern:
                WriteFootprint(static_cast<const Pattern&>(object));
                break;
            default:
                break;
        }
    }

    // The pad's copper on the first copper layer that has it.
    bool PadCopper(const PadVia& pad, PadShapeParams& params, bool& through,
                   std::string& onLayer) const {
        const PadViaStyle* style = pad.GetStyle();
        if (style == nullptr) {
            return false;
        }
        bool found = false;
        int32_t layersWithCopper = 0;
        for (const auto& [number, name] : copperByNumber_) {
            PadShapeParams each;
            if (style->GetLayerShape(number, each) && each.width > 0 && each.height > 0) {
                ++layersWithCopper;
                if (!found) {
                    params = each;
                    onLayer = name;
                    found = true;
                }
            }
        }
        through = params.holeDiameter > 0 || layersWithCopper > 1;
        return found;
    }

    void WriteVia(const PadVia& via) {
        PadShapeParams params;
        bool through = false;
        std::string onLayer;
        if (!PadCopper(via, params, through, onLayer)) {
            return;
        }
        const int32_t drill = std::max(params.holeDiameter, params.width / 2);
        std::fprintf(out_,
                     "  (via (at %.5f %.5f) (size %.5f) (drill %.5f) (layers \"F.Cu\" \"B.Cu\") "
                     "(net %d))\n",
                     TwinMm(via.location.x), -TwinMm(via.location.y), TwinMm(params.width),
                     TwinMm(drill), std::max(via.GetNetIndex(), 0));
        ++counts_.vias;
    }

    void WriteFootprint(const Pattern& pattern) {
        const AppPoint origin = pattern.GetOrigin();
        std::fprintf(out_, "  (footprint \"gen:%s\" (layer \"F.Cu\") (at %.5f %.5f)\n",
                     pattern.GetPatternNameString().c_str(), TwinMm(origin.x), -TwinMm(origin.y));
        for (const PadVia* pad : pattern.Pads()) {
            PadShapeParams params;
            bool through = false;
            std::string onLayer;
            if (!PadCopper(*pad, params, through, onLayer)) {
                continue;
            }
            const bool round = params.shape == PadShape::kEllipse;
            const char* shape = round ? (params.width == params.height ? "circle" : "oval")
                                      : "rect";
            std::fprintf(out_, "    (pad \"%d\" %s %s (at %.5f %.5f %.1f) (size %.5f %.5f)",
                         pad->padNumber, through ? "thru_hole" : "smd", shape,
                         TwinMm(pad->location.x - origin.x), -TwinMm(pad->location.y - origin.y),
                         pad->rotation / 10.0, TwinMm(params.width), TwinMm(params.height));
            if (through) {
                const int32_t drill = std::max(params.holeDiameter, 1);
                std::fprintf(out_, " (drill %.5f) (layers \"*.Cu\")", TwinMm(drill));
            } else {
                std::fprintf(out_, " (layers \"%s\")", onLayer.c_str());
            }
            const int32_t net = std::max(pad->GetNetIndex(), 0);
            Net* owner = net > 0 ? design_.GetPcbNetMgr()->GetNet(net) : nullptr;
            if (owner != nullptr) {
                std::fprintf(out_, " (net %d \"%s\"))\n", net, owner->GetNameString().c_str());
            } else {
                std::fprintf(out_, ")\n");
            }
            ++counts_.pads;
        }
        std::fprintf(out_, "  )\n");
        ++counts_.footprints;
    }

    PcbDesign& design_;
    PcbLayerMgr& layers_;
    std::FILE* out_;
    KiCadTwinCounts& counts_;
    std::map<int32_t, std::string> copperByNumber_;
    std::map<int32_t, std::string> copperByIndex_;
};

}  // namespace

bool WriteKiCadTwin(PcbDesign& design, const std::string& path, KiCadTwinCounts* counts) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    KiCadTwinCounts local;
    TwinWriter(design, out, counts != nullptr ? *counts : local).Write();
    return std::fclose(out) == 0;
}

KiCadDrcRun RunKiCadDrc(const std::string& twin, const std::string& report, int32_t clearance,
                        std::string& why) {
    char mm[32];
    std::snprintf(mm, sizeof mm, "%.5f", TwinMm(clearance));
    const std::vector<std::string> arguments = {
        "/usr/bin/python3", ZENTOR_SOURCE_DIR "/bench/peers/drc_kicad_peer.py", twin, report, mm};
    std::string output;
    const int status = plat::RunProgramForOutput(arguments, 1 << 24, output, true);
    KiCadDrcRun run;
    std::istringstream in(output);
    for (std::string word; in >> word;) {
        if (word == "load_ms") {
            in >> run.loadMs;
        } else if (word == "drc_ms") {
            in >> run.drcMs;
        } else if (word == "clearance") {
            in >> run.clearance;
        } else if (word == "shorts") {
            in >> run.shorts;
        } else if (word == "total") {
            in >> run.total;
        } else if (word == "kinds") {
            in >> run.kinds;
        } else if (word == "at") {
            std::string list;
            in >> list;
            std::istringstream items(list);
            for (std::string item; std::getline(items, item, ';');) {
                double x = 0;
                double y = 0;
                if (std::sscanf(item.c_str(), "%lf,%lf", &x, &y) == 2) {
                    run.places.emplace_back(static_cast<int32_t>(x * 100000.0),
                                            static_cast<int32_t>(-y * 100000.0));
                }
            }
        }
    }
    if (status != 0 || run.drcMs < 0) {
        why = output.empty() ? "python3 did not run" : output;
        run.drcMs = -1.0;
    }
    return run;
}

}  // namespace bench
