// Dialog templates as a resource module holds them: the dialog's rectangle, caption and font,
// and its controls by id, kind, rectangle (all in dialog units), text and style.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The ids of the buttons that end a dialog with OK and with Cancel.
inline constexpr uint32_t kIdOk = 1;
inline constexpr uint32_t kIdCancel = 2;

enum class ControlKind {
    Static,
    Edit,
    PushButton,
    CheckBox,
    ThreeState,
    RadioButton,
    GroupBox,
    ComboBox,
    ListBox,
    CheckList,
    ListView,
    TreeView,
    UpDown,
    Tabs,
    ScrollBar,
};

// Control styles; each is allowed on the kinds res/README.md names.
namespace style {
inline constexpr uint64_t kDisabled = 1ull << 0;
inline constexpr uint64_t kHidden = 1ull << 1;
inline constexpr uint64_t kTabStop = 1ull << 2;
inline constexpr uint64_t kGroup = 1ull << 3;  // starts a group (of radio buttons)
inline constexpr uint64_t kBorder = 1ull << 4;
inline constexpr uint64_t kCenter = 1ull << 5;
inline constexpr uint64_t kRight = 1ull << 6;
inline constexpr uint64_t kSunken = 1ull << 7;
inline constexpr uint64_t kNotify = 1ull << 8;
inline constexpr uint64_t kReadOnly = 1ull << 9;
inline constexpr uint64_t kMultiLine = 1ull << 10;
inline constexpr uint64_t kPassword = 1ull << 11;
inline constexpr uint64_t kNumber = 1ull << 12;
inline constexpr uint64_t kUpperCase = 1ull << 13;
inline constexpr uint64_t kAutoHScroll = 1ull << 14;
inline constexpr uint64_t kDefault = 1ull << 15;       // the default push button
inline constexpr uint64_t kDropDown = 1ull << 16;      // combo box with an edit part and a list
inline constexpr uint64_t kDropDownList = 1ull << 17;  // combo box without an edit part
inline constexpr uint64_t kSimple = 1ull << 18;        // combo box whose list is always shown
inline constexpr uint64_t kSort = 1ull << 19;
inline constexpr uint64_t kMultipleSel = 1ull << 20;
inline constexpr uint64_t kExtendedSel = 1ull << 21;
inline constexpr uint64_t kReport = 1ull << 22;
inline constexpr uint64_t kSingleSel = 1ull << 23;
inline constexpr uint64_t kShowSelAlways = 1ull << 24;
inline constexpr uint64_t kOwnerData = 1ull << 25;
inline constexpr uint64_t kHasButtons = 1ull << 26;
inline constexpr uint64_t kHasLines = 1ull << 27;
inline constexpr uint64_t kLinesAtRoot = 1ull << 28;
inline constexpr uint64_t kSetBuddyInt = 1ull << 29;
inline constexpr uint64_t kAlignRight = 1ull << 30;
inline constexpr uint64_t kArrowKeys = 1ull << 31;
inline constexpr uint64_t kWrap = 1ull << 32;
inline constexpr uint64_t kVertical = 1ull << 33;
inline constexpr uint64_t kEditLabels = 1ull << 34;  // list views: items renamed in place
inline constexpr uint64_t kCheckBoxes = 1ull << 35;  // tree views: a check box before each item
inline constexpr uint64_t kNoColumnHeader = 1ull << 36;  // report list views: no header row
}  // namespace style

// Dialog styles.
namespace dialogstyle {
inline constexpr uint32_t kChild = 1;   // a page or a bar inside another window
inline constexpr uint32_t kCenter = 2;  // centred on its owner
inline constexpr uint32_t kResize = 4;  // the user may size it
}  // namespace dialogstyle

struct DialogRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const DialogRect&) const = default;
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    uint32_t id = 0;  // 0 for a control nobody addresses
    DialogRect rect;
    std::string text;
    uint64_t style = 0;
};

struct DialogTemplate {
    DialogRect rect;
    std::string caption;
    std::string fontFace = "MS Shell Dlg";
    int32_t fontPoints = 8;
    uint32_t style = 0;
    std::vector<ControlTemplate> controls;

    // The id of the button a batch run presses: the push button marked DEFAULT, else OK when
    // the template has it, else Cancel.
    uint32_t DefaultButton() const;
    const ControlTemplate* FindControl(uint32_t id) const;
};

// The keyword of a control kind in resource text, and back.
std::string_view ControlKindName(ControlKind kind);

}  // namespace plat
