// The grid manager: its grid list and roles, the settings, grid texts and the origin pick.
#include "cmn/view/GridMngr.h"

#include <algorithm>
#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Keeps a sorted list of grids, each a list of steps in units, and three indices into it for the
// absolute, relative and via roles. Typed text is split, converted to steps and then found in the
// list or inserted, and the role indices are shifted whenever the list changes in front of them.
// The setters raise the modified flag on a real change, and RedrawIfChanged turns it into a redraw
// request. Picking an origin is a mode held in pickingOrigin: BeginPickOrigin enters it and the
// mouse button methods leave it.
constexpr uint32_t kBadGridMessage = 5006;
constexpr uint32_t kReasonTooLong = 5010;
constexpr uint32_t kReasonTooSmall = 5012;
constexpr uint32_t kReasonNotALength = 5026;
constexpr uint32_t kReasonOneStepOnly = 5206;
constexpr uint32_t kPickOriginPrompt = 3070;
constexpr uint32_t kMacroOriginCommand = 7040;
constexpr uint32_t kMacroOriginArgument = 7041;
// Formatted grids are held in buffers of this size.
constexpr size_t kFormatLimit = 129;
constexpr int32_t kUnitTextSize = 40;

// The values of a grid text, split at "_", " ", "-" and ",".
std::vector<std::string> SplitGridText(const std::string& text) {
    std::vector<std::string> values;
    std::string value;
    for (const char c : text) {
        if (c == '_' || c == ' ' || c == '-' || c == ',') {
            // Separators in a row, or at either end, give no empty values: "25_ 50" gives "25" and
            // "50". As "-" separates too, a minus sign never reaches the conversion.
            if (!value.empty()) {
                values.push_back(value);
                value.clear();
            }
        } else {
            value += c;
        }
    }
    if (!value.empty()) {
        values.push_back(value);
    }
    return values;
}

void ShowGridError(uint32_t reason) {
    const std::string text = LoadResString(reason);
    ErrorBox(kButtonsOk, kBadGridMessage, nullptr, text);
}

bool AllEven(const GridMngr::Grid& grid) {
    return std::all_of(grid.begin(), grid.end(), [](int32_t s) { return s % 2 == 0; });
}

}  // namespace

bool GridMngr::CheckInit() const {
    if (initialised == 0) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

bool GridMngr::Init(bool severalStepsAllowed) {
    if (initialised != 0) {
        ZASSERT_FAILED();
        return false;
    }
    severalSteps = severalStepsAllowed ? 1 : 0;
    // The list starts with one grid of 100 mils and DeleteGrid refuses to remove the last one, so
    // there is a grid for the roles to refer to.
    grids_.assign(1, Grid{MilsToUnits(100.0)});
    initialised = 1;
    return true;
}

bool GridMngr::CopyTo(GridMngr& other) const {
    if (&other == this) {
        return true;
    }
    // The modified flag and a running origin pick are copied along with the settings. The position
    // of FormatNextGrid is not; the other manager keeps its own.
    other.grids_ = grids_;
    other.absoluteGrid = absoluteGrid;
    other.relativeGrid = relativeGrid;
    other.viaGrid = viaGrid;
    other.gridOption = gridOption;
    other.origin = origin;
    other.absoluteMode = absoluteMode;
    other.dotted = dotted;
    other.visible = visible;
    other.promptForOrigin = promptForOrigin;
    other.modified = modified;
    other.initialised = initialised;
    other.severalSteps = severalSteps;
    other.pickingOrigin = pickingOrigin;
    other.savedCursorShape = savedCursorShape;
    other.savedCursorState = savedCursorState;
    return true;
}

const GridMngr::Grid* GridMngr::GetGrid(int32_t index) const {
    // The active grid is resolved first, so its index passes the same range check as others. The
    // pointer returned leads into grids_ and may dangle once a grid is added or deleted.
    if (index == kActiveGrid) {
        index = GetActiveGridIndex();
    }
    return IsValidIndex(index) ? &grids_[index] : nullptr;
}

const GridMngr::Grid* GridMngr::ActiveOrIndexed(int32_t index) const {
    const Grid* grid = GetGrid(index);
    if (grid == nullptr || grid->empty()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return grid;
}

bool GridMngr::FindGrid(const Grid& grid, int32_t& index) const {
    const auto found = std::find(grids_.begin(), grids_.end(), grid);
    if (found == grids_.end()) {
        return false;
    }
    index = static_cast<int32_t>(found - grids_.begin());
    return true;
}

int32_t GridMngr::SortIndexFor(const Grid& grid) const {
    // The order is that of the texts in the display unit, not of the step values. The new grid
    // goes before the first one that compares greater, and so after those that compare equal.
    const std::string text = FormatGridString(grid, false);
    for (int32_t i = 0; i < GetGridCount(); ++i) {
        if (StrCompareNumericNoCase(text.c_str(), FormatGridString(grids_[i], false).c_str()) < 0) {
            return i;
        }
    }
    return GetGridCount();
}

bool GridMngr::FindOrAddGrid(const Grid& grid, int32_t* index, bool* existed) {
    // A grid is a list of steps forward: one without steps, or with a step of zero or less,
    // has no lines to snap to.
    if (grid.empty() || std::any_of(grid.begin(), grid.end(), [](int32_t s) { return s <= 0; })) {
        return false;
    }
    int32_t found = 0;
    // An equal grid is reused, so the list gets no duplicates. Callers that need the difference
    // read it from existed; both outcomes return true.
    if (FindGrid(grid, found)) {
        if (index != nullptr) {
            *index = found;
        }
        if (existed != nullptr) {
            *existed = true;
        }
        return true;
    }
    const int32_t at = grids_.empty() ? 0 : SortIndexFor(grid);
    grids_.insert(grids_.begin() + at, grid);
    // A grid inserted at or before a role's index pushes that role's grid up by one: with the role
    // at 2 and an insertion at 1 the role becomes 3. The first grid of an empty list pushes
    // nothing, so the roles stay as they are.
    if (GetGridCount() > 1) {
        for (int32_t* role : {&absoluteGrid, &relativeGrid, &viaGrid}) {
            if (*role >= at) {
                ++*role;
            }
        }
    }
    if (index != nullptr) {
        *index = at;
    }
    if (existed != nullptr) {
        *existed = false;
    }
    return true;
}

bool GridMngr::DeleteGrid(int32_t index) {
    if (!IsValidIndex(index)) {
        ZASSERT_FAILED();
        return false;
    }
    if (GetGridCount() == 1) {
        return false;
    }
    grids_.erase(grids_.begin() + index);
    // With four grids and index 1 deleted, a role at 3 moves to 2 and keeps its grid, while a role
    // at 1 stays at 1 and now means the grid that followed. If the deleted grid was the last, its
    // roles go to the new last one.
    for (int32_t* role : {&absoluteGrid, &relativeGrid, &viaGrid}) {
        if (*role == index) {
            *role = IsValidIndex(index) ? index : GetGridCount() - 1;
        } else if (*role > index) {
            --*role;
        }
    }
    return true;
}

int32_t GridMngr::FindGridByText(const std::string& text) const {
    for (int32_t i = 0; i < GetGridCount(); ++i) {
        // The text must match exactly, in the display unit and with single spaces between steps:
        // "25 50" can be found, "25_50" cannot.
        if (FormatGridString(grids_[i], false) == text) {
            return i;
        }
    }
    return -1;
}

void GridMngr::SetRole(int32_t& role, int32_t index) {
    if (!IsValidIndex(index)) {
        ZASSERT_FAILED();
        return;
    }
    // Choosing the grid a role already has leaves modified alone, and so causes no redraw.
    if (role != index) {
        role = index;
        modified = 1;
    }
}

void GridMngr::SetAbsoluteGrid(int32_t index) {
    SetRole(absoluteGrid, index);
}

void GridMngr::SetRelativeGrid(int32_t index) {
    SetRole(relativeGrid, index);
}

void GridMngr::SetActiveGrid(int32_t index) {
    absoluteMode != 0 ? SetAbsoluteGrid(index) : SetRelativeGrid(index);
}

bool GridMngr::SelectTypedGrid(const std::string& text) {
    Grid steps;
    int32_t index = 0;
    // An empty text parses into a grid without steps, and a value of 0 into a step of 0; it is
    // FindOrAddGrid that refuses both. The index counts only after both calls have succeeded.
    if (!ParseGridText(text, steps, kUnitDisplay) || !FindOrAddGrid(steps, &index, nullptr)) {
        return false;
    }
    SetActiveGrid(index);
    return true;
}

void GridMngr::SetViaGrid(int32_t index) {
    SetRole(viaGrid, index);
}

bool GridMngr::SetRoleByText(int32_t& role, const std::string& text) {
    const int32_t index = FindGridByText(text);
    if (index < 0) {
        return false;
    }
    SetRole(role, index);
    return true;
}

bool GridMngr::SetAbsoluteGridByText(const std::string& text) {
    return SetRoleByText(absoluteGrid, text);
}

bool GridMngr::SetRelativeGridByText(const std::string& text) {
    return SetRoleByText(relativeGrid, text);
}

bool GridMngr::SetViaGridByText(const std::string& text) {
    return SetRoleByText(viaGrid, text);
}

namespace {

// Compares in the field's own type and raises the flag only on a difference. It never clears the
// flag; that is left to the redraw.
template <class T, class V>
void SetMarking(T& field, V value, uint8_t& modified) {
    if (field != static_cast<T>(value)) {
        field = static_cast<T>(value);
        modified = 1;
    }
}

}  // namespace

void GridMngr::SetOrigin(const AppPoint& point) {
    if (!(origin == point)) {
        origin = point;
        modified = 1;
    }
}

void GridMngr::SetAbsoluteMode(bool on) {
    SetMarking(absoluteMode, on ? 1 : 0, modified);
}

void GridMngr::SetDotted(bool on) {
    SetMarking(dotted, on ? 1 : 0, modified);
}

void GridMngr::SetVisible(bool on) {
    SetMarking(visible, on ? 1 : 0, modified);
}

void GridMngr::SetGridOption(int32_t option) {
    SetMarking(gridOption, option, modified);
}

void GridMngr::SetPromptForOrigin(bool on) {
    SetMarking(promptForOrigin, on ? 1 : 0, modified);
}

int32_t GridMngr::GridPeriod(int32_t index) const {
    const Grid* grid = GetGrid(index);
    if (grid == nullptr) {
        return 0;
    }
    // Summed in 64 bits and then limited: two steps of 2000000000 give INT32_MAX instead of
    // wrapping to a negative period.
    int64_t sum = 0;
    for (const int32_t step : *grid) {
        sum += step;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t GridMngr::GetActiveGridSteps(int32_t steps[kMaxActiveSteps]) const {
    const Grid* grid = GetGrid(kActiveGrid);
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    ZASSERT(grid->size() <= static_cast<size_t>(kMaxActiveSteps));
    // The caller's array has room for kMaxActiveSteps; the steps of a longer grid beyond that are
    // left out.
    const int32_t count = std::min(static_cast<int32_t>(grid->size()), kMaxActiveSteps);
    std::copy_n(grid->begin(), count, steps);
    return count;
}

bool GridMngr::IsActiveGridUniform() const {
    const Grid* grid = GetGrid(kActiveGrid);
    return grid != nullptr && grid->size() == 1;
}

bool GridMngr::AreActiveGridStepsEven() const {
    int32_t steps[kMaxActiveSteps];
    const int32_t count = GetActiveGridSteps(steps);
    return std::all_of(steps, steps + count, [](int32_t s) { return s % 2 == 0; });
}

bool GridMngr::IsOriginEven() const {
    // In absolute mode the grid is measured from 0, so the stored origin has no say.
    return absoluteMode != 0 || (origin.x % 2 == 0 && origin.y % 2 == 0);
}

bool GridMngr::IsViaGridUniform() const {
    const Grid* grid = GetGrid(viaGrid);
    return grid != nullptr && grid->size() == 1;
}

bool GridMngr::AreViaGridStepsEven() const {
    const Grid* grid = GetGrid(viaGrid);
    return grid != nullptr && AllEven(*grid);
}

namespace {

bool IsMultiple(int64_t value, int64_t period) {
    // The period is tested first, because GridPeriod gives 0 for a missing grid and the remainder
    // would divide by it. Negative distances work as well: -300 is a multiple of 100, -250 is not.
    return period > 0 && value % period == 0;
}

}  // namespace

bool GridMngr::IsOnViaGrid(const AppPoint& point) const {
    const int64_t period = GridPeriod(viaGrid);
    const AppPoint base = absoluteMode != 0 ? AppPoint() : origin;
    return IsMultiple(int64_t{point.x} - base.x, period) &&
           IsMultiple(int64_t{point.y} - base.y, period);
}

bool GridMngr::IsOnGrid(const AppPoint& point) const {
    // The period is the sum of the steps, so for a grid of 20 and 30 the test passes at every 50
    // units from the base. The differences are taken in 64 bits, since the point and the origin
    // may lie at opposite ends of the int32 range.
    const int64_t period = GridPeriod(kActiveGrid);
    const AppPoint base = absoluteMode != 0 ? AppPoint() : origin;
    return IsMultiple(int64_t{point.x} - base.x, period) &&
           IsMultiple(int64_t{point.y} - base.y, period);
}

bool GridMngr::ValidateGridText(const std::string& text, bool showErrors) const {
    uint32_t reason = 0;
    const std::vector<std::string> values = SplitGridText(text);
    if (text.size() > static_cast<size_t>(kMaxTextLength)) {
        reason = kReasonTooLong;
    } else if (values.empty()) {
        reason = kReasonNotALength;
    } else {
        // The loop ends at the first reason found. The count is checked before the value is read,
        // so with single steps only, a second value is refused as such even if it is not a length.
        for (size_t i = 0; i < values.size() && reason == 0; ++i) {
            int32_t value = 0;
            if (i > 0 && severalSteps == 0) {
                reason = kReasonOneStepOnly;
            } else if (!TextToUnits(values[i].c_str(), &value, ConfiguredDisplayUnit())) {
                reason = kReasonNotALength;
            } else if (value < 1) {
                reason = kReasonTooSmall;
            }
        }
    }
    if (reason != 0 && showErrors) {
        ShowGridError(reason);
    }
    return reason == 0;
}

// Unlike ValidateGridText, this shows its errors without being asked, but only for a first value
// that is unreadable or too small. A text that is too long or has further values just returns
// false.
bool GridMngr::ValidateSingleValueText(const std::string& text) const {
    if (text.size() > static_cast<size_t>(kMaxTextLength)) {
        return false;
    }
    const std::vector<std::string> values = SplitGridText(text);
    int32_t value = 0;
    if (values.empty() || !TextToUnits(values[0].c_str(), &value, ConfiguredDisplayUnit())) {
        ShowGridError(kReasonNotALength);
        return false;
    }
    if (value <= 0) {
        ShowGridError(kReasonTooSmall);
        return false;
    }
    return values.size() == 1;
}

bool GridMngr::AreTextStepsEven(const std::string& text) const {
    // An odd origin puts grid lines on odd coordinates even when the steps are even: from 5 in
    // steps of 10 come 15 and 25.
    if (absoluteMode == 0 && (origin.x % 2 != 0 || origin.y % 2 != 0)) {
        return false;
    }
    Grid grid;
    return ParseGridText(text, grid, kUnitDisplay) && AllEven(grid);
}

bool GridMngr::ParseGridText(const std::string& text, Grid& grid, int32_t unitCode) const {
    if (text.size() >= kFormatLimit) {
        return false;
    }
    const int32_t unit = unitCode == kUnitDisplay ? ConfiguredDisplayUnit() : unitCode;
    // The grid is emptied before reading and filled as values convert, so after a false result it
    // holds only the steps before the bad value and must not be used.
    grid.clear();
    for (const std::string& value : SplitGridText(text)) {
        int32_t step = 0;
        if (!TextToUnits(value.c_str(), &step, unit)) {
            return false;
        }
        grid.push_back(step);
        // With single steps only, the first value is taken and the rest is not even read: "25 50"
        // gives 25.
        if (severalSteps == 0) {
            break;
        }
    }
    return true;
}

bool GridMngr::FormatGrid(const Grid& grid, std::string& text, bool standardForm) {
    std::string formatted;
    for (const int32_t step : grid) {
        char value[kUnitTextSize];
        const int32_t unit = standardForm ? kUnitApp : ConfiguredDisplayUnit();
        if (!UnitsToText(step, value, sizeof value, unit, standardForm)) {
            return false;
        }
        // The 1 is for the space after each value. At most 129 characters with the last space
        // leave 128 once it is removed, the longest text ParseGridText accepts.
        if (formatted.size() + std::strlen(value) + 1 > kFormatLimit) {
            return false;
        }
        formatted += value;
        formatted += ' ';
    }
    if (!formatted.empty()) {
        formatted.pop_back();
    }
    // Assigned only when all steps have been formatted, so the caller's text is unchanged after a
    // failure.
    text = formatted;
    return true;
}

std::string GridMngr::FormatGridString(const Grid& grid, bool standardForm) {
    std::string text;
    if (!FormatGrid(grid, text, standardForm)) {
        ZASSERT_FAILED();
    }
    return text;
}

bool GridMngr::FormatFirstGrid(std::string& text) {
    // The position is kept in the manager, so two iterations cannot run at the same time, and
    // adding or deleting a grid in between can repeat or skip one.
    iteration = 0;
    return FormatNextGrid(text);
}

bool GridMngr::FormatNextGrid(std::string& text) {
    if (!IsValidIndex(iteration)) {
        return false;
    }
    // The position advances even when the formatting fails, so false can mean a grid that could
    // not be written as well as the end of the list.
    return FormatGrid(grids_[iteration++], text, false);
}

bool GridMngr::GetAbsoluteGridText(std::string& text) const {
    const Grid* grid = GetGrid(absoluteGrid);
    return grid != nullptr && FormatGrid(*grid, text, false);
}

bool GridMngr::GetRelativeGridText(std::string& text) const {
    const Grid* grid = GetGrid(relativeGrid);
    return grid != nullptr && FormatGrid(*grid, text, false);
}

bool GridMngr::IsAcceptable(const Grid& grid, bool acceptsSeveralSteps,
                            bool acceptsOddSteps) const {
    if (grid.size() > 1 && !acceptsSeveralSteps) {
        return false;
    }
    return acceptsOddSteps || AllEven(grid);
}

void GridMngr::StepGrid(int32_t direction, bool acceptsSeveralSteps, bool acceptsOddSteps) {
    if (!CheckInit() || grids_.empty()) {
        return;
    }
    int32_t& role = absoluteMode != 0 ? absoluteGrid : relativeGrid;
    const int32_t count = GetGridCount();
    const int32_t start = role;
    // The remainder of a negative number is negative in C++, hence the added count: one step back
    // from 0 among 4 grids gives (-1 + 4) % 4 = 3.
    int32_t index = ((role + direction) % count + count) % count;
    if (!acceptsSeveralSteps || !acceptsOddSteps) {
        // Stopping at the starting grid bounds the search. If no other grid is acceptable the
        // index is back at the start, and the role and the modified flag stay as they were.
        while (!IsAcceptable(grids_[index], acceptsSeveralSteps, acceptsOddSteps) &&
               index != start) {
            index = ((index + direction) % count + count) % count;
        }
    }
    if (index != role) {
        role = index;
        modified = 1;
    }
}

void GridMngr::NextGrid(bool acceptsSeveralSteps, bool acceptsOddSteps) {
    StepGrid(1, acceptsSeveralSteps, acceptsOddSteps);
}

void GridMngr::PreviousGrid(bool acceptsSeveralSteps, bool acceptsOddSteps) {
    StepGrid(-1, acceptsSeveralSteps, acceptsOddSteps);
}

void GridMngr::RedrawIfChanged() {
    // In relative mode with the origin prompt on, this asks for a redraw even if nothing was
    // marked. The flag is cleared whether or not there is a view manager.
    if (modified != 0 || (absoluteMode == 0 && promptForOrigin != 0)) {
        if (TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
        }
        modified = 0;
    }
}

void GridMngr::ToggleAbsoluteMode() {
    // Set before the branch that returns early, so that the change is still marked when the origin
    // pick starts.
    modified = 1;
    if (absoluteMode != 0) {
        absoluteMode = 0;
        if (promptForOrigin != 0 && pickingOrigin == 0) {
            BeginPickOrigin();
            return;
        }
    } else {
        absoluteMode = 1;
    }
    RedrawIfChanged();
}

void GridMngr::BeginPickOrigin() {
    pickingOrigin = 1;
    // Absolute mode holds during the pick, so grid tests measure from 0 and not from the old
    // origin. PickLeftDown goes to relative mode once it has the new one.
    absoluteMode = 1;
    GetShellHooks().ShowPrompt(LoadResString(kPickOriginPrompt));
    // The cursor's visibility has to be read before EnableAppCursor changes it; the end of the
    // pick restores it together with the saved shape.
    savedCursorState = IsAppCursorVisible() ? 1 : 0;
    EnableAppCursor(true);
    savedCursorShape = SetCursorShape(kCursorShapeMorePoints, CurrentView);
}

// Ends the pick without taking a point: the origin stays as it was, and absolute mode, set by
// BeginPickOrigin, stays on.
void GridMngr::EndPickOrigin() {
    GetShellHooks().ClearPrompt();
    EnableAppCursor(savedCursorState != 0);
    SetCursorShape(savedCursorShape, CurrentView);
    pickingOrigin = 0;
}

bool GridMngr::PickLeftDown(const AppPoint& point) {
    if (pickingOrigin == 0) {
        return false;
    }
    AppPoint picked = point;
    if (IsAppCursorVisible()) {
        // Snapped while absolute mode is still on; the switch to relative mode has to come after
        // it.
        SnapPoint(picked, kActiveGrid);
    } else {
        ZASSERT_FAILED();
    }
    origin = picked;
    absoluteMode = 0;
    GetShellHooks().ClearPrompt();
    ShellHooks& shell = GetShellHooks();
    if (shell.IsMacroRecording()) {
        shell.MacroWriteCommand(LoadResString(kMacroOriginCommand));
        // The macro gets the snapped point, not the raw mouse position, and in kUnitApp, so the
        // recorded text does not depend on the display unit.
        shell.MacroWriteParam(LoadResString(kMacroOriginArgument),
                              UnitsToCString(picked.x, kUnitApp, true));
        shell.MacroWriteParam("", UnitsToCString(picked.y, kUnitApp, true));
        shell.MacroEndLine();
    }
    RedrawIfChanged();
    EnableAppCursor(savedCursorState != 0);
    SetCursorShape(savedCursorShape, CurrentView);
    modified = 0;
    // The pick is over with the button press, so the release that follows finds no pick running
    // and PickLeftUp returns false for it.
    pickingOrigin = 0;
    return true;
}

bool GridMngr::PickLeftUp(const AppPoint& point) {
    if (pickingOrigin == 0) {
        return false;
    }
    EndPickOrigin();
    return true;
}

bool GridMngr::PickRightDown(const AppPoint& point) {
    // The press is only claimed while a pick runs; the release then cancels the pick through
    // PickLeftUp.
    return pickingOrigin != 0;
}

bool GridMngr::PickRightUp(const AppPoint& point) {
    return PickLeftUp(point);
}

const Ortho45Grid* DesignGridSource::GetGrid(Design* design) {
    GridMngr* grid = design != nullptr ? design->gridMngr : nullptr;
    // A manager whose active index is out of range counts as no grid, so a caller with a non-null
    // result has an active grid to work with.
    return grid != nullptr && grid->GetGrid(GridMngr::kActiveGrid) != nullptr ? grid : nullptr;
}
