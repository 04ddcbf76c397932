// The route configuration's base answers: a design without its own configuration.
#define ZASSERT_SOURCE "cmn/RtCfgBase"
#include "cmn/database/RtCfgBase.h"

#include "gen/Assert.h"

// The base reports under its own fixed lines: a caller that reached it has no configuration.
uint8_t RouteConfigBase::GetRipUpDefault() {
    ReportAssertion(ZASSERT_SOURCE, 63);
    return 0;
}

int32_t RouteConfigBase::GetArcOutputMode() {
    ReportAssertion(ZASSERT_SOURCE, 64);
    return 0;
}
