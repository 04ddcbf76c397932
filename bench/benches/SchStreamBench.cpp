// Copy and paste of schematic objects: 10^4 selected objects of a connected schematic copied
// to the clipboard (the stream with its styles, components, nets and bus nets, and the
// enhanced picture), then pasted into a second, empty design (nets and bus nets made by
// name, styles and components merged), beside the floor of the same work: the same objects'
// records written to memory and read back by the record factory. The pasted objects are then
// filed as the paste tool files them, a figure of its own. Best of five each; a digest of
// what was pasted. "seeds DIR" instead writes the fuzz target's seeds: the clipboard stream
// and the block file of a small selection.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/MemoryBlockStream.h"
#include "bench/generators/SchematicConnected.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/database/Locator.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "gen/Assert.h"
#include "platform/framework/Clipboard.h"
#include "tests/support/SchBlockFileWriter.h"

namespace {

constexpr int32_t kObjects = 10000;
constexpr int32_t kRuns = 5;
constexpr double kGoalMs = 200.0;

double Milliseconds(const std::function<bool()>& work, bool* ok) {
    const auto start = std::chrono::steady_clock::now();
    *ok = work() && *ok;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Every object on the sheets of the design, in index order, at most `limit`.
std::vector<DrawObj*> SheetObjects(SchDesign& design, size_t limit) {
    std::vector<DrawObj*> out;
    for (Layer* layer : design.GetSheetMgr()->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr && out.size() < limit; obj = it.Next()) {
            out.push_back(obj);
        }
    }
    return out;
}

struct Target {
    std::unique_ptr<SchDesign> design;
    explicit Target(bool* ok) : design(std::make_unique<SchDesign>()) {
        CurrentDesign = design.get();
        *ok = design->OnNewDocument() && *ok;
    }
};

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    return file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// The first objects of a small connected schematic, as the clipboard holds them and as a block
// file.
bool WriteSeeds(SchDesign& from, const std::string& folder, const AppRect& extent) {
    const std::vector<DrawObj*> some = SheetObjects(from, 60);
    for (DrawObj* obj : some) {
        GetDesignHooks().Select(from.selectTool, obj);
    }
    std::vector<uint8_t> bytes;
    bool ok = from.CopySelectionToClipboard(AppPoint(0, 0), extent);
    plat::LocalClipboard& local = plat::TheLocalClipboard();
    if (ok && local.Open(0)) {
        local.GetData(TheClipboard()->GetFormat(), bytes);
        local.Close();
    }
    GetDesignHooks().ClearSelection(from.selectTool);
    return ok && !bytes.empty() && WriteBytes(folder + "/clipboard", bytes) &&
           test::WriteSchBlockFile(folder + "/block", from, some, AppPoint(0, 0), extent);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_stream_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    // The picture draws with the schematic's display settings and drawing collections, as in
    // the viewer.
    SetDisplayMgrHooks(&GetSchDisplayHooks());
    const ScopedDrawCollectionHooks collections;
    Clipboard clipboard;
    clipboard.Init(Clipboard::kSchematicFormatName);
    SetTheClipboard(&clipboard);

    schgen::ConnectedOptions options;
    const bool seeds = argc == 3 && std::string(argv[1]) == "seeds";
    options.objects = seeds ? 300 : kObjects;
    options.seed = 53;
    options.derive = false;
    std::string error;
    auto source = schgen::ConnectedSchematic::Make(options, &error);
    if (source == nullptr) {
        std::fprintf(stderr, "sch_stream_bench: %s\n", error.c_str());
        return 1;
    }
    // The selection's hooks pass on to the schematic's, which the first design installed.
    SelectionSeams seams;
    SchDesign& from = source->GetDesign();
    CurrentDesign = &from;
    AppRect extent;
    extent.left = 0;
    extent.bottom = 0;
    extent.right = from.workspaceWidth;
    extent.top = from.workspaceHeight;
    if (seeds) {
        const bool written = WriteSeeds(from, argv[2], extent);
        std::printf("seeds %s\n", written ? "written" : "not written");
        return written && bench::verdict::assertions == 0 ? 0 : 1;
    }
    const std::vector<DrawObj*> selection = SheetObjects(from, kObjects);
    for (DrawObj* obj : selection) {
        GetDesignHooks().Select(from.selectTool, obj);
    }

    bool ok = true;
    double copyMs = 1e300;
    double pasteMs = 1e300;
    double fileMs = 1e300;
    double floorMs = 1e300;
    bench::Digest digest;
    for (int32_t run = 0; run < kRuns; ++run) {
        CurrentDesign = &from;
        copyMs = std::min(copyMs, Milliseconds([&] {
            return from.CopySelectionToClipboard(AppPoint(0, 0), extent);
        }, &ok));
        Target target(&ok);
        SchDesign::ObjectList pasted;
        AppPoint origin;
        AppRect pastedExtent;
        pasteMs = std::min(pasteMs, Milliseconds([&] {
            return target.design->ReadClipboard(&origin, &pastedExtent, pasted);
        }, &ok));
        if (run == 0) {
            std::map<int32_t, int64_t> kinds;
            for (const auto& obj : pasted) {
                ++kinds[obj->GetKind()];
            }
            for (const auto& [kind, count] : kinds) {
                digest.Add(kind);
                digest.Add(count);
            }
            digest.Add(target.design->GetSchNetMgr()->CountComponents());
            digest.Add(target.design->GetSchNetMgr()->CountMembers());
            // The junctions copied are not pasted: the nets make them again where the pasted
            // objects are filed.
            const auto junctions = std::count_if(selection.begin(), selection.end(), [](DrawObj* o) {
                return o->GetKind() == ObjKind::kJunction;
            });
            std::printf("pasted %zu objects of the %zu copied (%zd junctions left to the nets), "
                        "%d components, %d nets\n",
                        pasted.size(), selection.size(), static_cast<ssize_t>(junctions),
                        target.design->GetSchNetMgr()->CountComponents(),
                        target.design->GetSchNetMgr()->CountMembers());
        }
        SchNetMgr* nets = target.design->GetSchNetMgr();
        fileMs = std::min(fileMs, Milliseconds([&] {
            for (std::unique_ptr<DrawObj>& obj : pasted) {
                if (nets->AddObject(obj.get(), false, true)) {
                    obj.release();
                }
            }
            return true;
        }, &ok));
        pasted.clear();
        // The floor: the objects' own records to memory and back through the record table.
        floorMs = std::min(floorMs, Milliseconds([&] {
            bench::MemoryBlockStream out;
            bool written = true;
            for (DrawObj* obj : selection) {
                written = written && obj->Write(&out);
            }
            written = written && out.WriteEndRecord() && out.Close();
            bench::MemoryBlockStream in(out.Take());
            SchDesign::ObjectList back;
            return written &&
                   target.design->ReadObjectList(&in, back) == SchDesign::kReadLoaded &&
                   back.size() == selection.size();
        }, &ok));
        CurrentDesign = target.design.get();
        target.design.reset();
    }
    CurrentDesign = &from;
    GetDesignHooks().ClearSelection(from.selectTool);
    std::printf("copy of %zu selected objects: %.1f ms\n", selection.size(), copyMs);
    std::printf("paste into a second design: %.1f ms\n", pasteMs);
    std::printf("copy and paste: %.1f ms (goal under %.0f ms: %s)\n", copyMs + pasteMs, kGoalMs,
                bench::Met(copyMs + pasteMs < kGoalMs));
    std::printf("floor, records to memory and back: %.1f ms\n", floorMs);
    std::printf("filing the pasted objects with their nets derived: %.1f ms\n", fileMs);
    bench::Check(ok, "every copy, paste and read back of the selection");
    return bench::Finish(digest.Value());
}
