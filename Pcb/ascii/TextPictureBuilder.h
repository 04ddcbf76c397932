// The pictures of a text design file: metafiles, details and layer stack-up diagrams.
#pragma once

#include <cstdint>
#include <string>

class AppPoint;
class DrawObj;

inline constexpr uint32_t kTextBadPicture = 55252;

// "(METAFILE": the picture of the data block that ended last, its lower-left corner on the
// point, at the scale. Null when the block has no data (its error is logged) or when the
// bytes are no picture (error 55252). Frees the point.
DrawObj* MakeTextMetafile(AppPoint* location, double scale, int32_t hasData);
// "(DETAIL": a detail of the picture with its source file, title, caption and text style,
// its origin on the point. Takes every argument; null only when memory runs out.
DrawObj* MakeTextDetail(std::string* fileName, AppPoint* location, std::string* title,
                        std::string* caption, std::string* styleName, DrawObj* picture);
// "(DIAGRAM" "LAYERSTACKUP": the board's stack-up diagram built at the point (a width of 0
// is 10 mil). Takes every argument; null only when memory runs out.
DrawObj* MakeTextStackUpDiagram(AppPoint* location, double scale, int32_t width,
                                std::string* title, std::string* caption, std::string* styleName,
                                int32_t style);
