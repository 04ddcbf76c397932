// An optional string in one word, for the objects that carry a text by the hundred thousand
// (texts, attributes, pin labels). Up to six characters live in the word itself; a longer
// string is one heap block of its exact length. Reads like std::optional<std::string>: test
// it, then ask *text or text->c_str().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class OptionalText {
public:
    static constexpr size_t kInlineMax = 6;

    OptionalText() = default;
    OptionalText(const OptionalText& other) { Assign(other); }
    OptionalText(OptionalText&& other) noexcept;
    OptionalText& operator=(const OptionalText& other);
    OptionalText& operator=(OptionalText&& other) noexcept;
    // Holds a copy of the string; throws std::bad_alloc when a long one finds no room.
    OptionalText& operator=(std::string_view text);
    ~OptionalText() { reset(); }

    bool has_value() const { return word_ != 0; }
    explicit operator bool() const { return has_value(); }
    void reset();

    // The string; empty when there is none.
    std::string_view operator*() const { return std::string_view(data(), size()); }
    const OptionalText* operator->() const { return this; }

    const char* c_str() const { return data(); }
    const char* data() const;
    size_t size() const;
    bool empty() const { return size() == 0; }
    size_t find(char c) const { return (**this).find(c); }
    size_t find_first_of(const char* set) const { return (**this).find_first_of(set); }

private:
    // The top byte of the word tells the forms apart: a user-space heap address has it clear,
    // an inline string sets its high bit and keeps the length below it. All bits clear: none.
    static constexpr uint64_t kInlineTag = 0x80;
    static constexpr int kTagShift = 56;

    bool IsInline() const { return (word_ >> kTagShift & kInlineTag) != 0; }
    // The heap block: the length, then the characters and their terminator.
    char* Block() const { return reinterpret_cast<char*>(static_cast<uintptr_t>(word_)); }
    void Assign(const OptionalText& other);

    uint64_t word_ = 0;
};
static_assert(sizeof(OptionalText) == 8, "an optional text stays one word");
