// The design-information fields of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiField"
#include "etc/ascii/TextFieldBuilder.h"

#include <memory>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "cmn/attributes/Field.h"
#include "cmn/geometry/AppPoint.h"

DrawObj* MakeTextFieldOfKind(int32_t kind) {
    auto field = std::make_unique<Field>();
    field->SetFieldKind(kind);
    return field.release();
}

DrawObj* MakeTextSheetField(bool count) {
    TextImportWarning(count ? kTextSheetCountField : kTextSheetNumberField);
    return nullptr;
}

DrawObj* MakeTextNoteField(bool revision, int32_t number) {
    auto field = std::make_unique<Field>();
    field->SetRow(number);
    field->SetFieldKind(revision ? Field::kRevisionNote : Field::kNote);
    return field.release();
}

DrawObj* MakeTextNamedField(std::string* name) {
    const std::unique_ptr<std::string> owned(name);
    if (owned == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    auto field = std::make_unique<Field>();
    field->SetName(owned->c_str());
    return field.release();
}

DrawObj* PlaceTextField(DrawObj* object, AppPoint* location, int32_t rotation, int32_t flipped,
                        int32_t justify, std::string* style, bool* failed) {
    std::unique_ptr<DrawObj> owned(object);
    const std::unique_ptr<AppPoint> ownedLocation(location);
    const std::unique_ptr<std::string> ownedStyle(style);
    *failed = false;
    auto* field = dynamic_cast<Field*>(owned.get());
    if (field == nullptr) {
        return nullptr;
    }
    const int32_t kind = field->GetFieldKind();
    if (kind == Field::kLayerNumber || kind == Field::kLayerCount) {
        return nullptr;
    }
    if (ownedLocation == nullptr) {
        ReportTextOutOfMemory();
        *failed = true;
        return nullptr;
    }
    field->SetStyleIndex(FindTextStyleIndex(InTextSchematic() ? nullptr : ownedStyle.get()));
    field->SetJustification(justify, false);
    field->SetLocation(*ownedLocation);
    field->SetRotation(rotation);
    if (flipped != 0) {
        field->SetFlipped(1);
    }
    field->UpdateBounds();
    return owned.release();
}
