// The board's text design actions and import hooks are those of every board test, as they are
// the board viewer's.
#include <gtest/gtest.h>

#include "Pcb/ascii/PcbTextActions.h"

namespace {

class BoardTextImportEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallPcbTextImport(); }
};

const auto* const kBoardTextImport =
    ::testing::AddGlobalTestEnvironment(new BoardTextImportEnvironment);

}  // namespace
