#include "cmn/text/OptionalText.h"

#include <bit>
#include <cstring>

// The inline characters are the word's low bytes, read in place.
static_assert(std::endian::native == std::endian::little, "inline texts read from the low bytes");

OptionalText::OptionalText(OptionalText&& other) noexcept : word_(other.word_) {
    other.word_ = 0;
}

OptionalText& OptionalText::operator=(const OptionalText& other) {
    if (this != &other) {
        reset();
        Assign(other);
    }
    return *this;
}

OptionalText& OptionalText::operator=(OptionalText&& other) noexcept {
    if (this != &other) {
        reset();
        word_ = other.word_;
        other.word_ = 0;
    }
    return *this;
}

OptionalText& OptionalText::operator=(std::string_view text) {
    uint64_t word = 0;
    if (text.size() <= kInlineMax) {
        std::memcpy(&word, text.data(), text.size());
        word |= (kInlineTag | text.size()) << kTagShift;
    } else {
        const auto length = static_cast<uint32_t>(text.size());
        char* block = new char[sizeof length + text.size() + 1];
        std::memcpy(block, &length, sizeof length);
        std::memcpy(block + sizeof length, text.data(), text.size());
        block[sizeof length + text.size()] = '\0';
        word = reinterpret_cast<uintptr_t>(block);
    }
    reset();
    word_ = word;
    return *this;
}

void OptionalText::reset() {
    if (has_value() && !IsInline()) {
        delete[] Block();
    }
    word_ = 0;
}

const char* OptionalText::data() const {
    if (!has_value()) {
        return "";
    }
    return IsInline() ? reinterpret_cast<const char*>(&word_) : Block() + sizeof(uint32_t);
}

size_t OptionalText::size() const {
    if (!has_value()) {
        return 0;
    }
    if (IsInline()) {
        return (word_ >> kTagShift) & ~kInlineTag;
    }
    uint32_t length = 0;
    std::memcpy(&length, Block(), sizeof length);
    return length;
}

void OptionalText::Assign(const OptionalText& other) {
    if (other.has_value() && !other.IsInline()) {
        *this = *other;
    } else {
        word_ = other.word_;
    }
}
