// The in-memory schematic: styles, sheets, components, symbols and nets.
#include "bench/generators/SchematicModel.h"

#include <algorithm>

#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectRecords.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace schgen {
namespace {


// The sheets as the layers of a layer manager, each with its index over the workspace.
class SheetLayers : public LayerMgr {
public:
    // The area has to be known before the first Add, since each sheet's index is created over it.
    explicit SheetLayers(const AppRect& area) {
        workspace = area;
        layersReady = true;
    }
    Layer* Add(int16_t number) {
        auto* layer = new Layer(number, 0);
        // A layer whose index cannot be made is dropped at once, so every layer in the list has an
        // index.
        if (!layer->CreateIndex(workspace)) {
            delete layer;
            return nullptr;
        }
        layers.push_back(layer);
        return layer;
    }
};

TextStyle* MakeStyle(int16_t index, const char* name, const char* description, int32_t heightMil,
                     int32_t strokeMil) {
    // Height and stroke come in mils and are converted here. The caller owns the style returned;
    // null means that the font or the style refused its values.
    Morvel3Font font;
    if (!font.Select("QUALITY", 3, heightMil * kMil, strokeMil * kMil, 400, 0)) {
        return nullptr;
    }
    auto style = std::make_unique<TextStyle>(index);
    if (!style->Set(name, description, nullptr, &font, false, false)) {
        return nullptr;
    }
    return style.release();
}

// Every member of the net out of it, its placeholder nodes deleted.
void EmptyNet(Net& net) {
    // The head is taken out until the net is empty. Whether it is a placeholder is read before the
    // removal, and only placeholders are deleted: the other members are drawn objects that belong
    // to the sheets. If a removal is refused the loop gives up, since the same head would come
    // back forever.
    while (DrawObj* node = net.GetHead()) {
        const bool placeholder = node->GetKind() == ObjKind::kDrawObj;
        if (!(node->IsNetNode() ? net.RemoveNode(node) : net.RemoveObject(node))) {
            ZASSERT_FAILED();
            return;
        }
        if (placeholder) {
            delete node;
        }
    }
}

}  // namespace

SchematicModel::SchematicModel(int32_t width, int32_t height)
    : layers_(std::make_unique<SheetLayers>(AppRect(AppRect::kCorners, 0, 0, width, height))) {
    workspaceWidth = width;
    workspaceHeight = height;
    // A borrowed pointer to the manager that layers_ owns. attrMgr, netClassMgr and titleSheet
    // work the same way, and the destructor clears all four.
    layerMgr = layers_.get();
}

SchematicModel::~SchematicModel() {
    // Nets go first, while the objects they list still exist; the removed objects and then the
    // sheets' contents are deleted only after that. The borrowed pointers are cleared before their
    // owners go, so nothing that runs later finds a dangling one.
    for (auto& [id, net] : nets_) {
        EmptyNet(*net);
    }
    removed_.clear();
    layerMgr = nullptr;
    attrMgr = nullptr;
    netClassMgr = nullptr;
    titleSheet = nullptr;
    // The sheets' indexes delete what lies on them.
    layers_.reset();
}

void SchematicModel::SetTitleSheet(std::unique_ptr<TitleSheet> sheet) {
    ownTitleSheet_ = std::move(sheet);
    // The borrowed pointer has to follow each change of owner; passing null clears both.
    titleSheet = ownTitleSheet_.get();
}

AttrMgr& SchematicModel::DesignAttributes() {
    // Made on first use, and attrMgr is set only then, so merely asking for the design's
    // attributes gives the design a manager.
    if (designAttributes_ == nullptr) {
        designAttributes_ = std::make_unique<AttrMgr>();
        attrMgr = designAttributes_.get();
    }
    return *designAttributes_;
}

bool SchematicModel::CreateSchematicStyles() {
    TextStyle* main = MakeStyle(0, LoadResString(2171).c_str(), "Default text style", 60, 9);
    TextStyle* fallback = MakeStyle(0, "(DefAuLT)", "DefAuLT text style", 60, 9);
    // Each table gets its own style 0 as the default. The two need separate objects, since each
    // table is handed its style by raw pointer.
    if (main == nullptr || fallback == nullptr || !textStyles.InitWithDefault(main) ||
        !fallbackStyles.InitWithDefault(fallback)) {
        return false;
    }
    struct Row {
        int16_t index;
        const char* name;
        const char* description;
        int32_t height;
        int32_t stroke;
    };
    const Row rows[] = {{1, "(PinStyle)", "Pin Attribute style", 91, 9},
                        {2, "(PartStyle)", "Part Attribute style", 137, 14},
                        {3, "(WireStyle)", "Wire Attribute style", 60, 9},
                        {4, "(PortStyle)", "Port Name style", 60, 9}};
    for (const Row& r : rows) {
        StyleObj* style = MakeStyle(r.index, r.name, r.description, r.height, r.stroke);
        // The number is checked after adding because a table that filed the style under another
        // number would break references made by index; this counts as failure.
        if (style == nullptr || !textStyles.AddStyle(style) || style->GetIndex() != r.index) {
            return false;
        }
    }
    // Every schematic holds the TrueType style a new design is given.
    return AddDefaultTrueTypeStyle();
}

bool SchematicModel::TakeTextStyle(TextStyle* style) {
    if (style == nullptr) {
        return false;
    }
    // The first style taken becomes the default of the table, whatever its index, and the fallback
    // table gets its own default at the same moment. Later styles are only added, so the order in
    // which styles are read matters.
    if (textStyles.GetCount() == 0) {
        TextStyle* fallback = MakeStyle(0, "(DefAuLT)", "DefAuLT text style", 60, 9);
        if (fallback == nullptr || !fallbackStyles.InitWithDefault(fallback)) {
            delete fallback;
            return false;
        }
        return textStyles.InitWithDefault(style);
    }
    StyleObj* added = style;
    return textStyles.AddStyle(added);
}

// --- sheets ---

SchematicModel::SheetEntry* SchematicModel::FindSheet(int16_t number) {
    // AddSheet keeps the numbers unique and within 0 to 999, so this walks 1000 entries at most.
    for (SheetEntry& s : sheets_) {
        if (s.number == number) {
            return &s;
        }
    }
    return nullptr;
}

NetClassMgr& SchematicModel::NetClasses() {
    // As with the attributes, the manager is created and published in netClassMgr on the first
    // call.
    if (ownClasses_ == nullptr) {
        ownClasses_ = std::make_unique<NetClassMgr>();
        netClassMgr = ownClasses_.get();
    }
    return *ownClasses_;
}

SchematicModel::SheetEntry* SchematicModel::AddSheet(int16_t number, const std::string& name) {
    if (number < 0 || number > 999) {
        return nullptr;
    }
    // An existing sheet is returned as it is: the name passed in is ignored, and the sheet is not
    // renamed.
    if (SheetEntry* existing = FindSheet(number)) {
        return existing;
    }
    // The layer is made before the entry, so a sheet in the list has a layer with an index, which
    // SheetIndex and MarkConnections rely on.
    Layer* layer = static_cast<SheetLayers&>(*layers_).Add(number);
    if (layer == nullptr) {
        return nullptr;
    }
    sheets_.push_back({number, name, layer});
    return &sheets_.back();
}

TitleSheet* SchematicModel::SheetTitleSheet(int16_t number) {
    const SheetEntry* s = FindSheet(number);
    return s != nullptr && s->layer != nullptr ? s->layer->GetTitleSheet() : nullptr;
}

bool SchematicModel::HasSheet(int16_t number) {
    return FindSheet(number) != nullptr;
}

std::string SchematicModel::SheetName(int16_t number) {
    const SheetEntry* s = FindSheet(number);
    // An unknown sheet and an unnamed one both give an empty string; HasSheet tells them apart.
    return s != nullptr ? s->name : std::string();
}

Locator* SchematicModel::SheetIndex(int16_t number) {
    const SheetEntry* s = FindSheet(number);
    // Null for an unknown sheet, which is how AddObject and RemoveObject come to refuse an object
    // with such a layer.
    return s != nullptr ? s->layer->GetLocator() : nullptr;
}

AppRect SchematicModel::DrawingArea() {
    return AppRect(AppRect::kCorners, 0, 0, workspaceWidth, workspaceHeight);
}

const RecordFactory* SchematicModel::GetRecordFactory() const {
    return &SchObjectRecordFactory();
}

// --- nets ---

Net* SchematicModel::AddNet(int32_t netId, const char* name) {
    // Ids run from 1 to 32767, because a net keeps its index as int16_t and 0 stands for no net.
    // An id in use is refused.
    if (netId < 1 || netId > INT16_MAX || nets_.count(netId) != 0) {
        return nullptr;
    }
    auto net = std::make_unique<Net>(static_cast<int16_t>(netId));
    // A refused name frees the net here, before anything is stored, so the id stays free.
    if (!net->SetName(name)) {
        return nullptr;
    }
    Net* made = net.get();
    nets_[netId] = std::move(net);
    IndexNet(made);
    return made;
}

void SchematicModel::IndexNet(Net* net) {
    const auto id = static_cast<size_t>(net->GetIndex());
    // A flat table beside nets_ that lets FindNet look up by position. Net 5 in an empty table
    // makes six slots, 0 to 4 null. Whatever stores a net in nets_ must call this too, or FindNet
    // will not see it.
    if (netById_.size() <= id) {
        netById_.resize(id + 1, nullptr);
    }
    netById_[id] = net;
}

bool SchematicModel::TakeNet(std::unique_ptr<Net> net) {
    // The net belongs to this call either way: a refused one is destroyed with the parameter.
    if (net == nullptr || net->GetIndex() < 1 || nets_.count(net->GetIndex()) != 0) {
        return false;
    }
    const int32_t id = net->GetIndex();
    // The id and the raw pointer are read before the move below, which leaves net empty.
    IndexNet(net.get());
    nets_[id] = std::move(net);
    return true;
}

Net* SchematicModel::FindNet(int32_t netId) {
    // Zero, negative ids, ids past the table and gaps in it all give null.
    return netId > 0 && static_cast<size_t>(netId) < netById_.size() ? netById_[netId] : nullptr;
}

int32_t SchematicModel::FindNetByName(const char* name) {
    for (const auto& [id, net] : nets_) {
        // A null name is compared as an empty one. The result 0 means not found, as no net can
        // have that id.
        if (net->GetNameString() == (name != nullptr ? name : "")) {
            return id;
        }
    }
    return 0;
}

void SchematicModel::ListNets(std::vector<Net*>& out) {
    // Appends to the list without clearing it.
    for (const auto& [id, net] : nets_) {
        out.push_back(net.get());
    }
}

int32_t SchematicModel::FindFreeNetIndex() {
    int32_t id = 1;
    // Relies on the nets running in ascending id order, so the first mismatch is the lowest gap:
    // with 1, 2 and 4 taken, id reaches 3, meets 4 and stops. When all 32767 are in use the result
    // is 0.
    for (const auto& [taken, net] : nets_) {
        if (taken != id) {
            break;
        }
        ++id;
    }
    return id <= INT16_MAX ? id : 0;
}

bool SchematicModel::GetBusNetName(int32_t busNetId, std::string& name) {
    // The caller's name is left untouched when the bus net is not found.
    for (const BusNetEntry& b : busNets_) {
        if (b.index == busNetId) {
            name = b.name;
            return true;
        }
    }
    return false;
}

int32_t SchematicModel::FindBusNetByName(const char* name) {
    for (const BusNetEntry& b : busNets_) {
        if (b.name == (name != nullptr ? name : "")) {
            return b.index;
        }
    }
    return 0;
}

int32_t SchematicModel::NextBusNetNumber() {
    // One past the highest number, without filling gaps: bus nets 1 and 5 give 6. Once 32767 is in
    // use the result is 0, which AddBusNet refuses.
    int32_t next = 1;
    for (const BusNetEntry& b : busNets_) {
        next = std::max(next, b.index + 1);
    }
    return next <= INT16_MAX ? next : 0;
}

bool SchematicModel::AddBusNet(int32_t busNetId, const char* name) {
    std::string ignored;
    // GetBusNetName serves only as the test for a number in use; the text it gives is dropped.
    if (busNetId < 1 || busNetId > INT16_MAX || GetBusNetName(busNetId, ignored)) {
        return false;
    }
    busNets_.push_back({static_cast<int16_t>(busNetId), name != nullptr ? name : ""});
    return true;
}

void SchematicModel::AddPowerPinNodes() {
    for (const auto& [id, component] : components_) {
        for (int32_t i = 0; i < component->GetPinCount(); ++i) {
            const CmpPin* pin = component->GetPin(i);
            if (pin == nullptr || !CmpInst::IsHiddenPowerPin(*pin) || pin->GetDesignator() == nullptr) {
                continue;
            }
            // For a hidden power pin the symbol pin number is read as the id of the net it joins.
            // The nets and components must be in the model by now: a pin whose net is not found is
            // passed over silently.
            if (Net* net = FindNet(pin->symbolPinNumber)) {
                net->AddTempNode(component->GetNameString().c_str(), pin->GetDesignator());
            }
        }
    }
}

namespace {

// A point of a net on a sheet.
uint64_t PointKey(int32_t net, const AppPoint& p) {
    // The casts to uint32_t keep a negative coordinate from spreading its sign over the upper half
    // of the key. The multiplication between the steps makes the order count, so x and y swapped
    // do not simply give the same key.
    uint64_t h = static_cast<uint32_t>(net);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.x);
    return h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.y);
}

}  // namespace

void SchematicModel::MarkConnections() {
    struct Point {
        uint64_t key;
        uint32_t slot;
    };
    // Each sheet is worked through by itself, so points with equal coordinates on two sheets never
    // count as meeting.
    for (const SheetEntry& sheet : sheets_) {
        std::vector<DrawObj*> objects;
        const Locator* index = sheet.layer->GetLocator();
        index->GetTree().ForEachObject([&](DrawObj* obj) { objects.push_back(obj); });
        // The index keeps its objects in a tree and in a side list; without the second, some wires
        // and pins would be missed.
        objects.insert(objects.end(), index->GetSideList().begin(), index->GetSideList().end());
        // Every member's points as keys, sorted: how many meet at a point is the length of its
        // run. The points of wire ends and port pins carry a slot that says whether they meet
        // another; the rest carry none.
        constexpr uint32_t kNoSlot = UINT32_MAX;
        std::vector<Point> meeting;
        meeting.reserve(objects.size() * 2);
        std::vector<DrawObj*> marked;
        uint32_t slots = 0;
        auto add = [&](int32_t net, const AppPoint& p, bool withSlot) {
            // A slot is handed out even when the point has no net and is left out of the list.
            // That keeps the numbering in step with the second walk, and the slot's flag stays
            // false, so the end is marked open.
            const uint32_t slot = withSlot ? slots++ : kNoSlot;
            if (net > 0) {
                meeting.push_back({PointKey(net, p), slot});
            }
        };
        for (DrawObj* obj : objects) {
            switch (obj->GetKind()) {
                case ObjKind::kWire: {
                    const auto& w = static_cast<const Wire&>(*obj);
                    // Start before end: the second walk reads the two slots in this order as the
                    // first and second end.
                    add(w.GetNetIndex(), w.StartPoint(), true);
                    add(w.GetNetIndex(), w.EndPoint(), true);
                    marked.push_back(obj);
                    break;
                }
                // A junction dot connects nothing itself: a wire end on it is open unless
                // another member's connection point meets it there, as the net pass marks it.
                case ObjKind::kBusEntry: {
                    AppPoint w;
                    static_cast<const ChicFoot&>(*obj).GetWirePoint(w);
                    // A bus entry can be what a wire end meets, but it carries no mark of its own
                    // here, so it takes no slot. The same holds for the pins of symbols.
                    add(obj->GetNetIndex(), w, false);
                    break;
                }
                case ObjKind::kPort: {
                    const auto& port = static_cast<const SchPort&>(*obj);
                    for (const PortPin* pin : {port.FirstPin(), port.SecondPin()}) {
                        // A port may lack either pin. Both walks skip a null pin in the same way,
                        // or every later slot would be off by one.
                        if (pin != nullptr) {
                            add(port.GetNetIndex(), pin->FreeEnd(), true);
                        }
                    }
                    marked.push_back(obj);
                    break;
                }
                case ObjKind::kSymbol:
                    for (const Pin* pin : static_cast<const Symbol&>(*obj).Pins()) {
                        add(pin->GetNetIndex(), pin->GetEndPoint(), false);
                    }
                    break;
                default:
                    break;
            }
        }
        // Only equal keys need to end up side by side; their order within a run does not matter,
        // since a run is treated as a whole.
        std::sort(meeting.begin(), meeting.end(),
                  [](const Point& a, const Point& b) { return a.key < b.key; });
        std::vector<bool> touched(slots, false);
        for (size_t run = 0; run < meeting.size();) {
            size_t end = run + 1;
            while (end < meeting.size() && meeting[end].key == meeting[run].key) {
                ++end;
            }
            // A run of one never enters the loop, so a lone wire end stays open. Two wire ends of
            // net 3 at one point make a run of two and both slots are set; a wire end on a
            // symbol's pin also makes two, but only the wire has a slot to set.
            for (size_t i = run; end - run > 1 && i < end; ++i) {
                if (meeting[i].slot != kNoSlot) {
                    touched[meeting[i].slot] = true;
                }
            }
            run = end;
        }
        // The slots in the order they were given.
        uint32_t next = 0;
        // Visits the wires and ports in the order of the first walk and takes as many slots for
        // each. A change to what gets a slot there has to be repeated here.
        for (DrawObj* obj : marked) {
            if (obj->GetKind() == ObjKind::kWire) {
                auto& w = static_cast<Wire&>(*obj);
                // Two statements rather than one expression, because the order of two increments
                // within one expression would not be fixed.
                const bool first = touched[next++];
                const bool second = touched[next++];
                // The whole mask is passed each time, 0 when both ends are open, so the result
                // does not depend on marks set earlier.
                w.SetEndConnected((first ? Wire::kFirstEnd : 0) | (second ? Wire::kSecondEnd : 0));
            } else {
                auto& port = static_cast<SchPort&>(*obj);
                for (PortPin* pin : {port.FirstPin(), port.SecondPin()}) {
                    if (pin != nullptr) {
                        pin->SetConnected(touched[next++]);
                    }
                }
            }
        }
    }
}

// --- components ---

CmpInst* SchematicModel::FindComponentById(int32_t id) {
    auto it = components_.find(id);
    return it != components_.end() ? it->second.get() : nullptr;
}

CmpInst* SchematicModel::FindComponentByName(const char* name) {
    auto it = componentsByName_.find(name != nullptr ? name : "");
    return it != componentsByName_.end() ? it->second : nullptr;
}

int32_t SchematicModel::ComponentCount() {
    // Not the number of components but one past the highest id, a bound for loops over ids: ids 1,
    // 2 and 7 give 8, and no components give 1.
    return components_.empty() ? 1 : components_.rbegin()->first + 1;
}

bool SchematicModel::AddComponent(CmpInst* component, const char* value) {
    const int32_t id = component != nullptr ? component->GetIndex() : 0;
    // On a refusal nothing is taken over and the component is still the caller's; after a success
    // the model owns it.
    if (component == nullptr || id < 1 || components_.count(id) != 0) {
        return false;
    }
    ZASSERT(component->GetKind() == ObjKind::kCmpInst);
    components_[id].reset(component);
    // Filed under the name it has now; a later rename is not followed, and a second component of
    // the same name takes over the entry.
    componentsByName_[component->GetNameString()] = component;
    return true;
}

bool SchematicModel::RemoveComponent(CmpInst* component) {
    auto it = component != nullptr ? components_.find(component->GetIndex()) : components_.end();
    // The pointer is compared as well as the id, so another component that happens to have the
    // same id is not removed by mistake.
    if (it == components_.end() || it->second.get() != component) {
        return false;
    }
    componentsByName_.erase(component->GetNameString());
    // Released, not deleted: the component goes back to the caller, who owns it from here on.
    it->second.release();
    components_.erase(it);
    return true;
}

// --- symbols and objects ---

Symbol* SchematicModel::FindSymbolByRef(const char* ref) {
    auto it = symbolsByRef_.find(ref != nullptr ? ref : "");
    return it != symbolsByRef_.end() ? it->second : nullptr;
}

Symbol* SchematicModel::FirstSymbol() {
    // The model has a single cursor, so a second walk started inside the first one disturbs it.
    // Symbols placed during a walk are appended and still get visited; removing one already
    // visited moves the rest down, and the walk skips one.
    symbolCursor_ = 0;
    return NextSymbol();
}

Symbol* SchematicModel::NextSymbol() {
    return symbolCursor_ < symbols_.size() ? symbols_[symbolCursor_++] : nullptr;
}

bool SchematicModel::Place(DrawObj* obj) {
    if (obj == nullptr) {
        return false;
    }
    // The sheet's default name is only made the first time an object lands on it.
    const int16_t number = obj->GetLayer();
    // A layer number outside 0 to 999 cannot become a sheet, so the object is refused and stays
    // with the caller.
    if (FindSheet(number) == nullptr && AddSheet(number, "Sheet" + std::to_string(number)) == nullptr) {
        return false;
    }
    return AddObject(obj, true);
}

bool SchematicModel::AddObject(DrawObj* obj, bool quiet) {
    Locator* index = obj != nullptr ? SheetIndex(obj->GetLayer()) : nullptr;
    // The insertion comes first: when it is refused nothing has been recorded, and the object
    // still belongs to the caller. Once it succeeds the sheet's index owns the object.
    if (index == nullptr || !index->Insert(obj)) {
        return false;
    }
    if (obj->GetKind() == ObjKind::kSymbol) {
        auto* symbol = static_cast<Symbol*>(obj);
        // A symbol without a component lies on the sheet but is not listed, so FirstSymbol,
        // NextSymbol and FindSymbolByRef do not give it.
        if (symbol->GetComponentId() > 0) {
            symbols_.push_back(symbol);
            if (const auto ref = symbol->GetRefDes()) {
                // The last symbol placed under a reference is the one found by it.
                symbolsByRef_[*ref] = symbol;
            }
            // The component must be in the model before its symbol is placed, otherwise the part
            // is not flagged as placed.
            if (CmpInst* c = FindComponentById(symbol->GetComponentId())) {
                c->SetPartFlag(symbol->GetPartNumber());
            }
        }
    }
    obj->AttachToNet();
    return true;
}

bool SchematicModel::RemoveObject(DrawObj* obj, bool quiet) {
    Locator* index = obj != nullptr ? SheetIndex(obj->GetLayer()) : nullptr;
    if (index == nullptr || !index->Remove(obj)) {
        return false;
    }
    obj->DetachFromNet(0);
    if (obj->GetKind() == ObjKind::kSymbol) {
        auto* symbol = static_cast<Symbol*>(obj);
        std::erase(symbols_, symbol);
        // The map is searched by pointer, not by the symbol's reference, which may have changed
        // since it was filed. erase gives the next valid position, so the loop can go on after a
        // removal.
        for (auto it = symbolsByRef_.begin(); it != symbolsByRef_.end();) {
            it = it->second == symbol ? symbolsByRef_.erase(it) : std::next(it);
        }
        if (CmpInst* c = FindComponentById(symbol->GetComponentId())) {
            c->ClearPartFlag(symbol->GetPartNumber());
        }
    }
    // With quiet set the model keeps the object until its own destruction, so pointers to it stay
    // valid; otherwise the object passes to the caller.
    if (quiet) {
        removed_.emplace_back(obj);
    }
    return true;
}

// --- current for a scope ---

ScopedModel::ScopedModel(SchematicModel& model)
    : design_(CurrentDesign), netlist_(SetSchNetlistHooks(&model)),
      sheets_(SetSchSheetHooks(&model)) {
    // The constructor has saved the previous design and the hooks that the two setters returned,
    // so that the destructor can put them back.
    CurrentDesign = &model;
}

ScopedModel::~ScopedModel() {
    // Restores what was current when this scope began. Nested scopes must therefore end in the
    // reverse order of their start, as local variables do, and the model must outlive the scope.
    CurrentDesign = design_;
    SetSchNetlistHooks(netlist_);
    SetSchSheetHooks(sheets_);
}

}  // namespace schgen
