// Frames of the topic service.
#include "platform/ipc/TopicFrame.h"

namespace plat {
namespace {

void Put16(std::vector<uint8_t>* out, uint16_t value) {
    out->push_back(static_cast<uint8_t>(value));
    out->push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out->push_back(static_cast<uint8_t>(value >> shift));
    }
}

uint32_t Get32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

uint16_t Get16(const uint8_t* in) {
    return static_cast<uint16_t>(in[0] | in[1] << 8);
}

}  // namespace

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
    if (frame.nameCount > kTopicMostNames || frame.data.size() > kTopicMostData) {
        return false;
    }
    for (size_t i = 0; i < frame.nameCount; ++i) {
        if (frame.names[i].size() > kTopicLongestName) {
            return false;
        }
    }
    out->clear();
    Put32(out, 0);
    Put16(out, frame.type);
    Put16(out, frame.format);
    out->push_back(static_cast<uint8_t>(frame.nameCount));
    for (size_t i = 0; i < frame.nameCount; ++i) {
        out->push_back(static_cast<uint8_t>(frame.names[i].size()));
        out->insert(out->end(), frame.names[i].begin(), frame.names[i].end());
    }
    Put32(out, static_cast<uint32_t>(frame.data.size()));
    out->insert(out->end(), frame.data.begin(), frame.data.end());
    const uint32_t length = static_cast<uint32_t>(out->size());
    for (int i = 0; i < 4; ++i) {
        (*out)[i] = static_cast<uint8_t>(length >> (8 * i));
    }
    return true;
}

FrameCheck DecodeTopicFrame(std::span<const uint8_t> bytes, TopicFrameView* frame) {
    *frame = TopicFrameView();
    if (bytes.size() < 8 || Get32(bytes.data()) != bytes.size()) {
        return FrameCheck::Foreign;
    }
    frame->type = Get16(bytes.data() + 4);
    frame->format = Get16(bytes.data() + 6);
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
        if (length > kTopicLongestName || length > end - at) {
            return FrameCheck::Bad;
        }
        frame->names[i] = std::string_view(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
    }
    if (end - at < 4) {
        return FrameCheck::Bad;
    }
    const size_t size = Get32(bytes.data() + at);
    at += 4;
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
