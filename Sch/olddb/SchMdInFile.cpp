// One older schematic database into the current sheet: the records read in their order under
// a cancel dialog, the sheet's title fields and free annotations, then the sheet finished (the
// pending wire segments placed, the extent checked, the sheet moved clear of the origin, the
// "UC" components renamed, the grid).
#define ZASSERT_SOURCE "Sch/SchMdIn"
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/SchLine.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/interchange/WrafAnnotate.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

// Converts one opened database into objects on the current sheet. ImportFile holds the frame: it
// opens the source, lets RunFileSteps read and convert, closes the source, and calls FinishFile
// only when no step has settled the outcome. The readers fill members inherited from WrafReader
// (environment, symbol, view) that later steps use, so the order of the steps matters. Free
// graphics and title fields go through PlaceObject as they are made, while wire segments wait in
// pendingObjects until FinishFile. One item that cannot be converted or placed costs a message,
// not the import.
constexpr uint32_t kMdFileCaption = 2740;
constexpr uint32_t kMdFileNetsText = 11686;
constexpr uint32_t kMdFileDefinitionsText = 11687;
constexpr uint32_t kMdFileInstancesText = 11688;
constexpr uint32_t kMdFileFinishingText = 2734;
constexpr uint32_t kMdFileSchematicKind = 11564;
constexpr uint32_t kMdFileNotSchematic = 16111;
constexpr uint32_t kMdFileNoLayerTable = 15915;
constexpr uint32_t kMdFileOutsideArea = 5429;
constexpr uint32_t kMdFileTitleItem = 11483;
constexpr uint32_t kMdFileNotPlaced = 15908;
constexpr uint32_t kMdFileNotConverted = 15913;
constexpr int32_t kMdFileTitleFieldKind = Field::kLayerNumber;
constexpr int32_t kMdFileMaxCaption = 500;
// At 2540 units to the mil, 60000 mil make 152400000. ExtentFits uses this figure twice: as the
// farthest an edge may lie from the origin on either side, and as the greatest width and height.
constexpr int32_t kMdFileAreaHalf = 152400000;    // 60 inches
constexpr int32_t kMdFileOffsetStep = 1270000;    // 500 mil
constexpr int32_t kMdFileDefaultGrid = 254000;    // 100 mil
// The inner codes of the conversion steps.
constexpr int32_t kMdFileStepDone = 0;
// These codes are numbered apart from SchMdResult: here 3 is a cancel and 1 or 2 a failure, while
// SchMdResult has 1 for a cancel and 2 for a failure. ImportFile translates between them, so a
// step must not return a SchMdResult value.
constexpr int32_t kMdFileStepCancelled = 3;

// Null when there is no application object or it has no main frame; ImportFile then goes on
// without a dialog.
plat::Window* MdFileMainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

// The base's filled rectangle of no area is a plain line: the sheet takes the schematic's.
std::unique_ptr<DrawObj> AsSchematicLine(std::unique_ptr<DrawObj> object) {
    // A null object also leaves the cast null and is handed back as it came, so the caller's own
    // null check still reports it. Other kinds of object, and lines that are already SchLine, pass
    // through unchanged.
    auto* line = dynamic_cast<Line*>(object.get());
    if (line == nullptr || dynamic_cast<SchLine*>(line) != nullptr) {
        return object;
    }
    // Only width, pen style and end points are carried over. Net index and layer need no copy
    // because PlaceObject sets both afterwards. The old line is freed when the function returns.
    auto made = std::make_unique<SchLine>(line->GetWidth(), line->GetPenStyle());
    made->SetPoints(line->StartPoint(), line->EndPoint(), line->GetWidth());
    made->UpdateBounds();
    return made;
}

}  // namespace

bool SchMdIn::FileCancelled() {
    if (cancelDialog == nullptr) {
        return false;
    }
    return !cancelDialog->IsCancelled() || cancelDialog->Cancelled();
}

void SchMdIn::SetFileStatus(uint32_t id) {
    if (cancelDialog != nullptr) {
        cancelDialog->SetStatusTextId(id);
    }
}

// Falls back to sheet 1 when the design has no sheet manager or no current sheet, so callers get a
// number in either case.
int32_t SchMdIn::CurrentSheetNumber() const {
    SheetMgr* sheets = design.GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    return sheet != nullptr ? sheet->GetNumber() : 1;
}

// Takes no ownership itself: the caller holds the object in a unique_ptr and must release it after
// true, and keep it to be freed after false. Releasing on false would leak it; not releasing on
// true would delete an object the net manager has accepted.
bool SchMdIn::PlaceObject(DrawObj& object) {
    SchNetMgr* nets = design.GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    object.SetNetIndex(0);
    // The layer slot of a placed object carries the sheet number, so the layer an item had in the
    // old database is not kept here.
    object.SetLayer(static_cast<int16_t>(CurrentSheetNumber()));
    object.UpdateBounds();
    return nets->AddObject(&object, false, true);
}

int32_t SchMdIn::ImportFile(const char* path) {
    if (path == nullptr || source == nullptr) {
        ZASSERT_FAILED();
        return SchMdResult::kFailed;
    }
    // Headless there is no main window and so no dialog: nothing can cancel.
    std::unique_ptr<CancelDlg> dialog;
    if (plat::Window* main = MdFileMainWindow()) {
        std::string caption = LoadResString(kMdFileCaption);
        if (caption.size() > static_cast<size_t>(kMdFileMaxCaption)) {
            caption.resize(kMdFileMaxCaption);
        }
        dialog = std::make_unique<CancelDlg>(main, caption.c_str(), path, true, true);
    }
    cancelDialog = dialog.get();
    layerMapAccepted = false;

    // Results start at 0, so -1 means undecided. If it is still negative after the steps, the file
    // has been converted and FinishFile gives the result.
    int32_t result = -1;
    int32_t inner = kMdFileStepDone;
    if (source->Open(path) != 0) {
        result = SchMdResult::kFailed;
    } else {
        inner = RunFileSteps(result);
    }
    // Runs once the layer map was accepted, even if a later step failed or was cancelled, and
    // before the source is closed.
    if (layerMapAccepted) {
        CompleteMergedParts();
    }
    source->Close();
    // The shared reader state was pointed at this importer's own layerMap member; clearing it
    // keeps later users of that state from following a pointer into an importer that is gone.
    WrafState().layerMap = nullptr;
    // The inner code outranks whatever result holds. FinishFile runs with the source already
    // closed, so it may use only what was read before: the view, the pending segments and the
    // design.
    if (inner == 1 || inner == 2) {
        result = SchMdResult::kFailed;
    } else if (inner == kMdFileStepCancelled) {
        result = SchMdResult::kCancelled;
    } else if (result < 0) {
        result = FinishFile();
    }
    // The dialog belongs to a local unique_ptr and dies on return, so the member must not outlive
    // it.
    cancelDialog = nullptr;
    return result;
}

// The conversion steps: the inner code of the first that does not finish (3 for a cancel), or
// 0 with `result` set by the steps that end the file themselves.
int32_t SchMdIn::RunFileSteps(int32_t& result) {
    if (FileCancelled()) {
        return kMdFileStepCancelled;
    }
    if (const int32_t code = source->ReadEnvironment(*this); code != 0) {
        return code;
    }
    if (FileCancelled()) {
        return kMdFileStepCancelled;
    }
    const Wraf_DBtype* kind = environment.dbType.get();
    if (kind == nullptr || ResStrCompareNoCase(kMdFileSchematicKind, kind->text.c_str()) != 0) {
        ErrorBox(kButtonsOk, kMdFileNotSchematic, MdFileMainWindow());
        // The user has already seen the error box, so this ends as kCancelled, which also stands
        // for a failure that gave its own message.
        return kMdFileStepCancelled;
    }
    if (SchCfMgr* config = GetSchCfMgr()) {
        const Wraf_DBunit* unit = environment.dbUnit.get();
        // Only unit code 2 is taken over; a missing unit record or another code sets display units
        // 0. This changes the program's schematic configuration, not just this import.
        config->m_nDisplayUnits = unit != nullptr && unit->unitCode == 2 ? 2 : 0;
    }
    if (FileCancelled()) {
        return kMdFileStepCancelled;
    }
    const Wraf_Lyrstr* layers = environment.layerNames.get();
    if (layers == nullptr) {
        Message(kMdFileNoLayerTable, {});
        result = SchMdResult::kFailed;
        return kMdFileStepDone;
    }
    // The map is built and published before the dialog runs, and it must be there before the
    // conversion steps, since IsLayerUsed decides which annotations are converted.
    BuildLayerMap(*layers);
    WrafState().layerMap = &layerMap;
    if (RunLayerMapDlg() == 0) {
        result = SchMdResult::kCancelled;
        return kMdFileStepDone;
    }
    layerMapAccepted = true;

    // Each step after its status text and a poll of the cancel button.
    struct Step {
        uint32_t statusText;
        int32_t (SchMdIn::*run)();
    };
    // The table order is the running order. The view and symbol come first because
    // ConvertTitleFields reads the symbol and GridSpacing later reads the view; the definitions
    // are loaded before the instances are converted.
    static constexpr Step kSteps[] = {
        {0, &SchMdIn::ReadViewAndSymbol},
        {0, &SchMdIn::ConvertTitleFields},
        {0, &SchMdIn::ConvertAnnotations},
        {kMdFileNetsText, &SchMdIn::ConvertNets},
        {kMdFileDefinitionsText, &SchMdIn::LoadDefinitions},
        {kMdFileInstancesText, &SchMdIn::ConvertInstances},
    };
    for (const Step& step : kSteps) {
        if (step.statusText != 0) {
            SetFileStatus(step.statusText);
        }
        if (FileCancelled()) {
            return kMdFileStepCancelled;
        }
        if (const int32_t code = (this->*step.run)(); code != kMdFileStepDone) {
            return code;
        }
    }
    return kMdFileStepDone;
}

int32_t SchMdIn::ReadViewAndSymbol() {
    if (const int32_t code = source->ReadView(*this); code != 0) {
        return code;
    }
    return source->ReadSheetSymbol(*this);
}

int32_t SchMdIn::LoadDefinitions() {
    return source->LoadComponentDefinitions(*this);
}

// The sheet symbol's title items become design fields of the current sheet.
int32_t SchMdIn::ConvertTitleFields() {
    const Wraf_ATR* list = symbol.attributes.get();
    if (list == nullptr) {
        return kMdFileStepDone;
    }
    for (const WrafChild<Wraf_Obj>& child : list->attributes) {
        const auto* item = dynamic_cast<const Wraf_At*>(child.get());
        // A null entry ends the loop but not the step: the fields placed so far stay and the
        // import goes on.
        if (child == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        if (item == nullptr || ResStrCompareNoCase(kMdFileTitleItem, item->name.c_str()) != 0) {
            continue;
        }
        const std::optional<AppPoint> at = ScalePoint(item->position, 100);
        const std::optional<int32_t> height = ScaleValue(item->settings.size);
        // The rotation counts quarter turns, 900 tenths of a degree each, with any fraction
        // dropped.
        const double turn = std::trunc(item->settings.rotation) * 900.0;
        // The comparison is negated as a whole so that a rotation that is not a number is turned
        // away too, before the cast to an integer below.
        if (!at || !height || !(std::fabs(turn) <= INT32_MAX)) {
            Message(kMdFileNotConverted, {});
            continue;
        }
        auto field = std::make_unique<Field>(TextStyleFor(*height));
        field->SetFieldKind(kMdFileTitleFieldKind);
        field->SetJustification(item->settings.justification, false);
        field->SetLocation(*at);
        // Brings the turn into 0 to 3599. A rotation of -1 gives -900, whose remainder stays -900;
        // adding 3600 makes 2700. A rotation of 5 gives 4500, then 900.
        const int32_t angle = static_cast<int32_t>(static_cast<int64_t>(turn) % 3600 + 3600) % 3600;
        if (angle != 0) {
            field->Rotate(angle, nullptr, 0);
        }
        if (!PlaceObject(*field)) {
            Message(kMdFileNotPlaced, {});
            continue;
        }
        field.release();
    }
    return kMdFileStepDone;
}

int32_t SchMdIn::ConvertAnnotations() {
    if (FileCancelled()) {
        return kMdFileStepCancelled;
    }
    Wraf_ANNOTATE annotations;
    if (source->ReadAnnotations(annotations) != 0) {
        Message(kMdFileNotConverted, {});
        return 1;
    }
    SchNetMgr* nets = design.GetSchNetMgr();
    for (const WrafChild<Wraf_Obj>& child : annotations.items) {
        // The manager is checked inside the loop, so a file without annotations passes even when
        // there is none. Code 1 makes the whole file fail.
        if (child == nullptr || nets == nullptr) {
            ZASSERT_FAILED();
            return 1;
        }
        if (!IsLayerUsed(child->layer)) {
            continue;
        }
        ConvertAnnotation(*child, *nets);
    }
    return kMdFileStepDone;
}

// One free graphic item by its kind; lines and rectangles give one object per segment.
void SchMdIn::ConvertAnnotation(const Wraf_Obj& item, SchNetMgr& nets) {
    // Null here means the item gave no object, which is reported. The loops for lines and
    // rectangles never pass null, because null is what ends them.
    auto place = [&](std::unique_ptr<DrawObj> made, bool segment) {
        if (made == nullptr) {
            Message(kMdFileNotPlaced, {});
            return;
        }
        // A segment of no length goes without a word: the sheet refuses such wires and buses,
        // and a plain line of no length draws nothing.
        if (const auto* line = dynamic_cast<const Line*>(made.get());
            segment && line != nullptr && line->StartPoint() == line->EndPoint()) {
            return;
        }
        if (PlaceObject(*made)) {
            made.release();
        } else if (!(segment && nets.lastError == SchNetMgr::kErrorZeroLength)) {
            Message(kMdFileNotPlaced, {});
        }
    };
    // A fresh cursor for each item starts at the first segment or side; the Next functions advance
    // it, so it must live across the whole loop. The casts below rely on keywordId matching the
    // item's real class.
    SchMdSegmentCursor cursor;
    switch (item.keywordId) {
        case WrafKeyword::Arc:
            place(MakeArc(static_cast<const Wraf_Arc&>(item), 100), false);
            return;
        case WrafKeyword::C:
            place(MakeCircle(static_cast<const Wraf_C&>(item), 100), false);
            return;
        case WrafKeyword::Fr:
            place(AsSchematicLine(MakeFilledBox(static_cast<const Wraf_R&>(item), 100)), false);
            return;
        case WrafKeyword::L: {
            const auto& line = static_cast<const Wraf_L&>(item);
            while (std::unique_ptr<DrawObj> segment = NextLineSegment(line, 100, cursor)) {
                place(std::move(segment), true);
            }
            return;
        }
        case WrafKeyword::R: {
            const auto& rect = static_cast<const Wraf_R&>(item);
            while (std::unique_ptr<DrawObj> side = NextBoxSide(rect, 100, cursor)) {
                place(std::move(side), true);
            }
            return;
        }
        case WrafKeyword::T:
            place(MakeText(static_cast<const Wraf_T&>(item), 100), false);
            return;
        default:
            Message(kMdFileNotConverted, {});
            return;
    }
}

// Step 6 of the file: what a sheet needs once its records are converted.
int32_t SchMdIn::FinishFile() {
    SetFileStatus(kMdFileFinishingText);
    // The segments must be on the sheet before the extent is recomputed, or wires would be missing
    // from both the area check and the offset.
    if (!PlacePendingObjects()) {
        return SchMdResult::kCancelled;
    }
    SheetMgr* sheets = design.GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
    if (index == nullptr) {
        ZASSERT_FAILED();
        return SchMdResult::kFailed;
    }
    index->RecomputeExtent();
    const AppRect extent = index->GetExtent();
    // Checked before the move, which also keeps the arithmetic in SheetOffset in range: the
    // largest quotient is 120 either way, so no product exceeds 121 steps, or 153670000.
    if (!ExtentFits(extent)) {
        Message(kMdFileOutsideArea, {});
        return SchMdResult::kFailed;
    }
    const int32_t grid = GridSpacing();
    if (!MoveSheetObjects(sheet, SheetOffset(extent))) {
        return SchMdResult::kCancelled;
    }
    RenameUcComponents();
    AddDesignGrid(grid);
    design.SetDisplayTitleSheet(false);
    return SchMdResult::kImported;
}

// The wire segments the nets left, from the last one made; false on a cancel.
bool SchMdIn::PlacePendingObjects() {
    SchNetMgr* nets = design.GetSchNetMgr();
    while (!pendingObjects.empty()) {
        std::unique_ptr<DrawObj> object = std::move(pendingObjects.back());
        pendingObjects.pop_back();
        // Calls AddObject directly because PlaceObject would reset the segment's net index to 0.
        // Without a net manager the segments are simply dropped.
        if (object != nullptr && nets != nullptr && nets->AddObject(object.get(), false, true)) {
            object.release();
        }
        // A refused one (both ends on one point, or any other reason) goes.
        if (FileCancelled()) {
            return false;
        }
    }
    return true;
}

bool SchMdIn::ExtentFits(const AppRect& extent) {
    // Widened to 64 bits because the edges are not yet known to be in range. The size test is
    // separate from the edge test: edges at -100000000 and 100000000 both pass, but the width of
    // 200000000 does not.
    const int64_t width = int64_t{extent.right} - extent.left;
    const int64_t height = int64_t{extent.top} - extent.bottom;
    return extent.left >= -kMdFileAreaHalf && extent.bottom >= -kMdFileAreaHalf &&
           extent.right <= kMdFileAreaHalf && extent.top <= kMdFileAreaHalf &&
           width <= kMdFileAreaHalf && height <= kMdFileAreaHalf;
}

// Whole steps of 500 mil that put the lower-left corner at least one step clear of 0 (C's
// division truncates toward zero, as the older program's did).
AppPoint SchMdIn::SheetOffset(const AppRect& extent) {
    // A left edge at 3000000 gives quotient 2 and dx -1270000, so it lands on 1730000. An edge at
    // -2000000 gives quotient -1 and dx 2540000, so it lands on 540000. Whole steps keep each
    // object's position relative to a 500-mil raster.
    const int32_t dx = -kMdFileOffsetStep * (extent.left / kMdFileOffsetStep - 1);
    const int32_t dy = -kMdFileOffsetStep * (extent.bottom / kMdFileOffsetStep - 1);
    return AppPoint(dx, dy);
}

int32_t SchMdIn::GridSpacing() const {
    const Wraf_Gs* spacing = view.gridSpacing.get();
    if (spacing == nullptr) {
        return kMdFileDefaultGrid;
    }
    const std::optional<int32_t> x = ScaleValue(spacing->point.x);
    const std::optional<int32_t> y = ScaleValue(spacing->point.y);
    // The design gets one spacing for both directions, the larger. A value that does not scale
    // counts as 0, and if neither is above 0 the default is used.
    const int32_t larger = std::max(x.value_or(0), y.value_or(0));
    return larger > 0 ? larger : kMdFileDefaultGrid;
}

bool SchMdIn::NameForUcComponent(std::string& name,
                                 const std::function<bool(std::string&)>& makeUnique) {
    std::string base = "X";
    for (;;) {
        // makeUnique may change the string it is given, so it works on a copy and the base stays
        // pure X's for the next round.
        std::string candidate = base;
        if (makeUnique(candidate)) {
            name = candidate;
            return true;
        }
        // Once even "_1" no longer fits after the base, no longer base gives a name.
        if (base.size() + 2 > static_cast<size_t>(NetMgr::kMaxRefDes)) {
            return false;
        }
        base += "X";
    }
}

// Components named "UC..." by the older program get names of their own, X_1, X_2 and on.
void SchMdIn::RenameUcComponents() {
    SchNetMgr* nets = design.GetSchNetMgr();
    if (nets == nullptr) {
        return;
    }
    // Collected first and renamed afterwards, so that no name changes while the manager's
    // component walk is under way.
    std::vector<CmpInst*> renamed;
    for (CmpInst* component = nets->FirstComponent(nullptr); component != nullptr;
         component = nets->NextComponent(nullptr)) {
        // Case counts, and any name that begins with these two letters matches. Shorter or empty
        // names compare unequal without trouble.
        if (component->GetNameString().compare(0, 2, "UC") == 0) {
            renamed.push_back(component);
        }
    }
    for (CmpInst* component : renamed) {
        std::string name;
        const bool named = NameForUcComponent(
            name, [&](std::string& candidate) {
                return nets->MakeUniqueComponentNameUnderscore(candidate);
            });
        if (!named) {
            // A component for which no name was found keeps its old one, and the others are still
            // renamed.
            Message(kMdFileNotConverted, {});
            continue;
        }
        if (!nets->RenameComponent(component, name.c_str(), false)) {
            ZASSERT_FAILED();
        }
    }
}
