// The registry of the add-on channel's endpoints and the handler of its requests, which the
// main frame passes on from the registered message "MmfAppMessage". A client attaches its
// block to an endpoint by the name written at the start of it, then places calls in it:
//   call request: int32 N, the function name zero-terminated within N bytes, int32 S, then S
//   bytes of arguments (at offset N + 8);
//   call answer: int32 T and T bytes of answer from offset 4 (at most the view less 4 bytes).
// Every length read from the block is held against the mapped view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/shell/AMainFrame.h"
#include "platform/ipc/SharedBlock.h"

class MmfObj;

struct MmfEntry {
    MmfObj* endpoint = nullptr;  // not owned
    plat::BlockHandle mapping = 0;
    uint8_t* view = nullptr;
};

class MmfMgr : public MmfAppMessageHandler {
public:
    // Statuses of a request.
    static constexpr int64_t kDone = -1;
    static constexpr int64_t kBadOperation = 101;
    static constexpr int64_t kNoHandle = 102;
    static constexpr int64_t kMapFailed = 103;
    static constexpr int64_t kNoEndpoint = 104;
    static constexpr int64_t kNotAttached = 105;
    static constexpr int64_t kCallFailed = 106;
    static constexpr int64_t kAttachedAlready = 108;
    static constexpr int64_t kBusy = 109;

    static constexpr uint64_t kAttach = 1;
    static constexpr uint64_t kDetach = 2;
    static constexpr uint64_t kCall = 4;

    // Entries still registered at program end are left to the process's end.
    ~MmfMgr() override;

    // The operation and the block's handle; the status.
    int64_t OnAppMessage(uint64_t operation, int64_t handle) override;

    bool Register(MmfObj* endpoint);
    bool Unregister(MmfObj* endpoint);
    MmfEntry* FindByName(const char* name);
    MmfEntry* FindByHandle(plat::BlockHandle handle);
    size_t Count() const { return entries_.size(); }

    // The client of these blocks went away: their entries are detached, and each endpoint
    // hears of it.
    void OnClientGone(const std::vector<plat::BlockHandle>& handles);

private:
    int64_t Attach(plat::BlockHandle handle);
    int64_t Detach(plat::BlockHandle handle);
    int64_t Call(plat::BlockHandle handle);
    static void Release(MmfEntry& entry);

    std::vector<std::unique_ptr<MmfEntry>> entries_;
};

// The process's registry.
MmfMgr& TheMmfMgr();
