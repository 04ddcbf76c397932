// The socket end of the add-on channel: clients of the same user connect to the program's
// socket, hand over their block with an attach and then send calls; each request becomes one
// (operation, handle) for the program's handler, whose status goes back as the answer. A
// request's handle names a block that this same connection handed over; blocks from other
// connections are out of its reach. Requests are served one at a time: while the handler
// runs, the channel reads nothing more (a connection or the socket that becomes readable
// meanwhile is set aside, and watched again once the request is answered). A request touches
// its own connection only. A connection's requests queued at once are served in one go, and
// a client calling in a row has its next request awaited a moment after each answer.
//
// Connections are capped: at the cap the socket is not watched until a connection goes. When
// the process has no descriptor left, the waiting connections are taken with a reserve
// descriptor and closed at once, so that their clients hear it and the socket does not stay
// readable.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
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

    static constexpr size_t kMostConnections = 4096;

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
    // Below the default only (a test's small cap).
    void SetMostConnections(size_t most) { mostConnections_ = std::min(most, kMostConnections); }
    // The socket is not watched: at the cap (or out of descriptors without a reserve).
    bool IsListenerPaused() const { return paused_; }

private:
    struct Block {
        uint64_t inode;
        BlockHandle handle;
    };
    struct Connection {
        UniqueFd fd;
        std::vector<Block> blocks;
    };

    // After an answer the connection is read again for this long before the loop has it back.
    static constexpr std::chrono::microseconds kNextRequestWait{50};
    // The most one readable connection keeps the loop before handing it back.
    static constexpr std::chrono::milliseconds kServeBudget{5};
    enum class Served { Answered, Nothing, Gone };

    void OnListenerReadable();
    void OnConnectionReadable(int fd);
    // Reads one packet of the connection and answers it.
    Served ServeOne(int fd);
    // The status of one packet of the connection.
    int64_t Serve(Connection& connection, std::span<const uint8_t> packet,
                  std::vector<UniqueFd> descriptors);
    BlockHandle TakeBlock(Connection& connection, std::vector<UniqueFd> descriptors);
    BlockHandle FindBlock(Connection& connection, uint64_t inode);
    Connection* Find(int fd);
    void Drop(int fd);
    bool WatchConnection(int fd);
    bool WatchListener();
    // Stops watching the socket until a connection goes.
    void PauseListener();
    // Watches again what became readable while a request was served.
    void WatchSetAside();

    Handler& handler_;
    DescriptorWatcher& watcher_;
    UniqueFd listener_;
    // Opened while listening, so that a waiting connection can still be taken and closed.
    UniqueFd reserve_;
    std::string path_;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    size_t mostConnections_ = kMostConnections;
    bool serving_ = false;
    bool paused_ = false;
    // Set aside while a request was served.
    std::vector<int> setAside_;
    bool listenerSetAside_ = false;
};

}  // namespace plat
