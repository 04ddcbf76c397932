// 300 damaged copies of the example schematic's text twin (cut short, bits flipped, bytes
// repeated; seeded): each is read into a new schematic, and is accepted or refused with a
// logged line; nothing crashes, hangs or reports an assertion, and what was filed before a
// stop still names existing nets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "etc/ascii/TextDesignImport.h"
#include "tests/Sch/ascii/SchTextFixture.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

std::string ExampleTwin() {
    std::ifstream in(std::filesystem::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples" /
                         "generated-sch.txt",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Damage(const std::string& text, int32_t how, std::mt19937& random) {
    auto pick = [&random](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    std::string damaged = text;
    switch (how) {
        case 0:
            // Cut short anywhere.
            damaged.resize(pick(text.size()));
            break;
        case 1:
            // A few bits flipped.
            for (int i = 0; i < 4; ++i) {
                damaged[pick(damaged.size())] ^= static_cast<char>(1 << pick(8));
            }
            break;
        default: {
            // A run of bytes repeated in place.
            const size_t at = pick(text.size());
            const size_t length = 1 + pick(64);
            damaged.insert(at, text.substr(at, length));
            break;
        }
    }
    return damaged;
}

// Every filed object that names a net names one the design has.
bool FiledNetsExist(SchDesign& design) {
    SheetMgr& sheets = *design.GetSheetMgr();
    SchNetMgr& nets = *design.GetSchNetMgr();
    bool ok = true;
    const auto check = [&](DrawObj* obj) {
        const int32_t id = obj->GetNetIndex();
        ok = ok && (id <= 0 || nets.GetNet(id) != nullptr);
    };
    for (const Layer* layer : sheets.GetLayers()) {
        const Locator* index = layer->GetLocator();
        if (index == nullptr) {
            continue;
        }
        index->GetTree().ForEachObject(check);
        for (DrawObj* obj : index->GetSideList()) {
            check(obj);
        }
    }
    return ok;
}

class SchTextDamageTest : public schtext::SchTextTest {};

TEST_F(SchTextDamageTest, DamagedCopiesOfTheExampleTwinOpenOrAreRefusedWithTheirMessage) {
    const std::string twin = ExampleTwin();
    ASSERT_GT(twin.size(), 1000u);
    // The copy undamaged is read whole and cleanly.
    EXPECT_EQ(Parse(twin), kTextImportAccepted) << log;
    EXPECT_EQ(errors, 0) << log;

    std::mt19937 random(57);
    int32_t refused = 0;
    for (int32_t copy = 0; copy < 300; ++copy) {
        const std::string damaged = Damage(twin, copy % 3, random);
        auto design = std::make_unique<SchDesign>();
        test::ScopedCurrentContext context(nullptr, nullptr, design.get());
        ASSERT_TRUE(design->OnNewDocument());
        std::string text;
        int32_t copyErrors = 0;
        const int32_t result =
            ImportSchTextFromMemory(*design, damaged.data(), damaged.size(),
                                    std::make_unique<schtext::StringLog>(&text), &copyErrors);
        SCOPED_TRACE("copy " + std::to_string(copy));
        ASSERT_TRUE(result == kTextImportAccepted || result == kTextImportStopped);
        if (result == kTextImportStopped) {
            ++refused;
            EXPECT_GT(copyErrors, 0);
            EXPECT_NE(text.find("Error, line "), std::string::npos);
        }
        EXPECT_TRUE(FiledNetsExist(*design));
    }
    // Most damage is noticed.
    EXPECT_GT(refused, 100);
}

}  // namespace
