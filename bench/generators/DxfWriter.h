// An ASCII DXF writer for the generated drawings of the benches and tests: the header, the
// layer, style and block record tables, blocks and entities of versions R12 and R2000, with
// handles and subclass markers where R2000 has them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dxfgen {

enum class DxfVersion { kR12, kR2000 };

// A polyline vertex as the file gives it: the bulge of the segment that starts here.
struct FileVertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
};

struct TextFields {
    std::string layer;
    double x = 0.0;
    double y = 0.0;
    double height = 0.1;
    std::string text;
    std::string style;
    double rotation = 0.0;
    int32_t generation = 0;
    int32_t horizontal = 0;
    int32_t vertical = 0;
    std::string tag;
};

class DxfWriter {
public:
    explicit DxfWriter(DxfVersion version);

    DxfVersion Version() const { return version_; }
    bool IsR2000() const { return version_ == DxfVersion::kR2000; }

    // The header and the tables; the blocks section opens after them.
    void Begin(int32_t insUnits, const std::vector<std::string>& layers,
               const std::vector<std::pair<std::string, std::string>>& styles,
               const std::vector<std::string>& blockNames);
    void BeginBlock(const std::string& name);
    void EndBlock();
    // Ends the blocks section and opens the entities section.
    void BeginEntities();
    // Ends the entities section and the file.
    void End();

    // A lineweight below 0 is left out.
    void Line(const std::string& layer, double x1, double y1, double x2, double y2,
              int32_t lineweight = -1);
    void Arc(const std::string& layer, double cx, double cy, double radius, double start,
             double end, double extrusionZ = 1.0, int32_t lineweight = -1);
    void Circle(const std::string& layer, double cx, double cy, double radius);
    void LwPolyline(const std::string& layer, bool closed, double width,
                    const std::vector<FileVertex>& vertices);
    void Polyline(const std::string& layer, bool closed, double startWidth,
                  const std::vector<FileVertex>& vertices);
    // Corners in the file's order: the outline runs 1, 2, 4, 3.
    void Solid(const std::string& layer, const double (&corners)[4][2]);
    void Ellipse(const std::string& layer, double cx, double cy, double axisX, double axisY,
                 double ratio);
    void Text(const TextFields& text);
    void Attdef(const TextFields& text);
    void Attrib(const TextFields& text);
    void MText(const std::string& layer, double x, double y, double height, const std::string& text,
               const std::string& style, int32_t attachment, double directionX, double directionY);
    void Insert(const std::string& layer, const std::string& block, double x, double y,
                double xScale, double yScale, double rotation, bool attributesFollow);
    void SeqEnd(const std::string& layer);

    const std::string& Bytes() const { return out_; }
    int64_t EntityCount() const { return entities_; }

private:
    void Group(int32_t code, const std::string& value);
    void Group(int32_t code, const char* value) { Group(code, std::string(value)); }
    void Number(int32_t code, double value);
    void Integer(int32_t code, int64_t value);
    void Handle();
    // Group 0 with the name, the handle, the owner and the entity's layer.
    void EntityHead(const char* name, const std::string& layer);
    void Subclass(const char* marker);
    // TEXT, ATTDEF or ATTRIB.
    void TextEntity(const char* name, const TextFields& text);
    std::string NextHandle();

    DxfVersion version_;
    std::string out_;
    uint32_t nextHandle_ = 0x100;
    std::string owner_ = "1F";
    std::vector<std::pair<std::string, std::string>> blockRecords_;
    int64_t entities_ = 0;
};

}  // namespace dxfgen
