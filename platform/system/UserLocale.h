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

// The list separator of the user's number locale (LC_ALL, LC_NUMERIC, LANG): ";" where the
// decimal mark is a comma, "," otherwise and when no locale is set or it cannot be loaded.
std::string UserListSeparator();

}  // namespace plat
