// Resource text blocks: strings, menus, shortcut tables, toolbars, cursors and icons.
#include "platform/resources/ResourceParser.h"

#include "platform/resources/PngHeader.h"
#include "platform/resources/VirtualKeys.h"

namespace plat {
namespace {

// Turns resource text into a ResourceModule in one pass over its lines. Run cuts out each line,
// skips blank and comment lines, and gives the rest to Line, which picks a handler by the block
// that is open. BlockStart opens a block, the line handlers fill a half-built member such as menu_
// or toolbar_, and BlockEnd moves it into module_. Strings and images go into module_ as soon as
// their own line has been checked. A handler that finds a fault leaves its text in what_ and
// returns false; Run then stops, adds the line number and returns no module.
constexpr uint32_t kMaxStringId = 0xFFFF;
constexpr int32_t kMaxImageSide = 256;
constexpr int32_t kMaxBitmapSide = 2048;
constexpr int32_t kMaxButtonSide = 256;

// String lines do not go through SplitResourceLine, so a trailing comment has to be recognised
// here: after 12 "Open" # menu, the rest is # menu and passes, while any other leftover text is
// refused.
bool OnlyCommentLeft(std::string_view rest) {
    rest = TrimResourceBlanks(rest);
    return rest.empty() || rest.front() == '#';
}

}  // namespace

// Keeps only a view of the text, so the caller's buffer must stay alive until Run returns. The
// folder is held as the parser's own string.
ResourceParser::ResourceParser(std::string_view text, std::string imageFolder)
    : text_(text), imageFolder_(std::move(imageFolder)) {}

// Returns false in every case, so that a check can record its message and leave in one statement.
// The line number is not part of the message; Run adds it from line_.
bool ResourceParser::Fail(std::string what) {
    what_ = std::move(what);
    return false;
}

// Meant for one call per parser: line_ and the block state are not reset here, and the finished
// module is moved out at the end.
std::unique_ptr<ResourceModule> ResourceParser::Run(std::string* error) {
    module_ = std::make_unique<ResourceModule>();
    size_t start = 0;
    bool ok = true;
    while (ok && start < text_.size()) {
        size_t end = text_.find('\n', start);
        // The last line may lack a newline. Its end is then the text's size, start becomes one
        // more than that, and the loop ends.
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        std::string_view line = text_.substr(start, end - start);
        start = end + 1;
        ++line_;
        // Accepts files with CR LF line ends; only one CR at the very end of the line is removed.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Checked before comments are skipped, so a zero byte is refused inside a comment too.
        if (line.find('\0') != std::string_view::npos) {
            ok = Fail("zero byte in the text");
            break;
        }
        const std::string_view trimmed = TrimResourceBlanks(line);
        if (!trimmed.empty() && trimmed.front() != '#') {
            ok = Line(trimmed);
        }
    }
    // Reached with a block still open only when the text ran out before its END.
    if (ok && block_ != Block::None) {
        ok = Unclosed();
    }
    if (!ok) {
        if (error != nullptr) {
            *error = "line " + std::to_string(line_) + ": " + what_;
        }
        return nullptr;
    }
    return std::move(module_);
}

// Moves line_ back to the line that opened the unclosed part, since the end of the text would tell
// the reader little. The first entry of openMenuLines_ is the MENU line itself, so more than one
// entry means that a popup is open, and the innermost one is reported.
bool ResourceParser::Unclosed() {
    if (block_ == Block::Menu && openMenuLines_.size() > 1) {
        line_ = openMenuLines_.back();
        return Fail("POPUP not closed by END");
    }
    line_ = blockLine_;
    return Fail(std::string(blockName_) + " not closed by END");
}

bool ResourceParser::Line(std::string_view trimmed) {
    // Kept so that BlockStart can quote the whole line in its message, not just the first word.
    lineText_ = trimmed;
    // String tables are handled before the line is split into tokens, because StringLine reads the
    // raw text. Here the whole trimmed line must be END to close the table.
    if (block_ == Block::Strings) {
        if (trimmed == "END") {
            block_ = Block::None;
            return true;
        }
        return StringLine(trimmed);
    }
    Tokens tokens;
    // The splitter gets what_ to write its own message to, so there is no call to Fail here.
    if (!SplitResourceLine(trimmed, tokens, what_)) {
        return false;
    }
    if (tokens.empty()) {
        return true;
    }
    // END counts only when unquoted and alone on the line. Outside a block it falls through to
    // BlockStart, which refuses it as an unknown block.
    if (tokens.size() == 1 && !tokens[0].quoted && tokens[0].text == "END" &&
        block_ != Block::None) {
        return BlockEnd();
    }
    switch (block_) {
        case Block::None:
            return BlockStart(tokens);
        case Block::Menu:
            return MenuLine(tokens);
        case Block::Accelerators:
            return AcceleratorLine(tokens);
        case Block::Dialog:
            return DialogLine(tokens);
        case Block::Toolbar:
            return ToolbarLine(tokens);
        // Handled before the switch; the case is here so that the switch names every block kind.
        case Block::Strings:
            break;
    }
    return true;
}

bool ResourceParser::BlockStart(const Tokens& tokens) {
    // A quoted first word becomes an empty string, which matches no keyword, so "MENU" in quotes
    // does not open a menu.
    const std::string& word = tokens[0].quoted ? std::string() : tokens[0].text;
    // Remembered for Unclosed, which reports a missing END at the line where the block began.
    blockLine_ = line_;
    if (word == "STRINGTABLE" && tokens.size() == 1) {
        block_ = Block::Strings;
        blockName_ = "STRINGTABLE";
        return true;
    }
    if (word == "MENU") {
        if (!BlockId(tokens, "menu")) {
            return false;
        }
        if (tokens.size() != 2) {
            return Fail("unexpected text after the menu id");
        }
        // SetMenu would silently replace the earlier menu, so a repeated id has to be caught
        // before the block opens. The other kinds are checked in the same way.
        if (module_->FindMenu(blockId_) != nullptr) {
            return Fail("menu id " + std::to_string(blockId_) + " given twice");
        }
        block_ = Block::Menu;
        blockName_ = "MENU";
        menu_ = MenuTemplate();
        // The stack starts with the list inside menu_, so menu_ must be reset first and must not
        // be moved away until the block ends. openMenuLines_ is pushed and popped together with
        // it.
        openMenus_ = {&menu_.items};
        openMenuLines_ = {line_};
        return true;
    }
    if (word == "ACCELERATORS") {
        if (!BlockId(tokens, "shortcut table")) {
            return false;
        }
        if (tokens.size() != 2) {
            return Fail("unexpected text after the shortcut table id");
        }
        if (module_->FindAccelerators(blockId_) != nullptr) {
            return Fail("shortcut table id " + std::to_string(blockId_) + " given twice");
        }
        block_ = Block::Accelerators;
        blockName_ = "ACCELERATORS";
        accelerators_ = AcceleratorTemplate();
        return true;
    }
    if (word == "DIALOG") {
        return DialogStart(tokens);
    }
    if (word == "TOOLBAR") {
        return ToolbarStart(tokens);
    }
    // An image is complete on its one line, so no block is opened and no END is expected.
    if (word == "CURSOR" || word == "ICON" || word == "BITMAP") {
        return ImageLine(tokens);
    }
    return Fail(
        "expected a block (STRINGTABLE, MENU, ACCELERATORS, DIALOG, TOOLBAR, CURSOR, ICON, "
        "BITMAP), "
        "found " +
        QuoteForMessage(lineText_));
}

bool ResourceParser::BlockEnd() {
    switch (block_) {
        case Block::Menu:
            // END closes the innermost list. With one popup open there are two lists: the first
            // END leaves one and the menu stays open, the second leaves none and the menu is
            // stored.
            openMenus_.pop_back();
            openMenuLines_.pop_back();
            if (!openMenus_.empty()) {
                return true;  // a popup closed
            }
            module_->SetMenu(blockId_, std::move(menu_));
            break;
        case Block::Accelerators:
            module_->SetAccelerators(blockId_, std::move(accelerators_));
            break;
        case Block::Dialog:
            module_->SetDialog(blockId_, std::move(dialog_));
            break;
        case Block::Toolbar:
            module_->SetToolbar(blockId_, std::move(toolbar_));
            break;
        // Nothing is left to store for strings: StringLine has already put each one in the module.
        case Block::Strings:
        case Block::None:
            break;
    }
    block_ = Block::None;
    return true;
}

// Leaves the id in blockId_, where BlockEnd finds it when the finished block is stored. The kind
// is used only to word the message.
bool ResourceParser::BlockId(const Tokens& tokens, const char* kind) {
    if (tokens.size() < 2) {
        return Fail(std::string(tokens[0].text) + " needs an id");
    }
    return Number(tokens[1], (std::string(kind) + " id").c_str(), kMaxId, blockId_);
}

bool ResourceParser::Number(const ResourceToken& token, const char* what, uint32_t max,
                            uint32_t& out) {
    // A quoted number is treated as no number at all. On failure out keeps its old value.
    const std::optional<uint32_t> value =
        token.quoted ? std::nullopt : ParseResourceNumber(token.text, max);
    if (!value) {
        return Fail(std::string(what) + " " + QuoteForMessage(token.text) +
                    " is not a number from 0 to " + std::to_string(max));
    }
    out = *value;
    return true;
}

bool ResourceParser::Signed(const ResourceToken& token, const char* what, int32_t min, int32_t max,
                            int32_t& out) {
    // Works like Number but with a lower bound as well, for sizes and hot spots that go into
    // signed fields.
    const std::optional<int32_t> value =
        token.quoted ? std::nullopt : ParseResourceSigned(token.text, min, max);
    if (!value) {
        return Fail(std::string(what) + " " + QuoteForMessage(token.text) +
                    " is not a number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = *value;
    return true;
}

bool ResourceParser::StringLine(std::string_view trimmed) {
    // A string: id, blanks, quoted text, optionally a comment.
    const size_t idEnd = trimmed.find_first_of(" \t\"");
    // The id ends at the first blank or quote, so 12"Open" and 12 "Open" read alike. With neither
    // on the line, idEnd is npos and the whole line is taken as the id.
    const std::string_view idText = trimmed.substr(0, idEnd);
    const std::optional<uint32_t> id = ParseResourceNumber(idText, kMaxStringId);
    if (!id) {
        // The range is written out in this message and must be changed along with kMaxStringId.
        return Fail("string id " + QuoteForMessage(idText) + " is not a number from 0 to 65535");
    }
    if (module_->FindString(*id) != nullptr) {
        return Fail("string id " + std::to_string(*id) + " given twice");
    }
    // substr throws when its start lies past the end, so npos needs its own branch. The empty rest
    // is then left to ParseQuotedText to judge.
    std::string_view rest = idEnd == std::string_view::npos
                                ? std::string_view()
                                : TrimResourceBlanks(trimmed.substr(idEnd));
    std::string value;
    if (!ParseQuotedText(rest, value, what_)) {
        return false;
    }
    // Relies on ParseQuotedText having moved rest past the closing quote.
    if (!OnlyCommentLeft(rest)) {
        return Fail("unexpected text after the closing quote");
    }
    module_->SetString(*id, std::move(value));
    return true;
}

bool ResourceParser::MenuLine(const Tokens& tokens) {
    const std::string& word = tokens[0].quoted ? std::string() : tokens[0].text;
    // New items go to the innermost open list, which is the popup being read or the menu itself.
    std::vector<MenuTemplateItem>& items = *openMenus_.back();
    MenuTemplateItem item;
    size_t flagsFrom = 0;
    if (word == "SEPARATOR") {
        if (tokens.size() != 1) {
            return Fail("unexpected text after SEPARATOR");
        }
        item.kind = MenuTemplateItem::Kind::Separator;
        items.push_back(std::move(item));
        return true;
    }
    if (word == "ITEM") {
        if (tokens.size() < 3 || !tokens[2].quoted) {
            return Fail("ITEM needs a command id and a quoted text");
        }
        if (!Number(tokens[1], "command id", kMaxId, item.commandId)) {
            return false;
        }
        item.text = tokens[2].text;
        flagsFrom = 3;
    } else if (word == "POPUP") {
        if (tokens.size() < 2 || !tokens[1].quoted) {
            return Fail("POPUP needs a quoted text");
        }
        // The stack holds the menu's own list plus one for each open popup, so its size equals the
        // depth the new popup would have. With two popups open the size is 3, and this would be
        // the third level.
        if (static_cast<int32_t>(openMenus_.size()) > kMaxMenuDepth) {
            return Fail("submenus nested deeper than " + std::to_string(kMaxMenuDepth));
        }
        item.kind = MenuTemplateItem::Kind::Popup;
        item.text = tokens[1].text;
        flagsFrom = 2;
    } else {
        return Fail("expected ITEM, POPUP, SEPARATOR or END in a menu, found " +
                    QuoteForMessage(tokens[0].text));
    }
    for (size_t i = flagsFrom; i < tokens.size(); ++i) {
        // A quoted word is replaced by a lone quote mark, which matches no flag, so "GRAYED" in
        // quotes is refused.
        const std::string& flag = tokens[i].quoted ? std::string("\"") : tokens[i].text;
        // CHECKED is for commands only; on a POPUP it falls through and is reported as an unknown
        // flag. GRAYED is accepted on both.
        if (flag == "CHECKED" && item.kind == MenuTemplateItem::Kind::Command) {
            item.checked = true;
        } else if (flag == "GRAYED") {
            item.grayed = true;
        } else {
            return Fail("unknown menu item flag " + QuoteForMessage(tokens[i].text));
        }
    }
    // Read before item is moved into the list.
    const bool popup = item.kind == MenuTemplateItem::Kind::Popup;
    items.push_back(std::move(item));
    if (popup) {
        // Takes the address of the stored item's list, so it must follow the push_back. The
        // pointer stays valid while the popup is open, because new items go only to the innermost
        // list and the outer lists cannot grow and move their elements.
        openMenus_.push_back(&items.back().children);
        openMenuLines_.push_back(line_);
    }
    return true;
}

bool ResourceParser::AcceleratorLine(const Tokens& tokens) {
    AcceleratorEntry entry;
    if (!Number(tokens[0], "command id", kMaxId, entry.commandId)) {
        return false;
    }
    if (tokens.size() < 2 || tokens[1].quoted) {
        return Fail("a shortcut needs a command id and a key");
    }
    const std::optional<int32_t> key = VirtualKeyFromName(tokens[1].text);
    if (!key) {
        return Fail("unknown key " + QuoteForMessage(tokens[1].text));
    }
    entry.key = *key;
    for (size_t i = 2; i < tokens.size(); ++i) {
        const std::string& word = tokens[i].quoted ? std::string("\"") : tokens[i].text;
        // 0 marks a word that is no modifier, which works as long as each modifier constant is
        // nonzero.
        const uint32_t bit = word == "CTRL"    ? kModifierControl
                             : word == "SHIFT" ? kModifierShift
                             : word == "ALT"   ? kModifierAlt
                                               : 0;
        if (bit == 0) {
            return Fail("unknown modifier " + QuoteForMessage(tokens[i].text));
        }
        if ((entry.modifiers & bit) != 0) {
            return Fail("modifier " + word + " given twice");
        }
        entry.modifiers |= bit;
    }
    // Entries clash when key and modifiers both match, whatever their commands. CTRL SHIFT and
    // SHIFT CTRL give the same bits and so count as the same shortcut, but one command may have
    // several different shortcuts.
    for (const AcceleratorEntry& other : accelerators_.entries) {
        if (other.key == entry.key && other.modifiers == entry.modifiers) {
            return Fail("the key " + tokens[1].text + " with these modifiers is given twice");
        }
    }
    accelerators_.entries.push_back(entry);
    return true;
}

bool ResourceParser::ToolbarStart(const Tokens& tokens) {
    if (!BlockId(tokens, "toolbar")) {
        return false;
    }
    if (module_->FindToolbar(blockId_) != nullptr) {
        return Fail("toolbar id " + std::to_string(blockId_) + " given twice");
    }
    if (tokens.size() < 4 || tokens.size() > 5) {
        return Fail("TOOLBAR needs an id, a button width and height, and may name an image");
    }
    // Clears what an earlier toolbar left behind, since its contents were moved out when it ended.
    toolbar_ = ToolbarTemplate();
    if (!Signed(tokens[2], "button width", 1, kMaxButtonSide, toolbar_.buttonWidth) ||
        !Signed(tokens[3], "button height", 1, kMaxButtonSide, toolbar_.buttonHeight)) {
        return false;
    }
    if (tokens.size() == 5) {
        if (!tokens[4].quoted) {
            return Fail("expected a quoted image path after the button size");
        }
        toolbar_.imagePath = tokens[4].text;
        if (!ImagePath(toolbar_.imagePath, toolbar_.resolvedImagePath)) {
            return false;
        }
        // The resolved path is empty when the parser has no image folder; the file is then not
        // opened.
        if (!toolbar_.resolvedImagePath.empty()) {
            const std::optional<PngSize> size = ReadPngSize(toolbar_.resolvedImagePath);
            // Only the height is compared: with buttons 24 high, a PNG 24 pixels high passes at
            // any width.
            if (!size || size->height != toolbar_.buttonHeight) {
                return Fail("image " + QuoteForMessage(toolbar_.imagePath) +
                            " is not a PNG file as high as a button");
            }
        }
    }
    block_ = Block::Toolbar;
    blockName_ = "TOOLBAR";
    return true;
}

bool ResourceParser::ToolbarLine(const Tokens& tokens) {
    const std::string& word = tokens[0].quoted ? std::string() : tokens[0].text;
    if (word == "SEPARATOR" && tokens.size() == 1) {
        // A separator is stored as 0 in the same list as the command ids, so BUTTON 5, SEPARATOR,
        // BUTTON 7 becomes 5, 0, 7. This is why a button may not have id 0.
        toolbar_.buttons.push_back(0);
        return true;
    }
    if (word == "BUTTON" && tokens.size() == 2) {
        uint32_t id = 0;
        if (!Number(tokens[1], "command id", kMaxId, id)) {
            return false;
        }
        if (id == 0) {
            return Fail("a button needs a command id other than 0");
        }
        toolbar_.buttons.push_back(id);
        return true;
    }
    return Fail("expected BUTTON and a command id, SEPARATOR or END in a toolbar, found " +
                QuoteForMessage(tokens[0].text));
}

// Checks the form of the path first, so a bad path is refused even when no image folder is set.
// Without a folder it succeeds with an empty resolved path, which tells callers not to open the
// file.
bool ResourceParser::ImagePath(const std::string& path, std::string& resolved) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) {
        return Fail("image path " + QuoteForMessage(path) +
                    " must be relative, with '/' between folders");
    }
    size_t start = 0;
    // Looks at each part between slashes. For a/b.png, 7 characters long, the parts start at 0 and
    // 2, then start becomes 8 and the loop ends. Only a part that is exactly two dots is refused:
    // icons/../x.png fails, a..b.png passes.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) {
            return Fail("image path " + QuoteForMessage(path) + " leaves the module's folder");
        }
        start = slash + 1;
    }
    if (imageFolder_.empty()) {
        resolved.clear();
        return true;
    }
    resolved = imageFolder_ + "/" + path;
    return true;
}

// BlockStart calls this for just three words, so whatever is neither CURSOR nor BITMAP is an icon.
bool ResourceParser::ImageLine(const Tokens& tokens) {
    const bool cursor = tokens[0].text == "CURSOR";
    const bool bitmap = tokens[0].text == "BITMAP";
    const char* kind = cursor ? "cursor" : (bitmap ? "bitmap" : "icon");
    if (!BlockId(tokens, kind)) {
        return false;
    }
    // Counts include the keyword: a cursor has 5 words, or 6 with a name, and the other kinds have
    // exactly 3. The count is tested before tokens[2] is touched.
    const size_t minimum = cursor ? 5 : 3;
    const size_t maximum = cursor ? 6 : 3;
    if (tokens.size() < minimum || tokens.size() > maximum || !tokens[2].quoted) {
        return Fail(cursor ? "CURSOR needs an id, a quoted image path, the hot spot x and y, "
                             "and may give a quoted name"
                           : tokens[0].text + " needs an id and a quoted image path");
    }
    const ImageResource* existing = cursor   ? module_->FindCursor(blockId_)
                                    : bitmap ? module_->FindBitmap(blockId_)
                                             : module_->FindIcon(blockId_);
    if (existing != nullptr) {
        return Fail(std::string(kind) + " id " + std::to_string(blockId_) + " given twice");
    }
    const int32_t maxSide = bitmap ? kMaxBitmapSide : kMaxImageSide;
    ImageResource image;
    image.path = tokens[2].text;
    image.sourceLine = static_cast<int32_t>(line_);
    if (!ImagePath(image.path, image.resolvedPath)) {
        return false;
    }
    if (cursor) {
        // The file has not been read yet, so this allows 0 to 255, the range of the largest
        // cursor. The tighter check against the real size comes below.
        if (!Signed(tokens[3], "hot spot x", 0, kMaxImageSide - 1, image.hotSpotX) ||
            !Signed(tokens[4], "hot spot y", 0, kMaxImageSide - 1, image.hotSpotY)) {
            return false;
        }
        if (tokens.size() == 6) {
            // An empty name is refused because SetCursor takes it to mean that the cursor has
            // none.
            if (!tokens[5].quoted || tokens[5].text.empty()) {
                return Fail("expected a quoted cursor name after the hot spot");
            }
            // Names must be unique among cursors, as the index holds a single id for each name.
            if (module_->FindCursorByName(tokens[5].text) != nullptr) {
                return Fail("cursor name " + QuoteForMessage(tokens[5].text) + " given twice");
            }
            image.name = tokens[5].text;
        }
    }
    // Without an image folder the size checks are skipped, and width and height are not filled in.
    if (!image.resolvedPath.empty()) {
        const std::optional<PngSize> size = ReadPngSize(image.resolvedPath);
        if (!size) {
            return Fail("image " + QuoteForMessage(image.path) +
                        " is not a PNG file that can be read");
        }
        if (size->width > maxSide || size->height > maxSide) {
            return Fail("image " + QuoteForMessage(image.path) + " is larger than " +
                        std::to_string(maxSide) + " pixels");
        }
        // Hot spots count from 0, so an image 32 pixels wide allows x from 0 to 31, and 32 is
        // outside.
        if (cursor && (image.hotSpotX >= size->width || image.hotSpotY >= size->height)) {
            return Fail("hot spot lies outside the " + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " image " + QuoteForMessage(image.path));
        }
        image.width = size->width;
        image.height = size->height;
    }
    if (cursor) {
        module_->SetCursor(blockId_, std::move(image));
    } else if (bitmap) {
        module_->SetBitmap(blockId_, std::move(image));
    } else {
        module_->SetIcon(blockId_, std::move(image));
    }
    return true;
}

}  // namespace plat
