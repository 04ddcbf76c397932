// The client side of the add-on channel, which libKyxClient and kyxcall share: it finds a
// running viewer's socket, makes the shared block (a memfd of 64 KB, sealed against
// shrinking, the endpoint name at its start), attaches it and places calls in it, encoding
// and decoding with the viewer's own parameter block.
#pragma once

#include <cstdint>
#include <string>

#include "gen/ParameterBlock.h"
#include "platform/ipc/UniqueFd.h"

class KyxClient {
public:
    // A status of the client's own: the viewer could not be reached or did not answer.
    static constexpr int64_t kNoAnswer = 0;
    static constexpr int64_t kDone = -1;

    KyxClient() = default;
    ~KyxClient();
    KyxClient(const KyxClient&) = delete;
    KyxClient& operator=(const KyxClient&) = delete;

    // Connects to the viewer program ("brasca", "selvane") with the process id, or to the
    // newest one running when the id is 0, and makes the block; false with the reason.
    bool Open(const std::string& viewer, int32_t pid, std::string* problem);
    // Connects to the socket (its owner must be this user) and makes the block; the error of a
    // connect that failed as ConnectLocal gives it (EAGAIN: the viewer takes no connection now).
    bool Connect(const std::string& socketPath, std::string* problem, int* error = nullptr);
    // The attach, detach and call statuses of the channel (-1 done).
    int64_t Attach(const char* endpoint = "MORVEL_KYX");
    int64_t Detach();
    // On -1 the answer holds the viewer's parameters (53, the result code, last).
    int64_t Call(const char* function, const ParameterBlock& arguments, ParameterBlock* answer);
    // A request as it stands, for the channel's own checks (operation, the handle it names,
    // a descriptor beside it or -1).
    int64_t Request(uint32_t operation, uint64_t handle, int descriptor = -1);
    void Close();

    // How long a request waits for its answer; -1 (the default) without end. A viewer that
    // goes away ends the wait at once.
    void SetTimeout(int32_t milliseconds) { timeoutMs_ = milliseconds; }
    // The last request had no answer because the viewer closed the connection (it may have had
    // no descriptor left for it), not because the time ran out.
    bool ClosedUnanswered() const { return closedUnanswered_; }
    // The block's handle as the viewer knows it: its inode.
    uint64_t Handle() const { return handle_; }
    int BlockDescriptor() const { return block_.Get(); }
    uint8_t* Block() const { return view_; }

private:
    plat::UniqueFd socket_;
    plat::UniqueFd block_;
    uint8_t* view_ = nullptr;
    uint64_t handle_ = 0;
    int32_t timeoutMs_ = -1;
    bool closedUnanswered_ = false;
};
