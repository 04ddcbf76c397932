// The schematic's add-on topic: its names, the design session, the session reset and the
// look-ups of sheets, objects, components and placed symbols.
#define ZASSERT_SOURCE "Sch/SchKyx"
#include "Sch/addon/SchKyxTopicObj.h"

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxForward.h"

// The schematic viewer's own names: those the topic serves, and the changes to a schematic,
// which answer 32121 without reading a parameter. The names both viewers share are the common
// topic's.
namespace {

KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstSymAttribute);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextSymAttribute);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstCompSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextCompSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetCompSymbolByRefDes);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetCompSymbolByPartNumber);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstCompPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextCompPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstSymbolPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextSymbolPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstBusNet);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextBusNet);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightBus);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightBus);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightPort);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightPort);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightWire);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightWire);

KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifySymbolAttribute);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceField);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlacePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlacePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyField);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyPin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyPort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifySymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteField);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeletePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeletePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipPin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipPort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotateBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotatePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotatePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotateSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotateWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MoveBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MovePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MovePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MoveSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MoveWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, AddSheet);

SchKyxTopicObj* theTopic = nullptr;

}  // namespace

SchKyxTopicObj* TheSchKyxTopicObj() {
    return theTopic;
}

SchKyxTopicObj::SchKyxTopicObj() {
    theTopic = this;
}

SchKyxTopicObj::~SchKyxTopicObj() {
    ResetSession();
    if (theTopic == this) {
        theTopic = nullptr;
    }
}

bool SchKyxTopicObj::Init() {
    SetName(kEndpointName);
    ResetSession();
    return false;
}

// Stand-ins of the frame until the session is built.
void SchKyxTopicObj::ResetSession() {
    CmnKyxTopicObj::ResetSession();
}

void SchKyxTopicObj::Cancel() {
    SetCancelled(true);
    ResetSession();
}

bool SchKyxTopicObj::ForgetObject(DrawObj* object) {
    return CmnKyxTopicObj::ForgetObject(object);
}

int32_t SchKyxTopicObj::FindLayerByName(const char*, Sheet**) const {
    return Kyx::kNoSuchLayer;
}

int32_t SchKyxTopicObj::GetLayerByName(const char*, Layer**) const {
    return Kyx::kNoSuchLayer;
}

DrawObj* SchKyxTopicObj::FindObjectById(int32_t, int32_t) const {
    return nullptr;
}

int32_t SchKyxTopicObj::FindComponent(const char*, CmpInst**) const {
    return Kyx::kNotFound;
}

int32_t SchKyxTopicObj::FindSymbol(const char*, Symbol**) const {
    return Kyx::kNotFound;
}

int32_t SchKyxTopicObj::FindSymbolByPartNumber(const char*, int32_t, Symbol**) const {
    return Kyx::kNotFound;
}

int32_t SchKyxTopicObj::OpenDesign(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::CloseDesign(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}
