// Outline font faces found through fontconfig and read with FreeType: metrics, advances and
// glyph outlines in pixels for a given cell height.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// One contour point in pixels (y up from the baseline). Kind: 0 on the curve (line end),
// 1 quadratic control point, 2 cubic control point.
struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
    int32_t kind = 0;
};
using OutlineContour = std::vector<OutlinePoint>;

// The Unicode character of a Windows-1252 byte (undefined bytes keep their value).
uint32_t Windows1252ToUnicode(uint8_t byte);

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The installed face that best matches the family ("Arial" resolves to a metric-compatible
    // face); null when no font can be opened. Faces are shared and kept until
    // ReleaseFontFaces.
    static std::shared_ptr<FontFace> Open(const std::string& family, int32_t weight, bool italic);

    const std::string& FamilyName() const { return family_; }
    const std::string& FilePath() const { return path_; }

    // Metrics in pixels for a cell (ascent + descent) of the given height.
    double Ascent(double cellHeight) const;
    double Descent(double cellHeight) const;
    double Advance(uint32_t character, double cellHeight) const;
    // Closed contours of the glyph (each starts on the curve); false when the glyph has none
    // or cannot be read.
    bool Outline(uint32_t character, double cellHeight, std::vector<OutlineContour>& out) const;

private:
    FontFace() = default;
    double Scale(double cellHeight) const;

    void* face_ = nullptr;  // the FreeType face
    std::string family_;
    std::string path_;
    double unitsPerEm_ = 1000.0;
    double ascender_ = 800.0;
    double descender_ = 200.0;  // positive
};

void ReleaseFontFaces();

}  // namespace plat
