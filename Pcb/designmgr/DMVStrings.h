// Resource string ids of the design manager lists: captions, column titles, key texts.
#pragma once

#include <cstdint>

namespace dmv {

// Gives names to the string ids that the lists load their texts with. The texts do more than
// label: the rooms list compares loaded titles to decide what goes in a column, and uses the
// all-rooms text as that row's key. Two columns of one list therefore need different texts, or the
// first comparison would win for both.
inline constexpr uint32_t kAllRoomsKey = 57580;
inline constexpr uint32_t kPadsCaption = 57581;
inline constexpr uint32_t kNetTitle = 57582;
inline constexpr uint32_t kAllNetsKey = 57583;
inline constexpr uint32_t kNetNodesCaption = 57584;
inline constexpr uint32_t kPadKeyTitle = 57585;
inline constexpr uint32_t kNodeCountTitle = 57586;
inline constexpr uint32_t kPadStyleTitle = 57587;
inline constexpr uint32_t kPinTypeTitle = 57588;
inline constexpr uint32_t kComponentsCaption = 57589;
inline constexpr uint32_t kNetsCaption = 57590;
// Serves the rooms list both as its caption and as the title of its key column.
inline constexpr uint32_t kRoomTitle = 57591;
inline constexpr uint32_t kRefDesTitle = 57592;
inline constexpr uint32_t kValueTitle = 57593;
inline constexpr uint32_t kOnBoardTitle = 57594;
// The ids skip from 57594 to 57597 here, so a value cannot be worked out from its place in the
// list.
inline constexpr uint32_t kTypeTitle = 57597;
inline constexpr uint32_t kNetClassTitle = 57598;
inline constexpr uint32_t kDefaultClassText = 57599;
// Placement sides 1, 2 and 3 show these three texts in this order. The rooms list picks them by
// name in a switch and does no arithmetic on the ids.
inline constexpr uint32_t kSideTop = 57600;
inline constexpr uint32_t kSideBottom = 57601;
inline constexpr uint32_t kSideBoth = 57602;
inline constexpr uint32_t kPlacementTitle = 2729;
inline constexpr uint32_t kConnectionTitle = 21600;
inline constexpr uint32_t kConnectionsHidden = 21601;
inline constexpr uint32_t kConnectionsMarked = 21602;
inline constexpr uint32_t kConnectionsShown = 21603;
inline constexpr uint32_t kSelectedTitle = 21604;
inline constexpr uint32_t kTrueText = 21605;
inline constexpr uint32_t kFalseText = 21606;
inline constexpr uint32_t kFlippedTitle = 21607;
inline constexpr uint32_t kRotationTitle = 21608;
inline constexpr uint32_t kFixedTitle = 21609;
inline constexpr uint32_t kViaCountTitle = 21625;
inline constexpr uint32_t kCopperLengthTitle = 21626;
inline constexpr uint32_t kConnectionLengthTitle = 21627;
inline constexpr uint32_t kManhattanLengthTitle = 21628;
inline constexpr uint32_t kPadCountTitle = 21636;
inline constexpr uint32_t kPatternTitle = 21637;
inline constexpr uint32_t kNoPinText = 2054;
inline constexpr uint32_t kPinTypeTexts = 2860;
inline constexpr uint32_t kBadNameMessage = 5530;
inline constexpr uint32_t kBadPercentMessage = 58050;
inline constexpr uint32_t kDifferingMarker = 2037;
inline constexpr uint32_t kDeletedMarker = 2027;

}  // namespace dmv
