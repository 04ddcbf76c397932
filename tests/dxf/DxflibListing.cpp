// dxflib's callbacks gathered into a listing.
#include "tests/dxf/DxflibListing.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

namespace dxftest {
namespace {

// Gathers what dxflib reports into two lists, one for entities inside blocks and one for the rest,
// and joins them at the end. The block callbacks set which list is current and whether entries are
// dropped, and Add applies both for the entity callbacks. Vertices arrive on their own after their
// polyline, so a pointer to the open one ties them to it. Finish moves a list out and runs once,
// after the reader is done.
class Collector : public DL_CreationAdapter {
public:
    // The blocks come before the entities in the file, after them in the listing.
    void Finish(Listing& listing) {
        listing = std::move(entities_);
        listing.insert(listing.end(), blocks_.begin(), blocks_.end());
    }

    void addBlock(const DL_BlockData& data) override {
        polyline_ = nullptr;
        inBlock_ = true;
        // A block such as *Model_Space gets no entry, and its entities are dropped too until
        // endBlock; one with an empty name is listed.
        skipping_ = !data.name.empty() && (data.name[0] == '*' || data.name[0] == '$');
        if (!skipping_) {
            blocks_.push_back({"BLOCK", data.name, {}, {}});
        }
    }
    void endBlock() override {
        polyline_ = nullptr;
        inBlock_ = false;
        skipping_ = false;
    }
    void addLine(const DL_LineData& d) override { Add("LINE", {d.x1, d.y1, d.x2, d.y2}); }
    void addArc(const DL_ArcData& d) override {
        Add("ARC", {d.cx, d.cy, d.radius, d.angle1, d.angle2});
    }
    void addCircle(const DL_CircleData& d) override { Add("CIRCLE", {d.cx, d.cy, d.radius}); }
    void addEllipse(const DL_EllipseData& d) override {
        Add("ELLIPSE", {d.cx, d.cy, d.mx, d.my, d.ratio});
    }
    void addPolyline(const DL_PolylineData& d) override {
        Add("POLYLINE", {(d.flags & 1) != 0 ? 1.0 : 0.0});
        // Add pushed nothing while skipping, so back() would be some other entry. The pointer
        // stays valid because Add and addBlock clear it before they grow a list.
        polyline_ = skipping_ ? nullptr : &Current().back();
    }
    void addVertex(const DL_VertexData& d) override {
        if (polyline_ != nullptr) {
            // After the closed flag come x and y in turn: a closed polyline through (0,0) and
            // (3,4) lists 1, 0, 0, 3, 4.
            polyline_->numbers.push_back(d.x);
            polyline_->numbers.push_back(d.y);
        }
    }
    void addSolid(const DL_SolidData& d) override {
        Add("SOLID", {d.x[0], d.y[0], d.x[1], d.y[1], d.x[2], d.y[2], d.x[3], d.y[3]});
    }
    void addText(const DL_TextData& d) override { Add("TEXT", {d.ipx, d.ipy, d.height}, d.text); }
    void addAttribute(const DL_AttributeData& d) override {
        Add("ATTRIB", {d.ipx, d.ipy, d.height}, d.text);
    }
    void addMText(const DL_MTextData& d) override { Add("MTEXT", {d.ipx, d.ipy, d.height}, d.text); }
    void addInsert(const DL_InsertData& d) override {
        Add("INSERT", {d.ipx, d.ipy, d.sx, d.angle}, d.name);
    }

private:
    void Add(const char* kind, std::vector<double> numbers, const std::string& text = {}) {
        polyline_ = nullptr;
        if (!skipping_) {
            Current().push_back({kind, getAttributes().getLayer(), std::move(numbers), text});
        }
    }
    Listing& Current() { return inBlock_ ? blocks_ : entities_; }

    Listing entities_;
    Listing blocks_;
    ListedEntity* polyline_ = nullptr;
    bool inBlock_ = false;
    bool skipping_ = false;
};

}  // namespace

bool ListWithDxflib(const std::string& path, Listing& listing) {
    Collector collector;
    DL_Dxf dxf;
    const bool read = dxf.in(path, &collector);
    collector.Finish(listing);
    return read;
}

}  // namespace dxftest
