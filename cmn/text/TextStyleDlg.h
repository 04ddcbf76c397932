// The text style dialog: one style's name, stroke font and TrueType font with its switches,
// shown from a copy of the style. Both programs are viewers, so it only shows: every control
// is read-only or disabled and Close ends it.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/ADialog.h"

class TextStyle;

class TextStyleDlg : public ADialog {
public:
    // The viewers' template; the editing template 265 is not used by them.
    static constexpr uint32_t kTemplateId = 267;
    static constexpr uint32_t kName = 1400;
    static constexpr uint32_t kTrueTypeAllowed = 1584;
    static constexpr uint32_t kSwitchesLabel = 1585;
    static constexpr uint32_t kStrokeShown = 1274;
    static constexpr uint32_t kTrueTypeShown = 1275;
    static constexpr uint32_t kStrokeHeight = 1080;
    static constexpr uint32_t kStrokeWidth = 1082;
    static constexpr uint32_t kStrokeFace = 1020;
    static constexpr uint32_t kTrueTypeFace = 1399;
    static constexpr uint32_t kTrueTypeWeight = 1401;
    static constexpr uint32_t kTrueTypeItalic = 1447;
    static constexpr uint32_t kTrueTypeHeight = 1081;
    static constexpr uint32_t kTrueTypeFontButton = 1201;

    // The style stays the caller's and is never changed.
    explicit TextStyleDlg(TextStyle* style, plat::Window* parent = nullptr);
    ~TextStyleDlg() override;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowStrokeFont();
    void ShowTrueTypeFont();
    void EnableParts();

    TextStyle* style_;
    // What the controls show; deleted when the dialog closes.
    std::unique_ptr<TextStyle> copy_;
};
