// The dimension object: construction, points and associations, settings, the graphic rows,
// copying, regeneration and rebuilding, and the state operations passed on to the graphics.
#include "cmn/docobjects/Dimensin.h"

#include <algorithm>
#include <new>

#include "cmn/database/Design.h"
#include "cmn/database/StyleObj.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/ArrowPolygon.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

// Holds a dimension as a list of defining points and three lists of graphic rows (dimension lines,
// extension lines and texts) that are drawn from them. RegenerateKind builds rows from the points
// according to the kind, and Rebuild clears the rows and runs it again, adding points in steps for
// kinds that grow. Graphics enter the rows through AddToRow, which takes ownership; the destructor
// and the clearing methods delete them. Referenced design objects are only pointed to, in a list
// that runs parallel to their offsets. Layer, selection and similar states are stored here and
// repeated on the graphics, and the bounds are the union of the graphics' boxes.
Dimension* AsDimension(DrawObj* object) {
    if (object == nullptr ||
        (object->GetKind() != ObjKind::kDimension && object->GetKind() != ObjKind::kPcbDimension)) {
        return nullptr;
    }
    return static_cast<Dimension*>(object);
}

const Dimension* AsDimension(const DrawObj* object) {
    return AsDimension(const_cast<DrawObj*>(object));
}

// Default sizes are given in mils and converted to database units; the arrow is about three times
// as long as it is wide. The kind is fixed here and CopyDrawingTo does not carry it over, so a
// copy has to be constructed with the right one.
Dimension::Dimension(int32_t kind)
    : lineWidth(MilsToUnits(5)),
      leaderSize(MilsToUnits(500)),
      centerMarkExtension(MilsToUnits(200)),
      plusTolerance(MilsToUnits(5)),
      minusTolerance(MilsToUnits(5)),
      arrowLength(MilsToUnits(187)),
      arrowWidth(MilsToUnits(62)),
      dimensionKind(kind) {
    SetKind(ObjKind::kDimension);
    ZASSERT(kind >= 0 && kind <= kLastKind);
}

Dimension::~Dimension() {
    // The manager is told first, while the object is still whole. There may be no design, or none
    // with a manager. The referenced objects are not deleted, as the dimension does not own them.
    if (Design* design = CurrentDesign; design != nullptr && design->dimensionMgr != nullptr) {
        design->dimensionMgr->Forget(this);
    }
    DeleteRows(dimensionLineRows);
    DeleteRows(extensionLineRows);
    DeleteRows(textRows);
}

// --- points and associations ---

bool Dimension::SetPoints(const std::vector<AppPoint>& list) {
    // Points can be loaded once, and an empty list is refused. Whoever wants to replace them has
    // to clear the list first, as CopyTo does.
    if (!points.empty() || list.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    points = list;
    referencePoint = points[0];
    return true;
}

bool Dimension::SetPointsFromPolygon(const AppPoly& polygon) {
    std::vector<AppPoint> list;
    polygon.GetPoints(list);
    return SetPoints(list);
}

bool Dimension::GetPoints(std::vector<AppPoint>& out) const {
    // The caller must size the vector to the number of points beforehand; a different size is
    // refused rather than adjusted.
    if (out.size() != points.size()) {
        ZASSERT_FAILED();
        return false;
    }
    out = points;
    return true;
}

// The pointer leads into the vector and goes stale as soon as the list is reassigned or grows, as
// happens in Rebuild.
const AppPoint* Dimension::PointAt(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= points.size()) {
        return nullptr;
    }
    return &points[static_cast<size_t>(i)];
}

// Changes the stored point alone. The graphics and referencePoint stay as they were, even for
// index 0, so a rebuild is needed to show the change.
bool Dimension::SetPointAt(int32_t i, const AppPoint& p) {
    if (i < 0 || static_cast<size_t>(i) >= points.size()) {
        ZASSERT_FAILED();
        return false;
    }
    points[static_cast<size_t>(i)] = p;
    return true;
}

void Dimension::SetOffsets(const std::vector<AppPoint>& offsets) {
    if (offsets.empty()) {
        return;
    }
    // Offsets are expected to be set once; an empty list was already let through above as nothing
    // to do.
    ZASSERT(referenceOffsets.empty());
    referenceOffsets = offsets;
}

void Dimension::SetReferences(const std::vector<DrawObj*>& objects) {
    if (objects.empty()) {
        return;
    }
    ZASSERT(references.empty());
    references = objects;
}

// Grows references and offsets together so that one index serves both. The new count must be
// larger than the old: from 2 to 3 works, from 2 to 2 is refused.
void Dimension::ResizeAssociations(int32_t n) {
    ZASSERT(references.size() == referenceOffsets.size());
    if (n < 0 || static_cast<size_t>(n) <= references.size()) {
        ZASSERT_FAILED();
        return;
    }
    // New slots start as null, which ReleaseReferences takes as a sign that the association is
    // incomplete.
    references.resize(static_cast<size_t>(n), nullptr);
    referenceOffsets.resize(static_cast<size_t>(n), AppPoint());
}

DrawObj* Dimension::GetReferenceAt(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= references.size()) {
        return nullptr;
    }
    return references[static_cast<size_t>(i)];
}

// Null is accepted as the object and leaves the slot empty. An index out of range answers false
// without an assertion, unlike SetPointAt.
bool Dimension::SetReferenceAt(int32_t i, DrawObj* object) {
    if (i < 0 || static_cast<size_t>(i) >= references.size()) {
        return false;
    }
    references[static_cast<size_t>(i)] = object;
    return true;
}

// --- settings ---

void Dimension::SetLeaderSize(int32_t size) {
    // The accepted range runs from 100 mils to 2 inches. Rows that are already drawn keep their
    // size until they are built again.
    ZASSERT(size >= MilsToUnits(100) && size <= InchesToUnits(2));
    leaderSize = size;
}

void Dimension::SetCenterMarkExtension(int32_t length) {
    ZASSERT(length <= MilsToUnits(60000));
    centerMarkExtension = length;
}

void Dimension::SetLineWidth(int32_t width) {
    lineWidth = width;
    // Lines and arcs take the new width at once, without a rebuild; graphics of other kinds, such
    // as texts, are passed over.
    ForEachGraphic([width](DrawObj* g) {
        if (g->GetKind() == ObjKind::kLine) {
            static_cast<Line*>(g)->SetWidth(width);
        } else if (g->GetKind() == ObjKind::kArc) {
            static_cast<MorvelArc*>(g)->SetWidth(width);
        }
    });
    UpdateBounds();
}

std::optional<std::string> Dimension::GetLeaderText() const {
    ZASSERT(dimensionKind == kLeader);
    // The first row that has a graphic decides. If that graphic is not a text the result is an
    // empty string; no value at all means that every row is empty.
    for (const Row& row : textRows) {
        if (row.empty()) {
            continue;
        }
        std::string text;
        if (row[0]->GetKind() == ObjKind::kText) {
            text = static_cast<const MorvelText*>(row[0])->GetTextString();
        }
        // The text is cut to at most kLeaderTextSize - 1 characters.
        if (text.size() > static_cast<size_t>(kLeaderTextSize - 1)) {
            text.resize(static_cast<size_t>(kLeaderTextSize - 1));
        }
        return text;
    }
    return std::nullopt;
}

void Dimension::SetLeaderText(const char* text) {
    ZASSERT(dimensionKind == kLeader);
    for (Row& row : textRows) {
        // The label is the first graphic of its row, the same place GetLeaderText reads from. Null
        // text becomes an empty string.
        if (!row.empty() && row[0]->GetKind() == ObjKind::kText) {
            static_cast<MorvelText*>(row[0])->SetText(text != nullptr ? text : "");
        }
    }
}

// --- graphic rows ---

bool Dimension::AddToRow(RowList& list, int32_t row, DrawObj* graphic) {
    if (graphic == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A row equal to the list size opens a new row: with two rows, index 2 adds a third while
    // index 3 is refused. The graphic is deleted on refusal, so the caller must not use or delete
    // it after a false answer.
    if (row < 0 || static_cast<size_t>(row) > list.size()) {
        ZASSERT_FAILED();
        delete graphic;
        return false;
    }
    // The graphic takes the dimension's layer and gets fresh bounds here, because UpdateBounds
    // later recomputes only the boxes of texts.
    graphic->SetLayer(layer);
    graphic->UpdateBounds();
    try {
        if (static_cast<size_t>(row) == list.size()) {
            list.emplace_back();
        }
        list[static_cast<size_t>(row)].push_back(graphic);
    } catch (const std::bad_alloc&) {
        delete graphic;
        return false;
    }
    return true;
}

bool Dimension::AddToDimensionLineRow(int32_t row, DrawObj* graphic) {
    return AddToRow(dimensionLineRows, row, graphic);
}

bool Dimension::AddToExtensionLineRow(int32_t row, DrawObj* graphic) {
    return AddToRow(extensionLineRows, row, graphic);
}

bool Dimension::AddToTextRow(int32_t row, DrawObj* graphic) {
    return AddToRow(textRows, row, graphic);
}

bool Dimension::AddRowList(RowList& list, std::vector<DrawObj*>& graphics) {
    // The index is taken before the loop, so the first graphic opens the new row and the others
    // join it. An empty vector adds no row and succeeds.
    const auto row = static_cast<int32_t>(list.size());
    bool ok = true;
    for (DrawObj*& g : graphics) {
        if (ok) {
            ok = AddToRow(list, row, g);
        } else {
            // After a failure the remaining graphics are deleted, so the caller's vector ends up
            // empty and owning nothing either way. Graphics added before the failure stay in the
            // row.
            delete g;
        }
        g = nullptr;
    }
    graphics.clear();
    return ok;
}

bool Dimension::AddDimensionLineRowList(std::vector<DrawObj*>& graphics) {
    return AddRowList(dimensionLineRows, graphics);
}

bool Dimension::AddExtensionLineRowList(std::vector<DrawObj*>& graphics) {
    return AddRowList(extensionLineRows, graphics);
}

bool Dimension::AddTextRowList(std::vector<DrawObj*>& graphics) {
    return AddRowList(textRows, graphics);
}

void Dimension::DeleteRows(RowList& list) {
    for (Row& row : list) {
        for (DrawObj* g : row) {
            delete g;
        }
    }
    list.clear();
}

void Dimension::ClearRowLines(int32_t row) {
    for (RowList* list : {&dimensionLineRows, &extensionLineRows}) {
        if (row >= 0 && static_cast<size_t>(row) < list->size()) {
            Row& r = (*list)[static_cast<size_t>(row)];
            for (DrawObj* g : r) {
                delete g;
            }
            // The row is emptied but not removed, so the rows after it keep their indices. Text
            // rows are left alone.
            r.clear();
        }
    }
}

void Dimension::ClearGraphics() {
    // The rows go too, so that a regeneration starts from empty lists.
    DeleteRows(dimensionLineRows);
    DeleteRows(extensionLineRows);
    DeleteRows(textRows);
}

AppRect Dimension::GetTextRowBounds(int32_t row) {
    AppRect box;
    if (row < 0 || static_cast<size_t>(row) >= textRows.size()) {
        ZASSERT_FAILED();
        return box;
    }
    // The first box is copied rather than united, or the default box would be drawn into the
    // result.
    bool first = true;
    for (DrawObj* g : textRows[static_cast<size_t>(row)]) {
        g->UpdateBounds();
        if (first) {
            box = g->GetBounds();
            first = false;
        } else {
            box.Union(g->GetBounds());
        }
    }
    return box;
}

// A row out of range or without a text gives null with no assertion, so this can be used to ask
// whether a text exists.
MorvelText* Dimension::FirstTextOfRow(int32_t row) const {
    if (row < 0 || static_cast<size_t>(row) >= textRows.size()) {
        return nullptr;
    }
    for (DrawObj* g : textRows[static_cast<size_t>(row)]) {
        if (g->GetKind() == ObjKind::kText) {
            return static_cast<MorvelText*>(g);
        }
    }
    return nullptr;
}

void Dimension::MoveTextRow(int32_t row, const AppPoint& point) {
    if (row < 0 || static_cast<size_t>(row) >= textRows.size()) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect box = GetTextRowBounds(row);
    // Sums are made in 64 bits, since two coordinates of 2,000,000,000 would overflow 32 bits
    // before the halving.
    int64_t cx = (int64_t{box.left} + box.right) / 2;
    int64_t cy = (int64_t{box.bottom} + box.top) / 2;
    // For a triangle leader the text ends up above the given point by a sixth of the leader size:
    // with a size of 600, the centre of the row lies 100 above it.
    if (dimensionKind == kLeader && leaderStyle == kLeaderTriangle) {
        cy -= leaderSize / 6;
    }
    int64_t dx = int64_t{point.x} - cx;
    int64_t dy = int64_t{point.y} - cy;
    // Datum text slides along one axis: a horizontal datum moves in y and a vertical one in x.
    // With another orientation nothing is moved.
    if (dimensionKind == kDatum) {
        if (orientation == kHorizontal) {
            dx = 0;
        } else if (orientation == kVertical) {
            dy = 0;
        } else {
            ZASSERT_FAILED();
            return;
        }
    }
    const AppPoint offset(Clamp32(dx), Clamp32(dy));
    // One offset is used for the whole row, so the graphics keep their places relative to each
    // other.
    for (DrawObj* g : textRows[static_cast<size_t>(row)]) {
        g->Translate(offset, 0);
    }
    UpdateBounds();
}

bool Dimension::AddArrow(int32_t row, const AppPoint& tip, const AppPoint& toward,
                         bool quarterTurn) {
    // Equal points give the arrow no direction.
    if (tip == toward) {
        ZASSERT_FAILED();
        return false;
    }
    MorvelPoly* arrow = MakeArrowPolygon(tip, toward, arrowLength, arrowWidth);
    // Having no arrow polygon is not treated as a failure, so the caller goes on with its other
    // lines.
    if (arrow == nullptr) {
        return true;
    }
    // The turn is made about the tip, so the tip stays in place and only the direction changes.
    if (dimensionKind == kAngular) {
        arrow->Rotate(quarterTurn ? 2700 : 900, &tip, 0);
    }
    // The kind decides which list owns the arrow. ClearRowLines empties both lists, so it removes
    // the arrow together with the lines of that row.
    switch (dimensionKind) {
        case kPointToPoint:
        case kBaseline:
        case kAngular:
            return AddToDimensionLineRow(row, arrow);
        case kLeader:
        case kRadius:
        case kDiameter:
            return AddToExtensionLineRow(row, arrow);
        default:
            ZASSERT_FAILED();
            delete arrow;
            return true;
    }
}

int32_t Dimension::TextStyleForNewText() const {
    // While Rebuild runs, the dimension keeps its own style; otherwise a later change of the
    // design's current style would alter old dimensions. New texts take the current style, and
    // with no design the own one.
    if (rebuilding != 0) {
        return textStyleIndex;
    }
    const Design* design = CurrentDesign;
    if (design == nullptr) {
        return textStyleIndex;
    }
    return const_cast<Design*>(design)->GetTextStyles().GetCurrentIndex();
}

void Dimension::RecoverTextStyleIndex() {
    // Takes the style of the first text found in row order; -1 remains when there is none.
    textStyleIndex = -1;
    for (const Row& row : textRows) {
        for (const DrawObj* g : row) {
            if (g->GetKind() == ObjKind::kText) {
                textStyleIndex =
                    static_cast<int16_t>(static_cast<const MorvelText*>(g)->GetStyleIndex());
                return;
            }
        }
    }
}

bool Dimension::RegenerateKind() {
    const int32_t n = PointCount();
    // Without points there is nothing to draw, and that counts as success.
    if (n == 0) {
        return true;
    }
    // Kinds that are drawn in one go require empty line lists, so that a second call cannot draw
    // over the first.
    const bool noLines = dimensionLineRows.empty() && extensionLineRows.empty();
    bool ok = false;
    switch (dimensionKind) {
        case kPointToPoint:
            if (n != 3 || !noLines) {
                ZASSERT_FAILED();
                return false;
            }
            ok = BuildLinearText(1) && BuildLinearLines(1, false);
            break;
        case kBaseline:
            // Each call adds the row for the newest points: 3 points build with index 1, 5 points
            // with index 3. Empty lists are required just for the first call, as later ones add to
            // what is there.
            if (n < 3 || (n == 3 && !noLines)) {
                ZASSERT_FAILED();
                return false;
            }
            ok = BuildLinearText(n - 2) && BuildLinearLines(n - 2, false);
            break;
        case kLeader:
            ok = BuildLeaderLines(false);
            break;
        case kCenterMark:
            if (n != 2 || !textRows.empty()) {
                ZASSERT_FAILED();
                return false;
            }
            ok = BuildCenterMark(false);
            break;
        case kRadius:
            if (n != 3) {
                ZASSERT_FAILED();
                return false;
            }
            ok = BuildRadiusText() && BuildRadiusLines(false);
            break;
        case kDiameter:
            if (n != 3 || points[0] == points[1] || !noLines || !textRows.empty()) {
                ZASSERT_FAILED();
                return false;
            }
            ok = BuildDiameterText() && BuildDiameterLines(false);
            break;
        case kAngular:
            if (n != 4) {
                ZASSERT_FAILED();
                return false;
            }
            ok = BuildAngularText() && BuildAngularLines(false);
            break;
        case kDatum: {
            // Two points give 0, three give 2 and four give 3. The text row is one less except at
            // the start, so these calls move rows 0, 1 and 2.
            const int32_t a = n == 2 ? 0 : n - 1;
            ok = BuildDatumText(a);
            if (ok) {
                const AppPoint textLine = points[1];
                // The text is moved to its place before the datum lines are built.
                MoveTextLocation(textLine, a == 0 ? 0 : a - 1);
                ok = BuildDatumLines(a, false);
            }
            break;
        }
        default:
            ZASSERT_FAILED();
            return false;
    }
    if (ok) {
        UpdateBounds();
    }
    return ok;
}

bool Dimension::Rebuild() {
    // Makes TextStyleForNewText keep the dimension's own style until the flag is cleared at the
    // end.
    rebuilding = 1;
    // RegenerateKind builds one step per call for these two kinds, so the points are handed back
    // gradually, as when they were first placed.
    if (dimensionKind == kBaseline || dimensionKind == kDatum) {
        const size_t first = dimensionKind == kBaseline ? 3 : 2;
        const size_t step = dimensionKind == kBaseline ? 2 : 1;
        // A copy is needed because points is cut back and refilled below.
        std::vector<AppPoint> all = points;
        ClearGraphics();
        if (all.size() >= first) {
            points.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(first));
            RegenerateKind();
            size_t next = first;
            // A baseline of 7 points is built at 3, 5 and 7 points; a datum of 4 points at 2, 3
            // and 4.
            for (; next + step <= all.size(); next += step) {
                points.insert(points.end(), all.begin() + static_cast<std::ptrdiff_t>(next),
                              all.begin() + static_cast<std::ptrdiff_t>(next + step));
                RegenerateKind();
            }
            // An even baseline cannot give its last point a row.
            ZASSERT(next == all.size());
        } else {
            points = all;
            RegenerateKind();
        }
    } else if (dimensionKind == kLeader) {
        // The leader's string lives in its text graphic and nowhere else here, so it has to be
        // saved before the graphics are deleted.
        const std::string text = textRows.empty() ? std::string() : GetLeaderText().value_or("");
        ClearGraphics();
        // The label comes before the lines because RegenerateKind builds just the lines for a
        // leader.
        CreateLeaderText(text.c_str());
        RegenerateKind();
    } else {
        ClearGraphics();
        RegenerateKind();
    }
    // Needed even after RegenerateKind, which leaves the bounds alone when a step fails.
    UpdateBounds();
    rebuilding = 0;
    return true;
}

bool Dimension::CreateLeaderText(const char* text) {
    ZASSERT(dimensionKind == kLeader);
    // A label is made for exactly two points; for other counts nothing is added and the answer is
    // true.
    if (PointCount() != 2) {
        return true;
    }
    // The chosen index is stored so that a later rebuild uses the same style again.
    textStyleIndex = static_cast<int16_t>(TextStyleForNewText());
    auto* label = new (std::nothrow) MorvelText(textStyleIndex);
    if (label == nullptr) {
        return false;
    }
    label->SetPlacement(points[1], 0, 5, 0);
    label->SetText(text != nullptr ? text : "");
    // On failure AddToTextRow has already deleted the label.
    if (!AddToTextRow(0, label)) {
        return false;
    }
    // The enclosure is built last, when the text is in its row.
    return BuildLeaderEnclosure();
}

bool Dimension::ReleaseReferences() {
    // Works on an incomplete association, one with at least one null entry. A complete or empty
    // list is left alone and answers false.
    if (references.empty() ||
        std::find(references.begin(), references.end(), nullptr) == references.end()) {
        return false;
    }
    for (size_t i = 0; i < references.size(); ++i) {
        DrawObj* obj = references[i];
        if (obj == nullptr) {
            continue;
        }
        // An object named several times is released once: with A, null, A the last entry is
        // cleared first, and A is then copied and replaced a single time.
        for (size_t j = i + 1; j < references.size(); ++j) {
            if (references[j] == obj) {
                references[j] = nullptr;
            }
        }
        const int32_t kind = obj->GetKind();
        if (kind != ObjKind::kPad && kind != ObjKind::kVia && kind != ObjKind::kLine &&
            kind != ObjKind::kArc && kind != ObjKind::kPattern) {
            ZASSERT_FAILED();
            continue;
        }
        // The link is taken off a copy, which then replaces the object in the design; the original
        // is not edited in place.
        DrawObj* copy = obj->Clone();
        if (copy == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        copy->RemoveDimensionLink(dimensionId);
        // The slot is cleared before the exchange, so the list does not keep a pointer to the
        // replaced object.
        references[i] = nullptr;
        if (!ReplaceObjectInDesign(obj, copy)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    return true;
}

bool Dimension::CopyDrawingTo(Dimension& target) const {
    target.CopyBaseFields(*this);
    target.orientation = orientation;
    target.textOrientation = textOrientation;
    target.displayUnits = displayUnits;
    target.showUnits = showUnits;
    target.suppressLeadingZeros = suppressLeadingZeros;
    target.suppressTrailingZeros = suppressTrailingZeros;
    target.precision = precision;
    target.lineWidth = lineWidth;
    target.leaderStyle = leaderStyle;
    target.leaderSize = leaderSize;
    target.centerMarkExtension = centerMarkExtension;
    target.rotation = rotation;
    target.arrowLength = arrowLength;
    target.arrowWidth = arrowWidth;
    target.dimensionId = dimensionId;
    // The two arrays pair the lists by position and must keep the same order. Clones go into the
    // row with the same index and are added to whatever the target already holds there.
    const RowList* from[] = {&dimensionLineRows, &extensionLineRows, &textRows};
    RowList* to[] = {&target.dimensionLineRows, &target.extensionLineRows, &target.textRows};
    for (int list = 0; list < 3; ++list) {
        for (size_t r = 0; r < from[list]->size(); ++r) {
            for (const DrawObj* g : (*from[list])[r]) {
                DrawObj* copy = g->Clone();
                if (copy == nullptr || !target.AddToRow(*to[list], static_cast<int32_t>(r), copy)) {
                    return false;
                }
            }
        }
    }
    target.SetLayer(layer);
    target.UpdateBounds();
    return true;
}

bool Dimension::CopyTo(Dimension& target) const {
    // The target must be a plain dimension; one of kind kPcbDimension is refused.
    if (target.GetKind() != ObjKind::kDimension) {
        ZASSERT_FAILED();
        return false;
    }
    if (!CopyDrawingTo(target)) {
        return false;
    }
    if (!points.empty()) {
        // SetPoints accepts points only into an empty list, so the old ones have to go first.
        target.points.clear();
        target.SetPoints(points);
    }
    // Must follow SetPoints, which resets the reference point to the first point.
    target.referencePoint = referencePoint;
    target.referenceOffsets = referenceOffsets;
    target.CopyDimensionLinksFrom(*this);
    // The pointers are shared: the copy refers to the same design objects, not to clones of them.
    target.references = references;
    return true;
}

DrawObj* Dimension::Clone() const {
    auto* copy = new (std::nothrow) Dimension(dimensionKind);
    // A copy that fails halfway is deleted along with the graphics it had received, and the caller
    // gets null.
    if (copy != nullptr && !CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// --- state passed on to the graphics ---

void Dimension::SetSelected(bool on) {
    // The state is kept here as well as on the graphics, since the dimension is selected as one
    // object.
    selected = on ? 1 : 0;
    ForEachGraphic([on](DrawObj* g) { g->SetSelected(on); });
}

void Dimension::SetHighlightColor(uint8_t color) {
    highlight = color;
    ForEachGraphic([color](DrawObj* g) { g->SetHighlightColor(color); });
}

void Dimension::SetDragging(bool on) {
    dragging = on ? 1 : 0;
    ForEachGraphic([on](DrawObj* g) { g->SetDragging(on); });
}

void Dimension::SetLayer(int16_t number) {
    // Stored before it is passed on, because AddToRow gives this layer to graphics added later.
    layer = number;
    ForEachGraphic([number](DrawObj* g) { g->SetLayer(number); });
}

void Dimension::UpdateBounds() {
    bool first = true;
    AppRect box;
    ForEachGraphic([&](DrawObj* g) {
        // Only texts are measured again; other graphics must already have current bounds. A
        // dimension without graphics gets the default box.
        if (g->GetKind() == ObjKind::kText) {
            g->UpdateBounds();
        }
        if (first) {
            box = g->GetBounds();
            first = false;
        } else {
            box.Union(g->GetBounds());
        }
    });
    bounds = box;
}

bool Dimension::UsesStyle(const StyleObj* style) const {
    // Anything but a text style answers false at once. The match is by index, not by address.
    if (style == nullptr || style->GetKind() != ObjKind::kTextStyle) {
        return false;
    }
    bool used = false;
    ForEachGraphic([&](DrawObj* g) {
        used = used || (g->GetKind() == ObjKind::kText &&
                        static_cast<const MorvelText*>(g)->GetStyleIndex() == style->GetIndex());
    });
    return used;
}

void Dimension::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    if (newStyle == nullptr || !UsesStyle(oldStyle)) {
        return;
    }
    // The index has to be set before Rebuild, which creates the texts anew in the dimension's own
    // style.
    SetTextStyle(newStyle->GetIndex());
    Rebuild();
}

bool Dimension::FitsWithStyle(const StyleObj* style) const {
    bool fits = true;
    ForEachGraphic([&](DrawObj* g) {
        // Graphics that are not texts always fit, so a dimension without text fits any style.
        fits = fits && (g->GetKind() != ObjKind::kText || g->FitsWithStyle(style));
    });
    return fits;
}

bool Dimension::HitTestRect(const AppRect& rect) const {
    // Compares boxes, and touching edges count: bounds ending at 100 meet a rectangle starting at
    // 100. Empty space inside the bounds hits too.
    return std::max(bounds.left, rect.left) <= std::min(bounds.right, rect.right) &&
           std::max(bounds.bottom, rect.bottom) <= std::min(bounds.top, rect.top);
}

bool Dimension::ContainsPoint(const AppPoint& p) const {
    return bounds.ContainsPoint(p);
}

bool Dimension::ApplyPrototype(const DrawObj* prototype) {
    // A plain dimension takes no prototype; calling this is an internal failure.
    ZASSERT_FAILED();
    return false;
}

void Dimension::ClearDimensionLinks() {
    DrawObj::ClearDimensionLinks();
    // The association ends here, while points and graphics stay, so the dimension remains as a
    // plain drawing.
    dimensionId = -1;
    references.clear();
    referenceOffsets.clear();
}

// A plain dimension does not follow changes to other objects; this and the next two methods change
// nothing and answer false.
bool Dimension::FollowTransform(const AppPoint&, int32_t, const AppPoint&, bool) {
    return false;
}

bool Dimension::FollowReshape() {
    return false;
}

bool Dimension::FollowModify() {
    return false;
}
