// The rubber-band records of a moving net: the followers' ends follow their moving objects,
// and at the drop each follower takes its source wire's place in the design.
#define ZASSERT_SOURCE "Sch/SchRubberMgr"

#include "Sch/nets/SchRubberMgr.h"

#include <algorithm>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Wire.h"
#include "cmn/drawobjects/Line.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/UndoMgr.h"
#include "gen/Assert.h"

namespace {

void EraseIfDrawing(Wire* wire) {
    EraseIfShown(*wire);
}

void DrawIfDrawing(Wire* wire) {
    DrawIfShown(*wire);
}

AppPoint Offset(const AppPoint& p, const AppPoint& by) {
    return AppPoint(p.x + by.x, p.y + by.y);
}

SchNetMgr* DesignNetMgr() {
    return CurrentSchNetMgr();
}

}  // namespace

std::vector<AppPoint> SchRubberMgr::DraggedEnds(const Wire& line) {
    switch (Line::GetEditMode()) {
    case 0:
        return {line.StartPoint(), line.EndPoint()};
    case 1:
        return {line.StartPoint()};
    case 2:
        return {line.EndPoint()};
    case 3:
        return {};
    default:
        ZASSERT_FAILED();
        return {};
    }
}

SchRubberMgr::~SchRubberMgr() {
    // A move left open: its followers go, its sources are the design's again.
    ZASSERT(records.empty());
    for (const Record& record : records) {
        if (record.source != nullptr) {
            record.source->SetRubberBand(false);
        }
        delete record.follower;
    }
}

bool SchRubberMgr::Init() {
    if (initialised) {
        ZASSERT_FAILED();
        return false;
    }
    initialised = true;
    return true;
}

bool SchRubberMgr::AddRecord(DrawObj* moving, Wire* follower, Wire* source, int32_t end,
                             const AppPoint& point) {
    if (!initialised || moving == nullptr || follower == nullptr ||
        (follower->GetKind() != ObjKind::kWire && follower->GetKind() != ObjKind::kBus) ||
        end < kFirstEnd || end > kWhole) {
        ZASSERT_FAILED();
        return false;
    }
    if (source != nullptr) {
        if (source->IsRubberBand() || source->GetKind() != follower->GetKind() ||
            source->GetLayer() != follower->GetLayer() ||
            source->GetNetIndex() != follower->GetNetIndex()) {
            ZASSERT_FAILED();
            return false;
        }
        source->SetRubberBand(true);
    }
    ZASSERT(!follower->IsDragging());
    follower->SetDragging(true);
    records.push_back({moving, follower, source, end, point});
    DrawIfDrawing(follower);
    return true;
}

template <typename Change>
void SchRubberMgr::ForEachFollower(DrawObj* moving, Change change) {
    for (const Record& record : records) {
        if (record.moving == moving) {
            EraseIfDrawing(record.follower);
            change(record);
            DrawIfDrawing(record.follower);
        }
    }
}

bool SchRubberMgr::Erase(DrawObj* moving) {
    for (const Record& record : records) {
        if (record.moving == moving) {
            EraseIfDrawing(record.follower);
        }
    }
    return true;
}

bool SchRubberMgr::Draw(DrawObj* moving) {
    for (const Record& record : records) {
        if (record.moving == moving) {
            DrawIfDrawing(record.follower);
        }
    }
    return true;
}

bool SchRubberMgr::MoveBy(DrawObj* moving, int32_t dx, int32_t dy) {
    const AppPoint offset(dx, dy);
    ForEachFollower(moving, [&offset](const Record& record) {
        Wire& wire = *record.follower;
        if (record.end == kFirstEnd) {
            wire.SetFirstEnd(Offset(wire.StartPoint(), offset));
        } else if (record.end == kSecondEnd) {
            wire.SetSecondEnd(Offset(wire.EndPoint(), offset));
        } else {
            wire.SetFirstEnd(Offset(wire.StartPoint(), offset));
            wire.SetSecondEnd(Offset(wire.EndPoint(), offset));
        }
    });
    return true;
}

bool SchRubberMgr::Rotate(DrawObj* moving, int32_t angle, const AppPoint& centre) {
    ForEachFollower(moving, [angle, &centre](const Record& record) {
        Wire& wire = *record.follower;
        if (record.end != kSecondEnd) {
            AppPoint p = wire.StartPoint();
            wire.SetFirstEnd(p.Rotate(angle, centre));
        }
        if (record.end != kFirstEnd) {
            AppPoint p = wire.EndPoint();
            wire.SetSecondEnd(p.Rotate(angle, centre));
        }
    });
    return true;
}

bool SchRubberMgr::Rotate90(DrawObj* moving, const AppPoint& centre) {
    return Rotate(moving, 900, centre);
}

bool SchRubberMgr::Mirror(DrawObj* moving, const AppPoint& centre) {
    ForEachFollower(moving, [&centre](const Record& record) {
        Wire& wire = *record.follower;
        if (record.end != kSecondEnd) {
            const AppPoint p = wire.StartPoint();
            wire.SetFirstEnd(AppPoint(2 * centre.x - p.x, p.y));
        }
        if (record.end != kFirstEnd) {
            const AppPoint p = wire.EndPoint();
            wire.SetSecondEnd(AppPoint(2 * centre.x - p.x, p.y));
        }
    });
    return true;
}

bool SchRubberMgr::Finish(DrawObj* moving, int32_t a, int32_t b, int32_t netIndex) {
    SchNetMgr* mgr = DesignNetMgr();
    if (moving == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<Record> mine;
    auto split = std::stable_partition(records.begin(), records.end(),
                                       [moving](const Record& r) { return r.moving != moving; });
    mine.assign(split, records.end());
    records.erase(split, records.end());
    bool removedSource = false;
    bool ok = true;
    for (const Record& record : mine) {
        Wire* follower = record.follower;
        EraseIfDrawing(follower);
        follower->SetDragging(false);
        follower->SetNetIndex(netIndex);
        if (Wire* source = record.source; source != nullptr) {
            DeselectMember(*source);
            source->SetRubberBand(false);
            if (mgr->RemoveObject(source, 0, 1, 0, 1)) {
                EraseIfDrawing(source);
                // The manager keeps what it took out (for undo, or until it goes).
                removedSource = true;
            } else {
                ZASSERT_FAILED();
                ok = false;
            }
        }
        if (follower->StartPoint() == follower->EndPoint() || !mgr->AddObject(follower, 0, 0)) {
            // A stub that stretched to nothing, or a wire the design refuses.
            delete follower;
        } else {
            DrawIfDrawing(follower);
        }
    }
    if (removedSource) {
        if (SchDesign* design = CurrentSchDesign(); design && design->GetSheetMgr()) {
            design->GetSheetMgr()->RecomputeExtents();
        }
    }
    return ok;
}

bool SchRubberMgr::Cancel(DrawObj* moving) {
    auto split = std::stable_partition(records.begin(), records.end(),
                                       [moving](const Record& r) { return r.moving != moving; });
    for (auto at = split; at != records.end(); ++at) {
        EraseIfDrawing(at->follower);
        delete at->follower;
        if (at->source != nullptr) {
            ZASSERT(at->source->IsRubberBand());
            at->source->SetRubberBand(false);
        }
    }
    records.erase(split, records.end());
    return true;
}
