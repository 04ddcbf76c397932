// Seams seen from outside: what one holds now, read through its setter (which answers the one
// it replaced) and put back at once, as a number so that object and function seams compare
// alike; and a check that an installer fills seams for its life only.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test {

template <auto Set>
std::uintptr_t CurrentSeam() {
    auto value = Set(nullptr);
    Set(value);
    return reinterpret_cast<std::uintptr_t>(value);
}

struct SeamProbe {
    const char* seam;
    std::uintptr_t (*current)();
};

// Every seam holds something else while an Installer lives and what it held before once it
// goes.
template <class Installer, size_t N>
void ExpectSeamsFilledForTheirLife(const SeamProbe (&seams)[N]) {
    std::vector<std::uintptr_t> before;
    for (const SeamProbe& seam : seams) {
        before.push_back(seam.current());
    }
    {
        const Installer installer;
        for (size_t i = 0; i < N; ++i) {
            EXPECT_NE(seams[i].current(), before[i]) << seams[i].seam;
        }
    }
    for (size_t i = 0; i < N; ++i) {
        EXPECT_EQ(seams[i].current(), before[i]) << seams[i].seam;
    }
}

}  // namespace test
