// The status line at the bottom of the main frame: the cursor coordinates, the absolute or
// relative grid with its list of grids, the current width with the widths used so far, the
// event-recording lamp and button, the layer controls the board's status line fills, and a
// text field for tools. It never changes the design: what the user types or picks in it goes
// to the main frame as private messages, and the frame carries it out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ADialogBar.h"

namespace plat {
class ComboBox;
class EditControl;
}  // namespace plat

class StatusLine : public ADialogBar {
public:
    static constexpr uint32_t kTemplateId = 104;
    // Controls.
    static constexpr uint32_t kXId = 1000;
    static constexpr uint32_t kYId = 1001;
    static constexpr uint32_t kGridModeId = 1002;
    static constexpr uint32_t kGridId = 1003;
    static constexpr uint32_t kRecordId = 1004;
    static constexpr uint32_t kLayerBoxId = 1005;
    static constexpr uint32_t kLayerSpinId = 1006;
    static constexpr uint32_t kWidthId = 1007;
    static constexpr uint32_t kTextId = 1008;
    static constexpr uint32_t kLayerSwatchId = 1009;
    static constexpr uint32_t kRecordLampId = 1010;
    static constexpr uint32_t kGridLampId = 1011;
    // Messages to the main frame. The typed point travels as two little-endian 32-bit
    // integers, x then y, and the typed grid as its text, in the message's data.
    static constexpr uint32_t kMsgMoveCursor = 2261;
    static constexpr uint32_t kMsgToggleGridMode = 2262;
    static constexpr uint32_t kMsgTypedGrid = 2263;
    static constexpr uint32_t kMsgChooseGrid = 2264;  // second: the grid's index
    static constexpr uint32_t kMsgRecordButton = 2265;
    static constexpr uint32_t kMsgTypedWidth = 2271;   // second: the width
    static constexpr uint32_t kMsgChosenWidth = 2272;  // second: the width
    // Recorder states, as the event recorder numbers them.
    static constexpr int32_t kRecorderIdle = 0;
    static constexpr int32_t kRecorderRecording = 1;
    static constexpr int32_t kRecorderPlaying = 2;
    static constexpr int32_t kRecorderLastState = 5;

    StatusLine();
    ~StatusLine() override;

    // The status text; shown at once while the bar is visible, else at the next update.
    void SetText(std::string text) override;
    const std::string& Text() const override { return statusText_; }
    void ClearText() { SetText(std::string()); }
    // The X field with its whole text selected gets the focus.
    void FocusCoordinates();
    // 0 to 5; the lamp follows at the next update.
    void SetRecorderState(int32_t state) { recorderState_ = state; }
    int32_t GetRecorderState() const { return recorderState_; }

    // What the main frame reads of the messages that carry data; false for a message that
    // does not hold them.
    static bool ReadTypedPoint(const plat::Message& message, AppPoint& point);
    static bool ReadTypedGrid(const plat::Message& message, std::string& text);

    // Paints both lamps, lets the buttons repaint and shows the last coordinate texts.
    void Refresh() override;

    // --- hooks, in slot order ---
    virtual void FillWidthList();
    // The layer controls belong to the board's status line; the base does nothing.
    virtual void OnLayerBoxFocus(plat::ComboBox* box) {}
    virtual void OnLayerBoxSelect(int32_t index, const std::string& text) {}
    virtual void OnLayerSwatchClick() {}
    virtual void OnLayerSpinUp() {}
    virtual void OnLayerSpinDown() {}
    virtual void UpdateLayerBox(plat::ComboBox* box) {}
    virtual void UpdateLayerSwatch(plat::Control* square) {}
    virtual void ApplyWidthSelection();

protected:
    void OnInitBar() override;
    bool OnBarCommand(uint32_t id, int32_t code, int64_t extra, int64_t& answer) override;

    // Enter in the bar: the typed coordinates, grid and width go to the frame.
    void ApplyEdits();
    // Esc in the bar: the coordinates shown last come back.
    void RevertEdits();
    void OnGridModeButton();
    void OnRecordButton();
    void FillGridList();
    void OnGridSelected();
    // The width list's chosen entry; -1 when the selection only clears the guard, or applies
    // the typed width because nothing is selected.
    int32_t TakeChosenWidth();
    // A step of the spin control: the message posted with the direction (1 previous, 0 next),
    // the view focused, and the step's macro command written while a macro records.
    void PostStep(uint32_t message, int32_t previous, uint32_t macroName);

    // The frame is there and not showing the print preview.
    static bool IsFrameUsable();
    // Enables the control of an idle update when the frame is usable; whether it is.
    static bool EnableWithFrame(plat::CommandUi& ui);
    // The program's main frame; null without one.
    plat::Window* MainWindow() const;
    // The current view takes the focus back.
    static void FocusView();
    plat::ComboBox* Combo(uint32_t id) const;
    plat::EditControl* Edit(uint32_t id) const;
    // The edit part of a combo box.
    plat::EditControl* ComboEdit(uint32_t id) const;
    // Whether the keyboard focus lies in the window or one of its children.
    static bool IsFocusWithin(const plat::Window& window);

    // The texts of the current grid and width in the display unit; empty without them.
    static std::string CurrentGridText();
    static std::string CurrentWidthText();
    static std::string WidthText(int32_t width);
    // Fills the control, less a one-pixel border, with the colour.
    void PaintLamp(uint32_t id, uint32_t colour);
    // The widths the environment lists, in its order.
    static std::vector<int32_t> UsedWidths();

private:
    void MapUpdates();
    void UpdateCoordinates(plat::CommandUi& ui, bool isX);
    void UpdateGridModeButton(plat::CommandUi& ui);
    void UpdateGridLamp(plat::CommandUi& ui);
    void UpdateRecordButton(plat::CommandUi& ui);
    // The grid or width box shows the text unless the user is typing in it.
    void UpdateBoxText(plat::CommandUi& ui, uint32_t id, const std::string& text);
    void UpdateLayerBoxState(plat::CommandUi& ui);
    void OnSizeChanged(int32_t width);
    void PaintGridLamp();
    void PaintRecordLamp();
    // Refills a box whose list is about to show, keeping what the user typed.
    void RefillBox(uint32_t id, const std::vector<std::string>& items, const std::string& current);

    std::string statusText_;
    std::string xText_ = "0.0";
    std::string yText_ = "0.0";
    int32_t gridModeShown_ = 1;
    int32_t gridModePainted_ = 2;
    int32_t recorderState_ = kRecorderIdle;
    int32_t recorderPainted_ = -1;
    bool gridGuard_ = false;
    bool widthGuard_ = false;
    int32_t lastWidth_ = 0;
};

// The program's status line, published by the main frame; null without one.
extern StatusLine* CurrentStatusLine;
