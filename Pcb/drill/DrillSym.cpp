// Drill symbols: the 72 shapes, their drawing on the current port and the symbol record.
#define ZASSERT_SOURCE "Pcb/DrillSym"
#include "Pcb/drill/DrillSym.h"

#include <cstring>
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Turns a symbol index into geometry and draws it on the current port. An index below 24 picks a
// table row that pairs an outline with an inner figure, and both are added as point paths around
// the centre; a higher index yields a single character. Drawing first describes the shape, then
// strokes the circle, the paths or the glyph. The same index is the symbol's identity in its
// record, so reading refuses a record that carries another one.
enum class Outline : uint8_t { kNone, kSquare, kDiamond, kCircle };
// The names ending in 45 and the Small ones repeat a basic figure with shorter diagonal arms, so
// that it fits inside a circle or a diamond.
enum class Figure : uint8_t {
    kPlus,
    kX,
    kY,
    kT,
    kHourglass,
    kBowTie,
    kStroke,
    kV,
    kSmallV,
    kSmallX,
    kSmallY,
    kV45,
    kX45,
    kY45,
    kLetter,
};

struct ShapeRow {
    Outline outline;
    Figure figure;
};

// Indexes 0 to 23; the rest are letters.
constexpr ShapeRow kShapes[DrillSymbol::kFirstLetter] = {
    {Outline::kNone, Figure::kPlus},       {Outline::kNone, Figure::kX},
    {Outline::kNone, Figure::kY},          {Outline::kNone, Figure::kT},
    {Outline::kNone, Figure::kHourglass},  {Outline::kNone, Figure::kBowTie},
    {Outline::kSquare, Figure::kStroke},   {Outline::kDiamond, Figure::kStroke},
    {Outline::kSquare, Figure::kV},        {Outline::kDiamond, Figure::kSmallV},
    {Outline::kSquare, Figure::kX},        {Outline::kDiamond, Figure::kPlus},
    {Outline::kSquare, Figure::kPlus},     {Outline::kDiamond, Figure::kSmallX},
    {Outline::kSquare, Figure::kY},        {Outline::kDiamond, Figure::kSmallY},
    {Outline::kSquare, Figure::kT},        {Outline::kDiamond, Figure::kT},
    {Outline::kCircle, Figure::kStroke},   {Outline::kCircle, Figure::kV45},
    {Outline::kCircle, Figure::kPlus},     {Outline::kCircle, Figure::kX45},
    {Outline::kCircle, Figure::kY45},      {Outline::kCircle, Figure::kT},
};

// Points relative to the centre, saturated to the coordinate range.
class PathBuilder {
public:
    // Keeps a reference to the shape, which must outlive the builder; the centre is copied.
    PathBuilder(const AppPoint& centre, DrillSymbolShape& out) : centre_(centre), out_(out) {}
    PathBuilder& Path() {
        out_.paths.emplace_back();
        return *this;
    }
    // Appends to the path opened last, so Path() must come first: on an empty list back() would be
    // undefined. The sum is made in 64 bits and then clamped, so a symbol near the edge of the
    // coordinate range is flattened there instead of wrapping to the other side.
    PathBuilder& At(int32_t dx, int32_t dy) {
        out_.paths.back().emplace_back(Clamp32(int64_t{centre_.x} + dx),
                                       Clamp32(int64_t{centre_.y} + dy));
        return *this;
    }

private:
    AppPoint centre_;
    DrillSymbolShape& out_;
};

// The square and the diamond repeat their first point at the end, because drawing joins
// consecutive points and does not close a path. The circle is left as a flag and a radius, since
// it is drawn as an arc and not as a path.
void AddOutline(Outline outline, int32_t d, PathBuilder& p, DrillSymbolShape& out) {
    switch (outline) {
        case Outline::kNone:
            break;
        case Outline::kSquare:
            p.Path().At(-d, -d).At(-d, d).At(d, d).At(d, -d).At(-d, -d);
            break;
        case Outline::kDiamond:
            p.Path().At(0, d).At(d, 0).At(0, -d).At(-d, 0).At(0, d);
            break;
        case Outline::kCircle:
            out.circle = true;
            out.radius = d;
            break;
    }
}

// The arm lengths are d for the full half size, t for half of that and c for a diagonal whose end
// lies on the circle of radius d. Strokes that do not continue each other open a new path;
// otherwise a joining line would appear between them.
void AddFigure(Figure figure, int32_t d, int32_t t, int32_t c, PathBuilder& p) {
    switch (figure) {
        case Figure::kPlus:
            p.Path().At(-d, 0).At(d, 0);
            p.Path().At(0, d).At(0, -d);
            break;
        case Figure::kX:
            p.Path().At(-d, -d).At(d, d);
            p.Path().At(-d, d).At(d, -d);
            break;
        case Figure::kY:
            p.Path().At(0, 0).At(0, -d);
            p.Path().At(0, 0).At(-d, d);
            p.Path().At(0, 0).At(d, d);
            break;
        case Figure::kT:
            p.Path().At(0, 0).At(0, -d);
            p.Path().At(-d, 0).At(d, 0);
            break;
        case Figure::kHourglass:
            p.Path().At(-d, d).At(d, d).At(-d, -d).At(d, -d).At(-d, d);
            break;
        case Figure::kBowTie:
            p.Path().At(-d, -d).At(-d, d).At(d, -d).At(d, d).At(-d, -d);
            break;
        case Figure::kStroke:
            p.Path().At(0, 0).At(0, d);
            break;
        case Figure::kV:
            p.Path().At(-d, d).At(0, 0).At(d, d);
            break;
        // The diamond's edge satisfies |x| + |y| = d, so arms that end at (t, t) with t = d / 2
        // just reach it. Arms of length d would end at the corners of the enclosing square,
        // outside the diamond.
        case Figure::kSmallV:
            p.Path().At(-t, t).At(0, 0).At(t, t);
            break;
        case Figure::kSmallX:
            p.Path().At(-t, t).At(t, -t);
            p.Path().At(t, t).At(-t, -t);
            break;
        case Figure::kSmallY:
            p.Path().At(-t, t).At(0, 0).At(t, t);
            p.Path().At(0, 0).At(0, -d);
            break;
        // With d = 100, c is 70 and the arm's end lies about 99 from the centre, so it meets the
        // circle without crossing it.
        case Figure::kV45:
            p.Path().At(-c, c).At(0, 0).At(c, c);
            break;
        case Figure::kX45:
            p.Path().At(-c, c).At(c, -c);
            p.Path().At(-c, -c).At(c, c);
            break;
        case Figure::kY45:
            p.Path().At(-c, c).At(0, 0).At(c, c);
            p.Path().At(0, 0).At(0, -d);
            break;
        case Figure::kLetter:
            break;
    }
}

}  // namespace

// The ranges have gaps: 24 to 42 give A to S, 43 to 45 give U to W, 46 gives Z, 47 to 69 give a to
// w, and 70 and 71 give y and z. T, X, Y and x have no index. Since the index is stored in the
// record, moving a range would change the symbols of boards already saved.
char DrillSymbolLetter(int32_t index) {
    if (index >= 24 && index <= 42) {
        return static_cast<char>('A' + index - 24);
    }
    if (index >= 43 && index <= 45) {
        return static_cast<char>('U' + index - 43);
    }
    if (index == 46) {
        return 'Z';
    }
    if (index >= 47 && index <= 69) {
        return static_cast<char>('a' + index - 47);
    }
    if (index == 70 || index == 71) {
        return static_cast<char>('y' + index - 70);
    }
    return 0;
}

// Letter names are numbered by letter and not by index, so the gaps in the index ranges do not
// shift them: index 43 is U, the 20th letter after A, and gives 16026 + 20 = 16046.
uint32_t DrillSymbolNameId(int32_t index) {
    if (index >= 0 && index < DrillSymbol::kFirstLetter) {
        return 2460 + static_cast<uint32_t>(index);
    }
    const char letter = DrillSymbolLetter(index);
    if (letter >= 'A' && letter <= 'Z') {
        return 16026 + static_cast<uint32_t>(letter - 'A');
    }
    if (letter >= 'a' && letter <= 'z') {
        return 16000 + static_cast<uint32_t>(letter - 'a');
    }
    return 0;
}

bool DescribeDrillSymbol(int32_t index, const AppPoint& centre, int32_t size,
                         DrillSymbolShape& out) {
    // Cleared before the index is checked, so a refused index leaves an empty shape and not the
    // one from an earlier call.
    out = DrillSymbolShape();
    if (index < 0 || index >= DrillSymbol::kSymbolCount) {
        ZASSERT_FAILED();
        return false;
    }
    // A size of 203200 gives d = 101600, t = 50800 and c = 71842. An odd size loses one unit: 101
    // draws the same as 100.
    const int32_t d = size / 2;
    const int32_t t = d / 2;
    const auto c = static_cast<int32_t>(d * 0.7071067814);
    // Letters must leave here, because the shape table has rows only for the indexes below
    // kFirstLetter.
    if (index >= DrillSymbol::kFirstLetter) {
        out.letter = DrillSymbolLetter(index);
        return true;
    }
    PathBuilder paths(centre, out);
    AddOutline(kShapes[index].outline, d, paths, out);
    AddFigure(kShapes[index].figure, d, t, c, paths);
    return true;
}

void DrawCentredGlyph(char letter, const AppPoint& centre, int32_t height, plat::Colour colour) {
    APort* port = CurrentPort;
    Design* design = CurrentDesign;
    if (port == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The font belongs to this call and is deleted on every way out, including the early returns.
    std::unique_ptr<MorvelFont> font(design->CreateQualityFont());
    if (font == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    char face[MorvelFont::kFaceSize];
    font->GetName(face, sizeof face);
    if (!font->Select(face, font->family, height, DrillSymbol::kLetterStrokeWidth, font->weight,
                      0)) {
        ZASSERT_FAILED();
        return;
    }
    // The measure of a one-line text, as the text object takes it.
    font->lineSpacing = height / 8;
    const char text[2] = {letter, '\0'};
    TextExtent extent;
    if (!font->Measure(text, extent)) {
        ZASSERT_FAILED();
        return;
    }
    // The box starts half the measured extent before the centre on both axes: a glyph 60 wide
    // centred on x = 1000 starts at 970 and ends at 1030. The 64-bit sums are clamped, as for the
    // paths.
    const int32_t x = Clamp32(int64_t{centre.x} - extent.width / 2);
    const int32_t y = Clamp32(int64_t{centre.y} - extent.height / 2);
    const GenRect box(x, y, Clamp32(int64_t{x} + extent.width),
                      Clamp32(int64_t{y} + extent.height));
    // The port only borrows the font. The previous one is put back before the function returns, or
    // the port would keep a pointer to a font that has been deleted.
    PortTextFont* previous = port->textFont;
    port->SelectPen(APort::kPenSolid, font->GetStrokeWidth(), colour);
    port->textFont = font.get();
    port->DrawText(text, box, 0, false, 1);
    port->textFont = previous;
}

DrillSymbol::DrillSymbol(int16_t index) : SetObj(index) {}

DrillSymbol::DrillSymbol(int16_t index, int32_t holeSize, uint8_t plated)
    : SetObj(index), holeSize(holeSize), plated(plated) {}

DrillSymbol::~DrillSymbol() = default;

bool DrillSymbol::SetName(const char* text) {
    // The limit counts bytes, not characters: 20 pass and 21 are refused, and a refused name
    // leaves the old one in place.
    if (text == nullptr || std::strlen(text) > kMaxName) {
        return false;
    }
    return SetObj::SetName(text);
}

// The values go into locals first and reach the symbol only after the index check, so a record
// refused before that point leaves the hole size and plating as they were.
bool DrillSymbol::Read(FileObj* stream) {
    int32_t hole = 0;
    uint8_t isPlated = plated;
    if (!IsOwnRecord(stream, kRecordType) || !stream->GetInt32(&hole)) {
        return false;
    }
    // The plating byte is optional. A record that ends after the hole size keeps the symbol's
    // present plating, while a byte that is there but cannot be read counts as plated.
    if (stream->HasBytesLeft() && !stream->GetByte(&isPlated)) {
        isPlated = 1;
    }
    // Makes the set-member record current, so the fields of the first record must have been read
    // by now.
    if (!stream->ReadRecord(SetObj::kRecordType)) {
        return false;
    }
    // The stored index is the shape: one other than the symbol's own would leave two symbols
    // on one slot, or one beyond the shape table. Such a record changes nothing.
    if (stream->GetRecordLength() < 2) {
        return false;
    }
    const uint8_t* raw = stream->GetRecordBuffer();
    // The index is the first two bytes, low byte first: 5 and 0 give 5. It is looked at in the
    // buffer before SetObj::Read takes the record, since by then it would be too late to refuse
    // it.
    const auto storedIndex = static_cast<int16_t>(raw[0] | (raw[1] << 8));
    if (storedIndex != index) {
        return false;
    }
    holeSize = hole;
    plated = isPlated;
    return SetObj::Read(stream);
}

bool DrillSymbol::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The chain stops at the first failure. The order of the fields and of the two records is the
    // one Read expects.
    return stream->BeginRecord(kRecordType) && stream->PutInt32(holeSize) &&
           stream->PutByte(plated) && stream->EndRecord() && SetObj::Write(stream);
}

void DrillSymbol::Draw(const AppPoint& centre, int32_t size, plat::Colour colour) const {
    APort* port = CurrentPort;
    if (port == nullptr || ThePrintDisplayMgr == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(ThePrintDisplayMgr != nullptr);
        // Only a missing port ends the drawing; a missing print display manager is reported and
        // the symbol is still drawn.
        if (port == nullptr) {
            return;
        }
    }
    DrillSymbolShape shape;
    if (!DescribeDrillSymbol(index, centre, size, shape)) {
        return;
    }
    port->SelectPen(APort::kPenSolid, kPenWidth, colour);
    if (shape.circle) {
        std::unique_ptr<MorvelArc> circle(
            MorvelArc::MorvelArcFromArc(centre.x, centre.y, shape.radius, 0, 3600, 1));
        if (circle != nullptr) {
            circle->Draw(1, static_cast<int32_t>(colour));
        }
        // Selected again so that the paths get the symbol's pen whatever the arc left on the port.
        port->SelectPen(APort::kPenSolid, kPenWidth, colour);
    }
    for (const std::vector<AppPoint>& path : shape.paths) {
        // front() relies on each path having a point, which holds because the figures and outlines
        // add points to every path they open.
        port->MoveToPoint(path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            port->LineToPoint(path[i]);
        }
    }
    if (shape.letter != 0) {
        if (size < 1) {
            ZASSERT_FAILED();
            return;
        }
        // The font is a fifth taller than the symbol size: 100 gives a height of 120.
        DrawCentredGlyph(shape.letter, centre, static_cast<int32_t>(size * 1.2), colour);
    }
}
