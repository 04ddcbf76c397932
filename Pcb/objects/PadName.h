// A pad's own name: at most 20 characters, held in place. Boards carry many pads and their
// names are short, so a string object and its heap block per pad would outweigh the text.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

class PadName {
public:
    static constexpr size_t kCapacity = 20;

    PadName() = default;
    // A longer text is cut to the capacity; callers check the length first.
    PadName& operator=(const char* text) {
        const size_t n = text != nullptr ? strnlen(text, kCapacity) : 0;
        std::memcpy(chars, text != nullptr ? text : "", n);
        chars[n] = '\0';
        return *this;
    }

    bool empty() const { return chars[0] == '\0'; }
    size_t size() const { return std::strlen(chars); }
    const char* c_str() const { return chars; }
    void clear() { chars[0] = '\0'; }
    operator std::string() const { return std::string(chars); }

    friend bool operator==(const PadName& a, const PadName& b) {
        return std::strcmp(a.chars, b.chars) == 0;
    }
    friend bool operator==(const PadName& a, const char* b) { return std::strcmp(a.chars, b) == 0; }

private:
    char chars[kCapacity + 1] = {};
};
