// Writing the selection as an object stream: onto the program's clipboard with a picture of
// it beside the records, and as a picture file. The stream carries, before the objects, the
// text styles, components, nets and bus nets the objects refer to by number.
#define ZASSERT_SOURCE "Sch/SchObjectStream"
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/document/SchObjectStream.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/MetaPort.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

namespace {

using schstream::HasId;
using schstream::MarkId;
using schstream::MarkedIds;

// A window that lends no device context: the picture port records into its own.
class NoWindow : public PortWindow {
public:
    plat::Dc* AcquireDc() override { return nullptr; }
    bool ReleaseDc(plat::Dc*) override { return false; }
};

// The styles the receiving design always has of its own (the default and the three attribute
// styles) stay behind.
bool StyleTravels(int32_t index) {
    return index == 1 || index >= 5;
}

// The copy list: the selection in its order, a symbol replaced by a copy the list owns.
struct CopyList {
    std::vector<DrawObj*> entries;
    std::vector<std::unique_ptr<Symbol>> copies;
};

// For the clipboard a copied symbol loses its cross references and a sheet connector its
// value; a picture file keeps them.
bool BuildCopyList(SchDesign& design, const std::vector<DrawObj*>& selection, bool forClipboard,
                   CopyList& list) {
    list.entries.reserve(selection.size());
    for (DrawObj* obj : selection) {
        if (obj->GetKind() != ObjKind::kSymbol) {
            list.entries.push_back(obj);
            continue;
        }
        std::unique_ptr<Symbol> copy = design.CloneSymbolForCopy(*static_cast<Symbol*>(obj));
        if (copy == nullptr) {
            return false;
        }
        if (forClipboard) {
            copy->RemoveCrossReferences();
            if (copy->GetComponentType() == Symbol::kSheetConnector) {
                copy->SetValue("");
            }
        }
        list.entries.push_back(copy.get());
        list.copies.push_back(std::move(copy));
    }
    return true;
}

// A selected object is drawn in its normal colours.
void DrawUnselected(DrawObj& obj) {
    const bool selected = obj.IsSelected();
    if (selected) {
        obj.SetSelected(false);
    }
    obj.Draw(0, 0);
    if (selected) {
        obj.SetSelected(true);
    }
}

// In the enhanced picture an arc is one open polyline with a point every pi * 25400 / r
// radians, in the arc layer's colour; an arc without a radius is the point of its centre.
void DrawArcAsPolyline(APort& port, const MorvelArc& arc) {
    const int32_t radius = arc.GetAppArc().GetRadius();
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    const plat::Colour colour = display != nullptr ? display->GetLayerColor(arc.GetLayer(), 2) : 0;
    if (radius <= 0) {
        port.SetPixelAt(arc.GetAppArc().centre, colour);
        return;
    }
    AppPoly points;
    if (!arc.AppendToPolygon(points, M_PI * 25400.0 / radius) || points.GetCount() < 2) {
        return;
    }
    std::vector<plat::DevPoint> device;
    device.reserve(static_cast<size_t>(points.GetCount()));
    for (int32_t i = 0; i < points.GetCount(); ++i) {
        AppPoint p = points[i];
        if (!port.WorldToDevice(p)) {
            return;
        }
        device.push_back(plat::DevPoint{p.x, p.y});
    }
    int32_t oldStyle = 0;
    int32_t oldWidth = 0;
    plat::Colour oldColour = 0;
    port.GetCurrentPen(&oldStyle, &oldWidth, &oldColour);
    port.SelectPen(0, arc.GetWidth(), colour);
    port.DevicePolyline(port.GetDc(), device.data(), static_cast<int32_t>(device.size()));
    port.SelectPen(oldStyle, oldWidth, oldColour);
}

void DrawIntoPicture(APort& port, DrawObj& obj) {
    if (obj.GetKind() == ObjKind::kArc) {
        DrawArcAsPolyline(port, static_cast<MorvelArc&>(obj));
    } else {
        DrawUnselected(obj);
    }
}

// The picture port over the extent, taking over the current port's mapping; it is current
// while it lives.
class PicturePort {
public:
    explicit PicturePort(const AppRect& extent) : port_(&window_, true), previous_(CurrentPort) {
        if (previous_ != nullptr) {
            previous_->CopyMapping(port_);
        }
        port_.pictureRect = extent;
        port_.SetWorldWindow(extent.left, extent.bottom, extent.right, extent.top, false);
        CurrentPort = &port_;
        began_ = port_.BeginDraw();
        framed_ = began_ && port_.SetPictureArea(extent);
    }
    ~PicturePort() {
        End();
        CurrentPort = previous_;
    }
    PicturePort(const PicturePort&) = delete;
    PicturePort& operator=(const PicturePort&) = delete;

    bool IsReady() const { return began_ && framed_; }
    APort& Port() { return port_; }
    // The finished picture; empty when the recording failed.
    std::vector<uint8_t> Finish() {
        End();
        return port_.HasEnhMetaFile() ? port_.TakeEnhMetaFile() : std::vector<uint8_t>();
    }

private:
    void End() {
        if (began_) {
            port_.EndDraw();
            began_ = false;
        }
    }

    NoWindow window_;
    MetaPort port_;
    APort* previous_;
    bool began_ = false;
    bool framed_ = false;
};

// The wait cursor for the length of a scope.
class WaitCursorScope {
public:
    WaitCursorScope() { BeginWaitCursor(); }
    ~WaitCursorScope() { EndWaitCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// The netlist whose members a stream part names; null, an inconsistency, without it or a
// stream.
SchNetMgr* NetsToWrite(SchDesign& design, FileObj* stream) {
    SchNetMgr* nets = design.GetSchNetMgr();
    if (stream == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return nets;
}

std::vector<DrawObj*> SelectionOf(SchDesign& design) {
    std::vector<DrawObj*> selection;
    GetDesignHooks().GetSelection(design.selectTool, selection);
    return selection;
}

bool WriteTravellingStyles(SchDesign& design, FileObj* stream) {
    StyleMgr& styles = design.GetTextStyles();
    for (int32_t i = 0; i < styles.GetCount(); ++i) {
        SetObj* style = styles.GetByIndex(static_cast<uint16_t>(i));
        if (style != nullptr && StyleTravels(i) && !style->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

}  // namespace

std::unique_ptr<Symbol> SchDesign::CloneSymbolForCopy(const Symbol& symbol) {
    std::unique_ptr<Symbol> copy(static_cast<Symbol*>(symbol.Clone()));
    if (copy == nullptr || copy->Pins().empty()) {
        return copy;
    }
    Sheet* sheet = sheetMgr_ != nullptr ? sheetMgr_->GetSheet(symbol.GetLayer()) : nullptr;
    Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
    if (index == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    static const int32_t kKinds[] = {ObjKind::kSymbol, ObjKind::kWire, 0};
    for (Pin* pin : copy->Pins()) {
        if (pin->GetNetIndex() <= 0) {
            continue;
        }
        const AppPoint end = pin->GetEndPoint();
        bool keeps = false;
        LocIter it(index);
        for (DrawObj* obj = it.StartAtPoint(end, kKinds); obj != nullptr && !keeps;
             obj = it.Next()) {
            if (!obj->IsSelected()) {
                continue;
            }
            if (obj->GetKind() == ObjKind::kWire) {
                keeps = true;
            } else if (obj != &symbol) {
                for (const Pin* other : static_cast<Symbol*>(obj)->Pins()) {
                    keeps = keeps || other->ContainsPoint(end);
                }
            }
        }
        if (!keeps) {
            pin->SetNetIndex(0);
        }
    }
    return copy;
}

bool SchDesign::WriteUsedComponents(FileObj* stream, const std::vector<DrawObj*>* objects) {
    SchNetMgr* nets = NetsToWrite(*this, stream);
    if (nets == nullptr) {
        return false;
    }
    BitArray used(0);
    auto mark = [&](const DrawObj* obj) {
        if (obj->GetKind() != ObjKind::kSymbol) {
            return;
        }
        const int32_t id = static_cast<const Symbol*>(obj)->GetComponentId();
        if (id == 0) {
            ZASSERT_FAILED();
        }
        MarkId(used, id);
    };
    if (objects != nullptr) {
        for (const DrawObj* obj : *objects) {
            mark(obj);
        }
    } else if (sheetMgr_ != nullptr) {
        static const int32_t kSymbols[] = {ObjKind::kSymbol, 0};
        for (Layer* layer : sheetMgr_->GetLayers()) {
            if (layer == nullptr || layer->GetLocator() == nullptr) {
                continue;
            }
            LocIter it(layer->GetLocator());
            for (DrawObj* obj = it.StartAll(kSymbols); obj != nullptr; obj = it.Next()) {
                mark(obj);
            }
        }
    }
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr;
         c = nets->NextComponent(nullptr)) {
        if (HasId(used, c->GetIndex()) && !c->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool SchDesign::WriteUsedNets(FileObj* stream, const std::vector<DrawObj*>& objects) {
    SchNetMgr* nets = NetsToWrite(*this, stream);
    if (nets == nullptr) {
        return false;
    }
    BitArray used(0);
    for (const DrawObj* obj : objects) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kPin) {
            continue;
        }
        if (obj->GetNetIndex() >= 1 && kind != ObjKind::kBus) {
            MarkId(used, obj->GetNetIndex());
        }
        if (kind == ObjKind::kSymbol) {
            schstream::MarkSymbolNets(*nets, *static_cast<const Symbol*>(obj), used);
        }
    }
    for (int32_t id : MarkedIds(used)) {
        Net* net = nets->GetNet(id);
        if (net == nullptr) {
            continue;
        }
        if (!net->SetObj::Write(stream) || !net->GetAttrs().Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool SchDesign::WriteUsedBusNets(FileObj* stream, const std::vector<DrawObj*>& objects) {
    SchNetMgr* nets = NetsToWrite(*this, stream);
    if (nets == nullptr) {
        return false;
    }
    BitArray used(0);
    for (const DrawObj* obj : objects) {
        if (obj->GetKind() == ObjKind::kBus && obj->GetNetIndex() >= 1) {
            MarkId(used, obj->GetNetIndex());
        }
    }
    for (int32_t id : MarkedIds(used)) {
        BusNet* busNet = nets->GetBusNetById(id);
        if (busNet != nullptr && !busNet->SetObj::Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool SchDesign::CopySelectionToClipboard(const AppPoint& origin, const AppRect& extent) {
    if (selectTool == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::vector<DrawObj*> selection = SelectionOf(*this);
    if (selection.empty()) {
        return false;
    }
    Clipboard* clipboard = TheClipboard();
    if (clipboard == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!clipboard->Open(nullptr, FileObj::kWrite)) {
        return false;
    }
    WaitCursorScope wait;
    CopyList list;
    bool ok = BuildCopyList(*this, selection, true, list) &&
              WriteTravellingStyles(*this, clipboard) &&
              WriteUsedComponents(clipboard, &list.entries) &&
              WriteUsedNets(clipboard, list.entries) && WriteUsedBusNets(clipboard, list.entries) &&
              origin.Write(clipboard) && extent.Write(clipboard);
    std::vector<uint8_t> picture;
    if (ok) {
        // Only the enhanced picture is recorded: the platform has no writer of the older
        // picture format, nor a clipboard format for it.
        PicturePort enhanced(extent);
        for (DrawObj* entry : list.entries) {
            if (!entry->Write(clipboard)) {
                ok = false;
                break;
            }
            if (enhanced.IsReady()) {
                DrawIntoPicture(enhanced.Port(), *entry);
            }
        }
        picture = enhanced.Finish();
    }
    ok = ok && clipboard->WriteEndRecord();
    if (!ok) {
        // A stream that failed is not placed: the clipboard keeps what it held.
        clipboard->Discard();
        return false;
    }
    if (!picture.empty()) {
        clipboard->AttachEnhMetafile(std::move(picture));
    }
    return clipboard->Close();
}

bool SchDesign::WriteSelectionMetafile(const char* path, const AppRect& extent) {
    if (path == nullptr || selectTool == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::vector<DrawObj*> selection = SelectionOf(*this);
    if (selection.empty()) {
        return false;
    }
    std::vector<uint8_t> picture;
    {
        PicturePort port(extent);
        if (!port.IsReady()) {
            return false;
        }
        WaitCursorScope wait;
        CopyList list;
        if (!BuildCopyList(*this, selection, false, list)) {
            return false;
        }
        for (DrawObj* entry : list.entries) {
            DrawUnselected(*entry);
        }
        picture = port.Finish();
    }
    if (picture.empty()) {
        return false;
    }
    // The answer says whether the picture reached the file.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "wb"), &std::fclose);
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(picture.data(), 1, picture.size(), file.get()) ==
                         picture.size();
    return std::fclose(file.release()) == 0 && written;
}
