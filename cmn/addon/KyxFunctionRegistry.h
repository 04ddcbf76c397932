// The add-on functions by name. Each name (they all begin with KYX_T) is registered once, by a
// static initialiser, with a small handler that forwards to one operation of the topic it is
// given. Look-ups ignore case unless the program's case-sensitive switch is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/ParameterBlock.h"

class KyxTopicObj;

using KyxHandler = int32_t (*)(KyxTopicObj& topic, const ParameterBlock& arguments,
                               ParameterBlock& answer);

class KyxFunctionRegistry {
public:
    // True; a name registered already is an internal error and keeps its first handler.
    static bool Register(const char* name, KyxHandler handler);
    // The handler's result code, or 32121 for a name that is not registered.
    static int32_t Dispatch(const char* name, KyxTopicObj& topic, const ParameterBlock& arguments,
                            ParameterBlock& answer);
    static size_t Count();
    // The registered names as registered, in byte order.
    static std::vector<std::string> Names();
};
