// Prompts and tool tips of commands.
#include "platform/framework/CommandText.h"

#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {

const std::string* CommandString(uint32_t commandId) {
    const ResourceModule* module = CurrentResourceModule();
    return module != nullptr && commandId != 0 ? module->FindString(commandId) : nullptr;
}

}  // namespace

std::string CommandPrompt(uint32_t commandId) {
    const std::string* text = CommandString(commandId);
    return text != nullptr ? text->substr(0, text->find('\n')) : std::string();
}

std::string CommandTip(uint32_t commandId) {
    const std::string* text = CommandString(commandId);
    const size_t feed = text != nullptr ? text->find('\n') : std::string::npos;
    if (feed == std::string::npos) {
        return {};
    }
    const size_t end = text->find('\n', feed + 1);
    return text->substr(feed + 1, end == std::string::npos ? std::string::npos : end - feed - 1);
}

}  // namespace plat
