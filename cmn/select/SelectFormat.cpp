// Texts of the selection tools.
#include "cmn/select/SelectFormat.h"

#include <span>
#include <vector>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"

// Selection texts come from string resources, plain or filled with arguments, and lengths are
// turned into text through the configured display unit.
std::string LoadSelectText(uint32_t id) {
    return LoadResString(id);
}

std::string FormatSelectText(uint32_t id, std::initializer_list<MessageArg> args) {
    const std::string format = LoadResString(id);
    const std::vector<MessageArg> list(args);
    return FormatMessage(format.c_str(), std::span<const MessageArg>(list.data(), list.size()));
}

std::string LengthText(int32_t length) {
    const ConfigMgr* config = GetConfigMgr();
    // Unit 0 stands in when there is no configuration; a failed conversion yields an empty string.
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : 0;
    char buffer[64] = {};
    if (!UnitsToText(length, buffer, sizeof buffer, unit, false)) {
        return {};
    }
    return buffer;
}
