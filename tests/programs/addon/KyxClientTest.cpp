// The add-on client: kyxcall's texts, the client against a channel served in this process, and
// the C example forked as a program of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "cmn/addon/KyxRecords.h"
#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/system/Process.h"
#include "programs/addon/KyxCallText.h"
#include "programs/addon/KyxClientCore.h"
#include "tests/cmn/addon/AddonTestSupport.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedTempConfig.h"

// Tests the add-on client at three levels: the texts that kyxcall reads and prints, the client's
// calls over a channel, and whole programs judged by exit code and output. The fixture's channel
// answers only while its poll set is polled, so each test that uses it polls during the client's
// wait, either between looks at a child process or on a second thread. The kyxcall tests need no
// real viewer; they put sockets named like a viewer's into a temporary runtime folder.
extern char** environ;

namespace {

TEST(KyxCallTextTest, ParametersAreAnInt32AZeroEndedTextOrHexBytes) {
    std::string problem;
    // A plain number becomes four bytes, low byte first, so 5 gives 5, 0, 0, 0 and -1 gives four
    // times 0xFF. The "s:" form adds a closing zero, which is why empty text still yields one
    // byte; the "x:" form adds nothing.
    const struct {
        const char* text;
        int32_t id;
        std::vector<uint8_t> bytes;
    } good[] = {
        {"31=5", 31, {5, 0, 0, 0}},
        {"31=-1", 31, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"32=s:GND", 32, {'G', 'N', 'D', 0}},
        {"33=x:00aB", 33, {0x00, 0xAB}},
        {"15=s:", 15, {0}},
    };
    for (const auto& g : good) {
        const std::optional<KyxCallParameter> parameter = ParseKyxParameter(g.text, &problem);
        ASSERT_TRUE(parameter) << g.text << ": " << problem;
        EXPECT_EQ(parameter->id, g.id) << g.text;
        EXPECT_EQ(parameter->bytes, g.bytes) << g.text;
    }
    // In turn: no equals sign, an id that is no number, a value above the int32 maximum of
    // 2147483647, an odd count of hex digits, letters that are not hex, and a word without a
    // prefix.
    for (const char* bad : {"31", "a=5", "31=5000000000", "31=x:abc", "31=x:zz", "31=five"}) {
        EXPECT_FALSE(ParseKyxParameter(bad, &problem)) << bad;
    }
}

TEST(KyxCallTextTest, AnswersPrintKnownRecordsFieldByFieldAndOtherValuesAsTheyWereWritten) {
    const KyxRecordLayout& net = KyxLayout(KyxRecord::Net);
    // Starts as all zeros, so the fields not set below hold zero and the name is followed by its
    // closing zero.
    std::vector<uint8_t> record(static_cast<size_t>(net.size), 0);
    KyxPutInt(record, net, "net id", 5);
    KyxPutText(record, net, "name", "GND");
    ParameterBlock answer;
    answer.Add(27, record.data(), static_cast<int32_t>(record.size()));
    // The length of 5 counts T, O, P, the quote and the closing zero. The printed form drops the
    // zero and escapes the quote.
    answer.Add(22, "TOP\"", 5);
    const uint8_t raw[3] = {1, 2, 255};
    // These three bytes have no closing zero and are not the size of an int32, so they come out as
    // hex.
    answer.Add(40, raw, 3);
    const int32_t result = 0;
    answer.Add(53, &result, 4);
    const std::string printed = FormatKyxAnswer(answer);
    EXPECT_NE(printed.find("  27 = net record\n      net id = 5\n      name = \"GND\"\n"),
              std::string::npos)
        << printed;
    // The values are printed in the order they were added, not by id: 22, 40, 53 after the record
    // under 27.
    EXPECT_NE(printed.find("  22 = s:\"TOP\\\"\"\n  40 = x:0102ff\n  53 = 0\n"), std::string::npos)
        << printed;
}

TEST(KyxCallTextTest, AHighlightValueIs33BytesWithTheNameCutTo30Characters) {
    const std::vector<uint8_t> value = KyxHighlightValue(std::string(40, 'N'), -1);
    // 30 characters of name, a closing zero at index 30, and two bytes for the number: 30 + 1 + 2
    // = 33. The -1 fills those last two with 0xFF.
    ASSERT_EQ(value.size(), 33u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(value.data())), std::string(30, 'N'));
    EXPECT_EQ(value[30], 0);
    EXPECT_EQ(value[31], 0xFF);
    EXPECT_EQ(value[32], 0xFF);
    const std::vector<uint8_t> open = KyxOpenRequest("board.pcb");
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::OpenRequest);
    EXPECT_EQ(KyxGetInt(open, layout, "client version"), 18000);
    EXPECT_EQ(KyxGetText(open, layout, "path"), "board.pcb");
}

// The registry's channel under the program's name in the test's runtime folder.
class KyxClientTest : public testing::Test {
protected:
    void SetUp() override {
        design_.netMgr = &nets_;
        ASSERT_TRUE(TheMmfMgr().Register(&topic_));
        // Hands what arrives on the channel to the registry in this same process, where the topic
        // was registered just before.
        channel_.SetDeliver([](uint32_t operation, plat::BlockHandle handle) {
            return TheMmfMgr().OnAppMessage(operation, handle);
        });
        std::string problem;
        // Started last, so that a client connecting at once finds both the topic and the delivery
        // function in place.
        ASSERT_TRUE(channel_.Start("brasca", &problem)) << problem;
    }
    void TearDown() override {
        // The channel stops first, so that no message can be delivered to a topic already
        // unregistered.
        channel_.Stop();
        TheMmfMgr().Unregister(&topic_);
        // Members are destroyed in reverse order, nets_ before design_, so the design must let go
        // of the pointer here or it would dangle.
        design_.netMgr = nullptr;
    }
    // Declared first and so destroyed last: the folders outlive the channel that has its socket in
    // them.
    test::ScopedTempConfig folders_;
    // A design without nets for the calls to look in.
    Design design_;
    NetMgr nets_;
    test::ScopedCurrentContext context_{nullptr, nullptr, &design_};
    test::TestKyxTopic topic_;
    plat::PollSet polls_;
    // Holds on to polls_, so it must be declared after it.
    MmfChannel channel_{polls_};
};

TEST_F(KyxClientTest, TheCExampleForkedAsAProgramFindsTheNewestViewerAndCalls) {
    const std::filesystem::path out = folders_.Folder("run") / "out.txt";
    std::vector<std::string> argv = {KYX_EXAMPLE_PROGRAM};
    // posix_spawn takes writable, null-ended pointers. These point into the strings of argv, which
    // must not change until the spawn is done.
    std::vector<char*> args = {argv[0].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output; sending it to a file lets the test compare the
    // printed line afterwards.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    const int64_t deadline = plat::MonotonicMilliseconds() + 10000;
    // WNOHANG keeps this wait from blocking. The child waits for answers that only the PollOnce
    // below can give, so a blocking wait would leave both sides stuck.
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        if (plat::MonotonicMilliseconds() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "the example did not end";
        }
        polls_.PollOnce(10);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(test::ReadFileText(out), "status -1, result 32217, 1 parameters\n");
    // Its block was detached and closed as it went.
    polls_.PollOnce(50);
    // The poll just before lets the channel notice that the child's connection has ended; only
    // then can the mapping count and the open handles be expected at zero.
    EXPECT_EQ(TheMmfMgr().FindByName("MORVEL_KYX")->mapping, 0);
    EXPECT_EQ(plat::OpenBlockHandleCount(), 0u);
}

TEST_F(KyxClientTest, TheClientInThisProcessAttachesCallsAndSeesWhatTheViewerRefuses) {
    // The client waits for its answers; the channel is served on a thread of its own meanwhile.
    std::atomic<bool> stop{false};
    // From here until the join, polling belongs to this thread alone. Its 10 ms limit lets it see
    // the stop flag soon even when nothing arrives.
    std::thread server([&] {
        while (!stop) {
            polls_.PollOnce(10);
        }
    });
    KyxClient client;
    client.SetTimeout(5000);
    std::string problem;
    ASSERT_TRUE(client.Open("brasca", 0, &problem)) << problem;
    // An unknown endpoint name fails the attach, though the connection itself was opened.
    EXPECT_EQ(client.Attach("NOBODY"), MmfMgr::kNoEndpoint);
    // The viewer's name must not be able to lead to another folder.
    EXPECT_FALSE(client.Open("../brasca", 0, &problem));
    // The channel is served by this very process, so its own id is the one to ask for.
    ASSERT_TRUE(client.Open("brasca", ::getpid(), &problem)) << problem;
    ASSERT_EQ(client.Attach(), KyxClient::kDone);
    ParameterBlock arguments;
    const int32_t id = 1;
    arguments.Add(31, &id, 4);
    ParameterBlock answer;
    ASSERT_EQ(client.Call("KYX_TGetNextNet", arguments, &answer), KyxClient::kDone);
    int32_t result = 0;
    // kDone from Call only says that the exchange went through; the called function's own result
    // comes back separately as parameter 53.
    EXPECT_EQ(answer.GetById(53, &result, 4), 0);
    EXPECT_EQ(result, 32145);
    EXPECT_EQ(client.Detach(), KyxClient::kDone);
    client.Close();
    // Set only after Detach and Close, because Detach still needs the channel to be served.
    stop = true;
    server.join();
}

TEST(KyxCallLineTest, AProcessIdThatIsNotWholeOrOutOfRangeIsAUsageError) {
    test::ScopedTempConfig folders;
    // Trailing letters, two values above 2147483647, zero and a negative number, then a sign, a
    // leading space and empty text, which a lenient number parser could let through. Each must end
    // with exit code 2.
    for (const char* pid : {"12abc", "99999999999", "2147483648", "0", "-5", "+5", " 5", ""}) {
        std::string printed;
        EXPECT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "--pid", pid, "KYX_TGetDesignInfo"},
                                            4096, printed, true),
                  2)
            << pid;
        EXPECT_NE(printed.find("is no process id"), std::string::npos) << pid << ": " << printed;
    }
    // A whole number in range is taken: no such viewer runs.
    std::string printed;
    // The largest int32 passes the check, so the failure is now exit code 1, for a viewer not
    // found, and not 2 for wrong usage.
    EXPECT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "--pid", "2147483647",
                                         "KYX_TGetDesignInfo"},
                                        4096, printed, true),
              1)
        << printed;
}

// A socket bound and listening with no room for a waiting connection, as a viewer at its
// connection limit or out of descriptors leaves it once its queue is full.
plat::UniqueFd FullListener(const std::string& path, plat::UniqueFd& waiting) {
    plat::UniqueFd listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; as the address was zeroed, the path stays
    // zero-ended.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.Get(), 0) != 0) {
        return plat::UniqueFd();
    }
    // On Linux a backlog of 0 still queues one connection. This one takes that place and is never
    // accepted, so the next finds the queue full. The caller owns it and keeps it open during the
    // test.
    waiting = plat::ConnectLocal(path, 1000);
    return listener;
}

// A viewer that runs but takes no connection was said not to run, and one that closed the
// connection unanswered (out of descriptors) to have refused the attach with status 0.
TEST(KyxCallLineTest, AViewerThatRunsButTakesNoConnectionWasSaidNotToRun) {
    test::ScopedTempConfig folders;
    const std::filesystem::path runtime = folders.RuntimeFolder() / "zentor";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    plat::UniqueFd waiting;
    // The file name carries program and process id, which is how "brasca-7.kyx" turns up in the
    // message as brasca, process 7.
    const plat::UniqueFd full = FullListener((runtime / "brasca-7.kyx").string(), waiting);
    ASSERT_TRUE(full && waiting);
    std::string printed;
    EXPECT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "KYX_TGetDesignInfo"}, 4096, printed,
                                        true),
              1);
    EXPECT_NE(printed.find("brasca (process 7) runs but takes no connection now"),
              std::string::npos)
        << printed;

    // A viewer out of descriptors takes each waiting connection and closes it at once.
    std::string problem;
    const plat::UniqueFd closing = plat::ListenLocal((runtime / "selvane-8.kyx").string(), &problem);
    ASSERT_TRUE(closing) << problem;
    std::atomic<bool> stop{false};
    std::thread refuser([&] {
        while (!stop) {
            if (plat::WaitReadable(closing.Get(), 10)) {
                // The accepted descriptor is not kept, so it is closed at the end of the
                // statement, before anything is read or answered.
                plat::AcceptLocal(closing.Get());
            }
        }
    });
    // The viewer is named because the full brasca socket is still in the same folder.
    EXPECT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "--viewer", "selvane",
                                         "KYX_TGetDesignInfo"},
                                        4096, printed, true),
              1);
    EXPECT_NE(printed.find("closed the connection without answering"), std::string::npos)
        << printed;
    // Stopped only once kyxcall has ended, since its connection has to be taken and closed while
    // it runs.
    stop = true;
    refuser.join();
}

TEST(KyxClientLibraryTest, ProgramsRecordTheVersionedLibraryName) {
    // binutils
    std::string printed;
    ASSERT_EQ(plat::RunProgramForOutput({"readelf", "-d", KYX_EXAMPLE_PROGRAM}, 1 << 20, printed),
              0);
    // The loader looks for the name recorded here, so the major version has to be part of it.
    EXPECT_NE(printed.find("Shared library: [libKyxClient.so.1]"), std::string::npos) << printed;
}

}  // namespace
