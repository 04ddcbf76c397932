// Looking at the nets of a generated schematic of 10^5 objects on 100 sheets: filling the edit
// nets dialog's names list with every net, showing the members of all nets chosen at once, and
// rebuilding a net index table from the nets. Prints the best of the runs (processor time) per
// net and per node, with digests of the lists' texts and of the table's cells.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/netdialogs/EditNetDlg.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/tables/NetIndexTbl.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "gen/GenStr.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr double kFillGoalMs = 50;
constexpr double kMembersGoalMs = 200;
constexpr double kRebuildGoalUsPerNode = 2;

struct Figures {
    double fillMs = std::numeric_limits<double>::max();
    double membersMs = std::numeric_limits<double>::max();
    int32_t names = 0;
    int32_t members = 0;
    bench::Digest digest;
};

// The dialog as the viewer runs it, timing its own start and the choice of every name.
class TimedEditNetDlg : public EditNetDlg {
public:
    explicit TimedEditNetDlg(Figures& out) : EditNetDlg(nullptr), out_(out) {
        SetStartMode(kNetsWithNames);
    }

protected:
    bool OnInitControls() override {
        bool ok = false;
        out_.fillMs =
            std::min(out_.fillMs, bench::CpuMillis([&] { ok = EditNetDlg::OnInitControls(); }));
        out_.membersMs = std::min(
            out_.membersMs, bench::CpuMillis([&] { OnControlCommand(kSelectAllNames, 0, 0); }));
        out_.names = ListGetCount(kNames);
        out_.members = ListGetCount(kMembers);
        out_.digest = bench::Digest();
        for (uint32_t list : {kNames, kMembers, kSheets}) {
            for (int32_t row = 0; row < ListGetCount(list); ++row) {
                std::string text;
                ListGetTextString(list, row, text);
                out_.digest.AddText(text);
            }
        }
        EndModal(0);
        return ok;
    }

private:
    Figures& out_;
};

uint64_t CellDigest(const DrawTable& table) {
    bench::Digest d;
    for (const TableColumn& column : table.Columns()) {
        d.AddText(column.heading);
        for (const std::string& cell : column.cells) {
            d.AddText(cell);
        }
    }
    return d.Value();
}

// A net index table on sheet 1 rebuilt from the design's nets: the best time of the runs, the
// nodes the rebuild walked and the digest of its cells, which it returns.
uint64_t RebuildTable(int32_t runs) {
    NetIndexTbl table;
    table.SetLayer(1);
    double best = std::numeric_limits<double>::max();
    bool ok = true;
    for (int32_t run = 0; run < runs; ++run) {
        best = std::min(best, bench::CpuMillis([&] { ok = table.Rebuild() && ok; }));
    }
    const double perNode =
        table.nodesWalked > 0 ? best * 1000.0 / static_cast<double>(table.nodesWalked) : 0;
    std::printf("net index table rebuild: %.2f ms, %" PRId64
                " nodes walked, %d rows (%.3f us per "
                "node; goal under %.0f us: %s)%s, digest of the cells %016" PRIx64 "\n",
                best, table.nodesWalked, table.rowCount, perNode, kRebuildGoalUsPerNode,
                bench::Met(perNode < kRebuildGoalUsPerNode), ok ? "" : " NOT LAID OUT",
                CellDigest(table));
    bench::Check(ok, "the net index table is laid out");
    return CellDigest(table);
}

}  // namespace

// The object count may be given (default 100,000, on 100 sheets), and the runs (default 5).
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_net_tools");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t objects = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const schgen::SchematicEnvironment environment;
    plat::HeadlessBackend backend;
    schgen::Options options;
    options.objects = objects;
    options.sheets = std::max(2, objects / 1000);
    const std::string path = bench::ScratchPath("sch_net_tools.sch").string();
    {
        std::string error;
        const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
        if (schematic == nullptr || !schematic->Write(path)) {
            std::fprintf(stderr, "sch_net_tools: %s\n",
                         schematic == nullptr ? error.c_str() : "schematic not written");
            return 1;
        }
    }
    schgen::OpenedSchematic opened(path);
    std::remove(path.c_str());
    if (!opened.Loaded()) {
        std::fprintf(stderr, "sch_net_tools: the generated schematic did not open\n");
        return 1;
    }
    SchNetMgr* mgr = opened.GetDesign().GetSchNetMgr();
    int64_t nets = 0;
    int64_t nodes = 0;
    for (int32_t i = 1; mgr != nullptr && i < mgr->GetCount(); ++i) {
        if (Net* net = mgr->GetNet(i)) {
            ++nets;
            nodes += net->GetNodeCount();
        }
    }
    std::printf("schematic of %d objects on %d sheets: %" PRId64 " nets, %" PRId64 " nodes\n",
                objects, options.sheets, nets, nodes);

    Figures figures;
    for (int32_t run = 0; run < runs; ++run) {
        TimedEditNetDlg dialog(figures);
        dialog.RunModal();
    }
    const double perNet = nets > 0 ? figures.fillMs * 1000.0 / static_cast<double>(nets) : 0;
    std::printf(
        "edit nets name list: %.2f ms (%.2f us per net, %d names; goal under %.0f ms: "
        "%s)\n",
        figures.fillMs, perNet, figures.names, kFillGoalMs,
        bench::Met(figures.fillMs < kFillGoalMs));
    const double perNode = nodes > 0 ? figures.membersMs * 1000.0 / static_cast<double>(nodes) : 0;
    std::printf(
        "members of all nets: %.2f ms (%.3f us per node, %d members; goal under %.0f ms: "
        "%s)\n",
        figures.membersMs, perNode, figures.members, kMembersGoalMs,
        bench::Met(figures.membersMs < kMembersGoalMs));
    const uint64_t cells = RebuildTable(runs);
    std::printf("digest of the lists %016" PRIx64 "\n", figures.digest.Value());
    bench::Digest digest;
    digest.Add(static_cast<int64_t>(figures.digest.Value()));
    digest.Add(static_cast<int64_t>(cells));
    return bench::Finish(digest.Value());
}
