// The board's own add-on families on the bundled board in the board viewer: item records and
// the look-up by id, components, pad and via styles, rooms and polygon points, net items,
// layer attributes and rules, the stack-up, print jobs, and highlighting.
#include <gtest/gtest.h>

#include "Pcb/docobjects/DesignView.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/view/HighlightTool.h"
#include "etc/Cmponent.h"
#include "platform/ipc/LittleEndian.h"
#include "tests/Pcb/addon/KyxBoardFixture.h"
#include "tests/Pcb/print/PrintFixture.h"
#include "tests/support/AssertRecorder.h"

namespace test {
namespace {

// Calls the add-on functions by name on a loaded board and checks their codes, their answer
// records and the board itself. Parameters and answers are numbered, and records are read by field
// name through a layout, so expected values can be taken from the board's objects directly and
// compared with what the interface says. Many functions come as first and next pairs that share a
// walk kept between calls, so the order of calls within a test matters. Lengths are in units of
// 2540 to the mil: 60 mil is 152400.
constexpr int32_t kMil = 2540;

class KyxBoardFamilies : public KyxBoardTest {
protected:
    // Every placed object of the board, layer by layer.
    std::vector<DrawObj*> PlacedObjects() {
        std::vector<DrawObj*> objects;
        for (Layer* layer : Board().layerMgr->GetLayers()) {
            // A layer slot can be empty and a layer can lack a locator; both are passed over.
            if (layer == nullptr || layer->GetLocator() == nullptr) {
                continue;
            }
            LocIter walk(layer->GetLocator());
            for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
                objects.push_back(object);
            }
        }
        return objects;
    }
    // Gives the first match in layer order. When there is none, the failure is recorded and null
    // returned, and the test goes on. Null also comes back if the object's class is not T, so kind
    // and type have to agree.
    template <class T>
    T* First(int32_t kind) {
        for (DrawObj* object : PlacedObjects()) {
            if (object->GetKind() == kind) {
                return dynamic_cast<T*>(object);
            }
        }
        ADD_FAILURE() << "no object of kind " << kind;
        return nullptr;
    }
    // Returns a reference, so the designator must be one that is on the board.
    Pattern& Component(const char* refDes) {
        auto* found = dynamic_cast<Pattern*>(Nets().FindComponent(refDes));
        EXPECT_NE(found, nullptr) << refDes;
        return *found;
    }
    // As with components, the name must exist on the board, because the result is a reference.
    PadViaStyle& PadStyle(const char* name) {
        auto* style = dynamic_cast<PadViaStyle*>(Board().GetPadStyles().FindByName(name));
        EXPECT_NE(style, nullptr) << name;
        return *style;
    }
    // A pad shape request of the interface.
    static std::vector<uint8_t> Shape(int32_t layer, int32_t layerClass, int32_t code,
                                      std::initializer_list<std::pair<const char*, int32_t>> sizes) {
        // The four fields every request needs are filled here, and the sizes are added by name,
        // since different shapes use different fields: a width and height for one, three numbered
        // sizes for another.
        std::vector<uint8_t> record = Record(PcbKyxLayout(PcbKyxRecord::PadShape),
                                             {{"layer id", layer},
                                              {"layer type", layerClass},
                                              {"style kind", ObjKind::kPadStyle},
                                              {"shape", code}});
        for (const auto& [name, value] : sizes) {
            KyxPutInt(record, PcbKyxLayout(PcbKyxRecord::PadShape), name, value);
        }
        return record;
    }
    // Only tests that depend on an open session call this; the others use the functions straight
    // after Start.
    int32_t Open() {
        std::vector<uint8_t> request = KyxNewRecord(KyxLayout(KyxRecord::OpenRequest));
        KyxPutInt(request, KyxLayout(KyxRecord::OpenRequest), "client version", 18000);
        return Call("OpenDesign", KyxArgs().Bytes(33, request));
    }
};

TEST_F(KyxBoardFamilies, EveryExposedObjectHasTheItemRecordOfItsKind) {
    Start();
    // Item type and size by kind, and the layout that follows the type.
    struct Item {
        int32_t kind;
        int32_t type;
        size_t size;
        const KyxRecordLayout* layout;
    };
    const Item items[] = {
        {ObjKind::kPad, 3, 488, &PcbKyxLayout(PcbKyxRecord::Pad)},
        {ObjKind::kVia, 4, 56, &PcbKyxLayout(PcbKyxRecord::Via)},
        {ObjKind::kLine, 5, 64, &PcbKyxLayout(PcbKyxRecord::Line)},
        {ObjKind::kFromTo, 6, 64, &PcbKyxLayout(PcbKyxRecord::Line)},
        {ObjKind::kArc, 7, 64, &PcbKyxLayout(PcbKyxRecord::Arc)},
        {ObjKind::kCopperPour, 11, 64, &PcbKyxLayout(PcbKyxRecord::Pour)},
        {ObjKind::kText, 13, 316, &KyxLayout(KyxRecord::Text)},
        {ObjKind::kPattern, 9, 936, &PcbKyxLayout(PcbKyxRecord::Component)},
        {ObjKind::kLineKeepout, 20, 64, &PcbKyxLayout(PcbKyxRecord::Line)},
        {ObjKind::kPolyKeepout, 21, 44, &KyxLayout(KyxRecord::Polygon)},
        {ObjKind::kPlane, 51, 44, &KyxLayout(KyxRecord::Polygon)},
        {ObjKind::kDrawTable, 58, 316, &KyxLayout(KyxRecord::Table)},
        {ObjKind::kPcbRoom, 69, 168, &PcbKyxLayout(PcbKyxRecord::Room)},
        {ObjKind::kDesignView, 74, 560, &PcbKyxLayout(PcbKyxRecord::Diagram)},
    };
    std::map<int32_t, int32_t> seen;
    for (DrawObj* object : PlacedObjects()) {
        const Item* item = nullptr;
        for (const Item& each : items) {
            // The loop runs to the end and keeps the match it found. The kinds in the table differ
            // from each other, so at most one row can match.
            item = each.kind == object->GetKind() ? &each : item;
        }
        if (item == nullptr) {
            continue;
        }
        // Gives the objects of a kind varying colours, so a record with a fixed or foreign colour
        // is caught. The first object gets 1, the twentieth 20, and the twenty-first 1 again.
        object->StoreHighlight(static_cast<uint8_t>(1 + seen[item->kind]++ % 20));
        std::vector<uint8_t> record;
        ASSERT_EQ(topic_->GetItemRecord(object, &record), 0) << item->kind;
        ASSERT_EQ(record.size(), item->size) << item->kind;
        EXPECT_EQ(plat::GetLittle<int32_t>(record.data()), item->type);
        // The record starts with its four-byte item type, and the layout's offsets count from
        // after it, so the type is cut off before fields are read.
        const std::span<const uint8_t> own(record.data() + 4, record.size() - 4);
        EXPECT_EQ(KyxGetInt(own, *item->layout, "object id"), object->GetSerial()) << item->kind;
        for (const char* field : {"highlight colour", "layer id"}) {
            // Not every layout has both fields, and reading is tried only where the field exists.
            if (KyxFindField(*item->layout, field) != nullptr) {
                EXPECT_EQ(KyxGetInt(own, *item->layout, field),
                          field[0] == 'h' ? object->GetHighlight() : object->GetLayer())
                    << item->kind << " " << field;
            }
        }
    }
    // Each kind in the table must have been met at least once; a kind absent from the board would
    // otherwise pass without any check.
    EXPECT_EQ(seen.size(), std::size(items));

    // A field reports its id past 8000; a kind no record describes answers 32142.
    auto field = std::make_unique<Field>("File Name", "board");
    // The field belongs to no board here; its record is made from the object alone.
    ASSERT_TRUE(field->SetFieldKind(Field::kFileName));
    std::vector<uint8_t> record;
    ASSERT_EQ(topic_->GetItemRecord(field.get(), &record), 0);
    ASSERT_EQ(record.size(), 304u);
    EXPECT_EQ(KyxGetInt(std::span(record).subspan(4), KyxLayout(KyxRecord::Field), "field id"),
              Field::kFileName - 8000);
    AssertRecorder recorder;
    PcbRoom room;
    auto* dimension = First<DrawObj>(ObjKind::kPcbDimension);
    EXPECT_EQ(topic_->GetItemRecord(dimension, &record), PcbKyx::kNoItemRecord);
    EXPECT_TRUE(recorder.Raised("Pcb/PcbKyx"));
}

TEST_F(KyxBoardFamilies, TheIdTableAnswersAsTheWalkDoesAndFollowsAddsAndDeletes) {
    Start();
    std::vector<int32_t> ids;
    for (DrawObj* object : PlacedObjects()) {
        ids.push_back(object->GetSerial());
        // Pads and items inside components are added as well, because the look-up treats them
        // differently depending on its first argument.
        if (auto* component = dynamic_cast<Pattern*>(object)) {
            for (PadVia* pad : component->Pads()) {
                ids.push_back(pad->GetSerial());
            }
            for (DrawObj* item : component->Items()) {
                ids.push_back(item->GetSerial());
            }
        }
    }
    // Zero and a negative number stand for ids out of the ordinary; table and walk must agree on
    // them too.
    ids.push_back(0);
    ids.push_back(-7);
    for (int32_t id : ids) {
        for (int32_t inside : {0, 1}) {
            // The plain walk over the board is the reference: for each id, with and without the
            // insides of components, the table must give the same object or the same null.
            ASSERT_EQ(topic_->FindObjectById(inside, id), topic_->FindObjectByWalk(inside != 0, id))
                << id << " " << inside;
        }
    }
    // A component's pad is found only inside components.
    PadVia* pad = Component("U1").Pads().front();
    EXPECT_EQ(topic_->FindObjectById(0, pad->GetSerial()), nullptr);
    EXPECT_EQ(topic_->FindObjectById(1, pad->GetSerial()), pad);

    // The line is added after the table has been used, so a table built once and never updated
    // would miss it.
    Line* line = AddLine(1000 * kMil, 1000 * kMil, 1100 * kMil, 1000 * kMil, 1, 0);
    EXPECT_EQ(topic_->FindObjectById(0, line->GetSerial()), line);
    // The id is saved because the line is gone by the time of the last look-up.
    const int32_t id = line->GetSerial();
    // The line is taken off the board before it is deleted, so neither the nets nor the table is
    // left with a freed object.
    ASSERT_TRUE(Nets().RemoveObject(line));
    delete line;
    EXPECT_EQ(topic_->FindObjectById(0, id), nullptr);
}

TEST_F(KyxBoardFamilies, ComponentsWalkWithNumberedPadsGraphicsAndAttributes) {
    Start();
    ASSERT_EQ(Open(), 0);
    // A next call before any first call has no walk to continue and gets a code of its own.
    EXPECT_EQ(Call("GetNextComponent"), Kyx::kNoWalk);
    const KyxRecordLayout& component = PcbKyxLayout(PcbKyxRecord::Component);
    EXPECT_EQ(Walk("GetFirstComponent", "GetNextComponent", 8).size(),
              static_cast<size_t>(Nets().GetComponentCount()));

    ASSERT_EQ(Call("GetCompByRefDes", KyxArgs().Text(49, "U1")), 0);
    EXPECT_EQ(Text(8, component, "reference designator"), "U1");
    Pattern& u1 = Component("U1");
    EXPECT_EQ(Int(8, component, "pad count"), u1.GetPadCount());
    EXPECT_EQ(Text(8, component, "long name"), u1.GetComponent()->GetLongNameString());
    // Kept for the graphic pad walk and the orientation call below, because later component
    // answers overwrite parameter 8.
    const std::string graphic = Text(8, component, "graphic name");

    const KyxRecordLayout& pad = PcbKyxLayout(PcbKyxRecord::Pad);
    const auto pads = Walk("GetFirstCompPad", "GetNextCompPad", 34, KyxArgs().Text(49, "U1"));
    ASSERT_EQ(pads.size(), u1.Pads().size());
    for (size_t i = 0; i < pads.size(); ++i) {
        // Running numbers start at 1, so the pad at index 0 reports 1. On U1 the pin designators
        // follow the same count.
        EXPECT_EQ(KyxGetInt(pads[i], pad, "running number"), static_cast<int32_t>(i + 1));
        EXPECT_EQ(KyxGetText(pads[i], pad, "reference designator"), "U1");
        EXPECT_EQ(KyxGetText(pads[i], pad, "pin designator"), std::to_string(i + 1));
    }
    const auto graphicPads = Walk("GetFirstCompGraphicPad", "GetNextCompGraphicPad", 34,
                                  KyxArgs().Text(49, "U1").Text(73, graphic));
    ASSERT_EQ(graphicPads.size(), pads.size());
    // The graphic's pads are not numbered: the second pad reports 0 here, where the component's
    // own pad walk gives 2.
    EXPECT_EQ(KyxGetInt(graphicPads[1], pad, "running number"), 0);
    EXPECT_EQ(Walk("GetFirstCompGraphic", "GetNextCompGraphic", 72, KyxArgs().Text(49, "U1")).size(),
              static_cast<size_t>(u1.GetGraphicsCount()));
    EXPECT_EQ(Walk("GetFirstCompItem", "GetNextCompItem", 19, KyxArgs().Text(49, "U1")).size(),
              u1.Items().size());

    // Designators: 29 characters and the terminator are taken, one more is not.
    EXPECT_EQ(Call("GetCompByRefDes", KyxArgs().Text(49, std::string(29, 'X'))), Kyx::kNotFound);
    EXPECT_EQ(Call("GetCompByRefDes", KyxArgs().Text(49, std::string(30, 'X'))),
              PcbKyx::kNameTooLong);
    EXPECT_EQ(Call("GetCompByRefDes", KyxArgs().Text(49, "")), PcbKyx::kEmptyRefDes);
    // A parameter that is absent and one that holds an empty text are different errors, and the
    // codes tell them apart.
    EXPECT_EQ(Call("GetCompByRefDes"), Kyx::kMissingParameter);
    EXPECT_EQ(Call("GetFirstCompGraphicPad",
                   KyxArgs().Text(49, "U1").Text(73, std::string(21, 'G'))),
              PcbKyx::kNameTooLong);
    // Orientation 2 is given a graphic first, so the call below has something to find; orientation
    // 8 has none and answers not found.
    ASSERT_TRUE(u1.SetOrientationGraphics(2, graphic, false));
    EXPECT_EQ(Call("GetCompGraphicByOrientation", KyxArgs().Text(49, "U1").Int(74, 2)), 0);
    EXPECT_EQ(Call("GetCompGraphicByOrientation", KyxArgs().Text(49, "U1").Int(74, 8)),
              Kyx::kNotFound);

    // The next component attribute is the second one, owned by the component as the first.
    const KyxRecordLayout& attribute = KyxLayout(KyxRecord::Attribute);
    // The next call needs a second attribute to arrive at.
    ASSERT_GE(u1.Attrs().size(), 2u);
    ASSERT_EQ(Call("GetFirstCompAttribute", KyxArgs().Text(49, "U1")), 0);
    EXPECT_EQ(Int(2, attribute, "component id"), u1.GetSerial());
    // The next function is given no designator; the walk remembers the component, and each record
    // must still name it as the owner.
    ASSERT_EQ(Call("GetNextCompAttribute"), 0);
    EXPECT_EQ(Text(2, attribute, "name"), u1.Attrs()[1]->GetName());
    EXPECT_EQ(Int(2, attribute, "component id"), u1.GetSerial());
}

TEST_F(KyxBoardFamilies, AComponentWithoutItsLibraryComponentStillGivesAWholeRecord) {
    Start();
    Pattern& u2 = Component("U2");
    // The test counts on 999 being no library component's index, so the pattern has nothing to
    // take its long name and pins from.
    u2.SetComponentIndex(999);
    AssertRecorder recorder;
    std::vector<uint8_t> record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Component));
    // The call still succeeds: what the pattern knows itself, such as its designator, is filled
    // in, while the long name stays empty and the pin count 0.
    EXPECT_EQ(topic_->FillComponentRecord(&u2, record), 0);
    EXPECT_EQ(KyxGetText(record, PcbKyxLayout(PcbKyxRecord::Component), "reference designator"),
              "U2");
    EXPECT_EQ(KyxGetText(record, PcbKyxLayout(PcbKyxRecord::Component), "long name"), "");
    EXPECT_EQ(KyxGetInt(record, PcbKyxLayout(PcbKyxRecord::Component), "pin count"), 0);
}

TEST_F(KyxBoardFamilies, PadStyleShapesAreCheckedAgainstTheHoleAndStylesAgainstTheirUse) {
    Start();
    PadViaStyle& round = PadStyle("ROUND60");
    const int32_t index = round.GetIndex();
    const KyxRecordLayout& shape = PcbKyxLayout(PcbKyxRecord::PadShape);
    // A thermal of 60, 40 and 10 mil on the plane class is style code 5; out of order, refused.
    EXPECT_EQ(Call("AddPadViaShape",
                   KyxArgs().Int(54, index).Bytes(35, Shape(0, 1, 4, {{"first size", 60 * kMil},
                                                                     {"second size", 40 * kMil},
                                                                     {"third size", 10 * kMil}}))),
              0);
    const int32_t plane = Board().GetPcbLayerMgr()->FindByName("GndPlane")->GetNumber();
    // The shape was added for the plane class with layer id 0, and is now asked for by the number
    // of one plane layer. The answer has to come from the class, which the layer type of 1
    // confirms.
    ASSERT_EQ(Call("GetPadShapeByLayer", KyxArgs().Int(54, index).Int(21, plane)), 0);
    EXPECT_EQ(Int(35, shape, "shape"), 4);
    EXPECT_EQ(Int(35, shape, "second size"), 40 * kMil);
    EXPECT_EQ(Int(35, shape, "layer type"), 1);
    // The first two sizes change places, so the second, 60 mil, is now larger than the first, 40
    // mil.
    EXPECT_EQ(Call("AddPadViaShape",
                   KyxArgs().Int(54, index).Bytes(35, Shape(0, 1, 4, {{"first size", 40 * kMil},
                                                                     {"second size", 60 * kMil},
                                                                     {"third size", 10 * kMil}}))),
              Kyx::kStyleRefused);
    EXPECT_EQ(Call("AddPadViaShape",
                   KyxArgs().Int(54, index).Bytes(35, Shape(0, 0, 11, {{"width", 80 * kMil}}))),
              Kyx::kStyleRefused);
    // Narrower than the hole: refused by the style, which keeps its top shape.
    EXPECT_EQ(Call("AddPadViaShape", KyxArgs().Int(54, index).Bytes(
                                         35, Shape(1, 0, 2, {{"width", 20 * kMil},
                                                             {"height", 80 * kMil}}))),
              Kyx::kNotSupported);
    // Reads the top shape again to show that the refused request changed nothing: the width is
    // still 60 mil and not 20.
    ASSERT_EQ(Call("GetPadShapeByLayer", KyxArgs().Int(54, index).Int(21, 1)), 0);
    EXPECT_EQ(Int(35, shape, "width"), 60 * kMil);
    // An index of -1 has a code of its own, separate from an index that merely finds no style.
    EXPECT_EQ(Call("GetPadShapeByLayer", KyxArgs().Int(54, -1).Int(21, 1)), Kyx::kIdMinusOne);

    // A style made under the name of an equal one is that one.
    const KyxRecordLayout& style = PcbKyxLayout(PcbKyxRecord::PadViaStyle);
    const std::vector<uint8_t> kind = Record(style, {{"style kind", ObjKind::kPadStyle}});
    ASSERT_EQ(Call("CreatePadViaStyle", KyxArgs().Bytes(36, kind).Int(54, index).Text(78, "ROUND60")), 0);
    EXPECT_EQ(Int(36, style, "style index"), index);
    // No style is called SPARE yet, so this makes a new one from ROUND60 with an index of its own.
    // The renaming and deleting below work on it, not on a style the board uses.
    ASSERT_EQ(Call("CreatePadViaStyle", KyxArgs().Bytes(36, kind).Int(54, index).Text(78, "SPARE")), 0);
    const int32_t spare = Int(36, style, "style index");
    EXPECT_NE(spare, index);

    // Renamed with blanks around the name, which it stores without them.
    std::vector<uint8_t> record = Answer(36);
    // The record is the answer of the last create call, so it already describes the spare style,
    // and only its name is changed.
    KyxPutText(record, style, "name", "  TRIMMED  ");
    EXPECT_EQ(Call("ModifyPadViaStyle", KyxArgs().Bytes(36, record)), 0);
    EXPECT_EQ(Board().GetPadStyles().FindByName("TRIMMED")->GetIndex(), spare);
    // ROUND60 already has this name in other letter case, so the renaming is refused.
    KyxPutText(record, style, "name", "round60");
    EXPECT_EQ(Call("ModifyPadViaStyle", KyxArgs().Bytes(36, record)), Kyx::kStyleRefused);

    // The order matters. Style 0 and the style in use are each refused with a code of their own;
    // the spare one is deleted, and asking for it again answers that it is not found.
    const std::pair<int32_t, int32_t> deletions[] = {{0, 32122}, {index, 32121}, {spare, 0},
                                                     {spare, 32141}};
    for (const auto& [which, code] : deletions) {
        EXPECT_EQ(Call("DeletePadViaStyle", KyxArgs().Int(54, which).Int(77, ObjKind::kPadStyle)),
                  code)
            << which;
    }
}

TEST_F(KyxBoardFamilies, PolygonShapesTakeNoMorePointsThanTheirParameterHolds) {
    Start();
    const int32_t index = PadStyle("SMD50").GetIndex();
    const KyxRecordLayout& request = PcbKyxLayout(PcbKyxRecord::IrregularPolygonShape);
    // Packs each corner as x then y, four bytes each with the lowest byte first, so a corner takes
    // 8 bytes. The value 101600, 40 mil, becomes E0 8C 01 00.
    auto pack = [](std::initializer_list<std::pair<int32_t, int32_t>> corners) {
        std::vector<uint8_t> bytes;
        for (const auto& [x, y] : corners) {
            for (int32_t value : {x, y}) {
                // Shifting the unsigned value gives the two's complement bytes of a negative
                // coordinate without shifting a negative number.
                const auto bits = static_cast<uint32_t>(value);
                for (int i = 0; i < 4; ++i) {
                    bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
                }
            }
        }
        return bytes;
    };
    const int32_t m = 40 * kMil;
    // A square of 80 mil around the origin, four corners and so 32 bytes in all.
    const std::vector<uint8_t> points = pack({{-m, -m}, {m, -m}, {m, m}, {-m, m}});
    // The count in the request and the bytes sent are chosen separately, so a test can claim more
    // points than it sends. Parameter 81 stays at 32, the size of four corners.
    auto add = [&](int32_t count, const std::vector<uint8_t>& bytes) {
        const std::vector<uint8_t> shape = Record(request, {{"layer id", 1},
                                                            {"style kind", ObjKind::kPadStyle},
                                                            {"points", count}});
        return Call("AddPadViaIrregularPolyShape",
                    KyxArgs().Int(54, index).Bytes(80, shape).Int(81, 32).Bytes(82, bytes));
    };
    // Five corners would need 40 bytes where 32 are given, so believing the count would read past
    // the parameter. Two points, below, enclose no area.
    EXPECT_EQ(add(5, points), Kyx::kStyleRefused);
    EXPECT_EQ(add(2, points), Kyx::kStyleRefused);
    // Corners wider apart than any size: refused, not wrapped round.
    const int32_t far = 2000000000;
    EXPECT_EQ(add(4, pack({{-far, -far}, {far, -far}, {far, far}, {-far, far}})),
              Kyx::kStyleRefused);
    // None of the refused requests may have left a shape behind, so layer 1 still has no polygon.
    EXPECT_EQ(Call("GetFirstPolyPadPoint", KyxArgs().Int(54, index).Int(21, 1)),
              PcbKyx::kNoPolygonShape);
    EXPECT_EQ(add(4, points), 0);

    // The polygon's points; a polygon object's restart the one walk, a line has none.
    const auto corners = Walk("GetFirstPolyPadPoint", "GetNextPolyPadPoint", 44,
                              KyxArgs().Int(54, index).Int(21, 1));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(KyxGetInt(corners[2], KyxLayout(KyxRecord::Point), "x"), 40 * kMil);
    EXPECT_EQ(KyxGetInt(corners[2], KyxLayout(KyxRecord::Point), "kind"), 901);
    auto* keepout = First<PolyKeepout>(ObjKind::kPolyKeepout);
    ASSERT_EQ(Call("GetFirstPolyPoint", KyxArgs().Int(43, keepout->GetSerial())), 0);
    ASSERT_EQ(Call("GetFirstPolyPadPoint", KyxArgs().Int(54, index).Int(21, 1)), 0);
    // This continues the walk started last, that of the pad shape, although the function's name
    // belongs to polygon objects. The second corner is (40 mil, -40 mil), hence the x checked
    // below.
    ASSERT_EQ(Call("GetNextPolyPoint"), 0);
    EXPECT_EQ(KyxGetInt(Answer(44), KyxLayout(KyxRecord::Point), "x"), 40 * kMil);
    // The polygon was added to layer 1 only, so layer 2 still has none.
    EXPECT_EQ(Call("GetFirstPolyPadPoint", KyxArgs().Int(54, index).Int(21, 2)),
              PcbKyx::kNoPolygonShape);
    EXPECT_EQ(Call("GetFirstPolyPoint", KyxArgs().Int(43, First<DrawObj>(ObjKind::kLine)->GetSerial())),
              PcbKyx::kWrongKind);
    EXPECT_EQ(Call("GetFirstPolyPoint", KyxArgs().Int(43, 0)), Kyx::kNegativeStyleIndex);
}

TEST_F(KyxBoardFamilies, RoomsGiveTheirCornersAndTheirComponentsOneByOne) {
    Start();
    const KyxRecordLayout& room = PcbKyxLayout(PcbKyxRecord::Room);
    ASSERT_EQ(Call("GetFirstRoom"), 0);
    EXPECT_EQ(Text(50, room, "name"), "ROOM1");
    const int32_t id = Int(50, room, "object id");
    EXPECT_EQ(Call("GetNextRoom"), PcbKyx::kNoMoreRooms);
    EXPECT_EQ(Walk("GetFirstRoomPoint", "GetNextRoomPoint", 52, KyxArgs().Int(51, id)).size(), 4u);
    // The walk above ran to its end, and a further next call is answered as if none had been
    // started.
    EXPECT_EQ(Call("GetNextRoomPoint"), Kyx::kNoWalk);
    EXPECT_EQ(Call("GetFirstRoomPoint", KyxArgs().Int(51, id + 100000)), PcbKyx::kNoSuchRoom);

    // A name no component is placed under answers 32141; the walk goes on past it.
    auto* placed = dynamic_cast<Room*>(topic_->FindObjectById(0, id));
    ASSERT_NE(placed, nullptr);
    // Replaces the room's list with one name that is on no component, followed by a real one, so
    // both outcomes come up in a single walk.
    placed->SetComponents({"NOPE", "U2"});
    EXPECT_EQ(Call("GetFirstIncludedRoomComponent", KyxArgs().Int(51, id)), Kyx::kNotFound);
    ASSERT_EQ(Call("GetNextIncludedRoomComponent"), 0);
    EXPECT_EQ(Text(8, PcbKyxLayout(PcbKyxRecord::Component), "reference designator"), "U2");
    EXPECT_EQ(Call("GetNextIncludedRoomComponent"), Kyx::kNoMoreItems);
    EXPECT_EQ(Walk("GetFirstRoomAttribute", "GetNextRoomAttribute", 2, KyxArgs().Int(51, id)).size(),
              1u);
}

TEST_F(KyxBoardFamilies, ABoardWithoutRoomsAnswers32166) {
    Start(false);
    // The first call reports that there are no rooms and leaves no walk behind, so the next call
    // answers that there is none to continue.
    EXPECT_EQ(Call("GetFirstRoom"), PcbKyx::kNoMoreRooms);
    EXPECT_EQ(Call("GetNextRoom"), Kyx::kNoWalk);
}

TEST_F(KyxBoardFamilies, NetItemsLeaveComponentPadsToTheirComponents) {
    Start();
    const int32_t at = 1000 * kMil;
    AddNet(300, "ITEMS");
    AddLine(at, at, at + 100 * kMil, at, 1, 300);
    AddLine(at + 100 * kMil, at, at + 100 * kMil, at + 100 * kMil, 1, 300);
    PadVia* free = AddFreePad(AppPoint(at + 100 * kMil, at + 100 * kMil), 300);
    PadVia* owned = Component("U3").Pads().front();
    // The pad leaves its old net before it joins net 300, so it is never a node of two nets at
    // once.
    ASSERT_TRUE(Nets().GetPcbNet(owned->GetNetIndex())->RemoveNode(owned));
    ASSERT_TRUE(Nets().GetPcbNet(300)->AddNode(owned));
    const auto items = Walk("GetFirstNetItem", "GetNextNetItem", 19, KyxArgs().Int(31, 300));
    // The net has four items: two lines, the free pad and the pad of U3. The last is left out
    // because it is reached through its component.
    ASSERT_EQ(items.size(), 3u);
    // Type 3 is a pad's item type, as in the table of item records. The object id then shows that
    // it is the free pad and not the component's.
    EXPECT_EQ(plat::GetLittle<int32_t>(items.back().data()), 3);
    EXPECT_EQ(KyxGetInt(std::span(items.back()).subspan(4), PcbKyxLayout(PcbKyxRecord::Pad),
                        "object id"),
              free->GetSerial());
    EXPECT_EQ(Call("GetFirstNetItem", KyxArgs().Int(31, 0)), Kyx::kBadNetId);
}

TEST_F(KyxBoardFamilies, LayerAttributesAndLayerRulesNameTheirOwnersAndShareTheirWalks) {
    Start();
    // Makes a new attribute for each call; the rule lists it is handed to keep it, so one
    // attribute must not be given to two lists.
    auto rule = [](const char* name, const char* value) {
        auto* attr = new Attr(MorvelText::kNoStyle);
        attr->SetName(name);
        attr->SetValue(value);
        return attr;
    };
    PcbLayer* top = Board().GetPcbLayerMgr()->GetPcbLayer(1);
    // Only the rule of this test: not the clearances the layer starts with.
    top->GetRules().Clear(true);
    top->GetRules().Add(rule("Color", "red"));
    // A layer's attributes are read from its rules, so the rule added above is what this walk
    // finds.
    ASSERT_EQ(Call("GetFirstLayerAttribute", KyxArgs().Int(21, 1)), 0);
    EXPECT_EQ(Int(2, KyxLayout(KyxRecord::Attribute), "layer id"), 1);
    EXPECT_EQ(Text(2, KyxLayout(KyxRecord::Attribute), "value"), "red");

    LayerRulesMgr& rules = Nets().GetNet(4)->GetLayerRules();
    ASSERT_TRUE(rules.SetRule("Top", rule("Width", "8mil")));
    ASSERT_TRUE(rules.SetRule("Bottom", rule("Width", "9mil")));
    ASSERT_EQ(Call("GetFirstNetLayerRuleLayerName", KyxArgs().Int(31, 4)), 0);
    // Which layer comes first is left open; the test only asks that the second name differs from
    // it.
    const std::string first = Text(20, PcbKyxLayout(PcbKyxRecord::Layer), "name");
    // Any of the three next functions goes on with the list.
    ASSERT_EQ(Call("GetNextClassToClassLayerRuleLayerName"), 0);
    EXPECT_NE(Text(20, PcbKyxLayout(PcbKyxRecord::Layer), "name"), first);
    // The list holds two layers, so the third call reaches its end, again through a function of
    // another family.
    EXPECT_EQ(Call("GetNextNetClassLayerRuleLayerName"), Kyx::kNoMoreItems);

    ASSERT_EQ(Call("GetFirstNetLayerRule", KyxArgs().Int(31, 4).Text(22, "Bottom")), 0);
    EXPECT_EQ(Text(2, KyxLayout(KyxRecord::Attribute), "value"), "9mil");
    // The net has rules for Top and Bottom only, and a layer name without rules gets the code for
    // a bad layer.
    EXPECT_EQ(Call("GetFirstNetLayerRule", KyxArgs().Int(31, 4).Text(22, "Inner1")),
              Kyx::kBadLayerId);
    EXPECT_EQ(Call("GetFirstNetLayerRule", KyxArgs().Int(31, 4).Text(22, "")),
              Kyx::kInternalFailure);
    // Here the layer is named but the net id is absent, which is reported as a missing parameter.
    EXPECT_EQ(Call("GetFirstNetLayerRule", KyxArgs().Text(22, "Top")), Kyx::kMissingParameter);
}

TEST_F(KyxBoardFamilies, TheStackUpWalkKeepsItsRowAndANewRowReadsItsDefaults) {
    Start();
    PcbLayerMgr& layers = *Board().GetPcbLayerMgr();
    // The first row has only a name and the second is left entirely at its defaults, which the
    // reads below expect to see. Rows count from 0, so the default one is row 1.
    layers.ReplaceStackupList({StackupEntry{.name = "Top"}, StackupEntry{}});
    const KyxRecordLayout& row = PcbKyxLayout(PcbKyxRecord::StackupRow);
    // Without a first call the next one gives row 1.
    ASSERT_EQ(Call("GetNextLayerStackup"), 0);
    EXPECT_EQ(Text(75, row, "name"), "Substrate");
    EXPECT_EQ(Text(75, row, "material"), "FR-4");
    EXPECT_EQ(Text(75, row, "thickness"), "20mil");
    EXPECT_EQ(Text(75, row, "dielectric constant"), "4.7");
    // The row moved on with the call above, and there is no row 2.
    EXPECT_EQ(Call("GetNextLayerStackup"), Kyx::kNoMoreItems);
    ASSERT_EQ(Call("GetFirstLayerStackup"), 0);
    EXPECT_EQ(Text(75, row, "name"), "Top");
    layers.ReplaceStackupList({});
    EXPECT_EQ(Call("GetFirstLayerStackup"), Kyx::kNoMoreItems);
}

TEST_F(KyxBoardFamilies, PrintJobsAreSelectedByNameInAnyCaseAndPrintedByName) {
    // Declared before the printer, whose function refers to it, so the pages are still there for
    // as long as the printer can ask for one.
    printtest::RecordedPages pages{plat::DeviceCaps{850, 1100, 100, 100}};
    Start();
    printtest::HeldPrinter printer([&] { return pages.Make(); });
    PcbPrintMgr& jobs = *Board().GetPrintMgr();
    // A second job of the name Top, in other case.
    auto* copy = new PrintItem();
    ASSERT_TRUE(jobs.FindItemNoCase("Top")->CopyTo(*copy));
    ASSERT_TRUE(copy->SetName("TOP"));
    // The copy took over the original's values, so it gets a free index of its own before it joins
    // the list.
    copy->SetIndex(static_cast<int16_t>(jobs.FindFreeIndex()));
    ASSERT_TRUE(jobs.Add(copy));
    // Every job starts unselected, so a flag found set later comes from the call under test.
    for (PrintItem* job : jobs.Items()) {
        job->SetFlag(PrintItem::kSelected, false);
    }
    PrintItem* top = jobs.FindItemNoCase("Top");
    ASSERT_EQ(Call("SelectPrintJob", KyxArgs().Text(48, "tOp")), 0);
    EXPECT_TRUE(top->GetFlag(PrintItem::kSelected));
    // Both jobs match the name without regard to case, but only the first one found is selected.
    EXPECT_FALSE(copy->GetFlag(PrintItem::kSelected));
    EXPECT_EQ(Call("SelectPrintJob", KyxArgs().Text(48, "none")), PcbKyx::kNoSuchPrintJob);

    // Printing by name must not disturb the user's selection, so the flags are noted here and
    // compared after the output.
    std::vector<bool> before;
    for (PrintItem* job : jobs.Items()) {
        before.push_back(job->GetFlag(PrintItem::kSelected));
    }
    ASSERT_EQ(Call("OutputPrintJobByName", KyxArgs().Text(48, "top")), 0);
    // Two pages are ended, because printing takes both Top and its copy TOP, unlike selecting,
    // which stops at the first.
    EXPECT_EQ(pages.Count("EndPage"), 2u);
    std::vector<bool> after;
    // The flags are read back through the interface this time, in the order of the jobs, so the
    // two lists can be compared directly.
    for (const auto& record : Walk("GetFirstPrintJob", "GetNextPrintJob", 47)) {
        after.push_back(KyxGetInt(record, PcbKyxLayout(PcbKyxRecord::PrintJob), "selected") != 0);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(Call("OutputPrintJobByName", KyxArgs().Text(48, "")), PcbKyx::kNoSuchPrintJob);

    // The job is found by its name in any case. Values other than 0 and 1 are brought down to a
    // flag: 5 and 0x101 both read back as 1.
    const std::vector<uint8_t> modify = Record(PcbKyxLayout(PcbKyxRecord::PrintJob),
                                               {{"selected", 5}, {"first option", 0x101}}, "name",
                                               "bottom");
    ASSERT_EQ(Call("ModifyPrintJob", KyxArgs().Bytes(47, modify)), 0);
    EXPECT_EQ(Int(47, PcbKyxLayout(PcbKyxRecord::PrintJob), "selected"), 1);
    EXPECT_EQ(Int(47, PcbKyxLayout(PcbKyxRecord::PrintJob), "first option"), 1);
    EXPECT_EQ(Call("SelectAllPrintJobs"), 0);
    EXPECT_TRUE(copy->GetFlag(PrintItem::kSelected));
}

// Hears what the cross-probing topic would.
class RecordingTopic : public HighlightTopicObj {
public:
    bool ObjectHighlighted(DrawObj*, uint8_t) override {
        ++heard;
        return true;
    }
    bool NetHighlighted(Net*, uint8_t) override {
        ++heard;
        return true;
    }
    bool AllUnhighlighted() override {
        ++heard;
        return true;
    }
    // All three notifications share this count, so a zero means that none of them came.
    int heard = 0;
};

TEST_F(KyxBoardFamilies, BoardObjectsAreHighlightedOnlyByTheFunctionsOfTheirKind) {
    Start();
    RecordingTopic topic;
    // The previous topic is kept and put back at the end, because this one is a local object that
    // must not stay registered after the test.
    HighlightTopicObj* previous = SetHighlightTopic(&topic);
    const KyxRecordLayout& pad = PcbKyxLayout(PcbKyxRecord::Pad);
    PadVia* free = First<PadVia>(ObjKind::kPad);
    const std::vector<uint8_t> record = Record(pad, {{"object id", free->GetSerial()}});
    // Cleared first, so that the flag checked below can only come from the highlight call.
    Board().SetModifiedFlag(false);
    EXPECT_EQ(Call("HighlightPad", KyxArgs().Bytes(34, record).Int(18, 21)),
              Kyx::kBadHighlightColour);
    // The refused colour 21 leaves the pad unhighlighted, yet the call has already marked the
    // board as modified.
    EXPECT_TRUE(Board().IsModified());
    EXPECT_EQ(free->GetHighlight(), 0);
    ASSERT_EQ(Call("HighlightPad", KyxArgs().Bytes(34, record).Int(18, 12)), 0);
    EXPECT_EQ(KyxGetInt(Answer(34), pad, "highlight colour"), 12);
    // Checks the colour at its fixed place in the record as well, since a client may read the
    // bytes by offset and not by field name.
    EXPECT_EQ(plat::GetLittle<int32_t>(Answer(34).data() + 128), 12);
    ASSERT_EQ(Call("UnHighlightPad", KyxArgs().Bytes(34, record)), 0);
    EXPECT_EQ(free->GetHighlight(), 0);

    // A via named in a pad record is refused before it is highlighted.
    PadVia* via = First<PadVia>(ObjKind::kVia);
    EXPECT_EQ(Call("HighlightPad",
                   KyxArgs().Bytes(34, Record(pad, {{"object id", via->GetSerial()}})).Int(18, 3)),
              PcbKyx::kWrongKind);
    EXPECT_EQ(via->GetHighlight(), 0);

    // Diagrams: kind 3 is a design view, kind 1 a stack-up diagram, which this one is not.
    auto* view = First<DesignView>(ObjKind::kDesignView);
    const KyxRecordLayout& diagram = PcbKyxLayout(PcbKyxRecord::Diagram);
    ASSERT_EQ(Call("HighlightDiagram",
                   KyxArgs()
                       .Bytes(12, Record(diagram, {{"object id", view->GetSerial()}, {"diagram kind", 3}}))
                       .Int(18, 4)),
              0);
    EXPECT_EQ(KyxGetInt(Answer(12), diagram, "diagram kind"), 3);
    EXPECT_EQ(view->GetHighlight(), 4);
    // The object exists, but the record calls it a diagram of kind 1. The call is refused and the
    // view keeps colour 4 from the call before.
    EXPECT_EQ(Call("UnHighlightDiagram",
                   KyxArgs().Bytes(12, Record(diagram, {{"object id", view->GetSerial()},
                                                        {"diagram kind", 1}}))),
              PcbKyx::kWrongKind);
    EXPECT_EQ(view->GetHighlight(), 4);
    EXPECT_EQ(Call("UnHighlightDiagram",
                   KyxArgs().Bytes(12, Record(diagram, {{"object id", -5}, {"diagram kind", 3}}))),
              Kyx::kNotFound);

    Pattern& u4 = Component("U4");
    ASSERT_EQ(Call("HighlightComponent",
                   KyxArgs()
                       .Bytes(8, Record(PcbKyxLayout(PcbKyxRecord::Component),
                                        {{"object id", u4.GetSerial()}}))
                       .Int(18, 6)),
              0);
    EXPECT_EQ(u4.GetHighlightColor(0), 6);
    auto* room = First<Room>(ObjKind::kPcbRoom);
    const KyxRecordLayout& roomLayout = PcbKyxLayout(PcbKyxRecord::Room);
    ASSERT_EQ(Call("HighlightRoom",
                   KyxArgs().Bytes(50, Record(roomLayout, {{"object id", room->GetSerial()}})).Int(18, 8)),
              0);
    EXPECT_EQ(KyxGetInt(Answer(50), roomLayout, "highlight colour"), 8);
    // No colour is sent here either, so the answer shows that the room is looked up before the
    // colour is read.
    EXPECT_EQ(Call("HighlightRoom", KyxArgs().Bytes(50, Record(roomLayout, {{"object id", 3}}))),
              PcbKyx::kNoSuchRoom);
    // None of the highlight calls in this test, accepted or refused, notified the topic.
    EXPECT_EQ(topic.heard, 0);
    SetHighlightTopic(previous);
}

}  // namespace
}  // namespace test
