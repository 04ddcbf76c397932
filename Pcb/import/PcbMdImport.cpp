// The run of an older database import: the log beside the file, the progress dialog, the
// steps in their order with a cancel poll before each, the extents check, and the finishing
// work on the board (vias restyled, the design moved into the positive quadrant, the grid),
// or the board emptied after a failed or cancelled run.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include "Pcb/import/PcbMdImport.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/interchange/WrafObj1.h"
#include "cmn/olddb/MdTables.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr uint32_t kCaption = 12110;
constexpr uint32_t kLogTitle = 12111;
constexpr uint32_t kApertureText = 12112;
constexpr uint32_t kNetsText = 11686;
constexpr uint32_t kPadStacksText = 12113;
constexpr uint32_t kDefinitionsText = 11687;
constexpr uint32_t kComponentsText = 11688;
constexpr uint32_t kBoardKind = 11562;
constexpr uint32_t kNoLayerMap = 5139;
constexpr uint32_t kWrongKind = 16113;
constexpr uint32_t kCrossReferenceRead = 5457;
constexpr uint32_t kCrossReferenceNotRead = 5440;
constexpr uint32_t kExtentsTooLarge = 15925;
constexpr uint32_t kViewLog = 16101;
constexpr uint32_t kErrorCount = 16103;
constexpr uint32_t kWarningCount = 16105;
constexpr int32_t kMaxLogTitle = 150;
constexpr int32_t kMaxCaption = 500;
constexpr int32_t kMaxLogLine = 500;
constexpr int32_t kLogLineWidth = 400;
constexpr int32_t kGridUnit = 2540000;  // 1000 mil
constexpr int32_t kDefaultGrid = 254000;  // 100 mil

plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

std::string LimitedText(uint32_t id, size_t limit) {
    std::string text = LoadResString(id);
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

}  // namespace

bool MoveIndexedObjects(Locator& index, const AppPoint& offset) {
    std::vector<DrawObj*> objects;
    objects.reserve(static_cast<size_t>(index.GetObjectCount()) + index.GetSideList().size());
    index.GetTree().ForEachObject([&](DrawObj* object) { objects.push_back(object); });
    objects.insert(objects.end(), index.GetSideList().begin(), index.GetSideList().end());
    if (!index.Clear(false)) {
        return false;
    }
    for (DrawObj* object : objects) {
        object->Translate(offset, 0);
        if (!index.Insert(object)) {
            ZASSERT_FAILED();
            delete object;
        }
    }
    return true;
}

int32_t ImportOldBinaryDesign(const char* path) {
    auto importer = std::make_unique<PcbMdImporter>();
    const std::string copy = path != nullptr ? path : "";
    return importer->Run(path != nullptr ? copy.c_str() : nullptr);
}

PcbMdImporter::PcbMdImporter() : WrafReader(kWrafBoardMode, 1.0) {
    ResetCursors();
}

PcbMdImporter::~PcbMdImporter() {
    // The readers must not look at a map that goes with the importer.
    if (WrafState().layerMap == &layerMap) {
        WrafState().layerMap = nullptr;
    }
    ResetCursors();
}

bool PcbMdImporter::Cancelled() {
    if (progress == nullptr) {
        return false;
    }
    return !progress->IsCancelled() || progress->Cancelled();
}

void PcbMdImporter::SetStatusText(uint32_t id) {
    if (progress != nullptr) {
        progress->SetStatusTextId(id);
    }
}

int32_t PcbMdImporter::Run(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return kOldDbFailed;
    }
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr || design->GetPcbNetMgr() == nullptr) {
        ZASSERT_FAILED();
        return kOldDbFailed;
    }
    path_ = path;
    // The texts of one import share their special-character codes, loaded once.
    const WrafTextCodesScope textCodes;
    char logPath[GenFile::kMaxPath] = {};
    StrCopyBounded(logPath, path, sizeof logPath);
    GenFile::ChangeExtension(logPath, sizeof logPath, ".ERR");
    log.SetPageHeader(true);
    log.SetLineWidth(kLogLineWidth);
    const std::string title = LimitedText(kLogTitle, kMaxLogTitle);
    if (!log.Open(logPath, PagedReportWriter::kModeCreate, title.c_str(), true)) {
        log.ReportFileError(MainWindow());
        return kOldDbFailed;
    }
    if (plat::Window* main = MainWindow()) {
        const std::string caption = LimitedText(kCaption, kMaxCaption);
        progress = std::make_unique<CancelDlg>(main, caption.c_str(), path, true, true);
    }
    const AppRect wide(AppRect::kCorners, -kWorkspaceHalf, -kWorkspaceHalf, kWorkspaceHalf,
                       kWorkspaceHalf);
    layers->SetWorkspace(wide);

    int32_t result = kOldDbFailed;
    {
        // The import changes no text style in place: the style merges may keep their digests.
        StyleMgr::MergeBatch batch(design->GetTextStyles());
        result = RunSteps(path);
    }
    if (CloseOldDatabase() == 2) {
        result = kOldDbFailed;
    }
    WrafState().layerMap = nullptr;
    if (result == kOldDbImported && !CheckExtents()) {
        result = kOldDbFailed;
    }
    if (result == kOldDbImported) {
        RestyleVias();
        if (!MoveIntoPositiveQuadrant()) {
            result = kOldDbCancelled;
        } else {
            if (!layers->SetWorkspace(AppRect(AppRect::kCorners, 0, 0, kWorkspaceHalf, kWorkspaceHalf))) {
                ZASSERT_FAILED();
            }
            SetDesignGrid();
        }
    }
    WriteSummary(result);
    if (result != kOldDbImported) {
        EmptyBoard();
    }
    progress.reset();
    return result;
}

// Steps 4 to 16: the result the statuses give (0, 1 cancelled, 2 failed).
int32_t PcbMdImporter::RunSteps(const char* path) {
    auto resultOf = [](int32_t status) {
        return status == kDone ? kOldDbImported
               : status == kStepCancelled ? kOldDbCancelled
                                          : kOldDbFailed;
    };
    if (OpenOldDatabase(path, kMdFlavourBoard) != 0) {
        return kOldDbFailed;
    }
    if (Cancelled()) {
        return kOldDbCancelled;
    }
    CheckOldDatabase();
    if (LoadOldEnvironment(path) != 0) {
        return kOldDbFailed;
    }
    if (CheckDesignKind() != kDone) {
        return kOldDbCancelled;
    }
    if (Cancelled()) {
        return kOldDbCancelled;
    }
    const int32_t mapped = MapLayers(path);
    ReadCrossReference();
    if (mapped != kOldDbImported) {
        return mapped;
    }
    struct Step {
        uint32_t statusText;
        int32_t (PcbMdImporter::*run)();
    };
    const Step steps[] = {
        {0, &PcbMdImporter::LoadOldView},
        {kApertureText, layerMap.apertureOption ? &PcbMdImporter::LoadApertures : nullptr},
        {0, &PcbMdImporter::ImportFreeGraphics},
        {kNetsText, &PcbMdImporter::ImportNets},
        {kPadStacksText, &PcbMdImporter::LoadPadStacks},
        {kDefinitionsText, &PcbMdImporter::LoadOldComponentDefinitions},
        {kComponentsText, &PcbMdImporter::ImportComponents},
    };
    for (const Step& step : steps) {
        if (step.run == nullptr) {
            continue;
        }
        if (Cancelled()) {
            return kOldDbCancelled;
        }
        if (step.statusText != 0) {
            SetStatusText(step.statusText);
        }
        const int32_t status = (this->*step.run)();
        if (status != kDone) {
            return resultOf(status);
        }
    }
    if (Cancelled()) {
        return kOldDbCancelled;
    }
    for (const std::unique_ptr<Wraf_DIMENSION>& dimension : dimensions) {
        if (!ImportDimension(*dimension)) {
            break;
        }
    }
    dimensions.clear();
    arrows_.clear();
    return kOldDbImported;
}

int32_t PcbMdImporter::CheckDesignKind() {
    const Wraf_DBtype* kind = environment.dbType.get();
    if (kind == nullptr || ResStrCompareNoCase(kBoardKind, kind->text.c_str()) != 0) {
        ErrorBox(kButtonsOk, kWrongKind, MainWindow());
        return kStepCancelled;
    }
    return kDone;
}

// Step 7: the map from the environment's layers, then the dialog. A database without layer
// names gets an empty map, so that every record reads as lying on no mapped layer.
int32_t PcbMdImporter::MapLayers(const char* path) {
    const Wraf_Lyrstr* names = environment.layerNames.get();
    if (names == nullptr) {
        layerMap.SetRows({});
        WrafState().layerMap = &layerMap;
        return kOldDbImported;
    }
    if (!layerMap.InitFromLayers(names, environment.layerPairs.get(), path)) {
        ErrorBox(kButtonsOk, kNoLayerMap, MainWindow());
        // With no map there is nothing to ask the user about: the run ends here.
        return kOldDbFailed;
    }
    WrafState().layerMap = &layerMap;
    return layerMap.RunDialog(kLayerMapTemplate) ? kOldDbImported : kOldDbCancelled;
}

// Step 8: the cross-reference file the map names, and its line in the log either way.
void PcbMdImporter::ReadCrossReference() {
    const std::string& name = layerMap.crossReferenceName;
    if (!name.empty() && crossReference.ReadFile(name.c_str(), &log)) {
        crossReferenceLoaded = true;
    }
    std::string line;
    if (ReportFormat(line, LoadResString(crossReferenceLoaded ? kCrossReferenceRead
                                                              : kCrossReferenceNotRead)
                               .c_str(),
                     {name})) {
        if (line.size() > static_cast<size_t>(kMaxLogLine)) {
            line.resize(kMaxLogLine);
        }
        if (!log.WriteText((line + "\n\n").c_str())) {
            log.ReportFileError(MainWindow());
        }
    }
    errorCount += crossReference.errorCount;
    warningCount += crossReference.warningCount;
}

// Step 18: the objects must fit 60 inches each way, within +/- 60 inches.
bool PcbMdImporter::CheckExtents() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    AppRect extent(AppRect::kCorners, 0, 0, kWorkspaceHalf, kWorkspaceHalf);
    if (layers == nullptr || layers->GetLayerCount() == 0) {
        ZASSERT_FAILED();
    } else {
        extent = layers->GetObjectsExtent(true);
    }
    const int64_t width = int64_t{extent.right} - extent.left;
    const int64_t height = int64_t{extent.top} - extent.bottom;
    if (width > kWorkspaceHalf || height > kWorkspaceHalf || extent.right > kWorkspaceHalf ||
        extent.top > kWorkspaceHalf || extent.left < -kWorkspaceHalf ||
        extent.bottom < -kWorkspaceHalf) {
        Message(kExtentsTooLarge, {});
        return false;
    }
    return true;
}

// Step 19.1: every via of the Multi layer takes the style of its pad-stack number. Only the
// vias are taken out, one at a time, so that the patterns and keepouts there stay put.
void PcbMdImporter::RestyleVias() {
    PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
    std::vector<std::pair<PadVia*, int32_t>> vias = std::move(viaStacks_);
    // In the order the vias were made, each once with the last number it was given.
    std::stable_sort(vias.begin(), vias.end(), [](const auto& a, const auto& b) {
        return a.first->GetSerial() < b.first->GetSerial();
    });
    size_t distinct = 0;
    for (const auto& entry : vias) {
        if (distinct > 0 && vias[distinct - 1].first == entry.first) {
            vias[distinct - 1].second = entry.second;
        } else {
            vias[distinct++] = entry;
        }
    }
    vias.resize(distinct);
    for (auto& [via, stack] : vias) {
        if (!nets->RemoveObject(via)) {
            ZASSERT_FAILED();
            continue;
        }
        const int32_t style = StyleForPadStack(stack, via->GetNetIndex(), nullptr);
        via->SetStyleIndex(static_cast<uint16_t>(style));
        if (!nets->AddObject(via)) {
            ZASSERT_FAILED();
            delete via;
        }
    }
    viaStacks_.clear();
}

// Step 19.2: a design reaching below 1 unit is moved up and right in whole steps of 1000 mil.
bool PcbMdImporter::MoveIntoPositiveQuadrant() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const AppRect extent = layers->GetObjectsExtent(true);
    if (extent.left >= 1 && extent.bottom >= 1) {
        return true;
    }
    const AppPoint offset(-kGridUnit * (extent.left / kGridUnit - 1),
                          -kGridUnit * (extent.bottom / kGridUnit - 1));
    for (Layer* layer : std::vector<Layer*>(layers->GetLayers())) {
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (!MoveIndexedObjects(*index, offset)) {
            return false;
        }
    }
    return true;
}

// Step 19.4: the larger of the view's two spacings, or 100 mil without view settings.
void PcbMdImporter::SetDesignGrid() {
    int32_t step = kDefaultGrid;
    if (const Wraf_Gs* spacing = view.gridSpacing.get()) {
        step = std::max(Scale(spacing->point.x), Scale(spacing->point.y));
        if (step <= 0) {
            step = kDefaultGrid;
        }
    }
    AddGrid(step);
    GridMngr* grids = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    int32_t index = -1;
    if (grids != nullptr && grids->FindGrid(GridMngr::Grid{step}, index)) {
        grids->SetAbsoluteGrid(index);
        grids->SetRelativeGrid(index);
    }
}

// Step 20: the counts, the log closed, and the question whether to view it.
void PcbMdImporter::WriteSummary(int32_t result) {
    ReportPrintfRes(&log, kErrorCount, {errorCount});
    log.WriteText("\n");
    ReportPrintfRes(&log, kWarningCount, {warningCount});
    log.WriteText("\n");
    if (!log.Close(false)) {
        log.ReportFileError(MainWindow());
    }
    if (result != kOldDbCancelled && (errorCount > 0 || warningCount > 0) &&
        OfferFileBox(kSeverityWarning, kButtonsYesNo, kViewLog, MainWindow(),
                     log.GetPathString(), errorCount, warningCount) == kAnswerOkYes) {
        log.ShowFile();
    }
}

// Step 21: what a failed or cancelled run put on the board goes again.
void PcbMdImporter::EmptyBoard() {
    PcbDesign* design = CurrentPcbDesign();
    viaStacks_.clear();
    delete design->netMgr;
    design->netMgr = nullptr;
    PcbLayerMgr* layers = design->GetPcbLayerMgr();
    layers->ClearAllObjects();
    layers->SetWorkspace(AppRect());
}

int32_t PcbMdImporter::Scale(double value) const {
    // A value no coordinate holds lands at the edge, where the extents check refuses it.
    if (const std::optional<int32_t> units = ScaleValue(value)) {
        return *units;
    }
    return value < 0 ? -INT32_MAX : INT32_MAX;
}

AppPoint PcbMdImporter::ScalePoint(const WrafPoint& point) const {
    return AppPoint(Scale(point.x), Scale(point.y));
}
