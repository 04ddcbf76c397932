// A request's parameters, written as an add-on client writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/addon/KyxParameters.h"

namespace test {

class KyxArgs {
public:
    KyxArgs& Int(int32_t id, int32_t value) {
        block_.Add(id, &value, 4);
        return *this;
    }
    // The text and its terminator.
    KyxArgs& Text(int32_t id, const std::string& text) {
        block_.Add(id, text.c_str(), static_cast<int32_t>(text.size() + 1));
        return *this;
    }
    KyxArgs& Bytes(int32_t id, const std::vector<uint8_t>& bytes) {
        block_.Add(id, bytes.data(), static_cast<int32_t>(bytes.size()));
        return *this;
    }
    const ParameterBlock& Block() const { return block_; }

private:
    ParameterBlock block_;
};

}  // namespace test
