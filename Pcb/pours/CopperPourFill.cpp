// The fill computation: which objects are obstacles and with what clearance, their grown
// outlines in a private index, the boundary list, the islands, the thermal pass, progress,
// cancel and failure.
#define ZASSERT_SOURCE "Pcb/CuPour"
#include <algorithm>
#include <memory>
#include <new>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/BoundObj.h"
#include "Pcb/pours/PourRects.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/PourRuleChecker.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// The square that the obstacle index covers, centred on the origin. AddWorkspaceEdges clamps its
// rectangles to the same half side, so that they fit in the index.
AppRect ObstacleWorkspace() {
    return AppRect(AppRect::kCorners, -CopperPour::kWorkspaceHalf, -CopperPour::kWorkspaceHalf,
                   CopperPour::kWorkspaceHalf, CopperPour::kWorkspaceHalf);
}

// Compares addresses, not shapes. A null list holds nothing, which lets Repour pass none.
bool IsListed(const std::vector<DrawObj*>* list, const DrawObj* object) {
    return list != nullptr && std::find(list->begin(), list->end(), object) != list->end();
}

}  // namespace

// The obstacles of one run: owned by their index, which marks no design modified.
struct CopperPour::ObstacleRun {
    ObstacleRun()
        : obstacles(ObstacleWorkspace(), true, Locator::kCellSize, Locator::kCellSize,
                    Locator::kFactor, Locator::kFactor) {
        obstacles.SetMarksDesignModified(false);
    }
    // FailFill and the end of ComputeFill have emptied the index by the time they return. This
    // covers an exit by an exception, since obstacles handed to the index have no other owner.
    ~ObstacleRun() { obstacles.Clear(true); }
    Locator obstacles;
    // Obstacles filed so far. It feeds the progress report and sizes the first reservation of the
    // boundary list.
    int32_t counter = 0;
    // How far boxes are grown in the search for objects near the pour. ComputeFill sets it before
    // CollectObstacles, which reads it.
    int32_t margin = 0;
};

int32_t CopperPour::GetSearchMargin() const {
    PourRuleChecker& rules = GetPourRuleChecker();
    // One margin serves the whole search, so under rules it must be the largest clearance, not
    // that of a single object.
    const int32_t clearance =
        backoffFromRules != 0 ? rules.GetLargestClearance(*this) : backoff;
    // The margin must not fall below the growth that AddObstacle gives an outline, or an object
    // whose grown outline reaches the pour could be missed. With line width 9 and clearance 10 it
    // is 5 + 12 = 17, against a growth of 15. The sum is made in 64 bits so that the + 1 cannot
    // overflow.
    return static_cast<int32_t>((int64_t{lineWidth} + 1) * 0.5 + 1.2 * clearance);
}

// Under rules the clearance depends on the pair of pour and object and on the pour's layer;
// otherwise the one backoff value holds for every object.
int32_t CopperPour::ObstacleClearance(const DrawObj& object) const {
    return backoffFromRules != 0 ? GetPourRuleChecker().GetClearance(*this, object, layer)
                                 : backoff;
}

// Turns one object into a grown outline in the run's index. The object stays with its owner: the
// index gets a separate BoundObj. False means that no outline could be made or filed, with
// fillStatus set here, or that ReportProgress asked to stop.
bool CopperPour::AddObstacle(DrawObj* object, const std::vector<DrawObj*>* zeroBackoffCutouts,
                             ObstacleRun& run, int32_t step) {
    const int32_t kind = object->GetKind();
    const bool cutout = kind == ObjKind::kPolyCutout;
    // A listed cutout is cut along its own outline, without clearance and without the half line
    // width.
    const bool exact = cutout && IsListed(zeroBackoffCutouts, object);
    // Half the line width, rounded up: widths 9 and 10 both give 5. A line of that width centred
    // on the grown contour then still leaves the full clearance.
    const int32_t half = (lineWidth + 1) / 2;
    auto obstacle = std::make_unique<BoundObj>(kind, object->GetSerial());
    bool made = false;
    if (exact) {
        made = object->GetOutline(obstacle->GetPolygon(), 0, layer, smoothness);
    } else {
        // Cutouts take the plain backoff even when rules set the clearance of other objects.
        const int32_t clearance = cutout ? backoff : ObstacleClearance(*object);
        made = object->GetOutline(obstacle->GetPolygon(), clearance + half, layer, smoothness);
    }
    if (!made) {
        // The object has to be kept clear but has no outline to do it with, so the whole fill
        // fails rather than running over it.
        fillStatus = kFillNoOutline;
        return false;
    }
    // A pad or via of the pour's own net that still arrives here gets a gap around it, and
    // ConnectThermals later bridges that gap with spokes. Net 0 means no net, so two objects with
    // net 0 are not tied.
    const bool tied = (kind == ObjKind::kPad || kind == ObjKind::kVia) && netIndex != 0 &&
                      object->GetNetIndex() == netIndex;
    if (tied) {
        tieList.push_back(object);
    }
    // The boundary list reads crossings of counter-clockwise contours.
    obstacle->GetPolygon().MakeCounterClockwise();
    // The index files an object by its bounds, so they must be current before Insert.
    obstacle->UpdateBounds();
    if (obstacle->GetPolygon().GetCount() > 0) {
        if (!run.obstacles.Insert(obstacle.get())) {
            fillStatus = kFillNoOutline;
            return false;
        }
        // Ownership passes only after Insert has succeeded; until then the unique_ptr frees the
        // obstacle on failure.
        obstacle.release();
        ++run.counter;
    } else if (tied) {
        // An empty outline cuts no gap, so there is nothing to bridge. The entry pushed above is
        // still the last one.
        tieList.pop_back();
    }
    return ReportProgress(step, run.counter);
}

// Keeps the fill within the workspace by filing a rectangular keepout for each side that the
// outline comes too close to. The walk then treats these like the other obstacles.
bool CopperPour::AddWorkspaceEdges(const AppRect& workspace, ObstacleRun& run) {
    // Half the line width plus one unit, so that a line centred on the fill's edge ends inside the
    // workspace: width 9 gives 5 + 1 = 6.
    const int64_t inset = (int64_t{lineWidth} + 1) / 2 + 1;
    const AppRect& outline = polygon.GetBounds();
    // An outline the workspace does not hold is no board's pour: nothing to keep inside.
    if (outline.left < workspace.left || outline.bottom < workspace.bottom ||
        outline.right > workspace.right || outline.top > workspace.top) {
        return true;
    }
    // The limits are held in 64 bits, so that neither the inset nor the margins below can overflow
    // near the ends of the 32-bit range.
    const int64_t left = int64_t{workspace.left} + inset;
    const int64_t bottom = int64_t{workspace.bottom} + inset;
    const int64_t right = int64_t{workspace.right} - inset;
    const int64_t top = int64_t{workspace.top} - inset;
    // Each side's room runs past the outline by its own margin, so that no two of their edges
    // lie on one line.
    const int64_t step = MilsToUnits(1);
    // One side's keepout: (x0, y0) is its lower left corner and (x1, y1) its upper right. It is
    // used only when reached is set.
    struct Side {
        bool reached;
        int64_t x0, y0, x1, y1;
    };
    // The margins are 4, 3, 2 and 1 mils for left, bottom, right and top. The left room thus
    // starts 4 mils left of the outline and the bottom room 3 mils left of it, and their outer
    // edges stay apart.
    const Side sides[] = {
        {outline.left < left, outline.left - 4 * step, outline.bottom - 4 * step, left,
         outline.top + 4 * step},
        {outline.bottom < bottom, outline.left - 3 * step, outline.bottom - 3 * step,
         outline.right + 3 * step, bottom},
        {outline.right > right, right, outline.bottom - 2 * step, outline.right + 2 * step,
         outline.top + 2 * step},
        {outline.top > top, outline.left - step, top, outline.right + step, outline.top + step},
    };
    // Brings a corner back into the square that the index covers, which also makes the conversion
    // to 32 bits exact.
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, -kWorkspaceHalf, kWorkspaceHalf));
    };
    for (const Side& side : sides) {
        if (!side.reached) {
            continue;
        }
        auto room = std::make_unique<BoundObj>(ObjKind::kPolyKeepout, 0);
        room->GetPolygon().SetPoints({{clamp(side.x0), clamp(side.y0)},
                                      {clamp(side.x1), clamp(side.y0)},
                                      {clamp(side.x1), clamp(side.y1)},
                                      {clamp(side.x0), clamp(side.y1)}});
        room->GetPolygon().MakeCounterClockwise();
        room->UpdateBounds();
        if (!run.obstacles.Insert(room.get())) {
            fillStatus = kFillNoOutline;
            return false;
        }
        room.release();
        ++run.counter;
    }
    return true;
}

// Gathers obstacles in two passes: first the pour's own layer, then layer 0, where pads, vias and
// patterns lie. Each pass lists its hits before it handles them, so that no iterator is open on
// the board while outlines are made and progress is reported.
bool CopperPour::CollectObstacles(LayerMgr* layers, bool earlierSelectedAreObstacles,
                                  const std::vector<DrawObj*>* zeroBackoffCutouts,
                                  ObstacleRun& run) {
    const AppRect search = GrownRect(bounds, run.margin);
    // The index search goes by the pour's box. This tests the object's grown box against the real
    // outline, so that an object in the notch of an L-shaped pour is left out.
    const auto near = [&](const DrawObj* obj) {
        return polygon.IntersectsRect(GrownRect(obj->GetBounds(), run.margin));
    };
    if (Layer* own = layers->GetLayer(layer); own != nullptr && own->GetLocator() != nullptr) {
        std::vector<DrawObj*> found;
        {
            LocIter it(own->GetLocator());
            for (DrawObj* obj = it.StartHitTest(search); obj != nullptr; obj = it.Next()) {
                if (obj != this && near(obj)) {
                    found.push_back(obj);
                }
            }
        }
        for (DrawObj* obj : found) {
            if (auto* other = dynamic_cast<CopperPour*>(obj)) {
                // Pours of one net need no gap between them, and neither do two pours without a
                // net. A pour without an image has no copper to avoid.
                if (other->netIndex == netIndex || other->image == nullptr) {
                    continue;
                }
                // The other pour counts by its islands, not its outline, so the parts it left
                // empty stay free for this fill.
                for (CopperPourIsland* island : other->image->GetIslands()) {
                    if (!island->HitTestRect(search)) {
                        continue;
                    }
                    if (!AddObstacle(island, zeroBackoffCutouts, run, 2)) {
                        return false;
                    }
                    for (int32_t i = 0; i < island->GetSpokeCount(); ++i) {
                        const ThermalSpoke& s = island->GetSpoke(i);
                        // Spokes are not covered by the island's outline, so each becomes a
                        // short-lived Line with the net and layer of its pour for the clearance
                        // lookup. It may die at the end of the loop body, because the index keeps
                        // a BoundObj of it and tieList takes only pads and vias.
                        std::unique_ptr<Line> line(Line::LineFromPoints(s.from, s.to, s.width,
                                                                        Line::kPenContinuous));
                        line->SetNetIndex(other->netIndex);
                        line->SetLayer(other->layer);
                        const AppRect spokeRect =
                            GrownRect(GrownRect(line->GetBounds(), s.width / 2), run.margin);
                        if (polygon.IntersectsRect(spokeRect) &&
                            !AddObstacle(line.get(), zeroBackoffCutouts, run, 2)) {
                            return false;
                        }
                    }
                }
                continue;
            }
            // Objects that carry no copper of a net stay out of the fill's way.
            if (!CopperPourImage::IsObstacleKind(obj->GetKind())) {
                continue;
            }
            // On this layer the fill runs over copper of its own net. A pour without a net has no
            // such copper, so everything found here is an obstacle.
            if ((netIndex == 0 || obj->GetNetIndex() != netIndex) &&
                !AddObstacle(obj, zeroBackoffCutouts, run, 2)) {
                return false;
            }
        }
    }
    (void)earlierSelectedAreObstacles;
    Layer* padLayer = layers->GetLayer(0);
    if (padLayer == nullptr || padLayer->GetLocator() == nullptr) {
        return true;
    }
    // The fill may run straight over a pad only when the pad has the pour's net, its connection
    // type is 0, it has a shape on this layer and that shape does not forbid the connection. In
    // all other cases it needs a gap; AddObstacle notes those of the pour's net for spokes.
    const auto padIsObstacle = [&](PadVia* pad, int32_t connection) {
        if (pad->GetNetIndex() != 0 && connection == 0) {
            PadShapeParams shape;
            if (pad->GetLayerShape(layer, shape) && shape.noCopperPourConnect == 0 &&
                pad->GetNetIndex() == netIndex) {
                return false;
            }
        }
        return true;
    };
    std::vector<DrawObj*> found;
    {
        LocIter it(padLayer->GetLocator());
        for (DrawObj* obj = it.StartHitTest(search); obj != nullptr; obj = it.Next()) {
            if (near(obj)) {
                found.push_back(obj);
            }
        }
    }
    for (DrawObj* obj : found) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
            auto* pad = static_cast<PadVia*>(obj);
            // Pads and vias have separate connection settings.
            const int32_t connection = kind == ObjKind::kPad ? thermalType : viaThermalType;
            if (padIsObstacle(pad, connection) &&
                !AddObstacle(obj, zeroBackoffCutouts, run, 3)) {
                return false;
            }
        } else if (kind == ObjKind::kPattern) {
            std::vector<PadVia*> pads;
            // A pattern is no obstacle itself; its pads are. Each pad is tested again, because the
            // pattern's box can reach the pour where a given pad does not.
            GetBoardComponentHooks().GetPatternPads(reinterpret_cast<const Pattern*>(obj), pads);
            for (PadVia* pad : pads) {
                if (near(pad) && padIsObstacle(pad, thermalType) &&
                    !AddObstacle(pad, zeroBackoffCutouts, run, 3)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The shared way out of a failed fill, which returns false so that callers can return its result.
// Progress ends before a message is shown, and a status other than the two below, such as a
// cancel, shows none.
bool CopperPour::FailFill(ObstacleRun& run) {
    ClearFill();
    run.obstacles.Clear(true);
    boundary.clear();
    EndProgress();
    if (fillStatus == kFillNoMemory) {
        ErrorBox(kButtonsOk, kNoMemoryMessage);
    } else if (fillStatus == kFillNoOutline) {
        ErrorBox(kButtonsOk, kNoOutlineMessage);
    }
    return false;
}

// Builds the fill anew. Null layers return early and leave the present fill alone; past that point
// the old fill is gone, so a failure leaves the pour unfilled.
bool CopperPour::ComputeFill(LayerMgr* layers, bool ignored, bool earlierSelectedAreObstacles,
                             const std::vector<DrawObj*>* zeroBackoffCutouts) {
    (void)ignored;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // This has to come first: removing folds changes the outline and the bounds on which the
    // search below relies.
    if (HasFoldedEdges() || cornerPoly.GetCount() < 3) {
        RemoveFoldBacks();
    }
    fillStatus = kFillOk;
    ClearFill();
    ObstacleRun run;
    // Without this layer there are no objects to avoid, and the fill follows from the outline and
    // the workspace alone.
    if (Layer* own = layers->GetLayer(layer); own != nullptr) {
        ZASSERT(!(own->IsNonSignal() && backoffFromRules != 0));
        if (!BeginProgress(true, false)) {
            fillStatus = kFillNoMemory;
            return FailFill(run);
        }
        ReportProgress(1);
        run.margin = GetSearchMargin();
        if (!CollectObstacles(layers, earlierSelectedAreObstacles, zeroBackoffCutouts, run)) {
            return FailFill(run);
        }
    }
    if (!AddWorkspaceEdges(layers->GetWorkspace(), run)) {
        return FailFill(run);
    }
    // The walk needs a counter-clockwise contour. Turning a copy leaves the pour's own corner
    // order as it is.
    AppPoly outline;
    if (!polygon.CopyTo(outline) || outline.GetCount() < 3) {
        fillStatus = kFillNoMemory;
        return FailFill(run);
    }
    outline.MakeCounterClockwise();
    // Set in advance, so that a failed walk that gives no reason of its own is reported as lack of
    // memory.
    fillStatus = kFillNoMemory;
    boundary.clear();
    // Only a first guess at the size; the list still grows when the walk yields more records.
    boundary.reserve(static_cast<size_t>(std::max(run.counter, outline.GetCount())));
    if (!BuildBoundaryList(outline, run.obstacles)) {
        return FailFill(run);
    }
    fillStatus = kFillOk;
    image = std::make_unique<CopperPourImage>(this);
    if (!image->BuildIslands(boundary)) {
        // A reason set during tracing, such as a cancel, is kept.
        if (fillStatus == kFillOk) {
            fillStatus = kFillNoMemory;
        }
        return FailFill(run);
    }
    // An open chain is a stretch of the fill's edge that the walk lost: the fill is made of the
    // chains that closed, and the loss is reported.
    ZASSERT(image->GetOpenChainCount() == 0);
    // The records are of no use once the islands exist, so their memory is given up before the
    // thermal pass.
    boundary.clear();
    boundary.shrink_to_fit();
    // Needs both the finished islands and the tieList that AddObstacle filled.
    if (!ConnectThermals()) {
        return FailFill(run);
    }
    if (image->GetIslandCount() == 0) {
        // Obstacles may cover the whole outline. That is a success with no image, so later code
        // must test image for null, as Repour does.
        ClearFill();
    }
    run.obstacles.Clear(true);
    UpdateBounds();
    EndProgress();
    ZASSERT(fillStatus == kFillOk);
    return true;
}

// Refills the pour from the current design. If that is not a PcbDesign, the layers are null and
// ComputeFill fails.
bool CopperPour::Repour(bool ignored, bool earlierSelectedAreObstacles) {
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    const bool ok = ComputeFill(layers, ignored, earlierSelectedAreObstacles, nullptr);
    if (ok && image != nullptr) {
        // Without a net, no island can count as unconnected. Callers that use ComputeFill directly
        // keep such islands, since they are dropped only here.
        if (netIndex != 0) {
            image->RemoveUnconnectedIslands();
        }
        if (image->GetIslandCount() == 0) {
            ClearFill();
        }
    }
    // Reset after failure as well as success.
    fillState = 0;
    return ok;
}

// Joins each tied pad or via to the islands around it with spokes. False means that the user
// cancelled; having nothing to join is a success.
bool CopperPour::ConnectThermals() {
    if (netIndex == 0 || !GetBoardNetHooks().HasNet(netIndex) || tieList.empty() ||
        image == nullptr) {
        // Emptied here too, so that the next run does not inherit objects from this one.
        tieList.clear();
        return true;
    }
    ReportProgress(1);
    std::vector<DrawObj*> tied;
    // The swap leaves tieList empty at once, even if the loop below is cancelled.
    tied.swap(tieList);
    const auto count = static_cast<int32_t>(tied.size());
    const int32_t margin = GetSearchMargin();
    int32_t ordinal = 0;
    for (DrawObj* object : tied) {
        const AppRect rect = GrownRect(object->GetBounds(), margin);
        if (!ReportProgress(8, ++ordinal, count)) {
            fillStatus = kFillCancelled;
            return false;
        }
        // Listed first, because the next loop removes islands from this index and files them
        // again, which an open iterator could not survive.
        std::vector<CopperPourIsland*> near;
        {
            LocIter it(&image->GetIndex());
            for (DrawObj* obj = it.StartTouching(rect); obj != nullptr; obj = it.Next()) {
                near.push_back(static_cast<CopperPourIsland*>(obj));
            }
        }
        int32_t sum = 0;
        for (CopperPourIsland* island : near) {
            // Spokes widen the island's bounds: it is filed again afterwards.
            image->GetIndex().Remove(island);
            const int32_t made = image->MakeThermals(object, island);
            island->UpdateBounds();
            image->GetIndex().Insert(island);
            sum += made;
            // More than three spokes are enough for one object, counted over all its islands: 2
            // from the first and 2 from the second make 4, and a third island is not tried. A
            // result of -1 also ends the search for this object, but not the pass.
            if (sum > 3 || made == -1) {
                break;
            }
        }
    }
    return true;
}

// Removes the corners where the outline turns back along the edge it came by. Outlines of two
// corners or fewer are left alone.
void CopperPour::RemoveFoldBacks() {
    const int32_t n = cornerPoly.GetCount();
    if (n <= 2) {
        return;
    }
    std::vector<int32_t> folds;
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& prev = cornerPoly[(i + n - 1) % n];
        const AppPoint& at = cornerPoly[i];
        const AppPoint& next = cornerPoly[(i + 1) % n];
        // The two edges share this corner anyway, so merely meeting there is no fold; only the
        // result 3 is taken as one.
        if (SegmentsIntersectExact(prev, at, at, next) == 3) {
            folds.push_back(i);
        }
    }
    // Removal goes from the highest index down, so that the lower ones stay valid: with folds at 2
    // and 5, removing 5 leaves corner 2 in its place.
    for (auto it = folds.rbegin(); it != folds.rend(); ++it) {
        if (*it >= cornerPoly.GetCount()) {
            ZASSERT_FAILED();
            continue;
        }
        cornerPoly.RemoveCorner(*it);
    }
    if (!folds.empty()) {
        // Only cornerPoly has changed so far; the outline and the bounds must follow it before the
        // fill reads them.
        SyncOutline();
        UpdateBounds();
    }
}
