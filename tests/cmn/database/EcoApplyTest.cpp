// The apply operations of net classes and class-to-class rules: their result codes in order,
// and the attribute fields they set or clear, against a small net-class manager.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/EcoNetClasses.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "tests/cmn/attributes/AttrFixtures.h"

namespace {

// Plays both parts the apply operations need: as hooks it names itself the net-class access of
// every design, and as access it answers from the three maps below. The add, rename and take-out
// calls always report success, so a refusal code in these tests comes from what the lookups say
// and not from a failed change.
class SmallNetClasses : public EcoNetClassAccess, public EcoNetClassHooks {
public:
    // The hooks found here are kept and put back by the destructor, so the object's lifetime
    // bounds the replacement.
    SmallNetClasses() { previous_ = SetEcoNetClassHooks(this); }
    // The hooks go back first, so no later lookup can reach the maps while they are being emptied.
    // The attribute managers are cleared before their owners free them; as a fixture member this
    // object dies before the AttrScene base does.
    ~SmallNetClasses() override {
        SetEcoNetClassHooks(previous_);
        for (auto& [name, attrs] : classes) {
            attrs->Clear(true);
        }
        for (auto& [pair, attrs] : rules) {
            attrs->Clear(true);
        }
    }
    EcoNetClassAccess* NetClassesOf(Design*) override { return this; }

    bool HasClass(const std::string& name) override { return classes.count(name) != 0; }
    // A name already present would have its attributes replaced by an empty manager, so the caller
    // must ask HasClass first.
    bool AddClass(const std::string& name) override {
        classes[name] = std::make_unique<AttrMgr>();
        return true;
    }
    // Membership is stored by net, so finding a class's nets means a scan of the values. Nets
    // without a class hold an empty name and match no named class.
    bool ClassHasNets(const std::string& name) override {
        for (const auto& [net, owner] : netClass) {
            if (owner == name) {
                return true;
            }
        }
        return false;
    }
    // A class counts as used on either side of a rule: with the rule Power/Signal both names
    // answer true.
    bool IsClassInRule(const std::string& name) override {
        for (const auto& [pair, attrs] : rules) {
            if (pair.first == name || pair.second == name) {
                return true;
            }
        }
        return false;
    }
    bool RemoveClass(const std::string& name) override { return classes.erase(name) == 1; }
    // Only the class map is rekeyed, with the attributes moved along. Memberships and rules keep
    // the old name, so the test renames a class once it has neither. The old name must exist and
    // differ from the new one.
    bool RenameClass(const std::string& from, const std::string& to) override {
        classes[to] = std::move(classes[from]);
        classes.erase(from);
        return true;
    }
    // For existing classes only: indexing an unknown name inserts an empty entry, after which
    // HasClass would answer true for it.
    AttrMgr* ClassAttributes(const std::string& name) override { return classes[name].get(); }
    bool HasNet(const std::string& net) override { return netClass.count(net) != 0; }
    std::string ClassOfNet(const std::string& net) override { return netClass[net]; }
    bool AddNetToClass(const std::string& name, const std::string& net) override {
        netClass[net] = name;
        return true;
    }
    // The name is emptied, not erased, so HasNet still knows the net and it can join another
    // class.
    bool RemoveNetFromClass(const std::string& name, const std::string& net) override {
        netClass[net].clear();
        return true;
    }
    bool AddRule(const std::string& a, const std::string& b) override {
        rules[{a, b}] = std::make_unique<AttrMgr>();
        return true;
    }
    bool RemoveRule(const std::string& a, const std::string& b) override {
        return rules.erase({a, b}) == 1;
    }
    // Looks up without inserting, so asking for an absent rule gives null and does not create one.
    AttrMgr* RuleAttributes(const std::string& a, const std::string& b) override {
        const auto it = rules.find({a, b});
        return it != rules.end() ? it->second.get() : nullptr;
    }

    std::map<std::string, std::unique_ptr<AttrMgr>> classes;
    std::map<std::string, std::string> netClass;  // net -> class ("" for none)
    // The key is an ordered pair: (A, B) and (B, A) are different entries.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<AttrMgr>> rules;

private:
    EcoNetClassHooks* previous_;
};

class EcoApplyTest : public testing::Test, public test::AttrScene {
protected:
    EcoMgr eco{&design};
    // Declared after eco and so destroyed before it; the design comes from the AttrScene base and
    // outlives both.
    SmallNetClasses classes;
};

TEST_F(EcoApplyTest, NetClassOperationsAnswerTheirCodesInOrder) {
    // Both nets are known but classless. CLK is left out on purpose: adding it is refused with
    // 55233, while deleting it counts as done.
    classes.netClass = {{"GND", ""}, {"VCC", ""}};
    EXPECT_EQ(eco.ApplyNetClassAdd("Power"), 0);
    EXPECT_EQ(eco.ApplyNetClassAdd("Power"), 55220);
    EXPECT_EQ(eco.ApplyNetClassAdd("Signal"), 0);
    EXPECT_EQ(eco.ApplyNetClassNetAdd("Nowhere", "GND"), 55232);
    EXPECT_EQ(eco.ApplyNetClassNetAdd("Power", "CLK"), 55233);
    EXPECT_EQ(eco.ApplyNetClassNetAdd("Power", "GND"), 0);
    // GND already belongs to Power, and a net is not moved silently from one class to another.
    EXPECT_EQ(eco.ApplyNetClassNetAdd("Signal", "GND"), 55234);
    EXPECT_EQ(eco.ApplyNetClassDelete("Power"), 55221);
    EXPECT_EQ(eco.ApplyNetClassNetDelete("Signal", "GND"), 55237);
    EXPECT_EQ(eco.ApplyNetClassNetDelete("Power", "CLK"), 0);  // a missing net: done
    EXPECT_EQ(eco.ApplyNetClassNetDelete("Power", "GND"), 0);
    EXPECT_EQ(eco.ApplyClassToClassAdd("Power", "Nowhere"), 55240);
    EXPECT_EQ(eco.ApplyClassToClassAdd("Power", "Signal"), 0);
    // The last net has left Power, so what blocks the delete now is the rule with Signal: 55223
    // where it was 55221 before.
    EXPECT_EQ(eco.ApplyNetClassDelete("Power"), 55223);
    EXPECT_EQ(eco.ApplyClassToClassDelete("Power", "Signal"), 0);
    EXPECT_EQ(eco.ApplyClassToClassDelete("Power", "Signal"), 55241);
    EXPECT_EQ(eco.ApplyNetClassRename("Power", "Signal"), 55224);
    EXPECT_EQ(eco.ApplyNetClassRename("Missing", "Other"), 55225);
    EXPECT_EQ(eco.ApplyNetClassRename("Power", "Supply"), 0);
    // After the rename the old name is unknown, so this is 55222 and only Supply can be deleted.
    EXPECT_EQ(eco.ApplyNetClassDelete("Power"), 55222);
    EXPECT_EQ(eco.ApplyNetClassDelete("Supply"), 0);
    EXPECT_FALSE(classes.HasClass("Supply"));
}

TEST_F(EcoApplyTest, AttributeChangesSetTheFurtherTextsOrClearThem) {
    eco.ApplyNetClassAdd("Power");
    EXPECT_EQ(eco.ApplyNetClassAttrAdd("Nowhere", "Width", "10"), 55226);
    EXPECT_EQ(eco.ApplyNetClassAttrAdd("Power", "Width", "10", "note", "mil", "more"), 0);
    EXPECT_EQ(eco.ApplyNetClassAttrAdd("Power", "Width", "12"), 55227);
    // The pointer is used again after the modify below, so the checks also need the attribute to
    // be changed in place, not replaced. It is not touched after the delete.
    Attr* width = classes.classes["Power"]->FindByName("Width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetFirstExtra(), "note");

    EXPECT_EQ(eco.ApplyNetClassAttrModify("Power", "Height", "1"), 55229);
    EXPECT_EQ(eco.ApplyNetClassAttrModify("Power", "Width", "20"), 0);
    EXPECT_EQ(width->GetValue(), "20");
    // The modify gave a value and no further texts, so "note" and the others from the add must be
    // gone rather than carried over.
    EXPECT_EQ(width->GetFirstExtra(), "");
    EXPECT_EQ(width->GetSecondExtra(), "");
    EXPECT_EQ(width->GetValueType(), 53);
    EXPECT_EQ(eco.ApplyNetClassAttrDelete("Power", "Width"), 0);
    EXPECT_EQ(eco.ApplyNetClassAttrDelete("Power", "Width"), 55231);

    eco.ApplyNetClassAdd("Signal");
    EXPECT_EQ(eco.ApplyClassToClassAttrAdd("Power", "Signal", "Gap", "5"), 55244);  // no rule
    eco.ApplyClassToClassAdd("Power", "Signal");
    EXPECT_EQ(eco.ApplyClassToClassAttrAdd("Power", "Signal", "Gap", "5"), 0);
    EXPECT_EQ(eco.ApplyClassToClassAttrAdd("Power", "Signal", "Gap", "5"), 55245);
    EXPECT_EQ(eco.ApplyClassToClassAttrModify("Power", "Signal", "Other", "5"), 55247);
    EXPECT_EQ(eco.ApplyClassToClassAttrDelete("Power", "Signal", "Gap"), 0);
    EXPECT_EQ(eco.ApplyClassToClassAttrDelete("Power", "Signal", "Gap"), 55249);
}

// Nets know their class by index.
class NetClassIndexes : public NetClassHooks {
public:
    NetClassIndexes() : previous_(SetNetClassHooks(this)) {}
    ~NetClassIndexes() override { SetNetClassHooks(previous_); }
    // Every index counts as a net, so the class manager never refuses one on this account.
    bool HasNet(int32_t net) override { return true; }
    // A net that was never set reads as 0, the same value the test expects once a net has left its
    // class.
    int32_t GetNetClassIndex(int32_t net) override { return classOf[net]; }
    void SetNetClassIndex(int32_t net, int32_t cls) override { classOf[net] = cls; }
    std::map<int32_t, int32_t> classOf;

private:
    NetClassHooks* previous_;
};

TEST_F(EcoApplyTest, TheDesignsOwnNetClassManagerAnswersTheSameCodes) {
    SetEcoNetClassHooks(nullptr);  // the default: the design's managers
    // Declared before the two managers, so its hooks are still installed while they are destroyed.
    NetClassIndexes indexes;
    NetClassMgr classMgr;
    NetMgr nets;
    // The scene's own net manager is set aside and put back at the end, because the design
    // outlives the local managers.
    NetMgr* token = design.netMgr;
    design.netClassMgr = &classMgr;
    design.netMgr = &nets;
    Net* gnd = nets.NewNet(static_cast<int16_t>(nets.FindFreeIndex()));
    ASSERT_TRUE(gnd->SetName("GND"));
    ASSERT_TRUE(nets.Add(gnd));

    EXPECT_EQ(eco.ApplyNetClassAdd("Power"), 0);
    EXPECT_EQ(eco.ApplyNetClassAdd("Power"), 55220);
    EXPECT_EQ(eco.ApplyNetClassAdd("Signal"), 0);
    EXPECT_EQ(eco.ApplyNetClassNetAdd("Power", "GND"), 0);
    EXPECT_EQ(eco.ApplyNetClassNetAdd("Signal", "GND"), 55234);
    EXPECT_EQ(eco.ApplyNetClassDelete("Power"), 55221);
    EXPECT_EQ(eco.ApplyNetClassNetDelete("Power", "VCC"), 0);
    EXPECT_EQ(eco.ApplyNetClassNetDelete("Power", "GND"), 0);
    // Taking the net out must also reset the index kept with the net, not just the class's own
    // list.
    EXPECT_EQ(indexes.classOf[gnd->GetIndex()], 0);
    EXPECT_EQ(eco.ApplyClassToClassAdd("Power", "Signal"), 0);
    EXPECT_EQ(eco.ApplyClassToClassAttrAdd("Power", "Signal", "Gap", "5"), 0);
    // Signal is the second name of the rule, which blocks the delete just as the first would.
    EXPECT_EQ(eco.ApplyNetClassDelete("Signal"), 55223);
    EXPECT_EQ(eco.ApplyClassToClassDelete("Power", "Signal"), 0);
    EXPECT_EQ(eco.ApplyNetClassDelete("Signal"), 0);
    EXPECT_EQ(classMgr.FindClass("Signal"), nullptr);

    // The managers live on this test's stack, so the design's pointers must be reset before they
    // go; the fixture's hooks are then reinstalled.
    classMgr.Clear(false);
    design.netClassMgr = nullptr;
    design.netMgr = token;
    SetEcoNetClassHooks(&classes);
}

// Zero is also the success code, so without a variants manager such a change passes as done and is
// not reported as an error.
TEST_F(EcoApplyTest, VariantChangesWithoutAVariantsManagerAnswerZero) {
    EXPECT_EQ(eco.ApplyVariantAdd("Lite"), 0);
    EXPECT_EQ(eco.ApplyVariantComponentExclude("Lite", "R1"), 0);
    EXPECT_FALSE(eco.IsBoardManager());
}

}  // namespace
