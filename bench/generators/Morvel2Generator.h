// Older text board files of any size from a seeded model: components with pads of every shape,
// side and plane kind and graphics on every old layer, free lines, connections, keepouts,
// arcs, polygons, texts of every orientation, vias, pads and net statements. The writer puts
// the model's statements into the format (mils); the model says what the opened board must
// hold, as a census (bench/generators/Morvel2Census.h). Same seed, same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvel2gen {

// The bundled example, examples/older-text.brd.
constexpr int64_t kExampleStatements = 80;
constexpr uint32_t kExampleSeed = 11;
constexpr int64_t kMinStatements = 10;
constexpr int64_t kMaxStatements = 1000000;

// The statements of the format, one line each, into a text.
class Morvel2Writer {
public:
    explicit Morvel2Writer(std::string& out) : out_(out) {}

    void Version();
    void Board();
    void Component(const std::string& refDes, const std::string& type, const std::string& value,
                   const std::string& pattern, int32_t x, int32_t y, int32_t number);
    void Pad(const char* shape, int32_t xSize, int32_t ySize, int32_t hole, const char* side,
             const char* plane, const std::string& pin, int32_t x, int32_t y, int32_t net,
             int32_t component);
    void Via(const char* shape, int32_t diameter, int32_t hole, const char* plane, int32_t x,
             int32_t y, int32_t net, int32_t component);
    void Line(int32_t width, int32_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              int32_t net, int32_t component);
    void Arc(int32_t radius, int32_t start, int32_t sweep, int32_t width, int32_t layer, int32_t x,
             int32_t y, int32_t net, int32_t component);
    // The header announces `announced` points; every point of the list follows.
    void Polygon(bool fill, int32_t layer, int32_t announced,
                 const std::vector<std::pair<int32_t, int32_t>>& points, int32_t component);
    void Text(const std::string& text, int32_t height, int32_t orientation, int32_t width,
              int32_t layer, int32_t x, int32_t y, int32_t component);
    void Net(const std::string& name, int32_t number, int32_t renames);
    void Eval();
    void Netfile();
    void Comment(const std::string& text);
    void Blank();

    int64_t Statements() const { return statements_; }

private:
    void Put(const std::string& line);

    std::string& out_;
    int64_t statements_ = 0;
};

struct GeneratedOlderBoard {
    std::string text;
    int64_t statements = 0;
    // Objects the opened board holds: on its layers, in its patterns and their pads.
    int64_t objects = 0;
    // The opened board's census, sorted.
    std::vector<std::string> census;
};

// The model's file and census. Generated names come from the board viewer's resource strings,
// which must be current.
GeneratedOlderBoard MakeOlderBoard(int64_t statements, uint32_t seed);

}  // namespace morvel2gen
