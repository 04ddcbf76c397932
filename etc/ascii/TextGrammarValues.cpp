// The small values the grammar of a text design file puts together before a builder takes
// them.
#define ZASSERT_SOURCE "Pcb/AsciiValues"
#include "etc/ascii/TextGrammarValues.h"

#include <memory>
#include <new>

#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextDesignActions.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/Assert.h"

namespace {

template <typename T>
T* NewOrReport() {
    T* value = new (std::nothrow) T();
    if (value == nullptr) {
        ReportTextOutOfMemory();
    }
    return value;
}

}  // namespace

TextPadShape* NewTextPadShape(int32_t shapeType) {
    auto* shape = new TextPadShape();
    shape->shapeType = shapeType;
    return shape;
}

TextPadShape* NewTextRegularShape(int32_t shapeType, int32_t sides, int32_t rotation,
                                  int32_t size) {
    TextPadShape* shape = NewTextPadShape(shapeType);
    shape->regular = true;
    shape->sides = static_cast<int16_t>(sides);
    shape->rotation = static_cast<int16_t>(rotation);
    shape->size = size;
    return shape;
}

TextPadShape* FinishTextPadShape(TextPadShape* shape, int32_t shapeLayer, int32_t spokeWidth,
                                 int32_t noCopperPourConnect) {
    if (shape == nullptr) {
        return nullptr;
    }
    if (shapeLayer >= kTextShapeLayerNumber) {
        shape->selectorTag = 1;
        shape->selectorValue = shapeLayer - kTextShapeLayerNumber;
    } else {
        shape->selectorTag = 0;
        shape->selectorValue = shapeLayer;
    }
    shape->spokeWidth = spokeWidth;
    shape->noCopperPourConnect = noCopperPourConnect;
    return shape;
}

Cmponent* MakeTextComponentHeader(std::string* sourceLibrary, int32_t componentType,
                                  int32_t partCount, int32_t composition, int32_t alternates,
                                  std::string* prefix, int32_t numbering) {
    std::unique_ptr<std::string> ownedLibrary(sourceLibrary);
    std::unique_ptr<std::string> ownedPrefix(prefix);
    std::unique_ptr<TextComponentHeader> header(NewOrReport<TextComponentHeader>());
    if (header == nullptr) {
        return nullptr;
    }
    header->hasSourceLibrary = ownedLibrary != nullptr;
    if (ownedLibrary != nullptr) {
        header->sourceLibrary = *ownedLibrary;
    }
    header->componentType = componentType;
    header->partCount = partCount;
    header->composition = composition;
    header->ieee = (alternates & 1) != 0 ? 1 : 0;
    header->deMorgan = (alternates & 2) != 0 ? 1 : 0;
    if (ownedPrefix != nullptr) {
        header->prefix = *ownedPrefix;
    }
    header->numbering = numbering;
    return MakeTextComponentHeader(header.release());
}

TextAttachedSymbol* MakeTextAttachedSymbol(int32_t part, int32_t alternate, std::string* name) {
    std::unique_ptr<std::string> ownedName(name);
    auto* symbol = NewOrReport<TextAttachedSymbol>();
    if (symbol != nullptr) {
        symbol->part = part;
        symbol->alternate = alternate;
        if (ownedName != nullptr) {
            symbol->name = *ownedName;
        }
    }
    return symbol;
}

TextAttachedPattern* MakeTextAttachedPattern(int32_t number, std::string* name, int32_t padCount,
                                             TextPadPinList* map) {
    std::unique_ptr<std::string> ownedName(name);
    std::unique_ptr<TextPadPinList> ownedMap(map);
    auto* pattern = NewOrReport<TextAttachedPattern>();
    if (pattern != nullptr) {
        pattern->number = number;
        if (ownedName != nullptr) {
            pattern->name = *ownedName;
        }
        pattern->padCount = padCount;
        pattern->map = std::move(ownedMap);
    }
    return pattern;
}

TextPadPinList* JoinTextPadPins(TextPadPinList* map, int32_t padNumber, TextPadPinList* pins) {
    std::unique_ptr<TextPadPinList> ownedPins(pins);
    TextPadPinList* result = map;
    if (ownedPins == nullptr) {
        return result != nullptr ? result : NewOrReport<TextPadPinList>();
    }
    while (std::unique_ptr<TextPadPin> pin = ownedPins->PopFirst()) {
        pin->padIndex = padNumber - 1;
        result = AppendToValueList(result, pin.release());
        if (result == nullptr) {
            return nullptr;
        }
    }
    return result != nullptr ? result : NewOrReport<TextPadPinList>();
}

TextPadPinList* AppendTextPadPin(TextPadPinList* pins, std::string* pin) {
    std::unique_ptr<std::string> ownedPin(pin);
    auto* entry = NewOrReport<TextPadPin>();
    if (entry == nullptr) {
        delete pins;
        return nullptr;
    }
    if (ownedPin != nullptr) {
        entry->pin = *ownedPin;
    }
    return AppendToValueList(pins, entry);
}

TextLayerAttrs* MakeTextLayerAttrs(std::string* layer, TextObjectList* attributes) {
    std::unique_ptr<std::string> ownedLayer(layer);
    std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    auto* entry = NewOrReport<TextLayerAttrs>();
    if (entry != nullptr) {
        if (ownedLayer != nullptr) {
            entry->layer = *ownedLayer;
        }
        entry->attributes = std::move(ownedAttributes);
    }
    return entry;
}

TextGraphicsRef* MakeTextGraphicsRef(std::string* name, TextObjectList* attributes) {
    std::unique_ptr<std::string> ownedName(name);
    std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    auto* entry = NewOrReport<TextGraphicsRef>();
    if (entry != nullptr) {
        if (ownedName != nullptr) {
            entry->name = *ownedName;
        }
        entry->attributes = std::move(ownedAttributes);
    }
    return entry;
}

TextObjectList* AppendTextObject(TextObjectList* list, DrawObj* object) {
    if (object == nullptr) {
        return list != nullptr ? list : NewOrReport<TextObjectList>();
    }
    return AppendToValueList(list, object);
}

void SetTextGlobalAttrs(TextObjectList* attributes) {
    std::unique_ptr<TextObjectList> owned(attributes);
    Design* design = CurrentDesign;
    // An empty list leaves the design's attributes as they are.
    if (design == nullptr || owned == nullptr || owned->Empty()) {
        return;
    }
    if (!design->HasAttrMgr()) {
        ZASSERT_FAILED();
        return;
    }
    AttrMgr* manager = design->GetAttrMgr();
    manager->Clear(true);
    while (std::unique_ptr<DrawObj> item = owned->PopFirst()) {
        if (item->GetKind() == ObjKind::kAttr) {
            manager->Add(static_cast<Attr*>(item.release()));
        }
    }
}

void EnterTextSchematic() { ++TheTextImport().schematicDepth; }

void LeaveTextSchematic() {
    if (TheTextImport().schematicDepth > 0) {
        --TheTextImport().schematicDepth;
    }
}

bool InTextSchematic() {
    return TheTextImport().schematicDepth > 0 && !TheTextDesignActions().BuildsSchematics();
}
