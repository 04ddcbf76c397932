// What the schematic objects and property pages ask of the current design's selection tool:
// its mode and bus naming, its selection, its popup commands, the jump of a sheet connector's
// page, the net name of an array copy under way and the step of counted names, the library
// symbols of components and the macro recorder. The schematic program installs it.
#pragma once

#include "Sch/objects/SchObjectHooks.h"

class SchSelectTool;

class SchSelectToolHooks : public SchToolHooks {
public:
    // The current design's tool; null when there is no schematic design.
    static SchSelectTool* CurrentTool();

    int32_t ToolMode() override;
    void OnMenuCommand(uint32_t stringId) override;
    void GetSelection(std::vector<DrawObj*>& out) override;
    bool LoadLibrarySymbol(const CmpInst& component, const char* symbolName, int32_t part,
                           std::unique_ptr<Symbol>& out) override;
    void SetJumpTarget(bool found, const AppPoint& point, int32_t sheetNumber) override;
    std::string GetPasteNetName() override;
    bool NamesBusCopies() override;
    // The environment's net-name step.
    int32_t NameIncrementStep() override;
    bool IsRecordingMacro() override;
    void RecordMacroLine(const std::string& line) override;
};
