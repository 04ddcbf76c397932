// The common add-on families on a real board in the board viewer: design information and
// attributes, layers and their items, nets, net classes and class-to-class rules, text
// styles, and highlighting.
#include <gtest/gtest.h>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/text/TxtStyle.h"
#include "tests/Pcb/addon/KyxBoardFixture.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/ScopedCurrentContext.h"

namespace test {
namespace {

// Calls the add-on topic with packed parameter blocks and checks the result codes, the record
// fields answered and the state the board is left in. Every test first calls Start, for the
// bundled board or a new one, and may then put objects on it through the object model. A call
// replaces the one stored answer, so Int and Text must read it before the next call. The topic
// remembers the position of a walk between calls, so a next function depends on the first function
// called before it. Lengths are in units of which 2540 make a mil.
constexpr int32_t kCommonMil = 2540;

// Serves the records the common families share; the board's layer record is laid out by
// PcbKyxLayout from an enumeration of its own.
const KyxRecordLayout& Layout(KyxRecord record) {
    return KyxLayout(record);
}

class KyxCommonFamilies : public KyxBoardTest {
protected:
    // A missing layer is recorded as a failure but does not stop the test: the caller goes on with
    // -1, which GetLayerById answers with an error code.
    int32_t LayerNumber(const char* name) {
        PcbLayer* layer = Board().GetPcbLayerMgr()->FindByName(name);
        EXPECT_NE(layer, nullptr) << name;
        return layer != nullptr ? layer->GetNumber() : -1;
    }
    // A layer that holds no object yet.
    int32_t EmptyLayer() {
        for (Layer* layer : Board().layerMgr->GetLayers()) {
            // Slots may be null and a layer may have no locator, so both are checked first. The
            // side list is tested apart from the object count, and both must be empty before the
            // layer is taken.
            if (layer != nullptr && layer->GetLocator() != nullptr &&
                layer->GetLocator()->GetObjectCount() == 0 &&
                layer->GetLocator()->GetSideList().empty()) {
                return layer->GetNumber();
            }
        }
        // ADD_FAILURE does not end the test, so the caller still gets a number, -1, that belongs
        // to no layer.
        ADD_FAILURE() << "no empty layer";
        return -1;
    }
    // Only the name is filled in, and the index is read from the record the call answers. That
    // answer stays in place, so a test can check the stored name with Text straight afterwards.
    int32_t AddTextStyle(const std::string& name) {
        const std::vector<uint8_t> record =
            Record(Layout(KyxRecord::TextStyle), {}, "name", name);
        EXPECT_EQ(Call("AddTextStyle", KyxArgs().Int(54, 0).Bytes(59, record)), 0) << name;
        return Int(59, Layout(KyxRecord::TextStyle), "style index");
    }
    // The style's record as the topic answers it, for a modification to start from.
    std::vector<uint8_t> StyleRecord(int32_t index) {
        // Starting from the stored record keeps the other fields as they are, so a refusal or a
        // change can be put down to the one field a test alters.
        EXPECT_EQ(Call("GetTextStyle", KyxArgs().Int(54, index)), 0);
        return Answer(59);
    }
    // The record is taken by value, so the caller's copy stays as it was. The answer of the
    // modification remains for the test to read, also when it was refused.
    int32_t Modify(std::vector<uint8_t> record, const char* field, int32_t value) {
        KyxPutInt(record, Layout(KyxRecord::TextStyle), field, value);
        return Call("ModifyTextStyle", KyxArgs().Bytes(59, record));
    }
};

TEST_F(KyxCommonFamilies, DesignInformationReportsWorkspaceExtentsUnitAndOrientation) {
    Start(false);
    const KyxRecordLayout& info = Layout(KyxRecord::DesignInfo);
    // A new board: its workspace, and the extents that start from it with nothing on it.
    Board().workspaceWidth = 25400000;
    // One unit more than the width, so that the two swapped in the record would show.
    Board().workspaceHeight = 25400001;
    ASSERT_EQ(Call("GetDesignInfo"), 0);
    EXPECT_EQ(Int(14, info, "workspace width"), 25400000);
    EXPECT_EQ(Int(14, info, "workspace height"), 25400001);
    // On an empty board the minimum stands at the workspace size and the maximum at 0. Minimum
    // above maximum thus means that no object has been counted.
    EXPECT_EQ(Int(14, info, "extent min x"), 25400000);
    EXPECT_EQ(Int(14, info, "extent min y"), 25400001);
    EXPECT_EQ(Int(14, info, "extent max x"), 0);
    EXPECT_EQ(Int(14, info, "extent max y"), 0);

    // The setting is not passed on as it is: display unit 1 is answered as 4.
    GetConfigMgr()->m_nDisplayUnits = 1;
    Board().orientationOffset = 2;
    ASSERT_EQ(Call("GetDesignInfo"), 0);
    EXPECT_EQ(Int(14, info, "display unit"), 4);
    EXPECT_EQ(Int(14, info, "reserved"), 2);
    // The field called reserved carries the orientation offset: 2 comes through unchanged, but 5
    // is answered as -1.
    Board().orientationOffset = 5;
    ASSERT_EQ(Call("GetDesignInfo"), 0);
    EXPECT_EQ(Int(14, info, "reserved"), -1);
    Board().orientationOffset = 0;

    AddLine(1010 * kCommonMil, 1020 * kCommonMil, 1300 * kCommonMil, 1040 * kCommonMil, 1, 0);
    ASSERT_EQ(Call("GetDesignInfo"), 0);
    // The extents may reach past the end points, so these are limits and not equalities: at most
    // 2565400 units (1010 mil) on the left and at least 3302000 (1300 mil) on the right.
    EXPECT_LE(Int(14, info, "extent min x"), 1010 * kCommonMil);
    EXPECT_GE(Int(14, info, "extent max x"), 1300 * kCommonMil);
}

TEST_F(KyxCommonFamilies, DesignAttributesWalkInOrderAndABoardWithoutAnyAnswers32163) {
    Start(false);
    const KyxRecordLayout& attribute = Layout(KyxRecord::Attribute);
    AttrMgr& attributes = *Board().GetAttrMgr();
    // The first record and the first attribute are indexed below, so an empty list has to stop the
    // test here.
    ASSERT_GE(attributes.GetCount(), 1);
    const auto records = Walk("GetFirstDesignAttribute", "GetNextDesignAttribute", 2);
    ASSERT_EQ(records.size(), static_cast<size_t>(attributes.GetCount()));
    EXPECT_EQ(KyxGetText(records[0], attribute, "name"), attributes.Attributes()[0]->GetName());
    EXPECT_EQ(KyxGetInt(records[0], attribute, "component id"), 0);
    // Walk has already received the end of the list, and that closed the walk. A further next is
    // therefore answered as if none had been started.
    EXPECT_EQ(Call("GetNextDesignAttribute"), Kyx::kNoWalk);

    // With the list empty the first call reports the end at once and leaves no walk open for the
    // next function.
    attributes.Clear(true);
    EXPECT_EQ(Call("GetFirstDesignAttribute"), Kyx::kNoMoreItems);
    EXPECT_EQ(Call("GetNextDesignAttribute"), Kyx::kNoWalk);
}

TEST_F(KyxCommonFamilies, LayerLookUpsAndTheLayerWalkAnswerTheirCodes) {
    Start();
    // -1 has a code of its own, apart from -5 and 1000, which share one. 500 gets a third code,
    // and 1 is a layer of the board.
    const std::pair<int32_t, int32_t> ids[] = {{1000, 32174}, {-1, 32007}, {-5, 32174},
                                               {500, 32216}, {1, 0}};
    for (const auto& [id, code] : ids) {
        EXPECT_EQ(Call("GetLayerById", KyxArgs().Int(21, id)), code) << id;
    }
    EXPECT_EQ(Call("GetLayerById"), Kyx::kMissingParameter);
    // Names are compared without regard to case: "top silk" finds "Top Silk".
    EXPECT_EQ(Call("GetLayerByName", KyxArgs().Text(22, "top silk")), 0);
    EXPECT_EQ(Int(20, PcbKyxLayout(PcbKyxRecord::Layer), "layer id"), LayerNumber("Top Silk"));
    // An empty name is told apart from a name that no layer has.
    EXPECT_EQ(Call("GetLayerByName", KyxArgs().Text(22, "")), PcbKyx::kEmptyLayerName);
    EXPECT_EQ(Call("GetLayerByName", KyxArgs().Text(22, "No Such Layer")), Kyx::kNoSuchLayer);

    const auto layers = Walk("GetFirstLayer", "GetNextLayer", 20);
    EXPECT_EQ(layers.size(), static_cast<size_t>(Board().layerMgr->GetLayerCount()));
    // The layer walk keeps answering its end.
    EXPECT_EQ(Call("GetNextLayer"), Kyx::kNoMoreLayers);
    EXPECT_EQ(Call("GetNextLayer"), Kyx::kNoMoreLayers);
}

TEST_F(KyxCommonFamilies, PlaneLayersCarryNoClearancesAndSignalLayersTheDesignDefault) {
    Start();
    const KyxRecordLayout& layer = PcbKyxLayout(PcbKyxRecord::Layer);
    const char* const clearances[] = {"clearance 14556", "clearance 14555", "clearance 14554",
                                      "clearance 14557", "clearance 14558", "clearance 14559"};
    ASSERT_EQ(Call("GetLayerById", KyxArgs().Int(21, LayerNumber("GndPlane"))), 0);
    EXPECT_EQ(Int(20, layer, "layer type"), 1);
    EXPECT_EQ(Text(20, layer, "name"), "GndPlane");
    for (const char* field : clearances) {
        EXPECT_EQ(Int(20, layer, field), 0) << field;
    }
    // The top layer keeps the 12 mil a new layer starts with, over the design's 10 mil
    // (attribute 14550); a layer without rules of its own has the design's.
    ASSERT_EQ(Call("GetLayerById", KyxArgs().Int(21, 1)), 0);
    EXPECT_EQ(Int(20, layer, "layer type"), 0);
    for (const char* field : clearances) {
        EXPECT_EQ(Int(20, layer, field), 12 * kCommonMil) << field;
    }
    // Without its own rules the layer falls back from 12 mil (30480 units) to the design's 10 mil
    // (25400). It must be fetched again, since the earlier answer still holds the old values.
    Board().GetPcbLayerMgr()->GetPcbLayer(1)->GetRules().Clear(true);
    ASSERT_EQ(Call("GetLayerById", KyxArgs().Int(21, 1)), 0);
    for (const char* field : clearances) {
        EXPECT_EQ(Int(20, layer, field), 10 * kCommonMil) << field;
    }
}

TEST_F(KyxCommonFamilies, LayerItemsSkipObjectsWithoutARecordAndAnEmptyLayerAnswers32163) {
    Start();
    // The layer has to be empty beforehand, because the count of one item below relies on nothing
    // but this test's objects being there.
    const int32_t empty = EmptyLayer();
    EXPECT_EQ(Call("GetFirstLayerItem", KyxArgs().Int(21, empty)), Kyx::kNoMoreItems);
    EXPECT_EQ(Call("GetNextLayerItem"), Kyx::kNoWalk);

    // A room without a name has no record: the walk passes over it to the line.
    auto* unnamed = new PcbRoom(1000 * kCommonMil, 1000 * kCommonMil, 1100 * kCommonMil,
                                1100 * kCommonMil, "", static_cast<int16_t>(empty), 1, 1);
    // If the room were not added, the walk would still give one item and the test would pass
    // without having met an object to skip.
    ASSERT_TRUE(Nets().AddObject(unnamed));
    Line* line = AddLine(1000 * kCommonMil, 1000 * kCommonMil, 1050 * kCommonMil, 1000 * kCommonMil,
                         static_cast<int16_t>(empty), 0);
    const auto items = Walk("GetFirstLayerItem", "GetNextLayerItem", 19, KyxArgs().Int(21, empty));
    ASSERT_EQ(items.size(), 1u);
    // The item answer has four bytes ahead of the object's record, so the line's fields are read
    // from byte 4 on.
    EXPECT_EQ(KyxGetInt(std::span(items[0]).subspan(4), Layout(KyxRecord::Line), "object id"),
              line->GetSerial());
}

TEST_F(KyxCommonFamilies, NetsAndTheirClassesShareOneWalkAndAnswerTheirLookUpCodes) {
    Start();
    EXPECT_EQ(Call("GetNextNet"), Kyx::kNoWalk);
    EXPECT_EQ(Call("GetNextNetClass"), Kyx::kNoWalk);
    const KyxRecordLayout& net = Layout(KyxRecord::Net);
    // Class POWER holds nets 1, 6, 11 and 16; the next-net function goes on in it.
    ASSERT_EQ(Call("GetFirstNetClassNet", KyxArgs().Int(29, 1)), 0);
    EXPECT_EQ(Int(27, net, "net id"), 1);
    ASSERT_EQ(Call("GetNextNet"), 0);
    EXPECT_EQ(Int(27, net, "net id"), 6);
    // The answer is 11 and not 6: the class function goes on from where GetNextNet stopped, so
    // both move the same position.
    ASSERT_EQ(Call("GetNextNetClassNet"), 0);
    EXPECT_EQ(Int(27, net, "net id"), 11);

    // Net 0 is refused like -3, while -1 has its own code. 999 gets a different one again, and 1
    // is found.
    const std::pair<int32_t, int32_t> ids[] = {{0, 32176}, {-1, 32007}, {-3, 32176},
                                               {999, 32217}, {1, 0}};
    for (const auto& [id, code] : ids) {
        EXPECT_EQ(Call("GetNetById", KyxArgs().Int(31, id)), code) << id;
    }
    EXPECT_EQ(Call("GetNetClassById", KyxArgs().Int(29, 0)), Kyx::kBadNetClassId);
    // The net id is given, but this function also wants an attribute record in parameter 2.
    EXPECT_EQ(Call("GetFirstNetAttribute", KyxArgs().Int(31, 2)), Kyx::kMissingParameter);
    // The net classes: two, and after them the end again and again.
    EXPECT_EQ(Walk("GetFirstNetClass", "GetNextNetClass", 28).size(), 2u);
    EXPECT_EQ(Call("GetNextNetClass"), Kyx::kNoMoreNetClasses);

    // The rule between classes 1 and 2, asked for the other way round, reports 1 first.
    const KyxRecordLayout& rule = Layout(KyxRecord::ClassToClass);
    ASSERT_EQ(Call("GetClassToClassById", KyxArgs().Int(6, 2).Int(7, 1)), 0);
    EXPECT_EQ(Int(5, rule, "lower class id"), 1);
    EXPECT_EQ(Int(5, rule, "higher class id"), 2);
    EXPECT_EQ(Text(5, rule, "first class"), "POWER");
    EXPECT_EQ(Call("GetClassToClassById", KyxArgs().Int(6, 0).Int(7, 1)), Kyx::kBadNetClassId);
    // Class 2 has no rule with itself. The blank attribute record is passed so that the answer
    // comes from the search and not from a missing parameter.
    EXPECT_EQ(Call("GetFirstClassToClassAttribute",
                   KyxArgs().Int(6, 2).Int(7, 2).Bytes(2, KyxNewRecord(Layout(KyxRecord::Attribute)))),
              Kyx::kNoSuchClassToClass);
}

TEST_F(KyxCommonFamilies, NetAttributesNameTheirNetAndClassAttributesTheirClass) {
    Start();
    const KyxRecordLayout& attribute = Layout(KyxRecord::Attribute);
    // Blank, since the net attribute functions ask for the parameter to be present; the net id is
    // what selects the attributes.
    const std::vector<uint8_t> unused = KyxNewRecord(attribute);
    // Net 2 carries one rule of its own.
    ASSERT_EQ(Call("GetFirstNetAttribute", KyxArgs().Int(31, 2).Bytes(2, unused)), 0);
    EXPECT_EQ(Int(2, attribute, "net id"), 2);
    EXPECT_EQ(Int(2, attribute, "origin x"), 0);
    EXPECT_EQ(Call("GetNextNetAttribute", KyxArgs().Bytes(2, unused)), Kyx::kNoMoreItems);
    // Unlike the net function, this one is answered without an attribute record in parameter 2.
    ASSERT_EQ(Call("GetFirstNetClassAttribute", KyxArgs().Int(29, 2)), 0);
    EXPECT_EQ(Int(2, attribute, "net class id"), 2);
    EXPECT_EQ(Call("GetFirstNetClassAttribute", KyxArgs().Int(29, -1)), Kyx::kBadNetClassId);
}

TEST_F(KyxCommonFamilies, NetNamesAreReadWithinTheirHundredBytesAndRoutedLengthsTruncate) {
    Start();
    EXPECT_EQ(Call("GetNetByName", KyxArgs().Text(32, "gnd")), 0);
    EXPECT_EQ(Int(27, Layout(KyxRecord::Net), "net id"), 1);
    // A name without its terminator is read to the parameter's end; a longer one not at all.
    EXPECT_EQ(Call("GetNetByName", KyxArgs().Bytes(32, {'G', 'N', 'D'})), 0);
    // A hundred letters and the terminator make 101 bytes, one over the limit. The name is refused
    // and not cut to fit.
    std::vector<uint8_t> longName(101, 'N');
    longName.back() = 0;
    EXPECT_EQ(Call("GetNetByName", KyxArgs().Bytes(32, longName)), Kyx::kNoSuchNet);

    // Lines of 10.82 and 20.88 units: 10 + 20.
    PcbNet* net = AddNet(200, "MEASURED");
    const int32_t at = 1000 * kCommonMil;
    AddLine(at, at, at + 9, at + 6, 1, 200);
    AddLine(at, at, at + 20, at + 6, 1, 200);
    // Confirms that adding the lines also put them on the net, which the length below is summed
    // from.
    ASSERT_EQ(net->GetObjectCount(), 2);
    ASSERT_EQ(Call("GetNetById", KyxArgs().Int(31, 200)), 0);
    // Each line is truncated before adding: 10.82 gives 10 and 20.88 gives 20, so 30. Truncating
    // the sum, 31.70, would give 31.
    EXPECT_EQ(Int(27, Layout(KyxRecord::Net), "reserved 1"), 30);
    EXPECT_EQ(Int(27, Layout(KyxRecord::Net), "reserved 2"), 0);
    // Net 1 carries the plane.
    ASSERT_EQ(Call("GetNetById", KyxArgs().Int(31, 1)), 0);
    EXPECT_EQ(Int(27, Layout(KyxRecord::Net), "reserved 2"), 1);
}

TEST_F(KyxCommonFamilies, TextStylesAreAddedNamedSizedAndDeleted) {
    Start();
    const KyxRecordLayout& style = Layout(KyxRecord::TextStyle);
    const int32_t alpha = AddTextStyle("Alpha");
    // The first 20 characters, without the blanks around them.
    EXPECT_EQ(AddTextStyle("Long name of 25 letters"), alpha + 1);
    // The 23 characters are cut to 20. The record read here is still the answer of the call that
    // added the style.
    EXPECT_EQ(Text(59, style, "name"), "Long name of 25 lett");
    const int32_t beta = AddTextStyle("  Beta  ");
    EXPECT_EQ(Text(59, style, "name"), "Beta");

    // Another style's name in other case is refused.
    std::vector<uint8_t> renamed = StyleRecord(beta);
    // The record keeps beta's style index, which is what tells the topic which style to rename.
    // After the refusal the same record is used again with a free name.
    KyxPutText(renamed, style, "name", "ALPHA");
    EXPECT_EQ(Call("ModifyTextStyle", KyxArgs().Bytes(59, renamed)), Kyx::kStyleRefused);
    KyxPutText(renamed, style, "name", "Gamma");
    EXPECT_EQ(Call("ModifyTextStyle", KyxArgs().Bytes(59, renamed)), 0);
    EXPECT_EQ(Board().GetTextStyles().FindByName("Gamma")->GetIndex(), beta);

    // Heights from 1 mil to 1 inch are taken; one unit more changes nothing.
    EXPECT_EQ(Modify(StyleRecord(alpha), "stroke height", 2540), 0);
    EXPECT_EQ(Modify(StyleRecord(alpha), "stroke height", 2540000), 0);
    EXPECT_EQ(Modify(StyleRecord(alpha), "stroke height", 2540001), Kyx::kStyleRefused);
    // Read from the answer of the refused call, which carries the height still in force and not
    // the one asked for.
    EXPECT_EQ(Int(59, style, "stroke height"), 2540000);
    EXPECT_EQ(Modify(StyleRecord(alpha), "stroke width", 0), Kyx::kStyleRefused);

    // TrueType turned on without a font of its own: Arial of 125 mil.
    ASSERT_EQ(Text(59, style, "face"), "");
    EXPECT_EQ(Modify(StyleRecord(alpha), "uses truetype", 1), 0);
    EXPECT_EQ(Text(59, style, "face"), "Arial");
    // 125 mil at 2540 units each.
    EXPECT_EQ(Int(59, style, "truetype height"), 317500);
    // Style 0 can be neither modified nor deleted, which leaves it there to become current when
    // the current style goes.
    EXPECT_EQ(Modify(StyleRecord(0), "stroke height", 5080), Kyx::kNotSupported);

    // The current style deleted: style 0 is current.
    ASSERT_TRUE(Board().GetTextStyles().SetCurrentByIndex(static_cast<int16_t>(alpha)));
    EXPECT_EQ(Call("DeleteTextStyle", KyxArgs().Int(54, alpha)), 0);
    EXPECT_EQ(Board().GetTextStyles().GetCurrentIndex(), 0);
    // The styles added after this one do not move down into its place, so the deleted index stays
    // unused.
    EXPECT_EQ(Call("GetTextStyle", KyxArgs().Int(54, alpha)), Kyx::kNotFound);
    EXPECT_EQ(Call("GetTextStyle", KyxArgs().Int(54, -1)), Kyx::kNegativeStyleIndex);
    EXPECT_EQ(Call("DeleteTextStyle", KyxArgs().Int(54, 0)), Kyx::kNotSupported);
}

TEST_F(KyxCommonFamilies, HighlightingAnObjectMarksTheDesignAndRedrawsOnlyAChange) {
    Start();
    const KyxRecordLayout& lineLayout = Layout(KyxRecord::Line);
    Line* line =
        AddLine(100 * kCommonMil, 100 * kCommonMil, 200 * kCommonMil, 100 * kCommonMil, 1, 0);
    // The object id alone is enough for the topic to find the line; the other fields stay as a new
    // record has them.
    const std::vector<uint8_t> record = Record(lineLayout, {{"object id", line->GetSerial()}});
    // Window, port and context make a current view whose drawing is recorded, so a redraw can be
    // seen. The order matters: the context is destroyed first, while the port and window it refers
    // to still exist.
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    ScopedCurrentContext context(CurrentView, &port, &Board());

    // Both marks are reset because adding the line may have set them; what is read below then
    // comes from the highlight call alone.
    Board().SetModifiedFlag(false);
    Board().changed = 0;
    EXPECT_EQ(Call("HighlightLine", KyxArgs().Bytes(23, record).Int(18, 21)),
              Kyx::kBadHighlightColour);
    // Colour 21 is refused, yet the design is marked modified and counted as changed: the marking
    // does not wait for the colour to be accepted. Only the line itself is left alone.
    EXPECT_TRUE(Board().IsModified());
    EXPECT_EQ(Board().changed, 1);
    EXPECT_EQ(line->GetHighlight(), 0);
    EXPECT_EQ(Call("HighlightLine", KyxArgs().Bytes(23, record)), Kyx::kMissingParameter);

    ASSERT_EQ(Call("HighlightLine", KyxArgs().Bytes(23, record).Int(18, 7)), 0);
    EXPECT_EQ(Int(23, lineLayout, "highlight colour"), 7);
    EXPECT_FALSE(window.dc.Lines().empty());
    // Emptied so that the same colour asked for again can be seen to draw nothing.
    window.dc.Clear();
    ASSERT_EQ(Call("HighlightLine", KyxArgs().Bytes(23, record).Int(18, 7)), 0);
    EXPECT_TRUE(window.dc.Lines().empty());
    // Colour 0 takes the highlight off.
    ASSERT_EQ(Call("HighlightLine", KyxArgs().Bytes(23, record).Int(18, 0)), 0);
    EXPECT_EQ(line->GetHighlight(), 0);

    // The record of another kind does not fit the object: nothing is highlighted.
    const std::vector<uint8_t> asArc = Record(Layout(KyxRecord::Arc), {{"object id", line->GetSerial()}});
    EXPECT_EQ(Call("HighlightArc", KyxArgs().Bytes(1, asArc).Int(18, 3)), Kyx::kNotFound);
    EXPECT_EQ(line->GetHighlight(), 0);

    // One object and one whole net are highlighted, so that UnHighlightAll has both kinds to
    // clear.
    ASSERT_EQ(Call("HighlightLine", KyxArgs().Bytes(23, record).Int(18, 4)), 0);
    const std::vector<uint8_t> net = Record(Layout(KyxRecord::Net), {{"net id", 3}});
    ASSERT_EQ(Call("HighlightNet", KyxArgs().Bytes(27, net).Int(18, 9)), 0);
    EXPECT_EQ(Call("HighlightNet", KyxArgs().Bytes(27, Record(Layout(KyxRecord::Net), {{"net id", 0}}))
                                       .Int(18, 9)),
              Kyx::kBadNetId);
    EXPECT_EQ(Call("UnHighlightAll"), 0);
    // Looks at the objects of all layers and not just those highlighted here, passing over empty
    // slots and layers without a locator.
    for (Layer* layer : Board().layerMgr->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
            EXPECT_EQ(object->GetHighlightColor(1), 0) << object->GetKind();
        }
    }
}

}  // namespace
}  // namespace test
