// The board's DXF import manager: block classification, inserts of pattern blocks, board
// polygons, dimensions and the options dialog.
#define ZASSERT_SOURCE "Pcb/PcbDxfInMgr"
#include "Pcb/dxf/PcbDxfInMgr.h"

#include <algorithm>

#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/dxf/PcbDxfInDlg.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {

// Extends the general DXF import with board objects: blocks named in its two lists become pads or
// patterns, and a dimension's loose parts become one dimension object. Where a pad, pattern or
// component cannot be made, the work falls back to the base class, which yields the plain
// geometry. Objects travel as raw pointers in lists, so each step that fails or replaces one has
// to delete it. The options are edited on copies in the dialog and taken over only after OK.
constexpr int32_t kOneMil = 2540;
constexpr int16_t kDimensionLayer = 3;

// Not owned: setting another manager deletes nothing, and it is null until one is set.
PcbDxfInMgr* theManager = nullptr;

bool IsNamed(const std::vector<std::string>& names, const std::string& name) {
    const AString wanted(name);
    // A true result of Compare counts as a match here, unlike the zero of strcmp.
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return wanted.Compare(AString(n)); });
}

}  // namespace

PcbDxfInMgr* ThePcbDxfInMgr() {
    return theManager;
}

void SetThePcbDxfInMgr(PcbDxfInMgr* manager) {
    theManager = manager;
}

PcbDxfInMgr::PcbDxfInMgr() = default;

PcbDxfInMgr::~PcbDxfInMgr() = default;

bool PcbDxfInMgr::IsPadBlock(const std::string& name) const {
    return IsNamed(padBlockNames_, name);
}

bool PcbDxfInMgr::IsPatternBlock(const std::string& name) const {
    return IsNamed(patternBlockNames_, name);
}

bool PcbDxfInMgr::ConvertPoint(const DxfPoint& p, AppPoint& out) {
    const std::optional<int32_t> x = ToUnitsInRange(p.x);
    const std::optional<int32_t> y = ToUnitsInRange(p.y);
    // Both coordinates must convert before the point is written, so on failure the caller's point
    // is unchanged.
    if (!x || !y) {
        return false;
    }
    out = AppPoint(*x, *y);
    return true;
}

VPolyObj* PcbDxfInMgr::NewPolygon() {
    auto* polygon = new PcbPoly();
    polygon->SetTie(0);
    polygon->SetFilletEdit(0);
    return polygon;
}

// A block named in both lists gets its pad first and then its pattern, or its plain geometry if
// the pattern fails. MakePattern may succeed with no pattern; the result is then true with nothing
// added for it.
bool PcbDxfInMgr::ConvertEntities(const DxfEntityList& list, DxfObjectList& out, bool report,
                                  double scale) {
    // A list that is neither kind of block, and a block whose pad or pattern fails, gives its
    // plain geometry; a pad block gives its geometry beside its pad.
    if (IsPadBlock(list.name)) {
        PadVia* pad = nullptr;
        if (!MakePad(list, scale, pad)) {
            return DxfInMgr::ConvertEntities(list, out, report, scale);
        }
        out.push_back(pad);
    }
    if (IsPatternBlock(list.name)) {
        Pattern* pattern = nullptr;
        if (!MakePattern(list, pattern)) {
            return DxfInMgr::ConvertEntities(list, out, report, scale);
        }
        if (pattern != nullptr) {
            out.push_back(pattern);
        }
        return true;
    }
    return DxfInMgr::ConvertEntities(list, out, report, scale);
}

bool PcbDxfInMgr::ConvertInsert(const DxfInsert& insert, DxfObjectList& out, bool report) {
    return InsertBlock(insert, out, report, [&](const DxfBlock& block, DxfObjectList& objects) {
        if (!ConvertEntities(block, objects, report, 1.0)) {
            return false;
        }
        // Only a block that came out as a single pattern needs a component; other results are
        // placed as they are.
        if (objects.size() != 1 || objects.front()->GetKind() != ObjKind::kPattern) {
            return true;
        }
        // A pattern is placed with its reference name and its library component, else the
        // block is drawn.
        auto* pattern = static_cast<Pattern*>(objects.front());
        pattern->SetRefDesAttr(insert.refName.c_str());
        if (MakeComponent(*pattern)) {
            return true;
        }
        // The pattern must go before the block's geometry is put into the same list. The base
        // class's conversion is called by name, since this class's own would make the pattern
        // again.
        DeleteDxfObjects(objects);
        if (log_ != nullptr) {
            LogEntityResMessage(kMsgNoComponent, insert.id);
        }
        return DxfInMgr::ConvertEntities(block, objects, report, 1.0);
    });
}

// Takes over the objects on every path: they are deleted when the point is out of range, and
// otherwise handed to the dimension, replaced or deleted, with the list left empty. The dimension
// gets the layer of the last object kept: a line on layer 4 followed by a text on layer 7 gives 7,
// and no kept object gives 3.
DrawObj* PcbDxfInMgr::MakeDimension(DxfObjectList& objects, double x, double y) {
    AppPoint at;
    if (!ConvertPoint({x, y}, at)) {
        DeleteDxfObjects(objects);
        return nullptr;
    }
    auto* dimension = new PcbDimension(Dimension::kPointToPoint);
    dimension->SetPoints({at});
    dimension->SetLineWidth(kOneMil);
    std::vector<DrawObj*> lines;
    std::vector<DrawObj*> polygons;
    std::vector<DrawObj*> texts;
    int16_t layer = kDimensionLayer;
    for (DrawObj* obj : objects) {
        switch (obj->GetKind()) {
            case ObjKind::kLine:
            case ObjKind::kArc:
                lines.push_back(obj);
                break;
            case ObjKind::kPoly:
                polygons.push_back(obj);
                break;
            case ObjKind::kText:
                texts.push_back(obj);
                break;
            case ObjKind::kPcbPoly: {
                // A dimension holds plain polygons.
                auto* plain = new MorvelPoly();
                plain->SetPolygon(static_cast<VPolyObj*>(obj)->GetPolygonRef(), false);
                plain->SetLayer(obj->GetLayer());
                polygons.push_back(plain);
                delete obj;
                // The layer is read from obj after the switch, so it must point to the replacement
                // and no longer to the deleted polygon.
                obj = plain;
                break;
            }
            default:
                delete obj;
                // Skips the layer assignment, as the object no longer exists.
                continue;
        }
        layer = obj->GetLayer();
    }
    // The pointers now live on in the three rows or are deleted, so the caller's list must not
    // keep them.
    objects.clear();
    dimension->SetLayer(layer);
    // The arrows' polygons take a row of their own beside the lines.
    if (!lines.empty()) {
        dimension->AddDimensionLineRowList(lines);
    }
    if (!polygons.empty()) {
        dimension->AddExtensionLineRowList(polygons);
    }
    if (!texts.empty()) {
        dimension->AddTextRowList(texts);
    }
    // Comes last, when the rows that make up the dimension are all in place.
    dimension->UpdateBounds();
    return dimension;
}

bool PcbDxfInMgr::EditOptions() {
    PcbDxfInDlg dialog(TheMainFrame);
    dialog.SetFileName(fileName_);
    dialog.onOffOption = onOffOption_;
    dialog.threeWayOption = threeWayOption_;
    dialog.units = units_;
    dialog.layerMap = layerMap_;
    dialog.nameList = nameList_;
    // Any result but 1, the value OK closes with, drops the dialog's copies and leaves the
    // manager's options untouched. The name list is not copied back because the dialog only reads
    // it.
    if (dialog.RunModal() != 1) {
        return false;
    }
    units_ = dialog.units;
    onOffOption_ = dialog.onOffOption;
    threeWayOption_ = dialog.threeWayOption;
    layerMap_ = dialog.layerMap;
    return true;
}
