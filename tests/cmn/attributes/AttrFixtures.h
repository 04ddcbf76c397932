// A text scene with the attribute registry filled: every registered id is named "n<id>",
// except three real names (14527 "Type", 14528 "Value", 14600 "Clearance").
#pragma once

#include <memory>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "tests/cmn/fixtures/TextFixtures.h"

namespace test {

// The registry's names and value type names as the scene has them.
inline void AddAttributeNames(plat::ResourceModule& module) {
    for (uint32_t id = 14500; id <= 14760; ++id) {
        module.SetString(id, "n" + std::to_string(id));
    }
    module.SetString(2139, "n2139");
    for (uint32_t id = 20627; id <= 20678; ++id) {
        module.SetString(id, "type" + std::to_string(id));
    }
    module.SetString(10590, "type10590");
    module.SetString(14527, "Type");
    module.SetString(14528, "Value");
    module.SetString(14600, "Clearance");
}

class AttrScene : public TextScene {
public:
    AttrScene() {
        plat::ResourceModule& module = strings.Module();
        AddAttributeNames(module);
        module.SetString(2027, "<Remove>");
        module.SetString(2037, "<Several>");
        InitAttributeRegistry();
    }
    ~AttrScene() { ClearAttributeRegistry(); }
};

// A named attribute with a value at a point, on the default style.
inline std::unique_ptr<Attr> MakeAttr(const char* name, const char* value, AppPoint at = {}) {
    auto attr = std::make_unique<Attr>(0);
    attr->AssignName(name);
    attr->SetLocation(at);
    attr->SetValue(value);
    return attr;
}

}  // namespace test
