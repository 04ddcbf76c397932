// The add-on channel's socket.
#include "cmn/addon/MmfChannel.h"

#include <unistd.h>

#include "cmn/addon/MmfMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "platform/ipc/AddonPacket.h"
#include "platform/ipc/RuntimeFolder.h"

namespace {

// Carries each socket request through the deliver function, by default to the main frame, and
// hands the returned status back to the channel. Start builds the socket path and StartAt opens
// the channel on it; destruction stops it.
int64_t SendToMainFrame(uint32_t operation, plat::BlockHandle handle) {
    const uint32_t message = RegisterMmfAppMessage();
    if (TheMainFrame == nullptr || !TheMainFrame->Exists() || message == 0) {
        return MmfMgr::kNotAttached;
    }
    return TheMainFrame->Send(message, operation, handle);
}

}  // namespace

// Members are built in declaration order, so backendWatcher_ exists before channel_ receives it
// and is destroyed after it.
MmfChannel::MmfChannel() : channel_(*this, backendWatcher_), deliver_(SendToMainFrame) {}

MmfChannel::MmfChannel(plat::DescriptorWatcher& watcher)
    : channel_(*this, watcher), deliver_(SendToMainFrame) {}

MmfChannel::~MmfChannel() {
    Stop();
}

bool MmfChannel::Start(const std::string& program, std::string* problem) {
    const plat::RuntimeFolder folder = plat::UserRuntimeFolder();
    if (!folder) {
        *problem = folder.problem;
        return false;
    }
    return StartAt(folder.path + "/" + plat::AddonSocketName(program, ::getpid()), problem);
}

bool MmfChannel::StartAt(const std::string& path, std::string* problem) {
    return channel_.Open(path, problem);
}

void MmfChannel::Stop() {
    channel_.Close();
}

int64_t MmfChannel::OnRequest(uint32_t operation, plat::BlockHandle handle) {
    return deliver_(operation, handle);
}

// This goes straight to the registry, so a function set with SetDeliver sees requests but not
// departures.
void MmfChannel::OnClientGone(const std::vector<plat::BlockHandle>& handles) {
    TheMmfMgr().OnClientGone(handles);
}
