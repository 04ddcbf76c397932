// Component instances, nets and class-to-class rules of a schematic's text netlist.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Sch/ascii/SchTextNetlist.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/objects/CmpInst.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/Net.h"
#include "etc/Cmponent.h"
#include "etc/ascii/TextClassRuleBuilder.h"
#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextNetClassBuilder.h"
#include "etc/ascii/TextGrammarValues.h"
#include "tests/Sch/ascii/SchTextBuildFixture.h"

namespace schtext {
namespace {

// Checks how component instances, nets, net classes and class-to-class rules enter the schematic's
// managers. The helpers wrap the builders in short calls: a definition has to be registered before
// an instance can name it, and classes before a rule can join them. Results are looked up again in
// the design by name or index, while faults show in the log and the counts. A false answer from a
// builder means that the read ends; a dropped attribute or an unknown class member leaves it true.
class SchTextNetlistTest : public SchTextBuildTest {
protected:
    // A two-pin definition of the name, its original name and, when given, a pattern of no pads.
    void DefineComponent(const char* name, const std::string& original,
                         const char* pattern = nullptr) {
        Cmponent* component = MakeTextComponentHeader(nullptr, 0, 1, 1, 0, Text("R"), 1);
        ASSERT_NE(component, nullptr);
        // A null list is the empty start: AppendToValueList returns the list to carry on with, so
        // its result must be assigned back on each pass.
        TextPinList* pins = nullptr;
        for (const char* designator : {"1", "2"}) {
            pins = AppendToValueList(
                pins, MakeTextComponentPin(Text(designator), nullptr, 1, 1, 0, 0, 0));
        }
        // Stays null for a definition without a pattern, which is the case the BARE component
        // below relies on.
        TextAttachedPatternList* patterns = nullptr;
        if (pattern != nullptr) {
            patterns = ValueListOf(MakeTextAttachedPattern(1, Text(pattern), 0, nullptr));
        }
        ASSERT_TRUE(DefineTextComponent(Text(name), Text(original), component, pins, nullptr,
                                        patterns, nullptr));
    }
    bool Instance(const char* name, const char* definition, std::string* pattern = nullptr,
                  TextObjectList* attributes = nullptr, const char* value = nullptr) {
        // The third argument is the instance's own original name. It is a fixed odd word so that a
        // test would notice if it ever reached the component. A null value or pattern means that
        // the file gave none, which differs from an empty text.
        return BuildCompInstance(Text(name), Text(definition), Text("ignored"),
                                 value != nullptr ? Text(value) : nullptr, pattern, attributes);
    }
    static TextNodeList* Nodes(std::initializer_list<std::pair<const char*, const char*>> pins) {
        auto* list = new TextNodeList();
        for (const auto& [component, pin] : pins) {
            auto node = std::make_unique<TempNode>();
            // A node holds names, not pointers, so it can name a component that does not exist
            // yet, or never will.
            node->SetNames(component, pin);
            list->Append(std::move(node));
        }
        return list;
    }
    bool Net(const std::string& name, TextNodeList* nodes, TextObjectList* attributes = nullptr,
             TextLayerAttrsList* layers = nullptr, int32_t visible = 1) {
        return BuildNet(Text(name), visible, 0, 0, 0, nodes, attributes, layers);
    }
    NetClass* Class(const char* name) {
        NetClassMgr& classes = *schematic.design->netClassMgr;
        // The index is asked for just before Add, so two calls in a row get different classes;
        // taking both indexes first could give the same one twice.
        auto netClass = std::make_unique<NetClass>(static_cast<int16_t>(classes.FindFreeIndex()));
        netClass->SetName(name);
        EXPECT_TRUE(classes.Add(netClass.get()));
        // Released so that the class outlives this function; the manager and the caller go on
        // using the same object.
        return netClass.release();
    }
};

TEST_F(SchTextNetlistTest, InstanceIsACopyOfItsDefinitionUnderAFreeId) {
    // 9 characters and 30 more make 39, so the cut to 30 keeps the prefix and 21 of the X's.
    const std::string original = "RESISTOR_" + std::string(30, 'X');
    DefineComponent("RES", original);
    ASSERT_TRUE(Instance("R1", "RES", nullptr, nullptr, "10k"));
    CmpInst* instance = Nets().FindComponentByName("R1");
    ASSERT_NE(instance, nullptr);
    EXPECT_GT(instance->GetIndex(), 0);
    EXPECT_EQ(instance->GetPinCount(), 2);
    // The type name is the definition's original name, cut to 30; the instance's own is unused.
    EXPECT_EQ(instance->GetOriginalNameString(), original.substr(0, 30));
    // The value is kept in the import's table under the instance name, not read from the component
    // here.
    const TextNamePair* value = TheTextImport().tables.instanceValues->Find("R1");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->second, "10k");
    ASSERT_TRUE(Instance("R2", "RES"));
    // Two instances of one definition must not share an index, or they could not be told apart in
    // the design.
    EXPECT_NE(Nets().FindComponentByName("R2")->GetIndex(), instance->GetIndex());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextNetlistTest, UnknownDefinitionOrRefusedInstanceEndsTheRead) {
    // Also when the file defines no component at all.
    EXPECT_FALSE(Instance("R1", "RES"));
    EXPECT_TRUE(Logged(kSchTextUnknownComponent));
    DefineComponent("RES", "RES");
    // Both unknown names log the same message, so the first must be gone before the second can
    // prove itself.
    log.clear();
    EXPECT_FALSE(Instance("R1", "CAP"));
    EXPECT_TRUE(Logged(kSchTextUnknownComponent));
    ASSERT_TRUE(Instance("R1", "RES"));
    log.clear();
    // The definition is known this time; it is the repeated instance name that is refused. The
    // count below shows that the first R1 stays and no second one is added.
    EXPECT_FALSE(Instance("R1", "RES"));
    EXPECT_TRUE(Logged(kSchTextComponentRefused));
    EXPECT_EQ(Nets().CountComponents(), 1);
}

TEST_F(SchTextNetlistTest, PatternNameDropsRenamesOrAttachesThePattern) {
    DefineComponent("RES", "RES", "AXIAL");
    DefineComponent("BARE", "BARE");
    struct Case {
        const char* instance;
        const char* definition;
        const char* pattern;
        const char* attached;
    };
    // An empty name removes the definition's AXIAL, another name replaces it, and a null name
    // leaves it. R4 shows that a name also works where the definition has no pattern to rename.
    for (const Case& c : {Case{"R1", "RES", "", ""}, Case{"R2", "RES", "SMD0805", "SMD0805"},
                          Case{"R3", "RES", nullptr, "AXIAL"}, Case{"R4", "BARE", "SO8", "SO8"}}) {
        SCOPED_TRACE(c.instance);
        ASSERT_TRUE(Instance(c.instance, c.definition,
                             c.pattern != nullptr ? Text(c.pattern) : nullptr));
        EXPECT_EQ(Nets().FindComponentByName(c.instance)->GetAttachedPatternNameString(),
                  c.attached);
    }
}

TEST_F(SchTextNetlistTest, RefusedInstanceAttributeIsDroppedAndTheInstanceStays) {
    DefineComponent("RES", "RES");
    // The name repeats within one list, so the second entry is the one refused and 5% remains. The
    // builder still answers true, because a bad attribute does not cost the instance.
    TextObjectList* attributes =
        Objects({Attribute("Tolerance", "5%"), Attribute("Tolerance", "1%")});
    ASSERT_TRUE(Instance("R1", "RES", nullptr, attributes));
    EXPECT_TRUE(Logged(kSchTextAttrRefused));
    CmpInst* instance = Nets().FindComponentByName("R1");
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->FindAttrByName("Tolerance"), nullptr);
    EXPECT_EQ(instance->FindAttrByName("Tolerance")->GetValue(), "5%");
}

TEST_F(SchTextNetlistTest, NetsOfOneNameMakeOneNet) {
    ASSERT_TRUE(Net("VCC", Nodes({{"R1", "1"}, {"R2", "1"}}), Objects({Attribute("Width", "10")})));
    // The second call adds to the net already there: 2 nodes and 1 more make 3. Both Width
    // attributes count, unlike on an instance, where a repeated name is refused.
    ASSERT_TRUE(Net("VCC", Nodes({{"R3", "2"}}), Objects({Attribute("Width", "12")})));
    auto* net = static_cast<SchNet*>(Nets().FindNet("VCC"));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->GetNodeCount(), 3);
    // Attributes already there stay, also those of the same name.
    EXPECT_EQ(net->GetAttrs().GetCount(), 2);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextNetlistTest, NodeNamingNoComponentIsDroppedByFinishingWithoutMessage) {
    ASSERT_TRUE(Net("CLK", Nodes({{"U9", "3"}})));
    // The node is counted as long as it is a placeholder. It is resolving, not building, that
    // finds U9 missing, so a net's node count is provisional until then.
    EXPECT_EQ(Nets().FindNet("CLK")->GetNodeCount(), 1);
    Nets().ResolvePlaceholderNodesAll(nullptr, true);
    EXPECT_EQ(Nets().FindNet("CLK")->GetNodeCount(), 0);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchTextNetlistTest, NetNameOfThirtyOneCharactersEndsTheRead) {
    // A null node list is allowed and makes a net without nodes. 30 characters is the longest name
    // taken here, and one more ends the read instead of being cut as a component's original name
    // is.
    EXPECT_TRUE(Net(std::string(30, 'N'), nullptr));
    EXPECT_FALSE(Net(std::string(31, 'M'), nullptr));
    EXPECT_TRUE(Logged(kSchTextNetNameTooLong));
    EXPECT_EQ(Nets().FindNet(std::string(31, 'M').c_str()), nullptr);
}

TEST_F(SchTextNetlistTest, HiddenNetWarnsAndLayerRulesGoByLayer) {
    auto* layers = new TextLayerAttrsList();
    // The entry with an empty layer name makes no rules, which is why the count below is 1 and not
    // 2. It adds no warning either: the single one belongs to the hidden net.
    for (const char* layer : {"Top", ""}) {
        auto entry = std::make_unique<TextLayerAttrs>();
        entry->layer = layer;
        entry->attributes.reset(Objects({Attribute("Width", "8")}));
        layers->Append(std::move(entry));
    }
    ASSERT_TRUE(Net("GND", nullptr, nullptr, layers, 0));
    EXPECT_TRUE(Logged(kSchTextNetHidden));
    EXPECT_EQ(Warnings(), 1);
    LayerRulesMgr& rules = Nets().FindNet("GND")->GetLayerRules();
    // Given as Top and found as TOP, so the letter case in the file does not matter for the
    // lookup.
    EXPECT_NE(rules.FindLayer("TOP"), nullptr);
    EXPECT_EQ(rules.GetCount(), 1);
}

TEST_F(SchTextNetlistTest, NetClassTakesTheNetsItNamesAndSkipsTheRest) {
    ASSERT_TRUE(Net("VCC", nullptr));
    ASSERT_TRUE(Net("GND", nullptr));
    auto* names = new TextStringList();
    // The unknown name stands between two known ones, so finding GND in the class proves that the
    // builder goes on after the warning.
    for (const char* name : {"VCC", "NOPE", "GND"}) {
        names->Append(std::make_unique<std::string>(name));
    }
    auto* layers = new TextLayerAttrsList();
    auto entry = std::make_unique<TextLayerAttrs>();
    entry->layer = "Top";
    entry->attributes.reset(Objects({Attribute("Width", "8")}));
    layers->Append(std::move(entry));
    ASSERT_TRUE(BuildNetClass(Text("power"), names, Objects({Attribute("Clearance", "12")}),
                              layers));
    EXPECT_TRUE(Logged(kTextUnknownClassNet));
    EXPECT_NE(log.find("NOPE"), std::string::npos) << log;
    EXPECT_EQ(Warnings(), 1);

    NetClass* power = schematic.design->netClassMgr->FindClass("POWER");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetNets().size(), 2U);
    for (const char* name : {"VCC", "GND"}) {
        // Membership is kept on both sides: the class lists its nets, and each net carries the
        // index of its class. A change to one has to reach the other.
        EXPECT_EQ(Nets().FindNet(name)->GetClassIndex(), power->GetIndex()) << name;
    }
    EXPECT_EQ(power->GetAttrs().GetCount(), 1);
    // Layer rules are reached through the hooks, apart from the class's own attributes, so the
    // Width of layer Top does not add to the attribute count of 1 above.
    const LayerRulesMgr* rules = GetNetClassHooks().GetLayerRules(power);
    ASSERT_NE(rules, nullptr);
    EXPECT_NE(rules->FindLayer("TOP"), nullptr);

    // A second class of the name is skipped; a name longer than a class takes ends the read.
    log.clear();
    // True although nothing is added, since a repeated class does not end the read. The final
    // count of 1 covers both this call and the refused long name.
    EXPECT_TRUE(BuildNetClass(Text("POWER"), nullptr, nullptr, nullptr));
    EXPECT_TRUE(Logged(kTextDuplicateClass));
    EXPECT_FALSE(BuildNetClass(Text(std::string(31, 'C')), nullptr, nullptr, nullptr));
    EXPECT_TRUE(Logged(kTextClassNameRefused));
    EXPECT_EQ(schematic.design->netClassMgr->CountMembers(), 1);
}

TEST_F(SchTextNetlistTest, ClassToClassRuleNeedsBothClassesAndOnePairOnce) {
    const NetClass* power = Class("POWER");
    const NetClass* signal = Class("SIGNAL");
    // The unknown class comes first here and second in the next call, so both arguments are seen
    // to be checked, and the log names the one at fault.
    EXPECT_FALSE(BuildClassToClassRule(Text("ANALOG"), Text("POWER"), nullptr, nullptr));
    EXPECT_NE(log.find("ANALOG"), std::string::npos);
    log.clear();
    EXPECT_FALSE(BuildClassToClassRule(Text("POWER"), Text("DIGITAL"), nullptr, nullptr));
    EXPECT_NE(log.find("DIGITAL"), std::string::npos);
    EXPECT_TRUE(Logged(kTextUnknownRuleClass));
    NetClassMgr& classes = *schematic.design->netClassMgr;
    EXPECT_TRUE(classes.GetClassToClassEntries().empty());

    log.clear();
    ASSERT_TRUE(BuildClassToClassRule(Text("POWER"), Text("SIGNAL"),
                                      Objects({Attribute("Clearance", "12")}), nullptr));
    // Asked for as SIGNAL and POWER though built as POWER and SIGNAL: the pair has no direction.
    // That is also why the reversed rule below counts as a repeat and is refused.
    const AttrMgr* rules = classes.GetClassToClassAttrs(signal->GetIndex(), power->GetIndex());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetCount(), 1);
    // The same pair in the other order.
    EXPECT_FALSE(BuildClassToClassRule(Text("SIGNAL"), Text("POWER"), nullptr, nullptr));
    EXPECT_TRUE(Logged(kTextOutOfMemory));
    EXPECT_EQ(classes.GetClassToClassEntries().size(), 1u);
}

using SchTextNetlistFileTest = SchTextTest;

TEST_F(SchTextNetlistFileTest, InstanceOfAFileWithoutLibraryStopsTheRead) {
    // The netlist follows the header directly, so RES has no definition to copy. The read stops
    // there and leaves no half-made R1 in the design.
    EXPECT_EQ(Parse(Header() + "(NETLIST \"n\" (COMPINST \"R1\" (COMPREF \"RES\")))\n" +
                    DesignBlock()),
              1);
    EXPECT_TRUE(Logged("The component RES is not defined.")) << log;
    EXPECT_EQ(schematic.design->GetSchNetMgr()->CountComponents(), 0);
}

}  // namespace
}  // namespace schtext
