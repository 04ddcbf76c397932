// Component instances of an older schematic database: one component for the gates of a
// multi-part definition, symbol names made unique, the made-up part of a definition without
// parts, prefixes, pins by part (common pins and conflicts), power pins, the instance's texts,
// the pattern, and the errors that end or skip an instance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/SchWrafi.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "etc/CmpPin.h"
#include "tests/Sch/fixtures/MemoryMdSource.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"

namespace {
namespace wrafi {

namespace fs = std::filesystem;

// Converts instance records held in memory into components and symbols and checks the result in
// the design and in the log. A test defines its definitions, adds instances and calls Convert(),
// which reads the instances in the order they were added. Scene holds the schematic, the importer
// and the log file for one such run. Tests that need several runs make a Scene for each. Log()
// closes the log, so it belongs after the conversion.
constexpr int32_t kMil = 2540;
// Predefined layers: one used by default, one not.
constexpr int32_t kTextLayer = 11500;
constexpr int32_t kUnusedLayer = 11494;

// The name decides the part number by its letter and not by its place in the list: A is 1, B is 2,
// and C is 3 even when the definition has no B.
struct PartSpec {
    std::string name;
    // Goes by place: the first designator belongs to pin P1 of the definition, the second to P2,
    // and so on. Two parts thus share pin names but differ in designators.
    std::vector<std::string> designators;
};

// A definition of pins named P1.. (of equivalence 1) and the parts given, with a pin position 100
// mil apart per symbol pin when positions are asked for.
std::unique_ptr<HashedWraf_COMP_DEF> Definition(const std::string& name, size_t pins,
                                                const std::vector<PartSpec>& parts,
                                                bool positions = true) {
    auto definition = std::make_unique<HashedWraf_COMP_DEF>();
    definition->name = name;
    definition->pinDef = std::make_unique<Wraf_PIN_DEF>();
    for (size_t i = 0; i < pins; ++i) {
        auto pin = std::make_unique<Wraf_P>();
        pin->name = "P" + std::to_string(i + 1);
        pin->type = std::make_unique<Wraf_Pt>();
        pin->lq = std::make_unique<Wraf_Lq>();
        // Comes back as the pinEquivalence of the component's pins.
        pin->lq->value = 1;
        definition->pinDef->pins.emplace_back(std::move(pin));
    }
    // With no parts and no positions the definition has no package at all, which is the barest
    // form the import has to cope with.
    if (!parts.empty() || positions) {
        definition->package = std::make_unique<Wraf_PKG>();
        for (const PartSpec& spec : parts) {
            auto part = std::make_unique<Wraf_Sd>();
            part->name = spec.name;
            part->pinNames = spec.designators;
            definition->package->sections.emplace_back(std::move(part));
        }
        for (size_t i = 0; positions && i < pins; ++i) {
            auto at = std::make_unique<Wraf_Pnl>();
            // Steps of 10 file units are 100 mil. Pin i stands at y = 10 * i, and the gate test
            // relies on this to hit the second pin.
            at->point = {0, 10.0 * static_cast<double>(i)};
            definition->package->pinLocations.emplace_back(std::move(at));
        }
    }
    return definition;
}

// An instance record as the database hands it: the definition, the designator, an optional
// gate with its gate record at (500, 500) mil, the placement at (3000, 3000) mil (the file's
// values are tens of mils: the import's unit factor is 10) and the
// attribute items.
struct InstanceSpec {
    // The order of the parameters lets tests write an instance as a short list such as {"RES",
    // "R1", "", {...}, 1, true}. The text layer is not among them and is set afterwards.
    InstanceSpec(std::string definitionName, std::string designator, std::string gateName = "",
                 std::vector<std::pair<std::string, std::string>> items = {}, int32_t turns = 0,
                 bool mirrored = false)
        : definition(std::move(definitionName)),
          refDes(std::move(designator)),
          gate(std::move(gateName)),
          attributes(std::move(items)),
          quarterTurns(turns),
          flip(mirrored) {}

    std::string definition;
    std::string refDes;
    // Left empty, the record gets no gate assignment, and the import has to find the part by
    // itself.
    std::string gate;
    std::vector<std::pair<std::string, std::string>> attributes;
    int32_t quarterTurns = 0;
    bool flip = false;
    bool placed = true;
    int32_t textLayer = kTextLayer;
};

// Turns the short form into the record the importer reads. In it, name is the definition and
// typeName the designator. Rotation and mirror records are written only when they differ from the
// default, so a plain instance also covers their absence.
void Fill(const InstanceSpec& spec, Wraf_I& record) {
    record.name = spec.definition;
    record.typeName = spec.refDes;
    if (!spec.gate.empty()) {
        record.gates = std::make_unique<Wraf_ASG>();
        record.gates->name = spec.gate;
        record.gates->designator = std::make_unique<Wraf_Rd>();
        record.gates->designator->name = spec.refDes;
        record.gates->designator->point = {50, 50};
    }
    record.attributes = std::make_unique<Wraf_ATR>();
    if (spec.placed) {
        auto place = std::make_unique<Wraf_Pl>();
        place->point = {300, 300};
        record.attributes->settings.emplace_back(std::move(place));
    }
    if (spec.quarterTurns != 0) {
        auto turns = std::make_unique<Wraf_Ro>();
        turns->value = spec.quarterTurns;
        record.attributes->settings.emplace_back(std::move(turns));
    }
    if (spec.flip) {
        auto mirror = std::make_unique<Wraf_Mr>();
        mirror->flag = 1;
        record.attributes->settings.emplace_back(std::move(mirror));
    }
    for (const auto& [name, value] : spec.attributes) {
        auto text = std::make_unique<Wraf_At>();
        text->name = name;
        text->value = value;
        text->position = {10, 20};  // 100, 200 mil
        text->layer = spec.textLayer;
        record.attributes->attributes.emplace_back(std::move(text));
    }
}

// A new schematic with an importer over records in memory; the instances are read in the
// order they were added.
class Scene {
public:
    Scene() {
        // Several scenes can be made in one process, so the process id alone would not tell their
        // logs apart; the counter does.
        logPath_ = fs::temp_directory_path() / ("schwrafi-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(counter_++) + ".ERR");
        auto memory = std::make_unique<MemoryMdSource>();
        // Kept because the importer takes over the source two steps later. The pointer is good as
        // long as the reader lives.
        source = memory.get();
        // The name of an instance is its index in instances, so "0" is the first one added. The
        // function captures this, so a scene must stay where it was built.
        source->instance = [this](const std::string& name, Wraf_I& record) {
            Fill(instances.at(std::stoul(name)), record);
            return 0;
        };
        // The registry is set up before the importer is made and cleared only after the importer
        // is gone.
        InitAttributeRegistry();
        reader = std::make_unique<SchMdIn>(*schematic.design, std::move(memory));
        reader->environment.dbUnit = std::make_unique<Wraf_DBunit>();
        // The predefined layers, used as they are by default.
        reader->BuildLayerMap(Wraf_Lyrstr());
        // Wide enough for the messages the tests look for, which they compare as unbroken
        // sentences.
        reader->log.SetLineWidth(400);
        reader->log.Open(logPath_.string().c_str(), PagedReportWriter::kModeCreate, nullptr, true);
    }
    ~Scene() {
        // Drops the importer, and with it the open log, before the file is removed. The removal
        // takes an error code so that a failure cannot throw out of the destructor.
        reader.reset();
        ClearAttributeRegistry();
        std::error_code ignored;
        fs::remove(logPath_, ignored);
    }

    // Hands the definition over to the importer's table. Definitions and instances may be added in
    // either order, as long as both are there before Convert().
    void Define(std::unique_ptr<HashedWraf_COMP_DEF> definition) {
        reader->definitions.Insert(definition.release());
    }
    void Add(const InstanceSpec& spec) {
        // The name is the index the instance is about to get, so it must be taken before the push
        // below.
        source->instanceNames.push_back(std::to_string(instances.size()));
        instances.push_back(spec);
    }
    int32_t Convert() { return reader->ConvertInstances(); }
    // A cross-reference file of the text, read as the import reads it.
    void LoadXref(const std::string& text) {
        const fs::path path = fs::path(logPath_).replace_extension(".FIL");
        // The stream is a temporary that is closed at the end of the statement, so the file is
        // complete when it is read on the next line.
        std::ofstream(path) << text;
        reader->xrefLoaded = reader->xref.ReadFile(path.string().c_str(), nullptr);
        fs::remove(path);
        ASSERT_TRUE(reader->xrefLoaded);
    }
    // Closes the log and reads it back. In "ASSERT_EQ(Convert(), 0) << Log()" gtest evaluates the
    // message only on failure, so a passing check leaves the log open.
    std::string Log() {
        reader->log.Close(false);
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    SchNetMgr& Nets() { return *schematic.design->GetSchNetMgr(); }
    CmpInst* Component(const char* name) { return Nets().FindComponentByName(name); }

    test::NewSchematic schematic;
    MemoryMdSource* source = nullptr;
    std::unique_ptr<SchMdIn> reader;
    std::vector<InstanceSpec> instances;

private:
    static inline int counter_ = 0;
    fs::path logPath_;
};

// Lists the pins of one part in the component's order. Pins common to all parts have part number
// -1 and are left out when a part from 1 up is asked for.
std::vector<std::string> Designators(const CmpInst& component, int32_t part) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < component.GetPinCount(); ++i) {
        const CmpPin* pin = component.GetPin(i);
        if (pin->partNumber == part) {
            out.emplace_back(pin->GetDesignator());
        }
    }
    return out;
}

// Takes the scene in as a base class, so gtest makes a new schematic and importer for each test.
class SchWrafiTest : public testing::Test, public Scene {};

// Two instances carry the same designator U1 with the gates A and B. The second must join the
// component made for the first, so there is one component with two symbols, named U1:A and U1:B.
TEST_F(SchWrafiTest, TheGatesOfATwoPartDefinitionMakeOneComponentWithASymbolPerPart) {
    Define(Definition("7402", 3, {{"A", {"1", "2", "3"}}, {"B", {"4", "5", "6"}}}));
    Add({"7402", "U1", "A"});
    Add({"7402", "U1", "B"});
    ASSERT_EQ(Convert(), 0) << Log();

    CmpInst* u1 = Component("U1");
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(Nets().CountComponents(), 1);
    EXPECT_EQ(u1->GetOriginalNameString(), "7402");
    EXPECT_EQ(u1->GetPartCount(), 2);
    EXPECT_TRUE(u1->IsHomogeneous());
    EXPECT_EQ(Designators(*u1, 1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Designators(*u1, 2), (std::vector<std::string>{"4", "5", "6"}));
    char text[40] = {};
    for (int32_t part : {1, 2}) {
        u1->GetPartText(part, 0, text, sizeof text);
        EXPECT_STREQ(text, "7402") << part;
    }
    Symbol* first = Nets().FindSymbol("U1:A");
    Symbol* second = Nets().FindSymbol("U1:B");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPartNumber(), 1);
    EXPECT_EQ(second->GetPartNumber(), 2);
    EXPECT_EQ(first->GetComponentId(), u1->GetIndex());
    EXPECT_EQ(first->GetSymbolNameString(), "7402");
    EXPECT_EQ(first->GetOrigin(), AppPoint(3000 * kMil, 3000 * kMil));
    EXPECT_FALSE(u1->IsPartFlagClear(1));
    EXPECT_FALSE(u1->IsPartFlagClear(2));
}

TEST_F(SchWrafiTest, MergedSingleGateTypesBecomeThePartsOfTheTarget) {
    // 7400A and 7400B are parts 1 and 2 of the two-part target 7400.
    for (const auto& [name, index] : {std::pair{"7400A", 1}, std::pair{"7400B", 2}}) {
        SchMdMergeEntry entry;
        entry.oldName = name;
        entry.target = "7400";
        entry.partCount = 2;
        entry.index = index;
        // The old name picks the bucket the entry is looked up in, so it has to be computed from
        // the same name the entry holds.
        reader->mergeTable[static_cast<size_t>(SchMdIn::MergeBucketOf(name))].push_back(entry);
    }
    Define(Definition("7400A", 3, {{"A", {"1", "2", "3"}}}));
    Define(Definition("7400B", 3, {{"B", {"4", "5", "6"}}}));
    Add({"7400A", "U1", "A"});
    Add({"7400B", "U1", "B"});
    ASSERT_EQ(Convert(), 0) << Log();

    CmpInst* u1 = Component("U1");
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(Nets().CountComponents(), 1);
    EXPECT_EQ(u1->GetOriginalNameString(), "7400");
    // The parts come from different definitions, so the component is not homogeneous, unlike the
    // two-part 7402 above.
    EXPECT_FALSE(u1->IsHomogeneous());
    EXPECT_EQ(u1->GetPartCount(), 2);
    char text[40] = {};
    u1->GetPartText(1, 0, text, sizeof text);
    // Each part keeps the name of the definition it came from, while the component itself takes
    // the target's name.
    EXPECT_STREQ(text, "7400A");
    u1->GetPartText(2, 0, text, sizeof text);
    EXPECT_STREQ(text, "7400B");
    EXPECT_EQ(Designators(*u1, 2), (std::vector<std::string>{"4", "5", "6"}));
    // The pin's own equivalence, and the part's place in the merge group.
    EXPECT_EQ(u1->FindPin("4")->pinEquivalence, 1);
    EXPECT_EQ(u1->FindPin("4")->gateEquivalence, 2);
    ASSERT_NE(Nets().FindSymbol("U1:B"), nullptr);
    EXPECT_EQ(Nets().FindSymbol("U1:B")->GetSymbolNameString(), "7400B");
}

TEST_F(SchWrafiTest, TheGateRecordNamesTheDesignatorUpToItsSlash) {
    Define(Definition("7402", 2, {{"A", {"1", "2"}}, {"B", {"3", "4"}}}));
    InstanceSpec gated("7402", "U5", "B");
    Add(gated);
    // Has 26 letters. The component's name is cut after the 20th, T, and the log reports it.
    InstanceSpec longName("7402", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Add(longName);
    // Replaces the scene's function to change the record after the usual filling. Only U5 has a
    // gate record, so the other instance passes through unchanged.
    source->instance = [this](const std::string& name, Wraf_I& record) {
        Fill(instances.at(std::stoul(name)), record);
        if (record.gates != nullptr) {
            // Gate B's second pin is "4" in the definition; the assignment says "9" there.
            record.gates->designator->name = "U5/B";
            auto entry = std::make_unique<Wraf_Pn>();
            entry->name = "9";
            // The pin is matched by its place: (0, 10) is where Definition() put the second pin,
            // which is "4" on part B. The assignment's "9" disagrees, and this is logged without
            // ending the conversion.
            entry->point = {0, 10};
            record.gates->pins.emplace_back(std::move(entry));
        }
        return 0;
    };
    ASSERT_EQ(Convert(), 0) << Log();
    ASSERT_NE(Nets().FindSymbol("U5:B"), nullptr);
    EXPECT_EQ(Nets().FindSymbol("U5:B")->GetPartNumber(), 2);
    EXPECT_NE(Component("ABCDEFGHIJKLMNOPQRST"), nullptr);
    const std::string log = Log();
    EXPECT_NE(log.find("Gate B: the pin at the place of pin 9 has another designator"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("The name ABCDEFGHIJKLMNOPQRSTUVWXYZ is longer than 20 characters"),
              std::string::npos)
        << log;
}

// Both instances ask for the only part of R1, so the second cannot join the first as another gate.
// It becomes a component of its own, R1_1, and its symbol takes the same name.
TEST_F(SchWrafiTest, ARepeatedSymbolNameGetsAnUnderscoredDesignator) {
    Define(Definition("RES", 2, {{"A", {"1", "2"}}}));
    Add({"RES", "R1"});
    Add({"RES", "R1"});
    ASSERT_EQ(Convert(), 0) << Log();
    ASSERT_NE(Component("R1"), nullptr);
    ASSERT_NE(Component("R1_1"), nullptr);
    EXPECT_NE(Nets().FindSymbol("R1_1"), nullptr);
    const std::string log = Log();
    EXPECT_NE(log.find("The symbol name R1 is in use; the symbol is named R1_1."),
              std::string::npos)
        << log;
}

// There is no package to take designators from, so the pins are numbered 1 to 4 in their order.
// With a single part the symbol is named J1, without a part letter.
TEST_F(SchWrafiTest, ADefinitionWithoutPartsGetsPartAOfEveryPin) {
    Define(Definition("CONN", 4, {}, false));
    Add({"CONN", "J1"});
    ASSERT_EQ(Convert(), 0) << Log();
    CmpInst* j1 = Component("J1");
    ASSERT_NE(j1, nullptr);
    EXPECT_EQ(j1->GetPartCount(), 1);
    EXPECT_EQ(Designators(*j1, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_NE(Nets().FindSymbol("J1"), nullptr);
}

TEST_F(SchWrafiTest, ThePrefixIsTheDesignatorBeforeItsFirstDigitOrTheGivenOne) {
    struct Case {
        const char* refDes;
        const char* given;
        const char* prefix;
    };
    // Prefixes are cut to four characters, whichever way they come. ABCDEF1 gives ABCDEF up to its
    // digit and then ABCD, and the attribute's TRANSISTOR gives TRAN. For Q7 the attribute wins
    // over the Q of the designator. Its name is given in lower case.
    for (const Case& c : {Case{"RN12", nullptr, "RN"}, Case{"ABCDEF1", nullptr, "ABCD"},
                          Case{"Q7", "TRANSISTOR", "TRAN"}}) {
        InstanceSpec spec{"RES", c.refDes};
        if (c.given != nullptr) {
            spec.attributes.push_back({"prefix", c.given});
        }
        Add(spec);
    }
    // Comes after the instances on purpose or not, the order makes no difference: definitions are
    // looked up during Convert().
    Define(Definition("RES", 2, {{"A", {"1", "2"}}}));
    ASSERT_EQ(Convert(), 0) << Log();
    for (const char* refDes : {"RN12", "ABCDEF1", "Q7"}) {
        ASSERT_NE(Component(refDes), nullptr) << refDes;
    }
    char prefix[Cmponent::kPrefixSize] = {};
    Component("RN12")->GetRefDesPrefix(prefix, sizeof prefix);
    EXPECT_STREQ(prefix, "RN");
    Component("ABCDEF1")->GetRefDesPrefix(prefix, sizeof prefix);
    EXPECT_STREQ(prefix, "ABCD");
    Component("Q7")->GetRefDesPrefix(prefix, sizeof prefix);
    EXPECT_STREQ(prefix, "TRAN");
}

TEST(SchWrafi, PinsSharedByPartsBecomeCommonAndAClashStopsTheFile) {
    {
        // Pin 7 is the third pin of both parts, of the same name: common to both.
        Scene s;
        s.Define(Definition("7400", 3, {{"A", {"1", "2", "7"}}, {"B", {"4", "5", "7"}}}));
        s.Add({"7400", "U1", "A"});
        ASSERT_EQ(s.Convert(), 0) << s.Log();
        const CmpPin* common = s.Component("U1")->FindPin("7");
        ASSERT_NE(common, nullptr);
        EXPECT_EQ(common->partNumber, -1);
        // Pins 1, 2, 4, 5 and the one common 7. Part B's pins are there although only gate A was
        // placed, because the component gets the pins of the whole definition.
        EXPECT_EQ(s.Component("U1")->GetPinCount(), 5);
    }
    {
        // Pin 1 is the second pin of part A and the first of part B: a clash.
        Scene s;
        // Pin 1 would be P2 on part A and P1 on part B, so it cannot be made common as pin 7 was
        // above.
        s.Define(Definition("7401", 2, {{"A", {"2", "1"}}, {"B", {"1", "3"}}}));
        s.Add({"7401", "U2", "A"});
        EXPECT_EQ(s.Convert(), SchMdResult::kFailed);
        // The clash ends the file, and no half-built component stays behind.
        EXPECT_EQ(s.Component("U2"), nullptr);
        const std::string log = s.Log();
        EXPECT_NE(log.find("Pin 1 of part 2 of definition 7401 clashes"), std::string::npos) << log;
    }
}

TEST_F(SchWrafiTest, APowerComponentTakesItsHiddenPinsFromItsAttributeElseTheCrossReference) {
    for (const char* name : {"VCC", "GNDSYM"}) {
        auto definition = Definition(name, 1, {{"A", {"1"}}});
        definition->attributes = std::make_unique<Wraf_ATR>();
        auto power = std::make_unique<Wraf_Ty>();
        // This setting in the definition marks it as a power symbol, and its components then get
        // componentType 1.
        power->value = -1;
        definition->attributes->settings.emplace_back(std::move(power));
        Define(std::move(definition));
    }
    // The last word of a line is the definition's name and the brackets hold pairs of designator
    // and net. P2 has no PINS attribute, so it takes 3=AGND from here. P1 has one, so 1=VDD is not
    // used for it.
    LoadXref("1 vcc VCCP (1=VDD) VCC\n1 gnd GNDP (3=AGND) GNDSYM\n");
    Add({"VCC", "P1", "", {{"PINS", "(7=GND, 14=VCC) 15"}}});
    Add({"GNDSYM", "P2"});
    ASSERT_EQ(Convert(), 0) << Log();
    CmpInst* p1 = Component("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->componentType, 1);
    // The trailing designator without a net is no pin; the attribute's pairs win over the file.
    for (const auto& [designator, net] : {std::pair{"7", "GND"}, std::pair{"14", "VCC"}}) {
        const CmpPin* pin = p1->FindPin(designator);
        ASSERT_NE(pin, nullptr) << designator;
        EXPECT_STREQ(pin->GetPinName(), net);
        EXPECT_EQ(pin->pinType, CmpInst::kPowerPinType);
        // Hidden power pins are kept under part 0, apart from the placed parts and from the common
        // pins at -1.
        EXPECT_EQ(pin->partNumber, 0);
    }
    EXPECT_EQ(p1->FindPin("15"), nullptr);
    EXPECT_EQ(Log().find("The power pin 1 of definition VCC"), std::string::npos);
    ASSERT_NE(Component("P2"), nullptr);
    const CmpPin* fromFile = Component("P2")->FindPin("3");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_STREQ(fromFile->GetPinName(), "AGND");
}

TEST_F(SchWrafiTest, TheInstancesTextsComeOntoTheSymbolAtItsPlace) {
    Define(Definition("RES", 2, {{"A", {"1", "2"}}}));
    // Three texts with three fates: PART_VALUE becomes the standard value, Type would collide with
    // the built-in type attribute and is renamed OLD_Type, and TOL keeps its name.
    Add({"RES", "R1", "", {{"PART_VALUE", "10k"}, {"Type", "metal"}, {"TOL", "5%"}}});
    ASSERT_EQ(Convert(), 0) << Log();
    Symbol* symbol = Nets().FindSymbol("R1");
    ASSERT_NE(symbol, nullptr);
    const Attr* value = symbol->FindAttribute(Attr::kValueId);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue(), "10k");
    // The item's own place is added to the symbol's: 3000 + 100 and 3000 + 200 mil.
    EXPECT_EQ(value->GetLocation(), AppPoint(3100 * kMil, 3200 * kMil));
    const Attr* renamed = symbol->FindAttributeByName("OLD_Type");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->GetValue(), "metal");
    EXPECT_NE(symbol->FindAttributeByName("TOL"), nullptr);
    const std::optional<std::string> refDes = symbol->GetRefDes();
    ASSERT_TRUE(refDes.has_value());
    EXPECT_EQ(*refDes, "R1");
    const Attr* type = symbol->FindAttribute(Attr::kTypeId);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetVisibility(), DrawObj::kHidden);
}

TEST_F(SchWrafiTest, TextsFollowTheLayerMapAndTheViewAndTwoValuesKeepTheirNames) {
    // The view hides the layer REFDES of the database's table.
    auto table = std::make_unique<Wraf_Lyrstr>();
    table->entries.push_back({"REFDES", 0});
    reader->environment.layerNames = std::move(table);
    reader->view.layerView = std::make_unique<Wraf_Lv>();
    reader->view.layerView->values = {0};
    Define(Definition("RES", 2, {{"A", {"1", "2"}}}));
    // VAL and VALUE could both stand for the standard value. With two candidates neither is
    // chosen, so no text is lost or overwritten by the other.
    Add({"RES", "R1", "", {{"VAL", "1k"}, {"VALUE", "2k"}}});
    InstanceSpec unused("RES", "R2", "", {{"TOL", "5%"}});
    unused.textLayer = kUnusedLayer;
    Add(unused);
    ASSERT_EQ(Convert(), 0) << Log();
    Symbol* r1 = Nets().FindSymbol("R1");
    ASSERT_NE(r1, nullptr);
    // Neither is taken for the standard value: each keeps its own name.
    const Attr* first = r1->FindAttributeByName("VAL");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetValue(), "1k");
    const Attr* second = r1->FindAttributeByName("VALUE");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetValue(), "2k");
    // A layer hidden by the view still gives a text, only a hidden one. The unused layer of R2 is
    // different: its text is not made at all.
    EXPECT_EQ(first->GetVisibility(), DrawObj::kHidden);
    EXPECT_EQ(Nets().FindSymbol("R2")->FindAttributeByName("TOL"), nullptr);
}

TEST_F(SchWrafiTest, ATurnedAndMirroredInstanceTurnsItsTextsInPlace) {
    Define(Definition("RES", 2, {{"A", {"1", "2"}}}));
    Add({"RES", "R1", "", {{"TOL", "5%"}}, 1, true});
    ASSERT_EQ(Convert(), 0) << Log();
    const Attr* text = Nets().FindSymbol("R1")->FindAttributeByName("TOL");
    ASSERT_NE(text, nullptr);
    // The place is the item's moved by the symbol's location, not turned about it.
    EXPECT_EQ(text->GetLocation(), AppPoint(3100 * kMil, 3200 * kMil));
    EXPECT_TRUE(text->IsMirrored());
    // One quarter turn is 900, and with the mirror the text ends at 3600 - 900 = 2700.
    EXPECT_EQ(text->GetRotation(), 2700);
}

// The texts of the symbol and the component's attributes carry their style and the box of
// their value as it stands: measured again, nothing moves.
TEST_F(SchWrafiTest, TextsAndAttributesHaveTheBoxOfTheirValueInTheirStyle) {
    auto definition = Definition("RES", 2, {{"A", {"1", "2"}}});
    definition->attributes = std::make_unique<Wraf_ATR>();
    auto tolerance = std::make_unique<Wraf_At>();
    tolerance->name = "TOLERANCE";
    tolerance->value = "a long tolerance text";
    definition->attributes->attributes.emplace_back(std::move(tolerance));
    Define(std::move(definition));
    Add({"RES", "R1", "", {{"TOL", "5%"}, {"NOTE", "a note of some length"}}, 1, true});
    ASSERT_EQ(Convert(), 0) << Log();
    Symbol* symbol = Nets().FindSymbol("R1");
    ASSERT_NE(symbol, nullptr);
    struct Case {
        const Attr* text;
        // Texts on the symbol have style 2, while the component's own attribute, taken from the
        // definition, has style 0.
        int32_t style;
    };
    const Case cases[] = {
        {symbol->FindAttributeByName("TOL"), 2},
        {symbol->FindAttributeByName("NOTE"), 2},
        {symbol->FindAttribute(Attr::kFirstSpecialId), 2},
        {symbol->FindAttribute(Attr::kTypeId), 2},
        {Component("R1") != nullptr ? Component("R1")->FindAttrByName("TOLERANCE") : nullptr, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.text, nullptr);
        SCOPED_TRACE(c.text->GetName());
        EXPECT_EQ(c.text->GetStyleIndex(), c.style);
        // A new attribute with the same style, value and placement measures itself. A box left
        // over from before the style, the value or the turn was set would differ from it.
        Attr measured(c.style);
        measured.SetValue(c.text->GetValue().c_str());
        measured.SetPlacement(c.text->GetLocation(), c.text->GetRotation(),
                              c.text->GetJustification(), c.text->IsMirrored() ? 1 : 0);
        EXPECT_EQ(c.text->GetBounds(), measured.GetBounds());
        // Two empty boxes would also compare equal, so the box must be shown to hold something.
        EXPECT_FALSE(c.text->GetBounds().IsZero());
    }
}

// However the instance is turned and mirrored, every pin text leaves the conversion with the
// box a fresh measure of it gives where it stands (the pins' and the symbol's bounds are
// united from these boxes).
TEST_F(SchWrafiTest, APlacedSymbolsPinTextsHaveTheBoxOfAFreshMeasure) {
    // Designators of one, two and three characters give boxes of different widths, so an error in
    // placing a box shows up on more than one length.
    Define(Definition("NAND", 3, {{"A", {"101", "2", "33"}}}));
    struct Placement {
        int32_t quarterTurns;
        bool mirrored;
    };
    // The four quarter turns, each plain and mirrored. Their order gives the names U1 to U8, which
    // the second loop builds again in the same way.
    const Placement placements[] = {{0, false}, {1, false}, {2, false}, {3, false},
                                    {0, true},  {1, true},  {2, true},  {3, true}};
    for (size_t i = 0; i < std::size(placements); ++i) {
        Add({"NAND",
             "U" + std::to_string(i + 1),
             "",
             {},
             placements[i].quarterTurns,
             placements[i].mirrored});
    }
    ASSERT_EQ(Convert(), 0) << Log();
    for (size_t i = 0; i < std::size(placements); ++i) {
        const std::string name = "U" + std::to_string(i + 1);
        SCOPED_TRACE(name);
        Symbol* symbol = Nets().FindSymbol(name.c_str());
        ASSERT_NE(symbol, nullptr);
        ASSERT_EQ(symbol->Pins().size(), 3u);
        for (Pin* pin : symbol->Pins()) {
            EXPECT_FALSE(pin->NameText().GetTextString().empty());
            for (MorvelText* text : {&pin->DesignatorText(), &pin->NameText()}) {
                // A copy, because UpdateBounds() below overwrites the box that is to be compared.
                const AppRect converted = text->GetBounds();
                text->UpdateBounds();
                EXPECT_EQ(converted, text->GetBounds()) << text->GetTextString();
            }
        }
    }
}

// Each placement record sets its own part of the placement, in any order and among records
// of other kinds; an angle that is no quarter turn is reported and not applied.
TEST_F(SchWrafiTest, EachPlacementRecordSetsItsOwnPartOfThePlacement) {
    const auto place = [](double x, double y) {
        auto record = std::make_unique<Wraf_Pl>();
        record->point = {x, y};
        return record;
    };
    const auto turns = [](int32_t value) {
        auto record = std::make_unique<Wraf_Ro>();
        record->value = value;
        return record;
    };
    const auto mirror = [] {
        auto record = std::make_unique<Wraf_Mr>();
        record->flag = 1;
        return record;
    };
    // The same percentage goes into both coordinates of the record.
    const auto scale = [](double percent) {
        auto record = std::make_unique<Wraf_Sc>();
        record->point = {percent, percent};
        return record;
    };
    // The record holds whole degrees, while the import works in tenths: 45 is logged as 450.
    const auto angle = [](int32_t value) {
        auto record = std::make_unique<Wraf_Pa>();
        record->value = value;
        return record;
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<WrafChild<Wraf_Obj>>&)> fill;
        bool located;
        AppPoint location;
        int32_t rotation;
        bool flip;
        int32_t scale;
    };
    // Each single record must leave the other parts of the placement at their defaults: rotation
    // 0, no flip, scale 100. A scale of 0 is out of range and leaves 100 in place. The last case
    // mixes all of them with an unrelated record and an empty entry, which must be passed over.
    const Case cases[] = {
        {"none", [](auto&) {}, false, {}, 0, false, 100},
        {"location",
         [&](auto& s) { s.emplace_back(place(30, 40)); },
         true,
         {300 * kMil, 400 * kMil},
         0,
         false,
         100},
        {"quarter turns", [&](auto& s) { s.emplace_back(turns(3)); }, false, {}, 2700, false, 100},
        {"mirror", [&](auto& s) { s.emplace_back(mirror()); }, false, {}, 0, true, 100},
        {"scale", [&](auto& s) { s.emplace_back(scale(50)); }, false, {}, 0, false, 50},
        {"scale out of range",
         [&](auto& s) { s.emplace_back(scale(0)); },
         false,
         {},
         0,
         false,
         100},
        {"all, in reverse, among other records",
         [&](auto& s) {
             s.emplace_back(std::make_unique<Wraf_Ty>());
             s.emplace_back(angle(45));
             s.emplace_back(scale(200));
             s.emplace_back(mirror());
             s.emplace_back(turns(1));
             s.emplace_back();
             s.emplace_back(place(-10, 20));
         },
         true,
         {-100 * kMil, 200 * kMil},
         900,
         true,
         200},
    };
    for (const Case& c : cases) {
        Wraf_I instance;
        instance.attributes = std::make_unique<Wraf_ATR>();
        c.fill(instance.attributes->settings);
        // ReadPlacement is called alone, without a conversion, so the state gets only what this
        // step needs: the record and the designator used in the message.
        SchWrafi::InstanceState state;
        state.instance = &instance;
        state.refDes = "U7";
        SchWrafi::ReadPlacement(*reader, state);
        EXPECT_EQ(state.located, c.located) << c.name;
        EXPECT_EQ(state.location, c.location) << c.name;
        EXPECT_EQ(state.rotation, c.rotation) << c.name;
        EXPECT_EQ(state.flip, c.flip) << c.name;
        EXPECT_EQ(state.scale, c.scale) << c.name;
    }
    const std::string log = Log();
    // The angle is read before the quarter turns: the rotation so far is still 0.
    EXPECT_NE(log.find("Component U7: the angle 450 is no quarter turn; the symbol keeps the "
                       "rotation 0."),
              std::string::npos)
        << log;
}

TEST_F(SchWrafiTest, ThePatternIsTheGivenLibraryNameWithoutFolderAndExtension) {
    Define(Definition("RES", 2, {{"A", {"1", "2"}}}));
    Define(Definition("CAP", 2, {{"A", {"1", "2"}}}));
    LoadXref("1 cap CAP200 CAP\n");
    // The attribute's text contains quotes and two backslashes between folder and file. Quotes,
    // folder and extension all go, which leaves RES400.
    Add({"RES", "R1", "", {{"PATTERN", "\"LIBS\\\\RES400.LIB\""}}});
    Add({"RES", "R2"});
    Add({"CAP", "C1"});
    ASSERT_EQ(Convert(), 0) << Log();
    EXPECT_EQ(Component("R1")->GetAttachedPatternNameString(), "RES400");
    // With neither an attribute nor a line in the cross-reference, the definition's own name
    // serves as the pattern.
    EXPECT_EQ(Component("R2")->GetAttachedPatternNameString(), "RES");
    EXPECT_EQ(Component("C1")->GetAttachedPatternNameString(), "CAP200");
}

TEST(SchWrafi, FailuresEndTheConversionAndBadGatesSkipTheInstance) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> setUp;
        // Tells the two kinds of error apart: 0 means that the instance was skipped and the file
        // went on, kCancelled that the conversion ended.
        int32_t result;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"no definition",
         [](Scene& s) {
             s.Add({"NONE", "U9"});
         },
         SchMdResult::kCancelled, "Component U9: its definition is not in the database"},
        {"unreadable instance",
         [](Scene& s) {
             s.Add({"RES", "R1"});
             // A result other than 0 says that the record could not be read.
             s.source->instance = [](const std::string&, Wraf_I&) { return 1; };
         },
         SchMdResult::kCancelled, "A record of the database cannot be converted"},
        {"storage error", [](Scene& s) { s.source->instanceWalkEnd = MdSource::kStorageError; },
         SchMdResult::kCancelled, ""},
        // Part C of a definition of two parts.
        {"gate beyond the parts",
         [](Scene& s) {
             // The definition has two parts, but the letter C stands for number 3, which is beyond
             // them.
             s.Define(Definition("GAP", 2, {{"A", {"1", "2"}}, {"C", {"3", "4"}}}));
             s.Add({"GAP", "U1", "C"});
         },
         0, "Component U1: gate C lies beyond the parts of definition GAP"},
        // A part name that is no label names no part number at all.
        {"part name that is no label",
         [](Scene& s) {
             s.Define(Definition("ODD", 1, {{"1A", {"1"}}}));
             s.Add({"ODD", "U1", "1A"});
         },
         0, "Component U1: gate 1A lies beyond the parts of definition ODD"},
        {"part beyond 5000",
         [](Scene& s) {
             // Counting A as 1, Z as 26 and AA as 27, GZZ is 7 * 676 + 26 * 26 + 26 = 5434. That
             // is over the limit of 5000, and here the whole conversion ends, not just this
             // instance.
             s.Define(Definition("BIG", 1, {{"GZZ", {"1"}}}));
             s.Add({"BIG", "U1", "GZZ"});
         },
         SchMdResult::kCancelled, "Component U1: definition BIG has a part numbered beyond 5000"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no definition, instance or log line of one case
        // reaches the next.
        Scene s;
        s.Define(Definition("RES", 2, {{"A", {"1", "2"}}, {"B", {"3", "4"}}}));
        c.setUp(s);
        EXPECT_EQ(s.Convert(), c.result) << c.name;
        // Holds for the skipped instances as well: a refused gate must not leave a component
        // without a symbol.
        EXPECT_EQ(s.Nets().CountComponents(), 0) << c.name;
        const std::string log = s.Log();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
    }
}

}  // namespace wrafi
}  // namespace
