// The socket end of the add-on channel.
#include "platform/ipc/AddonChannel.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/ipc/AddonPacket.h"
#include "platform/ipc/LocalSocket.h"

namespace plat {
namespace {

// Status of a packet that is no request of the channel, as for an unknown operation.
constexpr int64_t kStatusBadRequest = 101;

}  // namespace

AddonChannel::AddonChannel(Handler& handler, DescriptorWatcher& watcher)
    : handler_(handler), watcher_(watcher) {}

AddonChannel::~AddonChannel() {
    Close();
}

bool AddonChannel::Open(const std::string& path, std::string* problem) {
    Close();
    listener_ = ListenLocal(path, problem);
    if (!listener_) {
        return false;
    }
    if (!WatchListener()) {
        *problem = "the program cannot watch its socket";
        listener_.Reset();
        ::unlink(path.c_str());
        return false;
    }
    reserve_ = OpenReserveDescriptor();
    path_ = path;
    return true;
}

void AddonChannel::Close() {
    // Going: nothing is watched again.
    paused_ = false;
    listenerSetAside_ = false;
    setAside_.clear();
    while (!connections_.empty()) {
        Drop(connections_.begin()->first);
    }
    if (listener_) {
        watcher_.Unwatch(listener_.Get());
        listener_.Reset();
        ::unlink(path_.c_str());
    }
    reserve_.Reset();
    path_.clear();
}

AddonChannel::Connection* AddonChannel::Find(int fd) {
    const auto found = connections_.find(fd);
    return found != connections_.end() ? found->second.get() : nullptr;
}

bool AddonChannel::WatchListener() {
    return watcher_.WatchReadable(listener_.Get(), [this] { OnListenerReadable(); });
}

bool AddonChannel::WatchConnection(int fd) {
    return watcher_.WatchReadable(fd, [this, fd] { OnConnectionReadable(fd); });
}

void AddonChannel::PauseListener() {
    if (!paused_) {
        watcher_.Unwatch(listener_.Get());
        paused_ = true;
    }
}

void AddonChannel::OnListenerReadable() {
    if (serving_) {
        watcher_.Unwatch(listener_.Get());
        listenerSetAside_ = true;
        return;
    }
    for (;;) {
        if (connections_.size() >= mostConnections_) {
            PauseListener();
            return;
        }
        // Another user's connection is closed inside AcceptLocal, unread.
        int error = 0;
        UniqueFd peer = AcceptLocal(listener_.Get(), &error);
        if (!peer) {
            if ((error == EMFILE || error == ENFILE) && !RefuseWaiting(listener_.Get(), reserve_)) {
                PauseListener();
            }
            return;
        }
        const int fd = peer.Get();
        auto connection = std::make_unique<Connection>();
        connection->fd = std::move(peer);
        connections_.emplace(fd, std::move(connection));
        if (!WatchConnection(fd)) {
            Drop(fd);
        }
    }
}

void AddonChannel::OnConnectionReadable(int fd) {
    if (Find(fd) == nullptr) {
        return;
    }
    if (serving_) {
        watcher_.Unwatch(fd);
        setAside_.push_back(fd);
        return;
    }
    // Every request already queued is served in this one call, and after each answer the
    // client's next request (which a client calling in a row sends within microseconds) is
    // waited for briefly here: a round of the program's loop costs more than a request, a
    // window's loop most of all. A client that keeps calling hands the loop back once the
    // budget is spent, so that the program and the other connections go on.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point waitUntil = start;
    for (;;) {
        const Served served = ServeOne(fd);
        if (served == Served::Gone) {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now - start >= kServeBudget) {
            return;
        }
        if (served == Served::Answered) {
            waitUntil = now + kNextRequestWait;
        } else if (now >= waitUntil) {
            return;
        } else {
            // The client woken by the answer often runs on this same processor: it is let run
            // and send, where a wait that kept the processor would hold its request back.
            ::sched_yield();
        }
    }
}

AddonChannel::Served AddonChannel::ServeOne(int fd) {
    Connection* connection = Find(fd);
    if (connection == nullptr) {
        return Served::Gone;
    }
    uint8_t buffer[kAddonRequestSize + 1];
    ReceivedPacket packet;
    const Received received = ReceivePacket(fd, buffer, &packet);
    if (received == Received::Nothing) {
        return Served::Nothing;
    }
    if (received == Received::Closed) {
        Drop(fd);
        return Served::Gone;
    }
    // The handler may run the program's loop (a dialog, a print): nothing else is read meanwhile.
    serving_ = true;
    const size_t size = packet.truncated ? sizeof buffer : packet.size;
    const int64_t status =
        Serve(*connection, std::span<const uint8_t>(buffer, size), std::move(packet.descriptors));
    serving_ = false;
    const bool answered = Find(fd) != nullptr && SendPacket(fd, EncodeAddonAnswer(status));
    if (!answered) {
        Drop(fd);
    }
    WatchSetAside();
    // The handler may have closed the channel or set the connection aside meanwhile.
    return answered && Find(fd) != nullptr ? Served::Answered : Served::Gone;
}

void AddonChannel::WatchSetAside() {
    const std::vector<int> fds = std::move(setAside_);
    setAside_.clear();
    for (int fd : fds) {
        if (Find(fd) != nullptr && !WatchConnection(fd)) {
            Drop(fd);
        }
    }
    if (listenerSetAside_) {
        listenerSetAside_ = false;
        if (listener_ && !paused_ && !WatchListener()) {
            paused_ = true;
        }
    }
}

int64_t AddonChannel::Serve(Connection& connection, std::span<const uint8_t> packet,
                            std::vector<UniqueFd> descriptors) {
    const std::optional<AddonRequest> request = DecodeAddonRequest(packet);
    if (!request) {
        return kStatusBadRequest;
    }
    BlockHandle handle = 0;
    if (request->operation == kAddonAttach) {
        handle = TakeBlock(connection, std::move(descriptors));
    } else {
        // Descriptors beside any other request are closed unused.
        descriptors.clear();
        handle = FindBlock(connection, request->handle);
    }
    return handler_.OnRequest(request->operation, handle);
}

BlockHandle AddonChannel::TakeBlock(Connection& connection, std::vector<UniqueFd> descriptors) {
    // An attach hands over exactly one block.
    if (descriptors.size() != 1) {
        return 0;
    }
    struct stat info = {};
    if (::fstat(descriptors.front().Get(), &info) != 0) {
        return 0;
    }
    const uint64_t inode = info.st_ino;
    // The same block again is the handle it has already: the attach finds it attached.
    if (const BlockHandle known = FindBlock(connection, inode); known != 0) {
        return known;
    }
    const BlockHandle handle = AdoptBlockDescriptor(std::move(descriptors.front()));
    connection.blocks.push_back(Block{inode, handle});
    return handle;
}

BlockHandle AddonChannel::FindBlock(Connection& connection, uint64_t inode) {
    // Handles the program closed (a refused attach, a detach) are forgotten here too.
    std::erase_if(connection.blocks,
                  [](const Block& block) { return BlockDescriptor(block.handle) < 0; });
    for (const Block& block : connection.blocks) {
        if (block.inode == inode) {
            return block.handle;
        }
    }
    return 0;
}

void AddonChannel::Drop(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) {
        return;
    }
    std::unique_ptr<Connection> connection = std::move(found->second);
    connections_.erase(found);
    watcher_.Unwatch(fd);
    std::vector<BlockHandle> handles;
    for (const Block& block : connection->blocks) {
        if (BlockDescriptor(block.handle) >= 0) {
            handles.push_back(block.handle);
        }
    }
    if (!handles.empty()) {
        handler_.OnClientGone(handles);
    }
    for (BlockHandle handle : handles) {
        CloseBlockHandle(handle);
    }
    connection.reset();
    // A descriptor and a place are free again: the socket is watched again.
    if (paused_ && listener_) {
        paused_ = false;
        if (serving_) {
            listenerSetAside_ = true;
        } else if (!WatchListener()) {
            paused_ = true;
        }
    }
}

}  // namespace plat
