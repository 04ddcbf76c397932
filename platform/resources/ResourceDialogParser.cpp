// Resource text of dialog templates: the header, CAPTION, FONT, STYLE and one line per control.
#include <array>

#include "platform/resources/ResourceParser.h"

namespace plat {
namespace {

// Reads one dialog block line by line into dialog_, which the methods share. DialogStart checks
// the header and opens the block, and must come first because it clears dialog_. DialogLine then
// picks the statement by its first word and hands whatever it does not know to ControlLine, which
// builds a single control and appends it. Two tables drive that last step: the kinds a line may
// start with, and the style words with the kinds each is allowed on. A false result means the line
// was refused.
constexpr int32_t kMaxUnits = 32767;

// Gives each kind the bit of its place in the enumeration, so a mask has room for 32 kinds.
// ListBox is 8 and CheckList 9, which makes kLists 0x300.
constexpr uint32_t Kinds(std::initializer_list<ControlKind> kinds) {
    uint32_t mask = 0;
    for (ControlKind kind : kinds) {
        mask |= 1u << static_cast<uint32_t>(kind);
    }
    return mask;
}
constexpr uint32_t kAnyKind = 0xFFFFFFFF;
constexpr uint32_t kLists = Kinds({ControlKind::ListBox, ControlKind::CheckList});

struct StyleWord {
    std::string_view word;
    uint64_t bit;
    uint32_t kinds;
};

// A new style word needs only a row here. Words are matched exactly, in capitals.
constexpr std::array kStyleWords = {
    StyleWord{"DISABLED", style::kDisabled, kAnyKind},
    StyleWord{"HIDDEN", style::kHidden, kAnyKind},
    StyleWord{"TABSTOP", style::kTabStop, kAnyKind},
    StyleWord{"GROUP", style::kGroup, kAnyKind},
    StyleWord{"BORDER", style::kBorder, kAnyKind},
    StyleWord{"CENTER", style::kCenter, Kinds({ControlKind::Static, ControlKind::Edit})},
    StyleWord{"RIGHT", style::kRight, Kinds({ControlKind::Static, ControlKind::Edit})},
    StyleWord{"SUNKEN", style::kSunken, Kinds({ControlKind::Static})},
    StyleWord{"NOTIFY", style::kNotify, Kinds({ControlKind::Static})},
    StyleWord{"READONLY", style::kReadOnly, Kinds({ControlKind::Edit})},
    StyleWord{"MULTILINE", style::kMultiLine, Kinds({ControlKind::Edit})},
    StyleWord{"PASSWORD", style::kPassword, Kinds({ControlKind::Edit})},
    StyleWord{"NUMBER", style::kNumber, Kinds({ControlKind::Edit})},
    StyleWord{"UPPERCASE", style::kUpperCase, Kinds({ControlKind::Edit, ControlKind::ComboBox})},
    StyleWord{"AUTOHSCROLL", style::kAutoHScroll,
              Kinds({ControlKind::Edit, ControlKind::ComboBox})},
    StyleWord{"DEFAULT", style::kDefault, Kinds({ControlKind::PushButton})},
    StyleWord{"DROPDOWN", style::kDropDown, Kinds({ControlKind::ComboBox})},
    StyleWord{"DROPDOWNLIST", style::kDropDownList, Kinds({ControlKind::ComboBox})},
    StyleWord{"SIMPLE", style::kSimple, Kinds({ControlKind::ComboBox})},
    StyleWord{"SORT", style::kSort, kLists | Kinds({ControlKind::ComboBox})},
    StyleWord{"MULTIPLE", style::kMultipleSel, kLists},
    StyleWord{"EXTENDED", style::kExtendedSel, kLists},
    StyleWord{"REPORT", style::kReport, Kinds({ControlKind::ListView})},
    StyleWord{"SINGLESEL", style::kSingleSel, Kinds({ControlKind::ListView})},
    StyleWord{"SHOWSELALWAYS", style::kShowSelAlways,
              Kinds({ControlKind::ListView, ControlKind::TreeView})},
    StyleWord{"OWNERDATA", style::kOwnerData, Kinds({ControlKind::ListView})},
    StyleWord{"NOCOLUMNHEADER", style::kNoColumnHeader, Kinds({ControlKind::ListView})},
    StyleWord{"HASBUTTONS", style::kHasButtons, Kinds({ControlKind::TreeView})},
    StyleWord{"HASLINES", style::kHasLines, Kinds({ControlKind::TreeView})},
    StyleWord{"LINESATROOT", style::kLinesAtRoot, Kinds({ControlKind::TreeView})},
    StyleWord{"CHECKBOXES", style::kCheckBoxes, Kinds({ControlKind::TreeView})},
    StyleWord{"SETBUDDYINT", style::kSetBuddyInt, Kinds({ControlKind::UpDown})},
    StyleWord{"ALIGNRIGHT", style::kAlignRight, Kinds({ControlKind::UpDown})},
    StyleWord{"ARROWKEYS", style::kArrowKeys, Kinds({ControlKind::UpDown})},
    StyleWord{"WRAP", style::kWrap, Kinds({ControlKind::UpDown})},
    StyleWord{"VERTICAL", style::kVertical, Kinds({ControlKind::ScrollBar})},
};

// The kinds ControlLine tries; one missing here would be an unknown word in a dialog.
constexpr std::array kControlKinds = {
    ControlKind::Static,    ControlKind::Edit,       ControlKind::PushButton,
    ControlKind::CheckBox,  ControlKind::ThreeState, ControlKind::RadioButton,
    ControlKind::GroupBox,  ControlKind::ComboBox,   ControlKind::ListBox,
    ControlKind::CheckList, ControlKind::ListView,   ControlKind::TreeView,
    ControlKind::UpDown,    ControlKind::Tabs,       ControlKind::ScrollBar,
};

// Each round clears the lowest set bit: 6 (binary 110) becomes 4, then 0, which counts 2.
int32_t CountBits(uint64_t bits) {
    int32_t count = 0;
    for (; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return count;
}

}  // namespace

bool ResourceParser::DialogStart(const Tokens& tokens) {
    if (!BlockId(tokens, "dialog")) {
        return false;
    }
    if (module_->FindDialog(blockId_) != nullptr) {
        return Fail("dialog id " + std::to_string(blockId_) + " given twice");
    }
    if (tokens.size() != 6) {
        return Fail("DIALOG needs an id, x, y, width and height");
    }
    // Starts from a fresh template, so no caption, style or control of an earlier dialog carries
    // over.
    dialog_ = DialogTemplate();
    DialogRect& r = dialog_.rect;
    // Positions may be negative, sizes may not, though 0 is accepted. The chain stops at the first
    // value that fails.
    if (!Signed(tokens[2], "x", -kMaxUnits, kMaxUnits, r.x) ||
        !Signed(tokens[3], "y", -kMaxUnits, kMaxUnits, r.y) ||
        !Signed(tokens[4], "width", 0, kMaxUnits, r.width) ||
        !Signed(tokens[5], "height", 0, kMaxUnits, r.height)) {
        return false;
    }
    // Set only after the whole header has passed, so a refused header does not open a dialog
    // block.
    block_ = Block::Dialog;
    blockName_ = "DIALOG";
    return true;
}

bool ResourceParser::DialogLine(const Tokens& tokens) {
    // A quoted first token yields an empty word, so a quoted "CAPTION" is no keyword; ControlLine
    // refuses it too. The line must have at least one token.
    const std::string word = tokens[0].quoted ? std::string() : tokens[0].text;
    if (word == "CAPTION") {
        if (tokens.size() != 2 || !tokens[1].quoted) {
            return Fail("CAPTION needs one quoted text");
        }
        dialog_.caption = tokens[1].text;
        return true;
    }
    if (word == "FONT") {
        if (tokens.size() != 3 || !tokens[2].quoted || tokens[2].text.empty()) {
            return Fail("FONT needs a size in points and a quoted face name");
        }
        // The comma expression stores the face name and yields true, and it runs only when the
        // size was accepted.
        return Signed(tokens[1], "font size", 1, 72, dialog_.fontPoints) &&
               (dialog_.fontFace = tokens[2].text, true);
    }
    if (word == "STYLE") {
        // Flags add up, also over several STYLE lines: CHILD and RESIZE give 1 | 4 = 5. A STYLE
        // without flags is accepted and changes nothing.
        for (size_t i = 1; i < tokens.size(); ++i) {
            // A lone quote mark equals no flag, so a quoted flag is refused even if its text is a
            // known word.
            const std::string& flag = tokens[i].quoted ? std::string("\"") : tokens[i].text;
            const uint32_t bit = flag == "CHILD"    ? dialogstyle::kChild
                                 : flag == "CENTER" ? dialogstyle::kCenter
                                 : flag == "RESIZE" ? dialogstyle::kResize
                                                    : 0;
            if (bit == 0) {
                return Fail("unknown dialog style " + QuoteForMessage(tokens[i].text));
            }
            dialog_.style |= bit;
        }
        return true;
    }
    return ControlLine(tokens);
}

bool ResourceParser::ControlLine(const Tokens& tokens) {
    ControlTemplate control;
    bool known = false;
    for (ControlKind kind : kControlKinds) {
        if (!tokens[0].quoted && tokens[0].text == ControlKindName(kind)) {
            control.kind = kind;
            known = true;
        }
    }
    if (!known) {
        return Fail("expected CAPTION, FONT, STYLE, a control or END in a dialog, found " +
                    QuoteForMessage(tokens[0].text));
    }
    if (tokens.size() < 6) {
        return Fail(tokens[0].text + " needs an id, x, y, width and height");
    }
    DialogRect& r = control.rect;
    if (!Number(tokens[1], "control id", kMaxId, control.id) ||
        !Signed(tokens[2], "x", -kMaxUnits, kMaxUnits, r.x) ||
        !Signed(tokens[3], "y", -kMaxUnits, kMaxUnits, r.y) ||
        !Signed(tokens[4], "width", 0, kMaxUnits, r.width) ||
        !Signed(tokens[5], "height", 0, kMaxUnits, r.height)) {
        return false;
    }
    // FindControl never finds id 0, so unaddressed controls may repeat it while other ids stay
    // unique within the dialog.
    if (dialog_.FindControl(control.id) != nullptr) {
        return Fail("control id " + std::to_string(control.id) + " given twice in dialog " +
                    std::to_string(blockId_));
    }
    // Tokens 0 to 5 are the kind, id and rectangle. The text is optional and counts only directly
    // after them; a quoted token further on is refused as an unknown style.
    size_t next = 6;
    if (next < tokens.size() && tokens[next].quoted) {
        control.text = tokens[next++].text;
    }
    const uint32_t kindBit = 1u << static_cast<uint32_t>(control.kind);
    for (; next < tokens.size(); ++next) {
        const StyleWord* found = nullptr;
        for (const StyleWord& candidate : kStyleWords) {
            if (!tokens[next].quoted && candidate.word == tokens[next].text) {
                found = &candidate;
            }
        }
        if (found == nullptr) {
            return Fail("unknown control style " + QuoteForMessage(tokens[next].text));
        }
        // For SORT on an EDIT, kindBit is 1 << 1 = 2 and the mask is 0x380 (combo box, list box,
        // check list), so the result is 0 and the line is refused.
        if ((found->kinds & kindBit) == 0) {
            return Fail("style " + std::string(found->word) + " does not apply to " +
                        std::string(ControlKindName(control.kind)));
        }
        control.style |= found->bit;
    }
    // Tested after all words are read, so their order does not matter: DROPDOWN SORT SIMPLE leaves
    // two of these bits and fails. None of the three is accepted as well.
    if (CountBits(control.style & (style::kDropDown | style::kDropDownList | style::kSimple)) > 1) {
        return Fail("a combo box is DROPDOWN, DROPDOWNLIST or SIMPLE, not more than one");
    }
    // The control joins the dialog only here, so a refused line leaves the list of controls as it
    // was.
    dialog_.controls.push_back(std::move(control));
    return true;
}

}  // namespace plat
