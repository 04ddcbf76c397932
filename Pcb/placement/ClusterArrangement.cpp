// The cluster tool's arrangement: the moving copies ordered by one of six keys and laid out
// in rows from the press, left to right and downwards, the rows narrowed step by step until
// the block is no more than twice as wide as it is high.
#define ZASSERT_SOURCE "Pcb/ClusterTool"

#include <strings.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/placement/ClusterTool.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Sorts the carried copies and lays them out from a point. OrderCopies builds the order by
// inserting each pattern with Precedes, ArrangeInRows fills the rows in just that order, and
// ArrangeClones adds the display work and brings marker_ to the same point. The layout moves the
// copies themselves and measures their bounds, so a new pass simply shifts them again from where
// the last one left them.
constexpr int32_t kComponentClearance = 14709;
constexpr uint32_t kHeightAttr = 14533;
constexpr uint32_t kSideAttr = 14710;
constexpr uint32_t kFirstSide = 7157;
constexpr uint32_t kSecondSide = 7158;
// Passes of the row layout, each narrower by a tenth of the first pass's widest row.
constexpr int32_t kPasses = 9;

std::string Designator(const Pattern& pattern) {
    return pattern.GetNameString();
}

bool BelowNoCase(const Pattern& n, const Pattern& e) {
    return strcasecmp(Designator(n).c_str(), Designator(e).c_str()) < 0;
}

double AreaInMils(const Pattern& pattern) {
    const AppRect& box = pattern.GetBounds();
    return UnitsToMils(box.right - box.left) * UnitsToMils(box.top - box.bottom);
}

// A missing attribute and a text that does not parse both give no value, which the height order
// tells apart from a height of 0.
std::optional<int32_t> Height(const Pattern& pattern) {
    const Attr* attr = pattern.FindAttr(LoadResString(kHeightAttr).c_str());
    int32_t height = 0;
    if (attr == nullptr || !TextToUnits(attr->GetValue().c_str(), &height, ConfiguredDisplayUnit())) {
        return std::nullopt;
    }
    return height;
}

// 1 for the first side text, 2 for the second, 0 for any other.
int32_t SideRank(const Pattern& pattern) {
    const Attr* attr = pattern.FindAttr(LoadResString(kSideAttr).c_str());
    if (attr == nullptr) {
        return 0;
    }
    const AString text(attr->GetValue());
    // Compare is used as a yes-or-no test here, true on a match, unlike strcmp.
    if (text.Compare(AString::LoadResString(kFirstSide))) {
        return 1;
    }
    if (text.Compare(AString::LoadResString(kSecondSide))) {
        return 2;
    }
    return 0;
}

// The result depends on the AString switches in force, which OrderCopies sets for mode 0.
bool LessThan(const Pattern& n, const Pattern& e) {
    return AString(Designator(n)).LessThan(AString(Designator(e)));
}

}  // namespace

// Strict order: of two copies that tie on everything neither precedes the other, which OrderCopies
// relies on to keep equal ones in sequence.
bool ClusterTool::Precedes(int32_t mode, const Pattern& n, const Pattern& e) {
    switch (mode) {
        case 0:
            return LessThan(n, e);
        case 1: {
            const std::string a = n.GetCompTypeAttr().value_or(std::string());
            const std::string b = e.GetCompTypeAttr().value_or(std::string());
            const int32_t order = StrCompareNumericNoCase(a.c_str(), b.c_str());
            return order < 0 || (order == 0 && BelowNoCase(n, e));
        }
        case 2: {
            const double a = AreaInMils(n);
            const double b = AreaInMils(e);
            // Larger areas come first, and equal ones go by designator without case.
            return a > b || (a == b && BelowNoCase(n, e));
        }
        case 3: {
            const int32_t a = n.GetPadCount();
            const int32_t b = e.GetPadCount();
            return a > b || (a == b && BelowNoCase(n, e));
        }
        case 4: {
            const std::optional<int32_t> a = Height(n);
            const std::optional<int32_t> b = Height(e);
            // Patterns with a height go ahead of those without; among the first group the taller
            // leads.
            if (a.has_value() != b.has_value()) {
                return a.has_value();
            }
            if (a.has_value()) {
                return *b < *a || (*a == *b && BelowNoCase(n, e));
            }
            return LessThan(n, e);
        }
        // Rank 1 comes first, then 2, then 0. A pair of ranks 2 and 1 matches none of the tests
        // and falls to the last line, which gives false.
        case 5: {
            const int32_t a = SideRank(n);
            const int32_t b = SideRank(e);
            if (a != 0 && b == 0) {
                return true;
            }
            if (a == 1 && b == 1) {
                return BelowNoCase(n, e);
            }
            if (a == 1 && b == 2) {
                return true;
            }
            if (a == 2 && b == 2) {
                return LessThan(n, e);
            }
            return a == 0 && b == 0 && BelowNoCase(n, e);
        }
        default:
            ZASSERT_FAILED();
            return false;
    }
}

std::vector<Pattern*> ClusterTool::OrderClones() const {
    return OrderCopies(orderMode_, moving_);
}

std::vector<Pattern*> ClusterTool::OrderCopies(int32_t mode, const std::vector<DrawObj*>& copies) {
    std::vector<Pattern*> ordered;
    ordered.reserve(copies.size());
    // The designator order is natural and ignores case while the copies are inserted.
    std::optional<AStringSwitchScope> switches;
    // The optional keeps the switches set until the method returns, so they cover each LessThan
    // call of the loop.
    if (mode == 0) {
        switches.emplace(false, true);
    }
    for (DrawObj* copy : copies) {
        if (copy == nullptr || copy->GetKind() != ObjKind::kPattern) {
            continue;
        }
        auto* pattern = static_cast<Pattern*>(copy);
        // Before the first that it precedes; equal ones keep their order.
        const auto at = std::find_if(ordered.begin(), ordered.end(), [&](const Pattern* e) {
            return Precedes(mode, *pattern, *e);
        });
        ordered.insert(at, pattern);
    }
    return ordered;
}

// Without rules, or without a clearance rule, the spacing is 0 and neighbours touch.
int32_t ClusterTool::ComponentSpacing() {
    PcbDesign* design = CurrentPcbDesign();
    auto* rules = design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
    int32_t spacing = 0;
    if (rules == nullptr ||
        !rules->GetDesignRule(kComponentClearance, spacing, PcbRulesMgr::kTypeDisplayUnit)) {
        return 0;
    }
    return spacing;
}

void ClusterTool::ArrangeInRows(const std::vector<Pattern*>& copies, const AppPoint& point) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int64_t d = ComponentSpacing();
    const AppRect& workspace = design->layerMgr->GetWorkspace();
    // The first pass may use the room up to one unit short of the right edge of the workspace.
    double limit = static_cast<double>(int64_t{workspace.right} - point.x - 1);
    double widest = 0.0;
    double height = 1.0;
    double firstWidth = 0.0;
    int32_t passesLeft = kPasses;
    bool firstPass = true;
    for (;;) {
        AppPoint pen = point;
        int64_t rowHeight = 0;
        double rowWidth = 0.0;
        for (Pattern* copy : copies) {
            const AppRect b = copy->GetBounds();
            // rowWidth already includes the spacing after the former copy. With limit 100, spacing
            // 10 and copies 40 wide, the second gives 50 + 40 = 90 and fits; the third gives 100 +
            // 40 = 140 and opens a new row.
            if (rowWidth + static_cast<double>(int64_t{b.right} - b.left) > limit) {
                widest = std::max(widest, rowWidth);
                pen = AppPoint(point.x, static_cast<int32_t>(pen.y - rowHeight));
                rowHeight = 0;
            }
            copy->Translate(AppPoint(pen.x - b.left, pen.y - b.top), 0);
            const AppRect& moved = copy->GetBounds();
            const int64_t extent = int64_t{moved.top} + d - moved.bottom;
            if (extent > rowHeight) {
                rowHeight = extent;
                // Tops in a row are level, so the copy with the greatest extent also reaches
                // lowest, and its bottom gives the height of the block so far.
                height = static_cast<double>(int64_t{point.y} - moved.bottom);
            }
            pen.x = static_cast<int32_t>(moved.right + d);
            rowWidth = static_cast<double>(int64_t{pen.x} - point.x);
        }
        double ratio = 0.0;
        if (firstPass) {
            // widest is only set when a row wraps, so a single row leaves it at 0 and its own
            // width is taken.
            firstWidth = widest != 0.0 ? widest : rowWidth;
            limit = firstWidth;
            ratio = height / firstWidth;
            firstPass = false;
        } else {
            ratio = widest != 0.0 ? height / widest : std::numeric_limits<double>::infinity();
        }
        // A block 1000 wide and 400 high has the ratio 0.4 and is laid out again; 600 high would
        // end the loop.
        if (ratio > 0.5) {
            return;
        }
        widest = 0.0;
        // The limits run 0.9, 0.8 and so on down to 0.2 of firstWidth; with the first pass that
        // makes nine layouts, and the last one stands whatever its shape.
        limit = passesLeft * firstWidth * 0.1;
        if (--passesLeft == 0) {
            return;
        }
    }
}

void ClusterTool::ArrangeClones(const std::vector<Pattern*>& copies, const AppPoint& point) {
    ArrangeInRows(copies, point);
    const bool frameOnly = TheDisplayMgr != nullptr && TheDisplayMgr->IsFrameOnlyDragging();
    if (!frameOnly) {
        for (Pattern* copy : copies) {
            copy->Erase();
        }
    }
    const AppPoint shift(point.x - marker_.GetPoint().x, point.y - marker_.GetPoint().y);
    if (copies.size() > 1) {
        marker_.Translate(shift, 0);
        lastPoint_ = point;
        return;
    }
    ZASSERT(copies.size() == 1);
    marker_.Erase();
    marker_.Translate(shift, 0);
    lastPoint_ = point;
    marker_.Erase();
}
