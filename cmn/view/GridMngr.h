// A design's grids and how they are used: the list of grids (each a list of step values that
// repeats), which grid is in use in absolute and relative mode and for vias, the relative
// grid's origin and how the grid is shown. It snaps and steps points, draws the grid, parses
// and formats grid texts, reads and writes its record in design files, and runs the pick of
// the relative grid's origin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/util/ScopedSeam.h"
#include "gen/GenRect.h"

class FileObj;

class GridMngr : public Ortho45Grid {
public:
    // Step values in design units; a grid of one step is uniform.
    using Grid = std::vector<int32_t>;

    static constexpr int32_t kActiveGrid = -1;
    static constexpr int32_t kRecordType = 62;
    static constexpr int32_t kGridRecordType = 1;
    // Files before this version have no via grid.
    static constexpr double kViaGridVersion = 18.0;
    static constexpr int32_t kMaxTextLength = 127;
    static constexpr int32_t kMaxActiveSteps = 32;
    // A grid drawn closer than this many pixels falls back to every tenth line, then nothing.
    static constexpr int32_t kMinDrawnSpacing = 10;
    static constexpr int32_t kMaxDrawnLines = 260;

    // Directions of StepPoint: stay, one line towards smaller, one towards larger values.
    static constexpr int32_t kStay = 0;
    static constexpr int32_t kDown = 1;
    static constexpr int32_t kUp = 2;
    // Modes of SnapPointDirectional.
    static constexpr int32_t kNearest = 0;
    static constexpr int32_t kAtOrBelow = 1;
    static constexpr int32_t kAtOrAbove = 2;

    GridMngr() = default;
    ~GridMngr() override = default;

    // Once: one grid of 100 mil.
    bool Init(bool severalStepsAllowed);
    void FreeGrids() { grids_.clear(); }
    bool CopyTo(GridMngr& other) const;

    int32_t GetGridCount() const { return static_cast<int32_t>(grids_.size()); }
    // Null for an index without a grid (-1 is the active grid).
    const Grid* GetGrid(int32_t index) const;
    bool FindGrid(const Grid& grid, int32_t& index) const;
    // Equal grids collapse; a new one goes in sort order and every role keeps its grid.
    bool FindOrAddGrid(const Grid& grid, int32_t* index, bool* existed);
    // The last grid is never deleted.
    bool DeleteGrid(int32_t index);
    // The first grid whose display form is the text exactly; -1 when none.
    int32_t FindGridByText(const std::string& text) const;

    void SetAbsoluteGrid(int32_t index);
    void SetRelativeGrid(int32_t index);
    // The absolute grid in absolute mode, else the relative one.
    void SetActiveGrid(int32_t index);
    // A typed grid text in the display unit becomes the active grid, found or added; false
    // when the text does not parse or the grid cannot be kept.
    bool SelectTypedGrid(const std::string& text);
    void SetViaGrid(int32_t index);
    bool SetAbsoluteGridByText(const std::string& text);
    bool SetRelativeGridByText(const std::string& text);
    bool SetViaGridByText(const std::string& text);
    void SetOrigin(const AppPoint& origin);
    void SetAbsoluteMode(bool on);
    void SetDotted(bool on);
    void SetVisible(bool on);
    void SetGridOption(int32_t option);
    void SetPromptForOrigin(bool on);

    int32_t GetAbsoluteGrid() const { return absoluteGrid; }
    int32_t GetRelativeGrid() const { return relativeGrid; }
    int32_t GetViaGrid() const { return viaGrid; }
    int32_t GetActiveGridIndex() const { return absoluteMode != 0 ? absoluteGrid : relativeGrid; }
    int32_t GetGridOption() const { return gridOption; }
    // The relative grid's origin as stored, also in absolute mode.
    const AppPoint& GetRelativeOrigin() const { return origin; }
    bool IsAbsoluteMode() const { return absoluteMode != 0; }
    bool IsAbsolute() const override { return absoluteMode != 0; }
    // Where grid lines are counted from: (0, 0) in absolute mode.
    AppPoint GetOrigin() const override { return absoluteMode != 0 ? AppPoint() : origin; }
    bool IsDotted() const { return dotted != 0; }
    bool IsVisible() const { return visible != 0; }
    bool IsPromptForOrigin() const { return promptForOrigin != 0; }
    bool IsModified() const { return modified != 0; }
    bool IsInitialised() const { return initialised != 0; }
    bool AreSeveralStepsAllowed() const { return severalSteps != 0; }
    bool IsPickingOrigin() const { return pickingOrigin != 0; }

    // Sum of the steps; 0 without such a grid.
    int32_t GridPeriod(int32_t index) const override;
    // At most 32 steps are copied and counted.
    int32_t GetActiveGridSteps(int32_t steps[kMaxActiveSteps]) const;
    bool IsActiveGridUniform() const;
    bool AreActiveGridStepsEven() const;
    bool IsOriginEven() const;
    bool IsViaGridUniform() const;
    bool AreViaGridStepsEven() const;
    bool IsOnViaGrid(const AppPoint& point) const;
    bool IsOnGrid(const AppPoint& point) const override;

    // Checks a typed grid text; with showErrors a bad one is shown as error 5006.
    bool ValidateGridText(const std::string& text, bool showErrors) const;
    bool ValidateSingleValueText(const std::string& text) const;
    bool AreTextStepsEven(const std::string& text) const;
    // The steps of a text in the unit (5: the display unit); values are not range-tested.
    bool ParseGridText(const std::string& text, Grid& grid, int32_t unitCode) const;
    // Standard form: design units with "app"; else the display form (display unit, no unit).
    static bool FormatGrid(const Grid& grid, std::string& text, bool standardForm);
    static std::string FormatGridString(const Grid& grid, bool standardForm);
    // The display forms of the grids in turn; false after the last.
    bool FormatFirstGrid(std::string& text);
    bool FormatNextGrid(std::string& text);
    bool GetAbsoluteGridText(std::string& text) const;
    bool GetRelativeGridText(std::string& text) const;

    // The nearest grid point, each axis on its own; negative coordinates are raised to 0.
    void SnapPoint(AppPoint& point, int32_t index) const;
    void SnapPointDirectional(AppPoint& point, int32_t xMode, int32_t yMode,
                              int32_t index) const override;
    // One grid line per axis from a point on the grid.
    void StepPoint(AppPoint& point, int32_t xDirection, int32_t yDirection, int32_t index) const;
    // As StepPoint; a point that would leave the workspace stays where it was.
    void SnapPointInWorkspace(AppPoint& point, int32_t xDirection, int32_t yDirection,
                              int32_t index) const;

    // Into the current port, over the world rectangle or the visible area.
    void DrawGrid(const GenRect* rect, int32_t index) const;
    // A full redraw when a setting changed (or an origin is to be picked).
    void RedrawIfChanged();
    void ToggleAbsoluteMode();
    void NextGrid(bool acceptsSeveralSteps, bool acceptsOddSteps);
    void PreviousGrid(bool acceptsSeveralSteps, bool acceptsOddSteps);

    void BeginPickOrigin();
    // Each answers whether it took the click.
    bool PickLeftDown(const AppPoint& point);
    bool PickLeftUp(const AppPoint& point);
    bool PickRightDown(const AppPoint& point);
    bool PickRightUp(const AppPoint& point);

    bool Write(FileObj* stream) const;
    // The file version of the design being read decides whether it has a via grid.
    bool Read(FileObj* stream, double fileVersion);

private:
    const Grid* ActiveOrIndexed(int32_t index) const;
    // The grid with a positive period; null (an internal error) without one.
    const Grid* GridWithPeriod(int32_t index, int64_t& period) const;
    bool SetRoleByText(int32_t& role, const std::string& text);
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < GetGridCount(); }
    bool CheckInit() const;
    void SetRole(int32_t& role, int32_t index);
    void StepGrid(int32_t direction, bool acceptsSeveralSteps, bool acceptsOddSteps);
    void EndPickOrigin();
    bool IsAcceptable(const Grid& grid, bool acceptsSeveralSteps, bool acceptsOddSteps) const;
    int32_t SortIndexFor(const Grid& grid) const;

    std::vector<Grid> grids_;
    int32_t absoluteGrid = 0;
    int32_t relativeGrid = 0;
    int32_t viaGrid = 0;
    int32_t gridOption = 2;
    AppPoint origin;
    uint8_t absoluteMode = 1;
    uint8_t dotted = 1;
    uint8_t visible = 1;
    uint8_t promptForOrigin = 0;
    uint8_t modified = 0;
    uint8_t initialised = 0;
    uint8_t severalSteps = 1;
    uint8_t pickingOrigin = 0;
    int32_t savedCursorShape = 0;
    uint8_t savedCursorState = 0;
    int32_t iteration = 0;
};

// The design's grid manager as the octilinear helpers and the grid-aligned outlines find it.
class DesignGridSource : public GridSource {
public:
    // Null while the design has no grid manager or no active grid.
    const Ortho45Grid* GetGrid(Design* design) override;
};

// A design grid source installed for the object's life; the one before comes back after.
class ScopedDesignGridSource : public ScopedSeam<SetGridSource> {
public:
    ScopedDesignGridSource() : ScopedSeam(std::make_unique<DesignGridSource>()) {}
};
