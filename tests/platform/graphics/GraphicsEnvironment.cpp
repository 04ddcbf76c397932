// Frees the font caches after the last test, so that the leak check sees only real leaks.
#include <gtest/gtest.h>

#include "platform/graphics/Dc.h"

namespace {

class GraphicsEnvironment : public ::testing::Environment {
public:
    void TearDown() override { plat::ReleaseGraphicsCaches(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GraphicsEnvironment);

}  // namespace
