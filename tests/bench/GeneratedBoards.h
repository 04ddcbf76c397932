// A generated board for the tests, built from a fresh serial count so that the same seed gives
// the same bytes in any test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/generators/BoardGenerator.h"
#include "cmn/database/MorvelObj.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace test {

// The options' board with the fonts of the build.
inline std::unique_ptr<boardgen::GeneratedBoard> MakeGeneratedBoard(boardgen::Options options) {
    options.fontFolder = (BuiltResourceFolder() / "fonts").string();
    // Objects store their serial numbers, which count on through the process.
    MorvelObj::ResetSerialCounter();
    std::string error;
    auto board = boardgen::GeneratedBoard::Make(options, &error);
    EXPECT_NE(board, nullptr) << error;
    return board;
}

// A board with its outline and the routing detail, as the router export reads it.
inline std::unique_ptr<boardgen::GeneratedBoard> MakeRoutedBoard(int32_t objects, uint32_t seed) {
    boardgen::Options options;
    options.objects = objects;
    options.seed = seed;
    options.outline = true;
    options.routing = true;
    return MakeGeneratedBoard(options);
}

inline std::unique_ptr<boardgen::GeneratedBoard> MakeGeneratedBoard(int32_t objects,
                                                                    uint32_t seed = 1,
                                                                    int32_t signalLayers = 4) {
    boardgen::Options options;
    options.objects = objects;
    options.seed = seed;
    options.signalLayers = signalLayers;
    return MakeGeneratedBoard(options);
}

}  // namespace test
