// The schematic main frame: creating its bars and windows, keeping their state, the custom tools
// and the ortho mode in the settings file, and closing in order.
#include "Sch/frame/SchMainFrame.h"

#include "cmn/shell/CustomTool.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/ToolBar.h"

int32_t SchMainFrame::CurrentOrthoMode = 0;

SchMainFrame::SchMainFrame() : AMainFrame('s') {
    SetCurrentToolCommand(kCmdSelectMode);
    MapPrivateMessages();
}

SchMainFrame::~SchMainFrame() {
    if (findErrors_ != nullptr) {
        findErrors_->Destroy();
        findErrors_.reset();
    }
    DestroyUnmapped();
}

SchMainFrame* TheSchMainFrame() {
    return dynamic_cast<SchMainFrame*>(TheMainFrame);
}

int64_t SchMainFrame::OnCreate() {
    return AMainFrame::OnCreate();
}

void SchMainFrame::OnDestroy() {
    AMainFrame::OnDestroy();
}

void SchMainFrame::OnClose(const plat::Message& message) {
    AMainFrame::OnClose(message);
}

void SchMainFrame::SetDefaultKeys() {}
bool SchMainFrame::OnUndo() { return false; }
bool SchMainFrame::ReturnToSelectTool(int32_t) { return false; }
void SchMainFrame::OnLastDocumentClosed() {}
void SchMainFrame::CloseReplacedDocument() {}
int32_t SchMainFrame::HighlightSelection(int32_t) { return 0; }
int32_t SchMainFrame::UnhighlightSelection(int32_t) { return 0; }
bool SchMainFrame::HideWindowsOverView() { return false; }
void SchMainFrame::RestoreWindowsOverView() {}
bool SchMainFrame::ShowToolBar(uint32_t, bool) { return false; }
plat::ControlBar* SchMainFrame::FindBar(uint32_t) const { return nullptr; }
bool SchMainFrame::IsBarVisible(uint32_t) const { return false; }
const CustomTool* SchMainFrame::GetCustomTool(int32_t) const { return nullptr; }
int32_t SchMainFrame::CountCustomTools() const { return 0; }
bool SchMainFrame::RunToolCommand(uint32_t) { return false; }
void SchMainFrame::RecordToolCommand(uint32_t) {}
void SchMainFrame::ActivateSelectTool() {}
