// Loading library components into patterns, the placeholder pattern and the helpers.
#include "Pcb/objects/PcbLib3.h"

#include <cstring>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "gen/GenStr.h"
#include "gen/GeometricUtils.h"

namespace {

// Turns a library component into a design component plus a fresh pattern, and works out a few
// geometric results for board objects. LoadLibComponent drives the load: it finds the library
// slot, reads the component, builds a placeholder or reads the named pattern, and reconciles the
// component with one the design may already hold. The error code, error text and made-style
// indexes are file-wide state that each load resets at its start, so the error must be read before
// the next load. Ownership moves to the design or the caller only after a step has succeeded, and
// a later failure undoes the earlier steps.
constexpr uint32_t kPlaceholderName = 2814;
constexpr uint32_t kMessagePrefix = 5062;
constexpr int32_t kOutOfMemory = 5115;
constexpr int32_t kNotFound = 5061;
constexpr int32_t kNoPattern = 5562;
constexpr int32_t kPatternMissing = 5567;
constexpr int32_t kTooFewPads = 5817;
constexpr int32_t kMapsDiffer = 5818;
constexpr int32_t kPatternsDiffer = 5819;
constexpr size_t kMessageSize = 200;

ComponentLibraries gNoLibraries;
// Borrowed. While it is null, GetComponentLibraries answers gNoLibraries, whose slots are all
// empty, so a load then ends with kNotFound.
ComponentLibraries* gLibraries = nullptr;

// LoadAttachedPattern and BuildPlaceholderPattern set only this code; the text follows when
// LoadLibComponent hands the code on to Fail.
int32_t gErrorCode = 0;
std::string gErrorText;
// The styles the last placeholder build made, for a load that fails after it.
int16_t gMadePadStyle = -1;
int16_t gMadeTextStyle = -1;

// Takes back the styles BuildPlaceholderPattern added. A negative index means the style was
// already in the design and was merely reused, so it stays. The indexes are cleared at the end,
// which makes a second call harmless.
void DropMadeStyles() {
    PcbDesign* design = CurrentPcbDesign();
    if (design != nullptr && gMadePadStyle >= 0) {
        delete design->GetPadStyles().RemoveAt(static_cast<uint16_t>(gMadePadStyle));
    }
    if (design != nullptr && gMadeTextStyle >= 0) {
        delete design->GetTextStyles().RemoveAt(static_cast<uint16_t>(gMadeTextStyle));
    }
    gMadePadStyle = gMadeTextStyle = -1;
}

int32_t Mil(double mils) {
    return MilsToUnits(mils);
}

std::string FileNameOf(const std::string& path) {
    // Both separators count: "lib\ttl/a.lib" gives "a.lib", and a path without any separator is
    // returned whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Records the error and answers false, so a caller can report and return in one statement.
bool Fail(int32_t code, const char* name, const char* a = nullptr, const char* b = nullptr,
          const char* c = nullptr) {
    FormatLibLoadError(code, name, a, b, c);
    return false;
}

}  // namespace

ComponentLibraries* SetComponentLibraries(ComponentLibraries* libraries) {
    ComponentLibraries* previous = gLibraries;
    gLibraries = libraries;
    return previous;
}

ComponentLibraries& GetComponentLibraries() {
    return gLibraries != nullptr ? *gLibraries : gNoLibraries;
}

int32_t GetLibLoadErrorCode() {
    return gErrorCode;
}

std::string GetLibLoadErrorText() {
    return gErrorText;
}

// Joins two resource strings: the prefix, filled with the component name, and the text whose
// resource number is the error code itself. Null arguments become empty strings, so callers pass
// just the ones their message uses.
void FormatLibLoadError(int32_t code, const char* componentName, const char* first,
                        const char* second, const char* third) {
    ZASSERT(code > 0);
    gErrorCode = code;
    const MessageArg prefixArgs[] = {MessageArg(componentName != nullptr ? componentName : "")};
    std::string text = FormatMessage(LoadResString(kMessagePrefix).c_str(), prefixArgs);
    const MessageArg args[] = {MessageArg(first != nullptr ? first : ""),
                               MessageArg(second != nullptr ? second : ""),
                               MessageArg(third != nullptr ? third : "")};
    text += FormatMessage(LoadResString(static_cast<uint32_t>(code)).c_str(), args);
    // Keeps at most 199 characters, one less than kMessageSize.
    gErrorText = text.substr(0, kMessageSize - 1);
}

// Reads the named pattern from one slot into a new Pattern that the caller then owns. On failure
// the out pointer is left as it was and only the error code is set.
bool LoadAttachedPattern(const char* patternName, int32_t slot, const Cmponent& component,
                         Pattern*& pattern) {
    ComponentLibraries& libraries = GetComponentLibraries();
    if (!libraries.HasPattern(slot, patternName)) {
        gErrorCode = kPatternMissing;
        return false;
    }
    auto made = std::make_unique<Pattern>(0);
    if (!libraries.ReadPattern(slot, patternName, *made)) {
        gErrorCode = kPatternMissing;
        return false;
    }
    made->SetComponentIndex(component.GetIndex());
    made->SetPatternName(patternName);
    pattern = made.release();
    return true;
}

bool BuildPlaceholderPattern(Cmponent& component, Pattern*& pattern) {
    PcbDesign* design = CurrentPcbDesign();
    // Cut to the longest pattern name first, because the same string also names the pad style and
    // the text style, and a later build finds them again by it.
    const std::string name = LoadResString(kPlaceholderName).substr(0, Pattern::kMaxName);
    auto fail = [&]() {
        gErrorCode = kOutOfMemory;
        return false;
    };
    // A component that already names a pattern is refused, so the placeholder can never replace a
    // real attachment.
    if (design == nullptr || !component.GetAttachedPatternNameString().empty()) {
        ZASSERT(design != nullptr);
        return fail();
    }
    auto made = std::make_unique<Pattern>(component.GetIndex());
    made->EnsureCurrentGraphics();
    made->SetComponentIndex(component.GetIndex());
    made->SetPatternName(name.c_str());

    StyleMgr& padStyles = design->GetPadStyles();
    auto* padStyle = static_cast<PadViaStyle*>(padStyles.FindByName(name.c_str()));
    if (padStyle == nullptr) {
        auto style = std::make_unique<PadViaStyle>(ObjKind::kPadStyle, int16_t{0});
        if (!style->Create(name.c_str(), name.c_str(), 0, false, 0, 0, false) ||
            !style->SetLayerShape(1, PadShape::kRect, Mil(0.1), Mil(0.1), 0, false, nullptr) ||
            !style->SetLayerShape(2, PadShape::kRect, 0, 0, 0, false, nullptr)) {
            return fail();
        }
        for (int32_t layerClass = 0; layerClass <= 2; ++layerClass) {
            if (!style->SetClassShape(layerClass, PadShape::kRect, 0, 0, 0, false, nullptr)) {
                return fail();
            }
        }
        // The raw pointer is kept because AddStyle takes it while the unique_ptr still owns the
        // style; ownership is released only once the style manager has accepted it.
        StyleObj* held = style.get();
        if (!padStyles.AddStyle(held)) {
            return fail();
        }
        style.release();
        padStyle = static_cast<PadViaStyle*>(held);
        // Set only for a style made here. Recording a reused style would let a failed load delete
        // one that other pads may be using.
        gMadePadStyle = padStyle->GetIndex();
    }
    // The counter, the pad number bits and the reference point are handed to each AddChildCopy
    // call below, so they must live for the whole build.
    int32_t refPoints = 0;
    BitArray padNumbers(Pattern::kMaxPadNumber + 1);
    if (!padNumbers.Allocate()) {
        return fail();
    }
    AppPoint refPoint;
    // Pin numbers start at 1 and double as pad numbers. A component without pins gets the outline
    // and texts but no pads.
    for (int32_t pin = 1; pin <= component.GetPinCount(); ++pin) {
        PadVia pad(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()), AppPoint(),
                   static_cast<int16_t>(pin));
        pad.spare1 |= 0x80;
        pad.spare2 |= 0x02;
        if (!made->AddChildCopy(&pad, refPoints, padNumbers, refPoint, false)) {
            return fail();
        }
    }
    // Corners in mils, in order around the outline, so that neighbours in the table are joined by
    // an edge.
    const double octagon[8][2] = {{-125, 50},  {-50, 125}, {50, 125},  {125, 50},
                                  {125, -50},  {50, -125}, {-50, -125}, {-125, -50}};
    auto addLine = [&](double x1, double y1, double x2, double y2, double width) {
        std::unique_ptr<Line> line(
            Line::LineFromCoords(Mil(x1), Mil(y1), Mil(x2), Mil(y2), Mil(width), 0));
        // The lambda owns the line and adds a copy of it, so the original is freed on each path
        // out.
        if (!line) {
            return false;
        }
        line->SetLayer(Pattern::kTopSilk);
        return made->AddChildCopy(line.get(), refPoints, padNumbers, refPoint, false);
    };
    for (int i = 0; i < 8; ++i) {
        const auto& a = octagon[i];
        // The modulo closes the outline: for i = 7 the edge runs from (-125, -50) back to corner 0
        // at (-125, 50).
        const auto& b = octagon[(i + 1) % 8];
        if (!addLine(a[0], a[1], b[0], b[1], 10)) {
            return fail();
        }
    }
    // Four diagonals between octagon corners, two in each direction. The first goes from (50, 125)
    // to (-125, -50), 175 mils along both axes, so it lies at 45 degrees. They are drawn 0.1 mil
    // wide against 10 for the outline.
    const double cross[4][4] = {{50, 125, -125, -50}, {125, 50, -50, -125},
                                {-125, 50, 50, -125}, {-50, 125, 125, -50}};
    for (const auto& c : cross) {
        if (!addLine(c[0], c[1], c[2], c[3], 0.1)) {
            return fail();
        }
    }
    RefPoint ref(AppPoint(0, 0));
    if (!made->AddChildCopy(&ref, refPoints, padNumbers, refPoint, false)) {
        return fail();
    }
    StyleMgr& textStyles = design->GetTextStyles();
    StyleObj* textStyle = textStyles.FindByName(name.c_str()) != nullptr
                              ? static_cast<StyleObj*>(textStyles.FindByName(name.c_str()))
                              : nullptr;
    if (textStyle == nullptr) {
        // A new text style starts as a copy of style 0 under the placeholder's name, so a design
        // without any text style cannot get a placeholder.
        auto* base = static_cast<TextStyle*>(textStyles.GetByIndex(0));
        if (base == nullptr) {
            return fail();
        }
        auto copy = std::make_unique<TextStyle>(int16_t{0});
        if (!base->CopyTo(*copy) || !copy->SetName(name.c_str())) {
            return fail();
        }
        textStyle = copy.get();
        if (!textStyles.AddStyle(textStyle)) {
            return fail();
        }
        copy.release();
        gMadeTextStyle = textStyle->GetIndex();
    }
    struct Placed {
        int32_t id;
        double x;
        double y;
    };
    // The ids serve as the resource numbers of the attribute names. Both texts start at the
    // outline's left edge and lie outside its 125 mil extent, at y 150 and y -250.
    for (const Placed& p : {Placed{Pattern::Attr14527, -125, 150},
                            Placed{Pattern::Attr14526, -125, -250}}) {
        Attr attr(textStyle->GetIndex());
        attr.SetName(LoadResString(static_cast<uint32_t>(p.id)).c_str());
        attr.SetLocationXY(Mil(p.x), Mil(p.y));
        attr.SetLayer(Pattern::kTopSilk);
        attr.SetVisibility(DrawObj::kShown);
        if (!made->AddChildCopy(&attr, refPoints, padNumbers, refPoint, false)) {
            return fail();
        }
    }
    // Last step that can fail. It gives the component the placeholder's name with one pad per pin,
    // which LoadLibComponent relies on when it compares pattern names.
    if (!component.AttachPattern(name.c_str(), component.GetPinCount())) {
        return fail();
    }
    pattern = made.release();
    return true;
}

// Runs in a fixed order: find and read the component, build a placeholder if needed, match or add
// it to the design, read the pattern, check pads and add styles. Both out pointers are written
// only at the end, so a failed load leaves them null.
bool LoadLibComponent(const char* name, const char* libraryPath, Cmponent*& component,
                      Pattern*& pattern, bool allowPlaceholder) {
    gErrorCode = 0;
    gErrorText.clear();
    gMadePadStyle = gMadeTextStyle = -1;
    if (component != nullptr || pattern != nullptr || name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ComponentLibraries& libraries = GetComponentLibraries();
    const bool anyLibrary = libraryPath == nullptr || libraryPath[0] == '\0';
    int32_t slot = -1;
    // The lowest slot that holds the component wins, and the loop stops there. With a path given,
    // slots of other libraries are skipped; paths are compared without regard to case.
    for (int32_t s = 0; s < ComponentLibraries::kSlots && slot < 0; ++s) {
        const std::string path = libraries.GetPath(s);
        if (path.empty() ||
            (!anyLibrary && StrCompareNoCase(path.c_str(), libraryPath) != 0)) {
            continue;
        }
        if (libraries.HasComponent(s, name)) {
            slot = s;
        }
    }
    auto loaded = std::make_unique<Cmponent>();
    if (slot < 0 || !libraries.ReadComponent(slot, name, *loaded) || !loaded->SetName(name)) {
        return Fail(kNotFound, name);
    }
    loaded->SetLongName(FileNameOf(libraries.GetPath(slot)).c_str());
    std::unique_ptr<Pattern> built;
    const std::string attached = loaded->GetAttachedPatternNameString();
    // The placeholder comes before the comparison with the design's component, because building it
    // attaches its name to the loaded one. Without it, a component that was given the placeholder
    // by an earlier load would differ in pattern name.
    if (attached.empty() && allowPlaceholder) {
        Pattern* placeholder = nullptr;
        if (!BuildPlaceholderPattern(*loaded, placeholder)) {
            // The cleanup lambda does not exist yet at this point, so the styles of a
            // half-finished build are dropped by hand.
            DropMadeStyles();
            return Fail(gErrorCode, name);
        }
        built.reset(placeholder);
    }
    // A load that fails from here leaves neither the placeholder nor its styles behind.
    auto fail = [&](int32_t code, const char* a = nullptr, const char* b = nullptr) {
        built.reset();
        DropMadeStyles();
        return Fail(code, name, a, b);
    };
    BoardComponentHooks& set = GetBoardComponentHooks();
    Cmponent* result = nullptr;
    bool addedToSet = false;
    // A component of this name in the design must agree in content, in its active pad to pin map
    // and in its pattern name. It is then used in place of the loaded one, which is freed on
    // return.
    if (Cmponent* own = set.FindLibComponent(name)) {
        if (!own->IsSameAs(loaded.get())) {
            return fail(own->lastCompareCode);
        }
        const PadPinMap* ownMap = own->GetActivePadPinMap();
        const PadPinMap* newMap = loaded->GetActivePadPinMap();
        // Catches the case where just one side has a map, so that HasSameMap is called only when
        // both exist.
        if ((ownMap == nullptr) != (newMap == nullptr) ||
            (ownMap != nullptr && !ownMap->HasSameMap(newMap))) {
            return fail(kMapsDiffer);
        }
        const std::string ownPattern = own->GetAttachedPatternNameString();
        if (ownPattern != loaded->GetAttachedPatternNameString()) {
            return fail(kPatternsDiffer, ownPattern.c_str(),
                        loaded->GetAttachedPatternNameString().c_str());
        }
        result = own;
    } else {
        if (!set.AddLibComponent(loaded.get())) {
            return fail(kOutOfMemory);
        }
        // The set has accepted the component, so the unique_ptr must let go of it; until then it
        // frees the component on failure.
        result = loaded.release();
        addedToSet = true;
    }
    // From here a failure takes a component it added out of the set again.
    auto undo = [&](int32_t code, const char* a = nullptr, const char* b = nullptr,
                    const char* c = nullptr) {
        // A component the design held before this load is left alone. One added here is first
        // taken out of the set and then deleted, so the set never points at freed memory.
        if (addedToSet) {
            set.RemoveLibComponent(result);
            delete result;
        }
        built.reset();
        DropMadeStyles();
        return Fail(code, name, a, b, c);
    };
    if (built) {
        // The placeholder was built with the loaded component's index. The result may be the
        // design's own component, or may have been given an index on joining the set, so the index
        // is set again.
        built->SetComponentIndex(result->GetIndex());
    } else {
        const std::string patternName = result->GetAttachedPatternNameString();
        // Reached when the component names no pattern and the caller did not allow a placeholder.
        if (patternName.empty()) {
            return undo(kNoPattern);
        }
        Pattern* read = nullptr;
        // The pattern is looked for only in the slot the component came from, not in the other
        // open libraries.
        if (!LoadAttachedPattern(patternName.c_str(), slot, *result, read)) {
            return undo(gErrorCode, name, patternName.c_str(), name);
        }
        built.reset(read);
        built->EnsureCurrentGraphics();
    }
    // Spare pads are accepted, missing ones are not: for a component with 14 pins, a pattern with
    // 16 pads passes and one with 12 fails.
    if (built->GetPadCount() < result->GetPinCount()) {
        const std::string patternName = built->GetPatternNameString();
        built.reset();
        return undo(kTooFewPads, patternName.c_str());
    }
    if (!built->AddStylesToDesign()) {
        return undo(kOutOfMemory);
    }
    built->UpdateAttrsFromComponent();
    // Nothing can fail any more. The component stays with the design, while the pattern now
    // belongs to the caller.
    component = result;
    pattern = built.release();
    return true;
}

// Works in tenths of a degree, so a quarter turn is 900, and the result lies from 0 to 3599. On a
// flipped object an odd number of quarter turns adds half a turn. Angle 2700 with offset 1 and
// flipped gives 900 + 1800 + 2700 = 5400, which wraps to 1800.
int32_t NormalizeGraphicsAngle(int32_t angle, bool flipped) {
    const PcbDesign* design = CurrentPcbDesign();
    int32_t offset = design != nullptr ? design->orientationOffset : 0;
    if (offset < 0 || offset > 3) {
        ZASSERT_FAILED();
        offset = 0;
    }
    int64_t turned = int64_t{offset} * 900;
    if (flipped && (offset == 1 || offset == 3)) {
        turned += 1800;
    }
    // The remainder of a negative number is negative in C++, hence the added turn: -900 becomes
    // 2700. The 64-bit sum cannot overflow for an extreme angle.
    return static_cast<int32_t>((((turned + angle) % 3600) + 3600) % 3600);
}

namespace {

bool IsPadOrVia(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
}

// Treats the point as a segment of zero length, so the segment test answers whether the two touch.
// The line's width plays no part.
bool PointOnLine(const AppPoint& p, const Line& line) {
    return ClassifySegments(p, p, line.StartPoint(), line.EndPoint()) != 0;
}

}  // namespace

bool ContactPoint(const DrawObj* a, const DrawObj* b, AppPoint& out) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // Two pads or vias meet only at exactly equal locations; overlapping shapes do not count.
    if (IsPadOrVia(a) && IsPadOrVia(b)) {
        const AppPoint& pa = static_cast<const PadVia*>(a)->location;
        if (pa == static_cast<const PadVia*>(b)->location) {
            out = pa;
            return true;
        }
        return false;
    }
    // Puts the pad or via first, so one branch serves both argument orders.
    if (IsPadOrVia(b) && a->GetKind() == ObjKind::kLine) {
        std::swap(a, b);
    }
    if (IsPadOrVia(a) && b->GetKind() == ObjKind::kLine) {
        const AppPoint& at = static_cast<const PadVia*>(a)->location;
        if (PointOnLine(at, *static_cast<const Line*>(b))) {
            out = at;
            return true;
        }
        return false;
    }
    if (a->GetKind() != ObjKind::kLine || b->GetKind() != ObjKind::kLine) {
        return false;
    }
    const auto* first = static_cast<const Line*>(a);
    const auto* second = static_cast<const Line*>(b);
    const int32_t how = ClassifySegments(first->StartPoint(), first->EndPoint(),
                                         second->StartPoint(), second->EndPoint());
    if (how == 1 || how == 2) {
        LineIntersectionPoint(first->StartPoint(), first->EndPoint(), second->StartPoint(),
                              second->EndPoint(), out);
        return true;
    }
    // No crossing point is computed for this result. An end of the first line that lies on the
    // second is taken, the end point before the start point, and the end point again if neither
    // tests as lying on it.
    if (how == 3) {
        if (PointOnLine(first->EndPoint(), *second)) {
            out = first->EndPoint();
        } else if (PointOnLine(first->StartPoint(), *second)) {
            out = first->StartPoint();
        } else {
            out = first->EndPoint();
        }
        return true;
    }
    return false;
}

// Both results are left untouched when it answers false. It does not check that the point lies on
// the line, so the caller must pass one that does.
bool SplitLineAt(const DrawObj* obj, const AppPoint& point, std::unique_ptr<Line>& first,
                 std::unique_ptr<Line>& second) {
    if (obj == nullptr || IsPadOrVia(obj)) {
        return false;
    }
    if (obj->GetKind() != ObjKind::kLine) {
        ZASSERT_FAILED();
        return false;
    }
    const auto* line = static_cast<const Line*>(obj);
    // Splitting at an end would make a piece of zero length.
    if (point == line->StartPoint() || point == line->EndPoint()) {
        return false;
    }
    // Both pieces begin as clones and then get their own ends. A line from (0, 0) to (100, 0)
    // split at (40, 0) gives (0, 0) to (40, 0) and (40, 0) to (100, 0), both in the old width.
    first.reset(static_cast<Line*>(line->Clone()));
    second.reset(static_cast<Line*>(line->Clone()));
    first->SetPoints(line->StartPoint(), point, line->GetWidth());
    second->SetPoints(point, line->EndPoint(), line->GetWidth());
    first->UpdateBounds();
    second->UpdateBounds();
    return true;
}
