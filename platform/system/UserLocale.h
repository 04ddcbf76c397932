// The three-letter language abbreviation of the user's locale (ENU, DEU, ...), which names the
// program's language resource module.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// From the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. "C", "POSIX" and
// no setting at all give "ENU"; a language we have no abbreviation for gives "".
std::string UserLanguageAbbreviation();

// The abbreviation of one locale name such as "de_DE.UTF-8" or "fr_CA@euro".
std::string LanguageAbbreviationOf(std::string_view locale);

}  // namespace plat
