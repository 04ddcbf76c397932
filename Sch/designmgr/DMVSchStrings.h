// The resource ids of the schematic design manager's texts: captions, headings, cell texts,
// the rows that stand for everything, and its messages. The texts lie in the resource module.
#pragma once

#include <cstdint>

namespace dmvstr {

constexpr uint32_t kBadDimPercent = 14457;
constexpr uint32_t kName = 14458;
constexpr uint32_t kSheet = 14459;
constexpr uint32_t kNet = 14460;
constexpr uint32_t kNetsCaption = 14461;
constexpr uint32_t kSelected = 14462;
constexpr uint32_t kYes = 14463;
constexpr uint32_t kNo = 14464;
constexpr uint32_t kFlipped = 14465;
constexpr uint32_t kRotation = 14466;
constexpr uint32_t kRefDes = 14468;
constexpr uint32_t kValue = 14469;
constexpr uint32_t kType = 14470;
constexpr uint32_t kPartsCaption = 14471;
constexpr uint32_t kPinCount = 14472;
constexpr uint32_t kPattern = 14473;
constexpr uint32_t kPinsCaption = 14474;
constexpr uint32_t kNodes = 14477;
constexpr uint32_t kNetClasses = 14478;
constexpr uint32_t kAllNets = 14479;
constexpr uint32_t kPower = 14480;
constexpr uint32_t kNetNodesCaption = 14481;
constexpr uint32_t kSheetsCaption = 24501;
constexpr uint32_t kAllSheets = 24502;
// A net or class name already used, or not a valid name.
constexpr uint32_t kNameInUse = 5535;
// Edited pins whose part would leave the workspace stayed as they were.
constexpr uint32_t kOutsideWorkspace = 5142;

// The attributes a part's cells come from.
constexpr uint32_t kRefDesAttribute = 14526;
constexpr uint32_t kTypeAttribute = 14527;
constexpr uint32_t kValueAttribute = 14528;

// The context menus.
constexpr uint32_t kPartsMenu = 142;
constexpr uint32_t kPinsMenu = 143;
constexpr uint32_t kNetsMenu = 144;
constexpr uint32_t kNetClassesMenu = 145;
constexpr uint32_t kNetNodesMenu = 146;
constexpr uint32_t kSheetsMenu = 147;

}  // namespace dmvstr
