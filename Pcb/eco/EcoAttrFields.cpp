// Attributes of engineering changes.
#define ZASSERT_SOURCE "Pcb/PcbEcMgr"

#include "Pcb/eco/EcoAttrFields.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {
// Builds, fills and finds the attributes of engineering changes. BuildEcoAttr creates one and lets
// EcoFurtherTexts fill in the optional texts and the value type, while FindEcoAttr looks up an
// existing one with the shortened name comparison.
constexpr int32_t kNoUnits = 53;
constexpr size_t kMaxExtraText = 2000;
constexpr size_t kNameCompareLength = 20;
}  // namespace

bool EcoFurtherTexts::Check() const {
    if (extra1 != nullptr && (units == nullptr || extra2 == nullptr)) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

// Reads units and the second text without testing them, so Check must have succeeded before.
void EcoFurtherTexts::ApplyTo(Attr& attr) const {
    if (!Given()) {
        attr.SetExtraTexts("", "");
        attr.SetValueType(kNoUnits);
        return;
    }
    ZASSERT(std::strlen(extra1) <= kMaxExtraText && std::strlen(extra2) <= kMaxExtraText);
    attr.SetExtraTexts(extra1, extra2);
    attr.SetValueType(GetAttributeValueType(AString(units)));
}

Attr* BuildEcoAttr(int32_t styleIndex, const char* name, const char* value,
                   const EcoFurtherTexts& further) {
    auto* attr = new Attr(styleIndex);
    attr->SetName(name);
    attr->SetValue(value);
    // A new attribute has nothing to clear, so without further texts ApplyTo is not called.
    if (further.Given()) {
        further.ApplyTo(*attr);
    }
    attr->SetVisibility(0);
    return attr;
}

bool EcoAttrNamesMatch(const char* a, const char* b) {
    return ::strncasecmp(a, b, kNameCompareLength) == 0;
}

// Returns the first match in the manager's order, or null when no name matches.
Attr* FindEcoAttr(AttrMgr& attrs, const char* name) {
    for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
        if (EcoAttrNamesMatch(attr->GetName().c_str(), name)) {
            return attr;
        }
    }
    return nullptr;
}
