// The Gerber settings of a text design file: the options of the photoplot output, the aperture
// definitions, the aperture assignments and the CAM queue, onto the design's Gerber manager.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <memory>
#include <string>

class AppPoint;
class PolyShape;
struct TextPadShape;

inline constexpr uint32_t kTextApertureNotKept = 5941;
inline constexpr uint32_t kTextAssignmentNotKept = 5343;


// "(GERBERSETTINGS": its apertures, assignments and CAM queue entries are gathered from its
// opener on.
void BeginTextGerberSettings();
// "(POLYSHAPE": with a descriptor of 0 sides the outline, of 3 to 10 sides and a size the
// regular polygon; without a descriptor the outline. Null when it gives no shape.
std::unique_ptr<PolyShape> MakeTextPadShape(const TextPadShape& shape);
// "(APERTUREDEF": an aperture of the values, its comment the description and its name the D
// code; a polygon aperture keeps the polygon of its "(POLYSHAPE". False (error 5344) for a
// polygon aperture without one or a D code outside 0 to 32767. Takes the texts, the point and
// the shape.
bool AddTextAperture(int32_t dCode, int32_t shape, int32_t width, int32_t height,
                     int32_t holeDiameter, std::string* description, int32_t type, int32_t rotation,
                     AppPoint* offset, TextPadShape* polygon);
// "(APERTUREASSN": the D code and the joined mnemonic (null: none). Takes the text.
void AddTextApertureAssignment(int32_t dCode, std::string* key);
// The block onto the design's Gerber manager: metric unless the unit is IN, the number format,
// the automatic aperture size, the output path and the eight flags; then the apertures (one
// without a usable shape: warning 5941, left out; one the set refuses: error 5344), the
// assignments (the default one of a plain line left out; one naming no aperture: warning
// 5343, left out; refused: error 5343) and the CAM queue (refused: error 5342) replace the
// manager's. False with the error logged. Takes the path.
bool SetTextGerberSettings(const TextGerberOptions& options, std::string* outputPath);
