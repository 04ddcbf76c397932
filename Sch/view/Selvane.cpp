// The schematic view's commands, its initial update and the sheet it keeps per view.
#define ZASSERT_SOURCE "Sch/Selvane"

#include "Sch/view/Selvane.h"

#include "Sch/document/SchDesign.h"
#include "Sch/hierarchy/HierNavigator.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/DesignPanelHooks.h"
#include "cmn/database/Design.h"
#include "cmn/database/Locator.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/JumpDlg.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ToolTipControl.h"
#include "platform/framework/Window.h"

namespace {

// Binds the view's command ids to their actions and keeps, for each view, the number of the sheet
// it shows and a rectangle per sheet. Zoom and pan commands go to the global view manager, while
// the hierarchy commands pass the first selected object to the navigator. SaveCurrentLayer and
// RestoreCurrentLayer work as a pair on sheetNumber_, which means nothing until sheetNoted_ is
// set. The current sheet itself belongs to the design's sheet manager, so several views can share
// it and each return to its own.
constexpr uint32_t kRedraw = 32805;
constexpr uint32_t kZoomFit = 32806;
constexpr uint32_t kZoomPrevious = 32807;
constexpr uint32_t kZoomWorkspace = 32808;
constexpr uint32_t kPan = 32809;
constexpr uint32_t kZoomIn = 32810;
constexpr uint32_t kZoomOut = 32811;
constexpr uint32_t kZoomWindow = 32812;
constexpr uint32_t kJumpLocation = 32813;
constexpr uint32_t kJumpText = 32814;
constexpr uint32_t kPushDown = 32815;
constexpr uint32_t kPopUp = 32816;
constexpr uint32_t kAppCursor = 32822;

}  // namespace

// Busy in states 1 to 7 and in 12; the zoom window command is given this test and consults it on
// each use.
bool Selvane::IsToolBusyForZoomWindow(int32_t state) {
    return (state >= 1 && state <= 7) || state == 12;
}

int32_t Selvane::NormalisedCursorShape(int32_t shape) {
    // The schematic cycle has no diagonal cross.
    return OpeningViewCursorShape(shape, false);
}

Selvane::Selvane() {
    // The schematic cycle of cursor shapes leaves out the diagonal cross.
    SetSchematicCursorRules(true);
    MapViewCommands();
    MapTipMessages();
}

Selvane::~Selvane() = default;

void Selvane::OnActivateView(bool active) {
    AView::OnActivateView(active);
    // Only activation is reported to the panel; on deactivation the design stays null and nothing
    // is sent.
    if (SchDesign* design = active ? GetSchDesign() : nullptr) {
        GetDesignPanelHooks().OnViewActivated(*design);
    }
}


SchDesign* Selvane::GetSchDesign() const {
    // Null when the view has no design or one of another type, so callers test the result.
    return dynamic_cast<SchDesign*>(GetDesign());
}

void Selvane::MapViewCommands() {
    const std::pair<uint32_t, void (ViewMgr::*)()> managed[] = {
        {kRedraw, &ViewMgr::RequestRedraw},      {kZoomFit, &ViewMgr::ZoomToFit},
        {kZoomPrevious, &ViewMgr::ZoomPrevious}, {kZoomWorkspace, &ViewMgr::ZoomToWorkspace},
        {kPan, &ViewMgr::BeginCenterPick},       {kZoomIn, &ViewMgr::BeginZoomInPick},
        {kZoomOut, &ViewMgr::BeginZoomOutPick},
    };
    for (const auto& [id, op] : managed) {
        // The id and the member pointer are captured by value because the handler runs long after
        // the loop and its table are gone. The view manager is looked up when the command runs, so
        // one set later or replaced is the one used.
        MapCommand(id, [id = id, op = op] {
            ShowCommandPrompt(id);
            if (TheViewMgr != nullptr) {
                (TheViewMgr->*op)();
            } else {
                ZASSERT_FAILED();
            }
        });
    }
    MapPromptedCommand(kZoomWindow, [this] { ZoomWindowUnlessBusy(&IsToolBusyForZoomWindow); });
    MapCommand(kJumpLocation, [this] { RunJumpLocation(this); });
    MapCommand(kJumpText, [this] {
        JumpTextDlg dialog(true, this);
        dialog.RunModal();
    });
    MapCommand(kPushDown, [this] { PushDown(); });
    // Like the push down command, this works on whatever is selected at the time it runs.
    MapCommand(kPopUp, [this] { PopUp(); });
    // The schematic viewer's macro writer drops arguments: the line holds the keyword.
    MapPromptedCommand(kAppCursor, [this] { ToggleAppCursorRecorded(); });
    MapKeyboardCommands({33010, 33011, 33012, 33013, 33014, 33015, 33016, 33017, 33018, 33019,
                         33020, 33022, 33024, 33025, 33026, 33027, 33028});
    MapCommand(33030, [this] { ToggleThinDrawing(); });
    MapCommand(33031, [this] { CycleCursorShape(); });
}

void Selvane::OnInitialUpdate() {
    AView::OnInitialUpdate();
    SchDesign* design = GetSchDesign();
    // The cursor shape, the sheet number and the tip are all set up after this test, so a view
    // that fails it gets none of them.
    if (design == nullptr || GetPort() == nullptr || TheViewMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    SetCursorShape(NormalisedCursorShape(design->cursorShape), this);
    if (const SheetMgr* sheets = design->GetSheetMgr()) {
        // Noting the sheet here means that a later RestoreCurrentLayer returns to it and does not
        // adopt whichever sheet is current by then.
        sheetNumber_ = sheets->GetCurrentLayerNumber();
        sheetNoted_ = true;
    }
    CreateTip();
}

void Selvane::ZoomToExtents() {
    SchDesign* design = GetSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    if (sheet == nullptr || sheet->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Locator* index = sheet->GetLocator();
    // Must come before the extent is read, or the view would be fitted to bounds that no longer
    // match the sheet's contents.
    index->RecomputeExtent();
    const AppRect& e = index->GetExtent();
    // An extent with neither width nor height has nothing to fit, so the workspace is shown. A
    // single horizontal line, with width but no height, still counts as contents.
    if (e.right == e.left && e.top == e.bottom) {
        const AppRect& space = sheets->GetWorkspace();
        FitToExtent(GenRect(space.left, space.bottom, space.right, space.top));
        return;
    }
    FitToExtent(GenRect(e.left, e.bottom, e.right, e.top));
}

// Does nothing without a sheet manager, so a number noted earlier stays valid.
void Selvane::SaveCurrentLayer() {
    if (SchDesign* design = GetSchDesign(); design != nullptr && design->GetSheetMgr() != nullptr) {
        sheetNumber_ = design->GetSheetMgr()->GetCurrentLayerNumber();
        sheetNoted_ = true;
    }
}

void Selvane::RestoreCurrentLayer() {
    SchDesign* design = GetSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        return;
    }
    // A view not yet shown takes the current sheet as its own, so that a design opens on the
    // sheet its file made current.
    if (!sheetNoted_) {
        // Taking over the current sheet and returning leaves the sheet manager untouched on the
        // first call; only later calls switch sheets.
        sheetNumber_ = sheets->GetCurrentLayerNumber();
        sheetNoted_ = true;
        return;
    }
    // The view shows its own sheet again; one that went meanwhile leaves the current sheet.
    sheets->SetCurrentSheet(sheetNumber_, true);
    // Read back because the switch may not have happened: if the view held sheet 4, which has
    // gone, and sheet 2 is current, the view now holds 2.
    sheetNumber_ = sheets->GetCurrentLayerNumber();
}

// A number outside the stored range, negative ones included, gives a default rectangle, the same
// as a sheet whose slot was never set.
AppRect Selvane::GetSheetRect(int32_t number) const {
    if (number < 0 || number >= static_cast<int32_t>(sheetRects_.size())) {
        return AppRect();
    }
    return sheetRects_[static_cast<size_t>(number)];
}

bool Selvane::SetSheetRect(int32_t number, const AppRect& rect) {
    // The upper limit bounds the growth below, since the vector is indexed by sheet number and
    // gets a slot for each lower number too.
    if (number < 0 || number > kMaxRectSheet) {
        return false;
    }
    if (number >= static_cast<int32_t>(sheetRects_.size())) {
        // Storing sheet 5 in an empty vector makes six slots, 0 to 5, with default rectangles in
        // the first five.
        sheetRects_.resize(static_cast<size_t>(number) + 1);
    }
    sheetRects_[static_cast<size_t>(number)] = rect;
    return true;
}

void Selvane::ToggleThinDrawing() {
    if (SchDisplayMgr* display = CurrentSchDisplayMgr()) {
        // Any value other than 0 counts as on and goes to 0, so the field ends up as 0 or 1
        // whatever it held before.
        display->thinLines = display->thinLines != 0 ? 0 : 1;
        display->SetModified();
    }
    // Requested after the setting has changed, so that the redraw shows the new line style.
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}

void Selvane::PushDown() {
    SelectTool* tool = SelectToolOf(GetDesign());
    // The navigator is called even when nothing is selected or there is no selection tool; it then
    // receives null.
    HierNavigator::PushDown(tool != nullptr ? tool->GetSelection().First() : nullptr);
}

void Selvane::PopUp() {
    SelectTool* tool = SelectToolOf(GetDesign());
    HierNavigator::PopUp(tool != nullptr ? tool->GetSelection().First() : nullptr);
}
