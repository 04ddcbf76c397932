// The numbers of the add-on interface that travel between a client and the viewer: the
// parameter ids of the common functions and the result codes of the answers (parameter 53).
#pragma once

#include <cstdint>

namespace Kyx {

// Parameter ids.
inline constexpr int32_t kArcRecord = 1;
// The ids of the record parameters stand again as plain numbers in kLayouts of
// cmn/addon/KyxRecords.cpp, so a changed number has to change in both places.
inline constexpr int32_t kAttributeRecord = 2;
inline constexpr int32_t kClassToClassRecord = 5;
inline constexpr int32_t kFirstClassId = 6;
inline constexpr int32_t kSecondClassId = 7;
inline constexpr int32_t kDetailRecord = 11;
inline constexpr int32_t kViewerVersion = 13;
inline constexpr int32_t kDesignInfoRecord = 14;
inline constexpr int32_t kCloseText = 15;
inline constexpr int32_t kFieldRecord = 16;
inline constexpr int32_t kGridEntry = 17;
inline constexpr int32_t kHighlightColour = 18;
// Has no row in kLayouts, so the KyxLayoutOfParameter that searches that table answers null for
// 19.
inline constexpr int32_t kItemRecord = 19;
inline constexpr int32_t kLayerRecord = 20;
inline constexpr int32_t kLayerId = 21;
inline constexpr int32_t kLayerName = 22;
inline constexpr int32_t kLineRecord = 23;
inline constexpr int32_t kMetafileRecord = 24;
inline constexpr int32_t kNetRecord = 27;
inline constexpr int32_t kNetClassRecord = 28;
inline constexpr int32_t kNetClassId = 29;
inline constexpr int32_t kNetClassName = 30;
inline constexpr int32_t kNetId = 31;
inline constexpr int32_t kNetName = 32;
inline constexpr int32_t kOpenRequest = 33;
inline constexpr int32_t kPointRecord = 41;
inline constexpr int32_t kResult = 53;
inline constexpr int32_t kTextStyleIndex = 54;
inline constexpr int32_t kTableRecord = 57;
inline constexpr int32_t kTextRecord = 58;
inline constexpr int32_t kTextStyleRecord = 59;

// Result codes.
inline constexpr int32_t kDone = 0;
inline constexpr int32_t kInternalFailure = 32004;
inline constexpr int32_t kOldClient = 32006;
inline constexpr int32_t kIdMinusOne = 32007;
inline constexpr int32_t kHighlightRefused = 32012;
inline constexpr int32_t kCancelled = 32102;
inline constexpr int32_t kNoMemory = 32103;
inline constexpr int32_t kBusy = 32106;
// Also the answer for a name that Dispatch does not find, and for a topic that is not of the class
// KyxForward needs.
inline constexpr int32_t kNotSupported = 32121;
inline constexpr int32_t kStyleRefused = 32122;
inline constexpr int32_t kNegativeStyleIndex = 32124;
inline constexpr int32_t kNotFound = 32141;
// Answered by a next call made before any first call, and by one made after the end unless the
// family sets endRepeats. The pending next functions test for it before they answer 32121.
inline constexpr int32_t kNoWalk = 32145;
// When KyxAnswerFrom returns a family's no-more code, no record has been added to the answer, so a
// client has to look at the code before it looks for a record.
inline constexpr int32_t kNoMoreLayers = 32161;
inline constexpr int32_t kNoMoreNets = 32162;
inline constexpr int32_t kNoMoreItems = 32163;
inline constexpr int32_t kNoMoreNetClasses = 32164;
inline constexpr int32_t kNoMoreClassToClass = 32165;
inline constexpr int32_t kBadHighlightColour = 32171;
inline constexpr int32_t kBadLayerId = 32174;
inline constexpr int32_t kBadNetId = 32176;
inline constexpr int32_t kBadNetClassId = 32197;
inline constexpr int32_t kNoSuchLayer = 32216;
inline constexpr int32_t kNoSuchNet = 32217;
inline constexpr int32_t kNoSuchNetClass = 32221;
inline constexpr int32_t kNoSuchClassToClass = 32224;
// KyxReadBoundedText judges the size of the parameter, not the length of its text: with a buffer
// of 100, a parameter of 101 bytes gets this code even when a zero byte ends the text sooner.
inline constexpr int32_t kTextTooLong = 32236;
inline constexpr int32_t kMissingParameter = 32258;

// The interface version of the viewers; a client must speak at least this one.
inline constexpr int32_t kInterfaceVersion = 18000;

}  // namespace Kyx
