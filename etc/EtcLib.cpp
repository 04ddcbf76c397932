// Pin type names.
#include "etc/EtcLib.h"

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
// Turns a pin type into the id of a resource string by adding it to a base, and loads that string
// into a buffer or a std::string.
constexpr uint32_t kFirstName = 2860;
constexpr int32_t kLastType = 10;
}  // namespace

uint32_t PinTypeNameId(int32_t type) {
    // Type 4 gives 2864; 11 and -1 both give 2860.
    return kFirstName + static_cast<uint32_t>(type >= 1 && type <= kLastType ? type : 0);
}

bool PinTypeNameToBuffer(int32_t type, char* buffer, int32_t size) {
    const bool loaded = LoadStringToBuffer(PinTypeNameId(type), buffer, size);
    ZASSERT(loaded);
    return loaded;
}

std::string PinTypeName(int32_t type) {
    const std::string name = LoadResString(PinTypeNameId(type));
    ZASSERT(!name.empty());
    return name;
}
