// Whole blocks of the add-on channel through the call path: the bytes stand in the attached
// view as a client would have written them, and the registry's call reads them (name field,
// name, argument size, arguments) and answers into the same view. A test function echoes its
// arguments, so that the answers are as varied as the calls.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cmn/addon/KyxFunctionRegistry.h"
#include "cmn/addon/KyxTopicObj.h"
#include "cmn/addon/MmfMgr.h"
#include "platform/ipc/SharedBlock.h"

namespace {

class FuzzTopic : public KyxTopicObj {
public:
    FuzzTopic() { SetName("MORVEL_KYX"); }
    void ResetSession() override { SetOpenDesignCount(0); }
    void Cancel() override { SetCancelled(true); }
};

int32_t Echo(KyxTopicObj&, const ParameterBlock& arguments, ParameterBlock& answer) {
    for (int32_t position = 0; position < arguments.Count(); ++position) {
        const auto bytes = arguments.DataAt(position);
        answer.Add(arguments.IdAt(position), bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    return 0;
}

struct Channel {
    FuzzTopic topic;
    plat::BlockHandle handle = 0;
    uint8_t* view = nullptr;
    Channel() {
        KyxFunctionRegistry::Register("KYX_TEcho", Echo);
        TheMmfMgr().Register(&topic);
        plat::UniqueFd block = plat::CreateSealedBlock("fuzz", plat::BlockViewSize());
        view = static_cast<uint8_t*>(::mmap(nullptr, plat::BlockViewSize(),
                                            PROT_READ | PROT_WRITE, MAP_SHARED, block.Get(), 0));
        std::strcpy(reinterpret_cast<char*>(view), "MORVEL_KYX");
        handle = plat::AdoptBlockDescriptor(std::move(block));
        if (TheMmfMgr().OnAppMessage(MmfMgr::kAttach, handle) != MmfMgr::kDone) {
            std::abort();
        }
    }
    ~Channel() { TheMmfMgr().Unregister(&topic); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Channel channel;
    const size_t view = plat::BlockViewSize();
    std::memset(channel.view, 0, view);
    std::memcpy(channel.view, data, std::min(size, view));
    const int64_t status = TheMmfMgr().OnAppMessage(MmfMgr::kCall, channel.handle);
    int32_t answerSize = 0;
    std::memcpy(&answerSize, channel.view, 4);
    if (status == MmfMgr::kDone &&
        (answerSize < 4 || answerSize > static_cast<int32_t>(view) - 4)) {
        std::abort();
    }
    return 0;
}
