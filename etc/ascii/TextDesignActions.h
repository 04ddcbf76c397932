// What the rules of the text design grammar that build a viewer's objects call: the board
// viewer and the schematic viewer each install their own set at start-up. The defaults read a
// construct and drop what it holds, as a program that builds none of those objects would.
#pragma once

#include <cstdint>

// Each method takes the values of its rule's children as the rule hands them over; what it is
// given through a pointer is its own from then on (it keeps it or frees it). A false answer,
// or a null one where the rule needs a value, ends the read.
class TextDesignActions {
public:
    virtual ~TextDesignActions() = default;

    // board constructs

    // schematic constructs
};

// The installed actions, or the defaults.
TextDesignActions& TheTextDesignActions();
// Installs (not owned); null goes back to the defaults. Answers the previous actions.
TextDesignActions* SetTextDesignActions(TextDesignActions* actions);
