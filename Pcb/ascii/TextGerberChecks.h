// The checks of the Gerber settings block of a text design file that hold without a Gerber
// settings manager to take the block.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

inline constexpr int32_t kTextPolygonAperture = 2504;
inline constexpr uint32_t kTextApertureRefused = 5344;
inline constexpr uint32_t kTextMnemonicTooLong = 5345;
inline constexpr size_t kTextMnemonicLimit = 258;

// "(APERTUREDEF": a polygon aperture needs its "(POLYSHAPE"; false (error 5344) without.
bool CheckTextAperture(int32_t shape, bool hasPolygon);
// "(ITEMMNEMONIC": every string shorter than 258 characters; false (error 5345 with 258) at
// the first longer one. Takes the strings.
bool CheckTextMnemonic(std::initializer_list<std::string*> strings);
