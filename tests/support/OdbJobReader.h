// A reader of ODB++ jobs as the public format describes them, for the tests of the job writer:
// the matrix, the step's profile, the layers' feature files with their symbol tables, the user
// symbols of the job's symbols folder, the CAD netlist and the standard font. Reading checks
// what a CAM system relies on (known records, symbol indices within the table, a features file
// for every symbol that is not a standard one, closed contours, islands clockwise and holes
// counter-clockwise) and lists what it finds wrong. A layer's features draw on a drawing port.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "platform/graphics/Dc.h"

class APort;

namespace odbtest {

// A point of the job in database units (inches times 2,540,000).
using Point = AppPoint;

struct Contour {
    bool island = true;
    // The first point again at the end, as the file closes it.
    std::vector<Point> points;
};

struct Surface {
    std::vector<Contour> contours;
};

struct Feature {
    enum Kind { kLine, kPad, kArc, kSurface };
    Kind kind = kLine;
    Point a;
    Point b;
    Point centre;
    bool clockwise = false;
    int32_t symbol = -1;
    int32_t orientation = 0;
    // For surfaces.
    Surface surface;
};

// The features of a layer or of a user symbol.
struct FeatureFile {
    std::vector<std::string> symbols;
    std::vector<Feature> features;
    // The file as read, lines without their ends.
    std::vector<std::string> lines;
};

struct MatrixRow {
    int32_t row = 0;
    std::string context;
    std::string type;
    std::string name;
    std::string polarity;
    std::string startName;
    std::string endName;
};

struct NetPoint {
    int32_t net = 0;
    std::string radius;
    Point at;
    char side = ' ';
    char end = ' ';
    char exposure = ' ';
    char via = ' ';
    char test = ' ';
};

struct Netlist {
    std::vector<std::pair<int32_t, std::string>> nets;
    int32_t noneNumber = -1;
    std::vector<NetPoint> points;
};

struct Job {
    bool hasStep = false;
    std::vector<MatrixRow> matrix;
    // By the layer's name in the matrix.
    std::map<std::string, FeatureFile> layers;
    // By symbol name.
    std::map<std::string, FeatureFile> userSymbols;
    Surface profile;
    Netlist netlist;
    int32_t fontCharacters = 0;
    int32_t fontStrokes = 0;
    std::vector<std::string> fontLines;
    std::vector<std::string> stepHeader;
    // What the reader found wrong, one text each.
    std::vector<std::string> problems;
};

// The job in the folder; problems holds what does not hold (a missing file among them).
Job ReadJob(const std::string& folder);
// One features file; problems gets what is wrong in it, named with the label.
FeatureFile ReadFeatureFile(const std::string& path, const std::string& label,
                            std::vector<std::string>& problems);
// The lines of a file without their ends (CR LF or LF).
std::vector<std::string> ReadLines(const std::string& path, bool* found = nullptr);

// Whether the name is one of the standard symbols of the format (round, square, rectangle
// with or without rounded corners, oval, ellipse, diamond, thermals, donuts).
bool IsStandardSymbol(const std::string& name);

// The layer's features in the colour on a port that maps board coordinates: lines and arcs
// as wide round strokes, pads as their symbols' shapes, surfaces with their holes in the
// background colour.
void DrawLayer(const Job& job, const FeatureFile& layer, APort& port, plat::Colour colour,
               plat::Colour background);

}  // namespace odbtest
