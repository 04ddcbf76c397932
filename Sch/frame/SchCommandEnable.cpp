// The enable rule of the schematic frame's commands: the print preview, the file commands,
// what every other command needs, the print region tool, then the rule of each id.
#include "Sch/frame/SchCommandEnable.h"

#include <initializer_list>

namespace {

constexpr int32_t kSelectKind = 1;
constexpr int32_t kTool10 = 10;
constexpr int32_t kPrintRegionKind = 39;

bool In(uint32_t id, uint32_t first, uint32_t last) {
    return id >= first && id <= last;
}

bool OneOf(uint32_t id, std::initializer_list<uint32_t> ids) {
    for (uint32_t candidate : ids) {
        if (candidate == id) {
            return true;
        }
    }
    return false;
}

bool HasEverything(const SchCommandState& s) {
    return s.hasEnvironment && s.hasView && s.hasDesign && s.hasSelectTool && s.hasNetMgr &&
           s.hasEcoMgr && s.hasClipboard;
}

bool WithRegionTool(uint32_t id, const SchCommandState& s) {
    if (id == 32773) {
        return !s.busy;
    }
    return In(id, 32887, 32889) || id == 32999 || id == 57668 || In(id, 32805, 32812);
}

bool NotBusyCommand(uint32_t id) {
    return OneOf(id, {32769, 32794, 32848, 32865, 32866, 32868, 32873, 32895, 33066, 57648}) ||
           In(id, 32771, 32773) || In(id, 32775, 32782) || In(id, 33045, 33053) ||
           In(id, 33056, 33059) || In(id, 33061, 33063) || In(id, 33068, 33070) ||
           In(id, 33073, 33078) || In(id, 57616, 57631);
}

// The rule of an id; true for ids it does not list.
bool ById(uint32_t id, const SchCommandState& s) {
    const bool busy = s.busy;
    const bool select = s.toolKind == kSelectKind;
    const bool selection = select && s.selectedCount > 0;
    const bool idleSelect = select && !s.selectDragging;
    const bool nets = s.hasNets;
    const bool netCount = s.netCount > 0;
    const bool tool10 = s.toolKind == kTool10;

    if (OneOf(id, {32797, 32798}) || In(id, 32805, 32814) || In(id, 32823, 32831) ||
        In(id, 32833, 32836)) {
        return true;
    }
    if (NotBusyCommand(id)) {
        return !busy;
    }
    if (OneOf(id, {32784, 32785, 32804, 32863, 32881, 33034})) {
        return select && !busy;
    }
    if (OneOf(id, {32787, 32859}) || In(id, 32791, 32793)) {
        return selection && !busy;
    }
    if (OneOf(id, {32783, 32788, 32799, 32800})) {
        return selection && !busy && !(s.selectionAllBusEntries && idleSelect);
    }
    if (id == 32786) {
        return selection && idleSelect && !busy;
    }
    if (id == 32789 || id == 32790) {
        return selection && idleSelect && s.selectionAllComponents && !busy;
    }
    if (id == 32840) {
        return selection && !busy && s.selectionAllTables;
    }
    if (id == 32841) {
        return !busy && s.hasTableObjects;
    }
    if (id == 32801 || id == 32880) {
        return s.clipboardHasData && select && !busy;
    }
    if (id == 32802) {
        return s.canUndo && !busy;
    }
    if (id == 32803) {
        return s.canRedo && !busy;
    }
    if (id == 32796) {
        return nets && select && !busy;
    }
    if (OneOf(id, {32870, 33035, 33036, 33065})) {
        return nets && !busy;
    }
    if (OneOf(id, {32795, 32864, 33037})) {
        return netCount && select && !busy;
    }
    if (OneOf(id, {32860, 32862, 32871, 32872})) {
        return netCount && !busy;
    }
    if (id == 32867) {
        return s.ecoHasChanges && !busy;
    }
    if (In(id, 32882, 32885) || id == 33032) {
        return !busy && s.recorderIdle;
    }
    if (id == 32861) {
        return !busy && !(s.hasCursorObject && s.cursorShape == 8);
    }
    if (id == 32842) {
        return !(busy && (tool10 || select));
    }
    if (OneOf(id, {32843, 32844, 33038, 33039}) || In(id, 32837, 32839) ||
        In(id, 57649, 57651)) {
        return !(busy && tool10);
    }
    if (id == 32815) {
        return s.selectedCount == 1 && s.selectedComponentType == 3;
    }
    if (id == 32816) {
        return s.selectedCount == 1 && s.selectedComponentType == 4;
    }
    if (id == 32822) {
        return !s.pickingGridOrigin;
    }
    return true;
}

}  // namespace

bool IsSchCommandEnabled(uint32_t commandId, const SchCommandState& state) {
    if (state.printPreview) {
        return commandId == 32782;
    }
    if (commandId == 32768 || commandId == 32770) {
        return !state.busy && state.toolKind != kPrintRegionKind;
    }
    if (!HasEverything(state)) {
        return false;
    }
    if (state.toolKind == kPrintRegionKind) {
        return WithRegionTool(commandId, state);
    }
    return ById(commandId, state);
}
