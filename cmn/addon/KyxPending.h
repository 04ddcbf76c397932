// The operations of the add-on functions whose families are still to come: they answer 32121,
// and a get-next function first answers 32145 while no walk of its kind runs, as the families
// will.
#pragma once

#include "cmn/addon/KyxCodes.h"

#define KYX_PENDING(Topic, name)                                        \
    int32_t Topic::name(const ParameterBlock&, ParameterBlock&) {       \
        return Kyx::kNotSupported;                                      \
    }
#define KYX_PENDING_NEXT(Topic, name, walk)                             \
    int32_t Topic::name(const ParameterBlock&, ParameterBlock&) {       \
        const int32_t noWalk = NoWalkCode(walk);                        \
        return noWalk != 0 ? noWalk : Kyx::kNotSupported;               \
    }
