// Language abbreviations of locale names, and which environment variable decides.
#include "platform/system/UserLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Checks the table from locale name to three-letter abbreviation, then which environment variable
// supplies that name. The second test changes the environment of the whole process, asks again
// after each step and puts back what it found at the end.
TEST(UserLocaleTest, LocaleNamesGiveTheirAbbreviation) {
    const struct {
        const char* locale;
        const char* abbreviation;
    } cases[] = {
        {"en_US.UTF-8", "ENU"}, {"en_GB", "ENG"}, {"de_DE.UTF-8", "DEU"}, {"de_AT@euro", "DEA"},
        {"fr_CA", "FRC"},       {"fr_FR", "FRA"}, {"ja_JP.eucJP", "JPN"}, {"pt", "PTG"},
        {"en_IN", "ENU"},       {"C", "ENU"},     {"POSIX", "ENU"},       {"C.UTF-8", "ENU"},
        {"xx_YY", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::LanguageAbbreviationOf(c.locale), c.abbreviation) << c.locale;
    }
}

TEST(UserLocaleTest, LcAllThenLcMessagesThenLang) {
    // An empty optional marks a variable that was unset, as opposed to one set to empty text, so
    // the last loop knows which to unset.
    std::optional<std::string> saved[3];
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) {
            saved[i] = v;
        }
    }
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL is set but empty here; that counts as unset, so LC_MESSAGES decides ahead of LANG.
    EXPECT_EQ(plat::UserLanguageAbbreviation(), "DEU");
    ::setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(plat::UserLanguageAbbreviation(), "ITA");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(plat::UserLanguageAbbreviation(), "FRA");
    ::unsetenv("LANG");
    EXPECT_EQ(plat::UserLanguageAbbreviation(), "ENU");
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

}  // namespace
