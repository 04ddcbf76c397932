// The schematic's add-on functions over the real channel, two processes: a server process opens
// a generated schematic of 10^3 or 10^4 four-part gate packages as the viewer opens it and
// serves it with the schematic's add-on topic; the client measures, side by side, an empty call
// (an unregistered name) and the walk of the components, their placed symbols and those
// symbols' pins in records per second, then the look-up of placed symbols by reference
// (KYX_TGetCompSymbolByRefDes) each beside an empty call. In process: a part reference taken
// apart and made again (SplitPartRef, MakePartRef) per name. One line per figure with its goal,
// and a digest of the answers.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Sch/addon/SchKyxTopicObj.h"
#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/objects/PartRef.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/KyxServeLoop.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/addon/KyxCodes.h"
#include "programs/addon/KyxClientCore.h"
#include "programs/addon/KyxScript.h"

namespace {

// An empty-call burst after every so many calls of the walk.
constexpr int32_t kWalkCallsPerBurst = 1000;
constexpr int32_t kEmptyCallsPerBurst = 100;
constexpr int32_t kLookUps = 2000;
// A gate package is 44 objects (four symbols of four pins and six body graphics); the symbols
// take four fifths of the schematic, the wiring the rest.
constexpr int32_t kObjectsPerGate = 44;
constexpr int32_t kSymbolShare = 80;
constexpr int32_t kNameRounds = 200;
constexpr int32_t kNameBatches = 5;

const char* const kWalk =
    "walk components KYX_TGetFirstComponent KYX_TGetNextComponent\n"
    "    walk \"component symbols\" KYX_TGetFirstCompSymbol KYX_TGetNextCompSymbol "
    "49=@\"reference designator\"\n"
    "        walk \"symbol pins\" KYX_TGetFirstSymbolPin KYX_TGetNextSymbolPin 49=@\"reference\"\n";

// The server process: the schematic written, opened and served until the control pipe closes.
[[noreturn]] void Serve(int32_t gates, const std::filesystem::path& folder,
                        const std::string& socket, int ready, int control) {
    const auto resources = schgen::LoadSchematicResourcesFor("kyx_schematic_bench");
    if (resources == nullptr) {
        ::_exit(1);
    }
    const schgen::SchematicEnvironment environment;
    schgen::Options options;
    options.gatesOnly = true;
    options.symbolShare = kSymbolShare;
    options.wiringShare = 100 - kSymbolShare;
    options.objects = gates * kObjectsPerGate * 100 / kSymbolShare;
    std::string error;
    const std::string path = (folder / "gates.sch").string();
    {
        const auto made = schgen::GeneratedSchematic::Make(options, &error);
        if (made == nullptr || !made->Write(path)) {
            std::fprintf(stderr, "kyx_schematic_bench: %s\n", error.c_str());
            ::_exit(1);
        }
        std::printf("  generated: %zu components, %zu placed symbols on %zu sheets\n",
                    made->Model().Components().size(), made->Model().SymbolTable().size(),
                    made->Model().Sheets().size() - 1);
    }
    schgen::OpenedSchematic opened(path);
    if (!opened.Loaded()) {
        std::fprintf(stderr, "kyx_schematic_bench: %s does not open\n", path.c_str());
        ::_exit(1);
    }
    std::fflush(stdout);
    SchKyxTopicObj topic;
    topic.Init();
    bench::ServeTopicUntilTold(topic, socket, control, ready, "kyx_schematic_bench");
}

double PerSecond(int64_t count, double ms) {
    return ms > 0 ? static_cast<double>(count) * 1000.0 / ms : 0;
}

int32_t ResultOf(const ParameterBlock& answer) {
    int32_t code = -1;
    answer.GetById(Kyx::kResult, &code, 4);
    return code;
}

// The placed symbol's reference in a symbol answer; empty in any other.
std::string ReferenceIn(const ParameterBlock& answer) {
    const KyxRecordLayout& layout = SchKyxLayout(SchKyxRecord::Symbol);
    if (answer.Count() == 0 || answer.IdAt(0) != SchKyx::kSymbolRecord ||
        answer.DataAt(0).size() != static_cast<size_t>(layout.size)) {
        return {};
    }
    return std::string(KyxGetText(answer.DataAt(0), layout, "reference"));
}

// Every reference taken apart and made again, in letters as the gates name their parts; the
// fastest of a few batches, which the machine's other load disturbs least.
void MeasurePartNames(const std::vector<std::string>& references, bench::Digest& digest) {
    int64_t same = 0;
    std::string base;
    double fastest = 0;
    for (int32_t batch = 0; batch < kNameBatches; ++batch) {
        const double ms = bench::CpuMillis([&] {
            for (int32_t round = 0; round < kNameRounds / kNameBatches; ++round) {
                for (const std::string& reference : references) {
                    const int32_t part = SplitPartRef(reference.c_str(), &base);
                    same += MakePartRef(base.c_str(), part, true) == reference;
                }
            }
        });
        fastest = batch == 0 ? ms : std::min(fastest, ms);
    }
    const int64_t names = static_cast<int64_t>(references.size()) * kNameRounds;
    const int64_t perBatch = names / kNameBatches;
    const double each = perBatch > 0 ? fastest * 1e6 / static_cast<double>(perBatch) : 0;
    digest.Add(same);
    std::printf("  SplitPartRef + MakePartRef: %.0f ns per name over %lld names, %lld made "
                "again (goal < 100 ns) %s\n",
                each, static_cast<long long>(names), static_cast<long long>(same),
                bench::Met(each < 100));
    bench::Check(same == names, "every part reference is made again as it was");
}

// One schematic: the server started, the client's figures, the server ended. False when the
// server did not start.
bool Measure(int32_t gates, const std::vector<KyxScriptStep>& walk, bench::Digest& digest) {
    const std::filesystem::path root = bench::ScratchPath("kyx_schematic_bench");
    std::filesystem::create_directories(root);
    ::chmod(root.c_str(), 0700);
    const std::string socket = (root / "selvane-1.kyx").string();
    int ready[2];
    int control[2];
    if (::pipe(ready) != 0 || ::pipe(control) != 0) {
        return false;
    }
    std::printf("schematic of %d four-part components:\n", gates);
    std::fflush(stdout);
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(ready[0]);
        ::close(control[1]);
        Serve(gates, root, socket, ready[1], control[0]);
    }
    ::close(ready[1]);
    ::close(control[0]);
    KyxClient client;
    if (!bench::ConnectWhenReady(ready[0], socket, client, "kyx_schematic_bench")) {
        return false;
    }

    ParameterBlock none;
    ParameterBlock answer;
    bench::EmptyCallBursts emptyCalls(client);
    int64_t calls = 0;
    int64_t records = 0;
    std::vector<std::string> references;
    KyxScriptRunner runner(
        [&](const std::string& function, const ParameterBlock& arguments, ParameterBlock* out) {
            const int64_t status = client.Call(function.c_str(), arguments, out);
            if (ResultOf(*out) == 0) {
                ++records;
                if (std::string reference = ReferenceIn(*out); !reference.empty()) {
                    references.push_back(std::move(reference));
                }
            }
            if (++calls % kWalkCallsPerBurst == 0) {
                emptyCalls.Run(kEmptyCallsPerBurst);
            }
            return status;
        },
        SchKyxLayouts());
    std::string output;
    emptyCalls.Run(kEmptyCallsPerBurst);
    const double walkMs =
        bench::Millis([&] { runner.Run(walk, &output); }) - emptyCalls.TotalMillis();
    const double empty = PerSecond(emptyCalls.Count(), emptyCalls.TotalMillis());
    const double walked = PerSecond(records, walkMs);
    digest.AddText(output);
    std::printf("  an empty call: %.0f calls/s\n", empty);
    std::printf("  the walk of components, symbols and pins: %lld records in %lld calls, %.0f "
                "records/s, %.2f of the empty call rate (goal >= 0.5) %s\n",
                static_cast<long long>(records), static_cast<long long>(calls), walked,
                empty > 0 ? walked / empty : 0,
                bench::Met(walked >= 0.5 * empty));
    bench::Check(records > 0, "the walk gives records");

    // Placed symbols by reference, each beside an empty call.
    std::mt19937 random(11);
    int64_t found = 0;
    double lookUpMs = 0;
    double besideMs = 0;
    for (int32_t i = 0; i < kLookUps && !references.empty(); ++i) {
        const std::string& reference = references[random() % references.size()];
        ParameterBlock arguments;
        arguments.Add(SchKyx::kReference, reference.c_str(),
                      static_cast<int32_t>(reference.size() + 1));
        lookUpMs += bench::Millis([&] {
            client.Call("KYX_TGetCompSymbolByRefDes", arguments, &answer);
        });
        found += ReferenceIn(answer) == reference;
        besideMs += bench::Millis([&] { client.Call("KYX_TNoSuchFunction", none, &answer); });
    }
    digest.Add(found);
    const double each = lookUpMs / kLookUps;
    const double emptyEach = besideMs / kLookUps;
    std::printf("  KYX_TGetCompSymbolByRefDes: %.1f us each, %lld of %d found, %.2f empty calls "
                "(goal <= 2) %s\n",
                each * 1000.0, static_cast<long long>(found), kLookUps,
                emptyEach > 0 ? each / emptyEach : 0,
                bench::Met(each <= 2 * emptyEach));
    bench::Check(found == kLookUps, "every placed symbol is found by its reference");
    MeasurePartNames(references, digest);

    bench::EndServing(client, control[1], server,
                      "the schematic of " + std::to_string(gates) + " components", root);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    std::string problem;
    const auto walk = ParseKyxScript(kWalk, &problem);
    if (!walk) {
        std::fprintf(stderr, "kyx_schematic_bench: %s\n", problem.c_str());
        return 1;
    }
    // "quick" measures the smaller schematic alone; a number, a schematic of that many gates.
    std::vector<int32_t> schematics = {1000, 10000};
    if (argc > 1 && std::string(argv[1]) == "quick") {
        schematics.pop_back();
    } else if (argc > 1) {
        schematics = {std::clamp(std::atoi(argv[1]), 1, 18000)};
    }
    bench::Digest digest;
    for (const int32_t gates : schematics) {
        if (!bench::Check(Measure(gates, *walk, digest),
                          "the server of the schematic of " + std::to_string(gates) +
                              " components starts")) {
            break;
        }
    }
    return bench::Finish(digest.Value());
}
