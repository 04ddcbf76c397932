// The select scene with what placing components needs: the board's managers, a board outline
// on the Board layer, components filed through the net manager (on the board), nets, rooms
// and rule attributes by their resource ids.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/select/SelectScene.h"

namespace placementtest {

using boardtest::Mil;

// The frame through which tools are installed; it makes no window.
class ToolFrame : public AMainFrame {
public:
    ToolFrame() : AMainFrame('p') {}
};

// A rule attribute of the id with the value.
inline Attr* Rule(uint32_t id, const char* value) {
    auto* attr = new Attr(MorvelText::kNoStyle);
    EXPECT_TRUE(attr->SetName(LoadResString(id).c_str()));
    EXPECT_TRUE(attr->SetValue(value));
    return attr;
}

class PlacementScene : public selecttest::SelectScene {
public:
    explicit PlacementScene(bool raster = false) : SelectScene(raster) {
        EXPECT_TRUE(board.design.CreateManagers());
        board.components.outline = &board.design.GetBoardPolygon();
    }

    VisualPlacementAreaManager& Areas() { return *board.design.GetPlacementAreaManager(); }

    // A closed outline through the points (mil) on the Board layer.
    void SetOutline(const std::vector<std::pair<double, double>>& corners) {
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto& [x1, y1] = corners[i];
            const auto& [x2, y2] = corners[(i + 1) % corners.size()];
            Line* line = Line::LineFromPoints(AppPoint(Mil(x1), Mil(y1)),
                                              AppPoint(Mil(x2), Mil(y2)), Mil(5), 0);
            line->SetLayer(PcbLayerMgr::kBoard);
            line->UpdateBounds();
            EXPECT_TRUE(Nets().AddObject(line));
        }
        EXPECT_TRUE(board.design.ComputeBoardPolygon());
    }
    void SetRectOutline(double left, double bottom, double right, double top) {
        SetOutline({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
    }

    // The fixture's pattern (pads at 0, 100 and 200 mil along x, its body from -50 to 250 mil)
    // with its first pad at the point, filed through the net manager and on the board.
    Pattern* AddComponent(const char* refDes, double xMil, double yMil, bool bottom = false,
                          const PadViaStyle* style = nullptr) {
        std::unique_ptr<Pattern> pattern = board.MakePattern(1, refDes);
        if (style != nullptr) {
            for (PadVia* pad : pattern->Pads()) {
                pad->SetStyleIndex(static_cast<uint16_t>(style->GetIndex()));
            }
        }
        EXPECT_TRUE(pattern->Translate(AppPoint(Mil(xMil), Mil(yMil)), 0));
        if (bottom) {
            pattern->Flip(nullptr, 0);
        }
        pattern->UpdateBounds();
        EXPECT_TRUE(Nets().AddObject(pattern.get()));
        pattern->SetOnBoard(true);
        return pattern.release();
    }

    // A room of the corners (mil) on the top assembly layer, for the side, holding the names.
    PcbRoom* AddRoom(const char* name, double x1, double y1, double x2, double y2, int32_t side,
                     const std::vector<std::string>& members) {
        auto* room = new PcbRoom(Mil(x1), Mil(y1), Mil(x2), Mil(y2), name, PcbLayerMgr::kTopAssy,
                                 Room::kFillClear, side);
        room->SetComponents(members);
        EXPECT_TRUE(Nets().AddObject(room));
        return room;
    }

    // The selection tool selects the objects, and the observers hear it.
    void SelectOnly(const std::vector<DrawObj*>& objects) {
        Tool().DeselectAll(false, true, nullptr);
        for (DrawObj* object : objects) {
            EXPECT_TRUE(Tool().AddToSelection(object, false, nullptr));
        }
        Tool().UpdateSelectionFrame();
        board.design.GetObserverMgr()->Flush();
    }
};

// Whether every rectangle lies inside the box (mil), with a margin in board units.
inline bool AllInside(const std::vector<GenRect>& rects, double left, double bottom,
                      double right, double top, int32_t margin = 2000) {
    for (const GenRect& r : rects) {
        if (r.left < Mil(left) - margin || r.bottom < Mil(bottom) - margin ||
            r.right > Mil(right) + margin || r.top > Mil(top) + margin) {
            return false;
        }
    }
    return true;
}

}  // namespace placementtest
