// The English modules we ship parse, and hold the texts that the shell's messages use.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/resources/ResourceText.h"

namespace {

// The repository's res folder: tests/data's grandparent holds it.
std::string ResFolder() {
    std::string root = ZENTOR_TEST_DATA;
    root.erase(root.rfind("/tests/data"));
    return root + "/res";
}

std::string Source(const std::string& relative) {
    std::ifstream in(ResFolder() + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedModulesTest, EnglishModulesParseAndHoldTheMessageTexts) {
    std::vector<uint32_t> ids = {2401, 5001, 5002, 5017, 5018, 5019, 5020, 5101,
                                 5239, 5251, 5252, 5253, 5377, 5378, 6035};
    for (uint32_t id = 5380; id <= 5397; ++id) {
        ids.push_back(id);
    }
    for (const char* program : {"Brasca", "Selvane"}) {
        SCOPED_TRACE(program);
        const std::string text =
            Source("common/ENU.txt") + "\n" + Source(std::string(program) + "/ENU.txt");
        std::string error;
        auto module = plat::ParseResourceModule(text, &error, ResFolder());
        ASSERT_NE(module, nullptr) << error;
        // The drawn cursors; the schematic viewer has no diagonal cross.
        for (const char* name : {"morvelcross", "largecross", "zoom", "morepts", "nil"}) {
            const plat::ImageResource* cursor = module->FindCursorByName(name);
            ASSERT_NE(cursor, nullptr) << name;
            EXPECT_EQ(cursor->width, 32) << name;
        }
        EXPECT_EQ(module->FindCursorByName("largediagcross") != nullptr,
                  std::string(program) == "Brasca");
        for (uint32_t id : ids) {
            EXPECT_NE(module->FindString(id), nullptr) << id;
        }
        for (uint32_t caption : {5001u, 5018u, 5019u}) {
            EXPECT_NE(module->FindString(caption)->find("%d"), std::string::npos);
        }
    }
}

}  // namespace
