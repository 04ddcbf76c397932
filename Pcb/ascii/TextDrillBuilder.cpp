// The NC drill settings and drill symbols of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiDrill"
#include "Pcb/ascii/TextDrillBuilder.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "etc/ascii/AsciiLists.h"
#include "Pcb/ascii/TextCamQueueBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/cam/NcdTool.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSymConfig.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "gen/Assert.h"

namespace {

// Gathers the tools and assignments of an NC drill block while it is read, then applies them to
// the current design in one step. BeginTextDrillSettings must come first, since it clears the
// pending lists and the CAM queue; the two add functions then append to the lists.
// SetTextDrillSettings ends the block by taking everything out and replacing the contents of the
// drill manager's sets. The lists live in one shared static, so blocks cannot be nested or read on
// several threads. The drill symbol functions keep no state and work directly on the design's
// symbol manager.
struct PendingTool {
    int32_t code = 0;
    int32_t diameter = 0;
};
struct PendingAssignment {
    int32_t holeDiameter = 0;
    // Any value other than 0 counts as plated once the assignment is made.
    int32_t plated = 1;
    int32_t code = 0;
};

// The tools and assignments of the block being read; one block is read at a time.
struct PendingDrill {
    std::vector<PendingTool> tools;
    std::vector<PendingAssignment> assignments;
};

// The lists are built on first use and live until the program ends, so they must be reset between
// blocks.
PendingDrill& Pending() {
    static PendingDrill pending;
    return pending;
}

// Every member of the set goes; the slots stay for the file's members.
void Empty(SetMgr& set) {
    if (set.CountMembers() != 0) {
        set.Clear(false);
    }
}

// Adds all the tools before the first assignment and stops at the first refusal. Members added
// before that stay in their sets.
bool AddTools(NcDrillMgr& drill, const PendingDrill& pending) {
    for (const PendingTool& t : pending.tools) {
        // The code is the tool's index in the tool set, which holds 16-bit indices from 0.
        if (t.code < 0 || t.code > INT16_MAX) {
            TextImportError(kTextToolRefused, t.code);
            return false;
        }
        auto tool = std::make_unique<ToolDfn>(static_cast<int16_t>(t.code), t.diameter);
        const std::string name = std::to_string(t.code);
        // A tool is named after its code in decimal, so code 12 gives the name "12".
        if (!tool->SetName(name.c_str()) || !drill.GetTools().Add(tool.get())) {
            TextImportError(kTextToolRefused, t.code);
            return false;
        }
        // The set owns the tool only after a successful Add. Until then the unique_ptr frees it on
        // a refusal.
        tool.release();
    }
    for (const PendingAssignment& a : pending.assignments) {
        auto assignment = std::make_unique<ToolAssn>(
            a.holeDiameter, static_cast<uint8_t>(a.plated != 0), static_cast<int16_t>(a.code));
        // Unlike a tool, an assignment has no index of its own in the file: it takes a free one,
        // which also becomes its name. The index must be looked up anew for each assignment, after
        // the previous one was added.
        const uint16_t index = drill.GetToolAssignments().FindFreeIndex();
        assignment->SetIndex(index);
        const std::string name = std::to_string(index);
        if (!assignment->SetName(name.c_str()) ||
            !drill.GetToolAssignments().Add(assignment.get())) {
            TextImportError(kTextToolAssignmentRefused, a.code);
            return false;
        }
        assignment.release();
    }
    return true;
}

}  // namespace

int32_t TextMetricDrillFormat(int32_t integerDigits, int32_t decimalDigits) {
    if (integerDigits == 3 && decimalDigits == 2) {
        return 3;
    }
    if (integerDigits == 3 && decimalDigits == 3) {
        return 2;
    }
    // Any other pair of digits, such as 4 and 2, falls back to 1 without a warning.
    return 1;
}

void BeginTextDrillSettings() {
    // Whatever a block that never reached its end left behind is dropped here.
    Pending() = PendingDrill();
    BeginTextCamQueue();
}

void AddTextTool(int32_t code, int32_t diameter) {
    try {
        Pending().tools.push_back({code, diameter});
    } catch (const std::bad_alloc&) {
        // The tool is lost but the reading goes on, and the tools gathered so far are kept.
        ReportTextOutOfMemory();
    }
}

void AddTextToolAssignment(int32_t holeDiameter, int32_t plated, int32_t code) {
    try {
        Pending().assignments.push_back({holeDiameter, plated, code});
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
    }
}

bool SetTextDrillSettings(int32_t unit, int32_t metricFormat, int32_t codeFormat,
                          int32_t zeroFormat, std::string* outputPath, int32_t viewLog,
                          int32_t autoClear) {
    const std::unique_ptr<std::string> ownedPath(outputPath);
    // The pending lists and the queue are taken before the first check, so a block that fails
    // below leaves nothing for the next one.
    const PendingDrill pending = std::move(Pending());
    Pending() = PendingDrill();
    TextCamQueue queue = TakeTextCamQueue();
    PcbDesign* design = CurrentPcbDesign();
    NcDrillMgr* drill = design != nullptr ? design->GetNcDrillMgr() : nullptr;
    if (drill == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The metric format counts only when the unit is millimetres; with any other unit 0 is stored.
    drill->numberFormat = unit == kTextUnitMm ? metricFormat : 0;
    drill->codeFormat = codeFormat;
    drill->zeroFormat = zeroFormat;
    const std::string path = ownedPath != nullptr ? *ownedPath : std::string();
    // A refused path returns before the sets are emptied, so the design keeps its tools and
    // assignments, while the three formats above are already changed.
    if (!drill->SetOutputPath(path.c_str())) {
        TextImportError(kTextDrillPathRefused, path.c_str());
        return false;
    }
    drill->viewLog = static_cast<uint8_t>(viewLog != 0);
    drill->autoClear = static_cast<uint8_t>(autoClear != 0);
    // Both sets are emptied before anything is added, so a tool's code cannot meet an index still
    // held by an earlier tool.
    Empty(drill->GetTools());
    Empty(drill->GetToolAssignments());
    // The queue is handed over only when every tool and assignment was accepted.
    return AddTools(*drill, pending) && SetTextCamQueue(drill->GetCamQueue(), std::move(queue));
}

bool DrillSymbolFromLetter(const std::string& text, int32_t* code) {
    // Only the first character decides. An empty text gives the null character, which matches no
    // branch and ends in the error.
    const char c = text.empty() ? '\0' : text[0];
    int32_t value = -1;
    // X is the one letter whose two cases share a code. Testing it first is why the lower-case
    // range below can stop at w.
    if (c == 'X' || c == 'x') {
        value = 1;
    } else if (c == 'Y') {
        value = 2;
    } else if (c == 'T') {
        value = 3;
    } else if (c >= 'A' && c <= 'S') {
        // A to S run from 24 to 42, so C gives 26. T is missing from the run because it has its
        // own code, 3.
        value = 24 + (c - 'A');
    } else if (c >= 'U' && c <= 'W') {
        value = 43 + (c - 'U');
    } else if (c == 'Z') {
        value = 46;
    } else if (c >= 'a' && c <= 'w') {
        // The run goes on from Z at 46: a to w give 47 to 69, so c gives 49, and y and z follow
        // with 70 and 71.
        value = 47 + (c - 'a');
    } else if (c == 'y') {
        value = 70;
    } else if (c == 'z') {
        value = 71;
    }
    // On a refusal the caller's code is left untouched.
    if (value < 0) {
        TextImportError(kTextBadDrillLetter, text.c_str());
        return false;
    }
    *code = value;
    return true;
}

void AssignTextDrillSymbol(int32_t code, int32_t holeDiameter, int32_t plated) {
    PcbDesign* design = CurrentPcbDesign();
    DrillSymMgr* symbols = design != nullptr ? design->GetDrillSymMgr() : nullptr;
    if (symbols == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    symbols->SetSymbolHole(static_cast<int16_t>(code), holeDiameter,
                           static_cast<uint8_t>(plated != 0));
}

void AddTextDrillSymbolConfig(std::string* name, int32_t size, int32_t plated, int32_t nonPlated,
                              uint32_t colour, int32_t pads, int32_t vias, int32_t startLayer,
                              int32_t endLayer) {
    const std::unique_ptr<std::string> ownedName(name);
    PcbDesign* design = CurrentPcbDesign();
    DrillSymMgr* symbols = design != nullptr ? design->GetDrillSymMgr() : nullptr;
    if (symbols == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // What the configuration would refuse as an internal error is its failed check here.
    const std::string text = ownedName != nullptr ? *ownedName : std::string();
    // The layers are narrowed to 16 bits further down. Without this test 40000 would arrive there
    // as -25536.
    auto inRange = [](int32_t layer) { return layer >= INT16_MIN && layer <= INT16_MAX; };
    // A bad name, size or layer drops the configuration without a message, and the import goes on.
    if (!DrillSymbolDisplayConfig::IsValidName(text.c_str()) || size <= 0 || !inRange(startLayer) ||
        !inRange(endLayer)) {
        return;
    }
    auto config = std::make_unique<DrillSymbolDisplayConfig>(text.c_str());
    config->SetSize(size);
    // The two flags are folded into one filter value, and pads and vias are treated the same way
    // below.
    config->SetPlatingFilter(FilterFromFlags(plated != 0, nonPlated != 0));
    config->SetColour(static_cast<plat::Colour>(colour));
    config->SetObjectFilter(FilterFromFlags(pads != 0, vias != 0));
    config->SetSpan(static_cast<int16_t>(startLayer), static_cast<int16_t>(endLayer));
    // The finished configuration is checked once more as a whole. One that fails is freed here and
    // never reaches the manager.
    if (config->IsValid()) {
        symbols->AddConfig(config);
    }
}
