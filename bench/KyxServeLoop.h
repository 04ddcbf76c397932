// The server side of the add-on benches: the topic registered on a channel at the socket,
// answering calls until the bench writes to the control descriptor; the ready descriptor is
// written once the channel listens. The process ends there.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "cmn/addon/MmfChannel.h"
#include "cmn/addon/MmfMgr.h"
#include "cmn/addon/MmfObj.h"
#include "platform/ipc/DescriptorWatcher.h"

namespace bench {

[[noreturn]] inline void ServeTopicUntilTold(MmfObj& topic, const std::string& socket,
                                             int control, int ready, const char* program) {
    plat::PollSet polls;
    TheMmfMgr().Register(&topic);
    MmfChannel channel(polls);
    channel.SetDeliver([](uint32_t operation, plat::BlockHandle handle) {
        return TheMmfMgr().OnAppMessage(operation, handle);
    });
    std::string problem;
    if (!channel.StartAt(socket, &problem)) {
        std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
        ::_exit(1);
    }
    bool running = true;
    polls.WatchReadable(control, [&] { running = false; });
    const char ok = 1;
    [[maybe_unused]] const ssize_t said = ::write(ready, &ok, 1);
    while (running) {
        polls.PollOnce(-1);
    }
    channel.Stop();
    TheMmfMgr().Unregister(&topic);
    ::_exit(0);
}

}  // namespace bench
