// The records a DXF drawing is read into: one per entity kind the import converts, with the
// fields the conversions use, and the entity lists of the drawing and of its blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Kind codes of the entity records.
namespace DxfKind {
constexpr int32_t kArc = 1;
constexpr int32_t kAttdef = 2;
constexpr int32_t kAttrib = 3;
constexpr int32_t kCircle = 4;
constexpr int32_t kEllipse = 5;
constexpr int32_t kInsert = 6;
constexpr int32_t kLine = 7;
constexpr int32_t kLwPolyline = 8;
constexpr int32_t kText = 11;
constexpr int32_t kPolyline = 13;
constexpr int32_t kMText = 14;
constexpr int32_t kSolid = 18;
}  // namespace DxfKind

struct DxfPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const DxfPoint&) const = default;
};

class DxfEntity {
public:
    explicit DxfEntity(const std::string* layerName) : layer_(layerName) {}
    virtual ~DxfEntity() = default;
    DxfEntity(const DxfEntity&) = delete;
    DxfEntity& operator=(const DxfEntity&) = delete;

    virtual int32_t GetKind() const = 0;
    // The reader keeps one copy of each layer name; the record points at it.
    const std::string& Layer() const { return *layer_; }
    void SetLayer(const std::string* layerName) { layer_ = layerName; }

    int32_t id = 0;
    // The Z component of the extrusion direction: -1 draws the entity mirrored.
    double extrusionZ = 1.0;

private:
    const std::string* layer_;
};

class DxfArc : public DxfEntity {
public:
    using DxfEntity::DxfEntity;
    int32_t GetKind() const override { return DxfKind::kArc; }
    DxfPoint centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double width = 0.0;
};

class DxfCircle : public DxfEntity {
public:
    using DxfEntity::DxfEntity;
    int32_t GetKind() const override { return DxfKind::kCircle; }
    DxfPoint centre;
    double radius = 0.0;
    double width = 0.0;
};

class DxfLine : public DxfEntity {
public:
    using DxfEntity::DxfEntity;
    int32_t GetKind() const override { return DxfKind::kLine; }
    DxfPoint start;
    DxfPoint end;
    double width = 0.0;
};

class DxfEllipse : public DxfEntity {
public:
    using DxfEntity::DxfEntity;
    int32_t GetKind() const override { return DxfKind::kEllipse; }
    DxfPoint centre;
    // The whole major axis: twice the end point that the file gives relative to the centre.
    DxfPoint majorAxis;
    double ratio = 1.0;
};

class DxfInsert : public DxfEntity {
public:
    using DxfEntity::DxfEntity;
    int32_t GetKind() const override { return DxfKind::kInsert; }
    std::string blockName;
    // The value of the first following attribute tagged "REFDES" or "REF".
    std::string refName;
    DxfPoint at;
    double xScale = 1.0;
    double yScale = 1.0;
    double rotation = 0.0;
};

// The bulge belongs to the segment that ends at the vertex; the first vertex of a closed
// polyline carries the closing segment's.
struct DxfVertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
};

// LWPOLYLINE (kind 8) and POLYLINE with its VERTEX entities (kind 13).
class DxfPolyline : public DxfEntity {
public:
    DxfPolyline(const std::string* layerName, int32_t kind) : DxfEntity(layerName), kind_(kind) {}
    int32_t GetKind() const override { return kind_; }
    bool IsClosed() const { return (flags & 1) != 0; }
    // Vertex i's start and end widths; both 0 when the file gave none.
    double StartWidth(size_t i) const { return i < widths.size() ? widths[i].start : 0.0; }
    double EndWidth(size_t i) const { return i < widths.size() ? widths[i].end : 0.0; }

    int32_t flags = 0;
    // The constant width of kind 8, the default start width of kind 13.
    double width = 0.0;
    std::vector<DxfVertex> vertices;
    // Kept only once a vertex has a width, as most polylines have none.
    struct Widths {
        double start = 0.0;
        double end = 0.0;
    };
    std::vector<Widths> widths;

private:
    int32_t kind_;
};

class DxfSolid : public DxfEntity {
public:
    using DxfEntity::DxfEntity;
    int32_t GetKind() const override { return DxfKind::kSolid; }
    DxfPoint corners[4];
};

// TEXT (kind 11), ATTDEF (2) and ATTRIB (3).
class DxfText : public DxfEntity {
public:
    DxfText(const std::string* layerName, int32_t kind) : DxfEntity(layerName), kind_(kind) {}
    int32_t GetKind() const override { return kind_; }

    DxfPoint at;
    std::string style;
    double height = 0.0;
    std::string text;
    double rotation = 0.0;
    // Bit value 2 backward, 4 upside down.
    int32_t generation = 0;
    int32_t horizontal = 0;
    int32_t vertical = 0;
    std::string tag;

private:
    int32_t kind_;
};

class DxfMText : public DxfEntity {
public:
    using DxfEntity::DxfEntity;
    int32_t GetKind() const override { return DxfKind::kMText; }
    std::string text;
    std::string style;
    DxfPoint at;
    double directionX = 0.0;
    double directionY = 0.0;
    double directionZ = 0.0;
    int32_t attachment = 1;
    // Radians.
    double rotation = 0.0;
    double height = 0.0;
};

// The entities of the drawing (identifier 0, no name) or of one block.
struct DxfEntityList {
    int32_t id = 0;
    std::string name;
    std::vector<std::unique_ptr<DxfEntity>> entities;
};

using DxfBlock = DxfEntityList;
