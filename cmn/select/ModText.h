// The text properties dialog (template 344 of the text dialogs): the string, location,
// rotation, flipped state, justification and style of the selected texts, or of the prototype
// of new texts. Over a selection it runs modeless beside the view as the selection tool's tool
// dialog, while the selected texts are drawn through it; over the prototype it runs modally.
// In the viewer every value only shows: the dialog changes no text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/text/TextDlg.h"
#include "cmn/view/Tool.h"

class IniFile;
class SelectTool;

class ModifyTextDlg : public TextDialog, public ToolDialog {
public:
    static constexpr int32_t kModeDefaults = 0;
    static constexpr int32_t kModeSelection = 1;

    static constexpr uint32_t kLayoutButton = 1900;
    static constexpr uint32_t kX = 1918;
    static constexpr uint32_t kY = 1919;
    static constexpr uint32_t kRotation = 1922;
    static constexpr uint32_t kFlipped = 1920;
    static constexpr uint32_t kFirstJustification = 1903;
    static constexpr uint32_t kLastJustification = 1911;
    static constexpr uint32_t kStyle = 1913;
    static constexpr uint32_t kEditStyle = 1914;
    static constexpr uint32_t kRotate = 1921;
    static constexpr uint32_t kStyleLabel = 1912;
    static constexpr uint32_t kSelectionTitle = 2010;
    static constexpr uint32_t kDefaultsTitle = 2011;

    // The layouts and flags every text dialog of the run shares, saved with the settings.
    struct LayoutState {
        bool notMeasured = true;
        bool expanded = false;
    };
    static LayoutState& SharedLayoutState();
    // Layout keys in the settings: expanded, compact and third layout (left, top, right,
    // bottom each), then the not-yet-measured flag and the expanded flag.
    static constexpr uint32_t kExpandedKeys[4] = {20902, 20904, 20903, 20901};
    static constexpr uint32_t kCompactKeys[4] = {20906, 20908, 20907, 20905};
    static constexpr uint32_t kThirdKeys[4] = {20913, 20915, 20914, 20912};
    static constexpr uint32_t kNotMeasuredKey = 20909;
    static constexpr uint32_t kExpandedKey = 20911;

    // Mode 1 over the selection of the tool, 0 over the prototype of new texts.
    ModifyTextDlg(MorvelText* shown, int32_t mode, SelectTool* tool, plat::Window* parent = nullptr);
    ~ModifyTextDlg() override;

    // The dialog takes the shown text (the merged text of the selection).
    void TakeShownText(std::unique_ptr<MorvelText> shown);
    // Copies of the selected texts, each copied again for drawing and for backup.
    void LoadTexts(std::vector<std::unique_ptr<MorvelText>> copies);
    int32_t GetTextCount() const { return static_cast<int32_t>(texts_.size()); }

    // Drawing while the dialog is open; false when the port cannot begin drawing.
    void DrawCopies();
    bool EraseText(MorvelText* text);
    bool DrawSelected(MorvelText* text);

    // The layouts from and into the settings file; its current section is kept.
    static void LoadLayout(IniFile* settings);
    static void SaveLayout(IniFile* settings);

    // --- the tool dialog ---
    // The selection tool ends (or another tool comes): the dialog closes as by Cancel.
    void Close(bool apply) override;
    void RedrawPreview(int32_t flag) override { DrawCopies(); }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowValues();
    void ApplyLayoutStates(bool expanded);
    void MoveToLayout(bool expanded);
    // The shown layout takes the window's bounds; the others its left, top and right.
    void StoreWindowBounds();
    void CloseSelectionMode();
    void KeepOnScreen();

    SelectTool* tool_;
    std::unique_ptr<MorvelText> ownedShown_;
    std::vector<std::unique_ptr<MorvelText>> texts_;
    std::vector<std::unique_ptr<MorvelText>> displayCopies_;
    std::vector<std::unique_ptr<MorvelText>> backupCopies_;
    int32_t shownRotation_ = -1;
    bool ownedSelection_ = false;
    bool closing_ = false;
};
