// kyx_channel_bench [quick]: add-on calls served by the real viewers' loop, beside a bare
// sequenced-packet echo of the same size (16 bytes in, 8 out) in a process of its own, side by
// side in one run: brasca headless with --serve and in a window, each on the bundled example
// board and on a generated board of 10^5 objects, and selvane the same on the bundled
// schematic. A window opens on the X display the bench was given (DISPLAY), as a user's does,
// or on Qt's offscreen platform when there is none. Per viewer:
// KYX_TGetDesignInfo, an unregistered name and a 33-byte highlight poke to its topic, as
// shares of the echo's rate. Then a call with 2,000 connections open beside one with one;
// 20,000 clients held against the headless viewer (with the descriptor limit raised, and with
// the usual one), its processor time while idle and how soon kyxcall answers once they went;
// and the parameter block alone. One line per figure with its goal, a digest of the answers;
// exit 1 on a wrong answer.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeapCounter.h"
#include "gen/ParameterBlock.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/TopicService.h"
#include "programs/addon/KyxClientCore.h"

extern char** environ;

namespace {

constexpr int32_t kCallsPerBurst = 250;
// The X display windows open on; empty for Qt's offscreen platform.
std::string display;
constexpr const char* kTopic = "MORVEL_HIGHLIGHT";

bool quick = false;
// The viewers running, ended with the bench when it is told to stop.
std::vector<pid_t> children;

void EndChildren(int) {
    for (const pid_t pid : children) {
        ::kill(pid, SIGKILL);
    }
    ::_exit(1);
}

void Wrong(const std::string& what) {
    bench::Fail(what);
}

const char* Verdict(bool met) {
    return bench::Met(met);
}

// A viewer's own folders, as a user's fresh login has them.
struct Folders {
    std::filesystem::path root;
    std::filesystem::path Runtime() const { return root / "run"; }
    std::filesystem::path Sockets() const { return Runtime() / "zentor"; }
    std::vector<std::string> Environment(bool window) const {
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "DISPLAY" &&
                name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
                env.push_back(text);
            }
        }
        for (const char* part : {"home", "config", "run", "data", "cache"}) {
            std::filesystem::create_directories(root / part);
            ::chmod((root / part).c_str(), 0700);
        }
        env.push_back("HOME=" + (root / "home").string());
        env.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
        env.push_back("XDG_RUNTIME_DIR=" + Runtime().string());
        env.push_back("XDG_DATA_HOME=" + (root / "data").string());
        env.push_back("XDG_CACHE_HOME=" + (root / "cache").string());
        if (window && display.empty()) {
            env.push_back("QT_QPA_PLATFORM=offscreen");
        } else if (window) {
            env.push_back("DISPLAY=" + display);
        }
        return env;
    }
};

pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& environment,
            const std::filesystem::path& output) {
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    std::vector<std::string> env = environment;
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (pid != 0) {
        children.push_back(pid);
    }
    return pid;
}

// Ends the child with SIGTERM (SIGKILL after 10 s); its exit status.
int Stop(pid_t pid) {
    std::erase(children, pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < 10000; waited += 10) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// The processor time of a process so far, user and system, in milliseconds.
double CpuMillisOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A viewer as it ships: its program, the name its sockets take and its cross-probing service.
struct Program {
    const char* path;
    const char* name;
    const char* service;
};
constexpr Program kBrasca = {BRASCA_PROGRAM, "brasca", "PCB"};
constexpr Program kSelvane = {SELVANE_PROGRAM, "selvane", "SCH"};

// A viewer on a design, reached through its add-on socket.
class Viewer {
public:
    Viewer(const Folders& folders, bool window, const std::string& design,
           const Program& program = kBrasca)
        : folders_(folders) {
        std::vector<std::string> argv = {program.path};
        if (!window) {
            argv.insert(argv.end(), {"--headless", "--serve"});
        }
        argv.push_back(design);
        pid_ = Spawn(argv, folders.Environment(window),
                     folders.root / (std::string(window ? "window" : "headless") + ".out"));
        socket_ = (folders.Sockets() /
                   (std::string(program.name) + "-" + std::to_string(pid_) + ".kyx"))
                      .string();
        std::string problem;
        for (int waited = 0; pid_ != 0 && waited < 120000; waited += 50) {
            if (std::filesystem::exists(socket_) && client_.Connect(socket_, &problem) &&
                client_.Attach() == KyxClient::kDone) {
                ready_ = true;
                break;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                why_ = "it ended at once, status " + std::to_string(status);
                std::ifstream said(folders.root /
                                   (std::string(window ? "window" : "headless") + ".out"));
                for (std::string line; std::getline(said, line);) {
                    why_ += ": " + line;
                }
                break;
            }
            ::usleep(50000);
        }
        if (!ready_ && why_.empty()) {
            why_ = pid_ == 0 ? "it could not be started"
                             : "its add-on endpoint did not answer: " + problem;
        }
        if (ready_) {
            pokes_.Initialize(folders.Sockets().string(),
                              [](const plat::TopicTransaction&) { return plat::TopicReply(); });
            // The viewer offers its topic once its add-on endpoint is up: on a loaded machine
            // a moment later.
            for (int waited = 0; conversation_ == 0 && waited < 30000; waited += 50) {
                conversation_ = pokes_.Connect(program.service, kTopic);
                if (conversation_ == 0) {
                    ::usleep(50000);
                }
            }
            if (conversation_ == 0) {
                why_ = "it offered no topic";
            }
        }
    }
    ~Viewer() {
        pokes_.Uninitialize();
        client_.Close();
        if (pid_ != 0 && Stop(pid_) != 0) {
            Wrong("the viewer did not end as asked");
        }
    }
    bool Ready() const { return ready_ && conversation_ != 0; }
    // Why it is not ready.
    const std::string& Why() const { return why_; }
    pid_t Pid() const { return pid_; }
    const std::string& Socket() const { return socket_; }
    KyxClient& Client() { return client_; }
    // A 33-byte highlight of a net no board has: the viewer looks and takes nothing.
    int64_t Poke() {
        static const std::vector<uint8_t> value(33, 'N');
        const auto reply = pokes_.Transact(conversation_, plat::kTopicPoke, "NET", value);
        return reply ? static_cast<int64_t>(reply->result) : -1;
    }
    const Folders& GetFolders() const { return folders_; }

private:
    Folders folders_;
    pid_t pid_ = 0;
    std::string socket_;
    KyxClient client_;
    plat::TopicService pokes_{nullptr};
    plat::ConversationId conversation_ = 0;
    bool ready_ = false;
    std::string why_;
};

// The bare echo in a process of its own: a 16-byte request, an 8-byte answer, served by poll.
[[noreturn]] void Echo(plat::UniqueFd listener) {
    std::vector<pollfd> watched = {pollfd{listener.Get(), POLLIN, 0}};
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        for (size_t i = watched.size(); i-- > 0;) {
            if (watched[i].revents == 0) {
                continue;
            }
            if (i == 0) {
                while (plat::UniqueFd peer = plat::AcceptLocal(listener.Get())) {
                    watched.push_back(pollfd{peer.Release(), POLLIN, 0});
                }
                continue;
            }
            uint8_t request[16];
            plat::ReceivedPacket packet;
            const plat::Received received = plat::ReceivePacket(watched[i].fd, request, &packet);
            if (received == plat::Received::Closed) {
                ::close(watched[i].fd);
                watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (received == plat::Received::Packet) {
                const uint8_t answer[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
                plat::SendPacket(watched[i].fd, answer);
            }
        }
    }
}

int64_t EchoOnce(int fd) {
    const uint8_t request[16] = {'K', 'Y', 'X', '1', 4};
    plat::SendPacket(fd, request);
    plat::WaitReadable(fd, -1);
    uint8_t reply[8];
    plat::ReceivedPacket packet;
    plat::ReceivePacket(fd, reply, &packet);
    return static_cast<int64_t>(packet.size);
}

// Kinds of call timed in bursts that take turns, so that a change in the machine's load falls
// on each alike; the best round's rate of each.
std::vector<double> Rates(const std::vector<std::function<int64_t()>>& kinds, int32_t calls,
                          bench::Digest& digest) {
    std::vector<double> best(kinds.size(), 0.0);
    const int32_t rounds = quick ? 2 : 5;
    for (int32_t round = 0; round < rounds; ++round) {
        std::vector<double> ms(kinds.size(), 0.0);
        int64_t sum = 0;
        for (int32_t burst = 0; burst < calls / kCallsPerBurst; ++burst) {
            for (size_t kind = 0; kind < kinds.size(); ++kind) {
                ms[kind] += bench::Millis([&] {
                    for (int32_t i = 0; i < kCallsPerBurst; ++i) {
                        sum += kinds[kind]();
                    }
                });
            }
        }
        digest.Add(sum);
        for (size_t kind = 0; kind < kinds.size(); ++kind) {
            best[kind] = std::max(best[kind], ms[kind] > 0 ? calls * 1000.0 / ms[kind] : 0.0);
        }
    }
    return best;
}

// The viewer's answers to the calls, checked against what the first viewer answered.
class Calls {
public:
    explicit Calls(KyxClient& client) : client_(client) {}
    int64_t DesignInfo() { return Checked("KYX_TGetDesignInfo", 0); }
    int64_t Unregistered() { return Checked("KYX_TNoSuchFunction", 32121); }

private:
    int64_t Checked(const char* function, int32_t expected) {
        const int64_t status = client_.Call(function, none_, &answer_);
        int32_t result = -1;
        answer_.GetById(53, &result, 4);
        if (status != KyxClient::kDone || result != expected) {
            if (!told_) {
                Wrong(std::string(function) + " answered status " + std::to_string(status) +
                      ", result " + std::to_string(result));
            }
            told_ = true;
        }
        return result;
    }
    KyxClient& client_;
    ParameterBlock none_;
    ParameterBlock answer_;
    bool told_ = false;
};

// Raises this process's descriptor limit (its children inherit it); the limit before.
rlimit RaiseDescriptorLimit(rlim_t wanted) {
    rlimit before = {};
    ::getrlimit(RLIMIT_NOFILE, &before);
    rlimit raised = before;
    raised.rlim_cur = std::min(wanted, before.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &raised);
    return before;
}

// A client socket connected without waiting: false when the viewer's queue is full.
bool ConnectNow(const std::string& path, plat::UniqueFd* fd) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    fd->Reset(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    return fd->Valid() &&
           ::connect(fd->Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

int32_t OpenDescriptors(pid_t pid) {
    std::error_code error;
    int32_t count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd",
                                                       error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
}

// Holds clients on the socket, in a process of its own (one process may not hold them all):
// writes how many connected, then holds them until its pipe from the bench closes.
[[noreturn]] void Hold(const std::string& socket, int32_t clients, int toBench, int fromBench) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<plat::UniqueFd> held(static_cast<size_t>(clients));
    int32_t connected = 0;
    // A full queue is given a moment to be taken; once the viewer takes no more, the rest are
    // held unconnected, as clients that wait.
    bool full = false;
    for (plat::UniqueFd& fd : held) {
        bool taken = ConnectNow(socket, &fd);
        for (int attempt = 0; !taken && !full && attempt < 20; ++attempt) {
            ::usleep(2000);
            taken = ConnectNow(socket, &fd);
        }
        full = full || !taken;
        connected += taken ? 1 : 0;
    }
    [[maybe_unused]] const ssize_t told = ::write(toBench, &connected, sizeof connected);
    char end = 0;
    [[maybe_unused]] const ssize_t ended = ::read(fromBench, &end, 1);
    ::_exit(0);
}

// The headless viewer with the clients held: how many it holds, its processor share while
// idle, and how long until kyxcall is answered once they went.
void HeldClients(const Folders& folders, const std::string& design, int32_t clients,
                 bool limitRaised, bench::Digest& digest) {
    // The viewer inherits the limit it starts with.
    RaiseDescriptorLimit(limitRaised ? 65536 : 1024);
    Viewer viewer(folders, false, design);
    RaiseDescriptorLimit(65536);
    if (!viewer.Ready()) {
        Wrong("the viewer for the held clients did not start: " + viewer.Why());
        return;
    }
    // kyxcall attaches the viewer's one endpoint: the bench's own client lets it go.
    viewer.Client().Close();
    constexpr int32_t kHolders = 4;
    std::vector<pid_t> holders;
    std::vector<std::pair<int, int>> pipes;
    for (int32_t i = 0; i < kHolders; ++i) {
        int up[2];
        int down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) {
            Wrong("no pipe for the holders");
            return;
        }
        const pid_t holder = ::fork();
        if (holder == 0) {
            ::close(up[0]);
            ::close(down[1]);
            Hold(viewer.Socket(), clients / kHolders, up[1], down[0]);
        }
        ::close(up[1]);
        ::close(down[0]);
        holders.push_back(holder);
        pipes.emplace_back(up[0], down[1]);
    }
    int32_t connected = 0;
    for (const auto& [up, down] : pipes) {
        int32_t count = 0;
        if (::read(up, &count, sizeof count) == sizeof count) {
            connected += count;
        }
    }
    ::usleep(1000000);
    const int32_t descriptors = OpenDescriptors(viewer.Pid());
    const double before = CpuMillisOf(viewer.Pid());
    const double seconds = quick ? 3.0 : 10.0;
    ::usleep(static_cast<useconds_t>(seconds * 1e6));
    const double share = (CpuMillisOf(viewer.Pid()) - before) / (seconds * 10.0);
    // The clients go: every holder ends.
    for (const auto& [up, down] : pipes) {
        ::close(down);
        ::close(up);
    }
    for (const pid_t holder : holders) {
        int status = 0;
        ::waitpid(holder, &status, 0);
    }
    const int64_t gone = plat::MonotonicMilliseconds();
    double answeredMs = -1;
    std::vector<std::string> env = folders.Environment(false);
    while (plat::MonotonicMilliseconds() - gone < 5000) {
        const pid_t call = Spawn({KYXCALL_PROGRAM, "--pid", std::to_string(viewer.Pid()),
                                  "KYX_TGetDesignInfo"},
                                 env, folders.root / "kyxcall.out");
        int status = 0;
        if (call == 0 || ::waitpid(call, &status, 0) != call) {
            break;
        }
        std::erase(children, call);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            answeredMs = static_cast<double>(plat::MonotonicMilliseconds() - gone);
            break;
        }
    }
    digest.Add(answeredMs >= 0);
    const char* limit = limitRaised ? "descriptor limit raised" : "descriptor limit 1024";
    std::printf("%d clients held (%s): %d connected, %d descriptors in the viewer; idle it "
                "takes %.2f%% of a core (goal < 1%%) %s\n",
                clients, limit, connected, descriptors, share, Verdict(share < 1.0));
    std::printf("  kyxcall answered %.0f ms after they went (goal < 1000 ms) %s\n", answeredMs,
                Verdict(answeredMs >= 0 && answeredMs < 1000));
    if (answeredMs < 0) {
        std::ifstream said(folders.root / "kyxcall.out");
        const std::string text((std::istreambuf_iterator<char>(said)),
                               std::istreambuf_iterator<char>());
        Wrong("kyxcall was not answered after the clients went: " + text);
    }
}

// The five 1 KB parameters of the parameter block, parsed from and serialized to the wire.
void ParameterBlockFigure(bench::Digest& digest) {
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
    const int64_t allocationsBefore = bench::HeapAllocations();
    const double blockMs = bench::Millis([&] {
        for (int32_t i = 0; i < kBlocks; ++i) {
            parsed.Parse(wire.data(), static_cast<int64_t>(wire.size()));
            parsed.Serialize(out.data(), static_cast<int64_t>(out.size()));
        }
    });
    const int64_t allocations = bench::HeapAllocations() - allocationsBefore;
    const double microseconds = blockMs * 1000.0 / kBlocks;
    digest.Add(out[out.size() - 1]);
    digest.Add(parsed.Count());
    std::printf("five 1 KB parameters parsed and serialized: %.3f us, %lld allocations "
                "(goal < 1 us without heap) %s\n",
                microseconds, static_cast<long long>(allocations),
                Verdict(microseconds < 1.0 && allocations == 0));
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    if (const char* given = std::getenv("DISPLAY"); given != nullptr) {
        display = given;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGTERM, EndChildren);
    ::signal(SIGINT, EndChildren);
    RaiseDescriptorLimit(65536);
    const std::filesystem::path root = bench::ScratchPath("kyx");
    std::filesystem::create_directories(root);
    ::chmod(root.c_str(), 0700);

    // The generated board of 10^5 objects, written as a user's file.
    const std::string bigBoard = (root / "board-100000.pcb").string();
    {
        const auto resources = boardgen::LoadBoardResourcesFor("kyx_channel_bench");
        boardgen::Options options;
        options.objects = 100000;
        std::string error;
        const auto board = resources ? boardgen::GeneratedBoard::Make(options, &error) : nullptr;
        if (board == nullptr || !board->Write(bigBoard)) {
            std::fprintf(stderr, "kyx_channel_bench: no board: %s\n", error.c_str());
            return 1;
        }
    }

    std::string problem;
    plat::UniqueFd echoListener = plat::ListenLocal((root / "echo.sock").string(), &problem);
    if (!echoListener) {
        std::fprintf(stderr, "kyx_channel_bench: %s\n", problem.c_str());
        return 1;
    }
    const pid_t echo = ::fork();
    if (echo == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        Echo(std::move(echoListener));
    }
    children.push_back(echo);
    echoListener.Reset();
    plat::UniqueFd plain = plat::ConnectLocal((root / "echo.sock").string(), 1000);
    if (!plain) {
        std::fprintf(stderr, "kyx_channel_bench: the echo did not start\n");
        return 1;
    }

    bench::Digest digest;
    const int32_t calls = quick ? 4000 : 20000;
    const struct {
        const char* name;
        std::string path;
        const Program& program;
    } designs[] = {{"generated.pcb", ZENTOR_EXAMPLE_BOARD, kBrasca},
                   {"the board of 10^5 objects", bigBoard, kBrasca},
                   {"generated.sch in selvane", ZENTOR_EXAMPLE_SCHEMATIC, kSelvane}};
    const std::string windowLoop = display.empty() ? "offscreen window" : "window on " + display;
    int32_t run = 0;
    for (const auto& design : designs) {
        for (const bool window : {false, true}) {
            const char* loop = window ? windowLoop.c_str() : "headless";
            Viewer viewer(Folders{root / ("v" + std::to_string(run++))}, window, design.path,
                          design.program);
            if (!viewer.Ready()) {
                Wrong(std::string(design.program.name) + " did not start, " + loop + " on " +
                      design.name + ": " + viewer.Why());
                continue;
            }
            Calls checked(viewer.Client());
            const std::vector<double> rates =
                Rates({[&] { return EchoOnce(plain.Get()); }, [&] { return checked.DesignInfo(); },
                       [&] { return checked.Unregistered(); }, [&] { return viewer.Poke(); }},
                      calls, digest);
            std::printf("%s, %s: the echo %.0f round trips/s\n", design.name, loop, rates[0]);
            const struct {
                const char* what;
                double rate;
                double goal;
            } figures[] = {{"KYX_TGetDesignInfo", rates[1], 0.6},
                           {"an unregistered name", rates[2], 0.6},
                           {"a 33-byte highlight poke", rates[3], 0.5}};
            for (const auto& figure : figures) {
                std::printf("  %s: %.0f calls/s, %.2f of the echo (goal >= %.1f) %s\n",
                            figure.what, figure.rate, figure.rate / rates[0], figure.goal,
                            Verdict(figure.rate >= figure.goal * rates[0]));
            }

            // The same call with 2,000 more connections open, on the example board.
            if (design.path != ZENTOR_EXAMPLE_BOARD) {
                continue;
            }
            std::vector<plat::UniqueFd> open;
            for (int32_t i = 0; i < 2000; ++i) {
                open.push_back(plat::ConnectLocal(viewer.Socket(), 5000));
            }
            const bool allOpen = std::all_of(open.begin(), open.end(),
                                             [](const plat::UniqueFd& fd) { return fd.Valid(); });
            // Every connection taken before the calls are timed.
            ::usleep(200000);
            const std::vector<double> crowded =
                Rates({[&] { return EchoOnce(plain.Get()); }, [&] { return checked.DesignInfo(); }},
                      calls, digest);
            // Costs as shares of the echo's, so that the two measures compare on one footing.
            const double cost = (rates[0] / rates[1]) > 0 ? (crowded[0] / crowded[1]) /
                                                                 (rates[0] / rates[1])
                                                           : 0;
            std::printf("  with 2,000 connections open%s: %.0f calls/s, each %.2f times the "
                        "cost with one (goal <= 2) %s\n",
                        allOpen ? "" : " (not all could connect)", crowded[1], cost,
                        Verdict(allOpen && cost <= 2.0));
        }
    }

    HeldClients(Folders{root / "h1"}, ZENTOR_EXAMPLE_BOARD, 20000, true, digest);
    HeldClients(Folders{root / "h2"}, ZENTOR_EXAMPLE_BOARD, 20000, false, digest);
    ParameterBlockFigure(digest);

    plain.Reset();
    ::kill(echo, SIGKILL);
    int status = 0;
    ::waitpid(echo, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return bench::Finish(digest.Value());
}
