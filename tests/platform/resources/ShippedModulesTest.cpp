// The English modules we ship parse, and hold the texts that the shell's messages use.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/resources/ResourceText.h"
#include "tests/support/ShippedResources.h"

namespace {

// The repository's res folder.
std::string ResFolder() { return test::ShippedResourceFolder().string(); }

// Holds both programs to the same list of ids, apart from the few differences spelled out by name.
// The modules are parsed with the res folder, so an image that is missing or has a wrong size
// fails the parse itself.
TEST(ShippedModulesTest, EnglishModulesParseAndHoldTheMessageTexts) {
    std::vector<uint32_t> ids = {2401, 5001, 5002, 5017, 5018, 5019, 5020, 5101,
                                 5239, 5251, 5252, 5253, 5377, 5378, 6035};
    // Both ends are included, which adds 18 ids to the 15 above.
    for (uint32_t id = 5380; id <= 5397; ++id) {
        ids.push_back(id);
    }
    for (const char* program : {"Brasca", "Selvane"}) {
        SCOPED_TRACE(program);
        const std::string text =
            test::ShippedResources(program);
        std::string error;
        auto module = plat::ParseResourceModule(text, &error, ResFolder());
        ASSERT_NE(module, nullptr) << error;
        // The drawn cursors; the schematic viewer has no diagonal cross.
        for (const char* name : {"morvelcross", "largecross", "zoom", "morepts", "nil"}) {
            const plat::ImageResource* cursor = module->FindCursorByName(name);
            ASSERT_NE(cursor, nullptr) << name;
            EXPECT_EQ(cursor->width, 32) << name;
        }
        // Compares two truth values, so it fails both when Brasca lacks the cursor and when
        // Selvane has it.
        EXPECT_EQ(module->FindCursorByName("largediagcross") != nullptr,
                  std::string(program) == "Brasca");
        for (uint32_t id : ids) {
            // EXPECT and not ASSERT, so one run reports every missing id.
            EXPECT_NE(module->FindString(id), nullptr) << id;
        }
        for (uint32_t caption : {5001u, 5018u, 5019u}) {
            EXPECT_NE(module->FindString(caption)->find("%d"), std::string::npos);
        }
        // The shell's texts, settings keys and key names; the main window's menu and
        // shortcuts; the about box with its picture.
        for (uint32_t id :
             {2036u, 2402u, 2404u, 2405u, 2408u, 6040u, 6041u, 6042u, 6043u, 6060u, 7384u, 7385u}) {
            EXPECT_NE(module->FindString(id), nullptr) << id;
        }
        for (uint32_t id = 14000; id <= 14044; ++id) {
            // ASSERT here, since the next check follows the pointer.
            ASSERT_NE(module->FindString(id), nullptr) << id;
            // Reads as "from 14002 on, no plus sign": 14000 and 14001 pass whatever they hold.
            EXPECT_EQ(id < 14002 || module->FindString(id)->find('+') == std::string::npos, true)
                << id;
        }
        // The two programs use different ids for this one command; the other commands in the list
        // below are common to both.
        const uint32_t about = std::string(program) == "Brasca" ? 32927 : 32887;
        ASSERT_NE(module->FindMenu(140), nullptr);
        ASSERT_NE(module->FindAccelerators(140), nullptr);
        // A command's text is stored in the string table under the command's own id.
        for (uint32_t command : {32768u, 32769u, 57602u, 57665u, about}) {
            EXPECT_NE(module->FindString(command), nullptr) << command;
        }
        const plat::DialogTemplate* box = module->FindDialog(199);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->DefaultButton(), plat::kIdOk);
        const plat::ImageResource* picture = module->FindBitmap(597);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, 240);
    }
}

}  // namespace
