// A concrete style for the style tests: its definition is one number, its users are a flag,
// and a replacement is recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/StyleObj.h"

namespace test {

class TestStyle : public StyleObj {
public:
    // A null second name leaves the style without one.
    TestStyle(int16_t index, const char* name, int32_t definition = 0, const char* second = "")
        : StyleObj(index), definition(definition) {
        SetName(name);
        if (second != nullptr) {
            SetSecondName(second);
        }
    }
    ~TestStyle() override {
        if (deleted != nullptr) {
            deleted->push_back(GetNameString());
        }
    }

    bool IsSameStyle(const StyleObj& other) const override {
        return static_cast<const TestStyle&>(other).definition == definition;
    }
    bool GetSameStyleKey(uint64_t* key) const override {
        *key = static_cast<uint32_t>(definition);
        return keyed;
    }
    bool IsInUse() const override { return inUse; }
    bool UpdateUsers() override { return true; }
    void ReplaceWith(StyleObj* other) override { replacedWith = other; }

    int32_t definition;
    // Whether the definition is given as the style's digest.
    bool keyed = false;
    bool inUse = false;
    StyleObj* replacedWith = nullptr;
    // When set, the style's name is appended here as it is deleted.
    std::vector<std::string>* deleted = nullptr;
};

}  // namespace test
