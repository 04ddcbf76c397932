// The pin's drawing: its colour, the line, the pictures of its four styles, the marker of an
// unconnected end and its texts; and its drawing-exchange and text design forms.
#include <cstdio>
#include <cstring>

#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Every coordinate and radius in the pictures below is written in steps of this many database
// units, so a radius of 30 becomes 76200.
constexpr int32_t kPinMil = 2540;
constexpr plat::Colour kPinWhite = 0xFFFFFF;
constexpr int32_t kMinTextPixels = 6;

// Where a pin's picture lands: origin + u along the pin + w to its side, in database units.
class PinFrame {
public:
    // The w axis does not turn with the pin. It points to +y for both 0 and 1800 and to -x for
    // both 900 and 2700, so a picture at 1800 is the mirror image of the one at 0 and not a half
    // turn of it. Another angle asserts and leaves both axes zero, and At then gives the origin
    // for every point.
    PinFrame(const AppPoint& origin, int32_t rotation) : origin_(origin) {
        switch (rotation) {
            case 0: du_ = {1, 0}; dw_ = {0, 1}; break;
            case 900: du_ = {0, 1}; dw_ = {-1, 0}; break;
            case 1800: du_ = {-1, 0}; dw_ = {0, 1}; break;
            case 2700: du_ = {0, -1}; dw_ = {-1, 0}; break;
            default: ZASSERT_FAILED(); break;
        }
        // The test on du_.y keeps an unknown rotation, whose axes are both zero, from counting as
        // vertical.
        vertical_ = du_.x == 0 && du_.y != 0;
    }
    // In 64 bits, held to the coordinate range: a pin read at the edge of it still draws.
    AppPoint At(int32_t u, int32_t w) const {
        // With rotation 900 and the origin at (0, 0), At(30, 10) gives x = -10 * 2540 = -25400 and
        // y = 30 * 2540 = 76200.
        return AppPoint(Clamp32(origin_.x + (int64_t{du_.x} * u + int64_t{dw_.x} * w) * kPinMil),
                        Clamp32(origin_.y + (int64_t{du_.y} * u + int64_t{dw_.y} * w) * kPinMil));
    }
    bool IsVertical() const { return vertical_; }

private:
    AppPoint origin_;
    AppPoint du_{0, 0};
    AppPoint dw_{0, 0};
    bool vertical_ = false;
};

// Receives the strokes of a picture: the port's drawing, or report lines and arcs.
class StrokeSink {
public:
    virtual ~StrokeSink() = default;
    virtual bool Segment(const AppPoint& a, const AppPoint& b) = 0;
    virtual bool Arc(const AppPoint& centre, int32_t radius, int32_t from, int32_t to) = 0;
};

// It strokes with whatever pen and raster operation the port holds, so the caller selects them
// first. Both strokes report success, which is why DrawBody can ignore the results of the picture
// functions.
class PortSink : public StrokeSink {
public:
    explicit PortSink(APort& port) : port_(port) {}
    bool Segment(const AppPoint& a, const AppPoint& b) override {
        port_.MoveToPoint(a);
        port_.LineToPoint(b);
        return true;
    }
    bool Arc(const AppPoint& centre, int32_t radius, int32_t from, int32_t to) override {
        port_.DrawArcAt(centre, radius, from, to);
        return true;
    }

private:
    APort& port_;
};

// The writer and the layer name are kept as bare pointers and must outlive the sink.
// WriteDecorations builds one on the stack for a single call, which keeps to that.
class ReportSink : public StrokeSink {
public:
    ReportSink(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
               int32_t fixedWidth)
        : writer_(writer), unit_(unit), layerName_(layerName), plain_(plain),
          fixedWidth_(fixedWidth) {}
    bool Segment(const AppPoint& a, const AppPoint& b) override {
        // Each stroke becomes a temporary line of width 1, unlike the pin's own line, which
        // WriteReport gives a width of 10 * kPinMil.
        Line line(1, Line::kPenContinuous);
        line.SetPoints(a, b, 1);
        return line.WriteReport(writer_, unit_, layerName_, plain_, fixedWidth_);
    }
    bool Arc(const AppPoint& centre, int32_t radius, int32_t from, int32_t to) override {
        const AppArc arc(centre, radius, from, to);
        return arc.WriteReport(writer_, unit_, layerName_, 0, 1);
    }

private:
    ReportWriter* writer_;
    int32_t unit_;
    const char* layerName_;
    bool plain_;
    int32_t fixedWidth_;
};

// The list needs at least one point, because the loop starts at the second. Three points make two
// segments when open and three when closed, the last one leading back to the first point.
bool Polyline(StrokeSink& sink, const PinFrame& f, std::initializer_list<std::pair<int, int>> pts,
              bool closed) {
    const std::pair<int, int>* first = pts.begin();
    const std::pair<int, int>* prev = first;
    for (const auto* p = first + 1; p != pts.end(); ++p) {
        if (!sink.Segment(f.At(prev->first, prev->second), f.At(p->first, p->second))) {
            return false;
        }
        prev = p;
    }
    return !closed ||
           sink.Segment(f.At(prev->first, prev->second), f.At(first->first, first->second));
}

bool Seg(StrokeSink& sink, const PinFrame& f, int u1, int w1, int u2, int w2) {
    return sink.Segment(f.At(u1, w1), f.At(u2, w2));
}

// The diamond spans i - 90 to i - 30 along the pin, which leaves a gap of 30 before the cursor.
// With i = 0 its corners lie at -90 and -30, and after a clock edge, where i = -90, at -180 and
// -120.
bool OpenDiamond(StrokeSink& s, const PinFrame& f, int i) {
    return Polyline(s, f, {{i - 90, 0}, {i - 60, 30}, {i - 30, 0}, {i - 60, -30}}, true);
}

// The inside edge at i = 0; the inside cursor afterwards.
bool DrawInsideEdge(StrokeSink& s, const PinFrame& f, int32_t style, int& i) {
    if (style == PinStyle::kClock) {
        i = -90;
        return Polyline(s, f, {{0, 30}, {-90, 0}, {0, -30}}, true);
    }
    return true;
}

// The outside edge at o = 0; the outside cursor and the line start afterwards.
bool DrawOutsideEdge(StrokeSink& s, const PinFrame& f, int32_t style, int& o, int& start) {
    switch (style) {
        case PinStyle::kDot:
            o = start = 60;
            return s.Arc(f.At(30, 0), 30 * kPinMil, 0, 3600);
        case PinStyle::kPolarityIn:
            o = 90;
            return Seg(s, f, 90, 45, 90, 0) && Seg(s, f, 90, 45, 0, 0);
        case PinStyle::kPolarityOut:
            o = 90;
            return Seg(s, f, 0, 45, 90, 0) && Seg(s, f, 0, 45, 0, 0);
        default:
            return true;
    }
}

// The arrow's tip is at o + 30 and its open side at o + 120, so it points towards the symbol.
// FlowOut is the same shape with tip and open side exchanged.
bool FlowIn(StrokeSink& s, const PinFrame& f, int o) {
    return Polyline(s, f, {{o + 120, 30}, {o + 30, 0}, {o + 120, -30}}, false);
}

bool FlowOut(StrokeSink& s, const PinFrame& f, int o) {
    return Polyline(s, f, {{o + 30, 30}, {o + 120, 0}, {o + 30, -30}}, false);
}

// The outside style from the outside cursor; DIGITAL is the caller's, since it is a text.
bool DrawOutside(StrokeSink& s, const PinFrame& f, int32_t style, int& o) {
    switch (style) {
        case PinStyle::kFlowIn:
            o += 120;
            return FlowIn(s, f, o - 120);
        case PinStyle::kFlowOut:
            o += 120;
            return FlowOut(s, f, o - 120);
        case PinStyle::kFlowBi:
            o += 240;
            return FlowIn(s, f, o - 240) && FlowOut(s, f, o - 120);
        case PinStyle::kAnalog: {
            // The half circle must bulge to the w side, away from the two strokes it joins. That
            // side is +y for a horizontal pin, so the arc runs 0 to 1800, and -x for a vertical
            // one, so it runs 900 to 2700. Opposite rotations share their w side, so asking for
            // vertical or not is enough.
            const int32_t from = f.IsVertical() ? 900 : 0;
            return Seg(s, f, o + 30, 30, o + 30, 60) && Seg(s, f, o + 60, 30, o + 60, 60) &&
                   s.Arc(f.At(o + 45, 60), 15 * kPinMil, from, from + 1800);
        }
        case PinStyle::kNonLogic:
            return Seg(s, f, o + 90, 30, o + 30, -30) && Seg(s, f, o + 90, -30, o + 30, 30);
        default:
            return true;
    }
}

// Every shape is placed relative to the inside cursor and keeps 30 clear of it. DrawInsideEdge
// must therefore have run first with the same cursor. An unlisted style draws nothing and counts
// as success.
bool DrawInside(StrokeSink& s, const PinFrame& f, int32_t style, int i) {
    switch (style) {
        case PinStyle::kOpen:
            return OpenDiamond(s, f, i);
        case PinStyle::kOpenHigh:
            return OpenDiamond(s, f, i) && Seg(s, f, i - 90, 30, i - 30, 30);
        case PinStyle::kOpenLow:
            return OpenDiamond(s, f, i) && Seg(s, f, i - 90, -30, i - 30, -30);
        case PinStyle::kPassiveUp:
            return OpenDiamond(s, f, i) && Seg(s, f, i - 90, 0, i - 30, 0) &&
                   Seg(s, f, i - 90, -30, i - 30, -30);
        case PinStyle::kPassiveDown:
            return OpenDiamond(s, f, i) && Seg(s, f, i - 90, 0, i - 30, 0) &&
                   Seg(s, f, i - 90, 30, i - 30, 30);
        case PinStyle::kThreeState:
            return Polyline(s, f, {{i - 90, 30}, {i - 30, 30}, {i - 60, -30}}, true);
        case PinStyle::kAmplifier:
            return Polyline(s, f, {{i - 90, 30}, {i - 30, 0}, {i - 90, -30}}, true);
        case PinStyle::kGenerator:
            return Polyline(s, f,
                            {{i - 210, -30}, {i - 150, -30}, {i - 150, 30}, {i - 90, 30},
                             {i - 90, -30}, {i - 30, -30}},
                            false);
        case PinStyle::kHysteresis:
            return Polyline(s, f, {{i - 150, -30}, {i - 60, -30}, {i - 60, 30}}, false) &&
                   Seg(s, f, i - 120, 30, i - 30, 30) && Seg(s, f, i - 120, 30, i - 120, -30);
        case PinStyle::kPostponed:
            return Polyline(s, f, {{i - 90, 30}, {i - 30, 30}, {i - 30, -30}}, false);
        case PinStyle::kShift:
            // The open polyline goes up the back of the arrow head, to the tip and then along the
            // shaft. The extra segment closes the upper side of the head, which the polyline
            // leaves out.
            return Polyline(s, f, {{i - 75, 15}, {i - 75, -15}, {i - 30, 0}, {i - 120, 0}},
                            false) &&
                   Seg(s, f, i - 30, 0, i - 75, 15);
        default:
            return true;
    }
}

// The "#" of a DIGITAL pin, anchored at the outside cursor; its box measured unturned.
void PlaceDigitalMark(MorvelText& mark, const PinFrame& f, int32_t rotation, int o) {
    mark.SetText("#");
    AppRect box;
    mark.GetTextBox(box, mark.GetTextStyle());
    const int32_t w = box.right - box.left;
    const int32_t h = box.top - box.bottom;
    AppPoint at = f.At(o, 0);
    int32_t angle = 0;
    // The mark stands upright for 0 and 1800 and is turned by 900 for both vertical rotations, so
    // it is never set upside down. The anchor is moved by the measured width or height to suit the
    // side the pin leaves from. With rotation 1800 and w = 50000, for example, it moves 50000 to
    // the left.
    switch (rotation) {
        case 900: at.x -= h; angle = 900; break;
        case 1800: at.x -= w; break;
        case 2700: at.y -= w; at.x -= h; angle = 900; break;
        default: break;
    }
    mark.SetLocation(at);
    mark.SetRotation(angle);
}

// Whether the font of the style is drawn at least six device pixels high on the port.
bool TallEnough(const MorvelText& text, const TextStyle* style, APort& port) {
    if (style == nullptr) {
        return false;
    }
    const MorvelFont* font = text.GetFont(style);
    if (font == nullptr) {
        return false;
    }
    int32_t height = font->height;
    // The call replaces the font height with its device length in place, so the comparison depends
    // on the port's current scale: the same text can be drawn at one zoom and skipped at another.
    port.LengthToDeviceY(&height);
    return height >= kMinTextPixels;
}

// Null comes back when there is no current design, or when the entry at index 1 is missing or is
// not a TextStyle. TallEnough then refuses, and the pin's name is not drawn.
TextStyle* DesignStyleOne() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return nullptr;
    }
    return dynamic_cast<TextStyle*>(design->GetTextStyles().GetByIndex(1));
}

}  // namespace

// --- drawing ---

void Pin::DrawBody(plat::Colour colour, bool forced) {
    APort* port = CurrentPort;
    SchDisplayHooks& display = GetSchDisplayHooks();
    const PinFrame f(origin, rotation);
    PortSink sink(*port);
    int o = 0;
    int i = 0;
    int start = 0;
    DrawInsideEdge(sink, f, DrawnStyle(GetInsideEdgeStyle(), PinStyle::kInsideEdgeMax), i);
    DrawOutsideEdge(sink, f, DrawnStyle(GetOutsideEdgeStyle(), PinStyle::kOutsideEdgeMax), o,
                    start);
    const int32_t outside = DrawnStyle(GetOutsideStyle(), PinStyle::kOutsideMax);
    if (outside == PinStyle::kDigital) {
        // The one allocation a pin's drawing makes: the mark's text, here on the stack.
        MorvelText mark(1);
        mark.SetDragging(IsDragging());
        PlaceDigitalMark(mark, f, rotation, o);
        mark.Draw(1, static_cast<int32_t>(colour));
        // Drawing the text may leave another pen in the port, so the pin's own is selected again
        // for the inside style, the line and perhaps the marker.
        port->SelectPen(APort::kPenSolid, 1, colour);
    } else {
        DrawOutside(sink, f, outside, o);
    }
    DrawInside(sink, f, DrawnStyle(GetInsideStyle(), PinStyle::kInsideMax), i);
    // The line begins at the far side of a dot, or at the origin for the other edges. At(60, 0) is
    // 152400 units from the origin along the pin.
    port->MoveToPoint(f.At(start, 0));
    port->LineToPoint(GetEndPoint());
    if (netIndex == 0 && display.ShowsUnconnectedPins()) {
        // With a forced colour the pen stays as it is, so that erasing paints the marker in the
        // background colour and a second drag drawing cancels the first. Only a pin in its plain
        // layer colour shows the marker in the colour for unconnected ends.
        if (!forced) {
            plat::Colour marker = display.UnconnectedPinColor();
            if (display.IsDimming()) {
                marker = display.DimColor(marker);
            }
            port->SelectPen(APort::kPenSolid, 1, marker);
        }
        const AppPoint end = GetEndPoint();
        port->DrawRectLines(GenRect(end.x - 20 * kPinMil, end.y - 20 * kPinMil,
                                    end.x + 20 * kPinMil, end.y + 20 * kPinMil));
    }
}

// While the pin is dragged its texts are left out altogether. DrawWith has already put the raster
// operation back when it calls this, so the texts are drawn with the port's former operation.
void Pin::DrawTexts(plat::Colour colour, bool erasing) {
    if (IsDragging() || (GetShowDesignator() == 0 && GetShowName() == 0)) {
        return;
    }
    APort* port = CurrentPort;
    const auto drawText = [&](MorvelText& text) {
        // A text selected by itself, on a pin that is not selected, is drawn without a given
        // colour. In the other cases it takes the pin's colour, and erasing must do so even for a
        // selected text, or the text would stay visible.
        if (!erasing && !IsSelected() && text.IsSelected()) {
            text.Draw(0, 0);
        } else {
            text.Draw(1, static_cast<int32_t>(colour));
        }
    };
    if (GetShowDesignator() != 0 &&
        TallEnough(*designator, designator->GetTextStyle(), *port)) {
        // Without a component there is no assigned designator, so the text is filled in just
        // before it is drawn. This changes the stored text: after drawing, the designator holds
        // the default or the pin number.
        if (owner == nullptr || owner->GetComponentId() == 0) {
            if (GetSchDisplayHooks().ShowsDefaultDesignators()) {
                designator->SetText(GetDefaultDesignator());
            } else {
                // Twelve characters are just enough for the longest 32-bit number, -2147483648,
                // with its closing zero.
                char number[12];
                std::snprintf(number, sizeof number, "%d", pinNumber);
                designator->SetText(number);
            }
        }
        drawText(*designator);
    }
    // The size check for the name uses the design's text style 1, while the designator is checked
    // with its own style.
    if (GetShowName() != 0 && TallEnough(*name, DesignStyleOne(), *port)) {
        drawText(*name);
    }
}

// The colour is chosen by rank: erasing first, then dragging, a colour given by the caller,
// selection, highlight and last the layer colour. Only the given colour and the layer colour are
// dimmed. Only the layer colour leaves forced false, which lets the marker have a colour of its
// own.
void Pin::DrawWith(bool erasing, int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    SchDisplayHooks& display = GetSchDisplayHooks();
    plat::Colour colour = 0;
    bool forced = true;
    const int32_t oldRop = port->rop;
    if (erasing) {
        colour = display.BackgroundColor();
    } else if (IsDragging()) {
        // White with exclusive-or inverts the pixels, so drawing the same outline twice at the
        // same place restores what lay beneath. Dragging relies on this.
        port->SetRop(APort::kRopXor);
        colour = kPinWhite;
    } else if (plain != 0) {
        colour = static_cast<plat::Colour>(color);
        if (display.IsDimming()) {
            colour = display.DimColor(colour);
        }
    } else if (IsSelected()) {
        colour = display.SelectionColor();
    } else if (highlight != 0) {
        colour = display.PaletteColor(highlight);
    } else {
        forced = false;
        colour = display.GetLayerColor(1, 1);
        if (display.IsDimming()) {
            colour = display.DimColor(colour);
        }
    }
    port->SelectPen(APort::kPenSolid, 1, colour);
    DrawBody(colour, forced);
    // The operation is restored before the texts and only if it was changed, so a drag leaves the
    // port as it found it.
    if (port->rop != oldRop) {
        port->SetRop(oldRop);
    }
    DrawTexts(colour, erasing);
}

void Pin::Draw(int32_t plain, int32_t color) {
    DrawWith(false, plain, color);
}

void Pin::Erase() {
    // A dragged pin is not painted over with the background. Passing false makes DrawWith repeat
    // the exclusive-or drawing, which takes the earlier one away.
    DrawWith(!IsDragging(), 0, 0);
}

// --- drawing exchange ---

bool Pin::WriteDecorations(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                           int32_t fixedWidth) const {
    const PinFrame f(origin, rotation);
    ReportSink sink(writer, unit, layerName, plain, fixedWidth);
    int o = 0;
    int i = 0;
    int start = 0;
    if (!DrawInsideEdge(sink, f, DrawnStyle(GetInsideEdgeStyle(), PinStyle::kInsideEdgeMax), i) ||
        !DrawOutsideEdge(sink, f, DrawnStyle(GetOutsideEdgeStyle(), PinStyle::kOutsideEdgeMax),
                         o, start)) {
        return false;
    }
    const int32_t outside = DrawnStyle(GetOutsideStyle(), PinStyle::kOutsideMax);
    if (outside == PinStyle::kDigital) {
        MorvelText mark(1);
        PlaceDigitalMark(mark, f, rotation, o);
        mark.UpdateBounds();
        if (!mark.WriteReport(writer, unit, layerName, plain, fixedWidth)) {
            return false;
        }
    } else if (!DrawOutside(sink, f, outside, o)) {
        return false;
    }
    return DrawInside(sink, f, DrawnStyle(GetInsideStyle(), PinStyle::kInsideMax), i);
}

// The parts go out one after another and the first failure ends the call, so whatever was written
// before it is already with the writer when false is returned.
bool Pin::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                      int32_t fixedWidth) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    Line line(10 * kPinMil, Line::kPenContinuous);
    line.SetPoints(origin, GetEndPoint(), 10 * kPinMil);
    if (!line.WriteReport(writer, unit, layerName, plain, fixedWidth) ||
        !WriteDecorations(writer, unit, layerName, plain, fixedWidth)) {
        return false;
    }
    if (netIndex == 0 && GetSchDisplayHooks().ShowsUnconnectedPins()) {
        const AppPoint end = GetEndPoint();
        // The square reaches 20 * 2540 = 50800 units to each side of the pin's end, the same size
        // as the marker that DrawBody draws.
        const AppRect marker(AppRect::kCorners, end.x - 20 * kPinMil, end.y - 20 * kPinMil,
                             end.x + 20 * kPinMil, end.y + 20 * kPinMil);
        if (!marker.WriteReport(writer, unit, layerName, true)) {
            return false;
        }
    }
    if (GetShowDesignator() != 0 &&
        !designator->WriteReport(writer, unit, layerName, plain, fixedWidth)) {
        return false;
    }
    // A name that is hidden or has no text is left out, and that counts as success.
    return GetShowName() == 0 || name->GetTextString().empty() ||
           name->WriteReport(writer, unit, layerName, plain, fixedWidth);
}

// --- text design form ---

namespace {

// In these four tables the style value is the index, so the order must follow the style numbers
// and every value DrawnStyle can return needs an entry. Entry 0 only keeps the index aligned,
// since WriteAscii writes no clause for style 0.
constexpr uint32_t kOutsideWords[] = {10412, 10387, 10388, 10386, 10337, 10372, 10413};
constexpr uint32_t kOutsideEdgeWords[] = {10412, 10374, 10432, 10433};
constexpr uint32_t kInsideEdgeWords[] = {10412, 10358};
constexpr uint32_t kInsideWords[] = {10412, 10419, 10421, 10423, 10430, 10427,
                                     10466, 10336, 10391, 10399, 10434, 10445};

bool WriteStyleClause(ReportWriter* w, uint32_t keyword, uint32_t value) {
    return w->WriteText("\n") && WriteAsciiKeyword(w, keyword) && WriteAsciiKeyword(w, value) &&
           w->WriteText(") ");
}

}  // namespace

// Properties at their default are left out: rotation 0, not flipped, default length, style 0,
// designator shown with name hidden. A reader must therefore supply the same defaults. The
// position and both texts are written relative to the point passed in at, by handing it on to
// their own writers.
bool Pin::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char number[32];
    // The closing bracket belongs to the format and ends the number's clause. The rotation's
    // format below does the same.
    std::snprintf(number, sizeof number, "%d) ", pinNumber);
    if (!WriteAsciiKeyword(writer, 10244) || !WriteAsciiKeyword(writer, 10249) ||
        !writer->WriteText(number) || !origin.Report(writer, at)) {
        return false;
    }
    if (rotation != 0 &&
        (!WriteAsciiKeyword(writer, 10276) || !ReportDouble(writer, "%.1lf) ", rotation * 0.1))) {
        return false;
    }
    if (flipped != 0 && !WriteTrueClause(writer, 10158)) {
        return false;
    }
    if (length != kDefaultLength) {
        char text[40];
        if (!WriteAsciiKeyword(writer, 10247) ||
            UnitsToDesignText(length, text, sizeof text, false, false) == nullptr ||
            !writer->WriteText(text) || !writer->WriteText(") ")) {
            return false;
        }
    }
    if (!writer->AdjustIndent(2)) {
        return false;
    }
    const int32_t outside = DrawnStyle(GetOutsideStyle(), PinStyle::kOutsideMax);
    const int32_t outsideEdge = DrawnStyle(GetOutsideEdgeStyle(), PinStyle::kOutsideEdgeMax);
    const int32_t insideEdge = DrawnStyle(GetInsideEdgeStyle(), PinStyle::kInsideEdgeMax);
    const int32_t inside = DrawnStyle(GetInsideStyle(), PinStyle::kInsideMax);
    if ((outside != 0 && !WriteStyleClause(writer, 10222, kOutsideWords[outside])) ||
        (outsideEdge != 0 && !WriteStyleClause(writer, 10221, kOutsideEdgeWords[outsideEdge])) ||
        (insideEdge != 0 && !WriteStyleClause(writer, 10150, kInsideEdgeWords[insideEdge])) ||
        (inside != 0 && !WriteStyleClause(writer, 10151, kInsideWords[inside]))) {
        return false;
    }
    const bool designatorHidden = GetShowDesignator() == 0;
    const bool nameShown = GetShowName() != 0;
    // One clause holds both display settings, so it is opened when either differs from its
    // default. A hidden designator with a shown name puts both entries in it, and one final
    // bracket closes it.
    if (designatorHidden || nameShown) {
        if (!writer->WriteText("\n") || !WriteAsciiKeyword(writer, 10245) ||
            (designatorHidden && (!WriteAsciiKeyword(writer, 10109) ||
                                  !WriteAsciiKeyword(writer, 10381) || !writer->WriteText(") "))) ||
            (nameShown && !WriteTrueClause(writer, 10110)) || !writer->WriteText(") ")) {
            return false;
        }
    }
    if (!writer->WriteText("\n") || !WriteAsciiKeyword(writer, 10563) ||
        !designator->WriteAscii(writer, at) || !writer->WriteText(") ") ||
        !writer->WriteText("\n") || !WriteAsciiKeyword(writer, 10248) ||
        !name->WriteAscii(writer, at) || !writer->WriteText(") ")) {
        return false;
    }
    if (hasDefaultDesignator) {
        // The default designator is free text placed between quotes, so it is escaped first.
        // Otherwise a quote inside it would end the string early.
        const std::string escaped = EscapeCString(GetDefaultDesignator());
        if (!writer->WriteText("\n") || !WriteAsciiKeyword(writer, 20710) ||
            !writer->WriteText("\"") || !writer->WriteText(escaped.c_str()) ||
            !writer->WriteText("\")")) {
            return false;
        }
    }
    return writer->AdjustIndent(-2) && writer->WriteText("\n)\n");
}
