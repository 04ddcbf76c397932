// Tests of a command id against the ranges and lists that the frames' enable rules are
// written in.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace cmdid {

inline bool In(uint32_t id, uint32_t first, uint32_t last) {
    return id >= first && id <= last;
}

inline bool OneOf(uint32_t id, std::initializer_list<uint32_t> ids) {
    for (uint32_t candidate : ids) {
        if (candidate == id) {
            return true;
        }
    }
    return false;
}

}  // namespace cmdid
