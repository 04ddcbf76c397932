// The schematic objects' record types.
#include "Sch/objects/SchObjectRecords.h"

#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Junction.h"
#include "Sch/tables/NetIndexTbl.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/text/MorvText.h"

namespace {

// Ties each record type of a schematic to a function that makes an object of the matching class,
// ready to be filled from the file. Make fixes the constructor arguments as template arguments, so
// each use is an ordinary function without captured state. Lambdas do the same where an AppPoint
// or a string literal is passed. Component instances are not in the table and have their own
// reader at the end.
template <class T, auto... Args>
std::unique_ptr<DrawObj> Make() {
    return std::make_unique<T>(Args...);
}

}  // namespace

void RegisterSchObjectRecords(RecordFactory& f) {
    // The shared line's record number is given to SchLine, so lines read into a schematic get the
    // schematic's own behaviour.
    f.Register(Line::kRecordType, Make<SchLine>);
    f.Register(Symbol::kRecordType, Make<Symbol>);
    f.Register(Pin::kRecordType, Make<Pin, Pin::kDefaultLength, 0, 0, 0, 0, 1, 1>);
    f.Register(IeeeSym::kRecordType, Make<IeeeSym>);
    f.Register(Junction::kRecordType,
               []() -> std::unique_ptr<DrawObj> { return std::make_unique<Junction>(AppPoint()); });
    f.Register(ChicFoot::kRecordType, []() -> std::unique_ptr<DrawObj> {
        return std::make_unique<ChicFoot>(AppPoint(), 0, ChicFoot::kSecondLeg, 0);
    });
    // One class serves two records; the kind passed here is what tells a wire from a bus.
    f.Register(Wire::kWireRecord, Make<Wire, ObjKind::kWire, 0>);
    f.Register(Wire::kBusRecord, Make<Wire, ObjKind::kBus, 0>);
    // Text style -1 makes the port's constructor look up the port style in the current design. Net
    // 0, style 1 and the long pins stand only until the port reads its record.
    f.Register(SchPort::kRecordType, Make<SchPort, 0, 1, -1, SchPort::kLongPins>);
    f.Register(SpareGateTbl::kRecordType, Make<SpareGateTbl>);
    f.Register(NetIndexTbl::kRecordType, Make<NetIndexTbl>);
    f.Register(PowerTbl::kRecordType, Make<PowerTbl, 0, 1, nullptr>);
    f.Register(NoteDrawTbl::kRecordType, Make<NoteDrawTbl, 0>);
    f.Register(NoteDrawTbl::kSecondKindRecordType, Make<NoteDrawTbl, 1>);
    f.Register(10, Make<MorvelArc, 1>);
    f.Register(11, Make<MorvelPoly>);
    f.Register(MorvelText::kRecordType, Make<MorvelText>);
    f.Register(Attr::kRecordType, Make<Attr>);
    f.Register(RefPoint::kRecordType, Make<RefPoint>);
    f.Register(Field::kRecordType, Make<Field>);
    f.Register(InfoPoint::kRecordType, []() -> std::unique_ptr<DrawObj> {
        return std::make_unique<InfoPoint>(AppPoint(), "", 0);
    });
    f.Register(DrawCollection::kRecordType, Make<DrawCollection>);
    f.Register(100, Make<DrawMetaFile>);
}

// The local static is filled on the first call, and C++ runs that once even if several threads
// arrive together. Later calls share the same constant table.
const RecordFactory& SchObjectRecordFactory() {
    static const RecordFactory factory = [] {
        RecordFactory f;
        RegisterSchObjectRecords(f);
        return f;
    }();
    return factory;
}

// A component that fails part way through reading is destroyed here, so the caller gets a fully
// read one or null.
std::unique_ptr<CmpInst> ReadComponentInstance(FileObj* stream) {
    auto component = std::make_unique<CmpInst>();
    if (stream == nullptr || !component->Read(stream)) {
        return nullptr;
    }
    return component;
}
