// Cross-probing from the board: the viewer started on the bundled board installs its highlight
// topic in the service "PCB"; what its highlights poke to the partner, and what the partner's
// pokes highlight here.
#include "Pcb/app/PcbHighlightTopicObj.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "Pcb/objects/Pattern.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/topics/TopicMgr.h"
#include "cmn/view/HighlightValue.h"
#include "tests/Pcb/addon/KyxBoardFixture.h"
#include "platform/framework/MessageQueue.h"
#include "platform/ipc/LocalSocket.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/TopicPartner.h"

namespace {

// Checks highlight traffic in both directions: a highlight tool is called with a topic, or an
// encoded value is handed to the topic's Poke, and the outcome is read back as colour codes on
// board objects or as recorded pokes. Two of the cases use the fixture's own topic, whose sending
// step appends to a list, and a third does so with cross-probing switched off and the partner
// absent. The first and last cases use the topic the application installed. The last one also
// forks a child that plays the partner, with one pipe for its commands and one for its reports.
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
    // When false, sending fails and records nothing, as if nobody were listening.
    bool partner = true;

protected:
    bool SendToPartner(const char* item, const uint8_t* data, int32_t size) override {
        if (!partner) {
            return false;
        }
        SentPoke poke{item, "", -99};
        // Only a full-size value is decoded; a poke without data, such as "NONE", keeps the empty
        // name and -99.
        if (size == highlight::kValueSize) {
            poke.name.assign(reinterpret_cast<const char*>(data));
            // The code is stored low byte first, and the cast restores its sign: 0xFF, 0xFF gives
            // 65535, then -1.
            poke.code = static_cast<int16_t>(data[31] | (data[32] << 8));
        }
        sent.push_back(poke);
        return true;
    }
};

class PcbHighlightTopicTest : public test::KyxBoardTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use gnd and its
    // first object without checking them.
    void SetUp() override {
        KyxBoardTest::SetUp();
        Start();
        gnd = Nets().FindNet("GND");
        ASSERT_NE(gnd, nullptr);
        ASSERT_NE(gnd->FirstObject(), nullptr);
    }
    // Goes straight into the topic without the service; the result is the topic's acknowledgement.
    bool Receive(const char* item, const std::string& name, int16_t code) {
        const std::vector<uint8_t> value = highlight::EncodeValue(name, code);
        return topic.Poke(item, value.data(), static_cast<int32_t>(value.size()));
    }
    // One object speaks for the whole net; 0 means it is not highlighted.
    int NetCode() { return gnd->FirstObject()->GetHighlightColor(1); }
    Pattern& Component(const char* refDes) {
        auto* found = dynamic_cast<Pattern*>(Nets().FindComponent(refDes));
        EXPECT_NE(found, nullptr) << refDes;
        return *found;
    }
    int ComponentCode() { return Component("U1").GetHighlightColor(1); }

    // Separate from the topic the application installs, so a test must pass it to the tool
    // explicitly.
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
    // The application object still exists at this point, so it is ExitInstance and not the
    // destructor that is shown to remove the topic.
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
    // The inner break leaves only the object loop; the test on trace then ends the search over
    // nets. An index without a net gives null and is skipped.
    for (int32_t index = 2; trace == nullptr && index < 200; ++index) {
        Net* net = Nets().GetNet(index);
        for (DrawObj* object = net != nullptr ? net->FirstObject() : nullptr; object != nullptr;
             object = net->NextObject()) {
            if (object->GetKind() == ObjKind::kLine) {
                trace = object;
                // Kept for the expected list below, where the poke carries the net's name and
                // nothing of the trace.
                traceNet = net->GetNameString();
                break;
            }
        }
    }
    ASSERT_NE(trace, nullptr);
    EXPECT_TRUE(tool.HighlightObject(trace, 2, &topic));
    EXPECT_TRUE(tool.UnhighlightAll(&topic));
    // Comparing whole lists also checks order and catches extra pokes. Unhighlighting one object
    // goes out as its own item with code 0, while clearing everything is a single "NONE" without
    // data.
    EXPECT_EQ(topic.sent, (std::vector<SentPoke>{{"NET", "GND", 4},
                                                 {"COMPONENT", "U1", 5},
                                                 {"COMPONENT", "U1", 0},
                                                 {"NET", traceNet, 2},
                                                 {"NONE", "", -99}}));
    // A name of 40 characters goes as its first 30, terminated, then the code.
    const std::vector<uint8_t> value = highlight::EncodeValue(std::string(40, 'N'), -1);
    // 30 name bytes, a terminator and two code bytes make 33.
    ASSERT_EQ(value.size(), 33u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(value.data())), std::string(30, 'N'));
    EXPECT_EQ(value[30], 0);
    EXPECT_EQ(value[31], 0xFF);
    EXPECT_EQ(value[32], 0xFF);
}

TEST_F(PcbHighlightTopicTest, PokesFromThePartnerHighlightHereAndAreNeverSentBack) {
    // Code -1 in a poke stands for the tool's current code, so that is what the net must show.
    const uint8_t current = HighlightTool::CurrentCode();
    // Lower case on purpose: item and net names match regardless of case.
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
    // The buffer is complete, but the stated size is one byte short and cuts off the code's high
    // byte.
    EXPECT_FALSE(topic.Poke("NET", value.data(), 32));
    EXPECT_FALSE(topic.Poke("NET", nullptr, 0));
    EXPECT_FALSE(Receive("OTHER", "GND", 3));
    {
        // "PART" is among the topic's client items, yet poking it raises one assertion and is
        // refused; the recorder counts it within this block only.
        test::AssertRecorder asserts;
        EXPECT_FALSE(Receive("PART", "U1", 3));
        EXPECT_EQ(asserts.Count(), 1u);
    }
    // None of the refused pokes, several of them with code 3, changed the net.
    EXPECT_EQ(NetCode(), current);
    // An unterminated name stops at its thirty characters.
    std::vector<uint8_t> unterminated(33, 'A');
    // Gives the value code 3, so the refusal is due to the name; byte 30 stays 'A' where the
    // terminator belongs.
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
    // With cross-probing off, not sending counts as success, unlike the absent partner below,
    // which gives false.
    EXPECT_TRUE(topic.PokeNone());
    EXPECT_TRUE(topic.sent.empty());
    // Acknowledged but without effect: code 0 would have cleared the net, which keeps 4.
    EXPECT_TRUE(Receive("NET", "GND", 0));
    EXPECT_EQ(NetCode(), 4);
    // Back on, so that the failure below comes from the missing partner and not from the setting.
    GetConfigMgr()->m_bCrossProbe = 1;
    // An absent partner makes the poke false and leaves the local highlight.
    topic.partner = false;
    EXPECT_TRUE(tool.HighlightNet(gnd, 6, &topic));
    EXPECT_FALSE(topic.PokeNet(gnd, 6));
    EXPECT_EQ(NetCode(), 6);
}

// The schematic side in a child process: once it hears a "NET" poke it writes the poke's
// line to the parent and pokes U1 with code -1; on 'c' from the parent it pokes "NONE"; it
// ends on 'q' or after ten seconds.
[[noreturn]] void RunPartner(int fromParent, int toParent) {
    {
        // The inner block destroys the partner before _exit, which runs no destructors.
        test::TopicPartner partner("SCH", "PCB");
        const auto tell = [&](const std::string& line) {
            [[maybe_unused]] ssize_t written = ::write(toParent, line.data(), line.size());
        };
        // The received pokes stay in the list, so this flag keeps the first from being answered
        // again on every turn.
        bool answered = false;
        const int64_t deadline = plat::MonotonicMilliseconds() + 10000;
        while (plat::MonotonicMilliseconds() < deadline) {
            partner.Serve(5);
            if (!answered && !partner.received.empty()) {
                const test::ReceivedPoke& poke = partner.received.front();
                tell(poke.item + " " + poke.name + " " + std::to_string(poke.code) + "\n");
                // Lower case reports this poke and upper case the "NONE" poke, so the parent can
                // find 'y' and 'Y' separately in one collected string; "NET GND 3" contains
                // neither.
                tell(partner.PokeValue("COMPONENT", "U1", -1) ? "y" : "n");
                answered = true;
            }
            char command = 0;
            // Polls without blocking so that serving goes on; a closed pipe reads 0 bytes and is
            // not taken for a command.
            if (plat::WaitReadable(fromParent, 0) && ::read(fromParent, &command, 1) == 1) {
                if (command == 'q') {
                    break;
                }
                tell(partner.PokeNone() ? "Y" : "N");
            }
        }
    }
    ::_exit(0);
}

TEST_F(PcbHighlightTopicTest, AHighlightReachesAPartnerProcessAndItsPokesHighlightHere) {
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    // The child must never return into the test framework it inherited, hence the call that does
    // not return.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(toChild[1]);
        ::close(toParent[0]);
        RunPartner(toChild[0], toParent[1]);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    backend_.SetDescriptorWait(5);
    std::string told;
    // Serves the viewer's service until the condition holds, collecting what the child says.
    const auto serveUntil = [&](const std::function<bool()>& done) {
        const int64_t deadline = plat::MonotonicMilliseconds() + 5000;
        while (!done() && plat::MonotonicMilliseconds() < deadline) {
            // The child's pokes need this process to keep handling events; simply blocking on the
            // pipe would leave them unserved.
            backend_.WaitForEvents(plat::TheMessageQueue());
            char bytes[64];
            if (plat::WaitReadable(toParent[0], 0)) {
                const ssize_t got = ::read(toParent[0], bytes, sizeof bytes);
                if (got > 0) {
                    told.append(bytes, static_cast<size_t>(got));
                }
            }
        }
        // Asked once more, so a condition met in the last turn counts even if the time has run
        // out.
        return done();
    };
    TopicEntry* entry = app_->GetTopicMgr()->FindTopic(highlight::kPartnerTopic);
    // Highlighting before the partner has connected would send the poke to nobody, and the child
    // would have nothing to answer.
    ASSERT_TRUE(serveUntil([&] { return entry->client != 0; }));

    EXPECT_TRUE(HighlightTool().HighlightNet(gnd, 3, GetHighlightTopic()));
    ASSERT_TRUE(serveUntil([&] { return told.find('\n') != std::string::npos; }));
    // The child's 'y' may already follow the line, so only the text up to the newline is compared.
    EXPECT_EQ(told.substr(0, told.find('\n') + 1), "NET GND 3\n");
    const uint8_t current = HighlightTool::CurrentCode();
    // With a current code of 0 the next wait would pass on a component that was never highlighted.
    ASSERT_NE(current, 0);
    EXPECT_TRUE(serveUntil([&] { return ComponentCode() == current; }));
    // The child writes 'y' only after its poke has returned, which can be later than the highlight
    // seen above.
    EXPECT_TRUE(serveUntil([&] { return told.find('y') != std::string::npos; })) << told;

    ASSERT_EQ(::write(toChild[1], "c", 1), 1);
    EXPECT_TRUE(serveUntil([&] { return NetCode() == 0 && ComponentCode() == 0; }));
    EXPECT_TRUE(serveUntil([&] { return told.find('Y') != std::string::npos; })) << told;

    ASSERT_EQ(::write(toChild[1], "q", 1), 1);
    // The child is awaited before the pipes close, so its last write still finds a reader.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(toChild[1]);
    ::close(toParent[0]);
}

}  // namespace
