// The cluster tool: the components chosen in a design manager panel, picked up as moving
// copies laid out in ordered rows at the press, carried with the mouse, turned with R
// (Shift+R by the configured step), mirrored with F and dropped on the board in one batch.
// Each dropped copy replaces its component; afterwards the selection tool is current again
// with the moved components selected. A right click puts everything back and ends the tool.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/select/DragRect.h"
#include "cmn/select/SelRefPt.h"
#include "cmn/view/Tool.h"
#include "gen/GenRect.h"

class DrawObj;
class Pattern;

class ClusterTool : public Tool {
public:
    static constexpr int32_t kClusterKind = 35;
    // The main frame's command the tool is current under, and its prompt.
    static constexpr uint32_t kCommand = 57603;
    static constexpr uint32_t kPromptWaiting = 57603;
    static constexpr uint32_t kPromptIdle = 3030;
    static constexpr uint32_t kPromptMoving = 3031;
    static constexpr uint32_t kPromptMovingFixed = 3036;
    static constexpr uint32_t kFixedWarning = 58023;
    static constexpr uint32_t kOutsideWorkspace = 5142;
    // States.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kMoving = 3;
    static constexpr int32_t kWaiting = 13;
    // Orders of the rows: by designator, type, decreasing area, pad count and height, side.
    static constexpr int32_t kOrderModes = 6;

    ClusterTool();
    ~ClusterTool() override;

    // Installs the tool over the selection (every selected object joins the cluster) and
    // waits for the press that picks it up; false, the tool not installed, when nothing or
    // only fixed objects are selected or the user refused warning 58023. The caller keeps a
    // tool that did not start.
    bool Start(int32_t mode);

    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) override;
    bool OnLButtonDown(const AppPoint& point, bool inside) override;
    bool OnLButtonUp(const AppPoint& point, bool inside) override;
    bool OnRButtonDown(const AppPoint& point, bool inside) override { return false; }
    bool OnRButtonUp(const AppPoint& point, bool inside) override;
    bool OnKeyDown(KeyInfo key) override;
    void Suspend() override;
    void Resume() override;

    // Kind 0 turns by the configured step, 1 by a quarter turn, 2 mirrors.
    virtual void Rotate(int32_t kind);
    virtual bool BeginMove(const AppPoint& point, bool withConnections);
    virtual void Drag(const AppPoint& point, bool withConnections);
    virtual bool Drop(const AppPoint& point, bool commit, bool refreshReference);
    virtual bool CancelMove(const AppPoint& point);
    virtual void UpdateStatus();
    virtual bool AddObject(DrawObj* object, bool flag);

    // --- the arrangement of the moving copies ---
    // The moving copies that are components, in the order of the mode.
    std::vector<Pattern*> OrderClones() const;
    // The components among the objects, each inserted before the first it precedes.
    static std::vector<Pattern*> OrderCopies(int32_t mode, const std::vector<DrawObj*>& copies);
    // The copies laid out in rows from the point, the anchor marker moved there.
    void ArrangeClones(const std::vector<Pattern*>& copies, const AppPoint& point);
    void ArrangeInRows(const std::vector<Pattern*>& copies, const AppPoint& point);
    // The design's component clearance: the gap between neighbours.
    static int32_t ComponentSpacing();
    // Whether the copy n goes before the copy e in the mode.
    static bool Precedes(int32_t mode, const Pattern& n, const Pattern& e);

    // --- state ---
    int32_t GetOrderMode() const { return orderMode_; }
    void SetOrderMode(int32_t mode) { orderMode_ = mode; }
    const std::vector<DrawObj*>& GetCluster() const { return cluster_; }
    const std::vector<DrawObj*>& GetMovingCopies() const { return moving_; }
    const std::vector<DrawObj*>& GetSetAside() const { return setAside_; }
    const DragRect* GetFrame() const { return frame_.get(); }
    const AppPoint* GetReferencePoint() const { return referencePoint_.get(); }
    const SelectRefPoint& GetAnchorMarker() const { return marker_; }
    int32_t GetRotation() const { return rotation_; }

private:
    bool BeginDragAt(const AppPoint& point);
    void RotateAtRest(int32_t kind);
    void RebuildFrame();
    std::unique_ptr<AppPoint> ComputeReferencePoint();
    static bool AnyFixedSelected();
    static bool AllFixedSelected();
    void SetAsideFixed();
    void RestoreFixed();
    // Leaves the tool: the selection tool becomes current (this tool is deleted) with the
    // cluster's members selected.
    void EndSequence(const AppPoint& point);
    // The frame around the members and the shown marker, shown; none for an empty cluster.
    void FrameMembers();
    // The bounds of the members and of the reference marker while it shows.
    AppRect MembersBox() const;
    void ForgetFrame();
    void HideMarker();
    // The drawing bracket a move holds open from its start to its end.
    void EndMoveDrawing();
    bool FrameFits(const AppPoly& frame) const;
    void DeleteMovingCopies();

    int32_t orderMode_ = 0;
    std::vector<DrawObj*> cluster_;
    std::vector<DrawObj*> moving_;
    // The member each moving copy stands for, by position.
    std::vector<DrawObj*> movingMembers_;
    std::vector<DrawObj*> setAside_;
    AppPoint moveStart_;
    AppPoint lastPoint_;
    bool clusterBuilt_ = false;
    std::unique_ptr<DragRect> frame_;
    std::unique_ptr<AppPoint> referencePoint_;
    SelectRefPoint marker_;
    int32_t rotation_ = 0;
    int32_t copyCount_ = 0;
    uint8_t buttonDown_ = 0;
    bool moveDrawing_ = false;
    bool rubberBanding_ = false;
};
