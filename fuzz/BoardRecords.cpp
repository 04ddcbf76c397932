// Reads board objects from arbitrary record streams: the leading byte chooses the reader and
// the block size, the rest is the stream. Each object that reads is then asked what the
// viewer asks of it (shapes on every layer, extents, outlines, drawing, writing back).
// Readers of further board records and sections join the table below.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/ascii/TextOdbWriter.h"
#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/BoardCutoutObj.h"
#include "Pcb/objects/BoardOutlineObj.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/objects/PickPoint.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/odb/ODBMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "etc/Cmponent.h"
#include "gen/GenStr.h"
#include "platform/framework/MessageBox.h"
#include "platform/graphics/RecordingDc.h"
#include "fuzz/DrawingSupport.h"

namespace {

// The stream cut into blocks of the chosen size, the last one closed with the end marker.
class BytesStream : public FileObj {
public:
    // Keeps the pointer and does not copy, so the bytes must outlive the stream. No block is
    // loaded yet; the first one comes in through ReadBlock.
    BytesStream(const uint8_t* data, size_t size) : data_(data), size_(size) { mode_ = kRead; }
    bool ReadBlock() override {
        // offset_ never passes size_, so the subtraction below cannot wrap. An empty input already
        // fails on the first block.
        if (offset_ >= size_) {
            return false;
        }
        const auto block = static_cast<size_t>(blockSize_);
        const size_t n = std::min(block, size_ - offset_);
        // The whole block is filled with the end marker first and the data laid over it, so a
        // short last block is closed by what remains. With blocks of 256, an input of 300 bytes
        // gives one full block, then 44 bytes followed by 212 markers; a full block gets no marker
        // added.
        std::memset(blockBuffer_.get(), kEndOfBlock, block);
        std::memcpy(blockBuffer_.get(), data_ + offset_, n);
        offset_ += n;
        // Reading starts again at the front of the new block; without this the position would
        // still be that of the block before.
        blockPosition_ = 0;
        return true;
    }
    bool WriteBlock() override { return false; }
    bool Close() override { return true; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// Written records go nowhere.
class NullStream : public FileObj {
public:
    NullStream() {
        // A writer needs the mode, the buffers and the position in place before the first record,
        // since no file is opened that would set them.
        mode_ = kWrite;
        SetBuffers(4096, 4096);
        blockPosition_ = 0;
    }
    bool ReadBlock() override { return false; }
    bool WriteBlock() override {
        // Rewinding lets the next records overwrite the block just filled, and true tells the
        // writer to go on, so output of any length fits in the one buffer.
        blockPosition_ = 0;
        return true;
    }
    bool Close() override { return true; }
};

using fuzz::NullWindow;
using fuzz::NullWriter;
using fuzz::YesBoxes;

// Damaged records can break assertions on their way to being refused; the run continues past them.
void Silent(const char*, int32_t) {}

// A board with the layer kinds the lookups distinguish, current for the whole run.
struct Board {
    // Callback, message boxes and display hooks are installed before the design creates anything,
    // so whatever the set-up raises already meets them. The current design and port are set last,
    // when both are ready for use.
    Board() {
        SetAssertionCallback(Silent);
        plat::SetMessageBoxPolicy(&boxes);
        SetDisplayMgrHooks(&display);
        design.CreateStylesAndOutputs();
        PcbLayerMgr& layers = *design.GetPcbLayerMgr();
        // The two layers added to those of the new design, one signal and one plane; kLayers asks
        // for both numbers again.
        const int32_t numbers[] = {12, 13};
        const int32_t types[] = {PcbLayer::kSignal, PcbLayer::kPlane};
        for (size_t i = 0; i < std::size(numbers); ++i) {
            auto* layer = new PcbLayer(types[i], true, numbers[i]);
            // The manager owns the layer once AddLayer succeeds. If Setup or AddLayer fails, it
            // still belongs to this loop and is deleted here.
            if (!layer->Setup(layers.GetWorkspace(), i == 0 ? "Inner" : "Plane") ||
                !layers.AddLayer(layer)) {
                delete layer;
            }
        }
        layers.SetCurrentLayer(1);
        // By the scale noted at kClearance, where 25400 is 10 mil, these are 4, 2, 10, 40 and 20
        // mil. All are above zero, so the swells really change the shapes.
        design.solderMaskSwell = 10160;
        design.pasteSwell = 5080;
        design.planeSwell = 25400;
        design.testPointSize = 101600;
        design.gluePointSize = 50800;
        // Merely a non-null address, that of an int: code that tests the pointer takes it as
        // present, but nothing run on this board may call through it. The destructor clears it
        // before the design is destroyed.
        design.netMgr = reinterpret_cast<NetMgr*>(&netMgrStandIn);
        // 400 by 400 pixels over 5080000 units each way, so one pixel covers 12700 units, or 5
        // mil.
        port.SetDeviceWindow(0, 0, 400, 400);
        port.SetWorldWindow(-2540000, -2540000, 2540000, 2540000, false);
        port.isMapped = true;
        CurrentDesign = &design;
        CurrentPort = &port;
    }
    // The design owns a real net manager; the token is not one.
    ~Board() { design.netMgr = nullptr; }
    // The order of the members is their lifetime: boxes and display come before the design and
    // outlive it, and the window comes before the port that takes its address.
    YesBoxes boxes;
    DisplayMgrHooks display;
    int netMgrStandIn = 0;
    PcbDesign design;
    NullWindow window;
    APort port{&window, APort::kKindWindow};
};

// Built on the first call and shared by all later inputs, so a reader that changes this board has
// to undo it, as PadRecords does with its style and OdbSettingsRecords with its layers.
Board& TheBoard() {
    static Board board;
    return board;
}

// Includes 0, the two layers the board adds, 12 and 13, and 77, which it does not add.
constexpr int32_t kLayers[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 77};
// A clearance as the rule checks use them (10 mil): the octilinear outlines cut slanted edges
// into steps of this size.
constexpr int32_t kClearance = 25400;

// Expects a style that has been read successfully. One params object is reused for all layers and
// entries, so each call has to cope with what the one before left in it.
void ExerciseStyle(PadViaStyle& style) {
    PadShapeParams params;
    for (const int32_t layer : kLayers) {
        style.GetLayerShape(layer, params);
        std::string key;
        PadViaStyle::MakePolygonSignature(params, key);
    }
    // GetParams starts the walk over the entries and GetNextParams continues it; false from either
    // ends it, so a style without entries skips the check.
    for (bool more = style.GetParams(params); more; more = style.GetNextParams(params)) {
        style.CheckShapeAgainstHole(params.width, params.height, params.layerNumber,
                                    params.layerClass, params.shape, &params.polygon);
    }
    AppRect extent;
    bool hasPolygon = false;
    style.GetExtent(extent, hasPolygon);
    style.GetSimpleKind();
    style.UpdateSurfaceSide();
    char name[48];
    for (int32_t i = 0; i < style.GetEntryCount(); ++i) {
        style.GetEntryName(i, name, sizeof name);
    }
    NullStream out;
    style.Write(&out);
}

// Needs a pad whose style index names a style in the board's set; PadRecords sees to that.
void ExercisePad(PadVia& pad) {
    // The style index is set after the pad was read, so the bounds are worked out again before
    // anything below uses them.
    pad.UpdateBounds();
    Board& board = TheBoard();
    for (const int32_t layer : kLayers) {
        AppPoly outline;
        for (int32_t mode = 0; mode <= 5; ++mode) {
            pad.GetOutline(outline, kClearance, layer, mode);
        }
        // Shapes are asked for on real layer numbers only. The caller owns each one, and deleting
        // a null result does nothing.
        if (layer != 0) {
            delete pad.GetShape(layer, kClearance, false);
            delete pad.GetShape(layer, 0, true);
        }
        pad.ShapeContainsPoint(AppPoint(pad.location.x + 1000, pad.location.y), layer);
        pad.IsDrilledOnLayer(layer);
        pad.GetLayerBounds(layer == 0 ? 1 : layer);
    }
    pad.HitTestPoint(pad.location);
    pad.IsSurfaceMount();
    pad.GetSurfaceMountSide();
    pad.GetHolePosition();
    pad.IsVisible();
    // EndDraw must be paired with a BeginDraw that succeeded, so both stay inside the test. Clear
    // empties the drawing surface, which lives as long as the board and would otherwise carry one
    // input's drawing into the next.
    if (board.port.BeginDraw()) {
        pad.Draw(0, 0);
        pad.DrawForPrint(1, true, false, 0, false, false, false);
        board.port.EndDraw();
        board.window.dc.Clear();
    }
    NullWriter text;
    pad.WriteAscii(&text, nullptr);
    NullStream out;
    pad.Write(&out);
}

// Leaves a style object in the parameter even on failure, so the result has to be tested before
// the style is used.
bool ReadStyle(FileObj& stream, int32_t kind, std::unique_ptr<PadViaStyle>& style) {
    style = std::make_unique<PadViaStyle>(kind, int16_t{0});
    // kAnyType takes whatever record comes next; whether it suits a style is left to Read, which
    // is not called when there is no record.
    return stream.ReadRecord(FileObj::kAnyType) && style->Read(&stream);
}

void PadStyleRecords(FileObj& stream, int32_t kind) {
    std::unique_ptr<PadViaStyle> style;
    if (ReadStyle(stream, kind, style)) {
        ExerciseStyle(*style);
    }
}

// A style, then a pad or via of it.
void PadRecords(FileObj& stream, int32_t kind) {
    Board& board = TheBoard();
    // The style has to be of the kind that goes with the object: a pad style for a pad, a via
    // style for anything else.
    const int32_t styleKind = kind == ObjKind::kPad ? ObjKind::kPadStyle : ObjKind::kViaStyle;
    std::unique_ptr<PadViaStyle> style;
    if (!ReadStyle(stream, styleKind, style)) {
        return;
    }
    // The board's own set, since the pad finds its style by index through the current design.
    StyleMgr& set =
        kind == ObjKind::kPad ? board.design.GetPadStyles() : board.design.GetViaStyles();
    const uint16_t index = set.FindFreeIndex();
    style->SetIndex(static_cast<int16_t>(index));
    // The qualified name calls SetMgr's own Add even if a derived class overrides it. On failure
    // the unique_ptr still owns the style and frees it.
    if (!set.SetMgr::Add(style.get())) {
        return;
    }
    // Released only now that the set holds the style; earlier, a failed Add would leak it, and
    // without it the style would be freed twice.
    PadViaStyle* held = style.release();
    PadVia pad(kind, PadVia::kNoStyle);
    if (stream.ReadRecord(FileObj::kAnyType) && pad.Read(&stream)) {
        // Replaces the index read from the stream, which could name any style or none, with that
        // of the style just added.
        pad.SetStyleIndex(index);
        ExercisePad(pad);
    }
    // Runs whether or not the pad could be read. The board is shared by all inputs, so a style
    // left behind would pile up in the set and take up an index.
    delete set.RemoveAt(index);
    (void)held;
}

// What the viewer asks of any board object: geometry, hit tests, drawing in its states,
// the text form, a copy, transforms and writing back.
void ExerciseObject(DrawObj& obj) {
    Board& board = TheBoard();
    AppPoly outline;
    for (const int32_t layer : {0, 1, 2, 11}) {
        for (int32_t style = 0; style <= 5; ++style) {
            obj.GetOutline(outline, kClearance, layer, style);
        }
        // As with pads, layer 0 is asked for an outline but not for a shape, and the returned
        // shapes are the caller's to delete.
        if (layer != 0) {
            delete obj.GetShape(layer, kClearance, false);
            delete obj.GetShape(layer, 0, true);
        }
    }
    const AppRect& b = obj.GetBounds();
    obj.HitTestRect(b);
    obj.ContainsPoint(AppPoint(b.left, b.bottom));
    if (board.port.BeginDraw()) {
        obj.Draw(0, 0);
        obj.SetSelected(true);
        obj.Draw(0, 0);
        // Erase comes before the state is reset, so the object is erased in the state in which it
        // was drawn; the same goes for the dragging state below.
        obj.Erase();
        obj.SetSelected(false);
        obj.SetDragging(true);
        obj.Draw(0, 0);
        obj.Erase();
        obj.SetDragging(false);
        obj.Redraw();
        board.port.EndDraw();
        board.window.dc.Clear();
    }
    NullWriter text;
    obj.WriteAscii(&text, nullptr);
    // Turns, flip and move are applied to a copy, so the object written at the end still has the
    // geometry that was read.
    std::unique_ptr<DrawObj> copy(obj.Clone());
    // The point for the turns is the left top corner of the bounds, not their middle, so the copy
    // moves as well as turning.
    const AppPoint centre(b.left, b.top);
    if (copy != nullptr) {
        copy->Rotate90(&centre, 0);
        copy->Rotate(450, &centre, 0);
        copy->Flip(&centre, 0);
        copy->Translate(AppPoint(2540, -2540), 0);
        copy->UpdateBounds();
    }
    NullStream out;
    obj.Write(&out);
}

// The arguments go to the constructor of T, as the 1 for a Plane does. An object that fails to
// read is destroyed without being asked anything.
template <class T, class... Args>
void ObjectRecords(FileObj& stream, Args... args) {
    T obj(args...);
    if (stream.ReadRecord(FileObj::kAnyType) && obj.Read(&stream)) {
        ExerciseObject(obj);
    }
}

void TestPointRecords(FileObj& stream) {
    TestPoint tp;
    if (!stream.ReadRecord(FileObj::kAnyType) || !tp.Read(&stream)) {
        return;
    }
    tp.GetNetIndex();
    // The side comes from the stream and can hold other values; snapping is tried for 0 and 1
    // only. It precedes the common questions, so those see the test point where it ended up.
    if (tp.side == 0 || tp.side == 1) {
        tp.SnapToPad();
    }
    ExerciseObject(tp);
}

void OutlineRecords(FileObj& stream) {
    if (!stream.ReadRecord(FileObj::kAnyType)) {
        return;
    }
    // One record is fetched and its type decides who reads on: a cutout is built and exercised,
    // any other type goes to ReadAndDrop, which is given the same current record.
    if (stream.GetRecordType() == BoardCutoutObj::kRecordType) {
        BoardCutoutObj cutout;
        if (cutout.Read(&stream)) {
            ExerciseObject(cutout);
            delete cutout.GetClearanceShape(kClearance, 0);
            delete cutout.GetClearanceShape(0, 1);
        }
        return;
    }
    BoardOutlineBaseObj::ReadAndDrop(&stream);
}

void OutlineObjectRecords(FileObj& stream) {
    BoardOutlineObj outline;
    if (stream.ReadRecord(FileObj::kAnyType) && outline.Read(&stream)) {
        ExerciseObject(outline);
        // Ends a drag with a default point after ExerciseObject has already switched the dragging
        // state off again.
        outline.EndDrag(AppPoint());
    }
}

void LayerRecords(FileObj& stream) {
    PcbLayer layer;
    if (stream.ReadRecord(FileObj::kAnyType) && layer.Read(&stream)) {
        // The layer was never added to a manager, so its index is created here, over the workspace
        // of the shared board.
        layer.CreateIndex(TheBoard().design.GetPcbLayerMgr()->GetWorkspace());
        for (int32_t i = 0; i < 6; ++i) {
            layer.GetRuleValue(PcbLayer::kClearanceIds[i]);
        }
        NullStream out;
        layer.Write(&out);
    }
}

// A whole layers section read into a fresh manager, then what the viewer does with one.
void LayersSectionRecords(FileObj& stream) {
    // A manager of its own, so the layers read from the stream do not land among those of the
    // shared board.
    PcbLayerMgr layers(&TheBoard().design);
    if (!stream.ReadRecord(FileObj::kAnyType) || !layers.Read(&stream)) {
        return;
    }
    // Goes one row beyond the last: with 3 layer sets, rows 0 to 3 are applied, and with none row
    // 0 is still tried.
    for (int32_t row = 0; row < layers.GetLayerSetCount() + 1; ++row) {
        layers.ApplyLayerSet(row);
    }
    // Positions count from 1, and one without a layer is skipped. Layers at odd positions are
    // moved one way and those at even positions the other; since the order changes during the
    // walk, a layer can be met twice or not at all.
    for (int32_t p = 1; p <= layers.GetMaxPosition(); ++p) {
        if (const PcbLayer* layer = layers.LayerAtPosition(p)) {
            layers.MoveLayerOneStep(layer->GetNumber(), (p & 1) != 0);
            layers.GetMirrorLayer(layer->GetNumber());
        }
    }
    layers.GetLayerNamesInOrder();
    layers.RebuildStackupList();
    NullStream out;
    layers.Write(&out);
}

void RoomRecords(FileObj& stream) {
    // Declared before the manager that is given its address, so it outlives it. It is a local, so
    // the manager must not delete it.
    PcbRoom room;
    if (!stream.ReadRecord(FileObj::kAnyType) || !room.Read(&stream)) {
        return;
    }
    PcbRoomMgr rooms;
    rooms.AddReadRoom(&room);
    rooms.GetRoomNames();
    room.IsRectangle();
    ExerciseObject(room);
}

// Two classes that the class-to-class entries may name, then a class group or the entries.
void NetClassRecords(FileObj& stream) {
    NetClassMgr classes;
    for (const char* name : {"A", "B"}) {
        auto cls = std::make_unique<NetClass>(static_cast<int16_t>(classes.FindFreeIndex()));
        cls->SetName(name);
        // Add takes the class over only when it succeeds; otherwise the unique_ptr keeps it and
        // frees it at the end of the pass.
        if (classes.Add(cls.get())) {
            cls.release();
        }
    }
    if (!stream.ReadRecord(FileObj::kAnyType)) {
        return;
    }
    // The record type chooses the path: the count record leads to the class-to-class entries, read
    // into the manager with the two classes, and any other type is read as a single class that
    // stays outside the manager.
    if (stream.GetRecordType() == NetClassMgr::kCountRecord) {
        if (classes.ReadClassToClass(&stream)) {
            classes.GetClassToClassAttrs(1, 2);
            delete classes.RemoveClass(1);  // the caller owns a removed class
        }
        return;
    }
    auto cls = std::make_unique<NetClass>();
    if (cls->Read(&stream)) {
        NullStream out;
        cls->Write(&out);
    }
}

// A board net's record 35 with its net part (attributes, layer rules, old node records),
// written back and copied.
void NetRecords(FileObj& stream) {
    PcbNet net(0);
    if (!stream.ReadRecord(FileObj::kAnyType) || !net.Read(&stream)) {
        return;
    }
    net.GetOptimizeFlag();
    net.GetRipupState();
    std::unique_ptr<SetObj> copy(net.Clone());
    NullStream out;
    net.Write(&out);
}

// A pour with its fill: the object's questions, then each island's fill lines, hit tests and
// connectivity, a copy, and a repour of the outline over the empty board.
void PourRecords(FileObj& stream) {
    CopperPour pour;
    if (!stream.ReadRecord(FileObj::kAnyType) || !pour.Read(&stream)) {
        return;
    }
    ExerciseObject(pour);
    // The image is used only when the pour says it has a fill; a pour without one goes straight on
    // to the repour.
    if (pour.HasFill()) {
        std::vector<BufferedFillLine> lines;
        for (CopperPourIsland* island : pour.GetImage()->GetIslands()) {
            // Fill lines cost rows of the spacing: bounded like a device would bound them.
            const AppRect& b = island->GetBounds();
            // Computed in 64 bits, because the difference of two 32-bit corners may not fit in 32:
            // from -2000000000 to 2000000000 is 4000000000.
            const int64_t extent = std::max(int64_t{b.right} - b.left, int64_t{b.top} - b.bottom);
            // The lower limit on the spacing comes first and also rules out a division by zero. At
            // the least spacing, 2540, the second limit admits islands of less than 50800000
            // units, 20000 rows.
            if (pour.GetLineSpacing() >= 2540 && pour.GetLineWidth() >= 2540 &&
                extent / pour.GetLineSpacing() < 20000) {
                island->BuildFillLines(lines);
            }
            island->HitTestRect(island->GetBounds());
            island->Touches(&pour);
        }
        pour.FindPartAt(AppPoint(pour.GetBounds().left, pour.GetBounds().bottom), pour.GetLayer(),
                        1);
        // Made only to be destroyed again, which runs the copying and the freeing of a pour
        // together with its fill.
        std::unique_ptr<DrawObj> copy(pour.Clone());
    }
    // The cost of a repour grows with the outline, so larger outlines are left out. It comes last,
    // when nothing here needs the islands that were read any more, and the backoff is set before
    // the fill that uses it.
    if (pour.GetCornerCount() <= 64) {
        pour.SetBackoffFromRules(0);
        pour.ComputeFill(TheBoard().design.GetPcbLayerMgr(), false, false, nullptr);
    }
}

// Section 800 into a fresh manager; what reads is drawn, searched and written back.
void DrillSymbolSection(FileObj& stream) {
    Board& board = TheBoard();
    DrillSymMgr mgr;
    // The manager reads its whole section from the stream, so no record is fetched for it here,
    // unlike for the single objects. The default symbols are in place before the read.
    if (!mgr.CreateDefaultSymbols() || !mgr.Read(&stream)) {
        return;
    }
    if (board.port.BeginDraw()) {
        for (int32_t i = 0; i < mgr.GetCount(); ++i) {
            const DrillSymbol* symbol = mgr.GetSymbol(i);
            symbol->Draw(AppPoint(1000, 1000), 50800, 0xFF);
            // Looks the hole up by the symbol's own size and plating, so the search is made with
            // values the manager really holds.
            mgr.OrdinalOfHole(symbol->holeSize, symbol->plated);
        }
        board.port.EndDraw();
        board.window.dc.Clear();
    }
    for (const auto& [name, config] : mgr.GetConfigs()) {
        config->IsValid();
        mgr.FindConfig(name.c_str());
    }
    DrillConfigMap copy;
    // The configurations go out to a map and back in before Write, so what is written has been
    // through both copies.
    mgr.CopyConfigsTo(copy);
    mgr.AssignConfigs(copy);
    NullStream out;
    mgr.Write(&out);
}

// Section 900: the apertures describe themselves, the keys split, the jobs write their text.
void GerberSection(FileObj& stream) {
    Board& board = TheBoard();
    // The local manager holds what is read; the shared board only serves as its design.
    GerberMgr mgr(&board.design);
    if (!mgr.Init("", nullptr) || !mgr.Read(&stream)) {
        return;
    }
    char buffer[ApertureDfn::kTextLimit];
    for (int32_t i = 0; i < mgr.GetApertures().GetCount(); ++i) {
        auto* aperture =
            static_cast<ApertureDfn*>(mgr.GetApertures().GetByIndex(static_cast<uint16_t>(i)));
        // GetByIndex gives null for an index without an object, so each result is tested before
        // use, here and in the loops below.
        if (aperture != nullptr) {
            aperture->GetDescription(buffer, sizeof buffer);
            for (const int32_t unit : {0, 2, 4}) {
                aperture->GetDescriptionLine(buffer, sizeof buffer, unit);
            }
            // The copied shape belongs to the caller.
            delete aperture->CopyPolyShape();
        }
    }
    char lines[3][ApertureDfn::kTextLimit];
    for (int32_t i = 0; i < mgr.GetAssignments().GetCount(); ++i) {
        auto* assignment = static_cast<ApertureAssignment*>(
            mgr.GetAssignments().GetByIndex(static_cast<uint16_t>(i)));
        // A negative result means there is no key text to split, and buffer would then still hold
        // an earlier text.
        if (assignment != nullptr && assignment->GetKeyText(buffer, sizeof buffer) >= 0) {
            // Three lines are taken, each with the size of its own buffer; the fourth is declined
            // with a null pointer and size 0.
            GerberMgr::SplitLines(buffer, lines[0], sizeof lines[0], lines[1], sizeof lines[1],
                                  lines[2], sizeof lines[2], nullptr, 0);
            ApertureDfn* found = nullptr;
            mgr.FindApertureForKey(buffer, found);
        }
    }
    NullWriter text;
    for (int32_t i = 0; i < mgr.GetCamQueue().GetCount(); ++i) {
        auto* entry =
            static_cast<CamQueueEntry*>(mgr.GetCamQueue().GetByIndex(static_cast<uint16_t>(i)));
        if (entry != nullptr) {
            entry->WriteText(&text);
        }
    }
    NullStream out;
    mgr.Write(&out);
}

// Section 1000: tools are looked up by the assignments, the free tool number is found.
void NcDrillSection(FileObj& stream) {
    Board& board = TheBoard();
    NcDrillMgr mgr(&board.design);
    if (!mgr.Init("") || !mgr.Read(&stream)) {
        return;
    }
    mgr.FirstFreeToolNumber();
    for (int32_t i = 0; i < mgr.GetToolAssignments().GetCount(); ++i) {
        auto* assignment = static_cast<ToolAssn*>(
            mgr.GetToolAssignments().GetByIndex(static_cast<uint16_t>(i)));
        // A new object for each search, so a result cannot carry over from the tool before.
        ToolAssn found;
        if (assignment != nullptr) {
            mgr.FindToolAssignment(assignment->holeDiameter, assignment->plated, found);
        }
    }
    NullStream out;
    mgr.Write(&out);
}

// A pattern and what the viewer asks of it beyond any object: its graphics, turns and flips
// through the orientation graphics, comparison with its copy, extents and the styles it
// brought, which nobody takes here.
void PatternRecords(FileObj& stream) {
    Pattern pattern;
    if (stream.ReadRecord(FileObj::kAnyType) && pattern.Read(&stream)) {
        ExerciseObject(pattern);
        pattern.GetPlacementRect();
        pattern.GetOutlineRect();
        pattern.TouchesRect(pattern.GetBounds());
        pattern.HasCompletePadNumbers();
        pattern.GetNameString();
        std::unique_ptr<Pattern> copy(static_cast<Pattern*>(pattern.Clone()));
        if (copy != nullptr) {
            pattern.IsSameGeometry(copy.get());
            // Switched on before the turns and the flip, because these are to go through the
            // orientation graphics.
            copy->SetOrientationGraphicsEnabled(1);
            copy->Rotate(900, nullptr, 0);
            copy->Flip(nullptr, 0);
            copy->Rotate90(nullptr, 0);
            // Walks the names of the original while switching the copy, so the collection being
            // walked is not the one being changed.
            for (const auto& [name, g] : pattern.AllGraphics()) {
                copy->SetCurrentGraphics(name);
            }
            // The first comparison was with an untouched copy; this one is with a copy that has
            // been turned, flipped and switched to other graphics.
            pattern.IsSameGeometry(copy.get());
        }
    }
    // Outside the test on purpose: a read that fails part of the way may already have brought
    // styles, and these have to be released too.
    pattern.ReleaseSecondSetStyles();
}

void ComponentRecords(FileObj& stream) {
    Cmponent component;
    if (!stream.ReadRecord(FileObj::kAnyType) || !component.Read(&stream)) {
        return;
    }
    char text[64];
    // Parts 1 to 3 are asked for whatever the component holds, so a component with a single part
    // is also asked for parts it lacks.
    for (int32_t part = 1; part <= 3; ++part) {
        for (int32_t table = 0; table < 3; ++table) {
            component.GetPartText(part, table, text, sizeof text);
        }
    }
    // Asks for pad numbers 1 to one past the count: 1 to 15 for 14 pads, and still 1 for none.
    for (int32_t pad = 0; pad <= component.GetPadCount(); ++pad) {
        component.GetPinForPadNumber(pad + 1);
    }
    std::unique_ptr<Cmponent> copy(static_cast<Cmponent*>(component.Clone()));
    if (copy != nullptr) {
        component.IsSameAs(copy.get());
    }
    NullStream out;
    component.Write(&out);
}

void InfoPointRecords(FileObj& stream) {
    InfoPoint point(AppPoint(), "x", 0);
    if (stream.ReadRecord(FileObj::kAnyType) && point.Read(&stream)) {
        point.GetDescription();
        ExerciseObject(point);
    }
}

// The ODB++ settings section: the settings record and the layer records after it, each record
// then named as the job names its folders and written back as text.
void OdbSettingsRecords(FileObj& stream) {
    PcbDesign& design = TheBoard().design;
    ODBMgr& odb = design.GetOdbMgr();
    // This manager belongs to the shared board, so it is emptied before the read and again at the
    // end; otherwise the layers of one input would show up in the next.
    odb.ClearLayers();
    // Takes only the settings record. Without it the layer list stays empty, the loop does
    // nothing, and the output path and the text are still exercised.
    if (stream.ReadRecord(ODBMgr::kSettingsRecord)) {
        odb.ReadSettings(&stream);
    }
    for (const auto& layer : odb.GetLayers()) {
        const std::string name = ODBMgr::OdbName(layer->GetName());
        // The name becomes a folder of the job, so it must be one plain path component: not empty,
        // not the folder itself or its parent, and without a slash. The trap ends the process,
        // which makes a broken rule show up as a crash.
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
            __builtin_trap();
        }
        // The included layer is added to a copy, so the settings written below are those that were
        // read.
        ODBLayer copy(*layer);
        copy.AddIncludedLayer(layer->GetStartLayer());
    }
    ODBMgr::JobPathOf(odb.GetOutputFolder());
    NullWriter text;
    WriteTextOdbSettings(design, &text);
    odb.ClearLayers();
}

struct Reader {
    const char* what;
    // A plain function pointer, so a lambda in the table may not capture anything.
    void (*read)(FileObj& stream);
};

// The position of a row is part of the input format. Inserting or removing one changes both the
// positions and the divisor, so stored inputs then reach other readers: with these 29 rows a
// leading byte of 29 selects row 0, with 30 it would select the last.
const Reader kReaders[] = {
    {"pad style", [](FileObj& s) { PadStyleRecords(s, ObjKind::kPadStyle); }},
    {"via style", [](FileObj& s) { PadStyleRecords(s, ObjKind::kViaStyle); }},
    {"pad", [](FileObj& s) { PadRecords(s, ObjKind::kPad); }},
    {"via", [](FileObj& s) { PadRecords(s, ObjKind::kVia); }},
    {"board polygon", [](FileObj& s) { ObjectRecords<PcbPoly>(s); }},
    {"polygon cutout", [](FileObj& s) { ObjectRecords<PolyCutout>(s); }},
    {"polygon keepout", [](FileObj& s) { ObjectRecords<PolyKeepout>(s); }},
    {"line keepout", [](FileObj& s) { ObjectRecords<LineKeepout>(s); }},
    {"plane", [](FileObj& s) { ObjectRecords<Plane>(s, 1); }},
    {"board outline and cutout", OutlineRecords},
    {"board outline", OutlineObjectRecords},
    {"test point", TestPointRecords},
    {"glue point", [](FileObj& s) { ObjectRecords<GluePoint>(s); }},
    {"from-to", [](FileObj& s) { ObjectRecords<PcbFromTo>(s); }},
    {"board net", NetRecords},
    {"copper pour", PourRecords},
    {"drill symbol section", DrillSymbolSection},
    {"gerber section", GerberSection},
    {"nc drill section", NcDrillSection},
    {"pattern", PatternRecords},
    {"library component", ComponentRecords},
    {"pick point", [](FileObj& s) { ObjectRecords<PickPoint>(s); }},
    {"reference point", [](FileObj& s) { ObjectRecords<RefPoint>(s); }},
    {"info point", InfoPointRecords},
    {"board layer", LayerRecords},
    {"layers section", LayersSectionRecords},
    {"room", RoomRecords},
    {"net class", NetClassRecords},
    {"odb++ settings", OdbSettingsRecords},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // Called for its effect: the readers rely on the current design and port that the first call
    // sets.
    TheBoard();
    static const int16_t kBlockSizes[] = {256, 4096};
    const uint8_t how = data[0];
    // One byte sets two things: its remainder picks the reader and bit 4 the block size. For
    // example, 57 % 29 is 28, the last row, and (57 >> 4) & 1 is 1, which gives blocks of 4096.
    const Reader& reader = kReaders[how % std::size(kReaders)];
    // With an input of one byte the stream is empty, and its first ReadBlock returns false.
    BytesStream stream(data + 1, size - 1);
    stream.SetBuffers(4096, kBlockSizes[(how >> 4) & 1]);
    reader.read(stream);
    return 0;
}
