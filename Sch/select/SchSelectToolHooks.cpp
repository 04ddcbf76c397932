// The schematic objects' seam to the current design's selection tool.
#include "Sch/select/SchSelectToolHooks.h"

#include "Sch/app/SchEnvironment.h"
#include "Sch/document/SchDesign.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "Sch/select/SchSelectTool.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"

SchSelectTool* SchSelectToolHooks::CurrentTool() {
    auto* design = dynamic_cast<SchDesign*>(CurrentDesign);
    return design != nullptr ? dynamic_cast<SchSelectTool*>(design->selectTool) : nullptr;
}

int32_t SchSelectToolHooks::ToolMode() {
    const SchSelectTool* tool = CurrentTool();
    return tool != nullptr ? tool->GetModeValue() : SchToolHooks::ToolMode();
}

bool SchSelectToolHooks::NamesBusCopies() {
    const SchSelectTool* tool = CurrentTool();
    return tool != nullptr && tool->NamesBusCopies();
}

int32_t SchSelectToolHooks::NameIncrementStep() {
    const SchEnvironment* environment = TheSchEnvironment();
    return environment != nullptr ? environment->GetNetNameStep() : SchToolHooks::NameIncrementStep();
}

void SchSelectToolHooks::OnMenuCommand(uint32_t stringId) {
    if (SchSelectTool* tool = CurrentTool()) {
        tool->OnPopupCommand(static_cast<int32_t>(stringId));
    }
}

void SchSelectToolHooks::GetSelection(std::vector<DrawObj*>& out) {
    if (SchSelectTool* tool = CurrentTool()) {
        const std::vector<DrawObj*> selected = tool->GetSelection().ToVector();
        out.insert(out.end(), selected.begin(), selected.end());
    }
}

bool SchSelectToolHooks::LoadLibrarySymbol(const CmpInst& component, const char* symbolName,
                                           int32_t part, std::unique_ptr<Symbol>& out) {
    // The component's long name is the library file it was made from.
    const std::string& library = component.GetLongNameString();
    return SchLibLoadSymbol(symbolName, part, library.empty() ? nullptr : library.c_str(),
                            component, out, false, true);
}

void SchSelectToolHooks::SetJumpTarget(bool found, const AppPoint& point, int32_t sheetNumber) {
    if (SchSelectTool* tool = CurrentTool()) {
        tool->SetPendingJump(found, point, sheetNumber);
    }
}

std::string SchSelectToolHooks::GetPasteNetName() {
    SchSelectTool* tool = CurrentTool();
    char name[SchSelectTool::kPendingNetNameSize] = {};
    if (tool == nullptr || tool->GetPendingNetName(name, sizeof name) == 0) {
        return {};
    }
    return name;
}

bool SchSelectToolHooks::IsRecordingMacro() {
    return GetDesignHooks().GetMacroState() == 1;
}

void SchSelectToolHooks::RecordMacroLine(const std::string& line) {
    DesignHooks& hooks = GetDesignHooks();
    hooks.MacroWriteCommand(line.c_str());
    hooks.MacroEndLine();
}
