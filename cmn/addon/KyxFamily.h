// The shape every get-first and get-next family of the add-on interface shares: the first
// function fills its walk and answers the first element's record, the next function answers
// the following one, and each family says under which parameter its records go, what it
// answers at the end, and what becomes of an element whose record cannot be filled.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxWalk.h"
#include "gen/ParameterBlock.h"

// What a family does with an element whose filler did not answer 0.
enum class KyxUnfilled : uint8_t {
    // The walk goes on to the next element (item records).
    Skipped,
    // The record is added all the same, and the filler's code is the answer.
    Added,
    // Nothing is added, and the filler's code is the answer.
    NotAdded,
};

struct KyxFamily {
    int32_t parameterId;
    // The answer of a next call at the end, and of a first call that finds nothing.
    int32_t noMoreCode;
    KyxUnfilled unfilled;
    // After the end, further next calls answer the no-more code again, not 32145 (the layer
    // and net-class walks).
    bool endRepeats = false;
};

// A member of the topic as the fill of a walk: (element, record) -> code.
template <typename Topic, typename Owner, typename Element>
auto KyxFill(Topic* topic, int32_t (Owner::*fill)(Element, std::vector<uint8_t>&)) {
    return [topic, fill](const auto& element, std::vector<uint8_t>& record) {
        return (topic->*fill)(element, record);
    };
}

// Fill is (const T& element, std::vector<uint8_t>& record) -> code: it sizes and fills the
// record of the element.
template <typename T, typename Fill>
int32_t KyxAnswerFrom(KyxWalk<T>& walk, const T* element, const KyxFamily& family,
                      ParameterBlock& answer, Fill&& fill) {
    std::vector<uint8_t> record;
    for (; element != nullptr; element = walk.Next()) {
        record.clear();
        const int32_t code = fill(*element, record);
        if (code != Kyx::kDone && family.unfilled == KyxUnfilled::Skipped) {
            continue;
        }
        if (code == Kyx::kDone || family.unfilled == KyxUnfilled::Added) {
            answer.Add(family.parameterId, record.data(), static_cast<int32_t>(record.size()));
        }
        return code;
    }
    return family.noMoreCode;
}

// The first element of a walk the caller has just filled (KyxWalk::Start).
template <typename T, typename Fill>
int32_t KyxAnswerFirst(KyxWalk<T>& walk, const KyxFamily& family, ParameterBlock& answer,
                       Fill&& fill) {
    return KyxAnswerFrom(walk, walk.First(), family, answer, fill);
}

// The next element; 32145 while no walk of the family runs.
template <typename T, typename Fill>
int32_t KyxAnswerNext(KyxWalk<T>& walk, const KyxFamily& family, ParameterBlock& answer,
                      Fill&& fill) {
    if (!walk.Running()) {
        return family.endRepeats && walk.Exhausted() ? family.noMoreCode : Kyx::kNoWalk;
    }
    return KyxAnswerFrom(walk, walk.Next(), family, answer, fill);
}
