// The board's add-on functions over the real channel, two processes: a server process holds a
// generated board of 10^4, 10^5 or 10^6 objects with the board's add-on topic; the client
// measures, side by side, an empty call (an unregistered name) and the full walk of the
// example script (components with their pads, nets with their nodes, every layer's items,
// rooms, print jobs) in records per second, and on the largest board the highlighting of 1000
// random pads by id. The server prints what it measures in process: the bytes a walk's
// cursor holds per listed object, and a look-up by id through the id table beside the walk
// over every layer. One line per figure with its goal, and a digest of the answers.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Pcb/addon/PcbKyxObj.h"
#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadVia.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeapCounter.h"
#include "bench/benches/KyxServeLoop.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/ipc/LittleEndian.h"
#include "programs/addon/KyxClientCore.h"
#include "programs/addon/KyxScript.h"

namespace {

// An empty-call burst after every so many calls of the walk.
constexpr int32_t kWalkCallsPerBurst = 1000;
constexpr int32_t kEmptyCallsPerBurst = 100;
constexpr int32_t kHighlights = 1000;
// The walk over every layer is timed on fewer look-ups: each visits the whole board.
constexpr int32_t kWalkedLookUps = 20;

// In process: the cursor's bytes per object of the largest layer, and look-ups of pads by id
// through the table and by the walk.
void MeasureInProcess(PcbKyxObj& topic, PcbDesign& design) {
    Layer* largest = nullptr;
    std::vector<int32_t> pads;
    for (Layer* layer : design.layerMgr->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        if (largest == nullptr ||
            layer->GetLocator()->GetObjectCount() > largest->GetLocator()->GetObjectCount()) {
            largest = layer;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
            if (object->GetKind() == ObjKind::kPad) {
                pads.push_back(object->GetSerial());
            }
        }
    }
    const int32_t objects = largest->GetLocator()->GetObjectCount() +
                            static_cast<int32_t>(largest->GetLocator()->GetSideList().size());
    ParameterBlock arguments;
    const int32_t id = largest->GetNumber();
    arguments.Add(Kyx::kLayerId, &id, 4);
    ParameterBlock answer;
    const int64_t before = bench::LiveHeapBytes();
    KyxFunctionRegistry::Dispatch("KYX_TGetFirstLayerItem", topic, arguments, answer);
    answer.Clear();
    const double perObject =
        static_cast<double>(bench::LiveHeapBytes() - before) / std::max(objects, 1);
    std::printf("  the layer-item cursor over %d objects: %.1f bytes per object (goal <= 16) %s\n",
                objects, perObject, bench::Met(perObject <= 16));

    if (pads.empty()) {
        std::printf("  a pad by id: the board has no pads\n");
        return;
    }
    std::mt19937 random(5);
    int64_t found = 0;
    const double tableMs = bench::Millis([&] {
        for (int32_t i = 0; i < kHighlights; ++i) {
            found += topic.FindObjectById(0, pads[random() % pads.size()]) != nullptr;
        }
    });
    const double walkMs = bench::Millis([&] {
        for (int32_t i = 0; i < kWalkedLookUps; ++i) {
            found += topic.FindObjectByWalk(false, pads[random() % pads.size()]) != nullptr;
        }
    });
    std::printf("  a pad by id: %.2f us through the id table (made on the first), %.0f us by "
                "the walk over every layer\n",
                tableMs * 1000.0 / kHighlights, walkMs * 1000.0 / kWalkedLookUps);
    bench::Check(found == kHighlights + kWalkedLookUps,
                 std::to_string(kHighlights + kWalkedLookUps - found) + " of the pads looked up "
                 "by id are not found");
}

// The server process: serves until the control pipe closes.
[[noreturn]] void Serve(int32_t objects, const std::string& socket, int ready, int control) {
    const auto resources = boardgen::LoadBoardResourcesFor("kyx_board_bench");
    boardgen::Options options;
    options.objects = objects;
    std::string error;
    const auto board = resources ? boardgen::GeneratedBoard::Make(options, &error) : nullptr;
    if (board == nullptr) {
        std::fprintf(stderr, "kyx_board_bench: %s\n", error.c_str());
        ::_exit(1);
    }
    CurrentDesign = &board->Design();
    PcbKyxObj topic;
    topic.Init();
    MeasureInProcess(topic, board->Design());
    std::fflush(stdout);
    bench::ServeTopicUntilTold(topic, socket, control, ready, "kyx_board_bench");
}

std::string ReadText(const char* path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double PerSecond(int64_t count, double ms) {
    return ms > 0 ? static_cast<double>(count) * 1000.0 / ms : 0;
}

// The ids of pads among the first items of layer 0 (the pads' and vias' layer).
std::vector<int32_t> PadIds(KyxClient& client) {
    constexpr size_t kEnough = 50000;
    std::vector<int32_t> ids;
    ParameterBlock arguments;
    const int32_t layer = 0;
    arguments.Add(Kyx::kLayerId, &layer, 4);
    ParameterBlock answer;
    const char* function = "KYX_TGetFirstLayerItem";
    for (int32_t code = 0;
         ids.size() < kEnough && client.Call(function, arguments, &answer) == KyxClient::kDone;) {
        if (answer.GetById(Kyx::kResult, &code, 4) != 0 || code != 0) {
            break;
        }
        const std::span<const uint8_t> item = answer.DataAt(0);
        if (item.size() == 488 && plat::GetLittle<int32_t>(item.data()) == ObjKind::kPad) {
            ids.push_back(plat::GetLittle<int32_t>(item.data() + 4));
        }
        function = "KYX_TGetNextLayerItem";
        arguments.Clear();
        answer.Clear();
    }
    return ids;
}

// One board: the server started, the client's figures, the server ended. False when the
// server did not start.
bool Measure(int32_t objects, const std::vector<KyxScriptStep>& walk, bench::Digest& digest) {
    const std::filesystem::path root = bench::ScratchPath("kyx_board_bench");
    std::filesystem::create_directories(root);
    ::chmod(root.c_str(), 0700);
    const std::string socket = (root / "brasca-1.kyx").string();
    int ready[2];
    int control[2];
    if (::pipe(ready) != 0 || ::pipe(control) != 0) {
        return false;
    }
    std::printf("board of %d objects:\n", objects);
    std::fflush(stdout);
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(ready[0]);
        ::close(control[1]);
        Serve(objects, socket, ready[1], control[0]);
    }
    ::close(ready[1]);
    ::close(control[0]);
    KyxClient client;
    if (!bench::ConnectWhenReady(ready[0], socket, client, "kyx_board_bench")) {
        return false;
    }

    ParameterBlock none;
    ParameterBlock answer;
    bench::EmptyCallBursts emptyCalls(client);
    int64_t calls = 0;
    int64_t records = 0;
    KyxScriptRunner runner(
        [&](const std::string& function, const ParameterBlock& arguments, ParameterBlock* out) {
            const int64_t status = client.Call(function.c_str(), arguments, out);
            int32_t code = -1;
            out->GetById(Kyx::kResult, &code, 4);
            records += code == 0;
            if (++calls % kWalkCallsPerBurst == 0) {
                emptyCalls.Run(kEmptyCallsPerBurst);
            }
            return status;
        },
        PcbKyxLayouts());
    std::string output;
    emptyCalls.Run(kEmptyCallsPerBurst);
    const double walkMs =
        bench::Millis([&] { runner.Run(walk, &output); }) - emptyCalls.TotalMillis();
    const double empty = PerSecond(emptyCalls.Count(), emptyCalls.TotalMillis());
    const double walked = PerSecond(records, walkMs);
    digest.AddText(output);
    std::printf("  an empty call: %.0f calls/s\n", empty);
    std::printf("  the full walk: %lld records in %lld calls, %.0f records/s, %.2f of the empty "
                "call rate (goal >= 0.5) %s\n",
                static_cast<long long>(records), static_cast<long long>(calls), walked,
                walked / empty, bench::Met(walked >= 0.5 * empty));

    if (objects >= 1000000) {
        const std::vector<int32_t> pads = PadIds(client);
        std::mt19937 random(9);
        std::vector<uint8_t> record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Pad));
        int64_t done = 0;
        auto highlight = [&](int32_t id, int32_t colour) {
            KyxPutInt(record, PcbKyxLayout(PcbKyxRecord::Pad), "object id", id);
            ParameterBlock arguments;
            arguments.Add(PcbKyx::kPadRecord, record.data(), static_cast<int32_t>(record.size()));
            arguments.Add(Kyx::kHighlightColour, &colour, 4);
            client.Call("KYX_THighlightPad", arguments, &answer);
            int32_t code = -1;
            answer.GetById(Kyx::kResult, &code, 4);
            done += code == 0;
        };
        // The first look-up makes the id table; the calls after it are timed, each beside an
        // empty call.
        highlight(pads.front(), 1);
        double highlightMs = 0;
        double besideMs = 0;
        for (int32_t i = 0; i < kHighlights; ++i) {
            const int32_t id = pads[random() % pads.size()];
            highlightMs += bench::Millis([&] { highlight(id, 1 + i % 20); });
            besideMs += bench::Millis([&] { client.Call("KYX_TNoSuchFunction", none, &answer); });
        }
        const double each = highlightMs / kHighlights;
        const double emptyEach = besideMs / kHighlights;
        digest.Add(done);
        std::printf("  highlighting %d random pads by id: %.1f us each, %.2f empty calls (goal "
                    "<= 2) %s\n",
                    kHighlights, each * 1000.0, each / emptyEach,
                    bench::Met(each <= 2 * emptyEach));
        bench::Check(done == kHighlights + 1, "every pad highlighted by id is found");
    }
    bench::EndServing(client, control[1], server,
                      "the board of " + std::to_string(objects) + " objects", root);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    std::string problem;
    const auto walk = ParseKyxScript(ReadText(KYX_WALK_SCRIPT), &problem);
    if (!walk) {
        std::fprintf(stderr, "kyx_board_bench: %s: %s\n", KYX_WALK_SCRIPT, problem.c_str());
        return 1;
    }
    // "quick" stops after the board of 10^5 objects; a number measures that board alone.
    std::vector<int32_t> boards = {10000, 100000, 1000000};
    if (argc > 1 && std::string(argv[1]) == "quick") {
        boards.pop_back();
    } else if (argc > 1) {
        boards = {std::clamp(std::atoi(argv[1]), 10, 1000000)};
    }
    bench::Digest digest;
    for (const int32_t objects : boards) {
        if (!bench::Check(Measure(objects, *walk, digest),
                          "the server of the board of " + std::to_string(objects) +
                              " objects starts")) {
            break;
        }
    }
    return bench::Finish(digest.Value());
}
