// The features of one ODB++ layer: the board objects of its board layers as feature records,
// the layer's symbol table and its features file.
#define ZASSERT_SOURCE "Pcb/ODBMgr"
#include <algorithm>

#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/odb/ODBMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TextStrokeUtils.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"

namespace {

// Gives the key under which symbol names are stored and looked up, so "R10.0" and "r10.0" are one
// symbol. The characters pass as unsigned char because tolower is undefined for negative values
// other than EOF.
std::string Lower(const std::string& name) {
    std::string out = name;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// --- the symbol table ---

void ODBMgr::ResetSymbolTable() {
    // All four containers are cleared together: the two caches hold indices into symbolNames_, and
    // a leftover entry would point at a different symbol of the next table. User symbols
    // registered so far then take the first indices.
    symbolIndex_.clear();
    symbolNames_.clear();
    sizedSymbols_.clear();
    padSymbols_.clear();
    for (const std::string& name : userSymbols_) {
        AddSymbol(name);
    }
}

// Returns the symbol's index in the current layer's table, or -1 when the table has no such name,
// whatever its case.
int32_t ODBMgr::FindSymbol(const std::string& name) const {
    const auto found = symbolIndex_.find(Lower(name));
    return found != symbolIndex_.end() ? found->second : -1;
}

// The new index is the size of symbolNames_ before the push, which keeps it equal to the name's
// position: with three names present the fourth gets 3. A name already present keeps its index,
// and the list does not grow. Callers that may meet a known name ask FindSymbol first.
int32_t ODBMgr::AddSymbol(const std::string& name) {
    const auto [at, added] =
        symbolIndex_.emplace(Lower(name), static_cast<int32_t>(symbolNames_.size()));
    if (!added) {
        ZASSERT_FAILED();
        return at->second;
    }
    symbolNames_.push_back(name);
    return at->second;
}

int32_t ODBMgr::SymbolFor(const char* prefix, int32_t size) {
    // The letter fills the upper half of the key and the size the lower: 'r' (0x72) with size 100
    // (0x64) gives 0x7200000064. The cast to uint32_t keeps a negative size from spreading its
    // sign bits over the letter.
    const uint64_t key = (uint64_t{static_cast<unsigned char>(prefix[0])} << 32) |
                         static_cast<uint32_t>(size);
    const auto known = sizedSymbols_.find(key);
    // Only the first letter is in the key, so a longer prefix such as "rect" would meet the
    // entries of "r". The cache therefore serves one-letter prefixes alone; the others go through
    // the name each time.
    if (known != sizedSymbols_.end() && prefix[0] != '\0' && prefix[1] == '\0') {
        return known->second;
    }
    std::string name = prefix;
    AppendMils(name, size);
    // A cache miss does not mean a new symbol: the name may already be in the table, as a user
    // symbol or through another size that prints the same text.
    int32_t index = FindSymbol(name);
    if (index < 0) {
        index = AddSymbol(name);
    }
    if (prefix[0] != '\0' && prefix[1] == '\0') {
        sizedSymbols_.emplace(key, index);
    }
    return index;
}

void ODBMgr::RegisterUserSymbol(const std::string& name) {
    // This changes only the run's set, not the table of the layer in progress; the name enters a
    // table at the next ResetSymbolTable.
    userSymbols_.insert(name);
}

// --- feature records ---

void ODBMgr::AppendFeature(const std::string& line) {
    features_ += line;
    features_ += '\n';
}

// Each coordinate brings its own leading space, so records start with their letter and append
// points directly, as in "L 0.2500 -0.0400 0.2500 1.0000 0 P 0".
void ODBMgr::AppendPoint(const AppPoint& p) {
    features_ += ' ';
    AppendInches(features_, p.x);
    features_ += ' ';
    AppendInches(features_, p.y);
}

void ODBMgr::AddLineFeature(const AppPoint& a, const AppPoint& b, int32_t width) {
    const int32_t symbol = SymbolFor("r", width);
    features_ += 'L';
    AppendPoint(a);
    AppendPoint(b);
    features_ += ' ';
    AppendNumber(features_, symbol);
    features_ += " P 0\n";
}

void ODBMgr::AddArcFeature(int32_t width, const AppPoint& start, const AppPoint& end,
                           const AppPoint& centre) {
    const int32_t symbol = SymbolFor("r", width);
    features_ += 'A';
    AppendPoint(start);
    AppendPoint(end);
    AppendPoint(centre);
    features_ += ' ';
    AppendNumber(features_, symbol);
    // The closing N marks the arc as counterclockwise from start to end, so the caller has to pass
    // the two points in that order.
    features_ += " P 0 N\n";
}

// The orientation field is written as 0 for all pads, so a turned or flipped pad must have its
// turn built into the symbol whose index is passed.
void ODBMgr::AddPadFeature(const AppPoint& at, int32_t symbol) {
    features_ += 'P';
    AppendPoint(at);
    features_ += ' ';
    AppendNumber(features_, symbol);
    features_ += " P 0 0\n";
}

// Direction carries meaning here: a clockwise ring is written as an island (I), a counterclockwise
// one as a hole (H). Callers turn the polygon before the call.
void ODBMgr::AddContour(const AppPoly& polygon) {
    if (polygon.GetCount() < 3) {
        ZASSERT_FAILED();
        return;
    }
    features_ += "OB";
    AppendPoint(polygon[0]);
    features_ += polygon.IsClockwise() ? " I\n" : " H\n";
    // The count runs one past the last corner and wraps, so four corners are written as 1, 2, 3, 0
    // after the start at 0 and the contour ends where it began.
    for (int32_t i = 1; i <= polygon.GetCount(); ++i) {
        features_ += "OS";
        AppendPoint(polygon[i % polygon.GetCount()]);
        features_ += '\n';
    }
    features_ += "OE\n";
}

void ODBMgr::AddSurface(const AppPoly& polygon) {
    // Tested before the "S" line is written; AddContour would refuse the polygon too, but only
    // after the surface had been opened, leaving it without a contour.
    if (polygon.GetCount() < 3) {
        ZASSERT_FAILED();
        return;
    }
    // A copy is turned, so the board object's own polygon keeps its direction.
    AppPoly outline = polygon;
    outline.MakeClockwise();
    AppendFeature("S P 0");
    AddContour(outline);
    // AppendFeature adds a line end of its own, so a blank line follows the surface.
    AppendFeature("SE\n");
}

void ODBMgr::AddSurfaceWithHoles(const AppPoly& outline, const std::vector<AppPoly>& holes) {
    if (outline.GetCount() < 3) {
        ZASSERT_FAILED();
        return;
    }
    AppPoly island = outline;
    island.MakeClockwise();
    AppendFeature("S P 0");
    AddContour(island);
    for (const AppPoly& hole : holes) {
        // A degenerate hole is passed over without an assertion, and the island and its other
        // holes are still written.
        if (hole.GetCount() < 3) {
            continue;
        }
        AppPoly inner = hole;
        // The opposite direction to the island makes AddContour mark this ring as a hole.
        inner.MakeCounterClockwise();
        AddContour(inner);
    }
    AppendFeature("SE\n");
}

// --- collection ---

bool ODBMgr::WriteLayerFeatures() {
    ResetSymbolTable();
    PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    const PcbLayer* own = layers->FindByName(current_->GetName());
    // A record whose board layer was renamed since still writes its included layers.
    if (own == nullptr) {
        ZASSERT_FAILED();
    } else {
        if (current_->title) {
            AddTitleSheet(*own);
        }
        AddLayerObjects(*own);
    }
    // Included layers add to the same table and feature text as the record's own layer, so all of
    // them end up in one file. A name that matches no board layer is skipped.
    for (const std::string& name : current_->GetIncludedLayers()) {
        if (const PcbLayer* included = layers->FindByName(name)) {
            if (current_->title) {
                AddTitleSheet(*included);
            }
            AddLayerObjects(*included);
        }
    }
    return WriteFeaturesFile();
}

void ODBMgr::AddLayerObjects(const PcbLayer& layer) {
    collecting_ = &layer;
    if (const Locator* index = layer.GetLocator()) {
        index->GetTree().ForEachObject([this](DrawObj* object) { AddObject(object); });
    }
    // The plan is built when the first layer needs it and then reused. It holds plain pointers to
    // board objects, which must stay alive and in place while layers are being written.
    if (!multiLayerPlan_.built) {
        BuildMultiLayerPlan();
    }
    // The entries of every layer and those of this one, merged back into the walk's order.
    static const std::vector<MultiLayerEntry> kNone;
    const auto own = multiLayerPlan_.byLayer.find(layer.GetNumber());
    const std::vector<MultiLayerEntry>& mine =
        own != multiLayerPlan_.byLayer.end() ? own->second : kNone;
    const std::vector<MultiLayerEntry>& every = multiLayerPlan_.everyLayer;
    size_t i = 0;
    size_t j = 0;
    // Both lists are already ascending, because each entry takes the next order number as it is
    // appended. Orders 0 and 3 in every with 1 and 2 in mine come out as 0, 1, 2, 3; no two
    // entries share a number, so ties do not arise.
    while (i < every.size() || j < mine.size()) {
        if (j == mine.size() || (i < every.size() && every[i].order < mine[j].order)) {
            AddMultiLayerEntry(every[i++], layer);
        } else {
            AddMultiLayerEntry(mine[j++], layer);
        }
    }
}

void ODBMgr::AddTitleSheet(const PcbLayer& layer) {
    const TitleSheet* sheet = layer.GetTitleSheet();
    if (sheet == nullptr) {
        return;
    }
    auto addMembers = [this](const DrawCollection& collection) {
        for (DrawObj* member : collection.GetMembers()) {
            AddObject(member);
        }
    };
    // Border and zones each depend on their own flag, while the title block is written whenever
    // the sheet has one.
    if (sheet->showBorder != 0) {
        addMembers(sheet->Border());
    }
    if (sheet->showZones != 0) {
        addMembers(sheet->ZoneBand());
    }
    if (const DrawCollection* block = sheet->GetTitleBlock()) {
        addMembers(*block);
    }
}

// Simple kinds become records directly; composite kinds hand their parts back to this method, so
// nested tables and dimensions are resolved by recursion. Pads and vias have no case here: they
// reach AddPad through the multi-layer plan.
void ODBMgr::AddObject(DrawObj* object) {
    switch (object->GetKind()) {
        case ObjKind::kLine: {
            const auto& line = static_cast<const Line&>(*object);
            AddLineFeature(line.StartPoint(), line.EndPoint(), line.GetWidth());
            return;
        }
        case ObjKind::kArc: {
            const auto& arc = static_cast<const MorvelArc&>(*object);
            const AppArc& geometry = arc.GetAppArc();
            AddArcFeature(arc.GetWidth(), geometry.startPoint, geometry.endPoint, geometry.centre);
            return;
        }
        case ObjKind::kPoly:
        case ObjKind::kPcbPoly:
            // The polygon is written as a filled surface, so no line width is used.
            AddSurface(static_cast<const VPolyObj&>(*object).GetPolygonRef());
            return;
        case ObjKind::kCopperPour:
            AddCopperPourIslands(*object);
            return;
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
            AddText(static_cast<MorvelText&>(*object));
            return;
        case ObjKind::kPlane: {
            const auto& plane = static_cast<const Plane&>(*object);
            for (int32_t i = 0; i < plane.GetLineCount(); ++i) {
                if (const Line* line = plane.GetLine(i)) {
                    AddObject(const_cast<Line*>(line));
                }
            }
            return;
        }
        case ObjKind::kPcbDimension: {
            const auto& dimension = static_cast<const Dimension&>(*object);
            for (const Dimension::RowList* rows :
                 {&dimension.DimensionLineRows(), &dimension.ExtensionLineRows(),
                  &dimension.TextRows()}) {
                for (const Dimension::Row& row : *rows) {
                    for (DrawObj* graphic : row) {
                        AddObject(graphic);
                    }
                }
            }
            return;
        }
        case ObjKind::kDrawTable:
        case ObjKind::kDiagram:
            for (DrawObj* member : static_cast<const DrawCollection&>(*object).GetMembers()) {
                AddObject(member);
            }
            return;
        // These kinds are left out on purpose. A new kind that should produce nothing has to be
        // listed here, or it ends in the assertion below.
        case ObjKind::kFromTo:
        case ObjKind::kRefPoint:
        case ObjKind::kLineKeepout:
        case ObjKind::kPolyKeepout:
        case ObjKind::kPolyCutout:
        case ObjKind::kInfoPoint:
        case ObjKind::kDrawMetaFile:
        case ObjKind::kDetail:
        case ObjKind::kPcbRoom:
        case ObjKind::kDesignView:
        case ObjKind::kTestPoint:
            return;
        default:
            ZASSERT_FAILED();
            return;
    }
}

// The multi-layer objects are walked once per run: pads and vias (of patterns too) go to every
// layer, a pattern's graphics to the layer each is on, in the order a walk per layer meets them.
void ODBMgr::BuildMultiLayerPlan() {
    multiLayerPlan_ = MultiLayerPlan();
    // Set before the early return, so a board without a multi layer gets an empty plan that is not
    // rebuilt for each layer.
    multiLayerPlan_.built = true;
    const PcbLayer* multi = design_.GetPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kMultiLayer);
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return;
    }
    multi->GetLocator()->GetTree().ForEachObject([this](DrawObj* object) {
        switch (object->GetKind()) {
            case ObjKind::kPad:
                PlanEveryLayer(object, MultiLayerEntry::kPad);
                return;
            case ObjKind::kVia:
                PlanEveryLayer(object, MultiLayerEntry::kVia);
                return;
            case ObjKind::kPattern:
                PlanPattern(static_cast<Pattern&>(*object));
                return;
            case ObjKind::kFromTo:
            case ObjKind::kRefPoint:
            case ObjKind::kGluePoint:
            case ObjKind::kPickPoint:
            case ObjKind::kLineKeepout:
            case ObjKind::kPolyKeepout:
            case ObjKind::kInfoPoint:
                return;
            default:
                // The object is planned rather than reported here, so the assertion in
                // AddMultiLayerEntry is raised for each board layer that is collected.
                PlanEveryLayer(object, MultiLayerEntry::kUnexpected);
                return;
        }
    });
}

void ODBMgr::PlanEveryLayer(DrawObj* object, MultiLayerEntry::Kind kind) {
    multiLayerPlan_.everyLayer.push_back({object, multiLayerPlan_.next++, kind});
}

void ODBMgr::PlanOnItsLayer(DrawObj* item, MultiLayerEntry::Kind kind) {
    switch (item->GetKind()) {
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kPoly:
        case ObjKind::kPcbPoly:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
            // The key is the board layer number that AddLayerObjects looks up: a line on layer 21
            // is met only when layer 21 is collected.
            multiLayerPlan_.byLayer[item->GetLayer()].push_back(
                {item, multiLayerPlan_.next++, kind});
            return;
        case ObjKind::kRefPoint:
        case ObjKind::kGluePoint:
        case ObjKind::kPickPoint:
        case ObjKind::kLineKeepout:
        case ObjKind::kPolyKeepout:
        case ObjKind::kPolyCutout:
        case ObjKind::kTestPoint:
            return;
        default:
            PlanEveryLayer(item, MultiLayerEntry::kUnexpected);
            return;
    }
}

void ODBMgr::PlanPattern(Pattern& pattern) {
    PatternGraphics* graphics = pattern.GetCurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    // The sequence of the three loops (items, attributes, pads) fixes the order numbers, and with
    // them the order of the records in the file.
    for (DrawObj* item : graphics->Items()) {
        // The pattern's own vias are copper on every layer they reach, like free vias.
        if (item->GetKind() == ObjKind::kVia) {
            PlanEveryLayer(item, MultiLayerEntry::kVia);
        } else {
            PlanOnItsLayer(item, MultiLayerEntry::kGraphic);
        }
    }
    for (Attr* attr : graphics->AttrList()) {
        PlanOnItsLayer(attr, MultiLayerEntry::kAttribute);
    }
    for (PadVia* pad : graphics->Pads()) {
        PlanEveryLayer(pad, MultiLayerEntry::kPad);
    }
}

// The switches of the current record are applied here and not in the plan, since one plan serves
// records with different settings.
void ODBMgr::AddMultiLayerEntry(const MultiLayerEntry& entry, const PcbLayer& layer) {
    switch (entry.kind) {
        case MultiLayerEntry::kPad:
            if (current_->pads) {
                AddPad(static_cast<PadVia&>(*entry.object), layer);
            }
            return;
        case MultiLayerEntry::kVia:
            if (current_->vias) {
                AddPad(static_cast<PadVia&>(*entry.object), layer);
            }
            return;
        case MultiLayerEntry::kGraphic:
            AddObject(entry.object);
            return;
        case MultiLayerEntry::kAttribute: {
            const auto& attr = static_cast<const Attr&>(*entry.object);
            const int32_t id = attr.GetId();
            // Ordinary attributes pass at once; a special one needs its matching switch. With
            // typeText off a kTypeId attribute is dropped, and a special attribute with another id
            // than these three is dropped in any case.
            const bool wanted = !attr.IsSpecialTextAttr() ||
                                (id == Attr::kFirstSpecialId && current_->refDes) ||
                                (id == Attr::kTypeId && current_->typeText) ||
                                (id == Attr::kValueId && current_->valueText);
            if (wanted) {
                AddObject(entry.object);
            }
            return;
        }
        case MultiLayerEntry::kUnexpected:
            ZASSERT_FAILED();
            return;
    }
}

void ODBMgr::AddCopperPourIslands(DrawObj& object) {
    auto& pour = static_cast<CopperPour&>(object);
    CopperPourImage* image = pour.GetImage();
    // A pour without an image has no islands to write and adds nothing.
    if (image == nullptr) {
        return;
    }
    for (CopperPourIsland* island : image->GetIslands()) {
        AddPourIsland(*island, pour.GetLineWidth(), true);
    }
}

// Draws an island as strokes of the pour's line width: fill lines, outline, then spokes. Its
// cutouts are handled by recursion with fill off, so only their outlines, and those of cutouts
// inside them, are traced.
void ODBMgr::AddPourIsland(CopperPourIsland& island, int32_t width, bool fill) {
    if (fill) {
        std::vector<BufferedFillLine> lines;
        const int32_t count = island.BuildFillLines(lines);
        for (int32_t i = 0; i < count && i < static_cast<int32_t>(lines.size()); ++i) {
            const BufferedFillLine& l = lines[static_cast<size_t>(i)];
            AddLineFeature(AppPoint(l.x1, l.y1), AppPoint(l.x2, l.y2), width);
        }
    }
    const AppPoly& outline = island.GetOutlinePolygon();
    if (outline.GetCount() < 3) {
        ZASSERT_FAILED();
    } else {
        for (int32_t i = 0; i < outline.GetCount(); ++i) {
            // The modulo closes the ring: with four corners the last line runs from corner 3 back
            // to corner 0.
            AddLineFeature(outline[i], outline[(i + 1) % outline.GetCount()], width);
        }
    }
    if (fill) {
        for (int32_t i = 0; i < island.GetSpokeCount(); ++i) {
            const ThermalSpoke& spoke = island.GetSpoke(i);
            // Spokes bring their own width, which may need a symbol other than that of the pour's
            // lines.
            AddLineFeature(spoke.from, spoke.to, spoke.width);
        }
    }
    for (int32_t i = 0; i < island.GetCutoutCount(); ++i) {
        AddPourIsland(*island.GetCutout(i), width, false);
    }
}

void ODBMgr::AddText(MorvelText& text) {
    if (text.GetVisibility() == DrawObj::kHidden) {
        return;
    }
    const TextStyle* style = text.GetTextStyle();
    if (style == nullptr) {
        return;
    }
    // The platform is of the NT family: a style that shows its TrueType font is written as
    // its glyph outlines, flipped or not.
    if (style->IsTrueTypeShown()) {
        // The overline bars are written before the glyphs are made, so they stay in the layer even
        // when the outlines cannot be produced.
        std::vector<std::unique_ptr<Line>> bars;
        text.OverlineSegments(bars);
        for (const auto& bar : bars) {
            AddLineFeature(bar->StartPoint(), bar->EndPoint(), 1);
        }
        GlyphOutlineSets glyphs;
        if (!TextStrokeUtils::StrokeTrueTypeText(text, glyphs)) {
            return;
        }
        for (const GlyphOutlineSet& glyph : glyphs) {
            // holes[i] is the list of holes inside outers[i], so the two lists must be equally
            // long. A mismatch drops this glyph alone.
            if (glyph.outers.size() != glyph.holes.size()) {
                ZASSERT_FAILED();
                continue;
            }
            for (size_t i = 0; i < glyph.outers.size(); ++i) {
                AddSurfaceWithHoles(glyph.outers[i], glyph.holes[i]);
            }
        }
        return;
    }
    const MorvelFont* font = style->GetStrokeFont();
    // Without a stroke font the width is 0, and the lines still get a symbol, "r0.0".
    const int32_t width = font != nullptr ? font->GetStrokeWidth() : 0;
    StrokePolylineList strokes;
    if (!TextStrokeUtils::StrokeText(text, strokes)) {
        return;
    }
    for (const StrokePolyline& polyline : strokes) {
        // Starting at the second point joins each point to the one before it: three points give
        // two lines, a single point gives none.
        for (size_t i = 1; i < polyline.size(); ++i) {
            AddLineFeature(polyline[i - 1], polyline[i], width);
        }
    }
}

// --- the features file ---

bool ODBMgr::WriteFeaturesFile() {
    const std::string path =
        jobPath_ + "steps/pcbdata/layers/" + OdbName(current_->GetName()) + "/features";
    // The text is taken out of the member before the file is opened, so a failed open cannot carry
    // this layer's records into the next one. The clear is needed because a moved-from string has
    // no guaranteed content.
    std::string features = std::move(features_);
    features_.clear();
    if (!OpenJobFile(path)) {
        PathBox("Unable to open %s, halting ODB++ output.", path);
        halted_ = true;
        return false;
    }
    std::string head = "#\n# Feature symbol names\n#\n";
    // The table can be written only now, after collection has added its last symbol, yet it must
    // precede the records. Position i becomes "$i", the same number the records carry.
    for (size_t i = 0; i < symbolNames_.size(); ++i) {
        head += "$" + std::to_string(i) + " " + symbolNames_[i] + "\n";
    }
    head += "#\n# Layer features\n#\n";
    // The second write is skipped when the first fails, and the file is closed in both cases.
    const bool written = fileWriter_->WriteText(head.c_str()) &&
                         fileWriter_->WriteText(features.c_str());
    CloseJobFile();
    return written;
}
