// Every menu of both viewers' resource modules, each submenu on its own: no two items share a
// mnemonic, so that Alt and the letter reach the one item the user reads it on.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "platform/resources/ResourceModule.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// The letter after the first single "&" of the item's text (before its shortcut), lower case;
// 0 for none.
char MnemonicOf(const std::string& text) {
    const std::string shown = text.substr(0, text.find('\t'));
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != '&') {
            continue;
        }
        if (shown[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(shown[i + 1])));
    }
    return 0;
}

void ExpectUniqueMnemonics(const std::vector<plat::MenuTemplateItem>& items,
                           const std::string& where) {
    std::map<char, std::string> taken;
    for (const plat::MenuTemplateItem& item : items) {
        if (const char mnemonic = MnemonicOf(item.text); mnemonic != 0) {
            const auto [found, added] = taken.emplace(mnemonic, item.text);
            EXPECT_TRUE(added) << where << ": \"" << item.text << "\" and \"" << found->second
                               << "\" share '" << mnemonic << "'";
        }
        if (item.kind == plat::MenuTemplateItem::Kind::Popup) {
            ExpectUniqueMnemonics(item.children, where + " > " + item.text);
        }
    }
}

class MenuMnemonicsTest : public testing::TestWithParam<const char*> {};

TEST_P(MenuMnemonicsTest, NoTwoItemsOfAMenuShareTheirMnemonic) {
    test::ScopedBuiltResourceModule module(GetParam());
    const plat::ResourceModule* resources = plat::CurrentResourceModule();
    ASSERT_NE(resources, nullptr);
    const std::vector<uint32_t> ids = resources->MenuIds();
    ASSERT_FALSE(ids.empty());
    for (uint32_t id : ids) {
        ExpectUniqueMnemonics(resources->FindMenu(id)->items, "menu " + std::to_string(id));
    }
}

INSTANTIATE_TEST_SUITE_P(BothViewers, MenuMnemonicsTest, testing::Values("Brasca", "Selvane"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
