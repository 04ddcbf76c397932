// Which of a list of record classes a record is, as the chain of dynamic casts in that order
// answers: the first class the record is an instance of. The answer depends only on the
// record's dynamic class, so it is worked out once per class and remembered; the walks over an
// instance's settings then ask a type comparison per record instead of a cast per class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "cmn/interchange/WrafObj1.h"

template <typename... Records>
class PcbMdRecordKind {
public:
    // The answer for records of none of the classes.
    static constexpr int32_t kNone = static_cast<int32_t>(sizeof...(Records));

    // The position in the list of the first class the record is, else kNone.
    int32_t Of(const Wraf_Obj& record) {
        const std::type_info* type = &typeid(record);
        for (const auto& [known, kind] : seen_) {
            if (known == type) {
                return kind;
            }
        }
        const int32_t kind = FirstCast<Records...>(record, 0);
        seen_.emplace_back(type, kind);
        return kind;
    }

private:
    template <typename First, typename... Rest>
    static int32_t FirstCast(const Wraf_Obj& record, int32_t at) {
        if (dynamic_cast<const First*>(&record) != nullptr) {
            return at;
        }
        if constexpr (sizeof...(Rest) > 0) {
            return FirstCast<Rest...>(record, at + 1);
        } else {
            return kNone;
        }
    }

    // A handful of classes at most: a scan beats a hash.
    std::vector<std::pair<const std::type_info*, int32_t>> seen_;
};
