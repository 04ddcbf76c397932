// The board's answers to the aperture key collection.
#include "Pcb/cam/BoardApertureKeyHooks.h"

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/docobjects/Diagram.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"

// Answers each question about a drawing object by casting it to the class that holds the value. A
// null pointer or an object of another class is no error: it gives false, 0 or an empty list.
// Lists are filled with pointers to the existing parts, not with new objects. The net question
// alone takes no object and goes through the current design.
bool BoardApertureKeyHooks::GetCopperPourWidths(const DrawObj* pour, int32_t& line,
                                                int32_t& padSpoke, int32_t& viaSpoke) {
    const auto* copper = dynamic_cast<const CopperPour*>(pour);
    if (copper == nullptr) {
        return false;
    }
    line = copper->GetLineWidth();
    // A thermal type of 0 gives a spoke width of 0 whatever width is stored: type 0 with width 250
    // answers 0. Pads and vias are decided separately.
    padSpoke = copper->GetThermalType() != 0 ? copper->GetThermalWidth() : 0;
    viaSpoke = copper->GetViaThermalType() != 0 ? copper->GetViaThermalWidth() : 0;
    return true;
}

int32_t BoardApertureKeyHooks::GetPlaneLineWidth(const DrawObj* plane) {
    const auto* held = dynamic_cast<const Plane*>(plane);
    return held != nullptr ? held->GetLineWidth() : 0;
}

void BoardApertureKeyHooks::GetParts(const DrawObj* obj, std::vector<DrawObj*>& out) {
    // Cleared first, so an object of none of the classes below leaves no parts from an earlier
    // call.
    out.clear();
    if (const auto* pattern = dynamic_cast<const Pattern*>(obj)) {
        // A pattern without current graphics has no parts to give, so its lists are not read.
        if (pattern->GetCurrentGraphics() == nullptr) {
            return;
        }
        // Pads come first, then the other items.
        out.assign(pattern->Pads().begin(), pattern->Pads().end());
        out.insert(out.end(), pattern->Items().begin(), pattern->Items().end());
    } else if (const auto* dimension = dynamic_cast<const Dimension*>(obj)) {
        // Flattens three lists of rows into one: dimension lines, then extension lines, then text.
        // Two rows of three objects add six entries.
        for (const Dimension::RowList* rows : {&dimension->DimensionLineRows(),
                                               &dimension->ExtensionLineRows(),
                                               &dimension->TextRows()}) {
            for (const Dimension::Row& row : *rows) {
                out.insert(out.end(), row.begin(), row.end());
            }
        }
    } else if (const auto* table = dynamic_cast<const DrawCollection*>(obj)) {
        out = table->GetMembers();
    }
}

int32_t BoardApertureKeyHooks::GetDiagramLineWidth(const DrawObj* diagram) {
    const auto* held = dynamic_cast<const Diagram*>(diagram);
    return held != nullptr ? held->lineWidth : 0;
}

// Without a layer or sheet the answer is false and the outputs keep their old values, so the
// caller must test the result before using them.
bool BoardApertureKeyHooks::GetTitleSheet(Layer* layer, int32_t& lineWidth, bool& named,
                                          std::vector<DrawObj*>& items) {
    const TitleSheet* sheet = layer != nullptr ? layer->GetTitleSheet() : nullptr;
    if (sheet == nullptr) {
        return false;
    }
    lineWidth = sheet->lineWidth;
    named = !sheet->name.empty();
    // A sheet without a title block must give an empty list and not the items of the layer asked
    // before.
    items.clear();
    if (const DrawCollection* block = sheet->GetTitleBlock()) {
        items = block->GetMembers();
    }
    return true;
}

bool BoardApertureKeyHooks::NetHasNodes(int32_t netIndex) {
    // A missing design, net manager or net gives the same answer as a net without nodes.
    NetMgr* nets = CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
    const Net* net = nets != nullptr ? nets->GetNet(netIndex) : nullptr;
    return net != nullptr && net->GetNodeCount() > 0;
}
