// A resource string as the reports keep it: in a buffer of a fixed size, so a longer string is
// cut to fit.
#pragma once

#include <cstdint>
#include <string>

// Empty, with an assertion, when the string is missing.
std::string LoadReportText(uint32_t id, int32_t size);
