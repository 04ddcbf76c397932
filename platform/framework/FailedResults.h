// A result that is a failure although the program goes on: a design opened without all that
// its file held, an import that did not take place. It is told where it happens; this only counts it, so that a headless run can
// end with a status that says so.
#pragma once

#include <cstdint>

namespace plat {

void CountFailedResult();
int32_t FailedResultCount();
// Back to none (tests).
void ResetFailedResults();

}  // namespace plat
