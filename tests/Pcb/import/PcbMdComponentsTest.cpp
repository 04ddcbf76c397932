// Component definitions and their instances: repeated pad names, gates and their common pins,
// the pin-to-pad-stack list, the designator prefix, one library component for all instances of
// a definition, the placement's rotation, the pins' nets and the labels that become attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "Pcb/import/PcbMdAttrText.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/attributes/Attr.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "tests/Pcb/import/OldDbBoardFixture.h"

namespace olddbtest {
namespace {

// Import records are built by hand, without a database file, and passed to the importer of an
// ImporterScene; the tests then look at the patterns, library components, nets, attributes and log
// lines that result. An instance refers to its definition by name, so the definition has to be in
// the importer's table before ImportInstance runs. The scene is set up over the board that is
// current at that moment, which is why the tests that call Reset in a loop build a new scene in
// each round instead of using the member. The last test stands apart and compares WriteWholeNumber
// with printf.
class PcbMdComponentsTest : public OldDbBoardTest {
protected:
    // The base class has already made the folder that PathOf names and the current board whose
    // workspace the scene sets, so both exist when the scene is built.
    PcbMdComponentsTest() : scene(PathOf("components.ERR")) {}

    // A definition of pads of the names, 100 mil apart on stack 5.
    HashedWraf_COMP_DEF& Definition(const std::string& name, const std::vector<std::string>& pads) {
        auto definition = std::make_unique<HashedWraf_COMP_DEF>();
        definition->name = name;
        definition->pinDef = std::make_unique<Wraf_PIN_DEF>();
        for (size_t i = 0; i < pads.size(); ++i) {
            auto pad = std::make_unique<Wraf_P>();
            pad->name = pads[i];
            pad->type = std::make_unique<Wraf_Pt>();
            pad->type->number = 5;
            pad->location = std::make_unique<Wraf_Ploc>();
            // The pads lie in a row from the definition's origin: three names give x 0, 100 and
            // 200, all at y 0.
            pad->location->point = {100.0 * static_cast<double>(i), 0};
            definition->pinDef->pins.emplace_back(std::move(pad));
        }
        // The reference is taken before the table receives the pointer. It lets a test go on
        // filling in the definition after it has been inserted, as the one with gates does.
        HashedWraf_COMP_DEF& kept = *definition;
        scene.importer.definitions.Insert(definition.release());
        return kept;
    }
    // An instance of the definition at (1000, 1000) mil, turned by the quarter turns and degrees.
    static std::unique_ptr<Wraf_I> Instance(const std::string& definition, const std::string& refDes,
                                            int32_t quarterTurns = 0, int32_t degrees = 0) {
        auto made = std::make_unique<Wraf_I>();
        Wraf_I& instance = *made;
        // The names mislead here: name holds the definition's name, and typeName the reference
        // designator.
        instance.name = definition;
        instance.typeName = refDes;
        instance.attributes = std::make_unique<Wraf_ATR>();
        auto place = std::make_unique<Wraf_Pl>();
        place->point = {1000, 1000};
        instance.attributes->settings.emplace_back(std::move(place));
        // With 0 the setting is left out, not written as 0, so the defaults stand for a record
        // that says nothing of a turn.
        if (quarterTurns != 0) {
            auto turns = std::make_unique<Wraf_Ro>();
            turns->value = quarterTurns;
            instance.attributes->settings.emplace_back(std::move(turns));
        }
        // Adds to the quarter turns: 1 and 45 make 135 degrees.
        if (degrees != 0) {
            auto angle = std::make_unique<Wraf_Pa>();
            angle->value = degrees;
            instance.attributes->settings.emplace_back(std::move(angle));
        }
        return made;
    }
    // Closes the log before reading its file, so a test calls this after its last import.
    std::string LogText() {
        scene.importer.log.Close(false);
        return ReadLog(PathOf("components.ERR"));
    }
    static std::string ReadLog(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ImporterScene scene;
};

TEST_F(PcbMdComponentsTest, ARepeatedPadNameTakesTheFirstFreeSuffix) {
    struct Case {
        std::vector<std::string> names, renamed;
    };
    // The first pad of a name keeps it. In the second case the third pad finds A taken, then A_1
    // taken by a pad that had that name from the start, and so becomes A_2.
    for (const Case& c : {Case{{"1", "1", "2"}, {"1", "1_1", "2"}},
                          Case{{"A", "A_1", "A"}, {"A", "A_1", "A_2"}},
                          Case{{"3", "3", "3"}, {"3", "3_1", "3_2"}}}) {
        std::vector<ImportPad> pads;
        for (const std::string& name : c.names) {
            // The second field is the pad's index, taken from the size before the pad is added: 0,
            // 1, 2.
            pads.push_back({name, static_cast<int32_t>(pads.size()), nullptr});
        }
        scene.importer.RenameDuplicatePins(pads, "U1");
        std::vector<std::string> names;
        for (const ImportPad& pad : pads) {
            names.push_back(pad.name);
        }
        EXPECT_EQ(names, c.renamed);
    }
    // The entry is counted from 0: it is the second pad of the first case.
    EXPECT_NE(LogText().find("The name 1 appears twice: it is renamed 1_1 (entry 1, U1)."),
              std::string::npos);
}

TEST_F(PcbMdComponentsTest, InstancesShareTheirLibraryComponentAndTakeThePrefixAndTurn) {
    Definition("DIP", {"1", "2"});
    // The instance says "dip" and the definition "DIP": names are matched without regard to case.
    ASSERT_EQ(scene.importer.ImportInstance(*Instance("dip", "U12", 1, 45)), PcbMdImporter::kDone);
    ASSERT_EQ(scene.importer.ImportInstance(*Instance("DIP", "U13")), PcbMdImporter::kDone);
    const std::vector<Pattern*> patterns = Patterns();
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0]->GetComponentIndex(), patterns[1]->GetComponentIndex());
    // Rotations are in tenths of a degree. The first instance has 90 + 45 degrees, so 1350, and
    // the second 0; the sum does not depend on the order in which the net manager lists them.
    EXPECT_EQ(patterns[0]->GetRotation() + patterns[1]->GetRotation(), 1350);
    EXPECT_EQ(patterns[0]->GetPadCount(), 2);
    Cmponent* component = design->GetPcbNetMgr()->FindLibComponent("DIP");
    ASSERT_NE(component, nullptr);
    char prefix[Cmponent::kPrefixSize + 1] = {};
    component->GetRefDesPrefix(prefix, sizeof prefix);
    // Taken from the designators U12 and U13 without their digits.
    EXPECT_STREQ(prefix, "U");
    EXPECT_EQ(component->GetPinCount(), 2);
}

// The pads of a turned instance on the bottom side have their stack's style and are bounded
// where they end up, and so is the pattern.
TEST_F(PcbMdComponentsTest, PadsOfATurnedBottomInstanceAreStyledAndBoundedWhereTheyEndUp) {
    Definition("SOIC", {"1", "2", "3"});
    std::unique_ptr<Wraf_I> instance = Instance("SOIC", "U7", 1, 30);
    auto side = std::make_unique<Wraf_Ps>();
    // Puts the instance on the bottom side.
    side->flag = 1;
    instance->attributes->settings.emplace_back(std::move(side));
    ASSERT_EQ(scene.importer.ImportInstance(*instance), PcbMdImporter::kDone);
    const std::vector<Pattern*> patterns = Patterns();
    ASSERT_EQ(patterns.size(), 1u);
    Pattern& pattern = *patterns[0];
    // Mirrored first, so that the turn of 120 degrees counts the other way.
    EXPECT_EQ(pattern.GetRotation(), 2400);
    const AppRect placed = pattern.GetBounds();
    ASSERT_EQ(pattern.Pads().size(), 3u);
    for (PadVia* pad : pattern.Pads()) {
        // Asking the importer again for the same stack must return the style it already made, so
        // the expected index need not be written out.
        EXPECT_EQ(pad->GetStyleIndex(), scene.importer.StyleForPadStack(5, 0, "SOIC"));
        const AppRect bounds = pad->GetBounds();
        EXPECT_FALSE(bounds.IsZero());
        EXPECT_TRUE(placed.left <= bounds.left && placed.bottom <= bounds.bottom &&
                    bounds.right <= placed.right && bounds.top <= placed.top);
        // Measuring again must change nothing: the box the import left is already that of the
        // pad's final place.
        pad->UpdateBounds();
        EXPECT_EQ(pad->GetBounds(), bounds);
    }
    // Measured after the pads have been, so the pattern's box is checked against pads whose own
    // boxes are fresh.
    pattern.UpdateBounds();
    EXPECT_EQ(pattern.GetBounds(), placed);
}

TEST_F(PcbMdComponentsTest, APinToPadStackListOfAnotherLengthFailsTheImport) {
    Definition("DIP", {"1", "2"});
    const std::unique_ptr<Wraf_I> made = Instance("DIP", "U1");
    Wraf_I& instance = *made;
    instance.pinTypes = std::make_unique<Wraf_IPT>();
    // Three words for two pads: the list has one pad stack per pad, so it cannot be assigned.
    instance.pinTypes->words = {"5", "5", "5"};
    EXPECT_EQ(scene.importer.ImportInstance(instance), PcbMdImporter::kStepFailed);
    // A failed instance must not leave a pattern on the board.
    EXPECT_TRUE(Patterns().empty());
    EXPECT_NE(LogText().find("Definition DIP: the pin-to-pad-stack list does not fit its pads."),
              std::string::npos);
}

TEST_F(PcbMdComponentsTest, APinNetOfAQuestionMarkLeavesThePadWithoutNetSilently) {
    Definition("DIP", {"1", "2"});
    const std::unique_ptr<Wraf_I> made = Instance("DIP", "U1");
    Wraf_I& instance = *made;
    instance.connections = std::make_unique<Wraf_CN>();
    // One net name per pad, in the order of the definition's pads.
    instance.connections->words = {"?", "?"};
    ASSERT_EQ(scene.importer.ImportInstance(instance), PcbMdImporter::kDone);
    const std::vector<Pattern*> patterns = Patterns();
    ASSERT_EQ(patterns.size(), 1u);
    for (int32_t i = 0; i < patterns[0]->GetPadCount(); ++i) {
        // Index 0 stands for no net.
        EXPECT_EQ(patterns[0]->GetPadAt(i)->GetNetIndex(), 0);
    }
    // The question mark must not be reported as the name of a net.
    EXPECT_EQ(LogText().find("names the net"), std::string::npos);
}

// Filing the pattern does not link its pads: unlinked, the nets knew no pins and a pad taken
// off the board later (a turned component) was not found in its net's list.
TEST_F(PcbMdComponentsTest, ThePadsOfAnInstanceBecomeNodesOfTheirNets) {
    PcbNetMgr& nets = *design->GetPcbNetMgr();
    auto boardNet = [&](const char* name) {
        const int32_t index = nets.FindFreeIndex();
        std::unique_ptr<Net> net(nets.NewNet(static_cast<int16_t>(index)));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the index.
        EXPECT_TRUE(net->SetName(name) && nets.Add(net.get()));
        // The net manager holds the net from here on; without the release it would be deleted
        // while still in use.
        net.release();
        return index;
    };
    // Both nets are on the board before the import, so that the names in the connection list find
    // them.
    const int32_t ground = boardNet("GND");
    const int32_t supply = boardNet("VCC");
    Definition("DIP", {"1", "2", "3"});
    const std::unique_ptr<Wraf_I> made = Instance("DIP", "U1");
    made->connections = std::make_unique<Wraf_CN>();
    made->connections->words = {"GND", "VCC", "GND"};
    ASSERT_EQ(scene.importer.ImportInstance(*made), PcbMdImporter::kDone);
    // Pads 1 and 3 are on GND and pad 2 is on VCC, hence 2 nodes and 1.
    EXPECT_EQ(nets.GetPcbNet(ground)->GetNodeCount(), 2);
    EXPECT_EQ(nets.GetPcbNet(supply)->GetNodeCount(), 1);
    const std::vector<Pattern*> patterns = Patterns();
    ASSERT_EQ(patterns.size(), 1u);
    for (PadVia* pad : patterns[0]->Pads()) {
        const PcbNet* net = nets.GetPcbNet(pad->GetNetIndex());
        ASSERT_NE(net, nullptr);
        bool listed = false;
        // The counts alone could be right with the wrong pads, so each pad is looked for by its
        // address in the list of the net it names.
        for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
            listed = listed || m == pad;
        }
        EXPECT_TRUE(listed) << pad->GetNetIndex();
    }
}

TEST_F(PcbMdComponentsTest, AGatesCommonPinIsAddedOnceForAllParts) {
    HashedWraf_COMP_DEF& gate = Definition("NAND", {"1", "2", "3", "4", "5", "6", "7"});
    gate.symbolPackage = std::make_unique<Wraf_SPKG>();
    // Adds a row to the definition that is already in the importer's table; the import reads it
    // only later. A row has one pin number for each part of the gate.
    auto row = [&](const char* name, std::vector<int32_t> numbers, bool common) {
        auto pin = std::make_unique<Wraf_Sp>();
        pin->name = name;
        pin->numbers = std::move(numbers);
        pin->allEqual = common ? 1 : 0;
        gate.symbolPackage->pins.emplace_back(std::move(pin));
    };
    // Pin A is pad 1 in the first part and pad 4 in the second. Pads 3 and 6 are named in no row.
    row("A", {1, 4}, false);
    row("Y", {2, 5}, false);
    // The ground is pad 7 in both parts, and the flag marks it as common to them.
    row("GND", {7, 7}, true);
    ASSERT_EQ(scene.importer.ImportInstance(*Instance("NAND", "U3")), PcbMdImporter::kDone);
    Cmponent* component = design->GetPcbNetMgr()->FindLibComponent("NAND");
    ASSERT_NE(component, nullptr);
    int32_t grounds = 0;
    for (int32_t i = 0; i < component->GetPinCount(); ++i) {
        const CmpPin* pin = component->GetPin(i);
        if (std::string(pin->GetDesignator()) == "7") {
            ++grounds;
            // A part number of -1 means that the pin belongs to no single part.
            EXPECT_EQ(pin->partNumber, -1);
        }
    }
    // Pad 7 stands twice in its row, once for each part, and must still give one pin.
    EXPECT_EQ(grounds, 1);
    // Two numbers in each row make two parts.
    EXPECT_EQ(component->GetPartCount(), 2);
}

TEST_F(PcbMdComponentsTest, APadInARectangleOfOneSideGetsASurfaceStyleOfItsSize) {
    struct Case {
        std::vector<const char*> sides;
        std::string style;  // the pad's style name
        size_t items;       // graphics left in the pattern
    };
    // With a rectangle on one side, the pad takes a style of its size, 60 by 40, and the rectangle
    // leaves the pattern's graphics. With rectangles on two sides, the pad keeps the style of its
    // stack and both rectangles remain as items.
    for (const Case& c : {Case{{"PADCOM"}, "P:SX60Y40D0T", 0},
                          Case{{"PADCOM", "PADSLD"}, "WRAF type 5N", 2}}) {
        Reset();
        // Built after Reset, because the constructor sets the workspace of the board that is
        // current then.
        ImporterScene here(PathOf("surface.ERR"));
        HashedWraf_COMP_DEF* definition = new HashedWraf_COMP_DEF;
        definition->name = "SMD";
        definition->pinDef = std::make_unique<Wraf_PIN_DEF>();
        auto pad = std::make_unique<Wraf_P>();
        pad->name = "1";
        pad->type = std::make_unique<Wraf_Pt>();
        pad->type->number = 5;
        pad->location = std::make_unique<Wraf_Ploc>();
        pad->location->point = {0, 0};
        definition->pinDef->pins.emplace_back(std::move(pad));
        definition->picture = std::make_unique<Wraf_PIC>();
        for (const char* side : c.sides) {
            auto rect = std::make_unique<Wraf_Fr>();
            // Layer numbers come from this scene's own map, by the name of the default row.
            rect->layer = here.Layer(side);
            // From -30 to 30 and -20 to 20: 60 by 40 mil, centred on the pad at the origin.
            rect->first = {-30, -20};
            rect->second = {30, 20};
            definition->picture->items.emplace_back(std::move(rect));
        }
        here.importer.definitions.Insert(definition);
        ASSERT_EQ(here.importer.ImportInstance(*Instance("SMD", "R1")), PcbMdImporter::kDone);
        const std::vector<Pattern*> patterns = Patterns();
        ASSERT_EQ(patterns.size(), 1u);
        ASSERT_EQ(patterns[0]->GetPadCount(), 1);
        const auto* style = static_cast<const PadViaStyle*>(
            design->GetPadStyles().GetByIndex(patterns[0]->GetPadAt(0)->GetStyleIndex()));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetNameString(), c.style);
        EXPECT_EQ(patterns[0]->GetItemCount(), static_cast<int32_t>(c.items)) << c.style;
    }
}

TEST_F(PcbMdComponentsTest, ALabelNamedLikeTheValueBecomesTheValueAttribute) {
    struct Case {
        const char* label;
        bool layerShown;     // the view's flag of the label's layer
        const char* name;    // the attribute the pattern holds
        bool value;          // whether it is the value attribute
        bool shown;
    };
    // PART_VALUE and val both become the value attribute, whatever their case. A label called Type
    // is kept under the name OLD_Type, and TOLERANCE keeps its own name.
    for (const Case& c : {Case{"PART_VALUE", true, "Value", true, true},
                          Case{"val", false, "Value", true, false},
                          Case{"Type", true, "OLD_Type", false, true},
                          Case{"TOLERANCE", true, "TOLERANCE", false, true}}) {
        Reset();
        ImporterScene here(PathOf("labels.ERR"));
        const int32_t silk = here.Layer("SLKTOP");
        // The label's layer must map to a layer of the board, or the check of its visibility would
        // say nothing about the view's flag.
        ASSERT_GE(here.importer.layerMap.BoardLayerOf(silk), 1);
        here.importer.view.layerView = std::make_unique<Wraf_Lv>();
        // One flag for each of the scene's 47 layer names, all shown but the one under test.
        here.importer.view.layerView->values.assign(47, 1);
        // The flags are indexed by the layer's place in the list of names, which is what FindName
        // returns, and not by the number that Layer returns.
        here.importer.view.layerView->values[static_cast<size_t>(
            here.importer.environment.layerNames->FindName("SLKTOP"))] = c.layerShown ? 1 : 0;
        auto definition = std::make_unique<HashedWraf_COMP_DEF>();
        // This definition has no pads and no graphics; the label comes from the instance alone.
        definition->name = "RES";
        here.importer.definitions.Insert(definition.release());
        const std::unique_ptr<Wraf_I> instance = Instance("RES", "R1");
        auto label = std::make_unique<Wraf_At>();
        label->name = c.label;
        label->value = "10k";
        label->layer = silk;
        label->settings.size = 50;
        instance->attributes->attributes.emplace_back(std::move(label));
        ASSERT_EQ(here.importer.ImportInstance(*instance), PcbMdImporter::kDone) << c.label;
        const std::vector<Pattern*> patterns = Patterns();
        ASSERT_EQ(patterns.size(), 1u);
        const Attr* attr = patterns[0]->FindAttr(c.name);
        ASSERT_NE(attr, nullptr) << c.label;
        // Compared as truth values, so that a label which should not be the value attribute fails
        // if it becomes one.
        EXPECT_EQ(attr->GetId() == Attr::kValueId, c.value) << c.label;
        EXPECT_EQ(attr->GetValue(), "10k") << c.label;
        EXPECT_EQ(attr->GetVisibility() == DrawObj::kShown, c.shown) << c.label;
    }
}

// Labels are turned and mirrored with the pattern before they take their texts: what they
// end up holding must be the box of their final text where they end up, not of an earlier one.
TEST_F(PcbMdComponentsTest, ATurnedLabelIsBoundedByItsTextWhereItEndsUp) {
    struct Case {
        int32_t quarterTurns;  // of the instance
        // 0.5 is a turn of 45 degrees.
        double labelTurns;     // of the label, in quarter turns
        uint8_t mirror;
        int32_t justification;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{1, 0, 0, 5}, Case{0, 1, 1, 2}, Case{3, 0.5, 1, 8}}) {
        Reset();
        ImporterScene here(PathOf("labels.ERR"));
        const int32_t silk = here.Layer("SLKTOP");
        auto definition = std::make_unique<HashedWraf_COMP_DEF>();
        definition->name = "RES";
        here.importer.definitions.Insert(definition.release());
        const std::unique_ptr<Wraf_I> instance = Instance("RES", "R1", c.quarterTurns);
        auto label = std::make_unique<Wraf_At>();
        label->name = "TOLERANCE";
        label->value = "five per cent either way, at most";
        label->layer = silk;
        // Off the instance's origin, so that a turn of the instance moves the label as well as
        // turning it.
        label->position = {120, -40};
        // The order is that of the settings, justification, mirror, turns and size, and not that
        // of Case.
        label->settings = {c.justification, c.mirror, c.labelTurns, 50};
        instance->attributes->attributes.emplace_back(std::move(label));
        ASSERT_EQ(here.importer.ImportInstance(*instance), PcbMdImporter::kDone);
        const std::vector<Pattern*> patterns = Patterns();
        ASSERT_EQ(patterns.size(), 1u);
        const Attr* attr = patterns[0]->FindAttr("TOLERANCE");
        ASSERT_NE(attr, nullptr);
        // A copy is measured afresh, so that the attribute itself stays as the import left it.
        std::unique_ptr<DrawObj> remeasured(attr->Clone());
        ASSERT_NE(remeasured, nullptr);
        remeasured->UpdateBounds();
        EXPECT_EQ(attr->GetBounds(), remeasured->GetBounds())
            << c.quarterTurns << " " << c.labelTurns << " " << int{c.mirror};
        // The style is the one for the label's size after conversion to the board's units; asking
        // again for the same size must give the same index.
        EXPECT_EQ(attr->GetStyleIndex(), here.importer.TextStyleFor(here.importer.Scale(50)));
        // Sized by its own text, not by the placeholder its name brought.
        auto placeholder = std::unique_ptr<DrawObj>(attr->Clone());
        static_cast<Attr&>(*placeholder).SetValue("{TOLERANCE}");
        EXPECT_NE(placeholder->GetBounds(), attr->GetBounds());
    }
}

}  // namespace
// The type attribute's value is the definition's number as printf writes it whole: halves
// to even, the sign of a negative zero, the words for what is not a number, and a number too
// long for the buffer cut as printf cuts it.
TEST(WriteWholeNumber, WritesWhatPrintfWrites) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and -2.5 gives -2,
    // while -0.4 keeps its sign as -0. 1e300 has 301 digits and does not fit even the larger
    // buffer.
    const double cases[] = {0.0,     -0.0, 0.4,  0.5,   1.5,    2.5,       -2.5,       -0.4, 7.0,
                            1234.49, 1e15, 1e22, 1e300, -1e300, kInfinity, -kInfinity, kNaN};
    for (const double value : cases) {
        // A size of 4 leaves three characters and the terminating null: 1234.49 becomes "123" and
        // minus infinity "-in".
        for (const size_t size : {size_t{64}, size_t{4}}) {
            char expected[64];
            // The expected text comes from the C library at run time, so its own spelling of
            // infinity and NaN is what counts.
            std::snprintf(expected, size, "%.0lf", value);
            char written[64];
            WriteWholeNumber(value, written, size);
            EXPECT_STREQ(expected, written) << "value " << value << ", buffer of " << size;
        }
    }
}

}  // namespace olddbtest
