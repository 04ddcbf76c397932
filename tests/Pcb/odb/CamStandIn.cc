// Stands in for the outside CAM platform in the tests: records its argument vector beside
// itself (started.txt), then listens on the platform's socket in the user's runtime folder.
// Started with -r it ends at the first connection, the runner's look for it; otherwise it
// records the first copy-data block it is sent (received.txt: the identifier, a blank and the
// text) and ends. It ends after ten seconds in any case.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/ipc/CopyDataPacket.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/RuntimeFolder.h"

int main(int argc, char** argv) {
    const std::string self = argv[0];
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    bool started = false;
    {
        std::ofstream out(folder + "started.txt");
        for (int i = 0; i < argc; ++i) {
            out << argv[i] << "\n";
            started = started || std::string(argv[i]) == "-r";
        }
    }
    const plat::RuntimeFolder runtime = plat::UserRuntimeFolder();
    if (!runtime) {
        return 1;
    }
    const std::string socket = runtime.path + "/VantrellPCBProject.sock";
    std::string problem;
    plat::UniqueFd listener = plat::ListenLocal(socket, &problem);
    if (!listener) {
        return 1;
    }
    const int64_t deadline = plat::MonotonicMilliseconds() + 10000;
    bool done = false;
    while (!done && plat::MonotonicMilliseconds() < deadline) {
        if (!plat::WaitReadable(listener.Get(), 100)) {
            continue;
        }
        plat::UniqueFd peer = plat::AcceptLocal(listener.Get());
        if (!peer) {
            continue;
        }
        if (started) {
            break;
        }
        std::array<uint8_t, plat::kCopyDataHeader + plat::kMaxCopyDataBlock> buffer{};
        plat::ReceivedPacket packet;
        if (!plat::WaitReadable(peer.Get(), 1000) ||
            plat::ReceivePacket(peer.Get(), buffer, &packet) != plat::Received::Packet) {
            continue;
        }
        const auto block = plat::DecodeCopyData(std::span(buffer.data(), packet.size));
        if (block) {
            std::ofstream(folder + "received.txt")
                << block->identifier << " "
                << std::string(block->bytes.begin(), block->bytes.end());
            done = true;
        }
    }
    ::unlink(socket.c_str());
    return 0;
}
