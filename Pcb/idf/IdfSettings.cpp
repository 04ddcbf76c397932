// The IDF dialogs' on-off options in the settings file.
#include "Pcb/idf/IdfSettings.h"

#include "cmn/shell/IniFile.h"

void LoadIdfFlags(const IniFile& settings, std::span<const IdfFlagKey> flags) {
    for (const IdfFlagKey& entry : flags) {
        int32_t value = 0;
        if (settings.GetIntById(entry.key, value)) {
            *entry.flag = value != 0;
        }
    }
}

void SaveIdfFlags(IniFile& settings, std::span<const IdfFlagKey> flags) {
    for (const IdfFlagKey& entry : flags) {
        settings.WriteIntById(entry.key, *entry.flag ? 1 : 0);
    }
}
