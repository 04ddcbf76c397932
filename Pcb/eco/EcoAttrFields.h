// Attributes that engineering changes add to components and nets: the three further texts
// (first extra text, units name, second extra text) come together or not at all, and without
// them a modified attribute has them cleared.
#pragma once

#include <cstdint>

class Attr;
class AttrMgr;

struct EcoFurtherTexts {
    const char* extra1 = nullptr;
    const char* units = nullptr;
    const char* extra2 = nullptr;
    // False (an internal failure) when only some are given.
    bool Check() const;
    bool Given() const { return extra1 != nullptr; }
    // Sets the fields, or clears them when none are given.
    void ApplyTo(Attr& attr) const;
};

// A hidden attribute in the text style, with the name, the value and the further texts.
Attr* BuildEcoAttr(int32_t styleIndex, const char* name, const char* value,
                   const EcoFurtherTexts& further);
// Case does not count, and only the first 20 characters of the names.
bool EcoAttrNamesMatch(const char* a, const char* b);
Attr* FindEcoAttr(AttrMgr& attrs, const char* name);
