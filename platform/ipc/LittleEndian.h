// The little-endian integers of the suite's packets, frames and shared blocks, read and written
// byte by byte, so that no field depends on the host's order or alignment.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

template <typename T>
void PutLittle(uint8_t* out, T value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

template <typename T>
T GetLittle(const uint8_t* in) {
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        bits |= static_cast<uint64_t>(in[i]) << (8 * i);
    }
    return static_cast<T>(bits);
}

}  // namespace plat
