// Frames of the topic service.
#include "platform/ipc/TopicFrame.h"

#include "platform/ipc/LittleEndian.h"

namespace plat {
namespace {

template <typename T>
void Append(std::vector<uint8_t>* out, T value) {
    uint8_t bytes[sizeof(T)];
    PutLittle(bytes, value);
    out->insert(out->end(), bytes, bytes + sizeof(T));
}

}  // namespace

// Compares bits 4 to 7 and ignores the rest, so a poke with the acknowledge flag, 0x4098, gives
// 0x90 and returns kTopicPoke, 0x4090. The known numbers must therefore differ in these bits. An
// answer, type 0, matches none.
uint16_t TopicTransactionOf(uint16_t type) {
    for (uint16_t known : {kTopicAdviseStart, kTopicAdviseStop, kTopicAdviseData, kTopicConnect,
                           kTopicConnectConfirm, kTopicDisconnect, kTopicPoke, kTopicRegister,
                           kTopicRequest}) {
        if ((type & 0x00F0) == (known & 0x00F0)) {
            return known;
        }
    }
    return 0;
}

bool EncodeTopicFrame(const TopicFrameView& frame, std::vector<uint8_t>* out) {
    // The limits are checked before the output is touched, so a refused frame leaves its old
    // content.
    if (frame.nameCount > kTopicMostNames || frame.data.size() > kTopicMostData) {
        return false;
    }
    for (size_t i = 0; i < frame.nameCount; ++i) {
        if (frame.names[i].size() > kTopicLongestName) {
            return false;
        }
    }
    out->clear();
    // Holds the place of the total length, which is known and written over once the data is in. A
    // frame with the one name "NET" and 5 data bytes comes to 8 + 1 + 4 + 4 + 5 = 22.
    Append<uint32_t>(out, 0);
    Append(out, frame.type);
    Append(out, frame.format);
    out->push_back(static_cast<uint8_t>(frame.nameCount));
    for (size_t i = 0; i < frame.nameCount; ++i) {
        out->push_back(static_cast<uint8_t>(frame.names[i].size()));
        out->insert(out->end(), frame.names[i].begin(), frame.names[i].end());
    }
    Append(out, static_cast<uint32_t>(frame.data.size()));
    out->insert(out->end(), frame.data.begin(), frame.data.end());
    PutLittle(out->data(), static_cast<uint32_t>(out->size()));
    return true;
}

FrameCheck DecodeTopicFrame(std::span<const uint8_t> bytes, TopicFrameView* frame) {
    *frame = TopicFrameView();
    if (bytes.size() < 8 || GetLittle<uint32_t>(bytes.data()) != bytes.size()) {
        return FrameCheck::Foreign;
    }
    // The type is set before the checks that give Bad, because ServeOne still needs it to end a
    // connection whose connect frame was bad.
    frame->type = GetLittle<uint16_t>(bytes.data() + 4);
    frame->format = GetLittle<uint16_t>(bytes.data() + 6);
    size_t at = 8;
    const size_t end = bytes.size();
    if (at + 1 > end || bytes[at] > kTopicMostNames) {
        return FrameCheck::Bad;
    }
    frame->nameCount = bytes[at++];
    for (size_t i = 0; i < frame->nameCount; ++i) {
        if (at + 1 > end) {
            return FrameCheck::Bad;
        }
        const size_t length = bytes[at++];
        // The position is at most the end here, so the subtraction cannot wrap around.
        if (length > kTopicLongestName || length > end - at) {
            return FrameCheck::Bad;
        }
        frame->names[i] = std::string_view(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
    }
    if (end - at < 4) {
        return FrameCheck::Bad;
    }
    const size_t size = GetLittle<uint32_t>(bytes.data() + at);
    at += 4;
    // The data must reach exactly to the end of the packet; bytes left over make the frame bad.
    if (size > kTopicMostData || size != end - at) {
        return FrameCheck::Bad;
    }
    frame->data = bytes.subspan(at, size);
    if (frame->format != kTopicFormatText) {
        return FrameCheck::Bad;
    }
    return FrameCheck::Good;
}

}  // namespace plat
