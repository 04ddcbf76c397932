// Editing benchmark on the generated board of 100,000 objects, opened as the viewer opens it
// and drawn on a device that draws nothing: dropping a moved selection of 1,000 lines (one
// batch with its undo records) and undoing it, step and repeat of 100 vias 10 x 10, and
// copying 10,000 objects to the clipboard and reading them back, with the clipboard's own
// transport of records. One line per figure against its goal and a digest of the results.
// edit_bench [OBJECTS]: another board size.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/select/PcbSelTl.h"
#include "Pcb/view/Brasca.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/BoardViewGlobals.h"
#include "bench/benches/DesignWindow.h"
#include "bench/benches/GeneratedBoardOpen.h"
#include "bench/benches/NullDc.h"
#include "bench/benches/RasterBench.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr double kDropGoalUs = 5.0;
constexpr double kRepeatGoalUs = 5.0;
constexpr double kClipboardGoalUs = 2.0;
constexpr double kTransportGoalMBs = 500.0;
constexpr int32_t kMil = 2540;

// A board selection tool whose drag makes the moving copies, as a viewer that moves by mouse
// would.
class DraggingTool : public PcbSelectTool {
public:
    bool BeginDrag(const AppPoint& point, bool) override {
        for (DrawObj* object : selection_) {
            DrawObj* copy = object->Clone();
            copy->SetSelected(true);
            copy->BeginMove(point, AppPoint(), nullptr);
            moving_.Add(copy, nullptr);
        }
        return true;
    }
    void Drag(const AppPoint& at) {
        pickPoint_ = at;
        dragOrigin_ = at;
        state = kDragging;
        BeginDrag(at, true);
    }
};

// The first objects of the kind on the layer, up to the count.
std::vector<DrawObj*> FirstOfKind(PcbDesign& design, int32_t layer, int32_t kind, size_t count) {
    std::vector<DrawObj*> found;
    Layer* l = design.GetPcbLayerMgr()->GetLayer(layer);
    LocIter iter(l->GetLocator());
    for (DrawObj* o = iter.StartAll(); o != nullptr && found.size() < count; o = iter.Next()) {
        if (o->GetKind() == kind && !o->IsFixed()) {
            found.push_back(o);
        }
    }
    return found;
}

void Select(PcbSelectTool& tool, const std::vector<DrawObj*>& objects) {
    for (DrawObj* object : objects) {
        tool.AddToSelection(object, false, nullptr);
    }
    tool.UpdateSelectionFrame();
}

void AddBounds(bench::Digest& digest, const std::vector<DrawObj*>& objects) {
    for (const DrawObj* object : objects) {
        const AppRect& b = object->GetBounds();
        digest.Add(b.left);
        digest.Add(b.bottom);
        digest.Add(b.right);
        digest.Add(b.top);
    }
}

void Figure(const char* what, double value, const char* unit, double goal, bool below) {
    std::printf("%s: %.3f %s (goal %s %.1f) %s\n", what, value, unit, below ? "<=" : ">=", goal,
                bench::Met(below ? value <= goal : value >= goal));
}

// MB/s of the clipboard's transport: 8 MB in records of 4,000-character texts (one a block)
// written through the stream onto the clipboard and read back.
double Transport(bench::Digest& digest) {
    constexpr int32_t kRecords = 2000;
    const std::string text(4000, 'x');
    Clipboard* clipboard = TheClipboard();
    int64_t read = 0;
    const double ms = bench::CpuMillis([&] {
        clipboard->Open(nullptr, FileObj::kWrite);
        for (int32_t i = 0; i < kRecords; ++i) {
            clipboard->BeginRecord(7);
            clipboard->PutString(text.c_str());
            clipboard->EndRecord();
        }
        clipboard->Close();
        clipboard->Open(nullptr, FileObj::kRead);
        while (clipboard->ReadRecord(FileObj::kAnyType)) {
            read += clipboard->GetRecordLength();
        }
        clipboard->Close();
    });
    digest.Add(read);
    return 2.0 * static_cast<double>(kRecords) * Clipboard::kBlockSize / (ms / 1000.0) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("edit_bench");
    if (resources == nullptr) {
        return 1;
    }
    boardgen::Options options;
    options.objects = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    bench::OpenedBoard opened = bench::OpenGeneratedBoard(options, "edit_bench");
    if (opened.design == nullptr) {
        return 1;
    }
    std::unique_ptr<PcbDesign>& design = opened.design;
    auto globals = std::make_unique<bench::BoardViewGlobals>();
    // The board in its window, as the viewer shows it: the tools' selection frame is drawn in
    // a view. The figures' drawing goes through the bench's own port.
    plat::HeadlessBackend backend;
    auto shown = std::make_unique<bench::DesignWindow<Brasca, BrascaMgr>>(*design);
    bench::NullDc dc(plat::DeviceKind::Raster, plat::DeviceCaps{1920, 1080, 96, 96});
    bench::DcWindow window(&dc);
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 1920, 1080);
    port.isMapped = true;
    CurrentPort = &port;
    port.SetWorldWindow(0, 0, design->GetPcbLayerMgr()->GetWorkspace().right,
                        design->GetPcbLayerMgr()->GetWorkspace().top, true);
    Clipboard clipboard;
    clipboard.Init(Clipboard::kBoardFormatName);
    SetTheClipboard(&clipboard);
    PcbNetMgr* nets = design->GetPcbNetMgr();
    bench::Digest digest;

    // Dropping 1,000 moved lines, and undoing the drop.
    double dropUs = 0;
    double undoUs = 0;
    {
        DraggingTool tool;
        const std::vector<DrawObj*> lines = FirstOfKind(*design, PcbLayerMgr::kTop,
                                                        ObjKind::kLine, 1000);
        Select(tool, lines);
        const AppPoint at(lines.front()->GetBounds().left, lines.front()->GetBounds().bottom);
        tool.Drag(at);
        const double drop = bench::CpuMillis(
            [&] { tool.DropDraggedSelection(AppPoint(at.x + 5 * kMil, at.y + 5 * kMil), true, true); });
        AddBounds(digest, tool.GetSelection().ToVector());
        tool.DeselectAll(false, true, nullptr);
        const double undo = bench::CpuMillis([&] { nets->GetUndoMgr().Undo(); });
        AddBounds(digest, lines);
        dropUs = 1000.0 * drop / static_cast<double>(lines.size());
        undoUs = 1000.0 * undo / static_cast<double>(lines.size());
        std::printf("drop of %zu moved lines: %.1f ms, undo %.1f ms\n", lines.size(), drop, undo);
    }
    // Step and repeat of 100 vias, 10 x 10.
    double repeatUs = 0;
    {
        DraggingTool tool;
        const std::vector<DrawObj*> vias = FirstOfKind(*design, PcbLayerMgr::kMultiLayer,
                                                       ObjKind::kVia, 100);
        Select(tool, vias);
        const int32_t before = design->GetPcbLayerMgr()->GetLayer(0)->GetLocator()->GetObjectCount();
        const double ms = bench::CpuMillis([&] { tool.StepAndRepeat(10, 10, 3 * kMil, 3 * kMil); });
        const int32_t made =
            design->GetPcbLayerMgr()->GetLayer(0)->GetLocator()->GetObjectCount() - before;
        digest.Add(made);
        repeatUs = made > 0 ? 1000.0 * ms / made : 0;
        std::printf("step and repeat of %zu vias 10 x 10: %d copies in %.1f ms\n", vias.size(),
                    made, ms);
    }
    // Copying 10,000 objects to the clipboard and reading them back.
    double clipboardUs = 0;
    {
        std::vector<DrawObj*> objects =
            FirstOfKind(*design, PcbLayerMgr::kTop, ObjKind::kLine, 7000);
        const std::vector<DrawObj*> vias =
            FirstOfKind(*design, PcbLayerMgr::kMultiLayer, ObjKind::kVia, 10000 - objects.size());
        objects.insert(objects.end(), vias.begin(), vias.end());
        const AppRect extent = design->GetPcbLayerMgr()->GetWorkspace();
        PcbDesign::ObjectList read;
        const double ms = bench::CpuMillis([&] {
            design->CopyToClipboard(AppPoint(0, 0), extent, objects);
            AppPoint origin;
            AppRect frame;
            design->PasteFromClipboard(&origin, &frame, read);
        });
        std::vector<DrawObj*> readBack;
        for (const auto& object : read) {
            readBack.push_back(object.get());
        }
        AddBounds(digest, readBack);
        clipboardUs = 1000.0 * ms / static_cast<double>(objects.size());
        std::printf("copy of %zu objects and paste back: %zu read in %.1f ms\n", objects.size(),
                    read.size(), ms);
        bench::Check(read.size() == objects.size(),
                     "every object copied to the clipboard is read back");
    }
    const double transport = Transport(digest);

    Figure("drop per moved object", dropUs, "us", kDropGoalUs, true);
    Figure("undo of the drop per object", undoUs, "us", kDropGoalUs, true);
    Figure("step and repeat per copy", repeatUs, "us", kRepeatGoalUs, true);
    Figure("clipboard copy and read per object", clipboardUs, "us", kClipboardGoalUs, true);
    Figure("clipboard transport", transport, "MB/s", kTransportGoalMBs, false);
    SetTheClipboard(nullptr);
    CurrentPort = nullptr;
    shown.reset();
    globals.reset();
    design.reset();
    CurrentDesign = nullptr;
    return bench::Finish(digest.Value());
}
