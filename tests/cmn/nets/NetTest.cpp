// Nets, their member lists and iterators, per-layer rules, the net manager's names and table.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/nets/NetMgr.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::BoxObj;

// A component of the table: kind 19, named by its reference designator.
class Component : public BoxObj {
public:
    explicit Component(std::string name) : BoxObj({}, 10, ObjKind::kPattern), name_(std::move(name)) {}
    std::string GetNameString() const override { return name_; }
    bool SetName(const char* name) override {
        name_ = name;
        return true;
    }

private:
    std::string name_;
};

// A pad as nets see it: a node while it has a net index.
class PadLike : public BoxObj {
public:
    PadLike() : BoxObj({}, 10, ObjKind::kPad) {}
    bool IsNetNode() const override { return GetNetIndex() != 0; }
};

std::unique_ptr<Net> MakeNet(NetMgr& mgr, const char* name) {
    auto net = std::make_unique<Net>(static_cast<int16_t>(mgr.FindFreeIndex()));
    EXPECT_TRUE(net->SetName(name));
    return net;
}

std::vector<DrawObj*> Members(Net& net) {
    std::vector<DrawObj*> out;
    for (DrawObj* obj = net.GetHead(); obj != nullptr; obj = obj->GetNextInNet()) {
        out.push_back(obj);
    }
    return out;
}

// Attributes need their text styles and names.
class LayerRulesTest : public ::testing::Test {
protected:
    test::AttrScene scene;
};

TEST_F(LayerRulesTest, LayersAreKeyedInUpperCase) {
    LayerRulesMgr rules;
    Attr* attr = test::MakeAttr("WIDTH", "10mil").release();
    const int32_t id = attr->GetId();
    ASSERT_TRUE(rules.SetRule("Top", attr));
    EXPECT_EQ(rules.FindRule("top", id), attr);
    EXPECT_EQ(rules.FindRule("TOP", id), attr);
    std::vector<std::string> names;
    rules.GetLayerNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"TOP"});

    LayerRulesMgr copy(rules);
    delete copy.RemoveRule("top", copy.FindRule("top", id));
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(rules.FindRule("Top", id), attr);
}

// A set that never held rules, and one emptied again, answers every query empty, copies as
// empty, and takes rules afterwards.
TEST_F(LayerRulesTest, AnEmptySetAnswersEmptyAndTakesRulesLater) {
    LayerRulesMgr rules;
    for (int32_t round = 0; round < 2; ++round) {
        EXPECT_TRUE(rules.IsEmpty());
        EXPECT_EQ(rules.GetCount(), 0);
        EXPECT_EQ(rules.FindLayer("TOP"), nullptr);
        EXPECT_EQ(rules.FindRule("TOP", 1), nullptr);
        EXPECT_EQ(rules.RemoveRule("TOP", nullptr), nullptr);
        rules.RemoveLayer("TOP");
        rules.RemoveEmpty();
        std::vector<std::string> names{"stale"};
        rules.GetLayerNames(names);
        EXPECT_TRUE(names.empty());
        LayerRulesMgr copy(rules);
        EXPECT_TRUE(copy.IsEmpty());

        Attr* attr = test::MakeAttr("WIDTH", "10mil").release();
        ASSERT_TRUE(rules.SetRule("Top", attr));
        EXPECT_EQ(rules.GetCount(), 1);
        EXPECT_EQ(rules.FindRule("TOP", attr->GetId()), attr);
        copy = rules;
        EXPECT_EQ(copy.GetCount(), 1);
        rules.RemoveAll();
    }
}

TEST_F(LayerRulesTest, CommonRulesMarkDifferingValues) {
    scene.strings.Module().SetString(LayerRulesMgr::kDifferingValuesText, "<varies>");
    LayerRulesMgr rules;
    rules.SetRule("TOP", test::MakeAttr("WIDTH", "10mil").release());
    rules.SetRule("TOP", test::MakeAttr("GAP", "5MIL").release());
    rules.SetRule("TOP", test::MakeAttr("ONLY", "1").release());
    rules.SetRule("BOTTOM", test::MakeAttr("WIDTH", "12mil").release());
    rules.SetRule("BOTTOM", test::MakeAttr("GAP", "5mil").release());
    AttrMgr common;
    rules.GetCommonRules({"top", "bottom"}, common);
    ASSERT_EQ(common.GetCount(), 2);
    EXPECT_EQ(common.FindByName("WIDTH")->GetValue(), "<varies>");
    EXPECT_EQ(common.FindByName("GAP")->GetValue(), "5MIL");
    common.Clear(true);
}

TEST_F(LayerRulesTest, StoredFormReadsBack) {
    LayerRulesMgr rules;
    rules.SetRule("Top", test::MakeAttr("WIDTH", "10mil").release());
    rules.SetRule("Inner 2", test::MakeAttr("GAP", "7mil").release());
    test::MemoryRecordStream out;
    ASSERT_TRUE(out.OpenWrite());
    ASSERT_TRUE(rules.Write(&out));
    ASSERT_TRUE(out.Close());
    test::MemoryRecordStream in;
    ASSERT_TRUE(in.OpenRead(out.Bytes()));
    ASSERT_TRUE(in.ReadRecord(LayerRulesMgr::kStartRecord));
    LayerRulesMgr read;
    ASSERT_TRUE(read.Read(&in));
    std::vector<std::string> names;
    read.GetLayerNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"INNER 2", "TOP"}));
    EXPECT_EQ(read.FindLayer("inner 2")->FindByName("GAP")->GetValue(), "7mil");
}

TEST(Net, NamesAreUpperCaseAndAtMostThirtyCharacters) {
    Net net(1);
    EXPECT_TRUE(net.SetName(std::string(30, 'a').c_str()));
    EXPECT_STREQ(net.GetNameText(), std::string(30, 'A').c_str());
    EXPECT_FALSE(net.SetName(std::string(31, 'b').c_str()));
    EXPECT_STREQ(net.GetNameText(), std::string(30, 'A').c_str());
}

TEST(Net, MembersComeBackNewestFirstAndIteratorsFilter) {
    NetMgr mgr;
    Net& net = *MakeNet(mgr, "GND").release();
    ASSERT_TRUE(mgr.Add(&net));
    EXPECT_TRUE(net.IsEmpty());
    EXPECT_EQ(net.FirstNode(), nullptr);
    EXPECT_EQ(net.NewObjectIterator(), nullptr);

    BoxObj via({}, 10, ObjKind::kVia);
    BoxObj line({}, 10, ObjKind::kLine);
    PadLike pad;
    via.SetNetIndex(net.GetIndex());
    line.SetNetIndex(net.GetIndex());
    ASSERT_TRUE(net.AddObject(&via));
    ASSERT_TRUE(net.AddObject(&line));
    ASSERT_TRUE(net.AddNode(&pad));
    EXPECT_EQ(Members(net), (std::vector<DrawObj*>{&pad, &line, &via}));
    EXPECT_EQ(net.FirstObject(), &line);
    EXPECT_EQ(net.NextObject(), &via);
    EXPECT_EQ(net.NextObject(), nullptr);
    // The node and object walks keep their own places, and a walk at its end stays there.
    EXPECT_EQ(net.FirstObject(), &line);
    EXPECT_EQ(net.FirstNode(), &pad);
    EXPECT_EQ(net.NextObject(), &via);
    EXPECT_EQ(net.NextNode(), nullptr);
    EXPECT_EQ(net.NextNode(), nullptr);
    EXPECT_EQ(net.NextObject(), nullptr);
    EXPECT_EQ(net.NextObject(), nullptr);

    // RemoveObject keeps the index, RemoveNode clears it.
    ASSERT_TRUE(net.RemoveObject(&line));
    EXPECT_EQ(line.GetNetIndex(), net.GetIndex());
    ASSERT_TRUE(net.RemoveNode(&pad));
    EXPECT_EQ(pad.GetNetIndex(), 0);
    EXPECT_EQ(Members(net), std::vector<DrawObj*>{&via});
    ASSERT_TRUE(net.RemoveObject(&via));
}

TEST(Net, AddNodeLeavesAnObjectOfAnotherNetAlone) {
    NetMgr mgr;
    Net& a = *MakeNet(mgr, "A").release();
    ASSERT_TRUE(mgr.Add(&a));
    Net& b = *MakeNet(mgr, "B").release();
    ASSERT_TRUE(mgr.Add(&b));
    PadLike first;
    PadLike second;
    ASSERT_TRUE(a.AddNode(&first));
    ASSERT_TRUE(a.AddNode(&second));
    {
        test::AssertRecorder recorder;
        EXPECT_FALSE(b.AddNode(&second));
        EXPECT_TRUE(recorder.Raised("cmn/Net"));
    }
    EXPECT_EQ(Members(a), (std::vector<DrawObj*>{&second, &first}));
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(second.GetNetIndex(), a.GetIndex());
    a.RemoveNode(&second);
    a.RemoveNode(&first);
}

TEST(Net, PlaceholderNodesAreFoundByNameAndOldNodeRecordsAreSkipped) {
    NetMgr mgr;
    auto net = MakeNet(mgr, "N1");
    ASSERT_TRUE(net->AddTempNode("U1", "7"));
    EXPECT_FALSE(net->RemoveTempNode("U1", "8"));
    EXPECT_TRUE(net->RemoveTempNode("u1", "7"));
    EXPECT_TRUE(net->IsEmpty());
    ASSERT_TRUE(net->AddTempNode("U2", "1"));  // deleted with the net

    test::MemoryRecordStream out;
    ASSERT_TRUE(out.OpenWrite());
    ASSERT_TRUE(net->Write(&out));
    // A node record of an older writer inside the group.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(out.Close());
    bytes = out.Bytes();
    test::MemoryRecordStream in;
    ASSERT_TRUE(in.OpenRead(bytes));
    ASSERT_TRUE(in.ReadRecord(Net::kStartRecord));
    Net read(0);
    ASSERT_TRUE(read.Read(&in));
    EXPECT_STREQ(read.GetNameText(), "N1");
    EXPECT_TRUE(read.IsEmpty());
}

// A board being closed has its nets dropped whole, its members going with the layers; a net
// that still holds a placeholder walks its list, deleting the placeholder and unlinking the rest.
TEST(Net, ANetDroppedOnCloseStillDeletesThePlaceholdersItHolds) {
    for (const bool placeholderKept : {false, true}) {
        SCOPED_TRACE(placeholderKept);
        NetMgr mgr;
        std::unique_ptr<Net> net = MakeNet(mgr, "N1");
        BoxObj via({}, 10, ObjKind::kVia);
        PadLike pad;
        via.SetNetIndex(net->GetIndex());
        ASSERT_TRUE(net->AddObject(&via));
        ASSERT_TRUE(net->AddTempNode("U1", "1"));
        ASSERT_TRUE(net->AddTempNode("U1", "2"));
        ASSERT_TRUE(net->AddNode(&pad));
        EXPECT_TRUE(net->RemoveTempNode("U1", "1"));
        if (!placeholderKept) {
            EXPECT_TRUE(net->RemoveTempNode("U1", "2"));
        }
        net->DropListWhenDeleted();
        net.reset();
        // Dropped whole, the members keep their links for the layers that delete them next.
        const bool unlinked = placeholderKept;
        EXPECT_EQ(pad.GetNextInNet() == nullptr, unlinked);
        EXPECT_EQ(via.GetPrevInNet() == nullptr, unlinked);
    }
}

// A walk over an object's links sees them all, in link order, on either side of the point
// where the list leaves its place for the heap; an object without links shows none and is
// given no record by being looked at.
TEST(Net, ALinkWalkSeesEveryLinkInOrderAndMakesNoRecord) {
    BoxObj bare({}, 10, ObjKind::kLine);
    EXPECT_EQ(LinkView(&bare).Count(), 0);
    EXPECT_FALSE(bare.HasConnectivityRecord());
    std::vector<std::unique_ptr<BoxObj>> others;
    for (int32_t links = 1; links <= 14; ++links) {
        BoxObj obj({}, 10, ObjKind::kLine);
        for (int32_t i = 0; i < links; ++i) {
            if (static_cast<int32_t>(others.size()) <= i) {
                others.push_back(std::make_unique<BoxObj>(AppPoint{}, 10, ObjKind::kPad));
            }
            ASSERT_TRUE(obj.GetConnectedObjects()->objects.Append(others[i].get()));
        }
        const LinkView view(&obj);
        ASSERT_EQ(view.Count(), links);
        for (int32_t i = 0; i < links; ++i) {
            EXPECT_EQ(view.At(i), others[i].get()) << links << " links, link " << i;
        }
    }
}

TEST(NetMgr, DefaultNetNames) {
    NetMgr::ResetDefaultNameCounter();
    NetMgr mgr;
    EXPECT_EQ(mgr.MakeNewNetName(), "NET00000");
    EXPECT_EQ(mgr.MakeNewNetName(), "NET00000");
    ASSERT_TRUE(mgr.Add(MakeNet(mgr, "NET00000").release()));
    EXPECT_EQ(mgr.MakeNewNetName(), "NET00001");
    EXPECT_NE(mgr.FindByName("net00000"), nullptr);
    EXPECT_TRUE(NetMgr::IsDefaultNetName("NET00042"));
    EXPECT_FALSE(NetMgr::IsDefaultNetName("NET0042"));
    EXPECT_FALSE(NetMgr::IsDefaultNetName("NETA0042"));
    NetMgr::ResetDefaultNameCounter();
}

// A net is found only at its own slot: never at 0, past the table, at an emptied slot, or at
// an index that names a slot only once cut to 16 bits.
TEST(NetMgr, NetsAreFoundAtTheirOwnSlotsOnly) {
    NetMgr mgr;
    auto* first = new Net(1);
    auto* third = new Net(3);
    ASSERT_TRUE(first->SetName("FIRST"));
    ASSERT_TRUE(third->SetName("THIRD"));
    ASSERT_TRUE(mgr.Add(first));
    ASSERT_TRUE(mgr.Add(third));
    const struct {
        int32_t index;
        Net* found;
    } cases[] = {{1, first},         {3, third},        {0, nullptr},      {-1, nullptr},
                 {2, nullptr},       {4, nullptr},      {0x8001, nullptr}, {0xFFFF, nullptr},
                 {0x10001, nullptr}, {0x10003, nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(mgr.GetNet(c.index), c.found) << c.index;
    }
    std::unique_ptr<Net> removed(mgr.RemoveNet(1));
    EXPECT_EQ(removed.get(), first);
    EXPECT_EQ(mgr.GetNet(1), nullptr);
    EXPECT_EQ(mgr.GetNet(3), third);
}

TEST(NetMgr, IncrementNameNumber) {
    struct Case {
        const char* before;
        int32_t step;
        bool ok;
        const char* after;
    };
    const Case cases[] = {
        {"R9", 1, true, "R10"},      {"R09", 1, true, "R10"},       {"R099", 1, true, "R100"},
        {"R99999", 1, false, "R99999"}, {"R", 1, true, "R1"},       {"", 1, true, "1"},
        {"R10", -1, true, "R9"},     {"R010", -1, true, "R009"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.before);
        EXPECT_EQ(NetMgr::IncrementNameNumber(buffer, sizeof buffer, c.step), c.ok) << c.before;
        EXPECT_STREQ(buffer, c.after) << c.before;
    }
}

TEST(NetMgr, DesignatorHashAndCaseSensitiveLookup) {
    // h = first byte; h ^= c + h * 256 for each further byte, in 32 unsigned bits.
    auto reference = [](const char* s) {
        uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(s[0])));
        for (const char* p = s + 1; *p != '\0'; ++p) {
            h ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p))) + h * 256u;
        }
        const uint32_t magnitude = static_cast<int32_t>(h) < 0 ? 0u - h : h;
        return magnitude % 1009u;
    };
    for (const char* name : {"U1", "R100", "CONNECTOR_J12", "\xE9t\xE9", "ABCDEFGHIJKL"}) {
        EXPECT_EQ(NetMgr::HashDesignator(name), reference(name)) << name;
    }
    EXPECT_EQ(NetMgr::HashDesignator("U1"), static_cast<uint32_t>(('U' ^ ('1' + 'U' * 256)) % 1009));

    NetMgr mgr;
    Component u1("U1");
    EXPECT_EQ(mgr.GetComponentCount(), 0);
    ASSERT_TRUE(mgr.AddComponent(&u1));
    EXPECT_EQ(mgr.FindComponent("U1"), &u1);
    EXPECT_EQ(mgr.FindComponent("u1"), nullptr);
    char name[32];
    ASSERT_TRUE(mgr.MakeUniqueName("U", name, sizeof name, true, 1, false));
    EXPECT_STREQ(name, "U2");
    mgr.ClearComponents();
}

// Enough designators that buckets hold several, some taken out: after the buckets give back
// their room the walk keeps its order, every name is found, and the table takes new names.
TEST(NetMgr, TrimmedComponentBucketsKeepTheirWalkAndLookups) {
    NetMgr mgr;
    std::vector<std::unique_ptr<Component>> components;
    for (int32_t i = 0; i < 3000; ++i) {
        components.push_back(std::make_unique<Component>("R" + std::to_string(i)));
        ASSERT_TRUE(mgr.AddComponent(components.back().get()));
    }
    for (size_t i = 0; i < components.size(); i += 3) {
        ASSERT_TRUE(mgr.RemoveComponent(components[i].get()));
    }
    auto walk = [&] {
        std::vector<DrawObj*> order;
        for (DrawObj* c = mgr.FirstComponent(); c != nullptr; c = mgr.NextComponent()) {
            order.push_back(c);
        }
        return order;
    };
    const std::vector<DrawObj*> before = walk();
    mgr.TrimComponentBuckets();
    EXPECT_EQ(walk(), before);
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string name = components[i]->GetNameString();
        EXPECT_EQ(mgr.FindComponent(name.c_str()), i % 3 == 0 ? nullptr : components[i].get());
    }
    Component added("R0");
    ASSERT_TRUE(mgr.AddComponent(&added));
    EXPECT_EQ(mgr.FindComponent("R0"), &added);
    EXPECT_EQ(mgr.GetComponentCount(), 2001);
    mgr.ClearComponents();
}

}  // namespace
