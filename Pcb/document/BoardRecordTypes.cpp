// The board's record-type table: each class of board object, documentation object and
// drawing object registers the record types it reads.
#include "Pcb/document/BoardRecordTypes.h"

#include <memory>

#include "Pcb/docobjects/DesignView.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/docobjects/StackUpDg.h"
#include "Pcb/drill/DrillSymTbl.h"
#include "Pcb/objects/BoardCutoutObj.h"
#include "Pcb/objects/BoardOutlineObj.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PickPoint.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/text/MorvText.h"

namespace {

using Scope = RecordFactory::Scope;

template <class T, auto... Args>
std::unique_ptr<DrawObj> Make() {
    return std::make_unique<T>(Args...);
}

std::unique_ptr<DrawObj> MakeInfoPoint() {
    return std::make_unique<InfoPoint>(AppPoint(), "", 0);
}

void RegisterBoardObjects(RecordFactory& f) {
    f.Register(6, Make<PadVia, ObjKind::kPad, uint16_t{0}>);
    f.Register(7, Make<PadVia, ObjKind::kVia, uint16_t{0}>);
    f.Register(9, Make<PcbFromTo>);
    f.Register(11, Make<PcbPoly>);
    f.Register(136, Make<PcbPoly>);
    f.Register(13, Make<CopperPour>);
    f.Register(17, Make<Pattern>);
    // The newer pattern record is known to the list readers only.
    f.Register(Pattern::kRecordType, Make<Pattern>, Scope::kListsOnly);
    f.Register(18, Make<LineKeepout>);
    f.Register(19, Make<PolyKeepout>);
    f.Register(24, Make<PolyCutout>);
    f.Register(42, Make<GluePoint>);
    f.Register(43, Make<PickPoint>);
    // Planes of width 1 until they read their own.
    f.Register(80, Make<Plane, 1>);
    f.Register(126, Make<PcbRoom>);
    f.Register(144, Make<TestPoint>);
    f.Register(171, Make<BoardOutlineObj>);
    f.Register(172, Make<BoardCutoutObj>);
}

void RegisterDrawingObjects(RecordFactory& f) {
    f.Register(Line::kRecordType, Make<NetLine, 0, Line::kPenContinuous>);
    f.Register(10, Make<MorvelArc, 0>);
    f.Register(14, Make<MorvelText>);
    f.Register(15, Make<Attr>);
    f.Register(25, Make<Field>);
    f.Register(98, Make<DrawCollection>);
    f.Register(100, Make<DrawMetaFile>);
}

void RegisterDocumentationObjects(RecordFactory& f) {
    f.Register(16, Make<RefPoint>);
    f.Register(60, MakeInfoPoint);
    f.Register(88, Make<PcbDimension, 0>);
    f.Register(107, Make<NoteDrawTbl, 0>);
    f.Register(109, Make<NoteDrawTbl, 1>);
    f.Register(110, Make<DrillSymTbl>);
    f.Register(112, Make<StackUpDg>);
    f.Register(118, Make<Detail>);
    f.Register(142, Make<DesignView>);
}

}  // namespace

const RecordFactory& BoardRecordFactory() {
    static const RecordFactory factory = [] {
        RecordFactory f;
        RegisterBoardObjects(f);
        RegisterDrawingObjects(f);
        RegisterDocumentationObjects(f);
        return f;
    }();
    return factory;
}
