// The information points of a text design file: violation markers with their rule category
// and rule kind given by keyword name.
#pragma once

#include <cstdint>
#include <string>

class AppPoint;
class DrawObj;

inline constexpr uint32_t kTextInfoPointSeverity = 5272;
inline constexpr uint32_t kTextInfoPointClearance = 5273;
inline constexpr uint32_t kTextInfoPointNoDescription = 55741;
inline constexpr uint32_t kTextInfoPointNegativeNumber = 55742;
inline constexpr uint32_t kTextInfoPointUnknownCategory = 55744;
inline constexpr uint32_t kTextInfoPointUnknownRule = 55745;

// "(INFOPOINT": null (the error logged) without a point or description. An unknown category
// or rule name is a warning and index 0; a negative number is a warning and not stored.
// Takes every pointer argument.
DrawObj* MakeTextInfoPoint(AppPoint* location, std::string* description, std::string* category,
                           std::string* ruleType, int32_t number, int32_t violationKind);
// The construct's severity and clearance are read but not kept: each one other than 0 is
// warned about.
void CheckTextInfoPointValues(int32_t severity, int32_t clearance);
