// The schematic configuration and its keys in the settings file.
#define ZASSERT_SOURCE "Sch/SchCfMgr"
#include "Sch/options/SchCfMgr.h"

#include <cstdlib>

#include "Sch/document/SchDesign.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"

namespace {

constexpr int32_t kFolderTextSize = 261;
// The rotation step of the views: 90 degrees.
constexpr int32_t kRotationStep = 900;
constexpr int32_t kOption7371 = 1;

}  // namespace

// Pairs a folder's settings key with the resource string that holds its default. SetDefaults and
// Load both walk this table, so a folder added here is picked up by both.
const std::array<SchCfMgr::FolderKey, 6> SchCfMgr::kFolderKeys = {{
    {25175, 25188},
    {25177, 25190},
    {25186, 25194},
    {25187, 25195},
    {14455, 14454},
    {25176, 25189},
}};

// Sets only the schematic's own values; the folder templates are filled by SetDefaults, which also
// runs the base class.
SchCfMgr::SchCfMgr() {
    SetSchematicDefaults();
}

void SchCfMgr::SetSchematicDefaults() {
    m_abOptionFlags = {1, 1, 1, 1, 1, 0, 0, 1};
    m_nRotationStep = kRotationStep;
    m_nOption7371 = kOption7371;
    junctionsAtPorts = 0;
}

void SchCfMgr::SetDefaults() {
    ConfigMgr::SetDefaults();
    // Runs after the base defaults, so the schematic's values stand where both set the same
    // member.
    SetSchematicDefaults();
    for (const FolderKey& folder : kFolderKeys) {
        SetFileNameTemplate(folder.keyId, LoadResString(folder.defaultId));
    }
}

void SchCfMgr::Load() {
    if (TheIniFile != nullptr) {
        char text[kFolderTextSize];
        if (TheIniFile->HasKeyById(kJunctionsAtPortsKey, text, sizeof text)) {
            // Folds the number to 0 or 1: "5" gives 1, while "0" or text that is no number gives
            // 0. A missing key keeps the present value.
            junctionsAtPorts = std::atoi(text) != 0 ? 1 : 0;
        }
        for (const FolderKey& folder : kFolderKeys) {
            if (TheIniFile->HasKeyById(folder.keyId, text, sizeof text)) {
                SetFileNameTemplate(folder.keyId, text);
            }
        }
    }
    ConfigMgr::Load();
}

void SchCfMgr::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    if (TheIniFile != nullptr) {
        TheIniFile->WriteIntById(kJunctionsAtPortsKey, junctionsAtPorts);
    }
    // Runs even without a settings file, and within the lifetime of the batch opened above.
    ConfigMgr::Save();
}

bool SchCfMgr::CopyTo(SchCfMgr& other) const {
    // A failed base copy does not stop the option from being copied; the result reports the base
    // copy alone.
    const bool ok = ConfigMgr::CopyTo(other);
    other.junctionsAtPorts = junctionsAtPorts;
    return ok;
}

void SchCfMgr::ApplyPortJunctionOption() {
    SchDesign* design = CurrentSchDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    design->ApplyPortJunctionOption();
}

std::string SchCfMgr::GetStringSetting(uint32_t keyId) const {
    std::string text;
    FindFileNameTemplate(keyId, text);
    return text;
}

SchCfMgr* GetSchCfMgr() {
    return dynamic_cast<SchCfMgr*>(GetConfigMgr());
}
