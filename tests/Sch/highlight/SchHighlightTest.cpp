// Cross-probing on a schematic with sheets 1 and 2: a four-part gate U1 (parts A to D) and a
// resistor R1 on net CLK on sheet 1, a resistor R2 on sheet 2. What the highlight tool pokes
// to the partner, and what the partner's pokes highlight here.
#include "Sch/highlight/SchHighlightTool.h"
#include "Sch/highlight/SchHighlightTopicObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sch/options/SchDisplayMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/HighlightValue.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace {

using test::SchSheetBuilder;

// The defaulted comparison takes in all four fields, so a list of expected pokes checks topic,
// item, name, colour and order in one go.
struct SentPoke {
    std::string topic;
    std::string item;
    std::string name;
    int32_t colour = -1;  // -1: no data
    bool operator==(const SentPoke&) const = default;
};

std::vector<uint8_t> Value(const std::string& name, int16_t colour) {
    return highlight::EncodeValue(name, colour);
}

// The topic with the partner's side recorded in place of the service; `partner` false is a
// partner that is absent.
class RecordingTopic : public SchHighlightTopicObj {
public:
    std::vector<SentPoke> sent;
    bool partner = true;

protected:
    // Stands where the service would deliver the poke. An absent partner answers false and records
    // nothing, which lets a test tell a refused send from one that never took place.
    bool SendToPartner(const char* item, const uint8_t* data, int32_t size) override {
        if (!partner) {
            return false;
        }
        SentPoke poke{highlight::kPartnerTopic, item, "", -1};
        // Only a value of the exact size is decoded. A poke without data, such as NONE, keeps an
        // empty name and the colour -1.
        if (data != nullptr && size == highlight::kValueSize) {
            poke.name = reinterpret_cast<const char*>(data);
            // The colour follows the 31 bytes of the name, low byte first: bytes 4 and 0 give 4.
            // The bytes are joined unsigned, so a sent colour of -1 would read as 65535 and not be
            // mistaken for "no data".
            poke.colour = data[31] | (data[32] << 8);
        }
        sent.push_back(poke);
        return true;
    }
};

class SchHighlightTest : public schnets::NetsTest {
protected:
    // The base sets up the design first. Then three globals are pointed at members of this
    // fixture, and the former values are kept for TearDown. A fatal failure in here makes the
    // framework skip the test body, so the tests may use the pointers unchecked.
    void SetUp() override {
        NetsTest::SetUp();
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display;
        previousTopic_ = SetHighlightTopic(&topic);

        // The resistor is placed at the wire's start, so its first pin joins CLK. The last
        // assertion of this method confirms it, because NetCode reads the net's colour through
        // that pin.
        NamedWire("CLK", Mil(0, 0), Mil(0, 500));
        r1 = b.Resistor("R1", Mil(0, 0));
        gate = b.Gate("U1", Mil(0, 2000));
        // Moves the builder to sheet 2. R1 and the gate must be placed before this line and R2
        // after it.
        b.SetSheet(2);
        r2 = b.Resistor("R2", Mil(0, 0));
        ASSERT_NE(r1, nullptr);
        ASSERT_NE(r2, nullptr);
        ASSERT_EQ(gate.size(), 4u);
        clk = mgr->FindNet("CLK");
        ASSERT_NE(clk, nullptr);
        ASSERT_EQ(r1->Pins()[0]->GetNetIndex(), clk->GetIndex());
    }
    void TearDown() override {
        // The globals still point into this object, so they are put back in reverse order before
        // the base tears down and the members are destroyed.
        SetHighlightTopic(previousTopic_);
        TheDisplayMgr = previousDisplay_;
        SetConfigMgr(previousConfig_);
        NetsTest::TearDown();
    }

    // Plays the partner's side by handing the bytes straight to the topic. An empty vector arrives
    // as a value of size 0.
    bool Poke(const char* item, const std::vector<uint8_t>& value) {
        return topic.OnPoke(item, value.data(), static_cast<int32_t>(value.size()));
    }
    // One code per part in placing order, so a test sees at once whether a single part was left
    // out.
    std::vector<int> GateCodes() const {
        std::vector<int> codes;
        for (const Symbol* s : gate) {
            codes.push_back(s->GetHighlightColor(1));
        }
        return codes;
    }
    int NetCode() const { return r1->Pins()[0]->GetHighlightColor(1); }

    ConfigMgr config;
    SchDisplayMgr display;
    RecordingTopic topic;
    // Refers to the topic's own list, so the topic has to stay declared above it.
    std::vector<SentPoke>& sent = topic.sent;
    Symbol* r1 = nullptr;
    Symbol* r2 = nullptr;
    std::vector<Symbol*> gate;
    ::Net* clk = nullptr;

private:
    ConfigMgr* previousConfig_ = nullptr;
    DisplayMgr* previousDisplay_ = nullptr;
    HighlightTopicObj* previousTopic_ = nullptr;
};

TEST_F(SchHighlightTest, InitNamesTheTopicAndItsFourItems) {
    ASSERT_TRUE(topic.Init());
    EXPECT_EQ(topic.Name().value_or(""), LoadResString(highlight::kTopicNameId));
    EXPECT_EQ(topic.PartnerService().value_or(""), "PCB");
    std::vector<std::string> items;
    // The items are walked as a list: the first call starts it, and null ends it.
    for (const char* item = topic.FirstClientItem(); item != nullptr; item = topic.NextClientItem()) {
        items.emplace_back(item);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"COMPONENT", "NET", "NONE", "PART"}));
}

TEST_F(SchHighlightTest, WithCrossProbingOffNothingIsSentAndPokesChangeNothing) {
    config.m_bCrossProbe = 0;
    SchHighlightTool tool;
    EXPECT_TRUE(tool.HighlightPinNets({r1->Pins()[0]}));
    // The local highlight still works with cross-probing off; only the traffic with the partner
    // stops.
    EXPECT_EQ(NetCode(), HighlightTool::CurrentCode());
    EXPECT_TRUE(tool.HighlightObject(gate[0], 3, &topic));
    // Also clears the net highlighted above, which the zero expected after the incoming pokes
    // depends on.
    EXPECT_TRUE(tool.UnhighlightAll(&topic));
    EXPECT_TRUE(sent.empty());

    // An ignored poke answers true, as a handled one does. False is left for pokes that are
    // refused.
    EXPECT_TRUE(Poke("NET", Value("CLK", 5)));
    EXPECT_TRUE(Poke("COMPONENT", Value("U1", 5)));
    EXPECT_EQ(NetCode(), 0);
    EXPECT_EQ(GateCodes(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SchHighlightTest, HighlightsHerePokeTheReferenceAndTheNet) {
    SchHighlightTool tool;
    // The second part's symbol goes out as the bare reference.
    EXPECT_TRUE(tool.HighlightObject(gate[1], 4, &topic));
    // Two pins go in, but a single NET poke for CLK is expected to come out.
    EXPECT_TRUE(tool.HighlightPinNets({r1->Pins()[0], r1->Pins()[1]}));
    // Removing a highlight has no item of its own: the same NET poke goes out with colour 0.
    EXPECT_TRUE(tool.UnhighlightPinNets({r1->Pins()[0]}));
    EXPECT_TRUE(tool.UnhighlightAll(&topic));
    const int code = HighlightTool::CurrentCode();
    const std::string net = clk->GetNameString();
    EXPECT_EQ(sent, (std::vector<SentPoke>{{"MORVEL_HIGHLIGHT", "COMPONENT", "U1", 4},
                                           {"MORVEL_HIGHLIGHT", "NET", net, code},
                                           {"MORVEL_HIGHLIGHT", "NET", net, 0},
                                           {"MORVEL_HIGHLIGHT", "NONE", "", -1}}));
    // Without a partner the pokes answer false; nothing else depends on it.
    topic.partner = false;
    EXPECT_FALSE(topic.PokeNone());
    EXPECT_FALSE(topic.PokeComponent(r1->Pins()[0], 1));
}

TEST_F(SchHighlightTest, PinNetsRefuseWhatIsNoPinOrHasNoNet) {
    SchHighlightTool tool;
    test::AssertRecorder asserts;
    // A symbol is passed where a pin is required, which raises an assertion as well as being
    // refused.
    EXPECT_FALSE(tool.HighlightPinNets({gate[0]}));
    EXPECT_TRUE(asserts.Raised("cmn/HighlightTool"));
    // This call takes no topic argument and depends on the registered one. With none registered,
    // even a pin on a net is refused.
    SetHighlightTopic(nullptr);
    EXPECT_FALSE(tool.HighlightPinNets({r1->Pins()[0]}));
    SetHighlightTopic(&topic);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SchHighlightTest, AComponentPokeHighlightsEveryPartWithoutAnEcho) {
    // The item name is given in lower case here and in capitals below. Both must be accepted.
    EXPECT_TRUE(Poke("component", Value("U1", 3)));
    EXPECT_EQ(GateCodes(), (std::vector<int>{3, 3, 3, 3}));
    EXPECT_EQ(r1->GetHighlightColor(1), 0);
    // R2 is on sheet 2, while U1 and CLK are on sheet 1, so the lookup has to cover the whole
    // design and not one sheet.
    EXPECT_TRUE(Poke("COMPONENT", Value("R2", 6)));
    EXPECT_EQ(r2->GetHighlightColor(1), 6);
    EXPECT_TRUE(Poke("NET", Value("CLK", 7)));
    EXPECT_EQ(NetCode(), 7);
    EXPECT_TRUE(Poke("COMPONENT", Value("U1", 0)));
    EXPECT_EQ(GateCodes(), (std::vector<int>{0, 0, 0, 0}));
    // A highlight that came from the partner must not go out again, or the two programs would keep
    // answering each other.
    EXPECT_TRUE(sent.empty());
}

TEST_F(SchHighlightTest, NoneClearsEverySheetAndSendsNothingBack) {
    ASSERT_TRUE(Poke("COMPONENT", Value("U1", 3)));
    ASSERT_TRUE(Poke("COMPONENT", Value("R2", 3)));
    ASSERT_TRUE(Poke("NET", Value("CLK", 3)));
    // NONE carries no value, so null data of size 0 is right for it, whereas NET is refused with
    // an empty value.
    EXPECT_TRUE(topic.OnPoke("NONE", nullptr, 0));
    EXPECT_EQ(GateCodes(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(r2->GetHighlightColor(1), 0);
    EXPECT_EQ(NetCode(), 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SchHighlightTest, RefusedPokesChangeNothing) {
    std::vector<uint8_t> shortValue = Value("CLK", 3);
    shortValue.pop_back();
    // A name field with no terminator is read as its 31 bytes.
    std::vector<uint8_t> unterminated = Value("", 3);
    // Fills the name field only. The colour behind it stays a valid 3, so the poke must be refused
    // because no component bears the 31-letter name, and not because of its colour.
    std::fill(unterminated.begin(), unterminated.begin() + 31, 'C');
    struct Case {
        const char* item;
        std::vector<uint8_t> value;
    };
    // The rows cover an item that takes no pokes here, values of the wrong size, names the design
    // lacks, colours outside the range on either side, and an unknown item.
    const Case cases[] = {
        {"PART", Value("U1", 3)},     {"NET", shortValue},
        {"NET", {}},                  {"NET", Value("NOSUCH", 3)},
        {"COMPONENT", Value("U9", 3)}, {"COMPONENT", unterminated},
        {"NET", Value("CLK", 21)},    {"NET", Value("CLK", -1)},
        {"SHEET", Value("CLK", 3)},
    };
    test::AssertRecorder asserts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_FALSE(Poke(c.item, c.value));
    }
    EXPECT_TRUE(asserts.Raised("Sch/SchHighlightTopicObj"));  // the refused "PART"
    // Checked once after the loop: a highlight left behind by any row would still be there.
    EXPECT_EQ(NetCode(), 0);
    EXPECT_EQ(GateCodes(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(sent.empty());
}

}  // namespace
