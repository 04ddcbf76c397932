// The nets of an older schematic database: each net record becomes a net of the schematic with
// its wires, its attributes and, for each name label, a port on the nearest suitable wire.
#define ZASSERT_SOURCE "Sch/SchWrafh"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Wire.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/SchWrafhPorts.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/interchange/WrafObj3.h"
#include "cmn/nets/Net.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kNetNameTooLong = 15933;
constexpr uint32_t kNameCut = 5452;
constexpr uint32_t kRecordLeftOut = 15913;
constexpr uint32_t kObjectLeftOut = 15908;

// What a step of the conversion answers besides 0.
constexpr int32_t kStepFailed = 1;
constexpr int32_t kNetNotMade = 2;
constexpr int32_t kStepCancelled = 3;

// The database holds net names of up to 31 characters; the schematic keeps 30.
constexpr size_t kMaxDatabaseNetName = 31;
constexpr size_t kMaxNetName = Net::kMaxName;
constexpr size_t kMaxAttrName = 256;
constexpr int32_t kFullScale = 100;
constexpr const char* kWireStyleName = "(WireStyle)";

bool Cancelled(CancelDlg* dialog) {
    if (dialog == nullptr) {
        return false;
    }
    dialog->IsCancelled();
    return dialog->Cancelled();
}

// value * scale / 100, truncated; none beyond 32 bits.
std::optional<int32_t> Percent(std::optional<int32_t> value, int32_t scale) {
    if (!value) {
        return std::nullopt;
    }
    const int64_t scaled = int64_t{*value} * scale / kFullScale;
    if (scaled < -INT32_MAX || scaled > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(scaled);
}

std::optional<AppPoint> Converted(const WrafReader& reader, const WrafPoint& point, int32_t scale) {
    const std::optional<int32_t> x = Percent(reader.ScaleValue(point.x), scale);
    const std::optional<int32_t> y = Percent(reader.ScaleValue(point.y), scale);
    if (!x || !y) {
        return std::nullopt;
    }
    return AppPoint(*x, *y);
}

// A new net of the name under the manager's first free index, entered in the manager; none
// when the index, the name or the entry is refused.
Net* AddNamedNet(SchNetMgr& nets, const std::string& name) {
    const int32_t free = nets.FindFreeIndex();
    if (free < 1 || free > INT16_MAX) {
        return nullptr;
    }
    std::unique_ptr<Net> net(nets.NewNet(static_cast<int16_t>(free)));
    if (net == nullptr || !net->SetName(name.c_str()) || !nets.Add(net.get())) {
        return nullptr;
    }
    return net.release();
}

// The reach of a label beyond the port distance: the larger side of the net name written in
// the design's wire label style.
int64_t NameExtent(SchDesign& design, const std::string& name) {
    StyleObj* style = design.GetTextStyles().FindByNameNoCase(kWireStyleName);
    if (style == nullptr) {
        return 0;
    }
    MorvelText probe(style->GetIndex());
    probe.SetText(name.c_str());
    const AppRect& box = probe.GetBounds();
    const int64_t width = int64_t{box.right} - box.left;
    const int64_t height = int64_t{box.top} - box.bottom;
    return std::max<int64_t>({width, height, 0});
}

}  // namespace

std::unique_ptr<Wire> SchMdIn::NextWireSegment(const Wraf_W& wire, int32_t scale,
                                               SchMdSegmentCursor& cursor) {
    const size_t k = cursor.next < 0 ? 0 : static_cast<size_t>(cursor.next);
    if (k + 1 >= wire.points.size()) {
        cursor.next = 0;
        return nullptr;
    }
    const std::optional<AppPoint> from = Converted(*this, wire.points[k], scale);
    const std::optional<AppPoint> to = Converted(*this, wire.points[k + 1], scale);
    const std::optional<int32_t> width = Percent(ScaleValue(wire.width), scale);
    if (!from || !to || !width) {
        cursor.next = 0;
        return nullptr;
    }
    ++cursor.next;
    // Shown as named: wires of the net cut off from the rest still keep the net's name.
    constexpr uint8_t kNamed = 1;
    return std::unique_ptr<Wire>(
        Wire::WireFromPoints(ObjKind::kWire, *from, *to, kNamed, *width > 0 ? *width : 0));
}

int32_t SchMdIn::ConvertNets() {
    if (Cancelled(cancelDialog)) {
        return kStepCancelled;
    }
    if (source == nullptr) {
        ZASSERT_FAILED();
        return kStepFailed;
    }
    // The names are walked once: the check of every name comes before any net is made.
    std::vector<std::string> names;
    bool tooLong = false;
    std::string name;
    int32_t walk = source->FirstNetName(name);
    for (; walk == 0; walk = source->NextNetName(name)) {
        if (name.size() > kMaxDatabaseNetName) {
            Message(kNetNameTooLong, {name.c_str()});
            tooLong = true;
        }
        names.push_back(name);
    }
    if (tooLong) {
        return kStepFailed;
    }
    if (Cancelled(cancelDialog)) {
        return kStepCancelled;
    }
    for (const std::string& each : names) {
        ConvertNet(each);
    }
    return walk == MdSource::kStorageError ? kStepFailed : 0;
}

namespace {

// One net record's conversion: the net, its wires and labels, its attributes, its ports.
class NetConversion {
public:
    NetConversion(SchMdIn& reader, Net& net, std::string name)
        : reader_(reader),
          net_(net),
          name_(std::move(name)),
          sheet_(static_cast<int16_t>(reader.CurrentSheetNumber())) {}

    int32_t Items(const Wraf_DG* graphics);
    int32_t Attributes(const Wraf_ATR* attributes);
    void Ports();

private:
    void AddWire(const Wraf_W& wire);
    void AddAttribute(const Wraf_Iat& item);
    void AddPort(const SchLabelPortPlace& place, int32_t textStyle);

    SchMdIn& reader_;
    Net& net_;
    std::string name_;
    int16_t sheet_;
    // The wire segments in the order the ports try them: horizontal ones at the front, the
    // latest first, the others behind in reading order.
    std::deque<SchLabelWire> trial_;
    std::vector<const Wraf_Nn*> labels_;
};

int32_t NetConversion::Items(const Wraf_DG* graphics) {
    if (graphics == nullptr) {
        return 0;
    }
    for (const WrafChild<Wraf_Obj>& item : graphics->items) {
        if (item == nullptr) {
            ZASSERT_FAILED();
            return kStepFailed;
        }
        if (!reader_.IsLayerUsed(item->layer)) {
            continue;
        }
        if (item->keywordId == WrafKeyword::V) {
            continue;
        }
        if (const auto* label = dynamic_cast<const Wraf_Nn*>(item.get())) {
            labels_.push_back(label);
        } else if (const auto* wire = dynamic_cast<const Wraf_W*>(item.get())) {
            AddWire(*wire);
        } else {
            reader_.Message(kRecordLeftOut, {});
        }
    }
    return 0;
}

void NetConversion::AddWire(const Wraf_W& wire) {
    SchMdSegmentCursor cursor;
    while (std::unique_ptr<Wire> segment = reader_.NextWireSegment(wire, kFullScale, cursor)) {
        segment->SetNetIndex(net_.GetIndex());
        segment->SetLayer(sheet_);
        segment->UpdateBounds();
        const SchLabelWire ends{segment->StartPoint(), segment->EndPoint()};
        if (ends.first.y == ends.second.y) {
            trial_.push_front(ends);
        } else {
            trial_.push_back(ends);
        }
        reader_.pendingObjects.push_back(std::move(segment));
    }
}

int32_t NetConversion::Attributes(const Wraf_ATR* attributes) {
    if (attributes == nullptr) {
        return 0;
    }
    for (const WrafChild<Wraf_Obj>& item : attributes->settings) {
        if (item == nullptr) {
            ZASSERT_FAILED();
            return kStepFailed;
        }
        const int32_t kind = item->keywordId;
        if (kind != WrafKeyword::Ns && kind != WrafKeyword::Rats && kind != WrafKeyword::Un) {
            reader_.Message(kRecordLeftOut, {});
        }
    }
    for (const WrafChild<Wraf_Obj>& item : attributes->attributes) {
        if (item == nullptr) {
            ZASSERT_FAILED();
            return kStepFailed;
        }
        const auto* attribute = dynamic_cast<const Wraf_Iat*>(item.get());
        if (item->keywordId != WrafKeyword::Nat || attribute == nullptr) {
            reader_.Message(kRecordLeftOut, {});
            continue;
        }
        AddAttribute(*attribute);
    }
    return 0;
}

void NetConversion::AddAttribute(const Wraf_Iat& item) {
    char name[kMaxAttrName + 1] = {};
    std::strncpy(name, item.name.c_str(), kMaxAttrName);
    WrafReader::StandardAttrName(name, sizeof name);
    // The style an attribute made without one has.
    static const int32_t kPlainStyle = Attr().GetStyleIndex();
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    if (!SchMdIn::NameStyledAttr(*attr, name, item.value, kPlainStyle)) {
        reader_.Message(kRecordLeftOut, {});
        return;
    }
    // Net attributes of the database were never drawn.
    attr->SetVisibility(0);
    net_.GetAttrs().Add(attr.release());
}

void NetConversion::Ports() {
    if (labels_.empty() || trial_.empty()) {
        return;
    }
    const int64_t limit = NameExtent(reader_.design, name_) + reader_.portDistance;
    const SchLabelWireIndex wires(std::vector<SchLabelWire>(trial_.begin(), trial_.end()), limit);
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
        const Wraf_Nn& label = **it;
        const std::optional<int32_t> height = reader_.ScaleValue(label.settings.size);
        if (!height) {
            continue;
        }
        const int32_t textStyle = reader_.TextStyleFor(*height);
        for (const WrafPoint& anchor : label.points) {
            const std::optional<AppPoint> at = Converted(reader_, anchor, kFullScale);
            if (!at) {
                continue;
            }
            if (auto place = wires.Find(label.settings.justification, *at)) {
                AddPort(*place, textStyle);
            }
        }
    }
}

void NetConversion::AddPort(const SchLabelPortPlace& place, int32_t textStyle) {
    // Without a style of the label's height, the design's port style.
    const int32_t style = textStyle > 0 ? textStyle : MorvelText::kNoStyle;
    const int32_t netIndex = net_.GetIndex();
    auto port = std::make_unique<SchPort>(netIndex, place.type, style, SchPort::kShortPins);
    if (!port->UpdateNameText(name_.c_str(), style)) {
        reader_.Message(kObjectLeftOut, {});
        return;
    }
    // The port moves without its net, so that nothing follows it; then it takes the net again.
    port->SetNetAll(0);
    const AppPoint from = port->GetLocation();
    port->Translate(AppPoint(place.at.x - from.x, place.at.y - from.y), 0);
    if (place.rotation != 0) {
        port->Rotate(place.rotation, &place.at, 0);
    }
    port->SetNetAll(netIndex);
    port->SetLayer(sheet_);
    SchNetMgr* nets = reader_.design.GetSchNetMgr();
    if (nets == nullptr || !nets->AddObject(port.get(), false, true)) {
        reader_.Message(kObjectLeftOut, {});
        return;
    }
    port.release();
}

}  // namespace

int32_t SchMdIn::ConvertNet(const std::string& name) {
    if (Cancelled(cancelDialog)) {
        return kStepCancelled;
    }
    Wraf_N record;
    if (source == nullptr || source->ReadNet(name, record) != 0) {
        Message(kRecordLeftOut, {});
        return kStepFailed;
    }
    std::string netName = record.name;
    if (netName.size() > kMaxNetName) {
        Message(kNameCut, {netName.c_str(), static_cast<int32_t>(kMaxNetName)});
        netName.resize(kMaxNetName);
    }
    SchNetMgr* nets = design.GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        Message(kRecordLeftOut, {});
        return kNetNotMade;
    }
    Net* net = nets->FindNet(netName.c_str());
    if (net == nullptr) {
        net = AddNamedNet(*nets, netName);
    }
    if (net == nullptr) {
        Message(kRecordLeftOut, {});
        return kNetNotMade;
    }
    NetConversion conversion(*this, *net, netName);
    int32_t result = conversion.Items(record.graphics.get());
    if (result == 0) {
        result = conversion.Attributes(record.attributes.get());
    }
    conversion.Ports();
    return result;
}
