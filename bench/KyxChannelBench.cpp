// Add-on channel benchmark, two processes: a server process holds the generated board of
// 10^5 objects with the board's add-on topic on the real channel, a plain sequenced-packet
// echo (16 bytes in, 8 out) and a topic service; the client process measures, round by round
// side by side, the plain round trip, KYX_TGetDesignInfo, an unregistered name and topic pokes.
// Then the parameter block on its own: five 1 KB parameters parsed and serialized. One line
// per figure with its goal, and a digest of the answers.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Pcb/addon/PcbKyxObj.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/AssertionTally.h"
#include "bench/BenchSupport.h"
#include "bench/BoardGenerator.h"
#include "bench/BoardTools.h"
#include "bench/HeapCounter.h"
#include "bench/KyxServeLoop.h"
#include "cmn/addon/MmfChannel.h"
#include "cmn/addon/MmfMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/topics/TopicMgr.h"
#include "cmn/topics/TopicObj.h"
#include "gen/ParameterBlock.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/TopicService.h"
#include "programs/addon/KyxClientCore.h"

namespace {

// main forks first: the child runs Serve and never returns from it, while the parent connects to
// the sockets in the shared folder and does the timing. One pipe tells the parent that the server
// is ready, and closing the other tells the server to stop. The best round of each kind of call is
// kept, and three of the kinds are judged as a share of the plain round trip. The child's exit
// status is checked at the end, so trouble on the server side also counts in the result.
constexpr int32_t kCallsPerRound = 20000;
// Must divide kCallsPerRound: 20000 / 500 gives 40 runs of each kind per round. A remainder would
// be dropped from the calls made, while the rate is still worked out from the full 20000.
constexpr int32_t kCallsPerRun = 500;
constexpr int32_t kRounds = 5;
constexpr const char* kTopic = "MORVEL_HIGHLIGHT";

// Does no work of its own, so a poke's time is that of the transport. It accepts only values of
// exactly 33 bytes, the size of the client's value, and the two must change together.
class TakingTopic : public TopicObj {
public:
    TakingTopic() { SetNames(kTopic, "PCB"); }
    bool Poke(const char*, const uint8_t*, int32_t size) override { return size == 33; }
    bool Request(const char*, std::vector<uint8_t>*) override { return false; }
};

// The server process: serves until the control pipe closes.
[[noreturn]] void Serve(const std::string& folder, int ready, int control) {
    const auto resources = boardgen::LoadBoardResourcesFor("kyx_channel_bench");
    boardgen::Options options;
    options.objects = 100000;
    std::string error;
    const auto board = resources ? boardgen::GeneratedBoard::Make(options, &error) : nullptr;
    // _exit leaves without running the exit handlers inherited from the parent. The ready pipe
    // then closes with nothing written to it, which is how the parent learns of the failure.
    if (board == nullptr) {
        std::fprintf(stderr, "kyx_channel_bench: %s\n", error.c_str());
        ::_exit(1);
    }
    CurrentDesign = &board->Design();
    plat::PollSet polls;
    PcbKyxObj topic;
    topic.Init();
    TheMmfMgr().Register(&topic);
    MmfChannel channel(polls);
    // The handler is set before the channel starts, so the first message already finds it.
    channel.SetDeliver([](uint32_t operation, plat::BlockHandle handle) {
        return TheMmfMgr().OnAppMessage(operation, handle);
    });
    std::string problem;
    if (!channel.StartAt(folder + "/brasca-1.kyx", &problem)) {
        std::fprintf(stderr, "kyx_channel_bench: %s\n", problem.c_str());
        ::_exit(1);
    }
    // The plain round trip: the same socket kind, a 16-byte request, an 8-byte answer.
    plat::UniqueFd echo = plat::ListenLocal(folder + "/echo.kyx", &problem);
    // Keeps the accepted connections open: a UniqueFd closes its descriptor when destroyed, so a
    // peer left in the loop body would be closed at once.
    std::vector<plat::UniqueFd> echoPeers;
    polls.WatchReadable(echo.Get(), [&] {
        while (plat::UniqueFd peer = plat::AcceptLocal(echo.Get())) {
            // The number is read before peer is moved away below, and the inner handler captures
            // it by value because peer is gone when that handler runs.
            const int fd = peer.Get();
            polls.WatchReadable(fd, [fd] {
                uint8_t request[16];
                plat::ReceivedPacket packet;
                while (plat::ReceivePacket(fd, request, &packet) == plat::Received::Packet) {
                    const uint8_t answer[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
                    plat::SendPacket(fd, answer);
                }
            });
            echoPeers.push_back(std::move(peer));
        }
    });
    ::setenv("XDG_RUNTIME_DIR", std::filesystem::path(folder).parent_path().c_str(), 1);
    // The variable set just above names the folder's parent. The client later sets it to root,
    // which is the same directory, so both processes run with one runtime directory.
    TopicMgr topics(polls);
    TakingTopic highlight;
    topics.Init("SCH");
    topics.AddTopic(&highlight);
    topics.RegisterService();
    // Everything is registered before this call, because the parent connects as soon as it reads
    // the ready byte.
    bench::PollUntilTold(polls, control, ready);
    // Serve does not return, so the cleanup is written out here instead of being left to the
    // destructors of its locals.
    topics.UnregisterService();
    topics.RemoveTopic(&highlight);
    channel.Stop();
    TheMmfMgr().Unregister(&topic);
    CurrentDesign = nullptr;
    bench::EndServer("kyx_channel_bench");
}

// Calls per second, the best round of each kind. The zeros let the first round's rate win the
// maximum.
struct Rates {
    double plain = 0;
    double designInfo = 0;
    double unregistered = 0;
    double poke = 0;
};

// 20000 calls in 400 ms give 50000 per second. A time of 0 gives a rate of 0 instead of a division
// by zero.
double PerSecond(int32_t calls, double ms) {
    return ms > 0 ? calls * 1000.0 / ms : 0;
}

// share is the fraction of the plain rate to be reached: with a plain rate of 100000 and a share
// of 0.6, at least 60000 calls per second are needed.
void Goal(const char* what, double rate, double plain, double share) {
    std::printf("%s: %.0f calls/s, %.2f of the plain round trip (goal >= %.1f) %s\n", what, rate,
                rate / plain, share, bench::Met(rate >= share * plain));
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const std::filesystem::path root = bench::ScratchPath("kyx_channel_bench");
    std::filesystem::create_directories(root);
    ::chmod(root.c_str(), 0700);
    const std::string folder = (root / "zentor").string();
    ::mkdir(folder.c_str(), 0700);
    int ready[2];
    int control[2];
    if (::pipe(ready) != 0 || ::pipe(control) != 0) {
        return 1;
    }
    const pid_t server = ::fork();
    // The child has to close its copy of the control pipe's write end; while it held that end, the
    // parent's close would never show as a closed pipe.
    if (server == 0) {
        ::close(ready[0]);
        ::close(control[1]);
        Serve(folder, ready[1], control[0]);
    }
    ::close(ready[1]);
    ::close(control[0]);
    char ok = 0;
    // Blocks until the server writes its byte or ends. The parent closed its own write end above,
    // so a server that dies makes read return 0 instead of waiting forever.
    if (::read(ready[0], &ok, 1) != 1) {
        std::fprintf(stderr, "kyx_channel_bench: the server did not start\n");
        return 1;
    }

    KyxClient client;
    std::string problem;
    plat::UniqueFd plain = plat::ConnectLocal(folder + "/echo.kyx", 1000);
    if (!client.Connect(folder + "/brasca-1.kyx", &problem) || client.Attach() != KyxClient::kDone ||
        !plain) {
        std::fprintf(stderr, "kyx_channel_bench: %s\n", problem.c_str());
        return 1;
    }
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    plat::TopicService pokes(nullptr);
    pokes.Initialize(folder, [](const plat::TopicTransaction&) { return plat::TopicReply(); });
    const plat::ConversationId conversation = pokes.Connect("SCH", kTopic);
    if (conversation == 0) {
        std::fprintf(stderr, "kyx_channel_bench: no topic service\n");
        return 1;
    }

    bench::Digest digest;
    Rates best;
    ParameterBlock none;
    ParameterBlock answer;
    const std::vector<uint8_t> value(33, 'N');
    // The four kinds take turns in short runs, so that a change in the machine's load falls on
    // each alike.
    std::function<int64_t()> kinds[4] = {
        [&] {
            // The remaining 11 bytes are zero. The echo answers any packet without looking at its
            // content.
            const uint8_t request[16] = {'K', 'Y', 'X', '1', 4};
            plat::SendPacket(plain.Get(), request);
            plat::WaitReadable(plain.Get(), -1);
            uint8_t reply[8];
            plat::ReceivedPacket packet;
            plat::ReceivePacket(plain.Get(), reply, &packet);
            return static_cast<int64_t>(packet.size);
        },
        [&] { return client.Call("KYX_TGetDesignInfo", none, &answer); },
        [&] { return client.Call("KYX_TNoSuchFunction", none, &answer); },
        [&] {
            // A transaction without a reply adds -1 to the sum, so it shows in the digest.
            const auto reply = pokes.Transact(conversation, plat::kTopicPoke, "NET", value);
            return reply ? static_cast<int64_t>(reply->result) : -1;
        },
    };
    double* rates[4] = {&best.plain, &best.designInfo, &best.unregistered, &best.poke};
    for (int32_t round = 0; round < kRounds; ++round) {
        double ms[4] = {};
        int64_t sum = 0;
        for (int32_t run = 0; run < kCallsPerRound / kCallsPerRun; ++run) {
            for (int32_t kind = 0; kind < 4; ++kind) {
                ms[kind] += bench::Millis([&] {
                    for (int32_t i = 0; i < kCallsPerRun; ++i) {
                        sum += kinds[kind]();
                    }
                });
            }
        }
        // One sum per round covers the answers of all four kinds. It holds no times, so the digest
        // does not vary with speed.
        digest.Add(sum);
        for (int32_t kind = 0; kind < 4; ++kind) {
            *rates[kind] = std::max(*rates[kind], PerSecond(kCallsPerRound, ms[kind]));
        }
    }
    int32_t result = 0;
    // Two kinds of call share this block, and the unregistered name comes second in each turn, so
    // that was the last call given it.
    answer.GetById(53, &result, 4);
    digest.Add(result);
    std::printf("plain round trip (16 and 8 bytes): %.0f round trips/s\n", best.plain);
    Goal("KYX_TGetDesignInfo on the board of 10^5 objects", best.designInfo, best.plain, 0.6);
    Goal("an unregistered name", best.unregistered, best.plain, 0.8);
    Goal("a 33-byte topic poke", best.poke, best.plain, 0.5);

    // The parameter block alone: five parameters of 1 KB each, parsed from and serialized to
    // the wire form.
    ParameterBlock five;
    const std::vector<uint8_t> kilobyte(1024, 0x5A);
    for (int32_t id = 1; id <= 5; ++id) {
        five.Add(id, kilobyte.data(), 1024);
    }
    std::vector<uint8_t> wire(static_cast<size_t>(five.SerializedSize()));
    five.Serialize(wire.data(), static_cast<int64_t>(wire.size()));
    std::vector<uint8_t> out(wire.size());
    constexpr int32_t kBlocks = 200000;
    ParameterBlock parsed;
    // The buffers and the parsed block are made before this reading, so the count covers only what
    // Parse and Serialize allocate in the loop. The first pass is included, so even that one must
    // not allocate for the goal to be met.
    const int64_t allocationsBefore = bench::HeapAllocations();
    const double blockMs = bench::Millis([&] {
        for (int32_t i = 0; i < kBlocks; ++i) {
            parsed.Parse(wire.data(), static_cast<int64_t>(wire.size()));
            parsed.Serialize(out.data(), static_cast<int64_t>(out.size()));
        }
    });
    const int64_t allocations = bench::HeapAllocations() - allocationsBefore;
    // 200000 blocks in 100 ms come to 0.5 us each.
    const double microseconds = blockMs * 1000.0 / kBlocks;
    digest.Add(out[out.size() - 1]);
    digest.Add(parsed.Count());
    std::printf("five 1 KB parameters parsed and serialized: %.3f us, %lld allocations "
                "(goal < 1 us without heap) %s\n",
                microseconds, static_cast<long long>(allocations),
                bench::Met(microseconds < 1.0 && allocations == 0));

    // Both clients finish while the server is still serving; only then is the control pipe closed
    // and the child waited for.
    pokes.Uninitialize();
    client.Close();
    ::close(control[1]);
    int status = 0;
    ::waitpid(server, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first; a server
    // ended by a signal fails the check.
    bench::Check(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 "the server process ends without a failure or an assertion");
    // With an error code remove_all reports a failure without throwing, so leftover scratch files
    // do not change the result.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return bench::Finish(digest.Value());
}
