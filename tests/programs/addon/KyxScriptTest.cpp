// kyxcall's scripts without a viewer: walks answered by a caller of the test's own, their
// nested steps fed from the walk's records, the counts per label, and the lines refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cmn/addon/KyxFieldTable.h"
#include "cmn/addon/KyxRecords.h"
#include "programs/addon/KyxScript.h"

namespace {

// Three nets with two, zero and one node; the node walk names the net it was asked for.
class FakeViewer {
public:
    // The name is logged before anything is decided. The outcome travels as parameter 53, while
    // the return value is -1 for each function, which is the "status -1" the test expects in the
    // output.
    int64_t Call(const std::string& function, const ParameterBlock& arguments,
                 ParameterBlock* answer) {
        calls.push_back(function);
        // Functions with no branch below keep this code: KYX_TGetNetById gets no record and ends
        // as "53 = 32163" in the expected text.
        int32_t code = 32163;
        if (function == "KYX_TGetFirstNet") {
            // Only the counter is reset here; the shared branch below then produces net 1, so
            // First and Next build their records in one place.
            net_ = 0;
        }
        if (function == "KYX_TGetFirstNet" || function == "KYX_TGetNextNet") {
            // The increment comes before the test, so the ids are 1, 2 and 3, and the fourth call
            // answers 32162 without a record. Nodes end with 32163 instead, and the expected
            // counts need both codes to end a walk.
            if (++net_ <= 3) {
                std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::Net));
                KyxPutInt(record, KyxLayout(KyxRecord::Net), "net id", net_);
                KyxPutText(record, KyxLayout(KyxRecord::Net), "name", "N" + std::to_string(net_));
                answer->Add(27, record.data(), static_cast<int32_t>(record.size()));
                code = 0;
            } else {
                code = 32162;
            }
        } else if (function == "KYX_TGetFirstNetNode") {
            // The net id is kept because the Next call reads no arguments; NextNode hands the same
            // id back as parameter 19.
            arguments.GetById(31, &asked_, 4);
            nodesLeft_ = asked_ == 1 ? 2 : asked_ == 3 ? 1 : 0;
            code = NextNode(answer);
        } else if (function == "KYX_TGetNextNetNode") {
            code = NextNode(answer);
        }
        answer->Add(53, &code, 4);
        return -1;
    }
    std::vector<std::string> calls;

private:
    int32_t NextNode(ParameterBlock* answer) {
        // The old value is compared: for net 1 the calls see 2, 1 and 0, giving two nodes and then
        // the end. For net 2 the first call already ends the walk, hence "nodes of N2: 0".
        if (nodesLeft_-- <= 0) {
            return 32163;
        }
        answer->Add(19, &asked_, 4);
        return 0;
    }
    int32_t net_ = 0;
    int32_t asked_ = 0;
    int32_t nodesLeft_ = 0;
};

TEST(KyxScriptTest, AWalkCountsItsRecordsAndRunsItsStepsWithTheirFields) {
    const std::string script =
        "walk nets KYX_TGetFirstNet KYX_TGetNextNet   # every net\n"
        "    walk \"nodes of {name}\" KYX_TGetFirstNetNode KYX_TGetNextNetNode 31=@\"net id\"\n"
        "    walk \"all nodes\" KYX_TGetFirstNetNode KYX_TGetNextNetNode 31=@\"net id\"\n"
        "KYX_TGetNetById 31=2\n";
    std::string problem;
    const auto steps = ParseKyxScript(script, &problem);
    ASSERT_TRUE(steps) << problem;
    // The top level holds the net walk and the single call; the two indented walks belong to the
    // first step.
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].steps.size(), 2u);

    FakeViewer viewer;
    KyxScriptRunner runner(
        [&](const std::string& function, const ParameterBlock& arguments, ParameterBlock* answer) {
            return viewer.Call(function, arguments, answer);
        },
        {});
    std::string output;
    EXPECT_TRUE(runner.Run(*steps, &output));
    // A label with {name} gives one line per net, while the fixed label adds up over the nets: 2 +
    // 0 + 1 = 3. Lines are grouped by step, so "all nodes" follows the three named counts although
    // its walk runs within each net.
    EXPECT_EQ(output,
              "nets: 3\n"
              "nodes of N1: 2\n"
              "nodes of N2: 0\n"
              "nodes of N3: 1\n"
              "all nodes: 3\n"
              "KYX_TGetNetById: status -1\n"
              "  53 = 32163\n");
}

TEST(KyxScriptTest, LinesThatAreNoStepsAreRefusedWithTheirLine) {
    const std::pair<const char*, const char*> refused[] = {
        {"KYX_TGetFirstNet\n  KYX_TGetNextNet\n", "line"},
        {"walk nets KYX_TGetFirstNet\n", "line 1: a walk needs LABEL FIRST NEXT"},
        {"walk nets GetFirstNet KYX_TGetNextNet\n", "line 1: \"GetFirstNet\" is no KYX_T function"},
        {"\n# nothing\nKYX_TGetNetById 31=@\n", "line 3: \"31=@\" names no field"},
        {"KYX_TGetNetById 31=x:1\n", "line 1: "},
    };
    for (const auto& [script, reason] : refused) {
        std::string problem;
        EXPECT_FALSE(ParseKyxScript(script, &problem)) << script;
        EXPECT_EQ(problem.rfind(reason, 0), 0u) << script << ": " << problem;
    }
}

// Items of two sizes, of which only the larger has a layout (a bus segment with its bus's
// name): a once-walk under them runs for the segments alone, once per bus.
TEST(KyxScriptTest, AOnceWalkRunsUnderTheRecordsWithItsFieldsOncePerLabel) {
    static constexpr KyxField kSegment[] = {kyxfields::I(0, "item type"),
                                            kyxfields::S(4, 8, "bus name")};
    // The four bytes before the name and its eight bytes make up the 12 given here; answers carry
    // the record as parameter 19.
    static constexpr KyxRecordLayout kLayouts[] = {{"segment", 19, 12, kSegment}};
    const std::vector<std::string> items = {"B1", "", "B1", "B2"};
    const std::map<std::string, int32_t> netsOf = {{"B1", 2}, {"B2", 1}};
    size_t item = 0;
    int32_t netsLeft = 0;
    int32_t busWalks = 0;
    auto call = [&](const std::string& function, const ParameterBlock& arguments,
                    ParameterBlock* answer) -> int64_t {
        int32_t code = 32163;
        if (function == "KYX_TGetFirstLayerItem") {
            item = 0;
        }
        // This matches First and Next alike, so First resets the index and then delivers item 0.
        // After the fourth item the code stays 32163.
        if (function.find("LayerItem") != std::string::npos && item < items.size()) {
            const std::string& bus = items[item++];
            // An item without a bus gets 8 bytes, a size kLayouts does not have, so no bus name
            // can be read from it.
            std::vector<uint8_t> record(bus.empty() ? 8 : 12, 0);
            if (!bus.empty()) {
                KyxPutText(record, kLayouts[0], "bus name", bus);
            }
            answer->Add(19, record.data(), static_cast<int32_t>(record.size()));
            code = 0;
        } else if (function == "KYX_TGetFirstBusNet") {
            ++busWalks;
            char name[8] = {};
            arguments.GetById(4, name, static_cast<int32_t>(arguments.SizeOf(4)));
            // A name that is not in the map throws here, so a wrongly filled argument fails the
            // test instead of counting as zero nets.
            netsLeft = netsOf.at(name);
        }
        if (function.find("BusNet") != std::string::npos && netsLeft-- > 0) {
            answer->Add(27, &netsLeft, 4);
            code = 0;
        }
        answer->Add(53, &code, 4);
        return -1;
    };
    std::string problem;
    const auto steps = ParseKyxScript(
        "walk items KYX_TGetFirstLayerItem KYX_TGetNextLayerItem\n"
        "    walk once \"nets of {bus name}\" KYX_TGetFirstBusNet KYX_TGetNextBusNet 4=@\"bus name\"\n",
        &problem);
    ASSERT_TRUE(steps) << problem;
    KyxScriptRunner runner(call, kLayouts);
    std::string output;
    EXPECT_TRUE(runner.Run(*steps, &output));
    EXPECT_EQ(output, "items: 4\nnets of B1: 2\nnets of B2: 1\n");
    // Four items lead to two walks: the empty one has no bus name, and the second B1 yields the
    // label "nets of B1", which has already run.
    EXPECT_EQ(busWalks, 2);

    // A walk labelled "once" is an ordinary walk.
    const auto labelled = ParseKyxScript("walk once KYX_TGetFirstNet KYX_TGetNextNet 31=1\n", &problem);
    ASSERT_TRUE(labelled) << problem;
    EXPECT_FALSE((*labelled)[0].once);
    EXPECT_EQ((*labelled)[0].label, "once");
}

}  // namespace
