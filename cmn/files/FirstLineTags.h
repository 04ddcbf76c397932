// The first-line marks of the older product line's files, which both viewers' open
// dispatchers recognise: its company line, and the tag its binary databases carry at byte 24.
#pragma once

#include <cstddef>

namespace firstline {

constexpr char kCompanyLine[] = "Vantrell Design Database ";
constexpr size_t kOldDatabaseTagOffset = 24;
constexpr char kOldDatabaseTag[] = "Zentor/VANTRELL";

}  // namespace firstline
