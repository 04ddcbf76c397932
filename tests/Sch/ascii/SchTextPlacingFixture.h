// The builders of sheets and their objects called one by one: the shared builder fixture, read
// as the design block (past the library), the attribute registry filled, points in mil.
#pragma once

#include <cstdint>

#include "Sch/ascii/SchTextImport.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/geometry/AppPoint.h"
#include "tests/Sch/ascii/SchTextBuildFixture.h"
#include "tests/support/SchSheetBuilder.h"

namespace schtext {

class SchTextPlacingTest : public SchTextBuildTest {
protected:
    void SetUp() override {
        SchTextBuildTest::SetUp();
        ClearAttributeRegistry();
        InitAttributeRegistry();
        TheTextImport().librarySection = false;
        TheSchTextImport().Clear();
    }
    void TearDown() override {
        TheSchTextImport().Clear();
        SchTextBuildTest::TearDown();
    }

    static constexpr int32_t kMil = 2540;
    static AppPoint* Pt(int32_t x, int32_t y) { return new AppPoint(x * kMil, y * kMil); }
};

}  // namespace schtext
