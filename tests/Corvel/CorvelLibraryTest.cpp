// The library engine as a program loads it: its globals are its own, and both viewers start
// and exit with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Corvel/Corvel.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

TEST(CorvelLibrary, StartUpLeavesTheProgramsEnvironmentConfigurationAndDesignAlone) {
    test::ScopedBuiltResourceModule resources("Brasca");
    // Stand-ins the program's code never reaches through: only their addresses are compared.
    int environmentMark = 0;
    int designMark = 0;
    auto* environment = reinterpret_cast<Environment*>(&environmentMark);
    auto* design = reinterpret_cast<Design*>(&designMark);
    ConfigMgr config;
    Environment* const previousEnvironment = TheEnvironment;
    Design* const previousDesign = CurrentDesign;
    ConfigMgr* const previousConfig = GetConfigMgr();
    TheEnvironment = environment;
    CurrentDesign = design;
    SetConfigMgr(&config);

    EXPECT_NE(CorvelInit(&resources.Module()), 0);
    EXPECT_EQ(TheEnvironment, environment);
    EXPECT_EQ(CurrentDesign, design);
    EXPECT_EQ(GetConfigMgr(), &config);
    CorvelExit();
    EXPECT_EQ(TheEnvironment, environment);
    EXPECT_EQ(CurrentDesign, design);
    EXPECT_EQ(GetConfigMgr(), &config);

    TheEnvironment = previousEnvironment;
    CurrentDesign = previousDesign;
    SetConfigMgr(previousConfig);
}

TEST(CorvelLibrary, BothViewersStartAndExitHeadlessWithTheEngineLoaded) {
    // The dynamic loader names each library it initialises.
    ::setenv("LD_DEBUG", "libs", 1);
    for (const char* program : {BRASCA_PROGRAM, SELVANE_PROGRAM}) {
        SCOPED_TRACE(program);
        test::ScopedTempConfig folders;
        const test::ChildRun run = test::RunChildProgram(program, folders, {"--headless"}, "");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("calling init: " CORVEL_LIBRARY), std::string::npos);
        EXPECT_EQ(run.err.find("Internal Error"), std::string::npos) << run.err;
    }
    ::unsetenv("LD_DEBUG");
}

}  // namespace
