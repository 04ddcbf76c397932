// A pad's own name: at most 20 characters. Boards carry many pads and nearly all of them have
// no name, or one of a few shared ones, so a pad holds only the number of its name in a
// process-wide table of counted names; an empty name is 0 and touches no table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class PadName {
public:
    static constexpr size_t kCapacity = 20;

    PadName() = default;
    PadName(const PadName& other);
    PadName& operator=(const PadName& other);
    ~PadName();
    // A longer text is cut to the capacity; callers check the length first.
    PadName& operator=(const char* text);

    bool empty() const { return id == 0; }
    size_t size() const;
    // Valid while the name is held.
    const char* c_str() const;
    void clear();
    operator std::string() const { return std::string(c_str()); }

    friend bool operator==(const PadName& a, const PadName& b) { return a.id == b.id; }
    friend bool operator==(const PadName& a, const char* b);

private:
    uint32_t id = 0;
};
