// The tree of sheets that module and link components form: a symbol of a Module component
// stands for the lower sheet that holds the symbols of the Link component its link-reference
// attribute names. The tree is built on demand, checked on the way (each finding counted as an
// error or a warning) and freed by its owner; the lookups serve hierarchy navigation and need
// no build.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CmpInst;
class Pin;
class Symbol;

// One sheet of the hierarchy (the root stands above every top-level sheet).
class HierNode {
public:
    explicit HierNode(int32_t sheet) : sheetNumber(sheet) {}
    virtual ~HierNode() = default;
    HierNode(const HierNode&) = delete;
    HierNode& operator=(const HierNode&) = delete;

    // Whether every pin of the links used from this sheet meets the module symbol's pin of the
    // same designator on the same net (where both have one).
    virtual bool CheckLinks() const;

    int32_t visits = 0;
    bool hasParent = false;
    bool visiting = false;
    int32_t sheetNumber = 0;
    std::vector<HierNode*> children;
    std::vector<Symbol*> moduleSymbols;
    // The first symbol of the link component the sheet was first found to belong to.
    Symbol* definingSymbol = nullptr;
};

// The root: nothing of its own to check.
class HierRootNode : public HierNode {
public:
    HierRootNode() : HierNode(0) {}
    bool CheckLinks() const override { return true; }
};

class HierTree {
public:
    // Component types of the library component.
    static constexpr int32_t kModule = 3;
    static constexpr int32_t kLink = 4;
    static constexpr int32_t kNodeSlots = 1000;
    // A walk that reaches sheets this often stops: the hierarchy is too deep or too wide.
    static constexpr int32_t kMaxVisits = 1000;
    static constexpr int32_t kMaxName = 30;
    static constexpr int32_t kMaxDesignator = 20;
    // The name of the module component's attribute that holds the link reference.
    static constexpr uint32_t kLinkReferenceAttr = 14534;

    // Findings (resource strings), with their severity in IsError.
    static constexpr uint32_t kTooManyInstances = 2952;
    static constexpr uint32_t kSheetNameDiffers = 2953;
    static constexpr uint32_t kNoLinkReference = 2954;
    static constexpr uint32_t kNotALink = 2955;
    static constexpr uint32_t kSheetOfTwoLinks = 2956;
    static constexpr uint32_t kLinkMissing = 2957;
    static constexpr uint32_t kLinkPartUnplaced = 2958;
    static constexpr uint32_t kLinkOnSeveralSheets = 2959;
    static constexpr uint32_t kPinDesignatorsDiffer = 2960;
    static constexpr uint32_t kPinTypesDiffer = 2961;
    static constexpr uint32_t kPinCountsDiffer = 2962;
    static constexpr uint32_t kCycle = 2963;
    static constexpr uint32_t kLinkOnModuleSheet = 2964;
    static constexpr uint32_t kLinkPinUnconnected = 2969;
    static constexpr uint32_t kLinkPinsShorted = 2970;
    static constexpr uint32_t kModulePinUnconnected = 2971;
    static bool IsError(uint32_t finding);

    HierTree();
    ~HierTree();
    HierTree(const HierTree&) = delete;
    HierTree& operator=(const HierTree&) = delete;

    // The node table, 1000 empty slots.
    bool Init();
    // Builds the tree from the design's placed symbols and counts the findings.
    void Build();
    // Builds; true when the build found errors or a sheet is used other than once.
    bool Check();
    // True without a root; else whether every node's links agree on their nets.
    bool CheckNetLinks() const;
    // Every node deleted and the table released.
    void Free();
    // The first module symbol of the first node (from slot 0) that has one.
    bool FirstModuleSymbol(Symbol*& out) const;

    int32_t GetErrors() const { return errors_; }
    int32_t GetWarnings() const { return warnings_; }
    HierNode* GetRoot() const { return root_; }
    // The node of the sheet (0 the root); null when it is not part of the hierarchy.
    HierNode* GetNode(int32_t sheet) const;
    // The findings of the last build, in the order they were met.
    const std::vector<uint32_t>& GetFindings() const { return findings_; }

    // --- lookups for navigation (no build needed) ---
    // The link component's pin matching a pin of a module symbol; null when the pin's symbol
    // is no module with a link reference or no link pin has its designator.
    static Pin* FindLinkPin(const Pin& modulePin);
    // The module symbol's pin matching a pin of a link symbol.
    static Pin* FindModulePin(const Pin& linkPin, const Symbol& moduleSymbol);
    // Appends every placed module symbol whose link reference names the link symbol (its
    // part suffix dropped); false when an append fails.
    static bool CollectModuleSymbols(const Symbol& linkSymbol, std::vector<Symbol*>& list);
    // The component's link reference, upper-cased; false when it carries none.
    static bool GetLinkReference(const CmpInst& component, std::string& out);
    // The component a link reference names: of that name, else of that name in another case
    // (the reference is upper-cased, a component's name need not be); null when none.
    static CmpInst* FindLinkComponent(const std::string& reference);

private:
    class Builder;

    void Count(uint32_t finding);
    void DeleteNodes();
    HierNode* NodeOf(int32_t sheet);

    int32_t errors_ = 0;
    int32_t warnings_ = 0;
    HierNode* root_ = nullptr;
    std::vector<std::unique_ptr<HierNode>> nodes_;
    std::vector<uint32_t> findings_;
};
