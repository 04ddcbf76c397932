// Texts between the framework (bytes: UTF-8 from the resource module, Windows-1252 from
// designs) and Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace plat {

// Valid UTF-8 reads as UTF-8, anything else byte by byte as Windows-1252.
QString ToQt(std::string_view text);
// What the user typed, as Windows-1252 bytes; a character the code page lacks becomes '?'.
std::string FromQt(const QString& text);

}  // namespace plat
