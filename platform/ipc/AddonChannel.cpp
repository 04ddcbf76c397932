// The socket end of the add-on channel.
#include "platform/ipc/AddonChannel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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
    if (!watcher_.WatchReadable(listener_.Get(), [this] { OnListenerReadable(); })) {
        *problem = "the program cannot watch its socket";
        listener_.Reset();
        ::unlink(path.c_str());
        return false;
    }
    path_ = path;
    return true;
}

void AddonChannel::Close() {
    while (!connections_.empty()) {
        Drop(connections_.back()->fd.Get());
    }
    if (listener_) {
        watcher_.Unwatch(listener_.Get());
        listener_.Reset();
        ::unlink(path_.c_str());
    }
    path_.clear();
}

AddonChannel::Connection* AddonChannel::Find(int fd) {
    for (const std::unique_ptr<Connection>& connection : connections_) {
        if (connection->fd.Get() == fd) {
            return connection.get();
        }
    }
    return nullptr;
}

void AddonChannel::OnListenerReadable() {
    // Another user's connection is closed inside AcceptLocal, unread.
    while (UniqueFd peer = AcceptLocal(listener_.Get())) {
        const int fd = peer.Get();
        auto connection = std::make_unique<Connection>();
        connection->fd = std::move(peer);
        connections_.push_back(std::move(connection));
        if (!serving_ && !watcher_.WatchReadable(fd, [this, fd] { OnConnectionReadable(fd); })) {
            Drop(fd);
        }
    }
}

void AddonChannel::OnConnectionReadable(int fd) {
    Connection* connection = Find(fd);
    if (connection == nullptr || serving_) {
        return;
    }
    uint8_t buffer[kAddonRequestSize + 1];
    ReceivedPacket packet;
    const Received received = ReceivePacket(fd, buffer, &packet);
    if (received == Received::Nothing) {
        return;
    }
    if (received == Received::Closed) {
        Drop(fd);
        return;
    }
    // The handler may run the program's loop (a dialog, a print): nothing else is read meanwhile.
    serving_ = true;
    WatchAll(false);
    const size_t size = packet.truncated ? sizeof buffer : packet.size;
    const int64_t status =
        Serve(*connection, std::span<const uint8_t>(buffer, size), std::move(packet.descriptors));
    serving_ = false;
    connection = Find(fd);
    if (connection == nullptr) {
        WatchAll(true);
        return;
    }
    const auto answer = EncodeAddonAnswer(status);
    if (!SendPacket(fd, answer)) {
        Drop(fd);
    }
    WatchAll(true);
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
    const auto found = std::find_if(connections_.begin(), connections_.end(),
                                    [fd](const auto& connection) { return connection->fd.Get() == fd; });
    if (found == connections_.end()) {
        return;
    }
    std::unique_ptr<Connection> connection = std::move(*found);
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
}

void AddonChannel::WatchAll(bool watch) {
    std::vector<int> fds;
    if (listener_) {
        fds.push_back(listener_.Get());
    }
    for (const std::unique_ptr<Connection>& connection : connections_) {
        fds.push_back(connection->fd.Get());
    }
    for (int fd : fds) {
        if (!watch) {
            watcher_.Unwatch(fd);
            continue;
        }
        const bool watched =
            fd == listener_.Get()
                ? watcher_.WatchReadable(fd, [this] { OnListenerReadable(); })
                : watcher_.WatchReadable(fd, [this, fd] { OnConnectionReadable(fd); });
        if (!watched && fd != listener_.Get()) {
            Drop(fd);
        }
    }
}

}  // namespace plat
