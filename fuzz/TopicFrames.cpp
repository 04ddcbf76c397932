// Frames from another program to the topic service: the frame reader, then, for a frame that
// reads, the cross-probing manager's answer to its transaction with a topic that takes pokes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cmn/topics/TopicMgr.h"
#include "cmn/topics/TopicObj.h"
#include "platform/ipc/TopicFrame.h"

namespace {

class FuzzTopic : public TopicObj {
public:
    FuzzTopic() {
        SetNames("MORVEL_HIGHLIGHT", "SCH");
        AddClientItem("NET");
    }
    bool Poke(const char* item, const uint8_t* data, int32_t size) override { return size == 33; }
    bool Request(const char* item, std::vector<uint8_t>* data) override {
        data->assign(item, item + std::char_traits<char>::length(item));
        return !data->empty();
    }
};

struct Service {
    plat::PollSet polls;
    TopicMgr manager{polls};
    FuzzTopic topic;
    Service() {
        std::string folder = (std::filesystem::temp_directory_path() / "zentor-fuzz-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            std::abort();
        }
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        if (!manager.Init("PCB") || !manager.AddTopic(&topic)) {
            std::abort();
        }
    }
    ~Service() { manager.RemoveTopic(&topic); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Service service;
    plat::TopicFrameView frame;
    if (plat::DecodeTopicFrame(std::span<const uint8_t>(data, size), &frame) !=
        plat::FrameCheck::Good) {
        return 0;
    }
    plat::TopicTransaction transaction;
    transaction.type = plat::TopicTransactionOf(frame.type);
    // Transactions the service only makes itself never come from a peer.
    if (transaction.type == plat::kTopicConnectConfirm ||
        transaction.type == plat::kTopicDisconnect || transaction.type == plat::kTopicRegister) {
        return 0;
    }
    transaction.topic = frame.nameCount > 0 ? frame.names[0] : std::string_view();
    transaction.item = frame.nameCount > 1 ? frame.names[1] : std::string_view();
    transaction.data = frame.data;
    const plat::TopicReply reply = service.manager.DdeCallback(transaction);
    if (reply.data.size() > plat::kTopicMostData) {
        std::abort();
    }
    return 0;
}
