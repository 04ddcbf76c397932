// The board configuration: defaults, loading with the accepted range of every key, the two
// saved keys and the copy the options sheet works on.
#include "Pcb/options/PcbConfigMgr.h"

#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"

namespace {

// Holds the board settings and fills them from the settings file, where a missing or unacceptable
// key leaves the field as it was. The constructor sets the defaults, so Load can run straight
// after it and needs no fallback values of its own. The small Read helpers differ in how they
// treat odd numbers, so the choice of helper is part of the meaning of each key. Save writes back
// just two board keys, and CopyTo duplicates the board fields by hand.
constexpr int32_t kWorkspaceTextSize = 81;
constexpr int32_t kFolderTextSize = 261;

// The stored number of a key; empty when the key is missing or holds no number.
std::optional<int32_t> ReadNumber(uint32_t keyId) {
    // A value that is not a number leaves the out value alone: two reads tell it apart.
    int32_t first = 0;
    // The different start values make the test work: text that is not a number leaves 0 and 1,
    // which differ, while a stored 1 gives 1 twice and is accepted.
    int32_t second = 1;
    if (TheIniFile == nullptr || !TheIniFile->GetIntById(keyId, first) ||
        !TheIniFile->GetIntById(keyId, second) || first != second) {
        return std::nullopt;
    }
    return first;
}

// Keeps just the low byte, so 257 is stored as 1 and 256 as 0.
void ReadByte(uint32_t keyId, uint8_t& field) {
    if (const auto value = ReadNumber(keyId)) {
        field = static_cast<uint8_t>(*value & 0xFF);
    }
}

// Both bounds are accepted. A number outside them is dropped, not clamped: a stored 4 for
// obstacleMode, range 0 to 3, leaves the default 1.
template <class T>
void ReadInRange(uint32_t keyId, T& field, int32_t low, int32_t high) {
    if (const auto value = ReadNumber(keyId); value && *value >= low && *value <= high) {
        field = static_cast<T>(*value);
    }
}

// Any nonzero number becomes 1, so 256 counts as on here although ReadByte would store 0.
void ReadNonZero(uint32_t keyId, uint8_t& field) {
    if (const auto value = ReadNumber(keyId)) {
        field = *value != 0 ? 1 : 0;
    }
}

}  // namespace

// The two ids have no fixed distance (25175 goes with 25188, but 25186 with 25194), so the default
// must be looked up in this table and not computed.
const std::array<PcbConfigMgr::FolderKey, 13> PcbConfigMgr::kFolderKeys = {{
    {25175, 25188},
    {25177, 25190},
    {25178, 25191},
    {25179, 25192},
    {25180, 25193},
    {25186, 25194},
    {25187, 25195},
    {25181, 25196},
    {25182, 25197},
    {25184, 25198},
    {25185, 25199},
    {25183, 25200},
    {25176, 25189},
}};

// Sets the board fields only. The folder templates get their defaults in SetDefaults.
PcbConfigMgr::PcbConfigMgr() {
    SetBoardDefaults();
}

// Repeats the initial values given in the class so that an existing object can return to them. A
// changed default has to be changed in both places; this one wins, as the constructor runs it
// last.
void PcbConfigMgr::SetBoardDefaults() {
    boardFlagA = boardFlagB = boardFlagC = 0;
    highlightWholeNet = 1;
    value7565 = 0;
    flag7564 = 0;
    flag7560 = 1;
    flag32926 = 0;
    layerDirectionFlag = 0;
    spareBytes = {};
    spareInteger = 0;
    layoutFlag7573 = 0;
    percentage = 0;
    count = 0;
    routeChoice7563 = 0;
    pickCurrentLayerOnly = 0;
    diagonalEnabled = 1;
    orthogonalEnabled = 0;
    anyAngleEnabled = 0;
    fixNewRoutes = 0;
    showRouterDisplay = 1;
    routeSwitch7835 = 1;
    snapToObjects = 1;
    neckDownAtPads = 1;
    importFlag7837 = 0;
    routeMode = 1;
    obstacleMode = 1;
    pushLevel = 0;
    glossLevel = 1;
    spareRouteInteger = 0;
    netFlag7841 = 1;
    flag7840 = 1;
    defaultWorkspaceWidth = 0;
    defaultWorkspaceHeight = 0;
}

void PcbConfigMgr::SetDefaults() {
    SetBoardDefaults();
    for (const FolderKey& folder : kFolderKeys) {
        SetFileNameTemplate(folder.keyId, LoadResString(folder.defaultId));
    }
    ConfigMgr::SetDefaults();
}

// Fields without a key here, such as routeMode, flag32926 and the spare ones, keep their present
// values.
void PcbConfigMgr::Load() {
    ZASSERT(TheIniFile != nullptr);
    ReadByte(7556, boardFlagA);
    ReadByte(7557, boardFlagB);
    ReadByte(7559, boardFlagC);
    ReadByte(7568, highlightWholeNet);
    if (const auto value = ReadNumber(7569); value && (*value == 0 || *value == 1)) {
        pickCurrentLayerOnly = *value == 1 ? 1 : 0;
    }
    ReadByte(7565, value7565);
    // 7573 says whether 7566 holds the count (and 7574 the percentage) or the percentage.
    if (const auto layout = ReadNumber(7573); layout && (*layout == 0 || *layout == 1)) {
        // A stored 0 leads here just as 1 does. With 7573 present, 7566 at 40 and 7574 at 75 give
        // count 40 and percentage 75; without 7573, the same 7566 gives percentage 40 and leaves
        // count alone.
        layoutFlag7573 = *layout;
        ReadInRange(7566, count, 0, INT32_MAX);
        ReadInRange(7574, percentage, 0, 100);
    } else {
        layoutFlag7573 = 0;
        ReadInRange(7566, percentage, 0, 100);
    }
    ReadInRange(7564, flag7564, 0, 1);
    ReadInRange(7563, routeChoice7563, 0, 1);
    ReadInRange(7567, layerDirectionFlag, 0, 1);
    ReadInRange(7560, flag7560, 0, 1);
    ReadNonZero(7829, diagonalEnabled);
    ReadNonZero(7830, orthogonalEnabled);
    ReadNonZero(7831, anyAngleEnabled);
    ReadNonZero(7833, fixNewRoutes);
    ReadNonZero(7834, showRouterDisplay);
    ReadNonZero(7835, routeSwitch7835);
    ReadNonZero(7838, snapToObjects);
    ReadNonZero(7839, neckDownAtPads);
    // These ranges match the points where StepObstacleMode, StepPushLevel and StepGlossLevel wrap
    // round to 0.
    ReadInRange(7836, obstacleMode, 0, 3);
    ReadInRange(7804, pushLevel, 0, 2);
    ReadInRange(7805, glossLevel, 0, 2);
    ReadNonZero(7837, importFlag7837);
    ReadNonZero(7840, flag7840);
    ReadNonZero(7841, netFlag7841);
    LoadDefaultWorkspace();
    for (const FolderKey& folder : kFolderKeys) {
        char text[kFolderTextSize];
        if (TheIniFile != nullptr && TheIniFile->HasKeyById(folder.keyId, text, sizeof text)) {
            SetFileNameTemplate(folder.keyId, text);
        }
    }
    ConfigMgr::Load();
}

// Expects the width and the height in one text, separated by a comma. Both are taken or neither
// is.
void PcbConfigMgr::LoadDefaultWorkspace() {
    char text[kWorkspaceTextSize];
    if (TheIniFile == nullptr || !TheIniFile->HasKeyById(7552, text, sizeof text)) {
        return;
    }
    // Splitting at the last comma leaves any earlier comma in the width text.
    char* comma = std::strrchr(text, ',');
    if (comma == nullptr) {
        return;
    }
    *comma = '\0';
    int32_t width = 0;
    int32_t height = 0;
    if (!TextToUnits(text, &width, kUnitAppPlain) ||
        !TextToUnits(comma + 1, &height, kUnitAppPlain)) {
        return;
    }
    // A side of exactly kMaxWorkspace is still accepted.
    if (width > kMaxWorkspace || height > kMaxWorkspace) {
        return;
    }
    // The fields are written only after both numbers have passed, so a bad height cannot leave a
    // new width beside an old height.
    defaultWorkspaceWidth = width;
    defaultWorkspaceHeight = height;
}

void PcbConfigMgr::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    // The batch above lives until the function returns, so the keys written by the base class
    // below fall within it too.
    if (TheIniFile != nullptr) {
        TheIniFile->WriteIntById(7568, highlightWholeNet);
        TheIniFile->WriteIntById(7569, pickCurrentLayerOnly);
    }
    ConfigMgr::Save();
}

// The fields are listed one by one, so a new board field must be added here as well or the copy
// will silently keep its old value. The result is always true.
bool PcbConfigMgr::CopyTo(PcbConfigMgr& other) const {
    ConfigMgr::CopyTo(other);
    other.boardFlagA = boardFlagA;
    other.boardFlagB = boardFlagB;
    other.boardFlagC = boardFlagC;
    other.highlightWholeNet = highlightWholeNet;
    other.value7565 = value7565;
    other.flag7564 = flag7564;
    other.flag7560 = flag7560;
    other.flag32926 = flag32926;
    other.layerDirectionFlag = layerDirectionFlag;
    other.spareBytes = spareBytes;
    other.spareInteger = spareInteger;
    other.layoutFlag7573 = layoutFlag7573;
    other.percentage = percentage;
    other.count = count;
    other.routeChoice7563 = routeChoice7563;
    other.pickCurrentLayerOnly = pickCurrentLayerOnly;
    other.diagonalEnabled = diagonalEnabled;
    other.orthogonalEnabled = orthogonalEnabled;
    other.anyAngleEnabled = anyAngleEnabled;
    other.fixNewRoutes = fixNewRoutes;
    other.showRouterDisplay = showRouterDisplay;
    other.routeSwitch7835 = routeSwitch7835;
    other.snapToObjects = snapToObjects;
    other.neckDownAtPads = neckDownAtPads;
    other.importFlag7837 = importFlag7837;
    other.routeMode = routeMode;
    other.obstacleMode = obstacleMode;
    other.pushLevel = pushLevel;
    other.glossLevel = glossLevel;
    other.spareRouteInteger = spareRouteInteger;
    other.netFlag7841 = netFlag7841;
    other.flag7840 = flag7840;
    other.defaultWorkspaceWidth = defaultWorkspaceWidth;
    other.defaultWorkspaceHeight = defaultWorkspaceHeight;
    return true;
}

// The cast of a null pointer is null, so a missing configuration and one of another type look the
// same to the caller.
PcbConfigMgr* GetPcbConfigMgr() {
    return dynamic_cast<PcbConfigMgr*>(GetConfigMgr());
}
