// Entry point of every test executable: an assertion report that a test does not expect
// through an AssertRecorder fails that test.
#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    test::InstallUnexpectedAssertionHandler();
    return RUN_ALL_TESTS();
}
