// The socket end of the add-on channel: clients of the same user connect to the program's
// socket, hand over their block with an attach and then send calls; each request becomes one
// (operation, handle) for the program's handler, whose status goes back as the answer. A
// request's handle names a block that this same connection handed over; blocks from other
// connections are out of its reach. Requests are served one at a time: while the handler
// runs, the channel reads nothing more.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ipc/DescriptorWatcher.h"
#include "platform/ipc/SharedBlock.h"
#include "platform/ipc/UniqueFd.h"

namespace plat {

class AddonChannel {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        // The status of a request; the handle is 0 when the request names no block of the
        // connection (an attach without a descriptor, an unknown handle).
        virtual int64_t OnRequest(uint32_t operation, BlockHandle handle) = 0;
        // The client is gone: the handles it handed over are closed once this returns.
        virtual void OnClientGone(const std::vector<BlockHandle>& handles) = 0;
    };

    AddonChannel(Handler& handler, DescriptorWatcher& watcher);
    ~AddonChannel();
    AddonChannel(const AddonChannel&) = delete;
    AddonChannel& operator=(const AddonChannel&) = delete;

    // Listens at the path; false with the reason when it cannot.
    bool Open(const std::string& path, std::string* problem);
    // Closes every connection (as if each client went) and removes the socket.
    void Close();
    bool IsOpen() const { return listener_.Valid(); }
    const std::string& Path() const { return path_; }
    size_t ConnectionCount() const { return connections_.size(); }

private:
    struct Block {
        uint64_t inode;
        BlockHandle handle;
    };
    struct Connection {
        UniqueFd fd;
        std::vector<Block> blocks;
    };

    void OnListenerReadable();
    void OnConnectionReadable(int fd);
    // The status of one packet of the connection.
    int64_t Serve(Connection& connection, std::span<const uint8_t> packet,
                  std::vector<UniqueFd> descriptors);
    BlockHandle TakeBlock(Connection& connection, std::vector<UniqueFd> descriptors);
    BlockHandle FindBlock(Connection& connection, uint64_t inode);
    Connection* Find(int fd);
    void Drop(int fd);
    void WatchAll(bool watch);

    Handler& handler_;
    DescriptorWatcher& watcher_;
    UniqueFd listener_;
    std::string path_;
    std::vector<std::unique_ptr<Connection>> connections_;
    bool serving_ = false;
};

}  // namespace plat
