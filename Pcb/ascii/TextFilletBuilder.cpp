// The fillets of a board polygon in a text design file.
#include "Pcb/ascii/TextFilletBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "cmn/geometry/FilletPoly.h"

TextFilletDesc* MakeTextFilletDesc(AppPoint* location, int32_t radius) {
    const std::unique_ptr<AppPoint> owned(location);
    auto* desc = new (std::nothrow) TextFilletDesc;
    if (desc == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    if (owned != nullptr) {
        desc->corner = *owned;
    }
    desc->radius = radius;
    return desc;
}

TextFilletList* SetTextFilletChordHeight(TextFilletList* fillets, int32_t chordHeight) {
    if (fillets == nullptr) {
        return nullptr;
    }
    // The list hands its items out once: they are taken and put back in order.
    auto updated = std::make_unique<TextFilletList>();
    while (std::unique_ptr<TextFilletDesc> desc = fillets->PopFirst()) {
        desc->chordHeight = chordHeight;
        if (!updated->Append(std::move(desc))) {
            delete fillets;
            ReportTextOutOfMemory();
            return nullptr;
        }
    }
    delete fillets;
    return updated.release();
}

namespace {

// More outline points than any board polygon needs: a tiny chord height on huge radii would
// otherwise tessellate without bound.
constexpr double kMaxOutlinePoints = 1.0e6;

// The most points the outline of the descriptors can take.
double OutlinePointBound(const std::vector<FilletPoly::FilletDescriptor>& descriptors) {
    constexpr double kTurn = 2.0 * 3.14159265358979323846;
    double total = 0.0;
    for (const FilletPoly::FilletDescriptor& d : descriptors) {
        total += 1.0;
        if (d.radius < 1 || d.tolerance <= 0) {
            continue;
        }
        const double radius = d.radius;
        const double inner = std::max(radius - d.tolerance, 0.0);
        const double chordAngle = std::min(2.0 * std::acos(inner / radius), kTurn);
        total += chordAngle > 0.0 ? std::ceil(kTurn / chordAngle) : kMaxOutlinePoints;
    }
    return total;
}

}  // namespace

bool BuildTextFilletPoly(TextFilletList* fillets, FilletPoly& into) {
    const std::unique_ptr<TextFilletList> owned(fillets);
    if (owned == nullptr || owned->Empty()) {
        return false;
    }
    std::vector<FilletPoly::FilletDescriptor> descriptors;
    int32_t chordHeight = FilletPoly::kDefaultTolerance;
    while (std::unique_ptr<TextFilletDesc> desc = owned->PopFirst()) {
        FilletPoly::FilletDescriptor d;
        d.corner = desc->corner;
        d.radius = desc->radius;
        d.tolerance = desc->chordHeight;
        d.nextTangent = desc->corner;
        d.previousTangent = desc->corner;
        chordHeight = desc->chordHeight;
        descriptors.push_back(d);
    }
    if (OutlinePointBound(descriptors) > kMaxOutlinePoints) {
        ReportTextOutOfMemory();
        return false;
    }
    FilletPoly poly;
    for (const FilletPoly::FilletDescriptor& d : descriptors) {
        if (!poly.AppendDescriptor(d)) {
            ReportTextOutOfMemory();
            return false;
        }
    }
    // The chord height is written back as the polygon's own tolerance: it becomes that too.
    poly.SetTolerance(chordHeight);
    if (!poly.CopyTo(into)) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}
