// The archive form of a string array.
#include "cmn/designmgr/StringArrayArchive.h"

namespace {

// Converts between a vector of strings and one block of bytes in which a length precedes each
// text. WriteStringArray appends its fields through Put16 and Put32, low byte first.
// ReadStringArray takes the same fields back in the same order through a Reader, and gives up at
// the first getter that reports too few bytes.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A cursor over a block it does not own, so the block must outlive it. Each getter checks Left
// before it moves at_, which therefore never passes size_, and the subtraction in Left cannot
// wrap.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Left() const { return size_ - at_; }
    bool Get8(uint32_t& v) {
        if (Left() < 1) {
            return false;
        }
        v = data_[at_++];
        return true;
    }
    bool Get16(uint32_t& v) {
        if (Left() < 2) {
            return false;
        }
        v = static_cast<uint32_t>(data_[at_]) | (static_cast<uint32_t>(data_[at_ + 1]) << 8);
        at_ += 2;
        return true;
    }
    bool Get32(uint32_t& v) {
        uint32_t low = 0;
        uint32_t high = 0;
        // The full four bytes are checked first, so a short block fails without half the value
        // being consumed.
        if (Left() < 4 || !Get16(low) || !Get16(high)) {
            return false;
        }
        v = low | (high << 16);
        return true;
    }
    bool GetBytes(size_t n, std::string& out) {
        if (Left() < n) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteStringArray(const std::vector<std::string>& texts) {
    std::vector<uint8_t> out;
    const size_t n = texts.size();
    // 0xFFFF marks the long form, so a count of exactly 65535 has to use it too.
    if (n < 0xFFFF) {
        Put16(out, static_cast<uint32_t>(n));
    } else {
        Put16(out, 0xFFFF);
        Put32(out, static_cast<uint32_t>(n));
    }
    for (const std::string& text : texts) {
        const size_t length = text.size();
        // A text of 254 bytes has the single length byte FE; one of 300 bytes has FF 2C 01.
        if (length < 0xFF) {
            out.push_back(static_cast<uint8_t>(length));
        } else if (length < 0xFFFE) {
            out.push_back(0xFF);
            Put16(out, static_cast<uint32_t>(length));
        } else {
            out.push_back(0xFF);
            Put16(out, 0xFFFF);
            Put32(out, static_cast<uint32_t>(length));
        }
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

bool ReadStringArray(const uint8_t* data, size_t size, std::vector<std::string>& out) {
    out.clear();
    if (data == nullptr) {
        return false;
    }
    Reader in(data, size);
    uint32_t count = 0;
    if (!in.Get16(count)) {
        return false;
    }
    if (count == 0xFFFF && !in.Get32(count)) {
        return false;
    }
    // Every string takes at least its one length byte.
    if (count > in.Left()) {
        return false;
    }
    std::vector<std::string> texts;
    // The count has been held against the bytes left, so a tiny block claiming billions of strings
    // fails before this reserves memory.
    texts.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!in.Get8(length)) {
            return false;
        }
        if (length == 0xFF) {
            if (!in.Get16(length)) {
                return false;
            }
            if (length == 0xFFFF && !in.Get32(length)) {
                return false;
            }
        }
        std::string text;
        if (!in.GetBytes(length, text)) {
            return false;
        }
        texts.push_back(std::move(text));
    }
    // Bytes after the last string make the whole block invalid. The texts are gathered in a local
    // vector, so out is still empty on this and every earlier failure.
    if (in.Left() != 0) {
        return false;
    }
    out = std::move(texts);
    return true;
}
