// The board statistics report (kind 14): counts of components, pads, vias and nets, the
// board size, the area the objects cover, the line widths, the layers in use by type and the
// hole sizes with their plating.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"

namespace {

// Gathers its figures in two walks and writes them section by section. The first walk, over layer
// 0, counts components, pads, vias and holes; the second, over the layers, collects extents, line
// widths and layer types. Each section is written in one of three forms: aligned text for format
// 1, tree nodes for format 3, and quoted, separated values otherwise. Widths and holes are kept in
// the order first met and written in reverse.
struct HoleEntry {
    int32_t diameter;
    uint8_t plated;
    int32_t count;
};

// Diameter and plating together make the key: two plated holes and one unplated hole of the same
// diameter give two entries, with counts 2 and 1.
void TallyHoleSize(std::vector<HoleEntry>& holes, int32_t diameter, uint8_t plated) {
    for (HoleEntry& entry : holes) {
        if (entry.diameter == diameter && entry.plated == plated) {
            ++entry.count;
            return;
        }
    }
    holes.push_back({diameter, plated, 1});
}

// Keeps each width once, in the order met. That order decides how the widths are listed and
// numbered later.
void TallyLineWidth(std::vector<int32_t>& widths, int32_t width) {
    if (std::find(widths.begin(), widths.end(), width) == widths.end()) {
        widths.push_back(width);
    }
}

// An object that is neither a line nor an arc leaves the width at 0, and widths below 1 are not
// recorded.
void TallyWidthOf(const DrawObj& object, std::vector<int32_t>& widths) {
    int32_t width = 0;
    if (const auto* line = dynamic_cast<const Line*>(&object)) {
        width = line->GetWidth();
    } else if (const auto* arc = dynamic_cast<const MorvelArc*>(&object)) {
        width = arc->GetWidth();
    }
    if (width >= 1) {
        TallyLineWidth(widths, width);
    }
}

std::string Length(int32_t value) {
    return UnitsToCString(value, ConfiguredDisplayUnit(), true);
}

// Gives an empty string when the conversion fails, which the hole list uses to leave an entry out.
std::string Count(int32_t value) {
    char text[260];
    return UnitsToText(value, text, sizeof text, kUnitApp, false) ? text : "";
}

// Fills up but does not cut: an 8-character text padded to 12 gains 4 spaces, while one of 12 or
// more comes back unchanged and runs straight into what follows it.
std::string Pad(const std::string& text, size_t width) {
    std::string out = text;
    if (out.size() < width) {
        out.append(width - out.size(), ' ');
    }
    return out;
}

}  // namespace

bool PcbCustomReportsDlg::GenerateBoardStatisticsReport(ReportDefinition& definition) {
    PcbDesign* board = Board();
    PcbLayerMgr* layers = board != nullptr ? board->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // Written into the caller's definition, so the width of 30 is still there after the report is
    // done.
    definition.columnWidth = 30;
    const std::string sep = separator;
    // Pads and vias lying free on the board belong to no component and so to no variant; they
    // count only when the definition names no variant.
    const bool countFree = definition.variantName.empty();
    BeginReportWait();
    int32_t components = 0;
    int32_t pads = 0;
    int32_t throughHole = 0;
    int32_t topSmd = 0;
    int32_t bottomSmd = 0;
    int32_t vias = 0;
    std::vector<HoleEntry> holes;
    std::vector<int32_t> widths;
    // Keeps the pad total equal to the sum of the through-hole, top and bottom counts, since each
    // pad adds one to the total and one to exactly one of the three. The caller passes the side
    // because a component's pads follow the component's flip and free pads their own.
    const auto countPad = [&](const PadVia& pad, bool flipped) {
        ++pads;
        if (pad.IsSurfaceMount()) {
            ++(flipped ? bottomSmd : topSmd);
        } else {
            ++throughHole;
        }
        TallyHoleSize(holes, pad.GetHoleDiameter(), pad.GetStylePlated());
    };
    Layer* multi = layers->GetLayer(0);
    if (multi == nullptr || multi->GetNumber() != 0 || multi->GetLocator() == nullptr) {
        ZASSERT_FAILED();
    } else {
        LocIter iter(multi->GetLocator());
        for (DrawObj* object = iter.StartAll(); object != nullptr; object = iter.Next()) {
            const int32_t kind = object->GetKind();
            if (kind == ObjKind::kPattern) {
                const auto* pattern = dynamic_cast<const Pattern*>(object);
                if (pattern == nullptr ||
                    !IsInVariant(definition, AString(pattern->GetNameString()))) {
                    continue;
                }
                ++components;
                for (const PadVia* pad : pattern->Pads()) {
                    if (pad != nullptr) {
                        countPad(*pad, pattern->GetFlipped() != 0);
                    }
                }
                // Pads were taken from Pads() above, so a pad met among the items is not counted
                // here; this loop adds the component's own vias and line widths.
                for (const DrawObj* item : pattern->Items()) {
                    if (item == nullptr) {
                        continue;
                    }
                    if (item->GetKind() == ObjKind::kVia) {
                        ++vias;
                        const auto* via = static_cast<const PadVia*>(item);
                        TallyHoleSize(holes, via->GetHoleDiameter(), via->GetStylePlated());
                    } else if (item->GetKind() == ObjKind::kLine || item->GetKind() == ObjKind::kArc) {
                        TallyWidthOf(*item, widths);
                    }
                }
            } else if (kind == ObjKind::kPad && countFree) {
                const auto* pad = static_cast<const PadVia*>(object);
                countPad(*pad, pad->GetFlipped() != 0);
            } else if (kind == ObjKind::kVia && countFree) {
                ++vias;
                const auto* via = static_cast<const PadVia*>(object);
                TallyHoleSize(holes, via->GetHoleDiameter(), via->GetStylePlated());
            }
        }
    }
    // Not limited by the variant, unlike the component count.
    const int32_t nets = board->netMgr != nullptr ? board->netMgr->CountMembers() : 0;

    // Returns after BeginReportWait must go through here so that the wait is ended.
    const auto end = [&](bool result) {
        EndReportWait();
        return result;
    };
    const bool tree = format == 3;
    const bool formatted = format == 1;
    if (tree && !BeginTreeReport(definition)) {
        return end(false);
    }
    const std::string newline = AString::LoadResString(13517);
    const std::string underline = AString::LoadResString(13516);
    const auto res = [](uint32_t id) { return std::string(AString::LoadResString(id)); };
    const auto write = [&](const std::string& text) { writer.WriteText(text.c_str()); };
    const auto quotedPair = [&](const std::string& a, const std::string& b) {
        return Quoted(a) + sep + Quoted(b) + "\n";
    };
    // A node of the tree after the current one, holding the section's values.
    const auto treeNode = [&](uint32_t nameId) {
        docCursor.AddSiblingNode(false, res(nameId).c_str());
        return docCursor.AddParmVal(res(25065).c_str());
    };

    if (formatted) {
        write(res(2684) + newline + newline + newline);
    } else if (format == 0) {
        write(Quoted(res(2684)) + newline + newline);
    }
    // Pairs of label string and value; their order here is the order in the report, the same in
    // each format.
    const std::pair<uint32_t, int32_t> counts[] = {
        {2677, components}, {2678, pads}, {12117, throughHole}, {12115, topSmd},
        {12116, bottomSmd}, {2679, vias},  {2681, nets}};
    if (tree) {
        // The counts are the tree's own values: the writer is not open for a tree.
        treeNode(2684);
        for (const auto& [label, value] : counts) {
            AddTreeTableProperty(res(label).c_str(), std::to_string(value).c_str());
        }
    } else {
        for (const auto& [label, value] : counts) {
            write(formatted ? Pad(res(label), 20) + std::to_string(value) + "\n"
                            : quotedPair(res(label), std::to_string(value)));
        }
        if (formatted) {
            write(newline);
        }
    }

    // Board size: the board layer's extent.
    if (tree) {
        // Opened even if the board layer turns out to be absent, because the object area further
        // down is added without opening a node of its own.
        treeNode(2685);
    }
    Layer* boardLayer = layers->GetLayer(3);
    if (boardLayer != nullptr && boardLayer->GetLocator() != nullptr) {
        // The extent is recomputed before it is read, and GetExtent gives a reference into the
        // locator. Height is top minus bottom: a top of 5000 and a bottom of 2000 make 3000.
        boardLayer->GetLocator()->RecomputeExtent();
        const AppRect& extent = boardLayer->GetLocator()->GetExtent();
        const std::string w = Length(extent.right - extent.left);
        const std::string h = Length(extent.top - extent.bottom);
        if (!w.empty() && !h.empty()) {
            if (formatted) {
                write(res(2685) + "\n" + underline + "\n" + Pad(res(2686), 13) + w + " x " + h +
                      "\n" + newline);
            } else if (tree) {
                AddTreeTableProperty(res(2686).c_str(), (w + " x " + h).c_str());
            } else {
                write(Quoted(res(2685)) + "\n" + Quoted(res(2686)) + sep + Quoted(w) + sep +
                      Quoted(h) + "\n");
            }
        }
    }

    // Layers: the object area, line widths and the layers in use by type.
    int64_t minX = INT32_MAX;
    int64_t minY = INT32_MAX;
    int64_t maxX = INT32_MIN;
    int64_t maxY = INT32_MIN;
    int32_t signal = 0;
    int32_t plane = 0;
    int32_t nonSignal = 0;
    for (Layer* layer = layers->FirstLayer(); layer != nullptr; layer = layers->NextLayer()) {
        Locator* locator = layer->GetLocator();
        if (locator == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        locator->RecomputeExtent();
        const AppRect& extent = locator->GetExtent();
        // An empty layer or one whose extent is a single point does not widen the area; an extent
        // with width but no height still does. Taking the smaller and larger of both edges makes
        // their order irrelevant.
        if (locator->GetObjectCount() > 0 &&
            (extent.left != extent.right || extent.bottom != extent.top)) {
            minX = std::min<int64_t>(minX, std::min(extent.left, extent.right));
            maxX = std::max<int64_t>(maxX, std::max(extent.left, extent.right));
            minY = std::min<int64_t>(minY, std::min(extent.bottom, extent.top));
            maxY = std::max<int64_t>(maxY, std::max(extent.bottom, extent.top));
        }
        // Layer 0 adds to the area but is not counted by type. Lines and arcs inside its
        // components had their widths tallied in the first walk.
        if (layer->GetNumber() == 0) {
            continue;
        }
        LocIter iter(locator);
        for (DrawObj* object = iter.StartAll(); object != nullptr; object = iter.Next()) {
            if (object->GetKind() == ObjKind::kLine || object->GetKind() == ObjKind::kArc) {
                TallyWidthOf(*object, widths);
            }
        }
        // A layer without objects is not in use, so it is left out of the counts by type.
        if (locator->GetObjectCount() == 0) {
            continue;
        }
        switch (layers->GetLayerType(layer->GetNumber())) {
            case 0:
                ++signal;
                break;
            case 1:
                ++plane;
                break;
            case 2:
                ++nonSignal;
                break;
            default:
                ZASSERT_FAILED();
                break;
        }
    }
    // The object area starts from the objects themselves, so boards in negative coordinates
    // measure right.
    const int64_t areaWidth = maxX >= minX ? maxX - minX : 0;
    const int64_t areaHeight = maxY >= minY ? maxY - minY : 0;
    // The span can reach 4294967295, more than the 32-bit length takes, so it is held at INT32_MAX
    // before the cast.
    const std::string aw = Length(static_cast<int32_t>(std::min<int64_t>(areaWidth, INT32_MAX)));
    const std::string ah = Length(static_cast<int32_t>(std::min<int64_t>(areaHeight, INT32_MAX)));
    if (!aw.empty() && !ah.empty()) {
        if (formatted) {
            write(Pad(res(2687), 13) + aw + " x " + ah + "\n\n");
        } else if (tree) {
            AddTreeTableProperty(res(2687).c_str(), (aw + " x " + ah).c_str());
        } else {
            write(Quoted(res(2687)) + sep + Quoted(aw) + sep + Quoted(ah) + "\n");
        }
    }

    if (formatted) {
        write(res(2688) + "\n" + underline + "\n");
    } else if (tree) {
        treeNode(2688);
    } else {
        write(Quoted(res(2688)) + "\n");
    }
    // Written from the last width met back to the first.
    int32_t widthNumber = 1;
    for (auto it = widths.rbegin(); it != widths.rend(); ++it) {
        const std::string w = Length(*it);
        if (w.empty()) {
            continue;
        }
        if (tree) {
            AddTreeTableProperty((res(2066) + std::to_string(widthNumber++)).c_str(), w.c_str());
            continue;
        }
        // The reversed walk ends at the first width met, which is the one written without a
        // separator after it.
        const bool last = it + 1 == widths.rend();
        const std::string text = formatted ? Pad(w, 12) : Quoted(w) + (last ? "" : sep);
        // Wraps before writing, not after: at column 72 with a line width of 80, a 12-character
        // text would end at 84, so it moves to a new line.
        if (writer.column + static_cast<int32_t>(text.size()) > writer.GetLineWidth()) {
            write(newline);
        }
        write(text);
    }
    if (!tree) {
        write(newline);
    }

    if (formatted) {
        write(newline + res(2689) + newline + underline + newline);
    } else if (tree) {
        treeNode(17856);
    } else {
        write(Quoted(res(2689)) + "\n");
    }
    // The pair type is spelled out because a range-for cannot deduce an element type from nested
    // braces. Planes come last here.
    for (const auto& [label, value] : {std::pair<uint32_t, int32_t>{2690, signal},
                                       std::pair<uint32_t, int32_t>{2691, nonSignal},
                                       std::pair<uint32_t, int32_t>{2692, plane}}) {
        const std::string number = Count(value);
        if (formatted) {
            write(Pad(res(label), 12) + number + "\n");
        } else if (tree) {
            AddTreeTableProperty(res(label).c_str(), number.c_str());
        } else {
            write(quotedPair(res(label), number));
        }
    }

    if (formatted) {
        write(newline + res(2680) + newline + underline + newline + res(2713) + newline);
    } else if (tree) {
        treeNode(2680);
    } else {
        write(Quoted(res(2680)) + "\n");
    }
    // Latest size first, as with the widths. An entry whose diameter or count cannot be converted
    // is passed over.
    for (auto it = holes.rbegin(); it != holes.rend(); ++it) {
        const std::string diameter = Length(it->diameter);
        const std::string count = Count(it->count);
        if (diameter.empty() || count.empty()) {
            continue;
        }
        const std::string plating = it->plated != 0 ? "Plated" : "Nonplated";
        if (formatted) {
            char line[600];
            // The 14 is a minimum width, so longer texts push the columns along instead of being
            // cut; snprintf keeps the whole line within the buffer.
            std::snprintf(line, sizeof line, "%-14s%-14s%s\n", diameter.c_str(), plating.c_str(),
                          count.c_str());
            write(line);
        } else if (tree) {
            AddTreeTableProperty(diameter.c_str(), (plating + " " + count).c_str());
        } else {
            write(Quoted(diameter) + sep + Quoted(plating) + sep + Quoted(count) + "\n");
        }
    }
    return end(true);
}
