// The handlers that the registry holds: each forwards to one operation of the topic it is
// given, and answers 32121 when the topic is not of the operation's class.
#pragma once

#include <cstdint>

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "cmn/addon/KyxTopicObj.h"

template <typename Operation>
struct KyxOperationClass;
template <class Topic>
struct KyxOperationClass<int32_t (Topic::*)(const ParameterBlock&, ParameterBlock&)> {
    using Type = Topic;
};

template <auto Operation>
int32_t KyxForward(KyxTopicObj& topic, const ParameterBlock& arguments, ParameterBlock& answer) {
    using Topic = typename KyxOperationClass<decltype(Operation)>::Type;
    auto* own = dynamic_cast<Topic*>(&topic);
    return own != nullptr ? (own->*Operation)(arguments, answer) : Kyx::kNotSupported;
}

// One static initialiser per name: the function KYX_Tname served by Topic::name.
// (The cast picks the operation where a look-up shares its name.)
#define KYX_REGISTER_SERVED(Topic, name)                                                    \
    [[maybe_unused]] const bool kyxRegistered##name = KyxFunctionRegistry::Register(        \
        "KYX_T" #name,                                                                      \
        &KyxForward<static_cast<int32_t (Topic::*)(const ParameterBlock&, ParameterBlock&)>( \
            &Topic::name)>)
// A name served by an operation that another name shares.
#define KYX_REGISTER_SHARED(Topic, name, operation)                                        \
    [[maybe_unused]] const bool kyxRegistered##name = KyxFunctionRegistry::Register(        \
        "KYX_T" #name,                                                                      \
        &KyxForward<static_cast<int32_t (Topic::*)(const ParameterBlock&, ParameterBlock&)>( \
            &Topic::operation)>)
// One static initialiser per name of a function that would change a design: 32121.
#define KYX_REGISTER_NOT_SUPPORTED(Topic, name)                              \
    [[maybe_unused]] const bool kyxRegistered##name =                        \
        KyxFunctionRegistry::Register("KYX_T" #name, &KyxForward<&Topic::NotSupported>)
