// Object types and unit codes of the add-on interface.
#define ZASSERT_SOURCE "cmn/CmnKyxUtils"
#include "cmn/addon/CmnKyxUtils.h"

#include "cmn/database/DrawObj.h"
#include "cmn/shell/ConfigMgr.h"
#include "gen/Assert.h"


namespace {

constexpr int32_t kHighestKind = 75;

// Interface object type per kind code 0 to 75; -2 marks the kind that cannot be.
constexpr int32_t kObjectTypes[kHighestKind + 1] = {
    -1, -1, 39, 3,  4,  5,  6,  7,  8,  9,  -2, 11, -1, 13, 14, 15, 16, 17, 18,
    19, 20, 21, -1, -1, 24, 25, 26, 27, 28, 29, -1, -1, -1, 33, 33, 35, 36, 33,
    -1, 39, 40, -1, -1, -1, 44, 45, -1, -1, 16, -1, 50, 51, 8,  51, 54, -1, -1,
    -1, 58, 59, -1, 58, 58, 58, 58, 58, 66, 67, 68, 69, 70, -1, -1, 8,  74, 75,
};

// The interface's unit when the current display unit is asked for; 54 when it has none.
int32_t CurrentDisplayUnitCode() {
    const ConfigMgr* config = GetConfigMgr();
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : 0;
    if (unit == 0) {
        return 1;
    }
    if (unit == 2) {
        return 2;
    }
    ZASSERT_FAILED();
    return 54;
}

}  // namespace

int32_t KyxMapObjectType(int32_t kind) {
    if (kind < 0 || kind > kHighestKind || kObjectTypes[kind] == -2) {
        ZASSERT_FAILED();
        return -1;
    }
    return kObjectTypes[kind];
}

bool KyxIsExposedType(const DrawObj* object) {
    return object != nullptr && KyxMapObjectType(object->GetKind()) != -1;
}

int32_t KyxMapUnitCode(int32_t code) {
    switch (code) {
        case 0:
            return 1;
        case 1:
            return 4;
        case 2:
            return 2;
        case 3:
            return 3;
        case 4:
            return 5;
        case 5:
            return CurrentDisplayUnitCode();
        case 54:
            return 53;
        default:
            return code >= 6 && code <= 51 ? code + 1 : 54;
    }
}
