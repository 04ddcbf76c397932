// The library engine's design document.
#include "cmp/CmpDsgn.h"

#include <memory>
#include <new>

#include "Pcb/objects/PadStyle.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// Fills a design document with what it needs before use: default and attribute text styles, a
// sheet manager, a grid, a net manager and the default pad and via styles. InitDefaults runs these
// steps in a fixed order for both new and opened documents and stops at the first failure. The
// sheet manager is also installed as the design's layer manager, so two pointers share one object
// and the destructor has to account for that. The tables below supply the style names and their
// sizes in mils.
struct AttributeTextStyle {
    const char* name;
    const char* description;
    double heightMils;
    double strokeMils;
};

// The styles the component, pattern and symbol code give the attributes they make.
constexpr AttributeTextStyle kAttributeTextStyles[] = {
    {"(PinStyle)", "Pin Attribute style", 91, 9},
    {"(PartStyle)", "Part Attribute style", 137, 14},
    {"(WireStyle)", "Wire Attribute style", 60, 9},
};

// The member pointer names the getter of the style manager to fill, so one loop can serve four
// managers. The kind has to suit that manager.
struct DefaultPadViaStyle {
    StyleMgr& (CmpDesign::*set)();
    int32_t kind;
    const char* name;
    const char* description;
    double sizeMils;
};

constexpr DefaultPadViaStyle kDefaultPadViaStyles[] = {
    {&CmpDesign::GetPadStyles, ObjKind::kPadStyle, "(Default)", "Default pad style", 38},
    {&CmpDesign::GetViaStyles, ObjKind::kViaStyle, "(Default)", "Default via style", 18},
    {&CmpDesign::GetSecondPadStyles, ObjKind::kPadStyle, "(DefAuLT)", "DefAuLT pad style", 38},
    {&CmpDesign::GetSecondViaStyles, ObjKind::kViaStyle, "(DefAuLT)", "DefAuLT via style", 18},
};

// The sheet manager's bounds: 60 inches square from the origin.
constexpr int32_t kSheetBounds = 152400000;

}  // namespace

CmpDesign::CmpDesign() {
    ZASSERT(sheetMgr_ == nullptr);
    SetDefaults();
}

CmpDesign::~CmpDesign() {
    delete netMgr;
    netMgr = nullptr;
    // Both pointers usually name the same object. The alias is cleared first so that the base
    // destructor does not find a pointer to a deleted manager.
    if (layerMgr == sheetMgr_) {
        layerMgr = nullptr;
    }
    delete sheetMgr_;
    sheetMgr_ = nullptr;
}

// Null when there is no net manager or when it is of another type.
SchNetMgr* CmpDesign::GetSchNetMgr() const { return dynamic_cast<SchNetMgr*>(netMgr); }

// On failure the parts already made stay in the design and are not rolled back here.
bool CmpDesign::InitDefaults() {
    if (!CreateDefaultStyles()) {
        return false;
    }
    // The default step must leave exactly one text style, before the attribute styles join it.
    ZASSERT(textStyles.CountMembers() == 1);
    if (!AddAttributeTextStyles() || !CreateSheetMgr()) {
        return false;
    }
    if (gridMngr == nullptr || !gridMngr->Init(true)) {
        return false;
    }
    if (!CreateSchNetMgr()) {
        return false;
    }
    return CreatePadViaStyles();
}

bool CmpDesign::AddAttributeTextStyles() {
    for (const AttributeTextStyle& s : kAttributeTextStyles) {
        if (!AddQualityTextStyle(textStyles, s.name, s.description, s.heightMils,
                                 s.strokeMils)) {
            return false;
        }
    }
    return true;
}

bool CmpDesign::CreateSheetMgr() {
    if (sheetMgr_ != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Made without the design, the manager keeps its own 60-inch bounds rather than the
    // design's workspace.
    sheetMgr_ = new (std::nothrow) SheetMgr(nullptr);
    if (sheetMgr_ == nullptr) {
        return false;
    }
    // Stored before Init, so the destructor still frees the manager if Init fails.
    layerMgr = sheetMgr_;
    if (!sheetMgr_->Init()) {
        return false;
    }
    // At 2,540,000 units per inch, 60 inches make 152,400,000.
    const AppRect& bounds = sheetMgr_->GetWorkspace();
    ZASSERT(bounds.left == 0 && bounds.bottom == 0 && bounds.right == kSheetBounds &&
            bounds.top == kSheetBounds);
    return true;
}

bool CmpDesign::CreateSchNetMgr() {
    if (netMgr != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto* nets = new (std::nothrow) SchNetMgr();
    if (nets == nullptr) {
        return false;
    }
    netMgr = nets;
    if (!nets->Init()) {
        return false;
    }
    // A new net must not be given index 0.
    ZASSERT(nets->FindFreeIndex() >= 1);
    return true;
}

bool CmpDesign::CreatePadViaStyles() {
    for (const DefaultPadViaStyle& d : kDefaultPadViaStyles) {
        // The style is owned here until its manager accepts it, so both failure returns delete it.
        // After success, release hands it over without deleting it.
        auto style = std::make_unique<PadViaStyle>(d.kind, int16_t{0});
        if (!style->Create(d.name, d.description, MilsToUnits(d.sizeMils), true, 0, 0, true)) {
            return false;
        }
        if (!(this->*d.set)().InitWithDefault(style.get())) {
            return false;
        }
        style.release();
    }
    return true;
}

bool CmpDesign::OnNewDocument() {
    if (!Design::OnNewDocument() || !InitDefaults()) {
        return false;
    }
    // The constructor has called this already, but the styles and managers did not exist then.
    SetDefaults();
    return true;
}

bool CmpDesign::OnOpenDocument(const std::string& path) {
    if (!Design::OnOpenDocument(path)) {
        return false;
    }
    Design* previous = CurrentDesign;
    // This design is made current while its defaults are built, and the former one is put back
    // whether or not that succeeds.
    CurrentDesign = this;
    const bool ready = InitDefaults();
    if (ready) {
        SetDefaults();
    }
    CurrentDesign = previous;
    return ready;
}

void CmpDesign::DeleteContents() {
    const bool cleared = ClearDesign();
    ZASSERT(cleared);
    Design::DeleteContents();
}

// No record type is accepted: the output is set to null if given, and the result is false.
bool CmpDesign::CreateObjectForRecord(FileObj* stream, DrawObj** objOut) {
    if (objOut != nullptr) {
        *objOut = nullptr;
    }
    return false;
}

bool CmpDesign::LoadDesignFile(const char* path) {
    ZASSERT_FAILED();
    return false;
}
