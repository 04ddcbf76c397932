// The checks of the Gerber settings block of a text design file that its constructs make as
// they are read.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <initializer_list>
#include <string>

inline constexpr uint32_t kTextApertureRefused = 5344;
inline constexpr uint32_t kTextMnemonicTooLong = 5345;
inline constexpr size_t kTextMnemonicLimit = 258;

// "(APERTUREDEF": a polygon aperture needs its "(POLYSHAPE"; false (error 5344 with the D
// code) without.
bool CheckTextAperture(int32_t shape, bool hasPolygon, int32_t dCode);
// "(ITEMMNEMONIC": the strings joined with a line feed between two (none: no text, null); each
// must be shorter than 258 characters, else false (error 5345 with 258). Takes the strings.
bool JoinTextMnemonic(std::initializer_list<std::string*> strings, std::string** joined);
