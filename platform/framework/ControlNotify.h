// Notification codes that controls send to their dialog in kMsgCommand (see PackCommand), with
// the control's id. Codes of different control kinds may share a number; the id tells them
// apart.
#pragma once

#include <cstdint>

namespace plat {

inline constexpr int32_t kNotifyMenu = 0;
inline constexpr int32_t kNotifyAccelerator = 1;

inline constexpr int32_t kNotifyClicked = 0;  // buttons; second: 0
inline constexpr int32_t kNotifyDoubleClicked = 5;

inline constexpr int32_t kNotifyEditSetFocus = 0x100;
inline constexpr int32_t kNotifyEditKillFocus = 0x200;
inline constexpr int32_t kNotifyEditChange = 0x300;

inline constexpr int32_t kNotifyComboSelChange = 1;
inline constexpr int32_t kNotifyComboDoubleClick = 2;
inline constexpr int32_t kNotifyComboSetFocus = 3;
inline constexpr int32_t kNotifyComboKillFocus = 4;
inline constexpr int32_t kNotifyComboEditChange = 5;
inline constexpr int32_t kNotifyComboDropDown = 7;
inline constexpr int32_t kNotifyComboCloseUp = 8;
inline constexpr int32_t kNotifyComboSelEndOk = 9;
inline constexpr int32_t kNotifyComboSelEndCancel = 10;

inline constexpr int32_t kNotifyListSelChange = 1;
inline constexpr int32_t kNotifyListDoubleClick = 2;
inline constexpr int32_t kNotifyListSetFocus = 4;
inline constexpr int32_t kNotifyListKillFocus = 5;
inline constexpr int32_t kNotifyCheckChange = 40;  // check lists; second: the item

inline constexpr int32_t kNotifyRightClick = -5;  // second: the client point (PackPoint)
// List views of editable cells: the user clicked a cell; second: the item, and the list view's
// FocusedSubItem is the cell's column.
inline constexpr int32_t kNotifyListViewCellClick = -2;
inline constexpr int32_t kNotifyListViewItemChanged = -101;   // second: the item
// second: the item; the text is the list view's EditedLabel
inline constexpr int32_t kNotifyListViewEndLabelEdit = -106;
inline constexpr int32_t kNotifyListViewColumnClick = -108;   // second: the column
inline constexpr int32_t kNotifyListViewBeginDrag = -109;     // second: the item
inline constexpr int32_t kNotifyListViewItemActivate = -114;  // second: the item

inline constexpr int32_t kNotifyTreeSelChanged = -402;  // second: the new item
// A click of the left or right button on a tree view; second: the item (kTreeNone for none),
// and the tree view's LastHitPart tells what of it was hit.
inline constexpr int32_t kNotifyTreeClick = -2;
inline constexpr int32_t kNotifyTreeRightClick = -5;

// Up-down controls before the position moves; second: the step. A non-zero answer keeps the
// position where it is.
inline constexpr int32_t kNotifyUpDownDeltaPos = -722;

inline constexpr int32_t kNotifyTabSelChanged = 2;   // after the user chose a tab
inline constexpr int32_t kNotifyTabSelChanging = 3;  // before

}  // namespace plat
