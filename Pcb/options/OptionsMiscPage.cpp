// The miscellaneous display options page.
#include "Pcb/options/OptionsMiscPage.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/Tool.h"

namespace {

// Edits the display switches, cursor shape, point visibility and marker sizes, for the screen or,
// in print mode, for the print display manager. OnInitDialog copies the manager and board settings
// into values_, shows them and keeps a copy in snapshot_. OnKillActive reads the controls back,
// compares them with snapshot_, checks the sizes and gathers in collected_ the points that still
// fit. OnApply then erases those points, writes values_ out, refiles the layers and draws the
// points again, so it relies on OnKillActive having filled both values_ and collected_.
constexpr int32_t kSelectToolKind = 1;
constexpr int32_t kLastCursor = 503;
constexpr std::array<int32_t, 4> kCursorShapes = {kCursorShapeArrow, kCursorShapeSmallCross,
                                                  kCursorShapeLargeCross,
                                                  kCursorShapeDiagonalCross};

// The check boxes and the display manager switch each one shows.
struct Box {
    // The position of an entry in kBoxes is also its index in values_.boxes. With inverted set,
    // the box shows the opposite of the flag.
    uint32_t id;
    uint8_t PcbDisplayMgr::*flag;
    bool inverted;
};
constexpr std::array<Box, 16> kBoxes = {{
    {3502, &PcbDisplayMgr::showScrollBars, false},
    {3501, &PcbDisplayMgr::outlineDrawing, false},
    {3298, &PcbDisplayMgr::textDrawing, false},
    {3500, &PcbDisplayMgr::editFeedback, false},
    {3503, &PcbDisplayMgr::switchG, false},
    {3505, &PcbDisplayMgr::switchH, false},
    {3504, &PcbDisplayMgr::switchI, false},
    {3058, &PcbDisplayMgr::switchJ, false},
    {3059, &PcbDisplayMgr::overrideSwitch, false},
    {3060, &PcbDisplayMgr::switchB, false},
    {3037, &PcbDisplayMgr::mergeDrawing, false},
    {3036, &PcbDisplayMgr::switchF, true},
    {3453, &PcbDisplayMgr::switchE, false},
    {3514, &PcbDisplayMgr::switchD, false},
    {3678, &PcbDisplayMgr::panelSwitch, false},
    {3679, &PcbDisplayMgr::switchL, false},
}};
// The point choices in the order the manager keeps them after its two other option values.
constexpr std::array<uint32_t, 3> kPointGroups = {OptionsMiscPage::kGlueChoice,
                                                  OptionsMiscPage::kPickChoice,
                                                  OptionsMiscPage::kInfoChoice};
// Glue, pick and info choices therefore go to optionValues[2], [3] and [4].
constexpr size_t kFirstPointOption = 2;

// Besides check boxes, the list holds the cursor buttons 500 to 503 and the pair 3480 and 3481.
// ApplyValues writes neither the switches nor the cursor in print mode.
constexpr uint32_t kPrintHidden[] = {1107, 3500, 3501, 3298, 3502, 3503, 3504, 3505, 3058, 3059,
                                     3037, 3036, 3453, 1105, 500,  501,  502,  503,  3482, 3481,
                                     3480, 3514};
// These are the nine point choice buttons, three from each id in kPointGroups, and 3512, the edit
// field of the reference size.
constexpr uint32_t kPrintDisabled[] = {2595, 2596, 2597, 2610, 2611, 2612,
                                       3508, 3509, 3510, 3512};

bool DrawnCursorMode() {
    return CurrentView != nullptr && CurrentView->appCursorOn;
}

// Returns a pointer into the board, so callers can both read and write the setting. The test point
// size is the default case, so an index outside the enum would also land there.
int32_t* SizeSetting(PcbDesign& design, int32_t index, bool print) {
    switch (index) {
        case OptionsMiscPage::kGlue:
            return print ? &design.gluePointPrintSize : &design.gluePointSize;
        case OptionsMiscPage::kInfo:
            return print ? &design.infoPointPrintSize : &design.infoPointSize;
        case OptionsMiscPage::kPick:
            return print ? &design.pickPointPrintSize : &design.pickPointSize;
        case OptionsMiscPage::kRef:
            return print ? &design.refPointPrintSize : &design.refPointSize;
        default:
            return print ? &design.testPointPrintSize : &design.testPointSize;
    }
}

// Null when there is no design, no current tool, or a tool of another kind, so callers need just
// one null test.
Tool* SelectToolIfCurrent() {
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    return tool != nullptr && tool->GetKind() == kSelectToolKind ? tool : nullptr;
}

// Whether a square of the size around the point lies strictly inside the work area.
bool FitsWorkspace(const AppPoint& point, int32_t size, const AppRect& workspace) {
    // The 64-bit half makes the sums below 64-bit too, so points near the int32_t limits cannot
    // overflow. Touching the border counts as outside: size 254000 gives half 127000, and with a
    // left edge of 0 a point at x 127000 fails while 127001 passes. An odd size rounds down.
    const int64_t half = size / 2;
    return point.x - half > workspace.left && point.y - half > workspace.bottom &&
           point.x + half < workspace.right && point.y + half < workspace.top;
}

}  // namespace

// The rows must stay in SizeIndex order, because the same index picks the row here, the text in
// values_.sizes and the board field in SizeSetting.
const std::array<OptionsMiscPage::SizeControl, OptionsMiscPage::kSizeCount>
    OptionsMiscPage::kSizes = {{
        {3507, ObjKind::kGluePoint, 17866, 17862},
        {3506, ObjKind::kInfoPoint, 17867, 17863},
        {3511, ObjKind::kPickPoint, 17868, 17864},
        {3512, ObjKind::kRefPoint, 17865, 17861},
        {3516, ObjKind::kTestPoint, 21536, 21535},
    }};

// The unit is fixed for the life of the page, so texts are read back in the unit they were written
// in. target_ is null when the chosen manager is absent or not a PcbDisplayMgr, and every use of
// it tests for that.
OptionsMiscPage::OptionsMiscPage(bool printMode)
    : APropertyPage(kTemplateId),
      print_(printMode),
      unitCode_(GetConfigMgr() != nullptr ? GetConfigMgr()->m_nDisplayUnits : kUnitMil),
      target_(dynamic_cast<PcbDisplayMgr*>(printMode ? ThePrintDisplayMgr : TheDisplayMgr)) {}

OptionsMiscPage::~OptionsMiscPage() {
    DestroyUnmapped();
}

// Sizes are held and compared as text, so a retyped size that means the same number but is spelled
// differently counts as a change in OnKillActive.
std::string OptionsMiscPage::FormatSize(int32_t size) const {
    return UnitsToCString(size, unitCode_, false);
}

// Fills values_ without touching the controls; LoadControls has to follow. An inverted entry flips
// here: switchF at 0 gives a ticked box, and any nonzero value gives an empty one.
void OptionsMiscPage::FromManager(const PcbDisplayMgr& manager) {
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        const bool on = manager.*kBoxes[i].flag != 0;
        values_.boxes[i] = on != kBoxes[i].inverted ? 1 : 0;
    }
    // switchK is stored the other way round: 0 in the manager becomes 1 here, which selects the
    // second button of the pair.
    values_.inverted = manager.switchK != 0 ? 0 : 1;
}

// Exact reverse of FromManager, except that flags come back as plain 0 or 1 whatever nonzero value
// they held before.
void OptionsMiscPage::ToManager(PcbDisplayMgr& manager) const {
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        const bool on = values_.boxes[i] == 1;
        manager.*kBoxes[i].flag = on != kBoxes[i].inverted ? 1 : 0;
    }
    manager.switchK = values_.inverted == 0 ? 1 : 0;
}

void OptionsMiscPage::LoadControls() {
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        CheckButton(kBoxes[i].id, values_.boxes[i] != 0);
    }
    // A cursor of -1 matches no button and leaves all four unchecked.
    for (uint32_t id = kFirstCursor; id <= kLastCursor; ++id) {
        CheckButton(id, values_.cursor == static_cast<int32_t>(id - kFirstCursor));
    }
    CheckButton(kInvertedSwitch, values_.inverted == 0);
    CheckButton(kInvertedSwitch + 1, values_.inverted == 1);
    for (size_t group = 0; group < kPointGroups.size(); ++group) {
        for (int32_t choice = 0; choice < 3; ++choice) {
            CheckButton(kPointGroups[group] + static_cast<uint32_t>(choice),
                        values_.points[group] == choice);
        }
    }
    for (size_t i = 0; i < kSizes.size(); ++i) {
        SetItemText(kSizes[i].edit, values_.sizes[i].c_str());
    }
}

void OptionsMiscPage::ReadControls() {
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        values_.boxes[i] = IsButtonChecked(kBoxes[i].id) != 0 ? 1 : 0;
    }
    // Starting from -1 records that no cursor button is checked, and ApplyValues then leaves the
    // shape alone.
    values_.cursor = -1;
    for (uint32_t id = kFirstCursor; id <= kLastCursor; ++id) {
        if (IsButtonChecked(id) != 0) {
            values_.cursor = static_cast<int32_t>(id - kFirstCursor);
        }
    }
    values_.inverted = IsButtonChecked(kInvertedSwitch + 1) != 0 ? 1 : 0;
    // Unlike the cursor, the point choices are not reset first, so a group without a checked
    // button keeps its earlier choice.
    for (size_t group = 0; group < kPointGroups.size(); ++group) {
        for (int32_t choice = 0; choice < 3; ++choice) {
            if (IsButtonChecked(kPointGroups[group] + static_cast<uint32_t>(choice)) != 0) {
                values_.points[group] = choice;
            }
        }
    }
    for (size_t i = 0; i < kSizes.size(); ++i) {
        values_.sizes[i] = GetItemText(kSizes[i].edit);
    }
}

// Gives the sizes to show, in SizeIndex order. Without a board each one is kDefaultSize, so the
// fields are never empty.
std::array<int32_t, OptionsMiscPage::kSizeCount> OptionsMiscPage::CurrentSizes() const {
    std::array<int32_t, kSizeCount> sizes{};
    PcbDesign* design = CurrentPcbDesign();
    for (int32_t i = 0; i < kSizeCount; ++i) {
        // The reference size always shows the screen setting.
        const bool print = print_ && i != kRef;
        sizes[static_cast<size_t>(i)] =
            design != nullptr ? *SizeSetting(*design, i, print) : kDefaultSize;
    }
    return sizes;
}

// The test looks at the live view, not at the cursor button chosen on the page.
void OptionsMiscPage::UpdateDataTips() {
    if (!print_ && DrawnCursorMode()) {
        EnableItem(kDataTips, false);
    }
}

bool OptionsMiscPage::OnInitDialog() {
    if (print_) {
        for (uint32_t id : kPrintHidden) {
            ShowItem(id, false);
        }
        for (uint32_t id : kPrintDisabled) {
            EnableItem(id, false);
        }
    }
    UpdateDataTips();
    // Control 3500 stays out of sight in both modes, but its box is still loaded and read, so
    // editFeedback passes through the page and changes only if the defaults are chosen.
    EnableItem(3500, false);
    ShowItem(3500, false);
    // The page does not show which points are visible now. It starts each group at "leave as is",
    // so pressing OK without a choice hides or shows nothing.
    values_.points = {kLeaveEach, kLeaveEach, kLeaveEach};
    const std::array<int32_t, kSizeCount> sizes = CurrentSizes();
    for (size_t i = 0; i < kSizes.size(); ++i) {
        values_.sizes[i] = FormatSize(sizes[i]);
    }
    // In print mode the boxes stay 0 and the cursor stays -1. That does no harm, because
    // ApplyValues skips both in that mode.
    if (!print_) {
        const int32_t shape = GetCursorShape();
        const auto at = std::find(kCursorShapes.begin(), kCursorShapes.end(), shape);
        // A shape missing from the table becomes -1, which keeps that shape in force until the
        // user picks another.
        values_.cursor =
            at != kCursorShapes.end() ? static_cast<int32_t>(at - kCursorShapes.begin()) : -1;
        if (target_ != nullptr) {
            FromManager(*target_);
        }
    }
    ShowItem(kPlacementAreas, false);
    LoadControls();
    // The snapshot must be taken after values_ is complete, since OnKillActive treats any
    // difference from it as an edit.
    snapshot_ = values_;
    return plat::PropertyPage::OnInitDialog();
}

int64_t OptionsMiscPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id >= kFirstCursor && id <= kLastCursor) {
        // The base class handles the click first, so the buttons are read in the state it leaves
        // them.
        const int64_t result = plat::PropertyPage::OnCommand(id, code, extra);
        ReadControls();
        UpdateDataTips();
        return result;
    }
    if (id == kDefaults) {
        if (!print_) {
            // A freshly built manager supplies the default switches. Only values_ and the controls
            // change here; the live manager and the board wait for ApplyValues. The point choices
            // are left as they are.
            const PcbDisplayMgr defaults;
            FromManager(defaults);
            // Index 0 is the arrow in kCursorShapes.
            values_.cursor = 0;
        }
        for (std::string& size : values_.sizes) {
            size = FormatSize(kDefaultSize);
        }
        LoadControls();
        return 1;
    }
    return plat::PropertyPage::OnCommand(id, code, extra);
}

// Stops at the first size that cannot be read or is out of range, so the user sees one message at
// a time. Both limits are allowed: 2540 passes and 2539 is refused.
bool OptionsMiscPage::CheckSizeRanges() {
    const std::array<int32_t, kSizeCount> current = CurrentSizes();
    for (size_t i = 0; i < kSizes.size(); ++i) {
        int32_t size = 0;
        if (TextToUnits(values_.sizes[i].c_str(), &size, unitCode_) && size >= kMinSize &&
            size <= kMaxSize) {
            continue;
        }
        const std::string low = UnitsToCString(kMinSize, unitCode_, true);
        const std::string high = UnitsToCString(kMaxSize, unitCode_, true);
        ErrorBox(kButtonsOk, kSizes[i].rangeMessage, Sheet(), low.c_str(), high.c_str());
        // The refused text is replaced by the board's current size in both values_ and the field,
        // so the two stay in step.
        values_.sizes[i] = FormatSize(current[i]);
        SetItemText(kSizes[i].edit, values_.sizes[i].c_str());
        FocusItem(kSizes[i].edit);
        return false;
    }
    return true;
}

// Tests the points against the new sizes and appends the fitting ones to collected_; the caller
// empties that list first. Without a layer manager there is nothing to test and the check passes.
bool OptionsMiscPage::CheckPointsFit() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return true;
    }
    // The results of TextToUnits can be ignored here because CheckSizeRanges has already accepted
    // every text.
    std::array<int32_t, kSizeCount> sizes{};
    for (size_t i = 0; i < kSizes.size(); ++i) {
        TextToUnits(values_.sizes[i].c_str(), &sizes[i], unitCode_);
    }
    const AppRect& workspace = layers->GetWorkspace();
    // Only changes to the point settings need the walk. A page where just a check box or the
    // cursor changed collects no points and so redraws none.
    bool pointsChanged = values_.inverted != snapshot_.inverted || values_.points != snapshot_.points;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        pointsChanged = pointsChanged || values_.sizes[i] != snapshot_.sizes[i];
    }
    // Turns an object kind into its kSizes index, or -1 for a kind the page has no size for.
    const auto sizeOfKind = [&](int32_t kind) {
        for (size_t i = 0; i < kSizes.size(); ++i) {
            if (kSizes[i].kind == kind) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    };
    const PcbLayer* multi = layers->GetPcbLayer(PcbLayerMgr::kMultiLayer);
    if (pointsChanged && multi != nullptr && multi->GetLocator() != nullptr) {
        // The zero ends the list of kinds.
        static const int32_t kKinds[] = {ObjKind::kRefPoint, ObjKind::kPickPoint,
                                         ObjKind::kGluePoint, ObjKind::kInfoPoint, 0};
        LocIter walk(multi->GetLocator());
        for (DrawObj* obj = walk.StartAll(kKinds); obj != nullptr; obj = walk.Next()) {
            auto* point = dynamic_cast<VPointObj*>(obj);
            const int32_t index = sizeOfKind(obj->GetKind());
            if (point == nullptr || index < 0) {
                continue;
            }
            // The first point that does not fit ends the whole check, and the focus goes to the
            // size field of its kind.
            if (!FitsWorkspace(point->GetPoint(), sizes[static_cast<size_t>(index)], workspace)) {
                walk.Reset();
                ErrorBox(kButtonsOk, kSizes[static_cast<size_t>(index)].fitMessage, Sheet());
                FocusItem(kSizes[static_cast<size_t>(index)].edit);
                return false;
            }
            collected_.push_back(obj);
        }
    }
    // Test points have no visibility choice on this page, so they are walked only when their own
    // size text changed.
    if (values_.sizes[kTest] == snapshot_.sizes[kTest]) {
        return true;
    }
    static const int32_t kTestKinds[] = {ObjKind::kTestPoint, 0};
    for (int32_t number = 0; number < PcbLayerMgr::kMaxLayers; ++number) {
        const PcbLayer* layer = layers->GetPcbLayer(number);
        // Test points are looked for on every non-signal layer, whereas the other four kinds come
        // from the multi-layer alone.
        if (layer == nullptr || layer->GetType() != PcbLayer::kNonSignal ||
            layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* obj = walk.StartAll(kTestKinds); obj != nullptr; obj = walk.Next()) {
            auto* point = dynamic_cast<VPointObj*>(obj);
            if (point == nullptr) {
                continue;
            }
            if (!FitsWorkspace(point->GetPoint(), sizes[kTest], workspace)) {
                walk.Reset();
                ErrorBox(kButtonsOk, kSizes[kTest].fitMessage, Sheet());
                FocusItem(kSizes[kTest].edit);
                return false;
            }
            collected_.push_back(obj);
        }
    }
    return true;
}

// Returning false keeps the user on the page. The selection is cleared first, even when nothing
// was edited.
bool OptionsMiscPage::OnKillActive() {
    ReadControls();
    if (Tool* select = SelectToolIfCurrent(); select != nullptr && CurrentDesign != nullptr) {
        GetDesignHooks().ClearSelection(select);
    }
    if (values_ == snapshot_) {
        return true;
    }
    if (!CheckSizeRanges()) {
        return false;
    }
    collected_.clear();
    if (CheckPointsFit()) {
        return true;
    }
    // CheckPointsFit does not alter values_, so this shows the user's own entries again. That
    // differs from a range error, which puts the old size back.
    LoadControls();
    return false;
}

// Writes the switches and cursor in screen mode only, but the point choices and sizes in both
// modes. The manager part and the board part are independent: either may be missing and the other
// is still written.
void OptionsMiscPage::ApplyValues() {
    if (target_ != nullptr) {
        if (!print_) {
            if (values_.cursor >= 0 && values_.cursor < static_cast<int32_t>(kCursorShapes.size())) {
                SetCursorShape(kCursorShapes[static_cast<size_t>(values_.cursor)], CurrentView);
            }
            ToManager(*target_);
        }
        target_->SetModified();
        for (size_t group = 0; group < kPointGroups.size(); ++group) {
            target_->optionValues[kFirstPointOption + group] = values_.points[group];
        }
    }
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return;
    }
    bool changed = false;
    for (int32_t i = 0; i < kSizeCount; ++i) {
        int32_t size = 0;
        // A text that cannot be read leaves its setting untouched and does not stop the remaining
        // sizes.
        if (!TextToUnits(values_.sizes[static_cast<size_t>(i)].c_str(), &size, unitCode_)) {
            continue;
        }
        int32_t* screen = SizeSetting(*design, i, false);
        int32_t* print = SizeSetting(*design, i, true);
        // Print mode writes the print size alone and never the screen size.
        if (print_) {
            changed = changed || *print != size;
            *print = size;
            continue;
        }
        // An unchanged screen size leaves the print size alone too. With glue at 254000 on screen
        // and 300000 in print, entering 254000 keeps both, while 200000 sets both to 200000.
        if (*screen == size) {
            continue;
        }
        changed = true;
        *screen = size;
        // Glue, pick and test points keep one size on screen and on paper.
        if (i == kGlue || i == kPick || i == kTest) {
            *print = size;
        }
    }
    // The board is marked modified only when a size really differs, so OK alone does not dirty it.
    if (changed) {
        design->SetModified();
    }
}

bool OptionsMiscPage::OnApply() {
    const bool drawing = CurrentPort != nullptr && CurrentPort->BeginDraw();
    if (drawing) {
        // Erasing must come before ApplyValues, while the board still holds the sizes and the
        // points the visibility they were drawn with.
        for (DrawObj* obj : collected_) {
            obj->Erase();
        }
    }
    ApplyValues();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (!print_ && layers != nullptr) {
        // Marker sizes change the points' extents.
        for (int32_t number = 0; number < PcbLayerMgr::kMaxLayers; ++number) {
            const PcbLayer* layer = layers->GetPcbLayer(number);
            if (layer != nullptr && layer->GetLocator() != nullptr) {
                layer->GetLocator()->RefileAll();
            }
        }
        // This loop comes after the refiling and sets visibility even when nothing can be drawn.
        for (DrawObj* obj : collected_) {
            const int32_t kind = obj->GetKind();
            // The numbers 0, 1 and 2 must follow the order of kPointGroups. Reference and test
            // points fall outside the groups and keep their visibility.
            const size_t group = kind == ObjKind::kGluePoint   ? 0
                                 : kind == ObjKind::kPickPoint ? 1
                                 : kind == ObjKind::kInfoPoint ? 2
                                                               : kPointGroups.size();
            const int32_t choice = group < kPointGroups.size() ? values_.points[group] : kLeaveEach;
            // Choice 0 shows, 1 hides and 2 leaves each point alone. With points at {2, 1, 2} a
            // pick point is in group 1, gets choice 1 and is hidden, while glue and info points
            // stay as they were.
            if (choice == 0) {
                obj->SetVisibility(DrawObj::kShown);
            } else if (choice == 1) {
                obj->SetVisibility(DrawObj::kHidden);
            }
            if (drawing) {
                obj->Draw(0, 0);
            }
        }
    }
    if (Tool* select = SelectToolIfCurrent(); select != nullptr) {
        GetDesignHooks().UpdateSelectionFrame(select);
    }
    // EndDraw is called only if BeginDraw succeeded, and after the selection frame has been
    // updated.
    if (drawing) {
        CurrentPort->EndDraw();
    }
    return plat::PropertyPage::OnApply();
}
