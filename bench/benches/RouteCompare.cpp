// Our route tool beside gEDA pcb's autorouter on the same routing board:
//   route_compare [CONNECTIONS [DENSITY [SEED]]] [--route-board PATH]
// The board goes to the peer in its layout format; pcb loads it without a window (under a
// virtual X server: the Debian build has no batch interface), adds the rats, autoroutes them,
// saves and quits on commands read from its standard input. Our side is route_board (beside
// this program, or PATH) with --mode 1 on the same board. The board has no keepouts: pcb's
// layout format holds none, and the copper it would have to stand for them would short the
// pins they end by, so both sides route the board without them. Both results are measured
// here with our own connectivity, violation detector and gap check: completion, total length
// (and over the octilinear lower bound), time per connection and violations, then the goals,
// each met or MISSED; the program exits with 1 when one was missed, the peer routed nothing,
// or either side could not be measured.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/BoardWriter.h"
#include "bench/generators/CopperGaps.h"
#include "bench/generators/RouteBoard.h"
#include "bench/peers/GedaPcbExchange.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/ascii/TextDesignImport.h"
#include "gen/GenStr.h"
#include "platform/system/Process.h"

extern char** environ;

namespace {

using boardgen::routeboard::Connection;

class DroppedLog : public ReportWriter {
public:
    bool WriteText(const char* text) override { return text != nullptr; }
};

double Mils(double units) {
    return units / MilsToUnits(1.0);
}

double OctilinearBound(const AppPoint& a, const AppPoint& b) {
    const double dx = std::fabs(static_cast<double>(a.x) - b.x);
    const double dy = std::fabs(static_cast<double>(a.y) - b.y);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
}

double Length(const AppPoint& a, const AppPoint& b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// A program on PATH, or empty.
std::string OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// Runs the program with its standard input from a file and its output dropped, in a process
// group of its own so that a timeout takes down everything it started. The exit status, or -1
// when it could not start, died or ran past the timeout; the wall time in ms.
int RunWithInput(const std::vector<std::string>& arguments, const std::string& input,
                 int64_t timeoutMs, double& ms) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
        if (done == pid) {
            break;
        }
        if (done < 0 || ms > static_cast<double>(timeoutMs)) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

size_t CountOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

struct Result {
    bool measured = false;
    std::string why;
    int64_t complete = 0;
    double length = 0;
    // The lower bound of the connections that were completed.
    double bound = 0;
    double msPerConnection = 0;
    int64_t violations = 0;
    int64_t gapViolations = 0;
    // route_board's own verdict on its routing (ours only).
    bool sound = true;
    bench::Digest digest;
};

int64_t FromTosOf(PcbDesign& design, int32_t netIndex) {
    auto* net = dynamic_cast<PcbNet*>(design.GetPcbNetMgr()->GetByIndex(netIndex));
    if (net == nullptr) {
        return -1;
    }
    int64_t count = 0;
    for (DrawObj* obj = net->GetHead(); obj != nullptr; obj = obj->GetNextInNet()) {
        count += obj->GetKind() == ObjKind::kFromTo ? 1 : 0;
    }
    return count;
}

// The completion, length and violations of a routed board, opened from its file so that its
// nets were rebuilt as any load rebuilds them: a connection is complete when our connectivity
// left its net no connection line.
void Measure(PcbDesign& design, const std::vector<Connection>& connections,
             const std::vector<DrawObj*>& made, Result& result) {
    for (const Connection& c : connections) {
        if (FromTosOf(design, c.net) == 0) {
            ++result.complete;
            result.bound += OctilinearBound(c.from, c.to);
        }
    }
    for (const DrawObj* obj : made) {
        if (obj->GetKind() == ObjKind::kLine) {
            const auto* line = static_cast<const Line*>(obj);
            result.length += Length(line->StartPoint(), line->EndPoint());
            result.digest.Add(line->StartPoint().x);
            result.digest.Add(line->StartPoint().y);
            result.digest.Add(line->EndPoint().x);
            result.digest.Add(line->EndPoint().y);
        } else if (obj->GetKind() == ObjKind::kArc) {
            const double length = static_cast<const MorvelArc*>(obj)->Length();
            result.length += length;
            result.digest.Add(static_cast<int64_t>(std::llround(length)));
        }
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    std::vector<ViolationDetector::Violation> violations;
    ViolationDetector().Detect(design, made, rules != nullptr ? rules->GetMaxClearance() : 0,
                               violations);
    result.violations = static_cast<int64_t>(violations.size());
    result.gapViolations =
        static_cast<int64_t>(coppergaps::CheckGaps(design, made).violations.size());
    result.measured = true;
}

// Measures an opened routed board; its nets are numbered afresh by the file, so the
// connections' nets are found by name. They held only their pads and connection lines before
// routing: every line, arc and via of theirs is new.
void MeasureOpened(PcbDesign& design, const std::vector<Connection>& connections, Result& result) {
    std::vector<Connection> renumbered = connections;
    for (size_t i = 0; i < renumbered.size(); ++i) {
        const std::string name = "ROUTE" + std::to_string(i + 1);
        SetObj* net = design.GetPcbNetMgr()->FindByName(name.c_str());
        renumbered[i].net = net != nullptr ? net->GetIndex() : -1;
    }
    std::vector<DrawObj*> made;
    for (const Connection& c : renumbered) {
        auto* net = dynamic_cast<PcbNet*>(design.GetPcbNetMgr()->GetByIndex(c.net));
        for (DrawObj* obj = net != nullptr ? net->GetHead() : nullptr; obj != nullptr;
             obj = obj->GetNextInNet()) {
            if (obj->GetKind() == ObjKind::kLine || obj->GetKind() == ObjKind::kArc ||
                obj->GetKind() == ObjKind::kVia) {
                made.push_back(obj);
            }
        }
    }
    Measure(design, renumbered, made, result);
}

// --- the peer's side ---

// Union-find over the peer's pieces, joined where their ends meet.
struct Pieces {
    std::vector<size_t> parent;
    size_t Add() {
        parent.push_back(parent.size());
        return parent.size() - 1;
    }
    size_t Root(size_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    }
    void Join(size_t a, size_t b) { parent[Root(a)] = Root(b); }
};

using PointKey = std::pair<int64_t, int32_t>;

PointKey KeyOf(const AppPoint& p, int32_t layer) {
    return {(int64_t{p.x} << 32) ^ static_cast<uint32_t>(p.y), layer};
}

// Puts the peer's lines and vias on the board, each on the net of the connection whose pads
// its piece of copper reaches (no net when it reaches none, or the pads of two).
void PlacePeerRoute(PcbDesign& design, const std::vector<Connection>& connections,
                    const gedapeer::PeerRoute& route) {
    Pieces pieces;
    // Pads and vias join every layer: they are filed under layer 0.
    std::map<PointKey, size_t> at;
    auto joinAt = [&](const AppPoint& p, int32_t layer, size_t piece) {
        for (const int32_t l : {layer, 0}) {
            const auto found = at.find(KeyOf(p, l));
            if (found != at.end()) {
                pieces.Join(piece, found->second);
            }
        }
        at.emplace(KeyOf(p, layer), piece);
    };
    std::vector<size_t> padPiece;
    for (const Connection& c : connections) {
        for (const AppPoint& p : {c.from, c.to}) {
            const size_t piece = pieces.Add();
            padPiece.push_back(piece);
            joinAt(p, 0, piece);
        }
    }
    std::vector<size_t> viaPiece;
    for (const gedapeer::PeerVia& via : route.vias) {
        viaPiece.push_back(pieces.Add());
        joinAt(via.at, 0, viaPiece.back());
    }
    std::vector<size_t> linePiece;
    for (const gedapeer::PeerLine& line : route.lines) {
        linePiece.push_back(pieces.Add());
        joinAt(line.from, line.layer, linePiece.back());
        joinAt(line.to, line.layer, linePiece.back());
    }
    // The net each root reaches; -1 where two connections meet.
    std::map<size_t, int32_t> netOf;
    for (size_t i = 0; i < padPiece.size(); ++i) {
        const int32_t net = connections[i / 2].net;
        const auto [it, added] = netOf.emplace(pieces.Root(padPiece[i]), net);
        if (!added && it->second != net) {
            it->second = -1;
        }
    }
    auto netFor = [&](size_t piece) {
        const auto found = netOf.find(pieces.Root(piece));
        return found == netOf.end() || found->second < 0 ? 0 : found->second;
    };

    PcbNetMgr& nets = *design.GetPcbNetMgr();
    for (size_t i = 0; i < route.lines.size(); ++i) {
        const gedapeer::PeerLine& peer = route.lines[i];
        Line* line = Line::LineFromPoints(peer.from, peer.to, peer.width, Line::kPenContinuous);
        line->SetLayer(static_cast<int16_t>(peer.layer));
        line->SetNetIndex(netFor(linePiece[i]));
        line->UpdateBounds();
        if (!nets.AddObject(line)) {
            delete line;
        }
    }
    StyleObj* viaStyle = design.GetViaStyles().FindByNameNoCase("ROUTEVIA");
    for (size_t i = 0; viaStyle != nullptr && i < route.vias.size(); ++i) {
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()),
                               route.vias[i].at, 0);
        via->SetNetIndex(netFor(viaPiece[i]));
        via->UpdateBounds();
        if (!nets.AddObject(via)) {
            delete via;
        }
    }
}

Result RunPeer(PcbDesign& design, const std::vector<Connection>& connections,
               const std::filesystem::path& folder) {
    Result result;
    const std::string pcb = OnPath("pcb");
    const std::string xvfb = OnPath("xvfb-run");
    if (pcb.empty() || xvfb.empty()) {
        result.why = "gEDA pcb cannot run without a window here (Debian packages pcb and xvfb)";
        return result;
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    gedapeer::RouteStyle style;
    style.width = MilsToUnits(10);
    style.clearance = rules != nullptr ? std::max(rules->GetMaxClearance(), 1) : MilsToUnits(10);
    const std::string layout = (folder / "peer.pcb").string();
    const std::string loaded = (folder / "peer-loaded.pcb").string();
    const std::string routed = (folder / "peer-routed.pcb").string();
    if (!gedapeer::WriteLayoutFile(design, connections, style, layout)) {
        result.why = "the peer's layout could not be written";
        return result;
    }
    // One run saves the layout as loaded, routes and saves again: the time between the two
    // files is the peer's routing, without its start and the virtual X server's.
    const std::string script = (folder / "peer-route.txt").string();
    WriteFile(script, "SaveTo(LayoutAs, " + loaded +
                          ")\nAddRats(AllRats)\nAutoRoute(AllRats)\n"
                          "SaveTo(LayoutAs, " +
                          routed + ")\nQuit()\n");
    const std::vector<std::string> command = {xvfb, "-a", pcb, "--listen", layout};
    double wallMs = 0;
    const int status = RunWithInput(command, script, 20 * 60 * 1000, wallMs);
    if (CountOf(ReadFile(loaded), "Element[") != 2 * connections.size()) {
        result.why = "gEDA pcb did not load the layout written for it";
        return result;
    }
    std::error_code failed;
    const auto loadedAt = std::filesystem::last_write_time(loaded, failed);
    const auto routedAt = std::filesystem::last_write_time(routed, failed);
    if (status != 0 || failed) {
        result.why = "gEDA pcb could not autoroute without a window";
        return result;
    }
    const double routeMs = std::chrono::duration<double, std::milli>(routedAt - loadedAt).count();
    gedapeer::PeerRoute route;
    std::string error;
    if (!gedapeer::ReadRoute(ReadFile(routed), gedapeer::FrameOf(design), route, &error)) {
        result.why = "the peer's routed layout could not be read: " + error;
        return result;
    }
    PlacePeerRoute(design, connections, route);
    const std::string withPeer = (folder / "peer-routed-board.pcb").string();
    // Written while the board is the current design, whose managers its records consult.
    const bool written = boardgen::WriteBoardFile(design, withPeer, true);
    PcbDesign opened;
    CurrentDesign = &opened;
    if (!written || !opened.OnOpenDocument(withPeer)) {
        result.why = "the board with the peer's routes did not open";
        CurrentDesign = &design;
        return result;
    }
    MeasureOpened(opened, connections, result);
    CurrentDesign = &design;
    result.msPerConnection =
        connections.empty() ? 0 : routeMs / static_cast<double>(connections.size());
    return result;
}

// --- our side ---

Result RunOurs(const std::string& routeBoard, const std::string& board,
               const std::vector<Connection>& connections, const std::filesystem::path& folder) {
    Result result;
    if (routeBoard.empty() || ::access(routeBoard.c_str(), X_OK) != 0) {
        result.why = "route_board is not built beside route_compare";
        return result;
    }
    const std::string out = (folder / "ours.txt").string();
    std::string printed;
    const int status = plat::RunProgramForOutput({routeBoard, board, "--mode", "1", "--out", out},
                                                 1 << 24, printed);
    const size_t at = printed.find("time per connection: ");
    // Exit status 1 is route_board's verdict on a routing it finished: measured all the same.
    if ((status != 0 && status != 1) || at == std::string::npos) {
        result.why = "route_board did not route the board";
        return result;
    }
    result.sound = status == 0 && printed.find("verdict: ok") != std::string::npos;
    result.msPerConnection = std::atof(printed.c_str() + at + std::strlen("time per connection: "));
    // Read without the import's progress window, which a program without a frame cannot
    // show; its log is dropped.
    PcbDesign design;
    CurrentDesign = &design;
    design.CreateDefaultTextStyles();
    if (!design.CreateManagers() ||
        ParseTextDesignFromFile(out.c_str(), std::make_unique<DroppedLog>()) != 0) {
        result.why = "route_board's routed board did not open";
        CurrentDesign = nullptr;
        return result;
    }
    MeasureOpened(design, connections, result);
    CurrentDesign = nullptr;
    return result;
}

void Print(const char* who, const Result& r, size_t connections) {
    if (!r.measured) {
        std::printf("%s: not measured: %s\n", who, r.why.c_str());
        return;
    }
    std::printf("%s: completion %" PRId64
                " of %zu, total length %.0f mil (%.3f over the "
                "octilinear bound of the completed), %.2f ms per connection, %" PRId64
                " violations by the rule checker and %" PRId64
                " by the gap check, digest %016" PRIx64 "\n",
                who, r.complete, connections, Mils(r.length),
                r.bound > 0 ? r.length / r.bound : 0.0, r.msPerConnection, r.violations,
                r.gapViolations, r.digest.Value());
}

int Usage() {
    std::fprintf(stderr,
                 "usage: route_compare [CONNECTIONS [DENSITY [SEED]]] [--route-board PATH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::Start(argc, argv);
    boardgen::routeboard::Options options;
    std::vector<int64_t> counts;
    std::string routeBoard =
        (std::filesystem::path(argv[0]).parent_path() / "route_board").string();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--route-board") == 0 && i + 1 < argc) {
            routeBoard = argv[++i];
            continue;
        }
        char* end = nullptr;
        const long long value = std::strtoll(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || counts.size() == 3) {
            return Usage();
        }
        counts.push_back(value);
    }
    if (counts.size() > 0) {
        options.connections = static_cast<int32_t>(counts[0]);
    }
    if (counts.size() > 1) {
        options.density = static_cast<int32_t>(counts[1]);
    }
    if (counts.size() > 2) {
        options.seed = static_cast<uint32_t>(counts[2]);
    }
    options.keepouts = false;
    if (options.connections < 1 || options.connections > 10000 || options.density < 0 ||
        options.density > 10000 || (counts.size() > 2 && counts[2] < 0)) {
        std::fprintf(stderr,
                     "route_compare: CONNECTIONS must be 1 to 10000 and DENSITY 0 to "
                     "10000\n");
        return 2;
    }
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("route_compare");
    if (resources == nullptr) {
        return 1;
    }
    PcbConfigMgr config;
    SetConfigMgr(&config);
    boardgen::BoardEnvironment environment;
    InstallBinaryBoardReader();
    // route_board writes the routed board as a text design.
    InstallPcbTextImport();
    std::string error;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "route_compare: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path folder = bench::ScratchPath("route_compare");
    std::filesystem::create_directories(folder);
    const std::string boardPath = (folder / "board.pcb").string();
    if (!board->Write(boardPath)) {
        std::fprintf(stderr, "route_compare: the board could not be written\n");
        return 1;
    }
    // The connections route_board routes and judges: every net joined by one connection
    // line, the base board's among them, so that the summary and the verdict speak of one set.
    const std::vector<Connection> connections =
        boardgen::routeboard::FindConnections(board->Design());
    double bound = 0;
    for (const Connection& c : connections) {
        bound += OctilinearBound(c.from, c.to);
    }
    std::printf("board: %zu connections, %" PRId64
                " obstacles (no keepouts: the peer's format holds none), seed %u; octilinear "
                "lower bound %.0f mil\n",
                connections.size(), board->GetObstacleCount(), options.seed, Mils(bound));

    const Result ours = RunOurs(routeBoard, boardPath, connections, folder);
    CurrentDesign = &board->Design();
    const Result peer = RunPeer(board->Design(), connections, folder);
    CurrentDesign = nullptr;
    Print("ours (route tool, mode 1)", ours, connections.size());
    Print("peer (gEDA pcb autorouter)", peer, connections.size());
    bench::Check(ours.measured, "our routing of the board: " + ours.why);
    if (ours.measured) {
        std::printf("rules: violations %" PRId64 " by the rule checker, %" PRId64
                    " by the gap check, route_board's verdict %s (goal 0, 0, ok): %s\n",
                    ours.violations, ours.gapViolations, ours.sound ? "ok" : "FAILED",
                    coppergaps::Judge(ours.violations == 0 && ours.gapViolations == 0 && ours.sound,
                                      "our routing of the board breaks a rule"));
    }
    if (ours.measured && peer.measured) {
        // A peer that routes nothing was given a board it cannot route: no comparison.
        std::printf("the peer routes %" PRId64 " of %zu connections (goal at least one): %s\n",
                    peer.complete, connections.size(),
                    coppergaps::Judge(peer.complete > 0, "the peer routed nothing of the board"));
        const double lengthRatio = peer.length > 0 ? ours.length / peer.length : 0.0;
        std::printf("goals: completion %" PRId64 ", at least the peer's %" PRId64 ": %s; length "
                    "%.3f times the peer's, at most 1.1: %s; ",
                    ours.complete, peer.complete, bench::Met(ours.complete >= peer.complete),
                    lengthRatio, bench::Met(peer.length > 0 && lengthRatio <= 1.1));
        std::printf("time per connection %.2f ms, at most the peer's %.2f ms: %s\n",
                    ours.msPerConnection, peer.msPerConnection,
                    bench::Met(ours.msPerConnection <= peer.msPerConnection));
    } else if (ours.measured) {
        std::printf("goals: without the peer, ours against the octilinear lower bound: %.3f\n",
                    ours.bound > 0 ? ours.length / ours.bound : 0.0);
    }
    SetConfigMgr(nullptr);
    std::filesystem::remove_all(folder);
    bench::Digest digest;
    digest.Add(static_cast<int64_t>(ours.digest.Value()));
    digest.Add(static_cast<int64_t>(peer.digest.Value()));
    return bench::Finish(digest.Value());
}
