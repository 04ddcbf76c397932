// The metafiles, details and stack-up diagrams of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiDoc"
#include "Pcb/ascii/TextPictureBuilder.h"

#include <memory>
#include <new>
#include <vector>

#include "Pcb/ascii/TextDesignViewBuilder.h"
#include "Pcb/ascii/TextDocBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "Pcb/docobjects/StackUpDg.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// A picture is scaled about its centre in coordinates that saturate; a detail shows 0.1 to 100
// of its picture's size.
constexpr double kMaxPictureScale = 1e6;
constexpr double kMinDetailScale = 0.1;
// Both ends count as usable for a detail. The upper one is also the limit a stack-up diagram
// passes to TextDocumentScale; the lower one has no part there.
constexpr double kMaxDetailScale = 100.0;

}  // namespace

DrawObj* MakeTextMetafile(AppPoint* location, double scale, int32_t hasData) {
    // Owning the point from the first statement frees it on every return, also when there is no
    // data block to read.
    const std::unique_ptr<AppPoint> ownedLocation(location);
    if (hasData == 0) {
        return nullptr;
    }
    const std::vector<uint8_t> bytes = TakeTextDataBytes();
    if (ownedLocation == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto picture = std::unique_ptr<DrawMetaFile>(new (std::nothrow) DrawMetaFile());
    if (picture == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    const AppPoint at = *ownedLocation;
    // Both corners start on the given point, so the rectangle is empty until the steps below give
    // the picture its extent.
    picture->SetRect(at.x, at.y, at.x, at.y);
    // The order of the tests matters: empty data never reaches SetPictureBits, the records are
    // checked only once the bits were accepted, and the size is fitted last. One failure is enough
    // to log the error and free the half-built picture.
    if (bytes.empty() || !picture->SetPictureBits(bytes.data(), bytes.size()) ||
        !picture->CheckRecords() || !picture->FitNaturalSize()) {
        TextImportError(kTextBadPicture);
        return nullptr;
    }
    picture->SetScale(TextDocumentScale(scale, kMaxPictureScale));
    // The scale sizes the picture about its centre; the file gives its lower-left corner.
    const AppRect& box = picture->GetBounds();
    // With the point at (1000, 2000) and scaled bounds of 800 to 1600 by 1900 to 2300, the
    // rectangle becomes (1000, 2000) to (1800, 2400). The sums are made in 64 bits and clamped, so
    // a huge picture stops at the coordinate limit instead of wrapping. All four values are worked
    // out before SetRect changes the bounds that box refers to.
    picture->SetRect(at.x, at.y, Clamp32(int64_t{at.x} + box.right - box.left),
                     Clamp32(int64_t{at.y} + box.top - box.bottom));
    return picture.release();
}

DrawObj* MakeTextDetail(std::string* fileName, AppPoint* location, std::string* title,
                        std::string* caption, std::string* styleName, DrawObj* picture) {
    const std::unique_ptr<std::string> ownedFile(fileName);
    const std::unique_ptr<AppPoint> ownedLocation(location);
    const std::unique_ptr<std::string> ownedTitle(title);
    const std::unique_ptr<std::string> ownedCaption(caption);
    const std::unique_ptr<std::string> ownedStyle(styleName);
    // The picture is only a source here and is freed on return, so the detail must not depend on
    // this pointer after Regenerate.
    const std::unique_ptr<DrawObj> ownedPicture(picture);
    if (ownedLocation == nullptr || ownedPicture == nullptr ||
        ownedPicture->GetKind() != ObjKind::kDrawMetaFile) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The cast is unchecked and relies on the kind test above.
    const auto& shown = static_cast<const DrawMetaFile&>(*ownedPicture);
    auto detail = std::unique_ptr<Detail>(new (std::nothrow) Detail());
    if (detail == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    if (ownedFile != nullptr) {
        // A string the file left out keeps whatever the Detail constructor set.
        detail->sourceFile = *ownedFile;
    }
    if (ownedTitle != nullptr) {
        detail->title = *ownedTitle;
    }
    if (ownedCaption != nullptr) {
        detail->caption = *ownedCaption;
    }
    detail->scale = shown.scale;
    // A metafile may be scaled far beyond a detail's range. A scale of 250 or 0.05 is warned about
    // and replaced by 1.0, while exactly 0.1 or 100 is kept.
    if (shown.scale < kMinDetailScale || shown.scale > kMaxDetailScale) {
        TextImportWarning(kTextUnusableScale, shown.scale);
        detail->scale = 1.0;
    }
    detail->textStyleIndex = FindTextStyleIndex(ownedStyle.get());
    detail->SetOrigin(*ownedLocation);
    // Regenerate comes last because the texts, scale, style and origin must be in place before the
    // detail is built from them.
    detail->Regenerate(&shown);
    return detail.release();
}

DrawObj* MakeTextStackUpDiagram(AppPoint* location, double scale, int32_t width,
                                std::string* title, std::string* caption, std::string* styleName,
                                int32_t style) {
    const std::unique_ptr<AppPoint> ownedLocation(location);
    const std::unique_ptr<std::string> ownedTitle(title);
    const std::unique_ptr<std::string> ownedCaption(caption);
    const std::unique_ptr<std::string> ownedStyle(styleName);
    if (ownedLocation == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto diagram = std::unique_ptr<StackUpDg>(new (std::nothrow) StackUpDg());
    if (diagram == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    diagram->SetOrigin(*ownedLocation);
    diagram->scale = TextDocumentScale(scale, kMaxDetailScale);
    // A negative width gets the default as well as 0.
    diagram->SetLineWidth(width > 0 ? width : MilsToUnits(10.0));
    if (ownedTitle != nullptr) {
        diagram->title = *ownedTitle;
    }
    if (ownedCaption != nullptr) {
        diagram->caption = *ownedCaption;
    }
    diagram->textStyleIndex = FindTextStyleIndex(ownedStyle.get());
    diagram->SetStyle(style);
    // There is no source picture to hand over, unlike for a detail; the settings above must
    // already be made.
    diagram->Regenerate(nullptr);
    return diagram.release();
}
