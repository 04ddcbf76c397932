// The copy-data relay.
#include "platform/framework/CopyData.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/framework/MessageQueue.h"
#include "platform/framework/Window.h"

namespace plat {

// Carries byte blocks to a window in two steps: SendCopyData wraps a copy of the caller's bytes in
// a kMsgCopyData message, and RelayCopyData turns such a message into a private one for the same
// window. Handlers can then split the block into texts with TextsOfBlock. The block is shared and
// constant, so the relay passes it on without copying.
int64_t SendCopyData(WindowId target, uint32_t dataWord, std::span<const uint8_t> bytes) {
    if ((bytes.data() == nullptr && !bytes.empty()) || bytes.size() > kMaxCopyDataLength) {
        return 0;
    }
    auto copy = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    return TheMessageQueue().Send(target, kMsgCopyData, dataWord, 0, std::move(copy));
}

int64_t RelayCopyData(Window& target, const Message& copyData, const RelayRange& accepted) {
    if (copyData.id != kMsgCopyData || copyData.data == nullptr ||
        copyData.data->size() > kMaxCopyDataLength) {
        return 0;
    }
    const uint32_t dataWord = static_cast<uint32_t>(copyData.first);
    const uint32_t number = dataWord & 0xFFFF;
    if (number < accepted.first || number > accepted.last) {
        return 0;
    }
    const uint64_t count = copyData.data->size();
    // The block is already this program's own copy and is never written; an empty block
    // travels as none.
    std::shared_ptr<const std::vector<uint8_t>> bytes = count == 0 ? nullptr : copyData.data;
    MessageQueue& queue = TheMessageQueue();
    // The top bit chooses posting and the low 16 bits the number: 0x80007000 posts message 0x7000,
    // while 0x00007000 sends it and waits for the result.
    if ((dataWord & 0x80000000u) != 0) {
        return queue.Post(target.Id(), number, count, 0, std::move(bytes)) ? 1 : 0;
    }
    return queue.Send(target.Id(), number, count, 0, std::move(bytes));
}

std::vector<std::string> TextsOfBlock(const Message& message, size_t count) {
    std::vector<std::string> texts;
    if (message.data == nullptr) {
        return texts;
    }
    const std::vector<uint8_t>& bytes = *message.data;
    auto from = bytes.begin();
    while (texts.size() < count && from != bytes.end()) {
        const auto end = std::find(from, bytes.end(), uint8_t{0});
        texts.emplace_back(from, end);
        // Steps over the zero. The bytes a, 0, b give two texts; a zero at the very end adds no
        // empty text, but two zeros in a row do.
        from = end == bytes.end() ? end : end + 1;
    }
    return texts;
}

}  // namespace plat
