// The recording device context: one text line per call.
#include "platform/graphics/RecordingDc.h"

#include <cstdio>

namespace plat {

namespace {

const char* PenStyleText(PenStyle style) {
    switch (style) {
        case PenStyle::Solid:
            return "solid";
        case PenStyle::Dash:
            return "dash";
        case PenStyle::Dot:
            return "dot";
        case PenStyle::DashDot:
            return "dashdot";
        case PenStyle::DashDotDot:
            return "dashdotdot";
        case PenStyle::Null:
            return "null";
    }
    // A style that matches no case ends up here, so the line still has a word between "SetPen" and
    // the width.
    return "?";
}

// Puts a space before each number, not between them, so a caller can append the result straight to
// a call's name: "LineTo" + Numbers({10, 20}) gives "LineTo 10 20". An empty list gives an empty
// string. The 64-bit element type holds both the int32_t coordinates and the uint32_t text
// alignment without a change of sign.
std::string Numbers(std::initializer_list<int64_t> values) {
    std::string s;
    for (int64_t v : values) {
        s += ' ';
        s += std::to_string(v);
    }
    return s;
}

// The count comes first, then x and y of each point: (1,2) and (3,4) give " 2 1 2 3 4". The count
// is written as passed, even when no points follow because the pointer is null or the count is
// zero or negative.
std::string PointsText(const DevPoint* points, int32_t count) {
    std::string s = Numbers({count});
    for (int32_t i = 0; points && i < count; ++i) {
        s += Numbers({points[i].x, points[i].y});
    }
    return s;
}

std::string RectText(const DevRect& r) {
    return Numbers({r.left, r.top, r.right, r.bottom});
}

const char* BlitText(BlitOp op) {
    switch (op) {
        case BlitOp::SourceCopy:
            return "srccopy";
        case BlitOp::SourcePaint:
            return "srcpaint";
        case BlitOp::SourceAnd:
            return "srcand";
        case BlitOp::SourceInvert:
            return "srcinvert";
        case BlitOp::DestInvert:
            return "dstinvert";
        case BlitOp::PatternCopy:
            return "patcopy";
        case BlitOp::PatternInvert:
            return "patinvert";
        case BlitOp::Blackness:
            return "blackness";
        case BlitOp::Whiteness:
            return "whiteness";
    }
    return "?";
}

}  // namespace

// The mask drops the bits above the low 24, so colours that differ only there give the same text
// and the width stays at six digits: 0xFF becomes "0x0000ff". With "0x" and the terminator that
// takes 9 of the 16 bytes.
std::string ColourText(Colour colour) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return buf;
}

// Numbers brings the space before the width, so only the one before the colour is added here.
// Width and colour are written for every style, the null pen included.
std::string PenText(const Pen& pen) {
    return std::string(PenStyleText(pen.style)) + Numbers({pen.width}) + " " +
           ColourText(pen.colour);
}

// A null brush is written without its colour, so two null brushes that differ in colour compare
// equal in the log. A hatch appears as its enumerator's number, between "hatched" and the colour.
std::string BrushText(const Brush& brush) {
    switch (brush.style) {
        case BrushStyle::Null:
            return "null";
        case BrushStyle::Solid:
            return "solid " + ColourText(brush.colour);
        case BrushStyle::Hatched:
            return "hatched" + Numbers({static_cast<int32_t>(brush.hatch)}) + " " +
                   ColourText(brush.colour);
    }
    return "?";
}

// The operation's numeric value is the index into the table, so the order of the names must follow
// the values of RasterOp: 13 gives "copy". Entry 0 is the answer for anything outside 1 to 16.
const char* RopText(RasterOp op) {
    static const char* const names[] = {
        "?",           "black", "notmergepen", "masknotpen", "notcopypen", "maskpennot",
        "not",         "xor",   "notmaskpen",  "maskpen",    "notxorpen",  "nop",
        "mergenotpen", "copy",  "mergepennot", "merge",      "white"};
    int32_t i = static_cast<int32_t>(op);
    return (i >= 1 && i <= 16) ? names[i] : names[0];
}

// Starts a new, empty log with no prefix. The log is held by shared_ptr because bitmaps made from
// this context write into it too and may outlive it.
RecordingDc::RecordingDc(DeviceCaps caps, DeviceKind kind)
    : log_(std::make_shared<std::vector<std::string>>()), caps_(caps), kind_(kind) {}

// Joins an existing log instead of starting one. The kind is Recording whatever kind the context
// it was made from reports.
RecordingDc::RecordingDc(std::shared_ptr<std::vector<std::string>> log, std::string prefix,
                         DeviceCaps caps)
    : log_(std::move(log)), prefix_(std::move(prefix)), caps_(caps), kind_(DeviceKind::Recording) {}

std::string RecordingDc::Text() const {
    std::string s;
    for (const std::string& line : *log_) {
        // The newline goes before each line but the first, so the text has none at its end and an
        // empty log gives an empty string. Testing s works because each logged line begins with a
        // call's name or a prefix and so is never empty.
        if (!s.empty()) {
            s += '\n';
        }
        s += line;
    }
    return s;
}

void RecordingDc::Log(std::string line) {
    log_->push_back(prefix_ + std::move(line));
}

// As in the other state setters, the line is written first and the base class then supplies the
// return value. The log therefore holds the arguments as passed, not the value returned.
Pen RecordingDc::SetPen(const Pen& pen) {
    Log("SetPen " + PenText(pen));
    return Dc::SetPen(pen);
}

Brush RecordingDc::SetBrush(const Brush& brush) {
    Log("SetBrush " + BrushText(brush));
    return Dc::SetBrush(brush);
}

RasterOp RecordingDc::SetRop(RasterOp op) {
    Log(std::string("SetRop ") + RopText(op));
    return Dc::SetRop(op);
}

BackgroundMode RecordingDc::SetBackgroundMode(BackgroundMode mode) {
    Log(std::string("SetBackgroundMode ") + (mode == BackgroundMode::Transparent ? "transparent"
                                             : mode == BackgroundMode::Opaque    ? "opaque"
                                                                                 : "?"));
    return Dc::SetBackgroundMode(mode);
}

Colour RecordingDc::SetBackgroundColour(Colour colour) {
    Log("SetBackgroundColour " + ColourText(colour));
    return Dc::SetBackgroundColour(colour);
}

Colour RecordingDc::SetTextColour(Colour colour) {
    Log("SetTextColour " + ColourText(colour));
    return Dc::SetTextColour(colour);
}

uint32_t RecordingDc::SetTextAlign(uint32_t align) {
    // The alignment is written as one decimal number; combined flags are not split into names.
    Log("SetTextAlign" + Numbers({align}));
    return Dc::SetTextAlign(align);
}

FillMode RecordingDc::SetFillMode(FillMode mode) {
    // Any mode other than Winding is written as "alternate"; there is no "?" here as there is for
    // the background mode.
    Log(std::string("SetFillMode ") + (mode == FillMode::Winding ? "winding" : "alternate"));
    return Dc::SetFillMode(mode);
}

void RecordingDc::SetFont(const Font& font) {
    Log("SetFont \"" + font.face + "\"" +
        Numbers({font.height, font.width, font.escapement, font.orientation, font.weight,
                 font.italic, font.underline, font.strikeOut}));
    Dc::SetFont(font);
}

// The log gets the rectangle as passed, not the clip that results from it.
void RecordingDc::SetClipRect(const DevRect& rect) {
    Log("SetClipRect" + RectText(rect));
    Dc::SetClipRect(rect);
}

void RecordingDc::IntersectClipRect(const DevRect& rect) {
    Log("IntersectClipRect" + RectText(rect));
    Dc::IntersectClipRect(rect);
}

void RecordingDc::RemoveClip() {
    Log("RemoveClip");
    Dc::RemoveClip();
}

int32_t RecordingDc::SaveState() {
    Log("SaveState");
    return Dc::SaveState();
}

// The line is the same whether the restore succeeds or fails; only the return value tells.
bool RecordingDc::RestoreState() {
    Log("RestoreState");
    return Dc::RestoreState();
}

bool RecordingDc::SetWindowOrg(int32_t x, int32_t y) {
    Log("SetWindowOrg" + Numbers({x, y}));
    return Dc::SetWindowOrg(x, y);
}

bool RecordingDc::SetWindowExt(int32_t width, int32_t height) {
    Log("SetWindowExt" + Numbers({width, height}));
    return Dc::SetWindowExt(width, height);
}

void RecordingDc::MoveTo(int32_t x, int32_t y) {
    Log("MoveTo" + Numbers({x, y}));
    Dc::MoveTo(x, y);
}

void RecordingDc::LineTo(int32_t x, int32_t y) {
    Log("LineTo" + Numbers({x, y}));
    // Sets the current position directly, so that it ends at the line's end although nothing is
    // drawn. The other drawing calls below only log and leave state_ alone.
    state_.position = DevPoint{x, y};
}

void RecordingDc::Polyline(const DevPoint* points, int32_t count) {
    Log("Polyline" + PointsText(points, count));
}

void RecordingDc::Polygon(const DevPoint* points, int32_t count) {
    Log("Polygon" + PointsText(points, count));
}

// The edges are logged in the order given, without sorting: Rectangle(5, 5, 0, 0) gives "Rectangle
// 5 5 0 0".
void RecordingDc::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Log("Rectangle" + Numbers({left, top, right, bottom}));
}

void RecordingDc::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                            int32_t cornerWidth, int32_t cornerHeight) {
    Log("RoundRect" + Numbers({left, top, right, bottom, cornerWidth, cornerHeight}));
}

void RecordingDc::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Log("Ellipse" + Numbers({left, top, right, bottom}));
}

void RecordingDc::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                      int32_t startY, int32_t endX, int32_t endY) {
    Log("Arc" + Numbers({left, top, right, bottom, startX, startY, endX, endY}));
}

void RecordingDc::Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                        int32_t startY, int32_t endX, int32_t endY) {
    Log("Chord" + Numbers({left, top, right, bottom, startX, startY, endX, endY}));
}

void RecordingDc::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                      int32_t startY, int32_t endX, int32_t endY) {
    Log("Pie" + Numbers({left, top, right, bottom, startX, startY, endX, endY}));
}

void RecordingDc::SetPixel(int32_t x, int32_t y, Colour colour) {
    Log("SetPixel" + Numbers({x, y}) + " " + ColourText(colour));
}

void RecordingDc::TextOut(int32_t x, int32_t y, std::string_view text) {
    // The view is copied into a string because a string_view cannot be joined to a string with +
    // and need not end in a null.
    Log("TextOut" + Numbers({x, y}) + " \"" + std::string(text) + "\"");
}

void RecordingDc::FrameRect(const DevRect& rect, const Brush& brush) {
    // Writes the brush passed in, not the one last set by SetBrush.
    Log("FrameRect" + RectText(rect) + " " + BrushText(brush));
}

void RecordingDc::FloodFill(int32_t x, int32_t y, Colour border) {
    Log("FloodFill" + Numbers({x, y}) + " " + ColourText(border));
}

std::unique_ptr<Dc> RecordingDc::CreateCompatible(int32_t width, int32_t height) {
    // Logged before the size is checked, so a refused call (a width or height of zero or less,
    // which returns null) still leaves its line. That line carries this context's own prefix, not
    // the new bitmap's.
    Log("CreateCompatible" + Numbers({width, height}));
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    DeviceCaps caps = caps_;
    caps.width = width;
    caps.height = height;
    // The constructor is private, so make_unique could not call it. The prefix is added to this
    // context's, so a bitmap made from a bitmap writes "[bitmap] [bitmap] ". As the log is shared,
    // Clear on either context empties it for both.
    return std::unique_ptr<Dc>(new RecordingDc(log_, prefix_ + "[bitmap] ", caps));
}

bool RecordingDc::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source,
                         int32_t srcX, int32_t srcY, BlitOp op) {
    // Without a source the two source coordinates are left out: "BitBlt 0 0 5 5 blackness" against
    // "BitBlt 0 0 5 5 1 2 srccopy". Which context the source is does not appear in the line.
    Log("BitBlt" + Numbers({x, y, width, height}) + (source ? Numbers({srcX, srcY}) : "") + " " +
        BlitText(op));
    return true;
}

// This and the other document calls report success whatever the order they come in; a wrong order
// shows only in the log.
bool RecordingDc::StartDoc(std::string_view name) {
    Log("StartDoc \"" + std::string(name) + "\"");
    return true;
}

bool RecordingDc::StartPage() {
    Log("StartPage");
    return true;
}

bool RecordingDc::EndPage() {
    Log("EndPage");
    return true;
}

bool RecordingDc::EndDoc() {
    Log("EndDoc");
    return true;
}

bool RecordingDc::AbortDoc() {
    Log("AbortDoc");
    return true;
}

}  // namespace plat
