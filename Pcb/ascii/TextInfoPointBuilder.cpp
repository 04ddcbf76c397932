// The information points of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiInfoPoint"
#include "Pcb/ascii/TextInfoPointBuilder.h"

#include <memory>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/geometry/AppPoint.h"
#include "etc/ascii/TextRuleNames.h"

// Each pointer argument gets its owner before the first check, so an early return frees all four;
// the finished marker is released to the caller only at the end.
DrawObj* MakeTextInfoPoint(AppPoint* location, std::string* description, std::string* category,
                           std::string* ruleType, int32_t number, int32_t violationKind) {
    const std::unique_ptr<AppPoint> at(location);
    const std::unique_ptr<std::string> text(description);
    const std::unique_ptr<std::string> categoryName(category);
    const std::unique_ptr<std::string> ruleName(ruleType);
    // A missing point or text counts as a failed allocation. A text that is there but empty is a
    // fault of the file, so the next check gives it a message of its own.
    if (at == nullptr || text == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    if (text->empty()) {
        TextImportError(kTextInfoPointNoDescription);
        return nullptr;
    }
    const int32_t categoryIndex = TextRuleCategoryIndex(categoryName.get(), kTextInfoPointUnknownCategory);
    const int32_t ruleIndex = TextRuleKindIndex(ruleName.get(), kTextInfoPointUnknownRule);
    // The warning shows the number as read: -5 is reported as -5 and stored as 0, while 7 is
    // stored as it stands.
    int32_t stored = number;
    if (number < 0) {
        TextImportWarning(kTextInfoPointNegativeNumber, number);
        stored = 0;
    }
    auto point =
        std::make_unique<InfoPoint>(*at, text->c_str(), categoryIndex, ruleIndex, stored, 0);
    point->SetKind(violationKind);
    point->UpdateBounds();
    return point.release();
}

// The two tests are independent, so a construct with both values set gives two warnings. Nothing
// is returned and the marker itself is not touched.
void CheckTextInfoPointValues(int32_t severity, int32_t clearance) {
    if (severity != 0) {
        TextImportWarning(kTextInfoPointSeverity);
    }
    if (clearance != 0) {
        TextImportWarning(kTextInfoPointClearance);
    }
}
