// The report field registry, in its table order.
#include "cmn/reports/PropertyInfoList.h"

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Answers questions about report fields from one constant table that ties a field id to its value
// type and flag. FindByTitle compares against titles loaded from the string resources, so its
// matches depend on the resources in use, while FindById needs only the table. Both scan from the
// start, stop at the first match and copy the entry out; GetAt instead returns a reference into
// the table.
constexpr PropertyValueType kInt = kPropertyTypeInt;
constexpr PropertyValueType kBool = kPropertyTypeBool;
constexpr PropertyValueType kText = kPropertyTypeString;
constexpr PropertyValueType kLength = kPropertyTypeAppUnit;
constexpr PropertyValueType kDate = kPropertyTypeDateTime;
constexpr PropertyValueType kCompType = kPropertyTypeCompType;

// The ids are neither sorted nor without gaps (18216 follows 18205), so an id can't be turned into
// an index. Keep kCount equal to the number of entries: too many fail to compile, too few leave
// zeroed entries at the end.
constexpr PropertyInfo kEntries[PropertyInfoList::kCount] = {
    {18205, kText, 1},   {18216, kText, 1}, {18207, kCompType, 1}, {18208, kInt, 1},
    {18209, kInt, 1},    {18210, kInt, 1},  {18211, kBool, 1},     {18206, kBool, 1},
    {18212, kBool, 1},   {18213, kBool, 1}, {18214, kText, 0},     {18215, kText, 1},
    {18218, kDate, 1},   {18219, kDate, 1}, {18220, kDate, 1},     {18202, kText, 0},
    {18012, kText, 1},   {18013, kText, 1}, {18014, kLength, 1},   {18015, kLength, 1},
    {18016, kLength, 1}, {18017, kText, 1}, {18018, kInt, 1},      {18019, kLength, 1},
    {18020, kLength, 1}, {18021, kText, 1}, {18022, kText, 1},     {18023, kLength, 1},
    {18024, kLength, 1}, {18025, kInt, 1},  {18026, kBool, 1},     {18027, kText, 1},
    {18028, kText, 1},   {18029, kText, 0}, {18030, kText, 1},     {18031, kText, 1},
    {18032, kText, 1},   {18033, kText, 1}, {18034, kText, 1},     {18035, kText, 1},
    {18036, kInt, 1},    {18038, kText, 1}, {18039, kText, 1},     {18040, kText, 1},
    {18041, kText, 1},   {18042, kText, 1}, {18043, kText, 1},
};

}  // namespace

bool PropertyInfoList::FindByTitle(const AString& title, PropertyInfo* out) {
    for (const PropertyInfo& entry : kEntries) {
        char text[256];
        // An entry whose title can't be loaded is passed over and the search goes on.
        if (LoadStringToBuffer(static_cast<uint32_t>(entry.id), text, sizeof text) &&
            StrCompareNoCase(text, title.c_str()) == 0) {
            // A null out just asks whether the title exists. When nothing matches, out is left
            // unchanged.
            if (out != nullptr) {
                *out = entry;
            }
            return true;
        }
    }
    return false;
}

bool PropertyInfoList::FindById(int32_t id, PropertyInfo* out) {
    for (const PropertyInfo& entry : kEntries) {
        if (entry.id == id) {
            if (out != nullptr) {
                *out = entry;
            }
            return true;
        }
    }
    return false;
}

const PropertyInfo& PropertyInfoList::GetAt(int32_t index) {
    // Valid indexes run from 0 to 46; 47 or -1 asserts and yields the entry of 18205.
    if (index < 0 || index >= kCount) {
        ZASSERT_FAILED();
        return kEntries[0];
    }
    return kEntries[index];
}
