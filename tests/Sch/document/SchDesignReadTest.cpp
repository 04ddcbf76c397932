// Reading binary schematics: what a design writes comes back sheet by sheet, refused headers and
// sections out of order fail, the optional sections are read by their codes, files of older
// versions are brought up to date, and the objects section drops what cannot be placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchPort.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "etc/CmpPin.h"
#include "tests/Sch/document/SchFileWriter.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::SchSheetBuilder;

// A point in mils from a corner 1000 mil inside the sheet.
AppPoint InsideMil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x + 1000, y + 1000); }

// A new schematic: with sheets 1 and 2 to build a file from, or bare to read one into.
class Schematic {
public:
    // The design s already exists when this body runs, since members are built first. The
    // attribute registry is reached through free functions and so is shared by the whole process;
    // it is emptied and filled again here so that nothing from an earlier schematic stays in it. A
    // new design already has sheet 1, so the check for a missing index keeps that sheet and in
    // practice adds sheet 2.
    explicit Schematic(bool withSheets = true) {
        ClearAttributeRegistry();
        InitAttributeRegistry();
        for (int16_t n : {int16_t{1}, int16_t{2}}) {
            if (withSheets && SchNetMgr::SheetIndex(n) == nullptr) {
                s.Sheets().AddSheet(test::NewSheet(n, ("S" + std::to_string(n)).c_str(), *s.design));
            }
        }
        // Both counters are static and outlive a design. Setting them back makes default net and
        // bus names start from the same point in each schematic, whichever tests ran earlier.
        NetMgr::ResetDefaultNameCounter();
        SchNetMgr::ResetBusNameCounter();
    }
    // The body of a destructor runs before the members are destroyed, so the registry is cleared
    // while the design is still alive. Because the registry is shared, the tests close the source
    // schematic in an inner block before they make the one that reads.
    ~Schematic() { ClearAttributeRegistry(); }
    SchDesign& D() { return *s.design; }
    SchNetMgr& Nets() { return *s.design->GetSchNetMgr(); }
    bool Write(const test::TempPath& path, const schtest::FileOptions& o = {}) {
        return schtest::WriteSchematic(D(), path.str(), o);
    }
    int32_t Read(const test::TempPath& path) { return D().ReadBinaryDesign(path.c_str()); }

    // (sheet, kind) -> count over every sheet's index.
    std::map<std::pair<int, int>, int> Census() {
        // Counts the spatial tree and the side list of a sheet's index together, as an object may
        // be held in either. Sheets without an index are passed over, and a kind with no objects
        // gets no entry, so two equal maps mean that nothing was lost, added or moved to another
        // sheet.
        std::map<std::pair<int, int>, int> counts;
        for (Layer* sheet : D().GetSheetMgr()->GetLayers()) {
            const Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
            if (index == nullptr) {
                continue;
            }
            auto count = [&](DrawObj* obj) { ++counts[{sheet->GetNumber(), obj->GetKind()}]; };
            index->GetTree().ForEachObject(count);
            for (DrawObj* obj : index->GetSideList()) {
                count(obj);
            }
        }
        return counts;
    }
    // The cast is unchecked, so kind must be the one that belongs to T. Results come sheet by
    // sheet, tree before side list, which is no drawing order; a caller that compares several must
    // sort them. The pointers stay owned by the design and die with it.
    template <class T>
    std::vector<T*> All(int32_t kind) {
        std::vector<T*> found;
        for (Layer* sheet : D().GetSheetMgr()->GetLayers()) {
            const Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
            if (index == nullptr) {
                continue;
            }
            auto take = [&](DrawObj* obj) {
                if (obj->GetKind() == kind) {
                    found.push_back(static_cast<T*>(obj));
                }
            };
            index->GetTree().ForEachObject(take);
            for (DrawObj* obj : index->GetSideList()) {
                take(obj);
            }
        }
        return found;
    }
    // Starts at index 1, so whatever sits at 0 is left out, and skips empty slots. Names come in
    // index order, which means that comparing two lists also checks the order of the nets, though
    // not the gaps between them.
    std::vector<std::string> NetNames() {
        std::vector<std::string> names;
        for (int32_t i = 1; i < Nets().GetCount(); ++i) {
            if (SchNet* net = Nets().GetSchNet(i)) {
                names.push_back(net->GetNameString());
            }
        }
        return names;
    }

    test::NewSchematic s;
    SchSheetBuilder b;
};

// R1 and a wire on sheet 1 joined to a port of their net, a power symbol and a bus with an
// entry on sheet 2.
void BuildCircuit(Schematic& src) {
    // The ASSERT macros need a function that returns void, which is why this one reports nothing
    // to its caller. A failure in here leaves this function alone, and the calling test carries
    // on.
    Symbol* r1 = src.b.Resistor("R1", InsideMil(0, 0));
    ASSERT_NE(r1, nullptr);
    // The wire starts exactly on the end of pin 2, which is what joins the pin to the wire's net,
    // and runs 500 mil to the right. The port then takes the net index from the finished wire and
    // sits at its far end, so wire, pin and port share one net.
    const AppPoint end = SchSheetBuilder::End(r1, 2);
    Wire* wire = src.b.WireFrom(end, AppPoint(end.x + 500 * SchSheetBuilder::kMil, end.y));
    ASSERT_NE(wire, nullptr);
    ASSERT_NE(src.b.Port(wire->GetNetIndex(), 1, wire->EndPoint()), nullptr);
    // The builder keeps a current sheet, so this call decides where the power symbol and the bus
    // below are placed. Moving it up would put the wire and its port on the wrong sheet.
    src.b.SetSheet(2);
    ASSERT_NE(src.b.Power("VCC", InsideMil(0, 2000)), nullptr);
    const int32_t bus = SchSheetBuilder::NetId("D0");
    (void)bus;
    ASSERT_NE(src.b.Bus(InsideMil(1000, 1000), InsideMil(1000, 3000)), nullptr);
}

// The source is kept as counts and name strings rather than pointers, because it is destroyed at
// the end of the inner block before the second schematic is made. The comparison therefore rests
// on the file alone.
TEST(SchDesignReadTest, AWrittenDesignReadsBackSheetBySheet) {
    test::TempPath path(".sch");
    std::map<std::pair<int, int>, int> written;
    std::vector<std::string> nets;
    {
        Schematic src;
        BuildCircuit(src);
        written = src.Census();
        nets = src.NetNames();
        ASSERT_TRUE(src.Write(path));
    }
    Schematic dst(false);
    test::ScriptedMessageBoxes boxes;
    ASSERT_EQ(dst.Read(path), SchDesign::kReadLoaded);
    EXPECT_EQ(dst.Census(), written);
    EXPECT_EQ(dst.NetNames(), nets);
    // BuildCircuit places two parts, the resistor R1 and the power symbol VCC.
    EXPECT_EQ(dst.Nets().CountComponents(), 2);
    EXPECT_EQ(boxes.Count(), 0U);
    // The port is named after its net, and R1's pin 2 is a member of the wire's net.
    const std::vector<SchPort*> ports = dst.All<SchPort>(ObjKind::kPort);
    ASSERT_EQ(ports.size(), 1U);
    SchNet* net = dst.Nets().GetSchNet(ports[0]->GetNetIndex());
    ASSERT_NE(net, nullptr);
    ASSERT_NE(ports[0]->NameText(), nullptr);
    ASSERT_NE(ports[0]->NameText()->GetTextPtr(), nullptr);
    EXPECT_EQ(std::string(ports[0]->NameText()->GetTextPtr()), net->GetNameString());
    const std::vector<Symbol*> symbols = dst.All<Symbol>(ObjKind::kSymbol);
    int32_t pinsInNet = 0;
    // Members of a net form a chain from its head through GetNextInNet. The chain also holds
    // objects of other kinds, so pins are picked out by kind. Pin 2 touches the wire and pin 1 is
    // left open, which makes the expected count one.
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        pinsInNet += m->GetKind() == ObjKind::kPin ? 1 : 0;
    }
    EXPECT_EQ(pinsInNet, 1);
}

TEST(SchDesignReadTest, AClassNamingNetsReadsBackWithItsMembersAndLayerRules) {
    test::TempPath path(".sch");
    std::string member;
    {
        Schematic src;
        BuildCircuit(src);
        const std::vector<std::string> names = src.NetNames();
        ASSERT_FALSE(names.empty());
        const Net* net = src.Nets().FindNet(names.back().c_str());
        ASSERT_NE(net, nullptr);
        // The name is copied because the net goes away with the source schematic. After the read
        // the class member is compared by this name and not by its index.
        member = net->GetNameString();
        auto power = std::make_unique<NetClass>(int16_t{1});
        ASSERT_TRUE(power->SetName("POWER"));
        // Ownership is given up after Add has succeeded. If the assertion returns early, the
        // unique_ptr still holds the class and frees it; releasing first would leak it in that
        // case.
        ASSERT_TRUE(src.D().netClassMgr->Add(power.get()));
        NetClass* added = power.release();
        ASSERT_TRUE(added->AddNet(net->GetIndex()));
        LayerRulesMgr* rules = GetNetClassHooks().MakeLayerRules(added);
        ASSERT_NE(rules, nullptr);
        auto* width = new Attr(0);
        width->AssignName("Width");
        width->SetValue("12");
        ASSERT_TRUE(rules->SetRule("Top", width));
        schtest::FileOptions options;
        // The class section is optional in the written file. Without its code in the tail the
        // class would exist in the source design but have no section to be read from.
        options.tail = {schtest::kNetClasses};
        ASSERT_TRUE(src.Write(path, options));
    }
    Schematic dst(false);
    ASSERT_EQ(dst.Read(path), SchDesign::kReadLoaded);
    NetClass* power = dst.D().netClassMgr->FindClass("POWER");
    ASSERT_NE(power, nullptr);
    ASSERT_EQ(power->GetNets().size(), 1U);
    // A class lists its nets by index, and a net stores the index of its class. Both directions
    // are checked, since a read that restored one of them would leave the two disagreeing.
    const Net* net = dst.Nets().GetNet(power->GetNets()[0]);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->GetNameString(), member);
    EXPECT_EQ(net->GetClassIndex(), power->GetIndex());
    const LayerRulesMgr* rules = GetNetClassHooks().GetLayerRules(power);
    ASSERT_NE(rules, nullptr);
    // The rule was set for "Top" and is looked up as "TOP", so this also checks that layer names
    // are matched without regard to case.
    EXPECT_NE(rules->FindLayer("TOP"), nullptr);
}

TEST(SchDesignReadTest, RefusedHeadersAndSectionsOutOfOrderFail) {
    test::TempPath path(".sch");
    struct Case {
        const char* what;
        schtest::FileOptions options;
    };
    // Every case changes a single setting of an otherwise default file, so a failed read can be
    // put down to that setting. In the last one the reports come before the net classes, the
    // reverse of the order in which the next test reads both.
    std::vector<Case> cases(6);
    cases[0] = {"file type 100", {}};
    cases[0].options.fileType = 100;
    cases[1] = {"format version 6", {}};
    cases[1].options.formatVersion = 6;
    cases[2] = {"version text that is no number", {}};
    cases[2].options.version = "abc";
    cases[3] = {"version 0", {}};
    cases[3].options.version = "0";
    cases[4] = {"bus nets before nets", {}};
    cases[4].options.busNetsBeforeNets = true;
    cases[5] = {"optional sections out of order", {}};
    cases[5].options.tail = {schtest::kReports, schtest::kNetClasses};
    for (const Case& c : cases) {
        {
            Schematic src;
            BuildCircuit(src);
            // Writing has to succeed even for these files. That shows the refusal comes from the
            // reader and not from a file that was never finished.
            ASSERT_TRUE(src.Write(path, c.options)) << c.what;
        }
        Schematic dst(false);
        EXPECT_EQ(dst.Read(path), SchDesign::kReadFailed) << c.what;
    }
}

TEST(SchDesignReadTest, OptionalSectionsAreReadByTheirCodesWhicheverArePresent) {
    using schtest::kClassToClass;
    using schtest::kNetClasses;
    using schtest::kPointSizes;
    using schtest::kReports;
    using schtest::kVariants;
    // The tail lists the codes of the sections to write, in file order. The flags say what must be
    // seen afterwards: classRead goes with kNetClasses, and sizesRead with kPointSizes, whatever
    // else stands before or after them.
    struct Case {
        std::vector<int16_t> tail;
        bool classRead;
        bool sizesRead;
    };
    const Case cases[] = {
        {{}, false, false},
        {{kNetClasses}, true, false},
        {{kNetClasses, kClassToClass}, true, false},
        {{kNetClasses, kClassToClass, kReports, kPointSizes, kVariants}, true, true},
        // Without 1300 the later pieces keep their own places.
        {{kReports, kPointSizes, kVariants}, false, true},
        {{kPointSizes}, false, true},
    };
    test::TempPath path(".sch");
    for (const Case& c : cases) {
        schtest::FileOptions options;
        options.tail = c.tail;
        // Six different values, so that two sizes swapped on reading would show. They follow the
        // order of the fields gathered below: reference point, info point and junction for the
        // screen, then the same three for printing.
        const int32_t sizes[6] = {11, 22, 33, 44, 55, 66};
        std::copy(std::begin(sizes), std::end(sizes), options.pointSizes);
        {
            Schematic src;
            BuildCircuit(src);
            ASSERT_TRUE(src.Write(path, options));
        }
        Schematic dst(false);
        const size_t pieces = c.tail.size();
        ASSERT_EQ(dst.Read(path), SchDesign::kReadLoaded) << pieces;
        // Nothing in this test creates a class called FAST, so finding it means that it came out
        // of the file's class section. Where that section is absent, the class must be absent too.
        EXPECT_EQ(dst.D().netClassMgr->FindByName("FAST") != nullptr, c.classRead) << pieces;
        const int32_t expected[6] = {11, 22, 33, 44, 55, 66};
        const int32_t read[6] = {dst.D().refPointSize,      dst.D().infoPointSize,
                                 dst.D().junctionSize,      dst.D().refPointPrintSize,
                                 dst.D().infoPointPrintSize, dst.D().junctionPrintSize};
        for (int i = 0; i < 6; ++i) {
            // Compares two truth values, which makes the check work both ways. With the section
            // present all six sizes must match the file, and without it none of the six may.
            EXPECT_EQ(read[i] == expected[i], c.sizesRead) << pieces << " size " << i;
        }
    }
}

TEST(SchDesignReadTest, PointSizesOfZeroOrLessKeepTheDefaults) {
    test::TempPath path(".sch");
    schtest::FileOptions options;
    options.tail = {schtest::kPointSizes};
    // Each size is judged by itself. Here 777 in third place is taken as the junction size, while
    // the 0 in first place and the -50 in last leave the reference point size and the junction
    // print size at their defaults, the latter being 50800.
    const int32_t sizes[6] = {0, -1, 777, 0, 0, -50};
    std::copy(std::begin(sizes), std::end(sizes), options.pointSizes);
    int32_t defaults = 0;
    {
        Schematic src;
        // A new design holds the default size, and the sizes in the file come from the options.
        // The value noted here is therefore what the reading design must still have afterwards.
        defaults = src.D().refPointSize;
        ASSERT_TRUE(src.Write(path, options));
    }
    Schematic dst(false);
    ASSERT_EQ(dst.Read(path), SchDesign::kReadLoaded);
    EXPECT_EQ(dst.D().refPointSize, defaults);
    EXPECT_EQ(dst.D().junctionSize, 777);
    EXPECT_EQ(dst.D().junctionPrintSize, 50800);
}

// Sheet 1 as files of older versions held it: no port name style (a user style at 4) and no
// TrueType style; R1 with a pin designator text the component no longer has and an attribute
// only its component carries; a text in style 3 and one in style 4.
void BuildOlderFile(Schematic& src, bool withStyle3 = true) {
    StyleMgr& styles = src.D().GetTextStyles();
    // A new design has the port name style at 4 and the TrueType style at 5. RemoveAt hands the
    // style over to the caller, hence the delete. Slot 4 has to be empty before the user style
    // with that index is added below.
    for (uint16_t index : {uint16_t{5}, uint16_t{4}}) {
        delete styles.RemoveAt(index);
    }
    if (!withStyle3) {
        delete styles.RemoveAt(3);
    }
    auto user = std::make_unique<TextStyle>(int16_t{4});
    ASSERT_TRUE(user->Set("USER", "User style", nullptr, nullptr, false, false));
    // The qualified name selects SetMgr's Add, whatever StyleMgr itself declares under that name.
    // As with any Add here, the unique_ptr lets go once the manager has accepted the style.
    ASSERT_TRUE(styles.SetMgr::Add(user.get()));
    user.release();
    Symbol* r1 = src.b.Resistor("R1", InsideMil(0, 0));
    ASSERT_NE(r1, nullptr);
    // Changes the text on the drawn symbol and leaves the component's own pin as it was. After a
    // read, "1" means that the text was refreshed from the component, and "X" that the file's text
    // was kept.
    r1->Pins()[0]->DesignatorText().SetText("X");
    CmpInst* component = src.Nets().FindComponentByName("R1");
    auto* maker = new Attr();
    maker->SetName("MAKER");
    maker->SetValue("ACME");
    ASSERT_TRUE(component->AddAttr(maker));
    // MAKER must remain on the component and not on the symbol. Only then does finding it on the
    // symbol after a read prove that it was fetched from the component.
    delete r1->RemoveAttributeByName("MAKER");
    // One text on each side of the place where the port name style is inserted: style 3 lies below
    // it and must keep its index, style 4 lies on it and must move.
    for (int32_t style : {3, 4}) {
        auto* text = new MorvelText(style);
        text->SetText(("style " + std::to_string(style)).c_str());
        text->SetLocation(InsideMil(0, 500 * style));
        text->SetLayer(1);
        text->UpdateBounds();
        ASSERT_TRUE(src.Nets().InsertObject(text));
    }
}

// Gives an empty string for an index with no style, so that a missing style shows up as a failed
// comparison and not as a null access.
std::string StyleName(Schematic& s, uint16_t index) {
    SetObj* style = s.D().GetTextStyles().GetByIndex(index);
    return style != nullptr ? style->GetNameString() : "";
}

TEST(SchDesignReadTest, OlderVersionsAreBroughtUpToDateAsTheyAreRead) {
    struct Case {
        const char* version;
        bool portStyle;
        bool trueType;
        bool attributesResolved;
        bool pinTextsRefreshed;
    };
    // The versions come in pairs around the points where a step stops applying. The port style is
    // added for 2.9 but not for 2.91, attributes are resolved up to 11.8 but not at 11.81, the
    // TrueType style is added up to 11.82 but not at 11.83, and pin texts are refreshed up to 12.9
    // but not at 13.0. Versions compare as decimal numbers, so 2.91 is later than 2.9 and 11.81
    // lies just after 11.8.
    const Case cases[] = {
        {"2.9", true, true, true, true},      {"2.91", false, true, true, true},
        {"11.8", false, true, true, true},    {"11.81", false, true, false, true},
        {"11.82", false, true, false, true},  {"11.83", false, false, false, true},
        {"12.9", false, false, false, true},  {"13.0", false, false, false, false},
    };
    test::TempPath path(".sch");
    for (const Case& c : cases) {
        schtest::FileOptions options;
        options.version = c.version;
        {
            Schematic src;
            BuildOlderFile(src);
            ASSERT_TRUE(src.Write(path, options));
        }
        Schematic dst(false);
        ASSERT_EQ(dst.Read(path), SchDesign::kReadLoaded) << c.version;
        // User styles move up by one to make room for the port name style, and the texts with
        // them; the attribute styles below stay.
        EXPECT_EQ(StyleName(dst, 4), c.portStyle ? "(PortStyle)" : "USER") << c.version;
        EXPECT_EQ(StyleName(dst, 5) == "USER", c.portStyle) << c.version;
        std::vector<int32_t> textStyles;
        for (MorvelText* text : dst.All<MorvelText>(ObjKind::kText)) {
            textStyles.push_back(text->GetStyleIndex());
        }
        // The order in which the index yields the two texts is not fixed by the test, so their
        // style numbers are sorted first. For version 2.9 the pair is 3 and 5, because the text in
        // style 4 followed its style; for the later versions it stays 3 and 4.
        std::sort(textStyles.begin(), textStyles.end());
        EXPECT_EQ(textStyles, (std::vector<int32_t>{3, c.portStyle ? 5 : 4})) << c.version;
        const std::string trueType = LoadResString(2371);
        EXPECT_EQ(dst.D().GetTextStyles().FindByNameNoCase(trueType.c_str()) != nullptr,
                  c.trueType)
            << c.version;
        const std::vector<Symbol*> symbols = dst.All<Symbol>(ObjKind::kSymbol);
        ASSERT_EQ(symbols.size(), 1U) << c.version;
        EXPECT_EQ(symbols[0]->FindAttributeByName("MAKER") != nullptr, c.attributesResolved)
            << c.version;
        const char* designator = symbols[0]->Pins()[0]->DesignatorText().GetTextPtr();
        EXPECT_EQ(std::string(designator != nullptr ? designator : ""),
                  c.pinTextsRefreshed ? "1" : "X")
            << c.version;
    }
}

TEST(SchDesignReadTest, AnOlderFileWithoutTheStyleThePortStyleCopiesFails) {
    test::TempPath path(".sch");
    schtest::FileOptions options;
    // Of the versions in the table above, 2.9 is the one that gets the port name style. A later
    // version would skip that step and never notice that style 3 is missing.
    options.version = "2.9";
    {
        Schematic src;
        BuildOlderFile(src, false);
        ASSERT_TRUE(src.Write(path, options));
    }
    Schematic dst(false);
    // Has to exist before the read, because the missing style raises an internal error on top of
    // the failed result, and the last line looks for it here.
    test::AssertRecorder asserts;
    EXPECT_EQ(dst.Read(path), SchDesign::kReadFailed);
    EXPECT_TRUE(asserts.Raised("Sch/SchDesign"));
}

TEST(SchDesignReadTest, DegenerateDrawingsAreDroppedAndOldTitleBlocksBecomeTheTitleSheet) {
    test::TempPath path(".sch");
    // An arc of radius 0 is an internal error of the arc itself wherever it is made.
    test::AssertRecorder arcAsserts;
    schtest::FileOptions options;
    // The writer calls this while the file is open, so the objects can be locals that are written
    // and then dropped. The chain of && stops at the first failure and passes it on as a failed
    // write.
    options.moreObjects = [](FileObj& s) {
        Line dot(1, 0);
        // Both ends are the same point, 2540000 units or 1000 mil from each edge at 2540 units to
        // the mil, so the line has no length.
        dot.SetCoords(2540000, 2540000, 2540000, 2540000, 1, 0);
        dot.SetLayer(1);
        MorvelArc point(1);
        point.SetCentre(AppPoint(2540000, 2540000));
        point.SetRadius(0);
        point.SetLayer(1);
        // An old title block is an ordinary symbol that lies on sheet 0. Its attribute, named by
        // string resource 2800, carries the file name that the design must report as its title
        // sheet file.
        Symbol block(0);
        block.SetLayer(0);
        auto* frame = new Line(1, 0);
        frame->SetCoords(0, 0, 2540000, 0, 1, 0);
        auto* marker = new Attr();
        marker->SetName(LoadResString(2800).c_str());
        marker->SetValue("FRAME.SCH");
        return block.AddGraphic(frame) && block.AddAttribute(marker) && dot.Write(&s) &&
               point.Write(&s) && block.Write(&s);
    };
    {
        Schematic src;
        BuildCircuit(src);
        ASSERT_TRUE(src.Write(path, options));
    }
    Schematic dst(false);
    ASSERT_EQ(dst.Read(path), SchDesign::kReadLoaded);
    // The circuit draws no loose lines or arcs of its own, so an empty result means that the two
    // degenerate ones were left out while the rest of the file still loaded.
    EXPECT_TRUE(dst.All<Line>(ObjKind::kLine).empty());
    EXPECT_TRUE(dst.All<MorvelArc>(ObjKind::kArc).empty());
    ASSERT_NE(dst.D().GetTitleSheet(), nullptr);
    EXPECT_EQ(dst.D().GetTitleSheetFileName(), "FRAME.SCH");
    ASSERT_NE(dst.D().GetTitleSheetGraphics(), nullptr);
    // Two members, matching the frame line and the marker attribute that were put into the block.
    EXPECT_EQ(dst.D().GetTitleSheetGraphics()->GetMembers().size(), 2U);
    // The block must have been turned into the title sheet and not also kept as a symbol, so no
    // symbol may be left on layer 0.
    for (Symbol* symbol : dst.All<Symbol>(ObjKind::kSymbol)) {
        EXPECT_NE(symbol->GetLayer(), 0);
    }
}

TEST(SchDesignReadTest, ASymbolOfAMissingComponentOrAPinOfAMissingNetFailsTheRead) {
    test::TempPath path(".sch");
    for (bool missingComponent : {true, false}) {
        // Declared outside the inner block because the lambda holds it by reference. The lambda is
        // made while the pointer is still empty, and the symbol is filled in before Write calls
        // it.
        std::unique_ptr<Symbol> stray;
        schtest::FileOptions options;
        options.moreObjects = [&](FileObj& s) { return stray->Write(&s); };
        {
            Schematic src;
            BuildCircuit(src);
            if (missingComponent) {
                // No component has index 99 in this circuit, so the symbol points at nothing when
                // it is read back.
                stray = std::make_unique<Symbol>(99);
                stray->SetLayer(1);
                stray->SetRefDes("U99");
            } else {
                // With filing off the builder leaves the new symbol out of the sheet, so the
                // unique_ptr can own it. The pin is then given net 77, which this small circuit
                // does not have.
                src.b.SetFiling(false);
                stray.reset(src.b.Resistor("R2", InsideMil(3000, 0)));
                ASSERT_NE(stray, nullptr);
                stray->Pins()[0]->SetNetIndex(77);
            }
            ASSERT_TRUE(src.Write(path, options));
            // Frees the symbol after it has been written and while its schematic is still alive,
            // since the pointer itself outlives this block.
            stray.reset();
        }
        Schematic dst(false);
        test::AssertRecorder asserts;
        EXPECT_EQ(dst.Read(path), SchDesign::kReadFailed) << missingComponent;
    }
}

TEST(SchDesignReadTest, HiddenPowerPinsJoinTheirStoredNetsAndAMissingNetIsSkipped) {
    test::TempPath path(".sch");
    {
        Schematic src;
        Symbol* r1 = src.b.Resistor("R1", InsideMil(0, 0));
        ASSERT_NE(r1, nullptr);
        CmpInst* component = src.Nets().FindComponentByName("R1");
        const int32_t vdd = SchSheetBuilder::NetId("VDD");
        // For these pins the stored net index travels in the symbol pin number. Pin 8 names the
        // real VDD net, and pin 9 names net 99, which does not exist.
        for (auto [designator, net] : {std::pair{"8", vdd}, std::pair{"9", 99}}) {
            auto* pin = new CmpPin();
            pin->SetDesignator(designator);
            pin->SetPinName("VDD");
            pin->SetPartNumber(0);
            pin->SetSymbolPinNumber(net);
            pin->pinType = CmpInst::kPowerPinType;
            ASSERT_TRUE(component->AddPin(pin));
        }
        ASSERT_TRUE(src.Write(path));
    }
    Schematic dst(false);
    test::AssertRecorder asserts;
    ASSERT_EQ(dst.Read(path), SchDesign::kReadLoaded);
    SchNet* vdd = dst.Nets().GetSchNet(SchSheetBuilder::NetId("VDD"));
    ASSERT_NE(vdd, nullptr);
    std::vector<std::string> nodes;
    // A hidden pin has no drawing, so its place in the net is taken by a TempNode, recognised by
    // the kind kDrawObj before the cast. The node's pin name is the designator, which gives "R1.8"
    // and not the pin's own name VDD.
    for (DrawObj* m = vdd->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() == ObjKind::kDrawObj) {
            const auto* node = static_cast<TempNode*>(m);
            nodes.push_back(*node->ComponentName() + "." + *node->PinName());
        }
    }
    EXPECT_EQ(nodes, std::vector<std::string>{"R1.8"});
    // The missing net 99 is reported as an internal error, yet the read above still counts as
    // loaded. This differs from a drawn pin with a missing net, which makes the whole read fail.
    EXPECT_TRUE(asserts.Raised("Sch/SchDesign"));
}

}  // namespace
