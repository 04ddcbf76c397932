// Building the hierarchy tree: the module symbols' references checked one by one, the nodes of
// the sheets joined under a root, and one bounded depth-first walk that counts how often each
// sheet is used.
#include "Sch/hierarchy/HierTree.h"

#include <unordered_map>
#include <unordered_set>

#include "Sch/hierarchy/HierNames.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/MorvelObj.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// Init sizes the node table, and Build refills it through a short-lived Builder that indexes the
// placed symbols, checks the modules, attaches sheets to each other, adds a root and walks down
// from it. An error stops further attaching and keeps the root from being made; a warning does
// not. The table owns each node in the slot of its sheet number, with slot 0 for the root, and all
// other node pointers are borrowed from it. CheckNetLinks reads the last build, while Check starts
// a new one.
constexpr int32_t kFirstSheet = 1;
constexpr int32_t kLastSheet = HierTree::kNodeSlots - 1;

// Sheets 1 to 999 have slots of their own: 0 belongs to the root, and 1000 would lie past the
// table.
bool IsUserSheet(int32_t sheet) { return sheet >= kFirstSheet && sheet <= kLastSheet; }

}  // namespace

// One build: the placed symbols indexed by component once, so that no check walks the symbol
// table again (the table has one shared cursor, and a walk per module would cost a walk of the
// whole design each).
class HierTree::Builder {
public:
    explicit Builder(HierTree& tree) : tree_(tree) {}

    void Run() {
        IndexSymbols();
        // The loop goes on after an error, so that the findings cover all modules of the design.
        for (Symbol* module : modules_) {
            CheckModule(*module);
        }
        // After an error the nodes may be only partly linked, so they get no root. Nodes attached
        // before the error stay in their slots.
        if (tree_.errors_ == 0) {
            MakeRoot();
        }
        if (tree_.root_ != nullptr) {
            WalkFromRoot();
        }
    }

private:
    const std::vector<Symbol*>& SymbolsOf(const CmpInst& component) const {
        // A lasting empty list, so that a component without placed symbols can be answered by
        // reference too.
        static const std::vector<Symbol*> none;
        auto it = symbols_.find(component.GetIndex());
        return it != symbols_.end() ? it->second : none;
    }

    void IndexSymbols() {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        for (Symbol* s = nets.FirstSymbol(); s != nullptr; s = nets.NextSymbol()) {
            if (s->GetKind() != ObjKind::kSymbol) {
                continue;
            }
            const CmpInst* component = hier::ComponentOf(*s);
            if (component == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            symbols_[component->GetIndex()].push_back(s);
            if (component->componentType == kModule) {
                // One entry per placed symbol, not per component: a module component placed twice
                // is checked twice and its findings are counted twice.
                modules_.push_back(s);
            }
        }
    }

    void CheckModule(Symbol& module) {
        const int32_t sheet = module.GetLayer();
        CmpInst* definition = hier::ComponentOf(module);
        // A module outside the sheet numbers would index past the node table.
        if (definition == nullptr || !IsUserSheet(sheet)) {
            ZASSERT_FAILED();
            return;
        }
        std::string reference;
        // From here to the pin count, each failed test ends the check of this module, because the
        // later checks build on what was tested.
        if (!GetLinkReference(*definition, reference)) {
            tree_.Count(kNoLinkReference);
            return;
        }
        CmpInst* link = FindLinkComponent(reference);
        if (link == nullptr) {
            tree_.Count(kLinkMissing);
            return;
        }
        if (link->componentType != kLink) {
            tree_.Count(kNotALink);
            return;
        }
        if (HasUnplacedPart(*link)) {
            tree_.Count(kLinkPartUnplaced);
            return;
        }
        // Has to come before CheckPinPairs, which uses one index for the pins of both components.
        if (link->GetPinCount() != definition->GetPinCount()) {
            tree_.Count(kPinCountsDiffer);
            return;
        }
        CheckUnconnectedPins(*definition);
        CheckUnconnectedPins(*link);
        CheckPinPairs(*definition, *link);
        CheckSharedNets(*link);
        const int32_t linkSheet = CheckLinkSheet(*link, sheet);
        // errors_ covers the whole build: once one module has failed, later ones are still checked
        // but no longer attached. Zero errors also assures Attach that the link has a symbol and
        // that its sheet has a slot.
        if (tree_.errors_ == 0) {
            Attach(module, *link, sheet, linkSheet);
        }
    }

    static bool HasUnplacedPart(const CmpInst& component) {
        // Parts are numbered from 1, so the count itself is the last part.
        for (int32_t part = 1; part <= component.GetPartCount(); ++part) {
            if (component.IsPartFlagClear(part)) {
                return true;
            }
        }
        return false;
    }

    void CheckUnconnectedPins(const CmpInst& component) {
        const uint32_t finding =
            component.componentType == kModule ? kModulePinUnconnected : kLinkPinUnconnected;
        for (const Symbol* s : SymbolsOf(component)) {
            for (const Pin* pin : s->Pins()) {
                if (pin->GetNetIndex() == 0) {
                    tree_.Count(finding);
                }
            }
        }
    }

    void CheckPinPairs(const CmpInst& definition, const CmpInst& link) {
        for (int32_t i = 0; i < definition.GetPinCount(); ++i) {
            const CmpPin* a = definition.GetPin(i);
            const CmpPin* b = link.GetPin(i);
            if (a == nullptr || b == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            const char* da = a->GetDesignator();
            const char* db = b->GetDesignator();
            // A null designator must not reach the string_view parameter, whose construction from
            // a null pointer is undefined.
            if (!hier::DesignatorsEqual(da != nullptr ? da : "", db != nullptr ? db : "")) {
                tree_.Count(kPinDesignatorsDiffer);
            }
            if (a->pinType != b->pinType) {
                tree_.Count(kPinTypesDiffer);
            }
        }
    }

    void CheckSharedNets(const CmpInst& link) {
        std::unordered_set<int32_t> seen;
        for (const Symbol* s : SymbolsOf(link)) {
            for (const Pin* pin : s->Pins()) {
                const int32_t net = pin->GetNetIndex();
                // Pins with net index 0 are left out, or two unconnected pins would look shorted.
                // The insert fails for a net already seen, so three pins on net 7 count two
                // findings.
                if (net > 0 && !seen.insert(net).second) {
                    tree_.Count(kLinkPinsShorted);
                }
            }
        }
    }

    // The sheet of the link's symbols (0 when it has none); every symbol must lie on it and
    // none on the module's own sheet, and the sheet should bear the link's name.
    int32_t CheckLinkSheet(const CmpInst& link, int32_t moduleSheet) {
        const std::vector<Symbol*>& symbols = SymbolsOf(link);
        const int32_t linkSheet = symbols.empty() ? 0 : symbols.front()->GetLayer();
        for (const Symbol* s : symbols) {
            // The loop stops at its first finding, so it counts one at most. With the module on
            // sheet 2, link symbols on 4, 4 and 5 count kLinkOnSeveralSheets, and symbols that all
            // lie on 2 count kLinkOnModuleSheet.
            if (s->GetLayer() != linkSheet) {
                tree_.Count(kLinkOnSeveralSheets);
                break;
            }
            if (s->GetLayer() == moduleSheet) {
                tree_.Count(kLinkOnModuleSheet);
                break;
            }
        }
        SchSheetHooks& sheets = GetSchSheetHooks();
        // A link whose sheet is missing is as good as one spread over sheets.
        if (!IsUserSheet(linkSheet) || !sheets.HasSheet(static_cast<int16_t>(linkSheet))) {
            tree_.Count(kLinkOnSeveralSheets);
            return linkSheet;
        }
        // Only a warning, so a link on a sheet of another name is still attached.
        if (!hier::NamesEqual(sheets.SheetName(static_cast<int16_t>(linkSheet)),
                              link.GetNameString())) {
            tree_.Count(kSheetNameDiffers);
        }
        return linkSheet;
    }

    void Attach(Symbol& module, const CmpInst& link, int32_t sheet, int32_t linkSheet) {
        HierNode* upper = tree_.NodeOf(sheet);
        upper->moduleSymbols.push_back(&module);
        Symbol* first = SymbolsOf(link).front();
        HierNode* lower = tree_.nodes_[linkSheet].get();
        if (lower == nullptr) {
            lower = tree_.NodeOf(linkSheet);
            lower->definingSymbol = first;
        } else if (lower->definingSymbol == nullptr) {
            // The node already exists because a module symbol lies on that sheet; only now is it
            // known which link the sheet belongs to.
            lower->definingSymbol = first;
        } else if (lower->definingSymbol->GetComponentId() != link.GetIndex()) {
            // Several modules may name the same link. Only a second component claiming the sheet
            // is an error, and it keeps MakeRoot from running.
            tree_.Count(kSheetOfTwoLinks);
        }
        // Entered once per module symbol, duplicates included: two modules naming the link on
        // sheet 3 list node 3 twice, and the walk then visits it twice.
        upper->children.push_back(lower);
        lower->hasParent = true;
    }

    void MakeRoot() {
        for (int32_t sheet = kFirstSheet; sheet <= kLastSheet; ++sheet) {
            HierNode* node = tree_.nodes_[sheet].get();
            if (node == nullptr) {
                continue;
            }
            // Made when the first node turns up, so a design with no attached module has no root
            // and is not walked.
            if (tree_.root_ == nullptr) {
                tree_.nodes_[0] = std::make_unique<HierRootNode>();
                tree_.root_ = tree_.nodes_[0].get();
            }
            if (!node->hasParent) {
                tree_.root_->children.push_back(node);
            }
        }
    }

    // Depth first from the root. A node met again while inside it closes a cycle; the walk
    // also ends once the sheets have been reached kMaxVisits times, so that sheets used many
    // times over (whose paths multiply) end at once.
    void WalkFromRoot() {
        HierNode* root = tree_.root_;
        // Nodes exist but each has a parent, which only a ring allows, such as sheet 1 using 2 and
        // 2 using 1.
        if (root->children.empty()) {
            tree_.Count(kCycle);
            return;
        }
        struct Frame {
            HierNode* node;
            size_t next;
        };
        std::vector<Frame> stack;
        int32_t sheetVisits = 0;
        uint32_t failure = 0;
        auto enter = [&](HierNode* node) {
            if (node->visiting) {
                failure = kCycle;
                return;
            }
            ++node->visits;
            // The root is not counted. The 1000th entry fails, so 999 sheets used once each still
            // pass. If each sheet used the next one twice, ten levels would need 1 + 2 + 4 + ... +
            // 512 = 1023 entries, and the walk would stop.
            if (node->sheetNumber > 0 && ++sheetVisits >= kMaxVisits) {
                failure = kTooManyInstances;
                return;
            }
            node->visiting = true;
            stack.push_back({node, 0});
        };
        enter(root);
        while (!stack.empty() && failure == 0) {
            Frame& top = stack.back();
            if (top.next < top.node->children.size()) {
                // The next index is advanced before enter runs. Its push_back can move the frames
                // in memory, so top must not be used after this call.
                enter(top.node->children[top.next++]);
            } else {
                // With the mark cleared, the sheet may be entered again by another path without
                // being taken for a cycle.
                top.node->visiting = false;
                stack.pop_back();
            }
        }
        // After a failure the open path is still on the stack, and its marks are taken back here.
        // After a full walk the stack is empty.
        for (Frame& frame : stack) {
            frame.node->visiting = false;
        }
        if (failure != 0) {
            tree_.Count(failure);
        }
    }

    HierTree& tree_;
    // Keyed by component index, with the symbols in table order; the pointers are borrowed from
    // the design.
    std::unordered_map<int32_t, std::vector<Symbol*>> symbols_;
    std::vector<Symbol*> modules_;
};

bool HierTree::IsError(uint32_t finding) {
    switch (finding) {
        case kSheetNameDiffers:
        case kPinTypesDiffer:
        case kLinkPinUnconnected:
        case kLinkPinsShorted:
        case kModulePinUnconnected:
            return false;
        // A finding not listed above is an error, so a new warning has to be added to the list or
        // it will keep the tree from getting a root.
        default:
            return true;
    }
}

HierTree::HierTree() = default;

HierTree::~HierTree() { Free(); }

bool HierTree::Init() {
    DeleteNodes();
    nodes_.resize(kNodeSlots);
    return true;
}

void HierTree::Build() {
    DeleteNodes();
    errors_ = 0;
    warnings_ = 0;
    findings_.clear();
    // Init must have sized the table. Free empties it, so another Init is needed before the next
    // build.
    if (static_cast<int32_t>(nodes_.size()) != kNodeSlots) {
        ZASSERT_FAILED();
        return;
    }
    Builder(*this).Run();
}

bool HierTree::Check() {
    Build();
    if (errors_ > 0) {
        return true;
    }
    if (root_ == nullptr) {
        return false;
    }
    for (int32_t sheet = kFirstSheet; sheet <= kLastSheet; ++sheet) {
        // 0 visits is a sheet the root does not reach, such as a ring of sheets 3 and 4 beside a
        // proper top sheet 1, which the walk itself never meets. Two or more is a sheet used
        // several times.
        if (nodes_[sheet] != nullptr && nodes_[sheet]->visits != 1) {
            return true;
        }
    }
    return false;
}

bool HierTree::CheckNetLinks() const {
    if (root_ == nullptr) {
        return true;
    }
    // Each node once, however many paths lead to it (and whatever cycle a failed build left).
    std::vector<bool> checked(nodes_.size() + 1, false);
    std::vector<const HierNode*> pending{root_};
    while (!pending.empty()) {
        const HierNode* node = pending.back();
        pending.pop_back();
        const auto slot = static_cast<size_t>(node->sheetNumber);
        if (slot >= checked.size() || checked[slot]) {
            continue;
        }
        checked[slot] = true;
        if (!node->CheckLinks()) {
            return false;
        }
        // Pushed in reverse, so that the first child is the next one popped.
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
            pending.push_back(*it);
        }
    }
    return true;
}

void HierTree::Free() {
    DeleteNodes();
    nodes_.clear();
    nodes_.shrink_to_fit();
}

// The out parameter is left as it was when no node has a module symbol.
bool HierTree::FirstModuleSymbol(Symbol*& out) const {
    for (const auto& node : nodes_) {
        if (node != nullptr && !node->moduleSymbols.empty()) {
            out = node->moduleSymbols.front();
            return true;
        }
    }
    return false;
}

HierNode* HierTree::GetNode(int32_t sheet) const {
    if (sheet < 0 || sheet >= static_cast<int32_t>(nodes_.size())) {
        return nullptr;
    }
    return nodes_[sheet].get();
}

void HierTree::Count(uint32_t finding) {
    findings_.push_back(finding);
    ++(IsError(finding) ? errors_ : warnings_);
}

void HierTree::DeleteNodes() {
    // root_ points into slot 0 and would dangle once that node is gone. The table keeps its size,
    // so Build can fill it again.
    root_ = nullptr;
    for (auto& node : nodes_) {
        node.reset();
    }
}

// Makes the node on first use. The sheet number is not checked here: Attach passes only numbers
// that IsUserSheet has accepted.
HierNode* HierTree::NodeOf(int32_t sheet) {
    std::unique_ptr<HierNode>& slot = nodes_[sheet];
    if (slot == nullptr) {
        slot = std::make_unique<HierNode>(sheet);
    }
    return slot.get();
}
