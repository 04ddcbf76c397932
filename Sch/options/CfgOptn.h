// The schematic viewer's configure dialog: a working copy of the viewer configuration, of the
// design's workspace and of the title-sheet choice of every sheet, and a few main-frame values.
// OK checks the typed values, resizes the workspace (refused while objects would fall outside),
// applies the title sheets, copies the configuration back and records the settings as one
// macro command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sch/options/SchCfMgr.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/optiondialogs/OptionTexts.h"

class SchDesign;

class ConfigureOptionsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 662;
    static constexpr uint32_t kCommandId = 32844;
    // Controls.
    static constexpr uint32_t kAutoPanEdit = 4038;
    static constexpr uint32_t kZoomFactorEdit = 4073;
    static constexpr uint32_t kCrossProbeCheck = 4435;
    static constexpr uint32_t kUnitMilRadio = 4260;
    static constexpr uint32_t kUnitInchRadio = 4262;
    static constexpr uint32_t kUnitMmRadio = 4261;
    static constexpr uint32_t kWidthEdit = 4072;
    static constexpr uint32_t kHeightEdit = 4071;
    static constexpr uint32_t kDesignFlagCheck = 4581;
    // Messages.
    static constexpr uint32_t kMsgNotWholeNumber = ::kMsgNotWholeNumber;
    static constexpr uint32_t kMsgBadFactor = kMsgBadZoomFactor;
    static constexpr uint32_t kMsgWorkspaceRefused = 5130;
    static constexpr uint32_t kMsgNotPercentage = ::kMsgNotPercentage;
    static constexpr uint32_t kMsgApplyJunctions = 5149;
    static constexpr uint32_t kMsgTitleOutside = 5582;
    // Title-sheet entries of a sheet with an unnamed title sheet and of one without.
    static constexpr uint32_t kUnnamedTitleSheet = 2728;
    static constexpr uint32_t kNoTitleSheet = 2729;
    static constexpr uint32_t kMacroCommand = 7360;

    explicit ConfigureOptionsDlg(plat::Window* parent = nullptr);

    // Fills the working copy from the current design and configuration; false (an internal
    // error) without them or when the sheets' workspace is not the size the design keeps.
    bool Prepare();

    // The working copy the controls edit.
    SchCfMgr& Working() { return working_; }
    int32_t workspaceWidth = 0;
    int32_t workspaceHeight = 0;
    // One entry a sheet in the sheet manager's order, and the sheets' numbers beside them.
    std::vector<std::string> titleSheetNames;
    std::vector<int32_t> titleSheetNumbers;
    // The title file of the design's own title block; another name loads that file.
    std::string titleFileName;

    // Whether the last OK changed the workspace or a title sheet (the frame then redraws).
    bool ChangedView() const { return workspaceChanged_ || titleSheetsChanged_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void OnUnitChange(uint32_t id);
    // The edit's text read in the previous unit and written in the new one; false when the
    // text is no length.
    bool RewriteLength(uint32_t editId, int32_t& value, int32_t previousUnit);
    // The message about the edit, which takes the focus; false.
    bool Refuse(uint32_t messageId, uint32_t editId);
    bool Validate();
    bool Apply();
    bool ApplyWorkspace(SchDesign& design);
    bool ApplyTitleSheets(SchDesign& design);
    // The design's title block and every sheet's title sheet inside the workspace; 5582 else.
    bool CheckTitleSheetsFit(SchDesign& design);
    void RestoreWorkspace(SchDesign& design);
    void RecordMacro() const;

    SchCfMgr working_;
    int32_t previousWidth_ = 0;
    int32_t previousHeight_ = 0;
    // Carried for the design and the main frame, written back on OK.
    int32_t designValue_ = 0;
    uint8_t designByte_ = 1;
    uint8_t designFlag_ = 1;
    std::string environmentText_;
    // The selection tool's mode value, carried through.
    int32_t selectSetting_ = 0;
    int32_t framePeriod_ = 30;
    int32_t frameCount_ = 3;
    uint8_t frameSwitch_ = 1;
    bool workspaceChanged_ = false;
    bool titleSheetsChanged_ = false;
};

// Command 32844 of the main frame: prepares and runs the dialog; false when it cannot be
// prepared. A full redraw follows OK.
bool RunConfigureCommand(plat::Window* frame);
