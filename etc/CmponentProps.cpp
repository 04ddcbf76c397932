// A library component as properties: one typed property per standard report field that a
// component answers, then one per attribute, for the report and query machinery.
#define ZASSERT_SOURCE "etc/Cmponent"
#include <memory>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/Property.h"
#include "cmn/attributes/PropertyList.h"
#include "cmn/attributes/PropertyValue.h"
#include "cmn/reports/PropertyInfoList.h"
#include "cmn/shell/WinUtil.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Presents a component as typed properties. CreateProperty answers one field id at a time from the
// component's getters, and BuildPropertyList asks it for each registry entry in turn, leaving out
// the ids it answers with null. The attribute list follows, without the value and date attributes
// that the registry ids already cover. Walking the attributes uses the list's own First and Next
// position, so no other walk of the same list can run meanwhile.
constexpr int32_t kValueProperty = 18029;
constexpr int32_t kAttributeProperty = 18202;
// Each id serves twice: as the property's id and as the resource string that holds the attribute's
// name.
constexpr int32_t kDateProperties[] = {18218, 18219, 18220};
constexpr int32_t kRefDesAttr = 14526;
constexpr int32_t kTypeAttr = 14527;
constexpr int32_t kValueAttr = 14528;

// The name stays empty because the id alone identifies a standard field. A null value is allowed
// and gives a property that exists but shows nothing.
std::unique_ptr<Property> Make(int32_t id, std::unique_ptr<PropertyValue> value) {
    return std::make_unique<Property>(id, AString(), std::move(value));
}

// A string value, or none for an empty text.
std::unique_ptr<PropertyValue> Text(const std::string& text) {
    return text.empty() ? nullptr : std::make_unique<PropertyValueString>(AString(text));
}

std::unique_ptr<PropertyValue> Flag(bool on) {
    return std::make_unique<PropertyValueBool>(on);
}

std::unique_ptr<PropertyValue> Count(int32_t n) {
    return std::make_unique<PropertyValueInt>(n);
}

bool IsDateAttrName(const std::string& name) {
    for (const int32_t id : kDateProperties) {
        if (StrCompareNoCase(name.c_str(), LoadResString(static_cast<uint32_t>(id)).c_str()) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Null says that the component lacks the field, while a property without a value says that the
// field applies but is empty. Without a prefix, id 18214 still gives a property; without a value
// attribute, id 18029 gives null.
std::unique_ptr<Property> Cmponent::CreateProperty(int32_t id) const {
    char buffer[kMaxName + 40] = "";
    switch (id) {
        case kValueProperty: {
            const std::optional<std::string> value = GetAttrValue(kValueAttr);
            return value ? Make(id, std::make_unique<PropertyValueString>(AString(*value)))
                         : nullptr;
        }
        case 18205:
            return Make(id, std::make_unique<PropertyValueString>(AString(GetNameString())));
        case 18206:
            return Make(id, Flag(alphanumeric));
        case 18207:
            return Make(id, std::make_unique<PropertyValueCompType>(componentType));
        case 18208:
            return Make(id, Count(GetPadCount()));
        case 18209:
            return Make(id, Count(GetPinCount()));
        case 18210:
            return Make(id, Count(GetPartCount()));
        case 18211:
            return Make(id, Flag(IsHomogeneous()));
        case 18212:
            // Each view has its own bit. With view flags of 5, this test gives false and the next
            // one, for bit 4, gives true.
            return Make(id, Flag((GetViewFlags() & 2) != 0));
        case 18213:
            return Make(id, Flag((GetViewFlags() & 4) != 0));
        case 18214:
            GetRefDesPrefix(buffer, sizeof buffer);
            return Make(id, Text(buffer));
        case 18215:
            return Make(id, Text(GetAttachedPatternNameString()));
        case 18216: {
            auto property = Make(id, Text(GetLongNameString()));
            // This flag counts for direct callers; BuildPropertyList calls SetFlag again with the
            // registry's flag.
            property->SetFlag(1);
            return property;
        }
        case 18218:
        case 18219:
        case 18220: {
            const Attr* attr = FindAttrByName(LoadResString(static_cast<uint32_t>(id)).c_str());
            if (attr == nullptr) {
                return nullptr;
            }
            // A date that does not parse is shown as none rather than as 1970.
            auto date = std::make_unique<PropertyValueDateTime>();
            const std::string text = attr->GetValue();
            // An attribute that is present but empty or unreadable still gives a property, just
            // without a value.
            return Make(id, !text.empty() && date->SetString(AString(text)) ? std::move(date)
                                                                             : nullptr);
        }
        default:
            return nullptr;
    }
}

bool Cmponent::BuildPropertyList(std::unique_ptr<PropertyList>& list) const {
    if (list != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto made = std::make_unique<PropertyList>();
    for (int32_t i = 0; i < PropertyInfoList::kCount; ++i) {
        const PropertyInfo& info = PropertyInfoList::GetAt(i);
        if (std::unique_ptr<Property> property = CreateProperty(info.id)) {
            property->SetFlag(info.flag);
            made->Add(std::move(property));
        }
    }
    if (AttrMgr* attrs = GetAttrMgr()) {
        for (const Attr* attr = attrs->First(); attr != nullptr; attr = attrs->Next()) {
            const std::string name = attr->GetName();
            // The exclusions match as CreateProperty looks up: the value by id, the dates by name.
            // If the two differed, an attribute could appear twice or not at all.
            if (attr->GetId() == kValueAttr || IsDateAttrName(name)) {
                continue;
            }
            // These properties share one id, so the name is what tells them apart.
            auto property = std::make_unique<Property>(kAttributeProperty, AString(name),
                                                       Text(attr->GetValue()));
            const int32_t id = attr->GetId();
            property->SetFlag(id == kRefDesAttr || id == kTypeAttr ? 1 : 0);
            made->Add(std::move(property));
        }
    }
    // The list is handed over only when complete, so a refused call leaves the caller's pointer as
    // it was.
    list = std::move(made);
    return true;
}
