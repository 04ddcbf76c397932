// Rule objects: the base and the distance rule.
#include "cmn/rules/Rule.h"

#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

Rule::Rule(const std::string& name, const std::string& value) : name_(name), value_(value) {
    ZASSERT(!name.empty());
    ZASSERT(!value.empty());
}

int32_t AppRule::GetDistanceValue() const {
    int32_t units = 0;
    // Text that cannot be converted raises kNoDistance, so a caller never mistakes the initial 0
    // for a distance that was read.
    if (!TextToUnits(GetValue().c_str(), &units, kUnitMil)) {
        throw kNoDistance;
    }
    return units;
}
