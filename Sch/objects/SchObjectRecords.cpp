// The schematic objects' record types.
#include "Sch/objects/SchObjectRecords.h"

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/text/MorvText.h"

namespace {

template <class T, auto... Args>
std::unique_ptr<DrawObj> Make() {
    return std::make_unique<T>(Args...);
}

}  // namespace

void RegisterSchObjectRecords(RecordFactory& f) {
    f.Register(Line::kRecordType, Make<SchLine>);
    f.Register(Symbol::kRecordType, Make<Symbol>);
    f.Register(Pin::kRecordType, Make<Pin, Pin::kDefaultLength, 0, 0, 0, 0, 1, 1>);
    f.Register(IeeeSym::kRecordType, Make<IeeeSym>);
    f.Register(10, Make<MorvelArc, 1>);
    f.Register(11, Make<MorvelPoly>);
    f.Register(MorvelText::kRecordType, Make<MorvelText>);
    f.Register(Attr::kRecordType, Make<Attr>);
    f.Register(RefPoint::kRecordType, Make<RefPoint>);
    f.Register(Field::kRecordType, Make<Field>);
    f.Register(100, Make<DrawMetaFile>);
}

const RecordFactory& SchObjectRecordFactory() {
    static const RecordFactory factory = [] {
        RecordFactory f;
        RegisterSchObjectRecords(f);
        return f;
    }();
    return factory;
}

std::unique_ptr<CmpInst> ReadComponentInstance(FileObj* stream) {
    auto component = std::make_unique<CmpInst>();
    if (stream == nullptr || !component->Read(stream)) {
        return nullptr;
    }
    return component;
}
