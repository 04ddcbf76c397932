// The documentation objects' questions about the board, answered from the current board.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include "Pcb/document/PcbBoardDocHooks.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrillSymConfig.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "gen/Assert.h"

namespace {

const PadVia* AsPadVia(const DrawObj* object) {
    if (object == nullptr ||
        (object->GetKind() != ObjKind::kPad && object->GetKind() != ObjKind::kVia)) {
        return nullptr;
    }
    return static_cast<const PadVia*>(object);
}

const Pattern* AsPattern(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kPattern
               ? static_cast<const Pattern*>(object)
               : nullptr;
}

// Board layers only: a layer of another manager has no board flags.
const PcbLayer* AsPcbLayer(const Layer* layer) {
    return dynamic_cast<const PcbLayer*>(layer);
}

}  // namespace

bool PcbBoardDocHooks::GetPadViaLocation(const DrawObj* object, AppPoint& location) {
    const PadVia* pad = AsPadVia(object);
    return pad != nullptr && pad->GetReferencePoint(location);
}

int32_t PcbBoardDocHooks::GetHoleDiameter(const DrawObj* object) {
    const PadVia* pad = AsPadVia(object);
    const PadViaStyle* style = pad != nullptr ? pad->GetStyle() : nullptr;
    return style != nullptr ? style->GetHoleDiameter() : 0;
}

bool PcbBoardDocHooks::IsHolePlated(const DrawObj* object) {
    const PadVia* pad = AsPadVia(object);
    const PadViaStyle* style = pad != nullptr ? pad->GetStyle() : nullptr;
    return style != nullptr && style->IsPlated();
}

bool PcbBoardDocHooks::GetPatternReference(const DrawObj* pattern, AppPoint& point) {
    const Pattern* p = AsPattern(pattern);
    return p != nullptr && p->GetReferencePoint(point);
}

void PcbBoardDocHooks::GetPatternParts(const DrawObj* pattern, std::vector<DrawObj*>& pads,
                                       std::vector<DrawObj*>& vias) {
    const Pattern* p = AsPattern(pattern);
    if (p == nullptr) {
        return;
    }
    pads.insert(pads.end(), p->Pads().begin(), p->Pads().end());
    for (DrawObj* item : p->Items()) {
        if (item != nullptr && item->GetKind() == ObjKind::kVia) {
            vias.push_back(item);
        }
    }
}

bool PcbBoardDocHooks::IsLayerVisible(const Layer* layer) {
    const PcbLayer* board = AsPcbLayer(layer);
    return board != nullptr ? board->IsEnabled() : BoardDocHooks::IsLayerVisible(layer);
}

void PcbBoardDocHooks::SetLayerVisible(Layer* layer, bool visible) {
    if (auto* board = dynamic_cast<PcbLayer*>(layer)) {
        board->SetEnabled(visible);
    }
}

std::string PcbBoardDocHooks::GetDrillSymbolConfigName(const Layer* layer) {
    const PcbLayer* board = AsPcbLayer(layer);
    return board != nullptr ? board->GetDrillSymConfig() : std::string();
}

int32_t PcbBoardDocHooks::GetLayerSetCount() {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    return layers != nullptr ? layers->GetLayerSetCount() : 0;
}

std::string PcbBoardDocHooks::GetLayerSetName(int32_t set) {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    return layers != nullptr && set >= 0 && set < layers->GetLayerSetCount()
               ? layers->GetSetName(set)
               : std::string();
}

bool PcbBoardDocHooks::GetLayerSetLayers(int32_t set, std::vector<int32_t>& layers) {
    const PcbLayerMgr* mgr = CurrentPcbLayerMgr();
    std::vector<int16_t> numbers;
    if (mgr == nullptr || set < 0 || set >= mgr->GetLayerSetCount() ||
        !mgr->GetLayerSetLayers(set, numbers)) {
        return false;
    }
    layers.assign(numbers.begin(), numbers.end());
    return true;
}

int32_t PcbBoardDocHooks::GetStackEntryCount() {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    return layers != nullptr ? layers->StackupEntryCount() : 0;
}

bool PcbBoardDocHooks::GetStackEntry(int32_t index, StackEntry& entry) {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || index < 0 || index >= layers->StackupEntryCount()) {
        ZASSERT_FAILED();
        return false;
    }
    const StackupEntry stack = layers->GetStackupEntry(index);
    entry.name = stack.name;
    entry.material = stack.material;
    entry.thickness = stack.thickness;
    entry.dielectric = stack.dielectric;
    entry.shown = stack.shown ? 1 : 0;
    return true;
}

bool PcbBoardDocHooks::HasDrillSymbolMgr() {
    return CurrentDrillSymMgr() != nullptr;
}

bool PcbBoardDocHooks::FindDrillSymbol(int32_t holeDiameter, bool plated,
                                       DrillSymbolInfo& symbol) {
    DrillSymMgr* mgr = CurrentDrillSymMgr();
    const DrillSymbol* found = mgr != nullptr ? mgr->FindSymbol(holeDiameter, plated ? 1 : 0)
                                              : nullptr;
    if (found == nullptr) {
        return false;
    }
    symbol.holeSize = found->holeSize;
    symbol.plated = found->plated != 0;
    symbol.name = found->GetNameString();
    return true;
}

bool PcbBoardDocHooks::DrawDrillSymbols(const std::string& configName, const Layer* layer,
                                        const std::vector<DrawObj*>& padsAndVias) {
    DrillSymMgr* mgr = CurrentDrillSymMgr();
    const DrillSymbolDisplayConfig* config =
        mgr != nullptr && !configName.empty() ? mgr->FindConfig(configName.c_str()) : nullptr;
    if (config == nullptr || layer == nullptr) {
        return false;
    }
    for (const DrawObj* object : padsAndVias) {
        const PadVia* pad = AsPadVia(object);
        const PadViaStyle* style = pad != nullptr ? pad->GetStyle() : nullptr;
        AppPoint at;
        if (style == nullptr || !config->Matches(*pad) || !pad->GetReferencePoint(at)) {
            continue;
        }
        mgr->DrawSymbolForHole(style->GetHoleDiameter(), style->IsPlated() ? 1 : 0,
                               config->GetSize(), at, config->GetColour());
    }
    return true;
}

bool PcbBoardDocHooks::ReadBlockFile(const char* path, AppPoint& origin, AppRect& extent,
                                     std::vector<DrawObj*>& objects) {
    PcbDesign* design = CurrentPcbDesign();
    PcbDesign::ObjectList read;
    if (design == nullptr || path == nullptr ||
        !design->ReadBlockFile(path, &origin, &extent, read)) {
        return false;
    }
    objects.reserve(objects.size() + read.size());
    for (std::unique_ptr<DrawObj>& obj : read) {
        objects.push_back(obj.release());
    }
    return true;
}

void PcbBoardDocHooks::BeginNetBatch() {
    if (PcbNetMgr* nets = CurrentPcbNetMgr()) {
        nets->BeginBatch();
    }
}

void PcbBoardDocHooks::EndNetBatch(int32_t flag) {
    if (PcbNetMgr* nets = CurrentPcbNetMgr()) {
        nets->EndBatch(flag != 0);
    }
}

void InstallBoardDocHooks() {
    static PcbBoardDocHooks hooks;
    BoardDocHooks* installed = SetBoardDocHooks(nullptr);
    SetBoardDocHooks(installed != nullptr ? installed : &hooks);
}
