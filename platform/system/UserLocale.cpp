// Locale names to language abbreviations.
#include "platform/system/UserLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

struct Entry {
    const char* locale;  // "ll_CC", or "ll" for the language's usual country
    const char* abbreviation;
};

// The language and country pairs that have their own abbreviation, then each language alone.
constexpr Entry kTable[] = {
    {"en_US", "ENU"}, {"en_GB", "ENG"}, {"en_AU", "ENA"}, {"en_CA", "ENC"}, {"en_NZ", "ENZ"},
    {"en_IE", "ENI"}, {"de_AT", "DEA"}, {"de_CH", "DES"}, {"fr_BE", "FRB"}, {"fr_CA", "FRC"},
    {"fr_CH", "FRS"}, {"pt_BR", "PTB"}, {"zh_TW", "CHT"}, {"zh_HK", "CHT"}, {"en", "ENU"},
    {"de", "DEU"},    {"fr", "FRA"},    {"it", "ITA"},    {"es", "ESP"},    {"pt", "PTG"},
    {"nl", "NLD"},    {"sv", "SVE"},    {"da", "DAN"},    {"fi", "FIN"},    {"nb", "NOR"},
    {"no", "NOR"},    {"pl", "PLK"},    {"cs", "CSY"},    {"hu", "HUN"},    {"ru", "RUS"},
    {"ja", "JPN"},    {"ko", "KOR"},    {"zh", "CHS"},
};

}  // namespace

std::string LanguageAbbreviationOf(std::string_view locale) {
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) {
        locale = locale.substr(0, cut);
    }
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return "ENU";
    }
    const std::string_view language = locale.substr(0, locale.find('_'));
    for (const Entry& entry : kTable) {
        if (locale == entry.locale) {
            return entry.abbreviation;
        }
    }
    for (const Entry& entry : kTable) {
        if (language == entry.locale) {
            return entry.abbreviation;
        }
    }
    return std::string();
}

std::string UserLanguageAbbreviation() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return LanguageAbbreviationOf(value);
        }
    }
    return "ENU";
}

std::string UserListSeparator() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        locale_t numbers = ::newlocale(LC_NUMERIC_MASK, value, static_cast<locale_t>(nullptr));
        if (numbers == static_cast<locale_t>(nullptr)) {
            return ",";
        }
        const char* radix = ::nl_langinfo_l(RADIXCHAR, numbers);
        const bool comma = radix != nullptr && std::strcmp(radix, ",") == 0;
        ::freelocale(numbers);
        return comma ? ";" : ",";
    }
    return ",";
}

}  // namespace plat
