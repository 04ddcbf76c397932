// The line-by-line parser behind ParseResourceModule: one block at a time, each line checked
// strictly, the first fault reported with its line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceTokens.h"

namespace plat {

class ResourceParser {
public:
    // Image files are looked for in imageFolder; with none they are not opened.
    ResourceParser(std::string_view text, std::string imageFolder);
    std::unique_ptr<ResourceModule> Run(std::string* error);

private:
    enum class Block { None, Strings, Menu, Accelerators, Dialog, Toolbar };
    using Tokens = std::vector<ResourceToken>;

    bool Line(std::string_view trimmed);
    bool BlockStart(const Tokens& tokens);
    bool BlockEnd();
    bool StringLine(std::string_view trimmed);
    bool MenuLine(const Tokens& tokens);
    bool AcceleratorLine(const Tokens& tokens);
    bool DialogStart(const Tokens& tokens);
    bool DialogLine(const Tokens& tokens);
    bool ControlLine(const Tokens& tokens);
    bool ToolbarStart(const Tokens& tokens);
    bool ToolbarLine(const Tokens& tokens);
    bool ImageLine(const Tokens& tokens);
    bool Unclosed();

    // Reads the block's id from the second word.
    bool BlockId(const Tokens& tokens, const char* kind);
    // The largest id a block, command or control may carry.
    static constexpr uint32_t kMaxId = 0xFFFFFFFF;
    bool Number(const ResourceToken& token, const char* what, uint32_t max, uint32_t& out);
    bool Signed(const ResourceToken& token, const char* what, int32_t min, int32_t max,
                int32_t& out);
    bool ImagePath(const std::string& path, std::string& resolved);
    bool Fail(std::string what);

    std::string_view text_;
    std::string imageFolder_;
    std::unique_ptr<ResourceModule> module_;
    std::string what_;
    size_t line_ = 0;
    std::string_view lineText_;

    Block block_ = Block::None;
    const char* blockName_ = "";
    size_t blockLine_ = 0;
    uint32_t blockId_ = 0;
    MenuTemplate menu_;
    // The item lists open in the menu being read, outermost first, with the lines that
    // opened them.
    std::vector<std::vector<MenuTemplateItem>*> openMenus_;
    std::vector<size_t> openMenuLines_;
    AcceleratorTemplate accelerators_;
    DialogTemplate dialog_;
    ToolbarTemplate toolbar_;
};

}  // namespace plat
