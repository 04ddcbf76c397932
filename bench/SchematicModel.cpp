// The in-memory schematic: styles, sheets, components, symbols and nets.
#include "bench/SchematicModel.h"

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"

namespace schgen {
namespace {

// Keeps a whole schematic in memory and answers the lookups for its sheets, nets, components and
// symbols. Place makes an object's sheet when it is missing, then AddObject files the object in
// the sheet's index, enters a symbol in the symbol tables, flags its component's part and attaches
// the object to its net; RemoveObject undoes these steps. Components therefore go in before their
// symbols. The sheets' indexes own the placed objects, while nets and components have maps of
// their own. ScopedModel makes one model the current design and hook target for a scope.
constexpr int32_t kMil = 2540;

// The sheets as the layers of a layer manager, each with its index over the workspace.
class SheetLayers : public LayerMgr {
public:
    explicit SheetLayers(const AppRect& area) {
        // Set before the first Add, which builds each sheet's index over this area.
        workspace = area;
        layersReady = true;
    }
    Layer* Add(int16_t number) {
        auto* layer = new Layer(number, 0);
        if (!layer->CreateIndex(workspace)) {
            delete layer;
            return nullptr;
        }
        layers.push_back(layer);
        return layer;
    }
};

// Heights and strokes come in mils and are scaled by kMil, so a height of 60 becomes 152400. The
// caller owns the returned style; null means the font or the style was refused.
TextStyle* MakeStyle(int16_t index, const char* name, const char* description, int32_t heightMil,
                     int32_t strokeMil) {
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
    // Each pass must take the head out, or the loop would not end; hence the return when a removal
    // fails.
    while (DrawObj* node = net.GetHead()) {
        // Read before the removal, while the node is still in the net.
        const bool placeholder = node->GetKind() == ObjKind::kDrawObj;
        if (!(node->IsNetNode() ? net.RemoveNode(node) : net.RemoveObject(node))) {
            ZASSERT_FAILED();
            return;
        }
        // Only plain placeholders are deleted here; other members lie on sheets, whose indexes
        // delete them.
        if (placeholder) {
            delete node;
        }
    }
}

}  // namespace

SchematicModel::SchematicModel()
    : layers_(std::make_unique<SheetLayers>(
          AppRect(AppRect::kCorners, 0, 0, kWorkspace, kWorkspace))) {
    workspaceWidth = workspaceHeight = kWorkspace;
    layerMgr = layers_.get();
}

// The nets are emptied first, while their members still exist. Then the removed objects go, and
// the sheets last, with layerMgr cleared beforehand so that it does not point at freed layers.
SchematicModel::~SchematicModel() {
    for (auto& [id, net] : nets_) {
        EmptyNet(*net);
    }
    removed_.clear();
    layerMgr = nullptr;
    // The sheets' indexes delete what lies on them.
    layers_.reset();
}

bool SchematicModel::CreateSchematicStyles() {
    TextStyle* main = MakeStyle(0, LoadResString(2171).c_str(), "Default text style", 60, 9);
    TextStyle* fallback = MakeStyle(0, "(DefAuLT)", "DefAuLT text style", 60, 9);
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
        // A style that ends up under another index than its row asks for counts as a failure.
        if (style == nullptr || !textStyles.AddStyle(style) || style->GetIndex() != r.index) {
            return false;
        }
    }
    return true;
}

bool SchematicModel::TakeTextStyle(TextStyle* style) {
    if (style == nullptr) {
        return false;
    }
    // The first style taken becomes the table's default, and the fallback table is set up along
    // with it; later styles are simply added.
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
    for (SheetEntry& s : sheets_) {
        if (s.number == number) {
            return &s;
        }
    }
    return nullptr;
}

SchematicModel::SheetEntry* SchematicModel::AddSheet(int16_t number, const std::string& name) {
    if (number < 0 || number > 999) {
        return nullptr;
    }
    // A number already in use gives back the existing sheet under its old name; the name passed in
    // is ignored.
    if (SheetEntry* existing = FindSheet(number)) {
        return existing;
    }
    Layer* layer = static_cast<SheetLayers&>(*layers_).Add(number);
    if (layer == nullptr) {
        return nullptr;
    }
    sheets_.push_back({number, name, layer});
    return &sheets_.back();
}

bool SchematicModel::HasSheet(int16_t number) {
    return FindSheet(number) != nullptr;
}

std::string SchematicModel::SheetName(int16_t number) {
    const SheetEntry* s = FindSheet(number);
    return s != nullptr ? s->name : std::string();
}

// Null for an unknown sheet, which AddObject and RemoveObject take as a refusal.
Locator* SchematicModel::SheetIndex(int16_t number) {
    const SheetEntry* s = FindSheet(number);
    return s != nullptr ? s->layer->GetLocator() : nullptr;
}

AppRect SchematicModel::DrawingArea() {
    return AppRect(AppRect::kCorners, 0, 0, kWorkspace, kWorkspace);
}

// --- nets ---

Net* SchematicModel::AddNet(int16_t index, const char* name) {
    auto net = std::make_unique<Net>(index);
    if (!net->SetName(name)) {
        return nullptr;
    }
    Net* made = net.get();
    // An index already in use gets the new net, and the net held there before is destroyed.
    nets_[index] = std::move(net);
    return made;
}

Net* SchematicModel::FindNet(int32_t netId) {
    auto it = nets_.find(netId);
    return it != nets_.end() ? it->second.get() : nullptr;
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

// Gives the next free id above the highest, not the number held: ids 1, 2 and 5 give 6, and an
// empty model gives 1.
int32_t SchematicModel::ComponentCount() {
    return components_.empty() ? 1 : components_.rbegin()->first + 1;
}

// Ids start at 1 and must be unused. The model owns the component only when this returns true;
// after a refusal it is still the caller's.
bool SchematicModel::AddComponent(CmpInst* component, const char* value) {
    const int32_t id = component != nullptr ? component->GetIndex() : 0;
    if (component == nullptr || id < 1 || components_.count(id) != 0) {
        return false;
    }
    ZASSERT(component->GetKind() == ObjKind::kCmpInst);
    components_[id].reset(component);
    componentsByName_[component->GetNameString()] = component;
    return true;
}

bool SchematicModel::RemoveComponent(CmpInst* component) {
    auto it = component != nullptr ? components_.find(component->GetIndex()) : components_.end();
    // The very same object must be filed under the id; another component with an equal id is
    // refused.
    if (it == components_.end() || it->second.get() != component) {
        return false;
    }
    componentsByName_.erase(component->GetNameString());
    // Released before the entry is erased, so the component lives on and passes to the caller.
    it->second.release();
    components_.erase(it);
    return true;
}

// --- symbols and objects ---

Symbol* SchematicModel::FindSymbolByRef(const char* ref) {
    auto it = symbolsByRef_.find(ref != nullptr ? ref : "");
    return it != symbolsByRef_.end() ? it->second : nullptr;
}

// The walk uses one cursor kept in the model, so a second walk started inside the first would
// reset it.
Symbol* SchematicModel::FirstSymbol() {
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
    // An object on layer 3 gets a sheet named "Sheet3" unless sheet 3 exists.
    if (AddSheet(obj->GetLayer(), "Sheet" + std::to_string(obj->GetLayer())) == nullptr) {
        return false;
    }
    return AddObject(obj, true);
}

bool SchematicModel::AddObject(DrawObj* obj, bool quiet) {
    Locator* index = obj != nullptr ? SheetIndex(obj->GetLayer()) : nullptr;
    if (index == nullptr || !index->Insert(obj)) {
        return false;
    }
    if (obj->GetKind() == ObjKind::kSymbol) {
        auto* symbol = static_cast<Symbol*>(obj);
        // Symbols without a component lie on the sheet but stay out of the symbol tables and set
        // no part flag.
        if (symbol->GetComponentId() > 0) {
            symbols_.push_back(symbol);
            if (const auto ref = symbol->GetRefDes()) {
                symbolsByRef_[*ref] = symbol;
            }
            // The flag is set only if the component is already known; adding the component later
            // does not make up for it.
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
    // Nothing else is touched unless the index gave the object up.
    if (index == nullptr || !index->Remove(obj)) {
        return false;
    }
    obj->DetachFromNet(0);
    if (obj->GetKind() == ObjKind::kSymbol) {
        auto* symbol = static_cast<Symbol*>(obj);
        std::erase(symbols_, symbol);
        // Searched by symbol rather than by designator, so an entry is found even if the
        // designator has changed since it was filed.
        for (auto it = symbolsByRef_.begin(); it != symbolsByRef_.end();) {
            it = it->second == symbol ? symbolsByRef_.erase(it) : std::next(it);
        }
        if (CmpInst* c = FindComponentById(symbol->GetComponentId())) {
            c->ClearPartFlag(symbol->GetPartNumber());
        }
    }
    // A quiet removal keeps the object in removed_, which the destructor clears; otherwise the
    // caller is left with it.
    if (quiet) {
        removed_.emplace_back(obj);
    }
    return true;
}

// --- current for a scope ---

ScopedModel::ScopedModel(SchematicModel& model)
    : design_(CurrentDesign), netlist_(SetSchNetlistHooks(&model)),
      sheets_(SetSchSheetHooks(&model)) {
    // The setters return the hooks they replace, which are kept with the former design for the
    // destructor to put back.
    CurrentDesign = &model;
}

// Scopes must end in the reverse order of their making, or an older model's hooks would come back
// too late.
ScopedModel::~ScopedModel() {
    CurrentDesign = design_;
    SetSchNetlistHooks(netlist_);
    SetSchSheetHooks(sheets_);
}

}  // namespace schgen
