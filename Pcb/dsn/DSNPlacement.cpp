// The router design file's placement section: every image's components with their place,
// side, rotation, placement rules, properties and lock.
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/AttrMgr.h"

namespace {

// The spacing rules of placement, each for one side.
struct SpacingRule {
    int32_t id;
    const char* type;
    const char* side;
};
constexpr SpacingRule kSpacingRules[] = {
    {14668, "pin_pin", "front"},   {14669, "pin_pin", "back"},    {14670, "pin_smd", "front"},
    {14671, "pin_smd", "back"},    {14672, "pin_area", "front"},  {14673, "pin_area", "back"},
    {14674, "smd_smd", "front"},   {14675, "smd_smd", "back"},    {14676, "smd_area", "front"},
    {14677, "smd_area", "back"},   {14678, "area_area", "front"}, {14679, "area_area", "back"}};

// A block whose opening line is written before its first line, and closed only when one was.
class LazyBlock {
public:
    LazyBlock(DSNOutput& out, std::string opening) : out_(out), opening_(std::move(opening)) {}
    // The closing line comes from leaving the scope, so the object has to live in the same scope
    // as the lines it wraps. A block that was not asked for through Out() leaves no trace in the
    // file.
    ~LazyBlock() {
        if (open_) {
            out_.End();
        }
    }
    // A copy would carry open_ along and close the same block a second time.
    LazyBlock(const LazyBlock&) = delete;
    LazyBlock& operator=(const LazyBlock&) = delete;

    // The block's lines go through here: the first call writes the opening line and moves the
    // margin in, later calls just hand the output back.
    DSNOutput& Out() {
        if (!open_) {
            out_.Begin(opening_);
            open_ = true;
        }
        return out_;
    }

private:
    DSNOutput& out_;
    std::string opening_;
    bool open_ = false;
};

}  // namespace

void DSNExporter::WritePlacement() {
    Log("# Writing DSN file Placement section.");
    out_.Begin("(placement");
    for (int32_t i = 0; i < images_.GetCount(); ++i) {
        const ImageRegistry::Image* image = images_.GetImage(i);
        out_.Begin("(component " + QuoteName(image->name));
        for (const Pattern* component : image->components) {
            // Rotation is divided from tenths to whole degrees, so 900 becomes 90 and 905 becomes
            // 90 too.
            const int32_t degrees = static_cast<int16_t>(component->GetRotation() / 10);
            const uint8_t side = component->GetFlipped();
            out_.Text("(place " + QuoteName(component->GetNameString()));
            out_.Text(" " + DSNOutput::Point(component->GetOrigin()));
            // The two Text calls before this leave the line open; Begin ends it and goes one level
            // in. At a rotation of 900, side 0 or 2 gives " front 90" and another side " back
            // -90".
            out_.Begin(side == 0 || side == 2 ? " front " + std::to_string(degrees)
                                              : " back -" + std::to_string(degrees));
            WritePlaceRule(*component);
            WriteProperty(*component);
            WriteLockType(*component);
            out_.End();
        }
        out_.End();
    }
    out_.End();
}

void DSNExporter::WritePlaceRule(const Pattern& component) {
    const AttrMgr* list = component.GetAttrMgr();
    LazyBlock block(out_, "(place_rule");
    std::string text;
    if (DSNRuleReader::ReadSideAttr(list, 14665, text)) {
        block.Out().Line("(permit_side " + text + ")");
    }
    bool on = false;
    if (DSNRuleReader::ReadBoolAttr(list, 14662, on)) {
        if (on) {
            block.Out().Line("(opposite_side on)");
        } else {
            block.Out().Begin("(opposite_side off");
            // Writing to out_ directly works here because block.Out() has just opened the outer
            // block.
            out_.Line("(type large_large large_small small_small)");
            out_.End();
        }
    }
    if (DSNRuleReader::ReadOrientAttr(list, 14663, text)) {
        block.Out().Line("(permit_orient " + text + " (side front))");
    }
    if (DSNRuleReader::ReadOrientAttr(list, 14664, text)) {
        block.Out().Line("(permit_orient " + text + " (side back))");
    }
    for (const SpacingRule& rule : kSpacingRules) {
        float mm = 0.0F;
        // Parsing counts, not the size: a spacing of 0 is written, while an absent or unreadable
        // one is left out.
        if (DSNRuleReader::ReadLengthAttr(list, rule.id, mm)) {
            block.Out().Line("(spacing " + FormatMm(mm) + " (type " + rule.type + ") (side " +
                             rule.side + "))");
        }
    }
}

void DSNExporter::WriteProperty(const Pattern& component) {
    const AttrMgr* list = component.GetAttrMgr();
    LazyBlock block(out_, "(property");
    float height = 0.0F;
    DSNRuleReader::ReadLengthAttr(list, 14533, height);
    // The second attribute wins when it parses. A failed read leaves height alone, so 2.5 from the
    // first survives a missing second; with neither, height stays 0 and no line is written.
    DSNRuleReader::ReadLengthAttr(list, 14660, height);
    if (height > 0.0F) {
        block.Out().Line("(height " + FormatMm(height) + ")");
    }
    float power = 0.0F;
    if (DSNRuleReader::ReadLengthAttr(list, 14666, power)) {
        block.Out().Line("(power_dissipation " + FormatMm(power) + ")");
    }
    std::string type;
    if (DSNRuleReader::ReadComponentTypeAttr(list, 14667, type)) {
        block.Out().Line("(type " + type + ")");
    }
}

void DSNExporter::WriteLockType(const Pattern& component) {
    bool locked = component.GetFixed() == 1 || component.GetFixed() == 3;
    // The component's fixed state is just the default; the attribute, when present, decides both
    // ways. A component with fixed state 3 and the text "no" gets no lock line.
    DSNRuleReader::ReadBoolAttr(component.GetAttrMgr(), 14661, locked);
    if (locked) {
        out_.Line("(lock_type position)");
    }
}
