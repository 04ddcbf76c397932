// crossprobe_bench [POKES]: the highlight topic's "NET" pokes, each waiting for the partner's
// acknowledgement, to a partner service in a child process, beside a plain 33-byte echo over a
// Unix-domain socket pair to another child, in one run. Prints the mean and median time per
// round trip of each, their ratio, and a digest of what the partner took.
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/topics/TopicMgr.h"
#include "cmn/topics/TopicObj.h"
#include "cmn/view/HighlightValue.h"
#include "platform/ipc/DescriptorWatcher.h"
#include "platform/ipc/LocalSocket.h"
#include "tests/support/TopicPartner.h"

namespace {

// The viewer's side: the highlight topic of "PCB", which only sends.
class SendingTopic : public TopicObj {
public:
    // FindTopic and Poke in main look this topic up by the same kPartnerTopic name.
    SendingTopic() { SetNames(highlight::kPartnerTopic, "SCH"); }
    // Incoming pokes and requests are both refused, so the measured traffic has one direction
    // only.
    bool Poke(const char*, const uint8_t*, int32_t) override { return false; }
    bool Request(const char*, std::vector<uint8_t>*) override { return false; }
};

// The vector is taken by value, so sorting leaves the caller's times in run order. An even count
// gives the upper of the two middle values: 1000 times yield index 500, the 501st smallest. No
// times give 0.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

double Mean(const std::vector<double>& times) {
    double sum = 0;
    for (const double t : times) {
        sum += t;
    }
    return times.empty() ? 0.0 : sum / static_cast<double>(times.size());
}

// The steady clock does not jump when the system time is set; only differences between two calls
// mean anything.
double Now() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The partner: serves "SCH" until its pipe from the parent closes, then writes what it took.
[[noreturn]] void RunPartner(int fromParent, int toParent) {
    bench::Digest digest;
    {
        // The inner block ends the partner's life before _exit, which runs no destructors.
        test::TopicPartner partner("SCH", "PCB");
        // The parent never writes to this pipe. Closing its write end makes the descriptor
        // readable at end of file, and that ends the loop.
        while (!plat::WaitReadable(fromParent, 0)) {
            partner.Serve(5);
        }
        for (const test::ReceivedPoke& poke : partner.received) {
            digest.AddText(poke.item);
            digest.AddText(poke.name);
            digest.Add(poke.code);
        }
        const std::string line = std::to_string(partner.received.size()) + " " +
                                 std::to_string(digest.Value()) + "\n";
        // A failed write is not reported here: the parent then reads nothing and its check on the
        // told text fails.
        [[maybe_unused]] ssize_t written = ::write(toParent, line.data(), line.size());
    }
    ::_exit(0);
}

[[noreturn]] void RunEcho(int fd) {
    uint8_t bytes[highlight::kValueSize];
    for (;;) {
        size_t got = 0;
        // A stream socket may deliver a value in pieces, so the whole value is gathered before it
        // is echoed.
        while (got < sizeof bytes) {
            const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
            // End of file, once the parent closes its end, is the normal way out.
            if (n <= 0) {
                ::_exit(0);
            }
            got += static_cast<size_t>(n);
        }
        if (::write(fd, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes)) {
            ::_exit(1);
        }
    }
}

std::vector<double> TimeEcho(int pokes) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) {
        std::perror("socketpair");
        std::exit(1);
    }
    const pid_t child = ::fork();
    // The child must drop its copy of pair[0]. Otherwise its own read would never see end of file,
    // and the parent's waitpid would not return.
    if (child == 0) {
        ::close(pair[0]);
        RunEcho(pair[1]);
    }
    ::close(pair[1]);
    std::vector<double> times;
    // Encoded once, outside the timing. It has to fill kValueSize bytes, because the child answers
    // only after that many and a shorter value would leave both ends waiting.
    const std::vector<uint8_t> value = highlight::EncodeValue("GND", 3);
    uint8_t back[highlight::kValueSize];
    for (int i = 0; i < pokes; ++i) {
        const double start = Now();
        if (::write(pair[0], value.data(), value.size()) != static_cast<ssize_t>(value.size())) {
            std::exit(1);
        }
        size_t got = 0;
        while (got < sizeof back) {
            const ssize_t n = ::read(pair[0], back + got, sizeof back - got);
            if (n <= 0) {
                std::exit(1);
            }
            got += static_cast<size_t>(n);
        }
        times.push_back(Now() - start);
    }
    ::close(pair[0]);
    ::waitpid(child, nullptr, 0);
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    // Text that is no number becomes 0 and is raised to 1, so at least one round is timed.
    const int pokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    plat::PollSet polls;
    SendingTopic topic;
    TopicMgr manager(polls);
    if (!manager.Init("PCB") || !manager.AddTopic(&topic)) {
        std::fprintf(stderr, "no service: %s\n", manager.Problem().c_str());
        return 1;
    }
    manager.RegisterService();
    int toChild[2];
    int toParent[2];
    if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) {
        return 1;
    }
    const pid_t partner = ::fork();
    if (partner == 0) {
        ::close(toChild[1]);
        ::close(toParent[0]);
        RunPartner(toChild[0], toParent[1]);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    // Timing starts only after the partner is connected, so its start-up is not counted in the
    // first poke.
    if (!polls.PollUntil([&] { return manager.FindTopic(highlight::kPartnerTopic)->client != 0; },
                         5000)) {
        std::fprintf(stderr, "the partner never connected\n");
        return 1;
    }
    std::vector<double> pokeTimes;
    int taken = 0;
    char name[16];
    for (int i = 0; i < pokes; ++i) {
        // Round 42 pokes "N00042" with code 3 (1 + 42 % 20); codes run from 1 to 20. Naming and
        // encoding stay outside the timed span.
        std::snprintf(name, sizeof name, "N%05d", i);
        const std::vector<uint8_t> value = highlight::EncodeValue(name, static_cast<int16_t>(1 + i % 20));
        const double start = Now();
        taken += manager.Poke(highlight::kPartnerTopic, highlight::kItemNet, value.data(),
                              highlight::kValueSize)
                     ? 1
                     : 0;
        pokeTimes.push_back(Now() - start);
    }
    ::close(toChild[1]);
    std::string told;
    char bytes[64];
    // End of file comes when the child is gone, since the parent has closed its own copy of the
    // write end.
    for (ssize_t n; (n = ::read(toParent[0], bytes, sizeof bytes)) > 0;) {
        told.append(bytes, static_cast<size_t>(n));
    }
    ::waitpid(partner, nullptr, 0);
    manager.UnregisterService();
    manager.RemoveTopic(&topic);

    // The echo runs after the partner has been reaped, so the two measurements do not compete for
    // the processor.
    const std::vector<double> echoTimes = TimeEcho(pokes);
    const double pokeMean = Mean(pokeTimes);
    const double echoMean = Mean(echoTimes);
    std::printf("NET pokes acknowledged: %d of %d\n", taken, pokes);
    std::printf("poke per round trip: mean %.4f ms, median %.4f ms\n", pokeMean, Median(pokeTimes));
    std::printf("echo per round trip: mean %.4f ms, median %.4f ms\n", echoMean, Median(echoTimes));
    const double pokeMedian = Median(pokeTimes);
    const double echoMedian = Median(echoTimes);
    std::printf("poke / echo: mean %.2f, median %.2f\n", echoMean > 0 ? pokeMean / echoMean : 0.0,
                echoMedian > 0 ? pokeMedian / echoMedian : 0.0);
    // The partner's line brings its own newline, so the format has none.
    std::printf("pokes taken and the partner's digest: %s", told.empty() ? "none\n" : told.c_str());
    bench::Check(taken == pokes, "every poke is acknowledged");
    bench::Check(!told.empty(), "the partner tells what it took");
    bench::Digest digest;
    // No times enter the digest, only the acknowledged count and the partner's line.
    digest.Add(taken);
    digest.AddText(told);
    return bench::Finish(digest.Value());
}
