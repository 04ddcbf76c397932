// The pads of an ODB++ layer: one pad record whose symbol carries the shape, size and
// rotation, the standard symbols named and the user symbols written into the job's symbols
// folder; polygon shapes as surfaces.
#define ZASSERT_SOURCE "Pcb/ODBMgr"
#include <algorithm>
#include <cstring>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/odb/ODBMgr.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/reports/RptWritr.h"
#include "gen/Assert.h"

namespace {

// Angles are in tenths of a degree, so this holds for 0, 90, 180 and 270 degrees.
bool IsQuarter(int32_t r) {
    return r % 900 == 0;
}

// Target circles below this size take the thin line.
constexpr int32_t kWideTargetStep = 12700;

}  // namespace

// --- names ---

int32_t ODBMgr::SymbolAngle(int32_t r, bool mirrored) {
    // Mirroring first folds an angle within its half turn, and quarter turns stay as they are. The
    // result then counts the other way round: 300 gives 3300, while a mirrored 300 becomes 1500
    // and gives 2100. Zero is kept apart so that it doesn't turn into 3600.
    if (mirrored) {
        if ((r > 0 && r < 900) || (r > 900 && r < 1800)) {
            r = 1800 - r;
        } else if ((r > 1800 && r < 2700) || (r > 2700 && r < 3600)) {
            r = 3600 - r;
        }
    }
    return r == 0 ? 0 : 3600 - r;
}

std::string ODBMgr::ShapeSymbolName(const char* prefix, int32_t w, int32_t h, int32_t r,
                                    bool mirrored) {
    // A circle looks the same at any angle, so its name carries none.
    const bool round = std::strcmp(prefix, "el") == 0 && w == h;
    if (r == 0 || r == 1800 || round) {
        return prefix + MilsText(w) + "x" + MilsText(h);
    }
    // A quarter turn only swaps the sides, so the standard name with w and h exchanged is enough.
    // Other angles need a "poly" name, for which DefineShapeSymbol writes an outline.
    if (r == 900 || r == 2700) {
        return prefix + MilsText(h) + "x" + MilsText(w);
    }
    return std::string("poly") + prefix + MilsText(w) + "x" + MilsText(h) + "_" +
           std::to_string(SymbolAngle(r, mirrored));
}

std::string ODBMgr::RoundedRectSymbolName(int32_t w, int32_t h, int32_t r, bool mirrored) {
    // The corner radius is a quarter of the shorter side. It doesn't depend on which side is the
    // width, so it also serves the swapped name.
    const std::string corner = "xr" + MilsText(std::min(w, h) / 4);
    if (r == 0 || r == 1800) {
        return "rect" + MilsText(w) + "x" + MilsText(h) + corner;
    }
    if (r == 900 || r == 2700) {
        return "rect" + MilsText(h) + "x" + MilsText(w) + corner;
    }
    return "polyrect" + MilsText(w) + "x" + MilsText(h) + corner + "_" +
           std::to_string(SymbolAngle(r, mirrored));
}

std::string ODBMgr::ThermalSymbolName(int32_t shape, int32_t w, int32_t h, int32_t spoke) {
    static constexpr int32_t kAngles[] = {0, 90, 0, 45};
    static constexpr int32_t kSpokes[] = {2, 2, 4, 4};
    // The thermal shapes must follow each other from kThermal2, in the order of the two tables:
    // two spokes at 0 and at 90 degrees, then four at 0 and at 45. Values outside are held to the
    // nearest entry.
    const int32_t i = std::clamp(shape - PadShape::kThermal2, 0, 3);
    return "thr" + MilsText(w) + "x" + MilsText(h) + "x" + std::to_string(kAngles[i]) + "x" +
           std::to_string(kSpokes[i]) + "x" + MilsText(spoke);
}

std::string ODBMgr::TargetSymbolName(int32_t w, int32_t h) {
    // DefineTargetSymbol builds the same name from the larger side. The two must agree, or
    // FindSymbol won't find a target that is already defined. The mounting hole's name is paired
    // in the same way.
    return "targetpad_" + MilsText(std::max(w, h));
}

std::string ODBMgr::MountingHoleSymbolName(int32_t w, int32_t h) {
    return "mtholepad_" + MilsText(std::max(w, h));
}

// --- pads ---

void ODBMgr::AddPad(PadVia& pad, const PcbLayer& layer) {
    // Takes the pad's shape on this layer from its style and passes it on as a surface for a
    // polygon or as a symbol for the rest. A pad without a style or without a shape here adds
    // nothing.
    const PadViaStyle* style = pad.GetStyle();
    if (style == nullptr) {
        return;
    }
    PadShapeParams shape;
    int32_t r = pad.rotation;
    if (!style->GetPadShape(shape, pad, layer, r)) {
        return;
    }
    const bool mirrored = pad.GetFlipped() == 1 || pad.GetFlipped() == 3;
    // A thermal belongs around the hole, which may lie off the pad's location.
    const AppPoint at = PadShape::IsThermal(shape.shape) ? pad.GetHolePosition() : pad.location;
    if (shape.shape == PadShape::kPolygon) {
        AddPolygonPad(shape, at);
        return;
    }
    AddShapePad(shape, at, r, mirrored);
}

void ODBMgr::AddShapePad(const PadShapeParams& shape, const AppPoint& at, int32_t r,
                         bool mirrored) {
    const int32_t w = shape.width;
    const int32_t h = shape.height;
    // The key holds everything the name is made from, so equal keys always mean the same symbol. A
    // pad repeated across the layer is then placed without building its name again.
    const std::array<int32_t, 6> key = {shape.shape, w, h, r, mirrored ? 1 : 0,
                                        shape.spokeWidth};
    if (const auto known = padSymbols_.find(key); known != padSymbols_.end()) {
        AddPadFeature(at, known->second);
        return;
    }
    std::string name;
    switch (shape.shape) {
        case PadShape::kEllipse:
            name = ShapeSymbolName("el", w, h, r, mirrored);
            break;
        case PadShape::kOval:
            name = ShapeSymbolName("oval", w, h, r, mirrored);
            break;
        case PadShape::kRect:
            name = ShapeSymbolName("rect", w, h, r, mirrored);
            break;
        case PadShape::kRoundRect:
            name = RoundedRectSymbolName(w, h, r, mirrored);
            break;
        case PadShape::kTarget:
            name = TargetSymbolName(w, h);
            break;
        case PadShape::kMountingHole:
            name = MountingHoleSymbolName(w, h);
            break;
        default:
            if (!PadShape::IsThermal(shape.shape)) {
                // An unknown shape is dropped without a feature or an entry in padSymbols_.
                return;
            }
            name = ThermalSymbolName(shape.shape, w, h, shape.spokeWidth);
            break;
    }
    // Different keys can share a name: a rect turned by 0 and by 1800 has the same one. The second
    // key then takes over the symbol found here and defines nothing new.
    int32_t symbol = FindSymbol(name);
    if (symbol < 0) {
        switch (shape.shape) {
            case PadShape::kEllipse:
            case PadShape::kOval:
                // With equal sides, both the ellipse and the oval are circles and take the
                // standard round symbol, whatever the angle.
                symbol = w == h ? SymbolFor("r", w)
                                : DefineShapeSymbol(name, shape.shape, w, h, r, mirrored);
                break;
            case PadShape::kRect:
                // A square is the standard symbol only at quarter turns. At 450 it needs an
                // outline of its own.
                symbol = w == h && IsQuarter(r)
                             ? SymbolFor("s", w)
                             : DefineShapeSymbol(name, shape.shape, w, h, r, mirrored);
                break;
            case PadShape::kRoundRect:
                symbol = DefineShapeSymbol(name, shape.shape, w, h, r, mirrored);
                break;
            case PadShape::kTarget:
                symbol = DefineTargetSymbol(std::max(w, h));
                break;
            case PadShape::kMountingHole:
                symbol = DefineMountingHoleSymbol(std::max(w, h));
                break;
            default:
                // Thermals are entered by name alone and get no outline file here.
                symbol = AddSymbol(name);
                break;
        }
    }
    padSymbols_.emplace(key, symbol);
    AddPadFeature(at, symbol);
}

void ODBMgr::AddPolygonPad(const PadShapeParams& shape, const AppPoint& at) {
    AppPoly outline = shape.polygon.GetOutline();
    // Fewer than three points enclose no area.
    if (outline.GetCount() < 3) {
        return;
    }
    // The shape's points are relative to the pad, so the local outline is moved to its place on
    // the board.
    outline.Translate(at.x, at.y);
    AddSurface(outline);
}

// --- user symbols ---

bool ODBMgr::OpenSymbolFile(const std::string& name, std::string* path, bool* folderMade) {
    // Fails either on the folder or on the file, and folderMade tells the caller which. The path
    // is set first, so that a message can name it after a failure.
    const std::string folder = jobPath_ + "symbols/" + name;
    *path = folder + "/features";
    *folderMade = EnsureFolder(folder);
    if (!*folderMade) {
        return false;
    }
    // A writer of its own, so fileWriter_ keeps its file while a symbol is defined in between. It
    // copies that writer's line width, so fileWriter_ must exist by now. The caller closes it.
    symbolWriter_ = std::make_unique<PagedReportWriter>();
    symbolWriter_->SetLineWidth(fileWriter_->GetLineWidth());
    symbolWriter_->usableLines = 0;
    return symbolWriter_->Open(path->c_str(), PagedReportWriter::kModeCreate, nullptr, true);
}

int32_t ODBMgr::DefineShapeSymbol(const std::string& name, int32_t shape, int32_t w, int32_t h,
                                  int32_t r, bool mirrored) {
    // Added before anything can fail, so the caller gets an index to place the pad with even when
    // the outline can't be written.
    const int32_t index = AddSymbol(name);
    // At a quarter turn the name is a standard one that needs no outline.
    if (IsQuarter(r)) {
        return index;
    }
    const AppPoint centre;
    // The outline is centred on the origin, because each pad feature supplies the position.
    const AppPoint low(-(w / 2), -(h / 2));
    const AppPoint high(w / 2, h / 2);
    AppPoly outline;
    switch (shape) {
        case PadShape::kEllipse:
            outline.MakeEllipse(centre, w / 2, h / 2, 0, 256);
            break;
        case PadShape::kOval:
            outline.MakeRoundedRect(low, high, 2, 0, false, 256);
            break;
        case PadShape::kRoundRect:
            outline.MakeRoundedRect(low, high, 4, 0, false, 256);
            break;
        default:
            outline.SetRectCorners(low, high);
            break;
    }
    // Turned first and mirrored second. The other order would lean the shape the opposite way.
    outline.Rotate(centre, r);
    if (mirrored) {
        outline.MirrorAboutX(centre);
    }
    RegisterUserSymbol(name);
    std::string path;
    bool folderMade = false;
    // The point count is tested first, so a degenerate outline doesn't leave an empty folder
    // behind.
    if (outline.GetCount() < 3 || !OpenSymbolFile(name, &path, &folderMade)) {
        return index;
    }
    outline.MakeClockwise();
    std::string text = "#\n# Feature symbol names\n#\nS P 0\n";
    text += "OB " + InchesText(outline[0].x) + " " + InchesText(outline[0].y) + " I\n";
    // The index wraps on the last round, so the contour ends at the point it began with.
    for (int32_t i = 1; i <= outline.GetCount(); ++i) {
        const AppPoint& p = outline[i % outline.GetCount()];
        text += "OS " + InchesText(p.x) + " " + InchesText(p.y) + "\n";
    }
    symbolWriter_->WriteText((text + "OE\nSE\n").c_str());
    symbolWriter_->Close(false);
    return index;
}

int32_t ODBMgr::DefineTargetSymbol(int32_t size) {
    const std::string name = "targetpad_" + MilsText(size);
    const int32_t index = AddSymbol(name);
    RegisterUserSymbol(name);
    // The lines are 5 mils wide from a size of 254000 on, where size / 20 reaches 12700, and 2
    // mils below that.
    const int32_t lineMils = size / 20 >= kWideTargetStep ? 5 : 2;
    std::string path;
    bool folderMade = false;
    if (!OpenSymbolFile(name, &path, &folderMade)) {
        // Reported only when the folder exists and the file itself failed.
        if (folderMade) {
            PathBox("Error - Unable to open file %s for writing.", path);
        }
        return index;
    }
    int32_t radius = size / 2;
    const int32_t step = size / 10;
    const std::string reach = InchesText(radius);
    std::string text = "#\n# Feature symbol names\n#\n$0 r" + std::to_string(lineMils) +
                       "\n#\n# Layer features\n#\n";
    // The cross reaches the full radius, beyond the outermost circle. The 0 before "P" picks the
    // symbol declared as $0 above.
    text += "L -" + reach + " 0.00 " + reach + " 0.00 0 P 0\n";
    text += "L 0.00 -" + reach + " 0.00 " + reach + " 0 P 0\n";
    // Four circles at 4, 3, 2 and 1 tenths of the size: 100000 gives radii of 40000, 30000, 20000
    // and 10000.
    for (int32_t i = 0; i < 4; ++i) {
        radius -= step;
        // Integer division lets this fire only for sizes below 2, since half the size is never
        // less than five steps.
        ZASSERT(radius >= 1);
        const std::string r = InchesText(radius);
        // Start and end are the same point with the centre at the origin, which makes a full
        // circle.
        text += "A " + r + " 0.00 " + r + " 0.00 0.00 0.00 0 P 0 Y\n";
    }
    symbolWriter_->WriteText(text.c_str());
    symbolWriter_->Close(false);
    return index;
}

int32_t ODBMgr::DefineMountingHoleSymbol(int32_t size) {
    const std::string name = "mtholepad_" + MilsText(size);
    const int32_t index = AddSymbol(name);
    RegisterUserSymbol(name);
    std::string path;
    bool folderMade = false;
    if (!OpenSymbolFile(name, &path, &folderMade)) {
        return index;
    }
    // Unlike the target, the single circle has the same radius as the cross, so the lines end on
    // it. The line width is 5 mils at any size.
    const std::string r = InchesText(size / 2);
    const std::string text = "#\n# Feature symbol names\n#\n$0 r5\n#\n# Layer features\n#\n"
                             "A " + r + " 0.00 " + r + " 0.00 0.00 0.00 0 P 0 Y\n"
                             "L -" + r + " 0.00 " + r + " 0.00 0 P 0\n"
                             "L 0.00 -" + r + " 0.00 " + r + " 0 P 0\n";
    symbolWriter_->WriteText(text.c_str());
    symbolWriter_->Close(false);
    return index;
}
