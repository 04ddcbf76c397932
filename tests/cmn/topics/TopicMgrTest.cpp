// The cross-probing service: the topic base, what the manager answers the transactions of
// other programs, and two viewers' services in two processes poking each other.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cmn/topics/TopicMgr.h"
#include "cmn/topics/TopicObj.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/TopicService.h"
#include "tests/platform/ipc/IpcTestSupport.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

constexpr const char* kHighlight = "MORVEL_HIGHLIGHT";

// A topic that notes what it is poked with and can refuse, so a test sees both whether a poke
// arrived and what was answered.
class RecordingTopic : public TopicObj {
public:
    RecordingTopic(const char* partner) { SetNames(kHighlight, partner); }
    bool Poke(const char* item, const uint8_t* data, int32_t size) override {
        // Noted before the answer is decided, so refused pokes appear as well. Only the size of
        // the data is kept: 33 bytes for "NET" give "NET:33".
        pokes.push_back(std::string(item) + ":" + std::to_string(size));
        return std::string(item) != "REFUSED";
    }
    bool Request(const char* item, std::vector<uint8_t>* data) override { return false; }
    std::vector<std::string> pokes;
};

plat::TopicTransaction Connect(std::string_view topic, std::string_view service) {
    plat::TopicTransaction transaction;
    transaction.type = plat::kTopicConnect;
    transaction.topic = topic;
    // In a connect transaction the item field carries the name of the service asked for.
    transaction.item = service;
    return transaction;
}

TEST(TopicObjTest, NamesAndClientItemsAreKeptAsTheTopicWasGivenThem) {
    RecordingTopic topic("SCH");
    char buffer[8];
    // The buffer holds 8 bytes, so the name is cut to 7 characters and a terminating zero. The
    // result counts the characters copied, not the length of the full name.
    EXPECT_EQ(topic.GetName(buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "MORVEL_");
    EXPECT_EQ(topic.GetPartnerService(buffer, sizeof buffer), 3);
    // "net" repeats "NET" in another case. Adding it succeeds but stores nothing new, so five
    // calls leave four items in their order of adding.
    for (const char* item : {"COMPONENT", "NET", "net", "NONE", "PART"}) {
        EXPECT_TRUE(topic.AddClientItem(item));
    }
    std::vector<std::string> items;
    // NextClientItem takes no position, so the topic keeps it: two walks over one topic at the
    // same time would disturb each other.
    for (const char* item = topic.FirstClientItem(); item != nullptr; item = topic.NextClientItem()) {
        items.push_back(item);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"COMPONENT", "NET", "NONE", "PART"}));
    // Items asked for as a client are kept apart from those served.
    EXPECT_FALSE(topic.HasServedItem("NET"));

    test::AssertRecorder recorder;
    EXPECT_FALSE(topic.SetNames("", "SCH"));
    EXPECT_FALSE(topic.AddClientItem(""));
    EXPECT_EQ(topic.GetName(nullptr, 4), 0);
    // One assertion from each of the three refused calls; the good calls before the recorder are
    // not counted.
    EXPECT_EQ(recorder.Count(), 3u);
}

class TopicMgrTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager_.Init("PCB")) << manager_.Problem();
        ASSERT_TRUE(manager_.AddTopic(&topic_));
    }
    void TearDown() override {
        // Both steps are needed before the members go. topic_ is declared after manager_ and so
        // destroyed first; without RemoveTopic the manager would still hold a pointer to it.
        manager_.UnregisterService();
        manager_.RemoveTopic(&topic_);
    }
    // First of the members, so the temporary folders exist before the manager is made and remain
    // until it is gone. The tests below put partners' sockets in the runtime folder.
    test::ScopedTempConfig folders_;
    // The manager is built on this set and does its work when it is polled, so it must outlive the
    // manager.
    plat::PollSet polls_;
    TopicMgr manager_{polls_};
    RecordingTopic topic_{"SCH"};
};

TEST_F(TopicMgrTest, AConnectIsTakenForAKnownTopicOfThisServiceOrOfNoneNamed) {
    // Topic and service are compared without regard to case. An empty service means any service,
    // but an empty topic is refused.
    const struct {
        const char* topic;
        const char* service;
        bool accepted;
    } cases[] = {
        {kHighlight, "PCB", true},  {"morvel_highlight", "pcb", true}, {kHighlight, "", true},
        {kHighlight, "SCH", false}, {"", "", false},                   {"OTHER", "PCB", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager_.DdeCallback(Connect(c.topic, c.service)).result != 0, c.accepted)
            << c.topic << " of " << c.service;
    }
    plat::TopicTransaction own = Connect(kHighlight, "PCB");
    // The names are those of the first accepted case, so the refusal can come only from
    // sameInstance: the service does not converse with itself.
    own.sameInstance = true;
    EXPECT_EQ(manager_.DdeCallback(own).result, 0u);
}

TEST_F(TopicMgrTest, PokesReachTheTopicAdviseLoopsAndRequestsAreRefused) {
    const uint8_t value[33] = {'G', 'N', 'D'};
    plat::TopicTransaction poke;
    poke.type = plat::kTopicPoke;
    poke.topic = kHighlight;
    poke.item = "NET";
    // The whole array is passed, 33 bytes, not just the three letters at its start.
    poke.data = value;
    EXPECT_EQ(manager_.DdeCallback(poke).result, TopicMgr::kAcknowledged);
    poke.item = "REFUSED";
    EXPECT_EQ(manager_.DdeCallback(poke).result, 0u);
    // The refused poke is listed too, so its result of 0 is the topic's own answer and not a
    // failed lookup.
    EXPECT_EQ(topic_.pokes, (std::vector<std::string>{"NET:33", "REFUSED:33"}));

    plat::TopicTransaction advise = poke;
    advise.type = plat::kTopicAdviseStart;
    advise.item = "NET";
    EXPECT_EQ(manager_.DdeCallback(advise).result, 0u);
    plat::TopicTransaction request = advise;
    request.type = plat::kTopicRequest;
    EXPECT_TRUE(manager_.DdeCallback(request).data.empty());
}

TEST_F(TopicMgrTest, ATopicNameTakenInAnotherCaseIsRefusedAndAPokeWithoutPartnerIsFalse) {
    RecordingTopic twin("SCH");
    // The constructor sets the usual name, so the twin is renamed to the same letters in lower
    // case.
    twin.SetNames("morvel_highlight", "SCH");
    EXPECT_FALSE(manager_.AddTopic(&twin));
    // No SCH runs: no conversation, so nothing is sent.
    manager_.RegisterService();
    // A client of 0 stands for no conversation with the partner.
    EXPECT_EQ(manager_.FindTopic(kHighlight)->client, 0u);
    const uint8_t value[33] = {};
    EXPECT_FALSE(manager_.Poke(kHighlight, "NET", value, sizeof value));
}

// The schematic side in a child process: it registers "SCH", writes each poke it takes to the
// pipe, pokes "NET" back when the parent writes 'g', and ends when the parent writes 'q' or
// after ten seconds.
[[noreturn]] void RunPartner(int fromParent, int toParent) {
    // Its own set: the parent's, copied by the fork, has the parent's descriptors in it and must
    // not be polled here.
    plat::PollSet polls;
    RecordingTopic topic("PCB");
    bool quit = false;
    {
        // In a block of its own, because _exit runs no destructors. It is used so that the child
        // leaves without running the exit handlers of the test program it was forked from.
        TopicMgr manager(polls);
        manager.Init("SCH");
        manager.AddTopic(&topic);
        manager.RegisterService();
        polls.WatchReadable(fromParent, [&] {
            char command = 0;
            // A read that returns nothing means that the parent closed its end, which stops the
            // child just as 'q' does. Any other byte asks for a poke.
            if (::read(fromParent, &command, 1) != 1 || command == 'q') {
                quit = true;
                return;
            }
            const uint8_t value[33] = {'U', '1'};
            // The answer, 'y' or 'n', goes down the same pipe as the lines for received pokes, so
            // a reader may find them in either order.
            const char answer = manager.Poke(kHighlight, "NET", value, sizeof value) ? 'y' : 'n';
            [[maybe_unused]] ssize_t written = ::write(toParent, &answer, 1);
        });
        const int64_t deadline = plat::MonotonicMilliseconds() + 10000;
        // How many pokes have been passed on already. One round of polling may bring several, so
        // the loop below catches up from here.
        size_t told = 0;
        while (!quit && plat::MonotonicMilliseconds() < deadline) {
            // A short wait, so that the quit flag and the deadline are looked at about fifty times
            // a second.
            polls.PollOnce(20);
            for (; told < topic.pokes.size(); ++told) {
                const std::string line = topic.pokes[told] + "\n";
                [[maybe_unused]] ssize_t written = ::write(toParent, line.data(), line.size());
            }
        }
        manager.UnregisterService();
        manager.RemoveTopic(&topic);
    }
    ::_exit(0);
}

// Reads what the child wrote, serving the parent's own service meanwhile, until the text holds
// each of the parts or the time is up.
std::string ReadChild(int fd, plat::PollSet& polls, const std::vector<std::string>& parts) {
    std::string text;
    auto complete = [&] {
        for (const std::string& part : parts) {
            if (text.find(part) == std::string::npos) {
                return false;
            }
        }
        return true;
    };
    const int64_t deadline = plat::MonotonicMilliseconds() + 5000;
    while (plat::MonotonicMilliseconds() < deadline && !complete()) {
        // Without this the parent's service would stand still while it waits, and a poke from the
        // child would get no answer.
        polls.PollOnce(10);
        char bytes[64];
        // Asked with no waiting time, so the read below does not block and the polling goes on.
        if (plat::WaitReadable(fd, 0)) {
            const ssize_t got = ::read(fd, bytes, sizeof bytes);
            if (got <= 0) {
                break;
            }
            text.append(bytes, static_cast<size_t>(got));
        }
    }
    return text;
}

TEST_F(TopicMgrTest, APartnerStartedLaterIsFoundPokesCrossAndOneThatDiesIsFalseAtOnce) {
    // Registered before the partner exists, so the connection has to come from the partner's later
    // start.
    manager_.RegisterService();
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Each process closes the pipe ends it does not use; a child keeping its own copy of the write
    // end would not see the end of file when the parent goes. RunPartner does not return, so the
    // child does not go on with the test.
    if (child == 0) {
        ::close(toChild[1]);
        ::close(toParent[0]);
        RunPartner(toChild[0], toParent[1]);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    // The partner's registration makes this side connect back.
    const int64_t deadline = plat::MonotonicMilliseconds() + 5000;
    // The connection is made while polling, so merely sleeping here would leave client at 0.
    while (manager_.FindTopic(kHighlight)->client == 0 && plat::MonotonicMilliseconds() < deadline) {
        polls_.PollOnce(10);
    }
    ASSERT_NE(manager_.FindTopic(kHighlight)->client, 0u);

    uint8_t value[33] = {'G', 'N', 'D'};
    EXPECT_TRUE(manager_.Poke(kHighlight, "NET", value, sizeof value));
    // Waits for the end of the line, so the comparison cannot catch half of it.
    EXPECT_EQ(ReadChild(toParent[0], polls_, {"\n"}), "NET:33\n");

    // Both poke at once; each serves the other while it waits.
    ASSERT_EQ(::write(toChild[1], "g", 1), 1);
    const int64_t before = plat::MonotonicMilliseconds();
    // The child has been told to poke as well. If either side waited for its answer without
    // serving the other, both would be stuck until their time ran out.
    EXPECT_TRUE(manager_.Poke(kHighlight, "COMPONENT", value, sizeof value));
    EXPECT_LT(plat::MonotonicMilliseconds() - before, 1000);
    // The child's line and its poke's answer, in whichever order they came.
    const std::string told = ReadChild(toParent[0], polls_, {"COMPONENT:33\n", "y"});
    EXPECT_NE(told.find('y'), std::string::npos) << told;
    // The length check excludes anything extra without fixing the order: "COMPONENT:33", its line
    // end and the 'y' make 14 characters.
    EXPECT_EQ(told.size(), std::string("COMPONENT:33\ny").size()) << told;
    EXPECT_EQ(topic_.pokes, std::vector<std::string>{"NET:33"});

    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that the process is gone and its sockets are closed before
    // the next poke.
    int status = 0;
    ::waitpid(child, &status, 0);
    const int64_t after = plat::MonotonicMilliseconds();
    EXPECT_FALSE(manager_.Poke(kHighlight, "NET", value, sizeof value));
    // The loss is noticed from the closed connection, well before the 1000 ms allowed to a partner
    // that does not answer.
    EXPECT_LT(plat::MonotonicMilliseconds() - after, 200);
    ::close(toChild[1]);
    ::close(toParent[0]);
}

TEST_F(TopicMgrTest, APartnerBusyWhenItStartedIsFoundAtTheNextPokeEachWay) {
    manager_.RegisterService();
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(toChild[1]);
        ::close(toParent[0]);
        RunPartner(toChild[0], toParent[1]);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    // This side serves nothing while the partner starts: its connect and its registration
    // find nobody answering.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // Nothing was polled since the partner started, so this side has not connected to it yet.
    EXPECT_EQ(manager_.FindTopic(kHighlight)->client, 0u);
    uint8_t value[33] = {'G', 'N', 'D'};
    // The poke looks for the partner itself: with no conversation open it first connects, then
    // sends.
    EXPECT_TRUE(manager_.Poke(kHighlight, "NET", value, sizeof value));
    EXPECT_EQ(ReadChild(toParent[0], polls_, {"NET:33\n"}), "NET:33\n");
    // And the partner finds this side when it pokes.
    ASSERT_EQ(::write(toChild[1], "g", 1), 1);
    // The partner's poke is answered by the polling inside ReadChild. Its 'y' shows that the
    // partner connected and was acknowledged, and the list below that the poke arrived once.
    EXPECT_EQ(ReadChild(toParent[0], polls_, {"y"}), "y");
    EXPECT_EQ(topic_.pokes, std::vector<std::string>{"NET:33"});
    // Ends the partner in the regular way, with its service unregistered, unlike the kill in the
    // test before.
    ASSERT_EQ(::write(toChild[1], "q", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(toChild[1]);
    ::close(toParent[0]);
}

TEST_F(TopicMgrTest, APartnerThatRunsButDoesNotAnswerIsToldOnceAndLeftAloneAWhile) {
    std::vector<std::string> told;
    // Collects the messages meant for the user, so both their wording and their number can be
    // checked.
    manager_.SetTell([&](const std::string& text) { told.push_back(text); });
    manager_.RegisterService();
    // A partner's socket whose program takes no connection.
    std::string problem;
    // The name begins with the partner's service, so it is taken for a running SCH. The socket
    // listens, but nothing here accepts from it or answers.
    const plat::UniqueFd silent = plat::ListenLocal(
        (folders_.RuntimeFolder() / "zentor" / "SCH-1.topics").string(), &problem);
    ASSERT_TRUE(silent.Valid()) << problem;
    const uint8_t value[33] = {};
    EXPECT_FALSE(manager_.Poke(kHighlight, "NET", value, sizeof value));
    // It took nothing and answered nothing: it was said not to take the topic.
    EXPECT_EQ(told, std::vector<std::string>{"no cross-probing: SCH runs but did not answer "
                                             "within 1000 ms (it is stopped or busy)"});
    const int64_t before = plat::MonotonicMilliseconds();
    EXPECT_FALSE(manager_.Poke(kHighlight, "NET", value, sizeof value));
    // The first poke had to wait out the partner's time. The second must give up at once and stay
    // silent, or a user would be held up again at each poke.
    EXPECT_LT(plat::MonotonicMilliseconds() - before, 200);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(TopicMgrTest, APartnerThatRefusesTheTopicIsSaidToRefuseIt) {
    std::vector<std::string> told;
    manager_.SetTell([&](const std::string& text) { told.push_back(text); });
    // Declared outside the thread, because one of its functions makes the service and the other
    // destroys it.
    std::unique_ptr<plat::TopicService> partner;
    {
        // The partner needs a thread of its own: Poke holds this one until it is answered, so
        // nobody here could serve the other side.
        test::ServingThread thread(
            [&](plat::PollSet& polls) {
                partner = std::make_unique<plat::TopicService>(&polls);
                // Answers each transaction with an empty reply, which to a connect means refusal.
                partner->Initialize((folders_.RuntimeFolder() / "zentor").string(),
                                    [](const plat::TopicTransaction&) { return plat::TopicReply{}; });
                partner->RegisterService("SCH");
            },
            [&] { partner.reset(); });
        const uint8_t value[33] = {};
        EXPECT_FALSE(manager_.Poke(kHighlight, "NET", value, sizeof value));
    }
    // A different message from the one for a silent partner: here an answer came, and it was no.
    EXPECT_EQ(told, std::vector<std::string>{
                        "no cross-probing: SCH runs but did not take the topic MORVEL_HIGHLIGHT"});
}

// A registration connected to every other viewer's socket, partner or not, and waited up to a
// second for each to answer. Now only the partner service hears of it, and nobody is waited
// for: another board viewer that takes nothing costs nothing.
TEST_F(TopicMgrTest, ARegistrationWaitedForEveryOtherViewer) {
    std::string problem;
    // The name is that of another viewer of this manager's own service, PCB, while the topic's
    // partner is SCH.
    const plat::UniqueFd otherBoard = plat::ListenLocal(
        (folders_.RuntimeFolder() / "zentor" / "PCB-1.topics").string(), &problem);
    ASSERT_TRUE(otherBoard.Valid()) << problem;
    const int64_t before = plat::MonotonicMilliseconds();
    manager_.RegisterService();
    // Half the 1000 ms that a partner is given to answer, so waiting once for the silent socket
    // would already fail.
    EXPECT_LT(plat::MonotonicMilliseconds() - before, 500);
    // Not a partner: no connection of this one waits on its socket.
    EXPECT_FALSE(plat::WaitReadable(otherBoard.Get(), 0));
}

}  // namespace
