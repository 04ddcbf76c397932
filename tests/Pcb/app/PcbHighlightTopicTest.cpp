// Cross-probing from the board: the viewer started on the bundled board installs its highlight
// topic in the service "PCB"; what its highlights poke to the partner, and what the partner's
// pokes highlight here.
#include "Pcb/app/PcbHighlightTopicObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/objects/Pattern.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/topics/TopicMgr.h"
#include "cmn/view/HighlightValue.h"
#include "tests/Pcb/addon/KyxBoardFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

struct SentPoke {
    std::string item;
    std::string name;
    int32_t code = -99;  // no data
    bool operator==(const SentPoke&) const = default;
};

// The topic with the partner's side recorded in place of the service.
class RecordingTopic : public PcbHighlightTopicObj {
public:
    std::vector<SentPoke> sent;
    bool partner = true;

protected:
    bool SendToPartner(const char* item, const uint8_t* data, int32_t size) override {
        if (!partner) {
            return false;
        }
        SentPoke poke{item, "", -99};
        if (size == highlight::kValueSize) {
            poke.name.assign(reinterpret_cast<const char*>(data));
            poke.code = static_cast<int16_t>(data[31] | (data[32] << 8));
        }
        sent.push_back(poke);
        return true;
    }
};

class PcbHighlightTopicTest : public test::KyxBoardTest {
protected:
    void SetUp() override {
        KyxBoardTest::SetUp();
        Start();
        gnd = Nets().FindNet("GND");
        ASSERT_NE(gnd, nullptr);
        ASSERT_NE(gnd->FirstObject(), nullptr);
    }
    bool Receive(const char* item, const std::string& name, int16_t code) {
        const std::vector<uint8_t> value = highlight::EncodeValue(name, code);
        return topic.Poke(item, value.data(), static_cast<int32_t>(value.size()));
    }
    int NetCode() { return gnd->FirstObject()->GetHighlightColor(1); }
    Pattern& Component(const char* refDes) {
        auto* found = dynamic_cast<Pattern*>(Nets().FindComponent(refDes));
        EXPECT_NE(found, nullptr) << refDes;
        return *found;
    }
    int ComponentCode() { return Component("U1").GetHighlightColor(1); }

    RecordingTopic topic;
    Net* gnd = nullptr;
};

TEST_F(PcbHighlightTopicTest, TheViewerInstallsItsTopicInTheServiceAndRemovesItAtExit) {
    PcbHighlightTopicObj* installed = app_->GetHighlightTopicObj();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(TheHighlightTopic, installed);
    EXPECT_EQ(GetHighlightTopic(), installed);
    TopicMgr* service = app_->GetTopicMgr();
    ASSERT_TRUE(service->IsInitialized());
    EXPECT_EQ(service->GetTopic(highlight::kPartnerTopic), installed);
    EXPECT_EQ(installed->Name().value_or(""), "MORVEL_HIGHLIGHT");
    EXPECT_EQ(installed->PartnerService().value_or(""), "SCH");
    std::vector<std::string> items;
    for (const char* item = installed->FirstClientItem(); item != nullptr;
         item = installed->NextClientItem()) {
        items.emplace_back(item);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"COMPONENT", "NET", "NONE", "PART"}));
    // No partner runs: a highlight is local only, and its poke answers false.
    EXPECT_TRUE(HighlightTool().HighlightNet(gnd, 3, installed));
    EXPECT_EQ(NetCode(), 3);
    EXPECT_FALSE(installed->PokeNet(gnd, 3));

    app_->ExitInstance(0);
    EXPECT_EQ(GetHighlightTopic(), nullptr);
    EXPECT_EQ(TheHighlightTopic, nullptr);
    app_.reset();
}

TEST_F(PcbHighlightTopicTest, HighlightsHerePokeNetsComponentsAndTheClearing) {
    HighlightTool tool;
    EXPECT_TRUE(tool.HighlightNet(gnd, 4, &topic));
    EXPECT_TRUE(tool.HighlightObject(&Component("U1"), 5, &topic));
    EXPECT_TRUE(tool.UnhighlightObject(&Component("U1"), &topic));
    // A trace tells only its net.
    DrawObj* trace = nullptr;
    std::string traceNet;
    for (int32_t index = 2; trace == nullptr && index < 200; ++index) {
        Net* net = Nets().GetNet(index);
        for (DrawObj* object = net != nullptr ? net->FirstObject() : nullptr; object != nullptr;
             object = net->NextObject()) {
            if (object->GetKind() == ObjKind::kLine) {
                trace = object;
                traceNet = net->GetNameString();
                break;
            }
        }
    }
    ASSERT_NE(trace, nullptr);
    EXPECT_TRUE(tool.HighlightObject(trace, 2, &topic));
    EXPECT_TRUE(tool.UnhighlightAll(&topic));
    EXPECT_EQ(topic.sent, (std::vector<SentPoke>{{"NET", "GND", 4},
                                                 {"COMPONENT", "U1", 5},
                                                 {"COMPONENT", "U1", 0},
                                                 {"NET", traceNet, 2},
                                                 {"NONE", "", -99}}));
    // A name of 40 characters goes as its first 30, terminated, then the code.
    const std::vector<uint8_t> value = highlight::EncodeValue(std::string(40, 'N'), -1);
    ASSERT_EQ(value.size(), 33u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(value.data())), std::string(30, 'N'));
    EXPECT_EQ(value[30], 0);
    EXPECT_EQ(value[31], 0xFF);
    EXPECT_EQ(value[32], 0xFF);
}

TEST_F(PcbHighlightTopicTest, PokesFromThePartnerHighlightHereAndAreNeverSentBack) {
    const uint8_t current = HighlightTool::CurrentCode();
    EXPECT_TRUE(Receive("net", "gnd", -1));
    EXPECT_EQ(NetCode(), current);
    EXPECT_TRUE(Receive("COMPONENT", "U1", 7));
    EXPECT_EQ(ComponentCode(), 7);
    EXPECT_TRUE(Receive("COMPONENT", "U1", 0));
    EXPECT_EQ(ComponentCode(), 0);
    // Not acknowledged: unknown names, codes out of range, short or missing data, other items.
    EXPECT_FALSE(Receive("NET", "NO_SUCH_NET", 3));
    EXPECT_FALSE(Receive("NET", "GND", 21));
    EXPECT_FALSE(Receive("NET", "GND", -2));
    const std::vector<uint8_t> value = highlight::EncodeValue("GND", 3);
    EXPECT_FALSE(topic.Poke("NET", value.data(), 32));
    EXPECT_FALSE(topic.Poke("NET", nullptr, 0));
    EXPECT_FALSE(Receive("OTHER", "GND", 3));
    {
        test::AssertRecorder asserts;
        EXPECT_FALSE(Receive("PART", "U1", 3));
        EXPECT_EQ(asserts.Count(), 1u);
    }
    EXPECT_EQ(NetCode(), current);
    // An unterminated name stops at its thirty characters.
    std::vector<uint8_t> unterminated(33, 'A');
    unterminated[31] = 3;
    unterminated[32] = 0;
    EXPECT_FALSE(topic.Poke("NET", unterminated.data(), 33));

    EXPECT_TRUE(topic.Poke("NONE", nullptr, 0));
    EXPECT_EQ(NetCode(), 0);
    EXPECT_TRUE(topic.sent.empty());
}

TEST_F(PcbHighlightTopicTest, WithCrossProbingOffHighlightsStayLocalAndPokesAreIgnored) {
    GetConfigMgr()->m_bCrossProbe = 0;
    HighlightTool tool;
    EXPECT_TRUE(tool.HighlightNet(gnd, 4, &topic));
    EXPECT_EQ(NetCode(), 4);
    EXPECT_TRUE(topic.PokeNone());
    EXPECT_TRUE(topic.sent.empty());
    EXPECT_TRUE(Receive("NET", "GND", 0));
    EXPECT_EQ(NetCode(), 4);
    GetConfigMgr()->m_bCrossProbe = 1;
    // An absent partner makes the poke false and leaves the local highlight.
    topic.partner = false;
    EXPECT_TRUE(tool.HighlightNet(gnd, 6, &topic));
    EXPECT_FALSE(topic.PokeNet(gnd, 6));
    EXPECT_EQ(NetCode(), 6);
}

}  // namespace
