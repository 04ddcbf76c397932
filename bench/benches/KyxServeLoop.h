// Both sides of the add-on benches. The server: the topic registered on a channel at the
// socket, answering calls until the bench writes to the control descriptor; the ready
// descriptor is written once the channel listens, and the process ends there. The client: its
// connection once the server is ready, the empty calls its figures are measured against, and
// the server's end.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "cmn/addon/MmfChannel.h"
#include "cmn/addon/MmfMgr.h"
#include "cmn/addon/MmfObj.h"
#include "bench/benches/BenchSupport.h"
#include "gen/ParameterBlock.h"
#include "platform/ipc/DescriptorWatcher.h"
#include "programs/addon/KyxClientCore.h"

namespace bench {

// Ends the server process: 1 when it failed a check or hit an assertion (said on standard
// error), which the bench reads from its exit status, else 0.
[[noreturn]] inline void EndServer(const char* program) {
    if (verdict::faults > 0) {
        std::fprintf(stderr, "%s: the server failed: %s\n", program, verdict::firstFault.c_str());
    }
    if (verdict::assertions > 0) {
        std::fprintf(stderr, "%s: the server's first assertion at %s\n", program,
                     verdict::firstAssertion.c_str());
    }
    std::fflush(stdout);
    ::_exit(verdict::faults > 0 || verdict::assertions > 0 ? 1 : 0);
}

// Writes the ready descriptor, then serves the poll set's descriptors until the bench writes
// to the control descriptor.
inline void PollUntilTold(plat::PollSet& polls, int control, int ready) {
    bool running = true;
    polls.WatchReadable(control, [&] { running = false; });
    const char ok = 1;
    [[maybe_unused]] const ssize_t said = ::write(ready, &ok, 1);
    while (running) {
        polls.PollOnce(-1);
    }
}

[[noreturn]] inline void ServeTopicUntilTold(MmfObj& topic, const std::string& socket,
                                             int control, int ready, const char* program) {
    plat::PollSet polls;
    TheMmfMgr().Register(&topic);
    MmfChannel channel(polls);
    channel.SetDeliver([](uint32_t operation, plat::BlockHandle handle) {
        return TheMmfMgr().OnAppMessage(operation, handle);
    });
    std::string problem;
    if (!channel.StartAt(socket, &problem)) {
        std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
        ::_exit(1);
    }
    PollUntilTold(polls, control, ready);
    channel.Stop();
    TheMmfMgr().Unregister(&topic);
    EndServer(program);
}

// Attached to the server once it said it listens; false, told on stderr, when it did not.
inline bool ConnectWhenReady(int ready, const std::string& socket, KyxClient& client,
                             const char* program) {
    char ok = 0;
    std::string problem;
    if (::read(ready, &ok, 1) != 1 || !client.Connect(socket, &problem) ||
        client.Attach() != KyxClient::kDone) {
        std::fprintf(stderr, "%s: the server did not start %s\n", program, problem.c_str());
        return false;
    }
    return true;
}

// Ends a served run: the client closed, then the control descriptor, which tells the server to
// stop; the server waited for and checked to end without a failure or an assertion (`served`
// names what it served, for the check's text); the run's folder removed.
inline void EndServing(KyxClient& client, int control, pid_t server, const std::string& served,
                       const std::filesystem::path& root) {
    client.Close();
    ::close(control);
    int status = 0;
    ::waitpid(server, &status, 0);
    Check(WIFEXITED(status) && WEXITSTATUS(status) == 0,
          "the server of " + served + " ends without a failure or an assertion");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// Calls of a function no viewer has, timed in short bursts between a measure's own calls, so
// that a change in the machine's load falls on both alike.
class EmptyCallBursts {
public:
    explicit EmptyCallBursts(KyxClient& client) : client_(client) {}
    void Run(int32_t count) {
        millis_ += Millis([&] {
            for (int32_t i = 0; i < count; ++i) {
                client_.Call("KYX_TNoSuchFunction", none_, &answer_);
            }
        });
        count_ += count;
    }
    double TotalMillis() const { return millis_; }
    int64_t Count() const { return count_; }

private:
    KyxClient& client_;
    ParameterBlock none_;
    ParameterBlock answer_;
    double millis_ = 0;
    int64_t count_ = 0;
};

}  // namespace bench
