// The base of the dialogs that edit a text (the text properties dialog and the text tool's
// placing dialog): the preview text, the owner it works for, the justification buttons, the
// rubber rectangle of the preview for placing, and the three heights the dialog folds to.
#pragma once

#include <cstdint>
#include <optional>

#include "cmn/dialogs/ADialog.h"
#include "cmn/text/MorvText.h"

class AView;
class TextDialog;

// The tool or selection owner that opened a text dialog, with the text tool it drives.
class TextDialogOwner {
public:
    virtual ~TextDialogOwner() = default;
    // The dialog goes: the owner forgets its open dialog.
    virtual void OnTextDialogGone(TextDialog* dialog) {}
    virtual bool IsToolTracking() { return false; }
    virtual void StartToolTracking(bool flag) {}
    virtual void StopToolTracking() {}
};

class TextDialog : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 344;
    static constexpr int32_t kModePlace = 0;
    static constexpr int32_t kModeEdit = 1;
    static constexpr uint32_t kString = 1901;
    static constexpr uint32_t kApply = 1900;
    static constexpr uint32_t kFoldMiddle = 1902;
    static constexpr uint32_t kFoldSmall = 1913;
    static constexpr uint32_t kFoldFull = 1915;
    static constexpr int32_t kMaxString = 2000;

    // The three layouts every text dialog of the program shares, in screen coordinates.
    struct Layouts {
        plat::Rect small;
        plat::Rect middle;
        plat::Rect full;
        bool mainWindowMoved = false;
    };
    static Layouts& SharedLayouts();

    TextDialog(MorvelText* text, int32_t mode, TextDialogOwner* owner, plat::Window* parent);
    ~TextDialog() override;

    // The radio button of the justification code within 1903..1911 (-1: none).
    void ShowJustification(int32_t code);
    virtual void CancelPreview(bool flag);
    virtual void Close(bool flag);
    bool EndPreview(bool flag);
    bool UpdatePreview(bool startTool);
    void OnViewEvent(bool argument);
    void RestartPreview(bool argument);
    void MakeRubberRectangle();
    bool IsStringEmpty() const;
    // Strictly inside the dialog's window, the corners taken through the current port.
    bool ContainsPoint(const AppPoint& point) const;
    void SetApplyCaption(bool apply);
    void ComputeLayouts();
    void RebaseLayouts();

    MorvelText& Preview() { return preview_; }
    const MorvelText& Preview() const { return preview_; }

    // --- placing the text ---
    // The dialog's choices: the style index of the style list's entry (the preview's without
    // one), the justification of the checked button (-1 for none), the flipped box (-1 for
    // its third state).
    int32_t GetStyleChoice() const;
    int32_t GetJustificationChoice() const;
    int32_t GetFlippedChoice() const;
    // The dialog's values applied to the text it places, which the tool then takes; false
    // when there is nothing to place or the dialog's view is not the current one.
    bool PlaceText();
    // The owner goes before the dialog.
    void DetachOwner() { owner_ = nullptr; }
    // The rotation (tenths of a degree) and layer the placed text takes.
    int32_t rotation = 0;
    int16_t layer = 0;
    // The rubber rectangle of the preview (lower-left corner, upper-right corner); none when
    // there is none.
    const std::optional<AppRect>& RubberRectangle() const { return rubber_; }
    int32_t GetMode() const { return mode_; }

protected:
    bool OnInitControls() override { return true; }
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override { return false; }
    bool OnDialogNcActivate(bool active) override { return true; }

    MorvelText* text_;
    MorvelText preview_;
    TextDialogOwner* owner_;
    AView* view_;
    int32_t mode_;
    std::optional<AppRect> rubber_;
};
