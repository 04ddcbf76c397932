// Enhanced metafiles: a device context that records drawing into metafile bytes, a reader that
// checks and decodes metafile bytes from anywhere, and a player that draws them on any device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Dc.h"

namespace plat {

// Record types that a picture may hold (the accepted set of the picture object). The reader
// refuses every other type. Bezier curves, poly-polygons, paths, regions other than a clip
// selection, bitmaps and pattern brushes are not among them.
bool IsAcceptedRecordType(uint32_t type);

// Record type numbers the drawing code refers to.
namespace emr {
inline constexpr uint32_t kHeader = 1;
inline constexpr uint32_t kPolygon = 3;
inline constexpr uint32_t kPolyline = 4;
inline constexpr uint32_t kSetWindowExt = 9;
inline constexpr uint32_t kSetWindowOrg = 10;
inline constexpr uint32_t kEof = 14;
inline constexpr uint32_t kSetPixel = 15;
inline constexpr uint32_t kSetBkMode = 18;
inline constexpr uint32_t kSetPolyFillMode = 19;
inline constexpr uint32_t kSetRop = 20;
inline constexpr uint32_t kSetTextAlign = 22;
inline constexpr uint32_t kSetTextColour = 24;
inline constexpr uint32_t kSetBkColour = 25;
inline constexpr uint32_t kMoveTo = 27;
inline constexpr uint32_t kIntersectClipRect = 30;
inline constexpr uint32_t kSaveDc = 33;
inline constexpr uint32_t kRestoreDc = 34;
inline constexpr uint32_t kSelectObject = 37;
inline constexpr uint32_t kCreatePen = 38;
inline constexpr uint32_t kCreateBrush = 39;
inline constexpr uint32_t kDeleteObject = 40;
inline constexpr uint32_t kAngleArc = 41;
inline constexpr uint32_t kEllipse = 42;
inline constexpr uint32_t kRectangle = 43;
inline constexpr uint32_t kRoundRect = 44;
inline constexpr uint32_t kArc = 45;
inline constexpr uint32_t kChord = 46;
inline constexpr uint32_t kPie = 47;
inline constexpr uint32_t kFloodFill = 53;
inline constexpr uint32_t kLineTo = 54;
inline constexpr uint32_t kArcTo = 55;
inline constexpr uint32_t kPolyDraw = 56;
inline constexpr uint32_t kComment = 70;
inline constexpr uint32_t kSelectClipRegion = 75;
inline constexpr uint32_t kCreateFont = 82;
inline constexpr uint32_t kTextOutA = 83;
inline constexpr uint32_t kTextOutW = 84;
inline constexpr uint32_t kPolygon16 = 86;
inline constexpr uint32_t kPolyline16 = 87;
inline constexpr uint32_t kExtCreatePen = 95;
}  // namespace emr

// One decoded record. Which fields a type fills:
// - rect: the bounds of poly and text records; the box of ellipse, rectangle, round rectangle,
//   arc, chord, pie, arc-to; the rectangle of an intersect or exclude clip.
// - points: the vertices of poly records (16-bit ones widened); the single point of move-to,
//   line-to, set-pixel, flood fill, window/viewport/brush origin and extent records, the
//   centre of an angle arc, the text reference point; for arcs the start and end points; for
//   a round rectangle the corner size.
// - colour: of pens, brushes, set-pixel, flood fill, text and background colour records.
// - values: mode numbers (background, fill, raster, text alignment, map mode, arc direction,
//   stretch mode), the object index of create/select/delete records ([0]); pen style and
//   width, brush style and hatch ([1], [2]); saved-state level; flood fill mode ([1]); text
//   options ([1]); the four numbers of scale records.
// - reals: angle arc start and sweep in degrees ([0], [1], radius in values[1]); the six
//   numbers of a transform (and its mode in values[0]); a miter limit.
// - font: of a create-font record; text: the text of text records (wide characters above 255
//   become '?'); textRect: their clipping rectangle; pointTypes: the types of a poly-draw.
struct MetaRecord {
    uint32_t type = 0;
    DevRect rect;
    DevRect textRect;
    std::vector<DevPoint> points;
    std::vector<uint8_t> pointTypes;
    Colour colour = 0;
    int32_t values[6] = {0, 0, 0, 0, 0, 0};
    float reals[6] = {0, 0, 0, 0, 0, 0};
    Font font;
    std::string text;
};

// A checked and decoded picture.
class Metafile {
public:
    // False, with the reason in *error when given, for anything that is not a well-formed
    // picture of accepted record types: a size, count, offset or object index outside its
    // record, a missing header or end record, a record type outside the accepted set.
    static bool Parse(const uint8_t* data, size_t size, Metafile& out,
                      std::string* error = nullptr);

    // The header's bounds in reference-device pixels and frame in 0.01 mm, both inclusive.
    const DevRect& Bounds() const { return bounds_; }
    const DevRect& Frame() const { return frame_; }
    // The description as bytes (wide characters above 255 become '?'); empty when none.
    const std::string& Description() const { return description_; }
    int32_t HandleCount() const { return handles_; }
    // Reference device size in pixels and millimetres.
    DevPoint DevicePixels() const { return devicePixels_; }
    DevPoint DeviceMillimetres() const { return deviceMm_; }
    // The frame in reference-device pixels, right and bottom excluded: the area that plays
    // at one device pixel per picture pixel. Empty when the frame or the device size is.
    DevRect FramePixels() const;
    // Every record after the header, the end record last.
    const std::vector<MetaRecord>& Records() const { return records_; }

private:
    DevRect bounds_;
    DevRect frame_;
    std::string description_;
    int32_t handles_ = 1;
    DevPoint devicePixels_;
    DevPoint deviceMm_;
    std::vector<MetaRecord> records_;
};

// Records drawing into metafile bytes; the reference device has 4 pixels per millimetre.
// The header's bounds and frame cover what was drawn. Drawing after Close is ignored.
class MetafileDc : public Dc {
public:
    static constexpr int32_t kReferenceWidth = 1600;   // pixels
    static constexpr int32_t kReferenceHeight = 1200;  // pixels
    static constexpr int32_t kPixelsPerMm = 4;

    // The description is kept byte for byte, NULs included (each byte one wide character).
    explicit MetafileDc(std::string description = {});
    ~MetafileDc() override;

    // The finished picture; an empty vector when called twice.
    std::vector<uint8_t> Close();
    bool IsClosed() const { return closed_; }

    DeviceKind Kind() const override { return DeviceKind::Metafile; }
    DeviceCaps Caps() const override;

    Pen SetPen(const Pen& pen) override;
    Brush SetBrush(const Brush& brush) override;
    RasterOp SetRop(RasterOp op) override;
    BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
    Colour SetBackgroundColour(Colour colour) override;
    Colour SetTextColour(Colour colour) override;
    uint32_t SetTextAlign(uint32_t align) override;
    FillMode SetFillMode(FillMode mode) override;
    void SetFont(const Font& font) override;
    void SetClipRect(const DevRect& rect) override;
    void IntersectClipRect(const DevRect& rect) override;
    void RemoveClip() override;
    int32_t SaveState() override;
    bool RestoreState() override;
    bool SetWindowOrg(int32_t x, int32_t y) override;
    bool SetWindowExt(int32_t width, int32_t height) override;

    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const DevPoint* points, int32_t count) override;
    void Polygon(const DevPoint* points, int32_t count) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight) override;
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
             int32_t startY, int32_t endX, int32_t endY) override;
    void Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
               int32_t startY, int32_t endX, int32_t endY) override;
    void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
             int32_t startY, int32_t endX, int32_t endY) override;
    void SetPixel(int32_t x, int32_t y, Colour colour) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void FrameRect(const DevRect& rect, const Brush& brush) override;
    void FloodFill(int32_t x, int32_t y, Colour border) override;
    std::unique_ptr<Dc> CreateCompatible(int32_t width, int32_t height) override;
    // Bitmaps are not recorded (no accepted record holds one): always false.
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                int32_t srcY, BlitOp op) override;

private:
    struct Writer;
    std::unique_ptr<Writer> w_;
    std::string description_;
    bool closed_ = false;
};

// Plays records under the mapping of an ongoing playing; a filter that draws a changed copy
// (a record in another pen, say) plays it through this and answers Skip.
class RecordPlayer {
public:
    virtual void Play(const MetaRecord& record) = 0;
    // The device being drawn on.
    virtual Dc& Device() = 0;

protected:
    ~RecordPlayer() = default;
};

// What a record filter tells the player to do with a record; the filter may change the
// record (its colour, its points) before it is played.
enum class PlayAction { Play, Skip, Stop };
using RecordFilter = std::function<PlayAction(MetaRecord& record, RecordPlayer& player)>;

// Draws the picture so that its frame fills the target rectangle (right and bottom excluded),
// as the device would have drawn it. The device's state is saved around the playing. Without
// a filter every record plays. False when the filter stopped it; an empty target or frame
// draws nothing and answers true.
bool PlayMetafile(const Metafile& picture, Dc& dc, const DevRect& target,
                  const RecordFilter& filter = {});

}  // namespace plat
