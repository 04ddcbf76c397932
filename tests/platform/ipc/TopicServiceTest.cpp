// The topic service between two services of one program, the second served on a thread of its
// own: pokes and their answers, refusals, time-outs, stale sockets and frames of strangers.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/TopicService.h"
#include "tests/platform/ipc/IpcTestSupport.h"

namespace {

// The result Partner gives to a poke. It differs from the 1 that accepts a connect and from a
// default reply, so a test can tell which answer came back.
constexpr uint32_t kTaken = 0x8000;

// A partner service "SCH" on its own thread that accepts every connect and takes every poke,
// noting what came.
class Partner {
public:
    // The service is created, served and destroyed on the serving thread. ServingThread's
    // constructor returns only after the set-up has run, so once a Partner exists its service has
    // been registered and a test can connect at once. The folder is captured by value because the
    // set-up runs on another thread.
    explicit Partner(const std::string& folder)
        : thread_(
              [this, folder](plat::PollSet& polls) {
                  service_ = std::make_unique<plat::TopicService>(&polls);
                  service_->Initialize(folder, [this](const plat::TopicTransaction& t) {
                      return Answer(t);
                  });
                  service_->RegisterService("SCH");
              },
              [this] { service_.reset(); }) {}

    // Returns a copy made under the lock, since the serving thread may be adding a poke meanwhile.
    std::vector<std::string> Pokes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pokes_;
    }

private:
    // Runs on the serving thread, hence the lock it shares with Pokes. A connect is accepted with
    // a result other than zero, and any type not listed gets the default reply.
    plat::TopicReply Answer(const plat::TopicTransaction& transaction) {
        std::lock_guard<std::mutex> lock(mutex_);
        switch (transaction.type) {
            case plat::kTopicConnect:
                return plat::TopicReply{1, {}};
            case plat::kTopicPoke:
                // Noted as topic/item:size, so 33 bytes poked to NET under MORVEL_HIGHLIGHT become
                // "MORVEL_HIGHLIGHT/NET:33".
                pokes_.push_back(std::string(transaction.topic) + "/" +
                                 std::string(transaction.item) + ":" +
                                 std::to_string(transaction.data.size()));
                return plat::TopicReply{kTaken, {}};
            default:
                return plat::TopicReply{};
        }
    }

    std::mutex mutex_;
    std::vector<std::string> pokes_;
    std::unique_ptr<plat::TopicService> service_;
    // Must stay the last member. Its constructor starts the thread that uses the members above,
    // and its destructor, which runs first, joins that thread while they still exist.
    test::ServingThread thread_;
};

// Handler for the services that only connect outward in these tests.
plat::TopicReply RefuseAll(const plat::TopicTransaction&) {
    return plat::TopicReply{};
}

TEST(TopicServiceTest, APokeReachesThePartnersTopicAndItsAnswerComesBack) {
    test::TempFolder folder;
    Partner partner(folder.Path());
    // With no poll set, nothing serves this service in the background; Connect and Transact wait
    // for their answers within the call.
    plat::TopicService service(nullptr);
    ASSERT_TRUE(service.Initialize(folder.Path(), RefuseAll));
    // The partner registered "SCH", so the lower-case name also checks that case does not matter.
    const plat::ConversationId conversation = service.Connect("sch", "MORVEL_HIGHLIGHT");
    ASSERT_NE(conversation, 0u);
    const std::vector<uint8_t> value(33, 'A');
    const std::optional<plat::TopicReply> reply =
        service.Transact(conversation, plat::kTopicPoke, "NET", value);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, kTaken);
    EXPECT_EQ(partner.Pokes(), std::vector<std::string>{"MORVEL_HIGHLIGHT/NET:33"});
    // An item name over 99 bytes is refused here, not cut.
    EXPECT_FALSE(service.Transact(conversation, plat::kTopicPoke, std::string(100, 'I'), value));
    // A refusal made before sending leaves the conversation open, unlike a time-out, which ends
    // it.
    EXPECT_TRUE(service.IsConnected(conversation));
}

TEST(TopicServiceTest, AConnectFindsNoSocketThatNobodyListensOnAndRemovesIt) {
    test::TempFolder folder;
    // A socket whose program ended without removing it.
    {
        // The socket is bound but never listens, and closing it leaves its file in the folder. A
        // connect to that file is then refused by the kernel, just as with a program that has
        // ended.
        plat::UniqueFd socket(::socket(AF_UNIX, SOCK_SEQPACKET, 0));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = folder / "SCH-99999.topics";
        // The copy stops one byte short of the zeroed array, so the path stays terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    plat::TopicService service(nullptr);
    ASSERT_TRUE(service.Initialize(folder.Path(), RefuseAll));
    EXPECT_EQ(service.Connect("SCH", "MORVEL_HIGHLIGHT"), 0u);
    struct stat info = {};
    // The lstat has to fail, which shows that Connect removed the file.
    EXPECT_NE(::lstat((folder / "SCH-99999.topics").c_str(), &info), 0);
}

TEST(TopicServiceTest, APartnerSilentPastTheTimeOutEndsTheConversation) {
    test::TempFolder folder;
    std::string problem;
    // Takes the connection and answers the connect, then nothing more.
    plat::UniqueFd listener = plat::ListenLocal(folder / "SCH-1.topics", &problem);
    ASSERT_TRUE(listener) << problem;
    plat::TopicService service(nullptr);
    ASSERT_TRUE(service.Initialize(folder.Path(), RefuseAll));
    std::atomic<bool> done{false};
    std::thread silent([&] {
        ASSERT_TRUE(plat::WaitReadable(listener.Get(), 2000));
        plat::UniqueFd peer = plat::AcceptLocal(listener.Get());
        ASSERT_TRUE(plat::WaitReadable(peer.Get(), 2000));
        uint8_t buffer[512];
        plat::ReceivedPacket packet;
        plat::ReceivePacket(peer.Get(), buffer, &packet);
        // The result 1, lowest byte first, accepts the connect, as Partner's answer does.
        const uint8_t accepted[4] = {1, 0, 0, 0};
        plat::TopicFrameView answer;
        answer.data = accepted;
        std::vector<uint8_t> bytes;
        plat::EncodeTopicFrame(answer, &bytes);
        plat::SendPacket(peer.Get(), bytes);
        // Keeps peer open until the test has measured the wait. If it closed sooner, Transact
        // could end because of the closed connection and not the time-out.
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const plat::ConversationId conversation = service.Connect("SCH", "T");
    ASSERT_NE(conversation, 0u);
    const int64_t before = plat::MonotonicMilliseconds();
    EXPECT_FALSE(service.Transact(conversation, plat::kTopicPoke, "NET", {}, 200));
    const int64_t waited = plat::MonotonicMilliseconds() - before;
    // The lower bound allows 10 ms of slack below the 200 asked for. The upper one leaves room for
    // a busy machine and still shows that the wait was bounded.
    EXPECT_GE(waited, 190);
    EXPECT_LT(waited, 1000);
    EXPECT_FALSE(service.IsConnected(conversation));
    // Must come before the join, since the thread loops until it sees this flag.
    done = true;
    silent.join();
}

TEST(TopicServiceTest, AForeignFrameClosesItsConnectionOnlyAndABadOneIsRefused) {
    test::TempFolder folder;
    Partner partner(folder.Path());
    plat::TopicService service(nullptr);
    ASSERT_TRUE(service.Initialize(folder.Path(), RefuseAll));
    const plat::ConversationId conversation = service.Connect("SCH", "T");
    ASSERT_NE(conversation, 0u);

    // Partner runs inside this process, so its socket file carries this process's own id, for
    // example SCH-4242.topics.
    plat::UniqueFd stranger = plat::ConnectLocal(folder / ("SCH-" + std::to_string(::getpid()) + ".topics"), 1000);
    ASSERT_TRUE(stranger);
    // A frame that announces a name past its end: refused, the connection stays.
    const uint8_t bad[] = {14, 0, 0, 0, 0x90, 0x40, 1, 0, 1, 90, 'T', 0, 0, 0};
    ASSERT_TRUE(plat::SendPacket(stranger.Get(), bad));
    ASSERT_TRUE(plat::WaitReadable(stranger.Get(), 2000));
    uint8_t buffer[64];
    plat::ReceivedPacket packet;
    ASSERT_EQ(plat::ReceivePacket(stranger.Get(), buffer, &packet), plat::Received::Packet);
    plat::TopicFrameView answer;
    // The span covers only the bytes received. Decoding all 64 bytes of the buffer would fail,
    // because the announced length must equal the size of the packet.
    ASSERT_EQ(plat::DecodeTopicFrame(std::span<const uint8_t>(buffer, packet.size), &answer),
              plat::FrameCheck::Good);
    EXPECT_EQ(answer.type, plat::kTopicAnswer);
    // The result's lowest byte is 0, a refusal, where an accepted connect carries 1.
    EXPECT_EQ(answer.data[0], 0);
    // No frame at all: the connection is closed.
    const uint8_t foreign[] = {'G', 'E', 'T', ' ', '/'};
    ASSERT_TRUE(plat::SendPacket(stranger.Get(), foreign));
    ASSERT_TRUE(plat::WaitReadable(stranger.Get(), 2000));
    EXPECT_EQ(plat::ReceivePacket(stranger.Get(), buffer, &packet), plat::Received::Closed);

    // The conversation opened before the stranger came has its own connection and must still work.
    // The poke also shows that empty data is allowed.
    const std::optional<plat::TopicReply> reply =
        service.Transact(conversation, plat::kTopicPoke, "NET", {});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, kTaken);
}

}  // namespace
