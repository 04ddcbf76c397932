// Board rule objects whose value names something of the current board: a layer, or a via
// style.
#pragma once

#include "cmn/rules/Rule.h"

// The value is a layer name; the index is its layer number.
class LayerRule : public Rule {
public:
    using Rule::Rule;
    int32_t GetIndexValue() const override;
};

// The value is a via style name; the index is its index in the via style set.
class ViaStyleRule : public Rule {
public:
    using Rule::Rule;
    int32_t GetIndexValue() const override;
};
