// Attributes and free texts of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiAttrs"
#include "etc/ascii/TextAttrBuilder.h"

#include <memory>

#include "etc/ascii/AsciiValues.h"
#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "cmn/attributes/Attr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/text/MorvText.h"

// Turns the values read for an attribute or a free text into an Attr or a MorvelText. Both makers
// first take over the raw pointers, so each return, failed or not, frees them. They then look up
// the text style, create the object, set its properties and update its bounds last. Success hands
// the object to the caller; failure logs an error and gives null. TextTriState maps file flags: 0
// stays 0, 255 becomes 2, and others such as 1 or -1 become 1.
uint8_t TextTriState(int32_t value) {
    return value == 0 ? 0 : value == 255 ? 2 : 1;
}

Attr* MakeTextAttribute(TextAttrValues& values) {
    const std::unique_ptr<std::string> name(values.name);
    const std::unique_ptr<std::string> value(values.value);
    const std::unique_ptr<AppPoint> location(values.location);
    const std::unique_ptr<std::string> style(values.style);
    const std::unique_ptr<std::string> formula(values.formula);
    const std::unique_ptr<std::string> comment(values.comment);
    // The pointers are owned here now; the numbers stay for what follows.
    values.name = nullptr;
    // With the members cleared, a later delete through the same values cannot free these objects a
    // second time.
    values.value = nullptr;
    values.location = nullptr;
    values.style = nullptr;
    values.formula = nullptr;
    values.comment = nullptr;
    const int32_t styleIndex = FindTextStyleIndex(style.get());
    if (name == nullptr || name->empty()) {
        TextImportError(kTextAttrWithoutName);
        return nullptr;
    }
    auto attr = std::make_unique<Attr>(styleIndex);
    attr->AssignName(name->c_str());
    // The id is read after AssignName. An attribute whose id is kFirstSpecialId does not take the
    // file's value, even when one was given.
    if (attr->GetId() != Attr::kFirstSpecialId && value != nullptr) {
        attr->SetValue(value->c_str());
    }
    attr->SetJustification(values.justify, false);
    AppPoint at;
    if (location != nullptr) {
        // A coordinate of -1 counts as 0, each axis on its own: (-1, 500) becomes (0, 500).
        at = AppPoint(location->x == -1 ? 0 : location->x, location->y == -1 ? 0 : location->y);
    }
    attr->SetLocation(at);
    attr->SetRotation(values.rotation);
    attr->SetFlipped(TextTriState(values.flipped));
    attr->SetVisibility(TextTriState(values.visible));
    attr->SetRightReading(values.rightReading);
    // One of the two texts is enough for the call; the other then goes in as an empty string.
    if (formula != nullptr || comment != nullptr) {
        attr->SetExtraTexts(formula != nullptr ? formula->c_str() : "",
                            comment != nullptr ? comment->c_str() : "");
    }
    if (values.units != kNoConstraintUnits) {
        attr->SetValueType(values.units);
    }
    attr->UpdateBounds();
    return attr.release();
}

MorvelText* MakeTextText(AppPoint* location, std::string* text, std::string* style,
                         int32_t rotation, int32_t flipped, int32_t justify) {
    const std::unique_ptr<AppPoint> ownedLocation(location);
    const std::unique_ptr<std::string> ownedText(text);
    const std::unique_ptr<std::string> ownedStyle(style);
    if (ownedLocation == nullptr || ownedText == nullptr || ownedStyle == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // In a schematic the given name is not looked up, though it must still be present to pass the
    // test above.
    const int32_t styleIndex =
        InTextSchematic() ? FindTextStyleIndex(nullptr) : FindTextStyleExact(*ownedStyle);
    if (styleIndex < 0) {
        TextImportError(kTextUnknownStyle, ownedStyle->c_str());
        return nullptr;
    }
    auto object = std::make_unique<MorvelText>(styleIndex);
    object->SetText(ownedText->c_str());
    object->SetJustification(justify, false);
    object->SetLocation(*ownedLocation);
    object->SetRotation(rotation);
    // Here 255 gives 1, not the 2 that an attribute gets from TextTriState.
    if (flipped != 0) {
        object->SetFlipped(1);
    }
    object->UpdateBounds();
    return object.release();
}
