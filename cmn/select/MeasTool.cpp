// The measure tool.
#define ZASSERT_SOURCE "cmn/MeasTool"

#include "cmn/select/MeasTool.h"

#include <cstdio>
#include <cstdlib>

#include "cmn/drawobjects/Line.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

constexpr int32_t kMmUnit = 2;
constexpr int32_t kDefaultMmDecimals = 3;

// Turns a raw length into text in the configured display unit. Without a configuration the unit is
// 0, so the millimetre branch, which reads the configuration again, is reached only when there is
// one.
std::string Length(double value) {
    const ConfigMgr* config = GetConfigMgr();
    ZASSERT(config != nullptr);
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : 0;
    char text[64] = {};
    if (unit == kMmUnit) {
        int32_t decimals = config->GetInteger(ConfigMgr::kMmDecimals);
        // A decimals setting outside 2 to 5 shows three decimals: 1 and 6 both become 3, while 2
        // and 5 are kept.
        if (decimals < 2 || decimals > 5) {
            decimals = kDefaultMmDecimals;
        }
        UnitsToTextEx(value, text, sizeof text, kMmUnit, false, decimals, true);
    } else {
        UnitsToTextEx(value, text, sizeof text, unit, false, 0, false);
    }
    return text;
}

// One drawing bracket around a single change.
class Drawing {
public:
    // The flag records whether this object's own BeginDraw succeeded, so the destructor ends only
    // a bracket that was really opened.
    Drawing() : open_(CurrentPort != nullptr && CurrentPort->BeginDraw()) {}
    ~Drawing() {
        if (open_) {
            CurrentPort->EndDraw();
        }
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    // Whether there is a surface to draw on: a design closing may have none left.
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

}  // namespace

MeasureTool::MeasureTool() {
    kind = kMeasureKind;
    state = 0;
    SetPromptId(kPromptIdle);
    NewLine();
}

MeasureTool::~MeasureTool() {
    // Closes a batch still held open first, so that the erase below runs in a bracket of its own.
    Reset();
    ZASSERT(placed_ != nullptr);
    if (placed_ != nullptr) {
        Drawing drawing;
        if (drawing.IsOpen()) {
            placed_->Erase();
        }
        placed_.reset();
    }
}

Line* MeasureTool::GetLine() const {
    // The cast relies on placed_ holding a Line, which is what NewLine stores there.
    return static_cast<Line*>(placed_.get());
}

void MeasureTool::NewLine() {
    auto line = std::make_unique<Line>(1, 0);
    line->SetCoords(0, 0, 0, 0, 1, 0);
    // The former line is deleted here, so a pointer taken from GetLine earlier must not be used
    // afterwards.
    placed_ = std::move(line);
}

// The extents are absolute, so the direction of the drag does not matter: (10, 50) to (40, 10)
// gives x 30, y 40 and length 50, in raw units before Length formats them.
std::string MeasureTool::MeasurementText(const AppPoint& from, const AppPoint& to) {
    const int32_t dx = std::abs(from.x - to.x);
    const int32_t dy = std::abs(from.y - to.y);
    const int32_t t = Distance(from, to);
    char text[128];
    // Each value is padded to at least 5 characters and cut after 10, so the text has at most 38
    // characters and fits the buffer.
    std::snprintf(text, sizeof text, "x=%5.10s y=%5.10s t=%5.10s", Length(dx).c_str(),
                  Length(dy).c_str(), Length(t).c_str());
    return text;
}

void MeasureTool::ShowMeasurement() {
    Line* line = GetLine();
    if (line == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint from;
    AppPoint to;
    line->GetEndPoints(from, to);
    SetStatusText(MeasurementText(from, to));
}

void MeasureTool::Reset() {
    SetStatusText("");
    if (batchOpen_) {
        // The port may be gone or no longer drawing by now; the flag is dropped in either case, so
        // the batch is not ended twice.
        if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
            CurrentPort->EndDraw();
        }
        batchOpen_ = false;
    }
    state = 0;
}

bool MeasureTool::OnLButtonDown(const AppPoint& point, bool inside) {
    if (!inside || placed_ == nullptr) {
        return false;
    }
    {
        // The line of the last measurement stays in view until this press. The inner block ends
        // its bracket before the batch below begins.
        Drawing drawing;
        if (drawing.IsOpen()) {
            placed_->Erase();
        }
    }
    SetStatusText("");
    // A press that comes while a batch is still open keeps that batch, so one EndDraw remains
    // enough.
    if (!batchOpen_ && CurrentPort != nullptr) {
        batchOpen_ = CurrentPort->BeginDraw();
    }
    PlaceTool::OnLButtonDown(point, inside);
    ShowMeasurement();
    state = 1;
    SetPromptId(kPromptMeasuring);
    return true;
}

bool MeasureTool::OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) {
    if (!buttonDown || inside == 0 || placed_ == nullptr || !PortDrawing()) {
        return true;
    }
    ZASSERT(state == 1);
    PlaceTool::OnMouseMove(point, buttonDown, inside);
    // Reads the end points back from the line, so it must follow the base class's handling of the
    // move.
    ShowMeasurement();
    return true;
}

bool MeasureTool::OnLButtonUp(const AppPoint& point, bool inside) {
    Line* line = GetLine();
    if (line == nullptr) {
        return false;
    }
    // A click without a drag has equal end points and measures nothing, so it skips both the
    // drawing and the warning.
    if (line->StartPoint() == line->EndPoint()) {
        Release();
    } else {
        PlaceTool::OnLButtonUp(point, inside);
        if (inside) {
            if (PortDrawing()) {
                line->Draw(0, 0);
            }
        } else {
            plat::Beep();
            SetStatusText(LoadSelectText(kOutsideText));
            // A line released outside shrinks to the same point that NewLine starts with.
            line->SetCoords(0, 0, 0, 0, 1, 0);
        }
    }
    if (batchOpen_) {
        if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
            CurrentPort->EndDraw();
        }
        batchOpen_ = false;
    }
    state = 0;
    SetPromptId(kPromptIdle);
    return false;
}

// Cancels a running measurement. A fresh line replaces the old one, then Reset closes the batch
// and sets state to 0, so another right click is declined until the next press.
bool MeasureTool::OnRButtonUp(const AppPoint& point, bool inside) {
    if (state != 1) {
        return false;
    }
    PlaceTool::OnRButtonUp(point, inside);
    NewLine();
    Reset();
    SetPromptId(kPromptIdle);
    return true;
}

bool MeasureTool::WantsSnap() {
    return IsAppCursorVisible();
}

void MeasureTool::OnViewDeactivate() {
    if (placed_ != nullptr) {
        Drawing drawing;
        if (drawing.IsOpen()) {
            // Only the picture goes; the line object stays for the next press.
            placed_->Erase();
        }
    }
}
