// The PCBDESIGN block of a text design file.
#include "Pcb/ascii/TextBoardWriter.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Pcb/ascii/TextSettingsWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextDesignParts.h"
#include "cmn/files/TextFormWriter.h"

namespace {

// Every object the board file lists, by layer number, each layer in its index's order.
// Connection lines are the nets' own and are made again when the file is read; the children
// of patterns are written with their pattern.
std::map<int32_t, std::vector<DrawObj*>> BoardObjects(PcbDesign& design) {
    // The map borrows the objects, which stay owned by the design. Its keys are layer numbers in
    // ascending order, so layer 0 comes first when a caller iterates over it.
    std::map<int32_t, std::vector<DrawObj*>> byLayer;
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        // A layer with an index gets its entry here even when take adds nothing, so callers must
        // expect empty lists.
        std::vector<DrawObj*>& list = byLayer[layer->GetNumber()];
        auto take = [&](DrawObj* obj) {
            if (obj->GetKind() == ObjKind::kFromTo) {
                return;
            }
            // The kind test comes first because the cast to PadVia holds only for pads and vias. A
            // free pad or via has no owner pattern and stays in the list.
            if ((obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia) &&
                static_cast<PadVia*>(obj)->ownerPattern != nullptr) {
                return;
            }
            list.push_back(obj);
        };
        // A layer's index holds objects in its tree and in a side list, and both must be walked or
        // some objects would be missing from the file. The tree's objects come first, which fixes
        // the file order within the layer.
        index->GetTree().ForEachObject(take);
        for (DrawObj* obj : index->GetSideList()) {
            take(obj);
        }
    }
    return byLayer;
}

// Writes the header block from the workspace size through the settings to the flow direction. It
// stops at the first write that fails and returns false with the block still open, so the caller
// has to give up the whole file.
bool WriteDesignHeader(PcbDesign& design, ReportWriter* writer) {
    const AppRect& workspace = design.GetPcbLayerMgr()->GetWorkspace();
    const int32_t width = workspace.right - workspace.left;
    const int32_t height = workspace.top - workspace.bottom;
    const struct {
        const char* opener;
        int32_t value;
    } sizes[] = {
        {"(SOLDERSWELL", design.solderMaskSwell},
        {"(PASTESWELL", design.pasteSwell},
        {"(PLANESWELL", design.planeSwell},
        {"(REFPOINTSIZE", design.refPointSize},
        {"(INFOPOINTSIZE", design.infoPointSize},
        {"(GLUEPOINTSIZE", design.gluePointSize},
        {"(PICKPOINTSIZE", design.pickPointSize},
        {"(TESTPOINTSIZE", design.testPointSize},
        {"(REFPOINTSIZEPRINT", design.refPointPrintSize},
        {"(INFOPOINTSIZEPRINT", design.infoPointPrintSize},
        {"(GLUEPOINTSIZEPRINT", design.gluePointPrintSize},
        {"(PICKPOINTSIZEPRINT", design.pickPointPrintSize},
        {"(TESTPOINTSIZEPRINT", design.testPointPrintSize},
    };
    // The operands run left to right and stop at the first failure, so their order here is the
    // order of the clauses in the file.
    if (!BeginTextBlock(writer, "(PCBDESIGNHEADER", "") ||
        !WriteTextClause(writer, "(WORKSPACESIZE", TextMeasure(width) + " " + TextMeasure(height)) ||
        !writer->WriteText("\n") || !WriteTextGridDefinitions(design, writer) ||
        !WriteTextDesignInfo(design, writer)) {
        return false;
    }
    for (const auto& size : sizes) {
        if (!WriteTextMeasureClause(writer, size.opener, size.value) || !writer->WriteText("\n")) {
            return false;
        }
    }
    // The flow codes 0..3 in the reader's order.
    static const char* const kFlowWords[] = {"SOLDERFLOWTOPTOBOTTOM", "SOLDERFLOWRIGHTTOLEFT",
                                             "SOLDERFLOWBOTTOMTOTOP", "SOLDERFLOWLEFTTORIGHT"};
    const int32_t flow = design.solderFlowDirection;
    // The range test guards the index into the word table and also decides whether the clause
    // appears. Code 2 writes SOLDERFLOWBOTTOMTOTOP, while -1 or 4 writes no flow clause, and the
    // header still goes on without an error.
    if (!WriteTextBoolClause(writer, "(POURORDER", design.pourOrder != 0) ||
        (flow >= 0 && flow <= 3 &&
         !WriteTextWordClause(writer, "(SOLDERFLOWDIRECTION", kFlowWords[flow])) ||
        !writer->WriteText("\n")) {
        return false;
    }
    return EndTextBlock(writer);
}

bool WriteObjects(const std::vector<DrawObj*>& objects, ReportWriter* writer) {
    for (DrawObj* obj : objects) {
        if (!obj->WriteAscii(writer, nullptr)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<Pattern*> CollectPlacedPatterns(PcbDesign& design) {
    std::vector<Pattern*> patterns;
    // BoardObjects uses the layer manager without testing it, so a design that has none must leave
    // here, with an empty list.
    if (design.GetPcbLayerMgr() == nullptr) {
        return patterns;
    }
    // Uses the same collection as WriteBoardDesign, so both apply the same filter and the same
    // order within a layer. Across layers the patterns follow ascending layer numbers.
    for (const auto& [number, objects] : BoardObjects(design)) {
        for (DrawObj* obj : objects) {
            if (obj->GetKind() == ObjKind::kPattern) {
                patterns.push_back(static_cast<Pattern*>(obj));
            }
        }
    }
    return patterns;
}

// Writes the header, the layer definitions, the multilayer objects, the contents of the other
// layers and the settings, in that order. Any false means the output is incomplete.
bool WriteBoardDesign(PcbDesign& design, ReportWriter* writer, const std::string& name) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    if (!BeginTextBlock(writer, "(PCBDESIGN", TextQuoted(name)) || !WriteDesignHeader(design, writer)) {
        return false;
    }
    // The reader places each definition at the next place of the layer order, so they go out
    // top first; a layer without a place follows.
    std::vector<PcbLayer*> ordered;
    // Places count from 1 up to and including the maximum, and a place that holds no layer is
    // passed over.
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        if (PcbLayer* layer = layers->LayerAtPosition(position)) {
            ordered.push_back(layer);
        }
    }
    // Adds the layers the walk by place did not find. With layer 2 at place 1, layer 1 at place 2
    // and layer 5 without a place, the result is 2, 1, 5. The cast yields null for entries that
    // are null or not board layers, and the search keeps a layer from being defined twice.
    for (Layer* layer : layers->GetLayers()) {
        auto* board = dynamic_cast<PcbLayer*>(layer);
        if (board != nullptr && board->GetNumber() != 0 &&
            std::find(ordered.begin(), ordered.end(), board) == ordered.end()) {
            ordered.push_back(board);
        }
    }
    // The multilayer's definition goes first; the reader keeps it out of the layer order.
    auto* multi = dynamic_cast<PcbLayer*>(layers->GetLayer(0));
    // A multilayer whose type lies outside the range from kSignal to kNonSignal gets no
    // definition, and writing continues. Only a failed write ends the function.
    if (multi != nullptr && multi->GetType() >= PcbLayer::kSignal &&
        multi->GetType() <= PcbLayer::kNonSignal && !multi->WriteAscii(writer)) {
        return false;
    }
    for (PcbLayer* layer : ordered) {
        // Layer 0 has been dealt with above, so it is passed over here even if it also holds a
        // place in the order.
        if (layer->GetNumber() != 0 && !layer->WriteAscii(writer)) {
            return false;
        }
    }
    // The objects are collected once and serve both the multilayer block and the layer blocks.
    // Indexing with 0 creates an empty list if none was collected, so the MULTILAYER block is
    // written even without objects.
    std::map<int32_t, std::vector<DrawObj*>> objects = BoardObjects(design);
    if (!BeginTextBlock(writer, "(MULTILAYER", "") || !WriteObjects(objects[0], writer) ||
        !EndTextBlock(writer)) {
        return false;
    }
    for (Layer* layer : layers->GetLayers()) {
        if (layer == nullptr || layer->GetNumber() == 0) {
            continue;
        }
        // A layer that had no index gets an empty list from this lookup, and an empty list
        // produces no LAYERCONTENTS block at all.
        const std::vector<DrawObj*>& list = objects[layer->GetNumber()];
        if (list.empty()) {
            continue;
        }
        if (!BeginTextBlock(writer, "(LAYERCONTENTS", "") ||
            !WriteTextClause(writer, "(LAYERNUMREF", layer->GetNumber()) ||
            !writer->WriteText("\n") || !WriteObjects(list, writer) || !EndTextBlock(writer)) {
            return false;
        }
    }
    return WriteTextBoardSettings(design, writer) && EndTextBlock(writer);
}
