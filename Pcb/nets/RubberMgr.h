// The rubber-band manager of one board net: while a selection moves, the net holds moving
// copies of its selected members and rubber images of the lines that stay behind, stretched to
// follow; at the end the real objects return and the stretched lines reach the board.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class PcbNet;

class RubberMgr {
public:
    // What of a rubber line follows the move.
    static constexpr int32_t kWholeLine = 1;
    static constexpr int32_t kStartFollows = 2;
    static constexpr int32_t kEndFollows = 3;
    // Configuration integer: the largest net whose connection lines follow a move.
    static constexpr uint32_t kMaxRubberNodesSetting = 7393;
    static constexpr int32_t kMaxRubberNodesIndex = 3;

    struct RubberRecord {
        DrawObj* line = nullptr;
        int32_t mode = kStartFollows;
        DrawObj* replaced = nullptr;
    };
    struct MoveObjRecord {
        DrawObj* copy = nullptr;
        DrawObj* object = nullptr;
    };

    explicit RubberMgr(PcbNet* net) : net_(net) {}
    ~RubberMgr();
    RubberMgr(const RubberMgr&) = delete;
    RubberMgr& operator=(const RubberMgr&) = delete;

    bool AddMovePair(DrawObj* obj, DrawObj* copy);
    // The number of move pairs processed.
    int32_t Begin();
    void MoveBy(const AppPoint& offset);
    void Rotate(int32_t angle, const AppPoint& centre);
    void Rotate90(const AppPoint& centre);
    void Flip(const AppPoint& axis);
    void Finish();
    void Cancel();
    void Hide();
    void Show();
    void AddTemporaryLine(DrawObj* line);
    void ReplaceObject(DrawObj* obj, DrawObj* replacement, const AppPoint& offset);
    bool ShowsConnections() const;

    bool IsActive() const { return active_ != 0; }
    bool IsHidden() const { return hidden_ != 0; }
    const std::vector<RubberRecord>& Records() const { return records_; }
    const std::vector<MoveObjRecord>& MovePairs() const { return pairs_; }
    const std::vector<DrawObj*>& TemporaryLines() const { return temporary_; }

    // The selection tool's dragged end: 0 whole objects, 1 only a line's start, 2 only its end.
    // Process-wide, as the tool keeps it.
    static void SetDraggedEnd(int32_t end) { draggedEnd_ = end; }
    static int32_t GetDraggedEnd() { return draggedEnd_; }

private:
    enum class Step { kMove, kRotate, kRotate90, kFlip };
    struct Transform {
        Step step;
        AppPoint point;
        int32_t angle;
    };

    void AddMember(DrawObj* obj);
    void RemoveMember(DrawObj* obj);
    void MakeRubberImage(DrawObj* obj) const;
    static void ClearRubberImage(DrawObj* obj);
    void BuildRecords(const MoveObjRecord& pair);
    void CollectTouching(DrawObj* copy, std::vector<DrawObj*>& out) const;
    bool AttachAt(DrawObj* copy, const AppPoint& point, const std::vector<DrawObj*>& members);
    bool IsFastened(DrawObj* s, const AppPoint& point, DrawObj* copy) const;
    void StretchAt(DrawObj* s, const AppPoint& point);
    RubberRecord* FindRecord(const DrawObj* line);
    void Apply(const Transform& t);
    static void TransformPoint(AppPoint& p, const Transform& t);
    void UndoMovePairs();
    void ReleaseRecords();
    void DeleteTemporaryLines();
    void Reset();

    std::vector<RubberRecord> records_;
    std::vector<MoveObjRecord> pairs_;
    std::vector<DrawObj*> takenOut_;
    std::vector<DrawObj*> temporary_;
    PcbNet* net_;
    uint8_t active_ = 0;
    uint8_t hidden_ = 0;

    static int32_t draggedEnd_;
};
