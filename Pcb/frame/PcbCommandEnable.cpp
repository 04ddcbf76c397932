// The enable rule of the board frame's commands: first the print preview, the states without an
// environment and with a print-region or placement tool, then the rule of each id.
#include "Pcb/frame/PcbCommandEnable.h"

#include "cmn/shell/CommandIdSets.h"

namespace {

// Answers, for one command id and one snapshot of the program's state, whether the command can be
// used now. IsPcbCommandEnabled looks at three special situations in a fixed order, and the first
// that applies gives the whole answer; otherwise ById decides. The two helpers for special
// situations are lists of permitted ids, so an id they do not name is refused, while ById refuses
// by its rules and lets an id without one through. Nothing is kept between calls, so many ids can
// be judged against the same snapshot.
constexpr int32_t kSelectKind = 1;
constexpr int32_t kTool10 = 10;
constexpr int32_t kTool17 = 17;
constexpr int32_t kTool35 = 35;
constexpr int32_t kTool36 = 36;
constexpr int32_t kTool37 = 37;
constexpr int32_t kTool39 = 39;
constexpr int32_t kTool40 = 40;
constexpr int32_t kTool48 = 48;
constexpr int32_t kManualRoute = 50;

using cmdid::In;
using cmdid::OneOf;

// Tool kind 39 is tested first and refuses even the ids listed below. With another kind, 32820 is
// accepted as part of 32817..32824, while 32825 is in no range or list and is refused.
bool WithoutEnvironment(uint32_t id, const PcbCommandState& s) {
    if (s.toolKind == kTool39) {
        return false;
    }
    // This id is missing from the list below, so without its own branch it would be refused for
    // each tool, not just for kind 35.
    if (id == 32861) {
        return s.toolKind != kTool35;
    }
    return In(id, 32817, 32824) || In(id, 32827, 32830) || In(id, 32967, 32969) ||
           OneOf(id, {32835, 32856, 32860, 32863, 32881, 32928, 32929, 32972, 32995, 33040, 57668});
}

// The two ids tested first wait until the tool is no longer busy; the other permitted ones stay
// enabled during its work.
bool WithRegionTool(uint32_t id, const PcbCommandState& s) {
    if (id == 32774 || id == 32906) {
        return !s.busy;
    }
    return In(id, 32817, 32824) || In(id, 32927, 32929) || In(id, 32967, 32969) ||
           id == 33040 || id == 57668;
}

// The rule of an id; true for ids it does not list.
bool ById(uint32_t id, const PcbCommandState& s) {
    const bool busy = s.busy;
    const bool select = s.toolKind == kSelectKind;
    // Objects that are selected while another tool is current do not count: a rule that uses this
    // flag needs the select tool too.
    const bool selection = select && s.hasSelection;
    const bool idleSelect = select && !s.selectLocked;
    // Includes idleSelect, so a rule that asks for componentsOnly also demands the select tool and
    // an unlocked selection.
    const bool componentsOnly = idleSelect && s.selectionAllComponents;
    const bool tool35 = s.toolKind == kTool35;
    const bool tool10 = s.toolKind == kTool10;
    const bool comps = s.hasComponents;

    // The first matching test returns, so an id is judged by the earliest rule that names it. A
    // new rule has to stand before any range that contains its id.
    if (OneOf(id, {32768, 32769, 32771, 32774, 32790, 32811, 32836, 32837, 32855, 32856, 32904,
                   57648}) ||
        In(id, 57616, 57631)) {
        return !busy;
    }
    if (id == 32791) {
        return s.canUndo && !busy && !tool35;
    }
    if (OneOf(id, {32770, 32772, 32775, 32903, 32906, 32908, 32912, 32946, 32963, 32966, 32973,
                   32998}) ||
        In(id, 32780, 32789) || In(id, 33000, 33002)) {
        return !busy && !tool35;
    }
    if (id == 32792) {
        return s.canRedo && !busy && !tool35;
    }
    if (OneOf(id, {32793, 32794, 32797, 32808, 32809, 32810, 32897, 32944, 32945})) {
        return selection && !busy;
    }
    if (id == 32795 || id == 32798) {
        return s.clipboardHasDesign && select && !busy;
    }
    if (OneOf(id, {32796, 32799, 32800, 32900, 32936, 32943, 32974, 34134, 34136})) {
        return select && !busy;
    }
    if (id == 32801) {
        return (select || tool35) && !busy;
    }
    if (id == 32802) {
        return selection && idleSelect && !busy;
    }
    if (id == 32803) {
        return selection && !busy;
    }
    if (id == 32804) {
        return selection && !busy && !tool35;
    }
    if (OneOf(id, {32805, 32807, 32961}) || In(id, 32975, 32980)) {
        return selection && componentsOnly && !busy && !tool35;
    }
    if (id == 32806) {
        return selection && componentsOnly && !tool35 && !busy;
    }
    if (id == 32812) {
        return s.hasRooms && select && !busy;
    }
    if (OneOf(id, {32813, 32902, 32999})) {
        return s.hasNets && select && !busy;
    }
    if (id == 32814) {
        return comps && select && !busy && !tool35;
    }
    if (id == 32831) {
        return !s.hasDesign || !s.cursorFlag32831;
    }
    if (id == 32835) {
        return true;
    }
    if (id == 32857 || In(id, 32988, 32994) || id == 32996 || id == 32997) {
        return comps;
    }
    if (id == 32858) {
        return (comps || s.hasPlacedPatternInNetList) && !tool35;
    }
    if (id == 32859 || id == 32982) {
        return comps && !tool35;
    }
    if (In(id, 32864, 32866)) {
        return comps && !tool35;
    }
    if (id == 32867 || id == 32868) {
        return comps && !tool35 && s.toolKind != kTool17;
    }
    if (id == 32869) {
        return comps && !tool35 && !OneOf(s.toolKind, {kTool36, kTool17, kTool40});
    }
    // Only tool 10 makes these wait: kind 10 while busy gives false, but kind 50 while busy gives
    // true.
    if (In(id, 32870, 32872) || id == 32939 || id == 32875) {
        return tool10 ? !busy : true;
    }
    if (id == 32873) {
        return select && !busy;
    }
    // Both tool 10 and the select tool must be idle here; work in progress in any other tool does
    // not disable the command.
    if (id == 32874) {
        if (tool10 && busy) {
            return false;
        }
        return select ? !busy : true;
    }
    if (id == 32876) {
        return selection && !busy && s.selectionAllTables;
    }
    if (id == 32877) {
        return !busy && s.layerTest32877;
    }
    if (id == 32878 || In(id, 57649, 57651)) {
        return tool10 ? !busy : true;
    }
    if (OneOf(id, {32879, 32883, 32890, 34133, 34135})) {
        if (tool10 && busy) {
            return false;
        }
        return select ? !busy : true;
    }
    if (id == 32886 || id == 32887) {
        return s.toolKind == kManualRoute ? !busy : true;
    }
    if (id == 32888 || id == 32889) {
        return select ? !busy : true;
    }
    if (id == 32898) {
        return !busy && !(s.hasView && s.cursorShape == 8);
    }
    if (OneOf(id, {32899, 32933, 32970})) {
        return s.hasNets && !busy;
    }
    if (OneOf(id, {32901, 32983, 32984}) || In(id, 32909, 32911)) {
        return comps && !busy && !tool35;
    }
    if (id == 32905) {
        return s.hasPendingEcos && !busy;
    }
    if (In(id, 32920, 32923)) {
        return !busy && !tool35 && s.recorderIdle;
    }
    if (id == 32926) {
        return comps && !OneOf(s.toolKind, {kTool35, kTool36, kTool37, kTool17, kTool40});
    }
    if (id == 32931) {
        return s.clipboardHasMetafile && select && !busy;
    }
    if (id == 32935) {
        return select && !busy && s.clipboardHasDesign;
    }
    if (id == 32940) {
        return !busy && s.recorderIdle;
    }
    // CurrentCommandState puts the number of selected objects into selectMode, so exactly two
    // components are wanted; with three the command is disabled.
    if (id == 32981) {
        return select && componentsOnly && s.selectMode == 2 && !busy && !tool35;
    }
    if (In(id, 32985, 32987)) {
        return comps && !busy && !tool35 && selection && select;
    }
    if (In(id, 33089, 33091)) {
        return s.hasNets;
    }
    // Has to come before the range 34000..34069, which contains this id and would ask neither for
    // components nor for the absence of tool 35.
    if (id == 34045) {
        return comps && select && !busy && !tool35;
    }
    // The ids cut out of the range reach the final return: 34061 stays enabled while a tool is
    // busy, 34050 does not.
    if (In(id, 34000, 34069) && !OneOf(id, {34038, 34055, 34056}) && !In(id, 34060, 34063)) {
        return select && !busy;
    }
    return true;
}

}  // namespace

// The order matters where situations overlap: in the preview without an environment 32856 is
// refused, although WithoutEnvironment would accept it.
bool IsPcbCommandEnabled(uint32_t commandId, const PcbCommandState& state) {
    // The print preview takes the exit; nothing else of the board's is there meanwhile.
    if (state.printPreview) {
        return commandId == 32790;
    }
    if (!state.hasEnvironment) {
        return WithoutEnvironment(commandId, state);
    }
    if (state.toolKind == kTool39 || state.toolKind == kTool48) {
        return WithRegionTool(commandId, state);
    }
    return ById(commandId, state);
}
