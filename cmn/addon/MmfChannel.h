// The add-on channel's socket in the program: clients connect to PROGRAM-PID.kyx in the
// per-user runtime folder; each request goes to the main frame as the registered message
// "MmfAppMessage" (operation, block handle) and its status goes back as the answer. A client
// that goes away has its attachments undone.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/Backend.h"
#include "platform/ipc/AddonChannel.h"

class MmfChannel : public plat::AddonChannel::Handler {
public:
    // How a request reaches the registry; by default as the message to the main frame.
    using Deliver = std::function<int64_t(uint32_t operation, plat::BlockHandle handle)>;

    MmfChannel();
    // A watcher of the test's own; the default watches through the current backend.
    explicit MmfChannel(plat::DescriptorWatcher& watcher);
    ~MmfChannel() override;

    // Listens as the program (its file name, "brasca"); false with the reason, which the
    // program writes on standard error before it goes on without the channel.
    bool Start(const std::string& program, std::string* problem);
    // Listens at the path, in a folder the caller checked.
    bool StartAt(const std::string& path, std::string* problem);
    void Stop();
    bool IsRunning() const { return channel_.IsOpen(); }
    const std::string& Path() const { return channel_.Path(); }

    void SetDeliver(Deliver deliver) { deliver_ = std::move(deliver); }

    int64_t OnRequest(uint32_t operation, plat::BlockHandle handle) override;
    void OnClientGone(const std::vector<plat::BlockHandle>& handles) override;

private:
    plat::CurrentBackendWatcher backendWatcher_;
    plat::AddonChannel channel_;
    Deliver deliver_;
};
