// What the board document computes from its contents: the board outline polygon from the
// Board layer, style snapshots for the options dialogs, and the save-as-text check.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include <strings.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Pcb/commands/CommandUtility.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/SetMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Derives three things from the board's contents. The outline polygon comes from copying the Board
// layer's lines, cutting its arcs into short lines and chaining them all. The style snapshot works
// in two steps: one method copies six style sets behind an opaque pointer, the other puts the
// copies back into the board and uses the pointer up. The last method counts library components by
// the name of their attached pattern.
constexpr uint32_t kTextOnlyPatternName = 2814;
constexpr double kTenthsPerRadian = 1800.0 / 3.14159265358979323846;

// The arc as straight pieces of its width: steps of atan(25 mil / (radius + half width)),
// each piece kept when it is at least 1 mil long.
void CutArc(const MorvelArc& arc, std::vector<std::unique_ptr<Line>>& out) {
    const AppArc& a = arc.GetAppArc();
    const double radius = a.GetRadius();
    if (radius <= 0) {
        return;
    }
    // Angles are in tenths of a degree. With radius plus half width at 100 mil the step is
    // atan(0.25), about 140.4 tenths, so a quarter arc of 900 tenths gives ceil(6.41) = 7 pieces.
    const double step = std::atan(MilsToUnits(25) / (radius + arc.GetWidth() / 2.0)) * kTenthsPerRadian;
    double sweep = a.GetEndAngle() - a.GetStartAngle();
    // An end angle not past the start wraps once: 2700 to 900 gives -1800 + 3600 = 1800, and equal
    // angles give a full circle.
    if (sweep <= 0) {
        sweep += 3600;
    }
    const int32_t pieces = std::max(1, static_cast<int32_t>(std::ceil(sweep / step)));
    const AppPoint centre = a.GetCentre();
    auto pointAt = [&](int32_t i) {
        // Each point is worked out from the start angle, not from the point before, so rounding to
        // whole units does not add up along the arc.
        const double angle = (a.GetStartAngle() + sweep * i / pieces) / kTenthsPerRadian;
        return AppPoint(static_cast<int32_t>(std::lround(centre.x + radius * std::cos(angle))),
                        static_cast<int32_t>(std::lround(centre.y + radius * std::sin(angle))));
    };
    AppPoint from = pointAt(0);
    for (int32_t i = 1; i <= pieces; ++i) {
        const AppPoint to = pointAt(i);
        const double length = std::hypot(double(to.x) - from.x, double(to.y) - from.y);
        if (length >= MilsToUnits(1)) {
            auto line = std::make_unique<Line>(arc.GetWidth(), Line::kPenContinuous);
            line->SetPoints(from, to, arc.GetWidth());
            out.push_back(std::move(line));
        }
        from = to;
    }
}

// The six style sets a snapshot holds.
struct StyleSnapshot {
    std::vector<std::unique_ptr<StyleObj>> sets[6];
};

// Returns null when a copy fails or the style is of neither class; CopyStylesFrom then gives up
// the whole snapshot.
std::unique_ptr<StyleObj> CopyStyle(StyleObj& style) {
    if (auto* pad = dynamic_cast<PadViaStyle*>(&style)) {
        auto copy = std::make_unique<PadViaStyle>(pad->GetKind(), pad->GetIndex());
        if (!pad->CopyTo(*copy)) {
            return nullptr;
        }
        copy->SetIndex(pad->GetIndex());
        return copy;
    }
    if (auto* text = dynamic_cast<TextStyle*>(&style)) {
        auto copy = std::make_unique<TextStyle>(text->GetIndex());
        if (!text->CopyTo(*copy)) {
            return nullptr;
        }
        copy->SetIndex(text->GetIndex());
        return copy;
    }
    return nullptr;
}

}  // namespace

// The old polygon is cleared first, so a missing layer or one without usable lines and arcs leaves
// it empty and returns false.
bool PcbDesign::ComputeBoardPolygon() {
    boardPolygon_ = AppPoly();
    Layer* board = pcbLayerMgr_ != nullptr ? pcbLayerMgr_->GetLayer(PcbLayerMgr::kBoard) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return false;
    }
    std::vector<std::unique_ptr<Line>> owned;
    static const int32_t kOutlineKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
    LocIter iter(board->GetLocator());
    for (DrawObj* obj = iter.StartAll(kOutlineKinds); obj != nullptr; obj = iter.Next()) {
        if (obj->GetKind() == ObjKind::kLine) {
            // The chaining deletes lines, so it gets a copy; the original still belongs to the
            // board.
            owned.push_back(std::make_unique<Line>(*static_cast<Line*>(obj)));
        } else {
            CutArc(*static_cast<MorvelArc*>(obj), owned);
        }
    }
    if (owned.empty()) {
        return false;
    }
    // The chaining deletes the lines it uses; those it leaves stay ours.
    std::vector<Line*> lines;
    for (std::unique_ptr<Line>& line : owned) {
        lines.push_back(line.release());
    }
    const bool closed = ChainLinesToPolygon(lines, MilsToUnits(1), boardPolygon_);
    for (Line* left : lines) {
        delete left;
    }
    return closed;
}

// The caller owns the result and has to hand it to FreeStyles, since StyleSnapshot is known only
// in this file. Null means a style could not be copied; the copies made until then are freed.
void* PcbDesign::CopyStylesFrom() {
    auto snapshot = std::make_unique<StyleSnapshot>();
    // FreeStyles must list the sets in this same order, because a set is matched only by its
    // position.
    StyleMgr* sets[6] = {&padStyles_,         &viaStyles_,  &fallbackPadStyles_,
                         &fallbackViaStyles_, &textStyles, &fallbackStyles};
    for (int i = 0; i < 6; ++i) {
        for (int32_t slot = 0; slot < sets[i]->GetCount(); ++slot) {
            auto* style = static_cast<StyleObj*>(sets[i]->GetByIndex(static_cast<uint16_t>(slot)));
            if (style == nullptr) {
                continue;
            }
            std::unique_ptr<StyleObj> copy = CopyStyle(*style);
            if (copy == nullptr) {
                return nullptr;
            }
            snapshot->sets[i].push_back(std::move(copy));
        }
    }
    return snapshot.release();
}

// Restores the styles: each set is cleared and refilled from the snapshot. The call uses the
// pointer up, so it must not be passed twice; null changes nothing.
void PcbDesign::FreeStyles(void* snapshotPointer) {
    std::unique_ptr<StyleSnapshot> snapshot(static_cast<StyleSnapshot*>(snapshotPointer));
    if (snapshot == nullptr) {
        return;
    }
    StyleMgr* sets[6] = {&padStyles_,         &viaStyles_,  &fallbackPadStyles_,
                         &fallbackViaStyles_, &textStyles, &fallbackStyles};
    for (int i = 0; i < 6; ++i) {
        sets[i]->Clear(false);
        for (std::unique_ptr<StyleObj>& style : snapshot->sets[i]) {
            // The set takes a copy over only when Add succeeds; a refused one is deleted with the
            // snapshot. The qualified name calls SetMgr's own Add, even if StyleMgr has another.
            if (sets[i]->SetMgr::Add(style.get())) {
                style.release();
            }
        }
    }
}

int32_t PcbDesign::SaveAsTextCheck() {
    PcbNetMgr* nets = GetPcbNetMgr();
    if (nets == nullptr) {
        return 0;
    }
    const std::string textOnly = LoadResString(kTextOnlyPatternName);
    int32_t count = 0;
    for (int32_t slot = 1; slot < nets->GetLibComponentSlotCount(); ++slot) {
        Cmponent* component = nets->GetLibComponent(slot);
        char name[31] = {};
        // Empty slots and components with a negative name result are not counted; letter case does
        // not matter.
        if (component != nullptr && component->GetAttachedPatternName(name, sizeof name) >= 0 &&
            strcasecmp(name, textOnly.c_str()) == 0) {
            ++count;
        }
    }
    return count;
}
