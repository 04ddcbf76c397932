// The dimensions of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiDimensions"
#include "Pcb/ascii/TextDimensionBuilder.h"

#include <memory>
#include <new>
#include <vector>

#include "etc/ascii/TextAttrBuilder.h"
#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"

namespace {

// Ids the dimension manager numbers its table with.
constexpr int32_t kMaxDimensionId = 32767;
// SettingsInRange and StoreSettings scale with this same constant, so a degree tolerance is tested
// as exactly the value that is stored.
constexpr int32_t kDatabaseUnits = 4;
// Files before this version keep their points in the older layout.
constexpr float kPointsFixedVersion = 3.0f;

using AddRow = bool (Dimension::*)(std::vector<DrawObj*>&);

// Each list of the group becomes one row, empty rows included; false when a row is refused.
bool AddRows(Dimension& dimension, TextObjectLists* group, AddRow add) {
    // A missing group means that no rows were given, which is not a failure.
    if (group == nullptr) {
        return true;
    }
    while (std::unique_ptr<TextObjectList> row = group->PopFirst()) {
        std::vector<DrawObj*> graphics;
        try {
            while (std::unique_ptr<DrawObj> graphic = row->PopFirst()) {
                // The pointer is stored before the owner lets go of it. If push_back throws, the
                // unique_ptr still frees this graphic, and the handler frees those already in the
                // vector.
                graphics.push_back(graphic.get());
                graphic.release();
            }
        } catch (const std::bad_alloc&) {
            for (DrawObj* graphic : graphics) {
                delete graphic;
            }
            return false;
        }
        // Once a row is accepted its graphics belong to the dimension. A refused row leaves them
        // here, so they are deleted before returning.
        if (!(dimension.*add)(graphics)) {
            for (DrawObj* graphic : graphics) {
                delete graphic;
            }
            return false;
        }
    }
    return true;
}

// Guards the narrowing casts in StoreSettings and must run before it. A precision of 300, for
// example, is refused here, where the cast to 8 bits would have stored 44. The degree tolerances
// are scaled before the test because the scaled value is the one that has to fit 16 bits. The
// first setting out of range ends the check.
bool SettingsInRange(const TextDimensionSettings& s) {
    return CheckTextRange("DIMPRECISION", s.precision, 0, 255) &&
           CheckTextRange("DIMPLUSDEGTOL", ScaleTextValue(s.plusDegreeTolerance, kDatabaseUnits),
                          INT16_MIN, INT16_MAX) &&
           CheckTextRange("DIMMINUSDEGTOL", ScaleTextValue(s.minusDegreeTolerance, kDatabaseUnits),
                          INT16_MIN, INT16_MAX) &&
           CheckTextRange("ARROWHEADWIDTH", s.arrowWidth, 1, INT32_MAX) &&
           CheckTextRange("ARROWHEADHEIGHT", s.arrowHeight, 1, INT32_MAX);
}

// Copies the settings into the dimension, turning the on/off numbers into 0 or 1 and scaling the
// line width, leader size, centre mark and tolerances. The arrow sizes are stored as they were
// read, without scaling. The id is stored here unchecked, and the caller corrects it straight
// afterwards.
void StoreSettings(Dimension& d, const TextDimensionSettings& s, const AppPoint& location) {
    d.referencePoint = location;
    d.rotation = static_cast<int16_t>(s.rotation);
    d.SetFlipped(TextTriState(s.flipped));
    d.orientation = s.orientation;
    d.textOrientation = s.textOrientation;
    d.precision = static_cast<uint8_t>(s.precision);
    d.showUnits = static_cast<uint8_t>(s.displayUnits != 0);
    d.suppressLeadingZeros = static_cast<uint8_t>(s.suppressLeadingZeros != 0);
    d.suppressTrailingZeros = static_cast<uint8_t>(s.suppressTrailingZeros != 0);
    d.displayUnits = s.units;
    d.lineWidth = ScaleTextValue(s.lineWidth, kDatabaseUnits);
    d.leaderStyle = s.leaderStyle;
    d.leaderSize = ScaleTextValue(s.leaderSize, kDatabaseUnits);
    d.centerMarkExtension = ScaleTextValue(s.centerSize, kDatabaseUnits);
    d.plusTolerance = ScaleTextValue(s.plusTolerance, kDatabaseUnits);
    d.minusTolerance = ScaleTextValue(s.minusTolerance, kDatabaseUnits);
    d.plusAngularTolerance =
        static_cast<int16_t>(ScaleTextValue(s.plusDegreeTolerance, kDatabaseUnits));
    d.minusAngularTolerance =
        static_cast<int16_t>(ScaleTextValue(s.minusDegreeTolerance, kDatabaseUnits));
    d.showTolerance = static_cast<uint8_t>(s.showTolerance != 0);
    d.showDiameterSymbol = static_cast<uint8_t>(s.showDiameterSymbol != 0);
    d.arrowWidth = s.arrowWidth;
    d.arrowLength = s.arrowHeight;
    d.dimensionId = s.id;
}

}  // namespace

DrawObj* MakeTextDimension(const TextDimensionSettings& settings, AppPoint* location,
                           TextObjectLists* dimensionLines, TextObjectLists* extensionLines,
                           TextObjectLists* texts, AppPoly* points, AppPoly* offsets) {
    // All six pointers get an owner before the first check, so a refused dimension leaks nothing.
    const std::unique_ptr<AppPoint> ownedLocation(location);
    const std::unique_ptr<TextObjectLists> ownedLines(dimensionLines);
    const std::unique_ptr<TextObjectLists> ownedExtensions(extensionLines);
    const std::unique_ptr<TextObjectLists> ownedTexts(texts);
    const std::unique_ptr<AppPoly> ownedPoints(points);
    const std::unique_ptr<AppPoly> ownedOffsets(offsets);
    if (ownedLocation == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // A setting out of range refuses the whole dimension before it is created.
    if (!SettingsInRange(settings)) {
        return nullptr;
    }
    auto dimension = std::unique_ptr<PcbDimension>(new (std::nothrow) PcbDimension(settings.style));
    if (dimension == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    StoreSettings(*dimension, settings, *ownedLocation);
    // A bad id costs the dimension only its id, not its place on the board: 40000 becomes -1, and
    // the dimension is then left unregistered. An id of -1 passes the check and means the same.
    if (!CheckTextRange("DIMENSIONID", settings.id, -1, kMaxDimensionId)) {
        dimension->dimensionId = -1;
    }
    // Each group is emptied into the dimension row by row. If one fails, the unfinished dimension
    // is destroyed on return along with the rows it already took.
    if (!AddRows(*dimension, ownedLines.get(), &Dimension::AddDimensionLineRowList) ||
        !AddRows(*dimension, ownedExtensions.get(), &Dimension::AddExtensionLineRowList) ||
        !AddRows(*dimension, ownedTexts.get(), &Dimension::AddTextRowList)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    if (ownedPoints != nullptr && ownedPoints->GetCount() > 0) {
        // Setting the points moves the reference point to the first; the file's stays.
        const AppPoint reference = dimension->referencePoint;
        if (!dimension->SetPointsFromPolygon(*ownedPoints)) {
            ReportTextOutOfMemory();
            return nullptr;
        }
        dimension->referencePoint = reference;
    }
    // An empty list is treated like a missing one, and the dimension keeps the offsets it was
    // built with.
    if (ownedOffsets != nullptr && ownedOffsets->GetCount() > 0) {
        std::vector<AppPoint> list;
        ownedOffsets->GetPoints(list);
        dimension->SetOffsets(list);
        // One reference per offset, filled when the measured objects are attached.
        dimension->SetReferences(std::vector<DrawObj*>(list.size(), nullptr));
    }
    // This has to follow the points and offsets, so that the upgrade finds them in place. A file
    // of version 2.9 is upgraded, one of exactly 3.0 is not.
    if (TheTextImport().formatVersion < kPointsFixedVersion) {
        dimension->UpgradePoints();
    }
    dimension->RecoverTextStyleIndex();
    dimension->UpdateBounds();
    PcbDesign* design = CurrentPcbDesign();
    // Registration is the last step that can fail, so the manager never learns of a dimension that
    // an earlier failure destroys. Without an id, a design or a manager the step is skipped and
    // the dimension is still returned.
    if (dimension->dimensionId >= 0 && design != nullptr && design->dimensionMgr != nullptr &&
        !design->dimensionMgr->RegisterDimension(dimension.get())) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    return dimension.release();
}

TextObjectList* TextDimensionRow(TextObjectList* row) {
    if (row != nullptr) {
        return row;
    }
    // The empty list stands in for the row so that AddRows still makes a row of it and the later
    // rows keep their positions.
    auto* empty = new (std::nothrow) TextObjectList;
    if (empty == nullptr) {
        ReportTextOutOfMemory();
    }
    return empty;
}

TextDimensionRef* MakeTextDimensionRef(int32_t id, int32_t index) {
    auto* ref = new (std::nothrow) TextDimensionRef{id, index};
    if (ref == nullptr) {
        ReportTextOutOfMemory();
    }
    return ref;
}

TextDimensionRefs* AppendTextDimensionRef(TextDimensionRefs* list, TextDimensionRef* ref) {
    // The links gathered so far are given up too. MakeTextDimensionRef has already reported the
    // lack of memory, so nothing is reported again.
    if (ref == nullptr) {
        delete list;
        return nullptr;
    }
    return AppendToValueList(list, ref);
}

bool AttachDimensionRefs(DrawObj* object, TextDimensionRefs* refs) {
    std::unique_ptr<TextDimensionRefs> owned(refs);
    // Having no links or no object counts as success, and the list is freed by its owner either
    // way.
    if (owned == nullptr || object == nullptr) {
        return true;
    }
    while (std::unique_ptr<TextDimensionRef> ref = owned->PopFirst()) {
        // Links added before a failure stay on the object; those still in the list are freed with
        // it.
        if (!object->AddDimensionLink(ref->id, ref->index)) {
            return false;
        }
        // Set only once a link has really been added. ResolveTextDimensionLinks reads this flag to
        // decide whether it must visit the board's objects.
        TheTextImport().dimensionLinksRead = true;
    }
    return true;
}

void ResolveTextDimensionLinks() {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || design->dimensionMgr == nullptr) {
        return;
    }
    // Links reach the board's objects only from the file: a file without links and without
    // registered dimensions leaves nothing to attach or check, and the walk over every object
    // of the board is spared.
    if (!TheTextImport().dimensionLinksRead && design->dimensionMgr->Count() == 0) {
        // The pending list is cleared on this short path as well, so it carries nothing over from
        // this import.
        design->dimensionMgr->ForgetPending();
        return;
    }
    // One registered dimension is enough to get here, even when the file held no links.
    design->dimensionMgr->ResolveAfterLoad();
}
