// The text tool: the preview of the text to place, drawn with the exclusive-or pen while it
// follows the tool, its values from the text dialog the tool works with or from the defaults;
// the placing click comes from the dialog. Also the helpers every tool with a text dialog has.
#pragma once

#include <cstdint>

#include "cmn/text/MorvText.h"
#include "cmn/text/TextDlg.h"
#include "cmn/view/Tool.h"

class TextTool : public Tool, public TextDialogOwner {
public:
    TextTool();
    ~TextTool() override;

    bool IsPreviewShown() const { return previewShown_ != 0; }
    // Drawn once however often it is shown, erased once however often it is hidden; false
    // when the port cannot draw.
    bool ShowPreview(bool withLocation);
    bool HidePreview();
    void SetStyleIndex(int32_t index) { preview_.SetStyleIndex(index); }
    void SetJustification(int32_t code, bool keepBox) { preview_.SetJustification(code, keepBox); }
    void SetRotation(int32_t value) { preview_.SetRotation(value); }
    void SetLayer(int16_t layer) { preview_.SetLayer(layer); }
    void LoadFromDialog(bool withLocation);
    void LoadDefaults();
    MorvelText& GetPreview() { return preview_; }

    // The text dialog it works with (not owned: it closes itself).
    void SetTextDialog(TextDialog* textDialog) { textDialog_ = textDialog; }
    TextDialog* GetTextDialog() const { return textDialog_; }
    void OnTextDialogGone(TextDialog* gone) override;

    // The justification of the text placed last in add mode; 0 when the program started.
    static int32_t LastJustification();
    static void SetLastJustification(int32_t code);

private:
    // One exclusive-or drawing of the preview in white.
    void XorDraw();

    MorvelText preview_;
    uint8_t previewShown_ = 0;
    TextDialog* textDialog_ = nullptr;
};
